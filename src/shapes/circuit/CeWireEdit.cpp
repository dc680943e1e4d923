// Editing a circuit wire inside its circuit: the keyboard nudge.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CmdRecalcCircuit.h"

// Turns a key press on a wire into two commands on the machine, after NudgeOffset has worked out
// the step from the key and the Shift state. When it yields no step, the method returns 0 and
// queues nothing; otherwise it returns 1.
int ceWire::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (!NudgeOffset(event, event.ShiftDown(), dx, dy)) return 0;
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
  // Queued behind the offset under the same path, so the recalculation follows the wire's move;
  // the wire's own defined_ goes with it.
  machine.AddCmd(
      std::make_unique<kCmdRecalcCircuit>(machine.Qry_Drawing(), machine.Qry_Path(), defined_));
  return 1;
}
