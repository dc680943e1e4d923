// Message-queue requests from below the window layer.
#include "fw/core/MessageQueue.h"

#include "fw/core/Guarded.h"

namespace fw {
namespace {

Guarded<MessageQueue::Discarder>& CurrentDiscarder() {
  static Guarded<MessageQueue::Discarder> discarder;
  return discarder;
}

}  // namespace

void MessageQueue::SetDiscarder(Discarder discarder) {
  CurrentDiscarder().Set(std::move(discarder));
}

bool MessageQueue::DiscardPending(WindowHandle window, unsigned message) {
  const Discarder discard = CurrentDiscarder().Get();
  if (!discard) return false;
  discard(window, message);
  return true;
}

}  // namespace fw
