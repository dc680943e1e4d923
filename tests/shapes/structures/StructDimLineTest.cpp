// The structure dimension line's model and label: new-line state, copies, moves, the extent,
// the property ids, both layouts, the free spot searches against lines, walls, the marker and
// the name label, and the outside probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/SPointPrint.h"

#include "DimLineTestKit.h"

namespace shapes_structures_struct_dim_line_test {
namespace {

using dimline_test::DimLine;
using dimline_test::Walls;
using Lines = std::vector<std::unique_ptr<kStructDimLine>>;

SPoint Centre(const LRect& rect) { return RectCenter(rect); }

// The y axis points up, so top is the larger value. Points on the edges count as inside.
bool Inside(const LRect& rect, const SPoint& point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
         point.y <= rect.top;
}

class StructDimLineLabel : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  // A horizontal line of 3000 units laid out beside itself: the label sits above it.
  std::unique_ptr<kStructDimLine> Laid(SPoint start, SPoint end, const std::wstring& key = L"") {
    // The label text is the same for all lines made here, so their label rects have one size and
    // tests can compare places alone.
    auto line = DimLine(start, end, L"25'", key);
    line->LayoutLabelBeside(screen_.Sdc(), measure_.Dc());
    return line;
  }

  // The label's top-left corner.
  static SPoint Corner(const kStructDimLine& line) {
    return SPoint(line.Qry_LabelRect().left, line.Qry_LabelRect().top);
  }

  // The top-left corner the search puts the label's rect at for a fraction of the line.
  static SPoint CornerAt(const kStructDimLine& line, double fraction) {
    const SPoint at = line.Outline().Qry_PointAtLength(fraction * line.Outline().Qry_Length());
    const LRect& rect = line.Qry_LabelRect();
    // Half the width is taken off to get from the centre to the left edge, and half the height
    // added to reach the top, because y grows upward. The integer halves have to round as the
    // search does, since the corners are compared exactly.
    return SPoint(at.x - (rect.right - rect.left) / 2 + line.Qry_LabelOffset().x,
                  at.y + (rect.top - rect.bottom) / 2 + line.Qry_LabelOffset().y);
  }

  dimline_test::Screen screen_{400, 200};
  dimline_test::Measure measure_;
};

// ---- Model ----

TEST_F(StructDimLineLabel, ANewLineHasNoLayoutAndTheWallPropertyIds) {
  const kStructDimLine line;
  EXPECT_TRUE(line.Qry_LabelText().empty());
  EXPECT_TRUE(line.Qry_GroupKey().empty());
  EXPECT_TRUE(line.Qry_LabelRectEmpty());
  EXPECT_FALSE(line.Qry_Drawn());
  EXPECT_FALSE(line.Qry_Outside());
  EXPECT_EQ(line.Qry_Bitmap(), nullptr);

  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  line.Qry_PropBarIds(L"", ids, options);
  std::vector<std::uint16_t> shapeIds;
  std::vector<std::uint64_t> shapeOptions;
  // The qualified call goes past the override and returns the ids of the base shape. The line must
  // add 39, 40 and 41 after them, in this order, and leave the options as they are.
  line.kShape::Qry_PropBarIds(L"", shapeIds, shapeOptions);
  shapeIds.insert(shapeIds.end(), {39, 40, 41});
  EXPECT_EQ(ids, shapeIds);
  EXPECT_EQ(options, shapeOptions);
}

TEST_F(StructDimLineLabel, SetFromLineClearsTheLayout) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  // The outside flag, the bitmap and the drawn flag are all set first, so that the clearing by
  // SetFromLine can be seen.
  line->SetOutside(true);
  line->RiraCached(screen_.Sdc());
  ASSERT_TRUE(line->Qry_Drawn());
  line->SetFromLine(olLn(SPoint(100, 100), SPoint(900, 100)));
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(100, 100));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(900, 100));
  EXPECT_TRUE(line->Qry_LabelRectEmpty());
  EXPECT_EQ(line->Qry_LabelOffset(), SPoint(0, 0));
  EXPECT_FALSE(line->Qry_Drawn());
  EXPECT_FALSE(line->Qry_Outside());
  EXPECT_EQ(line->Qry_Bitmap(), nullptr);
  // The text is not part of the layout and survives the new geometry; laying the label out again
  // gives it a new rect.
  EXPECT_EQ(line->Qry_LabelText(), L"25'");
}

TEST_F(StructDimLineLabel, CopiesTakeTheLabelButNotTheQuadrilateralOrTheFlags) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 1000), L"north");
  // The second layout replaces the one made by Laid and gives the label the angle of the slanted
  // line, so the angle compared below is not just the default of 0.
  line->LayoutLabelAlong(screen_.Sdc());
  ASSERT_NE(line->Qry_LabelAngle(), 0.0);
  line->SetOutside(true);
  line->RiraCached(screen_.Sdc());

  // The clone takes the text, key, rect, offset and angle. The quadrilateral, the outside flag and
  // all drawing state start afresh, so the copy never shares the bitmap or passes for drawn.
  const std::unique_ptr<kShape> clone = line->Clone(nullptr);
  auto* copy = dynamic_cast<kStructDimLine*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_GroupKey(), L"north");
  EXPECT_EQ(copy->Qry_LabelText(), line->Qry_LabelText());
  EXPECT_EQ(copy->Qry_LabelRect(), line->Qry_LabelRect());
  EXPECT_EQ(copy->Qry_LabelOffset(), line->Qry_LabelOffset());
  EXPECT_EQ(copy->Qry_LabelAngle(), line->Qry_LabelAngle());
  EXPECT_EQ(copy->Outline().Qry_EndPoint(), SPoint(3000, 1000));
  EXPECT_EQ(copy->Qry_LabelQuad(), Quad{});
  EXPECT_FALSE(copy->Qry_Drawn());
  EXPECT_FALSE(copy->Qry_Outside());
  EXPECT_EQ(copy->Qry_Bitmap(), nullptr);
}

TEST_F(StructDimLineLabel, MovingTakesTheRectButNotTheQuadrilateral) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  line->RiraCached(screen_.Sdc());
  ASSERT_NE(line->Qry_Bitmap(), nullptr);
  const LRect rect = line->Qry_LabelRect();
  const Quad quad = line->Qry_LabelQuad();
  line->Offset(250, -70);
  EXPECT_EQ(line->Qry_LabelRect(),
            (LRect{rect.left + 250, rect.top - 70, rect.right + 250, rect.bottom - 70}));
  // The quadrilateral keeps its old corners after a move. Code that compares turned labels has to
  // lay the label out or search again first, as the test of turned labels below does.
  EXPECT_EQ(line->Qry_LabelQuad(), quad);
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(250, -70));
  EXPECT_FALSE(line->Qry_Drawn());
  EXPECT_EQ(line->Qry_Bitmap(), nullptr);
  EXPECT_TRUE(IsRectEmpty(line->Qry_BitmapRect()));

  // An empty rect stays where it is.
  auto bare = DimLine(SPoint(0, 0), SPoint(3000, 0));
  bare->Offset(250, -70);
  EXPECT_EQ(bare->Qry_LabelRect(), LRect{});
}

TEST_F(StructDimLineLabel, TheExtentIsTheEndsAndTheLabel) {
  auto line = DimLine(SPoint(3000, 500), SPoint(0, -200));
  // The ends are given from right to left and from top to bottom; the extent sorts them, so left
  // is 0 and top is 500.
  EXPECT_EQ(line->Qry_ExtentRect(nullptr, 0), (LRect{0, 500, 3000, -200}));
  line->SetFromLine(olLn(SPoint(0, 0), SPoint(3000, 0)));
  line->LayoutLabelBeside(screen_.Sdc(), measure_.Dc());
  const LRect label = line->Qry_LabelRect();
  // The label sits above the line and between its ends, so it raises the top alone. The bottom
  // stays at the line's y of 0.
  EXPECT_EQ(line->Qry_ExtentRect(nullptr, 0), (LRect{0, label.top, 3000, 0}));
}

// ---- Layouts ----

TEST_F(StructDimLineLabel, BesideTheLineTheLabelSitsOnTheLeftOfItsDirection) {
  const struct {
    const char* name;
    SPoint start;
    SPoint end;
    bool above;  // the label's rect lies above (or, upright lines, left of) the line
  } cases[] = {
      {"left to right", {0, 0}, {3000, 0}, true},
      {"right to left", {3000, 0}, {0, 0}, false},
  };
  // The side follows from the direction, not from the axes: going from right to left, the
  // left-hand side is below the line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = DimLine(c.start, c.end, L"");
    line->LayoutLabelBeside(screen_.Sdc(), measure_.Dc());
    // An empty label becomes the formatted length.
    EXPECT_EQ(line->Qry_LabelText(), line->Qry_FormattedLength(screen_.Sdc().scale));
    const LRect& rect = line->Qry_LabelRect();
    fw::Size text{};
    ASSERT_TRUE(measure_.Dc().GetTextExtent(line->Qry_LabelText(), text));
    // The rect is wider than the text by 4 pixels, two on each side. Its height is that of the
    // text with nothing added.
    EXPECT_EQ(rect.right - rect.left, (text.cx + 4) * dimline_test::kUnitsPerPixel);
    EXPECT_EQ(rect.top - rect.bottom, text.cy * dimline_test::kUnitsPerPixel);
    EXPECT_EQ(Centre(rect).x, 1500);
    EXPECT_EQ(line->Qry_LabelAngle(), 0.0);
    // Clear of the line by the padding (two pixels), on the chosen side.
    if (c.above) {
      // At ten units to a pixel the gap is 20 units, so the bottom lies at y 20, or the top at -20
      // for the other direction.
      EXPECT_EQ(rect.bottom, 2 * dimline_test::kUnitsPerPixel);
    } else {
      EXPECT_EQ(rect.top, -2 * dimline_test::kUnitsPerPixel);
    }
    // The offset runs from the middle of the line, here (1500, 0), to the centre of the rect. The
    // searches add it to each candidate point, which keeps the label on its side of the line.
    EXPECT_EQ(line->Qry_LabelOffset(), SPoint(Centre(rect).x - 1500, Centre(rect).y));
    Quad corners;
    InitCornerPointsFromRect(corners, rect);
    EXPECT_EQ(line->Qry_LabelQuad(), corners);
  }
}

TEST_F(StructDimLineLabel, AlongTheLineTheLabelTakesTheLinearShapesPlaceAndAngle) {
  auto line = DimLine(SPoint(0, 0), SPoint(3000, 3000), L"");
  line->LayoutLabelAlong(screen_.Sdc());
  const std::wstring length = line->Qry_FormattedLength(screen_.Sdc().scale);
  EXPECT_EQ(line->Qry_LabelText(), length);
  // This layout also writes the length into the style's text, where the linear shape's own label
  // is kept, so the two must agree.
  EXPECT_EQ(line->GetStyle().Qry_Text()->TheText, length);
  EXPECT_NEAR(line->Qry_LabelAngle(), std::numbers::pi / 4.0, 1e-9);
  const LRect& rect = line->Qry_LabelRect();
  ASSERT_FALSE(line->Qry_LabelRectEmpty());
  // The middle of the line is (1500, 1500), so both coordinates are taken off.
  EXPECT_EQ(line->Qry_LabelOffset(), SPoint(Centre(rect).x - 1500, Centre(rect).y - 1500));
  Quad corners;
  InitCornerPointsFromRect(corners, rect);
  // The rect stays unturned; the turn about its centre shows in the quadrilateral.
  RotateQuad(corners, line->Qry_LabelAngle(), Centre(rect));
  EXPECT_EQ(line->Qry_LabelQuad(), corners);
}

// ---- Free spot search ----

TEST_F(StructDimLineLabel, TheLabelGoesToTheFirstFreeCandidate) {
  // Vertical walls through the label's place at a half, 0.7 and 0.3 of a 3000 line.
  const auto wallAt = [](std::int32_t x) { return std::pair{SPoint(x, -1000), SPoint(x, 1000)}; };
  // The candidates are tried in the order 0.5, 0.7, 0.3, which on this line means x 1500, 2100 and
  // 900. The result is 1 for a free spot. When all three collide it is 0, and the label stays at
  // the last one tried, 0.3.
  const struct {
    const char* name;
    std::vector<std::pair<SPoint, SPoint>> walls;
    int result;
    double fraction;
  } cases[] = {
      {"nothing in the way", {}, 1, 0.5},
      {"a wall at the middle", {wallAt(1500)}, 1, 0.7},
      {"walls at the middle and at 0.7", {wallAt(1500), wallAt(2100)}, 1, 0.3},
      {"three colliding candidates", {wallAt(1500), wallAt(2100), wallAt(900)}, 0, 0.3},
      // A wall whose box misses the label and that ends outside it is no obstacle.
      {"a wall above the label", {{SPoint(0, 5000), SPoint(3000, 5000)}}, 1, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
    std::vector<std::unique_ptr<olLn>> walls;
    for (const auto& [from, to] : c.walls) walls.push_back(std::make_unique<olLn>(from, to));
    kStructDimLine::Obstacles obstacles;
    // A vector of unique_ptr cannot be copied, so wallLines is a view of walls. The vector has to
    // live, unchanged, for as long as the obstacles are used.
    obstacles.wallLines = walls;
    EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, obstacles), c.result);
    EXPECT_EQ(Corner(*line), CornerAt(*line, c.fraction));
  }
}

// The open leaf of a door hinged at one end stands through the label's place at a half; a closed
// leaf, a doorway and a French door's words leave it there.
TEST_F(StructDimLineLabel, AnOpenDoorLeafPushesTheLabelLikeAWall) {
  // Just a hinged leaf that is open counts as an obstacle. The same 90 in the position word has no
  // effect for a doorway or a French door, so the search must look at the mode before it reads the
  // word.
  const struct {
    const char* name;
    std::int32_t mode, pos1;
    double fraction;
  } cases[] = {
      {"a leaf open 90 degrees", seDoor::kHingeStart, 90, 0.7},
      {"a closed leaf", seDoor::kHingeStart, 0, 0.5},
      {"a doorway", seDoor::kDoorway, 90, 0.5},
      {"a French door", seDoor::kFrench, 90, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
    const SPoint centre = Centre(line->Qry_LabelRect());
    // A wall well below the label; the door's leaf, 40 thick and hinged 30 left of the label's
    // centre, turns up through it.
    const std::int32_t wallY = centre.y - 300;
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<seWall>(SPoint(0, wallY), SPoint(3000, wallY)));
    scStructure structure(shapes);
    auto door = std::make_unique<seDoor>();
    // The door belongs to its wall through the wall's id and a copy of the wall's line; both must
    // fit the wall built above.
    door->SetLineId(structure.Qry_Walls().Members().front()->GetId());
    door->SetLineCopy(olLn(SPoint(0, wallY), SPoint(3000, wallY)));
    door->SetWidth(800.0);
    // The position is the middle of the opening as a fraction of the wall. With the label's centre
    // at x 1500 it is (1500 - 30 + 400) / 3000 = 0.623, so the opening of 800 runs from 1470 to
    // 2270 and the hinge is at 1470.
    door->SetPosition((centre.x - 30 + 400) / 3000.0);
    door->SetLeafThickness(40);
    door->SetLeafMode(c.mode);
    door->SetLeafPos1(c.pos1);
    // The structure's list takes over ownership, so door is empty from here on. Recalculate comes
    // after it so that the structure counts the new door.
    structure.Qry_Walls().AddTail(std::move(door));
    structure.Recalculate();
    EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, &structure), 1);
    EXPECT_EQ(Corner(*line), CornerAt(*line, c.fraction));
  }
}

TEST_F(StructDimLineLabel, AWallEndInsideTheLabelCollides) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  const SPoint centre = Centre(line->Qry_LabelRect());
  // Ends inside: no diagonal is crossed properly, the end point counts.
  const auto walls = Walls({{centre, SPoint(centre.x, centre.y + 5000)}});
  kStructDimLine::Obstacles obstacles;
  obstacles.wallLines = walls;
  EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, obstacles), 1);
  // The wall stands at x 1500 alone, so the next candidate, 600 further along, is free.
  EXPECT_EQ(Corner(*line), CornerAt(*line, 0.7));
}

TEST_F(StructDimLineLabel, TheMarkerPointAndTheNameLabelPushTheLabel) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  const LRect rect = line->Qry_LabelRect();
  const std::int32_t width = rect.right - rect.left;

  // The marker on the rect's edge collides.
  const SPoint marker(rect.right, rect.bottom);
  kStructDimLine::Obstacles withMarker;
  // The obstacles keep the address of the marker, so the marker has to outlive the search.
  withMarker.marker = &marker;
  EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, withMarker), 1);
  EXPECT_EQ(Corner(*line), CornerAt(*line, 0.7));

  // The name label counts only for a line outside: within half the label's width plus half the
  // layout's width of the candidate point.
  ksText name;
  // The search reads the name label's corners and width from its layout cache. Filling the cache
  // by hand saves drawing the text and fixes the width at 400.
  name.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  name.LayoutCache->width = 400;
  kStructDimLine::Obstacles withName;
  withName.nameLabel = &name;
  const struct {
    const char* name;
    bool outside;
    std::int32_t centreX;  // of the name label's box, at y 800
    double fraction;
  } cases[] = {
      {"inside: never tested", false, 1500, 0.5},
      {"outside, near the middle", true, 1500, 0.7},
      {"outside, out of reach", true, 1500 + width / 2 + 200 + 800, 0.5},
  };
  // The line is searched again and again, and after the marker test its label stands at 0.7. The
  // searches still start over at a half, so the order of the rows does not matter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reach is half the label's width plus half of 400. In the last row the box is 800 units
    // beyond that reach from the candidate at 1500; in the second row its centre is right on it.
    InitCornerPointsFromRect(name.LayoutCache->corners,
                             LRect{c.centreX - 200, 0, c.centreX + 200, 0});
    line->SetOutside(c.outside);
    EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, withName), 1);
    EXPECT_EQ(Corner(*line), CornerAt(*line, c.fraction));
  }
}

TEST_F(StructDimLineLabel, OtherLinesPushOnlyAcrossGroupsAndFlags) {
  constexpr std::uint32_t kSingle = kStructDimLine::kStateSingleGroup;
  // The keys are compared first: equal keys never push, even when both are empty. For different
  // keys the bit of the searched line decides. With the bit it heeds other lines that have it too;
  // without the bit it heeds them all, so the rule is not symmetric.
  const struct {
    const char* name;
    const wchar_t* key;
    const wchar_t* otherKey;
    std::uint32_t flags;
    std::uint32_t otherFlags;
    double fraction;
  } cases[] = {
      {"same key never pushes", L"a", L"a", 0, 0, 0.5},
      {"empty keys are the same key", L"", L"", 0, 0, 0.5},
      {"another key pushes", L"a", L"b", 0, 0, 0.7},
      {"a single group's line ignores lines without the bit", L"a", L"b", kSingle, 0, 0.5},
      {"a single group's line meets lines with the bit", L"a", L"b", kSingle, kSingle, 0.7},
      {"a line without the bit meets every other group", L"a", L"b", 0, kSingle, 0.7},
  };
  for (const auto& c : cases) {
    // Another line can be in the way by its label or by the line itself, and the group rules have
    // to hold for both.
    for (const bool crossing : {false, true}) {
      SCOPED_TRACE(std::string(c.name) +
                   (crossing ? ", its line crosses" : ", its label overlaps"));
      Lines lines;
      lines.push_back(Laid(SPoint(0, 0), SPoint(3000, 0), c.key));
      // Either the same line with its label at the same place, or an upright line through the
      // label whose own label was never laid out.
      lines.push_back(crossing ? DimLine(SPoint(1500, -1000), SPoint(1500, 1000), L"9'", c.otherKey)
                               : Laid(SPoint(0, 0), SPoint(3000, 0), c.otherKey));
      lines[0]->SetStateFlags(c.flags);
      lines[1]->SetStateFlags(c.otherFlags);
      // The list includes the searched line itself, which must not count as an obstacle to its own
      // label.
      EXPECT_EQ(lines[0]->FindFreeLabelSpot(lines, kStructDimLine::Obstacles{}), 1);
      // Either obstacle is near x 1500, so a pushed label finds 0.7 free, at x 2100.
      EXPECT_EQ(Corner(*lines[0]), CornerAt(*lines[0], c.fraction));
    }
  }
}

TEST_F(StructDimLineLabel, ALabelNeverLaidOutIsNoObstacle) {
  // This label covers the origin, where a line not laid out keeps its empty rect.
  Lines lines;
  // The middle of this line is (0, -100) and the label starts 20 above it, so it reaches over the
  // origin. The check that follows makes sure of that.
  lines.push_back(Laid(SPoint(-1500, -100), SPoint(1500, -100), L"a"));
  ASSERT_TRUE(Inside(lines[0]->Qry_LabelRect(), SPoint(0, 0)));
  // The second line lies far below and has another key. It could push in no other way than by its
  // empty rect at the origin.
  lines.push_back(DimLine(SPoint(-1500, -9000), SPoint(1500, -9000), L"9'", L"b"));
  EXPECT_EQ(lines[0]->FindFreeLabelSpot(lines, kStructDimLine::Obstacles{}), 1);
  EXPECT_EQ(Corner(*lines[0]), CornerAt(*lines[0], 0.5));
}

TEST_F(StructDimLineLabel, AnEmptyLabelIsFreeAtOnce) {
  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  const LRect rect = line->Qry_LabelRect();
  line->SetLabelText(L"");
  // This wall would push a label that has a text, so the result shows that the empty text is
  // checked before any obstacle.
  const auto walls = Walls({{SPoint(1500, -1000), SPoint(1500, 1000)}});
  kStructDimLine::Obstacles obstacles;
  obstacles.wallLines = walls;
  EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, obstacles), 1);
  EXPECT_EQ(line->FindFreeLabelSpotRotated(Lines{}, obstacles), 1);
  // The rect is left where the layout put it; neither search moves it.
  EXPECT_EQ(line->Qry_LabelRect(), rect);
}

// ---- Rotated search ----

TEST_F(StructDimLineLabel, TheTurnedLabelAvoidsCrossingSidesOnly) {
  // The line runs at 45 degrees, so the walls are set square to it through the candidates. Points
  // on them have x + y = 3000, 4200 and 1800, which meets the line at (1500, 1500), (2100, 2100)
  // and (900, 900), the fractions 0.5, 0.7 and 0.3.
  const struct {
    const char* name;
    LRect nameBox;  // the name label's quadrilateral (unturned)
    bool outside;
    std::vector<std::pair<SPoint, SPoint>> walls;
    int result;
    double fraction;
  } cases[] = {
      {"nothing in the way", {}, true, {}, 1, 0.5},
      {"a wall across the middle", {}, true, {{SPoint(0, 3000), SPoint(3000, 0)}}, 1, 0.7},
      {"a wall across every candidate",
       {},
       true,
       {{SPoint(0, 3000), SPoint(3000, 0)},
        {SPoint(1100, 3100), SPoint(3100, 1100)},
        {SPoint(-1100, 2900), SPoint(2900, -1100)}},
       0,
       0.3},
      // A name label wholly around the label does not collide; one across the middle does.
      {"the name label around every candidate", {-5000, 8000, 8000, -5000}, true, {}, 1, 0.5},
      {"the name label across the middle", {1000, 1600, 4000, 1550}, true, {}, 1, 0.7},
      {"the name label of a line inside", {1000, 1600, 4000, 1550}, false, {}, 1, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = DimLine(SPoint(0, 0), SPoint(3000, 3000), L"");
    line->LayoutLabelAlong(screen_.Sdc());
    // The name label is given in all rows, but it counts for a line outside alone. In the rows
    // without a name box its corners are all zero and it collides with nothing.
    line->SetOutside(c.outside);
    const double angle = line->Qry_LabelAngle();
    // With an angle of 0 the rows would say nothing about turned labels.
    ASSERT_NE(angle, 0.0);
    ksText name;
    name.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
    InitCornerPointsFromRect(name.LayoutCache->corners, c.nameBox);
    std::vector<std::unique_ptr<olLn>> walls;
    for (const auto& [from, to] : c.walls) walls.push_back(std::make_unique<olLn>(from, to));
    kStructDimLine::Obstacles obstacles;
    obstacles.wallLines = walls;
    obstacles.nameLabel = &name;
    EXPECT_EQ(line->FindFreeLabelSpotRotated(Lines{}, obstacles), c.result);
    // The stored rect is the label before the turn, so its corner follows the same formula as in
    // the unturned search.
    EXPECT_EQ(Corner(*line), CornerAt(*line, c.fraction));
    // The quadrilateral is the rect turned about the candidate moved by the offset.
    const SPoint at = line->Outline().Qry_PointAtLength(c.fraction * line->Outline().Qry_Length());
    // The search has to move the quadrilateral along with the rect. The expected corners are built
    // here from the rect, the angle and the point alone.
    Quad want;
    InitCornerPointsFromRect(want, line->Qry_LabelRect());
    RotateQuad(want, angle,
               SPoint(at.x + line->Qry_LabelOffset().x, at.y + line->Qry_LabelOffset().y));
    EXPECT_EQ(line->Qry_LabelQuad(), want);
  }
}

TEST_F(StructDimLineLabel, TurnedLabelsOfOtherGroupsPushEachOther) {
  Lines lines;
  lines.push_back(DimLine(SPoint(0, 0), SPoint(3000, 3000), L"", L"a"));
  lines.push_back(DimLine(SPoint(0, 0), SPoint(3000, 3000), L"", L"b"));
  // The lines are laid out before the search because it compares the quadrilaterals, which a new
  // line does not have yet.
  for (auto& line : lines) line->LayoutLabelAlong(screen_.Sdc());
  // The same quadrilaterals, shifted a little so that their sides cross.
  lines[1]->Offset(40, -40);
  // Offset leaves the quadrilateral behind, so without this second layout the two would still
  // coincide and their sides would not cross.
  lines[1]->LayoutLabelAlong(screen_.Sdc());
  EXPECT_EQ(lines[0]->FindFreeLabelSpotRotated(lines, kStructDimLine::Obstacles{}), 1);
  EXPECT_EQ(Corner(*lines[0]), CornerAt(*lines[0], 0.7));
  // With equal keys the other label no longer counts, and the new search brings the label back
  // from 0.7 to a half.
  lines[1]->SetGroupKey(L"a");
  EXPECT_EQ(lines[0]->FindFreeLabelSpotRotated(lines, kStructDimLine::Obstacles{}), 1);
  EXPECT_EQ(Corner(*lines[0]), CornerAt(*lines[0], 0.5));
}

// ---- Outside probe ----

TEST_F(StructDimLineLabel, TheOutsideProbeLooksForWallsOnBothSides) {
  // A room of 10000 units.
  const auto room = Walls({{SPoint(0, 0), SPoint(10000, 0)},
                           {SPoint(10000, 0), SPoint(10000, 10000)},
                           {SPoint(10000, 10000), SPoint(0, 10000)},
                           {SPoint(0, 10000), SPoint(0, 0)}});
  // A line is outside as soon as one of its two probes meets no wall. Without wall lines both are
  // clear, so it is outside; inside the room both meet one. A line of no length has no direction
  // to probe in and counts as not outside.
  const struct {
    const char* name;
    SPoint start;
    SPoint end;
    bool walls;
    bool outside;
  } cases[] = {
      {"below the room, the first probe meets the wall", {0, -500}, {10000, -500}, true, true},
      {"below the room, the first probe is clear", {10000, -500}, {0, -500}, true, true},
      {"inside the room", {0, 500}, {10000, 500}, true, false},
      {"no wall lines", {0, 500}, {10000, 500}, false, true},
      {"no length", {700, 700}, {700, 700}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = DimLine(c.start, c.end);
    // The flag starts as the opposite of the expected value, so a probe that leaves it alone fails
    // in each row.
    line->SetOutside(!c.outside);
    line->ProbeOutside(c.walls ? std::span<const std::unique_ptr<olLn>>(room)
                               : std::span<const std::unique_ptr<olLn>>(),
                       6000.0);
    EXPECT_EQ(line->Qry_Outside(), c.outside);
  }
}

// ---- Through a structure ----

TEST_F(StructDimLineLabel, TheSearchesAndTheProbeReadTheStructuresWallLines) {
  // Three upright walls through the label's places at a half, 0.7 and 0.3 of the line.
  std::vector<std::unique_ptr<kShape>> walls;
  for (const std::int32_t x : {1500, 2100, 900}) {
    walls.push_back(std::make_unique<seWall>(SPoint(x, -1000), SPoint(x, 1000)));
  }
  // The structure derives its wall lines from the wall shapes when it is built; three shapes must
  // give three lines before the searches can rely on them.
  const scStructure structure(walls);
  ASSERT_EQ(structure.Qry_WallLines().size(), 3u);

  auto line = Laid(SPoint(0, 0), SPoint(3000, 0));
  // This overload takes the obstacles from the structure. All three candidates are blocked, so the
  // result is 0 with the label at 0.3, as with walls passed directly.
  EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, &structure), 0);
  EXPECT_EQ(Corner(*line), CornerAt(*line, 0.3));
  // A null structure is allowed and means no obstacles from it. The search starts again at a half
  // and finds it free.
  EXPECT_EQ(line->FindFreeLabelSpot(Lines{}, nullptr), 1);
  EXPECT_EQ(Corner(*line), CornerAt(*line, 0.5));

  // A slanted line between the walls: both probes meet one. A line far above is outside.
  line->SetFromLine(olLn(SPoint(1000, -500), SPoint(2000, 500)));
  line->ProbeOutside(structure, 500.0);
  EXPECT_FALSE(line->Qry_Outside());
  // The walls end at y 1000 and the line lies at 5000, far more than the probe length of 500 away.
  line->SetFromLine(olLn(SPoint(0, 5000), SPoint(3000, 5000)));
  line->ProbeOutside(structure, 500.0);
  EXPECT_TRUE(line->Qry_Outside());
}

}  // namespace
}  // namespace shapes_structures_struct_dim_line_test
