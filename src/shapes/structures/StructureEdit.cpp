// The structure under the mouse: selecting a wall or an opening, the rotation handle, and moving
// or turning the whole plan, which ends as one command.
#include <cstdint>
#include <memory>

#include "foundation/FreeSub.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "settings/SnapRotation.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureDragOut.h"
#include "shapes/structures/Wall.h"

namespace structure_edit {
namespace {

// Turns mouse events into selecting, moving and turning. SelectAt keeps the focused member, its
// highlight and the shown dimension lines in step with the pointer. A drag starts in
// Qry_HandleGrab or Ntfy_dragBegin, which set up a tracker in Style; DragOffset then changes only
// frame_, and Ntfy_dragEnd turns the outcome into a command and removes the tracker. While a
// member is focused the drag belongs to it, and the command holds a snapshot of the whole
// structure instead of an offset or an angle.
constexpr double kTurnFull = 6.28318531;
constexpr int kPickPixels = 3;
// Drag tracker states: an element's drag, a move of the plan, a turn.
constexpr std::int32_t kDragElement = 0;
constexpr std::int32_t kDragMove = 1;
constexpr std::int32_t kDragRotate = 14;
// The rotation handle's handle kind and its cursor's priority.
constexpr std::int32_t kRotationHandleKind = 3;
constexpr std::int32_t kRotationHandlePriority = 3;
// Bit of the second flag word a move clears.
constexpr std::uint32_t kMovedClears = 0x02;

// The difference is taken in 64 bits, so even -2000000000 to 2000000000 gives 0 without overflow.
// An odd size rounds toward the low edge: 10 to 15 gives 12.
SPoint CentreOf(const LRect& rect) {
  const auto half = [](std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>(low + (static_cast<std::int64_t>(high) - low) / 2);
  };
  return SPoint(half(rect.left, rect.right), half(rect.bottom, rect.top));
}

void UpdateWindow(const kEvent& event) {
  if (EditorWindow* window = event.Qry_Window()) window->UpdateWindow();
}

}  // namespace
}  // namespace structure_edit

using namespace structure_edit;

// ---- Selection ----

kShape* scStructure::SelectAt(event_mouse& event) {
  // Used when the event brings no context, because the selection calls below need one to refer to.
  kEventContext scratch;
  kEventContext* context = event.Qry_Context();
  kEventContext& ctx = context != nullptr ? *context : scratch;
  // The previous point is also what Ntfy_dragBegin gives the tracker, so the member selected is
  // the one where the drag starts.
  const SPoint& at = event.previous;
  const double tolerance = kEventContext::DeviceTolerance(event.Qry_Dc(), kPickPixels);
  kShape* hit = nullptr;
  const auto members = walls_.Members();
  // Searches from the tail, so the later of two overlapping members wins. An opening is dropped in
  // behind its wall and is therefore found before it.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if ((*it)->Qry_HitOutline(at, tolerance)) {
      hit = it->get();
      break;
    }
  }
  kShape* focused = Qry_FocusedElement();
  // A second click on the focused member changes nothing, which spares erasing and redrawing its
  // lines.
  if (focused != nullptr && focused == hit) return hit;
  SDC* dc = event.Qry_Dc();
  if (focused != nullptr) {
    // The focused element's lines go; without a new one the structure's own show.
    if (dc != nullptr) EraseHighlight(*focused, *dc);
    walls_.DeselectAll(ctx);
    FreeHandles();
    if (hit == nullptr) {
      if (dc != nullptr) RiraActive(*dc);
      RefreshRotationHandle(event);
      return nullptr;
    }
  } else if (hit == nullptr) {
    return nullptr;
  }
  // The shown lines go and the hit wall's or opening's show under the highlight style.
  if (dc != nullptr) EraseAllShownDims(*dc);
  walls_.SelectAndRedraw(*hit, ctx);
  if (dc != nullptr) ShowMemberDims(*hit, *dc);
  // The rotation handle belongs to the plan as a whole, so its spot is repainted when focus enters
  // or leaves the members, not when it passes from one member to another.
  if (focused == nullptr) RefreshRotationHandle(event);
  return hit;
}

void scStructure::RefreshRotationHandle(const kEvent& event) {
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  if (dc == nullptr) return;
  // Recalculate clears the stored point, so it may have to be worked out again first.
  if (handlePoint_ == nullptr) Qry_HandlePoint(*dc);
  if (context == nullptr || handlePoint_ == nullptr) return;
  const SPoint& at = *handlePoint_;
  // One unit on each side of the point, with top above bottom because logical y grows upward.
  context->InvalidateLogicalRect(LRect{at.x - 1, at.y + 1, at.x + 1, at.y - 1});
}

void scStructure::Ntfy_toolActivate(kEvent& event) {
  if (auto* mouse = dynamic_cast<event_mouse*>(&event)) SelectAt(*mouse);
}

int scStructure::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == event_mouse::kLeftUp) {
    SelectAt(event);
    return 1;
  }
  if (event.kind == event_mouse::kMove && (event.keyFlags & key_flags::kControl) != 0) {
    // The member found is dragged out as a tool, pending paints flushed first.
    kShape* member = SelectAt(event);
    kEventContext* context = event.Qry_Context();
    // Still returns 1 when no member was found, so a control drag over an empty spot does not
    // reach kShape's handling.
    if (member == nullptr || context == nullptr) return 1;
    UpdateWindow(event);
    const SDC* dc = event.Qry_Dc();
    const kDrawing* drawing = machine.Qry_Drawing();
    // Copied by value, since the last choice is a temporary.
    const kScale scale = dc != nullptr        ? dc->scale
                         : drawing != nullptr ? drawing->Qry_Scale()
                                              : kScale{};
    structure_drag::HandOver(*member, scale, *context);
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- The rotation handle ----

void scStructure::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr || Qry_CanRotate() == 0) return;
  handlePoint_.reset();
  // Also stores the point in handlePoint_. Qry_HandleGrab recognises the rotation handle by
  // comparing positions with it, so the two must come from the same calculation.
  const SPoint at = Qry_HandlePoint(dc);
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      at, at, 0u, ids::cursors::kRotate, kRotationHandlePriority, kRotationHandleKind, dc, -1));
}

// ---- Moving and turning ----

int scStructure::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  // The method is const but sets up the tracker and may fill the handle cache, hence the cast.
  auto& self = const_cast<scStructure&>(*this);
  if (kShape* focused = Qry_FocusedElement()) {
    // A focused member decides alone whether it was grabbed; the structure then just adds its own
    // tracker, whose start state Ntfy_dragEnd needs.
    if (focused->Qry_HandleGrab(point, dc) == 0) return 0;
    self.Style.EnsureDragTracker(self, Qry_BoundRect(), kDragElement, point);
    return 1;
  }
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* taken = nullptr;
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    if ((*it)->HitTest(point)) {
      taken = it->get();
      break;
    }
  }
  // Only a handle at the stored rotation point starts a turn. Any other one, or no stored point,
  // counts as no grab.
  if (taken == nullptr || handlePoint_ == nullptr || !(taken->position == *handlePoint_)) return 0;
  ksDragTracker* tracker =
      self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragRotate, point);
  tracker->DragKind = kDragRotate;
  tracker->Pivot = CentreOf(frame_.Qry_BoundRect());
  // The handle's angle at the start, which Ntfy_dragEnd subtracts: starting at 30 degrees and
  // ending at a snapped 75 makes a turn of 45.
  tracker->HandleParams.value = kTurnFull - AngleOfLine(tracker->Pivot, *handlePoint_);
  tracker->LastPoint = point;
  if (dc != nullptr) self.EraseAllShownDims(*dc);
  return 1;
}

ksDragTracker* scStructure::Ntfy_dragBegin(event_mouse& event) {
  // Selection comes first, because the focus it leaves decides whether a member or the whole plan
  // is dragged.
  SelectAt(event);
  UpdateWindow(event);
  // Set up even if a member takes over, since Ntfy_dragEnd reads the start extent and snapshot
  // from the structure's own tracker.
  ksDragTracker* tracker =
      Style.EnsureDragTracker(*this, Qry_ExtentRect(event.Qry_Dc(), 0), kDragMove, event.previous);
  if (kShape* focused = Qry_FocusedElement()) return focused->Ntfy_dragBegin(event);
  if (SDC* dc = event.Qry_Dc()) EraseAllShownDims(*dc);
  tracker->LastPoint = event.previous;
  return tracker;
}

void scStructure::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragMove) {
    // Moves by the step since the last call, so LastPoint has to be updated each time: x going
    // from 100 to 110 to 125 moves the frame by 10, then 15.
    frame_.Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
  } else if (tracker->DragKind == kDragRotate) {
    const double turn = SnapRotationAngle(kTurnFull - AngleOfLine(tracker->Pivot, point));
    // Turns by the difference to the frame's present rotation, so steps do not add up: a frame at
    // 20 degrees with the pointer snapped to 45 turns by 25.
    frame_.RotateAbout(turn - frame_.Qry_Rotation(), frame_.Qry_CenterPoint());
  }
  tracker->LastPoint = point;
}

void scStructure::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (kShape* focused = Qry_FocusedElement()) {
    if (tracker != nullptr && context != nullptr)
      context->InvalidateLogicalRect(tracker->StartExtent);
    // Without a drag in progress on the member there is nothing to record.
    if (!focused->Qry_IsTracking()) return;
    if (context != nullptr) context->InvalidateExtentOf(*focused, 0);
    // The structure already holds the drag, but the command needs the state from before it. So the
    // present state is set aside, the start snapshot is restored and serialized, and the present
    // state is put back.
    const std::unique_ptr<GlobalBlock> current = CaptureState(*this);
    if (tracker != nullptr && tracker->StartSnapshot) {
      RestoreState(tracker->StartSnapshot.get());
      if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    }
    std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
    RestoreState(current.get());
    // The element's restored state is the one that holds the drag.
    focused = Qry_FocusedElement();
    if (focused == nullptr) return;
    // Commands the member adds go to this local machine and end with it, so the structure's
    // command below is the one that reaches the caller's machine.
    kCmdMachine own(machine.Qry_Drawing());
    focused->Ntfy_dragEnd(event, own);
    Style.RemoveDragTracker();
    // The wall may now lie nearer to the centre or farther from it, which changes its place in the
    // order.
    if (dynamic_cast<seWall*>(focused) != nullptr) OrderWalls();
    kEventContext scratch;
    walls_.SelectAndRedraw(*focused, context != nullptr ? *context : scratch);
    machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                    std::move(before), std::wstring_view{},
                                                    ids::strings::kMoveShapeLabel));
    return;
  }
  if (SDC* dc = event.Qry_Dc()) RiraSelected(*dc, 0);
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragMove) {
    // DragOffset moved only the frame, so the distance between the two centres is the move. It
    // must be read before frame_ is rebuilt from the members, which takes the shift out again.
    const SPoint moved = CentreOf(frame_.Qry_BoundRect());
    const SPoint start = CentreOf(tracker->StartBounds);
    frame_ = *Qry_FrameRect();
    machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                moved.x - start.x, moved.y - start.y));
    SetStateFlags(GetStateFlags() & ~kMovedClears);
  } else if (tracker->DragKind == kDragRotate) {
    // Worked out from the last point in the same way as in DragOffset, so the recorded turn
    // matches the one shown.
    const double turn =
        SnapRotationAngle(kTurnFull - AngleOfLine(tracker->Pivot, tracker->LastPoint)) -
        tracker->HandleParams.value;
    machine.AddCmd(std::make_unique<kCmdRotate>(machine.Qry_Drawing(), machine.Qry_Path(), turn,
                                                tracker->Pivot));
    frame_ = *Qry_FrameRect();
  }
  Style.RemoveDragTracker();
}
