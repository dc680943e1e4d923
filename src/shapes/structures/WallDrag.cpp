// Dragging a wall inside its structure: the whole wall or one end, snapped in the structure's
// frame, the neighbours re-trimmed, the turned picture kept in place and the structure
// recalculated.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"
#include "shapes/structures/Wall.h"

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;

// The first other wall of the structure whose centre line the point touches, or null.
const seWall* TouchedWall(const scStructure* parent, const seWall& self, const SPoint& point) {
  // DragOffset passes no structure, which turns snapping off.
  if (parent == nullptr) return nullptr;
  for (const auto& member : parent->Qry_Walls().Members()) {
    const auto* wall = dynamic_cast<const seWall*>(member.get());
    // The wall itself is left out because its own ends lie on its base line and would match. The
    // first hit in member order wins, even if a later wall is nearer.
    if (wall != nullptr && wall != &self && wall->Qry_TouchesBaseLine(point)) return wall;
  }
  return nullptr;
}

SPoint NearestOnBase(const seWall& wall, const SPoint& point) {
  return SPoint::FromNearestOnSegment(point, wall.Qry_BaseLine().Qry_StartPoint(),
                                      wall.Qry_BaseLine().Qry_EndPoint());
}

void RiraRect(SDC& dc, const cfRect& rect) {
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

}  // namespace

// Turns the mouse point into the unrotated frame, then shifts base_ or moves one of its ends. The
// working line is left stale, so a caller that draws afterwards must recalculate first, as
// Ntfy_dragMove does.
void seWall::DragOffsetIn(const SPoint& point, scStructure* parent, bool alt) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const SPoint target = parent != nullptr ? parent->ToUnrotated(point) : point;
  if (tracker->DragKind == kDragWhole) {
    // Every move starts from the base line the drag began with.
    if (!tracker->Aux) tracker->Aux = std::make_unique<olLn>(base_);
    // The cast is unchecked: during a whole-wall drag, Aux must hold nothing but an olLn.
    const auto& startLine = static_cast<const olLn&>(*tracker->Aux);
    // The start point goes through the same turn as the target, so their difference is an offset
    // in the base line's frame.
    const SPoint begin =
        parent != nullptr ? parent->ToUnrotated(tracker->StartPoint) : tracker->StartPoint;
    std::int32_t dx = target.x - begin.x;
    std::int32_t dy = target.y - begin.y;
    const bool vertical = startLine.Qry_StartPoint().x == startLine.Qry_EndPoint().x;
    const bool horizontal = startLine.Qry_StartPoint().y == startLine.Qry_EndPoint().y;
    if (!alt) {
      // A horizontal wall dragged by (30, 12) moves by (0, 12).
      if (vertical) {
        dy = 0;
      } else if (horizontal) {
        dx = 0;
      }
    }
    // The offset counts from the start of the drag, so it is applied to the starting line: moves
    // to 5 and then 8 units end at 8, not 13.
    base_ = startLine;
    base_.Offset(dx, dy);
    // Axis-parallel walls never snap, even with Alt held; only slanted ones go on.
    if (vertical || horizontal) return;
    const SPoint start = base_.Qry_StartPoint();
    const SPoint end = base_.Qry_EndPoint();
    SPoint end1 = start;
    const seWall* other = TouchedWall(parent, *this, start);
    // The end is tried only when the start touches nothing, so one end at most decides the snap.
    if (other == nullptr) {
      end1 = end;
      other = TouchedWall(parent, *this, end);
    }
    if (other != nullptr) {
      const SPoint onto = NearestOnBase(*other, end1);
      // The whole line shifts, keeping length and direction. If the end at (100, 52) snaps to
      // (100, 50), both ends move by (0, -2).
      base_.Offset(onto.x - end1.x, onto.y - end1.y);
    }
    return;
  }
  if (tracker->DragKind != kDragStart && tracker->DragKind != kDragEnd) return;
  SPoint handle = target;
  if (const seWall* other = TouchedWall(parent, *this, handle))
    handle = NearestOnBase(*other, handle);
  base_.MoveHandle(handle, tracker->DragKind, tracker->HandleParams.ints[0],
                   tracker->HandleParams.value, tracker->HandleParams.ints[1],
                   tracker->HandleParams.ints[2]);
}

void seWall::DragOffset(const SPoint& point) { DragOffsetIn(point, nullptr, false); }

// Each move is worked out afresh from the state at the drag's start: restore, move this wall,
// re-trim the neighbours, hold the turned picture in place, recalculate, then draw. Later steps
// read what earlier ones leave, so the order matters.
void seWall::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr) return;
  SDC* dc = event.Qry_Dc();
  // Taken before the restore below, while the working line is still that of the previous move.
  const cfRect before = Qry_Rect();
  // Slots 0 to 2 of ints go to MoveHandle, so the count has its own. The highlight is erased on
  // the first move only.
  if (tracker->HandleParams.ints[kMoveCountSlot]++ == 0) {
    if (dc != nullptr) parent->EraseHighlight(*this, *dc);
  }
  // Without going back to the snapshot, the trims of earlier moves would pile up on the
  // neighbours.
  if (const ksDragTracker* own = parent->GetStyle().Qry_DragTracker();
      own != nullptr && own->StartSnapshot)
    parent->RestoreState(own->StartSnapshot.get());

  // The old line and centre must be read after the restore and before DragOffsetIn changes base_.
  const olLn oldFigure = base_;
  scShapeColl& walls = parent->Qry_Walls();
  const SPoint oldCentre = RectCenter(Qry_LinesExtent(walls));
  const double angle = parent->Qry_Angle();
  const int role = tracker->DragKind;
  if (role == kDragWhole || role == kDragStart || role == kDragEnd) {
    SPoint point = event.point;
    if (role != kDragWhole) {
      // The opposite end stays put and serves as the pivot for snapping. It comes from the working
      // line because the event's point is in the drawn, turned frame.
      const SPoint anchor =
          role == kDragStart ? working_.Qry_EndPoint() : working_.Qry_StartPoint();
      const bool ctrl = (event.keyFlags & key_flags::kControl) != 0;
      if (angle == 0.0) {
        if (ctrl) {
          point = SPoint::SnapTo15Degrees(point, anchor);
        } else {
          // Snapping changes the event itself, so the point is read back from it.
          event.SnapToAxis(anchor);
          point = event.point;
        }
      } else if (ctrl) {
        // Turned back, the point snaps relative to the plan's own axes: in a plan turned by 10
        // degrees, the directions are 10, 25, 40 and so on. It is turned forward again because
        // DragOffsetIn does its own unrotating.
        point.RotateAbout(-angle, anchor);
        point = SPoint::SnapTo15Degrees(point, anchor);
        point.RotateAbout(angle, anchor);
      }
    }
    DragOffsetIn(point, parent, EditorServices::Get().Qry_KeyDown(EditorServices::kKeyAlt));
  }
  // Needs the line before and after the move, and must run before the new extent is measured,
  // since trimming can change it.
  FollowMovedLine(walls, *this, oldFigure);
  if (angle != 0.0) {
    const SPoint newCentre = RectCenter(Qry_LinesExtent(walls));
    if (newCentre != oldCentre) {
      // The plan turns about its extent's centre, so a shifted centre would make untouched walls
      // jump. Moving all members by this difference cancels that: at a half turn, with the centre
      // going from (0, 0) to (10, 0), turned is (-10, 0), the shift is (-20, 0), and the centre
      // lands on (-10, 0).
      SPoint turned = newCentre;
      turned.RotateAbout(angle, oldCentre);
      const std::int32_t dx = turned.x - newCentre.x;
      const std::int32_t dy = turned.y - newCentre.y;
      for (const auto& member : walls.Members()) {
        if (member) member->Offset(dx, dy);
      }
    }
  }
  // Must follow the shift and precede the drawing below, which reads the working line through
  // Qry_Rect.
  parent->Recalculate();
  if (dc != nullptr) {
    parent->BuildDimensionLines(*dc, 0.0, 0);
    std::vector<kStructDimLine*> lines;
    parent->Qry_WallDims(*this, *dc, true, true, lines);
    std::vector<std::unique_ptr<fw::Object>> shown;
    std::vector<const std::wstring*> keys;
    for (kStructDimLine* line : lines) {
      const std::wstring& key = line->Qry_GroupKey();
      bool repeated = false;
      // Lines sharing a key are shown once, while those with an empty key are all shown: keys "a",
      // "", "a", "" give three lines.
      if (!key.empty()) {
        for (const std::wstring* earlier : keys) repeated = repeated || *earlier == key;
      }
      if (repeated) continue;
      keys.push_back(&key);
      // The tracker gets copies, as the structure builds its own lines again on the next move.
      shown.push_back(line->Clone(nullptr));
    }
    tracker->UpdateDimLines(shown, *dc);
    RiraRect(*dc, before);
    RiraRect(*dc, Qry_Rect());
  }
}
