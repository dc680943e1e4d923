// The combo's list: what each display mode shows with and without a suggested row (columns,
// texts, the F12 label, widths and the list's size), the current and suggested rows' colours as
// drawn, and the chosen row posted to the combo only while notifications are on.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ComboListFixture.h"
#include "formviews/FormCtrlGrid.h"
#include "fw/ui/WindowMessages.h"
#include "settings/EditTable.h"

namespace formviews_form_ctrl_grid_test {
namespace {

namespace msg = fw::ui::msg;
using test::Posted;

// Compared letter for letter. In mode 2 the label stands alone in the second column, in modes 3
// and 4 it follows the suggested row's text after two spaces, and in mode 1 the second column
// appears without it.
const std::wstring kLabel = L"(F12 - Select & Go)";

// The three vectors run in parallel, so index 1 is the row with code "GRN" and text "Green". The
// texts differ in length, which lets the width checks tell the widest row from the others.
kEditTable Table() {
  kEditTable table(L"Colours");
  table.codes = {L"R", L"GRN", L"B"};
  table.items = {L"Red", L"Green", L"Blue of the sea"};
  table.groups = {L"", L"", L""};
  return table;
}

// Member order matters. The grid is built on host_.top, so host_ must come before grid_, and
// destruction in reverse order takes the grid away while its parent window and the combo it was
// given still exist.
class FormCtrlGridTest : public ::testing::Test {
 protected:
  FormCtrlGridTest() {
    grid_->Move(0, 0, 300, 200);
    grid_->SetCombo(&combo_);
    grid_->Show();
  }
  // Mouse events of an item view go to its viewport, not to the view, so clicks have to be aimed
  // here. The cast is unchecked and relies on the grid's widget being an item view.
  QWidget* Viewport() const { return static_cast<QAbstractItemView*>(grid_->Widget())->viewport(); }

  test::ComboListFixture host_;
  test::MessageRecorder combo_{{msg::kComboRowChosen}};
  std::unique_ptr<kFormCtrlGrid> grid_ = std::make_unique<kFormCtrlGrid>(&host_.top, 5038);
};

// One grid is refilled for each case, so columns or labels left from the case before would show up
// as well, for example when "text in two columns" is followed by the one-column mode 0.
TEST_F(FormCtrlGridTest, FillingShowsTheTableByDisplayMode) {
  struct Case {
    const char* what;
    int mode;
    int suggested;
    std::vector<std::wstring> first;
    std::vector<std::wstring> second;  // empty: one column
  } const cases[] = {
      {"codes", 1, -1, {L"R", L"GRN", L"B"}, {}},
      {"codes with a suggestion: a second column without the label",
       1,
       1,
       {L"R", L"GRN", L"B"},
       {L"", L"", L""}},
      {"texts", 2, -1, {L"Red", L"Green", L"Blue of the sea"}, {}},
      {"texts with a suggestion: the label in the second column",
       2,
       1,
       {L"Red", L"Green", L"Blue of the sea"},
       {L"", kLabel, L""}},
      {"mode 0 counts as texts", 0, -1, {L"Red", L"Green", L"Blue of the sea"}, {}},
      {"code and text", 3, -1, {L"R", L"GRN", L"B"}, {L"Red", L"Green", L"Blue of the sea"}},
      {"code and text with a suggestion",
       3,
       2,
       {L"R", L"GRN", L"B"},
       {L"Red", L"Green", L"Blue of the sea  " + kLabel}},
      {"text and code", 4, -1, {L"Red", L"Green", L"Blue of the sea"}, {L"R", L"GRN", L"B"}},
      {"text and code with a suggestion",
       4,
       0,
       {L"Red  " + kLabel, L"Green", L"Blue of the sea"},
       {L"R", L"GRN", L"B"}},
  };
  // The scroll bar's width doubles as the padding of each column. Were it 0, the width checks
  // below would hold even if no padding was added.
  const int bar = kFormCtrlGrid::VerticalScrollBarWidth();
  ASSERT_GT(bar, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Mode and suggestion go in before the fill, and everything checked afterwards, from column
    // count to size, is read from the filled list.
    grid_->SetDisplayMode(c.mode);
    grid_->SetSuggestedRow(c.suggested);
    const kFormCtrlGrid::Size size = grid_->Fill(Table());
    const int columns = c.second.empty() ? 1 : 2;
    // Fatal on failure, since the texts and widths below are read by these row and column numbers.
    ASSERT_EQ(grid_->ColumnCount(), columns);
    ASSERT_EQ(grid_->RowCount(), 3);
    int widest0 = 0;
    int widest1 = 0;
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(grid_->Text(row, 0), c.first[row]);
      // The expected widths are measured with the grid's own TextWidth, so the test holds whatever
      // font the machine has.
      widest0 = std::max(widest0, grid_->TextWidth(c.first[row]));
      if (columns == 2) {
        EXPECT_EQ(grid_->Text(row, 1), c.second[row]);
        widest1 = std::max(widest1, grid_->TextWidth(c.second[row]));
      }
    }
    // A column is as wide as its widest text plus one bar: with texts up to 60 pixels and a bar of
    // 16 it is 76.
    EXPECT_EQ(grid_->ColumnWidth(0), widest0 + bar);
    // The second bar counts once for the whole list, whatever the number of columns. With widest
    // texts of 60 and 40 and a bar of 16 the total is 60 + 16 + 16 + 40 + 16 = 148.
    int width = widest0 + bar + bar;
    if (columns == 2) {
      EXPECT_EQ(grid_->ColumnWidth(1), widest1 + bar);
      width += widest1 + bar;
    }
    // The height ends half a row below the last row, in whole pixels: rows 20 high with the last
    // bottom at 60 give 70.
    const fw::Rect last = grid_->RowRect(2);
    EXPECT_EQ(size, (kFormCtrlGrid::Size{width, last.bottom + last.Height() / 2}));
    EXPECT_GT(size.height, last.bottom);
  }
}

// The first fill puts three rows in, so the second has to remove them. Two columns remain because
// mode 3 sets them, not the rows. With no text each column is one bar wide, and the list's own bar
// makes three.
TEST_F(FormCtrlGridTest, AnEmptyTableGivesAnEmptyList) {
  grid_->SetDisplayMode(3);
  grid_->Fill(Table());
  const kFormCtrlGrid::Size size = grid_->Fill(kEditTable(L"Empty"));
  EXPECT_EQ(grid_->RowCount(), 0);
  EXPECT_EQ(grid_->ColumnCount(), 2);
  EXPECT_EQ(size.height, 0);
  EXPECT_EQ(size.width, 3 * kFormCtrlGrid::VerticalScrollBarWidth());
}

TEST_F(FormCtrlGridTest, CurrentRowIsHighlightedAndSuggestedRowBlue) {
  grid_->SetDisplayMode(2);
  grid_->SetSuggestedRow(2);
  grid_->Fill(Table());
  grid_->SetCurrentRow(0);

  // Asked from the grid at run time, while the suggested row's colour is a constant whose value is
  // checked below.
  const std::uint32_t highlight = kFormCtrlGrid::HighlightColour();
  struct Case {
    const char* what;
    int row;
    // No value means that the row sets no colour of its own. The suggested row changes its text
    // colour and leaves the background alone.
    std::optional<std::uint32_t> text;
    std::optional<std::uint32_t> background;
  } const cases[] = {
      {"current", 0, kFormCtrlGrid::kCurrentTextColour, highlight},
      {"plain", 1, std::nullopt, std::nullopt},
      {"suggested", 2, kFormCtrlGrid::kSuggestedTextColour, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fw::ui::ListView::RowColours colours = grid_->ColoursOf(c.row);
    EXPECT_EQ(colours.text, c.text);
    EXPECT_EQ(colours.background, c.background);
  }
  // Colours hold red in the lowest byte, then green, then blue, so this value is pure blue and not
  // red.
  EXPECT_EQ(kFormCtrlGrid::kSuggestedTextColour, 0x00FF0000u);

  // As drawn: the current row's background, blue letters in the suggested row.
  const QImage image = grid_->Widget()->grab().toImage();
  const fw::Rect current = grid_->RowRect(0);
  // Takes the packed colour apart from the low byte up: 0x00D77800 would give red 0x00, green 0x78
  // and blue 0xD7.
  const QColor h(static_cast<int>(highlight & 0xFF), static_cast<int>((highlight >> 8) & 0xFF),
                 static_cast<int>((highlight >> 16) & 0xFF));
  // Sampled near the right edge at half height, away from the short text at the left, so that a
  // background pixel is hit and not a letter.
  EXPECT_EQ(image.pixelColor(current.right - 3, (current.top + current.bottom) / 2), h);
  const fw::Rect suggested = grid_->RowRect(2);
  // Letters may be drawn with smoothed edges that blend into the background, so the search takes a
  // clearly blue pixel instead of the exact colour. One is enough, and both loops stop at it.
  bool blue = false;
  for (int y = suggested.top; y < suggested.bottom && !blue; ++y)
    for (int x = suggested.left; x < suggested.right && !blue; ++x) {
      const QColor p = image.pixelColor(x, y);
      blue = p.blue() > 200 && p.red() < 80 && p.green() < 80;
    }
  EXPECT_TRUE(blue);

  // A suggested row that is also current is drawn as current.
  grid_->SetCurrentRow(2);
  // Row 2 is still the suggested row here, so both rules apply to it and the current row's
  // background has to win.
  EXPECT_EQ(grid_->ColoursOf(2).background, highlight);
}

TEST_F(FormCtrlGridTest, ASelectedRowIsPostedToTheComboWhileNotificationsAreOn) {
  grid_->SetDisplayMode(1);
  grid_->Fill(Table());
  // RowRect is relative to the grid's widget while the click is sent to the viewport, hence the
  // mapping. The point lies 5 pixels in from the row's left edge, at half its height.
  const auto centre = [this](int row) {
    const fw::Rect r = grid_->RowRect(row);
    return Viewport()->mapFrom(grid_->Widget(), QPoint(r.left + 5, (r.top + r.bottom) / 2));
  };

  // Off: the row becomes current, the combo hears nothing.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, centre(1));
  // The message is posted, so it arrives when the event loop runs. Without the pump the check for
  // silence would pass even if a message was waiting.
  test::ComboListFixture::Pump();
  EXPECT_EQ(grid_->CurrentRow(), 1);
  EXPECT_TRUE(combo_.heard.empty());

  grid_->SetNotify(true);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, centre(2));
  test::ComboListFixture::Pump();
  EXPECT_EQ(grid_->CurrentRow(), 2);
  // The second number is the row. The third is 1 after this click and 0 in the step below, where
  // the list has no focus.
  EXPECT_EQ(combo_.heard, (std::vector<Posted>{{msg::kComboRowChosen, 2, 1}}));

  // Selected by the program while the list does not have the focus.
  combo_.heard.clear();
  // The clicks may have left the focus in the list, and the last number expected below depends on
  // its absence.
  grid_->Widget()->clearFocus();
  grid_->SetSelection(0);
  test::ComboListFixture::Pump();
  EXPECT_EQ(combo_.heard, (std::vector<Posted>{{msg::kComboRowChosen, 0, 0}}));
}

}  // namespace
}  // namespace formviews_form_ctrl_grid_test
