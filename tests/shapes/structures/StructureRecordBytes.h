// Hand-written records of structures: the shape head with a line weight, walls and openings as
// object records, the member collection and the structure's own record.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/shape/ShapeRecordBytes.h"

namespace structure_test {

struct StructureBytes : shape_test::ShapeRecordFields<StructureBytes> {
  // A shape record of schema 5 without flags or properties; the style head's line weight is set
  // locally when not 0.
  StructureBytes& ShapeWithWeight(std::int32_t id, std::uint16_t weight) {
    U8(5).I32(id).U8(0).Count(0);
    return U8(2).U16(weight).U8(2).U8(weight != 0 ? 1 : 0).U8(0).Text16(u"").NoObject();
  }
  // A segment's own record.
  StructureBytes& Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  // The class entry of the first member of a class, or the reference to it.
  StructureBytes& ClassOf(std::string_view name, std::uint16_t classIndex) {
    return classIndex == 0 ? NewClass(name) : U16(0x8000u | classIndex);
  }
  // A wall of schema 2 without flag word; the working line only when it differs.
  StructureBytes& Wall(std::uint16_t classIndex, std::int32_t id, std::int16_t x1, std::int16_t y1,
                       std::int16_t x2, std::int16_t y2) {
    ClassOf("seWall", classIndex).U8(2).U8(0).ShapeWithWeight(id, 0);
    return U8(1).Line(x1, y1, x2, y2);
  }
  StructureBytes& TurnedWall(std::uint16_t classIndex, std::int32_t id, std::int16_t x1,
                             std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t wx1,
                             std::int16_t wy1, std::int16_t wx2, std::int16_t wy2) {
    ClassOf("seWall", classIndex).U8(2).U8(0).ShapeWithWeight(id, 0);
    return U8(0).Line(x1, y1, x2, y2).Line(wx1, wy1, wx2, wy2);
  }
  // An opening on the wall with the id, with the line copy, position and width.
  StructureBytes& Opening(std::uint16_t classIndex, std::int32_t id, std::int32_t wallId,
                          std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                          double position, double width) {
    ClassOf("seWallElement", classIndex).U8(1).ShapeWithWeight(id, 0).I32(wallId);
    return Line(x1, y1, x2, y2).F64(position).F64(width);
  }
  // The collection's head: its schema, the shape manager's, the index's and the members', then
  // the member count. The members and CollectionEnd follow.
  StructureBytes& CollectionHead(std::uint64_t count) {
    return U8(1).U8(1).U8(2).U8(1).Count(count);
  }
  StructureBytes& CollectionEnd(std::uint32_t lastId) { return U32(lastId); }
};

}  // namespace structure_test
