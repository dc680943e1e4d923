// The property sheet command of a whole shape.
#include "model/cmd/CmdEditShape.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/shape/Shape.h"

kCmdEditShape::kCmdEditShape(kDrawing* drawing, const ShapeIdPath& path, std::wstring title,
                             std::vector<unsigned> pageIds, std::wstring_view label)
    : kCmd(drawing, path, kDefaultLabelId, label),
      title_(std::move(title)),
      pageIds_(std::move(pageIds)) {}

kCmdEditShape::~kCmdEditShape() = default;

int kCmdEditShape::Do(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return 0;
  if (!after_) return RunDialog(context, *target);
  target->Ntfy_changed();
  Load(context, *target, *after_);
  return 1;
}

void kCmdEditShape::Undo(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return;
  target->Ntfy_changed();
  if (!after_) after_ = kShape::SerializeToMemory(*target);
  if (before_) Load(context, *target, *before_);
}

int kCmdEditShape::RunDialog(kEventContext& /*context*/, kShape& target) {
  before_ = kShape::SerializeToMemory(target);
  if (!before_) return 0;
  target.Ntfy_changed();
  static std::atomic<bool> logged{false};
  // WAITS(shape property pages): the sample drawing, the themed sheet with the grid page first
  // and the pages of the list; OK copies the sample's attributes into the target and keeps the
  // after snapshot. Until then the sheet counts as cancelled.
  Log::NotAvailableOnce(logged, "kCmdEditShape::RunDialog", "shape property pages");
  return 0;
}

void kCmdEditShape::Load(kEventContext& context, kShape& target,
                         const GlobalBlock& snapshot) const {
  InvalidateShapeArea(context, target);
  target.SerializeFromMemory(&snapshot);
  target.Recalc();
  InvalidateShapeArea(context, target);
}
