// A geometry, name or text change made directly on a shape.
#include "model/cmd/CmdMorphShape.h"

#include "fw/core/StringTable.h"
#include "model/cmd/CmdMachine.h"
#include "model/shape/Shape.h"

// Records an edit already made on the shape by keeping serialized copies of the whole shape from
// either side of it. The first Do only repaints and recalculates; Undo saves the edited shape and
// loads the earlier one, and a later Do loads the saved one. CanMerge lets a following text or
// name edit of the same shape join this command.
kCmdMorphShape::kCmdMorphShape(kDrawing* drawing, const ShapeIdPath& path,
                               std::unique_ptr<GlobalBlock> before, std::wstring_view label,
                               unsigned labelId)
    : kCmd(drawing, path, labelId, label), before_(std::move(before)) {}

kCmdMorphShape::~kCmdMorphShape() = default;

int kCmdMorphShape::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return 1;
  shape->Ntfy_changed();
  // Repainted on both sides of the load, since the loaded shape may cover a different area from
  // the one it leaves.
  InvalidateShapeArea(context, *shape);
  if (after_) {
    shape->SerializeFromMemory(after_.get());
    InvalidateShapeArea(context, *shape);
  }
  shape->Recalc();
  return 1;
}

void kCmdMorphShape::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return;
  shape->Ntfy_changed();
  // Has to come before the load below, which overwrites the state the redo needs.
  if (!after_) after_ = kShape::SerializeToMemory(*shape);
  if (before_) {
    InvalidateShapeArea(context, *shape);
    shape->SerializeFromMemory(before_.get());
    InvalidateShapeArea(context, *shape);
  }
  shape->Recalc();
}

int kCmdMorphShape::CanMerge(kCmd& next) {
  auto* other = dynamic_cast<kCmdMorphShape*>(&next);
  if (other == nullptr) return 0;
  kShape* mine = Qry_Target();
  if (mine == nullptr || mine != other->Qry_Target()) return 0;
  // Both labels must equal the same string: two text edits merge, while a text edit followed by a
  // name edit does not.
  for (unsigned id : {kSetTextId, kSetNameId}) {
    const std::wstring text = fw::StringTable::Load(id);
    if (Qry_Label() == text && other->Qry_Label() == text) return 1;
  }
  return 0;
}

// The earlier command keeps its before state, so the merged run undoes in one step.
void kCmdMorphShape::Merge(kCmd& /*next*/) {}

void QueueMorphShape(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before, unsigned labelId) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view{}, labelId));
}
