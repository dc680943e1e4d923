// A window of the program: receives numbered messages (sent, posted, and translated from Qt's
// mouse, key, wheel, focus and size events), routes command ids to handlers with update handlers
// for their state, runs timers, takes focus and mouse capture, and paints through an off-screen
// image that its widget shows. Dialogs, frames and views are kinds of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/ui/Application.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/PaintBuffer.h"

class QWidget;

namespace fw {
class DeviceContext;
}

namespace fw::ui {

class AcceleratorTable;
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
  // The menu bar of a top-level window (the window owns it) and the accelerator table whose
  // keys, pressed anywhere in this window, run their commands when those are enabled.
  void SetMenu(std::unique_ptr<Menu> menu);
  [[nodiscard]] Menu* GetMenu() const;
  void SetAccelerators(std::shared_ptr<const AcceleratorTable> table);
  [[nodiscard]] std::shared_ptr<const AcceleratorTable> Accelerators() const;

  // ---- Timers: the timer message (wParam = id) every interval until killed ----
  void SetTimer(unsigned id, unsigned intervalMs);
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

  // ---- Painting ----
  // The handler paints the off-screen image through a drawing context over it whenever the
  // window needs painting; the buffer tells the image's pixels and the part to paint.
  using PaintHandler = std::function<void(fw::DeviceContext& dc, const PaintBuffer& buffer)>;
  void SetPaintHandler(PaintHandler handler);
  void Invalidate();
  // Paints what is invalid now.
  void UpdateWindow();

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
