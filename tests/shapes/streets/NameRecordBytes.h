// Hand-written records of the street's name label and crossing areas.
#pragma once

#include <cstdint>

#include "model/shape/ShapeRecordBytes.h"

namespace streets_test {

struct NameBytes : shape_test::ShapeRecordFields<NameBytes> {
  // A box in the rectangle's own form.
  NameBytes& Box(std::int16_t cx, std::int16_t cy, std::int32_t width, std::int32_t height,
                 double rotation) {
    return U8(1).Point16(cx, cy).I32(width).I32(height).F64(rotation);
  }
  // A name label record without flags, properties or text.
  NameBytes& Name(std::int32_t id, std::int16_t cx, std::int16_t cy, std::int32_t width,
                  std::int32_t height, double rotation, double along, double side) {
    return U8(1).Shape(id).Box(cx, cy, width, height, rotation).F64(along).F64(side);
  }
  // A segment's own record.
  NameBytes& Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  // A crossing area's record head: schema, shape, the four ids, endKind and suppressStripes.
  // The two boundaries follow.
  NameBytes& Area(std::int32_t id, std::int32_t first0, std::int32_t first1, std::int32_t second0,
                  std::int32_t second1, std::uint8_t endKind, std::uint8_t suppress) {
    return U8(1).Shape(id).I32(first0).I32(first1).I32(second0).I32(second1).U8(endKind).U8(
        suppress);
  }
};

}  // namespace streets_test
