// The legacy drawing editor window: binding a scene, input, feedback, auto-scroll, drags out,
// the wheel, scrolling and the scroll area, the reader-mode paint and the private messages.
#include "editor/DrawingEditWnd.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "document/DravelinDoc.h"
#include "editor/ButtonST.h"
#include "foundation/Log.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Touch.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/Globals.h"

namespace {

namespace msg = fw::ui::msg;

constexpr const char* kGestureScope = "kDrawingEditWnd::OnGesture";
constexpr int kKeyEnter = 13;

bool KeyDown(int key) { return EditorServices::Get().Qry_KeyDown(key); }

// An unusable zoom falls back to 1.0 and is not clamped: NaN and anything above kMaxZoom both give
// 1.0. There is no lower bound here.
double Sane(double zoom) { return (zoom > SDC::kMaxZoom || std::isnan(zoom)) ? 1.0 : zoom; }

int LuPerFoot() {
  // Logical units per foot. The fallback 762 serves when no globals exist or their value is zero
  // or negative, so callers can rely on a positive result.
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->luPerFoot > 0 ? globals->luPerFoot : 762;
}

// Stands for "the drawing has no extent yet". Only four zeros count; a point-sized rectangle
// elsewhere, such as 5, 5, 5, 5, does not.
bool AllZero(const LRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool Inside(const LRect& inner, const LRect& outer) {
  // Logical y grows upwards, so top is the larger value and the vertical comparisons are the
  // reverse of those for device rectangles. Touching edges count as inside.
  return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
         inner.bottom >= outer.bottom;
}

}  // namespace

kDrawingEditWnd::kDrawingEditWnd(fw::ui::Window* parent) : kDrawingIntWnd(parent) {
  Dc().editorDisplay = 1;
  const int feet = LuPerFoot();
  // Until a drawing with an extent is bound, the area reaches one foot to each side of the origin:
  // with 762 units per foot it is left -762, top 762, right 762, bottom -762.
  scrollArea_ = LRect{-feet, feet, feet, -feet};
  InstallInput();
  InstallCommands();
}

kDrawingEditWnd::~kDrawingEditWnd() {
  // The timer, the buttons and the drop target all refer to this window, so they are ended here
  // while it still exists. The active layer is told first, while the drawing is bound.
  StopAutoScroll();
  if (m_pDrawing != nullptr) m_pDrawing->ForwardToActiveLayer(Context());
  ClearCommandButtons();
  RegisterDropTarget(nullptr);
}

bool kDrawingEditWnd::Create(const fw::Rect& rect, unsigned controlId) {
  // Touch and the drop target need a window, so a failed base creation returns before either is
  // set up.
  if (!kDrawingIntWnd::Create(rect, controlId)) return false;
  EnableTouch(true);
  dropTarget_.SetOwner(this);
  return true;
}

void kDrawingEditWnd::SetScrollBars(fw::ui::ScrollBar* horizontal, fw::ui::ScrollBar* vertical) {
  // The bars are borrowed, not owned. Either may be null; UpdateScrollBars and OnEditScroll check
  // before using them.
  hScroll_ = horizontal;
  vScroll_ = vertical;
}

fw::ui::ScrollBar* kDrawingEditWnd::GetScrollBarCtrl(bool vertical) const {
  return vertical ? vScroll_ : hScroll_;
}

bool kDrawingEditWnd::InReaderMode() const {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->readerMode != 0;
}

bool kDrawingEditWnd::ViewOnly() const {
  return m_pDocument != nullptr && m_pDocument->IsViewOnly();
}

kLayer* kDrawingEditWnd::ActiveLayerById() const {
  return m_pDrawing != nullptr ? m_pDrawing->FindLayerById(m_pDrawing->Qry_ActiveLayerId())
                               : nullptr;
}

kLayer* kDrawingEditWnd::ActiveLayerByName() const {
  return m_pDrawing != nullptr ? m_pDrawing->FindLayerByName(m_pDrawing->Qry_ActiveLayerName())
                               : nullptr;
}

// ---- Binding ----

void kDrawingEditWnd::SetDrawing(CDravelinDoc* document, const std::wstring& workbookKey,
                                 std::int32_t sceneId, void* host) {
  // The old binding is taken apart completely before the lookup, so an unknown workbook key or
  // scene id leaves the window without a drawing and not with the previous one. The host and the
  // document are kept even then.
  kEventContext& context = Context();
  SDC& dc = Dc();
  context.host = host;
  context.document = nullptr;
  context.workbook = nullptr;
  context.drawing = nullptr;
  m_pDrawing = nullptr;
  m_pDocument = document;
  ClearCommandButtons();
  dc.document = nullptr;
  dc.documentPart = nullptr;
  dc.workbook = nullptr;
  dc.sceneId = 0;
  extent_ = LRect{};

  kWrkBk* workbook = nullptr;
  if (document != nullptr) {
    // An empty key means the document's own workbook; any other key is looked up as the GUID of a
    // workbook among the attachments. If none matches, workbook stays null and no scene is
    // searched for.
    if (workbookKey.empty()) {
      workbook = document->GetWorkbook();
    } else {
      kWrkBk* found = nullptr;
      if (document->Attachments().FindByProperty(kWrkBk::kPropGuid, workbookKey, found))
        workbook = found;
    }
    if (workbook != nullptr) m_pDrawing = workbook->FindSceneById(sceneId);
  }
  if (m_pDrawing != nullptr) {
    context.document = document;
    context.workbook = workbook;
    context.drawing = m_pDrawing;
    // A document that may only be viewed counts as read-only for the event handlers too.
    context.readOnly = document->IsReadOnly() || document->IsViewOnly();
    dc.scale = m_pDrawing->Qry_Scale();
    dc.zoom = 1.0;
    dc.document = document;
    dc.documentPart = &document->Attachments();
    dc.sceneId = sceneId;
    dc.workbook = workbook;
    // A lasso's buttons stand above it: its extent keeps room for them.
    dc.lassoButtonRoom = 2 * fw::ui::ScrollBar::SystemScrollBarHeight();

    extent_ = m_pDrawing->Qry_BoundRect();
    // How the view starts depends on the extent: a drawing with one is shown by it, an empty scene
    // of kind 5 starts at zoom 3.0 around the origin, and any other empty scene is fitted.
    if (!AllZero(extent_)) {
      fw::Rect client = ClientRect();
      if (m_pDrawing->Qry_IsForm()) {
        dc.SetZoomMode(1, client, extent_);
        dc.fontScale = 1.0;
        dc.secondScale = 1.0;
      } else {
        dc.SetViewRect(client, extent_, 10);
        kCmdMachine::ApplyTextZoom(context);
        // Remembered so that a later refit message fits the drawing again; OnRefitMessage does
        // nothing in another mode.
        zoomMode_ = kZoomFit;
        ZoomToFit();
      }
      UpdateScrollArea();
    } else if (m_pDrawing->Qry_SceneKind() == 5) {
      dc.zoom = 3.0;
      MapAround(SPoint(0, 0));
    } else {
      zoomMode_ = kZoomFit;
      ZoomToFit();
    }
    // Needs the final mapping: the bars' pages and positions are computed from the visible logical
    // rectangle, so this has to follow the zoom choice above.
    UpdateScrollBars();
    Invalidate();
  }
  // An earlier registration is taken back first, so binding a second drawing does not register the
  // target on top of the first time.
  RegisterDropTarget(nullptr);
  dropTarget_.SetOwner(this);
  RegisterDropTarget(&dropTarget_);
}

void kDrawingEditWnd::ClearDrawing() {
  kEventContext& context = Context();
  if (m_pDrawing != nullptr) {
    // Must come before m_pDrawing is cleared: the marker is erased by drawing it once more, and
    // DrawXorShape does nothing without a drawing.
    EraseSnapMarker();
    for (const auto& member : m_pDrawing->Layers().Members()) {
      if (auto* layer = dynamic_cast<kLayer*>(member.get())) layer->Manager().DeselectAll(context);
    }
    // Deselecting and the detaching event both work through the event context, so the context's
    // pointers are cleared only after them, further down.
    SendStateEvent(event_riraWndState::kDetaching);
    m_pDrawing = nullptr;
  }
  m_pDocument = nullptr;
  ClearCommandButtons();
  SDC& dc = Dc();
  dc.document = nullptr;
  dc.documentPart = nullptr;
  dc.workbook = nullptr;
  dc.sceneId = 0;
  context.document = nullptr;
  context.workbook = nullptr;
  context.drawing = nullptr;
  Invalidate();
}

// ---- Scroll area and bars ----

void kDrawingEditWnd::UpdateScrollArea() {
  const int feet = LuPerFoot();
  // Widened to 64 bits before subtracting, because the difference of two 32-bit coordinates may
  // not fit in 32 bits.
  const std::int64_t width = static_cast<std::int64_t>(extent_.right) - extent_.left;
  const std::int64_t height = static_cast<std::int64_t>(extent_.top) - extent_.bottom;
  // e is half the side of a square around the extent's centre: four times the longer side, kept
  // between a tenth of a foot and one foot. With 762 units per foot, a 100 by 50 extent gives 400,
  // a 10 by 5 one gives 40 and is raised to 76, and a 300 wide one gives 1200 and is cut to 762.
  std::int64_t e = 4 * std::max(std::abs(width), std::abs(height));
  e = std::min<std::int64_t>(e, feet);
  if (e <= feet / 10) e = feet / 10;
  const std::int64_t cx = (static_cast<std::int64_t>(extent_.left) + extent_.right) / 2;
  const std::int64_t cy = (static_cast<std::int64_t>(extent_.top) + extent_.bottom) / 2;
  scrollArea_ = LRect{static_cast<std::int32_t>(cx - e), static_cast<std::int32_t>(cy + e),
                      static_cast<std::int32_t>(cx + e), static_cast<std::int32_t>(cy - e)};
}

void kDrawingEditWnd::UpdateScrollBars() {
  if (m_pDrawing == nullptr) return;
  const LRect visible = VisibleLogicalRect();
  const SPoint centre = ClientCentre();
  // The page is the visible part in logical units, the same unit as the ranges below, so the
  // thumb's length shows how much of the area is in view.
  const int pageX = std::abs(visible.right - visible.left);
  const int pageY = std::abs(visible.top - visible.bottom);
  fw::ui::ScrollInfo h;
  fw::ui::ScrollInfo v;
  h.mask = v.mask = fw::ui::ScrollInfo::kRange | fw::ui::ScrollInfo::kPage |
                    fw::ui::ScrollInfo::kPos | fw::ui::ScrollInfo::kTrackPos;
  // A form scrolls over its paper with a margin of one unit on each side; other drawings scroll
  // over scrollArea_.
  if (m_pDrawing->Qry_IsForm()) {
    double w = 8.5;
    double hInches = 11.0;
    m_pDrawing->Qry_PaperSize(w, hInches);
    const kScale& scale = m_pDrawing->Qry_Scale();
    const double extentInches = scale.LuFromReal(extent_.top - extent_.bottom) / 1440.0;
    // A form whose content is taller than its paper lengthens the vertical range, so that the
    // lower part can still be reached.
    if (extentInches > hInches) hInches = extentInches;
    // The length of one paper inch in the drawing's units. With a unit of 100 and paper of 8.5 by
    // 11, the horizontal range is -100 to 950 and the vertical one -100 to 1200.
    const double unit = static_cast<double>(scale.divisor) * scale.ratio;
    const int t = static_cast<int>(std::lround(unit));
    const int width = static_cast<int>(std::lround(unit * w));
    const int height = static_cast<int>(std::lround(unit * hInches));
    h.min = -t;
    h.max = width + t;
    v.min = -t;
    v.max = height + t;
  } else {
    h.mask |= fw::ui::ScrollInfo::kDisableNoScroll;
    v.mask |= fw::ui::ScrollInfo::kDisableNoScroll;
    h.min = scrollArea_.left;
    h.max = scrollArea_.right;
    // Bar positions grow downwards while logical y grows upwards, so the vertical range is
    // negated: top 500 and bottom -300 become min -500 and max 300.
    v.min = -scrollArea_.top;
    v.max = -scrollArea_.bottom;
  }
  h.page = static_cast<unsigned>(pageX);
  v.page = static_cast<unsigned>(pageY);
  // The position is the visible part's left edge, and for the vertical bar its negated top edge.
  // With the centre at 100, 100 and pages of 60 the positions are 70 and -130.
  h.pos = h.trackPos = centre.x - pageX / 2;
  v.pos = v.trackPos = -centre.y - pageY / 2;
  if (hScroll_ != nullptr) hScroll_->SetScrollInfo(h);
  if (vScroll_ != nullptr) vScroll_->SetScrollInfo(v);
}

std::intptr_t kDrawingEditWnd::OnEditScroll(bool vertical, unsigned code) {
  if (m_pDrawing == nullptr) return 0;
  // Dragging the thumb gives an absolute position and is worked out here; the other scroll codes
  // go to ScrollByCode.
  if (code == msg::kSbThumbTrack) {
    fw::ui::ScrollBar* bar = GetScrollBarCtrl(vertical);
    const double r = Dc().luPerPixel;
    // r divides below, so a zero or negative scale is refused along with a missing device context
    // or bar.
    if (!HasDc() || bar == nullptr || r <= 0) return 0;
    const fw::ui::ScrollInfo info = bar->GetScrollInfo();
    const SPoint centre = ClientCentre();
    const double half = static_cast<double>(info.page) / 2.0;
    // Reverses the position formula of UpdateScrollBars: the current edge minus the tracked one,
    // divided by units per pixel, is the shift in pixels. Horizontally, centre 100, page 60, track
    // position 50 and 2 units per pixel give (100 - 30 - 50) / 2 = 10.
    if (vertical) {
      ScrollView(0, static_cast<int>(std::ceil((-centre.y - half - info.trackPos) / r)));
    } else {
      ScrollView(static_cast<int>(std::ceil((centre.x - half - info.trackPos) / r)), 0);
    }
    return 0;
  }
  ScrollByCode(vertical, code);
  return 0;
}

std::intptr_t kDrawingEditWnd::OnHScroll(std::uintptr_t wParam, std::intptr_t) {
  return OnEditScroll(false, msg::LowWord(wParam));
}

std::intptr_t kDrawingEditWnd::OnVScroll(std::uintptr_t wParam, std::intptr_t) {
  return OnEditScroll(true, msg::LowWord(wParam));
}

// ---- Input ----

template <unsigned message>
std::intptr_t kDrawingEditWnd::OnMouseInput(std::uintptr_t keyState, std::intptr_t point) {
  // The routes' handlers receive only the two parameters, so the message number is fixed as a
  // template argument and each mouse message gets an instance of its own.
  return OnMouse(message, keyState, point);
}

void kDrawingEditWnd::InstallInput() {
  using W = kDrawingEditWnd;
  // The one table that ties messages to handlers. They all share one signature, so a new message
  // needs a member of that form and a line here.
  static constexpr MessageRoute kRoutes[] = {
      {msg::kLButtonDown, &W::OnMouseInput<msg::kLButtonDown>},
      {msg::kLButtonUp, &W::OnMouseInput<msg::kLButtonUp>},
      {msg::kLButtonDblClk, &W::OnMouseInput<msg::kLButtonDblClk>},
      {msg::kMouseMove, &W::OnMouseInput<msg::kMouseMove>},
      {msg::kRButtonUp, &W::OnMouseInput<msg::kRButtonUp>},
      {msg::kMouseLeave, &W::OnMouseInput<msg::kMouseLeave>},
      {msg::kKeyDown, &W::OnKeyDown},
      {msg::kChar, &W::OnChar},
      {msg::kTouch, &W::OnTouch},
      {msg::kGesture, &W::OnGesture},
      {msg::kMouseWheel, &W::OnWheel},
      {msg::kHScroll, &W::OnHScroll},
      {msg::kVScroll, &W::OnVScroll},
      {msg::kTimer, &W::OnTimer},
      {msg::kDestroy, &W::OnDestroyMessage},
      {kMsgTextCommand, &W::OnTextCommandMessage},
      {kMsgRefresh, &W::OnRefreshMessage},
      {kMsgExtentChanged, &W::OnExtentChangedMessage},
      {kMsgAutoScroll, &W::OnAutoScrollMessage},
      {kMsgZoomToRect, &W::OnZoomToRectMessage},
      {kMsgExecCommand, &W::OnExecCommandMessage},
      {kMsgRefit, &W::OnRefitMessage},
      {kMsgHasButton, &W::OnHasButton},
      {kMsgCreateButton, &W::OnCreateButton},
      {kMsgRemoveButton, &W::OnRemoveButton},
      {kMsgShowButton, &W::OnShowButton},
  };
  for (const MessageRoute& route : kRoutes) {
    SetMessageHandler(route.message,
                      [this, handler = route.handler](std::uintptr_t wParam, std::intptr_t lParam) {
                        return (this->*handler)(wParam, lParam);
                      });
  }
}

void kDrawingEditWnd::UpdateCursor(int flags) {
  // Shift and Control held together override the cursor that the last event's handler left in the
  // context.
  const bool special = (flags & key_flags::kShift) != 0 && (flags & key_flags::kControl) != 0;
  SetCursor(special ? kSpecialCursor : static_cast<unsigned>(Context().cursor));
}

std::intptr_t kDrawingEditWnd::OnMouse(unsigned message, std::uintptr_t keyState,
                                       std::intptr_t point) {
  if (m_pDrawing == nullptr) return 0;
  // The position is unpacked and turned into logical units once for all handlers. Only OnMove gets
  // the device point as well, since it compares the pointer with the client area.
  const fw::Point device{msg::XOf(point), msg::YOf(point)};
  const SPoint at = ToLogical(device);
  const int flags = static_cast<int>(keyState);
  switch (message) {
    case msg::kLButtonDown:
      OnLeftDown(flags, at);
      break;
    case msg::kLButtonUp:
      OnLeftUp(flags, at);
      break;
    case msg::kLButtonDblClk:
      OnDoubleClick(flags, at);
      break;
    case msg::kMouseMove:
      OnMove(flags, at, device);
      break;
    case msg::kRButtonUp:
      OnRightUp(flags, at);
      break;
    case msg::kMouseLeave:
      OnMouseLeave();
      break;
    default:
      break;
  }
  return 1;
}

void kDrawingEditWnd::OnLeftDown(int flags, const SPoint& at) {
  if ((flags & key_flags::kShift) != 0) {
    // With Shift and Alt the lasso zoom is started before the press is delivered, so this same
    // press already reaches the new command.
    if (KeyDown(EditorServices::kKeyAlt)) ExecCommand(kCmdLassoZoom);
    // Shift and Control together are cut down to the plain left-button flag, so the drawing sees
    // an ordinary press.
    if ((flags & key_flags::kControl) != 0) flags = key_flags::kLeftButton;
  }
  // Checked again although OnMouse did so, because touch input also comes here and the command
  // started above has run in between.
  if (m_pDrawing == nullptr) return;
  released_ = 0;
  // Set before the event is built, so on a press the current point and the last point are equal.
  lastPoint_ = at;
  event_mouse event(&Context(), kKindLeftDown, flags, at, lastPoint_);
  DeliverMouse(event);
  // A handler that locked an axis may have moved the event's point. The moved point becomes the
  // reference for the events that follow.
  if (event.xLocked != 0 || event.yLocked != 0) lastPoint_ = event.point;
  ShowContextMenu();
}

void kDrawingEditWnd::OnLeftUp(int flags, const SPoint& at) {
  if ((flags & key_flags::kShift) != 0 && (flags & key_flags::kControl) != 0) flags = 0;
  // Ignores a release whose press is already finished, such as the second release of a double
  // click.
  if (released_ != 0) return;
  // The marker goes before the event is delivered: a handler that redraws would change the pixels
  // beneath it, and the second XOR would then leave traces.
  EraseSnapMarker();
  event_mouse event(&Context(), kKindLeftUp, flags, at, lastPoint_);
  DeliverMouse(event);
  StopAutoScroll();
  released_ = 1;
}

void kDrawingEditWnd::OnDoubleClick(int flags, const SPoint& at) {
  event_mouse event(&Context(), kKindDoubleClick, flags, at, lastPoint_);
  DeliverMouse(event);
  // A double click is complete in itself. Marking the button as released makes OnLeftUp drop the
  // release that follows and lets moves count as hovering.
  released_ = 1;
}

void kDrawingEditWnd::OnMove(int flags, const SPoint& at, fw::Point device) {
  if ((flags & key_flags::kShift) != 0 && (flags & key_flags::kControl) != 0)
    flags = key_flags::kLeftButton;
  mouseTracked_ = 1;
  // Once the press is finished, a move that still reports the button down is delivered without it,
  // so it is not taken for a drag.
  if (released_ != 0) flags &= ~key_flags::kLeftButton;
  // The order is erase the old marker, deliver the event, then draw the new feedback. TakeFeedback
  // replaces snapMarker_, so a marker not erased by then would stay on the screen.
  EraseSnapMarker();
  event_mouse event(&Context(), kKindMove, flags, at, lastPoint_);
  DeliverMouse(event);
  TakeFeedback();
  // Follows the delivery because the handler may have chosen another cursor in the context.
  UpdateCursor(static_cast<int>(KeyStateNow()));
  // Auto-scroll while the capture is held and the pointer left the client area.
  const fw::Rect client = ClientRect();
  // x = 0 already counts as outside while y = 0 does not; OnAutoScrollTick uses the same bounds.
  // autoScrolling_ keeps further moves outside from starting the timer again.
  if (HasCapture() && !autoScrolling_ &&
      (device.x <= 0 || device.y < 0 || device.x >= client.right || device.y >= client.bottom)) {
    autoScrolling_ = true;
    fw::ui::Window::SetTimer(kAutoScrollTimer, kAutoScrollMs);
  }
  StartDragOut();
  NotifyGrid(kRefreshMouseMove);
}

void kDrawingEditWnd::OnRightUp(int flags, const SPoint& at) {
  // A right click during a left-button drag is ignored. The key itself is asked too, because the
  // flags may come from a caller such as OnGesture.
  if ((flags & key_flags::kLeftButton) != 0 || KeyDown(EditorServices::kKeyLeftButton)) return;
  kEventContext& context = Context();
  // Emptied before delivery, so that a menu left by an earlier event is not shown for this one.
  context.popupMenu = 0;
  context.popupItems.clear();
  event_mouse event(&context, kKindRightUp, flags, at, lastPoint_);
  DeliverMouse(event);
  if (context.popupMenu != 0) SetFocus();
  ShowContextMenu();
}

void kDrawingEditWnd::OnMouseLeave() {
  kEventContext& context = Context();
  // Outputs of earlier events are cleared first. The last known point stands in for the position,
  // since the pointer is no longer over the window.
  context.ResetOutputs();
  event_mouse event(&context, kKindMouseLeave, 0, lastPoint_, lastPoint_);
  DispatchOnImage([this, &event] { m_pDrawing->DispatchEvent(event); });
  mouseTracked_ = 0;
  NotifyGrid(kRefreshMouseLeft);
}

void kDrawingEditWnd::ShowContextMenu() {
  TrackContextMenu(fw::ui::Window::FromWidget(fw::ui::Window::MainWidget()));
}

void kDrawingEditWnd::TakeFeedback() {
  kEventContext& context = Context();
  if (!context.feedback) return;
  // Ownership moves from the context to the window, which keeps the shape because the very same
  // one is needed to erase it.
  snapMarker_ = std::move(context.feedback);
  DrawXorShape(*snapMarker_);
}

void kDrawingEditWnd::DrawXorShape(kShape& shape) {
  if (m_pDrawing == nullptr) return;
  const fw::Rect client = ClientRect();
  DrawOnImage(
      [this, &shape](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
        SDC xorDc(dc, m_pDrawing->Qry_Scale(), 0);
        PrepareDeviceContext(xorDc);
        // XOR drawing undoes itself: the first pass shows the shape, a second with the same
        // mapping restores the pixels. Scrolling or zooming between the two passes would break
        // that.
        dc.SetROP2(fw::kR2XorPen);
        shape.Rira(xorDc);
      },
      client);
}

void kDrawingEditWnd::EraseSnapMarker() {
  if (!snapMarker_) return;
  // Taken out of the member before drawing, so snapMarker_ is already empty if the drawing leads
  // back here, and the shape is not toggled a third time.
  std::unique_ptr<kShape> marker = std::move(snapMarker_);
  DrawXorShape(*marker);
}

// ---- Auto-scroll and drags out ----

void kDrawingEditWnd::StopAutoScroll() {
  if (!autoScrolling_) return;
  autoScrolling_ = false;
  fw::ui::Window::KillTimer(kAutoScrollTimer);
}

std::intptr_t kDrawingEditWnd::OnTimer(std::uintptr_t id, std::intptr_t) {
  if (id == kAutoScrollTimer) SendMessage(kMsgAutoScroll);
  return 0;
}

std::intptr_t kDrawingEditWnd::OnAutoScrollMessage(std::uintptr_t, std::intptr_t) {
  OnAutoScrollTick();
  return 0;
}

void kDrawingEditWnd::OnAutoScrollTick() {
  // Has to happen before ScrollView changes the mapping, or the second XOR pass would miss the
  // marker's pixels.
  EraseSnapMarker();
  // Auto-scroll belongs to a drag, so it ends as soon as the capture is gone.
  if (!HasCapture()) {
    StopAutoScroll();
    return;
  }
  // The cursor is asked directly: a pointer held still outside the window sends no moves, yet the
  // scrolling has to go on.
  fw::Point p = ScreenToClient(CursorScreenPos());
  const fw::Rect client = ClientRect();
  bool scrolled = false;
  if (p.x <= 0) {
    ScrollView(kAutoScrollStep, 0);
    // The point is put exactly one step outside the edge, however far away the pointer is, so the
    // drag advances evenly. In a client area 800 wide, a pointer at 950 is treated as 800 plus the
    // step.
    p.x = -kAutoScrollStep;
    scrolled = true;
  } else if (p.x >= client.right) {
    ScrollView(-kAutoScrollStep, 0);
    p.x = client.right + kAutoScrollStep;
    scrolled = true;
  }
  // Tested independently of x, so a pointer beyond a corner scrolls both ways in one tick.
  if (p.y < 0) {
    ScrollView(0, kAutoScrollStep);
    p.y = -kAutoScrollStep;
    scrolled = true;
  } else if (p.y >= client.bottom) {
    ScrollView(0, -kAutoScrollStep);
    p.y = client.bottom + kAutoScrollStep;
    scrolled = true;
  }
  // The pointer is back inside. OnMove starts the timer again if it leaves once more with the
  // capture held.
  if (!scrolled) {
    StopAutoScroll();
    return;
  }
  UpdateScrollBars();
  // A made-up drag move lets the active command follow into the newly shown part. ToLogical runs
  // after the scroll, so it yields the new position. autoScrolling_ is still set, so OnMove starts
  // no second timer.
  OnMove(key_flags::kLeftButton, ToLogical(p), p);
}

void kDrawingEditWnd::StartDragOut() {
  kEventContext& context = Context();
  if (!context.dragData) return;
  // Data and format are taken out of the context before the drag begins, so a move handled
  // meanwhile does not start it again. The explicit clear is needed because a moved-from string
  // has no specified content.
  std::unique_ptr<GlobalBlock> block = std::move(context.dragData);
  const std::wstring format = std::move(context.dragFormat);
  context.dragFormat.clear();
  const std::vector<std::uint8_t>& bytes = *block;
  fw::ui::DataObject data;
  if (format == drag_formats::SymbolDrag()) {
    const std::optional<SymbolDragRecord> record =
        SymbolDragRecord::Read(bytes.data(), bytes.size());
    data.Set(format, bytes);
    kOleDropSource source;
    // A record that cannot be read does not stop the drag: the bytes are still offered, only
    // without the record's own cursor.
    const bool cursor = record && source.SetCursorName(record->dragCursor);
    fw::ui::DoDragDrop(*this, data, fw::ui::DropEffect::kCopy, cursor ? &source : nullptr);
  } else if (format == drag_formats::Command()) {
    data.Set(format, bytes);
    fw::ui::DoDragDrop(*this, data, fw::ui::DropEffect::kCopy, nullptr);
  }
}

// ---- Keys, touch, gestures, wheel ----

std::intptr_t kDrawingEditWnd::OnKeyDown(std::uintptr_t key, std::intptr_t lParam) {
  if (m_pDrawing == nullptr) return 0;
  // During a drag Enter is no keystroke for the drawing: it is delivered as a mouse event at the
  // last point, and the keyboard dispatch is skipped.
  if (HasCapture() && key == static_cast<std::uintptr_t>(kKeyEnter)) {
    event_mouse event(&Context(), kKindEnter, 0, lastPoint_, lastPoint_);
    DispatchOnImage([this, &event] { m_pDrawing->DispatchEvent(event); });
    return 1;
  }
  int flags = 0;
  if (KeyDown(EditorServices::kKeyShift)) flags |= event_keyboard::kShiftDown;
  if (KeyDown(EditorServices::kKeyControl)) flags |= event_keyboard::kControlDown;
  event_keyboard event(&Context(), event_keyboard::kKeyDown, static_cast<int>(key),
                       static_cast<int>(lParam & 0xFFFF), flags);
  DispatchOnImage([this, &event] { m_pDrawing->DispatchKeyboard(event); });
  return 1;
}

std::intptr_t kDrawingEditWnd::OnChar(std::uintptr_t character, std::intptr_t lParam) {
  if (m_pDrawing == nullptr) return 0;
  const auto c = static_cast<wchar_t>(character);
  if (c == L'\t' || c == L'\n' || c == L'\r') return 0;
  // Space and backspace are named because iswgraph refuses both. Other control characters, Escape
  // for example, stop here, though the key press itself still arrives through OnKeyDown.
  if (std::iswgraph(static_cast<wint_t>(c)) == 0 && c != L' ' && c != L'\b') return 0;
  int flags = 0;
  if (KeyDown(EditorServices::kKeyShift)) flags |= event_keyboard::kShiftDown;
  if (KeyDown(EditorServices::kKeyControl)) flags |= event_keyboard::kControlDown;
  event_keyboard event(&Context(), event_keyboard::kCharacter, static_cast<int>(c),
                       static_cast<int>(lParam & 0xFFFF), flags);
  DispatchOnImage([this, &event] { m_pDrawing->DispatchKeyboard(event); });
  return 1;
}

std::intptr_t kDrawingEditWnd::OnTouch(std::uintptr_t, std::intptr_t lParam) {
  const auto* inputs = fw::ui::Borrowed<const fw::ui::TouchInputs>(lParam);
  if (inputs == nullptr) return 0;
  for (const fw::ui::TouchInput& input : inputs->inputs) {
    // Only the first contact's touch-down acts as a press; further fingers, moves and lifts are
    // passed over.
    if ((input.flags & fw::ui::kTouchDown) == 0 || (input.flags & fw::ui::kTouchPrimary) == 0)
      continue;
    // A touch goes down as a left press with the left-button flag: the touch flags are no mouse
    // key state.
    const fw::Point client = ScreenToClient(fw::Point{input.x / 100, input.y / 100});
    // Touch positions come in hundredths of a pixel, hence the division above: 12345 becomes 123.
    // Gesture positions in OnGesture are used undivided.
    if (m_pDrawing != nullptr) OnLeftDown(key_flags::kLeftButton, ToLogical(client));
  }
  return 0;
}

std::intptr_t kDrawingEditWnd::OnGesture(std::uintptr_t, std::intptr_t lParam) {
  const auto* info = fw::ui::Borrowed<const fw::ui::GestureInfo>(lParam);
  if (info == nullptr) {
    KLOG(Log::kErr, kGestureScope, "Could not retrieve a GESTUREINFO structure.");
    return 0;
  }
  // Reported as handled although nothing is done with it.
  if (info->id == fw::ui::kGesturePan) return 1;
  if (info->id == fw::ui::kGesturePressAndTap) {
    if (m_pDrawing != nullptr) {
      const fw::Point client = ScreenToClient(fw::Point{info->x, info->y});
      // Press-and-tap stands in for a right click. The right-button flag is passed so that the
      // left-button test in OnRightUp lets it through.
      OnRightUp(key_flags::kRightButton, ToLogical(client));
    }
    return 1;
  }
  return 0;
}

std::intptr_t kDrawingEditWnd::OnWheel(std::uintptr_t wParam, std::intptr_t lParam) {
  // A wheel over another window is that window's.
  {
    const fw::Point screen{msg::XOf(lParam), msg::YOf(lParam)};
    const fw::Point client = ScreenToClient(screen);
    const fw::Rect rect = ClientRect();
    if (client.x < rect.left || client.y < rect.top || client.x >= rect.right ||
        client.y >= rect.bottom) {
      fw::ui::Window* other = FromScreenPoint(screen);
      // The test against this window matters: sending the wheel to itself would bring it straight
      // back here without end.
      if (other != nullptr && other != this) other->SendMessage(msg::kMouseWheel, wParam, lParam);
      return 1;
    }
  }
  if (m_pDrawing == nullptr) return 1;
  // The wheel does not zoom while the active layer's editor reports non-zero, during a left-button
  // press, or when wheelDisabled_ is set.
  if (m_pDrawing->RefreshActiveLayerEditor() != 0 || KeyDown(EditorServices::kKeyLeftButton) ||
      wheelDisabled_)
    return 1;
  const fw::Point screen{msg::XOf(lParam), msg::YOf(lParam)};
  const fw::Point client = ScreenToClient(screen);
  const fw::Rect rect = ClientRect();
  if (client.x < rect.left || client.y < rect.top || client.x >= rect.right ||
      client.y >= rect.bottom)
    return 1;
  SDC& dc = Dc();
  if (!HasDc()) return 1;
  SPoint centre = ClientCentre();
  // The logical point under the pointer, noted before the zoom changes so that it can be brought
  // back there afterwards.
  const SPoint before = ToLogical(client);
  const int delta = msg::WheelDeltaOf(wParam);
  if (delta < 0) {
    // Zooming out stops once the visible part reaches beyond the scroll area; zooming in stops
    // when a pixel covers fewer than kMinLuPerPixel units.
    if (!Inside(VisibleLogicalRect(), scrollArea_)) return 1;
    dc.zoom = Sane(dc.zoom / kZoomStep);
  } else {
    if (dc.luPerPixel < kMinLuPerPixel) return 1;
    dc.zoom = Sane(dc.zoom * kZoomStep);
  }
  MapAround(centre);
  const SPoint after = ToLogical(client);
  // Keeps the point under the pointer in place. With the centre at 0 and the pointer on 100,
  // doubling the zoom puts the pointer on 50; moving the centre by 100 - 50 = 50 puts it on 100
  // again.
  centre = SPoint(centre.x + (before.x - after.x), centre.y + (before.y - after.y));
  MapAround(centre);
  Invalidate();
  NotifyViewChanged();
  // The area comes before the bars, because the bars take their range from it.
  UpdateScrollArea();
  UpdateScrollBars();
  return 1;
}

// ---- Private messages ----

std::intptr_t kDrawingEditWnd::OnDestroyMessage(std::uintptr_t, std::intptr_t) {
  // The layer is told while the drawing is still bound, and the buttons and drop target go before
  // OnDestroyWindow ends the window itself.
  if (m_pDrawing != nullptr) m_pDrawing->ForwardToActiveLayer(Context());
  ClearCommandButtons();
  RegisterDropTarget(nullptr);
  OnDestroyWindow();
  return 0;
}

std::intptr_t kDrawingEditWnd::OnTextCommandMessage(std::uintptr_t, std::intptr_t lParam) {
  // The string still belongs to the sender and is used only during this call.
  const auto* text = fw::ui::Borrowed<const std::wstring>(lParam);
  return text != nullptr ? OnTextCommand(*text) : 0;
}

std::intptr_t kDrawingEditWnd::OnRefreshMessage(std::uintptr_t, std::intptr_t) {
  OnLayout();
  return 0;
}

std::intptr_t kDrawingEditWnd::OnExtentChangedMessage(std::uintptr_t, std::intptr_t lParam) {
  OnExtentChanged(fw::ui::Borrowed<const LRect>(lParam));
  return 0;
}

std::intptr_t kDrawingEditWnd::OnZoomToRectMessage(std::uintptr_t, std::intptr_t lParam) {
  // Unlike the extent message, this one hands over ownership: the rectangle is freed on return
  // even when OnZoomToRect ignores it. The sender must not delete it or send it twice.
  std::unique_ptr<LRect> rect = fw::ui::TakeOwned<LRect>(lParam);
  OnZoomToRect(rect.get());
  return 0;
}

std::intptr_t kDrawingEditWnd::OnExecCommandMessage(std::uintptr_t wParam, std::intptr_t lParam) {
  if (wParam != 0)
    ExecCommandWithParameter(static_cast<unsigned>(wParam), static_cast<std::uint32_t>(lParam));
  return 0;
}

std::intptr_t kDrawingEditWnd::OnRefitMessage(std::uintptr_t, std::intptr_t) {
  // Only a fitted view follows a refit; one that was zoomed to a rectangle keeps its place.
  if (zoomMode_ == kZoomFit) {
    ZoomToFit();
    UpdateScrollArea();
    UpdateScrollBars();
  }
  return 0;
}

std::intptr_t kDrawingEditWnd::OnTextCommand(const std::wstring& text) {
  if (m_pDrawing == nullptr) return 0;
  kEventContext& context = Context();
  const int kind = m_pDrawing->Qry_SceneKind();
  std::unique_ptr<event_cmd> event;
  if (text.compare(0, 7, L"import:") == 0) {
    // Images can be imported only into scenes of kind 2, 3 and 5; elsewhere the text is dropped.
    // The prefix is seven characters long, so "import:a.jpg" passes on "a.jpg".
    if (kind != 2 && kind != 3 && kind != 5) return 0;
    event = std::make_unique<event_cmd>(&context, static_cast<int>(kCmdInsertImage), text.substr(7),
                                        L"", L"", L"", L"CAMERA");
  } else {
    event = std::make_unique<event_cmd>(&context, static_cast<int>(kMsgTextCommand), text);
  }
  // Reset first, so that a command which sets no cursor ends with the arrow and not with the one
  // left by an earlier event.
  context.cursor = kEventContext::kArrowCursor;
  m_pDrawing->Exec_EditorCommand(*event);
  SetCursor(static_cast<unsigned>(context.cursor));
  return 0;
}

void kDrawingEditWnd::OnLayout() {
  if (m_pDrawing != nullptr) {
    const bool empty = (extent_.right - extent_.left) <= 0 && (extent_.top - extent_.bottom) <= 0;
    // The default text height is applied once to an empty drawing that is no form; the flag set
    // below records that, so later layouts leave the height alone. Empty means no width and no
    // height: a flat line still counts as content.
    if (empty && !m_pDrawing->Qry_IsForm() && m_pDrawing->Qry_Flag(2, 1) == 0) {
      m_pDrawing->ApplyDefaultTextHeight();
      m_pDrawing->SetFlag(2, 1, true);
    }
  }
  PlaceCommandButtons();
}

void kDrawingEditWnd::OnExtentChanged(const LRect* extent) {
  // An unchanged extent stops here, which spares the scroll bars and the buttons a needless
  // update.
  if (extent == nullptr || *extent == extent_) return;
  extent_ = *extent;
  UpdateScrollArea();
  UpdateScrollBars();
  OnLayout();
}

void kDrawingEditWnd::OnZoomToRect(const LRect* rect) {
  zoomMode_ = kZoomRect;
  if (rect == nullptr || !HasDc()) return;
  // A rectangle without width or height cannot be scaled to the window.
  if (rect->left == rect->right || rect->top == rect->bottom) return;
  SDC& dc = Dc();
  // Both scales are saved around SetViewRect and put back, so zooming to a rectangle leaves them
  // as they were.
  const double font = dc.fontScale;
  const double second = dc.secondScale;
  dc.SetViewRect(ClientRect(), *rect, 3);
  dc.fontScale = font;
  dc.secondScale = second;
  UpdateScrollBars();
  Invalidate();
  NotifyViewChanged();
}

// ---- Command buttons ----

void kDrawingEditWnd::ClearCommandButtons() { buttons_.clear(); }

std::intptr_t kDrawingEditWnd::OnHasButton(std::uintptr_t, std::intptr_t lParam) {
  const auto* key = fw::ui::Borrowed<const kShapePath>(lParam);
  if (key == nullptr) return 0;
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [key](const auto& b) { return b->key == *key; })
             ? 1
             : 0;
}

std::intptr_t kDrawingEditWnd::SendButtonMessage(unsigned message, std::uintptr_t wParam,
                                                 const kShapePath& record,
                                                 std::unique_ptr<std::wstring> text) {
  if (message == kMsgCreateButton) {
    // Creating a button passes ownership of the text through wParam, replacing the caller's value,
    // and OnCreateButton takes it. For other messages the text is freed on return. The record is
    // only lent, which works because the message is sent and not posted.
    wParam = static_cast<std::uintptr_t>(fw::ui::PassOwned(std::move(text)));
  }
  return SendMessage(message, wParam, fw::ui::PassBorrowed(&record));
}

namespace {

// A button over a shape: a press posts its command to the editor window.
class ShapeButton final : public CButtonST {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 22;

  ShapeButton(fw::ui::Window& owner, unsigned commandId, const std::wstring& caption)
      : CButtonST(&owner, fw::Rect{0, 0, kWidth, kHeight}, commandId, kPushButton, caption),
        owner_(owner),
        commandId_(commandId) {}

 protected:
  void OnClicked() override {
    CButtonST::OnClicked();
    // Posted, so the command runs after this method has returned; it may remove the very button
    // that was clicked.
    owner_.PostMessage(msg::kCommand, commandId_, 0);
  }

 private:
  fw::ui::Window& owner_;
  unsigned commandId_;
};

}  // namespace

std::intptr_t kDrawingEditWnd::OnCreateButton(std::uintptr_t wParam, std::intptr_t lParam) {
  // The text is ours whatever happens next.
  const std::unique_ptr<std::wstring> text =
      fw::ui::TakeOwned<std::wstring>(static_cast<std::intptr_t>(wParam));
  const auto* key = fw::ui::Borrowed<const kShapePath>(lParam);
  if (key == nullptr || text == nullptr || m_pDrawing == nullptr) return 0;
  // "caption|0|tooltip".
  const std::size_t first = text->find(L'|');
  // "Open|0|Opens it" gives the caption "Open" and the tooltip "Opens it"; the middle field is not
  // read. Without a bar the whole text is the caption, and with fewer than two there is no
  // tooltip.
  const std::size_t second = first == std::wstring::npos ? first : text->find(L'|', first + 1);
  const std::wstring caption = text->substr(0, first);
  const std::wstring tooltip =
      second == std::wstring::npos ? std::wstring() : text->substr(second + 1);
  unsigned commandId = kFirstButtonId;
  int index = 0;
  for (const auto& info : buttons_) {
    // The new id is one above the highest in use: with 100 and 102 taken it is 103, so no two
    // existing buttons share one. The index counts the buttons already on the same shape, whatever
    // their PartId.
    commandId = std::max(commandId, info->commandId + 1);
    if (info->key.DrawingId == key->DrawingId && info->key.LayerId == key->LayerId &&
        info->key.ShapeId == key->ShapeId)
      ++index;
  }
  // The id range is used up: nothing has been added yet, and the sender gets 0.
  if (commandId > kLastButtonId) return 0;
  auto info = std::make_unique<CmdBtnInfo>();
  info->key = *key;
  info->buttonIndex = index;
  info->commandId = commandId;
  auto button = std::make_unique<ShapeButton>(*this, commandId, caption);
  if (!tooltip.empty()) button->SetTipText(tooltip);
  button->Show();
  info->button = std::move(button);
  buttons_.push_back(std::move(info));
  // Follows the push_back because placement walks buttons_; before it, the new button would stay
  // at its starting corner.
  PlaceCommandButtons();
  return 1;
}

std::intptr_t kDrawingEditWnd::OnRemoveButton(std::uintptr_t, std::intptr_t lParam) {
  const auto* key = fw::ui::Borrowed<const kShapePath>(lParam);
  if (key == nullptr) return 0;
  const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                  [key](const auto& b) { return b->key == *key; });
  // Erasing the entry destroys its button too. An unknown key is no error, and the answer is 0
  // either way.
  if (found != buttons_.end()) buttons_.erase(found);
  return 0;
}

std::intptr_t kDrawingEditWnd::OnShowButton(std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* key = fw::ui::Borrowed<const kShapePath>(lParam);
  if (key == nullptr) return 0;
  // Searched from the back and stopped at the first match, so the newest button with this key is
  // the one shown or hidden.
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    if ((*it)->key == *key) {
      if ((*it)->button) wParam != 0 ? (*it)->button->Show() : (*it)->button->Hide();
      break;
    }
  }
  return 0;
}

void kDrawingEditWnd::PlaceCommandButtons() {
  if (m_pDrawing == nullptr) return;
  // List order matters: a button may be placed to the right of earlier ones, whose positions must
  // already be settled in this pass.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    CmdBtnInfo& info = *buttons_[i];
    if (!info.button) continue;
    kLayer* layer = m_pDrawing->FindLayerById(info.key.LayerId);
    kShape* shape = nullptr;
    // A button whose layer or shape cannot be found stays where it is; it is neither moved nor
    // removed.
    if (layer == nullptr || !layer->Manager().Lookup(info.key.ShapeId, shape) || shape == nullptr)
      continue;
    const LRect bound = shape->Qry_BoundRect();
    const fw::Point topLeft = ToDevice(SPoint(bound.left, bound.top));
    QWidget* widget = info.button->Widget();
    if (widget == nullptr) continue;
    int x = topLeft.x + 3;
    // The button stands 6 pixels above the shape and 3 in from its left edge: with the shape's top
    // at 100 and a height of 22, y is 72.
    const int y = topLeft.y - widget->height() - 6;
    // A button with PartId 0 keeps the left edge; others move right past the earlier buttons of
    // the same shape. QRect::right() is the last pixel inside, hence the extra 1: a button at 13
    // that is 64 wide ends at 76, and the next starts at 80.
    if (info.key.PartId != 0) {
      for (std::size_t j = 0; j < i; ++j) {
        const CmdBtnInfo& earlier = *buttons_[j];
        if (earlier.key.DrawingId == info.key.DrawingId &&
            earlier.key.LayerId == info.key.LayerId && earlier.key.ShapeId == info.key.ShapeId &&
            earlier.button && earlier.button->Widget())
          x = std::max(x, earlier.button->Widget()->geometry().right() + 1 + 3);
      }
    }
    // Differences of up to 2 pixels are left alone, so rounding in the mapping does not make
    // buttons jitter and repaint.
    if (std::abs(widget->x() - x) <= 2 && std::abs(widget->y() - y) <= 2) continue;
    const QRect old = widget->geometry();
    widget->move(x, y);
    widget->update();
    // The place the button left has to be repainted, with 3 pixels around it. Right and bottom add
    // 4 because QRect counts its last pixel as inside.
    if (widget->isVisible())
      InvalidateRect(fw::Rect{old.left() - 3, old.top() - 3, old.right() + 4, old.bottom() + 4});
  }
}

// ---- Paint ----

void kDrawingEditWnd::PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) {
  // Reader mode alone draws here, first into paintImage_ and then to the window in one copy, so no
  // half-drawn state shows. Otherwise the base class paints.
  if (!InReaderMode()) {
    kDrawingIntWnd::PaintDrawing(dc, part);
    return;
  }
  if (m_pDrawing == nullptr) return;
  const fw::Rect client = ClientRect();
  // The buffer is kept from paint to paint and made anew only when the client size has changed. An
  // empty client area or a failed allocation ends the paint.
  if (paintImage_.Width() != client.Width() || paintImage_.Height() != client.Height()) {
    if (client.IsEmpty()) return;
    paintImage_ = fw::ImageBuffer(client.Width(), client.Height());
    if (paintImage_.IsEmpty()) return;
  }
  std::unique_ptr<fw::DeviceContext> memory = fw::DeviceContext::ForImage(paintImage_, kScreenDpi);
  if (!memory) return;
  const LRect clip = WidenedPaintRect(part);
  {
    // The inner block ends this context before the image is flushed and copied below.
    SDC off(*memory, m_pDrawing->Qry_Scale(), 0);
    PrepareDeviceContext(off);
    memory->FillRect(part, *fw::Brush::StockWhite());
    m_pDrawing->RiraClipped(off, clip);
    // Drawn second, so the active content lies over the rest of the drawing.
    m_pDrawing->RiraActiveClipped(off, clip);
  }
  // Completes pending drawing into the image; without it the copy could miss the last shapes.
  memory->Flush();
  // The buffer is as large as the client area, so source and target use the same coordinates and
  // only the part to be repainted is copied.
  dc.BitBlt(part.left, part.top, part.Width(), part.Height(), memory.get(), part.left, part.top,
            fw::kSrcCopy);
}
