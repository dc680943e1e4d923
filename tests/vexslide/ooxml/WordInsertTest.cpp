// Inserting another document at a point: where the blocks go and where the point ends up,
// repeated page insertions keeping ids unique and names on the last page, media and links
// carried over, styles and numbering merged, what is cleaned out, refusals that leave the
// document alone, and the saved package read by outside tools.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/FailureOf.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_word_insert_test {
namespace {

using test::BookmarkPara;
using test::DocxFixture;
using test::Para;
using vex::word::Document;
using vex::word::Range;

// Ends in a slash, so the helpers below form a full relationship type by appending a short suffix
// such as "chart" or "image".
constexpr std::string_view kRelBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// An inline picture whose blip uses relId.
std::string PicturePara(std::string_view relId, int id) {
  // The id argument goes to wp:docPr, the drawing id that must not repeat in a document. The inner
  // pic:cNvPr keeps id 0 whatever is passed, so tests on drawing ids look at wp:docPr alone.
  return R"(<w:p><w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">)"
         R"(<wp:extent cx="12700" cy="12700"/><wp:docPr id=")" +
         std::to_string(id) +
         R"(" name="Picture"/><a:graphic>)"
         R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
         R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="dot.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
         R"(<pic:blipFill><a:blip r:embed=")" +
         std::string(relId) +
         R"("/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
         R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="12700" cy="12700"/></a:xfrm>)"
         R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)"
         R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

// A part added to a package with a relationship (id) from the main part and its content type
// as an override; an empty partName adds an external relationship to target instead.
struct ExtraPart {
  // For an external relationship, bytes holds the target address, while partName and contentType
  // stay empty.
  std::string id;
  std::string relType;  // after the relationships base
  std::string partName;
  std::string contentType;
  std::string bytes;
};

// Content types and relationships are parsed into separate objects, changed there, and put back
// into the package after the loop. Without the two final Put calls the new parts would be stored
// but neither typed nor referenced.
std::string WithParts(const std::string& packageBytes, const std::vector<ExtraPart>& extras) {
  vex::ooxml::Package package = test::PackageOf(packageBytes);
  vex::ooxml::ContentTypes types =
      vex::ooxml::ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  vex::ooxml::Relationships rels =
      vex::ooxml::Relationships::Parse(package.Bytes("word/_rels/document.xml.rels"));
  for (const ExtraPart& extra : extras) {
    const std::string type = std::string(kRelBase) + extra.relType;
    if (extra.partName.empty()) {
      // The last argument marks the relationship as external, so no part is stored and no content
      // type is registered for it.
      rels.AddWithId(extra.id, type, extra.bytes, true);
      continue;
    }
    package.Put(extra.partName, extra.bytes);
    types.SetOverride(extra.partName, extra.contentType);
    // Relationship targets are relative to the folder of word/document.xml, so the five characters
    // "word/" are cut off: "word/charts/chart1.xml" becomes "charts/chart1.xml". A partName must
    // therefore start with "word/".
    rels.AddWithId(extra.id, type, extra.partName.substr(5));
  }
  package.Put("[Content_Types].xml", types.Serialize());
  package.Put("word/_rels/document.xml.rels", rels.Serialize());
  return package.SaveToMemory();
}

// Replaces the first occurrence of from in one part of the package.
std::string EditPart(const std::string& packageBytes, std::string_view part, std::string_view from,
                     std::string_view to) {
  vex::ooxml::Package package = test::PackageOf(packageBytes);
  std::string text = package.Bytes(part);
  const std::size_t at = text.find(from);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // The check on the next line then keeps replace from being called with npos, which would throw.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  package.Put(part, text);
  return package.SaveToMemory();
}

// Edits the raw text of the main part, so from must match the serialized XML exactly, attribute
// quotes and spacing included.
std::string EditMain(const std::string& packageBytes, std::string_view from, std::string_view to) {
  return EditPart(packageBytes, "word/document.xml", from, to);
}

// The text of a paragraph from child `from` on: w:t texts, "\f" for a page break.
std::string TextFrom(pugi::xml_node from) {
  std::string text;
  // Starts at the given child and goes on through its later siblings. A null node gives an empty
  // string, which is how a point at the end of a paragraph reads as having nothing after it.
  for (pugi::xml_node child = from; child; child = child.next_sibling()) {
    vex::ooxml::ForEachElement(child, [&](pugi::xml_node node) {
      const std::string_view name = node.name();
      if (name == "w:t") text += node.text().get();
      // Just breaks of type "page" are recorded. Other line breaks leave no trace in the text.
      if (name == "w:br" && std::string_view(node.attribute("w:type").value()) == "page") {
        text += "\f";
      }
    });
  }
  return text;
}

// The texts of the main text's paragraphs ("[table]" for a table).
std::vector<std::string> Paragraphs(Document& doc) {
  std::vector<std::string> texts;
  // Walks direct children of the body, so paragraphs inside table cells are not listed on their
  // own, and body-level marks and section properties are passed over.
  for (pugi::xml_node block : doc.Internals().Body().children()) {
    const std::string_view name = block.name();
    if (name == "w:p") texts.push_back(TextFrom(block.first_child()));
    if (name == "w:tbl") texts.emplace_back("[table]");
  }
  return texts;
}

// Counts from zero over w:p siblings and steps over tables and other blocks. With Intro, a table
// and an empty paragraph, index 1 is the empty paragraph. An index past the end gives a null node.
pugi::xml_node NthParagraph(Document& doc, int n) {
  pugi::xml_node p = doc.Internals().Body().child("w:p");
  for (int i = 0; i < n; ++i) p = p.next_sibling("w:p");
  return p;
}

// Keeps the order in which ForEachElement visits the tree. Tests that index the result, such as
// the one comparing three blips, depend on the target's own elements coming before those inserted
// at the end.
std::vector<pugi::xml_node> Elements(pugi::xml_node root, std::string_view name) {
  std::vector<pugi::xml_node> found;
  vex::ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    if (name == node.name()) found.push_back(node);
  });
  return found;
}

// Serializes the whole main part, so comparing two results finds a change anywhere in it, not just
// in the visible text.
std::string MainXml(Document& doc) { return vex::ooxml::SerializeXml(*doc.Internals().Main().xml); }

// Gives each test its own temporary folder and application, plus helpers that turn package bytes
// into files. Documents are built in memory, written out and opened by path, since both Open and
// InsertFile work on files.
class WordInsertTest : public testing::Test {
 protected:
  // The target, the inserted file and the reopened copy have different default names, so within a
  // test they remain separate files.
  std::unique_ptr<Document> Open(const std::string& bytes, std::string_view name = "target.docx") {
    return Document::Open(*app_, temp_.WriteFile(name, bytes));
  }
  std::wstring Write(const std::string& bytes, std::string_view name = "insert.docx") {
    return temp_.WriteFile(name, bytes);
  }
  // The report's page step: a page break at the end, then the file.
  static void AppendPage(Document& doc, const std::wstring& path) {
    // One range is carried through the steps, so the order matters: it starts as the whole text,
    // is collapsed to its end, and after the break the file goes in behind that break. Without the
    // collapse the range would span the text, and InsertFile refuses a range that is not a point.
    Range r = doc.Content();
    r.Collapse(0);
    r.InsertBreak(7);
    r.InsertFile(path);
  }
  // The point at the end of the main text's last paragraph.
  static Range EndPoint(Document& doc) {
    // The body's last child is taken to be its section properties, so the node before it is the
    // last paragraph. This holds for fixture documents that end in a paragraph. The empty third
    // member means the point stands at the paragraph's end, before no child.
    return Range(doc,
                 {Range::Kind::kPoint, doc.Internals().Body().last_child().previous_sibling(), {}});
  }
  // The saved document opened again.
  std::unique_ptr<Document> Reopen(Document& doc) {
    // Goes through the saved bytes, so tests that use it check what was written to the package and
    // can be read back, not just the tree in memory.
    return Open(doc.SaveToMemory(), "reopened.docx");
  }

  // Members are destroyed in reverse order of declaration, so the application goes away before the
  // temporary folder object does.
  test::TempTree temp_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
};

// --- Placement --------------------------------------------------------------------------------

struct PlaceCase {
  // Also used as the suffix of the generated test name, so it may hold letters, digits and
  // underscores but no spaces.
  const char* name;
  // Index 0 would be the paragraph properties. With this test's target, 1 is the run "Left" and 2
  // is the run "Right".
  int before;  // child of the first paragraph the point stands before; -1: at its end
  std::vector<std::string> paragraphs;
  std::string pointParagraph;  // the paragraph of the point afterwards, from the point on
  // The text from the point to the end of its paragraph, empty if the point is at the end. The
  // member above is compared with the text of the whole paragraph.
  std::string pointRest;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class WordInsertPlaceTest : public WordInsertTest, public testing::WithParamInterface<PlaceCase> {};

// Inserts a paragraph, a table and a paragraph at one point of a two-run paragraph, then checks
// the resulting block order and where the same range ended up. The second target paragraph,
// "Tail", shows that following text stays behind the insertion.
TEST_P(WordInsertPlaceTest, BlocksGoAtThePointAndThePointFollowsThem) {
  const PlaceCase& c = GetParam();
  const std::unique_ptr<Document> doc =
      Open(DocxFixture()
               .Body(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr>)"
                     R"(<w:r><w:t>Left</w:t></w:r><w:r><w:t>Right</w:t></w:r></w:p>)" +
                     Para("Tail"))
               .Bytes());
  const std::wstring path = Write(
      DocxFixture().Body(Para("One") + test::TablePara(1, 1, {"Cell"}) + Para("Two")).Bytes());
  const pugi::xml_node first = NthParagraph(*doc, 0);
  // Stays null for a case with -1, which makes the range a point at the end of the paragraph.
  pugi::xml_node before;
  if (c.before >= 0) {
    before = first.first_child();
    for (int i = 0; i < c.before; ++i) before = before.next_sibling();
  }
  Range r(*doc, {Range::Kind::kPoint, first, before});
  r.InsertFile(path);

  EXPECT_EQ(Paragraphs(*doc), c.paragraphs);
  // Must hold before the next checks, because node and before are read on the understanding that
  // the range is still a point.
  ASSERT_EQ(r.Where().kind, Range::Kind::kPoint);
  EXPECT_EQ(TextFrom(r.Where().node.first_child()), c.pointParagraph);
  EXPECT_EQ(TextFrom(r.Where().before), c.pointRest);
  // Every paragraph made from the target's first one keeps its properties.
  for (pugi::xml_node p : Elements(doc->Internals().Body(), "w:p")) {
    // Picks out the paragraphs that stem from the centred one: "Left" and "Right" after a split,
    // "LeftRight" if it stayed whole. The inserted paragraphs and "Tail" are not centred and are
    // skipped.
    const std::string text = TextFrom(p.first_child());
    if (text == "Left" || text == "Right" || text == "LeftRight") {
      EXPECT_STREQ(p.child("w:pPr").child("w:jc").attribute("w:val").value(), "center") << text;
    }
  }
}

// At the end, the point moves on to the end of "Two", the last inserted paragraph. At the start,
// the target paragraph is not split and no empty paragraph appears before the insertion. In the
// middle, it is cut between its runs, and the point stands at the start of the second half.
INSTANTIATE_TEST_SUITE_P(
    Points, WordInsertPlaceTest,
    testing::Values(
        PlaceCase{"AtEnd", -1, {"LeftRight", "One", "[table]", "Two", "Tail"}, "Two", ""},
        PlaceCase{
            "AtStart", 1, {"One", "[table]", "Two", "LeftRight", "Tail"}, "LeftRight", "LeftRight"},
        PlaceCase{"InTheMiddle",
                  2,
                  {"Left", "One", "[table]", "Two", "Right", "Tail"},
                  "Right",
                  "Right"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The second break has to land in the last inserted paragraph, "More", which shows that the end of
// the text follows the insertion. An extra empty paragraph after either page would appear in the
// list.
TEST_F(WordInsertTest, AfterAPageBreakAtTheEnd) {
  const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
  const std::wstring path = Write(DocxFixture().Body(Para("Page") + Para("More")).Bytes());
  AppendPage(*doc, path);
  AppendPage(*doc, path);
  EXPECT_EQ(Paragraphs(*doc),
            (std::vector<std::string>{"Intro\f", "Page", "More\f", "Page", "More"}));
}

// A point needs a paragraph to stand in, and a table offers none at its end, so an empty paragraph
// is added behind the table and the point goes there.
TEST_F(WordInsertTest, ATableLastAtTheEndLeavesAParagraphForThePoint) {
  const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
  const std::wstring path = Write(DocxFixture().Body(test::TablePara(1, 1, {"Cell"})).Bytes());
  Range r = EndPoint(*doc);
  r.InsertFile(path);
  EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"Intro", "[table]", ""}));
  // NthParagraph does not count the table, so index 1 is the added empty paragraph and "Intro" is
  // index 0.
  EXPECT_TRUE(r.Where().node == NthParagraph(*doc, 1));
}

// Marks such as bookmark ends can sit directly in the body after the last paragraph. They are not
// blocks, so whether a paragraph is added must depend on the last real block, not on the last
// child of the body.
TEST_F(WordInsertTest, MarksAfterTheLastBlockAddNoParagraph) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> paragraphs;  // after two pages
  };
  // Start and end stand beside the paragraphs, not inside them, so the bookmark spans both and its
  // end is the last content node of the inserted body.
  const std::string bookmarked = R"(<w:bookmarkStart w:id="9" w:name="Page"/>)" + Para("Page") +
                                 Para("More") + R"(<w:bookmarkEnd w:id="9"/>)";
  const std::vector<std::string> twoPages = {"Intro\f", "Page", "More\f", "Page", "More"};
  // In the table case the last block really is a table, so each page ends in an added empty
  // paragraph. The second page's break goes into the first of these, which reads as "\f", and the
  // one after the second page stays empty.
  const Case cases[] = {
      {"bookmark end", bookmarked, twoPages},
      {"proofing mark", Para("Page") + Para("More") + R"(<w:proofErr w:type="spellEnd"/>)",
       twoPages},
      {"permission end", Para("Page") + Para("More") + R"(<w:permEnd w:id="3"/>)", twoPages},
      {"table, then a mark",
       Para("Page") + test::TablePara(1, 1, {"Cell"}) + R"(<w:proofErr w:type="gramEnd"/>)",
       {"Intro\f", "Page", "[table]", "\f", "Page", "[table]", ""}},
  };
  // Each case gets a fresh target, and the page is inserted twice because a stray paragraph from
  // the first page would show up in front of the second.
  for (const Case& c : cases) {
    const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
    const std::wstring path = Write(DocxFixture().Body(c.body).Bytes());
    AppendPage(*doc, path);
    AppendPage(*doc, path);
    EXPECT_EQ(Paragraphs(*doc), c.paragraphs) << c.what;
  }
}

// Section properties inside a paragraph mark it as the last one of its section. When the paragraph
// is split, they must go to the second half alone: left on the first half they would end the
// section before the inserted text, and kept on both they would add a section.
TEST_F(WordInsertTest, ASectionBreakStaysWithTheSecondHalf) {
  const std::unique_ptr<Document> doc =
      Open(DocxFixture()
               .Body(R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr>)"
                     R"(<w:r><w:t>A</w:t></w:r><w:r><w:t>B</w:t></w:r></w:p>)" +
                     Para("Next"))
               .Bytes());
  const pugi::xml_node first = NthParagraph(*doc, 0);
  // The point stands before the second run, so "A" forms the first half and "B" the second.
  Range r(*doc, {Range::Kind::kPoint, first, first.child("w:r").next_sibling("w:r")});
  r.InsertFile(Write(DocxFixture().Body(Para("In")).Bytes()));
  EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"A", "In", "B", "Next"}));
  // Paragraph 0 is "A" and paragraph 2 is "B", with the inserted "In" between them.
  EXPECT_FALSE(NthParagraph(*doc, 0).child("w:pPr").child("w:sectPr"));
  EXPECT_TRUE(NthParagraph(*doc, 2).child("w:pPr").child("w:sectPr"));
}

// --- Repeated pages: ids and names ------------------------------------------------------------

std::string PageTemplate() {
  // The page starts its bookmark ids at 1 and its drawing ids at 1 and 2, so each insertion
  // collides with ids already in the target and with those of the pages before it. It has two
  // drawings, a text box and a picture, and five bookmarks.
  return DocxFixture()
      .Body(BookmarkPara("PhotoTitle", 1, "Title") +
            test::TextBoxPara("Photo", 1, 50, 100, 200, 150, "job") +
            BookmarkPara("Photo", 2, "here") + BookmarkPara("PhotoNarrative", 3, "Narrative") +
            BookmarkPara("_GoBack", 4, "") + PicturePara("rIdImg1", 2))
      .Image("dot.png", "picture bytes")
      .Bytes();
}

// Inserts the same page three times into a target that already uses some of its ids and one of its
// names, then checks the rules for the whole main part: ids of bookmarks and of drawings do not
// repeat, and each bookmark name exists once.
TEST_F(WordInsertTest, RepeatedPagesKeepIdsUniqueAndNamesOnTheLastPage) {
  const std::unique_ptr<Document> doc =
      Open(DocxFixture()
               .Body(BookmarkPara("Intro", 1, "intro") +
                     test::TextBoxPara("Box", 1, 10, 10, 50, 50, "box") +
                     BookmarkPara("photo", 5, "old page"))
               .Bytes());
  const std::wstring path = Write(PageTemplate());
  // The title is set through its bookmark right after each insertion. This reaches the new page
  // only if the name has moved there from the previous one.
  for (int page = 1; page <= 3; ++page) {
    AppendPage(*doc, path);
    doc->GetBookmarks().Item(L"PhotoTitle").Range().SetText(L"Photo " + std::to_wstring(page));
  }

  const pugi::xml_node root = doc->Internals().Main().Root();
  // Ids collected from the bookmark starts. The first loop finds repeats through insert, and the
  // second uses the set to match the ends.
  std::set<std::string> starts;
  std::map<std::string, int> names;
  for (pugi::xml_node start : Elements(root, "w:bookmarkStart")) {
    EXPECT_TRUE(starts.insert(start.attribute("w:id").value()).second)
        << "repeated bookmark id " << start.attribute("w:id").value();
    // Names are lowered before counting, so the target's "photo" and the template's "Photo" fall
    // under one key. If both were kept, its count would be 2.
    ++names[fw::WideToUtf8(fw::ToLower(fw::Utf8ToWide(start.attribute("w:name").value())))];
  }
  for (pugi::xml_node end : Elements(root, "w:bookmarkEnd")) {
    // An end whose id has no start would be left over from a bookmark that was removed or
    // renumbered halfway.
    EXPECT_TRUE(starts.contains(end.attribute("w:id").value())) << end.attribute("w:id").value();
  }
  // Each name occurs once although the page went in three times. "intro" belongs to the target
  // alone and must survive.
  EXPECT_EQ(
      names,
      (std::map<std::string, int>{
          {"_goback", 1}, {"intro", 1}, {"photo", 1}, {"phototitle", 1}, {"photonarrative", 1}}));
  std::set<std::string> drawings;
  for (pugi::xml_node docPr : Elements(root, "wp:docPr")) {
    EXPECT_TRUE(drawings.insert(docPr.attribute("id").value()).second)
        << "repeated drawing id " << docPr.attribute("id").value();
  }
  // The target's own box plus two drawings on each of three pages: 1 + 3 * 2 = 7.
  EXPECT_EQ(drawings.size(), 7u);

  // Each page's title went to the page just inserted; the named ones are on the last page.
  const std::vector<std::string> texts = Paragraphs(*doc);
  std::vector<std::string> titles;
  for (const std::string& text : texts) {
    // The space after "Photo" keeps out paragraphs that merely start with the same word.
    if (text.starts_with("Photo ")) titles.push_back(text);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Photo 1", "Photo 2", "Photo 3"}));
  // The lookup returns the bookmark that came with the last page, not the target's "photo", whose
  // text was "old page".
  EXPECT_EQ(doc->GetBookmarks().Item(L"Photo").Range().Text(), L"here");
  EXPECT_EQ(doc->GetBookmarks().Item(L"PhotoTitle").Range().Text(), L"Photo 3");
  // The old page's "photo" lost its bookmark, not its text.
  EXPECT_EQ(texts[2], "old page\f");
}

// Inserting a bookmark with a name already in use removes the old marks from the tree. Ranges that
// stand right before those marks then refer to nodes that are gone, and using them has to give an
// error.
TEST_F(WordInsertTest, RangesAtRemovedBookmarkMarksNoLongerExist) {
  const std::unique_ptr<Document> doc =
      Open(DocxFixture().Body(Para("Intro") + BookmarkPara("Photo", 1, "old")).Bytes());
  const pugi::xml_node marked = NthParagraph(*doc, 1);
  // If either mark were missing, the range built from it would get a null node and become an
  // ordinary point at the paragraph's end, and the test would no longer cover what it is for.
  ASSERT_TRUE(marked.child("w:bookmarkStart") && marked.child("w:bookmarkEnd"));
  const Range atStart(*doc, {Range::Kind::kPoint, marked, marked.child("w:bookmarkStart")});
  const Range atEnd(*doc, {Range::Kind::kPoint, marked, marked.child("w:bookmarkEnd")});
  Range r = EndPoint(*doc);
  r.InsertFile(Write(DocxFixture().Body(BookmarkPara("Photo", 1, "new")).Bytes()));
  // The text itself is not wanted. What counts is that reading it reports kErrNoSuchItem for both
  // ranges.
  for (const Range* gone : {&atStart, &atEnd}) {
    EXPECT_EQ(test::FailureOf([&] { (void)gone->Text(); }), vex::kErrNoSuchItem);
  }
  EXPECT_EQ(doc->GetBookmarks().Item(L"Photo").Range().Text(), L"new");
  // The range used for the insertion remains usable and is still a point, so its text is empty.
  EXPECT_EQ(r.Text(), L"");
}

// --- Relationships ----------------------------------------------------------------------------

TEST_F(WordInsertTest, MediaLinksAndPartsAreCarriedOver) {
  const std::string chartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
  // The target uses the same relationship ids, rIdImg1 and rIdChart, and the same chart part name
  // as the source, but with other content. Ids or names copied unchanged would make the inserted
  // content show the target's parts.
  const std::unique_ptr<Document> doc =
      Open(WithParts(DocxFixture()
                         .Body(Para("Intro") + PicturePara("rIdImg1", 1))
                         .Image("image1.png", "target picture")
                         .Bytes(),
                     {{"rIdChart", "chart", "word/charts/chart1.xml", chartType, "<target/>"}}));
  // Two pictures share one relationship, the link is external, and rIdGone is used by the object
  // but declared nowhere. The text "kept" stands in the same paragraph as that object, in a run of
  // its own.
  const std::string source = WithParts(
      DocxFixture()
          .Body(PicturePara("rIdImg1", 1) + PicturePara("rIdImg1", 2) +
                R"(<w:p><w:hyperlink r:id="rIdLink"><w:r><w:t>site</w:t></w:r>)"
                R"(</w:hyperlink></w:p>)"
                R"(<w:p><w:r><w:t>kept</w:t></w:r><w:r><w:object><v:shape>)"
                R"(<v:imagedata r:id="rIdGone"/></v:shape></w:object></w:r></w:p>)"
                R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="1" cy="1"/>)"
                R"(<wp:docPr id="3" name="Chart"/><a:graphic><a:graphicData)"
                R"( uri="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
                R"(<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")"
                R"( r:id="rIdChart"/></a:graphicData></a:graphic></wp:inline>)"
                R"(</w:drawing></w:r></w:p>)")
          .Image("photo.png", "source picture")
          .Bytes(),
      {{"rIdLink", "hyperlink", "", "", "https://example.org/page"},
       {"rIdChart", "chart", "word/charts/chart1.xml", chartType, "<source/>"}});
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  const std::unique_ptr<Document> saved = Reopen(*doc);
  const vex::word::Story& main = saved->Internals().Main();
  const vex::ooxml::Package& package = saved->Internals().package;
  // Turns a relationship id of the saved main part into a part name. An unknown id gives "(none)",
  // so a comparison fails with a readable value instead of following a null pointer.
  const auto partOf = [&](std::string_view id) {
    const vex::ooxml::Relationship* rel = main.rels.Find(id);
    return rel == nullptr ? std::string("(none)")
                          : vex::ooxml::Relationships::Resolve(main.part, rel->target);
  };
  const std::vector<pugi::xml_node> blips = Elements(main.Root(), "a:blip");
  // One picture of the target and two from the source. The target's comes first because the
  // insertion was made at the end.
  ASSERT_EQ(blips.size(), 3u);
  EXPECT_EQ(partOf(blips[0].attribute("r:embed").value()), "word/media/image1.png");
  const std::string copied = partOf(blips[1].attribute("r:embed").value());
  // The name image1.png is taken, so the copy gets the next free number instead of overwriting the
  // target's picture.
  EXPECT_EQ(copied, "word/media/image2.png");
  EXPECT_EQ(partOf(blips[2].attribute("r:embed").value()), copied) << "copied once";
  EXPECT_EQ(package.Bytes(copied), "source picture");
  EXPECT_EQ(package.Bytes("word/media/image1.png"), "target picture");
  // The copied part must have a content type in the target package as well, or its bytes would be
  // there without a known kind.
  EXPECT_EQ(saved->Internals().types.TypeOf(copied), "image/png");

  const std::vector<pugi::xml_node> links = Elements(main.Root(), "w:hyperlink");
  ASSERT_EQ(links.size(), 1u);
  const vex::ooxml::Relationship* link = main.rels.Find(links[0].attribute("r:id").value());
  ASSERT_NE(link, nullptr);
  // An external target is an address, not a part, so it is carried over word for word and nothing
  // is copied into the package.
  EXPECT_TRUE(link->external);
  EXPECT_EQ(link->target, "https://example.org/page");

  const std::vector<pugi::xml_node> charts = Elements(main.Root(), "c:chart");
  ASSERT_EQ(charts.size(), 1u);
  const std::string chart = partOf(charts[0].attribute("r:id").value());
  // chart1.xml exists in the target, so the source's chart becomes chart2.xml. The two checks that
  // follow show that neither chart took the other's bytes.
  EXPECT_EQ(chart, "word/charts/chart2.xml");
  EXPECT_EQ(package.Bytes(chart), "<source/>");
  EXPECT_EQ(package.Bytes("word/charts/chart1.xml"), "<target/>");
  EXPECT_EQ(saved->Internals().types.TypeOf(chart), chartType);

  // The object whose relationship names nothing went with its run; its neighbour stayed.
  EXPECT_TRUE(Elements(main.Root(), "w:object").empty());
  const std::vector<std::string> texts = Paragraphs(*saved);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "kept"), texts.end());
}

// A paragraph with an inline chart whose relationship is relId.
std::string ChartPara(std::string_view relId) {
  // The prefix c is declared on the chart element itself, so the paragraph does not depend on the
  // namespaces of the document root.
  return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="1" cy="1"/>)"
         R"(<wp:docPr id="3" name="Chart"/><a:graphic><a:graphicData)"
         R"( uri="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
         R"(<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id=")" +
         std::string(relId) +
         R"("/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

// Adds parts with content types (no relationship) and a relationships part.
std::string WithRawParts(const std::string& packageBytes,
                         const std::vector<std::array<std::string, 3>>& parts) {
  vex::ooxml::Package package = test::PackageOf(packageBytes);
  vex::ooxml::ContentTypes types =
      vex::ooxml::ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  // An empty type adds the part without an override, which the callers use for relationships
  // parts.
  for (const auto& [name, type, bytes] : parts) {
    package.Put(name, bytes);
    if (!type.empty()) types.SetOverride(name, type);
  }
  package.Put("[Content_Types].xml", types.Serialize());
  return package.SaveToMemory();
}

// A relationships part holding (id, type after the base, target, external) rows.
std::string RelsXml(const std::vector<std::array<std::string, 4>>& rows) {
  vex::ooxml::Relationships rels;
  for (const auto& [id, type, target, external] : rows) {
    // The fourth column counts as external only if it holds exactly that word. Rows with an empty
    // string there are internal.
    rels.AddWithId(id, std::string(kRelBase) + type, target, external == "external");
  }
  return rels.Serialize();
}

constexpr const char* kChartType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// Copying a chart means copying what it refers to as well, with the references in the copy
// pointing to the copied parts. The case covers a part referring to itself, an external link, a
// target that must not be copied, and a chain longer than the copier follows.
TEST_F(WordInsertTest, ACopiedPartTakesItsOwnRelationshipsAlong) {
  const std::unique_ptr<Document> doc =
      Open(WithParts(DocxFixture().Body(Para("Intro")).Bytes(),
                     {{"rIdChart", "chart", "word/charts/chart1.xml", kChartType, "<target/>"}}));
  const std::string sheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  // chart1 -> its workbook, itself, a site, the main document (refused) and a chain of
  // drawings five deep, of which four are followed.
  std::vector<std::array<std::string, 3>> parts = {
      {"word/embeddings/Sheet1.xlsx", sheetType, "workbook bytes"},
      {"word/charts/_rels/chart1.xml.rels", "",
       RelsXml({{"rId1", "package", "../embeddings/Sheet1.xlsx", ""},
                {"rId2", "chart", "chart1.xml", ""},
                {"rId3", "hyperlink", "https://example.org/data", "external"},
                {"rId4", "officeDocument", "../document.xml", ""},
                {"rId5", "chartUserShapes", "../drawings/drawing1.xml", ""}})}};
  // Each drawing refers to the next one, so drawing 1 leads to drawing 2 and so on. Drawing 5
  // names drawing6.xml, which is not in the package.
  for (int level = 1; level <= 5; ++level) {
    const std::string name = "drawing" + std::to_string(level) + ".xml";
    parts.push_back({"word/drawings/" + name,
                     "application/vnd.openxmlformats-officedocument.drawingml.chartshapes+xml",
                     "<level" + std::to_string(level) + "/>"});
    parts.push_back({"word/drawings/_rels/" + name + ".rels", "",
                     RelsXml({{"rIdNext", "chartUserShapes",
                               "drawing" + std::to_string(level + 1) + ".xml", ""}})});
  }
  // WithParts ties the chart to the main part through rIdChart. WithRawParts then adds parts that
  // are reachable only through the chart's own relationships.
  const std::string source = WithRawParts(
      WithParts(DocxFixture().Body(ChartPara("rIdChart")).Bytes(),
                {{"rIdChart", "chart", "word/charts/chart1.xml", kChartType, "<source/>"}}),
      parts);
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  const std::unique_ptr<Document> saved = Reopen(*doc);
  const vex::ooxml::Package& package = saved->Internals().package;
  // The .at(0) call throws if no chart was inserted, so the test fails there rather than reading
  // an element that does not exist.
  const vex::ooxml::Relationship* chartRel = saved->Internals().Main().rels.Find(
      Elements(saved->Internals().Main().Root(), "c:chart").at(0).attribute("r:id").value());
  ASSERT_NE(chartRel, nullptr);
  const std::string chart =
      vex::ooxml::Relationships::Resolve("word/document.xml", chartRel->target);
  EXPECT_EQ(chart, "word/charts/chart2.xml");
  const std::string chartRels = vex::ooxml::Relationships::RelsPartOf(chart);
  ASSERT_TRUE(package.Has(chartRels));
  const vex::ooxml::Relationships rels = vex::ooxml::Relationships::Parse(package.Bytes(chartRels));
  // Takes the owning part as well, because a relative target is resolved against the folder of the
  // part whose relationships name it. From word/charts/chart2.xml, "../embeddings/" leads to
  // word/embeddings/.
  const auto partOf = [&](const vex::ooxml::Relationships& from, std::string_view fromPart,
                          std::string_view id) {
    const vex::ooxml::Relationship* rel = from.Find(id);
    return rel == nullptr ? std::string("(none)")
                          : vex::ooxml::Relationships::Resolve(fromPart, rel->target);
  };
  const std::string sheet = partOf(rels, chart, "rId1");
  ASSERT_TRUE(package.Has(sheet)) << sheet;
  EXPECT_EQ(package.Bytes(sheet), "workbook bytes");
  EXPECT_EQ(saved->Internals().types.TypeOf(sheet), sheetType);
  // In the source, chart1 refers to itself. The copy has to refer to chart2, so a part already
  // being copied must be recognised before its relationships are followed again, or the copying
  // would not end.
  EXPECT_EQ(partOf(rels, chart, "rId2"), chart) << "a part is copied once";
  ASSERT_NE(rels.Find("rId3"), nullptr);
  EXPECT_TRUE(rels.Find("rId3")->external);
  EXPECT_EQ(rels.Find("rId3")->target, "https://example.org/data");
  EXPECT_EQ(rels.Find("rId4"), nullptr) << "the main document is no part to copy";
  EXPECT_FALSE(package.Has("word/document1.xml"));

  // Four levels below the chart are followed; the fifth drawing is left behind.
  std::string from = chart;
  vex::ooxml::Relationships level = rels;
  std::string id = "rId5";
  std::vector<std::string> chain;
  // Walks the chain through the saved package. Six rounds are more than the five drawings of the
  // source, so a fifth drawing copied by mistake would be found. A missing relationship resolves
  // to "(none)", which is no part, and ends the loop.
  for (int depth = 0; depth < 6; ++depth) {
    const std::string next = partOf(level, from, id);
    if (!package.Has(next)) break;
    chain.push_back(package.Bytes(next));
    from = next;
    // The chart reaches the first drawing through rId5. From there on the drawings use rIdNext.
    id = "rIdNext";
    const std::string nextRels = vex::ooxml::Relationships::RelsPartOf(next);
    // A drawing without a relationships part gives an empty set, so the next lookup finds nothing
    // and the walk stops.
    level = package.Has(nextRels) ? vex::ooxml::Relationships::Parse(package.Bytes(nextRels))
                                  : vex::ooxml::Relationships();
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"<level1/>", "<level2/>", "<level3/>", "<level4/>"}));
}

// A relationship can name something that is no picture or chart: a package index, the main part, a
// header or a part of another kind. The reference is then dropped from the inserted text, and no
// part is copied.
TEST_F(WordInsertTest, TargetsThatAreNoContentArePassedOver) {
  struct Case {
    const char* what;
    std::string relType;  // after the base
    // Includes targets that climb out of the word folder with ".." and one that starts at the
    // package root with "/".
    std::string target;   // from word/document.xml
    bool chart;           // a chart references it, else a picture
  };
  const Case cases[] = {
      {"content types", "image", "../[Content_Types].xml", false},
      {"the main part's relationships", "image", "_rels/document.xml.rels", false},
      {"package relationships", "chart", "../_rels/.rels", true},
      {"the main part", "chart", "/word/document.xml", true},
      {"a header", "chart", "header1.xml", true},
      {"no image", "image", "charts/chart1.xml", false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
    // Part names before the insertion. The saved package must list exactly these, so even a part
    // copied and then left unused would be noticed.
    const std::vector<std::string> before = doc->Internals().package.Names();
    // The chart part is always added, so the last case points an image relationship at a part that
    // exists but is a chart.
    std::string source = WithParts(
        DocxFixture()
            .Body(Para("kept") + (c.chart ? ChartPara("rIdBad") : PicturePara("rIdBad", 4)))
            .Header(Para("header"))
            .Bytes(),
        {{"rIdChart", "chart", "word/charts/chart1.xml", kChartType, "<chart/>"}});
    vex::ooxml::Package package = test::PackageOf(source);
    vex::ooxml::Relationships rels =
        vex::ooxml::Relationships::Parse(package.Bytes("word/_rels/document.xml.rels"));
    // Added by hand because WithParts would store a new part under the target's name, while these
    // targets are meant to be what the package already has.
    rels.AddWithId("rIdBad", std::string(kRelBase) + c.relType, c.target);
    package.Put("word/_rels/document.xml.rels", rels.Serialize());
    // Without this part the header case would pass merely because its target is missing.
    ASSERT_TRUE(package.Has("word/header1.xml")) << c.what;
    Range r = EndPoint(*doc);
    r.InsertFile(Write(package.SaveToMemory()));

    const std::unique_ptr<Document> saved = Reopen(*doc);
    EXPECT_EQ(saved->Internals().package.Names(), before) << c.what;
    EXPECT_TRUE(Elements(saved->Internals().Main().Root(), "c:chart").empty()) << c.what;
    EXPECT_TRUE(Elements(saved->Internals().Main().Root(), "a:blip").empty()) << c.what;
    // The run with the picture or chart is gone, but its paragraph stays and reads as an empty
    // string.
    EXPECT_EQ(Paragraphs(*saved), (std::vector<std::string>{"Intro", "kept", ""})) << c.what;
  }
}

// VML pictures can name their relationship in o:relid instead of r:id. That attribute has to be
// mapped to the new id in the same way, and a picture whose id has no relationship has to go.
TEST_F(WordInsertTest, VmlRelationshipIdsAreCarriedOverOrDropped) {
  const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
  // Writes the relationship id as text into a second run, which makes the paragraph easy to
  // recognise and shows that the neighbouring run survives when the picture is dropped.
  const auto picture = [](std::string_view relId) {
    return R"(<w:p><w:r><w:pict><v:shape><v:imagedata o:relid=")" + std::string(relId) +
           R"(" o:title=""/></v:shape></w:pict></w:r><w:r><w:t>)" + std::string(relId) +
           "</w:t></w:r></w:p>";
  };
  std::string source = DocxFixture()
                           .Body(picture("rIdImg1") + picture("rIdGone"))
                           .Image("photo.png", "vml picture")
                           .Bytes();
  // The fixture's root is extended with the o prefix, which the picture paragraphs use without
  // declaring it.
  source = EditMain(source, R"(xmlns:v="urn:schemas-microsoft-com:vml")",
                    R"(xmlns:v="urn:schemas-microsoft-com:vml")"
                    R"( xmlns:o="urn:schemas-microsoft-com:office:office")");
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  const std::unique_ptr<Document> saved = Reopen(*doc);
  const std::vector<pugi::xml_node> images =
      Elements(saved->Internals().Main().Root(), "v:imagedata");
  // Of the two pictures, the one with rIdImg1 remains. Both text runs are still expected in the
  // last check.
  ASSERT_EQ(images.size(), 1u);
  const vex::ooxml::Relationship* rel =
      saved->Internals().Main().rels.Find(images[0].attribute("o:relid").value());
  ASSERT_NE(rel, nullptr);
  const std::string part = vex::ooxml::Relationships::Resolve("word/document.xml", rel->target);
  EXPECT_EQ(saved->Internals().package.Bytes(part), "vml picture");
  EXPECT_EQ(Paragraphs(*saved), (std::vector<std::string>{"Intro", "rIdImg1", "rIdGone"}));
}

// --- Styles and numbering ---------------------------------------------------------------------

std::string Numbering(std::string_view abstractId, std::string_view numId) {
  // Builds the smallest useful numbering part: one abstract definition with a single level and one
  // list that points to it.
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
         R"(<w:abstractNum w:abstractNumId=")" +
         std::string(abstractId) +
         R"("><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
         R"(</w:abstractNum><w:num w:numId=")" +
         std::string(numId) + R"("><w:abstractNumId w:val=")" + std::string(abstractId) +
         R"("/></w:num></w:numbering>)";
}

// Puts the list reference directly on the paragraph, so it must be renumbered in the inserted text
// itself, apart from references made in styles.
std::string NumberedPara(std::string_view numId, std::string_view text) {
  return R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val=")" + std::string(numId) +
         R"("/></w:numPr></w:pPr><w:r><w:t>)" + std::string(text) + "</w:t></w:r></w:p>";
}

constexpr const char* kNumberingType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";

struct NumberingCase {
  const char* name;
  bool targetHasNumbering;
  std::string insertedNumId;      // the inserted paragraph's list afterwards
  // Each entry reads "list->definition": "4->5" is list 4 using abstract definition 5.
  std::vector<std::string> nums;  // numId -> abstractNumId, in part order
};

void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class WordInsertNumberingTest : public WordInsertTest,
                                public testing::WithParamInterface<NumberingCase> {};

// The source refers to list 1 in two places, a paragraph and the style ListItem, and both must end
// up with the same new number. The style id Quote exists on both sides with different names, which
// shows whose definition is kept.
TEST_P(WordInsertNumberingTest, StylesMergedAndListsRenumbered) {
  const NumberingCase& c = GetParam();
  DocxFixture target;
  target.Body(c.targetHasNumbering ? NumberedPara("3", "own item") : Para("own"))
      .Style(R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Target Quote"/>)"
             R"(</w:style>)");
  std::string targetBytes = target.Bytes();
  // The target's own list is 3 on definition 4, while the source uses list 1 on definition 0. Both
  // numberings use the same part name and relationship id.
  if (c.targetHasNumbering) {
    targetBytes = WithParts(targetBytes, {{"rIdNum", "numbering", "word/numbering.xml",
                                           kNumberingType, Numbering("4", "3")}});
  }
  const std::unique_ptr<Document> doc = Open(targetBytes);
  const std::string source = WithParts(
      DocxFixture()
          .Body(NumberedPara("1", "item"))
          .Style(R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Source Quote"/>)"
                 R"(</w:style>)")
          .Style(R"(<w:style w:type="paragraph" w:styleId="ListItem"><w:name w:val="List Item"/>)"
                 R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style>)")
          .Bytes(),
      {{"rIdNum", "numbering", "word/numbering.xml", kNumberingType, Numbering("0", "1")}});
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  const std::unique_ptr<Document> saved = Reopen(*doc);
  const vex::ooxml::Package& package = saved->Internals().package;
  ASSERT_TRUE(package.Has("word/numbering.xml"));
  const vex::ooxml::Relationship* rel =
      saved->Internals().Main().rels.FindType(vex::word::kRelNumbering);
  ASSERT_NE(rel, nullptr);
  const auto numbering = vex::ooxml::ParsePart(package.Bytes("word/numbering.xml"), "numbering");
  std::vector<std::string> nums;
  for (pugi::xml_node num : numbering->document_element().children("w:num")) {
    nums.push_back(std::string(num.attribute("w:numId").value()) + "->" +
                   num.child("w:abstractNumId").attribute("w:val").value());
  }
  EXPECT_EQ(nums, c.nums);
  // Abstract definitions come before the lists, as the schema orders them.
  EXPECT_STREQ(numbering->document_element().last_child().name(), "w:num");

  // Lists keyed by paragraph text, so each paragraph can be looked up without knowing its
  // position.
  std::map<std::string, std::string> listOf;
  for (pugi::xml_node p : Elements(saved->Internals().Body(), "w:p")) {
    listOf[TextFrom(p.first_child())] =
        p.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
  }
  EXPECT_EQ(listOf["item"], c.insertedNumId);
  if (c.targetHasNumbering) {
    EXPECT_EQ(listOf["own item"], "3");
  }

  const auto styles = vex::ooxml::ParsePart(package.Bytes("word/styles.xml"), "styles");
  std::map<std::string, std::string> styleNames;
  std::string listStyleNum;
  for (pugi::xml_node style : styles->document_element().children("w:style")) {
    const std::string id = style.attribute("w:styleId").value();
    // emplace returns false for a key that is already there, so a style id defined twice fails
    // here.
    EXPECT_TRUE(styleNames.emplace(id, style.child("w:name").attribute("w:val").value()).second)
        << "style " << id << " twice";
    if (id == "ListItem") {
      listStyleNum =
          style.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    }
  }
  // For an id used on both sides the target's definition wins. A style the target lacks is added
  // under its own id.
  EXPECT_EQ(styleNames["Quote"], "Target Quote");
  EXPECT_EQ(styleNames["ListItem"], "List Item");
  EXPECT_EQ(listStyleNum, c.insertedNumId);
}

// With lists in the target, the new ids follow the highest ones used: list 1 becomes 3 + 1 = 4 and
// definition 0 becomes 4 + 1 = 5. Without a numbering part nothing collides, and the source's ids
// stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Targets, WordInsertNumberingTest,
    testing::Values(NumberingCase{"TargetWithLists", true, "4", {"3->4", "4->5"}},
                    NumberingCase{"TargetWithoutNumbering", false, "1", {"1->0"}}),
    [](const testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

// The inner markup goes behind the name, and isDefault adds the attribute that makes the style the
// default of its type.
std::string StyleXml(std::string_view type, std::string_view id, std::string_view name,
                     std::string_view inner = "", bool isDefault = false) {
  return R"(<w:style w:type=")" + std::string(type) + "\"" +
         (isDefault ? R"( w:default="1")" : "") + R"( w:styleId=")" + std::string(id) +
         R"("><w:name w:val=")" + std::string(name) + R"("/>)" + std::string(inner) + "</w:style>";
}

// A template from a word processor in another language: its styles carry other ids.
TEST_F(WordInsertTest, StylesTheTargetHasUnderAnotherIdAreMappedAndDefaultsStay) {
  // These ids differ from the source's, while the names match apart from letter case. The
  // paragraph style Normal needs no entry here, since the fixture brings it.
  const std::unique_ptr<Document> doc = Open(
      DocxFixture()
          .Body(Para("own"))
          .Style(StyleXml("paragraph", "Heading1", "heading 1"))
          .Style(StyleXml("character", "DefaultParagraphFont", "Default Paragraph Font", "", true))
          .Style(StyleXml("character", "Strong", "Strong"))
          .Style(StyleXml("table", "TableGrid", "Table Grid"))
          .Style(StyleXml("numbering", "ListNumber", "List Number"))
          .Bytes());
  // One block for each kind of reference. The text of each paragraph names its case, so the checks
  // can find it again after the insertion.
  const std::string styled =
      R"(<w:p><w:pPr><w:pStyle w:val="Standard"/></w:pPr><w:r><w:t>standard</w:t></w:r></w:p>)"
      R"(<w:p><w:pPr><w:pStyle w:val="Ueberschrift1"/></w:pPr><w:r><w:t>heading</w:t></w:r></w:p>)"
      R"(<w:p><w:pPr><w:pStyle w:val="Zitat"/></w:pPr><w:r><w:t>quote</w:t></w:r></w:p>)"
      R"(<w:p><w:pPr><w:pStyle w:val="StrongPara"/></w:pPr><w:r><w:t>strong</w:t></w:r></w:p>)"
      R"(<w:p><w:r><w:rPr><w:rStyle w:val="Absatz-Standardschriftart"/></w:rPr>)"
      R"(<w:t>run</w:t></w:r></w:p>)"
      R"(<w:tbl><w:tblPr><w:tblStyle w:val="Tabellenraster"/></w:tblPr><w:tblGrid/>)"
      R"(<w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p><w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>)";
  // "Heading 1" differs from the target's "heading 1" only in case and still has to match. Zitat
  // is new to the target and marked as a default, which it must not remain there. StrongPara
  // shares its name with a target style of another type, so it has to be added, not mapped.
  std::string source =
      DocxFixture()
          .Body(styled)
          .Style(StyleXml("paragraph", "Ueberschrift1", "Heading 1",
                          R"(<w:basedOn w:val="Standard"/><w:next w:val="Standard"/>)"))
          .Style(StyleXml("paragraph", "Zitat", "Source Quote",
                          R"(<w:basedOn w:val="Standard"/><w:next w:val="Zitat"/>)", true))
          .Style(StyleXml("paragraph", "StrongPara", "Strong"))
          .Style(StyleXml("character", "Absatz-Standardschriftart", "Default Paragraph Font", "",
                          true))
          .Style(StyleXml("table", "Tabellenraster", "Table Grid"))
          .Style(StyleXml("numbering", "Liste1", "List Number"))
          .Bytes();
  // Gives the fixture's built-in paragraph style another id in the source, so the references to
  // Standard have to be mapped to the target's Normal.
  source = EditPart(source, "word/styles.xml", R"(w:styleId="Normal")", R"(w:styleId="Standard")");
  // The definition names a numbering style by id, so mapping styles has to reach into the
  // numbering part too, not just the text and the styles.
  const std::string numbering =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:abstractNum w:abstractNumId="0"><w:numStyleLink w:val="Liste1"/></w:abstractNum>)"
      R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";
  source =
      WithParts(source, {{"rIdNum", "numbering", "word/numbering.xml", kNumberingType, numbering}});
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  const std::unique_ptr<Document> saved = Reopen(*doc);
  struct RefCase {
    const char* text;  // of the paragraph holding the reference
    const char* element;
    const char* id;  // afterwards
  };
  const RefCase refs[] = {
      {"standard", "w:pStyle", "Normal"},
      {"heading", "w:pStyle", "Heading1"},
      {"quote", "w:pStyle", "Zitat"},
      {"strong", "w:pStyle", "StrongPara"},
      {"run", "w:rStyle", "DefaultParagraphFont"},
      {"cell", "w:tblStyle", "TableGrid"},
  };
  for (const RefCase& c : refs) {
    pugi::xml_node holder;
    for (pugi::xml_node p : Elements(saved->Internals().Body(), "w:p")) {
      if (TextFrom(p.first_child()) == c.text) holder = p;
    }
    // The table style sits in the table's properties, not in the cell paragraph. Three steps up
    // lead from the paragraph through cell and row to the table.
    if (std::string_view(c.element) == "w:tblStyle") holder = holder.parent().parent().parent();
    ASSERT_TRUE(holder) << c.text;
    const std::vector<pugi::xml_node> found = Elements(holder, c.element);
    ASSERT_FALSE(found.empty()) << c.text;
    EXPECT_STREQ(found.front().attribute("w:val").value(), c.id) << c.text;
  }

  const vex::ooxml::Package& package = saved->Internals().package;
  const auto styles = vex::ooxml::ParsePart(package.Bytes("word/styles.xml"), "styles");
  std::map<std::string, pugi::xml_node> byId;
  // Collects a list for each type, so a second default of the same type would show as a longer
  // list instead of replacing the first.
  std::map<std::string, std::vector<std::string>> defaults;  // type -> default style ids
  for (pugi::xml_node style : styles->document_element().children("w:style")) {
    byId[style.attribute("w:styleId").value()] = style;
    if (style.attribute("w:default")) {
      defaults[style.attribute("w:type").value()].push_back(style.attribute("w:styleId").value());
    }
  }
  EXPECT_EQ(defaults["paragraph"], std::vector<std::string>{"Normal"});
  EXPECT_EQ(defaults["character"], std::vector<std::string>{"DefaultParagraphFont"});
  for (const char* mapped :
       {"Standard", "Ueberschrift1", "Absatz-Standardschriftart", "Tabellenraster", "Liste1"}) {
    // Styles mapped to one of the target's must not be added as well, or the target would have two
    // styles with the same name and type.
    EXPECT_EQ(byId.count(mapped), 0u) << mapped;
  }
  ASSERT_EQ(byId.count("Zitat"), 1u);
  // References inside an added style are mapped like those in the text: basedOn changes from
  // Standard to Normal, while next, which names Zitat itself, stays.
  EXPECT_STREQ(byId["Zitat"].child("w:basedOn").attribute("w:val").value(), "Normal");
  EXPECT_STREQ(byId["Zitat"].child("w:next").attribute("w:val").value(), "Zitat");
  EXPECT_EQ(byId.count("StrongPara"), 1u);  // a paragraph style is no character style

  const auto lists = vex::ooxml::ParsePart(package.Bytes("word/numbering.xml"), "numbering");
  EXPECT_STREQ(
      Elements(lists->document_element(), "w:numStyleLink").at(0).attribute("w:val").value(),
      "ListNumber");
}

// --- What is cleaned out ----------------------------------------------------------------------

TEST_F(WordInsertTest, MarksThatLeadNowhereAreDroppedAndNamespacesDeclared) {
  const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Intro")).Bytes());
  // Packs into one paragraph the marks that depend on parts or partners not carried over:
  // comments, notes, a header reference, and a bookmark end without a start. The w14 prefix is
  // declared on the paragraph itself, the w15 prefix on the source's root.
  std::string source =
      DocxFixture()
          .Body(R"(<w:p xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
                R"( w14:paraId="1A2B3C4D" w14:textId="77777777"><w:pPr><w:sectPr>)"
                R"(<w:headerReference w:type="default" r:id="rIdHeader"/></w:sectPr></w:pPr>)"
                R"(<w:commentRangeStart w:id="0"/><w:r><w:t>noted</w:t></w:r>)"
                R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>)"
                R"(<w:r><w:footnoteReference w:id="1"/></w:r>)"
                R"(<w:r><w:endnoteReference w:id="2"/></w:r>)"
                R"(<w:r><w:rPr><w15:chartTrackingRefBased/></w:rPr><w:t>after</w:t></w:r>)"
                R"(<w:bookmarkEnd w:id="77"/></w:p>)")
          .Header(Para("source header"))
          .Bytes();
  // Declares w15 on the root and lists it as ignorable. The inserted run keeps an element with
  // this prefix, so the target's root needs both, or the saved XML would use an undeclared prefix.
  source = EditMain(source, R"(mc:Ignorable="wps")",
                    R"(xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml")"
                    R"( mc:Ignorable="wps w15")");
  Range r = EndPoint(*doc);
  r.InsertFile(Write(source));

  // Searching the serialized text covers element names, attribute names and the stray bookmark id
  // in one pass.
  const std::string xml = MainXml(*doc);
  for (const char* gone : {"w14:paraId", "w14:textId", "w:commentRangeStart", "w:commentRangeEnd",
                           "w:commentReference", "w:footnoteReference", "w:endnoteReference",
                           "w:headerReference", R"(w:id="77")"}) {
    EXPECT_EQ(xml.find(gone), std::string::npos) << gone;
  }
  // The one left is the target's own at the end of the body. The section properties inside the
  // inserted paragraph went together with their header reference.
  EXPECT_EQ(Elements(doc->Internals().Main().Root(), "w:sectPr").size(), 1u);
  // Runs that held only a reference add nothing, and the two text runs around them are kept in
  // order.
  EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"Intro", "notedafter"}));
  const pugi::xml_node root = doc->Internals().Main().Root();
  EXPECT_STREQ(root.attribute("xmlns:w15").value(),
               "http://schemas.microsoft.com/office/word/2012/wordml");
  // The target's own entry stays in front and the new prefix is added after it.
  EXPECT_STREQ(root.attribute("mc:Ignorable").value(), "wps w15");
}

// --- Refusals ---------------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  std::string file;  // written as insert.docx; empty: no file
  // False passes the range of the whole text instead of a point.
  bool point;
  std::int32_t failure;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class WordInsertRefusalTest : public WordInsertTest,
                              public testing::WithParamInterface<RefusalCase> {};

// Can be read as a package and has content types, but no part in it is a main document.
std::string PackageWithoutMain() {
  vex::ooxml::Package package;
  package.Put("[Content_Types].xml",
              R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
              R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
  package.Put("word/other.xml", "<other/>");
  return package.SaveToMemory();
}

// An insertion that fails must not leave half of its work behind, so the main part's XML and the
// list of part names are compared with copies taken just before.
TEST_P(WordInsertRefusalTest, RefusedInsertionLeavesTheDocumentAlone) {
  const RefusalCase& c = GetParam();
  const std::unique_ptr<Document> doc =
      Open(DocxFixture().Body(BookmarkPara("Photo", 1, "kept")).Bytes());
  // Gives a path inside the temporary folder that was never written.
  const std::wstring path = c.file.empty() ? temp_.Path("missing.docx") : Write(c.file);
  const std::string before = MainXml(*doc);
  const std::vector<std::string> parts = doc->Internals().package.Names();
  Range r = c.point ? EndPoint(*doc) : doc->Content();
  EXPECT_EQ(test::FailureOf([&] { r.InsertFile(path); }), c.failure);
  EXPECT_EQ(MainXml(*doc), before);
  EXPECT_EQ(doc->Internals().package.Names(), parts);
}

// The NotAPoint file is itself fit for insertion and carries the bookmark name "Photo", which the
// target uses too. If the range were checked too late, the target's bookmark might already be
// gone. The binary file has 8 + 504 = 512 bytes that form no package.
INSTANTIATE_TEST_SUITE_P(
    Files, WordInsertRefusalTest,
    testing::Values(
        RefusalCase{"MissingFile", "", true, vex::kErrFileNotFound},
        RefusalCase{"BinaryFile",
                    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
                    true, vex::kErrDamagedFile},
        RefusalCase{"NoMainPart", PackageWithoutMain(), true, vex::kErrDamagedFile},
        RefusalCase{"NotAPoint", DocxFixture().Body(BookmarkPara("Photo", 1, "new")).Bytes(), false,
                    vex::kErrBadArgument}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The package with a part, its relationship from the main part and its override removed.
std::string WithoutPart(const std::string& packageBytes, const std::string& part) {
  vex::ooxml::Package package = test::PackageOf(packageBytes);
  vex::ooxml::ContentTypes types =
      vex::ooxml::ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  vex::ooxml::Relationships rels =
      vex::ooxml::Relationships::Parse(package.Bytes("word/_rels/document.xml.rels"));
  // Loops over a copy of the list, because Remove changes the original while the loop runs.
  for (const vex::ooxml::Relationship& rel : std::vector(rels.All())) {
    // Targets are resolved to full part names before comparing, so "styles.xml" matches
    // "word/styles.xml".
    if (vex::ooxml::Relationships::Resolve("word/document.xml", rel.target) == part) {
      rels.Remove(rel.id);
    }
  }
  types.RemoveOverride(part);
  package.Remove(part);
  package.Put("[Content_Types].xml", types.Serialize());
  package.Put("word/_rels/document.xml.rels", rels.Serialize());
  return package.SaveToMemory();
}

// A target without styles whose lists use the last id; a target at the part limit.
TEST_F(WordInsertTest, InsertionsThatCannotFitLeaveTheDocumentAlone) {
  struct Case {
    const char* what;
    std::string target;
    std::int32_t failure;
  };
  std::string full = DocxFixture().Body(Para("own")).Bytes();
  {
    vex::ooxml::Package package = test::PackageOf(full);
    // Put raises the count in each round, so the loop ends two parts below the limit however many
    // parts the fixture starts with. The counter i only keeps the names apart.
    for (std::size_t i = 0; package.Count() < vex::ooxml::PackageLimits{}.maxParts - 2; ++i) {
      package.Put("word/filler/part" + std::to_string(i) + ".xml", "<f/>");
    }
    full = package.SaveToMemory();
  }
  // List id 2147483647 is the largest value of a signed 32-bit number, so no higher id can be
  // given out. The styles part is removed from that target so that a new one, left over from a
  // failed insertion, would appear among the part names.
  const Case cases[] = {
      {"no list ids left",
       WithParts(WithoutPart(DocxFixture().Body(Para("own")).Bytes(), "word/styles.xml"),
                 {{"rIdNum", "numbering", "word/numbering.xml", kNumberingType,
                   Numbering("4", "2147483647")}}),
       vex::kErrOverflow},
      {"too many parts", full, vex::kErrBadArgument},
  };
  // Brings a list and a style the targets lack, so the insertion has to touch both numbering and
  // styles.
  const std::string source = WithParts(
      DocxFixture()
          .Body(NumberedPara("1", "item"))
          .Style(R"(<w:style w:type="paragraph" w:styleId="New"><w:name w:val="New"/>)"
                 R"(</w:style>)")
          .Bytes(),
      {{"rIdNum", "numbering", "word/numbering.xml", kNumberingType, Numbering("0", "1")}});
  for (const Case& c : cases) {
    const std::unique_ptr<Document> doc = Open(c.target);
    const std::string main = MainXml(*doc);
    // Relationships are kept apart from the main part's XML, so an id added before the failure
    // would go unnoticed without this comparison.
    const std::string rels = doc->Internals().Main().rels.Serialize();
    // The names come from a saved and reopened copy here and again after the failure, so whatever
    // saving does to the parts affects both lists alike.
    const std::vector<std::string> names = Reopen(*doc)->Internals().package.Names();
    Range r = EndPoint(*doc);
    EXPECT_EQ(test::FailureOf([&] { r.InsertFile(Write(source)); }), c.failure) << c.what;
    EXPECT_EQ(MainXml(*doc), main) << c.what;
    EXPECT_EQ(doc->Internals().Main().rels.Serialize(), rels) << c.what;
    EXPECT_EQ(Reopen(*doc)->Internals().package.Names(), names) << c.what;
  }
}

// --- Outside readers --------------------------------------------------------------------------

TEST_F(WordInsertTest, SavedReportOpensInPythonDocxAndEveryPartIsWellFormed) {
  // The checks need two outside tools, and both are asked for before any document is built.
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE(test::HasPythonDocx(), "python3-docx is not installed");
  const std::unique_ptr<Document> doc = Open(DocxFixture().Body(Para("Report")).Bytes());
  // The picture consists of the eight bytes of the PNG signature. That is enough here, because the
  // script counts inline shapes and does not decode images. The length is given explicitly
  // together with the bytes.
  const std::wstring page =
      Write(DocxFixture()
                .Body(BookmarkPara("PhotoTitle", 1, "Title") + PicturePara("rIdImg1", 1) +
                      test::TablePara(1, 2, {"a", "b"}) + NumberedPara("1", "listed"))
                .Image("dot.png", std::string("\x89PNG\r\n\x1a\n", 8))
                .Bytes());
  // Builds the report the way the page step does: append the page, then set its title through the
  // bookmark that has just moved there.
  for (int n = 1; n <= 3; ++n) {
    AppendPage(*doc, page);
    doc->GetBookmarks().Item(L"PhotoTitle").Range().SetText(L"Photo " + std::to_wstring(n));
  }
  const std::wstring saved = temp_.Path("report.docx");
  doc->SaveAs(saved);

  // python-docx reads the text; lxml parses every part with its namespaces (xmllint below
  // checks well-formedness but lets undeclared prefixes pass).
  const test::ToolResult read =
      test::RunTool({PYR_PYTHON3, "-c",
                     "import sys, zipfile, docx\n"
                     "from lxml import etree\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "for name in z.namelist():\n"
                     "    if name.endswith(('.xml', '.rels')): etree.fromstring(z.read(name))\n"
                     "d = docx.Document(sys.argv[1])\n"
                     "print('|'.join(t for t in (p.text.strip() for p in d.paragraphs) if t))\n"
                     "print(len(d.tables), len(d.inline_shapes))\n",
                     fw::WideToUtf8(saved)});
  // The script ends with an error status if a part does not parse or the document does not open,
  // and its output would then mean nothing.
  ASSERT_EQ(read.status, 0);
  // Paragraph texts are stripped and empty ones left out, so page breaks and picture paragraphs do
  // not appear. Each of the three pages adds one table and one inline picture, which gives "3 3".
  EXPECT_EQ(read.out, "Report|Photo 1|listed|Photo 2|listed|Photo 3|listed\n3 3\n");

  // The helper returns a description of the problems found, so an empty string means that there
  // were none, and a failure shows what is wrong.
  EXPECT_EQ(test::XmlPartProblems(saved, temp_, "parts/"), "");
}

}  // namespace
}  // namespace vexslide_ooxml_word_insert_test
