// The drag-out record of a circuit wire.
#include "shapes/circuit/CircuitDragOut.h"

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/EventContext.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/formlayout/FormLayoutDragOut.h"
#include "shapes/structures/StructureDragOut.h"

namespace circuit_drag {

// Packs a wire's angle into a tool-drag record, which HandOver writes into a block owned by the
// event context. The angle is read from the model segment, so the circuit's own turn is not part
// of it.
SymbolDragRecord RecordOf(const ceWire& wire) {
  SymbolDragRecord record;
  record.cmd = L"ADDWIRE";
  record.subCmd = form_layout_drag::SegmentAngleText(wire.Qry_Model());
  record.dragCursor = L"ADDWIRE";
  return record;
}

void HandOver(const ceWire& wire, kEventContext& context) {
  context.dragData = std::make_unique<GlobalBlock>(RecordOf(wire).Write());
  context.dragFormat = structure_drag::ToolFormat();
}

}  // namespace circuit_drag
