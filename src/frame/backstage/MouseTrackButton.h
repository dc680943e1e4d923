// A push button that knows whether the mouse is over it: hovered from the first mouse move
// over it until the mouse leaves, each change repainted at once. A click (press and release
// over the enabled button) sends the button's command to its command target.
#pragma once

#include <cstdint>
#include <string>

#include "fw/ui/Window.h"

class CMouseTrackButton : public fw::ui::Window {
 public:
  CMouseTrackButton(fw::ui::Window* parent, unsigned controlId);
  ~CMouseTrackButton() override;

  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  [[nodiscard]] bool IsHovered() const { return hovered_; }
  // Where clicks go as WM_COMMAND (control id, BN_CLICKED); null: the parent.
  void SetCommandTarget(fw::ui::Window* target) { target_ = target; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnMouseMove();
  void OnMouseLeave();

 private:
  void Repaint();

  unsigned controlId_;
  fw::ui::Window* target_ = nullptr;
  bool hovered_ = false;
  bool pressed_ = false;
};
