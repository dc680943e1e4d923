// Tests of the application's message boxes: answers without a user interface, the shown box,
// the records of each message and the texts behind string ids.
#include "app/AppMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "support/LogFile.h"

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
    {0x00, 1},  {0x10, 1},  {0x40, 1},  {0x01, 2},  {0x31, 2},  {0x02, 3},  {0x12, 3},
    {0x03, 7},  {0x23, 7},  {0x04, 7},  {0x24, 7},  {0x05, 2},  {0x15, 2},  {0x06, 2},
    {0x36, 2},  {0x07, 2},  {0x0F, 2},  {0x104, 7}, {0x200, 1}, {0x201, 2},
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

TEST_F(AppMessageBoxTest, NoUiAnswerIsAButtonOfTheStandardSet) {
  const std::vector<std::vector<int>> buttons = {
      {fw::kIdOk},
      {fw::kIdOk, fw::kIdCancel},
      {fw::kIdAbort, fw::kIdRetry, fw::kIdIgnore},
      {fw::kIdYes, fw::kIdNo, fw::kIdCancel},
      {fw::kIdYes, fw::kIdNo},
      {fw::kIdRetry, fw::kIdCancel},
      {fw::kIdCancel, fw::kIdTryAgain, fw::kIdContinue},
  };
  const app::AppMessageBox box(false);
  for (unsigned type = 0; type < buttons.size(); ++type) {
    SCOPED_TRACE(type);
    const int answer = box.DisplayMessageText(L"set", type);
    EXPECT_NE(std::find(buttons[type].begin(), buttons[type].end(), answer),
              buttons[type].end());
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

TEST_F(AppMessageBoxTest, ShownBoxGetsTextAndFlagsAndAnswersTheButton) {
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
    EXPECT_EQ(log.Count(10, kScope, "Content: Gr\xC3\xBC\xC3\x9F" "e"), 1);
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
  EXPECT_EQ(box.DisplayInstructionMessage(L"The case is locked.", L"Open read-only?",
                                          fw::kMbYesNo),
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
  const std::wstring unknown = fw::StringTable::Load(40965);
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
    if (id == 2786) return L"Warnung";
    if (id == 40964) return L"Fehler";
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

}  // namespace
