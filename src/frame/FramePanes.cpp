// The main frame's navigator and symbols panes.
#include "frame/FramePanes.h"

#include <QApplication>
#include <QStyle>
#include <cerrno>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/ui/DockingPanes.h"
#include "resources/StringIds.h"

namespace {

constexpr const char* kCreateScope = "CFrameCommon::CreateDockingPanes";

// Without an application style this gives 0, so the pane widths fall back to their fixed part
// alone.
int ScrollBarWidth() {
  const QStyle* style = QApplication::style();
  return style != nullptr ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
}

// A kind left out of this list, kNone among them, closes the navigator in UpdateForEditor, so a
// new editor kind that needs the navigator must be added here.
bool IsEditorKind(int kind) {
  return kind == editor_kind::kFormEntry || kind == editor_kind::kLegacyDrawing ||
         kind == editor_kind::kSvg || kind == editor_kind::kRichText ||
         kind == editor_kind::kAttachment;
}

}  // namespace

FramePanes::FramePanes(fw::ui::DockingPaneManager& manager, DockingPaneStates& states)
    : manager_(manager), states_(states) {}

int FramePanes::NavigatorWidth(bool touchScreen) {
  const int width = ScrollBarWidth() + 180;
  // The factor covers the scroll bar share too, and the cast drops the fraction: a 17 pixel scroll
  // bar gives 197, or 295 (from 295.5) on a touch screen.
  return touchScreen ? static_cast<int>(width * 1.5) : width;
}

int FramePanes::SymbolsWidth() { return ScrollBarWidth() + 184; }

bool FramePanes::CreateDockingPanes(fw::ui::Window* navigator, fw::ui::Window* symbolBar,
                                    bool touchScreen) {
  const struct {
    unsigned id;
    fw::ui::Window* content;
    fw::ui::DockSide side;
    int width;
    unsigned title;
    const char* name;
  } kPanes[] = {
      {kNavigatorPane, navigator, fw::ui::DockSide::kLeft, NavigatorWidth(touchScreen),
       ids::strings::kPaneNavigation, "navigator"},
      {kSymbolsPane, symbolBar, fw::ui::DockSide::kRight, SymbolsWidth(),
       ids::strings::kPaneSymbols, "symbols"},
  };
  for (const auto& row : kPanes) {
    // Without its window the navigator has no pane.
    if (row.id == kNavigatorPane && row.content == nullptr) continue;
    fw::ui::DockingPane* pane = manager_.CreatePane(row.id, row.side, row.width);
    if (pane == nullptr) {
      KLOG(Log::kErr, kCreateScope,
           "Failed to create CXTPDockingPane (" << row.name << ")! Error: " << errno);
      return false;
    }
    pane->SetTitle(fw::StringTable::Load(row.title));
    pane->SetOptions(kPaneOptions);
    pane->Attach(row.content);
    // State 1 makes ShowPinnedOrHidden leave the pane docked; it is tucked away only once the
    // state reads 0.
    states_.Set(static_cast<int>(row.id), 1);
  }
  UpdateForEditor(editor_kind::kNone, {});
  return true;
}

// The pane is made visible first in either state, because UpdateForEditor may have closed it
// earlier; only then is one with state 0 hidden again.
void FramePanes::ShowPinnedOrHidden(unsigned paneId) {
  manager_.EnsureVisible(paneId);
  if (states_.Get(static_cast<int>(paneId)) == 0) manager_.HidePane(paneId);
}

void FramePanes::UpdateForEditor(int kind, const EditorState& state) {
  // The lookup covers a frame created without a navigator window, which has no such pane to
  // arrange.
  if (manager_.FindPane(kNavigatorPane) != nullptr) {
    if (IsEditorKind(kind) && !state.shellPreview) {
      ShowPinnedOrHidden(kNavigatorPane);
    } else {
      manager_.ClosePane(kNavigatorPane);
    }
  }
  if (manager_.FindPane(kSymbolsPane) != nullptr && state.legacyViewExists) {
    const bool legacy = kind == editor_kind::kLegacyDrawing;
    // The callback is optional: calling an empty std::function would throw. Moving from the legacy
    // drawing to rich text passes false here and then closes the symbols pane, while the navigator
    // stays unless the case is a preview.
    if (state.showSideWindows) state.showSideWindows(legacy);
    if (legacy) {
      ShowPinnedOrHidden(kSymbolsPane);
    } else {
      manager_.ClosePane(kSymbolsPane);
    }
  }
}
