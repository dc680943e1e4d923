// Point geometry of the model.
#include "foundation/SPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/FreeSub.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kExactFullTurn = 6.283185307179586;
constexpr double kThreeHalvesPi = 4.71238898038469;
constexpr double kEighthTurn = 0.7853981633974483;

// +1 when r lies to the left of the direction p -> q, -1 otherwise (collinear too).
int Side(const SPoint& p, const SPoint& q, const SPoint& r) {
  const double lhs = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y);
  const double rhs = (static_cast<double>(r.x) - p.x) * (static_cast<double>(q.y) - p.y);
  return lhs > rhs ? 1 : -1;
}

std::int32_t Offset(std::int32_t base, int delta) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(base) + delta);
}

// The point at the truncated distance from origin to target, straight to the right of origin,
// turned about origin by the angle.
SPoint AtDistanceTurned(const SPoint& target, const SPoint& origin, double angle) {
  const auto distance = static_cast<std::int64_t>(origin.Distance(target));
  SPoint result(static_cast<std::int32_t>(origin.x + distance), origin.y);
  result.RotateAbout(angle, origin);
  return result;
}

}  // namespace

void SPoint::RotateAbout(double angle, const SPoint& centre) {
  // The sine and cosine of the last angle are kept for the next call.
  thread_local double lastAngle = 0.0;
  thread_local double lastSin = 0.0;
  thread_local double lastCos = 1.0;
  if (*this == centre) return;
  if (angle != lastAngle) {
    lastAngle = angle;
    lastSin = std::sin(angle);
    lastCos = std::cos(angle);
  }
  const double dx = static_cast<double>(x) - centre.x;
  const double dy = static_cast<double>(y) - centre.y;
  x = Offset(centre.x, RoundToInt(lastCos * dx - lastSin * dy));
  y = Offset(centre.y, RoundToInt(lastSin * dx + lastCos * dy));
}

double SPoint::Distance(const SPoint& other) const {
  const double dx = static_cast<double>(other.x) - x;
  const double dy = static_cast<double>(other.y) - y;
  return std::sqrt(dx * dx + dy * dy);
}

bool SPoint::IsCounterClockwise(const SPoint& b, const SPoint& c) const {
  return Side(*this, b, c) > 0;
}

bool SPoint::SegmentsIntersect(const SPoint& b, const SPoint& c, const SPoint& d) const {
  return Side(*this, b, c) * Side(*this, b, d) < 0 && Side(c, d, b) * Side(c, d, *this) < 0;
}

bool SPoint::IsInsidePolygon(const SPoint* corners, int count) const {
  if (corners == nullptr || count <= 0) return false;
  if (count > 1 && corners[count - 1] == corners[0]) --count;
  const auto [minIt, maxIt] = std::minmax_element(
      corners, corners + count, [](const SPoint& a, const SPoint& b) { return a.x < b.x; });
  if (x < minIt->x || x > maxIt->x) return false;
  // Count the edges crossed by a ray to the right, past every corner.
  const SPoint far(Offset(maxIt->x, 100), y);
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const SPoint& next = corners[i + 1 < count ? i + 1 : 0];
    if (SegmentsIntersect(far, corners[i], next)) ++crossings;
  }
  return crossings % 2 == 1;
}

bool SPoint::IsInsidePolygon(const SPointArray& corners) const {
  int count = corners.GetSize();
  if (count < 3) return false;
  if (corners[count - 1] == corners[0]) --count;
  if (count < 3) return false;
  return IsInsidePolygon(corners.GetData(), count);
}

SPoint SPoint::SnapToDiagonal(const SPoint& target, const SPoint& origin) {
  if (target == origin) return origin;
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
  const int snapped = (degrees / 15 + (degrees % 15 > 7 ? 1 : 0)) * 15;
  return AtDistanceTurned(target, origin, snapped * kPi / 180);
}

SPoint SPoint::SnapTo15DegreesAlongLine(const SPoint& target, const SPoint& origin,
                                        const SPoint& linePoint) {
  if (target == origin || origin == linePoint) return origin;
  const double lineAngle = AngleOfLine(origin, linePoint);
  SPoint turned = target;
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
  if (turnedP.x <= a.x) return a;
  if (turnedP.x >= turnedB.x) return b;
  const double ux = static_cast<double>(b.x) - a.x;
  const double uy = static_cast<double>(b.y) - a.y;
  const double lengthSquared = ux * ux + uy * uy;
  const double t = lengthSquared == 0.0
                       ? 0.0
                       : ((static_cast<double>(p.x) - a.x) * ux +
                          (static_cast<double>(p.y) - a.y) * uy) / lengthSquared;
  return SPoint(Offset(a.x, RoundToInt(t * ux)), Offset(a.y, RoundToInt(t * uy)));
}
