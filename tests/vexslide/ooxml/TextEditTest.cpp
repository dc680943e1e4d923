// Text editing over hand-written text bodies: positions across paragraphs, breaks and fields,
// setting text inside a text, deleting, finding and replacing, copying runs between documents,
// the font of a part of a text, and paragraph alignment.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "fw/core/Text.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/support/FailureOf.h"

namespace vexslide_ooxml_text_edit_test {
namespace {

using test::FailureOf;

constexpr std::string_view kNamespaces =
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:p='http://schemas.openxmlformats.org/presentationml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'";

// Bold "Hello ", italic "world" in a right-aligned paragraph with end properties, then "next".
constexpr std::string_view kTwoRuns =
    "<a:p><a:pPr algn='r'/><a:r><a:rPr b='1'/><a:t>Hello </a:t></a:r>"
    "<a:r><a:rPr i='1'/><a:t>world</a:t></a:r><a:endParaRPr sz='1200'/></a:p>"
    "<a:p><a:r><a:t>next</a:t></a:r></a:p>";
constexpr std::string_view kThreeParagraphs =
    "<a:p><a:r><a:rPr sz='1000'/><a:t>ab</a:t></a:r></a:p>"
    "<a:p><a:r><a:rPr sz='2000'/><a:t>cd</a:t></a:r></a:p>"
    "<a:p><a:r><a:t>ef</a:t></a:r></a:p>";
constexpr std::string_view kField =
    "<a:p><a:r><a:t>Page </a:t></a:r><a:fld id='{1}' type='slidenum'><a:rPr lang='en'/>"
    "<a:t>12</a:t></a:fld><a:br/><a:r><a:t>x</a:t></a:r></a:p>";

// A shape (or a table cell) holding the paragraphs given, in a document of its own.
class TextBody {
 public:
  explicit TextBody(std::string_view paragraphs, bool cell = false) {
    const std::string owner = cell ? "a:tc" : "p:sp";
    const std::string body = cell ? "a:txBody" : "p:txBody";
    const std::string xml = "<" + owner + std::string(kNamespaces) + "><" + body +
                            "><a:bodyPr/><a:lstStyle/>" + std::string(paragraphs) + "</" + body +
                            "></" + owner + ">";
    EXPECT_TRUE(doc_.load_string(xml.c_str())) << xml;
  }
  vex::ooxml::TextHost Host() { return {doc_.document_element(), nullptr, {}}; }
  vex::TextRange Whole() { return vex::TextRange(Host()); }
  vex::TextRange Range(int start, int length) { return vex::TextRange(Host(), start, length); }
  pugi::xml_node Body() { return Host().Body(); }

 private:
  pugi::xml_document doc_;
};

std::string Attrs(pugi::xml_node node) {
  std::string attrs;
  for (pugi::xml_attribute a : node.attributes()) {
    if (!attrs.empty()) attrs += ',';
    attrs += std::string(a.name()) + "=" + a.value();
  }
  return attrs;
}

// The paragraphs in short: pPr(...), [run props:text], {field props:text}, ^(break props),
// $(end props); paragraphs parted by " | ".
std::string Render(pugi::xml_node body) {
  std::string out;
  for (pugi::xml_node p : body.children("a:p")) {
    if (!out.empty()) out += " | ";
    std::string items;
    for (pugi::xml_node c : p.children()) {
      const std::string_view name = c.name();
      std::string item;
      if (name == "a:pPr") item = "pPr(" + Attrs(c) + ")";
      if (name == "a:r") item = "[" + Attrs(c.child("a:rPr")) + ":" + c.child_value("a:t") + "]";
      if (name == "a:fld") item = "{" + Attrs(c.child("a:rPr")) + ":" + c.child_value("a:t") + "}";
      if (name == "a:br") item = "^(" + Attrs(c.child("a:rPr")) + ")";
      if (name == "a:endParaRPr") item = "$(" + Attrs(c) + ")";
      if (!items.empty()) items += ' ';
      items += item;
    }
    out += items;
  }
  return out;
}

TEST(TextEditTest, PositionsCountParagraphsBreaksAndFields) {
  TextBody body(std::string(kField) + "<a:p/>" + std::string(kTwoRuns));
  EXPECT_EQ(body.Whole().Text(), L"Page 12\vx\r\rHello world\rnext");
  struct Case {
    int start;
    int length;
    const wchar_t* text;
    int startRead;
  };
  const Case cases[] = {
      {0, 4, L"Page", 0},      {5, 2, L"12", 5},        {7, 1, L"\v", 7}, {8, 3, L"x\r\r", 8},
      {9, 7, L"\r\rHello", 9}, {22, 10, L"\rnext", 22}, {-3, 4, L"P", 0}, {40, 2, L"", 27},
      {3, -2, L"", 3},         {26, 1, L"t", 26},
  };
  for (const Case& c : cases) {
    const vex::TextRange range = body.Range(c.start, c.length);
    EXPECT_EQ(range.Text(), c.text) << c.start << "," << c.length;
    EXPECT_EQ(range.Start(), c.startRead) << c.start << "," << c.length;
    EXPECT_EQ(range.Length(), static_cast<int>(std::wstring_view(c.text).size()));
  }
}

TEST(TextEditTest, SetTextWithinATextTakesThePropertiesOfItsRun) {
  struct Case {
    std::string_view fixture;
    int start;
    int length;
    const wchar_t* set;
    const wchar_t* text;
    std::string xml;
  };
  const Case cases[] = {
      // Inside a run: the run is split, its properties on all three pieces.
      {kTwoRuns, 1, 3, L"ipp", L"Hippo world\rnext",
       "pPr(algn=r) [b=1:H] [b=1:ipp] [b=1:o ] [i=1:world] $(sz=1200) | [:next]"},
      // Across runs: the first character's run gives the properties.
      {kTwoRuns, 4, 4, L"X", L"HellXrld\rnext",
       "pPr(algn=r) [b=1:Hell] [b=1:X] [i=1:rld] $(sz=1200) | [:next]"},
      // Inserting between runs: the run before.
      {kTwoRuns, 6, 0, L"big ", L"Hello big world\rnext",
       "pPr(algn=r) [b=1:Hello ] [b=1:big ] [i=1:world] $(sz=1200) | [:next]"},
      // Inserting at the very start: the run after.
      {kTwoRuns, 0, 0, L"> ", L"> Hello world\rnext",
       "pPr(algn=r) [b=1:> ] [b=1:Hello ] [i=1:world] $(sz=1200) | [:next]"},
      // CR LF starts a paragraph with the paragraph's properties and end properties.
      {kTwoRuns, 5, 1, L"A\r\nB", L"HelloA\rBworld\rnext",
       "pPr(algn=r) [b=1:Hello] [b=1:A] $(sz=1200) | pPr(algn=r) [b=1:B] [i=1:world] $(sz=1200) "
       "| [:next]"},
      // Lone CR and LF as well; "\v" a line break.
      {kTwoRuns, 16, 0, L"\rx\ny\vz", L"Hello world\rnext\rx\ry\vz",
       "pPr(algn=r) [b=1:Hello ] [i=1:world] $(sz=1200) | [:next] | [:x] | [:y] ^() [:z]"},
      // A paragraph break replaced by a line break: the paragraphs merge.
      {kTwoRuns, 11, 1, L"\v", L"Hello world\vnext",
       "pPr(algn=r) [b=1:Hello ] [i=1:world] ^(i=1) [:next] $(sz=1200)"},
      // Characters XML cannot hold are left out.
      {kTwoRuns, 12, 4, L"a\x01z", L"Hello world\raz",
       "pPr(algn=r) [b=1:Hello ] [i=1:world] $(sz=1200) | [:az]"},
      // Editing inside a field makes it a plain run; around it the field stays.
      {kField, 6, 1, L"9", L"Page 19\vx", "[:Page ] [lang=en:1] [lang=en:9] ^() [:x]"},
      {kField, 0, 5, L"Seite ", L"Seite 12\vx", "[:Seite ] {lang=en:12} ^() [:x]"},
  };
  for (const Case& c : cases) {
    TextBody body(c.fixture);
    vex::TextRange range = body.Range(c.start, c.length);
    range.SetText(c.set);
    EXPECT_EQ(body.Whole().Text(), c.text) << fw::WideToUtf8(c.set);
    EXPECT_EQ(Render(body.Body()), c.xml) << fw::WideToUtf8(c.set);
  }
}

TEST(TextEditTest, SetTextIntoAShapeWithoutABody) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      ("<p:sp" + std::string(kNamespaces) + "><p:nvSpPr/><p:spPr/><p:extLst/></p:sp>").c_str()));
  const vex::ooxml::TextHost host{doc.document_element(), nullptr, {}};
  vex::TextRange(host, 0, 0).SetText(L"x\r\ny\vz");
  EXPECT_EQ(vex::TextRange(host).Text(), L"x\ry\vz");
  EXPECT_EQ(Render(host.Body()), "[:x] | [:y] ^() [:z]");
  EXPECT_STREQ(host.Body().next_sibling().name(), "p:extLst");
}

TEST(TextEditTest, DeleteMergesParagraphsAndTakesTheLastBreakAlong) {
  const std::string emptyBetween =
      "<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p/><a:p><a:r><a:t>b</a:t></a:r></a:p>";
  struct Case {
    std::string_view fixture;
    int start;
    int length;  // -1: the whole text
    const wchar_t* text;
    std::string xml;
  };
  const Case cases[] = {
      {kTwoRuns, 2, 2, L"Heo world\rnext",
       "pPr(algn=r) [b=1:He] [b=1:o ] [i=1:world] $(sz=1200) | [:next]"},
      // Across paragraphs: the first keeps its paragraph properties, the last's end stays.
      {kThreeParagraphs, 1, 3, L"ad\ref", "[sz=1000:a] [sz=2000:d] | [:ef]"},
      {kTwoRuns, 8, 6, L"Hello woxt", "pPr(algn=r) [b=1:Hello ] [i=1:wo] [:xt] $(sz=1200)"},
      // To the end: the paragraph break before goes too.
      {kTwoRuns, 12, 4, L"Hello world", "pPr(algn=r) [b=1:Hello ] [i=1:world] $(sz=1200)"},
      {kThreeParagraphs, 6, 2, L"ab\rcd", "[sz=1000:ab] | [sz=2000:cd]"},
      {kField, 8, 1, L"Page 12", "[:Page ] {lang=en:12}"},
      // Only one break goes, and only when the range reaches the end.
      {emptyBetween, 3, 1, L"a\r", "[:a] | "},
      {emptyBetween, 2, 2, L"a", "[:a]"},
      {kThreeParagraphs, 5, 2, L"ab\rcdf", "[sz=1000:ab] | [sz=2000:cd] [:f]"},
      // An emptied paragraph keeps end properties: its own, else its last run's.
      {kTwoRuns, 0, 11, L"\rnext", "pPr(algn=r) $(sz=1200) | [:next]"},
      {kThreeParagraphs, 3, 2, L"ab\r\ref", "[sz=1000:ab] | $(sz=2000) | [:ef]"},
      // The whole text leaves one empty paragraph.
      {kTwoRuns, 0, -1, L"", "pPr(algn=r) $(sz=1200)"},
      {kThreeParagraphs, 0, -1, L"", "$(sz=1000)"},
  };
  for (const Case& c : cases) {
    TextBody body(c.fixture);
    vex::TextRange range = c.length < 0 ? body.Whole() : body.Range(c.start, c.length);
    range.Delete();
    EXPECT_EQ(body.Whole().Text(), c.text) << c.start << "," << c.length;
    EXPECT_EQ(Render(body.Body()), c.xml) << c.start << "," << c.length;
  }
}

TEST(TextEditTest, FindWithCaseWholeWordsAndStart) {
  TextBody body("<a:p/>");
  body.Whole().SetText(L"Word word sword WORD\r\u00dcber words");
  struct Case {
    int rangeStart;  // -1: the whole text
    int rangeLength;
    const wchar_t* what;
    int after;
    bool matchCase;
    bool wholeWords;
    int found;  // -1: not found
  };
  const Case cases[] = {
      {-1, 0, L"word", 0, false, false, 0},
      {-1, 0, L"word", 0, true, false, 5},
      {-1, 0, L"word", 1, false, false, 5},
      {-1, 0, L"word", 6, false, false, 11},
      {-1, 0, L"word", 6, false, true, 16},
      {-1, 0, L"word", 17, false, true, -1},
      {-1, 0, L"WORD", 0, true, false, 16},
      {-1, 0, L"\u00fcber", 0, false, true, 21},
      {-1, 0, L"\u00fcber", 0, true, false, -1},
      {-1, 0, L"D\r\u00dc", 0, false, false, 19},
      {-1, 0, L"words", 0, false, false, 26},
      {-1, 0, L"word", 40, false, false, -1},
      // Within a range: the match lies inside it, `after` counts from its start.
      {10, 5, L"word", 0, false, false, 11},
      {10, 5, L"word", 0, false, true, -1},
      {10, 5, L"word", 2, false, false, -1},
      {10, 4, L"word", 0, false, false, -1},
      {16, 3, L"wor", 0, false, true, -1},
  };
  for (const Case& c : cases) {
    const vex::TextRange range =
        c.rangeStart < 0 ? body.Whole() : body.Range(c.rangeStart, c.rangeLength);
    const std::string label = fw::WideToUtf8(c.what) + " after " + std::to_string(c.after);
    if (c.found < 0) {
      EXPECT_EQ(FailureOf([&] { (void)range.Find(c.what, c.after, c.matchCase, c.wholeWords); }),
                vex::kErrNoSuchItem)
          << label;
      continue;
    }
    const vex::TextRange hit = range.Find(c.what, c.after, c.matchCase, c.wholeWords);
    EXPECT_EQ(hit.Start(), c.found) << label;
    EXPECT_EQ(hit.Length(), static_cast<int>(std::wstring_view(c.what).size())) << label;
  }
  EXPECT_EQ(FailureOf([&] { (void)body.Whole().Find(L""); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { (void)body.Whole().Find(L"w", -1); }), vex::kErrBadArgument);
}

TEST(TextEditTest, ReplaceGivesTheReplacementsRange) {
  TextBody body(kTwoRuns);
  const vex::TextRange put = body.Whole().Replace(L"WORLD", L"there\r\nfriend", 0, false, false);
  EXPECT_EQ(put.Start(), 6);
  EXPECT_EQ(put.Length(), 12);
  EXPECT_EQ(put.Text(), L"there\rfriend");
  EXPECT_EQ(Render(body.Body()),
            "pPr(algn=r) [b=1:Hello ] [i=1:there] $(sz=1200) | pPr(algn=r) [i=1:friend] "
            "$(sz=1200) | [:next]");
  // Not found: the text stays as it was.
  EXPECT_EQ(FailureOf([&] { (void)body.Whole().Replace(L"WORLD", L"x", 0, true, false); }),
            vex::kErrNoSuchItem);
  EXPECT_EQ(body.Whole().Text(), L"Hello there\rfriend\rnext");
  // Only the first occurrence at or after the start.
  body.Whole().SetText(L"a-a-a");
  const vex::TextRange second = body.Whole().Replace(L"a", L"bb", 1);
  EXPECT_EQ(body.Whole().Text(), L"a-bb-a");
  EXPECT_EQ(second.Start(), 2);
  EXPECT_EQ(second.Text(), L"bb");
}

// A table cell on another slide: a red bold linked run, a plain one, and a justified paragraph.
constexpr std::string_view kCellSource =
    "<a:p><a:pPr algn='ctr'/><a:r><a:rPr b='1'><a:solidFill><a:srgbClr val='FF0000'/>"
    "</a:solidFill><a:hlinkClick r:id='rId3'/></a:rPr><a:t>Red bold</a:t></a:r>"
    "<a:r><a:t> plain</a:t></a:r></a:p>"
    "<a:p><a:pPr algn='just'/><a:r><a:rPr i='1'/><a:t>second</a:t></a:r></a:p>";

TEST(TextEditTest, PasteFromCopiesRunsAndParagraphsAcrossDocuments) {
  struct Case {
    int start;  // -1: the whole target text
    int length;
    int sourceStart;
    int sourceLength;
    const wchar_t* text;
    std::string xml;
  };
  const Case cases[] = {
      // Part of the source into part of the target: the paragraph the pasted break ends takes
      // the source's end properties (none), the one pasted text starts the source's paragraph
      // properties.
      {6, 5, 4, 14, L"Hello bold plain\rsec\rnext",
       "pPr(algn=r) [b=1:Hello ] [b=1:bold] [: plain] | pPr(algn=just) [i=1:sec] $(sz=1200) | "
       "[:next]"},
      // Whole runs come over as they are.
      {12, 0, 8, 6, L"Hello world\r plainnext",
       "pPr(algn=r) [b=1:Hello ] [i=1:world] $(sz=1200) | pPr(algn=ctr) [: plain] [:next]"},
      // Ending with a break: the target's text behind keeps its paragraph properties.
      {12, 0, 9, 6, L"Hello world\rplain\rnext",
       "pPr(algn=r) [b=1:Hello ] [i=1:world] $(sz=1200) | pPr(algn=ctr) [:plain] | [:next]"},
      // Over the whole target.
      {-1, 0, 0, 22, L"Red bold plain\rsecond",
       "pPr(algn=ctr) [b=1:Red bold] [: plain] | pPr(algn=just) [i=1:second] $(sz=1200)"},
      // An empty source deletes the target range.
      {0, 6, 3, 0, L"world\rnext", "pPr(algn=r) [i=1:world] $(sz=1200) | [:next]"},
  };
  for (const Case& c : cases) {
    TextBody source(kCellSource, true);
    TextBody target(kTwoRuns);
    vex::TextRange range = c.start < 0 ? target.Whole() : target.Range(c.start, c.length);
    range.PasteFrom(source.Range(c.sourceStart, c.sourceLength));
    EXPECT_EQ(target.Whole().Text(), c.text) << c.start;
    EXPECT_EQ(Render(target.Body()), c.xml) << c.start;
    EXPECT_EQ(source.Whole().Text(), L"Red bold plain\rsecond");
  }
  // The colour comes along; the link, whose relationship is the other part's, does not.
  TextBody source(kCellSource, true);
  TextBody target("<a:p/>");
  target.Whole().PasteFrom(source.Range(0, 3));
  pugi::xml_node props = target.Body().child("a:p").child("a:r").child("a:rPr");
  EXPECT_STREQ(props.child("a:solidFill").child("a:srgbClr").attribute("val").value(), "FF0000");
  EXPECT_FALSE(props.child("a:hlinkClick"));
  EXPECT_TRUE(source.Body().child("a:p").child("a:r").child("a:rPr").child("a:hlinkClick"));
  // Within one document the link stays.
  source.Range(14, 0).PasteFrom(source.Range(0, 3));
  EXPECT_EQ(source.Whole().Text(), L"Red bold plainRed\rsecond");
  int links = 0;
  for (pugi::xml_node r : source.Body().child("a:p").children("a:r")) {
    links += r.child("a:rPr").child("a:hlinkClick") ? 1 : 0;
  }
  EXPECT_EQ(links, 2);
}

TEST(TextEditTest, PasteFromOverlappingTextOfTheSameBody) {
  TextBody body(kThreeParagraphs);
  body.Range(0, 4).PasteFrom(body.Range(3, 5));
  EXPECT_EQ(body.Whole().Text(), L"cd\refd\ref");
}

TEST(TextEditTest, FontOfAPartSplitsRunsAtItsEdges) {
  TextBody body(kTwoRuns);
  vex::TextRange part = body.Range(3, 5);
  part.Font().SetSize(10);
  EXPECT_EQ(Render(body.Body()),
            "pPr(algn=r) [b=1:Hel] [b=1,sz=1000:lo ] [i=1,sz=1000:wo] [i=1:rld] $(sz=1200) | "
            "[:next]");
  body.Range(4, 1).Font().SetBold(false);
  body.Range(10, 3).Font().Color().SetRGB(0xFF0000);  // blue: "d", the break, "n"
  EXPECT_EQ(Render(body.Body()),
            "pPr(algn=r) [b=1:Hel] [b=1,sz=1000:l] [b=0,sz=1000:o] [b=1,sz=1000: ] "
            "[i=1,sz=1000:wo] [i=1:rl] [i=1:d] $(sz=1200) | [:n] [:ext]");
  pugi::xml_node d = body.Body().child("a:p").last_child().previous_sibling();
  EXPECT_STREQ(d.child("a:rPr").child("a:solidFill").child("a:srgbClr").attribute("val").value(),
               "0000FF");
  EXPECT_FALSE(body.Body().child("a:p").child("a:endParaRPr").child("a:solidFill"));
  EXPECT_EQ(body.Range(11, 2).Font().Color().RGB(), 0xFF0000);
  EXPECT_EQ(body.Range(0, 2).Font().Color().RGB(), 0);
  EXPECT_TRUE(body.Range(0, 2).Font().Bold());
  EXPECT_FALSE(body.Range(4, 2).Font().Bold());
  EXPECT_FLOAT_EQ(body.Range(3, 1).Font().Size(), 10.0F);
}

TEST(TextEditTest, FontNameGoesBeforeTheLinkAndReplacesTheFace) {
  TextBody body(
      "<a:p><a:r><a:rPr><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill>"
      "<a:latin typeface='Old' panose='020B0604020202020204'/><a:hlinkClick r:id='rId1'/>"
      "</a:rPr><a:t>ab</a:t></a:r><a:r><a:rPr><a:hlinkClick r:id='rId1'/></a:rPr><a:t>cd</a:t>"
      "</a:r></a:p><a:p><a:endParaRPr/></a:p>");
  EXPECT_EQ(FailureOf([&] { body.Whole().Font().SetName(L""); }), vex::kErrBadArgument);
  body.Whole().Font().SetName(L"Arial");
  std::string order;
  for (pugi::xml_node r : body.Body().child("a:p").children("a:r")) {
    for (pugi::xml_node c : r.child("a:rPr").children()) order += std::string(c.name()) + " ";
    order += "| ";
    EXPECT_EQ(Attrs(r.child("a:rPr").child("a:latin")), "typeface=Arial");
  }
  EXPECT_EQ(order, "a:solidFill a:latin a:hlinkClick | a:latin a:hlinkClick | ");
  // The whole text: the end properties too.
  EXPECT_EQ(Attrs(body.Body().last_child().child("a:endParaRPr").child("a:latin")),
            "typeface=Arial");
  EXPECT_EQ(body.Range(2, 1).Font().Name(), L"Arial");
}

TEST(TextEditTest, AlignmentOfTheParagraphsARangeTouches) {
  struct Case {
    int start;  // -1: the whole text
    int length;
    int alignment;
    std::string xml;
  };
  const Case cases[] = {
      {0, 3, vex::kAlignCenter, "pPr(algn=ctr) [sz=1000:ab] | [sz=2000:cd] | [:ef]"},
      {1, 3, vex::kAlignRight, "pPr(algn=r) [sz=1000:ab] | pPr(algn=r) [sz=2000:cd] | [:ef]"},
      {6, 0, vex::kAlignJustify, "[sz=1000:ab] | [sz=2000:cd] | pPr(algn=just) [:ef]"},
      {-1, 0, vex::kAlignLeft,
       "pPr(algn=l) [sz=1000:ab] | pPr(algn=l) [sz=2000:cd] | pPr(algn=l) [:ef]"},
  };
  for (const Case& c : cases) {
    TextBody body(kThreeParagraphs);
    vex::TextRange range = c.start < 0 ? body.Whole() : body.Range(c.start, c.length);
    range.ParagraphFormat().SetAlignment(c.alignment);
    EXPECT_EQ(Render(body.Body()), c.xml) << c.start;
    EXPECT_EQ(range.ParagraphFormat().Alignment(), c.alignment) << c.start;
  }
  TextBody body(kTwoRuns);
  struct Read {
    int start;
    int alignment;
  };
  for (const Read& r :
       {Read{0, vex::kAlignRight}, Read{11, vex::kAlignRight}, Read{12, vex::kAlignLeft}}) {
    EXPECT_EQ(body.Range(r.start, 1).ParagraphFormat().Alignment(), r.alignment) << r.start;
  }
  for (int bad : {0, 5}) {
    EXPECT_EQ(FailureOf([&] { body.Whole().ParagraphFormat().SetAlignment(bad); }),
              vex::kErrBadArgument);
  }
}

}  // namespace
}  // namespace vexslide_ooxml_text_edit_test
