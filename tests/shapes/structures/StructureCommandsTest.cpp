// The structure's commands through the editor's paths: walls, windows and each door kind dropped
// through the layer's drop path are one action each (none when an opening finds no wall); the
// print flags and the wall thickness; Delete on a wall and its openings; the drag-out record of
// walls and doors. Undo and redo restore the stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureDragOut.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"
#include "shapes/symbols/RSymb.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_structures_structure_commands_test {
namespace {

constexpr int kKeyDelete = 0x2E;

// A test puts a room on the layer with AddRoom, sends a command through the drawing with Drop,
// DragOverFeedback, Attrib or Key, and reads the outcome from the structure, its stored bytes and
// the length of the history. The structure is kept by id and looked up on each use, so no pointer
// to it has to outlive an undo or redo.
class StructureCommandsTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  // 240 logical units per foot: one inch is 20, ten feet 2400, three feet 720.
  StructureCommandsTest() : ShapeEditorTest(1, 1) {
    scale_ = kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240);
  }

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    drawing_->ActivateLayer(L"Main", nullptr);
  }

  // A room of 4800 by 2400 drawn clockwise, walls 60 thick; or only its first two walls.
  void AddRoom(bool twoWallsOnly = false) {
    const SPoint corners[] = {SPoint(0, 0), SPoint(0, 2400), SPoint(4800, 2400), SPoint(4800, 0)};
    std::vector<std::unique_ptr<kShape>> shapes;
    // The modulo closes the ring: the fourth wall runs from (4800, 0) back to (0, 0), so positions
    // on the bottom wall count from x 4800 downwards. With two walls only the left and the top one
    // are made.
    for (int i = 0; i < (twoWallsOnly ? 2 : 4); ++i) {
      shapes.push_back(std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]));
    }
    auto structure = std::make_unique<scStructure>(shapes);
    structure->GetStyle().SetLineWeight(60);
    structureId_ = layer_->AddShape(std::move(structure), 0);
    // As an undo leaves it: the walls under the structure's own style.
    Structure().Recalc();
  }
  // The result is dereferenced unchecked, so AddRoom must have run, and must run again after the
  // layer's shapes are deleted.
  scStructure& Structure() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(structureId_, shape);
    return *dynamic_cast<scStructure*>(shape);
  }
  // The wall whose base line runs between the two points, either way.
  seWall* WallBetween(const SPoint& a, const SPoint& b) {
    // Walls and openings share this list, so members that are not walls are skipped. Ends must
    // match exactly; a wall one unit off is not found and gives null.
    for (const auto& member : Structure().Qry_Walls().Members()) {
      auto* wall = dynamic_cast<seWall*>(member.get());
      if (wall == nullptr) continue;
      const SPoint s = wall->Qry_BaseLine().Qry_StartPoint();
      const SPoint e = wall->Qry_BaseLine().Qry_EndPoint();
      if ((s == a && e == b) || (s == b && e == a)) return wall;
    }
    return nullptr;
  }
  std::size_t CountOf(const char* className) {
    std::size_t n = 0;
    for (const auto& member : Structure().Qry_Walls().Members()) {
      if (member->IsKindOf(className)) ++n;
    }
    return n;
  }
  // The last opening in list order, or null if there is none. Tests take it for the one just
  // dropped, which holds as long as new openings go in behind the earlier ones.
  seWallElement* LastOpening() {
    seWallElement* last = nullptr;
    for (const auto& member : Structure().Qry_Walls().Members()) {
      if (auto* opening = dynamic_cast<seWallElement*>(member.get())) last = opening;
    }
    return last;
  }

  // A tool dropped at the point as the editor's drop target hands it to the drawing.
  void Drop(const wchar_t* word, const wchar_t* value, const SPoint& point,
            const wchar_t* s1 = L"") {
    // The first text is the command word, the second its value (a width for an opening, degrees
    // for a wall), the third the scheme that a dropped opening takes on.
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = word;
    event.texts[1] = value;
    event.texts[2] = s1;
    drawing_->DispatchOleDrag(event);
  }
  std::unique_ptr<kShape> DragOverFeedback(const wchar_t* word, const wchar_t* value,
                                           const SPoint& point) {
    // The same event as a drop but of the drag-over kind, so it yields a preview shape instead of
    // a change. The caller owns the shape; null means there is nothing to show at that point.
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, point);
    event.texts[0] = word;
    event.texts[1] = value;
    drawing_->DispatchOleDrag(event);
    return std::move(event.feedback);
  }
  void Attrib(const wchar_t* word, std::int32_t number) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    // Addressed by layer and structure id, so it needs no selection, unlike Key.
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), structureId_});
  }
  void Key(int code) {
    // The event names no target, so what the key acts on is settled by an earlier Focus call.
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  void Focus(kShape& element) {
    // Selection has two levels: the structure within the layer, then the element within the
    // structure's own wall list. Clearing the layer first drops what an earlier step left
    // selected.
    layer_->Manager().DeselectAll(context_);
    layer_->Manager().Select(Structure());
    Structure().Qry_Walls().Select(element);
  }

  std::vector<std::uint8_t> Bytes() { return test::StoreRecord(Structure()); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }
  // Both arguments must be taken before the command runs. Checks that it added exactly one action
  // and changed the bytes, then goes back and forth once. It ends in the redone state, so the next
  // step of a test builds on the command's result. Look up pointers to walls or openings again
  // afterwards.
  void ExpectOneUndoableAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    EXPECT_EQ(Actions(), actions + 1);
    const std::vector<std::uint8_t> after = Bytes();
    EXPECT_NE(after, before);
    drawing_->History().Undo(context_);
    EXPECT_EQ(Bytes(), before);
    drawing_->History().Redo(context_);
    EXPECT_EQ(Bytes(), after);
  }

  test::TempTree tree_;
  std::int32_t structureId_ = 0;
};

// All cases run on one room and drop at the same point, so the openings pile up and each count is
// compared with the one just before the drop.
TEST_F(StructureCommandsTest, EachDroppedOpeningIsOneActionWithItsKindsValues) {
  const struct {
    const wchar_t* word;
    const char* className;
    std::int32_t leafMode;  // -1: a window
    // The side is what tells the two pocket door words apart: both give leaf mode 6, the left one
    // side 1 and the right one side 2.
    std::int32_t leafPos1, depth, side;
  } cases[] = {
      {L"ADDWINDOW", "seWin", -1, 0, 0, 0},
      {L"DOORWAYADD", "seDoor", 0, 0, 0, 1},
      {L"DOORSTDADD", "seDoor", 1, 90, 0, 1},
      {L"DOORFRENCHADD", "seFrenchDoor", 3, 0, 0, 1},
      {L"DOORGARAGEADD", "seGarageDoor", 4, 0, 5320, 0},
      {L"DOORSLIDINGADD", "seSlidingDoor", 5, 0, 0, 1},
      {L"DOORPOCKETLEFTADD", "sePocketDoor", 6, 0, 0, 1},
      {L"DOORPOCKETRIGHTADD", "sePocketDoor", 6, 0, 0, 2},
  };
  AddRoom();
  const seWall* bottom = WallBetween(SPoint(4800, 0), SPoint(0, 0));
  ASSERT_NE(bottom, nullptr);
  // Only the id is kept, as it is compared in every pass, after undo and redo have run in the
  // earlier ones.
  const std::int32_t bottomId = bottom->GetId();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    const std::size_t count = Structure().Qry_Walls().GetCount();
    Drop(c.word, L"3 FT", SPoint(1200, 0), L"scheme A");
    ASSERT_EQ(Structure().Qry_Walls().GetCount(), count + 1);
    seWallElement* opening = LastOpening();
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->IsKindOf(c.className));
    EXPECT_EQ(opening->Qry_LineId(), bottomId);
    // Three feet at 240 units per foot.
    EXPECT_DOUBLE_EQ(opening->Qry_Width(), 720.0);
    // 1200 from the wall's start at 4800.
    EXPECT_DOUBLE_EQ(opening->Qry_Position(), 3600.0 / 4800.0);
    // Windows answer to the same property number as doors, so this check covers every case.
    EXPECT_EQ(opening->Qry_Property(seDoor::kPropScheme), L"scheme A");
    if (c.leafMode >= 0) {
      auto* door = dynamic_cast<seDoor*>(opening);
      ASSERT_NE(door, nullptr);
      EXPECT_EQ(door->Qry_LeafMode(), c.leafMode);
      EXPECT_EQ(door->Qry_LeafPos1(), c.leafPos1);
      EXPECT_EQ(door->Qry_ElemDepth(), c.depth);
      EXPECT_EQ(door->Qry_ActiveLeaf(), c.side);
    } else {
      EXPECT_EQ(dynamic_cast<seDoor*>(opening), nullptr);
    }
    // Comes last in the pass because it undoes and redoes the drop, while the checks above use the
    // opening's pointer.
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(StructureCommandsTest, ADroppedOpeningStaysOnItsWallOrAddsNothing) {
  AddRoom();
  {
    SCOPED_TRACE("next to the wall's end: moved in so it does not stick out");
    Drop(L"ADDWINDOW", L"3 FT", SPoint(4700, 0));
    const seWallElement* window = LastOpening();
    ASSERT_NE(window, nullptr);
    // The point is 100 from the wall's start, but half the width is 360. The centre is therefore
    // moved to 360 from the start, and the full 720 wide opening covers x 4800 down to 4080.
    EXPECT_DOUBLE_EQ(window->Qry_Position(), 360.0 / 4800.0);
  }
  {
    SCOPED_TRACE("an unreadable width is three feet");
    // This point lies on the top wall, so the drop finds a wall and only the width is in question.
    Drop(L"ADDWINDOW", L"WIDE", SPoint(2400, 2400));
    ASSERT_NE(LastOpening(), nullptr);
    EXPECT_DOUBLE_EQ(LastOpening()->Qry_Width(), 720.0);
  }
  {
    SCOPED_TRACE("in the middle of the room: no wall, no action");
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Drop(L"DOORSTDADD", L"3 FT", SPoint(2400, 1200));
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(StructureCommandsTest, ADroppedWallSpansTheRoomAndSnapsToACorner) {
  // The direction is in degrees, 90 upright and 0 level. The new wall runs both ways from the
  // point until it meets the room's walls, so the point sets only the line it lies on: (1000,
  // 1000) at 0 degrees gives x 0 to 4800 at y 1000.
  const struct {
    const char* name;
    const wchar_t* direction;
    SPoint point;
    SPoint wantA, wantB;
  } cases[] = {
      {"across the room", L"90", SPoint(2400, 1200), SPoint(2400, 0), SPoint(2400, 2400)},
      {"horizontal", L"0", SPoint(1000, 1000), SPoint(0, 1000), SPoint(4800, 1000)},
      // 4 from the corners at x 4800, within the tolerance of 6.
      {"next to the corners", L"90", SPoint(4796, 1200), SPoint(4800, 0), SPoint(4800, 2400)},
      // 10 away: no snap.
      {"beyond the tolerance", L"90", SPoint(4790, 1200), SPoint(4790, 0), SPoint(4790, 2400)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a room of its own: the upright wall of the first would otherwise stand in
    // the way of the level one in the second.
    layer_->Manager().DeleteAll();
    AddRoom();
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Drop(L"ADDWALL", c.direction, c.point);
    // The room's four walls and the new one. In the corner case the new wall lies on an existing
    // one, so the count is what proves that it was added.
    EXPECT_EQ(CountOf("seWall"), 5u);
    EXPECT_NE(WallBetween(c.wantA, c.wantB), nullptr);
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(StructureCommandsTest, AWallCrossingNothingHasTheConfiguredLengthAboutThePoint) {
  AddRoom();
  // Five feet are 1200 units, so 600 to either side of the point. The text "long" can't be read as
  // a length and gives the default of 7620, half of which is 3810.
  const struct {
    const char* setting;
    std::int32_t wantHalf;
  } cases[] = {{"5 ft", 600}, {"long", 3810}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // Each case has its own ini file, and its path is set before the settings object is made and
    // the wall is placed.
    fw::Profile::SetPath(
        tree_.WriteFile(std::string("app-") + c.setting + ".ini",
                        std::string("[Structure]\nNewWallLength=") + c.setting + "\n"));
    CKVSettings settings;
    // Far above the room: no wall crossed, nothing on a wall.
    const scStructure::NewWallPlace place =
        Structure().PlaceNewWall(SPoint(2400, 6000), 0.0, scale_, 6.0);
    // At five feet the wall runs from x 1800 to 3000, level through the point because the
    // direction is 0.
    EXPECT_EQ(place.start, SPoint(2400 - c.wantHalf, 6000));
    EXPECT_EQ(place.end, SPoint(2400 + c.wantHalf, 6000));
    EXPECT_FALSE(place.startOnWall);
    EXPECT_FALSE(place.endOnWall);
  }
}

TEST_F(StructureCommandsTest, AnOpeningDraggedOverAWallShowsItsRectangle) {
  AddRoom();
  std::unique_ptr<kShape> feedback = DragOverFeedback(L"ADDWINDOW", L"3 FT", SPoint(2400, 0));
  ASSERT_NE(feedback, nullptr);
  const LRect bound = feedback->Qry_BoundRect();
  // The rectangle's bound holds one unit on every side.
  EXPECT_EQ(bound.right - bound.left, 722);
  // The wall's thickness of 60 and the two units of margin.
  EXPECT_EQ(bound.top - bound.bottom, 62);
  // The sum of the edges is twice the centre whatever the margin, so this shows the rectangle
  // centred on the point.
  EXPECT_EQ(bound.left + bound.right, 2 * 2400);
  EXPECT_EQ(DragOverFeedback(L"ADDWINDOW", L"3 FT", SPoint(2400, 1200)), nullptr);

  // Near either end of the bottom wall (from 4800 to 0) the ends stop at the wall's ends.
  const struct {
    // The preview cuts the opening off at the wall's end, while a drop moves it inwards at full
    // width. At x 4700 the ends would be 5060 and 4340; the first is held at 4800 and the second
    // stays, leaving 460 of the 720.
    const char* name;
    SPoint point;
    SPoint wantStart, wantEnd;
  } cases[] = {
      {"at the start", SPoint(4700, 0), SPoint(4800, 0), SPoint(4340, 0)},
      {"at the end", SPoint(100, 0), SPoint(460, 0), SPoint(0, 0)},
      {"in the middle", SPoint(2400, 0), SPoint(2760, 0), SPoint(2040, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SPoint start, end, shownStart, shownEnd;
    ASSERT_TRUE(Structure().Qry_OpeningPreviewEnds(c.point, L"3 FT", scale_, 6.0, start, end,
                                                   shownStart, shownEnd));
    EXPECT_EQ(start, c.wantStart);
    EXPECT_EQ(end, c.wantEnd);
    // The shown ends come back separately; in these cases they match the opening's own ends.
    EXPECT_EQ(shownStart, start);
    EXPECT_EQ(shownEnd, end);
  }
}

TEST_F(StructureCommandsTest, AWallDraggedOverShowsItWithTheLinesEndingAtItAsOneSymbol) {
  AddRoom();
  // The structure's own lines, as the editor shows them, give way to the preview's.
  Structure().BuildDimensionLines(*sdc_, 0.0, 0);
  // Without lines to begin with, the check further down that they are gone would prove nothing.
  ASSERT_FALSE(Structure().Qry_DimLines().empty());
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();

  std::unique_ptr<kShape> feedback = DragOverFeedback(L"ADDWALL", L"90", SPoint(2400, 1200));
  // The feedback keeps ownership of the symbol and its members, so the pointers taken below hold
  // only while it lives.
  const auto* symbol = dynamic_cast<const kRSymb*>(feedback.get());
  ASSERT_NE(symbol, nullptr);
  const auto& members = symbol->Members().Members();
  ASSERT_GE(members.size(), 1u);
  // First the wall across the room, as the drop would place it, at the structure's weight.
  const auto* wall = dynamic_cast<const seWall*>(members[0].get());
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Qry_BaseLine().Qry_StartPoint(), SPoint(2400, 0));
  EXPECT_EQ(wall->Qry_BaseLine().Qry_EndPoint(), SPoint(2400, 2400));
  EXPECT_EQ(wall->GetStyle().LineWeightLu, 60);
  // Then the lines of the top and bottom walls cut by it: each ends at one of its sides, one
  // of each group.
  std::set<std::wstring> keys;
  // Starts at 1 because member 0 is the wall.
  for (std::size_t i = 1; i < members.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* line = dynamic_cast<const kStructDimLine*>(members[i].get());
    ASSERT_NE(line, nullptr);
    // Inserting a key that is already there reports false, so a second line of the same group
    // fails here.
    EXPECT_TRUE(keys.insert(line->Qry_GroupKey()).second);
    const std::int32_t x0 = line->Outline().Qry_StartPoint().x;
    const std::int32_t x1 = line->Outline().Qry_EndPoint().x;
    // The wall's centre is at x 2400 and it is 60 thick, so its sides are at 2370 and 2430. One
    // end of the line has to be on one of them.
    EXPECT_TRUE(x0 == 2370 || x0 == 2430 || x1 == 2370 || x1 == 2430) << x0 << " " << x1;
  }
  // At least one group each for the top and the bottom wall.
  EXPECT_GE(keys.size(), 2u);
  EXPECT_EQ(symbol->DisplayShapes().Members().size(), members.size());

  // The preview clears the structure's own lines, yet leaves its walls, its stored bytes and the
  // history as they were.
  EXPECT_TRUE(Structure().Qry_DimLines().empty());
  EXPECT_EQ(CountOf("seWall"), 4u);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Actions(), actions);
}

TEST_F(StructureCommandsTest, ASymbolAlignedToAWallTurnsByTheSideItIsOn) {
  AddRoom();
  // A wall up the middle of the room, from (2400, 0) to (2400, 2400).
  Drop(L"ADDWALL", L"90", SPoint(2400, 1200));
  ASSERT_NE(WallBetween(SPoint(2400, 0), SPoint(2400, 2400)), nullptr);
  constexpr double kPi = std::numbers::pi;
  const struct {
    const char* name;
    const wchar_t* align;
    SPoint point;
    // In radians within one turn. The right side adds half a turn to the left one's angle: for T
    // that is 3 pi / 2 + pi = 5 pi / 2, less a full turn pi / 2.
    double wantAngle;
  } cases[] = {
      // The wall's own turn: a full turn less its line's angle (3 pi / 2, clockwise).
      {"B on the left", L"B", SPoint(2300, 1200), kPi / 2},
      {"B on the right: a half turn more", L"B", SPoint(2500, 1200), 3 * kPi / 2},
      {"T on the left", L"T", SPoint(2300, 1200), 3 * kPi / 2},
      {"L on the left", L"L", SPoint(2300, 1200), kPi},
      {"T on the right: brought back into one turn", L"T", SPoint(2500, 1200), kPi / 2},
      {"no alignment", L"", SPoint(2300, 1200), event_OLEDrag::kNoAngle},
      {"unknown side on the left", L"X", SPoint(2300, 1200), event_OLEDrag::kNoAngle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, c.point);
    drag.texts[0] = L"ADDSHAPE";
    drag.dragged = std::make_unique<kCfWrap>(SPoint(0, 0), 100, 100);
    // The alignment travels as a property of the dragged shape; for the empty case it is not set
    // at all.
    if (*c.align != 0) drag.dragged->SetProperty(13, c.align);
    // The probe carries a pointer to the drag, and the answer comes back in the drag's angle.
    // Calling the structure directly keeps that event at hand to read.
    event_shapeAttrib probe(&context_, L"ADDSHAPE", L"", L"", L"", drag.kind, 0, &drag);
    // The probe doesn't get the point through its constructor, so it is set here as well.
    probe.SetLogicalPoint(c.point);
    // True in every case, also when no angle is found; kNoAngle alone tells the two apart.
    EXPECT_TRUE(Structure().Qry_AttribTarget(probe, 6));
    EXPECT_NEAR(drag.angle, c.wantAngle, 1e-6);
  }
}

TEST_F(StructureCommandsTest, PrintFlagsAndThicknessChangeOnlyWhenTheyDiffer) {
  AddRoom();
  // The steps build on each other, so their order matters. DLPRTEXT sets bit 0x01 and DLPRTINT bit
  // 0x02; any value but 0 counts as on, so 5 after 1 changes nothing. Widths are held between 20
  // and 2400: 5 becomes 20, and a following 20 is then no change.
  const struct {
    const wchar_t* word;
    std::int32_t value;
    std::uint8_t wantFlags;
    int wantWeight;
    bool adds;
  } steps[] = {
      {L"DLPRTINT", 1, 0x02, 60, true},        {L"DLPRTEXT", 1, 0x03, 60, true},
      {L"DLPRTEXT", 5, 0x03, 60, false},       {L"DLPRTINT", 0, 0x01, 60, true},
      {L"DLPRTINT", 0, 0x01, 60, false},       {L"LINEWIDTH", 60, 0x01, 60, false},
      {L"LINEWIDTH", 5, 0x01, 20, true},        // one inch
      {L"LINEWIDTH", 20, 0x01, 20, false},      // unchanged
      {L"LINEWIDTH", 99999, 0x01, 2400, true},  // ten feet
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message()
                 << std::string(s.word, s.word + std::wcslen(s.word)) << " " << s.value);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Attrib(s.word, s.value);
    EXPECT_EQ(Structure().Qry_PrintFlags(), s.wantFlags);
    EXPECT_EQ(Structure().Qry_EffectiveLineWeight(), s.wantWeight);
    if (s.adds) {
      // This undoes and redoes the step, so the next one still starts from its result.
      ExpectOneUndoableAction(before, actions);
    } else {
      EXPECT_EQ(Actions(), actions);
      EXPECT_EQ(Bytes(), before);
    }
  }
  // The walls take the new thickness.
  EXPECT_EQ(WallBetween(SPoint(0, 0), SPoint(0, 2400))->Qry_Thickness(), 2400);
}

TEST_F(StructureCommandsTest, DeleteTakesAWallWithItsOpeningsButKeepsTwoWalls) {
  AddRoom();
  Drop(L"DOORSTDADD", L"3 FT", SPoint(2400, 0));
  ASSERT_EQ(CountOf("seDoor"), 1u);
  // The bottom wall, the one that holds the door.
  Focus(*WallBetween(SPoint(4800, 0), SPoint(0, 0)));
  std::vector<std::uint8_t> before = Bytes();
  std::size_t actions = Actions();
  Key(kKeyDelete);
  EXPECT_EQ(CountOf("seWall"), 3u);
  EXPECT_EQ(CountOf("seDoor"), 0u);
  // Wall and door went in a single action, so one undo has to bring both back.
  ExpectOneUndoableAction(before, actions);

  layer_->Manager().DeleteAll();
  // With only two walls the same key has to be refused, and a refusal leaves no entry in the
  // history.
  AddRoom(true);
  Focus(*Structure().Qry_Walls().Members().front());
  before = Bytes();
  actions = Actions();
  Key(kKeyDelete);
  EXPECT_EQ(CountOf("seWall"), 2u);
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(StructureCommandsTest, AWallDragsOutWithItsDirectionInWholeDegrees) {
  const struct {
    double degrees;
    const wchar_t* want;
  } cases[] = {{0.5, L"0"}, {179.5, L"0"}, {90.4, L"90"}, {45.0, L"45"}, {225.0, L"45"}};
  // Ends are whole units, so 0.5 degrees becomes (10000, 87), about 0.498, and rounds to 0. 179.5
  // becomes about 179.502, rounds to 180 and comes back to 0. A wall has no forward direction, so
  // 225 is the same as 45.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double r = c.degrees * std::numbers::pi / 180.0;
    // A line at that angle with y upward.
    seWall wall(SPoint(0, 0), SPoint(static_cast<std::int32_t>(std::lround(10000 * std::cos(r))),
                                     static_cast<std::int32_t>(std::lround(10000 * std::sin(r)))));
    const SymbolDragRecord record = structure_drag::RecordOf(wall, scale_);
    EXPECT_EQ(record.cmd, L"ADDWALL");
    EXPECT_EQ(record.subCmd, c.want);
    EXPECT_EQ(record.dragCursor, L"ADDWALL");
  }
}

TEST_F(StructureCommandsTest, ADroppedPocketDoorDragsOutAsItCame) {
  AddRoom();
  Drop(L"DOORPOCKETRIGHTADD", L"3 FT", SPoint(2400, 0));
  auto* door = dynamic_cast<sePocketDoor*>(LastOpening());
  ASSERT_NE(door, nullptr);
  const SymbolDragRecord record = structure_drag::RecordOf(*door, scale_);
  EXPECT_EQ(record.cmd, L"DOORPOCKETRIGHTADD");
  // Compared with the scale's own wording of 720 units, not with the dropped text, which may be
  // written differently.
  EXPECT_EQ(record.subCmd, scale_.FormatLuForUser(720));
  EXPECT_EQ(record.dragCursor, L"ADDPOCKETDOOR");
  // Handed over as the 2768-byte record on the tool format.
  ASSERT_TRUE(structure_drag::HandOver(*door, scale_, context_));
  ASSERT_NE(context_.dragData, nullptr);
  EXPECT_EQ(context_.dragData->size(), SymbolDragRecord::kBytes);
  EXPECT_TRUE(context_.dragFormat.ends_with(L"_SymbolDrag"));
  // Read back from the raw bytes to show that the command survives the fixed-size form.
  const auto read = SymbolDragRecord::Read(context_.dragData->data(), context_.dragData->size());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->cmd, L"DOORPOCKETRIGHTADD");

  const struct {
    const char* name;
    std::int32_t leafMode, side;
    const wchar_t* want;
  } cases[] = {
      {"left", seDoor::kPocket, 1, L"DOORPOCKETLEFTADD"},
      {"no side: nothing", seDoor::kPocket, 0, L""},
      {"no leaf: a doorway", seDoor::kDoorway, 0, L"DOORWAYADD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same door is altered in place. Mode and side together choose the command: a pocket door
    // needs side 1 or 2, while a doorway has its word even with side 0.
    door->SetLeafMode(c.leafMode);
    door->SetActiveLeaf(c.side);
    EXPECT_EQ(structure_drag::RecordOf(*door, scale_).cmd, c.want);
  }
  // Nothing is handed over without a command.
  door->SetLeafMode(seDoor::kPocket);
  door->SetActiveLeaf(0);
  // The earlier hand-over left its record here; cleared, so the null check below speaks for the
  // second call only.
  context_.dragData.reset();
  EXPECT_FALSE(structure_drag::HandOver(*door, scale_, context_));
  EXPECT_EQ(context_.dragData, nullptr);
}

}  // namespace
}  // namespace shapes_structures_structure_commands_test
