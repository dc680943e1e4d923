// The free stripe's commands: the pattern words of the property bar, the dimension words, the
// profile and pattern words dropped on the stripe, the menu commands (properties, profiles, split
// and merge), the right button and the property bar's hover previews. Every change takes a
// snapshot first and queues the command that keeps it for undo; a change that does nothing
// queues nothing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LinearEdit.h"

namespace frstrp_edit {

// The linear shapes' shared editing pieces.
using namespace linear_edit;

namespace {

constexpr int kCmdProperties = ids::commands::kProperties;

constexpr unsigned kLabelNextPattern = ids::strings::kNextPatternLabel;
constexpr unsigned kLabelJoinPatterns = ids::strings::kJoinPatternsLabel;
constexpr unsigned kLabelSplitPattern = ids::strings::kSplitPatternLabel;
constexpr unsigned kLabelSetPattern = ids::strings::kSetStripePatternLabel;
constexpr unsigned kLabelRotateShape = ids::strings::kRotateShapeLabel;

// "_rotation_" answered by a base that has none.
constexpr double kNoRotation = -1.0;
// Dashes and gaps reach at most this share of the stripe's length.
constexpr double kLongestDashShare = 0.9;
// The hover preview's reach: device pixels of the mark, and its widths in that unit.
constexpr int kPreviewPixels = 3;
// Both are multiples of the reach. At a reach of 20 logical units the highlight is 60 and the line
// weight 30, so the preview keeps its size on the screen at different zooms.
constexpr double kPreviewHighlight = 3.0;
constexpr double kPreviewWeight = 1.5;

constexpr double kDegree = std::numbers::pi / 180.0;

// One foot in logical units of the scale (halves toward zero).
std::int32_t OneFoot(const kScale& scale) {
  // The divisor is the number of logical units in one real unit, so with feet it is the answer
  // itself.
  if (scale.realUnit == kScale::kRealFoot) return scale.divisor;
  const double metres = kScale::MetresPerUnit(scale.realUnit);
  // Written as a negation so that a NaN is caught as well as 0 or less; the division below needs a
  // positive value.
  if (!(metres > 0.0)) return scale.divisor;
  // With metres and a divisor of 1000 this is 1000 * 0.3048 = 304.8, rounded to 305.
  return RoundToInt(scale.divisor * 0.3048 / metres);
}

// A pattern command word of the property bar, its type in the stripe's words.
bool IsPatternWord(std::wstring_view word) {
  // The comparison is exact, capitals included, and callers do not convert the argument first. It
  // has to be asked before MorphShape, which records a command whether or not the change had an
  // effect.
  return word == L"INVISIBLE" || word == L"SINGLESOLID" || word == L"DASH" ||
         word == L"DOUBLESOLID" || word == L"DASHSOLID" || word == L"DOUBLEDASH" ||
         word == L"IRREGULAR";
}

// The profile command of a "SETPROFILE" argument; 0 for another argument.
int ProfileCommand(std::wstring_view argument) {
  // Exact comparison here too. The 0 makes Exec_shapeEdit decline the drop.
  if (argument == L"LINE") return kCmdToLine;
  if (argument == L"ARC") return kCmdToArc;
  if (argument == L"OFFSET") return kCmdToOffsetArc;
  if (argument == L"POLYARC") return kCmdToMultipleArc;
  return 0;
}

// Split and merge work on this copy. If they fail the copy is dropped, and the shape and its undo
// list are untouched.
std::unique_ptr<olPolyArc> CloneChain(const olPolyArc& chain) {
  return std::make_unique<olPolyArc>(chain);
}

// A profile, split or merge: the new base (null: nothing changes) replaces the old one and a
// position command keeps the old one.
int ReplaceBase(kFrStrp& shape, kEvent& event, kCmdMachine& machine, unsigned labelId,
                std::unique_ptr<outlineFigure> base) {
  if (!base) return 0;
  // Captured before SetBase deletes the old figure. If it fails the function leaves with the shape
  // unchanged, so no change goes through that could not be undone.
  auto snapshot = kShape::CaptureState(shape);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  // The old area has to be marked now; after SetBase the extent is that of the new outline.
  InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 0));
  shape.SetBase(std::move(base));
  // The cached handles belong to the old outline and must go, or the next hit test would find them
  // at their old places.
  shape.FreeHandles();
  InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  // The label is given by id, so the text is left empty.
  QueueMorphPosition(machine, std::move(snapshot), {}, labelId);
  return 1;
}

// The whole stripe's snapshot taken, the change made and a shape command queued with the label.
template <typename Change>
int MorphShape(kFrStrp& shape, kEvent& event, kCmdMachine& machine, std::wstring_view label,
               unsigned labelId, bool repaintAfter, Change change) {
  // The whole shape is stored, style included, unlike the stripe-only state that ReplaceBase
  // keeps. Without a snapshot the change is not run.
  auto snapshot = kShape::SerializeToMemory(shape);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  // Runs here, before the function returns, so the callers' lambdas may capture their local scale,
  // point and argument by reference.
  change();
  shape.FreeHandles();
  // The pattern word commands pass false and rely on the area marked before the change; dash, gap
  // and SETPATTERN mark the area again afterwards.
  if (repaintAfter) InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), label, labelId));
  return 1;
}

// "SETDIMENSION": the rotation, the arc's lengths, and the patterns' dash and gap.
int SetDimension(kFrStrp& shape, event_shapeAttrib& event, kCmdMachine& machine) {
  // In this command the event's value holds the key and number1 the new value; text2 is passed on
  // as the undo label.
  const std::wstring& key = event.value;
  const std::int32_t value = event.number1;
  const std::wstring dimensions = shape.Qry_DimensionText();
  const kScale scale = ScaleOf(event, machine);
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();

  if (key == L"_rotation_") {
    const double current =
        fw::LeadingDecimalSaturated(GetKeyedValue(dimensions, L"_rotation_", L"-1.0"));
    // The "-1.0" given for a missing key comes back as kNoRotation. A base without a rotation
    // cannot be turned, and the word still counts as handled.
    if (current == kNoRotation) return 1;
    // The number is in whole degrees and the current angle in radians; the command gets the
    // difference. For 450 with the stripe at 30 degrees: 450 % 360 = 90, less 30, is a turn of 60
    // degrees, about 1.047.
    const double angle = static_cast<double>(value % 360) * kDegree - current;
    machine.AddCmd(std::make_unique<kCmdRotate>(machine.Qry_Drawing(), machine.Qry_Path(), angle,
                                                shape.Qry_Center(), std::wstring_view{},
                                                kLabelRotateShape));
    return 1;
  }

  if (key == L"_length_" || key == L"_chord_" || key == L"_ordinate_" || key == L"_radius_") {
    auto* arc = dynamic_cast<olArc*>(&shape.Base());
    // These four keys apply to an arc base alone; with another base the word is taken as handled
    // and does nothing.
    if (arc == nullptr) return 1;
    auto snapshot = kShape::CaptureState(shape);
    if (!snapshot) return 1;
    // The arc is edited in place, so its old area has to be remembered before the edit. It is
    // marked only once the new value has been accepted.
    const LRect before = shape.Qry_ExtentRect(dc, 1);
    // A value the arc does not accept ends here: nothing is repainted, and the snapshot is dropped
    // unused.
    if (!olArc::ApplyDimensionText(*arc, scale, key, value)) return 1;
    // SetBase is not involved, so the rebuild it would do is done here; the side lines would
    // otherwise still follow the old arc.
    shape.Stripe().RebuildStripe();
    shape.GetStyle().RemoveHandleCache();
    InvalidateRect(context, dc, before);
    InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
    QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
    return 1;
  }

  const bool dash = key == L"_dash_";
  if (!dash && key != L"_gap_") return 1;
  // The lower limit of one foot goes first and the share of the length second, so the second wins
  // on a short stripe. With a foot of 305: on a length of 1000, 100 becomes 305 and 2000 becomes
  // 900; on a length of 300 the result is 270.
  std::int32_t length = std::max(value, OneFoot(scale));
  const std::int32_t stripeLength = RoundToInt(shape.Stripe().Qry_Length());
  // A stripe of length 0 sets no upper limit, which would otherwise force the dash to 0.
  if (stripeLength > 0) {
    length = std::min(length, static_cast<std::int32_t>(kLongestDashShare * stripeLength));
  }
  const std::int32_t current = fw::LeadingIntSaturated(GetKeyedValue(dimensions, key, L"0"));
  // Compared after the limits, so a request that is cut back to the present length records no undo
  // step.
  if (length == current) return 1;
  return MorphShape(shape, event, machine, event.text2, 0, true, [&shape, dash, length] {
    if (dash) {
      shape.Stripe().SetDashLength(length);
    } else {
      shape.Stripe().SetGapLength(length);
    }
  });
}

}  // namespace
}  // namespace frstrp_edit

using namespace frstrp_edit;

// ---- Attribute commands ----

int kFrStrp::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"NEXTPATTERN") {
    const std::int32_t index = event.number1;
    // An index outside the pattern list changes nothing, so nothing is recorded.
    if (index < 0 || static_cast<std::size_t>(index) >= stripe_.Qry_Patterns().Size()) return 1;
    const kScale scale = ScaleOf(event, machine);
    // No second repaint is asked for: the area was marked before the pattern changed.
    return MorphShape(*this, event, machine, {}, kLabelNextPattern, false,
                      [this, index, &scale] { stripe_.CyclePatternAt(index, scale); });
  }
  if (word == L"SETNPATTERNS") {
    const std::int32_t count = event.number1;
    // The count picks between two labels, so the text is loaded here and passed with a label id of
    // 0.
    const std::wstring label =
        fw::StringTable::Load(count == 1 ? kLabelJoinPatterns : kLabelSplitPattern);
    // A count of 0 or less is raised to one section.
    return MorphShape(*this, event, machine, label, 0, false,
                      [this, count] { stripe_.SetSectionCount(std::max(count, 1)); });
  }
  if (word == L"SETDIMENSION") return SetDimension(*this, event, machine);
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Edit commands ----

int kFrStrp::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  // Only the drop changes the stripe. The hover before it is served by Exec_AttribAt, which works
  // on a copy.
  if (event.kind != event_OLEDrag::kDrop) return kShape::Exec_shapeEdit(event, machine);
  const std::wstring word = fw::ToUpper(event.texts[0]);
  const std::wstring& argument = event.texts[1];
  if (word == L"SETPROFILE") {
    const int command = ProfileCommand(argument);
    if (command == 0) return 0;
    // The drop is turned into the matching menu command and sent through Ntfy_event, so both ways
    // share the same conversion and undo handling.
    event_cmd profile(event.Qry_Context(), command, fw::StringTable::Load(kLabelSetProfile));
    profile.point = event.point;
    return Ntfy_event(profile, machine);
  }
  if (word == L"SETPATTERN") {
    // A word that names no pattern would change nothing.
    if (!IsPatternWord(argument)) return 0;
    // Kept in a local because the lambda below refers to it; SetPatternAt needs it along with the
    // drop point.
    const kScale scale = ScaleOf(event, machine);
    const SPoint point = event.point;
    return MorphShape(
        *this, event, machine, {}, kLabelSetPattern, true,
        [this, &argument, &point, &scale] { stripe_.SetPatternAt(argument, point, scale); });
  }
  return kShape::Exec_shapeEdit(event, machine);
}

// ---- Menu commands ----

int kFrStrp::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  auto* command = dynamic_cast<event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  // Refers to the figure the stripe owns now. ReplaceBase deletes that figure, so neither base nor
  // chain may be used once it has been called.
  const outlineFigure& base = Base();
  const auto* chain = dynamic_cast<const olPolyArc*>(&base);
  const bool isArc = dynamic_cast<const olArc*>(&base) != nullptr;
  const SPoint& point = command->point;

  switch (command->commandId) {
    case kCmdProperties: {
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), machine.Qry_Path(),
          fw::StringTable::Load(ids::strings::kShapePropertiesTitle),
          std::vector<unsigned>{kCmdEditShape::kPageLine}, std::wstring_view{}));
      return 1;
    }
    case kCmdToLine:
      // In the profile cases the new outline is built from the old one before ReplaceBase runs. A
      // null result means no change: ReplaceBase returns 0 and records nothing.
      return ReplaceBase(*this, event, machine, kLabelSetProfile, LineOf(base));
    case kCmdToArc:
      return ReplaceBase(*this, event, machine, kLabelSetProfile, FlatArcOf(base));
    case kCmdToMultipleArc:
      return ReplaceBase(*this, event, machine, kLabelSetProfile, MultipleArcOf(base));
    case kCmdToOffsetArc:
      return ReplaceBase(*this, event, machine, kLabelSetProfile,
                         OffsetArcOf(base, ScaleOf(event, machine)));
    case static_cast<int>(kCmdSplitSegment): {
      // A single arc has no segments to split, so it first becomes a multiple arc. That is a
      // change of profile and carries the profile label.
      if (isArc) return ReplaceBase(*this, event, machine, kLabelSetProfile, MultipleArcOf(base));
      // Other bases do not change, so nothing is recorded.
      if (chain == nullptr) return 0;
      std::unique_ptr<olPolyArc> split = CloneChain(*chain);
      // With no segment to split at the point the copy is thrown away and the command declined.
      if (!split->SplitSegmentAt(point)) return 0;
      // The command id doubles as the id of the undo label, here and for the merge below.
      return ReplaceBase(*this, event, machine, kCmdSplitSegment, std::move(split));
    }
    case static_cast<int>(kCmdMergeSegments): {
      if (chain == nullptr) return 0;
      std::unique_ptr<olPolyArc> merged = CloneChain(*chain);
      // Two segments are merged by removing the vertex they share, so the point has to lie on a
      // vertex.
      if (!merged->RemoveVertexAt(point)) return 0;
      return ReplaceBase(*this, event, machine, kCmdMergeSegments, std::move(merged));
    }
    default:
      return kShape::Ntfy_event(event, machine);
  }
}

// ---- Right button ----

int kFrStrp::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  SDC* dc = event.Qry_Dc();
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // Handles may not have been collected yet, as on a stripe that was not selected. Creating the
  // cache needs a dc; without one the click counts as beside the handles.
  if (cache == nullptr && dc != nullptr) cache = Style.EnsureHandleCache(*this, *dc);
  SPoint anchor;
  const bool onHandle = cache != nullptr && cache->Qry_HandleAt(event.point, anchor);
  context->popupMenu = kContextMenu;
  // The context may hold items of an earlier click; they must not appear in this menu.
  context->popupItems.clear();
  // On a handle the menu's point is the handle's exact anchor, not the click beside it. The tests
  // below compare positions for equality and need that anchor.
  context->popupPoint = onHandle ? anchor : event.point;
  if (!onHandle) return 1;
  const outlineFigure& base = Base();
  const bool atEnd = anchor == base.Qry_StartPoint() || anchor == base.Qry_EndPoint();
  std::uint32_t item = 0;
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&base)) {
    // A handle between vertices offers the split, one on an inner vertex the merge. With three
    // segments the two inner vertices can be merged away; the first and last vertex bound a single
    // segment and offer nothing.
    if (!chain->Qry_HasVertexAt(anchor)) {
      item = kCmdSplitSegment;
    } else if (chain->Qry_SegmentCount() >= 2 && !atEnd) {
      item = kCmdMergeSegments;
    }
  } else if (dynamic_cast<const olArc*>(&base) != nullptr && !atEnd) {
    // The handles of an arc other than its two ends offer the split, which Ntfy_event carries out
    // by making the arc a multiple arc.
    item = kCmdSplitSegment;
  }
  if (item != 0) context->popupItems.push_back({item, item, true});
  return 1;
}

// ---- Hover previews ----

bool kFrStrp::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const std::wstring word = fw::ToUpper(event.command);
  if (word != L"SETPATTERN" && word != L"SETPROFILE") return false;
  // The distance counts from the edge of the paint, so a pointer on the stripe has 0 and is a
  // target for an argument of 0 too.
  return Qry_Distance(event.Qry_LogicalPoint()) <= argument;
}

int kFrStrp::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  const bool profile = word == L"SETPROFILE";
  if (!profile && word != L"SETPATTERN") return 0;
  // For these two words the data must point to the event_OLEDrag of the running drag; the cast
  // does not check this.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale scale = ScaleOf(event, machine);
  // Three device pixels in logical units at the dc's present zoom; the two preview widths below
  // are derived from it.
  const double reach = kEventContext::DeviceTolerance(event.Qry_Dc(), kPreviewPixels);
  // All that follows happens on the copy. The stripe itself stays as it is, so no snapshot is
  // taken and no command queued.
  auto preview = std::make_unique<kFrStrp>(*this);
  olStrp& stripe = preview->Stripe();
  if (profile) {
    // For a profile the present patterns do not matter: one solid pattern from 0 percent on
    // replaces them, so the whole outline shows.
    kStrpPtrn solid;
    solid.startPct = 0.0;
    solid.paintable = 1;
    solid.LoadDefaults(kStrpPtrn::kSingleSolid, scale);
    stripe.SetPattern(solid);
  } else {
    // An invisible pattern would leave nothing to see, so its preview shows a solid line where it
    // would go.
    const std::wstring pattern = event.key == L"INVISIBLE" ? L"SINGLESOLID" : event.key;
    if (!IsPatternWord(pattern)) return 0;
    stripe.SetPatternAt(pattern, point, scale);
    // Reduces the preview to the section under the pointer. The width is rounded up: a reach of
    // 7.5 gives 22.5, hence 23.
    stripe.IsolateSectionAt(point, static_cast<int>(std::ceil(kPreviewHighlight * reach)));
  }
  // Replaces the width copied from the stripe: a reach of 7.5 gives 11.25, rounded to 11.
  preview->GetStyle().SetLineWeight(static_cast<std::uint16_t>(RoundToInt(kPreviewWeight * reach)));
  // The drag owns the preview from here on, and a preview it held before is released by the
  // assignment.
  drag->feedback = std::move(preview);
  return 1;
}
