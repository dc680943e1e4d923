// The straight segment: points along and beside it, and the intersection dispatch.
#include "model/figure/Line.h"

#include "foundation/FreeSub.h"

FW_IMPLEMENT_DYNAMIC(olLn, outlineFigure)

SPoint olLn::Qry_PointAtLength(double distance) const {
  SPoint point = start_;
  if (distance != 0.0) point.MoveToward(end_, distance);
  return point;
}

SPoint olLn::Qry_PointAtParam(const SPoint& point, double offset) const {
  if (start_ == end_ || (offset > -1.0 && offset < 1.0)) return point;
  const double dx = static_cast<double>(end_.x) - start_.x;
  const double dy = static_cast<double>(end_.y) - start_.y;
  const double along = offset / start_.Distance(end_);
  SPoint moved = point;
  moved.OffsetRounded(along * -dy, along * dx);
  return moved;
}

int olLn::IntersectWith(const outlineFigure& other, kIntersectColl& result, int swapped) const {
  return other.IntersectWithLine(*this, result, swapped == 0 ? 1 : 0);
}

int olLn::IntersectWith2(const outlineFigure& other, kIntersectColl& result, int swapped) const {
  return other.IntersectWithLine(*this, result, swapped == 0 ? 1 : 0);
}
