// The window half of the generator: when a display exists it starts the toolkit and installs
// the progress window's view and the message box; without one it installs nothing, so the run
// shows no window and writes its texts to standard error. Destroying it uninstalls both.
#pragma once

#include <memory>

namespace vex::ui {

class WindowHalf {
 public:
  // Starts the toolkit with the program's arguments and installs the hooks; none without a
  // display (Application::DisplayExists) or when the display named does not answer.
  [[nodiscard]] static std::unique_ptr<WindowHalf> InstallIfDisplay(int& argc, char** argv);
  // Installs the hooks over a toolkit application that already runs (tests).
  [[nodiscard]] static std::unique_ptr<WindowHalf> InstallOverRunningApplication();
  ~WindowHalf();
  WindowHalf(const WindowHalf&) = delete;
  WindowHalf& operator=(const WindowHalf&) = delete;

 private:
  struct Toolkit;
  explicit WindowHalf(std::unique_ptr<Toolkit> toolkit);
  std::unique_ptr<Toolkit> toolkit_;
};

}  // namespace vex::ui
