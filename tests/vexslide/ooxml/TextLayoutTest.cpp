// Text layout: fonts resolved through run, list styles, placeholders, master, presentation and
// theme; lines and heights at known fonts and widths (Liberation faces), spacing, breaks and
// paragraphs, offsets in the text's numbering, layout up to a limit against the whole layout,
// the laid-out lines of ranges and the lines that fit a room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/TextStyle.h"

namespace vexslide_ooxml_text_layout_test {
namespace {

using test::FailureOf;
using vex::ooxml::LaidText;
using vex::ooxml::LayOut;
using vex::ooxml::LayOutUntil;
using vex::ooxml::TextHost;

// Changes the first match and nothing after it, so the searched text has to be long enough to pin
// the intended place. The ASSERT needs a void function, hence the result through the reference,
// and it leaves this helper, not its caller.
void Replace(std::string& xml, std::string_view what, std::string_view with) {
  const std::size_t at = xml.find(what);
  ASSERT_NE(at, std::string::npos) << what;
  xml.replace(at, what.size(), with);
}

// A paragraph of runs: each run's properties (attributes and children of a:rPr) and text.
std::string TextRun(std::string_view text, std::string_view props = "") {
  // The props argument supplies the '>' that ends the a:rPr start tag: attributes go before it,
  // child elements after it, and a bare ">" sets nothing. The text is inserted as it is, so it
  // must already be valid XML content.
  return "<a:r><a:rPr lang=\"en-US\" " + std::string(props) + "</a:rPr><a:t>" + std::string(text) +
         "</a:t></a:r>";
}
// The schema wants a:pPr as the first child of a paragraph, so it is written before the runs
// whatever the order of the arguments.
std::string Para(std::string_view inner, std::string_view pPr = "") {
  return "<a:p>" + std::string(pPr) + std::string(inner) + "</a:p>";
}
// A run of Arial (Liberation Sans) at size hundredths of a point.
std::string Arial(std::string_view text, std::string_view size = "1800") {
  return TextRun(text, "sz=\"" + std::string(size) + "\"><a:latin typeface=\"Arial\"/>");
}
// The break has a font size of its own. At 1800 it matches the default runs and leaves the height
// of their lines unchanged.
std::string Break() { return "<a:br><a:rPr lang=\"en-US\" sz=\"1800\"/></a:br>"; }

// Gives the same text for the same count, with single blanks between words and none at the end.
// The modulus is the length of the word list, so Words(12) ends in "eiusmod lorem"; a count of 0
// gives an empty string.
std::wstring Words(int count) {
  static const wchar_t* kWords[] = {L"lorem", L"ipsum",       L"dolor",      L"sit",
                                    L"amet",  L"consectetur", L"adipiscing", L"elit",
                                    L"sed",   L"do",          L"eiusmod"};
  std::wstring text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += L' ';
    text += kWords[i % 11];
  }
  return text;
}

// Hosts for the tests are built here on one slide per test. Box adds a new text box on each call,
// so hosts made earlier in the same test keep their own text.
class TextLayoutTest : public test::DeckTestBase {
 protected:
  vex::Slide& Slide() {
    // Opens a blank deck on first use unless slide_ is already set. TextStyleTest relies on this:
    // its SetUp stores the slide of its styled deck, and Box and LineHeight then work on that one.
    if (slide_ == nullptr) slide_ = &OpenBlank(1).GetSlides().Item(1);
    return *slide_;
  }
  // A text box whose body is the paragraphs given, laid out at width points.
  TextHost Box(const std::string& paragraphs, double width = 200,
               const std::string& lstStyle = "") {
    // The 300 by 200 size does not decide where lines break. The width argument does, through the
    // host's width function.
    vex::Shape& shape = Slide().Shapes().AddTextbox(1, 0, 0, 300, 200);
    return Host(shape.Element(), paragraphs, width, lstStyle);
  }
  TextHost Host(pugi::xml_node owner, const std::string& paragraphs, double width,
                const std::string& lstStyle = "", const char* bodyName = "p:txBody") {
    // Takes the old body out first, so calling Host again on the same element replaces its text.
    // An element without a body is fine, since pugixml then removes nothing.
    owner.remove_child(bodyName);
    const std::string xml = std::string("<") + bodyName + "><a:bodyPr/><a:lstStyle>" + lstStyle +
                            "</a:lstStyle>" + paragraphs + "</" + bodyName + ">";
    // Comments and processing instructions are kept, as in parts read from a package.
    EXPECT_TRUE(owner.append_buffer(xml.data(), xml.size(),
                                    pugi::parse_default | pugi::parse_comments | pugi::parse_pi));
    // The width is captured by value because the function outlives this call. slide_ is used as it
    // stands, so a caller that bypasses Box must have called Slide() before or have set slide_ in
    // SetUp.
    return TextHost{owner, slide_, [width] { return width; }};
  }
  // The height of one line of Arial at size hundredths of a point.
  double LineHeight(std::string_view size = "1800") {
    // One letter always stays on one line, so the whole height is that line's height. The tests
    // use it as a unit and avoid fixed font metrics.
    return LayOut(Box(Para(Arial("x", size)))).height;
  }
  vex::Slide* slide_ = nullptr;
};

// Line offsets count as Text() does: a paragraph end is one '\r' and a line break one '\v', and
// that character belongs to the line it ends. In "ab\vcd" the first line is 0 to 3 and the second
// 3 to 5.
std::wstring LineText(const TextHost& host, const vex::ooxml::LaidLine& line) {
  return vex::TextRange(host).Text().substr(static_cast<std::size_t>(line.start),
                                            static_cast<std::size_t>(line.end - line.start));
}

// The lines tile the text: each starts where the one before ends, the last ends at the end,
// and each top is the sum of the heights before it.
void ExpectTiled(const TextHost& host, const LaidText& laid) {
  ASSERT_FALSE(laid.lines.empty());
  int at = 0;
  double top = 0;
  for (const auto& line : laid.lines) {
    EXPECT_EQ(line.start, at);
    // Equal start and end are allowed, as for the empty line after a trailing break. Even such a
    // line must have a height above zero.
    EXPECT_GE(line.end, line.start);
    EXPECT_NEAR(line.top, top, 1e-9);
    EXPECT_GT(line.height, 0);
    at = line.end;
    top += line.height;
  }
  EXPECT_EQ(at, vex::TextRange(host).Length());
  EXPECT_NEAR(laid.height, top, 1e-9);
}

TEST_F(TextLayoutTest, OneLineIsAsTallAsItsFontSays) {
  // The bounds are loose, 18.9 to 23.4 points, because the exact height depends on the font's
  // metrics. The ratios below are tighter, as height has to grow in proportion to size: 10.5
  // points gives 10.5 / 18, about 0.583 of the 18 point line.
  const double line18 = LineHeight("1800");
  EXPECT_GT(line18, 18 * 1.05);
  EXPECT_LT(line18, 18 * 1.3);
  struct Case {
    const char* size;
    double ratio;
  };
  for (const Case& c : {Case{"900", 0.5}, Case{"3600", 2.0}, Case{"1050", 10.5 / 18}}) {
    EXPECT_NEAR(LineHeight(c.size) / line18, c.ratio, 0.01) << c.size;
  }
}

TEST_F(TextLayoutTest, BreaksAndParagraphsGiveLinesOfOneHeightEach) {
  const double line = LineHeight();
  struct Case {
    const char* name;
    std::string paragraphs;
    std::vector<std::wstring> lines;
  };
  // Without runs, the paragraph's height comes from a:endParaRPr, so its size is set to 1800 to
  // match the other lines.
  const std::string empty = "<a:p><a:endParaRPr lang=\"en-US\" sz=\"1800\"/></a:p>";
  const Case cases[] = {
      {"one run", Para(Arial("abc")), {L"abc"}},
      {"line break", Para(Arial("ab") + Break() + Arial("cd")), {L"ab\v", L"cd"}},
      {"three paragraphs",
       Para(Arial("a")) + Para(Arial("b")) + Para(Arial("c")),
       {L"a\r", L"b\r", L"c"}},
      {"empty paragraph between",
       Para(Arial("a")) + empty + Para(Arial("b")),
       {L"a\r", L"\r", L"b"}},
      {"trailing break", Para(Arial("ab") + Break()), {L"ab\v", L""}},
      {"two breaks", Para(Arial("a") + Break() + Break() + Arial("b")), {L"a\v", L"\v", L"b"}},
      {"empty text", empty, {L""}},
      {"runs in one line", Para(Arial("ab") + Arial("cd") + Arial("ef")), {L"abcdef"}},
  };
  for (const Case& c : cases) {
    // 400 points is wide enough for these short texts not to wrap, so the line count depends on
    // breaks and paragraph ends alone. A break always opens another line, hence the empty last
    // line in the "trailing break" case.
    const TextHost host = Box(c.paragraphs, 400);
    const LaidText laid = LayOut(host);
    ExpectTiled(host, laid);
    ASSERT_EQ(laid.lines.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(LineText(host, laid.lines[i]), c.lines[i]) << c.name << " line " << i;
      EXPECT_NEAR(laid.lines[i].height, line, 0.01) << c.name << " line " << i;
    }
    EXPECT_NEAR(laid.height, line * static_cast<double>(c.lines.size()), 0.05) << c.name;
  }
}

TEST_F(TextLayoutTest, CommentsAndInstructionsBetweenRunsAreNoText) {
  // pugixml reports the target of a processing instruction as its name, so the second string
  // yields a node named "a:r" that is not an element. Code walking the runs has to look at the
  // node type too, or it would count this as a run.
  for (const char* between : {"<!-- c -->", "<?a:r x?>"}) {
    const std::string paragraphs =
        Para(Arial("one ") + between + Arial("two")) + Para(Arial("three") + between);
    const TextHost host = Box(paragraphs, 400);
    EXPECT_EQ(vex::TextRange(host).Text(), L"one two\rthree") << between;
    const LaidText laid = LayOut(host);
    ExpectTiled(host, laid);
    std::wstring joined;
    for (const auto& line : laid.lines) joined += LineText(host, line);
    EXPECT_EQ(joined, L"one two\rthree") << between;

    // The text has 13 characters, so a length of 100 from offset 4 is cut at its end. The deletion
    // covers the '\r' as well, which joins the two paragraphs and leaves a single line.
    vex::TextRange(host, 4, 100).Delete();
    EXPECT_EQ(vex::TextRange(host).Text(), L"one ") << between;
    const LaidText left = LayOut(host);
    ExpectTiled(host, left);
    EXPECT_EQ(left.lines.size(), 1u) << between;
  }
}

TEST_F(TextLayoutTest, WrapsAtTheWidthByWordsAndLongWordsByCharacters) {
  const std::wstring text = Words(60);
  const std::string paragraph = Para(Arial(fw::WideToUtf8(text)));
  const LaidText narrow = LayOut(Box(paragraph, 150));
  const LaidText wide = LayOut(Box(paragraph, 300));
  // A width of 0 means no wrapping at all, not a box without room.
  const LaidText unbounded = LayOut(Box(paragraph, 0));
  EXPECT_GT(narrow.lines.size(), 4u);
  EXPECT_LT(wide.lines.size(), narrow.lines.size());
  // Doubling the width can at best about halve the number of lines. The one line of slack is for
  // the partly filled last line.
  EXPECT_GE(wide.lines.size() * 2, narrow.lines.size() - 1);
  EXPECT_EQ(unbounded.lines.size(), 1u);
  EXPECT_NEAR(narrow.height, static_cast<double>(narrow.lines.size()) * LineHeight(), 0.1);

  // Every wrapped line ends after a blank: words stay whole.
  const TextHost host = Box(paragraph, 150);
  const LaidText laid = LayOut(host);
  ExpectTiled(host, laid);
  for (std::size_t i = 0; i + 1 < laid.lines.size(); ++i) {
    EXPECT_EQ(LineText(host, laid.lines[i]).back(), L' ') << i;
  }

  // A word wider than the box is broken by characters, nothing added or lost.
  const std::wstring word(120, L'm');
  // An 'm' of this font is about 15 points wide at 18 points, so roughly six fit in 100 points and
  // the word takes around 20 lines. The check asks for ten to stay clear of exact metrics.
  const TextHost long_word = Box(Para(Arial(fw::WideToUtf8(word))), 100);
  const LaidText broken = LayOut(long_word);
  ExpectTiled(long_word, broken);
  EXPECT_GE(broken.lines.size(), 10u);
  std::wstring joined;
  for (const auto& line : broken.lines) joined += LineText(long_word, line);
  EXPECT_EQ(joined, word);
}

// The default insets take 7.2 points on each side: a 14.4 point frame has 0 left and a 5 point
// frame is 9.4 short. A host width of 0 would mean no wrapping, so a wrapping frame without room
// must not hand that on; it puts one character on each line, four for "abcd".
TEST_F(TextLayoutTest, AFrameNarrowerThanItsInsetsBreaksByCharactersUnlessItDoesNotWrap) {
  struct Case {
    const char* name;
    float width;
    bool wrap;
    std::size_t lines;
  };
  const Case cases[] = {
      {"insets leave nothing", 14.4F, true, 4},
      {"insets wider than the box", 5, true, 4},
      {"no wrapping", 5, false, 1},
  };
  for (const Case& c : cases) {
    vex::Shape& shape = Slide().Shapes().AddTextbox(1, 0, 0, c.width, 50);
    vex::TextFrame frame = shape.TextFrame();
    frame.SetWordWrap(c.wrap);
    frame.TextRange().SetText(L"abcd");
    // Uses the frame's own host, so the width is worked out from the shape, its insets and its
    // wrap setting. Hosts from Box skip that calculation.
    const LaidText laid = LayOut(frame.Host());
    ExpectTiled(frame.Host(), laid);
    EXPECT_EQ(laid.lines.size(), c.lines) << c.name;
  }
}

TEST_F(TextLayoutTest, IndentsNarrowTheLinesOfTheirParagraph) {
  // marL narrows every line, indent the first (negative: a hanging first line, wider); both
  // come from a:pPr before the level's list style entry.
  struct Case {
    const char* name;
    std::string pPr;
    std::string lstStyle;
    double first;  // the width the first line breaks at
    double rest;   // the width the others break at
    int words = 40;
  };
  // The indents are EMU, 12700 to the point, taken from a box of 300. In the hanging case marL is
  // 200 points and indent -100, so the first line has 300 - (200 - 100) = 200 and the others 300 -
  // 200 = 100. A margin of 400 points leaves less than nothing, and lines then break as at a width
  // of 1 point, one character each.
  const Case cases[] = {
      {"none", "", "", 300, 300},
      {"left margin", "<a:pPr marL=\"2540000\"/>", "", 100, 100},
      {"first line in", "<a:pPr indent=\"1270000\"/>", "", 200, 300},
      {"hanging", "<a:pPr marL=\"2540000\" indent=\"-1270000\"/>", "", 200, 100},
      {"from the list style", "", "<a:lvl1pPr marL=\"1270000\" indent=\"-635000\"/>", 250, 200},
      {"level 2 of the list style", "<a:pPr lvl=\"1\"/>",
       "<a:lvl1pPr marL=\"2540000\"/><a:lvl2pPr marL=\"1270000\"/>", 200, 200},
      {"own over the list style", "<a:pPr marL=\"0\"/>", "<a:lvl1pPr marL=\"2540000\"/>", 300, 300},
      {"margin wider than the box", "<a:pPr marL=\"5080000\"/>", "", 1, 1},
      {"long paragraph, hanging", "<a:pPr marL=\"1270000\" indent=\"-1270000\"/>", "", 300, 200,
       600},
  };
  for (const Case& c : cases) {
    const std::wstring text = Words(c.words);
    const TextHost host = Box(Para(Arial(fw::WideToUtf8(text)), c.pPr), 300, c.lstStyle);
    const LaidText laid = LayOut(host);
    ExpectTiled(host, laid);
    // Fatal, because the code below splits the text after the first line and would have nothing to
    // compare if that line held everything.
    ASSERT_GT(laid.lines.size(), 1u) << c.name;
    // The first line is the first of the text laid out at the first line's width, the others
    // are those of the rest laid out at the other lines' width.
    const LaidText first = LayOut(Box(Para(Arial(fw::WideToUtf8(text))), c.first));
    EXPECT_EQ(LineText(host, laid.lines[0]), text.substr(0, first.lines[0].end)) << c.name;
    // Once the first line is taken off, the rest must break like a separate text at the other
    // width. Offsets in that text start at 0, so the first line's end is subtracted before they
    // are compared.
    const std::wstring rest = text.substr(static_cast<std::size_t>(laid.lines[0].end));
    const LaidText others = LayOut(Box(Para(Arial(fw::WideToUtf8(rest))), c.rest));
    ASSERT_EQ(others.lines.size() + 1, laid.lines.size()) << c.name;
    for (std::size_t i = 0; i < others.lines.size(); ++i) {
      EXPECT_EQ(laid.lines[i + 1].end - laid.lines[0].end, others.lines[i].end)
          << c.name << " line " << i + 1;
    }
  }
}

TEST_F(TextLayoutTest, ALongParagraphBreaksAsOneGreedyLayoutWould) {
  // Long enough to be laid out in pieces: each line fits alone, and would not with the next
  // line's first word on it.
  const TextHost host = Box(Para(Arial(fw::WideToUtf8(Words(600)))), 180);
  const LaidText laid = LayOut(host);
  ExpectTiled(host, laid);
  // Makes sure the text is long enough for the case meant here; a short paragraph would pass
  // without testing how the pieces join.
  ASSERT_GT(laid.lines.size(), 100u);
  for (std::size_t i = 0; i + 1 < laid.lines.size(); ++i) {
    const std::wstring line = LineText(host, laid.lines[i]);
    const std::wstring next = LineText(host, laid.lines[i + 1]);
    // When the next line is the last and holds one word, find returns npos and substr gives the
    // whole line, which is still the word wanted.
    const std::wstring word = next.substr(0, next.find(L' '));
    EXPECT_EQ(LayOut(Box(Para(Arial(fw::WideToUtf8(line))), 180)).lines.size(), 1u) << i;
    // The line still ends in its blank, so adding the word does not glue two words together.
    // Exactly two lines shows that the break was needed; the check before it shows that the line
    // itself fits.
    EXPECT_EQ(LayOut(Box(Para(Arial(fw::WideToUtf8(line + word))), 180)).lines.size(), 2u) << i;
  }
}

TEST_F(TextLayoutTest, LineSpacingAndSpaceBeforeAndAfterParagraphs) {
  const double line = LineHeight();
  // Two lines in one paragraph tell the spacings apart: line spacing changes both, space before
  // adds to the first and space after to the second.
  const std::string two = Arial("a") + Break() + Arial("b");
  struct Case {
    const char* name;
    std::string pPr;
    std::vector<double> heights;  // of the paragraph's two lines
  };
  // Percentages are in thousandths, so 150000 is 1.5 lines, and points are in hundredths, so 3000
  // is exactly 30 whatever the font. Space before and after counts as part of the line's height,
  // which keeps the tops equal to the sums of the heights. Space before applies even to the first
  // paragraph of a text.
  const Case cases[] = {
      {"150 percent",
       "<a:pPr><a:lnSpc><a:spcPct val=\"150000\"/></a:lnSpc></a:pPr>",
       {1.5 * line, 1.5 * line}},
      {"exactly 30 points", "<a:pPr><a:lnSpc><a:spcPts val=\"3000\"/></a:lnSpc></a:pPr>", {30, 30}},
      {"6 before, 12 after",
       "<a:pPr><a:spcBef><a:spcPts val=\"600\"/></a:spcBef>"
       "<a:spcAft><a:spcPts val=\"1200\"/></a:spcAft></a:pPr>",
       {line + 6, line + 12}},
      {"half a line before",
       "<a:pPr><a:spcBef><a:spcPct val=\"50000\"/></a:spcBef></a:pPr>",
       {1.5 * line, line}},
  };
  for (const Case& c : cases) {
    const LaidText laid = LayOut(Box(Para(two, c.pPr)));
    ASSERT_EQ(laid.lines.size(), 2u) << c.name;
    EXPECT_NEAR(laid.lines[0].height, c.heights[0], 0.01) << c.name;
    EXPECT_NEAR(laid.lines[1].height, c.heights[1], 0.01) << c.name;
    EXPECT_NEAR(laid.lines[1].top, c.heights[0], 0.01) << c.name;
  }
  // Spacing from the level's list style when the paragraph has none of its own.
  const LaidText listed = LayOut(
      Box(Para(two), 200, "<a:lvl1pPr><a:lnSpc><a:spcPct val=\"200000\"/></a:lnSpc></a:lvl1pPr>"));
  // Two lines at 200 percent make four single lines.
  EXPECT_NEAR(listed.height, 4 * line, 0.02);
}

TEST_F(TextLayoutTest, LineHeightsFollowTheTallestFontOfTheLine) {
  const double line18 = LineHeight("1800");
  const double line36 = LineHeight("3600");
  // The 36 point run sets the height of the whole first line, though smaller text and an 18 point
  // break share it. The line after the break goes back to 18 points, so nothing carries over.
  const LaidText mixed =
      LayOut(Box(Para(Arial("small ") + Arial("BIG", "3600") + Break() + Arial("small")), 400));
  ASSERT_EQ(mixed.lines.size(), 2u);
  EXPECT_NEAR(mixed.lines[0].height, line36, 0.01);
  EXPECT_NEAR(mixed.lines[1].height, line18, 0.01);
  // An empty paragraph is as tall as its end properties' font.
  const LaidText empty = LayOut(Box("<a:p><a:endParaRPr lang=\"en-US\" sz=\"3600\"/></a:p>"));
  ASSERT_EQ(empty.lines.size(), 1u);
  EXPECT_NEAR(empty.height, line36, 0.01);
}

TEST_F(TextLayoutTest, LayingOutUntilALimitGivesTheLeadingLinesOfTheWholeLayout) {
  std::string manyParagraphs;
  // Paragraphs of 1 to 17 words in turn, so some fit on one line and others wrap.
  for (int i = 0; i < 300; ++i) manyParagraphs += Para(Arial(fw::WideToUtf8(Words(i % 17 + 1))));
  struct Case {
    const char* name;
    std::string paragraphs;
  };
  const Case texts[] = {
      {"one long paragraph", Para(Arial(fw::WideToUtf8(Words(5000))))},
      {"one long word", Para(Arial(std::string(30000, 'w')))},
      {"long paragraph between short ones",
       Para(Arial("head")) + Para(Arial(fw::WideToUtf8(Words(3000))) + Break() + Arial("tail")) +
           Para(Arial("foot"))},
      {"many paragraphs", manyParagraphs},
  };
  for (const Case& text : texts) {
    const TextHost host = Box(text.paragraphs, 180);
    const LaidText whole = LayOut(host);
    ExpectTiled(host, whole);
    // A limit of 0 still gives the first line. At whole.height - 1 the limit falls inside the last
    // line, so the result has to be complete, as it is with 1e9.
    for (double limit : {0.0, 1.0, 50.0, 500.0, 3000.0, whole.height - 1, 1e9}) {
      const LaidText head = LayOutUntil(host, limit);
      ASSERT_FALSE(head.lines.empty());
      ASSERT_LE(head.lines.size(), whole.lines.size());
      for (std::size_t i = 0; i < head.lines.size(); ++i) {
        EXPECT_EQ(head.lines[i].start, whole.lines[i].start) << text.name << " " << limit;
        EXPECT_EQ(head.lines[i].end, whole.lines[i].end) << text.name << " " << limit;
        EXPECT_NEAR(head.lines[i].height, whole.lines[i].height, 1e-6) << text.name;
      }
      // It stops at the first line that passes the limit.
      const auto& last = head.lines.back();
      // This check and the next fix the cut to one line: the last line given passes the limit, and
      // the line before it does not. With 18 point lines and a limit of 50, two lines end below 50
      // and the third passes it, so three come back. A complete layout may end before the limit
      // and skips the first check.
      if (head.lines.size() < whole.lines.size()) {
        EXPECT_GT(last.top + last.height, limit) << text.name << " " << limit;
      }
      if (head.lines.size() > 1) {
        EXPECT_LE(last.top, limit) << text.name << " " << limit;
      }
    }
  }
}

TEST_F(TextLayoutTest, LayoutsKeptForATextFollowItsEdits) {
  const std::string text = fw::WideToUtf8(Words(40));
  vex::Shape& shape = Slide().Shapes().AddTextbox(1, 0, 0, 300, 200);
  double width = 150;
  TextHost host = Host(shape.Element(), Para(Arial(text)), 0);
  // The width is captured by reference here, so one host can be laid out again at another width.
  // The later Host calls replace the body under the same element, and this host sees the new text
  // because it refers to the element.
  host.lineWidth = [&width] { return width; };
  const LaidText first = LayOut(host);

  // The characters and the width stay the same and the font size alone changes. A layout kept by
  // text and width would wrongly return the old lines.
  Host(shape.Element(), Para(Arial(text, "3600")), 0);
  const LaidText bigger = LayOut(host);
  EXPECT_GT(bigger.lines.size(), first.lines.size());

  Host(shape.Element(), Para(TextRun(text, "sz=\"1800\" b=\"1\"><a:latin typeface=\"Arial\"/>")),
       0);
  const LaidText bold = LayOut(host);
  // Bold letters are wider on the whole, so fewer characters fit on the first line. Weight has to
  // count as a change just as size does.
  EXPECT_LT(bold.lines[0].end, first.lines[0].end);

  Host(shape.Element(), Para(Arial(text)), 0);
  width = 300;
  EXPECT_LT(LayOut(host).lines.size(), first.lines.size());

  // Text, font and width are back to those of the first layout, so the breaks must be the same
  // whatever was laid out in between.
  width = 150;
  const LaidText again = LayOut(host);
  ASSERT_EQ(again.lines.size(), first.lines.size());
  for (std::size_t i = 0; i < again.lines.size(); ++i) {
    EXPECT_EQ(again.lines[i].end, first.lines[i].end);
  }
  // The text cut: the rest is laid out again from its new start.
  vex::TextRange(host).SetText(L"short");
  const LaidText cut = LayOut(host);
  ASSERT_EQ(cut.lines.size(), 1u);
  EXPECT_EQ(cut.lines[0].end, 5);
}

// Sizes, faces and weights by level: each level of the styled package is first given by another
// place of the inheritance.
class TextStyleTest : public TextLayoutTest {
 protected:
  // Builds a package in which each source of inheritance sets values no other source does, so a
  // resolved font shows where it came from. The parts are edited as strings and have to be saved
  // before the deck is opened, because Open reads the file; slide_ then makes the fixture's
  // helpers use this deck.
  void SetUp() override {
    const std::wstring path = temp_.Path("styled.pptx");
    test::WriteBlankPackage(path, 1);
    vex::ooxml::Package package = vex::ooxml::Package::Open(path);
    std::string master = package.Bytes("ppt/slideMasters/slideMaster1.xml");
    // The master's body placeholder: level 3; its text styles: title and body fonts, level 4.
    Replace(master,
            "<p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang=\"en-US\"/><a:t>Master text",
            "<p:txBody><a:bodyPr/><a:lstStyle><a:lvl3pPr><a:defRPr sz=\"1300\" b=\"1\"/>"
            "</a:lvl3pPr></a:lstStyle><a:p><a:r><a:rPr lang=\"en-US\"/><a:t>Master text");
    Replace(master, "<a:lvl1pPr><a:defRPr sz=\"4400\"/></a:lvl1pPr>",
            "<a:lvl1pPr><a:defRPr sz=\"4400\"><a:latin typeface=\"+mj-lt\"/></a:defRPr>"
            "</a:lvl1pPr>");
    Replace(master, "<a:lvl1pPr><a:defRPr sz=\"3200\"/></a:lvl1pPr>",
            "<a:lvl1pPr><a:defRPr sz=\"3200\"><a:latin typeface=\"+mn-lt\"/></a:defRPr>"
            "</a:lvl1pPr><a:lvl4pPr><a:defRPr sz=\"1400\"/></a:lvl4pPr>");
    // The closing tag is part of the searched text so that the entry of p:otherStyle is hit and
    // not an equal level entry elsewhere.
    Replace(master, "<a:lvl1pPr><a:defRPr sz=\"1800\"/></a:lvl1pPr></p:otherStyle>",
            "<a:lvl1pPr><a:defRPr sz=\"1600\" i=\"1\"/></a:lvl1pPr></p:otherStyle>");
    package.Put("ppt/slideMasters/slideMaster1.xml", master);

    std::string layout = package.Bytes("ppt/slideLayouts/slideLayout1.xml");
    // The layout's content placeholder (idx 1): level 2.
    Replace(layout,
            "<p:ph idx=\"1\"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"457200\" "
            "y=\"1700000\"/><a:ext cx=\"8229600\" cy=\"4400000\"/></a:xfrm><a:prstGeom "
            "prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr/><a:lstStyle/>",
            "<p:ph idx=\"1\"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"457200\" "
            "y=\"1700000\"/><a:ext cx=\"8229600\" cy=\"4400000\"/></a:xfrm><a:prstGeom "
            "prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr/><a:lstStyle>"
            "<a:lvl2pPr><a:defRPr sz=\"1200\"/></a:lvl2pPr></a:lstStyle>");
    package.Put("ppt/slideLayouts/slideLayout1.xml", layout);

    std::string theme = package.Bytes("ppt/theme/theme1.xml");
    // Major and minor font get different faces, since with the same one in both a wrong theme
    // reference would go unnoticed.
    Replace(theme, "<a:majorFont><a:latin typeface=\"Liberation Sans\"/>",
            "<a:majorFont><a:latin typeface=\"Times New Roman\"/>");
    Replace(theme, "<a:minorFont><a:latin typeface=\"Liberation Sans\"/>",
            "<a:minorFont><a:latin typeface=\"Courier New\"/>");
    package.Put("ppt/theme/theme1.xml", theme);

    std::string presentation = package.Bytes("ppt/presentation.xml");
    // The presentation's default text style: level 5 and bold at level 2.
    Replace(presentation, "</p:presentation>",
            "<p:defaultTextStyle><a:lvl2pPr><a:defRPr b=\"1\"/></a:lvl2pPr><a:lvl5pPr>"
            "<a:defRPr sz=\"1500\"/></a:lvl5pPr></p:defaultTextStyle></p:presentation>");
    package.Put("ppt/presentation.xml", presentation);
    package.Save(path);
    slide_ = &Open(path).GetSlides().Item(1);
  }
};

TEST_F(TextStyleTest, FontsComeFromTheNearestPlaceThatSaysAndThemeFontsResolve) {
  struct Case {
    const char* name;
    int shape;  // 1 title, 2 content placeholder, 0 a text box
    // Counts from 0, while the style entries count from 1: lvl="1" reads a:lvl2pPr. Level 5
    // therefore looks for a:lvl6pPr, which no source here sets, and ends at the fallback of 18
    // points.
    int level;  // a:pPr lvl
    const char* runProps;
    const char* lstStyle;  // the shape's own
    double size;
    const wchar_t* face;
    bool bold;
    bool italic;
  };
  const char* own = "<a:lvl1pPr><a:defRPr sz=\"1100\"/></a:lvl1pPr>";
  // Each property is looked up on its own along the chain of run, shape, layout placeholder,
  // master placeholder, master text style and presentation default. At level 1 the size 12 comes
  // from the layout while bold comes from the presentation. An explicit b="0" on the run stops the
  // search, unlike a missing attribute.
  const Case cases[] = {
      {"run's own size and face", 2, 0, "sz=\"2500\" b=\"0\"><a:latin typeface=\"Arial\"/>", own,
       25, L"Arial", false, false},
      {"shape's list style", 2, 0, ">", own, 11, L"Courier New", false, false},
      {"master's body style, theme minor font", 2, 0, ">", "", 32, L"Courier New", false, false},
      {"layout placeholder, bold by presentation", 2, 1, ">", own, 12, L"Courier New", true, false},
      {"master placeholder", 2, 2, ">", "", 13, L"Courier New", true, false},
      {"run not bold over master placeholder", 2, 2, "b=\"0\">", "", 13, L"Courier New", false,
       false},
      {"master's body style level 4", 2, 3, ">", "", 14, L"Courier New", false, false},
      {"presentation default", 2, 4, ">", "", 15, L"Courier New", false, false},
      {"nothing says: the theme's minor font", 2, 5, ">", "", 18, L"Courier New", false, false},
      {"title style, theme major font", 1, 0, ">", "", 44, L"Times New Roman", false, false},
      {"text box: master's other style", 0, 0, ">", "", 16, L"Courier New", false, true},
      {"text box level 2: presentation", 0, 1, ">", "", 18, L"Courier New", true, false},
      {"theme font in the run", 0, 0, "><a:latin typeface=\"+mj-lt\"/>", "", 16, L"Times New Roman",
       false, true},
      {"east-asian theme font without a face: the latin one", 0, 0,
       "><a:latin typeface=\"+mn-ea\"/>", "", 16, L"Courier New", false, true},
  };
  for (const Case& c : cases) {
    // Text boxes are new for each case, but the placeholders are the slide's own and used again.
    // That works because Host replaces the whole body, list style included.
    pugi::xml_node owner = c.shape == 0 ? Slide().Shapes().AddTextbox(1, 0, 0, 100, 100).Element()
                                        : Slide().Shapes().Item(c.shape).Element();
    const std::string pPr = "<a:pPr lvl=\"" + std::to_string(c.level) + "\"/>";
    const TextHost host = Host(owner, Para(TextRun("text", c.runProps), pPr), 300, c.lstStyle);
    const pugi::xml_node paragraph = host.Body().child("a:p");
    const vex::ooxml::RunFont font =
        vex::ooxml::ResolveRunFont(host, paragraph, paragraph.child("a:r").child("a:rPr"));
    EXPECT_DOUBLE_EQ(font.size, c.size) << c.name;
    EXPECT_EQ(font.face, c.face) << c.name;
    EXPECT_EQ(font.bold, c.bold) << c.name;
    EXPECT_EQ(font.italic, c.italic) << c.name;
  }
}

TEST_F(TextStyleTest, TableCellsInheritTheOtherStyleAndTheirFontsLayOut) {
  pugi::xml_node tree = Slide().CommonData().child("p:spTree");
  const std::string frame =
      "<p:graphicFrame><a:graphic><a:graphicData><a:tbl><a:tr h=\"370840\"><a:tc>"
      "</a:tc></a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
  // The fragment is appended as the last child of the shape tree, which is how the cell is reached
  // just below. The cell starts empty and gets its a:txBody from Host.
  ASSERT_TRUE(tree.append_buffer(frame.data(), frame.size()));
  pugi::xml_node cell = tree.last_child()
                            .child("a:graphic")
                            .child("a:graphicData")
                            .child("a:tbl")
                            .child("a:tr")
                            .child("a:tc");
  const TextHost host = Host(cell, Para(TextRun("cell", ">")), 100, "", "a:txBody");
  ASSERT_TRUE(host.IsCell());
  const pugi::xml_node paragraph = host.Body().child("a:p");
  const vex::ooxml::RunFont font =
      vex::ooxml::ResolveRunFont(host, paragraph, paragraph.child("a:r").child("a:rPr"));
  EXPECT_DOUBLE_EQ(font.size, 16);
  EXPECT_TRUE(font.italic);
  // The inherited font is the one laid out.
  const double cellHeight = LayOut(host).height;
  // The words differ, but a single line's height depends on its font and not on its letters. The
  // text box states the 16 points and italic that the cell inherits, so equal heights show that
  // layout uses the resolved font.
  EXPECT_NEAR(cellHeight, LayOut(Box(Para(TextRun("x", "sz=\"1600\" i=\"1\">")))).height, 1e-9);
  EXPECT_NEAR(cellHeight * 2, LayOut(Box(Para(TextRun("x", "sz=\"3200\" i=\"1\">")))).height, 0.02);
}

class TextLinesTest : public TextLayoutTest {
 protected:
  // Three paragraphs; the second wraps into several lines at 150 points.
  TextHost Sample() {
    return Box(Para(Arial("first") + Break() + Arial("second")) +
                   Para(Arial(fw::WideToUtf8(Words(30)))) + Para(Arial("last")),
               150);
  }
};

TEST_F(TextLinesTest, LinesOfRangesHoldTheirCharactersAndTheirEndingBreak) {
  const TextHost host = Sample();
  const LaidText laid = LayOut(host);
  ASSERT_GT(laid.lines.size(), 4u);
  const auto count = static_cast<int>(laid.lines.size());
  vex::TextRange whole(host);
  EXPECT_EQ(whole.Count(), count);
  EXPECT_EQ(whole.Lines().Text(), whole.Text());
  EXPECT_EQ(whole.Lines(1, 1).Text(), L"first\v");
  EXPECT_EQ(whole.Lines(2, 1).Text(), L"second\r");
  EXPECT_EQ(whole.Lines(count, 1).Text(), L"last");
  EXPECT_EQ(whole.Lines(count, -1).Text(), L"last");
  EXPECT_EQ(whole.Lines(1, 2).Text(), L"first\vsecond\r");
  // Starting at the last line but one, only two lines are left, so a count of 5 is cut to 2
  // without an error.
  EXPECT_EQ(whole.Lines(count - 1, 5).Count(), 2);
  EXPECT_NEAR(whole.BoundHeight(), laid.height, 1e-3);
  // Lines counts from 1 and laid.lines from 0, so Lines(2, 2) covers the entries 1 and 2.
  EXPECT_NEAR(whole.Lines(2, 2).BoundHeight(), laid.lines[1].height + laid.lines[2].height, 1e-3);
  // Lines one by one give the text again.
  std::wstring joined;
  for (int i = 1; i <= count; ++i) {
    const vex::TextRange line = whole.Lines(i, 1);
    EXPECT_EQ(line.Count(), 1) << i;
    joined += line.Text();
  }
  EXPECT_EQ(joined, whole.Text());

  struct Case {
    const char* name;
    int start;
    int length;
    int count;            // lines the range touches
    const wchar_t* tail;  // text of its last line
  };
  // Offsets count from 0: "first" is 0 to 4, its break 5, and "second" starts at 6. The range 3, 5
  // covers 3 to 7 and so touches two lines. Lines gives back whole lines, so a range inside
  // "first" still yields "first\v", and an empty range belongs to the line that starts at its
  // offset.
  const Case ranges[] = {
      {"inside the first line", 1, 2, 1, L"first\v"},
      {"across the first break", 3, 5, 2, L"second\r"},
      {"the break alone", 5, 1, 1, L"first\v"},
      {"empty at a line's start", 6, 0, 1, L"second\r"},
      {"empty at the text's end", whole.Length(), 0, 1, L"last"},
  };
  for (const Case& c : ranges) {
    const vex::TextRange range(host, c.start, c.length);
    EXPECT_EQ(range.Count(), c.count) << c.name;
    EXPECT_EQ(range.Lines(c.count, 1).Text(), c.tail) << c.name;
  }
  // Past the last line: an empty range at the range's end.
  const vex::TextRange past = vex::TextRange(host, 0, 8).Lines(3, 1);
  // Characters 0 to 7 touch two lines, so a third does not exist. The result sits at the range's
  // end, 8, not at the start of the text's third line.
  EXPECT_EQ(past.Start(), 8);
  EXPECT_EQ(past.Length(), 0);
  for (const auto& bad : {std::pair{0, 1}, std::pair{-2, 1}, std::pair{1, -2}}) {
    EXPECT_EQ(FailureOf([&] { (void)whole.Lines(bad.first, bad.second); }), vex::kErrBadArgument);
  }
}

TEST_F(TextLinesTest, AnEmptyTextIsOneEmptyLine) {
  const TextHost host = Box("<a:p><a:endParaRPr lang=\"en-US\" sz=\"1800\"/></a:p>");
  vex::TextRange whole(host);
  EXPECT_EQ(whole.Count(), 1);
  EXPECT_NEAR(whole.BoundHeight(), LineHeight(), 0.01);
  EXPECT_EQ(whole.Lines(1, 1).Length(), 0);
}

TEST_F(TextLinesTest, FitLinesKeepsTheWholeLinesThatFitAndAtLeastOne) {
  const TextHost host = Sample();
  const LaidText laid = LayOut(host);
  const vex::TextFrame frame(host);
  const int length = vex::TextRange(host).Length();
  // Takes a number of lines counted from 1 and gives the lower edge of the last of them, which is
  // the room those lines need.
  auto bottom = [&](std::size_t n) { return laid.lines[n - 1].top + laid.lines[n - 1].height; };
  struct Case {
    const char* name;
    double room;
    std::size_t lines;
    bool all;
  };
  const std::size_t count = laid.lines.size();
  // A line fits when its lower edge equals the room, so bottom(3) gives three lines and 0.01 less
  // gives two. Text that is not empty keeps at least one line even without room, so the height
  // reported can be larger than the room asked for.
  const Case cases[] = {
      {"no room", 0, 1, false},
      {"less than a line", laid.lines[0].height / 2, 1, false},
      {"exactly three lines", bottom(3), 3, false},
      {"just short of three lines", bottom(3) - 0.01, 2, false},
      {"exactly all", laid.height, count, true},
      {"huge", 1e9, count, true},
  };
  for (const Case& c : cases) {
    const vex::TextFrame::LineFit fit = frame.FitLines(c.room);
    EXPECT_EQ(fit.lines, static_cast<int>(c.lines)) << c.name;
    EXPECT_EQ(fit.chars, laid.lines[c.lines - 1].end) << c.name;
    EXPECT_NEAR(fit.height, bottom(c.lines), 1e-9) << c.name;
    EXPECT_EQ(fit.all, c.all) << c.name;
  }
  EXPECT_EQ(frame.FitLines(1e9).chars, length);

  const vex::TextFrame empty(Box("<a:p><a:endParaRPr lang=\"en-US\" sz=\"1800\"/></a:p>"));
  // The minimum of one line does not hold for an empty text: without room it reports 0 lines and
  // not all. Its single empty line counts once there is room for it.
  EXPECT_EQ(empty.FitLines(0).lines, 0);
  EXPECT_FALSE(empty.FitLines(0).all);
  EXPECT_EQ(empty.FitLines(100).lines, 1);
  EXPECT_TRUE(empty.FitLines(100).all);
}

}  // namespace
}  // namespace vexslide_ooxml_text_layout_test
