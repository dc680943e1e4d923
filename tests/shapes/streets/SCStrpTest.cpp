// The street stripe's behaviour with its edge cases: the pattern words as one action each whose
// undo gives back the stored bytes (a change that does nothing records nothing), the broadcast
// that conforms the dash and gap lengths, the fit to the street's profile, the base line's
// patterns under a shift, hits, bounds and the grab and drag of handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/SCStrp.h"
#include "support/EditorRecorders.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"
#include "support/UndoLabel.h"

#include "StreetStripeBytes.h"

namespace shapes_streets_sc_strp_test {
namespace {

// The drawing's scale gives 100 logical units to the foot.
constexpr std::int32_t kFoot = 100;

// The patterns' starts in list order. Despite its name, startPct is a fraction of the line's
// length: 0.025 on 3000 units is 75 units in.
std::vector<double> Starts(const kSPArray& list) {
  std::vector<double> out;
  for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(list.At(i).startPct);
  return out;
}

// The patterns' kinds in list order, widened to int so that they compare with plain lists of
// constants.
std::vector<int> Kinds(const kSPArray& list) {
  std::vector<int> out;
  for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(list.At(i).pattern);
  return out;
}

// By default the stripe whose shift of 30 starts at 150 of 3000 units and runs to the end. Null if
// the record holds another class; the release hands the shape over so that it is deleted once.
std::unique_ptr<kSCStrp> LoadShifted(
    const test::Bytes& bytes = streets_test::ShiftedStripeRecord()) {
  std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* stripe = dynamic_cast<kSCStrp*>(shape.get());
  if (stripe == nullptr) return nullptr;
  shape.release();
  return std::unique_ptr<kSCStrp>(stripe);
}

// One layer with one stripe, addressed by id_. Tests set the stripe up by direct calls, which the
// undo history doesn't see, then send the word under test through Attrib, so a single Undo takes
// back just that word.
class SCStrpTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  SCStrpTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    UseProfile("[Visual]\nTextZoom=1\n");
    // Install hands back the services that were in place; they are kept so that TearDown can
    // restore them and the recorder doesn't stay for later tests.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }
  // The path is set before the settings object is built, so that it is built with the new file in
  // place. A test may call this again for its own profile, and does so before adding its stripe.
  void UseProfile(const char* text) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", text));
    // The new settings object is constructed before the assignment destroys the old one, so for a
    // moment both exist.
    settings_ = std::make_unique<CKVSettings>();
  }

  // A stripe of weight 10 on the layer, the only one.
  kSCStrp* AddStripe(std::int32_t length) {
    // Earlier stripes go, and pointers to them with them. Clearing the history keeps labels and
    // undo steps of a previous case out of the next one.
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(length, 0));
    stripe->GetStyle().SetLineWeight(10);
    // The layer takes ownership; from here on the stripe is reached by its id.
    id_ = layer_->AddShape(std::move(stripe), 0);
    return Stripe();
  }
  // Looks the stripe up afresh at each call instead of holding a pointer; null if the id is gone
  // or belongs to another class. The helpers below dereference the result, so AddStripe has to
  // come first.
  kSCStrp* Stripe() {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id_, shape) ? dynamic_cast<kSCStrp*>(shape) : nullptr;
  }
  // The whole stripe serialized: equal bytes before and after are how the tests tell that nothing
  // changed or that an undo was complete.
  std::vector<std::uint8_t> Bytes() { return *kShape::SerializeToMemory(*Stripe()); }

  // The attribute word as one action; false when nothing was queued.
  bool Attrib(const wchar_t* word, std::int32_t number, const wchar_t* value = L"",
              const wchar_t* label = L"") {
    // For SETDIMENSION the number is the length and the value is the key that says which length is
    // meant.
    event_shapeAttrib event(&context_, word, L"", value, label, number, 0, nullptr);
    auto machine = Machine();
    machine->PushPath(id_);
    Stripe()->Exec_shapeAttrib(event, *machine);
    // A word that changes nothing queues no command. Returning here keeps an empty action from
    // being run and so from reaching the history.
    if (machine->Commands().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  void Undo() { drawing_->History().Undo(context_); }
  std::wstring UndoLabel() { return test::UndoLabel(drawing_->History()); }
  // Every pattern of the main line dashed with the settings' lengths.
  void Dashed() {
    olStrp& line = Stripe()->MainLine();
    for (std::size_t i = 0; i < line.Qry_Patterns().Size(); ++i) {
      // Aims one hundredth of the line past each pattern's start, to be inside it and not on the
      // boundary. With two patterns on 3000 units the points are at 30 and 1530. Patterns must be
      // longer than that hundredth.
      const double at = (line.Qry_Patterns().At(i).startPct + 0.01) * line.Qry_Length();
      line.SetPatternAt(L"DASH", line.Qry_PointAtLength(at), scale_);
    }
  }

  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  // Set by AddStripe.
  std::int32_t id_ = 0;
};

// ---- Pattern words ----

TEST_F(SCStrpTest, SplittingAndJoiningIsOneActionWithItsLabel) {
  // Each case starts from two halves. A count of 0 leaves one pattern, as 1 does, but under the
  // label that the split into three has.
  struct Case {
    std::int32_t count;
    std::vector<double> starts;
    const wchar_t* label;
  } cases[] = {
      {1, {0.0}, L"#5201"},
      {0, {0.0}, L"#5565"},
      {3, {0.0, 1.0 / 3.0, 2.0 / 3.0}, L"#5565"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    AddStripe(3000);
    // Done on the line directly, so it is no undo step: the Undo below must come back to these two
    // halves.
    Stripe()->MainLine().SetSectionCount(2);
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"setnpatterns", c.count));
    // An exact comparison: the starts must be the same doubles as 1.0 / 3.0 and 2.0 / 3.0.
    EXPECT_EQ(Starts(Stripe()->MainLine().Qry_Patterns()), c.starts);
    EXPECT_EQ(UndoLabel(), c.label);
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(SCStrpTest, DashAndGapLengthsAreAtLeastAFootAndAtMostNineTenthsOfTheLine) {
  // The upper limit wins where the two conflict: on a line of 100 units a dash of 1 would be
  // raised to the foot, 100, but nine tenths of the line is 90, so 90 it is. A gap of 6000 on 5000
  // units becomes 4500.
  struct Case {
    const char* name;
    const wchar_t* key;
    std::int32_t value;
    std::int32_t length;
    double expected;
  } cases[] = {
      {"a dash of 1", L"_dash_", 1, 30 * kFoot, kFoot},
      {"a dash of 1 on 100 units", L"_dash_", 1, 100, 90},
      {"a dash of 3 ft on 100 units", L"_dash_", 3 * kFoot, 100, 90},
      {"a dash of 3 ft", L"_dash_", 3 * kFoot, 30 * kFoot, 3 * kFoot},
      {"a gap of 1", L"_gap_", 1, 30 * kFoot, kFoot},
      {"a gap of 60 ft on 50 ft", L"_gap_", 60 * kFoot, 50 * kFoot, 0.9 * 50 * kFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStripe(c.length);
    Stripe()->MainLine().SetSectionCount(2);
    // Both patterns are dashed first, with lengths from the settings, so that the word has a real
    // dash and gap to replace.
    Dashed();
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"SETDIMENSION", c.value, c.key, L"Set Dash"));
    const bool dash = std::wstring(c.key) == L"_dash_";
    // The length goes to every pattern of the main line, not just to one.
    for (std::size_t i = 0; i < 2; ++i) {
      const kStrpPtrn& pattern = Stripe()->MainLine().Qry_Patterns().At(i);
      EXPECT_EQ(dash ? pattern.dashLength : pattern.gapLength, c.expected);
    }
    EXPECT_EQ(UndoLabel(), L"Set Dash");
    // The same length again records nothing.
    const auto after = Bytes();
    // What counts is the length after the limits: asking for 1 again gives the 100 or 90 already
    // there, so no action is recorded.
    EXPECT_FALSE(Attrib(L"SETDIMENSION", c.value, c.key, L"Set Dash"));
    EXPECT_EQ(Bytes(), after);
    // The repeat added no step, so one Undo reaches the state before the first change.
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(SCStrpTest, OtherDimensionKeysRecordNothing) {
  AddStripe(3000);
  Dashed();
  const auto before = Bytes();
  // The keys are matched with their case: _DASH_ is not _dash_.
  for (const wchar_t* key : {L"_DASH_", L"_width_", L""}) {
    EXPECT_FALSE(Attrib(L"SETDIMENSION", 500, key));
  }
  EXPECT_EQ(Bytes(), before);
}

TEST_F(SCStrpTest, NextPatternStepsOnePatternAsOneAction) {
  AddStripe(3000);
  Stripe()->MainLine().SetSectionCount(2);
  const auto before = Bytes();
  ASSERT_TRUE(Attrib(L"NextPattern", 1));
  // The expected kind is taken from NextKind, so the test holds which pattern steps, and by one,
  // but not the order of the kinds. Pattern 0 stays solid.
  EXPECT_EQ(Kinds(Stripe()->MainLine().Qry_Patterns()),
            (std::vector<int>{kStrpPtrn::kSingleSolid, kStrpPtrn::NextKind(1)}));
  EXPECT_EQ(UndoLabel(), L"#5401");
  Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(SCStrpTest, NextPatternOutsideThePatternsRecordsNothing) {
  // With two patterns the valid indexes are 0 and 1, so 2 is the first one past the end.
  for (const std::int32_t index : {-1, 2, 40}) {
    SCOPED_TRACE(index);
    AddStripe(3000);
    Stripe()->MainLine().SetSectionCount(2);
    const auto before = Bytes();
    EXPECT_FALSE(Attrib(L"NEXTPATTERN", index));
    EXPECT_EQ(Bytes(), before);
    // AddStripe emptied the history and the split was made directly, so an empty label means that
    // no action was recorded.
    EXPECT_EQ(UndoLabel(), L"");
  }
}

// ---- Broadcast ----

TEST_F(SCStrpTest, ConformingReadsTheLengthsOnTheMeasurementSystemsReferenceScale) {
  // Both profiles hold both scales, so only the measurement system decides. Metric: 8 ft is 2.4384
  // m, 2438.4 units, kept as 2438, and 4 ft becomes 1219. Imperial: 8 * 90 = 720 and 4 * 90 = 360.
  // The drawing's own 100 units to the foot would give 800 and 400.
  struct Case {
    const char* name;
    const char* profile;
    double dash;
    double gap;
  } cases[] = {
      // 8 ft and 4 ft at 1000 units per metre.
      {"metric", "[User]\nMeasurementSystem=1\n[GDI]\nLuPerMeter=1000\nLuPerFoot=90\n", 2438, 1219},
      {"imperial", "[User]\nMeasurementSystem=0\n[GDI]\nLuPerMeter=1000\nLuPerFoot=90\n", 720, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(c.profile);
    AddStripe(30 * kFoot);
    kSCStrp& stripe = *Stripe();
    stripe.MainLine().SetSectionCount(2);
    Dashed();
    // The first pattern starts without a first dash.
    kSPArray list = stripe.MainLine().Qry_Patterns();
    // A first dash of 0 has to stay 0 through the broadcast, while pattern 1, whose first dash is
    // not 0, gets the new dash length there too.
    list.At(0).initDash = 0.0;
    stripe.MainLine().ReplacePatterns(list);
    // A copy, not a reference: a reference would follow the broadcast's changes and the comparison
    // at the end would compare the list with itself.
    const kSPArray baseBefore = stripe.BaseLine().Qry_Patterns();

    stripe.Ntfy_broadcast(L"CONFORM_STRIPES", L"", nullptr);
    const kSPArray& patterns = stripe.MainLine().Qry_Patterns();
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(patterns.At(i).dashLength, c.dash);
      EXPECT_EQ(patterns.At(i).gapLength, c.gap);
    }
    EXPECT_EQ(patterns.At(0).initDash, 0.0);
    EXPECT_EQ(patterns.At(1).initDash, c.dash);
    EXPECT_EQ(Kinds(stripe.BaseLine().Qry_Patterns()), Kinds(baseBefore));
  }
}

TEST_F(SCStrpTest, OtherBroadcastsChangeNothing) {
  AddStripe(3000);
  Dashed();
  const auto before = Bytes();
  // The broadcast's name is matched with its case, so the lower-case spelling does nothing.
  for (const wchar_t* name : {L"conform_stripes", L"RECALC", L""}) {
    Stripe()->Ntfy_broadcast(name, L"", nullptr);
  }
  EXPECT_EQ(Bytes(), before);
}

// ---- Fit to the profile ----

TEST_F(SCStrpTest, FittingLaysBothLinesOnTheOffsetCourse) {
  // A course that turns left at (1000, 0). Positive offsets lie to the left of the direction of
  // travel and negative ones to the right, so -50 starts it at (0, -50) and ends it at (1050,
  // 1000), outside the bend.
  SPointArray bend;
  bend.Add(SPoint(0, 0));
  bend.Add(SPoint(1000, 0));
  bend.Add(SPoint(1000, 1000));
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> profile;
    std::int32_t offset;
    SPoint start;
    SPoint end;
    int segments;
  };
  // Filled with push_back because Case holds a unique_ptr: a vector's initializer list would have
  // to copy its elements.
  std::vector<Case> cases;
  cases.push_back(
      {"straight arc",
       std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), olArc::kStraight, SPoint(0, 0)), 0,
       SPoint(0, 0), SPoint(2000, 0), 1});
  cases.push_back(
      {"straight arc to the left",
       std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), olArc::kStraight, SPoint(0, 0)), 100,
       SPoint(0, 100), SPoint(2000, 100), 1});
  cases.push_back({"bent arc",
                   std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 400)), 0,
                   SPoint(0, 0), SPoint(2000, 0), 1});
  cases.push_back({"chain to the right", std::make_unique<olPolyArc>(bend), -50, SPoint(0, -50),
                   SPoint(1050, 1000), 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stripe starts away from every profile, so the ends checked below can only come from the
    // fit.
    kSCStrp stripe(SPoint(5, 5), SPoint(10, 10));
    stripe.Exec_FitToProfile(*c.profile, c.offset);
    // The base line becomes a chain even when the profile is a single arc.
    const auto* course = dynamic_cast<const olPolyArc*>(&stripe.BaseLine().Qry_Figure());
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->Qry_SegmentCount(), c.segments);
    EXPECT_EQ(course->Qry_StartPoint(), c.start);
    EXPECT_EQ(course->Qry_EndPoint(), c.end);
    // A single arc keeps its nature: a straight profile gives a straight segment and a bent one a
    // bent segment.
    if (c.segments == 1) {
      EXPECT_EQ(course->Qry_Segment(0).Qry_IsStraight(), c.profile->Qry_IsStraight());
    }
    // The main line gets a figure that can carry a shift but has none yet, so the flag stays off
    // and the base line stays invisible.
    const auto* main = dynamic_cast<const olPolyOffsetArc*>(&stripe.MainLine().Qry_Figure());
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Qry_HasOffset());
    EXPECT_EQ(main->Qry_StartPoint(), c.start);
    EXPECT_FALSE(stripe.Qry_HasShift());
    EXPECT_EQ(Kinds(stripe.BaseLine().Qry_Patterns()), std::vector<int>{kStrpPtrn::kInvisible});
  }
}

TEST_F(SCStrpTest, AShiftHidesTheBaseLineFromTwoAndAHalfOffsetChangesBeforeIt) {
  // The shift of 30 starts 150 units into the 3000-unit base line: hidden from (150 - 75) / 3000,
  // as a shift of 2 from 10 units into 200 units.
  const auto stripe = LoadShifted();
  ASSERT_NE(stripe, nullptr);
  // In the last case the pattern at 0.3 starts inside the new hidden stretch and may not keep its
  // start, while the one at 0.01 lies before 0.025 and may.
  struct Case {
    const char* name;
    std::vector<std::pair<double, int>> patterns;
  } cases[] = {
      {"one pattern", {{0.0, kStrpPtrn::kInvisible}}},
      {"a visible end", {{0.0, kStrpPtrn::kSingleSolid}, {0.5, kStrpPtrn::kSingleSolid}}},
      {"hidden from the middle", {{0.0, kStrpPtrn::kSingleSolid}, {0.5, kStrpPtrn::kInvisible}}},
      {"three before the hidden end",
       {{0.0, kStrpPtrn::kSingleSolid},
        {0.01, kStrpPtrn::kSingleDash},
        {0.3, kStrpPtrn::kSingleSolid},
        {0.6, kStrpPtrn::kInvisible}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSPArray list;
    for (const auto& [start, kind] : c.patterns) {
      kStrpPtrn pattern;
      pattern.startPct = start;
      pattern.pattern = static_cast<std::uint16_t>(kind);
      list.Add(pattern);
    }
    // The same stripe serves every case; the whole list is replaced, so nothing is left from the
    // case before.
    stripe->BaseLine().ReplacePatterns(list);
    stripe->UpdateShiftPatterns();
    const kSPArray& patterns = stripe->BaseLine().Qry_Patterns();
    // A fatal check, since there must be a hidden pattern at the end and at least one before it
    // for the checks below.
    ASSERT_GE(patterns.Size(), 2u);
    const std::size_t last = patterns.Size() - 1;
    EXPECT_EQ(patterns.At(last).pattern, kStrpPtrn::kInvisible);
    EXPECT_DOUBLE_EQ(patterns.At(last).startPct, 0.025);
    EXPECT_EQ(patterns.At(last).paintable, 0);
    // What lies before the hidden stretch starts before it.
    for (std::size_t i = 0; i < last; ++i) EXPECT_LT(patterns.At(i).startPct, 0.025);
    // This holds even for the case whose only pattern was invisible: the stretch before the shift
    // is made visible.
    EXPECT_NE(patterns.At(0).pattern, kStrpPtrn::kInvisible);
  }
}

TEST_F(SCStrpTest, AShiftAtTheEndHidesTheBaseLineFromItsStartToPastTheShift) {
  // The shift of 30 at 4000 of 5000 units: hidden from the start to (4000 + 75) / 5000.
  const auto stripe = LoadShifted(streets_test::EndShiftedStripeRecord());
  ASSERT_NE(stripe, nullptr);
  double c1 = 0.0, s1 = 0.0, c2 = 0.0, s2 = 0.0;
  // Here the change is the second one: c1 is 0, and the shift of 30 stands at s2 = 4000.
  ASSERT_TRUE(stripe->MainLine().Qry_OffsetTransitions(c1, s1, c2, s2));
  ASSERT_EQ(c1, 0.0);
  ASSERT_DOUBLE_EQ(c2, 30.0);
  ASSERT_DOUBLE_EQ(s2, 4000.0);
  struct Case {
    const char* name;
    std::vector<std::pair<double, int>> patterns;
    // The end of the hidden stretch is (4000 + 2.5 * 30) / 5000 = 0.815. A single solid pattern is
    // divided there. In the second case the solid one from 0.3 to 0.6 is swallowed, and the dashed
    // one that covers 0.815 now starts at it.
    std::vector<std::pair<double, int>> expected;
  } cases[] = {
      {"a visible start",
       {{0.0, kStrpPtrn::kSingleSolid}},
       {{0.0, kStrpPtrn::kInvisible}, {0.815, kStrpPtrn::kSingleSolid}}},
      {"boundaries within the hidden stretch",
       {{0.0, kStrpPtrn::kInvisible},
        {0.3, kStrpPtrn::kSingleSolid},
        {0.6, kStrpPtrn::kSingleDash}},
       {{0.0, kStrpPtrn::kInvisible}, {0.815, kStrpPtrn::kSingleDash}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSPArray list;
    for (const auto& [start, kind] : c.patterns) {
      kStrpPtrn pattern;
      pattern.startPct = start;
      pattern.pattern = static_cast<std::uint16_t>(kind);
      list.Add(pattern);
    }
    stripe->BaseLine().ReplacePatterns(list);
    stripe->UpdateShiftPatterns();
    const kSPArray& patterns = stripe->BaseLine().Qry_Patterns();
    // The exact count matters: a swallowed pattern must leave the list. It also guards the
    // indexing of expected below.
    ASSERT_EQ(patterns.Size(), c.expected.size());
    for (std::size_t i = 0; i < patterns.Size(); ++i) {
      EXPECT_DOUBLE_EQ(patterns.At(i).startPct, c.expected[i].first);
      EXPECT_EQ(patterns.At(i).pattern, c.expected[i].second);
    }
    // The shift begins at the line's start: the first pattern is never painted.
    EXPECT_EQ(patterns.At(0).paintable, 0);
  }
}

TEST_F(SCStrpTest, FittingKeepsTheShiftAndHidesTheNewBaseLine) {
  const auto stripe = LoadShifted();
  ASSERT_NE(stripe, nullptr);
  SPointArray points;
  points.Add(SPoint(0, 0));
  points.Add(SPoint(3000, 0));
  points.Add(SPoint(3000, 2000));
  stripe->Exec_FitToProfile(olPolyArc(points), 0);
  // Unlike a stripe without shift, this one keeps its offset and its flag when it is laid on a new
  // course.
  EXPECT_TRUE(stripe->MainLine().Qry_HasOffset());
  EXPECT_TRUE(stripe->Qry_HasShift());
  // The base line is the whole course now, 5000 units: hidden from 75 / 5000.
  EXPECT_DOUBLE_EQ(stripe->BaseLine().Qry_Length(), 5000.0);
  EXPECT_EQ(Kinds(stripe->BaseLine().Qry_Patterns()),
            (std::vector<int>{kStrpPtrn::kSingleSolid, kStrpPtrn::kInvisible}));
  // The shift still starts at 150, so the stretch starts at 150 - 2.5 * 30 = 75 units. On 3000
  // units that was 0.025; on 5000 it is 0.015, so the fraction is worked out anew from the new
  // length.
  EXPECT_DOUBLE_EQ(stripe->BaseLine().Qry_Patterns().At(1).startPct, 75.0 / 5000.0);
}

// ---- Hits, bounds and the line under a point ----

TEST_F(SCStrpTest, TheBaseLineCountsOnlyWhileShifted) {
  // The main line runs 100 above the base line.
  kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
  stripe.GetStyle().SetLineWeight(10);
  stripe.MainLine().SetFigure(
      std::make_unique<olArc>(SPoint(0, 100), SPoint(1000, 100), olArc::kStraight, SPoint(0, 0)));
  // This point is 10 from the base line and 90 from the main line. The expected distances are 6
  // less, 4 and 84, and the tolerance of 12 lies between them. The bound's bottom without shift is
  // likewise 100 - 6 = 94; with shift it is the base line's own y, 0.
  const SPoint nearBase(500, 10);
  struct Case {
    bool shifted;
    bool hit;
    double distance;
    int mainLine;
    std::int32_t bottom;
  } cases[] = {
      {false, false, 84.0, 1, 94},
      {true, true, 4.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shifted);
    stripe.SetHasShift(c.shifted);
    EXPECT_EQ(stripe.Qry_HitOutline(nearBase, 12.0), c.hit);
    EXPECT_DOUBLE_EQ(stripe.Qry_Distance(nearBase), c.distance);
    EXPECT_EQ(stripe.Qry_IsMainLineAt(nearBase), c.mainLine);
    // The addresses are compared because LineAt returns one of the stripe's own lines. Without
    // shift the main line is the answer even though it is out of reach of the point.
    EXPECT_EQ(&stripe.LineAt(nearBase, 6.0) == &stripe.BaseLine(), c.mainLine == 0);
    EXPECT_EQ(stripe.Qry_BoundRect().bottom, c.bottom);
    // Near the main line it is always the main line.
    EXPECT_EQ(&stripe.LineAt(SPoint(500, 99), 6.0), &stripe.MainLine());
  }
}

// ---- Grab and drags ----

TEST_F(SCStrpTest, AGrabbedBoundaryIsDraggedAndTheWholeStripeMoves) {
  AddStripe(1000);
  kSCStrp& stripe = *Stripe();
  stripe.MainLine().SetSectionCount(4);
  // The boundary of pattern 1 sits a quarter along.
  ASSERT_EQ(stripe.Qry_HandleGrab(SPoint(250, 0), sdc_.get()), 1);
  // The grab leaves its role and the pattern's index in a tracker on the style, and DragOffset
  // reads them there to choose what to move.
  const ksDragTracker* tracker = stripe.GetStyle().Qry_DragTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->DragKind, kSCStrp::kDragMainBoundary);
  EXPECT_EQ(tracker->HandleParams.ints[0], 1);
  // The point is where the pointer is, not how far it went: 300 of 1000 units makes a start of
  // 0.3.
  stripe.DragOffset(SPoint(300, 0));
  EXPECT_DOUBLE_EQ(stripe.MainLine().Qry_Patterns().At(1).startPct, 0.3);
  // The boundary's tracker is removed before one for the whole stripe is asked for, so that the
  // next drags have the new role.
  stripe.GetStyle().RemoveDragTracker();

  stripe.GetStyle().EnsureDragTracker(stripe, stripe.Qry_ExtentRect(nullptr, 0), kSCStrp::kDragMove,
                                      SPoint(0, 0));
  stripe.DragOffset(SPoint(10, 20));
  EXPECT_EQ(stripe.MainLine().Qry_StartPoint(), SPoint(10, 20));
  EXPECT_EQ(stripe.BaseLine().Qry_StartPoint(), SPoint(10, 20));
  // Each call moves the stripe by the difference from the previous point. From (10, 20) to (15,
  // 20) is 5 units, so the end is at 1015 and y stays 20; adding up the points themselves would
  // give 1025 and 40.
  stripe.DragOffset(SPoint(15, 20));
  EXPECT_EQ(stripe.BaseLine().Qry_EndPoint(), SPoint(1015, 20));
}

TEST_F(SCStrpTest, ABoundaryDropAndTheShiftFlagFollowTheMainLine) {
  AddStripe(1000);
  kSCStrp& stripe = *Stripe();
  stripe.MainLine().SetSectionCount(4);
  ASSERT_EQ(stripe.Qry_HandleGrab(SPoint(250, 0), sdc_.get()), 1);
  // Takes boundary 1 from 0.25 past boundary 2, which is at 0.5, so the list needs putting in
  // order at the end of the drag.
  stripe.DragOffset(SPoint(600, 0));
  // A flag that the main line's figure does not bear out is dropped at the drag's end.
  stripe.SetHasShift(true);
  event_mouse up(&context_, event_mouse::kLeftUp, 0, SPoint(600, 0), SPoint(250, 0));
  auto machine = Machine();
  machine->PushPath(id_);
  // The end of the drag does two things checked here: it sets the shift flag from the main line's
  // figure, which has no offset, and it sorts the dragged boundary in.
  stripe.Ntfy_dragEnd(up, *machine);
  EXPECT_FALSE(stripe.Qry_HasShift());
  // The boundary dropped past the next one takes its place in order.
  const std::vector<double> starts = Starts(stripe.MainLine().Qry_Patterns());
  ASSERT_FALSE(starts.empty());
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
  // Being sorted is not enough, since dropping the boundary would pass that too: a start of
  // exactly 600 / 1000 has to be among them.
  EXPECT_NE(std::find(starts.begin(), starts.end(), 0.6), starts.end());
}

TEST_F(SCStrpTest, ThePatternPreviewIsTheLineUnderThePointCutToItsStretch) {
  AddStripe(3000);
  kSCStrp& stripe = *Stripe();
  stripe.MainLine().SetSectionCount(3);
  // A pattern that is to become invisible is previewed as a solid line, as there would be nothing
  // to see otherwise.
  struct Case {
    const wchar_t* word;
    std::uint16_t kind;
  } cases[] = {{L"DASH", kStrpPtrn::kSingleDash}, {L"INVISIBLE", kStrpPtrn::kSingleSolid}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The drag event travels inside the attribute event, and the preview comes back in its
    // feedback. The point at 1500 lies in the middle third, from 1000 to 2000.
    event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, SPoint(1500, 5));
    event_shapeAttrib event(&context_, L"SETPATTERN", c.word, L"", L"", 1, 0, &drag);
    event.SetLogicalPoint(SPoint(1500, 5));
    auto machine = Machine();
    machine->PushPath(id_);
    const auto before = Bytes();
    EXPECT_EQ(stripe.Exec_AttribAt(event, *machine), 1);
    // Showing the preview is handled, with a result of 1, but neither queues a command nor touches
    // the stripe.
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(Bytes(), before);
    // The preview belongs to the drag event, so this pointer is good only while drag lives.
    auto* preview = dynamic_cast<kFrStrp*>(drag.feedback.get());
    ASSERT_NE(preview, nullptr);
    const kSPArray& patterns = preview->Stripe().Qry_Patterns();
    // Only the stretch under the point is painted.
    std::size_t painted = 0;
    for (std::size_t i = 0; i < patterns.Size(); ++i) {
      if (patterns.At(i).pattern != kStrpPtrn::kInvisible) {
        ++painted;
        EXPECT_EQ(patterns.At(i).pattern, c.kind);
      }
    }
    EXPECT_EQ(painted, 1u);
  }
}

TEST_F(SCStrpTest, APatternSetAtAPointGoesToTheLineUnderIt) {
  // A point half way, 50 from either line, goes to the main line. The base line is reached only
  // from near it and because the flag is set below.
  struct Case {
    const char* name;
    SPoint at;
    bool base;
  } cases[] = {
      {"on the main line", SPoint(500, 100), false},
      {"on the base line", SPoint(500, 2), true},
      {"between", SPoint(500, 50), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    stripe.MainLine().SetFigure(
        std::make_unique<olArc>(SPoint(0, 100), SPoint(1000, 100), olArc::kStraight, SPoint(0, 0)));
    stripe.SetHasShift(true);
    // The main line starts solid and the base line invisible, so whichever has turned dashed shows
    // where the pattern went; the other must keep its kind.
    stripe.SetPatternAt(L"DASH", c.at, *sdc_);
    EXPECT_EQ(stripe.BaseLine().Qry_Patterns().At(0).pattern,
              c.base ? kStrpPtrn::kSingleDash : kStrpPtrn::kInvisible);
    EXPECT_EQ(stripe.MainLine().Qry_Patterns().At(0).pattern,
              c.base ? kStrpPtrn::kSingleSolid : kStrpPtrn::kSingleDash);
  }
}

TEST_F(SCStrpTest, InvisibleAtTheBaseLinesStartHidesAnUnshiftedStripe) {
  // What the street's Delete does to a selected stripe.
  kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
  // Without shift the base line doesn't count, so a point on its start reaches the main line. That
  // has a single pattern, so all of it disappears.
  stripe.SetPatternAt(L"INVISIBLE", stripe.BaseLine().Qry_StartPoint(), *sdc_);
  EXPECT_EQ(Kinds(stripe.MainLine().Qry_Patterns()), std::vector<int>{kStrpPtrn::kInvisible});
}

TEST_F(SCStrpTest, NothingUnderThePointGrabsNothing) {
  AddStripe(1000);
  // The point is 300 units off the line. A failed grab must leave no tracker behind, or a later
  // drag would find a role to act on.
  EXPECT_EQ(Stripe()->Qry_HandleGrab(SPoint(300, 300), sdc_.get()), 0);
  EXPECT_EQ(Stripe()->GetStyle().Qry_DragTracker(), nullptr);
}

}  // namespace
}  // namespace shapes_streets_sc_strp_test
