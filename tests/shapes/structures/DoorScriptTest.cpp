// A door in a wall of a structure on the layer, edited as the editor does it: the attribute
// commands reach it with the structure and the door on the machine's path and are one undoable
// action each (ELEMSIZE held inside the wall, SHOWDOOR, the 14 states of STYLENEXT, the default
// thickness on the way); a leaf drag grabs a handle, swings the leaf through the structure's drag
// moves with its snapping and ends in one kCmdDrag whose undo gives back the stored and in-memory
// bytes, the hinge side included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/ShapeEditorFixture.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_structures_door_script_test {
namespace {

using test::Bytes;

struct State {
  std::int32_t mode, pos1, pos2;
};

Bytes StoreState(kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shape.SerializeState(archive);
    archive.Close();
  }
  return stream.TakeData();
}

class DoorScriptTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  DoorScriptTest() : ShapeEditorTest(1, 1) {
    // 240 logical units per foot: a default leaf of 40.
    scale_ = kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240);
  }
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // A wall of 4000 with a door of 900 in its middle: the opening runs from 1550 to 2450.
    std::vector<std::unique_ptr<kShape>> shapes;
    auto wall = std::make_unique<seWall>(SPoint(0, 0), SPoint(4000, 0));
    wall->GetStyle().SetLineWeight(60);
    shapes.push_back(std::move(wall));
    auto structure = std::make_unique<scStructure>(shapes);
    structureId_ = layer_->AddShape(std::move(structure), 0);
    kShape* shape = nullptr;
    layer_->Manager().Lookup(structureId_, shape);
    structure_ = dynamic_cast<scStructure*>(shape);
    auto door = std::make_unique<seDoor>();
    door->SetLineId(structure_->Qry_Walls().Members().front()->GetId());
    door->SetLineCopy(olLn(SPoint(0, 0), SPoint(4000, 0)));
    door->SetWidth(900.0);
    door->SetPosition(0.5);
    door_ = door.get();
    structure_->Qry_Walls().AddTail(std::move(door));
    structure_->Recalculate();
    structure_->Qry_Walls().Select(*door_);
  }

  std::unique_ptr<kCmdMachine> DoorMachine() {
    auto machine = Machine();
    machine->PushPath(structureId_);
    machine->PushPath(door_->Qry_Id());
    return machine;
  }
  // The word on the door through the editor's command path: the drawing finds the door by its
  // path and runs the commands as one action.
  void Attrib(const wchar_t* word, std::int32_t number = 0, const wchar_t* value = L"") {
    event_shapeAttrib event(&context_, word, L"", value, L"", number, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), structureId_, door_->Qry_Id()});
  }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }
  Bytes Record() { return test::StoreRecord(*door_); }
  void Undo() { drawing_->History().Undo(context_); }
  void Redo() { drawing_->History().Redo(context_); }

  // A step of the action: one more action whose undo and redo give back the record before and
  // after it.
  void ExpectOneUndoableAction(const Bytes& before, std::size_t actionsBefore) {
    EXPECT_EQ(Actions(), actionsBefore + 1);
    const Bytes after = Record();
    Undo();
    EXPECT_EQ(Record(), before);
    Redo();
    EXPECT_EQ(Record(), after);
  }

  // ---- Leaf drags ----

  // Grabs the handle at the point.
  bool Grab(const SPoint& point) { return door_->Qry_HandleGrab(point, sdc_.get()) != 0; }
  // A drag move as the layer hands it to the structure.
  void Move(const SPoint& point, int keyFlags = key_flags::kLeftButton) {
    event_mouse event(&context_, event_mouse::kMove, keyFlags, point, point);
    auto machine = Machine();
    structure_->Ntfy_dragMove(event, *machine);
  }
  void End(const SPoint& point) {
    event_mouse event(&context_, event_mouse::kLeftUp, 0, point, point);
    auto machine = DoorMachine();
    door_->Ntfy_dragEnd(event, *machine);
    drawing_->RunAction(std::move(machine), context_);
  }
  // The point 800 from the hinge, turned by the angle (degrees) from the direction toward the
  // reference end of the hinge line.
  SPoint AtAngle(double degrees, bool referenceIsEnd = true) const {
    olLn line;
    SPoint hinge;
    door_->Qry_HingeLine(line, hinge);
    const SPoint reference = referenceIsEnd ? line.Qry_EndPoint() : line.Qry_StartPoint();
    const double base = std::atan2(reference.y - hinge.y, reference.x - hinge.x);
    const double turn = base + degrees * std::numbers::pi / 180.0;
    return SPoint(static_cast<std::int32_t>(std::lround(hinge.x + 800.0 * std::cos(turn))),
                  static_cast<std::int32_t>(std::lround(hinge.y + 800.0 * std::sin(turn))));
  }
  // A standard door open 90 to the left, 40 thick.
  void MakeStandard() {
    door_->SetLeafMode(seDoor::kHingeStart);
    door_->SetLeafPos1(90);
    door_->SetLeafPos2(0);
    door_->SetLeafThickness(40);
  }
  olLn LeafLine() const {
    olLn leaf;
    door_->Qry_LeafLine(leaf);
    return leaf;
  }

  std::int32_t structureId_ = 0;
  scStructure* structure_ = nullptr;
  seDoor* door_ = nullptr;
};

// ---- Commands ----

TEST_F(DoorScriptTest, ElemSizeGrowsAboutTheCentreButNeverPastTheWallsEnds) {
  struct Case {
    const char* name;
    double position;
    std::int32_t value;
    double want;
  };
  const Case cases[] = {
      {"3000 at a quarter of 4000: twice the distance to the near end", 0.25, 3000, 2000.0},
      {"in the middle the whole wall", 0.5, 5000, 4000.0},
      {"a smaller size as asked", 0.5, 700, 700.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    door_->SetWidth(100.0);
    door_->SetPosition(c.position);
    const Bytes before = Record();
    const std::size_t actions = Actions();
    Attrib(L"ELEMSIZE", c.value);
    EXPECT_DOUBLE_EQ(door_->Qry_Width(), c.want);
    EXPECT_DOUBLE_EQ(door_->Qry_Position(), c.position);
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(DoorScriptTest, ShowDoorTogglesADoorwayAndAClosedLeafWithTheDefaultThickness) {
  // A door of a first-schema file: thickness 0.
  ASSERT_EQ(door_->Qry_LeafThickness(), 0);
  const struct {
    const char* name;
    std::int32_t mode, pos1, pos2;
    std::int32_t wantMode;
  } cases[] = {
      {"a doorway becomes a closed leaf hinged at the start", 0, 0, 0, 1},
      {"a closed leaf becomes a doorway", 1, 0, 0, 0},
      {"an open leaf becomes a doorway", 1, 90, 0, 0},
      {"an end-hinged leaf becomes a doorway", 2, 0, -45, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door_->SetLeafMode(c.mode);
    door_->SetLeafPos1(c.pos1);
    door_->SetLeafPos2(c.pos2);
    const Bytes before = Record();
    const std::size_t actions = Actions();
    Attrib(L"SHOWDOOR");
    EXPECT_EQ(door_->Qry_LeafMode(), c.wantMode);
    EXPECT_EQ(door_->Qry_LeafPos1(), 0);
    EXPECT_EQ(door_->Qry_LeafPos2(), 0);
    EXPECT_EQ(door_->Qry_LeafThickness(), 40);
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(DoorScriptTest, FourteenStyleNextStepsBringADoorwayBack) {
  const State cycle[] = {
      {1, 0, 0},  {1, 45, 0}, {1, 90, 0},  {1, 135, 0},  {1, -135, 0}, {1, -90, 0}, {1, -45, 0},
      {2, 0, 45}, {2, 0, 90}, {2, 0, 135}, {2, 0, -135}, {2, 0, -90},  {2, 0, -45}, {0, 0, 0},
  };
  for (std::size_t i = 0; i < std::size(cycle); ++i) {
    SCOPED_TRACE(i + 1);
    const Bytes before = Record();
    const std::size_t actions = Actions();
    Attrib(L"STYLENEXT");
    EXPECT_EQ(door_->Qry_LeafMode(), cycle[i].mode);
    EXPECT_EQ(door_->Qry_LeafPos1(), cycle[i].pos1);
    EXPECT_EQ(door_->Qry_LeafPos2(), cycle[i].pos2);
    EXPECT_EQ(door_->Qry_LeafThickness(), 40);
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(DoorScriptTest, StyleNextOffTheCycleGivesADoorwayAndLeavesTheKindsAlone) {
  const struct {
    const char* name;
    std::int32_t mode, pos1, pos2;
    State want;
  } cases[] = {
      {"a start leaf at 30", 1, 30, 0, {0, 0, 0}},
      {"an end leaf at 10", 2, 0, 10, {0, 0, 0}},
      {"an end leaf at 0", 2, 0, 0, {0, 0, 0}},
      {"the French door's mode stays", seDoor::kFrench, 45, -45, {3, 45, -45}},
      {"the pocket door's mode stays", seDoor::kPocket, 40, 0, {6, 40, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door_->SetLeafMode(c.mode);
    door_->SetLeafPos1(c.pos1);
    door_->SetLeafPos2(c.pos2);
    const std::size_t actions = Actions();
    Attrib(L"STYLENEXT");
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_EQ(door_->Qry_LeafMode(), c.want.mode);
    EXPECT_EQ(door_->Qry_LeafPos1(), c.want.pos1);
    EXPECT_EQ(door_->Qry_LeafPos2(), c.want.pos2);
  }
}

TEST_F(DoorScriptTest, OtherWordsGoToTheShapeBase) {
  const std::size_t actions = Actions();
  Attrib(L"SETPROPERTY", seDoor::kPropScheme, L"ColorRed");
  EXPECT_EQ(door_->Qry_Property(seDoor::kPropScheme), L"ColorRed");
  EXPECT_EQ(Actions(), actions + 1);
}

// ---- Handles and leaf drags ----

TEST_F(DoorScriptTest, TheHandlesSitAtTheEndsOfTheLeafLine) {
  MakeStandard();
  // The hinge line runs from (1560, 0) to (2440, 0); the hinge is (1560, 20).
  const olLn leaf = LeafLine();
  EXPECT_EQ(leaf.Qry_StartPoint(), SPoint(1580, 20));
  EXPECT_EQ(leaf.Qry_EndPoint(), SPoint(1580, 900));
  ksHandleCache* cache = door_->GetStyle().EnsureHandleCache(*door_, *sdc_);
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->Handles.size(), 2u);
  EXPECT_EQ(cache->Handles[0]->anchor, leaf.Qry_StartPoint());
  EXPECT_EQ(cache->Handles[1]->anchor, leaf.Qry_EndPoint());
  EXPECT_FALSE(Grab(SPoint(1800, 400)));
  EXPECT_EQ(door_->GetStyle().Qry_DragTracker(), nullptr);
}

TEST_F(DoorScriptTest, DraggingTheFreeEndSwingsTheLeafAndAcrossTheWallMovesTheHinge) {
  struct Case {
    const char* name;
    double degrees;  // from the closed leaf
    int keyFlags;
    std::int32_t want;
  };
  const int ctrl = key_flags::kLeftButton | key_flags::kControl;
  const Case cases[] = {
      {"45 on the same side", 45, key_flags::kLeftButton, 45},
      {"across the wall", -45, key_flags::kLeftButton, -45},
      {"2 degrees from the wall closes", 2, key_flags::kLeftButton, 0},
      {"2 degrees from perpendicular", 88, key_flags::kLeftButton, 90},
      {"2 degrees past perpendicular", -92, key_flags::kLeftButton, -90},
      {"3 degrees off stays", 3, key_flags::kLeftButton, 3},
      {"3 degrees from perpendicular stays", 87, key_flags::kLeftButton, 87},
      {"Ctrl: 52 rounds down to 45", 52, ctrl, 45},
      {"Ctrl: 53 rounds up to 60", 53, ctrl, 60},
      {"Ctrl: 88 goes to 90 by the 15 steps", 88, ctrl, 90},
      {"Ctrl: 7 rounds down to 0", 7, ctrl, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeStandard();
    ASSERT_TRUE(Grab(LeafLine().Qry_EndPoint()));
    // The free end: the hinge stays at the start.
    EXPECT_EQ(door_->Qry_LeafMode(), seDoor::kHingeStart);
    EXPECT_EQ(door_->GetStyle().Qry_DragTracker()->DragKind, seDoor::kDragHingeStart);
    Move(AtAngle(c.degrees), c.keyFlags);
    EXPECT_EQ(door_->Qry_LeafPos1(), c.want);
    olLn line;
    SPoint hinge;
    door_->Qry_HingeLine(line, hinge);
    EXPECT_EQ(hinge, SPoint(1560, c.want > 0 ? 20 : c.want < 0 ? -20 : 0));
    End(AtAngle(c.degrees));
    EXPECT_EQ(door_->GetStyle().Qry_DragTracker(), nullptr);
  }
}

// A point snapped before the door sees it (both snap flags set) keeps its angle: neither the
// 15-degree steps nor the 0 and 90 snaps apply.
TEST_F(DoorScriptTest, AnAlreadySnappedPointKeepsItsAngle) {
  MakeStandard();
  ASSERT_TRUE(Grab(LeafLine().Qry_EndPoint()));
  const SPoint at = AtAngle(2);
  event_mouse event(&context_, event_mouse::kMove, key_flags::kLeftButton | key_flags::kControl, at,
                    at);
  event.xLocked = 1;
  event.yLocked = 1;
  auto machine = Machine();
  structure_->Ntfy_dragMove(event, *machine);
  EXPECT_EQ(door_->Qry_LeafPos1(), 2);
  EXPECT_EQ(event.point, at);
  End(at);
}

TEST_F(DoorScriptTest, GrabbingTheHandleAtTheHingeMovesTheHingeToTheOtherJamb) {
  MakeStandard();
  ASSERT_TRUE(Grab(LeafLine().Qry_StartPoint()));
  // A closed leaf hinged at the end, which then follows the pointer.
  EXPECT_EQ(door_->Qry_LeafMode(), seDoor::kHingeEnd);
  EXPECT_EQ(door_->Qry_LeafPos2(), 0);
  EXPECT_EQ(door_->Qry_LeafPos1(), 90);
  EXPECT_EQ(door_->GetStyle().Qry_DragTracker()->DragKind, seDoor::kDragHingeEnd);
  // An end-hinged leaf opens positive to the right of the opening's direction (below the wall).
  Move(AtAngle(60, false));
  EXPECT_EQ(door_->Qry_LeafPos2(), 60);
  Move(AtAngle(-60, false));
  EXPECT_EQ(door_->Qry_LeafPos2(), -60);
  End(AtAngle(-60, false));
}

TEST_F(DoorScriptTest, GrabbingTheEndHandleOfADoorwayMakesALeafHingedAtTheStart) {
  door_->SetLeafThickness(40);
  ASSERT_EQ(door_->Qry_LeafMode(), seDoor::kDoorway);
  ASSERT_TRUE(Grab(LeafLine().Qry_EndPoint()));
  EXPECT_EQ(door_->Qry_LeafMode(), seDoor::kHingeStart);
  Move(AtAngle(30));
  EXPECT_EQ(door_->Qry_LeafPos1(), 30);
  End(AtAngle(30));
}

// The fault mended: the snapshot of the drag holds the hinge side, so the undo of a drag that
// moved the hinge to the other jamb puts it back.
TEST_F(DoorScriptTest, ALeafDragIsOneActionWhoseUndoRestoresTheHingeSide) {
  MakeStandard();
  const Bytes record = Record();
  const Bytes state = StoreState(*door_);
  const std::size_t actions = Actions();
  ASSERT_TRUE(Grab(LeafLine().Qry_StartPoint()));
  for (const double degrees : {-20.0, -40.0, -75.0}) Move(AtAngle(degrees, false));
  End(AtAngle(-75, false));
  EXPECT_EQ(Actions(), actions + 1);
  EXPECT_EQ(door_->Qry_LeafMode(), seDoor::kHingeEnd);
  EXPECT_EQ(door_->Qry_LeafPos2(), -75);
  const Bytes draggedRecord = Record();
  const Bytes draggedState = StoreState(*door_);

  Undo();
  EXPECT_EQ(door_->Qry_LeafMode(), seDoor::kHingeStart);
  EXPECT_EQ(door_->Qry_LeafPos1(), 90);
  EXPECT_EQ(Record(), record);
  EXPECT_EQ(StoreState(*door_), state);
  Redo();
  EXPECT_EQ(Record(), draggedRecord);
  EXPECT_EQ(StoreState(*door_), draggedState);
}

TEST_F(DoorScriptTest, TheBodyDragMovesTheOpeningAlongItsWallInOneAction) {
  MakeStandard();
  const Bytes record = Record();
  const std::size_t actions = Actions();
  event_mouse begin(&context_, event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(2000, 0),
                    SPoint(2000, 0));
  door_->Ntfy_dragBegin(begin);
  Move(SPoint(2400, 0));
  EXPECT_DOUBLE_EQ(door_->Qry_Position(), 0.6);
  End(SPoint(2400, 0));
  EXPECT_EQ(Actions(), actions + 1);
  Undo();
  EXPECT_EQ(Record(), record);
}

TEST_F(DoorScriptTest, WithoutAStructureOrATrackerTheLeafStays) {
  MakeStandard();
  Move(AtAngle(45));
  EXPECT_EQ(door_->Qry_LeafPos1(), 90);
  ASSERT_TRUE(Grab(LeafLine().Qry_EndPoint()));
  event_mouse event(&context_, event_mouse::kMove, 0, AtAngle(45), AtAngle(45));
  auto machine = Machine();
  door_->Ntfy_dragMove(event, *machine);
  EXPECT_EQ(door_->Qry_LeafPos1(), 90);
}

}  // namespace
}  // namespace shapes_structures_door_script_test
