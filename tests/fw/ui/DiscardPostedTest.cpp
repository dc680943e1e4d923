// Removing posted messages of one number for one target, over Qt and without a Qt application:
// queued ones, ones a limited pump holds back, and none of other targets, numbers or later posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/Application.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_discard_posted_test {
namespace {

namespace msg = fw::ui::msg;

constexpr unsigned kRecheck = 1841;
constexpr unsigned kQuit = msg::kApp + 1;

// Records "name:message/wParam"; kQuit ends the loop. A handler may run before recording.
class Target : public fw::ui::MessageTarget {
 public:
  Target(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
    log_.push_back(name_ + ":" + std::to_string(message) + "/" + std::to_string(wParam));
    if (onMessage) onMessage(message);
    if (message == kQuit) fw::ui::Application::Instance()->Quit(0);
    return 0;
  }
  std::function<void(unsigned)> onMessage;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class DiscardPostedTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { app = test::MakeTestApp(GetParam()); }
  std::unique_ptr<fw::ui::Application> app;
  std::vector<std::string> log;
  Target edit{"edit", log};
  Target other{"other", log};
};

TEST_P(DiscardPostedTest, RemovesOnlyThatNumberForThatTargetPostedBefore) {
  app->PostMessage(&edit, kRecheck, 1);
  app->PostMessage(&other, kRecheck, 2);
  app->PostMessage(&edit, msg::kUser, 3);
  app->PostMessage(&edit, kRecheck, 4);
  app->DiscardPosted(&edit, kRecheck);
  app->PostMessage(&edit, kRecheck, 5);  // a new request after the removal stays
  app->PostMessage(&edit, kQuit);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"other:1841/2", "edit:1024/3", "edit:1841/5",
                                           "edit:32769/0"}));
}

TEST_P(DiscardPostedTest, NothingQueuedOrANullTargetChangesNothing) {
  app->DiscardPosted(&edit, kRecheck);
  app->DiscardPosted(nullptr, kRecheck);
  app->PostMessage(&edit, kRecheck, 1);
  app->PostMessage(&edit, kQuit);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit:1841/1", "edit:32769/0"}));
}

TEST_P(DiscardPostedTest, RemovesMessagesALimitedPumpHoldsBack) {
  app->PostMessage(&edit, kRecheck, 1);
  app->PostMessage(&edit, msg::kUser + 1, 2);
  app->PostMessage(&other, msg::kKeyDown, 3);
  // Runs inside the pump, after the held messages were set aside.
  other.onMessage = [&](unsigned) { app->DiscardPosted(&edit, kRecheck); };
  app->PumpMessagesBelow(msg::kUser);
  other.onMessage = nullptr;
  app->PostMessage(&edit, kQuit);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"other:256/3", "edit:1025/2", "edit:32769/0"}));
}

// The removed messages leave the count of queued ones, so forgetting the target drops exactly
// what is left and a later post to a new object at the same place arrives.
TEST_P(DiscardPostedTest, ForgettingATargetAfterADiscardDropsOnlyWhatIsLeft) {
  app->PostMessage(&edit, kRecheck, 1);
  app->PostMessage(&edit, msg::kUser, 2);
  app->DiscardPosted(&edit, kRecheck);
  app->ForgetTarget(&edit);
  app->PostMessage(&edit, msg::kUser + 1, 3);
  app->PostMessage(&other, kQuit);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit:1025/3", "other:32769/0"}));
}

// Every removed message's payload comes back once, queued or held; delivered ones keep theirs.
TEST_P(DiscardPostedTest, GivesEachRemovedMessagesPayloadBack) {
  std::vector<std::string> released;
  const auto release = [&](std::uintptr_t w, std::intptr_t l) {
    released.push_back(std::to_string(w) + ":" + std::to_string(l));
  };
  app->PostMessage(&edit, kRecheck, 1, 11);
  app->PostMessage(&edit, msg::kUser + 1, 2, 22);
  app->PostMessage(&other, msg::kKeyDown, 3);
  other.onMessage = [&](unsigned) { app->DiscardPosted(&edit, msg::kUser + 1, release); };
  app->PumpMessagesBelow(msg::kUser);  // the held kUser + 1 goes at once
  other.onMessage = nullptr;
  EXPECT_EQ(released, (std::vector<std::string>{"2:22"}));
  app->PostMessage(&edit, kRecheck, 4, 44);
  app->DiscardPosted(&edit, kRecheck, release);
  app->PostMessage(&edit, kRecheck, 5, 55);
  app->PostMessage(&edit, kQuit);
  EXPECT_EQ(app->Run(), 0);
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{"1:11", "2:22", "4:44"}));
  EXPECT_EQ(log, (std::vector<std::string>{"other:256/3", "edit:1841/5", "edit:32769/0"}));
}

INSTANTIATE_TEST_SUITE_P(Loops, DiscardPostedTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Qt" : "Batch"; });

}  // namespace
}  // namespace fw_ui_discard_posted_test
