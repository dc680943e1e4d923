// The line terminator: its stored record, the size limits of a rebuild, following the line
// weight, transform and scale, the heads of the three kinds, hits, distances, bounds and drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "model/dc/SDCImageFixture.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace model_figure_lnterm_test {
namespace {

using test::Bytes;

// Sets the fields directly, without building figures or applying limits. The defaults for ratio
// and baseSize describe a size that does not follow the line weight.
lnTerm Term(std::uint8_t kind, std::int32_t size, double ratio = 0.0, std::int32_t baseSize = 0) {
  lnTerm term;
  term.kind = kind;
  term.size = size;
  term.ratio = ratio;
  term.baseSize = baseSize;
  return term;
}

// Taking the start of each segment lists every corner of the closed polygon once. A figure that is
// not a polygon gives an empty list, so a comparison fails instead of crashing.
std::vector<SPoint> VerticesOf(const kFigure& figure) {
  std::vector<SPoint> out;
  const auto* polygon = dynamic_cast<const cfPolyg*>(&figure);
  if (polygon == nullptr) return out;
  for (int i = 0; i < polygon->Qry_SegmentCount(); ++i) {
    out.push_back(polygon->Qry_Segment(i).Qry_StartPoint());
  }
  return out;
}

// The horizontal line (0, 0) -> (1000, 0).
const olLn kLine(SPoint(0, 0), SPoint(1000, 0));

// ---- Stored record ----

TEST(LnTermRecord, NoKindAndNoSizeIsOneByteAfterTheSchema) {
  // Schema 1 and presence byte 0 are the whole record: an unset terminator stores none of its
  // fields.
  lnTerm term;
  EXPECT_EQ(test::StoreRecord(term), (Bytes{1, 0}));
  // A size alone makes the record full.
  lnTerm sized = Term(0, 5);
  test::ByteBuilder b;
  // After the presence byte come the kind, the size, the ratio and the saved size. Kind 0 does not
  // shorten the record once the size is set.
  b.U8(1).U8(1).U8(0).I32(5).F64(0.0).I32(0);
  EXPECT_EQ(test::StoreRecord(sized), b.bytes);
}

TEST(LnTermRecord, FullRecordLoadsAndStoresBackByteForByte) {
  test::ByteBuilder b;
  // The negative size checks that loading applies no limits; those belong to Rebuild.
  b.U8(7).U8(1).U8(3).I32(-120).F64(2.5).I32(300);
  lnTerm term;
  test::LoadRecord(term, b.bytes);
  EXPECT_EQ(term.kind, 3);
  EXPECT_EQ(term.size, -120);
  EXPECT_DOUBLE_EQ(term.ratio, 2.5);
  EXPECT_EQ(term.baseSize, 300);
  // The schema byte read is not examined; 1 is written.
  b.bytes[0] = 1;
  EXPECT_EQ(test::StoreRecord(term), b.bytes);
}

TEST(LnTermRecord, ReadingDeletesTheBuiltFigures) {
  lnTerm term = Term(lnTerm::kArrow, 100);
  // Figures are built first so that there is something to drop. Those made from the earlier
  // settings must not survive a load, even when the record holds the same kind and size, as it
  // does here.
  term.Build(kLine, true);
  ASSERT_FALSE(term.Qry_Figures().empty());
  test::ByteBuilder b;
  b.U8(1).U8(1).U8(1).I32(100).F64(0.0).I32(0);
  test::LoadRecord(term, b.bytes);
  EXPECT_TRUE(term.Qry_Figures().empty());
}

TEST(LnTermRecord, APresenceByteOtherThanOneResets) {
  // Only a 1 announces further fields. The record ends right after the presence byte, so a reader
  // that went on for 2 or 255 would run out of data instead of resetting.
  for (const std::uint8_t presence : {0, 2, 255}) {
    lnTerm term = Term(lnTerm::kArrowBar, 80, 4.0, 40);
    term.Build(kLine, true);
    test::LoadRecord(term, Bytes{1, presence});
    // The braces turn the byte into an int; streamed as it is, it would print as a character.
    EXPECT_EQ(term.kind, 0) << int{presence};
    EXPECT_EQ(term.size, 0);
    EXPECT_EQ(term.ratio, 0.0);
    EXPECT_EQ(term.baseSize, 0);
    EXPECT_TRUE(term.Qry_Figures().empty());
  }
}

TEST(LnTermRecord, TruncatedRecordThrowsTheArchiveException) {
  test::ByteBuilder full;
  full.U8(1).U8(1).U8(1).I32(100).F64(1.5).I32(20);
  // The full record has 19 bytes: three single bytes, 4 for the size, 8 for the ratio and 4 for
  // the saved size. Each shorter length from 0 to 18 must throw, whichever field it cuts.
  for (std::size_t cut = 0; cut < full.bytes.size(); ++cut) {
    const Bytes bytes(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    // The stream views the bytes without owning them, so the shortened copy is a named local that
    // outlives both stream and archive.
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    lnTerm term;
    EXPECT_THROW(term.Serialize(archive), fw::ArchiveException) << cut << " bytes";
  }
}

TEST(LnTermRecord, ObjectRecordThroughTheClassRegistry) {
  RegisterModelClasses();
  const lnTerm term = Term(lnTerm::kArrow, 90);
  test::ByteBuilder b;
  // Behind the class entry the bytes equal the plain record, so one Serialize serves both ways of
  // storing.
  b.NewClass("lnTerm").U8(1).U8(1).U8(1).I32(90).F64(0.0).I32(0);
  EXPECT_EQ(test::WriteObjectRecord(term), b.bytes);
  const auto read = test::ReadObjectRecord<lnTerm>(b.bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->size, 90);
}

// ---- Settings ----

TEST(LnTermSettings, AssignAndCopyTakeTheSettingsButNoFigures) {
  // Source and target both have figures, and the target's differ from the source's. After Assign
  // the target has neither set, so it must be built again before it can be drawn or hit.
  lnTerm source = Term(lnTerm::kArrowBarbed, 60, 3.0, 20);
  source.Build(kLine, false);
  lnTerm target = Term(lnTerm::kArrow, 100);
  target.Build(kLine, true);
  target.Assign(source);
  EXPECT_EQ(target.kind, lnTerm::kArrowBarbed);
  EXPECT_EQ(target.size, 60);
  EXPECT_DOUBLE_EQ(target.ratio, 3.0);
  EXPECT_EQ(target.baseSize, 20);
  EXPECT_TRUE(target.Qry_Figures().empty());
  const lnTerm copy(source);
  EXPECT_EQ(copy.size, 60);
  EXPECT_TRUE(copy.Qry_Figures().empty());
  // Copying takes nothing away from the source; its figures are still there until Reset clears
  // them along with the settings.
  EXPECT_FALSE(source.Qry_Figures().empty());
  source.Reset();
  EXPECT_EQ(source.kind, 0);
  EXPECT_EQ(source.size, 0);
  EXPECT_TRUE(source.Qry_Figures().empty());
}

TEST(LnTermSettings, DepthAndTrimByKind) {
  // With size 100 the pointed heads are 1.5 times the size deep and the bar's head half the size.
  // Kind kNone has no depth, yet its trim length is still 150, so a caller of Qry_TrimLength has
  // to check the kind itself.
  const struct {
    std::uint8_t kind;
    double depth;
    double trimLength;
    std::int32_t trim;
  } cases[] = {
      {lnTerm::kNone, 0.0, 150.0, 0},
      {lnTerm::kArrow, 150.0, 150.0, 100},
      {lnTerm::kArrowBar, 50.0, 50.0, 50},
      {lnTerm::kArrowBarbed, 150.0, 150.0, 100},
  };
  for (const auto& c : cases) {
    const lnTerm term = Term(c.kind, 100);
    EXPECT_DOUBLE_EQ(term.Qry_Depth(), c.depth) << int{c.kind};
    EXPECT_DOUBLE_EQ(term.Qry_TrimLength(), c.trimLength) << int{c.kind};
    EXPECT_EQ(term.Qry_Trim(), c.trim) << int{c.kind};
  }
  // Half of 101 is cut to 50.
  EXPECT_EQ(Term(lnTerm::kArrowBar, 101).Qry_Trim(), 50);
}

// ---- Rebuild and its size limits ----

struct RebuildCase {
  // One row for Rebuild: the settings, the outline's length, the owner's line weight, the ends to
  // build, and then the size and number of figures expected.
  const char* name;
  std::uint8_t kind;
  std::int32_t size;
  std::int32_t length;
  std::int32_t weight;
  bool noLine;
  bool atStart;
  bool atEnd;
  std::int32_t expectedSize;
  std::size_t figures;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

class LnTermRebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(LnTermRebuild, LimitsTheSizeAndBuildsTheFlaggedEnds) {
  const RebuildCase& c = GetParam();
  kShape owner;
  // The weight is not an argument of Rebuild but comes from the owner's style. With the no-line
  // flag set it counts as 0, so a weight of 40 then forces no minimum.
  owner.GetStyle().SetLineWeight(c.weight);
  if (c.noLine) owner.GetStyle().FlagBits |= kStyle::kFlagNoLine;
  const olLn line(SPoint(0, 0), SPoint(c.length, 0));
  // The ratio 2.0 and saved size 7 serve as markers, to show whether Rebuild cleared them or left
  // them alone.
  lnTerm term = Term(c.kind, c.size, 2.0, 7);
  term.Rebuild(owner, line, c.atStart, c.atEnd);
  EXPECT_EQ(term.size, c.expectedSize);
  EXPECT_EQ(term.Qry_Figures().size(), c.figures);
  // A limited size no longer follows the weight.
  if (c.expectedSize != c.size) {
    EXPECT_EQ(term.ratio, 0.0);
    EXPECT_EQ(term.baseSize, 0);
  } else {
    EXPECT_DOUBLE_EQ(term.ratio, 2.0);
    EXPECT_EQ(term.baseSize, 7);
  }
}

// Upper limit: the outline's length for one head, a quarter of it for two, so length 100 gives 100
// or 25. Lower limit: twice the weight, so weight 40 raises 10 to 80. When they conflict the upper
// one wins: length 60 cuts that 80 to 60. Kind 0 and size 0 skip the limits, and the bar kind
// makes two figures per end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LnTermRebuild,
    ::testing::Values(
        RebuildCase{"BothHeadsOnLength100", 1, 200, 100, 0, false, true, true, 25, 2},
        RebuildCase{"OneHeadOnLength100", 1, 200, 100, 0, false, true, false, 100, 1},
        RebuildCase{"Weight40ForcesSize80", 1, 10, 1000, 40, false, false, true, 80, 1},
        RebuildCase{"NoLineMeansWeight0", 1, 10, 1000, 40, true, false, true, 10, 1},
        RebuildCase{"LengthBelowTwiceTheWeightWins", 1, 10, 60, 40, false, true, false, 60, 1},
        RebuildCase{"BarAddsTheLine", 2, 100, 1000, 0, false, true, true, 100, 4},
        RebuildCase{"FitsWithinTheLimits", 3, 100, 1000, 10, false, true, true, 100, 2},
        RebuildCase{"KindZeroBuildsNothing", 0, 100, 1000, 40, false, true, true, 100, 0},
        RebuildCase{"SizeZeroBuildsNothing", 1, 0, 1000, 40, false, true, true, 0, 0},
        RebuildCase{"NoEndFlagged", 1, 100, 1000, 0, false, false, false, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Following the line weight ----

struct FitCase {
  // One row for Fit. The three settings before the call are followed by the old and new weight,
  // whether both ends have heads, and the three settings after it.
  const char* name;
  std::uint8_t kind;
  std::int32_t size;
  double ratio;
  std::int32_t baseSize;
  std::int32_t oldWeight;
  std::int32_t newWeight;
  bool bothEnds;
  std::int32_t expectedSize;
  double expectedRatio;
  std::int32_t expectedBase;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class LnTermFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LnTermFit, SizeFollowsTheWeight) {
  const FitCase& c = GetParam();
  lnTerm term = Term(c.kind, c.size, c.ratio, c.baseSize);
  // Raising the weight from 10 to 20 with size 40 stores the ratio 40 / 10 = 4 and the saved size
  // 40, then sets the size to 4 * 20 = 80. Later calls multiply the stored ratio by the new
  // weight. The null stands for no drawing.
  term.Fit(kLine, c.oldWeight, c.newWeight, nullptr, true, c.bothEnds);
  EXPECT_EQ(term.size, c.expectedSize);
  EXPECT_DOUBLE_EQ(term.ratio, c.expectedRatio);
  EXPECT_EQ(term.baseSize, c.expectedBase);
}

// Going down to weight 10 gives 4 * 10 = 40, still the saved size, so following goes on; at 5 the
// product 20 is below it, so 40 returns and following ends. An old weight of 0 allows no ratio, so
// just the size is saved. Size 0 becomes 3 * 7 = 21. With heads at both ends, 300 is cut to a
// quarter of 1000, and that also ends following.
INSTANTIATE_TEST_SUITE_P(
    Cases, LnTermFit,
    ::testing::Values(
        FitCase{"Raise10To20StartsFollowing", 1, 40, 0.0, 0, 10, 20, false, 80, 4.0, 40},
        FitCase{"Lower20To10KeepsFollowing", 1, 80, 4.0, 40, 20, 10, false, 40, 4.0, 40},
        FitCase{"Lower20To5ReturnsToTheSavedSize", 1, 80, 4.0, 40, 20, 5, false, 40, 0.0, 0},
        FitCase{"ThickHeadDoesNotStartFollowing", 1, 90, 0.0, 0, 10, 20, false, 90, 0.0, 0},
        FitCase{"FromWeight0SavesTheSizeOnly", 1, 40, 0.0, 0, 0, 20, false, 40, 0.0, 40},
        FitCase{"SizeZeroBecomesThreeTimesTheWeight", 1, 0, 0.0, 0, 0, 7, false, 21, 0.0, 0},
        FitCase{"ShrinkingBelowTheSavedSizeReturnsToIt", 1, 30, 2.5, 30, 10, 5, false, 30, 0.0, 0},
        FitCase{"RatioRoundsHalvesTowardZero", 1, 30, 2.5, 0, 10, 9, false, 22, 2.5, 0},
        FitCase{"BothEndsLimitToAQuarter", 1, 300, 0.0, 0, 10, 20, true, 250, 0.0, 0},
        FitCase{"KindZeroIsLeftAlone", 0, 40, 0.0, 0, 10, 20, false, 40, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LnTermFitUnit, NoWeightAndNoSizeTakeTheDrawingsSizeUnit) {
  RegisterModelClasses();
  // An empty drawing of no kind: a size unit of two inches over 20.
  const kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  // The unit is asserted first, so a change in how drawings compute it fails here and not as a
  // puzzling terminator size below.
  ASSERT_EQ(drawing.Qry_SizeUnit(), 6);
  lnTerm term = Term(lnTerm::kArrow, 0);
  // Three times the weight would still be 0 here, so the drawing's unit supplies a size instead.
  term.Fit(kLine, 0, 0, &drawing, true, false);
  EXPECT_EQ(term.size, drawing.Qry_SizeUnit());
  // Without a drawing the size stays 0.
  lnTerm bare = Term(lnTerm::kArrow, 0);
  bare.Fit(kLine, 0, 0, nullptr, true, false);
  EXPECT_EQ(bare.size, 0);
}

// ---- Transform and scale ----

TEST(LnTermTransform, HalfTheWidthOfTheTransformedSquare) {
  // Size 25 at half scale gives 12.5, which becomes 12.
  const struct {
    std::int32_t size;
    kMatrix matrix;
    std::int32_t expected;
  } cases[] = {
      {100, figure_test::Linear(2, 0, 0, 2), 200},
      {25, figure_test::Linear(0.5, 0, 0, 0.5), 12},
      {0, figure_test::Linear(3, 0, 0, 3), 0},
  };
  for (const auto& c : cases) {
    lnTerm term = Term(lnTerm::kArrow, c.size, 1.5, 9);
    term.Build(kLine, true);
    term.Transform(c.matrix);
    EXPECT_EQ(term.size, c.expected) << c.size;
    // Size 0 returns early: the ratio and even the built figures stay as they were.
    if (c.size == 0) {
      EXPECT_DOUBLE_EQ(term.ratio, 1.5);
      EXPECT_FALSE(term.Qry_Figures().empty());
      continue;
    }
    // The new size no longer matches the stored ratio or the figures, so both are dropped. Whoever
    // transforms a terminator has to build it again.
    EXPECT_EQ(term.ratio, 0.0);
    EXPECT_EQ(term.baseSize, 0);
    EXPECT_TRUE(term.Qry_Figures().empty());
  }
}

TEST(LnTermScale, HalvesGoTowardZero) {
  // Other fractions go to the nearest unit, as 150.6 to 151 shows, so this is not plain
  // truncation. The row for 27 rules out rounding halves to even, since 13.5 would then become 14.
  const struct {
    std::int32_t size;
    double factor;
    std::int32_t expected;
  } cases[] = {
      {25, 0.5, 12}, {-25, 0.5, -12}, {27, 0.5, 13}, {100, 1.506, 151}, {0, 3.0, 0},
  };
  for (const auto& c : cases) {
    lnTerm term = Term(lnTerm::kArrow, c.size, 2.0, 4);
    term.Build(kLine, true);
    term.Scale(c.factor);
    EXPECT_EQ(term.size, c.expected) << c.size << " x " << c.factor;
    // As with Transform, size 0 is passed over completely, so ratio, saved size and figures all
    // remain.
    const bool untouched = c.size == 0;
    EXPECT_EQ(term.ratio, untouched ? 2.0 : 0.0);
    EXPECT_EQ(term.baseSize, untouched ? 4 : 0);
    EXPECT_EQ(term.Qry_Figures().empty(), !untouched);
  }
}

TEST(LnTermSettings, SetLengthStopsFollowingAndOffsetMovesTheFigures) {
  lnTerm term = Term(lnTerm::kArrow, 100, 2.0, 50);
  // A length set by hand replaces the one derived from the weight, so the ratio and the saved size
  // are cleared with it.
  term.SetLength(70);
  EXPECT_EQ(term.size, 70);
  EXPECT_EQ(term.ratio, 0.0);
  EXPECT_EQ(term.baseSize, 0);
  term.Offset(5, 5);  // nothing built: nothing to move
  term.Build(kLine, true);
  // At size 70 the head is (0, 0), (105, 35), (105, -35). Moving by (10, -20) shifts the built
  // polygon directly, without a rebuild.
  term.Offset(10, -20);
  EXPECT_EQ(VerticesOf(*term.Qry_Figures()[0]),
            (std::vector<SPoint>{{10, -20}, {115, 15}, {115, -55}}));
}

// ---- Heads ----

struct BuildCase {
  // One row for Build at size 100. The polygon lists the tip first, then the corner left of the
  // line, the notch if there is one, and the right corner.
  const char* name;
  std::uint8_t kind;
  bool atStart;
  std::vector<SPoint> polygon;
  // The bar of kind 2: start and end; empty otherwise.
  std::vector<SPoint> bar;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class LnTermBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(LnTermBuild, PointsAlongAndBesideTheOutline) {
  const BuildCase& c = GetParam();
  lnTerm term = Term(c.kind, 100);
  term.Build(kLine, c.atStart);
  const auto& figures = term.Qry_Figures();
  // A bar adds a second figure behind the head, so the polygon is at index 0 and the bar at index
  // 1.
  ASSERT_EQ(figures.size(), c.bar.empty() ? 1u : 2u);
  EXPECT_EQ(VerticesOf(*figures[0]), c.polygon);
  if (c.bar.empty()) return;
  const auto* bar = dynamic_cast<const olLn*>(figures[1].get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Qry_StartPoint(), c.bar[0]);
  EXPECT_EQ(bar->Qry_EndPoint(), c.bar[1]);
}

// The corners lie 150 back from the tip and 50 to each side, for the bar kind 50 back. The barbed
// head has its notch 100 back on the line. At the end the distances are taken from x = 1000,
// giving 850, 950 and 900, while the left and right corners keep their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LnTermBuild,
    ::testing::Values(
        BuildCase{"ArrowAtStart", 1, true, {{0, 0}, {150, 50}, {150, -50}}, {}},
        BuildCase{"ArrowAtEnd", 1, false, {{1000, 0}, {850, 50}, {850, -50}}, {}},
        BuildCase{"BarAtStart", 2, true, {{0, 0}, {50, 50}, {50, -50}}, {{0, 50}, {0, -50}}},
        BuildCase{
            "BarAtEnd", 2, false, {{1000, 0}, {950, 50}, {950, -50}}, {{1000, 50}, {1000, -50}}},
        BuildCase{"BarbedAtStart", 3, true, {{0, 0}, {150, 50}, {100, 0}, {150, -50}}, {}},
        BuildCase{"BarbedAtEnd", 3, false, {{1000, 0}, {850, 50}, {900, 0}, {850, -50}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LnTermBuildOther, UnknownKindsBuildNothing) {
  // Kinds 4 and 200 have a size but no shape. They give an empty list and no error, so code
  // reading the first figure must check for one.
  for (const std::uint8_t kind : {0, 4, 200}) {
    lnTerm term = Term(kind, 100);
    term.Build(kLine, true);
    EXPECT_TRUE(term.Qry_Figures().empty()) << int{kind};
  }
}

TEST(LnTermBuildOther, ArcHeadFollowsTheCurve) {
  // A half circle of radius 500 from (0, 0) to (1000, 0); the head's tip is the start.
  const olArc arc = figure_test::HalfCircle();
  lnTerm term = Term(lnTerm::kArrow, 100);
  term.Build(arc, true);
  ASSERT_EQ(term.Qry_Figures().size(), 1u);
  const std::vector<SPoint> points = VerticesOf(*term.Qry_Figures()[0]);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], SPoint(0, 0));
  // The base is found 150 along the curve and its corners are set off sideways from there, so the
  // head bends with the arc instead of following the tangent at the tip. The expected corners come
  // from the arc's own queries.
  const SPoint base = arc.Qry_PointAtLength(150.0);
  EXPECT_EQ(points[1], arc.Qry_OffsetPoint(base, 50.0));
  EXPECT_EQ(points[2], arc.Qry_OffsetPoint(base, -50.0));
}

// ---- Hits, distances and bounds ----

TEST(LnTermQueries, HitDistanceAndBounds) {
  // Nothing is built yet: the distance is the special value kNoDistance, and the rectangle passed
  // in stays as it was.
  lnTerm term = Term(lnTerm::kArrow, 100);
  EXPECT_EQ(term.Qry_Distance(SPoint(0, 0)), lnTerm::kNoDistance);
  LRect untouched{1, 2, 3, 4};
  term.Qry_UnionBounds(untouched);
  EXPECT_EQ(untouched, (LRect{1, 2, 3, 4}));

  term.Build(kLine, true);
  // The head spans x from 0 to 150. At (300, 0) the distance to the base is 150, at (155, 0) it is
  // 5 and within the tolerance, and inside the head it is 0 even though the tip and edges are
  // farther away.
  const struct {
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  } cases[] = {
      {{100, 0}, 0.0, true, 0.0},      // inside
      {{300, 0}, 10.0, false, 150.0},  // beyond the base
      {{155, 0}, 10.0, true, 5.0},     // near the base edge
      {{-30, 0}, 10.0, false, 30.0},   // behind the tip
  };
  for (const auto& c : cases) {
    EXPECT_EQ(term.Qry_HitTest(c.point, c.tolerance), c.hit) << ::testing::PrintToString(c.point);
    EXPECT_NEAR(term.Qry_Distance(c.point), c.distance, 1e-9) << ::testing::PrintToString(c.point);
  }

  LRect empty;
  term.Qry_UnionBounds(empty);
  EXPECT_EQ(empty, (LRect{0, 50, 150, -50}));
  // The union widens the rectangle in place. With y upward, top takes the larger value, 500 over
  // 50, and bottom the smaller, -50 under 400.
  LRect other{100, 500, 200, 400};
  term.Qry_UnionBounds(other);
  EXPECT_EQ(other, (LRect{0, 500, 200, -50}));

  // Kind 0 answers nothing even with figures built.
  term.kind = lnTerm::kNone;
  // Changing the kind by hand leaves the figures in the list, so the queries have to look at the
  // kind before they look at the figures.
  EXPECT_FALSE(term.Qry_HitTest(SPoint(100, 0), 0.0));
  LRect none;
  term.Qry_UnionBounds(none);
  EXPECT_EQ(none, LRect{});
}

TEST(LnTermQueries, BarCountsForHitsAndBounds) {
  lnTerm term = Term(lnTerm::kArrowBar, 100);
  term.Build(kLine, true);
  // The bar runs along x = 0 from 50 to -50, so the point is 2 away from it. The head's slanted
  // edge is about 30 away, so the hit can come from nothing but the bar.
  EXPECT_TRUE(term.Qry_HitTest(SPoint(-2, 40), 3.0));
  EXPECT_NEAR(term.Qry_Distance(SPoint(-10, 40)), 10.0, 1e-9);
  LRect box;
  term.Qry_UnionBounds(box);
  EXPECT_EQ(box, (LRect{0, 50, 50, -50}));
}

// ---- Drawing ----

constexpr int kLuPerPixel = 10;
constexpr fw::ColorRef kRed = 0x0000FF;

class LnTermDrawing : public test::SDCImageFixture {
 protected:
  // The dash unit is set to a recognisable value so that a test can tell whether drawing gives the
  // whole pen back and not just its colour.
  SDC& Sdc() {
    SDC& dc = MakeSdc(500, 500, kLuPerPixel);
    SDCExtLogPen pen;
    pen.pen.color = kRed;
    pen.dashUnit = 200;
    dc.SelectPen(pen);
    return dc;
  }

  // Blended pixels along an edge are too pale to pass these limits, so the box follows the solid
  // part of the head.
  bool RedBox(LRect& box) {
    return BoxOf(
        [](std::uint32_t argb) {
          return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80;
        },
        box);
  }

  static void ExpectBoxNear(const LRect& box, const LRect& expected, int slack) {
    EXPECT_NEAR(box.left, expected.left, slack);
    EXPECT_NEAR(box.top, expected.top, slack);
    EXPECT_NEAR(box.right, expected.right, slack);
    EXPECT_NEAR(box.bottom, expected.bottom, slack);
  }

  const olLn line_{SPoint(1000, 2000), SPoint(4000, 2000)};
};

TEST_F(LnTermDrawing, HeadsFillInThePenColour) {
  SDC& dc = Sdc();
  // Size 1000 makes the head 1500 deep and 500 to each side, which gives x from 1000 to 2500 and y
  // from 1500 to 2500.
  lnTerm term = Term(lnTerm::kArrow, 1000);
  term.Build(line_, true);
  term.Rira(dc);
  LRect box;
  ASSERT_TRUE(RedBox(box));
  ExpectBoxNear(box, LRect{1000, 2500, 2500, 1500}, 3 * kLuPerPixel);
  // The inside is filled, and the context has its pen back.
  EXPECT_EQ(ColourAt(2000, 2000), kRed);
  EXPECT_EQ(dc.penColor, kRed);
  EXPECT_EQ(dc.dashUnit, 200);
}

TEST_F(LnTermDrawing, BarIsDrawnAcrossTheTip) {
  SDC& dc = Sdc();
  lnTerm term = Term(lnTerm::kArrowBar, 1000);
  term.Build(line_, false);
  term.Rira(dc);
  LRect box;
  ASSERT_TRUE(RedBox(box));
  ExpectBoxNear(box, LRect{3500, 2500, 4000, 1500}, 3 * kLuPerPixel);
  // At x = 4000 the head has shrunk to its tip at y = 2000, so red at y = 2450 can come from the
  // bar alone.
  EXPECT_EQ(ColourAt(4000, 2450), kRed);
}

TEST_F(LnTermDrawing, KindZeroDrawsNothing) {
  SDC& dc = Sdc();
  lnTerm term = Term(lnTerm::kArrow, 1000);
  term.Build(line_, true);
  // The kind is cleared after building, so figures exist and the empty image shows that drawing
  // checks the kind.
  term.kind = lnTerm::kNone;
  term.Rira(dc);
  LRect box;
  EXPECT_FALSE(RedBox(box));
}

}  // namespace
}  // namespace model_figure_lnterm_test
