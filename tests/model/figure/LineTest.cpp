// The straight segment: degenerate segments, trims, traces, sideways offsets, tangent angles,
// the length applier, handles, the band drawings and its archive record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/PointEditor.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_figure_line_test {
namespace {

using figure_test::HitList;
using test::Bytes;

// ---- Degenerate segments ----

TEST(LineDegenerate, EveryOperationAnswersWithoutLength) {
  // Both ends coincide, so there is no direction and no unit normal. The queries below must give
  // an answer without dividing by the zero length.
  const olLn line(SPoint(40, -7), SPoint(40, -7));
  // The point comes back unmoved although 250 is far above the one unit at which offsets start to
  // act: without a direction there is no side to move to.
  EXPECT_EQ(line.Qry_OffsetPoint(SPoint(3, 4), 250.0), SPoint(3, 4));
  // Whatever distance is asked for, including one past the end and a negative one, the answer
  // collapses onto the shared point.
  for (const double distance : {0.0, 1.0, 99.5, -300.0}) {
    EXPECT_EQ(line.Qry_PointAtLength(distance), SPoint(40, -7));
  }
  // Neither direction adds a segment, so an outline gathered from several figures receives no
  // zero-length pieces from this one.
  OutlineList segments;
  line.AppendSegments(segments, false);
  line.AppendSegments(segments, true);
  EXPECT_TRUE(segments.empty());
  // An offset copy is still handed out, with both ends left in place. That differs from
  // NewTrimmed, which returns null when no length remains.
  const auto offset = line.NewOffset(500);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->Qry_StartPoint(), SPoint(40, -7));
  EXPECT_EQ(offset->Qry_EndPoint(), SPoint(40, -7));
  // The outputs start at values other than the expected ones, index at -1 for instance, so the
  // checks below prove that they were written. The point matches both ends, and kind 2, the start,
  // wins over kind 3, the end.
  int kind = 0;
  int index = -1;
  double angle = 0.0;
  ASSERT_TRUE(line.Qry_HandleRole(SPoint(40, -7), kind, index, angle));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(line.Qry_Length(), 0.0);
}

// ---- Measures and points ----

TEST(LineMeasures, MidPointTruncatesTowardZeroAndBoxIsYUp) {
  // The start is to the right of and above the end, so the box has to sort the coordinates itself.
  // Rounding down would give (-6, 6) for the midpoint, and halving the sum of the y values, 13 /
  // 2, would give 6 instead of 7.
  const olLn line(SPoint(-3, 10), SPoint(-8, 3));
  // (-3 + (-5 / 2), 10 + (-7 / 2)) with truncating division.
  EXPECT_EQ(line.Qry_MidPoint(), SPoint(-5, 7));
  // The rectangle is written left, top, right, bottom with y growing upward, so the top, 10, is
  // larger than the bottom, 3.
  EXPECT_EQ(line.Qry_BoundRect(), (LRect{-8, 10, -3, 3}));
  EXPECT_DOUBLE_EQ(line.Qry_Length(), std::sqrt(25.0 + 49.0));
}

// The larger rows use a 3-4-5 triangle of length 5000. Distance 2500 is half the segment, 6000
// extrapolates to 1.2 times the end point, and -500 goes a tenth of the length backward from the
// start. Nothing is clamped to the ends.
TEST(LineMeasures, PointsAlongGoPastTheEndsAndBackward) {
  // Segments from the origin.
  const struct {
    SPoint end;
    double distance;
    SPoint expected;
  } cases[] = {
      {{3000, 4000}, 2500.0, {1500, 2000}},
      {{3000, 4000}, 6000.0, {3600, 4800}},
      {{3000, 4000}, -500.0, {-300, -400}},
      {{30, 40}, 25.0, {15, 20}},
      {{10, 0}, 0.0, {0, 0}},
      {{10, 0}, 5.0, {5, 0}},
      {{10, 0}, 15.0, {15, 0}},
      {{10, 0}, -3.0, {-3, 0}},
  };
  for (const auto& c : cases) {
    // The streamed end point and distance identify the failing row, since one test runs the whole
    // table.
    EXPECT_EQ(olLn(SPoint(0, 0), c.end).Qry_PointAtLength(c.distance), c.expected)
        << c.end.x << "," << c.end.y << " at " << c.distance;
  }
  const olLn line(SPoint(0, 0), SPoint(3000, 4000));
  EXPECT_EQ(line.Qry_PointAtLengthFromEnd(0.0), SPoint(3000, 4000));
  // Going 1000 back from the end leaves 4000 of 5000, so the point is 0.8 times (3000, 4000).
  EXPECT_EQ(line.Qry_PointAtLengthFromEnd(1000.0), SPoint(2400, 3200));
  // The distance from the start is straight, not along the segment.
  EXPECT_DOUBLE_EQ(line.Qry_DistanceFromStart(SPoint(0, 100)), 100.0);
}

// One row for TraceRange. The two distances are measured along a fixed segment of length 5000, and
// the two points are what must be appended for them, in that order.
struct TraceCase {
  const char* name;
  double from;
  double to;
  SPoint first;
  SPoint second;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TraceCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class LineTraceRange : public ::testing::TestWithParam<TraceCase> {};

TEST_P(LineTraceRange, AppendsTheTwoPointsWithoutStepping) {
  const TraceCase& c = GetParam();
  const olLn line(SPoint(0, 0), SPoint(3000, 4000));
  SPointArray points;
  // A marker already in the array shows that TraceRange appends instead of replacing, which is why
  // three points are expected and the checks begin at index 1.
  points.Add(SPoint(-1, -1));
  // The segment is straight, so two points describe the range however long it is; WholeLength
  // covers 5000 units and still adds just two.
  line.TraceRange(points, 1.0, c.from, c.to);
  ASSERT_EQ(points.GetSize(), 3);
  EXPECT_EQ(points[1], c.first);
  EXPECT_EQ(points[2], c.second);
}

// Distances past the end extrapolate: 6000 / 5000 = 1.2 gives (3600, 4800). Equal distances yield
// the same point twice, so a caller can rely on two points per call. The names become part of the
// test names and must be unique, made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTraceRange,
    ::testing::Values(TraceCase{"WholeLength", 0.0, 5000.0, SPoint(0, 0), SPoint(3000, 4000)},
                      TraceCase{"BeyondTheEnd", 0.0, 6000.0, SPoint(0, 0), SPoint(3600, 4800)},
                      TraceCase{"Inner", 1000.0, 2500.0, SPoint(600, 800), SPoint(1500, 2000)},
                      TraceCase{"EqualPointsBothKept", 2500.0, 2500.0, SPoint(1500, 2000),
                                SPoint(1500, 2000)}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows are positional aggregates. The last two fields have defaults, so most rows give just a
// name, an offset and a result; a new field placed before them would shift the values in the
// diagonal rows.
struct OffsetCase {
  const char* name;
  double offset;
  SPoint expected;
  // The segment runs from the origin to end; point is the one offset.
  SPoint end{1000, 0};
  SPoint point{200, 50};
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class LineOffsetPoint : public ::testing::TestWithParam<OffsetCase> {};

// Positive offsets go to the left of travel: up along (0, 0) -> (1000, 0).
TEST_P(LineOffsetPoint, MovesOnlyFromOneUnit) {
  const OffsetCase& c = GetParam();
  const olLn line(SPoint(0, 0), c.end);
  // The moved point need not lie on the segment. In the default rows it starts at (200, 50),
  // beside the line, and the offset is added to its own position.
  const SPoint moved = line.Qry_OffsetPoint(c.point, c.offset);
  EXPECT_EQ(moved, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineOffsetPoint,
    ::testing::Values(OffsetCase{"NinetyHundredthsStays", 0.9, SPoint(200, 50)},
                      OffsetCase{"MinusNinetyHundredthsStays", -0.9, SPoint(200, 50)},
                      OffsetCase{"OneMoves", 1.0, SPoint(200, 51)},
                      OffsetCase{"MinusOneMoves", -1.0, SPoint(200, 49)},
                      OffsetCase{"LeftOfTravel", 300.0, SPoint(200, 350)},
                      OffsetCase{"RightOfTravel", -300.0, SPoint(200, -250)},
                      OffsetCase{"HalfRoundsTowardZero", 2.5, SPoint(200, 52)},
                      // Normal (-0.8, 0.6): y moves by 1.5 and -1.5.
                      OffsetCase{"DiagonalHalfRoundsTowardZero", 2.5, SPoint(-2, 1), SPoint(3, 4),
                                 SPoint(0, 0)},
                      OffsetCase{"DiagonalMinusHalfRoundsTowardZero", -2.5, SPoint(2, -1),
                                 SPoint(3, 4), SPoint(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineOffsetPoint, DiagonalRoundsEachCoordinate) {
  const olLn line(SPoint(0, 0), SPoint(3000, 4000));
  // Unit normal (-0.8, 0.6) times 10.
  EXPECT_EQ(line.Qry_OffsetPoint(SPoint(100, 100), 10.0), SPoint(92, 106));
  // Both ends move by the same vector, the normal (-0.8, 0.6) times -10, which is (8, -6). The
  // copy is therefore parallel, equally long and on the right of travel.
  const auto parallel = line.NewOffsetBy(-10.0);
  EXPECT_EQ(parallel->Qry_StartPoint(), SPoint(8, -6));
  EXPECT_EQ(parallel->Qry_EndPoint(), SPoint(3008, 3994));
}

// One row for the tangent angle of a segment that starts at (100, 100). The angle is in radians.
struct TangentCase {
  const char* name;
  SPoint end;
  double angle;
};

void PrintTo(const TangentCase& c, std::ostream* os) { *os << c.name; }

class LineTangent : public ::testing::TestWithParam<TangentCase> {};

TEST_P(LineTangent, AngleIsCounterClockwiseFromPlusX) {
  const TangentCase& c = GetParam();
  const olLn line(SPoint(100, 100), c.end);
  // The starting value -1 matches none of the expected angles, so a call that left the output
  // alone would fail.
  double angle = -1.0;
  const SPoint point = line.Qry_PointTangentAt(0.0, 0.0, &angle);
  EXPECT_EQ(point, SPoint(100, 100));
  EXPECT_NEAR(angle, c.angle, 1e-7);
}

// Angles run through the full turn instead of going negative: straight down is three quarters of a
// turn, not minus a quarter. Code comparing two tangent angles has to allow for the jump at the +x
// direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTangent,
    ::testing::Values(TangentCase{"PlusX", SPoint(900, 100), 0.0},
                      TangentCase{"PlusY", SPoint(100, 900), std::numbers::pi / 2},
                      TangentCase{"MinusX", SPoint(-900, 100), std::numbers::pi},
                      TangentCase{"MinusY", SPoint(100, -900), 3 * std::numbers::pi / 2},
                      TangentCase{"Diagonal", SPoint(200, 200), std::numbers::pi / 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The angle output is optional, and null is passed where just the point is wanted. The first
// argument is the distance along the segment, the second the sideways offset.
TEST(LineTangent, SideOffsetMovesThePointAlongTheNormal) {
  const olLn line(SPoint(0, 0), SPoint(0, 1000));
  // Travel +y: the left is -x.
  EXPECT_EQ(line.Qry_PointTangentAt(400.0, 25.0, nullptr), SPoint(-25, 400));
  // The side offset obeys the same one-unit threshold as Qry_OffsetPoint, so 0.5 leaves the point
  // on the segment.
  EXPECT_EQ(line.Qry_PointTangentAt(400.0, 0.5, nullptr), SPoint(0, 400));
}

// ---- Hit tests and nearest points ----

TEST(LineHitTest, OnEdgeNeedsTheGrownBoxAndTheDistance) {
  // A point exactly at the tolerance still counts as a hit, 10 against 10.0, and 11 does not.
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  EXPECT_TRUE(line.Qry_OnEdge(SPoint(500, 10), 10.0));
  EXPECT_FALSE(line.Qry_OnEdge(SPoint(500, 11), 10.0));
  // Past the end: the distance is to the end point.
  EXPECT_TRUE(line.Qry_OnEdge(SPoint(1006, 8), 10.0));
  // This point is inside the box grown to x = 1010 and y = 10, so the box test alone would accept
  // it. Its distance from the end is the square root of 64 + 64, about 11.3, and that rejects it.
  // For (1006, 8) the distance is exactly 10.
  EXPECT_FALSE(line.Qry_OnEdge(SPoint(1008, 8), 10.0));
  // A fractional tolerance grows the box by its ceiling.
  EXPECT_TRUE(line.Qry_OnEdge(SPoint(1000, 2), 2.5));
  // Before the start the distance is taken to the start point: 30 across and 40 up give 50, where
  // the perpendicular distance to the endless line would be 40.
  EXPECT_DOUBLE_EQ(line.Qry_Distance(SPoint(-30, 40)), 50.0);
  EXPECT_EQ(line.Qry_NearestPoint(SPoint(300, -70)), SPoint(300, 0));
  // The foot of the perpendicular would be at x = 1300, beyond the end, so the nearest point is
  // held at the end. This differs from Qry_PointAtLength, which extrapolates.
  EXPECT_EQ(line.Qry_NearestPoint(SPoint(1300, -70)), SPoint(1000, 0));
}

// ---- Derived copies ----

TEST(LineTrim, TrimsThatUseUpTheLengthGiveNothing) {
  // The length is 5000, and trims that add up to exactly that much already give null. Callers
  // therefore have to check the result before using it.
  const olLn line(SPoint(0, 0), SPoint(3000, 4000));
  EXPECT_EQ(line.NewTrimmed(2000.0, 3000.0), nullptr);
  EXPECT_EQ(line.NewTrimmed(5000.0, 0.0), nullptr);
  // The first trim moves the start 1000 along, to (600, 800). The second takes 2000 off the other
  // end, 2000 times (0.6, 0.8) = (1200, 1600), which leaves (1800, 2400) and a length of 2000.
  const auto trimmed = line.NewTrimmed(1000.0, 2000.0);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->Qry_StartPoint(), SPoint(600, 800));
  // The end moves toward the new start.
  EXPECT_EQ(trimmed->Qry_EndPoint(), SPoint(1800, 2400));
  // Two zero trims still produce a separate line with the same ends; null stands for a segment
  // that was used up, not for one left unchanged.
  const auto untouched = line.NewTrimmed(0.0, 0.0);
  EXPECT_EQ(untouched->Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(untouched->Qry_EndPoint(), SPoint(3000, 4000));
}

TEST(LineSegments, AppendsOneStraightArcInEitherDirection) {
  const olLn line(SPoint(1, 2), SPoint(30, 40));
  // The list is not cleared by AppendSegments, so the second, reversed call adds to the first and
  // both results can be compared afterwards.
  OutlineList segments;
  line.AppendSegments(segments, false);
  line.AppendSegments(segments, true);
  ASSERT_EQ(segments.size(), 2u);
  for (const auto& segment : segments) {
    // The outline list holds arcs even for a straight piece. Direction kStraight marks such a
    // piece, and its radius and centre are zero, so code walking the list has to look at the
    // direction before it uses either of them.
    const auto* arc = dynamic_cast<const olArc*>(segment.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_Direction(), olArc::kStraight);
    EXPECT_EQ(arc->Qry_Radius(), 0);
    EXPECT_EQ(arc->Qry_Centre(), SPoint(0, 0));
  }
  EXPECT_EQ(segments[0]->Qry_StartPoint(), SPoint(1, 2));
  EXPECT_EQ(segments[0]->Qry_EndPoint(), SPoint(30, 40));
  // The reversed segment runs from the end back to the start, which keeps consecutive pieces
  // joined when an outline is walked the other way.
  EXPECT_EQ(segments[1]->Qry_StartPoint(), SPoint(30, 40));
  EXPECT_EQ(segments[1]->Qry_EndPoint(), SPoint(1, 2));
}

// ---- Edits ----

TEST(LineEdit, TransformsMoveBothEnds) {
  // The edits below are chained: every step starts from the rounded result of the one before it,
  // so one wrong step also makes later checks fail.
  olLn line(SPoint(10, 20), SPoint(-30, 5));
  line.Offset(5, -5);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(15, 15));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(-25, 0));
  // Mirroring about x = 15 maps x to 30 - x: the start lies on the axis and stays, and -25 becomes
  // 55. The y values are left alone.
  line.FlipHorizontalAbout(15);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(15, 15));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(55, 0));
  // Mirroring about y = 10 maps y to 20 - y, so 15 becomes 5 and 0 becomes 20.
  line.FlipVerticalAbout(10);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(15, 5));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(55, 20));
  // Scaling is about the origin, not about the segment's own centre, so both ends move toward (0,
  // 0).
  line.Scale(0.5);
  // 7.5 and 27.5 round toward zero.
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(7, 2));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(27, 10));
  // A positive angle turns counterclockwise. The end lies (20, 8) from the pivot, a quarter turn
  // makes that (-8, 20), and adding the pivot gives (-1, 22). The start is the pivot and stays.
  line.RotateAbout(std::numbers::pi / 2, SPoint(7, 2));
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(7, 2));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(-1, 22));
  kMatrix translate;
  translate.SetTranslation(100, 200);
  line.Transform(translate);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(107, 202));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(99, 222));
}

TEST(LineEdit, HandlesMoveTheirEndOnly) {
  olLn line(SPoint(0, 0), SPoint(100, 0));
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  // Kind 2 moves the start and kind 3 the end, the same numbers that Qry_HandleRole reports. Kind
  // 4 belongs to neither end, so the third call leaves the line as it is.
  line.MoveHandle(SPoint(5, 5), 2, 0, 0.0, extra1, extra2);
  line.MoveHandle(SPoint(90, 9), 3, 0, 0.0, extra1, extra2);
  line.MoveHandle(SPoint(50, 50), 4, 0, 0.0, extra1, extra2);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(5, 5));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(90, 9));
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  ASSERT_TRUE(line.Qry_HandleRole(SPoint(90, 9), kind, index, angle));
  EXPECT_EQ(kind, 3);
  // No end is at (50, 50), which also confirms that the call with kind 4 placed nothing there.
  EXPECT_FALSE(line.Qry_HandleRole(SPoint(50, 50), kind, index, angle));
  olLn other;
  other.AssignFrom(line);
  EXPECT_EQ(other.Qry_StartPoint(), SPoint(5, 5));
  EXPECT_EQ(other.Qry_EndPoint(), SPoint(90, 9));
  // The copy is reached through a base class pointer, so the cast checks that the clone has the
  // dynamic type of the line and not just its points.
  const auto copy = line.Clone();
  const auto* copied = dynamic_cast<const olLn*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Qry_EndPoint(), SPoint(90, 9));
}

// One row for the point dialog. The flags are, in order, the dialog's answer, whether the dialog
// should open at all, and what EditPointAt should return; the points are the ends afterwards.
struct EditCase {
  const char* name;
  SPoint at;
  bool ok;
  bool shown;
  bool result;
  SPoint start;
  SPoint end;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditPoint : public ::testing::TestWithParam<EditCase> {
 protected:
  // The handler is set through a static function and would outlive the test, while the lambda
  // refers to locals of the test body. Clearing it here works even when an assertion ends the body
  // early.
  void TearDown() override { PointEditor::SetHandler(nullptr); }
};

// The dialog enters (-70000, 25) and answers OK or Cancel.
TEST_P(LineEditPoint, TheDialogEditsTheEndAtThePoint) {
  const EditCase& c = GetParam();
  // No case uses (-1, -1), so finding it afterwards means that the handler was not called.
  SPoint shown(-1, -1);
  // The new coordinates are written before the answer is returned, also for Cancel. That row
  // therefore checks that EditPointAt discards what the dialog changed. The value -70000 does not
  // fit in 16 bits, so a narrowing on the way would show.
  PointEditor::SetHandler([&](std::int32_t& x, std::int32_t& y) {
    shown = SPoint(x, y);
    x = -70000;
    y = 25;
    return c.ok;
  });
  olLn line(SPoint(5, 5), SPoint(90, 9));
  EXPECT_EQ(line.EditPointAt(c.at), c.result);
  // The dialog must open with the coordinates of the end being edited, which equal the point
  // passed in because the match is exact.
  EXPECT_EQ(shown, c.shown ? c.at : SPoint(-1, -1));
  EXPECT_EQ(line.Qry_StartPoint(), c.start);
  EXPECT_EQ(line.Qry_EndPoint(), c.end);
}

// The last row is one unit away from the start. It opens no dialog and returns false, although the
// handler would have answered OK.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditPoint,
    ::testing::Values(EditCase{"StartOk", {5, 5}, true, true, true, {-70000, 25}, {90, 9}},
                      EditCase{"EndOk", {90, 9}, true, true, true, {5, 5}, {-70000, 25}},
                      EditCase{"Cancel", {90, 9}, false, true, false, {5, 5}, {90, 9}},
                      EditCase{"NotAnEnd", {6, 5}, true, false, false, {5, 5}, {90, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends match the point, and the start is the one edited. The end stays at (7, 7), so the
// segment gains a length.
TEST(LineEditPoint, DegenerateSegmentEditsTheStart) {
  PointEditor::SetHandler([](std::int32_t& x, std::int32_t& y) {
    x = 1;
    y = 2;
    return true;
  });
  olLn line(SPoint(7, 7), SPoint(7, 7));
  EXPECT_TRUE(line.EditPointAt(SPoint(7, 7)));
  // A plain TEST derives from testing::Test even though its suite name equals the fixture class,
  // so LineEditPoint::TearDown does not run here and the handler has to be cleared by hand.
  PointEditor::SetHandler(nullptr);
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(1, 2));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(7, 7));
}

// ---- The length applier ----

struct LengthCase {
  // One row for ApplyDimensionText. The real unit and the divisor go into the scale, value is the
  // number applied, and the last two fields are the expected return value and the length
  // afterwards.
  const char* name;
  SPoint start;
  SPoint end;
  std::int32_t realUnit;
  std::int16_t divisor;
  int value;
  bool applied;
  double length;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class LineApplyLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LineApplyLength, ScalesAlongTheSegmentAboutItsBoxCentre) {
  const LengthCase& c = GetParam();
  olLn line(c.start, c.end);
  const kScale scale(kScale::kPaperInch, c.realUnit, 1.0, c.divisor);
  // The centre and the direction are recorded before the change because the applier edits the line
  // in place; both must survive it.
  const SPoint centre = line.Qry_Center();
  double before = 0.0;
  static_cast<void>(line.Qry_PointTangentAt(0.0, 0.0, &before));
  EXPECT_EQ(olLn::ApplyDimensionText(line, scale, L"_length_", c.value), c.applied);
  // A false result has to leave the ends exactly as they were, without any rounding. The rows for
  // this are a length that already equals the value and a segment with no length to stretch.
  if (!c.applied) {
    EXPECT_EQ(line.Qry_StartPoint(), c.start);
    EXPECT_EQ(line.Qry_EndPoint(), c.end);
    return;
  }
  // Rounding of the two turns moves each end by a unit or two.
  EXPECT_NEAR(line.Qry_Length(), c.length, 3.0);
  EXPECT_NEAR(line.Qry_Center().x, centre.x, 2);
  EXPECT_NEAR(line.Qry_Center().y, centre.y, 2);
  double after = 0.0;
  static_cast<void>(line.Qry_PointTangentAt(0.0, 0.0, &after));
  // The ends sit on whole units, so a short result cannot keep its angle well: one unit sideways
  // over a length of 4 already turns it by about a quarter of a radian.
  EXPECT_NEAR(after, before, c.length < 100 ? 0.5 : 1e-3);
}

// A value of 2 lies below a minimum that depends on the scale: the segment comes out 4, 60, 45, 50
// or 150 long. At the other side 20000000 is cut to 11430000. Between the bounds the value is used
// as it is, for growing (5000 to 10000) and for shrinking (5000 to 2500).
INSTANTIATE_TEST_SUITE_P(
    Cases, LineApplyLength,
    ::testing::Values(LengthCase{"TwoGivesFour", SPoint(0, 0), SPoint(1000, 0), kScale::kRealMetre,
                                 100, 2, true, 4.0},
                      LengthCase{"TwoGivesTheFootBound", SPoint(0, 0), SPoint(1000, 0),
                                 kScale::kRealFoot, 1440, 2, true, 60.0},
                      LengthCase{"TwoGivesTheInchBound", SPoint(0, 0), SPoint(1000, 0),
                                 kScale::kRealInch, 1440, 2, true, 45.0},
                      LengthCase{"TwoGivesTheCentimetreBound", SPoint(0, 0), SPoint(1000, 0),
                                 kScale::kRealCentimetre, 1000, 2, true, 50.0},
                      LengthCase{"TwoGivesTheOtherUnitsBound", SPoint(0, 0), SPoint(1000, 0),
                                 kScale::kRealPixel, 300, 2, true, 150.0},
                      LengthCase{"HugeGivesTheLimit", SPoint(0, 0), SPoint(1000, 0),
                                 kScale::kRealMetre, 100, 20000000, true, 11430000.0},
                      LengthCase{"Diagonal", SPoint(0, 0), SPoint(3000, 4000), kScale::kRealMetre,
                                 100, 10000, true, 10000.0},
                      LengthCase{"DownAndLeft", SPoint(5000, 5000), SPoint(2000, 1000),
                                 kScale::kRealMetre, 100, 2500, true, 2500.0},
                      LengthCase{"MinusX", SPoint(1000, 0), SPoint(0, 0), kScale::kRealMetre, 100,
                                 3000, true, 3000.0},
                      LengthCase{"CurrentLengthChangesNothing", SPoint(0, 0), SPoint(3000, 4000),
                                 kScale::kRealMetre, 100, 5000, false, 5000.0},
                      LengthCase{"NoLengthChangesNothing", SPoint(7, 7), SPoint(7, 7),
                                 kScale::kRealMetre, 100, 5000, false, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineApplyLength, ExactEndsOfThePlusXSegment) {
  // This pins the exact ends that the tolerances above would let drift. The centre is x = 500 and
  // half the limited length is 5715000, so the ends are 500 - 5715000 and 500 + 5715000.
  olLn line(SPoint(0, 0), SPoint(1000, 0));
  const kScale scale(kScale::kPaperInch, kScale::kRealMetre, 1.0, 100);
  ASSERT_TRUE(olLn::ApplyDimensionText(line, scale, L"_length_", 20000000));
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(-5714500, 0));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(5715500, 0));
}

TEST(LineApplyLength, OtherKeysAreNotHandled) {
  olLn line(SPoint(0, 0), SPoint(1000, 0));
  const kScale scale(kScale::kPaperInch, kScale::kRealMetre, 1.0, 100);
  // False also means that the key is not one this applier deals with, so the return value alone
  // does not tell an unknown key from an unchanged length.
  EXPECT_FALSE(olLn::ApplyDimensionText(line, scale, L"_radius_", 500));
  EXPECT_FALSE(olLn::ApplyDimensionText(line, scale, L"_rotation_", 500));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(1000, 0));
}

// ---- Drawing ----

constexpr int kLuPerPixel = 10;
// A ColorRef keeps red in its low byte, while the image pixels tested in RedBox have red in bits
// 16 to 23.
constexpr fw::ColorRef kRed = 0x0000FF;

class LineDrawing : public test::SDCImageFixture {
 protected:
  // At ten logical units per pixel, 500 pixels span 5000 units each way; the figures drawn below
  // stay within that.
  SDC& Sdc() { return MakeSdc(500, 500, kLuPerPixel); }

  // The pen width is carried in x of a point. RiraAsBand and RiraAsMiteredBand take their
  // thickness and colour from this selected pen, not from arguments.
  static void UsePen(SDC& dc, std::int32_t width, fw::ColorRef colour) {
    SDCExtLogPen pen;
    pen.pen.width = fw::Point{width, 0};
    pen.pen.color = colour;
    dc.SelectPen(pen);
  }

  // The limits accept pixels that are mostly red, so pale blended pixels along an edge do not
  // widen the box. The result is false when nothing matches.
  bool RedBox(LRect& box) {
    return BoxOf(
        [](std::uint32_t argb) {
          return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80;
        },
        box);
  }

  // Slack is in logical units. Positions read back from the image are no finer than a pixel, so
  // callers pass multiples of kLuPerPixel.
  static void ExpectBoxNear(const LRect& box, const LRect& expected, int slack) {
    EXPECT_NEAR(box.left, expected.left, slack);
    EXPECT_NEAR(box.top, expected.top, slack);
    EXPECT_NEAR(box.right, expected.right, slack);
    EXPECT_NEAR(box.bottom, expected.bottom, slack);
  }
};

TEST_F(LineDrawing, TrimsThatUseUpTheLengthDrawNothing) {
  SDC& dc = Sdc();
  olLn line(SPoint(500, 2000), SPoint(3500, 2000));
  // The segment is 3000 long and the trims add up to 3000. The empty image also means that the box
  // read later belongs to the second call alone.
  line.RiraTrimmed(dc, 1000.0, 2000.0);
  LRect box;
  EXPECT_FALSE(InkBox(box));
  line.RiraTrimmed(dc, 1000.0, 1000.0);
  ASSERT_TRUE(InkBox(box));
  ExpectBoxNear(box, LRect{1500, 2000, 2500, 2000}, 2 * kLuPerPixel);
}

TEST_F(LineDrawing, MitredBandWithSquareEndsIsTheRectangleAroundTheSegment) {
  SDC& dc = Sdc();
  // A width of 200 puts the band's edges 100 above and below y = 2000, hence 2100 and 1900 in the
  // expected box.
  UsePen(dc, 200, kRed);
  const olLn line(SPoint(1000, 2000), SPoint(4000, 2000));
  ASSERT_TRUE(line.RiraAsMiteredBand(dc, 0, 0));
  LRect box;
  ASSERT_TRUE(RedBox(box));
  ExpectBoxNear(box, LRect{1000, 2100, 4000, 1900}, 2 * kLuPerPixel);
  // The context's pen and brush are as before.
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  EXPECT_EQ(pen.pen.width.x, 200);
  EXPECT_EQ(pen.pen.color, kRed);
  EXPECT_EQ(dc.brushColor, 0xFFFFFFu);
}

TEST_F(LineDrawing, BandAndSquareMitredBandCoverTheSameBox) {
  // A horizontal, a vertical and a slanted segment are compared, so a mistake in the sideways
  // direction cannot hide behind an axis.
  for (const SPoint& end : {SPoint(4000, 2000), SPoint(1000, 4500), SPoint(3400, 4200)}) {
    SCOPED_TRACE(::testing::Message() << end.x << "," << end.y);
    const olLn line(SPoint(1000, 1000), end);
    SDC& band = Sdc();
    UsePen(band, 300, kRed);
    line.RiraAsBand(band);
    LRect bandBox;
    ASSERT_TRUE(RedBox(bandBox));
    // The plain band's box has already been read, and that context is not used again once another
    // one is requested here.
    SDC& mitred = Sdc();
    UsePen(mitred, 300, kRed);
    ASSERT_TRUE(line.RiraAsMiteredBand(mitred, 0, 0));
    LRect mitredBox;
    ASSERT_TRUE(RedBox(mitredBox));
    ExpectBoxNear(mitredBox, bandBox, 2 * kLuPerPixel);
  }
}

TEST_F(LineDrawing, MitredEndsLeanByTheirAngle) {
  SDC& dc = Sdc();
  UsePen(dc, 400, kRed);
  const olLn line(SPoint(1000, 2000), SPoint(4000, 2000));
  ASSERT_TRUE(line.RiraAsMiteredBand(dc, 45, 0));
  LRect box;
  ASSERT_TRUE(RedBox(box));
  // The start edge turned 45 degrees: its left corner leans back by the half width.
  ExpectBoxNear(box, LRect{800, 2200, 4000, 1800}, 2 * kLuPerPixel);
  // Corners (800, 2200) and (1200, 1800): the edge runs along x + y = 3000.
  EXPECT_EQ(ColourAt(900, 2150), kRed);
  // The coordinates add up to 2950, just short of the cut at 3000, while those of the point before
  // add up to 3050 and lie inside the band.
  EXPECT_NE(ColourAt(1100, 1850), kRed);
}

TEST(LineMitredBand, CornersLeanByTheirAngles) {
  const olLn line(SPoint(1000, 2000), SPoint(4000, 2000));
  struct Case {
    int startAngle;
    int endAngle;
    std::array<SPoint, 4> corners;
  };
  // Corners are listed as start left, start right, end right, end left. With half width 200 a 45
  // degree cut shifts the two start corners by 200 in opposite directions, to x = 800 and x =
  // 1200. An end angle of 270 acts as -90 does at the start: the left corner goes 200 forward and
  // the right one 200 back.
  const Case cases[] = {
      {0, 0, {SPoint(1000, 2200), SPoint(1000, 1800), SPoint(4000, 1800), SPoint(4000, 2200)}},
      {45, 0, {SPoint(800, 2200), SPoint(1200, 1800), SPoint(4000, 1800), SPoint(4000, 2200)}},
      // A cut along the edge reaches the half width from the end, not a huge distance.
      {90, 0, {SPoint(800, 2000), SPoint(1200, 2000), SPoint(4000, 1800), SPoint(4000, 2200)}},
      {-90, 0, {SPoint(1200, 2000), SPoint(800, 2000), SPoint(4000, 1800), SPoint(4000, 2200)}},
      {0, 270, {SPoint(1000, 2200), SPoint(1000, 1800), SPoint(3800, 2000), SPoint(4200, 2000)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line.Qry_MiteredBand(400, c.startAngle, c.endAngle), c.corners)
        << c.startAngle << " " << c.endAngle;
  }
}

// A zero pen width leaves no band to fill. The mitred version returns false and draws nothing, so
// its caller must handle that, while RiraAsBand falls back to the thin line. The pen is black
// here, so InkBox is used instead of RedBox.
TEST_F(LineDrawing, WithoutPenWidthTheBandIsAPlainLine) {
  SDC& dc = Sdc();
  UsePen(dc, 0, 0);
  const olLn line(SPoint(1000, 2000), SPoint(4000, 2000));
  EXPECT_FALSE(line.RiraAsMiteredBand(dc, 0, 0));
  LRect box;
  EXPECT_FALSE(InkBox(box));
  line.RiraAsBand(dc);
  ASSERT_TRUE(InkBox(box));
  ExpectBoxNear(box, LRect{1000, 2000, 4000, 2000}, kLuPerPixel);
}

TEST_F(LineDrawing, HandlesSitOnTheEnds) {
  SDC& dc = Sdc();
  const olLn line(SPoint(1000, 2000), SPoint(3000, 500));
  HandleList handles;
  // One handle per end is added, start first. Both carry the same flags and index, so the position
  // is what tells them apart, as Qry_HandleRole does when it is given a point.
  line.BuildHandles(dc, handles);
  ASSERT_EQ(handles.size(), 2u);
  const SPoint ends[] = {SPoint(1000, 2000), SPoint(3000, 500)};
  for (std::size_t i = 0; i < 2; ++i) {
    const CHandlePoint& handle = *handles[i];
    EXPECT_NE(dynamic_cast<const CRectHandlePoint*>(&handle), nullptr);
    EXPECT_EQ(handle.position, ends[i]);
    EXPECT_EQ(handle.anchor, ends[i]);
    EXPECT_EQ(handle.cursorId, CHandlePoint::kCrossCursor);
    EXPECT_EQ(handle.cursorPriority, -1);
    EXPECT_EQ(handle.roleFlags, 3u);
    EXPECT_EQ(handle.index, 0);
  }
}

TEST_F(LineDrawing, EndHandleIsOffsetOrAtTheOtherEnd) {
  SDC& dc = Sdc();
  const olLn line(SPoint(1000, 2000), SPoint(3000, 500));
  HandleList handles;
  // The number selects the end, 1 for the start and 2 for the end point, and any offset is added
  // to that end: (1000 + 50, 2000 - 20). With the flag set the handle sits on the opposite end
  // instead and the offset is ignored. Number 3 adds nothing. The anchor stays on the selected end
  // in both cases.
  line.BuildEndHandle(dc, handles, 1, false, 50, -20);
  line.BuildEndHandle(dc, handles, 2, true, 50, -20);
  line.BuildEndHandle(dc, handles, 3, false, 50, -20);
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0]->position, SPoint(1050, 1980));
  EXPECT_EQ(handles[0]->anchor, SPoint(1000, 2000));
  EXPECT_EQ(handles[0]->index, 1);
  EXPECT_EQ(handles[1]->position, SPoint(1000, 2000));
  EXPECT_EQ(handles[1]->anchor, SPoint(3000, 500));
  EXPECT_EQ(handles[1]->index, 2);
  EXPECT_EQ(handles[1]->cursorId, CHandlePoint::kCrossCursor);
}

// ---- Intersection dispatch ----

TEST(LineIntersectWith, FirstParameterIsAlongTheReceiver) {
  // The lines cross at (300, 0), which is 300 along a and 400 along b. The unequal distances make
  // a mix-up visible.
  const olLn a(SPoint(0, 0), SPoint(1000, 0));
  const olLn b(SPoint(300, -400), SPoint(300, 600));
  for (const bool swapped : {false, true}) {
    for (const bool second : {false, true}) {
      HitList coll;
      // The two bases differ, so the sums show which one was added. Swapping exchanges the
      // distances but not the bases: 400 + 10000 and 300 + 20000.
      coll.SetBase1(10000.0);
      coll.SetBase2(20000.0);
      ASSERT_TRUE(second ? a.IntersectWith2(b, coll, swapped) : a.IntersectWith(b, coll, swapped));
      ASSERT_EQ(coll.hits.size(), 1u);
      EXPECT_EQ(coll.hits[0].point, SPoint(300, 0));
      EXPECT_DOUBLE_EQ(coll.hits[0].first, (swapped ? 400.0 : 300.0) + 10000.0);
      EXPECT_DOUBLE_EQ(coll.hits[0].second, (swapped ? 300.0 : 400.0) + 20000.0);
    }
  }
}

TEST(LineIntersectWith, ArcThroughTheSegmentRoutine) {
  // The line would also cross the full circle at (0, -1000), but the arc lacks its lower half, so
  // one hit remains. It is 3000 from the line's start, and no bases are set, so the distances come
  // out bare.
  const olLn line(SPoint(0, -2000), SPoint(0, 2000));
  // Half circle of radius 1000 about the origin; direction 2 lies right of its chord, which
  // runs toward -x, so the arc is the upper half.
  const olArc arc(SPoint(1000, 0), SPoint(-1000, 0), olArc::kCounterClockwise, SPoint(0, 0));
  for (const bool swapped : {false, true}) {
    HitList coll;
    ASSERT_TRUE(line.IntersectWithArc(arc, coll, swapped));
    ASSERT_EQ(coll.hits.size(), 1u);
    EXPECT_EQ(coll.hits[0].point, SPoint(0, 1000));
    const double alongArc = arc.Qry_DistanceFromStart(SPoint(0, 1000));
    EXPECT_DOUBLE_EQ(coll.hits[0].first, swapped ? alongArc : 3000.0);
    EXPECT_DOUBLE_EQ(coll.hits[0].second, swapped ? 3000.0 : alongArc);
  }
}

// ---- Archive record ----

struct RecordCase {
  // One row for the archive: the complete bytes of a stored line and the two points they stand
  // for.
  const char* name;
  Bytes record;
  SPoint start;
  SPoint end;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// The record starts with the class entry and a schema byte; the two points are appended by the
// callers.
Bytes LineRecord(std::uint8_t schema) {
  test::ByteBuilder b;
  b.NewClass("olLn").U8(schema);
  return b.bytes;
}

// Each point begins with its own flag: 1 for two 16-bit coordinates, 0 for two 32-bit ones. Saving
// must choose the short form whenever both coordinates fit, or the bytes would not match after a
// round trip.
std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  {
    test::ByteBuilder b;
    b.bytes = LineRecord(1);
    b.U8(1).I16(-120).I16(300).U8(1).I16(32767).I16(-32768);
    cases.push_back({"ShortPoints", b.bytes, SPoint(-120, 300), SPoint(32767, -32768)});
  }
  {
    test::ByteBuilder b;
    b.bytes = LineRecord(1);
    // One coordinate out of range is enough to make the whole point long: -5 would fit in 16 bits
    // but 70000 does not. In the second point 32768 is one past the largest short value.
    b.U8(0).I32(70000).I32(-5).U8(0).I32(-2000000000).I32(32768);
    cases.push_back({"LongPoints", b.bytes, SPoint(70000, -5), SPoint(-2000000000, 32768)});
  }
  {
    test::ByteBuilder b;
    b.bytes = LineRecord(1);
    // The flag is decided for each point separately, so a short start can precede a long end. The
    // value -32769 is one below the smallest short value.
    b.U8(1).I16(0).I16(0).U8(0).I32(-32769).I32(12);
    cases.push_back({"ShortThenLong", b.bytes, SPoint(0, 0), SPoint(-32769, 12)});
  }
  return cases;
}

class LineRecordTest : public ::testing::TestWithParam<RecordCase> {
 protected:
  // The reader creates the object from the class name in the record, so the model classes have to
  // be registered before anything is loaded.
  void SetUp() override { RegisterModelClasses(); }
};

std::unique_ptr<outlineFigure> ReadFigure(const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  auto figure = archive.ReadObjectAs<outlineFigure>();
  // Leftover bytes would mean that the reader took less than one record. An unknown remainder
  // counts as 1 and fails as well.
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  return figure;
}

Bytes WriteFigure(const outlineFigure& figure) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    // The archive is closed and destroyed in the inner scope, before the stream gives up its
    // bytes.
    archive.WriteObject(&figure);
    archive.Close();
  }
  return stream.TakeData();
}

TEST_P(LineRecordTest, LoadsAndSavesBackByteForByte) {
  const RecordCase& c = GetParam();
  const auto figure = ReadFigure(c.record);
  const auto* line = dynamic_cast<const olLn*>(figure.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_StartPoint(), c.start);
  EXPECT_EQ(line->Qry_EndPoint(), c.end);
  EXPECT_EQ(WriteFigure(*line), c.record);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRecordTest, ::testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineRecord, SchemaByteIsReadButNotExamined) {
  RegisterModelClasses();
  test::ByteBuilder b;
  // Schema 9 loads like schema 1, and saving writes 1. Reading and saving such a record therefore
  // changes that one byte, unlike the round trips above.
  b.bytes = LineRecord(9);
  b.U8(1).I16(1).I16(2).U8(1).I16(3).I16(4);
  const auto figure = ReadFigure(b.bytes);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Qry_EndPoint(), SPoint(3, 4));
  test::ByteBuilder expected;
  expected.bytes = LineRecord(1);
  expected.U8(1).I16(1).I16(2).U8(1).I16(3).I16(4);
  EXPECT_EQ(WriteFigure(*figure), expected.bytes);
}

}  // namespace
}  // namespace model_figure_line_test
