// The off-screen bitmap: refused sizes leave nothing created, the memory context draws in pixels,
// the copy takes the whole bitmap whatever mapping the drawing left, and a drawn test shape
// matches a reviewed golden image; fonts set for measuring give their line heights and replace
// one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "model/dc/Offscreen.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace model_dc_offscreen_test {
namespace {

namespace fs = std::filesystem;

// Takes kOffscreen through its cycle: Create makes the bitmap and its memory context, the test
// draws or sets a font on that context, and CopyToImage brings the pixels out as a 24-bit image
// for Rgb to read. A refused Create ends with no bitmap, even if there was one before. The golden
// test compares the output of DrawTestShape with a PNG kept in the source tree, which a run with
// PYR_WRITE_GOLDEN set writes anew. The font tests follow each selected font through weak pointers
// to see when it is released.
fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "settings" / "offscreen.png";
}

// 0xRRGGBB of a 24-bit image's pixel.
std::uint32_t Rgb(const CISImageEx& image, std::uint32_t x, std::uint32_t y) {
  // Rows are stepped by the stride, as they may be longer than three bytes per pixel. The product
  // is formed in size_t so that it does not wrap at 32 bits. Red comes first in memory: bytes 255,
  // 0, 0 give 0xFF0000.
  const std::uint8_t* p = image.GetBits() + std::size_t{y} * image.GetRowStride() + x * 3;
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

TEST(Offscreen, RefusedSizesLeaveNothingCreated) {
  struct Case {
    int width;
    int height;
  };
  // Besides zero and negative sides there are sizes whose sides are valid on their own but whose
  // area is not usable: 1 << 20 squared is 2^40 pixels, more than a 32-bit int can hold.
  const Case cases[] = {{0, 10},      {10, 0},           {-1, 5},
                        {5, -3},      {INT_MIN, 1},      {1 << 20, 1 << 20},
                        {INT_MAX, 1}, {INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Made anew for each case, so the single warning expected below belongs to this size alone.
    test::LogCapture log;
    kOffscreen offscreen;
    EXPECT_FALSE(offscreen.Create(c.width, c.height));
    EXPECT_FALSE(offscreen.IsCreated());
    EXPECT_EQ(offscreen.GetMemoryDC(), nullptr);
    CISImageEx image;
    EXPECT_FALSE(offscreen.CopyToImage(image));
    EXPECT_EQ(log.Count(Log::kWrn, "kOffscreen::Create", "no off-screen bitmap"), 1);
  }
}

TEST(Offscreen, CopyBeforeCreateLeavesTheImage) {
  kOffscreen offscreen;
  CISImageEx image;
  ASSERT_EQ(image.Allocate(2, 1, 8), 0u);
  EXPECT_FALSE(offscreen.CopyToImage(image));
  EXPECT_TRUE(image.HasBuffer());
  // A successful copy gives 24 bits per pixel, so the 8 shows that the refused copy did not touch
  // the image.
  EXPECT_EQ(image.m_nBitsPerPixel, 8u);
}

TEST(Offscreen, ARefusedSecondCreateReleasesTheFirstBitmap) {
  kOffscreen offscreen;
  ASSERT_TRUE(offscreen.Create(4, 4));
  // The refusal does not fall back to the 4 x 4 bitmap: the old one is given up as well. The
  // object stays usable, as the next Create shows.
  EXPECT_FALSE(offscreen.Create(0, 4));
  EXPECT_FALSE(offscreen.IsCreated());
  EXPECT_EQ(offscreen.GetMemoryDC(), nullptr);
  ASSERT_TRUE(offscreen.Create(3, 2));
  CISImageEx image;
  ASSERT_TRUE(offscreen.CopyToImage(image));
  EXPECT_EQ(image.m_nWidth, 3u);
  EXPECT_EQ(image.m_nHeight, 2u);
}

TEST(Offscreen, DrawsInPixelsAndCopiesTheWholeBitmap) {
  kOffscreen offscreen;
  ASSERT_TRUE(offscreen.Create(5, 4));
  fw::DeviceContext* dc = offscreen.GetMemoryDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetMapMode(), fw::kMmText);
  EXPECT_EQ(dc->DeviceWidth(), 5);
  EXPECT_EQ(dc->DeviceHeight(), 4);
  EXPECT_EQ(dc->LPtoDP(fw::Point{3, 2}), (fw::Point{3, 2}));
  // Right and bottom are exclusive, so {1, 1, 3, 2} covers x 1 and 2 in row 1 only.
  ASSERT_TRUE(dc->FillSolidRect({1, 1, 3, 2}, fw::MakeColor(255, 0, 0)));
  // The drawing leaves y up from the bottom edge; the copy still takes the bitmap as it is.
  dc->SetMapMode(fw::kMmAnisotropic);
  dc->SetViewportExt(1, -1);
  dc->SetViewportOrg(2, 4);
  CISImageEx image;
  ASSERT_TRUE(offscreen.CopyToImage(image));
  EXPECT_EQ(image.m_nWidth, 5u);
  EXPECT_EQ(image.m_nHeight, 4u);
  EXPECT_EQ(image.m_nBitsPerPixel, 24u);
  for (std::uint32_t y = 0; y < 4; ++y) {
    for (std::uint32_t x = 0; x < 5; ++x) {
      // Had the copy gone through the mapping left above, the red pixels would be shifted by 2 and
      // turned upside down. The pixels not drawn on are expected black, the state of a new bitmap.
      const bool red = y == 1 && (x == 1 || x == 2);
      EXPECT_EQ(Rgb(image, x, y), red ? 0xFF0000u : 0x000000u) << x << ", " << y;
    }
  }
  // Any change of mapping made for the copy has to be undone, because the caller may go on
  // drawing.
  EXPECT_EQ(dc->GetMapMode(), fw::kMmAnisotropic);
  EXPECT_EQ(dc->GetViewportOrg(), (fw::Point{2, 4}));
}

// A filled rectangle with a wide outline, a hatched ellipse with a dashed outline, and a text.
void DrawTestShape(fw::DeviceContext& dc) {
  // A new bitmap is black, so the white ground is painted first.
  dc.FillSolidRect({0, 0, 160, 96}, fw::MakeColor(255, 255, 255));
  dc.SelectPen(fw::Pen::Create({fw::kPsSolid, {3, 0}, fw::MakeColor(20, 40, 140)}));
  dc.SelectBrush(fw::Brush::Solid(fw::MakeColor(250, 200, 120)));
  dc.Rectangle({10, 10, 70, 60});
  dc.SelectPen(fw::Pen::Create({fw::kPsDash, {1, 0}, fw::MakeColor(0, 0, 0)}));
  dc.SelectBrush(fw::Brush::Create({fw::kBsHatched, fw::MakeColor(0, 140, 60), fw::kHsDiagCross}));
  // Leaves the ground visible between hatch lines and dashes; in opaque mode the gaps would be
  // filled with the background colour.
  dc.SetBkMode(fw::kTransparent);
  dc.Ellipse({82, 8, 152, 62});
  fw::LogFont font{};
  // A negative height asks for the character height, a positive one for the cell height.
  font.height = -15;
  std::wcscpy(font.faceName, L"Arial");
  dc.SelectFont(fw::Font::Create(font));
  dc.SetTextColor(fw::MakeColor(160, 20, 20));
  dc.TextOut(12, 70, L"Off-screen 1:1");
}

TEST(Offscreen, TestShapeMatchesTheReviewedGolden) {
  kOffscreen offscreen;
  ASSERT_TRUE(offscreen.Create(160, 96));
  DrawTestShape(*offscreen.GetMemoryDC());
  CISImageEx rendered;
  ASSERT_TRUE(offscreen.CopyToImage(rendered));
  test::TempTree tree;
  const std::wstring out = tree.Path("offscreen.png");
  ASSERT_EQ(rendered.SaveToFile(out, CISImageEx::kKindPng), 0u);
  const std::wstring golden = fw::FromPosixPath(GoldenPath());
  // Done before the golden file is loaded, so a run with this variable set compares the picture
  // with itself.
  if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
    ASSERT_EQ(rendered.SaveToFile(golden, CISImageEx::kKindPng), 0u);
  }
  CISImageEx want;
  ASSERT_EQ(want.LoadFromFile(golden, CISImageEx::kKindPng), 0u) << GoldenPath();
  // Rgb reads three bytes per pixel, and the loops use one x and y for both images, so depth and
  // size have to agree first.
  ASSERT_EQ(want.m_nBitsPerPixel, 24u);
  ASSERT_EQ(want.m_nWidth, rendered.m_nWidth);
  ASSERT_EQ(want.m_nHeight, rendered.m_nHeight);
  // Font rasterising may differ by a shade here and there; a drawing fault moves far more.
  int differing = 0;
  for (std::uint32_t y = 0; y < want.m_nHeight; ++y) {
    for (std::uint32_t x = 0; x < want.m_nWidth; ++x) {
      const std::uint32_t a = Rgb(rendered, x, y);
      const std::uint32_t b = Rgb(want, x, y);
      // The channel that differs most decides: red 0xFF against 0xE0 is 31 and passes, against
      // 0xC0 it is 63 and counts.
      int largest = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
      }
      if (largest > 48) ++differing;
    }
  }
  // 15360 pixels divided by 500 give 30 in whole numbers, so at most 29 pixels may differ.
  EXPECT_LT(differing, 160 * 96 / 500) << "rendered: " << tree.Root() / "offscreen.png";
}

}  // namespace

namespace {

fw::LogFont ArialOfHeight(std::int32_t height) {
  fw::LogFont font;
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

TEST(Offscreen, SetFontRecordsTheFontAndGivesItsLineHeight) {
  struct Case {
    std::int32_t height;
    std::int32_t recorded;
    std::int32_t lineHeight;
    std::int32_t argumentAfter;
  };
  // The expected line height is a tenth more than the height, rounded, but at least 2 more: 240
  // gives 264, 25 gives 28, 10 gives 12. The record keeps the sign it was given, while the
  // argument comes back negative. Height 0 is recorded as 1 and stays 0 in the argument.
  const Case cases[] = {
      {-240, -240, 264, -240}, {240, 240, 264, -240}, {10, 10, 12, -10},
      {25, 25, 28, -25},       {0, 1, 3, 0},          {1, 1, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    kOffscreen offscreen;
    ASSERT_TRUE(offscreen.Create(50, 50));
    fw::LogFont font = ArialOfHeight(c.height);
    offscreen.SetFont(font);
    EXPECT_EQ(offscreen.FontRecord().height, c.recorded);
    EXPECT_EQ(offscreen.LineHeight(), c.lineHeight);
    EXPECT_EQ(font.height, c.argumentAfter);
    const auto& selected = offscreen.GetMemoryDC()->CurrentFont();
    ASSERT_NE(selected, nullptr);
    // The selected font is made from the changed argument, not from the record: 240 is recorded,
    // -240 is selected.
    EXPECT_EQ(selected->Description().height, c.argumentAfter);
  }
}

TEST(Offscreen, SetFontBeforeCreateOnlyRecords) {
  kOffscreen offscreen;
  fw::LogFont font = ArialOfHeight(300);
  offscreen.SetFont(font);
  EXPECT_EQ(offscreen.FontRecord(), ArialOfHeight(300));
  // Without a context the sign is not turned, and no line height is worked out.
  EXPECT_EQ(font.height, 300);
  EXPECT_EQ(offscreen.LineHeight(), 0);
}

TEST(Offscreen, EachSetFontReleasesTheFontSetBefore) {
  kOffscreen offscreen;
  ASSERT_TRUE(offscreen.Create(50, 50));
  fw::DeviceContext& dc = *offscreen.GetMemoryDC();
  // Weak pointers, so that the test itself does not keep a font alive.
  std::vector<std::weak_ptr<const fw::Font>> set;
  for (std::int32_t height : {100, 200, 300}) {
    fw::LogFont font = ArialOfHeight(height);
    offscreen.SetFont(font);
    set.emplace_back(dc.CurrentFont());
  }
  EXPECT_TRUE(set[0].expired());
  EXPECT_TRUE(set[1].expired());
  ASSERT_FALSE(set[2].expired());
  EXPECT_EQ(set[2].lock()->Description().height, -300);
  // 300 plus a tenth.
  EXPECT_EQ(offscreen.LineHeight(), 330);
  // A new bitmap gives the context's own font back and drops the last one set.
  ASSERT_TRUE(offscreen.Create(60, 60));
  EXPECT_TRUE(set[2].expired());
}

}  // namespace
}  // namespace model_dc_offscreen_test
