// Scripts on the door kinds in a structure, through the drawing's command path as the property
// bar sends them: STYLENEXT, ELEMSIZE, ELEMSIZEDEPTH, SHOWOVERHEADDOOR and FLIPDOOR are one
// undoable action each; a leaf or panel drag is one kCmdDrag whose undo restores the stored and
// the in-memory bytes, the active leaf included; a garage door offers no handle.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/SPointPrint.h"

namespace shapes_structures_door_kinds_script_test {
namespace {

// Sends commands and drags to doors inside a four-walled structure and compares captured bytes
// before the step, after it, after undo and after redo. SetUp puts the structure on the layer,
// AddDoor hangs a door on its bottom wall without going through a command, and Attrib or the
// door's own drag calls then change it. ExpectOneUndoableAction wraps such a step and leaves it
// redone. The tests keep raw pointers to the doors across undo and redo, so they rely on both
// restoring state into the same objects.
class DoorKindsScriptTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  DoorKindsScriptTest() : ShapeEditorTest(1, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // A 4000 by 2000 rectangle: bottom 1, right 2, top 3, left 4.
    std::vector<std::unique_ptr<kShape>> shapes;
    const SPoint corners[] = {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}};
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the ring: wall 3 runs from corner 3 back to corner 0. The order matters,
      // because AddDoor looks up the bottom wall by id 1.
      auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
      wall->GetStyle().SetLineWeight(40);
      shapes.push_back(std::move(wall));
    }
    auto structure = std::make_unique<scStructure>(shapes);
    structureId_ = layer_->AddShape(std::move(structure), 0);
    kShape* shape = nullptr;
    // The layer owns the structure after the move, so the pointer for the tests is fetched again
    // by id.
    layer_->Manager().Lookup(structureId_, shape);
    structure_ = dynamic_cast<scStructure*>(shape);
  }

  // A door of the kind on the bottom wall at the position, 1000 wide, thickness 127.
  template <typename Door>
  Door* AddDoor(std::int32_t leafMode, double position = 0.5) {
    kShape* shape = nullptr;
    structure_->Qry_Walls().Lookup(1, shape);
    const auto* wall = dynamic_cast<seWall*>(shape);
    auto door = std::make_unique<Door>();
    // The id and the line copy must name the same wall, here the bottom one from (0, 0) to (4000,
    // 0).
    door->SetLineId(1);
    door->SetLineCopy(wall->Qry_WorkingLine());
    door->SetWidth(1000.0);
    door->SetPosition(position);
    door->SetLeafMode(leafMode);
    door->SetLeafThickness(127);
    // Taken before the move; from then on the structure's list owns the door and this pointer only
    // borrows it.
    Door* raw = door.get();
    structure_->Qry_Walls().AddTail(std::move(door));
    structure_->Recalculate();
    return raw;
  }

  void Attrib(kShape& door, const std::wstring& word, std::int32_t number = 0) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    // The path runs from the outside in: layer, structure, door.
    drawing_->ExecShapeCommand(event, {layer_->Qry_Id(), structureId_, door.Qry_Id()});
  }
  void Command(int id) {
    event_cmd event(&context_, id);
    drawing_->Exec_EditorCommand(event);
  }
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  // Covers the structure as a record, where Bytes takes the whole drawing's in-memory state. A
  // French door's record has no word for the active leaf, so this form alone could not show that
  // an undo lost it.
  std::vector<std::uint8_t> Stored() { return *kShape::SerializeToMemory(*structure_); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }

  // The step changed the drawing in one action; its undo and redo give back both forms.
  void ExpectOneUndoableAction(const std::function<void()>& step) {
    // Both forms are captured before the step, so whatever it changes on the way, a grab included,
    // has to be undone too.
    const std::vector<std::uint8_t> before = Bytes();
    const std::vector<std::uint8_t> storedBefore = Stored();
    const std::size_t actions = Actions();
    step();
    EXPECT_EQ(Actions(), actions + 1);
    const std::vector<std::uint8_t> after = Bytes();
    // A step that changed nothing would pass the undo comparison below without proving anything.
    EXPECT_NE(after, before);
    Command(layer_cmd::kUndo);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Stored(), storedBefore);
    // The step stays redone: the callers' checks see the changed door, and the next step builds on
    // it.
    Command(kDrawing::kCmdRedo);
    EXPECT_EQ(Bytes(), after);
  }

  std::int32_t structureId_ = 0;
  scStructure* structure_ = nullptr;
};

TEST_F(DoorKindsScriptTest, EachCommandIsOneUndoableAction) {
  // At 0.25 and 0.75 of 4000 the 1000 wide openings run from 500 to 1500 and from 2500 to 3500, so
  // they stay apart. Even after ELEMSIZE widens the French door to 2000 it ends at 2000.
  auto* french = AddDoor<seFrenchDoor>(seDoor::kFrench, 0.25);
  auto* garage = AddDoor<seGarageDoor>(seDoor::kGarage, 0.75);
  garage->SetElemDepth(5320);
  struct Case {
    const char* name;
    kShape* door;
    const wchar_t* word;
    std::int32_t number;
    std::function<void()> check;
  };
  // The rows run in order on the same two doors, so the second SHOWOVERHEADDOOR depends on the
  // first having hidden the door. Its lower-case word also shows that case doesn't matter.
  // ELEMSIZE stops at 2000 because the opening's centre is at 1000, which leaves 1000 to the
  // nearer wall end.
  const Case cases[] = {
      {"French STYLENEXT", french, L"STYLENEXT", 0,
       [&] {
         EXPECT_EQ(french->Qry_LeafPos1(), 45);
         EXPECT_EQ(french->Qry_LeafPos2(), -45);
       }},
      // 3000 at 0.25 of 4000 gives 2000.
      {"French ELEMSIZE", french, L"ELEMSIZE", 3000,
       [&] { EXPECT_EQ(french->Qry_Width(), 2000.0); }},
      {"garage ELEMSIZEDEPTH", garage, L"ELEMSIZEDEPTH", 2500,
       [&] { EXPECT_EQ(garage->Qry_ElemDepth(), 2500); }},
      {"garage SHOWOVERHEADDOOR hides", garage, L"SHOWOVERHEADDOOR", 0,
       [&] { EXPECT_EQ(garage->Qry_ShowOverhead(), 0); }},
      {"garage SHOWOVERHEADDOOR shows again", garage, L"showoverheaddoor", 0,
       [&] { EXPECT_EQ(garage->Qry_ShowOverhead(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOneUndoableAction([&] { Attrib(*c.door, c.word, c.number); });
    c.check();
  }
  // The undo list shows the overhead door's label.
  std::wstring text;
  // The last row ended with a redo, so its action is the next one to undo and gives the text.
  ASSERT_TRUE(drawing_->Qry_IsCommandEnabled(layer_cmd::kUndo, &text));
  EXPECT_NE(text.find(L"40741"), std::wstring::npos) << text;
}

TEST_F(DoorKindsScriptTest, TheSlidingAndPocketCommandsAreOneActionEach) {
  auto* sliding = AddDoor<seSlidingDoor>(seDoor::kSliding, 0.25);
  auto* pocket = AddDoor<sePocketDoor>(seDoor::kPocket, 0.75);
  pocket->SetActiveLeaf(1);
  pocket->SetLeafPos1(40);
  const struct {
    const char* name;
    kShape* door;
    const wchar_t* word;
    // Rows build on each other. The first flip goes from side 1 to 2 and gives leaf 2 the mirrored
    // position, 40 to -40; flipping back keeps both. STYLENEXT then moves the active leaf alone,
    // 40 to 50.
    std::int32_t side, pos1, pos2;  // the pocket's words afterwards
  } cases[] = {
      {"sliding STYLENEXT", sliding, L"STYLENEXT", 1, 40, 0},
      {"FLIPDOOR to the right", pocket, L"FLIPDOOR", 2, 40, -40},
      {"FLIPDOOR back", pocket, L"FLIPDOOR", 1, 40, -40},
      {"pocket STYLENEXT", pocket, L"STYLENEXT", 1, 50, -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOneUndoableAction([&] { Attrib(*c.door, c.word); });
    // Checked for the sliding door's row too, where the pocket door must stay as it was.
    EXPECT_EQ(pocket->Qry_ActiveLeaf(), c.side);
    EXPECT_EQ(pocket->Qry_LeafPos1(), c.pos1);
    EXPECT_EQ(pocket->Qry_LeafPos2(), c.pos2);
  }
  EXPECT_EQ(sliding->Qry_LeafPos1(), 10);
}

TEST_F(DoorKindsScriptTest, ALeafDragIsOneDragWhoseUndoRestoresTheActiveLeaf) {
  auto* french = AddDoor<seFrenchDoor>(seDoor::kFrench, 0.5);
  french->SetLeafPos1(90);
  french->SetLeafPos2(-90);
  french->SetActiveLeaf(1);
  // The opening (1500, 0) - (2500, 0), T 127: leaf 2's free end.
  olLn leaf2;
  french->Qry_LeafLine(leaf2, 2);
  // Leaf 2's line starts at its free end, whereas leaf 1's, grabbed in the next test, ends there.
  const SPoint grab = leaf2.Qry_StartPoint();
  ExpectOneUndoableAction([&] {
    // The grab itself makes leaf 2 active, before any action is in the history. The undo must
    // therefore reach back past this call, not just past the move.
    ASSERT_TRUE(french->Qry_HandleGrab(grab, sdc_.get()));
    EXPECT_EQ(french->Qry_ActiveLeaf(), 2);
    const SPoint to(2500, 600);
    event_mouse move(&context_, event_mouse::kMove, 0, to, to);
    auto machine = Machine();
    machine->PushPath(structureId_);
    machine->PushPath(french->Qry_Id());
    // The move changes the door at once; the history gets its action only when RunAction takes the
    // machine below.
    french->Ntfy_dragMove(move, *machine);
    EXPECT_NE(french->Qry_LeafPos2(), -90);
    event_mouse up(&context_, event_mouse::kLeftUp, 0, to, to);
    french->Ntfy_dragEnd(up, *machine);
    drawing_->RunAction(std::move(machine), context_);
  });
  EXPECT_EQ(french->Qry_ActiveLeaf(), 2);
  // The helper left the drag redone, so this undoes it again to look at the members directly.
  Command(layer_cmd::kUndo);
  EXPECT_EQ(french->Qry_ActiveLeaf(), 1);
  EXPECT_EQ(french->Qry_LeafPos2(), -90);
}

TEST_F(DoorKindsScriptTest, AFrenchLeafDragSnapsTheDraggedLeafOnly) {
  auto* french = AddDoor<seFrenchDoor>(seDoor::kFrench, 0.5);
  // With Ctrl the angle goes to the nearest multiple of 15: 52 is 7 from 45 and 8 from 60, 53 the
  // other way round. Without Ctrl, 2 degrees from 0 or 90 still snaps and 3 degrees does not.
  const struct {
    const char* name;
    double degrees;  // from the leaf's closed direction, hinge to M
    int keys;
    std::int32_t want;
  } cases[] = {
      {"Ctrl 52 gives 45", 52.0, key_flags::kControl, 45},
      {"Ctrl 53 gives 60", 53.0, key_flags::kControl, 60},
      {"Ctrl skips the 90 snap", 89.0, key_flags::kControl, 90},
      {"88 snaps to 90", 88.0, 0, 90},
      {"87 stays", 87.0, 0, 87},
      {"2 closes", 2.0, 0, 0},
      {"3 stays", 3.0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    french->SetLeafPos1(90);
    // No snap in the table gives -40, so a leaf 2 moved by mistake would show.
    french->SetLeafPos2(-40);
    // The leaf was just set back by hand, so handles from the previous round must not be used for
    // the grab.
    french->FreeHandles();
    olLn leaf1;
    french->Qry_LeafLine(leaf1, 1);
    ASSERT_TRUE(french->Qry_HandleGrab(leaf1.Qry_EndPoint(), sdc_.get()));
    olLn line;
    SPoint hinge;
    french->Qry_HingeLine(line, hinge, 1);
    SPoint to = line.Qry_EndPoint();
    // Turning the closed leaf's end about the hinge keeps its distance, so only the angle varies.
    // The table's degrees become radians: 52 gives about 0.908.
    to.RotateAbout(c.degrees * 3.14159265358979 / 180.0, hinge);
    event_mouse move(&context_, event_mouse::kMove, c.keys, to, to);
    auto machine = Machine();
    machine->PushPath(structureId_);
    machine->PushPath(french->Qry_Id());
    french->Ntfy_dragMove(move, *machine);
    EXPECT_EQ(french->Qry_LeafPos1(), c.want);
    EXPECT_EQ(french->Qry_LeafPos2(), -40);
    // The drag is never ended or run as an action, so its tracker is removed here before the next
    // round grabs again.
    french->GetStyle().RemoveDragTracker();
  }
}

TEST_F(DoorKindsScriptTest, AGarageDoorOffersNoHandle) {
  auto* garage = AddDoor<seGarageDoor>(seDoor::kGarage);
  // Selected first, so that a missing handle is due to the kind of door and not to the lack of a
  // selection.
  structure_->Qry_Walls().Select(*garage);
  structure_->EnsureHandles(*sdc_);
  const ksHandleCache* cache = garage->GetStyle().Qry_HandleCache();
  EXPECT_TRUE(cache == nullptr || cache->Handles.empty());
  // The opening runs from 1500 to 2500: the points lie 31 inside each end and in the middle.
  for (const SPoint& point : {SPoint(1531, 0), SPoint(2469, 0), SPoint(2000, 0)}) {
    EXPECT_FALSE(garage->Qry_HandleGrab(point, sdc_.get()));
    // A refused grab must not leave a tracker behind either.
    EXPECT_EQ(garage->GetStyle().Qry_DragTracker(), nullptr);
  }
}

}  // namespace
}  // namespace shapes_structures_door_kinds_script_test
