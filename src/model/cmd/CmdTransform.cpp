// Applying a matrix to a shape.
#include "model/cmd/CmdTransform.h"

#include "model/shape/Shape.h"

kCmdTransform::kCmdTransform(kDrawing* drawing, const ShapeIdPath& path, const kMatrix& matrix,
                             std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), matrix_(matrix) {}

kCmdTransform::~kCmdTransform() = default;

int kCmdTransform::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return 1;
  shape->Ntfy_changed();
  if (!state_) state_ = kShape::CaptureState(*shape);
  InvalidateShapeArea(context, *shape);
  shape->Transform(matrix_);
  GeometricHook(*shape);
  InvalidateShapeArea(context, *shape);
  return 1;
}

void kCmdTransform::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr || !state_) return;
  shape->Ntfy_changed();
  InvalidateShapeArea(context, *shape);
  shape->RestoreState(state_.get());
  InvalidateShapeArea(context, *shape);
}
