// Tests of the drawing context's primitives on an image: the dash engine, polylines and
// polygons, arcs, circles, frames and blits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_dc_sdc_primitives_test {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;

// An SDC over a white 200 x 200 image where one logical unit is one pixel and y grows upward:
// logical (x, -y) is pixel (x, y).
class SDCPrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    device_->SetAntialias(false);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc_->MapRectToViewport({0, 0, 200, 200}, SPoint(0, 0));
  }

  void UsePen(int width, std::int16_t style, std::int16_t unit, std::int16_t dash = 0,
              std::int16_t gap = 0) {
    SDCExtLogPen pen;
    pen.pen.width = {width, 0};
    pen.pen.color = 0x000000;
    pen.lineStyle = style;
    pen.dashUnit = unit;
    pen.customDash = dash;
    pen.customGap = gap;
    sdc_->SelectPen(pen);
    device_->SetBkMode(fw::kTransparent);
  }
  std::uint32_t At(int x, int y) {
    device_->Flush();
    return image_->Pixel(x, y);
  }
  // Dark pixels along row y from x0 to x1 as a string of '#' and '.'.
  std::string Row(int y, int x0, int x1) {
    device_->Flush();
    std::string row;
    for (int x = x0; x <= x1; ++x) row += (image_->Pixel(x, y) & 0xFFFFFF) < 0x808080 ? '#' : '.';
    return row;
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

TEST_F(SDCPrimitivesTest, DashPatternsOfTheLineStyles) {
  const struct {
    std::int16_t style;
    std::int16_t dash;
    std::int16_t gap;
    std::vector<std::uint32_t> pattern;
  } cases[] = {
      {0, 0, 0, {}},
      {1, 0, 0, {24, 6}},
      {2, 0, 0, {6, 6}},
      {3, 0, 0, {24, 6, 6, 6}},
      {4, 0, 0, {24, 6, 6, 6, 6, 6}},
      {5, 7, 5, {7, 5}},
      {5, 7, 0, {24, 6}},
      {9, 0, 0, {}},
  };
  for (const auto& c : cases) {
    UsePen(3, c.style, 3, c.dash, c.gap);
    EXPECT_EQ(sdc_->BuildDashPattern(), c.pattern) << c.style;
  }
}

TEST_F(SDCPrimitivesTest, DashWalkOfNineUnitsGivesOneDashAndTheStartOfAGap) {
  const std::vector<std::uint32_t> pattern = {8, 2};
  std::vector<SPoint> points;
  std::size_t index = 0;
  double phase = 0;
  SDC::WalkDashes(SPoint(0, 0), SPoint(9, 0), pattern, index, phase, points);
  EXPECT_EQ(points, (std::vector<SPoint>{SPoint(0, 0), SPoint(8, 0)}));
  EXPECT_EQ(index, 0u);
  EXPECT_DOUBLE_EQ(phase, 1.0);  // the gap ends one unit past the end
  // Carried on, the next segment starts inside the gap.
  SDC::WalkDashes(SPoint(9, 0), SPoint(9, 20), pattern, index, phase, points);
  EXPECT_EQ(points.back(), SPoint(9, 19));
  EXPECT_EQ(points[2], SPoint(9, 1));
}

TEST_F(SDCPrimitivesTest, WideDashedLineIsDrawnDashByDash) {
  UsePen(1, 1, 2);  // 16 on, 4 off
  sdc_->MoveTo(10, -50);
  EXPECT_EQ(sdc_->LineTo(60, -50), 1);
  // Dashes from 10, 30 and 50, gaps in between (the pen's caps may cover a pixel more).
  const std::string row = Row(50, 10, 60);
  for (const int x : {0, 8, 15, 20, 28, 35, 40, 48}) EXPECT_EQ(row[x], '#') << x << " " << row;
  for (const int x : {18, 38}) EXPECT_EQ(row[x], '.') << x << " " << row;
}

TEST_F(SDCPrimitivesTest, ThinDashedStyleWithoutUnitIsTheDevicesLine) {
  UsePen(0, 1, 0);
  sdc_->MoveTo(10, -50);
  sdc_->LineTo(60, -50);
  // The device's dashes, not the engine's 8u/2u pattern of zero length.
  EXPECT_NE(Row(50, 10, 59).find('#'), std::string::npos);
}

TEST_F(SDCPrimitivesTest, PatternThatCannotAdvanceDrawsSolid) {
  UsePen(3, 5, 0, 0, 0);  // custom without lengths and unit 0: all zero
  sdc_->MoveTo(10, -50);
  EXPECT_EQ(sdc_->LineTo(60, -50), 1);
  EXPECT_EQ(Row(50, 10, 59), std::string(50, '#'));
  // A period under one device pixel shows as solid too.
  auto sdc =
      std::make_unique<SDC>(*device_, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
  device_->SetMapMode(fw::kMmAnisotropic);
  device_->SetWindowExt(100, 100);
  device_->SetViewportExt(1, -1);
  sdc->SaveMapping();
  SDCExtLogPen pen;
  pen.pen.width = {100, 0};
  pen.lineStyle = 5;
  pen.customDash = 10;
  pen.customGap = 10;
  sdc->SelectPen(pen);
  sdc->MoveTo(0, -7000);
  sdc->LineTo(5000, -7000);
  EXPECT_EQ(Row(70, 0, 49), std::string(50, '#'));
}

TEST_F(SDCPrimitivesTest, SeparateLinesRestartThePatternAPolylineCarriesIt) {
  UsePen(1, 5, 0, 6, 4);  // 6 on, 4 off
  sdc_->MoveTo(10, -20);
  sdc_->LineTo(18, -20);
  sdc_->LineTo(26, -20);  // restarts: dashes at 18..24
  // Each line starts with a dash: 10..16 and 18..24; a gap at 17 only from the first line.
  const std::string separate = Row(20, 10, 26);
  for (const int x : {0, 5, 8, 13}) EXPECT_EQ(separate[x], '#') << x << " " << separate;
  EXPECT_EQ(separate[16], '.') << separate;
  const SPoint points[] = {SPoint(10, -40), SPoint(18, -40), SPoint(26, -40)};
  sdc_->RiraPolyline(points, 3);
  // Carried over the vertex at 18: dash 10..16, gap 16..20, dash from 20.
  const std::string carried = Row(40, 10, 26);
  for (const int x : {0, 5, 11, 14}) EXPECT_EQ(carried[x], '#') << x << " " << carried;
  EXPECT_EQ(carried[8], '.') << carried;
}

TEST_F(SDCPrimitivesTest, XorPolylineDoesNotInvertSharedVerticesTwice) {
  UsePen(0, 0, 0);
  device_->SetROP2(fw::kR2XorPen);
  SDCExtLogPen white;
  white.pen.color = 0xFFFFFF;
  sdc_->SelectPen(white);
  const SPoint points[] = {SPoint(20, -20), SPoint(60, -20), SPoint(60, -60)};
  sdc_->RiraPolyline(points, 3);
  EXPECT_EQ(At(60, 20), kBlackPixel);
  EXPECT_EQ(At(40, 20), kBlackPixel);
}

TEST_F(SDCPrimitivesTest, DashedPolygonIsFilledUnderItsDashes) {
  UsePen(2, 5, 0, 10, 10);
  fw::LogBrush red{0, 0x0000FF, 0};
  sdc_->SelectBrush(red, 0x0000FF);
  const SPoint square[] = {SPoint(20, -20), SPoint(120, -20), SPoint(120, -120), SPoint(20, -120)};
  EXPECT_EQ(sdc_->RiraPolygon(square, 4), 1);
  EXPECT_EQ(At(70, 70) & 0xFFFFFF, 0xFF0000u);  // ARGB red
  EXPECT_EQ(At(25, 20) & 0xFFFFFF, 0u);         // a dash on the edge
}

TEST_F(SDCPrimitivesTest, DeviceArcOnlyWhenBigEnoughOnScreen) {
  UsePen(0, 0, 0);
  // Chords (|dx| + |dy|) of 9 and 10 pixels, both arcs at least four pixels high.
  const olArc chord9(SPoint(5, 0), SPoint(-4, 0), olArc::kCounterClockwise, SPoint(0, 0));
  const olArc chord10(SPoint(5, 0), SPoint(-5, 0), olArc::kCounterClockwise, SPoint(0, 0));
  EXPECT_FALSE(sdc_->Qry_UseDeviceArc(chord9));
  EXPECT_TRUE(sdc_->Qry_UseDeviceArc(chord10));
  // Long but flat: under four pixels high.
  EXPECT_FALSE(sdc_->Qry_UseDeviceArc(
      olArc(SPoint(50, 0), SPoint(-50, 0), olArc::kCounterClockwise, SPoint(0, -1000))));
  const olArc huge(SPoint(0, 0), SPoint(0, 1000), olArc::kCounterClockwise,
                   SPoint(SDC::kMaxDeviceCoordinate + 1, 500));
  ASSERT_EQ(huge.Qry_Radius(), SDC::kMaxDeviceCoordinate + 1);
  EXPECT_FALSE(sdc_->Qry_UseDeviceArc(huge));
  UsePen(3, 1, 3);  // dashes of a unit wider than a pixel
  EXPECT_FALSE(sdc_->Qry_UseDeviceArc(chord10));
  UsePen(0, 0, 0);
  sdc_->deviceArcBan = 1;
  EXPECT_FALSE(sdc_->Qry_UseDeviceArc(chord10));
}

TEST_F(SDCPrimitivesTest, ArcIsDrawnBetweenItsEnds) {
  UsePen(0, 5, 0, 4, 0);  // custom style: always tessellated
  const olArc quarter(SPoint(140, -100), SPoint(100, -60), olArc::kCounterClockwise,
                      SPoint(100, -100));
  EXPECT_NE(sdc_->RiraArc(quarter), 0);
  // The arc passes through the point at 45 degrees, not through the opposite side.
  EXPECT_EQ(Row(72, 126, 130).find('#') != std::string::npos, true);
  EXPECT_EQ(At(72, 128), kWhitePixel);
}

TEST_F(SDCPrimitivesTest, ArcOfDirection3IsNotDrawnAndOneWithoutRadiusIsItsChord) {
  UsePen(0, 0, 0);
  const olArc undrawn(SPoint(20, -50), SPoint(180, -50), 3, SPoint(100, -50));
  EXPECT_EQ(sdc_->RiraArc(undrawn), 0);
  EXPECT_EQ(Row(50, 0, 199), std::string(200, '.'));
  EXPECT_EQ(Row(130, 0, 199), std::string(200, '.'));
  // Centre on the start: direction 2 with radius 0.
  const olArc flat(SPoint(20, -100), SPoint(180, -100), olArc::kCounterClockwise, SPoint(20, -100));
  ASSERT_EQ(flat.Qry_Radius(), 0);
  EXPECT_NE(sdc_->RiraArc(flat), 0);
  EXPECT_EQ(Row(100, 20, 179), std::string(160, '#'));
  EXPECT_EQ(Row(99, 0, 199), std::string(200, '.'));
  EXPECT_EQ(Row(101, 0, 199), std::string(200, '.'));
}

TEST_F(SDCPrimitivesTest, TracedArcsBreakWhereAnArcIsNotDrawn) {
  UsePen(0, 5, 0, 4, 0);  // custom style: always tessellated
  const olArc first(SPoint(20, -150), SPoint(60, -150), olArc::kStraight, SPoint(0, 0));
  const olArc undrawn(SPoint(60, -150), SPoint(140, -150), 3, SPoint(100, -150));
  const olArc last(SPoint(140, -150), SPoint(180, -110), olArc::kClockwise, SPoint(180, -150));
  EXPECT_NE(sdc_->RiraArcs({&first, &undrawn, &last}), 0);
  EXPECT_NE(Row(150, 20, 59).find('#'), std::string::npos);
  EXPECT_EQ(Row(150, 62, 138), std::string(77, '.'));
  // The quarter circle passes its point at 135 degrees, not the chord's middle.
  EXPECT_EQ(At(160, 130), kWhitePixel);
  EXPECT_NE(Row(122, 148, 156).find('#'), std::string::npos);
}

TEST_F(SDCPrimitivesTest, TrimmedArcsLeaveTheirEndsOut) {
  UsePen(0, 0, 0);
  olArc straight(SPoint(20, -30), SPoint(180, -30), olArc::kStraight, SPoint(0, 0));
  straight.RiraTrimmed(*sdc_, 30, 50);
  EXPECT_EQ(Row(30, 20, 45), std::string(26, '.'));
  EXPECT_EQ(Row(30, 52, 128), std::string(77, '#'));
  EXPECT_EQ(Row(30, 132, 199), std::string(68, '.'));
  straight.RiraTrimmed(*sdc_, 80, 80);  // nothing left
  EXPECT_EQ(Row(30, 132, 199), std::string(68, '.'));
  // A half circle below y = -100 trimmed by a quarter at its start: only the part right of
  // its lowest point remains.
  UsePen(0, 5, 0, 4, 0);
  olArc half(SPoint(40, -100), SPoint(160, -100), olArc::kCounterClockwise, SPoint(100, -100));
  half.RiraTrimmed(*sdc_, 60 * 3.14159265 / 2, 0);
  EXPECT_EQ(Row(140, 0, 98), std::string(99, '.'));
  EXPECT_NE(Row(140, 100, 199).find('#'), std::string::npos);
}

TEST_F(SDCPrimitivesTest, CircleOfWidthZeroWithADashedWidePenDrawsNothing) {
  UsePen(3, 1, 3);
  cfRect circle(SPoint(50, -50), 0, 0, 0.0);
  EXPECT_EQ(sdc_->RiraCircleFigure(circle), 0);
}

TEST_F(SDCPrimitivesTest, XorBlitTwiceLeavesTheImage) {
  fw::ImageBuffer sprite(20, 20, 0xFF00FF00u);
  auto spriteDc = fw::DeviceContext::ForImage(sprite, 96);
  UsePen(0, 0, 0);
  sdc_->RiraRect(LRect{10, -10, 50, -50});
  device_->Flush();
  const std::vector<std::uint32_t> before(
      reinterpret_cast<const std::uint32_t*>(image_->Data()),
      reinterpret_cast<const std::uint32_t*>(image_->Data()) + 200 * 200);
  fw::Rect remembered;
  EXPECT_NE(sdc_->XorBlit(*spriteDc, LRect{30, -30, 50, -50}, &remembered), 0);
  EXPECT_NE(At(40, 40), before[40 * 200 + 40]);
  EXPECT_NE(sdc_->XorBlit(*spriteDc, LRect{0, 0, 5, -5}, &remembered), 0);  // erases where it drew
  device_->Flush();
  const std::vector<std::uint32_t> after(
      reinterpret_cast<const std::uint32_t*>(image_->Data()),
      reinterpret_cast<const std::uint32_t*>(image_->Data()) + 200 * 200);
  EXPECT_EQ(after, before);
}

TEST_F(SDCPrimitivesTest, RaisedFrameColoursItsEdges) {
  EXPECT_EQ(sdc_->RiraRaisedFrame(LRect{50, -50, 100, -100}), 1);
  EXPECT_EQ(At(102, 75) & 0xFFFFFF, 0u);         // black outer edge on the right
  EXPECT_EQ(At(47, 75) & 0xFFFFFF, 0xC0C0C0u);   // light grey outer edge on the left
  EXPECT_EQ(At(48, 75) & 0xFFFFFF, 0xFFFFFFu);   // white inner edge on the left
  EXPECT_EQ(At(101, 75) & 0xFFFFFF, 0x808080u);  // grey inner edge on the right
  EXPECT_EQ(At(75, 75) & 0xFFFFFF, 0xC0C0C0u);   // light grey face
}

TEST_F(SDCPrimitivesTest, QuadOutlineIsClosed) {
  UsePen(0, 0, 0);
  Quad quad;
  InitCornerPointsFromRect(quad, LRect{20, -20, 60, -60});
  RiraQuad(quad, *sdc_);
  for (const auto& [x, y] :
       {std::pair{20, 40}, std::pair{40, 60}, std::pair{60, 40}, std::pair{40, 20}}) {
    EXPECT_EQ(At(x, y) & 0xFFFFFF, 0u) << x << "," << y;
  }
  EXPECT_EQ(At(40, 40), kWhitePixel);
}

TEST_F(SDCPrimitivesTest, LineWithTooManyDashesIsDrawnSolid) {
  // Four thousand million units of one-unit dashes would be far more points than a line may
  // make; the line is drawn solid instead of exhausting memory.
  UsePen(3, 5, 0, 1, 1);
  sdc_->MoveTo(-2000000000, -50);
  EXPECT_EQ(sdc_->LineTo(2000000000, -50), 1);
  EXPECT_EQ(Row(50, 0, 199), std::string(200, '#'));
  const SPoint points[] = {SPoint(-2000000000, -80), SPoint(2000000000, -80)};
  EXPECT_EQ(sdc_->RiraPolyline(points, 2), 1);
  EXPECT_EQ(Row(80, 0, 199), std::string(200, '#'));
}

}  // namespace
}  // namespace model_dc_sdc_primitives_test
