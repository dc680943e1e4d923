// Hand-written records of street stripes: a stripe straight along (0, 0) -> (3000, 0) without
// shift, and one whose main line is a chain (0, 0) -> (3000, 0) -> (3000, 2000) shifted by 30 from
// 150 units along, with its base line straight along the first segment.
#pragma once

#include <cstdint>

#include "model/figure/OffsetArc.h"
#include "model/shape/ShapeRecordBytes.h"

namespace streets_test {

struct StreetStripeBytes : shape_test::ShapeRecordFields<StreetStripeBytes> {
  // A straight arc's own record.
  StreetStripeBytes& Straight(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(2).Point16(x1, y1).Point16(x2, y2).U8(0);
  }
  // A pattern's own record; dash data follows for dash kinds.
  StreetStripeBytes& Pattern(double start, std::uint16_t kind) {
    return U8(2).F64(start).U16(kind).U16(6);
  }
};

// Archive indices of the shifted record: the offset arc's class 5, the arc class 7, the pattern
// class 10.
constexpr std::uint16_t kShiftedArcClass = 0x8007;
constexpr std::uint16_t kShiftedPatternClass = 0x800A;

inline test::Bytes UnshiftedStripeRecord() {
  StreetStripeBytes b;
  b.NewClass("kSCStrp").U8(1).Shape(9);
  b.U8(2).NewClass("olArc").Straight(0, 0, 3000, 0);
  b.Count(2).NewClass("kStrpPtrn", 2).Pattern(0.0, 1);
  b.U16(0x8005).Pattern(0.5, 2).F64(800.0).F64(400.0).F64(800.0).F64(0.0);
  b.Count(0);
  // reserved, hasShift.
  b.U8(0).U8(0);
  return b.bytes;
}

inline test::Bytes ShiftedStripeRecord() {
  StreetStripeBytes b;
  b.NewClass("kSCStrp").U8(1).Shape(9);
  // The main line: the chain with a start transition of offset 30 at 0.05 of its 3000-unit base.
  b.U8(2).NewClass("olPolyOffsetArc").U8(1);
  b.NewClass("olOffsetArc").U8(1).Straight(0, -30, 3000, -30);
  b.F64(30.0).F64(olOffsetArc::kDefaultRatio).F64(0.05);
  b.NoObject().F64(-30.0);
  b.U8(1).Count(2).NewClass("olArc").Straight(0, 0, 3000, 0);
  b.U16(kShiftedArcClass).Straight(3000, 0, 3000, 2000);
  b.Count(1).NewClass("kStrpPtrn", 2).Pattern(0.0, 1);
  b.Count(0);
  b.U8(0).U8(1);
  // The base line: painted to 0.025, hidden after.
  b.U8(2).NewClass("olPolyArc").U8(1).Count(1).U16(kShiftedArcClass).Straight(0, 0, 3000, 0);
  b.Count(2).U16(kShiftedPatternClass).Pattern(0.0, 1);
  b.U16(kShiftedPatternClass).Pattern(0.025, 0);
  b.Count(0);
  return b.bytes;
}

// The same chain shifted by 30 over its last segment only, from half way along it (4000 units
// along the chain); the base line is the whole chain, painted solid.
inline test::Bytes EndShiftedStripeRecord() {
  StreetStripeBytes b;
  b.NewClass("kSCStrp").U8(1).Shape(9);
  b.U8(2).NewClass("olPolyOffsetArc").U8(1);
  b.NoObject().NewClass("olOffsetArc").U8(1).Straight(3030, 0, 3030, 2000);
  b.F64(30.0).F64(olOffsetArc::kDefaultRatio).F64(0.5);
  b.F64(-30.0);
  b.U8(1).Count(2).NewClass("olArc").Straight(0, 0, 3000, 0);
  b.U16(kShiftedArcClass).Straight(3000, 0, 3000, 2000);
  b.Count(1).NewClass("kStrpPtrn", 2).Pattern(0.0, 1);
  b.Count(0);
  b.U8(0).U8(1);
  b.U8(2).NewClass("olPolyArc").U8(1).Count(2).U16(kShiftedArcClass).Straight(0, 0, 3000, 0);
  b.U16(kShiftedArcClass).Straight(3000, 0, 3000, 2000);
  b.Count(1).U16(kShiftedPatternClass).Pattern(0.0, 1);
  b.Count(0);
  return b.bytes;
}

}  // namespace streets_test
