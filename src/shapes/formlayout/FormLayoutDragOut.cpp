// The drag-out record of a form layout line.
#include "shapes/formlayout/FormLayoutDragOut.h"

#include <memory>
#include <numbers>

#include "foundation/FreeSub.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/EventContext.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/structures/StructureDragOut.h"

namespace form_layout_drag {

namespace {

// Reduces a line's defined segment to a whole-degree angle without direction and packs it as text
// into the tool record that the event context then owns.
constexpr double kAngleTolerance = 0.0087266465;

}  // namespace

std::wstring LineAngleText(const flLine& line) { return SegmentAngleText(line.Qry_Defined()); }

std::wstring SegmentAngleText(const olLn& defined) {
  // Subtracting from a full turn reverses the sense of rotation. Segments at 30 and 210 degrees
  // give 330 and 150, and the next step makes both 150, so the drawing direction does not matter.
  double a = NormalizeAngle(
      kFullTurn - AngleOfLine(defined.Qry_StartPoint(), defined.Qry_EndPoint()), kAngleTolerance);
  // Exactly pi stays here and becomes 0 through the test above 178.
  if (a > std::numbers::pi) a -= std::numbers::pi;
  int degrees = RadiansToDegrees(a);
  if (degrees < 2 || degrees > 178) degrees = 0;
  if (degrees >= 89 && degrees <= 91) degrees = 90;
  return std::to_wstring(degrees);
}

SymbolDragRecord RecordOf(const flLine& line) {
  SymbolDragRecord record;
  record.cmd = L"ADDLINE";
  record.subCmd = LineAngleText(line);
  record.dragCursor = L"ADDLINE";
  return record;
}

void HandOver(const flLine& line, kEventContext& context) {
  context.dragData = std::make_unique<GlobalBlock>(RecordOf(line).Write());
  context.dragFormat = structure_drag::ToolFormat();
}

}  // namespace form_layout_drag
