// What the main frame tells the ribbon about the active editor and document (the context word),
// and the states of its docking panes kept in the profile from one run to the next.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "frame/RibbonSettings.h"

// Editor kinds of the main frame.
namespace editor_kind {
inline constexpr int kNone = 1;
inline constexpr int kFormEntry = 2;
inline constexpr int kLegacyDrawing = 4;
inline constexpr int kSvg = 16;
inline constexpr int kRichText = 32;
inline constexpr int kAttachment = 64;
}  // namespace editor_kind

// What the context word is built from.
struct RibbonContextState {
  int editorKind = editor_kind::kNone;
  // The attachment view's media kind; 1 is an image.
  int attachmentMedia = 0;
  // The document's type (CDravelinDoc::kType...).
  int documentType = 0;
  bool viewOnly = false;
  // The forms are protected: the toggle 40007 is off.
  bool formsProtected = false;
};

// The context word for the ribbon's filter. A document type the word has no bit for is logged
// ("Invalid document type") and adds nothing.
[[nodiscard]] RibbonContextMask MakeRibbonContextWord(const RibbonContextState& state);

// An integer state per docking pane (1 pinned, 0 auto-hidden), by pane id; written to the profile
// section "DockingPanes" under the pane id in decimal.
class DockingPaneStates {
 public:
  static constexpr int kDefaultState = 1;

  // Inserts the pane id or overwrites its state.
  void Set(int paneId, int state);
  // The stored state; kDefaultState for a pane id not in the map.
  [[nodiscard]] int Get(int paneId) const;
  [[nodiscard]] std::vector<int> PaneIds() const;

  // Every entry in pane-id order to the profile; a failed write is logged and skipped.
  void Save() const;
  // Every entry in pane-id order from the profile (kDefaultState when missing).
  void Load();

  // One pane's state in the profile.
  static bool Serialize(int paneId, int state);
  [[nodiscard]] static int Read(int paneId);

 private:
  std::map<int, int> states_;
};
