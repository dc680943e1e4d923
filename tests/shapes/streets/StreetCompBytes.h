// Hand-written records of street components: regions of every kind over a segment or a straight
// arc, and the component collection's head.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/shape/ShapeRecordBytes.h"

namespace street_comp_test {

struct CompBytes : shape_test::ShapeRecordFields<CompBytes> {
  // The class entry of the first object of a class, or the reference to it.
  CompBytes& ClassOf(std::string_view name, std::uint16_t classIndex) {
    return classIndex == 0 ? NewClass(name) : U16(0x8000u | classIndex);
  }
  // A segment outline as an object record.
  CompBytes& LineOutline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return NewClass("olLn").U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  // A straight arc outline as an object record.
  CompBytes& ArcOutline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return NewClass("olArc").U8(2).Point16(x1, y1).Point16(x2, y2).U8(0);
  }
  // The region part without its outline: schema byte and shape record.
  CompBytes& RegionHead(std::int32_t id) { return U8(1).Shape(id); }
  // The collection's head: its schema, the shape manager's, the index's and the members', then
  // the member count. The members and CollectionEnd follow.
  CompBytes& CollectionHead(std::uint64_t count) { return U8(1).U8(1).U8(2).U8(1).Count(count); }
  CompBytes& CollectionEnd(std::uint32_t lastId) { return U32(lastId); }
};

}  // namespace street_comp_test
