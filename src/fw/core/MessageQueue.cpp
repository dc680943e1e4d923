// Message-queue requests from below the window layer.
#include "fw/core/MessageQueue.h"

#include <mutex>
#include <utility>

namespace fw {
namespace {

std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}

MessageQueue::Discarder& CurrentDiscarder() {
  static MessageQueue::Discarder d;
  return d;
}

}  // namespace

void MessageQueue::SetDiscarder(Discarder discarder) {
  std::lock_guard lock(QueueMutex());
  CurrentDiscarder() = std::move(discarder);
}

bool MessageQueue::DiscardPending(WindowHandle window, unsigned message) {
  Discarder d;
  {
    std::lock_guard lock(QueueMutex());
    d = CurrentDiscarder();
  }
  if (!d) return false;
  d(window, message);
  return true;
}

}  // namespace fw
