// Figures drawn with every binary raster operation against a reference done the plain way:
// the same figure drawn with the copy pen into a transparent layer as large as the image,
// then combined with the whole image.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/RasterOp.h"

namespace fw_draw_raster_op_figure_test {
namespace {

using fw::Brush;
using fw::DeviceContext;
using fw::ImageBuffer;
using fw::LogBrush;
using fw::LogPen;
using fw::MakeColor;
using fw::Pen;
using fw::Point;
using fw::Rect;

constexpr int kSize = 64;

// Every pixel different, so that no operation can hide behind a uniform background.
void Noise(ImageBuffer& image) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.SetPixel(
          x, y,
          0xFF000000u | (static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu));
    }
  }
}

std::vector<std::uint32_t> Pixels(const ImageBuffer& image) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.Height(); ++y) {
    pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
  }
  return pixels;
}

struct Figure {
  std::string name;
  int penStyle;
  int penWidth;
  LogBrush brush;
  const Rect* clip;
  std::function<void(DeviceContext&)> draw;
};

// Selects the figure's tools and clip on dc, then draws it.
void Draw(DeviceContext& dc, const Figure& figure) {
  dc.SetAntialias(false);
  dc.SetBkMode(fw::kOpaque);
  dc.SetBkColor(MakeColor(0x0F, 0x70, 0xC3));
  dc.SelectPen(Pen::Create(LogPen{static_cast<std::uint32_t>(figure.penStyle),
                                  {figure.penWidth, 0},
                                  MakeColor(0x35, 0xA7, 0x5C)}));
  dc.SelectBrush(Brush::Create(figure.brush));
  dc.SelectClipRect(figure.clip);
  figure.draw(dc);
}

const Rect kInnerClip{10, 12, 50, 40};

const std::vector<Figure>& Figures() {
  static const Point farZigzag[] = {{50, 50}, {60, 52}, {55, 58}, {62, 62}};
  static const Point outsideLine[] = {{40, 30}, {90, 70}, {70, 120}};
  static const Point sharpWedge[] = {{44, 60}, {62, 50}, {44, 40}};
  // A miter about nine half-widths long, still under the miter limit: its tip lies far
  // beyond the path's box grown by the pen width.
  static const Point spike[] = {{4, 46}, {30, 49}, {4, 52}};
  static const Point nearTriangle[] = {{1, 1}, {14, 3}, {4, 12}};
  static const Point farTriangle[] = {{48, 48}, {62, 54}, {52, 62}};
  static const Point straddling[] = {{-20, 40}, {30, 30}, {20, 80}, {-5, 70}};
  const LogBrush solid{fw::kBsSolid, MakeColor(0xC8, 0x21, 0x9E), 0};
  const LogBrush hatched{fw::kBsHatched, MakeColor(0xC8, 0x21, 0x9E), fw::kHsDiagCross};
  const LogBrush none{fw::kBsNull, 0, 0};
  static const std::vector<Figure> figures = {
      {"open line near the origin", fw::kPsSolid, 1, none, nullptr,
       [](DeviceContext& dc) {
         dc.MoveTo({2, 3});
         dc.LineTo({12, 9});
       }},
      {"open zigzag at the far corner", fw::kPsSolid, 3, none, nullptr,
       [](DeviceContext& dc) { dc.Polyline(farZigzag); }},
      {"dashed line at the far corner", fw::kPsDash, 0, none, nullptr,
       [](DeviceContext& dc) {
         dc.MoveTo({30, 61});
         dc.LineTo({63, 44});
       }},
      {"dot of a round pen at the far corner", fw::kPsSolid | fw::kPsEndCapRound, 5, none, nullptr,
       [](DeviceContext& dc) {
         dc.MoveTo({58, 57});
         dc.LineTo({58, 57});
       }},
      {"thick mitred wedge", fw::kPsSolid | fw::kPsJoinMiter | fw::kPsEndCapSquare, 5, none,
       nullptr, [](DeviceContext& dc) { dc.Polyline(sharpWedge); }},
      {"long miter of a thick spike", fw::kPsSolid | fw::kPsJoinMiter | fw::kPsEndCapFlat, 7, none,
       nullptr, [](DeviceContext& dc) { dc.Polyline(spike); }},
      {"open line leaving the image", fw::kPsSolid, 4, none, nullptr,
       [](DeviceContext& dc) { dc.Polyline(outsideLine); }},
      {"arc at the far corner", fw::kPsSolid, 2, none, nullptr,
       [](DeviceContext& dc) {
         dc.Arc({36, 36, 62, 62}, {62, 49}, {49, 36});
       }},
      {"filled triangle near the origin", fw::kPsSolid, 1, solid, nullptr,
       [](DeviceContext& dc) { dc.Polygon(nearTriangle); }},
      {"hatched triangle at the far corner", fw::kPsSolid, 2, hatched, nullptr,
       [](DeviceContext& dc) { dc.Polygon(farTriangle); }},
      {"filled without outline", fw::kPsNull, 1, solid, nullptr,
       [](DeviceContext& dc) {
         dc.Ellipse({40, 8, 60, 30});
       }},
      {"polygon partly outside", fw::kPsSolid, 3, hatched, nullptr,
       [](DeviceContext& dc) { dc.Polygon(straddling); }},
      {"ellipse over the corner", fw::kPsSolid, 2, solid, nullptr,
       [](DeviceContext& dc) {
         dc.Ellipse({50, 50, 80, 80});
       }},
      {"pie under a clip", fw::kPsSolid, 3, hatched, &kInnerClip,
       [](DeviceContext& dc) {
         dc.Pie({0, 0, 60, 60}, {60, 30}, {30, 0});
       }},
      {"open line under a clip", fw::kPsSolid, 2, none, &kInnerClip,
       [](DeviceContext& dc) {
         dc.MoveTo({0, 63});
         dc.LineTo({63, 0});
       }},
      {"rectangle over the whole image", fw::kPsSolid, 1, solid, nullptr,
       [](DeviceContext& dc) {
         dc.Rectangle({-5, -5, 70, 70});
       }},
  };
  return figures;
}

// One context per operation draws every figure in turn, so the layer it keeps between figures
// goes from small to large and back; after each figure the image must match the reference.
TEST(RasterOpFigureTest, EveryOperationMatchesAFullImageLayer) {
  for (int rop = fw::kR2Black; rop <= fw::kR2White; ++rop) {
    ImageBuffer image(kSize, kSize);
    ImageBuffer expected(kSize, kSize);
    Noise(image);
    Noise(expected);
    auto dc = DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    dc->SetROP2(rop);
    for (const Figure& figure : Figures()) {
      SCOPED_TRACE("operation " + std::to_string(rop) + ", " + figure.name);
      const auto before = Pixels(image);
      Draw(*dc, figure);

      ImageBuffer layer(kSize, kSize, 0u);
      auto painter = DeviceContext::ForImage(layer);
      ASSERT_NE(painter, nullptr);
      Draw(*painter, figure);
      fw::RasterOp::ApplyBinary(rop, layer, expected, 0, 0);

      const auto after = Pixels(image);
      ASSERT_EQ(after, Pixels(expected));
      if (rop != fw::kR2Nop) {
        EXPECT_NE(after, before);
      }
    }
  }
}

}  // namespace
}  // namespace fw_draw_raster_op_figure_test
