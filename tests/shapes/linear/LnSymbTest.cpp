// The symbol line: the pattern laid along the outline (spacing modes), the fill band between the
// first fill-edge members on either side, side extents and the pattern's width, width changes
// (a single shadow, the clamp, the zero divisor), side flips and mirrors, copies, geometry, hits
// and texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_linear_ln_symb_test {

// A straight symbol line from (0, 0) to (length, 0) without members.
std::unique_ptr<kLnSymb> Line(std::int32_t length) {
  // The line is handed back with nothing laid out. Tests add their members and then call Rebuild,
  // which derives the copies, the shadow outlines and the fill band that they read.
  auto line = std::make_unique<kLnSymb>();
  line->SetOutline(olLn(SPoint(0, 0), SPoint(length, 0)));
  return line;
}

// A repeater of a box width by height at the spacing, lateral to the side.
std::unique_ptr<kMultiFigWrap> Boxes(std::int32_t width, std::int32_t height, std::int32_t spacing,
                                     std::int32_t lateral = 0, std::uint32_t flags = 0) {
  // The box is centred on its base point, so the lateral offset is where its middle lies: 300 high
  // at lateral 100 reaches from -50 to 250. A positive spacing is the step between centres; 0, -1
  // and -2 select placement modes instead.
  auto wrap = std::make_unique<kMultiFigWrap>();
  wrap->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), width, height, 0.0));
  wrap->SetSpacing(spacing);
  wrap->GetPlacement().lateral = lateral;
  wrap->SetFlags(flags);
  return wrap;
}

// Positive distances lie to the left of the line's direction, above a line drawn left to right. A
// weight of 0 leaves the shadow's own style untouched, so it can still take the line's weight.
std::unique_ptr<kLnShadow> Shadow(std::int32_t distance, std::uint32_t flags = 0,
                                  std::uint16_t weight = 0) {
  auto shadow = std::make_unique<kLnShadow>();
  shadow->SetSideDistance(distance);
  shadow->SetFlags(flags);
  if (weight != 0) shadow->GetStyle().SetLineWeight(weight);
  return shadow;
}

// Members keep the order in which they were added, so the index is that of the AddMember call. The
// cast is to a reference: a member of another class throws std::bad_cast and fails the test
// instead of yielding null.
const kMultiFigWrap& FigureMember(const kLnSymb& line, std::size_t i) {
  return dynamic_cast<const kMultiFigWrap&>(*line.Members().Members()[i]);
}
const kLnShadow& ShadowMember(const kLnSymb& line, std::size_t i) {
  return dynamic_cast<const kLnShadow&>(*line.Members().Members()[i]);
}

// Reads the derived copies, so the line must have been rebuilt first. The centres come in the
// order of the copies, and the comparisons depend on that order as well as on the positions.
std::vector<SPoint> Centres(const kMultiFigWrap& wrap) {
  std::vector<SPoint> centres;
  for (const auto& copy : wrap.Copies()) centres.push_back(copy->Qry_Center());
  return centres;
}

// The members' stored bytes (geometry and placement, not the derived copies).
std::vector<std::uint8_t> MemberBytes(kLnSymb& line) { return *line.Members().StoreToMemory(); }

class LnSymbTest : public testing::Test {
 protected:
  // Runs before each test, so registration is repeated when several of them share a process.
  void SetUp() override { RegisterShapeClasses(); }
};

// ---- Layout ----

TEST_F(LnSymbTest, FigureMembersRepeatAlongTheOutlineByTheirSpacing) {
  // With a positive spacing, copies are added while their centre stays below the outline's length
  // less half the figure's width. The end modes ignore that limit: at 3500 the 400 wide box is
  // centred on the end point and sticks out 200 beyond it.
  struct Case {
    const char* name;
    std::int32_t width;
    std::int32_t spacing;
    std::vector<SPoint> centres;
  } cases[] = {
      // 3000 < 3500 - 200: a fourth copy.
      {"400 wide every 1000", 400, 1000, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}},
      // 3000 is not below 3500 - 600: the last copy is at 2000.
      {"1200 wide every 1000", 1200, 1000, {{0, 0}, {1000, 0}, {2000, 0}}},
      {"both ends", 400, -1, {{0, 0}, {3500, 0}}},
      {"the far end only", 400, -2, {{3500, 0}}},
      {"once at the offset", 400, 0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(3500);
    line->AddMember(Boxes(c.width, 200, c.spacing));
    line->Rebuild();
    EXPECT_EQ(Centres(FigureMember(*line, 0)), c.centres);
  }
}

TEST_F(LnSymbTest, ShadowMembersLieAlongTheOutlineAtTheirDistance) {
  auto line = Line(2000);
  line->AddMember(Shadow(150));
  line->AddMember(Shadow(-80));
  line->Rebuild();
  EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_StartPoint(), SPoint(0, 150));
  EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_EndPoint(), SPoint(2000, 150));
  EXPECT_EQ(ShadowMember(*line, 1).Outline().Qry_StartPoint(), SPoint(0, -80));
  // The bound rect holds the members and the outline, each widened by half its weight plus 1.
  EXPECT_EQ(line->Qry_BoundRect(), (LRect{-1, 151, 2001, -81}));
  // Moving the outline moves the pattern with it.
  line->SetOutline(olLn(SPoint(0, 500), SPoint(2000, 500)));
  // There is no Rebuild after the move: SetOutline lays the members out again by itself, here at
  // 500 + 150 = 650.
  EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_StartPoint(), SPoint(0, 650));
}

// ---- Fill band ----

TEST_F(LnSymbTest, TheFillBandClosesBetweenTheFirstFillEdgeMemberOnEachSide) {
  // Member order decides, not distance from the line: each side takes its first flagged member and
  // ignores later ones. In {-60, 200, -300} the band runs from 200 down to -60, and -300 plays no
  // part. A distance of 0 belongs to neither side, and without a member on both sides there is no
  // band.
  constexpr std::uint32_t kEdge = kLnSymb::kFlagFillEdge;
  struct Case {
    const char* name;
    std::vector<std::int32_t> shadows;
    std::vector<std::uint32_t> flags;
    bool filled;
    LRect bounds;
  } cases[] = {
      {"one on each side", {100, -100}, {kEdge, kEdge}, true, {0, 100, 1000, -100}},
      {"only the first positive one bounds it",
       {100, 250, -100},
       {kEdge, kEdge, kEdge},
       true,
       {0, 100, 1000, -100}},
      {"the first negative one",
       {-60, 200, -300},
       {kEdge, kEdge, kEdge},
       true,
       {0, 200, 1000, -60}},
      {"members without the flag", {100, -100}, {0, 0}, false, {}},
      {"one side only", {100, 200}, {kEdge, kEdge}, false, {}},
      {"offset 0 gives no side", {0, -100}, {kEdge, kEdge}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(1000);
    for (std::size_t i = 0; i < c.shadows.size(); ++i) {
      line->AddMember(Shadow(c.shadows[i], c.flags[i]));
    }
    line->Rebuild();
    // Must be an ASSERT: the checks below dereference the polygon, which is null when no band
    // closes.
    ASSERT_EQ(line->FillPolygon() != nullptr, c.filled);
    if (!c.filled) continue;
    // Two edges come from the shadows and two join their ends.
    EXPECT_EQ(line->FillPolygon()->Qry_SegmentCount(), 4);
    EXPECT_EQ(line->FillPolygon()->Qry_BoundRect(), c.bounds);
    EXPECT_TRUE(line->Qry_HitOutline(SPoint(500, 0), 0.0));
  }
}

TEST_F(LnSymbTest, FigureMembersBoundTheBandWithTheirLaidOutOutlines) {
  auto line = Line(3000);
  // Rails of segment copies 40 above and 40 below, one every 1000.
  auto above = std::make_unique<kMultiFigWrap>();
  // The segment itself lies on the line; only the lateral offset puts it on a side. The band
  // therefore has to be built from the placed copies, not from the base figure.
  above->SetBaseFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  above->GetPlacement().lateral = 40;
  above->SetFlags(kLnSymb::kFlagFillEdge);
  auto below = std::make_unique<kMultiFigWrap>();
  below->SetBaseFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  below->GetPlacement().lateral = -40;
  below->SetFlags(kLnSymb::kFlagFillEdge);
  line->AddMember(std::move(above));
  line->AddMember(std::move(below));
  line->Rebuild();
  ASSERT_NE(line->FillPolygon(), nullptr);
  EXPECT_EQ(line->FillPolygon()->Qry_BoundRect().top, 40);
  EXPECT_EQ(line->FillPolygon()->Qry_BoundRect().bottom, -40);
  EXPECT_TRUE(line->FillPolygon()->Qry_ContainsPoint(SPoint(1500, 0)));
  // 60 is beyond the upper rail at 40, so the point is outside although it lies within the line's
  // length.
  EXPECT_FALSE(line->FillPolygon()->Qry_ContainsPoint(SPoint(1500, 60)));
}

// ---- Side extents and width ----

TEST_F(LnSymbTest, SideExtentsAndWidthMeasureTheMembersAcrossTheLine) {
  // Extents are measured from the line and width from member edge to member edge, so the two can
  // differ. Shadows at 100 and 300 give extents 300 and 0, because the line itself counts as 0,
  // but a width of only 300 - 100 = 200. Half the weight is added at each edge: one shadow at 50
  // with weight 10 covers 45 to 55, which is 10 wide.
  struct Case {
    const char* name;
    std::vector<std::int32_t> shadows;
    std::uint16_t weight;
    std::int32_t above;
    std::int32_t below;
    std::int32_t width;
  } cases[] = {
      {"both sides", {100, -60}, 0, 100, -60, 160},
      {"weighted shadows", {100, -60}, 20, 110, -70, 180},
      {"all on the left", {100, 300}, 0, 300, 0, 200},
      {"one shadow", {50}, 10, 55, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(1000);
    for (const std::int32_t d : c.shadows) line->AddMember(Shadow(d, 0, c.weight));
    line->Rebuild();
    // The start values are impossible results, a negative extent above and a positive one below,
    // so an expected 0 passes only if the call really wrote it.
    std::int32_t above = -1;
    std::int32_t below = 1;
    line->Qry_SideExtents(above, below);
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(below, c.below);
    std::int32_t width = 0;
    ASSERT_TRUE(line->Qry_PatternWidth(width));
    EXPECT_EQ(width, c.width);
  }
  // A figure member: a box 300 high centred 100 above the line.
  auto line = Line(1000);
  line->AddMember(Boxes(400, 300, 1000, 100));
  line->Rebuild();
  std::int32_t above = 0;
  std::int32_t below = 0;
  line->Qry_SideExtents(above, below);
  EXPECT_EQ(above, 250);
  EXPECT_EQ(below, -50);
  std::int32_t width = 0;
  ASSERT_TRUE(line->Qry_PatternWidth(width));
  EXPECT_EQ(width, 300);
  // A line pointing along the positive x axis reports its rotation as a full turn, 6.283185, and
  // not as 0.
  EXPECT_EQ(line->Qry_DimensionText(), L"_length_=1000;_rotation_=6.283185;_width_=300");
}

TEST_F(LnSymbTest, APatternWithoutExtentsHasNoWidthText) {
  auto line = Line(1000);
  std::int32_t width = 7;
  // An empty pattern is reported through the return value, so callers must test it before using
  // the width. The dimension text then leaves the word out instead of showing 0.
  EXPECT_FALSE(line->Qry_PatternWidth(width));
  EXPECT_EQ(line->Qry_DimensionText().find(L"_width_"), std::wstring::npos);
}

TEST_F(LnSymbTest, SetWidthScalesThePatternAcrossTheLine) {
  const kScale pixels;
  // The factor is (target - line weight) / (current width - line weight), with the target clamped
  // first. Doubling: 400 / 200 takes 100 to 200. The smallest width: a target of 1 is raised to
  // 50, and 50 / 200 takes 100 to 25.
  struct Case {
    const char* name;
    std::int32_t half;     // the shadows at +half and -half
    std::uint16_t weight;  // the line's weight
    std::int32_t target;
    std::int32_t upper;  // the upper shadow's distance afterwards
  } cases[] = {
      {"doubling", 100, 0, 400, 200},
      {"halving", 100, 0, 100, 50},
      // (11430000 - 10) / (1000 - 10) times 500, halves toward zero.
      {"the largest width", 500, 10, 20000000, 5772722},
      // Not below 4 (the scale's smallest length is 100 / 2 = 50 for pixels).
      {"the smallest width", 100, 0, 1, 25},
      {"the same width", 100, 0, 200, 100},
      // The current width equals the line weight: no factor, the pattern is only rebuilt.
      {"no divisor", 100, 200, 600, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new line, because repeated width changes start from the pattern kept
    // before the first one and not from the last result.
    auto line = Line(1000);
    line->GetStyle().SetLineWeight(c.weight);
    line->AddMember(Shadow(c.half));
    line->AddMember(Shadow(-c.half));
    line->Rebuild();
    line->SetWidth(c.target, pixels);
    EXPECT_EQ(ShadowMember(*line, 0).Qry_SideDistance(), c.upper);
    // Rounding toward zero treats both signs alike, so a symmetric pattern stays symmetric.
    EXPECT_EQ(ShadowMember(*line, 1).Qry_SideDistance(), -c.upper);
    // SetWidth also lays the pattern out again; the outline has moved without a Rebuild call.
    EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_StartPoint(), SPoint(0, c.upper));
  }
}

TEST_F(LnSymbTest, SetWidthOnASingleShadowSetsTheLineWeightUnclamped) {
  // A lone shadow has no spread to scale, so the width becomes the line's weight. The 2 shows that
  // the lower clamp, 50 for this scale, is not applied on this path.
  for (const std::int32_t width : {2, 250, 30000}) {
    SCOPED_TRACE(width);
    auto line = Line(1000);
    line->AddMember(Shadow(40));
    line->Rebuild();
    line->SetWidth(width, kScale());
    EXPECT_EQ(line->GetStyle().LineWeightLu, width);
    EXPECT_EQ(ShadowMember(*line, 0).Qry_SideDistance(), 40);
    // The member wears the new weight.
    EXPECT_EQ(ShadowMember(*line, 0).GetStyle().LineWeightLu, width);
  }
}

TEST_F(LnSymbTest, SetWidthScalesFigurePrototypesAndTheirOffsets) {
  auto line = Line(3000);
  line->AddMember(Boxes(400, 200, 1000, 100));
  line->Rebuild();
  // The box spans 0 to 200: width 200; to 600 the factor is 3.
  line->SetWidth(600, kScale());
  const kMultiFigWrap& boxes = FigureMember(*line, 0);
  // The offset and the figure's height must grow by the same factor. At lateral 300 and 600 high
  // the box covers 0 to 600, so its lower edge stays on the line.
  EXPECT_EQ(boxes.GetPlacement().lateral, 300);
  const LRect box = boxes.GetBaseFigure()->Qry_BoundRect();
  EXPECT_EQ(box.top - box.bottom, 600);
  // Only the direction across the line is scaled; the size along it is kept.
  EXPECT_EQ(box.right - box.left, 400);
  std::int32_t width = 0;
  ASSERT_TRUE(line->Qry_PatternWidth(width));
  EXPECT_EQ(width, 600);
}

TEST_F(LnSymbTest, AWidthThatWouldCarryThePatternPastTheCoordinateRangeChangesNothing) {
  auto line = Line(1000);
  // A pattern 2 wide whose figure lies 5000 from the line: to the largest width the factor is
  // 5715000, which would carry the figure far past the 32-bit range.
  auto figures = std::make_unique<kMultiFigWrap>();
  figures->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 5000), 10, 2, 0.0));
  line->AddMember(std::move(figures));
  line->Rebuild();
  std::int32_t width = 0;
  ASSERT_TRUE(line->Qry_PatternWidth(width));
  // The overflow depends on this width: 11430000 / 2 = 5715000, and 5000 times that is about
  // 2.9e10, against a 32-bit limit of about 2.1e9.
  ASSERT_EQ(width, 2);
  const auto before = MemberBytes(*line);
  line->SetWidth(20000000, kScale());
  // The change is all or nothing: the range is respected before any member is altered, so no
  // half-scaled pattern is left behind.
  EXPECT_EQ(MemberBytes(*line), before);
  // Within the range the same pattern scales.
  line->SetWidth(20, kScale());
  // Here the factor is 20 / 2 = 10, which puts the figure 50000 from the line, well within range.
  EXPECT_NE(MemberBytes(*line), before);
}

TEST_F(LnSymbTest, AWidthOfZeroChangesNothing) {
  auto line = Line(1000);
  // Two shadows are needed: a single one would turn the width into a line weight and never reach
  // the division. Both at 0 make the current width 0 with no line weight, hence a zero divisor.
  line->AddMember(Shadow(0));
  line->AddMember(Shadow(0));
  line->Rebuild();
  const auto before = MemberBytes(*line);
  line->SetWidth(500, kScale());
  EXPECT_EQ(MemberBytes(*line), before);
}

// ---- Side flips and mirrors ----

TEST_F(LnSymbTest, FlipSidesMovesThePatternToTheOtherSide) {
  auto line = Line(2000);
  line->AddMember(Boxes(400, 100, 1000, 200));
  line->AddMember(Shadow(-50));
  line->Rebuild();
  // The flip negates the stored offsets, lateral for figures and side distance for shadows. The
  // copies are derived from these, so the pattern is rebuilt before their centres are read.
  line->FlipSides();
  line->Rebuild();
  EXPECT_EQ(FigureMember(*line, 0).GetPlacement().lateral, -200);
  EXPECT_EQ(Centres(FigureMember(*line, 0)).front(), SPoint(0, -200));
  EXPECT_EQ(ShadowMember(*line, 1).Qry_SideDistance(), 50);
  // Twice gives the pattern back.
  line->FlipSides();
  line->Rebuild();
  EXPECT_EQ(FigureMember(*line, 0).GetPlacement().lateral, 200);
  EXPECT_EQ(ShadowMember(*line, 1).Qry_SideDistance(), -50);
}

TEST_F(LnSymbTest, AMirrorKeepsThePatternOnItsGeometricSide) {
  // A stored distance is relative to the line's direction, and a reflection swaps left and right,
  // so every mirror negates it. After the horizontal flip the line runs leftwards and its left is
  // below; an unchanged 100 would land at y = -100, while -100 keeps the shadow at y = 100.
  // Rotations and moves preserve handedness and must leave the sign alone.
  struct Case {
    const char* name;
    void (*apply)(kLnSymb&);
    std::int32_t distance;  // the shadow's stored distance afterwards
    SPoint shadowStart;
  } cases[] = {
      // Flipped about x = 0 the line runs from (0, 0) to (-2000, 0); the pattern stays above.
      {"horizontal flip", [](kLnSymb& l) { l.FlipHorizontalAbout(0); }, -100, {0, 100}},
      // The line keeps its direction and the pattern goes to its mirror image below it.
      {"vertical flip", [](kLnSymb& l) { l.FlipVerticalAbout(0); }, -100, {0, -100}},
      {"mirror matrix",
       [](kLnSymb& l) {
         kMatrix m;
         // The axis is the vertical through x = 0, so the matrix route must give the same result
         // as the horizontal flip.
         m.SetMirrorAboutLine(SPoint(0, 0), SPoint(0, 10));
         l.Transform(m);
       },
       -100,
       {0, 100}},
      {"a half turn is no mirror",
       [](kLnSymb& l) {
         kMatrix m;
         m.SetRotationAbout(3.141592653589793, SPoint(0, 0));
         l.Transform(m);
       },
       100,
       {0, -100}},
      {"a move", [](kLnSymb& l) { l.Offset(10, 20); }, 100, {10, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(2000);
    line->AddMember(Shadow(100));
    line->Rebuild();
    c.apply(*line);
    EXPECT_EQ(ShadowMember(*line, 0).Qry_SideDistance(), c.distance);
    // Each operation lays the pattern out itself; the test does not rebuild.
    EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_StartPoint(), c.shadowStart);
  }
}

// ---- Copies, scale, style and texts ----

TEST_F(LnSymbTest, CloneCopiesTheMembersWithTheirIds) {
  auto line = Line(2000);
  line->AddMember(Boxes(400, 100, 1000, 50));
  line->AddMember(Shadow(80, kLnSymb::kFlagFillEdge));
  line->AddMember(Shadow(-80, kLnSymb::kFlagFillEdge));
  line->Rebuild();
  const std::unique_ptr<kShape> copy = line->Clone(nullptr);
  auto* symbol = dynamic_cast<kLnSymb*>(copy.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*symbol), test::WriteObjectRecord(*line));
  ASSERT_EQ(symbol->Members().GetCount(), 3u);
  EXPECT_EQ(symbol->Members().Members()[1]->GetId(), line->Members().Members()[1]->GetId());
  // The laid-out copies are not part of the stored bytes, so equal records do not prove them. They
  // and the fill band are checked separately, and must exist without a Rebuild on the copy.
  EXPECT_EQ(Centres(FigureMember(*symbol, 0)), Centres(FigureMember(*line, 0)));
  EXPECT_NE(symbol->FillPolygon(), nullptr);
}

TEST_F(LnSymbTest, ScaleReachesTheMembersAndFreesTheWidthSnapshot) {
  auto line = Line(2000);
  line->AddMember(Shadow(100));
  line->AddMember(Shadow(-100));
  line->Rebuild();
  line->Scale(0.5);
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(1000, 0));
  // The stored distance has to shrink along with the outline; otherwise the next layout would put
  // the shadow back at 100.
  EXPECT_EQ(ShadowMember(*line, 0).Qry_SideDistance(), 50);
  EXPECT_EQ(ShadowMember(*line, 0).Outline().Qry_EndPoint(), SPoint(1000, 50));
  EXPECT_FALSE(line->HasWidthSnapshot());
}

TEST_F(LnSymbTest, MembersWearTheLinesOwnWeightOverTheParentStyle) {
  auto line = Line(1000);
  line->AddMember(Shadow(100));
  line->Rebuild();
  kStyle parent;
  parent.SetLineWeight(7);
  parent.SetLineColorRgb(0x0000FF, 0);
  line->InheritStyle(&parent);
  // The line has no weight of its own yet, so the parent's 7 passes through to the member.
  EXPECT_EQ(ShadowMember(*line, 0).GetStyle().LineWeightLu, 7);
  line->GetStyle().SetLineWeight(30);
  // Inheriting again hands the line's new weight down; the member shows 30 although the parent
  // still says 7.
  line->InheritStyle(&parent);
  EXPECT_EQ(ShadowMember(*line, 0).GetStyle().LineWeightLu, 30);
}

TEST_F(LnSymbTest, NameMenuAndToolMessages) {
  auto line = Line(1000);
  EXPECT_EQ(line->Qry_NameId(), 5397u);
  EXPECT_EQ(line->Qry_ContextMenuId(), 2537u);
  EXPECT_EQ(line->Qry_ToolMessage(), 5081u);
  line->SetProperty(32, L"Symbols\\Dimension Arrow.sym");
  // The tool message depends on property 32, here a symbol's path, while the name and menu numbers
  // are checked without it.
  EXPECT_EQ(line->Qry_ToolMessage(), 5074u);
}

TEST_F(LnSymbTest, HitsReachTheMembersButNotFarFromThem) {
  auto line = Line(2000);
  line->AddMember(Shadow(300));
  line->Rebuild();
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(1000, 300), 2.0));
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(1000, 0), 2.0));
  // Without a fill band the space between the outline at 0 and the shadow at 300 is no hit; each
  // is tested on its own, within the tolerance of 2.
  EXPECT_FALSE(line->Qry_HitOutline(SPoint(1000, 150), 2.0));
  EXPECT_FALSE(line->Qry_HitOutline(SPoint(1000, 400), 2.0));
  // The nearest part counts: the point is 10 from the shadow but 310 from the outline. The
  // reported distance is 1 less than the plain gap.
  EXPECT_EQ(line->Qry_Distance(SPoint(1000, 310)), 9.0);
}

}  // namespace shapes_linear_ln_symb_test
