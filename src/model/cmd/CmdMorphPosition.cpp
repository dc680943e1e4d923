// A position change made directly on a shape.
#include "model/cmd/CmdMorphPosition.h"

#include "model/cmd/CmdMachine.h"
#include "model/shape/Shape.h"

// Records a position change that was already made on the shape, so the first Do moves nothing and
// only marks the shape changed. Undo captures the moved state and restores the earlier one; a
// later Do restores that capture.
kCmdMorphPosition::kCmdMorphPosition(kDrawing* drawing, const ShapeIdPath& path,
                                     std::unique_ptr<GlobalBlock> before, std::wstring_view label,
                                     unsigned labelId)
    : kCmd(drawing, path, labelId, label), before_(std::move(before)) {}

kCmdMorphPosition::~kCmdMorphPosition() = default;

int kCmdMorphPosition::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  // A missing shape still answers 1, so the machine does not take it as a failure and undo the
  // commands before it.
  if (shape == nullptr) return 1;
  shape->Ntfy_changed();
  if (after_) RestoreBetweenRepaints(context, *shape, *after_);
  return 1;
}

void kCmdMorphPosition::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return;
  shape->Ntfy_changed();
  // Captured before the restore below overwrites the shape, or the redo would have nothing to
  // return to.
  if (!after_) after_ = kShape::CaptureState(*shape);
  if (before_) RestoreBetweenRepaints(context, *shape, *before_);
}

void QueueMorphPosition(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before,
                        std::wstring_view label, unsigned labelId) {
  machine.AddCmd(std::make_unique<kCmdMorphPosition>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                     std::move(before), label, labelId));
}
