// The offset arc: its stored record, the normalising rules, the four arcs of the shift on a
// straight and a curved base, the plain fallbacks, handles and their drags, edits, mirrors,
// texts and drawing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/Line.h"
#include "model/ConversionContext.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/SPointPrint.h"

namespace model_figure_offsetarc_test {
namespace {

using figure_test::Straight;
using test::Bytes;

// The curve radius T follows from it as 2 x |offset| x ratio: an offset of 100 gives 2 x 100 x
// 1.33 = 266, the number behind many expected values below.
constexpr double kRatio = olOffsetArc::kDefaultRatio;

struct OffsetArcBytes : test::ByteFields<OffsetArcBytes> {
  // A point in its short form when both coordinates fit 16 bits, else the long form.
  OffsetArcBytes& Point(std::int32_t x, std::int32_t y) {
    // Both bounds are inclusive, so -32768 and 32767 still take the short form. One coordinate
    // outside is enough to store both in 32 bits. Records compared byte for byte depend on this
    // choice matching what the archive writes.
    if (x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767) {
      return U8(1).I16(static_cast<std::int16_t>(x)).I16(static_cast<std::int16_t>(y));
    }
    return U8(0).I32(x).I32(y);
  }
};

// Besides loading, this checks that the record was read to its last byte; an unknown remainder
// counts as 1 and fails as well. The check is not fatal and the result can be null, so callers
// test the pointer before they use it.
std::unique_ptr<outlineFigure> ReadFigure(const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  auto figure = archive.ReadObjectAs<outlineFigure>();
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  return figure;
}

// The archive is closed and destroyed in its own block before the stream gives up its bytes, so
// the data taken is the finished record.
Bytes WriteFigure(const outlineFigure& figure) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&figure);
    archive.Close();
  }
  return stream.TakeData();
}

// The straight base (0, 0) -> (3000, 0).
olOffsetArc StraightShift(double offset, double ratio = kRatio, double position = 0.5) {
  // The length 3000 leaves room for the usual T of 266 on both sides of the middle, so neither
  // offset nor position is changed when the defaults are used.
  return olOffsetArc(Straight({0, 0}, {3000, 0}), offset, ratio, position);
}

// A counter-clockwise quarter of a circle of radius 4000 about (0, 0), from (4000, 0) to
// (0, 4000).
olArc QuarterCircle() {
  return olArc(SPoint(4000, 0), SPoint(0, 4000), olArc::kCounterClockwise, SPoint(0, 0));
}

std::vector<SPoint> ChainVertices(const olOffsetArc& figure) {
  std::vector<SPoint> out;
  const olPolyArc& chain = figure.Qry_Chain();
  // The bound is inclusive because n joined pieces have n + 1 vertices: the four pieces of a shift
  // give five points.
  for (int k = 0; k <= chain.Qry_SegmentCount(); ++k) out.push_back(chain.Qry_Vertex(k));
  return out;
}

// The sine of the turn from a -> b to b -> c: 0 when the three points lie on one line.
double Bend(const SPoint& a, const SPoint& b, const SPoint& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
  // The cross product divided by both lengths, so b must differ from a and from c. The value is
  // also 0 when the path doubles back, so it proves a common line but not on which side of b the
  // point c lies.
  return (ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy));
}

// Pieces join, the ends are the handle points, the reverse curves meet at the crossing point
// and every joint is smooth: the centres of neighbouring pieces lie on a line through their
// common point.
void ExpectSmoothChain(const olOffsetArc& figure, double tolerance) {
  const olPolyArc& chain = figure.Qry_Chain();
  // A failed ASSERT leaves only this helper, not the calling test. It has to come first because
  // the segments 0 to 3 are read below without a further check.
  ASSERT_EQ(chain.Qry_SegmentCount(), 4);
  for (int i = 0; i + 1 < 4; ++i) {
    EXPECT_EQ(chain.Qry_Segment(i).Qry_EndPoint(), chain.Qry_Segment(i + 1).Qry_StartPoint()) << i;
  }
  EXPECT_EQ(chain.Qry_Segment(0).Qry_StartPoint(), figure.Qry_StartHandlePoint());
  EXPECT_EQ(chain.Qry_Segment(3).Qry_EndPoint(), figure.Qry_EndHandlePoint());
  EXPECT_EQ(chain.Qry_Segment(1).Qry_EndPoint(), figure.Qry_CrossingPoint());
  const olArc& reverse1 = chain.Qry_Segment(1);
  const olArc& reverse2 = chain.Qry_Segment(2);
  // Centres and end points are whole units, so a radius can differ a little from T. For T 266 the
  // centre (1292, 166) and the crossing (1500, 0) are 266.1 apart.
  EXPECT_NEAR(reverse1.Qry_Radius(), figure.Qry_CurveRadius(), 2);
  EXPECT_NEAR(reverse2.Qry_Radius(), figure.Qry_CurveRadius(), 2);
  // Opposite turning directions make the two curves an S; with equal directions the path would
  // bend back to the side it came from.
  EXPECT_NE(reverse1.Qry_Direction(), reverse2.Qry_Direction());
  EXPECT_NEAR(Bend(reverse1.Qry_Centre(), figure.Qry_CrossingPoint(), reverse2.Qry_Centre()), 0.0,
              tolerance);
  const olArc& base = figure.Qry_BaseArc();
  // With a curved base the outer pieces run around the base's centre, so that centre can stand for
  // theirs in the joint checks. A straight base has straight outer pieces without a usable centre,
  // and these two checks are left out.
  if (!base.Qry_IsStraight()) {
    EXPECT_NEAR(Bend(base.Qry_Centre(), reverse1.Qry_Centre(), reverse1.Qry_StartPoint()), 0.0,
                tolerance);
    EXPECT_NEAR(Bend(base.Qry_Centre(), reverse2.Qry_Centre(), reverse2.Qry_EndPoint()), 0.0,
                tolerance);
  }
}

// ---- Stored record ----

class OffsetArcRecord : public ::testing::Test {
 protected:
  // Loading creates the figure from the class name in the record, so the model classes have to be
  // registered before a record is read.
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(OffsetArcRecord, StraightBaseLoadsRebuildsAndStoresBackByteForByte) {
  OffsetArcBytes b;
  b.NewClass("olOffsetArc").U8(1);
  // The direction byte 0 means straight and ends the base: neither centre nor radius follows, and
  // the next bytes are the doubles for offset, ratio and position.
  b.U8(2).Point(0, 0).Point(3000, 0).U8(0);
  b.F64(100.0).F64(kRatio).F64(0.5);
  const auto figure = ReadFigure(b.bytes);
  const auto* arc = dynamic_cast<const olOffsetArc*>(figure.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->Qry_Offset(), 100.0);
  EXPECT_DOUBLE_EQ(arc->Qry_Ratio(), kRatio);
  EXPECT_DOUBLE_EQ(arc->Qry_Position(), 0.5);
  EXPECT_EQ(arc->Qry_Chain().Qry_SegmentCount(), 4);
  // Equality holds because the data is already normal: the offset is at least 10, twice T (532)
  // fits into 3000, and the position 0.5 keeps more than 266 / 3000 from both ends. Loading
  // therefore changes nothing.
  EXPECT_EQ(WriteFigure(*arc), b.bytes);
}

TEST_F(OffsetArcRecord, CurvedBaseStoresBackAndTheSchemaByteIsNotExamined) {
  OffsetArcBytes b;
  b.NewClass("olOffsetArc");
  // The index of the schema byte, kept so that this one byte can be changed after loading,
  // whatever length the class header has.
  const std::size_t schemaAt = b.bytes.size();
  b.U8(6).U8(2).Point(4000, 0).Point(0, 4000).U8(2).Point(0, 0).I32(4000);
  b.F64(-150.0).F64(2.0).F64(0.25);
  const auto figure = ReadFigure(b.bytes);
  ASSERT_NE(figure, nullptr);
  const auto& arc = dynamic_cast<const olOffsetArc&>(*figure);
  EXPECT_EQ(arc.Qry_BaseArc().Qry_Radius(), 4000);
  // T is 2 x 150 x 2.0 = 600: the sign of the offset does not enter.
  EXPECT_EQ(arc.Qry_CurveRadius(), 600);
  // The record was read with schema 6, but storing writes 1. The remaining bytes have to come back
  // unchanged.
  b.bytes[schemaAt] = 1;
  EXPECT_EQ(WriteFigure(arc), b.bytes);
}

TEST_F(OffsetArcRecord, ASmallOffsetIsStoredBackAsZero) {
  OffsetArcBytes b;
  b.NewClass("olOffsetArc").U8(1).U8(2).Point(0, 0).Point(3000, 0).U8(0);
  // Taken before the doubles are added, so the input and the expected record share the same header
  // and base and differ in the offset alone.
  const Bytes head = b.bytes;
  b.F64(9.5).F64(kRatio).F64(0.5);
  const auto figure = ReadFigure(b.bytes);
  ASSERT_NE(figure, nullptr);
  // The rule works at load time: 9.5 lies under the limit of 10, so the figure reports no offset
  // before anything is stored.
  EXPECT_FALSE(figure->Qry_HasOffset());
  OffsetArcBytes expected;
  expected.bytes = head;
  expected.F64(0.0).F64(kRatio).F64(0.5);
  EXPECT_EQ(WriteFigure(*figure), expected.bytes);
}

TEST_F(OffsetArcRecord, TruncatedRecordThrows) {
  OffsetArcBytes b;
  // There is no class header here, because Serialize is called directly on an object. The layout
  // is 1 schema byte, 1 byte at the head of the base, two short points of 5 bytes each, 1
  // direction byte and three doubles: 13 + 24 = 37 bytes.
  b.U8(1).U8(2).Point(0, 0).Point(3000, 0).U8(0).F64(100.0).F64(kRatio).F64(0.5);
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{13}, b.bytes.size() - 1}) {
    // The cuts end the data at different fields: 0 before the schema byte, 1 after it, 8 one byte
    // into the second point, 13 just before the offset, and 36 one byte short of a whole position.
    const Bytes bytes(b.bytes.begin(), b.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    olOffsetArc arc;
    EXPECT_THROW(arc.Serialize(archive), fw::ArchiveException) << cut << " bytes";
  }
}

// ---- One rebuild settles the data ----

// A record whose data the first rebuild changes in a way a second rebuild used to change again.
struct SettleCase {
  const char* name;
  struct {
    SPoint start;
    SPoint end;
    std::uint8_t direction;
    SPoint centre;
    // Stored beside the centre, so a record can hold a radius that disagrees with its points. One
    // case stores 10 where the points are 1000 from the centre.
    std::int32_t radius;
  } base;
  struct {
    double offset;
    double ratio;
    double position;
  } data;
  // What the first rebuild leaves, where it is worth stating.
  struct {
    // An empty optional skips the check for that value; the stability checks still apply to it.
    // straightened says that a curved base has to end up straight.
    std::optional<double> offset;
    std::optional<double> position;
    bool straightened;
  } settled;
};

// GoogleTest calls this to show a parameter in its messages; the name replaces a dump of the raw
// bytes.
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

// The stored data, doubles by their bits (a -0 or a NaN counts as it is stored).
struct StoredData {
  SPoint start;
  SPoint end;
  std::uint8_t direction;
  SPoint centre;
  std::int32_t radius;
  std::uint64_t offset;
  std::uint64_t ratio;
  std::uint64_t position;
  // The memberwise comparison works on integers. With double members a NaN would differ from
  // itself and -0.0 would equal 0.0, so a stable NaN would fail and a changing sign of zero would
  // pass.
  bool operator==(const StoredData&) const = default;
};

// The direction is printed through int because an 8-bit value would come out as a character, and
// the bit patterns are turned back into doubles to be readable.
void PrintTo(const StoredData& d, std::ostream* os) {
  PrintTo(d.start, os);
  PrintTo(d.end, os);
  *os << " dir " << int{d.direction};
  PrintTo(d.centre, os);
  *os << " r " << d.radius << " offset " << std::bit_cast<double>(d.offset) << " ratio "
      << std::bit_cast<double>(d.ratio) << " position " << std::bit_cast<double>(d.position);
}

StoredData DataOf(const olOffsetArc& arc) {
  const olArc& base = arc.Qry_BaseArc();
  return {base.Qry_StartPoint(),
          base.Qry_EndPoint(),
          base.Qry_Direction(),
          base.Qry_Centre(),
          base.Qry_Radius(),
          std::bit_cast<std::uint64_t>(arc.Qry_Offset()),
          std::bit_cast<std::uint64_t>(arc.Qry_Ratio()),
          std::bit_cast<std::uint64_t>(arc.Qry_Position())};
}

class OffsetArcSettles : public ::testing::TestWithParam<SettleCase> {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

// Stability is tested in two ways: a stored record must come back identical after one more load,
// and the loaded object must keep its data through further rebuilds. After that come the values
// the case states itself.
TEST_P(OffsetArcSettles, StoreLoadStoreAndRebuildTwiceChangeNothing) {
  const SettleCase& c = GetParam();
  OffsetArcBytes b;
  b.NewClass("olOffsetArc").U8(1).U8(2).Point(c.base.start.x, c.base.start.y);
  b.Point(c.base.end.x, c.base.end.y).U8(c.base.direction);
  // Any direction other than straight is followed by a centre and a radius, also the unusual
  // values such as 107 or 48. Leaving them out would shift the doubles that follow.
  if (c.base.direction != olArc::kStraight) {
    b.Point(c.base.centre.x, c.base.centre.y).I32(c.base.radius);
  }
  b.F64(c.data.offset).F64(c.data.ratio).F64(c.data.position);

  const auto first = ReadFigure(b.bytes);
  ASSERT_NE(first, nullptr);
  // The input itself is not compared, since loading may normalise it. This first output is the
  // settled form, and loading and storing that form must give the same bytes.
  const Bytes stored = WriteFigure(*first);
  const auto second = ReadFigure(stored);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WriteFigure(*second), stored);

  auto& arc = dynamic_cast<olOffsetArc&>(*first);
  // Loading has already rebuilt the figure once, so this is the state after the first rebuild, and
  // the calls below are the second and third.
  const StoredData settled = DataOf(arc);
  // The data is compared after each rebuild. A position that jumped between p and 1 - p would be
  // back at its old value after two of them, and a single comparison at the end would miss it.
  arc.Rebuild();
  EXPECT_EQ(DataOf(arc), settled);
  arc.Rebuild();
  EXPECT_EQ(DataOf(arc), settled);

  // Compared by bits, so a result of -0.0 does not pass for the expected 0.0.
  if (c.settled.offset) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(arc.Qry_Offset()),
              std::bit_cast<std::uint64_t>(*c.settled.offset));
  }
  if (c.settled.position) {
    EXPECT_DOUBLE_EQ(arc.Qry_Position(), *c.settled.position);
  }
  // A base that was stored straight has to stay straight as well, so the flag matters only for the
  // curved records.
  EXPECT_EQ(arc.Qry_BaseArc().Qry_IsStraight(),
            c.settled.straightened || c.base.direction == olArc::kStraight);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A semicircle of radius 1073741800 about the origin: its radius + T passes the limit.
constexpr std::int32_t kHugeRadius = 1073741800;

// Each case lists the base (start, end, direction, centre, radius), then offset, ratio and
// position, then the settled values. The first one in numbers: T = 2 x 100 x 1000 = 200000 is cut
// to half the chord, 1000, so the offset becomes 1000 / (2 x 1000) = 0.5 and, being under 10, is
// cleared; the position 0.2 has moved to 1000 / 2000 = 0.5 by then. The lambda at the end makes
// the test names, which must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetArcSettles,
    ::testing::Values(
        // T 200000 over a chord of 2000: the reduced offset 0.5 is cleared as well (the
        // position keeps the T of the reduction, 1000 of 2000).
        SettleCase{"ReductionLeavesAnOffsetUnderTen",
                   {{0, 0}, {2000, 0}, 0, {}, 0},
                   {100.0, 1000.0, 0.2},
                   {0.0, 0.5, false}},
        // An infinite ratio reduces a negative offset to -0: stored as 0.
        SettleCase{"ReductionToMinusZero",
                   {{0, 0}, {2000, 0}, 0, {}, 0},
                   {-100.0, kInfinity, 0.5},
                   {0.0, 0.5, false}},
        // The position clamped with the semicircle's length is clamped again with its chord.
        SettleCase{"StraightenedAfterTheClamp",
                   {{kHugeRadius, 0}, {-kHugeRadius, 0}, 2, {0, 0}, kHugeRadius},
                   {100.0, kRatio, 0.0},
                   {100.0, 266.0 / (2.0 * kHugeRadius), true}},
        // T 10000 over 3000 keeps no position from both ends: the crossing stays midway, where
        // the cleared offset leaves it.
        SettleCase{"ClearedOffsetLeavesThePositionMidway",
                   {{0, 0}, {3000, 0}, 0, {}, 0},
                   {5.0, 1000.0, 0.5},
                   {0.0, 0.5, false}},
        // A stored radius of 10 gives a length of 31.4 under a T of 266: no position keeps
        // T / L from both ends, the crossing sits midway.
        SettleCase{"TOverLPastOneHalf",
                   {{0, 0}, {2000, 0}, 2, {1000, 0}, 10},
                   {100.0, kRatio, 0.3},
                   {100.0, 0.5, false}},
        // Records the fuzz target found.
        SettleCase{"FoundHugeOffsetAndRatio",
                   {{0, 0}, {-12105, 7}, 0, {}, 0},
                   {5.164499756173817e+120, -8.88889992530496e+256, -2.681561585988557e+154},
                   {0.0, std::nullopt, false}},
        SettleCase{"FoundUndrawnDirectionHugeRadius",
                   {{0, 1}, {2, 1026}, 107, {131072001, 113}, 1493172224},
                   {1.7566800329656012e-66, 3.9435713689438296e+180, 4.778311816596163e-299},
                   {0.0, 0.5, true}},
        // A curved base the first clamp measures with a T over half its length and then
        // straightens: the position used to flip to 1 - position at every read.
        SettleCase{"FoundCurvedBaseTOverHalfTheLength",
                   {{-1417758431, -1612957559},
                    {-1417762011, -1612959049},
                    11,
                    {1716481135, 1952805734},
                    2147483647},
                   {150.0, kRatio, 0.51773666370424731},
                   {150.0, 0.5, true}},
        SettleCase{"FoundShortChordHugeRatio",
                   {{0, 0}, {2000, 0}, 48, {262656, -16777214}, 65534},
                   {4.750633129818546e+226, 21387062.399978086, 2.13861884e-314},
                   {0.0, std::nullopt, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Construction ----

TEST(OffsetArcConstruction, FactoryStateAndClone) {
  const olOffsetArc empty;
  EXPECT_EQ(empty.Qry_Offset(), 0.0);
  // The literal pins the value of the default ratio; a comparison with kRatio would follow any
  // change of the constant.
  EXPECT_DOUBLE_EQ(empty.Qry_Ratio(), 1.33);
  EXPECT_DOUBLE_EQ(empty.Qry_Position(), 0.5);
  // A default figure has no pieces at all, unlike one with a base but no offset, whose chain is a
  // single copy of that base.
  EXPECT_EQ(empty.Qry_Chain().Qry_SegmentCount(), 0);
  EXPECT_EQ(empty.Qry_BaseArc().Qry_EndPoint(), SPoint(0, 0));

  // The position 0.4 puts the crossing at 1200 of 3000, more than T = 266 from both ends, so it
  // reaches the clone unclamped.
  const olOffsetArc arc = StraightShift(100.0, kRatio, 0.4);
  const auto clone = arc.Clone();
  // The cast to a reference throws if Clone returns another class, so no null check is needed.
  const auto& copy = dynamic_cast<const olOffsetArc&>(*clone);
  EXPECT_DOUBLE_EQ(copy.Qry_Position(), 0.4);
  EXPECT_EQ(ChainVertices(copy), ChainVertices(arc));
}

// ---- Normalising ----

struct NormaliseCase {
  const char* name;
  SPoint end;  // of the straight base from (0, 0)
  double offset;
  double ratio;
  double expectedOffset;
  // A whole number: an offset of 10 gives 2 x 10 x 1.33 = 26.6, which is held as 26.
  std::int32_t expectedT;
  // 4 for a shift, 1 when the path is the plain base.
  int segments;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class OffsetArcNormalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(OffsetArcNormalise, OffsetAndCurveRadius) {
  const NormaliseCase& c = GetParam();
  const olOffsetArc arc(Straight({0, 0}, c.end), c.offset, c.ratio, 0.5);
  // A reduced offset is a quotient, such as 250 / 2.66 = 93.98, hence the small tolerance.
  EXPECT_NEAR(arc.Qry_Offset(), c.expectedOffset, 1e-9);
  EXPECT_EQ(arc.Qry_CurveRadius(), c.expectedT);
  EXPECT_EQ(arc.Qry_Chain().Qry_SegmentCount(), c.segments);
  // Having an offset and having a shift are different things: with ratio 0 the offset 100 stays
  // and is reported, but T is 0 and the path has one piece.
  EXPECT_EQ(arc.Qry_HasOffset(), c.expectedOffset != 0.0);
}

// Two curves of radius T need a chord of at least 2T. A chord of 532 = 2 x 266 is the exact limit
// and changes nothing; a chord of 500 lowers T to 250 and the offset to 250 / (2 x 1.33), with its
// sign kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetArcNormalise,
    ::testing::Values(
        NormaliseCase{"UnderTenBecomesZero", {3000, 0}, 9.99, kRatio, 0.0, 0, 1},
        NormaliseCase{"OverMinusTenBecomesZero", {3000, 0}, -9.99, kRatio, 0.0, 0, 1},
        NormaliseCase{"TenStays", {3000, 0}, 10.0, kRatio, 10.0, 26, 4},
        NormaliseCase{"T266", {3000, 0}, 100.0, kRatio, 100.0, 266, 4},
        NormaliseCase{"ChordOf532KeepsTheOffset", {532, 0}, 100.0, kRatio, 100.0, 266, 4},
        NormaliseCase{
            "ShorterChordReducesTheOffset", {500, 0}, 100.0, kRatio, 250.0 / 2.66, 250, 4},
        NormaliseCase{"ReducedOffsetKeepsItsSign", {0, 500}, -100.0, kRatio, -250.0 / 2.66, 250, 4},
        NormaliseCase{"RatioZeroIsPlain", {3000, 0}, 100.0, 0.0, 100.0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The crossing must stay at least T from both ends of the base. With T 266 and length 3000 the
// position is held between 0.0887 and 0.9113, so 0.05 moves up to the lower bound and 0.95 down to
// the upper one.
TEST(OffsetArcNormalise, PositionKeepsTOverLFromTheEnds) {
  const struct {
    double position;
    double expected;
  } cases[] = {{0.0, 266.0 / 3000},
               {0.05, 266.0 / 3000},
               {0.5, 0.5},
               {0.95, 1 - 266.0 / 3000},
               {1.0, 1 - 266.0 / 3000}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StraightShift(100.0, kRatio, c.position).Qry_Position(), c.expected)
        << c.position;
  }
  // Without an offset T is 0 and the position is free.
  EXPECT_DOUBLE_EQ(StraightShift(0.0, kRatio, 0.01).Qry_Position(), 0.01);
}

TEST(OffsetArcNormalise, HugeBaseRadiusIsStraightened) {
  const olArc huge(SPoint(0, 0), SPoint(3000, 0), olArc::kCounterClockwise,
                   SPoint(1500, 1073741800));
  // The arc alone is still curved at this radius, which shows that the straight base seen below
  // comes from the offset arc.
  ASSERT_FALSE(huge.Qry_IsStraight());
  const olOffsetArc arc(huge, 100.0, kRatio, 0.5);
  EXPECT_TRUE(arc.Qry_BaseArc().Qry_IsStraight());
  EXPECT_EQ(arc.Qry_Chain().Qry_SegmentCount(), 4);
}

// ---- The path ----

TEST(OffsetArcPath, StraightBaseGivesTheFourArcsOfTheShift) {
  // The path starts at minus the offset and ends at plus the offset, measured to the left of the
  // base's direction. For a base along the x axis that is y = -100 at the start and y = 100 at the
  // end.
  const olOffsetArc arc = StraightShift(100.0);
  EXPECT_EQ(arc.Qry_StartHandlePoint(), SPoint(0, -100));
  EXPECT_EQ(arc.Qry_EndHandlePoint(), SPoint(3000, 100));
  // The first shift handle sits a quarter of the way from the start to the crossing, 1500 / 4 =
  // 375, and the second one as far from the other end, 3000 - 375 = 2625. Both lie on the shifted
  // lines, not on the base.
  EXPECT_EQ(arc.Qry_ShiftHandlePoint(0), SPoint(375, -100));
  EXPECT_EQ(arc.Qry_ShiftHandlePoint(1), SPoint(2625, 100));
  // A straight base crosses at its own point at the position.
  EXPECT_EQ(arc.Qry_CrossingPoint(), SPoint(1500, 0));
  // The curves' centres lie 166 off the base, 266 from the crossing: 1500 -/+ 207.85.
  EXPECT_EQ(ChainVertices(arc),
            (std::vector<SPoint>{{0, -100}, {1292, -100}, {1500, 0}, {1708, 100}, {3000, 100}}));
  const olPolyArc& chain = arc.Qry_Chain();
  EXPECT_EQ(chain.Qry_Segment(0).Qry_Direction(), olArc::kStraight);
  // The centre is exactly T from the first line, -100 + 266 = 166, and directly above the curve's
  // first point, so the curve leaves the straight piece without a corner.
  EXPECT_EQ(chain.Qry_Segment(1).Qry_Centre(), SPoint(1292, 166));
  EXPECT_EQ(chain.Qry_Segment(1).Qry_Direction(), olArc::kCounterClockwise);
  EXPECT_EQ(chain.Qry_Segment(2).Qry_Centre(), SPoint(1708, -166));
  EXPECT_EQ(chain.Qry_Segment(2).Qry_Direction(), olArc::kClockwise);
  EXPECT_EQ(chain.Qry_Segment(3).Qry_Direction(), olArc::kStraight);
  ExpectSmoothChain(arc, 0.01);
  // The outline queries are the chain's.
  EXPECT_EQ(arc.Qry_StartPoint(), SPoint(0, -100));
  EXPECT_EQ(arc.Qry_EndPoint(), SPoint(3000, 100));
  EXPECT_DOUBLE_EQ(arc.Qry_Length(), chain.Qry_Length());
  EXPECT_FALSE(arc.Qry_IsStraight());
  // The first piece is 1292 long, so a length of 500 still falls on it and keeps its height of
  // -100.
  EXPECT_EQ(arc.Qry_PointAtLength(500.0), SPoint(500, -100));
  // The point lies 2 from the last piece at y = 100, within the tolerance of 3. The next point
  // lies on the base, which is no longer part of the outline once there is a shift.
  EXPECT_TRUE(arc.Qry_OnEdge(SPoint(2500, 102), 3.0));
  EXPECT_FALSE(arc.Qry_OnEdge(SPoint(2500, 0), 3.0));
  EXPECT_NEAR(arc.Qry_Distance(SPoint(500, 0)), 100.0, 1e-9);
  // The rectangle is left, top, right, bottom with y growing upwards, so the top is the larger
  // value.
  EXPECT_EQ(arc.Qry_BoundRect(), (LRect{0, 100, 3000, -100}));
}

TEST(OffsetArcPath, SegmentsOffsetsAndIntersectionsAreTheChains) {
  const olOffsetArc arc = StraightShift(100.0);
  OutlineList segments;
  arc.AppendSegments(segments, false);
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[0]->Qry_StartPoint(), SPoint(0, -100));
  const auto parallel = arc.NewOffset(50);
  ASSERT_NE(parallel, nullptr);
  // A positive distance moves the path to its left, here up from -100 to -50.
  EXPECT_EQ(parallel->Qry_StartPoint(), SPoint(0, -50));
  figure_test::HitList hits;
  // The line runs upwards from y = -500, so it meets the first piece at y = -100 after 400 of its
  // own length, and 500 along the chain. The two lengths checked below are in that order, chain
  // first.
  const olLn across(SPoint(500, -500), SPoint(500, 500));
  ASSERT_TRUE(arc.IntersectWith(across, hits, false));
  ASSERT_EQ(hits.hits.size(), 1u);
  EXPECT_EQ(hits.hits[0].point, SPoint(500, -100));
  EXPECT_DOUBLE_EQ(hits.hits[0].first, 500.0);
  EXPECT_DOUBLE_EQ(hits.hits[0].second, 400.0);
}

TEST(OffsetArcPath, NegativeOffsetShiftsTheOtherWay) {
  const olOffsetArc arc = StraightShift(-100.0);
  // The sign swaps the sides while the x values stay the same, and the first curve turns
  // clockwise.
  EXPECT_EQ(ChainVertices(arc),
            (std::vector<SPoint>{{0, 100}, {1292, 100}, {1500, 0}, {1708, -100}, {3000, -100}}));
  EXPECT_EQ(arc.Qry_Chain().Qry_Segment(1).Qry_Direction(), olArc::kClockwise);
  ExpectSmoothChain(arc, 0.01);
}

TEST(OffsetArcPath, CurvedBaseChainIsSmoothAndEndsAtTheHandles) {
  // The T values are 399, 600, 600 and 480. On a quarter circle 6283 long even the positions 0.25
  // and 0.7 leave more than that to the nearer end, so neither offsets nor positions are adjusted.
  const struct {
    double offset;
    double ratio;
    double position;
  } cases[] = {{150.0, kRatio, 0.5}, {-150.0, 2.0, 0.25}, {300.0, 1.0, 0.7}, {-80.0, 3.0, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const olOffsetArc ccw(QuarterCircle(), c.offset, c.ratio, c.position);
    ExpectSmoothChain(ccw, 0.02);
    // The same quarter run clockwise.
    const olOffsetArc cw(olArc(SPoint(0, 4000), SPoint(4000, 0), olArc::kClockwise, SPoint(0, 0)),
                         c.offset, c.ratio, c.position);
    ExpectSmoothChain(cw, 0.02);
    // Start at -offset, end at +offset: a counter-clockwise arc has its left toward the centre.
    EXPECT_NEAR(ccw.Qry_StartHandlePoint().Distance(SPoint(0, 0)), 4000 + c.offset, 1.0);
    // For the offset -150 the roles swap: the path starts at radius 3850 and ends at 4150. The
    // tolerance of 1 covers points rounded to whole units.
    EXPECT_NEAR(ccw.Qry_EndHandlePoint().Distance(SPoint(0, 0)), 4000 - c.offset, 1.0);
  }
}

TEST(OffsetArcPath, FirstPieceEmptyGivesThePlainBase) {
  // Ratio 0.5 makes T equal the offset: at the smallest position the first curve starts at the
  // start handle point.
  const olOffsetArc arc = StraightShift(100.0, 0.5, 0.0);
  // T is 2 x 100 x 0.5 = 100, so the position 0 is raised to 100 / 3000 and the crossing lies at x
  // = 100. The first curve's centre is T - offset = 0 off the base, so the curve reaches back the
  // full 100 to x = 0 and leaves no length for the first piece.
  EXPECT_DOUBLE_EQ(arc.Qry_Position(), 100.0 / 3000);
  EXPECT_EQ(arc.Qry_Chain().Qry_SegmentCount(), 1);
  EXPECT_EQ(arc.Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(arc.Qry_CrossingPoint(), SPoint(100, 0));
  // Away from the end the same offset makes four pieces.
  EXPECT_EQ(StraightShift(100.0, 0.5, 0.5).Qry_Chain().Qry_SegmentCount(), 4);
}

TEST(OffsetArcPath, PlainPathIsOneCopyOfTheBase) {
  const olOffsetArc arc(QuarterCircle(), 0.0, kRatio, 0.5);
  ASSERT_EQ(arc.Qry_Chain().Qry_SegmentCount(), 1);
  const olArc& only = arc.Qry_Chain().Qry_Segment(0);
  EXPECT_EQ(only.Qry_StartPoint(), SPoint(4000, 0));
  EXPECT_EQ(only.Qry_Radius(), 4000);
  // The crossing point is still worked out without a shift: it is the base's own point at the
  // position, here halfway along the quarter.
  EXPECT_EQ(arc.Qry_CrossingPoint(),
            QuarterCircle().Qry_PointAtLength(QuarterCircle().Qry_Length() / 2));
  std::wostringstream text;
  // The size text describes the shift, so a figure without an offset writes nothing.
  arc.WriteSizeText(text, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  EXPECT_EQ(text.str(), L"");
}

TEST(OffsetArcPath, AppendChainCopiesClonesEachPiece) {
  const olOffsetArc arc = StraightShift(100.0);
  OutlineList list;
  list.push_back(std::make_unique<olLn>(SPoint(1, 1), SPoint(2, 2)));
  arc.AppendChainCopies(list);
  // The pieces are added behind what the list already holds: one line plus four pieces.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[1]->Qry_StartPoint(), SPoint(0, -100));
  EXPECT_EQ(list[4]->Qry_EndPoint(), SPoint(3000, 100));
  // The list owns its entries, so they must be separate objects from the pieces the figure keeps.
  EXPECT_NE(list[1].get(), &arc.Qry_Chain().Qry_Segment(0));
}

// ---- Handles ----

TEST(OffsetArcHandles, RolesOfTheHandlePoints) {
  const olOffsetArc arc = StraightShift(100.0);
  const struct {
    SPoint point;
    bool found;
    int kind;
    bool found2;
  } cases[] = {
      {{1500, 0}, true, 9, true},   {{0, 0}, true, 2, false},     {{3000, 0}, true, 3, false},
      {{375, -100}, true, 7, true}, {{2625, 100}, true, 8, true}, {{10, 10}, false, 0, false},
  };
  for (const auto& c : cases) {
    int kind = 0;
    // Starts at -1 so that the 0 expected for a found handle proves that the call wrote the index.
    int index = -1;
    double angle = 0.0;
    EXPECT_EQ(arc.Qry_HandleRole(c.point, kind, index, angle), c.found) << c.point.x;
    // Kind and index are checked only for a hit. The point (1500, 0) is the base's middle as well
    // as the crossing, and the crossing, kind 9, is the one reported.
    if (c.found) {
      EXPECT_EQ(kind, c.kind) << c.point.x;
      EXPECT_EQ(index, 0);
    }
    int kind2 = 0;
    int index2 = -1;
    // The second query answers for the shift's own handles, 7, 8 and 9, and not for the ends of
    // the base.
    EXPECT_EQ(arc.Qry_HandleRole2(c.point, kind2, index2), c.found2) << c.point.x;
  }
}

class OffsetArcDrawing : public test::SDCImageFixture {
 protected:
  SDC& Sdc() { return MakeSdc(500, 500, 10); }

  // Dark pixels in the column at x between the two heights.
  bool InkBetween(std::int32_t x, std::int32_t low, std::int32_t high) {
    for (std::int32_t y = low; y <= high; y += 5) {
      const fw::ColorRef colour = ColourAt(x, y);
      // Looks at the lowest colour byte alone, which is enough to tell a dark line from a light
      // background. The column is sampled every 5 units with both heights included, so a thinner
      // line could fall between two samples.
      if ((colour & 0xFF) < 128) return true;
    }
    return false;
  }
};

TEST_F(OffsetArcDrawing, HandlesOfTheBaseThenTheArrows) {
  SDC& dc = Sdc();
  const olOffsetArc arc = StraightShift(100.0);
  HandleList handles;
  arc.BuildHandles(dc, handles);
  // Three handles of the base come first, then the crossing and the two shift handles. With the
  // position at 0.5, entries 2 and 3 share one place.
  ASSERT_EQ(handles.size(), 6u);
  EXPECT_EQ(handles[2]->position, SPoint(1500, 0));  // the base's middle
  const auto* crossing = dynamic_cast<const CArrowHandlePoint*>(handles[3].get());
  const auto* first = dynamic_cast<const CArrowHandlePoint*>(handles[4].get());
  const auto* second = dynamic_cast<const CArrowHandlePoint*>(handles[5].get());
  ASSERT_NE(crossing, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(crossing->position, SPoint(1500, 0));
  EXPECT_EQ(crossing->cursorId, 4001u);
  EXPECT_EQ(crossing->roleFlags, 3u);
  EXPECT_EQ(first->position, SPoint(375, -100));
  EXPECT_NEAR(first->angle, std::numbers::pi / 2, 1e-7);
  EXPECT_EQ(first->cursorId, 4000u);
  EXPECT_EQ(first->roleFlags, 2u);
  EXPECT_EQ(second->position, SPoint(2625, 100));
  EXPECT_NEAR(second->angle, 3 * std::numbers::pi / 2, 1e-7);
  // Without an offset there is no crossing handle; the shift handles stay to make one.
  const olOffsetArc plain = StraightShift(0.0);
  HandleList plainHandles;
  plain.BuildHandles2(dc, plainHandles);
  // The two that remain lie on the base itself because the offset is 0. Dragging one of them gives
  // the figure an offset.
  ASSERT_EQ(plainHandles.size(), 2u);
  EXPECT_EQ(plainHandles[0]->position, SPoint(375, 0));
}

TEST_F(OffsetArcDrawing, PathAloneOrWithTheBaseWhileEdited) {
  SDC& dc = Sdc();
  // The first piece runs at 2000 - 300 = 1700. With T = 798 the first curve starts at about x =
  // 1876, so the column at x = 1000 meets the straight piece, and 2000 is where the base would
  // show.
  olOffsetArc arc(Straight({500, 2000}, {4500, 2000}), 300.0, kRatio, 0.5);
  arc.Rira(dc);
  EXPECT_TRUE(InkBetween(1000, 1680, 1720));
  EXPECT_FALSE(InkBetween(1000, 1980, 2020));
  arc.RiraActive(dc);
  EXPECT_TRUE(InkBetween(1000, 1980, 2020));
}

// ---- Dragging handles ----

struct DragCase {
  const char* name;
  // 7 is the first shift handle and 8 the second.
  int kind;
  SPoint point;
  double expectedOffset;
  // The path's start and end after the drag.
  SPoint start;
  SPoint end;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class OffsetArcDrag : public ::testing::TestWithParam<DragCase> {};

// One end can stay because the base moves along with the offset. In FirstOutward the offset
// becomes 200 and the base drops to y = -100: the end is still at -100 + 200 = 100, and the start
// lands on the pointer's height, -100 - 200 = -300.
TEST_P(OffsetArcDrag, MovesTheOffsetAndKeepsTheOtherEnd) {
  const DragCase& c = GetParam();
  olOffsetArc arc = StraightShift(100.0);
  // The call needs these two variables; their values are not looked at here.
  std::int32_t e1 = 0;
  std::int32_t e2 = 0;
  arc.MoveHandle(c.point, c.kind, 0, 0.0, e1, e2);
  EXPECT_NEAR(arc.Qry_Offset(), c.expectedOffset, 1e-9);
  EXPECT_EQ(arc.Qry_StartPoint(), c.start);
  EXPECT_EQ(arc.Qry_EndPoint(), c.end);
  EXPECT_EQ(arc.Qry_Chain().Qry_SegmentCount(), 4);
}

// The new offset is half the distance between the dragged side and the fixed one. FirstAcross has
// 100 - 60 = 40 between them and gives 20; FirstBehindTheStart has 100 + 50 = 150 and gives 75.
// The limit of a third of the chord is 1000 here: 400 x 1.33 = 532 passes, 800 x 1.33 = 1064 does
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetArcDrag,
    ::testing::Values(
        // 300 to the right of the base: g = 100 + 300, the offset g / 2; the end stays.
        DragCase{"FirstOutward", 7, {375, -300}, 200.0, {0, -300}, {3000, 100}},
        DragCase{"FirstAcross", 7, {375, 60}, 20.0, {0, 60}, {3000, 100}},
        // Behind the start: the part of the pointer's offset across the base counts.
        DragCase{"FirstBehindTheStart", 7, {-100, -50}, 75.0, {0, -50}, {3000, 100}},
        DragCase{"SecondOutward", 8, {2625, 300}, 200.0, {0, -100}, {3000, 300}},
        DragCase{"SecondBeyondTheEnd", 8, {3100, 50}, 75.0, {0, -100}, {3000, 50}},
        // |800 x 1.33| exceeds a third of the chord: nothing changes.
        DragCase{"FirstPastTheLimit", 7, {375, -700}, 100.0, {0, -100}, {3000, 100}},
        DragCase{"SecondPastTheLimit", 8, {2625, 700}, 100.0, {0, -100}, {3000, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OffsetArcDragMore, FirstShiftKeepsTheEndOfACurvedPath) {
  olOffsetArc arc(QuarterCircle(), 150.0, kRatio, 0.5);
  const SPoint end = arc.Qry_EndPoint();
  const SPoint start = arc.Qry_StartPoint();
  std::int32_t e1 = 0, e2 = 0;
  // Further out from the centre than handle 7.
  const SPoint handle = arc.Qry_ShiftHandlePoint(0);
  // Adding a fortieth of each coordinate moves the pointer straight away from the centre (0, 0),
  // by about 104 units at radius 4150. The gap between the two sides grows, and so does the
  // offset.
  arc.MoveHandle(SPoint(handle.x + handle.x / 40, handle.y + handle.y / 40), 7, 0, 0.0, e1, e2);
  EXPECT_GT(arc.Qry_Offset(), 150.0);
  EXPECT_EQ(arc.Qry_EndPoint(), end);
  EXPECT_NE(arc.Qry_StartPoint(), start);
  ExpectSmoothChain(arc, 0.02);

  olOffsetArc other(QuarterCircle(), 150.0, kRatio, 0.5);
  const SPoint h8 = other.Qry_ShiftHandlePoint(1);
  // The second side lies inside the base, so here the pointer moves towards the centre to widen
  // the gap.
  other.MoveHandle(SPoint(h8.x - h8.x / 40, h8.y - h8.y / 40), 8, 0, 0.0, e1, e2);
  EXPECT_GT(other.Qry_Offset(), 150.0);
  // The start saved from the first figure can be used because both figures were built from the
  // same data.
  EXPECT_EQ(other.Qry_StartPoint(), start);
}

TEST(OffsetArcDragMore, CrossingAndBaseHandles) {
  olOffsetArc arc = StraightShift(100.0);
  std::int32_t e1 = 0, e2 = 0;
  arc.MoveHandle(SPoint(900, 0), 9, 0, 0.0, e1, e2);
  // The position is the pointer's place along the base divided by its length: 900 / 3000.
  EXPECT_DOUBLE_EQ(arc.Qry_Position(), 0.3);
  EXPECT_EQ(arc.Qry_CrossingPoint(), SPoint(900, 0));
  // Dragged to the start: clamped to T / L.
  arc.MoveHandle(SPoint(0, 0), 9, 0, 0.0, e1, e2);
  EXPECT_DOUBLE_EQ(arc.Qry_Position(), 266.0 / 3000);
  // The base's end handle moves the base's end; the path follows.
  arc.MoveHandle(SPoint(4000, 0), 3, 0, 0.0, e1, e2);
  EXPECT_EQ(arc.Qry_BaseArc().Qry_EndPoint(), SPoint(4000, 0));
  EXPECT_EQ(arc.Qry_EndPoint(), SPoint(4000, 100));
}

TEST(OffsetArcDragMore, CrossingOnABaseWithoutLengthLogsTheDivisorOnce) {
  // The capture has to exist before the first drag to see the message.
  test::LogCapture log;
  // Start and end coincide, so there is no length to divide by. The position keeps its value, and
  // two drags leave a single log entry.
  olOffsetArc arc(Straight({500, 500}, {500, 500}), 100.0, kRatio, 0.5);
  std::int32_t e1 = 0, e2 = 0;
  arc.MoveHandle(SPoint(600, 600), 9, 0, 0.0, e1, e2);
  arc.MoveHandle(SPoint(700, 600), 9, 0, 0.0, e1, e2);
  EXPECT_DOUBLE_EQ(arc.Qry_Position(), 0.5);
  EXPECT_EQ(log.Count(Log::kErr, "olOffsetArc::MoveHandle", "Divisor is 0 at olarc"), 1);
}

// ---- Edits ----

TEST(OffsetArcEdit, OffsetMovesEverythingWithoutARebuild) {
  olOffsetArc arc = StraightShift(100.0);
  std::vector<SPoint> expected;
  for (const SPoint& p : ChainVertices(arc)) expected.push_back(SPoint(p.x + 10, p.y - 20));
  // The pieces, the crossing, the handle points and the base are moved by the same step, so they
  // still agree without being worked out anew.
  arc.Offset(10, -20);
  EXPECT_EQ(ChainVertices(arc), expected);
  EXPECT_EQ(arc.Qry_CrossingPoint(), SPoint(1510, -20));
  EXPECT_EQ(arc.Qry_StartHandlePoint(), SPoint(10, -120));
  EXPECT_EQ(arc.Qry_ShiftHandlePoint(1), SPoint(2635, 80));
  EXPECT_EQ(arc.Qry_BaseArc().Qry_StartPoint(), SPoint(10, -20));
}

TEST(OffsetArcEdit, FlipsMirrorThePathAndTheNextRebuildKeepsIt) {
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    olOffsetArc arc = StraightShift(100.0, kRatio, 0.3);
    if (horizontal) {
      arc.FlipHorizontalAbout(100);
    } else {
      arc.FlipVerticalAbout(-50);
    }
    const std::vector<SPoint> mirrored = ChainVertices(arc);
    // A mirror about 100 maps x to 200 - x, and one about -50 maps y to -100 - y.
    const auto mirror = [&](const SPoint& p) {
      return horizontal ? SPoint(200 - p.x, p.y) : SPoint(p.x, -100 - p.y);
    };
    EXPECT_EQ(mirrored.front(), mirror(SPoint(0, -100)));
    EXPECT_EQ(mirrored.back(), mirror(SPoint(3000, 100)));
    EXPECT_EQ(arc.Qry_CrossingPoint(), mirror(SPoint(900, 0)));
    EXPECT_EQ(arc.Qry_ShiftHandlePoint(0), mirror(SPoint(225, -100)));
    // A mirror exchanges left and right of the base's direction, so the offset must change its
    // sign to keep the path on the mirrored side.
    EXPECT_DOUBLE_EQ(arc.Qry_Offset(), -100.0);
    // The handle arrows turn with the mirror.
    EXPECT_NEAR(arc.Qry_CrossingAngle(), horizontal ? std::numbers::pi : 0.0, 1e-9);
    // The flip has moved the finished path; the rebuild derives it again from the mirrored base
    // and the negated offset. If the two disagreed, the figure would jump at its next edit.
    arc.Rebuild();
    EXPECT_EQ(ChainVertices(arc), mirrored);
    EXPECT_EQ(arc.Qry_CrossingPoint(), mirror(SPoint(900, 0)));
  }
}

TEST(OffsetArcEdit, TransformsRebuild) {
  olOffsetArc scaled = StraightShift(100.0);
  scaled.Scale(2.0);
  EXPECT_DOUBLE_EQ(scaled.Qry_Offset(), 200.0);
  // The ratio is not scaled, so T doubles through the offset alone: 2 x 200 x 1.33 = 532.
  EXPECT_EQ(scaled.Qry_CurveRadius(), 532);
  EXPECT_EQ(scaled.Qry_EndPoint(), SPoint(6000, 200));

  olOffsetArc turned = StraightShift(100.0);
  turned.RotateAbout(std::numbers::pi / 2, SPoint(0, 0));
  // A quarter turn maps (x, y) to (-y, x), so the start (0, -100) becomes (100, 0) and the end
  // (3000, 100) becomes (-100, 3000).
  EXPECT_EQ(turned.Qry_StartPoint(), SPoint(100, 0));
  EXPECT_EQ(turned.Qry_EndPoint(), SPoint(-100, 3000));
  ExpectSmoothChain(turned, 0.01);

  olOffsetArc moved = StraightShift(100.0);
  kMatrix shift;
  shift.SetTranslation(5, 7);
  moved.Transform(shift);
  EXPECT_EQ(moved.Qry_StartPoint(), SPoint(5, -93));
  EXPECT_DOUBLE_EQ(moved.Qry_Offset(), 100.0);
  // A mirroring matrix keeps the path on the mirrored side.
  olOffsetArc mirrored = StraightShift(100.0);
  mirrored.Transform(figure_test::Linear(-1, 0, 0, 1));
  EXPECT_DOUBLE_EQ(mirrored.Qry_Offset(), -100.0);
  EXPECT_EQ(mirrored.Qry_StartPoint(), SPoint(0, -100));
  EXPECT_EQ(mirrored.Qry_EndPoint(), SPoint(-3000, 100));
}

TEST(OffsetArcEdit, EndsAssignAndClear) {
  olOffsetArc arc = StraightShift(100.0);
  arc.SetEnd(SPoint(3000, 1000));
  EXPECT_EQ(arc.Qry_BaseArc().Qry_EndPoint(), SPoint(3000, 1000));
  ExpectSmoothChain(arc, 0.01);
  arc.SetStart(SPoint(0, 1000));
  // The base runs level again, from (0, 1000) to (3000, 1000), so the path starts 100 below it.
  EXPECT_EQ(arc.Qry_StartPoint(), SPoint(0, 900));

  // An arc becomes the base.
  arc.AssignFrom(QuarterCircle());
  EXPECT_EQ(arc.Qry_BaseArc().Qry_Radius(), 4000);
  // Only the base is replaced by a plain arc; the offset stays and is applied to the new base.
  EXPECT_DOUBLE_EQ(arc.Qry_Offset(), 100.0);
  ExpectSmoothChain(arc, 0.02);
  // An offset arc gives all its data.
  arc.AssignFrom(StraightShift(-200.0, 1.0, 0.4));
  EXPECT_DOUBLE_EQ(arc.Qry_Offset(), -200.0);
  EXPECT_DOUBLE_EQ(arc.Qry_Ratio(), 1.0);
  EXPECT_DOUBLE_EQ(arc.Qry_Position(), 0.4);
  // Another outline: from its start to its end through its middle.
  olPolyArc bent;
  bent.AppendSegment(std::make_unique<olArc>(QuarterCircle()));
  arc.AssignFrom(bent);
  EXPECT_EQ(arc.Qry_BaseArc().Qry_StartPoint(), SPoint(4000, 0));
  EXPECT_EQ(arc.Qry_BaseArc().Qry_EndPoint(), SPoint(0, 4000));
  // The arc is laid through three points, and the middle one is rounded to whole units, so the
  // radius may miss 4000 slightly.
  EXPECT_NEAR(arc.Qry_BaseArc().Qry_Radius(), 4000, 2);
  arc.AssignFrom(olLn(SPoint(0, 0), SPoint(2000, 0)));
  EXPECT_TRUE(arc.Qry_BaseArc().Qry_IsStraight());

  // The limit is compared with the size of the offset, not its sign: |-200| is over 150 and stays,
  // but under 250 and is cleared, which brings back the plain one-piece path.
  arc.ClearOffsetBelow(150.0);
  EXPECT_DOUBLE_EQ(arc.Qry_Offset(), -200.0);
  arc.ClearOffsetBelow(250.0);
  EXPECT_EQ(arc.Qry_Offset(), 0.0);
  EXPECT_EQ(arc.Qry_Chain().Qry_SegmentCount(), 1);
}

// ---- Texts and tags ----

TEST(OffsetArcTexts, TagsIdsAndSizeText) {
  const olOffsetArc arc = StraightShift(100.0);
  EXPECT_EQ(arc.Qry_SegmentTag(), L"offsetarc");
  EXPECT_EQ(arc.Qry_ClassTag(), L"outlinefigure");
  EXPECT_EQ(arc.Qry_Base(), &arc);
  EXPECT_EQ(arc.Qry_NameId(), 5405);
  EXPECT_EQ(arc.Qry_ToolMessageId(), 0);
  EXPECT_EQ(arc.Qry_Cursor(), 4287);
  // Without a conversion record that asks for it, an offset arc is not trimmed.
  EXPECT_EQ(arc.NewTrimmed(10.0, 10.0), nullptr);
  {
    // The rendering library's record trims the chain.
    kConversionContext conversion;
    conversion.offsetArcTrimsChain = true;
    // The record applies while this object lives, so the block limits it to the checks inside.
    const kConversionContext::Scope scope(conversion);
    const std::unique_ptr<outlineFigure> trimmed = arc.NewTrimmed(10.0, 20.0);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_NEAR(trimmed->Qry_Length(), arc.Qry_Length() - 30.0, 1.0);
    // Trimming the full length at one end and 10 at the other leaves nothing, and the result is
    // null.
    EXPECT_EQ(arc.NewTrimmed(arc.Qry_Length(), 10.0), nullptr);
  }
  olOffsetArc editable = StraightShift(100.0);
  EXPECT_FALSE(editable.EditPointAt(SPoint(0, -100)));
  const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  std::wostringstream text;
  arc.WriteSizeText(text, scale);
  // The text gives the whole distance between the two shifted sides, 2 x 100, not the stored
  // offset.
  EXPECT_EQ(text.str(), L"Offset: " + scale.FormatLuForUser(200));
  // The chain is not straight: no dimension text.
  EXPECT_EQ(arc.Qry_DimensionText(scale, 0), L"");
  // Without an offset the chain is one copy of the straight base, so it does have a dimension
  // text.
  EXPECT_FALSE(StraightShift(0.0).Qry_DimensionText(scale, 0).empty());
}

}  // namespace
}  // namespace model_figure_offsetarc_test
