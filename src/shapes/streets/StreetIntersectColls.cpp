// The crossing collections of the street passes: the counter and the stripe range collections.
#include "shapes/streets/StreetIntersectColls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/ConversionContext.h"
#include "model/scale/Scale.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"

namespace {

// Pattern kinds drawn with two lines.
bool IsDoubleKind(int kind) {
  // RecordEnd merges end styles by this test, so a two-line kind left out here would merge to
  // style 1 instead of 3.
  return kind == kStrpPtrn::kDoubleSolid || kind == kStrpPtrn::kDashSolid ||
         kind == kStrpPtrn::kSolidDash || kind == kStrpPtrn::kDoubleDash;
}

// Divider kinds beside which the stripe's ends are recorded.
bool RecordsEnds(std::int32_t dividerKind) { return dividerKind == 1 || dividerKind == 3; }

// The stripe end at rangeEnd and the point at offsetEnd go on the side; the side's end style
// takes the line's pattern kind at the range end.
void RecordEnd(const olStrp& line, double rangeEnd, double offsetEnd, std::vector<SPoint>& ends,
               std::uint16_t& endStyle) {
  const SPoint atEnd = line.Qry_PointAtLength(rangeEnd);
  const SPoint atOffset = line.Qry_PointAtLength(offsetEnd);
  const int kind = line.Qry_TypeAt(atEnd);
  // The first pair goes in as end, offset and the second as offset, end, so the four points run
  // round the side in order: end 1, offset 1, offset 2, end 2. Pushing both pairs in the same
  // order would make that outline cross itself.
  if (ends.empty()) {
    ends.push_back(atEnd);
    ends.push_back(atOffset);
    endStyle = static_cast<std::uint16_t>(kind);
    return;
  }
  // The double test comes first: two double-line kinds give 3. Of the other pairs two zeros give 0
  // and the rest give 1, for example a double kind beside a nonzero single one.
  if (IsDoubleKind(endStyle) && IsDoubleKind(kind)) {
    endStyle = 3;
  } else {
    endStyle = (endStyle != 0 || kind != 0) ? 1 : 0;
  }
  ends.push_back(atOffset);
  ends.push_back(atEnd);
  kSCInt::TrimSideToSquare(ends);
}

}  // namespace

// ---- kIntersectCounter ----

kIntersectCounter::kIntersectCounter() {
  SetBase1(0.0);
  SetBase2(0.0);
}

void kIntersectCounter::AddHit(const SPoint& /*point*/, double /*first*/, double /*second*/) {
  ++count;
}

// ---- kStripeZoneColl ----

kStripeZoneColl::kStripeZoneColl(kSCStrp& stripe, olStrp& line)
    : stripe_(stripe), line_(line), totalLength_(line.Qry_Length()) {
  SetBase1(0.0);
  SetBase2(0.0);
}

// A hit overwrites the one before it, so of several crossings with a boundary the last one
// reported is what CrossingWith hands on.
void kStripeZoneColl::AddHit(const SPoint& /*point*/, double first, double /*second*/) {
  lastLength_ = first;
  found_ = true;
}

// The last result is cleared first because AddHit runs only for a crossing, and an old length
// would otherwise pass for a new one. The bases return to 0 afterwards so that the next boundary's
// length again counts from the line's start. Without a crossing the length is 0.
bool kStripeZoneColl::CrossingWith(const olLn& boundary, double& length) {
  lastLength_ = 0.0;
  found_ = false;
  line_.IntersectWithLine(boundary, *this, false);
  SetBase1(0.0);
  SetBase2(0.0);
  length = lastLength_;
  return found_;
}

bool kStripeZoneColl::RangeOf(const kSCInt& area, double& start, double& end) {
  double length = 0.0;
  switch (area.endKind) {
    case kSCInt::kTouchesStart:
      // A crossing at length 0 counts as none.
      if (!CrossingWith(area.secondBoundary, length) || length == 0.0) return false;
      start = 0.0;
      end = length;
      return true;
    // The mirror of the case above: on a line of 1000 a crossing of the first boundary at 850
    // gives 850 to 1000.
    case kSCInt::kTouchesEnd:
      if (!CrossingWith(area.firstBoundary, length) || length == 0.0) return false;
      start = length;
      end = totalLength_;
      return true;
    // A boundary that misses the line is replaced by the line's own end. On a line of 500 a first
    // crossing at 120 and no second one give 120 to 500; equal or reversed crossings leave no
    // range.
    case kSCInt::kInside:
      start = CrossingWith(area.firstBoundary, length) ? length : 0.0;
      end = CrossingWith(area.secondBoundary, length) ? length : totalLength_;
      return end > start;
    default:
      return false;
  }
}

bool kStripeZoneColl::ApplyZones() {
  // Returning before SetBreaks matters: an empty list would otherwise replace the hidden ranges
  // the line already has.
  if (zones_.empty()) return false;
  line_.SetBreaks(zones_);
  zones_.clear();
  return true;
}

// ---- kInnerStripeIntersectColl ----

kInnerStripeIntersectColl::kInnerStripeIntersectColl(kSCStrp& stripe)
    : kStripeZoneColl(stripe, stripe.MainLine()) {}

// Expects the areas in their order along the line, since this area's second boundary is compared
// with the first one of next, and JoinAndApplyZones joins neighbours in the list.
void kInnerStripeIntersectColl::AddCrossingZone(kSCInt& area, double setback, const kSCInt* next,
                                                double joinDistance) {
  if (area.suppressStripes == 0) return;
  double start = 0.0;
  double end = 0.0;
  if (RangeOf(area, start, end)) {
    auto zone = std::make_unique<kZone>(start, end, totalLength_);
    // The zone's marked flag notes that this range is to be joined with the following one. Both
    // gaps must be under joinDistance: with 50, gaps of 30 and 60 leave the ranges apart.
    if (next != nullptr && next->suppressStripes != 0) {
      const double startGap =
          area.secondBoundary.Qry_StartPoint().Distance(next->firstBoundary.Qry_StartPoint());
      const double endGap =
          area.secondBoundary.Qry_EndPoint().Distance(next->firstBoundary.Qry_EndPoint());
      zone->marked = startGap < joinDistance && endGap < joinDistance;
    }
    zones_.push_back(std::move(zone));
    if (RecordsEnds(stripe_.Qry_AdjacentDividerKind())) {
      kZone& recorded = *zones_.back();
      // With the setting on and the made flag set on the area, recording an end also clears the
      // join mark, so the range stays separate however close the next area lies.
      const bool capsEndJoin = kConversionContext::Current().medianCapsEndJoin &&
                               area.Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagMade) != 0;
      // The offset point lies inside the hidden range. A range of 100 to 300 with setback 40
      // records 300 and 260 on the second side and 100 and 140 on the first; only an inside area
      // gets both.
      if (area.endKind == kSCInt::kTouchesStart || area.endKind == kSCInt::kInside) {
        RecordEnd(line_, end, end - setback, area.secondSideEnds, area.secondEndStyle);
        if (capsEndJoin) recorded.marked = false;
      }
      if (area.endKind == kSCInt::kTouchesEnd || area.endKind == kSCInt::kInside) {
        RecordEnd(line_, start, start + setback, area.firstSideEnds, area.firstEndStyle);
        if (capsEndJoin) recorded.marked = false;
      }
    }
  }
  SetBase1(0.0);
  SetBase2(0.0);
}

bool kInnerStripeIntersectColl::JoinAndApplyZones() {
  // Working backwards lets a chain collapse in one pass: with 0-100 and 100-200 marked and 200-300
  // after them, the second becomes 100-300, then the first 0-300. A mark on the last range has no
  // effect, as nothing follows it.
  for (std::size_t i = zones_.size(); i-- > 1;) {
    kZone& before = *zones_[i - 1];
    if (!before.marked) continue;
    before.end = zones_[i]->end;
    zones_.erase(zones_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return ApplyZones();
}

// ---- kAxisExtensionIntersectColl ----

kAxisExtensionIntersectColl::kAxisExtensionIntersectColl(kSCStrp& stripe)
    : kStripeZoneColl(stripe, stripe.BaseLine()) {}

namespace {

// Halves toward zero.
double RoundHalfTowardZero(double value) {
  // 2.5 gives 2 and -2.5 gives -2, where std::round would give 3 and -3; 2.6 still gives 3.
  return value >= 0.0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
}

// One foot in the scale's logical units, rounded.
double FootOf(const kScale& scale) {
  // The divisor counts logical units per real unit, so it is multiplied by the length of a foot in
  // that unit. With metres and a divisor of 100, 30.48 becomes 30.
  double perFoot = 1.0;
  if (scale.realUnit != kScale::kRealFoot)
    perFoot = kScale::MetresPerUnit(kScale::kRealFoot) / kScale::MetresPerUnit(scale.realUnit);
  return RoundHalfTowardZero(static_cast<double>(scale.divisor) * perFoot);
}

// The start moves away from the end by the length, then the end away from the new start.
void Lengthen(olLn& line, double length) {
  // A negative distance moves a point away from its target, so the line grows at both ends: 0 to
  // 100 lengthened by 30 becomes -30 to 130. Equal end points give no direction and leave the line
  // unchanged.
  SPoint start = line.Qry_StartPoint();
  SPoint end = line.Qry_EndPoint();
  if (start == end) return;
  start.MoveToward(end, -length);
  end.MoveToward(start, -length);
  line = olLn(start, end);
}

}  // namespace

void kAxisExtensionIntersectColl::AddCrossingZone(const kSCInt& area, const kScale* scale) {
  if (area.suppressStripes == 0) return;
  double start = 0.0;
  double end = 0.0;
  bool found = false;
  // The boundaries are lengthened on a copy, so the area keeps its own. The copy needs just the
  // end kind and the two boundaries, which is what RangeOf reads.
  if (scale != nullptr && kConversionContext::Current().axisBoundariesGrowByFoot) {
    kSCInt grown;
    grown.endKind = area.endKind;
    grown.firstBoundary = area.firstBoundary;
    grown.secondBoundary = area.secondBoundary;
    Lengthen(grown.firstBoundary, FootOf(*scale));
    Lengthen(grown.secondBoundary, FootOf(*scale));
    found = RangeOf(grown, start, end);
  } else {
    found = RangeOf(area, start, end);
  }
  if (found) zones_.push_back(std::make_unique<kZone>(start, end, totalLength_));
  SetBase1(0.0);
  SetBase2(0.0);
}

// ---- kBorderIntersectColl ----

namespace {

// The length of the tangent point on a border: of a - s and a + s the one whose point of the
// outline lies farther from the other street's axis point nearest to the crossing.
double TangentLength(const outlineFigure& outline, double corner, double setback,
                     const SPoint& axisPoint) {
  // The sign of the setback is dropped because both directions are tried: corner 500 and setback
  // 80 compare the points at 420 and 580. Equal distances choose the larger length.
  const double reach = std::abs(setback);
  const SPoint before = outline.Qry_PointAtLength(corner - reach);
  const SPoint after = outline.Qry_PointAtLength(corner + reach);
  return axisPoint.DistanceSquared(before) > axisPoint.DistanceSquared(after) ? corner - reach
                                                                              : corner + reach;
}

// A length off the border's ends reaches at most one setback beyond them.
double ClampToBorder(double length, double borderLength, double setback) {
  // With a setback of 80 on a border of 1000, -120 becomes -80 and 1120 becomes 1080, while
  // lengths from 0 to 1000 pass unchanged.
  if (length < 0.0) return std::max(length, -setback);
  if (length > borderLength) return std::min(length, borderLength + setback);
  return length;
}

}  // namespace

kBorderIntersectColl::kBorderIntersectColl(std::span<kStrt* const> group,
                                           std::vector<kCrbRet*> oldReturns,
                                           std::int32_t defaultSetback)
    : group_(group), oldReturns_(std::move(oldReturns)), defaultSetback_(defaultSetback) {
  SetBase1(0.0);
  SetBase2(0.0);
}

// Defined here because created_ deletes its curb returns through unique_ptr, which needs the
// complete kCrbRet; the header only declares that class.
kBorderIntersectColl::~kBorderIntersectColl() = default;

void kBorderIntersectColl::SetCornerMode(kBorderManager& a, kBorderManager& b) {
  borderA_ = &a;
  borderB_ = &b;
  cutLine_ = nullptr;
  cutStreet_ = nullptr;
}

// Only the addresses are kept, so the border, the cut line and the street must outlive the
// intersection run. AddHit tells the modes apart by cutLine_, which is why SetCornerMode sets it
// back to null.
void kBorderIntersectColl::SetCutMode(kBorderManager& a, const olLn& cutLine,
                                      const kStrt& cutStreet) {
  borderA_ = &a;
  borderB_ = nullptr;
  cutLine_ = &cutLine;
  cutStreet_ = &cutStreet;
}

// Ownership leaves created_ but the pointer stays in newReturns_, so the list remains readable
// after the handover. Asking again for the same curb return gives null.
std::unique_ptr<kCrbRet> kBorderIntersectColl::TakeCreated(const kCrbRet* made) {
  for (auto& owned : created_) {
    if (owned.get() == made) return std::move(owned);
  }
  return nullptr;
}

bool kBorderIntersectColl::InsideOtherStreet(const SPoint& point, const kStrt* one,
                                             const kStrt* two) const {
  // The two streets that meet at the point are left out, since a point on their own borders could
  // count as inside them and suppress the crossing.
  return std::any_of(group_.begin(), group_.end(), [&](const kStrt* street) {
    return street != one && street != two && street->Qry_ContainsPoint(point);
  });
}

void kBorderIntersectColl::AddHit(const SPoint& point, double first, double second) {
  // Hits that arrive before a mode is set are dropped.
  if (borderA_ == nullptr) return;
  if (cutLine_ != nullptr) {
    if (!InsideOtherStreet(point, &borderA_->Street(), cutStreet_)) borderA_->AddCut(first);
    return;
  }
  if (borderB_ != nullptr) AddCorner(point, first, second);
}

kCrbRet* kBorderIntersectColl::Match(const SPoint& point) const {
  kCrbRet* best = nullptr;
  double bestDistance = 0.0;
  for (kCrbRet* candidate : oldReturns_) {
    const kCrbRet::End& endA = candidate->Qry_End(kCrbRet::kSideA);
    const kCrbRet::End& endB = candidate->Qry_End(kCrbRet::kSideB);
    // A curb return may hold the two borders in either order, so both pairings are accepted. Only
    // corner mode may call this, as borderB_ is used without a test.
    const bool straight =
        borderA_->Qry_Is(endA.street, endA.border) && borderB_->Qry_Is(endB.street, endB.border);
    const bool crosswise =
        borderA_->Qry_Is(endB.street, endB.border) && borderB_->Qry_Is(endA.street, endA.border);
    if (!straight && !crosswise) continue;
    const double distance = candidate->Qry_Apex().DistanceSquared(point);
    if (best == nullptr || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

void kBorderIntersectColl::AddCorner(const SPoint& point, double a, double b) {
  kStrt& streetA = borderA_->Street();
  kStrt& streetB = borderB_->Street();
  // A corner covered by a third street.
  if (InsideOtherStreet(point, &streetA, &streetB)) return;
  kCrbRet* match = Match(point);
  double setbackA = defaultSetback_;
  double setbackB = defaultSetback_;
  if (match != nullptr) {
    const kCrbRet::End& endA = match->Qry_End(kCrbRet::kSideA);
    const kCrbRet::End& endB = match->Qry_End(kCrbRet::kSideB);
    // The setbacks are sorted by border, not by end: when the match holds border b on side A, its
    // side A setback goes to b.
    const bool straight = borderA_->Qry_Is(endA.street, endA.border);
    setbackA = straight ? endA.setback : endB.setback;
    setbackB = straight ? endB.setback : endA.setback;
  }
  const olStrp& outlineA = borderA_->Outline();
  const olStrp& outlineB = borderB_->Outline();
  double tangentA = TangentLength(outlineA, a, setbackA, streetB.Profile().Qry_NearestPoint(point));
  double tangentB = TangentLength(outlineB, b, setbackB, streetA.Profile().Qry_NearestPoint(point));
  tangentA = ClampToBorder(tangentA, outlineA.Qry_Length(), defaultSetback_);
  tangentB = ClampToBorder(tangentB, outlineB.Qry_Length(), defaultSetback_);

  kCrbRet::End endA;
  endA.street = borderA_->Qry_StreetId();
  endA.border = borderA_->Qry_BorderId();
  endA.cornerLength = a;
  endA.tangentLength = tangentA;
  kCrbRet::End endB;
  endB.street = borderB_->Qry_StreetId();
  endB.border = borderB_->Qry_BorderId();
  endB.cornerLength = b;
  endB.tangentLength = tangentB;
  if (match != nullptr) {
    // The setback is taken again from the clamped tangent. With the corner at 100, a setback of
    // 200 and a default of 80, the tangent before the corner moves from -100 to -80, so the
    // setback becomes 180.
    endA.setback = std::abs(a - tangentA);
    endB.setback = std::abs(b - tangentB);
    match->UpdateCrossing(point, endA, outlineA, endB, outlineB);
    if (kConversionContext::Current().curbReturnKeepsSetbacks) {
      // The update's geometry with the setbacks the match had, each staying with its border.
      endA.setback = setbackA;
      endB.setback = setbackB;
      kCrbRet kept(point, endA, outlineA, endB, outlineB);
      // The state is copied into the existing object, so pointers to the matched curb return stay
      // valid.
      match->RestoreState(kShape::CaptureState(kept).get());
      // ComputeCentre gets the outlines in the order of the match's own ends, which is read after
      // the restore.
      const kCrbRet::End& first = match->Qry_End(kCrbRet::kSideA);
      const bool aFirst = first.street == endA.street && first.border == endA.border;
      match->ComputeCentre(aFirst ? outlineA : outlineB, aFirst ? outlineB : outlineA);
    }
    // Once matched, a curb return leaves the old list so that a later crossing cannot claim it
    // too; what remains there at the end is unmatched.
    oldReturns_.erase(std::find(oldReturns_.begin(), oldReturns_.end(), match));
    newReturns_.push_back(match);
    return;
  }
  endA.setback = defaultSetback_;
  endB.setback = defaultSetback_;
  // The object lives on the heap under created_, so the plain pointer in newReturns_ stays good
  // when either vector grows.
  created_.push_back(std::make_unique<kCrbRet>(point, endA, outlineA, endB, outlineB));
  newReturns_.push_back(created_.back().get());
}
