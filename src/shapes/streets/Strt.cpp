/*
 * Builds a street as a row of components across a profile and keeps their places, the caps, the
 * name and the bounds in step with it. Edits change the profile, the widths or the component list
 * and then call LayoutComponents, which fits the components anew, reads the caps from the edge
 * stripes and ends in DeriveBounds. Offset is the exception: it shifts the stored geometry in
 * place. The extent cache is shared by bounds and hit queries, and an all-zero rectangle in it
 * means that there is none. Saving writes the laid-out components and caps too, so loading needs
 * only the bounds derived, while Clone and a state snapshot lay out again.
 */
#include "shapes/streets/Strt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "shapes/streets/SCInt.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/StrtOutline.h"

FW_IMPLEMENT_SERIAL(kStrt, kShape, 1)

namespace {

// A length setting in the scale's logical units, the fallback when it reads as no length.
std::int32_t ReadLength(const kScale& scale, const setting::TextSetting& length,
                        std::int32_t fallback) {
  return scale.ReadLengthSetting(length.section, length.key, length.defaultValue, fallback);
}

constexpr std::int32_t kGravelLineColor = 0xC0C0C0;
constexpr std::int32_t kGravelFillColor = 0xF0F0F0;
constexpr std::int32_t kDirtColor = 0x66CCFF;

// All four sides at zero stand for "no rect", both when bounds are united and in the extent cache.
bool IsAllZero(const LRect& rect) {
  return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// Unites the rect unless it is all zero (no rect).
void UniteNonEmpty(LRect& total, const LRect& rect) {
  if (IsAllZero(rect)) return;
  // An unset total is replaced, not united, which keeps the origin out of the result: a first rect
  // running from 500 to 900 in x gives 500 to 900, not 0 to 900.
  if (IsAllZero(total)) {
    total = rect;
    return;
  }
  UniteRects(total, rect);
}

// A value outside the range becomes the nearest limit, so 3000000000 turns into 2147483647 instead
// of wrapping to a negative number.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Moved, each side held in the 32-bit range.
void OffsetRect(LRect& rect, std::int32_t dx, std::int32_t dy) {
  // The sum is formed in 64 bits because a signed 32-bit overflow would be undefined before
  // Clamped could act. A side that reaches the limit stops there while the opposite one may still
  // move, so the rect can then change its size.
  rect.left = Clamped(std::int64_t{rect.left} + dx);
  rect.right = Clamped(std::int64_t{rect.right} + dx);
  rect.top = Clamped(std::int64_t{rect.top} + dy);
  rect.bottom = Clamped(std::int64_t{rect.bottom} + dy);
}

void SetStripePattern(kSCStrp& stripe, const kStrpPtrn& pattern) {
  stripe.MainLine().SetPattern(pattern);
  stripe.MainLine().RebuildStripe();
}

// LoadDefaults leaves startPct alone, so the result keeps the default start of 0 and applies from
// the beginning of the stripe.
kStrpPtrn PatternOfKind(int kind, const kScale& scale) {
  kStrpPtrn pattern;
  pattern.LoadDefaults(kind, scale);
  return pattern;
}

}  // namespace

// Nothing is laid out here. Whoever uses this constructor fills in the profile and components and
// then derives the rest, as Clone does with LayoutComponents and Serialize with DeriveBounds.
kStrt::kStrt() = default;

// Two lanes with shoulders give nine components: stripe, shoulder, stripe, lane, dashed stripe,
// lane, solid stripe, shoulder, stripe. The order of the AddTail calls is the order across the
// street, from left to right.
kStrt::kStrt(const SPoint& start, const SPoint& end, const kScale& scale, int laneCount,
             std::int32_t laneWidth, bool withShoulders, std::int32_t shoulderWidth)
    : laneWidth_(laneWidth) {
  profile_.SetFigure(std::make_unique<olArc>(start, end, olArc::kStraight, SPoint()));
  auto addStripe = [&]() -> kSCStrp& {
    auto stripe = std::make_unique<kSCStrp>(start, end);
    // The reference is taken before the pointer is moved into the collection; the stripe itself
    // stays where it is on the heap.
    kSCStrp& added = *stripe;
    components_.AddTail(std::move(stripe));
    return added;
  };
  addStripe();
  if (withShoulders) {
    components_.AddTail(std::make_unique<kSCShldr>(shoulderWidth));
    addStripe();
  }
  // A count of zero or less still builds one lane, closed by a solid stripe.
  const int lanes = std::max(laneCount, 1);
  for (int i = 0; i < lanes; ++i) {
    components_.AddTail(std::make_unique<kSCLane>(laneWidth, false));
    // Dashed between lanes, solid after the last one.
    const int kind = i + 1 < lanes ? kStrpPtrn::kSingleDash : kStrpPtrn::kSingleSolid;
    SetStripePattern(addStripe(), PatternOfKind(kind, scale));
  }
  if (withShoulders) {
    components_.AddTail(std::make_unique<kSCShldr>(shoulderWidth));
    addStripe();
  }
  Style.SetLineWeight(ReadLength(scale, setting::kStripeWidth, 5));
  // Layout comes last because each offset depends on the total width of all the components.
  LayoutComponents();
}

kStrt::~kStrt() = default;

// ---- Street ----

bool kStrt::EdgeStripes(kSCStrp*& first, kSCStrp*& last) const {
  first = nullptr;
  last = nullptr;
  // With stripes A, B and C, first stays A while last moves from B to C. A single stripe sets only
  // first, and the false result tells callers not to use the pair.
  for (const auto& member : components_.Members()) {
    auto* stripe = dynamic_cast<kSCStrp*>(member.get());
    if (stripe == nullptr) continue;
    if (first == nullptr) {
      first = stripe;
    } else {
      last = stripe;
    }
  }
  return first != nullptr && last != nullptr;
}

void kStrt::DeriveBounds() {
  LRect rect;
  components_.Qry_BoundRect(rect);
  UniteNonEmpty(rect, profile_.Qry_BoundRect());
  bounds_ = rect;
  // The cached extent described the old geometry. Zeroing it makes Qry_ExtentRect compute a new
  // one and Qry_HitOutline fall back on bounds_.
  extentCache_ = LRect();
}

void kStrt::LayoutComponents() {
  const outlineFigure& profile = profile_.Qry_Figure();
  // Sums in 64 bits: a loaded record may hold widths whose total leaves the 32-bit range.
  std::int64_t total = 0;
  // Both loops pick members by the same cast, so the widths subtracted below add up to exactly
  // this total.
  for (const auto& member : components_.Members()) {
    if (const auto* component = dynamic_cast<const kStComp*>(member.get())) {
      total += component->Qry_Width();
    }
  }
  // The first component on the left of the profile's direction, the last on the right.
  std::int64_t offset = total / 2;
  for (const auto& member : components_.Members()) {
    auto* component = dynamic_cast<kStComp*>(member.get());
    if (component == nullptr) continue;
    const std::int32_t width = component->Qry_Width();
    // offset is the component's left edge and the component is placed by its middle. For two
    // widths of 100 the total is 200 and offset starts at 100: the first goes to 100 - 50 = 50,
    // offset drops to 0, and the second goes to -50.
    component->Exec_FitToProfile(profile, Clamped(offset - width / 2));
    offset -= width;
  }
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  // The caps join the ends of the edge stripes, so they can be read only after the loop above has
  // placed those stripes.
  if (EdgeStripes(first, last)) {
    startCap_ = olLn(first->MainLine().Qry_StartPoint(), last->MainLine().Qry_StartPoint());
    endCap_ = olLn(first->MainLine().Qry_EndPoint(), last->MainLine().Qry_EndPoint());
  }
  if (kSCName* name = components_.Qry_Name()) name->Place(profile, Qry_NameOffset());
  // The bounds come last, once the components and the name have reached their new places.
  DeriveBounds();
}

kStComp* kStrt::Qry_SelectedComponent() const {
  const std::vector<std::int32_t>& selection = components_.Selection();
  if (selection.empty()) return nullptr;
  return components_.FindComponent(selection.back());
}

int kStrt::Qry_LaneCount() const {
  int count = 0;
  for (const auto& member : components_.Members()) {
    if (dynamic_cast<const kSCLane*>(member.get()) != nullptr) ++count;
  }
  return count;
}

kSCRgn* kStrt::Qry_NearestRegion(const SPoint& point, double& distance) const {
  distance = std::numeric_limits<double>::max();
  kSCRgn* nearest = nullptr;
  for (const auto& member : components_.Members()) {
    auto* region = dynamic_cast<kSCRgn*>(member.get());
    if (region == nullptr) continue;
    const double d = region->Qry_Distance(point);
    // The null test accepts the first region whatever its distance, so a street with a region
    // never returns null. The strict comparison keeps the earlier of two equally near ones.
    if (nearest == nullptr || d < distance) {
      nearest = region;
      distance = d;
    }
  }
  return nearest;
}

bool kStrt::Qry_ContainsPoint(const SPoint& point) const {
  // The top is the larger y value here. This cheap test spares distant points the walk along the
  // outline.
  if (point.x < bounds_.left || point.x > bounds_.right || point.y < bounds_.bottom ||
      point.y > bounds_.top) {
    return false;
  }
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!EdgeStripes(first, last)) return false;
  return street_outline::Contains(first->MainLine(), last->MainLine(), point);
}

bool kStrt::Qry_AutoRotationAt(const SPoint& point, double& angle) const {
  if (components_.Qry_AutoRotationAt(point, angle)) return true;
  if (!Qry_ContainsPoint(point)) return false;
  double distance = 0.0;
  const kSCRgn* region = Qry_NearestRegion(point, distance);
  if (region == nullptr) return false;
  // A point inside the street that gave no direction itself is tried again from the nearest point
  // on the nearest region's outline.
  return components_.Qry_AutoRotationAt(region->Qry_Outline().Qry_NearestPoint(point), angle);
}

// With laneWidth 100 and a total width of 400 the offset is 250 + 200 = 450.
double kStrt::Qry_NameOffset() const { return laneWidth_ * 2.5 + Qry_TotalRegionWidth() * 0.5; }

int kStrt::Qry_SurfaceKind() const {
  const std::int32_t stored = Qry_PropertyInt(kPropSurfaceKind);
  if (stored == kPaved || stored == kGravel || stored == kDirt) return stored;
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!EdgeStripes(first, last)) return kPaved;
  const kSPArray& a = first->MainLine().Qry_Patterns();
  const kSPArray& b = last->MainLine().Qry_Patterns();
  // SetSurfaceKind gives both edge stripes the irregular pattern for gravel and dirt, so one edge
  // without it is enough to mean paved.
  if (a.Empty() || b.Empty() || a.At(0).pattern != kStrpPtrn::kIrregular ||
      b.At(0).pattern != kStrpPtrn::kIrregular) {
    return kPaved;
  }
  viColor line;
  // Either gravel colour on the line counts as gravel. Everything else with irregular edges is
  // dirt, including a style that yields no line colour.
  if (Style.Qry_LineColor(line) && line.IsColor() &&
      (line.Color == kGravelLineColor || line.Color == kGravelFillColor)) {
    return kGravel;
  }
  return kDirt;
}

void kStrt::SetLaneWidth(std::int32_t width) {
  // An equal width returns before the loop, so lanes that were given a width of their own keep it.
  if (width == laneWidth_) return;
  laneWidth_ = width;
  for (const auto& member : components_.Members()) {
    auto* lane = dynamic_cast<kSCLane*>(member.get());
    // Bike lanes keep their width, as do shoulders and dividers, which are not lanes.
    if (lane != nullptr && !lane->Qry_IsBikeLane()) lane->SetWidth(width);
  }
  LayoutComponents();
}

void kStrt::SetSurfaceKind(int kind, const kScale& scale) {
  // Only the three kinds change anything, so property and look never disagree.
  if (kind != kPaved && kind != kGravel && kind != kDirt) return;
  std::vector<kSCStrp*> stripes;
  components_.CollectStripes(stripes);
  if (stripes.size() < 2) {
    SetPropertyInt(kPropSurfaceKind, kind);
    return;
  }
  // The default pattern is single solid, which is what paved edges get; only the branch for gravel
  // and dirt turns it into the irregular one.
  kStrpPtrn edge;
  if (kind == kPaved) {
    Style.SetFillRgb(viColor::kWhite, 1, 0);
    Style.SetLineColorRgb(viColor::kBlack, 0);
  } else {
    if (kind == kGravel) {
      Style.SetFillRgb(kGravelFillColor, 1, 0);
      Style.SetLineColorRgb(kGravelLineColor, 0);
      Style.SetLineWeight(ReadLength(scale, setting::kGravelStripeWidth, 190));
    } else {
      Style.SetFillRgb(kDirtColor, kDirtFillPattern, 0);
      Style.SetPatternColor(viColor::kWhite, 0);
      Style.SetLineColorRgb(kDirtColor, 0);
      Style.SetLineWeight(ReadLength(scale, setting::kDirtStripeWidth, 190));
    }
    edge.LoadDefaults(kStrpPtrn::kIrregular, scale);
    // Gravel and dirt show no lane markings: of five stripes, those at 1, 2 and 3 become
    // invisible, and the two edges are set after the branch.
    for (std::size_t i = 1; i + 1 < stripes.size(); ++i) {
      SetStripePattern(*stripes[i], PatternOfKind(kStrpPtrn::kInvisible, scale));
    }
  }
  SetStripePattern(*stripes.front(), edge);
  SetStripePattern(*stripes.back(), edge);
  SetPropertyInt(kPropSurfaceKind, kind);
}

std::int32_t kStrt::Qry_TotalRegionWidth() const { return components_.Qry_TotalWidth(); }

std::wstring kStrt::Qry_KindName() const { return L"street"; }

// ---- Record ----

void kStrt::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  profile_.Serialize(archive);
  components_.SerializeMembers(archive);
  startCap_.Serialize(archive);
  endCap_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << laneWidth_;
    return;
  }
  archive >> laneWidth_;
  // The components and caps arrive from the record already placed, so only the bounds are derived
  // and no layout runs.
  DeriveBounds();
  // The raw text is tested, not Qry_SurfaceKind, so that an unknown stored value is kept. The
  // deduction reads the edge stripes and the style, so it must follow their loading.
  if (Qry_StoredProperty(kPropSurfaceKind).empty()) {
    SetPropertyInt(kPropSurfaceKind, Qry_SurfaceKind());
  }
  SetProperty(kPropClass, L"Street");
}

void kStrt::SerializeState(fw::Archive& archive) {
  profile_.Serialize(archive);
  // The snapshot holds no components; the present ones are fitted to the restored profile with the
  // widths they have now.
  if (!archive.IsStoring()) LayoutComponents();
}

// ---- Geometry ----

void kStrt::Transform(const kMatrix& matrix) {
  profile_.Transform(matrix);
  // Only the profile is transformed. The components follow by being fitted to it again, and the
  // two flips work the same way.
  LayoutComponents();
}

void kStrt::Scale(double factor) {
  Style.Scale(factor);
  profile_.Scale(factor);
  // The components must be scaled before the layout, which sums their widths. laneWidth is rounded
  // on its own: 25 scaled by 0.5 is 12.5 and becomes 12.
  for (const auto& member : components_.Members()) member->Scale(factor);
  laneWidth_ = RoundToInt(laneWidth_ * factor);
  LayoutComponents();
}

void kStrt::Offset(std::int32_t dx, std::int32_t dy) {
  // A plain shift keeps all parts in the same relation, so every stored piece moves by the same
  // amount and no layout is needed. A new member that holds coordinates has to be moved here as
  // well.
  profile_.Offset(dx, dy);
  for (const auto& member : components_.Members()) member->Offset(dx, dy);
  startCap_.Offset(dx, dy);
  endCap_.Offset(dx, dy);
  OffsetRect(bounds_, dx, dy);
  // Shifting an empty cache would make it nonzero, and Qry_ExtentRect would then return it as a
  // real extent.
  if (!IsAllZero(extentCache_)) OffsetRect(extentCache_, dx, dy);
}

void kStrt::RotateAbout(double radians, const SPoint& pivot) {
  profile_.RotateAbout(radians, pivot);
  for (const auto& member : components_.Members()) {
    // Crossing areas are turned directly, before the layout; the other components take their new
    // direction from the rotated profile.
    if (dynamic_cast<kSCInt*>(member.get()) != nullptr) member->RotateAbout(radians, pivot);
  }
  LayoutComponents();
}

void kStrt::FlipHorizontalAbout(std::int32_t x) {
  profile_.FlipHorizontalAbout(x);
  LayoutComponents();
}

void kStrt::FlipVerticalAbout(std::int32_t y) {
  profile_.FlipVerticalAbout(y);
  LayoutComponents();
}

void kStrt::Recalc() {
  components_.InheritStyleAll(&Style);
  extentCache_ = LRect();
}

void kStrt::InheritStyle(const kStyle* parent) {
  // This stands before the null test, so even a call without a parent discards the cached extent.
  extentCache_ = LRect();
  if (parent == nullptr) return;
  // What the components inherit: the parent's style with the street's own settings over it.
  kStyle components;
  parent->CopyTo(components);
  // Only settings the street includes itself replace the parent's; without the bit, the parent's
  // line weight reaches the components unchanged.
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
    components.SetLineWeight(Style.LineWeightLu);
  }
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    components.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) components.FlagBits |= kStyle::kFlagNoFill;
  }
  if (Style.Next) Style.Next->CopyTo(components);
  // Inherit runs after the merge, so the bits tested above are those the street had before the
  // parent's style was applied to it.
  Style.Inherit(*parent);
  components_.InheritStyleAll(&components);
}

// ---- Texts ----

std::wstring kStrt::Qry_DimensionText() const {
  std::wstring text = L"_rows_=" + FormatDimensionInt(Qry_LaneCount()) + L";_width_=" +
                      FormatDimensionInt(laneWidth_) + L";";
  if (dynamic_cast<const olArc*>(&profile_.Qry_Figure()) == nullptr) return text;
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!EdgeStripes(first, last)) return text;
  // Stripes of equal length choose the last one, because the comparison is strict.
  const kSCStrp* shorter =
      first->MainLine().Qry_Length() < last->MainLine().Qry_Length() ? first : last;
  const outlineFigure* base = shorter->BaseLine().Qry_Base();
  return text + base->Qry_DimensionText(kScale(), 0);
}

std::wstring kStrt::Qry_TypeTag() const {
  const outlineFigure& figure = profile_.Qry_Figure();
  if (dynamic_cast<const olArc*>(&figure) == nullptr &&
      dynamic_cast<const olLn*>(&figure) == nullptr) {
    return {};
  }
  // The tag goes by the figure's form, not its class, since an olArc can be straight, as in a
  // newly built street.
  return figure.Qry_IsStraight() ? L"arc_s" : L"arc_c";
}

void kStrt::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  const auto* offsetArc = dynamic_cast<const olOffsetArc*>(&profile_.Qry_Figure());
  if (offsetArc != nullptr && scale != nullptr) offsetArc->WriteSizeText(out, *scale);
}

std::uint32_t kStrt::Qry_ToolMessage() const { return ids::strings::kStreetToolMessage; }

std::uint32_t kStrt::Qry_NameId() const { return ids::strings::kStreetName; }

std::wstring kStrt::Qry_Text() const {
  const kSCName* name = components_.Qry_Name();
  return name == nullptr ? std::wstring() : name->Qry_Text();
}

void kStrt::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                           std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  ids.push_back(kPropSurfaceKind);
}

int kStrt::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                          kBroadcastResources* payload) {
  const int result = kShape::Ntfy_broadcast(name, text, payload);
  // The components' results are dropped; the caller gets only the answer of kShape.
  for (const auto& member : components_.Members()) member->Ntfy_broadcast(name, text, nullptr);
  Ntfy_changed();
  return result;
}

kStComp* kStrt::ComponentOnPath(const ShapeIdPath& path, int index, int end) const {
  // The negative case is tested before the cast, which would otherwise turn it into a huge index.
  // The position end itself is already outside the path.
  if (index < 0 || index >= end || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  return components_.FindComponent(path[static_cast<std::size_t>(index)]);
}

kShape* kStrt::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  kStComp* component = ComponentOnPath(path, index, end);
  // For the path {7, 3} with index 1 and end 2, component 3 is found and asked on with index 2,
  // which equals end, the point where the street's own version returns itself.
  return component != nullptr ? component->Qry_ChildByIdPath(path, index + 1, end) : nullptr;
}

kShape* kStrt::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  kStComp* component = ComponentOnPath(path, index, end);
  return component != nullptr ? component->Qry_ShapeByIdPath(path, index + 1, end) : nullptr;
}

void kStrt::Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context) {
  const int next = index + 1;
  // The entry at index is the street's own, so the component's id is the one after it. Here next
  // may equal end, whereas ComponentOnPath stops before end.
  if (next < 0 || next > end || static_cast<std::size_t>(next) >= ids.size()) return;
  if (components_.FindComponent(ids[static_cast<std::size_t>(next)]) != nullptr) {
    components_.SelectById(ids[static_cast<std::size_t>(next)], context);
  }
}

bool kStrt::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  if (const kStComp* selected = Qry_SelectedComponent()) selected->Qry_CollectIds(ids);
  return true;
}

// ---- Bounds, hits, copies ----

LRect kStrt::Qry_ExtentRect(SDC* dc, int flag) const {
  // A nonzero flag bypasses the cache. The rect computed below is returned without being stored.
  if (flag == 0 && !IsAllZero(extentCache_)) return extentCache_;
  LRect rect;
  components_.Qry_ExtentRect(rect, dc, flag);
  UniteNonEmpty(rect, profile_.Qry_BoundRect());
  return rect;
}

SPoint kStrt::Qry_Center() const { return profile_.Qry_MidPoint(); }

bool kStrt::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (Qry_ContainsPoint(point)) return true;
  const LRect area = IsAllZero(extentCache_) ? bounds_ : extentCache_;
  // Rounding up keeps the box from rejecting a point that the exact test would accept: 2.3 grows
  // it by 3. The clamp treats a negative tolerance as 0 and keeps the value within what the cast
  // can hold, and the 64-bit type keeps the sums below from overflowing.
  const auto grow = static_cast<std::int64_t>(std::ceil(std::clamp(tolerance, 0.0, 1e9)));
  if (point.x < area.left - grow || point.x > area.right + grow || point.y < area.bottom - grow ||
      point.y > area.top + grow) {
    return false;
  }
  return components_.AnyHitOutline(point, tolerance);
}

double kStrt::Qry_Distance(const SPoint& point) const { return components_.MinDistance(point); }

std::unique_ptr<kShape> kStrt::Clone(CloneContext* context) const {
  auto copy = std::make_unique<kStrt>();
  std::unique_ptr<kFigure> figure = profile_.Qry_Figure().Clone();
  if (dynamic_cast<outlineFigure*>(figure.get()) != nullptr) {
    // Ownership is released only after the cast has succeeded, so the figure has one owner
    // throughout. If the cast fails, the copy keeps its default profile.
    copy->profile_.SetFigure(
        std::unique_ptr<outlineFigure>(static_cast<outlineFigure*>(figure.release())));
  }
  copy->CopyAttributes(*this);
  copy->components_.Assign(components_);
  copy->laneWidth_ = laneWidth_;
  // Caps and bounds are not copied but derived here, so the profile, the components and laneWidth,
  // which sets the name's distance, must all be in place first.
  copy->LayoutComponents();
  return copy;
}
