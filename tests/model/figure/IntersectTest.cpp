// The intersection routines: the edge cases of segments, circles and arcs, the hit collections,
// and agreement with Boost.Geometry and the closed formulas on random integer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "support/SPointPrint.h"

namespace model_figure_intersect_test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;

using figure_test::HitList;

// ---- Collections ----

TEST(IntersectColl, BasesAndTheSingleHit) {
  // A plain collection starts with both bases at -1, while the single-hit one starts at 0. HitList
  // derives from the plain one, which is why its constructor sets both bases to 0 before any test
  // reads a distance.
  const kIntersectColl plain;
  EXPECT_EQ(plain.base1, -1.0);
  EXPECT_EQ(plain.base2, -1.0);
  kSingleIntersectColl single;
  EXPECT_EQ(single.base1, 0.0);
  EXPECT_EQ(single.base2, 0.0);
  EXPECT_EQ(single.found, 0);
  EXPECT_TRUE(single.key.empty());
  // Two hits go into a collection that holds one: the second overwrites the point and both
  // distances, and found stays 1, so it is a flag and not a count.
  single.AddHit(SPoint(1, 2), 3.0, 4.0);
  single.AddHit(SPoint(5, 6), 7.0, 8.0);
  EXPECT_EQ(single.found, 1);
  EXPECT_EQ(single.point, SPoint(5, 6));
  EXPECT_EQ(single.first, 7.0);
  EXPECT_EQ(single.second, 8.0);
  // Non-zero bases are set first so that the checks below can tell that Reset puts the bases back
  // to 0 as well as dropping the hit.
  single.SetBase1(40.0);
  single.SetBase2(50.0);
  single.Reset();
  EXPECT_EQ(single.found, 0);
  EXPECT_EQ(single.point, SPoint());
  EXPECT_EQ(single.first, 0.0);
  EXPECT_EQ(single.second, 0.0);
  EXPECT_EQ(single.base1, 0.0);
  EXPECT_EQ(single.base2, 0.0);
}

TEST(IntersectColl, StoredPartIsEmpty) {
  // The single collection holds a hit when it is stored, so the empty stream shows that hits are
  // not written, rather than that there was nothing to write. The archive is closed and leaves its
  // scope before the bytes are taken.
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    kSingleIntersectColl single;
    single.AddHit(SPoint(1, 2), 3.0, 4.0);
    single.Serialize(archive);
    kIntersectColl plain;
    plain.Serialize(archive);
    archive.Close();
  }
  EXPECT_TRUE(stream.TakeData().empty());
}

// ---- Segment with segment ----

struct SegmentCase {
  const char* name;
  SPoint a0, a1, b0, b1;
  bool hit;
  SPoint point;
  // Distances from a0 and b0 to the rounded point, with no base added. In "Crossing" the point
  // (300, 0) is 300 from (0, 0) and 400 from (300, -400).
  double alongA;
  double alongB;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the case name; without it a
// failure would dump the bytes of the struct.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class IntersectSegmentsCase : public ::testing::TestWithParam<SegmentCase> {};

// The flag exchanges the two distances but not the bases: base1 is added to whatever is reported
// first. For "Crossing" the pair is 1300 and 2400 without the flag, and 1400 and 2300 with it.
TEST_P(IntersectSegmentsCase, HitsWithDistancesOrderedByTheFlag) {
  const SegmentCase& c = GetParam();
  const olLn a(c.a0, c.a1);
  const olLn b(c.b0, c.b1);
  for (const bool swapped : {false, true}) {
    HitList coll;
    coll.SetBase1(1000.0);
    coll.SetBase2(2000.0);
    EXPECT_EQ(IntersectSegments(a, b, coll, swapped), c.hit);
    // An ASSERT, since the lines below index hits[0] and must not run on an empty list.
    ASSERT_EQ(coll.hits.size(), c.hit ? 1u : 0u);
    if (!c.hit) continue;
    EXPECT_EQ(coll.hits[0].point, c.point);
    EXPECT_NEAR(coll.hits[0].first, (swapped ? c.alongB : c.alongA) + 1000.0, 1e-9);
    EXPECT_NEAR(coll.hits[0].second, (swapped ? c.alongA : c.alongB) + 2000.0, 1e-9);
  }
}

// Touching at an end counts as a hit, but parallel segments give none, even where they overlap,
// and neither does a zero-length segment lying on the other. The last three cases fix the
// rounding. (0.5, 0.5) becomes (0, 0). From (5, 5) the crossing is 4.5, which becomes 4; rounding
// the step of -0.5 to 0 first would give 5. (-1.5, -0.5) becomes (-1, 0). The distances are taken
// to the rounded point: from (-3, 0) to (-1, 0) is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectSegmentsCase,
    ::testing::Values(
        SegmentCase{
            "Crossing", {0, 0}, {1000, 0}, {300, -400}, {300, 600}, true, {300, 0}, 300.0, 400.0},
        SegmentCase{
            "MeetAtEnds", {0, 0}, {1000, 0}, {1000, 0}, {1000, 800}, true, {1000, 0}, 1000.0, 0.0},
        SegmentCase{"MeetAtStarts", {0, 0}, {1000, 0}, {0, 0}, {0, -800}, true, {0, 0}, 0.0, 0.0},
        SegmentCase{"EndOnTheOtherLine",
                    {0, 0},
                    {1000, 0},
                    {500, 700},
                    {500, 0},
                    true,
                    {500, 0},
                    500.0,
                    700.0},
        SegmentCase{"CollinearOverlap", {0, 0}, {1000, 0}, {500, 0}, {1500, 0}, false, {}, 0, 0},
        SegmentCase{
            "CollinearInside", {0, 0}, {1000, 1000}, {100, 100}, {200, 200}, false, {}, 0, 0},
        SegmentCase{"Parallel", {0, 0}, {1000, 0}, {0, 10}, {1000, 10}, false, {}, 0, 0},
        SegmentCase{"DegenerateOnTheOther", {0, 0}, {1000, 0}, {400, 0}, {400, 0}, false, {}, 0, 0},
        SegmentCase{"BoxesApart", {0, 0}, {1000, 0}, {1001, -5}, {1100, 5}, false, {}, 0, 0},
        SegmentCase{
            "BoxesOverlapLinesMiss", {0, 0}, {1000, 1000}, {600, 0}, {1000, 300}, false, {}, 0, 0},
        SegmentCase{
            "RoundsHalvesTowardZero", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0, 0}, 0.0, 1.0},
        SegmentCase{"RoundsTheSumNotTheStep",
                    {5, 5},
                    {4, 4},
                    {4, 5},
                    {5, 4},
                    true,
                    {4, 4},
                    std::sqrt(2.0),
                    1.0},
        SegmentCase{"RoundsNegativeHalvesTowardZero",
                    {0, 0},
                    {-3, -1},
                    {-3, 0},
                    {0, -1},
                    true,
                    {-1, 0},
                    1.0,
                    2.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Segment with circle ----

struct CircleCase {
  const char* name;
  SPoint s0, s1;
  SPoint centre;
  double radius;
  int count;
  // Expected points, the one farther along the segment in p. With a count of 1 only p is compared,
  // and with 0 neither is.
  SPoint p, q;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class IntersectSegmentCircleCase : public ::testing::TestWithParam<CircleCase> {};

TEST_P(IntersectSegmentCircleCase, PointsFartherFirst) {
  const CircleCase& c = GetParam();
  // (-7, -7) is the expected point of no case, so it shows which outputs were left alone: with no
  // crossing both keep it, and with one crossing q still does.
  SPoint p(-7, -7);
  SPoint q(-7, -7);
  EXPECT_EQ(IntersectSegmentCircle(olLn(c.s0, c.s1), c.centre, c.radius, p, q), c.count);
  EXPECT_EQ(p, c.count >= 1 ? c.p : SPoint(-7, -7));
  EXPECT_EQ(q, c.count == 2 ? c.q : SPoint(-7, -7));
}

// A tangent line counts as two crossings at the same point, and a segment that starts on the
// circle counts as crossing there. A zero-length segment gives 0 even when it lies on the circle.
// Reversing the segment swaps p and q, because the order follows its direction. In "Rounded" x is
// the square root of 1000² - 500², 866.03, stored as 866.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectSegmentCircleCase,
    ::testing::Values(
        CircleCase{"Through", {-2000, 0}, {2000, 0}, {0, 0}, 1000.0, 2, {1000, 0}, {-1000, 0}},
        CircleCase{
            "ThroughBackward", {2000, 0}, {-2000, 0}, {0, 0}, 1000.0, 2, {-1000, 0}, {1000, 0}},
        CircleCase{"Tangent", {-2000, 1000}, {2000, 1000}, {0, 0}, 1000.0, 2, {0, 1000}, {0, 1000}},
        CircleCase{"EndsInside", {0, 0}, {2000, 0}, {0, 0}, 1000.0, 1, {1000, 0}, {}},
        CircleCase{"StartsOnTheCircle", {0, 1000}, {0, 3000}, {0, 0}, 1000.0, 1, {0, 1000}, {}},
        CircleCase{"Inside", {-10, 0}, {10, 0}, {0, 0}, 1000.0, 0, {}, {}},
        CircleCase{"Misses", {-2000, 1001}, {2000, 1001}, {0, 0}, 1000.0, 0, {}, {}},
        CircleCase{"Degenerate", {1000, 0}, {1000, 0}, {0, 0}, 1000.0, 0, {}, {}},
        CircleCase{
            "Rounded", {-2000, 500}, {2000, 500}, {0, 0}, 1000.0, 2, {866, 500}, {-866, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Segment with arc ----

// The upper half of the circle of radius 1000 about the origin: direction 2 lies right of its
// chord, which runs toward -x.
olArc UpperHalf() {
  return olArc(SPoint(1000, 0), SPoint(-1000, 0), olArc::kCounterClockwise, SPoint(0, 0));
}

// The segment passes through the centre and meets the full circle at (0, 1000) and (0, -1000). The
// side of the chord on which the arc lies decides which of the two is kept. The first distance
// runs from y = -2000 to y = 1000, hence 3000.
TEST(IntersectSegmentArc, OnlyThePointOnTheArcSideIsReported) {
  const olLn segment(SPoint(0, -2000), SPoint(0, 2000));
  const olArc arc = UpperHalf();
  HitList coll;
  ASSERT_TRUE(IntersectSegmentArc(segment, arc, coll, false));
  ASSERT_EQ(coll.hits.size(), 1u);
  EXPECT_EQ(coll.hits[0].point, SPoint(0, 1000));
  EXPECT_DOUBLE_EQ(coll.hits[0].first, 3000.0);
  EXPECT_DOUBLE_EQ(coll.hits[0].second, arc.Qry_DistanceFromStart(SPoint(0, 1000)));
  // The other direction keeps the lower point: direction 1 lies left of the chord.
  const olArc lower(SPoint(1000, 0), SPoint(-1000, 0), olArc::kClockwise, SPoint(0, 0));
  HitList other;
  // With the flag set the distance along the segment comes second: from y = -2000 to y = -1000 is
  // 1000.
  ASSERT_TRUE(IntersectSegmentArc(segment, lower, other, true));
  ASSERT_EQ(other.hits.size(), 1u);
  EXPECT_EQ(other.hits[0].point, SPoint(0, -1000));
  EXPECT_DOUBLE_EQ(other.hits[0].second, 1000.0);
}

// Both (866, 500) and (-866, 500) lie on the arc. The single collection keeps whatever was added
// last, so this result depends on the point farther along the segment being added first. Changing
// that order would make it return 866 instead. The distance is 2000 - 866 = 1134.
TEST(IntersectSegmentArc, SingleCollectionKeepsThePointNearerTheStart) {
  const olLn segment(SPoint(-2000, 500), SPoint(2000, 500));
  kSingleIntersectColl single;
  ASSERT_TRUE(IntersectSegmentArc(segment, UpperHalf(), single, false));
  EXPECT_EQ(single.found, 1);
  EXPECT_EQ(single.point, SPoint(-866, 500));
  EXPECT_DOUBLE_EQ(single.first, 1134.0);
}

// IntersectSegmentCircle returns a tangent as two equal points, and both reach the collection, so
// the number of hits is not the number of distinct points.
TEST(IntersectSegmentArc, TangentOnTheArcAddsThePointTwice) {
  const olLn segment(SPoint(-2000, 1000), SPoint(2000, 1000));
  HitList coll;
  ASSERT_TRUE(IntersectSegmentArc(segment, UpperHalf(), coll, false));
  ASSERT_EQ(coll.hits.size(), 2u);
  EXPECT_EQ(coll.hits[0].point, SPoint(0, 1000));
  EXPECT_EQ(coll.hits[1].point, SPoint(0, 1000));
}

// An arc's end lies on its own chord, so it is on neither side of it, and the two directions treat
// that borderline differently. The segment stops at the centre, which keeps the opposite point
// (-1000, 0) out of the test.
TEST(IntersectSegmentArc, CrossingAtTheArcEndCountsForDirectionOneOnly) {
  // The segment meets the circle only at (1000, 0), the start of both quarter arcs.
  const olLn segment(SPoint(2000, 0), SPoint(0, 0));
  const olArc minor(SPoint(1000, 0), SPoint(0, 1000), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc major(SPoint(1000, 0), SPoint(0, 1000), olArc::kClockwise, SPoint(0, 0));
  HitList none;
  EXPECT_FALSE(IntersectSegmentArc(segment, minor, none, false));
  EXPECT_TRUE(none.hits.empty());
  HitList one;
  ASSERT_TRUE(IntersectSegmentArc(segment, major, one, false));
  ASSERT_EQ(one.hits.size(), 1u);
  EXPECT_EQ(one.hits[0].point, SPoint(1000, 0));
  EXPECT_DOUBLE_EQ(one.hits[0].first, 1000.0);
}

TEST(IntersectSegmentArc, StraightAndRadiusZeroArcsAreTheirChord) {
  const olLn segment(SPoint(500, -500), SPoint(500, 500));
  const olArc straight(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint(0, 0));
  // A curved direction with the centre on the start has radius 0.
  const olArc flat(SPoint(0, 0), SPoint(1000, 0), olArc::kClockwise, SPoint(0, 0));
  // The loop below relies on this radius: it is what makes a curved direction fall back to the
  // chord. With any other radius the second arc would test the circle path instead.
  ASSERT_EQ(flat.Qry_Radius(), 0);
  for (const olArc* arc : {&straight, &flat}) {
    HitList coll;
    ASSERT_TRUE(IntersectSegmentArc(segment, *arc, coll, false));
    ASSERT_EQ(coll.hits.size(), 1u);
    EXPECT_EQ(coll.hits[0].point, SPoint(500, 0));
    EXPECT_DOUBLE_EQ(coll.hits[0].first, 500.0);
    EXPECT_DOUBLE_EQ(coll.hits[0].second, 500.0);
    HitList arcs;
    // The same segment again, now as a straight arc, so IntersectArcs has to treat both of its
    // arguments as segments and find the same point.
    const olArc across(SPoint(500, -500), SPoint(500, 500), olArc::kStraight, SPoint(0, 0));
    ASSERT_TRUE(IntersectArcs(*arc, across, arcs, false));
    ASSERT_EQ(arcs.hits.size(), 1u);
    EXPECT_EQ(arcs.hits[0].point, SPoint(500, 0));
  }
}

// ---- Arc with arc ----

TEST(IntersectArcs, ExternallyTouchingCirclesGiveNothing) {
  // The circles have radius 1000 and centres 2000 apart, so they touch at (1000, 0), which is in
  // the middle of both arcs. The empty result therefore comes from the circles and not from the
  // arcs' extent. A tangent segment behaves differently: it reports its point twice.
  const olArc a(SPoint(0, -1000), SPoint(0, 1000), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc b(SPoint(2000, 1000), SPoint(2000, -1000), olArc::kCounterClockwise, SPoint(2000, 0));
  HitList coll;
  EXPECT_FALSE(IntersectArcs(a, b, coll, false));
  EXPECT_TRUE(coll.hits.empty());
}

TEST(IntersectArcs, NestedAndConcentricArcsGiveNothing) {
  const olArc big(SPoint(0, -1000), SPoint(0, 1000), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc inner(SPoint(0, -500), SPoint(0, 500), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc inside(SPoint(100, -300), SPoint(100, 300), olArc::kCounterClockwise, SPoint(100, 0));
  // One collection serves both calls, because neither may add anything to it. The second call
  // passes the smaller circle first, so the nested case does not depend on the bigger one leading.
  HitList coll;
  EXPECT_FALSE(IntersectArcs(big, inner, coll, false));
  EXPECT_FALSE(IntersectArcs(inside, big, coll, false));
  EXPECT_TRUE(coll.hits.empty());
}

TEST(IntersectArcs, EqualRadiiTurnTheCrossingsAboutTheFirstCentre) {
  // Right halves of two circles of radius 1000 about (0, 0) and (2, 63); their crossing near
  // (1000, 0) rounds to (1000, 0) about the first centre and to (999, 0) about the second.
  const olArc first(SPoint(0, -1000), SPoint(0, 1000), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc second(SPoint(2, -937), SPoint(2, 1063), olArc::kCounterClockwise, SPoint(2, 63));
  // The tie is the point of this test. With unequal radii the bigger circle supplies the centre
  // whatever the order of arguments; with equal radii the first argument does. The step along the
  // centre line rounds to an offset of (32, 999), or its negative seen from the second centre.
  // Turned onto the crossing it gives x = 999.51 about (0, 0) and 2 + 997.495 = 999.495 about (2,
  // 63), which round to 1000 and 999.
  ASSERT_EQ(second.Qry_Radius(), 1000);
  HitList forward;
  ASSERT_TRUE(IntersectArcs(first, second, forward, false));
  ASSERT_EQ(forward.hits.size(), 1u);
  EXPECT_EQ(forward.hits[0].point, SPoint(1000, 0));
  HitList backward;
  ASSERT_TRUE(IntersectArcs(second, first, backward, false));
  ASSERT_EQ(backward.hits.size(), 1u);
  EXPECT_EQ(backward.hits[0].point, SPoint(999, 0));
  // Both distances are measured to the point as reported, so the first circle is also asked about
  // (999, 0), although its own start of the calculation would give (1000, 0).
  EXPECT_DOUBLE_EQ(backward.hits[0].first, second.Qry_DistanceFromStart(SPoint(999, 0)));
  EXPECT_DOUBLE_EQ(backward.hits[0].second, first.Qry_DistanceFromStart(SPoint(999, 0)));
}

TEST(IntersectArcs, CrossingsAtAnArcsEndsAreRejected) {
  // The circle about (1000, 1000) crosses the one about the origin at (1000, 0) and (0, 1000).
  const olArc b(SPoint(1000, 2000), SPoint(2000, 1000), olArc::kCounterClockwise,
                SPoint(1000, 1000));
  const olArc quarter(SPoint(1000, 0), SPoint(0, 1000), olArc::kCounterClockwise, SPoint(0, 0));
  // The arc b runs three quarters of the way round and holds both crossings well inside it. Its
  // partner has them exactly at its two ends, so the rejection is due to the quarter arc alone.
  HitList atEnds;
  EXPECT_FALSE(IntersectArcs(quarter, b, atEnds, false));
  EXPECT_TRUE(atEnds.hits.empty());
  // An arc of the same circle holding both points inside it reports both, +theta first.
  const olArc around(SPoint(0, -1000), SPoint(-1000, 0), olArc::kCounterClockwise, SPoint(0, 0));
  // The flag changes which distance is reported first, but not the order of the points.
  for (const bool swapped : {false, true}) {
    HitList both;
    ASSERT_TRUE(IntersectArcs(around, b, both, swapped));
    ASSERT_EQ(both.hits.size(), 2u);
    EXPECT_EQ(both.hits[0].point, SPoint(0, 1000));
    EXPECT_EQ(both.hits[1].point, SPoint(1000, 0));
    const double alongAround = around.Qry_DistanceFromStart(SPoint(0, 1000));
    const double alongB = b.Qry_DistanceFromStart(SPoint(0, 1000));
    EXPECT_DOUBLE_EQ(both.hits[0].first, swapped ? alongB : alongAround);
    EXPECT_DOUBLE_EQ(both.hits[0].second, swapped ? alongAround : alongB);
  }
}

TEST(IntersectArcs, StraightOnOneSideUsesTheSegmentRoutine) {
  const olArc chord(SPoint(0, -2000), SPoint(0, 2000), olArc::kStraight, SPoint(0, 0));
  const olArc arc = UpperHalf();
  HitList first;
  ASSERT_TRUE(IntersectArcs(chord, arc, first, false));
  HitList second;
  // Here the straight figure is the second argument, so the distances have to change places on the
  // way through the segment routine. The first one still runs along the arc, as the last check
  // confirms by comparing the two results crosswise.
  ASSERT_TRUE(IntersectArcs(arc, chord, second, false));
  ASSERT_EQ(first.hits.size(), 1u);
  ASSERT_EQ(second.hits.size(), 1u);
  EXPECT_EQ(first.hits[0].point, SPoint(0, 1000));
  EXPECT_EQ(second.hits[0].point, SPoint(0, 1000));
  // Each first parameter is along the routine's first figure.
  EXPECT_DOUBLE_EQ(first.hits[0].first, 3000.0);
  EXPECT_DOUBLE_EQ(second.hits[0].second, 3000.0);
  EXPECT_DOUBLE_EQ(first.hits[0].second, second.hits[0].first);
}

// ---- Circle with circle ----

struct CirclesCase {
  const char* name;
  SPoint c1;
  int r1;
  SPoint c2;
  int r2;
  int count;
  // With two crossings, p lies counter-clockwise from the line that runs from the bigger circle's
  // centre to the other centre, and q clockwise.
  SPoint p, q;
};

void PrintTo(const CirclesCase& c, std::ostream* os) { *os << c.name; }

class IntersectCirclesCase : public ::testing::TestWithParam<CirclesCase> {};

TEST_P(IntersectCirclesCase, CrossingsAboutTheBigCentre) {
  const CirclesCase& c = GetParam();
  SPoint p(-7, -7);
  SPoint q(-7, -7);
  EXPECT_EQ(IntersectCircles(c.c1, c.r1, c.c2, c.r2, p, q), c.count);
  if (c.count == 0) {
    EXPECT_EQ(p, SPoint(-7, -7));
    return;
  }
  // Unlike the segment and circle routine, a single crossing here fills both outputs, with the
  // same point.
  EXPECT_EQ(p, c.p);
  EXPECT_EQ(q, c.q);
}

// Circles that touch, from outside or inside, give 0, and so do two identical circles.
// "BothRoundToOnePoint" shows the intermediate rounding: the point on the centre line at radius 5
// is (2.57, 4.29) and becomes (3, 4). Turned both ways it gives (2.57, 4.29) and (3.40, 3.67),
// which both round to (3, 4), so the count drops to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectCirclesCase,
    ::testing::Values(
        CirclesCase{
            "EqualOneRadiusApart", {0, 0}, 1000, {1000, 0}, 1000, 2, {500, 866}, {500, -866}},
        CirclesCase{"SmallFirst", {1000, 0}, 600, {0, 0}, 1000, 2, {820, 572}, {820, -572}},
        CirclesCase{"BothRoundToOnePoint", {0, 0}, 5, {3, 5}, 1, 1, {3, 4}, {3, 4}},
        CirclesCase{"TouchingOutside", {0, 0}, 1000, {1500, 0}, 500, 0, {}, {}},
        CirclesCase{"TouchingInside", {0, 0}, 1000, {500, 0}, 500, 0, {}, {}},
        CirclesCase{"Nested", {0, 0}, 1000, {10, 0}, 100, 0, {}, {}},
        CirclesCase{"Concentric", {5, 5}, 100, {5, 5}, 100, 0, {}, {}},
        CirclesCase{"Apart", {0, 0}, 100, {1000, 0}, 100, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Agreement on random integer input ----

// Exact rounding, halves toward zero, of p / q.
std::int64_t RoundedQuotient(__int128 p, __int128 q) {
  // Moving the sign into p lets the steps below work on a magnitude. The divisor must not be 0;
  // Exact returns before calling when it is.
  if (q < 0) {
    p = -p;
    q = -q;
  }
  const bool negative = p < 0;
  const __int128 magnitude = negative ? -p : p;
  __int128 whole = magnitude / q;
  // The strict comparison leaves an exact half at the smaller magnitude: 3 / 2 stays 1 and -3 / 2
  // gives -1, while 5 / 3 has remainder 2 and goes up to 2.
  if (2 * (magnitude % q) > q) ++whole;
  return static_cast<std::int64_t>(negative ? -whole : whole);
}

struct ExactCrossing {
  bool crosses = false;
  SPoint point;
};

// The crossing of two non-parallel segments in exact integer arithmetic.
ExactCrossing Exact(const SPoint& a0, const SPoint& a1, const SPoint& b0, const SPoint& b1) {
  // Subtracting in 64 bits avoids overflow of the 32-bit coordinates. The products need 128 bits:
  // with coordinates up to 2000000 the differences reach 4e6, l and t reach 3.2e13, and ax * t
  // reaches 1.28e20, beyond 64 bits.
  const __int128 ax = a1.x - std::int64_t{a0.x};
  const __int128 ay = a1.y - std::int64_t{a0.y};
  const __int128 bx = b1.x - std::int64_t{b0.x};
  const __int128 by = b1.y - std::int64_t{b0.y};
  const __int128 ox = b0.x - std::int64_t{a0.x};
  const __int128 oy = b0.y - std::int64_t{a0.y};
  // The crossing is a0 + (t / l) * a, and also b0 + (u / l) * b. For "Crossing", l = 1000 * 1000,
  // t = 300 * 1000 and u = 400 * 1000, so it lies 0.3 along the first segment and 0.4 along the
  // second.
  const __int128 l = ax * by - ay * bx;
  ExactCrossing result;
  // Zero means parallel, collinear or zero-length input. It counts as no crossing, as the routine
  // under test has it, and it keeps the divisor below from being 0.
  if (l == 0) return result;
  const __int128 t = ox * by - oy * bx;
  const __int128 u = ox * ay - oy * ax;
  // Compares v / l with 0 and 1 without dividing. For negative l the bounds change places. Both
  // ends are included, so segments that just touch do cross.
  const auto inside = [l](__int128 v) { return l > 0 ? v >= 0 && v <= l : v <= 0 && v >= l; };
  if (!inside(t) || !inside(u)) return result;
  result.crosses = true;
  // Start and step are put over the same divisor so that the sum is rounded once. From 5 with ax =
  // -1, t = 1 and l = 2 this is 9 / 2, which gives 4.
  result.point = SPoint(static_cast<std::int32_t>(RoundedQuotient(a0.x * l + ax * t, l)),
                        static_cast<std::int32_t>(RoundedQuotient(a0.y * l + ay * t, l)));
  return result;
}

BSegment ToBoost(const SPoint& a, const SPoint& b) {
  return BSegment(BPoint(a.x, a.y), BPoint(b.x, b.y));
}

struct RandomRange {
  const char* name;
  std::int32_t limit;
  // Share of pairs whose second segment starts on an end or the middle of the first.
  double touching;
};

void PrintTo(const RandomRange& c, std::ostream* os) { *os << c.name; }

class IntersectAgreement : public ::testing::TestWithParam<RandomRange> {};

TEST_P(IntersectAgreement, SegmentsMatchBoostAndTheExactCrossing) {
  const RandomRange& range = GetParam();
  // The fixed seed repeats the same pairs on a given standard library; the distributions may map
  // the generator's output differently on another.
  std::mt19937 random(20240522);
  std::uniform_int_distribution<std::int32_t> coordinate(-range.limit, range.limit);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  int boostSingles = 0;
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    const SPoint a0(coordinate(random), coordinate(random));
    const SPoint a1(coordinate(random), coordinate(random));
    SPoint b0(coordinate(random), coordinate(random));
    const SPoint b1(coordinate(random), coordinate(random));
    const double roll = chance(random);
    // One roll divides the touching share into three equal parts. With 0.3, rolls under 0.1 start
    // b at the end of a, those under 0.2 at its start, and those under 0.3 at its midpoint. The
    // midpoint has integer coordinates, so it can lie slightly off a.
    if (roll < range.touching / 3) {
      b0 = a1;
    } else if (roll < range.touching * 2 / 3) {
      b0 = a0;
    } else if (roll < range.touching) {
      b0 = olLn(a0, a1).Qry_MidPoint();
    }
    SCOPED_TRACE(::testing::Message()
                 << "pair " << i << ": (" << a0.x << "," << a0.y << ")-(" << a1.x << "," << a1.y
                 << ") (" << b0.x << "," << b0.y << ")-(" << b1.x << "," << b1.y << ")");
    HitList coll;
    const bool found = IntersectSegments(olLn(a0, a1), olLn(b0, b1), coll, false);
    const ExactCrossing exact = Exact(a0, a1, b0, b1);
    ASSERT_EQ(found, exact.crosses);
    ASSERT_EQ(coll.hits.size(), found ? 1u : 0u);
    if (found) {
      ++hits;
      EXPECT_EQ(coll.hits[0].point, exact.point);
      EXPECT_DOUBLE_EQ(coll.hits[0].first, a0.Distance(exact.point));
      EXPECT_DOUBLE_EQ(coll.hits[0].second, b0.Distance(exact.point));
    }
    std::vector<BPoint> crossings;
    bg::intersection(ToBoost(a0, a1), ToBoost(b0, b1), crossings);
    // Boost reports one point for collinear segments that meet end to end, where IntersectSegments
    // reports none, so those pairs are left out of the comparison. The products stay below 2^53
    // for all three ranges, which makes the equality test exact in double.
    const bool parallel = (static_cast<double>(a1.x) - a0.x) * (static_cast<double>(b1.y) - b0.y) ==
                          (static_cast<double>(a1.y) - a0.y) * (static_cast<double>(b1.x) - b0.x);
    if (crossings.size() != 1 || parallel) continue;
    ++boostSingles;
    ASSERT_EQ(coll.hits.size(), 1u);
    EXPECT_LE(std::abs(coll.hits[0].point.x - bg::get<0>(crossings[0])), 1.0);
    EXPECT_LE(std::abs(coll.hits[0].point.y - bg::get<1>(crossings[0])), 1.0);
  }
  // The input reaches both sides of the comparison.
  EXPECT_GT(boostSingles, 400);
  EXPECT_GT(hits, 400);
}

TEST_P(IntersectAgreement, NearestPointsAndDistancesMatchBoost) {
  const RandomRange& range = GetParam();
  std::mt19937 random(77);
  std::uniform_int_distribution<std::int32_t> coordinate(-range.limit, range.limit);
  for (int i = 0; i < 4000; ++i) {
    const SPoint a(coordinate(random), coordinate(random));
    // Every fiftieth segment has zero length, 80 of the 4000, since random ends would rarely
    // coincide in the larger ranges.
    const SPoint b = i % 50 == 0 ? a : SPoint(coordinate(random), coordinate(random));
    const SPoint p(coordinate(random), coordinate(random));
    SCOPED_TRACE(::testing::Message() << "case " << i << ": (" << a.x << "," << a.y << ")-(" << b.x
                                      << "," << b.y << ") p (" << p.x << "," << p.y << ")");
    const olLn line(a, b);
    const BSegment segment = ToBoost(a, b);
    const double reference = bg::distance(BPoint(p.x, p.y), segment);
    EXPECT_NEAR(line.Qry_Distance(p), reference, 1.0);
    // The foot of the perpendicular, clamped to the segment.
    const double ux = static_cast<double>(b.x) - a.x;
    const double uy = static_cast<double>(b.y) - a.y;
    const double squared = ux * ux + uy * uy;
    // A zero-length segment would divide 0 by 0 here; t = 0 makes its foot the point a.
    const double t = squared == 0.0 ? 0.0
                                    : std::clamp(((static_cast<double>(p.x) - a.x) * ux +
                                                  (static_cast<double>(p.y) - a.y) * uy) /
                                                     squared,
                                                 0.0, 1.0);
    const BPoint foot(a.x + t * ux, a.y + t * uy);
    const SPoint nearest = line.Qry_NearestPoint(p);
    // Rounding both coordinates moves a point by at most 0.71, so a limit of 1 leaves room for
    // arithmetic error but not for a wrong neighbour.
    EXPECT_LE(bg::distance(BPoint(nearest.x, nearest.y), foot), 1.0);
    EXPECT_LE(bg::distance(BPoint(nearest.x, nearest.y), segment), 1.0);
  }
}

// The tiny range, with 25 values per axis, makes shared ends, parallel pairs and exact halves
// common. The largest one tests precision on long segments.
INSTANTIATE_TEST_SUITE_P(Ranges, IntersectAgreement,
                         ::testing::Values(RandomRange{"Small", 1000, 0.3},
                                           RandomRange{"Drawing", 2000000, 0.3},
                                           RandomRange{"Tiny", 12, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within the rounding rule of the analytic point (each coordinate).
void ExpectNear(const SPoint& actual, double x, double y, double slack) {
  EXPECT_LE(std::abs(actual.x - x), slack) << actual.x << " vs " << x;
  EXPECT_LE(std::abs(actual.y - y), slack) << actual.y << " vs " << y;
}

TEST(IntersectClosedFormula, SegmentCircleCrossings) {
  std::mt19937 random(5);
  std::uniform_int_distribution<std::int32_t> coordinate(-100000, 100000);
  std::uniform_int_distribution<std::int32_t> radii(1, 100000);
  int points = 0;
  for (int i = 0; i < 4000; ++i) {
    const SPoint s0(coordinate(random), coordinate(random));
    const SPoint s1(coordinate(random), coordinate(random));
    const SPoint centre(coordinate(random), coordinate(random));
    const double radius = radii(random);
    // Roots of |s0 + t (s1 - s0) - centre| = radius.
    const long double dx = static_cast<long double>(s1.x) - s0.x;
    const long double dy = static_cast<long double>(s1.y) - s0.y;
    const long double fx = static_cast<long double>(s0.x) - centre.x;
    const long double fy = static_cast<long double>(s0.y) - centre.y;
    const long double a = dx * dx + dy * dy;
    const long double b = 2 * (fx * dx + fy * dy);
    const long double c = fx * fx + fy * fy - static_cast<long double>(radius) * radius;
    const long double disc = b * b - 4 * a * c;
    // The limit is relative to b², because the discriminant grows with the size of the input.
    // Close to 0 its sign is decided by rounding, and with it whether there are two crossings or
    // none.
    if (std::abs(disc) < 1e-9L * b * b) continue;
    SPoint p;
    SPoint q;
    if (disc < 0) {
      EXPECT_EQ(IntersectSegmentCircle(olLn(s0, s1), centre, radius, p, q), 0) << "case " << i;
      continue;
    }
    // The root with + comes first because a is a sum of squares, so that root is the larger t and
    // lies farther along the segment. The list built below keeps this order, which matches p
    // before q.
    const long double roots[] = {(-b + std::sqrt(disc)) / (2 * a),
                                 (-b - std::sqrt(disc)) / (2 * a)};
    // A grazing line or a root at a segment end is decided by rounding; leave those out.
    const auto nearEnd = [](long double t) {
      return std::abs(t) < 1e-9L || std::abs(t - 1) < 1e-9L;
    };
    if (nearEnd(roots[0]) || nearEnd(roots[1])) continue;
    std::vector<long double> inside;
    for (const long double t : roots) {
      if (t >= 0 && t <= 1) inside.push_back(t);
    }
    const int count = IntersectSegmentCircle(olLn(s0, s1), centre, radius, p, q);
    ASSERT_EQ(count, static_cast<int>(inside.size())) << "case " << i;
    for (int k = 0; k < count; ++k) {
      const long double t = inside[static_cast<std::size_t>(k)];
      // The points are rounded once, so half a unit is the whole allowance, plus a little for
      // floating point.
      ExpectNear(k == 0 ? p : q, static_cast<double>(s0.x + dx * t),
                 static_cast<double>(s0.y + dy * t), 0.5 + 1e-6);
      ++points;
    }
  }
  EXPECT_GT(points, 500);
}

TEST(IntersectClosedFormula, CircleCrossings) {
  std::mt19937 random(9);
  std::uniform_int_distribution<std::int32_t> coordinate(-100000, 100000);
  std::uniform_int_distribution<std::int32_t> radii(1, 150000);
  int pairs = 0;
  for (int i = 0; i < 4000; ++i) {
    const SPoint c1(coordinate(random), coordinate(random));
    const SPoint c2(coordinate(random), coordinate(random));
    const int r1 = radii(random);
    const int r2 = radii(random);
    // On equal radii the first circle is taken as the big one, the same choice the routine makes.
    const bool firstBig = r1 >= r2;
    const SPoint cb = firstBig ? c1 : c2;
    const SPoint cs = firstBig ? c2 : c1;
    const long double big = firstBig ? r1 : r2;
    const long double small = firstBig ? r2 : r1;
    const long double ux = static_cast<long double>(cs.x) - cb.x;
    const long double uy = static_cast<long double>(cs.y) - cb.y;
    const long double d = std::sqrt(ux * ux + uy * uy);
    // Within one unit of touching, inside or outside, rounding may decide whether the circles
    // cross.
    if (std::abs(d - (big - small)) < 1 || std::abs(d - (big + small)) < 1) continue;
    SPoint p;
    SPoint q;
    const int count = IntersectCircles(c1, r1, c2, r2, p, q);
    if (d <= big - small || d >= big + small || d == 0) {
      EXPECT_EQ(count, 0) << "case " << i;
      continue;
    }
    // At least 1 and not exactly 2, because two crossings that lie close together may round to a
    // single point.
    ASSERT_GE(count, 1) << "case " << i;
    // Along the centre line from the big centre, then across it; p turns counter-clockwise.
    const long double along = (d * d + big * big - small * small) / (2 * d);
    // Near touching, the difference can come out slightly negative through rounding; the lower
    // limit of 0 keeps the square root from giving NaN.
    const long double across = std::sqrt(std::max(0.0L, big * big - along * along));
    const long double mx = cb.x + along * ux / d;
    const long double my = cb.y + along * uy / d;
    // P0 and the turned points are each rounded: a unit and a bit apart at most.
    ExpectNear(p, static_cast<double>(mx - across * uy / d),
               static_cast<double>(my + across * ux / d), 1.25);
    // Rounding the point on the centre line shifts it by up to 0.71, turning carries that shift
    // into either coordinate, and the second rounding adds 0.5. The sum of 1.21 is just inside the
    // allowance.
    ExpectNear(q, static_cast<double>(mx + across * uy / d),
               static_cast<double>(my - across * ux / d), 1.25);
    // Crossings more than 4 apart cannot round to one point.
    if (across > 2) {
      EXPECT_EQ(count, 2) << "case " << i;
    }
    ++pairs;
  }
  // Pairs that are apart, nested or nearly touching never reach the counter, so this makes sure
  // that enough real crossings were compared.
  EXPECT_GT(pairs, 500);
}

}  // namespace
}  // namespace model_figure_intersect_test
