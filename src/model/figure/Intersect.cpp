// Crossings of segments, arcs and circles, and the collections that receive them.
#include "model/figure/Intersect.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"

// Finds where segments, arcs and circles meet and reports the accepted points to a collection.
// Flat arcs are replaced by their chords and go to the segment solver; a curved arc is solved as a
// whole circle first, and its hits are then kept or dropped by the side of the chord they lie on.
// Accepted hits pass through Add, which puts the two distances in the caller's order and adds the
// collection's bases, so the bases must be set before a routine runs. The circle primitives hand
// their points back by reference and touch no collection.
FW_IMPLEMENT_SERIAL(kIntersectColl, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kSingleIntersectColl, kIntersectColl, 1)

void kIntersectColl::AddHit(const SPoint& /*point*/, double /*first*/, double /*second*/) {}

// The base class starts both bases at -1.0, which would shift each distance by one.
kSingleIntersectColl::kSingleIntersectColl() {
  SetBase1(0.0);
  SetBase2(0.0);
}

// A later hit overwrites an earlier one, and found is a flag rather than a count: after two
// crossings it is still 1.
void kSingleIntersectColl::AddHit(const SPoint& hit, double firstParameter,
                                  double secondParameter) {
  point = hit;
  first = firstParameter;
  second = secondParameter;
  found = 1;
}

// The key survives a reset, but bases set by the caller do not and must be set again before reuse.
void kSingleIntersectColl::Reset() {
  found = 0;
  point = SPoint();
  first = 0.0;
  second = 0.0;
  SetBase1(0.0);
  SetBase2(0.0);
}

namespace {

std::atomic<bool> arcsDivisorReported{false};
std::atomic<bool> circlesDivisorReported{false};

void ReportZeroDivisor(std::atomic<bool>& reported, const char* scope, int line) {
  // exchange() returns the old value and sets the flag in one step, so concurrent callers still
  // log once per flag.
  if (reported.exchange(true)) return;
  KLOG(Log::kErr, scope, "Divisor is 0 at intersectCollBase " << line);
}

// p / q rounded to the nearest integer, halves toward zero (q != 0).
std::int64_t DivideRounded(__int128 p, __int128 q) {
  // With the divisor made positive, the sign of the result rests on p alone and the remainder can
  // be compared with q directly.
  if (q < 0) {
    p = -p;
    q = -q;
  }
  const bool negative = p < 0;
  const __int128 magnitude = negative ? -p : p;
  __int128 whole = magnitude / q;
  // The strict comparison leaves halves at the smaller magnitude: 7 / 2 gives 3 and -7 / 2 gives
  // -3, while 8 / 3 has remainder 2, 4 > 3, and gives 3.
  if (2 * (magnitude % q) > q) ++whole;
  return static_cast<std::int64_t>(negative ? -whole : whole);
}

// origin + a * t / l by the rounding rule. The double result is kept unless it lies so near a
// half that its rounding error could decide the side; then the exact quotient decides.
std::int32_t HitCoordinate(std::int32_t origin, double a, double t, double l, std::int64_t ai,
                           __int128 ti, __int128 li) {
  const double q = a * t / l;
  const double value = origin + q;
  const double fraction = std::abs(value - std::trunc(value));
  // The slack grows with the operands because the error of a double does: origin 1000 and q 500.5
  // give about 1.5e-11.
  const double slack = (std::abs(static_cast<double>(origin)) + std::abs(q) + 1.0) * 1e-14;
  if (std::abs(fraction - 0.5) > slack) return RoundToInt(value);
  // The origin belongs inside the quotient, since halves go toward zero of the final coordinate:
  // -3 plus 1/2 is -2.5 and gives -2, while rounding the 1/2 alone would give -3.
  return WrapToInt32(DivideRounded(origin * li + ai * ti, li));
}

void Add(kIntersectColl& result, const SPoint& point, double alongFirst, double alongSecond,
         bool swapped) {
  // The swap comes before the bases are added, so base1 stays with the distance delivered first.
  if (swapped) std::swap(alongFirst, alongSecond);
  result.AddHit(point, alongFirst + result.base1, alongSecond + result.base2);
}

olLn Chord(const olArc& arc) { return olLn(arc.Qry_StartPoint(), arc.Qry_EndPoint()); }

// Strictly to the right of the line from `from` to `to` (y up): `to` lies strictly left of the
// line from `from` to the point.
bool IsRightOf(const SPoint& point, const SPoint& from, const SPoint& to) {
  return from.IsCounterClockwise(point, to);
}

// The segment routine's side test: direction 2 strictly right of the chord, others not right.
bool IsOnArcLoose(const olArc& arc, const SPoint& point) {
  const bool right = IsRightOf(point, arc.Qry_StartPoint(), arc.Qry_EndPoint());
  // A point exactly on the chord's line is not strictly right of it, so it fails for a
  // counter-clockwise arc and passes for the other directions.
  return arc.Qry_Direction() == olArc::kCounterClockwise ? right : !right;
}

// The arc routine's side test: strictly on the arc's side, never for other directions.
bool IsOnArcStrict(const olArc& arc, const SPoint& point) {
  switch (arc.Qry_Direction()) {
    case olArc::kCounterClockwise:
      return IsRightOf(point, arc.Qry_StartPoint(), arc.Qry_EndPoint());
    case olArc::kClockwise:
      // Exchanging the ends turns the strict right test into a strict left test, so a point on the
      // chord's line fails for both directions.
      return IsRightOf(point, arc.Qry_EndPoint(), arc.Qry_StartPoint());
    default:
      return false;
  }
}

// The crossings of a big circle (centre cb, radius big) with a small one at distance d; false
// without two crossings. p turns +theta from the point toward the small centre, q -theta.
bool CircleCrossings(const SPoint& cb, std::int32_t big, const SPoint& cs, std::int32_t small,
                     std::atomic<bool>& reported, const char* scope, SPoint& p, SPoint& q) {
  const double bigR = big;
  const double smallR = small;
  const double d = cb == cs ? 0.0 : cb.Distance(cs);
  // Needs big >= small. Past this test d lies strictly between the difference and the sum of the
  // radii, which keeps the cosine below strictly between -1 and 1.
  if (d <= bigR - smallR || d >= bigR + smallR) return false;
  if (d == 0.0 || bigR == 0.0) ReportZeroDivisor(reported, scope, __LINE__);
  const double k = bigR * bigR - smallR * smallR;
  const double dd = d * d;
  // Law of cosines for the angle at cb; both branches equal (dd + k) / (2 * d * bigR). Radii 5 and
  // 4 at distance 3 give k = 9, dd = 9 and cosine 18 / 6 / 5 = 0.6; the crossings lie 3 along the
  // centre line and 4 to either side.
  const double cosine = k > dd ? ((k - dd) / (2.0 * d) + d) / bigR : (dd + k) / (2.0 * d) / bigR;
  const double theta = std::acos(cosine);
  SPoint toward = cb;
  toward.OffsetRounded(bigR / d * (static_cast<double>(cs.x) - cb.x),
                       bigR / d * (static_cast<double>(cs.y) - cb.y));
  p = toward;
  p.RotateAbout(theta, cb);
  q = toward;
  q.RotateAbout(-theta, cb);
  return true;
}

}  // namespace

// Solves a0 + s * (a1 - a0) = b0 + r * (b1 - b0) with s = t / l and r = u / l. For (0,0)-(4,4) and
// (0,4)-(4,0), l = -32 and t = u = -16, so both are 0.5 and the hit is (2,2).
bool IntersectSegments(const olLn& a, const olLn& b, kIntersectColl& result, bool swapped) {
  const SPoint a0 = a.Qry_StartPoint();
  const SPoint a1 = a.Qry_EndPoint();
  const SPoint b0 = b.Qry_StartPoint();
  const SPoint b1 = b.Qry_EndPoint();
  // Disjoint bounding boxes cannot cross; boxes that merely touch go on, because contact at an end
  // counts as a hit.
  if (std::max(b0.x, b1.x) < std::min(a0.x, a1.x) || std::max(a0.x, a1.x) < std::min(b0.x, b1.x) ||
      std::max(b0.y, b1.y) < std::min(a0.y, a1.y) || std::max(a0.y, a1.y) < std::min(b0.y, b1.y)) {
    return false;
  }
  // Widened before subtracting, since the difference of two 32-bit coordinates can need 33 bits.
  const std::int64_t ax = std::int64_t{a1.x} - a0.x;
  const std::int64_t ay = std::int64_t{a1.y} - a0.y;
  const std::int64_t bx = std::int64_t{b1.x} - b0.x;
  const std::int64_t by = std::int64_t{b1.y} - b0.y;
  const std::int64_t ox = std::int64_t{b0.x} - a0.x;
  const std::int64_t oy = std::int64_t{b0.y} - a0.y;
  const double dax = static_cast<double>(ax);
  const double day = static_cast<double>(ay);
  const double dbx = static_cast<double>(bx);
  const double dby = static_cast<double>(by);
  const double dox = static_cast<double>(ox);
  const double doy = static_cast<double>(oy);
  const double l = dax * dby - day * dbx;
  // Parallel segments, overlapping collinear ones included, and segments without length report no
  // hit.
  if (l == 0.0) return false;
  const double t = dox * dby - doy * dbx;
  const double u = dox * day - doy * dax;
  // Checks 0 <= t / l <= 1 and the same for u without dividing; a negative l reverses the
  // comparisons.
  if (l > 0.0) {
    if (t < 0.0 || t > l || u < 0.0 || u > l) return false;
  } else if (t > 0.0 || t < l || u > 0.0 || u < l) {
    return false;
  }
  // Exact cross products for the rare hit that rounds near a half.
  const __int128 li = static_cast<__int128>(ax) * by - static_cast<__int128>(ay) * bx;
  const __int128 ti = static_cast<__int128>(ox) * by - static_cast<__int128>(oy) * bx;
  const SPoint hit(HitCoordinate(a0.x, dax, t, l, ax, ti, li),
                   HitCoordinate(a0.y, day, t, l, ay, ti, li));
  // The distances run to the rounded hit, so they agree with the stored point rather than with t /
  // l.
  Add(result, hit, a0.Distance(hit), b0.Distance(hit), swapped);
  return true;
}

// Puts s0 + t * (s1 - s0) into the circle's equation and solves the quadratic in t. For
// (-10,0)-(10,0) and radius 5 about the origin, t1 = 0.75 and t2 = 0.25, so p is (5,0) and q is
// (-5,0).
int IntersectSegmentCircle(const olLn& segment, const SPoint& centre, double radius, SPoint& p,
                           SPoint& q) {
  const SPoint s0 = segment.Qry_StartPoint();
  const SPoint s1 = segment.Qry_EndPoint();
  const double fx = static_cast<double>(s0.x) - centre.x;
  const double fy = static_cast<double>(s0.y) - centre.y;
  const double dx = static_cast<double>(s1.x) - s0.x;
  const double dy = static_cast<double>(s1.y) - s0.y;
  const double alpha = dx * dx + dy * dy;
  if (alpha == 0.0) return 0;
  const double beta = 2.0 * (fx * dx + fy * dy);
  const double gamma = fx * fx + fy * fy - radius * radius;
  const double delta = beta * beta - 4.0 * alpha * gamma;
  if (delta < 0.0) return 0;
  const double root = std::sqrt(delta);
  const double t1 = (root - beta) / (2.0 * alpha);
  const double t2 = (-beta - root) / (2.0 * alpha);
  int count = 0;
  if (t1 >= 0.0 && t1 <= 1.0) {
    p = s0;
    p.OffsetRounded(dx * t1, dy * t1);
    count = 1;
  }
  if (t2 >= 0.0 && t2 <= 1.0) {
    // A lone hit goes into p whichever root gave it, so callers can read the first count points;
    // the rest keep their old values.
    SPoint& hit = count == 0 ? p : q;
    hit = s0;
    hit.OffsetRounded(dx * t2, dy * t2);
    ++count;
  }
  return count;
}

bool IntersectSegmentArc(const olLn& segment, const olArc& arc, kIntersectColl& result,
                         bool swapped) {
  if (arc.Qry_IsFlat()) return IntersectSegments(segment, Chord(arc), result, swapped);
  SPoint p;
  SPoint q;
  const int count = IntersectSegmentCircle(segment, arc.Qry_Centre(), arc.Qry_Radius(), p, q);
  if (count == 0) return false;
  bool added = false;
  for (int i = 0; i < count; ++i) {
    const SPoint& hit = i == 0 ? p : q;
    // The solver saw the whole circle, so hits on the part the arc does not cover are dropped
    // here.
    if (!IsOnArcLoose(arc, hit)) continue;
    Add(result, hit, segment.Qry_DistanceFromStart(hit), arc.Qry_DistanceFromStart(hit), swapped);
    added = true;
  }
  return added;
}

bool IntersectArcs(const olArc& a, const olArc& b, kIntersectColl& result, bool swapped) {
  const bool aCurved = !a.Qry_IsFlat();
  const bool bCurved = !b.Qry_IsFlat();
  if (!aCurved && !bCurved) return IntersectSegments(Chord(a), Chord(b), result, swapped);
  if (!aCurved) return IntersectSegmentArc(Chord(a), b, result, swapped);
  // The chord of b takes the first place in the call, so the flag is inverted to keep the
  // distances in the caller's order.
  if (!bCurved) return IntersectSegmentArc(Chord(b), a, result, !swapped);

  // CircleCrossings wants the larger circle first. The distances further down are still taken from
  // a and b, so this sorting does not affect their order.
  const bool aSmall = a.Qry_Radius() < b.Qry_Radius();
  const olArc& small = aSmall ? a : b;
  const olArc& big = aSmall ? b : a;
  SPoint crossings[2];
  if (!CircleCrossings(big.Qry_Centre(), big.Qry_Radius(), small.Qry_Centre(), small.Qry_Radius(),
                       arcsDivisorReported, "IntersectArcs", crossings[0], crossings[1])) {
    return false;
  }
  bool added = false;
  for (const SPoint& hit : crossings) {
    if (!IsOnArcStrict(small, hit) || !IsOnArcStrict(big, hit)) continue;
    Add(result, hit, a.Qry_DistanceFromStart(hit), b.Qry_DistanceFromStart(hit), swapped);
    added = true;
  }
  return added;
}

int IntersectCircles(const SPoint& c1, int r1, const SPoint& c2, int r2, SPoint& p, SPoint& q) {
  const bool firstBig = !(r1 < r2);
  if (!CircleCrossings(firstBig ? c1 : c2, firstBig ? r1 : r2, firstBig ? c2 : c1,
                       firstBig ? r2 : r1, circlesDivisorReported, "IntersectCircles", p, q)) {
    return 0;
  }
  return p == q ? 1 : 2;
}
