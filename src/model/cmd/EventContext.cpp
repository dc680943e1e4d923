// The editor window's event context.
#include "model/cmd/EventContext.h"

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
constexpr std::int32_t kSnapMarkerColour = 0xFFFF00;

}  // namespace

kEventContext::kEventContext() = default;

kEventContext::~kEventContext() = default;

void kEventContext::ResetOutputs() {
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
  if (eventContext == nullptr || drawing == nullptr || eventContext->drawing != drawing) return;
  eventContext->InvalidateLogicalRect(shape.Qry_BoundRect());
}

void kEventContext::InvalidateLogicalRect(const LRect& rect) {
  if (window == nullptr || dc == nullptr) return;
  const fw::Rect device{
      dc->LPtoDPX(rect.left) - kInvalidateMargin, dc->LPtoDPY(rect.top) - kInvalidateMargin,
      dc->LPtoDPX(rect.right) + kInvalidateMargin, dc->LPtoDPY(rect.bottom) + kInvalidateMargin};
  window->InvalidateDeviceRect(device, true);
}

void kEventContext::InvalidateExtentOf(const kShape& shape, int flag) {
  if (window == nullptr || dc == nullptr) return;
  InvalidateLogicalRect(shape.Qry_ExtentRect(dc, flag));
}

void kEventContext::ShowSnapMarker(const SPoint& point) {
  if (feedback) return;
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  const auto radius = static_cast<std::int32_t>(std::ceil(kSnapMarkerPixels * perPixel));
  auto marker = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(point, radius));
  marker->GetStyle().SetLineColorRgb(kSnapMarkerColour, 0);
  feedback = std::move(marker);
}

double kEventContext::Qry_HitTolerance() const { return DeviceTolerance(dc, 3); }

double kEventContext::DeviceTolerance(const SDC* dc, int pixels) {
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  return pixels * perPixel * (Qry_TouchScreenMode() != 0 ? 4.0 : 1.0);
}

bool kEventContext::OfferCursor(std::uint64_t cursorId, std::int32_t priority) {
  if (priority <= cursorPriority) return false;
  cursor = cursorId;
  cursorPriority = priority;
  return true;
}
