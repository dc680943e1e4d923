// Window handles: widget addresses checked against the live widgets before use.
#include "fw/ui/WindowHandles.h"

#include <QApplication>
#include <QWidget>

#include "fw/ui/Window.h"

namespace fw::ui {

fw::WindowHandle WindowHandles::Of(const QWidget* widget) { return const_cast<QWidget*>(widget); }

fw::WindowHandle WindowHandles::Of(const Window& window) { return Of(window.Widget()); }

QWidget* WindowHandles::Widget(fw::WindowHandle handle) {
  if (handle == nullptr || qApp == nullptr) return nullptr;
  // Compared as addresses: a stale handle is never dereferenced.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (static_cast<void*>(widget) == handle) return widget;
  }
  return nullptr;
}

Window* WindowHandles::WindowOf(fw::WindowHandle handle) {
  return Window::FromWidget(Widget(handle));
}

}  // namespace fw::ui
