// Replies, the target book and message delivery shared by both event loops.
#include "fw/ui/LoopCore.h"

namespace fw::ui::detail {

void Reply::Complete(std::intptr_t result) {
  {
    std::lock_guard lock(mutex_);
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
  if (it != counts_.end()) it->second.dropping = it->second.queued;
}

void Loop::Deliver(Message& message) {
  if (!book_.Take(message.target)) return;
  const std::intptr_t result =
      message.target->OnMessage(message.message, message.wParam, message.lParam);
  if (message.reply) message.reply->Complete(result);
}

}  // namespace fw::ui::detail
