// Pieces the two event loops share: a queued message with its optional reply, the book of
// targets whose queued messages must be dropped, the rule of a wait step and the loop interface.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

#include "fw/ui/Application.h"

namespace fw::ui::detail {

// The answer of a message sent from another thread; the sender waits for it.
class Reply {
 public:
  void Complete(std::intptr_t result);
  [[nodiscard]] std::intptr_t Wait();

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::intptr_t result_ = 0;
};

// A queued message. One that dies undelivered answers its waiting sender with 0.
struct Message {
  MessageTarget* target = nullptr;
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::shared_ptr<Reply> reply;

  Message() = default;
  Message(MessageTarget* t, unsigned m, std::uintptr_t w, std::intptr_t l,
          std::shared_ptr<Reply> r = nullptr)
      : target(t), message(m), wParam(w), lParam(l), reply(std::move(r)) {}
  Message(Message&&) = default;
  Message& operator=(Message&&) = delete;
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  ~Message() {
    if (reply) reply->Complete(0);
  }
};

// Counts the queued messages per target; forgetting a target marks all of them for dropping.
// Queues deliver in order, so the first messages taken for a forgotten target are the marked ones.
class TargetBook {
 public:
  void Queued(MessageTarget* target);
  // Called as a queued message comes out; false when it must be dropped.
  [[nodiscard]] bool Take(MessageTarget* target);
  void Forget(MessageTarget* target);

 private:
  struct Counts {
    long queued = 0;
    long dropping = 0;
  };
  std::mutex mutex_;
  std::unordered_map<MessageTarget*, Counts> counts_;
};

// A pump limit that holds back no message.
constexpr unsigned kNoLimit = ~0u;

// A running wait step: it lets through its numbers and messages whose senders wait, until it is
// over (done answered true or the time ran out).
struct WaitStepState {
  std::span<const unsigned> deliver;
  const std::function<bool()>* done = nullptr;
  bool over = false;
  bool delivered = false;

  [[nodiscard]] bool Lets(const Message& message) const;
  // Records a delivered message and asks done; true when that ended the step.
  [[nodiscard]] bool Delivered();
};

class Loop {
 public:
  virtual ~Loop() = default;

  [[nodiscard]] virtual int Run() = 0;
  virtual void Quit(int exitCode) = 0;
  virtual void Post(Message message) = 0;
  virtual void StartTimer(Application::TimerId id, unsigned intervalMs,
                          std::function<void()> callback) = 0;
  virtual void StopTimer(Application::TimerId id) = 0;
  // Runs what is queued without blocking; messages numbered limit or above stay queued.
  virtual void Pump(unsigned limit) = 0;
  // Drops the queued posted messages (no waiting sender) with this number for the target.
  virtual void Discard(MessageTarget* target, unsigned message,
                       Application::PayloadRelease release) = 0;
  // Application::WaitStep, on the loop's thread.
  [[nodiscard]] virtual bool WaitStep(unsigned maxMs, std::span<const unsigned> deliver,
                                      const std::function<bool()>& done) = 0;
  // Marks the target's queued messages for dropping; a loop that keeps messages out of queue
  // order drops those at once.
  virtual void Forget(MessageTarget* target) { book_.Forget(target); }

  void SetIdleHandler(Application::IdleHandler handler) { idle_ = std::move(handler); }
  void SetInputFilter(Application::InputFilter filter) { input_ = std::move(filter); }
  void Queued(MessageTarget* target) { book_.Queued(target); }

 protected:
  // Hands a queued message to its target unless the target was forgotten; true when handed.
  bool Deliver(Message& message);
  // Takes a message out of the book as it leaves its queue; false when it must be dropped.
  [[nodiscard]] bool Take(const Message& message) { return book_.Take(message.target); }
  // Hands a message already taken out of the book to its target.
  static void Dispatch(Message& message);
  // A queued message that leaves the queue undelivered.
  void Dropped(const Message& message) { (void)book_.Take(message.target); }
  // A discarded message: dropped, its payload given back to its owner.
  void Discarded(const Message& message, const Application::PayloadRelease& release) {
    Dropped(message);
    if (release) release(message.wParam, message.lParam);
  }
  // A posted message (no sender waits for it) with this number for the target.
  [[nodiscard]] static bool IsPosted(const Message& m, MessageTarget* target, unsigned message) {
    return m.target == target && m.message == message && !m.reply;
  }
  // One idle call; answers whether another is wanted.
  [[nodiscard]] bool Idle(long count) { return idle_ && idle_(count); }
  // A key or mouse press; answers whether it is consumed.
  [[nodiscard]] bool FilterInput(unsigned message, std::uintptr_t wParam) {
    return input_ && input_(message, wParam);
  }

 private:
  TargetBook book_;
  Application::IdleHandler idle_;
  Application::InputFilter input_;
};

[[nodiscard]] std::unique_ptr<Loop> MakeBatchLoop();
[[nodiscard]] std::unique_ptr<Loop> MakeQtLoop(int& argc, char** argv);

}  // namespace fw::ui::detail
