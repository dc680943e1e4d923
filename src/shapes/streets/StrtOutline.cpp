#include "shapes/streets/StrtOutline.h"

#include "model/figure/OutlineFigure.h"

namespace street_outline {

namespace {

void AddPoint(SPointArray& points, const SPoint& point) {
  if (points.GetSize() == 0 || points[points.GetSize() - 1] != point) points.Add(point);
}

void TraceEdge(const outlineFigure& edge, SPointArray& points) {
  if (edge.Qry_IsStraight()) {
    points.Add(edge.Qry_StartPoint());
    points.Add(edge.Qry_EndPoint());
    return;
  }
  edge.TraceRange(points, kTraceStep, 0.0, edge.Qry_Length());
}

}  // namespace

void Trace(const outlineFigure& firstEdge, const outlineFigure& lastEdge, SPointArray& corners) {
  corners.RemoveAll();
  SPointArray first;
  SPointArray last;
  TraceEdge(firstEdge, first);
  TraceEdge(lastEdge, last);
  for (int i = 0; i < first.GetSize(); ++i) AddPoint(corners, first[i]);
  // The last edge's start closes the outline; it is left out when it is the first corner.
  for (int i = last.GetSize() - 1; i >= 0; --i) {
    if (i == 0 && corners.GetSize() > 0 && last[0] == corners[0]) break;
    AddPoint(corners, last[i]);
  }
}

bool Contains(const outlineFigure& firstEdge, const outlineFigure& lastEdge, const SPoint& point) {
  SPointArray corners;
  Trace(firstEdge, lastEdge, corners);
  return point.IsInsidePolygon(corners);
}

}  // namespace street_outline
