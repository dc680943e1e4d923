// The street's break lines where other streets of its group meet it: the thinning of crossing
// lines and the areas the lines bound (case tables), and the whole rebuild after the layer's group
// pass at cross and T junctions: the areas and their ids through rebuilds, the user's choice, the
// inner stripes' hidden ranges, "BreakLineSetback", "intersectionDebug" and the divider marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_break_lines_test {
namespace {

const olLn kAxis(SPoint(0, 0), SPoint(2000, 0));

// A break line from a to b; idA tags it.
kBrkLn Line(std::int32_t kind, const SPoint& a, const SPoint& b, std::int32_t tag,
            std::int32_t direction = 0) {
  return kBrkLn(kind, kAxis, a, tag, b, tag * 10, direction);
}

std::vector<std::int32_t> Tags(const std::vector<kBrkLn>& lines) {
  std::vector<std::int32_t> out;
  for (const kBrkLn& line : lines) out.push_back(line.idA);
  return out;
}

// Tag 1 is the earlier line, vertical through the origin with its length; tag 2 the later,
// horizontal through the origin (or beside it, not crossing).
TEST(BreakLineThinning, TwoCrossingLinesGiveUpWhatTheirKindsSay) {
  const struct Case {
    const char* name;
    std::int32_t laterKind;
    std::int32_t laterLength;
    std::int32_t earlierKind;
    std::int32_t earlierLength;
    bool cross;
    std::vector<std::int32_t> left;
  } cases[] = {
      {"corner pairs: the longer later one goes", 1, 300, 1, 200, true, {1}},
      {"corner pairs: the longer earlier one goes", 1, 200, 1, 300, true, {2}},
      {"corner pairs of equal length: the later one stays", 1, 200, 1, 200, true, {2}},
      {"corner pair over a tolerance pair", 1, 200, 2, 100, true, {2}},
      {"corner pair over a crossing line", 1, 200, 3, 100, true, {2}},
      {"tolerance pair under a corner pair", 2, 100, 1, 300, true, {1}},
      {"tolerance pairs: the longer later one goes", 2, 300, 2, 200, true, {1}},
      {"tolerance pairs: the longer earlier one goes", 2, 200, 2, 300, true, {2}},
      {"tolerance pairs of equal length: the earlier one stays", 2, 200, 2, 200, true, {1}},
      {"tolerance pair and crossing line: both go", 2, 200, 3, 200, true, {}},
      {"crossing line under a corner pair", 3, 100, 1, 300, true, {1}},
      {"crossing line and tolerance pair: both go", 3, 200, 2, 200, true, {}},
      {"two crossing lines: both go", 3, 200, 3, 200, true, {}},
      {"lines that do not cross both stay", 3, 200, 3, 200, false, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t half = c.laterLength / 2;
    const std::int32_t y = c.cross ? 0 : c.earlierLength;
    std::vector<kBrkLn> lines{
        Line(c.earlierKind, SPoint(0, c.earlierLength / 2), SPoint(0, -c.earlierLength / 2), 1),
        Line(c.laterKind, SPoint(-half, y), SPoint(half, y), 2)};
    kStrt::ThinCrossingBreakLines(lines);
    EXPECT_EQ(Tags(lines), c.left);
  }
}

TEST(BreakLineThinning, TheWalkGoesOnFromWhereTheRemovalsLeaveIt) {
  // The last line crosses both earlier ones. The tolerance pair before it goes, and the last line
  // is compared again with the one before that: of two corner pairs the longer goes.
  std::vector<kBrkLn> lines{Line(1, SPoint(0, 200), SPoint(0, -200), 1),
                            Line(2, SPoint(10, 50), SPoint(10, -50), 2),
                            Line(1, SPoint(-100, 0), SPoint(100, 0), 3)};
  kStrt::ThinCrossingBreakLines(lines);
  EXPECT_EQ(Tags(lines), (std::vector<std::int32_t>{3}));
  // Both go and the walk skips past them: the first line stays though it crosses the last.
  lines = {Line(1, SPoint(0, 200), SPoint(0, -200), 1), Line(3, SPoint(10, 50), SPoint(10, -50), 2),
           Line(2, SPoint(-100, 0), SPoint(100, 0), 3)};
  kStrt::ThinCrossingBreakLines(lines);
  EXPECT_EQ(Tags(lines), (std::vector<std::int32_t>{1}));
}

// The lines stand at x = 100, 200, ... across y 100 .. -100, each tagged with its number (from 1);
// the start cap is at x 0 and the end cap at x 2000.
TEST(BreakLineAreas, TheLineOrderingsGiveTheirAreas) {
  struct Flagged {
    std::int32_t direction;
    std::int32_t kind;
  };
  struct Expected {
    std::uint8_t endKind;
    std::int32_t firstX;
    std::int32_t secondX;
  };
  const struct Case {
    const char* name;
    std::vector<Flagged> lines;
    std::vector<Expected> areas;
  } cases[] = {
      {"opening then closing: one inside area", {{0, 1}, {1, 1}}, {{3, 100, 200}}},
      {"the run of closing lines is taken in whole", {{0, 1}, {1, 1}, {1, 1}}, {{3, 100, 300}}},
      {"an opening line before the first closing line is passed over",
       {{0, 1}, {0, 1}, {1, 1}},
       {{3, 100, 300}}},
      {"a closing corner pair alone: from the start cap", {{1, 1}}, {{1, 0, 100}}},
      {"a closing tolerance pair alone: from the start cap", {{1, 2}}, {{1, 0, 100}}},
      {"a closing crossing line alone: none", {{1, 3}}, {}},
      {"an opening tolerance pair alone: to the end cap", {{0, 2}}, {{2, 100, 2000}}},
      {"an opening crossing line alone: none", {{0, 3}}, {}},
      {"crossing lines open and close inside areas", {{0, 3}, {1, 3}}, {{3, 100, 200}}},
      {"two opening lines: the last runs to the end cap", {{0, 1}, {0, 1}}, {{2, 200, 2000}}},
      {"start, inside and end areas",
       {{1, 1}, {0, 1}, {1, 2}, {0, 2}},
       {{1, 0, 100}, {3, 200, 300}, {2, 400, 2000}}},
      {"no lines: no areas", {}, {}},
  };
  const olLn startCap(SPoint(0, 100), SPoint(0, -100));
  const olLn endCap(SPoint(2000, 100), SPoint(2000, -100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kBrkLn> lines;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::int32_t x = static_cast<std::int32_t>(i + 1) * 100;
      lines.push_back(Line(c.lines[i].kind, SPoint(x, 100), SPoint(x, -100),
                           static_cast<std::int32_t>(i + 1), c.lines[i].direction));
    }
    const auto areas = kStrt::AreasFromBreakLines(lines, startCap, endCap);
    ASSERT_EQ(areas.size(), c.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const kSCInt& area = *areas[i];
      const Expected& expected = c.areas[i];
      EXPECT_EQ(area.endKind, expected.endKind) << i;
      EXPECT_EQ(area.suppressStripes, 1) << i;
      EXPECT_EQ(area.firstBoundary.Qry_StartPoint(), SPoint(expected.firstX, 100)) << i;
      EXPECT_EQ(area.firstBoundary.Qry_EndPoint(), SPoint(expected.firstX, -100)) << i;
      EXPECT_EQ(area.secondBoundary.Qry_StartPoint(), SPoint(expected.secondX, 100)) << i;
      EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(expected.secondX, -100)) << i;
      // The ids of a cap are 0; of a line its two ids.
      const std::int32_t firstTag = expected.endKind == 1 ? 0 : expected.firstX / 100;
      const std::int32_t secondTag = expected.endKind == 2 ? 0 : expected.secondX / 100;
      EXPECT_EQ(area.firstIds[0], firstTag) << i;
      EXPECT_EQ(area.firstIds[1], firstTag * 10) << i;
      EXPECT_EQ(area.secondIds[0], secondTag) << i;
      EXPECT_EQ(area.secondIds[1], secondTag * 10) << i;
    }
  }
}

// Ten logical units to the foot; streets of two 10 ft lanes (borders 100 to each side of the
// profile, the inner stripe on it) and the group's setback 5 ft.
constexpr std::int32_t kFoot = 10;
constexpr std::int32_t kSetback = 5 * kFoot;

struct Range {
  double start;
  double end;
};

class StreetBreakLines : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    UseSettings("");
  }
  void UseSettings(const std::string& streetDefaults) {
    settings_.reset();
    fw::Profile::SetPath(
        tree_.WriteFile("street.ini", "[StreetDefaults]\n" + streetDefaults + "\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  kStrt& Add(const SPoint& start, const SPoint& end) {
    auto street = std::make_unique<kStrt>(start, end, scale_, 2, 10 * kFoot, false, 0);
    kStrt& added = *street;
    layer_.AddShape(std::move(street), 0);
    group_.push_back(&added);
    return added;
  }
  // The group pass, then every street's rebuild.
  void Rebuild(const kSCInt::OptionsMap& options = {}) {
    curbReturns_ = BuildCurbReturnsForGroup(layer_, group_, kSetback);
    for (kStrt* street : group_)
      street->BuildBreakLines(group_, curbReturns_, scale_, options, kSetback);
  }
  static std::vector<kSCInt*> Areas(const kStrt& street) {
    std::vector<kSCInt*> out;
    for (const auto& member : street.Components().Members()) {
      if (auto* area = dynamic_cast<kSCInt*>(member.get())) out.push_back(area);
    }
    return out;
  }
  static std::vector<kSCStrp*> Stripes(const kStrt& street) {
    std::vector<kSCStrp*> out;
    street.Components().CollectStripes(out);
    return out;
  }
  static kSCStrp& Inner(const kStrt& street) { return *Stripes(street)[1]; }
  static void ExpectRanges(const olStrp& line, const std::vector<Range>& expected) {
    const kZoneArray& zones = line.Qry_Breaks();
    ASSERT_EQ(zones.size(), expected.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
      EXPECT_NEAR(zones[i]->start, expected[i].start, 1e-6) << i;
      EXPECT_NEAR(zones[i]->end, expected[i].end, 1e-6) << i;
    }
  }
  // The id of the curb return with the apex.
  std::int32_t CornerAt(const SPoint& apex) const {
    for (const kCrbRet* curbReturn : curbReturns_) {
      if (curbReturn->Qry_Apex() == apex) return curbReturn->GetId();
    }
    ADD_FAILURE() << "no curb return at " << ::testing::PrintToString(apex);
    return -1;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, kFoot};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kLayer layer_{L"Streets"};
  std::vector<kStrt*> group_;
  std::vector<kCrbRet*> curbReturns_;
};

// Main street along x, the cross street along y through x 1000: the corners at x 900 and 1100,
// y +-100; the break lines 4 ft from the apexes toward the tangent points.
TEST_F(StreetBreakLines, ACrossJunctionsAreaHidesTheInnerStripes) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  kStrt& cross = Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Rebuild();
  ASSERT_EQ(curbReturns_.size(), 4u);

  const auto areas = Areas(main);
  ASSERT_EQ(areas.size(), 1u);
  const kSCInt& area = *areas[0];
  EXPECT_EQ(area.endKind, kSCInt::kInside);
  EXPECT_EQ(area.suppressStripes, 1);
  EXPECT_EQ(area.firstBoundary.Qry_StartPoint(), SPoint(860, 100));
  EXPECT_EQ(area.firstBoundary.Qry_EndPoint(), SPoint(860, -100));
  EXPECT_EQ(area.secondBoundary.Qry_StartPoint(), SPoint(1140, 100));
  EXPECT_EQ(area.secondBoundary.Qry_EndPoint(), SPoint(1140, -100));
  EXPECT_EQ(area.firstIds[0], CornerAt(SPoint(900, 100)));
  EXPECT_EQ(area.firstIds[1], CornerAt(SPoint(900, -100)));
  EXPECT_EQ(area.secondIds[0], CornerAt(SPoint(1100, 100)));
  EXPECT_EQ(area.secondIds[1], CornerAt(SPoint(1100, -100)));
  EXPECT_NE(area.Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress), 0u);
  ExpectRanges(Inner(main).MainLine(), {{860, 1140}});
  EXPECT_TRUE(Inner(main).BaseLine().Qry_Breaks().empty());

  // The cross street runs from y -1000: its area lies between y -140 and 140.
  const auto crossAreas = Areas(cross);
  ASSERT_EQ(crossAreas.size(), 1u);
  EXPECT_EQ(crossAreas[0]->endKind, kSCInt::kInside);
  EXPECT_EQ(crossAreas[0]->suppressStripes, 1);
  ExpectRanges(Inner(cross).MainLine(), {{860, 1140}});
}

// Shifted stripes hide their base lines inside the areas too; an edge stripe's main line is the
// border managers' and an unshifted stripe's base line keeps none.
TEST_F(StreetBreakLines, ShiftedStripesHideTheirBaseLinesInsideTheAreas) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  const auto stripes = Stripes(main);
  stripes[0]->SetHasShift(true);
  stripes[1]->SetHasShift(true);
  Rebuild();
  ExpectRanges(stripes[0]->BaseLine(), {{860, 1140}});
  ExpectRanges(stripes[1]->BaseLine(), {{860, 1140}});
  ExpectRanges(stripes[1]->MainLine(), {{860, 1140}});
  ExpectRanges(stripes[2]->BaseLine(), {});
  // The cross street moved away: no areas, and the base lines lose their ranges.
  group_.back()->Offset(5000, 0);
  Rebuild();
  EXPECT_TRUE(Areas(main).empty());
  ExpectRanges(stripes[0]->BaseLine(), {});
  ExpectRanges(stripes[1]->BaseLine(), {});
  ExpectRanges(stripes[1]->MainLine(), {});
}

// A side street from y 1000 down into the main street, its borders x 900 and 1100 meeting only
// the main street's first border: two corners, crossing lines across the main street.
TEST_F(StreetBreakLines, ATJunctionsAreaKeepsTheStripesUnlessTheSideStreetCrossesTheAxis) {
  const struct Case {
    const char* name;
    std::int32_t sideEnd;
    std::uint8_t suppress;
    std::vector<Range> hidden;
  } cases[] = {
      {"side street stopping short of the main street's profile", 50, 0, {}},
      {"side street reaching across the main street's profile", -50, 1, {{860, 1140}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_.Manager().DeleteAll();
    group_.clear();
    kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
    kStrt& side = Add(SPoint(1000, 1000), SPoint(1000, c.sideEnd));
    Rebuild();
    ASSERT_EQ(curbReturns_.size(), 2u);

    const auto areas = Areas(main);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->endKind, kSCInt::kInside);
    EXPECT_EQ(areas[0]->firstBoundary.Qry_StartPoint(), SPoint(860, 100));
    EXPECT_EQ(areas[0]->firstBoundary.Qry_EndPoint(), SPoint(860, -100));
    EXPECT_EQ(areas[0]->secondBoundary.Qry_StartPoint(), SPoint(1140, 100));
    EXPECT_EQ(areas[0]->secondBoundary.Qry_EndPoint(), SPoint(1140, -100));
    EXPECT_EQ(areas[0]->suppressStripes, c.suppress);
    ExpectRanges(Inner(main).MainLine(), c.hidden);

    // The side street's corners pair across it 4 ft before its border reaches the main street;
    // its area runs to its end cap and, not being inside, hides the stripes as made.
    const auto sideAreas = Areas(side);
    ASSERT_EQ(sideAreas.size(), 1u);
    EXPECT_EQ(sideAreas[0]->endKind, kSCInt::kTouchesEnd);
    EXPECT_EQ(sideAreas[0]->firstBoundary.Qry_StartPoint(), SPoint(1100, 140));
    EXPECT_EQ(sideAreas[0]->firstBoundary.Qry_EndPoint(), SPoint(900, 140));
    EXPECT_EQ(sideAreas[0]->secondBoundary.Qry_StartPoint(), SPoint(1100, c.sideEnd));
    EXPECT_EQ(sideAreas[0]->secondBoundary.Qry_EndPoint(), SPoint(900, c.sideEnd));
    EXPECT_EQ(sideAreas[0]->suppressStripes, 1);
    EXPECT_EQ(sideAreas[0]->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress), 0u);
    ExpectRanges(Inner(side).MainLine(), {{860, 1000.0 - c.sideEnd}});
  }
}

// A side street at 45 degrees across the main street's profile: its corners turn by 45 and 135
// degrees, so the T junction's area keeps the stripes.
TEST_F(StreetBreakLines, ASkewedTJunctionsAreaKeepsTheStripes) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(2000, 1000), SPoint(990, -10));
  Rebuild();
  ASSERT_EQ(curbReturns_.size(), 2u);
  const auto areas = Areas(main);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->endKind, kSCInt::kInside);
  EXPECT_EQ(areas[0]->suppressStripes, 0);
  ExpectRanges(Inner(main).MainLine(), {});
}

// The corner at (1100, 100) left out, as when a third street covers it: the opposite corner
// pairs with nothing and makes a crossing line to the first edge; the area still forms and hides.
TEST_F(StreetBreakLines, ACornerWithoutItsPartnerMakesACrossingLine) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Rebuild();
  const std::int32_t missing = CornerAt(SPoint(1100, 100));
  std::erase_if(curbReturns_,
                [missing](const kCrbRet* curbReturn) { return curbReturn->GetId() == missing; });
  ASSERT_EQ(curbReturns_.size(), 3u);
  main.BuildBreakLines(group_, curbReturns_, scale_, {{L"intersectionDebug", L"true"}}, kSetback);

  const std::vector<kBrkLn>& lines = main.Qry_BreakLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, kBrkLn::kCornerPair);
  EXPECT_EQ(lines[0].directionFlag, 0);
  EXPECT_EQ(lines[1].kind, kBrkLn::kAtCrossing);
  EXPECT_NE(lines[1].directionFlag, 0);
  EXPECT_EQ(lines[1].pointA, SPoint(1140, 100));
  EXPECT_EQ(lines[1].pointB, SPoint(1140, -100));
  EXPECT_EQ(lines[1].idA, Stripes(main).front()->GetId());
  EXPECT_EQ(lines[1].idB, CornerAt(SPoint(1100, -100)));
  const auto areas = Areas(main);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->endKind, kSCInt::kInside);
  EXPECT_EQ(areas[0]->suppressStripes, 1);
  ExpectRanges(Inner(main).MainLine(), {{860, 1140}});
}

TEST_F(StreetBreakLines, ARebuildWithoutChangeKeepsTheAreasIdsAndTheStoredBytes) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Rebuild();
  ASSERT_EQ(Areas(main).size(), 1u);
  const std::int32_t id = Areas(main)[0]->GetId();
  const auto before = *kShape::SerializeToMemory(main);
  Rebuild();
  ASSERT_EQ(Areas(main).size(), 1u);
  EXPECT_EQ(Areas(main)[0]->GetId(), id);
  EXPECT_EQ(*kShape::SerializeToMemory(main), before);
}

// The cross street moved and moved back, with the main street restored from its bytes as an
// undo does: the rebuild gives the stored bytes again.
TEST_F(StreetBreakLines, AnUndoneStreetRebuildsToItsStoredBytes) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  kStrt& cross = Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Rebuild();
  const auto before = kShape::SerializeToMemory(main);
  cross.Offset(200, 0);
  Rebuild();
  ASSERT_EQ(Areas(main).size(), 1u);
  EXPECT_EQ(Areas(main)[0]->firstBoundary.Qry_StartPoint(), SPoint(1060, 100));
  EXPECT_NE(*kShape::SerializeToMemory(main), *before);
  // Loading names the street, so the restored street's own bytes are the reference.
  main.SerializeFromMemory(before.get());
  const auto restored = kShape::SerializeToMemory(main);
  cross.Offset(-200, 0);
  Rebuild();
  EXPECT_EQ(*kShape::SerializeToMemory(main), *restored);
}

TEST_F(StreetBreakLines, TheUsersChoiceOnAnAreaSurvivesTheRebuild) {
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Rebuild();
  ASSERT_EQ(Areas(main).size(), 1u);
  kSCInt& area = *Areas(main)[0];
  const std::int32_t id = area.GetId();
  // What the street's "SUPPRESSSTRIPES" does.
  area.suppressStripes = 0;
  area.SetFlag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress, false);
  Rebuild();
  const auto areas = Areas(main);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->GetId(), id);
  EXPECT_EQ(areas[0]->suppressStripes, 0);
  ExpectRanges(Inner(main).MainLine(), {});
}

TEST_F(StreetBreakLines, LegacyCrossingsKeepTheSuppressionTheAreasAreMadeWith) {
  // A T junction decides to keep the stripes; with "legacyIsect" the area hides them as made.
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, 1000), SPoint(1000, 50));
  Rebuild({{L"legacyIsect", L"TRUE"}});
  const auto areas = Areas(main);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->suppressStripes, 1);
  EXPECT_EQ(areas[0]->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress), 0u);
  ExpectRanges(Inner(main).MainLine(), {{860, 1140}});
}

TEST_F(StreetBreakLines, IntersectionDebugKeepsCopiesOfTheBreakLines) {
  const struct Case {
    const char* name;
    kSCInt::OptionsMap options;
    std::size_t lines;
  } cases[] = {
      {"absent", {}, 0},
      {"false", {{L"intersectionDebug", L"false"}}, 0},
      {"TRUE", {{L"intersectionDebug", L"TRUE"}}, 2},
      {"true", {{L"intersectionDebug", L"true"}}, 2},
      {"another key", {{L"IntersectionDebugs", L"true"}}, 0},
  };
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(c.options);
    const std::vector<kBrkLn>& lines = main.Qry_BreakLines();
    ASSERT_EQ(lines.size(), c.lines);
    if (lines.empty()) continue;
    // In axis order: the opening corner pair, then the closing one.
    EXPECT_DOUBLE_EQ(lines[0].position, 860.0);
    EXPECT_EQ(lines[0].directionFlag, 0);
    EXPECT_EQ(lines[0].kind, kBrkLn::kCornerPair);
    EXPECT_DOUBLE_EQ(lines[1].position, 1140.0);
    EXPECT_NE(lines[1].directionFlag, 0);
  }
}

// Two cross streets through x 1000 and 1320: with the defaults the break lines stand 4 ft from
// the apexes and the areas' 4 ft gap lies within the 8 ft join distance; with the key both
// distances are its value.
TEST_F(StreetBreakLines, BreakLineSetbackPlacesTheLinesAndJoinsTheStripeGaps) {
  const struct Case {
    const char* name;
    std::string settings;
    std::vector<Range> areas;
    std::vector<Range> hidden;
  } cases[] = {
      {"key absent: 4 ft and 8 ft", "", {{860, 1140}, {1180, 1460}}, {{860, 1460}}},
      {"key set: 2 ft for both",
       "BreakLineSetback=2 ft",
       {{880, 1120}, {1200, 1440}},
       {{880, 1120}, {1200, 1440}}},
      {"key unreadable: the defaults",
       "BreakLineSetback=wide",
       {{860, 1140}, {1180, 1460}},
       {{860, 1460}}},
  };
  kStrt& main = Add(SPoint(0, 0), SPoint(2000, 0));
  Add(SPoint(1000, -1000), SPoint(1000, 1000));
  Add(SPoint(1320, -1000), SPoint(1320, 1000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseSettings(c.settings);
    Rebuild();
    const auto areas = Areas(main);
    ASSERT_EQ(areas.size(), c.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i]->firstBoundary.Qry_StartPoint().x, c.areas[i].start) << i;
      EXPECT_EQ(areas[i]->secondBoundary.Qry_StartPoint().x, c.areas[i].end) << i;
    }
    ExpectRanges(Inner(main).MainLine(), c.hidden);
    // Each cross street takes only the four corners on its own borders.
    for (kStrt* cross : {group_[1], group_[2]}) EXPECT_EQ(Areas(*cross).size(), 1u);
  }
}

// Components laid out along (0, 0) -> (1000, 0): s stripe, l lane, d1 / d3 divider of kind 1 or 3.
// Every stripe starts with the kind 7, so that a stripe left alone shows it.
TEST_F(StreetBreakLines, OnlyTheFirstDividerBetweenTwoStripesMarksThem) {
  const struct Case {
    const char* name;
    std::vector<std::string> members;
    std::vector<std::int32_t> kinds;
  } cases[] = {
      {"divider between stripes", {"s", "l", "s", "d3", "s", "l", "s"}, {7, 3, 3, 7}},
      {"first divider beside a lane: none marked, nor beside the second",
       {"s", "l", "d1", "s", "d3", "s"},
       {7, 7, 7}},
      {"the second divider's stripes keep theirs", {"s", "d1", "s", "d3", "s"}, {1, 1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStrt street;
    for (const std::string& member : c.members) {
      std::unique_ptr<kShape> component;
      if (member == "s") {
        auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(1000, 0));
        stripe->SetAdjacentDividerKind(7);
        component = std::move(stripe);
      } else if (member == "l") {
        component = std::make_unique<kSCLane>(100, false);
      } else {
        component = std::make_unique<kSCDiv>(40, static_cast<std::uint8_t>(member[1] - '0'));
      }
      street.Components().AddTail(std::move(component));
    }
    street.LayoutComponents();
    street.BuildBreakLines({}, {}, scale_, {}, kSetback);
    std::vector<std::int32_t> kinds;
    for (const kSCStrp* stripe : Stripes(street))
      kinds.push_back(stripe->Qry_AdjacentDividerKind());
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(StreetBreakLines, AStreetOfOneStripeKeepsItsAreas) {
  kStrt street;
  street.Components().AddTail(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(1000, 0)));
  street.Components().AddTail(std::make_unique<kSCInt>());
  street.BuildBreakLines({}, {}, scale_, {{L"intersectionDebug", L"true"}}, kSetback);
  EXPECT_EQ(Areas(street).size(), 1u);
  EXPECT_TRUE(street.Qry_BreakLines().empty());
}

}  // namespace
}  // namespace shapes_streets_break_lines_test
