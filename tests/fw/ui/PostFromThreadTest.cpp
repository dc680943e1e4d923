// Messages posted to windows from other threads through fw::MessageQueue: they arrive on the
// loop thread with their parameters and text, and a window closed before delivery gets nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiTestApp.h"
#include "fw/core/MessageQueue.h"
#include "fw/ui/ProcessHooks.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"

namespace fw_ui_post_from_thread_test {
namespace {

using fw::ui::Window;
using fw::ui::WindowHandles;

constexpr unsigned kCaptured = 1881;
// 0x0219 is 537 and so below kCaptured; the test of the limited pump depends on that order.
constexpr unsigned kDeviceChange = 0x0219;

struct Received {
  std::string window;
  unsigned message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  std::wstring text;
  bool onLoopThread;
  bool operator==(const Received&) const = default;
};

// Finds the hook by its name in the table. If the name changes there, the exception makes the
// tests fail instead of running without the hook.
const fw::ui::ProcessHooks::Row& PostingRow() {
  for (const auto& row : fw::ui::ProcessHooks::Rows()) {
    if (std::string(row.name) == "Posting from any thread") return row;
  }
  throw std::runtime_error("no posting row");
}

class PostFromThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = test::MakeTestApp(true);
    PostingRow().install();
  }
  // Runs while the application still exists. One test has already removed the hook itself, so
  // removing it twice must do no harm.
  void TearDown() override { PostingRow().remove(); }

  void Record(Window& window, const std::string& name) {
    for (unsigned message : {kCaptured, kDeviceChange}) {
      window.SetMessageHandler(message, [this, name, message](std::uintptr_t w, std::intptr_t l) {
        // The posted text is read during delivery, since it belongs to the message being handled
        // and is empty afterwards.
        received_.push_back({name, message, w, l, fw::MessageQueue::PostedText(),
                             std::this_thread::get_id() == loopThread_});
        return std::intptr_t{0};
      });
    }
  }
  // Posts from a thread of its own, which has ended when this returns.
  static void PostFromThread(fw::WindowHandle window, std::wstring text,
                             unsigned message = kCaptured, std::uintptr_t wParam = 0) {
    // The lambda may refer to the parameters because the thread is joined before they go out of
    // scope.
    std::thread poster(
        [&] { EXPECT_TRUE(fw::MessageQueue::Post(window, message, wParam, 0, text)); });
    // Waiting for the end also fixes the order: messages of successive calls are queued in the
    // order of the calls.
    poster.join();
  }
  void Drain() {
    // Quit comes first so that Run returns by itself; the tests rely on it delivering what was
    // queued before.
    app_->Quit(0);
    (void)app_->Run();
  }

  std::unique_ptr<fw::ui::Application> app_;
  // Taken when the fixture is built, on the thread that later runs the loop.
  std::thread::id loopThread_ = std::this_thread::get_id();
  std::vector<Received> received_;
};

TEST_F(PostFromThreadTest, ArrivesOnTheLoopThreadWithItsText) {
  Window navigator;
  Record(navigator, "navigator");
  PostFromThread(WindowHandles::Of(navigator), L"/data/Pictures/IMG_0001.JPG");
  // The second message has no text and must not show the path of the one before it.
  PostFromThread(WindowHandles::Of(navigator), L"");
  Drain();
  EXPECT_EQ(received_, (std::vector<Received>{
                           {"navigator", kCaptured, 0, 0, L"/data/Pictures/IMG_0001.JPG", true},
                           {"navigator", kCaptured, 0, 0, L"", true},
                       }));
  EXPECT_TRUE(fw::MessageQueue::PostedText().empty());
}

TEST_F(PostFromThreadTest, AWindowClosedBeforeDeliveryGetsNothing) {
  // Held by pointer so that the window can be destroyed between posting and delivery.
  auto closed = std::make_unique<Window>();
  Window open;
  Record(*closed, "closed");
  Record(open, "open");
  PostFromThread(WindowHandles::Of(*closed), L"/a");
  PostFromThread(WindowHandles::Of(open), L"/b");
  // Posting succeeded while the window lived; it goes before the loop runs, so its message must be
  // dropped without stopping the one for the other window.
  closed.reset();
  Drain();
  EXPECT_EQ(received_, (std::vector<Received>{{"open", kCaptured, 0, 0, L"/b", true}}));
}

// A pump that holds back numbers from a limit on holds back such messages from other threads too,
// and each one keeps its own parameters and text.
TEST_F(PostFromThreadTest, ALimitedPumpHoldsThemBackByNumber) {
  Window navigator;
  Record(navigator, "navigator");
  PostFromThread(WindowHandles::Of(navigator), L"/held.jpg");
  PostFromThread(WindowHandles::Of(navigator), L"usb:001,005", kDeviceChange, 0x8000);
  // The limit itself is held back: 537 passes although it was posted second, while 1881 stays
  // queued until Drain.
  app_->PumpMessagesBelow(kCaptured);
  EXPECT_EQ(received_, (std::vector<Received>{
                           {"navigator", kDeviceChange, 0x8000, 0, L"usb:001,005", true},
                       }));
  Drain();
  EXPECT_EQ(received_, (std::vector<Received>{
                           {"navigator", kDeviceChange, 0x8000, 0, L"usb:001,005", true},
                           {"navigator", kCaptured, 0, 0, L"/held.jpg", true},
                       }));
}

TEST_F(PostFromThreadTest, WithoutTheHookOrAWindowNothingIsQueued) {
  Window navigator;
  Record(navigator, "navigator");
  // The hook is still installed here, so this refusal is due to the missing window alone.
  EXPECT_FALSE(fw::MessageQueue::Post(nullptr, kCaptured));
  PostingRow().remove();
  EXPECT_FALSE(fw::MessageQueue::CanPost());
  EXPECT_FALSE(fw::MessageQueue::Post(WindowHandles::Of(navigator), kCaptured));
  // Running the loop shows that the refused posts left nothing behind in the queue.
  Drain();
  EXPECT_TRUE(received_.empty());
}

}  // namespace
}  // namespace fw_ui_post_from_thread_test
