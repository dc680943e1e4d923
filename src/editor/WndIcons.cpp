// The icon strip: attaching an icon drawing, its mapping, background, paint, mouse events,
// resize and vertical scrolling.
#include "editor/WndIcons.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

#include "foundation/Log.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/GradientTriangle.h"
#include "fw/draw/TriVertex.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "settings/SettingKeysDisplay.h"

namespace {

namespace msg = fw::ui::msg;

// WM_SIZE kinds the strip lays out for.
constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kSizeMaximized = 2;

// A gradient corner: the 8-bit channels of the colour (0x00BBGGRR) as 16-bit ones.
fw::TriVertex Corner(int x, int y, fw::ColorRef colour) {
  fw::TriVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.red = static_cast<std::uint16_t>((colour & 0xFFu) << 8);
  vertex.green = static_cast<std::uint16_t>(((colour >> 8) & 0xFFu) << 8);
  vertex.blue = static_cast<std::uint16_t>(((colour >> 16) & 0xFFu) << 8);
  return vertex;
}

}  // namespace

kWndIcons::kWndIcons(fw::ui::Window* parent) : kDrawingIntWnd(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    Paint(dc, fw::Rect{buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom});
  });
  for (const unsigned message : {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk,
                                 msg::kRButtonDown, msg::kRButtonUp, msg::kMouseMove}) {
    SetMessageHandler(message, [this, message](std::uintptr_t wParam, std::intptr_t lParam) {
      return OnMouse(message, wParam, lParam);
    });
  }
  SetMessageHandler(msg::kMouseLeave, [this](std::uintptr_t, std::intptr_t) {
    OnMouseLeave();
    return 0;
  });
  SetMessageHandler(msg::kMouseWheel,
                    [this](std::uintptr_t wParam, std::intptr_t) { return OnWheel(wParam); });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    OnVerticalScroll(msg::LowWord(wParam), static_cast<std::int16_t>(msg::HighWord(wParam)));
    return 0;
  });
  // The strip scrolls only vertically.
  SetMessageHandler(msg::kHScroll, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(msg::kSize, [this](std::uintptr_t wParam, std::intptr_t) {
    OnStripResize(wParam);
    return 0;
  });
}

kWndIcons::~kWndIcons() = default;

bool kWndIcons::Create(const fw::Rect& rect, unsigned controlId) {
  return Create(rect, controlId, false);
}

bool kWndIcons::Create(const fw::Rect& rect, unsigned controlId, bool verticalBar) {
  verticalBar_ = verticalBar;
  if (verticalBar_) {
    bar_ = std::make_unique<fw::ui::ScrollBar>(this, true, kScrollBarId);
    bar_->Show();
  }
  if (!kDrawingIntWnd::Create(rect, controlId)) return false;
  PlaceBar();
  return true;
}

fw::Rect kWndIcons::IconArea() const {
  fw::Rect area = ClientRect();
  if (bar_)
    area.right = std::max(area.left, area.right - fw::ui::ScrollBar::SystemScrollBarWidth());
  return area;
}

void kWndIcons::PlaceBar() {
  if (!bar_) return;
  const fw::Rect client = ClientRect();
  const int width = std::min(fw::ui::ScrollBar::SystemScrollBarWidth(), client.Width());
  bar_->Move(client.right - width, client.top, width, client.Height());
}

// ---- Attaching ----

void kWndIcons::SetDrawing(kDrawing* drawing, const fw::Brush* background, int cellWidth,
                           fw::ui::Window* owner, bool dragWithButtonDown) {
  kEventContext& context = Context();
  context.document = nullptr;
  context.workbook = nullptr;
  context.drawing = drawing;
  SetDrawingPointer(drawing);
  background_ = background;
  cellWidth_ = cellWidth;
  owner_ = owner;
  dragWithButtonDown_ = dragWithButtonDown;

  SDC& sdc = Dc();
  sdc.scale = kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  sdc.zoom = 1.0;
  fw::Rect client = ClientRect();
  client.right = std::max(client.right, client.left + 1);
  client.bottom = std::max(client.bottom, client.top + 1);
  sdc.MapRectToViewport(client, SPoint(0, 0));
  if (bar_) {
    fw::ui::ScrollInfo info;
    info.mask = fw::ui::ScrollInfo::kRange;
    info.min = 0;
    info.max = kScrollRange;
    bar_->SetScrollInfo(info);
    UpdateScrollBars();
  }
  Invalidate();
  if (drawing != nullptr) drawing->ActivateLayer(kIconLayerName, &context);
}

void kWndIcons::ShowMenuButton(std::int32_t iconShapeId, unsigned menuId,
                               fw::ui::Window* target) {
  menuIconId_ = iconShapeId;
  if (target != nullptr) {
    menuTarget_ = target;
    menuId_ = menuId & 0xFFFFu;
    menuEnableStates_.clear();
  }
  menuButtonShown_ = true;
}

void kWndIcons::HideMenuButton() { menuButtonShown_ = false; }

kDrawing* kWndIcons::DetachDrawing() {
  kDrawing* drawing = Drawing();
  HideMenuButton();
  SetDrawingPointer(nullptr);
  Context().drawing = nullptr;
  Invalidate();
  return drawing;
}

// ---- Paint ----

void kWndIcons::Paint(fw::DeviceContext& dc, const fw::Rect& part) {
  PaintStripBackground(dc, part);
  PaintDrawing(dc, part);
}

void kWndIcons::PaintStripBackground(fw::DeviceContext& dc, const fw::Rect& part) {
  if (background_ != nullptr) {
    if (!part.IsEmpty()) dc.FillRect(part, *background_);
    return;
  }
  const auto start = static_cast<fw::ColorRef>(setting::kIconBgGradientStart.Get());
  const auto stop = static_cast<fw::ColorRef>(setting::kIconBgGradientStop.Get());
  if (start == stop) {
    dc.FillSolidRect(part, start);
    return;
  }
  const fw::Rect client = ClientRect();
  const std::array<fw::TriVertex, 4> corners = {
      Corner(client.left, client.top, start), Corner(client.right, client.top, stop),
      Corner(client.right, client.bottom, stop), Corner(client.left, client.bottom, start)};
  const std::array<fw::GradientTriangle, 2> triangles = {fw::GradientTriangle{0, 1, 2},
                                                         fw::GradientTriangle{0, 2, 3}};
  if (!dc.GradientFill(corners, triangles)) dc.FillRect(part, *fw::Brush::StockWhite());
}

// ---- Mouse ----

std::intptr_t kWndIcons::OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point) {
  // WAITS(icon strip): every press, release and double click is reported to the owner (1729);
  // the right release runs the background gestures; a processed move rebuilds stale tooltips
  // (stale after attach, resize and scroll) and starts the drag of the context's buffer into
  // the active editor; the drop target is registered while a drawing is attached.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kWndIcons::OnMouse", "owner notices, tooltips and icon drags");
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  const SPoint at = ToLogical(fw::Point{msg::XOf(point), msg::YOf(point)});
  int flags = static_cast<int>(keyState);
  switch (message) {
    case msg::kLButtonDown: {
      moveCounter_ = 0;
      released_ = 0;
      lastPoint_ = at;
      event_mouse event(&Context(), kKindLeftDown, flags, at, lastPoint_);
      DeliverMouse(event);
      break;
    }
    case msg::kLButtonUp: {
      if (released_ != 0) break;
      event_mouse event(&Context(), kKindLeftUp, flags, at, lastPoint_);
      DeliverMouse(event);
      released_ = 1;
      break;
    }
    case msg::kRButtonDown: {
      event_mouse event(&Context(), kKindRightDown, flags, at, lastPoint_);
      DeliverMouse(event);
      break;
    }
    case msg::kMouseMove: {
      if (moveCounter_ < kSkippedMoves) {
        ++moveCounter_;
        break;
      }
      moveCounter_ = 0;
      if (!dragWithButtonDown_ && (flags & static_cast<int>(msg::kMkLButton)) != 0) break;
      if (released_ != 0) flags &= ~static_cast<int>(msg::kMkLButton);
      Context().ResetOutputs();
      event_mouse event(&Context(), kKindMove, flags, at, lastPoint_);
      DeliverMouse(event);
      break;
    }
    default:
      // The double click and the right release reach only the owner.
      break;
  }
  return 0;
}

void kWndIcons::OnMouseLeave() {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return;
  kEventContext& context = Context();
  context.ResetOutputs();
  event_mouse event(&context, kKindMouseLeave, 0, lastPoint_, lastPoint_);
  DispatchOnImage([drawing, &event] { drawing->DispatchEvent(event); });
}

// ---- Resize and scrolling ----

void kWndIcons::OnStripResize(std::uintptr_t sizeKind) {
  PlaceBar();
  if (Drawing() == nullptr || !HasDc()) return;
  if (sizeKind != kSizeRestored && sizeKind != kSizeMaximized) return;
  const fw::Rect client = ClientRect();
  Dc().Resize(client.Width(), client.Height());
  columns_ = cellWidth_ > 0 ? std::max(1, IconArea().Width() / cellWidth_) : 1;
  // WAITS(icon layers): every layer of the drawing lays out its icons in the columns (client
  // size, columns, cell width, the drawing context, inside the drawing's style); until icon
  // layers exist the icons stay where the drawing holds them.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kWndIcons::OnStripResize", "icon layout");
  UpdateScrollBars();
}

int kWndIcons::ScrollPosition() const {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  const LRect extent = drawing->Qry_BoundRect();
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(extent.top) - extent.bottom);
  const std::int64_t half = ClientRect().Height() / 2;
  if (half >= height) return 0;
  const std::int64_t top = Dc().DPtoLPY(ClientRect().top);
  return static_cast<int>(top * -kScrollRange / (height - half));
}

void kWndIcons::UpdateScrollBars() {
  if (!bar_ || Drawing() == nullptr) return;
  fw::ui::ScrollInfo info;
  info.mask = fw::ui::ScrollInfo::kPos;
  info.pos = ScrollPosition();
  bar_->SetScrollInfo(info);
}

int kWndIcons::LimitStep(int step) const {
  const LRect extent = Drawing()->Qry_BoundRect();
  const fw::Rect client = ClientRect();
  if (step > 0) {
    // Never above logical y 0 at the client's top.
    const std::int32_t top = Dc().DPtoLPY(client.top);
    return std::max(0, std::min(step, -top));
  }
  if (step < 0) {
    // The client's middle stops at the extent's bottom.
    const std::int32_t middle = Dc().DPtoLPY(client.top + client.Height() / 2);
    const std::int32_t bottom = std::min(extent.top, extent.bottom);
    return std::min(0, std::max(step, bottom - middle));
  }
  return 0;
}

void kWndIcons::OnVerticalScroll(unsigned code, int trackPosition) {
  if (Drawing() == nullptr || !bar_ || !HasDc()) return;
  const fw::Rect client = ClientRect();
  const int half = client.Height() / 2;
  int step = 0;
  switch (code) {
    case msg::kSbLineUp:
      step = kLineStep;
      break;
    case msg::kSbLineDown:
      step = -kLineStep;
      break;
    case msg::kSbPageUp:
      step = half;
      break;
    case msg::kSbPageDown:
      step = -half;
      break;
    case msg::kSbThumbPosition:
      UpdateScrollBars();
      break;
    case msg::kSbThumbTrack: {
      const LRect extent = Drawing()->Qry_BoundRect();
      const std::int64_t height = std::llabs(static_cast<std::int64_t>(extent.top) - extent.bottom);
      const std::int64_t r = height - half;
      if (half < height) {
        const std::int64_t current = Dc().DPtoLPY(client.top) * -kScrollRange / r;
        step = static_cast<int>((trackPosition - current) * r / -kScrollRange);
      }
      break;
    }
    default:
      break;
  }
  UpdateScrollBars();
  step = LimitStep(step);
  if (step == 0) return;
  ScrollView(0, step);
  if (code != msg::kSbThumbTrack) UpdateScrollBars();
}

std::intptr_t kWndIcons::OnWheel(std::uintptr_t wParam) {
  if (bar_) {
    const unsigned code = msg::WheelDeltaOf(wParam) <= 0 ? msg::kSbLineDown : msg::kSbLineUp;
    for (int line = 0; line < kWheelLines; ++line) OnVerticalScroll(code, 0);
  }
  return 1;
}
