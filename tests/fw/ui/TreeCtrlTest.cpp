// Tests of the tree control: items under parents, stale and foreign handles, the selection, and
// the highlighted item drawn in its colours over the selected item's text, with and without the
// focus.
#include <gtest/gtest.h>

#include <QImage>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/TreeCtrl.h"

namespace fw_ui_tree_ctrl_test {
namespace {

using fw::ui::TreeCtrl;
using fw::ui::Window;

constexpr std::uint32_t kFill = 0x00F2E1D5;  // RGB(213, 225, 242)

class TreeCtrlTest : public ::testing::Test {
 protected:
  TreeCtrlTest() {
    parent_.Move(0, 0, 300, 300);
    tree_->Move(0, 0, 240, 200);
    parent_.Show();
    tree_->Show();
    forms_ = tree_->InsertItem(L"Forms");
    first_ = tree_->InsertItem(L"Incident", forms_);
    second_ = tree_->InsertItem(L"Vehicles", forms_);
    photos_ = tree_->InsertItem(L"Photos");
    tree_->Expand(forms_);
  }

  // The colour drawn near the right end of the item's text rectangle, inside its one-pixel rim.
  QColor ColourBesideText(TreeCtrl::Item item) const {
    const fw::Rect box = tree_->TextRect(item);
    const QImage image = tree_->Widget()->grab().toImage();
    return image.pixelColor(box.right - 4, (box.top + box.bottom) / 2);
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  Window parent_;
  std::unique_ptr<TreeCtrl> tree_ = std::make_unique<TreeCtrl>(&parent_, 7);
  TreeCtrl::Item forms_ = 0, first_ = 0, second_ = 0, photos_ = 0;
};

TEST_F(TreeCtrlTest, ItemsLiveUnderTheirParentsAndStaleHandlesAreRefused) {
  EXPECT_EQ(tree_->ControlId(), 7U);
  EXPECT_EQ(tree_->Children(0), (std::vector<TreeCtrl::Item>{forms_, photos_}));
  EXPECT_EQ(tree_->Children(forms_), (std::vector<TreeCtrl::Item>{first_, second_}));
  EXPECT_EQ(tree_->Text(second_), L"Vehicles");
  const TreeCtrl::Item stale = first_;
  tree_->DeleteAllItems();
  EXPECT_TRUE(tree_->Children(0).empty());
  EXPECT_EQ(tree_->Text(stale), L"");
  EXPECT_EQ(tree_->InsertItem(L"orphan", stale), 0U);
  EXPECT_TRUE(tree_->TextRect(stale).IsEmpty());
}

TEST_F(TreeCtrlTest, SelectionFollowsTheHandleAndZeroClearsIt) {
  tree_->Select(second_);
  EXPECT_EQ(tree_->Selected(), second_);
  tree_->Select(photos_ + 1);  // no item of this tree
  EXPECT_EQ(tree_->Selected(), second_);
  tree_->Select(0);
  EXPECT_EQ(tree_->Selected(), 0U);
}

TEST_F(TreeCtrlTest, TheHighlightedItemKeepsItsFillWithoutTheFocus) {
  tree_->SetHighlightColours(kFill, 0);
  QWidget elsewhere;
  elsewhere.show();
  struct Case {
    const char* name;
    bool highlight;  // the selected item is highlighted
    bool focused;
    bool filled;
  } cases[] = {
      {"highlighted, focus elsewhere", true, false, true},
      {"highlighted, focused", true, true, true},
      {"not highlighted", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_->Select(first_);
    tree_->SetHighlightedItem(c.highlight ? first_ : 0);
    if (c.focused) {
      tree_->Widget()->setFocus();
    } else {
      elsewhere.setFocus();
    }
    EXPECT_EQ(ColourBesideText(first_) == QColor(213, 225, 242), c.filled);
    // Other items keep the default look.
    EXPECT_NE(ColourBesideText(second_), QColor(213, 225, 242));
  }
}

// A press and release of the button at the widget's point, as the window system sends them.
void ClickAt(QWidget* widget, Qt::MouseButton button, QPoint at) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// A press on the viewport reaches onPress with the item under it before the control selects;
// taking the press keeps the selection; a selection change is reported.
TEST_F(TreeCtrlTest, PressesAndSelectionChangesAreReported) {
  std::vector<std::pair<TreeCtrl::Item, bool>> presses;
  bool take = false;
  tree_->onPress = [&](TreeCtrl::Item item, bool right) {
    presses.emplace_back(item, right);
    return take;
  };
  int changes = 0;
  tree_->onSelChanged = [&changes] { ++changes; };
  QWidget* viewport = tree_->Widget()->findChild<QWidget*>("qt_scrollarea_viewport");
  ASSERT_NE(viewport, nullptr);
  const fw::Rect box = tree_->TextRect(second_);
  const QPoint at = viewport->mapFrom(
      tree_->Widget(), QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  EXPECT_EQ(tree_->ItemAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2}), second_);
  ClickAt(viewport, Qt::LeftButton, at);
  EXPECT_EQ(presses, (std::vector<std::pair<TreeCtrl::Item, bool>>{{second_, false}}));
  EXPECT_EQ(tree_->Selected(), second_);
  EXPECT_EQ(changes, 1);
  take = true;
  tree_->Select(first_);
  EXPECT_EQ(changes, 2);
  ClickAt(viewport, Qt::RightButton, at);
  EXPECT_EQ(presses.back(), std::make_pair(second_, true));
  EXPECT_EQ(tree_->Selected(), first_);  // taken: the control did not select
  EXPECT_EQ(changes, 2);
}

TEST_F(TreeCtrlTest, TextsExpansionAndRowHeight) {
  tree_->SetItemText(first_, L" Incident (Car) ");
  EXPECT_EQ(tree_->Text(first_), L" Incident (Car) ");
  EXPECT_TRUE(tree_->IsExpanded(forms_));
  tree_->Collapse(forms_);
  EXPECT_FALSE(tree_->IsExpanded(forms_));
  EXPECT_FALSE(tree_->IsExpanded(photos_ + 1));
  EXPECT_GT(tree_->ItemHeight(), 0);
  EXPECT_EQ(tree_->ItemAt({5, 199}), 0U);  // below the last row
}

}  // namespace
}  // namespace fw_ui_tree_ctrl_test
