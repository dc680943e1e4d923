// The text node drawn on an image: lines laid out into the layout cache and reused, text drawn
// inside its rect at every alignment and angle, the measure of the laid-out text, and the font
// shrunk until the text fits.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_style_style_text_draw_test {
namespace {

// One logical unit is one twip on paper.
const kScale kTwips(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
// Twips of one pixel at 96 dots per inch.
constexpr int kUnitsPerPixel = 15;
// At 1440 units to the inch this is 12 points, and 240 / 15 = 16 pixels on the test image.
constexpr int kFontHeight = 240;
constexpr double kPi = 3.14159265358979;
const std::wstring kSentence = L"The quick brown fox jumps over the lazy dog";

struct TextInRect {
  const wchar_t* text;
  LRect rect;
};

// Looks at the blue byte alone, which is 0 for black and 0xFF for white. Pure red, 0xFF0000,
// therefore counts as dark too, and a faint antialiased edge with blue above 128 does not.
bool IsDark(std::uint32_t argb) { return (argb & 0xFF) <= 128; }

// Holds an image, a device context on it and an SDC on that. A test sets font and alignment on the
// SDC, then calls MakeText, which copies them, then draws and reads the result back from the
// pixels.
class StyleTextDrawTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The profile has to be in place before CKVSettings is constructed.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nGrayInactiveLayers=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // 400 by 300 pixels cover logical x from 0 to 6000 and y from 0 to 4500, so the rects used by
    // the tests lie within the image.
    MakeSdc(400, 300);
  }

  // Logical y grows upward from the image's bottom edge.
  SDC& MakeSdc(int width, int height) {
    // The SDC was built on *device_, so it goes before that device is replaced.
    sdc_.reset();
    image_ = std::make_unique<fw::ImageBuffer>(width, height);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, kTwips, 1);
    // Device x is logical x / 15 and device y is height - logical y / 15. In an image 300 pixels
    // high, logical y 3000 lands on row 300 - 200 = 100.
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(kUnitsPerPixel, kUnitsPerPixel);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(0, height);
    sdc_->SaveMapping();
    // Goes through sdc_, so it has to follow the construction of the SDC.
    UseFont(kFontHeight);
    return *sdc_;
  }

  // The height is positive, that is in logical units; negative heights are paper heights, which
  // the node's Scale leaves alone.
  static fw::LogFont Arial(int height) {
    fw::LogFont font{};
    font.height = height;
    font.charSet = 1;
    std::wcscpy(font.faceName, L"Arial");
    return font;
  }

  // Changes the context alone. A node made earlier keeps the font it was constructed with.
  void UseFont(int height) { sdc_->SelectFont(Arial(height)); }

  // A node whose font and alignments are those of the context, so applying its chain changes
  // nothing the test does not set itself.
  std::unique_ptr<ksText> MakeText(const std::wstring& text, std::uint8_t constraints = 1) {
    // Reads the context as it is now, so UseFont and Align have to be called before this. The
    // constructor sets no include bits, which is why a later UseFont still decides the font a draw
    // uses.
    fw::LogFont current;
    sdc_->Qry_CurrentFont(current);
    auto node = std::make_unique<ksText>(current, sdc_->textAlignH, sdc_->textAlignV);
    node->SetText(text);
    node->Constraints = constraints;
    return node;
  }

  // Horizontally 0 is left, 1 centre and 2 right; vertically 0 is top, 1 middle and 2 bottom.
  void Align(std::uint8_t horizontal, std::uint8_t vertical) {
    sdc_->textAlignH = horizontal;
    sdc_->textAlignV = vertical;
  }

  void Clear() {
    // Drawing still pending in the device must reach the image first, or it could land on the
    // fresh white.
    device_->Flush();
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) image_->SetPixel(x, y, 0xFFFFFFFFu);
    }
  }

  // Bounding box in logical units of the pixels that match; false when none. A pixel counts at
  // its top-left corner.
  bool PixelBox(LRect& box, const std::function<bool(std::uint32_t)>& match) {
    // Pending drawing has to be in the image before its pixels are read.
    device_->Flush();
    bool any = false;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) {
        if (!match(image_->Pixel(x, y))) continue;
        // Undoes the mapping of MakeSdc: with a height of 300, pixel (20, 100) becomes logical
        // (300, 3000).
        const fw::Point p = device_->DPtoLP(fw::Point{x, y});
        // The first match seeds the box, so the caller may pass it uninitialised. Without a match
        // the box is left untouched and must not be read.
        if (!any) box = {p.x, p.y, p.x, p.y};
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        // Logical y grows upward, so the top edge is the largest y and the bottom edge the
        // smallest.
        box.top = std::max(box.top, p.y);
        box.bottom = std::min(box.bottom, p.y);
        any = true;
      }
    }
    return any;
  }

  bool InkBox(LRect& box) { return PixelBox(box, IsDark); }

  // The box lies inside the rect, give or take a pixel.
  static void ExpectInside(const LRect& box, const LRect& rect, const std::string& label) {
    // The slack of 15 units absorbs the rounding between pixels and logical units. The checks are
    // not fatal, so one call can report several sides, with the label naming the case.
    EXPECT_GE(box.left, rect.left - kUnitsPerPixel) << label;
    EXPECT_LE(box.right, rect.right + kUnitsPerPixel) << label;
    EXPECT_LE(box.top, rect.top + kUnitsPerPixel) << label;
    EXPECT_GE(box.bottom, rect.bottom - kUnitsPerPixel) << label;
  }

  // Members are destroyed in reverse order: the SDC goes before its device, the device before its
  // image, and the settings before the directory that holds their profile.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

// ---- Margins ----

TEST_F(StyleTextDrawTest, LayoutAndMeasureInsetTheRectByTheMarginRuleOfTheHeightOfA) {
  struct Case {
    std::int16_t marginPts;
    int leftRight;  // percent of the height of "A"
    int topBottom;
  };
  // A positive margin gives 20 percent at the sides and 10 at top and bottom, a negative one its
  // own absolute value as percent on all four sides, and zero no inset.
  const Case cases[] = {{3, 20, 10}, {-15, 15, 15}, {0, 0, 0}};
  // Measured in the context's current font. If h were 200, the margin 3 would turn the rect into
  // 1540, 3980, 4460, 1520.
  const std::int32_t h = sdc_->TextExtent(L"A").cy;
  ASSERT_GT(h, 1);
  const LRect rect{1500, 4000, 4500, 1500};
  for (const Case& c : cases) {
    const LRect expected{rect.left + h * c.leftRight / 100, rect.top - h * c.topBottom / 100,
                         rect.right - h * c.leftRight / 100, rect.bottom + h * c.topBottom / 100};
    auto node = MakeText(L"Margins");
    node->MarginPts = c.marginPts;
    // LayoutText insets the rect it is given in place, so it works on a copy. Qry_TextRect does
    // the same to its second argument below.
    LRect drawn = rect;
    node->LayoutText(*sdc_, drawn, 0.0);
    EXPECT_EQ(drawn, expected) << c.marginPts;
    LRect measured = rect;
    LRect out;
    node->Qry_TextRect(out, measured, 0.0, *sdc_, *node);
    EXPECT_EQ(measured, expected) << c.marginPts;
  }
}

// ---- LayoutText ----

TEST_F(StyleTextDrawTest, LayoutTextDrawsInsideTheInsetRectAtEveryAlignment) {
  const LRect rect{600, 4000, 5400, 300};
  // (4000 + 300) / 2 = 2150. The vertical checks compare the ink with this line.
  const std::int32_t middle = (rect.top + rect.bottom) / 2;
  for (std::uint8_t horizontal = 0; horizontal < 3; ++horizontal) {
    for (std::uint8_t vertical = 0; vertical < 3; ++vertical) {
      const std::string label =
          "align " + std::to_string(horizontal) + "/" + std::to_string(vertical);
      // Ink left from the previous alignment would widen the box measured for this one.
      Clear();
      Align(horizontal, vertical);
      auto node = MakeText(L"Hello there\rsecond line");
      LRect inset = rect;
      node->LayoutText(*sdc_, inset, 0.0);
      LRect ink;
      ASSERT_TRUE(InkBox(ink)) << label;
      ExpectInside(ink, inset, label);
      // The cached corners enclose the drawn text, a tighter bound than the inset rect.
      ExpectInside(ink, QuadBoundRect(node->LayoutCache->corners), label);
      // Three pixels, 45 units, leave room for the blank space beside a glyph and for pale edge
      // pixels that IsDark skips.
      constexpr int kSlack = 3 * kUnitsPerPixel;
      if (horizontal == 0) {
        EXPECT_LE(ink.left, inset.left + kSlack) << label;
      }
      if (horizontal == 2) {
        EXPECT_GE(ink.right, inset.right - kSlack) << label;
      }
      if (horizontal == 1) {
        EXPECT_NEAR((ink.left + ink.right) / 2, (inset.left + inset.right) / 2, kSlack) << label;
      }
      // Two lines of a 240 unit font are far shorter than half the rect, so text aligned to the
      // top stays wholly above the middle and text aligned to the bottom wholly below it.
      if (vertical == 0) {
        EXPECT_GT(ink.bottom, middle) << label;
      }
      if (vertical == 2) {
        EXPECT_LT(ink.top, middle) << label;
      }
      if (vertical == 1) {
        EXPECT_TRUE(ink.top > middle && ink.bottom < middle) << label;
      }
    }
  }
}

TEST_F(StyleTextDrawTest, LayoutTextStoresTheLinesAndMeasuresOfItsLayout) {
  Align(0, 0);
  auto node = MakeText(kSentence, SDC::kWrapBreakWords);
  LRect rect{300, 4000, 2700, 300};
  // Taken before the draw because LayoutText insets the rect. The cache is keyed by this full
  // width of 2400, while the lines are broken to the narrower inset width.
  const std::int32_t widthBefore = rect.right - rect.left;
  node->LayoutText(*sdc_, rect, 0.0);
  ASSERT_NE(node->LayoutCache, nullptr);
  const ksText::TextLayoutCache& cache = *node->LayoutCache;
  ASSERT_GT(cache.lines.size(), 2u);
  std::wstring joined;
  for (const std::wstring& line : cache.lines) {
    EXPECT_LE(sdc_->TextExtent(line).cx, rect.right - rect.left) << line.c_str();
    // A break replaces the space between two words, so joining the lines with single spaces has to
    // give back the sentence, with no word lost, split or repeated.
    joined += (joined.empty() ? L"" : L" ") + line;
  }
  EXPECT_EQ(joined, kSentence);
  EXPECT_EQ(cache.width, widthBefore);
  EXPECT_EQ(cache.mode, SDC::kWrapBreakWords);
  EXPECT_EQ(cache.extentCy, static_cast<std::int32_t>(cache.lines.size()) * sdc_->lineHeight);
  // The extent of a fixed string stands for the font: FindCachedLayout compares these two numbers
  // to tell whether the font is still the same.
  const fw::Size reference = sdc_->TextExtent(ksText::kReferenceString);
  EXPECT_EQ(cache.referenceCx, reference.cx);
  EXPECT_EQ(cache.referenceCy, reference.cy);
  EXPECT_EQ(cache.fontHeight, sdc_->fontHeight);
  LRect ink;
  ASSERT_TRUE(InkBox(ink));
  // Shows that the lines are drawn below one another: ink from two lines or fewer could not be
  // this tall.
  EXPECT_GT(ink.top - ink.bottom, 2 * sdc_->lineHeight);
  ExpectInside(ink, rect, "wrapped");
}

TEST_F(StyleTextDrawTest, BlankTextDrawsNothingAndKeepsItsRect) {
  // No text, blanks alone, and blanks around a line break. LayoutText returns before it applies
  // the margins, so even the inset is missing.
  for (const wchar_t* text : {L"", L"   ", L" \r\n "}) {
    auto node = MakeText(text);
    LRect rect{300, 4000, 2700, 300};
    const LRect before = rect;
    node->LayoutText(*sdc_, rect, 0.0);
    EXPECT_EQ(rect, before);
    EXPECT_EQ(node->LayoutCache, nullptr);
    LRect ink;
    // There is no Clear in this test; it relies on a new image having no dark pixels.
    EXPECT_FALSE(InkBox(ink));
  }
}

TEST_F(StyleTextDrawTest, TurnedTextIsDrawnInsideItsTurnedCorners) {
  Align(1, 1);
  // A quarter turn, 30 degrees, and 45 degrees the other way.
  for (double angle : {kPi / 2, kPi / 6, -kPi / 4}) {
    Clear();
    auto node = MakeText(L"Turned label");
    LRect rect{1500, 3500, 4500, 500};
    node->LayoutText(*sdc_, rect, angle);
    ASSERT_NE(node->LayoutCache, nullptr);
    LRect ink;
    ASSERT_TRUE(InkBox(ink)) << angle;
    ExpectInside(ink, QuadBoundRect(node->LayoutCache->corners), std::to_string(angle));
    // After a quarter turn the one long line runs vertically, so its ink is much taller than wide.
    // The exact comparison works because the list holds the same constant expression.
    if (angle == kPi / 2) {
      EXPECT_GT(ink.top - ink.bottom, 2 * (ink.right - ink.left));
    }
  }
}

// ---- The layout cache ----

TEST_F(StyleTextDrawTest, SameWidthAndFontRedrawTheCachedLinesAnythingElseBreaksThemAgain) {
  struct Case {
    const char* name;
    // Applied between the two draws. It gets the fixture for changes to the context, the node for
    // its own fields, and the rect of the second draw.
    std::function<void(StyleTextDrawTest&, ksText&, LRect&)> change;
    bool reused;
  };
  const Case cases[] = {
      {"moved, same width",
       [](StyleTextDrawTest&, ksText&, LRect& r) {
         // Both sides move by 450, so the width stays 2400, while the height shrinks from 3700 to
         // 3400. Position and height are not part of the cache key.
         r.left += 450;
         r.right += 450;
         r.top -= 300;
       },
       true},
      {"one unit wider", [](StyleTextDrawTest&, ksText&, LRect& r) { r.right += 1; }, false},
      {"other font", [](StyleTextDrawTest& t, ksText&, LRect&) { t.UseFont(kFontHeight + 60); },
       false},
      {"other wrap kind",
       [](StyleTextDrawTest&, ksText& n, LRect&) { n.Constraints = SDC::kWrapKeepWords; }, false},
  };
  Align(0, 0);
  const std::wstring marker = L"cached";
  for (const Case& c : cases) {
    // The case with the other font leaves the context at 300, so the height is reset before the
    // next node is made.
    UseFont(kFontHeight);
    auto node = MakeText(kSentence, SDC::kWrapBreakWords);
    LRect first{300, 4000, 2700, 300};
    node->LayoutText(*sdc_, first, 0.0);
    ASSERT_NE(node->LayoutCache, nullptr) << c.name;
    // Lines a new layout could not make show which lines the next draw used.
    node->LayoutCache->lines = {marker};
    LRect second{300, 4000, 2700, 300};
    c.change(*this, *node, second);
    // LayoutText insets the second rect, and the comparison below needs it as it was.
    const LRect secondBefore = second;
    node->LayoutText(*sdc_, second, 0.0);
    ASSERT_NE(node->LayoutCache, nullptr) << c.name;
    if (!c.reused) {
      EXPECT_NE(node->LayoutCache->lines, std::vector<std::wstring>{marker}) << c.name;
      continue;
    }
    EXPECT_EQ(node->LayoutCache->lines, std::vector<std::wstring>{marker}) << c.name;
    // The corners are those of the marker drawn in the second rect.
    auto fresh = MakeText(marker, SDC::kWrapBreakWords);
    LRect again = secondBefore;
    fresh->LayoutText(*sdc_, again, 0.0);
    // Equal corners show that reusing the lines still places them anew in the moved rect and does
    // not repeat the old position.
    EXPECT_EQ(node->LayoutCache->corners, fresh->LayoutCache->corners) << c.name;
  }
}

// ---- Qry_TextRect ----

TEST_F(StyleTextDrawTest, TextRectBoundsTheDrawnTextWithoutTouchingTheCache) {
  Align(1, 1);
  for (double angle : {0.0, kPi / 2, kPi / 6}) {
    const std::string label = "angle " + std::to_string(angle);
    Clear();
    auto node = MakeText(L"Measured\rtext block", SDC::kWrapKeepWords);
    LRect drawRect{1500, 3500, 4500, 500};
    node->LayoutText(*sdc_, drawRect, angle);
    ASSERT_NE(node->LayoutCache, nullptr) << label;
    // A copy by value, since a change made in place would go unnoticed if the pointer alone were
    // compared.
    const ksText::TextLayoutCache before = *node->LayoutCache;
    LRect ink;
    ASSERT_TRUE(InkBox(ink)) << label;

    LRect rect{1500, 3500, 4500, 500};
    LRect out;
    node->Qry_TextRect(out, rect, angle, *sdc_, *node);
    // Measuring insets its rect by the same margins as drawing did.
    EXPECT_EQ(rect, drawRect) << label;
    ExpectInside(ink, out, label);
    EXPECT_EQ(node->LayoutCache->corners, before.corners) << label;
    EXPECT_EQ(node->LayoutCache->lines, before.lines) << label;
    // Checked without a turn only, where the extra two pixels are a plain 30 units on each side of
    // the bounding rect.
    if (angle == 0.0) {
      // Drawing reports two pixels more on every side.
      const LRect drawn = QuadBoundRect(before.corners);
      const int g = 2 * kUnitsPerPixel;
      EXPECT_EQ(out, (LRect{drawn.left + g, drawn.top - g, drawn.right - g, drawn.bottom + g}))
          << label;
    }
  }
}

TEST_F(StyleTextDrawTest, TextRectOfEmptyAndBlankTexts) {
  const LRect rect{300, 4000, 2700, 300};
  auto empty = MakeText(L"");
  LRect inset = rect;
  // Filled with odd values so that the check shows the call wrote the result itself.
  LRect out{1, 2, 3, 4};
  empty->Qry_TextRect(out, inset, 0.0, *sdc_, *empty);
  EXPECT_EQ(out, rect);
  EXPECT_EQ(inset, rect);

  // Blanks are laid out (and lose their trailing blanks): no line, the empty rect.
  auto blank = MakeText(L"    ");
  out = LRect{1, 2, 3, 4};
  // The inset rect still equals the original here, as just checked, so it can serve again as
  // input.
  blank->Qry_TextRect(out, inset, 0.0, *sdc_, *blank);
  EXPECT_EQ(out, LRect{});
  // Blanks do get the margins applied, unlike the empty text above.
  EXPECT_NE(inset, rect);
  EXPECT_EQ(blank->LayoutCache, nullptr);
}

// ---- RiraText ----

TEST_F(StyleTextDrawTest, RiraTextShrinksTheFontUntilTheTextFits) {
  // Respectively a sentence that has to wrap, one word wider than its narrow rect at the starting
  // height, four fixed lines, and a rect just 300 units high.
  const TextInRect cases[] = {
      {L"The quick brown fox jumps over the lazy dog", {300, 1200, 2700, 300}},
      {L"Supercalifragilistic", {300, 4000, 1200, 300}},
      {L"one\r\ntwo\r\nthree\r\nfour", {1500, 1000, 5000, 200}},
      {L"wide words in a short box", {300, 800, 5700, 500}},
  };
  for (const TextInRect& c : cases) {
    const std::string label(c.text, c.text + std::wcslen(c.text));
    Clear();
    UseFont(kFontHeight);
    Align(1, 1);
    auto node = MakeText(c.text, SDC::kWrapBreakWords);
    // The flag is keepSmaller and the colour kNoColor asks for no background. The rect is const
    // here: RiraText leaves the caller's copy alone.
    node->RiraText(*sdc_, c.rect, 0.0, false, static_cast<std::int32_t>(fw::kNoColor));
    ASSERT_NE(node->LayoutCache, nullptr) << label;
    const ksText::TextLayoutCache& cache = *node->LayoutCache;
    EXPECT_LE(cache.extentCx, c.rect.right - c.rect.left) << label;
    EXPECT_LE(cache.extentCy, c.rect.top - c.rect.bottom) << label;
    // RiraText stores the extent of the text itself as the reference, where LayoutText stores that
    // of kReferenceString.
    EXPECT_EQ(cache.referenceCx, cache.extentCx) << label;
    EXPECT_EQ(cache.referenceCy, cache.extentCy) << label;
    // The whole width of the rect is recorded, as in LayoutText.
    EXPECT_EQ(cache.width, c.rect.right - c.rect.left) << label;
    EXPECT_EQ(cache.mode, SDC::kWrapBreakWords) << label;
    EXPECT_LT(cache.fontHeight, c.rect.top - c.rect.bottom) << label;
    LRect ink;
    ASSERT_TRUE(InkBox(ink)) << label;
    ExpectInside(ink, c.rect, label);
    // The context's font is put back.
    EXPECT_EQ(sdc_->fontHeight, kFontHeight) << label;
    // The height field and the font really selected are checked separately, as one could be
    // restored without the other.
    fw::LogFont font;
    sdc_->Qry_CurrentFont(font);
    EXPECT_EQ(font.height, kFontHeight) << label;
  }
}

TEST_F(StyleTextDrawTest, RiraTextStartsFromTheRectHeightSharedByItsLines) {
  struct Case {
    const wchar_t* text;
    int lines;
  };
  // The rect is 3000 high, so the first attempt uses a font height of 3000, 1500 and 1000 for one,
  // two and three lines.
  const Case cases[] = {{L"one", 1}, {L"one\r\ntwo", 2}, {L"one\r\ntwo\r\nsix", 3}};
  const LRect rect{300, 3300, 5700, 300};
  const int height = rect.top - rect.bottom;
  for (const Case& c : cases) {
    auto node = MakeText(c.text);
    node->RiraText(*sdc_, rect, 0.0, false, static_cast<std::int32_t>(fw::kNoColor));
    ASSERT_NE(node->LayoutCache, nullptr);
    ASSERT_EQ(node->LayoutCache->lines.size(), static_cast<std::size_t>(c.lines));
    // A block of lines as high as the font does not fit (the lines are spaced), so one shrink
    // by the height overflow and 0.95 follows.
    const double start = static_cast<double>(height) / c.lines;
    // For two lines the final height has to lie between 0.8 * 1500 = 1200 and 1500.
    EXPECT_LT(node->LayoutCache->fontHeight, start) << c.lines;
    EXPECT_GT(node->LayoutCache->fontHeight, 0.8 * start) << c.lines;
  }
}

TEST_F(StyleTextDrawTest, KeepSmallerKeepsAFontSmallerThanTheFittingHeight) {
  const LRect rect{300, 3300, 5700, 300};
  // The context's font of 240 is far below the roughly 3000 that would fit. With the flag it stays
  // at 240, give or take 1 for rounding; without it the text grows beyond 5 * 240 = 1200.
  for (bool keepSmaller : {true, false}) {
    UseFont(kFontHeight);
    auto node = MakeText(L"small");
    node->RiraText(*sdc_, rect, 0.0, keepSmaller, static_cast<std::int32_t>(fw::kNoColor));
    ASSERT_NE(node->LayoutCache, nullptr);
    if (keepSmaller) {
      EXPECT_NEAR(node->LayoutCache->fontHeight, kFontHeight, 1);
    } else {
      EXPECT_GT(node->LayoutCache->fontHeight, 5 * kFontHeight);
    }
  }
  // A font larger than the fitting height is not kept.
  UseFont(6000);
  auto node = MakeText(L"large");
  node->RiraText(*sdc_, rect, 0.0, true, static_cast<std::int32_t>(fw::kNoColor));
  ASSERT_NE(node->LayoutCache, nullptr);
  EXPECT_LT(node->LayoutCache->fontHeight, rect.top - rect.bottom);
}

TEST_F(StyleTextDrawTest, RiraTextDrawsTheSixthLayoutEvenWhenItStillDoesNotFit) {
  // A long text in a small rect: each wrapping shrink keeps at least a share of the height.
  std::wstring text;
  // 40 times 44 characters make 1760, far too many for a rect of 2000 by 1000 units at a readable
  // size.
  for (int i = 0; i < 40; ++i) text += kSentence + L" ";
  auto node = MakeText(text);
  const LRect rect{300, 1300, 3300, 300};
  node->RiraText(*sdc_, rect, 0.0, false, static_cast<std::int32_t>(fw::kNoColor));
  ASSERT_NE(node->LayoutCache, nullptr);
  const ksText::TextLayoutCache& cache = *node->LayoutCache;
  // RiraText stops shrinking after a limited number of layouts and draws the last one. Either
  // direction may still overflow, so one of the two is enough.
  EXPECT_TRUE(cache.extentCx > rect.right - rect.left || cache.extentCy > rect.top - rect.bottom);
  EXPECT_FALSE(cache.lines.empty());
  LRect ink;
  EXPECT_TRUE(InkBox(ink));
  EXPECT_EQ(sdc_->fontHeight, kFontHeight);
}

TEST_F(StyleTextDrawTest, RiraTextDoesNothingWithoutTextOrArea) {
  // An empty text, a width of zero, a height of zero, then top below bottom and right before left,
  // where the differences are negative.
  const TextInRect cases[] = {
      {L"", {300, 3300, 5700, 300}},
      {L"no width", {300, 3300, 300, 300}},
      {L"no height", {300, 300, 5700, 300}},
      {L"upside down", {300, 300, 5700, 3300}},
      {L"right to left", {5700, 3300, 300, 300}},
  };
  for (const TextInRect& c : cases) {
    auto node = MakeText(c.text);
    // A red background is requested on purpose: IsDark counts red as dark, so the ink check would
    // also catch a background painted without text.
    node->RiraText(*sdc_, c.rect, 0.0, false, 0x0000FF);
    EXPECT_EQ(node->LayoutCache, nullptr);
    EXPECT_EQ(sdc_->textBkColor, fw::kNoColor);
    LRect ink;
    EXPECT_FALSE(InkBox(ink));
  }
}

TEST_F(StyleTextDrawTest, RiraTextPaintsTheGivenBackgroundAndPutsTheContextsBack) {
  // A ColorRef keeps red in its low byte, while the image's pixels have it in bits 16 to 23. The
  // same red is therefore 0xFF0000 in the match below, where the mask drops the alpha byte.
  constexpr fw::ColorRef kRed = 0x0000FF;
  for (double angle : {0.0, kPi / 3}) {
    Clear();
    auto node = MakeText(L"On red");
    const LRect rect{1500, 3000, 4500, 1000};
    node->RiraText(*sdc_, rect, angle, false, static_cast<std::int32_t>(kRed));
    LRect red;
    ASSERT_TRUE(PixelBox(red, [](std::uint32_t argb) { return (argb & 0xFFFFFF) == 0xFF0000; }))
        << angle;
    EXPECT_EQ(sdc_->textBkColor, fw::kNoColor) << angle;
  }
}

TEST_F(StyleTextDrawTest, FontScaleZeroIsReportedOnceAndTheTextStillFits) {
  test::LogCapture log;
  // The scale belongs to this test's own SDC, which SetUp makes anew, so it need not be put back.
  sdc_->fontScale = 0.0;
  const LRect rect{300, 1200, 5700, 300};
  for (int i = 0; i < 2; ++i) {
    auto node = MakeText(L"Scale zero");
    node->RiraText(*sdc_, rect, 0.0, false, static_cast<std::int32_t>(fw::kNoColor));
    ASSERT_NE(node->LayoutCache, nullptr);
    EXPECT_LE(node->LayoutCache->extentCy, rect.top - rect.bottom);
    // The lower bound of 450 makes sure that the zero scale does not collapse the font to a tiny
    // size that would fit trivially.
    EXPECT_GT(node->LayoutCache->fontHeight, (rect.top - rect.bottom) / 2);
  }
  // The count covers both passes of the loop, so the second node must not report the zero again.
  EXPECT_EQ(log.Count(Log::kErr, "ksText::RiraText", "Divisor is 0"), 1);
}

}  // namespace
}  // namespace model_style_style_text_draw_test
