// The network host in the editor: selecting a child, the mouse, keys, commands, the width word
// and dragging a child or the whole host.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/coll/ShapeManager.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/network/NetElement.h"
#include "shapes/network/NetHost.h"
#include "shapes/network/NetLine.h"

namespace {

// In device pixels. SelectAt multiplies it by the context's units per pixel, so 15 units per pixel
// give a reach of 45.
constexpr int kPickPixels = 3;

// Does nothing for an event that carries no window.
void UpdateWindow(const kEvent& event) {
  if (EditorWindow* window = event.Qry_Window()) window->UpdateWindow();
}

}  // namespace

// The snapshot must hold the host as it was before the edit, so callers take it first, change the
// host and call this last. Ownership of the block passes to the command.
void kNetHost::AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot,
                        unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

// The caller passes a snapshot taken before the drop; it becomes the undo state once the child is
// in the collection and selected.
void kNetHost::AddDropped(std::unique_ptr<kShape> added, event_OLEDrag& event, kCmdMachine& machine,
                          std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  kEventContext* context = event.Qry_Context();
  // The old extent is invalidated first, because the new child and the geometry refresh can change
  // what Qry_ExtentRect returns.
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(event.Qry_Dc(), 0));
  added->InheritStyle(&Style);
  // The collection takes over the pointer below and leaves added empty, so the selection at the
  // end needs this raw one.
  kShape* raw = added.get();
  const bool line = dynamic_cast<kNetLine*>(raw) != nullptr;
  Net().AddTail(std::move(added));
  if (line) SortLines();
  RefreshGeometry();
  // The selection calls take a context by reference. An event without one gets this local, whose
  // contents are dropped on return.
  kEventContext scratch;
  kEventContext& ctx = context != nullptr ? *context : scratch;
  if (Qry_SelectedChild() != nullptr) Net().DeselectAll(ctx);
  // The host itself is selected in the drawing before the new child is selected inside it; the
  // layers are cleared first so that no other selection remains beside it.
  if (kDrawing* drawing = machine.Qry_Drawing()) {
    drawing->DeselectAllLayers(ctx);
    drawing->SelectByIdPath(machine.Qry_Path(), ctx);
  }
  Net().SelectAndRedraw(*raw, ctx);
  AddMorph(machine, std::move(snapshot), label);
}

// ---- Selection ----

void kNetHost::SelectChild(kShape* child) {
  // A null child just clears the selection. The local context means that nothing these calls
  // collect reaches an event's context.
  kEventContext scratch;
  Net().DeselectAll(scratch);
  kShape::FreeHandles();
  if (child != nullptr) Net().SelectAndRedraw(*child, scratch);
}

// Returns the child now selected, or null after a miss, which also clears the selection. Clicks,
// tool activation, Ctrl moves and the start of a drag all come through here.
kShape* kNetHost::SelectAt(event_mouse& event) {
  kEventContext scratch;
  kEventContext* context = event.Qry_Context();
  kEventContext& ctx = context != nullptr ? *context : scratch;
  SDC* dc = event.Qry_Dc();
  // Without a device context a unit counts as a pixel: the tolerance is then 3, or 12 in touch
  // mode.
  double tolerance = kPickPixels * (dc != nullptr ? dc->luPerPixel : 1.0);
  if (Qry_TouchScreenMode() != 0) tolerance *= 4;
  // The test uses the event's previous point, the one Ntfy_dragBegin also treats as the place
  // where the button went down.
  const SPoint& at = event.previous;
  kShape* hit = nullptr;
  const auto members = Net().Members();
  // Searched from the tail, so where two children overlap the one later in the collection wins.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if ((*it)->Qry_HitOutline(at, tolerance)) {
      hit = it->get();
      break;
    }
  }
  kShape* selected = Qry_SelectedChild();
  // Hitting the selected child again changes nothing; leaving here keeps its handles and avoids a
  // repaint.
  if (selected != nullptr && selected == hit) return hit;
  if (selected != nullptr) {
    Net().DeselectAll(ctx);
    FreeHandles();
  }
  if (hit != nullptr) Net().SelectAndRedraw(*hit, ctx);
  // The whole host is repainted only when the selection goes from none to some or back. A switch
  // between two children skips this.
  if ((selected == nullptr) != (hit == nullptr) && context != nullptr) {
    const LRect area = Qry_ExtentRect(dc, 0);
    const auto grow =
        static_cast<std::int32_t>(Qry_SelectRepaintGrow() * (dc != nullptr ? dc->luPerPixel : 1.0));
    // The top is the larger y, so growing adds to it and subtracts from the bottom: left 100, top
    // 500, right 300, bottom 200 grown by 10 become 90, 510, 310, 190.
    context->InvalidateLogicalRect(
        LRect{area.left - grow, area.top + grow, area.right + grow, area.bottom - grow});
  }
  return hit;
}

// An activation by anything but a mouse event leaves the selection as it is.
void kNetHost::Ntfy_toolActivate(kEvent& event) {
  if (auto* mouse = dynamic_cast<event_mouse*>(&event)) SelectAt(*mouse);
}

void kNetHost::Ntfy_toolLeave() {
  kEventContext context;
  Net().DeselectAll(context);
  kShape::FreeHandles();
}

// ---- Mouse ----

bool kNetHost::Qry_TakesRightUp(const kShape& /*child*/) const { return true; }

// By default nothing is handed over, so a Ctrl move over a child ends with the child merely
// selected.
void kNetHost::HandOverDrag(kShape& /*child*/, kEventContext& /*context*/) {}

int kNetHost::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  // A left release counts as handled even when it hits no child.
  if (event.kind == event_mouse::kLeftUp) {
    SelectAt(event);
    return 1;
  }
  if (event.kind == event_mouse::kRightUp) {
    const kShape* child = Qry_SelectedChild();
    // A claimed right release stops here and the base class does not see it. The default claims it
    // for every child, so only an override lets it through.
    if (child != nullptr && Qry_TakesRightUp(*child)) return 1;
    return kShape::Ntfy_mouseClick(event, machine);
  }
  if (event.kind == event_mouse::kMove && (event.keyFlags & key_flags::kControl) != 0) {
    kShape* child = SelectAt(event);
    kEventContext* context = event.Qry_Context();
    if (child == nullptr || context == nullptr) return 1;
    // The window is updated after the selection change and before the drag leaves this host.
    UpdateWindow(event);
    HandOverDrag(*child, *context);
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- Keys ----

int kNetHost::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  // Only a key press with a child selected is treated here. Arrow keys go to the child, Delete
  // falls out of the switch to the removal below, and the rest goes to the base class.
  kShape* child = Qry_SelectedChild();
  if (event.kind != event_keyboard::kKeyDown || child == nullptr)
    return kShape::Ntfy_keyboard(event, machine);
  switch (event.keyCode) {
    case layer_cmd::kKeyLeft:
    case layer_cmd::kKeyUp:
    case layer_cmd::kKeyRight:
    case layer_cmd::kKeyDown:
      return DispatchKeyboard(*child, event, machine);
    case layer_cmd::kKeyDelete:
      break;
    default:
      return kShape::Ntfy_keyboard(event, machine);
  }
  auto* line = dynamic_cast<kNetLine*>(child);
  if (line != nullptr) {
    std::vector<kNetLine*> lines;
    // With two lines the key is swallowed and no undo step is made; with three, one may go.
    CollectNetLines(lines);
    // A network keeps at least two lines.
    if (lines.size() < 3) return 1;
  }
  // Taken after the last early return and before the first change, so it holds the complete host
  // for undo.
  auto snapshot = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  // The id is read now because the child is destroyed in the removal loop.
  const std::int32_t id = child->GetId();
  std::vector<std::int32_t> ids{id};
  if (line != nullptr) {
    std::vector<kNetElement*> elements;
    CollectNetElements(id, elements);
    for (const kNetElement* element : elements) ids.push_back(element->GetId());
  }
  kEventContext scratch;
  // Deselecting comes first so that the selection does not refer to a child about to be removed.
  Net().DeselectAll(context != nullptr ? *context : scratch);
  kShape::FreeHandles();
  for (std::int32_t each : ids) {
    // Remove hands over ownership, which keeps the shape alive until its extent has been
    // invalidated; it is destroyed at the end of the pass.
    std::unique_ptr<kShape> removed = Net().Remove(each);
    if (removed != nullptr && context != nullptr)
      context->InvalidateLogicalRect(removed->Qry_ExtentRect(dc, 0));
  }
  RefreshGeometry();
  AddMorph(machine, std::move(snapshot),
           line != nullptr ? ids::strings::kDeleteSideLabel : ids::strings::kFormDeleteShape);
  return 1;
}

// ---- Commands ----

int kNetHost::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // A selected child gets the event and its answer is final, so the host's own properties command
  // is reached only with no child selected.
  if (kShape* child = Qry_SelectedChild()) return DispatchEvent(*child, event, machine);
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(ids::commands::kProperties)) {
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(), Qry_PropertiesTitle(),
        std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageText},
        std::wstring_view{}));
    return 1;
  }
  return kShape::Ntfy_event(event, machine);
}

// Returns false when the limited width equals the current one; no snapshot is taken and no command
// added then.
bool kNetHost::SetWidthWord(event_shapeAttrib& event, kCmdMachine& machine, std::int32_t least,
                            std::int32_t current) {
  std::int32_t width = event.number1;
  const SDC* dc = event.Qry_Dc();
  const kDrawing* drawing = machine.Qry_Drawing();
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t most = scale.LuToRealRounded(200);
    // The upper bound is raised to least where the scale makes it smaller, since std::clamp needs
    // ordered bounds. If 200 twips come to 200 units and least is 20, then 500 becomes 200 and 5
    // becomes 20.
    width = std::clamp(width, least, std::max(least, most));
  }
  if (width == current) return false;
  // Snapshot and invalidation both need the old width, so they precede SetLineWeight.
  auto snapshot = SerializeToMemory(*this);
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(Qry_ExtentRect(event.Qry_Dc(), 0));
  Style.SetLineWeight(width);
  AddMorph(machine, std::move(snapshot), ids::strings::kSetWidthLabel);
  return true;
}

// ---- Dragging ----

int kNetHost::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr || child->Qry_HandleGrab(point, dc) == 0) return 0;
  // The query is const, yet a grab must leave a tracker in the host's style, hence the cast. The
  // child's drag steps look there for the start snapshot.
  auto& self = const_cast<kNetHost&>(*this);
  self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kChildDrag, point);
  return 1;
}

ksDragTracker* kNetHost::Ntfy_dragBegin(event_mouse& event) {
  SelectAt(event);
  UpdateWindow(event);
  // Asked for even when a child will be dragged, because the child's steps and Ntfy_dragEnd
  // restore the host from this tracker's start snapshot.
  ksDragTracker* tracker =
      Style.EnsureDragTracker(*this, Qry_ExtentRect(event.Qry_Dc(), 0), kWholeDrag, event.previous);
  if (kShape* child = Qry_SelectedChild()) {
    // The child is grabbed where the button went down, not where the first move came.
    const SPoint moved = event.point;
    event.point = event.previous;
    ksDragTracker* own = child->Ntfy_dragBegin(event);
    event.point = moved;
    return own;
  }
  // DragOffset measures its first step from here, so the movement since the press is not lost.
  tracker->LastPoint = event.previous;
  return tracker;
}

void kNetHost::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr) {
    kShape::Ntfy_dragMove(event, machine);
    return;
  }
  // The host passes itself along, which spares the child a search for its parent. A child of
  // another type does not move.
  if (auto* line = dynamic_cast<kNetLine*>(child)) {
    line->DragMoveIn(event, *this);
  } else if (auto* element = dynamic_cast<kNetElement*>(child)) {
    element->DragMoveIn(event, *this);
  }
}

void kNetHost::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr || tracker->DragKind != kWholeDrag) return;
  // Moves by the difference since the last call: from (100, 100) to (130, 90) shifts the rect by
  // 30, -10. Storing the point afterwards makes a repeated call at the same place shift by
  // nothing.
  rect_.Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
  tracker->LastPoint = point;
}

void kNetHost::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (kShape* child = Qry_SelectedChild()) {
    // The child was not being dragged, so just the host's tracker is dropped and no undo step
    // arises.
    if (!child->Qry_IsTracking()) {
      Style.RemoveDragTracker();
      return;
    }
    if (context != nullptr) {
      context->InvalidateExtentOf(*this, 0);
      context->InvalidateExtentOf(*child, 0);
    }
    // The id outlasts the two restores below; the child is looked up again by it instead of
    // through the old pointer.
    const std::int32_t childId = child->GetId();
    // The host is taken back to the drag's start, serialized there for undo, then returned to this
    // captured end state.
    const std::unique_ptr<GlobalBlock> current = CaptureState(*this);
    int kind = 0;
    // Read before the restores and before the child's own drag end, while its tracker still tells
    // which kind of drag it was.
    if (const ksDragTracker* own = child->GetStyle().Qry_DragTracker()) kind = own->DragKind;
    if (tracker != nullptr && tracker->StartSnapshot) {
      RestoreState(tracker->StartSnapshot.get());
      if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    }
    // The line's length at the start of the drag, for FinishChildDrag; it stays 0 for a child that
    // is not a line.
    double before = 0.0;
    kShape* atStart = nullptr;
    if (Net().Lookup(childId, atStart)) {
      if (const auto* line = dynamic_cast<const kNetLine*>(atStart))
        before = line->Qry_Defined().Qry_Length();
    }
    // Has to run between the two restores, while the host is in its start state.
    std::unique_ptr<GlobalBlock> undo = SerializeToMemory(*this);
    RestoreState(current.get());
    child = nullptr;
    Net().Lookup(childId, child);
    if (child == nullptr) return;
    // The child's drag end may add commands of its own. They go to this throwaway machine, so the
    // one step added below covers the drag.
    kCmdMachine discarded(machine.Qry_Drawing());
    child->Ntfy_dragEnd(event, discarded);
    Style.RemoveDragTracker();
    FinishChildDrag(*child, kind, before);
    kEventContext scratch;
    Net().SelectAndRedraw(*child, context != nullptr ? *context : scratch);
    AddMorph(machine, std::move(undo), ids::strings::kMoveShapeLabel);
    return;
  }
  if (SDC* dc = event.Qry_Dc()) RiraSelected(*dc, 0);
  if (tracker == nullptr) return;
  if (tracker->DragKind == kWholeDrag) {
    // The displacement is the difference of the two centres: (500, 300) to (560, 280) gives 60,
    // -20. The tracker holds the start bounds and so is removed last.
    const SPoint moved = RectCenter(rect_.Qry_BoundRect());
    const SPoint start = RectCenter(tracker->StartBounds);
    const std::int32_t dx = moved.x - start.x;
    const std::int32_t dy = moved.y - start.y;
    FinishWholeDrag(machine, dx, dy);
  }
  Style.RemoveDragTracker();
}
