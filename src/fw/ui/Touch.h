// Touch input and gestures as the window layer hands them to a window (Window::EnableTouch):
// the points of a touch event (msg::kTouch) and one gesture step (msg::kGesture).
#pragma once

#include <vector>

class QTouchEvent;

namespace fw::ui {

// Flags of a touch point.
inline constexpr unsigned kTouchMove = 0x1, kTouchDown = 0x2, kTouchUp = 0x4, kTouchPrimary = 0x10;

struct TouchInput {
  // Screen position in hundredths of a pixel.
  int x = 0;
  int y = 0;
  unsigned flags = 0;
  // Stays the same for one finger while it touches.
  unsigned id = 0;

  friend bool operator==(const TouchInput&, const TouchInput&) = default;
};

struct TouchInputs {
  std::vector<TouchInput> inputs;
};

// Gesture ids.
inline constexpr unsigned kGestureBegin = 1, kGestureEnd = 2, kGestureZoom = 3, kGesturePan = 4,
                          kGestureRotate = 5, kGestureTwoFingerTap = 6, kGesturePressAndTap = 7;
// Flags of a gesture step: the first and the last step of a gesture.
inline constexpr unsigned kGestureFlagBegin = 0x1, kGestureFlagEnd = 0x4;

struct GestureInfo {
  unsigned id = 0;
  // Screen pixels.
  int x = 0;
  int y = 0;
  unsigned flags = 0;
};

// The points of a Qt touch event: pressed points kTouchDown, released kTouchUp, the others
// kTouchMove; the first point also kTouchPrimary; global positions times 100.
[[nodiscard]] TouchInputs TouchInputsFromQt(const QTouchEvent& event);

}  // namespace fw::ui
