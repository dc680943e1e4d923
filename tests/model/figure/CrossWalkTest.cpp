// The crosswalk: its outline, sizes and hit tests, handles and their drags, transforms, the
// drawing tool, the clip between street borders, the drawing styles and the stored records.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/shape/RiraTracker.h"
#include "support/Bytes.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"

namespace model_figure_cross_walk_test {
namespace {

using test::Bytes;
using Extents = std::array<std::int32_t, 4>;
using Outline = std::array<SPoint, 6>;

// A crosswalk 200 wide across the axis (0, 0) -> (1000, 0), drawn by a drag (extents 500).
cfCrossWalk Dragged(const SPoint& s = SPoint(0, 0), const SPoint& e = SPoint(1000, 0)) {
  // The short axis given here is replaced by the drag; only the width of 200 carries over.
  cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(10, 0)), 200);
  walk.SetFromDrag(s, e);
  return walk;
}

// A crosswalk 200 wide across (0, 0) -> (1000, 0) with the given extents.
cfCrossWalk WithExtents(const Extents& extents) {
  // The extents are measured along the axis from its middle, in the order side A back, side A
  // forward, side B back, side B forward.
  cfCrossWalk walk;
  walk.SetGeometry(200, extents, olLn(SPoint(0, 0), SPoint(1000, 0)));
  return walk;
}

// ---- Geometry ----

TEST(CrossWalkOutline, BuiltAroundTheAxisMiddle) {
  // The outline runs A back, B back, B middle, B forward, A forward, A middle. Side A lies to the
  // left of the axis direction, half the width away. For extents 100, 200, 300, 400 around the
  // middle x = 500, side A runs from 400 to 700 and side B from 200 to 900.
  struct Case {
    const char* name;
    cfCrossWalk walk;
    Outline outline;
  };
  const Case cases[] = {
      {"new, extents 5",
       cfCrossWalk(olLn(SPoint(0, 0), SPoint(1000, 0)), 200),
       {SPoint(495, 100), SPoint(495, -100), SPoint(500, -100), SPoint(505, -100), SPoint(505, 100),
        SPoint(500, 100)}},
      {"dragged to the right",
       Dragged(),
       {SPoint(0, 100), SPoint(0, -100), SPoint(500, -100), SPoint(1000, -100), SPoint(1000, 100),
        SPoint(500, 100)}},
      {"dragged upward: side A on the left",
       Dragged(SPoint(0, 0), SPoint(0, 1000)),
       {SPoint(-100, 0), SPoint(100, 0), SPoint(100, 500), SPoint(100, 1000), SPoint(-100, 1000),
        SPoint(-100, 500)}},
      {"sides of their own extents",
       WithExtents({100, 200, 300, 400}),
       {SPoint(400, 100), SPoint(200, -100), SPoint(500, -100), SPoint(900, -100), SPoint(700, 100),
        SPoint(500, 100)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.walk.Outline(), c.outline) << c.name;
    // Both edges run in the direction of the axis, from the back corner to the forward one. The
    // middle points 2 and 5 are not ends of an edge.
    EXPECT_EQ(c.walk.EdgeA().Qry_StartPoint(), c.outline[0]) << c.name;
    EXPECT_EQ(c.walk.EdgeA().Qry_EndPoint(), c.outline[4]) << c.name;
    EXPECT_EQ(c.walk.EdgeB().Qry_StartPoint(), c.outline[1]) << c.name;
    EXPECT_EQ(c.walk.EdgeB().Qry_EndPoint(), c.outline[3]) << c.name;
  }
}

// Qry_Width is the length along the axis, not the width of the band; the band's 200 appears as the
// height of the oriented rectangle. Both sides reach 500 each way from the middle at (500, 0),
// which adds up to the dragged 1000.
TEST(CrossWalkOutline, DragOf1000GivesExtentsOfHalfAndAWidthOf1000) {
  const cfCrossWalk walk = Dragged();
  EXPECT_EQ(walk.Extents(), (Extents{500, 500, 500, 500}));
  EXPECT_EQ(walk.Qry_Width(), 1000);
  EXPECT_EQ(walk.Qry_CenterPoint(), SPoint(500, 0));
  const auto rect = walk.Qry_OrientedRect();
  EXPECT_EQ(rect->Qry_Width(), 1000);
  EXPECT_EQ(rect->Qry_Height(), 200);
  EXPECT_EQ(rect->Qry_CenterPoint(), SPoint(500, 0));
  EXPECT_EQ(walk.Qry_BoundRect(), (LRect{0, 100, 1000, -100}));
  EXPECT_EQ(walk.Qry_Rotation(), 0.0);
  EXPECT_NEAR(Dragged(SPoint(0, 0), SPoint(0, 1000)).Qry_Rotation(), 1.5707963, 1e-6);
}

TEST(CrossWalkOutline, SizesFollowTheLongestSide) {
  // Qry_Width doubles the largest of the half axis and the forward extents; the oriented rect
  // is as long as the axis or the longest side.
  const cfCrossWalk walk = WithExtents({100, 2000, 300, 400});
  // The half axis is 500 and the forward extents are 2000 and 400, so the result is 2 x 2000. The
  // oriented rectangle instead takes side A's real length, 100 + 2000 = 2100, over the axis length
  // of 1000.
  EXPECT_EQ(walk.Qry_Width(), 4000);
  EXPECT_EQ(walk.Qry_OrientedRect()->Qry_Width(), 2100);
  // The box covers the axis even where the sides are short.
  EXPECT_EQ(WithExtents({10, 10, 10, 10}).Qry_BoundRect(), (LRect{0, 100, 1000, -100}));
}

// Side A covers x from 400 to 700 and side B from 200 to 500, so the shared part, and the new
// axis, runs from 400 to 500.
TEST(CrossWalkOutline, TrimmedAxisIsWhatBothSidesCover) {
  cfCrossWalk walk = WithExtents({100, 200, 300, 0});
  walk.TrimAxisToEdges();
  EXPECT_EQ(walk.Axis().Qry_StartPoint(), SPoint(400, 0));
  EXPECT_EQ(walk.Axis().Qry_EndPoint(), SPoint(500, 0));
}

TEST(CrossWalkStyle, NextStyleCyclesThroughTheFour) {
  cfCrossWalk walk = Dragged();
  std::vector<int> seen{walk.Style()};
  for (int i = 0; i < 4; ++i) {
    walk.StepStyle();
    seen.push_back(walk.Style());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

// The 10 passed in is added to the band width, 200 + 10 = 210. The axis points upward so that the
// rotation in the text is not zero.
TEST(CrossWalkText, WidthAndRotationTexts) {
  const cfCrossWalk walk = Dragged(SPoint(0, 0), SPoint(0, 1000));
  EXPECT_EQ(walk.Qry_DimensionText(0, 10),
            L"_width_=210;_rotation_=" + FormatDimensionReal(walk.Qry_Rotation()));
  EXPECT_EQ(walk.Qry_TypeTag(), L"crwalk");
  EXPECT_EQ(walk.Qry_Cursor(), 4290);
  EXPECT_EQ(walk.Qry_NameId(), 5036);
  EXPECT_EQ(walk.Qry_ToolMessageId(), 5073);
}

// ---- Hit tests ----

TEST(CrossWalkHits, InsideTheBandOrTheHexagonOverTheAxisEnds) {
  // Sides 200 long in the middle of a 1000-long axis: the hexagon reaches the axis ends.
  const cfCrossWalk walk = WithExtents({100, 100, 100, 100});
  struct Case {
    SPoint point;
    bool inside;
  };
  // The band covers x from 400 to 600. Beyond it the hexagon narrows to a point at each axis end:
  // at x = 100 it reaches 100 x 100 / 400 = 25 above the axis, so (100, 0) is inside and (100, 90)
  // is not.
  const Case cases[] = {
      {SPoint(500, 0), true},   {SPoint(450, 90), true},  {SPoint(100, 0), true},
      {SPoint(900, 10), true},  {SPoint(100, 90), false}, {SPoint(500, 150), false},
      {SPoint(1100, 0), false}, {SPoint(-50, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk.Qry_ContainsPoint(c.point), c.inside) << ::testing::PrintToString(c.point);
  }
}

TEST(CrossWalkHits, EdgesAreTheSidesAndTheEndLines) {
  const cfCrossWalk walk = WithExtents({100, 100, 100, 100});
  struct Case {
    SPoint point;
    bool onEdge;
    double distance;
  };
  // The distance is taken to the nearest of the four lines around the band, so the middle is 100
  // from each of them. The point (300, 0) lies on the axis, yet it is 100 away from the back end
  // line at x = 400: the axis itself is not an edge. With a tolerance of 3, a point 2 off side B
  // still counts.
  const Case cases[] = {
      {SPoint(500, 100), true, 0.0},    // side A
      {SPoint(550, -102), true, 2.0},   // side B, within the tolerance
      {SPoint(400, 0), true, 0.0},      // the back end line
      {SPoint(600, 50), true, 0.0},     // the forward end line
      {SPoint(500, 0), false, 100.0},   // the middle
      {SPoint(300, 0), false, 100.0},   // beyond the back end
      {SPoint(500, 150), false, 50.0},  // beyond side A
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk.Qry_OnEdge(c.point, 3.0), c.onEdge) << ::testing::PrintToString(c.point);
    EXPECT_DOUBLE_EQ(walk.Qry_Distance(c.point), c.distance) << ::testing::PrintToString(c.point);
  }
}

// ---- Handles ----

TEST(CrossWalkHandles, RolesOfTheAxisEndsCornersAndSides) {
  // Unequal extents keep the eight handle points apart, so each point can match only one role.
  const cfCrossWalk walk = WithExtents({100, 200, 300, 400});
  const Outline& p = walk.Outline();
  struct Case {
    SPoint point;
    int kind;
    int index;
  };
  // Kind 2 is the axis start, 3 the axis end, 4 a side middle and 5 a corner. For sides and
  // corners the index is the position in the outline, and MoveHandle takes the same numbers.
  const Case cases[] = {
      {SPoint(0, 0), 2, 0}, {SPoint(1000, 0), 3, 1},
      {p[0], 5, 0},         {p[1], 5, 1},
      {p[3], 5, 3},         {p[4], 5, 4},
      {p[2], 4, 2},         {p[5], 4, 5},
  };
  for (const Case& c : cases) {
    int kind = -1;
    int index = -1;
    // Preset to a value other than the expected 0, so the check shows that the call writes the
    // angle.
    double angle = 1.0;
    ASSERT_TRUE(walk.Qry_HandleRole(c.point, kind, index, angle))
        << ::testing::PrintToString(c.point);
    EXPECT_EQ(kind, c.kind) << ::testing::PrintToString(c.point);
    EXPECT_EQ(index, c.index) << ::testing::PrintToString(c.point);
    EXPECT_EQ(angle, 0.0);
  }
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  EXPECT_FALSE(walk.Qry_HandleRole(SPoint(1, 1), kind, index, angle));
}

TEST(CrossWalkHandles, SideDragsKeepTheOtherSideAndTheSmallestWidth) {
  struct Case {
    const char* name;
    int index;
    SPoint to;
    std::int32_t minimum;
    std::int32_t width;
    SPoint a;  // the side middles after the drag
    SPoint b;
  };
  // The dragged side follows the pointer while the other stays put. With side A at y = 100,
  // dragging B to -300 gives a width of 400. Dragging it to -150 would give 250, which the minimum
  // raises to 762, so B lands at 100 - 762 = -662. A pointer that passes the opposite side leaves
  // the width at 200.
  const Case cases[] = {
      {"side B outward", 2, SPoint(500, -300), 0, 400, SPoint(500, 100), SPoint(500, -300)},
      {"side B to one foot", 2, SPoint(500, -150), 762, 762, SPoint(500, 100), SPoint(500, -662)},
      {"side B past side A", 2, SPoint(500, 150), 0, 200, SPoint(500, 100), SPoint(500, -100)},
      {"side A outward", 5, SPoint(500, 300), 0, 400, SPoint(500, 300), SPoint(500, -100)},
      {"side A past side B", 5, SPoint(500, -200), 0, 200, SPoint(500, 100), SPoint(500, -100)},
  };
  for (const Case& c : cases) {
    cfCrossWalk walk = Dragged();
    std::int32_t minimum = c.minimum;
    std::int32_t unused = 0;
    walk.MoveHandle(c.to, cfCrossWalk::kSideHandle, c.index, 0.0, minimum, unused);
    EXPECT_EQ(walk.BandWidth(), c.width) << c.name;
    EXPECT_EQ(walk.Outline()[5], c.a) << c.name;
    EXPECT_EQ(walk.Outline()[2], c.b) << c.name;
    // Side drags change the width alone; how far the sides reach along the axis must stay as it
    // was.
    EXPECT_EQ(walk.Extents(), (Extents{500, 500, 500, 500})) << c.name;
  }
}

TEST(CrossWalkHandles, CornerAndEndDrags) {
  struct Case {
    const char* name;
    int kind;
    int index;
    SPoint to;
    Extents extents;
    SPoint end;
  };
  // A corner drag sets one extent to the straight distance from the side's middle to the pointer.
  // For A forward that is from (500, 100) to (800, 120), the root of 300^2 + 20^2 = 300.7, stored
  // as 301. Moving the axis end resets the four extents to half the new length, 600 / 2 = 300. An
  // end dropped on the start would leave an axis without direction, so the move is undone.
  const Case cases[] = {
      {"A back", 5, 0, SPoint(100, 100), {400, 500, 500, 500}, SPoint(1000, 0)},
      {"A forward", 5, 4, SPoint(800, 120), {500, 301, 500, 500}, SPoint(1000, 0)},
      {"B back", 5, 1, SPoint(0, -100), {500, 500, 500, 500}, SPoint(1000, 0)},
      {"B forward", 5, 3, SPoint(900, -100), {500, 500, 500, 400}, SPoint(1000, 0)},
      {"axis end", 3, 1, SPoint(0, 600), {300, 300, 300, 300}, SPoint(0, 600)},
      {"axis end onto the start is undone",
       3,
       1,
       SPoint(0, 0),
       {500, 500, 500, 500},
       SPoint(1000, 0)},
      {"axis start does nothing", 2, 0, SPoint(-500, 0), {500, 500, 500, 500}, SPoint(1000, 0)},
  };
  for (const Case& c : cases) {
    cfCrossWalk walk = Dragged();
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    walk.MoveHandle(c.to, c.kind, c.index, 0.0, extra1, extra2);
    EXPECT_EQ(walk.Extents(), c.extents) << c.name;
    EXPECT_EQ(walk.Axis().Qry_StartPoint(), SPoint(0, 0)) << c.name;
    EXPECT_EQ(walk.Axis().Qry_EndPoint(), c.end) << c.name;
    EXPECT_EQ(walk.BandWidth(), 200) << c.name;
  }
}

class CrossWalkTrackTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    // The device comes from the base fixture, so its setup runs before MakeSdc.
    test::SDCImageFixture::SetUp();
    context_.dc = &MakeSdc(10, 10, 1);
  }

  // Only the handle kind matters to these tests; the rectangles and the point are left empty.
  ksDragTracker Tracker(int kind) {
    return ksDragTracker(kind, nullptr, LRect{}, LRect{}, SPoint());
  }

  kEventContext context_;
};

TEST_F(CrossWalkTrackTest, EveryDragSetsTheSmallestWidthToOneFoot) {
  struct Case {
    const char* name;
    kScale scale;
    std::int32_t foot;
  };
  // The last scale argument is the number of logical units in one real unit, so a foot is 762
  // directly, 0.3048 x 2500 = 762 in metres and 12 x 16 = 192 in inches.
  const Case cases[] = {
      {"feet", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 762), 762},
      {"metres", kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 2500), 762},
      {"inches", kScale(kScale::kPaperInch, kScale::kRealInch, 10.0, 16), 192},
  };
  cfCrossWalk walk = Dragged();
  for (const Case& c : cases) {
    // The event reaches this context through context_, so the new scale is in force for the drags
    // that follow.
    context_.dc->scale = c.scale;
    for (const int kind : {2, 4, 5}) {
      ksDragTracker tracker = Tracker(kind);
      event_mouse event(&context_, event_mouse::kMove, 0, SPoint(300, -300), SPoint(300, -300));
      walk.Ntfy_trackPoint(tracker, event);
      EXPECT_EQ(tracker.HandleParams.ints[cfCrossWalk::kMinWidthSlot], c.foot)
          << c.name << " kind " << kind;
    }
  }
}

TEST_F(CrossWalkTrackTest, AxisEndsKeepFifteenDegreeStepsWithControl) {
  cfCrossWalk walk = Dragged();
  // The start turns about the end: a pointer just above the axis falls back onto it.
  ksDragTracker start = Tracker(2);
  // Seen from the fixed end (1000, 0), the pointer is about 1.2 degrees off the axis. The nearest
  // 15-degree step is the axis itself, so y becomes 0 and x hardly moves. Ntfy_trackPoint changes
  // the event in place, and the tests read the result from it.
  event_mouse event(&context_, event_mouse::kMove, key_flags::kControl, SPoint(10, 20),
                    SPoint(10, 20));
  walk.Ntfy_trackPoint(start, event);
  EXPECT_EQ(event.point.y, 0);
  EXPECT_NEAR(event.point.x, 10, 1);
  EXPECT_EQ(event.xLocked, 1);
  // A side drag leaves the pointer where it is.
  ksDragTracker side = Tracker(4);
  event_mouse kept(&context_, event_mouse::kMove, key_flags::kControl, SPoint(10, 20),
                   SPoint(10, 20));
  walk.Ntfy_trackPoint(side, kept);
  EXPECT_EQ(kept.point, SPoint(10, 20));
}

// ---- Transforms ----

TEST(CrossWalkTransform, MirroringSwapsTheSidesAndOtherMatricesKeepThem) {
  struct Case {
    const char* name;
    kMatrix matrix;
    std::int32_t width;
    Extents extents;
  };
  // A mirror turns the left of the axis into its right, so the A and B pairs change places: 100,
  // 200, 300, 400 becomes 300, 400, 100, 200. Back and forward stay in order within a pair because
  // they follow the axis direction. A quarter turn is no mirror and keeps the order; doubling
  // scales the width and the extents alike.
  const Case cases[] = {
      {"mirror about the x axis", figure_test::Linear(1, 0, 0, -1), 200, {300, 400, 100, 200}},
      {"mirror about the y axis", figure_test::Linear(-1, 0, 0, 1), 200, {300, 400, 100, 200}},
      {"quarter turn", figure_test::Linear(0, 1, -1, 0), 200, {100, 200, 300, 400}},
      {"doubled", figure_test::Linear(2, 0, 0, 2), 400, {200, 400, 600, 800}},
  };
  for (const Case& c : cases) {
    cfCrossWalk walk = WithExtents({100, 200, 300, 400});
    walk.Transform(c.matrix);
    EXPECT_EQ(walk.BandWidth(), c.width) << c.name;
    EXPECT_EQ(walk.Extents(), c.extents) << c.name;
  }
}

TEST(CrossWalkTransform, MovesTurnsAndScales) {
  cfCrossWalk walk = WithExtents({100, 200, 300, 400});
  walk.Offset(10, -20);
  EXPECT_EQ(walk.Outline()[5], SPoint(510, 80));
  // Rotate turns about the crosswalk's own centre, (510, -20), which therefore stays put. The axis
  // start, 500 to the left of it, ends up 500 below it.
  walk.Rotate(1.5707963267948966);
  EXPECT_EQ(walk.Qry_CenterPoint(), SPoint(510, -20));
  EXPECT_EQ(walk.Axis().Qry_StartPoint(), SPoint(510, -520));
  EXPECT_EQ(walk.Outline()[5], SPoint(410, -20));
  // Scale works about the origin, not the centre: the centre itself moves from (510, -20) to (255,
  // -10), while the width and the extents are halved.
  walk.Scale(0.5);
  EXPECT_EQ(walk.BandWidth(), 100);
  EXPECT_EQ(walk.Extents(), (Extents{50, 100, 150, 200}));
  EXPECT_EQ(walk.Qry_CenterPoint(), SPoint(255, -10));
  const auto copy = walk.Clone();
  const auto* clone = dynamic_cast<const cfCrossWalk*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Outline(), walk.Outline());
}

// ---- Drawing tool ----

class CrossWalkToolTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    services_ = std::make_shared<test::RecordingEditorServices>();
    // Install hands back the services that were active, and they are kept so that TearDown can
    // restore them for later tests.
    previous_ = EditorServices::Install(services_);
    context_.window = &window_;
    context_.dc = &MakeSdc(200, 200, 10);
  }
  void TearDown() override { EditorServices::Install(previous_); }

  // Feeds one mouse event to the tool. The tracker and the crosswalk are fixture members and keep
  // their state between calls, so successive calls form a single drag.
  int Send(int kind, int keys, const SPoint& point, const SPoint& previous) {
    event_mouse event(&context_, kind, keys, point, previous);
    return walk_.Ntfy_mouse(event, tracker_);
  }

  std::shared_ptr<test::RecordingEditorServices> services_;
  std::shared_ptr<EditorServices> previous_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  ksRiraTracker tracker_;
  cfCrossWalk walk_{olLn(SPoint(0, 0), SPoint(10, 0)), 200};
};

TEST_F(CrossWalkToolTest, DragFromOneSideToTheOtherMakesTheCrosswalk) {
  // The axis starts at this first move's previous point, (100, 500), not at its current point.
  EXPECT_EQ(Send(event_mouse::kMove, key_flags::kLeftButton, SPoint(600, 500), SPoint(100, 500)),
            kFigure::kMouseGoOn);
  // Near the horizontal through the previous point, the pointer snaps onto it.
  EXPECT_EQ(Send(event_mouse::kLeftUp, 0, SPoint(1100, 503), SPoint(600, 500)),
            kFigure::kMouseDone);
  EXPECT_EQ(walk_.Axis().Qry_StartPoint(), SPoint(100, 500));
  EXPECT_EQ(walk_.Axis().Qry_EndPoint(), SPoint(1100, 500));
  EXPECT_EQ(walk_.Extents(), (Extents{500, 500, 500, 500}));
  EXPECT_FALSE(window_.Qry_HasCapture());
}

// From (100, 500) the pointer at (1100, 560) is about 3.4 degrees off the horizontal. The nearest
// 15-degree step is 0, so the end drops back to y = 500.
TEST_F(CrossWalkToolTest, ControlKeepsTheDragOnFifteenDegreeSteps) {
  Send(event_mouse::kMove, key_flags::kLeftButton, SPoint(600, 500), SPoint(100, 500));
  ASSERT_EQ(Send(event_mouse::kLeftUp, key_flags::kControl, SPoint(1100, 560), SPoint(100, 500)),
            kFigure::kMouseDone);
  EXPECT_EQ(walk_.Axis().Qry_EndPoint().y, 500);
}

// ---- Street borders ----

TEST(CrossWalkClip, EndAnglesMeetTheBorders) {
  // A crosswalk whose Qry_Width is 100 clips the line (-1000, 0) -> (3000, 0).
  const cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(100, 0)), 40);
  const olLn line(SPoint(-1000, 0), SPoint(3000, 0));
  const olLn upright(SPoint(0, -1000), SPoint(0, 1000));
  const olLn slanted(SPoint(-1000, -1000), SPoint(1000, 1000));
  const olLn slantedBack(SPoint(1000, 1000), SPoint(-1000, -1000));
  const olLn otherSlant(SPoint(-1000, 1000), SPoint(1000, -1000));
  const olLn far(SPoint(2000, -1000), SPoint(2000, 1000));
  struct Case {
    const char* name;
    const olLn* first;
    const olLn* second;
    SPoint p1;
    SPoint p2;
    std::int16_t angle1;
    std::int16_t angle2;
  };
  // The angle is measured between the line and the border: 90 for a square crossing, 45 or 135 for
  // the two slants. Reversing the direction in which a border was drawn changes nothing. The
  // points and angles follow the order of the borders passed in, not the direction of the line, so
  // swapping the borders swaps both results.
  const Case cases[] = {
      {"square borders", &upright, &far, SPoint(0, 0), SPoint(2000, 0), 90, 90},
      {"slanted first border", &slanted, &far, SPoint(0, 0), SPoint(2000, 0), 45, 90},
      {"slanted border drawn backward", &slantedBack, &far, SPoint(0, 0), SPoint(2000, 0), 45, 90},
      {"borders swapped", &far, &slanted, SPoint(2000, 0), SPoint(0, 0), 90, 45},
      {"slanted the other way", &otherSlant, &far, SPoint(0, 0), SPoint(2000, 0), 135, 90},
  };
  for (const Case& c : cases) {
    SPoint p1;
    SPoint p2;
    // Preset to -1, which no case expects, so an angle that was never written would be noticed.
    std::int16_t angle1 = -1;
    std::int16_t angle2 = -1;
    ASSERT_TRUE(walk.ClipLineBetween(line, {c.first, c.first}, {c.second, c.second}, p1, p2, angle1,
                                     angle2))
        << c.name;
    EXPECT_EQ(p1, c.p1) << c.name;
    EXPECT_EQ(p2, c.p2) << c.name;
    EXPECT_EQ(angle1, c.angle1) << c.name;
    EXPECT_EQ(angle2, c.angle2) << c.name;
  }
  // A border the line never crosses.
  const olLn parallel(SPoint(-1000, 50), SPoint(3000, 50));
  SPoint p1;
  SPoint p2;
  std::int16_t angle1 = 0;
  std::int16_t angle2 = 0;
  EXPECT_FALSE(walk.ClipLineBetween(line, {&upright, &upright}, {&parallel, &parallel}, p1, p2,
                                    angle1, angle2));
}

// ---- Records ----

struct RecordBytes : test::ByteFields<RecordBytes> {
  RecordBytes& Point16(std::int16_t x, std::int16_t y) { return U8(1).I16(x).I16(y); }
  // Schema, the axis (0, 0) -> (1000, 0), the street id (schema 2 on), width 200, extents
  // 100, 200, 300, 400 and style 2.
  RecordBytes& Head(int schema, std::int32_t street = 42) {
    // The fields go in the order the record is read, and the street id exists only from schema 2
    // on. Writing it for schema 1 would shift the width, the extents and the style by four bytes.
    NewClass("cfCrossWalk").U8(static_cast<std::uint32_t>(schema));
    U8(1).Point16(0, 0).Point16(1000, 0);
    if (schema >= 2) I32(street);
    return I32(200).I32(100).I32(200).I32(300).I32(400).I32(2);
  }
  // The four end angles close the record in schema 3; the older schemas end after the style.
  RecordBytes& Angles(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    return I16(a).I16(b).I16(c).I16(d);
  }
};

TEST(CrossWalkRecord, EverySchemaLoadsAndSavesAsTheNewest) {
  RegisterModelClasses();
  struct Case {
    int schema;
    Bytes bytes;
    std::int32_t street;
    std::array<std::int16_t, 4> angles;
  };
  // Fields that a schema lacks load as zero: the street id in schema 1, and the end angles in
  // schemas 1 and 2. The values -1 and 359 show that angles are kept as stored, without being
  // brought into a range.
  const Case cases[] = {
      {1, RecordBytes{}.Head(1).bytes, 0, {0, 0, 0, 0}},
      {2, RecordBytes{}.Head(2).bytes, 42, {0, 0, 0, 0}},
      {3, RecordBytes{}.Head(3).Angles(60, 120, -1, 359).bytes, 42, {60, 120, -1, 359}},
  };
  for (const Case& c : cases) {
    const auto figure = figure_test::ReadFigureRecord(c.bytes);
    const auto* walk = dynamic_cast<const cfCrossWalk*>(figure.get());
    ASSERT_NE(walk, nullptr) << c.schema;
    EXPECT_EQ(walk->StreetId(), c.street) << c.schema;
    EXPECT_EQ(walk->BandWidth(), 200) << c.schema;
    EXPECT_EQ(walk->Extents(), (Extents{100, 200, 300, 400})) << c.schema;
    EXPECT_EQ(walk->Style(), 2) << c.schema;
    EXPECT_EQ(walk->EndAngles(), c.angles) << c.schema;
    // The outline is rebuilt on loading.
    EXPECT_EQ(walk->Outline(), WithExtents({100, 200, 300, 400}).Outline()) << c.schema;
    // Saving always writes schema 3, so an older record comes back longer, with the defaults
    // filled in.
    const Bytes newest = RecordBytes{}
                             .Head(3, c.street)
                             .Angles(c.angles[0], c.angles[1], c.angles[2], c.angles[3])
                             .bytes;
    EXPECT_EQ(figure_test::WriteFigureRecord(*walk), newest) << c.schema;
  }
}

TEST(CrossWalkRecord, NewerSchemasAndOtherClassesAreRefused) {
  RegisterModelClasses();
  Bytes newer = RecordBytes{}.Head(3).Angles(0, 0, 0, 0).bytes;
  // The schema byte follows the class record.
  newer[RecordBytes{}.NewClass("cfCrossWalk").bytes.size()] = 4;
  EXPECT_THROW(figure_test::ReadFigureRecord(newer), fw::ArchiveException);
  test::ByteBuilder line;
  // This line record is complete, so it is turned down for its class, not for missing bytes.
  line.NewClass("olLn").U8(1).U8(1).I16(0).I16(0).U8(1).I16(10).I16(0);
  EXPECT_THROW(figure_test::ReadFigureRecord(line.bytes), fw::ArchiveException);
}

TEST(CrossWalkRecord, LoadedStyleOutOfRangeStepsToZero) {
  RegisterModelClasses();
  Bytes bytes = RecordBytes{}.Head(3).Angles(0, 0, 0, 0).bytes;
  // The record ends with four 16-bit angles, 8 bytes, and the 4-byte style stands just before
  // them. Its lowest byte comes first, so writing 7 there makes the style 7.
  bytes[bytes.size() - 8 - 4] = 7;
  auto figure = figure_test::ReadFigureRecord(bytes);
  auto* walk = dynamic_cast<cfCrossWalk*>(figure.get());
  ASSERT_NE(walk, nullptr);
  // Loading keeps the unknown style as it is; only the next step brings it back into range, to 0
  // rather than 8.
  EXPECT_EQ(walk->Style(), 7);
  walk->StepStyle();
  EXPECT_EQ(walk->Style(), 0);
}

// ---- Drawing ----

class CrossWalkDrawTest : public test::SDCImageFixture {
 protected:
  // A profile with these lines under [StreetDefaults].
  void UseStreetDefaults(const std::string& lines) {
    // The path is set before the settings object is built, so the new object is created with this
    // test's file already in place.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n" + lines));
    settings_ = std::make_unique<CKVSettings>();
  }

  // One logical unit a pixel; ten units make a foot.
  SDC& Canvas() {
    SDC& dc = MakeSdc(300, 100, 1);
    dc.scale = kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 10);
    return dc;
  }

  // Colours are 0x00BBGGRR here, so 0x0000FF is red, whereas the pixel tests compare ARGB values,
  // in which red is 0xFFFF0000.
  void SelectPenAndBrush(SDC& dc, std::int32_t penWidth, fw::ColorRef pen, fw::ColorRef brush) {
    SDCExtLogPen extPen;
    extPen.pen = fw::LogPen{fw::kPsSolid, fw::Point{penWidth, 0}, pen};
    dc.SelectPen(extPen);
    dc.SelectBrush(fw::LogBrush{fw::kBsSolid, brush, 0}, brush);
  }

  // Runs of pixels of the colour along the row at logical y.
  int RunsAlong(std::int32_t y, fw::ColorRef colour) {
    // Counts the places where the colour begins, so a bar counts once however wide it is. The row
    // length of 300 matches the width of Canvas().
    int runs = 0;
    bool inside = false;
    for (std::int32_t x = 0; x < 300; ++x) {
      const bool match = ColourAt(x, y) == colour;
      if (match && !inside) ++runs;
      inside = match;
    }
    return runs;
  }

  // The logical x range of the pure red pixels.
  LRect RedBox() {
    // Demands the exact colour, so blended pixels at the borders do not widen the box. It is
    // meaningful only with a red brush selected.
    LRect box;
    BoxOf([](std::uint32_t argb) { return argb == 0xFFFF0000u; }, box);
    return box;
  }

  // Goes through a stored record because that is how the end angles are given here; the same angle
  // is used for all four ends.
  static std::unique_ptr<cfCrossWalk> Loaded(std::int16_t angle) {
    RegisterModelClasses();
    // Axis (50, 50) -> (150, 50), 40 wide, extents 50, style 0.
    RecordBytes record;
    record.NewClass("cfCrossWalk").U8(3);
    record.U8(1).Point16(50, 50).Point16(150, 50);
    record.I32(0).I32(40).I32(50).I32(50).I32(50).I32(50).I32(0);
    record.Angles(angle, angle, angle, angle);
    return figure_test::ReadFigureRecord<cfCrossWalk>(record.bytes);
  }
};

TEST_F(CrossWalkDrawTest, CoreIsShorterByHalfThePenWithSquareEnds) {
  struct Case {
    std::int16_t angle;
    std::int32_t left;
    std::int32_t right;
  };
  // A 100-long axis and a pen 10 wide: 95 long with square ends, 90 with slanted ones.
  for (const Case& c : {Case{0, 53, 147}, Case{1, 53, 147}, Case{60, 55, 145}}) {
    SDC& dc = Canvas();
    SelectPenAndBrush(dc, 10, 0x000000, 0x0000FF);
    const auto walk = Loaded(c.angle);
    ASSERT_NE(walk, nullptr);
    walk->Rira(dc);
    const LRect box = RedBox();
    EXPECT_NEAR(box.left, c.left, 1) << c.angle;
    EXPECT_NEAR(box.right, c.right, 1) << c.angle;
  }
}

TEST_F(CrossWalkDrawTest, BarsFollowTheStreetDefaults) {
  struct Case {
    const char* name;
    std::string profile;
    std::int32_t width;
    int runs;
  };
  // A 250-long axis; one foot is 10 units.
  const Case cases[] = {
      {"defaults: 10 wide, 15 apart", "", 30, 10},
      {"set lengths", "CrossWalkBarWidth=2 ft\nCrossWalkBarGap=3 ft\n", 30, 5},
      // Unreadable texts fall back to a third of the width: 10 and 10, 12.5 bars rounded down.
      {"unreadable", "CrossWalkBarWidth=wide\nCrossWalkBarGap=none\n", 30, 12},
  };
  for (const Case& c : cases) {
    UseStreetDefaults(c.profile);
    SDC& dc = Canvas();
    SelectPenAndBrush(dc, 0, 0xFF0000, 0x00FF00);
    // The axis of length 1 is a placeholder that SetFromDrag replaces; the band width comes from
    // the case.
    cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(1, 0)), c.width);
    walk.SetFromDrag(SPoint(0, 50), SPoint(250, 50));
    walk.StepStyle();
    walk.StepStyle();
    ASSERT_EQ(walk.Style(), 2);
    walk.Rira(dc);
    // Style 2 draws its bars with the brush, so green is counted along the axis row. The pen is
    // blue to keep outlines out of the count.
    EXPECT_EQ(RunsAlong(50, 0x00FF00), c.runs) << c.name;
  }
}

TEST_F(CrossWalkDrawTest, ZeroLengthsNeverDivideByZero) {
  // Bars and gaps of 0 are one unit each; a zero-width crosswalk falls back to them as well.
  UseStreetDefaults("CrossWalkBarWidth=0 ft\nCrossWalkBarGap=0 ft\n");
  // Style 0 is left out because it takes no bar or gap length. The others advance by such a
  // length, and a step of zero would never reach the end of the axis.
  for (const int style : {1, 2, 3}) {
    for (const std::int32_t width : {30, 0}) {
      SDC& dc = Canvas();
      SelectPenAndBrush(dc, 0, 0x000000, 0x00FF00);
      cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(1, 0)), width);
      walk.SetFromDrag(SPoint(0, 50), SPoint(250, 50));
      while (walk.Style() != style) walk.StepStyle();
      walk.Rira(dc);
      LRect ink;
      // BoxOf returns whether any pixel matched: a 30-wide crosswalk must leave ink, and a
      // zero-width one must leave the canvas white.
      EXPECT_EQ(BoxOf([](std::uint32_t argb) { return argb != 0xFFFFFFFFu; }, ink), width > 0)
          << style << " width " << width;
    }
  }
}

TEST_F(CrossWalkDrawTest, HatchLinesStayInsideTheCore) {
  // The 45-degree lines reach past the band on both sides; the core clips them.
  UseStreetDefaults("");
  SDC& dc = Canvas();
  SelectPenAndBrush(dc, 0, 0x000000, 0x00FF00);
  cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(1, 0)), 40);
  walk.SetFromDrag(SPoint(50, 50), SPoint(250, 50));
  while (walk.Style() != 3) walk.StepStyle();
  walk.Rira(dc);
  LRect ink;
  ASSERT_TRUE(BoxOf([](std::uint32_t argb) { return argb != 0xFFFFFFFFu; }, ink));
  // The core spans x from 50 to 250 and y from 30 to 70, and one pixel of tolerance is allowed on
  // each side. Logical y grows upward, so top is the larger value. The last two checks make sure
  // the hatch really reaches both ends instead of passing by drawing too little.
  EXPECT_GE(ink.left, 49);
  EXPECT_LE(ink.right, 251);
  EXPECT_LE(ink.top, 71);
  EXPECT_GE(ink.bottom, 29);
  EXPECT_LE(ink.left, 55);
  EXPECT_GE(ink.right, 245);
  // The clip ends with the drawing.
  dc.MoveTo(SPoint(10, 90));
  // This line lies outside the core, so it shows up only if the drawing has lifted its clip again.
  dc.LineTo(SPoint(290, 90));
  EXPECT_EQ(ColourAt(20, 90), 0x000000u);
}

TEST_F(CrossWalkDrawTest, FilledStyleWithBarsInThePenColour) {
  UseStreetDefaults("");
  SDC& dc = Canvas();
  SelectPenAndBrush(dc, 0, 0x00FF00, 0x0000FF);
  cfCrossWalk walk(olLn(SPoint(0, 0), SPoint(1, 0)), 30);
  walk.SetFromDrag(SPoint(0, 50), SPoint(250, 50));
  // One step leads to style 1, which fills the band with the brush and lays the bars over it in
  // the pen colour.
  walk.StepStyle();
  walk.Rira(dc);
  // Ten green bars on the red band.
  EXPECT_EQ(RunsAlong(50, 0x00FF00), 10);
  // With bars 10 wide and gaps of 15, x = 12 falls in a gap, where the red fill must show.
  EXPECT_EQ(ColourAt(12, 50), 0x0000FFu);
}

}  // namespace
}  // namespace model_figure_cross_walk_test
