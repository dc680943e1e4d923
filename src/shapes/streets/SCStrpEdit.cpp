// The street stripe's commands: the pattern words of the property bar, the line width, the
// "CONFORM_STRIPES" broadcast, the SETPATTERN preview, the handle grab and the drags of handles
// and pattern boundaries. Every change takes a snapshot of the whole stripe first and queues the
// shape command that keeps it; a change that does nothing queues nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetEdit.h"

namespace sc_strp_edit {
namespace {

constexpr unsigned kLabelNextPattern = ids::strings::kNextPatternLabel;
constexpr unsigned kLabelJoinPatterns = ids::strings::kJoinPatternsLabel;
constexpr unsigned kLabelSplitPattern = ids::strings::kSplitPatternLabel;

// Dashes and gaps reach at most this share of the stripe's length.
constexpr double kLongestDashShare = 0.9;
// Shift transitions whose offset change is below this many feet are dropped after a drag.
constexpr double kSmallestShiftFeet = 0.5;
// Reach of the SETPATTERN preview, in device pixels.
constexpr int kPreviewPixels = 9;
// The reference scales of the two measurement systems: feet on paper inches, metres on paper
// centimetres.
constexpr double kImperialRatio = 20.0;
constexpr double kMetricRatio = 2.5;

// One foot in logical units of the scale (halves toward zero).
std::int32_t OneFoot(const kScale& scale) {
  if (scale.realUnit == kScale::kRealFoot) return scale.divisor;
  const double metres = kScale::MetresPerUnit(scale.realUnit);
  if (!(metres > 0.0)) return scale.divisor;
  return RoundToInt(scale.divisor * 0.3048 / metres);
}

// The reference scale of the user's measurement system with the application's divisor for it.
kScale ReferenceScale() {
  const kConversionContext& context = kConversionContext::Current();
  const bool metric = kScale::UserIsMetric();
  std::int32_t divisor = 0;
  if (context.drawingSetupFixedDefaults) {
    divisor = metric ? context.metricDivisor : context.imperialDivisor;
  } else {
    divisor = metric ? setting::kLuPerMeter.Get() : setting::kLuPerFoot.Get();
  }
  const auto luPerReal = static_cast<std::int16_t>(std::clamp(divisor, 1, 32767));
  if (metric) {
    return kScale(kScale::kPaperCentimetre, kScale::kRealMetre, kMetricRatio, luPerReal);
  }
  return kScale(kScale::kPaperInch, kScale::kRealFoot, kImperialRatio, luPerReal);
}

// The whole stripe's snapshot taken, the change made and a shape command queued with the label.
template <typename Change>
int MorphShape(kSCStrp& shape, kEvent& event, kCmdMachine& machine, std::wstring_view label,
               unsigned labelId, bool invalidateBefore, Change change) {
  auto snapshot = kShape::SerializeToMemory(shape);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  if (invalidateBefore) {
    linear_edit::InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 0));
    linear_edit::InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  }
  change();
  shape.FreeHandles();
  if (!invalidateBefore) linear_edit::InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), label, labelId));
  return 1;
}

// "SETDIMENSION": the dash or gap of every pattern of the main line.
int SetDimension(kSCStrp& shape, event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring& key = event.value;
  const bool dash = key == L"_dash_";
  if (!dash && key != L"_gap_") return 1;
  const kScale scale = linear_edit::ScaleOf(event, machine);
  std::int32_t length = std::max(event.number1, OneFoot(scale));
  const std::int32_t lineLength = RoundToInt(shape.MainLine().Qry_Length());
  if (lineLength > 0) {
    length = std::min(length, static_cast<std::int32_t>(kLongestDashShare * lineLength));
  }
  const std::int32_t current =
      fw::LeadingIntSaturated(GetKeyedValue(shape.Qry_DimensionText(), key, L"0"));
  if (length == current) return 1;
  return MorphShape(shape, event, machine, event.text2, 0, false, [&shape, dash, length] {
    if (dash) {
      shape.MainLine().SetDashLength(length);
    } else {
      shape.MainLine().SetGapLength(length);
    }
  });
}

// The street one level up the command's path gives up its handles.
void FreeStreetHandles(kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath& path = machine.Qry_Path();
  if (drawing == nullptr || path.size() < 2) return;
  if (kShape* street = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()) - 1)) {
    street->FreeHandles();
  }
}

// The point of pattern j's start on the line equals the anchor: the boundary's index, else 0.
int BoundaryAt(const olStrp& line, const SPoint& anchor) {
  const kSPArray& patterns = line.Qry_Patterns();
  const double length = line.Qry_Length();
  for (std::size_t j = 1; j < patterns.Size(); ++j) {
    if (line.Qry_PointAtLength(length * patterns.At(j).startPct) == anchor) {
      return static_cast<int>(j);
    }
  }
  return 0;
}

}  // namespace
}  // namespace sc_strp_edit

using namespace sc_strp_edit;

// ---- Attribute commands ----

int kSCStrp::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"NEXTPATTERN") {
    const std::int32_t index = event.number1;
    // An index outside the pattern list changes nothing, so nothing is recorded.
    if (index < 0 || static_cast<std::size_t>(index) >= mainLine_.Qry_Patterns().Size()) return 1;
    const kScale scale = linear_edit::ScaleOf(event, machine);
    return MorphShape(*this, event, machine, {}, kLabelNextPattern, true,
                      [this, index, &scale] { mainLine_.CyclePatternAt(index, scale); });
  }
  if (word == L"SETNPATTERNS") {
    const std::int32_t count = event.number1;
    FreeStreetHandles(machine);
    const std::wstring label =
        fw::StringTable::Load(count == 1 ? kLabelJoinPatterns : kLabelSplitPattern);
    return MorphShape(*this, event, machine, label, 0, true,
                      [this, count] { mainLine_.SetSectionCount(std::max(count, 1)); });
  }
  if (word == L"SETDIMENSION") return SetDimension(*this, event, machine);
  if (word == L"LINEWIDTH") {
    const int result = kShape::Exec_shapeAttrib(event, machine);
    street_edit::AddRecalcStreets(machine);
    return result;
  }
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Broadcast ----

int kSCStrp::Ntfy_broadcast(const std::wstring& name, const std::wstring& /*text*/,
                            kBroadcastResources* /*payload*/) {
  if (name != L"CONFORM_STRIPES") return 0;
  ConformToSettings();
  return 0;
}

void kSCStrp::ConformToSettings() {
  const kScale scale = ReferenceScale();
  const setting::TextSetting& dash = setting::kStripeDashLength;
  const setting::TextSetting& gap = setting::kStripeGapLength;
  mainLine_.SetDashLength(scale.ReadLengthSetting(dash.section, dash.key, dash.defaultValue, 100));
  mainLine_.RebuildStripe();
  mainLine_.SetGapLength(scale.ReadLengthSetting(gap.section, gap.key, gap.defaultValue, 50));
  mainLine_.RebuildStripe();
}

// ---- Hover preview ----

int kSCStrp::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) {
  if (fw::ToUpper(event.command) != L"SETPATTERN") return kShape::Exec_AttribAt(event, machine);
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale scale = linear_edit::ScaleOf(event, machine);
  SDC* dc = event.Qry_Dc();
  const olStrp& line = LineAt(point, kEventContext::DeviceTolerance(dc, kLineReachPixels));
  auto preview = std::make_unique<kFrStrp>(line);
  olStrp& stripe = preview->Stripe();
  const std::wstring pattern = event.key == L"INVISIBLE" ? L"SINGLESOLID" : event.key;
  stripe.SetPatternAt(pattern, point, scale);
  const double reach = kEventContext::DeviceTolerance(dc, kPreviewPixels);
  stripe.IsolateSectionAt(point, static_cast<int>(std::ceil(reach)));
  drag->feedback = std::move(preview);
  return 1;
}

// ---- Handle grab and drags ----

int kSCStrp::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kSCStrp&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.GetStyle().EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  int kind = 0;
  int index = 0;
  if (!mainLine_.Qry_HandleRole2(hit->anchor, kind, index)) {
    index = BoundaryAt(mainLine_, hit->anchor);
    kind = kDragMainBoundary;
    if (index == 0 && hasShift_ != 0) {
      index = BoundaryAt(baseLine_, hit->anchor);
      kind = kDragBaseBoundary;
    }
    if (index == 0) return 0;
  }
  ksDragTracker* tracker =
      self.GetStyle().EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kind, point);
  tracker->HandleParams.ints[0] = index;
  return 1;
}

void kSCStrp::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  if (tracker->DragKind == kDragMove) {
    Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
    tracker->LastPoint = point;
    return;
  }
  // A base line boundary is a boundary of that line.
  olStrp& line = tracker->DragKind == kDragBaseBoundary ? baseLine_ : mainLine_;
  const int kind =
      tracker->DragKind == kDragBaseBoundary ? olStrp::kBoundaryHandle : tracker->DragKind;
  line.MoveHandle(point, kind, tracker->HandleParams.ints[0], tracker->HandleParams.value,
                  tracker->HandleParams.ints[1], tracker->HandleParams.ints[2]);
}

void kSCStrp::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr) {
    if (tracker->DragKind == kDragBaseBoundary) {
      baseLine_.Ntfy_dragEnd();
    } else {
      if (tracker->DragKind == kDragMainBoundary) {
        const auto* mouse = dynamic_cast<const event_mouse*>(&event);
        const SPoint from = mouse != nullptr ? mouse->previous : tracker->StartPoint;
        const SPoint to = mouse != nullptr ? mouse->point : tracker->CurrentPoint;
        mainLine_.DragBoundary(tracker->HandleParams.ints[0], from, to);
      }
      mainLine_.Ntfy_dragEnd();
      if (tracker->DragKind == kDragShiftStart || tracker->DragKind == kDragShiftEnd) {
        const kScale scale = linear_edit::ScaleOf(event, machine);
        mainLine_.ClearOffsetBelow(RoundToInt(kSmallestShiftFeet * OneFoot(scale)));
      }
      hasShift_ = mainLine_.Qry_HasOffset() ? 1 : 0;
      UpdateShiftPatterns();
    }
  }
  hasShift_ = mainLine_.Qry_HasOffset() ? 1 : 0;
  kShape::Ntfy_dragEnd(event, machine);
  street_edit::AddRecalcStreets(machine);
}
