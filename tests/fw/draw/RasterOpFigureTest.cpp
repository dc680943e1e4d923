// Figures drawn with every binary raster operation against a reference done the plain way:
// the same figure drawn with the copy pen into a transparent layer as large as the image,
// then combined pixel by pixel with the whole image. The context combines only the bands a
// figure can reach, so long thin strokes, far miters, edges and clips are checked closely.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/RasterOp.h"
#include "fw/draw/Region.h"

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
  // The products wrap as unsigned numbers, the low 24 bits become the colour and the alpha is
  // 0xFF. Pixel (1, 0) gets 0xFF3779B1 and pixel (0, 1) gets 0xFF009E37. The pattern depends on
  // nothing but the position, so two images of one size start out equal.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.SetPixel(
          x, y,
          0xFF000000u | (static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu));
    }
  }
}

// Takes Width() pixels from each row, so anything a buffer might keep between rows stays out of
// the comparison. The result is a copy, which lets a snapshot from before a drawing be compared
// with the image after it.
std::vector<std::uint32_t> Pixels(const ImageBuffer& image) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.Height(); ++y) {
    pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
  }
  return pixels;
}

// One figure with the tools it needs. A null clip means none; otherwise the pointer must stay
// valid as long as the list of figures, which lives to the end of the program.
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
  // Without anti-aliasing a pixel is either painted or left alone, so the reference layer holds no
  // half-covered edges that would combine differently.
  dc.SetAntialias(false);
  // In opaque mode the gaps of dashes and hatches are painted in the background colour, so they
  // belong to the figure and have to be combined too.
  dc.SetBkMode(fw::kOpaque);
  dc.SetBkColor(MakeColor(0x0F, 0x70, 0xC3));
  dc.SelectPen(Pen::Create(LogPen{static_cast<std::uint32_t>(figure.penStyle),
                                  {figure.penWidth, 0},
                                  MakeColor(0x35, 0xA7, 0x5C)}));
  dc.SelectBrush(Brush::Create(figure.brush));
  // Called for a null clip as well, since the context is used for one figure after another and
  // would otherwise keep the clip of the last one.
  dc.SelectClipRect(figure.clip);
  figure.draw(dc);
}

const Rect kInnerClip{10, 12, 50, 40};

// The point arrays are static because the lambdas name them without capturing them and run long
// after the first call has returned. The list itself is built once.
const std::vector<Figure>& Figures() {
  static const Point farZigzag[] = {{50, 50}, {60, 52}, {55, 58}, {62, 62}};
  // Starts inside the image and leaves it for good, with its last two points beyond the right or
  // bottom edge.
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
         // A line of no length has an empty box, so whatever is painted comes from the round caps
         // and the pen width alone.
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
         // The box is centred on (49, 49), so the two radials point straight right and straight up
         // and the arc's ends lie on the box's sides.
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
         // The centre, (65, 65), already lies outside the 64 x 64 image, so just a piece of the
         // upper left of the ellipse shows.
         dc.Ellipse({50, 50, 80, 80});
       }},
      {"pie under a clip", fw::kPsSolid, 3, hatched, &kInnerClip,
       [](DeviceContext& dc) {
         dc.Pie({0, 0, 60, 60}, {60, 30}, {30, 0});
       }},
      {"open line under a clip", fw::kPsSolid, 2, none, &kInnerClip,
       [](DeviceContext& dc) {
         // Runs from corner to corner while the clip keeps the middle, so both ends of the line
         // are cut off.
         dc.MoveTo({0, 63});
         dc.LineTo({63, 0});
       }},
      {"rectangle over the whole image", fw::kPsSolid, 1, solid, nullptr,
       [](DeviceContext& dc) {
         // The outline falls outside the image on all sides and the fill covers each of its
         // pixels, so the area to combine is the whole image.
         dc.Rectangle({-5, -5, 70, 70});
       }},
  };
  return figures;
}

// One context per operation draws every figure in turn, so the layer it keeps between figures
// goes from small to large and back; after each figure the image must match the reference.
TEST(RasterOpFigureTest, EveryOperationMatchesAFullImageLayer) {
  // Steps through the operations by number, which needs their constants to be consecutive from
  // black to white.
  for (int rop = fw::kR2Black; rop <= fw::kR2White; ++rop) {
    ImageBuffer image(kSize, kSize);
    ImageBuffer expected(kSize, kSize);
    Noise(image);
    Noise(expected);
    auto dc = DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    // Set once: Draw doesn't touch the operation, so it holds for all the figures.
    dc->SetROP2(rop);
    for (const Figure& figure : Figures()) {
      SCOPED_TRACE("operation " + std::to_string(rop) + ", " + figure.name);
      const auto before = Pixels(image);
      Draw(*dc, figure);

      // A fresh layer for each figure, with 0 wherever the figure paints nothing. The painter is
      // never given an operation and so draws with the default one.
      ImageBuffer layer(kSize, kSize, 0u);
      auto painter = DeviceContext::ForImage(layer);
      ASSERT_NE(painter, nullptr);
      Draw(*painter, figure);
      // The expected image is carried on from figure to figure just as the tested one is, so both
      // have the same pixels under the next figure.
      fw::RasterOp::ApplyBinary(rop, layer, expected, 0, 0);

      const auto after = Pixels(image);
      // Stops at the first difference, because a wrong pixel would stay in the image and make the
      // later figures fail as well.
      ASSERT_EQ(after, Pixels(expected));
      // Two equal images prove little if the figure missed them both, so a change is asked for
      // too, except from the operation that leaves the image as it is.
      if (rop != fw::kR2Nop) {
        EXPECT_NE(after, before);
      }
    }
  }
}

// Long strokes over a larger image, each drawn with and without anti-aliasing asked for (the
// raster operations draw aliased either way) and under each kind of clip.
enum class Clip { kNone, kRect, kExcluded, kRegion };

// Like Figure but without a clip, since the test runs each stroke under each kind of clip.
struct Stroke {
  std::string name;
  int penStyle;
  int penWidth;
  LogBrush brush;
  std::function<void(DeviceContext&)> draw;
};

// The last column is 210 and the last row 156; the strokes below use these numbers to lie exactly
// on the edges.
constexpr int kWide = 211;
constexpr int kTall = 157;

// Starts by clearing the clip, because excluding a rectangle cuts it out of the clip in force:
// without the reset, what an earlier stroke had selected would still narrow it.
void SelectClip(DeviceContext& dc, Clip clip) {
  dc.SelectClipRect(nullptr);
  const Rect inner{23, 17, 181, 131};
  switch (clip) {
    case Clip::kNone:
      break;
    case Clip::kRect:
      dc.SelectClipRect(&inner);
      break;
    case Clip::kExcluded:
      // Leaves a hole in the middle of the image, so a long stroke can be visible on both sides of
      // it and hidden between.
      dc.ExcludeClipRect({60, 40, 150, 100});
      break;
    case Clip::kRegion: {
      // The corners lie at fractions of a pixel and the sides are slanted, so the clip's edge
      // crosses pixels instead of following their borders.
      const fw::Region triangle({{{5.5, 150.0}, {105.0, 3.25}, {206.0, 140.5}}}, fw::kWinding);
      dc.SelectClipRegion(&triangle, fw::kRgnCopy);
      break;
    }
  }
}

// The test calls this with the anti-aliasing under test for the context and always without it for
// the reference layer; everything else is the same for both.
void DrawStroke(DeviceContext& dc, const Stroke& stroke, bool antialias, Clip clip) {
  dc.SetAntialias(antialias);
  dc.SetBkMode(fw::kOpaque);
  dc.SetBkColor(MakeColor(0x0F, 0x70, 0xC3));
  dc.SelectPen(Pen::Create(LogPen{static_cast<std::uint32_t>(stroke.penStyle),
                                  {stroke.penWidth, 0},
                                  MakeColor(0x35, 0xA7, 0x5C)}));
  dc.SelectBrush(Brush::Create(stroke.brush));
  SelectClip(dc, clip);
  stroke.draw(dc);
}

void Line(DeviceContext& dc, Point from, Point to) {
  dc.MoveTo(from);
  dc.LineTo(to);
}

// Collects fixed strokes aimed at edges, corners, caps and joins, then adds random lines. The
// arrays are static for the same reason as in Figures: the lambdas use them after this function
// has returned.
std::vector<Stroke> MakeStrokes() {
  const LogBrush none{fw::kBsNull, 0, 0};
  const LogBrush hatched{fw::kBsHatched, MakeColor(0xC8, 0x21, 0x9E), fw::kHsFDiagonal};
  static const Point zigzag[] = {{3, 150}, {40, 5}, {44, 152}, {120, 2}, {121, 156}, {208, 9}};
  // The arms meet in the last column, 8 rows apart for 210 columns of length, so a miter on this
  // corner points out of the image.
  static const Point shallow[] = {{0, 70}, {210, 78}, {0, 86}};
  // Runs through the outermost pixels and repeats its first point, as a polyline does not close
  // itself.
  static const Point frame[] = {{0, 0}, {210, 0}, {210, 156}, {0, 156}, {0, 0}};
  std::vector<Stroke> strokes = {
      {"long diagonal", fw::kPsSolid, 1, none,
       [](DeviceContext& dc) {
         Line(dc, {0, 0}, {210, 156});
       }},
      {"steep line on the left edge", fw::kPsSolid, 1, none,
       [](DeviceContext& dc) {
         // Moves two columns over 157 rows, so each column is held for a long run of rows.
         Line(dc, {0, 0}, {2, 156});
       }},
      {"line along the bottom edge", fw::kPsSolid, 3, none,
       [](DeviceContext& dc) {
         // Both ends lie outside, and part of the three pixel width falls below the last row.
         Line(dc, {-4, 156}, {215, 156});
       }},
      {"line along the right edge", fw::kPsSolid, 2, none,
       [](DeviceContext& dc) {
         Line(dc, {210, -3}, {210, 160});
       }},
      {"line through the image from far outside", fw::kPsSolid, 5, none,
       [](DeviceContext& dc) {
         // The line's middle is (105, 78), the centre of the image, and it falls 0.6 rows a
         // column: it enters at the left edge near row 15 and leaves near row 141. Nearly all of
         // its length is outside, which tests that huge coordinates neither overflow nor shift it.
         Line(dc, {-99895, -59922}, {100105, 60078});
       }},
      {"thick square-capped line ending at the corners", fw::kPsSolid | fw::kPsEndCapSquare, 9,
       none,
       [](DeviceContext& dc) {
         // The square caps extend the line by half its width, 4.5 pixels, so they reach past the
         // corners.
         Line(dc, {0, 156}, {210, 0});
       }},
      {"thick round-capped steep line", fw::kPsSolid | fw::kPsEndCapRound, 12, none,
       [](DeviceContext& dc) {
         Line(dc, {100, 8}, {108, 150});
       }},
      {"zigzag of cosmetic miters", fw::kPsSolid, 0, none,
       [](DeviceContext& dc) { dc.Polyline(zigzag); }},
      {"zigzag of thick miters", fw::kPsSolid | fw::kPsJoinMiter | fw::kPsEndCapFlat, 6, none,
       [](DeviceContext& dc) { dc.Polyline(zigzag); }},
      {"shallow spike with a long miter", fw::kPsSolid | fw::kPsJoinMiter, 4, none,
       [](DeviceContext& dc) { dc.Polyline(shallow); }},
      {"frame on the image border", fw::kPsSolid, 1, none,
       [](DeviceContext& dc) { dc.Polyline(frame); }},
      {"dotted frame", fw::kPsDot, 0, none,
       [](DeviceContext& dc) {
         // The null brush leaves the inside unpainted, so the box is large while the pixels to
         // combine lie along its four sides.
         dc.Rectangle({4, 4, 207, 153});
       }},
      {"dash-dotted diagonal over its background", fw::kPsDashDot, 0, none,
       [](DeviceContext& dc) {
         Line(dc, {210, 0}, {0, 150});
       }},
      {"hatched wedge with a thick outline", fw::kPsSolid, 4, hatched,
       [](DeviceContext& dc) {
         const Point wedge[] = {{2, 2}, {208, 80}, {2, 155}};
         dc.Polygon(wedge);
       }},
      {"ellipse larger than the image", fw::kPsSolid, 3, none,
       [](DeviceContext& dc) {
         // The box covers the whole image, but the outline crosses it near the corners alone. From
         // the centre (105, 77.5) with radii 135 and 97.5, the corner (0, 0) gives 0.61 + 0.63,
         // which is more than 1 and so outside the ellipse, while the middles of the image's sides
         // lie inside.
         dc.Ellipse({-30, -20, 240, 175});
       }},
      {"arc across the bands", fw::kPsSolid | fw::kPsEndCapRound, 7, none,
       [](DeviceContext& dc) {
         dc.Arc({10, 10, 200, 150}, {200, 80}, {10, 80});
       }},
      {"dots of a round pen on the edges", fw::kPsSolid | fw::kPsEndCapRound, 6, none,
       [](DeviceContext& dc) {
         // Each dot is centred on an outermost pixel, so part of it is cut off by the image's
         // edge.
         Line(dc, {0, 77}, {0, 77});
         Line(dc, {210, 156}, {210, 156});
       }},
  };
  // The fixed seed gives the same lines on each run, so a failure can be repeated. Another
  // standard library may give different ones, as the standard leaves the distributions' method
  // open.
  std::mt19937 engine(5);
  // Ends may lie up to 20 pixels outside: x runs from -20 to 231 and y from -20 to 177.
  std::uniform_int_distribution<int> x(-20, kWide + 20);
  std::uniform_int_distribution<int> y(-20, kTall + 20);
  for (int i = 0; i < 12; ++i) {
    // Values in braces are evaluated from left to right, so x is drawn before y and the sequence
    // of lines is fixed.
    const Point from{x(engine), y(engine)};
    const Point to{x(engine), y(engine)};
    strokes.push_back({"random line " + std::to_string(i), fw::kPsSolid, 1 + i % 3, none,
                       [from, to](DeviceContext& dc) { Line(dc, from, to); }});
  }
  return strokes;
}

const std::vector<Stroke>& Strokes() {
  static const std::vector<Stroke> strokes = MakeStrokes();
  return strokes;
}

// One context per operation, anti-aliasing state and clip draws every stroke in turn, so the
// layer it keeps holds the previous strokes' pixels outside what it clears.
TEST(RasterOpFigureTest, LongStrokesMatchAFullImageLayer) {
  const Clip clips[] = {Clip::kNone, Clip::kRect, Clip::kExcluded, Clip::kRegion};
  for (int rop = fw::kR2Black; rop <= fw::kR2White; ++rop) {
    // One leaves the image as it is and the other is how the reference layer itself is painted, so
    // neither is a combination to check here.
    if (rop == fw::kR2Nop || rop == fw::kR2CopyPen) continue;
    for (const bool antialias : {false, true}) {
      for (const Clip clip : clips) {
        // Each combination of operation, anti-aliasing and clip starts from fresh noise, so what
        // earlier ones painted can't hide a difference.
        ImageBuffer image(kWide, kTall);
        ImageBuffer expected(kWide, kTall);
        Noise(image);
        Noise(expected);
        auto dc = DeviceContext::ForImage(image);
        ASSERT_NE(dc, nullptr);
        dc->SetROP2(rop);
        for (const Stroke& stroke : Strokes()) {
          // The clip is printed as its place in the enum: 0 for none, 1 for the rectangle, 2 for
          // the excluded rectangle and 3 for the region.
          SCOPED_TRACE("operation " + std::to_string(rop) + ", anti-aliasing " +
                       std::to_string(antialias) + ", clip " +
                       std::to_string(static_cast<int>(clip)) + ", " + stroke.name);
          const auto before = Pixels(image);
          DrawStroke(*dc, stroke, antialias, clip);

          ImageBuffer layer(kWide, kTall, 0u);
          auto painter = DeviceContext::ForImage(layer);
          ASSERT_NE(painter, nullptr);
          DrawStroke(*painter, stroke, false, clip);
          fw::RasterOp::ApplyBinary(rop, layer, expected, 0, 0);

          const auto after = Pixels(image);
          ASSERT_EQ(after, Pixels(expected));
          // Every stroke reaches the image; the XOR pen changes every pixel it covers.
          if (rop == fw::kR2XorPen && clip == Clip::kNone) {
            // Other operations can leave a covered pixel as it was, as black does on a pixel that
            // is black already, and a clip may hide a whole stroke, so no change is asked for in
            // those cases.
            EXPECT_NE(after, before);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace fw_draw_raster_op_figure_test
