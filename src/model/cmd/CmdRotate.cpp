// Turning a shape about a pivot.
#include "model/cmd/CmdRotate.h"

#include "model/shape/Shape.h"

// Turns a shape by handing the rotation as a callback to ChangeKeepingState, together with state_
// as the place for the earlier state. Undo restores that state instead of rotating by the opposite
// angle.
kCmdRotate::kCmdRotate(kDrawing* drawing, const ShapeIdPath& path, double angle,
                       const SPoint& pivot, std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), angle_(angle), pivot_(pivot) {}

kCmdRotate::~kCmdRotate() = default;

int kCmdRotate::Do(kEventContext& context) {
  return ChangeKeepingState(context, state_,
                            [this](kShape& shape) { shape.RotateAbout(angle_, pivot_); });
}

void kCmdRotate::Undo(kEventContext& context) { UndoToState(context, state_.get()); }
