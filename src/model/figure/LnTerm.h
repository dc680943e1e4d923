// The end mark of an open outline: an arrow head (kind 1), a short head with a bar across the
// tip (kind 2) or a barbed head notched on the axis (kind 3) at the start, the end or both. The
// owner says which ends get one; the terminator builds the small figures of each end along the
// outline (a closed polygon, plus the bar line of kind 2), draws, hit-tests and bounds them, and
// keeps its size in proportion to the owner's line weight while that is remembered.
//
// The figures are a cache: never stored, never copied, deleted by reading, Assign, Transform and
// Scale, and built again by Rebuild. Rebuild limits the size to at least twice the line weight
// and at most the outline's length (a quarter of it when both ends carry a head).
//
// Stored form: schema byte 1 (not examined when read); then a presence byte 1 followed by kind
// (byte), size (int32), ratio (double) and saved size (int32) when kind or size is non-zero,
// else the single byte 0. A presence byte other than 1 resets the terminator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/ModelForward.h"
#include "model/geom/LRect.h"

class kDrawing;
class kFigure;
class outlineFigure;

class lnTerm : public fw::Serializable {
  FW_DECLARE_SERIAL(lnTerm)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint8_t kNone = 0;
  static constexpr std::uint8_t kArrow = 1;
  static constexpr std::uint8_t kArrowBar = 2;
  static constexpr std::uint8_t kArrowBarbed = 3;
  // What Qry_Distance answers without figures.
  static constexpr double kNoDistance = 1.7976931348623157e308;

  using Figures = std::vector<std::unique_ptr<kFigure>>;

  // Kind 0, size 0, no figures.
  lnTerm();
  // Copies the settings (as Assign), not the figures.
  lnTerm(const lnTerm& other);
  lnTerm& operator=(const lnTerm&) = delete;
  ~lnTerm() override;

  void Serialize(fw::Archive& archive) override;
  // The element "Terminator"; "TerminatorCore" with the settings only for a kind other than 0.
  // Reading without "TerminatorCore" keeps the settings; a missing "Terminator" answers false.
  bool XmlExchange(XmlExchangeContext& context, bool store);

  // All fields 0, figures deleted.
  void Reset();
  // Kind, size, ratio and saved size of the other; own figures deleted, none copied.
  void Assign(const lnTerm& other);

  // Figures deleted; when kind and size are non-zero the size is limited with the owner's
  // effective line weight and the heads of the flagged ends are built.
  void Rebuild(const kShape& owner, const outlineFigure& outline, bool atStart, bool atEnd);
  // Appends the figures of one head (the start's or the end's).
  void Build(const outlineFigure& outline, bool atStart);
  // The size after the owner's line weight changed from oldWeight to newWeight (nothing for
  // kind 0); the drawing's size unit is the last resort for a size still not positive.
  void Fit(const outlineFigure& outline, std::int32_t oldWeight, std::int32_t newWeight,
           const kDrawing* drawing, bool atStart, bool atEnd);
  // The size becomes half the width of a square of side 2 x size turned by the matrix (halves
  // toward zero); ratio and saved size cleared, figures deleted. Nothing for size 0.
  void Transform(const kMatrix& matrix);
  // Size x factor to the nearest unit (halves toward zero); ratio and saved size cleared,
  // figures deleted. Nothing for size 0.
  void Scale(double factor);
  // Sets the size and clears ratio and saved size.
  void SetLength(std::int32_t length);
  void SetSimpleArrow() { kind = kArrow; }
  // Moves every built figure.
  void Offset(std::int32_t dx, std::int32_t dy);

  // The polygons in the context's pen colour, then the bar with a quarter of its pen weight.
  // Nothing for kind 0.
  void Rira(SDC& dc) const;
  // False for kind 0; true when a figure contains the point or has it on an edge within the
  // tolerance.
  [[nodiscard]] bool Qry_HitTest(const SPoint& point, double tolerance) const;
  // 0 inside a figure, else the smallest figure distance; kNoDistance without figures.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const;
  // Merges the figures' bounds (all-zero ones skipped) into the rect, or replaces it when it has
  // no positive width and no positive height. Nothing for kind 0 or without figures.
  void Qry_UnionBounds(LRect& rect) const;
  // Length of the head along the line: 0 for kind 0, size / 2 for kind 2, 1.5 size otherwise.
  [[nodiscard]] double Qry_Depth() const;
  // The label's allowance: size / 2 for kind 2, 1.5 size for every other kind.
  [[nodiscard]] double Qry_TrimLength() const;
  // Where the drawn outline starts or stops short of a flagged end: the size for kinds 1 and 3,
  // half of it (integer) for kind 2, 0 for kind 0.
  [[nodiscard]] std::int32_t Qry_Trim() const;

  [[nodiscard]] const Figures& Qry_Figures() const { return figures_; }
  // Deletes the built figures.
  void ClearFigures();

  std::uint8_t kind = kNone;
  std::int32_t size = 0;
  double ratio = 0.0;
  std::int32_t baseSize = 0;

 private:
  // The size limits of Rebuild and Fit.
  void LimitSize(const outlineFigure& outline, std::int32_t weight, bool bothEnds);

  Figures figures_;
};
