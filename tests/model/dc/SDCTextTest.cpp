// Tests of the drawing context's text: line breaking in the three wrap kinds, fitting a text
// into a rectangle, aligned output, lines drawn and measured at an angle, and font objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/dc/SDCImageFixture.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"

namespace model_dc_sdc_text_test {
namespace {

using Lines = std::vector<std::wstring>;

constexpr double kPi = 3.14159265358979;
// A rectangle too high to matter.
constexpr std::int32_t kTall = 100000;

// Expected widths are measured with the selected font instead of being written as numbers, so the
// tests do not depend on the exact glyph widths of the machine's fonts.
class SDCTextTest : public test::SDCImageFixture {
 protected:
  // The font height grows with the units per pixel, so the text keeps its size of 20 pixels: at 10
  // units a pixel it is 200 units high.
  SDC& Sdc(int unitsPerPixel = 1) {
    SDC& sdc = MakeSdc(400, 300, unitsPerPixel);
    UseFont(20 * unitsPerPixel);
    return sdc;
  }
  // Measures with the font now selected, so Sdc() must have run first, and a width taken before
  // UseFont no longer applies after it.
  std::int32_t Width(std::wstring_view text) { return sdc_->TextExtent(text).cx; }
  // A rectangle of the width, high enough for any number of lines.
  static LRect WideAs(std::int32_t width) { return {0, kTall, width, 0}; }
};

// Joins without a separator, so comparing the result with the source text reveals any character
// that wrapping dropped, added or repeated.
std::wstring Joined(const Lines& lines) {
  std::wstring all;
  for (const auto& line : lines) all += line;
  return all;
}

TEST_F(SDCTextTest, EmptyAndBlankTextsGiveNoLines) {
  SDC& sdc = Sdc();
  for (int kind : {0, 1, 2, 7}) {
    for (const wchar_t* text : {L"", L"   ", L" \r\n \t"}) {
      // Starts with an old entry to show that the output is cleared even when there is nothing to
      // lay out. Kind 7 stands for a value outside the three known ones.
      Lines lines{L"stale"};
      const fw::Size size = sdc.LayoutTextLines(text, lines, WideAs(1000), kind);
      EXPECT_TRUE(lines.empty()) << kind;
      EXPECT_EQ(size, (fw::Size{0, 0})) << kind;
    }
  }
}

TEST_F(SDCTextTest, TextThatFitsIsOneLineWithItsMeasuredSize) {
  SDC& sdc = Sdc();
  // Without a carriage return a fitting text stays whole, line feeds included; trailing blanks go.
  for (int kind : {1, 2}) {
    Lines lines;
    const fw::Size size = sdc.LayoutTextLines(L"ab\ncd  ", lines, WideAs(1000), kind);
    EXPECT_EQ(lines, (Lines{L"ab\ncd"})) << kind;
    // The size is that of the trimmed text: the two trailing blanks must not count in the width.
    EXPECT_EQ(size, sdc.TextExtent(L"ab\ncd")) << kind;
  }
  // No wrapping: one line, or another kind taken as none, however narrow the rectangle.
  for (int kind : {0, 7}) {
    Lines lines;
    // A width of 5 is far too narrow for this text. The reported size then exceeds the rectangle,
    // which is how a caller learns that the text does not fit.
    const fw::Size size = sdc.LayoutTextLines(L"one two three", lines, WideAs(5), kind);
    EXPECT_EQ(lines, (Lines{L"one two three"})) << kind;
    EXPECT_EQ(size, sdc.TextExtent(L"one two three")) << kind;
  }
}

TEST_F(SDCTextTest, CarriageReturnsMakeParagraphs) {
  SDC& sdc = Sdc();
  const struct {
    int kind;
    const wchar_t* text;
    Lines expected;
  } cases[] = {
      {1, L"a\r\nb", {L"a", L"b"}},
      {2, L"a\r\nb", {L"a", L"b"}},
      // Two carriage returns in a row leave a blank line; a paragraph of spaces a single space.
      {1, L"a\r\r\nb", {L"a", L"", L"b"}},
      {2, L"a\r   \rb", {L"a", L" ", L"b"}},
      // Without wrapping the pieces between line feeds, trimmed, the empty ones dropped.
      {0, L"a \r\n\r\nb\r\n", {L"a", L"b"}},
      {5, L"x\r\ny", {L"x", L"y"}},
  };
  for (const auto& c : cases) {
    Lines lines;
    const fw::Size size = sdc.LayoutTextLines(c.text, lines, WideAs(1000), c.kind);
    EXPECT_EQ(lines, c.expected) << c.kind << " " << testing::PrintToString(std::wstring(c.text));
    // Blank lines count too: "a", "" and "b" are three line heights. Dropped pieces, as in the
    // rows without wrapping, do not.
    EXPECT_EQ(size.cy, static_cast<std::int32_t>(c.expected.size()) * sdc.lineHeight);
    // Looking at the first and last line is enough, because a middle line in this table is either
    // empty or a single space. A new row with a wide middle line would need a different check.
    EXPECT_EQ(size.cx, std::max(Width(c.expected.front()), Width(c.expected.back())));
  }
}

TEST_F(SDCTextTest, WordWrapBreaksBeforeTheWordThatDoesNotFit) {
  SDC& sdc = Sdc();
  // Wide enough for either expected line with 2 units to spare. The assertion after it makes sure
  // that "gamma" really cannot join the first line, whatever the font.
  const std::int32_t width = std::max(Width(L"alpha beta"), Width(L"gamma delta")) + 2;
  ASSERT_GT(Width(L"alpha beta gamma"), width);
  for (int kind : {1, 2}) {
    Lines lines;
    const fw::Size size =
        sdc.LayoutTextLines(L"alpha beta   gamma delta", lines, WideAs(width), kind);
    // The three spaces at the break belong to neither line, so the second line starts with its
    // word.
    EXPECT_EQ(lines, (Lines{L"alpha beta", L"gamma delta"})) << kind;
    // The width is that of the widest line, not of the rectangle, hence the 2 spare units come off
    // again.
    EXPECT_EQ(size, (fw::Size{width - 2, 2 * sdc.lineHeight}));
  }
  // A line feed without a carriage return is dropped before wrapping.
  Lines lines;
  sdc.LayoutTextLines(L"alpha\nbeta gamma", lines, WideAs(Width(L"alphabeta") + 2), 1);
  EXPECT_EQ(lines, (Lines{L"alphabeta", L"gamma"}));
}

TEST_F(SDCTextTest, LeadingSpacesStayOnTheFirstLine) {
  SDC& sdc = Sdc();
  Lines lines;
  // The width is measured with the three spaces included. They take up room on the line, so "beta"
  // has to move down although it might fit without them.
  sdc.LayoutTextLines(L"   alpha beta", lines, WideAs(Width(L"   alpha") + 2), 1);
  EXPECT_EQ(lines, (Lines{L"   alpha", L"beta"}));
}

TEST_F(SDCTextTest, BreakingWordsWrapBreaksAfterTheLastFittingHyphen) {
  SDC& sdc = Sdc();
  Lines lines;
  // The first letter after the second hyphen would still fit, but the break goes back to the
  // hyphen instead of leaving a lone "g" behind.
  sdc.LayoutTextLines(L"abc-def-ghijkl xy", lines, WideAs(Width(L"abc-def-g")), 1);
  EXPECT_EQ(lines, (Lines{L"abc-def-", L"ghijkl xy"}));
}

TEST_F(SDCTextTest, BreakingWordsWrapCutsAWordWithoutHyphensWhereItStopsFitting) {
  SDC& sdc = Sdc();
  const std::wstring word = L"Pneumonoultramicroscopic";
  // Covers a width that a piece fills exactly, one with a unit to spare, and one narrower than any
  // letter. In the last case each line must still take one character, or the wrapping would never
  // get to the end.
  for (std::int32_t width : {Width(L"Pneu"), Width(L"Pneumono") + 1, 1}) {
    Lines lines;
    sdc.LayoutTextLines(word, lines, WideAs(width), 1);
    ASSERT_GE(lines.size(), 2u) << width;
    EXPECT_EQ(Joined(lines), word) << width;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_FALSE(lines[i].empty());
      // Each piece is as long as fits (a single character always goes on its line).
      if (lines[i].size() > 1) {
        EXPECT_LE(Width(lines[i]), width);
      }
      if (i + 1 < lines.size()) {
        // The cut must not come too early either: with the next character added the line would be
        // too wide.
        EXPECT_GT(Width(lines[i] + lines[i + 1].front()), width);
      }
    }
  }
}

TEST_F(SDCTextTest, KeepingWordsWrapLetsAWideWordOverflow) {
  SDC& sdc = Sdc();
  Lines lines;
  const fw::Size size =
      sdc.LayoutTextLines(L"abc-defghijkl   xy", lines, WideAs(Width(L"abc-")), 2);
  EXPECT_EQ(lines, (Lines{L"abc-defghijkl", L"xy"}));
  // The width reported is that of the overflowing word, so it is larger than the rectangle and
  // tells the caller about the overflow.
  EXPECT_EQ(size.cx, Width(L"abc-defghijkl"));
}

TEST_F(SDCTextTest, KeepingWordsWrapRelaysATooHighBlockIntoTheLinesThatFit) {
  SDC& sdc = Sdc();
  const std::wstring text = L"one two three four five six seven eight nine ten";
  // Two lines high but narrow, so ordinary wrapping gives at least five lines. That surplus of
  // height is what makes kind 2 lay the text out again, ignoring the width.
  const LRect twoLines{0, 2 * sdc.lineHeight, Width(L"three four") + 2, 0};
  Lines broken;
  const fw::Size high = sdc.LayoutTextLines(text, broken, twoLines, 1);
  ASSERT_GE(broken.size(), 5u);  // breaking words: the height is not compared
  EXPECT_GT(high.cy, 2 * sdc.lineHeight);

  Lines lines;
  const fw::Size size = sdc.LayoutTextLines(text, lines, twoLines, 2);
  ASSERT_GE(lines.size(), 2u);
  // Three lines are accepted because breaking at whole words can push a remainder past the second
  // line. The block may thus still be higher than the rectangle, and the size has to be checked.
  ASSERT_LE(lines.size(), 3u);
  // About half the text's width each; the last one keeps the appended space.
  EXPECT_GE(Width(lines[0]), Width(text) / 2);
  // The first line goes on to the end of the word that reaches half the width, so it can exceed
  // the half by less than one word; " seven" is among the longest here.
  EXPECT_LT(Width(lines[0]), Width(text) / 2 + Width(L" seven"));
  EXPECT_EQ(lines.back().back(), L' ');
  std::wstring rebuilt;
  for (const auto& line : lines) rebuilt += line + L" ";
  // Putting a space back after each line must restore the text. The substr cuts off the extra
  // spaces this leaves at the end.
  EXPECT_EQ(rebuilt.substr(0, text.size()), text);
  EXPECT_EQ(size.cy, static_cast<std::int32_t>(lines.size()) * sdc.lineHeight);

  // With carriage returns the pieces between line feeds are the lines, even when still too high.
  sdc.LayoutTextLines(L"a b c d\r\ne f g h\r\ni j", lines, {0, sdc.lineHeight, Width(L"a b"), 0},
                      2);
  EXPECT_EQ(lines, (Lines{L"a b c d", L"e f g h", L"i j"}));
}

TEST_F(SDCTextTest, FitTextInRectSplitsAtTheLastLineThatFits) {
  SDC& sdc = Sdc();
  const std::wstring text = L"one two three four five six seven";
  // Holds two lines and one unit more, each line as wide as three words with 2 units to spare.
  const LRect rect{0, 2 * sdc.lineHeight + 1, Width(L"one two three") + 2, 0};
  std::wstring fitting;
  std::wstring overflow;
  Lines lines;
  // The line end and space added here are trimmed before the split; otherwise the overflow would
  // not match the end of the plain text below.
  sdc.FitTextInRect(text + L"\r\n ", rect, fitting, overflow, &lines);
  // The wrapper keeps its last allowed line free while text is left over.
  ASSERT_EQ(lines, (Lines{L"one two three "}));
  // The fitting part is the lines put together with their trailing spaces, so the words keep their
  // separation, and the overflow starts directly with a word.
  EXPECT_EQ(fitting, Joined(lines));
  EXPECT_FALSE(overflow.empty());
  EXPECT_NE(overflow.front(), L' ');
  EXPECT_EQ(text.substr(0, fitting.size()), fitting);
  EXPECT_EQ(text.substr(text.size() - overflow.size()), overflow);
  // A line may exceed the rectangle by one space, since the blank at its end is kept but not
  // counted when deciding whether the line fits.
  for (const auto& line : lines)
    EXPECT_LE(sdc.TextExtent(std::wstring(line)).cx, rect.right + Width(L" "));
}

TEST_F(SDCTextTest, FitTextInRectEdgeCases) {
  SDC& sdc = Sdc();
  const std::wstring text = L"one two three";
  // The outputs start with other contents, so an output that the call failed to overwrite would
  // show up.
  std::wstring fitting = L"x";
  std::wstring overflow = L"y";
  Lines lines{L"z"};
  // Lower than one line: everything overflows.
  sdc.FitTextInRect(text + L"\r\n", {0, sdc.lineHeight - 1, 1000, 0}, fitting, overflow, &lines);
  // One unit short of a line height is enough to place nothing. The overflow is then the whole
  // text, already without its line end.
  EXPECT_EQ(fitting, L"");
  EXPECT_EQ(overflow, text);
  EXPECT_TRUE(lines.empty());
  // Room for all of it: the whole text fits and nothing overflows.
  sdc.FitTextInRect(text, {0, 3 * sdc.lineHeight, 1000, 0}, fitting, overflow, &lines);
  EXPECT_EQ(fitting, text);
  EXPECT_EQ(overflow, L"");
  EXPECT_EQ(lines, (Lines{text}));
  // Nothing but line ends and spaces.
  sdc.FitTextInRect(L" \r\n", {0, 3 * sdc.lineHeight, 1000, 0}, fitting, overflow, nullptr);
  // The list of lines is optional: null is passed here, and both strings must still be cleared.
  EXPECT_EQ(fitting, L"");
  EXPECT_EQ(overflow, L"");
}

// Ink of a text drawn at a point with the given alignments, relative to the point.
struct AlignCase {
  // 0 puts the left edge of the text at x, 1 its centre and 2 its right edge.
  std::uint8_t horizontal;
  // 0 hangs the text below y, 1 centres it on y and 2 stands it on y.
  std::uint8_t vertical;
};

TEST_F(SDCTextTest, TextOutAlignedPlacesTheTextAroundThePoint) {
  const AlignCase cases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                             {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  for (const AlignCase& c : cases) {
    // A new context for each case, as InkBox has to see the ink of this case alone.
    SDC& sdc = Sdc();
    sdc.textAlignH = c.horizontal;
    sdc.textAlignV = c.vertical;
    const std::int32_t x = 200;
    const std::int32_t y = 150;
    EXPECT_EQ(sdc.TextOutAligned(x, y, L"HgH"), 1);
    LRect ink;
    ASSERT_TRUE(InkBox(ink));
    const std::string label = std::to_string(c.horizontal) + "," + std::to_string(c.vertical);
    switch (c.horizontal) {
      case 0:
        EXPECT_NEAR(ink.left, x, 3) << label;
        break;
      case 1:
        EXPECT_NEAR((ink.left + ink.right) / 2, x, 3) << label;
        break;
      default:
        EXPECT_NEAR(ink.right, x, 3) << label;
        break;
    }
    switch (c.vertical) {
      case 0:
        // Logical y grows upward, so text aligned by its top has its ink at or below y. The gap of
        // up to 8 units is the space the font leaves above its capitals.
        EXPECT_LE(ink.top, y) << label;
        EXPECT_GT(ink.top, y - 8) << label;
        break;
      case 1:
        EXPECT_NEAR((ink.top + ink.bottom) / 2, y, 4) << label;
        break;
      default:
        EXPECT_GE(ink.bottom, y) << label;
        EXPECT_LT(ink.bottom, y + 8) << label;
        break;
    }
    // The device has to be back at left alignment, or later output at the same device would be
    // placed by this call's setting.
    EXPECT_EQ(device_->GetTextAlign(), fw::kTaLeft) << label;
  }
}

TEST_F(SDCTextTest, TextOutAlignedPutsTheDeviceColoursBack) {
  for (fw::ColorRef background : {fw::kNoColor, fw::MakeColor(0, 0, 255)}) {
    SDC& sdc = Sdc();
    // These values go straight to the device and match nothing the SDC uses, so finding them
    // afterwards proves that they were put back.
    device_->SetTextColor(fw::MakeColor(1, 2, 3));
    device_->SetBkColor(fw::MakeColor(4, 5, 6));
    device_->SetBkMode(fw::kOpaque);
    sdc.SetTextColor(fw::MakeColor(255, 0, 0));
    sdc.textBkColor = background;
    sdc.textAlignH = 0;
    ASSERT_EQ(sdc.TextOutAligned(100, 150, L"MMMM"), 1);
    EXPECT_EQ(device_->GetTextColor(), fw::MakeColor(1, 2, 3));
    EXPECT_EQ(device_->GetBkColor(), fw::MakeColor(4, 5, 6));
    EXPECT_EQ(device_->GetBkMode(), fw::kOpaque);
    LRect red;
    // Image pixels hold red in bits 16 to 23 and blue in the lowest byte, the reverse of the
    // colour values passed to MakeColor's users, so the shifts here must not be copied from there.
    EXPECT_TRUE(
        BoxOf([](std::uint32_t p) { return ((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 60; }, red));
    LRect blue;
    const bool anyBlue =
        BoxOf([](std::uint32_t p) { return (p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 60; }, blue);
    // The device was set to opaque beforehand. Without a background colour the text must still be
    // drawn transparently, leaving no painted box.
    EXPECT_EQ(anyBlue, background != fw::kNoColor);
  }
}

TEST_F(SDCTextTest, WithoutADeviceNothingIsDrawn) {
  SDC sdc;
  sdc.textAlignV = 1;
  EXPECT_EQ(sdc.TextOutAligned(0, 0, L"x"), 0);
  EXPECT_EQ(sdc.TextOutString(0, 0, L"x"), 0);
  Quad quad;
  double angle = 0.5;
  sdc.MeasureTextLines(quad, {L"x"}, {0, 100, 200, 0}, angle, 0);
  // Corners run top left, bottom left, bottom right, top right. With no device to measure the
  // text, the answer is the whole rectangle, turned about its centre (100, 50).
  Quad expected{SPoint(0, 100), SPoint(0, 0), SPoint(200, 0), SPoint(200, 100)};
  RotateQuad(expected, 0.5, SPoint(100, 50));
  EXPECT_EQ(quad, expected);
}

TEST_F(SDCTextTest, RiraTextLinesWithoutLinesAnswersTheRectangle) {
  SDC& sdc = Sdc();
  Quad quad;
  sdc.RiraTextLines(quad, {}, {10, 200, 300, 20}, 1.0);
  // The angle of 1.0 has no effect here: without lines the rectangle's corners come back unturned.
  EXPECT_EQ(quad, (Quad{SPoint(10, 200), SPoint(10, 20), SPoint(300, 20), SPoint(300, 200)}));
  LRect ink;
  EXPECT_FALSE(InkBox(ink));
}

TEST_F(SDCTextTest, RiraTextLinesDrawsInsideItsQuadAtEveryAlignment) {
  const LRect rect{50, 250, 350, 40};
  const AlignCase cases[] = {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {0, 2}};
  for (const AlignCase& c : cases) {
    SDC& sdc = Sdc();
    sdc.textAlignH = c.horizontal;
    sdc.textAlignV = c.vertical;
    Quad quad;
    sdc.RiraTextLines(quad, {L"Hello World", L"second line"}, rect, 0.0);
    LRect ink;
    ASSERT_TRUE(InkBox(ink));
    const LRect box = QuadBoundRect(quad);
    const std::string label = std::to_string(c.horizontal) + "," + std::to_string(c.vertical);
    EXPECT_GE(ink.left, box.left) << label;
    EXPECT_LE(ink.right, box.right) << label;
    EXPECT_LE(ink.top, box.top) << label;
    EXPECT_GE(ink.bottom, box.bottom) << label;
    fw::TextMetrics metrics;
    ASSERT_TRUE(device_->GetTextMetrics(metrics));
    // The first line takes a line height, the last one just the height of its glyphs, and 2 pixels
    // are added above and below.
    EXPECT_EQ(box.top - box.bottom, metrics.height + sdc.lineHeight + 4) << label;
    // The height left over decides the vertical position. With a line height of 22 it is 210 - 44
    // = 166, so a centred block has its top at 250 + 2 - 83 = 169.
    const std::int32_t free = (rect.top - rect.bottom) - 2 * sdc.lineHeight;
    const std::int32_t expectedTop = rect.top + 2 -
                                     (c.vertical == 2   ? free
                                      : c.vertical == 1 ? free / 2
                                                        : 0);
    EXPECT_EQ(box.top, expectedTop) << label;
    if (c.horizontal == 0) {
      EXPECT_EQ(box.left, rect.left - 2) << label;
    }
    if (c.horizontal == 2) {
      EXPECT_EQ(box.right, rect.right + 2) << label;
    }
  }
}

TEST_F(SDCTextTest, MeasureTextLinesIsRiraTextLinesLessTwoPixels) {
  for (int unitsPerPixel : {1, 10}) {
    SDC& sdc = Sdc(unitsPerPixel);
    const LRect rect{500 * unitsPerPixel / 10, 2500 * unitsPerPixel / 10, 3500 * unitsPerPixel / 10,
                     400 * unitsPerPixel / 10};
    for (double angle : {0.0, 0.7}) {
      Quad drawn;
      sdc.RiraTextLines(drawn, {L"alpha", L"beta gamma"}, rect, angle);
      Quad measured;
      // The angle is passed by reference and comes back normalised, so a copy protects the loop's
      // value.
      double normalised = angle;
      sdc.MeasureTextLines(measured, {L"alpha", L"beta gamma"}, rect, normalised, 0);
      // Two pixels in logical units: 2 at one unit a pixel, 20 at ten. Each corner below moves
      // outward by this much, following the corner order of the quad.
      const std::int32_t g = 2 * unitsPerPixel;
      Quad grown{SPoint(measured[0].x - g, measured[0].y + g),
                 SPoint(measured[1].x - g, measured[1].y - g),
                 SPoint(measured[2].x + g, measured[2].y - g),
                 SPoint(measured[3].x + g, measured[3].y + g)};
      if (angle == 0.0) {
        EXPECT_EQ(drawn, grown) << unitsPerPixel;
      } else {
        // Compare unturned: the corners of the drawn quad are a turned, grown measured box.
        for (int i = 0; i < 4; ++i) {
          // In a turned quad the corners move along slanted axes, so side lengths are compared
          // instead. Each side gains g at both ends; the tolerance covers corners rounded to whole
          // units.
          EXPECT_NEAR(
              drawn[i].Distance(drawn[(i + 1) % 4]) - measured[i].Distance(measured[(i + 1) % 4]),
              2 * g, 2)
              << unitsPerPixel << " side " << i;
        }
      }
      // A margin grows the box by that many pixels on every side.
      Quad margined;
      sdc.MeasureTextLines(margined, {L"alpha", L"beta gamma"}, rect, normalised, 3);
      if (angle == 0.0) {
        // The margin is given in pixels: 3 means 30 units when a pixel holds ten.
        EXPECT_EQ(margined[0],
                  SPoint(measured[0].x - 3 * unitsPerPixel, measured[0].y + 3 * unitsPerPixel));
        EXPECT_EQ(margined[2],
                  SPoint(measured[2].x + 3 * unitsPerPixel, measured[2].y - 3 * unitsPerPixel));
      }
    }
  }
}

TEST_F(SDCTextTest, RightToLeftRightAlignedTextMovesAQuarterHeightLeft) {
  SDC& sdc = Sdc();
  sdc.textAlignH = 2;
  sdc.rtlFlags = fw::kTaRtlReading;
  fw::TextMetrics metrics;
  ASSERT_TRUE(device_->GetTextMetrics(metrics));
  const LRect rect{50, 250, 350, 40};
  Quad drawn;
  sdc.RiraTextLines(drawn, {L"abc"}, rect, 0.0);
  Quad measured;
  double angle = 0.0;
  sdc.MeasureTextLines(measured, {L"abc"}, rect, angle, 0);
  // Drawing shifts the whole quad left by a quarter of the glyph height, while measuring does not.
  // The left and right corners move alike, so beyond the usual 2 pixels the width is unchanged.
  EXPECT_EQ(drawn[3].x, measured[3].x + 2 - metrics.height / 4);
  EXPECT_EQ(drawn[0].x, measured[0].x - 2 - metrics.height / 4);
}

TEST_F(SDCTextTest, AnglesAreNormalisedWithinHalfADegreeOfAFullTurn) {
  SDC& sdc = Sdc();
  const LRect rect{50, 250, 350, 40};
  const struct {
    double angle;
    double normalised;
  } cases[] = {{6.2831, 0.0}, {-kPi / 2, 3 * kPi / 2},     {0.004, 0.0},
               {-0.004, 0.0}, {2 * 6.28318531 + 1.0, 1.0}, {5 * 6.28318531 + 1.0, 0.0}};
  // Half a degree is about 0.0087, so 0.004 on either side of a full turn becomes 0. Two turns too
  // many are taken off, giving 1.0, but five turns too many are answered with 0. Drawing must
  // treat the raw angle just as it treats the normalised one.
  for (const auto& c : cases) {
    Quad measured;
    double angle = c.angle;
    sdc.MeasureTextLines(measured, {L"abc"}, rect, angle, 0);
    EXPECT_NEAR(angle, c.normalised, 1e-6) << c.angle;
    Quad drawn;
    sdc.RiraTextLines(drawn, {L"abc"}, rect, c.angle);
    Quad expected;
    double again = c.normalised;
    sdc.RiraTextLines(expected, {L"abc"}, rect, again);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(drawn[i].x, expected[i].x, 1) << c.angle;
      EXPECT_NEAR(drawn[i].y, expected[i].y, 1) << c.angle;
    }
  }
}

TEST_F(SDCTextTest, TurnedTextIsDrawnInsideItsQuad) {
  for (double angle : {kPi / 2, kPi / 6, kPi, 5 * kPi / 3}) {
    SDC& sdc = Sdc();
    sdc.textAlignH = 0;
    Quad quad;
    sdc.RiraTextLines(quad, {L"Turned text"}, {100, 200, 300, 100}, angle);
    LRect ink;
    ASSERT_TRUE(InkBox(ink));
    const LRect box = QuadBoundRect(quad);
    // One unit of slack, because the corners of a turned quad are rounded to whole units.
    EXPECT_GE(ink.left, box.left - 1) << angle;
    EXPECT_LE(ink.right, box.right + 1) << angle;
    EXPECT_LE(ink.top, box.top + 1) << angle;
    EXPECT_GE(ink.bottom, box.bottom - 1) << angle;
    // The font is back unturned.
    fw::LogFont font{};
    sdc.Qry_CurrentFont(font);
    // Turning the text needs a font with an escapement. Both the stored description and the
    // device's font must be straight again, or the next plain text would come out slanted.
    EXPECT_EQ(font.escapement, 0);
    EXPECT_EQ(device_->CurrentFont()->Description().escapement, 0);
  }
}

TEST_F(SDCTextTest, TurnedTextPaintsItsBackgroundUnderTheQuad) {
  SDC& sdc = Sdc();
  sdc.textBkColor = fw::MakeColor(0, 0, 255);
  SDCExtLogPen black;
  // A wide black pen is selected so that an outline drawn around the background by mistake would
  // be visible in the pixels checked below.
  black.pen.width = fw::Point{3, 0};
  sdc.SelectPen(black);
  const auto pen = device_->CurrentPen();
  const auto brush = device_->CurrentBrush();
  Quad quad;
  sdc.RiraTextLines(quad, {L"Background"}, {100, 200, 300, 100}, kPi / 4);
  EXPECT_EQ(device_->CurrentPen(), pen);
  EXPECT_EQ(device_->CurrentBrush(), brush);
  double angle = kPi / 4;
  Quad measured;
  sdc.MeasureTextLines(measured, {L"Background"}, {100, 200, 300, 100}, angle, 0);
  // Inside the measured quad, just off a corner where no glyph reaches, is painted blue; the
  // rectangle's corner outside it is not.
  const SPoint middle = QuadCenter(measured);
  SPoint inside = measured[2];
  inside.MoveToward(middle, 4);
  EXPECT_EQ(ColourAt(inside.x, inside.y), fw::MakeColor(0, 0, 255));
  // This point lies just within the corner of the unturned rectangle but outside the quad turned
  // by 45 degrees, so it shows that the background turns with the text.
  EXPECT_EQ(ColourAt(102, 102), fw::MakeColor(255, 255, 255));
  // No outline: the middle of the quad's left side is background, not pen.
  SPoint side((measured[0].x + measured[1].x) / 2, (measured[0].y + measured[1].y) / 2);
  side.MoveToward(middle, 2);
  EXPECT_EQ(ColourAt(side.x, side.y), fw::MakeColor(0, 0, 255));
}

TEST_F(SDCTextTest, ShrinkingTheFontUntilTheBlockFits) {
  SDC& sdc = Sdc();
  const std::wstring text = L"A label that has to shrink to fit its box";
  const LRect rect{100, 200, 250, 150};
  int height = 40;
  Lines lines;
  fw::Size size = sdc.LayoutTextLines(text, lines, rect, 2);
  // Makes sure that the loop has something to do, and that the layout reports a block too large
  // for the 150 by 50 box.
  EXPECT_TRUE(size.cx > rect.right - rect.left || size.cy > rect.top - rect.bottom);
  for (int attempt = 0;
       attempt < 6 && (size.cx > rect.right - rect.left || size.cy > rect.top - rect.bottom);
       ++attempt) {
    // Whole-number steps give 30, 22, 16, 12, 9 and 6. The text is laid out anew after each step,
    // since both the line breaks and the line height depend on the font.
    height = height * 3 / 4;
    UseFont(height);
    size = sdc.LayoutTextLines(text, lines, rect, 2);
  }
  ASSERT_LE(size.cx, rect.right - rect.left);
  ASSERT_LE(size.cy, rect.top - rect.bottom);
  EXPECT_GE(lines.size(), 2u);
  sdc.textAlignH = 1;
  sdc.textAlignV = 1;
  Quad quad;
  sdc.RiraTextLines(quad, lines, rect, 0.0);
  LRect ink;
  ASSERT_TRUE(InkBox(ink));
  // Compared with the rectangle itself and not with the returned quad, which is 2 pixels larger on
  // each side.
  EXPECT_GE(ink.left, rect.left);
  EXPECT_LE(ink.right, rect.right);
  EXPECT_LE(ink.top, rect.top);
  EXPECT_GE(ink.bottom, rect.bottom);
}

TEST_F(SDCTextTest, CreateFontObjectTurnsAnsiIntoTheDefaultCharacterSet) {
  SDC& sdc = Sdc();
  fw::LogFont font{};
  font.height = -200;
  std::wcscpy(font.faceName, L"Arial");
  std::shared_ptr<const fw::Font> object;
  ASSERT_TRUE(sdc.CreateFontObject(object, font));
  // The character set is changed in the caller's own structure as well as in the font made from
  // it. A value other than 0, such as 2 below, is kept.
  EXPECT_EQ(font.charSet, 1);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->Description().charSet, 1);
  font.charSet = 2;
  ASSERT_TRUE(sdc.CreateFontObject(object, font));
  EXPECT_EQ(object->Description().charSet, 2);
  // A face name without its terminator makes no font; the object keeps what it held.
  std::fill(std::begin(font.faceName), std::end(font.faceName), L'a');
  // The unterminated name is refused with false, and the check after it reads the font from the
  // previous call, so a caller must look at the result and not at whether the pointer is set.
  EXPECT_FALSE(sdc.CreateFontObject(object, font));
  EXPECT_EQ(object->Description().charSet, 2);
}

}  // namespace
}  // namespace model_dc_sdc_text_test
