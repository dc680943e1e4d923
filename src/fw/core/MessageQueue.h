// What lower libraries may ask of the user interface's message queue. The window layer fills
// it in at start-up; without it the requests answer that no queue is available.
//
// Posting from any thread (Post): the message is queued without waiting and reaches the window
// on the user-interface thread, with its two parameters as given. A text may go with it: the
// queue keeps its own copy, and while the window handles that very message, PostedText() on the
// user-interface thread answers it (outside that handling it is empty). A window that is gone by
// the time the message is due never gets it: the message and its text are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

using WindowHandle = void*;

class MessageQueue {
 public:
  // Removes the calling thread's pending posted messages with this number for the window.
  using Discarder = std::function<void(WindowHandle window, unsigned message)>;

  static void SetDiscarder(Discarder discarder);
  // False when no message queue is available.
  static bool DiscardPending(WindowHandle window, unsigned message);

  // Queues the message with its text for the window; false when it was not queued.
  using Poster = std::function<bool(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                    std::intptr_t lParam, std::wstring text)>;

  static void SetPoster(Poster poster);
  // False when no message queue is available for Post.
  static bool CanPost();
  // Callable from any thread. False when no message queue is available or the window is null.
  static bool Post(WindowHandle window, unsigned message, std::uintptr_t wParam = 0,
                   std::intptr_t lParam = 0, std::wstring text = {});

  // The text of the posted message being handled on this thread; empty when there is none.
  static const std::wstring& PostedText();

  // For the window layer: makes the text PostedText() while the scope lasts (scopes nest).
  class TextScope {
   public:
    explicit TextScope(std::wstring text);
    ~TextScope();
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

   private:
    std::wstring previous_;
  };
};

}  // namespace fw
