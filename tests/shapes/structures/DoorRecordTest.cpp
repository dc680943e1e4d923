// The door's record: schemas 1, 2 and 3 read from hand-written bytes with the defaults of the
// words an older schema lacks, schema 3 stored back byte for byte and older ones as schema 3; the
// state snapshot with the hinge side and the active leaf after the five words; copies without
// wall id, reference point or colour; the creation values of every door-adding command.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fw/core/Archive.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/Wall.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "WallRecordBytes.h"

namespace shapes_structures_door_record_test {
namespace {

using structures_test::WallBytes;
using test::Bytes;

// The field order is the order of the positional initialisers below, so a new word goes at the end
// or every brace list shifts. The defaults are what a schema 1 load must give, which lets Words{}
// stand as that case's expectation; showOverhead is the one that isn't 0.
struct Words {
  std::uint32_t extFlags = 0;
  std::int32_t leafMode = 0;
  std::int32_t leafPos1 = 0;
  std::int32_t leafPos2 = 0;
  std::int32_t leafThickness = 0;
  std::int32_t elemDepth = 0;
  std::int32_t showOverhead = 1;
};

// A door's record in the schema: wall 6, the line copy (0, 0)-(4000, 0), position 0.25, width
// 900, a line weight of 40 and property 23, then the words the schema has.
Bytes DoorRecord(int schema, const Words& w, bool withClass = true) {
  // The schema tests are cumulative: 1 stops after the width, 2 adds five words, 3 adds two more.
  // Schema 4 therefore differs from 3 in the schema byte alone. Without withClass the class header
  // is left out, which is the form test::StoreRecord returns.
  WallBytes b;
  if (withClass) b.NewClass("seDoor");
  b.U8(static_cast<std::uint32_t>(schema)).U8(1);
  b.ShapeHead(12, 40, {{seDoor::kPropScheme, u"ColorRed"}});
  b.I32(6).Line(0, 0, 4000, 0).F64(0.25).F64(900.0);
  if (schema >= 2) {
    // The leaf mode takes a single byte here, while its neighbours take four; the state snapshot
    // writes it as a full 32-bit word.
    b.U32(w.extFlags).U8(static_cast<std::uint32_t>(w.leafMode));
    b.I32(w.leafPos1).I32(w.leafPos2).I32(w.leafThickness);
  }
  if (schema >= 3) b.I32(w.elemDepth).I32(w.showOverhead);
  return b.bytes;
}

// The active leaf isn't compared, because the record has no word for it; tests that care check it
// separately.
void ExpectWords(const seDoor& door, const Words& w) {
  EXPECT_EQ(door.Qry_ExtraFlags(), w.extFlags);
  EXPECT_EQ(door.Qry_LeafMode(), w.leafMode);
  EXPECT_EQ(door.Qry_LeafPos1(), w.leafPos1);
  EXPECT_EQ(door.Qry_LeafPos2(), w.leafPos2);
  EXPECT_EQ(door.Qry_LeafThickness(), w.leafThickness);
  EXPECT_EQ(door.Qry_ElemDepth(), w.elemDepth);
  EXPECT_EQ(door.Qry_ShowOverhead(), w.showOverhead);
}

Bytes StoreState(kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    // The archive is closed and leaves its scope before the stream's data is taken, so nothing is
    // still held back in it when the bytes are read.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shape.SerializeState(archive);
    archive.Close();
  }
  return stream.TakeData();
}

TEST(DoorRecord, EverySchemaLoadsAndStoresBackAsSchemaThree) {
  RegisterShapeClasses();
  // Values that show up a lost or misread word: a flag word with its top bit set, a negative
  // angle, and showOverhead 0 against the default of 1.
  const Words stored{0x80000005u, 2, 0, -135, 33, 5320, 0};
  struct Case {
    const char* name;
    int schema;
    Words want;  // after the load
  };
  const Case cases[] = {
      {"schema 1: the wall element only, words 0, overhead shown", 1, Words{}},
      {"schema 2: no depth, overhead shown", 2, Words{0x80000005u, 2, 0, -135, 33, 0, 1}},
      {"schema 3: every word", 3, stored},
      {"a later schema reads as 3", 4, stored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<seDoor> door =
        test::ReadObjectRecord<seDoor>(DoorRecord(c.schema, stored));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetId(), 12);
    EXPECT_EQ(door->Qry_LineId(), 6);
    EXPECT_EQ(door->Qry_Position(), 0.25);
    EXPECT_EQ(door->Qry_Width(), 900.0);
    EXPECT_EQ(door->Qry_LineCopy().Qry_EndPoint(), SPoint(4000, 0));
    EXPECT_EQ(door->GetStyle().LineWeightLu, 40);
    EXPECT_EQ(door->Qry_Property(seDoor::kPropScheme), L"ColorRed");
    ExpectWords(*door, c.want);
    // The record has no active leaf, so a loaded door has 1 whatever the schema.
    EXPECT_EQ(door->Qry_ActiveLeaf(), 1);
    // The extra flag word is word 12.
    EXPECT_EQ(door->Qry_Flag(seDoor::kFlagWord, 0xFFFFFFFF), c.want.extFlags);
    // Compared with the wanted words, not the stored ones: the schema 1 case must come back as a
    // schema 3 record with zero words and showOverhead 1.
    EXPECT_EQ(test::WriteObjectRecord(*door), DoorRecord(3, c.want));
  }
}

TEST(DoorRecord, TheActiveLeafAndTheReferencePointAreNotStored) {
  RegisterShapeClasses();
  const Words w{0, 1, 90, 0, 127, 0, 1};
  const std::unique_ptr<seDoor> door = test::ReadObjectRecord<seDoor>(DoorRecord(3, w));
  ASSERT_NE(door, nullptr);
  const Bytes before = test::StoreRecord(*door);
  door->SetActiveLeaf(2);
  door->SetReferencePoint(SPoint(500, 500));
  EXPECT_EQ(test::StoreRecord(*door), before);
  // Ties the baseline to hand-written bytes; the comparison above shows only that the two setters
  // changed nothing in the record.
  EXPECT_EQ(before, DoorRecord(3, w, false));
}

// The snapshot a drag takes carries the hinge side and the active leaf after the five words, so
// that undoing a drag that moved the hinge puts it back.
TEST(DoorRecord, TheStateSnapshotCarriesLeafModeAndActiveLeafAfterTheFiveWords) {
  seDoor door;
  door.SetLineCopy(olLn(SPoint(0, 0), SPoint(1000, 0)));
  door.SetPosition(0.5);
  door.SetExtraFlags(9);
  door.SetLeafMode(seDoor::kHingeStart);
  door.SetLeafPos1(45);
  door.SetLeafPos2(-3);
  door.SetLeafThickness(40);
  door.SetElemDepth(7);
  door.SetShowOverhead(0);
  door.SetActiveLeaf(2);
  WallBytes expected;
  // The width was never set on this door, hence 0.0 after the position 0.5.
  expected.Line(0, 0, 1000, 0).F64(0.5).F64(0.0);
  // In order: leaf positions 45 and -3, thickness 40, depth 7, overhead 0, then leaf mode 1 (hinge
  // at the start) and active leaf 2.
  expected.I32(45).I32(-3).I32(40).I32(7).I32(0).I32(1).I32(2);
  const Bytes snapshot = StoreState(door);
  EXPECT_EQ(snapshot, expected.bytes);

  // Both the snapshot and the comparison record have to be taken before the changes below. The
  // block stays owned here; RestoreState gets only a plain pointer.
  const std::unique_ptr<GlobalBlock> block = kShape::CaptureState(door);
  const Bytes record = test::StoreRecord(door);
  door.SetLeafMode(seDoor::kHingeEnd);
  door.SetLeafPos1(0);
  door.SetLeafPos2(80);
  door.SetActiveLeaf(1);
  door.SetPosition(0.2);
  door.RestoreState(block.get());
  EXPECT_EQ(door.Qry_LeafMode(), seDoor::kHingeStart);
  // Needs its own check, since the record compared next would be equal with either active leaf.
  // That comparison covers the position and both leaf positions.
  EXPECT_EQ(door.Qry_ActiveLeaf(), 2);
  EXPECT_EQ(test::StoreRecord(door), record);
  // The extra flag word is not part of it.
  EXPECT_EQ(door.Qry_ExtraFlags(), 9u);
}

TEST(DoorRecord, ACopyHasNoWallIdReferencePointOrColourButTheSameWordsAndStyle) {
  RegisterShapeClasses();
  const Words w{0x11, 2, 0, -90, 40, 3, 0};
  const std::unique_ptr<seDoor> source = test::ReadObjectRecord<seDoor>(DoorRecord(3, w));
  ASSERT_NE(source, nullptr);
  source->SetActiveLeaf(2);
  source->SetReferencePoint(SPoint(70, 80));
  // The wall has the same ends as the stored line copy, so the copy's end point is (4000, 0)
  // whether or not TakeWall replaces the line.
  seWall wall(SPoint(0, 0), SPoint(4000, 0));
  wall.GetStyle().SetLineColorRgb(0x123456, 0);
  source->TakeWall(wall);
  // The source must really have a colour before it is cloned, or the check that the copy has none
  // would prove nothing.
  ASSERT_TRUE(source->Qry_Color().IsColor());

  const std::unique_ptr<kShape> clone = source->Clone(nullptr);
  const auto* copy = dynamic_cast<const seDoor*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The cast above would also accept a class derived from seDoor; this demands seDoor itself.
  EXPECT_EQ(copy->GetRuntimeClass(), &seDoor::StaticClass());
  EXPECT_EQ(copy->Qry_LineId(), 0);
  EXPECT_EQ(copy->Qry_ReferencePoint(), SPoint(0, 0));
  EXPECT_FALSE(copy->Qry_Color().IsColor());
  ExpectWords(*copy, w);
  // Unlike a door read from its record, which starts at 1, a copy keeps the source's active leaf.
  EXPECT_EQ(copy->Qry_ActiveLeaf(), 2);
  EXPECT_EQ(copy->Qry_Position(), 0.25);
  EXPECT_EQ(copy->Qry_Width(), 900.0);
  EXPECT_EQ(copy->Qry_LineCopy().Qry_EndPoint(), SPoint(4000, 0));
  EXPECT_EQ(copy->GetStyle().LineWeightLu, 40);
  EXPECT_EQ(copy->Qry_Property(seDoor::kPropScheme), L"ColorRed");
  EXPECT_EQ(copy->Qry_PropDlgId(), 1163u);
}

TEST(DoorCreationValues, EveryDoorAddingCommandHasItsRow) {
  struct Case {
    std::wstring_view command;
    std::string_view className;
    std::int32_t leafMode, leafPos1, elemDepth, activeLeaf;
  };
  // The two pocket commands share class and mode and differ only in the active leaf, 1 or 2. The
  // garage door is the only row with a depth and with active leaf 0.
  const Case cases[] = {
      {L"DOORWAYADD", "seDoor", 0, 0, 0, 1},
      {L"DOORSTDADD", "seDoor", 1, 90, 0, 1},
      {L"DOORFRENCHADD", "seFrenchDoor", 3, 0, 0, 1},
      {L"DOORGARAGEADD", "seGarageDoor", 4, 0, 5320, 0},
      {L"DOORSLIDINGADD", "seSlidingDoor", 5, 0, 0, 1},
      {L"DOORPOCKETLEFTADD", "sePocketDoor", 6, 0, 0, 1},
      {L"DOORPOCKETRIGHTADD", "sePocketDoor", 6, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className));
    const DoorCreationValues* row = FindDoorCreationValues(c.command);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string_view(row->className), c.className);
    seDoor door;
    // Non-zero beforehand, so that the zeros expected below show that applying a row resets the
    // flags and the second leaf position.
    door.SetExtraFlags(4);
    door.SetLeafPos2(30);
    ApplyDoorCreationValues(door, *row);
    // For DOORSTDADD this is {0, 1, 90, 0, 127, 0, 1}. The thickness 127 is the same for every
    // row. A plain seDoor receives the values even where the row names another class.
    ExpectWords(door, Words{0, c.leafMode, c.leafPos1, 0, 127, c.elemDepth, 1});
    EXPECT_EQ(door.Qry_ActiveLeaf(), c.activeLeaf);
  }
  // A command that adds no door gives null, so the result has to be tested before it is
  // dereferenced.
  EXPECT_EQ(FindDoorCreationValues(L"WINDOWADD"), nullptr);
}

}  // namespace
}  // namespace shapes_structures_door_record_test
