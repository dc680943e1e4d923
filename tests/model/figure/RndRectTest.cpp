// The rounded rectangle: its outline, tight box cache, transforms with the radius, drawing,
// text, polygon and the stored record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "resources/StringIds.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_figure_rnd_rect_test {
namespace {

using test::Bytes;

constexpr double kPi = 3.141592653589793;

// Even entries are corner arcs and odd ones straight sides. Each piece starts where the one before
// it ends, and the last returns to the start of the first at (-500, 200), 50 units below the top
// left corner. The outline runs clockwise, the opposite way to the numbering of the rectangle's
// corners.
TEST(cfRndRectOutline, ArcsAndSidesRunClockwiseFromTheTopLeft) {
  const cfRndRect rect(SPoint(0, 0), 1000, 500, 50, 0.0);
  cfRndRect::Outline outline;
  rect.BuildOutline(outline);
  ASSERT_EQ(outline.size(), 8u);
  struct Expected {
    SPoint start, end;
    std::uint8_t direction;
    std::int32_t radius;
  } expected[] = {
      {{-500, 200}, {-450, 250}, olArc::kClockwise, 50},
      {{-450, 250}, {450, 250}, olArc::kStraight, 0},
      {{450, 250}, {500, 200}, olArc::kClockwise, 50},
      {{500, 200}, {500, -200}, olArc::kStraight, 0},
      {{500, -200}, {450, -250}, olArc::kClockwise, 50},
      {{450, -250}, {-450, -250}, olArc::kStraight, 0},
      {{-450, -250}, {-500, -200}, olArc::kClockwise, 50},
      {{-500, -200}, {-500, 200}, olArc::kStraight, 0},
  };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    EXPECT_EQ(outline[i]->Qry_StartPoint(), expected[i].start) << i;
    EXPECT_EQ(outline[i]->Qry_EndPoint(), expected[i].end) << i;
    EXPECT_EQ(outline[i]->Qry_Direction(), expected[i].direction) << i;
    EXPECT_EQ(outline[i]->Qry_Radius(), expected[i].radius) << i;
  }
}

TEST(cfRndRectOutline, RadiusIsClampedToHalfTheShorterSide) {
  // Half the shorter side is 200, so the arcs use 200 while the figure still reports the 300 it
  // was given. The left and right sides shrink to zero length but stay in the outline, which keeps
  // its eight pieces and its alternation of arc and side.
  const cfRndRect rect(SPoint(0, 0), 1000, 400, 300, 0.0);
  cfRndRect::Outline outline;
  rect.BuildOutline(outline);
  ASSERT_EQ(outline.size(), 8u);
  for (std::size_t i = 0; i < outline.size(); i += 2) EXPECT_EQ(outline[i]->Qry_Radius(), 200);
  EXPECT_EQ(rect.Qry_CornerRadius(), 300);
  SPointArray points;
  rect.TraceOutline(points, 10.0);
  ASSERT_GT(points.GetSize(), 8);
  // The left side has shrunk to the single point (-500, 0), where the trace starts. The trace
  // repeats that point at its end, so the polyline is closed.
  EXPECT_EQ(points[0], SPoint(-500, 0));
  EXPECT_EQ(points[points.GetSize() - 1], SPoint(-500, 0));
}

TEST(cfRndRectBox, TightBoxIsCachedUntilTheGeometryChanges) {
  cfRndRect upright(SPoint(10, 20), 1000, 500, 100, 0.0);
  EXPECT_EQ(upright.Qry_BoundRect(), upright.Qry_BoundRect2());
  // The first query computes the box and the repeated one must leave the counter at 1. Offset
  // changes the geometry, so the next query has to compute again and brings it to 2.
  EXPECT_EQ(upright.BoxCache().Qry_Computations(), 1);
  static_cast<void>(upright.Qry_BoundRect());
  EXPECT_EQ(upright.BoxCache().Qry_Computations(), 1);
  upright.Offset(5, 5);
  EXPECT_EQ(upright.Qry_BoundRect(), upright.Qry_BoundRect2());
  EXPECT_EQ(upright.BoxCache().Qry_Computations(), 2);

  // Turned by 45 degrees, the corners reach (500 + 250) * 0.707, about 530 units from the centre,
  // but the rounded outline only (300 + 50) * 0.707 + 200, about 447. The tight box must therefore
  // lie strictly inside the corner box on all four sides; top is compared with less-than because y
  // grows upwards.
  const cfRndRect turned(SPoint(0, 0), 1000, 500, 200, kPi / 4);
  const LRect box = turned.Qry_BoundRect();
  const LRect corners = turned.Qry_BoundRect2();
  EXPECT_GT(box.left, corners.left);
  EXPECT_LT(box.right, corners.right);
  EXPECT_LT(box.top, corners.top);
  EXPECT_GT(box.bottom, corners.bottom);
}

TEST(cfRndRectTransform, RadiusFollowsTheScaleAndTheLongerSide) {
  // The radius takes the factor of the side that was longer before the transform. A 1000 x 500
  // figure stretched three times in y becomes 1500 high, yet its radius stays 50, because its
  // width did not change. Stretched in x by the same factor, the radius becomes 150.
  struct Case {
    const char* name;
    std::int32_t width, height, radius;
    kMatrix matrix;
    std::int32_t expectedRadius;
  } cases[] = {
      {"wide stretched in x", 1000, 500, 50, figure_test::Linear(3, 0, 0, 1), 150},
      {"wide stretched in y", 1000, 500, 50, figure_test::Linear(1, 0, 0, 3), 50},
      {"tall stretched in y", 500, 1000, 50, figure_test::Linear(1, 0, 0, 2), 100},
  };
  for (Case& c : cases) {
    cfRndRect rect(SPoint(0, 0), c.width, c.height, c.radius, 0.0);
    rect.Transform(c.matrix);
    EXPECT_EQ(rect.Qry_CornerRadius(), c.expectedRadius) << c.name;
  }
  cfRndRect scaled(SPoint(0, 0), 1000, 500, 33, 0.0);
  scaled.Scale(2.0);
  EXPECT_EQ(scaled.Qry_CornerRadius(), 66);
  EXPECT_EQ(scaled.Qry_Width(), 2000);
}

TEST(cfRndRectTransform, CopiesArePolygonsOnlyUnderAShear) {
  const cfRndRect rect(SPoint(0, 0), 1000, 500, 50, 0.0);
  // Unequal factors along the axes still leave a rectangle, so the copy keeps its class, and its
  // radius doubles with the longer side.
  const auto stretched = rect.Qry_TransformedCopy(figure_test::Linear(2, 0, 0, 1));
  const auto* copy = dynamic_cast<const cfRndRect*>(stretched.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Width(), 2000);
  EXPECT_EQ(copy->Qry_CornerRadius(), 100);
  // This matrix adds y to x and makes the figure a parallelogram, which a rounded rectangle cannot
  // hold. The copy becomes a polygon with one segment for each of the four arcs and four sides.
  const auto sheared = rect.Qry_TransformedCopy(figure_test::Linear(1, 0, 1, 1));
  const auto* polygon = dynamic_cast<const cfPolyg*>(sheared.get());
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Qry_SegmentCount(), 8);
  const auto asPolygon = rect.Qry_AsPolygon();
  ASSERT_NE(dynamic_cast<const cfPolyg*>(asPolygon.get()), nullptr);
  // The direct conversion must keep the arcs: the polygon's box has to equal the tight box of the
  // source.
  EXPECT_EQ(asPolygon->Qry_BoundRect(), rect.Qry_BoundRect());
}

TEST(cfRndRectText, DimensionTextHasTheRadiusAndNoArea) {
  // The text ends with the radius and leaves out the area field that a plain rectangle appends.
  // The oriented box likewise drops the rounding and is not a cfRndRect.
  const cfRndRect rect(SPoint(0, 0), 1000, 500, 50, 0.0);
  EXPECT_EQ(rect.Qry_DimensionText(0, 0),
            L"_height_=500;_width_=1000;_rotation_=0.000000;_rcorner_=50");
  EXPECT_EQ(rect.Qry_TypeTag(), L"rect");
  EXPECT_EQ(rect.Qry_NameId(), static_cast<int>(ids::strings::kRectName));
  const auto oriented = rect.Qry_OrientedRect();
  EXPECT_EQ(dynamic_cast<const cfRndRect*>(oriented.get()), nullptr);
}

class cfRndRectDraw : public test::SDCImageFixture {
 protected:
  // Every pixel of the 60 x 60 image.
  std::vector<fw::ColorRef> Snapshot() {
    std::vector<fw::ColorRef> pixels;
    // Coordinates are logical and y grows upwards, so the rows run from 1 to 60 while the columns
    // run from 0 to 59. The loop covers the whole image only at one unit a pixel.
    for (int y = 1; y <= 60; ++y) {
      for (int x = 0; x < 60; ++x) pixels.push_back(ColourAt(x, y));
    }
    return pixels;
  }
};

TEST_F(cfRndRectDraw, SquareCornersBelowARadiusOfOne) {
  // An unrotated one fills its box like a rectangle; a rotated one like its corner polygon.
  for (const double rotation : {0.0, kPi / 6}) {
    SDC& dc = MakeSdc(60, 60, 1);
    cfRndRect rounded(SPoint(30, 30), 40, 20, 0, rotation);
    rounded.Rira(dc);
    // The pixels are copied before the second MakeSdc call, because ColourAt takes no device and
    // reads the fixture's current image.
    const auto withRadius = Snapshot();
    SDC& plain = MakeSdc(60, 60, 1);
    cfRect rect(SPoint(30, 30), 40, 20, rotation);
    if (rotation == 0.0) {
      // The box is the 40 x 20 figure about (30, 30) as left, top, right, bottom: 30 - 20, 30 +
      // 10, 30 + 20, 30 - 10.
      plain.RiraRect(LRect{10, 40, 50, 20});
    } else {
      rect.Rira(plain);
    }
    EXPECT_EQ(Snapshot(), withRadius) << rotation;
  }
}

TEST_F(cfRndRectDraw, RotatedRoundedCornersLeaveTheFrameCornersOut) {
  // 10 units a pixel; a radius of 100 keeps the outline 41 units (4 pixels) off each corner.
  for (const std::int32_t radius : {0, 100}) {
    SDC& dc = MakeSdc(60, 60, 10);
    // The gap at a corner is radius * (sqrt(2) - 1), about 41 for 100. The half diagonal is about
    // 233 units, so the turned figure stays inside the 600-unit image and each corner can be
    // sampled. With radius 0 the corner pixels must be painted; with 100 they keep the white
    // background.
    cfRndRect rect(SPoint(300, 300), 400, 240, radius, kPi / 6);
    rect.Rira(dc);
    for (const SPoint& corner : rect.Rect().corners) {
      const bool white = ColourAt(corner.x, corner.y) == 0xFFFFFF;
      EXPECT_EQ(white, radius > 0) << radius << " at " << ::testing::PrintToString(corner);
    }
  }
}

TEST(cfRndRectRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  test::ByteBuilder b;
  // The radius, 75, comes last, after the rectangle's centre, extents and rotation.
  b.NewClass("cfRndRect").U8(1).U8(1).U8(1).I16(-50).I16(60).I32(1000).I32(500).F64(0.25).I32(75);
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive load(in, fw::Archive::Mode::kLoad);
  const auto figure = load.ReadObjectAs<closedFigure>();
  // Nothing may be left over after the object is read. If the archive cannot tell how much
  // remains, the substitute value 1 makes the check fail.
  EXPECT_EQ(load.Remaining().value_or(1), 0u);
  const auto* rect = dynamic_cast<const cfRndRect*>(figure.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Qry_CenterPoint(), SPoint(-50, 60));
  EXPECT_EQ(rect->Qry_Width(), 1000);
  EXPECT_EQ(rect->Qry_Height(), 500);
  EXPECT_EQ(rect->Qry_Rotation(), 0.25);
  EXPECT_EQ(rect->Qry_CornerRadius(), 75);
  EXPECT_EQ(rect->Rect().corners, cfRect(SPoint(-50, 60), 1000, 500, 0.25).Rect().corners);
  fw::MemoryArchiveStream out;
  {
    fw::Archive store(out, fw::Archive::Mode::kStore);
    store.WriteObject(rect);
    // The archive is closed, and its block ends, before the stream gives up its data, so the
    // comparison sees the complete record.
    store.Close();
  }
  EXPECT_EQ(out.TakeData(), b.bytes);
}

}  // namespace
}  // namespace model_figure_rnd_rect_test
