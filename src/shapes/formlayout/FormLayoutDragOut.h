// The tool-drag record of a form layout line dragged with Ctrl held: "ADDLINE" with the line's
// angle in whole degrees and the tool "ADDLINE", so that the drop adds a new line at that angle.
#pragma once

#include <string>

#include "model/cmd/SymbolDragRecord.h"

class flLine;
class kEventContext;
class olLn;

namespace form_layout_drag {

// 2 pi minus the angle of the defined segment, brought into 0 to 2 pi (tolerance 0.0087266465),
// less pi above pi, in whole degrees; below 2 or above 178 gives 0, 89 to 91 gives 90.
[[nodiscard]] std::wstring LineAngleText(const flLine& line);
// The same for a segment (circuits: a wire's model segment).
[[nodiscard]] std::wstring SegmentAngleText(const olLn& segment);

// cmd "ADDLINE", subCmd the angle text, dragCursor "ADDLINE", the rest empty.
[[nodiscard]] SymbolDragRecord RecordOf(const flLine& line);

// Hands the record and the application's tool format to the context, which starts the drag.
void HandOver(const flLine& line, kEventContext& context);

}  // namespace form_layout_drag
