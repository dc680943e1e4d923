// The break line's placement along the street's axis.
#include "shapes/streets/BrkLn.h"

#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/OutlineFigure.h"

// Places a break line on a street's axis, so that position is set whether or not the line reaches
// the axis.
kBrkLn::kBrkLn(std::int32_t kindOfLine, const outlineFigure& axis, const SPoint& a,
               std::int32_t firstId, const SPoint& b, std::int32_t secondId, std::int32_t direction)
    : pointA(a),
      pointB(b),
      idA(firstId),
      idB(secondId),
      directionFlag(direction),
      kind(kindOfLine) {
  // Integer division halves toward zero.
  const SPoint middle(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
  // With a.x = 0 and b.x = -5 the midpoint's x is -2. This nearest point stands when the segment
  // misses the axis.
  SPoint onAxis = axis.Qry_NearestPoint(middle);
  kSingleIntersectColl crossing;
  axis.IntersectWithLine(olLn(a, b), crossing, false);
  if (crossing.found != 0) onAxis = crossing.point;
  position = axis.Qry_DistanceFromStart(onAxis);
}
