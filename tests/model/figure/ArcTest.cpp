// Tests of the circular arc: bending, ordinate and radius, moving ends, mirroring, dimension
// texts, the mid-point handle, measures against the closed formulas, tracing, derived arcs, the
// stored records, and arcs of direction 1 or 2 stored without a radius.
#include "model/figure/Arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/ModelClasses.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/SPointPrint.h"

namespace model_figure_arc_test {
namespace {

using figure_test::PointsOf;
using figure_test::Straight;

constexpr double kPi = std::numbers::pi;
// Stored as 1, counter-clockwise as 2 and straight as 0. With y pointing up, the arc from (0, 0)
// to (1000, 0) through (500, 500) rises first and so runs clockwise; through (500, -500) it runs
// counter-clockwise.
constexpr std::uint8_t kCw = olArc::kClockwise;
constexpr std::uint8_t kCcw = olArc::kCounterClockwise;
constexpr std::uint8_t kStraight = olArc::kStraight;

// The stored fields of an arc.
struct Fields {
  SPoint start;
  SPoint end;
  std::uint8_t direction;
  // A straight arc has its centre at (0, 0) and radius 0, so these fields are compared for it too;
  // stale values would fail.
  SPoint centre;
  std::int32_t radius;
};

// Compares without tolerance: the fields are whole numbers, so a wanted centre or radius must be
// given as the arc rounds it.
void ExpectFields(const olArc& arc, const Fields& want) {
  EXPECT_EQ(arc.Qry_StartPoint(), want.start);
  EXPECT_EQ(arc.Qry_EndPoint(), want.end);
  EXPECT_EQ(arc.Qry_Direction(), want.direction);
  EXPECT_EQ(arc.Qry_Centre(), want.centre);
  EXPECT_EQ(arc.Qry_Radius(), want.radius);
}

const kScale& PixelScale() {
  // One pixel on paper is one pixel in reality, so the numbers in dimension texts equal the
  // coordinates: a chord of 1000 reads as 1000.
  static const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  return scale;
}

// ---- Bending through a point ----

TEST(ArcBend, ThroughAPoint) {
  // With half chord c and height h, the radius is (c^2 + h^2) / 2h and the centre lies radius
  // minus h on the other side of the chord. For c = 500 and h = 100 that is 260000 / 200 = 1300
  // and a centre 1200 below. A radius under 10 or over 214748364.7 straightens the arc instead.
  const struct {
    const char* name;
    SPoint start;
    SPoint end;
    // Only its height over the chord matters: (900, 250) gives the same arc as (500, 250). Height
    // 0 means straight, also beyond the chord's ends.
    SPoint through;
    Fields want;
  } cases[] = {
      {"500 right of a chord of 1000: half circle, direction 2",
       {0, 0},
       {1000, 0},
       {500, -500},
       {{0, 0}, {1000, 0}, kCcw, {500, 0}, 500}},
      {"500 left of it: direction 1",
       {0, 0},
       {1000, 0},
       {500, 500},
       {{0, 0}, {1000, 0}, kCw, {500, 0}, 500}},
      {"100 left of it: the minor arc",
       {0, 0},
       {1000, 0},
       {500, 100},
       {{0, 0}, {1000, 0}, kCw, {500, -1200}, 1300}},
      {"on the chord line beyond the end",
       {0, 0},
       {1000, 0},
       {2000, 0},
       {{0, 0}, {1000, 0}, kStraight, {0, 0}, 0}},
      {"the chord's middle",
       {0, 0},
       {1000, 0},
       {500, 0},
       {{0, 0}, {1000, 0}, kStraight, {0, 0}, 0}},
      {"250 left of a chord of 1000: radius 625, the centre below the chord",
       {0, 0},
       {1000, 0},
       {500, 250},
       {{0, 0}, {1000, 0}, kCw, {500, -375}, 625}},
      {"250 right of it: the centre above",
       {0, 0},
       {1000, 0},
       {500, -250},
       {{0, 0}, {1000, 0}, kCcw, {500, 375}, 625}},
      {"the height, not the point, counts: its foot on the bisector",
       {0, 0},
       {1000, 0},
       {900, 250},
       {{0, 0}, {1000, 0}, kCw, {500, -375}, 625}},
      {"radius 13 (26 / 2), at least 10",
       {0, 0},
       {10, 0},
       {5, 1},
       {{0, 0}, {10, 0}, kCw, {5, -12}, 13}},
      {"on the short chord", {0, 0}, {10, 0}, {5, 0}, {{0, 0}, {10, 0}, kStraight, {0, 0}, 0}},
      {"radius under 10", {0, 0}, {10, 0}, {5, -5}, {{0, 0}, {10, 0}, kStraight, {0, 0}, 0}},
      {"radius over 214748364.7 (250000000)",
       {0, 0},
       {2000000, 0},
       {1000000, 2000},
       {{0, 0}, {2000000, 0}, kStraight, {0, 0}, 0}},
      {"radius 200001250 under the limit",
       {0, 0},
       {2000000, 0},
       {1000000, 2500},
       {{0, 0}, {2000000, 0}, kCw, {1000000, -199998750}, 200001250}},
      {"nearly flat",
       {0, 0},
       {1000000, 0},
       {500000, 1},
       {{0, 0}, {1000000, 0}, kStraight, {0, 0}, 0}},
      {"ends together", {7, 7}, {7, 7}, {100, 100}, {{7, 7}, {7, 7}, kStraight, {0, 0}, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFields(olArc(c.start, c.end, c.through), c.want);
  }
}

TEST(ArcBend, CurvedArcBentThroughItsChordStraightens) {
  olArc arc({0, 0}, {1000, 0}, SPoint(500, -500));
  ASSERT_FALSE(arc.Qry_IsStraight());
  arc.BendThrough({300, 0});
  ExpectFields(arc, {{0, 0}, {1000, 0}, kStraight, {0, 0}, 0});
}

// ---- Ordinate and the major test ----

TEST(ArcOrdinate, OrdinateAndMajorOfArcsAboutTheOrigin) {
  // Chord from (6, 8) to (-6, 8) on a circle of radius 10: the centre is 8 from the chord.
  const struct {
    const char* name;
    olArc arc;
    // The height of the arc over its chord, without a sign: 10 - 8 = 2 for the short way round and
    // 10 + 8 = 18 for the long one.
    double ordinate;
    // True when the arc is longer than a half circle, which puts the centre on the same side of
    // the chord as the bulge.
    bool major;
  } cases[] = {
      {"short, counter-clockwise", olArc({6, 8}, {-6, 8}, kCcw, {0, 0}), 2.0, false},
      {"long, counter-clockwise", olArc({-6, 8}, {6, 8}, kCcw, {0, 0}), 18.0, true},
      {"long, clockwise", olArc({6, 8}, {-6, 8}, kCw, {0, 0}), 18.0, true},
      {"straight", Straight({0, 0}, {9, 0}), 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.arc.Qry_Ordinate(), c.ordinate);
    EXPECT_EQ(c.arc.Qry_IsMajor(), c.major);
    // The ratio is ordinate over chord, and the curved rows have a chord of 12. The straight row's
    // chord is 9, but 0 divided by either is 0.
    EXPECT_DOUBLE_EQ(c.arc.Qry_OrdinateRatio(), c.ordinate / 12.0);
  }
  // Both ends together leave a chord of 0; the ratio is then 0 instead of a division by it.
  EXPECT_EQ(Straight({3, 3}, {3, 3}).Qry_OrdinateRatio(), 0.0);
}

// The sign means two things. On a straight arc it picks the side, positive being left of start to
// end; on a curved arc positive keeps the present side and negative changes it. So 300 on an arc
// bulging down stays down, and -300 turns it up.
TEST(ArcOrdinate, SetOrdinate) {
  const olArc straight = Straight({0, 0}, {1000, 0});
  const olArc below({0, 0}, {1000, 0}, SPoint(500, -100));
  const struct {
    const char* name;
    olArc arc;
    double ordinate;
    std::uint8_t direction;
    SPoint middle;
  } cases[] = {
      {"+100 bends a straight arc to the left", straight, 100, kCw, {500, 100}},
      {"-100 bends it to the right", straight, -100, kCcw, {500, -100}},
      {"0 straightens", below, 0, kStraight, {500, 0}},
      {"positive keeps a curved arc on its side", below, 300, kCcw, {500, -300}},
      {"negative moves it across", below, -300, kCw, {500, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = c.arc;
    arc.SetOrdinate(c.ordinate);
    EXPECT_EQ(arc.Qry_Direction(), c.direction);
    EXPECT_NEAR(arc.Qry_MidPoint().x, c.middle.x, 1);
    EXPECT_NEAR(arc.Qry_MidPoint().y, c.middle.y, 1);
    // Read back without a sign: the side is held by the direction alone. The tolerance covers the
    // rounding of centre and radius to whole units.
    EXPECT_NEAR(arc.Qry_Ordinate(), std::fabs(c.ordinate), 1.0);
  }
  olArc point = Straight({5, 5}, {5, 5});
  point.SetOrdinate(50);
  ExpectFields(point, {{5, 5}, {5, 5}, kStraight, {0, 0}, 0});
}

// ---- Radius ----

TEST(ArcRadius, SetRadius) {
  // Half the chord is 500, the smallest radius that can reach both ends. 460 is within a tenth
  // below it and is raised to 500; 449 is not, so it is refused and the arc stays as it was.
  const SPoint s(-500, 0);
  const SPoint e(500, 0);
  olArc half(s, e, kCcw, {0, 0});
  // A circle of radius 1000 through both ends has its centre sqrt(1000^2 - 500^2) = 866 from the
  // chord. This arc bulges down, so a centre above makes it the minor arc.
  const olArc minor(s, e, kCcw, {0, 866});
  const struct {
    const char* name;
    olArc arc;
    std::int32_t radius;
    bool accepted;
    // Two centres fit each radius over 500, one on either side. A straight arc gets the one that
    // makes the minor arc, a half circle the one for the major arc, and a curved arc the one
    // nearer to its present centre: from 866, radius 800 gives 624 and not -624.
    Fields want;
  } cases[] = {
      {"more than a tenth under the half chord is refused",
       Straight(s, e),
       449,
       false,
       {s, e, kStraight, {0, 0}, 0}},
      {"within a tenth gives a half circle", Straight(s, e), 460, true, {s, e, kCcw, {0, 0}, 500}},
      {"-1 gives a half circle", Straight(s, e), -1, true, {s, e, kCcw, {0, 0}, 500}},
      {"from straight: the minor arc, direction 2",
       Straight(s, e),
       1000,
       true,
       {s, e, kCcw, {0, 866}, 1000}},
      {"from a half circle: the major arc", half, 1000, true, {s, e, kCcw, {0, -866}, 1000}},
      {"from a half circle of direction 1: the major arc",
       olArc(s, e, kCw, {0, 0}),
       1000,
       true,
       {s, e, kCw, {0, 866}, 1000}},
      {"a curved arc takes the nearer centre", minor, 800, true, {s, e, kCcw, {0, 624}, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = c.arc;
    EXPECT_EQ(arc.SetRadius(c.radius), c.accepted);
    ExpectFields(arc, c.want);
  }
  olArc major = half;
  ASSERT_TRUE(major.SetRadius(1000));
  EXPECT_TRUE(major.Qry_IsMajor());
  EXPECT_NEAR(major.Qry_Ordinate(), 1866, 0.5);
}

// ---- Moving ends ----

TEST(ArcEdit, MovingEnds) {
  const olArc half({-500, 0}, {500, 0}, kCcw, {0, 0});
  {
    SCOPED_TRACE("moving an end of a half circle keeps it a half circle");
    olArc arc = half;
    // The chord grows to 1200, and a half circle over it has radius 600 about its middle, (100,
    // 0).
    arc.SetEnd({700, 0});
    ExpectFields(arc, {{-500, 0}, {700, 0}, kCcw, {100, 0}, 600});
    // The chord from (100, -600) to (700, 0) is slanted, 600 * sqrt(2) long, so the half circle
    // has its centre at (400, -300) and a radius of about 424.
    arc.SetStart({100, -600});
    EXPECT_EQ(arc.Qry_Direction(), kCcw);
    EXPECT_NEAR(arc.Qry_Centre().Distance(SPoint(400, -300)), 0.0, 1.5);
    EXPECT_NEAR(arc.Qry_Radius(), 424, 1);
  }
  {
    SCOPED_TRACE("an end moved onto the other straightens");
    olArc arc = half;
    arc.SetEnd({-500, 0});
    ExpectFields(arc, {{-500, 0}, {-500, 0}, kStraight, {0, 0}, 0});
  }
  {
    SCOPED_TRACE("a straight arc stays straight");
    olArc arc = Straight({0, 0}, {10, 10});
    arc.SetStart({-300, 40});
    ExpectFields(arc, {{-300, 40}, {10, 10}, kStraight, {0, 0}, 0});
  }
  {
    SCOPED_TRACE("handles 2, 3 and 4");
    olArc arc = half;
    std::int32_t a = 0;
    std::int32_t b = 0;
    // Handle 4 is the middle and bends the arc through the point. (500, 0) is on the chord, so
    // this straightens; (0, 500) in the next move gives the upper half circle.
    arc.MoveHandle({500, 0}, 4, 0, 0.0, a, b);
    ExpectFields(arc, {{-500, 0}, {500, 0}, kStraight, {0, 0}, 0});
    arc.MoveHandle({0, 500}, 4, 0, 0.0, a, b);
    ExpectFields(arc, {{-500, 0}, {500, 0}, kCw, {0, 0}, 500});
    // Handle 2 is the start and 3 the end. Each step builds on the one before: the chord now runs
    // from -700 to 500, hence the centre at -100, and after the next move from -700 to 0, hence
    // -350.
    arc.MoveHandle({-700, 0}, 2, 0, 0.0, a, b);
    EXPECT_EQ(arc.Qry_StartPoint(), SPoint(-700, 0));
    EXPECT_EQ(arc.Qry_Centre(), SPoint(-100, 0));
    arc.MoveHandle({0, 0}, 3, 0, 0.0, a, b);
    EXPECT_EQ(arc.Qry_EndPoint(), SPoint(0, 0));
    EXPECT_EQ(arc.Qry_Centre(), SPoint(-350, 0));
    // There is no handle 9, so nothing moves.
    arc.MoveHandle({1, 1}, 9, 0, 0.0, a, b);
    EXPECT_EQ(arc.Qry_EndPoint(), SPoint(0, 0));
  }
}

// ---- Mirroring, turning, transforms ----

TEST(ArcEdit, MirroringExchangesDirectionsAndKeepsTheShape) {
  const olArc below({-500, 0}, {500, 0}, SPoint(0, -200));
  ASSERT_EQ(below.Qry_Direction(), kCcw);
  const struct {
    const char* name;
    bool horizontal;
    // The mirror line's coordinate: a value v goes to 2 * axis - v, so x = -500 about x = 1000
    // becomes 2500.
    std::int32_t axis;
    SPoint start;
    SPoint end;
    SPoint middle;
  } cases[] = {
      {"about y = 0", false, 0, {-500, 0}, {500, 0}, {0, 200}},
      {"about y = 100", false, 100, {-500, 200}, {500, 200}, {0, 400}},
      {"about x = 0", true, 0, {500, 0}, {-500, 0}, {0, -200}},
      {"about x = 1000", true, 1000, {2500, 0}, {1500, 0}, {2000, -200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = below;
    if (c.horizontal) {
      arc.FlipHorizontalAbout(c.axis);
    } else {
      arc.FlipVerticalAbout(c.axis);
    }
    EXPECT_EQ(arc.Qry_StartPoint(), c.start);
    EXPECT_EQ(arc.Qry_EndPoint(), c.end);
    // A single mirroring turns the sense round in each row, whichever the axis. Without that swap
    // the arc would bulge to the wrong side of its moved chord.
    EXPECT_EQ(arc.Qry_Direction(), kCw);
    EXPECT_EQ(arc.Qry_Radius(), below.Qry_Radius());
    EXPECT_NEAR(arc.Qry_Ordinate(), below.Qry_Ordinate(), 1.0);
    EXPECT_NEAR(arc.Qry_MidPoint().Distance(c.middle), 0.0, 1.5);
  }
}

TEST(ArcEdit, TurnsScalesAndMovesKeepTheShape) {
  const olArc arc({0, 0}, {1000, 0}, SPoint(500, -300));
  const double ordinate = arc.Qry_Ordinate();
  {
    SCOPED_TRACE("a quarter turn about the start");
    olArc turned = arc;
    // A positive angle turns counter-clockwise: (1000, 0) goes to (0, 1000) and the middle (500,
    // -300) to (300, 500). Turning does not mirror, so the direction stays.
    turned.RotateAbout(kPi / 2, {0, 0});
    EXPECT_EQ(turned.Qry_EndPoint(), SPoint(0, 1000));
    EXPECT_EQ(turned.Qry_Direction(), kCcw);
    EXPECT_NEAR(turned.Qry_Ordinate(), ordinate, 1.0);
    EXPECT_NEAR(turned.Qry_MidPoint().Distance(SPoint(300, 500)), 0.0, 1.5);
  }
  {
    SCOPED_TRACE("scaled by 2");
    olArc scaled = arc;
    scaled.Scale(2.0);
    EXPECT_EQ(scaled.Qry_EndPoint(), SPoint(2000, 0));
    EXPECT_NEAR(scaled.Qry_Ordinate(), 2 * ordinate, 2.0);
  }
  {
    SCOPED_TRACE("a translation moves the centre along");
    olArc moved = arc;
    moved.Offset(10, -20);
    ExpectFields(moved, {{10, -20},
                         {1010, -20},
                         kCcw,
                         SPoint(arc.Qry_Centre().x + 10, arc.Qry_Centre().y - 20),
                         arc.Qry_Radius()});
  }
  {
    SCOPED_TRACE("a transform onto one point straightens");
    olArc flat = arc;
    kMatrix collapse(3, 3);
    // With only the last diagonal cell set, both ends land on (0, 0). No chord is left, so centre
    // and radius must be cleared too.
    collapse.At(2, 2) = 1.0;
    flat.Transform(collapse);
    ExpectFields(flat, {{0, 0}, {0, 0}, kStraight, {0, 0}, 0});
  }
  {
    SCOPED_TRACE("a translation matrix");
    olArc moved = arc;
    kMatrix shift;
    shift.SetTranslation(100, 50);
    moved.Transform(shift);
    EXPECT_EQ(moved.Qry_StartPoint(), SPoint(100, 50));
    EXPECT_EQ(moved.Qry_Direction(), kCcw);
    EXPECT_NEAR(moved.Qry_Ordinate(), ordinate, 1.0);
  }
}

// ---- Dimension texts ----

TEST(ArcDimension, Texts) {
  // A chord along +x has the rotation 2 pi, not 0. A curved arc writes -1 for its length and adds
  // its chord; a straight one has no chord key.
  const struct {
    const char* name;
    olArc arc;
    std::wstring text;
  } cases[] = {
      {"straight along +x", Straight({0, 0}, {1000, 0}),
       L"_length_=1000;_rotation_=6.283185;_radius_=0;_ordinate_=0.0"},
      {"straight along -x", Straight({0, 0}, {-250, 0}),
       L"_length_=250;_rotation_=3.141593;_radius_=0;_ordinate_=0.0"},
      {"curved, chord along +x", olArc({0, 0}, {1000, 0}, SPoint(500, -500)),
       L"_length_=-1;_rotation_=6.283185;_radius_=500;_ordinate_=500.000000;_chord_=1000.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.arc.Qry_DimensionText(PixelScale(), 0), c.text);
  }
}

TEST(ArcDimension, ApplyingKeys) {
  const kScale& scale = PixelScale();
  {
    SCOPED_TRACE("an ordinate over ten chords is cut to ten chords");
    olArc arc = Straight({0, 0}, {100, 0});
    EXPECT_TRUE(olArc::ApplyDimensionText(arc, scale, L"_ordinate_", 5000));
    // Bulging 1000 left of a chord of 100: radius (50^2 + 1000^2) / 2000 = 501.25 and the
    // centre 1000 - 501.25 = 498.75 above the chord's middle, each rounded.
    ExpectFields(arc, {{0, 0}, {100, 0}, kCw, {50, 499}, 501});
  }
  {
    SCOPED_TRACE("ordinate 0 straightens, a negative one moves the arc across");
    olArc arc({0, 0}, {1000, 0}, SPoint(500, -100));
    EXPECT_TRUE(olArc::ApplyDimensionText(arc, scale, L"_ordinate_", -100));
    EXPECT_EQ(arc.Qry_Direction(), kCw);
    EXPECT_TRUE(olArc::ApplyDimensionText(arc, scale, L"_ordinate_", 0));
    EXPECT_TRUE(arc.Qry_IsStraight());
  }
  {
    SCOPED_TRACE("a radius under half the chord makes a half circle");
    olArc arc = Straight({0, 0}, {1001, 0});
    // SetRadius refuses a radius this far under half the chord; the dimension key accepts it and
    // makes a half circle. Half of 1001 is 500.5, kept as 500 for both the centre and the radius.
    EXPECT_TRUE(olArc::ApplyDimensionText(arc, scale, L"_radius_", 100));
    ExpectFields(arc, {{0, 0}, {1001, 0}, kCcw, {500, 0}, 500});
    EXPECT_TRUE(olArc::ApplyDimensionText(arc, scale, L"_radius_", 1000));
    EXPECT_EQ(arc.Qry_Radius(), 1000);
  }
  {
    SCOPED_TRACE("length acts on straight arcs, chord on curved ones");
    olArc straight = Straight({0, 0}, {1000, 0});
    // False means the key does not apply to an arc of this shape: a straight arc is sized by
    // length, a curved one by chord.
    EXPECT_FALSE(olArc::ApplyDimensionText(straight, scale, L"_chord_", 2000));
    EXPECT_TRUE(olArc::ApplyDimensionText(straight, scale, L"_length_", 2000));
    EXPECT_NEAR(straight.Qry_Length(), 2000, 1);
    olArc curved({0, 0}, {1000, 0}, SPoint(500, -200));
    const double ordinate = curved.Qry_Ordinate();
    EXPECT_FALSE(olArc::ApplyDimensionText(curved, scale, L"_length_", 2000));
    EXPECT_TRUE(olArc::ApplyDimensionText(curved, scale, L"_chord_", 2000));
    EXPECT_NEAR(curved.Qry_StartPoint().Distance(curved.Qry_EndPoint()), 2000, 1);
    // The new chord keeps the height, not the ratio: 200 over 1000 becomes 200 over 2000, a
    // flatter arc.
    EXPECT_NEAR(curved.Qry_Ordinate(), ordinate, 1.5);
    EXPECT_FALSE(olArc::ApplyDimensionText(curved, scale, L"_rotation_", 1));
  }
}

// ---- Handles and the mid-point drag ----

class ArcHandles : public test::SDCImageFixture {
 protected:
  static constexpr int kLuPerPixel = 10;
  SDC& Sdc() { return MakeSdc(200, 200, kLuPerPixel); }
};

TEST_F(ArcHandles, EndsAreSquaresAndTheMiddleADiamond) {
  SDC& dc = Sdc();
  const olArc arc({0, 0}, {1000, 0}, SPoint(500, -500));
  HandleList handles;
  arc.BuildHandles(dc, handles);
  ASSERT_EQ(handles.size(), 3u);
  EXPECT_NE(dynamic_cast<CRectHandlePoint*>(handles[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CRectHandlePoint*>(handles[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<CDiamondHandlePoint*>(handles[2].get()), nullptr);
  EXPECT_EQ(handles[0]->anchor, SPoint(0, 0));
  EXPECT_EQ(handles[1]->anchor, SPoint(1000, 0));
  EXPECT_EQ(handles[2]->anchor, arc.Qry_MidPoint());
  EXPECT_EQ(handles[2]->anchor, SPoint(500, -500));
  const struct {
    SPoint point;
    bool found;
    // 2 is the start, 3 the end and 4 the middle, the same numbers MoveHandle takes. Where no
    // handle sits, as at (1, 1), the kind stays 0.
    int kind;
  } roles[] = {{{0, 0}, true, 2}, {{1000, 0}, true, 3}, {{500, -500}, true, 4}, {{1, 1}, false, 0}};
  for (const auto& r : roles) {
    int kind = 0;
    int index = -1;
    double angle = 0;
    EXPECT_EQ(arc.Qry_HandleRole(r.point, kind, index, angle), r.found);
    EXPECT_EQ(kind, r.kind);
  }
}

TEST_F(ArcHandles, MiddleSnapsToTheChordUnderSixPixels) {
  kEventContext context;
  context.dc = &Sdc();
  // The snap limit is counted in pixels, so the rows hold only at this scale: 50 units are 5
  // pixels and snap, 80 are 8 and do not.
  ASSERT_DOUBLE_EQ(context.dc->luPerPixel, kLuPerPixel);
  olArc arc = Straight({0, 0}, {1000, 0});
  const struct {
    const char* name;
    SPoint pointer;
    // A snap goes to the middle of the chord, not to the nearest point on it: (900, 0) is tracked
    // as (500, 0).
    SPoint tracked;
    bool locked;
  } cases[] = {
      {"a bulge of 5 pixels snaps", {480, -50}, {500, 0}, true},
      {"of 8 pixels it does not", {480, -80}, {480, -80}, false},
      {"on the chord", {900, 0}, {500, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ksDragTracker tracker(4, nullptr, LRect{}, LRect{}, c.pointer);
    event_mouse event(&context, event_mouse::kMove, key_flags::kLeftButton, c.pointer, c.pointer);
    arc.Ntfy_trackPoint(tracker, event);
    EXPECT_EQ(event.point, c.tracked);
    EXPECT_EQ(event.xLocked != 0 && event.yLocked != 0, c.locked);
  }
}

// ---- Measures ----

TEST(ArcMeasure, LengthIsRadiusTimesTurn) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-100000, 100000);
  std::uniform_int_distribution<int> radius(20, 50000);
  std::uniform_real_distribution<double> angle(0.0, 2 * kPi);
  for (int i = 0; i < 300; ++i) {
    const SPoint c(coordinate(random), coordinate(random));
    const int r = radius(random);
    const double a0 = angle(random);
    const double a1 = angle(random);
    const SPoint s(c.x + static_cast<int>(std::lround(r * std::cos(a0))),
                   c.y + static_cast<int>(std::lround(r * std::sin(a0))));
    const SPoint e(c.x + static_cast<int>(std::lround(r * std::cos(a1))),
                   c.y + static_cast<int>(std::lround(r * std::sin(a1))));
    // Ends that coincide leave it open whether the turn is none or a full circle, so the pair is
    // skipped.
    if (s == e) continue;
    // The angles are taken again from the rounded ends; a0 and a1 belong to the points before
    // rounding and would be too coarse for the tolerance below at small radii.
    const double from = std::atan2(s.y - c.y, s.x - c.x);
    const double to = std::atan2(e.y - c.y, e.x - c.x);
    // The difference of two atan2 results lies between -2 pi and 2 pi. Adding 4 pi keeps it
    // positive, since fmod would otherwise return a negative remainder.
    double ccw = std::fmod(to - from + 4 * kPi, 2 * kPi);
    const olArc counter(s, e, kCcw, c);
    const olArc clockwise(s, e, kCw, c);
    SCOPED_TRACE(i);
    // Uses the radius the arc worked out from the rounded ends, which can differ from r.
    EXPECT_NEAR(counter.Qry_Length(), counter.Qry_Radius() * ccw, 1e-3 * r);
    EXPECT_NEAR(clockwise.Qry_Length(), clockwise.Qry_Radius() * (2 * kPi - ccw), 1e-3 * r);
    EXPECT_NEAR(counter.Qry_Length() + clockwise.Qry_Length(), 2 * kPi * counter.Qry_Radius(),
                1e-3 * r);
  }
}

TEST(ArcMeasure, PointsAlongTheArc) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  const olArc threeQuarters({1000, 0}, {0, 1000}, kCw, {0, 0});
  const olArc straight = Straight({0, 0}, {300, 400});
  const struct {
    const char* name;
    const olArc& arc;
    double distance;
    SPoint point;
  } cases[] = {
      {"0 is the start", quarter, 0.0, {1000, 0}},
      {"an eighth counter-clockwise", quarter, 1000 * kPi / 4, {707, 707}},
      {"the whole quarter", quarter, 1000 * kPi / 2, {0, 1000}},
      {"clockwise an eighth", threeQuarters, 1000 * kPi / 4, {707, -707}},
      {"clockwise half way", threeQuarters, 1000 * kPi * 3 / 4, {-707, -707}},
      {"straight", straight, 250, {150, 200}},
      {"straight past the end", straight, 1000, {600, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Distances run along the arc: 1000 pi / 4 is an eighth of the circle, 45 degrees, and 1000 *
    // cos 45 = 707. A straight arc goes on past its end: 1000 along (300, 400), which is 500 long,
    // gives (600, 800).
    EXPECT_EQ(c.arc.Qry_PointAtLength(c.distance), c.point);
  }
  EXPECT_EQ(quarter.Qry_MidPoint(), SPoint(707, 707));
  EXPECT_EQ(threeQuarters.Qry_MidPoint(), SPoint(-707, -707));
  EXPECT_EQ(straight.Qry_MidPoint(), SPoint(150, 200));
}

TEST(ArcMeasure, NearestPointAndDistanceFromStart) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  const olArc threeQuarters({1000, 0}, {0, 1000}, kCw, {0, 0});
  const struct {
    const char* name;
    const olArc& arc;
    SPoint point;
    SPoint nearest;
    double fromStart;
  } cases[] = {
      {"outside, on the arc's side", quarter, {2000, 2000}, {707, 707}, 1000 * kPi / 4},
      {"inside", quarter, {10, 10}, {707, 707}, 1000 * kPi / 4},
      {"off the arc: the nearer end", quarter, {-500, -10}, {0, 1000}, 1000 * kPi / 2},
      {"off the arc below: the start", quarter, {10, -500}, {1000, 0}, 0.0},
      {"the centre: the middle", quarter, {0, 0}, {707, 707}, 1000 * kPi / 4},
      {"clockwise", threeQuarters, {0, -3000}, {0, -1000}, 1000 * kPi / 2},
      {"clockwise, its end", threeQuarters, {-1, 2000}, {0, 1000}, 1000 * kPi * 3 / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A point outside the arc's sector goes to the nearer end: (-500, -10) is about 1127 from (0,
    // 1000) and 1500 from (1000, 0). The centre is equally far from the whole arc, and the middle
    // is taken.
    const SPoint nearest = c.arc.Qry_NearestPoint(c.point);
    EXPECT_EQ(nearest, c.nearest);
    EXPECT_NEAR(c.arc.Qry_DistanceFromStart(nearest), c.fromStart, 1.0);
    // Expected from the rounded point, so Qry_Distance must agree with what Qry_NearestPoint
    // returned and not with the exact circle.
    EXPECT_NEAR(c.arc.Qry_Distance(c.point), c.point.Distance(c.nearest), 1e-9);
  }
  // (709, 709) is 2.7 off the circle and (710, 712) is 5.5 off, on either side of the limit of 5.
  // (-707, -707) is on the circle, but only the longer arc passes there.
  EXPECT_TRUE(quarter.Qry_OnEdge({709, 709}, 5.0));
  EXPECT_FALSE(quarter.Qry_OnEdge({710, 712}, 5.0));
  EXPECT_FALSE(quarter.Qry_OnEdge({-707, -707}, 5.0));
  EXPECT_TRUE(threeQuarters.Qry_OnEdge({-707, -707}, 5.0));
}

TEST(ArcMeasure, BoundRectTakesTheAxisPointsOnTheArc) {
  const struct {
    const char* name;
    olArc arc;
    // Left, top, right, bottom, with top the larger y. The ends alone are not enough: the
    // clockwise three quarters pass (0, -1000) and (-1000, 0), which push the rectangle out to the
    // full circle.
    LRect rect;
  } cases[] = {
      {"a quarter", olArc({1000, 0}, {0, 1000}, kCcw, {0, 0}), {0, 1000, 1000, 0}},
      {"three quarters", olArc({1000, 0}, {0, 1000}, kCw, {0, 0}), {-1000, 1000, 1000, -1000}},
      {"a lower half", olArc({-1000, 0}, {1000, 0}, kCcw, {0, 0}), {-1000, 0, 1000, -1000}},
      {"an upper half", olArc({-1000, 0}, {1000, 0}, kCw, {0, 0}), {-1000, 1000, 1000, 0}},
      {"straight", Straight({5, -5}, {-5, 9}), {-5, 9, 5, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.arc.Qry_BoundRect(), c.rect);
  }
}

TEST(ArcMeasure, TangentsAndSideOffsets) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  double angle = -1;
  // The arguments are the distance along the arc and the offset to its left. At the start the arc
  // heads straight up, so the angle is pi / 2.
  EXPECT_EQ(quarter.Qry_PointTangentAt(0, 0, &angle), SPoint(1000, 0));
  EXPECT_NEAR(angle, kPi / 2, 1e-3);
  // Left of a counter-clockwise arc is toward the centre, so 100 takes (0, 1000) to (0, 900). On
  // the clockwise arc below the same 100 leads outward to 1100.
  EXPECT_EQ(quarter.Qry_PointTangentAt(1000 * kPi / 2, 100, &angle), SPoint(0, 900));
  EXPECT_NEAR(angle, kPi, 1e-3);
  const olArc clockwise({0, 1000}, {1000, 0}, kCw, {0, 0});
  EXPECT_EQ(clockwise.Qry_PointTangentAt(0, 100, &angle), SPoint(0, 1100));
  EXPECT_NEAR(angle, 0.0, 1e-9);  // within the tolerance of 0
  EXPECT_EQ(quarter.Qry_OffsetPoint({500, 0}, 0.9), SPoint(500, 0));
  double straightAngle = -1;
  EXPECT_EQ(Straight({0, 0}, {1000, 0}).Qry_PointTangentAt(10, 5, &straightAngle), SPoint(10, 5));
  EXPECT_EQ(straightAngle, 0.0);
}

// ---- Tracing ----

TEST(ArcTrace, TessellateAppendsTheStartOnlyWhenNeededAndNoRepeats) {
  const olArc arc({1000, 0}, {0, 1000}, kCcw, {0, 0});
  {
    SCOPED_TRACE("empty list: start, a point every 100 along, end");
    SPointArray points;
    // The quarter is 1570.8 long: the start, points at 100 to 1500 and the end make 1 + 15 + 1 =
    // 17.
    EXPECT_EQ(arc.Tessellate(points, 100), 17);
    EXPECT_EQ(points[0], SPoint(1000, 0));
    EXPECT_EQ(points[1], SPoint(995, 100));
    EXPECT_EQ(points[16], SPoint(0, 1000));
    for (int i = 1; i < points.GetSize(); ++i) {
      EXPECT_NEAR(points[i].Distance(SPoint(0, 0)), 1000, 1.0);
    }
  }
  {
    SCOPED_TRACE("a list ending with the start");
    SPointArray points;
    points.Add({1000, 0});
    // The list already ends with the start, so it is not added again; several joined pieces can
    // thus be traced into one list without doubled corners.
    EXPECT_EQ(arc.Tessellate(points, 100), 17);
  }
  {
    SCOPED_TRACE("a list ending elsewhere");
    SPointArray points;
    points.Add({1, 1});
    EXPECT_EQ(arc.Tessellate(points, 100), 18);
    EXPECT_EQ(points[1], SPoint(1000, 0));
  }
  {
    SCOPED_TRACE("a tiny arc stepped finer than its rounding never repeats a point");
    // With radius 3 and rounding to whole units, neighbouring steps can fall on the same point;
    // those are dropped.
    const olArc tiny({3, 0}, {-3, 0}, kCcw, {0, 0});
    SPointArray points;
    tiny.Tessellate(points, 1);
    const std::vector<SPoint> got = PointsOf(points);
    ASSERT_GE(got.size(), 3u);
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_NE(got[i], got[i - 1]) << i;
    EXPECT_EQ(got.back(), SPoint(-3, 0));
  }
  {
    SCOPED_TRACE("straight arcs and direction 3 give their ends");
    SPointArray points;
    Straight({0, 0}, {500, 0}).Tessellate(points, 1);
    // Direction 3 is neither 1 nor 2, so the arc is traced as its chord. Its start is the point
    // the list ends with, which leaves three points for two figures.
    olArc({500, 0}, {1500, 0}, 3, {1000, 0}).Tessellate(points, 1);
    EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{{0, 0}, {500, 0}, {1500, 0}}));
  }
}

TEST(ArcTrace, StepsUnderOneUnitCountAsOne) {
  const olArc arc({300, 0}, {0, 300}, kCw, {0, 0});
  SPointArray unit;
  arc.Tessellate(unit, 1.0);
  EXPECT_GT(unit.GetSize(), 300);
  // NaN compares false with everything, so a check of the form step < 1 alone would let it
  // through; it has to end up as 1 like the other values. Steps of 0 or less would not get any
  // nearer to the end.
  for (const double step : {0.5, 0.0, -3.0, std::nan("")}) {
    SCOPED_TRACE(step);
    SPointArray points;
    arc.Tessellate(points, step);
    EXPECT_EQ(PointsOf(points), PointsOf(unit));
  }
}

TEST(ArcTrace, TraceRange) {
  const olArc arc({1000, 0}, {0, 1000}, kCcw, {0, 0});
  {
    SCOPED_TRACE("the whole arc is its tessellation");
    SPointArray traced;
    SPointArray whole;
    arc.TraceRange(traced, 100, 0, arc.Qry_Length() - 0.5);
    arc.Tessellate(whole, 100);
    EXPECT_EQ(PointsOf(traced), PointsOf(whole));
  }
  {
    SCOPED_TRACE("a piece runs from its first to its last point on the circle");
    SPointArray points;
    arc.TraceRange(points, 100, 100, 600);
    EXPECT_EQ(points[0], arc.Qry_PointAtLength(100));
    EXPECT_EQ(points[points.GetSize() - 1], arc.Qry_PointAtLength(600));
    EXPECT_EQ(points.GetSize(), 6);
    for (const SPoint& p : PointsOf(points)) EXPECT_NEAR(p.Distance(SPoint(0, 0)), 1000, 1.0);
  }
  {
    SCOPED_TRACE("an empty piece is one point");
    SPointArray points;
    arc.TraceRange(points, 100, 300, 300);
    EXPECT_EQ(PointsOf(points), std::vector<SPoint>{arc.Qry_PointAtLength(300)});
  }
  {
    SCOPED_TRACE("straight: the two points");
    SPointArray points;
    Straight({0, 0}, {1000, 0}).TraceRange(points, 100, 100, 400);
    EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{{100, 0}, {400, 0}}));
  }
}

// ---- Derived arcs ----

TEST(ArcDerived, NewOffset) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  const struct {
    const char* name;
    olArc arc;
    // Positive is left of the direction of travel: toward the centre when counter-clockwise, away
    // from it when clockwise, up for a straight arc along +x.
    int distance;
    Fields want;
  } cases[] = {
      {"toward the centre", quarter, 100, {{900, 0}, {0, 900}, kCcw, {0, 0}, 900}},
      {"away from it", quarter, -100, {{1100, 0}, {0, 1100}, kCcw, {0, 0}, 1100}},
      {"clockwise: positive goes away",
       olArc({0, 1000}, {1000, 0}, kCw, {0, 0}),
       100,
       {{0, 1100}, {1100, 0}, kCw, {0, 0}, 1100}},
      {"straight", Straight({0, 0}, {1000, 0}), 50, {{0, 50}, {1000, 50}, kStraight, {0, 0}, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto offset = c.arc.NewOffset(c.distance);
    ASSERT_NE(offset, nullptr);
    ExpectFields(dynamic_cast<const olArc&>(*offset), c.want);
  }
  {
    SCOPED_TRACE("through the centre: the far side, reversed, bent by the same ratio");
    // 1500 is more than the radius, so both ends pass the centre: (1000, 0) lands on (-500, 0) and
    // (0, 1000) on (0, -500). The result is also reversed, so it starts at the point made from the
    // old end.
    const auto offset = quarter.NewOffset(1500);
    const auto& arc = dynamic_cast<const olArc&>(*offset);
    EXPECT_EQ(arc.Qry_StartPoint(), SPoint(0, -500));
    EXPECT_EQ(arc.Qry_EndPoint(), SPoint(-500, 0));
    // Every point of the parallel is 1500 from the quarter circle: radius 500 about its centre,
    // bulging away from it.
    EXPECT_EQ(arc.Qry_Direction(), kCw);
    EXPECT_NEAR(arc.Qry_Centre().Distance({0, 0}), 0.0, 3.0);
    EXPECT_NEAR(arc.Qry_MidPoint().Distance({-354, -354}), 0.0, 2.0);
    EXPECT_NEAR(arc.Qry_OrdinateRatio(), quarter.Qry_OrdinateRatio(), 0.005);
  }
  {
    SCOPED_TRACE("through the centre of a clockwise arc");
    const olArc clockwise({0, 1000}, {1000, 0}, kCw, {0, 0});
    const auto offset = clockwise.NewOffset(-1500);
    const auto& arc = dynamic_cast<const olArc&>(*offset);
    EXPECT_EQ(arc.Qry_StartPoint(), SPoint(-500, 0));
    EXPECT_EQ(arc.Qry_EndPoint(), SPoint(0, -500));
    EXPECT_EQ(arc.Qry_Direction(), kCcw);
    EXPECT_NEAR(arc.Qry_MidPoint().Distance({-354, -354}), 0.0, 2.0);
  }
}

TEST(ArcDerived, NewTrimmed) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  const double length = quarter.Qry_Length();
  // Cuts that use up the whole length, from one end or from both, leave nothing, and the result is
  // null.
  EXPECT_EQ(quarter.NewTrimmed(length / 2, length / 2), nullptr);
  EXPECT_EQ(quarter.NewTrimmed(length, 0), nullptr);
  {
    const auto trimmed = quarter.NewTrimmed(100, 200);
    ASSERT_NE(trimmed, nullptr);
    const auto& arc = dynamic_cast<const olArc&>(*trimmed);
    // After cuts of 100 at the start and 200 at the end the arc runs from 0.1 to 1.3708 radian,
    // and 1000 * cos and sin of the latter give (199, 980). The centre and radius are those of the
    // uncut arc.
    ExpectFields(arc, {{995, 100}, {199, 980}, kCcw, {0, 0}, 1000});
    EXPECT_NEAR(arc.Qry_Length(), length - 300, 1.0);
  }
  {
    const auto trimmed = quarter.NewTrimmed(0, 100);
    ExpectFields(dynamic_cast<const olArc&>(*trimmed),
                 {{1000, 0}, quarter.Qry_PointAtLength(length - 100), kCcw, {0, 0}, 1000});
  }
  {
    const auto trimmed = Straight({0, 0}, {1000, 0}).NewTrimmed(100, 300);
    ExpectFields(dynamic_cast<const olArc&>(*trimmed), {{100, 0}, {700, 0}, kStraight, {0, 0}, 0});
  }
}

TEST(ArcDerived, AppendSegments) {
  const olArc quarter({1000, 0}, {0, 1000}, kCcw, {0, 0});
  OutlineList list;
  quarter.AppendSegments(list, false);
  // True appends the piece reversed: ends exchanged and the direction with them, so it covers the
  // same curve.
  quarter.AppendSegments(list, true);
  Straight({0, 0}, {10, 0}).AppendSegments(list, true);
  Straight({4, 4}, {4, 4}).AppendSegments(list, true);
  // Four calls give three figures, since an arc of length 0 appends nothing.
  ASSERT_EQ(list.size(), 3u);
  ExpectFields(dynamic_cast<const olArc&>(*list[0]), {{1000, 0}, {0, 1000}, kCcw, {0, 0}, 1000});
  const auto& reversed = dynamic_cast<const olArc&>(*list[1]);
  EXPECT_EQ(reversed.Qry_StartPoint(), SPoint(0, 1000));
  EXPECT_EQ(reversed.Qry_EndPoint(), SPoint(1000, 0));
  EXPECT_EQ(reversed.Qry_Direction(), kCw);
  EXPECT_NEAR(reversed.Qry_Centre().Distance(SPoint(0, 0)), 0.0, 1.5);
  EXPECT_NEAR(reversed.Qry_Radius(), 1000, 1);
  EXPECT_NEAR(reversed.Qry_Length(), quarter.Qry_Length(), 2.0);
  ExpectFields(dynamic_cast<const olArc&>(*list[2]), {{10, 0}, {0, 0}, kStraight, {0, 0}, 0});
}

TEST(ArcDerived, AssignFromAndClone) {
  olArc arc;
  arc.AssignFrom(olArc({0, 0}, {1000, 0}, SPoint(500, 500)));
  ExpectFields(arc, {{0, 0}, {1000, 0}, kCw, {500, 0}, 500});
  // Assigning a line to an arc that was curved has to reset direction, centre and radius, not just
  // copy the two ends.
  arc.AssignFrom(olLn({1, 2}, {3, 4}));
  ExpectFields(arc, {{1, 2}, {3, 4}, kStraight, {0, 0}, 0});
  const olArc curved({5, 5}, {25, 5}, kCcw, {15, 5});
  const auto clone = curved.Clone();
  ExpectFields(dynamic_cast<const olArc&>(*clone), {{5, 5}, {25, 5}, kCcw, {15, 5}, 10});
}

TEST(ArcDerived, TagsAndTexts) {
  const olArc straight = Straight({0, 0}, {1, 0});
  const olArc curved({0, 0}, {1000, 0}, SPoint(500, 500));
  EXPECT_EQ(straight.Qry_SegmentTag(), L"arc_s");
  EXPECT_EQ(curved.Qry_SegmentTag(), L"arc_c");
  // The class tag follows the shape: a straight arc presents itself as a line, while its segment
  // tag still says arc.
  EXPECT_EQ(straight.Qry_ClassTag(), L"line");
  EXPECT_EQ(curved.Qry_ClassTag(), L"arc");
  EXPECT_EQ(curved.Qry_NameId(), 5016);
  EXPECT_EQ(curved.Qry_ToolMessageId(), 5071);
  EXPECT_EQ(curved.Qry_Cursor(), 4290);
  // The size text is the length of a straight arc; a curved one writes none.
  std::wostringstream curvedText;
  curved.WriteSizeText(curvedText, PixelScale());
  EXPECT_EQ(curvedText.str(), L"");
  std::wostringstream straightText;
  Straight({0, 0}, {1000, 0}).WriteSizeText(straightText, PixelScale());
  EXPECT_FALSE(straightText.str().empty());
}

TEST(ArcDerived, EditingAPointWithoutADialogChangesNothing) {
  olArc arc({0, 0}, {1000, 0}, SPoint(500, 500));
  EXPECT_FALSE(arc.EditPointAt({0, 0}));
  EXPECT_FALSE(arc.EditPointAt({1000, 0}));
  EXPECT_FALSE(arc.EditPointAt({500, 500}));
  ExpectFields(arc, {{0, 0}, {1000, 0}, kCw, {500, 0}, 500});
}

TEST(ArcDerived, IntersectionsReportDistancesAlongEachFigure) {
  // A half circle above the x axis crossed by a vertical segment at x = 0.
  const olArc arc({1000, 0}, {-1000, 0}, kCcw, {0, 0});
  // Starts 100 below the axis, so the crossing at (0, 1000) is 1100 along it, and a quarter of the
  // circle, 1000 pi / 2, along the arc.
  const olLn line({0, -100}, {0, 2000});
  kSingleIntersectColl hits;
  EXPECT_TRUE(arc.IntersectWith(line, hits, false));
  EXPECT_EQ(hits.point, SPoint(0, 1000));
  EXPECT_NEAR(hits.first, 1000 * kPi / 2, 1.0);
  EXPECT_NEAR(hits.second, 1100, 1e-9);
  kSingleIntersectColl swapped;
  // In the result, first belongs to the figure the call is made on and second to the argument, so
  // exchanging the two exchanges the distances.
  EXPECT_TRUE(line.IntersectWith(arc, swapped, false));
  EXPECT_NEAR(swapped.first, 1100, 1e-9);
  EXPECT_NEAR(swapped.second, 1000 * kPi / 2, 1.0);
  // A second arc on a circle through the first one's centre.
  const olArc other({0, 0}, {1000, 1000}, kCw, {1000, 0});
  kSingleIntersectColl crossing;
  EXPECT_TRUE(arc.IntersectWith2(other, crossing, false));
  // Circles of radius 1000 about (0, 0) and (1000, 0) meet at x = 500, y = sqrt(1000^2 - 500^2) =
  // 866. That is 60 degrees from each arc's start, or 1000 pi / 3. Their other meeting point,
  // (500, -866), is on neither arc.
  EXPECT_EQ(crossing.point, SPoint(500, 866));
  EXPECT_NEAR(crossing.first, 1000 * kPi / 3, 1.0);
  EXPECT_NEAR(crossing.second, 1000 * kPi / 3, 1.0);
}

// ---- Stored records ----

struct ArcBytes : test::ByteFields<ArcBytes> {
  // A point in its short form when both coordinates fit 16 bits, else the long form.
  ArcBytes& Point(std::int32_t x, std::int32_t y) {
    // A lead byte of 1 is followed by two 16-bit values, 0 by two 32-bit ones. One coordinate out
    // of range makes both long, as in (-100000, 5).
    if (x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767) {
      return U8(1).I16(static_cast<std::int16_t>(x)).I16(static_cast<std::int16_t>(y));
    }
    return U8(0).I32(x).I32(y);
  }
};

test::Bytes Store(olArc& arc) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    arc.Serialize(archive);
    // Closed before the bytes are taken, so nothing the archive still holds back is missing from
    // them.
    archive.Close();
  }
  return stream.TakeData();
}

void Load(olArc& arc, const test::Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  arc.Serialize(archive);
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

// Schema 2 stores start, end and direction, and centre and radius only when the direction is not
// 0. Schemas 0 and 1 store centre and radius in any case and the direction last. Saving writes
// schema 2 whichever was read.
TEST(ArcRecord, RecordsLoadAndSaveBack) {
  const struct {
    const char* name;
    test::Bytes record;
    // Values are taken as stored: direction 3 and a radius of 0 are kept. Only direction 0
    // overrides the record, clearing a stale centre such as (7, 7) and its radius.
    Fields want;
    // Empty: the record itself is written back.
    test::Bytes saved;
  } cases[] = {
      {"schema 2, straight",
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(0).bytes,
       {{0, 0}, {1000, 0}, kStraight, {0, 0}, 0},
       {}},
      {"schema 2, curved",
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(2).Point(500, 0).I32(500).bytes,
       {{0, 0}, {1000, 0}, kCcw, {500, 0}, 500},
       {}},
      {"schema 2, long points",
       ArcBytes().U8(2).Point(-100000, 5).Point(100000, 5).U8(1).Point(0, 40000).I32(107703).bytes,
       {{-100000, 5}, {100000, 5}, kCw, {0, 40000}, 107703},
       {}},
      {"schema 2, direction 3 is kept",
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(3).Point(500, 0).I32(500).bytes,
       {{0, 0}, {1000, 0}, 3, {500, 0}, 500},
       {}},
      {"schema 2, direction 2 without a radius",
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(2).Point(500, 0).I32(0).bytes,
       {{0, 0}, {1000, 0}, kCcw, {500, 0}, 0},
       {}},
      {"schema 1",
       ArcBytes().U8(1).Point(0, 0).Point(1000, 0).Point(500, 0).I32(500).U8(1).bytes,
       {{0, 0}, {1000, 0}, kCw, {500, 0}, 500},
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(1).Point(500, 0).I32(500).bytes},
      {"schema 1, straight with a stale centre",
       ArcBytes().U8(1).Point(0, 0).Point(9, 9).Point(7, 7).I32(3).U8(0).bytes,
       {{0, 0}, {9, 9}, kStraight, {0, 0}, 0},
       ArcBytes().U8(2).Point(0, 0).Point(9, 9).U8(0).bytes},
      {"schema 0 reads the first layout",
       ArcBytes().U8(0).Point(0, 0).Point(1000, 0).Point(500, 0).I32(500).U8(3).bytes,
       {{0, 0}, {1000, 0}, 3, {500, 0}, 500},
       ArcBytes().U8(2).Point(0, 0).Point(1000, 0).U8(3).Point(500, 0).I32(500).bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts curved and with other ends, so a field the load forgets to set or clear shows up.
    olArc arc({1, 1}, {2, 2}, kCcw, {9, 9});
    Load(arc, c.record);
    ExpectFields(arc, c.want);
    EXPECT_EQ(Store(arc), c.saved.empty() ? c.record : c.saved);
  }
}

TEST(ArcRecord, NewerSchemaIsRefused) {
  olArc arc;
  const test::Bytes record = ArcBytes().U8(3).Point(0, 0).Point(1000, 0).U8(0).bytes;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(record)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    arc.Serialize(archive);
    ADD_FAILURE() << "a schema 3 record was read";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kBadSchema);
  }
}

TEST(ArcRecord, TaggedObjectThroughTheClassRegistry) {
  // The class name in the record is resolved through the registry, so the classes have to be there
  // before the read.
  RegisterModelClasses();
  ArcBytes record;
  record.NewClass("olArc").U8(2).Point(0, 0).Point(1000, 0).U8(1).Point(500, 0).I32(500);
  std::unique_ptr<outlineFigure> figure;
  {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(record.bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    figure = archive.ReadObjectAs<outlineFigure>();
    EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  }
  const auto* arc = dynamic_cast<const olArc*>(figure.get());
  ASSERT_NE(arc, nullptr);
  ExpectFields(*arc, {{0, 0}, {1000, 0}, kCw, {500, 0}, 500});
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    archive.WriteObject(arc);
    archive.Close();
  }
  EXPECT_EQ(out.TakeData(), record.bytes);
}

// ---- Curved arcs stored without a radius ----

TEST(ArcWithoutRadius, MeasuresAndTracesAsItsChord) {
  const test::LogCapture log;
  olArc arc;
  // The centre (100, 100) is stored but there is no radius to go with it, so the measures below
  // fall back to the chord, which is sqrt(300^2 + 400^2) = 500 long.
  Load(arc, ArcBytes().U8(2).Point(0, 0).Point(300, 400).U8(2).Point(100, 100).I32(0).bytes);
  ASSERT_EQ(arc.Qry_Direction(), kCcw);
  ASSERT_EQ(arc.Qry_Radius(), 0);
  EXPECT_DOUBLE_EQ(arc.Qry_Length(), 500.0);
  EXPECT_EQ(arc.Qry_PointAtLength(250), SPoint(150, 200));
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(150, 200));
  // The foot on the chord: (400, 0) projected on the direction (0.6, 0.8) is 240 along, which is
  // (144, 192).
  EXPECT_EQ(arc.Qry_NearestPoint({400, 0}), SPoint(144, 192));
  EXPECT_DOUBLE_EQ(arc.Qry_DistanceFromStart({150, 200}), 250.0);
  EXPECT_EQ(arc.Qry_BoundRect(), (LRect{0, 400, 300, 0}));
  EXPECT_EQ(arc.Qry_Ordinate(), 0.0);
  // Repeated so that the log count below can show that three passes leave a single message.
  for (int i = 0; i < 3; ++i) {
    SPointArray points;
    EXPECT_EQ(arc.Tessellate(points, 10), 2);
    EXPECT_EQ(PointsOf(points), (std::vector<SPoint>{{0, 0}, {300, 400}}));
  }
  SPointArray piece;
  arc.TraceRange(piece, 10, 100, 200);
  EXPECT_EQ(PointsOf(piece), (std::vector<SPoint>{{60, 80}, {120, 160}}));
  const auto trimmed = arc.NewTrimmed(100, 100);
  // 100 is cut from each end of the chord, so the end lies 400 along it at (240, 320). The result
  // is a straight arc without centre, while its source keeps direction 2.
  ExpectFields(dynamic_cast<const olArc&>(*trimmed), {{60, 80}, {240, 320}, kStraight, {0, 0}, 0});
  // The division guard reports each place once, however often it is passed.
  EXPECT_EQ(log.Count(Log::kErr, "olArc::Tessellate", "Divisor is 0 at olarc"), 1);
  EXPECT_EQ(log.Count(Log::kErr, "olArc::Qry_PointAtLength", "Divisor is 0 at olarc"), 1);
  // Written back as it was read.
  EXPECT_EQ(Store(arc),
            ArcBytes().U8(2).Point(0, 0).Point(300, 400).U8(2).Point(100, 100).I32(0).bytes);
}

}  // namespace
}  // namespace model_figure_arc_test
