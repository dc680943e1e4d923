// Editing a form layout line inside its layout: the keyboard nudge (with Shift and Ctrl on a
// horizontal line everything below it follows), the end handles and dragging with snapping.
#include <cmath>
#include <memory>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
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
#include "resources/StringIds.h"
#include "shapes/formlayout/CmdRecalcFormLayout.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/LayoutMember.h"

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
constexpr int kPickPixels = 3;

void AddOffset(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) {
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
}

void AddRecalc(kCmdMachine& machine, const flLine& line) {
  machine.AddCmd(std::make_unique<kCmdRecalcFormLayout>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                        line.Qry_Defined()));
}

// The first other line whose drawn width holds the point, in collection order.
const flLine* TouchedLine(const kFormLayout& layout, const flLine& self, const SPoint& point) {
  std::vector<flLine*> lines;
  layout.Members().CollectLines(lines);
  for (const flLine* line : lines) {
    if (line != &self && line->Qry_WithinDrawnWidth(point)) return line;
  }
  return nullptr;
}

// Every shape of the named layer whose bounds' vertical centre is below y gets the offset.
void OffsetLayerBelow(kCmdMachine& machine, kDrawing& drawing, const wchar_t* name, std::int32_t y,
                      std::int32_t dx, std::int32_t dy) {
  kLayer* layer = drawing.FindLayerByName(name);
  if (layer == nullptr) return;
  machine.PushPath(layer->GetId());
  for (const auto& member : layer->Manager().Members()) {
    if (RectCenter(member->Qry_BoundRect()).y >= y) continue;
    machine.PushPath(member->GetId());
    AddOffset(machine, dx, dy);
    machine.PopPath();
  }
  machine.PopPath();
}

}  // namespace

// ---- Keys ----

int flLine::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  SDC* dc = event.Qry_Dc();
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  auto step = static_cast<std::int32_t>(event.repeatCount * pixel);
  if (event.ShiftDown() && !event.ControlDown()) step *= 10;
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
  AddOffset(machine, dx, dy);
  AddRecalc(machine, *this);
  if (!Qry_IsHorizontal() || !event.ShiftDown() || !event.ControlDown()) return 1;

  const ShapeIdPath saved = machine.Qry_Path();
  kDrawing* drawing = machine.Qry_Drawing();
  machine.PopPath();
  kFormLayout* layout =
      drawing == nullptr || machine.Qry_Path().empty()
          ? nullptr
          : dynamic_cast<kFormLayout*>(drawing->Qry_ShapeByIdPath(
                machine.Qry_Path(), 0, static_cast<int>(machine.Qry_Path().size())));
  if (layout != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t y0 = defined_.Qry_StartPoint().y;
    const std::int32_t y1 = y0 + scale.LuToRealRounded(144);
    std::vector<flLine*> lines;
    layout->Members().CollectLines(lines);
    for (flLine* line : lines) {
      if (line == this) continue;
      const SPoint a = line->Qry_Defined().Qry_StartPoint();
      const SPoint b = line->Qry_Defined().Qry_EndPoint();
      if (line->Qry_IsHorizontal()) {
        if (a.y >= y0) continue;
        machine.PushPath(line->GetId());
        AddOffset(machine, dx, dy);
        AddRecalc(machine, *line);
        machine.PopPath();
      } else if (line->Qry_IsVertical() && a.y < y1 && b.y < y1) {
        machine.PushPath(line->GetId());
        AddOffset(machine, dx, dy);
        machine.PopPath();
      } else if (line->Qry_IsVertical()) {
        std::vector<flElement*> tags;
        layout->Members().ElementsOfLine(line->GetId(), tags);
        for (flElement* tag : tags) {
          if (RectCenter(tag->Qry_BoundRect()).y >= y1) continue;
          machine.PushPath(tag->GetId());
          tag->flElement::Ntfy_keyboard(event, machine);
          machine.PopPath();
        }
      }
    }
    machine.PopPath();
    machine.PopPath();
    OffsetLayerBelow(machine, *drawing, L"Form Lines", y0, dx, dy);
    OffsetLayerBelow(machine, *drawing, L"Form Entry", y0, dx, dy);
  }
  while (!machine.Qry_Path().empty()) machine.PopPath();
  for (const std::int32_t id : saved) machine.PushPath(id);
  return 1;
}

// ---- Handles ----

int flLine::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<flLine&>(*this);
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
  if (!effective_.Qry_HandleRole(hit->anchor, role, index, angle)) return 0;
  if (role != kDragStart && role != kDragEnd) return 0;
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), role, point);
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

// ---- Dragging ----

void flLine::DragOffsetIn(const SPoint& point, kFormLayout& layout, bool alt) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragWhole) {
    std::int32_t dx = point.x - tracker->StartPoint.x;
    std::int32_t dy = point.y - tracker->StartPoint.y;
    const bool vertical = Qry_IsVertical();
    const bool horizontal = Qry_IsHorizontal();
    if (!alt) {
      if (vertical) {
        dy = 0;
      } else if (horizontal) {
        dx = 0;
      }
    }
    defined_.Offset(dx, dy);
    if (vertical || horizontal) return;
    std::vector<flLine*> lines;
    layout.Members().CollectLines(lines);
    for (const flLine* other : lines) {
      if (other == this) continue;
      for (const SPoint& end : {defined_.Qry_StartPoint(), defined_.Qry_EndPoint()}) {
        if (!other->Qry_WithinDrawnWidth(end)) continue;
        const SPoint onto = other->Qry_Defined().Qry_NearestPoint(end);
        if (onto != end) defined_.Offset(onto.x - end.x, onto.y - end.y);
        return;
      }
    }
    return;
  }
  if (tracker->DragKind != kDragStart && tracker->DragKind != kDragEnd) return;
  SPoint handle = point;
  if (const flLine* other = TouchedLine(layout, *this, handle))
    handle = other->Qry_Defined().Qry_NearestPoint(handle);
  defined_.MoveHandle(handle, tracker->DragKind, tracker->HandleParams.ints[0],
                      tracker->HandleParams.value, tracker->HandleParams.ints[1],
                      tracker->HandleParams.ints[2]);
}

void flLine::DragMoveIn(event_mouse& event, kFormLayout& layout) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const olLn shown = effective_;
  ++tracker->HandleParams.ints[kMoveCountSlot];
  if (const ksDragTracker* own = layout.GetStyle().Qry_DragTracker();
      own != nullptr && own->StartSnapshot)
    layout.RestoreState(own->StartSnapshot.get());
  // The restore may have replaced the tracker's fields but not the tracker.
  tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  const olLn oldSegment = defined_;
  const int kind = tracker->DragKind;
  SDC* dc = event.Qry_Dc();
  if (kind == kDragStart || kind == kDragEnd) {
    const SPoint anchor =
        kind == kDragStart ? effective_.Qry_EndPoint() : effective_.Qry_StartPoint();
    if ((event.keyFlags & key_flags::kControl) != 0) {
      event.point = SPoint::SnapTo15Degrees(event.point, anchor);
    } else {
      event.SnapToAxis(anchor);
    }
    double tolerance = kPickPixels * (dc != nullptr ? dc->luPerPixel : 1.0) * 3;
    if (Qry_TouchScreenMode() != 0) tolerance *= 4;
    std::vector<flLine*> lines;
    layout.Members().CollectLines(lines);
    for (const flLine* other : lines) {
      if (other == this) continue;
      const double d =
          std::max(other->Qry_Defined().Qry_Distance(event.point) - other->Qry_HalfWidth(), 0.0);
      if (!(d < tolerance)) continue;
      event.point = other->Qry_Effective().Qry_NearestPoint(event.point);
      if (event.kind == event_mouse::kMove) {
        if (kEventContext* context = event.Qry_Context()) context->ShowSnapMarker(event.point);
      }
      break;
    }
  }
  if (kind == kDragWhole || kind == kDragStart || kind == kDragEnd)
    DragOffsetIn(event.point, layout, EditorServices::Get().Qry_KeyDown(EditorServices::kKeyAlt));
  layout.Members().FollowMovedLine(*this, oldSegment);
  layout.RefreshGeometry();
  if (dc != nullptr) {
    effective_.Rira(*dc);
    olLn before(shown);
    before.Rira(*dc);
  }
}

void flLine::DragOffset(const SPoint& /*point*/) {}

void flLine::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kFormLayout* layout = Qry_ParentLayout(*this, machine)) DragMoveIn(event, *layout);
}

void flLine::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  defined_.Ntfy_dragEnd();
  kShape::Ntfy_dragEnd(event, machine);
}
