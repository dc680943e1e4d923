// The lowest shape of a slide, in rounded 16-bit points.
#include "vexslide/builder/LowestShape.h"

#include "vexslide/ooxml/Shape.h"
#include "vexslide/store/Int16.h"

namespace vex {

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
