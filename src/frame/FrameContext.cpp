// The main frame's ribbon context word and docking-pane states.
#include "frame/FrameContext.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "settings/SettingKeysFrame.h"

namespace {

constexpr RibbonContextMask Bit(int bit) { return RibbonContextMask{1} << bit; }

// The view bit of each editor kind; kinds not listed count as no view.
struct KindBit {
  int kind;
  int bit;
};
constexpr KindBit kKindBits[] = {
    {editor_kind::kFormEntry, 3}, {editor_kind::kLegacyDrawing, 4}, {editor_kind::kSvg, 6},
    {editor_kind::kRichText, 7},  {editor_kind::kAttachment, 8},
};

constexpr int kNoViewBit = 2;
constexpr int kImageAttachmentBit = 22;
constexpr int kOtherAttachmentBit = 23;
constexpr int kFormsBit = 19;
constexpr int kViewOnlyBit = 17;
constexpr int kImageMedia = 1;

struct TypeBit {
  int type;
  int bit;
};
constexpr TypeBit kTypeBits[] = {
    {CDravelinDoc::kTypeFormset, 13},
    {CDravelinDoc::kTypeCase, 15},
    {CDravelinDoc::kTypeSvgTemplate, 14},
};

}  // namespace

RibbonContextMask MakeRibbonContextWord(const RibbonContextState& state) {
  RibbonContextMask word = 0;
  bool knownKind = false;
  for (const KindBit& row : kKindBits) {
    if (row.kind == state.editorKind) {
      word |= Bit(row.bit);
      knownKind = true;
    }
  }
  if (!knownKind) word |= Bit(kNoViewBit);
  if (state.editorKind == editor_kind::kAttachment) {
    word |= Bit(state.attachmentMedia == kImageMedia ? kImageAttachmentBit : kOtherAttachmentBit);
  }
  // The ribbon's filter reads bit 19 as: a form or drawing view, or protected forms.
  if (state.editorKind == editor_kind::kFormEntry ||
      state.editorKind == editor_kind::kLegacyDrawing || state.formsProtected) {
    word |= Bit(kFormsBit);
  }
  bool knownType = false;
  for (const TypeBit& row : kTypeBits) {
    if (row.type == state.documentType) {
      word |= Bit(row.bit);
      knownType = true;
    }
  }
  if (!knownType) {
    KLOG(Log::kErr, "CFrameCommon::RibbonActiveViewContextChange",
         "Invalid document type " << state.documentType);
  }
  if (state.viewOnly) word |= Bit(kViewOnlyBit);
  return word;
}

void DockingPaneStates::Set(int paneId, int state) { states_[paneId] = state; }

int DockingPaneStates::Get(int paneId) const {
  const auto it = states_.find(paneId);
  return it == states_.end() ? kDefaultState : it->second;
}

std::vector<int> DockingPaneStates::PaneIds() const {
  std::vector<int> ids;
  for (const auto& [id, state] : states_) ids.push_back(id);
  return ids;
}

void DockingPaneStates::Save() const {
  for (const auto& [id, state] : states_) (void)Serialize(id, state);
}

void DockingPaneStates::Load() {
  for (auto& [id, state] : states_) state = Read(id);
}

bool DockingPaneStates::Serialize(int paneId, int state) {
  errno = 0;
  if (setting::kDockingPaneState.Set(std::to_wstring(paneId), state)) return true;
  const int error = errno;
  KLOG(Log::kWrn, "CFrameCommon::SerializeDockingPaneState",
       "Failed to save docking pane state for pane (" << paneId << "); Error: " << error);
  return false;
}

int DockingPaneStates::Read(int paneId) {
  return setting::kDockingPaneState.Get(std::to_wstring(paneId));
}
