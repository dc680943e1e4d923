// Liang-Barsky segment clipping and Sutherland-Hodgman polygon clipping against the square
// of addressable device coordinates.
#include "fw/draw/GuardClip.h"

#include <algorithm>
#include <cmath>

#include "fw/draw/DrawMath.h"

namespace fw {
namespace {

constexpr double kLimit = kDeviceLimit;

// Keeps the parameter range [t0, t1] on the inner side of one boundary: p t <= q.
bool Narrow(double p, double q, double& t0, double& t1) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > t1) return false;
    if (t > t0) t0 = t;
  } else {
    if (t < t0) return false;
    if (t < t1) t1 = t;
  }
  return true;
}

// One edge of the square: axis 0 (x) or 1 (y), side +1 (the maximum) or -1 (the minimum).
struct Edge {
  int axis;
  double side;
};

double Coordinate(const GuardClip::Vertex& v, int axis) { return axis == 0 ? v.x : v.y; }

bool InsideEdge(const GuardClip::Vertex& v, const Edge& e) {
  return Coordinate(v, e.axis) * e.side <= kLimit;
}

// The point where segment a-b meets the edge. The crossed coordinate is the edge itself and the
// other stays between a's and b's, so rounding never puts the point outside the square that
// the earlier edges cut.
GuardClip::Vertex Crossing(const GuardClip::Vertex& a, const GuardClip::Vertex& b, const Edge& e) {
  const double ca = Coordinate(a, e.axis), cb = Coordinate(b, e.axis);
  const double t = (e.side * kLimit - ca) / (cb - ca);
  const double edge = e.side * kLimit;
  if (e.axis == 0) {
    return {edge, std::clamp(a.y + (b.y - a.y) * t, std::min(a.y, b.y), std::max(a.y, b.y))};
  }
  return {std::clamp(a.x + (b.x - a.x) * t, std::min(a.x, b.x), std::max(a.x, b.x)), edge};
}

}  // namespace

bool GuardClip::Inside(const Vertex& v) {
  return std::fabs(v.x) <= kLimit && std::fabs(v.y) <= kLimit;
}

bool GuardClip::Segment(Vertex& a, Vertex& b) {
  if (Inside(a) && Inside(b)) return true;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  if (!Narrow(-dx, a.x + kLimit, t0, t1) || !Narrow(dx, kLimit - a.x, t0, t1) ||
      !Narrow(-dy, a.y + kLimit, t0, t1) || !Narrow(dy, kLimit - a.y, t0, t1)) {
    return false;
  }
  const Vertex start = a;
  if (t1 < 1) b = {start.x + dx * t1, start.y + dy * t1};
  if (t0 > 0) a = {start.x + dx * t0, start.y + dy * t0};
  return true;
}

std::vector<GuardClip::Vertex> GuardClip::Polygon(const std::vector<Vertex>& points) {
  std::vector<Vertex> current = points;
  const Edge edges[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};
  for (const Edge& e : edges) {
    if (current.empty()) break;
    std::vector<Vertex> next;
    next.reserve(current.size() + 4);
    Vertex previous = current.back();
    for (const Vertex& v : current) {
      const bool in = InsideEdge(v, e);
      if (in != InsideEdge(previous, e)) next.push_back(Crossing(previous, v, e));
      if (in) next.push_back(v);
      previous = v;
    }
    current = std::move(next);
  }
  return current;
}

}  // namespace fw
