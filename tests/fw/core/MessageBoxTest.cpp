// Tests of the message box hook: default answers, the handler and the record of every message.
#include "fw/core/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fw/core/Diagnostics.h"

namespace fw_core_message_box_test {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::Diagnostics::SetSink({});
  }
};

TEST_F(MessageBoxTest, DefaultAnswerTakesTheNoOrCancelPath) {
  struct Case {
    unsigned flags;
    int answer;
  };
  const Case cases[] = {
      {fw::kMbOk, fw::kIdOk},
      {fw::kMbOkCancel, fw::kIdCancel},
      {fw::kMbAbortRetryIgnore, fw::kIdAbort},
      {fw::kMbYesNoCancel, fw::kIdNo},
      {fw::kMbYesNo, fw::kIdNo},
      {fw::kMbRetryCancel, fw::kIdCancel},
      {fw::kMbCancelTryContinue, fw::kIdCancel},
      // Default buttons and icons do not change the answer.
      {fw::kMbOk | fw::kMbDefButton2, fw::kIdOk},
      {fw::kMbYesNo | fw::kMbIconQuestion, fw::kIdNo},
      {fw::kMbAbortRetryIgnore | fw::kMbDefButton3, fw::kIdAbort},
      {fw::kMbCancelTryContinue | fw::kMbDefButton2, fw::kIdCancel},
      {fw::kMbOkCancel | fw::kMbIconWarning, fw::kIdCancel},
      // Button-set values without a standard set.
      {0x7, fw::kIdCancel},
      {0xF | fw::kMbIconError, fw::kIdCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(fw::MessageBox::DefaultAnswer(c.flags), c.answer);
  }
}

TEST_F(MessageBoxTest, WithoutHandlerShowAnswersTheNoUiAnswer) {
  EXPECT_FALSE(fw::MessageBox::HasHandler());
  EXPECT_EQ(fw::MessageBox::Show(L"Save changes?", fw::kMbYesNoCancel | fw::kMbDefButton2),
            fw::kIdNo);
  EXPECT_EQ(fw::MessageBox::Show(L"Done.", fw::kMbOk | fw::kMbIconInformation), fw::kIdOk);
}

TEST_F(MessageBoxTest, HandlerAnswersAndSeesTextAndFlags) {
  std::wstring seenText;
  unsigned seenFlags = 0;
  int calls = 0;
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    seenText = text;
    seenFlags = flags;
    ++calls;
    return static_cast<int>(fw::kIdCancel);
  });
  ASSERT_TRUE(fw::MessageBox::HasHandler());

  const unsigned flags = fw::kMbYesNoCancel | fw::kMbIconQuestion | fw::kMbDefButton2;
  EXPECT_EQ(fw::MessageBox::Show(L"\u00DCberschreiben?", flags), fw::kIdCancel);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenText, L"\u00DCberschreiben?");
  EXPECT_EQ(seenFlags, flags);

  fw::MessageBox::SetHandler({});
  EXPECT_FALSE(fw::MessageBox::HasHandler());
  EXPECT_EQ(fw::MessageBox::Show(L"again", flags), fw::kIdNo);
  EXPECT_EQ(calls, 1);
}

TEST_F(MessageBoxTest, EveryMessageIsRecorded) {
  std::wstring recorded;
  int records = 0;
  fw::Diagnostics::SetSink([&](int, std::string_view, const char*, int, std::wstring_view text) {
    recorded = text;
    ++records;
  });
  (void)fw::MessageBox::Show(L"without handler", fw::kMbOk);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(recorded, L"without handler");

  fw::MessageBox::SetHandler(
      [](const std::wstring&, unsigned) { return static_cast<int>(fw::kIdOk); });
  (void)fw::MessageBox::Show(L"with handler", fw::kMbOk);
  EXPECT_EQ(records, 2);
  EXPECT_EQ(recorded, L"with handler");
}

}  // namespace
}  // namespace fw_core_message_box_test
