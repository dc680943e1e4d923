// The circuit in the editor: the Ctrl-drag hand-over, the width word, the end of a drag; the
// parent lookup of its members.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CircuitDragOut.h"

// Takes the circuit through its edits in the editor and finds the circuit a member belongs to.
// Style words change the circuit's style first and are then spread by Recalc. The end of a child's
// drag restores wire order and geometry, while the end of a whole drag only queues offset
// commands, one for the circuit and more for the shapes it carries.
kCircuit* Qry_ParentCircuit(const kShape& member, kCmdMachine& machine) {
  return dynamic_cast<kCircuit*>(Qry_ParentNetHost(member, machine));
}

void kCircuit::HandOverDrag(kShape& child, kEventContext& context) {
  const auto* wire = dynamic_cast<const ceWire*>(&child);
  if (wire != nullptr) circuit_drag::HandOver(*wire, context);
}

// ---- Commands ----

int kCircuit::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.command != L"LINEWIDTH") {
    // The base class applies the word before Recalc, so that the wires receive the changed style.
    const int handled = kShape::Exec_shapeAttrib(event, machine);
    Recalc();
    return handled;
  }
  // The lower width limit comes from the event's device scale or, without a device, from the
  // drawing's; with neither it stays 0.
  std::int32_t least = 0;
  if (const SDC* dc = event.Qry_Dc()) {
    least = dc->scale.LuToRealRounded(20);
  } else if (const kDrawing* drawing = machine.Qry_Drawing()) {
    least = drawing->Qry_Scale().LuToRealRounded(20);
  }
  // A circuit drawn without a line counts as width 0, whatever weight is stored.
  const std::int32_t current = (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
  if (!SetWidthWord(event, machine, least, current)) return 1;
  Recalc();
  return 1;
}

// ---- Dragging ----

void kCircuit::FinishChildDrag(kShape& child, int /*kind*/, double /*lengthBefore*/) {
  // Sorting comes before the refresh, so that the segment copies are stored in the new wire order.
  // A dragged element leaves the order alone but still needs the refresh.
  if (dynamic_cast<ceWire*>(&child) != nullptr) SortLines();
  RefreshGeometry();
}

void kCircuit::FinishWholeDrag(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) {
  // Brought up to date before the drawing is asked which shapes lie on the circuit.
  rect_ = Qry_RotatedExtent();
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
  // A fresh copy's first drag carries nothing along.
  if ((StateFlags & kStateCopyMark) != 0) {
    // Cleared at once, so the next drag does carry the shapes along.
    StateFlags &= ~kStateCopyMark;
    return;
  }
  // The shapes lying on the circuit move with it (the selected ones move by themselves).
  if (kDrawing* drawing = machine.Qry_Drawing()) {
    for (const ShapeIdPath& path : drawing->Qry_ShapesLyingOn(*this)) {
      kShape* shape = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
      // A selected shape would otherwise be offset twice, once by its own drag and once here.
      if (shape == nullptr || shape->Qry_MovesWithHost() == 0 || drawing->Qry_IsSelected(path))
        continue;
      machine.AddCmd(std::make_unique<kCmdOffset>(drawing, path, dx, dy, std::wstring_view{},
                                                  ids::strings::kMoveShapeLabel));
    }
  }
}
