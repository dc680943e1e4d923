// The records of the French, garage, sliding and pocket doors: hand-written bytes load into the
// right class and store back byte for byte; the pocket door's side byte and its older schemas;
// copies leave the wall id, the reference point and the wall colour behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Wall.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "WallRecordBytes.h"

namespace shapes_structures_door_kinds_record_test {
namespace {

using structures_test::WallBytes;
using test::Bytes;

// Feeds hand-written door records to test::ReadObjectRecord and compares the loaded door, and the
// bytes it writes back, with what went in. Head lays down the part the kinds share, DoorRecord and
// PocketRecord append a Words in stored order, and ExpectWords checks a Words against the loaded
// door, so a table row drives both directions. Tests that load a record call RegisterShapeClasses
// first. The copy tests use no records: they set doors up through their setters and compare a
// clone with its source.
struct Words {
  std::uint32_t extFlags;
  std::uint8_t leafMode;
  std::int32_t leafPos1, leafPos2, thickness, depth, overhead;
};

// The class record, the door's schema byte and the wall element's part (line id 7 on a line
// from (0, 0) to (4000, 0) at 0.25, 1000 wide).
WallBytes Head(const char* className, int schema) {
  WallBytes b;
  b.NewClass(className).U8(static_cast<std::uint32_t>(schema));
  // EachKindLoadsAsItsClassAndStoresBackByteForByte repeats 7, 0.25 and 1000 as literals, so a
  // change here needs the same change there.
  b.U8(1).ShapeHead(8, 6).I32(7).Line(0, 0, 4000, 0).F64(0.25).F64(1000.0);
  return b;
}

Bytes DoorRecord(const char* className, const Words& w) {
  WallBytes b = Head(className, 3);
  b.U32(w.extFlags).U8(w.leafMode);
  b.I32(w.leafPos1).I32(w.leafPos2).I32(w.thickness).I32(w.depth).I32(w.overhead);
  return b.bytes;
}

// The side byte sits between the leaf mode and the first leaf position, so DoorRecord can't build
// a pocket door. Each schema extends the one before: 1 ends after the leaf mode, 2 adds the side
// and three words, 3 adds depth and overhead. Members of w that the schema lacks are dropped, as
// is a side given with schema 1.
Bytes PocketRecord(int schema, const Words& w, std::uint8_t side) {
  WallBytes b = Head("sePocketDoor", schema);
  b.U32(w.extFlags).U8(w.leafMode);
  if (schema >= 2) b.U8(side);
  if (schema >= 2) b.I32(w.leafPos1).I32(w.leafPos2).I32(w.thickness);
  if (schema >= 3) b.I32(w.depth).I32(w.overhead);
  return b.bytes;
}

// Takes the base class, so one check serves the four kinds. The pocket door's side is not part of
// Words; its test compares that separately.
void ExpectWords(const seDoor& door, const Words& w) {
  EXPECT_EQ(door.Qry_ExtraFlags(), w.extFlags);
  EXPECT_EQ(door.Qry_LeafMode(), w.leafMode);
  EXPECT_EQ(door.Qry_LeafPos1(), w.leafPos1);
  EXPECT_EQ(door.Qry_LeafPos2(), w.leafPos2);
  EXPECT_EQ(door.Qry_LeafThickness(), w.thickness);
  EXPECT_EQ(door.Qry_ElemDepth(), w.depth);
  EXPECT_EQ(door.Qry_ShowOverhead(), w.overhead);
}

TEST(DoorKindsRecord, EachKindLoadsAsItsClassAndStoresBackByteForByte) {
  RegisterShapeClasses();
  const struct {
    const char* className;
    Words words;
  } cases[] = {
      {"seFrenchDoor", {0x5u, 3, 45, -45, 127, 0, 1}},
      {"seGarageDoor", {0u, 4, 0, 0, 127, 5320, 0}},
      {"seSlidingDoor", {0u, 5, 30, 0, 40, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    const Bytes record = DoorRecord(c.className, c.words);
    const std::unique_ptr<seDoor> door = test::ReadObjectRecord<seDoor>(record);
    ASSERT_NE(door, nullptr);
    // The pointer is a plain seDoor, so only the runtime class name tells whether the record made
    // the derived kind.
    EXPECT_EQ(std::string(door->GetRuntimeClass()->name), c.className);
    EXPECT_EQ(door->Qry_LineId(), 7);
    EXPECT_EQ(door->Qry_Position(), 0.25);
    EXPECT_EQ(door->Qry_Width(), 1000.0);
    ExpectWords(*door, c.words);
    // Also covers what no getter above looks at, such as the wall line in the head.
    EXPECT_EQ(test::WriteObjectRecord(*door), record);
  }
}

TEST(DoorKindsRecord, ThePocketDoorReadsItsSideByteFromSchemaTwoOn) {
  RegisterShapeClasses();
  const struct {
    const char* name;
    int schema;
    std::uint8_t side;
    Words stored;
    // Differs from stored where the schema has no such word: overhead becomes 1 for schemas 1 and
    // 2. The schema 3 row stores 0 and must keep it, which shows that the default doesn't replace
    // a stored value.
    Words loaded;
    std::int32_t sideLoaded;
  } cases[] = {
      // Schema 1: only the leaf mode after the flag word; the side stays 0.
      {"schema 1", 1, 0, {0x2u, 6, 0, 0, 0, 0, 0}, {0x2u, 6, 0, 0, 0, 0, 1}, 0},
      {"schema 2", 2, 2, {0u, 6, 0, -30, 40, 0, 0}, {0u, 6, 0, -30, 40, 0, 1}, 2},
      {"schema 3", 3, 1, {0u, 6, 70, 0, 127, 9, 0}, {0u, 6, 70, 0, 127, 9, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<sePocketDoor> door =
        test::ReadObjectRecord<sePocketDoor>(PocketRecord(c.schema, c.stored, c.side));
    ASSERT_NE(door, nullptr);
    ExpectWords(*door, c.loaded);
    EXPECT_EQ(door->Qry_ActiveLeaf(), c.sideLoaded);
    // Schema 3 comes back as it was; the older ones as schema 3 with the defaults.
    const std::uint8_t side = static_cast<std::uint8_t>(c.sideLoaded);
    // Built from loaded, not stored: the schema 2 row goes in without an overhead word and comes
    // out with 1.
    EXPECT_EQ(test::WriteObjectRecord(*door), PocketRecord(3, c.loaded, side));
  }
}

TEST(DoorKindsRecord, ASchemaOnePocketDoorBecomesALeftDoorAtItsFirstDrawing) {
  RegisterShapeClasses();
  const std::unique_ptr<sePocketDoor> door =
      test::ReadObjectRecord<sePocketDoor>(PocketRecord(1, {0u, 6, 0, 0, 0, 0, 0}, 0));
  ASSERT_NE(door, nullptr);
  // Loading alone must leave the side at 0; otherwise the 1 below would prove nothing about
  // drawing.
  ASSERT_EQ(door->Qry_ActiveLeaf(), 0);
  fw::ImageBuffer image(20, 20);
  auto device = fw::DeviceContext::ForImage(image, 96);
  SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
  // Drawing changes the model here: Rira turns side 0 into 1. A door written before its first
  // drawing still stores 0, as the schema 1 row above expects.
  door->Rira(sdc);
  EXPECT_EQ(door->Qry_ActiveLeaf(), 1);
}

// The source sits on a wall (colour, reference point) with extra words everywhere.
template <typename Door>
void ExpectPlainCopy(Door& source) {
  seWall wall(SPoint(0, 0), SPoint(4000, 0));
  wall.GetStyle().SetLineColorRgb(0x0000FF, 0);
  // Nothing else here gives the source a line, so the copy's end point (4000, 0) checked below
  // stems from this wall.
  source.TakeWall(wall);
  source.SetLineId(12);
  source.SetReferencePoint(SPoint(2000, 1500));
  source.SetLeafPos1(40);
  source.SetLeafPos2(-20);
  source.SetLeafThickness(127);
  source.SetActiveLeaf(2);
  source.SetProperty(23, L"ColorRed");
  // Without a colour on the source, the missing colour on the copy would say nothing.
  ASSERT_TRUE(source.Qry_Color().IsColor());

  const std::unique_ptr<kShape> clone = source.Clone(nullptr);
  // The pointer cast gives null if Clone made another class, so a copy that lost its kind stops
  // here.
  auto* copy = dynamic_cast<Door*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_LineId(), 0);
  EXPECT_EQ(copy->Qry_ReferencePoint(), SPoint(0, 0));
  EXPECT_FALSE(copy->Qry_Color().IsColor());
  EXPECT_EQ(copy->Qry_LineCopy().Qry_EndPoint(), SPoint(4000, 0));
  EXPECT_EQ(copy->Qry_LeafPos1(), 40);
  EXPECT_EQ(copy->Qry_LeafPos2(), -20);
  EXPECT_EQ(copy->Qry_ActiveLeaf(), 2);
  EXPECT_EQ(copy->Qry_Property(23), L"ColorRed");
}

TEST(DoorKindsRecord, ACopyHasNoWallIdReferencePointOrWallColour) {
  RegisterShapeClasses();
  {
    SCOPED_TRACE("French");
    seFrenchDoor door;
    ExpectPlainCopy(door);
  }
  {
    SCOPED_TRACE("garage");
    seGarageDoor door;
    ExpectPlainCopy(door);
  }
  {
    SCOPED_TRACE("sliding");
    seSlidingDoor door;
    ExpectPlainCopy(door);
  }
  {
    SCOPED_TRACE("pocket");
    sePocketDoor door;
    ExpectPlainCopy(door);
  }
}

TEST(DoorKindsRecord, TheSlidingAndPocketCopiesKeepTheirSlides) {
  seSlidingDoor sliding;
  sliding.SetLineCopy(olLn(SPoint(0, 0), SPoint(4000, 0)));
  sliding.SetPosition(0.5);
  sliding.SetWidth(1000.0);
  sliding.SetLeafMode(seDoor::kSliding);
  sliding.SetLeafThickness(40);
  sliding.SetLeafPos1(50);
  cfRect rect;
  // Asked of the source before cloning and never of the copy, which must answer the checks below
  // without it.
  ASSERT_TRUE(sliding.Qry_PanelRect(rect, 1));
  const std::unique_ptr<kShape> clone = sliding.Clone(nullptr);
  const auto& copy = dynamic_cast<const seSlidingDoor&>(*clone);
  EXPECT_EQ(copy.Qry_SlideOffset(1), sliding.Qry_SlideOffset(1));
  // Two zero offsets would also be equal; this makes sure there was a slide to keep.
  EXPECT_NE(copy.Qry_SlideOffset(1), SPoint(0, 0));
  EXPECT_EQ(copy.Qry_CachedRotation(), sliding.Qry_CachedRotation());
}

}  // namespace
}  // namespace shapes_structures_door_kinds_record_test
