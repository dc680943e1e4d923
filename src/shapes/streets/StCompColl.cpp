/*
 * Keeps the ordered list of a street's components, answers queries on it and edits the
 * cross-section. The order of the list is the model: the code expects stripes and regions to
 * alternate, and finds what borders a member by stepping one or two places from its index. Edits
 * therefore add or remove a region together with one stripe, while a divider can also be replaced
 * in place. Additions only set order, widths and patterns; a new stripe borrows another's end
 * points and a new region has its placeholder outline, so the street must fit its components to
 * the profile afterwards.
 */
#include "shapes/streets/StCompColl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "foundation/FreeSub.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/LRect.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StrpPtrn.h"

namespace {

constexpr wchar_t kSection[] = L"StreetDefaults";
constexpr wchar_t kAutoRotationKey[] = L"AutoVehicleRotation";
// Qry_AutoRotationAt treats a value other than 0 and 1 the same as this one.
constexpr int kAutoRotationDefault = 2;
// Half a degree.
constexpr double kAngleTolerance = 0.0087266465;
// How far along the outline its direction is taken.
constexpr double kTangentReach = 1000.0;

// The patterns for the stripes listed just before and just after a divider, and the arguments for
// reading its width from the settings.
struct DividerStyle {
  std::uint16_t before;
  std::uint16_t after;
  const wchar_t* widthKey;
  const wchar_t* widthDefault;
  std::int32_t widthFallback;
};

// A kind that is neither two-way left-turn nor painted, 0 included, gets the raised or depressed
// style. The pattern pairs must stay in step with StripeKindBetween, which picks the same patterns
// for a stripe that is added beside an existing divider.
DividerStyle DividerStyleOf(int kind) {
  switch (kind) {
    case kSCDiv::kTwoWayLeftTurn:
      return {kStrpPtrn::kSolidDash, kStrpPtrn::kDashSolid, L"2WayLeftTurnLaneDividerWidth",
              L"10 ft", 100};
    case kSCDiv::kPainted:
      return {kStrpPtrn::kDoubleSolid, kStrpPtrn::kDoubleSolid, L"PaintedDividerWidth", L"4 ft",
              50};
    default:
      return {kStrpPtrn::kSingleSolid, kStrpPtrn::kSingleSolid, L"RaisedDepressedDividerWidth",
              L"20 ft", 200};
  }
}

// These casts accept null and answer null, so the result of At for an index outside the list can
// go straight into them. Callers rely on this instead of testing for the ends of the street.
kSCStrp* AsStripe(kShape* shape) { return dynamic_cast<kSCStrp*>(shape); }
kSCRgn* AsRegion(kShape* shape) { return dynamic_cast<kSCRgn*>(shape); }
kSCLane* AsLane(kShape* shape) { return dynamic_cast<kSCLane*>(shape); }
kSCDiv* AsDivider(kShape* shape) { return dynamic_cast<kSCDiv*>(shape); }

// The point half way between the two, each coordinate with integer division toward zero.
// Taken in 64 bits, so that coordinates far apart cannot overflow.
std::int32_t Between(std::int32_t first, std::int32_t last) {
  const std::int64_t from = first;
  // From -3 to 4 this gives -3 + 7 / 2 = 0, but from 4 to -3 it gives 4 - 7 / 2 = 1: when the
  // difference is odd, the order of the arguments decides which way the result leans.
  return static_cast<std::int32_t>(from + (static_cast<std::int64_t>(last) - from) / 2);
}

SPoint HalfWay(const SPoint& first, const SPoint& last) {
  return SPoint(Between(first.x, last.x), Between(first.y, last.y));
}

// A stripe laid provisionally on the other's end points.
std::unique_ptr<kSCStrp> StripeOnEnds(const kSCStrp& stripe) {
  const olStrp& line = stripe.MainLine();
  return std::make_unique<kSCStrp>(line.Qry_StartPoint(), line.Qry_EndPoint());
}

kStrpPtrn DefaultsOf(int kind, const kScale& scale) {
  kStrpPtrn pattern;
  pattern.startPct = 0.0;
  pattern.paintable = 1;
  pattern.LoadDefaults(kind, scale);
  return pattern;
}

}  // namespace

kStCompColl::kStCompColl() = default;
kStCompColl::~kStCompColl() = default;

void kStCompColl::SerializeMembers(fw::Archive& archive) {
  // The schema byte precedes the manager's record, and stored streets depend on that order.
  SerializeByte(archive, kSchema);
  kShapeManager::SerializeMembers(archive);
}

namespace {

template <typename RectOf>
void UniteComponents(const kStCompColl& coll, LRect& rect, RectOf rectOf) {
  rect = LRect{};
  bool any = false;
  for (const auto& member : coll.Members()) {
    // Crossing areas do not count towards the street's bounds.
    if (dynamic_cast<const kSCInt*>(member.get()) != nullptr) continue;
    const LRect bound = rectOf(*member);
    // A default rect means that the member has no extent; uniting it would pull the bounds towards
    // the origin.
    if (bound == LRect{}) continue;
    if (any) {
      UniteRects(rect, bound);
    } else {
      // The first real bound is copied, not united, for the same reason: rect is still the default
      // one here. It stays so when no member contributes.
      rect = bound;
      any = true;
    }
  }
}

}  // namespace

void kStCompColl::Qry_BoundRect(LRect& rect) const {
  UniteComponents(*this, rect, [](const kShape& shape) { return shape.Qry_BoundRect(); });
}

void kStCompColl::Qry_ExtentRect(LRect& rect, SDC* dc, int flag) const {
  UniteComponents(*this, rect,
                  [dc, flag](const kShape& shape) { return shape.Qry_ExtentRect(dc, flag); });
}

// ---- Queries ----

kStComp* kStCompColl::FindComponent(std::int32_t id) const {
  kShape* shape = nullptr;
  // Null stands both for an unknown id and for a shape that is not a street component.
  if (!Lookup(id, shape)) return nullptr;
  return dynamic_cast<kStComp*>(shape);
}

kSCName* kStCompColl::Qry_Name() const {
  for (const auto& member : Members()) {
    if (auto* name = dynamic_cast<kSCName*>(member.get())) return name;
  }
  return nullptr;
}

void kStCompColl::SetName(std::unique_ptr<kSCName> name) {
  // The old name goes first, so the list does not hold two names. Passing null just removes the
  // present one. A new name goes to the tail, behind the last stripe, where it cannot come between
  // a stripe and its region.
  if (kSCName* present = Qry_Name()) Remove(present->GetId());
  if (name) AddTail(std::move(name));
}

std::int32_t kStCompColl::Qry_TotalWidth() const {
  // Summed in 64 bits and held to the 32-bit range, so that loaded widths cannot overflow.
  std::int64_t total = 0;
  for (const auto& member : Members()) {
    // Width comes from every component that reports one, not only from regions; other shapes add
    // nothing.
    if (const auto* component = dynamic_cast<const kStComp*>(member.get()))
      total += component->Qry_Width();
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void kStCompColl::CollectStripes(std::vector<kSCStrp*>& stripes) const {
  // Earlier contents are dropped. The pointers are borrowed from the collection and must not be
  // used once their stripe has been removed.
  stripes.clear();
  for (const auto& member : Members()) {
    if (kSCStrp* stripe = AsStripe(member.get())) stripes.push_back(stripe);
  }
}

kSCStrp* kStCompColl::Qry_NearestStripe(const SPoint& point, double& distance) const {
  kSCStrp* nearest = nullptr;
  // This value is left in distance when there is no stripe, so callers should test the returned
  // pointer first. Of stripes equally far away the earlier one in the list wins.
  distance = std::numeric_limits<double>::max();
  for (const auto& member : Members()) {
    kSCStrp* stripe = AsStripe(member.get());
    if (stripe == nullptr) continue;
    const double d = stripe->Qry_Distance(point);
    if (nearest == nullptr || d < distance) {
      nearest = stripe;
      distance = d;
    }
  }
  return nearest;
}

bool kStCompColl::Qry_AdjacentRegions(const kShape& member, kSCRgn*& before, kSCRgn*& after) const {
  before = nullptr;
  after = nullptr;
  const auto members = Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The member is found by address. For a stripe the neighbours are the regions it separates;
    // for a region they are normally stripes, which leaves both results null and the answer false.
    // A member that is not in the list also answers false.
    if (members[i].get() != &member) continue;
    if (i > 0) before = AsRegion(members[i - 1].get());
    if (i + 1 < members.size()) after = AsRegion(members[i + 1].get());
    break;
  }
  return before != nullptr || after != nullptr;
}

// ---- Cross-section editing ----

namespace {

using MemberSpan = std::span<const std::unique_ptr<kShape>>;

kShape* At(MemberSpan members, std::ptrdiff_t index) {
  // Takes signed indexes so that callers can step past either end, such as index - 2 from the
  // first region, and get null.
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(members.size())) return nullptr;
  return members[static_cast<std::size_t>(index)].get();
}

std::ptrdiff_t IndexOf(MemberSpan members, const kShape* shape) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].get() == shape) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The region just before (after) the member, else null.
kSCRgn* RegionBefore(MemberSpan members, const kShape* shape) {
  return AsRegion(At(members, IndexOf(members, shape) - 1));
}
kSCRgn* RegionAfter(MemberSpan members, const kShape* shape) {
  const std::ptrdiff_t index = IndexOf(members, shape);
  // A shape that is not in the list has index -1, and without this test index + 1 would wrongly
  // name the first member. RegionBefore needs no such test, since -2 is out of range anyway.
  return index < 0 ? nullptr : AsRegion(At(members, index + 1));
}

kSCDiv* FirstDivider(MemberSpan members) {
  for (const auto& member : members) {
    if (kSCDiv* divider = AsDivider(member.get())) return divider;
  }
  return nullptr;
}

std::vector<kSCLane*> LanesOf(MemberSpan members, bool travelOnly) {
  std::vector<kSCLane*> lanes;
  for (const auto& member : members) {
    kSCLane* lane = AsLane(member.get());
    // With travelOnly set, bike lanes are left out; otherwise both sorts are listed. The lanes
    // keep their order across the street, which the callers that pick a middle lane depend on.
    if (lane != nullptr && !(travelOnly && lane->Qry_IsBikeLane())) lanes.push_back(lane);
  }
  return lanes;
}

// The lanes before and after the index.
void CountLanesAround(MemberSpan members, std::ptrdiff_t index, int& before, int& after) {
  before = 0;
  after = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (AsLane(members[i].get()) == nullptr) continue;
    // The index is expected to be that of a divider; if it named a lane, that lane would count as
    // one after it.
    if (static_cast<std::ptrdiff_t>(i) < index) {
      ++before;
    } else {
      ++after;
    }
  }
}

bool FirstAndLastStripe(MemberSpan members, kSCStrp*& first, kSCStrp*& last) {
  first = nullptr;
  last = nullptr;
  for (const auto& member : members) {
    if (kSCStrp* stripe = AsStripe(member.get())) {
      // With a single stripe first and last are the same object and the answer is still true. A
      // caller that needs two edges has to compare them, as Qry_NearestEdgeStripe does.
      if (first == nullptr) first = stripe;
      last = stripe;
    }
  }
  return first != nullptr;
}

SPoint StartOf(const kSCStrp& stripe) { return stripe.MainLine().Qry_StartPoint(); }

SPoint CentreOf(const kStCompColl& coll) {
  LRect rect;
  coll.Qry_BoundRect(rect);
  return SPoint(Between(rect.left, rect.right), Between(rect.bottom, rect.top));
}

bool IsLaneOrDivider(kShape* shape) { return AsLane(shape) != nullptr || AsDivider(shape); }

}  // namespace

kSCStrp* kStCompColl::Qry_LaneStripeAt(const SPoint& point, bool& insertBefore) const {
  const MemberSpan members = Members();
  kSCStrp* found = nullptr;
  double best = std::numeric_limits<double>::max();
  insertBefore = false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    kSCStrp* stripe = AsStripe(members[i].get());
    if (stripe == nullptr) continue;
    const double distance = stripe->Qry_Distance(point);
    // The distance test comes first, but best changes only once a stripe has also passed the
    // neighbour test below. A nearer stripe that borders neither a lane nor a divider, such as the
    // outer edge of a shoulder, thus cannot hide a usable one farther away.
    if (!(distance < best)) continue;
    kSCRgn* before = AsRegion(At(members, static_cast<std::ptrdiff_t>(i) - 1));
    kSCRgn* after = AsRegion(At(members, static_cast<std::ptrdiff_t>(i) + 1));
    if (!IsLaneOrDivider(before) && !IsLaneOrDivider(after)) continue;
    best = distance;
    found = stripe;
    // A new lane goes on the side of a lane, never on the side of a divider.
    insertBefore = AsLane(before) != nullptr || AsDivider(after) != nullptr;
  }
  return found;
}

kSCStrp* kStCompColl::Qry_NearestEdgeStripe(const SPoint& point) const {
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  // A street needs two different edge stripes to have sides. With equal distances the first stripe
  // is taken.
  if (!FirstAndLastStripe(Members(), first, last) || first == last) return nullptr;
  const double toLast = last->MainLine().Qry_Distance(point);
  const double toFirst = first->MainLine().Qry_Distance(point);
  return toLast < toFirst ? last : first;
}

kStComp* kStCompColl::Qry_DividerSite() const {
  const MemberSpan members = Members();
  if (kSCDiv* divider = FirstDivider(members)) return divider;
  const std::vector<kSCLane*> lanes = LanesOf(members, true);
  if (lanes.empty()) return nullptr;
  // The middle lane is the lower one for an even count: of 4 travel lanes it is index (4 - 1) / 2
  // = 1, the second, which leaves two on each side of the site; of 3 it is also the second,
  // leaving two before and one after.
  const kSCLane* middle = lanes[(lanes.size() - 1) / 2];
  const std::ptrdiff_t index = IndexOf(members, middle);
  kSCStrp* before = AsStripe(At(members, index - 1));
  kSCStrp* after = AsStripe(At(members, index + 1));
  // The stripe after the middle lane marks the site, and SetDivider inserts in front of it. Both
  // neighbours must be stripes, or the divider would not end up between two of them.
  return before != nullptr && after != nullptr ? after : nullptr;
}

namespace {

// The new stripe and the region go beside the stripe: before it (new stripe, region, stripe)
// or after it (stripe, region, new stripe).
void InsertBeside(kStCompColl& coll, const kSCStrp& stripe, bool before,
                  std::unique_ptr<kSCStrp> newStripe, std::unique_ptr<kSCRgn> region) {
  const std::int32_t id = stripe.GetId();
  // The stripe goes in first and the region second, both relative to the same id, so the region
  // lands between the two stripes. Swapping the calls would put the new stripe next to the old
  // one.
  if (before) {
    coll.InsertBeforeId(std::move(newStripe), id);
    coll.InsertBeforeId(std::move(region), id);
  } else {
    coll.InsertAfterId(std::move(newStripe), id);
    coll.InsertAfterId(std::move(region), id);
  }
}

// The kind a new stripe between two lanes or beside a divider takes; -1 when none is chosen.
int StripeKindBetween(kSCRgn* before, kSCRgn* after) {
  // The divider decides before the lanes do. The left-turn patterns are not symmetrical, so a
  // stripe after the divider takes the mirror of the one before it.
  if (const kSCDiv* divider = AsDivider(before)) {
    if (divider->Qry_DividerKind() == kSCDiv::kTwoWayLeftTurn) return kStrpPtrn::kDashSolid;
    if (divider->Qry_DividerKind() == kSCDiv::kPainted) return kStrpPtrn::kDoubleSolid;
    return kStrpPtrn::kSingleSolid;
  }
  if (const kSCDiv* divider = AsDivider(after)) {
    if (divider->Qry_DividerKind() == kSCDiv::kTwoWayLeftTurn) return kStrpPtrn::kSolidDash;
    if (divider->Qry_DividerKind() == kSCDiv::kPainted) return kStrpPtrn::kDoubleSolid;
    return kStrpPtrn::kSingleSolid;
  }
  const kSCLane* laneBefore = AsLane(before);
  const kSCLane* laneAfter = AsLane(after);
  if (laneBefore != nullptr && laneAfter != nullptr && !laneBefore->Qry_IsBikeLane() &&
      !laneAfter->Qry_IsBikeLane()) {
    return kStrpPtrn::kSingleDash;
  }
  return -1;
}

}  // namespace

void kStCompColl::AddLane(std::int32_t width, const kScale& scale, int surfaceKind,
                          const SPoint* point) {
  const MemberSpan members = Members();
  SPoint at;
  // A given point decides the place directly. Otherwise a point is worked out from the street and
  // passes through the same stripe search, so both ways follow the same rules for sides.
  if (point != nullptr) {
    at = *point;
  } else if (kSCDiv* divider = FirstDivider(members)) {
    const std::ptrdiff_t index = IndexOf(members, divider);
    int before = 0;
    int after = 0;
    CountLanesAround(members, index, before, after);
    kSCStrp* stripeBefore = AsStripe(At(members, index - 1));
    kSCStrp* stripeAfter = AsStripe(At(members, index + 1));
    if (stripeBefore != nullptr && stripeAfter != nullptr) {
      // The side with fewer lanes; ties to the side before the divider.
      at = before > after ? StartOf(*stripeAfter) : StartOf(*stripeBefore);
    } else {
      at = CentreOf(*this);
    }
  } else {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    // Half way between the starts of the edge stripes is the middle of the street at its
    // beginning, so the lane goes in near the centre.
    at = FirstAndLastStripe(members, first, last) ? HalfWay(StartOf(*first), StartOf(*last))
                                                  : CentreOf(*this);
  }
  bool before = false;
  kSCStrp* stripe = Qry_LaneStripeAt(at, before);
  if (stripe == nullptr) return;
  auto lane = std::make_unique<kSCLane>(width, false);
  auto newStripe = StripeOnEnds(*stripe);
  // Ownership moves to the collection in the next call; this pointer is kept to find the stripe's
  // neighbours and to set its pattern.
  kSCStrp* added = newStripe.get();
  InsertBeside(*this, *stripe, before, std::move(newStripe), std::move(lane));

  // The pattern depends on what borders the stripe after the insertion, so the list is asked for
  // again instead of using the earlier span. With S0 L S1 and a lane added at S1, the list becomes
  // S0 L new lane S1, and the new stripe lies between two travel lanes and is dashed.
  int kind = StripeKindBetween(RegionBefore(Members(), added), RegionAfter(Members(), added));
  if (surfaceKind != kPavedSurface) {
    kind = kStrpPtrn::kInvisible;
  } else if (kind < 0) {
    kind = kStrpPtrn::kSingleSolid;
  }
  added->MainLine().SetPattern(DefaultsOf(kind, scale));
}

void kStCompColl::AddBikeLane(std::int32_t width, const SPoint& point) {
  bool before = false;
  kSCStrp* stripe = Qry_LaneStripeAt(point, before);
  if (stripe == nullptr) return;
  auto lane = std::make_unique<kSCLane>(width, true);
  auto newStripe = StripeOnEnds(*stripe);
  newStripe->MainLine().SetPattern(olStrp::DefaultPattern());
  // The bike lane has a stripe on either side, and both get the default pattern: the new one and
  // the existing one it was placed against. AddLane, by contrast, leaves the existing stripe's
  // pattern alone.
  stripe->MainLine().SetPattern(olStrp::DefaultPattern());
  InsertBeside(*this, *stripe, before, std::move(newStripe), std::move(lane));
}

void kStCompColl::AddShoulder(std::int32_t width, const SPoint& point) {
  kSCStrp* edge = Qry_NearestEdgeStripe(point);
  if (edge == nullptr) return;
  const MemberSpan members = Members();
  // A region before the edge stripe means that this is the far edge, where the street's inside
  // lies before it; otherwise the inside lies after it. If the bordering region is already a
  // shoulder nothing is added, so a side gets at most one this way.
  kSCRgn* before = RegionBefore(members, edge);
  bool insertBefore = false;
  if (before != nullptr) {
    if (dynamic_cast<kSCShldr*>(before) != nullptr) return;
    insertBefore = true;
  } else {
    kSCRgn* after = RegionAfter(members, edge);
    if (after == nullptr || dynamic_cast<kSCShldr*>(after) != nullptr) return;
  }
  auto newStripe = StripeOnEnds(*edge);
  newStripe->MainLine().SetPattern(olStrp::DefaultPattern());
  // Both insertions use the edge stripe's id. At the far edge of S0 L S1 they give S0 L new
  // shoulder S1, so S1 remains the edge.
  const std::int32_t id = edge->GetId();
  // The shoulder lies just inside the edge stripe.
  if (insertBefore) {
    InsertBeforeId(std::move(newStripe), id);
    InsertBeforeId(std::make_unique<kSCShldr>(width), id);
  } else {
    InsertAfterId(std::move(newStripe), id);
    InsertAfterId(std::make_unique<kSCShldr>(width), id);
  }
}

void kStCompColl::SetDivider(int kind, const kScale& scale) {
  const DividerStyle style = DividerStyleOf(kind);
  const std::int32_t width =
      scale.ReadLengthSetting(kSection, style.widthKey, style.widthDefault, style.widthFallback);
  kStComp* site = Qry_DividerSite();
  if (site == nullptr) return;
  auto divider = std::make_unique<kSCDiv>(width, static_cast<std::uint8_t>(kind));
  kSCDiv* added = divider.get();
  // The id is read now because the site itself may be removed below. The new divider is inserted
  // while the old one is still there to mark the place.
  const std::int32_t siteId = site->GetId();
  if (dynamic_cast<kSCDiv*>(site) != nullptr) {
    // The divider is replaced; its stripes stay.
    InsertBeforeId(std::move(divider), siteId);
    Remove(siteId);
  } else if (auto* stripe = dynamic_cast<kSCStrp*>(site)) {
    // With two travel lanes, S0 L0 S1 L1 S2, the site is S1 and the list becomes S0 L0 new divider
    // S1 L1 S2. The stripe has to go in before the divider to give this order.
    InsertBeforeId(StripeOnEnds(*stripe), siteId);
    InsertBeforeId(std::move(divider), siteId);
  } else {
    return;
  }
  // The list has changed, so the divider is looked up again. Its two stripes are restyled in both
  // cases, since a replacement may be of another kind than the divider it follows.
  const MemberSpan members = Members();
  const std::ptrdiff_t index = IndexOf(members, added);
  kSCStrp* before = AsStripe(At(members, index - 1));
  kSCStrp* after = AsStripe(At(members, index + 1));
  if (before == nullptr || after == nullptr) return;
  before->MainLine().SetPattern(DefaultsOf(style.before, scale));
  after->MainLine().SetPattern(DefaultsOf(style.after, scale));
}

std::wstring kStCompColl::RemoveRegionAt(const SPoint& point) {
  const MemberSpan members = Members();
  kSCRgn* region = nullptr;
  double best = 0.0;
  for (const auto& member : members) {
    kSCRgn* candidate = AsRegion(member.get());
    if (candidate == nullptr) continue;
    const double distance = candidate->Qry_Distance(point);
    // Distance is 0 anywhere inside a band, so a point within a region picks that region; where
    // bands overlap, the earlier one wins.
    if (region == nullptr || distance < best) {
      region = candidate;
      best = distance;
    }
  }
  if (region == nullptr) return {};
  // The last lane is never removed.
  if (AsLane(region) != nullptr && LanesOf(members, false).size() == 1) return {};
  // The label is read before the region is taken out of the list.
  std::wstring label = region->Qry_RemoveLabel();
  const std::ptrdiff_t index = IndexOf(members, region);
  kSCStrp* stripeBefore = AsStripe(At(members, index - 1));
  kSCStrp* stripeAfter = AsStripe(At(members, index + 1));
  if (stripeBefore == nullptr || stripeAfter == nullptr) return label;
  // The stripe that borders a divider, a shoulder or the street's edge stays.
  kShape* previous = AsRegion(At(members, index - 2));
  kShape* next = AsRegion(At(members, index + 2));
  // In S0 L0 S1 L1 S2, removing L0 takes S1 because only the next region is a lane, and removing
  // L1 takes S1 because only the previous one is; the edges S0 and S2 stay. Between two lanes the
  // stripe after goes. With no lane on either side it goes only if a divider comes before, whose
  // own stripe must stay.
  bool afterGoes = false;
  if (AsLane(previous) != nullptr) {
    afterGoes = AsLane(next) != nullptr;
  } else if (AsLane(next) != nullptr) {
    afterGoes = true;
  } else {
    afterGoes = AsDivider(previous) != nullptr;
  }
  // Ids are used because the first removal shifts the indexes behind it.
  const std::int32_t stripeId = (afterGoes ? stripeAfter : stripeBefore)->GetId();
  Remove(region->GetId());
  Remove(stripeId);
  return label;
}

void kStCompColl::RemoveLane() {
  const MemberSpan members = Members();
  // Bike lanes count here, as they do in the check in RemoveRegionAt.
  if (LanesOf(members, false).size() < 2) return;
  bool found = false;
  SPoint at;
  if (kSCDiv* divider = FirstDivider(members)) {
    const std::ptrdiff_t index = IndexOf(members, divider);
    kSCStrp* stripeBefore = AsStripe(At(members, index - 1));
    kSCStrp* stripeAfter = AsStripe(At(members, index + 1));
    if (stripeBefore != nullptr && stripeAfter != nullptr) {
      int before = 0;
      int after = 0;
      CountLanesAround(members, index, before, after);
      // From the side with more lanes; ties from the side after the divider.
      kSCLane* lane =
          before > after ? AsLane(At(members, index - 2)) : AsLane(At(members, index + 2));
      if (lane != nullptr) {
        at = lane->Qry_Outline().Qry_StartPoint();
        found = true;
      }
    }
  } else {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (FirstAndLastStripe(members, first, last)) {
      at = HalfWay(StartOf(*first), StartOf(*last));
      found = true;
    }
  }
  // A region that the street has not fitted yet starts at (0, 0), so that point counts as no
  // position and the centre of the bounds is used instead.
  if (!found || at == SPoint(0, 0)) at = CentreOf(*this);
  RemoveRegionAt(at);
}

void kStCompColl::RemoveDivider() {
  // The divider's own centre line supplies the point, and RemoveRegionAt then also removes one of
  // its two stripes. Without a divider nothing happens.
  if (kSCDiv* divider = FirstDivider(Members()))
    RemoveRegionAt(divider->Qry_Outline().Qry_StartPoint());
}

namespace {

double Normalized(double angle) { return NormalizeAngle(angle, kAngleTolerance); }

// The outline's direction at the point's nearest point, and that nearest point.
double DirectionNear(const outlineFigure& outline, const SPoint& point, SPoint& nearest) {
  nearest = outline.Qry_NearestPoint(point);
  // The tangent is asked for by distance along the outline, so the nearest point is first
  // converted to one.
  const double along = outline.Qry_DistanceFromStart(nearest);
  // Starts at 0 so that the direction is defined even if no tangent is written to it.
  double angle = 0.0;
  (void)outline.Qry_PointTangentAt(along, kTangentReach, &angle);
  return angle;
}

}  // namespace

bool kStCompColl::Qry_AutoRotationAt(const SPoint& point, double& angle) const {
  const int setting = SettingsGetInt(kSection, kAutoRotationKey, kAutoRotationDefault);
  // The angle is left untouched whenever the answer is false.
  if (setting == 0) return false;
  // Setting 1 turns every resulting angle by half a circle compared with the other nonzero
  // settings.
  const double k = setting == 1 ? 2.0 : 1.0;
  constexpr double pi = std::numbers::pi;
  const MemberSpan members = Members();
  kSCDiv* divider = FirstDivider(members);
  // The divider is tried before the lanes, so it wins where the bands overlap. Tolerance 0 still
  // accepts points up to half its width from the centre line.
  if (divider != nullptr && divider->Qry_HitOutline(point, 0.0)) {
    const outlineFigure& outline = divider->Qry_Outline();
    SPoint nearest;
    const double a = DirectionNear(outline, point, nearest);
    angle = Normalized(a + (k - 1.0) * pi);
    const double d = nearest.Distance(point);
    const SPoint minus = outline.Qry_OffsetPoint(nearest, -d);
    const SPoint plus = outline.Qry_OffsetPoint(nearest, d);
    // With a tangent of 0 and k = 1, a point on the plus side gets pi and one on the minus side 0;
    // with k = 2 the two swap, apart from full turns. On the centre line both distances are equal,
    // the strict comparison fails and the first angle stands.
    if (point.Distance(plus) < point.Distance(minus)) angle = Normalized(a + k * pi);
    return true;
  }
  // Bike lanes are included, so they also shift the middle lane used below when there is no
  // divider.
  const std::vector<kSCLane*> lanes = LanesOf(members, false);
  const kSCLane* hit = nullptr;
  for (const kSCLane* lane : lanes) {
    if (lane->Qry_HitOutline(point, 0.0)) {
      hit = lane;
      break;
    }
  }
  if (hit == nullptr) return false;
  SPoint nearest;
  const double b = Normalized(DirectionNear(hit->Qry_Outline(), point, nearest) + k * pi);
  const std::ptrdiff_t index = IndexOf(members, hit);
  const kShape* reference = divider;
  bool leading = false;
  if (reference != nullptr) {
    // The divider separates the two directions of travel: lanes listed before it get b and those
    // after it the opposite.
    leading = index < IndexOf(members, reference);
  } else {
    reference = lanes[(lanes.size() - 1) / 2];
    // Without a divider the middle lane belongs to the leading group. Of 4 lanes the reference is
    // index 1, so lanes 0 and 1 lead and 2 and 3 run the other way; a single lane leads.
    leading = index <= IndexOf(members, reference);
  }
  angle = leading ? b : Normalized(b + pi);
  return true;
}
