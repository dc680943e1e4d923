// Tests of cutting device geometry to the addressable square.
#include <gtest/gtest.h>

#include <vector>

#include "fw/draw/DrawMath.h"
#include "fw/draw/GuardClip.h"

namespace fw_draw_guard_clip_test {
namespace {

using fw::GuardClip;
// Cases are written as multiples of the limit, so their expected cuts are plain ratios of it.
constexpr double kL = fw::kDeviceLimit;

TEST(GuardClipTest, SegmentsAreCutAtTheSquare) {
  struct Case {
    GuardClip::Vertex a, b;
    bool kept;
    GuardClip::Vertex expectA, expectB;
  };
  // The line to (4L, 2L) rises half a unit per unit of x, so it leaves the square at x = L, y =
  // L/2. In the third case both ends lie outside and both move. The last segment spans the
  // square's full height but stays right of it, so it is dropped.
  const Case cases[] = {
      {{0, 0}, {10, 5}, true, {0, 0}, {10, 5}},
      {{0, 0}, {4 * kL, 2 * kL}, true, {0, 0}, {kL, kL / 2}},
      {{-4 * kL, 0}, {4 * kL, 0}, true, {-kL, 0}, {kL, 0}},
      {{2 * kL, 0}, {3 * kL, 5}, false, {}, {}},
      {{2 * kL, -3 * kL}, {3 * kL, 3 * kL}, false, {}, {}},
  };
  for (const Case& c : cases) {
    // Segment moves the ends it is given, so it works on copies of the constant case.
    GuardClip::Vertex a = c.a, b = c.b;
    ASSERT_EQ(GuardClip::Segment(a, b), c.kept) << c.a.x << "," << c.b.x;
    if (!c.kept) continue;
    EXPECT_NEAR(a.x, c.expectA.x, 1e-6);
    EXPECT_NEAR(a.y, c.expectA.y, 1e-6);
    EXPECT_NEAR(b.x, c.expectB.x, 1e-6);
    EXPECT_NEAR(b.y, c.expectB.y, 1e-6);
  }
}

TEST(GuardClipTest, PolygonsAreCutToTheSquare) {
  const std::vector<GuardClip::Vertex> inside = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_EQ(GuardClip::Polygon(inside).size(), 3u);
  // This square encloses the addressable one, so none of its own corners survive and the four
  // corners left are new.
  const std::vector<GuardClip::Vertex> big = {
      {-3 * kL, -3 * kL}, {3 * kL, -3 * kL}, {3 * kL, 3 * kL}, {-3 * kL, 3 * kL}};
  const auto cut = GuardClip::Polygon(big);
  ASSERT_EQ(cut.size(), 4u);
  for (const auto& v : cut) EXPECT_TRUE(GuardClip::Inside(v));
  const std::vector<GuardClip::Vertex> outside = {{2 * kL, 0}, {3 * kL, 0}, {3 * kL, 5}};
  EXPECT_TRUE(GuardClip::Polygon(outside).empty());
}

// Triangles whose crossings once rounded to just beyond the square.
TEST(GuardClipTest, CutPolygonsLieInsideDespiteRounding) {
  const std::vector<std::vector<GuardClip::Vertex>> polygons = {
      {{2524000000, 710000000}, {2900000, 3900000}, {-3700000, -3500000}},
      {{-2583000000, -2573000000}, {300000, -2200000}, {-3400000, 1100000}},
      {{-2645000000, -173000000}, {-600000, -4500000}, {-3000000, 3300000}},
      {{-481000000, 807000000}, {-3000000, 500000}, {4900000, -4600000}},
      {{932000000, -969000000}, {-1100000, -4600000}, {4700000, 4400000}},
  };
  for (const auto& polygon : polygons) {
    const auto cut = GuardClip::Polygon(polygon);
    // An empty result would pass the loop below unnoticed, so the count is checked first.
    EXPECT_GE(cut.size(), 3u);
    for (const auto& v : cut) EXPECT_TRUE(GuardClip::Inside(v)) << v.x << "," << v.y;
  }
}

}  // namespace
}  // namespace fw_draw_guard_clip_test
