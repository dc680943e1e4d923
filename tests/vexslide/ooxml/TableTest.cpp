// Tables: rows, columns and cells by index and their refusals, rows added with their
// neighbour's format and deleted, cell texts, line widths and fills, measured row heights,
// the heights written on save, reopening, and copies of a slide with a table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/support/TableBuilder.h"

namespace vexslide_ooxml_table_test {
namespace {

using test::FailureOf;

// One EMU in points. Heights are stored as whole EMUs, so a value that went through the XML can be
// off by up to this much.
constexpr double kEmuTolerance = 1.0 / vex::ooxml::kEmuPerPoint;

// Keeps a pointer to the deck opened last, so tests can save, reopen or close it after working
// only with a shape.
class TableTest : public test::DeckTestBase {
 protected:
  vex::Slide& BlankSlide() {
    // Each call opens a new deck and points deck_ at it. Loops close the current deck at the end
    // of a pass, before the next call replaces the pointer.
    deck_ = &OpenBlank(1);
    return deck_->GetSlides().Item(1);
  }
  // Starts a new deck on every call, so two tables made this way are not on the same slide. The
  // test:: prefix is needed because this member hides the free function of the same name.
  vex::Shape& AddTable(const test::TablePlan& plan) { return test::AddTable(BlankSlide(), plan); }

  // Null until BlankSlide has run, so a test must add its slide or table before using it.
  vex::Presentation* deck_ = nullptr;
};

pugi::xml_node TableXml(vex::Shape& shape) {
  // The node is a handle into the open deck, so attributes set through it change the table itself.
  // Where an element is missing, pugixml yields an empty node and the chain still runs.
  return shape.Element().child("a:graphic").child("a:graphicData").child("a:tbl");
}

std::vector<pugi::xml_node> RowsXml(vex::Shape& shape) {
  // Collects the rows present at the time of the call; after adding or deleting a row it has to be
  // called again.
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node row : TableXml(shape).children("a:tr")) rows.push_back(row);
  return rows;
}

std::wstring CellText(vex::Table table, int row, int column) {
  return table.Cell(row, column).Shape().TextFrame().TextRange().Text();
}

std::vector<std::wstring> FirstColumn(vex::Table table) {
  std::vector<std::wstring> texts;
  for (int r = 1; r <= table.Rows().Count(); ++r) texts.push_back(CellText(table, r, 1));
  return texts;
}

std::string ChildNames(pugi::xml_node node) {
  // Lists the element names in document order, because the format fixes the order of children and
  // a mere presence check would miss a misplaced one.
  std::string names;
  for (pugi::xml_node child : node.children())
    names += std::string(names.empty() ? "" : " ") + child.name();
  return names;
}

void AppendXml(pugi::xml_node parent, std::string_view xml) {
  // An empty fragment has no element, which pugixml reports as a parse failure, so it is skipped
  // before the assertion.
  if (xml.empty()) return;
  ASSERT_TRUE(parent.append_buffer(xml.data(), xml.size()));
}

// The text height of a cell laid out on its own plus the default top and bottom insets.
double CellNeed(vex::Table table, int row, int column) {
  // The 7.2 is 3.6 points above and 3.6 below, so the result is right only for a cell that keeps
  // its default margins.
  return vex::ooxml::LayOut(table.Cell(row, column).Shape().TextFrame().Host()).height + 7.2;
}

TEST_F(TableTest, AddedTablesShareTheirBoxInEqualColumnsAndRows) {
  struct Case {
    int rows;
    int columns;
    float width;
    float height;
  };
  // Covers sizes that do not divide evenly and a box of zero size. 100.5 points are 1276350 EMU;
  // seven columns of 182335 make 1276345, so 5 EMU must still be spread over the columns.
  const Case cases[] = {{1, 1, 100, 20}, {2, 3, 300, 60}, {3, 7, 100.5F, 10}, {4, 2, 0, 0}};
  for (const Case& c : cases) {
    vex::Slide& slide = BlankSlide();
    const int before = slide.Shapes().Count();
    vex::Shape& shape = slide.Shapes().AddTable(c.rows, c.columns, 10, 20, c.width, c.height);
    EXPECT_EQ(slide.Shapes().Count(), before + 1);
    EXPECT_EQ(&slide.Shapes().Item(before + 1), &shape);
    EXPECT_EQ(shape.Type(), vex::kShapeTable);
    EXPECT_EQ(shape.Name(), L"Table " + std::to_wstring(shape.Id()));
    EXPECT_FLOAT_EQ(shape.Left(), 10);
    EXPECT_FLOAT_EQ(shape.Top(), 20);
    vex::Table table = shape.Table();
    ASSERT_EQ(table.Rows().Count(), c.rows);
    ASSERT_EQ(table.Columns().Count(), c.columns);
    // Equal parts that add up to the box, to the EMU.
    const std::int64_t widthEmu = vex::ooxml::PointsToEmu(c.width);
    const std::int64_t heightEmu = vex::ooxml::PointsToEmu(c.height);
    std::int64_t widths = 0;
    for (pugi::xml_node column : TableXml(shape).child("a:tblGrid").children("a:gridCol")) {
      const std::int64_t w = vex::ooxml::AttrInt(column, "w", -1);
      // The remainder of the division is smaller than the number of columns, so no column may be
      // further than that from the plain quotient. The exact check is the sum below.
      EXPECT_LE(std::abs(w - widthEmu / c.columns), c.columns) << c.columns;
      widths += w;
    }
    EXPECT_EQ(widths, widthEmu);
    std::int64_t heights = 0;
    for (pugi::xml_node row : RowsXml(shape)) {
      // A missing height reads as -1 and would spoil the sum, even for the table of height 0.
      const std::int64_t h = vex::ooxml::AttrInt(row, "h", -1);
      EXPECT_LE(std::abs(h - heightEmu / c.rows), c.rows) << c.rows;
      heights += h;
      for (pugi::xml_node cell : row.children("a:tc")) {
        EXPECT_EQ(ChildNames(cell), "a:txBody a:tcPr");
        // Even an empty cell needs one paragraph in its text body.
        EXPECT_EQ(ChildNames(cell.child("a:txBody")), "a:bodyPr a:lstStyle a:p");
      }
    }
    EXPECT_EQ(heights, heightEmu);
    for (int r = 1; r <= c.rows; ++r) {
      for (int col = 1; col <= c.columns; ++col) EXPECT_EQ(CellText(table, r, col), L"");
    }
    deck_->Close();
  }
}

TEST_F(TableTest, AddTableRefusesBadSizesAndAddsNothing) {
  vex::Slide& slide = BlankSlide();
  vex::Shapes& shapes = slide.Shapes();
  const int before = shapes.Count();
  struct Case {
    int rows;
    int columns;
    float width;
  };
  // Zero, negative and 1001 are tried for rows and columns in turn, then a negative width. A width
  // of 0 is not among them, since the test above accepts it.
  for (const Case& c : {Case{0, 1, 10}, Case{1, 0, 10}, Case{-1, 2, 10}, Case{1001, 1, 10},
                        Case{1, 1001, 10}, Case{1, 1, -5}}) {
    EXPECT_EQ(FailureOf([&] { shapes.AddTable(c.rows, c.columns, 0, 0, c.width, 10); }),
              vex::kErrBadArgument)
        << c.rows << "x" << c.columns;
  }
  EXPECT_EQ(shapes.Count(), before);
}

TEST_F(TableTest, CountsCellsAndTheirTexts) {
  // The second row lists only one text, so its other cell must exist and read as empty.
  vex::Shape& shape = AddTable({.rows = 3,
                                .columns = 2,
                                .texts = {{L"a1", L"b1"}, {L"a2"}, {L"", L"two\rparagraphs"}},
                                .name = L"Grid"});
  EXPECT_EQ(shape.Type(), vex::kShapeTable);
  EXPECT_EQ(&deck_->GetSlides().Item(1).Shapes().Item(L"Grid"), &shape);
  vex::Table table = shape.Table();
  EXPECT_EQ(table.Rows().Count(), 3);
  EXPECT_EQ(table.Columns().Count(), 2);
  struct Case {
    int row;
    int column;
    const wchar_t* text;
  };
  const Case cases[] = {{1, 1, L"a1"}, {1, 2, L"b1"}, {2, 1, L"a2"},
                        {2, 2, L""},   {3, 1, L""},   {3, 2, L"two\rparagraphs"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CellText(table, c.row, c.column), c.text) << c.row << "," << c.column;
  }
  // Writes into a cell that had no text, using \v for a line break inside a paragraph where \r
  // would start a new one. The neighbour is read afterwards to show that only this cell changed.
  table.Cell(2, 2).Shape().TextFrame().TextRange().SetText(L"set\vlater");
  EXPECT_EQ(CellText(table, 2, 2), L"set\vlater");
  EXPECT_EQ(CellText(table, 2, 1), L"a2");
}

TEST_F(TableTest, RefusesMissingRowsCellsAndTheLastRow) {
  vex::Shape& shape = AddTable({.rows = 3, .columns = 2});
  vex::Table table = shape.Table();
  struct Case {
    const char* what;
    std::function<void()> action;
    std::int32_t failure;
  };
  // The table has three rows and two columns, so each index is tried just below and just above its
  // range. Adding before row 4 is refused too: appending goes through -1, which is why the
  // negative case is -2. The last entry asks a placeholder for its table.
  const Case cases[] = {
      {"row 0", [&] { (void)table.Rows().Item(0); }, vex::kErrNoSuchItem},
      {"row 4", [&] { (void)table.Rows().Item(4); }, vex::kErrNoSuchItem},
      {"cell row 0", [&] { (void)table.Cell(0, 1); }, vex::kErrNoSuchItem},
      {"cell row 4", [&] { (void)table.Cell(4, 1); }, vex::kErrNoSuchItem},
      {"cell column 0", [&] { (void)table.Cell(1, 0); }, vex::kErrNoSuchItem},
      {"cell column 3", [&] { (void)table.Cell(1, 3); }, vex::kErrNoSuchItem},
      {"add before 0", [&] { (void)table.Rows().Add(0); }, vex::kErrNoSuchItem},
      {"add before 4", [&] { (void)table.Rows().Add(4); }, vex::kErrNoSuchItem},
      {"add before -2", [&] { (void)table.Rows().Add(-2); }, vex::kErrNoSuchItem},
      {"negative height", [&] { table.Rows().Item(1).SetHeight(-1); }, vex::kErrBadArgument},
      {"table of a text box", [&] { (void)deck_->GetSlides().Item(1).Shapes().Item(1).Table(); },
       vex::kErrBadArgument},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.action), c.failure) << c.what;
  // None of the refused adds may have left a row behind.
  EXPECT_EQ(table.Rows().Count(), 3);

  table.Rows().Item(3).Delete();
  table.Rows().Item(1).Delete();
  // The old second row is now the only one, and a table has to keep at least one row.
  EXPECT_EQ(FailureOf([&] { table.Rows().Item(1).Delete(); }), vex::kErrBadArgument);
  EXPECT_EQ(table.Rows().Count(), 1);
  EXPECT_EQ(table.Columns().Count(), 2);
}

TEST_F(TableTest, DeletesTheRowAsked) {
  vex::Shape& shape =
      AddTable({.rows = 4, .columns = 1, .texts = {{L"1"}, {L"2"}, {L"3"}, {L"4"}}});
  vex::Table table = shape.Table();
  table.Rows().Item(2).Delete();
  EXPECT_EQ(FirstColumn(table), (std::vector<std::wstring>{L"1", L"3", L"4"}));
  // After the first deletion the rows are 1, 3 and 4, so row 3 is the one with the text 4.
  table.Rows().Item(3).Delete();
  EXPECT_EQ(FirstColumn(table), (std::vector<std::wstring>{L"1", L"3"}));
}

// Each row has its own height, cell margin, paragraph alignment and run size, so the row a new
// one copies can be told.
TEST_F(TableTest, AddedRowsTakeTheFormatOfTheRowBefore) {
  struct Case {
    int before;
    int position;  // of the new row
    int source;    // the row it is formatted like, before the add
    std::vector<std::wstring> texts;
  };
  // The new row is formatted like the one directly above its place: added before row 3, it copies
  // row 2. Before row 1 there is nothing above, so row 1 itself is the model. With -1 the row is
  // appended and copies the last one.
  const Case cases[] = {
      {-1, 4, 3, {L"r1", L"r2", L"r3", L""}},
      {1, 1, 1, {L"", L"r1", L"r2", L"r3"}},
      {2, 2, 1, {L"r1", L"", L"r2", L"r3"}},
      {3, 3, 2, {L"r1", L"r2", L"", L"r3"}},
  };
  const char* aligns[] = {"l", "ctr", "r"};
  for (const Case& c : cases) {
    vex::Shape& shape = AddTable({.rows = 3,
                                  .columns = 2,
                                  .texts = {{L"r1", L"x"}, {L"r2", L"y"}, {L"r3", L"z"}},
                                  .heights = {21, 22, 23}});
    vex::Table table = shape.Table();
    for (int r = 1; r <= 3; ++r) {
      for (int col = 1; col <= 2; ++col) {
        vex::TextRange text = table.Cell(r, col).Shape().TextFrame().TextRange();
        text.Font().SetSize(static_cast<float>(10 + r));
        // Rows are counted from 1 in the API and from 0 in this vector.
        pugi::xml_node cell = RowsXml(shape)[static_cast<std::size_t>(r - 1)].child("a:tc");
        if (col == 2) cell = cell.next_sibling("a:tc");
        cell.child("a:tcPr").append_attribute("marL") = 10000 * r;
        pugi::xml_node paragraph = cell.child("a:txBody").child("a:p");
        // Paragraph properties have to be the first child of the paragraph, hence the prepend.
        paragraph.prepend_child("a:pPr").append_attribute("algn") = aligns[r - 1];
      }
    }
    // The rows are kept as text because the nodes are live and would show a change on both sides
    // of the comparison.
    std::vector<std::string> before;
    for (pugi::xml_node row : RowsXml(shape)) {
      std::ostringstream out;
      row.print(out, "", pugi::format_raw);
      before.push_back(out.str());
    }

    vex::Row added = table.Rows().Add(c.before);
    EXPECT_EQ(FirstColumn(table), c.texts) << c.before;
    const std::vector<pugi::xml_node> rows = RowsXml(shape);
    ASSERT_EQ(rows.size(), 4U);
    const pugi::xml_node row = rows[static_cast<std::size_t>(c.position - 1)];
    // The planned heights are 21, 22 and 23, so a row copied from row 2 must have 20 + 2 points.
    EXPECT_EQ(vex::ooxml::AttrInt(row, "h", 0), vex::ooxml::PointsToEmu(20 + c.source)) << c.before;
    int cells = 0;
    for (pugi::xml_node cell : row.children("a:tc")) {
      ++cells;
      EXPECT_EQ(vex::ooxml::AttrInt(cell.child("a:tcPr"), "marL", 0), 10000 * c.source);
      const pugi::xml_node paragraph = cell.child("a:txBody").child("a:p");
      EXPECT_EQ(std::string(paragraph.child("a:pPr").attribute("algn").value()),
                aligns[c.source - 1]);
      // An empty paragraph has no run to hold the font size, so it is kept in the end-of-paragraph
      // properties, in hundredths of a point. Row 2 was set to 12 points, which gives 1200.
      EXPECT_EQ(vex::ooxml::AttrInt(paragraph.child("a:endParaRPr"), "sz", 0),
                (10 + c.source) * 100);
      EXPECT_FALSE(paragraph.child("a:r")) << c.before;
      EXPECT_EQ(ChildNames(cell), "a:txBody a:tcPr");
    }
    EXPECT_EQ(cells, 2);
    // The other rows are untouched.
    std::vector<std::string> after;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Leaving out the new row makes the other three line up with the texts taken before the add.
      if (static_cast<int>(i) + 1 == c.position) continue;
      std::ostringstream out;
      rows[i].print(out, "", pugi::format_raw);
      after.push_back(out.str());
    }
    EXPECT_EQ(after, before) << c.before;
    // The Row returned by Add must name the new row, wherever it was put in; deleting it brings
    // the count back to three.
    added.Delete();
    EXPECT_EQ(table.Rows().Count(), 3);
    deck_->Close();
  }
}

TEST_F(TableTest, AddedRowKeepsTheSpanAcrossTheGrid) {
  vex::Shape& shape = AddTable({.rows = 2, .columns = 3});
  pugi::xml_node first = RowsXml(shape)[1].child("a:tc");
  // The last row gets a cell that spans two columns, with the cell it covers marked as merged, and
  // that also carries a vertical span. Add without an argument appends a copy of this row.
  first.append_attribute("gridSpan") = 2;
  first.next_sibling("a:tc").append_attribute("hMerge") = 1;
  first.append_attribute("rowSpan") = 2;
  shape.Table().Rows().Add();
  const pugi::xml_node cell = RowsXml(shape)[2].child("a:tc");
  // The horizontal span and its covered cell must be copied together, or the new row would no
  // longer fill the three grid columns. The vertical span is dropped, as it would claim rows below
  // the new one.
  EXPECT_EQ(vex::ooxml::AttrInt(cell, "gridSpan", 1), 2);
  EXPECT_EQ(vex::ooxml::AttrInt(cell.next_sibling("a:tc"), "hMerge", 0), 1);
  EXPECT_FALSE(cell.attribute("rowSpan"));
}

TEST_F(TableTest, CellLinesBreakAtTheirColumnsLessTheInsets) {
  struct Case {
    int column;
    int span;
    std::int64_t marL;  // EMU, -1 for none
    std::int64_t marR;
    double width;
  };
  // The columns are 100, 150 and 200 points wide and the default insets take 7.2 on each side.
  // Column 1 with span 2 has 250 - 14.4. Margins of 127000 and 254000 EMU are 10 and 20 points,
  // leaving 100 - 30. A span of 9 from column 2 stops at the grid's edge, at 350. In the last case
  // 70 + 40 points exceed the column, so the minimum width applies.
  const Case cases[] = {
      {1, 1, -1, -1, 100 - 14.4},
      {2, 1, -1, -1, 150 - 14.4},
      {1, 2, -1, -1, 250 - 14.4},
      {2, 2, -1, -1, 350 - 14.4},
      {3, 1, 0, 0, 200},
      {1, 1, 127000, 254000, 100 - 30},
      {3, 1, 12700, -1, 200 - 1 - 7.2},
      {2, 9, -1, -1, 350 - 14.4},
      // Insets wider than the column: lines still break, by characters.
      {1, 1, 889000, 508000, vex::ooxml::kMinLineWidth},
  };
  for (const Case& c : cases) {
    vex::Shape& shape = AddTable({.rows = 1, .columns = 3, .widths = {100, 150, 200}});
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node cell : RowsXml(shape)[0].children("a:tc")) cells.push_back(cell);
    pugi::xml_node cell = cells[static_cast<std::size_t>(c.column - 1)];
    if (c.span > 1) cell.append_attribute("gridSpan") = c.span;
    // Only -1 leaves the attribute out and so keeps the default inset; 0 is written as a real
    // margin of nothing.
    if (c.marL >= 0) cell.child("a:tcPr").append_attribute("marL") = c.marL;
    if (c.marR >= 0) cell.child("a:tcPr").append_attribute("marR") = c.marR;
    const vex::ooxml::TextHost host = shape.Table().Cell(1, c.column).Shape().TextFrame().Host();
    EXPECT_TRUE(host.IsCell());
    EXPECT_EQ(host.slide, &deck_->GetSlides().Item(1));
    // The width is asked for through a call on the host, after span and margins have been set in
    // the XML.
    EXPECT_NEAR(host.lineWidth(), c.width, 1e-3) << c.column << " span " << c.span;
    // A cell's span or margins must not change the width of the table, 100 + 150 + 200.
    EXPECT_FLOAT_EQ(shape.Width(), 450);
    deck_->Close();
  }
}

TEST_F(TableTest, CellFillSitsInItsPlaceAmongTheCellProperties) {
  struct Case {
    const char* properties;  // children of a:tcPr before the fill is set
    const char* order;       // after
  };
  // The fill belongs after the borders and a:cell3D and before a:headers and a:extLst. A cell can
  // have only one fill, so the last two cases expect the existing a:noFill or a:gradFill to be
  // replaced and not joined by a second one.
  const Case cases[] = {
      {"", "a:solidFill"},
      {"<a:lnL/><a:lnB/>", "a:lnL a:lnB a:solidFill"},
      {"<a:lnL/><a:lnBlToTr/><a:cell3D/><a:headers/><a:extLst/>",
       "a:lnL a:lnBlToTr a:cell3D a:solidFill a:headers a:extLst"},
      {"<a:lnR/><a:extLst/>", "a:lnR a:solidFill a:extLst"},
      {"<a:lnT/><a:noFill/><a:headers/>", "a:lnT a:solidFill a:headers"},
      {"<a:gradFill/><a:extLst/>", "a:solidFill a:extLst"},
  };
  for (const Case& c : cases) {
    vex::Shape& shape = AddTable({.rows = 1, .columns = 1});
    pugi::xml_node props = RowsXml(shape)[0].child("a:tc").child("a:tcPr");
    AppendXml(props, c.properties);
    vex::FillFormat fill = shape.Table().Cell(1, 1).Shape().Fill();
    fill.ForeColor().SetRGB(0x336699);
    EXPECT_EQ(ChildNames(props), c.order) << c.properties;
    // The RGB number has red in its lowest byte, while the XML writes red first. So 0x336699 is
    // stored as 99, 66, 33.
    EXPECT_EQ(std::string(props.child("a:solidFill").child("a:srgbClr").attribute("val").value()),
              "996633");
    EXPECT_TRUE(fill.Visible());
    EXPECT_EQ(fill.ForeColor().RGB(), 0x336699);
    fill.SetVisible(false);
    EXPECT_FALSE(fill.Visible());
    // Hiding the fill must put a:noFill in the very place of a:solidFill, so the expected order is
    // derived by swapping that one name.
    std::string cleared = c.order;
    cleared.replace(cleared.find("a:solidFill"), std::string_view("a:solidFill").size(),
                    "a:noFill");
    EXPECT_EQ(ChildNames(props), cleared) << c.properties;
    deck_->Close();
  }
}

TEST_F(TableTest, CellWithoutPropertiesGetsThemForItsFill) {
  vex::Shape& shape = AddTable({.rows = 1, .columns = 1});
  pugi::xml_node cell = RowsXml(shape)[0].child("a:tc");
  // With the properties gone and a:extLst added, the new a:tcPr has to be inserted between the
  // text body and the extension list, not appended.
  cell.remove_child("a:tcPr");
  AppendXml(cell, "<a:extLst/>");
  vex::FillFormat fill = shape.Table().Cell(1, 1).Shape().Fill();
  EXPECT_FALSE(fill.Visible());
  // The fill object was taken while the cell had no properties, so it has to create them now. No
  // colour was given, so it comes out white.
  fill.SetVisible(true);
  EXPECT_EQ(ChildNames(cell), "a:txBody a:tcPr a:extLst");
  EXPECT_TRUE(fill.Visible());
  EXPECT_EQ(fill.ForeColor().RGB(), 0xFFFFFF);
}

TEST_F(TableTest, RowsAreAsTallAsTheirTallestCell) {
  // The rows cover three cases: a planned height above what the text needs, one too small for
  // three paragraphs, and none at all for a row without text.
  vex::Shape& shape = AddTable({.rows = 3,
                                .columns = 2,
                                .texts = {{L"one", L"one"}, {L"one", L"two\rthree\rfour"}},
                                .widths = {100, 100},
                                .heights = {40, 20, 0},
                                .fontSize = 10});
  vex::Table table = shape.Table();
  const double one = CellNeed(table, 1, 1);
  const double three = CellNeed(table, 2, 2);
  const double empty = CellNeed(table, 3, 1);
  // These assertions guard the setup: one line must fit into 40 points, three paragraphs must need
  // more than two lines, and an empty cell must still take up a line. If the font measures
  // changed, the checks below could pass without testing anything.
  ASSERT_LT(one, 40);
  ASSERT_GT(three, 2 * one - 7.2);
  ASSERT_GT(empty, 7.2);
  EXPECT_NEAR(table.Rows().Item(1).Height(), 40, kEmuTolerance);
  EXPECT_NEAR(table.Rows().Item(2).Height(), three, 1e-3);
  EXPECT_NEAR(table.Rows().Item(3).Height(), empty, 1e-3);
  EXPECT_NEAR(shape.Height(), 40 + three + empty, 1e-3);
  // Shape height and table height must both follow the measured rows, not the planned 40 + 20 + 0.
  EXPECT_NEAR(vex::ooxml::TableHeight(shape), 40 + three + empty, 1e-3);

  // More text, taller row; narrower margins, shorter one.
  table.Cell(1, 2).Shape().TextFrame().TextRange().SetText(L"a\rb\rc\rd\re\rf");
  EXPECT_GT(table.Rows().Item(1).Height(), 40);
  // Six paragraphs outgrow the planned 40 points, so the text of the second cell now decides the
  // height of the row.
  EXPECT_NEAR(table.Rows().Item(1).Height(), CellNeed(table, 1, 2), 1e-3);
  pugi::xml_node props = RowsXml(shape)[0].child("a:tc").next_sibling("a:tc").child("a:tcPr");
  props.append_attribute("marT") = 0;
  props.append_attribute("marB") = 0;
  // CellNeed still adds the default insets, which this cell no longer has, so 7.2 is taken off
  // again.
  EXPECT_NEAR(table.Rows().Item(1).Height(), CellNeed(table, 1, 2) - 7.2, 1e-3);
}

TEST_F(TableTest, SetHeightKeepsWhatTheTextNeeds) {
  vex::Shape& shape =
      AddTable({.rows = 1, .columns = 1, .texts = {{L"x\ry\rz"}}, .heights = {10}, .fontSize = 10});
  vex::Table table = shape.Table();
  const double need = CellNeed(table, 1, 1);
  ASSERT_GT(need, 10);
  struct Case {
    float asked;
    double height;
  };
  // The first two heights are below what three lines need and are raised to that need. The third
  // is above it and is kept as asked.
  const Case cases[] = {{0, need}, {5, need}, {static_cast<float>(need + 20), need + 20}};
  for (const Case& c : cases) {
    table.Rows().Item(1).SetHeight(c.asked);
    EXPECT_NEAR(table.Rows().Item(1).Height(), c.height, kEmuTolerance) << c.asked;
    // The stored attribute is checked as well as the measured height, so the raised value must
    // already be in the XML and not appear only on save.
    EXPECT_NEAR(vex::ooxml::EmuToPoints(vex::ooxml::AttrInt(RowsXml(shape)[0], "h", 0)), c.height,
                kEmuTolerance)
        << c.asked;
  }
}

TEST_F(TableTest, SavedHeightsAreTheMeasuredOnes) {
  vex::Shape& shape = AddTable({.rows = 3,
                                .columns = 2,
                                .texts = {{L"a", L"b\rc\rd"}, {L"e"}, {L"f", L"g"}},
                                .widths = {120, 80},
                                .heights = {10, 60, 0},
                                .left = 50,
                                .top = 70,
                                .fontSize = 12});
  vex::Table table = shape.Table();
  // Measured before saving, so the file is compared with what the open deck reported.
  std::vector<float> heights;
  for (int r = 1; r <= 3; ++r) heights.push_back(table.Rows().Item(r).Height());
  const vex::ooxml::Package package = SaveAndRead(*deck_);
  pugi::xml_document doc;
  const std::string bytes = package.Bytes("ppt/slides/slide1.xml");
  ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
  pugi::xml_node frame =
      doc.child("p:sld").child("p:cSld").child("p:spTree").child("p:graphicFrame");
  std::int64_t sum = 0;
  int index = 0;
  for (pugi::xml_node row :
       frame.child("a:graphic").child("a:graphicData").child("a:tbl").children("a:tr")) {
    const std::int64_t h = vex::ooxml::AttrInt(row, "h", 0);
    // Planned heights of 10 and 0 points are too small for the text in their rows, so the file
    // must hold the measured values instead. They are compared as whole EMUs, with no tolerance.
    EXPECT_EQ(h, vex::ooxml::PointsToEmu(heights[static_cast<std::size_t>(index++)]));
    sum += h;
  }
  EXPECT_EQ(index, 3);
  const pugi::xml_node xfrm = frame.child("p:xfrm");
  // The frame's height is the sum of the rounded row heights. Rounding the total separately could
  // differ by an EMU or so.
  EXPECT_EQ(vex::ooxml::AttrInt(xfrm.child("a:ext"), "cy", 0), sum);
  // The columns are 120 + 80 points wide; saving must change neither the width nor the position.
  EXPECT_EQ(vex::ooxml::AttrInt(xfrm.child("a:ext"), "cx", 0), vex::ooxml::PointsToEmu(200));
  EXPECT_EQ(vex::ooxml::AttrInt(xfrm.child("a:off"), "x", 0), vex::ooxml::PointsToEmu(50));
  EXPECT_EQ(vex::ooxml::AttrInt(xfrm.child("a:off"), "y", 0), vex::ooxml::PointsToEmu(70));
}

TEST_F(TableTest, ReopenedTableReadsTheSame) {
  AddTable({.rows = 2,
            .columns = 2,
            .texts = {{L"head one", L"head two"}, {L"left\rcell", L"right"}},
            .name = L"Kept",
            .fontSize = 14});
  vex::Presentation& reopened = Reopen(*deck_);
  vex::Shape& shape = reopened.GetSlides().Item(1).Shapes().Item(L"Kept");
  vex::Table table = shape.Table();
  ASSERT_EQ(table.Rows().Count(), 2);
  ASSERT_EQ(table.Columns().Count(), 2);
  EXPECT_EQ(CellText(table, 1, 2), L"head two");
  EXPECT_EQ(CellText(table, 2, 1), L"left\rcell");
  EXPECT_FLOAT_EQ(table.Cell(2, 2).Shape().TextFrame().TextRange().Font().Size(), 14);
  const float before = shape.Height();
  vex::Presentation& again = Reopen(reopened, "again.pptx");
  // Heights are rounded to whole EMUs on saving, so the second round trip is allowed a drift of
  // three EMU over the two rows.
  EXPECT_NEAR(again.GetSlides().Item(1).Shapes().Item(L"Kept").Height(), before, 3 * kEmuTolerance);
}

TEST_F(TableTest, DuplicatedSlideHasATableOfItsOwn) {
  vex::Shape& shape = AddTable({.rows = 2, .columns = 1, .texts = {{L"first"}, {L"second"}}});
  const std::wstring name = shape.Name();
  vex::Slide& copy = deck_->GetSlides().Item(1).Duplicate();
  // The copy keeps the shape's name, so the same name finds a table on either slide.
  vex::Table copied = copy.Shapes().Item(name).Table();
  copied.Cell(1, 1).Shape().TextFrame().TextRange().SetText(L"changed");
  copied.Rows().Add();
  copied.Cell(2, 1).Shape().Fill().ForeColor().SetRGB(0x112233);
  // The original is read only after the copy's text, rows and fill have changed, so any cell or
  // row shared by the two would show up here.
  vex::Table original = deck_->GetSlides().Item(1).Shapes().Item(name).Table();
  EXPECT_EQ(FirstColumn(original), (std::vector<std::wstring>{L"first", L"second"}));
  EXPECT_FALSE(original.Cell(2, 1).Shape().Fill().Visible());
  EXPECT_EQ(FirstColumn(copied), (std::vector<std::wstring>{L"changed", L"second", L""}));
}

}  // namespace
}  // namespace vexslide_ooxml_table_test
