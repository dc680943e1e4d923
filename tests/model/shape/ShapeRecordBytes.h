// Hand-written records of shapes: the short point form and the bare shape head that figure
// wrapper records start with. Tests extend ShapeRecordFields with their own parts.
#pragma once

#include <cstdint>

#include "support/Bytes.h"

namespace shape_test {

template <typename Self>
struct ShapeRecordFields : test::ByteFields<Self> {
  Self& Point16(std::int16_t x, std::int16_t y) { return this->U8(1).I16(x).I16(y); }
  // A shape record of schema 5: the id, no flags, no properties, a bare style head.
  Self& Shape(std::int32_t id) {
    return this->U8(5).I32(id).U8(0).U16(0).U8(2).U16(0).U8(2).U8(0).U8(0).Text16(u"").NoObject();
  }
};

}  // namespace shape_test
