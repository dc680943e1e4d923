// The hover-tracking push button.
#include "frame/backstage/MouseTrackButton.h"

#include <QWidget>

#include "fw/ui/WindowMessages.h"

namespace {
namespace msg = fw::ui::msg;
}  // namespace

CMouseTrackButton::CMouseTrackButton(fw::ui::Window* parent, unsigned controlId)
    : Window(parent), controlId_(controlId) {
  // Moves arrive without a pressed button, as the system's leave tracking needs them to.
  Widget()->setMouseTracking(true);
}

CMouseTrackButton::~CMouseTrackButton() = default;

std::intptr_t CMouseTrackButton::WindowProc(unsigned message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  switch (message) {
    case msg::kMouseMove:
      OnMouseMove();
      return 0;
    case msg::kMouseLeave:
      OnMouseLeave();
      return 0;
    case msg::kLButtonDown:
      pressed_ = true;
      return 0;
    case msg::kLButtonUp: {
      const bool click = pressed_ && hovered_ && IsEnabled();
      pressed_ = false;
      if (click) {
        fw::ui::Window* target = target_ != nullptr ? target_ : Parent();
        if (target != nullptr)
          target->SendMessage(msg::kCommand, msg::MakeWParam(controlId_, msg::kButtonClicked), 0);
      }
      return 0;
    }
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

void CMouseTrackButton::OnMouseMove() {
  if (hovered_) return;
  // Qt reports the leave of every widget: the leave request always succeeds.
  hovered_ = true;
  Repaint();
}

void CMouseTrackButton::OnMouseLeave() {
  hovered_ = false;
  pressed_ = false;
  Repaint();
}

void CMouseTrackButton::Repaint() {
  InvalidateRect(ClientRect(), false);
  UpdateWindow();
}
