// Editing a network line inside its host: the nudge step, the end handles and dragging with
// snapping.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/TouchScreen.h"
#include "shapes/network/NetHost.h"
#include "shapes/network/NetLine.h"
#include "shapes/structures/LineBand.h"

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
// Device pixels; DragMoveIn triples this for snapping and takes four times that in touch mode.
constexpr int kPickPixels = 3;

}  // namespace

// Two repeats at 14.2 units per pixel give 2 * 15 = 30, or 300 when tenfold. Without a device
// context a pixel counts as 1 unit.
double NudgeStep(const event_keyboard& event, bool tenfold) {
  const SDC* dc = event.Qry_Dc();
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  const double step = event.repeatCount * pixel;
  return tenfold ? step * 10 : step;
}

// Up is positive y. Both offsets are cleared first, so a key that is not an arrow yields 0, 0.
void NudgeDirection(int keyCode, double step, double& dx, double& dy) {
  dx = 0;
  dy = 0;
  switch (keyCode) {
    case layer_cmd::kKeyLeft:
      dx = -step;
      break;
    case layer_cmd::kKeyUp:
      dy = step;
      break;
    case layer_cmd::kKeyRight:
      dx = step;
      break;
    case layer_cmd::kKeyDown:
      dy = -step;
      break;
    default:
      break;
  }
}

bool kNetLine::NudgeOffset(event_keyboard& event, bool tenfold, std::int32_t& dx,
                           std::int32_t& dy) {
  // The result tells only whether this was a key press; the offsets come from NudgeDirection and
  // can both be 0.
  if (event.kind != event_keyboard::kKeyDown) return false;
  SDC* dc = event.Qry_Dc();
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  auto step = static_cast<std::int32_t>(event.repeatCount * pixel);
  if (tenfold) step *= 10;
  double x = 0;
  double y = 0;
  NudgeDirection(event.keyCode, step, x, y);
  dx = static_cast<std::int32_t>(x);
  dy = static_cast<std::int32_t>(y);
  return true;
}

// ---- Handles ----

int kNetLine::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  // Tests the ends of the effective segment, where CollectHandles puts the handles. The two drag
  // kinds are passed for the start and the end.
  return line_band::GrabEndHandle(const_cast<kNetLine&>(*this), effective_, point, dc, kDragStart,
                                  kDragEnd);
}

// ---- Dragging ----

void kNetLine::DragOffsetIn(const SPoint& pointer, kNetHost& host, bool alt) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // Everything below works in the host's frame, so vertical and horizontal keep their meaning in a
  // turned host.
  const SPoint point = host.ToHostFrame(pointer);
  std::vector<kNetLine*> lines;
  host.CollectNetLines(lines);
  if (tracker->DragKind == kDragWhole) {
    // Measured from the press and not from the last move. This relies on DragMoveIn having put the
    // line back to its start state; otherwise the offsets would add up.
    const SPoint press = host.ToHostFrame(tracker->StartPoint);
    std::int32_t dx = point.x - press.x;
    std::int32_t dy = point.y - press.y;
    const bool vertical = Qry_IsVertical();
    const bool horizontal = Qry_IsHorizontal();
    // From a press at (100, 100) to (130, 112) a vertical line moves by 30, 0; with Alt held it
    // moves by 30, 12.
    if (!alt) {
      if (vertical) {
        dy = 0;
      } else if (horizontal) {
        dx = 0;
      }
    }
    defined_.Offset(dx, dy);
    if (vertical || horizontal) return;
    // The first line touched by either end decides, the start being tested before the end.
    for (const kNetLine* other : lines) {
      if (other == this) continue;
      for (const SPoint& end : {defined_.Qry_StartPoint(), defined_.Qry_EndPoint()}) {
        if (!other->Qry_WithinDrawnWidth(end)) continue;
        const SPoint onto = other->defined_.Qry_NearestPoint(end);
        // The whole line shifts, keeping its length and direction: an end at (200, 103) whose
        // nearest point is (200, 100) moves both ends by 0, -3.
        if (onto != end) defined_.Offset(onto.x - end.x, onto.y - end.y);
        return;
      }
    }
    return;
  }
  if (tracker->DragKind != kDragStart && tracker->DragKind != kDragEnd) return;
  // The dragged end goes to the pointer unless that lies within another line's drawn width; then
  // it goes to the nearest point of the first such line.
  SPoint handle = point;
  for (const kNetLine* other : lines) {
    if (other == this || !other->Qry_WithinDrawnWidth(handle)) continue;
    handle = other->defined_.Qry_NearestPoint(handle);
    break;
  }
  // Slots 0 to 2 belong to the handle move; the count of moves sits apart in slot 3.
  defined_.MoveHandle(handle, tracker->DragKind, tracker->HandleParams.ints[0],
                      tracker->HandleParams.value, tracker->HandleParams.ints[1],
                      tracker->HandleParams.ints[2]);
}

// The earlier outline has to be passed in, because by now the line already has its new geometry.
void kNetLine::RiraDragFeedback(SDC& dc, const std::array<SPoint, 4>& shownQuad,
                                const olLn& /*shownSegment*/) {
  const std::array<SPoint, 4> now = Qry_OutlineQuad();
  dc.RiraPolygon(shownQuad.data(), static_cast<int>(shownQuad.size()));
  dc.RiraPolygon(now.data(), static_cast<int>(now.size()));
}

// Each step starts again from the state at the drag's start and applies the full pointer offset,
// so rounding and snapping do not build up from move to move.
void kNetLine::DragMoveIn(event_mouse& event, kNetHost& host) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // Copied before the restore below overwrites the segments, as the feedback needs what was last
  // shown.
  const std::array<SPoint, 4> shownQuad = Qry_OutlineQuad();
  const olLn shownSegment = effective_;
  ++tracker->HandleParams.ints[kMoveCountSlot];
  if (const ksDragTracker* own = host.GetStyle().Qry_DragTracker();
      own != nullptr && own->StartSnapshot)
    host.RestoreState(own->StartSnapshot.get());
  // The restore may have replaced the tracker's fields but not the tracker.
  tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // Read after the restore, so this is the segment at the drag's start; FollowMovedLine gets it to
  // relate the attached lines to the move. The turn centre is read here for the same reason.
  const olLn oldSegment = defined_;
  const SPoint centreBefore = host.Qry_TurnCentre();
  const int kind = tracker->DragKind;
  const double angle = host.Qry_HostAngle();
  SDC* dc = event.Qry_Dc();
  if (kind == kDragStart || kind == kDragEnd) {
    // The end that stays put is the fixed point for all angle and axis snapping.
    const SPoint anchor =
        kind == kDragStart ? effective_.Qry_EndPoint() : effective_.Qry_StartPoint();
    const bool ctrl = (event.keyFlags & key_flags::kControl) != 0;
    if (angle == 0.0) {
      if (ctrl) {
        event.point = SPoint::SnapTo15Degrees(event.point, anchor);
      } else {
        event.SnapToAxis(anchor);
      }
    } else if (ctrl) {
      // The pointer is turned back into the host's frame, snapped there and turned forward again.
      // In a host at 10 degrees the line can thus lie at 10, 25 or 40 degrees.
      SPoint level = event.point;
      level.RotateAbout(-angle, anchor);
      level = SPoint::SnapTo15Degrees(level, anchor);
      level.RotateAbout(angle, anchor);
      event.point = level;
    }
    // At 15 units per pixel the reach is 3 * 15 * 3 = 135, or 540 in touch mode.
    double tolerance = kPickPixels * (dc != nullptr ? dc->luPerPixel : 1.0) * 3;
    if (Qry_TouchScreenMode() != 0) tolerance *= 4;
    std::vector<kNetLine*> lines;
    host.CollectNetLines(lines);
    // Runs after the angle snap and so overrides it. The first line within reach is taken, which
    // need not be the nearest.
    for (const kNetLine* other : lines) {
      if (other == this) continue;
      // Counted from the edge of the line's band; a pointer inside the band has distance 0.
      const double d =
          std::max(other->Qry_SnapProbe().Qry_Distance(event.point) - other->Qry_HalfWidth(), 0.0);
      if (!(d < tolerance)) continue;
      // The distance was taken to the probe segment, but the point lands on the effective one.
      event.point = other->effective_.Qry_NearestPoint(event.point);
      if (event.kind == event_mouse::kMove) {
        if (kEventContext* context = event.Qry_Context()) context->ShowSnapMarker(event.point);
      }
      break;
    }
  }
  if (kind == kDragWhole || kind == kDragStart || kind == kDragEnd)
    DragOffsetIn(event.point, host, EditorServices::Get().Qry_KeyDown(EditorServices::kKeyAlt));
  // The attached lines follow first, then the turn centre is put back, and the refresh derives the
  // effective segments from the final positions. The feedback comes last because it reads that new
  // outline.
  host.FollowMovedLine(*this, oldSegment);
  host.KeepTurnCentre(centreBefore);
  host.RefreshGeometry();
  if (dc != nullptr) RiraDragFeedback(*dc, shownQuad, shownSegment);
}

void kNetLine::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kNetHost* host = Qry_ParentNetHost(*this, machine)) DragMoveIn(event, *host);
}

void kNetLine::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  // The defined segment is the one MoveHandle changed, so it is told of the end before the base
  // class finishes the drag.
  defined_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
