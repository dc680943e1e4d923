// The base of the open figures (segments, arcs, chains): end points, length, points along the
// outline and intersections by double dispatch. The bodies here are the defaults.
#pragma once

#include <string>

#include "model/figure/Figure.h"

class olLn;
// The collection that receives intersection points (built with the intersection routines).
class kIntersectColl;

class outlineFigure : public kFigure {
  FW_DECLARE_DYNAMIC(outlineFigure)

 public:
  outlineFigure() = default;
  ~outlineFigure() override = default;

  // Empty by default.
  [[nodiscard]] virtual std::wstring Qry_SegmentTag() const;
  // The point queries answer (0, 0) and the measures 0.0 by default.
  [[nodiscard]] virtual SPoint Qry_StartPoint() const;
  [[nodiscard]] virtual SPoint Qry_EndPoint() const;
  [[nodiscard]] virtual SPoint Qry_MidPoint() const;
  [[nodiscard]] virtual double Qry_Length() const;
  // The point at the distance along the outline from its start.
  [[nodiscard]] virtual SPoint Qry_PointAtLength(double distance) const;
  // The point moved sideways by the offset (positive to the left of the direction of travel).
  [[nodiscard]] virtual SPoint Qry_PointAtParam(const SPoint& point, double offset) const;
  // The point at the distance along the outline shifted sideways by the offset; when angle is
  // given it receives the direction there (radians, counter-clockwise).
  [[nodiscard]] virtual SPoint Qry_PointTangentAt(double distance, double sideOffset,
                                                  double* angle) const;
  [[nodiscard]] virtual SPoint Qry_NearestPoint(const SPoint& point) const;
  [[nodiscard]] virtual double Qry_DistanceFromStart(const SPoint& point) const;
  // Intersections with another outline, added to the collection; swapped tells which figure
  // comes first in the results. The result is the number of points added; 0 by default.
  virtual int IntersectWith(const outlineFigure& other, kIntersectColl& result, int swapped) const;
  virtual int IntersectWithLine(const olLn& line, kIntersectColl& result, int swapped) const;
  virtual int IntersectWith2(const outlineFigure& other, kIntersectColl& result, int swapped) const;
  // "outlinefigure" by default.
  [[nodiscard]] virtual std::wstring Qry_ClassTag() const;
};
