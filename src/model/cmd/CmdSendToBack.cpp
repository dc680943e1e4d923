// Sending a shape to the back.
#include "model/cmd/CmdSendToBack.h"

#include "model/drawing/Layer.h"

// Reorders a shape within its container and stores what SendShapeToBack returns in oldPosition_.
// Only Do differs from the base command; Undo is inherited. Without a container it fails before
// changing anything.
kCmdSendToBack::kCmdSendToBack(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label,
                               unsigned labelId)
    : kCmdBringToFront(drawing, path, label, labelId) {}

int kCmdSendToBack::Do(kEventContext& context) {
  kLayer* container = Qry_Container();
  if (container == nullptr) return 0;
  oldPosition_ = container->SendShapeToBack(Qry_Path().back());
  if (kShape* shape = Qry_Target()) InvalidateShapeArea(context, *shape);
  return 1;
}
