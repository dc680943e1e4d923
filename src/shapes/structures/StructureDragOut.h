// The tool-drag record of a wall, door or window dragged out of a structure with Ctrl held: the
// same words a dropped tool carries, so the element can be dropped elsewhere as a new one of its
// kind and size.
//   seWall          "ADDWALL", its direction in whole degrees, tool "ADDWALL"
//   seFrenchDoor    "DOORFRENCHADD", its width, tool "ADDFRENCHDOOR"
//   seGarageDoor    "DOORGARAGEADD", its width, tool "ADDGARAGEDOOR"
//   seSlidingDoor   "DOORSLIDINGADD", its width, tool "ADDSLIDINGDOOR"
//   sePocketDoor    "DOORPOCKETLEFTADD" (side 1) / "DOORPOCKETRIGHTADD" (side 2), its width,
//                   tool "ADDPOCKETDOOR"; no command for another side
//   seDoor          "DOORSTDADD", its width, tool "ADDDOOR"
//   seWin           "ADDWINDOW", its width, tool "ADDWINDOW"
// A door whose leaf style is 0 is "DOORWAYADD" whatever its class. Widths are rounded (halves
// toward zero) and formatted in real units with the user's length options.
#pragma once

#include <string>

#include "model/cmd/SymbolDragRecord.h"

class kEventContext;
class kScale;
class kShape;

namespace structure_drag {

// The element's record: cmd, subCmd and dragCursor (the tool name) set, the rest empty. An empty
// cmd when the element is none of the kinds above.
[[nodiscard]] SymbolDragRecord RecordOf(const kShape& element, const kScale& scale);

// A wall's direction text: 2 pi minus the angle of its base line, brought into 0 to 2 pi
// (tolerance 0.0087266465), less pi above pi, in whole degrees; 0, 1 and 179 or more give 0,
// 89 to 91 give 90.
[[nodiscard]] std::wstring WallDirectionText(const kShape& wall);

// The application's tool format, "application/x-<prefix>_SymbolDrag".
[[nodiscard]] std::wstring ToolFormat();

// Hands the element's record and the tool format to the context, which starts the drag; false
// (nothing handed over) when the record has no command.
bool HandOver(const kShape& element, const kScale& scale, kEventContext& context);

}  // namespace structure_drag
