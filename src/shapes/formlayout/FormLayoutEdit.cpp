// The form layout in the editor: selecting a child, the mouse, keys, commands, the attribute
// words and dragging a child or the whole layout.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/Log.h"
#include "fw/core/Text.h"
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
#include "resources/StringIds.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/FormLayoutDragOut.h"

namespace {

constexpr int kPickPixels = 3;
constexpr int kWholeDrag = 1;
constexpr int kChildDrag = 0;
constexpr int kGrowPixels = 28;

void UpdateWindow(const kEvent& event) {
  if (EditorWindow* window = event.Qry_Window()) window->UpdateWindow();
}

const kScale* ScaleOf(const kEvent& event, kCmdMachine& machine) {
  if (const SDC* dc = event.Qry_Dc()) return &dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return &drawing->Qry_Scale();
  return nullptr;
}

void AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

// The area widened by 28 device pixels on every side, repainted.
void InvalidateWidened(kEventContext* context, const SDC* dc, const LRect& area) {
  if (context == nullptr) return;
  const auto grow = static_cast<std::int32_t>(kGrowPixels * (dc != nullptr ? dc->luPerPixel : 1.0));
  context->InvalidateLogicalRect(
      LRect{area.left - grow, area.top + grow, area.right + grow, area.bottom - grow});
}

}  // namespace

// ---- Selection ----

void kFormLayout::SelectChild(kShape* child) {
  kEventContext scratch;
  coll_.DeselectAll(scratch);
  kShape::FreeHandles();
  if (child != nullptr) coll_.SelectAndRedraw(*child, scratch);
}

kShape* kFormLayout::SelectAt(event_mouse& event) {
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
  if ((selected == nullptr) != (hit == nullptr))
    InvalidateWidened(context, dc, Qry_ExtentRect(dc, 0));
  return hit;
}

void kFormLayout::Ntfy_toolActivate(kEvent& event) {
  if (auto* mouse = dynamic_cast<event_mouse*>(&event)) SelectAt(*mouse);
}

void kFormLayout::Ntfy_toolLeave() {
  kEventContext context;
  coll_.DeselectAll(context);
  kShape::FreeHandles();
}

// ---- Mouse ----

int kFormLayout::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == event_mouse::kLeftUp) {
    SelectAt(event);
    return 1;
  }
  if (event.kind == event_mouse::kRightUp) {
    const kShape* child = Qry_SelectedChild();
    if (child != nullptr && dynamic_cast<const flInline*>(child) == nullptr) return 1;
    return kShape::Ntfy_mouseClick(event, machine);
  }
  if (event.kind == event_mouse::kMove && (event.keyFlags & key_flags::kControl) != 0) {
    kShape* child = SelectAt(event);
    auto* line = dynamic_cast<flLine*>(child);
    kEventContext* context = event.Qry_Context();
    if (line == nullptr || context == nullptr) return 1;
    UpdateWindow(event);
    form_layout_drag::HandOver(*line, *context);
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- Keys ----

int kFormLayout::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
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
  auto* line = dynamic_cast<flLine*>(child);
  if (line != nullptr) {
    std::vector<flLine*> lines;
    coll_.CollectLines(lines);
    // A layout keeps at least two lines.
    if (lines.size() < 3) return 1;
  }
  auto snapshot = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const std::int32_t id = child->GetId();
  std::vector<std::int32_t> ids{id};
  if (line != nullptr) {
    std::vector<flElement*> tags;
    coll_.ElementsOfLine(id, tags);
    for (const flElement* tag : tags) ids.push_back(tag->GetId());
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
           line != nullptr ? ids::strings::kDeleteSideLabel : ids::strings::kFormDeleteShape);
  return 1;
}

// ---- Commands ----

int kFormLayout::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  if (kShape* child = Qry_SelectedChild()) return DispatchEvent(*child, event, machine);
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(kCmdProperties)) {
    static std::atomic<bool> once{false};
    // WAITS(dialog commands): queues a kCmdEditStyle titled "Form Layout Properties" with an
    // empty text and the pages 1021 and 1022.
    Log::NotAvailableOnce(once, "kFormLayout::Ntfy_event", "the style dialog command");
    return 0;
  }
  return kShape::Ntfy_event(event, machine);
}

int kFormLayout::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.command == L"LINEWIDTH") {
    std::int32_t width = event.number1;
    if (const kScale* scale = ScaleOf(event, machine)) {
      const std::int32_t least = scale->LuToRealRounded(20) / 4;
      const std::int32_t most = scale->LuToRealRounded(200);
      width = std::clamp(width, least, std::max(least, most));
    }
    if (width == Style.LineWeightLu) return 1;
    auto snapshot = SerializeToMemory(*this);
    if (kEventContext* context = event.Qry_Context())
      context->InvalidateLogicalRect(Qry_ExtentRect(event.Qry_Dc(), 0));
    Style.SetLineWeight(width);
    AddMorph(machine, std::move(snapshot), ids::strings::kSetWidthLabel);
    Recalc();
    return 1;
  }
  if (event.command == L"SETTEXT") {
    Recalc();
    return 0;
  }
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  Recalc();
  return handled;
}

// ---- Dragging ----

int kFormLayout::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr || child->Qry_HandleGrab(point, dc) == 0) return 0;
  auto& self = const_cast<kFormLayout&>(*this);
  self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kChildDrag, point);
  return 1;
}

ksDragTracker* kFormLayout::Ntfy_dragBegin(event_mouse& event) {
  SelectAt(event);
  UpdateWindow(event);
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

void kFormLayout::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  kShape* child = Qry_SelectedChild();
  if (child == nullptr) {
    kShape::Ntfy_dragMove(event, machine);
    return;
  }
  if (auto* line = dynamic_cast<flLine*>(child)) {
    line->DragMoveIn(event, *this);
  } else if (auto* element = dynamic_cast<flElement*>(child)) {
    element->DragMoveIn(event, *this);
  }
}

void kFormLayout::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr || tracker->DragKind != kWholeDrag) return;
  rect_.Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
  tracker->LastPoint = point;
}

void kFormLayout::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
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
    int kind = 0;
    if (const ksDragTracker* own = child->GetStyle().Qry_DragTracker()) kind = own->DragKind;
    double before = 0.0;
    if (tracker != nullptr && tracker->StartSnapshot) {
      RestoreState(tracker->StartSnapshot.get());
      if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    }
    if (const flLine* line = coll_.FindLine(childId)) before = line->Qry_Defined().Qry_Length();
    std::unique_ptr<GlobalBlock> undo = SerializeToMemory(*this);
    RestoreState(current.get());
    child = nullptr;
    coll_.Lookup(childId, child);
    if (child == nullptr) return;
    kCmdMachine discarded(machine.Qry_Drawing());
    child->Ntfy_dragEnd(event, discarded);
    auto* line = dynamic_cast<flLine*>(child);
    if (line != nullptr && (kind == flLine::kDragStart || kind == flLine::kDragEnd)) {
      const double after = line->Qry_Effective().Qry_Length();
      if (after != before && after > 0.0) {
        std::vector<flElement*> tags;
        coll_.ElementsOfLine(childId, tags);
        for (flElement* tag : tags) {
          tag->AttachToLine(*line);
          const double p = tag->Qry_Position();
          tag->SetPosition(kind == flLine::kDragStart ? (p * before - (before - after)) / after
                                                      : p * before / after);
        }
      }
    }
    Style.RemoveDragTracker();
    if (line != nullptr) SortLines();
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
    RefreshGeometry();
    machine.AddCmd(std::make_unique<kCmdOffset>(
        machine.Qry_Drawing(), machine.Qry_Path(), moved.x - start.x, moved.y - start.y,
        std::wstring_view{}, ids::strings::kMoveShapeLabel));
  }
  Style.RemoveDragTracker();
}
