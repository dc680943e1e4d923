// Tests of the application's message boxes: answers without a user interface, the dialog shown
// under Qt's offscreen platform (title, icon, buttons), the box of an installed handler, the
// records of each message and the texts behind string ids.
#include "app/AppMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/MessageDialog.h"
#include "fw/ui/UiTestApp.h"
#include "resources/StringIds.h"
#include "support/LogFile.h"

namespace app_app_message_box_test {
namespace {

const std::string kScope = "CAppCommon::DisplayEnhancedMessageBox";
const std::string kNoUiRecord = "Logging a MessageBox() invocation made when the UI was disabled:";

struct Asked {
  std::wstring text;
  unsigned flags = 0;
};

class AppMessageBoxTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::StringTable::SetProvider({});
  }
  // Installs a box handler that records what it was asked and answers the answer.
  void InstallHandler(int answer) {
    fw::MessageBox::SetHandler([this, answer](const std::wstring& text, unsigned flags) {
      asked_.push_back({text, flags});
      return answer;
    });
  }

  test::LogCapture log_;
  std::vector<Asked> asked_;
};

struct FlagsCase {
  unsigned flags;
  int answer;
};

// Every button set, with icons that do not change the answer.
const FlagsCase kNoUiCases[] = {
    {0x00, 1}, {0x10, 1}, {0x40, 1}, {0x01, 2},  {0x31, 2},  {0x02, 2},  {0x12, 2},
    {0x03, 7}, {0x23, 7}, {0x04, 7}, {0x24, 7},  {0x05, 2},  {0x15, 2},  {0x06, 2},
    {0x36, 2}, {0x07, 2}, {0x0F, 2}, {0x104, 7}, {0x200, 1}, {0x201, 2},
};

TEST_F(AppMessageBoxTest, WithoutUiEveryBoxAnswersByItsButtonsAndLogs) {
  // A handler is installed but the globals switch the user interface off.
  InstallHandler(fw::kIdYes);
  const app::AppMessageBox box(false);
  for (const auto& c : kNoUiCases) {
    SCOPED_TRACE(c.flags);
    test::LogCapture log;
    const std::wstring text = L"no ui " + std::to_wstring(c.flags);
    EXPECT_EQ(box.DisplayMessageText(text, c.flags), c.answer);
    EXPECT_EQ(log.Count(11, kScope, kNoUiRecord), 1);
    EXPECT_EQ(log.Count(10, kScope, "Content: no ui " + std::to_string(c.flags)), 1);
    EXPECT_EQ(log.Count(10, kScope, "Response: " + std::to_string(c.answer)), 1);
  }
  EXPECT_TRUE(asked_.empty());
}

TEST_F(AppMessageBoxTest, WithoutHandlerTheBoxIsLogOnlyToo) {
  const app::AppMessageBox box(true);
  for (const auto& c : kNoUiCases) {
    SCOPED_TRACE(c.flags);
    test::LogCapture log;
    EXPECT_EQ(box.DisplayMessageText(L"no handler", c.flags), c.answer);
    EXPECT_EQ(log.Count(11, kScope, kNoUiRecord), 1);
    EXPECT_EQ(log.Count(10, kScope, "Response: " + std::to_string(c.answer)), 1);
  }
}

TEST_F(AppMessageBoxTest, NoUiAnswerIsAButtonTheDialogWouldShow) {
  const app::AppMessageBox box(false);
  for (unsigned type = fw::kMbOk; type <= fw::kMbCancelTryContinue; ++type) {
    SCOPED_TRACE(type);
    const std::vector<int> buttons = app::AppMessageBox::Buttons(type);
    const int answer = box.DisplayMessageText(L"set", type);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), answer), buttons.end());
  }
}

TEST_F(AppMessageBoxTest, TextsAreLoggedInOrderAndEmptyOnesLeftOut) {
  const app::AppMessageBox box(false);
  app::EnhancedMessage message;
  message.content = L"The case is locked.";
  message.instruction = L"Open read-only?";
  message.expandedInformation = L"";
  message.footer = L"See the log.";
  message.title = L"Open";
  EXPECT_EQ(box.DisplayEnhancedMessageBox(message, fw::kMbYesNo | fw::kMbIconQuestion), 7);

  auto lines = test::LogLinesContaining(" " + kScope + " (");
  ASSERT_GE(lines.size(), 5u);
  lines.erase(lines.begin(), lines.end() - 5);
  EXPECT_NE(lines[0].find(kNoUiRecord), std::string::npos);
  EXPECT_NE(lines[1].find("Instruction: Open read-only?"), std::string::npos);
  EXPECT_NE(lines[2].find("Content: The case is locked."), std::string::npos);
  EXPECT_NE(lines[3].find("Footer: See the log."), std::string::npos);
  EXPECT_NE(lines[4].find("Response: 7"), std::string::npos);
  EXPECT_EQ(log_.Count(10, kScope, "ExpandedInformation: "), 0);
  // Without a shown box there is no category record.
  EXPECT_EQ(log_.Count(10, kScope, "Logging a question message"), 0);
}

// Without the dialog's task form (no application) the installed handler gets the text and the
// flags.
TEST_F(AppMessageBoxTest, HandlerBoxGetsTextAndFlagsAndAnswersTheButton) {
  const struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {fw::kMbAbortRetryIgnore, fw::kIdAbort},
      {fw::kMbAbortRetryIgnore, fw::kIdRetry},
      {fw::kMbAbortRetryIgnore | fw::kMbIconWarning, fw::kIdIgnore},
      {fw::kMbCancelTryContinue, fw::kIdCancel},
      {fw::kMbCancelTryContinue, fw::kIdTryAgain},
      {fw::kMbCancelTryContinue | fw::kMbDefButton3, fw::kIdContinue},
      {fw::kMbYesNoCancel | fw::kMbIconQuestion, fw::kIdYes},
      {fw::kMbYesNo | fw::kMbIconQuestion, fw::kIdYes},
      {fw::kMbRetryCancel | fw::kMbIconError, fw::kIdRetry},
      {fw::kMbOkCancel, fw::kIdOk},
      {fw::kMbOk | fw::kMbIconInformation, fw::kIdOk},
  };
  const app::AppMessageBox box(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    asked_.clear();
    InstallHandler(c.answer);
    test::LogCapture log;
    EXPECT_EQ(box.DisplayMessageText(L"Gr\u00FC\u00DFe", c.flags), c.answer);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, L"Gr\u00FC\u00DFe");
    EXPECT_EQ(asked_[0].flags, c.flags);
    EXPECT_EQ(log.Count(11, kScope, kNoUiRecord), 0);
    EXPECT_EQ(log.Count(10, kScope,
                        "Content: Gr\xC3\xBC\xC3\x9F"
                        "e"),
              1);
    EXPECT_EQ(log.Count(10, kScope, "Response: " + std::to_string(c.answer)), 1);
  }
}

TEST_F(AppMessageBoxTest, ShownBoxWritesTheCategoryRecordOfItsIcon) {
  const struct {
    unsigned flags;
    int severity;
    const char* record;
  } cases[] = {
      {0x80, 11, "Logging a user message that we sent to a MessageBox():"},
      {0xC0, 11, "Logging a user message that we sent to a MessageBox():"},
      {0x40, 10, "Logging an information message that we sent to a MessageBox():"},
      {0x50, 10, "Logging an information message that we sent to a MessageBox():"},
      {0x30, 11, "Logging a warning message that we sent to a MessageBox():"},
      {0x20, 10, "Logging a question message that we sent to a MessageBox():"},
      {0x24, 10, "Logging a question message that we sent to a MessageBox():"},
      {0x10, 13, "Logging an error message that we sent to a MessageBox():"},
      {0x00, 11, "Logging an unspecified message that we sent to a MessageBox():"},
      {0x05, 11, "Logging an unspecified message that we sent to a MessageBox():"},
  };
  InstallHandler(fw::kIdOk);
  const app::AppMessageBox box(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    test::LogCapture log;
    static_cast<void>(box.DisplayMessageText(L"icon", c.flags));
    EXPECT_EQ(log.Count(c.severity, kScope, c.record), 1);
    EXPECT_EQ(log.Count(c.severity, kScope, "Logging "), 1);
  }
}

TEST_F(AppMessageBoxTest, ShownBoxJoinsInstructionAndContent) {
  InstallHandler(fw::kIdNo);
  const app::AppMessageBox box(true);
  EXPECT_EQ(box.DisplayInstructionMessage(L"The case is locked.", L"Open read-only?", fw::kMbYesNo),
            fw::kIdNo);
  EXPECT_EQ(box.DisplayInstructionMessage(L"", L"Only the instruction", fw::kMbOk), fw::kIdNo);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, L"Open read-only?\n\nThe case is locked.");
  EXPECT_EQ(asked_[1].text, L"Only the instruction");
}

TEST_F(AppMessageBoxTest, ZeroAnswerWritesNoResponse) {
  InstallHandler(0);
  const app::AppMessageBox box(true);
  EXPECT_EQ(box.DisplayMessageText(L"closed", fw::kMbOk), 0);
  EXPECT_EQ(log_.Count(10, kScope, "Content: closed"), 1);
  EXPECT_EQ(log_.Count(10, kScope, "Response: "), 0);
}

TEST_F(AppMessageBoxTest, MessageIdsLoadTheirTextOrTheUnknownMessage) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 5000) return L"Known message";
    if (id == 5001) return L"";
    return std::nullopt;
  });
  const std::wstring unknown = fw::StringTable::Load(ids::strings::kUnknownMessage);
  ASSERT_FALSE(unknown.empty());
  InstallHandler(fw::kIdYes);
  const app::AppMessageBox box(true);
  box.DisplayMessageId(5000, fw::kMbOk);
  box.DisplayMessageId(4242, fw::kMbOk);
  EXPECT_EQ(box.PromptMessageId(5001, fw::kMbYesNo | fw::kMbIconQuestion), fw::kIdYes);
  ASSERT_EQ(asked_.size(), 3u);
  EXPECT_EQ(asked_[0].text, L"Known message");
  EXPECT_EQ(asked_[1].text, unknown);
  EXPECT_EQ(asked_[2].text, unknown);
  EXPECT_EQ(asked_[2].flags, fw::kMbYesNo | fw::kMbIconQuestion);

  const app::AppMessageBox batch(false);
  EXPECT_EQ(batch.PromptMessageId(4242, fw::kMbYesNo), fw::kIdNo);
  EXPECT_EQ(log_.Count(10, kScope, "Content: Unknown Error: The message that was supposed"), 3);
}

TEST_F(AppMessageBoxTest, DisplayMessageBoxOnlyLogs) {
  InstallHandler(fw::kIdOk);
  app::AppMessageBox::DisplayMessageBox(L"Disk full");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(log_.Count(11, "CAppCommon::DisplayMessageBox",
                       "Logging a message sent to a MessageBox when there is no UI: Disk full"),
            1);
}

TEST_F(AppMessageBoxTest, CaptionByIconAndTitle) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == ids::strings::kWarningCaption) return L"Warnung";
    if (id == ids::strings::kErrorCaption) return L"Fehler";
    return std::nullopt;
  });
  const struct {
    unsigned flags;
    const wchar_t* title;
    const wchar_t* caption;
  } cases[] = {
      {fw::kMbIconWarning, L"", L"Pyrelta - Warnung"},
      {fw::kMbIconWarning, L"Save", L"Pyrelta - Save"},
      {fw::kMbIconError, L"", L"Pyrelta - Fehler"},
      {fw::kMbIconError | fw::kMbYesNo, L"", L"Pyrelta - Fehler"},
      {fw::kMbIconError, L"Export", L"Pyrelta - Export"},
      {fw::kMbIconQuestion, L"", L"Pyrelta"},
      {fw::kMbIconInformation, L"", L"Pyrelta"},
      {0x50, L"", L"Pyrelta"},
      {0x80, L"", L"Pyrelta"},
      {fw::kMbOk, L"", L"Pyrelta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(app::AppMessageBox::Caption(c.flags, c.title), c.caption);
  }
  // Without the locale's strings the English words stand in.
  fw::StringTable::SetProvider([](unsigned) { return std::optional<std::wstring>(L""); });
  EXPECT_EQ(app::AppMessageBox::Caption(fw::kMbIconError, L""), L"Pyrelta - Error");
  EXPECT_EQ(app::AppMessageBox::Caption(fw::kMbIconWarning, L""), L"Pyrelta - Warning");
}

// The dialog a user run shows: the message dialog installed as at start-up, an application on
// Qt's offscreen platform.
class AppMessageDialogTest : public AppMessageBoxTest {
 protected:
  void SetUp() override { fw::ui::MessageDialog::Install(L"Pyrelta"); }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

QString Plain(QString text) { return text.remove('&'); }

std::string IconKind(const QMessageBox& box) {
  switch (box.icon()) {
    case QMessageBox::Warning:
      return "warning";
    case QMessageBox::Critical:
      return "error";
    case QMessageBox::Information:
      return "information";
    case QMessageBox::Question:
      return "question";
    default:
      return box.iconPixmap().isNull() ? "none" : "shield";
  }
}

struct Shown {
  std::string icon;
  QString title;
  QString text;
  std::vector<QString> buttons;  // left to right
  QString defaultButton;
  // The expanded information's toggle: its text, whether the information showed, before and
  // after one click; empty without a toggle.
  QString toggleBefore, toggleAfter;
  bool detailsBefore = false, detailsAfter = false;
  QString details, footer;
};

// Waits for the modal box, records what it shows and presses the named button.
void WhenBoxShows(Shown& shown, QString press) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, &shown, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer->stop();
    timer->deleteLater();
    shown.icon = IconKind(*box);
    shown.title = box->windowTitle();
    shown.text = box->text();
    for (QAbstractButton* button : box->buttons()) shown.buttons.push_back(Plain(button->text()));
    if (box->defaultButton()) shown.defaultButton = Plain(box->defaultButton()->text());
    if (auto* toggle = box->findChild<QPushButton*>("expandedToggle")) {
      auto* details = box->findChild<QLabel*>("expandedInformation");
      shown.toggleBefore = toggle->text();
      shown.detailsBefore = details != nullptr && details->isVisible();
      toggle->click();
      shown.toggleAfter = toggle->text();
      shown.detailsAfter = details != nullptr && details->isVisible();
      if (details != nullptr) shown.details = details->text();
    }
    if (auto* footer = box->findChild<QLabel*>("footer")) shown.footer = footer->text();
    for (QAbstractButton* button : box->buttons())
      if (Plain(button->text()) == press) return button->click();
    ADD_FAILURE() << "no button " << press.toStdString();
    box->reject();
  });
  timer->start();
}

TEST_F(AppMessageDialogTest, FlagsChooseIconTitleAndButtonsOfTheShownDialog) {
  const struct {
    unsigned flags;
    const wchar_t* title;  // the title argument
    const char* icon;
    const char* windowTitle;
    std::vector<QString> buttons;
    const char* press;
    int answer;
    int severity;
    const char* record;
  } cases[] = {
      {0x80, L"", "shield", "Pyrelta", {"OK"}, "OK", fw::kIdOk, 11, "a user message"},
      {0xC4, L"", "shield", "Pyrelta", {"Yes", "No"}, "Yes", fw::kIdYes, 11, "a user message"},
      {0x44,
       L"",
       "information",
       "Pyrelta",
       {"Yes", "No"},
       "No",
       fw::kIdNo,
       10,
       "an information message"},
      {0x50, L"", "information", "Pyrelta", {"OK"}, "OK", fw::kIdOk, 10, "an information message"},
      {0x30, L"", "warning", "Pyrelta - Warning", {"OK"}, "OK", fw::kIdOk, 11, "a warning message"},
      {0x31,
       L"Save",
       "warning",
       "Pyrelta - Save",
       {"OK", "Cancel"},
       "Cancel",
       fw::kIdCancel,
       11,
       "a warning message"},
      {0x23,
       L"",
       "question",
       "Pyrelta",
       {"Yes", "No", "Cancel"},
       "Cancel",
       fw::kIdCancel,
       10,
       "a question message"},
      {0x10, L"", "error", "Pyrelta - Error", {"OK"}, "OK", fw::kIdOk, 13, "an error message"},
      {0x15,
       L"Export",
       "error",
       "Pyrelta - Export",
       {"Retry", "Cancel"},
       "Retry",
       fw::kIdRetry,
       13,
       "an error message"},
      {0x00, L"", "warning", "Pyrelta", {"OK"}, "OK", fw::kIdOk, 11, "an unspecified message"},
      {0x02,
       L"",
       "warning",
       "Pyrelta",
       {"Retry", "Cancel", "No"},
       "No",
       fw::kIdNo,
       11,
       "an unspecified message"},
      {0x06,
       L"",
       "warning",
       "Pyrelta",
       {"OK", "Cancel", "Retry"},
       "Retry",
       fw::kIdRetry,
       11,
       "an unspecified message"},
      {0x07,
       L"",
       "warning",
       "Pyrelta",
       {"OK", "Cancel", "Retry"},
       "OK",
       fw::kIdOk,
       11,
       "an unspecified message"},
  };
  const app::AppMessageBox box(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    test::LogCapture log;
    app::EnhancedMessage message;
    message.content = L"The case is locked.";
    message.title = c.title;
    Shown shown;
    WhenBoxShows(shown, c.press);
    EXPECT_EQ(box.DisplayEnhancedMessageBox(message, c.flags), c.answer);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.title, QString::fromUtf8(c.windowTitle));
    EXPECT_EQ(shown.text, "The case is locked.");
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.defaultButton, c.buttons.front());
    EXPECT_EQ(log.Count(c.severity, kScope,
                        std::string("Logging ") + c.record + " that we sent to a MessageBox():"),
              1);
    EXPECT_EQ(log.Count(10, kScope, "Content: The case is locked."), 1);
    EXPECT_EQ(log.Count(10, kScope, "Response: " + std::to_string(c.answer)), 1);
  }
}

// The expanded information opens collapsed under its toggle, whose texts default to "More
// information" and "Less information"; the footer shows under it. The toggle is no answer.
TEST_F(AppMessageDialogTest, ExpandedInformationOpensCollapsedUnderItsToggle) {
  const struct {
    const char* name;
    const wchar_t* expanded;
    const wchar_t* expandedControl;
    const wchar_t* collapsedControl;
    const wchar_t* footer;
    QString toggleBefore, toggleAfter;
  } cases[] = {
      {"default_toggle_texts", L"Start-end tags mismatch at offset 42", L"", L"", L"",
       "More information", "Less information"},
      {"own_toggle_texts", L"offset 42", L"Hide why", L"Show why", L"", "Show why", "Hide why"},
      {"footer_without_expanded_information", L"", L"", L"", L"See the log", "", ""},
  };
  const app::AppMessageBox box(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app::EnhancedMessage message;
    message.instruction = L"Error loading custom list xml.";
    message.expandedInformation = c.expanded;
    message.expandedControlText = c.expandedControl;
    message.collapsedControlText = c.collapsedControl;
    message.footer = c.footer;
    Shown shown;
    WhenBoxShows(shown, "OK");
    EXPECT_EQ(box.DisplayEnhancedMessageBox(message, fw::kMbIconError), fw::kIdOk);
    EXPECT_EQ(shown.buttons, std::vector<QString>{"OK"});
    EXPECT_EQ(shown.toggleBefore, c.toggleBefore);
    EXPECT_EQ(shown.toggleAfter, c.toggleAfter);
    EXPECT_FALSE(shown.detailsBefore);
    EXPECT_EQ(shown.detailsAfter, *c.expanded != L'\0');
    EXPECT_EQ(shown.details, QString::fromWCharArray(c.expanded));
    EXPECT_EQ(shown.footer, QString::fromWCharArray(c.footer));
  }
}

TEST_F(AppMessageDialogTest, CaptionWordsComeFromTheStringTable) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == ids::strings::kWarningCaption) return L"Warnung";
    if (id == ids::strings::kErrorCaption) return L"Fehler";
    return std::nullopt;
  });
  const app::AppMessageBox box(true);
  for (const auto& [flags, title] :
       {std::pair<unsigned, QString>{fw::kMbIconWarning, "Pyrelta - Warnung"},
        std::pair<unsigned, QString>{fw::kMbIconError | fw::kMbYesNo, "Pyrelta - Fehler"}}) {
    Shown shown;
    WhenBoxShows(shown, flags & fw::kMbYesNo ? "No" : "OK");
    static_cast<void>(box.DisplayMessageText(L"text", flags));
    EXPECT_EQ(shown.title, title);
  }
}

}  // namespace
}  // namespace app_app_message_box_test
