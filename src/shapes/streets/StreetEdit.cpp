#include "shapes/streets/StreetEdit.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/cmd/EventContext.h"
#include "model/shape/TouchScreen.h"

namespace street_edit {

double HitTolerance(const SDC* dc) {
  const double tolerance = kEventContext::DeviceTolerance(dc, kHitPixels);
  return Qry_TouchScreenMode() != 0 ? tolerance * kTouchFactor : tolerance;
}

void AddRecalcStreets(kCmdMachine& /*machine*/) {
  static std::atomic<bool> logged{false};
  // WAITS(street layers): a deferred kCmdRecalcStreets for the drawing and the street's path,
  // which rejoins the streets of the layer.
  Log::NotAvailableOnce(logged, "kStrt", "the deferred recalculation of streets");
}

}  // namespace street_edit
