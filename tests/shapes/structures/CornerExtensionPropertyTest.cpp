// Corner extensions against an independent reference: for random corners (direction, turn,
// lengths, thickness), the extension the join pass writes on each outer side equals the distance
// from that side's end to Boost.Geometry's crossing of the two extended outer side lines, the
// outline's corner lies on that crossing (the two walls of different thicknesses), and corners of
// 45 degrees or less get none.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "model/coll/ShapeManager.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Wall.h"

namespace shapes_structures_corner_extension_property_test {
namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Segment = bg::model::segment<Point>;

constexpr double kDegree = std::numbers::pi / 180.0;
// Integer side lines are off by up to half a unit in each coordinate, and the crossing is
// rounded; how far that moves the crossing grows as the two lines come closer to parallel.
double ToleranceFor(double turn) {
  const double between = std::min(std::abs(turn), std::numbers::pi - std::abs(turn));
  return 1.0 + 1.5 / std::sin(between);
}

struct Side {
  Point start, end;
};

// The side of the segment at the signed offset along its unit left normal, in exact arithmetic.
Side SideOf(const SPoint& a, const SPoint& b, double offset) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::hypot(dx, dy);
  const double nx = -dy / length * offset;
  const double ny = dx / length * offset;
  return {Point(a.x + nx, a.y + ny), Point(b.x + nx, b.y + ny)};
}

Segment ExtendedSegment(const Side& side, double reach) {
  const double dx = side.end.x() - side.start.x();
  const double dy = side.end.y() - side.start.y();
  const double length = std::hypot(dx, dy);
  const double ux = dx / length * reach;
  const double uy = dy / length * reach;
  return Segment(Point(side.start.x() - ux, side.start.y() - uy),
                 Point(side.end.x() + ux, side.end.y() + uy));
}

double Distance(const Point& p, const SPoint& q) { return std::hypot(p.x() - q.x, p.y() - q.y); }

TEST(CornerExtensionProperty, ExtensionsMeetAtTheCrossingOfTheExtendedOuterSides) {
  std::mt19937 random(118);
  std::uniform_real_distribution<double> direction(0.0, 360.0);
  std::uniform_real_distribution<double> turn(5.0, 170.0);
  std::uniform_int_distribution<int> length(2000, 6000);
  std::uniform_int_distribution<int> halfThickness(10, 100);
  std::bernoulli_distribution left;
  int closed = 0;
  int open = 0;
  int unequalClosed = 0;
  for (int round = 0; round < 500; ++round) {
    const double alpha = direction(random) * kDegree;
    const double phi = (left(random) ? 1.0 : -1.0) * turn(random) * kDegree;
    // Every other corner joins two walls of different thicknesses.
    const bool equal = round % 2 == 0;
    const int ha = halfThickness(random);
    const int hb = equal ? ha : halfThickness(random);
    const SPoint joint(20000, -7000);
    const double la = length(random);
    const double lb = length(random);
    const SPoint start(static_cast<int>(std::lround(joint.x - la * std::cos(alpha))),
                       static_cast<int>(std::lround(joint.y - la * std::sin(alpha))));
    const SPoint end(static_cast<int>(std::lround(joint.x + lb * std::cos(alpha + phi))),
                     static_cast<int>(std::lround(joint.y + lb * std::sin(alpha + phi))));
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": direction " << alpha / kDegree << ", turn "
                 << phi / kDegree << ", half thicknesses " << ha << ", " << hb);

    kShapeManager coll;
    auto a = std::make_unique<seWall>(start, joint);
    auto b = std::make_unique<seWall>(joint, end);
    a->GetStyle().SetLineWeight(2 * ha);
    b->GetStyle().SetLineWeight(2 * hb);
    seWall* wallA = a.get();
    seWall* wallB = b.get();
    coll.AddTail(std::move(a));
    coll.AddTail(std::move(b));
    JoinPass(coll, 0.0);

    // Turning left puts the outer corner on the right sides ("O"), turning right on the left.
    const bool turnsLeft = phi > 0.0;
    const double sign = turnsLeft ? -1.0 : 1.0;
    const Side outerA = SideOf(start, joint, sign * ha);
    const Side outerB = SideOf(joint, end, sign * hb);
    const double reach = 4.0 * (la + lb);
    const Segment extendedA = ExtendedSegment(outerA, reach);
    const Segment extendedB = ExtendedSegment(outerB, reach);
    ASSERT_TRUE(bg::intersects(extendedA, extendedB));
    std::vector<Point> crossing;
    bg::intersection(extendedA, extendedB, crossing);
    ASSERT_EQ(crossing.size(), 1u);
    const Point x = crossing.front();

    const std::uint16_t stopA = turnsLeft ? seWall::kPropExtStopO : seWall::kPropExtStopN;
    const std::uint16_t startB = turnsLeft ? seWall::kPropExtStartO : seWall::kPropExtStartN;
    const double tolerance = ToleranceFor(phi);
    const double corner = 180.0 - std::abs(phi) / kDegree;
    const std::wstring textA = wallA->Qry_Property(stopA);
    const std::wstring textB = wallB->Qry_Property(startB);
    // Nearly straight corners may miss by rounding: their inner sides cross only about
    // h tan(turn / 2) before the ends. The inner sides of walls of different thicknesses need
    // not cross at all, and then the corner stays open.
    if (equal && corner > 48.0 && corner < 160.0) {
      ASSERT_FALSE(textA.empty());
      ASSERT_FALSE(textB.empty());
      ++closed;
    } else if (corner < 42.0) {
      EXPECT_TRUE(textA.empty());
      EXPECT_TRUE(textB.empty());
      ++open;
    }
    if (!equal && !textA.empty() && !textB.empty()) ++unequalClosed;
    if (!textA.empty()) {
      EXPECT_NEAR(std::stod(textA), bg::distance(outerA.end, x), tolerance);
      const std::array<SPoint, 4> outline = wallA->Qry_Outline();
      EXPECT_LE(Distance(x, turnsLeft ? outline[2] : outline[1]), tolerance);
    }
    if (!textB.empty()) {
      EXPECT_NEAR(std::stod(textB), bg::distance(outerB.start, x), tolerance);
      const std::array<SPoint, 4> outline = wallB->Qry_Outline();
      EXPECT_LE(Distance(x, turnsLeft ? outline[3] : outline[0]), tolerance);
    }
    // The inner sides and the other ends get nothing.
    for (const std::uint16_t id : {seWall::kPropExtStartN, seWall::kPropExtStartO,
                                   turnsLeft ? seWall::kPropExtStopN : seWall::kPropExtStopO})
      EXPECT_TRUE(wallA->Qry_Property(id).empty());
    for (const std::uint16_t id : {seWall::kPropExtStopN, seWall::kPropExtStopO,
                                   turnsLeft ? seWall::kPropExtStartN : seWall::kPropExtStartO})
      EXPECT_TRUE(wallB->Qry_Property(id).empty());
  }
  // Both kinds of corner came up often enough to mean something.
  EXPECT_GT(closed, 50);
  EXPECT_GT(open, 10);
  EXPECT_GT(unequalClosed, 30);
}

}  // namespace
}  // namespace shapes_structures_corner_extension_property_test
