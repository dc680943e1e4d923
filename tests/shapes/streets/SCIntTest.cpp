// Crossing areas: hit tests, distance and bounds of the quadrilateral, geometry, the take-over
// of a rebuilt area's settings, the trim of a side to a square, and the outlines drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/geom/Matrix.h"
#include "shapes/streets/SCInt.h"

namespace shapes_streets_sc_int_test {
namespace {

// An area across a street along x from 100 to 220, 120 wide.
std::unique_ptr<kSCInt> Across(std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t c,
                               std::int32_t d, std::uint8_t endKind) {
  // The first boundary stands at x 100 and the second at x 220, both running from y -60 to 60, so
  // the middle of the area is (160, 0). Tests that pass 0 for ids and the end kind's plain value
  // look at geometry alone.
  auto area = std::make_unique<kSCInt>();
  area->SetId(id);
  area->firstIds[0] = a;
  area->firstIds[1] = b;
  area->secondIds[0] = c;
  area->secondIds[1] = d;
  area->endKind = endKind;
  area->firstBoundary = olLn(SPoint(100, -60), SPoint(100, 60));
  area->secondBoundary = olLn(SPoint(220, -60), SPoint(220, 60));
  return area;
}

TEST(SCInt, HitsInsideTheQuadrilateralOnly) {
  const auto owned = Across(1, 1, 2, 3, 4, kSCInt::kInside);
  const kSCInt& area = *owned;
  const struct Case {
    const char* name;
    SPoint point;
    bool hit;
  } cases[] = {
      {"middle", SPoint(160, 0), true},
      {"near the second side", SPoint(218, 55), true},
      {"before the first side", SPoint(95, 0), false},
      {"beyond the street's edge", SPoint(160, 70), false},
  };
  // The tolerance of 10 does not widen the area: (95, 0) lies just 5 before the first side and
  // still has to miss.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(area.Qry_HitOutline(c.point, 10.0), c.hit);
  }
  // An inside point does not measure as zero. From x 130 the nearest side is the first boundary,
  // 130 - 100 = 30, and from x 300 it is the second, 300 - 220 = 80.
  EXPECT_DOUBLE_EQ(area.Qry_Distance(SPoint(130, 0)), 30.0);
  EXPECT_DOUBLE_EQ(area.Qry_Distance(SPoint(300, 0)), 80.0);
  // The rectangle is given as left, top, right, bottom with y growing upward, so top 60 is the
  // larger value.
  EXPECT_EQ(area.Qry_BoundRect(), (LRect{100, 60, 220, -60}));
}

TEST(SCInt, GeometryMovesBothBoundariesAndDragsDoNothing) {
  const auto owned = Across(1, 0, 0, 0, 0, kSCInt::kInside);
  kSCInt& area = *owned;
  // The steps below build on one another, so each expected point starts from the result of the
  // step before.
  area.Offset(10, 5);
  EXPECT_EQ(area.firstBoundary.Qry_StartPoint(), SPoint(110, -55));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(230, 65));
  // Halves end up nearer zero on both signs: -55 * 0.5 = -27.5 gives -27, and 65 * 0.5 = 32.5
  // gives 32.
  area.Scale(0.5);
  EXPECT_EQ(area.firstBoundary.Qry_StartPoint(), SPoint(55, -27));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(115, 32));
  area.FlipHorizontalAbout(0);
  EXPECT_EQ(area.firstBoundary.Qry_StartPoint().x, -55);
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint().x, -115);
  // The far offset would show in any coordinate it reached, while the boundary stays at -115.
  area.DragOffset(SPoint(999, 999));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint().x, -115);
}

TEST(SCInt, TakeOverKeepsTheUsersChoiceAndTheId) {
  using Options = kSCInt::OptionsMap;
  constexpr std::uint32_t kBoth = kSCInt::kFlagAutoSuppress | kSCInt::kFlagMade;
  // Previous areas: 40 with the user's choice (automatic off, stripes shown), 41 automatic.
  const auto chosenArea = Across(40, 1, 2, 3, 4, kSCInt::kInside);
  kSCInt& chosen = *chosenArea;
  // Clearing both bits first leaves kFlagMade as the only one of the two that is set, whatever a
  // new area starts with.
  chosen.SetFlag(kSCInt::kFlagWord, kBoth, false);
  chosen.SetFlag(kSCInt::kFlagWord, kSCInt::kFlagMade, true);
  // The cases start with 1, so a 0 afterwards can only have come from this earlier area.
  chosen.suppressStripes = 0;
  const auto automaticArea = Across(41, 5, 6, 0, 0, kSCInt::kTouchesEnd);
  kSCInt& automatic = *automaticArea;
  automatic.SetFlag(kSCInt::kFlagWord, kBoth, true);
  automatic.suppressStripes = 0;
  // The chosen area is second, so finding it takes a search past the first entry.
  std::vector<kSCInt*> previous{&automatic, &chosen};

  // The ids go in as first pair, then second pair. The fields id, flags and suppressAfter are
  // expected after the take-over, and an id of 0 means that nothing matched.
  const struct Case {
    const char* name;
    std::int32_t ids[4];
    std::uint8_t endKind;
    std::uint8_t suppress;
    Options options;
    std::int32_t id;
    std::uint32_t flags;
    std::uint8_t suppressAfter;
  } cases[] = {
      {"no match, inside", {9, 9, 9, 9}, kSCInt::kInside, 1, {}, 0, kBoth, 1},
      {"no match, at the end", {9, 9, 0, 0}, kSCInt::kTouchesEnd, 1, {}, 0, kSCInt::kFlagMade, 1},
      {"the user's choice survives",
       {1, 2, 3, 4},
       kSCInt::kInside,
       1,
       {},
       40,
       kSCInt::kFlagMade,
       0},
      {"automatic: decided again", {5, 6, 0, 0}, kSCInt::kTouchesEnd, 1, {}, 41, kBoth, 1},
      {"the same ids in another order do not match",
       {2, 1, 3, 4},
       kSCInt::kInside,
       1,
       {},
       0,
       kBoth,
       1},
      {"legacy, any case", {9, 9, 9, 9}, kSCInt::kInside, 1, {{L"legacyIsect", L"TRUE"}}, 0, 0, 1},
      {"legacy on a match keeps the id",
       {1, 2, 3, 4},
       kSCInt::kInside,
       1,
       {{L"legacyIsect", L"true"}},
       40,
       0,
       0},
      {"legacy false", {9, 9, 9, 9}, kSCInt::kInside, 1, {{L"legacyIsect", L"no"}}, 0, kBoth, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = Across(0, c.ids[0], c.ids[1], c.ids[2], c.ids[3], c.endKind);
    kSCInt& area = *made;
    area.suppressStripes = c.suppress;
    // A match hands over the id. With ids 1, 2, 3, 4 the area becomes 40 and its stripes go from 1
    // to the user's 0, while 5, 6, 0, 0 becomes 41 but keeps its own 1, because area 41 is
    // automatic. The legacy option then leaves the flags at 0, even on a match.
    area.TakeOver(previous, c.options);
    EXPECT_EQ(area.GetId(), c.id);
    // The full mask compares the whole flag word, so a stray extra bit fails too.
    EXPECT_EQ(area.Qry_Flag(kSCInt::kFlagWord, 0xFFFFFFFFu), c.flags);
    EXPECT_EQ(area.suppressStripes, c.suppressAfter);
  }
}

TEST(SCInt, TrimSideToSquare) {
  using Points = std::vector<SPoint>;
  const struct Case {
    const char* name;
    Points points;
    Points trimmed;
  } cases[] = {
      {"long sides drawn in",
       {SPoint(0, 0), SPoint(0, 300), SPoint(100, 250), SPoint(100, 0)},
       {SPoint(0, 0), SPoint(0, 100), SPoint(100, 100), SPoint(100, 0)}},
      {"already square",
       {SPoint(0, 0), SPoint(0, 100), SPoint(100, 100), SPoint(100, 0)},
       {SPoint(0, 0), SPoint(0, 100), SPoint(100, 100), SPoint(100, 0)}},
      {"wider than long",
       {SPoint(0, 0), SPoint(0, 50), SPoint(200, 50), SPoint(200, 0)},
       {SPoint(0, 0), SPoint(0, 50), SPoint(200, 50), SPoint(200, 0)}},
      {"three points",
       {SPoint(0, 0), SPoint(0, 300), SPoint(10, 0)},
       {SPoint(0, 0), SPoint(0, 300), SPoint(10, 0)}},
  };
  // The line from the first to the last point sets the limit. When it is 100 wide, the middle
  // points at y 300 and 250 both come down to 100; when it is 200 wide, a depth of 50 is left
  // alone. A list of three points comes back unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trim works in place and the cases are const, so it gets a copy.
    Points points = c.points;
    kSCInt::TrimSideToSquare(points);
    EXPECT_EQ(points, c.trimmed);
  }
}

class SCIntDraw : public test::SDCImageFixture {
 protected:
  // Counts the pixels that are not white; both ends of each range are included.
  int InkedIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    int count = 0;
    for (std::int32_t y = bottom; y <= top; ++y) {
      for (std::int32_t x = left; x <= right; ++x) count += ColourAt(x, y) != 0xFFFFFF ? 1 : 0;
    }
    return count;
  }
};

TEST_F(SCIntDraw, TheActiveAndSelectionOutlinesAreTheTwoBoundariesAlone) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    SDC& dc = MakeSdc(300, 200, 1);
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{1, 0}, 0x000000};
    pen.dashUnit = 1;
    dc.SelectPen(pen);
    kSCInt area;
    area.firstBoundary = olLn(SPoint(100, 20), SPoint(100, 180));
    area.secondBoundary = olLn(SPoint(220, 20), SPoint(220, 180));
    // Both outlines have to meet the same expectations, so one body serves the two calls.
    if (active) {
      area.RiraActive(dc);
    } else {
      area.RiraSelected(dc, 0);
    }
    // Rows 30 to 170 are 141 rows, all crossed by the boundary from 20 to 180. The band is three
    // pixels wide to allow for rounding, and the limit of 130 forgives a few missed rows.
    EXPECT_GT(InkedIn(99, 101, 30, 170), 130);
    EXPECT_GT(InkedIn(219, 221, 30, 170), 130);
    // Neither the other two sides nor the inside.
    EXPECT_EQ(InkedIn(110, 210, 1, 200), 0);
  }
}

}  // namespace
}  // namespace shapes_streets_sc_int_test
