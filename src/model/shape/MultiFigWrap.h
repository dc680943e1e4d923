// A shape that repeats one figure along a path: at a fixed spacing from a start offset, at one or
// both ends, or once; a chain figure at a positive spacing is bent along the path segment by
// segment. The path is not kept: the owner hands it to Layout whenever the copies must be
// rebuilt. Moves, turns and flips reach the copies in place; scaling reaches the base figure and
// the placement, and the copies keep their size until the next Layout.
//
// Stored form (class schema 1): schema byte 1, the shape record, the placement (kLnConn), the
// base figure as an object record (null for none), the spacing (i32). Reading replaces the base
// figure and zeroes the extent cache; the copies and their bounds are not stored, so a loaded
// wrapper has none until Layout runs. A base object that is not a figure fails the load.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/figure/Conn.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/Shape.h"

class olPolyArc;

class kMultiFigWrap : public kShape {
  FW_DECLARE_SERIAL(kMultiFigWrap)

 public:
  using Figures = std::vector<std::unique_ptr<kFigure>>;

  static constexpr int kSchema = 1;
  // Spacing: a positive value is the distance between copies; these place copies otherwise
  // (any other negative value puts one copy at the far end).
  static constexpr std::int32_t kDefaultSpacing = 1000;
  static constexpr std::int32_t kSpacingOnce = 0;
  static constexpr std::int32_t kSpacingBothEnds = -1;
  // A layout places at most this many copies (for a bent chain: pieces).
  static constexpr std::int32_t kMaxCopies = 100000;

  // No base figure, offsets 0, spacing 1000, no copies.
  kMultiFigWrap();
  // A clone of the source is the base figure; an outline running right to left is turned around
  // first (its pieces reversed: one piece, or a chain of them). Laid out along the path.
  kMultiFigWrap(const kFigure& source, const outlineFigure& path, std::int32_t offset,
                std::int32_t lateral, std::int32_t spacing);
  kMultiFigWrap(const kMultiFigWrap&) = delete;
  kMultiFigWrap& operator=(const kMultiFigWrap&) = delete;
  ~kMultiFigWrap() override;

  void Serialize(fw::Archive& archive) override;
  // The copies change; the bounds become their union and the extent cache is cleared.
  void Transform(const kMatrix& matrix) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The copies, the bounds and a non-zero extent cache shifted.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // Style, base figure, placement and a positive spacing (rounded); the extent cache cleared.
  void Scale(double factor) override;
  // Draws the copies under the shape's style and caches their drawn extent.
  void Rira(SDC& dc) override;
  void Ntfy_changed() override;
  [[nodiscard]] LRect Qry_BoundRect() const override { return bounds_; }
  // The cache unless the flag is set or the cache is empty.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // Inside a copy counts unless the fill is off; otherwise a copy's edge within the larger of
  // the tolerance and half the line weight plus 1.
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // 0 inside a filled copy; else the nearest copy's distance less half the weight plus 1.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // The copies as separate figure shapes in a symbol group; null without copies.
  [[nodiscard]] std::unique_ptr<kShape> Clone2(CloneContext* context) const override;

  // The copies rebuilt along the path.
  void Layout(const outlineFigure& path);
  // The outline copies' pieces appended, last to first when reversed.
  void AppendSegments(OutlineList& list, bool reversed) const;
  // Top and bottom of a clone of the base figure centred on the line's middle point, moved
  // sideways by lateral, widened by half the line weight. False without a base figure.
  bool Qry_ExtentAtLineMiddle(const outlineFigure& line, std::int32_t& top,
                              std::int32_t& bottom) const;

  [[nodiscard]] const kFigure* GetBaseFigure() const { return base_.get(); }
  [[nodiscard]] kFigure* GetBaseFigure() { return base_.get(); }
  void SetBaseFigure(std::unique_ptr<kFigure> figure) { base_ = std::move(figure); }
  // offset: the distance along the path of the first copy; lateral: the sideways distance of
  // every copy (positive to the left of the direction of travel).
  [[nodiscard]] kLnConn& GetPlacement() { return placement_; }
  [[nodiscard]] const kLnConn& GetPlacement() const { return placement_; }
  [[nodiscard]] std::int32_t GetSpacing() const { return spacing_; }
  void SetSpacing(std::int32_t spacing) { spacing_ = spacing; }
  [[nodiscard]] const Figures& Copies() const { return copies_; }
  [[nodiscard]] const LRect& Qry_ExtentCache() const { return extent_; }

 private:
  // A clone of the base figure centred at the path point at the distance and lateral, turned
  // to the path's direction there; mirrored about its own centre first when asked.
  void PlaceCopy(const outlineFigure& path, double distance, bool mirrored);
  // The chain base figure's segments mapped onto the path from the distance on.
  void BendChain(const olPolyArc& chain, const outlineFigure& path, double from,
                 const LRect& frame);
  void RefreshBounds();
  // Half the drawn line weight plus 1.
  [[nodiscard]] double Reach() const;

  std::unique_ptr<kFigure> base_;
  kLnConn placement_;
  std::int32_t spacing_ = kDefaultSpacing;
  Figures copies_;
  LRect bounds_;
  LRect extent_;
};
