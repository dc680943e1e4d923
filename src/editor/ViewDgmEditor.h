// The legacy drawing editor view: the case view in which drawings of the legacy shape model are
// edited. It owns and places the editor window and the two scroll bars (the grid and rulers come
// with the grid control), follows the drawing the frame selected, restores the zoom, centre and
// layer the user had on that drawing, keeps the active layer, and answers the lasso tool's print
// area request. The frame registers it as its editor kind 4.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "editor/DravelinViewCommon.h"
#include "editor/DrawingEditWnd.h"
#include "editor/EditWndDropTarget.h"
#include "fw/ui/ScrollBar.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "symbols/ui/SymbolDialog.h"

class CISImageEx;
class kDrawing;
class kLasso;

class CViewDgmEditor : public CDravelinViewCommon, public CSymbolDialogEditor {
 public:
  // Child ids.
  static constexpr unsigned kEditorId = ids::controls::kEditor;
  static constexpr unsigned kHScrollId = ids::controls::kHScroll;
  static constexpr unsigned kVScrollId = ids::controls::kVScroll;
  static constexpr unsigned kGridId = ids::controls::kGrid;
  // The editor kind the frame shows this view for.
  static constexpr int kEditorKind = 4;
  // Private messages.
  static constexpr unsigned kMsgResetStartLayer = 1733;
  static constexpr unsigned kMsgCloseDrawing = 1746;
  static constexpr unsigned kMsgReleaseDrawing = 1747;
  static constexpr unsigned kMsgPrintArea = 1816;
  static constexpr unsigned kMsgExportArea = 1817;
  // The lasso's area export: a 24-bit picture at 96 pixels per inch.
  static constexpr int kExportBits = 24;
  static constexpr double kExportDpi = 96.0;
  static constexpr double kHundredthsPerInch = 2540.0;
  static constexpr unsigned kMsgLayerTab = 1854;
  static constexpr unsigned kMsgRefresh = 1725;
  static constexpr unsigned kMsgIgnored = 1745;
  // Commands.
  static constexpr unsigned kCmdOptions = ids::commands::kOptions;
  static constexpr unsigned kCmdShowGrid = ids::commands::kShowGrid;
  static constexpr unsigned kCmdClearSymbolSearch = ids::commands::kClearSymbolSearch;
  // Drawing property 27: the layer a drawing starts on after message 1733.
  static constexpr std::uint16_t kPropStartLayer = 27;
  // The editor's zoom stored above this comes back as 1.
  static constexpr double kMaxStoredZoom = 1000000.0;

  CViewDgmEditor(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId);
  ~CViewDgmEditor() override;

  // ---- The frame's view ----
  void OnUpdate(int hint) override;
  void ReleaseContent() override { OnCloseDrawing(); }
  fw::ui::Window* EditorWindow() override { return editor_.get(); }
  bool SceneEditState(std::int32_t drawingId, kSceneEditSettings& out) override;
  void SetSymbolBar(fw::ui::Window* bar) override { m_pSymbolBar = bar; }
  void ShowSideWindows(bool show) override;
  void SelectLayerTab(int index) override { OnLayerTabSelChange(index); }
  void OnShown() override;

  // ---- Its own ----
  // Shows the drawing the frame selected (kind 4, the selected id and name).
  void ShowFrameSelection();
  void SelectLayer(const std::wstring& name);
  void RecalcLayout();
  void HideSymbolWindows();
  void OnLayerTabSelChange(int index);
  void OnResetStartLayer(std::uintptr_t first, std::intptr_t second);
  void OnCloseDrawing();
  void OnReleaseDrawing();
  // 1816 and 1817 carry the lasso's button record (fw::ui::PassOwned<kShapePath>), read for its
  // layer and shape ids.
  void OnPrintArea(std::int32_t layerId, std::int32_t shapeId);
  // The lasso's rectangle of the drawing, at the size it has on screen, as a picture through
  // the image export prompt; cancelled, nothing is written.
  void OnExportArea(std::int32_t layerId, std::int32_t shapeId);
  // The drawing's logical area as a picture of about width x height pixels (a white border of
  // two pixels on each side); null for an empty area or drawing.
  [[nodiscard]] static std::unique_ptr<CISImageEx> RenderArea(kDrawing& drawing, const LRect& area,
                                                              int width, int height);
  void OnShowGrid();
  void OnOptions();

  [[nodiscard]] kDrawingEditWnd& Editor() { return *editor_; }
  [[nodiscard]] fw::ui::ScrollBar* HorizontalBar() const { return hScroll_.get(); }
  [[nodiscard]] fw::ui::ScrollBar* VerticalBar() const { return vScroll_.get(); }
  // The symbol panel made for the layer name; null before the layer was first active.
  [[nodiscard]] CSymbolDialog* SymbolDialogOf(const std::wstring& layer) const;
  // 8693: empties the symbol bar's search box.
  void OnClearSymbolSearch();

  // ---- The symbol panels' editor ----
  kDrawing* SymbolDrawing() override;
  void ExecSymbolCommand(int commandId, const std::wstring& text) override;
  void EndSymbolEditing() override;

  // The default layer of a drawing: the second when a layer is named "Map" (the first when that
  // is the only one), else the first; empty without layers.
  [[nodiscard]] static std::wstring DefaultLayer(kDrawing& drawing);

 private:
  void OnCreate();
  // The lasso with the ids on the drawing on show; null when there is none.
  [[nodiscard]] kLasso* FindLasso(std::int32_t layerId, std::int32_t shapeId) const;
  // The frame's document slot, read on every use.
  [[nodiscard]] bool HasFrameSlot() const { return Document() != nullptr; }

  std::unique_ptr<fw::ui::ScrollBar> hScroll_;
  std::unique_ptr<fw::ui::ScrollBar> vScroll_;
  std::unique_ptr<kDrawingEditWnd> editor_;
  fw::ui::Window* m_pSymbolBar = nullptr;
  // The manager's view filters, the layer's symbol panel and the bar follow the active layer.
  void ShowLayerSymbols();
  // One panel per layer name, made when the layer first becomes active.
  std::map<std::wstring, std::unique_ptr<CSymbolDialog>> symbolDialogs_;
  CSymbolDialog* activeDialog_ = nullptr;
  bool layerTabGuard_ = false;
  bool layerSwitchGuard_ = false;
  kDrawingViewDropTarget viewDropTarget_;
};
