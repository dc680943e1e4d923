// The shape base's geometry operations built on Offset and Transform, clipped drawing, the handle
// cache hooks, placement of a new shape and the drag cycle with its snapping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/draw/Rect.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDrag.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/FigureMath.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/Shape.h"

namespace {

// Moves measure the shape's centre or bounding rect and pass the difference to Offset, while turns
// and mirrors build a matrix for Transform. Dragging shares one tracker held by Style:
// Ntfy_dragBegin obtains it, DragOffset consumes the pointer steps, and Ntfy_dragEnd turns its
// snapshot into a command and removes it. Snapping rewrites the event's point and sets its axis
// locks, so whichever snap comes first keeps the axis.
std::int32_t Gap(std::int32_t a, std::int32_t b) { return WrapToInt32(std::int64_t{a} - b); }

// Drag kinds of the tracker.
constexpr std::int32_t kDragMove = 1;
constexpr std::int32_t kDragRotate = 14;
// Key-flag bit of a mouse event that asks for angle snapping.
constexpr int kSnapAngleRequest = 0x8;
// A point is near an alignment line under this many device pixels.
constexpr int kSnapPixels = 4;
// A newly drawn shape smaller than this in both directions (device pixels) is not placed.
constexpr int kMinPlacePixels = 10;
// The selection feedback mode of the drag.
constexpr int kDragFeedbackMode = 0;

// The drawing of the event's context wins; the parent resources are asked only when there is no
// context or it has no drawing. The answer is null when neither supplies one.
kDrawing* DrawingOf(const kEvent& event) {
  if (const kEventContext* context = event.Qry_Context(); context && context->drawing) {
    return context->drawing;
  }
  const kParentResources* resources = event.Qry_Resources();
  return resources == nullptr ? nullptr : resources->drawing;
}

}  // namespace

void kShape::Invalidate(void* /*callerData*/, kEventContext& context) { InvalidateWnd(context); }

void kShape::InvalidateWnd(kEventContext& context) { context.InvalidateExtentOf(*this, 0); }

// ---- Moves ----

// The moves take their distances in 64 bits, wrapped to 32 as the figures' moves do.
void kShape::MoveCenterTo(const SPoint& point) {
  const SPoint centre = Qry_Center();
  // A centre at (40, 10) sent to (100, 10) gives Offset(60, 0). A gap too wide for 32 bits wraps:
  // 2000000000 minus -2000000000 becomes -294967296.
  Offset(Gap(point.x, centre.x), Gap(point.y, centre.y));
}

void kShape::MoveTopTo(std::int32_t y) { Offset(0, Gap(y, Qry_BoundRect().top)); }

void kShape::MoveBottomTo(std::int32_t y) { Offset(0, Gap(y, Qry_BoundRect().bottom)); }

void kShape::MoveLeftTo(std::int32_t x) { Offset(Gap(x, Qry_BoundRect().left), 0); }

void kShape::MoveRightTo(std::int32_t x) { Offset(Gap(x, Qry_BoundRect().right), 0); }

void kShape::MoveToward(const SPoint& anchor, const SPoint& target, double distance) {
  SPoint moved = anchor;
  moved.MoveToward(target, distance);
  // Only the displacement of the copied anchor reaches the shape, so the anchor may be any
  // reference point, inside the shape or not.
  Offset(moved.x - anchor.x, moved.y - anchor.y);
}

// ---- Turns and mirrors ----

void kShape::Rotate(double radians) { RotateAbout(radians, Qry_Center()); }

void kShape::RotateAbout(double radians, const SPoint& pivot) {
  kMatrix matrix;
  matrix.SetRotationAbout(radians, pivot);
  Transform(matrix);
}

void kShape::FlipHorizontal() { FlipHorizontalAbout(Qry_CenterX()); }

void kShape::FlipHorizontalAbout(std::int32_t x) {
  const LRect bound = Qry_BoundRect();
  // The two points share one x and so give a vertical axis; the bound supplies only their y
  // values, and the position of the mirror comes from x alone.
  Transform(kMatrix::MirrorAboutAxis(SPoint(x, bound.top), SPoint(x, bound.bottom), true));
}

void kShape::FlipVertical() { FlipVerticalAbout(Qry_CenterY()); }

void kShape::FlipVerticalAbout(std::int32_t y) {
  const LRect bound = Qry_BoundRect();
  Transform(kMatrix::MirrorAboutAxis(SPoint(bound.left, y), SPoint(bound.right, y), false));
}

// ---- Clipped drawing ----

void kShape::RiraClipped(SDC& dc, const LRect& clip) {
  LRect extent = Qry_ExtentRect(&dc, 0);
  // A zero rect from the first query says nothing useful about where the shape is, so the clip
  // test then uses the answer to the second query.
  if (IsRectZero(extent)) extent = Qry_ExtentRect(&dc, 1);
  if (RectsMeet(extent, clip)) Rira(dc);
}

void kShape::RiraActiveClipped(SDC& dc, const LRect& clip) {
  LRect extent = Qry_ExtentRect(&dc, 0);
  if (IsRectZero(extent)) extent = Qry_ExtentRect(&dc, 1);
  if (RectsMeet(extent, clip)) RiraActive(dc);
}

// ---- Handle cache ----

void kShape::EnsureHandles(SDC& dc) {
  // An existing cache is kept as it is, so repeated calls are cheap; FreeHandles has to run first
  // if this call is to build a new one.
  if (Style.Qry_HandleCache() == nullptr) Style.EnsureHandleCache(*this, dc);
}

void kShape::FreeHandles() { Style.RemoveHandleCache(); }

void kShape::Ntfy_changed() { Style.Ntfy_changed(); }

void kShape::RiraHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  // Drawing does not build the cache: until EnsureHandles has run, or after FreeHandles, no
  // handles appear.
  if (cache == nullptr) return;
  for (const auto& handle : cache->Handles) handle->Rira(dc);
}

void kShape::InheritStyle(const kStyle* parent) {
  if (parent != nullptr) Style.Inherit(*parent);
}

// ---- Placement and dragging ----

// The command takes this shape: the tool that drew it lets go of it when 1 is answered.
int kShape::Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) {
  const LRect bound = Qry_BoundRect();
  std::int64_t width = static_cast<std::int64_t>(bound.right) - bound.left;
  std::int64_t height = static_cast<std::int64_t>(bound.bottom) - bound.top;
  if (const SDC* dc = event.Qry_Dc()) {
    // Each edge is converted before subtracting, so the size is the one seen on the device.
    // Without a device context the logical size is held against the same limit.
    width = static_cast<std::int64_t>(dc->LPtoDPX(bound.right)) - dc->LPtoDPX(bound.left);
    height = static_cast<std::int64_t>(dc->LPtoDPY(bound.bottom)) - dc->LPtoDPY(bound.top);
  }
  // The height may come out negative when the y axis points the other way, hence the absolute
  // value. A 4 by 6 shape is turned down, while a 4 by 30 line passes because one direction is
  // long enough. On 0 nothing was added and the caller still owns the shape.
  if (width < kMinPlacePixels && std::llabs(height) < kMinPlacePixels) return 0;
  machine.PushPath(0);
  // The path is copied while the pushed entry is on it; PopPath then gives the machine back its
  // former path without touching the copy.
  const ShapeIdPath path = machine.Qry_Path();
  machine.PopPath();
  // Ownership of this object passes to the command here, so the shape must be allocated with new
  // and have no other owner left afterwards. No member should be used after this call.
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), path,
                                                std::unique_ptr<kShape>(this), insert, insert));
  return 1;
}

ksDragTracker* kShape::Ntfy_dragBegin(event_mouse& event) {
  ksDragTracker* tracker =
      Style.EnsureDragTracker(*this, Qry_ExtentRect(event.Qry_Dc(), 0), kDragMove, event.point);
  // Set after the tracker is obtained, so the first DragOffset measures from this event whatever
  // the tracker held before.
  tracker->StartPoint = event.point;
  return tracker;
}

void kShape::Ntfy_dragMove(event_mouse& event, kCmdMachine& /*machine*/) {
  SDC* dc = event.Qry_Dc();
  // The feedback is drawn here for the old position and again after DragOffset for the new one, so
  // the two calls must stay on either side of the move.
  if (dc != nullptr) RiraSelected(*dc, kDragFeedbackMode);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  // Angle snapping needs both axes free, since turning the point about the pivot would pull it off
  // a line it was already snapped to. Locking both axes afterwards protects the snapped point in
  // the same way.
  if ((event.keyFlags & kSnapAngleRequest) != 0 && event.xLocked == 0 && event.yLocked == 0 &&
      tracker != nullptr && tracker->DragKind == kDragRotate) {
    event.point = SPoint::SnapTo15Degrees(event.point, tracker->Pivot);
    event.xLocked = 1;
    event.yLocked = 1;
  }
  DragOffset(event.point);
  if (dc != nullptr) RiraSelected(*dc, kDragFeedbackMode);
}

void kShape::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  // Other drag kinds, rotation included, move nothing here; for them Ntfy_dragMove only leaves the
  // adjusted point in the event.
  if (tracker == nullptr || tracker->DragKind != kDragMove) return;
  Offset(point.x - tracker->StartPoint.x, point.y - tracker->StartPoint.y);
  // Each step is relative to the last one. From 100, pointer positions 110 and 125 give offsets of
  // 10 and 15; without this update the second would be 25 and the shape would end 10 too far.
  tracker->StartPoint = point;
}

void kShape::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  if (SDC* dc = event.Qry_Dc()) RiraSelected(*dc, kDragFeedbackMode);
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(tracker->StartExtent);
  // The snapshot is moved out of the tracker, so this must come before RemoveDragTracker, after
  // which the tracker pointer must not be used.
  machine.AddCmd(std::make_unique<kCmdDrag>(machine.Qry_Drawing(), machine.Qry_Path(),
                                            std::move(tracker->StartSnapshot)));
  Style.RemoveDragTracker();
}

void kShape::SnapToDrawingGrid(event_mouse& event, const ksDragTracker& tracker) const {
  kDrawing* drawing = DrawingOf(event);
  const SDC* dc = event.Qry_Dc();
  if (drawing == nullptr || dc == nullptr) return;
  if ((drawing->GetDrawingFlags() & kDrawing::kFlagShowAlignLines) == 0) return;
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  drawing->Qry_AlignmentLines(xs, ys);
  if (xs.empty() && ys.empty()) return;

  // Distances are compared in device pixels, so the pull of a line feels the same at every zoom: 3
  // pixels away snaps, 4 does not.
  const auto nearX = [dc](std::int32_t a, std::int32_t b) {
    return std::llabs(static_cast<std::int64_t>(dc->LPtoDPX(a)) - dc->LPtoDPX(b)) < kSnapPixels;
  };
  const auto nearY = [dc](std::int32_t a, std::int32_t b) {
    return std::llabs(static_cast<std::int64_t>(dc->LPtoDPY(a)) - dc->LPtoDPY(b)) < kSnapPixels;
  };
  SPoint& point = event.point;
  // Takes the candidate for one axis when it is near the pointer and the axis is still free.
  const auto tryX = [&](std::int64_t candidate) {
    const auto c = static_cast<std::int32_t>(candidate);
    // The first near candidate takes the axis, not the nearest one, so the order of the loops
    // below decides between lines that are close together.
    if (event.xLocked == 0 && nearX(c, point.x)) {
      point.x = c;
      event.xLocked = 1;
    }
  };
  const auto tryY = [&](std::int64_t candidate) {
    const auto c = static_cast<std::int32_t>(candidate);
    if (event.yLocked == 0 && nearY(c, point.y)) {
      point.y = c;
      event.yLocked = 1;
    }
  };

  switch (tracker.DragKind) {
    case kDragMove: {
      // The shape's rect after the move, placed with each edge on a line in turn.
      const LRect s = Qry_BoundRect();
      const std::int64_t dx = static_cast<std::int64_t>(point.x) - tracker.StartPoint.x;
      const std::int64_t dy = static_cast<std::int64_t>(point.y) - tracker.StartPoint.y;
      const std::int64_t left = s.left + dx;
      const std::int64_t right = s.right + dx;
      const std::int64_t top = s.top + dy;
      const std::int64_t bottom = s.bottom + dy;
      const std::int64_t px = point.x;
      const std::int64_t py = point.y;
      // The candidate is the pointer position that puts the edge on the line. With the left edge
      // at 50, the start at 10 and the pointer at 47, left becomes 87; a line at 90 yields 90 + 47
      // - 87 = 50, and the resulting offset of 40 lands the edge on 90. Left edges try every line
      // before right edges do.
      for (std::int32_t line : xs) tryX(line + px - left);
      for (std::int32_t line : xs) tryX(line + px - right);
      for (std::int32_t line : ys) tryY(line + py - top);
      for (std::int32_t line : ys) tryY(line + py - bottom);
      break;
    }
    case 2:
    case 3:
    case 5:
    case 6:
      // A handle: the pointer itself goes onto a near line.
      for (std::int32_t line : xs) tryX(line);
      for (std::int32_t line : ys) tryY(line);
      break;
    // Rotation ends up here with its axes still as they were, which leaves the angle snap in
    // Ntfy_dragMove free to act.
    default:
      break;
  }
}
