// A clipping region of a drawing context: unlimited, or a set of disjoint device rectangles.
#pragma once

#include <vector>

#include "fw/draw/Rect.h"

namespace fw {

class ClipRegion {
 public:
  // Rectangles a region keeps at most; excluding more pieces keeps the region as it was.
  static constexpr std::size_t kMaxRects = 4096;

  [[nodiscard]] bool IsUnlimited() const { return unlimited_; }
  [[nodiscard]] const std::vector<Rect>& Rects() const { return rects_; }

  void Reset();                      // unlimited
  void Set(const Rect& deviceRect);  // exactly the rectangle
  void Intersect(const Rect& deviceRect);
  // bounds limit an unlimited region before the rectangle is cut out of it.
  bool Exclude(const Rect& deviceRect, const Rect& bounds);

  [[nodiscard]] bool Contains(int x, int y) const;
  [[nodiscard]] bool Intersects(const Rect& deviceRect) const;
  // Bounding box of the region within bounds; empty when nothing is visible.
  [[nodiscard]] Rect Box(const Rect& bounds) const;

 private:
  bool unlimited_ = true;
  std::vector<Rect> rects_;
};

}  // namespace fw
