// The circuit in the editor: selecting a child, the mouse, keys, commands and the attribute
// words; the parent lookup of its members.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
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
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CircuitDragOut.h"

namespace {

constexpr int kPickPixels = 3;
constexpr int kWholeDrag = 1;
constexpr int kChildDrag = 0;

void AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

kCircuit* HolderAt(kDrawing& drawing, const ShapeIdPath& path, const kShape& member) {
  if (path.empty()) return nullptr;
  auto* circuit =
      dynamic_cast<kCircuit*>(drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size())));
  kShape* held = nullptr;
  if (circuit == nullptr || !circuit->Members().Lookup(member.GetId(), held) || held != &member)
    return nullptr;
  return circuit;
}

}  // namespace

kCircuit* Qry_ParentCircuit(const kShape& member, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || machine.Qry_Path().empty()) return nullptr;
  const std::int32_t last = machine.Qry_Path().back();
  if (last == member.GetId()) {
    machine.PopPath();
    kCircuit* circuit = HolderAt(*drawing, machine.Qry_Path(), member);
    machine.PushPath(last);
    if (circuit != nullptr) return circuit;
  }
  return HolderAt(*drawing, machine.Qry_Path(), member);
}

// ---- Selection ----

void kCircuit::SelectChild(kShape* child) {
  kEventContext scratch;
  coll_.DeselectAll(scratch);
  kShape::FreeHandles();
  if (child != nullptr) coll_.SelectAndRedraw(*child, scratch);
}

kShape* kCircuit::SelectAt(event_mouse& event) {
  kEventContext scratch;
  kEventContext* context = event.Qry_Context();
  kEventContext& ctx = context != nullptr ? *context : scratch;
  SDC* dc = event.Qry_Dc();
  double tolerance = kPickPixels * (dc != nullptr ? dc->luPerPixel : 1.0);
  if (Qry_TouchScreenMode() != 0) tolerance *= 4;
  const SPoint& at = event.previous;
  kShape* hit = nullptr;
  const auto members = coll_.Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if ((*it)->Qry_HitOutline(at, tolerance)) {
      hit = it->get();
      break;
    }
  }
  kShape* selected = Qry_SelectedChild();
  if (selected != nullptr && selected == hit) return hit;
  if (selected != nullptr) {
    coll_.DeselectAll(ctx);
    FreeHandles();
  }
  if (hit != nullptr) coll_.SelectAndRedraw(*hit, ctx);
  if ((selected == nullptr) != (hit == nullptr) && context != nullptr)
    context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));
  return hit;
}

void kCircuit::Ntfy_toolActivate(kEvent& event) {
  if (auto* mouse = dynamic_cast<event_mouse*>(&event)) SelectAt(*mouse);
}

void kCircuit::Ntfy_toolLeave() {
  kEventContext context;
  coll_.DeselectAll(context);
  kShape::FreeHandles();
}

// ---- Mouse ----

int kCircuit::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == event_mouse::kLeftUp) {
    SelectAt(event);
    return 1;
  }
  if (event.kind == event_mouse::kRightUp && Qry_SelectedChild() != nullptr) return 1;
  if (event.kind == event_mouse::kMove && (event.keyFlags & key_flags::kControl) != 0) {
    kShape* child = SelectAt(event);
    kEventContext* context = event.Qry_Context();
    if (child == nullptr || context == nullptr) return 1;
    if (EditorWindow* window = event.Qry_Window()) window->UpdateWindow();
    // A wire hands over its "ADDWIRE" record; an element prepares nothing.
    if (const auto* wire = dynamic_cast<const ceWire*>(child))
      circuit_drag::HandOver(*wire, *context);
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- Keys ----

int kCircuit::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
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
  auto* wire = dynamic_cast<ceWire*>(child);
  if (wire != nullptr) {
    std::vector<ceWire*> wires;
    coll_.CollectWires(wires);
    // A circuit keeps at least two wires.
    if (wires.size() < 3) return 1;
  }
  auto snapshot = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const std::int32_t id = child->GetId();
  std::vector<std::int32_t> ids{id};
  if (wire != nullptr) {
    std::vector<ceElement*> elements;
    coll_.ElementsOfWire(id, elements);
    for (const ceElement* element : elements) ids.push_back(element->GetId());
  }
  kEventContext scratch;
  coll_.DeselectAll(context != nullptr ? *context : scratch);
  kShape::FreeHandles();
  for (std::int32_t each : ids) {
    std::unique_ptr<kShape> removed = coll_.Remove(each);
    if (removed != nullptr && context != nullptr)
      context->InvalidateLogicalRect(removed->Qry_ExtentRect(dc, 0));
  }
  RefreshGeometry();
  AddMorph(machine, std::move(snapshot),
           wire != nullptr ? ids::strings::kDeleteSideLabel : ids::strings::kFormDeleteShape);
  return 1;
}

// ---- Commands ----

int kCircuit::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  if (kShape* child = Qry_SelectedChild()) return DispatchEvent(*child, event, machine);
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(ids::commands::kProperties)) {
    static std::atomic<bool> once{false};
    // WAITS(dialog commands): queues a kCmdEditStyle titled "Structure Properties" with an
    // empty text and the pages 1021 and 1022.
    Log::NotAvailableOnce(once, "kCircuit::Ntfy_event", "the style dialog command");
    return 0;
  }
  return kShape::Ntfy_event(event, machine);
}

int kCircuit::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.command != L"LINEWIDTH") {
    const int handled = kShape::Exec_shapeAttrib(event, machine);
    Recalc();
    return handled;
  }
  std::int32_t width = event.number1;
  const SDC* dc = event.Qry_Dc();
  const kDrawing* drawing = machine.Qry_Drawing();
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t least = scale.LuToRealRounded(20);
    const std::int32_t most = scale.LuToRealRounded(200);
    width = std::clamp(width, least, std::max(least, most));
  }
  const std::int32_t current = (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
  if (width == current) return 1;
  auto snapshot = SerializeToMemory(*this);
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(Qry_ExtentRect(event.Qry_Dc(), 0));
  Style.SetLineWeight(width);
  AddMorph(machine, std::move(snapshot), ids::strings::kSetWidthLabel);
  Recalc();
  return 1;
}

// ---- Dragging ----

int kCircuit::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr || child->Qry_HandleGrab(point, dc) == 0) return 0;
  auto& self = const_cast<kCircuit&>(*this);
  self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kChildDrag, point);
  return 1;
}

ksDragTracker* kCircuit::Ntfy_dragBegin(event_mouse& event) {
  SelectAt(event);
  if (EditorWindow* window = event.Qry_Window()) window->UpdateWindow();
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
  tracker->LastPoint = event.previous;
  return tracker;
}

void kCircuit::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr) {
    kShape::Ntfy_dragMove(event, machine);
    return;
  }
  if (auto* wire = dynamic_cast<ceWire*>(child)) {
    wire->DragMoveIn(event, *this);
  } else if (auto* element = dynamic_cast<ceElement*>(child)) {
    element->DragMoveIn(event, *this);
  }
}

void kCircuit::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr || tracker->DragKind != kWholeDrag) return;
  rect_.Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
  tracker->LastPoint = point;
}

void kCircuit::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (kShape* child = Qry_SelectedChild()) {
    if (!child->Qry_IsTracking()) {
      Style.RemoveDragTracker();
      return;
    }
    if (context != nullptr) {
      context->InvalidateExtentOf(*this, 0);
      context->InvalidateExtentOf(*child, 0);
    }
    const std::int32_t childId = child->GetId();
    const std::unique_ptr<GlobalBlock> current = CaptureState(*this);
    if (tracker != nullptr && tracker->StartSnapshot) {
      RestoreState(tracker->StartSnapshot.get());
      if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    }
    std::unique_ptr<GlobalBlock> undo = SerializeToMemory(*this);
    RestoreState(current.get());
    child = nullptr;
    coll_.Lookup(childId, child);
    if (child == nullptr) return;
    kCmdMachine discarded(machine.Qry_Drawing());
    child->Ntfy_dragEnd(event, discarded);
    Style.RemoveDragTracker();
    if (dynamic_cast<ceWire*>(child) != nullptr) SortWires();
    RefreshGeometry();
    kEventContext scratch;
    coll_.SelectAndRedraw(*child, context != nullptr ? *context : scratch);
    AddMorph(machine, std::move(undo), ids::strings::kMoveShapeLabel);
    return;
  }
  if (SDC* dc = event.Qry_Dc()) RiraSelected(*dc, 0);
  if (tracker == nullptr) return;
  if (tracker->DragKind == kWholeDrag) {
    const SPoint moved = RectCenter(rect_.Qry_BoundRect());
    const SPoint start = RectCenter(tracker->StartBounds);
    rect_ = Qry_RotatedExtent();
    const std::int32_t dx = moved.x - start.x;
    const std::int32_t dy = moved.y - start.y;
    machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                                std::wstring_view{},
                                                ids::strings::kMoveShapeLabel));
    // The shapes lying on the circuit move with it (the selected ones move by themselves).
    if (kDrawing* drawing = machine.Qry_Drawing()) {
      for (const ShapeIdPath& path : drawing->Qry_ShapesLyingOn(*this)) {
        kShape* shape = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
        if (shape == nullptr || shape->Qry_MovesWithHost() == 0 || drawing->Qry_IsSelected(path))
          continue;
        machine.AddCmd(std::make_unique<kCmdOffset>(drawing, path, dx, dy, std::wstring_view{},
                                                    ids::strings::kMoveShapeLabel));
      }
    }
  }
  Style.RemoveDragTracker();
}
