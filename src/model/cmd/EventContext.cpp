// The editor window's event context.
#include "model/cmd/EventContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/cmd/ParentResources.h"
#include "model/cmd/EditorServices.h"
#include "model/dc/SDC.h"
#include "model/figure/CfCirc.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"

namespace {

// The snap marker: a circle this many pixels in radius, outlined in cyan.
constexpr double kSnapMarkerPixels = 15.0;
// From the high byte down the order is blue, green, red, so FF FF 00 is full blue and full green
// without red: cyan.
constexpr std::int32_t kSnapMarkerColour = 0xFFFF00;

}  // namespace

// Both extremes of each edge are kept because a mapping may flip an axis. With a vertical scale of
// -1, tops of 100 and 300 become -100 and -300, so the largest logical top gives the lowest device
// edge. The drawing context and mapping are those of the first rect, kept for FlushGathered to
// compare.
struct kEventContext::Gathered {
  const SDC* dc = nullptr;
  SDC::SavedMapping mapping;
  std::int32_t minLeft = 0, maxLeft = 0, minTop = 0, maxTop = 0;
  std::int32_t minRight = 0, maxRight = 0, minBottom = 0, maxBottom = 0;

  void Add(const LRect& rect) {
    minLeft = std::min(minLeft, rect.left);
    maxLeft = std::max(maxLeft, rect.left);
    minTop = std::min(minTop, rect.top);
    maxTop = std::max(maxTop, rect.top);
    minRight = std::min(minRight, rect.right);
    maxRight = std::max(maxRight, rect.right);
    minBottom = std::min(minBottom, rect.bottom);
    maxBottom = std::max(maxBottom, rect.bottom);
  }
};

namespace {

// One differing part is enough for false: a moved viewport origin alone would already send the
// logical rects gathered earlier to other device pixels.
bool SameMapping(const SDC::SavedMapping& a, const SDC::SavedMapping& b) {
  return a.mapMode == b.mapMode && a.windowExt.cx == b.windowExt.cx &&
         a.windowExt.cy == b.windowExt.cy && a.viewportExt.cx == b.viewportExt.cx &&
         a.viewportExt.cy == b.viewportExt.cy && a.windowOrg == b.windowOrg &&
         a.viewportOrg == b.viewportOrg;
}

}  // namespace

kEventContext::kEventContext() = default;

// Defaulted here and not in the header, where Gathered and kShape are only declared: a unique_ptr
// needs the complete type to delete what it owns.
kEventContext::~kEventContext() = default;

void kEventContext::ResetOutputs() {
  // A leftover priority of 5 would make OfferCursor turn down every later offer of 5 or less.
  cursorPriority = 0;
  cursor = kArrowCursor;
  popupMenu = 0;
  popupItems.clear();
  text.clear();
  dragData.reset();
  dragFormat.clear();
}

std::unique_ptr<kParentResources> kEventContext::MakeParentResources() {
  if (document == nullptr || workbook == nullptr || drawing == nullptr) return nullptr;
  auto resources = std::make_unique<kParentResources>();
  resources->context = this;
  resources->document = document;
  resources->workbook = workbook;
  resources->drawing = drawing;
  resources->eventContext = this;
  return resources;
}

void kParentResources::InvalidateShape(const kShape& shape) const {
  // An event context that shows another drawing is left alone, since the shape's logical
  // coordinates mean nothing there.
  if (eventContext == nullptr || drawing == nullptr || eventContext->drawing != drawing) return;
  eventContext->InvalidateLogicalRect(shape.Qry_BoundRect());
}

void kEventContext::InvalidateLogicalRect(const LRect& rect) {
  if (window == nullptr || dc == nullptr) return;
  if (batching_) {
    if (!gathered_) {
      // The first rect seeds all eight extremes. Starting from the zero defaults would stretch the
      // repaint to the logical origin, so a lone rect at left 500 would be repainted from 0.
      gathered_ = std::make_unique<Gathered>(Gathered{dc, dc->Qry_SavedMapping(), rect.left,
                                                      rect.left, rect.top, rect.top, rect.right,
                                                      rect.right, rect.bottom, rect.bottom});
    } else {
      gathered_->Add(rect);
    }
    return;
  }
  const fw::Rect device{
      dc->LPtoDPX(rect.left) - kInvalidateMargin, dc->LPtoDPY(rect.top) - kInvalidateMargin,
      dc->LPtoDPX(rect.right) + kInvalidateMargin, dc->LPtoDPY(rect.bottom) + kInvalidateMargin};
  window->InvalidateDeviceRect(device, true);
}

void kEventContext::FlushGathered() {
  // Moved out before any return, so gathered_ is empty again on every path and the next batch
  // starts from its own first rect and mapping.
  const std::unique_ptr<Gathered> gathered = std::move(gathered_);
  if (!gathered || window == nullptr) return;
  // Rects gathered under another mapping: the whole window, which covers them all.
  if (gathered->dc != dc || dc == nullptr ||
      !SameMapping(gathered->mapping, dc->Qry_SavedMapping())) {
    window->InvalidateAll();
    return;
  }
  // Each conversion is monotonic, so the extremes of the device edges come from the extremes
  // of the logical ones.
  const auto lowX = [this](std::int32_t a, std::int32_t b) {
    return std::min(dc->LPtoDPX(a), dc->LPtoDPX(b));
  };
  const auto highX = [this](std::int32_t a, std::int32_t b) {
    return std::max(dc->LPtoDPX(a), dc->LPtoDPX(b));
  };
  const auto lowY = [this](std::int32_t a, std::int32_t b) {
    return std::min(dc->LPtoDPY(a), dc->LPtoDPY(b));
  };
  const auto highY = [this](std::int32_t a, std::int32_t b) {
    return std::max(dc->LPtoDPY(a), dc->LPtoDPY(b));
  };
  const fw::Rect device{lowX(gathered->minLeft, gathered->maxLeft) - kInvalidateMargin,
                        lowY(gathered->minTop, gathered->maxTop) - kInvalidateMargin,
                        highX(gathered->minRight, gathered->maxRight) + kInvalidateMargin,
                        highY(gathered->minBottom, gathered->maxBottom) + kInvalidateMargin};
  window->InvalidateDeviceRect(device, true);
}

// Only the batch that finds batching_ clear counts as the opener, and opened_ has to read the flag
// before the body sets it. An inner batch therefore closes without flushing, and its rects wait
// for the outer one. The context must outlive the batch, which holds a reference to it.
kEventContext::InvalidationBatch::InvalidationBatch(kEventContext& context)
    : context_(context), opened_(!context.batching_) {
  context_.batching_ = true;
}

kEventContext::InvalidationBatch::~InvalidationBatch() {
  if (!opened_) return;
  context_.batching_ = false;
  context_.FlushGathered();
}

void kEventContext::InvalidateExtentOf(const kShape& shape, int flag) {
  if (window == nullptr || dc == nullptr) return;
  InvalidateLogicalRect(shape.Qry_ExtentRect(dc, flag));
}

void kEventContext::ShowSnapMarker(const SPoint& point) {
  if (feedback) return;
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  // Rounded up to whole logical units: at 2.5 units per pixel, 15 pixels give 37.5 and the radius
  // becomes 38.
  const auto radius = static_cast<std::int32_t>(std::ceil(kSnapMarkerPixels * perPixel));
  auto marker = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(point, radius));
  marker->GetStyle().SetLineColorRgb(kSnapMarkerColour, 0);
  feedback = std::move(marker);
}

double kEventContext::Qry_HitTolerance() const { return DeviceTolerance(dc, 3); }

double kEventContext::DeviceTolerance(const SDC* dc, int pixels) {
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  // At 2 units per pixel, 3 pixels give a tolerance of 6 units, or 24 in touch mode.
  return pixels * perPixel * (Qry_TouchScreenMode() != 0 ? 4.0 : 1.0);
}

bool kEventContext::OfferCursor(std::uint64_t cursorId, std::int32_t priority) {
  // A tie keeps the earlier cursor: after offers of 5, 5 and 7 the first and third have been
  // taken. An offer at priority 0 cannot win after ResetOutputs.
  if (priority <= cursorPriority) return false;
  cursor = cursorId;
  cursorPriority = priority;
  return true;
}
