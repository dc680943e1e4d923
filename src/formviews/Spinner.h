// The up-down control put beside an edit box or a label: two arrows that send the parent the
// notification message at each step, with the decrease wParam for the up arrow (the right arrow
// of the horizontal control of touch mode) and the increase wParam for the other, as the classic
// control with its inverted range does. Each step is one message; there is no range to run out.
#pragma once

#include <cstdint>
#include <memory>

class QWidget;

namespace fw::ui {
class Window;
}

class kSpinner {
 public:
  kSpinner();
  ~kSpinner();
  kSpinner(const kSpinner&) = delete;
  kSpinner& operator=(const kSpinner&) = delete;

  // Makes the control under the parent, right of the buddy (6 pixels further for a label): a
  // vertical scroll bar's width wide and as high as the buddy, grown equally up and down to a
  // horizontal scroll bar's height when lower (inside the parent's client area); in touch mode
  // horizontal and three widths wide. False without a buddy, when already made, or outside a
  // widget application.
  bool CreateForBuddy(QWidget* buddy, fw::ui::Window& parent, unsigned controlId, unsigned message,
                      std::uintptr_t decreaseWParam, std::uintptr_t increaseWParam,
                      std::intptr_t lParam);

  // The control's window once made, else null.
  [[nodiscard]] fw::ui::Window* Window() const;
  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  [[nodiscard]] bool Horizontal() const { return horizontal_; }

 private:
  // Sends the notification with the decrease or the increase wParam.
  void Notify(bool decrease);

  std::unique_ptr<fw::ui::Window> window_;
  fw::ui::Window* parent_ = nullptr;
  unsigned controlId_ = 0;
  unsigned message_ = 0;
  std::uintptr_t decreaseWParam_ = 0;
  std::uintptr_t increaseWParam_ = 0;
  std::intptr_t lParam_ = 0;
  bool horizontal_ = false;
};
