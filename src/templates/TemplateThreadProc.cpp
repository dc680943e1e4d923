// The template work object: one slot (idle, pending or running) served by its own thread.
#include "templates/TemplateThreadProc.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "foundation/Log.h"
#include "templates/TemplateDatabaseManager.h"

namespace {

constexpr const char* kCallbackScope = "TemplateWorkCallback";

// Read and cleared in one exchange by the Work constructor, so one request fails exactly one
// creation.
std::atomic<bool> gFailNextInit{false};

}  // namespace

// Submit sets pending_, Serve on the worker thread turns it into running_ and calls run_, and Wait
// sleeps until both flags are down. The three flags change only under mutex_, and both sides share
// the one condition variable, hence notify_all at each change that may end a wait.
class CTemplateThreadProc::Work {
 public:
  explicit Work(std::function<void()> run) : run_(std::move(run)) {
    if (gFailNextInit.exchange(false)) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~Work() {
    {
      std::unique_lock lock(mutex_);
      // With pending_ down and closing_ up, Serve leaves its loop at the next check. A run in
      // progress finishes first, and join waits for it.
      pending_ = false;
      closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  void Submit() {
    std::unique_lock lock(mutex_);
    // The wait and the new pending_ share one lock, so no other submission can slip in between.
    // From inside a run the wait returns at once, and Serve starts the queued run after the
    // current one.
    WaitLocked(lock, true);
    pending_ = true;
    changed_.notify_all();
  }

  void Wait(bool cancelPending) {
    std::unique_lock lock(mutex_);
    WaitLocked(lock, cancelPending);
  }

 private:
  void WaitLocked(std::unique_lock<std::mutex>& lock, bool cancelPending) {
    if (cancelPending) pending_ = false;
    // A run that waits would wait for itself.
    if (std::this_thread::get_id() == thread_.get_id()) return;
    changed_.wait(lock, [this] { return !running_ && !pending_; });
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return pending_ || closing_; });
      if (!pending_) return;
      // Both flags change before the mutex is released, so a waiter never sees the slot idle
      // between queued and running.
      pending_ = false;
      running_ = true;
      // Released for the run, so that Submit and Wait can take the mutex meanwhile and a run can
      // itself queue another.
      lock.unlock();
      // An exception leaving a thread's function ends the process; TemplateWorkCallback catches
      // what the source and the job throw.
      run_();
      lock.lock();
      running_ = false;
      changed_.notify_all();
    }
  }

  const std::function<void()> run_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pending_ = false;
  bool running_ = false;
  bool closing_ = false;
  // Last: started once the state above exists.
  std::thread thread_;
};

CTemplateThreadProc::CTemplateThreadProc() = default;

CTemplateThreadProc::~CTemplateThreadProc() { CloseTemplateWork(); }

void CTemplateThreadProc::InitTemplateWork(ManagerSource managers, ManagerJob job) {
  // The old worker is joined before the new one starts. Assigning over a live work_ would create
  // the second worker first, and two runs could overlap.
  CloseTemplateWork();
  try {
    // The closure owns the source and the job, so the references handed to TemplateWorkCallback
    // stay valid for each run.
    work_ = std::make_unique<Work>([managers = std::move(managers), job = std::move(job)] {
      TemplateWorkCallback(managers, job);
    });
  } catch (const std::exception&) {
    work_.reset();
    KLOG(Log::kInf, "CTemplateThreadProc::InitTemplateWork", "CreateThreadpoolWork failed.");
  }
}

void CTemplateThreadProc::SubmitTemplateWork() {
  if (work_) work_->Submit();
}

void CTemplateThreadProc::Wait(bool cancelPending) {
  if (work_) work_->Wait(cancelPending);
}

// Blocks until the worker has ended, as the Work destructor joins it.
void CTemplateThreadProc::CloseTemplateWork() { work_.reset(); }

void CTemplateThreadProc::TemplateWorkCallback(const ManagerSource& managers,
                                               const ManagerJob& job) {
  const auto thread = static_cast<unsigned>(gettid());
  KLOG(Log::kInf, kCallbackScope, "TemplateWorkCallback " << thread << " is starting.");
  try {
    // Held for the run: the manager outlives it whatever the application does meanwhile.
    if (std::shared_ptr<CTemplateDatabaseManager> manager = managers ? managers() : nullptr) {
      job(*manager);
    }
  } catch (const std::exception& e) {
    KLOG(Log::kExc, kCallbackScope, e.what());
  } catch (...) {
    KLOG(Log::kExc, kCallbackScope, "Unknown exception in the template folder run");
  }
  KLOG(Log::kInf, kCallbackScope, "TemplateWorkCallback " << thread << " is finished.");
}

void CTemplateThreadProc::ProcessFolders(CTemplateDatabaseManager& manager) {
  manager.ProcessTemplateFolders();
}

void CTemplateThreadProc::FailNextInitForTesting() { gFailNextInit = true; }
