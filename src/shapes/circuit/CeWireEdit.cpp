// Editing a circuit wire inside its circuit: the keyboard nudge, the attribute word, the end
// handles and dragging with snapping.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CmdRecalcCircuit.h"

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
constexpr int kPickPixels = 3;

}  // namespace

int ceWire::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  SDC* dc = event.Qry_Dc();
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  auto step = static_cast<std::int32_t>(event.repeatCount * pixel);
  if (event.ShiftDown()) step *= 10;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  switch (event.keyCode) {
    case layer_cmd::kKeyLeft:
      dx = -step;
      break;
    case layer_cmd::kKeyUp:
      dy = step;
      break;
    case layer_cmd::kKeyRight:
      dx = step;
      break;
    case layer_cmd::kKeyDown:
      dy = -step;
      break;
    default:
      break;
  }
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
  machine.AddCmd(
      std::make_unique<kCmdRecalcCircuit>(machine.Qry_Drawing(), machine.Qry_Path(), model_));
  return 1;
}

int ceWire::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) != L"LINEWIDTH") return handled;
  SDC* dc = event.Qry_Dc();
  kDrawing* drawing = machine.Qry_Drawing();
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t minimum = scale.LuToRealRounded(20);
    const std::int32_t maximum = scale.LuToRealRounded(200);
    if (Style.LineWeightLu < minimum) {
      Style.SetLineWeight(minimum);
    } else if (Style.LineWeightLu > maximum) {
      Style.SetLineWeight(maximum);
    }
  }
  kCircuit* circuit = Qry_ParentCircuit(*this, machine);
  if (circuit == nullptr) return handled;
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(circuit->Qry_ExtentRect(dc, 0));
  kStyle layerStyle;
  if (drawing != nullptr && !machine.Qry_Path().empty()) {
    if (kLayer* layer = drawing->FindLayerById(machine.Qry_Path().front()))
      layer->GetStyle().CopyTo(layerStyle);
  }
  circuit->ApplyLineStyle(layerStyle);
  return handled;
}

// ---- Handles ----

int ceWire::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<ceWire&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = nullptr;
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    if ((*it)->HitTest(point)) {
      hit = it->get();
      break;
    }
  }
  if (hit == nullptr) return 0;
  int role = 0;
  int index = 0;
  double angle = 0.0;
  if (!drawn_.Qry_HandleRole(hit->anchor, role, index, angle)) return 0;
  if (role != kDragStart && role != kDragEnd) return 0;
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), role, point);
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

// ---- Dragging ----

void ceWire::DragOffsetIn(const SPoint& pointer, kCircuit& circuit, bool alt) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const SPoint point = circuit.ToCircuitFrame(pointer);
  std::vector<ceWire*> wires;
  circuit.Members().CollectWires(wires);
  const auto touches = [](const ceWire& other, const SPoint& p) {
    return other.model_.Qry_Distance(p) - other.Qry_HalfWidth() <= 0.0;
  };
  if (tracker->DragKind == kDragWhole) {
    const SPoint press = circuit.ToCircuitFrame(tracker->StartPoint);
    std::int32_t dx = point.x - press.x;
    std::int32_t dy = point.y - press.y;
    const bool vertical = model_.Qry_StartPoint().x == model_.Qry_EndPoint().x;
    const bool horizontal = model_.Qry_StartPoint().y == model_.Qry_EndPoint().y;
    if (!alt) {
      if (vertical) {
        dy = 0;
      } else if (horizontal) {
        dx = 0;
      }
    }
    model_.Offset(dx, dy);
    if (model_.Qry_StartPoint().x == model_.Qry_EndPoint().x ||
        model_.Qry_StartPoint().y == model_.Qry_EndPoint().y)
      return;
    for (const ceWire* other : wires) {
      if (other == this) continue;
      for (const SPoint& end : {model_.Qry_StartPoint(), model_.Qry_EndPoint()}) {
        if (!touches(*other, end)) continue;
        const SPoint onto = other->model_.Qry_NearestPoint(end);
        if (onto != end) model_.Offset(onto.x - end.x, onto.y - end.y);
        return;
      }
    }
    return;
  }
  SPoint handle = point;
  for (const ceWire* other : wires) {
    if (other == this || !touches(*other, handle)) continue;
    handle = other->model_.Qry_NearestPoint(handle);
    break;
  }
  model_.MoveHandle(handle, tracker->DragKind, tracker->HandleParams.ints[0],
                    tracker->HandleParams.value, tracker->HandleParams.ints[1],
                    tracker->HandleParams.ints[2]);
}

void ceWire::DragMoveIn(event_mouse& event, kCircuit& circuit) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const std::array<SPoint, 4> shown = Qry_OutlineQuad();
  ++tracker->HandleParams.ints[kMoveCountSlot];
  if (const ksDragTracker* own = circuit.GetStyle().Qry_DragTracker();
      own != nullptr && own->StartSnapshot)
    circuit.RestoreState(own->StartSnapshot.get());
  // The restore may have replaced the tracker's fields but not the tracker.
  tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const olLn oldSegment = model_;
  const SPoint centreBefore = RectCenter(circuit.Members().NetworkExtent());
  const int kind = tracker->DragKind;
  const double angle = circuit.Qry_Angle();
  SDC* dc = event.Qry_Dc();
  if (kind == kDragStart || kind == kDragEnd) {
    const SPoint anchor = kind == kDragStart ? drawn_.Qry_EndPoint() : drawn_.Qry_StartPoint();
    const bool ctrl = (event.keyFlags & key_flags::kControl) != 0;
    if (angle == 0.0) {
      if (ctrl) {
        event.point = SPoint::SnapTo15Degrees(event.point, anchor);
      } else {
        event.SnapToAxis(anchor);
      }
    } else if (ctrl) {
      SPoint level = event.point;
      level.RotateAbout(-angle, anchor);
      level = SPoint::SnapTo15Degrees(level, anchor);
      level.RotateAbout(angle, anchor);
      event.point = level;
    }
    double tolerance = kPickPixels * (dc != nullptr ? dc->luPerPixel : 1.0) * 3;
    if (Qry_TouchScreenMode() != 0) tolerance *= 4;
    std::vector<ceWire*> wires;
    circuit.Members().CollectWires(wires);
    for (const ceWire* other : wires) {
      if (other == this) continue;
      const double d =
          std::max(other->drawn_.Qry_Distance(event.point) - other->Qry_HalfWidth(), 0.0);
      if (!(d < tolerance)) continue;
      event.point = other->drawn_.Qry_NearestPoint(event.point);
      if (event.kind == event_mouse::kMove) {
        if (kEventContext* context = event.Qry_Context()) context->ShowSnapMarker(event.point);
      }
      break;
    }
  }
  if (kind == kDragWhole || kind == kDragStart || kind == kDragEnd)
    DragOffsetIn(event.point, circuit, EditorServices::Get().Qry_KeyDown(EditorServices::kKeyAlt));
  circuit.Members().FollowMovedWire(*this, oldSegment);
  if (angle != 0.0) {
    // The circuit keeps turning about where it turned before.
    const SPoint centreAfter = RectCenter(circuit.Members().NetworkExtent());
    if (centreAfter != centreBefore) {
      SPoint turned = centreAfter;
      turned.RotateAbout(angle, centreBefore);
      const std::int32_t dx = turned.x - centreAfter.x;
      const std::int32_t dy = turned.y - centreAfter.y;
      for (const auto& member : circuit.Members().Members()) member->Offset(dx, dy);
    }
  }
  circuit.RefreshGeometry();
  if (dc != nullptr) {
    const std::array<SPoint, 4> now = Qry_OutlineQuad();
    dc->RiraPolygon(shown.data(), static_cast<int>(shown.size()));
    dc->RiraPolygon(now.data(), static_cast<int>(now.size()));
  }
}

void ceWire::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kCircuit* circuit = Qry_ParentCircuit(*this, machine)) DragMoveIn(event, *circuit);
}

void ceWire::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  model_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
