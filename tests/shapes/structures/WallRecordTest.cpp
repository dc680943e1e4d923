// The records of walls and openings: both wall schemas with the flag word and the same byte read
// from hand-written bytes and stored back byte for byte (schema 1 as schema 2), the opening's
// record and the state snapshots of both.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "WallRecordBytes.h"

namespace shapes_structures_wall_record_test {
namespace {

using structures_test::WallBytes;
using test::Bytes;

// SerializeState serves both directions, and the archive's mode picks one. The archive lives in
// its own block and is closed there, so it is finished with the stream before TakeData hands the
// bytes out.
Bytes StoreState(kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shape.SerializeState(archive);
    archive.Close();
  }
  return stream.TakeData();
}

void LoadState(kShape& shape, const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  shape.SerializeState(archive);
  // Leftover bytes mean that the load consumed less than the snapshot holds. An archive that
  // cannot tell what remains yields 1 here and fails the check as well.
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

struct WallCase {
  const char* name;
  int schema;
  std::uint32_t flags;  // stored from schema 2 on
  bool same;
  // When same is true the working points are neither written nor compared, so a case may leave
  // them empty.
  SPoint base0, base1, work0, work1;
};

// The wall's record of the case in the given schema, with a corner extension property.
Bytes WallRecord(const WallCase& c, int schema) {
  WallBytes b;
  b.NewClass("seWall").U8(static_cast<std::uint32_t>(schema));
  if (schema >= 2) {
    // Schema 2 puts a presence byte before the flags: 3 becomes 1, 3, 0, 0, 0, while 0 is the
    // single byte 0. Schema 1 goes straight from its schema byte to the shape head.
    if (c.flags != 0) {
      b.U8(1).U32(c.flags);
    } else {
      b.U8(0);
    }
  }
  b.ShapeHead(21, 40, {{seWall::kPropExtStopO, u"20.000"}});
  // The byte 1 announces one segment that stands for both lines; 0 is followed by the base line
  // and then the working line.
  b.U8(c.same ? 1 : 0).Line(c.base0.x, c.base0.y, c.base1.x, c.base1.y);
  if (!c.same) b.Line(c.work0.x, c.work0.y, c.work1.x, c.work1.y);
  return b.bytes;
}

TEST(WallRecord, BothSchemasLoadAndStoreBackAsSchemaTwo) {
  RegisterShapeClasses();
  // Coordinates past 16 bits, such as 90000 or -40000, push the point that holds them into the
  // long form, so both point forms are read and written.
  const WallCase cases[] = {
      {"schema 1, same line", 1, 0, true, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}},
      {"schema 1, turned working line", 1, 0, false, {0, 0}, {1000, 0}, {7, -3}, {1007, 40}},
      {"schema 2, flag word, same line", 2, 3, true, {-5, 9}, {-5, 90000}, {}, {}},
      {"schema 2, no flag word, two lines", 2, 0, false, {0, 0}, {0, 500}, {40000, 1}, {2, -40000}},
      {"schema 2, start bit, two lines", 2, 1, false, {1, 2}, {3, 4}, {5, 6}, {7, 8}},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<seWall> wall = test::ReadObjectRecord<seWall>(WallRecord(c, c.schema));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetId(), 21);
    EXPECT_EQ(wall->Qry_Thickness(), 40);
    EXPECT_EQ(wall->Qry_ExtraFlags(), c.schema >= 2 ? c.flags : 0u);
    EXPECT_EQ(wall->Qry_Flag(seWall::kFlagWord, 0xFFFFFFFF), wall->Qry_ExtraFlags());
    EXPECT_EQ(wall->Qry_Property(seWall::kPropExtStopO), L"20.000");
    EXPECT_EQ(wall->Qry_BaseLine().Qry_StartPoint(), c.base0);
    EXPECT_EQ(wall->Qry_BaseLine().Qry_EndPoint(), c.base1);
    EXPECT_EQ(wall->Qry_WorkingLine().Qry_StartPoint(), c.same ? c.base0 : c.work0);
    EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), c.same ? c.base1 : c.work1);
    WallCase stored = c;
    if (c.schema < 2) stored.flags = 0;
    EXPECT_EQ(test::WriteObjectRecord(*wall), WallRecord(stored, 2));
  }
}

TEST(WallRecord, EqualLinesAreStoredOnceAndAFlagWordTakesFiveBytes) {
  RegisterShapeClasses();
  seWall wall(SPoint(0, 0), SPoint(300, 0));
  const Bytes plain = test::StoreRecord(wall);
  ASSERT_GE(plain.size(), 3u);
  EXPECT_EQ(plain[0], 2);
  EXPECT_EQ(plain[1], 0);
  EXPECT_EQ(plain[2], 5);  // the shape part's schema
  // The same byte, then one segment (schema, two short points) ends the record.
  ASSERT_GE(plain.size(), 12u);
  // Read in order: same byte 1, segment schema 1, short-form mark 1 with (0, 0), then mark 1 with
  // (300, 0), where 300 is 0x012C stored low byte first.
  EXPECT_EQ(Bytes(plain.end() - 12, plain.end()),
            (Bytes{1, 1, 1, 0, 0, 0, 0, 1, 0x2C, 0x01, 0, 0}));

  wall.SetFlag(seWall::kFlagWord, seWall::kFlagEndJoined, true);
  const Bytes flagged = test::StoreRecord(wall);
  // The presence byte turns from 0 to 1 and the word 2 follows it in four bytes, which moves the
  // shape part's schema 5 from index 2 to 6.
  EXPECT_EQ(Bytes(flagged.begin(), flagged.begin() + 7), (Bytes{2, 1, 2, 0, 0, 0, 5}));
  EXPECT_EQ(flagged.size(), plain.size() + 4);

  wall.SetWorkingLine(olLn(SPoint(0, 1), SPoint(300, 1)));
  // Once the lines differ a second segment is written: one schema byte and two short points of
  // five bytes, 11 in all.
  EXPECT_EQ(test::StoreRecord(wall).size(), flagged.size() + 11);
}

TEST(WallRecord, ANewerSchemaIsRefused) {
  RegisterShapeClasses();
  WallBytes b;
  // Apart from the 3 in front, the bytes follow the layout of schema 2, so the exception can be
  // put down to the schema. There is no class head because Serialize is called on the wall
  // directly.
  b.U8(3).U8(0).ShapeHead(1, 0).U8(1).Line(0, 0, 1, 1);
  seWall wall;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_THROW(wall.Serialize(archive), fw::ArchiveException);
}

TEST(WallRecord, TheStateSnapshotIsTheLinePair) {
  seWall wall(SPoint(0, 0), SPoint(10, 0));
  wall.SetWorkingLine(olLn(SPoint(1, 1), SPoint(11, 1)));
  WallBytes expected;
  expected.U8(0).Line(0, 0, 10, 0).Line(1, 1, 11, 1);
  EXPECT_EQ(StoreState(wall), expected.bytes);

  // The wall still has two different lines at this point; a single segment marked as same has to
  // replace both.
  WallBytes same;
  same.U8(1).Line(5, 5, 50, 5);
  LoadState(wall, same.bytes);
  EXPECT_EQ(wall.Qry_BaseLine().Qry_EndPoint(), SPoint(50, 5));
  EXPECT_EQ(wall.Qry_WorkingLine().Qry_StartPoint(), SPoint(5, 5));
  EXPECT_EQ(wall.Qry_WorkingLine().Qry_EndPoint(), SPoint(50, 5));
}

// ---- Openings ----

Bytes OpeningRecord(int schema, std::int32_t lineId, double position, double width) {
  WallBytes b;
  b.NewClass("seWallElement").U8(static_cast<std::uint32_t>(schema)).ShapeHead(8, 6);
  b.I32(lineId).Line(0, 0, 0, 70000).F64(position).F64(width);
  return b.bytes;
}

TEST(WallElementRecord, LoadsAndStoresBackByteForByte) {
  RegisterShapeClasses();
  struct Case {
    const char* name;
    int schema;
    std::int32_t lineId;
    double position;
    double width;
  };
  // 0.1 + 0.2 is not exactly 0.3 as a double, so a rounding on the way would show. Unlike the
  // wall, the opening accepts a schema above its own: 9 loads with the same layout and is stored
  // as 1.
  const Case cases[] = {
      {"schema 1", 1, 4, 0.25, 300.0},
      {"a negative line id, odd fractions", 1, -2, 0.1 + 0.2, 0.5},
      {"any loaded schema is read as 1", 9, 17, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<seWallElement> opening = test::ReadObjectRecord<seWallElement>(
        OpeningRecord(c.schema, c.lineId, c.position, c.width));
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetId(), 8);
    EXPECT_EQ(opening->Qry_LineId(), c.lineId);
    EXPECT_EQ(opening->Qry_Position(), c.position);
    EXPECT_EQ(opening->Qry_Width(), c.width);
    EXPECT_EQ(opening->Qry_LineCopy().Qry_EndPoint(), SPoint(0, 70000));
    EXPECT_EQ(test::WriteObjectRecord(*opening), OpeningRecord(1, c.lineId, c.position, c.width));
  }
}

TEST(WallElementRecord, TheStateSnapshotIsLineCopyPositionAndWidth) {
  seWallElement opening(3, olLn(SPoint(0, 0), SPoint(100, 0)), 0.5, 20.0);
  WallBytes expected;
  expected.Line(0, 0, 100, 0).F64(0.5).F64(20.0);
  EXPECT_EQ(StoreState(opening), expected.bytes);
  WallBytes other;
  other.Line(0, 0, 0, 40).F64(0.75).F64(4.0);
  LoadState(opening, other.bytes);
  // The line id is not part of the snapshot, so loading leaves the 3 from the constructor.
  EXPECT_EQ(opening.Qry_LineId(), 3);
  EXPECT_EQ(opening.Qry_Position(), 0.75);
  EXPECT_EQ(opening.Qry_Width(), 4.0);
  EXPECT_EQ(opening.Qry_LineCopy().Qry_EndPoint(), SPoint(0, 40));
}

}  // namespace
}  // namespace shapes_structures_wall_record_test
