// The main frame's two docking panes, the case navigator on the left and the symbol library on
// the right: made once with the frame and arranged for each editor kind, pinned or auto-hidden
// as the frame remembers per pane.
#pragma once

#include <functional>

#include "frame/FrameContext.h"
#include "resources/ControlIds.h"

namespace fw::ui {
class DockingPaneManager;
class Window;
}  // namespace fw::ui

class FramePanes {
 public:
  static constexpr unsigned kNavigatorPane = ids::controls::kNavigatorPane;
  static constexpr unsigned kSymbolsPane = ids::controls::kSymbolsPane;
  // No closing, no floating, no floating by double-click.
  static constexpr unsigned kPaneOptions = 37;

  // Panes on the frame's manager; the states are the frame's remembered pane states.
  FramePanes(fw::ui::DockingPaneManager& manager, DockingPaneStates& states);

  // Makes the navigator pane (when there is a navigator window) docked left and the symbols
  // pane docked right, each hosting its window, titled, with kPaneOptions and remembered as
  // pinned; then arranges them for no editor (both closed). False, logged, when a pane cannot be
  // made.
  bool CreateDockingPanes(fw::ui::Window* navigator, fw::ui::Window* symbolBar, bool touchScreen);

  // What the arrangement needs of the frame.
  struct EditorState {
    // The active case was opened as a shell preview: no navigator.
    bool shellPreview = false;
    // The legacy drawing view exists; without it the symbols pane is left alone.
    bool legacyViewExists = false;
    // Shows or hides the legacy view's side windows.
    std::function<void(bool show)> showSideWindows;
  };
  // The navigator shows for every editor kind unless the case is a preview, the symbols pane for
  // the legacy drawing editor only; a shown pane whose remembered state is 0 goes to its tab.
  void UpdateForEditor(int kind, const EditorState& state);

  // The widths the panes start with.
  [[nodiscard]] static int NavigatorWidth(bool touchScreen);
  [[nodiscard]] static int SymbolsWidth();

 private:
  void ShowPinnedOrHidden(unsigned paneId);

  fw::ui::DockingPaneManager& manager_;
  DockingPaneStates& states_;
};
