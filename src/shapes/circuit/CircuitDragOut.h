// The tool-drag record of a circuit wire dragged with Ctrl held: "ADDWIRE" with the wire's angle
// in whole degrees (as a form layout line's) and the tool "ADDWIRE", so that the drop adds a new
// wire at that angle.
#pragma once

#include "model/cmd/SymbolDragRecord.h"

class ceWire;
class kEventContext;

namespace circuit_drag {

// cmd "ADDWIRE", subCmd the angle text of the model segment, dragCursor "ADDWIRE".
[[nodiscard]] SymbolDragRecord RecordOf(const ceWire& wire);

// Hands the record and the application's tool format to the context, which starts the drag.
void HandOver(const ceWire& wire, kEventContext& context);

}  // namespace circuit_drag
