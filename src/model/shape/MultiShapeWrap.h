// A shape that repeats a prototype shape along an outline figure: at a fixed spacing from a start
// offset, at one or both ends, or once. The copies are rebuilt from the prototype whenever the
// owner lays the wrapper out along its line; geometry and style reach the copies, and the
// rectangles of the copies are cached for bound, extent and hit queries.
#pragma once

#include <cstdint>
#include <memory>

#include "model/coll/ShapeColl.h"
#include "model/figure/Conn.h"
#include "model/shape/Shape.h"

class outlineFigure;

class kMultiShapeWrap : public kShape {
  FW_DECLARE_SERIAL(kMultiShapeWrap)

 public:
  static constexpr int kSchema = 1;
  // Spacing: a positive value is the distance between copies; these place copies otherwise.
  static constexpr std::int32_t kDefaultSpacing = 1000;
  static constexpr std::int32_t kSpacingOnce = 0;
  static constexpr std::int32_t kSpacingBothEnds = -1;
  static constexpr std::int32_t kSpacingEnd = -2;
  static constexpr std::int32_t kSpacingNone = -3;
  // A layout places at most this many copies.
  static constexpr std::int32_t kMaxCopies = 100000;

  kMultiShapeWrap();
  // The prototype goes first, then the copies, then the shape part.
  ~kMultiShapeWrap() override;

  // Schema 1, the shape record, the placement, the prototype as an object record, the spacing.
  // Reading replaces the prototype and zeroes the extent cache; copies are not stored.
  void Serialize(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  // Style, prototype, placement and a positive spacing; the copies wait for the next layout.
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // Draws the copies under the wrapper's head style and caches their extent.
  void Rira(SDC& dc) override;
  void Ntfy_changed() override;
  void Recalc() override;
  // The copies and the prototype inherit the parent overlaid with the wrapper's own settings.
  void InheritStyle(const kStyle* parent) override;
  // The base handling for the wrapper, then the prototype and every copy with an empty payload.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] LRect Qry_BoundRect() const override { return bounds_; }
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // False outside the bounds widened by the reach; otherwise whether any copy is hit.
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // One copy restyled with the wrapper's line and fill; null without copies. Several copies
  // would make a symbol group, which does not exist yet: null.
  [[nodiscard]] std::unique_ptr<kShape> Clone2(CloneContext* context) const override;

  // Lays the copies out along the line.
  void AddOutline(const outlineFigure& line);

  void SetPrototype(std::unique_ptr<kShape> prototype) { prototype_ = std::move(prototype); }
  [[nodiscard]] const kShape* GetPrototype() const { return prototype_.get(); }
  // Where the copies sit: the distance along the line of the first copy (offset) and the
  // sideways distance of every copy (lateral, positive to the left of the direction of travel).
  [[nodiscard]] kLnConn& GetPlacement() { return placement_; }
  [[nodiscard]] const kLnConn& GetPlacement() const { return placement_; }
  [[nodiscard]] std::int32_t GetSpacing() const { return spacing_; }
  void SetSpacing(std::int32_t spacing) { spacing_ = spacing; }
  [[nodiscard]] const kShapeColl& Copies() const { return copies_; }
  [[nodiscard]] const LRect& Qry_ExtentCache() const { return extent_; }

 private:
  // A clone of the prototype at the distance along the line, turned to its direction.
  void PlaceCopy(const outlineFigure& line, double distance, bool mirrored);
  void RefreshBounds();
  void ShiftCaches(std::int32_t dx, std::int32_t dy);

  std::unique_ptr<kShape> prototype_;
  kLnConn placement_;
  std::int32_t spacing_ = kDefaultSpacing;
  kShapeColl copies_;
  LRect bounds_;
  LRect extent_;
};
