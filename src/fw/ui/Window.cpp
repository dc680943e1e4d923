// The window over a QWidget: message handlers, command routing, timers, focus and capture, the
// off-screen image with the parts shown from it without painting, and the event filter that turns
// Qt's input, gestures and drops into the program's messages and drop target calls.
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Window.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGesture>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QString>
#include <QTouchEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/Menu.h"
#include "fw/ui/EventMessages.h"
#include "fw/ui/MimeData.h"
#include "fw/ui/Touch.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Name of the dynamic property that leads from a widget back to its Window: the constructor stores
// the pointer as void*, FromWidget reads it, and the destructor clears it before the widget is
// deleted.
constexpr char kWindowProperty[] = "fwWindow";
// A QPointer turns null when Qt deletes the widget, so SafeOwner tests it before use.
QPointer<QWidget> g_mainWidget;
// At most one window holds the mouse. The pointer does not own it, so the destructor must clear it
// when the holder goes.
Window* g_capture = nullptr;

// The windows whose command or update handlers run now, innermost last. A handler that hands
// its command on to a parent must not be offered it again through a command target.
thread_local std::vector<const Window*> g_handling;

// Marks the window as handling a command while it lives.
class Handling {
 public:
  // Has to be a local object: the destructor pops the last entry, so nested handlers leave in
  // reverse order, and the early returns of ExecuteOwn and QueryOwn still clean up. A copy would
  // pop a second entry, hence the deleted copy operations.
  explicit Handling(const Window& window) { g_handling.push_back(&window); }
  ~Handling() { g_handling.pop_back(); }
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;
};

// Built from position and size because QRect's right() and bottom() are inclusive: a rectangle
// from 0 to 10 gives a QRect with width 10 and right() 9.
QRect ToQRect(const fw::Rect& rect) {
  const fw::Rect r = rect.Normalized();
  return QRect(QPoint(r.left, r.top), QSize(r.Width(), r.Height()));
}

// Client pixels to pixels of the off-screen image, and back (rounded outwards).
QRect ToDevice(const QRect& rect, qreal ratio) {
  // Position and size are each rounded to the nearest pixel, which can reach past the image. At
  // ratio 1.5 a rectangle 1 wide at 99 becomes pixels 149 to 150, while a widget 100 wide has an
  // image ending at 149. Callers therefore intersect the result with the image's rectangle.
  return QRect(rect.topLeft() * ratio, rect.size() * ratio);
}
// Low edges round down and high edges up, so no touched client pixel is lost. At ratio 1.5 image
// pixels 10 to 19 give floor(6.67) = 6 and ceil(20 / 1.5) = 14 as the exclusive end, so client
// pixels 6 to 13.
QRect FromDevice(const QRect& rect, qreal ratio) {
  if (ratio == 1.0) return rect;
  const int left = static_cast<int>(std::floor(rect.left() / ratio));
  const int top = static_cast<int>(std::floor(rect.top() / ratio));
  const int right = static_cast<int>(std::ceil((rect.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / ratio));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Puts back the pixels of saved outside keep (both images of one size and format).
void RestoreOutside(QImage& image, const QImage& saved, const QRect& keep) {
  // Four bytes per pixel, matching the 32-bit format in which EnsureImage makes the image.
  const int bytes = 4;
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* row = image.scanLine(y);
    const std::uint8_t* old = saved.constScanLine(y);
    // Rows wholly above or below keep are copied back in one piece.
    if (y < keep.top() || y > keep.bottom()) {
      std::memcpy(row, old, static_cast<std::size_t>(image.width()) * bytes);
      continue;
    }
    // In the rows of keep only the pixels left and right of it come back. Here keep must lie
    // inside the image, or the lengths would turn negative; when it spans the full width both
    // lengths are 0 and nothing is copied.
    std::memcpy(row, old, static_cast<std::size_t>(keep.left()) * bytes);
    const int after = keep.right() + 1;
    std::memcpy(row + after * bytes, old + after * bytes,
                static_cast<std::size_t>(image.width() - after) * bytes);
  }
}

}  // namespace

TouchInputs TouchInputsFromQt(const QTouchEvent& event) {
  TouchInputs touches;
  bool first = true;
  for (const QEventPoint& point : event.points()) {
    TouchInput input;
    // Coordinates are screen positions in hundredths of a pixel, so 12.34 becomes 1234. Rounding
    // matters, as a plain cast would cut 0.29 * 100, which is slightly below 29 in floating point,
    // down to 28.
    input.x = static_cast<int>(std::lround(point.globalPosition().x() * 100));
    input.y = static_cast<int>(std::lround(point.globalPosition().y() * 100));
    input.id = static_cast<unsigned>(point.id());
    switch (point.state()) {
      case QEventPoint::Pressed:
        input.flags = kTouchDown;
        break;
      case QEventPoint::Released:
        input.flags = kTouchUp;
        break;
      // Points that moved and points that rested while another finger changed are both reported as
      // moves.
      default:
        input.flags = kTouchMove;
        break;
    }
    // The first point in the event's list counts as primary. The flag is added after the switch
    // because the switch assigns flags anew.
    if (first) input.flags |= kTouchPrimary;
    first = false;
    touches.inputs.push_back(input);
  }
  return touches;
}

unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned state = 0;
  if (buttons & Qt::LeftButton) state |= msg::kMkLButton;
  if (buttons & Qt::RightButton) state |= msg::kMkRButton;
  if (buttons & Qt::MiddleButton) state |= msg::kMkMButton;
  if (modifiers & Qt::ShiftModifier) state |= msg::kMkShift;
  if (modifiers & Qt::ControlModifier) state |= msg::kMkControl;
  return state;
}

// The event type picks the column (0 press, 1 release, 2 double click) and the button picks the
// table, so a right double click gives kRight[2]. A result of 0 means that there is no message,
// and OnMouse then leaves the event to Qt.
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
  // Returning true ends the event here, so the watched object does not see it; false lets Qt carry
  // on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnWidgetEvent(QEvent& event);
  bool OnMouse(const QMouseEvent& event);
  bool OnKey(const QKeyEvent& event);
  bool OnAccelerator(QObject* watched, const QKeyEvent& event);
  // The focus widget edits text and uses the key itself (Qt's shortcut override: copy, paste,
  // undo, delete in a line edit), and the window does not offer its commands to it: it lies
  // outside the command target, whose commands serve the editors inside it.
  bool FocusKeepsKey(const QKeyEvent& event) const;
  bool OnPaint(const QPaintEvent& event);
  bool OnTouch(QTouchEvent& event);
  bool OnGesture(QGestureEvent& event);
  bool OnDrag(QEvent& event);
  bool Deliver(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  Window& window_;
  bool appWide_;
};

struct Window::Impl {
  // Turns null when Qt deletes the widget first, for example along with its parent widget. That is
  // why methods test it before use and the destructor deletes it only when it is still there.
  QPointer<QWidget> widget;
  // The next window asked when a command finds no handler here; not owned.
  Window* parent = nullptr;
  std::unordered_map<unsigned, MessageHandler> handlers;
  CommandRouter commands;
  // Asked after the window's own router, in the order added. They are not owned, so a router has
  // to be taken out with RemoveCommandRoute before it is destroyed.
  std::vector<const CommandRouter*> routes;
  std::unique_ptr<Menu> menu;
  std::shared_ptr<const AcceleratorTable> accelerators;
  // The window's own timer ids mapped to the ids that the application handed out, which are needed
  // to stop the timers.
  std::unordered_map<unsigned, Application::TimerId> timers;
  PaintHandler paint;
  QImage image;
  // Client pixels: parts to show from the image without the paint handler, unless invalidated.
  QRegion showOnly;
  // Client pixels whose picture is out of date. This wins over showOnly: OnPaint paints a part
  // that is in both.
  QRegion invalid;
  // The image holds pixels the paint handler did not paint (DrawOnImage), which a paint of
  // another part keeps.
  bool drawnOn = false;
  std::function<Window*()> commandTarget;
  std::function<void(unsigned)> commandPreview;
  DropTarget* dropTarget = nullptr;
  // The drag now over the widget: its data and the target's last answer.
  const QMimeData* dragMime = nullptr;
  std::optional<DataObject> dragData;
  DropEffect dragEffect = DropEffect::kNone;
  // The filter on the window's own widget, installed for the window's whole life.
  std::unique_ptr<WindowEvents> events;
  // The filter on the whole application, installed only while there is an accelerator table.
  std::unique_ptr<WindowEvents> keys;

  // Makes the image at the widget's size when it has another size; true when made.
  bool EnsureImage(const QColor& fill);
  // Runs the paint handler over the part of the image (image pixels).
  void Paint(const QRect& dirty);

  // The outcome of a state query: no router knows the command, a router has a handler but no
  // update answered, or an update handler filled in the state.
  enum class Answer { kNone, kHandles, kAnswered };
  // The window's command target when it may be asked: not the window, not one of its parents,
  // not a window already on the path.
  static Window* TargetOf(const Window& window, const std::vector<const Window*>& path);
  static bool ExecuteOwn(const Window& window, unsigned id, std::vector<const Window*>& path);
  static Answer QueryOwn(const Window& window, unsigned id, CommandState& state,
                         std::vector<const Window*>& path);
};

// The size is compared in image pixels: a widget of 200 by 100 at ratio 1.5 needs an image of 300
// by 150. A new image holds only the fill colour, so callers paint it whole when this returns
// true.
bool Window::Impl::EnsureImage(const QColor& fill) {
  const qreal ratio = widget->devicePixelRatioF();
  const QSize size = widget->size() * ratio;
  if (image.size() == size) return false;
  image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  // Pixels drawn by DrawOnImage went with the old image, so nothing needs to be kept any more.
  drawnOn = false;
  return true;
}

// Here dirty must lie inside the image, because RestoreOutside computes copy lengths from it.
// Nothing happens without a handler, an image or an area.
void Window::Impl::Paint(const QRect& dirty) {
  if (!paint || image.isNull() || dirty.isEmpty()) return;
  const bool all = dirty == image.rect();
  // The handler gets the whole image and may draw outside dirty. When DrawOnImage has left pixels
  // there, a copy taken beforehand lets them be put back. The copy is skipped when there are none
  // or when everything is repainted.
  const QImage saved = drawnOn && !all ? image.copy() : QImage();
  PaintBuffer buffer;
  buffer.pixels = image.bits();
  buffer.width = image.width();
  buffer.height = image.height();
  buffer.stride = static_cast<int>(image.bytesPerLine());
  buffer.dirtyLeft = dirty.left();
  buffer.dirtyTop = dirty.top();
  // The buffer's right and bottom are exclusive, QRect's inclusive: a part covering pixels 10 to
  // 19 is passed as 10 and 20.
  buffer.dirtyRight = dirty.right() + 1;
  buffer.dirtyBottom = dirty.bottom() + 1;
  fw::ImageBuffer pixels =
      fw::ImageBuffer::Borrow(buffer.pixels, buffer.width, buffer.height, buffer.stride);
  // Falls back to 96 dpi when the widget reports no usable value.
  const int dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
  if (const auto dc = fw::DeviceContext::ForImage(pixels, dpi)) {
    paint(*dc, buffer);
    dc->Flush();
  }
  if (!saved.isNull()) RestoreOutside(image, saved, dirty);
  // After a full paint the handler's picture has replaced whatever was drawn directly, so later
  // partial paints can do without the copy.
  if (all) drawnOn = false;
}

// The walk up the parents starts with the window itself, so one loop rules out both. Parents are
// excluded because ExecuteCommand and QueryCommandState reach them anyway. The test against
// g_handling covers calls made from inside a running handler, which start with a fresh path.
Window* Window::Impl::TargetOf(const Window& window, const std::vector<const Window*>& path) {
  const auto& target = window.impl_->commandTarget;
  Window* found = target ? target() : nullptr;
  if (found == nullptr) return nullptr;
  for (const Window* up = &window; up != nullptr; up = up->impl_->parent)
    if (up == found) return nullptr;
  if (std::find(g_handling.begin(), g_handling.end(), found) != g_handling.end()) return nullptr;
  return std::find(path.begin(), path.end(), found) == path.end() ? found : nullptr;
}

// Order: the preview callback, the command target with everything behind it, the window's own
// router, then the added routes. The first that executes the command ends the search. Entries stay
// on path after a failed try, so targets pointing at each other, A to B and B to A, end after one
// visit each.
bool Window::Impl::ExecuteOwn(const Window& window, unsigned id, std::vector<const Window*>& path) {
  path.push_back(&window);
  // Called before anyone is asked, so it also runs for commands that nobody executes. The function
  // is copied first, which lets it replace itself through SetCommandPreview.
  if (const auto preview = window.impl_->commandPreview) preview(id);
  if (Window* target = TargetOf(window, path); target && ExecuteOwn(*target, id, path)) return true;
  // Marked only after the target was tried, because path already guards that recursion. The mark
  // is for the handlers below, which may call ExecuteCommand again.
  const Handling handling(window);
  if (window.impl_->commands.Execute(id)) return true;
  const auto routes = window.impl_->routes;  // a handler may change the routes
  for (const CommandRouter* route : routes)
    if (route->Execute(id)) return true;
  return false;
}

// Searches in the order of ExecuteOwn, without the preview. An answer from the target is final,
// but a mere kHandles is remembered while the window's own routers are still asked, since one of
// them may give a full answer.
Window::Impl::Answer Window::Impl::QueryOwn(const Window& window, unsigned id, CommandState& state,
                                            std::vector<const Window*>& path) {
  path.push_back(&window);
  Answer answer = Answer::kNone;
  if (Window* target = TargetOf(window, path)) {
    answer = QueryOwn(*target, id, state, path);
    if (answer == Answer::kAnswered) return answer;
  }
  std::vector<const CommandRouter*> routers{&window.impl_->commands};
  routers.insert(routers.end(), window.impl_->routes.begin(), window.impl_->routes.end());
  const Handling handling(window);
  for (const CommandRouter* router : routers) {
    // Each router gets a fresh state, so changes made by an update that then declines do not leak
    // into the next try or into the caller's state.
    CommandState asked;
    asked.element = state.element;
    if (router->Update(id, asked)) {
      state = asked;
      return Answer::kAnswered;
    }
    if (router->HasHandler(id)) answer = Answer::kHandles;
  }
  return answer;
}

// The widget becomes a Qt child of the parent's widget. Strong focus lets it take the keyboard by
// click and by Tab, and mouse tracking delivers moves while no button is held.
Window::Window(Window* parent)
    : Window(std::make_unique<QWidget>(parent ? parent->Widget() : nullptr), parent) {
  QWidget* widget = impl_->widget;
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setMouseTracking(true);
}

// Takes over the widget. The raw pointer lives on in a QPointer because a Qt parent may delete the
// widget before this window does. The key filter is only created here; SetAccelerators installs
// it.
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
    // The timer callbacks hold a plain pointer to this window, so they have to be stopped before
    // it goes.
    for (const auto& [id, timer] : impl_->timers) app->KillTimer(timer);
    app->ForgetTarget(this);
  }
  if (impl_->accelerators && qApp) qApp->removeEventFilter(impl_->keys.get());
  impl_->menu.reset();
  if (impl_->widget) {
    // The filter and the property go before the widget does, so that events sent while the widget
    // is being destroyed do not reach this half-destroyed window and FromWidget no longer finds
    // it.
    impl_->widget->removeEventFilter(impl_->events.get());
    impl_->widget->setProperty(kWindowProperty, QVariant());
    delete impl_->widget.data();
  }
}

// ---- Messages ----

void Window::SetMessageHandler(unsigned message, MessageHandler handler) {
  // An empty handler removes the entry, so the map holds only callable handlers.
  // HasMessageHandler, and with it Deliver's result, relies on that.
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
  // Reached only without a registered handler: a handler for kCommand thus replaces the command
  // routing in WindowProc.
  return WindowProc(message, wParam, lParam);
}

std::intptr_t Window::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  // The command id is in the low word; the high word, which OnAccelerator sets to 1, plays no part
  // in the routing.
  if (message == msg::kCommand) return ExecuteCommand(msg::LowWord(wParam)) ? 1 : 0;
  return 0;
}

bool Window::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  Application* app = Application::Instance();
  return app != nullptr && app->PostMessage(this, message, wParam, lParam);
}

// Without an application object the message goes straight to OnMessage, while PostMessage reports
// failure in that case.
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

// Each window on the way up gets a full search of its own with an empty path, so a target that
// declined for a child can be asked again for a parent.
bool Window::ExecuteCommand(unsigned id) {
  for (const Window* window = this; window != nullptr; window = window->impl_->parent) {
    std::vector<const Window*> path;
    if (Impl::ExecuteOwn(*window, id, path)) return true;
  }
  return false;
}

// An update handler's answer from the nearest window wins. Otherwise the command counts as enabled
// if a window on the way up has a handler for it, and as disabled if none does. OnAccelerator uses
// this to decide whether a key is taken.
CommandState Window::QueryCommandState(unsigned id, CommandState::Element element) const {
  bool handled = false;
  for (const Window* window = this; window != nullptr; window = window->impl_->parent) {
    std::vector<const Window*> path;
    CommandState state;
    state.element = element;
    const Impl::Answer answer = Impl::QueryOwn(*window, id, state, path);
    if (answer == Impl::Answer::kAnswered) return state;
    handled = handled || answer == Impl::Answer::kHandles;
  }
  CommandState state;
  state.element = element;
  state.enabled = handled;
  return state;
}

void Window::SetCommandTarget(std::function<Window*()> target) {
  impl_->commandTarget = std::move(target);
}

void Window::SetCommandPreview(std::function<void(unsigned id)> preview) {
  impl_->commandPreview = std::move(preview);
}

bool Window::ExecuteOwnCommand(unsigned id) {
  std::vector<const Window*> path;
  return Impl::ExecuteOwn(*this, id, path);
}

// Unlike QueryCommandState this does not go on to the parents. On false the caller's state is left
// as it was; a handler without an update answer gives a default state that is enabled and keeps
// the element.
bool Window::QueryOwnCommandState(unsigned id, CommandState& state) const {
  std::vector<const Window*> path;
  CommandState asked;
  asked.element = state.element;
  switch (Impl::QueryOwn(*this, id, asked, path)) {
    case Impl::Answer::kAnswered:
      state = asked;
      return true;
    case Impl::Answer::kHandles:
      state = CommandState{};
      state.element = asked.element;
      state.enabled = true;
      return true;
    default:
      return false;
  }
}

void Window::SetMenu(std::unique_ptr<Menu> menu) {
  impl_->menu = std::move(menu);
  if (impl_->menu) impl_->menu->AttachTo(*this);
}

Menu* Window::GetMenu() const { return impl_->menu.get(); }

void Window::SetAccelerators(std::shared_ptr<const AcceleratorTable> table) {
  if (!qApp) return;
  // Removed before the table changes, so setting a second table does not depend on the filter's
  // earlier state and a null table leaves no filter installed.
  qApp->removeEventFilter(impl_->keys.get());
  impl_->accelerators = std::move(table);
  if (impl_->accelerators) qApp->installEventFilter(impl_->keys.get());
}

std::shared_ptr<const AcceleratorTable> Window::Accelerators() const { return impl_->accelerators; }

// ---- Timers ----

bool Window::SetTimer(unsigned id, unsigned intervalMs) {
  Application* app = Application::Instance();
  if (app == nullptr) return false;
  // Setting an id that is already in use restarts it with the new interval, so an id never has two
  // timers running.
  KillTimer(id);
  const Application::TimerId timer =
      app->SetTimer(intervalMs, [this, id] { OnMessage(msg::kTimer, id, 0); });
  if (timer == 0) return false;
  impl_->timers[id] = timer;
  return true;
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
  // The previous holder is told through its capture-changed message before the mouse moves over to
  // this window.
  if (g_capture != nullptr) g_capture->ReleaseCapture();
  impl_->widget->grabMouse();
  g_capture = this;
}

void Window::ReleaseCapture() {
  if (g_capture != this) return;
  // Cleared before the message goes out, so a handler that asks HasCapture gets false and one that
  // calls ReleaseCapture again returns at once.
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

void Window::SetCursor(unsigned cursorId) {
  if (impl_->widget) impl_->widget->setCursor(Cursor::Load(cursorId));
}

void Window::EnableTouch(bool enable) {
  QWidget* widget = impl_->widget;
  if (widget == nullptr) return;
  widget->setAttribute(Qt::WA_AcceptTouchEvents, enable);
  // The two gesture kinds that OnGesture turns into messages.
  for (const Qt::GestureType type : {Qt::PanGesture, Qt::TapAndHoldGesture}) {
    if (enable)
      widget->grabGesture(type);
    else
      widget->ungrabGesture(type);
  }
}

// The target is not owned: pass null before destroying it. What was remembered of a running drag
// is dropped, so a new target does not inherit the old one's answer.
void Window::RegisterDropTarget(DropTarget* target) {
  impl_->dropTarget = target;
  impl_->dragMime = nullptr;
  impl_->dragData.reset();
  impl_->dragEffect = DropEffect::kNone;
  if (impl_->widget) impl_->widget->setAcceptDrops(target != nullptr);
}

DropTarget* Window::RegisteredDropTarget() const { return impl_->dropTarget; }

// ---- Coordinates and input state ----

fw::Rect Window::ClientRect() const {
  if (!impl_->widget) return {};
  return {0, 0, impl_->widget->width(), impl_->widget->height()};
}

fw::Point Window::ClientToScreen(fw::Point p) const {
  if (!impl_->widget) return p;
  const QPoint at = impl_->widget->mapToGlobal(QPoint(p.x, p.y));
  return {at.x(), at.y()};
}

fw::Point Window::ScreenToClient(fw::Point p) const {
  if (!impl_->widget) return p;
  const QPoint at = impl_->widget->mapFromGlobal(QPoint(p.x, p.y));
  return {at.x(), at.y()};
}

// The topmost widget under the point may be a plain Qt child, so the search climbs until a widget
// belongs to a Window. The cast guards against running without a QApplication, which widgetAt
// needs.
Window* Window::FromScreenPoint(fw::Point screen) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  for (QWidget* widget = QApplication::widgetAt(QPoint(screen.x, screen.y)); widget != nullptr;
       widget = widget->parentWidget()) {
    if (Window* window = FromWidget(widget)) return window;
  }
  return nullptr;
}

fw::Point Window::CursorScreenPos() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return {};
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

unsigned Window::KeyStateNow() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  return MouseKeyState(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
}

// Answers for Shift, Control, Alt and three mouse buttons (codes 1, 2 and 4 for left, right and
// middle). Every other key is reported as up, even while it is held.
bool Window::IsKeyDown(int virtualKey) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  switch (virtualKey) {
    case vk::kShift:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    case vk::kControl:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case vk::kMenu:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    case 0x01:
      return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case 0x02:
      return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    case 0x04:
      return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
    default:
      return false;
  }
}

// ---- Painting ----

void Window::SetPaintHandler(PaintHandler handler) {
  impl_->paint = std::move(handler);
  // With a handler the widget is declared opaque, so Qt does not fill the background before each
  // paint. Without one OnPaint declines and the widget draws itself.
  if (impl_->widget) impl_->widget->setAttribute(Qt::WA_OpaquePaintEvent, bool(impl_->paint));
}

void Window::Invalidate() {
  if (!impl_->widget) return;
  impl_->invalid += impl_->widget->rect();
  impl_->widget->update();
}

void Window::InvalidateRect(const fw::Rect& rect, bool) {
  QWidget* widget = impl_->widget;
  if (widget == nullptr) return;
  // The rectangle is taken in image pixels, converted to client pixels and cut to the widget; what
  // lies outside is dropped.
  const QRect part = FromDevice(ToQRect(rect), widget->devicePixelRatioF()) & widget->rect();
  if (part.isEmpty()) return;
  impl_->invalid += part;
  widget->update(part);
}

// Draws straight onto the image and puts the shown part, given in client pixels, on the screen at
// once without running the paint handler for it, unless that part was invalid.
void Window::DrawOnImage(const std::function<void(fw::DeviceContext&, const PaintBuffer&)>& draw,
                         const fw::Rect& shown) {
  QWidget* widget = impl_->widget;
  if (widget == nullptr || !draw) return;
  // A new image is first painted whole, so that the drawing lands on the window's picture and not
  // on plain white.
  if (impl_->EnsureImage(Qt::white)) impl_->Paint(impl_->image.rect());
  if (impl_->image.isNull()) return;
  const qreal ratio = widget->devicePixelRatioF();
  const QRect part = ToQRect(shown) & widget->rect();
  const QRect dirty = ToDevice(part, ratio) & impl_->image.rect();
  PaintBuffer buffer;
  buffer.pixels = impl_->image.bits();
  buffer.width = impl_->image.width();
  buffer.height = impl_->image.height();
  buffer.stride = static_cast<int>(impl_->image.bytesPerLine());
  buffer.dirtyLeft = dirty.left();
  buffer.dirtyTop = dirty.top();
  buffer.dirtyRight = dirty.left() + dirty.width();
  buffer.dirtyBottom = dirty.top() + dirty.height();
  fw::ImageBuffer pixels =
      fw::ImageBuffer::Borrow(buffer.pixels, buffer.width, buffer.height, buffer.stride);
  const int dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
  if (const auto dc = fw::DeviceContext::ForImage(pixels, dpi)) {
    draw(*dc, buffer);
    dc->Flush();
  }
  // Set after the possible full Paint above, which would have reset it. From now on partial paints
  // keep the pixels outside their own area.
  impl_->drawnOn = true;
  if (part.isEmpty() || !widget->isVisible()) return;
  impl_->showOnly += part;
  // A synchronous repaint: OnPaint runs inside this call and finds the part in showOnly.
  widget->repaint(part);
}

void Window::ScrollContents(int dx, int dy) {
  QWidget* widget = impl_->widget;
  if (widget == nullptr || (dx == 0 && dy == 0)) return;
  const qreal ratio = widget->devicePixelRatioF();
  const QRect client = widget->rect();
  // Nothing on the image can be reused when there is no paint handler, when the image does not fit
  // the widget's size, or when the shift is as large as the client area. Everything is then
  // invalidated.
  if (!impl_->paint || impl_->image.size() != widget->size() * ratio ||
      std::abs(dx) >= client.width() || std::abs(dy) >= client.height()) {
    Invalidate();
    return;
  }
  QImage& image = impl_->image;
  // Source and target rows overlap, so the pixels are read from a copy.
  const QImage old = image.copy();
  const int ddx = static_cast<int>(std::lround(dx * ratio));
  const int ddy = static_cast<int>(std::lround(dy * ratio));
  // The target columns that receive old pixels. In an image 100 wide, a shift of -10 gives columns
  // 0 to 89, read from 10 to 99; a shift of 10 gives columns 10 to 99, read from 0 to 89.
  const int from = std::max(0, ddx);
  const int to = std::min(image.width(), image.width() + ddx);
  for (int y = std::max(0, ddy); y < std::min(image.height(), image.height() + ddy); ++y) {
    std::memcpy(image.scanLine(y) + from * 4, old.constScanLine(y - ddy) + (from - ddx) * 4,
                static_cast<std::size_t>(to - from) * 4);
  }
  // What was invalid moves along; the strips uncovered are painted, the rest only shown.
  impl_->invalid.translate(dx, dy);
  impl_->invalid &= client;
  // Scrolling a client area 100 high by -20 leaves rows 80 to 99 uncovered, and these become
  // invalid.
  impl_->invalid += QRegion(client) - QRegion(client.translated(dx, dy));
  impl_->showOnly = client;
  // The whole widget is shown again, but OnPaint runs the handler only for the invalid part
  // because showOnly covers the rest.
  widget->update();
}

void Window::UpdateWindow() {
  // Only the invalid part: what was drawn straight onto the image elsewhere stays.
  if (impl_->widget && !impl_->invalid.isEmpty()) impl_->widget->repaint(impl_->invalid);
}

QWidget* Window::Widget() const { return impl_->widget; }

Window* Window::FromWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // A widget without the property yields an invalid QVariant, whose void* value is null, so plain
  // Qt widgets give nullptr.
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
    // The application filter sees the events of all objects, so the cheap tests on type and table
    // come first.
    return event->type() == QEvent::KeyPress && impl.accelerators &&
           OnAccelerator(watched, static_cast<const QKeyEvent&>(*event));
  }
  return watched == impl.widget && OnWidgetEvent(*event);
}

bool WindowEvents::Deliver(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Read before the call because a handler may remove itself while it runs. An event counts as
  // handled when a handler is registered, whatever value it returns; the work of WindowProc alone
  // does not count.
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
      // The distance has to fit a signed 16-bit half of wParam. A turn of -120 leaves 0xFF88 in
      // those 16 bits, which reads back as -120.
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
      // Focus, resize and leave events are reported but not consumed, so the widget's own Qt
      // handling still takes place.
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
    case QEvent::Leave:
      Deliver(msg::kMouseLeave, 0, 0);
      return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return OnTouch(static_cast<QTouchEvent&>(event));
    case QEvent::Gesture:
      return OnGesture(static_cast<QGestureEvent&>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return OnDrag(event);
    default:
      return false;
  }
}

bool WindowEvents::OnTouch(QTouchEvent& event) {
  if (!window_.HasMessageHandler(msg::kTouch)) return false;
  TouchInputs touches = TouchInputsFromQt(event);
  // The message carries the number of points and a reference to a local object, so a handler must
  // not keep it after it returns.
  Deliver(msg::kTouch, touches.inputs.size(), PassBorrowed(&touches));
  event.accept();
  return true;
}

bool WindowEvents::OnGesture(QGestureEvent& event) {
  if (!window_.HasMessageHandler(msg::kGesture)) return false;
  auto flagsOf = [](const QGesture& gesture) {
    switch (gesture.state()) {
      case Qt::GestureStarted:
        return kGestureFlagBegin;
      case Qt::GestureFinished:
      // A cancelled gesture ends like a finished one, so a handler that began something on the
      // begin flag also gets its end.
      case Qt::GestureCanceled:
        return kGestureFlagEnd;
      default:
        return 0u;
    }
  };
  bool handled = false;
  if (QGesture* pan = event.gesture(Qt::PanGesture)) {
    // Uses the cursor's position when the gesture has no hot spot.
    const QPointF at = pan->hasHotSpot() ? pan->hotSpot() : QPointF(QCursor::pos());
    GestureInfo info{kGesturePan, static_cast<int>(std::lround(at.x())),
                     static_cast<int>(std::lround(at.y())), flagsOf(*pan)};
    Deliver(msg::kGesture, info.id, PassBorrowed(&info));
    event.accept(pan);
    handled = true;
  }
  if (auto* hold = static_cast<QTapAndHoldGesture*>(event.gesture(Qt::TapAndHoldGesture))) {
    // Taken from its start, so that its end comes here.
    if (hold->state() == Qt::GestureFinished) {
      const QPointF at = hold->position();
      GestureInfo info{kGesturePressAndTap, static_cast<int>(std::lround(at.x())),
                       static_cast<int>(std::lround(at.y())), flagsOf(*hold)};
      Deliver(msg::kGesture, info.id, PassBorrowed(&info));
    }
    event.accept(hold);
    handled = true;
  }
  return handled;
}

bool WindowEvents::OnDrag(QEvent& event) {
  Window::Impl& impl = *window_.impl_;
  DropTarget* target = impl.dropTarget;
  if (target == nullptr) return false;
  // Handled before the cast below because a leave event is not a QDropEvent, while enter, move and
  // drop events are.
  if (event.type() == QEvent::DragLeave) {
    impl.dragMime = nullptr;
    impl.dragData.reset();
    impl.dragEffect = DropEffect::kNone;
    target->OnDragLeave();
    event.accept();
    return true;
  }
  auto& drop = static_cast<QDropEvent&>(event);
  const QMimeData* mime = drop.mimeData();
  const QPoint at = drop.position().toPoint();
  const fw::Point point{at.x(), at.y()};
  if (event.type() == QEvent::Drop) {
    // The target's last answer decides; only when there is none does the action proposed by Qt
    // stand in.
    const DropEffect effect =
        impl.dragEffect != DropEffect::kNone ? impl.dragEffect : DropEffectOf(drop.dropAction());
    // The drag is over, so its state is cleared before the target is called. The data is read
    // afresh, not taken from the cache.
    impl.dragMime = nullptr;
    impl.dragData.reset();
    impl.dragEffect = DropEffect::kNone;
    const DataObject data = mime != nullptr ? DataObjectFromMime(*mime) : DataObject();
    if (target->OnDrop(data, effect, point) && effect != DropEffect::kNone) {
      drop.setDropAction(DropActionOf(effect));
      drop.accept();
    } else {
      drop.ignore();
    }
    return true;
  }
  // Enter and move: the data is read once per drag.
  if (!impl.dragData || impl.dragMime != mime) {
    impl.dragData = mime != nullptr ? DataObjectFromMime(*mime) : DataObject();
    impl.dragMime = mime;
  }
  const unsigned keyState = MouseKeyState(drop.buttons(), drop.modifiers());
  const DropEffect effect = event.type() == QEvent::DragEnter
                                ? target->OnDragEnter(*impl.dragData, keyState, point)
                                : target->OnDragOver(*impl.dragData, keyState, point);
  // Kept for the drop, which asks OnDrop with this effect.
  impl.dragEffect = effect;
  if (effect == DropEffect::kNone) {
    drop.ignore();
  } else {
    drop.setDropAction(DropActionOf(effect));
    drop.accept();
  }
  return true;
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
  // A first press gives 1, a held key's repeat 0x40000001 and a release 0xC0000001.
  if (event.isAutoRepeat() || !press) lParam |= 1 << 30;
  if (!press) lParam |= static_cast<std::intptr_t>(1u << 31);
  bool handled = false;
  if (code != 0) {
    const unsigned message =
        press ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
    handled = Deliver(message, code, lParam);
  }
  // Each UTF-16 unit of the text is sent as a kChar after the key message, so a character outside
  // the basic plane arrives as two messages. Presses with Alt send none. A key without a code can
  // still deliver its text this way.
  if (press && !alt) {
    for (const QChar c : event.text())
      if (!c.isNull()) handled = Deliver(msg::kChar, c.unicode(), lParam) || handled;
  }
  return handled;
}

bool WindowEvents::OnAccelerator(QObject* watched, const QKeyEvent& event) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  QWidget* own = window_.impl_->widget;
  // The application filter also sees keys for objects that are not widgets and for other top-level
  // windows; both are passed on.
  if (widget == nullptr || own == nullptr || widget->window() != own->window()) return false;
  // Repeats of a held key do not run the command again; they go on to the focus widget as ordinary
  // presses.
  if (!own->isEnabled() || event.isAutoRepeat()) return false;
  if (FocusKeepsKey(event)) return false;
  unsigned modifiers = 0;
  if (event.modifiers() & Qt::ShiftModifier) modifiers |= AcceleratorTable::kShift;
  if (event.modifiers() & Qt::ControlModifier) modifiers |= AcceleratorTable::kControl;
  if (event.modifiers() & Qt::AltModifier) modifiers |= AcceleratorTable::kAlt;
  const auto command =
      window_.impl_->accelerators->Find(VirtualKeys::FromQtKey(event.key()), modifiers);
  // A key whose command is disabled or unhandled is not swallowed, so the focus widget still
  // receives it.
  if (!command || !window_.QueryCommandState(*command).enabled) return false;
  // High word 1: the command comes from an accelerator.
  window_.SendMessage(msg::kCommand, msg::MakeWParam(*command, 1), 0);
  return true;
}

bool WindowEvents::FocusKeepsKey(const QKeyEvent& event) const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  const auto& target = window_.impl_->commandTarget;
  const Window* view = target ? target() : nullptr;
  const QWidget* viewWidget = view != nullptr ? view->Widget() : nullptr;
  // When the focus lies in the command target or inside it, the commands serve that very editor,
  // so the accelerator goes first and the widget is not asked.
  if (viewWidget != nullptr && (viewWidget == focus || viewWidget->isAncestorOf(focus)))
    return false;
  QKeyEvent override(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text(),
                     event.isAutoRepeat(), static_cast<quint16>(event.count()));
  // Qt events start out accepted, so this is cleared first and acceptance afterwards shows that a
  // widget claimed the key. The probe is no KeyPress, so the application filter lets it through
  // and does not end up here again.
  override.ignore();
  QApplication::sendEvent(focus, &override);
  return override.isAccepted();
}

bool WindowEvents::OnPaint(const QPaintEvent& event) {
  Window::Impl& impl = *window_.impl_;
  if (!impl.paint || !impl.widget) return false;
  const qreal ratio = impl.widget->devicePixelRatioF();
  // A new image is painted whole, so that the parts shown later without painting hold the
  // window's picture.
  const QRegion painted = impl.EnsureImage(impl.widget->palette().color(QPalette::Window))
                              ? QRegion(impl.widget->rect())
                              : event.region() - (impl.showOnly - impl.invalid);
  // Both regions shrink before the handler runs, so a part that the handler invalidates while
  // painting stays recorded for the next paint.
  impl.showOnly -= event.region();
  impl.invalid -= event.region();
  // Each rectangle of a few (the strips a scroll uncovers), else all around them.
  constexpr int kMostRects = 8;
  // The event's region without what is only to be shown. After a scroll these are a few thin
  // strips, and painting their bounding box could mean painting the whole window.
  if (painted.rectCount() <= kMostRects) {
    for (const QRect& part : painted) impl.Paint(ToDevice(part, ratio) & impl.image.rect());
  } else {
    impl.Paint(ToDevice(painted.boundingRect(), ratio) & impl.image.rect());
  }
  const QRect shown = ToDevice(event.rect(), ratio) & impl.image.rect();
  QPainter painter(impl.widget);
  // The whole event rectangle is copied from the image, including parts that were not painted just
  // now. Returning true keeps the widget's own paintEvent from drawing over it.
  painter.drawImage(event.rect(), impl.image, shown);
  return true;
}

}  // namespace fw::ui
