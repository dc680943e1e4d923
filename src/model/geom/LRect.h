// The model's axis-aligned rect: four integers in logical units, y growing upward, so a normal
// rect has top >= bottom. The all-zero rect means no extent.
#pragma once

#include <algorithm>
#include <cstdint>

struct LRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool operator==(const LRect& other) const = default;
};

// Grows total to cover rect: left and bottom the smallest, top and right the largest (y up).
inline void UniteRects(LRect& total, const LRect& rect) {
  total.left = std::min(total.left, rect.left);
  total.bottom = std::min(total.bottom, rect.bottom);
  total.top = std::max(total.top, rect.top);
  total.right = std::max(total.right, rect.right);
}

// UniteRects over a run of rects: all-zero rects add nothing, the first other one starts the
// union and sets any.
inline void UniteUnlessZero(LRect& total, bool& any, const LRect& rect) {
  if (rect == LRect{}) return;
  if (!any) {
    total = rect;
    any = true;
    return;
  }
  UniteRects(total, rect);
}
