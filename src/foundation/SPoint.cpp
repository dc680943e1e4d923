// Point geometry of the model.
#include "foundation/SPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kExactFullTurn = 6.283185307179586;
constexpr double kThreeHalvesPi = 4.71238898038469;
constexpr double kEighthTurn = 0.7853981633974483;

// +1 when r lies to the left of the direction p -> q, -1 otherwise (collinear too).
int Side(const SPoint& p, const SPoint& q, const SPoint& r) {
  // Widening to double before subtracting keeps far-apart 32-bit coordinates from overflowing. The
  // comparison yields no zero, so a point on the line counts as right of it, and the crossing
  // tests depend on that.
  const double lhs = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y);
  const double rhs = (static_cast<double>(r.x) - p.x) * (static_cast<double>(q.y) - p.y);
  return lhs > rhs ? 1 : -1;
}

// The sum is formed in 64 bits, so it cannot overflow there; a result outside 32 bits is then cut
// down by the cast, not clamped.
std::int32_t Offset(std::int32_t base, std::int64_t delta) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(base) + delta);
}

// The tags are typed as single bytes because Load takes the tag with ReadByte.
constexpr std::uint8_t kLongForm = 0;
constexpr std::uint8_t kShortForm = 1;

bool FitsShort(std::int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

// The cosine and sine of the last angle turned by on this thread (those of 0 at first).
struct RotationCache {
  // The three values belong together: cosine and sine must be refreshed whenever angle changes.
  // The starting values already suit a turn by 0.
  double angle = 0.0;
  double cosine = 1.0;
  double sine = 0.0;
};

// The point at the truncated distance from origin to target, straight to the right of origin,
// turned about origin by the angle.
SPoint AtDistanceTurned(const SPoint& target, const SPoint& origin, double angle) {
  // Dropping the fraction makes the length whole before turning: origin (0, 0) and target (10, 10)
  // give 14, and (14, 0) turned by 45 degrees lands near 9.9 on both axes.
  const auto distance = static_cast<std::int64_t>(origin.Distance(target));
  SPoint result(static_cast<std::int32_t>(origin.x + distance), origin.y);
  result.RotateAbout(angle, origin);
  return result;
}

}  // namespace

void SPoint::Load(fw::Archive& archive) {
  const std::uint8_t tag = archive.ReadByte();
  if (tag == kShortForm) {
    // Both coordinates are read before either member is assigned, so an exception from the second
    // read leaves the point as it was.
    const auto px = archive.Read<std::int16_t>();
    const auto py = archive.Read<std::int16_t>();
    x = px;
    y = py;
  } else if (tag == kLongForm) {
    const auto px = archive.Read<std::int32_t>();
    const auto py = archive.Read<std::int32_t>();
    x = px;
    y = py;
  } else {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"SPoint::Load: unknown point tag " + std::to_wstring(tag));
  }
}

void SPoint::Store(fw::Archive& archive) const {
  // One large coordinate forces the long form for both: (100, 40000) is stored as two 32-bit
  // values. The casts fix the width written, which must match the reads in Load.
  if (FitsShort(x) && FitsShort(y)) {
    archive << kShortForm << static_cast<std::int16_t>(x) << static_cast<std::int16_t>(y);
  } else {
    archive << kLongForm << x << y;
  }
}

void SPoint::OffsetRounded(double dx, double dy) {
  x = Offset(x, RoundToInt(dx));
  y = Offset(y, RoundToInt(dy));
}

void SPoint::MoveToward(const SPoint& target, double distance) {
  if (*this == target) return;
  if (y == target.y) {
    const int d = RoundToInt(distance);
    // Along an axis the whole rounded distance goes into one coordinate. Negating in 64 bits keeps
    // the lowest int from overflowing.
    x = Offset(x, x < target.x ? d : -std::int64_t{d});
  } else if (x == target.x) {
    const int d = RoundToInt(distance);
    y = Offset(y, y < target.y ? d : -std::int64_t{d});
  } else {
    // Both coordinates differ here, so the divisor is not zero. From (0, 0) toward (30, 40) by 10,
    // unit is 10 / 50 = 0.2 and the step is (6, 8).
    const double unit = distance / Distance(target);
    OffsetRounded(unit * (static_cast<double>(target.x) - x),
                  unit * (static_cast<double>(target.y) - y));
  }
}

void SPoint::Scale(double factor) {
  x = RoundToInt(x * factor);
  y = RoundToInt(y * factor);
}

void SPoint::RotateAbout(double angle, const SPoint& centre) {
  // Per thread, so that a worker turning points never hands another thread a stale pair.
  thread_local RotationCache cache;
  // This also covers a centre that is this very object, which would otherwise change between the
  // two assignments below.
  if (*this == centre) return;
  if (angle != cache.angle) {  // also true for NaN
    cache.angle = angle;
    cache.cosine = std::cos(angle);
    cache.sine = std::sin(angle);
  }
  // Both differences are taken before x is overwritten, since the new y needs the old x as well.
  const double dx = static_cast<double>(x) - centre.x;
  const double dy = static_cast<double>(y) - centre.y;
  x = Offset(centre.x, RoundToInt(cache.cosine * dx - cache.sine * dy));
  y = Offset(centre.y, RoundToInt(cache.sine * dx + cache.cosine * dy));
}

double SPoint::Distance(const SPoint& other) const {
  if (*this == other) return 0.0;
  return std::sqrt(DistanceSquared(other));
}

double SPoint::DistanceSquared(const SPoint& other) const {
  const double dx = static_cast<double>(other.x) - x;
  const double dy = static_cast<double>(other.y) - y;
  return dx * dx + dy * dy;
}

bool SPoint::IsCounterClockwise(const SPoint& b, const SPoint& c) const {
  return Side(*this, b, c) > 0;
}

bool SPoint::SegmentsIntersect(const SPoint& b, const SPoint& c, const SPoint& d) const {
  // Each product is negative when two ends lie on opposite sides of the other segment's line; both
  // must be.
  return Side(*this, b, c) * Side(*this, b, d) < 0 && Side(c, d, b) * Side(c, d, *this) < 0;
}

bool SPoint::IsInsidePolygon(const SPoint* corners, int count) const {
  if (corners == nullptr || count <= 0) return false;
  // Without the count check a single corner would equal itself and be dropped, leaving
  // minmax_element an empty range whose result is dereferenced below.
  if (count > 1 && corners[count - 1] == corners[0]) --count;
  const auto [minIt, maxIt] = std::minmax_element(
      corners, corners + count, [](const SPoint& a, const SPoint& b) { return a.x < b.x; });
  if (x < minIt->x || x > maxIt->x) return false;
  // Count the edges crossed by a ray to the right, past every corner.
  const SPoint far(Offset(maxIt->x, 100), y);
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const SPoint& next = corners[i + 1 < count ? i + 1 : 0];
    // The ray points right, so a corner at exactly its height counts as below it. An outline
    // passing through that corner is thus counted once, and an edge lying along the ray not at
    // all. For (5, 5) in a square from (0, 0) to (10, 10), only the right edge is crossed, so the
    // count is odd.
    if (SegmentsIntersect(far, corners[i], next)) ++crossings;
  }
  return crossings % 2 == 1;
}

bool SPoint::IsInsidePolygon(const SPointArray& corners) const {
  int count = corners.GetSize();
  // Checked before the last element is read, and again after the closing corner goes: A, B, A
  // leaves two corners and is rejected.
  if (count < 3) return false;
  if (corners[count - 1] == corners[0]) --count;
  if (count < 3) return false;
  return IsInsidePolygon(corners.GetData(), count);
}

SPoint SPoint::SnapToDiagonal(const SPoint& target, const SPoint& origin) {
  if (target == origin) return origin;
  // Subtracting from a full turn gives the angle in the counter-clockwise sense RotateAbout uses.
  // Each quarter then maps to the diagonal in its middle, an upper bound belonging to the quarter
  // below it: exactly 90 degrees gives 45.
  const double b = kExactFullTurn - AngleOfLine(origin, target);
  int eighths = 7;
  if (b <= kHalfPi) {
    eighths = 1;
  } else if (b <= kPi) {
    eighths = 3;
  } else if (b <= kThreeHalvesPi) {
    eighths = 5;
  }
  return AtDistanceTurned(target, origin, eighths * kEighthTurn);
}

SPoint SPoint::SnapTo15Degrees(const SPoint& target, const SPoint& origin) {
  if (target == origin) return origin;
  const int degrees = RadiansToDegrees(kExactFullTurn - AngleOfLine(origin, target));
  // Remainders up to 7 go down and larger ones up: 52 becomes 45, 53 becomes 60.
  const int snapped = (degrees / 15 + (degrees % 15 > 7 ? 1 : 0)) * 15;
  return AtDistanceTurned(target, origin, snapped * kPi / 180);
}

SPoint SPoint::SnapTo15DegreesAlongLine(const SPoint& target, const SPoint& origin,
                                        const SPoint& linePoint) {
  if (target == origin || origin == linePoint) return origin;
  const double lineAngle = AngleOfLine(origin, linePoint);
  SPoint turned = target;
  // Turning by the line's angle lays the line along the x axis, so the plain snap measures from
  // it; the opposite turn afterwards restores the direction.
  turned.RotateAbout(lineAngle, origin);
  SPoint result = SnapTo15Degrees(turned, origin);
  result.RotateAbout(-lineAngle, origin);
  return result;
}

SPoint SPoint::FromNearestOnSegment(const SPoint& p, const SPoint& a, const SPoint& b) {
  const double lineAngle = AngleOfLine(a, b);
  SPoint turnedB = b;
  turnedB.RotateAbout(lineAngle, a);
  SPoint turnedP = p;
  turnedP.RotateAbout(lineAngle, a);
  // With the segment level, comparing x alone tells whether p falls before a or beyond b.
  if (turnedP.x <= a.x) return a;
  if (turnedP.x >= turnedB.x) return b;
  const double ux = static_cast<double>(b.x) - a.x;
  const double uy = static_cast<double>(b.y) - a.y;
  const double lengthSquared = ux * ux + uy * uy;
  // The share of the way from a to b comes from the unturned points, so the rounding of the turned
  // copies does not enter the result. For a (0, 0), b (100, 100) and p (100, 0), t is 10000 /
  // 20000 = 0.5, giving (50, 50).
  const double t =
      lengthSquared == 0.0
          ? 0.0
          : ((static_cast<double>(p.x) - a.x) * ux + (static_cast<double>(p.y) - a.y) * uy) /
                lengthSquared;
  return SPoint(Offset(a.x, RoundToInt(t * ux)), Offset(a.y, RoundToInt(t * uy)));
}
