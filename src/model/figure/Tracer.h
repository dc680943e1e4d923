// The point tracer: a figure outline kept as a point list for drawing, hit testing and filling.
// Coarse traces (corners, arcs at an endless step) leave it stale; refreshing traces make it
// fresh at the drawing context's arc step and are skipped while it is fresh at an equal or
// finer step, so arcs are stepped once per zoom level. Moves and flips shift the kept points.
#pragma once

#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Object.h"
#include "model/ModelForward.h"

class olArc;
class olPolyArc;
class cfEllip;
class cfPolyg;

class kTracer : public fw::Object {
 public:
  // The step of a coarse trace, and of a new tracer.
  static constexpr double kCoarseStep = 2147483647.0;
  // Control points a Bezier trace takes at most.
  static constexpr int kMaxBezierPoints = 20;

  kTracer() = default;
  // Holds a copy of the points; stale, coarse step.
  explicit kTracer(const SPointArray& points);
  kTracer(const kTracer& other);
  kTracer& operator=(const kTracer& other);
  ~kTracer() override;

  // Coarse traces: the points replaced, stale, coarse step.
  void TraceRect(const kRect& rect);
  void TracePolyArc(const olPolyArc& chain);
  // The street's first stripe forward, then its last stripe backward: the closed outline of
  // its surface, left stale. Without two stripes nothing is traced and the answer is false.
  bool TraceStreet(const kShape& street, SDC& dc);
  // The edges of a polygon, each tessellated at the coarse step.
  void TracePolygon(const cfPolyg& polygon);

  // Refreshing traces at the context's arc step (never under one logical unit): false, with
  // nothing changed, while fresh at an equal or finer step; else traced, fresh, true.
  bool RefreshArc(const olArc& arc, SDC& dc);
  bool RefreshPolyArc(const olPolyArc& chain, SDC& dc);
  // The same at a given step (the context's step goes through these).
  bool RefreshArcAt(const olArc& arc, double step);
  bool RefreshPolyArcAt(const olPolyArc& chain, double step);
  // The ellipse's own tessellation at the context's step, by the refresh rule.
  bool RefreshEllipse(const cfEllip& ellipse, SDC& dc);
  // Every edge of the polygon tessellated at the context's step, by the refresh rule.
  bool RefreshPolygon(const cfPolyg& polygon, SDC& dc);
  bool RefreshPolygonAt(const cfPolyg& polygon, double step);
  // Bezier curves of 1 to 20 control points; more give an empty trace (logged). The refresh
  // rule as above.
  bool TraceBezier(const std::vector<SPoint>& controls, SDC& dc);
  bool TraceBezierAt(const std::vector<SPoint>& controls, double step);
  bool TraceQuadratic(const SPoint& p0, const SPoint& p1, const SPoint& p2, SDC& dc);

  // Point edits instead of a new trace.
  void Offset(std::int32_t dx, std::int32_t dy);
  void FlipHorizontalAbout(std::int32_t x);
  void FlipVerticalAbout(std::int32_t y);
  // A rough copy: points at least 2.5 steps apart pushed sideways by up to a step, from a
  // generator of its own seeded the same on every call.
  void Roughen(double step);
  // Draws the points as a polyline, or split in two halves each drawn from its outer end.
  // Answers split.
  bool RiraFromBothEnds(SDC& dc, bool split) const;

  // Clears the points and marks the trace stale at the coarse step.
  void Reset();
  // The context's arc step, at least one logical unit.
  [[nodiscard]] static double StepOf(const SDC& dc);

  SPointArray points;
  int stale = 1;
  double step = kCoarseStep;

 private:
  // The refresh rule around one trace: false while fresh at the step (at least one logical
  // unit) or finer; else the points cleared, traced at the step, fresh, true.
  template <typename Trace>
  bool RefreshAt(double requested, Trace trace);
};

// The generator of Roughen: multiplier 214013, increment 2531011, 15-bit results.
class RoughenRandom {
 public:
  explicit RoughenRandom(unsigned seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013U + 2531011U;
    return static_cast<int>((state_ >> 16) & 0x7FFFU);
  }

 private:
  unsigned state_;
};
