// The event loop of a run without a user interface: a message queue guarded by a condition
// variable and repeating timers kept in a priority queue by their next due time.
#include <algorithm>
#include <chrono>
#include <list>
#include <queue>
#include <vector>

#include "fw/ui/LoopCore.h"

namespace fw::ui::detail {
namespace {

using Clock = std::chrono::steady_clock;

class BatchLoop final : public Loop {
 public:
  int Run() override;
  void Quit(int exitCode) override;
  void Post(Message message) override;
  void StartTimer(Application::TimerId id, unsigned intervalMs,
                  std::function<void()> callback) override;
  void StopTimer(Application::TimerId id) override;
  void Pump(unsigned limit) override;
  void Discard(MessageTarget* target, unsigned message,
               Application::PayloadRelease release) override;

 private:
  struct Timer {
    Clock::duration interval;
    std::shared_ptr<std::function<void()>> callback;
  };
  struct Due {
    Clock::time_point at;
    Application::TimerId id;
    bool operator>(const Due& other) const { return at > other.at; }
  };

  // Delivers one queued message or fires one due timer; false when there was nothing.
  bool DoOne(unsigned limit = kNoLimit);
  std::shared_ptr<std::function<void()>> TakeDueTimer(Clock::time_point now);
  void DropStaleTimers();
  void WaitForWork();
  bool TakeQuit(int& exitCode);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::list<Message> queue_;  // a list: a limited pump takes messages from its middle
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  std::unordered_map<Application::TimerId, Timer> timers_;
  bool quit_ = false;
  int exitCode_ = 0;
};

int BatchLoop::Run() {
  long idleCount = 0;
  bool idleWanted = true;
  int exitCode = 0;
  // A quit request takes effect once the queue holds nothing more to deliver.
  for (;;) {
    if (DoOne()) {
      idleCount = 0;
      idleWanted = true;
    } else if (TakeQuit(exitCode)) {
      break;
    } else if (idleWanted) {
      idleWanted = Idle(idleCount++);
    } else {
      WaitForWork();
    }
  }
  return exitCode;
}

bool BatchLoop::TakeQuit(int& exitCode) {
  std::lock_guard lock(mutex_);
  if (!quit_) return false;
  quit_ = false;
  exitCode = exitCode_;
  return true;
}

void BatchLoop::Quit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    exitCode_ = exitCode;
  }
  wake_.notify_all();
}

void BatchLoop::Post(Message message) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
  }
  wake_.notify_all();
}

void BatchLoop::StartTimer(Application::TimerId id, unsigned intervalMs,
                           std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    const auto interval = std::chrono::milliseconds(intervalMs);
    timers_[id] = {interval, std::make_shared<std::function<void()>>(std::move(callback))};
    due_.push({Clock::now() + interval, id});
  }
  wake_.notify_all();
}

void BatchLoop::StopTimer(Application::TimerId id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

void BatchLoop::Pump(unsigned limit) {
  size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = queue_.size() + timers_.size();
  }
  // Bounded by what is there now, so that a handler that posts again cannot keep it going.
  for (size_t i = 0; i < count && DoOne(limit); ++i) {
  }
}

void BatchLoop::Discard(MessageTarget* target, unsigned message,
                        Application::PayloadRelease release) {
  std::lock_guard lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (IsPosted(*it, target, message)) {
      Discarded(*it, release);
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

bool BatchLoop::DoOne(unsigned limit) {
  std::unique_lock lock(mutex_);
  // Held messages keep their places; the first one below the limit goes.
  const auto next = std::find_if(queue_.begin(), queue_.end(),
                                 [limit](const Message& queued) { return queued.message < limit; });
  if (next != queue_.end()) {
    Message message(std::move(*next));
    queue_.erase(next);
    lock.unlock();
    Deliver(message);
    return true;
  }
  auto callback = TakeDueTimer(Clock::now());
  lock.unlock();
  if (!callback) return false;
  (*callback)();
  return true;
}

std::shared_ptr<std::function<void()>> BatchLoop::TakeDueTimer(Clock::time_point now) {
  DropStaleTimers();
  if (due_.empty() || due_.top().at > now) return nullptr;
  const Application::TimerId id = due_.top().id;
  due_.pop();
  const Timer& timer = timers_.at(id);
  due_.push({now + timer.interval, id});
  return timer.callback;
}

void BatchLoop::DropStaleTimers() {
  while (!due_.empty() && timers_.count(due_.top().id) == 0) due_.pop();
}

void BatchLoop::WaitForWork() {
  std::unique_lock lock(mutex_);
  while (queue_.empty() && !quit_) {
    DropStaleTimers();
    if (due_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const Clock::time_point at = due_.top().at;
    if (at <= Clock::now()) return;
    wake_.wait_until(lock, at);
  }
}

}  // namespace

std::unique_ptr<Loop> MakeBatchLoop() { return std::make_unique<BatchLoop>(); }

}  // namespace fw::ui::detail
