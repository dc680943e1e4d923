// Handle points over an image context (10 logical units a pixel, y up): their squares, hit tests
// in normal and touch mode, the turned handles, drawing, and the handle cache's thinning and
// lookup.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/dc/SDCImageFixture.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"

namespace model_shape_handle_point_test {
namespace {

// The expected numbers below rest on this: with radius 3 a handle is 7 pixels and so 70 logical
// units wide, reaching 35 to each side of its position.
constexpr int kLuPerPixel = 10;

// One handle a test shape adds.
struct HandleSetup {
  // The defaults give a handle of priority 2 outside any group. Group 0 means ungrouped: when one
  // such handle is thinned out, the others with 0 stay.
  SPoint position;
  std::int32_t priority = 2;
  std::int32_t group = 0;
  SPoint anchor{};
};

// A shape whose handles are the given squares.
class kHandleShape : public kShape {
 public:
  // EnsureHandleCache calls this to gather the handles before it thins them. The cache exists by
  // then, and the handles are appended to it in the order of the setups, which decides ties
  // between equal priorities.
  void CollectHandles(SDC& dc) override {
    ksHandleCache* cache = Style.Qry_HandleCache();
    ASSERT_NE(cache, nullptr);
    for (const HandleSetup& setup : setups) {
      const std::uint32_t flags = 0;
      auto handle = std::make_unique<CRectHandlePoint>(setup.position, setup.anchor, flags, 32512,
                                                       setup.priority, 1, dc, -1);
      // The group is no constructor argument, so it is set before the handle is handed over to the
      // cache.
      handle->groupId = setup.group;
      cache->Handles.push_back(std::move(handle));
    }
  }
  std::vector<HandleSetup> setups;
};

// Radius and touch mode are global state. The fixture puts both into a known condition before each
// test and clears the touch mode again afterwards, so that a test in touch mode does not affect
// its successors.
class HandlePointTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    SetHandleRadius(3);
    ResetTouchScreenMode();
  }
  void TearDown() override { ResetTouchScreenMode(); }

  SDC& Sdc() { return MakeSdc(400, 400, kLuPerPixel); }

  void TouchMode() {
    // The order matters: the mode is remembered once found, so the setting is changed first and
    // the remembered value dropped second. The last line makes sure that the switch took effect.
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(L"1"));
    ResetTouchScreenMode();
    ASSERT_EQ(Qry_TouchScreenMode(), 1);
  }

  // Positions, in order, of the handles the cache kept.
  static std::vector<std::int32_t> KeptX(const ksHandleCache& cache) {
    std::vector<std::int32_t> xs;
    for (const auto& handle : cache.Handles) xs.push_back(handle->position.x);
    return xs;
  }
};

TEST_F(HandlePointTest, SquareIsTwiceTheRadiusPlusOnePixelsWide) {
  SDC& sdc = Sdc();
  for (const int radius : {3, 4, 5}) {
    // The radius is read when a handle is built, so it must be set before the constructor runs.
    // Radius 3 gives 7 pixels, 4 gives 9 and 5 gives 11.
    SetHandleRadius(radius);
    const std::uint32_t flags = 0;
    const CRectHandlePoint handle(SPoint(1000, 1000), SPoint(7, 8), flags, 32512, 3, 1, sdc, -1);
    EXPECT_EQ(handle.deviceSquare.Width(), 2 * radius + 1) << radius;
    EXPECT_EQ(handle.deviceSquare.Height(), 2 * radius + 1) << radius;
    EXPECT_EQ(handle.SquareWidth(), (2 * radius + 1) * kLuPerPixel) << radius;
    // The logical square has y pointing up, so its top is the larger number, unlike the device
    // square.
    EXPECT_GT(handle.logicalSquare.top, handle.logicalSquare.bottom);
    EXPECT_EQ(handle.anchor, SPoint(7, 8));
  }
}

// A handle at the far end of the coordinates keeps its square inside the 32-bit range instead
// of wrapping round to the other end.
TEST_F(HandlePointTest, SquareAtTheEdgeOfTheCoordinatesDoesNotWrap) {
  // One logical unit a pixel: the device point is at the edge too.
  SDC& sdc = MakeSdc(400, 400, 1);
  const std::uint32_t flags = 0;
  for (const std::int32_t edge : {INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(edge);
    const CRectHandlePoint handle(SPoint(edge, edge), SPoint(edge, edge), flags, 32512, 3, 1, sdc,
                                  -1);
    // Had an edge wrapped round, the right side would have landed far below the left one, or the
    // left far above the right, and the order would be reversed.
    EXPECT_LE(handle.deviceSquare.left, handle.deviceSquare.right);
    EXPECT_LE(handle.deviceSquare.top, handle.deviceSquare.bottom);
  }
}

TEST_F(HandlePointTest, RadiusSettingIsClampedWhenTheGlobalsReadIt) {
  struct Case {
    int value;
    int width;
  };
  // Width 11 means radius 5 and width 7 means radius 3, so 9 is cut to 5 and 1 is raised to 3,
  // while 4 passes unchanged.
  const Case cases[] = {{9, 11}, {1, 7}, {4, 9}};
  for (const Case& c : cases) {
    ASSERT_TRUE(setting::kHandleRadius.Set(c.value));
    kGlobals globals;
    // Storing the setting is not enough; the globals take it over here, before the handle is
    // built.
    globals.RefreshIniSettings();
    const std::uint32_t flags = 0;
    const CRectHandlePoint handle(SPoint(1000, 1000), SPoint(), flags, 32512, 3, 1, Sdc(), -1);
    EXPECT_EQ(handle.deviceSquare.Width(), c.width) << c.value;
  }
}

TEST_F(HandlePointTest, EdgesHitAndTouchModeGrowsTheSquare) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0;
  const CRectHandlePoint handle(SPoint(1000, 1000), SPoint(), flags, 32512, 3, 1, sdc, -1);
  const LRect s = handle.logicalSquare;
  const std::int32_t w = handle.SquareWidth();
  // All four edges belong to the square: a corner point hits, and one unit further out misses.
  EXPECT_TRUE(handle.HitTest(SPoint(s.left, s.top)));
  EXPECT_TRUE(handle.HitTest(SPoint(s.right, s.bottom)));
  EXPECT_FALSE(handle.HitTest(SPoint(s.left - 1, s.top)));
  EXPECT_FALSE(handle.HitTest(SPoint(s.right, s.bottom - 1)));
  // Three square widths out is a miss in normal mode. The same distance is tried again below,
  // where touch mode turns it into a hit.
  EXPECT_FALSE(handle.HitTest(SPoint(s.left - 3 * w, s.top)));

  TouchMode();
  // The handle was built before the mode changed, so the mode is looked up at each hit test. The
  // square grows by three widths on every side, 210 units here, and the grown edge still counts.
  EXPECT_TRUE(handle.HitTest(SPoint(s.left - 3 * w, s.top + 3 * w)));
  EXPECT_TRUE(handle.HitTest(SPoint(s.right + 3 * w, s.bottom - 3 * w)));
  EXPECT_FALSE(handle.HitTest(SPoint(s.left - 3 * w - 1, s.top)));
}

TEST_F(HandlePointTest, DiamondPointsLieRadiusPlusOneFromTheCentre) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0;
  const CDiamondHandlePoint diamond(SPoint(1000, 1000), SPoint(), flags, sdc);
  const fw::Point centre = device_->LPtoDP(fw::Point{1000, 1000});
  // The points run from the top clockwise, in device coordinates where y grows downwards. With
  // radius 3 each lies 4 pixels from the centre.
  const fw::Point expected[] = {{centre.x, centre.y - 4},
                                {centre.x + 4, centre.y},
                                {centre.x, centre.y + 4},
                                {centre.x - 4, centre.y}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(diamond.devicePoints[i].x, expected[i].x) << i;
    EXPECT_EQ(diamond.devicePoints[i].y, expected[i].y) << i;
  }
  EXPECT_EQ(diamond.cursorId, CHandlePoint::kCrossCursor);
  EXPECT_EQ(diamond.cursorPriority, 2);
  EXPECT_EQ(diamond.tag, -1);
}

TEST_F(HandlePointTest, SplitHandleOnAHorizontalLineStandsAcrossIt) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0x10;
  const double angle = 0.0;
  const CSplitHandlePoint split(SPoint(1000, 1000), angle, flags, 32644, 3, sdc, 9);
  const auto& p = split.devicePoints;
  // Both strokes are vertical, 7 + 10 pixels long, one square apart.
  EXPECT_EQ(p[0].x, p[1].x);
  EXPECT_EQ(p[3].x, p[2].x);
  // The 17 pixels are a square's width, 7, plus 10.
  EXPECT_EQ(std::abs(p[1].y - p[0].y), 17);
  EXPECT_EQ(std::abs(p[3].x - p[0].x), 7);
  EXPECT_EQ(split.anchor, SPoint(1000, 1000));
  EXPECT_EQ(split.roleFlags, 0x10u);
  EXPECT_TRUE(split.HitTest(SPoint(1000, 1000)));
  // The square ends 35 units from the centre, so a point 60 above it can be hit thanks to the
  // longer strokes alone.
  EXPECT_TRUE(split.HitTest(SPoint(1000, 1060)));  // along the strokes, past the square
  // Sideways the strokes stand about 35 units from the centre, so 70 is well outside.
  EXPECT_FALSE(split.HitTest(SPoint(1070, 1000)));
}

TEST_F(HandlePointTest, ThinBarIsStillASquareThickAndThreeSquaresLong) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0;
  const double angle = 0.0;
  const CBarHandlePoint bar(SPoint(1000, 1000), angle, flags, 32644, sdc, 10);
  // The pen is two pixels thinner than the square, 5 against 7.
  EXPECT_EQ(bar.devicePenWidth + 2, 7);
  const double length = std::hypot(bar.devicePoints[1].x - bar.devicePoints[0].x,
                                   bar.devicePoints[1].y - bar.devicePoints[0].y);
  // Three squares of 7 pixels make 21; rounding of the end points may lengthen the bar, so this is
  // a lower bound.
  EXPECT_GE(length, 21.0);
  EXPECT_EQ(bar.devicePoints[0].x, bar.devicePoints[1].x);  // across the horizontal line
  EXPECT_EQ(bar.cursorPriority, 2);
  EXPECT_EQ(bar.index, 1);
  // t = min(70 - 20, 2 * 10): the axis takes points within 10 units.
  EXPECT_EQ(bar.logicalThickness, 20);
  // The thickness of 20 is split over both sides, so x 1010 is the last unit that hits and 1011
  // misses. The 50 units along the bar lie within its length.
  EXPECT_TRUE(bar.HitTest(SPoint(1010, 1050)));
  EXPECT_FALSE(bar.HitTest(SPoint(1011, 1000)));
}

TEST_F(HandlePointTest, ArrowPointsAwayFromTheLine) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0;
  const double angle = 0.0;
  const CArrowHandlePoint arrow(SPoint(1000, 1000), SPoint(5, 5), angle, flags, 32644, 4, 2, sdc);
  const auto& p = arrow.devicePoints;
  EXPECT_EQ(p[0].x, p[1].x);
  // The tip lies one square off the base, level with its middle.
  EXPECT_EQ(std::abs(p[2].x - p[0].x), 7);
  // Doubling the tip avoids halving the sum of the base ends; a difference of 1 allows for a
  // middle that falls between two pixels.
  EXPECT_LE(std::abs(2 * p[2].y - p[0].y - p[1].y), 1);
  EXPECT_TRUE(arrow.HitTest(SPoint((arrow.logicalPoints[0].x + arrow.logicalPoints[2].x) / 2,
                                   (arrow.logicalPoints[0].y + arrow.logicalPoints[1].y) / 2)));
  // This corner has the tip's x and a base end's y. It lies in the box around the arrow but
  // outside the triangle, so the hit test must follow the real outline.
  EXPECT_FALSE(arrow.HitTest(SPoint(arrow.logicalPoints[2].x, arrow.logicalPoints[0].y)));
  EXPECT_EQ(arrow.Qry_Flag(), 0u);
}

TEST_F(HandlePointTest, DrawsInDevicePixels) {
  SDC& sdc = Sdc();
  const std::uint32_t flags = 0;
  CRectHandlePoint rect(SPoint(1000, 1000), SPoint(), flags, 32512, 3, 1, sdc, -1);
  const double angle = 0.0;
  CSplitHandlePoint split(SPoint(3000, 3000), angle, flags, 32644, 3, sdc, -1);
  SDCExtLogPen black;
  black.pen.color = 0;
  sdc.SelectPen(black);
  const auto channel = [](std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; };
  // The limits leave room for edge pixels that are not pure black, and likewise for green below.
  const auto dark = [&](std::uint32_t argb) {
    return channel(argb, 0) < 100 && channel(argb, 8) < 100 && channel(argb, 16) < 100;
  };
  const auto green = [&](std::uint32_t argb) {
    return channel(argb, 8) > 200 && channel(argb, 0) < 100 && channel(argb, 16) < 100;
  };
  // Handles draw themselves in device pixels, so the logical mapping is taken off for the drawing
  // and put back after it. The measured box is compared in logical units.
  sdc.ResetMapping();
  rect.Rira(sdc);
  sdc.RestoreMapping();
  LRect box;
  ASSERT_TRUE(BoxOf(dark, box));
  // Right and bottom sides of the device square are excluded.
  EXPECT_NEAR(box.left, rect.logicalSquare.left, kLuPerPixel);
  EXPECT_NEAR(box.top, rect.logicalSquare.top, kLuPerPixel);
  // Since the bottom side is not painted, the lowest dark row is expected one pixel, 10 units,
  // above the square's edge.
  EXPECT_NEAR(box.bottom, rect.logicalSquare.bottom + kLuPerPixel, kLuPerPixel);
  // No green before the split handle is drawn, so the green box found next belongs to that handle
  // alone.
  EXPECT_FALSE(BoxOf(green, box));

  sdc.ResetMapping();
  split.Rira(sdc);
  sdc.RestoreMapping();
  ASSERT_TRUE(BoxOf(green, box));
  EXPECT_GT(box.left, 2000);
  // The strokes are 17 pixels long, about 170 units, against the 70 of a square.
  EXPECT_GT(box.top - box.bottom, rect.SquareWidth());  // the strokes reach past the square
}

TEST_F(HandlePointTest, CacheThinsOverlappingNeighboursWithTheirGroups) {
  struct Case {
    const char* name;
    std::vector<HandleSetup> setups;
    std::vector<std::int32_t> kept;
  };
  // In the first case 1010 overlaps 1000 and goes as the later one; its group 7 takes 3000 along,
  // although that handle overlaps nothing and has a higher priority. In the third case both
  // squares end at 1035 (1000 + 35 and 1070 - 35), which counts as overlapping; at 1080 a gap of
  // 10 units is left and both stay.
  const Case cases[] = {
      {"equal priorities: the later goes with its group",
       {{SPoint(1000, 1000), 2, 0},
        {SPoint(1010, 1000), 2, 7},
        {SPoint(2000, 1000), 2, 0},
        {SPoint(3000, 1000), 3, 7}},
       {1000, 2000}},
      {"the lower priority goes, earlier or later",
       {{SPoint(1000, 1000), 2, 0},
        {SPoint(1020, 1000), 3, 0},
        {SPoint(2000, 1000), 3, 0},
        {SPoint(2020, 1000), 2, 0}},
       {1020, 2000}},
      {"squares that only touch overlap",
       {{SPoint(1000, 1000), 2, 0}, {SPoint(1070, 1000), 2, 0}},
       {1000}},
      {"apart", {{SPoint(1000, 1000), 2, 0}, {SPoint(1080, 1000), 2, 0}}, {1000, 1080}},
  };
  SDC& sdc = Sdc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new shape for each case starts with an empty cache.
    kHandleShape shape;
    shape.setups = c.setups;
    const ksHandleCache* cache = shape.GetStyle().EnsureHandleCache(shape, sdc);
    EXPECT_EQ(KeptX(*cache), c.kept);
  }
}

TEST_F(HandlePointTest, TouchModeWidensTheLaterSquareForThinning) {
  SDC& sdc = Sdc();
  kHandleShape shape;
  // At normal size the squares end at 1035 and begin at 1105, so both stay.
  shape.setups = {{SPoint(1000, 1000), 2, 0}, {SPoint(1140, 1000), 2, 0}};
  EXPECT_EQ(KeptX(*shape.GetStyle().EnsureHandleCache(shape, sdc)),
            (std::vector<std::int32_t>{1000, 1140}));
  TouchMode();
  // The same shape is asked again and gives another result: the handles are worked out anew and
  // not answered from the first call.
  EXPECT_EQ(KeptX(*shape.GetStyle().EnsureHandleCache(shape, sdc)),
            (std::vector<std::int32_t>{1000}));
}

TEST_F(HandlePointTest, HandleAtAnswersTheLaterHandlesAnchor) {
  SDC& sdc = Sdc();
  ksHandleCache cache;
  SPoint anchor(-1, -1);
  EXPECT_FALSE(cache.Qry_HandleAt(SPoint(1000, 1000), anchor));
  const std::uint32_t flags = 0;
  cache.Handles.push_back(std::make_unique<CRectHandlePoint>(SPoint(1000, 1000), SPoint(1, 1),
                                                             flags, 1, 3, 1, sdc, -1));
  cache.Handles.push_back(std::make_unique<CRectHandlePoint>(SPoint(1020, 1000), SPoint(2, 2),
                                                             flags, 1, 2, 2, sdc, -1));
  // The point lies in both squares, 965 to 1035 and 985 to 1055. The handle added later wins
  // although its priority is lower, 2 against 3, so the order in the cache decides here.
  EXPECT_TRUE(cache.Qry_HandleAt(SPoint(1010, 1000), anchor));
  EXPECT_EQ(anchor, SPoint(2, 2));
  // 980 lies left of the second square, which begins at 985, so the search falls back to the first
  // handle.
  EXPECT_TRUE(cache.Qry_HandleAt(SPoint(980, 1000), anchor));
  EXPECT_EQ(anchor, SPoint(1, 1));
  // The anchor is set back to a value that no handle has, to show that a miss leaves the caller's
  // variable untouched.
  anchor = SPoint(-1, -1);
  EXPECT_FALSE(cache.Qry_HandleAt(SPoint(1200, 1000), anchor));
  EXPECT_EQ(anchor, SPoint(-1, -1));
}

}  // namespace
}  // namespace model_shape_handle_point_test
