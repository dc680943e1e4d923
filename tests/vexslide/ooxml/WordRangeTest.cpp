// Ranges of a word-processor document: reading and writing their text by the text model,
// character formatting, collapsing and page breaks, headers and footers made on demand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/FailureOf.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_word_range_test {
namespace {

using test::BookmarkPara;
using test::DocxFixture;
using test::FailureOf;
using test::Para;
using vex::word::Document;
using vex::word::Range;

// A paragraph of one run with run properties.
std::string StyledPara(std::string_view rPr, std::string_view text) {
  // Both arguments go into the XML as they are, without escaping, so the properties must be
  // well-formed elements and the text must not hold characters such as < or &. xml:space keeps
  // spaces at the ends of the text.
  return "<w:p><w:r><w:rPr>" + std::string(rPr) + R"(</w:rPr><w:t xml:space="preserve">)" +
         std::string(text) + "</w:t></w:r></w:p>";
}

// Holds one open document at a time. Tests build a body from XML strings, load it, act through
// ranges and then look either at the text or at the XML nodes behind it.
class WordRangeTest : public ::testing::Test {
 protected:
  Document& Load(const DocxFixture& fixture) {
    // Assigning to doc_ destroys the document loaded before, so nodes and ranges taken from that
    // one must not be used after a second load in the same test.
    doc_ = test::OpenBytes(*app_, fixture.Bytes());
    return *doc_;
  }
  Document& LoadBody(const std::string& body) { return Load(DocxFixture().Body(body)); }
  // Looks the bookmark up anew on each call. Tests call it again after a write to see that the
  // marks are still there and enclose the new text, which an older Range object would not show.
  Range Bookmark(std::wstring_view name) { return doc_->GetBookmarks().Item(name).Range(); }
  // Makes a range from a kind and a node alone and leaves the other fields of the spot at their
  // defaults. Points that stand before a certain run need the before field as well, so tests fill
  // those in by hand.
  Range Spot(Range::Kind kind, pugi::xml_node node) {
    Range::Spot spot;
    spot.kind = kind;
    spot.node = node;
    return Range(*doc_, spot);
  }
  // The first element of that name in the main text.
  pugi::xml_node First(std::string_view name) {
    pugi::xml_node found;
    // The callback cannot stop the walk, so the test on found keeps the first match from being
    // overwritten. Without a match the result is a null node, on which pugixml calls such as
    // child() and name() give null or empty results instead of crashing.
    vex::ooxml::ForEachElement(doc_->Internals().Main().Root(), [&](pugi::xml_node node) {
      if (!found && name == node.name()) found = node;
    });
    return found;
  }
  // The run that holds a w:t of that text.
  pugi::xml_node RunOf(std::string_view text) {
    pugi::xml_node found;
    vex::ooxml::ForEachElement(doc_->Internals().Main().Root(), [&](pugi::xml_node node) {
      // The whole text of one w:t has to match, not a part of it, and text split over several runs
      // is not found. Only the main part is searched, so runs of headers and footers cannot be
      // reached this way.
      if (!found && std::string_view(node.name()) == "w:t" && text == node.text().get()) {
        found = node.parent();
      }
    });
    return found;
  }
  std::string BodyXml() {
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so two results can be compared as strings to
    // tell whether the body changed at all.
    doc_->Internals().Body().print(out, "", pugi::format_raw);
    return out.str();
  }

  // Declared before doc_ so that it is destroyed after it: members go in reverse order, and the
  // document was opened with this application.
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  std::unique_ptr<Document> doc_;
};

// Mixes tracked changes with a complex field. The instruction PAGE stands between the begin and
// separate marks and the shown result 7 between separate and end, so the text model should give
// keep, new and 7, but neither gone nor PAGE.
constexpr const char* kField =
    R"(<w:p><w:r><w:t>keep</w:t></w:r><w:del w:id="1" w:author="a"><w:r><w:delText>gone</w:delText></w:r></w:del>)"
    R"(<w:ins w:id="2" w:author="a"><w:r><w:t>new</w:t></w:r></w:ins>)"
    R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";

TEST_F(WordRangeTest, TextFollowsTheTextModel) {
  struct Case {
    const char* name;
    std::string body;
    const wchar_t* bookmark;  // null: the whole main text
    std::wstring expected;
  };
  // CR stands between paragraphs and not after the last one, so a, b and an empty paragraph read
  // as a\rb\r. A plain break reads as \v and a page break as \f. In the text box case the
  // paragraph that anchors the box counts as an empty one, hence the CR after x.
  const Case cases[] = {
      {"paragraphs joined by CR", Para("a") + Para("b") + Para(""), nullptr, L"a\rb\r"},
      {"tab, line and page breaks",
       R"(<w:p><w:r><w:t>x</w:t><w:tab/><w:t>y</w:t><w:br/><w:t>z</w:t><w:br w:type="page"/></w:r></w:p>)",
       nullptr, L"x\ty\vz\f"},
      {"deleted text and field codes left out", kField, nullptr, L"keepnew7"},
      {"text box text is not the body's",
       Para("x") + test::TextBoxPara("Box", 1, 0, 0, 50, 50, "inside", true), nullptr, L"x\r"},
      {"bookmark inside a paragraph", BookmarkPara("B", 1, "mid", "pre ", " post"), L"B", L"mid"},
      {"bookmark over two paragraphs",
       R"(<w:p><w:r><w:t>a</w:t></w:r><w:bookmarkStart w:id="1" w:name="B"/><w:r><w:t>b</w:t></w:r></w:p>)"
       R"(<w:p><w:r><w:t>c</w:t></w:r><w:bookmarkEnd w:id="1"/><w:r><w:t>d</w:t></w:r></w:p>)",
       L"B", L"b\rc"},
      {"collapsed bookmark", BookmarkPara("B", 1, "", "pre", "post"), L"B", L""},
  };
  for (const Case& c : cases) {
    LoadBody(c.body);
    const Range range = c.bookmark ? Bookmark(c.bookmark) : doc_->Content();
    EXPECT_EQ(range.Text(), c.expected) << c.name;
  }
}

TEST_F(WordRangeTest, SetTextReplacesWhatTheRangeHolds) {
  // The bookmark starts after a and ends before d, so it covers b, the paragraph mark and c.
  // Replacing it therefore also replaces the mark between the two paragraphs.
  const std::string twoParagraphs =
      R"(<w:p><w:r><w:t>a</w:t></w:r><w:bookmarkStart w:id="1" w:name="B"/><w:r><w:t>b</w:t></w:r></w:p>)"
      R"(<w:p><w:r><w:t>c</w:t></w:r><w:bookmarkEnd w:id="1"/><w:r><w:t>d</w:t></w:r></w:p>)";
  const std::string inline_ = BookmarkPara("B", 1, "old", "pre ", " post");
  struct Case {
    const char* name;
    std::string body;
    const wchar_t* bookmark;  // null: the whole main text
    std::wstring text;
    std::wstring rangeAfter;
    std::wstring contentAfter;
  };
  // When the range spans a paragraph mark, new text without one joins the paragraphs: a, Z and d
  // become aZd. With x\r\ny the first piece joins a and the last joins d, giving ax\ryd; CR LF
  // counts as one end, not two. Emptying the inline bookmark leaves the spaces on both sides, so
  // two remain. The literal with \x01 is split because b would otherwise be read as another hex
  // digit of the escape.
  const Case cases[] = {
      {"inline", inline_, L"B", L"new", L"new", L"pre new post"},
      {"collapsed", BookmarkPara("B", 1, "", "pre ", "post"), L"B", L"X", L"X", L"pre Xpost"},
      {"spanning paragraphs", twoParagraphs, L"B", L"Z", L"Z", L"aZd"},
      {"CR LF, CR and LF end paragraphs", inline_, L"B", L"one\r\ntwo\rthree\nfour",
       L"one\rtwo\rthree\rfour", L"pre one\rtwo\rthree\rfour post"},
      {"paragraphs into a spanning range", twoParagraphs, L"B", L"x\r\ny", L"x\ry", L"ax\ryd"},
      {"empty", inline_, L"B", L"", L"", L"pre  post"},
      {"tabs and page breaks", inline_, L"B", L"a\tb\fc", L"a\tb\fc", L"pre a\tb\fc post"},
      {"characters XML cannot hold dropped", inline_, L"B",
       std::wstring(L"a\x01"
                    L"b"),
       L"ab", L"pre ab post"},
      {"whole main text", Para("a") + inline_ + Para("z"), nullptr, L"x\ry", L"x\ry", L"x\ry"},
  };
  for (const Case& c : cases) {
    LoadBody(c.body);
    Range range = c.bookmark ? Bookmark(c.bookmark) : doc_->Content();
    range.SetText(c.text);
    // Checks the same Range object after the write, so the range must follow its new text. The
    // bookmark is looked up afresh further down because its marks have to enclose that text too.
    EXPECT_EQ(range.Text(), c.rangeAfter) << c.name;
    EXPECT_EQ(doc_->Content().Text(), c.contentAfter) << c.name;
    if (c.bookmark) {
      EXPECT_EQ(Bookmark(c.bookmark).Text(), c.rangeAfter) << c.name;
    }
  }
}

TEST_F(WordRangeTest, SetTextOfBookmarksInsideInlineWrappersKeepsTheTextAround) {
  // Puts the inner XML between the opening and closing tags of a wrapper. The content control
  // opens two elements, so its closing string ends both, in reverse order.
  const auto wrapped = [](std::string_view open, std::string_view close, std::string_view inner) {
    return std::string(open) + std::string(inner) + std::string(close);
  };
  // The marks are separate strings so that each can be placed inside or outside the wrapper,
  // independently of the other.
  const std::string start = R"(<w:bookmarkStart w:id="1" w:name="H"/>)";
  const std::string end = R"(<w:bookmarkEnd w:id="1"/>)";
  const std::string old = "<w:r><w:t>old</w:t></w:r>";
  const std::string keep1 = R"(<w:r><w:t xml:space="preserve">Keep1 </w:t></w:r>)";
  const std::string keep2 = R"(<w:r><w:t xml:space="preserve"> Keep2</w:t></w:r>)";
  struct Wrapper {
    const char* name;
    const char* open;
    const char* close;
  };
  const Wrapper wrappers[] = {
      {"hyperlink", R"(<w:hyperlink w:anchor="x">)", "</w:hyperlink>"},
      {"content control", "<w:sdt><w:sdtPr/><w:sdtContent>", "</w:sdtContent></w:sdt>"},
      {"insertion", R"(<w:ins w:id="9" w:author="a">)", "</w:ins>"},
      {"smart tag", R"(<w:smartTag w:element="place">)", "</w:smartTag>"},
      {"custom XML", R"(<w:customXml w:element="tag">)", "</w:customXml>"},
  };
  for (const Wrapper& w : wrappers) {
    // Both marks inside the wrapper.
    LoadBody("<w:p>" + keep1 + wrapped(w.open, w.close, start + old + end) + keep2 + "</w:p>");
    Bookmark(L"H").SetText(L"NEW");
    EXPECT_EQ(doc_->Content().Text(), L"Keep1 NEW Keep2") << w.name;
    EXPECT_EQ(Bookmark(L"H").Text(), L"NEW") << w.name;

    // The start inside the wrapper, the end outside.
    LoadBody("<w:p>" + wrapped(w.open, w.close, "<w:r><w:t>old1</w:t></w:r>" + start + old) +
             "<w:r><w:t>old2</w:t></w:r>" + end + "<w:r><w:t>z</w:t></w:r></w:p>");
    // The range begins in the wrapper after old1 and runs on past its end, so old and old2 go
    // while old1 and z stay.
    Bookmark(L"H").SetText(L"NEW");
    EXPECT_EQ(doc_->Content().Text(), L"old1NEWz") << w.name;

    // The start outside, the end inside.
    LoadBody("<w:p><w:r><w:t>a</w:t></w:r>" + start + old +
             wrapped(w.open, w.close, old + end + "<w:r><w:t>b</w:t></w:r>") + "</w:p>");
    // One old run stands before the wrapper and one inside it. Both are replaced, and b, which
    // follows the end mark within the wrapper, must survive.
    Bookmark(L"H").SetText(L"NEW");
    EXPECT_EQ(doc_->Content().Text(), L"aNEWb") << w.name;
    EXPECT_EQ(Bookmark(L"H").Text(), L"NEW") << w.name;

    // Over two paragraphs, ending inside the wrapper.
    LoadBody("<w:p><w:r><w:t>a</w:t></w:r>" + start + old + "</w:p><w:p>" +
             wrapped(w.open, w.close, old + end + "<w:r><w:t>b</w:t></w:r>") + "</w:p>");
    // The paragraph mark lies within the bookmark, so the two paragraphs become one and b ends up
    // behind the new text with no CR between.
    Bookmark(L"H").SetText(L"NEW");
    EXPECT_EQ(doc_->Content().Text(), L"aNEWb") << w.name;
  }
}

TEST_F(WordRangeTest, EmptyBookmarkBetweenParagraphsTakesAParagraphOfText) {
  LoadBody(Para("P1") + R"(<w:bookmarkStart w:id="1" w:name="B"/><w:bookmarkEnd w:id="1"/>)" +
           Para("P2"));
  // Both marks are children of the body, where a run may not stand, so the text needs a paragraph
  // of its own. It has to go between the marks, which stay at body level, as the two node checks
  // below confirm.
  Bookmark(L"B").SetText(L"mid");
  EXPECT_EQ(Bookmark(L"B").Text(), L"mid");
  EXPECT_EQ(doc_->Content().Text(), L"P1\rmid\rP2");
  EXPECT_STREQ(First("w:bookmarkStart").next_sibling().name(), "w:p");
  EXPECT_STREQ(First("w:bookmarkEnd").parent().name(), "w:body");
}

TEST_F(WordRangeTest, MarksAmongTableRowsCollapseOutsideTheRows) {
  // The marks of Rows stand directly in the table and those of Cells directly in a row, places
  // where the format allows no paragraph. A point made from them must move to somewhere that can
  // take text.
  const std::string table =
      R"(<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)"
      R"(<w:bookmarkStart w:id="1" w:name="Rows"/>)"
      R"(<w:tr><w:bookmarkStart w:id="2" w:name="Cells"/><w:tc><w:p><w:r><w:t>c1</w:t></w:r></w:p></w:tc><w:bookmarkEnd w:id="2"/></w:tr>)"
      R"(<w:tr><w:tc><w:p><w:r><w:t>c2</w:t></w:r></w:p></w:tc></w:tr>)"
      R"(<w:bookmarkEnd w:id="1"/></w:tbl>)";
  struct Case {
    const char* name;
    std::string body;
    const wchar_t* bookmark;
    // 1 collapses to the start of the range, 0 to its end.
    int direction;
    std::wstring expected;
  };
  // The # shows where the point landed. An end mark in the first row still leads past the whole
  // table, so # comes after c2: at the front of z where a paragraph follows, or in a new paragraph
  // where none does. A start mark leads into the cell that follows it, before c1.
  const Case cases[] = {
      {"row-level end, paragraph after", Para("a") + table + Para("z"), L"Cells", 0,
       L"a\rc1\rc2\r#z"},
      {"row-level end, none after", Para("a") + table, L"Cells", 0, L"a\rc1\rc2\r#"},
      {"row-level start, its cell", Para("a") + table + Para("z"), L"Cells", 1, L"a\r#c1\rc2\rz"},
      {"table-level start, the next row's cell", Para("a") + table, L"Rows", 1, L"a\r#c1\rc2"},
      {"table-level end", Para("a") + table + Para("z"), L"Rows", 0, L"a\rc1\rc2\r#z"},
  };
  for (const Case& c : cases) {
    LoadBody(c.body);
    Range point = Bookmark(c.bookmark);
    point.Collapse(c.direction);
    point.SetText(L"#");
    EXPECT_EQ(doc_->Content().Text(), c.expected) << c.name;
    // The text alone would not reveal a paragraph put directly into a table or a row, so the
    // parents are checked as well.
    vex::ooxml::ForEachElement(doc_->Internals().Body(), [&](pugi::xml_node node) {
      if (std::string_view(node.name()) != "w:p") return;
      const std::string_view parent = node.parent().name();
      EXPECT_TRUE(parent == "w:body" || parent == "w:tc") << c.name << ": w:p in " << parent;
    });
  }

  // A bookmark added over a row-level range keeps its marks out of the rows as well.
  LoadBody(Para("a") + table);
  // The end of Cells resolves to behind the table, so the new bookmark takes in c2 although its
  // source closes in the first row. The table is last in this body, so a paragraph has to be made
  // after it to hold the end mark, which accounts for the trailing CR.
  doc_->GetBookmarks().Add(L"Again", Bookmark(L"Cells"));
  EXPECT_EQ(doc_->GetBookmarks().Item(L"Again").Range().Text(), L"c1\rc2\r");
  EXPECT_STREQ(First("w:tbl").next_sibling().name(), "w:p");
}

TEST_F(WordRangeTest, RangesOnRemovedParagraphsFailInsteadOfReadingFreedNodes) {
  const std::string twoParagraphs =
      R"(<w:p><w:r><w:t>a</w:t></w:r><w:bookmarkStart w:id="1" w:name="B"/><w:r><w:t>b</w:t></w:r></w:p>)"
      R"(<w:p><w:r><w:t>c</w:t></w:r><w:bookmarkEnd w:id="1"/><w:r><w:t>d</w:t></w:r></w:p>)";
  LoadBody(twoParagraphs + Para("e"));
  // The paragraph with c and d. Writing Z over the bookmark joins it to the first one, so this
  // node goes away and d moves.
  const pugi::xml_node second = First("w:bookmarkEnd").parent();
  Range paragraph = Spot(Range::Kind::kParagraph, second);
  Range::Spot at;
  at.kind = Range::Kind::kPoint;
  at.node = second;
  // A point names its paragraph and the child it stands before. Here the paragraph is the part
  // that will be removed.
  at.before = RunOf("d");
  Range point(*doc_, at);
  // Taken before the write as well, but on the paragraph e that the write doesn't touch. It shows
  // that only ranges on removed nodes fail, not those made earlier in general.
  Range kept = Spot(Range::Kind::kParagraph, First("w:bookmarkEnd").parent().next_sibling());
  Bookmark(L"B").SetText(L"Z");
  EXPECT_EQ(FailureOf([&] { (void)paragraph.Text(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { paragraph.SetText(L"x"); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { point.InsertBreak(7); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { (void)paragraph.Where(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(kept.Text(), L"e");
  EXPECT_EQ(doc_->Content().Text(), L"aZd\re");

  // A point whose run went with a bookmark's old text fails as well.
  LoadBody(BookmarkPara("B", 1, "old", "pre ", " post"));
  Range::Spot inside;
  inside.kind = Range::Kind::kPoint;
  // Here the paragraph itself survives and only the run named by before is replaced, so checking
  // the paragraph alone would not be enough. The text read at the end shows that the failed write
  // changed nothing.
  inside.node = First("w:p");
  inside.before = RunOf("old");
  Range stale(*doc_, inside);
  Bookmark(L"B").SetText(L"new");
  EXPECT_EQ(FailureOf([&] { stale.SetText(L"x"); }), vex::kErrNoSuchItem);
  EXPECT_EQ(doc_->Content().Text(), L"pre new post");
}

TEST_F(WordRangeTest, NewTextKeepsSpacesAndTheBookmarksAround) {
  LoadBody(BookmarkPara("B", 1, "old", "", "") + BookmarkPara("Other", 2, "x"));
  // Leading and trailing spaces survive in a w:t only with xml:space set to preserve, so the new
  // run must carry that attribute.
  Bookmark(L"B").SetText(L"  two  ");
  const pugi::xml_node run = RunOf("  two  ");
  ASSERT_TRUE(run);
  EXPECT_STREQ(run.child("w:t").attribute("xml:space").value(), "preserve");
  EXPECT_STREQ(run.previous_sibling().name(), "w:bookmarkStart");
  EXPECT_STREQ(run.next_sibling().name(), "w:bookmarkEnd");
  // Writing the whole text keeps the other bookmark's marks.
  doc_->Content().SetText(L"all");
  EXPECT_TRUE(doc_->GetBookmarks().Exists(L"Other"));
  EXPECT_EQ(doc_->Content().Text(), L"all");

  // A floating shape anchored in the text written over stays.
  LoadBody(Para("a") + test::TextBoxPara("Box", 3, 0, 0, 50, 50, "inside"));
  doc_->Content().SetText(L"b");
  EXPECT_TRUE(First("wp:anchor"));
  EXPECT_EQ(doc_->Content().Text(), L"b");
}

TEST_F(WordRangeTest, NewRunsTakeTheCharacterPropertiesAround) {
  struct Case {
    const char* name;
    std::string body;
    const char* property;
  };
  // The cases give the order in which a source is chosen: the first run inside the range, else the
  // run before it, else the properties of the paragraph mark. In the second case the bold run
  // after the range must not win over the italic one before it.
  const Case cases[] = {
      {"first run of the range",
       R"(<w:p><w:bookmarkStart w:id="1" w:name="B"/><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r>)"
       R"(<w:r><w:rPr><w:i/></w:rPr><w:t>b</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)",
       "w:b"},
      {"run before an empty range",
       R"(<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>a</w:t></w:r><w:bookmarkStart w:id="1" w:name="B"/>)"
       R"(<w:bookmarkEnd w:id="1"/><w:r><w:rPr><w:b/></w:rPr><w:t>z</w:t></w:r></w:p>)",
       "w:i"},
      {"paragraph mark of an empty paragraph",
       R"(<w:p><w:pPr><w:rPr><w:u w:val="single"/></w:rPr></w:pPr><w:bookmarkStart w:id="1" w:name="B"/>)"
       R"(<w:bookmarkEnd w:id="1"/></w:p>)",
       "w:u"},
  };
  for (const Case& c : cases) {
    LoadBody(c.body);
    Bookmark(L"B").SetText(L"new");
    const pugi::xml_node run = RunOf("new");
    ASSERT_TRUE(run) << c.name;
    EXPECT_TRUE(run.child("w:rPr").child(c.property)) << c.name;
    // Exactly one property may be present, so the new run copies a single source and doesn't mix
    // bold from one run with italic from another.
    EXPECT_EQ(std::distance(run.child("w:rPr").begin(), run.child("w:rPr").end()), 1) << c.name;
  }
}

TEST_F(WordRangeTest, TextOfHeadersCellsAndTextBoxes) {
  Load(DocxFixture()
           .Body(test::TablePara(1, 2, {"a", "b"}) +
                 test::TextBoxPara("Box", 3, 0, 0, 50, 50, "one\ntwo"))
           .Header(BookmarkPara("H", 5, "old", "Page ")));
  Range header = Bookmark(L"H");
  header.SetText(L"new");
  EXPECT_EQ(doc_->PrimaryHeader().Text(), L"Page new");

  Range cell = Spot(Range::Kind::kContent, First("w:tc"));
  EXPECT_EQ(cell.Text(), L"a");
  cell.SetText(L"x\r\ny");
  EXPECT_EQ(cell.Text(), L"x\ry");
  // The first cell now gives x and y, the second b, and the paragraph that anchors the text box is
  // empty, which leaves the CR at the end.
  EXPECT_EQ(doc_->Content().Text(), L"x\ry\rb\r");
  // A table cell must hold at least one paragraph, so emptying it may remove the text but not the
  // last w:p. The same is checked for the text box below.
  cell.SetText(L"");
  EXPECT_EQ(cell.Text(), L"");
  EXPECT_TRUE(First("w:tc").child("w:p"));

  Range box = Spot(Range::Kind::kContent, First("w:txbxContent"));
  EXPECT_EQ(box.Text(), L"one\rtwo");
  // A bookmark over the box's text reaches into the box.
  doc_->GetBookmarks().Add(L"InBox", box);
  Bookmark(L"InBox").SetText(L"boxed");
  EXPECT_EQ(box.Text(), L"boxed");
  Bookmark(L"InBox").Font().SetColor(255);
  EXPECT_STREQ(RunOf("boxed").child("w:rPr").child("w:color").attribute("w:val").value(), "FF0000");
  box.SetText(L"");
  EXPECT_TRUE(First("w:txbxContent").child("w:p"));
  EXPECT_EQ(doc_->Content().Text(), L"\rb\r");

  // The header lives in a part of its own, so a change to it has to reach word/header1.xml when
  // saving and not just the main document part.
  const std::string saved = doc_->SaveToMemory();
  const vex::ooxml::Package package = test::PackageOf(saved);
  EXPECT_NE(package.Bytes("word/header1.xml").find(">new<"), std::string::npos);
}

TEST_F(WordRangeTest, RangesAcrossATableBoundaryAreRefused) {
  // The bookmark opens in the paragraph before the table and closes in the one after it, so
  // replacing it would have to remove the whole table.
  const std::string around =
      R"(<w:p><w:bookmarkStart w:id="1" w:name="Around"/><w:r><w:t>a</w:t></w:r></w:p>)" +
      test::TablePara(1, 1, {"t"}) +
      R"(<w:p><w:r><w:t>z</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)";
  struct Case {
    const char* name;
    std::string body;
    const wchar_t* bookmark;
  };
  const Case cases[] = {
      {"cells of a column bookmark", test::TablePara(2, 2, {"a", "b", "c", "d"}, "Col", 4), L"Col"},
      {"a table in between", around, L"Around"},
      {"main text holding a table", Para("a") + test::TablePara(1, 1, {"t"}), nullptr},
  };
  for (const Case& c : cases) {
    LoadBody(c.body);
    // Taken before the attempt to show that a refusal comes before any change: the body must be
    // identical afterwards, not just read the same.
    const std::string before = BodyXml();
    Range range = c.bookmark ? Bookmark(c.bookmark) : doc_->Content();
    EXPECT_EQ(FailureOf([&] { range.SetText(L"x"); }), vex::kErrBadArgument) << c.name;
    EXPECT_EQ(BodyXml(), before) << c.name;
  }
}

TEST_F(WordRangeTest, ColoursAndBoldOnEveryRun) {
  struct Case {
    std::int32_t color;
    const char* hex;
  };
  // The number holds red in its lowest byte and blue in its highest, the reverse of the hex string
  // in the file. So 255 gives FF0000, and 8388608, which is 0x800000, gives 000080.
  const Case cases[] = {{255, "FF0000"}, {8388608, "000080"}, {32768, "008000"}, {0, "000000"}};
  for (const Case& c : cases) {
    LoadBody(StyledPara(R"(<w:rFonts w:ascii="A"/><w:sz w:val="20"/>)", "a") + Para("b"));
    doc_->Content().Font().SetColor(c.color);
    // Run a already has properties and run b has none, so both adding to a w:rPr and creating one
    // are covered.
    for (const char* text : {"a", "b"}) {
      EXPECT_STREQ(RunOf(text).child("w:rPr").child("w:color").attribute("w:val").value(), c.hex)
          << c.color;
    }
    // Schema order, and the paragraph marks of the covered paragraphs.
    const pugi::xml_node color = RunOf("a").child("w:rPr").child("w:color");
    EXPECT_STREQ(color.previous_sibling().name(), "w:rFonts");
    EXPECT_STREQ(color.next_sibling().name(), "w:sz");
    EXPECT_STREQ(
        First("w:p").child("w:pPr").child("w:rPr").child("w:color").attribute("w:val").value(),
        c.hex);
  }
  // The values on either side of the valid range, which goes from 0 to 0xFFFFFF.
  for (const std::int32_t bad : {-1, 0x1000000}) {
    EXPECT_EQ(FailureOf([&] { doc_->Content().Font().SetColor(bad); }), vex::kErrBadArgument);
  }
  // Properties of other namespaces come after ours.
  LoadBody(StyledPara(R"(<w:rFonts w:ascii="A"/><w14:textOutline w14:w="9525"/>)", "a"));
  doc_->Content().Font().SetColor(255);
  const pugi::xml_node color = RunOf("a").child("w:rPr").child("w:color");
  EXPECT_STREQ(color.previous_sibling().name(), "w:rFonts");
  EXPECT_STREQ(color.next_sibling().name(), "w14:textOutline");

  LoadBody(BookmarkPara("B", 1, "mid", "pre", "post"));
  Bookmark(L"B").SetBold(true);
  EXPECT_TRUE(RunOf("mid").child("w:rPr").child("w:b"));
  // Bold on is written as a bare w:b, whose missing value means true. Bold off is written below as
  // an explicit 0 instead of removing the element, which also overrides bold that comes from a
  // style. The bCs twin, for complex scripts, is kept in step.
  EXPECT_FALSE(RunOf("mid").child("w:rPr").child("w:b").attribute("w:val"));
  EXPECT_TRUE(RunOf("mid").child("w:rPr").child("w:bCs"));
  EXPECT_FALSE(RunOf("pre").child("w:rPr"));
  EXPECT_FALSE(First("w:p").child("w:pPr")) << "a part of a paragraph leaves its mark alone";
  Bookmark(L"B").Font().SetBold(false);
  EXPECT_STREQ(RunOf("mid").child("w:rPr").child("w:b").attribute("w:val").value(), "0");
  EXPECT_STREQ(RunOf("mid").child("w:rPr").child("w:bCs").attribute("w:val").value(), "0");
}

TEST_F(WordRangeTest, CollapseAndPageBreaks) {
  LoadBody(Para("a") + Para("b"));
  Range end = doc_->Content();
  end.Collapse(0);
  EXPECT_EQ(end.Where().kind, Range::Kind::kPoint);
  // 7 asks for a page break, which reads back as \f. The range then stands behind the break, so
  // the text set next follows it instead of replacing it.
  end.InsertBreak(7);
  end.SetText(L"after");
  Range start = doc_->Content();
  start.Collapse(1);
  start.SetText(L"first ");
  EXPECT_EQ(doc_->Content().Text(), L"first a\rb\fafter");

  // A body that ends with a table gets an empty paragraph before its section.
  LoadBody(Para("a") + test::TablePara(1, 1, {"t"}));
  Range last = doc_->Content();
  last.Collapse(0);
  last.InsertBreak(7);
  // After the break is inserted the range's own spot gives the paragraph that was made, between
  // the table and the section properties, which must stay last in the body.
  const pugi::xml_node paragraph = last.Where().node;
  EXPECT_STREQ(paragraph.previous_sibling().name(), "w:tbl");
  EXPECT_STREQ(paragraph.next_sibling().name(), "w:sectPr");
  EXPECT_EQ(doc_->Content().Text(), L"a\rt\r\f");

  // A bookmark collapses to just before its start and just after its end.
  LoadBody(BookmarkPara("B", 1, "mid", "pre", "post"));
  Range before = Bookmark(L"B");
  before.Collapse(1);
  before.SetText(L"<");
  // Looked up again after the first write. Neither < nor > may land between the marks, so the
  // bookmark still reads mid at the end.
  Range after = Bookmark(L"B");
  after.Collapse(0);
  after.SetText(L">");
  EXPECT_EQ(doc_->Content().Text(), L"pre<mid>post");
  EXPECT_EQ(Bookmark(L"B").Text(), L"mid");

  Range whole = doc_->Content();
  // A break needs a collapsed range, so the whole text is refused. Break type 6 and collapse
  // direction 2 are refused with the same error.
  EXPECT_EQ(FailureOf([&] { whole.InsertBreak(7); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { before.InsertBreak(6); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { whole.Collapse(2); }), vex::kErrBadArgument);
}

TEST_F(WordRangeTest, AuthoringAppendsTextAndParagraphs) {
  doc_ = Document::CreateBlank(*app_);
  Range range = doc_->Content();
  range.InsertAfter(L"Title");
  // Moves the range on to the new paragraph. The text and the bold set afterwards therefore apply
  // to Body alone, and Title keeps no run properties.
  range.InsertParagraphAfter();
  EXPECT_EQ(range.Where().kind, Range::Kind::kParagraph);
  range.InsertAfter(L"Body");
  range.SetBold(true);
  EXPECT_EQ(doc_->Content().Text(), L"Title\rBody");
  EXPECT_TRUE(RunOf("Body").child("w:rPr").child("w:b"));
  EXPECT_FALSE(RunOf("Title").child("w:rPr"));

  LoadBody(BookmarkPara("B", 1, "mid", "pre", "post"));
  Range bookmark = Bookmark(L"B");
  // Text inserted after a bookmark's range goes inside its end mark, so the bookmark grows.
  // Collapsing to the end and then writing, by contrast, puts the text outside.
  bookmark.InsertAfter(L"+");
  EXPECT_EQ(Bookmark(L"B").Text(), L"mid+");
}

TEST_F(WordRangeTest, HeaderAndFooterOfAnEarlierSectionAreInherited) {
  Load(DocxFixture().Body(Para("one") + Para("two")).Header(Para("head")).Footer(Para("foot")));
  // Move the references from the last section to a section break in the first paragraph.
  const pugi::xml_node body = doc_->Internals().Body();
  pugi::xml_node last = body.child("w:sectPr");
  // Section properties within a paragraph end a section there, so the document now has two. w:pPr
  // is prepended because it must be the first child of its paragraph.
  pugi::xml_node earlier = First("w:p").prepend_child("w:pPr").append_child("w:sectPr");
  for (const char* name : {"w:headerReference", "w:footerReference"}) {
    earlier.append_move(last.child(name));
  }
  ASSERT_FALSE(last.child("w:headerReference"));
  EXPECT_EQ(doc_->PrimaryHeader().Text(), L"head");
  EXPECT_EQ(doc_->PrimaryFooter().Text(), L"foot");
  // Main text, header and footer. A larger number would mean that a new header or footer had been
  // made instead of the earlier section's being used.
  EXPECT_EQ(doc_->Internals().stories.size(), 3u);
  EXPECT_FALSE(last.child("w:headerReference"));
}

TEST_F(WordRangeTest, MissingHeaderAndFooterAreMade) {
  doc_ = Document::CreateBlank(*app_);
  // The footer is made before the header on purpose of order: the checks below still expect the
  // header reference first, and both ahead of the page size, as the section's schema demands.
  doc_->PrimaryFooter().SetText(L"Bottom");
  doc_->PrimaryHeader().SetText(L"Top");
  EXPECT_EQ(doc_->PrimaryHeader().Text(), L"Top");
  // The header was asked for twice, so the count also shows that the second call found the
  // existing one and didn't add another.
  EXPECT_EQ(doc_->Internals().stories.size(), 3u);

  const pugi::xml_node section = doc_->Internals().Body().child("w:sectPr");
  EXPECT_STREQ(section.first_child().name(), "w:headerReference");
  EXPECT_STREQ(section.first_child().next_sibling().name(), "w:footerReference");
  EXPECT_STREQ(section.first_child().next_sibling().next_sibling().name(), "w:pgSz");

  test::TempTree tree;
  const std::wstring path = tree.Path("made.docx");
  doc_->SaveAs(path);
  auto again = Document::Open(*app_, path);
  EXPECT_EQ(again->PrimaryHeader().Text(), L"Top");
  EXPECT_EQ(again->PrimaryFooter().Text(), L"Bottom");
  const vex::ooxml::Package package = vex::ooxml::Package::Open(path);
  EXPECT_TRUE(package.Has("word/header1.xml"));
  EXPECT_TRUE(package.Has("word/footer1.xml"));
  // A part also has to be declared in the content types list, or other programs may refuse the
  // package.
  EXPECT_NE(package.Bytes("[Content_Types].xml").find("/word/header1.xml"), std::string::npos);

  const std::string python = PYR_PYTHON3;
  // Comes after the other checks so that they run whether or not the Python library is installed.
  PYR_REQUIRE(test::HasPythonDocx(), "python3-docx is not installed");
  // Reads the file with an independent library. print puts a space between its two arguments and a
  // line break after them, hence the exact output expected below.
  const test::ToolResult result =
      test::RunTool({python, "-c",
                     "import docx,sys\ns=docx.Document(sys.argv[1]).sections[0]\n"
                     "print(s.header.paragraphs[0].text, s.footer.paragraphs[0].text)",
                     fw::WideToUtf8(path)});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Top Bottom\n");
}

}  // namespace
}  // namespace vexslide_ooxml_word_range_test
