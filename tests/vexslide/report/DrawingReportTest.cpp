// The drawing report: text items with and without the classification marking, types that
// leave their bookmark, bookmarks without an item (and the failures logged after them), the
// marker bookmarks and the current item, tables by template number, evidence links (photo,
// custom image, neither) and drawing views over copies of the drawing page.
#include "vexslide/report/DrawingReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/support/DrawingFixture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/ReportRecords.h"

namespace vexslide_report_drawing_report_test {
namespace {

using test::DrawingBox;
using test::DrawingItem;
using test::MissingLines;

// The log checks below match these prefixes and then a number, such as "1008 (vexslide) ".
// Matching stops there, so the wording of the description that follows is free to change.
constexpr std::wstring_view kPopulate = L"FormItemInfoCls::PopulateWD - ";
constexpr std::wstring_view kUpdate = L"FormItemInfoCls::UpdateBookmark - ";
// The horizontal and vertical position frames (relativeFrom) of a floating shape.
using Frames = std::pair<std::string, std::string>;

// Matching by local-name() makes the lookup independent of the namespace prefix. A missing
// position element or attribute reads as an empty string in pugixml, so such a shape compares
// unequal instead of crashing the test.
Frames FramesOf(const vex::word::Shape& shape) {
  const pugi::xml_node anchor = shape.AnchorElement();
  return {
      anchor.select_node("*[local-name()='positionH']").node().attribute("relativeFrom").value(),
      anchor.select_node("*[local-name()='positionV']").node().attribute("relativeFrom").value()};
}

// A text box paragraph moved from the page's frames into the given ones.
std::string InFrames(std::string xml, const Frames& frames) {
  // The two passes share one search string. The second pass reaches the vertical frame because the
  // first has already rewritten the horizontal one: with {"column", "paragraph"} the first match
  // becomes "column" and the next "paragraph". With {"page", "page"} the text stays as it was.
  for (const std::string* frame : {&frames.first, &frames.second}) {
    const std::string page = R"(relativeFrom="page")";
    // The text must still hold a page frame here, since replace at npos throws std::out_of_range.
    xml.replace(xml.find(page), page.size(), "relativeFrom=\"" + *frame + "\"");
  }
  return xml;
}

std::size_t Occurrences(const std::wstring& text, std::wstring_view word) {
  std::size_t count = 0;
  // The search goes on one character after the last match, not after its end, so overlapping
  // matches count too: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// Bold set on a run of the node (w:b without a false value).
bool HasBold(pugi::xml_node node) {
  // The search covers run properties at any depth below the node, including those of a paragraph
  // mark.
  for (const pugi::xpath_node& b :
       node.select_nodes(".//*[local-name()='rPr']/*[local-name()='b']")) {
    const std::string_view value = b.node().attribute("w:val").value();
    // A bare w:b has no w:val and reads as empty, which means bold. Another value, such as "0",
    // does not end the search, because a later run may still be bold.
    if (value.empty() || value == "1" || value == "true" || value == "on") return true;
  }
  return false;
}

class DrawingReportTest : public test::DrawingFixture {
 protected:
  // Needs a document from Open first, since doc_ is dereferenced. The default template number 1
  // matches the "1" that most items here carry as their first field.
  void Populate(std::int16_t templateNum = 1) { vex::PopulateWD(store_, log_, *doc_, templateNum); }
};

// Runs the same items over two documents, one with the "AddU" bookmark and one without. For
// example, "a<br />b" becomes "(S) a\rb" in the first and "a\rb" in the second: the break turns
// into a paragraph mark and the marking goes in front once.
TEST_F(DrawingReportTest, TextItemsTakeTheMarkingWhenTheDocumentAsksForIt) {
  struct Row {
    const char* name;
    const wchar_t* type;
    const wchar_t* value;
    const wchar_t* marked;    // with "AddU"
    const wchar_t* unmarked;  // without
  };
  // An empty value stays empty even with "AddU", so the marking never stands alone. The last two
  // types are not handled as text, and their bookmarks must keep "old" in both passes.
  const std::vector<Row> rows = {
      {"Title", L"fiCombo", L"x", L"(S) x", L"x"},
      {"Rich", L"fiRichText", L"y", L"(S) y", L"y"},
      {"Plain", L"fiText", L"z", L"(S) z", L"z"},
      {"Lines", L"fiCombo", L"a<br />b", L"(S) a\rb", L"a\rb"},
      {"Empty", L"fiCombo", L"", L"", L""},
      {"DeviceRowLabel", L"fiCombo", L"d", L"d", L"d"},
      {"DeviceRowLabelCopy", L"fiRichText", L"c", L"c", L"c"},
      // The exceptions compare exactly.
      {"mainchargerowlabel", L"fiCombo", L"e", L"(S) e", L"e"},
      {"Video", L"fiVideo", L"v", L"old", L"old"},
      {"Other", L"fiSomething", L"o", L"old", L"old"},
  };
  // The marking is set for both passes. The unmarked results therefore come from the absent "AddU"
  // bookmark and not from an absent marking.
  store_.SetItemClassMarking(L"(S)");
  for (const Row& row : rows) {
    AddItem({L"1", fw::Utf8ToWide(row.name), row.value, row.type});
  }
  for (const bool addU : {true, false}) {
    log_.lines.clear();
    std::string body = addU ? test::BookmarkPara("AddU", 1, "") : std::string();
    // Bookmark ids start at 11, clear of the id 1 given to "AddU".
    int id = 10;
    for (const Row& row : rows) body += test::BookmarkPara(row.name, ++id, "old");
    Open(test::DocxFixture().Body(body));
    Populate();
    for (const Row& row : rows) {
      EXPECT_EQ(BookmarkText(row.name), addU ? row.marked : row.unmarked)
          << row.name << " addU " << addU;
    }
    // The marker must not remain in the finished report. In the pass without "AddU" this holds
    // from the start.
    EXPECT_FALSE(doc_->GetBookmarks().Exists(L"AddU"));
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
  }
}

// A text box named like the bookmark is what gets removed when there is one, and the bookmark then
// keeps "old". Without such a box the bookmark's own text is emptied instead.
TEST_F(DrawingReportTest, ABookmarkWithoutAnItemLosesItsPlaceholderOrItsText) {
  struct Case {
    const char* label;
    bool shape;            // a text box named like the bookmark
    const wchar_t* slide;  // the item's SlideID; none when null
    const wchar_t* text;   // the bookmark's text afterwards
  };
  // An item with SlideID "2" counts as no item at all when template 1 is filled, so the last two
  // cases must end like the first two.
  const std::vector<Case> cases = {
      {"shape", true, nullptr, L"old"},
      {"no shape", false, nullptr, L""},
      {"other template", false, L"2", L""},
      {"other template, shape", true, L"2", L"old"},
  };
  for (const Case& c : cases) {
    // Without the reset, an item from an earlier case would still be in the store.
    ResetStore();
    log_.lines.clear();
    if (c.slide != nullptr) AddItem({c.slide, L"Gone", L"value", L"fiCombo"});
    std::string body = test::BookmarkPara("Gone", 1, "old");
    if (c.shape) body += test::TextBoxPara("Gone", 2, 10, 10, 100, 100, "placeholder text");
    // A control shape: removal has to go by name and leave other text boxes in place.
    body += test::TextBoxPara("Keep", 3, 200, 10, 100, 100, "kept");
    Open(test::DocxFixture().Body(body));
    Populate();
    EXPECT_EQ(BookmarkText("Gone"), c.text) << c.label;
    EXPECT_EQ(doc_->GetShapes().Find(L"Gone"), nullptr) << c.label;
    EXPECT_NE(doc_->GetShapes().Find(L"Keep"), nullptr) << c.label;
    // No item was matched, so no current item may be set, even where the store holds one for
    // another template.
    EXPECT_EQ(store_.CurrentFormItemIndex(), -1) << c.label;
    EXPECT_EQ(log_.lines, MissingLines(L"Gone")) << c.label << "\n" << log_.Text();
  }
}

TEST_F(DrawingReportTest, FailuresAfterABookmarkWithoutAnItemAreStillLogged) {
  // A cell record whose row is no number makes the table filling fail into PopulateWD.
  AddItem({L"1", L"Devices", L"", L"fiText"});
  // The row "first" cannot be converted, while the column "1" can, so the failure comes from the
  // row alone.
  AddTableCell(L"1", L"Devices", L"first", L"1", L"x");
  const std::string table = test::TablePara(1, 2, {}, "Devices", 20);
  const std::string gone = test::BookmarkPara("Gone", 21, "old");
  struct Case {
    const char* label;
    std::string body;
    bool missingFirst;
  };
  // Bookmarks are handled in document order, so swapping the two parts of the body swaps their log
  // lines. Both orders matter: reporting a missing item must not silence a later failure, and a
  // failure must not stop the bookmarks after it.
  const std::vector<Case> cases = {
      {"missing first", gone + table, true},
      {"missing after", table + gone, false},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    Open(test::DocxFixture().Body(c.body));
    Populate();
    // Two lines for the missing item and one for the failure. This has to be an ASSERT, because
    // the fixed indexes below would otherwise run past the end of the log.
    ASSERT_EQ(log_.lines.size(), 3U) << c.label << "\n" << log_.Text();
    // With the missing bookmark first, its lines take indexes 0 and 1 and the failure index 2. In
    // the other order the failure is at 0 and the missing lines at 1 and 2.
    const std::size_t failure = c.missingFirst ? 2 : 0;
    EXPECT_TRUE(log_.lines[failure].starts_with(std::wstring(kPopulate) + L"1008 (vexslide) "))
        << c.label << "\n"
        << log_.Text();
    const std::size_t missing = c.missingFirst ? 0 : 1;
    EXPECT_EQ(
        std::vector<std::wstring>(log_.lines.begin() + missing, log_.lines.begin() + missing + 2),
        MissingLines(L"Gone"))
        << c.label;
  }
}

TEST_F(DrawingReportTest, TheMarkerBookmarksGoAndTheLastItemIsCurrent) {
  // Same name as the next item but for another template, and added first, so a lookup by name
  // alone would pick the wrong text.
  AddItem({L"2", L"Title", L"other template", L"fiCombo"});
  AddItem({L"1", L"Title", L"t", L"fiCombo"});
  AddItem({L"1", L"Second", L"s", L"fiCombo"});
  Open(test::DocxFixture().Body(test::BookmarkPara("SinglePage", 1, "") +
                                test::BookmarkPara("Title", 2, "old") +
                                test::BookmarkPara("Second", 3, "old")));
  Populate();
  EXPECT_FALSE(doc_->GetBookmarks().Exists(L"SinglePage"));
  EXPECT_EQ(BookmarkText("Title"), L"t");
  EXPECT_EQ(BookmarkText("Second"), L"s");
  // The third item added has index 3, so index 0 is not one of the items added here. The current
  // item is left on the last one used, "Second".
  EXPECT_EQ(store_.CurrentFormItemIndex(), 3);
  EXPECT_EQ(store_.CurrentFormItem(), store_.FormItems()[3]);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
}

// Goes through PopulateWD, so it also covers the step from a bookmark inside a table to the table
// filling. The record for template 2 aims at the second cell, which must keep "b".
TEST_F(DrawingReportTest, AColumnBookmarkTakesTheCellsOfItsTemplateNumber) {
  AddItem({L"1", L"Devices", L"", L"fiText"});
  AddTableCell(L"1", L"Devices", L"0", L"1", L"one");
  AddTableCell(L"2", L"Devices", L"0", L"2", L"other template");
  Open(test::DocxFixture().Body(test::TablePara(1, 2, {"a", "b"}, "Devices", 5)));
  Populate();
  vex::word::Table table = doc_->Content().Tables().Item(1);
  EXPECT_EQ(table.Cell(1, 1).Text(), L"one");
  EXPECT_EQ(table.Cell(1, 2).Text(), L"b");
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
}

// Calls FillWDTable directly instead of through PopulateWD, so a failure reaches the test itself
// and is not turned into a log line.
class DrawingTableTest : public DrawingReportTest {
 protected:
  // A 2 x 3 table with bold texts under the column bookmark "Devices"; FillWDTable on it.
  void Fill(std::int16_t templateNum = 1) {
    std::string table = test::TablePara(2, 3, {"a", "b", "c", "d", "e", "f"}, "Devices", 7);
    // Makes the runs bold so that a test can tell filled cells from untouched ones. The inserted
    // text begins with "<w:rPr>", which does not match "<w:r>", so the loop cannot find its own
    // insertions and ends.
    for (std::size_t at = table.find("<w:r>"); at != std::string::npos;
         at = table.find("<w:r>", at + 1)) {
      table.insert(at + 5, "<w:rPr><w:b/></w:rPr>");
    }
    // The paragraph behind the table shows whether a deletion takes more than the table.
    Open(test::DocxFixture().Body(table + test::Para("after")));
    vex::word::Range range = doc_->GetBookmarks().Item(L"Devices").Range();
    vex::FillWDTable(store_, range, L"Devices", templateNum);
  }

  // Reads the cells row by row with indexes from 1. The counts come from the document after
  // filling, so added rows are included.
  std::vector<std::wstring> Cells() {
    vex::word::Table table = doc_->Content().Tables().Item(1);
    std::vector<std::wstring> cells;
    for (int r = 1; r <= table.RowCount(); ++r) {
      for (int c = 1; c <= table.ColumnCount(); ++c) cells.push_back(table.Cell(r, c).Text());
    }
    return cells;
  }
};

// Starts from 2 rows of 3 columns. Row "0" lands in row 1, and row "4" lands in row 5, which makes
// the table grow by three rows. Columns do not grow: column 4 is skipped, as is row -3, which
// would become -2.
TEST_F(DrawingTableTest, RecordsLandAtRowPlusOneAndTheTableGrows) {
  AddTableCell(L"1", L"Devices", L"0", L"2", L"x");
  // The table name matches regardless of case, and column "0" is taken as the first column.
  AddTableCell(L"1", L"devices", L"4", L"0", L"y<br />z");
  AddTableCell(L"1", L"Devices", L"1", L"4", L"skipped: column 4");
  AddTableCell(L"1", L"Devices", L"-3", L"1", L"skipped: row -2");
  AddTableCell(L"2", L"Devices", L"1", L"1", L"skipped: template 2");
  AddTableCell(L"1", L"Others", L"1", L"1", L"skipped: other table");
  Fill();
  // Five rows of three cells: the two original rows with "x" in place of "b", two empty rows, and
  // the row that holds the second record.
  const std::vector<std::wstring> cells = {L"a", L"x", L"c", L"d", L"e",    L"f", L"", L"",
                                           L"",  L"",  L"",  L"",  L"y\rz", L"",  L""};
  EXPECT_EQ(Cells(), cells);
  vex::word::Table table = doc_->Content().Tables().Item(1);
  // A filled cell loses its bold, whether it was there before or was added, while an untouched
  // cell keeps it.
  EXPECT_FALSE(HasBold(table.Cell(1, 2).Where().node));
  EXPECT_FALSE(HasBold(table.Cell(5, 1).Where().node));
  EXPECT_TRUE(HasBold(table.Cell(1, 1).Where().node));
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(DrawingTableTest, ATableWithoutACellOfItsTemplateIsDeleted) {
  struct Case {
    const wchar_t* slide;
    std::int16_t templateNum;
    int tables;
  };
  // The table stays only in the middle case, where the record's template and the requested one are
  // both 2. A record for the same table under another template does not save it.
  const std::vector<Case> cases = {{L"2", 1, 0}, {L"2", 2, 1}, {L"1", 2, 0}};
  for (const Case& c : cases) {
    ResetStore();
    AddTableCell(c.slide, L"Devices", L"0", L"1", L"x");
    Fill(c.templateNum);
    EXPECT_EQ(doc_->Content().Tables().Count(), c.tables) << c.slide << " " << c.templateNum;
    EXPECT_NE(doc_->Content().Text().find(L"after"), std::wstring::npos);
  }
}

// The first and last cases fail on the template field itself, so it is converted before it can be
// compared. The table name is checked earlier, which is why the unreadable "Others" record does no
// harm.
TEST_F(DrawingTableTest, AnUnreadableRecordOfTheTableFailsToTheCaller) {
  struct Case {
    const wchar_t* slide;
    const wchar_t* row;
    const wchar_t* col;
    std::int32_t failure;
  };
  // Row 32767 fits 16 bits, but the added one makes 32768, which does not. 70000 is too large for
  // a 16-bit template number to begin with.
  const std::vector<Case> cases = {
      {L"one", L"0", L"1", vex::kErrNotNumeric},
      {L"1", L"0", L"first", vex::kErrNotNumeric},
      {L"1", L"32767", L"1", vex::kErrOverflow},
      {L"70000", L"0", L"1", vex::kErrOverflow},
  };
  for (const Case& c : cases) {
    ResetStore();
    AddTableCell(c.slide, L"Devices", c.row, c.col, L"x");
    // Records of other tables are not read.
    AddTableCell(L"bad", L"Others", L"bad", L"bad", L"x");
    EXPECT_EQ(test::FailureOf([&] { Fill(); }), c.failure) << c.slide << c.row << c.col;
  }
}

// Evidence links and drawing views place pictures made by GraphicsMagick.
class DrawingPictureTest : public DrawingReportTest {
 protected:
  void SetUp() override {
    PYR_REQUIRE_TOOL(gm, "gm");
    // The file is 40 by 20, a 2:1 picture. The custom images and diagrams below are recorded with
    // the same ratio, but the photo is not, so the photo test can tell a recorded size from the
    // file's own.
    picture_ = Picture("image.png", 40, 20);
    ASSERT_FALSE(picture_.empty());
  }

  // The saved main text in document order: the hotspot bookmarks S1 to S3, a shape named
  // shapeName, and "|" for each page copy's first paragraph.
  std::wstring PageOrder(std::string_view shapeName = {}) {
    // Reads the saved part rather than the live object, so the order checked is the one a reader
    // of the file gets.
    const std::string xml = test::SavedPart(*doc_, "word/document.xml");
    pugi::xml_document parsed;
    if (!parsed.load_buffer(xml.data(), xml.size())) return L"<unparsed>";
    std::wstring order;
    // One expression for the three kinds of node keeps them interleaved in document order, which
    // separate queries would lose.
    for (const pugi::xpath_node& node : parsed.select_nodes(
             "//*[local-name()='t' or local-name()='bookmarkStart' or local-name()='docPr']")) {
      const pugi::xml_node n = node.node();
      // Cuts off the namespace prefix. For a name without a colon, npos + 1 wraps to 0 and the
      // whole name is kept.
      const std::string_view local =
          std::string_view(n.name()).substr(std::string_view(n.name()).find(':') + 1);
      if (local == "t" && std::string_view(n.text().get()) == "Drawing page") order += L"|";
      const std::string_view bookmark = n.attribute("w:name").value();
      // The length test keeps out "SinglePage", which also starts with S, and the empty name of
      // nodes that carry no w:name.
      if (local == "bookmarkStart" && bookmark.size() == 2 && bookmark[0] == 'S') {
        order += fw::Utf8ToWide(bookmark);
      }
      if (local == "docPr" && !shapeName.empty() && n.attribute("name").value() == shapeName) {
        order += fw::Utf8ToWide(shapeName);
      }
    }
    return order;
  }

  // relativeHeight is the stacking order among floating shapes: the lower number lies further
  // back. It says nothing about the shape's size.
  std::int32_t StackHeight(const vex::word::Shape& shape) {
    return shape.AnchorElement().attribute("relativeHeight").as_int();
  }

  std::wstring picture_;
};

// The bookmark and the placeholder disappear in every case, even when no picture can be placed. A
// size that is zero or negative is passed over without a log line, while a missing file leaves
// one.
TEST_F(DrawingPictureTest, AnEvidenceLinkPlacesItsCustomImageBehindTheOtherShapes) {
  struct Case {
    const wchar_t* key;
    const wchar_t* width;
    const wchar_t* height;
    bool fileExists;
    bool placed;
    // "page" is the frame the text box already has, so InFrames changes nothing for cases that
    // leave this out.
    Frames frames = {"page", "page"};
  };
  // The second case differs from the first only in the key's case and must still find "C1".
  const std::vector<Case> cases = {
      {L"C1", L"200", L"100", true, true},
      {L"c1", L"200", L"100", true, true},
      {L"C1", L"0", L"100", true, false},
      {L"C1", L"200", L"-1", true, false},
      {L"C1", L"200", L"100", false, false},
      // The picture keeps the placeholder's frames, in which its box is measured.
      {L"C1", L"200", L"100", true, true, {"margin", "margin"}},
      {L"C1", L"200", L"100", true, true, {"column", "paragraph"}},
  };
  for (const Case& c : cases) {
    ResetStore();
    log_.lines.clear();
    const std::wstring path = c.fileExists ? picture_ : temp_.Path("case/gone.png");
    AddCustomImage(L"C1", c.width, c.height, path);
    AddItem({L"1", L"Evidence", L"", L"fiEvidLink", {c.key}});
    Open(test::DocxFixture().Body(
        test::BookmarkPara("Evidence", 1, "evidence") +
        InFrames(test::TextBoxPara("Evidence", 2, 10, 10, 100, 100, ""), c.frames) +
        test::TextBoxPara("Other", 3, 300, 300, 50, 50, "other")));
    Populate();
    EXPECT_FALSE(doc_->GetBookmarks().Exists(L"Evidence")) << c.width << c.fileExists;
    EXPECT_EQ(doc_->GetShapes().Find(L"Evidence"), nullptr) << c.width << c.fileExists;
    const std::vector<vex::word::Shape*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), c.placed ? 1U : 0U) << c.width << c.fileExists;
    if (c.placed) {
      // The 200 by 100 image is halved to 100 by 50 to fit the 100 by 100 placeholder. The 50 left
      // over is split above and below, so the top moves from 10 to 10 + 25 = 35.
      EXPECT_EQ(BoxOf(*pictures[0]), (DrawingBox{10, 35, 100, 50})) << c.frames.first;
      EXPECT_EQ(FramesOf(*pictures[0]), c.frames);
      // The picture lies below the other shapes but must not go behind the text, which is a
      // separate layer.
      EXPECT_EQ(std::string_view(pictures[0]->AnchorElement().attribute("behindDoc").value()), "0");
      vex::word::Shape* other = doc_->GetShapes().Find(L"Other");
      ASSERT_NE(other, nullptr);
      EXPECT_LT(StackHeight(*pictures[0]), StackHeight(*other));
    }
    if (c.fileExists) {
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
    } else {
      // The failed insertion's description alone.
      ASSERT_EQ(log_.lines.size(), 1U) << log_.Text();
      // A line with this prefix would mean the failure had also been caught and logged further
      // out.
      EXPECT_FALSE(log_.lines[0].starts_with(L"FormItemInfoCls")) << log_.Text();
      EXPECT_NE(log_.lines[0].find(L"gone.png"), std::wstring::npos) << log_.Text();
    }
  }
}

TEST_F(DrawingPictureTest, AnEvidenceLinkToAPhotoPlacesThePhoto) {
  (void)test::SaveReportPhoto(store_, {L"600", L"400", picture_});
  // A custom image under the same key, with a different ratio, makes the choice visible in the box
  // size.
  AddCustomImage(L"P1", L"200", L"100", picture_);
  AddItem({L"1", L"Evidence", L"", L"fiEvidLink", {L"P1"}});
  Open(test::DocxFixture().Body(test::BookmarkPara("Evidence", 1, "evidence") +
                                test::TextBoxPara("Evidence", 2, 10, 10, 100, 100, "")));
  Populate();
  EXPECT_EQ(doc_->GetShapes().Find(L"Evidence"), nullptr);
  // At 600 by 400 the photo becomes 100 wide and 67 high. Half of the 33 left over puts the top at
  // 26 in whole numbers; the custom image would have given 35 and 50.
  const std::vector<vex::word::Shape*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1U);
  // The photo's ratio (3:2), not the custom image's.
  EXPECT_EQ(BoxOf(*pictures[0]), (DrawingBox{10, 26, 100, 67}));
  // Only the photo placement's own line (it deletes a framed file that was never made).
  for (const std::wstring& line : log_.lines) {
    EXPECT_TRUE(line.starts_with(L"FormItemInfoCls::AddPhotoToWord - ")) << log_.Text();
  }
}

// With a placeholder, the box is emptied and renamed to "Skip" and the bookmark keeps its text.
// Without one, the bookmark's text is emptied and the failing steps are logged, but nothing may
// reach PopulateWD's own handler.
TEST_F(DrawingPictureTest, AnEvidenceLinkToNothingEmptiesThePlaceholderOrTheBookmark) {
  AddItem({L"1", L"Evidence", L"", L"fiEvidLink", {L"nothing"}});
  for (const bool shape : {true, false}) {
    log_.lines.clear();
    std::string body = test::BookmarkPara("Evidence", 1, "evidence");
    if (shape) body += test::TextBoxPara("Evidence", 2, 10, 10, 100, 100, "job text");
    Open(test::DocxFixture().Body(body));
    Populate();
    if (shape) {
      EXPECT_EQ(BookmarkText("Evidence"), L"evidence");
      EXPECT_EQ(doc_->GetShapes().Find(L"Evidence"), nullptr);
      vex::word::Shape* skipped = doc_->GetShapes().Find(L"Skip");
      ASSERT_NE(skipped, nullptr);
      EXPECT_EQ(skipped->TextFrame().TextRange().Text(), L"");
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
    } else {
      EXPECT_EQ(BookmarkText("Evidence"), L"");
      // The steps that need the shape fail, each logged by the branch.
      ASSERT_FALSE(log_.lines.empty());
      // The check above keeps this loop from passing on an empty log.
      for (const std::wstring& line : log_.lines) {
        EXPECT_TRUE(line.starts_with(std::wstring(kUpdate) + L"1004 (vexslide) ")) << log_.Text();
      }
    }
  }
}

// The first link uses the placeholder on the report page and each further diagram gets a page
// copy, so three diagrams give "S1|S2|S3" with two copies. Order follows the links, not the order
// in which the diagrams were stored.
TEST_F(DrawingPictureTest, ADrawingViewPutsEachFurtherDiagramOnACopyOfTheDrawingPage) {
  struct Case {
    const char* label;
    std::vector<std::wstring> links;
    std::size_t pictures;
    std::size_t copies;
    std::wstring pages;  // the hotspot bookmarks in document order, "|" at each page copy
    bool firstStays = false;
  };
  // An unknown link in the middle makes no copy. An unknown first link does not hand its page on:
  // "D2" still goes to a copy and the report page keeps an empty placeholder.
  const std::vector<Case> cases = {
      {"three diagrams", {L"D1", L"D2", L"D3"}, 3, 2, L"S1|S2|S3"},
      {"reversed", {L"D3", L"D2", L"D1"}, 3, 2, L"S3|S2|S1"},
      {"a missing one", {L"D1", L"none", L"d3"}, 2, 1, L"S1|S3"},
      {"one", {L"D2"}, 1, 0, L"S2"},
      // The first page keeps its placeholder; the copy's receives the diagram.
      {"a missing first one", {L"none", L"D2"}, 1, 1, L"|S2", true},
  };
  // The body opened below does not contain "Drawing page" itself, so every occurrence counted in
  // the result comes from a copy.
  WritePageTemplate("View");
  for (const Case& c : cases) {
    ResetStore();
    log_.lines.clear();
    // Each diagram has its own hotspot name, S1 for D1 and so on, which lets the bookmarks show
    // where a diagram went. The size of 1000 by 500 has the placeholder's 2:1 ratio, so the
    // picture fills the 500 by 250 box exactly.
    for (int k = 1; k <= 3; ++k) {
      const std::wstring n = std::to_wstring(k);
      (void)AddDiagram(L"1000", L"500", {L"S" + n + L",100,50,300,150"}, picture_, L"", L"D" + n);
    }
    AddItem({L"1", L"View", L"", L"fiDrView", c.links});
    Open(test::DocxFixture().Body(test::Para("Report page") +
                                  test::BookmarkPara("View", 1, "view") +
                                  test::TextBoxPara("View", 2, 10, 20, 500, 250, "") +
                                  test::BookmarkPara("SinglePage", 3, "")));
    Populate();
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.label << "\n" << log_.Text();
    EXPECT_EQ(Pictures().size(), c.pictures) << c.label;
    for (const vex::word::Shape* picture : Pictures()) {
      // Holds for the copies as well: their pictures must take the same box as the one on the
      // report page.
      EXPECT_EQ(BoxOf(*picture), (DrawingBox{10, 20, 500, 250})) << c.label;
    }
    EXPECT_EQ(PageOrder(), c.pages) << c.label;
    vex::word::Shape* left = doc_->GetShapes().Find(L"View");
    EXPECT_EQ(left != nullptr, c.firstStays) << c.label;
    // The placeholder left is the first page's, before the copy.
    if (left != nullptr) {
      EXPECT_EQ(PageOrder("View"), L"View|S2") << c.label;
    }
    EXPECT_EQ(Occurrences(doc_->Content().Text(), L"Drawing page"), c.copies) << c.label;
    EXPECT_FALSE(doc_->GetBookmarks().Exists(L"SinglePage")) << c.label;
    // One hotspot bookmark and one return-link entry per diagram placed.
    std::size_t spots = 0;
    // Exists adds 0 or 1 per name, so a diagram that was not placed must leave no bookmark behind.
    for (const wchar_t* spot : {L"S1", L"S2", L"S3"}) spots += doc_->GetBookmarks().Exists(spot);
    EXPECT_EQ(spots, c.pictures) << c.label;
    // The filled document saves and opens again with its pictures and hotspot bookmarks.
    std::unique_ptr<vex::word::Document> reopened = test::OpenBytes(*app_, doc_->SaveToMemory());
    // Inserted pages and pictures can look right in memory and still give a file that does not
    // load, so the bytes are read back as a new document.
    std::size_t reopenedSpots = 0;
    for (const wchar_t* spot : {L"S1", L"S2", L"S3"}) {
      reopenedSpots += reopened->GetBookmarks().Exists(spot);
    }
    EXPECT_EQ(reopenedSpots, c.pictures) << c.label;
    // Entry 0 does not belong to a diagram, hence the extra one and the loop from 1.
    ASSERT_EQ(store_.ReturnLinks().size(), c.pictures + 1) << c.label;
    for (std::size_t i = 1; i < store_.ReturnLinks().size(); ++i) {
      EXPECT_TRUE(store_.ReturnLinks()[i].starts_with(std::wstring(L"1") + test::kDrawingDelimiter +
                                                      L"report.docx"))
          << c.label;
    }
  }
}

// Unlike an evidence link to nothing, the emptied placeholder keeps its name "View" here and is
// not renamed to "Skip".
TEST_F(DrawingPictureTest, ADrawingViewWithoutLinksEmptiesThePlaceholderOrTheBookmark) {
  AddItem({L"1", L"View", L"", L"fiDrView", {}});
  for (const bool shape : {true, false}) {
    log_.lines.clear();
    std::string body = test::BookmarkPara("View", 1, "view");
    if (shape) body += test::TextBoxPara("View", 2, 10, 20, 500, 250, "job text");
    Open(test::DocxFixture().Body(body));
    Populate();
    if (shape) {
      EXPECT_EQ(BookmarkText("View"), L"view");
      vex::word::Shape* placeholder = doc_->GetShapes().Find(L"View");
      ASSERT_NE(placeholder, nullptr);
      EXPECT_EQ(placeholder->TextFrame().TextRange().Text(), L"");
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
    } else {
      EXPECT_EQ(BookmarkText("View"), L"");
      // Exactly one failure is logged when the shape is absent, and the bookmark's text has still
      // been emptied.
      ASSERT_EQ(log_.lines.size(), 1U) << log_.Text();
      EXPECT_TRUE(log_.lines[0].starts_with(std::wstring(kUpdate) + L"1004 (vexslide) "));
    }
    EXPECT_EQ(Pictures().size(), 0U);
  }
}

}  // namespace
}  // namespace vexslide_report_drawing_report_test
