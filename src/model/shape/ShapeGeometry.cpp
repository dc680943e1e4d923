// The shape base's geometry operations built on Offset and Transform, clipped drawing, the handle
// cache hooks, placement of a new shape and the drag cycle.
#include "model/shape/Shape.h"

// Invalidation needs the editor window; it comes with the editor.
void kShape::Invalidate(void* /*callerData*/, kEventContext& /*context*/) {}

void kShape::InvalidateWnd(kEventContext& /*context*/) {}

void kShape::MoveCenterTo(const SPoint& point) {
  const SPoint centre = Qry_Center();
  Offset(point.x - centre.x, point.y - centre.y);
}

void kShape::MoveTopTo(std::int32_t y) { Offset(0, y - Qry_BoundRect().top); }

void kShape::MoveBottomTo(std::int32_t y) { Offset(0, y - Qry_BoundRect().bottom); }

void kShape::MoveLeftTo(std::int32_t x) { Offset(x - Qry_BoundRect().left, 0); }

void kShape::MoveRightTo(std::int32_t x) { Offset(x - Qry_BoundRect().right, 0); }

// Moving, turning and mirroring through the matrix come with the editor's geometry operations.
void kShape::MoveToward(const SPoint& /*anchor*/, const SPoint& /*target*/, double /*distance*/) {}

void kShape::Rotate(double /*radians*/) {}

void kShape::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}

void kShape::FlipHorizontal() {}

void kShape::FlipHorizontalAbout(std::int32_t /*x*/) {}

void kShape::FlipVertical() {}

void kShape::FlipVerticalAbout(std::int32_t /*y*/) {}

// Clipped drawing comes with the drawing context.
void kShape::RiraClipped(SDC& /*dc*/, const LRect& /*clip*/) {}

void kShape::RiraActiveClipped(SDC& /*dc*/, const LRect& /*clip*/) {}

// Building the handle cache comes with the handle points of the editor.
void kShape::EnsureHandles(SDC& /*dc*/) {}

void kShape::FreeHandles() { Style.RemoveHandleCache(); }

void kShape::Ntfy_changed() { Style.Ntfy_changed(); }

void kShape::RiraHandles(SDC& /*dc*/) {}

void kShape::InheritStyle(const kStyle* parent) {
  if (parent != nullptr) Style.Inherit(*parent);
}

// Placement and dragging come with the editor.
int kShape::Exec_placeDrag(kEvent& /*event*/, kCmdMachine& /*machine*/, int /*insert*/) {
  return 0;
}

ksDragTracker* kShape::Ntfy_dragBegin(event_mouse& /*event*/) { return nullptr; }

void kShape::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {}

void kShape::Ntfy_dragMove(event_mouse& /*event*/, kCmdMachine& /*machine*/) {}

void kShape::DragOffset(const SPoint& /*point*/) {}
