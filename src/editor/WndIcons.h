// The icon strip: a scrolling child window that shows an icon drawing (one icon shape per item
// on its layer "IconLayer1") at one logical unit per pixel with the origin at the client's
// top-left corner, over a brush or the configured gradient, and turns mouse input into editor
// events for the drawing so the icons select and highlight themselves. The window never owns the
// drawing; its owner attaches and detaches it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "editor/DrawingIntWnd.h"
#include "fw/draw/Rect.h"
#include "resources/ControlIds.h"

class kDrawing;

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
  // Whether files dropped on the strip are taken.
  void SetDropsAllowed(bool allowed) { dropsAllowed_ = allowed; }
  [[nodiscard]] bool DropsAllowed() const { return dropsAllowed_; }

 private:
  std::intptr_t OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point);
  void OnMouseLeave();
  std::intptr_t OnWheel(std::uintptr_t wParam);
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
  bool dropsAllowed_ = false;
};
