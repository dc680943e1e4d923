// The counter top's commands: Properties, the context menu and the three corner tools with their
// hover circle.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/figure/CfCirc.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/structures/CtrTop.h"

namespace {

// These words are in capitals because commands are converted to upper case before they are
// compared.
constexpr std::wstring_view kCornerSquare = L"CORNERSQUARE";
constexpr std::wstring_view kCornerAngle = L"CORNERANGLE";
constexpr std::wstring_view kCornerRound = L"CORNERROUND";
// A setting that does not parse gives this setback.
constexpr std::int32_t kFallbackSetback = 960;
constexpr double kHoverPixels = 15.0;
constexpr double kInvalidatePixels = 28.0;
constexpr std::int32_t kHoverColor = 0xFFFF00;  // cyan (red in the low byte)

bool IsCornerWord(const std::wstring& word) {
  return word == kCornerSquare || word == kCornerAngle || word == kCornerRound;
}

}  // namespace

int kCtrTop::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // Properties (33350) goes to the base's style dialog with the "Interior" and "Line" pages.
  return kShape::Ntfy_event(event, machine);
}

// Only a released right button is handled here. The menu is not opened in this method: its id and
// position are left in the event context, and without a context the click counts as not handled.
int kCtrTop::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  context->popupMenu = kContextMenu;
  context->popupPoint = event.point;
  return 1;
}

// Accepts a corner tool over the outline or close to a corner. The argument serves as the hit
// distance for both, and a corner exactly that far away no longer counts.
bool kCtrTop::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  if (!IsCornerWord(fw::ToUpper(event.command)) || sections_.empty()) return false;
  const SPoint& point = event.Qry_LogicalPoint();
  if (Qry_HitOutline(point, argument)) return true;
  if (corners_.empty()) return false;
  const NearCorner near = NearestCorner(point);
  return near.found && near.distance < argument;
}

int kCtrTop::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  // The cast is unchecked, so callers must put an event_OLEDrag or null into data.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  const SDC* dc = event.Qry_Dc();
  if (drag == nullptr || dc == nullptr || !IsCornerWord(fw::ToUpper(event.command))) return 0;
  const NearCorner near = NearestCorner(event.Qry_LogicalPoint());
  if (!near.found) return 0;
  // Rounded up to whole units, so the circle does not shrink to nothing at high zoom: 0.5 units
  // per pixel gives 7.5 and thus 8.
  const auto radius = static_cast<std::int32_t>(std::ceil(kHoverPixels * dc->luPerPixel));
  auto circle = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(near.point, radius));
  circle->GetStyle().SetLineWeight(0);
  circle->GetStyle().SetLineColorRgb(kHoverColor, 0);
  // The drag event takes ownership of the circle; the counter top itself is not changed by
  // hovering.
  drag->feedback = std::move(circle);
  return 1;
}

// Applies a dropped corner tool to the nearest corner. Drag stages before the drop, other words
// and a top without a corner to offer return 0 and change nothing.
int kCtrTop::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring word = fw::ToUpper(event.texts[0]);
  if (word.compare(0, 6, L"CORNER") != 0) return 0;
  const NearCorner near = NearestCorner(event.point);
  if (!near.found) return 0;
  // Taken before the first change, as the command needs the old state; if it fails, the corner
  // stays as it was.
  auto before = SerializeToMemory(*this);
  if (!before) return 0;
  if (kEventContext* context = event.Qry_Context()) {
    LRect extent = Qry_ExtentRect(event.Qry_Dc(), 0);
    const SDC* dc = event.Qry_Dc();
    // The margin is in screen pixels: at 4 units per pixel the area grows by 112. Without a device
    // context one unit per pixel is assumed.
    InflateClamped(extent,
                   std::llround(kInvalidatePixels * (dc != nullptr ? dc->luPerPixel : 1.0)));
    context->InvalidateLogicalRect(extent);
  }
  if (word == kCornerSquare) {
    // A square corner is one with no entry, so removing the entry is the whole change.
    corners_.erase(near.key);
  } else {
    const setting::TextSetting& key = setting::kCounterCornerSetback;
    const kScale scale = linear_edit::ScaleOf(event, machine);
    const std::int32_t setback =
        scale.ReadLengthSetting(key.section, key.key, key.defaultValue, kFallbackSetback);
    SetCorner(near.key, word == kCornerRound ? kStyleRound : kStyleAngle, setback);
  }
  Rebuild();
  // The handles were cached for the outline before the edit and have to be collected again.
  FreeHandles();
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view(),
                                                  ids::strings::kAlterCornerLabel));
  return 1;
}
