// Hand-written records of stripe patterns, break records and stripe outlines.
#pragma once

#include <cstdint>

#include "support/Bytes.h"

namespace streets_test {

struct StripeBytes : test::ByteFields<StripeBytes> {
  // A pattern's own record; schema 1 has no inner gap, dash data follows for dash kinds.
  StripeBytes& Pattern(int schema, double start, std::uint16_t kind, std::uint16_t innerGap = 0) {
    U8(static_cast<std::uint32_t>(schema)).F64(start).U16(kind);
    if (schema >= 2) U16(innerGap);
    return *this;
  }
  StripeBytes& Dashes(double dash, double gap, double firstDash, double firstGap) {
    return F64(dash).F64(gap).F64(firstDash).F64(firstGap);
  }
  // A point in its short form.
  StripeBytes& Point16(std::int16_t x, std::int16_t y) { return U8(1).I16(x).I16(y); }
  // A straight arc's own record: schema 2, the ends, direction 0.
  StripeBytes& StraightArc(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(2).Point16(x1, y1).Point16(x2, y2).U8(0);
  }
  StripeBytes& Zone(double start, double end, double length) {
    return F64(start).F64(end).F64(length);
  }
};

}  // namespace streets_test
