// Word tables: the tables of each kind of range (bookmarks in and across tables, column
// bookmarks, nested tables), row and column counts, appended rows, cells and their refusals,
// deleting tables with the bookmarks that cross them, new tables, and saved documents read back
// by python3-docx.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/FailureOf.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_word_tables_test {
namespace {

using test::BookmarkPara;
using test::FailureOf;
using test::Para;
using test::TablePara;
using vex::word::Range;

// xml with the first occurrence of from replaced by to.
std::string Replace(std::string xml, std::string_view from, std::string_view to) {
  const std::size_t at = xml.find(from);
  // A pattern that is not found fails the test but does not stop it: the xml comes back unchanged,
  // and the failure message names the markup that was missing.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) xml.replace(at, from.size(), to);
  return xml;
}

// The first row of a fixture table whose first two cells are empty gets one cell spanning both.
std::string SpanFirstTwoCells(const std::string& table) {
  // This must match, character for character, what the fixture writes for an empty cell. Any
  // difference makes Replace report a failure instead of producing a spanned cell.
  const std::string empty =
      R"(<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p></w:p></w:tc>)";
  // Starting the pattern at the row tag ties the match to the beginning of a row. With
  // TablePara(2, 3, {"a", "b", "c"}) the first row holds text, so the match lands on the second
  // row, which ends up with two cells over three grid columns.
  return Replace(table, "<w:tr>" + empty + empty,
                 R"(<w:tr><w:tc><w:tcPr><w:gridSpan w:val="2"/></w:tcPr><w:p/></w:tc>)");
}

// Lists direct children only, in document order and separated by spaces, so one string comparison
// checks presence, order and number together. An extra paragraph in a cell, for example, turns
// "w:tcPr w:p" into "w:tcPr w:p w:p".
std::string ChildNames(pugi::xml_node node) {
  std::string names;
  for (pugi::xml_node child : node.children()) {
    names += std::string(names.empty() ? "" : " ") + child.name();
  }
  return names;
}

// Collects matches at any depth, so the cells and paragraphs of nested tables are included. Names
// are compared as written, prefix included.
std::vector<pugi::xml_node> Elements(pugi::xml_node root, std::string_view name) {
  std::vector<pugi::xml_node> found;
  vex::ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    if (name == node.name()) found.push_back(node);
  });
  return found;
}

// The text of the first w:t under node.
std::string FirstText(pugi::xml_node node) {
  // The search goes depth first through the whole subtree, so for a table it may return text from
  // a later cell when the first is empty. With no w:t at all the null node reads as empty text, so
  // a blank paragraph needs no special case.
  const pugi::xml_node text =
      node.find_node([](pugi::xml_node n) { return std::string_view(n.name()) == "w:t"; });
  return text.text().get();
}

// The first text of each table's first cell.
std::vector<std::string> FirstCells(const vex::word::Tables& tables) {
  std::vector<std::string> texts;
  // Items count from 1, so the loop includes Count() itself. The texts come out in the order of
  // the collection, which lets the tests check order as well as membership.
  for (int i = 1; i <= tables.Count(); ++i) {
    texts.push_back(FirstText(tables.Item(i).Cell(1, 1).Where().node));
  }
  return texts;
}

class WordTablesTest : public testing::Test {
 protected:
  // Opening replaces the previous document, so tests that loop over cases start each one from a
  // fresh body. The returned reference, and ranges or tables taken from the old document, must not
  // be used after the next call.
  vex::word::Document& Open(const test::DocxFixture& fixture) {
    doc_ = test::OpenBytes(*app_, fixture.Bytes());
    return *doc_;
  }
  vex::word::Document& OpenBody(std::string body) {
    return Open(test::DocxFixture().Body(std::move(body)));
  }
  pugi::xml_node Body() { return doc_->Internals().Body(); }
  // The paragraph whose first text is text.
  pugi::xml_node ParagraphOf(std::string_view text) {
    // The first match in document order wins, also inside cells and nested tables, so fixture
    // texts that are looked up this way have to be unique. Without a match the test is marked
    // failed and the caller gets a null node.
    for (pugi::xml_node p : Elements(Body(), "w:p")) {
      if (FirstText(p) == text) return p;
    }
    ADD_FAILURE() << "no paragraph " << text;
    return {};
  }
  // Builds the range directly from a node, without going through a bookmark or a collection. This
  // is how the tests get a paragraph range or a point at a place of their choosing, including
  // inside a nested cell.
  Range ParagraphRange(std::string_view text, Range::Kind kind = Range::Kind::kParagraph) {
    Range::Spot spot;
    spot.kind = kind;
    spot.node = ParagraphOf(text);
    return Range(*doc_, spot);
  }
  Range BookmarkRange(std::wstring_view name) { return doc_->GetBookmarks().Item(name).Range(); }
  // Raw format adds no indentation or line breaks, so two results can be compared as strings to
  // show that the body did not change.
  std::string BodyXml() {
    std::ostringstream out;
    Body().print(out, "", pugi::format_raw);
    return out.str();
  }

  // Members are destroyed in reverse order: the document goes first, then the application that
  // opened it, then the temporary directory. Keep this order when adding members.
  test::TempTree temp_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  std::unique_ptr<vex::word::Document> doc_;
};

// A body with a bookmark before any table, one over two tables (the second holding a nested
// table with a bookmark of its own), one from inside the first table to past the second, one
// ending inside the second, a table with a nested one marked by a column bookmark, and a
// table whose column marks stand between its cells.
std::string RangeKindsBody() {
  // Cross opens in the last cell of the first table and closes in the paragraph "after", so one of
  // its ends lies in a table and the other in the main text.
  const std::string a =
      Replace(TablePara(2, 2, {"A1", "A2", "A3", "A4"}), Para("A4"),
              R"(<w:p><w:bookmarkStart w:id="5" w:name="Cross"/><w:r><w:t>A4</w:t></w:r></w:p>)");
  const std::string nested =
      Replace(TablePara(1, 1, {"N1"}), Para("N1"), BookmarkPara("Deep", 6, "N1"));
  // The nested table goes behind the text of the second cell, followed by an empty paragraph,
  // because a cell has to end with a paragraph.
  const std::string b =
      Replace(TablePara(1, 2, {"B1", "B2"}), Para("B2"), Para("B2") + nested + "<w:p/>");
  // The table nested in the cell of C3 lies within the rows that the column bookmark covers. It
  // lets the test show that Cols finds C1 and not M1.
  const std::string c = Replace(TablePara(3, 2, {"C1", "C2", "C3", "C4", "C5", "C6"}, "Cols", 3),
                                Para("C3"), Para("C3") + TablePara(1, 1, {"M1"}) + "<w:p/>");
  // Column marks between the cells, as some word processors write them.
  std::string d =
      Replace(TablePara(2, 1, {"D1", "D2"}), "<w:tr>",
              R"(<w:tr><w:bookmarkStart w:id="8" w:name="Rows" w:colFirst="0" w:colLast="0"/>)");
  // The last row end in this string closes the only table in it, so the mark lands after the last
  // cell as a child of the row, not inside a paragraph.
  d.insert(d.rfind("</w:tr>"), R"(<w:bookmarkEnd w:id="8"/>)");
  // The marks overlap on purpose. Span (2) opens before the A table and closes in "after", so it
  // covers A and B. Into (4) opens in "between" and closes in the cell of B1, so it reaches B but
  // not A.
  return BookmarkPara("Lead", 1, "lead") +
         R"(<w:p><w:bookmarkStart w:id="2" w:name="Span"/><w:r><w:t>span</w:t></w:r></w:p>)" + a +
         R"(<w:p><w:bookmarkStart w:id="4" w:name="Into"/><w:r><w:t>between</w:t></w:r></w:p>)" +
         Replace(b, Para("B1"), R"(<w:p><w:r><w:t>B1</w:t></w:r><w:bookmarkEnd w:id="4"/></w:p>)") +
         R"(<w:p><w:bookmarkEnd w:id="2"/><w:bookmarkEnd w:id="5"/><w:r><w:t>after</w:t></w:r></w:p>)" +
         c + Para("tail") + d + "<w:p/>";
}

// The cases pin down three rules. A range reaching over tables yields the outermost ones it
// touches, a range inside one table yields the innermost table around it, and a cell yields the
// tables it contains, not the one it belongs to.
TEST_F(WordTablesTest, EachKindOfRangeFindsItsTables) {
  OpenBody(RangeKindsBody());
  struct Case {
    const char* name;
    // The range is made by a function so that it is resolved inside the loop, where the trace
    // names the case if the lookup fails.
    std::function<Range()> range;
    std::vector<std::string> firstCells;
  };
  const std::vector<Case> cases = {
      {"bookmark before any table", [&] { return BookmarkRange(L"Lead"); }, {}},
      {"bookmark over two tables, not the nested one",
       [&] { return BookmarkRange(L"Span"); },
       {"A1", "B1"}},
      {"bookmark from a cell to past the next table",
       [&] { return BookmarkRange(L"Cross"); },
       {"A1", "B1"}},
      {"bookmark ending inside a table", [&] { return BookmarkRange(L"Into"); }, {"B1"}},
      {"bookmark in a nested table", [&] { return BookmarkRange(L"Deep"); }, {"N1"}},
      {"column bookmark over a table with a nested one",
       [&] { return BookmarkRange(L"Cols"); },
       {"C1"}},
      {"column marks between cells", [&] { return BookmarkRange(L"Rows"); }, {"D1"}},
      {"main text: its top-level tables",
       [&] { return doc_->Content(); },
       {"A1", "B1", "C1", "D1"}},
      {"cell holding a nested table",
       [&] { return doc_->Content().Tables().Item(2).Cell(1, 2); },
       {"N1"}},
      {"cell without a table", [&] { return doc_->Content().Tables().Item(1).Cell(1, 1); }, {}},
      {"paragraph between tables", [&] { return ParagraphRange("between"); }, {}},
      {"paragraph in a cell", [&] { return ParagraphRange("A3"); }, {"A1"}},
      {"point in a nested cell", [&] { return ParagraphRange("N1", Range::Kind::kPoint); }, {"N1"}},
      {"point after the tables", [&] { return ParagraphRange("tail", Range::Kind::kPoint); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vex::word::Tables tables = c.range().Tables();
    EXPECT_EQ(FirstCells(tables), c.firstCells);
    // Both neighbours of the valid positions are refused. For a range without tables these are 0
    // and 1, so an empty collection can be obtained and counted, and fails only when an item is
    // asked for.
    EXPECT_EQ(FailureOf([&] { (void)tables.Item(0); }), vex::kErrNoSuchItem);
    EXPECT_EQ(FailureOf([&] { (void)tables.Item(tables.Count() + 1); }), vex::kErrNoSuchItem);
  }
}

TEST_F(WordTablesTest, ARangeWithoutATableFailsAtTheFirstItem) {
  OpenBody(BookmarkPara("Lead", 1, "lead") + TablePara(1, 1, {"x"}));
  // Caught by hand because the description is checked along with the number.
  try {
    (void)BookmarkRange(L"Lead").Tables().Item(1);
    FAIL() << "a table was found";
  } catch (const vex::VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrNoSuchItem);
    EXPECT_EQ(error.Description(), L"The requested member of the collection does not exist.");
  }
}

TEST_F(WordTablesTest, RowsAndColumnsAreCounted) {
  // A grid decides the columns even where a row spans cells; without one the widest row does.
  const std::string spanned = SpanFirstTwoCells(TablePara(2, 3));
  // The rows have one, three and two cells. The widest stands in the middle, so counting the cells
  // of the first or last row would give 1 or 2 instead of 3.
  const std::string noGrid =
      "<w:tbl><w:tblPr/><w:tr><w:tc><w:p/></w:tc></w:tr>"
      "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
      "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  struct Case {
    const char* name;
    std::string table;
    int rows;
    int columns;
  };
  const Case cases[] = {{"one cell", TablePara(1, 1), 1, 1},
                        {"four by three", TablePara(4, 3), 4, 3},
                        {"spanned cell", spanned, 2, 3},
                        {"no grid", noGrid, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBody(c.table + "<w:p/>");
    const vex::word::Table table = doc_->Content().Tables().Item(1);
    EXPECT_EQ(table.RowCount(), c.rows);
    EXPECT_EQ(table.ColumnCount(), c.columns);
  }
}

TEST_F(WordTablesTest, CellsOutsideTheTableAreRefused) {
  // The second row has two cells, the first spanning two grid columns.
  OpenBody(SpanFirstTwoCells(TablePara(2, 3, {"a", "b", "c"})) + "<w:p/>");
  const vex::word::Table table = doc_->Content().Tables().Item(1);
  EXPECT_EQ(FirstText(table.Cell(1, 3).Where().node), "c");
  EXPECT_EQ(table.Cell(2, 2).Where().kind, Range::Kind::kContent);
  // The last pair is the subtle one: the table has three grid columns, but the second row has only
  // two cells, so (2, 3) does not exist. Cell counts the cells of the row, not grid columns, and
  // (2, 2) is the cell standing in the third grid column.
  const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {-1, 1}, {3, 1}, {1, 4}, {2, 3}};
  for (const auto& [row, column] : outside) {
    EXPECT_EQ(FailureOf([&] { (void)table.Cell(row, column); }), vex::kErrNoSuchItem)
        << row << ", " << column;
  }
}

// A last row as word processors write it: row properties and ids, a cell continuing a vertical
// merge, paragraph and run properties, a bookmark in a cell and the end of a column bookmark.
std::string RichLastRowTable() {
  // Each cell of the last row tests a different source for the new paragraph mark: a bold run
  // under an italic mark, a run without properties under an underlined mark, and a coloured run
  // inside a hyperlink with no paragraph properties at all.
  const std::string w14 = R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")";
  return R"(<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/>)"
         R"(<w:gridCol w:w="3000"/></w:tblGrid>)"
         R"(<w:tr><w:tc><w:tcPr><w:vMerge w:val="restart"/></w:tcPr><w:p>)"
         R"(<w:bookmarkStart w:id="7" w:name="Grid" w:colFirst="0" w:colLast="2"/>)"
         R"(<w:r><w:t>top</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>)"
         "<w:tr" +
         w14 +
         R"( w14:paraId="1A2B3C4D" w14:textId="77777777" w:rsidR="00AA">)"
         R"(<w:trPr><w:cantSplit/></w:trPr>)"
         R"(<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/><w:vMerge/></w:tcPr>)"
         R"(<w:p w14:paraId="2B3C4D5E"><w:pPr><w:jc w:val="center"/><w:rPr><w:i/></w:rPr></w:pPr>)"
         R"(<w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r><w:r><w:t>plain</w:t></w:r></w:p>)"
         R"(<w:p><w:r><w:t>second</w:t></w:r></w:p></w:tc>)"
         R"(<w:tc><w:tcPr><w:shd w:val="clear" w:fill="FF0000"/></w:tcPr><w:p><w:pPr><w:rPr><w:u w:val="single"/></w:rPr></w:pPr>)"
         R"(<w:bookmarkStart w:id="8" w:name="Note"/><w:r><w:t>note</w:t></w:r><w:bookmarkEnd w:id="8"/></w:p></w:tc>)"
         R"(<w:tc><w:p><w:hyperlink w:anchor="x"><w:r><w:rPr><w:color w:val="0000FF"/></w:rPr><w:t>link</w:t></w:r></w:hyperlink>)"
         R"(<w:bookmarkEnd w:id="7"/></w:p></w:tc></w:tr></w:tbl><w:p/>)";
}

TEST_F(WordTablesTest, AddRowCopiesTheLastRowEmptied) {
  OpenBody(RichLastRowTable());
  vex::word::Table table = doc_->Content().Tables().Item(1);
  // The second call copies a row that was itself added and has no runs left. The formatting must
  // therefore survive from the paragraph mark alone, and the loop below expects the same result
  // for both new rows.
  table.AddRow();
  table.AddRow();
  ASSERT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.ColumnCount(), 3);
  pugi::xml_node tbl = Body().child("w:tbl");
  // Skips the two original rows, so only rows three and four are checked.
  for (pugi::xml_node row = tbl.child("w:tr").next_sibling().next_sibling(); row;
       row = row.next_sibling("w:tr")) {
    // Row properties stay; the ids that must be unique go.
    EXPECT_EQ(ChildNames(row), "w:trPr w:tc w:tc w:tc");
    EXPECT_FALSE(row.attribute("w14:paraId"));
    EXPECT_FALSE(row.attribute("w14:textId"));
    EXPECT_STREQ(row.attribute("w:rsidR").value(), "00AA");
    EXPECT_TRUE(row.child("w:trPr").child("w:cantSplit"));
    EXPECT_TRUE(Elements(row, "w:t").empty());
    EXPECT_TRUE(Elements(row, "w:bookmarkStart").empty());
    EXPECT_TRUE(Elements(row, "w:bookmarkEnd").empty());
    const pugi::xml_node first = row.child("w:tc");
    const pugi::xml_node second = first.next_sibling("w:tc");
    const pugi::xml_node third = second.next_sibling("w:tc");
    // One paragraph a cell; the vertical merge dropped, the other cell properties kept.
    EXPECT_EQ(ChildNames(first), "w:tcPr w:p");
    // A kept w:vMerge would make the new cell a continuation of the merged cell above it, and text
    // written there would not be shown as a cell of its own.
    EXPECT_EQ(ChildNames(first.child("w:tcPr")), "w:tcW");
    EXPECT_EQ(ChildNames(second), "w:tcPr w:p");
    EXPECT_TRUE(second.child("w:tcPr").child("w:shd"));
    EXPECT_EQ(ChildNames(third), "w:p");
    // The paragraph mark takes the first run's properties; without run properties the
    // paragraph's own stay.
    const pugi::xml_node p1 = first.child("w:p");
    EXPECT_FALSE(p1.attribute("w14:paraId"));
    EXPECT_EQ(ChildNames(p1), "w:pPr");
    EXPECT_EQ(ChildNames(p1.child("w:pPr")), "w:jc w:rPr");
    // The run's properties replace those of the mark and are not merged with them: the italic of
    // the old mark is gone and only bold remains.
    EXPECT_EQ(ChildNames(p1.child("w:pPr").child("w:rPr")), "w:b");
    EXPECT_EQ(ChildNames(second.child("w:p").child("w:pPr").child("w:rPr")), "w:u");
    // This cell had no paragraph properties, so they were created, and its run was found although
    // it sits inside a hyperlink.
    EXPECT_EQ(ChildNames(third.child("w:p").child("w:pPr").child("w:rPr")), "w:color");
  }
  // The original marks stay, once each.
  std::map<std::string, int> starts;
  // Counting by id exposes copied marks: a start taken along into the new rows would raise its
  // count to 2 or 3.
  for (pugi::xml_node mark : Elements(Body(), "w:bookmarkStart")) {
    ++starts[mark.attribute("w:id").value()];
  }
  EXPECT_EQ(starts, (std::map<std::string, int>{{"7", 1}, {"8", 1}}));
  EXPECT_EQ(Elements(Body(), "w:bookmarkEnd").size(), 2U);
  EXPECT_EQ(doc_->GetBookmarks().Count(), 2);
  // The handle was taken before the rows were added and still reaches the new fourth row. The next
  // check shows that emptying the copies left the source row alone.
  EXPECT_EQ(table.Cell(4, 2).Text(), L"");
  EXPECT_EQ(table.Cell(2, 2).Text(), L"note");
}

TEST_F(WordTablesTest, DeleteRemovesTheTableAndTheMarksThatCrossIt) {
  // Before: X ends in the table, Y starts in it, Z lies inside it, W surrounds it.
  const std::string crossed =
      R"(<w:p><w:bookmarkStart w:id="1" w:name="X"/><w:bookmarkStart w:id="4" w:name="W"/><w:r><w:t>before</w:t></w:r></w:p>)" +
      Replace(
          Replace(
              TablePara(2, 1, {"t1", "t2"}), Para("t1"),
              R"(<w:p><w:bookmarkEnd w:id="1"/><w:bookmarkStart w:id="2" w:name="Y"/><w:r><w:t>t1</w:t></w:r></w:p>)"),
          Para("t2"), BookmarkPara("Z", 3, "t2")) +
      R"(<w:p><w:r><w:t>after</w:t></w:r><w:bookmarkEnd w:id="2"/><w:bookmarkEnd w:id="4"/></w:p>)";
  // The inner table takes the place of the only paragraph in the outer cell, so deleting it would
  // leave that cell without any block.
  const std::string inCell =
      Replace(TablePara(1, 1, {"outer"}), Para("outer"), TablePara(1, 1, {"inner"})) + "<w:p/>";
  struct Case {
    const char* name;
    std::string body;
    // The table deleted: the first table of the main text or of its first cell.
    bool nested;
    std::string bodyAfter;
    std::vector<std::wstring> bookmarksAfter;
  };
  // Two rules show in the expected bodies. A paragraph is added where the deletion leaves the body
  // without a block or ending in a table, so paragraph, table, table becomes "w:p w:tbl w:p". A
  // bookmark with either end in the table loses both marks, and ids are matched by value, so the
  // end "06" goes with the start "6" while K, with id 5, stays.
  const Case cases[] = {
      {"between paragraphs",
       Para("a") + TablePara(1, 1) + Para("b"),
       false,
       "w:p w:p w:sectPr",
       {}},
      {"alone in the body", TablePara(1, 2), false, "w:p w:sectPr", {}},
      {"the body ending in another table",
       Para("a") + TablePara(1, 1) + TablePara(1, 1),
       false,
       "w:p w:tbl w:p w:sectPr",
       {}},
      {"column bookmark over a table with a nested one",
       TablePara(2, 2, {}, "Cols", 9) + Para("b"),
       false,
       "w:p w:sectPr",
       {}},
      {"bookmarks crossing", crossed, false, "w:p w:p w:sectPr", {L"W"}},
      {"alone in a cell", inCell, true, "w:tbl w:p w:sectPr", {}},
      {"an end whose id is written with a leading zero",
       BookmarkPara("K", 5, "k") +
           Replace(TablePara(1, 1, {"t"}), Para("t"),
                   R"(<w:p><w:bookmarkStart w:id="6" w:name="Half"/></w:p>)") +
           R"(<w:p><w:bookmarkEnd w:id="06"/></w:p>)",
       false,
       "w:p w:p w:sectPr",
       {L"K"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBody(c.body);
    const vex::word::Tables tables = doc_->Content().Tables();
    // The nested case goes through the outer cell, because the tables of the main text do not
    // include nested ones.
    vex::word::Table table = c.nested ? tables.Item(1).Cell(1, 1).Tables().Item(1) : tables.Item(1);
    table.Delete();
    EXPECT_EQ(ChildNames(Body()), c.bodyAfter);
    if (c.nested) {
      // The cell keeps one paragraph to end with.
      EXPECT_EQ(ChildNames(Body().child("w:tbl").child("w:tr").child("w:tc")), "w:tcPr w:p");
    }
    std::vector<std::wstring> names;
    for (int i = 1; i <= doc_->GetBookmarks().Count(); ++i) {
      names.push_back(doc_->GetBookmarks().Item(i).Name());
    }
    EXPECT_EQ(names, c.bookmarksAfter);
    // The raw marks are counted too, since a start or end left without its partner might not show
    // up in the bookmark collection.
    EXPECT_EQ(Elements(Body(), "w:bookmarkStart").size(), c.bookmarksAfter.size());
    EXPECT_EQ(Elements(Body(), "w:bookmarkEnd").size(), c.bookmarksAfter.size());
    // The handle is spent.
    EXPECT_EQ(FailureOf([&] { (void)table.RowCount(); }), vex::kErrNoSuchItem);
    EXPECT_EQ(FailureOf([&] { table.Delete(); }), vex::kErrNoSuchItem);
  }
}

TEST_F(WordTablesTest, OtherHandlesOfADeletedTableFail) {
  OpenBody(Para("a") + TablePara(2, 2, {"t1", "t2"}) + Para("b"));
  vex::word::Table first = doc_->Content().Tables().Item(1);
  vex::word::Table second = doc_->Content().Tables().Item(1);
  // These handles are taken before the deletion and through a different table object than the one
  // deleted, so they must notice by themselves that their nodes are gone.
  Range cell = second.Cell(2, 1);
  Range inner = second.Cell(1, 1);
  // Collapsing gives a point inside the doomed cell, so that kind of range is covered as well as a
  // whole cell.
  inner.Collapse(1);
  first.Delete();
  EXPECT_EQ(FailureOf([&] { (void)second.RowCount(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { second.AddRow(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { (void)cell.Text(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { cell.SetText(L"x"); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { inner.InsertBreak(7); }), vex::kErrNoSuchItem);
  // The refused calls left no trace: neither "x" nor a break reached the remaining text.
  EXPECT_EQ(doc_->Content().Text(), L"a\rb");

  // Handles of a table still there keep working after another goes.
  OpenBody(TablePara(1, 1, {"x"}) + Para("m") + TablePara(1, 1, {"y"}));
  // After the deletion this table is the first in the collection, yet the handle taken as the
  // second still works: it follows the table, not its position.
  vex::word::Table kept = doc_->Content().Tables().Item(2);
  doc_->Content().Tables().Item(1).Delete();
  EXPECT_EQ(kept.RowCount(), 1);
  kept.Cell(1, 1).SetText(L"z");
  EXPECT_EQ(doc_->Content().Text(), L"m\rz\r");
}

TEST_F(WordTablesTest, AddWritesABorderedTableAfterTheRange) {
  struct Case {
    const char* name;
    std::function<Range()> range;
    int rows;
    int columns;
    // The body's blocks afterwards (first texts, "table" for the new one, "" for an empty
    // paragraph) and the column width.
    std::vector<std::string> blocks;
    // The text width of 9026 is divided by the columns and rounded down: 9026 / 3 gives 3008, 9026
    // / 4 gives 2256 and 9026 / 1000 gives 9.
    std::int64_t width;
  };
  const std::string body = Para("one") + BookmarkPara("Mark", 1, "mark") + Para("two") +
                           TablePara(1, 1, {"cell"}) + Para("end");
  // A trailing empty paragraph is expected only where the new table would otherwise be the last
  // block of the body. The two largest cases sit exactly on the accepted limit of 1000.
  const std::vector<Case> cases = {
      {"after the main text, closing it",
       [&] { return doc_->Content(); },
       2,
       3,
       {"one", "mark", "two", "cell", "end", "table", ""},
       3008},
      {"after a bookmark's paragraph",
       [&] { return BookmarkRange(L"Mark"); },
       1,
       1,
       {"one", "mark", "table", "two", "cell", "end"},
       9026},
      {"after a paragraph",
       [&] { return ParagraphRange("one"); },
       1,
       4,
       {"one", "table", "mark", "two", "cell", "end"},
       2256},
      {"at a point",
       [&] { return ParagraphRange("two", Range::Kind::kPoint); },
       3,
       2,
       {"one", "mark", "two", "table", "cell", "end"},
       4513},
      {"most rows",
       [&] { return ParagraphRange("end"); },
       1000,
       1,
       {"one", "mark", "two", "cell", "end", "table", ""},
       9026},
      {"most columns",
       [&] { return ParagraphRange("end"); },
       1,
       1000,
       {"one", "mark", "two", "cell", "end", "table", ""},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBody(body);
    const vex::word::Table table = vex::word::Tables::Add(c.range(), c.rows, c.columns);
    EXPECT_EQ(table.RowCount(), c.rows);
    EXPECT_EQ(table.ColumnCount(), c.columns);
    std::vector<std::string> blocks;
    pugi::xml_node added;
    for (pugi::xml_node block : Body().children()) {
      // The section properties are a child of the body but not a block of text, so they are left
      // out of the comparison.
      if (std::string_view(block.name()) == "w:sectPr") continue;
      const std::string first = FirstText(block);
      // The new table is recognised by having no text, which works because the table already in
      // the body contains "cell".
      const bool isNew = std::string_view(block.name()) == "w:tbl" && first.empty();
      if (isNew) added = block;
      blocks.push_back(isNew ? "table" : first);
    }
    EXPECT_EQ(blocks, c.blocks);
    // Stops here if no new table was found, since the loops below would run zero times on a null
    // node and pass.
    ASSERT_TRUE(added);
    for (pugi::xml_node border : added.child("w:tblPr").child("w:tblBorders").children()) {
      EXPECT_STREQ(border.attribute("w:val").value(), "single") << border.name();
    }
    // The loop above says nothing when borders are missing, so this check makes sure that the four
    // outer and two inner ones are there, in this order.
    EXPECT_EQ(ChildNames(added.child("w:tblPr").child("w:tblBorders")),
              "w:top w:left w:bottom w:right w:insideH w:insideV");
    for (pugi::xml_node column : added.child("w:tblGrid").children("w:gridCol")) {
      // A mismatch ends the test at once, which avoids up to a thousand identical failures in the
      // largest cases. The fallback of -1 makes a missing width fail too.
      ASSERT_EQ(vex::ooxml::AttrInt(column, "w:w", -1), c.width);
    }
    for (pugi::xml_node cell : Elements(added, "w:tc")) {
      ASSERT_EQ(ChildNames(cell), "w:tcPr w:p");
      ASSERT_EQ(vex::ooxml::AttrInt(cell.child("w:tcPr").child("w:tcW"), "w:w", -1), c.width);
      ASSERT_FALSE(cell.child("w:p").first_child());
    }
  }
}

TEST_F(WordTablesTest, AddFollowsTheSectionWidthAndClosesACell) {
  struct Case {
    const char* name;
    // The body's section as edited before the table is added.
    std::function<void(pugi::xml_node section)> edit;
    std::int64_t width;
  };
  const Case cases[] = {
      {"A4 with inch margins", [](pugi::xml_node) {}, 9026 / 4},
      {"landscape, narrow margins",
       [](pugi::xml_node section) {
         // Only the width and the side margins are changed, which gives (16838 - 720 - 1000) / 4 =
         // 3779. The edit is made in the open document, so the width has to be read when the table
         // is added.
         section.child("w:pgSz").attribute("w:w") = "16838";
         section.child("w:pgMar").attribute("w:left") = "720";
         section.child("w:pgMar").attribute("w:right") = "1000";
       },
       (16838 - 720 - 1000) / 4},
      {"no section", [](pugi::xml_node section) { section.parent().remove_child(section); },
       9026 / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBody(TablePara(1, 1, {"outer"}) + "<w:p/>");
    // The section must be edited before Add. In the last case it is removed altogether, and the
    // expected width then falls back to 9026.
    c.edit(Body().child("w:sectPr"));
    const Range cell = doc_->Content().Tables().Item(1).Cell(1, 1);
    (void)vex::word::Tables::Add(cell, 2, 4);
    // The new table ends the cell, so an empty paragraph follows it.
    const pugi::xml_node tc = cell.Where().node;
    // The table follows the text of the cell. Its columns are still sized from the page and not
    // from the cell, which is 3000 wide.
    EXPECT_EQ(ChildNames(tc), "w:tcPr w:p w:tbl w:p");
    EXPECT_EQ(
        vex::ooxml::AttrInt(tc.child("w:tbl").child("w:tblGrid").child("w:gridCol"), "w:w", -1),
        c.width);
    EXPECT_EQ(FirstCells(cell.Tables()), std::vector<std::string>{""});
  }
}

TEST_F(WordTablesTest, AddRefusesBadSizesAndChangesNothing) {
  OpenBody(Para("one"));
  const std::string before = BodyXml();
  // Covers zero in each place, a negative number and one past the limit of 1000 in each direction.
  const std::pair<int, int> sizes[] = {{0, 1}, {1, 0}, {-3, 2}, {1001, 1}, {1, 1001}};
  for (const auto& [rows, columns] : sizes) {
    EXPECT_EQ(FailureOf([&] { (void)vex::word::Tables::Add(doc_->Content(), rows, columns); }),
              vex::kErrBadArgument)
        << rows << " x " << columns;
  }
  // One comparison after the loop is enough, because a change made by any of the refused calls
  // would still be visible here.
  EXPECT_EQ(BodyXml(), before);
}

TEST_F(WordTablesTest, SavedTablesOpenInPythonDocx) {
  PYR_REQUIRE(test::HasPythonDocx(), "python3-docx is not installed");
  // The two tables stand next to each other with no paragraph between them, so the saved file also
  // shows that deleting the second leaves the first intact.
  OpenBody(Para("intro") + TablePara(1, 2, {"Name", "Value"}, "Cols", 1) +
           TablePara(1, 1, {"gone"}) + Para("end"));
  vex::word::Table first = doc_->GetBookmarks().Item(L"Cols").Range().Tables().Item(1);
  first.AddRow();
  first.Cell(2, 1).SetText(L"Colour");
  // The ampersand has to be escaped in the saved XML, and the reader must get it back as a single
  // character.
  first.Cell(2, 2).SetText(L"red & blue");
  doc_->Content().Tables().Item(2).Delete();
  // The main text ends with the paragraph "end", so the new table goes behind it and needs a
  // closing paragraph, the third one counted by the script.
  vex::word::Table added = vex::word::Tables::Add(doc_->Content(), 2, 2);
  added.Cell(1, 1).SetText(L"a");
  added.Cell(2, 2).SetText(L"d");
  const std::wstring path = temp_.Path("tables.docx");
  doc_->SaveAs(path);

  // The script prints one line for each top-level table, with cells joined by "|" and rows by ";",
  // then the number of paragraphs directly in the body. The new table with "a" and "d" on its
  // diagonal therefore reads "a|;|d".
  const test::ToolResult read =
      test::RunTool({PYR_PYTHON3, "-c",
                     "import docx, sys\n"
                     "d = docx.Document(sys.argv[1])\n"
                     "for t in d.tables:\n"
                     "    print(';'.join('|'.join(c.text for c in r.cells) for r in t.rows))\n"
                     "print(len(d.paragraphs))\n",
                     fw::WideToUtf8(path)});
  // A nonzero status means the script did not finish, for example because the file could not be
  // opened, so its output is not worth comparing.
  ASSERT_EQ(read.status, 0);
  // intro, end and the paragraph that closes the body after the new table.
  EXPECT_EQ(read.out, "Name|Value;Colour|red & blue\na|;|d\n3\n");
}

}  // namespace
}  // namespace vexslide_ooxml_word_tables_test
