// The program's top-level window (empty until the main frame fills it). Closing it asks the
// close handler, which runs the exit sequence. It is the owner of dialogs that name no parent.
#pragma once

#include <functional>
#include <string>

#include "fw/ui/Window.h"

namespace fw::ui {

class MainWindow : public Window {
 public:
  explicit MainWindow(const std::wstring& title);
  ~MainWindow() override;

  // Closes the window as the user would (the close handler runs).
  void Close();
  // Answers whether the window may close; the default allows it.
  void SetCloseHandler(std::function<bool()> handler);
  // The window that fills the frame's client area; the frame does not own it.
  void SetClientWindow(Window* client);
};

}  // namespace fw::ui
