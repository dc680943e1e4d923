// The legacy drawing editor view: its children and their layout, the drawing the frame selected
// with the editor state kept for it, the active layer, and its messages and commands.
#include "editor/ViewDgmEditor.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/ui/Application.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/OwnedPayload.h"
#include "model/dc/PackedDib.h"
#include "model/geom/RectOps.h"
#include "model/shape/Lasso.h"
#include "shapes/picture/DlgImageExport.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "app/AppCommon.h"
#include "settings/DiagramFolders.h"
#include "shapes/streets/StrtLayer.h"
#include "symbols/SymbolMgr.h"
#include "symbols/ui/SymbolBar.h"

namespace {

namespace msg = fw::ui::msg;

constexpr const char* kScope = "CViewDgmEditor";

// One flag for the whole process, so every view and every use of the grid command shares it.
std::atomic<bool> g_gridLogged{false};

void GridNotAvailable() {
  // WAITS(grid and rulers): the grid control kGrid (4157) with its rulers.
  Log::NotAvailableOnce(g_gridLogged, "kGrid", "Grid and rulers:");
}

}  // namespace

// Handlers and command routes are in place before OnCreate makes the children, so a message raised
// while they are being made already finds its handler. The drop target is registered last, once
// the editor exists.
CViewDgmEditor::CViewDgmEditor(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId)
    : CDravelinViewCommon(frame, caseFrame, paneId, L"CViewDgmEditor") {
  PaintButtonFaceBehindChildren();
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    // Sizes that arrive before OnShown are ignored; OnShown sets the flag and does the first
    // layout itself.
    if (m_bInitialized) RecalcLayout();
    return 0;
  });
  SetMessageHandler(kMsgResetStartLayer, [this](std::uintptr_t first, std::intptr_t second) {
    OnResetStartLayer(first, second);
    return 0;
  });
  SetMessageHandler(kMsgCloseDrawing, [this](std::uintptr_t, std::intptr_t) {
    OnCloseDrawing();
    return 0;
  });
  SetMessageHandler(kMsgReleaseDrawing, [this](std::uintptr_t, std::intptr_t) {
    OnReleaseDrawing();
    return 0;
  });
  // The lasso's requests carry a heap copy of its button record.
  SetMessageHandler(kMsgPrintArea, [this](std::uintptr_t, std::intptr_t lParam) {
    // The handler becomes the owner of the record here, so it is freed on return whether or not an
    // area gets printed. A null record is skipped.
    const std::unique_ptr<kShapePath> record = fw::ui::TakeOwned<kShapePath>(lParam);
    if (record != nullptr) OnPrintArea(record->LayerId, record->ShapeId);
    return 0;
  });
  SetMessageHandler(kMsgExportArea, [this](std::uintptr_t, std::intptr_t lParam) {
    const std::unique_ptr<kShapePath> record = fw::ui::TakeOwned<kShapePath>(lParam);
    if (record != nullptr) OnExportArea(record->LayerId, record->ShapeId);
    return 0;
  });
  // These two messages are answered with 0 and have no effect on the view. The kMsgRefresh that
  // ShowFrameSelection sends goes to the editor window, not here.
  SetMessageHandler(kMsgRefresh, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(kMsgIgnored, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(kMsgLayerTab, [this](std::uintptr_t index, std::intptr_t) {
    OnLayerTabSelChange(static_cast<int>(index));
    return 0;
  });
  // Scroll messages that reach the view are passed on to the editor, which does the scrolling.
  // OnCreate also makes the editor the bars' notify target, so both routes end in the same window.
  SetMessageHandler(msg::kHScroll, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    return editor_ ? editor_->SendMessage(msg::kHScroll, wParam, lParam) : 0;
  });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    return editor_ ? editor_->SendMessage(msg::kVScroll, wParam, lParam) : 0;
  });
  fw::ui::CommandRouter& commands = Commands();
  commands.On(kCmdOptions, [this](unsigned) { OnOptions(); });
  commands.On(kCmdShowGrid, [this](unsigned) { OnShowGrid(); });
  commands.On(kCmdClearSymbolSearch, [this](unsigned) { OnClearSymbolSearch(); });
  // A command goes to the editor window first.
  SetCommandTarget([this]() -> fw::ui::Window* { return editor_.get(); });
  // The command target above reads editor_ at each call, so it can be set before the editor
  // exists, and it yields null if OnCreate fails to make one.
  OnCreate();
  RegisterDropTarget(&viewDropTarget_);
}

CViewDgmEditor::~CViewDgmEditor() {
  // The bar must let go of the active panel before the map destroys it, or the bar would be left
  // pointing at a dead window.
  if (auto* bar = dynamic_cast<CSymbolBar*>(m_pSymbolBar); bar != nullptr && activeDialog_)
    bar->SetSymbolPanel(nullptr, L"");
  activeDialog_ = nullptr;
  symbolDialogs_.clear();
  // Lasso requests still queued give their records back.
  if (fw::ui::Application* loop = fw::ui::Application::Instance()) {
    for (const unsigned message : {kMsgPrintArea, kMsgExportArea}) {
      loop->DiscardPosted(this, message, [](std::uintptr_t, std::intptr_t lParam) {
        fw::ui::TakeOwned<kShapePath>(lParam).reset();
      });
    }
  }
  // The drop target is a member and the command target captures this, so both are withdrawn while
  // the members still exist.
  RegisterDropTarget(nullptr);
  SetCommandTarget(nullptr);
}

// Makes the scroll bars first, then the editor, and links them both ways: the editor drives the
// bars' positions, and the bars notify the editor.
void CViewDgmEditor::OnCreate() {
  const fw::Rect client = ClientRect();
  hScroll_ = std::make_unique<fw::ui::ScrollBar>(this, false, kHScrollId);
  vScroll_ = std::make_unique<fw::ui::ScrollBar>(this, true, kVScrollId);
  const int h = fw::ui::ScrollBar::SystemScrollBarHeight();
  const int w = fw::ui::ScrollBar::SystemScrollBarWidth();
  auto editor = std::make_unique<kDrawingEditWnd>(this);
  // The first size leaves room for the bars and one pixel between. The maximum keeps the rectangle
  // from turning inside out when the client is smaller than a bar.
  const fw::Rect rect{client.left, client.top, std::max(client.left, client.right - w - 1),
                      std::max(client.top, client.bottom - h - 1)};
  // On failure the local editor is destroyed and editor_ stays null. The bars exist but are never
  // shown, and the other methods test editor_ before using it.
  if (!editor->Create(rect, kEditorId)) {
    KLOG(Log::kErr, kScope, "The editor window could not be created");
    return;
  }
  editor_ = std::move(editor);
  editor_->SetScrollBars(hScroll_.get(), vScroll_.get());
  hScroll_->SetNotifyTarget(editor_.get());
  vScroll_->SetNotifyTarget(editor_.get());
  editor_->Show();
  hScroll_->Show();
  vScroll_->Show();
  GridNotAvailable();
}

// ---- Layout ----

void CViewDgmEditor::RecalcLayout() {
  if (!editor_) return;
  const fw::Rect client = ClientRect();
  const int width = client.Width();
  const int height = client.Height();
  const int h = fw::ui::ScrollBar::SystemScrollBarHeight();
  const int w = fw::ui::ScrollBar::SystemScrollBarWidth();
  // Without the grid the editor starts at (1, -3) and the bars at 1.
  const int left = 1;
  const int top = -3;
  // For a client of 800 x 600 and bars 17 thick, the editor goes to (1, -3) with size 781 x 585,
  // so it ends at x 782 and y 582. The horizontal bar starts at y 582 and the vertical one at x
  // 782. Sizes are held at 0 or more for a tiny client.
  editor_->Move(left, top, std::max(0, width - w - 1 - left), std::max(0, height - h - 1 - top));
  hScroll_->Move(1, height - h - 1, std::max(0, width - w - 1 - 1), h);
  vScroll_->Move(width - w - 1, 1, w, std::max(0, height - h - 1));
}

// The flag is set before the layout so that later size messages lay out too.
void CViewDgmEditor::OnShown() {
  m_bInitialized = true;
  RecalcLayout();
  ReportActive(true);
}

void CViewDgmEditor::ShowSideWindows(bool show) {
  // Showing needs no work here, because ShowLayerSymbols shows the bar when a layer becomes
  // active.
  if (!show) HideSymbolWindows();
}

void CViewDgmEditor::HideSymbolWindows() {
  if (m_pSymbolBar != nullptr) m_pSymbolBar->Hide();
}

// ---- Showing the frame's selection ----

std::wstring CViewDgmEditor::DefaultLayer(kDrawing& drawing) {
  const std::vector<std::wstring> names = drawing.Qry_LayerNames();
  if (names.empty()) return {};
  // A drawing whose only layer is "Map" opens on it.
  if (drawing.HasLayer(L"Map") && names.size() > 1) return names[1];
  return names[0];
}

// The hint is not used. An update while the frame shows another editor kind leaves this view's
// drawing as it is.
void CViewDgmEditor::OnUpdate(int /*hint*/) {
  CaseViewFrame* frame = Frame();
  if (frame == nullptr || !editor_) return;
  if (frame->ActiveEditorKind() != kEditorKind) return;
  ShowFrameSelection();
}

// Looks the drawing up by the frame's selected name, attaches it to the editor, then restores the
// stored zoom, centre and layer. If the document, workbook, drawing or frame slot is missing, it
// returns with the earlier drawing still attached.
void CViewDgmEditor::ShowFrameSelection() {
  CaseViewFrame* frame = Frame();
  if (frame == nullptr || !editor_) return;
  const std::wstring& selectedId = frame->ActiveObjectId();
  const std::wstring& selectedName = frame->ActiveObjectName();
  // The drawing already on show is not attached again, so repeated updates keep the user's zoom
  // and layer. The id alone is not enough: after OnReleaseDrawing the id is still set, which is
  // why the editor's drawing is tested as well.
  if (frame->ActiveEditorKind() == kEditorKind && selectedId == std::to_wstring(m_nDrawingId) &&
      editor_->Drawing() != nullptr)
    return;
  CDravelinDoc* document = GetDravelinDoc();
  kWrkBk* workbook = GetWorkbook();
  kDrawing* drawing = workbook != nullptr ? workbook->FindSceneByName(selectedName) : nullptr;
  if (document == nullptr || workbook == nullptr || drawing == nullptr || !HasFrameSlot()) return;
  ReportActive(true);
  // The upgrade comes before the drawing is attached and before DefaultLayer reads its layer
  // names, so both work on the upgraded layers.
  drawing->UpgradeLayersAndScale();
  editor_->SetDrawing(document, L"", drawing->Qry_Id(), Document() != nullptr ? this : nullptr);
  m_nDrawingId = drawing->Qry_Id();
  // The layout comes before the stored view is restored, because the mapping below uses the
  // editor's client rectangle.
  RecalcLayout();

  std::wstring layer = DefaultLayer(*drawing);
  kSceneEditSettings settings;
  if (frame->ActiveEditorKind() == kEditorKind &&
      frame->FindSceneEditSettings(fw::LeadingIntSaturated(selectedId), settings)) {
    if (editor_->HasDc()) {
      SDC& dc = editor_->Dc();
      // The zoom is set before the rectangle is mapped around the stored centre. A stored 2.5 is
      // used as it is; 2000000 comes back as 1.
      dc.zoom = settings.m_dZoom > kMaxStoredZoom ? 1.0 : settings.m_dZoom;
      dc.MapRectToViewport(editor_->ClientRect(), settings.m_ptCenter);
      editor_->UpdateScrollBars();
      editor_->Invalidate();
      editor_->NotifyViewChanged();
    }
    // If the stored layer no longer exists, the default layer chosen above stands.
    if (kLayer* stored = drawing->FindLayerById(settings.m_nLayerId)) layer = stored->GetName();
  }
  SelectLayer(layer);
  editor_->SendMessage(kMsgRefresh, 0, 0);
}

// Gives the frame what ShowFrameSelection later restores. It returns false and leaves the output
// untouched unless the asked drawing is the one on show, so settings of one drawing are not filed
// under another.
bool CViewDgmEditor::SceneEditState(std::int32_t drawingId, kSceneEditSettings& out) {
  if (!editor_ || editor_->Drawing() == nullptr || m_nDrawingId != drawingId) return false;
  kDrawing* drawing = editor_->Drawing();
  out.m_nSceneId = drawingId;
  out.m_nLayerId = drawing->Qry_ActiveLayerId();
  out.m_dZoom = editor_->Dc().zoom;
  out.m_ptCenter = editor_->ClientCentre();
  return true;
}

// ---- Layers ----

void CViewDgmEditor::ShowLayerSymbols() {
  kDrawing* drawing = editor_ ? editor_->Drawing() : nullptr;
  CAppCommon* app = CAppCommon::Current();
  // The panel being left gets the message with 1 and is hidden before the next one gets it with 0,
  // so two panels are not active at once.
  if (activeDialog_ != nullptr) {
    activeDialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 1);
    activeDialog_->Hide();
    activeDialog_ = nullptr;
  }
  if (app != nullptr && drawing != nullptr) {
    // The filters are set before a panel may be created below, so a new panel starts with the
    // manager already filtered for this category and layer.
    app->SymbolMgr().SetDiagramFilter(DiagramUtil::GetObjectCategoryName(drawing->Qry_SceneKind()));
    app->SymbolMgr().SetLayerFilter(m_strLayer);
  }
  auto* bar = dynamic_cast<CSymbolBar*>(m_pSymbolBar);
  if (bar == nullptr) return;
  if (app != nullptr && !m_strLayer.empty()) {
    // The lookup adds an empty entry for a new name, which is filled at once. Panels stay in the
    // map when another layer becomes active, so returning to a layer finds its panel again.
    auto& dialog = symbolDialogs_[m_strLayer];
    if (!dialog) {
      const int kind = drawing != nullptr ? drawing->Qry_SceneKind() : 0;
      dialog = std::make_unique<CSymbolDialog>(bar, this, app->SymbolMgr(), kind, m_strLayer);
    }
    activeDialog_ = dialog.get();
    activeDialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 0);
  }
  // With an empty layer name or no application, activeDialog_ is null here and the bar is given no
  // panel.
  bar->SetSymbolPanel(activeDialog_, m_strLayer);
  bar->SetLayer(m_strLayer);
  bar->PopulateLayerTab();
  bar->RecalcLayout();
  bar->Show();
}

CSymbolDialog* CViewDgmEditor::SymbolDialogOf(const std::wstring& layer) const {
  const auto found = symbolDialogs_.find(layer);
  return found != symbolDialogs_.end() ? found->second.get() : nullptr;
}

void CViewDgmEditor::OnClearSymbolSearch() {
  if (auto* bar = dynamic_cast<CSymbolBar*>(m_pSymbolBar)) bar->ClearSearch();
}

kDrawing* CViewDgmEditor::SymbolDrawing() { return editor_ ? editor_->Drawing() : nullptr; }

// Runs a symbol panel's command on the drawing in the editor's own event context, then shows the
// cursor the command left there.
void CViewDgmEditor::ExecSymbolCommand(int commandId, const std::wstring& text) {
  if (!editor_ || editor_->Drawing() == nullptr) return;
  kEventContext& context = editor_->Context();
  event_cmd event(&context, commandId, text);
  // Outputs of an earlier event are cleared first, so the cursor read below belongs to this
  // command.
  context.ResetOutputs();
  editor_->Drawing()->Exec_EditorCommand(event);
  editor_->SetCursor(static_cast<unsigned>(context.cursor));
}

// Closes the active layer's editor when its refresh returns 1, then looks up the active layer by
// id for the street case. The tool is cancelled even without a device context; it then receives
// null.
void CViewDgmEditor::EndSymbolEditing() {
  kDrawing* drawing = editor_ ? editor_->Drawing() : nullptr;
  if (drawing == nullptr) return;
  if (drawing->RefreshActiveLayerEditor() == 1) drawing->CloseActiveLayerEditor();
  // The street layer drops its pending stripe tool.
  kLayer* active = drawing->FindLayerById(drawing->Qry_ActiveLayerId());
  if (active != nullptr && active->GetName() == L"Streets") {
    if (auto* streets = dynamic_cast<kStrtLayer*>(active))
      streets->CancelStripeTool(editor_->HasDc() ? &editor_->Dc() : nullptr);
  }
}

void CViewDgmEditor::SelectLayer(const std::wstring& name) {
  // Activating a layer also updates the symbol bar and its tabs, which can lead back here. The
  // nested call is dropped, so the outer switch runs to its end.
  if (layerSwitchGuard_) return;
  layerSwitchGuard_ = true;
  if (editor_ && editor_->Drawing() != nullptr) {
    // The layer is activated even when its name is unchanged, because the drawing may be a
    // different one with a layer of the same name. The panel work below depends on the name and is
    // skipped in that case.
    editor_->Drawing()->ActivateLayer(name, &editor_->Context());
    if (editor_->Dc().grayInactiveLayers != 0) editor_->Invalidate();
  }
  if (name != m_strLayer) {
    // The name is stored first, because ShowLayerSymbols takes the layer from m_strLayer.
    m_strLayer = name;
    ShowLayerSymbols();
  }
  layerSwitchGuard_ = false;
}

void CViewDgmEditor::OnLayerTabSelChange(int index) {
  if (layerTabGuard_) return;
  layerTabGuard_ = true;
  // The tab index counts in the order of Qry_LayerNames. A negative index, or one past the last
  // name, changes nothing.
  if (editor_ && editor_->Drawing() != nullptr && index >= 0) {
    const std::vector<std::wstring> names = editor_->Drawing()->Qry_LayerNames();
    if (static_cast<std::size_t>(index) < names.size()) SelectLayer(names[index]);
  }
  layerTabGuard_ = false;
}

// Goes back to the drawing's start layer: property 27 when it is set, else the default layer. It
// needs a non-zero first argument; a second argument of 1 also asks the active panel to select its
// structures.
void CViewDgmEditor::OnResetStartLayer(std::uintptr_t first, std::intptr_t second) {
  if (!editor_ || editor_->Drawing() == nullptr || first == 0 || m_nDrawingId == 0) return;
  kDrawing* drawing = editor_->Drawing();
  editor_->ClearCommandButtons();
  const std::vector<std::wstring> names = drawing->Qry_LayerNames();
  if (!names.empty()) {
    std::wstring layer = DefaultLayer(*drawing);
    const std::wstring start = drawing->Qry_Property(kPropStartLayer);
    if (!start.empty()) layer = start;
    // A start layer that is not among the names leaves the index at 0. With the names Roads, Cars
    // and a start layer Cars the index becomes 1; with Trees it stays 0 and Roads is selected.
    std::size_t index = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == layer) index = i;
    SelectLayer(names[index]);
  }
  if (second == 1 && activeDialog_ != nullptr)
    activeDialog_->PostMessage(CSymbolDialog::kMsgSelectStructures);
  RecalcLayout();
}

// ---- Letting a drawing go ----

void CViewDgmEditor::OnCloseDrawing() {
  if (activeDialog_ != nullptr) {
    activeDialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 1);
    activeDialog_ = nullptr;
  }
  if (editor_) editor_->ClearDrawing();
  m_nDrawingId = 0;
  m_strLayer.clear();
}

// Keeps the id, the layer name and the symbol panel, unlike OnCloseDrawing.
void CViewDgmEditor::OnReleaseDrawing() {
  if (editor_) editor_->ClearDrawing();
}

// ---- Print area, grid and options ----

void CViewDgmEditor::OnPrintArea(std::int32_t layerId, std::int32_t shapeId) {
  kDrawing* drawing = editor_ ? editor_->Drawing() : nullptr;
  if (drawing == nullptr) return;
  kLayer* layer = drawing->FindLayerById(layerId);
  kShape* shape = nullptr;
  if (layer == nullptr || !layer->Manager().Lookup(shapeId, shape) || shape == nullptr) return;
  if (dynamic_cast<const kLasso*>(shape) == nullptr) return;
  // The previous context goes before the last checks, so a request that stops at them leaves no
  // old area behind to be printed.
  m_pPrintContext.reset();
  CDravelinDoc* document = GetDravelinDoc();
  kWrkBk* workbook = document != nullptr ? GetWorkbook() : nullptr;
  if (document == nullptr || workbook == nullptr) return;
  // The print of the lasso's area: the print command finds this context and prints it.
  m_pPrintContext =
      std::make_shared<kPrintContext>(this, document, workbook, drawing->Qry_Id(), shapeId);
  // Posted after the context is stored, so the print command finds it, and handled after this
  // message has returned.
  PostMessage(msg::kCommand, kCmdPrint, 0);
}

// Returns a pointer the layer's manager still owns. A shape of another type with this id gives
// null as well.
kLasso* CViewDgmEditor::FindLasso(std::int32_t layerId, std::int32_t shapeId) const {
  kDrawing* drawing = editor_ ? editor_->Drawing() : nullptr;
  if (drawing == nullptr) return nullptr;
  kLayer* layer = drawing->FindLayerById(layerId);
  kShape* shape = nullptr;
  if (layer == nullptr || !layer->Manager().Lookup(shapeId, shape)) return nullptr;
  return dynamic_cast<kLasso*>(shape);
}

std::unique_ptr<CISImageEx> CViewDgmEditor::RenderArea(kDrawing& drawing, const LRect& area,
                                                       int width, int height) {
  if (IsRectEmpty(area) || width <= 0 || height <= 0) return nullptr;
  const auto hundredths = [](int pixels) {
    // Turns pixels into hundredths of a millimetre: 96 pixels give 2540, and 200 give 5291.67,
    // rounded to 5292.
    return static_cast<int>(std::lround(pixels * kHundredthsPerInch / kExportDpi));
  };
  const std::unique_ptr<kDrawing::Bitmap> bitmap =
      drawing.RenderBitmap(kExportBits, static_cast<int>(kExportDpi), hundredths(width),
                           hundredths(height), 0, false, nullptr, &area);
  if (!bitmap) return nullptr;
  auto image = std::make_unique<CISImageEx>();
  // The bitmap is packed into a DIB for the image class to load. A failed load gives null, so a
  // caller never receives an empty image.
  if (image->LoadFromDIB(PackDib(bitmap->image, PictureBitCount(bitmap->bitsPerPixel))) !=
      CISImageEx::kOk) {
    return nullptr;
  }
  return image;
}

void CViewDgmEditor::OnExportArea(std::int32_t layerId, std::int32_t shapeId) {
  const kLasso* lasso = FindLasso(layerId, shapeId);
  kDrawing* drawing = editor_ ? editor_->Drawing() : nullptr;
  if (lasso == nullptr || drawing == nullptr || lasso->Figure() == nullptr) return;
  // The area at the size it has on screen.
  const LRect area = lasso->Figure()->Qry_BoundRect();
  const SDC& dc = editor_->Dc();
  // Device distances are taken as absolute values, since an axis may run the other way on screen:
  // a top at device y 40 and a bottom at 240 give 200 in either order. A result of 0 makes
  // RenderArea return null.
  const int width = std::abs(dc.LPtoDPX(area.right) - dc.LPtoDPX(area.left));
  const int height = std::abs(dc.LPtoDPY(area.bottom) - dc.LPtoDPY(area.top));
  const std::unique_ptr<CISImageEx> image = RenderArea(*drawing, area, width, height);
  if (!image) {
    KLOG(Log::kErr, kScope, "The lasso's area could not be drawn");
    return;
  }
  std::vector<const kImageExportFilter*> formats = CDlgImageExport::ExportFormats();
  // The index is looked up before the list is moved into the prompt, because the list is not
  // usable afterwards.
  const unsigned filterIndex = CDlgImageExport::FilterIndexOf(formats, L"png");
  CDlgImageExport prompt(image.get(), std::move(formats));
  // The prompt borrows the image, which lives until this method returns. Its result is not needed,
  // as nothing follows it here.
  static_cast<void>(prompt.DoModal(drawing->GetName(), filterIndex, {}));
}

void CViewDgmEditor::OnShowGrid() {
  // Only with the grid control.
  GridNotAvailable();
}

void CViewDgmEditor::OnOptions() {
  if (editor_ && editor_->Drawing() != nullptr) OpenDrawingSettings(*editor_->Drawing());
}
