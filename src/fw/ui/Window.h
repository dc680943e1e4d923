// A window of the program: receives numbered messages (sent, posted, and translated from Qt's
// mouse, key, wheel, focus, size, touch and gesture events), routes command ids to handlers with
// update handlers for their state, runs timers, takes focus and mouse capture, hands drops to its
// drop target, and paints through an off-screen image that its widget shows (and that feedback
// may draw on directly). Dialogs, frames and views are kinds of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/ui/Application.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/ui/PaintBuffer.h"

class QWidget;

namespace fw {
class DeviceContext;
}

namespace fw::ui {

class AcceleratorTable;
class DropTarget;
class Menu;

class Window : public MessageTarget {
 public:
  // A plain window: a child of the parent's widget, or a top-level window without parent.
  explicit Window(Window* parent = nullptr);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ---- Messages ----
  using MessageHandler = std::function<std::intptr_t(std::uintptr_t wParam, std::intptr_t lParam)>;
  // Handles the message number; a handled input message is not passed on to the widget.
  void SetMessageHandler(unsigned message, MessageHandler handler);
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool PostMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  // ---- Commands ----
  CommandRouter& Commands();
  // Another router asked after this window's own and before its parent's (the active view's,
  // the document's); the router must outlive its registration.
  void AddCommandRoute(const CommandRouter* router);
  void RemoveCommandRoute(const CommandRouter* router);
  // Runs the first handler on the route: own, added routes, parent window; false when none.
  bool ExecuteCommand(unsigned id);
  // The state the first update handler on the route gives; without one, a command is enabled
  // when some handler takes it. The element kind is handed to the handler.
  [[nodiscard]] CommandState QueryCommandState(
      unsigned id, CommandState::Element element = CommandState::Element::kOther) const;
  // The window asked first, for each window on the route, before that window's own handlers
  // (the frame offers commands to its active view first); it is asked through ExecuteOwnCommand
  // / QueryOwnCommandState, so the search does not climb back up. A target that is the window
  // itself or one of its parents is skipped. Null (or an empty function) for none.
  void SetCommandTarget(std::function<Window*()> target);
  // Called with the id each time a command reaches this window on its route, before any handler
  // runs (a view that must store its edits before the frame saves or prints). It handles
  // nothing: the search goes on as without it. An empty function for none.
  void SetCommandPreview(std::function<void(unsigned id)> preview);
  // This window's command target (recursively), own handlers and added routes only, no parents.
  bool ExecuteOwnCommand(unsigned id);
  // Same for the state: true when some router on that path answered or handles the id; state
  // set (its element tells what asks).
  bool QueryOwnCommandState(unsigned id, CommandState& state) const;
  // The menu bar of a top-level window (the window owns it) and the accelerator table whose
  // keys, pressed anywhere in this window, run their commands when those are enabled.
  void SetMenu(std::unique_ptr<Menu> menu);
  [[nodiscard]] Menu* GetMenu() const;
  void SetAccelerators(std::shared_ptr<const AcceleratorTable> table);
  [[nodiscard]] std::shared_ptr<const AcceleratorTable> Accelerators() const;

  // ---- Timers: the timer message (wParam = id) every interval until killed ----
  // False when no timer could be had (no application, or it gave none).
  bool SetTimer(unsigned id, unsigned intervalMs);
  void KillTimer(unsigned id);

  // ---- Focus, capture, state ----
  void SetFocus();
  [[nodiscard]] bool HasFocus() const;
  void SetCapture();
  void ReleaseCapture();
  [[nodiscard]] bool HasCapture() const;
  static Window* GetCapture();
  void Show();
  void Hide();
  [[nodiscard]] bool IsVisible() const;
  void Enable(bool enable);
  [[nodiscard]] bool IsEnabled() const;
  void SetText(const std::wstring& text);
  [[nodiscard]] std::wstring GetText() const;
  void Move(int x, int y, int width, int height);
  Window* Parent() const;
  // The cursor shown over the window: a cursor id of Cursor::Load.
  void SetCursor(unsigned cursorId);
  // Makes the widget take touch input (msg::kTouch) and pan and tap-and-hold gestures
  // (msg::kGesture); see Touch.h.
  void EnableTouch(bool enable);
  // The drop target that the widget's drag and drop events go to (not owned; null revokes).
  void RegisterDropTarget(DropTarget* target);
  [[nodiscard]] DropTarget* RegisteredDropTarget() const;

  // ---- Coordinates and input state ----
  // The client rectangle (0, 0, width, height) in pixels.
  [[nodiscard]] fw::Rect ClientRect() const;
  [[nodiscard]] fw::Point ClientToScreen(fw::Point p) const;
  [[nodiscard]] fw::Point ScreenToClient(fw::Point p) const;
  // The window whose widget is under the screen point (the deepest one that is a Window); null.
  static Window* FromScreenPoint(fw::Point screen);
  // The mouse cursor's position on screen.
  static fw::Point CursorScreenPos();
  // The mouse buttons and modifiers now, as msg::kMk... bits (Qt's global state).
  static unsigned KeyStateNow();
  // Whether a virtual key is down: vk::kShift, vk::kControl, vk::kMenu (Alt), kLButton 0x01,
  // kRButton 0x02, kMButton 0x04, from Qt's global state; false for other keys.
  static bool IsKeyDown(int virtualKey);

  // ---- Painting ----
  // The handler paints the off-screen image through a drawing context over it whenever the
  // window needs painting; the buffer tells the image's pixels and the part to paint.
  using PaintHandler = std::function<void(fw::DeviceContext& dc, const PaintBuffer& buffer)>;
  void SetPaintHandler(PaintHandler handler);
  void Invalidate();
  // Repaints a part (device pixels); erase is accepted for symmetry (the paint handler paints
  // all).
  void InvalidateRect(const fw::Rect& rect, bool erase = true);
  // Paints what is invalid now.
  void UpdateWindow();
  // Draws straight onto the off-screen image now, without the paint handler, and shows the
  // pixels of `shown` (client pixels) on screen; what was drawn stays until that part is painted
  // again (a paint of another part keeps it). Without an image of the widget's size one is made
  // first, filled white, and the paint handler paints all of it. The function gets a drawing
  // context over the image and the buffer (dirty part: `shown`). For XOR feedback: drawing the
  // same XOR twice restores the pixels.
  void DrawOnImage(const std::function<void(fw::DeviceContext&, const PaintBuffer&)>& draw,
                   const fw::Rect& shown);
  // Moves the pixels of the off-screen image by (dx, dy) client pixels and repaints the strips
  // uncovered (through the paint handler); the other pixels are shown moved without a repaint.
  // Without an image the whole window is repainted.
  void ScrollContents(int dx, int dy);

  [[nodiscard]] QWidget* Widget() const;
  // The window a widget belongs to, or null.
  static Window* FromWidget(const QWidget* widget);
  // The program's main window, which owns dialogs that name no parent.
  static void SetMainWidget(QWidget* widget);
  static QWidget* MainWidget();
  // The top-level window of the parent's widget, or the main window when there is no parent.
  static QWidget* SafeOwner(QWidget* parent);

 protected:
  // A window over a widget its kind made; the window owns the widget.
  Window(std::unique_ptr<QWidget> widget, Window* parent);
  // Handling of messages without a handler: commands are routed, the rest answer 0.
  virtual std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  [[nodiscard]] bool HasMessageHandler(unsigned message) const;

 private:
  friend class WindowEvents;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
