// The linear shape under the mouse: the creation stroke of a drawing tool and the handle drags.
#include <cstdint>

#include "fw/draw/DrawConstants.h"

#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/PolyArc.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/linear/LnWrap.h"

namespace lnwrap_mouse {
namespace {

constexpr std::int32_t kCursorPriority = 5;
// The drag tracker's kind for a drag of the whole shape.
constexpr int kDragWhole = 1;

// The point a stroke's free end is locked to the axes about: the start of the segment drawn.
SPoint AxisAnchor(const outlineFigure& outline, const ksRiraTracker& tracker) {
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&outline);
      chain != nullptr && chain->Qry_SegmentCount() > 0) {
    return chain->LastSegment().Qry_StartPoint();
  }
  return tracker.StartPoint;
}

// The stroke's rubber band: the outline.
void RiraRubberBand(outlineFigure& outline, SDC* dc) {
  linear_edit::RiraRubberBand(dc, [&outline](SDC& on) { outline.Rira(on); });
}

}  // namespace
}  // namespace lnwrap_mouse

using namespace lnwrap_mouse;

// ---- Creation stroke ----

int kLnWrap::Ntfy_toolMouse(event_mouse& event) {
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  outlineFigure& outline = Outline();
  const bool chain = dynamic_cast<const olPolyArc*>(&outline) != nullptr;
  const bool held = (event.keyFlags & key_flags::kLeftButton) != 0;
  SDC* dc = event.Qry_Dc();
  int answer = 0;
  if (tracker->State != 0) {
    if (!(chain && held)) event.SnapToAxis(AxisAnchor(outline, *tracker));
    RiraRubberBand(outline, dc);
    answer = outline.Ntfy_mouse(event, *tracker);
    if (answer == 0) RiraRubberBand(outline, dc);
  } else {
    answer = outline.Ntfy_mouse(event, *tracker);
    if (tracker->State != 0) RiraRubberBand(outline, dc);
  }
  if (answer != 0) {
    Style.RemoveRiraTracker();
    Rebuild();
    return answer;
  }
  if (kEventContext* context = event.Qry_Context()) {
    context->OfferCursor(tracker->State != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor(),
                         kCursorPriority);
  }
  return 0;
}

// ---- Handle drags ----

// Grabbing attaches the drag tracker: the shape's state is part of what a grab starts.
int kLnWrap::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  return linear_edit::GrabFigureHandle(const_cast<kLnWrap&>(*this), Outline(), point, dc);
}

void kLnWrap::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  if (tracker->DragKind == kDragWhole) {
    Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
    tracker->LastPoint = point;
    return;
  }
  std::int32_t& extra1 = tracker->HandleParams.ints[1];
  std::int32_t& extra2 = tracker->HandleParams.ints[2];
  const int index = tracker->HandleParams.ints[0];
  const double value = tracker->HandleParams.value;
  outlineFigure& outline = Outline();
  outline.MoveHandle(point, tracker->DragKind, index, value, extra1, extra2);
  if ((Flags & kFlagMirroredChain) != 0) {
    if (auto* chain = dynamic_cast<olPolyArc*>(&outline)) {
      chain->MoveMirroredHandle(point, tracker->DragKind, index, value, extra1, extra2);
    }
  }
  Rebuild();
}

void kLnWrap::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (ksDragTracker* tracker = Style.Qry_DragTracker()) {
    SnapToDrawingGrid(event, *tracker);
    Outline().Ntfy_trackPoint(*tracker, event);
  }
  kShape::Ntfy_dragMove(event, machine);
}

void kLnWrap::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  Outline().Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
  Rebuild();
}
