// Dragging walls and openings inside a structure: the whole wall along its normal unless Alt is
// held, slanted walls and handles snapped onto a touched wall's centre line, the neighbours
// re-trimmed with their openings kept from the fixed end, the turned picture kept in place, the
// structure's snapshot restored at every move; an opening moved along its wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/SPointPrint.h"

namespace shapes_structures_wall_drag_test {
namespace {

// One wall as a case spells it: a base line from a to b and the thickness, which becomes the wall
// style's line weight.
struct WallLine {
  SPoint a, b;
  int thickness;
};

// AddStructure sets structureId_ and structure_, and WallAt, AddOpening and Move read them, so a
// test calls AddStructure first. Calling it again points both at the new structure.
class WallDragTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  WallDragTest() : ShapeEditorTest(1, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
  }

  // A structure of the walls (ids 1, 2, ... in order) on the layer.
  scStructure* AddStructure(const std::vector<WallLine>& walls, double angle = 0.0) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const WallLine& line : walls) {
      auto wall = std::make_unique<seWall>(line.a, line.b);
      wall->GetStyle().SetLineWeight(line.thickness);
      shapes.push_back(std::move(wall));
    }
    auto structure = std::make_unique<scStructure>(shapes);
    // The angle is set before Recalculate because the working lines, which are where the walls are
    // drawn, depend on it. The base lines stay in the unturned frame.
    structure->SetAngle(angle);
    structure->Recalculate();
    structureId_ = layer_->AddShape(std::move(structure), 0);
    kShape* shape = nullptr;
    // The layer now owns the structure, so the pointer the tests use is looked up again by the id
    // AddShape returned.
    layer_->Manager().Lookup(structureId_, shape);
    structure_ = dynamic_cast<scStructure*>(shape);
    return structure_;
  }
  // Gives null when the id is unknown or belongs to a member that is not a wall, such as an
  // opening.
  seWall* WallAt(std::int32_t id) {
    kShape* shape = nullptr;
    return structure_->Qry_Walls().Lookup(id, shape) ? dynamic_cast<seWall*>(shape) : nullptr;
  }
  // The position is the fraction of the wall's length from its start to the opening's middle: 0.75
  // on a wall of 2000 is 1500 from the start. The wall must exist, since its working line is read
  // without a check. The returned pointer stays owned by the structure's list.
  seWallElement* AddOpening(std::int32_t wallId, double position, double width) {
    auto opening =
        std::make_unique<seWallElement>(wallId, WallAt(wallId)->Qry_WorkingLine(), position, width);
    seWallElement* raw = opening.get();
    structure_->Qry_Walls().AddTail(std::move(opening));
    structure_->Recalculate();
    return raw;
  }
  // Puts a member into the dragged state without a button-down event. Role 1 drags the whole wall,
  // 2 its start and 3 its end; the start point is what later offsets are measured from.
  static ksDragTracker& Grab(kShape& shape, int role, const SPoint& start) {
    ksDragTracker* tracker = shape.GetStyle().EnsureDragTracker(shape, LRect{}, role, start);
    tracker->StartPoint = start;
    return *tracker;
  }
  // A move of the member to the point through a machine whose path ends at it.
  void Move(kShape& member, const SPoint& point, int keyFlags = 0) {
    event_mouse event(&context_, event_mouse::kMove, keyFlags, point, point);
    auto machine = Machine();
    // The member finds its structure through this path, so the structure's id goes before the
    // member's own.
    machine->PushPath(structureId_);
    machine->PushPath(member.Qry_Id());
    member.Ntfy_dragMove(event, *machine);
  }
  static void ExpectLine(const olLn& line, const SPoint& a, const SPoint& b) {
    EXPECT_EQ(line.Qry_StartPoint(), a);
    EXPECT_EQ(line.Qry_EndPoint(), b);
  }

  std::int32_t structureId_ = 0;
  scStructure* structure_ = nullptr;
};

// ---- The drag step ----

TEST_F(WallDragTest, TheDragStepMovesWallsAndHandlesInTheStructuresFrame) {
  // Calls the drag step directly, without a machine or a path, so just the dragged wall's base
  // line is checked and no neighbour is trimmed.
  struct Case {
    const char* name;
    std::vector<WallLine> walls;
    int role;
    // The offset is mouse minus start. Both are points in the picture, even when the structure is
    // turned.
    SPoint start, mouse;
    bool alt;
    double angle;
    SPoint want0, want1;  // the last wall's base line afterwards
  };
  // In the first snapping case the offset (0, -490) brings the wall's start from (500, 500) to
  // (500, 10). That is within 20, half the thickness, of the centre line at y = 0, so the whole
  // wall goes 10 further down. In the turned case the offset (100, 0) turned back by 90 degrees is
  // (0, -100), which lies along the wall's normal and is kept whole.
  const Case cases[] = {
      {"a horizontal wall moves only up and down",
       {{{0, 0}, {1000, 0}, 40}},
       1,
       {500, 0},
       {530, 50},
       false,
       0.0,
       {0, 50},
       {1000, 50}},
      {"a horizontal wall with Alt moves freely",
       {{{0, 0}, {1000, 0}, 40}},
       1,
       {500, 0},
       {530, 50},
       true,
       0.0,
       {30, 50},
       {1030, 50}},
      {"a vertical wall moves only across",
       {{{0, 0}, {0, 1000}, 40}},
       1,
       {0, 500},
       {30, 550},
       false,
       0.0,
       {30, 0},
       {30, 1000}},
      {"a slanted wall's start dropped on another's band snaps onto its centre line",
       {{{0, 0}, {2000, 0}, 40}, {{500, 500}, {900, 1300}, 20}},
       1,
       {700, 900},
       {700, 410},
       false,
       0.0,
       {500, 0},
       {900, 800}},
      {"failing the start, the end",
       {{{0, 0}, {2000, 0}, 40}, {{500, 1300}, {900, 500}, 20}},
       1,
       {700, 900},
       {700, 410},
       false,
       0.0,
       {500, 800},
       {900, 0}},
      {"a slanted wall touching nothing keeps the offset",
       {{{0, 0}, {2000, 0}, 40}, {{500, 1300}, {900, 500}, 20}},
       1,
       {700, 900},
       {710, 600},
       false,
       0.0,
       {510, 1000},
       {910, 200}},
      {"an end handle dropped on a band snaps",
       {{{0, 0}, {2000, 0}, 40}, {{0, 1000}, {500, 600}, 20}},
       3,
       {500, 600},
       {800, 12},
       false,
       0.0,
       {0, 1000},
       {800, 0}},
      {"a start handle off every band goes to the point",
       {{{0, 0}, {2000, 0}, 40}, {{0, 1000}, {500, 600}, 20}},
       2,
       {0, 1000},
       {-300, 1200},
       false,
       0.0,
       {-300, 1200},
       {500, 600}},
      {"the offset is taken in the turned structure's frame",
       {{{0, 0}, {1000, 0}, 40}},
       1,
       {500, 0},
       {600, 0},
       false,
       std::numbers::pi / 2,
       {0, -100},
       {1000, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    AddStructure(c.walls, c.angle);
    // Ids count from 1 in the order of the list, so the size is the id of the last wall, the one
    // dragged. Any wall before it is there to be snapped to.
    seWall* wall = WallAt(static_cast<std::int32_t>(c.walls.size()));
    ASSERT_NE(wall, nullptr);
    Grab(*wall, c.role, c.start);
    wall->DragOffsetIn(c.mouse, structure_, c.alt);
    ExpectLine(wall->Qry_BaseLine(), c.want0, c.want1);
  }
}

// ---- Whole moves ----

class PlanDragTest : public WallDragTest {
 protected:
  // A 2000 by 1000 rectangle: bottom 1, right 2, top 3, left 4.
  void AddRectangle(double angle = 0.0) {
    // Each wall starts where the one before it ends and the last returns to (0, 0), so every
    // corner joins one wall's end to the next one's start.
    AddStructure({{{0, 0}, {2000, 0}, 40},
                  {{2000, 0}, {2000, 1000}, 40},
                  {{2000, 1000}, {0, 1000}, 40},
                  {{0, 1000}, {0, 0}, 40}},
                 angle);
  }
};

TEST_F(PlanDragTest, MovingAWallRetrimsItsNeighboursAndKeepsTheirOpenings) {
  AddRectangle();
  // The top wall runs from (2000, 1000) to (0, 1000), so its fixed end is its end point and 0.75
  // leaves 0.25 * 2000 = 500 to it.
  seWallElement* opening = AddOpening(3, 0.75, 200);  // 500 from the top wall's fixed end
  seWall* right = WallAt(2);
  Grab(*right, seWall::kDragWhole, SPoint(2000, 500));
  // The offset is (200, 30); the 30 runs along the vertical wall and is dropped.
  Move(*right, SPoint(2200, 530));
  ExpectLine(right->Qry_BaseLine(), {2200, 0}, {2200, 1000});
  ExpectLine(WallAt(1)->Qry_BaseLine(), {0, 0}, {2200, 0});
  ExpectLine(WallAt(3)->Qry_BaseLine(), {2200, 1000}, {0, 1000});
  ExpectLine(WallAt(4)->Qry_BaseLine(), {0, 1000}, {0, 0});
  // The fraction has to change for the distance to stay: on the wall of 2200 it becomes 1 - 500 /
  // 2200, about 0.773. An unchanged 0.75 would put the opening 550 from the fixed end.
  EXPECT_NEAR(2200.0 * (1.0 - opening->Qry_Position()), 500.0, 1e-9);
  // The structure recalculated: working lines, corners and the opening's line copy.
  ExpectLine(right->Qry_WorkingLine(), {2200, 0}, {2200, 1000});
  // The bottom wall reaches past its end by half of the right wall's thickness of 40.
  EXPECT_EQ(WallAt(1)->Qry_Property(seWall::kPropExtStopO), L"20.000");
  ExpectLine(opening->Qry_LineCopy(), {2200, 1000}, {0, 1000});
}

TEST_F(PlanDragTest, EveryMoveStartsAgainFromTheStructuresSnapshot) {
  AddRectangle();
  // The snapshot belongs to the structure's own tracker, so the structure needs one besides the
  // wall's.
  structure_->GetStyle().EnsureDragTracker(*structure_, LRect{}, 1, SPoint(0, 0));
  seWall* right = WallAt(2);
  Grab(*right, seWall::kDragWhole, SPoint(2000, 500));
  Move(*right, SPoint(2300, 500));
  // Something left from the previous move goes with the restore.
  WallAt(4)->SetBaseLine(olLn(SPoint(-50, 1000), SPoint(-50, 0)));
  // The 200 from the grab point counts from the snapshot's 2000 and gives 2200. Counted from the
  // 2300 of the first move it would give 2500.
  Move(*right, SPoint(2200, 500));
  ExpectLine(right->Qry_BaseLine(), {2200, 0}, {2200, 1000});
  ExpectLine(WallAt(4)->Qry_BaseLine(), {0, 1000}, {0, 0});
  ExpectLine(WallAt(1)->Qry_BaseLine(), {0, 0}, {2200, 0});
}

TEST_F(PlanDragTest, InATurnedPlanTheUnchangedWallsStayWhereTheyAreDrawn) {
  AddRectangle(std::numbers::pi / 6);
  // Working lines are compared here, not base lines: the plan turns about its centre, and widening
  // it moves that centre, so the base lines may have to shift for the left wall to stay put in the
  // picture.
  const olLn leftBefore = WallAt(4)->Qry_WorkingLine();
  seWall* right = WallAt(2);
  // The right wall's outward normal in the picture is (cos 30, sin 30).
  const SPoint grab = right->Qry_WorkingLine().Qry_MidPoint();
  Grab(*right, seWall::kDragWhole, grab);
  // (173, 100) is about 200 long at 30 degrees, so the right wall goes 200 outwards and the bottom
  // wall grows from 2000 to about 2200. The tolerances below allow for rounding to whole units.
  Move(*right, SPoint(grab.x + 173, grab.y + 100));
  EXPECT_NEAR(right->Qry_BaseLine().Qry_Length(), 1000.0, 1.0);
  EXPECT_NEAR(WallAt(1)->Qry_BaseLine().Qry_Length(), 2200.0, 2.0);
  const olLn leftAfter = WallAt(4)->Qry_WorkingLine();
  EXPECT_LE(leftAfter.Qry_StartPoint().Distance(leftBefore.Qry_StartPoint()), 2.0);
  EXPECT_LE(leftAfter.Qry_EndPoint().Distance(leftBefore.Qry_EndPoint()), 2.0);
}

TEST_F(PlanDragTest, HandleDragsSnapToFifteenDegreesWithCtrlAndToTheAxesWithout) {
  AddStructure({{{0, 0}, {1000, 0}, 40}});
  seWall* wall = WallAt(1);
  Grab(*wall, seWall::kDragEnd, SPoint(1000, 0));
  // The mouse is at atan(140 / 1000), about 8 degrees, which is nearer to 15 than to 0. The snap
  // turns the end to 15 degrees and keeps its distance from the start, about 1010.
  Move(*wall, SPoint(1000, 140), key_flags::kControl);
  const SPoint end = wall->Qry_BaseLine().Qry_EndPoint();
  EXPECT_NEAR(std::atan2(end.y, end.x) * 180.0 / std::numbers::pi, 15.0, 0.1);
  EXPECT_NEAR(wall->Qry_BaseLine().Qry_Length(), std::hypot(1000.0, 140.0), 1.0);
  // Without Ctrl an end 2 units off the horizontal is levelled: y becomes 0 and x stays 900.
  Move(*wall, SPoint(900, 2));
  ExpectLine(wall->Qry_BaseLine(), {0, 0}, {900, 0});
}

TEST_F(PlanDragTest, ATurnedPlansHandleIsNotSnappedWithoutCtrl) {
  // Turned a quarter about its middle (500, 0), the wall is drawn from (500, -500) to (500, 500).
  AddStructure({{{0, 0}, {1000, 0}, 40}}, std::numbers::pi / 2);
  seWall* wall = WallAt(1);
  const SPoint end = wall->Qry_WorkingLine().Qry_EndPoint();
  Grab(*wall, seWall::kDragEnd, end);
  // 2 units across is the same small deviation that the unturned wall has levelled away.
  const SPoint mouse(end.x + 2, end.y + 300);
  Move(*wall, mouse);
  // The end is drawn under the mouse (snapping would have put it 2 units across); the start
  // stays where it is drawn.
  EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), mouse);
  EXPECT_LE(wall->Qry_WorkingLine().Qry_StartPoint().Distance(SPoint(500, -500)), 1.0);
}

TEST_F(PlanDragTest, APathEndingAtTheStructureFindsItToo) {
  AddRectangle();
  seWall* right = WallAt(2);
  Grab(*right, seWall::kDragWhole, SPoint(2000, 500));
  event_mouse event(&context_, event_mouse::kMove, 0, SPoint(2100, 500), SPoint(2100, 500));
  auto machine = Machine();
  machine->PushPath(structureId_);
  // The path names the structure but not the wall, and it must come back unchanged, as the last
  // check shows.
  right->Ntfy_dragMove(event, *machine);
  ExpectLine(right->Qry_BaseLine(), {2100, 0}, {2100, 1000});
  EXPECT_EQ(machine->Qry_Path().back(), structureId_);
}

// The layer hands drag moves to the structure with only its own id on the path; the structure
// passes them to its focused wall, which still finds its structure.
TEST_F(PlanDragTest, TheStructureHandsTheLayersDragMovesToItsFocusedWall) {
  AddRectangle();
  seWall* right = WallAt(2);
  // Selecting the wall gives it the focus, which is how the structure chooses the member that
  // receives the move.
  structure_->Qry_Walls().Select(*right);
  Grab(*right, seWall::kDragWhole, SPoint(2000, 500));
  event_mouse event(&context_, event_mouse::kMove, 0, SPoint(2100, 500), SPoint(2100, 500));
  auto machine = Machine();
  const ShapeIdPath before = machine->Qry_Path();
  structure_->Ntfy_dragMove(event, *machine);
  ExpectLine(right->Qry_BaseLine(), {2100, 0}, {2100, 1000});
  ExpectLine(WallAt(1)->Qry_BaseLine(), {0, 0}, {2100, 0});
  // Whatever is added to the path for the wall has to be taken off again, because the caller goes
  // on using the same machine.
  EXPECT_EQ(machine->Qry_Path(), before);
}

TEST_F(PlanDragTest, OutsideAStructureOrWithoutATrackerNothingMoves) {
  AddRectangle();
  seWall* right = WallAt(2);
  // The path is complete here but the wall has no tracker yet, so this check has to come before
  // Grab creates one.
  Move(*right, SPoint(2300, 500));
  ExpectLine(right->Qry_BaseLine(), {2000, 0}, {2000, 1000});
  Grab(*right, seWall::kDragWhole, SPoint(2000, 500));
  event_mouse event(&context_, event_mouse::kMove, 0, SPoint(2300, 500), SPoint(2300, 500));
  auto machine = Machine();
  // Now the tracker is there, but the path holds just the wall's own id, which leads to no
  // structure.
  machine->PushPath(right->Qry_Id());
  right->Ntfy_dragMove(event, *machine);
  ExpectLine(right->Qry_BaseLine(), {2000, 0}, {2000, 1000});
}

// ---- "LINEWIDTH" inside a structure ----

TEST_F(PlanDragTest, AWallsNewWidthPassesToItsOpeningsAndWaitsWhileThePlanIsDragged) {
  AddRectangle();
  seWallElement* opening = AddOpening(1, 0.5, 200);
  seWall* bottom = WallAt(1);
  const auto attrib = [&](std::int32_t width) {
    event_shapeAttrib event(&context_, L"LINEWIDTH", L"", L"", L"", width, 0, nullptr);
    auto machine = Machine();
    machine->PushPath(structureId_);
    machine->PushPath(bottom->Qry_Id());
    bottom->Exec_shapeAttrib(event, *machine);
    // A refused change leaves the machine without commands, and then no action is run.
    if (!machine->Commands().empty()) drawing_->RunAction(std::move(machine), context_);
  };
  attrib(60);
  EXPECT_EQ(bottom->Qry_Thickness(), 60);
  // The opening carries its own line weight, so the wall's new one has to be passed on to it.
  EXPECT_EQ(opening->GetStyle().LineWeightLu, 60);
  // The corners were joined again for the new thickness.
  EXPECT_EQ(WallAt(4)->Qry_Property(seWall::kPropExtStopO), L"30.000");

  // A tracker on the structure itself marks the plan as being dragged; the width of 90 is then not
  // applied and 60 stays.
  structure_->GetStyle().EnsureDragTracker(*structure_, LRect{}, 1, SPoint(0, 0));
  attrib(90);
  EXPECT_EQ(bottom->Qry_Thickness(), 60);
}

// ---- Openings ----

TEST_F(PlanDragTest, AnOpeningMovesAlongItsWallFromWhereItWasGrabbed) {
  AddStructure({{{0, 0}, {1000, 0}, 40}});
  seWallElement* opening = AddOpening(1, 0.5, 100);
  struct Case {
    const char* name;
    SPoint mouse;
    double want;
  };
  // The opening is 100 wide on a wall of 1000, so its middle stays between 0.05 and 0.95. Off the
  // wall, the distance to (700, 30) is about 700.6, and with the 30 added the fraction is about
  // 0.7306. At (-50, 0) the bare distance would give (50 + 30) / 1000 = 0.08, so the side of the
  // start counts too.
  const Case cases[] = {
      {"along, with the grab offset of 30", {700, 0}, 0.73},
      {"off the wall: the straight distance from the start",
       {700, 30},
       (std::hypot(700.0, 30.0) + 30.0) / 1000.0},
      {"before the start", {-50, 0}, 0.05},
      {"past the end", {1200, 0}, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    event_mouse begin(&context_, event_mouse::kLeftDown, 0, SPoint(470, 0), SPoint(470, 0));
    // The case before has moved the opening. It goes back to the middle before the drag begins,
    // because the grab offset is taken from its position at that moment.
    opening->SetPosition(0.5);
    opening->Ntfy_dragBegin(begin);
    ASSERT_NE(opening->GetStyle().Qry_DragTracker(), nullptr);
    // The middle is at 500 and the grab at 470, so the opening keeps 30 ahead of the mouse.
    EXPECT_DOUBLE_EQ(opening->GetStyle().Qry_DragTracker()->HandleParams.value, 30.0);
    Move(*opening, c.mouse);
    EXPECT_NEAR(opening->Qry_Position(), c.want, 1e-12);
    event_mouse end(&context_, event_mouse::kLeftUp, 0, c.mouse, c.mouse);
    auto machine = Machine();
    // Ending the drag drops the tracker, so the next case begins with a new one and its own grab
    // offset.
    opening->Ntfy_dragEnd(end, *machine);
    EXPECT_EQ(opening->GetStyle().Qry_DragTracker(), nullptr);
  }
}

TEST_F(PlanDragTest, AnOpeningWiderThanItsWallStaysInTheMiddle) {
  // The second wall starts and ends at the same point, so a distance along it cannot be divided by
  // its length.
  AddStructure({{{0, 0}, {1000, 0}, 40}, {{5000, 0}, {5000, 0}, 40}});
  seWallElement* wide = AddOpening(1, 0.5, 1200);
  seWallElement* onPoint = AddOpening(2, 0.3, 10);
  for (seWallElement* opening : {wide, onPoint}) {
    event_mouse begin(&context_, event_mouse::kLeftDown, 0, SPoint(100, 0), SPoint(100, 0));
    opening->Ntfy_dragBegin(begin);
    opening->DragOffset(SPoint(900, 0));
  }
  // Half of 1200 is 0.6 of the wall, so the lower limit 0.6 lies above the upper limit 0.4 and no
  // position fits; the middle is used instead.
  EXPECT_DOUBLE_EQ(wide->Qry_Position(), 0.5);
  // A wall of no length gives no fraction; the opening stays.
  EXPECT_DOUBLE_EQ(onPoint->Qry_Position(), 0.3);
}

}  // namespace
}  // namespace shapes_structures_wall_drag_test
