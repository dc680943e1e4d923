// The parking-stall row's editing: the property bar's stall words, the menu and the right button,
// the creation stroke, the handle grabs and drags (the stall rotation among them) and the
// drawing tool's seed row.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SnapRotation.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/linear/LnParking.h"

namespace lnparking_edit {

using linear_edit::InvalidateRect;
using linear_edit::kLabelSetProfile;
using linear_edit::ScaleOf;

namespace {

constexpr std::int32_t kCursorPriority = 5;
// The tool's fallbacks (logical units) when a length setting cannot be read.
constexpr std::int32_t kStallWidthFallback = 1020;
constexpr std::int32_t kStallLengthFallback = 2160;
constexpr std::int32_t kStripeWidthFallback = 5;

// The stroke's rubber band: the row as selected.
void RiraRubberBand(kLnParking& row, SDC* dc) {
  linear_edit::RiraRubberBand(dc, [&row](SDC& on) { row.RiraSelected(on, 0); });
}

}  // namespace
}  // namespace lnparking_edit

using namespace lnparking_edit;

// ---- The tool's seed ----

std::unique_ptr<kLnParking> kLnParking::NewForTool(const kScale& scale, const SPoint& start,
                                                   const SPoint& end) {
  auto row = std::make_unique<kLnParking>(start, end, SPoint(0, 0));
  const auto& width = setting::kParkingStallWidth;
  const auto& length = setting::kParkingStallLength;
  const auto& stripe = setting::kStripeWidth;
  // The width, length, angle and style are set straight on the new row; LayoutStalls comes last so
  // that the stall lines are made from these values and not from the constructor's.
  row->stallWidth_ =
      scale.ReadLengthSetting(width.section, width.key, width.defaultValue, kStallWidthFallback);
  row->stallLength_ = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                              kStallLengthFallback);
  // In radians and relative to the line's tangent, as DragOffset stores it, so a new row's stalls
  // stand square to the line.
  row->stallAngle_ = std::numbers::pi / 2.0;
  row->stallStyle_ = kStyleSideBySide;
  row->Style.SetLineWeight(static_cast<std::uint16_t>(scale.ReadLengthSetting(
      stripe.section, stripe.key, stripe.defaultValue, kStripeWidthFallback)));
  row->LayoutStalls();
  return row;
}

// ---- Attribute commands ----

int kLnParking::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // The word is compared in upper case, so the command's own case does not matter. A word that is
  // none of the three goes to kLnWrap with its answer passed on.
  const std::wstring word = fw::ToUpper(event.command);
  const bool nextStyle = word == L"NEXTSTALLSTYLE";
  const bool length = word == L"STALLLENGTHCHANGE";
  const bool width = word == L"STALLWIDTHCHANGE";
  if (!nextStyle && !length && !width) return kLnWrap::Exec_shapeAttrib(event, machine);

  // Taken before any field changes, since it is the state handed to the queued command at the end.
  // Without a snapshot the row stays untouched and the answer is 0.
  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  // The old extent is invalidated before the change and the new one after the layout, so that
  // marks the row no longer covers are repainted too.
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
  if (nextStyle) {
    if (stallStyle_ == kStyleSideBySide) {
      stallStyle_ = kStyleEndToEnd;
      // Stalls turned end to end trade their sizes: 1020 wide by 2160 long becomes 2160 wide by
      // 1020 long. The tee style that follows keeps the traded values.
      std::swap(stallWidth_, stallLength_);
    } else if (stallStyle_ == kStyleEndToEnd) {
      stallStyle_ = kStyleTee;
    } else {
      stallStyle_ = kStyleSideBySide;
      // Swapped back only while the length is the smaller of the two. Sizes edited in the meantime
      // to a length at or above the width are kept as they are.
      if (stallLength_ < stallWidth_) std::swap(stallWidth_, stallLength_);
    }
  } else {
    const std::int32_t foot = Qry_OneFoot(ScaleOf(event, machine));
    // One foot at the drawing's scale is the floor for both sizes, so zero and negative input also
    // end up there.
    const std::int32_t value = event.number1 < foot ? foot : event.number1;
    (length ? stallLength_ : stallWidth_) = value;
  }
  LayoutStalls();
  // The handles were collected for the old stall geometry, so they are dropped once the new layout
  // stands.
  FreeHandles();
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
  QueueMorphPosition(machine, std::move(snapshot), {}, kLabelSetProfile);
  return 1;
}

// ---- Menu commands and the right button ----

int kLnParking::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(ids::commands::kProperties)) {
    // The style command is opened with the line page alone; the event is answered here and does
    // not reach kShape.
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kParkingPropertiesTitle),
        std::vector<unsigned>{kCmdEditShape::kPageLine}, std::wstring_view{}));
    return 1;
  }
  // Not kLnWrap's: the profile commands do not apply to a row.
  return kShape::Ntfy_event(event, machine);
}

int kLnParking::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kLnWrap::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  // The menu is only described in the context, by its id and the point, so without a context there
  // is nowhere to put it and the click is answered with 0.
  if (context == nullptr) return 0;
  context->popupMenu = kContextMenu;
  context->popupItems.clear();
  context->popupPoint = event.point;
  return 1;
}

// ---- Creation stroke ----

int kLnParking::Ntfy_toolMouse(event_mouse& event) {
  // These two events are swallowed: the answer is 1, but neither the tracker nor the outline is
  // touched, so a stroke under way stays as it was.
  if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kCancel) return 1;
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  outlineFigure& outline = Outline();
  SDC* dc = event.Qry_Dc();
  int answer = 0;
  if (tracker->State != 0) {
    // The order matters in a running stroke: the point is snapped first, the band is drawn with
    // the old geometry, then the outline takes the event and the stalls follow. The band is drawn
    // again only if the stroke goes on.
    event.SnapToAxis(tracker->StartPoint);
    RiraRubberBand(*this, dc);
    answer = outline.Ntfy_mouse(event, *tracker);
    LayoutStalls();
    if (answer == 0) RiraRubberBand(*this, dc);
  } else {
    answer = outline.Ntfy_mouse(event, *tracker);
    LayoutStalls();
    // No stroke was running, so there is no earlier band to draw over; one appears only if this
    // event made the outline start the stroke.
    if (tracker->State != 0) RiraRubberBand(*this, dc);
  }
  if (answer != 0) {
    // A nonzero answer ends the stroke. The tracker goes first, then the shape is rebuilt and the
    // stalls are laid out once more on the final outline.
    Style.RemoveRiraTracker();
    Rebuild();
    LayoutStalls();
    return answer;
  }
  if (kEventContext* context = event.Qry_Context()) {
    context->OfferCursor(tracker->State != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor(),
                         kCursorPriority);
  }
  return 0;
}

// ---- Handle drags ----

// Grabbing attaches the drag tracker: the shape's state is part of what a grab starts.
int kLnParking::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kLnParking&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // The handles are built on demand, which needs a device context; with neither a cache nor a
  // context nothing can be grabbed.
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const SPoint rotation = Qry_RotationPoint();
  // Searched from the back, so the handle added last wins where several overlap. CollectHandles
  // appends the rotation handle after kLnWrap's, which puts it first in this search.
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    // The rotation handle is recognised by its position alone, so the comparison relies on the
    // cache having been built for the current geometry.
    if (handle.position == rotation) {
      ksDragTracker* tracker =
          self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragRotate, point);
      tracker->HandleParams.ints[0] = 0;
      tracker->Pivot = Outline().Qry_MidPoint();
      return 1;
    }
    int kind = 0;
    int index = 0;
    double angle = 0.0;
    // The first handle hit decides: if the outline knows no role for its anchor, the grab fails
    // without trying handles underneath.
    if (!Outline().Qry_HandleRole(handle.anchor, kind, index, angle)) return 0;
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kind, point);
    tracker->HandleParams.ints[0] = index;
    tracker->HandleParams.value = angle;
    return 1;
  }
  return 0;
}

void kLnParking::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->DragKind == kDragRotate) {
    const outlineFigure& outline = Outline();
    double tangent = 0.0;
    // The pivot and the tangent are taken at half the outline's length, so on a curved row the
    // angle is measured against the direction at its middle.
    const SPoint pivot = outline.Qry_PointTangentAt(outline.Qry_Length() / 2.0, 0.0, &tangent);
    double direction = 0.0;
    // A pointer level with the pivot gets its direction directly: 0 to the right, pi to the left
    // or on the pivot itself.
    if (point.y == pivot.y) {
      direction = point.x > pivot.x ? 0.0 : std::numbers::pi;
    } else {
      direction = std::atan2(static_cast<double>(point.y) - pivot.y,
                             static_cast<double>(point.x) - pivot.x);
    }
    // Stored relative to the tangent: with the line running at pi/4 and the pointer at 3pi/4 from
    // the pivot, the angle before snapping is pi/2, a right angle to the line.
    stallAngle_ = SnapRotationAngle(NormalizeAngle(direction - tangent, kAngleTolerance));
  } else {
    kLnWrap::DragOffset(point);
  }
  // Needed for both branches, since the stalls depend on the angle as well as on the outline that
  // kLnWrap's drag moves.
  LayoutStalls();
}

void kLnParking::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  // kLnWrap finishes the drag first, so the stalls are laid along the outline it leaves behind.
  kLnWrap::Ntfy_dragEnd(event, machine);
  LayoutStalls();
}
