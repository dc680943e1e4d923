// What the figure tests share: point lists both ways, the arcs they build on, a collection
// that keeps every intersection hit, and figure records read and written as object records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Arc.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Intersect.h"
#include "model/geom/Matrix.h"
#include "support/ObjectRecord.h"

namespace figure_test {

inline SPointArray ArrayOf(const std::vector<SPoint>& points) {
  SPointArray out;
  for (const SPoint& p : points) out.Add(p);
  return out;
}

inline std::vector<SPoint> PointsOf(const SPointArray& points) {
  std::vector<SPoint> out;
  for (int i = 0; i < points.GetSize(); ++i) out.push_back(points[i]);
  return out;
}

// A half circle of radius 500 below the chord (0, 0) -> (1000, 0).
inline olArc HalfCircle() {
  return olArc(SPoint(0, 0), SPoint(1000, 0), olArc::kCounterClockwise, SPoint(500, 0));
}

inline olArc Straight(const SPoint& start, const SPoint& end) {
  return olArc(start, end, olArc::kStraight, SPoint());
}

// Keeps every hit; the bases start at 0.
class HitList : public kIntersectColl {
 public:
  struct Hit {
    SPoint point;
    double first;
    double second;
  };
  HitList() {
    SetBase1(0.0);
    SetBase2(0.0);
  }
  void AddHit(const SPoint& point, double first, double second) override {
    hits.push_back({point, first, second});
  }
  std::vector<Hit> hits;
};

// The linear map [[a, b], [c, d]] as a matrix of row vectors (no translation).
inline kMatrix Linear(double a, double b, double c, double d) {
  kMatrix m;
  m.Set3x3(0.0);
  m.At(0, 0) = a;
  m.At(0, 1) = b;
  m.At(1, 0) = c;
  m.At(1, 1) = d;
  m.At(2, 2) = 1.0;
  return m;
}

// The figure of an object record, required to be a T; the whole record must be read.
template <typename T = closedFigure>
std::unique_ptr<T> ReadFigureRecord(const std::vector<std::uint8_t>& bytes) {
  return test::ReadObjectRecord<T>(bytes);
}

// The figure as an object record.
inline std::vector<std::uint8_t> WriteFigureRecord(const kFigure& figure) {
  return test::WriteObjectRecord(figure);
}

}  // namespace figure_test
