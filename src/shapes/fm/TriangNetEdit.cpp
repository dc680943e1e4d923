// The triangulation network's editing: a handle per reference point, the point's drag (the
// markers follow), paste, properties and the broadcasts of the print settings and the scale.

#include "fw/core/StringTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/TriangNet.h"

namespace {

// Lets the user drag one reference point at a time and answers the network's commands and
// broadcasts. CollectHandles gives each point a handle that carries the point's id, Qry_HandleGrab
// copies the id of the handle that was hit into the drag tracker, and DragOffset reads it back to
// find the point to move. That id is the only link between grab and drag, so all three must agree
// on where it is kept. Paste is let through only under conditions on the layer, and the scale is
// taken over both at the end of a drag and from a broadcast.
constexpr std::int32_t kHandlePriority = 3;

bool HoldsNetwork(const kLayer& layer) {
  for (const auto& shape : layer.Manager().Members()) {
    // The cast also matches classes derived from kTriangNet.
    if (dynamic_cast<const kTriangNet*>(shape.get()) != nullptr) return true;
  }
  return false;
}

}  // namespace

void kTriangNet::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  // The cache is filled here but not created; without one there is nothing to do.
  if (cache == nullptr) return;
  std::vector<kRefPt*> points;
  CollectRefPts(points);
  for (const kRefPt* point : points) {
    cache->Handles.push_back(std::make_unique<CRectHandlePoint>(
        point->Position(), point->Position(), static_cast<std::uint32_t>(point->GetId()),
        CHandlePoint::kCrossCursor, kHandlePriority, 0, dc, -1));
  }
}

int kTriangNet::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kTriangNet&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // A missing cache can be built only with a dc. With neither, the method returns 0 and nothing is
  // grabbed.
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  // Walking backwards gives the handle added last the first chance: if points A and B share a spot
  // and were collected in that order, B is grabbed.
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    ksDragTracker* tracker =
        self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragRefPt, point);
    // The id was widened to unsigned for the handle and is cast back here, as FindRefPt gets it
    // from this slot during the drag.
    tracker->HandleParams.ints[0] = static_cast<std::int32_t>(handle.roleFlags);
    return 1;
  }
  return 0;
}

void kTriangNet::DragOffset(const SPoint& point) {
  const ksDragTracker* tracker = std::as_const(Style).Qry_DragTracker();
  if (tracker == nullptr) return;
  // The point is looked up on each move instead of being held by pointer, so an id that no longer
  // finds a point makes the move do nothing.
  kRefPt* refPt = FindRefPt(tracker->HandleParams.ints[0]);
  if (refPt == nullptr) return;
  // The offset is measured from the point's present position, so steps do not add up: from (100,
  // 100) to a cursor at (130, 90) it is (30, -10), and a repeat at the same cursor gives (0, 0).
  refPt->Offset(point.x - refPt->Position().x, point.y - refPt->Position().y);
  // The markers are placed again from the moved point.
  for (const auto& shape : markers_.Members()) shape->Ntfy_changed();
}

void kTriangNet::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  kShape::Ntfy_dragMove(event, machine);
}

void kTriangNet::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  Ntfy_changed();
  // An event without a dc leaves the scale as it was.
  if (const SDC* dc = event.Qry_Dc()) SetScaleFrom(dc->scale);
  kShape::Ntfy_dragEnd(event, machine);
}

int kTriangNet::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  if (command->commandId == static_cast<int>(ids::commands::kProperties)) {
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kTriangNetProperties),
        std::vector<unsigned>{kCmdEditShape::kPageLine}, std::wstring_view{}));
    return 1;
  }
  if (command->commandId == static_cast<int>(ids::commands::kPaste)) {
    const ShapeIdPath& path = machine.Qry_Path();
    kDrawing* drawing = machine.Qry_Drawing();
    kLayer* first = drawing != nullptr && !path.empty()
                        ? drawing->FindLayerById(static_cast<std::int32_t>(path.front()))
                        : nullptr;
    // Returning 1 ends the paste here when the layer named by the path's first id already holds a
    // network.
    if (first != nullptr && HoldsNetwork(*first)) return 1;
    kLayer* layer = machine.Qry_Layer();
    // The base class gets the paste only on a field measurements layer; on another layer, or with
    // none, the result is 0.
    if (layer != nullptr && layer->Qry_IsFieldMeasurements()) {
      return kShape::Ntfy_event(event, machine);
    }
    return 0;
  }
  return kShape::Ntfy_event(event, machine);
}

int kTriangNet::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                               kBroadcastResources* resources) {
  if (name == L"FMPRINT_MARKERS") {
    // Only the exact text "1" sets the two print bits, and they change together; other text clears
    // both.
    if (text == L"1") {
      netFlags_ |= kPrintRefPts | kPrintMarkers;
    } else {
      netFlags_ &= ~(kPrintRefPts | kPrintMarkers);
    }
    return 0;
  }
  // Unlike the marker broadcast above, this one and the scale change go on to the base class as
  // well.
  if (name == L"OPTCHANGE") SetPrintBitsFromSetting();
  if (name == L"SCALE_POST_CHANGE" && resources != nullptr && resources->drawing != nullptr) {
    SetScaleFrom(resources->drawing->Qry_Scale());
  }
  return kShape::Ntfy_broadcast(name, text, resources);
}
