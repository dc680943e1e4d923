// The crossing collections on stripe lines: the hidden ranges of the crossing areas on an inner
// stripe's main line and on a base line, their joining, the stripe ends recorded on the areas;
// the crossing counter; the break line's place along the street's axis.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/figure/Line.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetIntersectColls.h"
#include "shapes/streets/StrpPtrn.h"
#include "support/SPointPrint.h"

namespace shapes_streets_crossing_zones_test {
namespace {

// A boundary across the stripe line y = 0 at x; off the line when x is negative.
olLn Across(std::int32_t x) {
  // The boundary keeps its x but runs from y 100 to 300, so it misses y = 0 although that x lies
  // within the stripe's length. Zero counts as on the line: a boundary at the very start is a real
  // crossing at length 0, not a missing one.
  if (x < 0) return olLn(SPoint(-x, 100), SPoint(-x, 300));
  return olLn(SPoint(x, -60), SPoint(x, 60));
}

// Fields not set here keep the values of a fresh area. The tests that expect ranges rely on
// suppressStripes being on by default; a test that wants the stripes kept must clear it.
std::unique_ptr<kSCInt> Area(std::uint8_t endKind, std::int32_t firstX, std::int32_t secondX) {
  auto area = std::make_unique<kSCInt>();
  area->endKind = endKind;
  area->firstBoundary = Across(firstX);
  area->secondBoundary = Across(secondX);
  return area;
}

// Lengths along the stripe line from its start. The stripes here begin at x = 0 and run along x,
// so a length equals the x of the crossing.
struct Range {
  double start;
  double end;
};

// Compares in order, so the expected ranges must be listed as the collection holds them. The total
// is the length of the whole line, which each zone carries beside its own range.
void ExpectRanges(const kZoneArray& zones, const std::vector<Range>& expected, double total) {
  // A wrong count leaves this helper before the loop can index past the shorter list; the calling
  // test still runs on.
  ASSERT_EQ(zones.size(), expected.size());
  for (std::size_t i = 0; i < zones.size(); ++i) {
    EXPECT_DOUBLE_EQ(zones[i]->start, expected[i].start) << i;
    EXPECT_DOUBLE_EQ(zones[i]->end, expected[i].end) << i;
    EXPECT_DOUBLE_EQ(zones[i]->lineLength, total) << i;
  }
}

TEST(StripeCrossingZones, EachEndKindGivesItsRangeOnTheLine) {
  // An area touching an end uses one boundary only, and the table gives the other a misleading
  // place. At the start, 900 is ignored and 300 ends the range; at the end, 100 is ignored and 700
  // begins it.
  const struct Case {
    const char* name;
    std::uint8_t endKind;
    std::int32_t firstX;  // negative: the boundary misses the line
    std::int32_t secondX;
    std::vector<Range> ranges;
  } cases[] = {
      {"at the start: from 0 to the second boundary", kSCInt::kTouchesStart, 900, 300, {{0, 300}}},
      {"at the start, second boundary missing", kSCInt::kTouchesStart, 900, -300, {}},
      {"at the start, second boundary at the line's start", kSCInt::kTouchesStart, 900, 0, {}},
      {"at the end: from the first boundary to the end",
       kSCInt::kTouchesEnd,
       700,
       100,
       {{700, 1000}}},
      {"at the end, first boundary missing", kSCInt::kTouchesEnd, -700, 100, {}},
      {"inside: between the boundaries", kSCInt::kInside, 200, 500, {{200, 500}}},
      {"inside, first boundary missing: from 0", kSCInt::kInside, -200, 500, {{0, 500}}},
      {"inside, second boundary missing: to the end", kSCInt::kInside, 200, -500, {{200, 1000}}},
      {"inside, both missing: the whole line", kSCInt::kInside, -200, -500, {{0, 1000}}},
      {"inside, boundaries the wrong way round", kSCInt::kInside, 500, 200, {}},
      {"inside, boundaries equal", kSCInt::kInside, 400, 400, {}},
      {"no end kind", 0, 200, 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stripe for each case, so that no range carries over from the case before.
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    const auto areaOwned = Area(c.endKind, c.firstX, c.secondX);
    kSCInt& area = *areaOwned;
    kInnerStripeIntersectColl inner(stripe);
    // The 40 is the setback used for recorded stripe ends and the 100 is the join distance. With a
    // null next area there is nothing to join, so neither affects the ranges here.
    inner.AddCrossingZone(area, 40.0, nullptr, 100.0);
    ExpectRanges(inner.Qry_Zones(), c.ranges, 1000.0);
    EXPECT_DOUBLE_EQ(inner.base1, 0.0);
    EXPECT_DOUBLE_EQ(inner.base2, 0.0);

    // The axis collection measures on the base line, not the main line. Giving it the same
    // 1000-long course lets one table of expected ranges serve both collections.
    stripe.BaseLine().SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
    kAxisExtensionIntersectColl axis(stripe);
    axis.AddCrossingZone(area);
    ExpectRanges(axis.Qry_Zones(), c.ranges, 1000.0);
  }
}

TEST(StripeCrossingZones, AnAreaThatKeepsItsStripesHidesNothing) {
  kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
  // This divider kind would make the inner collection record stripe ends, so the empty list
  // checked below comes from suppressStripes and not from a missing divider.
  stripe.SetAdjacentDividerKind(1);
  const auto areaOwned = Area(kSCInt::kInside, 200, 500);
  kSCInt& area = *areaOwned;
  area.suppressStripes = 0;
  kInnerStripeIntersectColl inner(stripe);
  inner.AddCrossingZone(area, 40.0, nullptr, 100.0);
  kAxisExtensionIntersectColl axis(stripe);
  axis.AddCrossingZone(area);
  EXPECT_TRUE(inner.Qry_Zones().empty());
  EXPECT_TRUE(axis.Qry_Zones().empty());
  EXPECT_TRUE(area.secondSideEnds.empty());
  // With no range collected there is nothing to apply, which the call reports as false.
  EXPECT_FALSE(inner.JoinAndApplyZones());
}

// The first range ends at 300, so the gap is nextFirstX - 300. Joining needs a gap strictly below
// the distance: 20 against 50 joins to 200 .. 500, while 50 against 50 leaves two ranges. A next
// area that keeps its stripes is not joined however small the gap, as it has no range of its own.
TEST(StripeCrossingZones, RangesOfCloseAreasJoinOnTheInnerLineOnly) {
  const struct Case {
    const char* name;
    std::int32_t nextFirstX;
    double joinDistance;
    bool nextSuppresses;
    std::vector<Range> joined;
  } cases[] = {
      {"gap under the join distance", 320, 50.0, true, {{200, 500}}},
      {"gap equal to the join distance", 350, 50.0, true, {{200, 300}, {350, 500}}},
      {"gap over the join distance", 320, 10.0, true, {{200, 300}, {320, 500}}},
      {"next area keeps its stripes", 320, 50.0, false, {{200, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    const auto firstOwned = Area(kSCInt::kInside, 200, 300);
    kSCInt& first = *firstOwned;
    const auto secondOwned = Area(kSCInt::kInside, c.nextFirstX, 500);
    kSCInt& second = *secondOwned;
    second.suppressStripes = c.nextSuppresses ? 1 : 0;
    kInnerStripeIntersectColl inner(stripe);
    // Areas are added in order along the line, each with the one that follows, because the join
    // depends on that area's boundary and on its suppressStripes. The last gets null.
    inner.AddCrossingZone(first, 40.0, &second, c.joinDistance);
    inner.AddCrossingZone(second, 40.0, nullptr, c.joinDistance);
    EXPECT_TRUE(inner.JoinAndApplyZones());
    ExpectRanges(stripe.MainLine().Qry_Breaks(), c.joined, 1000.0);
    // Applying hands the ranges over to the main line and leaves the collection empty.
    EXPECT_TRUE(inner.Qry_Zones().empty());
  }
}

// The gaps are 10, 20 and 200 against a distance of 50. The first two chain three areas into 100
// .. 600, though only neighbours are ever compared; the third leaves 800 .. 900 alone.
TEST(StripeCrossingZones, ARunOfJoinedRangesBecomesOne) {
  kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
  const std::unique_ptr<kSCInt> areas[] = {
      Area(kSCInt::kInside, 100, 200), Area(kSCInt::kInside, 210, 400),
      Area(kSCInt::kInside, 420, 600), Area(kSCInt::kInside, 800, 900)};
  kInnerStripeIntersectColl inner(stripe);
  for (int i = 0; i < 4; ++i) {
    // The index test keeps the last area from reading past the array.
    inner.AddCrossingZone(*areas[i], 0.0, i < 3 ? areas[i + 1].get() : nullptr, 50.0);
  }
  ASSERT_TRUE(inner.JoinAndApplyZones());
  ExpectRanges(stripe.MainLine().Qry_Breaks(), {{100, 600}, {800, 900}}, 1000.0);
}

// The gap of 5 is smaller than those joined on the main line above, yet both ranges stay. The axis
// collection's AddCrossingZone takes neither a next area nor a join distance.
TEST(StripeCrossingZones, BaseLineRangesAreNeverJoined) {
  kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
  stripe.BaseLine().SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  const auto firstOwned = Area(kSCInt::kInside, 200, 300);
  kSCInt& first = *firstOwned;
  const auto secondOwned = Area(kSCInt::kInside, 305, 500);
  kSCInt& second = *secondOwned;
  kAxisExtensionIntersectColl axis(stripe);
  axis.AddCrossingZone(first);
  axis.AddCrossingZone(second);
  for (const auto& zone : axis.Qry_Zones()) EXPECT_FALSE(zone->marked);
  EXPECT_TRUE(axis.ApplyZones());
  ExpectRanges(stripe.BaseLine().Qry_Breaks(), {{200, 300}, {305, 500}}, 1000.0);
  // The axis collection writes to the base line only.
  EXPECT_TRUE(stripe.MainLine().Qry_Breaks().empty());
}

// A recorded side holds two points: the range end, then a point one setback into the hidden range,
// so 200 gives 240 and 500 gives 460. An area touching the start has no first side to record, and
// one touching the end no second.
TEST(StripeCrossingZones, StripeEndsAreRecordedBesideRaisedAndPaintedDividers) {
  const struct Case {
    const char* name;
    std::int32_t dividerKind;
    std::uint8_t endKind;
    std::vector<SPoint> firstEnds;
    std::vector<SPoint> secondEnds;
  } cases[] = {
      {"raised divider, inside",
       1,
       kSCInt::kInside,
       {SPoint(200, 0), SPoint(240, 0)},
       {SPoint(500, 0), SPoint(460, 0)}},
      {"painted divider, at the start",
       3,
       kSCInt::kTouchesStart,
       {},
       {SPoint(500, 0), SPoint(460, 0)}},
      {"painted divider, at the end", 3, kSCInt::kTouchesEnd, {SPoint(200, 0), SPoint(240, 0)}, {}},
      {"two-way left-turn lane", 2, kSCInt::kInside, {}, {}},
      {"no divider", 0, kSCInt::kInside, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    stripe.SetAdjacentDividerKind(c.dividerKind);
    const auto areaOwned = Area(c.endKind, 200, 500);
    kSCInt& area = *areaOwned;
    kInnerStripeIntersectColl inner(stripe);
    inner.AddCrossingZone(area, 40.0, nullptr, 50.0);
    EXPECT_EQ(area.firstSideEnds, c.firstEnds);
    EXPECT_EQ(area.secondSideEnds, c.secondEnds);
    // A first record sets the side's style to the line's kind there (single solid).
    EXPECT_EQ(area.firstEndStyle, 1);
    EXPECT_EQ(area.secondEndStyle, 1);
  }
}

// In these cases the style becomes 3 only when the old style and the line are both double. It
// stays 0 when neither shows anything, and is 1 otherwise.
TEST(StripeCrossingZones, ASecondStripeEndFoldsTheStyleAndSquaresTheSide) {
  const struct Case {
    const char* name;
    std::uint16_t oldStyle;
    std::uint16_t lineKind;
    std::uint16_t style;
  } cases[] = {
      {"both double", kStrpPtrn::kDoubleSolid, kStrpPtrn::kDoubleDash, 3},
      {"old double, line single", kStrpPtrn::kDashSolid, kStrpPtrn::kSingleSolid, 1},
      {"old none, line double", 0, kStrpPtrn::kSolidDash, 1},
      {"old none, line invisible", 0, kStrpPtrn::kInvisible, 0},
      {"old single, line invisible", 1, kStrpPtrn::kInvisible, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe(SPoint(0, -100), SPoint(1000, -100));
    kStrpPtrn pattern;
    pattern.pattern = c.lineKind;
    // The pattern must be on the main line before the area is added, since the fold reads the
    // line's kind at that moment.
    stripe.MainLine().SetPattern(pattern);
    stripe.SetAdjacentDividerKind(1);
    auto owned = std::make_unique<kSCInt>();
    kSCInt& area = *owned;
    area.endKind = kSCInt::kTouchesStart;
    area.secondBoundary = olLn(SPoint(500, -200), SPoint(500, 200));
    // The other stripe's end, 100 away across the street, with its setback point 150 back.
    area.secondSideEnds = {SPoint(500, 0), SPoint(350, 0)};
    // Two points and a style already on the side make the coming call a second record, which folds
    // and squares instead of starting afresh.
    area.secondEndStyle = c.oldStyle;
    kInnerStripeIntersectColl inner(stripe);
    inner.AddCrossingZone(area, 60.0, nullptr, 50.0);
    EXPECT_EQ(area.secondEndStyle, c.style);
    // Offset point (440, -100) first, then the range end; both setbacks are then drawn in to
    // the width between the stripes.
    const std::vector<SPoint> squared = {SPoint(500, 0), SPoint(400, 0), SPoint(400, -100),
                                         SPoint(500, -100)};
    // The stripes lie 100 apart, so both setbacks become 100: the old one shrinks from 150 and the
    // new one grows from 60, both ending at x = 400. Adding the new pair setback first makes the
    // four points run round the square in order.
    EXPECT_EQ(area.secondSideEnds, squared);
  }
}

TEST(IntersectCounter, CountsEveryCrossing) {
  const struct Case {
    const char* name;
    olLn other;
    std::uint32_t count;
  } cases[] = {
      {"crossing", olLn(SPoint(50, -50), SPoint(50, 50)), 1},
      {"touching at an end", olLn(SPoint(100, 0), SPoint(100, 50)), 1},
      {"apart", olLn(SPoint(150, -50), SPoint(150, 50)), 0},
      {"parallel", olLn(SPoint(0, 10), SPoint(100, 10)), 0},
  };
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kIntersectCounter counter;
    // Both calls below add to the same count, so it must start at zero, and the expected value is
    // doubled.
    counter.count = 0;
    line.IntersectWith2(c.other, counter, false);
    line.IntersectWithLine(c.other, counter, false);
    EXPECT_EQ(counter.count, 2 * c.count);
  }
}

// The position is a length from the axis's start. From (100, -50) to (400, 150) the axis is met a
// quarter of the way, at x = 175, where the midpoint would give 250; on the reversed axis that is
// 1000 - 175 = 825. Halving -101 toward zero gives -50, hence 950 from a start at -1000. A
// midpoint at x = 1300 is held to the axis's end.
TEST(BreakLine, StandsAtTheAxisCrossingOrNearTheMidpoint) {
  const struct Case {
    const char* name;
    olLn axis;
    SPoint a;
    SPoint b;
    double position;
  } cases[] = {
      {"crossing the axis: the crossing, not the midpoint", olLn(SPoint(0, 0), SPoint(1000, 0)),
       SPoint(100, -50), SPoint(400, 150), 175.0},
      {"beside the axis: the midpoint's nearest point", olLn(SPoint(0, 0), SPoint(1000, 0)),
       SPoint(100, 20), SPoint(301, 60), 200.0},
      {"midpoint halved toward zero", olLn(SPoint(-1000, 0), SPoint(1000, 0)), SPoint(0, 30),
       SPoint(-101, 10), 950.0},
      {"beyond the axis's end", olLn(SPoint(0, 0), SPoint(1000, 0)), SPoint(1200, 20),
       SPoint(1400, 60), 1000.0},
      {"axis running the other way", olLn(SPoint(1000, 0), SPoint(0, 0)), SPoint(100, -50),
       SPoint(400, 150), 825.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kBrkLn line(kBrkLn::kBetween, c.axis, c.a, 7, c.b, 9, 1);
    EXPECT_DOUBLE_EQ(line.position, c.position);
    // The points stay as given even where the position is held to the axis: (1200, 20) is kept
    // beside a position of 1000.
    EXPECT_EQ(line.pointA, c.a);
    EXPECT_EQ(line.pointB, c.b);
    EXPECT_EQ(line.idA, 7);
    EXPECT_EQ(line.idB, 9);
    EXPECT_EQ(line.directionFlag, 1);
    EXPECT_EQ(line.kind, kBrkLn::kBetween);
  }
}

}  // namespace
}  // namespace shapes_streets_crossing_zones_test
