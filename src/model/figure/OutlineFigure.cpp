// Default bodies of the outline figures.
#include "model/figure/OutlineFigure.h"

FW_IMPLEMENT_DYNAMIC(outlineFigure, kFigure)

std::wstring outlineFigure::Qry_SegmentTag() const { return std::wstring(); }

SPoint outlineFigure::Qry_StartPoint() const { return SPoint(); }

SPoint outlineFigure::Qry_EndPoint() const { return SPoint(); }

SPoint outlineFigure::Qry_MidPoint() const { return SPoint(); }

double outlineFigure::Qry_Length() const { return 0.0; }

SPoint outlineFigure::Qry_PointAtLength(double /*distance*/) const { return SPoint(); }

SPoint outlineFigure::Qry_PointAtParam(const SPoint& /*point*/, double /*offset*/) const {
  return SPoint();
}

SPoint outlineFigure::Qry_PointTangentAt(double /*distance*/, double /*sideOffset*/,
                                         double* /*angle*/) const {
  return SPoint();
}

SPoint outlineFigure::Qry_NearestPoint(const SPoint& /*point*/) const { return SPoint(); }

double outlineFigure::Qry_DistanceFromStart(const SPoint& /*point*/) const { return 0.0; }

int outlineFigure::IntersectWith(const outlineFigure& /*other*/, kIntersectColl& /*result*/,
                                 int /*swapped*/) const {
  return 0;
}

int outlineFigure::IntersectWithLine(const olLn& /*line*/, kIntersectColl& /*result*/,
                                     int /*swapped*/) const {
  return 0;
}

int outlineFigure::IntersectWith2(const outlineFigure& /*other*/, kIntersectColl& /*result*/,
                                  int /*swapped*/) const {
  return 0;
}

std::wstring outlineFigure::Qry_ClassTag() const { return L"outlinefigure"; }
