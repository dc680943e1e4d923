// A finished drag of a shape.
#include "model/cmd/CmdDrag.h"

#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/shape/StreetHooks.h"

// When the first Do runs, the shape already stands where it was dropped and after_ is empty, so Do
// just lays out the parent's components and repaints. The first Undo captures that dropped state
// into after_ and restores before_. From then on Do restores after_.
kCmdDrag::kCmdDrag(kDrawing* drawing, const ShapeIdPath& path, std::unique_ptr<GlobalBlock> before,
                   std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label), before_(std::move(before)) {}

kCmdDrag::~kCmdDrag() = default;

int kCmdDrag::Do(kEventContext& context) {
  kShape* shape = Qry_Target();
  // A missing shape still answers 1, so it does not make the whole action fail.
  if (shape == nullptr) return 1;
  kShape* parent = Qry_Parent();
  shape->Ntfy_changed();
  if (after_) {
    // Repainted here at the old place and again below at the new one.
    InvalidateShapeArea(context, *shape);
    shape->RestoreState(after_.get());
    if (parent != nullptr) parent->Ntfy_changed();
  }
  // A dragged component takes its place in the street again.
  if (parent != nullptr) StreetHooks::LayoutComponents(*parent);
  InvalidateShapeArea(context, *shape);
  if (kDrawing* drawing = Qry_Drawing()) {
    event_cmd refresh(&context, kDrawing::kCmdRefresh);
    drawing->Exec_EditorCommand(refresh);
  }
  return 1;
}

void kCmdDrag::Undo(kEventContext& context) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return;
  shape->Ntfy_changed();
  // Captured before before_ is loaded, which would overwrite the dropped state.
  if (!after_) after_ = kShape::CaptureState(*shape);
  if (!before_) return;
  InvalidateShapeArea(context, *shape);
  shape->RestoreState(before_.get());
  if (kShape* parent = Qry_Parent(); parent != nullptr && StreetHooks::IsStreet(*parent)) {
    parent->Ntfy_changed();
    StreetHooks::LayoutComponents(*parent);
  }
  InvalidateShapeArea(context, *shape);
}
