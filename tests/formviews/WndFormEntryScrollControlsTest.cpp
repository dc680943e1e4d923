// The controls over an attached form entry window when it scrolls: icon buttons and an open
// check box move with their items, and an open text field pushed out of the client area ends.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"

namespace formviews_wnd_form_entry_scroll_controls_test {
namespace {

using test::FormEntryFixture;
using test::FormEntryHost;

class WndFormEntryScrollControls : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormEditors();
    ASSERT_EQ(host_.Open(fixture_), 1);
  }
  void TearDown() override { kEntryEditorFactory::Install(nullptr); }

  [[nodiscard]] int Index(const std::wstring& name) const { return host_.EditorIndex(name); }
  // Where the item lies in the window now (client pixels).
  QRect ItemPlace(const std::wstring& name) {
    const fw::Rect r = host_.Form().ToDeviceRect(host_.Form().EditorAt(Index(name))->Rect());
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
  }

  FormEntryFixture fixture_;
  FormEntryHost host_;
};

TEST_F(WndFormEntryScrollControls, IconButtonsAndTheOpenCheckBoxMoveWithTheirItems) {
  host_.Form().CloseActiveEditor();
  host_.Form().SendMessage(fw::ui::msg::kFormActivateEditor,
                           static_cast<std::uintptr_t>(Index(L"Agree")), 0);
  FormEntryHost::Pump();
  kFormCtrlCheckbox* box = host_.Form().CheckBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsActive());
  auto* stamp = dynamic_cast<fvBtn*>(host_.Form().EditorAt(Index(L"Stamp")));
  ASSERT_NE(stamp, nullptr);
  ASSERT_NE(stamp->Button(), nullptr);
  QWidget* button = stamp->Button()->Widget();
  QWidget* check = box->Widget();
  const QRect buttonBefore = button->geometry();
  const QRect checkBefore = check->geometry();
  const QRect itemBefore = ItemPlace(L"Agree");

  host_.Form().ScrollBy(0, -40);
  FormEntryHost::Pump();
  ASSERT_EQ(ItemPlace(L"Agree"), itemBefore.translated(0, -40));
  EXPECT_EQ(button->geometry(), buttonBefore.translated(0, -40));
  EXPECT_EQ(check->geometry(), checkBefore.translated(0, -40));
  EXPECT_TRUE(box->IsActive());
}

TEST_F(WndFormEntryScrollControls, AnOpenTextFieldScrolledOutOfTheWindowEnds) {
  const int name = Index(L"Name");
  ASSERT_EQ(host_.Form().FocusedIndex(), name);
  feItem* editor = host_.Form().EditorAt(name);
  ASSERT_TRUE(editor->IsActive());

  // Still inside: the field stays open and moves with its item.
  QWidget* edit = host_.Form().EditControl()->Widget();
  const QRect before = edit->geometry();
  host_.Form().ScrollBy(0, -5);
  FormEntryHost::Pump();
  EXPECT_TRUE(editor->IsActive());
  EXPECT_EQ(edit->geometry(), before.translated(0, -5));

  host_.Form().ScrollBy(0, -ItemPlace(L"Name").bottom());
  FormEntryHost::Pump();
  EXPECT_FALSE(editor->IsActive());
}

}  // namespace
}  // namespace formviews_wnd_form_entry_scroll_controls_test
