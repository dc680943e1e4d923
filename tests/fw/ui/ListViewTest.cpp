// Tests of the report list control: cells and columns, row rectangles and scrolling a row into
// view, selection changes with whether the user caused them, the owner's row colours as drawn,
// one-click and double-click activation, the hot row, column titles, grid lines, removing a row,
// and the click, row-change and key hooks.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <memory>
#include <utility>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/ListView.h"
#include "fw/ui/VirtualKeys.h"

namespace fw_ui_list_view_test {
namespace {

using fw::ui::ListView;
using fw::ui::Window;

// Thirty rows in a list 120 pixels high, so the later ones start out of view, with columns of 80
// and 60 pixels that tests compute positions from.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    parent_.Move(0, 0, 300, 300);
    list_->Move(0, 0, 200, 120);
    parent_.Show();
    list_->Show();
    list_->AddColumn(80);
    list_->AddColumn(60);
    for (int i = 0; i < 30; ++i) {
      const int row = list_->AddRow(L"code" + std::to_wstring(i));
      list_->SetText(row, 1, L"text" + std::to_wstring(i));
    }
    // Set after the rows are filled, so the record holds nothing from the filling.
    list_->SetSelectionHandler([this](int row, bool byUser) {
      selected_.push_back({row, byUser});
    });
  }

  // Qt item views take mouse events at the viewport, so clicks must be sent there and not to the
  // list widget.
  QWidget* Viewport() const { return static_cast<QAbstractItemView*>(list_->Widget())->viewport(); }
  // The centre of the row in the viewport's coordinates.
  QPoint RowCentre(int row) const {
    // The rectangle is in the list's coordinates and is mapped to the viewport's. Twenty pixels
    // from the left lies within the first column.
    const fw::Rect r = list_->RowRect(row);
    return Viewport()->mapFrom(list_->Widget(), QPoint(r.left + 20, (r.top + r.bottom) / 2));
  }

  // The user's click (or double click) at the point of the viewport.
  void Click(const QPoint& at, bool twice = false) const {
    // A double click is sent as Qt delivers it: press, release, then the double-click event in
    // place of the second press, and a release.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, Viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(Viewport(), &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (!twice) return;
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  Window parent_;
  // Declared after the parent, so the list is destroyed first.
  std::unique_ptr<ListView> list_ = std::make_unique<ListView>(&parent_, 5038);
  std::vector<std::pair<int, bool>> selected_;
};

TEST_F(ListViewTest, CellsColumnsAndOutOfRangeAccess) {
  EXPECT_EQ(list_->ControlId(), 5038u);
  EXPECT_EQ(list_->ColumnCount(), 2);
  EXPECT_EQ(list_->RowCount(), 30);
  EXPECT_EQ(list_->Text(3, 0), L"code3");
  EXPECT_EQ(list_->Text(3, 1), L"text3");
  EXPECT_EQ(list_->ColumnWidth(0), 80);
  EXPECT_EQ(list_->ColumnWidth(1), 60);
  list_->SetColumnWidth(1, 75);
  EXPECT_EQ(list_->ColumnWidth(1), 75);

  // Cells outside the columns or rows are neither written nor read.
  list_->SetText(3, 2, L"x");
  list_->SetText(99, 0, L"x");
  EXPECT_EQ(list_->Text(3, 2), L"");
  EXPECT_EQ(list_->Text(99, 0), L"");
  EXPECT_EQ(list_->ColumnWidth(2), 0);

  EXPECT_GT(list_->TextWidth(L"a longer text"), list_->TextWidth(L"short"));

  // Without columns there are no cells, and the rows go as well.
  list_->DeleteAllColumns();
  EXPECT_EQ(list_->ColumnCount(), 0);
  EXPECT_EQ(list_->RowCount(), 0);
}

TEST_F(ListViewTest, RowRectanglesStackAndEnsureVisibleScrolls) {
  const fw::Rect first = list_->RowRect(0);
  const fw::Rect second = list_->RowRect(1);
  EXPECT_EQ(first.top, 0);
  EXPECT_GT(first.Height(), 0);
  EXPECT_EQ(second.top, first.bottom);
  // The width is the sum of the columns, 80 + 60, and not the list's 200 pixels.
  EXPECT_EQ(first.Width(), 140);  // both columns
  // The rows run from 0 to 29, so both indexes are just outside and give an empty rectangle
  // instead of an error.
  EXPECT_TRUE(list_->RowRect(30).IsEmpty());
  EXPECT_TRUE(list_->RowRect(-1).IsEmpty());
  EXPECT_EQ(list_->RowAt({5, (first.top + first.bottom) / 2}), 0);
  EXPECT_EQ(list_->RowAt({5, (second.top + second.bottom) / 2}), 1);

  // Row 25 lies below the 120-pixel list until it is scrolled into view.
  ASSERT_GT(list_->RowRect(25).bottom, 120);
  list_->EnsureVisible(25);
  const fw::Rect shown = list_->RowRect(25);
  EXPECT_GE(shown.top, 0);
  // Compared with the client area, which may be lower than the list's full height.
  EXPECT_LE(shown.bottom, list_->ClientRect().bottom);
  EXPECT_GT(list_->VerticalScrollBarWidth(), 0);
}

TEST_F(ListViewTest, SelectionTellsWhetherTheUserCausedIt) {
  Click(RowCentre(2));
  EXPECT_EQ(list_->Selection(), 2);
  ASSERT_FALSE(selected_.empty());
  // Only the last report is compared, so earlier ones from the same click would not matter.
  EXPECT_EQ(selected_.back(), std::make_pair(2, true));

  // Set by the owner while the list does not have the focus.
  list_->Widget()->clearFocus();
  selected_.clear();
  list_->SetSelection(4);
  EXPECT_EQ(list_->Selection(), 4);
  EXPECT_EQ(selected_, (std::vector<std::pair<int, bool>>{{4, false}}));

  // Clearing and emptying select nothing and tell nothing.
  selected_.clear();
  list_->SetSelection(-1);
  EXPECT_EQ(list_->Selection(), -1);
  // Selects a row again so that the list is emptied with a selection in place; the report of this
  // call is cleared before that.
  list_->SetSelection(7);
  selected_.clear();
  list_->DeleteAllRows();
  EXPECT_EQ(list_->Selection(), -1);
  EXPECT_TRUE(selected_.empty());
}

TEST_F(ListViewTest, TheOwnersColoursAreDrawnInPlaceOfTheSelection) {
  // The hook is asked per row and fills in only what it wants changed. A background left unset
  // means the list's own colour. Red sits in the lowest byte, so 0x000000FF is drawn as (255, 0,
  // 0).
  list_->SetDrawHook([](int row, ListView::RowColours& colours) {
    if (row == 1) colours.background = 0x000000FFu;  // red
  });
  list_->SetSelection(3);
  EXPECT_EQ(list_->ColoursOf(1).background, 0x000000FFu);
  EXPECT_FALSE(list_->ColoursOf(3).background.has_value());
  EXPECT_FALSE(list_->ColoursOf(99).background.has_value());

  const QImage image = list_->Widget()->grab().toImage();
  const fw::Rect red = list_->RowRect(1);
  const fw::Rect selected = list_->RowRect(3);
  // Sampled at the right of the first column, where no text is drawn.
  EXPECT_EQ(image.pixelColor(75, (red.top + red.bottom) / 2), QColor(255, 0, 0));
  const QColor highlight = list_->Widget()->palette().color(QPalette::Highlight);
  // Row 3 is selected and the hook gives it no colour, yet it must not show the highlight: the
  // owner's hook takes the place of the selection's look.
  EXPECT_NE(image.pixelColor(75, (selected.top + selected.bottom) / 2), highlight);
}

TEST_F(ListViewTest, ActivationByOneClickOrDoubleClick) {
  std::vector<int> activated;
  list_->SetActivateHandler([&](int row) { activated.push_back(row); });

  Click(RowCentre(1));
  EXPECT_TRUE(activated.empty());
  // Contains a single click as well, so exactly one entry shows that only the double click
  // activates.
  Click(RowCentre(1), true);
  EXPECT_EQ(activated, std::vector<int>{1});

  activated.clear();
  list_->SetOneClickActivate(true);
  EXPECT_TRUE(list_->OneClickActivate());
  Click(RowCentre(2));
  EXPECT_EQ(activated, std::vector<int>{2});
}

TEST_F(ListViewTest, TheHotRowFollowsTheMouse) {
  list_->SetHotUnderline(true);
  EXPECT_TRUE(list_->HotUnderline());
  const QPoint over = RowCentre(2);
  // A move with no button held. The viewport gets it directly, so the test does not depend on
  // where the real pointer is.
  QMouseEvent move(QEvent::MouseMove, over, Viewport()->mapToGlobal(over), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Viewport(), &move);
  EXPECT_EQ(list_->HotRow(), 2);
  // Without this the last row would stay hot after the mouse has left the list.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Viewport(), &leave);
  EXPECT_EQ(list_->HotRow(), -1);
}

TEST_F(ListViewTest, ColumnTitlesGridLinesAndRemovingARow) {
  EXPECT_EQ(list_->AddColumn(50, L"Third"), 2);
  EXPECT_EQ(list_->ColumnTitle(2), L"Third");
  EXPECT_EQ(list_->ColumnTitle(0), L"");
  EXPECT_EQ(list_->ColumnTitle(3), L"");
  EXPECT_TRUE(static_cast<QTreeWidget*>(list_->Widget())->isHeaderHidden());

  const fw::Rect row = list_->RowRect(0);
  const QColor line = list_->Widget()->palette().color(QPalette::Midlight);
  // Grabs the list anew at each call, so the two readings show it before and after the lines are
  // switched on. The bottom edge is exclusive, so the row's last line of pixels is at bottom - 1.
  const auto pixel = [&] {
    return list_->Widget()->grab().toImage().pixelColor(40, row.bottom - 1);
  };
  EXPECT_FALSE(list_->GridLines());
  const QColor plain = pixel();
  list_->SetGridLines(true);
  EXPECT_TRUE(list_->GridLines());
  const QColor lined = pixel();
  EXPECT_NE(lined, plain);
  // Compared with a small tolerance, as the drawn colour need not match the palette's exactly.
  EXPECT_NEAR(lined.red(), line.red(), 4);
  EXPECT_NEAR(lined.blue(), line.blue(), 4);

  list_->DeleteRow(1);
  EXPECT_EQ(list_->RowCount(), 29);
  // The rows below move up: what was row 2 is now row 1.
  EXPECT_EQ(list_->Text(1, 0), L"code2");
  list_->DeleteRow(99);
  list_->DeleteRow(-1);
  EXPECT_EQ(list_->RowCount(), 29);

  // Titles go with their columns, so a new first column starts without one.
  list_->DeleteAllColumns();
  list_->AddColumn(40);
  EXPECT_EQ(list_->ColumnTitle(0), L"");
}

TEST_F(ListViewTest, ClicksRowChangesAndKeysReachTheOwner) {
  std::vector<int> clicks;
  std::vector<int> changes;
  std::vector<unsigned> keys;
  list_->SetClickHandler([&](int row) { clicks.push_back(row); });
  list_->SetRowChangeHandler([&](int row) { changes.push_back(row); });
  list_->SetKeyHandler([&](unsigned key) {
    keys.push_back(key);
    // True means the owner took the key. Delete then leaves rows and selection alone, while Down
    // is passed on and moves the selection from 5 to 6.
    return key == fw::ui::vk::kDelete;
  });

  Click(RowCentre(2));
  EXPECT_EQ(clicks, std::vector<int>{2});
  // No row was selected before, so the click changes row 2 only; the next selection changes two
  // rows.
  EXPECT_EQ(changes, std::vector<int>{2});
  changes.clear();
  list_->SetSelection(5);
  EXPECT_EQ(changes, (std::vector<int>{2, 5}));  // row 2 deselected, row 5 selected
  changes.clear();
  list_->SetText(5, 1, L"changed");
  // New text in a cell counts as a change of its row, even without a selection change.
  EXPECT_EQ(changes, std::vector<int>{5});

  // A key the owner takes does nothing more; one it leaves moves the selection.
  const auto press = [&](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(list_->Widget(), &event);
  };
  press(Qt::Key_Delete);
  EXPECT_EQ(list_->RowCount(), 30);
  EXPECT_EQ(list_->Selection(), 5);
  press(Qt::Key_Down);
  EXPECT_EQ(keys, (std::vector<unsigned>{fw::ui::vk::kDelete, fw::ui::vk::kDown}));
  EXPECT_EQ(list_->Selection(), 6);

  // A click below the last row tells -1.
  while (list_->RowCount() > 2) list_->DeleteRow(list_->RowCount() - 1);
  clicks.clear();
  Click(QPoint(20, Viewport()->height() - 5));
  EXPECT_EQ(clicks, std::vector<int>{-1});
}

}  // namespace
}  // namespace fw_ui_list_view_test
