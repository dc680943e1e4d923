// What lower libraries may ask of the user interface's message queue. The window layer fills
// it in at start-up; without it the requests answer that no queue is available.
#pragma once

#include <functional>

namespace fw {

using WindowHandle = void*;

class MessageQueue {
 public:
  // Removes the calling thread's pending posted messages with this number for the window.
  using Discarder = std::function<void(WindowHandle window, unsigned message)>;

  static void SetDiscarder(Discarder discarder);
  // False when no message queue is available.
  static bool DiscardPending(WindowHandle window, unsigned message);
};

}  // namespace fw
