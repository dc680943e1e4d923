// The articulated symbol's handles and drags: moving, turning and resizing the whole symbol
// through its matrix, and swinging (and stretching) the part that carries a dragged joint.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>

#include "foundation/FreeSub.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/TouchScreen.h"
#include "resources/CursorIds.h"
#include "settings/SnapRotation.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Builds the symbol's handles, turns a grabbed handle into a drag tracker and carries the drag
// through to its end. Qry_HandleGrab stores the drag kind, a corner, side or joint index and a
// start angle in the tracker; Ntfy_dragMove snaps the pointer and hands it to DragOffset, which
// reads them back. Moves, turns and resizes go into the matrix and leave the display parts, a
// moved leader aside, stale until Ntfy_dragEnd rebuilds, so their feedback is drawn from the frame
// corners. A joint swing turns the display parts during the drag and becomes a stored turn event
// at the end.
constexpr std::uint64_t kRotateCursor = ids::cursors::kRotate;
constexpr std::int32_t kCursorPriority = 3;
constexpr double kTurn = 2.0 * std::numbers::pi;
// FoldTurn's full turn: 2 pi rounded to eight decimals, a hair larger than kTurn.
constexpr double kTurnStep = 6.28318531;
constexpr double kHalfDegree = 0.0087266465;
constexpr double kTwoDegrees = 0.03490658503988659;
// Pi less two degrees, 178 degrees: the far end of the nearly horizontal range once an angle is
// folded into half a turn.
constexpr double kNearHalfTurn = 3.106686068549907;
// Device pixels within which a leader's tip sticks to its pivot's axes.
constexpr std::int32_t kStickPixels = 4;
// Device pixels of the frame's edge that count as the body.
constexpr double kEdgePixels = 3.0;
constexpr int kTouchFactor = 4;
// Held in both coordinates of a target point, this means that no tip has been kept.
constexpr std::int32_t kNoTarget = std::numeric_limits<std::int32_t>::max();

// The drag's target point (the leader's tip kept while the body moves).
class TargetPoint : public fw::Object {
 public:
  SPoint point{kNoTarget, kNoTarget};
  // A point with just one coordinate at the sentinel still counts as set.
  [[nodiscard]] bool IsSet() const { return point.x != kNoTarget || point.y != kNoTarget; }
};

// Gives the tracker's target point, creating an unset one on first use, so callers need no null
// test but must ask IsSet. If Aux holds an object of another type, that object is replaced.
TargetPoint& TargetOf(ksDragTracker& tracker) {
  auto* target = dynamic_cast<TargetPoint*>(tracker.Aux.get());
  if (target == nullptr) {
    auto fresh = std::make_unique<TargetPoint>();
    target = fresh.get();
    tracker.Aux = std::move(fresh);
  }
  return *target;
}

SPoint Midpoint(const SPoint& a, const SPoint& b) {
  // The sum is taken in 64 bits so two large coordinates cannot overflow. Division truncates
  // toward zero: -3 and 0 give -1, 3 and 0 give 1. Qry_HandleGrab compares the result exactly with
  // a handle's anchor, so the rounding here has to agree with that of the frame's handles.
  return SPoint(static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2));
}

kMatrix Translation(std::int64_t dx, std::int64_t dy) {
  kMatrix m;
  m.SetTranslation(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
  return m;
}

// Brought into 0 .. 2 pi by at most four steps; 0 near either end or when four do not do.
double FoldTurn(double angle) {
  // For example, -30 degrees becomes 330 after one step, and 370 becomes 10.
  for (int step = 0; step < 4 && (angle < 0.0 || angle > kTurnStep); ++step) {
    angle += angle < 0.0 ? kTurnStep : -kTurnStep;
  }
  if (angle < 0.0 || angle > kTurnStep) return 0.0;
  // A turn within half a degree of nothing or of a full circle counts as no turn.
  if (angle < kHalfDegree || kTurnStep - angle < kHalfDegree) return 0.0;
  return angle;
}

// The polygon test covers the inside; the edge loop then accepts points just outside, up to the
// tolerance from the nearest point of one of the four sides.
bool InsideOrOnFrame(const std::array<SPoint, 4>& corners, const SPoint& point, double tolerance) {
  if (point.IsInsidePolygon(corners.data(), 4)) return true;
  for (std::size_t j = 0; j < 4; ++j) {
    const SPoint near = SPoint::FromNearestOnSegment(point, corners[j], corners[(j + 1) % 4]);
    if (near.Distance(point) <= tolerance) return true;
  }
  return false;
}

void RiraCorners(SDC& dc, const std::array<SPoint, 4>& corners) {
  dc.MoveTo(corners[0]);
  // Runs to 4 so that the last line, to corner 4 % 4 = 0, closes the outline.
  for (std::size_t j = 1; j <= 4; ++j) (void)dc.LineTo(corners[j % 4]);
}

}  // namespace

// ---- Handles ----

void kArtic::CollectHandles(SDC& dc) {
  // Without a cache there is nowhere to put the handles, so nothing is built.
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    const kArticConn& joint = *joints_[i];
    // Joints of the primary part get no handle. The index given to the others is their place in
    // joints_, gaps included, because Qry_HandleGrab uses it to look the joint up again.
    if (joint.parentId == primaryId_) continue;
    cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
        joint.curPoint, joint.curPoint, 0u, kRotateCursor, kCursorPriority,
        static_cast<std::int32_t>(i), dc, -1));
  }
  const std::array<SPoint, 4> c = FrameCorners();
  // The push order is joints, frame, rotate handle. Qry_HandleGrab searches from the back, so
  // where handles overlap the rotate handle wins over the frame's and those win over the joints'.
  cfRect(Frame()).BuildHandles(dc, cache->Handles);
  // Beside the right side, away from the centre.
  const SPoint side = Midpoint(c[2], c[3]);
  const SPoint centre = Qry_Center();
  const double length = centre.Distance(side);
  // Scaled by units per pixel, so the handle keeps the same distance on screen at different zooms.
  const double reach = kRotateHandlePixels * dc.luPerPixel;
  SPoint handle = side;
  // The direction from the centre is scaled to the reach: a side 300 across and 400 up has length
  // 500, and a reach of 50 moves the handle on by 30 and 40. A frame of no width has no such
  // direction, so the handle goes straight along x.
  if (length > 0.0) {
    handle.OffsetRounded((side.x - centre.x) * reach / length,
                         (side.y - centre.y) * reach / length);
  } else {
    handle.OffsetRounded(reach, 0.0);
  }
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      handle, handle, 0u, kRotateCursor, kCursorPriority, kRotateHandle, dc, -1));
}

// Finds the handle under the point and prepares the tracker for its drag; returns 1 when a drag
// was set up and 0 otherwise. Frame handles are recognised by their anchor matching a corner or
// side midpoint, the rest by their index. The method is const, yet it may create the handle cache
// and the tracker.
int kArtic::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kArtic&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr || cache->Handles.empty()) return 0;
  const CHandlePoint* hit = nullptr;
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    if ((*it)->HitTest(point)) {
      hit = it->get();
      break;
    }
  }
  if (hit == nullptr) return 0;
  SPoint tip;
  const bool hasTip = Qry_LeaderTip(tip);
  // The corners the frame's handles were built from.
  const auto c = Frame().corners;
  for (int j = 0; j < 4; ++j) {
    const SPoint& corner = c[static_cast<std::size_t>(j)];
    const SPoint& next = c[static_cast<std::size_t>((j + 1) % 4)];
    int kind = 0;
    if (hit->anchor == corner) {
      kind = kDragCorner;
    } else if (hit->anchor == Midpoint(corner, next)) {
      kind = kDragSide;
    } else {
      continue;
    }
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kind, point);
    // DragOffset needs j to know which corner or side follows the pointer and which corner stays
    // put.
    tracker->HandleParams.ints[0] = j;
    tracker->HandleParams.value =
        AngleBetween(corner, next, c[static_cast<std::size_t>((j + 2) % 4)]);
    // The tip is kept at the grab, before the matrix changes, so that the leader can be aimed back
    // at it when the drag ends.
    if (hasTip) TargetOf(*tracker).point = tip;
    return 1;
  }
  if (hit->index == kRotateHandle) {
    ksDragTracker* tracker =
        self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragTurn, point);
    tracker->HandleParams.ints[0] = 0;
    // LastPoint starts at the handle, so the first feedback line runs from the pivot to it.
    tracker->LastPoint = hit->anchor;
    tracker->Pivot = Qry_Center();
    tracker->HandleParams.value = AngleOfLine(tracker->Pivot, hit->anchor);
    if (hasTip) TargetOf(*tracker).point = tip;
    return 1;
  }
  // What remains must be a joint handle, and its index is checked before it is used on joints_.
  if (hit->index < 0 || static_cast<std::size_t>(hit->index) >= joints_.size()) return 0;
  const kArticConn& joint = *joints_[static_cast<std::size_t>(hit->index)];
  const kArticConn* pivot = PivotJoint(joint.parentId);
  ksDragTracker* tracker =
      self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragJoint, point);
  tracker->HandleParams.ints[0] = hit->index;
  // A part without a pivot joint turns about the grabbed joint itself.
  tracker->Pivot = pivot != nullptr ? pivot->curPoint : joint.curPoint;
  // The angle at the grab is the zero of the swing: DragOffset and Ntfy_dragEnd both measure the
  // whole turn from it.
  tracker->HandleParams.value = AngleOfLine(tracker->Pivot, hit->position);
  if (joint.childId == 0) {
    if (kShape* part = DisplayPart(joint.parentId); dynamic_cast<kRSymb*>(part) != nullptr) {
      // The placed symbol turns about its attachment point.
      ksDragTracker* own =
          part->GetStyle().EnsureDragTracker(*part, part->Qry_BoundRect(), kDragTurn, point);
      own->HandleParams.ints[0] = 0;
      own->LastPoint = hit->anchor;
      own->Pivot = tracker->Pivot;
      own->HandleParams.value = kTurn - AngleOfLine(joint.curPoint, hit->anchor);
    }
  }
  return 1;
}

// ---- Drags ----

ksDragTracker* kArtic::Ntfy_dragBegin(event_mouse& event) {
  ksDragTracker* tracker = kShape::Ntfy_dragBegin(event);
  // Control held at the start leaves no target, so the leader's tip travels with the body.
  if ((event.keyFlags & key_flags::kControl) != 0 || tracker == nullptr) return tracker;
  SPoint tip;
  const bool extent = std::int64_t{extent_.right} - extent_.left >= 1 ||
                      std::int64_t{extent_.top} - extent_.bottom >= 1;
  if (!extent || !Qry_LeaderTip(tip)) return tracker;
  const SDC* dc = event.Qry_Dc();
  // Three device pixels in logical units, or twelve in touch mode. Without a device context one
  // unit stands for one pixel.
  double tolerance = kEdgePixels * (dc != nullptr ? dc->luPerPixel : 1.0);
  if (Qry_TouchScreenMode() != 0) tolerance *= kTouchFactor;
  // Where the button went down.
  if (InsideOrOnFrame(FrameCorners(), event.previous, tolerance)) {
    TargetOf(*tracker).point = tip;
  }
  return tracker;
}

// Adjusts the event's point in place, so DragOffset and later Ntfy_dragEnd work with the snapped
// point. Control snaps to 15 degree steps; without it a leader's tip can stick to the horizontal
// or vertical through its pivot.
void kArtic::Ntfy_dragMove(event_mouse& event, kCmdMachine& /*machine*/) {
  SDC* dc = event.Qry_Dc();
  // Feedback is drawn with the state before the step and again at the end with the state after it.
  // On a left button release only a turn draws the second time.
  if (dc != nullptr) RiraSelected(*dc, 0);
  ksDragTracker* tracker = Style.Qry_DragTracker();
  const bool extent = std::int64_t{extent_.right} - extent_.left >= 1 ||
                      std::int64_t{extent_.top} - extent_.bottom >= 1;
  // Snapping is left out if the event already has a locked axis.
  if (event.xLocked == 0 && event.yLocked == 0 && extent && tracker != nullptr) {
    const bool control = (event.keyFlags & key_flags::kControl) != 0;
    const kArticConn* pivot = nullptr;
    const kShape* carrying = nullptr;
    if (tracker->DragKind == kDragJoint && tracker->HandleParams.ints[0] >= 0 &&
        static_cast<std::size_t>(tracker->HandleParams.ints[0]) < joints_.size()) {
      const kArticConn& joint = *joints_[static_cast<std::size_t>(tracker->HandleParams.ints[0])];
      pivot = PivotJoint(joint.parentId);
      carrying = DisplayPart(joint.parentId);
    }
    const bool leader = carrying != nullptr && (carrying->GetFlags() & kFlagProjComp) != 0;
    if (control && tracker->DragKind == kDragTurn) {
      event.point = SPoint::SnapTo15Degrees(event.point, tracker->Pivot);
      event.xLocked = 1;
      event.yLocked = 1;
    } else if (control && pivot != nullptr) {
      const SPoint p = pivot->curPoint;
      const double rho = Frame().rotation;
      // Parts other than the leader snap relative to the symbol's own rotation. With the symbol
      // turned by 10 degrees, an arm at 57 is turned back to 47, snapped to 45 and turned forward
      // to 55. The leader snaps to the page's directions instead.
      if (rho != 0.0 && !leader) {
        SPoint turned = event.point;
        turned.RotateAbout(-rho, p);
        turned = SPoint::SnapTo15Degrees(turned, p);
        turned.RotateAbout(rho, p);
        event.point = turned;
      } else {
        event.point = SPoint::SnapTo15Degrees(event.point, p);
      }
      event.xLocked = 1;
      event.yLocked = 1;
    } else if (!control && leader && pivot != nullptr) {
      const SPoint p = pivot->curPoint;
      SPoint& q = event.point;
      // The comparison is made in device pixels, so the sticky band has the same width on screen
      // whatever the zoom.
      const auto near = [dc](std::int32_t a, std::int32_t b, bool horizontal) {
        if (dc == nullptr) return std::abs(std::int64_t{a} - b) < kStickPixels;
        const std::int64_t da = horizontal ? dc->LPtoDPX(a) : dc->LPtoDPY(a);
        const std::int64_t db = horizontal ? dc->LPtoDPX(b) : dc->LPtoDPY(b);
        return std::llabs(da - db) < kStickPixels;
      };
      if (event.xLocked == 0 && near(p.x, q.x, true)) {
        q.x = p.x;
      } else if (event.yLocked == 0 && near(p.y, q.y, false)) {
        q.y = p.y;
      } else {
        // Away from the pixel band the angle decides. Half a turn is subtracted so that opposite
        // directions compare alike. A tip 1000 units across and 20 up lies at about 1.1 degrees,
        // within the two allowed, and is set level with the pivot.
        double a = AngleOfLine(q, p);
        if (a > std::numbers::pi) a -= std::numbers::pi;
        if (event.xLocked == 0 && std::abs(a - std::numbers::pi / 2) < kTwoDegrees) {
          q.x = p.x;
        } else if (event.yLocked == 0 && (a < kTwoDegrees || a > kNearHalfTurn)) {
          q.y = p.y;
        }
      }
      // An axis that agrees with the pivot is marked locked, even if the pointer met it without
      // being moved.
      if (event.xLocked == 0 && q.x == p.x) event.xLocked = 1;
      if (event.yLocked == 0 && q.y == p.y) event.yLocked = 1;
    }
  }
  DragOffset(event.point);
  tracker = Style.Qry_DragTracker();
  const bool rotating = tracker != nullptr && tracker->DragKind == kDragTurn;
  if (dc != nullptr && (event.kind != event_mouse::kLeftUp || rotating)) RiraSelected(*dc, 0);
}

// Applies one step of the drag for the pointer's new position. Moves add the difference from
// LastPoint, while turns, swings and resizes work out the state the pointer asks for, so repeating
// a point changes nothing.
void kArtic::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  tracker->CurrentPoint = point;
  // The first step has no earlier point and measures from where the drag started.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  switch (tracker->DragKind) {
    case kDragMove: {
      const std::int64_t dx = std::int64_t{point.x} - tracker->LastPoint.x;
      const std::int64_t dy = std::int64_t{point.y} - tracker->LastPoint.y;
      Compose(Translation(dx, dy));
      if (kLnWrap* leader = Qry_LeaderPart()) {
        // The leader's display part is shifted by hand because composing the matrix does not touch
        // it. Its end is then put back on the kept tip, so the body moves while the tip stays.
        leader->Offset(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
        const TargetPoint& target = TargetOf(*tracker);
        if (target.IsSet()) {
          leader->Outline().SetEnd(target.point);
          leader->Rebuild();
        }
      }
      tracker->LastPoint = point;
      return;
    }
    case kDragTurn: {
      // The turn still missing between the frame's present rotation and the pointer's direction.
      // With the pointer line at 330 degrees and the frame at 0 it is 30; once the frame stands at
      // 30 it is 0.
      const double a = kTurn - AngleOfLine(tracker->Pivot, point) - Frame().rotation;
      if (a != 0.0) {
        kMatrix m;
        m.SetRotationAbout(a, tracker->Pivot);
        Compose(m);
      }
      // Rotation is read again after the first turn, and the snap is composed as a second, small
      // turn. If 44.6 degrees snaps to 45, another 0.4 is added about the same pivot.
      const double r = Frame().rotation;
      const double s = SnapRotationAngle(r);
      if (s != r) {
        kMatrix m;
        m.SetRotationAbout(s - r, tracker->Pivot);
        Compose(m);
      }
      tracker->LastPoint = point;
      return;
    }
    case kDragJoint: {
      const std::int32_t index = tracker->HandleParams.ints[0];
      if (index < 0 || static_cast<std::size_t>(index) >= joints_.size()) return;
      // Taken by value, so the ids below do not depend on joints_ staying the same across
      // RebuildHeld.
      const kArticConn joint = *joints_[static_cast<std::size_t>(index)];
      const std::int32_t p = joint.parentId;
      if (joint.childId == 0) {
        if (auto* symbol = dynamic_cast<kRSymb*>(DisplayPart(p))) {
          symbol->DragOffset(point);
          return;
        }
      }
      // The swung parts' display copies are built once, after the turn below.
      const HeldDisplayScope release{*this};
      // Puts the parts back to what the stored events give. The angle below is the whole swing
      // since the grab, so without this it would pile up from step to step.
      RebuildHeld();
      if (dynamic_cast<kLnWrap*>(DefinitionPart(p)) != nullptr) {
        // The part's earlier stretch goes first, because the new ratio is measured from the
        // definition's length and not from the stretched one.
        for (auto it = events_.begin(); it != events_.end();) {
          if ((*it)->partId == p && dynamic_cast<const kArticEvCS*>(it->get()) != nullptr) {
            it = events_.erase(it);
          } else {
            ++it;
          }
        }
        const kArticConn* pivot = PivotJoint(p);
        const kArticConn* far = FarJoint(p);
        if (pivot != nullptr && far != nullptr) {
          SPoint pd = pivot->defPoint;
          SPoint fd = far->defPoint;
          matrix_.Transform(pd);
          matrix_.Transform(fd);
          // The pointer's distance from the pivot over the part's length under the matrix: 600
          // over 400 gives a stretch of 1.5. A part of no length gets no stretch event.
          const double h = point.Distance(pivot->curPoint);
          const double l = pd.Distance(fd);
          if (l != 0.0) {
            events_.push_back(std::make_unique<kArticEvCS>(p, h / l, 1.0));
          }
          RebuildHeld();
        }
      }
      // The pivot is looked up afresh, since the rebuild with the stretch may have changed the
      // joints.
      if (const kArticConn* pivot = PivotJoint(p)) {
        const SPoint c = pivot->curPoint;
        const double angle =
            NormalizeAngle(tracker->HandleParams.value - AngleOfLine(c, point), kHalfDegree);
        // The carrying part turns first, then the parts that hang from it, about the same centre
        // so that they stay joined.
        if (kShape* part = DisplayPart(p)) part->RotateAbout(angle, c);
        RotateDownstream(p, angle, c);
      }
      return;
    }
    // Resizing moves the handle on a copy of the frame, reads the new proportions from it and
    // composes the matrix that gives them.
    default: {
      const kRect before = Frame();
      cfRect frame(before);
      frame.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                       tracker->HandleParams.value, tracker->HandleParams.ints[1],
                       tracker->HandleParams.ints[2]);
      const kRect& after = frame.Rect();
      // A flat axis keeps its size.
      const double sx = before.width != 0 ? static_cast<double>(after.width) / before.width : 1.0;
      const double sy =
          before.height != 0 ? static_cast<double>(after.height) / before.height : 1.0;
      const double rho = before.rotation;
      kMatrix m;
      m.SetTranslation(0, 0);
      if (rho == 0.0) {
        m.At(0, 0) = sx;
        m.At(1, 1) = sy;
        m.At(2, 0) = (1.0 - sx) * after.centre.x;
        m.At(2, 1) = (1.0 - sy) * after.centre.y;
      } else {
        const double cs = std::cos(rho);
        const double sn = std::sin(rho);
        // Scales along the frame's own axes rather than the page's. At 90 degrees cosine is 0 and
        // sine 1, so sx lands in the y entry and sy in the x entry, and a change of width runs
        // along the page's y.
        m.At(0, 0) = sx * cs * cs + sy * sn * sn;
        m.At(0, 1) = (sx - sy) * sn * cs;
        m.At(1, 0) = (sx - sy) * sn * cs;
        m.At(1, 1) = sy * cs * cs + sx * sn * sn;
      }
      Compose(m);
      // The corner opposite the dragged one, or one on the opposite side: handle 0 keeps corner 2,
      // handle 3 keeps corner 1. Adding 4 keeps the index in range for a negative value.
      const auto k = static_cast<std::size_t>(((tracker->HandleParams.ints[0] + 2) % 4 + 4) % 4);
      const SPoint now = FrameCorners()[k];
      const SPoint& kept = after.corners[k];
      if (now != kept) {
        // The turned scaling carries no translation and so shifts the symbol; this brings the kept
        // corner back and also takes up rounding.
        Compose(Translation(std::int64_t{kept.x} - now.x, std::int64_t{kept.y} - now.y));
      }
      return;
    }
  }
}

void kArtic::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const TargetPoint& target = TargetOf(*tracker);
  // The aim is set before the rebuilds below so that they take it in.
  if (target.IsSet() && leaderId_ != 0) AimLeaderAt(target.point);
  if (tracker->DragKind == kDragJoint) {
    // The mouse event's point as the move snapped it.
    const auto* mouse = dynamic_cast<const event_mouse*>(&event);
    const SPoint end = mouse != nullptr ? mouse->point : event.Qry_LogicalPoint();
    // The joints are brought back to the stored events, without the swing made during the drag,
    // before the pivot is read.
    Rebuild();
    const std::int32_t index = tracker->HandleParams.ints[0];
    if (index >= 0 && static_cast<std::size_t>(index) < joints_.size()) {
      const std::int32_t p = joints_[static_cast<std::size_t>(index)]->parentId;
      if (const kArticConn* pivot = PivotJoint(p)) {
        double m = NormalizeAngle(tracker->HandleParams.value - AngleOfLine(pivot->curPoint, end),
                                  kHalfDegree);
        // Earlier turns of this part are added in and removed, so a part is left with a single
        // turn event: a stored 30 degrees and a new swing of 15 become one of 45. Going backward,
        // erase returns the following element and the next decrement steps to the one before.
        for (auto it = events_.end(); it != events_.begin();) {
          --it;
          const auto* turn = dynamic_cast<const kArticEvCR*>(it->get());
          if (turn == nullptr || turn->partId != p) continue;
          m = FoldTurn(m + turn->angle);
          it = events_.erase(it);
        }
        events_.push_back(std::make_unique<kArticEvCR>(p, m));
        Rebuild();
      }
    }
  } else {
    Rebuild();
  }
  // The base class comes last because the steps above still read the tracker.
  kShape::Ntfy_dragEnd(event, machine);
}

// ---- Feedback ----

void kArtic::RiraActive(SDC& dc) { RiraCorners(dc, FrameCorners()); }

// Draws the outline that suits the drag kind, from state DragOffset has already updated; without a
// tracker nothing is drawn.
void kArtic::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  switch (tracker->DragKind) {
    case kDragMove:
      RiraCorners(dc, FrameCorners());
      // The leader is drawn on its own because its tip may lie far outside the frame.
      if (kLnWrap* leader = Qry_LeaderPart()) leader->RiraSelected(dc, 0);
      return;
    case kDragTurn:
      RiraCorners(dc, FrameCorners());
      // An arm from the pivot to the pointer shows the angle of the turn.
      dc.MoveTo(tracker->Pivot);
      (void)dc.LineTo(tracker->LastPoint);
      return;
    case kDragJoint: {
      const std::int32_t index = tracker->HandleParams.ints[0];
      if (index < 0 || static_cast<std::size_t>(index) >= joints_.size()) return;
      // A swing leaves the frame alone, so the carrying part and those after it are shown instead.
      RiraSelectedDownstream(dc, joints_[static_cast<std::size_t>(index)]->parentId, 0);
      return;
    }
    default:
      RiraCorners(dc, FrameCorners());
      return;
  }
}
