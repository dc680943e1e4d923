// The poly-arc chain: one segment answering as that segment, walking by length, range traces,
// drawing by clicks, Escape and freehand, offsets, split, merge and mirror, the trace after edits,
// intersections along the chain, handles and the stored record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/TouchScreen.h"
#include "settings/SettingKeysDisplay.h"
#include "support/Bytes.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"

namespace model_figure_poly_arc_test {
namespace {

using figure_test::ArrayOf;
using figure_test::HalfCircle;
using figure_test::HitList;
using figure_test::PointsOf;
using figure_test::Straight;
using test::Bytes;

std::vector<SPoint> Vertices(const olPolyArc& chain) {
  std::vector<SPoint> out;
  // A chain of n segments has n + 1 vertices, which is why the loop below includes the count
  // itself. An empty chain has no vertex 0 to ask for and returns early.
  if (chain.Qry_SegmentCount() == 0) return out;
  for (int k = 0; k <= chain.Qry_SegmentCount(); ++k) out.push_back(chain.Qry_Vertex(k));
  return out;
}

// (0, 0) -> (100, 0) -> (100, 100).
olPolyArc Corner() { return olPolyArc(ArrayOf({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)})); }

TEST(PolyArcBuild, PointsGiveStraightSegmentsAndACoarseTrace) {
  const olPolyArc chain = Corner();
  ASSERT_EQ(chain.Qry_SegmentCount(), 2);
  EXPECT_TRUE(chain.Qry_Segment(0).Qry_IsStraight());
  EXPECT_EQ(Vertices(chain), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}));
  EXPECT_EQ(chain.Qry_Length(), 200.0);
  // Halfway along the length of 200 is 100, which is exactly the corner. It is not the middle
  // between the two ends, which would be (50, 50).
  EXPECT_EQ(chain.Qry_MidPoint(), SPoint(100, 0));
  // A new chain already holds trace points but marks them stale, so both facts have to hold
  // together: a coarse trace is there, and it still counts as out of date.
  EXPECT_EQ(chain.trace.stale, 1);
  EXPECT_EQ(chain.trace.step, kTracer::kCoarseStep);
  // Straight segments need no points between their ends, so even the coarse trace equals the
  // vertices.
  EXPECT_EQ(PointsOf(chain.trace.points), Vertices(chain));
  EXPECT_EQ(chain.Qry_SegmentTag(), L"polyarc");
  EXPECT_EQ(chain.Qry_ClassTag(), L"polyarc");
  EXPECT_EQ(chain.Qry_NameId(), 5423);
  EXPECT_EQ(chain.Qry_Cursor(), 4287);
}

TEST(PolyArcBuild, EmptyChainIsAtTheOrigin) {
  const olPolyArc chain;
  EXPECT_EQ(chain.Qry_StartPoint(), SPoint());
  EXPECT_EQ(chain.Qry_EndPoint(), SPoint());
  EXPECT_EQ(chain.Qry_MidPoint(), SPoint());
  EXPECT_EQ(chain.Qry_PointAtLength(10.0), SPoint());
  EXPECT_EQ(chain.Qry_NearestPoint(SPoint(5, 5)), SPoint());
  EXPECT_EQ(chain.Qry_BoundRect(), LRect{});
  EXPECT_EQ(chain.Qry_Length(), 0.0);
  // The largest double makes an empty chain lose any comparison for the nearest figure.
  EXPECT_EQ(chain.Qry_Distance(SPoint(1, 1)), std::numeric_limits<double>::max());
  EXPECT_FALSE(chain.Qry_HasVertexAt(SPoint()));
  // There is no segment to refer to, so the call throws, whereas the point queries above fall back
  // to the origin. The cast to void discards the result.
  EXPECT_THROW(static_cast<void>(chain.LastSegment()), std::invalid_argument);
  EXPECT_EQ(chain.trace.stale, 1);
}

TEST(PolyArcBuild, CopiesFiguresAndChains) {
  const olPolyArc fromArc{static_cast<const outlineFigure&>(HalfCircle())};
  ASSERT_EQ(fromArc.Qry_SegmentCount(), 1);
  EXPECT_EQ(fromArc.Qry_Segment(0).Qry_Centre(), SPoint(500, 0));

  // The cast makes this a construction from a general outline. The line is a temporary that is
  // gone after this statement, so the checks below depend on the chain having kept its own
  // segment.
  const olPolyArc fromLine{static_cast<const outlineFigure&>(olLn(SPoint(1, 2), SPoint(3, 4)))};
  ASSERT_EQ(fromLine.Qry_SegmentCount(), 1);
  EXPECT_TRUE(fromLine.Qry_Segment(0).Qry_IsStraight());
  EXPECT_EQ(fromLine.Qry_EndPoint(), SPoint(3, 4));

  const olPolyArc corner = Corner();
  const olPolyArc copy(corner);
  EXPECT_EQ(Vertices(copy), Vertices(corner));
  // Equal vertices at different addresses show that the segments themselves were copied, so an
  // edit of one chain does not reach the other.
  EXPECT_NE(&copy.Qry_Segment(0), &corner.Qry_Segment(0));
  const auto clone = corner.Clone();
  // The clone comes back through a base pointer, and the cast confirms that it is still a chain.
  ASSERT_NE(dynamic_cast<const olPolyArc*>(clone.get()), nullptr);

  olPolyArc assigned = Corner();
  assigned.AssignFigure(HalfCircle());
  // The two segments of the corner are replaced, not extended, by the single arc.
  ASSERT_EQ(assigned.Qry_SegmentCount(), 1);
  EXPECT_EQ(assigned.Qry_Segment(0).Qry_Direction(), olArc::kCounterClockwise);

  // An empty chain leaves the receiver as it was; a non-empty one replaces it.
  olPolyArc target = Corner();
  target.AssignChain(olPolyArc());
  EXPECT_EQ(target.Qry_SegmentCount(), 2);
  target.AssignChain(olPolyArc(ArrayOf({SPoint(5, 5), SPoint(6, 6)})));
  EXPECT_EQ(Vertices(target), (std::vector<SPoint>{SPoint(5, 5), SPoint(6, 6)}));
}

TEST(PolyArcBuild, TakeSegmentsEmptiesTheSource) {
  olPolyArc chain = Corner();
  olPolyArc::Segments none;
  // An empty list is ignored and the chain keeps its segments. Clearing a chain this way does not
  // work.
  chain.TakeSegments(none);
  EXPECT_EQ(chain.Qry_SegmentCount(), 2);
  olPolyArc::Segments source;
  source.push_back(std::make_unique<olArc>(HalfCircle()));
  // The address is noted before the list is handed over, because afterwards source no longer holds
  // the arc.
  const olArc* taken = source.front().get();
  chain.TakeSegments(source);
  EXPECT_TRUE(source.empty());
  ASSERT_EQ(chain.Qry_SegmentCount(), 1);
  // The same address means that ownership moved to the chain and no copy was made.
  EXPECT_EQ(&chain.Qry_Segment(0), taken);
  EXPECT_EQ(chain.trace.stale, 1);
}

TEST(PolyArcBuild, AssignFromTakesChainsOrBendsOneArc) {
  olPolyArc chain = Corner();
  chain.AssignFrom(olLn(SPoint(0, 0), SPoint(50, 0)));
  ASSERT_EQ(chain.Qry_SegmentCount(), 1);
  EXPECT_TRUE(chain.Qry_Segment(0).Qry_IsStraight());
  // The receiver now has one straight segment, and it must become curved. The equal middle point
  // shows that the bend was taken over along with the ends.
  chain.AssignFrom(HalfCircle());
  ASSERT_EQ(chain.Qry_SegmentCount(), 1);
  EXPECT_EQ(chain.Qry_Segment(0).Qry_MidPoint(), HalfCircle().Qry_MidPoint());
  chain.AssignFrom(Corner());
  EXPECT_EQ(Vertices(chain), Vertices(Corner()));
}

// One segment: every answer is that segment's.
TEST(PolyArcSingle, OneSegmentAnswersAsThatSegment) {
  // A straight segment of length 500 (a 3-4-5 triangle) and a half circle, so both forms of a
  // segment go through the same comparisons.
  const olArc segments[] = {olArc(SPoint(0, 0), SPoint(300, 400), olArc::kStraight, SPoint()),
                            HalfCircle()};
  const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  for (const olArc& segment : segments) {
    SCOPED_TRACE(segment.Qry_SegmentTag());
    const olPolyArc chain{static_cast<const outlineFigure&>(segment)};
    EXPECT_EQ(chain.Qry_DimensionText(scale, 0), segment.Qry_DimensionText(scale, 0));
    EXPECT_EQ(chain.Qry_IsStraight(), segment.Qry_IsStraight());
    // With one segment the base is that segment inside the chain, not a copy. With several it is
    // the chain itself, as the next test shows.
    EXPECT_EQ(chain.Qry_Base(), &chain.Qry_Segment(0));
    std::wostringstream mine;
    std::wostringstream theirs;
    chain.WriteSizeText(mine, scale);
    segment.WriteSizeText(theirs, scale);
    EXPECT_EQ(mine.str(), theirs.str());
    // Cuts 100 from the start and 50 from the end. On the straight segment of 500 this leaves the
    // points at 100 and 450, which are (60, 80) and (270, 360).
    const auto trimmed = chain.NewTrimmed(100.0, 50.0);
    const auto expected = segment.NewTrimmed(100.0, 50.0);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->Qry_StartPoint(), expected->Qry_StartPoint());
    EXPECT_EQ(trimmed->Qry_EndPoint(), expected->Qry_EndPoint());
    // The two cuts add up to 2000, more than the 500 of the straight segment and the roughly 1571
    // of the half circle, so nothing is left to return.
    EXPECT_EQ(chain.NewTrimmed(1000.0, 1000.0), nullptr) << "longer than the segment";
    SPointArray mineRange;
    SPointArray theirRange;
    chain.TraceRange(mineRange, 20.0, 30.0, 300.0);
    segment.TraceRange(theirRange, 20.0, 30.0, 300.0);
    EXPECT_EQ(PointsOf(mineRange), PointsOf(theirRange));
  }
}

TEST(PolyArcSingle, SeveralSegmentsHaveNoDimensionTextAndAreNotStraight) {
  const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  const olPolyArc chain = Corner();
  EXPECT_EQ(chain.Qry_DimensionText(scale, 0), L"");
  EXPECT_FALSE(chain.Qry_IsStraight());
  EXPECT_EQ(chain.Qry_Base(), &chain);
  std::wostringstream out;
  chain.WriteSizeText(out, scale);
  // The label and the whole length, as a segment of the chain's length writes them.
  std::wostringstream expected;
  olLn(SPoint(0, 0), SPoint(200, 0)).WriteSizeText(expected, scale);
  EXPECT_EQ(out.str(), expected.str());
  // Two empty texts would also compare equal, so this makes sure that something was written.
  EXPECT_FALSE(out.str().empty());
}

TEST(PolyArcWalk, PointsAlongNearestAndDistances) {
  const olPolyArc chain = Corner();
  struct Case {
    double length;
    SPoint point;
  };
  // Lengths outside the chain follow its end segments onwards: 250 is 50 past the end and
  // continues upwards to (100, 150), while -10 goes back from the start to (-10, 0).
  const Case along[] = {{0.0, SPoint(0, 0)},       {50.0, SPoint(50, 0)},
                        {100.0, SPoint(100, 0)},   {150.0, SPoint(100, 50)},
                        {250.0, SPoint(100, 150)}, {-10.0, SPoint(-10, 0)}};
  for (const Case& c : along) EXPECT_EQ(chain.Qry_PointAtLength(c.length), c.point) << c.length;
  // Starts at a value that the expected quarter turn cannot match, so an angle left unwritten is
  // noticed.
  double angle = -1.0;
  // Length 150 is (100, 50) on the upward segment. A positive distance goes to the left of the
  // direction of travel, so 10 leads to (90, 50).
  EXPECT_EQ(chain.Qry_PointTangentAt(150.0, 10.0, &angle), SPoint(90, 50));
  EXPECT_NEAR(angle, kFullTurn / 4.0, 1e-6);
  EXPECT_EQ(chain.Qry_NearestPoint(SPoint(130, 40)), SPoint(100, 40));
  EXPECT_EQ(chain.Qry_NearestPoint(SPoint(40, -30)), SPoint(40, 0));
  // The first segment's 100 plus 40 along the second. The point has to be matched to the right
  // segment before its own part is added.
  EXPECT_EQ(chain.Qry_DistanceFromStart(SPoint(100, 40)), 140.0);
  EXPECT_EQ(chain.Qry_OffsetPoint(SPoint(100, 40), 10.0), SPoint(90, 40));
  EXPECT_EQ(chain.Qry_Distance(SPoint(130, 40)), 30.0);
  EXPECT_TRUE(chain.Qry_OnEdge(SPoint(101, 60), 2.0));
  // (50, 50) is 50 from both segments. It lies inside the bounding box, so a test against the box
  // alone would wrongly accept it.
  EXPECT_FALSE(chain.Qry_OnEdge(SPoint(50, 50), 2.0));
  // The fields are left, top, right and bottom, with top as the larger y.
  EXPECT_EQ(chain.Qry_BoundRect(), (LRect{0, 100, 100, 0}));
}

TEST(PolyArcWalk, RangeTracesJoinAtTheVertices) {
  const olPolyArc chain = Corner();
  struct Case {
    const char* name;
    double from;
    double to;
    std::vector<SPoint> expected;
  };
  // When a range crosses the corner, (100, 0) is the end of one piece and the start of the next,
  // yet it must appear once. A range that begins beyond the length of 200 yields no points.
  const Case cases[] = {
      {"Whole", 0.0, 200.0, {SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}},
      {"AcrossTheVertex", 50.0, 150.0, {SPoint(50, 0), SPoint(100, 0), SPoint(100, 50)}},
      {"InsideTheFirst", 10.0, 60.0, {SPoint(10, 0), SPoint(60, 0)}},
      {"InsideTheSecond", 120.0, 180.0, {SPoint(100, 20), SPoint(100, 80)}},
      {"PastTheEnd", 250.0, 300.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPointArray points;
    chain.TraceRange(points, 10.0, c.from, c.to);
    EXPECT_EQ(PointsOf(points), c.expected);
  }
}

TEST(PolyArcWalk, TrimmedCopiesCutWholeSegmentsAndMoveEnds) {
  olPolyArc chain(ArrayOf({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100), SPoint(200, 100)}));
  // The chain is 300 long. Cutting 150 from the start removes the whole first segment and 50 of
  // the second, so the copy begins at (100, 50). Cutting 20 from the end pulls (200, 100) back to
  // (180, 100).
  const auto trimmed = chain.NewTrimmed(150.0, 20.0);
  const auto* copy = dynamic_cast<const olPolyArc*>(trimmed.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Vertices(*copy),
            (std::vector<SPoint>{SPoint(100, 50), SPoint(100, 100), SPoint(180, 100)}));
  // The cuts of 200 and 100 use up the whole length of 300, so a cut that leaves exactly nothing
  // also gives null.
  EXPECT_EQ(chain.NewTrimmed(200.0, 100.0), nullptr);
  // An arc keeps its centre and direction when an end moves.
  olPolyArc curved(ArrayOf({SPoint(-500, 0), SPoint(0, 0)}));
  curved.AppendSegment(std::make_unique<olArc>(HalfCircle()));
  const auto cut = curved.NewTrimmed(0.0, 100.0);
  const auto* cutChain = dynamic_cast<const olPolyArc*>(cut.get());
  ASSERT_NE(cutChain, nullptr);
  ASSERT_EQ(cutChain->Qry_SegmentCount(), 2);
  EXPECT_EQ(cutChain->Qry_Segment(1).Qry_Centre(), SPoint(500, 0));
  EXPECT_EQ(cutChain->Qry_Segment(1).Qry_Direction(), olArc::kCounterClockwise);
  // The shortened arc ends at a point with whole coordinates, so its length can differ slightly
  // from the exact value and is compared within 2.
  EXPECT_NEAR(cutChain->Qry_Length(), curved.Qry_Length() - 100.0, 2.0);
}

// ---- Drawing with the mouse ----

class PolyArcDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up before anything here. Each test then gets a fresh recorder, so
    // its beep count begins anew.
    test::SDCImageFixture::SetUp();
    services_ = std::make_shared<test::RecordingEditorServices>();
    // Install returns the services that were in place. They are kept so that TearDown can put them
    // back and later tests do not report to this recorder.
    previous_ = EditorServices::Install(services_);
    context_.window = &window_;
  }
  void TearDown() override { EditorServices::Install(previous_); }

  int Send(int kind, const SPoint& point, int keys = 0) {
    // The same point is passed as current and previous position, so no test here depends on where
    // the pointer was before.
    event_mouse event(&context_, kind, keys, point, point);
    return chain_.Ntfy_mouse(event, tracker_);
  }
  // Clicks at each point, then moves the pointer to the last one.
  void ClickAt(const std::vector<SPoint>& clicks, const SPoint& pointer) {
    for (const SPoint& p : clicks) {
      // The move comes first so that the segment following the pointer already reaches p when the
      // click fixes it as a corner.
      Send(event_mouse::kMove, p);
      // A failed ASSERT leaves this helper but not the test that called it, so the checks after
      // ClickAt still run.
      ASSERT_EQ(Send(event_mouse::kLeftDown, p), kFigure::kMouseGoOn);
    }
    Send(event_mouse::kMove, pointer);
  }

  std::shared_ptr<test::RecordingEditorServices> services_;
  std::shared_ptr<EditorServices> previous_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  ksRiraTracker tracker_;
  olPolyArc chain_;
};

TEST_F(PolyArcDrawTest, ClicksPlaceCornersAndARightClickFinishes) {
  // The chain begins with an old segment. The first click must throw it away, or (7, 7) and (8, 8)
  // would turn up among the vertices below.
  chain_.AssignChain(olPolyArc(ArrayOf({SPoint(7, 7), SPoint(8, 8)})));
  ClickAt({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}, SPoint(50, 50));
  EXPECT_TRUE(window_.captured);
  EXPECT_NE(tracker_.State & ksRiraTracker::kActive, 0u);
  EXPECT_EQ(tracker_.StartPoint, SPoint(0, 0));
  // The tracker keeps the last click, not the pointer, which has moved on to (50, 50).
  EXPECT_EQ(tracker_.CurrentPoint, SPoint(100, 100));
  // Three clicks fix two segments, and the third segment runs from the last corner to the pointer.
  ASSERT_EQ(chain_.Qry_SegmentCount(), 3);
  EXPECT_EQ(chain_.Qry_EndPoint(), SPoint(50, 50));
  EXPECT_EQ(Send(event_mouse::kRightUp, SPoint(50, 50)), kFigure::kMouseDone);
  EXPECT_FALSE(window_.captured);
  // Finishing drops the segment that followed the pointer, so (50, 50) is not a vertex of the
  // finished figure.
  EXPECT_EQ(Vertices(chain_),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}));
  EXPECT_EQ(chain_.trace.stale, 1);
  // The trace has been rebuilt for the three remaining vertices although it is still marked stale.
  // Code that looks at the point count alone cannot tell whether it is current.
  EXPECT_EQ(chain_.trace.points.GetSize(), 3);
}

TEST_F(PolyArcDrawTest, EnterFinishesLikeARightClick) {
  ClickAt({SPoint(0, 0), SPoint(100, 0)}, SPoint(50, 50));
  // Enter must end the drawing in the same way, with the pointer's segment removed and the answer
  // kMouseDone.
  EXPECT_EQ(Send(event_mouse::kEnter, SPoint(50, 50)), kFigure::kMouseDone);
  EXPECT_EQ(Vertices(chain_), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0)}));
}

TEST_F(PolyArcDrawTest, FinishingWithOnlyThePointerSegmentStops) {
  ClickAt({SPoint(0, 0)}, SPoint(60, 0));
  // After one click the pointer's segment is all there is. Dropping it would leave no figure, so
  // the answer is kMouseStop and not kMouseDone, and the segment stays in the chain.
  EXPECT_EQ(Send(event_mouse::kRightUp, SPoint(60, 0)), kFigure::kMouseStop);
  ASSERT_EQ(chain_.Qry_SegmentCount(), 1);
  EXPECT_EQ(chain_.Qry_EndPoint(), SPoint(60, 0));
  EXPECT_FALSE(window_.captured);
}

TEST_F(PolyArcDrawTest, EscapeDropsTheLastCorner) {
  ClickAt({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}, SPoint(50, 50));
  EXPECT_EQ(Send(event_mouse::kCancel, SPoint(50, 50)), kFigure::kMouseGoOn);
  // The corner (100, 100) is gone, and the pointer's segment now runs from (100, 0) to (50, 50).
  // Drawing goes on from the corner before.
  EXPECT_EQ(Vertices(chain_), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0), SPoint(50, 50)}));
  // The old trace still described the removed corner, so it is emptied and not just marked stale.
  EXPECT_EQ(chain_.trace.points.GetSize(), 0);
  EXPECT_EQ(services_->beeps, 0);
  // With the pointer segment alone Escape gives up with a beep.
  EXPECT_EQ(Send(event_mouse::kCancel, SPoint(50, 50)), kFigure::kMouseGoOn);
  EXPECT_EQ(Send(event_mouse::kCancel, SPoint(50, 50)), kFigure::kMouseStop);
  EXPECT_EQ(services_->beeps, 1);
  EXPECT_FALSE(window_.captured);
}

TEST_F(PolyArcDrawTest, FreehandAddsVerticesBeyondFiveArcSteps) {
  SDC& dc = MakeSdc(100, 100, 1);
  context_.dc = &dc;
  // The largest whole distance that does not exceed five steps. The step is taken from the same
  // device context as the drawing uses, so reach and reach + 1 lie on either side of the limit.
  const int reach = static_cast<int>(std::floor(5.0 * kTracer::StepOf(dc)));
  ASSERT_EQ(Send(event_mouse::kLeftDown, SPoint(0, 0)), kFigure::kMouseGoOn);
  // A move with the left button held is what turns the click into a freehand stroke.
  Send(event_mouse::kMove, SPoint(reach, 0), key_flags::kLeftButton);
  EXPECT_NE(tracker_.State & ksRiraTracker::kDragging, 0u);
  ASSERT_EQ(chain_.Qry_SegmentCount(), 1);
  // The click made a segment of zero length, and a move within the limit neither stretches it nor
  // adds another.
  EXPECT_EQ(chain_.Qry_EndPoint(), SPoint(0, 0)) << "not farther than five steps";
  Send(event_mouse::kMove, SPoint(reach + 1, 0), key_flags::kLeftButton);
  ASSERT_EQ(chain_.Qry_SegmentCount(), 1);
  EXPECT_EQ(chain_.Qry_EndPoint(), SPoint(reach + 1, 0)) << "the zero-length segment stretches";
  Send(event_mouse::kMove, SPoint(reach + 1, reach + 1), key_flags::kLeftButton);
  // The distance counts from the last vertex, (reach + 1, 0), and not from the start. This move is
  // again one unit over the limit, and since the last segment now has a length, a new one is
  // added.
  EXPECT_EQ(Vertices(chain_), (std::vector<SPoint>{SPoint(0, 0), SPoint(reach + 1, 0),
                                                   SPoint(reach + 1, reach + 1)}));
}

TEST_F(PolyArcDrawTest, ControlTurnsThePointerToFifteenDegrees) {
  ClickAt({SPoint(0, 0)}, SPoint(100, 0));
  // The distance from the corner is sqrt(1000² + 30²), about 1000.45, which becomes 1000 along the
  // axis.
  Send(event_mouse::kMove, SPoint(1000, 30), key_flags::kControl);
  // 1.7 degrees off the axis: the pointer's distance laid along it.
  EXPECT_EQ(chain_.Qry_EndPoint(), SPoint(1000, 0));
}

TEST_F(PolyArcDrawTest, ToolMessageFollowsTheTouchMode) {
  ResetTouchScreenMode();
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"0"));
  // The mode is reset after each change of the setting and before the message is asked for, so
  // that the answer reflects the new value and not a mode determined earlier.
  ResetTouchScreenMode();
  EXPECT_EQ(chain_.Qry_ToolMessageId(), 5085);
  ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"1"));
  ResetTouchScreenMode();
  EXPECT_EQ(chain_.Qry_ToolMessageId(), 5298);
  ResetTouchScreenMode();
}

TEST_F(PolyArcDrawTest, HandlesSitAtVerticesAndMiddles) {
  SDC& dc = MakeSdc(200, 200, 1);
  const olPolyArc chain = Corner();
  HandleList handles;
  chain.BuildHandles(dc, handles);
  // Two segments give three vertices and two middles, in order along the chain, so n segments give
  // 2n + 1 handles.
  ASSERT_EQ(handles.size(), 5u);
  const SPoint at[] = {SPoint(0, 0), SPoint(50, 0), SPoint(100, 0), SPoint(100, 50),
                       SPoint(100, 100)};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    // Vertices and middles alternate from the start, so odd positions are middles. They differ
    // from vertices both in their role flags and in being diamonds.
    const bool middle = i % 2 == 1;
    EXPECT_EQ(handles[i]->anchor, at[i]);
    EXPECT_EQ(handles[i]->roleFlags, middle ? 2u : 3u);
    EXPECT_EQ(handles[i]->cursorId, CHandlePoint::kCrossCursor);
    EXPECT_EQ(handles[i]->cursorPriority, -1);
    EXPECT_EQ(handles[i]->index, 0);
    EXPECT_EQ(dynamic_cast<CDiamondHandlePoint*>(handles[i].get()) != nullptr, middle);
  }
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  ASSERT_TRUE(chain.Qry_HandleRole(SPoint(100, 50), kind, index, angle));
  EXPECT_EQ(kind, 4);
  // For a middle handle the index is that of its segment, so (100, 50) belongs to segment 1.
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(chain.Qry_HandleRole(SPoint(100, 0), kind, index, angle));
  // (100, 0) is both the end of segment 0 and the start of segment 1. It is reported as an end,
  // kind 3 with index 0, so code that handles a drag must move the neighbour's start as well.
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(index, 0);
}

// ---- Offsets ----

olPolyArc ChainOf(std::vector<olArc> segments) {
  olPolyArc::Segments owned;
  // Each arc is copied to the heap because the chain takes over owning pointers and not values.
  for (const olArc& s : segments) owned.push_back(std::make_unique<olArc>(s));
  olPolyArc chain;
  chain.TakeSegments(owned);
  return chain;
}

TEST(PolyArcOffset, PiecesMeetDropAndConnect) {
  struct Case {
    const char* name;
    std::vector<olArc> segments;
    // A positive distance moves the pieces to the left of travel. In the first case the horizontal
    // piece goes up to y = 100 and the vertical one back to x = 900, and they meet at (900, 100).
    int distance;
    std::vector<SPoint> vertices;
    int curvedIndex;  // the connecting arc, -1 when none
  };
  const Case cases[] = {
      {"CornerMeets",
       {Straight(SPoint(0, 0), SPoint(1000, 0)), Straight(SPoint(1000, 0), SPoint(1000, 1000))},
       100,
       {SPoint(0, 100), SPoint(900, 100), SPoint(900, 1000)},
       -1},
      // The small arc would turn inside out and goes; the pieces are 200 apart: joined halfway.
      {"DroppedArcJoinedHalfway",
       {Straight(SPoint(0, 0), SPoint(1000, 0)),
        olArc(SPoint(1000, 0), SPoint(1200, 0), olArc::kCounterClockwise, SPoint(1100, 0)),
        Straight(SPoint(1200, 0), SPoint(3000, 0))},
       300,
       {SPoint(0, 300), SPoint(1100, 300), SPoint(3000, 300)},
       -1},
      // 2000 apart: an arc about the vertex the pieces came from joins them.
      {"DroppedArcConnected",
       {Straight(SPoint(0, 0), SPoint(1000, 0)),
        olArc(SPoint(1000, 0), SPoint(3000, 0), olArc::kCounterClockwise, SPoint(2000, 0)),
        Straight(SPoint(3000, 0), SPoint(5000, 0))},
       1500,
       {SPoint(0, 1500), SPoint(1000, 1500), SPoint(3000, 1500), SPoint(5000, 1500)},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const olPolyArc chain = ChainOf(c.segments);
    const auto offset = chain.NewOffset(c.distance);
    const auto* result = dynamic_cast<const olPolyArc*>(offset.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Vertices(*result), c.vertices);
    // An index of -1 equals no i, so in those cases each segment must be straight.
    for (int i = 0; i < result->Qry_SegmentCount(); ++i) {
      EXPECT_EQ(result->Qry_Segment(i).Qry_IsStraight(), i != c.curvedIndex) << i;
    }
    if (c.curvedIndex >= 0) {
      const olArc& connecting = result->Qry_Segment(c.curvedIndex);
      // Both neighbours are moved up by 1500 and end at (1000, 1500) and (3000, 1500). The arc of
      // radius 1000 between them cannot shrink by 1500, so a new one takes its place, centred on
      // the vertex (3000, 0).
      EXPECT_EQ(connecting.Qry_Centre(), SPoint(3000, 0));
      EXPECT_EQ(connecting.Qry_Direction(), olArc::kClockwise);
      // The distance from the centre (3000, 0) to the new arc's start (1000, 1500) is sqrt(2000² +
      // 1500²) = 2500.
      EXPECT_EQ(connecting.Qry_Radius(), 2500);
    }
  }
}

TEST(PolyArcOffset, FirstArcIsNeverDroppedAndAnEmptyChainGivesNothing) {
  const olPolyArc chain = ChainOf({HalfCircle(), Straight(SPoint(1000, 0), SPoint(2000, 0))});
  // The half circle has radius 500 and lies on the inner side, so an offset of 600 would turn it
  // inside out. Later in a chain such an arc is dropped, but as the first segment it stays.
  const auto offset = chain.NewOffset(600);
  const auto* result = dynamic_cast<const olPolyArc*>(offset.get());
  ASSERT_NE(result, nullptr);
  ASSERT_GE(result->Qry_SegmentCount(), 2);
  EXPECT_FALSE(result->Qry_Segment(0).Qry_IsStraight());
  EXPECT_EQ(olPolyArc().NewOffset(10), nullptr);
}

// ---- Vertex edits ----

TEST(PolyArcVertices, SplitOnlyAtAnExactMiddle) {
  olPolyArc chain = Corner();
  // One unit beside the middle (50, 0) is refused. The vertices checked after the next split show
  // that this attempt changed nothing.
  EXPECT_FALSE(chain.SplitSegmentAt(SPoint(51, 0)));
  EXPECT_TRUE(chain.SplitSegmentAt(SPoint(50, 0)));
  EXPECT_EQ(Vertices(chain),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(50, 0), SPoint(100, 0), SPoint(100, 100)}));
  EXPECT_TRUE(chain.Qry_HasVertexAt(SPoint(50, 0)));
  EXPECT_TRUE(chain.Qry_HasVertexAt(SPoint(100, 100)));
  EXPECT_FALSE(chain.Qry_HasVertexAt(SPoint(100, 50)));

  olPolyArc curved = ChainOf({HalfCircle()});
  const SPoint middle = HalfCircle().Qry_MidPoint();
  ASSERT_TRUE(curved.SplitSegmentAt(middle));
  ASSERT_EQ(curved.Qry_SegmentCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Both halves keep the centre and direction of the original, so the curve has the same shape
    // and merely gains a vertex.
    EXPECT_EQ(curved.Qry_Segment(i).Qry_Centre(), SPoint(500, 0));
    EXPECT_EQ(curved.Qry_Segment(i).Qry_Direction(), olArc::kCounterClockwise);
  }
  EXPECT_EQ(curved.Qry_Vertex(1), middle);
  EXPECT_NEAR(curved.Qry_Length(), HalfCircle().Qry_Length(), 2.0);
}

TEST(PolyArcVertices, MergeNeverAtTheEnds) {
  struct Case {
    SPoint at;
    bool merged;
  };
  const Case cases[] = {{SPoint(0, 0), false},
                        {SPoint(100, 100), false},
                        {SPoint(5, 5), false},
                        {SPoint(100, 0), true}};
  for (const Case& c : cases) {
    // A new chain for each case, because a merge changes it. (5, 5) lies on no vertex, and the two
    // ends have a segment on one side only.
    olPolyArc chain = Corner();
    EXPECT_EQ(chain.RemoveVertexAt(c.at), c.merged);
    EXPECT_EQ(chain.Qry_SegmentCount(), c.merged ? 1 : 2);
  }
  olPolyArc chain = Corner();
  ASSERT_TRUE(chain.RemoveVertexAt(SPoint(100, 0)));
  // The merged segment joins the outer ends directly, so the chain changes shape and the corner is
  // lost.
  EXPECT_EQ(Vertices(chain), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 100)}));
}

// (0,0) (100,100) (200,100) (300,0) mirrored about x = 300.
olPolyArc Mirrored() {
  olPolyArc chain(ArrayOf({SPoint(0, 0), SPoint(100, 100), SPoint(200, 100), SPoint(300, 0)}));
  // The axis is the vertical through the last point. Each x becomes 600 - x, in reverse order, so
  // (200, 100) gives (400, 100). The last point is its own image and appears once: 3 segments
  // become 6, with 7 vertices.
  chain.MirrorExtend();
  return chain;
}

TEST(PolyArcVertices, MirrorDoublesTheChain) {
  const olPolyArc chain = Mirrored();
  EXPECT_EQ(Vertices(chain),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 100), SPoint(200, 100), SPoint(300, 0),
                                 SPoint(400, 100), SPoint(500, 100), SPoint(600, 0)}));
  olPolyArc curved = ChainOf({HalfCircle()});
  curved.MirrorExtend();
  ASSERT_EQ(curved.Qry_SegmentCount(), 2);
  EXPECT_EQ(curved.Qry_Segment(1).Qry_StartPoint(), SPoint(1000, 0));
  EXPECT_EQ(curved.Qry_Segment(1).Qry_EndPoint(), SPoint(2000, 0));
  EXPECT_EQ(curved.Qry_Segment(1).Qry_Centre(), SPoint(1500, 0));
  // Mirroring reverses the turn and running the copy backwards reverses it again, so the direction
  // stays counter-clockwise. The centre goes from 500 to 2 · 1000 - 500 = 1500.
  EXPECT_EQ(curved.Qry_Segment(1).Qry_Direction(), olArc::kCounterClockwise);
}

TEST(PolyArcVertices, MirroredHandlesFollow) {
  struct Case {
    const char* name;
    SPoint dragTo;
    int kind;
    int index;
    // In a chain of 6 segments vertex v is paired with 6 - v. Kind 3 names the end of a segment,
    // so index 1 means vertex 2 and its partner is 4, while kind 2 with index 2 names the same
    // vertex by the other segment.
    int partner;  // the vertex that must follow
    // The partner's x is 600 minus the dragged x, so 180 gives 420 and -20 gives 620. Vertex 3 is
    // its own partner: its x is held at 300 and it follows the drag in y alone.
    SPoint partnerAt;
  };
  const Case cases[] = {
      {"V2AsEndOfSegment1", SPoint(180, 150), 3, 1, 4, SPoint(420, 150)},
      {"V2AsStartOfSegment2", SPoint(180, 150), 2, 2, 4, SPoint(420, 150)},
      {"V1", SPoint(90, 120), 3, 0, 5, SPoint(510, 120)},
      {"ChainStart", SPoint(-20, 10), 2, 0, 6, SPoint(620, 10)},
      {"AxisVertexStaysOnTheAxis", SPoint(310, -20), 3, 2, 3, SPoint(300, -20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    olPolyArc chain = Mirrored();
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    chain.MoveHandle(c.dragTo, c.kind, c.index, 0.0, extra1, extra2);
    // Called after MoveHandle with the same arguments: the first call moves the dragged vertex,
    // the second brings its partner into line.
    EXPECT_TRUE(chain.MoveMirroredHandle(c.dragTo, c.kind, c.index, 0.0, extra1, extra2));
    EXPECT_EQ(chain.Qry_Vertex(c.partner), c.partnerAt);
  }
  olPolyArc odd = Corner();
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  // The split makes three segments. An odd count has no middle vertex to mirror about, so the call
  // below is refused.
  odd.SplitSegmentAt(SPoint(50, 0));
  EXPECT_FALSE(odd.MoveMirroredHandle(SPoint(1, 1), 2, 0, 0.0, extra1, extra2));
}

TEST(PolyArcVertices, MoveHandleKeepsTheNeighboursJoined) {
  olPolyArc chain = Corner();
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  // The handle is the start of segment 1, but segment 0 ends there too. Both have to move, or the
  // chain would come apart at the corner.
  chain.MoveHandle(SPoint(120, -20), 2, 1, 0.0, extra1, extra2);
  EXPECT_EQ(Vertices(chain),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(120, -20), SPoint(100, 100)}));
  // Dragging a middle handle bends the segment and leaves its ends in place.
  chain.MoveHandle(SPoint(130, 50), 4, 1, 0.0, extra1, extra2);
  EXPECT_FALSE(chain.Qry_Segment(1).Qry_IsStraight());
  EXPECT_EQ(chain.Qry_Vertex(1), SPoint(120, -20));
}

// ---- The trace after edits ----

TEST(PolyArcTrace, EditsLeaveTheTraceStaleAndMovesShiftIt) {
  kMatrix shift(3, 3);
  shift.SetTranslation(10, 20);
  struct Case {
    const char* name;
    // std::function and not a function pointer, because the transform case captures the matrix.
    std::function<void(olPolyArc&)> edit;
    bool stale;
  };
  const Case cases[] = {
      {"Flip", [](olPolyArc& c) { c.FlipHorizontalAbout(0); }, true},
      {"FlipVertical", [](olPolyArc& c) { c.FlipVerticalAbout(0); }, true},
      {"Rotate", [](olPolyArc& c) { c.RotateAbout(1.0, SPoint(0, 0)); }, true},
      {"Scale", [](olPolyArc& c) { c.Scale(2.0); }, true},
      {"Transform", [&shift](olPolyArc& c) { c.Transform(shift); }, true},
      {"Offset", [](olPolyArc& c) { c.Offset(10, 20); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    olPolyArc chain = ChainOf({Straight(SPoint(-500, 0), SPoint(0, 0)), HalfCircle()});
    // A new chain begins with a stale trace. Without this refresh the stale cases would pass even
    // if the edit did not touch the flag.
    ASSERT_TRUE(chain.trace.RefreshPolyArcAt(chain, 10.0));
    std::vector<SPoint> before = PointsOf(chain.trace.points);
    c.edit(chain);
    EXPECT_EQ(chain.trace.stale, c.stale ? 1 : 0);
    if (!c.stale) {
      for (SPoint& p : before) p = SPoint(p.x + 10, p.y + 20);
      EXPECT_EQ(PointsOf(chain.trace.points), before);
    }
    // Each segment stores its own ends, so the shared vertex is computed twice by an edit. Both
    // results must agree to the unit or a gap opens.
    EXPECT_EQ(chain.Qry_Segment(0).Qry_EndPoint(), chain.Qry_Segment(1).Qry_StartPoint());
  }
}

TEST_F(PolyArcDrawTest, DrawingRefreshesTheTraceAtTheContextStep) {
  SDC& dc = MakeSdc(100, 100, 1);
  olPolyArc chain = ChainOf({Straight(SPoint(-500, 0), SPoint(0, 0)), HalfCircle()});
  chain.Rira(dc);
  EXPECT_EQ(chain.trace.stale, 0);
  EXPECT_EQ(chain.trace.step, kTracer::StepOf(dc));
  // The straight segment needs few points, so a count above 10 shows that the half circle was
  // really followed as a curve.
  EXPECT_GT(chain.trace.points.GetSize(), 10);
}

// ---- Intersections ----

TEST(PolyArcIntersect, PositionsComeOutInChainLength) {
  RegisterModelClasses();
  const olPolyArc chain = Corner();
  const olLn line(SPoint(90, 50), SPoint(110, 50));
  // Swapping exchanges the roles of the two lengths. The chain's 150 (100 plus 50 up the second
  // segment) moves from first to second, and the line's 10 moves to first.
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    HitList hits;
    ASSERT_TRUE(chain.IntersectWithLine(line, hits, swapped));
    ASSERT_EQ(hits.hits.size(), 1u);
    EXPECT_EQ(hits.hits[0].point, SPoint(100, 50));
    EXPECT_DOUBLE_EQ(swapped ? hits.hits[0].second : hits.hits[0].first, 150.0);
    EXPECT_DOUBLE_EQ(swapped ? hits.hits[0].first : hits.hits[0].second, 10.0);
  }
  // Both chains measure along themselves.
  const olPolyArc other(ArrayOf({SPoint(200, 30), SPoint(150, 30), SPoint(50, 30)}));
  HitList hits;
  ASSERT_TRUE(chain.IntersectWith(other, hits, false));
  ASSERT_EQ(hits.hits.size(), 1u);
  EXPECT_EQ(hits.hits[0].point, SPoint(100, 30));
  EXPECT_DOUBLE_EQ(hits.hits[0].first, 130.0);
  EXPECT_DOUBLE_EQ(hits.hits[0].second, 100.0);
  HitList through;
  ASSERT_TRUE(chain.IntersectWith2(line, through, false));
  ASSERT_EQ(through.hits.size(), 1u);
  EXPECT_DOUBLE_EQ(through.hits[0].first, 150.0);
  HitList none;
  EXPECT_FALSE(chain.IntersectWithArc(
      olArc(SPoint(1000, 1000), SPoint(2000, 1000), olArc::kCounterClockwise, SPoint(1500, 1000)),
      none, false));
}

// ---- Stored record ----

struct RecordBytes : test::ByteFields<RecordBytes> {
  // A leading byte of 1 comes before two 16-bit coordinates, so this form holds values from -32768
  // to 32767. Returning the derived type keeps calls chainable.
  RecordBytes& Point16(std::int16_t x, std::int16_t y) { return U8(1).I16(x).I16(y); }
};

// A chain of a straight segment and a half circle: the chain's class, its schema byte, the
// count, the first arc with its class, the second by a reference to that class (index 3).
Bytes ChainRecord() {
  RecordBytes b;
  b.NewClass("olPolyArc").U8(1).Count(2);
  // The straight segment's record ends with its direction byte 0, with no centre or radius after
  // it.
  b.NewClass("olArc").U8(2).Point16(0, 0).Point16(1000, 0).U8(0);
  // The high bit marks a reference to a class already written, and the low bits are its index 3. A
  // curved segment goes on after its direction byte 2 with the centre and a 32-bit radius.
  b.U16(0x8003).U8(2).Point16(1000, 0).Point16(2000, 0).U8(2).Point16(1500, 0).I32(500);
  return b.bytes;
}

TEST(PolyArcRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  const Bytes record = ChainRecord();
  // The span only views record, so record has to stay alive while loading reads from it.
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(record)};
  fw::Archive loading(in, fw::Archive::Mode::kLoad);
  const auto chain = loading.ReadObjectAs<olPolyArc>();
  // Nothing may be left unread. If the stream cannot tell what remains, value_or gives 1 and the
  // check fails.
  EXPECT_EQ(loading.Remaining().value_or(1), 0u);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->Qry_SegmentCount(), 2);
  EXPECT_TRUE(chain->Qry_Segment(0).Qry_IsStraight());
  EXPECT_EQ(chain->Qry_Segment(1).Qry_Centre(), SPoint(1500, 0));
  EXPECT_EQ(chain->Qry_Segment(1).Qry_Radius(), 500);
  EXPECT_EQ(chain->Qry_Segment(1).Qry_Direction(), olArc::kCounterClockwise);
  // The record has no field for the trace, so a loaded chain must mark it stale to have it built
  // before use.
  EXPECT_EQ(chain->trace.stale, 1);

  fw::MemoryArchiveStream out;
  {
    fw::Archive storing(out, fw::Archive::Mode::kStore);
    storing.WriteObject(chain.get());
    // The archive is closed and goes out of scope before the bytes are taken, so that whatever it
    // still holds has reached the stream.
    storing.Close();
  }
  EXPECT_EQ(out.TakeData(), record);
}

TEST(PolyArcRecord, LoadingReplacesTheSegmentsAndIgnoresTheSchemaValue) {
  RegisterModelClasses();
  RecordBytes b;
  // The record begins at the schema byte, without a class entry, because Serialize is called
  // directly on an existing chain. The value 7 in place of 1 does not stop the load.
  b.U8(7).Count(1).NewClass("olArc").U8(2).Point16(5, 6).Point16(7, 8).U8(0);
  // The chain has two segments beforehand, so a load that appended to them would leave three and
  // fail the vertex check.
  olPolyArc chain = Corner();
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive loading(in, fw::Archive::Mode::kLoad);
  chain.Serialize(loading);
  EXPECT_EQ(Vertices(chain), (std::vector<SPoint>{SPoint(5, 6), SPoint(7, 8)}));
}

}  // namespace
}  // namespace model_figure_poly_arc_test
