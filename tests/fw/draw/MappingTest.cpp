// Tests of the logical-to-device mapping: modes, isotropic adjustment, rounding and limits.
#include <gtest/gtest.h>

#include <limits>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/Mapping.h"

namespace fw_draw_mapping_test {
namespace {

using fw::Mapping;
using fw::Point;

TEST(MappingTest, TextModeIsIdentityWithOrigins) {
  Mapping m(96, 96);
  EXPECT_EQ(m.Mode(), fw::kMmText);
  EXPECT_EQ(m.ToDevice({17, -4}), (Point{17, -4}));
  m.SetViewportOrg({100, 50});
  m.SetWindowOrg({10, 10});
  // The window origin lands on the viewport origin: 10 - 10 + 100 = 100 and 10 - 10 + 50 = 50. The
  // way back gives 101 - 100 + 10 = 11 and 49 - 50 + 10 = 9.
  EXPECT_EQ(m.ToDevice({10, 10}), (Point{100, 50}));
  EXPECT_EQ(m.ToLogical({101, 49}), (Point{11, 9}));
  // Extents cannot change in the text mode.
  EXPECT_FALSE(m.SetWindowExt(10, 10));
}

TEST(MappingTest, FixedModesUseThePixelsPerInch) {
  struct Case {
    int mode;
    int unitsPerInch;
  };
  const Case cases[] = {{fw::kMmLoMetric, 254},
                        {fw::kMmHiMetric, 2540},
                        {fw::kMmLoEnglish, 100},
                        {fw::kMmHiEnglish, 1000},
                        {fw::kMmTwips, 1440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The two resolutions differ, so using one of them for both axes would show.
    Mapping m(96, 192);
    ASSERT_TRUE(m.SetMode(c.mode));
    // One inch right and one inch up: 96 pixels right, 192 pixels up (y grows upward).
    EXPECT_EQ(m.ToDevice({c.unitsPerInch, c.unitsPerInch}), (Point{96, -192}));
    EXPECT_FALSE(m.SetViewportExt(5, 5));
  }
}

TEST(MappingTest, IsotropicShrinksTheLargerScale) {
  struct Case {
    int wx, wy, vx, vy;
    int expectVx, expectVy;
  };
  // In the first case x scales by 500/1000 = 0.5 and y by 250/1000 = 0.25. Both take the smaller
  // scale, so the x extent becomes 0.25 * 1000 = 250.
  const Case cases[] = {
      {1000, 1000, 500, -250, 250, -250},  // x scale larger: x shrinks
      {1000, 1000, 200, -800, 200, -200},  // y scale larger: y shrinks, sign kept
      {100, 200, 100, 200, 100, 200},      // equal scales stay
      {1000, 1000, -400, 300, -300, 300},  // negative x keeps its sign
  };
  for (const Case& c : cases) {
    Mapping m(96, 96);
    ASSERT_TRUE(m.SetMode(fw::kMmIsotropic));
    ASSERT_TRUE(m.SetWindowExt(c.wx, c.wy));
    ASSERT_TRUE(m.SetViewportExt(c.vx, c.vy));
    EXPECT_EQ(m.ViewportExt().cx, c.expectVx) << c.vx << "," << c.vy;
    EXPECT_EQ(m.ViewportExt().cy, c.expectVy) << c.vx << "," << c.vy;
  }
}

TEST(MappingTest, AnisotropicKeepsExtentsAndRejectsZero) {
  Mapping m(96, 96);
  ASSERT_TRUE(m.SetMode(fw::kMmAnisotropic));
  ASSERT_TRUE(m.SetWindowExt(10, 10));
  ASSERT_TRUE(m.SetViewportExt(40, -20));
  // 5 * 40 / 10 = 20 and 5 * -20 / 10 = -10; the negative extent flips the y axis.
  EXPECT_EQ(m.ToDevice({5, 5}), (Point{20, -10}));
  EXPECT_FALSE(m.SetWindowExt(0, 10));
  EXPECT_FALSE(m.SetViewportExt(10, 0));
  // A refused call leaves the earlier extent in force.
  EXPECT_EQ(m.WindowExt().cx, 10);
  EXPECT_FALSE(m.SetMode(9));
  EXPECT_FALSE(m.SetMode(0));
}

TEST(MappingTest, ConversionsRoundHalvesAwayFromZeroAndClamp) {
  Mapping m(96, 96);
  ASSERT_TRUE(m.SetMode(fw::kMmAnisotropic));
  ASSERT_TRUE(m.SetWindowExt(2, 2));
  ASSERT_TRUE(m.SetViewportExt(1, 1));
  // 5 / 2 = 2.5 becomes 3 and 3 / 2 = 1.5 becomes 2. Rounding halves to even would give 2 for
  // both, and rounding them upward would turn -2.5 into -2, so the pair of checks tells the rules
  // apart.
  EXPECT_EQ(m.ToDevice({5, -5}), (Point{3, -3}));
  EXPECT_EQ(m.ToDevice({3, -3}), (Point{2, -2}));
  ASSERT_TRUE(m.SetWindowExt(1, 1));
  ASSERT_TRUE(m.SetViewportExt(1000, 1000));
  const int big = std::numeric_limits<int>::max();
  // A thousand times the largest int does not fit in an int, so each coordinate stops at the end
  // of the range on its own side.
  EXPECT_EQ(m.ToDevice({big, -big}),
            (Point{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

}  // namespace
}  // namespace fw_draw_mapping_test
