// Tests of text through the drawing context: face mapping to the Liberation fonts, extents,
// metrics, fitting, output position, alignment, escapement and the end ellipsis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/FontFaces.h"
#include "fw/draw/TextEngine.h"

namespace fw_draw_text_test {
namespace {

using fw::ColorRef;
using fw::DeviceContext;
using fw::ImageBuffer;
using fw::MakeColor;
using fw::Rect;
using fw::Size;

constexpr ColorRef kWhite = MakeColor(255, 255, 255);

fw::LogFont MakeLogFont(const wchar_t* face, int height, int escapement = 0) {
  fw::LogFont font;
  font.height = height;
  font.escapement = escapement;
  font.orientation = escapement;
  std::wcsncpy(font.faceName, face, fw::LogFont::kFaceNameSize - 1);
  return font;
}

// Bounding box of the pixels that are not white; empty when there are none.
Rect InkBox(const ImageBuffer& image) {
  Rect box{image.Width(), image.Height(), -1, -1};
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (fw::PixelToColor(image.Pixel(x, y)) == kWhite) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  if (box.right < 0) return {};
  return box;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = DeviceContext::ForImage(image_);
    ASSERT_NE(dc_, nullptr);
  }
  void Use(const wchar_t* face, int height, int escapement = 0) {
    auto font = fw::Font::Create(MakeLogFont(face, height, escapement));
    ASSERT_NE(font, nullptr);
    dc_->SelectFont(font);
  }

  ImageBuffer image_{300, 200, 0xFFFFFFFFu};
  std::unique_ptr<DeviceContext> dc_;
};

TEST(FontFacesTest, ProgramFacesMapToLiberation) {
  struct Case {
    const wchar_t* face;
    const char* family;
  };
  const Case cases[] = {{L"Arial", "Liberation Sans"},
                        {L"arial", "Liberation Sans"},
                        {L"Times New Roman", "Liberation Serif"},
                        {L"Courier New", "Liberation Mono"},
                        {L"", "Liberation Sans"},
                        {L"DejaVu Sans", "DejaVu Sans"}};
  for (const Case& c : cases) EXPECT_EQ(fw::FontFaces::FamilyFor(c.face), c.family);
}

TEST(FontFacesTest, UnterminatedFaceNameMakesNoFont) {
  fw::LogFont font;
  for (wchar_t& c : font.faceName) c = L'A';
  EXPECT_EQ(fw::Font::Create(font), nullptr);
}

TEST_F(TextTest, ExtentsAndMetricsOfTheThreeFaces) {
  for (const wchar_t* face : {L"Arial", L"Times New Roman", L"Courier New"}) {
    SCOPED_TRACE(fw::FontFaces::FamilyFor(face));
    Use(face, -20);
    Size size;
    ASSERT_TRUE(dc_->GetTextExtent(L"Scene 12", size));
    EXPECT_GT(size.cx, 40);
    EXPECT_LT(size.cx, 160);
    fw::TextMetrics metrics;
    ASSERT_TRUE(dc_->GetTextMetrics(metrics));
    EXPECT_EQ(size.cy, metrics.height);
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    // An em of 20 pixels: the cell is a little taller, with that much internal leading.
    EXPECT_GE(metrics.height, 20);
    EXPECT_LE(metrics.height, 26);
    EXPECT_EQ(metrics.internalLeading, metrics.height - 20);
    EXPECT_GT(metrics.aveCharWidth, 0);
    EXPECT_GE(metrics.maxCharWidth, metrics.aveCharWidth);
  }
}

TEST_F(TextTest, MonospacedFaceHasEqualAdvances) {
  Use(L"Courier New", -20);
  Size one, ten;
  ASSERT_TRUE(dc_->GetTextExtent(L"i", one));
  ASSERT_TRUE(dc_->GetTextExtent(L"iiiiiWWWWW", ten));
  EXPECT_NEAR(ten.cx, 10 * one.cx, 5);
  // Liberation Mono advances are 0.6 em.
  EXPECT_EQ(one.cx, 12);
}

TEST_F(TextTest, PositiveHeightIsTheCellHeight) {
  Use(L"Arial", 30);
  fw::TextMetrics metrics;
  ASSERT_TRUE(dc_->GetTextMetrics(metrics));
  EXPECT_NEAR(metrics.height, 30, 1);
  EXPECT_GT(metrics.internalLeading, 0);
}

TEST_F(TextTest, ExtentsFollowTheMapping) {
  Use(L"Arial", -20);
  Size pixels;
  ASSERT_TRUE(dc_->GetTextExtent(L"Hello", pixels));
  // Two logical units per pixel: the same font height in logical units is half as big on
  // the device, and the extent in logical units is then the same number.
  dc_->SetMapMode(fw::kMmIsotropic);
  dc_->SetWindowExt(2, 2);
  dc_->SetViewportExt(1, -1);
  Size logical;
  ASSERT_TRUE(dc_->GetTextExtent(L"Hello", logical));
  EXPECT_NEAR(logical.cx, pixels.cx, 2);
  Use(L"Arial", -40);
  ASSERT_TRUE(dc_->GetTextExtent(L"Hello", logical));
  EXPECT_NEAR(logical.cx, 2 * pixels.cx, 3);
}

TEST_F(TextTest, TheSameTextIsMeasuredAgainWhenTheFontOrItsPlacementChanges) {
  // Extents of one text are kept while the font looks the same; every change shows.
  const std::wstring text = L"Hello, Wilma";
  auto measure = [&] {
    Size size;
    EXPECT_TRUE(dc_->GetTextExtent(text, size));
    return size.cx;
  };
  Use(L"Arial", -20);
  const int regular = measure();
  Use(L"Arial", -20);  // another font object with the same look
  EXPECT_EQ(measure(), regular);
  Use(L"Arial", -40);
  EXPECT_GT(measure(), regular * 3 / 2);
  auto bold = MakeLogFont(L"Arial", -20);
  bold.weight = 700;
  dc_->SelectFont(fw::Font::Create(bold));
  const int boldWidth = measure();
  EXPECT_GT(boldWidth, regular);
  Use(L"Courier New", -20);
  EXPECT_NE(measure(), regular);
  Use(L"Arial", -20);
  EXPECT_EQ(measure(), regular);
  dc_->SetExactTextPositions(true);
  EXPECT_NEAR(measure(), regular, 3);
}

TEST_F(TextTest, MetricsWhileSwitchingFontsAreThoseOfAFreshContext) {
  // The context keeps the metrics of each look it measured; going back and forth between
  // looks that differ in one way each must answer as a context measuring the look first.
  struct Look {
    const char* name;
    const wchar_t* face;
    int height;
    int weight;
    bool italic;
    bool underline;
    bool exact;
  };
  const Look looks[] = {
      {"regular", L"Arial", -20, 400, false, false, false},
      {"larger", L"Arial", -23, 400, false, false, false},
      {"bold", L"Arial", -20, 700, false, false, false},
      {"italic", L"Arial", -20, 400, true, false, false},
      {"underlined", L"Arial", -20, 400, false, true, false},
      {"other face", L"Courier New", -20, 400, false, false, false},
      {"exact positions", L"Times New Roman", -7, 400, false, false, true},
      {"rounded positions", L"Times New Roman", -7, 400, false, false, false},
  };
  const auto select = [](DeviceContext& dc, const Look& look) {
    fw::LogFont font = MakeLogFont(look.face, look.height);
    font.weight = look.weight;
    font.italic = look.italic ? 1 : 0;
    font.underline = look.underline ? 1 : 0;
    dc.SetExactTextPositions(look.exact);
    dc.SelectFont(fw::Font::Create(font));
  };
  const auto same = [](const fw::TextMetrics& a, const fw::TextMetrics& b) {
    return a.ascent == b.ascent && a.descent == b.descent && a.height == b.height &&
           a.internalLeading == b.internalLeading && a.aveCharWidth == b.aveCharWidth &&
           a.maxCharWidth == b.maxCharWidth;
  };
  for (int round = 0; round < 2; ++round) {
    for (const Look& look : looks) {
      SCOPED_TRACE(std::string(look.name) + ", round " + std::to_string(round));
      ImageBuffer image{10, 10, 0xFFFFFFFFu};
      auto fresh = DeviceContext::ForImage(image);
      ASSERT_NE(fresh, nullptr);
      select(*fresh, look);
      fw::TextMetrics expected;
      ASSERT_TRUE(fresh->GetTextMetrics(expected));
      select(*dc_, look);
      fw::TextMetrics metrics;
      ASSERT_TRUE(dc_->GetTextMetrics(metrics));
      EXPECT_TRUE(same(metrics, expected));
    }
  }
}

TEST_F(TextTest, TextsMeasuredBeforeAnswerForThemselves) {
  // The engine keeps the texts it laid out; pen positions and output after a text measured
  // earlier belong to that text, not to the one laid out last.
  Use(L"Courier New", -20);  // 12 pixels a character
  Size size;
  ASSERT_TRUE(dc_->GetTextExtent(L"ab", size));
  const int shortWidth = size.cx;
  ASSERT_TRUE(dc_->GetTextExtent(L"abcdefgh", size));
  ASSERT_TRUE(dc_->GetTextExtent(L"ab", size));
  EXPECT_EQ(size.cx, shortWidth);
  int fit = -1;
  std::vector<int> extents;
  ASSERT_TRUE(dc_->GetTextExtentEx(L"abcdefgh", 1000, fit, &extents));
  ASSERT_EQ(extents.size(), 8u);
  ASSERT_TRUE(dc_->GetTextExtentEx(L"ab", 1000, fit, &extents));
  EXPECT_EQ(extents, (std::vector<int>{12, 24}));
  ASSERT_TRUE(dc_->GetTextExtentEx(L"abcdefgh", 1000, fit, &extents));
  EXPECT_EQ(extents.back(), 96);

  // Drawing a text measured before draws that text.
  ImageBuffer fresh{300, 200, 0xFFFFFFFFu};
  auto reference = DeviceContext::ForImage(fresh);
  ASSERT_NE(reference, nullptr);
  reference->SelectFont(fw::Font::Create(MakeLogFont(L"Courier New", -20)));
  ASSERT_TRUE(reference->TextOut(10, 10, L"ab"));
  ASSERT_TRUE(dc_->GetTextExtent(L"abcdefgh", size));
  ASSERT_TRUE(dc_->TextOut(10, 10, L"ab"));
  EXPECT_EQ(InkBox(image_), InkBox(fresh));
}

TEST_F(TextTest, SharedMeasurementsAreKeyedByEverythingThatChangesThem) {
  // Measurements are kept for every context of the thread and across font changes. A text
  // measured first in the base setting, then in a changed one, must measure as a fresh context
  // without any kept measurement measures it in the changed setting.
  const std::wstring text = L"Hello, Wilma";
  struct Measure {
    int cx = 0;
    int cy = 0;
    std::vector<int> carets;
    bool operator==(const Measure&) const = default;
  };
  const auto measure = [&](DeviceContext& dc) {
    Measure m;
    Size size;
    EXPECT_TRUE(dc.GetTextExtent(text, size));
    int fit = 0;
    EXPECT_TRUE(dc.GetTextExtentEx(text, 100000, fit, &m.carets));
    m.cx = size.cx;
    m.cy = size.cy;
    return m;
  };
  const auto font = [](const wchar_t* face, int height, int weight = 0, bool italic = false) {
    auto record = MakeLogFont(face, height);
    record.weight = weight;
    record.italic = italic ? 1 : 0;
    return fw::Font::Create(record);
  };
  const auto base = [&](DeviceContext& dc) { dc.SelectFont(font(L"Arial", -20)); };
  struct Change {
    const char* name;
    std::function<void(DeviceContext&)> apply;
    bool differs;  // the change shows in this text's extents
  };
  const std::vector<Change> changes = {
      {"same look", [&](DeviceContext& dc) { dc.SelectFont(font(L"Arial", -20)); }, false},
      {"size", [&](DeviceContext& dc) { dc.SelectFont(font(L"Arial", -23)); }, true},
      {"weight", [&](DeviceContext& dc) { dc.SelectFont(font(L"Arial", -20, 700)); }, true},
      {"slant", [&](DeviceContext& dc) { dc.SelectFont(font(L"Arial", -20, 0, true)); }, false},
      {"family", [&](DeviceContext& dc) { dc.SelectFont(font(L"Courier New", -20)); }, true},
      {"mapping",
       [&](DeviceContext& dc) {
         base(dc);
         dc.SetMapMode(fw::kMmIsotropic);
         dc.SetWindowExt(1, 1);
         dc.SetViewportExt(3, 3);
       },
       false},
      {"exact positions",
       [&](DeviceContext& dc) {
         base(dc);
         dc.SetExactTextPositions(true);
       },
       false},
      {"right to left",
       [&](DeviceContext& dc) {
         base(dc);
         dc.SetTextAlign(fw::kTaRtlReading);
       },
       false},
  };
  fw::TextEngine::ForgetMeasurements();
  base(*dc_);
  const Measure reference = measure(*dc_);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ImageBuffer image{300, 200, 0xFFFFFFFFu};
    auto warm = DeviceContext::ForImage(image);
    ASSERT_NE(warm, nullptr);
    base(*warm);
    EXPECT_EQ(measure(*warm), reference);  // kept from the first context
    change.apply(*warm);
    const Measure kept = measure(*warm);

    fw::TextEngine::ForgetMeasurements();
    ImageBuffer freshImage{300, 200, 0xFFFFFFFFu};
    auto fresh = DeviceContext::ForImage(freshImage);
    ASSERT_NE(fresh, nullptr);
    change.apply(*fresh);
    const Measure measured = measure(*fresh);
    EXPECT_EQ(kept, measured);
    if (change.differs) {
      EXPECT_NE(measured, reference);
    }
    // And the changed setting's measurement does not answer for the base one.
    ImageBuffer againImage{300, 200, 0xFFFFFFFFu};
    auto again = DeviceContext::ForImage(againImage);
    ASSERT_NE(again, nullptr);
    base(*again);
    EXPECT_EQ(measure(*again), reference);
  }
}

TEST_F(TextTest, ExactPositionsKeepSmallTextProportional) {
  // 100 logical units per pixel: a 700-unit font is 7 pixels high, where whole-pixel glyph
  // positions move each advance by up to half a pixel (50 units).
  Use(L"Arial", -700);
  dc_->SetMapMode(fw::kMmIsotropic);
  dc_->SetWindowExt(100, 100);
  dc_->SetViewportExt(1, -1);
  const std::wstring text = L"iiiiiiiiii lllll";
  Size rounded;
  ASSERT_TRUE(dc_->GetTextExtent(text, rounded));
  dc_->SetExactTextPositions(true);
  Size exact;
  ASSERT_TRUE(dc_->GetTextExtent(text, exact));
  // At one unit per pixel the font's advances show as they are.
  dc_->SetWindowExt(1, 1);
  dc_->SetViewportExt(1, -1);
  Size reference;
  ASSERT_TRUE(dc_->GetTextExtent(text, reference));
  EXPECT_NEAR(exact.cx, reference.cx, reference.cx / 200 + 1);
  EXPECT_GT(std::abs(rounded.cx - reference.cx), reference.cx / 50);
}

TEST_F(TextTest, ExtentExCountsTheCharactersThatFit) {
  Use(L"Courier New", -20);  // 12 pixels a character
  int fit = -1;
  std::vector<int> extents;
  ASSERT_TRUE(dc_->GetTextExtentEx(L"abcdefgh", 50, fit, &extents));
  EXPECT_EQ(fit, 4);
  ASSERT_EQ(extents.size(), 8u);
  EXPECT_EQ(extents[0], 12);
  EXPECT_EQ(extents[7], 96);
  ASSERT_TRUE(dc_->GetTextExtentEx(L"abc", 1000, fit, nullptr));
  EXPECT_EQ(fit, 3);
  ASSERT_TRUE(dc_->GetTextExtentEx(L"abc", 5, fit, nullptr));
  EXPECT_EQ(fit, 0);
  ASSERT_TRUE(dc_->GetTextExtentEx(L"", 5, fit, &extents));
  EXPECT_EQ(fit, 0);
  EXPECT_TRUE(extents.empty());
}

TEST_F(TextTest, AlignmentPlacesTheTextAroundTheReferencePoint) {
  Use(L"Arial", -24);
  Size size;
  ASSERT_TRUE(dc_->GetTextExtent(L"HHHH", size));
  dc_->SetBkMode(fw::kTransparent);
  struct Case {
    unsigned align;
    int left;    // expected left of the ink relative to x = 150
    int bottom;  // expected relation of the ink to y = 100: -1 above, 1 below
  };
  const Case cases[] = {{fw::kTaLeft | fw::kTaTop, 0, 1},
                        {fw::kTaRight | fw::kTaBottom, -size.cx, -1},
                        {fw::kTaCenter | fw::kTaBaseline, -size.cx / 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    image_.Fill(0xFFFFFFFFu);
    dc_->SetTextAlign(c.align);
    ASSERT_TRUE(dc_->TextOut(150, 100, L"HHHH"));
    const Rect ink = InkBox(image_);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_NEAR(ink.left - 150, c.left, 5);
    if (c.bottom > 0) {
      EXPECT_GE(ink.top, 100);
    } else {
      EXPECT_LE(ink.bottom, 101);
    }
  }
}

TEST_F(TextTest, TextColourAndOpaqueBackground) {
  Use(L"Arial", -24);
  dc_->SetTextColor(MakeColor(255, 0, 0));
  dc_->SetBkMode(fw::kOpaque);
  dc_->SetBkColor(MakeColor(0, 0, 255));
  ASSERT_TRUE(dc_->TextOut(10, 10, L"HI"));
  bool sawRed = false;
  for (int x = 10; x < 40; ++x) {
    for (int y = 10; y < 35; ++y) {
      if (fw::PixelToColor(image_.Pixel(x, y)) == MakeColor(255, 0, 0)) sawRed = true;
    }
  }
  EXPECT_TRUE(sawRed);
  EXPECT_EQ(fw::PixelToColor(image_.Pixel(11, 11)), MakeColor(0, 0, 255));
}

TEST_F(TextTest, EscapementTurnsTheText) {
  Use(L"Arial", -24, 900);  // a quarter turn counterclockwise: the text runs upward
  dc_->SetBkMode(fw::kTransparent);
  ASSERT_TRUE(dc_->TextOut(150, 150, L"HHHHHH"));
  const Rect ink = InkBox(image_);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 152);
  EXPECT_GE(ink.left, 148);
}

TEST_F(TextTest, ClippedExtTextOutStaysInItsRectangle) {
  Use(L"Arial", -40);
  dc_->SetBkMode(fw::kTransparent);
  const Rect clip{10, 10, 40, 60};
  ASSERT_TRUE(dc_->ExtTextOut(10, 10, fw::kEtoClipped, &clip, L"WWWWWW"));
  const Rect ink = InkBox(image_);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.right, 40);
  dc_->SetBkColor(MakeColor(0, 255, 0));
  const Rect fill{100, 100, 120, 120};
  ASSERT_TRUE(dc_->ExtTextOut(100, 100, fw::kEtoOpaque, &fill, L""));
  EXPECT_EQ(fw::PixelToColor(image_.Pixel(119, 119)), MakeColor(0, 255, 0));
}

TEST_F(TextTest, EndEllipsisKeepsALeadingPartInsideTheRectangle) {
  Use(L"Arial", -20);
  dc_->SetBkMode(fw::kTransparent);
  struct Case {
    const char* name;
    std::wstring text;
    Rect rect;
    bool cut;
  };
  const Case cases[] = {
      {"fits", L"Scene 1", {10, 10, 290, 50}, false},
      {"cut", L"A long attachment name that cannot fit", {10, 10, 110, 50}, true},
      // Line breaks do not start a second line.
      {"line break", L"One\nTwo", {10, 10, 290, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.Fill(0xFFFFFFFFu);
    std::wstring drawn;
    ASSERT_TRUE(dc_->DrawTextEndEllipsis(c.rect, c.text, drawn));
    if (c.cut) {
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.back(), L'\u2026');
      EXPECT_LT(drawn.size(), c.text.size());
      EXPECT_EQ(c.text.substr(0, drawn.size() - 1), drawn.substr(0, drawn.size() - 1));
    } else {
      EXPECT_EQ(drawn, c.text);
    }
    const Rect ink = InkBox(image_);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, c.rect.left);
    EXPECT_LE(ink.right, c.rect.right);
    EXPECT_GE(ink.top, c.rect.top);
    EXPECT_LE(ink.bottom, c.rect.bottom);
    // One line of a 20-pixel font, vertically centred.
    EXPECT_LT(ink.bottom - ink.top, 30);
    EXPECT_NEAR(ink.top - c.rect.top, c.rect.bottom - ink.bottom, 8);
  }
}

}  // namespace
}  // namespace fw_draw_text_test
