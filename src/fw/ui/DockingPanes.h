// Docking panes of a frame window: panes docked on the left or right of the frame's client
// area, each with a caption (title, pin button, close button unless refused) over the window
// it hosts. A pane is closed, docked, or auto-hidden: collapsed to a tab on its side of the
// frame; a click on the tab slides the pane out over the client area, leaving it slides it
// back. Pinning and unpinning by the user are reported to the frame with the pane notification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {

class DockingPane;

// The record of a pane action, valid while the notification is being handled.
struct DockingPaneAction {
  static constexpr int kPinned = 9;
  static constexpr int kUnpinned = 19;

  int action = 0;
  unsigned paneId = 0;
  DockingPane* pane = nullptr;
};

enum class DockSide { kLeft, kRight };
enum class PaneState { kClosed, kDocked, kAutoHidden };

class DockingPaneManager;

class DockingPane : public Window {
 public:
  // Options; our panes never float, so only the close flag changes what the pane does.
  static constexpr unsigned kNoClose = 0x1;
  static constexpr unsigned kNoFloat = 0x4;
  static constexpr unsigned kNoFloatByDoubleClick = 0x20;

  enum class Button { kNone, kPin, kClose };

  static constexpr int kCaptionHeight = 22;
  static constexpr int kButtonSize = 16;

  ~DockingPane() override;

  [[nodiscard]] unsigned Id() const;
  [[nodiscard]] DockSide Side() const;
  [[nodiscard]] int PaneWidth() const;
  [[nodiscard]] const std::wstring& Title() const;
  void SetTitle(const std::wstring& title);
  [[nodiscard]] unsigned Options() const;
  void SetOptions(unsigned options);

  // The window shown below the caption, sized to the rest of the pane; null detaches. The
  // window keeps owning its widget and gets its former parent widget back when detached or
  // when the pane goes.
  void Attach(Window* content);
  [[nodiscard]] Window* Content() const;

  // The caption buttons in pane coordinates; an empty rectangle for a button not shown.
  [[nodiscard]] fw::Rect ButtonRect(Button button) const;
  [[nodiscard]] Button HitTestButton(int x, int y) const;

 protected:
  // A left-button release on the button the press began on runs it.
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  friend class DockingPaneManager;
  DockingPane(DockingPaneManager& manager, Window& frame, unsigned id, DockSide side, int width);
  void PlaceContent();
  // The attached window while its widget is still in the pane.
  [[nodiscard]] QWidget* Hosted() const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class DockingPaneManager {
 public:
  static constexpr int kTabStripWidth = 24;

  DockingPaneManager();
  ~DockingPaneManager();
  DockingPaneManager(const DockingPaneManager&) = delete;
  DockingPaneManager& operator=(const DockingPaneManager&) = delete;

  // Makes the panes children of the frame; false when installed already.
  bool Install(Window& frame);
  [[nodiscard]] Window* Frame() const;

  // A closed pane of the id docking on the side with the width; null before Install, for
  // id 0, an id in use or a width below 1.
  DockingPane* CreatePane(unsigned id, DockSide side, int width);
  [[nodiscard]] DockingPane* FindPane(unsigned id) const;

  // ---- States; false for an unknown id ----
  // Opens the pane (a closed one docked, an auto-hidden one slid out) and gives it the focus.
  bool ShowPane(unsigned id);
  bool ClosePane(unsigned id);
  // Opens a closed pane docked; an open pane stays as it is.
  bool EnsureVisible(unsigned id);
  // Collapses a docked pane to its tab, slides a slid-out one back; no notification.
  bool HidePane(unsigned id);
  // What the pin button does: docks an auto-hidden pane or collapses a docked one, and
  // notifies the frame; false, without notice, for a closed pane or one already so.
  bool PinPane(unsigned id);
  bool UnpinPane(unsigned id);
  // A click on the auto-hide tab: slides the pane out over the client area, or back.
  bool SlideOut(unsigned id);
  bool SlideIn(unsigned id);

  // ---- Queries ----
  [[nodiscard]] PaneState State(unsigned id) const;
  // Whether the pane's window shows: docked, or auto-hidden and slid out.
  [[nodiscard]] bool IsPaneVisible(unsigned id) const;
  [[nodiscard]] bool IsSlidOut(unsigned id) const;
  // Where the pane and its auto-hide tab lie in the frame; empty when not shown.
  [[nodiscard]] fw::Rect PaneRect(unsigned id) const;
  [[nodiscard]] fw::Rect TabRect(unsigned id) const;

  // ---- Layout ----
  // Lays the panes out in the area of the frame (tab strips at its edges, docked panes
  // inside them) and answers the rectangle left for the client window.
  fw::Rect RecalcLayout(const fw::Rect& area);
  // The rectangle the last layout left for the client window.
  [[nodiscard]] fw::Rect ClientRect() const;
  // Runs after a state change laid the panes out again in the last area.
  void SetLayoutHandler(std::function<void()> handler);

 private:
  friend class DockingPane;
  friend class SlideWatcher;
  void OnButton(DockingPane& pane, DockingPane::Button button);
  void Notify(DockingPane& pane, int action);
  void Relayout();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
