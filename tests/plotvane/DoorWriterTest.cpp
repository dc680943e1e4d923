// Doors as SVG: the opening's segment, span and rect, the leaf's base and pivot, the swing arc,
// thick line boxes, the doorway and the standard door, the French, garage, pocket and sliding
// doors, the preparation that sets the leaf thickness, the lines taken from the wall (also in a
// turned structure), and openings without their wall.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/cmd/BroadcastResources.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/StructureWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "OpeningFixture.h"

namespace plotvane_door_writer_test {
namespace {

using plotvane::LeafGeometry;
using plotvane::LeafSide;
using plotvane::seDoorWriter;
using plotvane::seWallElementWriter;
using test::DoorWords;
using test::OpeningPlan;
using test::OpeningTree;
using Children = std::vector<std::wstring>;

// Segments are compared by the text they are written as, with both points in order, so a reversed
// segment counts as different.
std::wstring Data(const olLn& line) { return plotvane::SegmentPathData(line); }

// The stored bytes, to see that writing changes nothing.
std::vector<std::uint8_t> Bytes(kShape& shape) { return *kShape::ObjectToMemory(shape); }

// ---- Opening geometry ----

TEST(OpeningGeometry, TheSegmentLiesAroundThePositionOnTheLine) {
  // The centre lies at position times the line's length, and the points half the width before and
  // after it in the line's direction. On the slanted line of length 500 the centre is (150, 200)
  // and 50 along it is (30, 40), which gives (120, 160) and (180, 240). Nothing is cut off at the
  // line's ends.
  const struct {
    const char* name;
    olLn line;
    double position;
    double width;
    const wchar_t* data;
  } cases[] = {
      {"a quarter along", olLn({0, 0}, {1000, 0}), 0.25, 100, L"M200,0 L300,0 "},
      {"width 0: both points at the centre", olLn({0, 0}, {1000, 0}), 0.5, 0, L"M500,0 L500,0 "},
      {"at the start: the span begins before it", olLn({0, 0}, {1000, 0}), 0.0, 100,
       L"M-50,0 L50,0 "},
      {"slanted 3-4-5", olLn({0, 0}, {300, 400}), 0.5, 100, L"M120,160 L180,240 "},
      {"backwards", olLn({1000, 0}, {0, 0}), 0.25, 100, L"M800,0 L700,0 "},
      {"an exact half toward zero", olLn({0, 0}, {0, 1000}), 0.5, 1, L"M0,499 L0,500 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Data(seWallElementWriter::GetOpening(c.line, c.position, c.width)), c.data);
  }
}

TEST(OpeningGeometry, TheSpanAlongTheWallAndThePocketDoorsOpenHalf) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  const seDoor& door = plan.AddDoor(wall, 0.5, 200, {});
  const sePocketDoor& left = plan.AddDoor<sePocketDoor>(wall, 0.5, 200, {.activeLeaf = 1});
  const sePocketDoor& right = plan.AddDoor<sePocketDoor>(wall, 0.5, 200, {.activeLeaf = 2});
  const sePocketDoor& unset = plan.AddDoor<sePocketDoor>(wall, 0.5, 200, {.activeLeaf = 0});
  using Span = std::pair<double, double>;
  // The span is position times the given wall length, less and plus half the width: 500 - 100 to
  // 500 + 100. A pocket door yields only its open half, the first for activeLeaf 1 or 0 and the
  // second for 2.
  EXPECT_EQ(plotvane::Qry_SpanAlongWall(door, 1000), (Span{400, 600}));
  EXPECT_EQ(plotvane::Qry_SpanAlongWall(left, 1000), (Span{400, 500}));
  EXPECT_EQ(plotvane::Qry_SpanAlongWall(right, 1000), (Span{500, 600}));
  EXPECT_EQ(plotvane::Qry_SpanAlongWall(unset, 1000), (Span{400, 500}))
      << "not drawn yet: a left door, as its first drawing makes it";
}

TEST(OpeningGeometry, APocketDoorCutsItsWallOnlyOverTheOpenHalf) {
  const struct {
    const char* name;
    std::int32_t activeLeaf;
    const wchar_t* path;
  } cases[] = {
      {"open half at the start", 1, L"M0,0 L400,0 M500,0 L1000,0"},
      {"open half at the stop", 2, L"M0,0 L500,0 M600,0 L1000,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    // The other half stays wall, since the leaf slides into it: with the open half at the start
    // the gap runs from 400 to 500 and the wall's line goes on over the pocket.
    plan.AddDoor<sePocketDoor>(wall, 0.5, 200, {.leafMode = 6, .activeLeaf = c.activeLeaf});
    EXPECT_EQ(plotvane::seWallWriter::BuildRenderPath(wall, plan.Parents(wall)), c.path);
  }
}

TEST(OpeningGeometry, TheOpeningRect) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // Width 200.2 and line weight 12: the rectangle takes its width from the door, not from the
  // segment of length 200, and its height from the line weight.
  seDoor& door = plan.AddDoor(wall, 0.5, 200.2, {}, 12);
  const struct {
    const char* name;
    olLn segment;
    bool noLine;
    std::int32_t height;
    // Upward the result is a full turn less three quarters, about pi / 2. The full turn is given
    // to eight decimals, so the comparison allows 1e-8.
    double rotation;
  } cases[] = {
      {"level: no rotation", olLn({400, 0}, {600, 0}), false, 12, 0.0},
      {"level backwards: no rotation either", olLn({600, 0}, {400, 0}), false, 12, 0.0},
      {"upward", olLn({0, 0}, {0, 200}), false, 12, 6.28318531 - 3 * std::numbers::pi / 2},
      {"no line: height 0", olLn({400, 0}, {600, 0}), true, 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one door and the flag is not taken back, so the case without a line has to
    // stay last.
    if (c.noLine) door.GetStyle().FlagBits |= kStyle::kFlagNoLine;
    const cfRect rect = seWallElementWriter::GetOpeningRect(door, c.segment);
    EXPECT_EQ(rect.Rect().centre, c.segment.Qry_MidPoint());
    EXPECT_EQ(rect.Rect().width, 201) << "the width rounded up";
    EXPECT_EQ(rect.Rect().height, c.height);
    EXPECT_NEAR(rect.Rect().rotation, c.rotation, 1e-8);
  }
}

TEST(OpeningGeometry, ThickLineBounds) {
  const struct {
    const char* name;
    olLn line;
    std::int32_t thickness;
    LRect box;
  } cases[] = {
      {"level", olLn({0, 0}, {100, 0}), 10, {0, 5, 100, -5}},
      {"upward", olLn({0, 0}, {0, 100}), 10, {-5, 100, 5, 0}},
      {"slanted 3-4-5, length 500", olLn({0, 0}, {300, 400}), 50, {-20, 415, 320, -15}},
      {"a point", olLn({7, 7}, {7, 7}), 10, {7, 12, 7, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plotvane::ThickLineBounds(c.line, c.thickness), c.box);
  }
}

// ---- Leaf and swing arc ----

TEST(DoorLeaf, BaseAndPivotOfEachHingeSide) {
  // The shrunk segment loses a quarter of the depth at each end, rounded down: 10 for 40, 2 for
  // 10. The pivot moves half the depth toward the open side, except when closed. The leaf is the
  // centre line of the panel, so it lies half the depth beside the pivot: at 90 degrees x is 410 +
  // 20, and y runs from 20 over the shrunk length 180 to 200.
  const olLn opening({400, 0}, {600, 0});
  const struct {
    const char* name;
    std::int32_t depth;
    // First whether the hinge is at the opening's start, then the angle in degrees. A positive
    // angle opens to the left from the start but to the right from the stop.
    LeafSide side;
    olLn shrunk;
    SPoint pivot;
    olLn leaf;
  } cases[] = {
      {"T = 10: 2 shorter at each end, the hinge 5 off toward the open side",
       10,
       {true, 90},
       olLn({402, 0}, {598, 0}),
       {402, 5},
       olLn({407, 5}, {407, 201})},
      {"closed: the hinge on the line",
       40,
       {true, 0},
       olLn({410, 0}, {590, 0}),
       {410, 0},
       olLn({410, 0}, {590, 0})},
      {"at the start, open to the left",
       40,
       {true, 90},
       olLn({410, 0}, {590, 0}),
       {410, 20},
       olLn({430, 20}, {430, 200})},
      {"at the start, open to the right",
       40,
       {true, -90},
       olLn({410, 0}, {590, 0}),
       {410, -20},
       olLn({430, -20}, {430, -200})},
      {"at the stop, open to the right",
       40,
       {false, 90},
       olLn({410, 0}, {590, 0}),
       {590, -20},
       olLn({570, -200}, {570, -20})},
      {"at the stop, open to the left",
       40,
       {false, -90},
       olLn({410, 0}, {590, 0}),
       {590, 20},
       olLn({570, 200}, {570, 20})},
      {"45 across the wall",
       40,
       {true, 45},
       olLn({410, 0}, {590, 0}),
       {410, 20},
       olLn({424, 6}, {551, 133})},
      {"-45 across the wall",
       40,
       {true, -45},
       olLn({410, 0}, {590, 0}),
       {410, -20},
       olLn({424, -6}, {551, -133})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LeafGeometry leaf = seDoorWriter::GetLeaf(opening, c.depth, c.side);
    EXPECT_EQ(Data(leaf.shrunk), Data(c.shrunk));
    EXPECT_EQ(leaf.pivot, c.pivot);
    EXPECT_EQ(Data(leaf.leaf), Data(c.leaf));
  }
}

TEST(DoorLeaf, APointStaysAPoint) {
  // A line without length has no direction, so neither the shortening nor the offsets apply,
  // though the angle is 90.
  const LeafGeometry leaf = seDoorWriter::GetLeaf(olLn({5, 5}, {5, 5}), 40, {true, 90});
  EXPECT_EQ(Data(leaf.shrunk), L"M5,5 L5,5 ");
  EXPECT_EQ(leaf.pivot, SPoint(5, 5));
  EXPECT_EQ(Data(leaf.leaf), L"M5,5 L5,5 ");
}

TEST(DoorLeaf, TheSwingArcFromFifteenDegrees) {
  // Only the size of the angle is tested against 15, so both signs behave alike. The arc follows
  // the closing door, which makes it clockwise for a positive angle at either hinge and
  // counterclockwise for a negative one.
  const olLn opening({400, 0}, {600, 0});
  const struct {
    const char* name;
    LeafSide side;
    bool arc;
    SPoint start;
    SPoint end;
    std::uint8_t direction;
  } cases[] = {
      {"14: none", {true, 14}, false, {}, {}, 0},
      {"-14: none", {true, -14}, false, {}, {}, 0},
      {"15: from the free end to the closed end, lw / 2 to the open side",
       {true, 15},
       true,
       {589, 47},
       {590, 6},
       olArc::kClockwise},
      {"-15", {true, -15}, true, {589, -47}, {590, -6}, olArc::kCounterClockwise},
      {"90 at the start", {true, 90}, true, {430, 200}, {590, 6}, olArc::kClockwise},
      {"90 at the stop: toward the closed start",
       {false, 90},
       true,
       {570, -200},
       {410, -6},
       olArc::kClockwise},
      {"-90 at the stop", {false, -90}, true, {570, 200}, {410, 6}, olArc::kCounterClockwise},
      {"-14 at the stop: none", {false, -14}, false, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LeafGeometry leaf = seDoorWriter::GetLeaf(opening, 40, c.side);
    const std::optional<olArc> arc = seDoorWriter::BuildSweepArc(leaf, c.side, 12, 0, 0);
    ASSERT_EQ(arc.has_value(), c.arc);
    if (!c.arc) continue;
    EXPECT_EQ(arc->Qry_StartPoint(), c.start);
    EXPECT_EQ(arc->Qry_EndPoint(), c.end);
    EXPECT_EQ(arc->Qry_Centre(), leaf.pivot);
    // The free end lies 20 beside the pivot and 180 along the leaf, so the radius is the root of
    // 20 * 20 + 180 * 180, about 181, a little more than the leaf's length.
    EXPECT_EQ(arc->Qry_Radius(), 181);
    EXPECT_EQ(arc->Qry_Direction(), c.direction);
  }
}

TEST(DoorLeaf, TheArcIsTrimmedAtBothEnds) {
  const LeafSide side{true, 90};
  const LeafGeometry leaf = seDoorWriter::GetLeaf(olLn({400, 0}, {600, 0}), 40, side);
  // The last two arguments are lengths along the arc, taken off at its start and its end. 60 on a
  // radius of 181 is about 19 degrees and moves the start from (430, 200) to (487, 184); 20 moves
  // the end from (590, 6) to (590, 26). The whole arc is about 279 long, so 400 cannot be taken
  // from it.
  const std::optional<olArc> arc = seDoorWriter::BuildSweepArc(leaf, side, 12, 60, 20);
  ASSERT_TRUE(arc.has_value());
  EXPECT_EQ(arc->Qry_StartPoint(), SPoint(487, 184));
  EXPECT_EQ(arc->Qry_EndPoint(), SPoint(590, 26));
  // Trims longer than the arc leave it whole.
  const std::optional<olArc> whole = seDoorWriter::BuildSweepArc(leaf, side, 12, 400, 20);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->Qry_StartPoint(), SPoint(430, 200));
}

// ---- Doorway and standard door ----

TEST(DoorWriter, ADoorwayWritesOnlyItsOpening) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // With leafMode 0 there is no leaf, so the angle 90 has no effect: no render or sweep path, no
  // stroke colour on the group, no ndepth, and the extents stay empty. The opening is written with
  // opacity 0, as an invisible line of weight 12.
  seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 0, .leafPos1 = 90});
  LRect extents;
  // The tree answers a missing attribute with "(none)" and a missing path with "(no element)", so
  // absence can be compared as text.
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Children(), (Children{L"metadata", L"path:opening"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-role"), L"doorway");
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureWallOpening");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"(none)");
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M400,0 L600,0 ");
  EXPECT_EQ(tree.Path(L"opening", L"trv-agent"), L"polyArc");
  EXPECT_EQ(tree.Path(L"opening", L"stroke-opacity"), L"0");
  EXPECT_EQ(tree.Path(L"opening", L"stroke-width"), L"12");
  EXPECT_EQ(tree.Meta(L"nversion"), L"1");
  EXPECT_EQ(tree.Meta(L"nkey"), std::to_wstring(door.Qry_Id()));
  EXPECT_EQ(tree.Meta(L"nparentWallKey"), std::to_wstring(wall.Qry_Id()));
  EXPECT_EQ(tree.Meta(L"npositionPct"), L"0.5");
  EXPECT_EQ(tree.Meta(L"nlength"), L"200");
  EXPECT_EQ(tree.Meta(L"ndepth"), L"(none)");
  EXPECT_EQ(extents, LRect{});
}

TEST(DoorWriter, TheStandardDoorsLeafAndSweep) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // leafMode 1 hinges the leaf at the start, so leafPos1 gives the angle and nopenAtStop is
  // written as 0. The thickness is not given here and comes out as 40.
  seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .leafPos1 = 90});
  // The box joins what the door draws: the leaf covers x 410 to 450 and y 20 to 200, and the arc
  // from (487, 184) to (590, 26) extends it to x 590.
  LRect extents;
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Children(),
            (Children{L"metadata", L"path:opening", L"path:render", L"path:sweep"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-role"), L"door");
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureDoorStandard");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"#808080");
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M400,0 L600,0 ");
  EXPECT_EQ(tree.Path(L"render", L"d"), L"M430,20 L430,200 ");
  EXPECT_EQ(tree.Path(L"render", L"trv-agent"), L"polyArc");
  EXPECT_EQ(tree.Path(L"render", L"stroke-width"), L"40");
  // Trimmed by 1.5 T at its start and 0.5 T at its end.
  EXPECT_EQ(tree.Path(L"sweep", L"d"), L"M487,184 A181.176709,181.176709 0 0 0 590,26 ");
  // A quarter of the leaf thickness, 40 / 4. The radius in the arc above is the distance from the
  // pivot (410, 20) to the trimmed start (487, 184), the root of 77 * 77 + 164 * 164.
  EXPECT_EQ(tree.Path(L"sweep", L"stroke-width"), L"10");
  EXPECT_EQ(tree.Meta(L"ndepth"), L"40");
  EXPECT_EQ(tree.Meta(L"nopenAtStart"), L"90");
  EXPECT_EQ(tree.Meta(L"nopenAtStop"), L"0");
  // The leaf 40 thick and the arc's box.
  EXPECT_EQ(extents, (LRect{410, 200, 590, 20}));
}

TEST(DoorWriter, SweepsFromFifteenDegreesOnEitherHingeAndSide) {
  const struct {
    const char* name;
    // leafMode picks the hinge and with it the angle that counts: 1 reads leafPos1, 2 reads
    // leafPos2. The other side is written as 0 even when it holds an angle.
    DoorWords words;
    bool sweep;
    const wchar_t* atStart;
    const wchar_t* atStop;
  } cases[] = {
      {"14 at the start", {.leafMode = 1, .leafPos1 = 14}, false, L"14", L"0"},
      {"-14 at the start", {.leafMode = 1, .leafPos1 = -14}, false, L"-14", L"0"},
      {"15 at the start", {.leafMode = 1, .leafPos1 = 15}, true, L"15", L"0"},
      {"-15 at the start", {.leafMode = 1, .leafPos1 = -15}, true, L"-15", L"0"},
      {"14 at the stop", {.leafMode = 2, .leafPos2 = 14}, false, L"0", L"14"},
      {"-15 at the stop, the start's angle ignored",
       {.leafMode = 2, .leafPos1 = 90, .leafPos2 = -15},
       true,
       L"0",
       L"-15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    OpeningTree tree(plan.Write(plan.AddDoor(wall, 0.5, 200, c.words)));
    EXPECT_EQ(tree.Path(L"sweep", L"d") != L"(no element)", c.sweep);
    EXPECT_EQ(tree.Meta(L"nopenAtStart"), c.atStart);
    EXPECT_EQ(tree.Meta(L"nopenAtStop"), c.atStop);
  }
}

TEST(DoorWriter, AHingeAtTheStopTurnsTheLeafAboutTheEnd) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // The mirror image of a hinge at the start: the trimmed arc begins at 590 - 77 = 513, and its
  // sweep flag changes from 0 to 1 because it now runs counterclockwise.
  OpeningTree tree(plan.Write(plan.AddDoor(wall, 0.5, 200, {.leafMode = 2, .leafPos2 = -90})));
  EXPECT_EQ(tree.Path(L"render", L"d"), L"M570,200 L570,20 ");
  EXPECT_EQ(tree.Path(L"sweep", L"d"), L"M513,184 A181.176709,181.176709 0 0 1 410,26 ");
}

// ---- Preparation ----

TEST(DoorPreparation, EveryKindGetsTwoInchesAtTheDrawingsScale) {
  // Two inches are a sixth of a foot: 762 / 6 = 127 and 240 / 6 = 40. A metre of 2500 units gives
  // 2500 * 0.0508 = 127, and at one unit an inch the depth is just 2.
  const struct {
    const char* name;
    kScale scale;
    std::int32_t depth;
  } cases[] = {
      {"inches, divisor 1", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1), 2},
      {"762 a foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762), 127},
      {"2500 a metre", kScale(kScale::kPaperInch, kScale::kRealMetre, 100.0, 2500), 127},
      {"240 a foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 240), 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    plan.drawing.SetScale(c.scale);
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    // The stored 77 has to be overwritten, not kept as a value already set. The three doors are of
    // different classes, and one broadcast to the structure must reach them all.
    seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .thickness = 77});
    sePocketDoor& pocket = plan.AddDoor<sePocketDoor>(wall, 0.2, 100, {.leafMode = 6});
    seGarageDoor& garage = plan.AddDoor<seGarageDoor>(wall, 0.8, 100, {.leafMode = 4});
    kBroadcastResources payload(nullptr, nullptr);
    plotvane::PrepareBroadcastPayload(payload);
    payload.drawing = &plan.drawing;
    plan.structure.Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
    EXPECT_EQ(door.Qry_LeafThickness(), c.depth);
    EXPECT_EQ(pocket.Qry_LeafThickness(), c.depth);
    EXPECT_EQ(garage.Qry_LeafThickness(), c.depth);
  }
}

TEST(DoorPreparation, OnlyTheExactNameWithADrawing) {
  // The name is compared with its case, and without a drawing there is no scale to measure two
  // inches by. In each case the stored 77 must survive.
  const struct {
    const char* name;
    const wchar_t* command;
    bool drawing;
  } cases[] = {
      {"another case", L"svg_preconvert_prepare", true},
      {"another broadcast", L"GET_SHAPE_METRICS", true},
      {"no drawing", L"SVG_PRECONVERT_PREPARE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .thickness = 77});
    kBroadcastResources payload(nullptr, nullptr);
    plotvane::PrepareBroadcastPayload(payload);
    if (c.drawing) payload.drawing = &plan.drawing;
    plan.structure.Ntfy_broadcast(c.command, L"", &payload);
    EXPECT_EQ(door.Qry_LeafThickness(), 77);
  }
}

TEST(DoorPreparation, DepthTwoAfterPreparationAndThreeWritesASweepOfWidthZero) {
  // The sweep's width is the depth divided by 4 in whole numbers, so 2 and 3 give 0 and 4 gives 1.
  // The path is still written at width 0.
  const struct {
    const char* name;
    bool prepare;
    std::int32_t thickness;
    const wchar_t* depth;
    const wchar_t* sweepWidth;
  } cases[] = {
      {"prepared at inches, divisor 1", true, 77, L"2", L"0"},
      {"depth 3 as stored", false, 3, L"3", L"0"},
      {"depth 4 as stored", false, 4, L"4", L"1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    plan.drawing.SetScale(kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1));
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    seDoor& door =
        plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .leafPos1 = 90, .thickness = c.thickness});
    if (c.prepare) {
      kBroadcastResources payload(nullptr, nullptr);
      plotvane::PrepareBroadcastPayload(payload);
      payload.drawing = &plan.drawing;
      plan.structure.Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
    }
    OpeningTree tree(plan.Write(door));
    EXPECT_EQ(tree.Meta(L"ndepth"), c.depth);
    EXPECT_EQ(tree.Path(L"sweep", L"stroke-width"), c.sweepWidth);
  }
}

// ---- French door ----

TEST(FrenchDoorWriter, TwoLeavesOverTheHalvesAndTheStopAngleNegated) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // Each leaf takes half of the opening, the first hinged at 400 and the second at 600. For depth
  // 40 the first half shrinks to 410 to 490, so its leaf is 80 long and ends at y 100. Equal
  // angles open the leaves to opposite sides, because a positive angle at the stop opens to the
  // right; hence the second reaches y -100.
  seFrenchDoor& door =
      plan.AddDoor<seFrenchDoor>(wall, 0.5, 200, {.leafMode = 3, .leafPos1 = 90, .leafPos2 = 90});
  LRect extents;
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Children(), (Children{L"metadata", L"path:opening", L"path:door1", L"path:sweep1",
                                       L"path:door2", L"path:sweep2"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureDoorFrench");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"#808080");
  EXPECT_EQ(tree.Path(L"door1", L"d"), L"M430,20 L430,100 ");
  EXPECT_EQ(tree.Path(L"door2", L"d"), L"M570,-100 L570,-20 ");
  EXPECT_EQ(tree.Path(L"door1", L"stroke-width"), L"40");
  EXPECT_EQ(tree.Path(L"sweep2", L"stroke-width"), L"10");
  EXPECT_EQ(tree.Meta(L"nopenAtStart"), L"90");
  // With the sign of the stop's angle turned, leaves that open to the same side carry equal signs
  // in the metadata: stored 90 and -90 are written as 90 and 90.
  EXPECT_EQ(tree.Meta(L"nopenAtStop"), L"-90");
  EXPECT_EQ(tree.Meta(L"ndepth"), L"(none)");
  EXPECT_EQ(extents.top, 100);
  EXPECT_EQ(extents.bottom, -100);
}

TEST(FrenchDoorWriter, BothLeavesOpenToOneSideAndClosedLeavesHaveNoSweeps) {
  const struct {
    const char* name;
    std::int32_t pos1;
    std::int32_t pos2;
    // Each leaf is tested against 15 degrees by itself: 10 gets no sweep while -20 does.
    Children children;
    const wchar_t* door2;
  } cases[] = {
      {"(90, -90): both to the left",
       90,
       -90,
       {L"metadata", L"path:opening", L"path:door1", L"path:sweep1", L"path:door2", L"path:sweep2"},
       L"M570,100 L570,20 "},
      {"closed",
       0,
       0,
       {L"metadata", L"path:opening", L"path:door1", L"path:door2"},
       L"M510,0 L590,0 "},
      {"10 and -20: only the second sweeps",
       10,
       -20,
       {L"metadata", L"path:opening", L"path:door1", L"path:door2", L"path:sweep2"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    OpeningTree tree(plan.Write(plan.AddDoor<seFrenchDoor>(
        wall, 0.5, 200, {.leafMode = 3, .leafPos1 = c.pos1, .leafPos2 = c.pos2})));
    EXPECT_EQ(tree.Children(), c.children);
    if (c.door2 != nullptr) {
      EXPECT_EQ(tree.Path(L"door2", L"d"), c.door2);
    }
    EXPECT_EQ(tree.Meta(L"nopenAtStop"), std::to_wstring(-c.pos2));
  }
}

// ---- Garage door ----

// A rectangle of walls (0, 0) to (1000, 800): the inside lies above the bottom wall.
seWall& Rectangle(OpeningPlan& plan) {
  // The walls run anticlockwise, so the inside is to the left of each. A garage test picks them by
  // position, 0 for the bottom and 2 for the top, so their order must stay.
  seWall& bottom = plan.AddWall({0, 0}, {1000, 0});
  plan.AddWall({1000, 0}, {1000, 800});
  plan.AddWall({1000, 800}, {0, 800});
  plan.AddWall({0, 800}, {0, 0});
  return bottom;
}

TEST(GarageDoorWriter, ThePanelAndTheOverheadDoorInsideTheBuilding) {
  OpeningPlan plan;
  seWall& wall = Rectangle(plan);
  seGarageDoor& door = plan.AddDoor<seGarageDoor>(
      wall, 0.5, 200, {.leafMode = 4, .leafPos1 = 30, .elemDepth = 300, .activeLeaf = 0});
  const std::vector<std::uint8_t> before = Bytes(door);
  LRect extents;
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Children(), (Children{L"metadata", L"path:render", L"path:opening", L"path:door",
                                       L"path:overheadFill", L"path:overheadVisual"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureDoorGarage");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"#808080");
  EXPECT_EQ(tree.Path(L"render", L"d"), L"M400,0 L600,0 ");
  // The render path comes first and is 14 wide. The white opening path lies on top, 12 wide and 1
  // shorter at each end, so a border of 1 shows all round. The door line, half of 12 wide, goes
  // over both.
  EXPECT_EQ(tree.Path(L"render", L"stroke-width"), L"14");
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M401,0 L599,0 ") << "a sixth of lw shorter";
  EXPECT_EQ(tree.Path(L"opening", L"stroke"), L"#FFFFFF");
  EXPECT_EQ(tree.Path(L"opening", L"stroke-width"), L"12");
  EXPECT_EQ(tree.Path(L"door", L"d"), L"M400,0 L600,0 ");
  EXPECT_EQ(tree.Path(L"door", L"stroke-width"), L"6");
  // A line through the middle of the overhead door, half of 300 inside the wall; its stroke, as
  // wide as the door is deep, covers the area from the wall to y 300.
  EXPECT_EQ(tree.Path(L"overheadFill", L"d"), L"M400,150 L600,150 ");
  EXPECT_EQ(tree.Path(L"overheadFill", L"stroke"), L"transparent");
  EXPECT_EQ(tree.Path(L"overheadFill", L"stroke-width"), L"300");
  // Three sides and one diagonal in a single stroke, then the other diagonal. It starts at y 6,
  // half the line weight off the wall.
  EXPECT_EQ(tree.Path(L"overheadVisual", L"d"),
            L"M400,6 L400,300 L600,300 L600,6 L400,300 M400,6 L600,300");
  EXPECT_EQ(tree.Path(L"overheadVisual", L"trv-agent"), L"(none)");
  // Half an inch at 762 units a foot: 31.75.
  EXPECT_EQ(tree.Path(L"overheadVisual", L"stroke-width"), L"32");
  EXPECT_EQ(tree.Path(L"overheadVisual", L"stroke-dasharray"), L"256,64");
  EXPECT_EQ(tree.Meta(L"nheight"), L"300");
  EXPECT_EQ(tree.Meta(L"bshowOverhead"), L"true");
  EXPECT_EQ(extents, (LRect{400, 300, 600, 300}));
  EXPECT_EQ(Bytes(door), before) << "the length is as it was";
}

TEST(GarageDoorWriter, TheOverheadSideFacesTheWallsCentre) {
  const struct {
    const char* name;
    int wall;  // 0 bottom, 2 top (running backwards)
    // Without the structure there are no other walls to compare with, so the side falls back to
    // +1, the left of the opening's direction.
    bool inStructure;
    int side;
    const wchar_t* fill;
  } cases[] = {
      {"the bottom wall: up", 0, true, 1, L"M400,150 L600,150 "},
      {"the top wall, leftward: its left is down, inside", 2, true, 1, L"M600,650 L400,650 "},
      {"outside a structure: +1", 0, false, 1, L"M400,150 L600,150 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    Rectangle(plan);
    const auto& wall = dynamic_cast<const seWall&>(*plan.structure.Qry_Walls().Members()[c.wall]);
    seGarageDoor& door =
        plan.AddDoor<seGarageDoor>(wall, 0.5, 200, {.leafMode = 4, .elemDepth = 300});
    // The side is relative to the opening's direction, so the call needs the opening as it runs
    // along the wall. On the top wall that is from 600 to 400, whose left is down, at 800 - 150 =
    // 650.
    const olLn opening = seWallElementWriter::GetOpening(wall.Qry_WorkingLine(), 0.5, 200);
    EXPECT_EQ(plotvane::seGarageDoorWriter::Qry_OverheadSide(door, opening,
                                                             plan.Parents(door, c.inStructure)),
              c.side);
    OpeningTree tree(plan.Write(door, nullptr, true, c.inStructure));
    EXPECT_EQ(tree.Path(L"overheadFill", L"d"), c.fill);
  }
  // A wall below the others, running leftward: its right side faces them.
  OpeningPlan plan;
  Rectangle(plan);
  // The side must come out as -1 here, and the depth 100 puts the middle of the fill 50 toward the
  // rectangle, at y -450.
  seWall& outside = plan.AddWall({1000, -500}, {0, -500});
  seGarageDoor& door =
      plan.AddDoor<seGarageDoor>(outside, 0.5, 200, {.leafMode = 4, .elemDepth = 100});
  const olLn opening = seWallElementWriter::GetOpening(outside.Qry_WorkingLine(), 0.5, 200);
  EXPECT_EQ(plotvane::seGarageDoorWriter::Qry_OverheadSide(door, opening, plan.Parents(door)), -1);
  OpeningTree tree(plan.Write(door));
  EXPECT_EQ(tree.Path(L"overheadFill", L"d"), L"M600,-450 L400,-450 ");
}

TEST(GarageDoorWriter, WithoutTheOverheadDoorThreePathsAndStillTheHeight) {
  OpeningPlan plan;
  seWall& wall = Rectangle(plan);
  // showOverhead 0 drops both overhead paths, but the depth is still written as nheight. The
  // extents stay empty, so the three remaining paths add nothing to them.
  seGarageDoor& door = plan.AddDoor<seGarageDoor>(
      wall, 0.5, 200, {.leafMode = 4, .elemDepth = 5320, .showOverhead = 0});
  LRect extents;
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Children(),
            (Children{L"metadata", L"path:render", L"path:opening", L"path:door"}));
  EXPECT_EQ(tree.Meta(L"nheight"), L"5320");
  EXPECT_EQ(tree.Meta(L"bshowOverhead"), L"false");
  EXPECT_EQ(extents, LRect{});
}

TEST(GarageDoorWriter, WithoutADrawingTheHalfInchIsZero) {
  OpeningPlan plan;
  seWall& wall = Rectangle(plan);
  // The last argument is a line weight of 0, and the write below leaves the drawing out of the
  // context. With no scale to measure by, the stroke and both dash lengths come out as 0.
  seGarageDoor& door =
      plan.AddDoor<seGarageDoor>(wall, 0.5, 200, {.leafMode = 4, .elemDepth = 300}, 0);
  OpeningTree tree(plan.Write(door, nullptr, false));
  EXPECT_EQ(tree.Path(L"overheadVisual", L"stroke-width"), L"0");
  EXPECT_EQ(tree.Path(L"overheadVisual", L"stroke-dasharray"), L"0,0");
  EXPECT_EQ(tree.Path(L"render", L"stroke-width"), L"0");
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M400,0 L600,0 ") << "lw 0 shortens nothing";
}

// ---- Pocket door ----

TEST(PocketDoorWriter, TheLeafSlidesFromTheOpenHalfIntoThePocket) {
  const struct {
    const char* name;
    DoorWords words;
    const wchar_t* open;
    const wchar_t* pocket;
    const wchar_t* leaf;
    const wchar_t* atStart;
    // Counted from the opening's start in both kinds: leafPos1 / 100 with the open half at the
    // start, 1 + leafPos2 / 100 with it at the stop, where leafPos2 runs from 0 down to -100. The
    // leaf begins at 400 plus this share of the half width 100, so 0.4 gives 440 and 0.6 gives
    // 460.
    const wchar_t* position;
  } cases[] = {
      {"at the start, 0: over the open half",
       {.leafMode = 6, .leafPos1 = 0, .activeLeaf = 1},
       L"M400,0 L500,0 ",
       L"M500,0 L600,0 ",
       L"M400,0 L500,0 ",
       L"true",
       L"0"},
      {"at the start, 100: over the pocket half",
       {.leafMode = 6, .leafPos1 = 100, .activeLeaf = 1},
       L"M400,0 L500,0 ",
       L"M500,0 L600,0 ",
       L"M500,0 L600,0 ",
       L"true",
       L"1"},
      {"at the start, 40",
       {.leafMode = 6, .leafPos1 = 40, .activeLeaf = 1},
       L"M400,0 L500,0 ",
       L"M500,0 L600,0 ",
       L"M440,0 L540,0 ",
       L"true",
       L"0.4"},
      {"at the stop, 0: over the open half",
       {.leafMode = 6, .leafPos2 = 0, .activeLeaf = 2},
       L"M500,0 L600,0 ",
       L"M400,0 L500,0 ",
       L"M500,0 L600,0 ",
       L"false",
       L"1"},
      {"at the stop, -100: over the pocket half",
       {.leafMode = 6, .leafPos2 = -100, .activeLeaf = 2},
       L"M500,0 L600,0 ",
       L"M400,0 L500,0 ",
       L"M400,0 L500,0 ",
       L"false",
       L"0"},
      {"at the stop, -40",
       {.leafMode = 6, .leafPos2 = -40, .activeLeaf = 2},
       L"M500,0 L600,0 ",
       L"M400,0 L500,0 ",
       L"M460,0 L560,0 ",
       L"false",
       L"0.6"},
      {"not drawn yet (activeLeaf 0): at the start",
       {.leafMode = 6, .leafPos1 = 0, .activeLeaf = 0},
       L"M400,0 L500,0 ",
       L"M500,0 L600,0 ",
       L"M400,0 L500,0 ",
       L"true",
       L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    LRect extents;
    OpeningTree tree(plan.Write(plan.AddDoor<sePocketDoor>(wall, 0.5, 200, c.words), &extents));
    EXPECT_EQ(tree.Children(),
              (Children{L"metadata", L"path:opening", L"path:pocket", L"path:render"}));
    EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureDoorPocket");
    EXPECT_EQ(tree.Path(L"opening", L"d"), c.open);
    EXPECT_EQ(tree.Path(L"pocket", L"d"), c.pocket);
    EXPECT_EQ(tree.Path(L"render", L"d"), c.leaf);
    EXPECT_EQ(tree.Meta(L"bwallOpeningAtStart"), c.atStart);
    EXPECT_EQ(tree.Meta(L"ndoorPositionPct"), c.position);
    EXPECT_EQ(extents, LRect{}) << "the pocket door writes no extents";
  }
}

TEST(PocketDoorWriter, ThePocketIsWhiteAndOneAndAHalfLeavesWide) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  OpeningTree tree(
      plan.Write(plan.AddDoor<sePocketDoor>(wall, 0.5, 200, {.leafMode = 6, .thickness = 41})));
  EXPECT_EQ(tree.Path(L"pocket", L"stroke"), L"#FFFFFF");
  // One and a half times 41 is 61.5, cut to 61.
  EXPECT_EQ(tree.Path(L"pocket", L"stroke-width"), L"61");
  EXPECT_EQ(tree.Path(L"render", L"stroke-width"), L"41");
  EXPECT_EQ(tree.Path(L"opening", L"stroke-width"), L"12");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"#808080");
}

// ---- Sliding door ----

TEST(SlidingDoorWriter, PanelsOnEitherSideSlidByTheirPercentages) {
  // A panel is 100 + 32 = 132 long, so the two overlap when closed. Each can slide by 200 - 132 =
  // 68: at 50 percent the first moves from 400 to 434. The second starts at the stop and moves
  // back with a negative leafPos2, from 468 to 434. They lie half the thickness, 20, to either
  // side of the line.
  const struct {
    const char* name;
    std::int32_t pos1;
    std::int32_t pos2;
    bool drawing;
    const wchar_t* door1;
    const wchar_t* door2;
    LRect extents;
    // Both shares are written as positive numbers, so the sign of leafPos2 is turned.
    const wchar_t* pct1;
    const wchar_t* pct2;
  } cases[] = {
      {"closed: half the opening plus half an inch (32)",
       0,
       0,
       true,
       L"M400,20 L532,20 ",
       L"M468,-20 L600,-20 ",
       {400, 20, 532, 20},
       L"0",
       L"0"},
      {"both open all the way",
       100,
       -100,
       true,
       L"M468,20 L600,20 ",
       L"M400,-20 L532,-20 ",
       {468, 20, 600, 20},
       L"1",
       L"1"},
      {"half open",
       50,
       -50,
       true,
       L"M434,20 L566,20 ",
       L"M434,-20 L566,-20 ",
       {434, 20, 566, 20},
       L"0.5",
       L"0.5"},
      {"no drawing: half an inch is 0",
       0,
       0,
       false,
       L"M400,20 L500,20 ",
       L"M500,-20 L600,-20 ",
       {400, 20, 500, 20},
       L"0",
       L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    LRect extents;
    OpeningTree tree(
        plan.Write(plan.AddDoor<seSlidingDoor>(
                       wall, 0.5, 200, {.leafMode = 5, .leafPos1 = c.pos1, .leafPos2 = c.pos2}),
                   &extents, c.drawing));
    EXPECT_EQ(tree.Children(),
              (Children{L"metadata", L"path:opening", L"path:door1", L"path:door2"}));
    EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureDoorSliding");
    EXPECT_EQ(tree.Path(L"door1", L"d"), c.door1);
    EXPECT_EQ(tree.Path(L"door2", L"d"), c.door2);
    EXPECT_EQ(tree.Path(L"door2", L"stroke-width"), L"40");
    EXPECT_EQ(extents, c.extents) << "panel 1 only";
    EXPECT_EQ(tree.Meta(L"npctOpenDoor1"), c.pct1);
    EXPECT_EQ(tree.Meta(L"npctOpenDoor2"), c.pct2);
  }
}

// ---- Words read from a file ----

TEST(DoorWords, ExtremeStoredWordsAreWrittenWithoutWrapping) {
  // The extremes show where a 32-bit word would not be enough. Turning the sign of the least value
  // gives 2147483648, one more than the word can hold, and one and a half times the greatest gives
  // 3221225470.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  OpeningPlan plan;
  seWall& wall = Rectangle(plan);
  OpeningTree french(plan.Write(plan.AddDoor<seFrenchDoor>(
      wall, 0.5, 200, {.leafMode = 3, .leafPos1 = kMin, .leafPos2 = kMin})));
  EXPECT_EQ(french.Meta(L"nopenAtStart"), L"-2147483648");
  EXPECT_EQ(french.Meta(L"nopenAtStop"), L"2147483648");
  OpeningTree pocket(plan.Write(plan.AddDoor<sePocketDoor>(
      wall, 0.5, 200, {.leafMode = 6, .leafPos2 = kMax, .thickness = kMax, .activeLeaf = 2})));
  EXPECT_EQ(pocket.Path(L"pocket", L"stroke-width"), L"3221225470");
  // This is 1 + 2147483647 / 100, the position for an open half at the stop, with no limit to the
  // range 0 to 1.
  EXPECT_EQ(pocket.Meta(L"ndoorPositionPct"), L"21474837.47");
  OpeningTree sliding(plan.Write(plan.AddDoor<seSlidingDoor>(
      wall, 0.5, 200, {.leafMode = 5, .leafPos1 = kMin, .leafPos2 = kMin})));
  EXPECT_EQ(sliding.Meta(L"npctOpenDoor2"), L"21474836.48");
  OpeningTree garage(
      plan.Write(plan.AddDoor<seGarageDoor>(wall, 0.5, 200, {.leafMode = 4, .elemDepth = kMin})));
  EXPECT_EQ(garage.Meta(L"nheight"), L"-2147483648");
  OpeningTree standard(plan.Write(plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .leafPos1 = kMin})));
  EXPECT_EQ(standard.Meta(L"nopenAtStart"), L"-2147483648");
  // The size of the least value does not fit the word either, yet the angle must still count as 15
  // or more.
  EXPECT_NE(standard.Path(L"sweep", L"d"), L"(no element)");
}

// ---- Lines from the wall ----

TEST(OpeningLines, PathsOnTheBaseLineAndExtentsOnTheWorkingLine) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  // The structure turned a quarter about the origin: the working line runs up the y axis.
  wall.SetWorkingLine(olLn({0, 0}, {0, 1000}));
  seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .leafPos1 = 90});
  door.SetLineCopy(olLn({5, 5}, {9, 9}));  // a stale copy is not used
  // LinesOf gives the wall's base line as face and its working line as wall. They differ in this
  // turned structure, so taking one for the other would show in the path or in the extents.
  const auto lines = seWallElementWriter::LinesOf(door, plan.Parents(door));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(Data(lines->face), L"M0,0 L1000,0 ");
  EXPECT_EQ(Data(lines->wall), L"M0,0 L0,1000 ");
  // On a level line the box is x 410 to 590 and y 20 to 200. The quarter turn takes (x, y) to (-y,
  // x), hence x from -200 to -20 and y from 410 to 590.
  LRect extents;
  OpeningTree tree(plan.Write(door, &extents));
  EXPECT_EQ(tree.Path(L"render", L"d"), L"M430,20 L430,200 ");
  // The leaf and the arc turned with the working line: left of it is -x.
  EXPECT_EQ(extents, (LRect{-200, 590, -20, 410}));
}

TEST(OpeningLines, AnOpeningWithoutItsWallWritesNothing) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  seDoor& door = plan.AddDoor(wall, 0.5, 200, {.leafMode = 1, .leafPos1 = 90});
  seWin& window = plan.AddWindow(wall, 0.25, 100);
  // No wall has this id, so the lines cannot be found through the structure, and nothing else
  // stands in for them: not even metadata is written.
  door.SetLineId(999);
  window.SetLineId(999);
  test::SvgWriter writer;
  writer.Element(L"g");
  for (kShape* shape : std::vector<kShape*>{&door, &window}) {
    kParentResources parents = plan.Parents(*shape);
    LRect extents;
    plotvane::RenderSvg(*shape, writer.context, parents, extents);
    EXPECT_EQ(extents, LRect{});
  }
  EXPECT_EQ(writer.Current(), L"<g/>");
}

TEST(OpeningLines, OutsideAStructureTheOwnLineCopy) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  seDoor& door = plan.AddDoor(wall, 0.5, 200, {});
  // With no structure in the context the wall cannot be looked up, so the door's own copy counts.
  // It lies at y 100 while the wall is at 0, which tells the two apart.
  door.SetLineCopy(olLn({0, 100}, {1000, 100}));
  OpeningTree tree(plan.Write(door, nullptr, true, false));
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M400,100 L600,100 ");
}

TEST(OpeningLines, ABareWallElementWritesNothing) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  auto element = std::make_unique<seWallElement>(wall.Qry_Id(), wall.Qry_WorkingLine(), 0.5, 100);
  // Taken before the move, which empties the pointer. The wall list then owns the element, and the
  // reference still names the same object.
  seWallElement& added = *element;
  plan.structure.Qry_Walls().AddTail(std::move(element));
  test::SvgWriter writer;
  writer.Element(L"g");
  kParentResources parents = plan.Parents(added);
  LRect extents;
  plotvane::RenderSvg(added, writer.context, parents, extents);
  EXPECT_EQ(writer.Current(), L"<g/>");
  // The element draws nothing itself, but its span counts: 500 - 50 to 500 + 50 is left out of the
  // wall's path.
  EXPECT_EQ(plotvane::seWallWriter::BuildRenderPath(wall, plan.Parents(wall)),
            L"M0,0 L450,0 M550,0 L1000,0")
      << "it still cuts its wall";
}

}  // namespace
}  // namespace plotvane_door_writer_test
