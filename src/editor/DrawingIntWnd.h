// The window a legacy drawing is shown and edited on. It owns the drawing context (the mapping
// from logical units, y up, to its pixels, with the zoom) and the event context every event it
// builds carries; it turns mouse input into editor events for the drawing and unhandled
// commands into command events, paints the drawing, zooms (commands 33419 to 33423) and
// scrolls. The window never owns the drawing it shows; the owner sets `m_pDrawing` and the
// context's document, workbook and drawing.
//
// The drawing context stays bound to the window's own measuring device (96 dpi) for its whole
// life: conversions and zoom answers work between paints, and each paint draws through a context
// over the window's image that copies the window context's state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/SPoint.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/geom/LRect.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class kDrawing;
class event_mouse;
class event_riraWndState;

namespace fw {
class DeviceContext;
}
namespace fw::ui {
class CTransBmp;
}

// What the grid control offers the drawing window behind it: the bitmap it shows as the
// window's background; null while it holds none.
class BackgroundBitmapSource {
 public:
  virtual ~BackgroundBitmapSource() = default;
  virtual fw::ui::CTransBmp* BackgroundBitmap() = 0;
};

class kDrawingIntWnd : public fw::ui::Window, public EditorWindow {
 public:
  // The grid and ruler control among the parent's children.
  static constexpr unsigned kGridControlId = ids::controls::kGrid;
  // Private messages: refresh of the grid (wParam: 0 settings, 2 scroll, 3 mapping, 4 mouse
  // move, 5 mouse left).
  static constexpr unsigned kMsgRefresh = 1725;
  static constexpr std::uintptr_t kRefreshScroll = 2;
  static constexpr std::uintptr_t kRefreshMapping = 3;
  static constexpr std::uintptr_t kRefreshMouseMove = 4;
  static constexpr std::uintptr_t kRefreshMouseLeft = 5;
  // Zoom commands.
  static constexpr unsigned kCmdZoomIn = ids::commands::kZoomIn;
  static constexpr unsigned kCmdZoomOut = ids::commands::kZoomOut;
  static constexpr unsigned kCmdZoomWidth = ids::commands::kZoomToWidth;
  static constexpr unsigned kCmdZoomFit = ids::commands::kZoomToFit;
  static constexpr unsigned kCmdZoom100 = ids::commands::kZoom100;
  // Zoom in is refused once a device pixel covers fewer logical units.
  static constexpr double kMinLuPerPixel = 0.25;
  static constexpr double kZoomStep = 1.25;
  // Mouse-event kinds of this window.
  static constexpr int kKindMove = 9;
  static constexpr int kKindLeftDown = 10;
  static constexpr int kKindLeftUp = 11;
  static constexpr int kKindDoubleClick = 12;
  // Scene kinds with their own fitting.
  static constexpr int kSceneInsetFit = 4;
  // Screen pixels per inch of the measuring device.
  static constexpr int kScreenDpi = 96;

  explicit kDrawingIntWnd(fw::ui::Window* parent);
  ~kDrawingIntWnd() override;

  // Places the window, names it by its control id and binds the drawing context to the
  // window's measuring device; the event context gets the window, the drawing context and the
  // form-entry flag (FormEntryFlag()). False when the device cannot be made.
  virtual bool Create(const fw::Rect& rect, unsigned controlId);
  [[nodiscard]] unsigned ControlId() const { return controlId_; }

  // The drawing context and the event context.
  [[nodiscard]] SDC& Dc() { return sdc_; }
  [[nodiscard]] const SDC& Dc() const { return sdc_; }
  [[nodiscard]] kEventContext& Context() { return context_; }
  [[nodiscard]] bool HasDc() const { return sdc_.Dc() != nullptr; }
  [[nodiscard]] kDrawing* Drawing() const { return m_pDrawing; }
  void SetDrawingPointer(kDrawing* drawing) { m_pDrawing = drawing; }
  [[nodiscard]] const SPoint& LastPoint() const { return lastPoint_; }
  [[nodiscard]] bool Released() const { return released_ != 0; }

  // Unhandled commands go to the drawing as command events with the whole first parameter as
  // the id (control id low, notification high); the drawing's answer is the result.
  std::intptr_t OnCommandMessage(std::uintptr_t wParam);
  // Scroll positions 0..1000 of the client's top-left corner over the drawing's bounding
  // rectangle.
  virtual void UpdateScrollBars();
  // Scrolls by device pixels (positive moves the picture right and down), with the state events
  // before and after and the grid told.
  void ScrollView(int dx, int dy);
  // The mapping changed: the drawing and the grid are told.
  void NotifyViewChanged();
  // Zooms so that the fraction of the drawing's width from its left edge fills the window.
  void ZoomToWidthFraction(double fraction);

  // The zoom commands' handlers.
  void ZoomIn();
  void ZoomOut();
  void ZoomToFit();
  void ZoomToWidth();
  void Zoom100();

  // The logical point at the middle of the client area.
  [[nodiscard]] SPoint ClientCentre() const;
  // The logical rectangle visible in the client area.
  [[nodiscard]] LRect VisibleLogicalRect() const;
  // Client pixels to logical units and back.
  [[nodiscard]] SPoint ToLogical(fw::Point point) const;
  [[nodiscard]] fw::Point ToDevice(const SPoint& point) const;

  // ---- EditorWindow ----
  void InvalidateDeviceRect(const fw::Rect& rect, bool erase) override;
  void InvalidateAll() override;
  void UpdateWindow() override;
  [[nodiscard]] fw::Rect Qry_ClientRect() const override;
  void LockUpdates(bool locked) override;
  fw::DeviceContext* Qry_FramePrinterDC() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  [[nodiscard]] bool Qry_HasCapture() const override;
  void PostCommand(std::uint32_t commandId) override;
  void PostKeyDown(int virtualKey) override;
  void PostZoomToRect(const LRect& rect) override;
  // Posts to the main window that holds the window (the case frame); nothing without a parent.
  void PostToFrame(unsigned message) override;
  bool SendToParentDescendant(unsigned controlId, unsigned message) override;
  void PostTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text) override;
  void SendTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text) override;
  void PostScroll(bool vertical, int code) override;
  bool Qry_CursorClientPos(fw::Point& point) const override;
  void CentreOn(const SPoint& point) override;
  void SetFocus() override;

  // The paint of the client part (device pixels) on a device over the window's image.
  virtual void PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part);
  // The logical rectangle painted for a device part: widened on each side by
  // max(1, ceil(2 × logical units per pixel)).
  [[nodiscard]] LRect WidenedPaintRect(const fw::Rect& part) const;

 protected:
  // 1 for the form entry window; 0 here.
  [[nodiscard]] virtual std::uint32_t FormEntryFlag() const { return 0; }
  // The background of the window: white, or the grid's bitmap when the grid holds one.
  void PaintBackground(fw::DeviceContext& dc, const fw::Rect& part);
  // A context over the device for one paint, with the window context's state and the drawing's
  // scale.
  void PrepareDeviceContext(SDC& target) const;
  // Mouse input (Window messages) of this class.
  std::intptr_t OnMouseMessage(unsigned message, std::uintptr_t keyState, std::intptr_t point);
  // Runs a dispatch to the drawing with the event context's drawing context over the window's
  // image, so what the drawing draws while it takes the input shows at once.
  void DispatchOnImage(const std::function<void()>& dispatch);
  // Tracks the pop-up menu the last event left in the event context, at the context's point,
  // with its commands going to the owner (this window when null); the context forgets the menu.
  void TrackContextMenu(fw::ui::Window* owner);
  // Delivers a mouse event of the kind; answers the event's locks through the event.
  void DeliverMouse(event_mouse& event);
  // Scroll-bar codes; position is the thumb's for thumb tracking.
  std::intptr_t OnScroll(bool vertical, unsigned code, int position);
  // The bar of an axis the window's scroll positions go to; none here.
  [[nodiscard]] virtual fw::ui::ScrollBar* GetScrollBarCtrl(bool /*vertical*/) const {
    return nullptr;
  }
  // The horizontal and vertical positions (0..1000) of the client's top-left corner over the
  // drawing's bounding rectangle; an axis of zero size keeps its last position.
  [[nodiscard]] std::array<int, 2> ScrollPositions() const;
  void OnResize();
  void OnDestroyWindow();
  // The window-state event of the kind to the drawing's active layer.
  void SendStateEvent(int kind);
  // The grid control among the parent's children; null when there is none.
  [[nodiscard]] fw::ui::Window* GridControl() const;
  // Sends the grid the refresh message with the code when it exists.
  void NotifyGrid(std::uintptr_t code);
  // The pixels a scroll-bar code scrolls by: lines 10, pages 100, up or left positive; 0 else.
  [[nodiscard]] static int ScrollDelta(unsigned code);
  // Scrolls by the code's pixels on the axis, then the scroll bars follow.
  void ScrollByCode(bool vertical, unsigned code);
  // After a new mapping: the scroll bars (when asked), a repaint and the view-changed notice.
  void ShowNewMapping(bool scrollBars);
  // Maps the client around the centre at the current zoom.
  void MapAround(const SPoint& centre);
  // The fit of the target rectangle with a margin, text scales kept; the drawn extent asked
  // again and fitted once more when it differs (non-form drawings).
  void FitRect(const LRect& target, bool widthMode, bool insetHalfInch);

  kDrawing* m_pDrawing = nullptr;
  SPoint lastPoint_;
  std::uint32_t released_ = 1;

 private:
  // The main window that holds the window (the case frame), else its outermost parent.
  [[nodiscard]] fw::ui::Window* HoldingFrame() const;
  SDC sdc_;
  kEventContext context_;
  // The window's own device: the drawing context's mapping lives on it.
  fw::ImageBuffer measureImage_;
  std::unique_ptr<fw::DeviceContext> measureDc_;
  unsigned controlId_ = 0;
  std::array<int, 2> scrollPos_{0, 0};
  int locks_ = 0;
};
