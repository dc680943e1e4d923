// Tests of the check-list dialog: the caller's texts offered unticked in order, Select All and
// Select None, OK handing back the ticked texts in list order (nothing ticked empties the list)
// and Cancel leaving the list alone.
#include "editor/ChecklistDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"

namespace editor_checklist_dlg_test {
namespace {

// Drives the real dialog modally: each test queues a zero-delay timer callback, then blocks in
// DoModal, and the callback runs inside the dialog's event loop to inspect or tick rows and press
// a button. That press ends the loop, so the button id DoModal returns and the vector given to the
// constructor show the outcome.
class ChecklistDlgTest : public test::EnglishLibraryTest {
 protected:
  static QListWidget* List(kChecklistDlg& dialog) {
    return qobject_cast<QListWidget*>(dialog.Item(kChecklistDlg::kListId));
  }
  // The cast is unchecked, so the id must belong to a push button. The click runs its handlers
  // before returning.
  static void Click(kChecklistDlg& dialog, unsigned id) {
    static_cast<QPushButton*>(dialog.Item(id))->click();
  }
};

TEST_F(ChecklistDlgTest, OffersTheTextsUntickedInOrderUnderThePrompt) {
  std::vector<std::wstring> texts = {L"Width", L"Hidden", L"Label"};
  kChecklistDlg dialog(texts);
  dialog.m_strPrompt = L"Select Grid Columns";
  // Queued before DoModal because that call blocks until a button closes the dialog. Capturing
  // locals by reference works as the test is still inside DoModal when this runs.
  QTimer::singleShot(0, [&] {
    QListWidget* list = List(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(list->item(row)->text().toStdWString(), texts[static_cast<std::size_t>(row)]);
      EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(dialog.GetItemText(kChecklistDlg::kPromptId), L"Select Grid Columns");
    Click(dialog, fw::ui::Dialog::kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdCancel);
}

TEST_F(ChecklistDlgTest, OkHandsBackTheTickedTextsAndCancelNothing) {
  using Action = std::function<void(kChecklistDlg&)>;
  const auto tick = [](std::initializer_list<int> rows) {
    return [rows](kChecklistDlg& dialog) {
      for (int row : rows) List(dialog)->item(row)->setCheckState(Qt::Checked);
    };
  };
  struct Case {
    const char* name;
    Action act;
    int button;
    std::vector<std::wstring> after;
  };
  const std::vector<std::wstring> offered = {L"Width", L"Hidden", L"Label"};
  // Rows 2 and 0 are ticked in that order yet Width comes before Label, which pins list order over
  // tick order. Cancel expects all three texts, unlike OK with nothing ticked, which expects none.
  const std::vector<Case> cases = {
      {"nothing ticked", [](kChecklistDlg&) {}, fw::ui::Dialog::kIdOk, {}},
      {"two ticked", tick({2, 0}), fw::ui::Dialog::kIdOk, {L"Width", L"Label"}},
      {"select all", [](kChecklistDlg& d) { Click(d, kChecklistDlg::kSelectAllId); },
       fw::ui::Dialog::kIdOk, offered},
      {"select none after ticks",
       [&](kChecklistDlg& d) {
         // Ticks two rows first so that Select None has something to clear; otherwise the case
         // would match "nothing ticked".
         tick({0, 1})(d);
         Click(d, kChecklistDlg::kSelectNoneId);
       },
       fw::ui::Dialog::kIdOk,
       {}},
      {"cancel after ticks", tick({1}), fw::ui::Dialog::kIdCancel, offered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, since OK changes the vector the dialog was given.
    std::vector<std::wstring> texts = offered;
    kChecklistDlg dialog(texts);
    QTimer::singleShot(0, [&] {
      c.act(dialog);
      Click(dialog, static_cast<unsigned>(c.button));
    });
    EXPECT_EQ(dialog.DoModal(), c.button);
    EXPECT_EQ(texts, c.after);
  }
}

}  // namespace
}  // namespace editor_checklist_dlg_test
