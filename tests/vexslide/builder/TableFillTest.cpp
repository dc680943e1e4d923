// Table filling: where cell records land (header offset, appended rows, column 0, slide and
// name matching), line breaks in cells, the marker pass and its logged failures, highlight rows
// matched by slide with the header offset of the shape's tag, the pivot form through shape
// filling, and the row where the heights pass a limit.
#include "vexslide/builder/TableFill.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vexslide/builder/ShapeFill.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_table_fill_test {
namespace {

using test::FailureOf;
using Cells = std::map<std::pair<int, int>, std::wstring>;

struct CellRecord {
  const wchar_t* slide;
  const wchar_t* name;
  const wchar_t* row;
  const wchar_t* column;
  const wchar_t* value;
};

struct HighlightRecord {
  const wchar_t* slide;
  const wchar_t* name;
  const wchar_t* row;
  const wchar_t* colour;
};

class TableFillTest : public ::testing::Test {
 protected:
  TableFillTest() : slide_(builder_.Slide(builder_.AddSlide())) {}

  vex::Shape& MakeTable(int rows, int columns, std::vector<std::vector<std::wstring>> texts = {}) {
    test::TablePlan plan;
    plan.rows = rows;
    plan.columns = columns;
    plan.texts = std::move(texts);
    plan.name = L"Table1";
    return test::AddTable(slide_, plan);
  }
  void SaveCells(const std::vector<CellRecord>& records) {
    for (const CellRecord& r : records) {
      store_.SetTableSlideID(r.slide);
      store_.SetTableName(r.name);
      store_.SetTableRow(r.row);
      store_.SetTableCol(r.column);
      store_.SetTableValue(r.value);
      ASSERT_TRUE(store_.SaveTableItem());
    }
  }
  void SaveHighlights(const std::vector<HighlightRecord>& records) {
    for (const HighlightRecord& r : records) {
      store_.SetHighlightTableSlideID(r.slide);
      store_.SetHighlightTableName(r.name);
      store_.SetHighlightRow(r.row);
      store_.SetHighlightValue(r.colour);
      ASSERT_TRUE(store_.SaveHighlightTableItem());
    }
  }
  bool Fill(vex::Shape& table) { return vex::FillTable(store_, log_, table, 1, L"Table1"); }
  static std::wstring Text(vex::Shape& table, int row, int column) {
    return table.Table().Cell(row, column).Shape().TextFrame().TextRange().Text();
  }
  // The cells that hold text.
  static Cells Written(vex::Shape& table) {
    Cells cells;
    vex::Table grid = table.Table();
    for (int r = 1; r <= grid.Rows().Count(); ++r) {
      for (int c = 1; c <= grid.Columns().Count(); ++c) {
        if (std::wstring text = Text(table, r, c); !text.empty()) cells[{r, c}] = text;
      }
    }
    return cells;
  }

  test::TemplateBuilder builder_;
  vex::Slide& slide_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
};

TEST_F(TableFillTest, CellRecordsLandByHeaderOffsetAndGrowTheTable) {
  struct Case {
    const char* name;
    const wchar_t* hasHeader;  // null: no tag
    std::vector<CellRecord> records;
    int rows;
    Cells cells;
    bool result;
  };
  const std::vector<Case> cases = {
      {"header by default, two rows appended",
       nullptr,
       {{L"1", L"Table1", L"1", L"1", L"a"},
        {L"1", L"Table1", L"2", L"1", L"b"},
        {L"1", L"Table1", L"3", L"1", L"c"},
        {L"1", L"Table1", L"4", L"2", L"d"}},
       5,
       {{{2, 1}, L"a"}, {{3, 1}, L"b"}, {{4, 1}, L"c"}, {{5, 2}, L"d"}},
       true},
      {"no header", L"false", {{L"1", L"Table1", L"1", L"1", L"a"}}, 3, {{{1, 1}, L"a"}}, true},
      {"header unless FALSE",
       L"no",
       {{L"1", L"Table1", L"1", L"1", L"a"}},
       3,
       {{{2, 1}, L"a"}},
       true},
      {"column 0 is column 1",
       L"FALSE",
       {{L"1", L"Table1", L"2", L"0", L"a"}},
       3,
       {{{2, 1}, L"a"}},
       true},
      {"column past the last", L"FALSE", {{L"1", L"Table1", L"1", L"4", L"a"}}, 3, {}, false},
      {"row 0 without header", L"FALSE", {{L"1", L"Table1", L"0", L"1", L"a"}}, 3, {}, false},
      {"other slide, other name, name in any case",
       nullptr,
       {{L"2", L"Table1", L"1", L"1", L"a"},
        {L"1", L"Table2", L"1", L"2", L"b"},
        {L"1", L"TABLE1", L"1", L"3", L"c"}},
       3,
       {{{2, 3}, L"c"}},
       true},
      {"line breaks become paragraphs",
       nullptr,
       {{L"1", L"Table1", L"2", L"2", L"x<br />y"}},
       3,
       {{{3, 2}, L"x\ry"}},
       true},
  };
  for (const Case& c : cases) {
    vex::FormItemInfoCls fresh;
    store_ = fresh;
    vex::Shape& table = MakeTable(3, 3);
    if (c.hasHeader != nullptr) table.Tags().Add(L"HasHeader", c.hasHeader);
    SaveCells(c.records);
    EXPECT_EQ(Fill(table), c.result) << c.name;
    EXPECT_EQ(table.Table().Rows().Count(), c.rows) << c.name;
    EXPECT_EQ(Written(table), c.cells) << c.name;
    EXPECT_EQ(table.Name(), L"Table1") << c.name;
    table.Delete();
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(TableFillTest, LineBreaksDoNotDependOnTheVersion) {
  for (const wchar_t* version : {L"11.0", L"16.0", L""}) {
    vex::FormItemInfoCls fresh;
    store_ = fresh;
    store_.SetVersion(version);
    vex::Shape& table = MakeTable(2, 2);
    SaveCells({{L"1", L"Table1", L"1", L"1", L"one<br />two"}});
    EXPECT_TRUE(Fill(table)) << version;
    EXPECT_EQ(Text(table, 2, 1), L"one\rtwo") << version;
    EXPECT_EQ(table.Table().Rows().Count(), 2) << version;
    table.Delete();
  }
}

TEST_F(TableFillTest, BrokenRecordsAndTagsPassToTheCaller) {
  struct Case {
    const char* name;
    CellRecord record;
    const wchar_t* textTag;  // with TextColor 255,0,0; null: neither tag
    std::int32_t failure;
  };
  const std::vector<Case> cases = {
      {"slide no number", {L"x", L"Table1", L"1", L"1", L"a"}, nullptr, vex::kErrNotNumeric},
      {"row no number", {L"1", L"Table1", L"one", L"1", L"a"}, nullptr, vex::kErrNotNumeric},
      {"column below 0", {L"1", L"Table1", L"1", L"-1", L"a"}, nullptr, vex::kErrNoSuchItem},
      {"marker without column",
       {L"1", L"Table1", L"1", L"1", L"a"},
       L"Total:",
       vex::kErrNoSuchItem},
      {"marker column no number",
       {L"1", L"Table1", L"1", L"1", L"a"},
       L"Total:, third",
       vex::kErrNotNumeric},
  };
  for (const Case& c : cases) {
    vex::FormItemInfoCls fresh;
    store_ = fresh;
    vex::Shape& table = MakeTable(2, 2);
    if (c.textTag != nullptr) {
      table.Tags().Add(L"TextColor", L"255,0,0");
      table.Tags().Add(L"Text", c.textTag);
    }
    SaveCells({c.record});
    EXPECT_EQ(FailureOf([&] { (void)Fill(table); }), c.failure) << c.name;
    table.Delete();
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(TableFillTest, MarkerTextIsColouredOnANewLineInItsColumn) {
  vex::Shape& table = MakeTable(
      3, 3, {{L"", L"Total: 1", L"Sum total: 5"}, {L"", L"", L"none"}, {L"", L"", L"Total: 9"}});
  table.Tags().Add(L"TextColor", L"255, 0, 0");
  table.Tags().Add(L"Text", L"Total:, 3");
  table.Tags().Add(L"HasHeader", L"FALSE");
  EXPECT_FALSE(Fill(table));
  EXPECT_EQ(Text(table, 1, 3), L"Sum \rTotal: 5");
  EXPECT_EQ(Text(table, 3, 3), L"\rTotal: 9");
  EXPECT_EQ(Text(table, 1, 2), L"Total: 1");
  EXPECT_EQ(Text(table, 2, 3), L"none");
  const vex::ooxml::TextHost host = table.Table().Cell(1, 3).Shape().TextFrame().Host();
  EXPECT_EQ(vex::TextRange(host, 5, 6).Font().Color().RGB(), 255);
  EXPECT_NE(vex::TextRange(host, 0, 3).Font().Color().RGB(), 255);
  EXPECT_EQ(vex::TextRange(table.Table().Cell(1, 2).Shape().TextFrame().Host(), 0, 6)
                .Font()
                .Color()
                .RGB(),
            vex::TextRange(host, 0, 3).Font().Color().RGB());
  // The cell without the marker: colouring and replacing each leave a line.
  ASSERT_EQ(log_.lines.size(), 2u);
  for (const std::wstring& line : log_.lines) {
    EXPECT_EQ(line.rfind(L"FormItemInfoCls::FillTable - 1004 (vexslide) ", 0), 0u) << line;
  }
}

TEST_F(TableFillTest, HighlightRowsMatchSlideAndNameAndTakeTheTagsHeaderOffset) {
  struct Case {
    const char* name;
    const wchar_t* hasHeader;
    HighlightRecord record;
    int row;  // 0: nothing highlighted
    std::int32_t colour;
  };
  const std::vector<Case> cases = {
      {"header row first", nullptr, {L"1", L"Table1", L"2", L"#FF0000"}, 3, 255},
      {"no header", L"False", {L"1", L"table1", L"2", L"#0000FF"}, 2, 16711680},
      {"no colour: only made visible", nullptr, {L"1", L"Table1", L"1", L""}, 2, -1},
      {"other slide", nullptr, {L"2", L"Table1", L"1", L"#FF0000"}, 0, 0},
      {"other table", nullptr, {L"1", L"Table9", L"1", L"#FF0000"}, 0, 0},
  };
  for (const Case& c : cases) {
    vex::FormItemInfoCls fresh;
    store_ = fresh;
    vex::Shape& table = MakeTable(4, 2);
    if (c.hasHeader != nullptr) table.Tags().Add(L"HasHeader", c.hasHeader);
    for (int r = 1; r <= 4; ++r) {
      for (int col = 1; col <= 2; ++col)
        table.Table().Cell(r, col).Shape().Fill().SetVisible(false);
    }
    // No cell record matches: the offset still comes from the tag.
    SaveHighlights({c.record});
    EXPECT_FALSE(Fill(table)) << c.name;
    for (int r = 1; r <= 4; ++r) {
      for (int col = 1; col <= 2; ++col) {
        vex::FillFormat fill = table.Table().Cell(r, col).Shape().Fill();
        EXPECT_EQ(fill.Visible(), r == c.row) << c.name << " " << r << "," << col;
        if (r == c.row && c.colour >= 0) {
          EXPECT_EQ(fill.ForeColor().RGB(), c.colour) << c.name;
        }
      }
    }
    table.Delete();
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(TableFillTest, AHighlightOutsideTheTableIsLoggedOnlyOnceTheMarkerPassRan) {
  SaveHighlights({{L"1", L"Table1", L"7", L"#FF0000"}});
  vex::Shape& plain = MakeTable(2, 2);
  EXPECT_EQ(FailureOf([&] { (void)Fill(plain); }), vex::kErrNoSuchItem);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
  plain.Delete();

  vex::Shape& marked = MakeTable(2, 2, {{L"", L"Total: 1"}, {L"", L"Total: 2"}});
  marked.Tags().Add(L"TextColor", L"255,0,0");
  marked.Tags().Add(L"Text", L"Total:, 2");
  EXPECT_FALSE(Fill(marked));
  EXPECT_EQ(Text(marked, 2, 2), L"\rTotal: 2");
  ASSERT_EQ(log_.lines.size(), 2u);  // one per column
  for (const std::wstring& line : log_.lines) {
    EXPECT_EQ(line.rfind(L"FormItemInfoCls::FillTable - 1004 (vexslide) ", 0), 0u) << line;
  }
}

TEST_F(TableFillTest, PivotTablesListTheirValuesDownColumnTwo) {
  vex::Shape& table = MakeTable(6, 2);
  table.Tags().Add(L"Pivot", L"3");
  SaveCells({{L"1", L"Table1", L"9", L"9", L"a"},
             {L"2", L"Table1", L"1", L"1", L"skipped"},
             {L"1", L"table1", L"1", L"1", L"b<br />c"},
             {L"1", L"Table1", L"1", L"1", L"d"},
             {L"1", L"Table1", L"1", L"1", L"e"}});
  store_.CurrentFormItem() = {L"1", L"Table1", L"", L"fiText", L"0"};
  vex::Slide* slide = &slide_;
  vex::Shape* shape = &table;
  EXPECT_FALSE(vex::UpdateShape(store_, log_, builder_.Deck(), slide, shape));
  EXPECT_EQ(shape, &table);
  EXPECT_EQ(Written(table),
            (Cells{{{3, 2}, L"a"}, {{4, 2}, L"b<br />c"}, {{5, 2}, L"d"}, {{6, 2}, L"e"}}));
  EXPECT_EQ(table.Table().Rows().Count(), 6);
}

TEST_F(TableFillTest, TextItemsOnATableFillItFromTheTemplateSlidesRecords) {
  vex::Shape& table = MakeTable(2, 2);
  // Two slides, one of them a copy: the template slide is 1.
  builder_.AddSlide();
  store_.SetNumOfDuplicates(1);
  SaveCells({{L"2", L"Table1", L"1", L"1", L"copy"}, {L"1", L"Table1", L"1", L"2", L"v"}});
  store_.CurrentFormItem() = {L"1", L"Table1", L"ignored", L"fiText", L"0"};
  vex::Slide* slide = &slide_;
  vex::Shape* shape = &table;
  EXPECT_TRUE(vex::UpdateShape(store_, log_, builder_.Deck(), slide, shape));
  EXPECT_EQ(Written(table), (Cells{{{2, 2}, L"v"}}));
}

TEST_F(TableFillTest, OverflowRowIsWhereTheRoundedRunningTotalPassesTheLimit) {
  test::TablePlan plan;
  plan.rows = 3;
  plan.columns = 2;
  plan.heights = {20.4f, 20.4f, 20.4f};
  plan.fontSize = 8;
  vex::Shape& table = test::AddTable(slide_, plan);
  ASSERT_FLOAT_EQ(table.Table().Rows().Item(1).Height(), 20.4f);
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{60, 3}, {100, 0}, {61, 0},
                                                                    {40, 2}, {20, 1},  {0, 1}};
  for (const auto& [limit, row] : cases) {
    EXPECT_EQ(vex::GetRowOverFlowIndex(table, limit), row) << limit;
  }
}

}  // namespace
}  // namespace vexslide_builder_table_fill_test
