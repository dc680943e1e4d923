// SIGTERM and the session's quit reach the handler on the event loop's thread through the
// loop, and removing the requests gives SIGTERM its previous disposition back.
#include "fw/ui/TerminationRequests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <csignal>
#include <thread>
#include <vector>

#include "UiTestApp.h"

namespace fw_ui_termination_requests_test {
namespace {

using fw::ui::TerminationRequests;
using Source = TerminationRequests::Source;

class TerminationRequestsTest : public ::testing::Test {
 protected:
  ~TerminationRequestsTest() override { TerminationRequests::Remove(); }

  // Installs a handler that notes the source and thread and ends the loop.
  void InstallRecorder() {
    TerminationRequests::Install([this](Source source) {
      sources_.push_back(source);
      threads_.push_back(std::this_thread::get_id());
      app_->Quit(3);
    });
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  std::vector<Source> sources_;
  std::vector<std::thread::id> threads_;
};

TEST_F(TerminationRequestsTest, SigtermEndsTheLoopThroughTheHandler) {
  InstallRecorder();
  ASSERT_EQ(std::raise(SIGTERM), 0);  // would end the process without the handler
  EXPECT_EQ(app_->Run(), 3);
  EXPECT_EQ(sources_, std::vector<Source>{Source::kSignal});
  EXPECT_EQ(threads_, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(TerminationRequestsTest, SigtermFromAnotherThreadReachesTheLoopThread) {
  InstallRecorder();
  std::thread([] { std::raise(SIGTERM); }).join();
  EXPECT_EQ(app_->Run(), 3);
  EXPECT_EQ(threads_, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(TerminationRequestsTest, TheSessionsQuitIsTakenFromQt) {
  InstallRecorder();
  // What the session manager's "die" sends at logout.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  EXPECT_EQ(app_->Run(), 3);
  EXPECT_EQ(sources_, std::vector<Source>{Source::kSession});
}

TEST_F(TerminationRequestsTest, RemovingRestoresThePreviousDisposition) {
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
  InstallRecorder();
  struct sigaction during {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &during), 0);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  TerminationRequests::Remove();
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // Installing again replaces the first installation: one request, one call.
  InstallRecorder();
  InstallRecorder();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_EQ(app_->Run(), 3);
  EXPECT_EQ(sources_.size(), 1u);
}

}  // namespace
}  // namespace fw_ui_termination_requests_test
