// Applying a matrix to a shape.
#include "model/cmd/CmdTransform.h"

#include "model/shape/Shape.h"

// Do runs the matrix over the shape through ChangeKeepingState, which is handed state_, and Undo
// returns to that state instead of applying an inverse, so a matrix that has none needs no special
// case.
kCmdTransform::kCmdTransform(kDrawing* drawing, const ShapeIdPath& path, const kMatrix& matrix,
                             std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), matrix_(matrix) {}

kCmdTransform::~kCmdTransform() = default;

int kCmdTransform::Do(kEventContext& context) {
  return ChangeKeepingState(context, state_, [this](kShape& shape) { shape.Transform(matrix_); });
}

void kCmdTransform::Undo(kEventContext& context) { UndoToState(context, state_.get()); }
