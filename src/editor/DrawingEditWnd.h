// The editing surface of the legacy drawing editor: the drawing surface window bound to one
// scene of a case, turning mouse, keys, touch, gestures and the wheel into editor events, showing
// the context menus shapes ask for, drawing the snap marker with XOR, scrolling by itself while a
// drag leaves the window, starting drags of symbols and shapes, hosting the drop target, and
// keeping a scroll area around the drawing. Commands and their states are in
// DrawingEditWndCommands.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/DrawingIntWnd.h"
#include "editor/EditWndDropTarget.h"
#include "fw/ui/CommandState.h"
#include "model/shape/ShapePath.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"

class CDravelinDoc;
class kCfWrap;
class kLayer;
class kShape;
class kWrkBk;

namespace fw::ui {
class ScrollBar;
class Menu;
}  // namespace fw::ui

class kDrawingEditWnd : public kDrawingIntWnd {
 public:
  // Private messages.
  static constexpr unsigned kMsgTextCommand = 1724;
  static constexpr unsigned kMsgExtentChanged = 1726;
  static constexpr unsigned kMsgAutoScroll = 1728;
  static constexpr unsigned kMsgZoomToRect = 1734;
  static constexpr unsigned kMsgExecCommand = 1766;
  static constexpr unsigned kMsgRefit = 1781;
  static constexpr unsigned kMsgHasButton = 1812;
  static constexpr unsigned kMsgCreateButton = 1813;
  static constexpr unsigned kMsgRemoveButton = 1814;
  static constexpr unsigned kMsgShowButton = 1815;
  // Mouse-event kinds of this window.
  static constexpr int kKindMove = 0;
  static constexpr int kKindLeftDown = 1;
  static constexpr int kKindLeftUp = 2;
  static constexpr int kKindDoubleClick = 3;
  static constexpr int kKindRightUp = 5;
  static constexpr int kKindMouseLeave = 7;
  static constexpr int kKindEnter = 24;
  // Commands the window runs itself.
  static constexpr unsigned kCmdLassoZoom = ids::commands::kToolLassoZoom;
  static constexpr unsigned kCmdSelectionPointer = ids::commands::kSelectionPointer;
  static constexpr unsigned kCmdCrop = ids::commands::kToolCrop;
  static constexpr unsigned kCmdCallout = ids::commands::kToolCallout;
  static constexpr unsigned kCmdInsertImage = ids::commands::kInsertImage;
  static constexpr unsigned kCmdImportDxf = ids::commands::kInsertDxf;
  static constexpr unsigned kCmdLinkEvidence = ids::commands::kLinkEvidence;
  static constexpr unsigned kFirstButtonId = ids::commands::kCommandButtonsFirst;
  static constexpr unsigned kLastButtonId = ids::commands::kCommandButtonsLast;
  // The cursor shown while Shift and Ctrl are held.
  static constexpr unsigned kSpecialCursor = ids::cursors::kSpecial;
  static constexpr unsigned kAutoScrollTimer = 0;
  static constexpr unsigned kAutoScrollMs = 40;
  static constexpr int kAutoScrollStep = 5;
  // Zoom modes: the last zoom command.
  enum ZoomMode { kZoomNone = 0, kZoomFit, kZoomIn, kZoomOut, kZoomWidth, kZoom100, kZoomRect };

  // A button placed over a shape by the shape's request.
  struct CmdBtnInfo {
    kShapePath key;
    int buttonIndex = 0;
    unsigned commandId = 0;
    std::unique_ptr<fw::ui::Window> button;
  };

  explicit kDrawingEditWnd(fw::ui::Window* parent);
  ~kDrawingEditWnd() override;

  bool Create(const fw::Rect& rect, unsigned controlId) override;

  // Binds the scene with the id of the document's workbook (the attachment workbook whose Guid is
  // the key when the key is not empty); a missing scene leaves the window empty.
  void SetDrawing(CDravelinDoc* document, const std::wstring& workbookKey, std::int32_t sceneId,
                  void* host);
  // Lets the bound scene go: selections cleared, the layer told, the document dropped.
  void ClearDrawing();
  [[nodiscard]] CDravelinDoc* Document() const { return m_pDocument; }
  void SetScrollBars(fw::ui::ScrollBar* horizontal, fw::ui::ScrollBar* vertical);
  [[nodiscard]] fw::ui::ScrollBar* GetScrollBarCtrl(bool vertical) const override;
  // The scroll area: the drawing extent's centre ± e, e = 4 × the larger side held to
  // LuPerFoot / 10 .. LuPerFoot.
  void UpdateScrollArea();
  void UpdateScrollBars() override;
  [[nodiscard]] const LRect& ScrollArea() const { return scrollArea_; }
  [[nodiscard]] const LRect& DrawingExtent() const { return extent_; }
  [[nodiscard]] int GetZoomMode() const { return zoomMode_; }
  void SetWheelDisabled(bool disabled) { wheelDisabled_ = disabled; }
  // Runs the command with the current numeric parameter as a command event at the popup point.
  void ExecCommand(unsigned commandId);
  // Runs the command with the parameter (message 1766).
  void ExecCommandWithParameter(unsigned commandId, std::uint32_t parameter);
  void ClearCommandButtons();
  [[nodiscard]] const std::vector<std::unique_ptr<CmdBtnInfo>>& CommandButtons() const {
    return buttons_;
  }
  [[nodiscard]] kEditWndDropTarget& DropTarget() { return dropTarget_; }
  // The marker drawn on screen now; null when none.
  [[nodiscard]] const kShape* SnapMarker() const { return snapMarker_.get(); }

  // The lasso's button messages, sent to this window: the record borrowed, the text of 1813
  // handed over in wParam.
  std::intptr_t SendButtonMessage(unsigned message, std::uintptr_t wParam, const kShapePath& record,
                                  std::unique_ptr<std::wstring> text) override;

  // Draws the shape with XOR straight onto the window's image (drawing it again erases it).
  void DrawXorShape(kShape& shape);
  // Erases the snap marker from the screen and forgets it.
  void EraseSnapMarker();

  // ---- Commands and their states ----
  void UpdateCommandUI(unsigned id, fw::ui::CommandState& state);
  void UpdateToolUI(unsigned id, fw::ui::CommandState& state);
  void UpdateSizePane(fw::ui::CommandState& state);
  void RunCropTool(std::uint32_t mode);
  void OnCallout();
  [[nodiscard]] int Qry_ImageAdjustment(const std::wstring& name) const;
  // The slider position an adjustment shows, held to -100..100; 0 for an unknown name.
  [[nodiscard]] int ShowImageAdjustment(const std::wstring& name) const;
  // A slider moved: the position rounded down to a multiple of 5 is applied (answered).
  int OnImageAdjustmentChanged(const std::wstring& name, int position);
  void ApplyImageAdjustment(const std::wstring& name, int value, int mode);
  [[nodiscard]] const std::wstring& LastAdjustmentName() const { return lastAdjustment_; }

  // The paint of Part of the reader mode: off-screen first, then shown.
  void PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) override;

 private:
  void InstallInput();
  void InstallCommands();

  // ---- Messages ----
  // One row per message: its number and the member that answers it.
  struct MessageRoute {
    unsigned message;
    std::intptr_t (kDrawingEditWnd::*handler)(std::uintptr_t wParam, std::intptr_t lParam);
  };
  // The mouse message `message` handed to OnMouse.
  template <unsigned message>
  std::intptr_t OnMouseInput(std::uintptr_t keyState, std::intptr_t point);
  std::intptr_t OnKeyDown(std::uintptr_t key, std::intptr_t lParam);
  std::intptr_t OnChar(std::uintptr_t character, std::intptr_t lParam);
  std::intptr_t OnTouch(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnGesture(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnWheel(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnHScroll(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnVScroll(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnTimer(std::uintptr_t id, std::intptr_t lParam);
  std::intptr_t OnDestroyMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnTextCommandMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefreshMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnExtentChangedMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnAutoScrollMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnZoomToRectMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnExecCommandMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRefitMessage(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnHasButton(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnCreateButton(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnRemoveButton(std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t OnShowButton(std::uintptr_t wParam, std::intptr_t lParam);

  // ---- Commands ----
  // One row per command id or range of ids: the handler and the update handler it runs, either
  // null for none.
  struct CommandRoute {
    unsigned first;
    unsigned last;
    void (kDrawingEditWnd::*handler)(unsigned id);
    void (kDrawingEditWnd::*update)(unsigned id, fw::ui::CommandState& state);
  };
  void InstallCommand(const CommandRoute& route);
  void OnNoAction(unsigned id);
  void OnZoomIn(unsigned id);
  void OnZoomOut(unsigned id);
  void OnZoomWidth(unsigned id);
  void OnZoomFit(unsigned id);
  void OnZoom100(unsigned id);
  // The ribbon's rotations turn everything and fit the view again.
  void OnRibbonRotation(unsigned id);
  void OnCropTool(unsigned id);
  void OnCalloutCommand(unsigned id);
  void OnCommandButton(unsigned id);
  void OnImageAdjustmentSlider(unsigned id);
  // Sets the zoom mode, zooms and brings the scroll area and bars along.
  void Zoom(int mode, void (kDrawingIntWnd::*zoom)());

  // ---- Command states ----
  void UpdateZoomIn(unsigned id, fw::ui::CommandState& state);
  void UpdateZoomOut(unsigned id, fw::ui::CommandState& state);
  void UpdateHasDc(unsigned id, fw::ui::CommandState& state);
  void UpdateEditable(unsigned id, fw::ui::CommandState& state);
  void UpdateShowGrid(unsigned id, fw::ui::CommandState& state);
  void UpdateSizePaneCommand(unsigned id, fw::ui::CommandState& state);
  void UpdateAlwaysEnabled(unsigned id, fw::ui::CommandState& state);

  std::intptr_t OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point);
  void OnLeftDown(int flags, const SPoint& at);
  void OnLeftUp(int flags, const SPoint& at);
  void OnDoubleClick(int flags, const SPoint& at);
  void OnMove(int flags, const SPoint& at, fw::Point device);
  void OnRightUp(int flags, const SPoint& at);
  void OnMouseLeave();
  std::intptr_t OnEditScroll(bool vertical, unsigned code);
  void OnAutoScrollTick();
  void StopAutoScroll();
  void StartDragOut();
  // Shows the context's popup menu, if any, and clears it.
  void ShowContextMenu();
  void TakeFeedback();
  void UpdateCursor(int flags);
  std::intptr_t OnTextCommand(const std::wstring& text);
  void OnLayout();
  void OnExtentChanged(const LRect* extent);
  void OnZoomToRect(const LRect* rect);
  void PlaceCommandButtons();
  [[nodiscard]] bool InReaderMode() const;
  [[nodiscard]] bool ViewOnly() const;
  [[nodiscard]] kLayer* ActiveLayerById() const;
  [[nodiscard]] kLayer* ActiveLayerByName() const;

  fw::ui::ScrollBar* hScroll_ = nullptr;
  fw::ui::ScrollBar* vScroll_ = nullptr;
  CDravelinDoc* m_pDocument = nullptr;
  bool autoScrolling_ = false;
  kEditWndDropTarget dropTarget_;
  unsigned currentCommand_ = 0;
  std::uint32_t commandParameter_ = 0;
  std::unique_ptr<kShape> snapMarker_;
  LRect extent_{};
  LRect scrollArea_{};
  std::uint32_t mouseTracked_ = 0;
  bool wheelDisabled_ = false;
  std::vector<std::unique_ptr<CmdBtnInfo>> buttons_;
  int zoomMode_ = kZoomNone;
  std::wstring lastAdjustment_;
  // The reader-mode off-screen image, kept between paints of one size.
  fw::ImageBuffer paintImage_;
};
