// Scanline arithmetic of polygon regions at pixel centres.
#include "fw/draw/Region.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fw/draw/DrawMath.h"

namespace fw {
namespace {

// First pixel whose centre lies at or right of (below) the coordinate.
int PixelFrom(double v) { return static_cast<int>(std::ceil(v - 0.5)); }

}  // namespace

// Keeps the usable polygons, clamps their vertices in place and then measures them. Measure has to
// come last because it scans the stored polygons; the box and the empty flag are not updated
// anywhere else.
Region::Region(std::vector<Polygon> polygons, int fillMode)
    : fillMode_(fillMode == kWinding ? kWinding : kAlternate) {
  for (Polygon& polygon : polygons) {
    if (polygon.size() < 3) continue;
    for (Vertex& v : polygon) {
      v.x = ClampDevice(v.x);
      v.y = ClampDevice(v.y);
    }
    polygons_.push_back(std::move(polygon));
  }
  Measure();
}

bool Region::Inside(int winding) const {
  // Each crossing adds 1 or -1, so the lowest bit of the sum is the parity of the crossing count,
  // for negative sums too.
  return fillMode_ == kWinding ? winding != 0 : (winding & 1) != 0;
}

void Region::Crossings(int y, std::vector<Crossing>& out) const {
  out.clear();
  const double yc = y + 0.5;
  for (const Polygon& polygon : polygons_) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vertex& a = polygon[i];
      const Vertex& b = polygon[(i + 1) % polygon.size()];
      int winding = 0;
      // The lower y bound is included and the upper one excluded, so a vertex exactly on the line
      // is not counted twice where an edge continues through it. Horizontal edges match neither
      // test, which keeps the division below from having a zero divisor.
      if (a.y <= yc && yc < b.y) {
        winding = 1;
      } else if (b.y <= yc && yc < a.y) {
        winding = -1;
      } else {
        continue;
      }
      out.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), winding});
    }
  }
  std::sort(out.begin(), out.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
}

bool Region::Contains(int x, int y) const {
  if (empty_ || x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) {
    return false;
  }
  const std::vector<Span> spans = Row(y);
  return std::any_of(spans.begin(), spans.end(),
                     [x](const Span& s) { return s.left <= x && x < s.right; });
}

std::vector<Region::Span> Region::Row(int y) const {
  std::vector<Span> spans;
  std::vector<Crossing> crossings;
  Crossings(y, crossings);
  int winding = 0;
  double start = 0;
  for (const Crossing& c : crossings) {
    const bool was = Inside(winding);
    winding += c.winding;
    const bool is = Inside(winding);
    if (!was && is) {
      start = c.x;
    } else if (was && !is) {
      // Crossings at 1.5 and 4.2 give [1, 4): the centres 1.5, 2.5 and 3.5 lie inside.
      const Span span{PixelFrom(start), PixelFrom(c.x)};
      // The stretch falls between two pixel centres.
      if (span.left >= span.right) continue;
      // Joins runs that meet or overlap after rounding, so returned spans never touch.
      if (!spans.empty() && spans.back().right >= span.left) {
        spans.back().right = std::max(spans.back().right, span.right);
      } else {
        spans.push_back(span);
      }
    }
  }
  return spans;
}

void Region::Measure() {
  box_ = {};
  empty_ = true;
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Polygon& polygon : polygons_) {
    for (const Vertex& v : polygon) {
      x0 = any ? std::min(x0, v.x) : v.x;
      y0 = any ? std::min(y0, v.y) : v.y;
      x1 = any ? std::max(x1, v.x) : v.x;
      y1 = any ? std::max(y1, v.y) : v.y;
      any = true;
    }
  }
  if (!any) return;
  // Looks for the first row holding a pixel; slivers that miss every centre leave the region empty
  // with a zero box. Row can be used here because it reads neither box_ nor empty_.
  int row = PixelFrom(y0);
  while (row < PixelFrom(y1) && Row(row).empty()) ++row;
  if (row >= PixelFrom(y1)) return;
  // Every pixel the outline touches: also the ones whose centres lie exactly on an edge,
  // which the rasterizer may count in.
  box_ = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
          static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
  empty_ = false;
}

}  // namespace fw
