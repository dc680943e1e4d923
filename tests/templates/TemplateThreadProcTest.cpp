// The template work object: submissions during and inside a run, the wait that drops a pending
// run, closing, a null work object, the run's log records and its reference to the manager, and
// the production run over a profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateThreadProc.h"

namespace templates_template_thread_proc_test {
namespace {

// A latch the runs and the test wait on.
class Gate {
 public:
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void WaitOpen() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// A manager over folders that do not exist: the jobs below never reach its database.
std::shared_ptr<CTemplateDatabaseManager> IdleManager() {
  return std::make_shared<CTemplateDatabaseManager>(L"/nonexistent/db", L"", L"");
}

class TemplateThreadProcTest : public ::testing::Test {
 protected:
  // A work object whose runs count themselves and then do what the step of their number says.
  void Start(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    work_.InitTemplateWork([this] { return manager_; },
                           [this](CTemplateDatabaseManager&) {
                             const int run = ++runs_;
                             if (++running_ > 1) overlapped_ = true;
                             if (run <= static_cast<int>(steps_.size())) steps_[run - 1]();
                             --running_;
                           });
    ASSERT_FALSE(work_.IsNull());
  }

  std::shared_ptr<CTemplateDatabaseManager> manager_ = IdleManager();
  std::vector<std::function<void()>> steps_;
  std::atomic<int> runs_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> overlapped_{false};
  // Last: its worker ends before the state above goes.
  CTemplateThreadProc work_;
};

TEST_F(TemplateThreadProcTest, ASubmissionDuringARunWaitsForItAndQueuesOneRun) {
  Gate started;
  Gate release;
  std::atomic<bool> firstFinished{false};
  Start({[&] {
    started.Open();
    release.WaitOpen();
    firstFinished = true;
  }});
  work_.SubmitTemplateWork();
  started.WaitOpen();
  std::thread opener([&] { release.Open(); });
  work_.SubmitTemplateWork();
  EXPECT_TRUE(firstFinished) << "the submission did not wait for the running run";
  opener.join();
  work_.Wait(false);
  EXPECT_EQ(runs_, 2);
  EXPECT_FALSE(overlapped_);
}

TEST_F(TemplateThreadProcTest, TwoSubmissionsDuringARunGiveOneNewRun) {
  // Made inside the run, neither waits: the second replaces the run the first queued.
  Start({[&] {
    work_.SubmitTemplateWork();
    work_.SubmitTemplateWork();
  }});
  work_.SubmitTemplateWork();
  work_.Wait(false);
  EXPECT_EQ(runs_, 2);
  EXPECT_FALSE(overlapped_);
}

TEST_F(TemplateThreadProcTest, AWaitWithCancelDropsThePendingRunAndOneWithoutRunsIt) {
  struct Case {
    bool cancelPending;
    int runs;
  } cases[] = {{true, 1}, {false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelPending);
    runs_ = 0;
    Start({[&] {
      work_.SubmitTemplateWork();
      // On the worker itself: a wait that does not wait for the run it is part of.
      work_.Wait(c.cancelPending);
    }});
    work_.SubmitTemplateWork();
    work_.Wait(false);
    EXPECT_EQ(runs_, c.runs);
  }
}

TEST_F(TemplateThreadProcTest, CloseDropsThePendingRunAndWaitsForTheRunningOne) {
  Gate started;
  Gate release;
  std::atomic<bool> finished{false};
  Start({[&] {
    work_.SubmitTemplateWork();
    started.Open();
    release.WaitOpen();
    finished = true;
  }});
  work_.SubmitTemplateWork();
  started.WaitOpen();
  std::thread opener([&] { release.Open(); });
  work_.CloseTemplateWork();
  EXPECT_TRUE(finished) << "the close did not wait for the running run";
  opener.join();
  EXPECT_EQ(runs_, 1);
  EXPECT_TRUE(work_.IsNull());
  work_.SubmitTemplateWork();
  EXPECT_EQ(runs_, 1);
}

TEST_F(TemplateThreadProcTest, ANullWorkObjectDoesNothing) {
  const test::LogCapture log;
  CTemplateThreadProc never;
  EXPECT_TRUE(never.IsNull());

  CTemplateThreadProc::FailNextInitForTesting();
  CTemplateThreadProc failed;
  std::atomic<int> runs{0};
  failed.InitTemplateWork([this] { return manager_; },
                          [&runs](CTemplateDatabaseManager&) { ++runs; });
  EXPECT_TRUE(failed.IsNull());
  EXPECT_EQ(
      log.Count(Log::kInf, "CTemplateThreadProc::InitTemplateWork", "CreateThreadpoolWork failed."),
      1);
  for (CTemplateThreadProc* work : {&never, &failed}) {
    work->SubmitTemplateWork();
    work->Wait(true);
    work->Wait(false);
    work->CloseTemplateWork();
  }
  EXPECT_EQ(runs, 0);
  // The hook fails one creation only.
  failed.InitTemplateWork([this] { return manager_; },
                          [&runs](CTemplateDatabaseManager&) { ++runs; });
  failed.SubmitTemplateWork();
  failed.Wait(false);
  EXPECT_EQ(runs, 1);
}

TEST_F(TemplateThreadProcTest, ARunLogsItsThreadAndHoldsTheManager) {
  const test::LogCapture log;
  std::weak_ptr<CTemplateDatabaseManager> watched = manager_;
  bool heldAfterRelease = false;
  pid_t runThread = 0;
  Start({[&] {
    runThread = gettid();
    // The application lets its reference go during the run.
    manager_.reset();
    heldAfterRelease = !watched.expired();
  }});
  work_.SubmitTemplateWork();
  work_.Wait(false);
  EXPECT_TRUE(heldAfterRelease);
  EXPECT_TRUE(watched.expired()) << "the run kept its reference";
  ASSERT_NE(runThread, 0);
  EXPECT_NE(runThread, gettid());
  const std::string id = "TemplateWorkCallback " + std::to_string(runThread);
  EXPECT_EQ(log.Count(Log::kInf, "TemplateWorkCallback", id + " is starting."), 1);
  EXPECT_EQ(log.Count(Log::kInf, "TemplateWorkCallback", id + " is finished."), 1);

  // Without a manager the run only logs.
  work_.SubmitTemplateWork();
  work_.Wait(false);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(log.Count(Log::kInf, "TemplateWorkCallback", " is finished."), 2);
}

TEST_F(TemplateThreadProcTest, AnExceptionEndsOnlyItsRun) {
  const test::LogCapture log;
  Start({[] { throw std::runtime_error("folder run broke"); }});
  work_.SubmitTemplateWork();
  work_.Wait(false);
  EXPECT_EQ(log.Count(Log::kExc, "TemplateWorkCallback", "folder run broke"), 1);
  EXPECT_EQ(log.Count(Log::kInf, "TemplateWorkCallback", " is finished."), 1);
  work_.SubmitTemplateWork();
  work_.Wait(false);
  EXPECT_EQ(runs_, 2);
}

// The production run: the manager's folder run registers the template folders.
TEST(TemplateThreadProcRun, TheRunIsTheManagersFolderRun) {
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", ""));
  {
    CKVSettings settings;
    tree.MakeDir("Examples");
    auto manager = std::make_shared<CTemplateDatabaseManager>(tree.Path("DB"), L"",
                                                              tree.Path("Examples") + L"\\");
    CTemplateThreadProc work;
    work.InitTemplateWork([manager] { return manager; });
    EXPECT_TRUE(manager->GetTemplateFolders().empty());
    work.SubmitTemplateWork();
    work.Wait(false);
    EXPECT_EQ(manager->GetTemplateFolders().size(), 1u);
  }
  fw::Profile::SetPath(L"");
}

}  // namespace
}  // namespace templates_template_thread_proc_test
