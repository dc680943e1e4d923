// The icon strip: a scrolling child window that shows an icon drawing (one icon shape per item
// on its layer "IconLayer1") at one logical unit per pixel with the origin at the client's
// top-left corner, over a brush or the configured gradient, and turns mouse input into editor
// events for the drawing so the icons select and highlight themselves. Every click is reported
// to the owner window; a drop-down button can sit beside one icon; the icons a drawing starts
// dragging go into the legacy drawing editor, the SVG editor or the form entry view; files
// dropped on the strip go to the owner. The window never owns the drawing; its owner attaches and
// detaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/DrawingIntWnd.h"
#include "fw/draw/Rect.h"
#include "resources/BitmapIds.h"
#include "resources/ControlIds.h"
#include "resources/IconIds.h"

class kDrawing;
class CXPStyleButtonST;
class kDrawingViewDropTarget;
struct SymbolDragRecord;

namespace fw {
class Brush;
class DeviceContext;
}  // namespace fw

namespace fw::ui {
class ScrollBar;
}

class kWndIcons : public kDrawingIntWnd {
 public:
  // The layer of the icon drawing the strip activates.
  static constexpr wchar_t kIconLayerName[] = L"IconLayer1";
  // Width of one icon column until a drawing is attached.
  static constexpr int kDefaultCellWidth = 60;
  // The vertical bar's positions run from 0 to this.
  static constexpr int kScrollRange = 1000;
  // Pixels of one line scroll; a wheel message scrolls six lines.
  static constexpr int kLineStep = 10;
  static constexpr int kWheelLines = 6;
  // Mouse-event kinds of the strip.
  static constexpr int kKindMove = 0;
  static constexpr int kKindLeftDown = 1;
  static constexpr int kKindLeftUp = 2;
  static constexpr int kKindRightDown = 4;
  static constexpr int kKindMouseLeave = 7;
  // Moves skipped between two processed ones.
  static constexpr int kSkippedMoves = 3;
  // Control id of the strip's own vertical bar.
  static constexpr unsigned kScrollBarId = ids::controls::kScrollBar;
  // Sent to the owner with lParam the strip and wParam what happened.
  static constexpr unsigned kMsgOwnerNotice = 1729;
  static constexpr std::uintptr_t kNoticeLeftPress = 0;
  static constexpr std::uintptr_t kNoticeLeftRelease = 1;
  static constexpr std::uintptr_t kNoticeRightPress = 2;
  static constexpr std::uintptr_t kNoticeRightRelease = 3;
  static constexpr std::uintptr_t kNoticeDoubleClick = 4;
  // Posted to the owner (the parent when there is none) when files were dropped on the strip:
  // wParam 0, lParam fw::ui::PassOwned of a std::vector<std::wstring> of the files' paths, which
  // the receiver takes with fw::ui::TakeOwned. The frame takes each path with its message 1775.
  static constexpr unsigned kMsgFilesDropped = 1732;
  // The drop-down button: control id (1001, the dialogs' edit id) and icon resource.
  static constexpr unsigned kMenuButtonId = ids::controls::kEdit;
  static constexpr int kMenuButtonIcon = static_cast<int>(ids::icons::kFormBtnMenu);
  // Bitmap resource of the pattern background gesture.
  static constexpr unsigned kPatternBitmap = ids::bitmaps::kIconBackground;
  // The editor kinds a drag goes to (the frame's active editor kind; 1 when there is no frame).
  static constexpr int kEditorNone = 1;
  static constexpr int kEditorFormEntry = 2;
  static constexpr int kEditorLegacy = 4;
  static constexpr int kEditorSvg = 16;
  // The format of a file drop: a DROPFILES header (20 bytes: offset of the names, point, non-client
  // flag, wide flag) followed by the wide names, each ended by 0, and an empty name.
  static constexpr wchar_t kFileDropFormat[] = L"application/x-windows-hdrop";
  // Chooses a colour starting at initial (0x00BBGGRR); false when cancelled.
  using ColourChooser =
      std::function<bool(fw::ui::Window* parent, std::uint32_t initial, std::uint32_t& chosen)>;

  explicit kWndIcons(fw::ui::Window* parent);
  ~kWndIcons() override;

  // Places the window, binds the drawing context and the event context (form-entry flag 0) and,
  // with verticalBar, gives the strip its own vertical bar along its right edge. False when the
  // drawing context's device cannot be made.
  bool Create(const fw::Rect& rect, unsigned controlId, bool verticalBar);
  // Without a vertical bar.
  bool Create(const fw::Rect& rect, unsigned controlId) override;

  // Attaches the drawing (null: none) with the background brush (null: the gradient of
  // [Colors] IconBgGradientStart and IconBgGradientStop; the brush is not owned and must outlive
  // the attachment), the width of one icon column, the owner window and whether moves with the
  // left button down reach the drawing. The event context keeps the drawing, not the document or
  // workbook; the mapping becomes one logical unit per pixel, y up, logical (0, 0) at the
  // client's top-left corner; the bar's range becomes 0..1000 with the position of the view;
  // the window repaints; the drawing's layer "IconLayer1" becomes active.
  void SetDrawing(kDrawing* drawing, const fw::Brush* background, int cellWidth,
                  fw::ui::Window* owner, bool dragWithButtonDown);
  // The attached drawing, forgotten by the strip; null when none was attached.
  [[nodiscard]] kDrawing* DetachDrawing();

  [[nodiscard]] bool HasVerticalBar() const { return verticalBar_; }
  [[nodiscard]] fw::ui::ScrollBar* VerticalBar() const { return bar_.get(); }
  [[nodiscard]] int CellWidth() const { return cellWidth_; }
  // Icon columns of the last resize: max(1, icon area width / cell width).
  [[nodiscard]] int Columns() const { return columns_; }
  [[nodiscard]] const fw::Brush* BackgroundBrush() const { return background_; }
  [[nodiscard]] fw::ui::Window* Owner() const { return owner_; }
  [[nodiscard]] bool DragWithButtonDown() const { return dragWithButtonDown_; }
  // The client rectangle less the vertical bar: where the icons show.
  [[nodiscard]] fw::Rect IconArea() const;

  // The paint of a client part (device pixels): the background, then the drawing.
  void Paint(fw::DeviceContext& dc, const fw::Rect& part);
  // The background of a client part: the brush, else the gradient over the whole client
  // rectangle (a solid fill of the part when both colours are equal, white when the gradient
  // fails).
  void PaintStripBackground(fw::DeviceContext& dc, const fw::Rect& part);
  // The bar's position: (logical y of the client's top) × −1000 / (extent height − half the
  // client height) while half the client height is below the extent's height, else 0.
  void UpdateScrollBars() override;
  // A scroll-bar code of the vertical bar (thumb position for thumb tracking).
  void OnVerticalScroll(unsigned code, int trackPosition);

  // Command id → enabled for the menu the next ShowMenuButton binds; emptied when applied.
  [[nodiscard]] std::map<unsigned, int>& MenuEnableStates() { return menuEnableStates_; }
  // Shows the drop-down button beside the icon with the shape id, binding menu resource
  // menuId (low 16 bits; 0 keeps none) to target, which receives its commands.
  void ShowMenuButton(std::int32_t iconShapeId, unsigned menuId, fw::ui::Window* target);
  void HideMenuButton();
  [[nodiscard]] bool MenuButtonShown() const { return menuButtonShown_; }
  [[nodiscard]] std::int32_t MenuIconId() const { return menuIconId_; }
  [[nodiscard]] unsigned MenuId() const { return menuId_; }
  // Whether the icons' tooltips are shown (rebuilt on the next processed move).
  void SetToolTipsWanted(bool wanted) { toolTipsWanted_ = wanted; }
  // Whether every resize lays the icons of each layer out again in rows of the columns (off
  // until set).
  void SetLayoutOnResize(bool on) { layoutOnResize_ = on; }
  [[nodiscard]] bool LayoutOnResize() const { return layoutOnResize_; }
  // Whether files dropped on the strip are taken.
  void SetDropsAllowed(bool allowed) { dropsAllowed_ = allowed; }
  [[nodiscard]] bool DropsAllowed() const { return dropsAllowed_; }

  // The drop-down button; null before its first use and after detaching.
  [[nodiscard]] CXPStyleButtonST* MenuButton() const { return menuButton_.get(); }
  // Puts the button's right edge a fifth of the bar width left of the client's right edge,
  // centred vertically on the icon with the remembered id in the drawing's first layer.
  void PlaceMenuButton();
  // The ids of the registered tooltips; rebuilt by the next processed move once stale.
  [[nodiscard]] const std::vector<std::uint32_t>& ToolIds() const { return toolIds_; }
  [[nodiscard]] bool ToolTipsStale() const { return toolTipsStale_; }
  void UpdateToolTips();
  // The member flag (word 1) of the part of a navigator item that carries its tip.
  static constexpr std::uint32_t kToolTipFlag = 0x100;
  // The widget's tooltip becomes the text of the tool under the device point, else none.
  void ShowToolTipAt(const fw::Point& device);
  // The strip's drop target while a drawing is attached; null otherwise.
  [[nodiscard]] kDrawingViewDropTarget* DropTarget() const;

  // The file name a symbol's drag into the SVG editor carries: "*" and the compact JSON object
  // {"id": S1, "command": ...} (the image, video or document command by the drag cursor).
  [[nodiscard]] static std::wstring SvgDropName(const SymbolDragRecord& record);
  // The file-drop block of one name (kFileDropFormat).
  [[nodiscard]] static std::vector<std::uint8_t> FileDropBlock(const std::wstring& name);
  // The names of a file-drop block; empty when it does not read.
  [[nodiscard]] static std::vector<std::wstring> ReadFileDropBlock(
      const std::vector<std::uint8_t>& block);
  // Drags the symbol into the SVG editor as a file drop of SvgDropName.
  void DragToSvgEditor(const SymbolDragRecord& record);

  // The colour dialog of the Ctrl right-release gesture; an empty function: the toolkit's own.
  static void SetColourChooser(ColourChooser chooser);

 protected:
  // The main frame's active editor kind; kEditorNone without a frame.
  [[nodiscard]] virtual int ActiveEditorKind() const;
  // Opens the document of the icon drawing's property 7 (the Ctrl Shift right-release gesture).
  virtual void OpenDocument(const std::wstring& path);

 private:
  std::intptr_t OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point);
  void OnMouseLeave();
  std::intptr_t OnWheel(std::uintptr_t wParam);
  void Notify(std::uintptr_t what);
  // The drag the context holds after a processed move, into the active editor.
  void StartDrag();
  void OnBackgroundGestures(unsigned keyState);
  // The shared icon background brush of the globals becomes the strip's brush.
  void UseSharedBackground();
  void OnStripResize(std::uintptr_t sizeKind);
  void PlaceBar();
  // The step limited so the client's top stays at or below logical y 0 and its middle at or
  // above the drawing's bottom.
  [[nodiscard]] int LimitStep(int step) const;
  // The scroll position the client's top gives over the extent; 0 when it all fits.
  [[nodiscard]] int ScrollPosition() const;

  bool verticalBar_ = false;
  std::unique_ptr<fw::ui::ScrollBar> bar_;
  const fw::Brush* background_ = nullptr;
  int cellWidth_ = kDefaultCellWidth;
  int columns_ = 1;
  fw::ui::Window* owner_ = nullptr;
  bool dragWithButtonDown_ = false;
  int moveCounter_ = 0;
  std::map<unsigned, int> menuEnableStates_;
  bool menuButtonShown_ = false;
  std::int32_t menuIconId_ = 0;
  unsigned menuId_ = 0;
  fw::ui::Window* menuTarget_ = nullptr;
  bool toolTipsWanted_ = false;
  bool toolTipsStale_ = false;
  std::vector<std::uint32_t> toolIds_;
  // The tooltips: each item's tip text over its rectangle in device pixels.
  struct Tool {
    std::uint32_t id = 0;
    std::wstring text;
    fw::Rect rect;
  };
  std::vector<Tool> tools_;
  bool dropsAllowed_ = false;
  bool mouseTracked_ = false;
  bool layoutOnResize_ = false;
  std::unique_ptr<CXPStyleButtonST> menuButton_;
  std::unique_ptr<kDrawingViewDropTarget> dropTarget_;
  // The strip's copy of the shared icon background brush after a gesture.
  std::shared_ptr<const fw::Brush> sharedBackground_;
};
