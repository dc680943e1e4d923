// Wait steps over Qt and without a Qt application: the named numbers go, every other posted
// message waits for after the step in its order, timers run, done ends a step early, forgotten
// targets and discards reach held messages, and user input waits too (Qt).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_wait_step_test {
namespace {

namespace msg = fw::ui::msg;

// A page answer, the number a step names; other numbers stay queued.
constexpr unsigned kAnswer = 0x7FFF;
constexpr unsigned kRecheck = 1841;
constexpr unsigned kQuit = msg::kApp + 1;
constexpr unsigned kNamed[] = {msg::kTimer, kAnswer};
// A step that its done condition ends long before.
constexpr unsigned kLong = 5000;

// Records "name:message/wParam"; kQuit ends the loop. A handler may run after recording.
class Target : public fw::ui::MessageTarget {
 public:
  Target(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
    log_.push_back(name_ + ":" + std::to_string(message) + "/" + std::to_string(wParam));
    if (onMessage) onMessage(message, wParam);
    if (message == kQuit) fw::ui::Application::Instance()->Quit(0);
    return static_cast<std::intptr_t>(wParam) * 2;
  }
  std::function<void(unsigned, std::uintptr_t)> onMessage;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

std::string Entry(const char* name, unsigned message, std::uintptr_t wParam) {
  return std::string(name) + ":" + std::to_string(message) + "/" + std::to_string(wParam);
}

class WaitStepTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { app = test::MakeTestApp(GetParam()); }
  // Runs the loop until what is queued so far is delivered.
  void Drain() {
    app->PostMessage(&page, kQuit);
    ASSERT_EQ(app->Run(), 0);
  }
  // A done condition: the answer with this wParam has arrived.
  std::function<bool()> Answered(std::uintptr_t wParam) {
    return [this, wParam] {
      return std::find(log.begin(), log.end(), Entry("page", kAnswer, wParam)) != log.end();
    };
  }

  std::unique_ptr<fw::ui::Application> app;
  std::vector<std::string> log;
  Target page{"page", log};
  Target gone{"gone", log};
};

TEST_P(WaitStepTest, NamedMessagesGoAndDoneEndsTheStep) {
  app->PostMessage(&page, msg::kUser, 1);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&page, kAnswer, 3);  // after done: waits like the others
  app->PostMessage(&page, msg::kUser, 4);
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, Answered(2)));
  EXPECT_EQ(log, std::vector<std::string>{"page:32767/2"});
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"page:32767/2", "page:1024/1", "page:32767/3",
                                           "page:1024/4", "page:32769/0"}));
}

// Also a pump run from inside the step delivers only the step's numbers.
TEST_P(WaitStepTest, OtherNumbersWaitForTheStepAndKeepTheirOrder) {
  app->PostMessage(&page, msg::kUser, 1);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&page, msg::kUser + 1, 3);
  page.onMessage = [&](unsigned message, std::uintptr_t wParam) {
    if (message != kAnswer || wParam != 2) return;
    app->PostMessage(&page, msg::kUser + 2, 4);
    app->PostMessage(&page, kAnswer, 5);
    app->PumpMessages();
  };
  EXPECT_TRUE(app->WaitStep(100, kNamed));
  page.onMessage = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"page:32767/2", "page:32767/5"}));
  app->PostMessage(&page, msg::kUser + 3, 6);
  Drain();
  EXPECT_EQ(log,
            (std::vector<std::string>{"page:32767/2", "page:32767/5", "page:1024/1", "page:1025/3",
                                      "page:1026/4", "page:1027/6", "page:32769/0"}));
}

TEST_P(WaitStepTest, ApplicationTimersRunDuringTheStep) {
  int fired = 0;
  const fw::ui::Application::TimerId timer = app->SetTimer(10, [&] {
    if (++fired == 2) app->PostMessage(&page, kAnswer, 1);
  });
  ASSERT_NE(timer, 0U);
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, Answered(1)));
  app->KillTimer(timer);
  EXPECT_GE(fired, 2);
  EXPECT_EQ(log, std::vector<std::string>{"page:32767/1"});
}

// Queued and held messages of the forgotten target go; ones posted after the forget are for a new
// object at the same place and arrive, a named one still during the step.
TEST_P(WaitStepTest, ForgettingATargetDropsItsHeldMessages) {
  app->PostMessage(&gone, msg::kUser, 1);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&gone, msg::kUser, 3);
  app->PostMessage(&gone, kAnswer, 4);
  page.onMessage = [&](unsigned message, std::uintptr_t) {
    if (message != kAnswer) return;
    app->ForgetTarget(&gone);
    app->PostMessage(&gone, msg::kUser, 5);
    app->PostMessage(&gone, kAnswer, 6);
  };
  const std::string renewed = Entry("gone", kAnswer, 6);
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, [&] { return log.back() == renewed; }));
  page.onMessage = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"page:32767/2", renewed}));
  Drain();
  EXPECT_EQ(log,
            (std::vector<std::string>{"page:32767/2", renewed, "gone:1024/5", "page:32769/0"}));
}

TEST_P(WaitStepTest, DiscardsRemoveHeldMessagesAndGiveTheirPayloadsBack) {
  std::vector<std::string> released;
  app->PostMessage(&page, kRecheck, 1, 11);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&page, kRecheck, 3, 33);
  page.onMessage = [&](unsigned message, std::uintptr_t) {
    if (message != kAnswer) return;
    app->DiscardPosted(&page, kRecheck, [&](std::uintptr_t w, std::intptr_t l) {
      released.push_back(std::to_string(w) + ":" + std::to_string(l));
    });
    app->PostMessage(&page, kRecheck, 4, 44);  // a new request after the removal stays
  };
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, Answered(2)));
  page.onMessage = nullptr;
  Drain();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{"1:11", "3:33"}));
  EXPECT_EQ(log, (std::vector<std::string>{"page:32767/2", "page:1841/4", "page:32769/0"}));
}

// Their senders wait, so a wait must not keep them.
TEST_P(WaitStepTest, MessagesSentFromAnotherThreadAreDelivered) {
  std::atomic<std::intptr_t> answer{-1};
  std::thread worker([&] { answer = app->SendMessage(&page, msg::kUser, 21); });
  const std::string sent = Entry("page", msg::kUser, 21);
  const auto arrived = [&] { return std::find(log.begin(), log.end(), sent) != log.end(); };
  for (int step = 0; step < 200 && !arrived(); ++step) (void)app->WaitStep(50, kNamed, arrived);
  worker.join();
  EXPECT_EQ(answer.load(), 42);
  EXPECT_EQ(log, std::vector<std::string>{sent});
}

TEST_P(WaitStepTest, AStepWithoutMessagesTakesItsTime) {
  app->PostMessage(&page, msg::kUser, 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(app->WaitStep(100, kNamed, Answered(1)));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_TRUE(log.empty());
}

TEST_P(WaitStepTest, AStepOfNoTimeDeliversWhatIsQueuedOfItsNumbers) {
  EXPECT_FALSE(app->WaitStep(0, kNamed));
  app->PostMessage(&page, msg::kUser, 1);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&page, msg::kTimer, 3);
  EXPECT_TRUE(app->WaitStep(0, kNamed));
  EXPECT_EQ(log, (std::vector<std::string>{"page:32767/2", "page:275/3"}));
  Drain();
  EXPECT_EQ(
      log, (std::vector<std::string>{"page:32767/2", "page:275/3", "page:1024/1", "page:32769/0"}));
}

// A step inside a step (here from a timer) delivers its own numbers; what it delivers counts for
// the outer step, whose done is asked once the inner step returns.
TEST_P(WaitStepTest, AStepInsideAStepRuns) {
  const unsigned inner[] = {msg::kUser};
  app->PostMessage(&page, msg::kUser, 1);
  app->PostMessage(&page, kRecheck, 2);
  bool innerDelivered = false;
  fw::ui::Application::TimerId timer = 0;
  timer = app->SetTimer(10, [&] {
    app->KillTimer(timer);
    innerDelivered = app->WaitStep(kLong, inner, [&] { return !log.empty(); });
  });
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, [&] { return !log.empty(); }));
  EXPECT_TRUE(innerDelivered);
  EXPECT_EQ(log, std::vector<std::string>{"page:1024/1"});
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"page:1024/1", "page:1841/2", "page:32769/0"}));
}

// The usual case: a handler waits for an answer that is already queued behind its message.
TEST_P(WaitStepTest, AStepFromAHandlerSeesWhatIsQueuedBehindItsMessage) {
  bool answered = false;
  page.onMessage = [&](unsigned message, std::uintptr_t wParam) {
    if (message == msg::kUser && wParam == 1) answered = app->WaitStep(kLong, kNamed, Answered(2));
  };
  app->PostMessage(&page, msg::kUser, 1);
  app->PostMessage(&page, kAnswer, 2);
  app->PostMessage(&page, msg::kUser, 3);
  Drain();
  EXPECT_TRUE(answered);
  EXPECT_EQ(log, (std::vector<std::string>{"page:1024/1", "page:32767/2", "page:1024/3",
                                           "page:32769/0"}));
}

TEST(WaitStepOffLoopThread, DoesNothing) {
  auto app = test::MakeTestApp(false);
  std::vector<std::string> log;
  Target page("page", log);
  app->PostMessage(&page, kAnswer, 1);
  bool delivered = true;
  std::thread([&] { delivered = app->WaitStep(0, kNamed); }).join();
  EXPECT_FALSE(delivered);
  EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Loops, WaitStepTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Qt" : "Batch"; });

// Windows over Qt: their timers fire during a step; keys posted or sent meanwhile reach neither
// the window nor the application's input filter until the step is over.
class WaitStepWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<fw::ui::Application> app = test::MakeTestApp(true);
  std::vector<std::string> log;
  Target page{"page", log};
};

TEST_F(WaitStepWindowTest, WindowTimersFireDuringTheStep) {
  fw::ui::Window window;
  int ticks = 0;
  window.SetMessageHandler(msg::kTimer, [&](std::uintptr_t id, std::intptr_t) {
    if (id == 7 && ++ticks == 2) app->PostMessage(&page, kAnswer, 1);
    return std::intptr_t{0};
  });
  window.SetTimer(7, 10);
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, [&] { return !log.empty(); }));
  window.KillTimer(7);
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(log, std::vector<std::string>{"page:32767/1"});
}

TEST_F(WaitStepWindowTest, KeysWaitUntilTheStepIsOver) {
  fw::ui::Window window;
  window.Move(0, 0, 200, 100);
  window.Show();
  app->PumpMessages();
  QWindow* handle = window.Widget()->windowHandle();
  ASSERT_NE(handle, nullptr);
  std::vector<std::uintptr_t> keys;
  window.SetMessageHandler(msg::kKeyDown, [&](std::uintptr_t key, std::intptr_t) {
    keys.push_back(key);
    return std::intptr_t{0};
  });
  std::vector<std::pair<unsigned, std::uintptr_t>> filtered;
  app->SetInputFilter([&](unsigned message, std::uintptr_t wParam) {
    filtered.emplace_back(message, wParam);
    return false;
  });

  const fw::ui::Application::TimerId timer = app->SetTimer(10, [&] {
    QCoreApplication::postEvent(window.Widget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &f5);
    app->PostMessage(&page, kAnswer, 1);
  });
  EXPECT_TRUE(app->WaitStep(kLong, kNamed, [&] { return !log.empty(); }));
  app->KillTimer(timer);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(filtered.empty());

  app->PumpMessages();
  EXPECT_NE(std::find(keys.begin(), keys.end(), std::uintptr_t{'A'}), keys.end());
  EXPECT_EQ(filtered, (std::vector<std::pair<unsigned, std::uintptr_t>>{{0x100u, Qt::Key_F5}}));
}

}  // namespace
}  // namespace fw_ui_wait_step_test
