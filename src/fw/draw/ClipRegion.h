// A clipping region of a drawing context: unlimited, or a set of disjoint device rectangles
// intersected with any number of polygon regions (each with its own fill rule).
#pragma once

#include <memory>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/draw/Region.h"

namespace fw {

class ClipRegion {
 public:
  // Rectangles a region keeps at most; excluding more pieces keeps the region as it was.
  static constexpr std::size_t kMaxRects = 4096;

  // Nothing limits drawing: no rectangles and no polygon regions.
  [[nodiscard]] bool IsUnlimited() const { return unlimited_ && regions_.empty(); }
  // Whether the rectangles limit drawing (Rects() is then the whole rectangle part).
  [[nodiscard]] bool LimitsRects() const { return !unlimited_; }
  [[nodiscard]] const std::vector<Rect>& Rects() const { return rects_; }
  // Polygon regions that the rectangles are intersected with, all of them.
  [[nodiscard]] const std::vector<std::shared_ptr<const Region>>& Regions() const {
    return regions_;
  }

  void Reset();                      // unlimited
  void Set(const Rect& deviceRect);  // exactly the rectangle
  void Set(const Region& region);    // exactly the polygon region
  void Intersect(const Rect& deviceRect);
  void Intersect(const Region& region);
  // bounds limit an unlimited region before the rectangle is cut out of it. The polygon
  // regions stay as they are.
  bool Exclude(const Rect& deviceRect, const Rect& bounds);

  [[nodiscard]] bool Contains(int x, int y) const;
  // Polygon regions count with their bounding boxes here, so the answer may be true for a
  // rectangle that touches no pixel of a polygon region.
  [[nodiscard]] bool Intersects(const Rect& deviceRect) const;
  // Bounding box of the region within bounds; empty when nothing is visible. Polygon regions
  // narrow it by their bounding boxes.
  [[nodiscard]] Rect Box(const Rect& bounds) const;

 private:
  bool unlimited_ = true;
  std::vector<Rect> rects_;
  std::vector<std::shared_ptr<const Region>> regions_;
};

}  // namespace fw
