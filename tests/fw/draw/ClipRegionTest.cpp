// Tests of the rectangle clipping region.
#include <gtest/gtest.h>

#include "fw/draw/ClipRegion.h"

namespace fw_draw_clip_region_test {
namespace {

using fw::ClipRegion;
using fw::Rect;

// Checks how a clipping region, unlimited at first, narrows through intersection and exclusion and
// opens again on reset, asking it by point, by rectangle and by bounding box. The bounds passed in
// give an unlimited region a finite extent wherever one is needed.
const Rect kBounds{0, 0, 100, 100};

TEST(ClipRegionTest, IntersectAndExcludeCombine) {
  ClipRegion region;
  EXPECT_TRUE(region.IsUnlimited());
  EXPECT_TRUE(region.Contains(-50, 500));
  region.Intersect({10, 10, 60, 60});
  ASSERT_TRUE(region.Exclude({20, 20, 30, 30}, kBounds));
  struct Probe {
    int x, y;
    bool inside;
  };
  // Right and bottom edges are excluded: 59 is inside 10 to 60 but 60 is not. The same holds for
  // the hole from 20 to 30, so 19 and 30 are visible.
  const Probe probes[] = {{10, 10, true},  {59, 59, true}, {60, 60, false}, {9, 30, false},
                          {25, 25, false}, {19, 25, true}, {30, 25, true},  {25, 30, true}};
  for (const Probe& p : probes) EXPECT_EQ(region.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  EXPECT_EQ(region.Box(kBounds), (Rect{10, 10, 60, 60}));
  EXPECT_TRUE(region.Intersects({0, 0, 11, 11}));
  EXPECT_FALSE(region.Intersects({21, 21, 29, 29}));
}

TEST(ClipRegionTest, ExcludingFromUnlimitedUsesTheBounds) {
  ClipRegion region;
  ASSERT_TRUE(region.Exclude({0, 0, 50, 100}, kBounds));
  EXPECT_FALSE(region.Contains(10, 10));
  EXPECT_TRUE(region.Contains(50, 0));
  EXPECT_FALSE(region.Contains(150, 0));
  EXPECT_EQ(region.Box(kBounds), (Rect{50, 0, 100, 100}));
}

TEST(ClipRegionTest, EmptyIntersectionShowsNothing) {
  ClipRegion region;
  region.Intersect({0, 0, 10, 10});
  region.Intersect({20, 20, 30, 30});
  EXPECT_FALSE(region.IsUnlimited());
  // An empty list here means that nothing shows, which must stay distinct from unlimited.
  EXPECT_TRUE(region.Rects().empty());
  EXPECT_FALSE(region.Contains(5, 5));
  EXPECT_TRUE(region.Box(kBounds).IsEmpty());
  region.Reset();
  EXPECT_TRUE(region.Contains(5, 5));
}

}  // namespace
}  // namespace fw_draw_clip_region_test
