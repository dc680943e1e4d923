// The frame's parts: the view base, the stand-ins of the parts not built yet, and the makers.
#include "frame/FrameParts.h"

#include <map>
#include <utility>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/FrameMessages.h"
#include "frame/NavigatorDialog.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

CStandInView::CStandInView(fw::ui::Window& frame, unsigned paneId, std::wstring name)
    : CFrameView(frame, paneId, std::move(name)) {}

void CStandInView::OnShown() {
  // WAITS(editor views): the rich-text form view (kind 32) replaces the stand-in; the other
  // kinds have their views.
  Log::NotAvailableOnce(logged_, "CFrameCommon::SetActiveEditor", fw::WideToUtf8(Name()) + ":");
}

void CFrameSvgEditors::ForEachReadyEditor(
    const std::function<void(CFrameSvgEditor&)>& visit) const {
  ForEachEditor([&visit](CFrameSvgEditor& editor) {
    if (editor.BridgeState() == CFrameSvgEditor::kBridgeReady) visit(editor);
  });
}

namespace {

constexpr const char* kSvgScope = "CSvgEditorManager";

std::atomic<bool>& SvgLogged() {
  static std::atomic<bool> logged{false};
  return logged;
}

// An SVG editor without its page: the bridge never starts.
class StandInSvgEditor final : public CFrameSvgEditor {
 public:
  StandInSvgEditor(fw::ui::Window& frame, unsigned paneId, std::int32_t drawingId)
      : CFrameSvgEditor(frame, paneId, L"CSvgEditorHostView"), drawingId_(drawingId) {}

  [[nodiscard]] std::int32_t DrawingId() const override { return drawingId_; }
  [[nodiscard]] int BridgeState() const override { return kBridgeNotStarted; }
  void Startup(const std::wstring&) override {
    // WAITS(svg editor): starts the editor page.
    Log::NotAvailableOnce(SvgLogged(), kSvgScope, "SVG editor:");
  }
  void StoreDiagram(const std::wstring&) override {}
  void PageCall(const std::wstring&, const std::wstring&) override {}
  void SetPendingViewKey(int key) override { pendingKey_ = key; }
  [[nodiscard]] int PrimaryView() const override { return 0; }
  [[nodiscard]] int CurrentView() const override { return pendingKey_; }
  [[nodiscard]] std::wstring FirstNotice() const override { return {}; }
  [[nodiscard]] std::wstring SecondNotice() const override { return {}; }
  void OnShown() override { Log::NotAvailableOnce(shown_, kSvgScope, "CSvgEditorHostView:"); }

 private:
  std::int32_t drawingId_;
  int pendingKey_ = 0;
  std::atomic<bool> shown_{false};
};

// One empty editor view per diagram of the case, so the switch shows a view for each.
class StandInSvgEditors final : public CFrameSvgEditors {
 public:
  explicit StandInSvgEditors(fw::ui::Window& frame) : frame_(frame) {}

  void RefreshForDocument(CDravelinDoc* doc) override {
    kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
    std::map<std::int32_t, std::unique_ptr<CFrameSvgEditor>> kept;
    if (workbook != nullptr) {
      for (const std::int32_t id : workbook->Qry_DiagramSceneIds()) {
        const kDrawing* drawing = workbook->FindSceneById(id);
        if (drawing == nullptr || drawing->Qry_SceneKind() == kDrawing::kKindForm) continue;
        auto found = editors_.find(id);
        if (found != editors_.end()) {
          kept.emplace(id, std::move(found->second));
        } else {
          kept.emplace(id, std::make_unique<StandInSvgEditor>(frame_, NextPaneId(), id));
        }
      }
    }
    editors_ = std::move(kept);
    if (editors_.count(current_) == 0) current_ = 0;
  }
  [[nodiscard]] bool HasEditors() const override { return !editors_.empty(); }
  [[nodiscard]] CFrameSvgEditor* GetEditor(std::int32_t drawingId) const override {
    const auto found = editors_.find(drawingId);
    return found != editors_.end() ? found->second.get() : nullptr;
  }
  void SetCurrent(std::int32_t drawingId) override { current_ = drawingId; }
  [[nodiscard]] std::int32_t CurrentId() const override { return current_; }
  std::unique_ptr<CFrameSvgEditor> Remove(std::int32_t drawingId) override {
    const auto found = editors_.find(drawingId);
    if (found == editors_.end()) return nullptr;
    std::unique_ptr<CFrameSvgEditor> editor = std::move(found->second);
    editors_.erase(found);
    return editor;
  }
  void CloseAllEditors() override {
    editors_.clear();
    current_ = 0;
  }
  void ClearCachedTexts() override {}
  void StoreAll() override {}
  [[nodiscard]] std::wstring CreateOptions(std::int32_t) const override { return {}; }
  std::wstring TakeChangedFavourites() override { return {}; }
  std::wstring TakeChangedSettings() override { return {}; }
  // WAITS(svg editor): the editor page refreshes its attachments and evidence.
  void RefreshAttachments() override {
    Log::NotAvailableOnce(SvgLogged(), kSvgScope, "SVG editor:");
  }
  void RefreshEvidence() override { Log::NotAvailableOnce(SvgLogged(), kSvgScope, "SVG editor:"); }
  void PlaceViews(int x, int y, int width, int height) override {
    for (auto& [id, editor] : editors_) editor->Move(x, y, width, height);
  }
  void ForEachEditor(const std::function<void(CFrameSvgEditor&)>& visit) const override {
    for (const auto& [id, editor] : editors_) visit(*editor);
  }

 private:
  unsigned NextPaneId() {
    // Ids come back round once the range is used up; editors of gone diagrams freed theirs.
    const unsigned id = kFirstPaneId + next_;
    next_ = (next_ + 1) % (kLastPaneId - kFirstPaneId + 1);
    return id;
  }

  fw::ui::Window& frame_;
  std::map<std::int32_t, std::unique_ptr<CFrameSvgEditor>> editors_;
  std::int32_t current_ = 0;
  unsigned next_ = 0;
};

class StandInSymbolBar final : public CFrameSymbolBar {
 public:
  explicit StandInSymbolBar(fw::ui::Window& frame) : CFrameSymbolBar(&frame) {}
  [[nodiscard]] int LayerTabSelection() const override {
    // WAITS(symbols): the symbol bar's layer tab.
    Log::NotAvailableOnce(logged_, "CSymbolBar", "Symbol bar:");
    return -1;
  }
  void SetEditorAttached(bool) override {}

 private:
  mutable std::atomic<bool> logged_{false};
};

class StandInPropertiesBar final : public CFramePropertiesBar {
 public:
  explicit StandInPropertiesBar(fw::ui::Window& frame) : CFramePropertiesBar(&frame) {}
  void SetTarget(CDravelinDoc*, std::int32_t, fw::ui::Window*) override { NotAvailable(); }
  void ClearTarget() override {}
  void RebuildControls() override { NotAvailable(); }
  void RefreshSelection() override { NotAvailable(); }

 private:
  void NotAvailable() {
    // WAITS(attribute editing): the properties bar.
    Log::NotAvailableOnce(logged_, "CPropertiesBar", "Properties bar:");
  }
  std::atomic<bool> logged_{false};
};

struct Makers {
  std::map<int, FrameParts::ViewMaker> views;
  FrameParts::SvgMaker svg;
  FrameParts::NavigatorMaker navigator;
  FrameParts::SymbolBarMaker symbolBar;
  FrameParts::PropertiesMaker properties;
};

Makers& TheMakers() {
  static Makers makers;
  return makers;
}

}  // namespace

void FrameParts::RegisterView(int kind, ViewMaker maker) {
  TheMakers().views[kind] = std::move(maker);
}
void FrameParts::RegisterSvgEditors(SvgMaker maker) { TheMakers().svg = std::move(maker); }
void FrameParts::RegisterNavigator(NavigatorMaker maker) {
  TheMakers().navigator = std::move(maker);
}
void FrameParts::RegisterSymbolBar(SymbolBarMaker maker) {
  TheMakers().symbolBar = std::move(maker);
}
void FrameParts::RegisterPropertiesBar(PropertiesMaker maker) {
  TheMakers().properties = std::move(maker);
}
void FrameParts::Reset() { TheMakers() = Makers{}; }

std::wstring FrameParts::ViewName(int kind) {
  switch (kind) {
    case editor_kind::kFormEntry:
      return L"CViewFormEntry";
    case editor_kind::kLegacyDrawing:
      return L"CViewDgmEditor";
    case editor_kind::kRichText:
      return L"CFormRichEditView";
    case editor_kind::kAttachment:
      return L"CViewEvidence";
    default:
      return L"CView";
  }
}

std::unique_ptr<CFrameView> FrameParts::MakeView(CFrameCommon& frame, int kind, unsigned paneId) {
  const auto found = TheMakers().views.find(kind);
  if (found != TheMakers().views.end() && found->second) return found->second(frame, paneId);
  return std::make_unique<CStandInView>(frame, paneId, ViewName(kind));
}

std::unique_ptr<CFrameSvgEditors> FrameParts::MakeSvgEditors(CFrameCommon& frame) {
  if (TheMakers().svg) return TheMakers().svg(frame);
  return std::make_unique<StandInSvgEditors>(frame);
}

std::unique_ptr<CFrameNavigator> FrameParts::MakeNavigator(CFrameCommon& frame) {
  if (TheMakers().navigator) return TheMakers().navigator(frame);
  auto navigator = std::make_unique<CNavigatorDialog>(frame);
  if (!navigator->Create()) return nullptr;
  return navigator;
}

std::unique_ptr<CFrameSymbolBar> FrameParts::MakeSymbolBar(CFrameCommon& frame) {
  if (TheMakers().symbolBar) return TheMakers().symbolBar(frame);
  return std::make_unique<StandInSymbolBar>(frame);
}

std::unique_ptr<CFramePropertiesBar> FrameParts::MakePropertiesBar(CFrameCommon& frame) {
  if (TheMakers().properties) return TheMakers().properties(frame);
  return std::make_unique<StandInPropertiesBar>(frame);
}
