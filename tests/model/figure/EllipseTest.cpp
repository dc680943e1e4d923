// Circles and ellipses: measures and hit tests, foci, sampling and traces, drags, transforms,
// conversions, texts and the stored records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ConversionContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_figure_ellipse_test {
namespace {

using figure_test::PointsOf;
using test::Bytes;

constexpr double kPi = 3.141592653589793;

// The scale is a function-local static, built on the first call and shared after that, so SizeText
// and RadiusText format through the same object and their texts can be compared directly.
const kScale& PixelScale() {
  static const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  return scale;
}

// Row vectors: (x, y, 1) times the matrix.
kMatrix Affine(double a, double b, double c, double d, double e, double f) {
  kMatrix m;
  // Entries (0, 2) and (1, 2) are not assigned below, so they rely on this fill to be zero.
  m.Set3x3(0.0);
  // A point maps to x' = a*x + c*y + e and y' = b*x + d*y + f. Affine(1, 0, 1, 1, 0, 0) is
  // therefore a shear along x that takes (0, 100) to (100, 100).
  m.At(0, 0) = a;
  m.At(0, 1) = b;
  m.At(1, 0) = c;
  m.At(1, 1) = d;
  m.At(2, 0) = e;
  m.At(2, 1) = f;
  m.At(2, 2) = 1.0;
  return m;
}

// Takes anything with a matching WriteSizeText, which lets a test compare an ellipse's text with
// that of its own frame.
template <typename Figure>
std::wstring SizeText(const Figure& figure) {
  std::wostringstream out;
  figure.WriteSizeText(out, PixelScale());
  return out.str();
}

// The number goes through the scale's own formatter, so the expectations fix the prefix and the
// radius but not how a length is written.
std::wstring RadiusText(std::int32_t radius) {
  return L"Radius: " + PixelScale().FormatLuForUser(radius);
}

// ---- Circles ----

TEST(cfCirc, RadiusGivesTheSquareAndTheTexts) {
  // The circle holds no ellipse but a square around it, with a side of twice the radius: 100 gives
  // 200.
  const cfCirc circle(SPoint(0, 0), 100);
  const auto* square = dynamic_cast<const cfSq*>(circle.Inner());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->Qry_Width(), 200);
  EXPECT_EQ(square->Qry_Rotation(), 0.0);
  EXPECT_EQ(circle.Qry_DimensionText(7, 0), L"_radius_=100");
  // The second argument is added to the radius before it is written, so 100 with 5 reads 105.
  EXPECT_EQ(circle.Qry_DimensionText(7, 5), L"_radius_=105");
  EXPECT_EQ(SizeText(circle), RadiusText(100));
  EXPECT_TRUE(circle.Qry_IsUniform());
  EXPECT_FALSE(circle.Qry_CanRotate());
  EXPECT_FALSE(circle.Qry_HasRotationHandle());
  EXPECT_EQ(circle.Qry_TypeTag(), L"circ");
  EXPECT_EQ(circle.Qry_NameId(), 5035);
  EXPECT_EQ(circle.Qry_ToolMessageId(), 5072);
  EXPECT_EQ(circle.Qry_Cursor(), 4288);
}

// Distance is measured to the outline and is positive on both sides, so the centre is 100 away.
// (60, 80) lies exactly on the edge, since hypot(60, 80) = 100, and still counts as inside. (61,
// 81) is about 1.4 outside, beyond the edge tolerance of 1.
TEST(cfCirc, ContainmentAndDistanceFollowTheRadius) {
  const cfCirc circle(SPoint(0, 0), 100);
  struct Case {
    SPoint point;
    bool inside;
    double distance;
  } cases[] = {
      {{60, 80}, true, 0.0},
      {{61, 81}, false, std::hypot(61.0, 81.0) - 100.0},
      {{0, 0}, true, 100.0},
      {{100, 100}, false, std::hypot(100.0, 100.0) - 100.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(circle.Qry_ContainsPoint(c.point), c.inside) << ::testing::PrintToString(c.point);
    EXPECT_DOUBLE_EQ(circle.Qry_Distance(c.point), c.distance) << ::testing::PrintToString(c.point);
    EXPECT_EQ(circle.Qry_OnEdge(c.point, 1.0), c.distance <= 1.0)
        << ::testing::PrintToString(c.point);
  }
}

TEST(cfCirc, DragFromTheCentreSetsTheRadius) {
  cfCirc circle(SPoint(5, 5), 1);
  // The first point becomes the centre and the drag's length the radius: hypot(30, 40) = 50.
  // Nothing of the earlier circle at (5, 5) remains.
  circle.SetFromDrag(SPoint(0, 0), SPoint(30, 40));
  EXPECT_EQ(circle.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(circle.Qry_Radius(), 50);
  // A drag of zero length is ignored altogether. Even the centre stays at (0, 0) instead of moving
  // to (9, 9).
  circle.SetFromDrag(SPoint(9, 9), SPoint(9, 9));
  EXPECT_EQ(circle.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(circle.Qry_Radius(), 50);
}

TEST(cfCirc, TurnsOnlyItsCentreAndIgnoresFlips) {
  cfCirc circle(SPoint(100, 0), 10);
  // Turning about its own centre leaves the circle where it is, while the quarter turn about the
  // origin below carries (100, 0) to (0, 100). The stored rotation stays 0 in both cases.
  circle.RotateAbout(kPi / 2, SPoint(100, 0));
  EXPECT_EQ(circle.Qry_CenterPoint(), SPoint(100, 0));
  circle.RotateAbout(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(circle.Qry_CenterPoint(), SPoint(0, 100));
  EXPECT_EQ(circle.Qry_Rotation(), 0.0);
  // Neither the turn nor the flips may change anything. A mirror at x = 500 would otherwise send
  // the centre from x = 0 to x = 1000.
  circle.Rotate(1.0);
  circle.FlipHorizontalAbout(500);
  circle.FlipVerticalAbout(500);
  EXPECT_EQ(circle.Qry_CenterPoint(), SPoint(0, 100));
  EXPECT_EQ(circle.Qry_Radius(), 10);
}

TEST(cfCirc, TransformsKeepACircle) {
  cfCirc stretched(SPoint(0, 0), 100);
  // Transforming in place cannot change the object's class, so unequal factors still have to end
  // in one radius. The expected 200 is the x factor's 100 * 2; the y factor would give 300.
  stretched.Transform(Affine(2, 0, 0, 3, 10, 20));
  EXPECT_EQ(stretched.Qry_CenterPoint(), SPoint(10, 20));
  EXPECT_EQ(stretched.Qry_Radius(), 200);
  EXPECT_EQ(stretched.Qry_Rotation(), 0.0);
  cfCirc scaled(SPoint(0, 0), 100);
  scaled.Scale(1.5);
  EXPECT_EQ(scaled.Qry_Radius(), 150);

  const cfCirc circle(SPoint(0, 0), 100);
  // A copy, unlike a transform in place, may have another class. A pure shift keeps cfCirc, and
  // the unequal factors further down give a cfEllip of 400 x 200.
  const auto moved = circle.Qry_TransformedCopy(Affine(1, 0, 0, 1, 5, 6));
  const auto* copy = dynamic_cast<const cfCirc*>(moved.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_CenterPoint(), SPoint(5, 6));
  EXPECT_EQ(copy->Qry_Radius(), 100);
  const auto wide = circle.Qry_TransformedCopy(Affine(2, 0, 0, 1, 0, 0));
  const auto* ellipse = dynamic_cast<const cfEllip*>(wide.get());
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->Qry_Width(), 400);
  EXPECT_EQ(ellipse->Qry_Height(), 200);
}

TEST(cfCirc, ShearGivesTheCircleOfTheMeanHalfSize) {
  const cfCirc circle(SPoint(0, 0), 100);
  // The shear adds y to x, so corners at +-100 reach x = +-200 while y stays within +-100. The
  // half sizes 200 and 100 average to the radius 150, and the result is a circle, not an ellipse.
  const auto sheared = circle.Qry_TransformedCopy(Affine(1, 0, 1, 1, 0, 0));
  const auto* copy = dynamic_cast<const cfCirc*>(sheared.get());
  ASSERT_NE(copy, nullptr);
  // The sheared square's box is 400 x 200.
  EXPECT_EQ(copy->Qry_Radius(), 150);
  EXPECT_EQ(copy->Qry_CenterPoint(), SPoint(0, 0));
}

TEST(cfCirc, CloneOwnsACopyOfTheSquare) {
  const cfCirc circle(SPoint(3, 4), 25);
  const auto clone = circle.Clone();
  const auto* copy = dynamic_cast<const cfCirc*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Inner(), nullptr);
  // The two circles must not share the square, or a change made through one would show in the
  // other.
  EXPECT_NE(copy->Inner(), circle.Inner());
  EXPECT_EQ(copy->Qry_CenterPoint(), SPoint(3, 4));
  EXPECT_EQ(copy->Qry_Radius(), 25);
}

TEST(cfCirc, TraceStepsByAngleFromTheRightmostPoint) {
  const cfCirc circle(SPoint(10, 20), 100);
  SPointArray points;
  // A step of a fifth of a turn gives five points, but they lie a quarter turn apart, because the
  // last one repeats the first to close the outline.
  circle.TracePoints(points, kFullTurn / 5);
  ASSERT_EQ(points.GetSize(), 5);
  EXPECT_EQ(points[0], SPoint(110, 20));
  EXPECT_EQ(points[1], SPoint(10, 120));
  EXPECT_EQ(points[2], SPoint(-90, 20));
  EXPECT_EQ(points[3], SPoint(10, -80));
  EXPECT_EQ(points[4], SPoint(110, 20));
  // A step of 4 radians fits only once into a full turn of about 6.28, which leaves just the start
  // point. The array is reused, so the call must also drop the five points of the trace before.
  circle.TracePoints(points, 4.0);
  EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{SPoint(110, 20)}));
}

// ---- Ellipses ----

TEST(cfEllip, FociLieOnTheMajorAxis) {
  struct Case {
    std::int32_t width, height;
    double rotation;
    SPoint first, second;
  } cases[] = {
      {200, 100, 0.0, {87, 0}, {-87, 0}},
      {100, 200, 0.0, {0, 87}, {0, -87}},
      {300, 300, 0.0, {0, 0}, {0, 0}},
      {200, 100, kPi / 2, {0, 87}, {0, -87}},
  };
  for (const Case& c : cases) {
    const cfEllip ellipse(kRect(SPoint(1000, 2000), c.width, c.height, c.rotation));
    SPoint f1;
    SPoint f2;
    ellipse.Qry_Foci(f1, f2);
    EXPECT_EQ(f1, SPoint(1000 + c.first.x, 2000 + c.first.y)) << c.width << " x " << c.height;
    EXPECT_EQ(f2, SPoint(1000 + c.second.x, 2000 + c.second.y)) << c.width << " x " << c.height;
  }
}

// A point is inside when its distances to the two foci add up to at most the major axis, here 200.
// The rounded foci are (187, 100) and (13, 100), so the top point (100, 150) gives 2 * 100.34 =
// 200.7 and falls outside, while (100, 149) gives 199.7 and is inside. (190, 140) lies within the
// frame but has a sum of about 221.6.
TEST(cfEllip, ContainmentUsesTheFocalSum) {
  const cfEllip ellipse(kRect(SPoint(100, 100), 200, 100, 0.0));
  struct Case {
    SPoint point;
    bool inside;
  } cases[] = {
      {{100, 150}, false}, {{100, 149}, true}, {{199, 100}, true},
      {{201, 100}, false}, {{100, 100}, true}, {{190, 140}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ellipse.Qry_ContainsPoint(c.point), c.inside) << ::testing::PrintToString(c.point);
  EXPECT_DOUBLE_EQ(ellipse.Qry_Distance(SPoint(200, 100)), 0.0);
  // The distance is half the gap between the focal sum and the major axis, not the shortest way to
  // the outline. At the centre the sum is 87 + 87 = 174, which gives 13 although the nearest
  // outline point is 50 away.
  EXPECT_DOUBLE_EQ(ellipse.Qry_Distance(SPoint(100, 100)), (200.0 - 174.0) * 0.5);
  EXPECT_TRUE(ellipse.Qry_OnEdge(SPoint(200, 100), 0.5));
}

TEST(cfEllip, EqualAxesContainThePointsWithinHalfTheWidthInsideTheFrame) {
  const cfEllip ellipse(kRect(SPoint(0, 0), 200, 200, 0.0));
  // With both foci on the centre the focal sum is twice the distance from it, so the limit is 100:
  // hypot(70, 70) = 98.99 passes and hypot(71, 71) = 100.41 does not.
  EXPECT_TRUE(ellipse.Qry_ContainsPoint(SPoint(70, 70)));
  EXPECT_FALSE(ellipse.Qry_ContainsPoint(SPoint(71, 71)));
  for (int x = -110; x <= 110; x += 5) {
    for (int y = -110; y <= 110; y += 5) {
      const SPoint p(x, y);
      // At a point such as (100, 0) the distance is exactly 100, so the frame's own edge rule
      // decides the answer. The grid runs to 110 to take in points outside the frame as well.
      const bool expected = std::hypot(x, y) <= 100.0 && ellipse.Frame().Qry_ContainsPoint(p);
      EXPECT_EQ(ellipse.Qry_ContainsPoint(p), expected) << ::testing::PrintToString(p);
    }
  }
  EXPECT_DOUBLE_EQ(ellipse.Qry_Distance(SPoint(0, 0)), 100.0);
}

TEST(cfEllip, SamplesStartAtTheEndOfTheXAxis) {
  const cfEllip ellipse(kRect(SPoint(10, 20), 200, 100, 0.0));
  SPointArray points;
  // The samples are evenly spaced in angle and run towards positive y. The start is not repeated
  // at the end, unlike in the circle's trace.
  ellipse.SamplePoints(points, 4);
  EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{{110, 20}, {10, 70}, {-90, 20}, {10, -30}}));
  const cfEllip turned(kRect(SPoint(0, 0), 200, 100, kPi / 2));
  turned.SamplePoints(points, 2);
  EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{{0, 100}, {0, -100}}));
  // The angle counts from the ellipse's own x axis, so on a frame turned by a quarter, angle 0
  // gives (0, 100) and not (100, 0).
  EXPECT_EQ(turned.PointAtAngle(0.0), SPoint(0, 100));
  EXPECT_EQ(ellipse.PointAtAngle(kPi / 2), SPoint(10, 70));
}

// The count is pi times the sum of the half axes, divided by the step and cut to a whole number:
// 150 * 3.1416 / 10 = 47.1 gives 47. A step of 1000 would give 0 and is raised to eight, as is an
// ellipse without size.
TEST(cfEllip, TraceCountFollowsTheStepWithEightAtLeast) {
  struct Case {
    std::int32_t width, height;
    double step;
    int count;
  } cases[] = {
      {200, 100, 10.0, 47},  // 150 pi / 10
      {200, 100, 1000.0, 8},
      {0, 0, 5.0, 8},
      {200, 100, 0.0, 471},  // a step under one unit counts as one
  };
  for (const Case& c : cases) {
    const cfEllip ellipse(kRect(SPoint(0, 0), c.width, c.height, 0.0));
    SPointArray points;
    ellipse.TracePoints(points, c.step);
    EXPECT_EQ(points.GetSize(), c.count) << c.width << " x " << c.height << " at " << c.step;
  }
  const cfEllip empty;
  SPointArray points;
  // The minimum also holds for a default ellipse, which yields eight points that all fall on its
  // centre.
  empty.TracePoints(points, 5.0);
  EXPECT_EQ(PointsOf(points), std::vector<SPoint>(8, SPoint(0, 0)));
}

TEST(cfEllip, RotatedBoxComesFromTheSamples) {
  const cfEllip upright(kRect(SPoint(0, 0), 200, 100, 0.0));
  EXPECT_EQ(upright.Qry_BoundRect(), upright.Qry_BoundRect2());
  const cfEllip turned(kRect(SPoint(0, 0), 200, 100, kPi / 4));
  // Qry_BoundRect follows the curve, while Qry_BoundRect2 encloses the turned frame's corners,
  // which reach (100 + 50) / sqrt(2) = 106. The two agree only when the frame is upright. In an
  // LRect the top is the larger y, hence the direction of the comparisons below.
  const LRect box = turned.Qry_BoundRect();
  const LRect corners = turned.Qry_BoundRect2();
  EXPECT_GT(box.left, corners.left);
  EXPECT_LT(box.right, corners.right);
  EXPECT_LT(box.top, corners.top);
  EXPECT_GT(box.bottom, corners.bottom);
  // sqrt(100^2 / 2 + 50^2 / 2) = 79.06
  EXPECT_NEAR(box.right, 79, 1);
  EXPECT_NEAR(box.top, 79, 1);
}

TEST(cfEllip, SizeAndDimensionTexts) {
  const cfEllip round(kRect(SPoint(0, 0), 300, 300, 0.0));
  // Equal axes are reported as a circle would be, with a single radius of half the width; other
  // ellipses leave the text to their frame.
  EXPECT_EQ(SizeText(round), RadiusText(150));
  const cfEllip oval(kRect(SPoint(0, 0), 300, 200, 0.25));
  EXPECT_EQ(SizeText(oval), SizeText(oval.Frame()));
  // The second argument is added to height and width, 200 + 1 and 300 + 1, but not to the
  // rotation.
  EXPECT_EQ(oval.Qry_DimensionText(0, 1), L"_height_=201;_width_=301;_rotation_=0.250000");
  EXPECT_EQ(oval.Qry_TypeTag(), L"ellip");
  EXPECT_EQ(oval.Qry_NameId(), 5128);
  EXPECT_EQ(oval.Qry_ToolMessageId(), 5075);
  EXPECT_EQ(oval.Qry_Cursor(), 4289);
  EXPECT_FALSE(oval.Qry_IsUniform());
  EXPECT_TRUE(oval.Qry_CanRotate());
}

TEST(cfEllip, EditsMoveOrRequestTheTrace) {
  const kRect frame(SPoint(0, 0), 200, 100, 0.0);
  cfEllip ellipse(frame);
  // Until a real trace is made, the trace holds the four corners of the frame as a substitute.
  EXPECT_EQ(PointsOf(ellipse.TracePoints()),
            (std::vector<SPoint>(frame.corners.begin(), frame.corners.end())));
  // Shifts and flips are applied to the trace points themselves, so point 0 can be followed
  // through both edits: its x becomes x + 5 and then -(x + 5).
  ellipse.Offset(5, -5);
  EXPECT_EQ(ellipse.TracePoints()[0], SPoint(frame.corners[0].x + 5, frame.corners[0].y - 5));
  EXPECT_EQ(ellipse.Qry_CenterPoint(), SPoint(5, -5));
  ellipse.FlipHorizontalAbout(0);
  EXPECT_EQ(ellipse.Qry_CenterPoint(), SPoint(-5, -5));
  EXPECT_EQ(ellipse.TracePoints()[0].x, -(frame.corners[0].x + 5));

  // A change of shape cannot reuse the old points. The trace falls back to the new frame's corners
  // and is marked stale with the coarse step, so that the next drawing makes it anew.
  ellipse.SetFromDrag(SPoint(0, 0), SPoint(40, 20));
  EXPECT_EQ(ellipse.Qry_Width(), 40);
  EXPECT_EQ(ellipse.Qry_Height(), 20);
  EXPECT_EQ(ellipse.TracePoints().GetSize(), 4);
  EXPECT_TRUE(ellipse.IsTraceStale());
  EXPECT_EQ(ellipse.TraceStep(), cfEllip::kCoarseStep);

  ellipse.SetRotation(kPi / 2);
  EXPECT_EQ(ellipse.Qry_Rotation(), kPi / 2);
  EXPECT_EQ(ellipse.TracePoints()[0], ellipse.Frame().Rect().corners[0]);
  ellipse.Scale(2.0);
  EXPECT_EQ(ellipse.Qry_Width(), 80);
  EXPECT_TRUE(ellipse.IsTraceStale());
}

TEST(cfEllip, CopiesAndConversions) {
  const cfEllip ellipse(kRect(SPoint(7, 8), 300, 200, 1.5));
  const auto clone = ellipse.Clone();
  const auto* copy = dynamic_cast<const cfEllip*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Frame().Rect().corners, ellipse.Frame().Rect().corners);
  EXPECT_EQ(PointsOf(copy->TracePoints()), PointsOf(ellipse.TracePoints()));
  const auto oriented = ellipse.Qry_OrientedRect();
  EXPECT_EQ(oriented->Rect().corners, ellipse.Frame().Rect().corners);
  EXPECT_EQ(ellipse.Qry_AsEllipse()->Qry_Width(), 300);
  EXPECT_EQ(ellipse.Qry_AsCircumscribedEllipse()->Qry_Height(), 200);
  // The cast makes the argument a plain closedFigure, so the ellipse is built from what any closed
  // figure can report. The temporary rectangle is gone after this statement, and the checks below
  // read the ellipse alone.
  const cfEllip fromRect(static_cast<const closedFigure&>(cfRect(SPoint(1, 2), 30, 20, 0.5)));
  EXPECT_EQ(fromRect.Qry_CenterPoint(), SPoint(1, 2));
  EXPECT_EQ(fromRect.Qry_Width(), 30);
  EXPECT_EQ(fromRect.Qry_Rotation(), 0.5);
}

TEST(cfEllip, TransformedCopyIsAnEllipseOrUnderAShearA39PointPolygon) {
  const cfEllip ellipse(kRect(SPoint(0, 0), 200, 100, 0.0));
  const auto stretched = ellipse.Qry_TransformedCopy(Affine(2, 0, 0, 1, 0, 0));
  ASSERT_NE(dynamic_cast<const cfEllip*>(stretched.get()), nullptr);
  EXPECT_EQ(stretched->Qry_Width(), 400);
  for (const double rotation : {0.0, 0.5}) {
    const cfEllip source(kRect(SPoint(10, 10), 200, 100, rotation));
    // A shear takes the right angles from the frame, so no turned rectangle can describe the
    // result and a polygon replaces the ellipse. The same matrix applied to a cfCirc gives a
    // circle instead.
    const auto sheared = source.Qry_TransformedCopy(Affine(1, 0, 1, 1, 0, 0));
    const auto* polygon = dynamic_cast<const cfPolyg*>(sheared.get());
    ASSERT_NE(polygon, nullptr) << rotation;
    EXPECT_EQ(polygon->Qry_SegmentCount(), 39) << rotation;
  }
}

class EllipseDrawTest : public test::SDCImageFixture {};

TEST_F(EllipseDrawTest, DrawingRefreshesTheTraceAtTheContextStep) {
  SDC& dc = MakeSdc(50, 50, 10);
  cfEllip ellipse(kRect(SPoint(250, 250), 300, 200, 0.5));
  // Drawing is what turns a stale trace into a real one, with the step taken from the context. The
  // expected points are then traced separately with that same step.
  ellipse.Rira(dc);
  EXPECT_FALSE(ellipse.IsTraceStale());
  EXPECT_EQ(ellipse.TraceStep(), kTracer::StepOf(dc));
  SPointArray expected;
  ellipse.TracePoints(expected, kTracer::StepOf(dc));
  EXPECT_EQ(PointsOf(ellipse.TracePoints()), PointsOf(expected));
}

// The real in the trace's place: the step of the last trace, or without a trace of its own the
// placeholder; the record keeps its layout either way.
TEST_F(EllipseDrawTest, StoredStepFollowsTheContext) {
  SDC& dc = MakeSdc(50, 50, 10);
  const auto record = [](double step) {
    test::ByteBuilder b;
    b.NewClass("cfEllip").U8(1).U8(1).U8(1).I16(250).I16(250).I32(300).I32(200).F64(0.5).F64(step);
    return b.bytes;
  };
  // The records name their classes, so registration has to come before the first read. Several
  // tests call this in one process, and repeated calls must do no harm.
  RegisterModelClasses();
  for (const bool withoutTracer : {false, true}) {
    kConversionContext conversion;
    conversion.ellipseWithoutTracer = withoutTracer;
    // The scope has to cover reading, drawing and writing alike, and it is declared after the
    // conversion it refers to so that it ends first.
    const kConversionContext::Scope scope(conversion);
    const auto figure = figure_test::ReadFigureRecord(record(5.0));
    auto* ellipse = dynamic_cast<cfEllip*>(figure.get());
    ASSERT_NE(ellipse, nullptr);
    // The 5.0 in the record is not kept: before any drawing the ellipse writes the coarse step.
    EXPECT_EQ(figure_test::WriteFigureRecord(*ellipse), record(cfEllip::kCoarseStep));
    ellipse->Rira(dc);
    const double stored = withoutTracer ? 2147483647.0 : kTracer::StepOf(dc);
    EXPECT_EQ(figure_test::WriteFigureRecord(*ellipse), record(stored)) << withoutTracer;
  }
}

class RoundFigureHandles : public test::SDCImageFixture {};

TEST_F(RoundFigureHandles, CircleHasTheSquaresCornersAndEllipseTheFramesEight) {
  SDC& sdc = MakeSdc(100, 100, 10);
  HandleList circleHandles;
  cfCirc(SPoint(0, 0), 100).BuildHandles(sdc, circleHandles);
  EXPECT_EQ(circleHandles.size(), 4u);
  cfEllip ellipse(kRect(SPoint(0, 0), 400, 200, 0.0));
  HandleList ellipseHandles;
  ellipse.BuildHandles(sdc, ellipseHandles);
  EXPECT_EQ(ellipseHandles.size(), 8u);
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // The handle in the middle of the right side lies at (400 / 2, 0). The role found here is handed
  // on to MoveHandle, which needs it to know which side to move.
  ASSERT_TRUE(ellipse.Qry_HandleRole(SPoint(200, 0), kind, index, angle));
  // The drawn trace is replaced by the moved frame's corners.
  ellipse.Rira(sdc);
  ASSERT_FALSE(ellipse.IsTraceStale());
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  // The left side stays at x = -200 while the right one moves from 200 to 300, which makes the
  // width 500.
  ellipse.MoveHandle(SPoint(300, 0), kind, index, angle, extra1, extra2);
  EXPECT_EQ(ellipse.Qry_Width(), 500);
  EXPECT_TRUE(ellipse.IsTraceStale());
  EXPECT_EQ(PointsOf(ellipse.TracePoints()),
            (std::vector<SPoint>(ellipse.Frame().Rect().corners.begin(),
                                 ellipse.Frame().Rect().corners.end())));
}

// ---- Records ----

TEST(RoundFigureRecords, CircleLoadsAroundItsSquareAndSavesBack) {
  RegisterModelClasses();
  test::ByteBuilder b;
  b.NewClass("cfCirc")
      .U8(1)
      .NewClass("cfSq")
      .U8(1)
      .U8(1)
      .U8(1)
      .I16(-30)
      .I16(40)
      .I32(200)
      .I32(200)
      .F64(0.0);
  const auto figure = figure_test::ReadFigureRecord(b.bytes);
  const auto* circle = dynamic_cast<const cfCirc*>(figure.get());
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(dynamic_cast<const cfSq*>(circle->Inner()), nullptr);
  EXPECT_EQ(circle->Qry_CenterPoint(), SPoint(-30, 40));
  EXPECT_EQ(circle->Qry_Radius(), 100);
  // Saving must give back the same bytes, including the nested square, which is stored as an
  // object with a class of its own inside the circle's record.
  EXPECT_EQ(figure_test::WriteFigureRecord(*circle), b.bytes);
}

TEST(RoundFigureRecords, EllipseLoadsItsFrameAndResetsTheTrace) {
  RegisterModelClasses();
  const auto record = [](double step) {
    test::ByteBuilder b;
    // The third byte is 0 here and the centre takes 32 bits per coordinate, whereas the record
    // with 16-bit coordinates has a 1 there. 70000 would not fit into 16 bits.
    b.NewClass("cfEllip").U8(1).U8(1).U8(0).I32(70000).I32(-8).I32(300).I32(200).F64(0.5).F64(step);
    return b.bytes;
  };
  // One golden record serves both steps, because a stored 5.0 is dropped on loading and comes back
  // as the coarse step.
  const Bytes golden = record(cfEllip::kCoarseStep);
  for (const double step : {cfEllip::kCoarseStep, 5.0}) {
    const auto figure = figure_test::ReadFigureRecord(record(step));
    const auto* ellipse = dynamic_cast<const cfEllip*>(figure.get());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->Qry_CenterPoint(), SPoint(70000, -8));
    EXPECT_EQ(ellipse->Qry_Width(), 300);
    EXPECT_EQ(ellipse->Qry_Height(), 200);
    EXPECT_EQ(ellipse->Qry_Rotation(), 0.5);
    EXPECT_TRUE(ellipse->IsTraceStale());
    EXPECT_EQ(ellipse->TraceStep(), cfEllip::kCoarseStep);
    EXPECT_EQ(PointsOf(ellipse->TracePoints()),
              (std::vector<SPoint>(ellipse->Frame().Rect().corners.begin(),
                                   ellipse->Frame().Rect().corners.end())));
    EXPECT_EQ(figure_test::WriteFigureRecord(*ellipse), golden) << step;
  }
}

TEST(RoundFigureRecords, CircleAroundAnOpenFigureFails) {
  RegisterModelClasses();
  test::ByteBuilder b;
  // The line is a registered figure but not a closed one, so the circle has to refuse it by its
  // class.
  b.NewClass("cfCirc").U8(1).NewClass("olLn").U8(1).U8(1).I16(0).I16(0).U8(1).I16(5).I16(5);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  // The cause has to be checked, not just the throw. FAIL covers a load that succeeds, and an
  // exception of another type escapes to the test framework, which reports it as a failure.
  try {
    static_cast<void>(archive.ReadObjectAs<closedFigure>());
    FAIL() << "an open figure was accepted";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kBadClass);
  }
}

}  // namespace
}  // namespace model_figure_ellipse_test
