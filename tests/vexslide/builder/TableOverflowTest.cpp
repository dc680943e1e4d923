// Tables taller than their room: split onto copies of their slide under a repeated header, the
// crossing row's last lines moved, a split that would move nothing stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vexslide/builder/Overflow.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_table_overflow_test {
namespace {

// Colours are packed with red in the lowest byte and green in the next one, so pure green is 255 *
// 256 = 65280.
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kGreen = 255 * 256;

// Row and column count from 1, and a header row counts as row 1.
vex::TextRange CellText(vex::Shape& table, int row, int column) {
  return table.Table().Cell(row, column).Shape().TextFrame().TextRange();
}

// The first column's texts, row by row.
std::vector<std::wstring> FirstColumn(vex::Shape& table) {
  std::vector<std::wstring> texts;
  const int rows = table.Table().Rows().Count();
  for (int r = 1; r <= rows; ++r) texts.push_back(CellText(table, r, 1).Text());
  return texts;
}

// Wraps each text in a row of its own, since the table builder takes its texts as rows of cells.
std::vector<std::vector<std::wstring>> OneColumn(const std::vector<std::wstring>& texts) {
  std::vector<std::vector<std::wstring>> rows;
  for (const std::wstring& text : texts) rows.push_back({text});
  return rows;
}

// "Head" (with a header) and "R1" ... for the data rows.
std::vector<std::wstring> RowTexts(int rows, bool header) {
  std::vector<std::wstring> texts;
  if (header) texts.emplace_back(L"Head");
  // The loop compares the whole list with the row count, so a header uses up one of the rows: 3
  // rows give "Head", "R1", "R2" with a header and "R1", "R2", "R3" without.
  for (int r = 1; static_cast<int>(texts.size()) < rows; ++r)
    texts.push_back(L"R" + std::to_wstring(r));
  return texts;
}

// Each test starts with two slides: the tables go on slide 1, and slide 2 holds the shape "Other".
// A copy put behind slide 1 pushes "Other" further back, which shows where the copies went.
class TableOverflowTest : public ::testing::Test {
 protected:
  TableOverflowTest() {
    builder_.AddSlide();
    other_ = &builder_.Slide(builder_.AddSlide()).Shapes().AddTextbox(1, 0, 0, 100, 20);
    other_->SetName(L"Other");
  }

  vex::Slide& SlideAt(int index) { return builder_.Slide(index); }
  int SlideCount() { return builder_.Deck().GetSlides().Count(); }

  vex::Shape& AddTable(const std::vector<std::wstring>& texts, bool header) {
    vex::Shape& table = test::AddTable(SlideAt(1), {.rows = static_cast<int>(texts.size()),
                                                    .columns = 1,
                                                    .header = header,
                                                    .texts = OneColumn(texts),
                                                    .widths = {200},
                                                    .name = L"Grid",
                                                    .fontSize = 10});
    // Only a table without a header gets the tag, so the tests with a header also cover a table
    // that has no such tag.
    if (!header) table.Tags().Add(L"HasHeader", L"False");
    return table;
  }

  // The height a row of one line of the tables' text needs.
  float RowHeight() {
    // The probe uses the same font size as AddTable. It does not have the name "Grid", so Pieces
    // would not count it, and it is deleted before the tests count shapes or slides.
    vex::Shape& probe =
        test::AddTable(SlideAt(1), {.rows = 1, .columns = 1, .texts = {{L"R1"}}, .fontSize = 10});
    vex::Row row = probe.Table().Rows().Item(1);
    // A row cannot get lower than its text, so asking for 0 and reading the height back gives the
    // least height the row needs.
    row.SetHeight(0);
    const float height = row.Height();
    probe.Delete();
    return height;
  }

  // Calls the table split directly with a given room, without the overflow check that works out
  // the room from the page and the other shapes.
  void Split(vex::Shape& table, std::int32_t room) {
    vex::FixTableOverFlow(store_, log_, table, room);
  }

  // The pieces of the table "Grid", slide by slide.
  std::vector<vex::Shape*> Pieces() {
    // Slides are searched in order, so the table on slide 1 comes first and its copies follow in
    // reading order. Tables of an earlier case must be deleted first, or they would count as
    // pieces.
    std::vector<vex::Shape*> pieces;
    for (int i = 1; i <= SlideCount(); ++i) {
      vex::Shapes& shapes = SlideAt(i).Shapes();
      for (int s = 1; s <= shapes.Count(); ++s) {
        if (shapes.Item(s).Name() == L"Grid") pieces.push_back(&shapes.Item(s));
      }
    }
    return pieces;
  }

  test::TemplateBuilder builder_;
  vex::Shape* other_ = nullptr;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
};

TEST_F(TableOverflowTest, TableThatFitsStays) {
  vex::Shape& table = AddTable(RowTexts(3, true), true);
  Split(table, 1000);
  EXPECT_EQ(SlideCount(), 2);
  EXPECT_EQ(store_.NumOfDuplicates(), 0);
  EXPECT_EQ(FirstColumn(table), RowTexts(3, true));
}

TEST_F(TableOverflowTest, WholeRowsMoveOntoCopiesUnderTheHeader) {
  struct Case {
    const char* name;
    bool header;
    int rows;
    // The half row on top makes the limit fall inside a row. With 4.5 rows of room the first piece
    // keeps four whole rows, header included: "Head", "R1", "R2", "R3".
    float roomRows;  // the room in row heights
    int firstPieceRows;
  };
  const Case cases[] = {
      {"with header", true, 8, 4.5F, 4},
      {"without header", false, 8, 4.5F, 4},
      {"tall with header", true, 30, 6.5F, 6},
      {"tall without header", false, 30, 6.5F, 6},
  };
  const float height = RowHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (SlideCount() > 2) SlideAt(2).Delete();
    // The store lives as long as the fixture, so the count of the previous case has to be cleared,
    // just as its copies are deleted until the fixture's two slides are left.
    store_.SetNumOfDuplicates(0);
    const std::vector<std::wstring> texts = RowTexts(c.rows, c.header);
    vex::Shape& table = AddTable(texts, c.header);
    const auto room = static_cast<std::int32_t>(c.roomRows * height);
    Split(table, room);

    const std::vector<vex::Shape*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 2U);
    // The original table stays where it is and becomes the first piece; only later rows move.
    EXPECT_EQ(pieces.front(), &table);
    EXPECT_EQ(static_cast<int>(FirstColumn(table).size()), c.firstPieceRows);
    EXPECT_EQ(store_.NumOfDuplicates(), static_cast<int>(pieces.size()) - 1);
    // One slide for each piece, plus the slide with "Other", which has to remain the last one.
    EXPECT_EQ(SlideCount(), static_cast<int>(pieces.size()) + 1);
    EXPECT_EQ(&other_->Owner(), &SlideAt(SlideCount()));
    std::vector<std::wstring> joined;
    // The header is repeated on each piece but stood once in the source. It is put in once here
    // and taken off every piece below, so the joined list can be compared with the original rows.
    if (c.header) joined.emplace_back(L"Head");
    for (vex::Shape* piece : pieces) {
      EXPECT_LE(vex::ooxml::TableHeight(*piece), room);
      std::vector<std::wstring> rows = FirstColumn(*piece);
      if (c.header) {
        EXPECT_EQ(rows.front(), L"Head");
        rows.erase(rows.begin());
      }
      // A piece with nothing under its header would mean that a split made no progress.
      EXPECT_FALSE(rows.empty());
      joined.insert(joined.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(joined, texts);
    EXPECT_TRUE(log_.lines.empty()) << log_.Text();
    for (vex::Shape* piece : pieces) piece->Delete();
  }
}

TEST_F(TableOverflowTest, CrossingRowGivesItsLastLinesAndFillsToTheCopy) {
  std::wstring tall;
  // Eight paragraphs in one cell, "a1" to "a8", with no break after the last one.
  for (int i = 1; i <= 8; ++i) tall += (i > 1 ? L"\r" : L"") + (L"a" + std::to_wstring(i));
  vex::Shape& table = test::AddTable(
      SlideAt(1), {.rows = 4,
                   .columns = 3,
                   .header = true,
                   .texts = {{L"Head", L"H2", L"H3"}, {L"R1"}, {tall, L"x"}, {L"R3"}},
                   .widths = {120, 120, 120},
                   .name = L"Grid",
                   .fontSize = 10});
  vex::Table cells = table.Table();
  // Column 1 is filled and has text to move, column 2 has text but no fill, and column 3 is filled
  // but empty. Together they show that the copy takes each cell's fill whether or not text moves.
  cells.Cell(3, 1).Shape().Fill().ForeColor().SetRGB(kRed);
  cells.Cell(3, 3).Shape().Fill().ForeColor().SetRGB(kGreen);
  const float height = RowHeight();
  vex::Row crossing = cells.Rows().Item(3);
  crossing.SetHeight(0);
  // The room covers the two one-line rows, a slack of 4 and three quarters of the tall row, so the
  // limit falls inside row 3 and some of its lines fit while others do not.
  const auto room = static_cast<std::int32_t>(2 * height + 4 + crossing.Height() * 3 / 4);
  Split(table, room);

  ASSERT_EQ(SlideCount(), 3) << log_.Text();
  vex::Shape& copy = SlideAt(2).Shapes().Item(L"Grid");
  const std::wstring kept = CellText(table, 3, 1).Text();
  // The copy starts with the repeated header and "R1" stays behind, so the rest of the crossing
  // row is row 2 there.
  const std::wstring moved = CellText(copy, 2, 1).Text();
  // The paragraph break at the cut belongs to neither piece; putting it back between them must
  // give the original text.
  EXPECT_EQ(kept + L"\r" + moved, tall);
  EXPECT_FALSE(kept.empty());
  EXPECT_FALSE(moved.empty());
  EXPECT_EQ(FirstColumn(table), (std::vector<std::wstring>{L"Head", L"R1", kept}));
  EXPECT_EQ(FirstColumn(copy), (std::vector<std::wstring>{L"Head", moved, L"R3"}));
  // The one-line cell beside the tall one fits in the piece kept, so its text stays there and is
  // not repeated on the copy.
  EXPECT_EQ(CellText(table, 3, 2).Text(), L"x");
  EXPECT_EQ(CellText(copy, 2, 2).Text(), L"");
  vex::Table copyCells = copy.Table();
  EXPECT_TRUE(copyCells.Cell(2, 1).Shape().Fill().Visible());
  EXPECT_EQ(copyCells.Cell(2, 1).Shape().Fill().ForeColor().RGB(), kRed);
  EXPECT_FALSE(copyCells.Cell(2, 2).Shape().Fill().Visible());
  EXPECT_EQ(copyCells.Cell(2, 3).Shape().Fill().ForeColor().RGB(), kGreen);
  EXPECT_LE(vex::ooxml::TableHeight(copy), room);
  EXPECT_EQ(store_.NumOfDuplicates(), 1);
}

// The crossing row gives enough whole lines for the piece kept to fit, also when the excess is
// only a little over a whole number of lines.
TEST_F(TableOverflowTest, PieceKeptFitsWhenTheExcessIsJustOverWholeLines) {
  std::wstring tall;
  for (int i = 1; i <= 10; ++i) tall += (i > 1 ? L"\r" : L"") + (L"b" + std::to_wstring(i));
  vex::Shape& table = AddTable({L"Head", tall}, true);
  vex::Table cells = table.Table();
  cells.Rows().Item(1).SetHeight(0);
  cells.Rows().Item(2).SetHeight(0);
  // Taken from the laid-out text, so that the room below can be set as a fraction of a real line.
  const double line = CellText(table, 2, 1).Lines(1, 1).BoundHeight();
  const double sum = cells.Rows().Item(1).Height() + cells.Rows().Item(2).Height() + 1.0;
  // The table is too tall by at least 3.34 lines, and rounding down only adds to that. With lines
  // of 12 and a sum of 150 the room is floor(150 - 40.08) = 109; three lines free only 36 of the
  // missing 41, so a fourth has to move.
  const auto room = static_cast<std::int32_t>(std::floor(sum - 3.34 * line));
  Split(table, room);
  ASSERT_EQ(SlideCount(), 3) << log_.Text();
  EXPECT_LE(vex::ooxml::TableHeight(table), room);
  const std::wstring kept = CellText(table, 2, 1).Text();
  const std::wstring moved = CellText(SlideAt(2).Shapes().Item(L"Grid"), 2, 1).Text();
  EXPECT_EQ(kept + L"\r" + moved, tall);
}

TEST_F(TableOverflowTest, SplitThatWouldMoveNothingStopsAndIsLogged) {
  struct Case {
    const char* name;
    std::vector<std::wstring> texts;
    float roomRows;
  };
  const float height = RowHeight();
  // In each case the limit falls in the header or in the single line below it, so no row or line
  // can go to a copy. The header of three lines is one paragraph with line breaks, and it is not
  // cut either, although rows follow it.
  const Case cases[] = {
      {"row below the header does not fit", {L"Head", L"R1"}, 1.5F},
      {"header alone does not fit", {L"Head", L"R1"}, 0.5F},
      {"no room at all", {L"Head", L"R1"}, -1.0F},
      {"a header of three lines crosses the limit", {L"H1\vH2\vH3", L"R1", L"R2"}, 1.6F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one logged line, so lines from the case before must go.
    log_.lines.clear();
    vex::Shape& table = AddTable(c.texts, true);
    Split(table, static_cast<std::int32_t>(c.roomRows * height));
    EXPECT_EQ(SlideCount(), 2);
    EXPECT_EQ(store_.NumOfDuplicates(), 0);
    EXPECT_EQ(FirstColumn(table), c.texts);
    ASSERT_EQ(log_.lines.size(), 1U);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(
        log_.lines[0].rfind(L"FormItemInfoCls::FixOverFlow 1006 (vexslide) The table Grid", 0), 0U)
        << log_.Text();
    table.Delete();
  }
}

TEST_F(TableOverflowTest, OverflowCheckGivesTheTableItsRoom) {
  struct Case {
    const char* name;
    std::int16_t maxTop;
    std::int16_t maxTopHeight;
    bool split;
  };
  // The table's top is 36. With limits 150 and 20 the room is 150 - 20 - 36 = 94, which is too
  // little. With 60 and 40 the limit would be 20, above the table, so the page bottom counts
  // instead.
  const Case cases[] = {
      {"the table is lowest: down to the page bottom", 36, 0, false},
      {"a shape below: down to its top less its height", 150, 20, true},
      {"that shape's limit above the table: the page bottom", 60, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (SlideCount() > 2) SlideAt(2).Delete();
    vex::Shape& table = AddTable(RowTexts(10, true), true);
    ASSERT_EQ(table.Top(), 36);
    // These two conditions make the cases meaningful: the table fits down to the page bottom but
    // not into 94, so only the choice of limit decides whether it is split.
    ASSERT_LT(vex::ooxml::TableHeight(table), SlideAt(1).Master().Height() - 36);
    ASSERT_GT(vex::ooxml::TableHeight(table), 150 - 20 - 36);
    vex::Shape* examined = &table;
    test::RecordingCaption caption;
    vex::FixOverFlow(store_, log_, builder_.Deck(), SlideAt(1), examined, caption, c.maxTop,
                     c.maxTopHeight, true, 1);
    EXPECT_EQ(SlideCount() > 2, c.split);
    for (vex::Shape* piece : Pieces()) piece->Delete();
  }
}

}  // namespace
}  // namespace vexslide_builder_table_overflow_test
