// The free stripe under the mouse: the creation stroke of the stripe tool, the handle grab and
// the drags of handles and pattern boundaries.
#include <cstdint>

#include "fw/draw/DrawConstants.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "shapes/linear/FrStrp.h"

namespace frstrp_mouse {
namespace {

constexpr std::int32_t kCursorPriority = 5;

// The stroke's rubber band: the stripe in a white XOR pen on a transparent background, so that
// drawing it twice leaves the window as it was.
void RiraRubberBand(olStrp& stripe, SDC* dc) {
  if (dc == nullptr) return;
  kStyle style;
  style.SetLineColorRgb(0xFFFFFF, 0);
  style.SetLineWeight(0);
  style.SetNoFill();
  style.SetRop2(fw::kR2XorPen);
  style.SetBkMode(fw::kTransparent);
  SDCStyleScope scope(*dc, style);
  stripe.Rira(*dc);
}

}  // namespace
}  // namespace frstrp_mouse

using namespace frstrp_mouse;

// ---- Creation stroke ----

int kFrStrp::Ntfy_toolMouse(event_mouse& event) {
  if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kCancel) {
    return kFigure::kMouseStop;
  }
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return kFigure::kMouseStop;
  SDC* dc = event.Qry_Dc();
  const std::uint32_t stateBefore = tracker->State;
  int answer = kFigure::kMouseGoOn;
  if (stateBefore != 0) {
    RiraRubberBand(stripe_, dc);
    answer = stripe_.Ntfy_mouse(event, *tracker);
    if (answer == kFigure::kMouseGoOn) RiraRubberBand(stripe_, dc);
  } else {
    answer = stripe_.Ntfy_mouse(event, *tracker);
    if (tracker->State != 0) RiraRubberBand(stripe_, dc);
  }
  if (answer != kFigure::kMouseGoOn) {
    Style.RemoveRiraTracker();
    stripe_.RebuildStripe();
    return answer;
  }
  if (kEventContext* context = event.Qry_Context()) {
    context->OfferCursor(tracker->State != stateBefore ? Qry_ShapeCursorAlt() : Qry_ShapeCursor(),
                         kCursorPriority);
  }
  return answer;
}

// ---- Handle drags ----

// Grabbing attaches the drag tracker: a boundary handle gives kind 12 with the pattern's index.
int kFrStrp::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kFrStrp&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (!stripe_.Qry_HandleRole(hit->anchor, kind, index, angle)) return 0;
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kind, point);
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

void kFrStrp::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  if (tracker->DragKind == kDragMove) {
    Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
    tracker->LastPoint = point;
    return;
  }
  stripe_.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                     tracker->HandleParams.value, tracker->HandleParams.ints[1],
                     tracker->HandleParams.ints[2]);
}

void kFrStrp::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (ksDragTracker* tracker = Style.Qry_DragTracker()) stripe_.Ntfy_trackPoint(*tracker, event);
  kShape::Ntfy_dragMove(event, machine);
}

void kFrStrp::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr && tracker->DragKind == kDragBoundary) {
    // The boundary was where the drag began and is dropped at the event's point.
    const auto* mouse = dynamic_cast<const event_mouse*>(&event);
    const SPoint from = mouse != nullptr ? mouse->previous : tracker->StartPoint;
    const SPoint to = mouse != nullptr ? mouse->point : tracker->CurrentPoint;
    stripe_.DragBoundary(tracker->HandleParams.ints[0], from, to);
  }
  stripe_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
