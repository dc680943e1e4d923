// Hand-written records of walls and openings: the shape head with a line weight and properties,
// and the segment's own stored form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "model/shape/ShapeRecordBytes.h"

namespace structures_test {

using Property = std::pair<std::uint16_t, std::u16string_view>;

struct WallBytes : shape_test::ShapeRecordFields<WallBytes> {
  // A shape record of schema 5: the id, no flags, the properties, a style head with the line
  // weight (set locally when not 0).
  WallBytes& ShapeHead(std::int32_t id, std::uint16_t weight,
                       std::initializer_list<Property> properties = {}) {
    U8(5).I32(id).U8(0).Count(properties.size());
    for (const auto& [key, text] : properties) U16(key).Text16(text);
    return U8(2).U16(weight).U8(2).U8(weight != 0 ? 1 : 0).U8(0).Text16(u"").NoObject();
  }
  // The segment's own stored form: schema 1 and both points (short or long form).
  WallBytes& Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    U8(1);
    return Point(x1, y1).Point(x2, y2);
  }
  WallBytes& Point(std::int32_t x, std::int32_t y) {
    const auto fits = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    if (fits(x) && fits(y))
      return Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return U8(0).I32(x).I32(y);
  }
};

}  // namespace structures_test
