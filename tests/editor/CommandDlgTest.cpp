// Tests of the command prompt: the prompt shown read-only and as the title, the typed command
// read back after OK, and Cancel.
#include "editor/CommandDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <string>

#include "support/EnglishLibrary.h"

namespace editor_command_dlg_test {
namespace {

// Runs the command prompt modally once per closing button, with a queued callback that checks the
// fields, types a command and presses the button from inside the dialog's event loop. What DoModal
// returns and what m_strCommand then holds are compared with the case.
class CommandDlgTest : public test::EnglishLibraryTest {};

TEST_F(CommandDlgTest, OkReadsTheTypedCommandAndCancelLeavesIt) {
  struct Case {
    const char* name;
    int button;
    std::wstring command;
  };
  // Both cases type the same text, so the empty string expected after Cancel shows that the typed
  // command is not copied back.
  for (const Case& c : {Case{"ok", fw::ui::Dialog::kIdOk, L"report name"},
                        Case{"cancel", fw::ui::Dialog::kIdCancel, L""}}) {
    SCOPED_TRACE(c.name);
    kCommandDlg dialog;
    dialog.m_strPrompt = L"Enter layer command";
    QTimer::singleShot(0, [&] {
      auto* prompt = qobject_cast<QLineEdit*>(dialog.Item(kCommandDlg::kPromptId));
      auto* edit = qobject_cast<QLineEdit*>(dialog.Item(kCommandDlg::kCommandId));
      ASSERT_NE(prompt, nullptr);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(prompt->text().toStdWString(), L"Enter layer command");
      EXPECT_TRUE(prompt->isReadOnly());
      EXPECT_EQ(dialog.Widget()->windowTitle().toStdWString(), L"Enter layer command");
      EXPECT_TRUE(edit->text().isEmpty());
      edit->setText(QStringLiteral("report name"));
      // Comes last because the click ends the modal loop, after which the checks below DoModal
      // run.
      static_cast<QPushButton*>(dialog.Item(static_cast<unsigned>(c.button)))->click();
    });
    EXPECT_EQ(dialog.DoModal(), c.button);
    EXPECT_EQ(dialog.m_strCommand, c.command);
  }
}

}  // namespace
}  // namespace editor_command_dlg_test
