// The event loop of a run without a user interface: a message queue guarded by a condition
// variable and repeating timers kept in a priority queue by their next due time. A limited pump or
// a wait step takes the messages it lets through from the middle of the queue.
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
  bool WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                const std::function<bool()>& done) override;
  void Forget(MessageTarget* target) override;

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

  struct Step {
    WaitStepState state;
    Step* outer = nullptr;
  };
  // Whether a queued message goes now: below the limit and let through by the running step.
  [[nodiscard]] bool Goes(const Message& m, unsigned limit) const {
    return m.message < limit && (step_ == nullptr || step_->state.Lets(m));
  }
  // Delivers one queued message or fires one due timer; false when there was nothing.
  bool DoOne(unsigned limit = kNoLimit);
  std::shared_ptr<std::function<void()>> TakeDueTimer(Clock::time_point now);
  void DropStaleTimers();
  void WaitForWork();
  // Waits until a message the step lets through is queued, a timer is due, or the end.
  void WaitDuringStep(Clock::time_point end);
  bool TakeQuit(int& exitCode);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::list<Message> queue_;  // a list: a limited pump takes messages from its middle
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  std::unordered_map<Application::TimerId, Timer> timers_;
  bool quit_ = false;
  int exitCode_ = 0;
  Step* step_ = nullptr;  // the loop's thread only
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

// Messages taken from the middle of the queue would upset the target book's order, so the
// queued messages of a forgotten target go at once; the book drops one on its way to delivery.
void BatchLoop::Forget(MessageTarget* target) {
  std::list<Message> dropped;  // dies last: waiting senders are answered outside the lock
  std::lock_guard lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end();) {
    const auto next = std::next(it);
    if (it->target == target) {
      Dropped(*it);
      dropped.splice(dropped.end(), queue_, it);
    }
    it = next;
  }
  Loop::Forget(target);
}

bool BatchLoop::WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                         const std::function<bool()>& done) {
  Step step;
  step.state.deliver = deliver;
  step.state.done = &done;
  step.outer = step_;
  step_ = &step;
  if (maxMs == 0) {
    Pump(kNoLimit);
  } else {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(maxMs);
    while (!step.state.over && Clock::now() < end) {
      if (!DoOne()) WaitDuringStep(end);
    }
  }
  step_ = step.outer;
  if (step_ != nullptr && step.state.delivered) (void)step_->state.Delivered();
  return step.state.delivered;
}

bool BatchLoop::DoOne(unsigned limit) {
  std::unique_lock lock(mutex_);
  // Held messages keep their places; the first one that goes now is delivered.
  const auto next = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const Message& queued) { return Goes(queued, limit); });
  if (next != queue_.end()) {
    Message message(std::move(*next));
    queue_.erase(next);
    Step* const step = step_;
    lock.unlock();
    if (Deliver(message) && step != nullptr) (void)step->state.Delivered();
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

void BatchLoop::WaitDuringStep(Clock::time_point end) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (std::any_of(queue_.begin(), queue_.end(),
                    [this](const Message& queued) { return Goes(queued, kNoLimit); }))
      return;
    DropStaleTimers();
    const Clock::time_point until = due_.empty() ? end : std::min(end, due_.top().at);
    if (Clock::now() >= until) return;
    wake_.wait_until(lock, until);
  }
}

}  // namespace

std::unique_ptr<Loop> MakeBatchLoop() { return std::make_unique<BatchLoop>(); }

}  // namespace fw::ui::detail
