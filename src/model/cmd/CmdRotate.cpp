// Turning a shape about a pivot.
#include "model/cmd/CmdRotate.h"

#include "model/shape/Shape.h"

kCmdRotate::kCmdRotate(kDrawing* drawing, const ShapeIdPath& path, double angle,
                       const SPoint& pivot, std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), angle_(angle), pivot_(pivot) {}

kCmdRotate::~kCmdRotate() = default;

int kCmdRotate::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return 1;
  shape->Ntfy_changed();
  if (!state_) state_ = kShape::CaptureState(*shape);
  InvalidateShapeArea(context, *shape);
  shape->RotateAbout(angle_, pivot_);
  GeometricHook(*shape);
  InvalidateShapeArea(context, *shape);
  return 1;
}

void kCmdRotate::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr || !state_) return;
  shape->Ntfy_changed();
  InvalidateShapeArea(context, *shape);
  shape->RestoreState(state_.get());
  InvalidateShapeArea(context, *shape);
}
