// The French door: its two leaves, the STYLENEXT cycle of the pair, drawing, bounds, hit test,
// handles and dragging of either leaf.
#include "shapes/structures/FrenchDoor.h"

#include <cstdlib>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/structures/DoorKindsShared.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// Splits the door's shortened opening at its middle and treats each half as a leaf with its own
// hinge and angle. Hinge lines lead to leaf lines, and both lead to the rectangles and swing arcs
// that drawing and bounds use; the hit test uses the rectangles alone. Nothing is cached: each
// query derives its geometry again from leafPos1, leafPos2 and leafThickness, so a changed angle
// shows in the next call. Commands and drags only write the two angles here, and the drag kind in
// the tracker decides which one a move changes.
FW_IMPLEMENT_SERIAL(seFrenchDoor, seDoor, 1)

namespace {

// Handed to the handle grab and compared with the tracker's DragKind during the drag. They must
// stay distinct from kDragAlong, which is tested first and moves the whole door.
constexpr int kDragLeaf1 = 2;
constexpr int kDragLeaf2 = 3;
constexpr int kFeedbackMode = 0;

// The shortened opening A' -> B'.
olLn ShortOpening(const seDoor& door) {
  olLn line;
  SPoint hinge;
  // The qualified call reaches the door's own form for the whole opening, not the per-leaf
  // overload.
  door.seDoor::Qry_HingeLine(line, hinge);
  return line;
}

}  // namespace

seFrenchDoor::seFrenchDoor() = default;

seFrenchDoor::seFrenchDoor(const seFrenchDoor& source) : seDoor(source) {}

seFrenchDoor::~seFrenchDoor() = default;

// ---- Leaves ----

void seFrenchDoor::Qry_HingeLine(olLn& line, SPoint& hinge, int leaf) const {
  const olLn whole = ShortOpening(*this);
  const SPoint a = whole.Qry_StartPoint();
  const SPoint b = whole.Qry_EndPoint();
  // Both leaves are measured from their own jamb by the same half length, so they meet at the
  // middle whatever the wall's direction.
  const double half = a.Distance(b) / 2.0;
  const double offset = leafThickness / 2.0;
  if (leaf == 1) {
    SPoint middle = b;
    middle.MoveToward(a, half);
    line = olLn(a, middle);
    hinge = a;
    // An open leaf turns about a point on the wall line's side, half a thickness off the jamb; a
    // thickness of 40 gives 20. At angle 0 the hinge stays on the jamb itself.
    if (leafPos1 > 0) hinge = line.Qry_OffsetPoint(a, offset);
    if (leafPos1 < 0) hinge = line.Qry_OffsetPoint(a, -offset);
    return;
  }
  if (leaf == 2) {
    SPoint middle = a;
    middle.MoveToward(b, half);
    line = olLn(middle, b);
    hinge = b;
    // Leaf 2 is the mirror image of leaf 1, so the same sign of angle takes the opposite offset.
    if (leafPos2 > 0) hinge = line.Qry_OffsetPoint(b, -offset);
    if (leafPos2 < 0) hinge = line.Qry_OffsetPoint(b, offset);
    return;
  }
  line = whole;
  hinge = a;
}

void seFrenchDoor::Qry_LeafLine(olLn& line, int leaf) const {
  SPoint hinge;
  Qry_HingeLine(line, hinge, leaf);
  // A leaf number other than 1 or 2 gets angle 0 and therefore the unturned whole opening.
  const std::int32_t angle = leaf == 1 ? leafPos1 : leaf == 2 ? leafPos2 : 0;
  if (angle != 0) line.RotateAbout(DegreesToRadians(angle), hinge);
}

bool seFrenchDoor::Qry_SwingArc(olArc& arc, int h, int leaf) const {
  if (leaf != 1 && leaf != 2) return false;
  const std::int32_t angle = leaf == 1 ? leafPos1 : leafPos2;
  // A nearly closed leaf has no arc, and arc is left untouched, so callers must test the result
  // before using it.
  if (std::abs(angle) < 15) return false;
  const double d = h / 2.0;
  olLn hingeLine;
  SPoint hinge;
  Qry_HingeLine(hingeLine, hinge, leaf);
  olLn leafLine;
  Qry_LeafLine(leafLine, leaf);
  // The sign of the angle picks the sense of the arc, which runs from the open leaf's free end
  // back to the closed position.
  const std::uint8_t direction = angle > 0 ? 1 : 2;
  if (leaf == 1) {
    // Closed free end M at the hinge line's end.
    const SPoint end = hingeLine.Qry_OffsetPoint(hingeLine.Qry_EndPoint(), angle > 0 ? d : -d);
    arc = olArc(leafLine.Qry_EndPoint(), end, direction, hinge);
  } else {
    // Leaf 2 has its free end at the start of its line, and the shift of d changes sign with it,
    // as the hinge offset does.
    const SPoint end = hingeLine.Qry_OffsetPoint(hingeLine.Qry_StartPoint(), angle > 0 ? -d : d);
    arc = olArc(leafLine.Qry_StartPoint(), end, direction, hinge);
  }
  return true;
}

bool seFrenchDoor::Qry_LeafRectOf(cfRect& rect, int leaf) const {
  olLn line;
  SPoint hinge;
  Qry_HingeLine(line, hinge, leaf);
  // The rectangle is filled in before the leaf number is checked, so on false it holds the whole
  // opening and not a leaf.
  rect = door_kinds::RectAlong(line, leafThickness);
  if (leaf != 1 && leaf != 2) return false;
  const std::int32_t angle = leaf == 1 ? leafPos1 : leafPos2;
  if (angle != 0) rect.RotateAbout(DegreesToRadians(angle), hinge);
  return true;
}

void seFrenchDoor::StepPair(std::int32_t& leafPos1, std::int32_t& leafPos2) {
  switch (leafPos1) {
    case 0:
    case 45:
    case 90:
    case -135:
    case -90:
      // Evens the pair by magnitude before stepping: (45, 10) becomes (45, -45) and then (90,
      // -90). The 64-bit absolute value also copes with the lowest 32-bit angle, whose magnitude
      // does not fit in 32 bits.
      if (std::abs(leafPos1) != std::llabs(std::int64_t{leafPos2})) leafPos2 = -leafPos1;
      leafPos1 += 45;
      leafPos2 -= 45;
      return;
    case 135:
      // Adding 45 here would give 180, so the cycle jumps to the other side, whatever leafPos2
      // was.
      leafPos1 = -135;
      leafPos2 = 135;
      return;
    default:
      // This also ends the regular cycle: -45 has no case of its own and closes to (0, 0) here.
      leafPos1 = 0;
      leafPos2 = 0;
      return;
  }
}

// ---- Commands ----

int seFrenchDoor::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"ELEMSIZE") return ExecElemSize(event, machine);
  // Other words go straight to kShape, so the door's own command handling is bypassed for them.
  if (word != L"STYLENEXT") return kShape::Exec_shapeAttrib(event, machine);
  return ExecStyleStep(event, machine, [this] { StepPair(leafPos1, leafPos2); });
}

// ---- Drawing ----

void seFrenchDoor::Rira(SDC& dc) {
  const cfRect padded = Qry_PaddedRect(dc, 1);
  RiraBlank(dc);
  // Taken once, so that both leaves are painted in the same colour.
  const std::int32_t color = TakeDoorColor();
  for (int leaf = 1; leaf <= 2; ++leaf) {
    cfRect rect;
    if (Qry_LeafRectOf(rect, leaf)) door_kinds::PaintRect(dc, rect, color, color);
  }
  const std::int32_t width = Qry_SwingWidth(dc.scale);
  // The arcs follow in a second loop, after both leaves, so neither leaf is painted over an arc.
  for (int leaf = 1; leaf <= 2; ++leaf) {
    olArc arc;
    if (Qry_SwingArc(arc, padded.Rect().height, leaf)) door_kinds::PaintArc(dc, arc, width);
  }
}

void seFrenchDoor::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    // While the door slides along the wall only its padded outline is shown; for other drags both
    // leaves are outlined.
    Qry_PaddedRect(dc, 2).Rira(dc);
    return;
  }
  for (int leaf = 1; leaf <= 2; ++leaf) {
    cfRect rect;
    if (Qry_LeafRectOf(rect, leaf)) rect.Rira(dc);
  }
}

// ---- Queries ----

LRect seFrenchDoor::LeavesBox(int h, std::int32_t grow) const {
  // Starting from the element rectangle keeps the opening in the box even when both leaves are
  // closed and have no arc.
  LRect box = QuadBoundRect(Qry_ElementRect().Rect().corners);
  for (int leaf = 1; leaf <= 2; ++leaf) {
    cfRect rect;
    if (Qry_LeafRectOf(rect, leaf)) door_kinds::JoinRect(box, rect);
    olArc arc;
    if (Qry_SwingArc(arc, h, leaf)) door_kinds::JoinArc(box, arc, grow);
  }
  return box;
}

LRect seFrenchDoor::Qry_BoundRect() const {
  // Without a drawing context twice the thickness stands in for the arc's h, so a thickness of 40
  // shifts the arc's closed end by 40. The product is formed in 64 bits and clamped to avoid
  // overflow.
  return LeavesBox(door_kinds::Clamp32(2 * std::int64_t{leafThickness}), 0);
}

LRect seFrenchDoor::Qry_ExtentRect(SDC* dc, int /*flag*/) const {
  if (dc == nullptr) return Qry_BoundRect();
  // The arcs are drawn with a wide pen, so their boxes grow by half the swing width.
  return LeavesBox(door_kinds::CurrentPenWidth(*dc), door_kinds::HalfSwingWidth(dc->scale));
}

bool seFrenchDoor::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The tolerance applies to the leaves only; the opening must really contain the point, and the
  // arcs are not tested.
  if (door_kinds::InsideRect(Qry_ElementRect(), point)) return true;
  for (int leaf = 1; leaf <= 2; ++leaf) {
    cfRect rect;
    if (Qry_LeafRectOf(rect, leaf) && door_kinds::RectHit(rect, point, tolerance)) return true;
  }
  return false;
}

std::wstring seFrenchDoor::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  return door_kinds::OpenTooltip(activeLeaf, leafPos1, leafPos2);
}

// ---- Handles and dragging ----

void seFrenchDoor::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  olLn line;
  Qry_LeafLine(line, 1);
  // The handle numbers 1 and 2 are leaf numbers, since the grab passes its index to Qry_LeafLine
  // as the leaf.
  line.BuildEndHandle(dc, cache->Handles, 1, true, 0, 0);
  Qry_LeafLine(line, 2);
  line.BuildEndHandle(dc, cache->Handles, 2, true, 0, 0);
}

int seFrenchDoor::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  return GrabLineHandle(
      point, dc, [this](olLn& line, int index) { Qry_LeafLine(line, index); }, kDragLeaf1,
      kDragLeaf2);
}

void seFrenchDoor::DragOffset(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::DragOffset(point);
    return;
  }
  const int leaf = tracker->DragKind == kDragLeaf1 ? 1 : tracker->DragKind == kDragLeaf2 ? 2 : 0;
  if (leaf == 0) return;
  olLn line;
  SPoint hinge;
  // The hinge depends on the sign of the angle stored so far, so each move measures from the side
  // the leaf was last on.
  Qry_HingeLine(line, hinge, leaf);
  // Leaf 1 runs A' -> M, leaf 2 M -> B'; both measure from the closed free end M.
  const SPoint base = leaf == 1 ? line.Qry_StartPoint() : line.Qry_EndPoint();
  const SPoint middle = leaf == 1 ? line.Qry_EndPoint() : line.Qry_StartPoint();
  const std::int32_t angle = SignedAngle(hinge, base, middle, point);
  (leaf == 1 ? leafPos1 : leafPos2) = angle;
}

void seFrenchDoor::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr) return;
  if (tracker->DragKind == kDragAlong) {
    seWallElement::Ntfy_dragMove(event, machine);
    return;
  }
  const int leaf = tracker->DragKind == kDragLeaf1 ? 1 : tracker->DragKind == kDragLeaf2 ? 2 : 0;
  SDC* dc = event.Qry_Dc();
  // Shows the leaves at their old angles and must run before DragOffset changes them; the matching
  // call at the end shows the new ones.
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  bool snapped = event.xLocked != 0 || event.yLocked != 0;
  if ((event.keyFlags & key_flags::kControl) != 0 && !snapped && leaf != 0) {
    olLn line;
    SPoint hinge;
    Qry_HingeLine(line, hinge, leaf);
    const SPoint middle = leaf == 1 ? line.Qry_EndPoint() : line.Qry_StartPoint();
    // With Control held, the point itself is moved to a 15 degree step and written back to the
    // event with both axes locked.
    event.point = SPoint::SnapTo15DegreesAlongLine(event.point, hinge, middle);
    event.xLocked = 1;
    event.yLocked = 1;
    snapped = true;
  }
  DragOffset(event.point);
  // A point already locked keeps its exact angle. Otherwise the angle just stored by DragOffset is
  // pulled in: 2 becomes 0 and 89 becomes 90.
  if (!snapped && leaf != 0) {
    std::int32_t& angle = leaf == 1 ? leafPos1 : leafPos2;
    angle = door_kinds::SnapLeafAngle(angle);
  }
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

std::unique_ptr<kShape> seFrenchDoor::Clone(CloneContext* /*context*/) const {
  return std::make_unique<seFrenchDoor>(*this);
}
