// The station line's editing: handles, grabs, drags, the move command, events and broadcasts.
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "shapes/fm/StationLn.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kEndPriority = 3;
constexpr std::int32_t kRotatePriority = 2;
// Handle roles and kinds.
constexpr std::uint32_t kRoleRotate = 0;
constexpr std::uint32_t kRolePositive = 1;
constexpr std::uint32_t kRoleNegative = 2;
constexpr std::int32_t kKindEnd = 1;
constexpr std::int32_t kKindRotate = 2;

}  // namespace

// The rotation handle is added last on purpose or not, but the order matters: Qry_HandleGrab
// searches from the back, so that handle wins where it overlaps an end handle.
void kStationLn::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  const olLn baseline = Baseline();
  const SPoint p = baseline.Qry_StartPoint();
  const SPoint n = baseline.Qry_EndPoint();
  // Both end arrows take the line's angle plus half a turn.
  const double pointing = angle_ + kPi;
  cache->Handles.push_back(std::make_unique<CArrowHandlePoint>(
      p, p, pointing, kRolePositive, CHandlePoint::kCrossCursor, kEndPriority, kKindEnd, dc));
  cache->Handles.push_back(std::make_unique<CArrowHandlePoint>(
      n, n, pointing, kRoleNegative, CHandlePoint::kCrossCursor, kEndPriority, kKindEnd, dc));
  SPoint rotation = p;
  // The rotation handle sits a quarter of the positive arm in from the positive end: an arm of
  // 1000 puts it 250 units from p. For an arm below 4 the quarter is 0 and the handle stays on p.
  const std::int32_t quarter = positiveLength_ / 4;
  if (quarter != 0) rotation.MoveToward(n, quarter);
  cache->Handles.push_back(
      std::make_unique<CCircleHandlePoint>(rotation, rotation, kRoleRotate, ids::cursors::kRotate,
                                           kRotatePriority, kKindRotate, dc, -1));
}

int kStationLn::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kStationLn&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // The cache is built on demand, which needs a device. Without a cache and a device nothing can
  // be grabbed.
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    // The extent is taken before the tracker is made, so it describes the line as it stood when
    // the drag began.
    const LRect extent = Qry_ExtentRect(dc, 0);
    switch (handle.roleFlags) {
      case kRoleRotate: {
        ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kDragRotate, point);
        // The handle's angle as seen from the origin is kept as the reference from which
        // DragOffset measures the turn.
        tracker->HandleParams.value = AngleOfLine(origin_, handle.position);
        tracker->Pivot = origin_;
        return 1;
      }
      case kRolePositive:
        (void)self.Style.EnsureDragTracker(self, extent, kDragPositiveEnd, point);
        return 1;
      case kRoleNegative:
        (void)self.Style.EnsureDragTracker(self, extent, kDragNegativeEnd, point);
        return 1;
      // A hit handle with an unknown role ends the search, and the handles beneath it are not
      // tried.
      default:
        return 0;
    }
  }
  return 0;
}

void kStationLn::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  switch (tracker->DragKind) {
    case kDragMove:
      // On the first step there is no last point yet, so the shift is measured from where the drag
      // started. Later steps add only the difference from the step before.
      if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
      Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
      tracker->LastPoint = point;
      return;
    case kDragPositiveEnd:
    case kDragNegativeEnd: {
      // Only the distance from the origin counts, not the direction: with the origin at (0, 0) the
      // point (300, 400) gives an arm of 500. Dragging past the origin therefore does not flip the
      // line.
      std::int32_t arm = RoundToInt(origin_.Distance(point));
      // Shorter arms are held at kMinArm, so an end cannot collapse onto the origin.
      if (arm <= kMinArm - 1) arm = kMinArm;
      if (tracker->DragKind == kDragPositiveEnd) {
        positiveLength_ = arm;
      } else {
        negativeLength_ = arm;
      }
      Ntfy_changed();
      return;
    }
    case kDragRotate:
      // Each step starts again from the snapshot, so the turn is applied to the starting angle.
      // Without this the turns of successive steps would add up.
      if (tracker->StartSnapshot) RestoreState(tracker->StartSnapshot.get());
      // The turn is the reference angle minus the present one. With a reference of 0.5, a present
      // angle of 0.2 and a starting angle of 1.0, the new angle is 1.3.
      angle_ = NormalizeAngle(tracker->HandleParams.value - AngleOfLine(origin_, point) + angle_);
      Ntfy_changed();
      return;
    default:
      return;
  }
}

void kStationLn::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  // The event is snapped before the base class handles it, so the drag works with the snapped
  // point. Other kinds of drag keep the free point.
  if (tracker != nullptr && tracker->DragKind == kDragRotate) event.SnapToAxis(origin_);
  kShape::Ntfy_dragMove(event, machine);
}

void kStationLn::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  // Only a move is finished here. Arm and rotation drags, and a missing tracker, go to the base
  // class.
  if (tracker == nullptr || tracker->DragKind != kDragMove) {
    kShape::Ntfy_dragEnd(event, machine);
    return;
  }
  // The moved bounds must be read before the snapshot is restored, or the shift would come out as
  // 0.
  const LRect now = Qry_BoundRect();
  const LRect& start = tracker->StartBounds;
  // The shift is the difference between the centres of the two bounds: from 0..100 to 30..130 the
  // centre goes from 50 to 80, which gives dx = 30.
  const std::int32_t dx =
      (now.left + (now.right - now.left) / 2) - (start.left + (start.right - start.left) / 2);
  const std::int32_t dy =
      (now.bottom + (now.top - now.bottom) / 2) - (start.bottom + (start.top - start.bottom) / 2);
  // The line goes back to its starting place because the command carries the whole shift. Left
  // where it is, it would be moved twice.
  if (tracker->StartSnapshot) RestoreState(tracker->StartSnapshot.get());
  if (kEventContext* context = event.Qry_Context()) {
    context->InvalidateLogicalRect(tracker->StartExtent);
  }
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy));
  // The tracker goes last, since the start bounds, the snapshot and the start extent are all read
  // from it.
  Style.RemoveDragTracker();
}

int kStationLn::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // The cast gives null for an event that is no command, and such events fall through to the base
  // class.
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(ids::commands::kProperties)) {
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kStationLineProperties),
        std::vector<unsigned>{kCmdEditShape::kPageLine}, std::wstring_view{}));
    return 1;
  }
  return kShape::Ntfy_event(event, machine);
}

int kStationLn::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  // Menu 2553 does not ship: the window finds no such menu and shows none.
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  // The line shows no menu itself. It leaves the menu's id and the place in the context for the
  // window to pick up.
  context->popupMenu = kContextMenu;
  context->popupPoint = event.point;
  return 1;
}

int kStationLn::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                               kBroadcastResources* resources) {
  // This broadcast ends here, while OPTCHANGE below renews the print flags and still goes on to
  // the base class.
  if (name == L"FMPRINT_MARKERS") {
    UpdatePrintFlags();
    return 0;
  }
  if (name == L"OPTCHANGE") UpdatePrintFlags();
  return kShape::Ntfy_broadcast(name, text, resources);
}
