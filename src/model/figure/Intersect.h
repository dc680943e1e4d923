// Where two outline figures cross: segment with segment, segment with arc, arc with arc, and the
// two circle primitives beneath them. Integer points, double arithmetic, every result point
// rounded (halves toward zero). Each hit goes into the collection with the distance along each
// figure from its start (first along the routine's first figure unless swapped) plus the
// collection's bases; the figure routines answer true when they added a hit.
#pragma once

#include <string>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"

class olArc;
class olLn;

// Receives hits; the bases are added to the parameters by the routines. The base collection
// drops the hits.
class kIntersectColl : public fw::Serializable {
  FW_DECLARE_SERIAL(kIntersectColl)

 public:
  // Both bases -1.0, as the archive's factory makes it.
  kIntersectColl() = default;
  ~kIntersectColl() override = default;

  virtual void SetBase1(double base) { base1 = base; }
  virtual void SetBase2(double base) { base2 = base; }
  virtual void AddHit(const SPoint& point, double first, double second);

  double base1 = -1.0;
  double base2 = -1.0;
};

// Keeps the last hit added; bases 0 when made.
class kSingleIntersectColl : public kIntersectColl {
  FW_DECLARE_SERIAL(kSingleIntersectColl)

 public:
  kSingleIntersectColl();
  ~kSingleIntersectColl() override = default;

  void AddHit(const SPoint& point, double first, double second) override;
  // Found, point and parameters back to 0, bases to 0 (through the setters).
  void Reset();

  std::wstring key;
  SPoint point;
  double first = 0.0;
  double second = 0.0;
  int found = 0;
};

bool IntersectSegments(const olLn& a, const olLn& b, kIntersectColl& result, bool swapped);
bool IntersectSegmentArc(const olLn& segment, const olArc& arc, kIntersectColl& result,
                         bool swapped);
bool IntersectArcs(const olArc& a, const olArc& b, kIntersectColl& result, bool swapped);
// Points of the segment on the circle: 0, 1 or 2 (P the one farther from the segment's start
// when both lie on it; a tangent gives 2 equal points; a degenerate segment 0).
int IntersectSegmentCircle(const olLn& segment, const SPoint& centre, double radius, SPoint& p,
                           SPoint& q);
// Crossings of two circles: 0 (separate, nested, concentric or touching), 1 when the two
// crossings round to one point, else 2.
int IntersectCircles(const SPoint& c1, int r1, const SPoint& c2, int r2, SPoint& p, SPoint& q);
