// Deleting a shape.
#include "model/cmd/CmdDelete.h"

#include "model/cmd/EventContext.h"
#include "model/drawing/Layer.h"

// Do takes the shape out of its container into removed_ and notes which member followed it; Undo
// hands the shape back to the container at that place. Ownership moves between command and
// container with these calls. A serialized record stands by for an undo that finds no held shape.
kCmdDelete::kCmdDelete(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label,
                       unsigned labelId)
    : kCmd(drawing, path, labelId, label) {}

// A shape still held stays deleted.
kCmdDelete::~kCmdDelete() = default;

int kCmdDelete::Do(kEventContext& context) {
  kLayer* container = Qry_Container();
  if (container == nullptr) return 0;
  std::int32_t next = 0;
  std::unique_ptr<kShape> shape = container->RemoveShapeAt(Qry_Path().back(), next);
  if (!shape) return 0;
  InvalidateShapeArea(context, *shape);
  shape->Ntfy_changed();
  NotifyShape(context, *shape, Notice::kRemoved);
  // Written once; a later redo keeps the first record.
  if (!record_) record_ = kShape::ObjectToMemory(*shape);
  removed_ = std::move(shape);
  nextId_ = next;
  return 1;
}

void kCmdDelete::Undo(kEventContext& context) {
  // Rebuilding waits until the path finds no shape, so a member already present gets no double.
  if (!removed_ && record_ && Qry_Target() == nullptr)
    removed_ = kShape::ObjectFromMemory(record_.get());
  if (!removed_) return;
  kLayer* container = Qry_Container();
  if (container == nullptr) return;
  // Taken before the move empties removed_; the notice and repaint below need it.
  kShape* shape = removed_.get();
  std::unique_ptr<kShape> refused = container->InsertShapeAt(std::move(removed_), nextId_);
  if (refused) {
    // A member with the same id came back meanwhile; keep ours held.
    removed_ = std::move(refused);
    return;
  }
  NotifyShape(context, *shape, Notice::kPutBack);
  InvalidateShapeArea(context, *shape);
}
