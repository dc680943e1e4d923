// The structure's frame and operations: working lines and frame at angle 0, the turn about a far
// point, mirrors keeping axis-parallel walls axis-parallel, the hit test over the turned frame,
// a wall added to a turned plan leaving the others where they are drawn, the stable wall order,
// the inverse turn, copying with re-pointed openings, the moves and the style the walls inherit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/SPointPrint.h"

namespace shapes_structures_structure_test {
namespace {

// Checks how a plan's base lines, its angle and the derived working lines fit together. A
// structure keeps its walls unturned as base lines; a recalculation turns them about the frame
// centre into working lines and rebuilds the frame and the wall lines. The tests mostly build a
// plan with Rectangle, take a snapshot of base or working lines with Lines, apply an operation and
// compare. Comparisons through Near leave a unit or two for turned points being rounded to whole
// coordinates.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// With weight 0 the wall gets no line weight of its own, so an inherited style decides its
// thickness. Otherwise the weight is the thickness, half of it on either side of the line.
std::unique_ptr<seWall> Wall(const SPoint& start, const SPoint& end, int weight = 20) {
  auto wall = std::make_unique<seWall>(start, end);
  if (weight != 0) wall->GetStyle().SetLineWeight(weight);
  return wall;
}

// A closed rectangle of four walls (ids 1 to 4), 2000 by 1000 with its corner at the origin;
// weight 0 leaves the walls' weight to inherit.
std::unique_ptr<scStructure> Rectangle(int weight = 20) {
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(Wall(SPoint(0, 0), SPoint(2000, 0), weight));
  walls.push_back(Wall(SPoint(2000, 0), SPoint(2000, 1000), weight));
  walls.push_back(Wall(SPoint(2000, 1000), SPoint(0, 1000), weight));
  walls.push_back(Wall(SPoint(0, 1000), SPoint(0, 0), weight));
  return std::make_unique<scStructure>(walls);
}

// Gives the walls in member order and skips openings, so an index here equals id minus 1 only
// while the walls come first in the collection with their ids in sequence. The pointers belong to
// the structure and last no longer than its members.
std::vector<seWall*> WallsOf(const scStructure& structure) {
  std::vector<seWall*> walls;
  for (const auto& member : structure.Qry_Walls().Members()) {
    if (auto* wall = dynamic_cast<seWall*>(member.get())) walls.push_back(wall);
  }
  return walls;
}

// Takes in openings too, unlike WallsOf, so it shows the order of the whole collection.
std::vector<std::int32_t> IdsOf(const scStructure& structure) {
  std::vector<std::int32_t> ids;
  for (const auto& member : structure.Qry_Walls().Members()) ids.push_back(member->GetId());
  return ids;
}

// Holds copies of the end points, so a snapshot stays as it was when the structure changes
// afterwards.
struct Segment {
  SPoint start;
  SPoint end;
};

std::vector<Segment> Lines(const scStructure& structure, bool working) {
  std::vector<Segment> lines;
  for (const seWall* wall : WallsOf(structure)) {
    const olLn& line = working ? wall->Qry_WorkingLine() : wall->Qry_BaseLine();
    lines.push_back({line.Qry_StartPoint(), line.Qry_EndPoint()});
  }
  return lines;
}

// The tolerance applies per axis: with 2, a point that is off by (2, 2) still passes.
bool Near(const SPoint& a, const SPoint& b, int tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// An opening that copies itself, as the door and window classes do.
class CopyableOpening : public seWallElement {
 public:
  CopyableOpening(std::int32_t lineId, double width) : seWallElement(lineId, olLn(), 0.5, width) {}
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    // The copy starts with wall id 0 and width 0, which are placeholders until the two copy calls
    // below bring over the original's values.
    auto copy = std::make_unique<CopyableOpening>(0, 0.0);
    copy->CopyPlacement(*this);
    copy->CopyAttributes(*this);
    return copy;
  }
};

class StructureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(StructureTest, AtAngleZeroTheWorkingLinesAreTheBaseLinesAndTheFrameIsTheExtent) {
  std::unique_ptr<scStructure> structure = Rectangle();
  for (const seWall* wall : WallsOf(*structure)) {
    EXPECT_EQ(wall->Qry_WorkingLine().Qry_StartPoint(), wall->Qry_BaseLine().Qry_StartPoint());
    EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), wall->Qry_BaseLine().Qry_EndPoint());
  }
  const cfRect& frame = structure->Qry_Frame();
  EXPECT_EQ(frame.Qry_Rotation(), 0.0);
  EXPECT_EQ(frame.Qry_Center(), SPoint(1000, 500));
  // Half the thickness of 20 lies outside the lines, so the 2000 by 1000 extent grows by 10 on
  // each side.
  EXPECT_EQ(structure->Qry_BoundRect(), (LRect{-10, 1010, 2010, -10}));
  EXPECT_EQ(structure->Qry_FrameRect()->Qry_BoundRect(), structure->Qry_BoundRect());
  EXPECT_EQ(structure->Qry_WallLines().size(), 4u);
  EXPECT_EQ(structure->ToUnrotated(SPoint(123, -456)), SPoint(123, -456));
}

TEST_F(StructureTest, AStructureWithoutWallsHasAZeroFrameAndNoWallLines) {
  scStructure structure;
  // An angle is set to show that it does not bring a frame into being where there is no wall to
  // give an extent.
  structure.SetAngle(kQuarterTurn);
  structure.Recalculate();
  EXPECT_EQ(structure.Qry_BoundRect(), LRect{});
  EXPECT_TRUE(structure.Qry_WallLines().empty());
}

TEST_F(StructureTest, TurningAboutAFarPointMovesThePlanAndSetsTheAngleWithoutChangingItsShape) {
  std::unique_ptr<scStructure> structure = Rectangle();
  const std::vector<Segment> before = Lines(*structure, false);
  const SPoint pivot(30000, -20000);
  SPoint wantCentre(1000, 500);
  // The quarter turn takes an offset (x, y) to (-y, x). The centre lies at (-29000, 20500) from
  // the pivot, which becomes (-20500, -29000) and puts the new centre at (9500, -49000).
  wantCentre.RotateAbout(kQuarterTurn, pivot);

  structure->RotateAbout(kQuarterTurn, pivot);
  EXPECT_DOUBLE_EQ(structure->Qry_Angle(), kQuarterTurn);
  EXPECT_EQ(structure->Qry_Frame().Qry_Center(), wantCentre);
  // Every base line moved by the same vector, keeping its direction and length.
  const std::vector<Segment> after = Lines(*structure, false);
  ASSERT_EQ(after.size(), before.size());
  // This comes to (8500, -49500). The turn is split in two: the base lines are shifted along with
  // the centre, and the angle alone carries the change of direction.
  const SPoint shift(after[0].start.x - before[0].start.x, after[0].start.y - before[0].start.y);
  EXPECT_EQ(shift, SPoint(wantCentre.x - 1000, wantCentre.y - 500));
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].start, SPoint(before[i].start.x + shift.x, before[i].start.y + shift.y));
    EXPECT_EQ(after[i].end, SPoint(before[i].end.x + shift.x, before[i].end.y + shift.y));
  }
  // Drawn turned: the first wall now runs upward from the turned corner.
  SPoint corner(0, 0);
  // The corner goes to (10000, -50000). The working line gets there another way, as the shifted
  // base line turned about the new centre, hence the tolerance of 1.
  corner.RotateAbout(kQuarterTurn, pivot);
  const seWall& first = *WallsOf(*structure)[0];
  EXPECT_TRUE(Near(first.Qry_WorkingLine().Qry_StartPoint(), corner, 1));
  EXPECT_EQ(first.Qry_WorkingLine().Qry_EndPoint().x, first.Qry_WorkingLine().Qry_StartPoint().x);

  // Four quarter turns bring the angle back to 0.
  for (int i = 0; i < 3; ++i) structure->RotateAbout(kQuarterTurn, pivot);
  // Exact equality asks that a full turn is folded back to 0, with no remainder left from adding
  // up the four quarter turns.
  EXPECT_EQ(structure->Qry_Angle(), 0.0);
}

TEST_F(StructureTest, AMirrorKeepsAxisParallelWallsAxisParallelAndSetsTheAngleByTheReference) {
  // A horizontal mirror makes a line running right run left, which is angle pi; a vertical one
  // leaves it at 0. The base lines take up the rest: the first wall is to be drawn from (10000, 0)
  // to (8000, 0), and with pi undone about the centre (9000, 500) its base line runs from about
  // (8000, 1000) to (10000, 1000).
  const struct {
    const char* name;
    bool horizontal;
    double wantAngle;
  } cases[] = {
      {"horizontal mirror", true, std::numbers::pi},
      {"vertical mirror", false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<scStructure> structure = Rectangle();
    // A slanted wall inside, which is not held to an axis.
    structure->Qry_Walls().AddTail(Wall(SPoint(200, 200), SPoint(700, 500)));
    // Has to come before the snapshot, which reads working lines, and the added wall's working
    // line is derived here.
    structure->Recalculate();
    const std::vector<Segment> before = Lines(*structure, true);
    const kMatrix matrix =
        c.horizontal ? kMatrix::MirrorAboutAxis(SPoint(5000, 0), SPoint(5000, 100), true)
                     : kMatrix::MirrorAboutAxis(SPoint(0, 3000), SPoint(100, 3000), false);
    structure->Transform(matrix);

    EXPECT_DOUBLE_EQ(structure->Qry_Angle(), c.wantAngle);
    const std::vector<Segment> base = Lines(*structure, false);
    ASSERT_EQ(base.size(), 5u);
    EXPECT_EQ(IdsOf(*structure).size(), 5u);
    // The temporary reference wall's id is handed back.
    EXPECT_EQ(structure->Qry_Walls().Qry_LastId(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(base[i].start.x == base[i].end.x || base[i].start.y == base[i].end.y);
    }
    // Drawn where the mirror puts the old picture.
    const std::vector<Segment> after = Lines(*structure, true);
    for (std::size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i);
      // The mirror about x = 5000 takes x to 10000 - x, and the one about y = 3000 takes y to 6000
      // - y.
      const SPoint start = c.horizontal ? SPoint(10000 - before[i].start.x, before[i].start.y)
                                        : SPoint(before[i].start.x, 6000 - before[i].start.y);
      const SPoint end = c.horizontal ? SPoint(10000 - before[i].end.x, before[i].end.y)
                                      : SPoint(before[i].end.x, 6000 - before[i].end.y);
      EXPECT_TRUE(Near(after[i].start, start, 2))
          << testing::PrintToString(after[i].start) << testing::PrintToString(start);
      EXPECT_TRUE(Near(after[i].end, end, 2))
          << testing::PrintToString(after[i].end) << testing::PrintToString(end);
    }
  }
}

TEST_F(StructureTest, TheHitTestCoversTheTurnedFrameNotOnlyTheWalls) {
  std::unique_ptr<scStructure> structure = Rectangle();
  // The turn is about the frame's own centre, so the centre stays put and the half sizes 1010 and
  // 510 apply along the turned axes. Turned back, the second point, (1692, 1200), lies about (949,
  // 260) from the centre and is inside; the third lies about (598, -865) from it and is outside.
  structure->RotateAbout(std::numbers::pi / 6, SPoint(1000, 500));
  const struct {
    const char* name;
    SPoint point;
    bool hit;
  } cases[] = {
      {"centre, far from every wall", SPoint(1000, 500), true},
      // Along the turned long axis, beyond the unturned frame's top.
      {"inside the turned frame only", SPoint(1000 + 800 * 866 / 1000, 500 + 800 / 2 + 300), true},
      // The unturned frame's corner lies outside the turned one.
      {"inside the unturned frame only", SPoint(1950, 50), false},
      {"far away", SPoint(5000, 5000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(structure->Qry_HitOutline(c.point, 1.0), c.hit);
  }
}

TEST_F(StructureTest, AWallAddedToATurnedPlanLeavesTheOtherWallsWhereTheyAreDrawn) {
  std::unique_ptr<scStructure> structure = Rectangle();
  structure->RotateAbout(0.5, SPoint(400, 300));
  const std::vector<Segment> before = Lines(*structure, true);
  const SPoint centreBefore = RectCenter(structure->Qry_BoundRect());

  // Far out, so the centre of the walls' extent moves a long way.
  structure->Qry_Walls().AddTail(Wall(SPoint(2000, 1000), SPoint(6000, 1000)));
  // The angle turns the plan about the frame centre, and the new wall moves that centre by some
  // 2000 units. Turning the old base lines by 0.5 about the new centre would draw them roughly
  // 1000 units away, so the recalculation has to shift the base lines to make up for it.
  structure->Recalculate();
  const std::vector<Segment> after = Lines(*structure, true);
  ASSERT_EQ(after.size(), 5u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(after[i].start, before[i].start, 2)) << testing::PrintToString(after[i].start);
    EXPECT_TRUE(Near(after[i].end, before[i].end, 2)) << testing::PrintToString(after[i].end);
  }
  EXPECT_NE(RectCenter(structure->Qry_BoundRect()), centreBefore);
  EXPECT_EQ(structure->Qry_WallLines().size(), 5u);
}

TEST_F(StructureTest, ToUnrotatedUndoesTheTurnOfTheJoinPass) {
  std::unique_ptr<scStructure> structure = Rectangle();
  structure->RotateAbout(0.7, SPoint(-300, 900));
  for (const seWall* wall : WallsOf(*structure)) {
    // The working points were rounded when they were turned, so the way back can miss by a unit.
    EXPECT_TRUE(Near(structure->ToUnrotated(wall->Qry_WorkingLine().Qry_StartPoint()),
                     wall->Qry_BaseLine().Qry_StartPoint(), 1));
    EXPECT_TRUE(Near(structure->ToUnrotated(wall->Qry_WorkingLine().Qry_EndPoint()),
                     wall->Qry_BaseLine().Qry_EndPoint(), 1));
  }
}

TEST_F(StructureTest, OrderWallsSortsNearestFirstStablyAndKeepsAnOrderedListAsItIs) {
  // Walls by their nearest end's distance from the frame centre (1000, 500); the opening is on
  // the last wall.
  const struct {
    const char* name;
    std::vector<Segment> walls;
    std::vector<std::int32_t> wantIds;
  } cases[] = {
      {"already in order",
       {{SPoint(900, 500), SPoint(900, 600)},
        {SPoint(0, 0), SPoint(2000, 0)},
        {SPoint(0, 1000), SPoint(2000, 1000)}},
       {1, 2, 3, 4}},
      {"equal distances keep their order",
       {{SPoint(0, 1000), SPoint(2000, 1000)},
        {SPoint(0, 0), SPoint(2000, 0)},
        {SPoint(1000, 700), SPoint(1000, 800)}},
       {3, 1, 2, 4}},
      {"reversed",
       {{SPoint(0, 0), SPoint(-10, -10)},
        {SPoint(2000, 1000), SPoint(400, 1000)},
        {SPoint(1000, 400), SPoint(1000, 300)}},
       {3, 2, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> walls;
    // Walls without a weight have no thickness here, so the extent and its centre come from the
    // lines alone.
    for (const Segment& s : c.walls) walls.push_back(Wall(s.start, s.end, 0));
    auto opening = std::make_unique<seWallElement>();
    opening->SetLineId(3);
    walls.push_back(std::move(opening));
    scStructure structure(walls);
    // In the reversed case the nearest ends are about 1110, 780 and 100 units away, so ids 1, 2, 3
    // become 3, 2, 1. In the case of equal distances both long walls are about 1118 away and stay
    // as 1, 2 behind the wall at 200. The opening, id 4, stays last even when its wall 3 moves to
    // the front.
    structure.OrderWalls();
    EXPECT_EQ(IdsOf(structure), c.wantIds);
  }
}

TEST_F(StructureTest, CopyingRepointsOpeningsToTheNewWallsAndDropsOpeningsWithoutAWall) {
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::make_unique<CopyableOpening>(3, 100.0));   // id 1
  members.push_back(Wall(SPoint(0, 0), SPoint(1000, 0)));           // id 2
  members.push_back(Wall(SPoint(1000, 0), SPoint(1000, 800)));      // id 3
  members.push_back(std::make_unique<CopyableOpening>(99, 100.0));  // id 4
  scStructure original(members);
  original.SetAngle(0.25);
  original.SetPrintFlags(scStructure::kPrintInterior);
  original.Recalculate();

  std::unique_ptr<kShape> copy = original.Clone(nullptr);
  auto* structure = dynamic_cast<scStructure*>(copy.get());
  ASSERT_NE(structure, nullptr);
  // Ids do not carry over to the copy, which takes the walls first: walls 2 and 3 become 1 and 2,
  // and the opening on wall 3 becomes member 3 with its wall id rewritten from 3 to 2. The opening
  // on 99 finds no wall and is left out.
  EXPECT_EQ(IdsOf(*structure), (std::vector<std::int32_t>{1, 2, 3}));
  kShape* member = nullptr;
  ASSERT_TRUE(structure->Qry_Walls().Lookup(3, member));
  const auto* opening = dynamic_cast<const seWallElement*>(member);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->Qry_LineId(), 2);
  EXPECT_EQ(opening->Qry_Width(), 100.0);
  EXPECT_EQ(structure->Qry_Angle(), 0.25);
  EXPECT_EQ(structure->Qry_PrintFlags(), scStructure::kPrintInterior);
  // The copy is drawn where the original is.
  const std::vector<Segment> want = Lines(original, true);
  const std::vector<Segment> got = Lines(*structure, true);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // No tolerance is given: the same base lines, angle and centre must round to the same points.
    EXPECT_EQ(got[i].start, want[i].start);
    EXPECT_EQ(got[i].end, want[i].end);
  }
  // The snapshot lists walls without openings, so index 1 is the original's wall 3, the one this
  // opening sits on.
  EXPECT_EQ(opening->Qry_LineCopy().Qry_StartPoint(), want[1].start);
}

TEST_F(StructureTest, AnOffsetMovesMembersFrameAndWallLinesWithoutRecalculating) {
  std::unique_ptr<scStructure> structure = Rectangle();
  structure->RotateAbout(0.3, SPoint(0, 0));
  const LRect bound = structure->Qry_BoundRect();
  const std::vector<Segment> before = Lines(*structure, true);
  structure->Offset(150, -70);
  // No Recalculate call comes between the move and these checks, so Offset itself must shift the
  // frame, the working lines and the wall lines by the same whole amounts, even in a turned plan.
  EXPECT_EQ(structure->Qry_BoundRect(),
            (LRect{bound.left + 150, bound.top - 70, bound.right + 150, bound.bottom - 70}));
  const std::vector<Segment> after = Lines(*structure, true);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].start, SPoint(before[i].start.x + 150, before[i].start.y - 70));
    EXPECT_EQ(structure->Qry_WallLines()[i]->Qry_StartPoint(), after[i].start);
  }
}

TEST_F(StructureTest, ScalingScalesTheWallsAndTheirThicknessAndRebuildsTheFrame) {
  std::unique_ptr<scStructure> structure = Rectangle();
  structure->Scale(2.0);
  // Scaling keeps the origin in place, so the end at 2000 goes to 4000. The thickness goes from 20
  // to 40, which puts 20 outside the lines in the frame below.
  EXPECT_EQ(WallsOf(*structure)[0]->Qry_BaseLine().Qry_EndPoint(), SPoint(4000, 0));
  EXPECT_EQ(WallsOf(*structure)[0]->Qry_Thickness(), 40);
  EXPECT_EQ(structure->Qry_BoundRect(), (LRect{-20, 2020, 4020, -20}));
}

TEST_F(StructureTest, TheWallsInheritTheStructuresOwnWeightOverTheParents) {
  const struct {
    const char* name;
    int ownWeight;  // 0: not set locally
    int wantThickness;
  } cases[] = {
      {"own weight", 30, 30},
      {"parent's weight", 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The walls are built without a weight of their own; with one, they would not show which style
    // they inherit from.
    std::unique_ptr<scStructure> structure = Rectangle(0);
    if (c.ownWeight != 0) structure->GetStyle().SetLineWeight(c.ownWeight);
    kStyle parent;
    parent.SetLineWeight(5);
    structure->InheritStyle(&parent);
    for (const seWall* wall : WallsOf(*structure))
      EXPECT_EQ(wall->Qry_Thickness(), c.wantThickness);
    // The frame depends on the thickness, so InheritStyle must rebuild it too: weight 30 gives
    // 2015, and weight 5 gives 2002 because the halving is an integer division.
    EXPECT_EQ(structure->Qry_BoundRect().right, 2000 + c.wantThickness / 2);
  }
}

TEST_F(StructureTest, TheWallsTakeTheStructuresOwnNoFillOverTheParentsFill) {
  std::unique_ptr<scStructure> structure = Rectangle(0);
  structure->GetStyle().SetNoFill();
  kStyle parent;
  parent.SetFillRgb(0x00FF00, 1, 0);
  structure->InheritStyle(&parent);
  for (const seWall* wall : WallsOf(*structure)) {
    // The parent does set a fill, so the flag on a wall shows that the structure's own style was
    // put before it.
    EXPECT_NE(wall->GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
  }
}

TEST_F(StructureTest, PathsResolveToTheStructureOrTheMemberWithTheId) {
  std::unique_ptr<scStructure> structure = Rectangle();
  // With no ids to follow, the path ends at the structure itself. Otherwise the id is looked up
  // among the members: id 3 is the third wall, index 2, and an id without a member gives null.
  EXPECT_EQ(structure->Qry_ShapeByIdPath({}, 0, 0), structure.get());
  const ShapeIdPath toWall{3};
  EXPECT_EQ(structure->Qry_ShapeByIdPath(toWall, 0, 1), WallsOf(*structure)[2]);
  EXPECT_EQ(structure->Qry_ChildByIdPath(toWall, 0, 1), WallsOf(*structure)[2]);
  const ShapeIdPath missing{99};
  EXPECT_EQ(structure->Qry_ShapeByIdPath(missing, 0, 1), nullptr);
}

TEST_F(StructureTest, TheRotationHandleSitsBeyondTheRightEdgeAndTurnsWithTheFrame) {
  fw::ImageBuffer image(10, 10);
  std::unique_ptr<fw::DeviceContext> device = fw::DeviceContext::ForImage(image, 96);
  kScale scale;
  SDC dc(*device, scale, 1);
  dc.luPerPixel = 2.0;
  std::unique_ptr<scStructure> structure = Rectangle();
  // The right edge is 1010 from the centre, and the handle stands 36 units beyond it at 2 units
  // per pixel. The marker is checked after this query and before the turn, which recalculates and
  // so clears it.
  EXPECT_EQ(structure->Qry_HandlePoint(dc), SPoint(1000 + 1010 + 36, 500));
  ASSERT_NE(structure->Qry_MarkerPoint(), nullptr);
  structure->RotateAbout(kQuarterTurn, SPoint(1000, 500));
  // Every recalculation drops it.
  EXPECT_EQ(structure->Qry_MarkerPoint(), nullptr);
  // The handle's offset (1046, 0) from the centre turns into (0, 1046), so it now stands above the
  // plan.
  EXPECT_EQ(structure->Qry_HandlePoint(dc), SPoint(1000, 500 + 1010 + 36));
}

TEST_F(StructureTest, AChangeDropsTheWallLinesAndTheDrawnExtent) {
  std::unique_ptr<scStructure> structure = Rectangle();
  // The values differ from zero so that the reset by Ntfy_changed can be seen.
  structure->SetDrawnExtent(LRect{1, 2, 3, 4});
  // Drops the derived data without rebuilding it; the wall lines are empty until Recalc runs
  // below, so code that reads them after a change has to recalculate first.
  structure->Ntfy_changed();
  EXPECT_TRUE(structure->Qry_WallLines().empty());
  EXPECT_EQ(structure->Qry_DrawnExtent(), LRect{});
  structure->Recalc();
  EXPECT_EQ(structure->Qry_WallLines().size(), 4u);
}

}  // namespace
}  // namespace shapes_structures_structure_test
