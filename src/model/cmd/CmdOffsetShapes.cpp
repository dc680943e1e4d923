// Moving several members of one container by one vector.
#include "model/cmd/CmdOffsetShapes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"

// Moves a list of members as one step, storing their ids instead of pointers and looking them up
// again on each run. Do and Undo both go through Resolve, which turns ids into shapes, and
// MoveAll, which shifts and repaints them. Do insists on finding the whole list, while Undo takes
// what is left and applies the negated vector in reverse order.
kCmdOffsetShapes::kCmdOffsetShapes(kDrawing* drawing, const ShapeIdPath& container,
                                   std::vector<std::int32_t> ids, std::int32_t dx, std::int32_t dy,
                                   std::wstring_view label, unsigned labelId)
    : kCmd(drawing, container, labelId, label), ids_(std::move(ids)), dx_(dx), dy_(dy) {}

bool kCmdOffsetShapes::Resolve(std::vector<kShape*>& shapes, bool all) const {
  kShape* container = Qry_Target();
  // Without a container, a strict call succeeds only if there was nothing to find; a lenient one
  // succeeds with an empty list.
  if (container == nullptr) return !all || ids_.empty();
  // A layer's members by its index; else one path, its last id swapped for each member's.
  kLayer* layer = container->Qry_AsLayer();
  // For container path {3, 7} this becomes {3, 7, 0} with index 2; member 12 then makes it {3, 7,
  // 12}, so one path serves the whole loop.
  ShapeIdPath path = Qry_Path();
  path.push_back(0);
  const int index = static_cast<int>(path.size()) - 1;
  shapes.reserve(ids_.size());
  for (std::int32_t id : ids_) {
    kShape* shape = nullptr;
    if (layer != nullptr) {
      if (!layer->Manager().Lookup(id, shape)) shape = nullptr;
    } else {
      path.back() = id;
      shape = container->Qry_ShapeByIdPath(path, index, index + 1);
    }
    if (shape == nullptr) {
      if (all) return false;
      continue;
    }
    shapes.push_back(shape);
  }
  return true;
}

void kCmdOffsetShapes::MoveAll(kEventContext& context, const std::vector<kShape*>& shapes,
                               std::int32_t dx, std::int32_t dy, bool hook) {
  // Declared outside the loop so the batch stays open until the last shape has been repainted.
  std::optional<kEventContext::InvalidationBatch> batch;
  if (shapes.size() > kEventContext::kBatchedShapes) batch.emplace(context);
  // A null layer switches the per-shape hook off, which is how Undo skips it.
  kLayer* layer = hook ? Qry_Layer() : nullptr;
  for (kShape* shape : shapes) {
    shape->Ntfy_changed();
    InvalidateShapeArea(context, *shape);
    shape->Offset(dx, dy);
    if (layer != nullptr) shape->Exec_figure69(*this, *layer);
    InvalidateShapeArea(context, *shape);
  }
}

int kCmdOffsetShapes::Do(kEventContext& context) {
  std::vector<kShape*> shapes;
  // The full list is resolved before the first move, so a failure leaves no member shifted.
  if (!Resolve(shapes, true)) return 0;
  MoveAll(context, shapes, dx_, dy_, true);
  return 1;
}

void kCmdOffsetShapes::Undo(kEventContext& context) {
  std::vector<kShape*> shapes;
  Resolve(shapes, false);
  std::reverse(shapes.begin(), shapes.end());
  MoveAll(context, shapes, -dx_, -dy_, false);
}

int kCmdOffsetShapes::CanMerge(kCmd& next) {
  auto* other = dynamic_cast<kCmdOffsetShapes*>(&next);
  // The ids must match in order too: {4, 9} and {9, 4} do not merge.
  if (other == nullptr || other->Qry_Path() != Qry_Path() || other->ids_ != ids_) return 0;
  if (Qry_Target() == nullptr) return 0;
  const auto sameSign = [](std::int64_t a, std::int64_t b) { return a * b > 0; };
  if (dx_ == 0 && other->dx_ == 0 && sameSign(dy_, other->dy_)) return 1;
  if (dy_ == 0 && other->dy_ == 0 && sameSign(dx_, other->dx_)) return 1;
  return 0;
}

void kCmdOffsetShapes::Merge(kCmd& next) {
  if (CanMerge(next) == 0) return;
  auto& other = static_cast<kCmdOffsetShapes&>(next);
  dx_ += other.dx_;
  dy_ += other.dy_;
}
