// Tests of the arc geometry the drawing context uses: sweep, height and the points that trace an
// arc for dashing, including the bound on their number.
#include "model/figure/Arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/SPoint.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::uint8_t kClockwise = 1;

TEST(ArcTest, SweepAndHeightFollowTheSense) {
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    std::uint8_t direction;
    double sweep;
    double height;
  };
  // Radius 100 around the origin.
  const Case cases[] = {
      {"quarter, counter-clockwise", SPoint(100, 0), SPoint(0, 100), olArc::kCounterClockwise,
       kPi / 2, 100 - 100 / std::sqrt(2.0)},
      {"three quarters, clockwise", SPoint(100, 0), SPoint(0, 100), kClockwise, 3 * kPi / 2,
       100 + 100 / std::sqrt(2.0)},
      {"half turn", SPoint(100, 0), SPoint(-100, 0), olArc::kCounterClockwise, kPi, 100},
      {"equal ends: a full turn", SPoint(100, 0), SPoint(100, 0), olArc::kCounterClockwise, 2 * kPi,
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const olArc arc(c.start, c.end, SPoint(0, 0), 100, c.direction);
    EXPECT_NEAR(arc.Qry_Sweep(), c.sweep, 1e-9);
    EXPECT_NEAR(arc.Qry_Height(), c.height, 1e-6);
  }
  const olArc straight(SPoint(0, 0), SPoint(50, 0), SPoint(0, 0), olArc::kInfiniteRadius,
                       kClockwise);
  EXPECT_EQ(straight.Qry_Height(), 0.0);
}

TEST(ArcTest, TracePointsLieOnTheArcAStepApart) {
  const olArc arc(SPoint(100, 0), SPoint(0, 100), SPoint(0, 0), 100, olArc::kCounterClockwise);
  SPointArray points;
  const int count = arc.Tessellate(points, 10.0);
  // A quarter turn of radius 100 is about 157 long: 15 steps of 10 between the ends.
  EXPECT_EQ(count, 17);
  ASSERT_EQ(points.GetSize(), count);
  EXPECT_EQ(points[0], SPoint(100, 0));
  EXPECT_EQ(points[count - 1], SPoint(0, 100));
  for (int i = 0; i < count; ++i) {
    EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 100.0, 1.0) << i;
    if (i > 0 && i < count - 1) {
      EXPECT_NEAR(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y), 10.0,
                  1.5)
          << i;
    }
  }
  // Appending to an array that already ends at the start adds no second start point.
  SPointArray joined;
  joined.Add(SPoint(100, 0));
  EXPECT_EQ(arc.Tessellate(joined, 10.0), 17);
}

TEST(ArcTest, TraceOfAStraightOrHugeArcIsBounded) {
  const olArc straight(SPoint(0, 0), SPoint(500, 0), SPoint(0, 0), olArc::kInfiniteRadius,
                       kClockwise);
  SPointArray ends;
  EXPECT_EQ(straight.Tessellate(ends, 1.0), 2);
  // Half a turn of radius 10^9 in steps of 1 would be over three billion points.
  const olArc huge(SPoint(1000000000, 0), SPoint(-1000000000, 0), SPoint(0, 0), 1000000000,
                   olArc::kCounterClockwise);
  SPointArray points;
  const int count = huge.Tessellate(points, 1.0);
  EXPECT_LE(count, 1000002);
  EXPECT_GT(count, 1000);
  EXPECT_EQ(points[count - 1], SPoint(-1000000000, 0));
}

}  // namespace
