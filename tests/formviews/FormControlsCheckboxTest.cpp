// The form's check box control: a click and Space toggle the bound editor's value and post it,
// Tab, Enter and the arrows move on without toggling, F6 goes to the frame, and losing the
// focus ends the editor once.
#include <gtest/gtest.h>

#include <QTest>

#include <utility>
#include <vector>

#include "FormControlsFixture.h"
#include "formviews/FormControls.h"

namespace formviews_form_controls_checkbox_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormControlsFixture;
using test::Posted;

constexpr int kIndex = 2;
constexpr fw::Rect kPlace{40, 40, 60, 60};

// Every test starts with the box already shown over the item, focused and active, and with an
// empty record of posted messages.
class FormControlsCheckbox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Created());
    item_.Attach(&host_.Form(), kIndex);
    box_ = std::make_unique<kFormCtrlCheckbox>(host_.Form());
    box_->ShowFor(item_, kPlace);
    FormControlsFixture::Pump();
    // Opening may leave messages behind; dropping them lets the tests compare the whole record.
    host_.posted.clear();
  }
  // The pump delivers what the key posted, so callers can check the results at once.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    FormControlsFixture::Key(box_->Widget(), key, modifiers);
    FormControlsFixture::Pump();
  }
  // Posted messages carry the item as a feItem pointer, so the expected value has to go through
  // the same base.
  [[nodiscard]] std::intptr_t ItemParam() {
    return reinterpret_cast<std::intptr_t>(static_cast<feItem*>(&item_));
  }

  FormControlsFixture host_;
  test::TestCheckbox item_;
  std::unique_ptr<kFormCtrlCheckbox> box_;
};

TEST_F(FormControlsCheckbox, ShownBoundFocusedAndActiveRoundTheItem) {
  EXPECT_TRUE(box_->IsVisible());
  EXPECT_TRUE(box_->HasFocus());
  EXPECT_TRUE(box_->IsActive());
  EXPECT_TRUE(box_->IsBoundTo(item_));
  EXPECT_EQ(box_->BoundIndex(), kIndex);
  // The frame stands outside the item.
  const QRect place = box_->Widget()->geometry();
  // The item spans 40 to 60, so the box must begin left of 38 and end right of 62.
  EXPECT_LT(place.left(), kPlace.left - 2);
  EXPECT_GT(place.right(), kPlace.right + 2);
}

TEST_F(FormControlsCheckbox, AClickAndSpaceToggleAndPostTheValue) {
  QTest::mouseClick(box_->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  FormControlsFixture::Pump();
  Key(Qt::Key_Space);
  // The first toggle gives 1 and the second takes it back to 0, which shows that click and key
  // work on the same state.
  EXPECT_EQ(item_.posts, (std::vector<std::pair<int, bool>>{{1, false}, {0, false}}));
  // Toggling goes to the item alone; the form is not asked to move on or to end the editor.
  EXPECT_TRUE(host_.posted.empty());
}

TEST_F(FormControlsCheckbox, KeysThatMoveOnPostTheirMessagesWithoutToggling) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    unsigned expected;
  } const cases[] = {
      {Qt::Key_Tab, Qt::NoModifier, msg::kFormNextEditor},
      {Qt::Key_Backtab, Qt::ShiftModifier, msg::kFormPrevEditor},
      {Qt::Key_Return, Qt::NoModifier, msg::kFormNextEditor},
      {Qt::Key_Return, Qt::ShiftModifier, msg::kFormPrevEditor},
      {Qt::Key_Left, Qt::NoModifier, msg::kFormPrevEditor},
      {Qt::Key_Right, Qt::NoModifier, msg::kFormNextEditor},
      {Qt::Key_Up, Qt::NoModifier, msg::kFormPrevRowItem},
      {Qt::Key_Down, Qt::NoModifier, msg::kFormNextRowItem},
  };
  // The box stays bound through all rows, because these keys only post a request and the form here
  // does not act on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
    host_.posted.clear();
    Key(c.key, c.modifiers);
    EXPECT_EQ(host_.posted, (std::vector<Posted>{{c.expected, kIndex, ItemParam()}}));
  }
  EXPECT_TRUE(item_.posts.empty());
}

TEST_F(FormControlsCheckbox, F6GoesToTheParentFrame) {
  Key(Qt::Key_F6);
  // F6 arrives as a command of the frame, which the fixture records apart from the form's
  // messages.
  EXPECT_EQ(host_.commands, (std::vector<unsigned>{FormControlsFixture::kCmdNextPane}));
}

TEST_F(FormControlsCheckbox, LosingTheFocusEndsTheEditorOnceAndHidingForgetsTheItem) {
  host_.Form().SetFocus();
  FormControlsFixture::Pump();
  // The second round of gaining and losing the focus must add nothing: the first loss already
  // ended the activity, so one message is expected in total.
  box_->SetFocus();
  host_.Form().SetFocus();
  FormControlsFixture::Pump();
  EXPECT_EQ(host_.posted, (std::vector<Posted>{{msg::kFormDeactivateEditor, kIndex, ItemParam()}}));
  EXPECT_FALSE(box_->IsActive());
  // Until this call the box is inactive but still bound. Hiding it releases the item and resets
  // the index.
  box_->HideControl();
  EXPECT_FALSE(box_->IsVisible());
  EXPECT_FALSE(box_->IsBoundTo(item_));
  EXPECT_EQ(box_->BoundIndex(), -1);
  // Unbound, a click changes nothing.
  QTest::mouseClick(box_->Widget(), Qt::LeftButton);
  EXPECT_TRUE(item_.posts.empty());
}

}  // namespace
}  // namespace formviews_form_controls_checkbox_test
