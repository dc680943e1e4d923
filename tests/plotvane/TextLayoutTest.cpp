// The text node's layouts: surface sizes, margins, line breaking, the line writer's baselines,
// anchors and boxes, the fixed-lines and shrink modes and the label rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/Offscreen.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/TextWriter.h"

namespace plotvane_text_layout_test {
namespace {

using plotvane::ksTextWriter;

// Fields not given here keep the defaults of fw::LogFont. The height goes in with its sign, so
// callers choose between forms such as 240 and -240. wcscpy does not check the length, so a face
// name put here must fit the faceName array.
fw::LogFont Arial(std::int32_t height, std::int32_t weight = 0, std::uint8_t italic = 0) {
  fw::LogFont font;
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// A surface in pixels (one unit a pixel) with Arial of 40 units selected.
class Surface {
 public:
  // EXPECT is used because a fatal ASSERT returns from the function, which a constructor does not
  // allow. If Create fails, the failure is reported and the test body still runs.
  explicit Surface(std::int32_t height = 40) {
    EXPECT_TRUE(offscreen.Create(500, 500));
    fw::LogFont font = Arial(height);
    offscreen.SetFont(font);
  }
  // Measures with the font selected on this surface, so expected widths follow the installed font
  // and need no fixed numbers. The size starts at zero to give a defined result if the measuring
  // call fails.
  std::int32_t Width(std::wstring_view text) {
    fw::Size size{};
    EXPECT_TRUE(offscreen.GetMemoryDC()->GetTextExtent(text, size));
    return size.cx;
  }
  std::int32_t LineHeight() const { return offscreen.LineHeight(); }

  kOffscreen offscreen;
};

// A document standing on an empty "g" inside "svg".
class GroupDocument {
 public:
  // Leaves "g" as the current element. The line writer puts its attributes and "text" children on
  // the current element, so the tests can read both back from here.
  GroupDocument() : context(markup, options) {
    EXPECT_TRUE(markup.SetDoc(L"<svg><g/></svg>"));
    markup.FindElem(L"svg");
    markup.IntoElem();
    markup.FindElem(L"g");
  }

  struct Line {
    std::wstring text, x, y, anchor, textLength;
  };
  // The group's "text" children; the document stays on the group.
  std::vector<Line> Lines() {
    // IntoElem makes the group's children the current level, and ResetMainPos starts the search
    // before the first child. Without the reset, children ahead of the current position would be
    // missed.
    std::vector<Line> lines;
    markup.IntoElem();
    markup.ResetMainPos();
    while (markup.FindElem(L"text")) {
      lines.push_back({markup.GetData(), markup.GetAttrib(L"x"), markup.GetAttrib(L"y"),
                       markup.GetAttrib(L"text-anchor"), markup.GetAttrib(L"textLength")});
    }
    // Going back out makes the group current again, so Lines can be called repeatedly and mixed
    // with Attrib in any order.
    markup.OutOfElem();
    return lines;
  }
  // Reads from the current element, which is the group between calls. An attribute that was not
  // written comes back as an empty string, which the weight and italic cases rely on.
  std::wstring Attrib(std::wstring_view name) const { return markup.GetAttrib(name); }

  // The context is built from the markup and the options, so both must stay declared before it:
  // members are constructed in the order of declaration.
  fw::XmlDocument markup;
  plotvane::SvgOptions options;
  plotvane::SvgWriteContext context;
};

// Everything but the text stays at the defaults of ksText. With no include bit set here, the
// alignments count as unset and the lines are centred and put in the middle.
ksText StyleWithText(const std::wstring& text) {
  ksText style;
  style.TheText = text;
  return style;
}

TEST(TextSurface, SizeFollowsTheRectangle) {
  struct Case {
    std::int32_t width, height;
    int pixelsX, pixelsY;
  };
  // The longer side gets 500 pixels and the other is scaled: 1000 x 500 gives 500 * 500 / 1000 =
  // 250. Exact halves go toward zero, so 1000 x 3 gives 1.5 and then 1. A side that is zero or
  // negative, or that scales down to 0, gives the full 500 x 500.
  const Case cases[] = {
      {1000, 1000, 500, 500}, {1000, 500, 500, 250}, {500, 1000, 250, 500},
      {0, 100, 500, 500},     {-5, 10, 500, 500},    {100, 0, 500, 500},
      {1000, 3, 500, 1},      {3, 1000, 1, 500},     {1000, 1, 500, 500},  // 0.5 goes to 0
      {999, 1000, 499, 500},  {997, 1000, 498, 500},                       // 499.5 goes to 499
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    int x = 0, y = 0;
    plotvane::SurfaceSizeFor(c.width, c.height, x, y);
    EXPECT_EQ(x, c.pixelsX);
    EXPECT_EQ(y, c.pixelsY);
  }
}

TEST(TextSurface, LabelSizeFollowsTheCharacterCount) {
  struct Case {
    std::size_t characters;
    int pixelsX, pixelsY;
  };
  // The size is that of a rectangle as wide as the character count and 2 high: 5 characters give
  // 500 * 2 / 5 = 200 pixels of height, and 1 character gives a width of 250. At 1999 characters
  // the height is just above 0.5 and rounds to 1; at 2000 it is exactly 0.5, goes to 0 and brings
  // the full square.
  const Case cases[] = {{5, 500, 200}, {1, 250, 500},    {2, 500, 500}, {3, 500, 333},
                        {0, 500, 500}, {2000, 500, 500}, {1999, 500, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    int x = 0, y = 0;
    plotvane::LabelSurfaceSizeFor(c.characters, x, y);
    EXPECT_EQ(x, c.pixelsX);
    EXPECT_EQ(y, c.pixelsY);
  }
}

TEST(TextMargins, RuleInsetsTheRectangle) {
  struct Case {
    std::int16_t margin;
    std::int32_t textHeight;
    LRect want;
  };
  // The y axis points up, so top is the larger value. An inset lowers the top and raises the
  // bottom.
  const LRect rect{0, 1000, 2000, 0};
  // Margins 1 and 3 give the same insets, a fifth of the text height at the sides and 15 percent
  // above and below: 60 and 45 for a height of 300. A negative margin is a percentage for all four
  // sides, so -10 gives 30. Fractions are dropped, as height 7 shows with 1.4 and 1.05 both
  // becoming 1.
  const Case cases[] = {
      {3, 300, {60, 955, 1940, 45}},   {1, 300, {60, 955, 1940, 45}},
      {-10, 300, {30, 970, 1970, 30}}, {0, 300, rect},
      {3, 7, {1, 999, 1999, 1}},       {-100, 10, {10, 990, 1990, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    LRect r = rect;
    plotvane::ApplyTextMargins(r, c.margin, c.textHeight);
    EXPECT_EQ(r, c.want);
  }
}

TEST(BreakLines, CasesOfBothModes) {
  Surface surface;
  const std::int32_t a = surface.LineHeight();
  // The heights in the table are multiples of this value, so the test stops here if the font gives
  // another one. 44 is the 40 units of the font plus a tenth.
  ASSERT_EQ(a, 44);
  // Room for a hundred lines, so a case with this height is decided by the width alone.
  const std::int32_t tall = 100 * a;
  struct Case {
    const char* what;
    std::wstring text;
    std::wstring widthOf;  // the rectangle is as wide as this text (or 10000 when empty)
    std::int32_t height;
    int mode;
    std::vector<std::wstring> lines;
  };
  // Mode 2 wraps at the width and mode 0 cuts at returns only. In the balanced case six one-word
  // lines would need 264 units where 133 are available, so the words are spread over fewer lines
  // that are wider than the rectangle. With a height of a / 2 the division by the line height
  // gives 0, and one line is still produced.
  const Case cases[] = {
      {"wraps after the words that fit",
       L"one two three",
       L"one two",
       tall,
       2,
       {L"one two", L"three"}},
      {"a word wider than the rectangle stands alone",
       L"supercalifragilistic",
       L"super",
       tall,
       2,
       {L"supercalifragilistic"}},
      {"a wide word between others",
       L"a b supercalifragilistic c",
       L"a b",
       tall,
       2,
       {L"a b", L"supercalifragilistic", L"c"}},
      {"spaces after a break are skipped",
       L"one two   three",
       L"one two",
       tall,
       2,
       {L"one two", L"three"}},
      {"a text that fits is one line", L"one two three", L"", tall, 2, {L"one two three"}},
      {"paragraphs at returns, an empty one kept", L"a\r\n\r\nb", L"", tall, 2, {L"a", L"", L"b"}},
      {"no wrap cuts at line feeds", L"a\r\nb", L"a", tall, 0, {L"a", L"b"}},
      {"no wrap keeps an empty line between returns",
       L"a\r\n\r\nb",
       L"",
       tall,
       0,
       {L"a", L"", L"b"}},
      {"no wrap without a return is one line",
       L"one two three",
       L"one",
       tall,
       0,
       {L"one two three"}},
      {"trailing blanks are dropped", L"one two  \r\n ", L"", tall, 2, {L"one two"}},
      {"too tall: balanced over height / line height lines",
       L"aaa aaa aaa aaa aaa aaa",
       L"aaa",
       3 * a + 1,
       2,
       {L"aaa aaa aaa", L"aaa aaa aaa"}},
      {"too tall with returns: cut at line feeds",
       L"aaa aaa\r\nbbb",
       L"aaa",
       a,
       2,
       {L"aaa aaa", L"bbb"}},
      {"too tall for one line: still one balanced line",
       L"aaa bbb ccc",
       L"aaa",
       a / 2,
       2,
       {L"aaa bbb ccc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taking the width from a measured text puts the limit exactly at a word's end, so a text as
    // wide as the rectangle must still count as fitting.
    const std::int32_t width = c.widthOf.empty() ? 10000 : surface.Width(c.widthOf);
    const LRect rect{0, c.height, width, 0};
    // The old entry proves that BreakLines clears the vector before it fills it.
    std::vector<std::wstring> lines{L"left over"};
    const ksTextWriter::BlockSize block =
        ksTextWriter::BreakLines(surface.offscreen, c.text, rect, a, c.mode, lines);
    EXPECT_EQ(lines, c.lines);
    // The block is as wide as its widest line, not as the rectangle. A single word wider than the
    // rectangle therefore makes the block wider too.
    std::int32_t widest = 0;
    for (const std::wstring& line : lines) widest = std::max(widest, surface.Width(line));
    EXPECT_EQ(block.width, widest);
    // Several lines are counted at the line height passed in, so three lines give 132. A single
    // line reports its own text extent, which depends on the font, so the check sets a lower limit
    // and no exact value.
    if (lines.size() > 1) {
      EXPECT_EQ(block.height, a * static_cast<std::int32_t>(lines.size()));
    } else if (lines.size() == 1) {
      EXPECT_GT(block.height, 40);  // the measured extent
    }
  }
}

TEST(BreakLines, BlankTextGivesNoLinesAndNoBlock) {
  Surface surface;
  // Blanks and returns alone count as no text in both modes. The vector must come back empty,
  // without even one empty line, and the block must be zero in both directions.
  for (const wchar_t* text : {L"", L"   ", L"\r\n"}) {
    for (int mode : {0, 2}) {
      std::vector<std::wstring> lines{L"left over"};
      const auto block =
          ksTextWriter::BreakLines(surface.offscreen, text, LRect{0, 100, 100, 0}, 44, mode, lines);
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(block.width, 0);
      EXPECT_EQ(block.height, 0);
    }
  }
}

TEST(WriteSvgLines, BaselinesAndAnchors) {
  struct Case {
    const char* what;
    std::uint8_t includeBits;
    std::uint8_t horizontal, vertical;
    std::vector<std::wstring> lines;
    std::int32_t lineHeight;
    std::wstring x;
    std::vector<std::wstring> ys;
  };
  // A baseline lies 204 units below its line's top, and SVG's y axis points down, so the sign is
  // turned. One line is placed as 240 high: in the middle its top is 500 + 120 = 620, at the
  // bottom 240, which gives -36. Two lines take 2 * 264, so their top in the middle is 500 + 264 =
  // 764 and the baselines are 560 and 296.
  const Case cases[] = {
      // 620 - round(0.85 x 240).
      {"unset alignments centre and middle", 0, 0, 0, {L"Ay"}, 264, L"500px", {L"-416px"}},
      {"top, two lines",
       ksText::kIncludeAlignVert,
       0,
       0,
       {L"a", L"b"},
       264,
       L"500px",
       {L"-796px", L"-532px"}},
      {"bottom, one line", ksText::kIncludeAlignVert, 0, 2, {L"a"}, 264, L"500px", {L"-36px"}},
      {"middle, two lines",
       ksText::kIncludeAlignVert,
       0,
       1,
       {L"a", L"b"},
       264,
       L"500px",
       {L"-560px", L"-296px"}},
      {"left", ksText::kIncludeAlignHorz, 0, 0, {L"a"}, 264, L"100px", {L"-416px"}},
      {"right", ksText::kIncludeAlignHorz, 2, 0, {L"a"}, 264, L"900px", {L"-416px"}},
      {"another horizontal code centres",
       ksText::kIncludeAlignHorz,
       7,
       0,
       {L"a"},
       264,
       L"500px",
       {L"-416px"}},
  };
  Surface surface(240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ksText style;
    style.IncludeBits = c.includeBits;
    style.AlignHorz = c.horizontal;
    style.AlignVert = c.vertical;
    // A new document for each case, because the lines are appended to the group and would
    // otherwise pile up.
    GroupDocument doc;
    LRect bounds;
    ksTextWriter::WriteSvgLines(style, doc.context, surface.offscreen, c.lineHeight,
                                LRect{100, 1000, 900, 0}, 240, Arial(-240), c.lines, bounds,
                                L"middle");
    EXPECT_EQ(doc.Attrib(L"font-size"), L"240");
    EXPECT_EQ(doc.Attrib(L"fill-opacity"), L"1");
    const auto lines = doc.Lines();
    // Fatal, because the loop below indexes both vectors with the same counter.
    ASSERT_EQ(lines.size(), c.ys.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].x, c.x);
      EXPECT_EQ(lines[i].y, c.ys[i]);
      // The anchor is written as the caller passed it, whatever the horizontal alignment; the
      // alignment moves x alone.
      EXPECT_EQ(lines[i].anchor, L"middle");
    }
  }
}

TEST(WriteSvgLines, SpacesBecomeNoBreakSpacesAndWidthsTextLengths) {
  Surface surface(240);
  GroupDocument doc;
  LRect bounds;
  // The empty line in the middle must keep its place, so it is written as a single no-break space
  // and not left out.
  ksTextWriter::WriteSvgLines(ksText{}, doc.context, surface.offscreen, 264,
                              LRect{0, 1000, 1000, 0}, 240, Arial(-240), {L"a b", L"", L"c  d"},
                              bounds, L"start");
  const auto lines = doc.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, L"a\u00A0b");
  EXPECT_EQ(lines[1].text, L"\u00A0");
  EXPECT_EQ(lines[2].text, L"c\u00A0\u00A0d");
  EXPECT_EQ(lines[0].anchor, L"start");
  // The length is measured on the text as written, after the spaces are replaced, so the expected
  // value is measured with the no-break space as well.
  EXPECT_EQ(lines[0].textLength, std::to_wstring(surface.Width(L"a\u00A0b")));
  EXPECT_EQ(lines[1].textLength, std::to_wstring(surface.Width(L"\u00A0")));
}

TEST(WriteSvgLines, BoxesGrowTheBounds) {
  Surface surface(240);
  // Half the width is an integer division. The left and right cases use 2 * half and not the full
  // width, since an odd width loses a unit in the box.
  const std::int32_t half = surface.Width(L"abc") / 2;
  // 36 units, which the box gains at the left and at the right but not above or below.
  const std::int32_t widen = 240 * 15 / 100;
  struct Case {
    const char* what;
    std::uint8_t horizontal;
    LRect before;
    LRect want;
  };
  // One line, middle alignment: its top is 620, its box 264 high.
  const Case cases[] = {
      {"centre, empty bounds replaced", 1, {}, {500 - half - widen, 620, 500 + half + widen, 356}},
      {"left", 0, {}, {100 - widen, 620, 100 + 2 * half + widen, 356}},
      {"right extends to the left", 2, {}, {900 - 2 * half - widen, 620, 900 + widen, 356}},
      {"bounds elsewhere are widened",
       1,
       {-50, 2000, -40, 1900},
       {-50, 2000, 500 + half + widen, 356}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ksText style;
    // The vertical bit stays unset, so the line sits in the middle in each case and the horizontal
    // code alone changes the box.
    style.IncludeBits = ksText::kIncludeAlignHorz;
    style.AlignHorz = c.horizontal;
    GroupDocument doc;
    LRect bounds = c.before;
    ksTextWriter::WriteSvgLines(style, doc.context, surface.offscreen, 264,
                                LRect{100, 1000, 900, 0}, 240, Arial(-240), {L"abc"}, bounds,
                                L"middle");
    EXPECT_EQ(bounds, c.want);
  }
}

TEST(WriteSvgLines, WeightAndItalicOnTheGroup) {
  struct Case {
    std::int32_t weight;
    std::uint8_t italic;
    const wchar_t* fontWeight;
    const wchar_t* fontStyle;
  };
  // Of these weights 700 alone is written as bold; 600 and 800 leave the attribute out. Italic is
  // a flag where a value other than zero counts, so 255 works like 1.
  const Case cases[] = {{600, 0, L"", L""},
                        {700, 0, L"bold", L""},
                        {800, 0, L"", L""},
                        {400, 1, L"", L"italic"},
                        {700, 255, L"bold", L"italic"}};
  Surface surface(240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    GroupDocument doc;
    LRect bounds;
    // An empty list still writes the group's attributes.
    ksTextWriter::WriteSvgLines(ksText{}, doc.context, surface.offscreen, 264,
                                LRect{0, 1000, 1000, 0}, 240, Arial(-240, c.weight, c.italic), {},
                                bounds, L"middle");
    EXPECT_EQ(doc.Attrib(L"font-weight"), c.fontWeight);
    EXPECT_EQ(doc.Attrib(L"font-style"), c.fontStyle);
    EXPECT_EQ(doc.Attrib(L"font-size"), L"240");
    // With no lines there is no box, so the bounds keep their initial value.
    EXPECT_TRUE(doc.Lines().empty());
    EXPECT_EQ(bounds, LRect{});
  }
}

TEST(FixedLines, OneLinePerReturnAndTheHeightShared) {
  struct Case {
    const char* what;
    std::wstring text;
    const wchar_t* fontSize;
    std::vector<std::wstring> lines;
  };
  // The font size is the rectangle's height divided by the number of returns plus one: two returns
  // give 900 / 3 = 300. A return at the end takes its share of the height though no line is
  // written for it. The width plays no part in breaking, and a text without returns stays on one
  // line.
  const Case cases[] = {
      {"two returns", L"a\r\nb\r\nc", L"300", {L"a", L"b", L"c"}},
      {"an empty line kept", L"a\r\n\r\nc", L"300", {L"a", L"\u00A0", L"c"}},
      {"a final return counts for the height only", L"a\r\nb\r\n", L"300", {L"a", L"b"}},
      {"one line", L"one two", L"900", {L"one\u00A0two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupDocument doc;
    LRect bounds;
    ksTextWriter::WriteSvgTextFixedLines(StyleWithText(c.text), doc.context, LRect{0, 900, 3000, 0},
                                         0, bounds, L"middle");
    EXPECT_EQ(doc.Attrib(L"font-size"), c.fontSize);
    std::vector<std::wstring> lines;
    for (const auto& line : doc.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_NE(bounds, LRect{});
  }
}

TEST(FittingModes, WriteNothingForBlankTextOrEmptyRectangle) {
  struct Case {
    const char* what;
    std::wstring text;
    LRect rect;
  };
  const Case cases[] = {{"blank", L"  \r\n", {0, 900, 900, 0}},
                        {"no height", L"a", {0, 900, 900, 900}},
                        {"no width", L"a", {900, 900, 900, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int mode = 0; mode < 2; ++mode) {
      GroupDocument doc;
      // Comparing the whole markup also shows that no font attributes were put on the group,
      // unlike an empty list given to WriteSvgLines.
      const std::wstring before = doc.markup.GetDoc();
      LRect bounds;
      if (mode == 0) {
        ksTextWriter::WriteSvgTextFixedLines(StyleWithText(c.text), doc.context, c.rect, 0, bounds,
                                             L"middle");
      } else {
        ksTextWriter::WriteSvgTextShrink(StyleWithText(c.text), doc.context, c.rect, 0, false,
                                         bounds, L"middle");
      }
      EXPECT_EQ(doc.markup.GetDoc(), before);
      EXPECT_EQ(bounds, LRect{});
    }
  }
}

// The bits are set to the font flag alone, so the style's own height applies while both alignments
// remain unset.
ksText StyleWithFont(const std::wstring& text, std::int32_t height) {
  ksText style = StyleWithText(text);
  style.IncludeBits = ksText::kIncludeFont;
  style.Font = Arial(height);
  return style;
}

TEST(Shrink, TextThatFitsKeepsItsStartingHeight) {
  GroupDocument doc;
  LRect bounds;
  ksTextWriter::WriteSvgTextShrink(StyleWithFont(L"Hi", -100), doc.context, LRect{0, 300, 1000, 0},
                                   0, true, bounds, L"middle");
  // The text stays at the style's 100 units although the rectangle is 300 high: the mode makes
  // text smaller but does not enlarge it here.
  EXPECT_EQ(doc.Attrib(L"font-size"), L"100");
  ASSERT_EQ(doc.Lines().size(), 1u);
}

TEST(Shrink, StartsAtTheRectangleHeightPerLineAndShrinksUntilTheBlockFits) {
  const std::wstring text =
      L"A longer text of several words that cannot fit the box at the height of the box";
  const LRect rect{0, 400, 2000, 0};
  GroupDocument doc;
  LRect bounds;
  ksTextWriter::WriteSvgTextShrink(StyleWithText(text), doc.context, rect, 0, false, bounds,
                                   L"middle");
  const int size = std::stoi(doc.Attrib(L"font-size"));
  // The text has no return, so the layout starts at 400 / 1 units. A smaller result proves that it
  // shrank, and the lower limit that it stopped in time to stay readable.
  EXPECT_LT(size, 400);
  EXPECT_GT(size, 20);
  const auto lines = doc.Lines();
  ASSERT_GE(lines.size(), 2u);
  // Repeats the line height rule: a tenth rounded up, at least 2 units. Size 40 gives 44, size 240
  // gives 264 and size 1 gives 3.
  const std::int32_t lineHeight = size + std::max(2, (size + 9) / 10);
  EXPECT_LE(lineHeight * static_cast<std::int32_t>(lines.size()), 400);
  for (const auto& line : lines) EXPECT_LE(std::stoi(line.textLength), 2000);
}

TEST(Shrink, StillTooTallAfterSixLayoutsWritesTheLast) {
  // Lines of 3 units at the least never fit 2 units.
  GroupDocument doc;
  LRect bounds;
  // Two lines in 2 units start at size 1. The smallest line height is 1 + 2 = 3, so the block
  // needs 6 units and no layout can fit. The search has to end, and both lines must still be
  // written.
  ksTextWriter::WriteSvgTextShrink(StyleWithText(L"a\r\nb"), doc.context, LRect{0, 2, 1000, 0}, 0,
                                   false, bounds, L"middle");
  EXPECT_EQ(doc.Lines().size(), 2u);
  EXPECT_LE(std::stoi(doc.Attrib(L"font-size")), 1);
}

TEST(NormalMode, WrapsInTheMarginRectangleAtTheStylesHeight) {
  // Margin 0: the text rectangle is the layout rectangle.
  Surface measure(240);
  ksText style = StyleWithText(L"one two three");
  style.MarginPts = 0;
  // The 5 extra units keep rounding from breaking "one two" early, and they are far too few for
  // the third word.
  const std::int32_t width = measure.Width(L"one two") + 5;
  for (bool noWrap : {false, true}) {
    SCOPED_TRACE(noWrap);
    GroupDocument doc;
    LRect bounds;
    ksTextWriter::WriteSvgText(style, doc.context, LRect{0, 1000, width, 0}, 0, noWrap, bounds,
                               L"middle");
    // The style sets no font, so this is its default height, the same as that of the measuring
    // surface.
    EXPECT_EQ(doc.Attrib(L"font-size"), L"240");
    std::vector<std::wstring> lines;
    for (const auto& line : doc.Lines()) lines.push_back(line.text);
    if (noWrap) {
      EXPECT_EQ(lines, std::vector<std::wstring>{L"one\u00A0two\u00A0three"});
    } else {
      // The outer parentheses are needed: the preprocessor would take the comma inside the braces
      // as one between macro arguments.
      EXPECT_EQ(lines, (std::vector<std::wstring>{L"one\u00A0two", L"three"}));
    }
  }
}

TEST(NormalMode, TurnedBlockIsLaidOutAboutItsTurnedCentre) {
  // A quarter turn moves the centre (1000, 0) to (0, -1000).
  ksText style = StyleWithText(L"a");
  style.IncludeBits = ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert;
  style.AlignHorz = ksText::kAlignLeft;
  style.AlignVert = ksText::kAlignTop;
  style.MarginPts = 0;
  GroupDocument doc;
  LRect bounds;
  // acos(0.0) is half of pi, a quarter turn. The rectangle keeps its size of 1000 x 1000 about the
  // new centre, so its left is 0 - 500 and its top is -1000 + 500 = -500.
  ksTextWriter::WriteSvgText(style, doc.context, LRect{500, 500, 1500, -500}, std::acos(0.0), false,
                             bounds, L"start");
  const auto lines = doc.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, L"-500px");
  // The baseline is 204 below the top at -500, thus -704, which SVG's downward axis turns into
  // 704.
  EXPECT_EQ(lines[0].y, std::to_wstring(-(-500 - 204)) + L"px");
}

TEST(LabelRect, CentredOnThePointAndPaddedBySixthOfTheCell) {
  ksText style = StyleWithFont(L"Hello", -300);
  // A value no padding can have, so the range check below fails if the call does not set it.
  std::int32_t padding = -1;
  const LRect rect = ksTextWriter::Qry_LabelRect(style, SPoint(1000, 2000), &padding);
  // Liberation Sans: the cell is about 1.15 em.
  EXPECT_GE(padding, 300 / 6);
  EXPECT_LE(padding, 360 / 6);
  Surface measure(-300);
  const std::int32_t width = measure.Width(L"Hello") + 2 * padding;
  // The rectangle is the text extent plus the padding on both sides. A few units of tolerance
  // allow for rounding between the two measurements.
  EXPECT_NEAR(rect.right - rect.left, width, 3);
  EXPECT_NEAR(1000 - rect.left, rect.right - 1000, 1);
  EXPECT_NEAR(rect.top - 2000, 2000 - rect.bottom, 1);
  // The height is built on the cell, which is larger than the 300 units of the characters, so it
  // must exceed 300 plus both paddings.
  EXPECT_GT(rect.top - rect.bottom, 300 + 2 * padding);
}

TEST(LabelRect, MeasuredInArialWhateverFaceTheStyleNames) {
  ksText arial = StyleWithFont(L"Label 12", -240);
  ksText courier = StyleWithFont(L"Label 12", -240);
  std::wcscpy(courier.Font.faceName, L"Courier New");
  // Courier New gives each character the same width, so measuring in it would give another
  // rectangle. Passing nullptr shows that the padding result is optional.
  EXPECT_EQ(ksTextWriter::Qry_LabelRect(courier, SPoint(0, 0), nullptr),
            ksTextWriter::Qry_LabelRect(arial, SPoint(0, 0), nullptr));
}

TEST(LabelRect, EmptyTextIsThePoint) {
  std::int32_t padding = -1;
  // With no text the function leaves the padding as it was, so a caller that reads it must set a
  // value first.
  EXPECT_EQ(ksTextWriter::Qry_LabelRect(StyleWithFont(L"", -240), SPoint(7, 9), &padding),
            (LRect{7, 9, 7, 9}));
  EXPECT_EQ(padding, -1);
}

}  // namespace
}  // namespace plotvane_text_layout_test
