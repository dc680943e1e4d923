// Tests of objects lent in a sent message's parameters: the receiver reads the sender's own
// object, fills in an out-object the sender then sees, and gets null for null; a posted message
// names one of the receiver's objects by its identity.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Window.h"

namespace fw_ui_borrowed_payload_test {
namespace {

// A private message number of the tests' own.
constexpr unsigned kLend = 32700;

class BorrowedPayloadTest : public ::testing::Test {
 protected:
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::Window window_;
};

// The receiver copies the lent text (lParam) into the lent out-text (wParam): both are the
// sender's own objects, so the sender sees the copy once SendMessage returns.
TEST_F(BorrowedPayloadTest, ReceiverReadsAndFillsTheSendersObjects) {
  const std::wstring* seen = nullptr;
  window_.SetMessageHandler(kLend, [&seen](std::uintptr_t w, std::intptr_t l) {
    const auto* text = fw::ui::Borrowed<const std::wstring>(l);
    auto* out = fw::ui::Borrowed<std::wstring>(w);
    seen = text;
    if (text == nullptr || out == nullptr) return std::intptr_t{0};
    *out = *text + L" read";
    return std::intptr_t{1};
  });
  const std::wstring text = L"Scene 1";
  std::wstring out;
  EXPECT_EQ(
      window_.SendMessage(kLend, fw::ui::PassBorrowedWParam(&out), fw::ui::PassBorrowed(&text)), 1);
  EXPECT_EQ(seen, &text);
  EXPECT_EQ(out, L"Scene 1 read");
}

TEST_F(BorrowedPayloadTest, NullIsLentAsZeroAndReadBackAsNull) {
  const std::wstring* none = nullptr;
  EXPECT_EQ(fw::ui::PassBorrowed(none), 0);
  EXPECT_EQ(fw::ui::PassBorrowedWParam(none), 0U);
  EXPECT_EQ(fw::ui::Borrowed<const std::wstring>(std::intptr_t{0}), nullptr);
  EXPECT_EQ(fw::ui::Borrowed<const std::wstring>(std::uintptr_t{0}), nullptr);
  std::wstring out = L"kept";
  window_.SetMessageHandler(kLend, [](std::uintptr_t w, std::intptr_t l) {
    auto* target = fw::ui::Borrowed<std::wstring>(w);
    if (target != nullptr && fw::ui::Borrowed<const std::wstring>(l) == nullptr) target->clear();
    return std::intptr_t{0};
  });
  static_cast<void>(
      window_.SendMessage(kLend, fw::ui::PassBorrowedWParam(&out), fw::ui::PassBorrowed(none)));
  EXPECT_TRUE(out.empty());
}

// The receiver knows its requests; a request named in a posted message is found among them
// although another one is gone before the message arrives.
TEST_F(BorrowedPayloadTest, PostedIdentityNamesOneOfTheReceiversObjects) {
  std::vector<std::unique_ptr<std::wstring>> held;
  held.push_back(std::make_unique<std::wstring>(L"first"));
  held.push_back(std::make_unique<std::wstring>(L"second"));
  std::wstring found;
  window_.SetMessageHandler(kLend, [&](std::uintptr_t, std::intptr_t l) {
    for (const auto& request : held) {
      if (fw::ui::PassIdentity(request.get()) == l) found = *request;
    }
    return std::intptr_t{0};
  });
  ASSERT_TRUE(window_.PostMessage(kLend, 0, fw::ui::PassIdentity(held[1].get())));
  held.erase(held.begin());
  app_->Quit(0);
  static_cast<void>(app_->Run());
  EXPECT_EQ(found, L"second");
}

}  // namespace
}  // namespace fw_ui_borrowed_payload_test
