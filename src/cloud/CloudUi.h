// The window half of the case-server client, as the client sees it. The application installs it
// at start-up in runs with a user interface; without one (batch runs, tests) a request's worker
// is simply joined and no progress is shown.
//
// Contract: every member is called on the user-interface thread, the one that installed it.
#pragma once

#include <functional>
#include <memory>

namespace cloud {

// The modeless progress dialog of a transfer: range 0 to 100, its owner disabled while it is
// open and enabled again when the object goes.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  // Advances the bar by one point; the percent text follows the position.
  virtual void StepOnePoint() = 0;
  // Repaints the dialog now.
  virtual void Refresh() = 0;
};

class CloudUi {
 public:
  virtual ~CloudUi() = default;

  // Returns once finished() answers true. Meanwhile the wait cursor shows and the thread's
  // events are handled (user input to the program's windows excepted); poll() runs between
  // them every few milliseconds.
  virtual void WaitFor(const std::function<bool()>& finished,
                       const std::function<void()>& poll) = 0;
  // Opens the progress dialog with the caption string; null when it cannot be made.
  [[nodiscard]] virtual std::unique_ptr<ProgressWindow> OpenProgress(unsigned captionId) = 0;
  // Handles the thread's pending events.
  virtual void PumpMessages() = 0;
};

// The installed window half, or null. The installer keeps it alive while it is installed.
CloudUi* Ui();
void InstallUi(CloudUi* ui);

}  // namespace cloud
