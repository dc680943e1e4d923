// The counter top's handles and drags: the section start, end, turn and depth handles, the
// rotation handle and its pivot, moves and rotations that carry the shapes standing on the
// counter top along, and the size text shown while dragging.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "shapes/structures/CtrTop.h"

namespace {

// About half a degree in radians, passed to every NormalizeAngle call here, so a direction just
// short of a full turn comes out as 0.
constexpr double kAngleTolerance = 0.0087266465;
constexpr double kPi = std::numbers::pi;
// Mouse flag of the Ctrl key.
constexpr int kCtrlFlag = 0x8;
// Multiplied by luPerPixel where it is used, so the gap between shape and rotation handle looks
// the same on screen at every zoom.
constexpr double kRotatePixels = 15.0;
// A turn that closes a joint below this keeps the old angle.
constexpr double kSmallestJoint = kPi / 6.0;
constexpr std::uint64_t kRotateCursor = ids::cursors::kRotate;

// Counter-clockwise direction of the line from -> to (y up), in [0, 2 pi), 0 near either end.
double Direction(const SPoint& from, const SPoint& to) {
  return NormalizeAngle(kFullTurn - AngleOfLine(from, to), kAngleTolerance);
}

double Direction(const olLn& line) { return Direction(line.Qry_StartPoint(), line.Qry_EndPoint()); }

SPoint CentreOf(const LRect& rect) {
  // The sum is taken in 64 bits because two 32-bit edges can overflow: 2000000000 and 2100000000
  // add up to 4100000000, while their middle, 2050000000, fits again.
  return SPoint(static_cast<std::int32_t>((std::int64_t{rect.left} + rect.right) / 2),
                static_cast<std::int32_t>((std::int64_t{rect.top} + rect.bottom) / 2));
}

// The point moved by to - from, held at the 32-bit ends.
void ShiftBy(SPoint& point, const SPoint& from, const SPoint& to) {
  // The shift itself can exceed 32 bits, so it arrives as 64 bits and only the clamped sum is
  // narrowed. An x of 2147483600 moved by 100 stops at 2147483647 instead of wrapping to a
  // negative number.
  const auto moved = [](std::int32_t at, std::int64_t by) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{at} + by, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
  };
  point = SPoint(moved(point.x, std::int64_t{to.x} - from.x),
                 moved(point.y, std::int64_t{to.y} - from.y));
}

// Packs the role into the high 16 bits and the section index into the low 16; role 2 on section 3
// gives 0x20003. The drag code and the size text unpack it with >> 16 and & 0xFFFF, so the layout
// must change in all of them together.
std::int32_t HandleId(int role, std::size_t section) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(role) << 16) |
                                   static_cast<std::uint32_t>(section & 0xFFFF));
}

}  // namespace

// ---- Rotation handle ----

kCtrTop::RotationHandle kCtrTop::RotationHandlePoint(const SDC& dc) const {
  // The result stays at its default when there are no sections or the centre lines are out of step
  // with them, since the code below indexes both with the same i.
  RotationHandle result;
  if (sections_.empty() || centreLines_.size() != sections_.size()) return result;
  // Half the line weight is added so that the gap starts at the stroke's outer edge: 2 units per
  // pixel and a weight of 4 give 30 + 2 = 32.
  const double reach = kRotatePixels * dc.luPerPixel + Qry_EffectiveLineWeight() / 2;
  if (sections_.size() == 1) {
    const olLn& line = centreLines_[0];
    result.handle = origin_;
    // The negative distance moves the handle away from the end point, so it lies beyond the start
    // on the extended centre line.
    result.handle.MoveToward(line.Qry_EndPoint(), -reach);
    result.pivot = line.Qry_MidPoint();
    return result;
  }
  // With whole-number lengths the first of several equally long sections wins, and section 0 is
  // used if no length is above 0.
  std::size_t longest = 0;
  std::int32_t most = 0;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i]->length > most) {
      longest = i;
      most = RoundToInt(sections_[i]->length);
    }
  }
  const double angle = sections_[longest]->angle;
  // A copy is turned back by the longest section's angle, which lines its bounding box up with
  // that section. Working on the copy keeps this const method from touching the shape.
  kCtrTop clone(*this);
  clone.RotateAbout(-angle, origin_);
  const double d = reach + sections_[longest]->depth / 2.0;
  const olLn& line = clone.centreLines_[longest];
  const SPoint middle = line.Qry_MidPoint();
  const SPoint above = line.Qry_OffsetPoint(middle, d);
  const SPoint below = line.Qry_OffsetPoint(middle, -d);
  const SPoint centre = CentreOf(clone.Qry_BoundRect());
  // Of the two points beside the longest section, the one farther from the box centre is on the
  // outside of a bent top, so the handle does not land in the inner corner. A tie takes the
  // positive offset.
  const SPoint& farther =
      above.DistanceSquared(centre) >= below.DistanceSquared(centre) ? above : below;
  result.handle = SPoint(centre.x, farther.y);
  result.pivot = centre;
  // Handle and pivot were found on the turned copy, so both go back by the same angle about the
  // same origin to match the real shape.
  result.handle.RotateAbout(angle, origin_);
  result.pivot.RotateAbout(angle, origin_);
  return result;
}

// ---- Handles ----

void kCtrTop::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  const std::size_t n = sections_.size();
  if (cache == nullptr || n == 0) return;
  auto& handles = cache->Handles;
  // Section handles need all three line sets to match the sections one to one; the rotation handle
  // below is added in either case.
  const bool lines = centreLines_.size() == n && leftLines_.size() == n && rightLines_.size() == n;
  if (lines) {
    const SPoint middle = CentreOf(Qry_BoundRect());
    for (std::size_t i = 0; i < n; ++i) {
      const olLn& centre = centreLines_[i];
      const double direction = Direction(centre);
      SPoint start = centre.Qry_StartPoint();
      // At a joint the arrow is pulled in by half the neighbour's depth, which keeps it out of the
      // corner the two sections share. A neighbour 600 deep moves it 300. The true line end is
      // passed along as well, so that the grab can measure the gap.
      if (i > 0) start.MoveToward(centre.Qry_EndPoint(), sections_[i - 1]->depth / 2.0);
      handles.push_back(std::make_unique<CArrowHandlePoint>(
          start, centre.Qry_StartPoint(), NormalizeAngle(direction + kPi, kAngleTolerance), 3u,
          CHandlePoint::kCrossCursor, 1, HandleId(kRoleStart, i), dc));
      SPoint end = centre.Qry_EndPoint();
      if (i + 1 < n) end.MoveToward(centre.Qry_StartPoint(), sections_[i + 1]->depth / 2.0);
      handles.push_back(std::make_unique<CArrowHandlePoint>(end, centre.Qry_EndPoint(), direction,
                                                            3u, CHandlePoint::kCrossCursor, 1,
                                                            HandleId(kRoleEnd, i), dc));
      // Only the outer two sections of a top with several can turn, as each has one free end. The
      // handle sits a quarter of the length from that end: at 0.25 on the first section and at
      // 0.75 on the last.
      if (n > 1 && (i == 0 || i + 1 == n)) {
        const double at = centre.Qry_Length() * (i == 0 ? 0.25 : 0.75);
        const SPoint turn = centre.Qry_PointAtLength(at);
        handles.push_back(std::make_unique<CCircleHandlePoint>(turn, turn, 2u, kRotateCursor, 2,
                                                               HandleId(kRoleTurn, i), dc, -1));
      }
      const SPoint left = leftLines_[i].Qry_MidPoint();
      const SPoint right = rightLines_[i].Qry_MidPoint();
      // Each section gets one depth handle, on the side nearer the middle of the whole top; equal
      // distances choose the right side. The arrow stands square to its side line: for a line at
      // angle 0 it points to pi/2 on the left and 3 pi/2 on the right.
      if (left.DistanceSquared(middle) < right.DistanceSquared(middle)) {
        handles.push_back(std::make_unique<CArrowHandlePoint>(
            left, left, NormalizeAngle(Direction(leftLines_[i]) + kPi / 2, kAngleTolerance), 3u,
            CHandlePoint::kCrossCursor, 4, HandleId(kRoleDepthLeft, i), dc));
      } else {
        handles.push_back(std::make_unique<CArrowHandlePoint>(
            right, right, NormalizeAngle(Direction(rightLines_[i]) + 3 * kPi / 2, kAngleTolerance),
            3u, CHandlePoint::kCrossCursor, 4, HandleId(kRoleDepthRight, i), dc));
      }
    }
  }
  // This handle carries id 0 and is recognised on a grab by its position, not by its id.
  const SPoint rotation = RotationHandlePoint(dc).handle;
  handles.push_back(
      std::make_unique<CCircleHandlePoint>(rotation, rotation, 3u, kRotateCursor, 0, 0, dc, -1));
}

// Turns a press on a handle into a drag tracker that DragOffset later reads. It returns 1 when a
// tracker exists and 0 when no handle was hit or there is no device context. The const cast is
// needed because the cache and the tracker are created on demand.
int kCtrTop::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kCtrTop&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.GetStyle().EnsureHandleCache(self, *dc);
  if (cache == nullptr || dc == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  const RotationHandle rotation = RotationHandlePoint(*dc);
  const LRect extent = Qry_ExtentRect(dc, 0);
  // The comparison is exact, so it relies on the cached handle having been computed for the same
  // shape and the same units per pixel as the point calculated here.
  if (hit->anchor == rotation.handle) {
    ksDragTracker* tracker = self.GetStyle().EnsureDragTracker(self, extent, kDragRotate, point);
    tracker->HandleParams.ints[0] = 0;
    tracker->HandleParams.ints[1] = hit->anchor.x;
    tracker->HandleParams.ints[2] = hit->anchor.y;
    // LastPoint keeps the handle's place at the start of a rotation and the first two coordinates
    // its current place. The pivot is fixed here too, so it does not wander as the bounds change
    // during the turn.
    tracker->LastPoint = hit->anchor;
    tracker->Pivot = rotation.pivot;
  } else {
    ksDragTracker* tracker = self.GetStyle().EnsureDragTracker(self, extent, kDragHandle, point);
    tracker->HandleParams.ints[0] = hit->index;
    // The distance between the drawn arrow and the line end it stands for is kept, so that the
    // length drags can add it back and the section does not jump when grabbed.
    tracker->HandleParams.value = hit->position.Distance(hit->anchor);
  }
  return Style.Qry_DragTracker() != nullptr ? 1 : 0;
}

// ---- Drags ----

void kCtrTop::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  // Ctrl on a turn handle snaps the pointer before the base sees it, because the base snaps only
  // rotations about the pivot.
  if (tracker != nullptr && tracker->DragKind == kDragHandle && (event.keyFlags & kCtrlFlag) != 0 &&
      (tracker->HandleParams.ints[0] >> 16) == kRoleTurn && !sections_.empty()) {
    const auto i = static_cast<std::size_t>(tracker->HandleParams.ints[0] & 0xFFFF);
    SPoint joint;
    bool turns = false;
    // The fixed point of the snap is the joint with the neighbour: the end of the first section or
    // the start of the last. A section in between has no turn handle and leaves the point alone.
    if (i == 0) {
      joint = sections_[0]->EndPoint(origin_);
      turns = true;
    } else if (i + 1 == sections_.size() && i < centreLines_.size()) {
      joint = centreLines_[i].Qry_StartPoint();
      turns = true;
    }
    if (turns) {
      event.point = SPoint::SnapTo15Degrees(event.point, joint);
      event.xLocked = 1;
      event.yLocked = 1;
    }
  }
  // The base draws the old feedback, snaps a Ctrl rotation to 15 degrees about the pivot, applies
  // the point and draws the new feedback.
  kShape::Ntfy_dragMove(event, machine);
}

// Applies one pointer position to the shape. A move adds up steps from LastPoint, while rotation,
// length and depth drags restore the start snapshot and work from the total change, so rounding
// does not pile up over many mouse moves.
void kCtrTop::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // A LastPoint.x of kNoPoint marks a drag that has not moved yet; the first step is then measured
  // from where the button went down.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  switch (tracker->DragKind) {
    case kDragMove:
      Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
      tracker->LastPoint = point;
      return;
    case kDragRotate: {
      RestoreState(tracker->StartSnapshot.get());
      const SPoint& pivot = tracker->Pivot;
      // AngleOfLine grows clockwise, so start minus current gives a counter-clockwise turn: from
      // 0.5 down to 0.2 is a turn of +0.3.
      const double turn = AngleOfLine(pivot, tracker->StartPoint) - AngleOfLine(pivot, point);
      RotateAbout(turn, pivot);
      // The handle is turned in a copy. Writing it back to LastPoint would add the whole turn
      // again on the next mouse move. The copy's coordinates go to WriteSizeText through the
      // tracker.
      SPoint handle = tracker->LastPoint;
      handle.RotateAbout(turn, pivot);
      tracker->HandleParams.ints[1] = handle.x;
      tracker->HandleParams.ints[2] = handle.y;
      return;
    }
    case kDragHandle:
      break;
    default:
      kShape::DragOffset(point);
      return;
  }
  // Without a snapshot there is no start state to measure from, so no size is changed.
  if (!tracker->StartSnapshot) {
    Rebuild();
    return;
  }
  const std::size_t n = sections_.size();
  if (n != centreLines_.size()) return;
  const std::int32_t id = tracker->HandleParams.ints[0];
  const int role = id >> 16;
  const auto i = static_cast<std::size_t>(id & 0xFFFF);
  if (i >= n) return;
  const double grab = tracker->HandleParams.value;
  switch (role) {
    case kRoleStart: {
      // The lines are read after the restore, so start and end belong to the shape as it was when
      // grabbed, not to the previous mouse move.
      RestoreState(tracker->StartSnapshot.get());
      const SPoint start = centreLines_[i].Qry_StartPoint();
      const SPoint end = centreLines_[i].Qry_EndPoint();
      // A pointer 500 from the far end with a grab of 300 gives a length of 800.
      const double length = point.Distance(end) + grab;
      sections_[i]->length = std::max(kMinSize, length);
      SPoint target = end;
      target.MoveToward(start, length);
      // Sections are laid out from the origin, so the origin moves by as much as the start does
      // and the far end stays put. With start at 0, end at 1000 and a new length of 800, the
      // origin moves 200 towards the end. Earlier sections travel with it.
      ShiftBy(origin_, start, target);
      break;
    }
    case kRoleEnd: {
      RestoreState(tracker->StartSnapshot.get());
      const SPoint start = centreLines_[i].Qry_StartPoint();
      // The start stays fixed here, so the origin needs no correction; sections further along
      // follow the new end.
      sections_[i]->length = std::max(kMinSize, point.Distance(start) + grab);
      break;
    }
    case kRoleTurn: {
      // The joint test reads a neighbouring centre line, which a single section does not have.
      if (n < 2) break;
      const double old = sections_[i]->angle;
      if (i == 0) {
        const SPoint joint = centreLines_[0].Qry_EndPoint();
        sections_[0]->angle = Direction(point, joint);
        Rebuild();
        // The new angle has to be built first, as the test reads the rebuilt lines. At 25 degrees
        // between the two sections the old angle returns; at 40 the new one stays.
        if (AngleBetween(centreLines_[0].Qry_EndPoint(), centreLines_[0].Qry_StartPoint(),
                         centreLines_[1].Qry_EndPoint()) < kSmallestJoint) {
          sections_[0]->angle = old;
          Rebuild();
        }
        const SPoint moved = centreLines_[0].Qry_EndPoint();
        // Turning the first section about the origin swings its end away, so the origin is shifted
        // to bring the joint back. A joint that went from (1000, 0) to (900, 200) moves the origin
        // by (100, -200).
        ShiftBy(origin_, moved, joint);
      } else if (i + 1 == n) {
        // The last section begins at the joint, so its angle cannot move that point and no shift
        // is needed. If the old angle is put back, the Rebuild at the end of the method applies
        // it.
        const SPoint joint = centreLines_[i].Qry_StartPoint();
        sections_[i]->angle = Direction(joint, point);
        Rebuild();
        if (AngleBetween(joint, centreLines_[i].Qry_EndPoint(),
                         centreLines_[i - 1].Qry_StartPoint()) < kSmallestJoint) {
          sections_[i]->angle = old;
        }
      }
      break;
    }
    case kRoleDepthLeft:
    case kRoleDepthRight: {
      RestoreState(tracker->StartSnapshot.get());
      // The side across from the handle keeps its line lengths.
      const Lines& side = role == kRoleDepthLeft ? rightLines_ : leftLines_;
      // Has to be a copy: side refers to a member that Rebuild refills, and the old lengths are
      // needed afterwards. The neighbours' lengths stay 0 where there is no neighbour.
      const Lines before = side;
      const double m = i > 0 ? before[i - 1].Qry_Length() : 0.0;
      const double o = i + 1 < n ? before[i + 1].Qry_Length() : 0.0;
      const double c = before[i].Qry_Length();
      // The new depth is the pointer's distance from the opposite side, held to 90 percent of each
      // neighbour's length on that side. With a neighbour of 1000, a pointer 1200 away gives 900.
      double u = before[i].Qry_Distance(point);
      if (m > 0.0) u = std::min(u, 0.9 * m);
      if (o > 0.0) u = std::min(u, 0.9 * o);
      sections_[i]->depth = std::max(kMinSize, u);
      Rebuild();
      if (side.size() != n) break;
      // A new depth shifts the corners and so changes the lines on the fixed side. Each affected
      // section gets back what its line lost: one that went from 1000 to 940 adds 60 to the
      // section's length.
      if (m > 0.0) {
        sections_[i - 1]->length =
            RoundToInt(sections_[i - 1]->length) + RoundToInt(m - side[i - 1].Qry_Length());
      }
      sections_[i]->length =
          RoundToInt(sections_[i]->length) + RoundToInt(c - side[i].Qry_Length());
      if (o > 0.0) {
        sections_[i + 1]->length =
            RoundToInt(sections_[i + 1]->length) + RoundToInt(o - side[i + 1].Qry_Length());
      }
      // The first section's start on the fixed side may have moved as well; shifting the origin
      // back by that amount holds the side in place.
      if (i == 0) {
        const SPoint oldStart = before[0].Qry_StartPoint();
        const SPoint newStart = side[0].Qry_StartPoint();
        ShiftBy(origin_, newStart, oldStart);
      }
      break;
    }
    default:
      break;
  }
  // The cases above change only sections and origin; this brings the lines into step with them.
  Rebuild();
}

// For moves and rotations, reads the total change off the dragged shape, puts the start state back
// and passes the change on as a command, then repeats it for the shapes on top. Handle drags, and
// rotations without sections, go to the base.
void kCtrTop::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  const int kind = tracker != nullptr ? tracker->DragKind : 0;
  if (kind != kDragMove && (kind != kDragRotate || sections_.empty())) {
    kShape::Ntfy_dragEnd(event, machine);
    return;
  }
  if (SDC* dc = event.Qry_Dc()) RiraSelected(*dc, 0);
  if (kEventContext* context = event.Qry_Context()) {
    context->InvalidateLogicalRect(tracker->StartExtent);
  }
  kDrawing* drawing = machine.Qry_Drawing();
  if (kind == kDragMove) {
    // The offset is the distance between the bounds' centres, so it must be measured before the
    // restore. A centre going from (500, 300) to (620, 280) gives dx 120 and dy -20.
    const SPoint now = CentreOf(Qry_BoundRect());
    const SPoint start = CentreOf(tracker->StartBounds);
    const std::int32_t dx = now.x - start.x;
    const std::int32_t dy = now.y - start.y;
    if (tracker->StartSnapshot) RestoreState(tracker->StartSnapshot.get());
    machine.AddCmd(std::make_unique<kCmdOffset>(
        drawing, machine.Qry_Path(), dx, dy, std::wstring_view(), ids::strings::kMoveShapeLabel));
    Style.RemoveDragTracker();
    // The flag works once: it is cleared here and this one move leaves the shapes on top where
    // they are.
    if ((StateFlags & layer_cmd::kStateCopyTurns) != 0) {
      StateFlags &= ~layer_cmd::kStateCopyTurns;
      return;
    }
    CarryAlong(machine, false, dx, dy, 0.0, SPoint());
    return;
  }
  // A rotation turns every section by the same angle, so the first one's angle before and after
  // the restore gives the whole turn.
  const double turned = sections_[0]->angle;
  if (tracker->StartSnapshot) RestoreState(tracker->StartSnapshot.get());
  const double angle = turned - sections_[0]->angle;
  // Copied by value, as the tracker that holds it is removed before CarryAlong uses the pivot.
  const SPoint pivot = tracker->Pivot;
  machine.AddCmd(std::make_unique<kCmdRotate>(drawing, machine.Qry_Path(), angle, pivot,
                                              std::wstring_view(),
                                              ids::strings::kRotateShapeLabel));
  Style.RemoveDragTracker();
  CarryAlong(machine, true, 0, 0, angle, pivot);
}

// Gives every shape lying on the top its own command with the same offset or the same turn about
// the same pivot, so it keeps its place relative to the top.
void kCtrTop::CarryAlong(kCmdMachine& machine, bool rotate, std::int32_t dx, std::int32_t dy,
                         double angle, const SPoint& pivot) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr) return;
  for (const ShapeIdPath& path : drawing->Qry_ShapesLyingOn(*this)) {
    kShape* shape = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    // Skipped are paths that lead to no shape, shapes that do not move with their host, other
    // counter tops and selected shapes. A selected shape thus gets no second move from here when
    // it is dragged itself.
    if (shape == nullptr || shape->Qry_MovesWithHost() == 0) continue;
    if (dynamic_cast<kCtrTop*>(shape) != nullptr || drawing->Qry_IsSelected(path)) continue;
    if (rotate) {
      machine.AddCmd(std::make_unique<kCmdRotate>(drawing, path, angle, pivot, std::wstring_view(),
                                                  ids::strings::kRotateShapeLabel));
    } else {
      machine.AddCmd(std::make_unique<kCmdOffset>(drawing, path, dx, dy, std::wstring_view(),
                                                  ids::strings::kMoveShapeLabel));
    }
  }
}

// ---- Size text ----

void kCtrTop::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale == nullptr) return;
  const std::int32_t weight = Qry_EffectiveLineWeight();
  // The line weight is added to the rounded size, so the text gives the measure over the outer
  // edges: 959.6 with a weight of 10 is formatted as 970.
  const auto length = [&](double lu) {
    const double real = scale->LuToReal(RoundToInt(lu) + weight);
    return scale->FormatLength(real, kScale::UserIsMetric(), true, kScale::UserUsLinearStyle());
  };
  const std::size_t n = sections_.size();
  // A single section shows depth and length even when nothing is being dragged; several sections
  // produce text only during a drag.
  if (n == 1) {
    out << length(sections_[0]->depth) << fw::StringTable::Load(ids::strings::kSizeTimes)
        << length(sections_[0]->length);
  }
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragRotate) {
    if (n == 1) out << L", ";
    const SPoint handle(tracker->HandleParams.ints[1], tracker->HandleParams.ints[2]);
    // This is the direction from pivot to handle as it now stands, not the angle turned since the
    // grab.
    const int d = RadiansToDegrees(Direction(tracker->Pivot, handle));
    out << fw::StringTable::Load(ids::strings::kRotationPrefix);
    if (d % 360 == 0) {
      out << L"0°";
    } else if (d == 180) {
      out << L"180°";
    } else if (d > 179) {
      out << (360 - d) << L"° " << fw::StringTable::Load(ids::strings::kTurnRightWord);
    } else {
      out << d << L"° " << fw::StringTable::Load(ids::strings::kTurnLeftWord);
    }
    return;
  }
  // A single section is done at this point, since its size was written above.
  if (tracker->DragKind != kDragHandle || n < 2 || centreLines_.size() != n) return;
  const std::int32_t id = tracker->HandleParams.ints[0];
  const int role = id >> 16;
  const auto i = static_cast<std::size_t>(id & 0xFFFF);
  if (i >= n) return;
  if (role == kRoleStart || role == kRoleEnd) {
    // At a corner the two sides of a section differ in length; the longer one is shown.
    const double longer = std::max(leftLines_[i].Qry_Length(), rightLines_[i].Qry_Length());
    out << fw::StringTable::Load(ids::strings::kSectionLengthLabel) << length(longer);
  } else if (role == kRoleTurn) {
    // Measured with the same points as the limit in DragOffset. It stays 0 for a section between
    // two others, and 0 writes nothing.
    double joint = 0.0;
    if (i == 0) {
      joint = AngleBetween(centreLines_[0].Qry_EndPoint(), centreLines_[0].Qry_StartPoint(),
                           centreLines_[1].Qry_EndPoint());
    } else if (i + 1 == n) {
      joint = AngleBetween(centreLines_[i].Qry_StartPoint(), centreLines_[i].Qry_EndPoint(),
                           centreLines_[i - 1].Qry_StartPoint());
    }
    const int degrees = RadiansToDegrees(joint);
    if (degrees != 0) {
      out << fw::StringTable::Load(ids::strings::kCounterJointAngleLabel) << degrees
          << fw::StringTable::Load(ids::strings::kDegreeSign);
    }
  } else if (role == kRoleDepthLeft || role == kRoleDepthRight) {
    out << fw::StringTable::Load(ids::strings::kSectionWidthLabel) << length(sections_[i]->depth);
  }
}
