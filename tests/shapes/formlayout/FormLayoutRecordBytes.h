// Hand-written records of form layouts: the shape head with a line weight, flags and
// properties, segments, lines and tags as object records, and the layout's collection.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "model/shape/ShapeRecordBytes.h"

namespace form_layout_test {

using Property = std::pair<std::uint16_t, std::u16string_view>;

struct LayoutBytes : shape_test::ShapeRecordFields<LayoutBytes> {
  // A shape record of schema 5: the id, flag word 1, the properties (by id), a style head with
  // the line weight (set locally when not 0).
  LayoutBytes& ShapeHead(std::int32_t id, std::uint16_t weight, std::uint32_t flags = 0,
                         std::initializer_list<Property> properties = {}) {
    U8(5).I32(id);
    if (flags != 0) {
      U8(1).U32(flags);
    } else {
      U8(0);
    }
    Count(properties.size());
    for (const auto& [key, text] : properties) U16(key).Text16(text);
    return U8(2).U16(weight).U8(2).U8(weight != 0 ? 1 : 0).U8(0).Text16(u"").NoObject();
  }
  // A segment's own record: schema 1 and both points (short or long form).
  LayoutBytes& Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    U8(1);
    return Point(x1, y1).Point(x2, y2);
  }
  LayoutBytes& Point(std::int32_t x, std::int32_t y) {
    const auto fits = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    if (fits(x) && fits(y))
      return Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return U8(0).I32(x).I32(y);
  }
  // The presence byte of a flag word, and the word when it is not 0.
  LayoutBytes& FlagWord(std::uint32_t word) { return word != 0 ? U8(1).U32(word) : U8(0); }
  // The class entry of the first object of a class, or the reference to it.
  LayoutBytes& ClassOf(std::string_view name, std::uint16_t classIndex) {
    return classIndex == 0 ? NewClass(name) : U16(0x8000u | classIndex);
  }
  // A line whose segments are equal, without flag word, of the weight.
  LayoutBytes& SameLine(std::uint16_t classIndex, std::int32_t id, std::uint16_t weight,
                        std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    ClassOf("flLine", classIndex).U8(1).U8(0).ShapeHead(id, weight);
    return U8(1).Line(x1, y1, x2, y2);
  }
  // The element part: line id, segment copy, position, length.
  LayoutBytes& ElementPart(std::int32_t lineId, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2, double position, double length) {
    return I32(lineId).Line(x1, y1, x2, y2).F64(position).F64(length);
  }
  // The collection's head: its own schema, the shape manager's, the index's and the members',
  // then the member count. The members and CollectionEnd follow.
  LayoutBytes& CollectionHead(std::uint64_t count) { return U8(1).U8(1).U8(2).U8(1).Count(count); }
  LayoutBytes& CollectionEnd(std::uint32_t lastId) { return U32(lastId); }
  // Eight zero bytes and the flag byte.
  LayoutBytes& Tail(std::uint8_t flags) { return U64(0).U8(flags); }
};

}  // namespace form_layout_test
