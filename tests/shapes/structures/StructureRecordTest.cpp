// The structure's records: the member collection, the structure at angle 0 and a quarter turn
// with print flags and the inert structure record, each read from hand-written bytes and stored
// back byte for byte; a structure built in code stores the same bytes; loading rebuilds what the
// join pass derives; the state snapshot restores lines, angle and flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Struct.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureColl.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "StructureRecordBytes.h"

namespace shapes_structures_structure_record_test {
namespace {

using structure_test::StructureBytes;
using test::Bytes;

// Holds the shape classes to hand-written archive bytes in both directions. Members writes a
// collection, StructureRecord wraps it in a structure's record, and BuiltStructure makes the same
// plan through constructors and setters, so loading, storing and building are compared against one
// byte string. StaleRectangle writes the same plan under two class names, which shows that
// scStructure rebuilds derived state on loading while scStruct keeps what was stored. Objects are
// created from stored class names, so the fixture registers the shape classes before a test runs.
constexpr double kQuarterTurn = std::numbers::pi / 2;

class StructureRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Two parallel walls (no corner, no joined end) and an opening in the middle of the first, as
// members of a collection; at a quarter turn about (500, 250) the working lines are turned.
StructureBytes Members(bool turned) {
  StructureBytes b;
  b.CollectionHead(3);
  if (turned) {
    // A quarter turn takes an offset (x, y) from the centre to (-y, x): the start (0, 0) lies at
    // (-500, -250), which becomes (250, -500), so the working start is (750, -250). Class index 0
    // writes the class name, and the second wall refers back to it as entry 1.
    b.TurnedWall(0, 1, 0, 0, 1000, 0, 750, -250, 750, 750);
    b.TurnedWall(1, 2, 0, 500, 1000, 500, 250, -250, 250, 750);
    b.Opening(0, 3, 1, 750, -250, 750, 750, 0.5, 200.0);
  } else {
    b.Wall(0, 1, 0, 0, 1000, 0);
    b.Wall(1, 2, 0, 500, 1000, 500);
    b.Opening(0, 3, 1, 0, 0, 1000, 0, 0.5, 200.0);
  }
  return b.CollectionEnd(3);
}

// Puts the collection between the shape head and the angle and flags. The member bytes can be
// spliced in unchanged because no class entry comes before them, so the second wall's reference to
// entry 1 still holds.
Bytes StructureRecord(bool turned, std::uint8_t printFlags) {
  StructureBytes b;
  b.U8(1).ShapeWithWeight(7, 0);
  const Bytes members = Members(turned).bytes;
  b.bytes.insert(b.bytes.end(), members.begin(), members.end());
  return b.F64(turned ? kQuarterTurn : 0.0).U8(printFlags).bytes;
}

// Must end in the state that StructureRecord writes: the members get ids 1 to 3 in the order they
// are added, and the opening starts without a line copy. Recalculate comes last because it derives
// the working lines and that copy from the angle set before it.
std::unique_ptr<scStructure> BuiltStructure(double angle, std::uint8_t printFlags) {
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(std::make_unique<seWall>(SPoint(0, 0), SPoint(1000, 0)));
  walls.push_back(std::make_unique<seWall>(SPoint(0, 500), SPoint(1000, 500)));
  auto structure = std::make_unique<scStructure>(walls);
  structure->SetId(7);
  auto opening = std::make_unique<seWallElement>();
  opening->SetLineId(1);
  opening->SetWidth(200.0);
  opening->SetPosition(0.5);
  structure->Qry_Walls().AddTail(std::move(opening));
  structure->SetAngle(angle);
  structure->SetPrintFlags(printFlags);
  structure->Recalculate();
  return structure;
}

TEST_F(StructureRecordTest, TheCollectionLoadsAndStoresBackByteForByte) {
  const Bytes bytes = Members(false).bytes;
  scShapeColl coll;
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(bytes)};
  fw::Archive load(in, fw::Archive::Mode::kLoad);
  coll.SerializeMembers(load);
  ASSERT_EQ(coll.GetCount(), 3u);
  EXPECT_EQ(coll.Qry_LastId(), 3u);
  LRect walls;
  coll.Qry_WallsBoundRect(walls);
  // The rectangle is left, top, right, bottom with the larger y as top. The walls have no line
  // weight and so add no thickness.
  EXPECT_EQ(walls, (LRect{0, 500, 1000, 0}));

  fw::MemoryArchiveStream out;
  {
    fw::Archive store(out, fw::Archive::Mode::kStore);
    coll.SerializeMembers(store);
    store.Close();
  }
  EXPECT_EQ(out.TakeData(), bytes);
}

TEST_F(StructureRecordTest, ANewerCollectionSchemaIsRefused) {
  Bytes bytes = Members(false).bytes;
  // The first byte is the collection's own schema, which CollectionHead writes as 1. The rest of
  // the record stays valid, so the refusal rests on this byte alone.
  bytes[0] = 2;
  scShapeColl coll;
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(bytes)};
  fw::Archive load(in, fw::Archive::Mode::kLoad);
  EXPECT_THROW(coll.SerializeMembers(load), fw::ArchiveException);
}

TEST_F(StructureRecordTest, TheStructureLoadsAndStoresBackAndABuiltOneWritesTheSameBytes) {
  const struct {
    const char* name;
    bool turned;
    double angle;
    std::uint8_t printFlags;
    LRect bound;
  } cases[] = {
      {"angle 0", false, 0.0, 0, {0, 500, 1000, 0}},
      {"quarter turn, both print flags",
       true,
       kQuarterTurn,
       scStructure::kPrintExterior | scStructure::kPrintInterior,
       {250, 750, 750, -250}},
      {"angle 0, exterior only", false, 0.0, scStructure::kPrintExterior, {0, 500, 1000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = StructureRecord(c.turned, c.printFlags);
    scStructure loaded;
    test::LoadRecord(loaded, bytes);
    EXPECT_EQ(loaded.Qry_Angle(), c.angle);
    EXPECT_EQ(loaded.Qry_PrintFlags(), c.printFlags);
    // At the quarter turn the working lines span x 250 to 750 and y -250 to 750: the 1000 by 500
    // plan standing on end about the same centre.
    EXPECT_EQ(loaded.Qry_BoundRect(), c.bound);
    EXPECT_EQ(test::StoreRecord(loaded), bytes);

    std::unique_ptr<scStructure> built = BuiltStructure(c.angle, c.printFlags);
    EXPECT_EQ(test::StoreRecord(*built), bytes);
  }
}

TEST_F(StructureRecordTest, TheObjectRecordNamesTheClassAndReadsBack) {
  std::unique_ptr<scStructure> built = BuiltStructure(kQuarterTurn, scStructure::kPrintExterior);
  const Bytes record = test::WriteObjectRecord(*built);
  std::unique_ptr<scStructure> read = test::ReadObjectRecord<scStructure>(record);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*read), record);
}

// Four walls of a closed rectangle stored with stale derived state: no joined ends, no corner
// extensions, a working line that is not the base line and an opening whose line copy is old.
Bytes StaleRectangle(const char* className) {
  StructureBytes b;
  // The outer class and its object take the first entries of the archive, so the wall class is
  // entry 3 here, not 1 as in Members.
  b.NewClass(className).U8(1).ShapeWithWeight(9, 0).CollectionHead(5);
  auto wall = [&b](std::uint16_t classIndex, std::int32_t id, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2) {
    // The trailing 1 says that the working line equals the base line, so one line follows instead
    // of two.
    b.ClassOf("seWall", classIndex).U8(2).U8(0).ShapeWithWeight(id, 20).U8(1);
    b.Line(x1, y1, x2, y2);
  };
  wall(0, 1, 0, 0, 1000, 0);
  wall(3, 2, 1000, 0, 1000, 600);
  wall(3, 3, 1000, 600, 0, 600);
  // Its stored working line is stale.
  b.ClassOf("seWall", 3).U8(2).U8(0).ShapeWithWeight(4, 20).U8(0);
  b.Line(0, 600, 0, 0).Line(5, 5, 6, 6);
  b.Opening(0, 5, 2, 1, 1, 2, 2, 0.25, 100.0);
  return b.CollectionEnd(5).F64(0.0).U8(0).bytes;
}

TEST_F(StructureRecordTest, LoadingRebuildsWorkingLinesCornersAndTheWallLines) {
  std::unique_ptr<scStructure> structure =
      test::ReadObjectRecord<scStructure>(StaleRectangle("scStructure"));
  ASSERT_NE(structure, nullptr);
  std::vector<seWall*> walls;
  for (const auto& member : structure->Qry_Walls().Members()) {
    if (auto* wall = dynamic_cast<seWall*>(member.get())) walls.push_back(wall);
  }
  ASSERT_EQ(walls.size(), 4u);
  ASSERT_EQ(structure->Qry_WallLines().size(), 4u);
  // At angle 0 the working line must equal the base line; for the fourth wall this means that (5,
  // 5) to (6, 6) was replaced. The wall lines follow the walls' order in the collection.
  for (std::size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(i);
    const olLn& base = walls[i]->Qry_BaseLine();
    EXPECT_EQ(walls[i]->Qry_WorkingLine().Qry_StartPoint(), base.Qry_StartPoint());
    EXPECT_EQ(walls[i]->Qry_WorkingLine().Qry_EndPoint(), base.Qry_EndPoint());
    EXPECT_EQ(structure->Qry_WallLines()[i]->Qry_StartPoint(), base.Qry_StartPoint());
    EXPECT_EQ(structure->Qry_WallLines()[i]->Qry_EndPoint(), base.Qry_EndPoint());
    // Both ends are joined and each wall's outer side is extended at both corners.
    EXPECT_EQ(walls[i]->Qry_ExtraFlags() & 0x3u, 0x3u);
    int extensions = 0;
    for (const std::uint16_t id : {34, 35, 37, 38})
      extensions += walls[i]->Qry_Property(id).empty() ? 0 : 1;
    EXPECT_EQ(extensions, 2);
  }
  // The opening took its wall's working line.
  kShape* member = nullptr;
  ASSERT_TRUE(structure->Qry_Walls().Lookup(5, member));
  const auto* opening = dynamic_cast<const seWallElement*>(member);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->Qry_LineCopy().Qry_StartPoint(), SPoint(1000, 0));
  EXPECT_EQ(opening->Qry_LineCopy().Qry_EndPoint(), SPoint(1000, 600));
  // The frame is the walls' extent with their thickness.
  EXPECT_EQ(structure->Qry_BoundRect(), (LRect{-10, 610, 1010, -10}));
}

TEST_F(StructureRecordTest, TheInertRecordStoresBackAsItWasReadStaleStateIncluded) {
  const Bytes bytes = StaleRectangle("scStruct");
  std::unique_ptr<scStruct> inert = test::ReadObjectRecord<scStruct>(bytes);
  ASSERT_NE(inert, nullptr);
  EXPECT_EQ(inert->Qry_Walls().GetCount(), 5u);
  // Equal bytes mean that the wrong working line and the old line copy went through load and store
  // untouched.
  EXPECT_EQ(test::WriteObjectRecord(*inert), bytes);
}

TEST_F(StructureRecordTest, TheInertRecordsSnapshotHoldsAngleAndFlagsOnly) {
  scStruct inert;
  test::LoadRecord(inert, StructureRecord(true, 3));
  fw::MemoryArchiveStream out;
  {
    fw::Archive store(out, fw::Archive::Mode::kStore);
    inert.SerializeState(store);
    store.Close();
  }
  EXPECT_EQ(out.TakeData(), StructureBytes().F64(kQuarterTurn).U8(3).bytes);
}

TEST_F(StructureRecordTest, TheSnapshotRestoresLinesAngleAndFlagsAndIgnoresTheCount) {
  std::unique_ptr<scStructure> structure = BuiltStructure(0.0, 0);
  const Bytes record = test::StoreRecord(*structure);
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*structure);
  ASSERT_NE(snapshot, nullptr);
  // The count comes first.
  ASSERT_GE(snapshot->size(), 4u);
  EXPECT_EQ((*snapshot)[0], 3u);

  kShape* member = nullptr;
  ASSERT_TRUE(structure->Qry_Walls().Lookup(2, member));
  // A member, the angle and the flags are changed, so the restore has something to undo in each
  // part. The check that the stored record now differs keeps the final comparison from passing
  // without a restore.
  member->Offset(40, 70);
  structure->SetAngle(kQuarterTurn);
  structure->SetPrintFlags(scStructure::kPrintInterior);
  structure->Recalculate();
  ASSERT_NE(test::StoreRecord(*structure), record);

  GlobalBlock wrongCount = *snapshot;
  // The count now claims 99 members for a structure that holds 3; the restore must go by the
  // members that are there.
  wrongCount[0] = 99;
  structure->RestoreState(&wrongCount);
  EXPECT_EQ(test::StoreRecord(*structure), record);
  // The stored record does not contain the wall lines, so they are checked apart: two, as the
  // opening adds none.
  EXPECT_EQ(structure->Qry_WallLines().size(), 2u);
  EXPECT_EQ(structure->Qry_Angle(), 0.0);
}

}  // namespace
}  // namespace shapes_structures_structure_record_test
