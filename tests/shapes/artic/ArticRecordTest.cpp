// The articulated symbol's record: a schema 2 record with both event kinds stores back byte for
// byte, a schema 1 record loads without events and stores as schema 2, a joint loop loads and
// poses, damaged records are refused; copies, the extent and the state snapshot.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "../symbols/SymbolRecordBytes.h"
#include "ArticParts.h"

namespace shapes_artic_record_test {
namespace {

using test::Bytes;

// Archive indexes after the symbol and two rectangle parts: classes and objects share one
// sequence (symbol class 1, symbol 2, wrapper class 3, wrapper 4, rectangle class 5, rectangle
// 6, second wrapper 7, second rectangle 8).
constexpr std::uint16_t kFirstJointClass = 9;

// What a test may vary in the record; the defaults give a valid schema 2 record. A joint with
// child 0 is a free end. The value dx lands in the matrix's third row, where a shift is kept, and
// any matrixRows other than 3 makes the record damaged.
struct Record {
  std::uint8_t schema = 2;
  bool withEvents = true;
  // Joints as (parent, child, x, y); the current point is the definition point moved by 10.
  std::vector<std::array<std::int32_t, 4>> joints{{1, 2, 200, 0}, {2, 0, 1000, 0}};
  double dx = 0.0;
  std::uint16_t matrixRows = 3;
};

// Writes the fields in the order the symbol stores them: base shape, primary id, parts, joints,
// events, matrix. The archive indexes have to be counted along the way, because a class that was
// already written is later named by its index.
Bytes RecordBytes(const Record& r) {
  symbol_test::SymbolBytes b;
  b.NewClass("kArtic").U8(r.schema).Shape(7).I32(1);
  // Parts: manager schema 1, index schema 2, members schema 1, count, members, last id.
  b.U8(1).U8(2).U8(1).Count(2);
  b.RectMember(1, 0, 0, 400, 200).RectMember(2, 1000, 0, 200, 200);
  b.U32(2);
  std::uint16_t index = kFirstJointClass;
  const std::uint16_t jointClass = index;
  b.Count(r.joints.size());
  for (std::size_t i = 0; i < r.joints.size(); ++i) {
    if (i == 0) {
      b.NewClass("kArticConn");
      // The first joint brings its class along and takes two indexes, 9 and 10. A later joint only
      // refers back to class 9 (tag 0x8009) and takes one, so after the two default joints the
      // next free index is 12.
      index += 2;
    } else {
      b.U16(0x8000 | jointClass);
      index += 1;
    }
    const auto& j = r.joints[i];
    b.I32(j[0]).I32(j[1]);
    b.Point16(static_cast<std::int16_t>(j[2]), static_cast<std::int16_t>(j[3]));
    b.Point16(static_cast<std::int16_t>(j[2] + 10), static_cast<std::int16_t>(j[3] + 10));
  }
  // A schema 1 record has no event list at all, not even a count, while schema 2 writes the count
  // even when it is 0.
  if (r.schema >= 2) {
    if (r.withEvents) {
      b.Count(3);
      // Taken before the class is written, so it is the turn class's own index. With the default
      // joints that is 12, and the third event refers back to it as 0x800C, past the stretch class
      // in between.
      const std::uint16_t turnClass = index;
      b.NewClass("kArticEvCR").U8(1).U8(1).I32(2).F64(std::numbers::pi / 2);
      b.NewClass("kArticEvCS").U8(1).U8(1).I32(2).F64(2.0).F64(1.0);
      b.U16(0x8000 | turnClass).U8(1).U8(1).I32(1).F64(-0.25);
    } else {
      b.Count(0);
    }
  }
  // The cell count is written to agree with the row count (6 for two rows), so in a flat matrix
  // only the shape is wrong.
  b.U8(1).U16(r.matrixRows).U16(3).U16(r.matrixRows * 3);
  for (std::uint16_t row = 0; row < r.matrixRows; ++row) {
    for (std::uint16_t col = 0; col < 3; ++col) {
      double v = row == col ? 1.0 : 0.0;
      if (row == 2 && col == 0) v = r.dx;
      b.F64(v);
    }
  }
  return b.bytes;
}

// Returns null when the record holds some other shape, which is then freed with the local pointer.
// Ownership is let go only after the cast has succeeded, so there is one owner on either path.
std::unique_ptr<kArtic> Load(const Bytes& bytes) {
  std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* symbol = dynamic_cast<kArtic*>(shape.get());
  if (symbol == nullptr) return nullptr;
  (void)shape.release();
  return std::unique_ptr<kArtic>(symbol);
}

class ArticRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Covers each field the record carries, and the second turn shows that an event whose class is
// only referred back to loads as the right type.
TEST_F(ArticRecord, SchemaTwoWithBothEventKindsStoresBackByteForByte) {
  const Bytes bytes = RecordBytes({});
  auto symbol = Load(bytes);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Id(), 7);
  EXPECT_EQ(symbol->PrimaryId(), 1);
  ASSERT_EQ(symbol->Parts().Members().size(), 2u);
  ASSERT_EQ(symbol->Joints().size(), 2u);
  EXPECT_EQ(symbol->Joints()[0]->defPoint, SPoint(200, 0));
  ASSERT_EQ(symbol->Events().size(), 3u);
  const auto* turn = dynamic_cast<const kArticEvCR*>(symbol->Events()[0].get());
  const auto* stretch = dynamic_cast<const kArticEvCS*>(symbol->Events()[1].get());
  ASSERT_NE(turn, nullptr);
  ASSERT_NE(stretch, nullptr);
  EXPECT_EQ(turn->partId, 2);
  EXPECT_EQ(stretch->scaleX, 2.0);
  EXPECT_NE(dynamic_cast<const kArticEvCR*>(symbol->Events()[2].get()), nullptr);
  // Rebuild was not called, so the display parts must come from loading itself.
  EXPECT_EQ(symbol->DisplayParts().Members().size(), 2u);
  // Loading poses the current points anew; the record's own are put back to compare the bytes.
  for (const auto& joint : symbol->Joints()) {
    joint->curPoint = SPoint(joint->defPoint.x + 10, joint->defPoint.y + 10);
  }
  EXPECT_EQ(test::WriteObjectRecord(*symbol), bytes);
}

TEST_F(ArticRecord, SchemaOneLoadsWithoutEventsAndStoresAsSchemaTwo) {
  Record one;
  one.schema = 1;
  // A shift other than 0 shows that the matrix is still read correctly when the event list before
  // it is absent.
  one.dx = 300.0;
  auto symbol = Load(RecordBytes(one));
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(symbol->Events().empty());
  EXPECT_EQ(symbol->GetMatrix().At(2, 0), 300.0);
  for (const auto& joint : symbol->Joints()) {
    joint->curPoint = SPoint(joint->defPoint.x + 10, joint->defPoint.y + 10);
  }
  Record two = one;
  two.schema = 2;
  // The two records then differ only in the schema number and in the event count of 0 that schema
  // 2 adds.
  two.withEvents = false;
  EXPECT_EQ(test::WriteObjectRecord(*symbol), RecordBytes(two));
}

TEST_F(ArticRecord, AJointLoopLoadsAndPoses) {
  Record loop;
  // One joint leads from part 2 back to the primary part and another from part 2 to itself.
  loop.joints = {{1, 2, 200, 0}, {2, 1, 1000, 0}, {2, 2, 1100, 0}};
  auto symbol = Load(RecordBytes(loop));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Joints().size(), 3u);
  EXPECT_EQ(symbol->DisplayParts().Members().size(), 2u);
  auto copy = symbol->Clone(nullptr);
  ASSERT_NE(copy, nullptr);
  // No position is checked; turning and moving the copy only have to come to an end in spite of
  // the loop.
  copy->RotateAbout(0.5, SPoint(0, 0));
  copy->Offset(10, 10);
}

TEST_F(ArticRecord, DamagedRecordsAreRefused) {
  Record flat;
  flat.matrixRows = 2;
  EXPECT_THROW(Load(RecordBytes(flat)), fw::ArchiveException);
  Bytes cut = RecordBytes({});
  // The record ends with nine matrix values of 8 bytes each, so dropping 20 bytes leaves six whole
  // values and half of the seventh: the data runs out in the middle of the matrix.
  cut.resize(cut.size() - 20);
  EXPECT_THROW(Load(cut), fw::ArchiveException);
  Bytes newer = RecordBytes({});
  // Byte 12 is the symbol's own schema number, just behind the class tag, the class schema, the
  // name's length (2 bytes each) and the six letters of the name. Schema 3 is above the highest
  // one known.
  newer[12] = 3;
  EXPECT_THROW(Load(newer), fw::ArchiveException);
}

TEST_F(ArticRecord, ACopyHasTheSameModelAndPoseAndIsIndependent) {
  auto arm = artic_test::Arm();
  arm->Events().push_back(std::make_unique<kArticEvCR>(2, 0.5));
  arm->Events().push_back(std::make_unique<kArticEvent>(3));
  arm->Events().push_back(std::make_unique<kArticEvCS>(3, 1.5, 1.0));
  arm->Offset(100, 200);
  // The pose is brought up to date first, since the copy's parts are compared with the arm's as
  // they are displayed.
  arm->Rebuild();
  kArtic copy(*arm);
  EXPECT_EQ(copy.PrimaryId(), arm->PrimaryId());
  ASSERT_EQ(copy.Parts().Members().size(), arm->Parts().Members().size());
  for (std::size_t i = 0; i < copy.Parts().Members().size(); ++i) {
    EXPECT_EQ(copy.Parts().Members()[i]->Qry_Id(), arm->Parts().Members()[i]->Qry_Id());
  }
  // The plain event is not copied.
  EXPECT_EQ(copy.Events().size(), 2u);
  EXPECT_EQ(kArticEvent(3).Clone(), nullptr);
  EXPECT_EQ(copy.GetMatrix().At(2, 1), 200.0);
  for (std::int32_t id = 1; id <= 4; ++id) {
    EXPECT_EQ(artic_test::EndOf(copy, id), artic_test::EndOf(*arm, id));
  }
  // Without its events the copy's upper arm goes back to the unturned position. The arm must keep
  // both its turned pose and its three events, which would fail if the two shared event objects.
  copy.Events().clear();
  copy.Rebuild();
  EXPECT_NE(artic_test::EndOf(copy, 2), artic_test::EndOf(*arm, 2));
  EXPECT_EQ(arm->Events().size(), 3u);
}

// Each bound reaches one unit past the geometry: a box 400 by 200 about the origin gives -201 to
// 201 and 101 to -101. When both boxes are left out the result is the empty rectangle.
TEST_F(ArticRecord, TheExtentLeavesOutFlaggedAndEmptyParts) {
  struct Case {
    const char* name;
    std::uint32_t leftFlags;
    std::uint32_t rightFlags;
    LRect extent;
  } cases[] = {
      {"both", 0, 0, LRect{-201, 101, 1101, -101}},
      {"the leader left out", kArtic::kFlagProjComp, 0, LRect{899, 101, 1101, -101}},
      {"excluded", 0, kArtic::kFlagBBoxExclud, LRect{-201, 101, 201, -101}},
      {"all excluded", kArtic::kFlagBBoxExclud, kArtic::kFlagProjComp, LRect{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(artic_test::Rect(SPoint(0, 0), 400, 200));
    shapes.back()->SetFlags(c.leftFlags);
    // A part without geometry has a zero bound rect.
    shapes.push_back(std::make_unique<kShape>());
    shapes.push_back(artic_test::Rect(SPoint(1000, 0), 200, 200));
    shapes.back()->SetFlags(c.rightFlags);
    kArtic symbol(shapes);
    EXPECT_EQ(symbol.Extent(), c.extent);
  }
}

TEST_F(ArticRecord, TheStateSnapshotRestoresPartsJointsEventsAndMatrix) {
  auto arm = artic_test::Arm();
  auto before = kShape::CaptureState(*arm);
  ASSERT_NE(before, nullptr);
  // Held by value, so the changes below cannot alter what the restored pose is compared with.
  const SPoint end = artic_test::EndOf(*arm, 4);
  arm->Events().push_back(std::make_unique<kArticEvCR>(2, 1.0));
  arm->RotateAbout(0.3, SPoint(0, 0));
  arm->Joints().pop_back();
  // Each kind of state has been changed by now: an event added, the matrix turned, a joint
  // dropped. The snapshot stays owned by the test.
  arm->RestoreState(before.get());
  EXPECT_TRUE(arm->Events().empty());
  EXPECT_EQ(arm->Joints().size(), 4u);
  // This cell holds a sine once the symbol is turned, so 0 means that the rotation is gone.
  EXPECT_EQ(arm->GetMatrix().At(1, 0), 0.0);
  // Read without a Rebuild in between, so the restore has to bring the displayed parts back too.
  EXPECT_EQ(artic_test::EndOf(*arm, 4), end);
}

}  // namespace
}  // namespace shapes_artic_record_test
