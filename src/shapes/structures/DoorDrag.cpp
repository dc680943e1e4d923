// The door's handles and drags: the two ends of the leaf line, the grab that picks the hinge, the
// swing of the leaf about it with its snapping, and the drag along the wall.
#include <cstdlib>

#include "foundation/FreeSub.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/StructureMember.h"

namespace {

// The drawing mode of the drag feedback.
constexpr int kFeedbackMode = 0;
// Angles this close to closed or to a right angle snap to it.
constexpr std::int32_t kCloseSnap = 3;
constexpr std::int32_t kRightSnap = 2;

// Keeps small angles from leaving a leaf almost closed or almost square: 2 becomes 0, 88 to 92
// become 90 and -91 becomes -90, while 3 and 87 stay as they are.
std::int32_t SnapAngle(std::int32_t angle) {
  if (std::abs(angle) < kCloseSnap) return 0;
  if (std::abs(angle - 90) <= kRightSnap) return 90;
  if (std::abs(angle + 90) <= kRightSnap) return -90;
  return angle;
}

}  // namespace

std::int32_t seDoor::SignedAngle(const SPoint& hinge, const SPoint& base, const SPoint& reference,
                                 const SPoint& point) {
  // The angle supplies the size and the cross product below the sign. With base (0, 0), reference
  // (100, 0) and point (0, 50), lhs is 5000 and rhs 0, so the result is positive. Swapping base
  // and reference, as the end-hinged drag does, turns the sign round.
  const std::int32_t alpha = RadiansToDegrees(AngleBetween(hinge, reference, point));
  // Left of the line from the base to the reference: the positive side.
  const double lhs = static_cast<double>(point.y - base.y) * (reference.x - base.x);
  const double rhs = static_cast<double>(reference.y - base.y) * (point.x - base.x);
  // A point exactly on the line is not left of it and takes the negative sign.
  return lhs > rhs ? alpha : -alpha;
}

void seDoor::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  olLn leaf;
  // The handles come from the turned leaf line, not the hinge line, so they follow an open leaf.
  Qry_LeafLine(leaf);
  leaf.BuildHandles(dc, cache->Handles);
}

int seDoor::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<seDoor&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  olLn leaf;
  Qry_LeafLine(leaf);
  int role = 0;
  // Handles match by exact coordinates, so cached ones must have been built from the leaf's
  // present position. Taking the leaf's start means it hinges at the other end.
  if (hit->anchor == leaf.Qry_StartPoint()) {
    role = kDragHingeEnd;
  } else if (hit->anchor == leaf.Qry_EndPoint()) {
    role = kDragHingeStart;
  } else {
    return 0;
  }
  // The snapshot is taken before the grab changes the leaf words.
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), role, point);
  if (tracker == nullptr) return 1;
  // The thickness is filled in only once the tracker exists, so the snapshot still holds the 0.
  if (leafThickness == 0 && dc != nullptr && dc->document != nullptr && dc->workbook != nullptr) {
    if (const kDrawing* scene = dc->workbook->FindSceneById(dc->sceneId))
      self.ApplyDefaultThickness(scene->Qry_Scale());
  }
  // An end-hinged leaf starts the drag closed; a start-hinged one keeps the angle in leafPos1.
  if (role == kDragHingeEnd) {
    self.leafMode = kHingeEnd;
    self.leafPos2 = 0;
  } else {
    self.leafMode = kHingeStart;
    self.leafPos2 = 0;
  }
  return 1;
}

void seDoor::DragOffset(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::DragOffset(point);
    return;
  }
  olLn hingeLine;
  SPoint hinge;
  // The hinge is read before the words change, so it lies on the side given by the previous angle.
  Qry_HingeLine(hingeLine, hinge);
  const SPoint a = hingeLine.Qry_StartPoint();
  const SPoint b = hingeLine.Qry_EndPoint();
  if (tracker->DragKind == kDragHingeStart) {
    leafMode = kHingeStart;
    leafPos1 = SignedAngle(hinge, a, b, point);
  } else if (tracker->DragKind == kDragHingeEnd) {
    leafMode = kHingeEnd;
    leafPos2 = SignedAngle(hinge, b, a, point);
  }
}

void seDoor::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (Qry_ParentStructure(*this, machine) == nullptr || tracker == nullptr) return;
  const int role = tracker->DragKind;
  if (role == kDragAlong) {
    seWallElement::Ntfy_dragMove(event, machine);
    return;
  }
  SDC* dc = event.Qry_Dc();
  // Paints the feedback at the old position, so no leaf word may change before this call; the last
  // line paints the new one.
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  if ((event.keyFlags & key_flags::kControl) != 0 && event.xLocked == 0 && event.yLocked == 0) {
    olLn hingeLine;
    SPoint hinge;
    Qry_HingeLine(hingeLine, hinge);
    const SPoint reference =
        role == kDragHingeEnd ? hingeLine.Qry_StartPoint() : hingeLine.Qry_EndPoint();
    // The reference is the closed leaf's free end, so the 15-degree steps count from the closed
    // position. Setting both locks makes the code below skip SnapAngle.
    event.point = SPoint::SnapTo15DegreesAlongLine(event.point, hinge, reference);
    event.xLocked = 1;
    event.yLocked = 1;
  }
  DragOffset(event.point);
  if (event.xLocked == 0 && event.yLocked == 0) {
    if (role == kDragHingeEnd) {
      leafPos2 = SnapAngle(leafPos2);
    } else if (role == kDragHingeStart) {
      leafPos1 = SnapAngle(leafPos1);
    }
  }
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

void seDoor::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  // Goes straight to kShape, past the wall element's class.
  kShape::Ntfy_dragEnd(event, machine);
}
