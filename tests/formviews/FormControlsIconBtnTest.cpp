// The icon buttons of button items: the look of each action kind, the label beside the icon on
// wide buttons and as tooltip on narrow ones, the messages a click posts (the kind's, then the
// script event 1807 for all kinds but 3 and 20), toggles and their release, and 1806.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"

namespace formviews_form_controls_icon_btn_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormControlsFixture;
using test::Posted;

// The index owner_ is attached with. It comes back as the wParam of every message the button
// posts, and being non-zero it can't be mistaken for a default Posted.
constexpr int kIndex = 6;

class TestButton : public feBtn {
 public:
  TestButton() : feBtn(LRect{0, 0, 600, -200}, L"Button", 1, 9) {}
};

// LookOf is called without a window or a button. Kinds outside the known range, such as 21 and -3,
// get the same look as kind 0: a push button with icon 3000. Kinds 4 and 20 have icon id 0 and
// rely on their caption, while 15 and 16 have both.
TEST(FormControlsIconBtnLook, KindsGiveTheirTypeIconAndCaption) {
  struct Case {
    int kind;
    int type;
    int icon;
    // True for kinds that show their label at any width; CaptionFor applies the width rule to the
    // others.
    bool labelCaption;
  } const cases[] = {
      {1, CButtonST::kAutoCheckBox, 3048, false}, {11, CButtonST::kAutoCheckBox, 3048, false},
      {2, CButtonST::kPushButton, 3049, false},   {3, CButtonST::kPushButton, 3051, false},
      {6, CButtonST::kPushButton, 3001, false},   {7, CButtonST::kPushButton, 3001, false},
      {10, CButtonST::kPushButton, 3055, false},  {12, CButtonST::kAutoCheckBox, 3001, false},
      {15, CButtonST::kPushButton, 3057, true},   {16, CButtonST::kPushButton, 3058, true},
      {4, CButtonST::kPushButton, 0, true},       {20, CButtonST::kPushButton, 0, true},
      {0, CButtonST::kPushButton, 3000, false},   {21, CButtonST::kPushButton, 3000, false},
      {-3, CButtonST::kPushButton, 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const kFormCtrlIconBtn::Look look = kFormCtrlIconBtn::LookOf(c.kind);
    EXPECT_EQ(look.buttonType, c.type);
    EXPECT_EQ(look.iconId, c.icon);
    EXPECT_EQ(look.labelCaption, c.labelCaption);
  }
}

// The width must exceed twice the height, not just reach it: at height 30 the limit is 60, so 61
// shows the label and 60 does not. An empty label stays empty even at width 200.
TEST(FormControlsIconBtnLook, TheLabelIsTheCaptionOnButtonsMoreThanTwiceAsWideAsHigh) {
  struct Case {
    int kind;
    std::wstring label;
    fw::Rect rect;
    std::wstring caption;
  } const cases[] = {
      {1, L"Now", fw::Rect{0, 0, 61, 30}, L"Now"},   // wider than twice the height
      {1, L"Now", fw::Rect{0, 0, 60, 30}, L""},      // exactly twice: icon only
      {15, L"Add", fw::Rect{0, 0, 20, 30}, L"Add"},  // its kind shows the label anyway
      {4, L"Keep", fw::Rect{0, 0, 20, 30}, L"Keep"}, {0, L"Run", fw::Rect{0, 0, 20, 30}, L""},
      {1, L"", fw::Rect{0, 0, 200, 30}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.rect.Width());
    EXPECT_EQ(kFormCtrlIconBtn::CaptionFor(c.kind, c.label, c.rect), c.caption);
  }
}

class FormControlsIconBtn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Created());
    owner_.Attach(&host_.Form(), kIndex);
  }
  // Replaces the button of an earlier call, so a reference returned before is dangling afterwards.
  // The default rectangle is 40 wide and 24 high; as 40 is not more than 48, only kinds that
  // always show their label have a caption.
  kFormCtrlIconBtn& Make(int kind, const std::wstring& label = L"Go",
                         fw::Rect rect = fw::Rect{30, 40, 70, 64}) {
    button_ = std::make_unique<kFormCtrlIconBtn>(host_.Form(), owner_, label, L"image", L"tip",
                                                 kind, rect, 1100);
    FormControlsFixture::Pump();
    // Cleared after pumping, so that messages still queued from creating the button are dropped
    // too and a test sees only what its own click posts.
    host_.posted.clear();
    return *button_;
  }
  // Needs a button from Make. The point is relative to the button, and pumping delivers the posted
  // messages to the recorders before the caller compares them.
  void Click() {
    QTest::mouseClick(button_->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    FormControlsFixture::Pump();
  }

  FormControlsFixture host_;
  TestButton owner_;
  // Declared last so that it is destroyed first, while the form window and the owner it was built
  // with still exist.
  std::unique_ptr<kFormCtrlIconBtn> button_;
};

// Whole lists are compared, so an extra, missing or swapped message fails. Kind 3 posts its own
// message only. Kind 20 posts the script event once, with the edges in lParam where the other
// kinds send 0. Kinds 0 and 2 have no message of their own and post just the script event.
TEST_F(FormControlsIconBtn, AClickPostsTheKindsMessageWithTheEdgesThenTheScriptEvent) {
  // The right and bottom edges of Make's default rectangle {30, 40, 70, 64}; the two must change
  // together.
  const std::intptr_t edges = msg::MakeLParam(70, 64);
  struct Case {
    int kind;
    std::vector<Posted> expected;
  } const cases[] = {
      {1, {{msg::kFormCalendar, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {3, {{msg::kFormInsertForms, kIndex, edges}}},
      {4, {{msg::kFormRememberValues, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {5, {{msg::kFormForgetValues, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {6, {{msg::kFormItemMenu, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {7, {{msg::kFormCommandLine, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {8, {{msg::kFormRememberRowGroup, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {9, {{msg::kFormLoadRowGroup, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {10, {{msg::kFormCurrentTime, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {11, {{msg::kFormDateTimeDialog, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {12, {{msg::kFormCustomImage, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {13, {{msg::kFormInsertText, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {14, {{msg::kFormRowButton, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {15, {{msg::kFormInsertRowAtBottom, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {16, {{msg::kFormDeleteRow, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {17, {{msg::kFormCloneRow, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {18, {{msg::kFormRememberRow, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {19, {{msg::kFormRestoreRow, kIndex, edges}, {msg::kFormScriptEvent, kIndex, 0}}},
      {20, {{msg::kFormScriptEvent, kIndex, edges}}},
      {2, {{msg::kFormScriptEvent, kIndex, 0}}},
      {0, {{msg::kFormScriptEvent, kIndex, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new button for each case also starts with an empty record and, for toggles, unpressed.
    Make(c.kind);
    Click();
    EXPECT_EQ(host_.posted, c.expected);
  }
}

// The fixture's recorder merely stores the calendar message, so nothing on the form's side lets
// the button up before Release is called. A push button, kind 10, keeps no check after its click.
TEST_F(FormControlsIconBtn, AToggleStaysPressedUntilReleased) {
  kFormCtrlIconBtn& button = Make(1);
  ASSERT_TRUE(button.IsCheckBox());
  Click();
  EXPECT_TRUE(button.GetCheck());
  button.Release();
  EXPECT_FALSE(button.GetCheck());
  // This destroys the first button, so `button` must not be used from here on.
  kFormCtrlIconBtn& push = Make(10);
  EXPECT_FALSE(push.IsCheckBox());
  Click();
  EXPECT_FALSE(push.GetCheck());
}

// Both buttons are 24 high, which puts the limit at 48: the one 30 wide hides its label, the one
// 90 wide shows it. The tooltip is the label "Now", not the L"tip" text that Make passes.
TEST_F(FormControlsIconBtn, ANarrowButtonShowsItsLabelAsTooltipOnHover) {
  kFormCtrlIconBtn& narrow = Make(1, L"Now", fw::Rect{10, 10, 40, 34});
  EXPECT_TRUE(narrow.Widget()->property("text").toString().isEmpty());
  // The enter event is sent directly, so the test does not depend on where the real mouse pointer
  // is. sendEvent returns after handling, so no pumping is needed.
  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), narrow.Widget()->mapToGlobal(QPointF(3, 3)));
  QApplication::sendEvent(narrow.Widget(), &enter);
  EXPECT_EQ(narrow.Widget()->toolTip(), QStringLiteral("Now"));
  kFormCtrlIconBtn& wide = Make(1, L"Now", fw::Rect{10, 10, 100, 34});
  // Also shows that the "text" property exists; a missing one would read as empty and let the
  // check on the narrow button pass for nothing.
  EXPECT_EQ(wide.Widget()->property("text").toString(), QStringLiteral("Now"));
}

// Uses a real opened form instead of the recorders, since the button's state has to come from the
// read-only flag of the item behind its editor.
TEST(FormControlsIconBtnItem, ReadOnlyItemsDisableTheirButtonAnd1806RecomputesIt) {
  InstallFormEditors();
  test::FormEntryFixture fixture;
  // Declared after the fixture so that it goes first, while the document it has opened is still
  // there.
  test::FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  const int index = host.EditorIndex(L"Stamp");
  auto* editor = dynamic_cast<fvBtn*>(host.Form().EditorAt(index));
  ASSERT_NE(editor, nullptr);
  kFormCtrlIconBtn* button = editor->Button();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsEnabled());
  fixture.Item(L"Stamp")->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  // The flag is set on the item, not on the button; this message makes the button read it again.
  button->SendMessage(msg::kFormButtonEnable);
  EXPECT_FALSE(button->IsEnabled());
  // Clearing the flag shows that 1806 works in both directions, and leaves the button enabled so
  // that the last check can fail.
  fixture.Item(L"Stamp")->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, false);
  button->SendMessage(msg::kFormButtonEnable);
  EXPECT_TRUE(button->IsEnabled());
  // The form window passes 1806 on to its children, the buttons among them.
  fixture.Item(L"Stamp")->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  // Nothing is pumped before the check, so the button must be updated by the time this call
  // returns.
  host.Form().PostFormMessage(msg::kFormButtonEnable, 0, 0);
  EXPECT_FALSE(button->IsEnabled());
}

}  // namespace
}  // namespace formviews_form_controls_icon_btn_test
