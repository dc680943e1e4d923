// The program's top-level window (empty until the main frame fills it). Closing it asks the
// close handler, which runs the exit sequence.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw::ui {

class MainWindow {
 public:
  explicit MainWindow(const std::wstring& title);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  void Show();
  bool IsVisible() const;
  // Closes the window as the user would (the close handler runs).
  void Close();
  // Answers whether the window may close; the default allows it.
  void SetCloseHandler(std::function<bool()> handler);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
