// The line network of walls: the join pass (working lines, end bits, corner extensions, openings
// re-attached), the follow step after a moved wall, style inheritance, the collectors and the
// lines' extent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/coll/ShapeManager.h"
#include "model/figure/Line.h"
#include "model/style/Style.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/SPointPrint.h"

namespace shapes_structures_line_network_test {
namespace {

// The bits a join pass owns. Other bits of the extra flags do not belong to it and have to
// survive.
constexpr std::uint32_t kBoth = seWall::kFlagStartJoined | seWall::kFlagEndJoined;
// This order fixes the order of the texts in the expected lists below. N is the left side of a
// wall seen from its start to its end, O the right side.
constexpr std::uint16_t kExtensionIds[] = {seWall::kPropExtStartN, seWall::kPropExtStartO,
                                           seWall::kPropExtStopN, seWall::kPropExtStopO};

// A new fixture is made for each test, so the collection starts empty. It owns the walls and
// openings; the raw pointers handed out end with DeleteAll, which the table tests call between
// cases.
class LineNetworkTest : public ::testing::Test {
 protected:
  // A wall of the thickness (no line colour when negative).
  seWall* AddWall(const SPoint& a, const SPoint& b, int thickness = 40) {
    auto wall = std::make_unique<seWall>(a, b);
    if (thickness < 0) {
      // A wall without a line colour has no thickness for the join: its ends meet others when they
      // coincide, unless the other wall is thick enough.
      wall->GetStyle().SetLineColorRgb(viColor::kNone, 0);
    } else {
      wall->GetStyle().SetLineWeight(thickness);
    }
    // Taken before the move, which leaves the unique_ptr empty.
    seWall* raw = wall.get();
    coll_.AddTail(std::move(wall));
    return raw;
  }
  seWallElement* AddOpening(const seWall& wall, double position, double width) {
    // The opening is tied to its wall by id and starts on the working line as it is now. Later
    // changes of the wall reach it through a join, follow or style pass.
    auto opening =
        std::make_unique<seWallElement>(wall.Qry_Id(), wall.Qry_WorkingLine(), position, width);
    seWallElement* raw = opening.get();
    coll_.AddTail(std::move(opening));
    return raw;
  }
  // Masks out the other flags, so a comparison sees the joins alone.
  static std::uint32_t Bits(const seWall& wall) { return wall.Qry_ExtraFlags() & kBoth; }
  // The four extension properties in the order N start, O start, N stop, O stop.
  static std::vector<std::wstring> Extensions(const seWall& wall) {
    std::vector<std::wstring> texts;
    for (const std::uint16_t id : kExtensionIds) texts.push_back(wall.Qry_Property(id));
    return texts;
  }
  static std::vector<std::wstring> None() { return {L"", L"", L"", L""}; }

  kShapeManager coll_;
};

// ---- Corners ----

TEST_F(LineNetworkTest, CornersGetEndBitsAndExtensionsOnlyWhenWideEnough) {
  struct Case {
    const char* name;
    SPoint a0, a1, b0, b1;
    int thickness;
    std::uint32_t bitsA, bitsB;
    // Texts with three decimals, compared as strings; an empty text means that side has no
    // extension.
    std::vector<std::wstring> extA, extB;
  };
  // In the right angle the outer sides, 20 off the lines, cross 20 beyond the shared end. With the
  // ends at (1000, 0) and (1010, 10) the crossing is (1030, -20), 30 beyond each end. The ends
  // (1000, 0) and (1030, 20) are 36.1 apart and still join at 40, but the inner side of the first
  // wall stops at x = 1000, short of the other's at 1010. A gap of (30, 30) is 42.4 and joins
  // nothing, though each coordinate differs by less than 40.
  const Case cases[] = {
      {"right angle",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {1000, 1000},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       {L"", L"", L"", L"20.000"},
       {L"", L"20.000", L"", L""}},
      {"right angle, start meets start: the outer letters follow the directions",
       {1000, 0},
       {0, 0},
       {1000, 0},
       {1000, 1000},
       40,
       seWall::kFlagStartJoined,
       seWall::kFlagStartJoined,
       {L"20.000", L"", L"", L""},
       {L"", L"20.000", L"", L""}},
      {"ends within the thickness",
       {0, 0},
       {1000, 0},
       {1010, 10},
       {1010, 1000},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       {L"", L"", L"", L"30.000"},
       {L"", L"30.000", L"", L""}},
      {"ends within the thickness whose inner sides miss",
       {0, 0},
       {1000, 0},
       {1030, 20},
       {1030, 1000},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
      {"collinear walls touching end to end",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {2000, 0},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
      {"a corner of exactly 45 degrees at the outer crossing",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {0, 1000},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
      {"a corner of 30 degrees",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {134, 500},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
      {"a corner of 40 degrees",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {234, 643},
       40,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
      {"ends apart by more than the thickness (only the Euclidean test says so)",
       {0, 0},
       {1000, 0},
       {1030, 30},
       {1030, 1000},
       40,
       0,
       0,
       None(),
       None()},
      {"a wall of no length at a corner: bits, no sides, no extension",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {1000, 0},
       40,
       seWall::kFlagEndJoined,
       kBoth,
       None(),
       None()},
      {"no line colour: ends must coincide",
       {0, 0},
       {1000, 0},
       {1001, 0},
       {1001, 1000},
       -1,
       0,
       0,
       None(),
       None()},
      {"no line colour, coinciding ends: no sides, no extension",
       {0, 0},
       {1000, 0},
       {1000, 0},
       {1000, 1000},
       -1,
       seWall::kFlagEndJoined,
       seWall::kFlagStartJoined,
       None(),
       None()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The walls of the previous case must go first, or the new ones could join them.
    coll_.DeleteAll();
    seWall* a = AddWall(c.a0, c.a1, c.thickness);
    seWall* b = AddWall(c.b0, c.b1, c.thickness);
    JoinPass(coll_, 0.0);
    EXPECT_EQ(Bits(*a), c.bitsA);
    EXPECT_EQ(Bits(*b), c.bitsB);
    EXPECT_EQ(Extensions(*a), c.extA);
    EXPECT_EQ(Extensions(*b), c.extB);
  }
}

// The gap between thick and bare is 36.1, below the 40 of the thick wall, so both get a bit
// although bare has no thickness. The end of far is 45 from thick; it is 39.1 from bare, but
// neither of those two has a thickness to bridge it.
TEST_F(LineNetworkTest, TheLargerThicknessDecidesWhetherEndsMeet) {
  seWall* thick = AddWall({0, 0}, {1000, 0}, 40);
  seWall* bare = AddWall({1030, 20}, {1030, 1000}, -1);
  seWall* far = AddWall({1000, 45}, {0, 45}, -1);
  JoinPass(coll_, 0.0);
  EXPECT_EQ(Bits(*thick), seWall::kFlagEndJoined);
  EXPECT_EQ(Bits(*bare), seWall::kFlagStartJoined);
  EXPECT_EQ(Bits(*far), 0u);
}

TEST_F(LineNetworkTest, ACornerOfFiftyDegreesIsClosed) {
  seWall* a = AddWall({0, 0}, {1000, 0});
  // The wall goes back by 643 and up by 766, which leaves 50 degrees between the two. That is
  // above the limit at which a corner is closed, while 45 in the table above is not.
  seWall* b = AddWall({1000, 0}, {357, 766});
  JoinPass(coll_, 0.0);
  // The plan turns left, so the outer sides are the right ones; each grows by about
  // h / tan(25 degrees).
  const double want = 20.0 / std::tan(25.0 * std::numbers::pi / 180.0);
  // stod throws on an empty text, so a missing extension also fails here.
  EXPECT_NEAR(std::stod(a->Qry_Property(seWall::kPropExtStopO)), want, 1.5);
  EXPECT_NEAR(std::stod(b->Qry_Property(seWall::kPropExtStartO)), want, 1.5);
  EXPECT_EQ(a->Qry_Property(seWall::kPropExtStopN), L"");
}

TEST_F(LineNetworkTest, ThreeWallsAtOnePointGetTheirBitsAndNoExtension) {
  seWall* a = AddWall({0, 0}, {1000, 0});
  seWall* b = AddWall({1000, 0}, {1000, 1000});
  // The end is 14.1 from the shared corner, within the thickness, so it counts as a third wall
  // there. The first two alone would get 20.000 on their outer sides; the third one takes that
  // away and leaves the bits.
  seWall* c = AddWall({2000, 0}, {1010, 10});
  JoinPass(coll_, 0.0);
  EXPECT_EQ(Bits(*a), seWall::kFlagEndJoined);
  EXPECT_EQ(Bits(*b), seWall::kFlagStartJoined);
  EXPECT_EQ(Bits(*c), seWall::kFlagEndJoined);
  for (const seWall* wall : {a, b, c}) EXPECT_EQ(Extensions(*wall), None());
}

// The distance is measured to the line of the other wall and compared with half of that wall's
// thickness, here 20. The ends at 19 and 5 join, the one at 20 does not, and their own thickness
// of 10 does not matter.
TEST_F(LineNetworkTest, AnEndOnAnotherWallsBodyIsJoinedWithinHalfItsThickness) {
  seWall* body = AddWall({0, 0}, {2000, 0}, 40);
  seWall* near = AddWall({500, 19}, {500, 1000}, 10);
  seWall* edge = AddWall({1000, 20}, {1000, 1000}, 10);
  seWall* both = AddWall({1500, -1000}, {1500, -5}, 10);
  JoinPass(coll_, 0.0);
  EXPECT_EQ(Bits(*near), seWall::kFlagStartJoined);
  EXPECT_EQ(Bits(*edge), 0u);  // 20 is not less than half of 40
  EXPECT_EQ(Bits(*both), seWall::kFlagEndJoined);
  // The body gets no bit: a bit says that the wall's own end is joined, not that another wall ends
  // on it.
  EXPECT_EQ(Bits(*body), 0u);
}

TEST_F(LineNetworkTest, EveryPassStartsFromScratch) {
  seWall* wall = AddWall({0, 0}, {1000, 0});
  // No other wall is near, so both join bits are stale and must go, while 0x100 lies outside them
  // and must stay.
  wall->SetExtraFlags(kBoth | 0x100);
  for (const std::uint16_t id : kExtensionIds) wall->SetProperty(id, L"9.000");
  // This property is not among the four extensions that the pass clears.
  wall->SetProperty(seWall::kPropExtStart, L"kept");
  JoinPass(coll_, 0.0);
  EXPECT_EQ(wall->Qry_ExtraFlags(), 0x100u);
  EXPECT_EQ(Extensions(*wall), None());
  EXPECT_EQ(wall->Qry_Property(seWall::kPropExtStart), L"kept");
}

// ---- Working lines ----

TEST_F(LineNetworkTest, TheAngleTurnsTheWorkingLinesAboutTheExtentsCentre) {
  seWall* a = AddWall({0, 0}, {1000, 0});
  seWall* b = AddWall({1000, 0}, {1000, 600});
  // A working line that has nothing to do with the base line shows that the pass computes it anew
  // from the base line.
  a->SetWorkingLine(olLn(SPoint(5, 5), SPoint(6, 6)));
  JoinPass(coll_, 0.0);
  EXPECT_EQ(a->Qry_WorkingLine().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(a->Qry_WorkingLine().Qry_EndPoint(), SPoint(1000, 0));

  // Extent: -20 ... 1020 by -20 ... 620; centre (500, 300).
  EXPECT_EQ(Qry_LinesExtent(coll_), (LRect{-20, 620, 1020, -20}));
  JoinPass(coll_, std::numbers::pi / 2);
  // From the centre (500, 300) the start (0, 0) lies at (-500, -300). A quarter turn
  // counter-clockwise makes that (300, -500), hence (800, -200).
  EXPECT_EQ(a->Qry_WorkingLine().Qry_StartPoint(), SPoint(800, -200));
  EXPECT_EQ(a->Qry_WorkingLine().Qry_EndPoint(), SPoint(800, 800));
  EXPECT_EQ(b->Qry_WorkingLine().Qry_EndPoint(), SPoint(200, 800));
  // The base line is not turned, so a later pass can start from it again and angles do not add up.
  EXPECT_EQ(a->Qry_BaseLine().Qry_EndPoint(), SPoint(1000, 0));
  // The joins are made on the base lines, whatever the angle.
  EXPECT_EQ(a->Qry_Property(seWall::kPropExtStopO), L"20.000");
}

TEST_F(LineNetworkTest, TheExtentSkipsLinesWithoutOne) {
  EXPECT_EQ(Qry_LinesExtent(coll_), (LRect{}));
  // No length and no thickness leave nothing to enclose. If this wall counted, the box would reach
  // down to the origin.
  AddWall({0, 0}, {0, 0}, -1);
  // A length is enough to count, even though the box then has no height.
  AddWall({1000, 1000}, {2000, 1000}, -1);
  EXPECT_EQ(Qry_LinesExtent(coll_), (LRect{1000, 1000, 2000, 1000}));
  // A slanted wall's extent is the box of its turned rect.
  coll_.DeleteAll();
  // The wall is 500 long in the direction (0.6, 0.8). The rect reaches 50 beyond each end, (30,
  // 40), and 50 to each side, (-40, 30). The leftmost corner is therefore at -30 - 40 and the
  // highest at 400 + 40 + 30.
  AddWall({0, 0}, {300, 400}, 100);
  const LRect box = Qry_LinesExtent(coll_);
  EXPECT_NEAR(box.left, -40 - 30, 2);
  EXPECT_NEAR(box.top, 400 + 30 + 40, 2);
}

// ---- Openings ----

TEST_F(LineNetworkTest, ThePassReattachesEveryOpeningToItsWall) {
  seWall* a = AddWall({0, 0}, {1000, 0});
  seWall* b = AddWall({1000, 0}, {1000, 1000});
  b->GetStyle().SetLineColorRgb(0x123456, 0);
  seWallElement* onA = AddOpening(*a, 0.5, 100);
  seWallElement* onB = AddOpening(*b, 0.5, 100);
  seWallElement* lost = AddOpening(*b, 0.5, 100);
  // No wall here is meant to have this id, so the pass finds nothing to attach the opening to and
  // its line stays where it was.
  lost->SetLineId(99);
  // Half a turn moves the working lines away from the base lines; at angle 0 a missed opening
  // would look the same as an attached one.
  JoinPass(coll_, std::numbers::pi);
  EXPECT_EQ(onB->Qry_LineCopy().Qry_StartPoint(), b->Qry_WorkingLine().Qry_StartPoint());
  EXPECT_EQ(onB->Qry_LineCopy().Qry_EndPoint(), b->Qry_WorkingLine().Qry_EndPoint());
  EXPECT_EQ(onB->Qry_Color().Color, 0x123456);
  EXPECT_EQ(onA->Qry_LineCopy().Qry_EndPoint(), a->Qry_WorkingLine().Qry_EndPoint());
  EXPECT_EQ(lost->Qry_LineCopy().Qry_EndPoint(), SPoint(1000, 1000));
  // Every opening's reference point is the centre of the walls' extent.
  for (const seWallElement* opening : {onA, onB, lost})
    EXPECT_EQ(opening->Qry_ReferencePoint(), SPoint(500, 500));
}

// The openings of the first wall are added at 0.7 and then 0.2, with another wall and its opening
// between them. The result follows the order of adding, not the position along the wall.
TEST_F(LineNetworkTest, TheCollectorsKeepCollectionOrder) {
  seWall* a = AddWall({0, 0}, {1000, 0});
  seWallElement* first = AddOpening(*a, 0.7, 10);
  seWall* b = AddWall({1000, 0}, {1000, 1000});
  AddOpening(*b, 0.1, 10);
  seWallElement* second = AddOpening(*a, 0.2, 10);
  std::vector<seWall*> walls;
  CollectLines(coll_, walls);
  EXPECT_EQ(walls, (std::vector<seWall*>{a, b}));
  std::vector<seWallElement*> ofA;
  CollectOpeningsOfWall(coll_, a->Qry_Id(), ofA);
  EXPECT_EQ(ofA, (std::vector<seWallElement*>{first, second}));
  std::vector<seWallElement*> all;
  CollectOpenings(coll_, all);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front(), first);
}

TEST_F(LineNetworkTest, StylesPassFromTheParentToTheWallsAndOnToTheirOpenings) {
  auto* plain = AddWall({0, 0}, {1000, 0}, 0);
  // Without include bits the wall has no style entries of its own, so the parent's weight takes
  // effect. The other wall set its weight through the setter and keeps 40.
  plain->GetStyle().IncludeBits = 0;
  seWall* own = AddWall({1000, 0}, {1000, 1000}, 40);
  seWallElement* onPlain = AddOpening(*plain, 0.5, 10);
  seWallElement* onOwn = AddOpening(*own, 0.5, 10);
  kStyle parent;
  parent.LineWeightLu = 30;
  // Walls come before openings, because an opening takes the style its wall ends up with: 30 by
  // way of the plain wall, and 40 from the other one although the parent says 30.
  InheritStyleAll(coll_, &parent);
  EXPECT_EQ(plain->Qry_Thickness(), 30);
  EXPECT_EQ(own->Qry_Thickness(), 40);
  EXPECT_EQ(onPlain->GetStyle().LineWeightLu, 30);
  EXPECT_EQ(onOwn->GetStyle().LineWeightLu, 40);
}

// ---- Following a moved wall ----

struct FollowCase {
  const char* name;
  SPoint moved0, moved1;  // the moved wall before the move
  SPoint now0, now1;      // and after it
  SPoint k0, k1;          // the neighbour
  SPoint want0, want1;    // the neighbour afterwards
};

// The slanted wall runs from (0, 600) to (2000, 700) and is at 650 where x = 1000. Cut off at x =
// 800 it no longer crosses, its nearest point is (800, 700), and the vertical neighbour takes just
// the y of it. Ends 19 and 21 from the old line fall on either side of half the thickness, 20.
// Neighbours up to 10 degrees off count as parallel and stay, 15 degrees follows. Directions of
// 179 and 1 degrees differ by 2, since a line has no sense.
TEST_F(LineNetworkTest, AMovedWallRetrimsTheWallsThatEndedOnIt) {
  const FollowCase cases[] = {
      {"the end follows a wall moved away",
       {1000, 0},
       {1000, 1000},
       {1200, 0},
       {1200, 1000},
       {0, 500},
       {1000, 500},
       {0, 500},
       {1200, 500}},
      {"the start follows a wall moved closer",
       {1000, 0},
       {1000, 1000},
       {1200, 0},
       {1200, 1000},
       {1000, 500},
       {2000, 500},
       {1200, 500},
       {2000, 500}},
      {"a slanted wall: the crossing with the neighbour's line",
       {0, 500},
       {2000, 500},
       {0, 600},
       {2000, 700},
       {1000, 0},
       {1000, 500},
       {1000, 0},
       {1000, 650}},
      {"no crossing: the nearest point, the vertical neighbour keeps its x",
       {0, 500},
       {2000, 500},
       {0, 600},
       {800, 700},
       {1000, 0},
       {1000, 500},
       {1000, 0},
       {1000, 700}},
      {"a neighbour ending within half the thickness",
       {1000, 0},
       {1000, 1000},
       {1100, 0},
       {1100, 1000},
       {0, 500},
       {981, 500},
       {0, 500},
       {1100, 500}},
      {"a neighbour ending farther away is left",
       {1000, 0},
       {1000, 1000},
       {1100, 0},
       {1100, 1000},
       {0, 500},
       {979, 500},
       {0, 500},
       {979, 500}},
      {"a neighbour 5 degrees off is left",
       {0, 0},
       {1000, 0},
       {0, 100},
       {1000, 100},
       {1000, 0},
       {2000, 87},
       {1000, 0},
       {2000, 87}},
      {"a neighbour 5 degrees off the other way is left",
       {0, 0},
       {1000, 0},
       {0, 100},
       {1000, 100},
       {1000, 0},
       {2000, -87},
       {1000, 0},
       {2000, -87}},
      {"a neighbour 10 degrees off is left",
       {0, 0},
       {1000, 0},
       {0, 100},
       {1000, 100},
       {1000, 0},
       {2000, 176},
       {1000, 0},
       {2000, 176}},
      {"a neighbour 15 degrees off follows",
       {0, 0},
       {1000, 0},
       {0, 100},
       {1000, 100},
       {1000, 0},
       {2000, 268},
       {1000, 100},
       {2000, 268}},
      {"179 and 1 degrees are parallel across the wrap",
       {0, 0},
       {-1000, 17},
       {0, 100},
       {-1000, 117},
       {0, 0},
       {1000, 17},
       {0, 0},
       {1000, 17}},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    coll_.DeleteAll();
    // The wall is added where it stands after the move; the follow step is told the old line
    // separately, to find which walls ended on it.
    seWall* moved = AddWall(c.now0, c.now1);
    seWall* k = AddWall(c.k0, c.k1);
    FollowMovedLine(coll_, *moved, olLn(c.moved0, c.moved1));
    EXPECT_EQ(k->Qry_BaseLine().Qry_StartPoint(), c.want0);
    EXPECT_EQ(k->Qry_BaseLine().Qry_EndPoint(), c.want1);
    // The moved wall is itself in the collection and must not be trimmed.
    EXPECT_EQ(moved->Qry_BaseLine().Qry_StartPoint(), c.now0);
  }
}

TEST_F(LineNetworkTest, OpeningsKeepTheirDistanceFromTheFixedEnd) {
  struct Case {
    const char* name;
    SPoint k0, k1;
    int movedX;
    double position;
    double want;
  };
  // The centre sits 500 from the fixed start, and 500 of 1200 is 0.417. With the end fixed at 2000
  // the centre stays at x = 1500, 300 from the new start at 1200 on a wall now 800 long. In the
  // last case the centre would be at 900 on a wall of 800, so it is pulled back by half the
  // opening's width, 50, to 750.
  const Case cases[] = {
      {"start fixed, longer", {0, 500}, {1000, 500}, 1200, 0.5, 500.0 / 1200.0},
      {"end fixed, shorter", {1000, 500}, {2000, 500}, 1200, 0.5, 300.0 / 800.0},
      {"start fixed, shorter: kept, then clamped inside",
       {0, 500},
       {1000, 500},
       800,
       0.9,
       1.0 - 50.0 / 800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coll_.DeleteAll();
    seWall* moved = AddWall({c.movedX, 0}, {c.movedX, 1000});
    seWall* k = AddWall(c.k0, c.k1);
    k->GetStyle().SetLineColorRgb(0x00AA00, 0);
    // The opening is added before the wall is trimmed, so it holds the old line and a position
    // measured on the old length.
    seWallElement* opening = AddOpening(*k, c.position, 100);
    FollowMovedLine(coll_, *moved, olLn(SPoint(1000, 0), SPoint(1000, 1000)));
    EXPECT_NEAR(opening->Qry_Position(), c.want, 1e-12);
    // The follow step attaches the opening to the base line, whereas a join pass puts it on the
    // working line.
    EXPECT_EQ(opening->Qry_LineCopy().Qry_StartPoint(), k->Qry_BaseLine().Qry_StartPoint());
    EXPECT_EQ(opening->Qry_LineCopy().Qry_EndPoint(), k->Qry_BaseLine().Qry_EndPoint());
    // The wall's colour is handed over in the same step, as in a join pass.
    EXPECT_EQ(opening->Qry_Color().Color, 0x00AA00);
  }
}

}  // namespace
}  // namespace shapes_structures_line_network_test
