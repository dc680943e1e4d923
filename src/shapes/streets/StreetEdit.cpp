/*
 * Works out how near a point must come to count as a hit and queues the street recalculation; both
 * depend on state held elsewhere, the touch-screen mode and the machine's current layer.
 */
#include "shapes/streets/StreetEdit.h"

#include <memory>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/shape/TouchScreen.h"
#include "shapes/streets/CmdRecalcStreets.h"
#include "shapes/streets/StrtLayer.h"

namespace street_edit {

double HitTolerance(const SDC* dc) {
  const double tolerance = kEventContext::DeviceTolerance(dc, kHitPixels);
  return Qry_TouchScreenMode() != 0 ? tolerance * kTouchFactor : tolerance;
}

void AddRecalcStreets(kCmdMachine& machine) {
  if (dynamic_cast<const kStrtLayer*>(machine.Qry_Layer()) == nullptr) return;
  machine.AddCmd(std::make_unique<kCmdRecalcStreets>(machine.Qry_Drawing(), machine.Qry_Path()));
}

}  // namespace street_edit
