// The drawing context's gradient mesh: triangles blending between the stops of a linear fill
// across a rotated rectangle, or fanning from a centre point to the ellipse inscribed in it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/style/GradientTransition.h"
#include "model/figure/Line.h"
#include "model/dc/SDC.h"

namespace {

// Angular steps of a radial mesh: 8 to 120 degrees.
constexpr double kMinRadialStep = 0.13962634015954636;
constexpr double kMaxRadialStep = 2.0943951023931953;
constexpr int kMinRadialSegments = 3;
// Extra height of a linear mesh, in pixels, so no seam shows along its edges.
constexpr double kLinearOverlapPixels = 3.0;

fw::TriVertex Vertex(const SPoint& point, fw::ColorRef color) {
  fw::TriVertex vertex;
  vertex.x = point.x;
  vertex.y = point.y;
  // The mesh takes 16-bit channels, so an 8-bit 0xFF becomes 0xFF00.
  vertex.red = static_cast<std::uint16_t>(fw::RedOf(color) << 8);
  vertex.green = static_cast<std::uint16_t>(fw::GreenOf(color) << 8);
  vertex.blue = static_cast<std::uint16_t>(fw::BlueOf(color) << 8);
  vertex.alpha = 0;
  return vertex;
}

fw::GradientTriangle Triangle(std::size_t a, std::size_t b, std::size_t c) {
  return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
          static_cast<std::uint32_t>(c)};
}

// The point at a distance from one corner toward another.
SPoint Along(const SPoint& from, const SPoint& to, double distance) {
  SPoint point = from;
  if (distance != 0.0) point.MoveToward(to, distance);
  return point;
}

SPoint Midpoint(const SPoint& a, const SPoint& b) {
  // Summed in 64 bits: two coordinates of 2,000,000,000 would overflow 32 bits before the halving.
  return SPoint(static_cast<std::int32_t>((static_cast<std::int64_t>(a.x) + b.x) / 2),
                static_cast<std::int32_t>((static_cast<std::int64_t>(a.y) + b.y) / 2));
}

// Segments of a full turn at the step: the step's size is kept to 8 ... 120 degrees.
int RadialSegments(double step) {
  double size = std::fabs(step);
  // Written as a negated test so that a NaN step is caught as well as zero. Both become 8 degrees,
  // giving 45 segments; a step of one radian gives 6.
  if (!(size >= kMinRadialStep)) size = kMinRadialStep;
  size = std::min(size, kMaxRadialStep);
  return std::max(kMinRadialSegments, RoundToInt(kFullTurn / size));
}

// count points on the ellipse inscribed in the rotated rectangle, counter-clockwise from the
// end of its width axis; none when it has no area.
std::vector<SPoint> TraceInscribedEllipse(const kRect& rect, int count) {
  std::vector<SPoint> points;
  if (rect.width <= 0 || rect.height <= 0 || count <= 0) return points;
  const double a = rect.width / 2.0;
  const double b = rect.height / 2.0;
  const double cosine = std::cos(rect.rotation);
  const double sine = std::sin(rect.rotation);
  points.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Runs up to but not including the full turn, so the start point isn't repeated;
    // BuildRadialGradient closes the fan by index.
    const double t = kFullTurn * k / count;
    const double ex = a * std::cos(t);
    const double ey = b * std::sin(t);
    points.emplace_back(RoundToInt(rect.centre.x + ex * cosine - ey * sine),
                        RoundToInt(rect.centre.y + ex * sine + ey * cosine));
  }
  return points;
}

}  // namespace

void SDC::ClearGradient() {
  // Swapping with an empty vector gives the storage back, which clear() needn't do. The rectangle
  // isn't dropped, so a linear build that stops early still has the earlier one.
  std::vector<fw::TriVertex>().swap(gradientVertices);
  std::vector<fw::GradientTriangle>().swap(gradientTriangles);
  if (gradientRect) gradientRect->BuildCorners();
}

int SDC::BuildLinearGradient(const kRect& rect, const std::vector<GradientTransition>& stops) {
  ClearGradient();
  if (stops.empty()) return 0;
  kRect grown(rect);
  // Added up as double and capped, so a huge height can't overflow. At 20 units per pixel the
  // height grows by 60.
  grown.height = static_cast<std::int32_t>(std::min<double>(
      static_cast<double>(grown.height) + std::ceil(kLinearOverlapPixels * luPerPixel),
      std::numeric_limits<std::int32_t>::max()));
  grown.BuildCorners();
  const std::size_t spans = stops.size() - 1;
  // A single stop has nothing to blend toward: the mesh stays empty and the result is 0.
  if (spans == 0) return 0;
  // Neighbouring spans share no vertices: three stops make two spans, with 8 vertices and 4
  // triangles, and span i starts at vertex 4 * i.
  gradientVertices.resize(4 * spans);
  gradientTriangles.resize(2 * spans);
  gradientRect = std::make_unique<kRect>(grown);
  const Quad& c = grown.corners;
  const double top = c[0].Distance(c[3]);
  const double bottom = c[1].Distance(c[2]);
  for (std::size_t i = 0; i < spans; ++i) {
    const double p0 = stops[i].Position;
    const double p1 = stops[i + 1].Position;
    // Dimmed here and stored in the mesh, so a later change of dim level needs a new build to
    // show.
    const fw::ColorRef from = DimColor(static_cast<fw::ColorRef>(stops[i].Color.GetEffectiveRGB()));
    const fw::ColorRef to =
        DimColor(static_cast<fw::ColorRef>(stops[i + 1].Color.GetEffectiveRGB()));
    // Positions act as fractions of the edge length: with edges of 1000 units, stops at 0.25 and
    // 0.75 put the vertices at 250 and 750. Stops are taken in the order given.
    gradientVertices[4 * i] = Vertex(Along(c[0], c[3], p0 * top), from);
    gradientVertices[4 * i + 1] = Vertex(Along(c[1], c[2], p0 * bottom), from);
    gradientVertices[4 * i + 2] = Vertex(Along(c[1], c[2], p1 * bottom), to);
    gradientVertices[4 * i + 3] = Vertex(Along(c[0], c[3], p1 * top), to);
    gradientTriangles[2 * i] = Triangle(4 * i, 4 * i + 1, 4 * i + 2);
    gradientTriangles[2 * i + 1] = Triangle(4 * i, 4 * i + 2, 4 * i + 3);
  }
  return 1;
}

bool SDC::BuildRadialGradient(const kRect& rect, double alongFraction, double acrossFraction,
                              fw::ColorRef centreColor, fw::ColorRef edgeColor, double step) {
  ClearGradient();
  gradientRect = std::make_unique<kRect>(rect);
  gradientRect->BuildCorners();
  const int segments = RadialSegments(step);
  const Quad& c = gradientRect->corners;
  const olLn axis(Midpoint(c[0], c[1]), Midpoint(c[2], c[3]));
  const SPoint along =
      axis.Qry_PointAtLength(alongFraction * axis.Qry_StartPoint().Distance(axis.Qry_EndPoint()));
  // Fractions of 0.5 along and 0 across put the centre in the middle; the across fraction counts
  // in halves of the height, so 1 or -1 reaches a side.
  const SPoint centre = axis.Qry_OffsetPoint(along, acrossFraction * (gradientRect->height * 0.5));
  const std::vector<SPoint> outline = TraceInscribedEllipse(*gradientRect, segments);
  // No area gives no outline; the mesh is then empty, though gradientRect already holds the new
  // rectangle.
  if (outline.empty()) return false;
  const fw::ColorRef edge = DimColor(edgeColor);
  const auto n = outline.size();
  gradientVertices.reserve(n + 1);
  for (const SPoint& point : outline) gradientVertices.push_back(Vertex(point, edge));
  gradientVertices.push_back(Vertex(centre, DimColor(centreColor)));
  gradientTriangles.reserve(n);
  // The centre is the last vertex, index n, and the modulo joins the last rim point to the first:
  // with 6 rim points the final triangle is 5, 0, 6.
  for (std::size_t k = 0; k < n; ++k) gradientTriangles.push_back(Triangle(k, (k + 1) % n, n));
  return true;
}
