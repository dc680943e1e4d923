// Hand-written records of the linear shapes: the shape head with a flag word, the outline figures
// as object records, the terminator and the linear shape's record of every schema.
#pragma once

#include <cstdint>

#include "model/shape/ShapeRecordBytes.h"

namespace linear_test {

struct LineBytes : shape_test::ShapeRecordFields<LineBytes> {
  // A shape record of schema 5 with the flag word (its presence byte first), no properties and a
  // bare style head.
  LineBytes& ShapeWithFlags(std::int32_t id, std::uint32_t flags) {
    U8(5).I32(id);
    if (flags != 0) {
      U8(1).U32(flags);
    } else {
      U8(0);
    }
    return U16(0).U8(2).U16(0).U8(2).U8(0).U8(0).Text16(u"").NoObject();
  }
  // A segment as an object record.
  LineBytes& Segment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return NewClass("olLn").U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  // An arc's own record: schema 2, the ends, the direction, then centre and radius when curved.
  LineBytes& ArcPart(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     std::uint8_t direction, std::int16_t cx = 0, std::int16_t cy = 0,
                     std::int32_t radius = 0) {
    U8(2).Point16(x1, y1).Point16(x2, y2).U8(direction);
    if (direction != 0) Point16(cx, cy).I32(radius);
    return *this;
  }
  // The terminator: schema 1, then the presence byte and the fields when kind or size is set.
  LineBytes& Term(std::uint8_t kind, std::int32_t size, double ratio = 0.0,
                  std::int32_t saved = 0) {
    U8(1);
    if (kind == 0 && size == 0) return U8(0);
    return U8(1).U8(kind).I32(size).F64(ratio).I32(saved);
  }
};

}  // namespace linear_test
