// The ground of a street between its edge outlines: agreement with Boost.Geometry on random
// points for straight, arc and chain edges, points level with joints and corners included, and
// the traced corners.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "shapes/streets/StrtOutline.h"

namespace shapes_streets_strt_outline_test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BLine = bg::model::linestring<BPoint>;

// The arc's own points in doubles, two units apart (straight arcs: the two ends).
void AddArcPoints(const olArc& arc, std::vector<BPoint>& points) {
  const SPoint s = arc.Qry_StartPoint();
  const SPoint e = arc.Qry_EndPoint();
  // A flat arc is handled first because the angles below need a usable centre and radius.
  if (arc.Qry_IsFlat()) {
    points.emplace_back(s.x, s.y);
    points.emplace_back(e.x, e.y);
    return;
  }
  const double cx = arc.Qry_Centre().x;
  const double cy = arc.Qry_Centre().y;
  const double r = arc.Qry_Radius();
  // Walks from the start angle by equal parts of the sweep, length / radius, with the sign of the
  // arc's direction. A length of 100 gives 51 steps of about 1.96 units. With a radius of 1000 a
  // chord that short leaves the curve by about 0.0005, far below the 2 units the comparison
  // tolerates.
  const double a0 = std::atan2(s.y - cy, s.x - cx);
  const double sense = arc.Qry_Direction() == olArc::kCounterClockwise ? 1.0 : -1.0;
  const double sweep = arc.Qry_Length() / r;
  const int steps = static_cast<int>(arc.Qry_Length() / 2.0) + 1;
  points.emplace_back(s.x, s.y);
  for (int k = 1; k < steps; ++k) {
    const double a = a0 + sense * sweep * k / steps;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  // The ends are the arc's own points rather than computed ones, so neighbouring arcs of a chain
  // meet exactly. An arc shorter than 2 units gets just its two ends.
  points.emplace_back(e.x, e.y);
}

void AddEdgePoints(const outlineFigure& edge, std::vector<BPoint>& points) {
  // A chain is taken segment by segment, which puts each inner joint in twice, as the end of one
  // arc and the start of the next. A figure that is neither chain nor arc counts as the straight
  // line between its ends.
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&edge)) {
    for (int i = 0; i < chain->Qry_SegmentCount(); ++i) AddArcPoints(chain->Qry_Segment(i), points);
  } else if (const auto* arc = dynamic_cast<const olArc*>(&edge)) {
    AddArcPoints(*arc, points);
  } else {
    points.emplace_back(edge.Qry_StartPoint().x, edge.Qry_StartPoint().y);
    points.emplace_back(edge.Qry_EndPoint().x, edge.Qry_EndPoint().y);
  }
}

// The true ground: first edge forward, last edge backward, closed.
BPolygon Reference(const outlineFigure& first, const outlineFigure& last) {
  std::vector<BPoint> a;
  std::vector<BPoint> b;
  AddEdgePoints(first, a);
  AddEdgePoints(last, b);
  BPolygon polygon;
  for (const BPoint& p : a) polygon.outer().push_back(p);
  // Both edges run the same way along the street, so the last one is added backward; added
  // forward, the ring would cross itself.
  for (auto it = b.rbegin(); it != b.rend(); ++it) polygon.outer().push_back(*it);
  polygon.outer().push_back(a.front());
  // Boost expects the outer ring of this polygon type to run clockwise; correct turns it round
  // where the edges give the other sense.
  bg::correct(polygon);
  return polygon;
}

// Entry i of through is the point arc i passes, so it needs as many entries as ends, and each pair
// has to start where the one before it ended.
std::unique_ptr<olPolyArc> Chain(const std::vector<std::pair<SPoint, SPoint>>& ends,
                                 const std::vector<SPoint>& through) {
  auto chain = std::make_unique<olPolyArc>();
  for (std::size_t i = 0; i < ends.size(); ++i) {
    chain->AppendSegment(std::make_unique<olArc>(ends[i].first, ends[i].second, through[i]));
  }
  return chain;
}

struct Fixture {
  std::string name;
  std::unique_ptr<outlineFigure> first;
  std::unique_ptr<outlineFigure> last;
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> out;
  out.push_back({"straight", std::make_unique<olLn>(SPoint(0, 0), SPoint(3000, 1200)),
                 std::make_unique<olLn>(SPoint(120, -300), SPoint(3120, 900))});
  // The profile has a radius of 1700, (1500 * 1500 + 900 * 900) / (2 * 900), and the offsets to
  // both sides bound a curved ground 400 wide.
  const olArc profile(SPoint(0, 0), SPoint(3000, 0), SPoint(1500, 900));
  out.push_back({"arc", profile.NewOffset(200), profile.NewOffset(-200)});
  // An x-monotone zigzag of arcs (a peak and a trough at joints) over its copy 300 lower.
  const std::vector<SPoint> vertices{SPoint(0, 0), SPoint(1000, 600), SPoint(2000, 100),
                                     SPoint(3000, 700)};
  const std::vector<SPoint> bows{SPoint(480, 340), SPoint(1500, 300), SPoint(2520, 460)};
  std::vector<std::pair<SPoint, SPoint>> upper;
  std::vector<std::pair<SPoint, SPoint>> lower;
  std::vector<SPoint> lowerBows;
  // Four vertices give three arcs. Shifting the ends and the bow points alike by 300 makes the
  // lower chain an exact copy, and as neither chain turns back in x, the two cannot cross.
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    upper.emplace_back(vertices[i], vertices[i + 1]);
    lower.emplace_back(SPoint(vertices[i].x, vertices[i].y - 300),
                       SPoint(vertices[i + 1].x, vertices[i + 1].y - 300));
    lowerBows.emplace_back(bows[i].x, bows[i].y - 300);
  }
  out.push_back({"chain", Chain(upper, bows), Chain(lower, lowerBows)});
  return out;
}

// Every level the traced outline has a corner on, and the chains' joints.
std::vector<std::int32_t> CornerLevels(const outlineFigure& first, const outlineFigure& last) {
  // A horizontal ray at the height of a corner touches two sides at once, where counting crossings
  // easily counts one too many or too few. Random points seldom hit such a height, so the test
  // places points on these levels deliberately.
  SPointArray corners;
  street_outline::Trace(first, last, corners);
  std::vector<std::int32_t> levels;
  for (int i = 0; i < corners.GetSize(); ++i) levels.push_back(corners[i].y);
  return levels;
}

TEST(StrtOutlineTest, AgreesWithBoostWithinOnRandomAndCornerLevelPoints) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const BPolygon reference = Reference(*f.first, *f.last);
    // On a ring that crosses itself the answers of within would be no reference.
    ASSERT_TRUE(bg::is_valid(reference));
    // The distance from a point to a polygon is zero everywhere inside it, so the border is held
    // as a line to measure how near a point is from either side.
    const BLine boundary(reference.outer().begin(), reference.outer().end());
    bg::model::box<BPoint> box;
    bg::envelope(reference, box);
    // The margin of 50 gives points beyond the ground's extent on all four sides.
    const double left = box.min_corner().x() - 50;
    const double right = box.max_corner().x() + 50;
    const double bottom = box.min_corner().y() - 50;
    const double top = box.max_corner().y() + 50;

    // The fixed seed gives the same points on each run, so a failure can be repeated.
    std::mt19937 random(122);
    std::uniform_real_distribution<double> xs(left, right);
    std::uniform_real_distribution<double> ys(bottom, top);
    std::vector<SPoint> points;
    for (int i = 0; i < 6000; ++i) {
      points.emplace_back(static_cast<std::int32_t>(std::lround(xs(random))),
                          static_cast<std::int32_t>(std::lround(ys(random))));
    }
    for (const std::int32_t level : CornerLevels(*f.first, *f.last)) {
      for (int i = 0; i < 12; ++i) {
        points.emplace_back(static_cast<std::int32_t>(std::lround(xs(random))), level);
      }
    }

    int inside = 0;
    int outside = 0;
    for (const SPoint& p : points) {
      const BPoint b(p.x, p.y);
      // Closer than two units the traced chords and the true curve may disagree.
      if (bg::distance(b, boundary) < 2.0) continue;
      const bool expected = bg::within(b, reference);
      EXPECT_EQ(street_outline::Contains(*f.first, *f.last, p), expected) << p.x << ", " << p.y;
      (expected ? inside : outside)++;
    }
    // Points near the border are skipped, and these counts make sure enough remain on both sides;
    // without them a run that compared next to nothing would pass.
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 500);
  }
}

TEST(StrtOutlineTest, TraceClosesStraightEdgesAsFourCorners) {
  const olLn first(SPoint(0, 100), SPoint(500, 100));
  const olLn last(SPoint(0, -100), SPoint(500, -100));
  SPointArray corners;
  street_outline::Trace(first, last, corners);
  // The first edge is traced forward and the last backward, so (500, -100) comes before (0, -100).
  // The start is not repeated at the end: four corners, with the closing side implied.
  ASSERT_EQ(corners.GetSize(), 4);
  EXPECT_EQ(corners[0], SPoint(0, 100));
  EXPECT_EQ(corners[1], SPoint(500, 100));
  EXPECT_EQ(corners[2], SPoint(500, -100));
  EXPECT_EQ(corners[3], SPoint(0, -100));
}

}  // namespace
}  // namespace shapes_streets_strt_outline_test
