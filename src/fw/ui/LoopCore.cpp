// Replies, the target book, the wait step's rule and message delivery shared by both event loops.
#include "fw/ui/LoopCore.h"

#include <algorithm>

namespace fw::ui::detail {

// Moves messages from a queue to their targets and answers the senders that wait. A message is
// counted in by Queued and out by Take, which also says whether it may still be delivered;
// Dispatch then runs the target and completes the reply, waking the thread in Wait.
void Reply::Complete(std::intptr_t result) {
  {
    std::lock_guard lock(mutex_);
    // The first answer stands: ~Message also completes the reply, with 0, and must not replace the
    // target's result.
    if (done_) return;
    done_ = true;
    result_ = result;
  }
  done_cv_.notify_all();
}

std::intptr_t Reply::Wait() {
  std::unique_lock lock(mutex_);
  done_cv_.wait(lock, [this] { return done_; });
  return result_;
}

void TargetBook::Queued(MessageTarget* target) {
  std::lock_guard lock(mutex_);
  ++counts_[target].queued;
}

bool TargetBook::Take(MessageTarget* target) {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(target);
  if (it == counts_.end()) return true;
  Counts& counts = it->second;
  --counts.queued;
  const bool drop = counts.dropping > 0;
  if (drop) --counts.dropping;
  if (counts.queued <= 0) counts_.erase(it);
  return !drop;
}

void TargetBook::Forget(MessageTarget* target) {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(target);
  // With 3 queued, the next 3 takes drop; a fourth message queued after this is still delivered.
  if (it != counts_.end()) it->second.dropping = it->second.queued;
}

bool WaitStepState::Lets(const Message& message) const {
  if (over) return false;
  return message.reply ||
         std::find(deliver.begin(), deliver.end(), message.message) != deliver.end();
}

bool WaitStepState::Delivered() {
  delivered = true;
  // Once the step is over, done is not called again.
  if (over || done == nullptr || !*done || !(*done)()) return false;
  over = true;
  return true;
}

bool Loop::Deliver(Message& message) {
  if (!Take(message)) return false;
  Dispatch(message);
  return true;
}

void Loop::Dispatch(Message& message) {
  const std::intptr_t result =
      message.target->OnMessage(message.message, message.wParam, message.lParam);
  if (message.reply) message.reply->Complete(result);
}

}  // namespace fw::ui::detail
