// The point tracer: coarse and refreshing traces, Bezier curves, point edits, the rough copy
// and drawing from both ends.
#include "model/figure/Tracer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/Log.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Rect.h"
#include "model/shape/StreetHooks.h"

namespace {

// A Bezier coordinate rounded toward the chord's midpoint coordinate.
std::int32_t TowardMid(double value, std::int64_t mid) {
  // Cuts toward the midpoint instead of to the nearest unit: with a midpoint of 10, 12.7 becomes
  // 12 and 7.3 becomes 8.
  const double rounded = static_cast<double>(mid) < value ? std::floor(value) : std::ceil(value);
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

kTracer::kTracer(const SPointArray& source) : points(source) {}

kTracer::kTracer(const kTracer& other)
    : fw::Object(other), points(other.points), stale(other.stale), step(other.step) {}

kTracer& kTracer::operator=(const kTracer& other) {
  if (this != &other) {
    points = other.points;
    stale = other.stale;
    step = other.step;
  }
  return *this;
}

kTracer::~kTracer() = default;

// A trace that starts with this and does not clear stale afterwards is traced again by the next
// refresh, whatever step that asks for.
void kTracer::Reset() {
  points.RemoveAll();
  stale = 1;
  step = kCoarseStep;
}

double kTracer::StepOf(const SDC& dc) { return std::max(1.0, dc.Qry_ArcPixelGap()); }

void kTracer::TraceRect(const kRect& rect) {
  Reset();
  // The first corner is not repeated at the end, so the list holds the outline without its closing
  // edge.
  for (const SPoint& corner : rect.corners) points.Add(corner);
}

void kTracer::TracePolyArc(const olPolyArc& chain) {
  Reset();
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) {
    chain.Qry_Segment(i).Tessellate(points, kCoarseStep);
  }
}

bool kTracer::TraceStreet(const kShape& street, SDC& dc) {
  // Cleared before the borders are looked up, so a false answer also leaves the tracer empty and
  // stale.
  Reset();
  StreetHooks::Border first;
  StreetHooks::Border last;
  if (!StreetHooks::Borders(street, first, last)) return false;
  const double gap = StepOf(dc);
  first.line->TraceRange(points, gap, 0.0, first.line->Qry_Length());
  // The other border backwards closes the surface.
  SPointArray back;
  // Collected apart because this border is needed from its far end: a first border 1, 2, 3 and a
  // last border 4, 5, 6 give 1, 2, 3, 6, 5, 4.
  last.line->TraceRange(back, gap, 0.0, last.line->Qry_Length());
  for (int i = back.GetSize() - 1; i >= 0; --i) points.Add(back[i]);
  return true;
}

void kTracer::TracePolygon(const cfPolyg& polygon) {
  Reset();
  polygon.Tessellate(points, kCoarseStep);
}

bool kTracer::RefreshEllipse(const cfEllip& ellipse, SDC& dc) {
  return RefreshAt(StepOf(dc), [&](double s) { ellipse.TracePoints(points, s); });
}

bool kTracer::RefreshPolygon(const cfPolyg& polygon, SDC& dc) {
  return RefreshPolygonAt(polygon, StepOf(dc));
}

bool kTracer::RefreshPolygonAt(const cfPolyg& polygon, double requested) {
  return RefreshAt(requested, [&](double s) { polygon.Tessellate(points, s); });
}

bool kTracer::RefreshArc(const olArc& arc, SDC& dc) { return RefreshArcAt(arc, StepOf(dc)); }

bool kTracer::RefreshPolyArc(const olPolyArc& chain, SDC& dc) {
  return RefreshPolyArcAt(chain, StepOf(dc));
}

template <typename Trace>
bool kTracer::RefreshAt(double requested, Trace trace) {
  const double s = std::max(1.0, requested);
  // Fresh at step 2, a request for 4 is skipped and one for 1.5 traces again. The test knows
  // nothing of the figure, so after a change of shape stale must be nonzero or the old points
  // stay.
  if (stale == 0 && step <= s) return false;
  points.RemoveAll();
  step = s;
  trace(s);
  stale = 0;
  return true;
}

bool kTracer::RefreshArcAt(const olArc& arc, double requested) {
  return RefreshAt(requested, [&](double s) { arc.Tessellate(points, s); });
}

bool kTracer::RefreshPolyArcAt(const olPolyArc& chain, double requested) {
  return RefreshAt(requested, [&](double s) {
    for (int i = 0; i < chain.Qry_SegmentCount(); ++i) chain.Qry_Segment(i).Tessellate(points, s);
  });
}

bool kTracer::TraceBezier(const std::vector<SPoint>& controls, SDC& dc) {
  return TraceBezierAt(controls, StepOf(dc));
}

bool kTracer::TraceBezierAt(const std::vector<SPoint>& controls, double requested) {
  const int n = static_cast<int>(controls.size());
  if (n < 1 || n > kMaxBezierPoints) {
    // The weight table holds 20 control points; a curve needs at least one.
    Reset();
    static std::atomic<bool> logged{false};
    // The exchange hands back the former value, so just the first refused curve in the process is
    // logged, even with several threads.
    if (!logged.exchange(true)) {
      KLOG(Log::kErr, "kTracer::TraceBezier",
           "A Bezier curve of " << n << " control points is not traced (1 to " << kMaxBezierPoints
                                << ")");
    }
    return false;
  }
  return RefreshAt(requested, [&](double s) {
    const SPoint& first = controls.front();
    const SPoint& last = controls.back();
    const SPoint mid = TruncatedHalfSum(first, last);
    // Intervals: twice the chord in steps, truncated; at least 4.
    const double intervals = std::trunc(2.0 * first.Distance(last) / s);
    // A chord of 1000 at step 100 gives 20 intervals. The control points in between do not count,
    // so a curve that ends where it starts has a chord of 0 and gets 4. The upper cap keeps the
    // cast to int in range.
    int count = intervals < 5.0 ? 4 : static_cast<int>(std::min(intervals, 1.0e6));

    points.Add(first);
    std::array<std::array<double, kMaxBezierPoints>, kMaxBezierPoints> weight{};
    const double dt = 1.0 / count;
    double t = 0.0;
    for (int i = 1; i <= count; ++i) {
      t += dt;
      // Row j holds the Bernstein weights of degree j at t, each built from the row before, and
      // row n - 1 weighs the control points. For three points at t = 0.5, row 1 is 0.5, 0.5 and
      // row 2 is 0.25, 0.5, 0.25.
      weight[0][0] = 1.0;
      for (int j = 1; j < n; ++j) {
        weight[j][0] = (1.0 - t) * weight[j - 1][0];
        for (int k = 1; k < j; ++k) {
          weight[j][k] = (1.0 - t) * weight[j - 1][k] + t * weight[j - 1][k - 1];
        }
        weight[j][j] = t * weight[j - 1][j - 1];
      }
      double x = 0.0;
      double y = 0.0;
      for (int k = 0; k < n; ++k) {
        x += weight[n - 1][k] * controls[k].x;
        y += weight[n - 1][k] * controls[k].y;
      }
      points.Add(SPoint(TowardMid(x, mid.x), TowardMid(y, mid.y)));
    }
    // The summed t can end just under 1 (ten times 0.1 gives 0.9999999999999999), and TowardMid
    // then cuts a last coordinate of 100 down to 99. Adding the exact end point here makes the
    // trace reach it.
    if (points[points.GetSize() - 1] != last) points.Add(last);
  });
}

bool kTracer::TraceQuadratic(const SPoint& p0, const SPoint& p1, const SPoint& p2, SDC& dc) {
  return TraceBezier({p0, p1, p2}, dc);
}

// Like the flips below, this leaves stale and step alone, so a fresh trace stays fresh. The figure
// has to be moved by the same amount, or points and figure no longer match.
void kTracer::Offset(std::int32_t dx, std::int32_t dy) {
  for (int i = 0; i < points.GetSize(); ++i) points[i].OffsetRounded(dx, dy);
}

void kTracer::FlipHorizontalAbout(std::int32_t x) {
  for (int i = 0; i < points.GetSize(); ++i) points[i].x = MirrorCoordinate(x, points[i].x);
}

void kTracer::FlipVerticalAbout(std::int32_t y) {
  for (int i = 0; i < points.GetSize(); ++i) points[i].y = MirrorCoordinate(y, points[i].y);
}

void kTracer::Roughen(double roughStep) {
  const int n = points.GetSize();
  if (n < 3) return;
  // Seeded the same on every call, so a rough copy is always the same.
  RoughenRandom random(1);
  SPointArray rough;
  rough.Add(points[0]);
  SPoint accepted = points[0];
  // The second-to-last point is never looked at.
  for (int i = 1; i <= n - 3; ++i) {
    const SPoint& point = points[i];
    if (accepted.Distance(point) < 2.5 * roughStep) continue;
    // Next gives 0 to 32767, which maps to -roughStep to +roughStep. The distance test above and
    // the next line both use the unshifted points, so the sideways shifts do not add up along the
    // outline.
    const double sideways = roughStep * (2.0 * random.Next() - 32767.0) / 32767.0;
    rough.Add(olLn(accepted, point).Qry_OffsetPoint(point, sideways));
    accepted = point;
  }
  // Both end points are kept unmoved, so an outline whose ends coincide stays closed.
  rough.Add(points[n - 1]);
  points = rough;
}

bool kTracer::RiraFromBothEnds(SDC& dc, bool split) const {
  const int n = points.GetSize();
  if (n < 2) return split;
  if (!split) {
    dc.RiraPolyline(points.GetData(), n);
    return split;
  }
  // The halves overlap by one segment so that no gap is left between them: with ten points, the
  // first runs from 0 to 6 and the second from 9 back to 5, in both branches.
  const int half = n / 2;
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  if (pen.lineStyle != 0) {
    // A pattern is laid from each outer end toward the middle.
    dc.RiraPolyline(points.GetData(), std::min(n, half + 2));
    std::vector<SPoint> back;
    for (int i = n - 1; i >= half; --i) back.push_back(points[i]);
    dc.RiraPolyline(back.data(), static_cast<int>(back.size()));
  } else {
    const int m = std::min(n - 1, half + 1);
    dc.MoveTo(points[0]);
    for (int i = 1; i <= m; ++i) dc.LineTo(points[i]);
    dc.MoveTo(points[n - 1]);
    for (int i = n - 2; i >= m - 1; --i) dc.LineTo(points[i]);
  }
  return split;
}
