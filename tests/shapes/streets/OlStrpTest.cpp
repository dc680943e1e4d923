// The stripe outline's sections: breaks and the phase that makes a dash end at one, the double
// lines' width, the section edits by point, index and range, boundary drags and handles,
// scaling, copies and offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Profile.h"
#include "model/figure/Arc.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/OlStrp.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_ol_strp_test {
namespace {

using Pairs = std::vector<std::pair<double, int>>;

// Starts are compared as exact doubles, with no tolerance, so an expected list has to hold the
// very value the stripe computes: 1.0 / 3, for instance, and not a rounded 0.333.
Pairs StartsAndKinds(const kSPArray& list) {
  Pairs out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    out.emplace_back(list.At(i).startPct, list.At(i).pattern);
  }
  return out;
}

// A section that begins with a whole dash and no leading gap, so its phase is neutral until a
// break or a test changes it. InnerStripeGap is left as kStrpPtrn sets it; tests that depend on a
// certain separation assign it themselves.
kStrpPtrn Pattern(double start, int kind, double dash = 100, double gap = 50) {
  kStrpPtrn p;
  p.startPct = start;
  p.pattern = static_cast<std::uint16_t>(kind);
  p.dashLength = dash;
  p.gapLength = gap;
  p.initDash = dash;
  p.initGap = 0;
  return p;
}

kSPArray List(std::initializer_list<kStrpPtrn> patterns) {
  kSPArray list;
  for (const kStrpPtrn& p : patterns) list.Add(p);
  return list;
}

// A stripe along (0, 0) -> (1000, 0): fractions are x / 1000.
std::unique_ptr<olStrp> Stripe(std::initializer_list<kStrpPtrn> patterns) {
  // The third point lies on the line itself, which makes the base a straight arc. An empty list
  // leaves the constructor's own pattern in place instead of replacing it with nothing, and the
  // tests of the defaults rely on that.
  auto stripe = std::make_unique<olStrp>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 0));
  if (patterns.size() != 0) stripe->ReplacePatterns(List(patterns));
  return stripe;
}

// Rounded before the cast, because a fraction without an exact binary form can give a product just
// below the whole number, and the cast alone would then lose a unit. A nonzero y puts the point to
// the left (positive) or right (negative) of the stripe.
SPoint At(double fraction, std::int32_t y = 0) {
  return SPoint(static_cast<std::int32_t>(std::lround(fraction * 1000)), y);
}

// Stretches are in units along the 1000 long line, not fractions. SetBreaks takes the zones over
// and leaves the caller's array empty, so an array cannot be used for a second stripe.
void Break(olStrp& stripe, std::initializer_list<std::pair<double, double>> stretches) {
  kZoneArray zones;
  for (const auto& [start, end] : stretches)
    zones.push_back(std::make_unique<kZone>(start, end, 1000.0));
  stripe.SetBreaks(zones);
  EXPECT_TRUE(zones.empty());
}

// Gives each test its own settings object, which supplies the street defaults that the edits
// taking a scale turn into logical units.
class OlStrpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The section is written without entries, so the lengths come from the built-in defaults. The
    // path is set before the settings object is made.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }
  // 120 units a foot: the default dash 8 ft is 960, the gap 4 ft 480, the inner gap 6 in 60.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  // Declared before settings_, so that the settings object is destroyed first and the tree holding
  // its file outlives it.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(OlStrpTest, ANewStripeHasTheDefaultPatternOverAStraightArc) {
  const auto stripe = Stripe({});
  ASSERT_EQ(stripe->Qry_Patterns().Size(), 1u);
  const kStrpPtrn& p = stripe->Qry_Patterns().At(0);
  EXPECT_EQ(p.pattern, kStrpPtrn::kSingleSolid);
  EXPECT_EQ(p.startPct, 0.0);
  // Dash lengths are filled in even though a solid line does not use them, so a later change of
  // kind starts from usable values.
  EXPECT_EQ(p.dashLength, 100.0);
  EXPECT_EQ(p.gapLength, 50.0);
  EXPECT_EQ(p.initDash, 100.0);
  EXPECT_EQ(p.paintable, 1);
  EXPECT_NE(dynamic_cast<const olArc*>(&stripe->Qry_Figure()), nullptr);
  EXPECT_EQ(stripe->Qry_Length(), 1000.0);
  // Side lines exist just for the kinds drawn as two lines. A single solid line has none, and its
  // stripe width is therefore 0.
  EXPECT_EQ(stripe->Qry_LeftSide(), nullptr);
  EXPECT_EQ(stripe->Qry_StripeWidth(), 0);

  // The default constructor makes the empty state that loading fills: no pattern at all, unlike
  // the constructor from three points, which puts in single solid.
  const olStrp loaded;
  EXPECT_TRUE(loaded.Qry_Patterns().Empty());
  EXPECT_TRUE(loaded.Qry_Sections().Empty());
}

// Dash plus gap is a period of 150, and what is left of the break's position after whole periods
// sets the phase. Up to 100 left over shortens the first dash; more than 100 becomes a leading
// gap. For 650 the rest is 50: a dash from 0 to 50, then four times gap 50 and dash 100, ending at
// 650. For 730 the rest is 130: a gap of 30, a dash to 130, then four periods to 730.
TEST_F(OlStrpTest, ABreakPhasesTheDashesSoTheLastEndsAtIt) {
  const struct Case {
    const char* name;
    double at;
    double firstDash, firstGap;
  } cases[] = {
      {"700 = 4 x 150 + 100: first dash 100", 700, 100, 0},
      {"650 = 4 x 150 + 50: first dash 50", 650, 50, 0},
      {"730 = 4 x 150 + 130: first gap 30", 730, 0, 30},
      {"600 = 4 x 150: a whole gap first", 600, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stripe = Stripe({Pattern(0, kStrpPtrn::kSingleDash, 100, 50)});
    Break(*stripe, {{c.at, 1000}});
    const kSPArray& sections = stripe->Qry_Sections();
    // The break runs to the end of the line, so the list closes with the invisible section (kind
    // 0) and nothing resumes after it.
    ASSERT_EQ(StartsAndKinds(sections), (Pairs{{0.0, 2}, {c.at / 1000, 0}}));
    EXPECT_EQ(sections.At(0).initDash, c.firstDash);
    EXPECT_EQ(sections.At(0).initGap, c.firstGap);
    // The user's pattern keeps its own phase.
    EXPECT_EQ(stripe->Qry_Patterns().At(0).initDash, 100.0);
    // The phase is also checked by its effect: the section's lengths go through the base figure's
    // own dash splitting, from 0 to the break, and the last dash has to end exactly there.
    TracerList dashes;
    const kStrpPtrn& s = sections.At(0);
    stripe->Qry_Figure().SplitIntoDashes(dashes, 1.0, 0.0, c.at, s.dashLength, s.gapLength,
                                         s.initDash, s.initGap, olStrp::kMinimumRest);
    ASSERT_FALSE(dashes.empty());
    const SPointArray& last = dashes.back()->points;
    EXPECT_EQ(last[last.GetSize() - 1], SPoint(static_cast<std::int32_t>(c.at), 0));
  }
}

TEST_F(OlStrpTest, SectionsResumeAfterEachBreak) {
  const kStrpPtrn dash = Pattern(0, kStrpPtrn::kSingleDash);
  const kStrpPtrn solid = Pattern(0.5, kStrpPtrn::kSingleSolid);
  const struct Case {
    const char* name;
    std::vector<std::pair<double, double>> breaks;
    Pairs want;
  } cases[] = {
      {"no breaks: the patterns", {}, {{0, 2}, {0.5, 1}}},
      {"inside the dash", {{300, 400}}, {{0, 2}, {0.3, 0}, {0.4, 2}, {0.5, 1}}},
      {"across the boundary", {{450, 600}}, {{0, 2}, {0.45, 0}, {0.6, 1}}},
      {"to the end: nothing resumes", {{800, 1000}}, {{0, 2}, {0.5, 1}, {0.8, 0}}},
      {"two breaks",
       {{200, 300}, {700, 800}},
       {{0, 2}, {0.2, 0}, {0.3, 2}, {0.5, 1}, {0.7, 0}, {0.8, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stripe = Stripe({dash, solid});
    // Built by hand, since Break takes an initializer list and the case holds a vector. With no
    // breaks the array is empty, and SetBreaks still derives sections, equal to the patterns.
    kZoneArray zones;
    for (const auto& [start, end] : c.breaks)
      zones.push_back(std::make_unique<kZone>(start, end, 1000.0));
    stripe->SetBreaks(zones);
    EXPECT_EQ(StartsAndKinds(stripe->Qry_Sections()), c.want);
  }
}

// A zone carries the length of the line it was measured on, and its place is start / lineLength.
// Here 50 / 250 = 0.2 and 75 / 250 = 0.3, which is 200 to 300 on this stripe, not 50 to 75.
TEST_F(OlStrpTest, BreaksMeasuredOnAnotherLengthAreTakenAsFractions) {
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kSingleSolid)});
  kZoneArray zones;
  zones.push_back(std::make_unique<kZone>(50, 75, 250.0));
  stripe->SetBreaks(zones);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Sections()), (Pairs{{0, 1}, {0.2, 0}, {0.3, 1}}));
  // Clearing drops the derived sections together with the breaks and does not rebuild them. They
  // stay empty until DeriveSections makes them again, now straight from the patterns.
  stripe->ClearBreaks();
  EXPECT_TRUE(stripe->Qry_Breaks().empty());
  EXPECT_TRUE(stripe->Qry_Sections().Empty());
  stripe->DeriveSections();
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Sections()), (Pairs{{0, 1}}));
}

// The stripe width is the separation, with 0 standing for 20. Each side lies at the integer half,
// so a width of 25 puts the lines at 12 and -12, 24 apart, while the reported width remains 25.
TEST_F(OlStrpTest, DoubleLinesLieHalfTheWidthEachSide) {
  const struct Case {
    const char* name;
    int kind;
    std::uint16_t separation;
    int width;
  } cases[] = {
      {"separation 0 gives 20", kStrpPtrn::kDoubleSolid, 0, 20},
      {"separation 40", kStrpPtrn::kDashSolid, 40, 40},
      {"odd separation 25: halves truncated", kStrpPtrn::kDoubleDash, 25, 25},
      {"single dash needs no sides", kStrpPtrn::kSingleDash, 40, 0},
      {"circles need no sides", kStrpPtrn::kCircles, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStrpPtrn p = Pattern(0, c.kind);
    p.InnerStripeGap = c.separation;
    const auto stripe = Stripe({p});
    EXPECT_EQ(stripe->Qry_StripeWidth(), c.width);
    // Without sides there is nothing to measure, and the checks below would dereference null.
    if (c.width == 0) {
      EXPECT_EQ(stripe->Qry_LeftSide(), nullptr);
      EXPECT_EQ(stripe->Qry_RightSide(), nullptr);
      continue;
    }
    ASSERT_NE(stripe->Qry_LeftSide(), nullptr);
    ASSERT_NE(stripe->Qry_RightSide(), nullptr);
    // Left is taken along the running direction: on a line running toward +x it is +y.
    EXPECT_EQ(stripe->Qry_LeftSide()->Qry_StartPoint(), SPoint(0, c.width / 2));
    EXPECT_EQ(stripe->Qry_RightSide()->Qry_StartPoint(), SPoint(0, -(c.width / 2)));
    // Hits and bounds follow the sides.
    EXPECT_TRUE(stripe->Qry_OnEdge(SPoint(500, c.width / 2), 1.0));
    // The distance is to the nearer side line, not to the base: from y = 100 with separation 25 it
    // is 100 - 12 = 88.
    EXPECT_EQ(stripe->Qry_Distance(SPoint(500, 100)), 100.0 - c.width / 2);
    EXPECT_EQ(stripe->Qry_BoundRect().top, c.width / 2);
    EXPECT_EQ(stripe->Qry_BoundRect().bottom, -(c.width / 2));
  }
}

TEST_F(OlStrpTest, CyclingASectionEightTimesReturnsToSingleSolid) {
  const auto stripe =
      Stripe({Pattern(0, kStrpPtrn::kSingleSolid), Pattern(0.5, kStrpPtrn::kSingleDash)});
  // The cycle in order, starting from single solid (1). Irregular (7) is not part of it, so that
  // kind has to be set in another way.
  const int expected[] = {3, 2, 4, 5, 8, 6, 0, 1};
  for (const int kind : expected) {
    stripe->CyclePatternAt(0, scale_);
    EXPECT_EQ(stripe->Qry_Patterns().At(0).pattern, kind);
    EXPECT_EQ(stripe->Qry_Patterns().At(0).startPct, 0.0);
  }
  // The dash kinds took the street defaults on the way; the other section stayed.
  stripe->CyclePatternAt(0, scale_);
  // Two steps on from single solid: to kind 3 first, then to single dash (2).
  stripe->CyclePatternAt(0, scale_);
  EXPECT_EQ(stripe->Qry_Patterns().At(0).pattern, 2);
  // 8 ft at 120 units a foot, in place of the 100 the section began with. Entering a dash kind by
  // cycling overwrites the section's own lengths.
  EXPECT_EQ(stripe->Qry_Patterns().At(0).dashLength, 960.0);
  EXPECT_EQ(stripe->Qry_Patterns().At(0).gapLength, 480.0);
  EXPECT_EQ(stripe->Qry_Patterns().At(1).dashLength, 100.0);
  // Outside the patterns: nothing.
  stripe->CyclePatternAt(2, scale_);
  // Section indexes run from 0 to the number of patterns less one; 2 and -1 lie just outside on
  // either side.
  stripe->CyclePatternAt(-1, scale_);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0, 2}, {0.5, 2}}));
}

// Growing and shrinking treat the starts differently. Growing spreads all sections evenly, while
// shrinking cuts the list off and leaves the remaining starts alone: from four to two they stay at
// 0 and 0.25. A count of 0 still keeps the first section, so the stripe does not lose its last
// pattern.
TEST_F(OlStrpTest, SetSectionCountSpreadsCopiesOfTheLast) {
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kSingleDash)});
  stripe->SetSectionCount(4);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()),
            (Pairs{{0, 2}, {0.25, 2}, {0.5, 2}, {0.75, 2}}));
  stripe->SetSectionCount(2);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0, 2}, {0.25, 2}}));
  stripe->SetSectionCount(0);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0, 2}}));

  const auto two =
      Stripe({Pattern(0, kStrpPtrn::kSingleSolid), Pattern(0.7, kStrpPtrn::kDoubleSolid)});
  // Existing sections are moved too when the count grows: the double solid at 0.7 goes to 1/3, and
  // its copy is put at 2/3.
  two->SetSectionCount(3);
  EXPECT_EQ(StartsAndKinds(two->Qry_Patterns()), (Pairs{{0, 1}, {1.0 / 3, 3}, {2.0 / 3, 3}}));

  // With no last section to copy, the sections are made from the default single solid.
  olStrp empty;
  empty.SetSectionCount(2);
  EXPECT_EQ(StartsAndKinds(empty.Qry_Patterns()), (Pairs{{0, 1}, {0.5, 1}}));
}

// The point does two jobs: its position along the stripe picks the section, and for DASHSOLID its
// side picks the kind, 4 when it lies to the left and 5 to the right. A point right on a boundary
// counts as the section before it, so At(0.5) changes the first one.
TEST_F(OlStrpTest, SetPatternAtTurnsTheSectionOfThePoint) {
  const struct Case {
    const char* name;
    const wchar_t* word;
    SPoint point;
    Pairs want;
  } cases[] = {
      {"dash in the second", L"DASH", At(0.7), {{0, 1}, {0.5, 2}}},
      {"before the first boundary", L"DOUBLESOLID", At(0.2), {{0, 3}, {0.5, 1}}},
      {"on the boundary: the section before", L"INVISIBLE", At(0.5), {{0, 0}, {0.5, 1}}},
      {"dash solid above: dashes left", L"DASHSOLID", At(0.7, 30), {{0, 1}, {0.5, 4}}},
      {"dash solid below: dashes right", L"DASHSOLID", At(0.7, -30), {{0, 1}, {0.5, 5}}},
      {"irregular", L"IRREGULAR", At(0.9), {{0, 1}, {0.5, 7}}},
      {"double dash", L"DOUBLEDASH", At(0.9), {{0, 1}, {0.5, 8}}},
      {"single solid", L"SINGLESOLID", At(0.9), {{0, 1}, {0.5, 1}}},
      {"unknown word", L"ZIGZAG", At(0.9), {{0, 1}, {0.5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stripe =
        Stripe({Pattern(0, kStrpPtrn::kSingleSolid), Pattern(0.5, kStrpPtrn::kSingleSolid)});
    stripe->SetPatternAt(c.word, c.point, scale_);
    EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), c.want);
  }
  const auto stripe = Stripe({});
  stripe->SetPatternAt(L"DASH", At(0.4), scale_);
  // The lengths come from the street defaults through the scale, as when cycling: 8 ft gives 960,
  // and the inner gap of 6 in gives 60.
  EXPECT_EQ(stripe->Qry_Patterns().At(0).dashLength, 960.0);
  EXPECT_EQ(stripe->Qry_Patterns().At(0).InnerStripeGap, 60);
}

// The new section covers the range, starts inside it disappear, and at its far end the pattern in
// force there resumes. Over 0.3 to 0.9 the starts at 0.4 and 0.8 go, and kind 4 takes up again at
// 0.9. Neighbours of one kind are then merged, so putting single solid inside single solid leaves
// one section.
TEST_F(OlStrpTest, ApplyPatternToRangePutsInOneSection) {
  const kStrpPtrn solid = Pattern(0, kStrpPtrn::kSingleSolid);
  const struct Case {
    const char* name;
    kSPArray patterns;
    double b, c;
    int kind;
    Pairs want;
  } cases[] = {
      {"inside one section: split", List({solid}), 0.3, 0.6, 2, {{0, 1}, {0.3, 2}, {0.6, 1}}},
      {"points given backwards", List({solid}), 0.6, 0.3, 2, {{0, 1}, {0.3, 2}, {0.6, 1}}},
      {"over a whole section",
       List({solid, Pattern(0.4, 3), Pattern(0.8, 4)}),
       0.3,
       0.9,
       2,
       {{0, 1}, {0.3, 2}, {0.9, 4}}},
      {"from the start", List({solid, Pattern(0.5, 3)}), 0.0, 0.7, 2, {{0, 2}, {0.7, 3}}},
      {"same kind as the neighbour: merged",
       List({solid, Pattern(0.5, 3)}),
       0.2,
       0.5,
       3,
       {{0, 1}, {0.2, 3}}},
      {"the same kind inside: one section", List({solid}), 0.2, 0.4, 1, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The patterns go in through ReplacePatterns, since the case holds a finished kSPArray and the
    // helper Stripe takes an initializer list.
    auto stripe = Stripe({});
    stripe->ReplacePatterns(c.patterns);
    stripe->ApplyPatternToRange(At(c.b), At(c.c), c.kind, scale_);
    EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), c.want);
  }
}

// The dragged boundary overrides those it passes. Moving start 1 from 0.3 to 0.7 goes beyond 0.6,
// so section 1 has no room left and section 2 begins at 0.7. Moving start 2 back to 0.2 removes
// section 1. Dragging to 0 makes the dragged section the first, and dragging to 1 removes it with
// those after it.
TEST_F(OlStrpTest, DragBoundaryMovesASectionsStart) {
  const kSPArray three = List({Pattern(0, 1), Pattern(0.3, 2), Pattern(0.6, 3)});
  const struct Case {
    const char* name;
    int index;
    double from, to;
    Pairs want;
  } cases[] = {
      {"forward within the section", 1, 0.3, 0.5, {{0, 1}, {0.5, 2}, {0.6, 3}}},
      {"forward past the next: it resumes there", 1, 0.3, 0.7, {{0, 1}, {0.7, 3}}},
      {"backward over the previous", 2, 0.6, 0.2, {{0, 1}, {0.2, 3}}},
      {"to the start", 2, 0.6, 0.0, {{0, 3}}},
      {"to the start, later sections stay", 1, 0.3, 0.0, {{0, 2}, {0.6, 3}}},
      {"to the end", 1, 0.3, 1.0, {{0, 1}}},
      {"index 0: nothing", 0, 0.0, 0.5, {{0, 1}, {0.3, 2}, {0.6, 3}}},
      {"index past the patterns: nothing", 3, 0.6, 0.5, {{0, 1}, {0.3, 2}, {0.6, 3}}},
      {"the last from the very end: nothing", 2, 0.9995, 0.5, {{0, 1}, {0.3, 2}, {0.6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stripe = Stripe({});
    stripe->ReplacePatterns(three);
    const SPoint from(static_cast<std::int32_t>(std::lround(c.from * 1000)), 0);
    const SPoint to(static_cast<std::int32_t>(std::lround(c.to * 1000)), 0);
    stripe->DragBoundary(c.index, from, to);
    EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), c.want);
  }
}

// Boundaries are numbered by the section that starts at them, so the first handle has index 1; the
// start of section 0 is the stripe's own end and cannot be dragged as a boundary.
TEST_F(OlStrpTest, BoundaryHandlesSitAtTheSectionStarts) {
  const auto stripe = Stripe({Pattern(0, 1), Pattern(0.25, 2)});
  int kind = 0;
  int index = 0;
  double angle = 0;
  EXPECT_TRUE(stripe->Qry_HandleRole(SPoint(250, 0), kind, index, angle));
  EXPECT_EQ(kind, olStrp::kBoundaryHandle);
  EXPECT_EQ(index, 1);
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  // Moved to the stripe's nearest point.
  stripe->MoveHandle(SPoint(400, 90), olStrp::kBoundaryHandle, 1, 0.0, extra1, extra2);
  // The point (400, 90) lies off the line; its nearest point is (400, 0), hence 0.4.
  EXPECT_EQ(stripe->Qry_Patterns().At(1).startPct, 0.4);
  // There are two patterns, so index 2 names no boundary and the move is ignored.
  stripe->MoveHandle(SPoint(700, 0), olStrp::kBoundaryHandle, 2, 0.0, extra1, extra2);
  EXPECT_EQ(stripe->Qry_Patterns().At(1).startPct, 0.4);
  // A moved boundary keeps the derived sections until the drag ends.
  stripe->DeriveSections();
  stripe->MoveHandle(SPoint(300, 0), olStrp::kBoundaryHandle, 1, 0.0, extra1, extra2);
  // The pattern already starts at 0.3 here, but the sections still show 0.4. Code that reads
  // sections during a drag gets the earlier state; Ntfy_dragEnd drops them so that they can be
  // derived afresh.
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Sections()), (Pairs{{0, 1}, {0.4, 2}}));
  stripe->Ntfy_dragEnd();
  EXPECT_TRUE(stripe->Qry_Sections().Empty());
  EXPECT_EQ(stripe->Qry_Patterns().At(1).startPct, 0.3);
  // The start point is the base's handle, not a boundary.
  kind = 0;
  (void)stripe->Qry_HandleRole(SPoint(0, 0), kind, index, angle);
  // kind was set to 0 before the call, because the boundary value left from the first query would
  // fail this check if the call wrote nothing.
  EXPECT_NE(kind, olStrp::kBoundaryHandle);
}

TEST_F(OlStrpTest, PatternTextAndTypeAt) {
  // The expected text holds the largest lengths that count: dash 120.5 over 80, and gap 70.6 over
  // 60.5 and 40. The 900s of the solid section and the 500 of the circles would show up at once if
  // they were taken in.
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kSingleSolid, 900, 900),
                              Pattern(0.3, kStrpPtrn::kSingleDash, 120.5, 60.5),
                              Pattern(0.6, kStrpPtrn::kCircles, 500, 70.6),
                              Pattern(0.8, kStrpPtrn::kDoubleDash, 80, 40)});
  // Single solid's lengths do not count; circles give a gap but no dash; halves go toward zero.
  EXPECT_EQ(stripe->Qry_PatternText(), L"_dash_=120; _gap_=71");
  EXPECT_EQ(Stripe({})->Qry_PatternText(), L"_dash_=0; _gap_=0");
  EXPECT_EQ(stripe->Qry_TypeAt(SPoint(100, 40)), 1);
  // Exactly on the boundary at 300 the section that starts there is reported. SetPatternAt decides
  // the same spot the other way and changes the section before.
  EXPECT_EQ(stripe->Qry_TypeAt(SPoint(300, -40)), 2);
  EXPECT_EQ(stripe->Qry_TypeAt(SPoint(700, 0)), 6);
  // A point beyond the end gives the last section, and a stripe without patterns gives single
  // solid.
  EXPECT_EQ(stripe->Qry_TypeAt(SPoint(2000, 0)), 8);
  EXPECT_EQ(olStrp().Qry_TypeAt(SPoint(0, 0)), 1);
}

// A first dash or first gap follows the new length unless it is 0. The zero means that the section
// does not begin with that part, and filling it in would shift the dashes. A nonzero first gap
// takes the whole new gap: 20 becomes 35, not a proportion of it.
TEST_F(OlStrpTest, DashAndGapLengthsKeepAFirstGapOfZero) {
  kStrpPtrn phased = Pattern(0.5, kStrpPtrn::kSingleDash);
  phased.initDash = 0;
  phased.initGap = 20;
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kSingleDash), phased});
  stripe->SetDashLength(70);
  stripe->SetGapLength(35);
  const kSPArray& p = stripe->Qry_Patterns();
  EXPECT_EQ(p.At(0).dashLength, 70.0);
  EXPECT_EQ(p.At(0).initDash, 70.0);
  EXPECT_EQ(p.At(0).initGap, 0.0);
  EXPECT_EQ(p.At(1).initDash, 0.0);
  EXPECT_EQ(p.At(1).initGap, 35.0);
  EXPECT_EQ(p.At(1).gapLength, 35.0);
}

TEST_F(OlStrpTest, IsolateSectionAtLeavesOnlyThatSectionVisible) {
  const auto stripe = Stripe({Pattern(0, 1), Pattern(0.3, 2), Pattern(0.6, 3)});
  // The other sections turn invisible but keep their starts, so the boundaries remain. The second
  // argument becomes the separation of the section left visible.
  stripe->IsolateSectionAt(At(0.4), 44);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0, 0}, {0.3, 2}, {0.6, 0}}));
  EXPECT_EQ(stripe->Qry_Patterns().At(1).InnerStripeGap, 44);
}

TEST_F(OlStrpTest, ScalingScalesPatternsBreaksAndSides) {
  kStrpPtrn p = Pattern(0, kStrpPtrn::kDoubleSolid);
  p.InnerStripeGap = 5;
  const auto stripe = Stripe({p});
  // Setting a break also derives the sections, so there are some for Scale to change.
  Break(*stripe, {{100, 200}});
  stripe->Scale(1.5);
  EXPECT_EQ(stripe->Qry_Length(), 1500.0);
  EXPECT_EQ(stripe->Qry_Patterns().At(0).InnerStripeGap, 7);  // 7.5, toward zero
  EXPECT_EQ(stripe->Qry_Patterns().At(0).dashLength, 150.0);
  EXPECT_EQ(stripe->Qry_Sections().At(0).InnerStripeGap, 7);
  EXPECT_EQ(stripe->Qry_Breaks()[0]->start, 150.0);
  EXPECT_EQ(stripe->Qry_Breaks()[0]->end, 300.0);
  // The zone's line length grows with its ends, so the break stays at the fractions 0.1 to 0.2.
  EXPECT_EQ(stripe->Qry_Breaks()[0]->lineLength, 1500.0);
  EXPECT_EQ(stripe->Qry_PixelWidth(), 0);
  ASSERT_NE(stripe->Qry_LeftSide(), nullptr);
  // The scaled separation 7 is halved with truncation, which puts the left side at y = 3.
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(1500, 3));
}

// Each edit leaves the sides matching the base's new direction. With the default width of 20 they
// lie 10 away, and left of a line running upward is -x.
TEST_F(OlStrpTest, EditsOfTheBaseRebuildTheSides) {
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kDoubleSolid)});
  stripe->SetEnd(SPoint(0, 1000));
  ASSERT_NE(stripe->Qry_LeftSide(), nullptr);
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(-10, 1000));
  stripe->Offset(5, 5);
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(-5, 1005));
  EXPECT_EQ(stripe->Qry_RightSide()->Qry_EndPoint(), SPoint(15, 1005));
  // Still running upward after the flip: the left side is again toward -x.
  stripe->FlipHorizontalAbout(0);
  // The flip takes the base from x = 5 to x = -5. Merely mirroring the old sides would leave the
  // left one at x = 5, on the wrong hand; built anew from the base it lies at -15.
  EXPECT_EQ(stripe->Qry_EndPoint(), SPoint(-5, 1005));
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(-15, 1005));
  EXPECT_EQ(stripe->Qry_RightSide()->Qry_EndPoint(), SPoint(5, 1005));
  stripe->MoveCenterTo(SPoint(0, 0));
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(-10, 500));
  // Half a turn, as acos(-1) is pi. The line now runs downward, so its left side is at +x.
  stripe->Rotate(std::acos(-1.0));
  EXPECT_EQ(stripe->Qry_EndPoint(), SPoint(0, -500));
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(10, -500));
}

TEST_F(OlStrpTest, ANewBaseRebuildsTheSidesOverIt) {
  const auto stripe = Stripe({Pattern(0, kStrpPtrn::kDoubleSolid)});
  stripe->DeriveSections();
  stripe->SetFigure(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(0, 600), olArc::kStraight, SPoint(0, 0)));
  // Sections derived over the former base are dropped, while the patterns stay and still call for
  // sides over the new one.
  EXPECT_TRUE(stripe->Qry_Sections().Empty());
  ASSERT_NE(stripe->Qry_LeftSide(), nullptr);
  EXPECT_EQ(stripe->Qry_LeftSide()->Qry_EndPoint(), SPoint(-10, 600));
  // A null base is ignored and the present one kept.
  stripe->SetFigure(nullptr);
  EXPECT_EQ(stripe->Qry_EndPoint(), SPoint(0, 600));
}

// Breaks and the sections derived from them belong to one stripe and are not copied. The sides are
// present in the copy, since its double solid section needs them, and the base is a separate
// object.
TEST_F(OlStrpTest, CopiesTakeThePatternsButNotTheBreaks) {
  const auto stripe = Stripe({Pattern(0, 2), Pattern(0.5, 3)});
  Break(*stripe, {{100, 200}});
  const olStrp copy(*stripe);
  EXPECT_EQ(StartsAndKinds(copy.Qry_Patterns()), (Pairs{{0, 2}, {0.5, 3}}));
  EXPECT_TRUE(copy.Qry_Breaks().empty());
  EXPECT_TRUE(copy.Qry_Sections().Empty());
  EXPECT_NE(copy.Qry_LeftSide(), nullptr);
  EXPECT_NE(&copy.Qry_Figure(), &stripe->Qry_Figure());

  const std::unique_ptr<kFigure> clone = stripe->Clone();
  EXPECT_NE(dynamic_cast<olStrp*>(clone.get()), nullptr);

  const auto other = Stripe({});
  other->SetEnd(SPoint(0, 400));
  // Assignment brings the other stripe's base along with its patterns. Single solid needs no
  // sides, so those of the former double section are gone.
  stripe->AssignStripe(*other);
  EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0, 1}}));
  EXPECT_EQ(stripe->Qry_EndPoint(), SPoint(0, 400));
  EXPECT_EQ(stripe->Qry_LeftSide(), nullptr);
}

// A positive distance shifts to the left, here toward +y. The dash and double sections are not
// carried over: callers that want them on the offset stripe have to set them.
TEST_F(OlStrpTest, AnOffsetStripeHasTheDefaultPatternOnly) {
  const auto stripe = Stripe({Pattern(0, 2), Pattern(0.5, 3)});
  const std::unique_ptr<outlineFigure> offset = stripe->NewOffset(100);
  auto* shifted = dynamic_cast<olStrp*>(offset.get());
  ASSERT_NE(shifted, nullptr);
  EXPECT_EQ(shifted->Qry_StartPoint(), SPoint(0, 100));
  EXPECT_EQ(StartsAndKinds(shifted->Qry_Patterns()), (Pairs{{0, 1}}));
}

}  // namespace
}  // namespace shapes_streets_ol_strp_test
