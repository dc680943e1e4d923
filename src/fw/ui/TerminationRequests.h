// Requests from outside to end the program: SIGTERM and the session manager's quit at logout.
// Each reaches the handler on the event loop's thread as a posted message, so the program ends
// through its own exit path; while installed, SIGTERM no longer ends the process at once.
#pragma once

#include <functional>

namespace fw::ui {

class TerminationRequests {
 public:
  enum class Source { kSignal, kSession };
  using Handler = std::function<void(Source source)>;

  // Needs the application object; the session's quit is caught only with a user interface.
  static void Install(Handler handler);
  // Restores the previous SIGTERM disposition; requests still queued are dropped.
  static void Remove();
  [[nodiscard]] static const char* Describe(Source source);
};

}  // namespace fw::ui
