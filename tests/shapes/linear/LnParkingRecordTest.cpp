// The parking-stall row's record: hand-written records load with their stall parameters, the
// stall lines are laid out from them, and the record stores back byte for byte; the version byte
// is ignored, the state snapshot is the whole record and a short record fails the load.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ln_parking_record_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

constexpr double kSquare = std::numbers::pi / 2.0;

struct RowCase {
  const char* name;
  bool arc;  // a straight arc instead of a segment
  std::int16_t length;
  std::int32_t width;
  std::int32_t stallLength;
  double angle;
  std::uint8_t style;
  // What the layout gives.
  std::size_t lines;
  SPoint lastFoot;
  SPoint lastFar;
};

// The row's record along the x axis from (0, 0): version, the linear part, width, length, angle
// and style.
Bytes RowRecord(const RowCase& c, std::uint8_t version = 1) {
  LineBytes b;
  b.NewClass("kLnParking").U8(version).U8(kLnWrap::kSchema).U8(0).ShapeWithFlags(31, 0);
  if (c.arc) {
    b.NewClass("olArc").ArcPart(0, 0, c.length, 0, 0);
  } else {
    b.Segment(0, 0, c.length, 0);
  }
  b.U8(kLnWrap::kTextMiddleLeft).U8(0).Term(0, 0);
  b.I32(static_cast<std::uint32_t>(c.width))
      .I32(static_cast<std::uint32_t>(c.stallLength))
      .F64(c.angle)
      .U8(c.style);
  return b.bytes;
}

TEST(LnParkingRecord, RecordsLoadLayTheStallsOutAndStoreBackByteForByte) {
  RegisterShapeClasses();
  const RowCase cases[] = {
      // 36 ft of 8.5 ft stalls at 120 units to the foot: five lines, the last at 34 ft.
      {"36 ft of 8.5 ft stalls", false, 4320, 1020, 2160, kSquare, 0, 5, {4080, 0}, {4080, 2160}},
      {"end to end on an arc", true, 4320, 2160, 1020, kSquare, 1, 3, {4320, 0}, {4320, 1020}},
      {"tees turned back", false, 3000, 1000, 500, 3 * kSquare, 2, 4, {3000, 0}, {3000, -500}},
      {"stalls along the curb", false, 2000, 1000, 300, 0.0, 0, 3, {2000, 0}, {2300, 0}},
      {"an unknown style kept", false, 2000, 1000, 300, kSquare, 7, 3, {2000, 0}, {2000, 300}},
      {"width 0", false, 2000, 0, 300, kSquare, 0, 0, {}, {}},
      {"negative width", false, 2000, -50, 300, kSquare, 0, 0, {}, {}},
      {"shorter than one stall", false, 900, 1000, 300, kSquare, 0, 0, {}, {}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = RowRecord(c);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* row = dynamic_cast<kLnParking*>(shape.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetId(), 31);
    EXPECT_EQ(row->StallWidth(), c.width);
    EXPECT_EQ(row->StallLength(), c.stallLength);
    EXPECT_EQ(row->StallAngle(), c.angle);
    EXPECT_EQ(row->StallStyle(), c.style);
    ASSERT_EQ(row->StallLines().size(), c.lines);
    if (c.lines > 0) {
      EXPECT_EQ(row->StallLines().front().Qry_StartPoint(), SPoint(0, 0));
      EXPECT_EQ(row->StallLines().back().Qry_StartPoint(), c.lastFoot);
      EXPECT_EQ(row->StallLines().back().Qry_EndPoint(), c.lastFar);
    }
    EXPECT_EQ(test::WriteObjectRecord(*row), bytes);
  }
}

TEST(LnParkingRecord, TheVersionByteIsReadAndIgnoredAndStoredAsOne) {
  RegisterShapeClasses();
  const RowCase c{"row", false, 4320, 1020, 2160, kSquare, 0, 5, {}, {}};
  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(RowRecord(c, 9));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*shape), RowRecord(c, 1));
}

TEST(LnParkingRecord, TheStateSnapshotIsTheWholeRecord) {
  RegisterShapeClasses();
  const RowCase c{"row", false, 4320, 1020, 2160, kSquare, 2, 5, {}, {}};
  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(RowRecord(c));
  ASSERT_NE(shape, nullptr);
  auto& row = dynamic_cast<kLnParking&>(*shape);
  const Bytes record = test::StoreRecord(row);
  EXPECT_EQ(*kShape::CaptureState(row), record);

  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(row);
  row.SetStallWidth(500);
  row.SetStallStyle(0);
  row.Offset(70, -20);
  row.RestoreState(snapshot.get());
  EXPECT_EQ(row.StallWidth(), 1020);
  EXPECT_EQ(row.StallStyle(), 2);
  EXPECT_EQ(row.StallLines().size(), 5u);
  EXPECT_EQ(test::StoreRecord(row), record);
}

TEST(LnParkingRecord, AShortRecordFailsTheLoad) {
  RegisterShapeClasses();
  const RowCase c{"row", false, 4320, 1020, 2160, kSquare, 0, 5, {}, {}};
  Bytes bytes = RowRecord(c);
  // Without the style byte and part of the angle.
  bytes.resize(bytes.size() - 4);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException);
}

}  // namespace
}  // namespace shapes_linear_ln_parking_record_test
