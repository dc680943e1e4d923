// Moving a shape by a vector.
#include "model/cmd/CmdOffset.h"

#include "model/shape/Shape.h"

// Moves a shape by a stored vector and back by its negation, so no copy of the shape is needed. Do
// also runs GeometricHook once the shape is in its new place; Undo does not.
kCmdOffset::kCmdOffset(kDrawing* drawing, const ShapeIdPath& path, std::int32_t dx, std::int32_t dy,
                       std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), dx_(dx), dy_(dy) {}

int kCmdOffset::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  // A missing shape is a failure here, which makes the machine undo the commands that already ran.
  if (shape == nullptr) return 0;
  shape->Ntfy_changed();
  InvalidateShapeArea(context, *shape);
  shape->Offset(dx_, dy_);
  GeometricHook(*shape);
  InvalidateShapeArea(context, *shape);
  return 1;
}

void kCmdOffset::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return;
  shape->Ntfy_changed();
  InvalidateShapeArea(context, *shape);
  shape->Offset(-dx_, -dy_);
  InvalidateShapeArea(context, *shape);
}

int kCmdOffset::CanMerge(kCmd& next) {
  auto* other = dynamic_cast<kCmdOffset*>(&next);
  if (other == nullptr) return 0;
  kShape* mine = Qry_Target();
  if (mine == nullptr || mine != other->Qry_Target()) return 0;
  // Multiplied in 64 bits so large offsets cannot overflow. (5, 0) and (3, 0) merge into (8, 0);
  // (5, 0) with (-3, 0) or (0, 3) stays separate, and so does a zero move.
  const auto sameSign = [](std::int64_t a, std::int64_t b) { return a * b > 0; };
  if (dx_ == 0 && other->dx_ == 0 && sameSign(dy_, other->dy_)) return 1;
  if (dy_ == 0 && other->dy_ == 0 && sameSign(dx_, other->dx_)) return 1;
  return 0;
}

void kCmdOffset::Merge(kCmd& next) {
  if (CanMerge(next) == 0) return;
  auto& other = static_cast<kCmdOffset&>(next);
  dx_ += other.dx_;
  dy_ += other.dy_;
}
