// Bringing a shape to the front, and the undo shared with sending it to the back.
#include "model/cmd/CmdBringToFront.h"

#include "model/drawing/Layer.h"
#include "resources/StringIds.h"

// The command hands the last id of its path to the container, which moves that shape to the front
// and answers a position value. Do stores that value, and Undo passes it back to MoveShapeBefore,
// so Undo relies on an earlier Do. Both repaint the shape after the move.
kCmdBringToFront::kCmdBringToFront(kDrawing* drawing, const ShapeIdPath& path,
                                   std::wstring_view label)
    : kCmdBringToFront(drawing, path, label, ids::strings::kBringToFront) {}

kCmdBringToFront::kCmdBringToFront(kDrawing* drawing, const ShapeIdPath& path,
                                   std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label) {}

kCmdBringToFront::~kCmdBringToFront() = default;

int kCmdBringToFront::Do(kEventContext& context) {
  kLayer* container = Qry_Container();
  // The 0 counts as a failed command, so kCmdMachine rolls back the ones that ran before it.
  if (container == nullptr) return 0;
  oldPosition_ = container->BringShapeToFront(Qry_Path().back());
  if (kShape* shape = Qry_Target()) InvalidateShapeArea(context, *shape);
  return 1;
}

void kCmdBringToFront::Undo(kEventContext& context) {
  kLayer* container = Qry_Container();
  if (container == nullptr) return;
  container->MoveShapeBefore(Qry_Path().back(), oldPosition_);
  if (kShape* shape = Qry_Target()) InvalidateShapeArea(context, *shape);
}
