// The circular arc of the outline figures as far as drawing needs it: centre, radius and sense
// of rotation between a start and an end point. An infinite radius makes it a straight line.
#pragma once

#include <cstdint>
#include <limits>

#include "foundation/SPoint.h"
#include "model/figure/OutlineFigure.h"

class olArc : public outlineFigure {
  FW_DECLARE_DYNAMIC(olArc)

 public:
  // The direction value of arcs that turn counter-clockwise (y up) from start to end.
  static constexpr std::uint8_t kCounterClockwise = 2;
  static constexpr std::int32_t kInfiniteRadius = std::numeric_limits<std::int32_t>::max();

  olArc() = default;
  olArc(const SPoint& start, const SPoint& end, const SPoint& centre, std::int32_t radius,
        std::uint8_t direction)
      : centreX(centre.x),
        centreY(centre.y),
        radius(radius),
        direction(direction),
        start_(start),
        end_(end) {}

  // Non-zero for an arc drawn as a line.
  [[nodiscard]] int Qry_IsStraight() const { return radius == kInfiniteRadius ? 1 : 0; }
  [[nodiscard]] SPoint Qry_StartPoint() const override { return start_; }
  [[nodiscard]] SPoint Qry_EndPoint() const override { return end_; }
  // Appends the start point (unless the array ends with it), points every step of arc length
  // and the end point; answers the array's new count.
  int Tessellate(SPointArray& points, double step) const;
  // The sagitta: 0 for a straight arc, else the radius minus the centre's distance to the
  // chord's midpoint, or twice the radius minus that for more than half a turn.
  [[nodiscard]] double Qry_Height() const;
  // The turn from start to end in the arc's sense, 0 to 2 pi (radians, positive).
  [[nodiscard]] double Qry_Sweep() const;

  std::int32_t centreX = 0;
  std::int32_t centreY = 0;
  std::int32_t radius = 0;
  std::uint8_t direction = kCounterClockwise;

 private:
  SPoint start_;
  SPoint end_;
};
