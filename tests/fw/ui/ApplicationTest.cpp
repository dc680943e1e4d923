// Tests of the event loop, run once over Qt and once without a Qt application: posted and sent
// messages, idle calls, timers, forgotten targets and the exit code.
#include "fw/ui/Application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_application_test {
namespace {

namespace msg = fw::ui::msg;

// Drives the event loop on the test's own thread: a test queues messages for Recorder targets, or
// installs idle and timer callbacks, then calls Run, which blocks until Quit supplies the exit
// code. SetUp builds a new application for each test, with or without Qt by the bool parameter.
// Recorder logs what it receives as text and turns kQuitMessage into Quit, so a posted message can
// end the loop. Results are checked after Run has returned and worker threads are joined.
constexpr unsigned kQuitMessage = msg::kApp + 1;

// Records the messages it gets; message kQuitMessage ends the loop with wParam as its code.
class Recorder : public fw::ui::MessageTarget {
 public:
  // Answers twice wParam, so a delivered send can be told from the 0 of an undelivered one: 21
  // gives 42.
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    {
      std::lock_guard lock(mutex);
      log.push_back("m" + std::to_string(message) + "/" + std::to_string(wParam) + "/" +
                    std::to_string(lParam));
      threads.push_back(std::this_thread::get_id());
    }
    // The lock's block has already ended, so the application is called without the mutex held.
    if (message == kQuitMessage) fw::ui::Application::Instance()->Quit(static_cast<int>(wParam));
    return static_cast<std::intptr_t>(wParam) * 2;
  }
  std::mutex mutex;
  std::vector<std::string> log;
  std::vector<std::thread::id> threads;
};

class ApplicationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { app = test::MakeTestApp(GetParam()); }
  std::unique_ptr<fw::ui::Application> app;
  Recorder target;
};

TEST_P(ApplicationTest, KnowsWhetherItHasAQtApplication) {
  EXPECT_EQ(fw::ui::Application::Instance(), app.get());
  EXPECT_EQ(app->HasUi(), GetParam());
  EXPECT_EQ(QCoreApplication::instance() != nullptr, GetParam());
}

TEST_P(ApplicationTest, PostedMessagesArriveInOrderAndQuitGivesTheExitCode) {
  EXPECT_FALSE(app->PostMessage(nullptr, 1));
  ASSERT_TRUE(app->PostMessage(&target, msg::kUser, 1, -1));
  ASSERT_TRUE(app->PostMessage(&target, msg::kUser + 1, 2, 20));
  ASSERT_TRUE(app->PostMessage(&target, kQuitMessage, 7));
  ASSERT_TRUE(app->PostMessage(&target, msg::kUser + 2));
  EXPECT_EQ(app->Run(), 7);
  // The quit takes effect once the queue is empty.
  const std::vector<std::string> expected = {"m1024/1/-1", "m1025/2/20", "m32769/7/0", "m1026/0/0"};
  // Each entry is message/wParam/lParam. kUser is 1024, and a parameter left out of PostMessage
  // shows as 0.
  EXPECT_EQ(target.log, expected);
  // A later run starts afresh.
  app->PostMessage(&target, kQuitMessage, 3);
  EXPECT_EQ(app->Run(), 3);
}

TEST_P(ApplicationTest, IdleCallsFollowTheQueueAndStopWhenAnsweredFalse) {
  std::vector<std::string> events;
  app->PostMessage(&target, msg::kUser);
  app->PostMessage(&target, msg::kUser + 1);
  int round = 0;
  // Declared outside the handler because the timer's callback reads the id when it fires, after
  // SetTimer has stored it.
  fw::ui::Application::TimerId timer = 0;
  app->SetIdleHandler([&](long count) {
    events.push_back("idle" + std::to_string(count) + " after " +
                     std::to_string(target.log.size()));
    // True asks for another idle call with the next count; false ends the calls until the loop is
    // woken. Counts 0, 1 and 2 make one round: the first sets the timer, the second quits.
    if (count < 2) return true;
    if (++round == 1) {
      // Nothing until the timer wakes the loop; then the count starts again at 0.
      timer = app->SetTimer(30, [&] {
        events.push_back("timer");
        app->KillTimer(timer);
      });
    } else {
      app->Quit(0);
    }
    return false;
  });
  EXPECT_EQ(app->Run(), 0);
  const std::vector<std::string> expected = {"idle0 after 2", "idle1 after 2", "idle2 after 2",
                                             "timer",         "idle0 after 2", "idle1 after 2",
                                             "idle2 after 2"};
  EXPECT_EQ(events, expected);
}

TEST_P(ApplicationTest, TimersRepeatUntilKilled) {
  int fired = 0;
  fw::ui::Application::TimerId id = app->SetTimer(10, [&] {
    if (++fired == 3) {
      app->KillTimer(id);
      // The second timer waits ten periods of the first, long enough for a timer that survived
      // KillTimer to push fired past 3.
      app->SetTimer(100, [&] { app->Quit(0); });
    }
  });
  ASSERT_NE(id, 0U);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(fired, 3);
}

TEST_P(ApplicationTest, SendMessageWaitsForTheLoopFromAnotherThread) {
  const auto loopThread = std::this_thread::get_id();
  EXPECT_EQ(app->SendMessage(&target, msg::kUser, 5), 10);  // on the loop's thread: at once
  ASSERT_EQ(target.log.size(), 1U);

  std::atomic<std::intptr_t> answer{-1};
  std::thread worker;
  bool started = false;
  app->SetIdleHandler([&](long) {
    // The idle handler can run more than once, and assigning to a std::thread that is still
    // joinable would terminate the program.
    if (!started) {
      started = true;
      worker = std::thread([&] {
        // Blocks the worker until the loop has answered. The quit is posted only afterwards, so
        // answer is stored before Run can return 4.
        answer = app->SendMessage(&target, msg::kUser + 1, 21);
        app->PostMessage(&target, kQuitMessage, 4);
      });
    }
    return false;
  });
  EXPECT_EQ(app->Run(), 4);
  worker.join();
  EXPECT_EQ(answer.load(), 42);
  // Three deliveries: the direct send, the worker's send and the quit message, the last two coming
  // from the other thread.
  ASSERT_EQ(target.threads.size(), 3U);
  for (const auto& thread : target.threads) EXPECT_EQ(thread, loopThread);
}

TEST_P(ApplicationTest, ForgottenTargetsGetNoneOfTheirQueuedMessages) {
  Recorder gone;
  app->PostMessage(&gone, msg::kUser);
  app->PostMessage(&target, msg::kUser + 1);
  app->PostMessage(&gone, msg::kUser + 2);
  // Drops both messages queued for gone so far, 1024 and 1026, but leaves 1025, which lies between
  // them for another target.
  app->ForgetTarget(&gone);
  app->PostMessage(&gone,
                   msg::kUser + 3);  // posted after forgetting: a new object at the same place
  app->PostMessage(&target, kQuitMessage, 0);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(gone.log, std::vector<std::string>{"m1027/0/0"});
  EXPECT_EQ(target.log, (std::vector<std::string>{"m1025/0/0", "m32769/0/0"}));
}

TEST_P(ApplicationTest, SendToATargetForgottenBeforeDeliveryAnswersZero) {
  Recorder gone;
  std::atomic<std::intptr_t> answer{-1};
  std::atomic<bool> queued{false};
  std::thread worker([&] {
    // Set just before the send, since SendMessage doesn't return until it is answered; the sleep
    // below gives the message time to enter the queue.
    queued = true;
    answer = app->SendMessage(&gone, msg::kUser, 9);
  });
  while (!queued) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  app->ForgetTarget(&gone);
  app->PostMessage(&target, kQuitMessage, 0);
  EXPECT_EQ(app->Run(), 0);
  worker.join();
  // Delivery would have answered 18, and -1 would mean that the send never returned.
  EXPECT_EQ(answer.load(), 0);
  EXPECT_TRUE(gone.log.empty());
}

TEST_P(ApplicationTest, PumpMessagesDeliversWhatIsQueuedWithoutWaiting) {
  app->PumpMessages();  // nothing queued: returns at once
  app->PostMessage(&target, msg::kUser);
  app->PostMessage(&target, msg::kUser + 1);
  app->PumpMessages();
  EXPECT_EQ(target.log, (std::vector<std::string>{"m1024/0/0", "m1025/0/0"}));
}

TEST_P(ApplicationTest, LimitedPumpPassesHeldMessagesByAndKeepsTheirOrder) {
  app->PostMessage(&target, msg::kUser, 1);
  app->PostMessage(&target, msg::kHScroll, 2);
  app->PostMessage(&target, msg::kUser + 1, 3);
  // The limit is exclusive: kHScroll (276) passes, while kUser (1024) itself is held.
  app->PumpMessagesBelow(msg::kUser);
  EXPECT_EQ(target.log, (std::vector<std::string>{"m276/2/0"}));
  app->PumpMessages();
  EXPECT_EQ(target.log, (std::vector<std::string>{"m276/2/0", "m1024/1/0", "m1025/3/0"}));
}

INSTANTIATE_TEST_SUITE_P(Loops, ApplicationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Qt" : "Batch"; });

}  // namespace
}  // namespace fw_ui_application_test
