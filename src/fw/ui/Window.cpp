// The window over a QWidget: message handlers, command routing, timers, focus and capture, and
// the event filter that turns Qt's input into the program's messages.
#include "fw/ui/Window.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QString>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Menu.h"
#include "fw/ui/EventMessages.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

constexpr char kWindowProperty[] = "fwWindow";
QPointer<QWidget> g_mainWidget;
Window* g_capture = nullptr;

}  // namespace

unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned state = 0;
  if (buttons & Qt::LeftButton) state |= msg::kMkLButton;
  if (buttons & Qt::RightButton) state |= msg::kMkRButton;
  if (buttons & Qt::MiddleButton) state |= msg::kMkMButton;
  if (modifiers & Qt::ShiftModifier) state |= msg::kMkShift;
  if (modifiers & Qt::ControlModifier) state |= msg::kMkControl;
  return state;
}

unsigned MouseMessage(const QMouseEvent& event) {
  static constexpr unsigned kLeft[] = {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk};
  static constexpr unsigned kRight[] = {msg::kRButtonDown, msg::kRButtonUp, msg::kRButtonDblClk};
  static constexpr unsigned kMiddle[] = {msg::kMButtonDown, msg::kMButtonUp, msg::kMButtonDblClk};
  int kind = 0;
  switch (event.type()) {
    case QEvent::MouseMove:
      return msg::kMouseMove;
    case QEvent::MouseButtonPress:
      kind = 0;
      break;
    case QEvent::MouseButtonRelease:
      kind = 1;
      break;
    case QEvent::MouseButtonDblClick:
      kind = 2;
      break;
    default:
      return 0;
  }
  switch (event.button()) {
    case Qt::LeftButton:
      return kLeft[kind];
    case Qt::RightButton:
      return kRight[kind];
    case Qt::MiddleButton:
      return kMiddle[kind];
    default:
      return 0;
  }
}

// Turns the events of a window's widget into its messages and paints its off-screen image;
// with an accelerator table it also watches the key presses of the whole top-level window.
class WindowEvents final : public QObject {
 public:
  // appWide: the filter of the whole application that looks for accelerator keys, else the
  // filter of the window's own widget.
  WindowEvents(Window& window, bool appWide) : window_(window), appWide_(appWide) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnWidgetEvent(QEvent& event);
  bool OnMouse(const QMouseEvent& event);
  bool OnKey(const QKeyEvent& event);
  bool OnAccelerator(QObject* watched, const QKeyEvent& event);
  bool OnPaint(const QPaintEvent& event);
  bool Deliver(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  Window& window_;
  bool appWide_;
};

struct Window::Impl {
  QPointer<QWidget> widget;
  Window* parent = nullptr;
  std::unordered_map<unsigned, MessageHandler> handlers;
  CommandRouter commands;
  std::vector<const CommandRouter*> routes;
  std::unique_ptr<Menu> menu;
  std::shared_ptr<const AcceleratorTable> accelerators;
  std::unordered_map<unsigned, Application::TimerId> timers;
  PaintHandler paint;
  QImage image;
  std::unique_ptr<WindowEvents> events;
  std::unique_ptr<WindowEvents> keys;
};

Window::Window(Window* parent)
    : Window(std::make_unique<QWidget>(parent ? parent->Widget() : nullptr), parent) {
  QWidget* widget = impl_->widget;
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setMouseTracking(true);
}

Window::Window(std::unique_ptr<QWidget> widget, Window* parent) : impl_(std::make_unique<Impl>()) {
  impl_->parent = parent;
  impl_->widget = widget.release();
  impl_->widget->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(this)));
  impl_->events = std::make_unique<WindowEvents>(*this, false);
  impl_->keys = std::make_unique<WindowEvents>(*this, true);
  impl_->widget->installEventFilter(impl_->events.get());
}

Window::~Window() {
  if (g_capture == this) {
    // Given up without the capture-changed message: the kinds built over this window, which
    // its handlers may reach, are gone already.
    g_capture = nullptr;
    if (impl_->widget) impl_->widget->releaseMouse();
  }
  if (Application* app = Application::Instance()) {
    for (const auto& [id, timer] : impl_->timers) app->KillTimer(timer);
    app->ForgetTarget(this);
  }
  if (impl_->accelerators && qApp) qApp->removeEventFilter(impl_->keys.get());
  impl_->menu.reset();
  if (impl_->widget) {
    impl_->widget->removeEventFilter(impl_->events.get());
    impl_->widget->setProperty(kWindowProperty, QVariant());
    delete impl_->widget.data();
  }
}

// ---- Messages ----

void Window::SetMessageHandler(unsigned message, MessageHandler handler) {
  if (handler)
    impl_->handlers[message] = std::move(handler);
  else
    impl_->handlers.erase(message);
}

bool Window::HasMessageHandler(unsigned message) const {
  return impl_->handlers.count(message) != 0;
}

std::intptr_t Window::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  auto it = impl_->handlers.find(message);
  if (it != impl_->handlers.end()) {
    const MessageHandler handler = it->second;  // may replace itself while it runs
    return handler(wParam, lParam);
  }
  return WindowProc(message, wParam, lParam);
}

std::intptr_t Window::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  if (message == msg::kCommand) return ExecuteCommand(msg::LowWord(wParam)) ? 1 : 0;
  return 0;
}

bool Window::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  Application* app = Application::Instance();
  return app != nullptr && app->PostMessage(this, message, wParam, lParam);
}

std::intptr_t Window::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  Application* app = Application::Instance();
  return app != nullptr ? app->SendMessage(this, message, wParam, lParam)
                        : OnMessage(message, wParam, lParam);
}

// ---- Commands ----

CommandRouter& Window::Commands() { return impl_->commands; }

void Window::AddCommandRoute(const CommandRouter* router) {
  if (router != nullptr) impl_->routes.push_back(router);
}

void Window::RemoveCommandRoute(const CommandRouter* router) {
  auto& routes = impl_->routes;
  routes.erase(std::remove(routes.begin(), routes.end(), router), routes.end());
}

bool Window::ExecuteCommand(unsigned id) {
  for (const Window* window = this; window != nullptr; window = window->impl_->parent) {
    if (window->impl_->commands.Execute(id)) return true;
    const auto routes = window->impl_->routes;  // a handler may change the routes
    for (const CommandRouter* route : routes)
      if (route->Execute(id)) return true;
  }
  return false;
}

CommandState Window::QueryCommandState(unsigned id, CommandState::Element element) const {
  bool handled = false;
  for (const Window* window = this; window != nullptr; window = window->impl_->parent) {
    std::vector<const CommandRouter*> routers{&window->impl_->commands};
    routers.insert(routers.end(), window->impl_->routes.begin(), window->impl_->routes.end());
    for (const CommandRouter* router : routers) {
      CommandState state;
      state.element = element;
      if (router->Update(id, state)) return state;
      handled = handled || router->HasHandler(id);
    }
  }
  CommandState state;
  state.element = element;
  state.enabled = handled;
  return state;
}

void Window::SetMenu(std::unique_ptr<Menu> menu) {
  impl_->menu = std::move(menu);
  if (impl_->menu) impl_->menu->AttachTo(*this);
}

Menu* Window::GetMenu() const { return impl_->menu.get(); }

void Window::SetAccelerators(std::shared_ptr<const AcceleratorTable> table) {
  if (!qApp) return;
  qApp->removeEventFilter(impl_->keys.get());
  impl_->accelerators = std::move(table);
  if (impl_->accelerators) qApp->installEventFilter(impl_->keys.get());
}

std::shared_ptr<const AcceleratorTable> Window::Accelerators() const { return impl_->accelerators; }

// ---- Timers ----

void Window::SetTimer(unsigned id, unsigned intervalMs) {
  Application* app = Application::Instance();
  if (app == nullptr) return;
  KillTimer(id);
  const Application::TimerId timer =
      app->SetTimer(intervalMs, [this, id] { OnMessage(msg::kTimer, id, 0); });
  if (timer != 0) impl_->timers[id] = timer;
}

void Window::KillTimer(unsigned id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  if (Application* app = Application::Instance()) app->KillTimer(it->second);
  impl_->timers.erase(it);
}

// ---- Focus, capture, state ----

void Window::SetFocus() {
  if (!impl_->widget) return;
  impl_->widget->activateWindow();
  impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const { return impl_->widget && impl_->widget->hasFocus(); }

void Window::SetCapture() {
  if (g_capture == this || !impl_->widget) return;
  if (g_capture != nullptr) g_capture->ReleaseCapture();
  impl_->widget->grabMouse();
  g_capture = this;
}

void Window::ReleaseCapture() {
  if (g_capture != this) return;
  g_capture = nullptr;
  if (impl_->widget) impl_->widget->releaseMouse();
  OnMessage(msg::kCaptureChanged, 0, 0);
}

bool Window::HasCapture() const { return g_capture == this; }

Window* Window::GetCapture() { return g_capture; }

void Window::Show() {
  if (impl_->widget) impl_->widget->show();
}

void Window::Hide() {
  if (impl_->widget) impl_->widget->hide();
}

bool Window::IsVisible() const { return impl_->widget && impl_->widget->isVisible(); }

void Window::Enable(bool enable) {
  if (impl_->widget) impl_->widget->setEnabled(enable);
}

bool Window::IsEnabled() const { return impl_->widget && impl_->widget->isEnabled(); }

void Window::SetText(const std::wstring& text) {
  if (impl_->widget) impl_->widget->setWindowTitle(QString::fromStdWString(text));
}

std::wstring Window::GetText() const {
  return impl_->widget ? impl_->widget->windowTitle().toStdWString() : std::wstring();
}

void Window::Move(int x, int y, int width, int height) {
  if (impl_->widget) impl_->widget->setGeometry(x, y, width, height);
}

Window* Window::Parent() const { return impl_->parent; }

// ---- Painting ----

void Window::SetPaintHandler(PaintHandler handler) {
  impl_->paint = std::move(handler);
  if (impl_->widget) impl_->widget->setAttribute(Qt::WA_OpaquePaintEvent, bool(impl_->paint));
}

void Window::Invalidate() {
  if (impl_->widget) impl_->widget->update();
}

void Window::UpdateWindow() {
  if (impl_->widget) impl_->widget->repaint();
}

QWidget* Window::Widget() const { return impl_->widget; }

Window* Window::FromWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  return static_cast<Window*>(widget->property(kWindowProperty).value<void*>());
}

void Window::SetMainWidget(QWidget* widget) { g_mainWidget = widget; }

QWidget* Window::MainWidget() { return g_mainWidget; }

QWidget* Window::SafeOwner(QWidget* parent) {
  if (parent != nullptr) return parent->window();
  return g_mainWidget ? g_mainWidget->window() : nullptr;
}

// ---- Events ----

bool WindowEvents::eventFilter(QObject* watched, QEvent* event) {
  Window::Impl& impl = *window_.impl_;
  if (appWide_) {
    return event->type() == QEvent::KeyPress && impl.accelerators &&
           OnAccelerator(watched, static_cast<const QKeyEvent&>(*event));
  }
  return watched == impl.widget && OnWidgetEvent(*event);
}

bool WindowEvents::Deliver(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  const bool handled = window_.HasMessageHandler(message);
  window_.OnMessage(message, wParam, lParam);
  return handled;
}

bool WindowEvents::OnWidgetEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return OnMouse(static_cast<const QMouseEvent&>(event));
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(event);
      const QPoint global = wheel.globalPosition().toPoint();
      const int delta = std::clamp(wheel.angleDelta().y(), -32768, 32767);
      return Deliver(msg::kMouseWheel,
                     msg::MakeWParam(MouseKeyState(wheel.buttons(), wheel.modifiers()),
                                     static_cast<unsigned>(delta)),
                     msg::MakeLParam(global.x(), global.y()));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return OnKey(static_cast<const QKeyEvent&>(event));
    case QEvent::FocusIn:
      Deliver(msg::kSetFocus, 0, 0);
      return false;
    case QEvent::FocusOut:
      Deliver(msg::kKillFocus, 0, 0);
      return false;
    case QEvent::Resize: {
      const QSize size = static_cast<const QResizeEvent&>(event).size();
      Deliver(msg::kSize, 0, msg::MakeLParam(size.width(), size.height()));
      return false;
    }
    case QEvent::Paint:
      return OnPaint(static_cast<const QPaintEvent&>(event));
    default:
      return false;
  }
}

bool WindowEvents::OnMouse(const QMouseEvent& event) {
  const unsigned message = MouseMessage(event);
  if (message == 0) return false;
  const QPoint at = event.position().toPoint();
  return Deliver(message, MouseKeyState(event.buttons(), event.modifiers()),
                 msg::MakeLParam(at.x(), at.y()));
}

bool WindowEvents::OnKey(const QKeyEvent& event) {
  const unsigned code = VirtualKeys::FromQtKey(event.key());
  const bool alt = event.modifiers().testFlag(Qt::AltModifier);
  const bool press = event.type() == QEvent::KeyPress;
  // lParam: repeat count 1, bit 30 set for a repeated press, bit 31 set for a release.
  std::intptr_t lParam = 1;
  if (event.isAutoRepeat() || !press) lParam |= 1 << 30;
  if (!press) lParam |= static_cast<std::intptr_t>(1u << 31);
  bool handled = false;
  if (code != 0) {
    const unsigned message =
        press ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
    handled = Deliver(message, code, lParam);
  }
  if (press && !alt) {
    for (const QChar c : event.text())
      if (!c.isNull()) handled = Deliver(msg::kChar, c.unicode(), lParam) || handled;
  }
  return handled;
}

bool WindowEvents::OnAccelerator(QObject* watched, const QKeyEvent& event) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  QWidget* own = window_.impl_->widget;
  if (widget == nullptr || own == nullptr || widget->window() != own->window()) return false;
  if (!own->isEnabled() || event.isAutoRepeat()) return false;
  unsigned modifiers = 0;
  if (event.modifiers() & Qt::ShiftModifier) modifiers |= AcceleratorTable::kShift;
  if (event.modifiers() & Qt::ControlModifier) modifiers |= AcceleratorTable::kControl;
  if (event.modifiers() & Qt::AltModifier) modifiers |= AcceleratorTable::kAlt;
  const auto command =
      window_.impl_->accelerators->Find(VirtualKeys::FromQtKey(event.key()), modifiers);
  if (!command || !window_.QueryCommandState(*command).enabled) return false;
  // High word 1: the command comes from an accelerator.
  window_.SendMessage(msg::kCommand, msg::MakeWParam(*command, 1), 0);
  return true;
}

bool WindowEvents::OnPaint(const QPaintEvent& event) {
  Window::Impl& impl = *window_.impl_;
  if (!impl.paint || !impl.widget) return false;
  const qreal ratio = impl.widget->devicePixelRatioF();
  const QSize size = impl.widget->size() * ratio;
  if (impl.image.size() != size) {
    impl.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    impl.image.setDevicePixelRatio(ratio);
    impl.image.fill(impl.widget->palette().color(QPalette::Window));
  }
  const QRect dirty = QRect(event.rect().topLeft() * ratio, event.rect().size() * ratio)
                          .intersected(impl.image.rect());
  PaintBuffer buffer;
  buffer.pixels = impl.image.bits();
  buffer.width = impl.image.width();
  buffer.height = impl.image.height();
  buffer.stride = static_cast<int>(impl.image.bytesPerLine());
  buffer.dirtyLeft = dirty.left();
  buffer.dirtyTop = dirty.top();
  buffer.dirtyRight = dirty.right() + 1;
  buffer.dirtyBottom = dirty.bottom() + 1;
  fw::ImageBuffer pixels =
      fw::ImageBuffer::Borrow(buffer.pixels, buffer.width, buffer.height, buffer.stride);
  const int dpi = impl.widget->logicalDpiY() > 0 ? impl.widget->logicalDpiY() : 96;
  if (const auto dc = fw::DeviceContext::ForImage(pixels, dpi)) {
    impl.paint(*dc, buffer);
    dc->Flush();
  }
  QPainter painter(impl.widget);
  painter.drawImage(event.rect(), impl.image, dirty);
  return true;
}

}  // namespace fw::ui
