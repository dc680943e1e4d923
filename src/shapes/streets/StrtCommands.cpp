// The street's commands: the street tools' words dropped at a point, the property bar's
// attribute words, the tools' hover feedback and the enabled lane width commands. Every change
// repaints the old extent, takes the street's whole state, makes the change and lays the street
// out, repaints the new extent, queues the shape command that keeps the old state and, for
// changes of the cross-section, the rejoining of the streets. A change that leaves the stored
// state as it was queues nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtCommandSteps.h"
#include "shapes/symbols/RSymb.h"

namespace strt_commands {
namespace {

using linear_edit::ScaleOf;
using strt_steps::RecordChange;

// Callers pass these string ids along with an empty label text, so the id is what names the
// recorded command.
constexpr unsigned kLabelAddLane = ids::strings::kAddLaneLabel;
constexpr unsigned kLabelAddBikeLane = ids::strings::kAddBikeLaneLabel;
constexpr unsigned kLabelAddDivider = ids::strings::kAddDividerLabel;
constexpr unsigned kLabelAddShoulder = ids::strings::kAddShoulderLabel;
constexpr unsigned kLabelAddShoulders = ids::strings::kAddShouldersLabel;
constexpr unsigned kLabelRemoveRegion = ids::strings::kRemoveRegionLabel;
constexpr unsigned kLabelRemoveLane = ids::strings::kRemoveLaneLabel;
constexpr unsigned kLabelRemoveDivider = ids::strings::kRemoveDividerLabel;
constexpr unsigned kLabelSetLaneWidth = ids::strings::kSetLaneWidthLabel;
constexpr unsigned kLabelSetDividerWidth = ids::strings::kSetDividerWidthLabel;
constexpr unsigned kLabelSetShoulderWidth = ids::strings::kSetShoulderWidthLabel;
constexpr unsigned kLabelSetDivider = ids::strings::kSetDividerLabel;
constexpr unsigned kLabelHideStripes = ids::strings::kHideStripesLabel;
constexpr unsigned kLabelShowStripes = ids::strings::kShowStripesLabel;
constexpr unsigned kLabelSetPattern = ids::strings::kSetStripePatternLabel;
constexpr unsigned kLabelSetName = kCmdMorphShape::kSetNameId;
constexpr unsigned kLabelSetProfile = linear_edit::kLabelSetProfile;

// Lanes a street holds at least and at most.
constexpr int kFewestLanes = 1;
constexpr int kMostLanes = 25;
// The lane width lies between one foot and this many feet.
constexpr int kWidestLaneFeet = 100;
// Widths of the bike lane and the shoulder when the setting gives no length.
constexpr std::int32_t kRegionWidthFallback = 50;
// A stripe counts for SETPATTERN within this many tolerances.
constexpr double kPatternReach = 2.0;
// Line widths of the feedback shapes in tolerances.
constexpr double kFeedbackThin = 1.5;
constexpr double kFeedbackWide = 2.0;

// The fallback of 50 is handed over as it stands, without any conversion to the scale.
std::int32_t ReadLength(const kScale& scale, const setting::TextSetting& length) {
  return scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                 kRegionWidthFallback);
}

// The logical units of the given feet on the scale, rounded; exactly the divisor per foot when
// the real unit is the foot.
std::int32_t Feet(const kScale& scale, int feet) {
  // The foot case stays in whole numbers, so it never picks up a rounding error.
  if (scale.realUnit == kScale::kRealFoot) return scale.divisor * feet;
  const double metres = kScale::MetresPerUnit(scale.realUnit);
  // A unit without a positive length in metres is treated as the foot, which also keeps the
  // division below away from zero.
  if (!(metres > 0.0)) return scale.divisor * feet;
  // With a unit of one metre and a divisor of 100, one foot gives 30.48 and so 30, while 100 feet
  // give 3048. The multiplication comes before the rounding, so the error does not grow with the
  // number of feet.
  return RoundToInt(feet * scale.divisor * 0.3048 / metres);
}

// The profile command of a "SETPROFILE" argument; 0 for another argument.
int ProfileCommand(std::wstring_view argument) {
  // The comparison is exact and Exec_shapeEdit upper-cases only the command word, so the argument
  // has to arrive in capitals. Another argument gives 0, on which the caller stops before it
  // builds an event.
  if (argument == L"LINE") return linear_edit::kCmdToLine;
  if (argument == L"ARC") return linear_edit::kCmdToArc;
  if (argument == L"OFFSET") return linear_edit::kCmdToOffsetArc;
  return 0;
}

// The divider kind of an "ADDDIVIDER" argument.
int DividerKind(std::wstring_view argument) {
  // Every other argument, an empty one included, falls through to the last kind, so ADDDIVIDER is
  // not refused because of its argument.
  if (argument == L"PAINTED") return kSCDiv::kPainted;
  if (argument == L"2WAYLTLANE") return kSCDiv::kTwoWayLeftTurn;
  return kSCDiv::kRaisedOrDepressed;
}

// Either both pointers are set or both are null: a street with fewer than two stripes has no pair
// of edges. That is why testing the first alone is enough for the answer.
bool EdgeStripes(const kStrt& street, kSCStrp*& first, kSCStrp*& last) {
  std::vector<kSCStrp*> stripes;
  street.Components().CollectStripes(stripes);
  first = stripes.size() >= 2 ? stripes.front() : nullptr;
  last = stripes.size() >= 2 ? stripes.back() : nullptr;
  return first != nullptr;
}

// Callers look the divider up again after a change instead of keeping an earlier pointer, since
// the change may leave another object or none.
kSCDiv* FirstDivider(const kStrt& street) {
  for (const auto& member : street.Components().Members()) {
    if (auto* divider = dynamic_cast<kSCDiv*>(member.get())) return divider;
  }
  return nullptr;
}

// The name takes the text; a changed text drops the cached layout. False when it was the text.
bool SetNameText(kSCName& name, const std::wstring& text) {
  // A name whose style has no text record yet gets one with the default font first, so the
  // comparison and the assignment below have a record to work on.
  ksText* node = name.GetStyle().Qry_Text();
  if (node == nullptr) {
    fw::LogFont font;
    InitDefaultLogFont(font);
    node = name.GetStyle().GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
  }
  if (node->TheText == text) return false;
  node->SetText(text);
  node->FreeLayout();
  return true;
}

// A new name of the street with the text; the street is the machine's shape.
kSCName& AddName(kStrt& street, const std::wstring& text, kCmdMachine& machine) {
  // The reference is taken before the pointer is handed over, because the local pointer is empty
  // after the move. The components own the name from then on.
  auto name = std::make_unique<kSCName>(text, machine.Qry_Drawing(), machine.Qry_Path());
  kSCName& added = *name;
  street.Components().SetName(std::move(name));
  return added;
}

// ---- Structural commands ----

int AddLane(kStrt& street, event_OLEDrag& event, kCmdMachine& machine) {
  const kScale scale = ScaleOf(event, machine);
  const SPoint point = event.point;
  // A bike lane takes its width from the settings, while an ordinary lane takes the street's own
  // lane width and also needs the scale and the surface kind.
  if (event.texts[1] == L"BIKE") {
    const std::int32_t width = ReadLength(scale, setting::kBikeLaneWidth);
    return RecordChange(street, event, machine, {}, kLabelAddBikeLane, true, [&] {
      street.Components().AddBikeLane(width, point);
      return true;
    });
  }
  const int surface = street.Qry_SurfaceKind();
  return RecordChange(street, event, machine, {}, kLabelAddLane, true, [&] {
    // The address of the drop point is passed here; SetDimension passes null instead, as a changed
    // lane count comes with no point.
    street.Components().AddLane(street.Qry_LaneWidth(), scale, surface, &point);
    return true;
  });
}

int AddShoulder(kStrt& street, event_OLEDrag& event, kCmdMachine& machine) {
  const std::int32_t width = ReadLength(ScaleOf(event, machine), setting::kShoulderWidth);
  if (event.texts[1] != L"BOTH") {
    const SPoint point = event.point;
    return RecordChange(street, event, machine, {}, kLabelAddShoulder, true, [&] {
      street.Components().AddShoulder(width, point);
      return true;
    });
  }
  // Both shoulders go in within one recorded change, so a single command holds the state from
  // before either of them.
  return RecordChange(street, event, machine, {}, kLabelAddShoulders, true, [&] {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    // Nothing has been changed at this point, so answering false records nothing.
    if (!EdgeStripes(street, first, last)) return false;
    // The second edge is read after the first shoulder went in.
    street.Components().AddShoulder(width, first->MainLine().Qry_StartPoint());
    // The first shoulder is already in, so the answer has to be true even without a second edge;
    // false would make RecordChange put the old state back and lose that shoulder.
    if (!EdgeStripes(street, first, last)) return true;
    street.Components().AddShoulder(width, last->MainLine().Qry_StartPoint());
    return true;
  });
}

// The refusals all come before RecordChange, so a drop that is off the stripes or on a surface
// that is not paved neither repaints nor serializes the street.
int SetPattern(kStrt& street, event_OLEDrag& event, kCmdMachine& machine) {
  if (street.Qry_SurfaceKind() != kStrt::kPaved) return 0;
  SDC* dc = event.Qry_Dc();
  if (dc == nullptr) return 0;
  double distance = 0.0;
  kSCStrp* stripe = street.Components().Qry_NearestStripe(event.point, distance);
  // The distance is filled in by the stripe search and is read only when a stripe was found. With
  // a hit tolerance of 4, a stripe up to and including 8 away is accepted.
  if (stripe == nullptr || distance > kPatternReach * street_edit::HitTolerance(dc)) return 0;
  const std::wstring word = event.texts[1];
  const SPoint point = event.point;
  // The streets are not rejoined, because a stripe's pattern does not alter the cross-section. The
  // layout still runs, as no layout argument is given.
  return RecordChange(street, event, machine, {}, kLabelSetPattern, false, [&] {
    stripe->SetPatternAt(word, point, *dc);
    return true;
  });
}

int SetText(kStrt& street, event_OLEDrag& event, kCmdMachine& machine) {
  if (!fw::EqualsNoCase(event.texts[1], L"Street")) return 0;
  const std::wstring text = event.texts[2];
  const SPoint point = event.point;
  // Only the name changes, so the components are not laid out and the streets are not rejoined.
  return RecordChange(
      street, event, machine, {}, kLabelSetName, false,
      [&] {
        kSCName* name = street.Components().Qry_Name();
        if (name != nullptr) {
          SetNameText(*name, text);
        } else {
          name = &AddName(street, text, machine);
        }
        // The placing runs even when the text was the same, so dropping an unchanged name at
        // another point still moves it. Whether that counts as a change is settled by the state
        // comparison in Finish.
        name->PlaceAt(street.Profile().Qry_Figure(), point);
        return true;
      },
      strt_steps::kNoLayout);
}

// ---- Attribute commands ----

// "_length_": a straight arc profile takes the length; a street that crosses others at one end
// only keeps that end where it was.
bool SetProfileLength(kStrt& street, const kScale& scale, std::int32_t value) {
  // Only a straight arc has its length set this way; a curved one or another kind of figure is
  // refused before anything is touched.
  auto* arc = dynamic_cast<olArc*>(&street.Profile().Qry_Figure());
  if (arc == nullptr || !arc->Qry_IsStraight()) return false;
  // Both ends are copied before the length is applied, since the edit may move either of them and
  // the old positions are needed to shift the arc back.
  const SPoint start = arc->Qry_StartPoint();
  const SPoint end = arc->Qry_EndPoint();
  if (!olArc::ApplyDimensionText(*arc, scale, L"_length_", value)) return false;
  bool atStart = false;
  bool atEnd = false;
  // The crossing areas tell which ends meet other streets: AreasFromBreakLines marks an area at
  // the start cap with kTouchesStart and one at the end cap with kTouchesEnd.
  for (const auto& member : street.Components().Members()) {
    const auto* area = dynamic_cast<const kSCInt*>(member.get());
    if (area == nullptr) continue;
    atStart = atStart || area->endKind == kSCInt::kTouchesStart;
    atEnd = atEnd || area->endKind == kSCInt::kTouchesEnd;
  }
  // The whole arc is shifted so that the crossed end returns to its old place. If the start was at
  // (0, 0) and the edit left it at (-20, 0), the offset is (20, 0). With crossings at both ends or
  // at neither, the arc stays as the edit left it.
  if (atStart && !atEnd) {
    const SPoint now = arc->Qry_StartPoint();
    arc->Offset(start.x - now.x, start.y - now.y);
  } else if (atEnd && !atStart) {
    const SPoint now = arc->Qry_EndPoint();
    arc->Offset(end.x - now.x, end.y - now.y);
  }
  return true;
}

// "_radius_", "_chord_", "_ordinate_": the stripe's arc takes the value and the profile follows
// the edited stripe at its offset.
bool SetStripeArc(kStrt& street, const kScale& scale, const std::wstring& key, std::int32_t value,
                  std::int32_t stripeId) {
  // The id comes from the event, so a component of another kind is possible; the cast turns that
  // into a refusal.
  auto* stripe = dynamic_cast<kSCStrp*>(street.Components().FindComponent(stripeId));
  if (stripe == nullptr) return false;
  auto* arc = dynamic_cast<olArc*>(stripe->BaseLine().Qry_Base());
  // This already edits the stripe's arc. If the offset figure below cannot be made, the answer
  // false leads to Abandon, which restores the stripe.
  if (arc == nullptr || !olArc::ApplyDimensionText(*arc, scale, key, value)) return false;
  // The offset starts at half the total width and loses the width of each component ahead of the
  // stripe. With a total of 240 and 180 ahead of the stripe, it is 120 - 180 = -60, and the
  // profile is made at 60 from the stripe's arc. For the first component nothing is subtracted,
  // which gives -120.
  std::int64_t offset = std::int64_t{street.Qry_TotalRegionWidth()} / 2;
  for (const auto& member : street.Components().Members()) {
    if (member.get() == stripe) break;
    if (const auto* component = dynamic_cast<const kStComp*>(member.get())) {
      offset -= component->Qry_Width();
    }
  }
  std::unique_ptr<outlineFigure> profile = arc->NewOffset(static_cast<int>(-offset));
  if (!profile) return false;
  // The new profile replaces the old one, and the layout in Finish then arranges the components
  // again from it.
  street.Profile().SetFigure(std::move(profile));
  return true;
}

// The key arrives as the value text, as every shape's dimension words do.
int SetDimension(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring& key = event.value;
  const std::int32_t value = event.number1;
  const kScale scale = ScaleOf(event, machine);
  if (key == L"_rows_") {
    // The count is brought into range rather than refused: 0 becomes 1 and 40 becomes 25.
    const int wanted = std::clamp(value, kFewestLanes, kMostLanes);
    const int count = street.Qry_LaneCount();
    // A value that is already set answers 1, as handled, without recording anything.
    if (wanted == count) return 1;
    const int surface = street.Qry_SurfaceKind();
    const unsigned label = wanted > count ? kLabelAddLane : kLabelRemoveLane;
    // The lanes are added or removed one by one inside a single recorded change. Going from 2 to 4
    // runs the first loop twice and the second not at all; going from 4 to 2 does the reverse.
    return RecordChange(street, event, machine, {}, label, true, [&] {
      for (int n = count; n < wanted; ++n) {
        street.Components().AddLane(street.Qry_LaneWidth(), scale, surface, nullptr);
      }
      for (int n = count; n > wanted; --n) street.Components().RemoveLane();
      return true;
    });
  }
  if (key == L"_width_") {
    // With the foot as real unit and a divisor of 1200, the width is held between 1200 and 120000.
    // The comparison with the current width uses the clamped value, so a width beyond the limit is
    // no change when the street is already at that limit.
    const std::int32_t width = std::clamp(value, Feet(scale, 1), Feet(scale, kWidestLaneFeet));
    if (width == street.Qry_LaneWidth()) return 1;
    return RecordChange(street, event, machine, {}, kLabelSetLaneWidth, true, [&] {
      street.SetLaneWidth(width);
      return true;
    });
  }
  if (key == L"_length_") {
    // The length and arc edits carry neither a label text nor a string id. Their helpers answer
    // false when the value cannot be applied, and RecordChange then restores the state.
    return RecordChange(street, event, machine, {}, 0, true,
                        [&] { return SetProfileLength(street, scale, value); });
  }
  if (key == L"_radius_" || key == L"_chord_" || key == L"_ordinate_") {
    const std::int32_t stripeId = event.number2;
    return RecordChange(street, event, machine, {}, 0, true,
                        [&] { return SetStripeArc(street, scale, key, value, stripeId); });
  }
  // A key that is none of the above also answers 1, with the street left as it was.
  return 1;
}

// The region is found by its id but removed by a point, the start of its outline, so this takes
// the same route through RemoveRegionAt as the REMOVE drop. The point is copied first because the
// region may be gone once the change has run.
int RemoveRegion(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  auto* region = dynamic_cast<kSCRgn*>(street.Components().FindComponent(event.number1));
  if (region == nullptr) return 0;
  const SPoint point = region->Qry_Outline().Qry_StartPoint();
  // The text answered by RemoveRegionAt labels the command, and the general region label stands in
  // when that text is empty.
  return strt_steps::RecordChangeLabelled(street, event, machine, kLabelRemoveRegion, [&] {
    return street.Components().RemoveRegionAt(point);
  });
}

int SetName(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring& text = event.value;
  kSCName* name = street.Components().Qry_Name();
  // An empty text for a street without a name would only create an empty name, so it is refused.
  if (name == nullptr && text.empty()) return 0;
  return RecordChange(
      street, event, machine, {}, kLabelSetName, false,
      [&] {
        // An unchanged text answers false here, so nothing is recorded.
        if (name != nullptr) return SetNameText(*name, text);
        // There is no drop point to place a new name at, so it is fitted to the profile, where
        // SetText uses the point of the drop.
        AddName(street, text, machine).Exec_FitToProfile(street.Profile().Qry_Figure(), 0);
        return true;
      },
      strt_steps::kNoLayout);
}

// A width of zero or less is refused and not clamped, and so is the width the region already has.
int SetRegionWidth(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  auto* region = dynamic_cast<kSCRgn*>(street.Components().FindComponent(event.number1));
  const std::int32_t width = event.number2;
  if (region == nullptr || width <= 0 || width == region->Qry_Width()) return 0;
  // The label follows the region's class; a region of none of the three classes below is recorded
  // with the id 0.
  unsigned label = 0;
  if (dynamic_cast<const kSCLane*>(region) != nullptr) {
    label = kLabelSetLaneWidth;
  } else if (dynamic_cast<const kSCDiv*>(region) != nullptr) {
    label = kLabelSetDividerWidth;
  } else if (dynamic_cast<const kSCShldr*>(region) != nullptr) {
    label = kLabelSetShoulderWidth;
  }
  return RecordChange(street, event, machine, {}, label, true, [&] {
    region->SetWidth(width);
    return true;
  });
}

int SetDivider(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  const std::int32_t kind = event.number1;
  // Only the three kinds make a divider; another number would be stored as a kind none knows.
  if (kind < 0 || kind > kSCDiv::kPainted) return 0;
  // Kind 0 stands for no divider, so it removes the one the street has; without one there is
  // nothing to record.
  if (kind == 0) {
    if (FirstDivider(street) == nullptr) return 0;
    return RecordChange(street, event, machine, {}, kLabelRemoveDivider, true, [&] {
      street.Components().RemoveDivider();
      return true;
    });
  }
  // Whether the divider is selected has to be read before the change, since SetDivider may leave a
  // different object in its place.
  const bool dividerSelected = dynamic_cast<kSCDiv*>(street.Qry_SelectedComponent()) != nullptr;
  const kScale scale = ScaleOf(event, machine);
  kEventContext* context = event.Qry_Context();
  return RecordChange(street, event, machine, {}, kLabelSetDivider, true, [&] {
    street.Components().SetDivider(kind, scale);
    kSCDiv* divider = FirstDivider(street);
    // The selection is carried over to the divider present after the change, by its id. Without an
    // event context it is left alone.
    if (dividerSelected && divider != nullptr && context != nullptr) {
      street.Components().DeselectAll(*context);
      street.Components().SelectById(divider->GetId(), *context);
    }
    return true;
  });
}

// The area's stripes are shown or hidden by changing its setting only. The hidden ranges
// themselves are worked out in BuildBreakLines, which is why the streets are rejoined although no
// layout is done here.
int SuppressStripes(kStrt& street, event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.number1 <= 0) return 0;
  auto* area = dynamic_cast<kSCInt*>(street.Components().FindComponent(event.number1));
  if (area == nullptr) return 0;
  const bool hide = event.number2 != 0;
  return RecordChange(
      street, event, machine, {}, hide ? kLabelHideStripes : kLabelShowStripes, true,
      [&] {
        area->suppressStripes = hide ? 1 : 0;
        // BuildBreakLines calls DecideSuppression only for areas that carry this flag, so clearing
        // it marks the value above as chosen by command and not by that decision.
        area->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress, false);
        return true;
      },
      strt_steps::kNoLayout);
}

// ---- Feedback ----

// A clone of the stripe shown as one plain line of the width.
std::unique_ptr<kShape> PlainStripeClone(const kSCStrp& stripe, const kScale& scale,
                                         std::int32_t width) {
  // The work is done on a clone, so showing feedback leaves the pattern and line weight of the
  // street's own stripe untouched.
  std::unique_ptr<kShape> clone = stripe.Clone(nullptr);
  auto* copy = dynamic_cast<kSCStrp*>(clone.get());
  if (copy == nullptr) return nullptr;
  kStrpPtrn plain;
  plain.LoadDefaults(kStrpPtrn::kSingleSolid, scale);
  copy->MainLine().SetPattern(plain);
  // The stripe is rebuilt after the pattern is set, so that the clone is drawn with the plain
  // pattern and not with what it was cloned with.
  copy->MainLine().RebuildStripe();
  copy->GetStyle().SetLineWeight(width);
  return clone;
}

// Plain clones of both edge stripes (and the extra shape when given) as one symbol, all of the
// width.
std::unique_ptr<kRSymb> BothEdgesFeedback(const kSCStrp& first, const kSCStrp& last,
                                          std::unique_ptr<kShape> extra, const kScale& scale,
                                          std::int32_t width) {
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const kSCStrp* edge : {&first, &last}) {
    // If either edge cannot be cloned there is no symbol at all, rather than feedback that shows
    // one edge.
    std::unique_ptr<kShape> clone = PlainStripeClone(*edge, scale, width);
    if (!clone) return nullptr;
    shapes.push_back(std::move(clone));
  }
  if (extra) {
    extra->GetStyle().SetLineWeight(width);
    shapes.push_back(std::move(extra));
  }
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->GetStyle().SetLineWeight(width);
  // The display copies under the symbol's width.
  symbol->RecalcFrame();
  return symbol;
}

// The answer may be null when the outline gives no wrapper; Exec_AttribAt then reports that it has
// no feedback.
std::unique_ptr<kShape> OutlineWrapper(const kSCRgn& region, std::int32_t width) {
  std::unique_ptr<kShape> wrapper = region.Qry_Outline().NewShapeWrapper();
  if (wrapper) wrapper->GetStyle().SetLineWeight(width);
  return wrapper;
}

}  // namespace
}  // namespace strt_commands

// ---- Recording ----

std::unique_ptr<GlobalBlock> strt_steps::Begin(kStrt& street, kEvent& event) {
  // This has to run before the change, while the cached extent still covers what is on the screen.
  // The repaint is requested even if the change is abandoned later.
  SDC* dc = event.Qry_Dc();
  linear_edit::InvalidateRect(event.Qry_Context(), dc, street.Qry_ExtentRect(dc, 0));
  return kShape::SerializeToMemory(street);
}

void strt_steps::Abandon(kStrt& street, const GlobalBlock& before) {
  // The state is compared first so that a change refused before it touched anything costs no
  // restore. When the current state cannot be taken the comparison is impossible, and the earlier
  // state is put back regardless.
  const std::unique_ptr<GlobalBlock> now = kShape::SerializeToMemory(street);
  if (!now || *now != before) street.SerializeFromMemory(&before);
}

int strt_steps::Finish(kStrt& street, kEvent& event, kCmdMachine& machine,
                       std::unique_ptr<GlobalBlock> before, std::wstring_view label,
                       unsigned labelId, bool recalc, Layout layout) {
  // The layout comes before the state is taken, so the comparison also sees what the layout moved.
  if (layout == kLayout) street.LayoutComponents();
  const std::unique_ptr<GlobalBlock> after = kShape::SerializeToMemory(street);
  // Only a proven match drops the command. If the second state cannot be taken, the change counts
  // as real and is recorded.
  if (after && *after == *before) return 0;
  SDC* dc = event.Qry_Dc();
  linear_edit::InvalidateRect(event.Qry_Context(), dc, street.Qry_ExtentRect(dc, 1));
  // The earlier state moves into the command here, so it must not be read after this; the
  // comparison above was its last use.
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), label, labelId));
  // The rejoining is queued behind the shape command, so it follows the change it depends on.
  if (recalc) street_edit::AddRecalcStreets(machine);
  return 1;
}

using namespace strt_commands;

int kStrt::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  // Only the drop itself changes the street; other kinds of drag event answer 0, and the feedback
  // while hovering comes from Exec_AttribAt.
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring word = fw::ToUpper(event.texts[0]);
  if (word == L"SETPROFILE") {
    const int command = ProfileCommand(event.texts[1]);
    if (command == 0) return 0;
    // The profile words record nothing themselves: they become a command event at the drop point
    // and go through the street's ordinary command handling.
    event_cmd profile(event.Qry_Context(), command, fw::StringTable::Load(kLabelSetProfile));
    profile.point = event.point;
    return Ntfy_event(profile, machine);
  }
  if (word == L"ADDLANE") return AddLane(*this, event, machine);
  if (word == L"ADDDIVIDER") {
    const int kind = DividerKind(event.texts[1]);
    const kScale scale = ScaleOf(event, machine);
    return RecordChange(*this, event, machine, {}, kLabelAddDivider, true, [&] {
      components_.SetDivider(kind, scale);
      return true;
    });
  }
  if (word == L"ADDSHOULDER") return AddShoulder(*this, event, machine);
  if (word == L"REMOVE") {
    const SPoint point = event.point;
    // The fallback id is 0, so the label comes solely from the text that RemoveRegionAt answers.
    return strt_steps::RecordChangeLabelled(*this, event, machine, 0,
                                            [&] { return components_.RemoveRegionAt(point); });
  }
  if (word == L"SETPATTERN") return SetPattern(*this, event, machine);
  if (word == L"SETTEXT") return SetText(*this, event, machine);
  return 0;
}

int kStrt::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETDIMENSION") return SetDimension(*this, event, machine);
  if (word == L"REMOVEREGION") return RemoveRegion(*this, event, machine);
  if (word == L"SETNAME" || word == L"SETTEXT") return SetName(*this, event, machine);
  if (word == L"SETREGIONWIDTH") return SetRegionWidth(*this, event, machine);
  if (word == L"SETDIVIDER") return SetDivider(*this, event, machine);
  if (word == L"SUPPRESSSTRIPES") return SuppressStripes(*this, event, machine);
  // Words the street does not handle itself go on to the base shape.
  return kShape::Exec_shapeAttrib(event, machine);
}

// The argument is the reach around the point. SETPATTERN needs a stripe within it, up to and
// including the limit, while the other words measure to the street as a whole and need less than
// the limit.
bool kStrt::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const SPoint& point = event.Qry_LogicalPoint();
  if (fw::ToUpper(event.command) == L"SETPATTERN") {
    double distance = 0.0;
    return components_.Qry_NearestStripe(point, distance) != nullptr && distance <= argument;
  }
  const std::wstring& word = event.command;
  if (word != L"ADDLANE" && word != L"ADDDIVIDER" && word != L"ADDSHOULDER" && word != L"REMOVE" &&
      word != L"SETTEXT" && word != L"SETPROFILE") {
    return false;
  }
  return Qry_Distance(point) < argument;
}

// Nothing in the street changes here: the result is a shape handed to the drag event, and 1 tells
// that there is one. The cast checks nothing, so the event's data must be null or point to an
// event_OLEDrag.
int kStrt::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) {
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const std::wstring word = fw::ToUpper(event.command);
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale scale = ScaleOf(event, machine);
  const double tolerance = street_edit::HitTolerance(event.Qry_Dc());
  // With a hit tolerance of 4, the thin width is 6 and the wide one 8.
  const std::int32_t thin = RoundToInt(kFeedbackThin * tolerance);
  const std::int32_t wide = RoundToInt(kFeedbackWide * tolerance);
  const bool both = word == L"ADDSHOULDER" && event.key == L"BOTH";
  std::unique_ptr<kShape> feedback;

  // These words concern the whole street, so both edge stripes are shown. A SETTEXT with another
  // key matches no branch further down either and ends without feedback.
  if (word == L"SETPROFILE" || both ||
      (word == L"SETTEXT" && fw::EqualsNoCase(event.key, L"Street"))) {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (!EdgeStripes(first, last)) return 0;
    // The name's box at the point.
    std::unique_ptr<kShape> box;
    // The box is sized from the wide line width, so it follows the hit tolerance: a wide width of
    // 8 gives 160 by 32.
    if (word == L"SETTEXT") box = std::make_unique<kCfWrap>(point, 20 * wide, 4 * wide);
    std::unique_ptr<kRSymb> edges = BothEdgesFeedback(*first, *last, std::move(box), scale, thin);
    if (!edges) return 0;
    drag->feedback = std::move(edges);
    return 1;
  }
  if (word == L"SETPATTERN") {
    if (Qry_SurfaceKind() != kPaved) return 0;
    double distance = 0.0;
    kSCStrp* stripe = components_.Qry_NearestStripe(point, distance);
    if (stripe == nullptr || !(distance < kPatternReach * tolerance)) return 0;
    // The stripe writes its feedback into the drag event. Moving the earlier one out first lets
    // the test below tell whether the stripe made a new one; if it did not, the earlier one goes
    // back.
    std::unique_ptr<kShape> previous = std::move(drag->feedback);
    if (stripe->Exec_AttribAt(event, machine) == 0 || !drag->feedback) {
      drag->feedback = std::move(previous);
      return 0;
    }
    drag->feedback->GetStyle().SetLineWeight(thin);
    return 1;
  }
  if (word == L"ADDLANE") {
    bool before = false;
    if (const kSCStrp* stripe = components_.Qry_LaneStripeAt(point, before)) {
      feedback = PlainStripeClone(*stripe, scale, thin);
    }
  } else if (word == L"ADDDIVIDER") {
    // The site is either the existing divider, shown by its outline, or the stripe at which one
    // would go in, shown as a plain line. Without a site there is no feedback.
    const kStComp* site = components_.Qry_DividerSite();
    if (const auto* divider = dynamic_cast<const kSCDiv*>(site)) {
      feedback = OutlineWrapper(*divider, wide);
    } else if (const auto* stripe = dynamic_cast<const kSCStrp*>(site)) {
      feedback = PlainStripeClone(*stripe, scale, thin);
    }
  } else if (word == L"ADDSHOULDER") {
    if (const kSCStrp* stripe = components_.Qry_NearestEdgeStripe(point)) {
      feedback = PlainStripeClone(*stripe, scale, thin);
    }
  } else if (word == L"REMOVE") {
    double distance = 0.0;
    if (const kSCRgn* region = Qry_NearestRegion(point, distance)) {
      // The outline is never drawn wider than the region itself: with a wide width of 8, a region
      // 5 wide gets a line of 5.
      feedback = OutlineWrapper(*region, std::min(region->Qry_Width(), wide));
    }
  }
  // Without a new shape the drag event keeps whatever feedback it already had.
  if (!feedback) return 0;
  drag->feedback = std::move(feedback);
  return 1;
}

bool kStrt::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  // A selected component answers for all commands, so the lane width commands below are enabled by
  // the street only while none of its components is selected.
  if (const kStComp* selected = Qry_SelectedComponent()) {
    return selected->Qry_CmdEnabled(commandId, text);
  }
  switch (commandId) {
    case ids::commands::kSetLaneWidth1:
    case ids::commands::kSetLaneWidth2:
    case ids::commands::kSetLaneWidth3:
    case ids::commands::kSetLaneWidth4:
    case ids::commands::kSetLaneWidth5:
    case ids::commands::kSetLaneWidth6:
    case ids::commands::kSetLaneWidth7:
      // All seven width commands share one label, which is loaded only when the caller asks for
      // the text.
      if (text != nullptr) *text = fw::StringTable::Load(kLabelSetLaneWidth);
      return true;
    default:
      return kShape::Qry_CmdEnabled(commandId, text);
  }
}
