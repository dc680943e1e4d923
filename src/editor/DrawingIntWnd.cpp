// The drawing surface window: its measuring device, mouse events, paint, scrolling and zoom.
#include "editor/DrawingIntWnd.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "foundation/Log.h"
#include "fw/draw/Brush.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/TransBmp.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "resources/CommandIds.h"

namespace {

namespace msg = fw::ui::msg;

// Zooms that cannot be used fall back to 1.0 and are not cut to the limit. NaN needs its own test,
// because every comparison with it is false; infinity is caught by the first one.
double Sane(double zoom) { return (zoom > SDC::kMaxZoom || std::isnan(zoom)) ? 1.0 : zoom; }

// Only equal sides count as empty. Logical rectangles have top above bottom, so a test for a
// positive height in the device sense would reject good ones.
bool IsEmptyRect(const LRect& r) { return r.left == r.right || r.top == r.bottom; }

}  // namespace

// Wires the window up: painting, mouse, scrolling, size, destruction and commands each get a
// lambda that forwards to a member. The device context comes later, in Create, so many of those
// members test HasDc() first.
kDrawingIntWnd::kDrawingIntWnd(fw::ui::Window* parent) : fw::ui::Window(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    const fw::Rect part{buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom};
    // The background goes first because it fills the whole dirty part with white and would wipe
    // out the drawing.
    PaintBackground(dc, part);
    PaintDrawing(dc, part);
  });
  for (const unsigned message :
       {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk, msg::kMouseMove}) {
    // The message is captured by value, since the loop variable is gone by the time the handler
    // runs.
    SetMessageHandler(message, [this, message](std::uintptr_t wParam, std::intptr_t lParam) {
      return OnMouseMessage(message, wParam, lParam);
    });
  }
  // The low word carries the scroll code and the high word the thumb position. The cast to 16 bits
  // keeps the sign: 0xFFFF arrives as -1 and not as 65535.
  SetMessageHandler(msg::kHScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    return OnScroll(false, msg::LowWord(wParam), static_cast<std::int16_t>(msg::HighWord(wParam)));
  });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    return OnScroll(true, msg::LowWord(wParam), static_cast<std::int16_t>(msg::HighWord(wParam)));
  });
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    OnResize();
    return 0;
  });
  SetMessageHandler(msg::kDestroy, [this](std::uintptr_t, std::intptr_t) {
    OnDestroyWindow();
    return 0;
  });
  SetMessageHandler(msg::kCommand, [this](std::uintptr_t wParam, std::intptr_t) {
    return OnCommandMessage(wParam);
  });
  fw::ui::CommandRouter& commands = Commands();
  // The empty handler takes these ids without doing anything.
  commands.OnRange(ids::commands::kCropMenu, ids::commands::kCropMenuNext, [](unsigned) {});
  // These run the bare zooms. kDrawingEditWnd registers the same ids again with handlers that also
  // record the mode and update its scroll area.
  commands.On(kCmdZoomIn, [this](unsigned) { ZoomIn(); });
  commands.On(kCmdZoomOut, [this](unsigned) { ZoomOut(); });
  commands.On(kCmdZoomWidth, [this](unsigned) { ZoomToWidth(); });
  commands.On(kCmdZoomFit, [this](unsigned) { ZoomToFit(); });
  commands.On(kCmdZoom100, [this](unsigned) { Zoom100(); });
}

// The body runs before the members are destroyed, so sdc_ lets go of measureDc_ while that context
// still exists.
kDrawingIntWnd::~kDrawingIntWnd() {
  if (HasCapture()) fw::ui::Window::ReleaseCapture();
  sdc_.DetachDC();
}

// Gives the window its id, place and measuring context. Until it has succeeded there is no mapping
// to convert points with.
bool kDrawingIntWnd::Create(const fw::Rect& rect, unsigned controlId) {
  controlId_ = controlId;
  // The control id in decimal becomes the widget's object name, which is how GridControl and
  // SendToParentDescendant find such windows.
  if (QWidget* widget = Widget()) widget->setObjectName(QString::number(controlId));
  Move(rect.left, rect.top, rect.Width(), rect.Height());
  // One pixel is enough, because this context serves to measure and to hold the mapping; painting
  // uses the context it is handed.
  measureImage_ = fw::ImageBuffer(1, 1);
  measureDc_ = fw::DeviceContext::ForImage(measureImage_, kScreenDpi);
  if (!measureDc_) return false;
  sdc_.AttachDC(measureDc_.get());
  // The context points at this window and at its sdc_, so both must stay where they are for as
  // long as events use it.
  context_.window = this;
  context_.dc = &sdc_;
  context_.formEntry = FormEntryFlag();
  // A first mapping: the client centred on the origin at zoom 1.
  MapAround(SPoint(0, 0));
  return true;
}

// Runs on the destroy message, and the destructor detaches once more, so DetachDC has to bear
// being called twice.
void kDrawingIntWnd::OnDestroyWindow() { sdc_.DetachDC(); }

// ---- Conversions ----

SPoint kDrawingIntWnd::ToLogical(fw::Point point) const {
  // Both conversions use the window's own sdc_, so mouse, scrolling and menu code agree on one
  // mapping even while a dispatch has put another context into context_.dc.
  return SPoint(sdc_.DPtoLPX(point.x), sdc_.DPtoLPY(point.y));
}

fw::Point kDrawingIntWnd::ToDevice(const SPoint& point) const {
  return fw::Point{sdc_.LPtoDPX(point.x), sdc_.LPtoDPY(point.y)};
}

// The point that the zooms keep in place. A client area starts at 0, 0, so half of right and
// bottom is its middle: 801 by 600 gives 400, 300. Callers must read it before they change
// sdc_.zoom and remap.
SPoint kDrawingIntWnd::ClientCentre() const {
  const fw::Rect client = ClientRect();
  return ToLogical(fw::Point{client.right / 2, client.bottom / 2});
}

// In the result top is larger than bottom, because logical y grows upward while device y grows
// downward.
LRect kDrawingIntWnd::VisibleLogicalRect() const {
  const fw::Rect client = ClientRect();
  return LRect{sdc_.DPtoLPX(client.left), sdc_.DPtoLPY(client.top), sdc_.DPtoLPX(client.right),
               sdc_.DPtoLPY(client.bottom)};
}

// Builds the mapping from the zoom already in sdc_. A method that sets sdc_.zoom has to call this
// afterwards to bring the mapping into line with it.
void kDrawingIntWnd::MapAround(const SPoint& centre) {
  sdc_.MapRectToViewport(ClientRect(), centre);
}

// ---- Commands ----

std::intptr_t kDrawingIntWnd::OnCommandMessage(std::uintptr_t wParam) {
  // The window's own commands, matched by the low word, come before the drawing's. Answer 1 means
  // taken here; otherwise the drawing's result is returned.
  if (ExecuteOwnCommand(msg::LowWord(wParam))) return 1;
  if (m_pDrawing == nullptr) return 0;
  event_cmd event(&context_, static_cast<int>(static_cast<std::uint32_t>(wParam)));
  int result = 0;
  DispatchOnImage([this, &event, &result] { result = m_pDrawing->Exec_EditorCommand(event); });
  return result;
}

// ---- Mouse ----

void kDrawingIntWnd::DispatchOnImage(const std::function<void()>& dispatch) {
  // What the drawing draws while it takes an input (the XOR outlines of drags, tools and rubber
  // bands) goes onto the window's image; the window's own context goes on measuring.
  struct ContextDc {
    kEventContext& context;
    SDC* kept;
    // Restoring in a destructor also covers a dispatch that leaves by an exception; context_.dc
    // would otherwise point at a dead local object.
    ~ContextDc() { context.dc = kept; }
  };
  // DrawOnImage may return without having called back. The flag then lets the last line run the
  // dispatch directly, so an input is neither lost nor handled twice.
  bool delivered = false;
  if (m_pDrawing != nullptr) {
    DrawOnImage(
        [this, &dispatch, &delivered](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
          // Declared before the restorer and therefore destroyed after it: context_.dc is put back
          // while onImage is still alive.
          SDC onImage(dc, m_pDrawing->Qry_Scale(), 0);
          PrepareDeviceContext(onImage);
          // Keeps whatever context was current, not necessarily sdc_, so a dispatch inside another
          // returns to the outer one's image.
          const ContextDc restore{context_, context_.dc};
          context_.dc = &onImage;
          delivered = true;
          dispatch();
        },
        ClientRect());
  }
  if (!delivered) dispatch();
}

// Clears the shared cursor fields so that nothing is left over from the last event, lets the
// drawing set them, and applies the result. The dispatch uses m_pDrawing unchecked; OnMouseMessage
// has tested it.
void kDrawingIntWnd::DeliverMouse(event_mouse& event) {
  context_.flags = 0;
  context_.cursor = kEventContext::kArrowCursor;
  context_.cursorPriority = 0;
  DispatchOnImage([this, &event] { m_pDrawing->DispatchEvent(event); });
  SetCursor(static_cast<unsigned>(context_.cursor));
}

std::intptr_t kDrawingIntWnd::OnMouseMessage(unsigned message, std::uintptr_t keyState,
                                             std::intptr_t point) {
  if (m_pDrawing == nullptr) return 0;
  const SPoint at = ToLogical(fw::Point{msg::XOf(point), msg::YOf(point)});
  int flags = static_cast<int>(keyState);
  switch (message) {
    case msg::kLButtonDown: {
      // released_ is 0 from a press to its release; the release and move cases below depend on it.
      released_ = 0;
      // Set at the press and not advanced by moves, so later moves and the release are sent with
      // the press point as their reference.
      lastPoint_ = at;
      event_mouse event(&context_, kKindLeftDown, flags, at, lastPoint_);
      DeliverMouse(event);
      // When the drawing locked an axis it may have shifted the point, and the rest of the drag
      // then refers to the shifted one.
      if (event.xLocked != 0 || event.yLocked != 0) lastPoint_ = event.point;
      break;
    }
    case msg::kLButtonUp: {
      // A double click arrives as down, up, double click, up. The double click does not reset
      // released_, so the second up stops here and the drawing sees one release per press.
      if (released_ != 0) break;
      event_mouse event(&context_, kKindLeftUp, flags, at, lastPoint_);
      DeliverMouse(event);
      released_ = 1;
      break;
    }
    case msg::kLButtonDblClk: {
      event_mouse event(&context_, kKindDoubleClick, flags, at, lastPoint_);
      DeliverMouse(event);
      break;
    }
    case msg::kMouseMove: {
      // With no press being followed, the left button bit is taken out and the move cannot pass
      // for a drag. The other key bits stay.
      if (released_ != 0) flags &= ~static_cast<int>(msg::kMkLButton);
      event_mouse event(&context_, kKindMove, flags, at, lastPoint_);
      DeliverMouse(event);
      break;
    }
    default:
      break;
  }
  return 0;
}

// ---- Paint ----

LRect kDrawingIntWnd::WidenedPaintRect(const fw::Rect& part) const {
  // The margin is two pixels in logical units and at least 1, so line edges just outside the dirty
  // part are drawn too. At 15 units a pixel it is 30; at 0.3 the 0.6 rounds up to 1. Upward y
  // means top grows and bottom shrinks.
  const auto m = static_cast<std::int32_t>(std::max(1.0, std::ceil(2.0 * sdc_.luPerPixel)));
  return LRect{sdc_.DPtoLPX(part.left) - m, sdc_.DPtoLPY(part.top) + m,
               sdc_.DPtoLPX(part.right) + m, sdc_.DPtoLPY(part.bottom) - m};
}

void kDrawingIntWnd::PrepareDeviceContext(SDC& target) const {
  // Has to come first: cacheScale below is taken from the luPerPixel that this copies.
  target.CopyStateFrom(sdc_);
  target.document = sdc_.document;
  target.documentPart = sdc_.documentPart;
  target.workbook = sdc_.workbook;
  target.sceneId = sdc_.sceneId;
  target.postToWindow = sdc_.postToWindow;
  // Pictures keep their display images for this view's zoom between paints.
  target.cacheScale = target.luPerPixel;
  target.cacheReuse = 1;
}

void kDrawingIntWnd::PaintBackground(fw::DeviceContext& dc, const fw::Rect& part) {
  dc.FillRect(part, *fw::Brush::StockWhite());
  // The cast of a missing grid control gives null, as does that of a control that is no bitmap
  // source; in both cases the white fill is all.
  auto* source = dynamic_cast<BackgroundBitmapSource*>(GridControl());
  fw::ui::CTransBmp* bitmap = source != nullptr ? source->BackgroundBitmap() : nullptr;
  if (bitmap == nullptr || bitmap->IsEmpty()) return;
  // In device pixels from the client's corner, over the part being painted only.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(part);
  bitmap->Rira(dc);
  // Lifts the clip again, because PaintDrawing goes on with the same context. A saved value of 0
  // means there is nothing to restore.
  if (saved != 0) dc.RestoreDC(saved);
}

void kDrawingIntWnd::PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) {
  if (m_pDrawing == nullptr) return;
  // Computed with sdc_ and used with paint; the two agree because PrepareDeviceContext copies the
  // mapping.
  const LRect clip = WidenedPaintRect(part);
  SDC paint(dc, m_pDrawing->Qry_Scale(), 0);
  PrepareDeviceContext(paint);
  m_pDrawing->RiraClipped(paint, clip);
  // Follows the main pass so that what it draws lies on top.
  m_pDrawing->RiraActiveClipped(paint, clip);
}

// ---- Window state ----

void kDrawingIntWnd::SendStateEvent(int kind) {
  if (m_pDrawing == nullptr) return;
  event_riraWndState event(&context_, kind);
  DispatchOnImage([this, &event] { m_pDrawing->Ntfy_activeLayerState(event); });
}

// The grid is a widget below the same parent, found by its object name at each call. No pointer is
// kept, so one that has been destroyed or created anew causes no trouble.
fw::ui::Window* kDrawingIntWnd::GridControl() const {
  const fw::ui::Window* parent = Parent();
  if (parent == nullptr || parent->Widget() == nullptr) return nullptr;
  const QString name = QString::number(kGridControlId);
  return fw::ui::Window::FromWidget(parent->Widget()->findChild<QWidget*>(name));
}

void kDrawingIntWnd::NotifyGrid(std::uintptr_t code) {
  if (fw::ui::Window* grid = GridControl()) grid->SendMessage(kMsgRefresh, code, 0);
}

// Call after the mapping has changed: the active layer hears of it first, then the grid, and both
// may read the new values.
void kDrawingIntWnd::NotifyViewChanged() {
  SendStateEvent(event_riraWndState::kMappingChanged);
  NotifyGrid(kRefreshMapping);
}

// Moves the content by device pixels, with positive values toward the right and the bottom. The
// active layer is told before anything moves, while the old mapping still holds, and again once
// the result is painted.
void kDrawingIntWnd::ScrollView(int dx, int dy) {
  if (m_pDrawing == nullptr) return;
  SendStateEvent(event_riraWndState::kBeforeScroll);
  if (HasDc()) {
    sdc_.ScrollBy([this](int x, int y) { ScrollContents(x, y); }, dx, dy);
  }
  NotifyGrid(kRefreshScroll);
  // Paints what the scroll uncovered at once, so the event below really finds a painted window.
  fw::ui::Window::UpdateWindow();
  SendStateEvent(event_riraWndState::kAfterScrollPaint);
}

// Gives the view's left and top edges as thousandths of the drawing's bounds: with bounds 20000
// wide and a view starting 5000 from their left, 5000 * 1000 / 20000 = 250. A view beyond the
// bounds gives values below 0 or above 1000.
std::array<int, 2> kDrawingIntWnd::ScrollPositions() const {
  // Starts from the stored values, so an axis on which the drawing has no size keeps its last
  // position and is not divided by zero.
  std::array<int, 2> positions = scrollPos_;
  if (m_pDrawing == nullptr) return positions;
  const LRect extent = m_pDrawing->Qry_BoundRect();
  const fw::Rect client = ClientRect();
  const std::int64_t width = static_cast<std::int64_t>(extent.right) - extent.left;
  const std::int64_t height = static_cast<std::int64_t>(extent.top) - extent.bottom;
  if (width != 0)
    positions[0] = static_cast<int>((sdc_.DPtoLPX(client.left) - extent.left) * 1000 / width);
  if (height != 0)
    positions[1] = static_cast<int>((extent.top - sdc_.DPtoLPY(client.top)) * 1000 / height);
  return positions;
}

void kDrawingIntWnd::UpdateScrollBars() {
  if (m_pDrawing == nullptr) return;
  scrollPos_ = ScrollPositions();
  for (const bool vertical : {false, true}) {
    if (fw::ui::ScrollBar* bar = GetScrollBarCtrl(vertical)) {
      fw::ui::ScrollInfo info;
      // Only the position is passed on; the mask leaves the bar's other settings alone.
      info.mask = fw::ui::ScrollInfo::kPos;
      info.pos = scrollPos_[vertical ? 1 : 0];
      bar->SetScrollInfo(info);
    }
  }
}

std::intptr_t kDrawingIntWnd::OnScroll(bool vertical, unsigned code, int position) {
  if (m_pDrawing == nullptr) return 0;
  if (code == msg::kSbThumbTrack) {
    if (!HasDc()) return 0;
    // Computed from the mapping and not taken from scrollPos_, which is not updated while the
    // thumb is being dragged.
    const int current = ScrollPositions()[vertical ? 1 : 0];
    if (current == position) return 0;
    const LRect extent = m_pDrawing->Qry_BoundRect();
    const std::int64_t size = vertical ? static_cast<std::int64_t>(extent.top) - extent.bottom
                                       : static_cast<std::int64_t>(extent.right) - extent.left;
    // Thousandths back to logical units: from 250 to 300 in bounds 20000 wide is -50 * 20000 /
    // 1000 = -1000, so the content moves left.
    const auto length = static_cast<std::int32_t>((current - position) * size / 1000);
    // Subtracting the converted 0 removes the origin and leaves a plain distance in pixels. The
    // vertical one is negated because logical and device y run in opposite directions.
    if (vertical)
      ScrollView(0, -(sdc_.LPtoDPY(length) - sdc_.LPtoDPY(0)));
    else
      ScrollView(sdc_.LPtoDPX(length) - sdc_.LPtoDPX(0), 0);
    return 0;
  }
  ScrollByCode(vertical, code);
  return 0;
}

void kDrawingIntWnd::OnResize() {
  if (!HasDc()) return;
  const fw::Rect client = ClientRect();
  // The mapping takes the new size first, since the scroll positions and the notified windows are
  // worked out from it.
  sdc_.Resize(client.Width(), client.Height());
  UpdateScrollBars();
  NotifyViewChanged();
}

// Steps in device pixels, so a line or a page covers less of the drawing the further one has
// zoomed in. Up is positive because the content moves down; a code not listed gives 0.
int kDrawingIntWnd::ScrollDelta(unsigned code) {
  switch (code) {
    case msg::kSbLineUp:
      return 10;
    case msg::kSbLineDown:
      return -10;
    case msg::kSbPageUp:
      return 100;
    case msg::kSbPageDown:
      return -100;
    default:
      return 0;
  }
}

// A code with a step of 0 still passes through here, moves nothing, and leaves the bars showing
// the true position.
void kDrawingIntWnd::ScrollByCode(bool vertical, unsigned code) {
  const int delta = ScrollDelta(code);
  if (vertical)
    ScrollView(0, delta);
  else
    ScrollView(delta, 0);
  UpdateScrollBars();
}

// ---- Zoom ----

void kDrawingIntWnd::ShowNewMapping(bool scrollBars) {
  // The mapping must be final by now. ZoomIn and ZoomOut pass false and leave the bars to their
  // caller; the other zooms pass true.
  if (scrollBars) UpdateScrollBars();
  Invalidate();
  NotifyViewChanged();
}

void kDrawingIntWnd::ZoomIn() {
  if (!HasDc() || sdc_.luPerPixel < kMinLuPerPixel) return;
  // Read under the old mapping; after the zoom has changed, the same pixel would stand for another
  // point.
  SPoint centre = ClientCentre();
  sdc_.zoom = Sane(sdc_.zoom * kZoomStep);
  MapAround(centre);
  if (m_pDrawing != nullptr) {
    if (kLayer* layer = m_pDrawing->FindLayerById(m_pDrawing->Qry_ActiveLayerId())) {
      LRect selected{};
      if (layer->Qry_SelectionRect(selected)) {
        const LRect visible = VisibleLogicalRect();
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        // Shifts by just enough to bring the selection's edge to the view's edge: a selection
        // starting at 800 in a view starting at 1000 gives -200. When it sticks out on both sides,
        // the left and top edges win.
        if (selected.left < visible.left)
          dx = selected.left - visible.left;
        else if (selected.right > visible.right)
          dx = selected.right - visible.right;
        if (selected.top > visible.top)
          dy = selected.top - visible.top;
        else if (selected.bottom < visible.bottom)
          dy = selected.bottom - visible.bottom;
        if (dx != 0 || dy != 0) {
          centre = SPoint(centre.x + dx, centre.y + dy);
          // A second mapping at the same zoom, with the centre moved by that shift.
          MapAround(centre);
        }
      }
    }
  }
  ShowNewMapping(false);
}

// Reverses one ZoomIn around the same centre, unless that one moved the centre to a selection or
// Sane() reset the zoom.
void kDrawingIntWnd::ZoomOut() {
  if (!HasDc()) return;
  const SPoint centre = ClientCentre();
  sdc_.zoom = Sane(sdc_.zoom / kZoomStep);
  MapAround(centre);
  ShowNewMapping(false);
}

void kDrawingIntWnd::Zoom100() {
  if (!HasDc()) return;
  const SPoint centre = ClientCentre();
  sdc_.zoom = 1.0;
  MapAround(centre);
  ShowNewMapping(true);
}

void kDrawingIntWnd::FitRect(const LRect& first, bool widthMode, bool insetHalfInch) {
  // The fitting calls below may change the text scale along with the zoom; it is kept here and
  // written back after each pass.
  const double textScale = sdc_.fontScale;
  fw::Rect client = ClientRect();
  if (insetHalfInch) {
    // Half an inch in pixels on each side; at 96 pixels an inch that would be 48.
    const int inset = kScreenDpi / 2;
    client = fw::Rect{client.left + inset, client.top + inset, client.right - inset,
                      client.bottom - inset};
  }
  LRect target = first;
  // What the drawing measures can depend on the mapping, so the first pass fits the given
  // rectangle and the second the extent measured under it. A form, an unchanged extent or an empty
  // one needs no second pass.
  for (int pass = 0; pass < 2; ++pass) {
    if (widthMode) {
      // A copy goes in, so the second pass starts from the untouched client rectangle whatever the
      // call does to it.
      fw::Rect device = client;
      sdc_.SetZoomMode(3, device, target);
    } else {
      sdc_.SetViewRect(client, target, 3);
    }
    sdc_.fontScale = textScale;
    sdc_.secondScale = textScale;
    NotifyViewChanged();
    if (m_pDrawing == nullptr || m_pDrawing->Qry_IsForm() || pass == 1) break;
    const LRect again = m_pDrawing->Qry_ExtentRect(&sdc_, 0);
    if (again == target || IsEmptyRect(again)) break;
    target = again;
  }
}

void kDrawingIntWnd::ZoomToFit() {
  if (!HasDc() || m_pDrawing == nullptr) return;
  const fw::Rect client = ClientRect();
  if (client.IsEmpty()) return;
  LRect target{};
  if (m_pDrawing->Qry_IsForm()) {
    // Letter size in inches stands unless Qry_PaperSize writes other values. At 1440 units an inch
    // it makes 12240 by 15840 before the drawing's scale is applied.
    double width = 8.5;
    double height = 11.0;
    m_pDrawing->Qry_PaperSize(width, height);
    const kScale& scale = m_pDrawing->Qry_Scale();
    const std::int32_t w = scale.LuToRealRounded(static_cast<std::int32_t>(width * 1440.0));
    const std::int32_t h = scale.LuToRealRounded(static_cast<std::int32_t>(height * 1440.0));
    // The page hangs down from the origin; with y growing upward its bottom is -h.
    target = LRect{0, 0, w, -h};
  } else {
    target = m_pDrawing->Qry_BoundRect();
  }
  // An empty target would leave nothing to divide by, so the view goes back to zoom 1 around the
  // origin.
  if (!IsEmptyRect(target)) {
    FitRect(target, false, m_pDrawing->Qry_SceneKind() == kSceneInsetFit);
  } else {
    sdc_.zoom = 1.0;
    MapAround(SPoint(0, 0));
  }
  ShowNewMapping(true);
}

void kDrawingIntWnd::ZoomToWidth() {
  if (!HasDc() || m_pDrawing == nullptr) return;
  const LRect target = m_pDrawing->Qry_BoundRect();
  if (!IsEmptyRect(target)) {
    FitRect(target, true, false);
  } else {
    sdc_.zoom = 1.0;
    MapAround(SPoint(0, 0));
  }
  ShowNewMapping(true);
}

// Shows the given part of the drawing's width from its top left corner. With bounds 12000 wide, a
// fraction of 0.5 and a client of 800 by 400, w is 6000, the aspect 2 and h 3000.
void kDrawingIntWnd::ZoomToWidthFraction(double fraction) {
  if (!HasDc() || m_pDrawing == nullptr) return;
  const LRect extent = m_pDrawing->Qry_BoundRect();
  const fw::Rect client = ClientRect();
  // A client of no height would make the aspect a division by zero, so it takes the fallback
  // below.
  if (!IsEmptyRect(extent) && client.Height() > 0 && client.Width() > 0) {
    const auto w = static_cast<std::int32_t>(
        std::floor((static_cast<double>(extent.right) - extent.left) * fraction));
    const double aspect = static_cast<double>(client.Width()) / client.Height();
    const auto h = static_cast<std::int32_t>(std::floor(w / aspect));
    sdc_.SetViewRect(client, LRect{extent.left, extent.top, extent.left + w, extent.top - h}, 3);
  } else {
    sdc_.zoom = 1.0;
    MapAround(SPoint(0, 0));
  }
  ShowNewMapping(true);
}

// ---- EditorWindow ----

void kDrawingIntWnd::InvalidateDeviceRect(const fw::Rect& rect, bool erase) {
  // Requests made under a lock are dropped and not stored; LockUpdates makes up for them.
  if (locks_ > 0) return;
  InvalidateRect(rect.Normalized(), erase);
}

void kDrawingIntWnd::InvalidateAll() {
  if (locks_ > 0) return;
  Invalidate();
}

// This and the similar one-liners below pass the call to the base window. The qualified name is
// needed: without it the method would call itself.
void kDrawingIntWnd::UpdateWindow() { fw::ui::Window::UpdateWindow(); }

fw::Rect kDrawingIntWnd::Qry_ClientRect() const { return ClientRect(); }

void kDrawingIntWnd::LockUpdates(bool locked) {
  // Locks nest: two locks and one unlock leave 1, and the second unlock brings 0 and a full
  // repaint. An unlock too many stays at 0 and does not go negative.
  locks_ = std::max(0, locks_ + (locked ? 1 : -1));
  if (!locked && locks_ == 0) Invalidate();
}

fw::DeviceContext* kDrawingIntWnd::Qry_FramePrinterDC() {
  // The frame's printer device context comes with printing.
  return nullptr;
}

void kDrawingIntWnd::SetCapture() { fw::ui::Window::SetCapture(); }

void kDrawingIntWnd::ReleaseCapture() { fw::ui::Window::ReleaseCapture(); }

bool kDrawingIntWnd::Qry_HasCapture() const { return HasCapture(); }

// Posted, so the command runs through OnCommandMessage after the present handler has returned and
// not inside it.
void kDrawingIntWnd::PostCommand(std::uint32_t commandId) {
  PostMessage(msg::kCommand, commandId, 0);
}

void kDrawingIntWnd::PostKeyDown(int virtualKey) {
  PostMessage(msg::kKeyDown, static_cast<std::uintptr_t>(virtualKey), 0);
}

// Climbs to the nearest main window, or to the topmost ancestor when there is none. A window
// without a parent gives null, which the callers test.
fw::ui::Window* kDrawingIntWnd::HoldingFrame() const {
  fw::ui::Window* frame = Parent();
  for (fw::ui::Window* w = Parent(); w != nullptr; w = w->Parent()) {
    frame = w;
    if (dynamic_cast<fw::ui::MainWindow*>(w) != nullptr) break;
  }
  return frame;
}

void kDrawingIntWnd::PostToFrame(unsigned message) {
  if (fw::ui::Window* frame = HoldingFrame()) frame->PostMessage(message, 0, 0);
}

bool kDrawingIntWnd::SendToParentDescendant(unsigned controlId, unsigned message) {
  fw::ui::Window* parent = Parent();
  if (parent == nullptr || parent->Widget() == nullptr) return false;
  // Windows name their widgets by control id.
  const QString name = QString::number(controlId);
  // Several widgets may share a name, and some may have no window behind them; the first that has
  // one gets the message, and the answer tells whether any did.
  for (QWidget* widget : parent->Widget()->findChildren<QWidget*>(name)) {
    if (fw::ui::Window* window = fw::ui::Window::FromWidget(widget)) {
      window->SendMessage(message, 0, 0);
      return true;
    }
  }
  return false;
}

void kDrawingIntWnd::PostTextToFrame(unsigned message, std::uintptr_t wParam,
                                     const std::wstring& text) {
  fw::ui::Window* frame = HoldingFrame();
  if (frame == nullptr) return;
  // A copy on the heap, because the message is read after the caller's string may be gone. The
  // receiver takes ownership; if posting fails, the next step takes the copy back and frees it. It
  // is made after the frame test, so no early return can leak it.
  const std::intptr_t payload = fw::ui::PassOwned(std::make_unique<std::wstring>(text));
  if (!frame->PostMessage(message, wParam, payload))
    static_cast<void>(fw::ui::TakeOwned<std::wstring>(payload));
}

// Sending waits for the answer, so the caller's string is lent without a copy. The receiver must
// not keep the pointer beyond the message.
void kDrawingIntWnd::SendTextToFrame(unsigned message, std::uintptr_t wParam,
                                     const std::wstring& text) {
  if (fw::ui::Window* frame = HoldingFrame())
    frame->SendMessage(message, wParam, fw::ui::PassBorrowed(&text));
}

void kDrawingIntWnd::PostZoomToRect(const LRect& rect) {
  // Message 1734 takes a heap rectangle and frees it; one not posted is freed here.
  const std::intptr_t copy = fw::ui::PassOwned(std::make_unique<LRect>(rect));
  if (!PostMessage(1734, 0, copy)) fw::ui::TakeOwned<LRect>(copy).reset();
}

// Arrives at OnScroll with position 0, so it suits the line and page codes; a thumb code would
// scroll to the start.
void kDrawingIntWnd::PostScroll(bool vertical, int code) {
  PostMessage(vertical ? msg::kVScroll : msg::kHScroll, msg::MakeWParam(code, 0), 0);
}

bool kDrawingIntWnd::Qry_CursorClientPos(fw::Point& point) const {
  point = ScreenToClient(CursorScreenPos());
  return true;
}

// Keeps the zoom and moves the given logical point to the middle of the client area.
void kDrawingIntWnd::CentreOn(const SPoint& point) {
  if (!HasDc()) return;
  MapAround(point);
  ShowNewMapping(true);
}

void kDrawingIntWnd::SetFocus() { fw::ui::Window::SetFocus(); }

void kDrawingIntWnd::TrackContextMenu(fw::ui::Window* owner) {
  kEventContext& context = Context();
  // Menu id 0 means that no event has asked for a menu.
  if (context.popupMenu == 0) return;
  const unsigned menuId = context.popupMenu;
  // Menu id and point are copied out first, so the request can be cleared before the menu runs and
  // a new one made meanwhile is not lost. popupPoint itself stays set, because ExecCommand gives
  // it to the chosen command.
  const SPoint point = context.popupPoint;
  std::vector<fw::ui::Menu::ExtraItem> extra;
  for (const kEventContext::PopupItem& item : context.popupItems) {
    fw::ui::Menu::ExtraItem entry;
    entry.separatorBefore = item.separatorBefore;
    entry.commandId = item.commandId;
    entry.text = fw::StringTable::Load(item.stringId);
    extra.push_back(std::move(entry));
  }
  // The menu is handed on, not kept.
  context.popupMenu = 0;
  context.popupItems.clear();
  std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(menuId);
  if (!menu || menu->PopupCount() == 0) return;
  // The point is logical; it goes through the window's mapping to client pixels and from there to
  // the screen.
  const fw::Point screen = ClientToScreen(ToDevice(point));
  menu->TrackPopup(0, owner != nullptr ? *owner : *this, screen, extra);
}
