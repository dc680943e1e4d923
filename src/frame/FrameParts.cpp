// The frame's parts: the view bases, the stand-ins of the parts not built yet, and the makers.
#include "frame/FrameParts.h"

#include <map>
#include <utility>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/FrameMessages.h"
#include "frame/FramePropertiesBar.h"
#include "frame/NavigatorDialog.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

CStandInView::CStandInView(fw::ui::Window& frame, unsigned paneId, std::wstring name)
    : CFrameView(frame, paneId, std::move(name)) {}

void CStandInView::OnShown() {
  // WAITS(editor views): every kind has its view in the program; a kind whose library
  // registered none (the frame without the view libraries) shows this stand-in.
  Log::NotAvailableOnce(logged_, "CFrameCommon::SetActiveEditor", fw::WideToUtf8(Name()) + ":");
}

void CFrameSvgEditors::ForEachReadyEditor(
    const std::function<void(CFrameSvgEditor&)>& visit) const {
  ForEachEditor([&visit](CFrameSvgEditor& editor) {
    if (editor.BridgeState() == CFrameSvgEditor::kBridgeReady) visit(editor);
  });
}

CFrameSvgEditor::CFrameSvgEditor(fw::ui::Window& frame, unsigned paneId, std::wstring name)
    : CDravelinViewCommon(frame, dynamic_cast<CaseViewFrame*>(&frame), paneId, std::move(name)) {}

namespace {

class StandInSymbolBar final : public CFrameSymbolBar {
 public:
  explicit StandInSymbolBar(fw::ui::Window& frame) : CFrameSymbolBar(&frame) {}
  // No bar was registered: no layer tab to report.
  [[nodiscard]] int LayerTabSelection() const override { return -1; }
  void SetEditorAttached(bool) override {}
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
  // Without the editor library (tests of the frame alone) the frame has no SVG editors.
  if (TheMakers().svg) return TheMakers().svg(frame);
  return nullptr;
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
  // The frame carries the attribute editing's bar itself.
  return std::make_unique<FramePropertiesBar>(frame);
}
