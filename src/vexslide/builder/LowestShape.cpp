// The lowest shape of a slide, in rounded 16-bit points.
#include "vexslide/builder/LowestShape.h"

#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

std::int16_t ToInt16Count(int count) {
  if (count < std::numeric_limits<std::int16_t>::min() ||
      count > std::numeric_limits<std::int16_t>::max()) {
    throw VexError(kErrOverflow,
                   L"The number " + std::to_wstring(count) + L" does not fit a 16-bit count.");
  }
  return static_cast<std::int16_t>(count);
}

std::int16_t RoundToInt16(double value) { return ToInt16Count(RoundHalfToEven(value)); }

void LowestShape::Measure(const Shape& shape) {
  const float top = shape.Top();
  if (top > top_) {
    const std::int16_t roundedTop = RoundToInt16(top);
    const std::int16_t roundedHeight = RoundToInt16(shape.Height());
    top_ = roundedTop;
    height_ = roundedHeight;
  }
}

}  // namespace vex
