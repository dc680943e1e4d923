// The crossing collections of the street passes: the counter and the stripe range collections.
#include "shapes/streets/StreetIntersectColls.h"

#include <utility>

#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"

namespace {

// Pattern kinds drawn with two lines.
bool IsDoubleKind(int kind) {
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
  if (ends.empty()) {
    ends.push_back(atEnd);
    ends.push_back(atOffset);
    endStyle = static_cast<std::uint16_t>(kind);
    return;
  }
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

void kStripeZoneColl::AddHit(const SPoint& /*point*/, double first, double /*second*/) {
  lastLength_ = first;
  found_ = true;
}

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
    case kSCInt::kTouchesEnd:
      if (!CrossingWith(area.firstBoundary, length) || length == 0.0) return false;
      start = length;
      end = totalLength_;
      return true;
    case kSCInt::kInside:
      start = CrossingWith(area.firstBoundary, length) ? length : 0.0;
      end = CrossingWith(area.secondBoundary, length) ? length : totalLength_;
      return end > start;
    default:
      return false;
  }
}

bool kStripeZoneColl::ApplyZones() {
  if (zones_.empty()) return false;
  line_.SetBreaks(zones_);
  zones_.clear();
  return true;
}

// ---- kInnerStripeIntersectColl ----

kInnerStripeIntersectColl::kInnerStripeIntersectColl(kSCStrp& stripe)
    : kStripeZoneColl(stripe, stripe.MainLine()) {}

void kInnerStripeIntersectColl::AddCrossingZone(kSCInt& area, double setback, const kSCInt* next,
                                                double joinDistance) {
  if (area.suppressStripes == 0) return;
  double start = 0.0;
  double end = 0.0;
  if (RangeOf(area, start, end)) {
    auto zone = std::make_unique<kZone>(start, end, totalLength_);
    if (next != nullptr && next->suppressStripes != 0) {
      const double startGap =
          area.secondBoundary.Qry_StartPoint().Distance(next->firstBoundary.Qry_StartPoint());
      const double endGap =
          area.secondBoundary.Qry_EndPoint().Distance(next->firstBoundary.Qry_EndPoint());
      zone->marked = startGap < joinDistance && endGap < joinDistance;
    }
    zones_.push_back(std::move(zone));
    if (RecordsEnds(stripe_.Qry_AdjacentDividerKind())) {
      if (area.endKind == kSCInt::kTouchesStart || area.endKind == kSCInt::kInside) {
        RecordEnd(line_, end, end - setback, area.secondSideEnds, area.secondEndStyle);
      }
      if (area.endKind == kSCInt::kTouchesEnd || area.endKind == kSCInt::kInside) {
        RecordEnd(line_, start, start + setback, area.firstSideEnds, area.firstEndStyle);
      }
    }
  }
  SetBase1(0.0);
  SetBase2(0.0);
}

bool kInnerStripeIntersectColl::JoinAndApplyZones() {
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

void kAxisExtensionIntersectColl::AddCrossingZone(const kSCInt& area) {
  if (area.suppressStripes == 0) return;
  double start = 0.0;
  double end = 0.0;
  if (RangeOf(area, start, end))
    zones_.push_back(std::make_unique<kZone>(start, end, totalLength_));
  SetBase1(0.0);
  SetBase2(0.0);
}
