// Message-queue requests from below the window layer.
#include "fw/core/MessageQueue.h"

#include <utility>

#include "fw/core/Guarded.h"

namespace fw {
namespace {

// Forwards queue requests to two process-wide callbacks and keeps the text of the message being
// handled in a separate slot for each thread. A request takes its callback into a local first, so
// the one it tests is the one it calls, even if another thread installs a new one meanwhile.
Guarded<MessageQueue::Discarder>& CurrentDiscarder() {
  static Guarded<MessageQueue::Discarder> discarder;
  return discarder;
}

Guarded<MessageQueue::Poster>& CurrentPoster() {
  static Guarded<MessageQueue::Poster> poster;
  return poster;
}

std::wstring& HandledText() {
  thread_local std::wstring text;
  return text;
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

void MessageQueue::SetPoster(Poster poster) { CurrentPoster().Set(std::move(poster)); }

bool MessageQueue::CanPost() { return static_cast<bool>(CurrentPoster().Get()); }

bool MessageQueue::Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                        std::intptr_t lParam, std::wstring text) {
  const Poster post = CurrentPoster().Get();
  if (!post || window == nullptr) return false;
  return post(window, message, wParam, lParam, std::move(text));
}

const std::wstring& MessageQueue::PostedText() { return HandledText(); }

// Swaps the new text in and keeps the old one for the destructor, so scopes must end in reverse
// order on the thread that made them: nesting "b" inside "a" gives a, b, a, then empty.
MessageQueue::TextScope::TextScope(std::wstring text)
    : previous_(std::exchange(HandledText(), std::move(text))) {}

MessageQueue::TextScope::~TextScope() { HandledText() = std::move(previous_); }

}  // namespace fw
