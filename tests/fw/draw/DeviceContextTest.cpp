// Pixel tests of the drawing context on image buffers: figures, pens and dashes, brushes,
// raster operations, clipping, saved states, mapping, blits and gradient fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"

namespace fw_draw_device_context_test {
namespace {

using fw::Brush;
using fw::ColorRef;
using fw::DeviceContext;
using fw::ImageBuffer;
using fw::LogBrush;
using fw::LogPen;
using fw::MakeColor;
using fw::Pen;
using fw::Point;
using fw::Rect;

// Draws figures, lines, fills and blits through a device context into a small in-memory image and
// then compares single pixels or whole snapshots. Each test starts from a white image with a fresh
// context, selects pens, brushes and modes, draws, and reads the image directly, so clipping and
// mapping do not affect the check. Selected objects and modes stay in force until they are
// changed, which is why tests that loop over cases refill the image and select the pen or brush
// again. Coordinates follow the rule that the right and bottom edges of a rectangle are excluded.
constexpr ColorRef kWhite = MakeColor(255, 255, 255);
constexpr ColorRef kBlack = MakeColor(0, 0, 0);
constexpr ColorRef kRed = MakeColor(255, 0, 0);
constexpr ColorRef kBlue = MakeColor(0, 0, 255);

class DeviceContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = DeviceContext::ForImage(image_);
    ASSERT_NE(dc_, nullptr);
    // Without antialiasing an edge pixel has either the full drawing colour or the old one, which
    // the exact colour comparisons rely on.
    dc_->SetAntialias(false);
  }
  ColorRef At(int x, int y) const { return fw::PixelToColor(image_.Pixel(x, y)); }
  // Copies row by row through Row(y), taking Width() pixels of each, so the result does not depend
  // on how the rows are laid out in memory.
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image_.Height(); ++y) {
      pixels.insert(pixels.end(), image_.Row(y), image_.Row(y) + image_.Width());
    }
    return pixels;
  }
  // A background with every pixel different, so that an operation cannot hide behind it.
  void Noise() {
    for (int y = 0; y < image_.Height(); ++y) {
      for (int x = 0; x < image_.Width(); ++x) {
        // The unsigned products wrap around, which is well defined, so the pattern is the same on
        // every run. The top byte is forced to FF, which leaves only the three colour bytes to
        // vary.
        image_.SetPixel(
            x, y,
            0xFF000000u |
                (static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu));
      }
    }
  }
  void UsePen(int style, int width, ColorRef color) {
    // The style may carry an end cap combined into it. Only x of the width pair holds the pen
    // width; y stays 0.
    dc_->SelectPen(Pen::Create(LogPen{static_cast<std::uint32_t>(style), {width, 0}, color}));
  }

  // Must stay declared before dc_: members are destroyed in reverse order, so the context goes
  // before the buffer it draws into.
  ImageBuffer image_{100, 100, 0xFFFFFFFFu};
  std::unique_ptr<DeviceContext> dc_;
};

TEST_F(DeviceContextTest, EmptyBufferGivesNoContext) {
  ImageBuffer empty;
  EXPECT_EQ(DeviceContext::ForImage(empty), nullptr);
  // A width whose row needs more bytes than an int counts is refused, not wrapped around.
  std::uint32_t pixels[4] = {};
  // 0x40000000 pixels of 4 bytes make 2 to the power 32, which would wrap to 0 in 32 bits. The
  // small array only supplies a pointer that is not null.
  EXPECT_TRUE(
      ImageBuffer::Borrow(reinterpret_cast<std::uint8_t*>(pixels), 0x40000000, 1, 16).IsEmpty());
}

TEST_F(DeviceContextTest, RectangleFillsInsideAndOutlinesWithThePen) {
  // A pen of width 0 draws lines one pixel wide, as in GDI, so the outline takes column 49 and row
  // 39, the last ones inside the rectangle.
  UsePen(fw::kPsSolid, 0, kBlue);
  dc_->SelectBrush(Brush::Solid(kRed));
  ASSERT_TRUE(dc_->Rectangle({10, 10, 50, 40}));
  EXPECT_EQ(At(30, 25), kRed);
  EXPECT_EQ(At(10, 25), kBlue);   // left side
  EXPECT_EQ(At(49, 25), kBlue);   // right side, inside the rectangle
  EXPECT_EQ(At(50, 25), kWhite);  // the right side itself is excluded
  EXPECT_EQ(At(30, 39), kBlue);
  EXPECT_EQ(At(30, 40), kWhite);
  EXPECT_EQ(At(9, 25), kWhite);
}

TEST_F(DeviceContextTest, NullPenAndNullBrushDrawNothing) {
  dc_->SelectPen(Pen::StockNull());
  dc_->SelectBrush(Brush::StockNull());
  const auto before = Snapshot();
  // Drawing with neither pen nor brush still counts as success; only the image shows that nothing
  // was painted.
  ASSERT_TRUE(dc_->Rectangle({10, 10, 50, 40}));
  ASSERT_TRUE(dc_->Ellipse({10, 10, 50, 40}));
  const Point triangle[] = {{0, 0}, {90, 10}, {40, 90}};
  ASSERT_TRUE(dc_->Polygon(triangle));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DeviceContextTest, WidePenCoversItsWidth) {
  // Nine pixels centred on row 50 reach from 46 to 54. The white checks use rows 44 and 56,
  // leaving 45 and 55 open to rounding.
  UsePen(fw::kPsSolid, 9, kBlack);
  dc_->MoveTo({10, 50});
  ASSERT_TRUE(dc_->LineTo({90, 50}));
  EXPECT_EQ(dc_->CurrentPosition(), (Point{90, 50}));
  EXPECT_EQ(At(50, 46), kBlack);
  EXPECT_EQ(At(50, 54), kBlack);
  EXPECT_EQ(At(50, 44), kWhite);
  EXPECT_EQ(At(50, 56), kWhite);
}

TEST_F(DeviceContextTest, EndCapsOfWidePens) {
  struct Case {
    int cap;
    bool beyondEnd;     // a pixel 3 past the end on the centre line
    bool beyondCorner;  // a pixel 3 past the end and 4 off the centre line
  };
  // The half width is 5. A square cap covers 5 past the end and 5 to each side, so it takes in
  // both probes. The second probe lies at a distance of 5, from 3 and 4 as the sides of a right
  // triangle, so a round cap just misses it.
  const Case cases[] = {{fw::kPsEndCapFlat, false, false},
                        {fw::kPsEndCapSquare, true, true},
                        {fw::kPsEndCapRound, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    // The cases share one image, so a cap left by the previous case would spoil the white checks.
    image_.Fill(0xFFFFFFFFu);
    UsePen(fw::kPsSolid | c.cap, 10, kBlack);
    dc_->MoveTo({20, 50});
    ASSERT_TRUE(dc_->LineTo({80, 50}));
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(At(83, 50) == kBlack, c.beyondEnd);
    EXPECT_EQ(At(83, 54) == kBlack, c.beyondCorner);
  }
}

TEST_F(DeviceContextTest, PolygonFillModesDifferOnSelfOverlap) {
  // A pentagram: its centre is inside under the winding rule only.
  const Point star[] = {{50, 5}, {79, 95}, {3, 39}, {97, 39}, {21, 95}};
  dc_->SelectPen(Pen::StockNull());
  dc_->SelectBrush(Brush::Solid(kRed));
  ASSERT_TRUE(dc_->Polygon(star));
  // The star's outline goes round its centre twice. The default mode counts crossings, and an even
  // number means outside; winding mode sees two turns in the same direction and fills it.
  EXPECT_EQ(At(50, 55), kWhite);
  EXPECT_EQ(At(50, 20), kRed);
  dc_->SetPolyFillMode(fw::kWinding);
  ASSERT_TRUE(dc_->Polygon(star));
  EXPECT_EQ(At(50, 55), kRed);
}

// Pixels along row y from x0 to x1 as on (true) or off.
std::vector<bool> RowPattern(const ImageBuffer& image, int y, int x0, int x1) {
  // Entry 0 stands for x0, and x1 itself is left out. Only exact black counts as on, so a gap is
  // off whatever colour it shows.
  std::vector<bool> on;
  for (int x = x0; x < x1; ++x) on.push_back(fw::PixelToColor(image.Pixel(x, y)) == kBlack);
  return on;
}

TEST_F(DeviceContextTest, DashPatterns) {
  struct Case {
    const char* name;
    std::shared_ptr<const Pen> pen;
    std::vector<int> offPixels;  // x positions (from 10) that must stay white
    std::vector<int> onPixels;   // x positions that must be drawn
  };
  // Offsets follow from the run lengths. The dash is 18 on and 6 off, so 0 to 17 are drawn, 18 to
  // 23 are not, and 24 starts again; dash-dot runs 9, 6, 3, 6. An odd list is repeated to make
  // pairs, so {4} means 4 on and 4 off. Patterns whose total is zero or less than a pixel draw a
  // solid line, having no gap that could be shown.
  const std::vector<Case> cases = {
      {"dash", Pen::Create({fw::kPsDash, {0, 0}, kBlack}), {18, 23}, {0, 17, 24, 41}},
      {"dot", Pen::Create({fw::kPsDot, {0, 0}, kBlack}), {3, 5, 9}, {0, 2, 6, 8}},
      {"dash-dot",
       Pen::Create({fw::kPsDashDot, {0, 0}, kBlack}),
       {9, 14, 18, 23},
       {0, 8, 15, 17, 24}},
      {"user", Pen::CreateDashed(fw::kPsSolid, 0, kBlack, {5, 3}), {5, 7, 13}, {0, 4, 8, 12, 16}},
      {"user odd count", Pen::CreateDashed(fw::kPsSolid, 0, kBlack, {4}), {4, 7}, {0, 3, 8, 11}},
      {"all zero draws solid",
       Pen::CreateDashed(fw::kPsSolid, 0, kBlack, {0, 0}),
       {},
       {0, 1, 2, 40, 70}},
      {"under a pixel draws solid",
       Pen::CreateDashed(fw::kPsSolid, 0, kBlack, {0.2, 0.3}),
       {},
       {0, 1, 2, 40, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.Fill(0xFFFFFFFFu);
    dc_->SetBkMode(fw::kTransparent);
    dc_->SelectPen(c.pen);
    dc_->MoveTo({10, 50});
    ASSERT_TRUE(dc_->LineTo({90, 50}));
    // Entry 0 is x = 10, where the line starts, so the offsets in the table index the row
    // directly.
    const auto row = RowPattern(image_, 50, 10, 90);
    for (int x : c.offPixels) EXPECT_FALSE(row[static_cast<std::size_t>(x)]) << "x " << x;
    for (int x : c.onPixels) EXPECT_TRUE(row[static_cast<std::size_t>(x)]) << "x " << x;
  }
}

TEST_F(DeviceContextTest, DashedWidePenOfStandardStyleDrawsSolid) {
  UsePen(fw::kPsDash, 3, kBlack);
  dc_->MoveTo({10, 50});
  ASSERT_TRUE(dc_->LineTo({90, 50}));
  // Two pixels are left out at either end, so the shape of the line's ends plays no part; a single
  // gap between them would fail the count.
  const auto row = RowPattern(image_, 50, 12, 88);
  EXPECT_EQ(std::count(row.begin(), row.end(), false), 0);
}

TEST_F(DeviceContextTest, OpaqueBackgroundPaintsDashGaps) {
  UsePen(fw::kPsDash, 0, kBlack);
  dc_->SetBkMode(fw::kOpaque);
  dc_->SetBkColor(kRed);
  dc_->MoveTo({10, 50});
  ASSERT_TRUE(dc_->LineTo({90, 50}));
  EXPECT_EQ(At(10, 50), kBlack);
  // x = 30 lies 20 pixels into the line, inside the gap from 18 to 23.
  EXPECT_EQ(At(30, 50), kRed);
}

TEST_F(DeviceContextTest, HatchedBrushesDrawTheirLines) {
  struct Case {
    int hatch;
    Point on;   // offsets inside one 8 x 8 cell that carry the hatch colour
    Point off;  // and one that does not
  };
  // Each style gets one offset on a line and one between lines. For instance, the forward diagonal
  // passes through (4, 4) and misses (4, 5), while the backward one passes through (3, 4) and
  // misses (4, 4).
  const Case cases[] = {{fw::kHsHorizontal, {3, 7}, {3, 3}}, {fw::kHsVertical, {7, 2}, {3, 2}},
                        {fw::kHsFDiagonal, {4, 4}, {4, 5}},  {fw::kHsBDiagonal, {3, 4}, {4, 4}},
                        {fw::kHsCross, {7, 3}, {3, 3}},      {fw::kHsDiagCross, {2, 5}, {2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hatch);
    for (int mode : {fw::kTransparent, fw::kOpaque}) {
      image_.Fill(0xFFFFFFFFu);
      dc_->SetBkMode(mode);
      dc_->SetBkColor(kBlue);
      const auto brush =
          Brush::Create(LogBrush{fw::kBsHatched, kRed, static_cast<std::uintptr_t>(c.hatch)});
      ASSERT_NE(brush, nullptr);
      ASSERT_TRUE(dc_->FillRect({0, 0, 64, 64}, *brush));
      // 16 and 24 are multiples of 8, so adding the offsets lands on the same place in a cell
      // counted from the device origin.
      EXPECT_EQ(At(16 + c.on.x, 24 + c.on.y), kRed);
      // The space between the lines takes the background colour in opaque mode and keeps the old
      // pixels in transparent mode.
      EXPECT_EQ(At(16 + c.off.x, 24 + c.off.y), mode == fw::kOpaque ? kBlue : kWhite);
      EXPECT_EQ(At(70, 70), kWhite);
    }
  }
  // The hatch styles of GDI run from 0 to 5, so 6 names none, and no brush is created.
  EXPECT_EQ(Brush::Create(LogBrush{fw::kBsHatched, kRed, 6}), nullptr);
}

TEST_F(DeviceContextTest, PatternBrushTilesFromTheDeviceOrigin) {
  auto tile = std::make_shared<ImageBuffer>(2, 2, fw::ColorToPixel(kRed));
  tile->SetPixel(1, 0, fw::ColorToPixel(kBlue));
  tile->SetPixel(0, 1, fw::ColorToPixel(kBlue));
  const auto brush = Brush::CreatePattern(tile, 77);
  ASSERT_NE(brush, nullptr);
  // The number given with the tile is handed back in the hatch field of the description.
  EXPECT_EQ(brush->Description().hatch, 77u);
  ASSERT_TRUE(dc_->FillRect({5, 5, 20, 20}, *brush));
  // The tile is red where x and y are both even or both odd and blue elsewhere: (6, 6) reads tile
  // pixel (0, 0), and (7, 6) reads (1, 0).
  EXPECT_EQ(At(6, 6), kRed);
  EXPECT_EQ(At(7, 6), kBlue);
  EXPECT_EQ(At(6, 7), kBlue);
  EXPECT_EQ(At(7, 7), kRed);
  EXPECT_EQ(At(4, 4), kWhite);
  // An empty tile has no pixels to repeat, so it gives no brush.
  EXPECT_EQ(Brush::CreatePattern(std::make_shared<ImageBuffer>(), 1), nullptr);
}

TEST_F(DeviceContextTest, ABlackAndWhitePatternPaintsInTheTextAndBackgroundColours) {
  // Black takes the text colour, white the background colour; a tile of other colours keeps
  // its own.
  auto mono = std::make_shared<ImageBuffer>(2, 1, fw::ColorToPixel(kBlack));
  mono->SetPixel(1, 0, fw::ColorToPixel(kWhite));
  auto grey = std::make_shared<ImageBuffer>(2, 1, fw::ColorToPixel(kBlack));
  grey->SetPixel(1, 0, fw::ColorToPixel(MakeColor(128, 128, 128)));
  dc_->SetTextColor(kRed);
  dc_->SetBkColor(kBlue);
  // The tile is two pixels wide, so x = 4 reads its black pixel and x = 5 its white one.
  ASSERT_TRUE(dc_->FillRect({4, 4, 8, 5}, *Brush::CreatePattern(mono, 1)));
  EXPECT_EQ(At(4, 4), kRed);
  EXPECT_EQ(At(5, 4), kBlue);
  // A single grey pixel makes this a colour tile, so even its black pixel stays black although the
  // text colour is still red.
  ASSERT_TRUE(dc_->FillRect({4, 10, 8, 11}, *Brush::CreatePattern(grey, 2)));
  EXPECT_EQ(At(4, 10), kBlack);
  EXPECT_EQ(At(5, 10), MakeColor(128, 128, 128));
}

TEST_F(DeviceContextTest, RasterOperationsDrawnTwiceRestoreTheImage) {
  // Each of these operations undoes itself: combining a pixel twice with the same pen by XOR gives
  // back the first value. That holds only if both passes touch the same pixels.
  const int rops[] = {fw::kR2XorPen, fw::kR2NotXorPen, fw::kR2Not};
  for (int rop : rops) {
    SCOPED_TRACE(rop);
    dc_->SetAntialias(true);  // raster operations draw aliased whatever this says
    Noise();
    const auto before = Snapshot();
    dc_->SetROP2(rop);
    UsePen(fw::kPsSolid, 3, MakeColor(0x33, 0x99, 0xCC));
    dc_->SelectBrush(Brush::Solid(MakeColor(0x12, 0x34, 0x56)));
    const Point triangle[] = {{5, 5}, {95, 20}, {30, 90}};
    const auto draw = [&] {
      // The pass begins with MoveTo because the current position carries over; the second pass has
      // to start from the same point as the first.
      dc_->MoveTo({0, 99});
      dc_->LineTo({99, 0});
      dc_->Polygon(triangle);
      dc_->Ellipse({20, 20, 80, 70});
      dc_->Arc({10, 10, 90, 90}, {90, 50}, {50, 10});
    };
    draw();
    // Without this check, a context that drew nothing at all would pass the comparison after the
    // second pass.
    EXPECT_NE(Snapshot(), before);
    draw();
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(DeviceContextTest, XorPenInvertsAgainstWhite) {
  dc_->SetROP2(fw::kR2XorPen);
  UsePen(fw::kPsSolid, 0, kWhite);
  dc_->MoveTo({10, 50});
  dc_->LineTo({90, 50});
  // White XOR white has all colour bits clear, which is black.
  EXPECT_EQ(At(50, 50), kBlack);
  dc_->SetROP2(fw::kR2Nop);
  UsePen(fw::kPsSolid, 5, kRed);
  dc_->MoveTo({10, 20});
  dc_->LineTo({90, 20});
  // The no-operation mode leaves the pixels alone, even under a wide coloured pen.
  EXPECT_EQ(At(50, 20), kWhite);
}

TEST_F(DeviceContextTest, ClippingLimitsDrawingAndSavedStatesRestoreIt) {
  const int saved = dc_->SaveDC();
  ASSERT_GT(saved, 0);
  dc_->IntersectClipRect({20, 20, 60, 60});
  // The clip is now a square with a hole: (25, 25) is visible, (35, 35) is in the hole and (10,
  // 10) is outside.
  ASSERT_TRUE(dc_->ExcludeClipRect({30, 30, 40, 40}));
  dc_->SetTextColor(kRed);
  EXPECT_TRUE(dc_->PtVisible({25, 25}));
  EXPECT_FALSE(dc_->PtVisible({35, 35}));
  EXPECT_FALSE(dc_->PtVisible({10, 10}));
  EXPECT_TRUE(dc_->RectVisible({0, 0, 21, 21}));
  EXPECT_FALSE(dc_->RectVisible({31, 31, 39, 39}));
  Rect box;
  ASSERT_TRUE(dc_->GetClipBox(box));
  // The box encloses the whole region, so the hole does not change it.
  EXPECT_EQ(box, (Rect{20, 20, 60, 60}));
  // The fill covers the entire image; whatever stays white was held back by the clip.
  ASSERT_TRUE(dc_->FillSolidRect({0, 0, 100, 100}, kBlue));
  EXPECT_EQ(At(25, 25), kBlue);
  EXPECT_EQ(At(35, 35), kWhite);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(60, 60), kWhite);

  ASSERT_TRUE(dc_->RestoreDC(saved));
  // Restoring brings back the clip and the text colour together.
  EXPECT_EQ(dc_->GetTextColor(), kBlack);
  EXPECT_TRUE(dc_->PtVisible({10, 10}));
  ASSERT_TRUE(dc_->FillSolidRect({0, 0, 100, 100}, kRed));
  EXPECT_EQ(At(35, 35), kRed);
  // A restored state is used up, so its number is no longer valid, and a relative count finds
  // nothing either.
  EXPECT_FALSE(dc_->RestoreDC(saved));
  EXPECT_FALSE(dc_->RestoreDC(-1));
}

TEST_F(DeviceContextTest, RestoreByNegativeCountDropsNewerStates) {
  const int first = dc_->SaveDC();
  dc_->SetROP2(fw::kR2XorPen);
  ASSERT_GT(dc_->SaveDC(), 0);
  dc_->SetROP2(fw::kR2Not);
  ASSERT_GT(dc_->SaveDC(), 0);
  // The three saves hold copy, XOR and NOT, in that order. Going back two restores the second,
  // XOR, and drops the third; the first is still there for the next call.
  ASSERT_TRUE(dc_->RestoreDC(-2));
  EXPECT_EQ(dc_->GetROP2(), fw::kR2XorPen);
  ASSERT_TRUE(dc_->RestoreDC(first));
  EXPECT_EQ(dc_->GetROP2(), fw::kR2CopyPen);
  EXPECT_FALSE(dc_->RestoreDC(first));
}

TEST_F(DeviceContextTest, IsotropicMappingWithYUpPlacesFigures) {
  // 1000 x 1000 logical units with y up onto the 100 x 100 pixels, origin at the centre.
  dc_->SetMapMode(fw::kMmIsotropic);
  // In GDI an isotropic mode needs the window extent before the viewport extent, because setting
  // the latter is what adjusts the scale.
  dc_->SetWindowExt(1000, 1000);
  dc_->SetViewportExt(100, -100);
  dc_->SetViewportOrg(50, 50);
  // x is 50 + 200 * 100 / 1000 = 70, and y is 50 - 300 * 100 / 1000 = 20.
  EXPECT_EQ(dc_->LPtoDP(Point{200, 300}), (Point{70, 20}));
  EXPECT_EQ(dc_->DPtoLP(Point{70, 20}), (Point{200, 300}));
  ASSERT_TRUE(dc_->FillSolidRect({100, 400, 300, 200}, kRed));  // logical top above bottom
  // The rectangle maps to 60 to 80 across and 10 to 30 down, so (65, 15) is inside and (65, 35)
  // lies below it.
  EXPECT_EQ(At(65, 15), kRed);
  EXPECT_EQ(At(65, 35), kWhite);
  EXPECT_EQ(At(65, 65), kWhite);
}

TEST_F(DeviceContextTest, ArcsFollowTheArcDirection) {
  UsePen(fw::kPsSolid, 3, kBlack);
  // From the right-hand point to the top point: counterclockwise is the short upper quarter.
  ASSERT_TRUE(dc_->Arc({10, 10, 90, 90}, {90, 50}, {50, 10}));
  // The circle has its centre at (50, 50) and radius 40. At 45 degrees that is 28 pixels each way,
  // giving (78, 22) on the short arc and (22, 78) on the long one.
  EXPECT_EQ(At(78, 22), kBlack);
  EXPECT_EQ(At(22, 78), kWhite);
  image_.Fill(0xFFFFFFFFu);
  dc_->SetArcDirection(fw::kClockwise);
  // The start and end points are the same as before, so only the direction decides which part is
  // drawn.
  ASSERT_TRUE(dc_->Arc({10, 10, 90, 90}, {90, 50}, {50, 10}));
  EXPECT_EQ(At(78, 22), kWhite);
  EXPECT_EQ(At(22, 78), kBlack);
}

TEST_F(DeviceContextTest, PieFillsItsSector) {
  dc_->SelectPen(Pen::StockNull());
  dc_->SelectBrush(Brush::Solid(kRed));
  ASSERT_TRUE(dc_->Pie({10, 10, 90, 90}, {90, 50}, {50, 10}));
  // Only the upper right quarter belongs to the sector; the other two probes mirror this one into
  // the quarters that stay empty.
  EXPECT_EQ(At(65, 35), kRed);
  EXPECT_EQ(At(35, 65), kWhite);
  EXPECT_EQ(At(35, 35), kWhite);
}

TEST_F(DeviceContextTest, BlitsCopyAndXorBetweenContexts) {
  ImageBuffer sourceImage(40, 40, fw::ColorToPixel(kRed));
  auto source = DeviceContext::ForImage(sourceImage);
  ASSERT_NE(source, nullptr);
  // Makes the left half of the source blue, so a copy shows whether its columns arrived in the
  // right place.
  source->FillSolidRect({0, 0, 20, 40}, kBlue);

  ASSERT_TRUE(dc_->BitBlt(10, 10, 40, 40, source.get(), 0, 0, fw::kSrcCopy));
  EXPECT_EQ(At(15, 15), kBlue);
  EXPECT_EQ(At(45, 15), kRed);
  EXPECT_EQ(At(55, 15), kWhite);

  Noise();
  const auto before = Snapshot();
  // XOR with the same source is its own inverse, so the second blit must bring back every pixel.
  ASSERT_TRUE(dc_->BitBlt(30, 30, 40, 40, source.get(), 0, 0, fw::kSrcInvert));
  EXPECT_NE(Snapshot(), before);
  ASSERT_TRUE(dc_->BitBlt(30, 30, 40, 40, source.get(), 0, 0, fw::kSrcInvert));
  EXPECT_EQ(Snapshot(), before);

  // A copy needs a source and fails without one, whereas whiteness uses no source pixels and works
  // with null.
  EXPECT_FALSE(dc_->BitBlt(0, 0, 10, 10, nullptr, 0, 0, fw::kSrcCopy));
  ASSERT_TRUE(dc_->BitBlt(0, 0, 10, 10, nullptr, 0, 0, fw::kWhiteness));
  EXPECT_EQ(At(5, 5), kWhite);
}

TEST_F(DeviceContextTest, StretchBltScalesAndBlitWithinOneImageUsesACopy) {
  ImageBuffer sourceImage(2, 1, fw::ColorToPixel(kRed));
  sourceImage.SetPixel(1, 0, fw::ColorToPixel(kBlue));
  auto source = DeviceContext::ForImage(sourceImage);
  ASSERT_TRUE(dc_->StretchBlt(0, 0, 20, 10, source.get(), 0, 0, 2, 1, fw::kSrcCopy));
  // Each source pixel is stretched to a 10 x 10 block, so the colours meet at x = 10.
  EXPECT_EQ(At(2, 5), kRed);
  EXPECT_EQ(At(17, 5), kBlue);
  // Overlapping copy inside the same image moves the pixels as they were.
  ASSERT_TRUE(dc_->BitBlt(5, 0, 20, 10, dc_.get(), 0, 0, fw::kSrcCopy));
  EXPECT_EQ(At(7, 5), kRed);
  EXPECT_EQ(At(14, 5), kRed);
  // The target column 15 takes the old column 10, which was blue. Copying left to right in place
  // would have overwritten that column with red before it was read.
  EXPECT_EQ(At(15, 5), kBlue);
}

TEST_F(DeviceContextTest, GradientFillShadesBetweenVertexColoursInsideTheOutline) {
  // Colour channels have 16 bits, with the visible value in the high byte, so 0xFF00 stands for
  // 255. The left corners are red and the right ones blue.
  const fw::TriVertex vertices[] = {{0, 0, 0xFF00, 0, 0, 0},
                                    {100, 0, 0, 0, 0xFF00, 0},
                                    {100, 100, 0, 0, 0xFF00, 0},
                                    {0, 100, 0xFF00, 0, 0, 0}};
  // The first two triangles make up the square. The last names vertex 9, which does not exist; it
  // is passed over, and the call still succeeds.
  const fw::GradientTriangle triangles[] = {{0, 1, 2}, {0, 2, 3}, {0, 9, 2}};
  const Point outline[] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  ASSERT_TRUE(dc_->GradientFill(vertices, triangles, outline));
  const ColorRef left = At(2, 30);
  const ColorRef right = At(97, 30);
  EXPECT_GT(fw::RedOf(left), 240);
  EXPECT_LT(fw::BlueOf(left), 15);
  EXPECT_GT(fw::BlueOf(right), 240);
  EXPECT_LT(fw::RedOf(right), 15);
  const ColorRef middle = At(50, 30);
  // Halfway across, both colours are at about half of 255. The tolerance allows for pixel centres
  // and rounding.
  EXPECT_NEAR(fw::RedOf(middle), 127, 8);
  EXPECT_NEAR(fw::BlueOf(middle), 127, 8);
  EXPECT_EQ(At(50, 80), kWhite);  // outside the outline
}

TEST_F(DeviceContextTest, GradientFillShadesFansAndThreeColourTrianglesWithoutSeams) {
  // A fan of eight triangles from a black centre to a white-less blue rim, and a triangle of
  // three independent colours (drawn through the mesh).
  std::vector<fw::TriVertex> fan;
  std::vector<fw::GradientTriangle> fanTriangles;
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    fan.push_back({static_cast<std::int32_t>(std::lround(25 + 20 * std::cos(a))),
                   static_cast<std::int32_t>(std::lround(25 + 20 * std::sin(a))), 0, 0, 0xFF00, 0});
    // Index 8 is the centre, which is therefore added after the eight rim points. The remainder
    // closes the fan: triangle 7 joins rim point 7 to rim point 0.
    fanTriangles.push_back(
        {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>((k + 1) % 8), 8});
  }
  fan.push_back({25, 25, 0, 0, 0, 0});
  ASSERT_TRUE(dc_->GradientFill(fan, fanTriangles));
  EXPECT_LT(fw::BlueOf(At(25, 25)), 20);
  // (35, 25) is 10 pixels from the centre on a radius of 20, hence half of the full blue.
  EXPECT_NEAR(fw::BlueOf(At(35, 25)), 127, 16);
  // Every pixel on the rays between neighbouring triangles is shaded.
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    for (int r = 2; r < 15; ++r) {
      const ColorRef c = At(static_cast<int>(std::lround(25 + r * std::cos(a))),
                            static_cast<int>(std::lround(25 + r * std::sin(a))));
      // No vertex of the fan has any red, while the untouched background is white with red 255, so
      // a seam would show up as red.
      EXPECT_EQ(fw::RedOf(c), 0) << "ray " << k << " at " << r;
    }
  }
  const fw::TriVertex corners[] = {
      {50, 50, 0xFF00, 0, 0, 0}, {98, 50, 0, 0xFF00, 0, 0}, {50, 98, 0, 0, 0xFF00, 0}};
  const fw::GradientTriangle triangle[] = {{0, 1, 2}};
  ASSERT_TRUE(dc_->GradientFill(corners, triangle));
  EXPECT_GT(fw::RedOf(At(51, 51)), 220);
  EXPECT_GT(fw::GreenOf(At(95, 51)), 200);
  EXPECT_GT(fw::BlueOf(At(51, 95)), 200);
  // Near the centroid each corner contributes a third, and 255 / 3 is 85.
  const ColorRef centroid = At(66, 66);
  EXPECT_NEAR(fw::RedOf(centroid), 85, 12);
  EXPECT_NEAR(fw::GreenOf(centroid), 85, 12);
  EXPECT_NEAR(fw::BlueOf(centroid), 85, 12);
  EXPECT_EQ(At(90, 90), kWhite);
  // Triangles paint in their order whichever way each is shaded: a one-colour triangle listed
  // after an overlapping three-colour one covers it.
  const fw::TriVertex both[] = {{50, 50, 0xFF00, 0, 0, 0}, {98, 50, 0, 0xFF00, 0, 0},
                                {50, 98, 0, 0, 0xFF00, 0}, {50, 50, 0, 0, 0, 0},
                                {98, 50, 0, 0, 0, 0},      {50, 98, 0, 0, 0, 0}};
  // Both triangles cover the same area; the second uses the copies of the corners that are black.
  const fw::GradientTriangle ordered[] = {{0, 1, 2}, {3, 4, 5}};
  ASSERT_TRUE(dc_->GradientFill(both, ordered));
  EXPECT_EQ(At(66, 66), kBlack);
}

TEST_F(DeviceContextTest, InvertRectAndPixels) {
  ASSERT_TRUE(dc_->SetPixel({3, 4}, kRed));
  EXPECT_EQ(dc_->GetPixel({3, 4}), kRed);
  // Reading outside the image gives the special no-colour value instead of failing.
  EXPECT_EQ(dc_->GetPixel({300, 4}), fw::kNoColor);
  ASSERT_TRUE(dc_->InvertRect({0, 0, 10, 10}));
  // Red (255, 0, 0) inverts to (0, 255, 255). The last pixel inside the rectangle, (9, 9), turns
  // from white to black, and (10, 10) is excluded.
  EXPECT_EQ(At(3, 4), MakeColor(0, 255, 255));
  EXPECT_EQ(At(9, 9), kBlack);
  EXPECT_EQ(At(10, 10), kWhite);
}

TEST_F(DeviceContextTest, FarAwayVerticesKeepTheDirectionOfTheirEdges) {
  UsePen(fw::kPsSolid, 0, kBlack);
  // Slope one half towards a point far beyond what the device can address.
  dc_->MoveTo({0, 0});
  ASSERT_TRUE(dc_->LineTo({2000000000, 1000000000}));
  EXPECT_EQ(At(60, 30), kBlack);
  // Limiting x and y separately to the same bound would bend the line to 45 degrees and draw it
  // through this pixel.
  EXPECT_EQ(At(60, 60), kWhite);
  const Point far[] = {{90, 90}, {-2000000000, 90}, {-2000000000, -1000000000}};
  image_.Fill(0xFFFFFFFFu);
  ASSERT_TRUE(dc_->Polyline(far));
  // The first segment runs level along row 90 to the left, so it must cross the image unchanged.
  EXPECT_EQ(At(40, 90), kBlack);
  // The polygon's slanted edge runs from (90, 90) with slope 1100 / 2000: above it is outside.
  image_.Fill(0xFFFFFFFFu);
  dc_->SelectPen(Pen::StockNull());
  dc_->SelectBrush(Brush::Solid(kRed));
  ASSERT_TRUE(dc_->Polygon(far));
  // At x = 10 the slanted edge is at about y = 50 and the level edge at 90, so 80 is inside and 40
  // is above the figure.
  EXPECT_EQ(At(10, 80), kRed);
  EXPECT_EQ(At(10, 40), kWhite);
  // A triangle whose cut corners once rounded to just beyond the square, again and again.
  const Point sliver[] = {{1577000000, 682000000}, {300000, 3800000}, {-2300000, -4100000}};
  // Only the result is checked: the call has to return and report success, whatever part of the
  // figure reaches the image.
  EXPECT_TRUE(dc_->Polygon(sliver));
}

}  // namespace
}  // namespace fw_draw_device_context_test
