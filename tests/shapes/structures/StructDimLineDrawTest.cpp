// The structure dimension line's drawing: the XOR bitmap on screen (drawn twice, the pixels come
// back), the shortest line shown on screen, moves and scrolls against the cache, nothing for an
// empty label, and goldens of lines shown on screen and printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/StructDimLine.h"
#include "support/GoldenImage.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

#include "DimLineTestKit.h"
#include "TestTreePaths.h"

namespace shapes_structures_struct_dim_line_draw_test {
namespace {

namespace fs = std::filesystem;
using dimline_test::DimLine;
using dimline_test::kUnitsPerPixel;
using dimline_test::Screen;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;  // as the image keeps it: 0xRRGGBB

fs::path GoldenPath(const char* name) {
  // PYR_SOURCE_TREE has to be a string literal, since it is joined to the path beside it at
  // compile time.
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/structures") / "golden" / name;
}

// googletest builds a new fixture for each test, so screen_ starts without the drawing of an
// earlier one.
class StructDimLineDraw : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  // The label is laid out right away, because a line without a label rect draws nothing at all.
  std::unique_ptr<kStructDimLine> Laid(SPoint start, SPoint end, const std::wstring& label) {
    auto line = DimLine(start, end, label);
    line->LayoutLabelBeside(screen_.Sdc(), measure_.Dc());
    return line;
  }

  // A plan's dimension lines: along the bottom, up the right side, a slanted one and one that
  // runs right to left.
  std::vector<std::unique_ptr<kStructDimLine>> Plan() {
    // With ten units to a pixel the 400 x 200 screen shows 4000 x 2000 units, so the four lines
    // lie wholly on it.
    std::vector<std::unique_ptr<kStructDimLine>> lines;
    lines.push_back(Laid(SPoint(300, 300), SPoint(3300, 300), L"25' 0\""));
    lines.push_back(Laid(SPoint(3700, 300), SPoint(3700, 1800), L"12' 6\""));
    lines.push_back(Laid(SPoint(300, 900), SPoint(2700, 1800), L"21' 4\""));
    lines.push_back(Laid(SPoint(3300, 1100), SPoint(1500, 1100), L"15'"));
    return lines;
  }

  Screen screen_{400, 200};
  dimline_test::Measure measure_;
  test::TempTree tree_;
};

TEST_F(StructDimLineDraw, OnScreenTheLinesShowBlueWithBlackTextAndADrawingTwiceRemovesThem) {
  // This copy of the pixels is what the second drawing has to bring back exactly.
  const std::vector<std::uint32_t> before = screen_.Pixels();
  auto lines = Plan();
  for (auto& line : lines) line->Rira(screen_.Sdc());
  for (const auto& line : lines) {
    EXPECT_TRUE(line->Qry_Drawn());
    EXPECT_NE(line->Qry_Bitmap(), nullptr);
  }
  int blue = 0;
  int dark = 0;
  for (const std::uint32_t pixel : screen_.Pixels()) {
    blue += pixel == kBlue ? 1 : 0;
    // A pixel is dark when all three channels are below 96, which takes in the softened edges of
    // black text. The lines' blue has a full blue channel and is not counted.
    dark += ((pixel >> 16) & 0xFF) < 96 && ((pixel >> 8) & 0xFF) < 96 && (pixel & 0xFF) < 96;
  }
  EXPECT_GT(blue, 400);
  EXPECT_GT(dark, 50);
  // The last argument is one five-hundredth of the image's 80000 pixels: 160.
  EXPECT_TRUE(test::ImageMatchesGolden(screen_.Image(), GoldenPath("dimlines-screen.png"),
                                       tree_.Root() / "dimlines-screen.png", 400 * 200 / 500));
  // The bitmap is combined with the screen by XOR, so the same bitmap at the same place cancels
  // itself. This works only if nothing about the lines changed since the first drawing.
  for (auto& line : lines) line->Rira(screen_.Sdc());
  EXPECT_EQ(screen_.Pixels(), before);
}

TEST_F(StructDimLineDraw, PrintedTheLinesDrawWithThePenAndTheLabel) {
  auto lines = Plan();
  // Printing goes past the bitmap and leaves the drawn flag alone, so it does not disturb the
  // pairing of XOR drawings on screen.
  for (auto& line : lines) line->RiraForPrint(screen_.Sdc());
  for (const auto& line : lines) {
    EXPECT_FALSE(line->Qry_Drawn());
    EXPECT_EQ(line->Qry_Bitmap(), nullptr);
  }
  EXPECT_TRUE(test::ImageMatchesGolden(screen_.Image(), GoldenPath("dimlines-print.png"),
                                       tree_.Root() / "dimlines-print.png", 400 * 200 / 500));
}

TEST_F(StructDimLineDraw, LinesOfTwelvePixelsOrLessAreNotOnScreenButPrint) {
  const struct {
    const char* name;
    std::int32_t pixels;
    bool onScreen;
  } cases[] = {
      {"10 pixels", 10, false},
      // Pulled in by 2 pixels at each end: 12 left.
      {"16 pixels", 16, false},
      {"17 pixels", 17, true},
  };
  // The pull-in takes 4 pixels off the length and what is left must be more than 12: 16 - 4 = 12
  // is not shown, 17 - 4 = 13 is. The row of 10 pixels is too short from the start.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(200, 100);
    auto line = DimLine(SPoint(500, 500), SPoint(500 + c.pixels * kUnitsPerPixel, 500), L"1'");
    line->LayoutLabelBeside(screen.Sdc(), measure_.Dc());
    line->RiraCached(screen.Sdc());
    EXPECT_EQ(line->Qry_Bitmap() != nullptr, c.onScreen);
    EXPECT_EQ(line->Qry_Drawn(), c.onScreen);
    EXPECT_EQ(screen.Inked() > 0, c.onScreen);
    // The print goes to an image of its own, so its ink cannot come from the drawing on screen.
    Screen paper(200, 100);
    line->RiraForPrint(paper.Sdc());
    EXPECT_GT(paper.Inked(), 0);
  }
}

TEST_F(StructDimLineDraw, ABitmapTooLargeToHaveLeavesTheLineUndrawnOnScreen) {
  const struct {
    const char* name;
    SPoint end;
  } cases[] = {
      // 40000 pixels: past the largest side of an image.
      {"too long", {400000, 300}},
      // 8000 x 8000 pixels: past the pixel budget.
      {"too large", {80000, 80300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(400, 200);
    auto line = DimLine(SPoint(0, 300), c.end, L"3333' 4\"");
    line->LayoutLabelBeside(screen.Sdc(), measure_.Dc());
    // When no bitmap can be had the draw gives up without an exception, and the line must not
    // count as drawn: a later draw would otherwise be taken for the one that removes it.
    line->Rira(screen.Sdc());
    EXPECT_EQ(line->Qry_Bitmap(), nullptr);
    EXPECT_FALSE(line->Qry_Drawn());
    EXPECT_EQ(screen.Inked(), 0);
    // The screen is still blank here, so the ink found next comes from the print, which needs no
    // bitmap and has no such size limit.
    line->RiraForPrint(screen.Sdc());
    EXPECT_GT(screen.Inked(), 0);
  }
}

TEST_F(StructDimLineDraw, AMoveDropsTheBitmapAndTheNextDrawBuildsANewOne) {
  auto line = Laid(SPoint(300, 300), SPoint(3300, 300), L"25'");
  line->Rira(screen_.Sdc());
  ASSERT_TRUE(line->Qry_Drawn());
  const LRect before = line->Qry_BitmapRect();
  // The bitmap and the device rect belong to the old place, so the move drops both along with the
  // drawn flag.
  line->Offset(200, 300);
  EXPECT_FALSE(line->Qry_Drawn());
  EXPECT_EQ(line->Qry_Bitmap(), nullptr);
  EXPECT_TRUE(line->Qry_DeviceRect().IsEmpty());
  line->Rira(screen_.Sdc());
  EXPECT_TRUE(line->Qry_Drawn());
  EXPECT_NE(line->Qry_Bitmap(), nullptr);
  // The new bitmap rect is the old one moved by exactly (200, 300), so the rebuild gives the same
  // size.
  EXPECT_EQ(line->Qry_BitmapRect(),
            (LRect{before.left + 200, before.top + 300, before.right + 200, before.bottom + 300}));
}

TEST_F(StructDimLineDraw, AScrollEmptiesTheDeviceRectAndTheNextBlitFindsItsPlace) {
  auto line = Laid(SPoint(300, 300), SPoint(3300, 300), L"25'");
  line->Rira(screen_.Sdc());
  const fw::Rect first = line->Qry_DeviceRect();
  ASSERT_FALSE(first.IsEmpty());
  // While the origin stays the rect is reused: the second draw removes the first.
  line->Rira(screen_.Sdc());
  EXPECT_EQ(screen_.Inked(), 0);
  EXPECT_EQ(line->Qry_DeviceRect(), first);

  // Scrolled by (-30, 12) pixels: the blit follows the line.
  screen_.Sdc().ScrollBy(nullptr, -30, 12);
  line->Rira(screen_.Sdc());
  const fw::Rect moved = line->Qry_DeviceRect();
  EXPECT_EQ(moved,
            (fw::Rect{first.left - 30, first.top + 12, first.right - 30, first.bottom + 12}));
  // The pair of draws before the scroll left the screen blank. Ink left after this pair would mean
  // that its two blits landed in different places.
  line->Rira(screen_.Sdc());
  EXPECT_EQ(screen_.Inked(), 0);
}

TEST_F(StructDimLineDraw, WithoutALabelNothingIsDrawn) {
  const struct {
    const char* name;
    bool laidOut;
    const wchar_t* text;
  } cases[] = {
      {"no label rect", false, L"25'"},
      {"no label text", true, L""},
  };
  // Both the screen and the print drawing go to the same image, so one count of zero covers the
  // two. In the second row the layout runs before the text is emptied, which leaves a label rect
  // without a text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(400, 200);
    auto line = DimLine(SPoint(300, 300), SPoint(3300, 300), L"25'");
    if (c.laidOut) line->LayoutLabelBeside(screen.Sdc(), measure_.Dc());
    line->SetLabelText(c.text);
    line->Rira(screen.Sdc());
    line->RiraForPrint(screen.Sdc());
    EXPECT_EQ(screen.Inked(), 0);
    EXPECT_FALSE(line->Qry_Drawn());
  }
}

}  // namespace
}  // namespace shapes_structures_struct_dim_line_draw_test
