// The records of the street's name label and crossing areas: hand-written bytes load into the
// fields and store back byte for byte; the text of a name goes with its style; undo snapshots
// carry the geometry; truncated records throw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "support/ObjectRecord.h"

#include "NameRecordBytes.h"

namespace shapes_streets_sc_record_test {
namespace {

using streets_test::NameBytes;
using test::Bytes;

// The cases write records with a byte builder, load them through the archive helpers and compare
// what is stored back. A record names its class in its bytes, so the shape classes are registered
// before any is read. SetUp runs before each test in the same process, so RegisterShapeClasses is
// called repeatedly.
class SCRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// The first case's along fraction, 0.3, is also what a new name starts with, so the second case's
// -0.15 is what proves that the value is read.
TEST_F(SCRecord, NameLoadsAndStoresBack) {
  const struct Case {
    const char* name;
    double rotation;
    double along;
    double side;
  } cases[] = {
      {"left of the profile", 0.0, 0.3, 60.0},
      {"right, turned, beyond the start", 0.5, -0.15, -84.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NameBytes b;
    // The arguments are the id, the box's centre, width, height and rotation, then the along
    // fraction and the side offset.
    b.NewClass("kSCName").Name(7, 300, -40, 220, 90, c.rotation, c.along, c.side);
    const std::unique_ptr<kSCName> name = test::ReadObjectRecord<kSCName>(b.bytes);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetId(), 7);
    EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(300, -40));
    EXPECT_EQ(name->Qry_Box().Qry_Width(), 220);
    EXPECT_EQ(name->Qry_Box().Qry_Height(), 90);
    // The doubles are compared exactly, since loading must not round or convert them.
    EXPECT_EQ(name->Qry_Box().Qry_Rotation(), c.rotation);
    EXPECT_EQ(name->Qry_AlongFraction(), c.along);
    EXPECT_EQ(name->Qry_SideOffset(), c.side);
    // The byte comparison also covers what the expectations above don't name, such as the class
    // header.
    EXPECT_EQ(test::WriteObjectRecord(*name), b.bytes);
  }
}

TEST_F(SCRecord, AreaLoadsAndStoresBack) {
  const struct Case {
    const char* name;
    // The first two ids go to firstIds and the last two to secondIds; zeros and a negative id must
    // come through as they are.
    std::int32_t ids[4];
    std::uint8_t endKind;
    // A new area starts with 1 here, so the case with 0 shows that the byte is read.
    std::uint8_t suppress;
  } cases[] = {
      {"inside, stripes hidden", {11, 12, 13, 14}, kSCInt::kInside, 1},
      {"at the start cap, stripes kept", {0, 0, 21, -22}, kSCInt::kTouchesStart, 0},
      {"at the end cap", {31, 32, 0, 0}, kSCInt::kTouchesEnd, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NameBytes b;
    // The order of the calls is the order in the record: the area's own fields, the first
    // boundary, then the second.
    b.NewClass("kSCInt")
        .Area(5, c.ids[0], c.ids[1], c.ids[2], c.ids[3], c.endKind, c.suppress)
        .Line(100, -60, 100, 60)
        .Line(220, -60, 220, 60);
    const std::unique_ptr<kSCInt> area = test::ReadObjectRecord<kSCInt>(b.bytes);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetId(), 5);
    EXPECT_EQ(area->firstIds[0], c.ids[0]);
    EXPECT_EQ(area->firstIds[1], c.ids[1]);
    EXPECT_EQ(area->secondIds[0], c.ids[2]);
    EXPECT_EQ(area->secondIds[1], c.ids[3]);
    EXPECT_EQ(area->endKind, c.endKind);
    EXPECT_EQ(area->suppressStripes, c.suppress);
    // One end of each boundary is checked by value; the other ends are held by the byte
    // comparison.
    EXPECT_EQ(area->firstBoundary.Qry_EndPoint(), SPoint(100, 60));
    EXPECT_EQ(area->secondBoundary.Qry_StartPoint(), SPoint(220, -60));
    EXPECT_EQ(test::WriteObjectRecord(*area), b.bytes);
  }
}

TEST_F(SCRecord, ANameKeepsItsTextThroughARoundTrip) {
  kSCName name;
  fw::LogFont font{};
  font.height = -240;
  font.charSet = 1;
  name.GetStyle().GetOrAddText(font, 1, 1)->SetText(L"Main Street");
  name.Box().CopyGeometry(cfRect(SPoint(10, 20), 300, 80, 0.0));
  // No hand-written bytes here: the first store is the reference for the second, and the text is
  // checked by value because both stores could otherwise lack it alike.
  const Bytes stored = test::WriteObjectRecord(name);
  const std::unique_ptr<kSCName> loaded = test::ReadObjectRecord<kSCName>(stored);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Text(), L"Main Street");
  EXPECT_EQ(test::WriteObjectRecord(*loaded), stored);
}

TEST_F(SCRecord, UndoSnapshotsCarryTheGeometry) {
  kSCName name;
  name.Box().CopyGeometry(cfRect(SPoint(10, 20), 300, 80, 0.0));
  name.SetSideOffset(40.0);
  const std::unique_ptr<GlobalBlock> nameState = kShape::CaptureState(name);
  // The geometry must differ from the snapshot before the restore, or a restore that did nothing
  // would pass: the centre is now (510, 520) and the side offset -3.
  name.Offset(500, 500);
  name.SetSideOffset(-3.0);
  name.RestoreState(nameState.get());
  EXPECT_EQ(name.Qry_Box().Qry_Center(), SPoint(10, 20));
  EXPECT_EQ(name.Qry_SideOffset(), 40.0);

  kSCInt area;
  area.firstBoundary.SetStart(SPoint(100, -60));
  area.firstBoundary.SetEnd(SPoint(100, 60));
  area.secondBoundary.SetStart(SPoint(220, -60));
  area.secondBoundary.SetEnd(SPoint(220, 60));
  area.firstIds[0] = 11;
  area.endKind = kSCInt::kInside;
  const std::unique_ptr<GlobalBlock> areaState = kShape::CaptureState(area);
  area.Offset(-30, 7);
  area.Scale(2.0);
  // These fields are changed after the capture too, so that keeping the new values shows that the
  // restore leaves them alone.
  area.firstIds[0] = 12;
  area.endKind = kSCInt::kTouchesEnd;
  area.suppressStripes = 0;
  area.RestoreState(areaState.get());
  EXPECT_EQ(area.firstBoundary.Qry_StartPoint(), SPoint(100, -60));
  EXPECT_EQ(area.firstBoundary.Qry_EndPoint(), SPoint(100, 60));
  EXPECT_EQ(area.secondBoundary.Qry_StartPoint(), SPoint(220, -60));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(220, 60));
  // Only the two boundaries: the ids and flags are the record's, not the snapshot's.
  EXPECT_EQ(area.firstIds[0], 12);
  EXPECT_EQ(area.endKind, kSCInt::kTouchesEnd);
  EXPECT_EQ(area.suppressStripes, 0);
}

TEST_F(SCRecord, TruncatedRecordsThrow) {
  NameBytes name;
  name.NewClass("kSCName").Name(7, 300, -40, 220, 90, 0.0, 0.3, 60.0);
  NameBytes area;
  // An area has two boundaries and only one is written, so this record is short even before the
  // cut below.
  area.NewClass("kSCInt").Area(5, 1, 2, 3, 4, 3, 1).Line(0, 0, 10, 0);
  // The loop variable is a copy, so shortening it leaves the builders' bytes whole.
  for (Bytes record : {name.bytes, area.bytes}) {
    record.resize(record.size() - 3);
    // Both records are read as the base class kShape, so the class to create comes from the record
    // itself.
    EXPECT_THROW((void)test::ReadObjectRecord<kShape>(record), fw::ArchiveException);
  }
}

TEST_F(SCRecord, NewComponentsFromTheFactory) {
  const kSCName name;
  EXPECT_EQ(name.Qry_AlongFraction(), 0.3);
  EXPECT_EQ(name.Qry_SideOffset(), 0.0);
  EXPECT_EQ(name.Qry_Box().Qry_Width(), 0);
  EXPECT_EQ(name.Qry_KindName(), L"");
  EXPECT_EQ(name.Qry_Width(), 0);
  EXPECT_EQ(name.Qry_PropDlgId(), 1163u);
  const kSCInt area;
  // A new boundary already has length: both end at (100, 0) until they are set.
  EXPECT_EQ(area.firstBoundary.Qry_EndPoint(), SPoint(100, 0));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(100, 0));
  EXPECT_EQ(area.endKind, 0);
  EXPECT_EQ(area.suppressStripes, 1);
  EXPECT_EQ(area.Qry_KindName(), L"isectarea");
  EXPECT_EQ(area.Qry_PropDlgId(), 1153u);
  EXPECT_TRUE(area.Qry_IsStreetPart());
}

}  // namespace
}  // namespace shapes_streets_sc_record_test
