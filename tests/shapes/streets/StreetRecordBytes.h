// Hand-written records of streets: a stripe, a lane and a stripe over a segment, an arc, an
// offset arc or a chain profile, with the class entries and references numbered as the archive
// numbers them (each new class and each object takes the next index).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/shape/ShapeRecordBytes.h"

namespace street_record_test {

struct StreetBytes : shape_test::ShapeRecordFields<StreetBytes> {
  // An object's class: the entry on its first appearance, else the reference to it.
  StreetBytes& Object(const std::string& name, std::uint16_t schema = 1) {
    const auto found = classes.find(name);
    if (found == classes.end()) {
      NewClass(name, schema);
      classes[name] = next++;
    } else {
      U16(0x8000u | found->second);
    }
    ++next;
    return *this;
  }
  // A shape record of schema 5 with properties (in id order) and a bare style head.
  StreetBytes& ShapeWith(std::int32_t id,
                         const std::vector<std::pair<std::uint16_t, std::u16string>>& props) {
    U8(5).I32(id).U8(0).Count(props.size());
    for (const auto& [key, text] : props) U16(key).Text16(text);
    return U8(2).U16(0).U8(2).U8(0).U8(0).Text16(u"").NoObject();
  }
  // Own records of the figures.
  StreetBytes& Segment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  StreetBytes& Straight(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(2).Point16(x1, y1).Point16(x2, y2).U8(0);
  }
  StreetBytes& Curved(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      std::uint8_t direction, std::int16_t cx, std::int16_t cy,
                      std::int32_t radius) {
    return U8(2).Point16(x1, y1).Point16(x2, y2).U8(direction).Point16(cx, cy).I32(radius);
  }
  // A stripe with one single solid pattern on the figure whose record follows.
  StreetBytes& StripeHead(std::int32_t id) { return Object("kSCStrp").U8(1).Shape(id).U8(2); }
  StreetBytes& StripeTail() {
    Count(1).Object("kStrpPtrn", 2).U8(2).F64(0.0).U16(1).U16(0);
    return Count(0).U8(0).U8(0);
  }
  // A travel lane; its outline's record follows, then LaneTail.
  StreetBytes& LaneHead(std::int32_t id) { return Object("kSCLane").U8(1).U8(1).Shape(id); }
  StreetBytes& LaneTail(std::int32_t width) { return I32(width).U8(0); }
  StreetBytes& CollectionHead(std::uint64_t count) { return U8(1).U8(1).U8(2).U8(1).Count(count); }
  StreetBytes& CollectionEnd(std::uint32_t lastId) { return U32(lastId); }

  std::map<std::string, std::uint16_t> classes;
  std::uint16_t next = 1;
};

// The street's head: schema, the shape record with the class and the surface kind.
inline StreetBytes StreetHead(std::int32_t id, std::u16string kind) {
  StreetBytes b;
  b.U8(1).ShapeWith(id, {{21, u"Street"}, {5901, std::move(kind)}});
  return b;
}

}  // namespace street_record_test
