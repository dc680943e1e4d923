// An integer rectangle given by its four sides. Device rectangles have top < bottom and
// exclude their right and bottom sides; logical rectangles may have either order.
#pragma once

#include <algorithm>
#include <cstdint>

namespace fw {

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  [[nodiscard]] std::int32_t Width() const { return right - left; }
  [[nodiscard]] std::int32_t Height() const { return bottom - top; }
  // Empty when it covers no area (either side order counts as area).
  [[nodiscard]] bool IsEmpty() const { return left == right || top == bottom; }
  // The same rectangle with left <= right and top <= bottom.
  [[nodiscard]] Rect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fw
