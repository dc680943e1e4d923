// The point tracer: the refresh rule, coarse traces, Bezier curves, point edits, the rough copy
// and drawing from both ends.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/PolyArc.h"
#include "model/figure/Tracer.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"
#include "support/SPointPrint.h"

namespace model_figure_tracer_test {
namespace {

using figure_test::ArrayOf;
using figure_test::HalfCircle;
using figure_test::PointsOf;

// A new tracer is stale, so its first refresh traces whatever step is asked for. The step starts
// at the largest signed 32-bit value, which makes an ordinary request count as finer.
TEST(TracerState, NewTracerIsEmptyStaleAndCoarse) {
  const kTracer tracer;
  EXPECT_EQ(tracer.points.GetSize(), 0);
  EXPECT_EQ(tracer.stale, 1);
  EXPECT_EQ(tracer.step, 2147483647.0);
}

// The source is refreshed first so that its flag, step and points all differ from those of a new
// tracer. A copy that dropped one of them would show the default value instead.
TEST(TracerState, CopiesKeepStaleStepAndPoints) {
  kTracer tracer;
  ASSERT_TRUE(tracer.RefreshArcAt(HalfCircle(), 50.0));
  const kTracer copy(tracer);
  kTracer assigned;
  assigned = tracer;
  // The list holds pointers because a list of tracers would copy them once more before the checks.
  for (const kTracer* other : std::initializer_list<const kTracer*>{&copy, &assigned}) {
    EXPECT_EQ(other->stale, 0);
    EXPECT_EQ(other->step, 50.0);
    EXPECT_EQ(PointsOf(other->points), PointsOf(tracer.points));
  }
}

// One row makes two refreshes of the same arc. stepAfter is the first step when the trace is kept
// and the second, raised to at least 1, when it is redone.
struct RefreshCase {
  const char* name;
  double first;   // step of the first refresh
  double second;  // step asked for next
  bool redone;    // whether the second refresh traces again
  double stepAfter;
};

TEST(TracerRefresh, FreshTracesAreKeptForCoarserSteps) {
  // A fresh trace is kept when the step asked for, raised to at least 1, is not below the stored
  // one. After a trace at 1, asking for 0.25 counts as 1 and keeps it. After a trace at 4, asking
  // for 0 also counts as 1, which is finer, so the arc is traced again and 1 is stored rather than
  // 0.
  const RefreshCase cases[] = {
      {"CoarserKept", 10.0, 20.0, false, 10.0},   {"EqualKept", 10.0, 10.0, false, 10.0},
      {"FinerRedone", 10.0, 5.0, true, 5.0},      {"UnderOneCountsAsOne", 1.0, 0.25, false, 1.0},
      {"ZeroStepIsOneUnit", 4.0, 0.0, true, 1.0},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.name);
    const olArc arc = HalfCircle();
    kTracer tracer;
    ASSERT_TRUE(tracer.RefreshArcAt(arc, c.first));
    // The points are saved as well as the step, so a refresh that answers false but still touches
    // the trace is noticed.
    const std::vector<SPoint> before = PointsOf(tracer.points);
    EXPECT_EQ(tracer.RefreshArcAt(arc, c.second), c.redone);
    EXPECT_EQ(tracer.step, c.stepAfter);
    EXPECT_EQ(tracer.stale, 0);
    if (!c.redone) {
      EXPECT_EQ(PointsOf(tracer.points), before);
    }
  }
}

TEST(TracerRefresh, StaleTraceIsRedoneAtAnyStep) {
  const olArc arc = HalfCircle();
  kTracer tracer;
  ASSERT_TRUE(tracer.RefreshArcAt(arc, 10.0));
  // Step 20 is coarser than the stored 10 and would keep a fresh trace, so the flag alone causes
  // the second trace here.
  tracer.stale = 1;
  EXPECT_TRUE(tracer.RefreshArcAt(arc, 20.0));
  EXPECT_EQ(tracer.step, 20.0);
  // The reference comes straight from the arc into an empty array. Equality therefore also shows
  // that the redone trace replaces the old points and does not append to them.
  SPointArray expected;
  arc.Tessellate(expected, 20.0);
  EXPECT_EQ(PointsOf(tracer.points), PointsOf(expected));
}

TEST(TracerRefresh, ChainIsTessellatedSegmentBySegment) {
  olPolyArc chain(ArrayOf({SPoint(-500, 0), SPoint(0, 0)}));
  chain.AppendSegment(std::make_unique<olArc>(HalfCircle()));
  kTracer tracer;
  ASSERT_TRUE(tracer.RefreshPolyArcAt(chain, 25.0));
  SPointArray expected;
  // Tessellate appends to what the array already holds, so the reference is the chain's start
  // followed by the arc's own points. The joint at (0, 0) is not added by hand, since that would
  // double it.
  expected.Add(SPoint(-500, 0));
  HalfCircle().Tessellate(expected, 25.0);
  EXPECT_EQ(PointsOf(tracer.points), PointsOf(expected));
  // Step 30 is coarser than 25, so a chain is kept under the same rule as a single arc.
  EXPECT_FALSE(tracer.RefreshPolyArcAt(chain, 30.0));
}

TEST(TracerCoarse, RectGivesItsFourCorners) {
  const kRect rect(SPoint(100, 50), 200, 100, 0.0);
  kTracer tracer;
  // This leaves a fresh trace at step 10 behind. The coarse trace must then replace the points,
  // set the flag and reset the step, none of which would show on a new tracer.
  ASSERT_TRUE(tracer.RefreshArcAt(HalfCircle(), 10.0));
  tracer.TraceRect(rect);
  EXPECT_EQ(PointsOf(tracer.points), (std::vector<SPoint>{rect.corners[0], rect.corners[1],
                                                          rect.corners[2], rect.corners[3]}));
  // A coarse trace stays stale on purpose of the refresh rule: the next refresh traces properly at
  // any step, even a very large one.
  EXPECT_EQ(tracer.stale, 1);
  EXPECT_EQ(tracer.step, kTracer::kCoarseStep);
}

TEST(TracerCoarse, ChainTraceStepsEveryArcAtTheCoarseStep) {
  olPolyArc chain(ArrayOf({SPoint(-500, 0), SPoint(0, 0)}));
  chain.AppendSegment(std::make_unique<olArc>(HalfCircle()));
  kTracer tracer;
  // At the coarse step the half circle shrinks to its two ends, (0, 0) and (1000, 0). The joint
  // with the straight segment appears once, which leaves three points.
  tracer.TracePolyArc(chain);
  EXPECT_EQ(PointsOf(tracer.points),
            (std::vector<SPoint>{SPoint(-500, 0), SPoint(0, 0), SPoint(1000, 0)}));
  EXPECT_EQ(tracer.stale, 1);
  EXPECT_EQ(tracer.step, kTracer::kCoarseStep);
}

TEST(TracerBezier, FourPointsTwoStepsApartGiveFivePoints) {
  kTracer tracer;
  const std::vector<SPoint> controls{SPoint(0, 0), SPoint(3, 10), SPoint(7, 10), SPoint(10, 0)};
  // The chord is 10 long, so 2 * 10 / 5 gives 4 intervals. At a quarter of the way the curve is at
  // (2.41, 5.63): x goes up to 3, toward 5, and y goes down to 5, toward 0.
  ASSERT_TRUE(tracer.TraceBezierAt(controls, 5.0));
  // Coordinates rounded toward the chord's middle (5, 0).
  EXPECT_EQ(PointsOf(tracer.points), (std::vector<SPoint>{SPoint(0, 0), SPoint(3, 5), SPoint(5, 7),
                                                          SPoint(7, 5), SPoint(10, 0)}));
  EXPECT_EQ(tracer.stale, 0);
  EXPECT_EQ(tracer.step, 5.0);
  EXPECT_FALSE(tracer.TraceBezierAt(controls, 5.0));
}

TEST(TracerBezier, IntervalsGrowWithTheChordAndRoundTowardItsMiddle) {
  kTracer tracer;
  // Twice the chord over the step: 2 * 100 / 25 = 8 intervals; halves go toward x = 50.
  ASSERT_TRUE(tracer.TraceBezierAt({SPoint(0, 0), SPoint(50, 0), SPoint(100, 0)}, 25.0));
  // The points lie 12.5 apart. 12.5 becomes 13 and 87.5 becomes 87, so the rounded trace stays
  // symmetric about the middle of the chord.
  EXPECT_EQ(
      PointsOf(tracer.points),
      (std::vector<SPoint>{SPoint(0, 0), SPoint(13, 0), SPoint(25, 0), SPoint(38, 0), SPoint(50, 0),
                           SPoint(62, 0), SPoint(75, 0), SPoint(87, 0), SPoint(100, 0)}));
}

struct ControlCountCase {
  int count;
  bool traced;
};

TEST(TracerBezier, OneToTwentyControlPointsAreTraced) {
  // The accepted range is 1 to 20, and 0 and 21 are the nearest counts outside it. With a single
  // control point the first and last traced points are both that point.
  const ControlCountCase cases[] = {{0, false}, {1, true},   {2, true},
                                    {20, true}, {21, false}, {40, false}};
  for (const ControlCountCase& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<SPoint> controls;
    for (int i = 0; i < c.count; ++i) controls.emplace_back(i * 100, (i % 2) * 100);
    // The tracer starts with a point and a cleared flag, so a refused count must empty the array
    // and mark the trace stale. Merely returning false would leave an old curve that looks fresh.
    kTracer tracer(ArrayOf({SPoint(7, 7)}));
    tracer.stale = 0;
    EXPECT_EQ(tracer.TraceBezierAt(controls, 10.0), c.traced);
    if (c.traced) {
      EXPECT_EQ(tracer.points[0], controls.front());
      EXPECT_EQ(tracer.points[tracer.points.GetSize() - 1], controls.back());
    } else {
      EXPECT_EQ(tracer.points.GetSize(), 0);
      EXPECT_EQ(tracer.stale, 1);
    }
  }
}

class TracerDrawTest : public test::SDCImageFixture {};

// Without the street (the shape library's hooks), or for any other shape, nothing is traced.
TEST_F(TracerDrawTest, AStreetTraceOfAShapeThatIsNoStreetIsEmpty) {
  SDC& dc = MakeSdc(10, 10, 1);
  kTracer tracer(ArrayOf({SPoint(1, 1), SPoint(2, 2)}));
  // With the flag cleared and two points present, the failed trace has to undo both.
  tracer.stale = 0;
  const kShape street;
  EXPECT_FALSE(tracer.TraceStreet(street, dc));
  EXPECT_EQ(tracer.points.GetSize(), 0);
  EXPECT_EQ(tracer.stale, 1);
}

TEST_F(TracerDrawTest, EllipseRefreshTracesTheEllipseAtTheContextStepOnce) {
  SDC& dc = MakeSdc(10, 10, 1);
  kTracer tracer(ArrayOf({SPoint(1, 1), SPoint(2, 2)}));
  const cfEllip ellipse(kRect({0, 0}, 400, 200, 0.0));
  ASSERT_TRUE(tracer.RefreshEllipse(ellipse, dc));
  SPointArray expected;
  // The reference uses the ellipse's own tracing at the step derived from the same context, which
  // ties the refresh to StepOf. The first point, (200, 0), is half the width of 400 to the right
  // of the centre.
  ellipse.TracePoints(expected, kTracer::StepOf(dc));
  EXPECT_EQ(PointsOf(tracer.points), PointsOf(expected));
  EXPECT_EQ(tracer.points[0], SPoint(200, 0));
  EXPECT_EQ(tracer.stale, 0);
  EXPECT_EQ(tracer.step, kTracer::StepOf(dc));
  EXPECT_FALSE(tracer.RefreshEllipse(ellipse, dc));
}

TEST_F(TracerDrawTest, QuadraticIsTheBezierOfThreePointsAtTheContextStep) {
  SDC& dc = MakeSdc(100, 100, 1);
  kTracer quadratic;
  ASSERT_TRUE(quadratic.TraceQuadratic(SPoint(0, 0), SPoint(200, 400), SPoint(400, 0), dc));
  kTracer bezier;
  ASSERT_TRUE(
      bezier.TraceBezierAt({SPoint(0, 0), SPoint(200, 400), SPoint(400, 0)}, kTracer::StepOf(dc)));
  EXPECT_EQ(PointsOf(quadratic.points), PointsOf(bezier.points));
  EXPECT_EQ(quadratic.step, kTracer::StepOf(dc));
}

TEST(TracerEdits, OffsetAndFlipsMoveThePoints) {
  const std::vector<SPoint> start{SPoint(0, 0), SPoint(10, 20), SPoint(-5, 7)};
  struct Case {
    const char* name;
    void (*edit)(kTracer&);
    std::vector<SPoint> expected;
  };
  // A flip replaces a coordinate by twice the axis minus itself. About x = 10, -5 becomes 25 and
  // 10 stays; about y = 7, 20 becomes -6 and 7 stays.
  const Case cases[] = {
      {"Offset",
       [](kTracer& t) { t.Offset(3, -4); },
       {SPoint(3, -4), SPoint(13, 16), SPoint(-2, 3)}},
      {"FlipHorizontal",
       [](kTracer& t) { t.FlipHorizontalAbout(10); },
       {SPoint(20, 0), SPoint(10, 20), SPoint(25, 7)}},
      {"FlipVertical",
       [](kTracer& t) { t.FlipVerticalAbout(7); },
       {SPoint(0, 14), SPoint(10, -6), SPoint(-5, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kTracer tracer(ArrayOf(start));
    // Edits leave the flag and step alone, so the moved points still count as a fresh trace at
    // step 8 and a refresh at 8 or coarser would keep them.
    tracer.stale = 0;
    tracer.step = 8.0;
    c.edit(tracer);
    EXPECT_EQ(PointsOf(tracer.points), c.expected);
    EXPECT_EQ(tracer.stale, 0);
    EXPECT_EQ(tracer.step, 8.0);
  }
}

TEST(TracerRough, GeneratorStartsWithTheKnownSequence) {
  // The first three values from seed 1 are the ones behind the offsets in the next test, so a
  // change to the generator or its seed also moves those points.
  RoughenRandom random(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (const int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(TracerRough, PointsAreMovedSidewaysFromTheirOwnGenerator) {
  struct Case {
    const char* name;
    std::vector<SPoint> points;
    double step;
    std::vector<SPoint> expected;
  };
  // With step 4 the limit is 2.5 * 4 = 10. In the last row 5 is too near to 0, 10 is just far
  // enough and moves to y = -4, 12 is too near to that one, and 30 is skipped as second to last.
  const Case cases[] = {
      {"TooFewPoints", {SPoint(0, 0), SPoint(10, 0)}, 4.0, {SPoint(0, 0), SPoint(10, 0)}},
      {"ThreePointsDropTheMiddle",
       {SPoint(0, 0), SPoint(10, 0), SPoint(20, 0)},
       4.0,
       {SPoint(0, 0), SPoint(20, 0)}},
      // Offsets 4 * (2r - 32767) / 32767 for r = 41, 18467, 6334: -3.99, 0.51 (kept), -2.45;
      // the second-to-last point is never looked at.
      {"AlongX",
       {SPoint(0, 0), SPoint(10, 0), SPoint(20, 0), SPoint(30, 0), SPoint(40, 0), SPoint(50, 0)},
       4.0,
       {SPoint(0, 0), SPoint(10, -4), SPoint(20, 0), SPoint(30, -2), SPoint(50, 0)}},
      // Points nearer than 2.5 steps to the last accepted one are dropped.
      {"NearPointsDropped",
       {SPoint(0, 0), SPoint(5, 0), SPoint(10, 0), SPoint(12, 0), SPoint(30, 0), SPoint(40, 0)},
       4.0,
       {SPoint(0, 0), SPoint(10, -4), SPoint(40, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kTracer tracer(ArrayOf(c.points));
    tracer.Roughen(c.step);
    EXPECT_EQ(PointsOf(tracer.points), c.expected);
    // A second tracer with the same input must give the same points. This holds because the
    // numbers start afresh for a call; a sequence carried over from the first run would give other
    // offsets.
    kTracer again(ArrayOf(c.points));
    again.Roughen(c.step);
    EXPECT_EQ(PointsOf(again.points), PointsOf(tracer.points));
  }
}

// Both halves start at an outer end: with an XOR pen the stretch drawn twice (P2 to P3) is
// cleared again, while a plain polyline leaves it drawn.
class TracerBothEndsTest : public test::SDCImageFixture {
 protected:
  bool Dark(int x, int y) { return ColourAt(x, y) == 0x000000; }
  SDC& XorSdc() {
    SDC& dc = MakeSdc(120, 40, 1);
    SDCExtLogPen pen;
    pen.pen.width = {1, 0};
    pen.pen.color = 0xFFFFFF;
    dc.SelectPen(pen);
    // XOR with white inverts a pixel. The white background turns black after one pass and white
    // again after two, which lets a single pixel tell how often a stretch was drawn.
    device_->SetROP2(fw::kR2XorPen);
    // Antialiasing would blend edge pixels, and Dark accepts nothing but exact black.
    device_->SetAntialias(false);
    return dc;
  }
  // The points are 20 apart, and the sampled x values 20, 40, 60 and 80 are the middles of the
  // four stretches. This keeps the checks away from the points where strokes meet.
  const std::vector<SPoint> row_{SPoint(10, 20), SPoint(30, 20), SPoint(50, 20), SPoint(70, 20),
                                 SPoint(90, 20)};
};

TEST_F(TracerBothEndsTest, SplitPlainPenDrawsEachHalfFromItsEnd) {
  SDC& dc = XorSdc();
  const kTracer tracer(ArrayOf(row_));
  // The halves run from x = 10 to 70 and from 90 back to 50. Both cover 50 to 70, so the pixel at
  // 60 is inverted twice and ends up light.
  tracer.RiraFromBothEnds(dc, true);
  EXPECT_TRUE(Dark(20, 20));
  EXPECT_TRUE(Dark(40, 20));
  EXPECT_FALSE(Dark(60, 20));
  EXPECT_TRUE(Dark(80, 20));
}

TEST_F(TracerBothEndsTest, UnsplitDrawsOnePolyline) {
  SDC& dc = XorSdc();
  const kTracer tracer(ArrayOf(row_));
  tracer.RiraFromBothEnds(dc, false);
  EXPECT_TRUE(Dark(20, 20));
  EXPECT_TRUE(Dark(60, 20));
  EXPECT_TRUE(Dark(80, 20));
}

TEST_F(TracerBothEndsTest, FewerThanTwoPointsDrawNothing) {
  SDC& dc = XorSdc();
  const kTracer tracer(ArrayOf({SPoint(20, 20)}));
  // The answer is the split asked for, drawn or not.
  EXPECT_TRUE(tracer.RiraFromBothEnds(dc, true));
  EXPECT_FALSE(tracer.RiraFromBothEnds(dc, false));
  EXPECT_FALSE(Dark(20, 20));
}

}  // namespace
}  // namespace model_figure_tracer_test
