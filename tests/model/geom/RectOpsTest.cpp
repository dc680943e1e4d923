// Tests of the rect and quad routines.
#include "model/geom/RectOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <ostream>

#include "support/SPointPrint.h"

// It stands in the global namespace beside LRect because googletest finds printers by
// argument-dependent lookup; inside the test namespace it would not be found. The order is left,
// top, right, bottom, as in the initializers.
static void PrintTo(const LRect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace model_geom_rect_ops_test {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(RectOps, RectsFromPoints) {
  // The sizes are half extents and y grows upward: top is 20 + 4 = 24 and bottom is 20 - 4 = 16.
  EXPECT_EQ(RectAroundPoint({10, 20}, 3, 4), (LRect{7, 24, 13, 16}));
  EXPECT_EQ(RectAtPoint({1, -2}), (LRect{1, -2, 1, -2}));
}

TEST(RectOps, ZeroAndEmpty) {
  // Zero means that all four fields are 0. Empty means that neither the width nor the height is
  // positive, so a flat rect of 10 by 0 is not empty, and neither is one with width -10 and height
  // 5.
  const struct {
    LRect rect;
    bool zero;
    bool empty;
  } cases[] = {
      {{0, 0, 0, 0}, true, true},
      {{0, 0, 10, 0}, false, false},  // width alone makes it non-empty
      {{0, 10, 0, 0}, false, false},
      {{10, 0, 0, -5}, false, false},
      {{5, 0, 0, 5}, false, true},  // both dimensions negative
      {{3, 3, 3, 3}, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRectZero(c.rect), c.zero) << ::testing::PrintToString(c.rect);
    EXPECT_EQ(IsRectEmpty(c.rect), c.empty) << ::testing::PrintToString(c.rect);
  }
}

TEST(RectOps, RectText) {
  EXPECT_EQ(RectText({-1, 2, 3, -4}), L"-1,2,3,-4");
  EXPECT_EQ(RectText({INT_MIN, 0, INT_MAX, 0}), L"-2147483648,0,2147483647,0");
}

TEST(RectOps, CentresTruncate) {
  // The two routines differ below zero. From -3 to 0 the first gives -3 + 3 / 2 = -2 and the
  // second (-3 + 0) / 2 = -1. The last row needs more than 32 bits in between, since right minus
  // left is 2^32 - 1.
  const struct {
    LRect rect;
    SPoint centre;       // left + (right - left) / 2, bottom + (top - bottom) / 2
    SPoint centrePoint;  // (left + right) / 2, (top + bottom) / 2
  } cases[] = {
      {{-3, 5, 4, -2}, {0, 1}, {0, 1}},
      {{-3, 0, 0, -3}, {-2, -2}, {-1, -1}},
      {{0, 10, 10, 0}, {5, 5}, {5, 5}},
      {{INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {-1, -1}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RectCenter(c.rect), c.centre) << ::testing::PrintToString(c.rect);
    EXPECT_EQ(RectCenterPoint(c.rect), c.centrePoint) << ::testing::PrintToString(c.rect);
  }
}

// Growing by a line weight never wraps a rect that reaches the ends of the 32-bit range.
TEST(RectOps, InflateClampedHoldsAtTheEnds) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    LRect rect;
    // The growth is 64 bits wide so that it may itself exceed the 32-bit range, as in the third
    // row. A negative value shrinks the rect.
    std::int64_t grow;
    LRect expected;
  };
  const Case cases[] = {
      {{0, 10, 10, 0}, 2, {-2, 12, 12, -2}},
      {{kMin + 1, kMax - 1, kMax - 1, kMin + 1}, 5, {kMin, kMax, kMax, kMin}},
      {{kMin, kMax, kMax, kMin}, std::int64_t{kMax} + 7, {kMin, kMax, kMax, kMin}},
      {{-5, 5, 5, -5}, -3, {-2, 2, 2, -2}},
  };
  for (const Case& c : cases) {
    LRect rect = c.rect;
    InflateClamped(rect, c.grow);
    EXPECT_EQ(rect, c.expected) << c.grow;
  }
}

TEST(RectOps, FitAspect) {
  // The rect keeps the side that limits it and is centred along the other. In the odd row 11 by 10
  // meets a ratio of 2 to 1: the height is 11 / 2 = 5, the slack of 5 gives 5 / 2 = 2 at the top,
  // and the result runs from 8 down to 3. A result is dropped when both sides vanish, but one with
  // some height left is kept.
  const struct {
    const char* name;
    LRect rect;
    LRect target;
    LRect expected;
  } cases[] = {
      {"wider than the target", {0, 100, 200, 0}, {0, 10, 10, 0}, {50, 100, 150, 0}},
      {"taller than the target", {0, 200, 100, 0}, {0, 10, 10, 0}, {0, 150, 100, 50}},
      {"odd sizes truncate", {1, 10, 12, 0}, {0, 1, 2, 0}, {1, 8, 12, 3}},
      {"same ratio", {0, 50, 100, 0}, {0, 1, 2, 0}, {0, 50, 100, 0}},
      {"empty rect", {0, 0, 0, 0}, {0, 10, 10, 0}, {0, 0, 0, 0}},
      {"empty target", {0, 50, 100, 0}, {0, 0, 0, 0}, {0, 50, 100, 0}},
      {"a result without extent is dropped", {0, 0, 10, 0}, {0, 10, 10, 0}, {0, 0, 10, 0}},
      {"target of no width", {0, 5, 10, 0}, {0, 5, 0, 0}, {5, 5, 5, 0}},
  };
  for (const auto& c : cases) {
    LRect rect = c.rect;
    CRectFitAspect(rect, c.target);
    EXPECT_EQ(rect, c.expected) << c.name;
  }
}

TEST(RectOps, UnionQuadGrowsOnly) {
  LRect rect{0, 0, 0, 0};
  CRectUnionQuad(rect, Quad{SPoint(-5, 2), SPoint(1, -7), SPoint(3, 0), SPoint(0, 9)});
  EXPECT_EQ(rect, (LRect{-5, 9, 3, -7}));
  // The second quad lies within the rect already reached, so nothing may shrink back to it.
  CRectUnionQuad(rect, Quad{SPoint(0, 0), SPoint(1, 1), SPoint(2, 2), SPoint(-1, -1)});
  EXPECT_EQ(rect, (LRect{-5, 9, 3, -7}));
}

TEST(RectOps, QuadFromPointsAndRect) {
  Quad quad;
  InitCornerPointsFromRect(quad, {-10, 20, 30, -40});
  // The corners run left top, left bottom, right bottom, right top. Other routines and tests index
  // them in this order.
  EXPECT_EQ(quad, (Quad{SPoint(-10, 20), SPoint(-10, -40), SPoint(30, -40), SPoint(30, 20)}));
  InitCornerPoints(quad, {0, 10}, {-5, 0}, {7, -3}, {2, 4});
  EXPECT_EQ(quad[2], SPoint(7, -3));
  EXPECT_EQ(QuadBoundRect(quad), (LRect{-5, 10, 7, -3}));
  EXPECT_EQ(QuadCenter(quad), SPoint(1, 3));
}

TEST(RectOps, RotateQuad) {
  Quad quad;
  InitCornerPointsFromRect(quad, {0, 10, 20, 0});
  // A quarter turn about the origin maps (x, y) to (-y, x), so (0, 10) goes to (-10, 0). Corners
  // keep their index, so after a turn corner 0 need not be the left top one.
  RotateQuad(quad, kPi / 2, {0, 0});
  EXPECT_EQ(quad, (Quad{SPoint(-10, 0), SPoint(0, 0), SPoint(0, 20), SPoint(-10, 20)}));
}

Quad Square(int left, int bottom, int side) {
  Quad quad;
  InitCornerPointsFromRect(quad, {left, bottom + side, left + side, bottom});
  return quad;
}

TEST(RectOps, QuadsOverlapOnlyWhenEdgesCross) {
  // The test looks at crossing edges, not at shared area, so a quad wholly inside another does not
  // count, nor does a common edge. In the cross no corner of either quad lies within the other, so
  // a check of corners alone would miss it.
  const struct {
    const char* name;
    Quad a;
    Quad b;
    bool overlap;
  } cases[] = {
      {"partly over each other", Square(0, 0, 10), Square(5, 5, 10), true},
      {"a small square inside a large one", Square(0, 0, 100), Square(40, 40, 10), false},
      {"apart", Square(0, 0, 10), Square(20, 20, 10), false},
      {"sharing an edge", Square(0, 0, 10), Square(10, 0, 10), false},
      {"a cross", Square(0, 4, 10),
       Quad{SPoint(4, 20), SPoint(4, -5), SPoint(6, -5), SPoint(6, 20)}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuadsOverlap(c.a, c.b), c.overlap) << c.name;
    // The swapped call shows that the answer does not depend on the order of the quads.
    EXPECT_EQ(QuadsOverlap(c.b, c.a), c.overlap) << c.name;
  }
}

TEST(RectOps, QuadCrossesSegment) {
  const Quad quad = Square(0, 0, 10);
  // A segment that leaves the quad crosses one edge and counts, while one that stays inside meets
  // none. Running along the edge at x = 0 is touching, not crossing.
  const struct {
    SPoint p1, p2;
    bool crosses;
  } cases[] = {
      {{-5, 5}, {15, 5}, true},                                // through
      {{5, 5}, {15, 5}, true},                                 // from inside out
      {{2, 2}, {8, 8}, false},                                 // wholly inside
      {{-5, -5}, {-1, 20}, false}, {{0, -5}, {0, 15}, false},  // along an edge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuadCrossesSegment(quad, c.p1, c.p2), c.crosses)
        << ::testing::PrintToString(c.p1) << " " << ::testing::PrintToString(c.p2);
  }
}

}  // namespace
}  // namespace model_geom_rect_ops_test
