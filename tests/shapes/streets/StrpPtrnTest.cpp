// Stripe patterns: the record of every schema read from hand-written bytes and stored back, the
// kind cycle, the defaults from the street settings, and the pattern list's tidying rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StrpPtrn.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

#include "StripeRecordBytes.h"

namespace shapes_streets_strp_ptrn_test {
namespace {

using streets_test::StripeBytes;
using test::Bytes;

// The expected values of one pattern, in the order the case tables write them; ExpectFields
// compares all seven.
struct Fields {
  double start;
  std::uint16_t kind;
  std::uint16_t innerGap;
  double dash, gap, firstDash, firstGap;
};

void ExpectFields(const kStrpPtrn& p, const Fields& f) {
  EXPECT_EQ(p.startPct, f.start);
  EXPECT_EQ(p.pattern, f.kind);
  EXPECT_EQ(p.InnerStripeGap, f.innerGap);
  EXPECT_EQ(p.dashLength, f.dash);
  EXPECT_EQ(p.gapLength, f.gap);
  EXPECT_EQ(p.initDash, f.firstDash);
  EXPECT_EQ(p.initGap, f.firstGap);
  // paintable is not part of Fields because it must be 1 in every use of this helper, whatever the
  // record or default held.
  EXPECT_EQ(p.paintable, 1);
}

// Schema 1 has no inner gap, so such a record loads with 20 and is stored back with that 20
// written out. Kinds 1 and 3 have no dash doubles: their four lengths must load as 0, although a
// newly made pattern starts with 100, 50, 100 and 0.
TEST(StrpPtrnRecord, EverySchemaLoadsAndStoresBackAsSchemaTwo) {
  const struct Case {
    const char* name;
    Bytes record;
    Fields want;
    Bytes storedBack;
  } cases[] = {
      {"schema 1 singlesolid: inner gap 20",
       StripeBytes().Pattern(1, 0.25, 1).bytes,
       {0.25, 1, 20, 0, 0, 0, 0},
       StripeBytes().Pattern(2, 0.25, 1, 20).bytes},
      {"schema 1 dash",
       StripeBytes().Pattern(1, 0.5, 2).Dashes(96, 48, 30, 0).bytes,
       {0.5, 2, 20, 96, 48, 30, 0},
       StripeBytes().Pattern(2, 0.5, 2, 20).Dashes(96, 48, 30, 0).bytes},
      {"schema 2 singlesolid",
       StripeBytes().Pattern(2, 0.0, 1, 6).bytes,
       {0.0, 1, 6, 0, 0, 0, 0},
       StripeBytes().Pattern(2, 0.0, 1, 6).bytes},
      {"schema 2 singledash keeps its four doubles",
       StripeBytes().Pattern(2, 0.125, 2, 6).Dashes(100.5, 49.75, 0.0, 12.3456789).bytes,
       {0.125, 2, 6, 100.5, 49.75, 0.0, 12.3456789},
       StripeBytes().Pattern(2, 0.125, 2, 6).Dashes(100.5, 49.75, 0.0, 12.3456789).bytes},
      {"schema 2 doublesolid has no dash data",
       StripeBytes().Pattern(2, 0.75, 3, 40).bytes,
       {0.75, 3, 40, 0, 0, 0, 0},
       StripeBytes().Pattern(2, 0.75, 3, 40).bytes},
      {"schema 2 circles carry dash data",
       StripeBytes().Pattern(2, 0.5, 6, 12).Dashes(1, 2, 3, 4).bytes,
       {0.5, 6, 12, 1, 2, 3, 4},
       StripeBytes().Pattern(2, 0.5, 6, 12).Dashes(1, 2, 3, 4).bytes},
      {"schema 2 unknown kind 9 carries dash data",
       StripeBytes().Pattern(2, 0.5, 9, 0).Dashes(5, 6, 7, 8).bytes,
       {0.5, 9, 0, 5, 6, 7, 8},
       StripeBytes().Pattern(2, 0.5, 9, 0).Dashes(5, 6, 7, 8).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStrpPtrn pattern;
    // Cleared first, so the 1 that ExpectFields asks for can only have been set by loading.
    pattern.paintable = 0;
    test::LoadRecord(pattern, c.record);
    ExpectFields(pattern, c.want);
    EXPECT_EQ(test::StoreRecord(pattern), c.storedBack);
  }
}

// Thirteen bytes leave no room for the four dash doubles, which would add 32.
TEST(StrpPtrnRecord, ASingleSolidRecordIsThirteenBytes) {
  kStrpPtrn pattern;
  // A dash length on a kind that stores none is lost on purpose: the pattern loaded below has 0,
  // neither this 7 nor the default 100.
  pattern.dashLength = 7;
  const Bytes bytes = test::StoreRecord(pattern);
  EXPECT_EQ(bytes.size(), 13u);
  kStrpPtrn loaded;
  test::LoadRecord(loaded, bytes);
  ExpectFields(loaded, {0.0, 1, 0, 0, 0, 0, 0});
}

TEST(StrpPtrnRecord, TheObjectRecordNamesTheClassWithSchemaTwo) {
  RegisterShapeClasses();
  const Bytes bytes =
      StripeBytes().NewClass("kStrpPtrn", 2).Pattern(2, 0.5, 2, 6).Dashes(1, 2, 3, 4).bytes;
  const std::unique_ptr<kStrpPtrn> pattern = test::ReadObjectRecord<kStrpPtrn>(bytes);
  ASSERT_NE(pattern, nullptr);
  // Compares the whole object record, so the class name and schema number must come back as well
  // as the fields.
  EXPECT_EQ(test::WriteObjectRecord(*pattern), bytes);
}

TEST(StrpPtrnRecord, ATruncatedRecordThrows) {
  const Bytes whole = StripeBytes().Pattern(2, 0.5, 2, 6).Dashes(1, 2, 3, 4).bytes;
  // The cuts are an empty record, two within the 13 bytes that come before the dash data (12 is
  // one byte short of them), and one that lacks just the last byte of the last dash double.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{5}, std::size_t{12}, whole.size() - 1}) {
    SCOPED_TRACE(size);
    // The stream reads through a span, which owns nothing, so the shortened bytes need a named
    // vector that outlives the stream and the archive.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(cut)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    kStrpPtrn pattern;
    EXPECT_THROW(pattern.Serialize(archive), fw::ArchiveException);
  }
}

TEST(StrpPtrnKinds, SuccessorsCycleAndLeaveIrregular) {
  // invisible, singlesolid, doublesolid, singledash, dashsolid, soliddash, doubledash, circles.
  const int cycle[] = {0, 1, 3, 2, 4, 5, 8, 6};
  int kind = 0;
  for (int step = 0; step < 8; ++step) {
    EXPECT_EQ(kind, cycle[step]) << "step " << step;
    kind = kStrpPtrn::NextKind(kind);
  }
  // The eighth step leads from circles (6) back to invisible (0), which closes the cycle.
  EXPECT_EQ(kind, 0);
  // Kind 7 is never reached by stepping. It and numbers outside the known kinds, on either side,
  // enter the cycle at singlesolid.
  EXPECT_EQ(kStrpPtrn::NextKind(7), 1);
  EXPECT_EQ(kStrpPtrn::NextKind(9), 1);
  EXPECT_EQ(kStrpPtrn::NextKind(-1), 1);
}

// The range runs past 8, the highest named kind, because unknown kinds count as dashed: a record
// of kind 9 has four doubles to read, and skipping them would leave the archive in the wrong place
// for whatever follows.
TEST(StrpPtrnKinds, DashDataForKindTwoAndFromFour) {
  for (int kind = 0; kind <= 10; ++kind) {
    EXPECT_EQ(kStrpPtrn::CarriesDash(kind), kind == 2 || kind >= 4) << kind;
  }
}

TEST(StrpPtrnKinds, TheBuiltInPatternIsOneSolidLine) {
  const kStrpPtrn pattern;
  // The dash lengths are set although a solid line does not use them. The scaling test below
  // starts from these same 100, 50 and 100.
  ExpectFields(pattern, {0.0, 1, 0, 100, 50, 100, 0});
}

class StrpPtrnDefaults : public ::testing::Test {
 protected:
  // A profile with these lines under [StreetDefaults].
  void UseStreetDefaults(const std::string& lines) {
    // Each call writes the file anew with only the given lines, so no key from an earlier case
    // carries over. The path is set before the settings object is made.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n" + lines));
    settings_ = std::make_unique<CKVSettings>();
  }
  // 120 units a foot: ten to the inch.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  // Declared before settings_ and therefore destroyed after it.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// Lengths are in units of 120 to the foot: 10 ft gives 1200, and without keys the dash is 960 (8
// ft), the gap 480 (4 ft) and the inner gap 60 (6 in). Unreadable text gives the plain numbers
// 100, 50 and 6 instead. Irregular takes its gap from its own key, so GapLength=2 ft leaves it at
// 40. Unlike CarriesDash, the defaults treat an unknown kind as having no dash.
TEST_F(StrpPtrnDefaults, EachKindTakesItsLengthsFromTheSettings) {
  const struct Case {
    const char* name;
    std::string lines;
    int kind;
    std::uint16_t innerGap;
    double dash, gap;
  } cases[] = {
      {"invisible: no dash", "", 0, 60, 0, 0},
      {"singlesolid: no dash", "", 1, 60, 0, 0},
      {"singledash from the defaults", "", 2, 60, 960, 480},
      {"doublesolid: no dash", "InnerStripeGap=1 ft\n", 3, 120, 0, 0},
      {"dashsolid from the settings", "DashLength=10 ft\nGapLength=30 ft\n", 4, 60, 1200, 3600},
      {"soliddash", "", 5, 60, 960, 480},
      {"circles", "GapLength=2 ft\n", 6, 60, 960, 240},
      {"irregular: the irregular gap", "GapLength=2 ft\n", 7, 60, 960, 40},
      {"irregular with an unreadable gap: 50", "IrregularGap=rough\n", 7, 60, 960, 50},
      {"doubledash with unreadable lengths: 100 and 50",
       "DashLength=long\nGapLength=short\nInnerStripeGap=none\n", 8, 6, 100, 50},
      {"unknown kind 12: no dash", "", 12, 60, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseStreetDefaults(c.lines);
    kStrpPtrn pattern;
    pattern.startPct = 0.4;
    pattern.paintable = 0;
    // A value no case expects, so the 0 checked below shows that the first gap is reset; the start
    // and paintable set above must survive.
    pattern.initGap = 9;
    pattern.LoadDefaults(c.kind, scale_);
    EXPECT_EQ(pattern.pattern, c.kind);
    EXPECT_EQ(pattern.InnerStripeGap, c.innerGap);
    EXPECT_EQ(pattern.dashLength, c.dash);
    EXPECT_EQ(pattern.gapLength, c.gap);
    // The first dash is as long as the others, so the expected value is the same column.
    EXPECT_EQ(pattern.initDash, c.dash);
    EXPECT_EQ(pattern.initGap, 0.0);
    // Left as they were.
    EXPECT_EQ(pattern.startPct, 0.4);
    EXPECT_EQ(pattern.paintable, 0);
  }
}

// ---- kSPArray ----

kSPArray Patterns(std::initializer_list<std::pair<double, int>> startsAndKinds) {
  kSPArray list;
  for (const auto& [start, kind] : startsAndKinds) {
    // Only the start and kind are set. The lengths keep their built-in values, and the patterns
    // stay in the order given.
    kStrpPtrn pattern;
    pattern.startPct = start;
    pattern.pattern = static_cast<std::uint16_t>(kind);
    list.Add(pattern);
  }
  return list;
}

// Reduces a list to pairs in list order. The kind serves as a tag that tells which of several
// patterns with one start was kept.
std::vector<std::pair<double, int>> StartsAndKinds(const kSPArray& list) {
  std::vector<std::pair<double, int>> out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    out.emplace_back(list.At(i).startPct, list.At(i).pattern);
  }
  return out;
}

using Pairs = std::vector<std::pair<double, int>>;

// Later means later in the list before sorting. With starts 0.5, 0.2 and 0.5, the third pattern
// replaces the first, leaving kinds 2 and 3.
TEST(SPArray, SortByStartKeepsTheLaterOfEqualStarts) {
  const struct Case {
    const char* name;
    kSPArray list;
    Pairs want;
  } cases[] = {
      {"empty", Patterns({}), {}},
      {"one", Patterns({{0.7, 2}}), {{0.7, 2}}},
      {"A 0.5, B 0.2, C 0.5: B, C", Patterns({{0.5, 1}, {0.2, 2}, {0.5, 3}}), {{0.2, 2}, {0.5, 3}}},
      {"already sorted", Patterns({{0, 1}, {0.3, 2}, {0.6, 3}}), {{0, 1}, {0.3, 2}, {0.6, 3}}},
      {"three equal", Patterns({{0.1, 1}, {0.1, 2}, {0.1, 3}, {0, 4}}), {{0, 4}, {0.1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sorting changes the list in place and the case is const, so the work is done on a copy.
    kSPArray list = c.list;
    list.SortByStart();
    EXPECT_EQ(StartsAndKinds(list), c.want);
  }
}

// NaN compares false with everything, itself included, so a plain less-than gives no valid sort
// order. Here NaN ranks after every number and counts as equal to another NaN: of kinds 1 and 3
// only the later, 3, remains.
TEST(SPArray, SortByStartPutsADamagedStartLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  kSPArray list = Patterns({{nan, 1}, {0.5, 2}, {nan, 3}, {0.0, 4}});
  list.SortByStart();
  ASSERT_EQ(list.Size(), 3u);
  EXPECT_EQ(list.At(0).pattern, 4);
  EXPECT_EQ(list.At(1).pattern, 2);
  // The starts are checked one by one because NaN never equals NaN, so comparing pairs would fail
  // even on a correct result.
  EXPECT_TRUE(std::isnan(list.At(2).startPct));
  EXPECT_EQ(list.At(2).pattern, 3);
}

TEST(SPArray, MergeCloseStartsTakesThePredecessorsStartAndDropsALastPastNinetyNine) {
  const struct Case {
    const char* name;
    kSPArray list;
    Pairs want;
  } cases[] = {
      {"apart", Patterns({{0, 1}, {0.5, 2}}), {{0, 1}, {0.5, 2}}},
      {"0.005 after: takes 0", Patterns({{0, 1}, {0.005, 2}, {0.5, 3}}), {{0, 2}, {0.5, 3}}},
      {"a run of close ones ends on the last",
       Patterns({{0.2, 1}, {0.205, 2}, {0.209, 3}}),
       {{0.2, 3}}},
      {"exactly 0.01 apart stays", Patterns({{0.25, 1}, {0.26, 2}}), {{0.25, 1}, {0.26, 2}}},
      {"last after 0.99 goes", Patterns({{0, 1}, {0.995, 2}}), {{0, 1}}},
      {"a single pattern after 0.99 stays", Patterns({{0.995, 2}}), {{0.995, 2}}},
      {"last at 0.99 stays", Patterns({{0, 1}, {0.99, 2}}), {{0, 1}, {0.99, 2}}},
      {"starts past the end all go", Patterns({{0, 1}, {1.5, 2}, {2.0, 3}}), {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSPArray list = c.list;
    list.MergeCloseStarts();
    EXPECT_EQ(StartsAndKinds(list), c.want);
  }
}

// The inner gap is a whole number, so scaling has to round it. Halves away from zero would give 8
// and 11, and halves to even 8 and 10, where 7 and 10 are wanted.
TEST(SPArray, ScaleAllRoundsTheInnerGapWithHalvesTowardZero) {
  kSPArray list = Patterns({{0, 2}, {0.5, 3}});
  list.At(0).InnerStripeGap = 5;
  list.At(1).InnerStripeGap = 7;
  list.At(1).initGap = 4;
  list.ScaleAll(1.5);
  EXPECT_EQ(list.At(0).InnerStripeGap, 7);   // 7.5
  EXPECT_EQ(list.At(1).InnerStripeGap, 10);  // 10.5
  EXPECT_EQ(list.At(0).dashLength, 150.0);
  EXPECT_EQ(list.At(0).gapLength, 75.0);
  EXPECT_EQ(list.At(0).initDash, 150.0);
  // The first gap scales too, even on a doublesolid pattern, whose record would not store it.
  EXPECT_EQ(list.At(1).initGap, 6.0);
}

TEST(SPArray, CopiesAreDeep) {
  kSPArray list = Patterns({{0, 1}, {0.5, 2}});
  kSPArray copy = list;
  copy.At(0).pattern = 7;
  EXPECT_EQ(list.At(0).pattern, 1);
  // Assignment is checked as well as copy construction: emptying the copy must leave both patterns
  // in the source.
  copy = Patterns({});
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(list.Size(), 2u);
}

TEST(SPArray, TheListRecordRoundTripsAndRefusesANullMember) {
  RegisterShapeClasses();
  // The class is named only at the first member; the second has 0x8001 in that place. Storing must
  // produce the same short form to match these bytes.
  const Bytes record = StripeBytes()
                           .Count(2)
                           .NewClass("kStrpPtrn", 2)
                           .Pattern(2, 0.0, 1, 6)
                           .U16(0x8001)
                           .Pattern(2, 0.5, 2, 6)
                           .Dashes(96, 48, 96, 0)
                           .bytes;
  // Starts with a member of its own, which loading must replace, not add to.
  kSPArray list = Patterns({{0.9, 3}});
  {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(record)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    list.Serialize(archive);
    // If the archive cannot tell what remains, value_or(1) makes the check fail; 0 means the list
    // read exactly its own bytes.
    EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  }
  EXPECT_EQ(StartsAndKinds(list), (Pairs{{0.0, 1}, {0.5, 2}}));
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    list.Serialize(archive);
    // Closed before the bytes are taken from the stream below.
    archive.Close();
  }
  EXPECT_EQ(out.TakeData(), record);

  const Bytes withNull =
      StripeBytes().Count(2).NewClass("kStrpPtrn", 2).Pattern(2, 0.0, 1, 6).NoObject().bytes;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(withNull)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  kSPArray other;
  EXPECT_THROW(other.Serialize(archive), fw::ArchiveException);
  // The first member is sound and only the second is null, yet nothing is kept: a failed load
  // leaves this list empty, not half filled.
  EXPECT_TRUE(other.Empty());
}

}  // namespace
}  // namespace shapes_streets_strp_ptrn_test
