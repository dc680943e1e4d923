// The curb return's commands: the setback words, Properties, the context menu, keys, the two end
// handles and their drags along the borders, and the rejoining of the streets after a drag.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetEdit.h"

namespace {

constexpr int kHandlePriority = 3;
constexpr int kTabCharacter = 0x09;
constexpr int kTabKey = 0x09;
// The setback step's default in the metric unit system.
constexpr const wchar_t* kMetricIncrement = L"10 cm";

// The layer of the drawing that holds the shape, or null.
const kLayer* LayerHolding(const kShape& shape, kDrawing* drawing) {
  if (drawing == nullptr) return nullptr;
  for (const auto& member : drawing->Layers().Members()) {
    const kLayer* layer = member ? member->Qry_AsLayer() : nullptr;
    kShape* found = nullptr;
    // The id alone is not enough, since another layer may hold a different shape under the same
    // id; the object found must be this very shape.
    if (layer != nullptr && layer->Manager().Lookup(shape.GetId(), found) && found == &shape) {
      return layer;
    }
  }
  return nullptr;
}

}  // namespace

// ---- Setback words ----

int kCrbRet::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  const bool grow = word == L"INCSETBACK";
  if (!grow && word != L"DECSETBACK") return kShape::Exec_shapeAttrib(event, machine);
  const kScale scale = linear_edit::ScaleOf(event, machine);
  // Any small positive step serves when even the default text cannot be read.
  const std::int32_t fallback = std::max<std::int32_t>(scale.divisor, 1);
  const setting::TextSetting& increment = setting::kCurbReturnIncrement;
  const setting::TextSetting& least = setting::kCurbReturnMinSetback;
  // The metric system replaces only the default text of the step; the minimum below keeps its own
  // default in both systems.
  const std::wstring_view stepText =
      kScale::UserIsMetric() ? std::wstring_view(kMetricIncrement) : increment.defaultValue;
  const double step = scale.ReadLengthSetting(increment.section, increment.key, stepText, fallback);
  // The snapshot must be taken before StepSetbacks, because it is the state that undo brings back.
  // When it cannot be made, the method returns 0 with the shape still unchanged.
  auto snapshot = kShape::SerializeToMemory(*this);
  if (!snapshot) return 0;
  const double minimum =
      scale.ReadLengthSetting(least.section, least.key, least.defaultValue, fallback);
  StepSetbacks(grow ? step : -step, minimum);
  // The cached handles carry the tangent points they were built from, and Qry_HandleGrab knows a
  // handle only by that anchor, so the cache is dropped along with the old shape.
  FreeHandles();
  const unsigned label =
      grow ? ids::strings::kIncreaseSetbacksLabel : ids::strings::kDecreaseSetbacksLabel;
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view(), label));
  // The step above changes this shape alone; fitting the streets to the new setbacks is left to
  // the deferred rejoining, requested after the undo command has been added.
  street_edit::AddRecalcStreets(machine);
  return 1;
}

// ---- Commands, clicks and keys ----

int kCrbRet::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  // The cast gives null for events that are not commands, and those go on to kShape like the
  // commands not handled here.
  if (command != nullptr && command->commandId == ids::commands::kProperties) {
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kShapePropertiesTitle),
        std::vector<unsigned>{kCmdEditShape::kPageLine}, std::wstring_view{}));
    return 1;
  }
  return kShape::Ntfy_event(event, machine);
}

int kCrbRet::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  // The menu is only requested through the context, so a click without one is reported as not
  // handled.
  if (context == nullptr) return 0;
  context->popupMenu = kContextMenu;
  context->popupPoint = event.point;
  return 1;
}

int kCrbRet::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  const bool tab = event.kind == event_keyboard::kCharacter ? event.keyCode == kTabCharacter
                                                            : event.keyCode == kTabKey;
  return tab ? kShape::Ntfy_keyboard(event, machine) : 0;
}

// ---- Handles and drags ----

void kCrbRet::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  for (const End& end : ends_) {
    // The tangent point is passed as the anchor as well as the position, which is what lets
    // Qry_HandleGrab tell later which end was taken.
    cache->Handles.push_back(std::make_unique<CRectHandlePoint>(
        end.tangent, end.tangent, 3u, CHandlePoint::kCrossCursor, kHandlePriority, 0, dc, -1));
  }
}

int kCrbRet::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  // The method is const for its callers, but the style builds the handle cache and the drag
  // tracker on demand and needs the shape itself for that.
  auto& self = const_cast<kCrbRet&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.GetStyle().EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  // Walked from the back, so of overlapping handles the one added last is tried first. When both
  // tangent points coincide, the anchor test below still picks side A.
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    int side = -1;
    if (handle.anchor == ends_[0].tangent) {
      side = kSideA;
    } else if (handle.anchor == ends_[1].tangent) {
      side = kSideB;
    }
    // A handle whose anchor is neither current tangent point belongs to no end, and the search
    // goes on to the next one.
    if (side < 0) continue;
    ksDragTracker* tracker = self.GetStyle().EnsureDragTracker(
        self, Qry_ExtentRect(dc, 0), side == kSideA ? kDragTangentA : kDragTangentB, point);
    // An outline left from an earlier drag may be that of the other border; emptying the slot
    // makes the next Ntfy_dragMove fetch the right one.
    tracker->Aux.reset();
    return 1;
  }
  return 0;
}

void kCrbRet::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  const bool endDrag = tracker != nullptr &&
                       (tracker->DragKind == kDragTangentA || tracker->DragKind == kDragTangentB);
  // The border is looked up only while the slot is empty, so normally once per drag. If it is not
  // found the slot stays empty and the next move tries again.
  if (endDrag && !tracker->Aux) {
    // The border the end moves along, as it is when the drag starts.
    kDrawing* drawing = machine.Qry_Drawing();
    if (drawing == nullptr && event.Qry_Context() != nullptr) {
      drawing = event.Qry_Context()->drawing;
    }
    const End& end = ends_[tracker->DragKind == kDragTangentA ? 0 : 1];
    const kLayer* layer = LayerHolding(*this, drawing);
    const kSCStrp* border = layer != nullptr ? FindBorder(*layer, end.street, end.border) : nullptr;
    // The tracker owns a clone, so the drag does not depend on the stripe staying alive or keeping
    // its shape.
    if (border != nullptr) tracker->Aux = border->MainLine().Clone();
  }
  // This has to come after the lookup, because DragOffset reads the outline from the tracker when
  // the base moves the shape.
  kShape::Ntfy_dragMove(event, machine);
}

void kCrbRet::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind != kDragTangentA && tracker->DragKind != kDragTangentB) {
    kShape::DragOffset(point);
    return;
  }
  const auto* border = dynamic_cast<const outlineFigure*>(tracker->Aux.get());
  // Without its border the end stays where it is.
  if (border == nullptr) return;
  // The pointer need not be on the border: MoveTangentTo takes the nearest point of the outline
  // and renews the tangent length and the setback with it.
  MoveTangentTo(tracker->DragKind == kDragTangentA ? kSideA : kSideB, point, *border);
}

void kCrbRet::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kShape::Ntfy_dragEnd(event, machine);
  // Asked for after every kind of drag, a move of the whole shape included, and only once kShape
  // has finished with it.
  street_edit::AddRecalcStreets(machine);
}
