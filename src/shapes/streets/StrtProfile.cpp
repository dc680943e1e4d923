// The street's menu commands: the profile becomes a line, an arc, a chain of two or three arcs
// or an offset arc, a chain's segment is split or two are merged. Each change keeps the
// profile's state for undo in one position command labelled "Set Profile.".
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"

namespace strt_profile {
namespace {

constexpr int kCmdProperties = ids::commands::kProperties;
constexpr int kCmdToTripleArc = ids::commands::kToTripleArc;
// The bulge of a new arc: this share of the chord, to the left of the direction.
constexpr double kBulgeShare = 1.0 / 8.0;
// The offset of a new offset arc: the smaller of these shares of the lane width and the chord.
constexpr double kOffsetLaneShare = 0.75;
constexpr double kOffsetChordShare = 0.25;

std::int32_t Halfway(std::int32_t from, std::int32_t to) {
  return static_cast<std::int32_t>(from + (std::int64_t{to} - from) / 2);
}

// From the middle of the chord (halves toward zero), an eighth of the chord to the left.
SPoint BulgePoint(const SPoint& s, const SPoint& e) {
  const SPoint middle(Halfway(s.x, e.x), Halfway(s.y, e.y));
  const double chord = s.Distance(e);
  const double bulge = chord * kBulgeShare;
  if (bulge < 1.0) return middle;
  const double dx = (static_cast<double>(e.x) - s.x) / chord;
  const double dy = (static_cast<double>(e.y) - s.y) / chord;
  return SPoint(RoundToInt(middle.x - dy * bulge), RoundToInt(middle.y + dx * bulge));
}

std::unique_ptr<outlineFigure> ArcOf(const outlineFigure& profile) {
  const SPoint s = profile.Qry_StartPoint();
  const SPoint e = profile.Qry_EndPoint();
  return std::make_unique<olArc>(s, e, BulgePoint(s, e));
}

std::unique_ptr<outlineFigure> TripleArcOf(const outlineFigure& profile) {
  const double length = profile.Qry_Length();
  SPointArray points;
  points.Add(profile.Qry_StartPoint());
  points.Add(profile.Qry_PointAtLength(length / 3.0));
  points.Add(profile.Qry_PointAtLength(2.0 * length / 3.0));
  points.Add(profile.Qry_EndPoint());
  return std::make_unique<olPolyArc>(points);
}

std::unique_ptr<outlineFigure> OffsetArcOf(const outlineFigure& profile, const kScale& scale) {
  const SPoint s = profile.Qry_StartPoint();
  const SPoint e = profile.Qry_EndPoint();
  const auto& lane = setting::kTravelLaneWidth;
  const std::int32_t width = scale.ReadLengthSetting(lane.section, lane.key, lane.defaultValue,
                                                     linear_edit::kLaneWidthFallback);
  const double offset = std::min(kOffsetLaneShare * width, kOffsetChordShare * s.Distance(e));
  const olArc flat(s, e, olArc::kStraight, SPoint(0, 0));
  return std::make_unique<olOffsetArc>(flat, offset, olOffsetArc::kDefaultRatio,
                                       olOffsetArc::kDefaultPosition);
}

// A copy of the chain split at the segment whose middle is the point; null when none is.
std::unique_ptr<outlineFigure> SplitOf(const olPolyArc& chain, const SPoint& point) {
  auto split = std::make_unique<olPolyArc>(chain);
  if (!split->SplitSegmentAt(point)) return nullptr;
  return split;
}

// A copy of the chain without the inner joint at the point; null when there is none.
std::unique_ptr<outlineFigure> MergeOf(const olPolyArc& chain, const SPoint& point) {
  auto merged = std::make_unique<olPolyArc>(chain);
  if (!merged->RemoveVertexAt(point)) return nullptr;
  return merged;
}

std::size_t CommandCount(kCmdMachine& machine) {
  return machine.Commands().size() + machine.Deferred().size();
}

}  // namespace
}  // namespace strt_profile

using namespace strt_profile;

int kStrt::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  auto* command = dynamic_cast<event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  const outlineFigure& profile = profile_.Qry_Figure();
  const auto* chain = dynamic_cast<const olPolyArc*>(&profile);
  const bool isArc = dynamic_cast<const olArc*>(&profile) != nullptr;
  const SPoint& point = command->point;

  // The new profile, or null for no change.
  std::unique_ptr<outlineFigure> changed;
  switch (command->commandId) {
    case linear_edit::kCmdToLine:
      changed = linear_edit::LineOf(profile);
      break;
    case linear_edit::kCmdToArc:
      changed = ArcOf(profile);
      break;
    case linear_edit::kCmdToMultipleArc:
      changed = linear_edit::MultipleArcOf(profile);
      break;
    case kCmdToTripleArc:
      changed = TripleArcOf(profile);
      break;
    case linear_edit::kCmdToOffsetArc:
      changed = OffsetArcOf(profile, linear_edit::ScaleOf(event, machine));
      break;
    case static_cast<int>(linear_edit::kCmdSplitSegment):
      if (isArc) {
        changed = linear_edit::MultipleArcOf(profile);
      } else if (chain != nullptr) {
        changed = SplitOf(*chain, point);
      }
      break;
    case static_cast<int>(linear_edit::kCmdMergeSegments):
      if (chain != nullptr) changed = MergeOf(*chain, point);
      break;
    case kCmdProperties: {
      std::vector<unsigned> pages{kCmdEditShape::kPageLine};
      if ((Style.FlagBits & kStyle::kFlagNoFill) == 0 && Style.Qry_Fill() != nullptr &&
          Style.Qry_Fill()->Pattern != ksFill::kNoFill) {
        pages.push_back(kCmdEditShape::kPageInterior);
      }
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), machine.Qry_Path(),
          fw::StringTable::Load(ids::strings::kShapePropertiesTitle), std::move(pages),
          std::wstring_view{}));
      return 1;
    }
    default: {
      const std::size_t before = CommandCount(machine);
      const int answer = kShape::Ntfy_event(event, machine);
      if (CommandCount(machine) > before) street_edit::AddRecalcStreets(machine);
      return answer;
    }
  }
  // Nothing built: nothing is recorded.
  if (!changed) return 0;
  // Building left the profile as it was: its state now is the state before the change.
  auto snapshot = CaptureState(*this);
  if (!snapshot) return 0;

  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  linear_edit::InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  FreeHandles();
  profile_.SetFigure(std::move(changed));
  LayoutComponents();
  linear_edit::InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
  QueueMorphPosition(machine, std::move(snapshot), {}, linear_edit::kLabelSetProfile);
  street_edit::AddRecalcStreets(machine);
  return 1;
}
