// The street dragged: the whole street, a handle of its profile or the selected component (the
// name when the drag starts on it), and the handles shown for them.
#include <cstdint>
#include <utility>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/OffsetArc.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"

namespace strt_drag {
namespace {

// The tracker's kind of a drag of the whole street.
constexpr int kDragWhole = 1;
// The kind of the street's tracker while a component drags.
constexpr int kDragComponent = 0;
// An offset arc shifted by less than this (feet) becomes flat at the drag's end.
constexpr double kFlatteningFeet = 0.5;

}  // namespace
}  // namespace strt_drag

using namespace strt_drag;

// Control skips the test for the name, so a Control press on the name is treated like a press
// elsewhere on the street. The event may carry no context; the local one then stands in, because
// DeselectAll takes a reference.
ksDragTracker* kStrt::Ntfy_dragBegin(event_mouse& event) {
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  kEventContext none;
  kEventContext& selection = context != nullptr ? *context : none;
  kSCName* name = components_.Qry_Name();
  const bool control = (event.keyFlags & key_flags::kControl) != 0;
  if (!control && name != nullptr &&
      name->Qry_HitOutline(event.point, street_edit::HitTolerance(dc))) {
    if (Qry_SelectedComponent() != name) {
      // FreeHandles finds the component through the current selection, so it runs before
      // DeselectAll. In the reverse order the old component would keep its handles.
      FreeHandles();
      components_.DeselectAll(selection);
      linear_edit::InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
      components_.Select(*name);
    }
    return name->Ntfy_dragBegin(event);
  }
  // A drag not started on the name belongs to the street, so a component still selected here would
  // make DragOffset and Ntfy_dragEnd turn to it instead.
  if (Qry_SelectedComponent() != nullptr) {
    FreeHandles();
    components_.DeselectAll(selection);
  }
  return kShape::Ntfy_dragBegin(event);
}

// Grabbing attaches the street's drag tracker: the state a grab starts is part of the street.
int kStrt::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kStrt&>(*this);
  if (kStComp* selected = Qry_SelectedComponent()) {
    // The component's own handle number stays with the component. The caller sees only 0 for a
    // miss or 1 for a grab, and the street gets a tracker of its own beside it.
    if (selected->Qry_HandleGrab(point, dc) == 0) return 0;
    self.Style.EnsureDragTracker(self, bounds_, kDragComponent, point);
    return 1;
  }
  return linear_edit::GrabFigureHandle(self, profile_, point, dc);
}

void kStrt::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (ksDragTracker* tracker = Style.Qry_DragTracker()) profile_.Ntfy_trackPoint(*tracker, event);
  kShape::Ntfy_dragMove(event, machine);
}

// With a component selected the street itself stays put: the point goes to the component if it is
// tracking, and is otherwise ignored.
void kStrt::DragOffset(const SPoint& point) {
  if (kStComp* selected = Qry_SelectedComponent()) {
    if (selected->Qry_IsTracking()) selected->DragOffset(point);
    return;
  }
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // Until the first move LastPoint holds the kNoPoint mark in x, and the first step has to be
  // measured from where the drag started.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  if (tracker->DragKind == kDragWhole) {
    // Offset takes a step, not a total. A drag from x 100 through 130 to 150 shifts by 30 and then
    // by 20, which adds up to 50 only because LastPoint follows each move.
    Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
    tracker->LastPoint = point;
    return;
  }
  // Any other kind is passed on as the profile's handle, with the parameters kept in the tracker.
  // It gets the point itself rather than a step, so LastPoint is not advanced here.
  profile_.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                      tracker->HandleParams.value, tracker->HandleParams.ints[1],
                      tracker->HandleParams.ints[2]);
  LayoutComponents();
}

void kStrt::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kStComp* selected = Qry_SelectedComponent();
  if (selected != nullptr && selected->Qry_IsTracking()) {
    // The component's id is on the machine's path only while the component ends its drag; push and
    // pop must stay paired.
    machine.PushPath(selected->Qry_Id());
    selected->Ntfy_dragEnd(event, machine);
    machine.PopPath();
    // This branch does not reach kShape::Ntfy_dragEnd, so the street's tracker is removed here.
    // Left in place, it would keep Qry_IsTracking true.
    Style.RemoveDragTracker();
  } else {
    // An empty rectangle drops the cached extent; the next Rira fills it again.
    extentCache_ = LRect();
    // The drag kind is read before kShape::Ntfy_dragEnd is called, while the tracker is still at
    // hand.
    const ksDragTracker* tracker = Style.Qry_DragTracker();
    if (tracker != nullptr && (tracker->DragKind == olOffsetArc::kFirstShiftHandle ||
                               tracker->DragKind == olOffsetArc::kSecondShiftHandle)) {
      // An offset arc shifted by less than half a foot becomes flat.
      const kScale scale = linear_edit::ScaleOf(event, machine);
      profile_.ClearOffsetBelow(scale.ValueToLu(kFlatteningFeet, kScale::kRealFoot));
    }
    // The layout follows the flattening so that the components are placed along the final profile.
    LayoutComponents();
    kShape::Ntfy_dragEnd(event, machine);
  }
  // EnsureHandles builds a cache only when there is none, so the old one must go for handles to
  // appear at the new positions.
  FreeHandles();
  street_edit::AddRecalcStreets(machine);
}

// ---- Handles ----

int kStrt::Qry_HandleCursor(kEvent& event, kEventContext& context) {
  if (kStComp* selected = Qry_SelectedComponent())
    return selected->Qry_HandleCursor(event, context);
  return kShape::Qry_HandleCursor(event, context);
}

void kStrt::RiraHandles(SDC& dc) {
  if (kStComp* selected = Qry_SelectedComponent()) {
    selected->RiraHandles(dc);
    return;
  }
  kShape::RiraHandles(dc);
}

void kStrt::EnsureHandles(SDC& dc) {
  if (kStComp* selected = Qry_SelectedComponent()) {
    selected->EnsureHandles(dc);
    return;
  }
  if (Style.Qry_HandleCache() == nullptr) Style.EnsureHandleCache(*this, dc);
}

// The street's own cache goes even when a component is selected, so neither set outlives a change
// of selection.
void kStrt::FreeHandles() {
  if (kStComp* selected = Qry_SelectedComponent()) selected->FreeHandles();
  Style.RemoveHandleCache();
}

void kStrt::Ntfy_changed() {
  if (kStComp* selected = Qry_SelectedComponent()) selected->Ntfy_changed();
  extentCache_ = LRect();
  kShape::Ntfy_changed();
}

// Either tracker counts: the street's own, or that of a selected component, which can be dragging
// without one on the street.
bool kStrt::Qry_IsTracking() const {
  if (Style.Qry_DragTracker() != nullptr) return true;
  const kStComp* selected = Qry_SelectedComponent();
  return selected != nullptr && selected->Qry_IsTracking();
}

// Fills an existing cache only; without one the call does nothing.
void kStrt::CollectHandles(SDC& dc) {
  if (ksHandleCache* cache = Style.Qry_HandleCache()) profile_.BuildHandles(dc, cache->Handles);
}
