// Arc geometry for drawing.
#include "model/figure/Arc.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"

FW_IMPLEMENT_DYNAMIC(olArc, outlineFigure)

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The centre coordinate plus the rounded offset, in 64 bits and wrapped back to 32 as point
// offsets are, so that a centre near the end of the range cannot overflow.
std::int32_t Around(std::int32_t centre, double offset) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(centre) + RoundToInt(offset));
}

}  // namespace

double olArc::Qry_Sweep() const {
  const double a0 =
      std::atan2(static_cast<double>(start_.y) - centreY, static_cast<double>(start_.x) - centreX);
  const double a1 =
      std::atan2(static_cast<double>(end_.y) - centreY, static_cast<double>(end_.x) - centreX);
  double sweep = direction == kCounterClockwise ? a1 - a0 : a0 - a1;
  while (sweep < 0) sweep += kTwoPi;
  while (sweep >= kTwoPi) sweep -= kTwoPi;
  // Equal ends make a full turn.
  if (sweep == 0 && start_ == end_) sweep = kTwoPi;
  return sweep;
}

double olArc::Qry_Height() const {
  if (Qry_IsStraight() != 0) return 0.0;
  const double mx = (static_cast<double>(start_.x) + end_.x) / 2 - centreX;
  const double my = (static_cast<double>(start_.y) + end_.y) / 2 - centreY;
  const double toChord = std::sqrt(mx * mx + my * my);
  // Past half a turn the arc bulges beyond the centre: twice the radius less the short side.
  return Qry_Sweep() > kTwoPi / 2 ? 2.0 * radius - (radius - toChord) : radius - toChord;
}

int olArc::Tessellate(SPointArray& points, double step) const {
  if (points.GetSize() == 0 || points[points.GetSize() - 1] != start_) points.Add(start_);
  if (Qry_IsStraight() == 0 && radius > 0 && step > 0) {
    const double sweep = Qry_Sweep();
    const double angleStep = step / radius;
    const double a0 = std::atan2(static_cast<double>(start_.y) - centreY,
                                 static_cast<double>(start_.x) - centreX);
    const double sense = direction == kCounterClockwise ? 1.0 : -1.0;
    // Bounded: at most one point per step of arc length, and never more than a million.
    const double count = std::min(std::floor(sweep / angleStep), 1.0e6);
    for (int i = 1; i <= static_cast<int>(count); ++i) {
      const double a = a0 + sense * angleStep * i;
      if (sweep - angleStep * i < angleStep / 4) break;
      points.Add(
          SPoint(Around(centreX, radius * std::cos(a)), Around(centreY, radius * std::sin(a))));
    }
  }
  if (points[points.GetSize() - 1] != end_) points.Add(end_);
  return points.GetSize();
}
