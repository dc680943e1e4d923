// Window handles as lower libraries see them (fw::WindowHandle): the address of a window's
// widget. A handle is only turned back into a widget while a widget with that address lives.
#pragma once

#include "fw/core/MessageQueue.h"

class QWidget;

namespace fw::ui {

class Window;

class WindowHandles {
 public:
  [[nodiscard]] static fw::WindowHandle Of(const QWidget* widget);
  [[nodiscard]] static fw::WindowHandle Of(const Window& window);
  // The live widget with this handle, or null (also for a handle of a destroyed widget).
  [[nodiscard]] static QWidget* Widget(fw::WindowHandle handle);
  // The program's window of the live widget with this handle, or null.
  [[nodiscard]] static Window* WindowOf(fw::WindowHandle handle);
};

}  // namespace fw::ui
