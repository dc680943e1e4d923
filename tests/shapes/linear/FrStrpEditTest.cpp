// The free stripe's commands with their edge cases: the profiles (the offset arc's offset), the
// dash and gap lengths, splitting and joining patterns, the next pattern, the rotation and arc
// dimensions, split and merge, the pattern dropped at a point, the right button's items, the
// hover previews, and the queries of bounds, hits and texts. Each change is one action whose
// undo gives back the stored bytes; a change that does nothing records nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/FrStrp.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_linear_fr_strp_edit_test {
namespace {

// The four profile ids are sent through Command and replace the stripe's base. The menu test at
// the end expects the same numbers among the items of the stripe's menu, so a change here has to
// go with one there.
constexpr int kToLine = 33243;
constexpr int kToArc = 33240;
constexpr int kToMultipleArc = 33245;
constexpr int kToOffsetArc = 33244;
// Split and merge are not in the stripe's stored menu: the right button adds one of them to the
// popup, depending on the handle under the click. Their numbers also come back in the undo labels
// "#40080" and "#40081".
constexpr int kSplit = 40080;
constexpr int kMerge = 40081;
// The drawing's scale gives 100 logical units to the foot.
constexpr std::int32_t kFoot = 100;

// Like the two builders below, it returns the base type and not its own figure: the case tables
// store lambdas as plain function pointers, and that conversion needs exactly the same return
// type.
std::unique_ptr<outlineFigure> Segment(const SPoint& a, const SPoint& b) {
  return std::make_unique<olLn>(a, b);
}

// An arc without bend: its middle lies on the chord and its length is the chord's, so the tests
// can give split points and lengths in round numbers.
std::unique_ptr<outlineFigure> FlatArc(const SPoint& a, const SPoint& b) {
  return std::make_unique<olArc>(a, b, olArc::kStraight, SPoint(0, 0));
}

// Consecutive vertices bound a segment, so three vertices give a chain of two: a split then leaves
// three segments and a merge one.
std::unique_ptr<outlineFigure> Chain(std::initializer_list<SPoint> vertices) {
  SPointArray points;
  for (const SPoint& point : vertices) points.Add(point);
  return std::make_unique<olPolyArc>(points);
}

// Calls the stripe's handlers directly instead of going through the layer's input. A handler fills
// a machine made by StripeMachine, and Run carries it out as one action in the drawing's history.
// AddStripe has to come first in a test, because the other helpers find the stripe by the id it
// stores.
class FrStrpEditTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  FrStrpEditTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // The path is set before the settings object is built, so that the object is made with this
    // test's own file in place.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Install hands back the services that were in place; TearDown needs them to put the global
    // state back, or the recorder would stay installed for the tests that follow.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }

  // A stripe of weight 10 on the layer, the only one.
  kFrStrp* AddStripe(std::unique_ptr<outlineFigure> base) {
    // Emptying the layer and the history lets a loop call this once per case. The checks of
    // Qry_Count rely on it: adding the stripe records no action, so the count starts at 0.
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    auto stripe = std::make_unique<kFrStrp>(std::move(base));
    // The bounds, distance and hover numbers below rest on this weight: 10 / 2 + 1 = 6 on each
    // side of the base.
    stripe->GetStyle().SetLineWeight(10);
    id_ = layer_->AddShape(std::move(stripe), 0);
    return Stripe();
  }
  // Looks the stripe up by its id at each call, so that a test needs no pointer kept across an
  // action or an undo. The result is null when the id is gone or belongs to another class; the
  // helpers here use it unchecked.
  kFrStrp* Stripe() {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id_, shape) ? dynamic_cast<kFrStrp*>(shape) : nullptr;
  }
  std::unique_ptr<kCmdMachine> StripeMachine() {
    auto machine = Machine();
    // The stripe's id goes on the path before a handler sees the machine, so that what the handler
    // queues is addressed to this stripe.
    machine->PushPath(id_);
    return machine;
  }
  // The stripe in its stored form. Comparing it before an action and after the undo covers each
  // stored field, including those a test does not name.
  std::vector<std::uint8_t> Bytes() { return *kShape::SerializeToMemory(*Stripe()); }

  // Runs the machine as one action; false when nothing was queued.
  bool Run(std::unique_ptr<kCmdMachine> machine) {
    // An empty machine is dropped here and does not reach the history, which is how "records
    // nothing" becomes false. An action that ran but returned 0 gives false as well.
    if (machine->Commands().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  // The attribute word (the dimension key as its value, the label as its second text).
  bool Attrib(const wchar_t* word, std::int32_t number, const wchar_t* value = L"",
              const wchar_t* label = L"") {
    // The last argument is the drag behind the event. It is null here because the word is applied
    // at once; the hover tests pass a drag to receive the preview.
    event_shapeAttrib event(&context_, word, L"", value, label, number, 0, nullptr);
    auto machine = StripeMachine();
    Stripe()->Exec_shapeAttrib(event, *machine);
    return Run(std::move(machine));
  }
  // The word and argument dropped on the stripe at the point.
  bool Drop(const wchar_t* word, const wchar_t* argument, const SPoint& point = {}) {
    // Takes another way in than Attrib: the word and its argument travel as the drag's first two
    // texts and reach Exec_shapeEdit. The point matters for SETPATTERN, which picks the part under
    // it; the profile tests leave it at its default.
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = word;
    event.texts[1] = argument;
    auto machine = StripeMachine();
    Stripe()->Exec_shapeEdit(event, *machine);
    return Run(std::move(machine));
  }
  bool Command(int id, const SPoint& point = {}) {
    event_cmd event(&context_, id);
    // Split and merge look for a segment's middle or a vertex at this point; the profile commands
    // are sent without one.
    event.point = point;
    auto machine = StripeMachine();
    Stripe()->Ntfy_event(event, *machine);
    return Run(std::move(machine));
  }
  void Undo() { drawing_->History().Undo(context_); }
  // The label of the action the next undo would take back, or an empty string when there is none.
  // It is either a text passed with the word, such as "Set Dash", or a "#" with a number when none
  // was passed.
  std::wstring UndoLabel() {
    const kCmdHistory& history = drawing_->History();
    const kCmdMachine* machine =
        history.Qry_Machine(static_cast<std::size_t>(history.Qry_UndoPosition()));
    return machine != nullptr ? machine->Qry_Label() : std::wstring();
  }
  // Every pattern of the stripe dashed with the settings' lengths (8 ft and 4 ft).
  void Dashed() {
    olStrp& stripe = Stripe()->Stripe();
    for (std::size_t i = 0; i < stripe.Qry_Patterns().Size(); ++i) {
      // A point one hundredth of the length past the part's start falls inside that part and not
      // on the border with the one before. With two parts on a length of 3000 the points lie at 30
      // and 1530. The change is made on the stripe itself and not as an action, so tests take
      // their "before" bytes after it.
      const double at = (stripe.Qry_Patterns().At(i).startPct + 0.01) * stripe.Qry_Length();
      stripe.SetPatternAt(L"DASH", stripe.Qry_PointAtLength(at), scale_);
    }
  }

  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::int32_t id_ = 0;
};

// ---- Profiles ----

TEST_F(FrStrpEditTest, EachProfileReplacesTheBaseAsOneAction) {
  struct Case {
    const wchar_t* argument;
    const char* baseClass;
  } cases[] = {
      {L"LINE", "olLn"}, {L"ARC", "olArc"}, {L"OFFSET", "olOffsetArc"}, {L"POLYARC", "olPolyArc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseClass);
    AddStripe(Chain({SPoint(0, 0), SPoint(1000, 500), SPoint(2000, 0)}));
    // Two parts on the old base let the size check below tell patterns that were kept from a fresh
    // single one.
    Stripe()->Stripe().SetSectionCount(2);
    const auto before = Bytes();
    // The word is given in small letters here and in capitals in other tests, and both are
    // understood. The argument is stricter, as the next test shows with "line".
    ASSERT_TRUE(Drop(L"setprofile", c.argument));
    EXPECT_STREQ(Stripe()->Base().GetRuntimeClass()->name, c.baseClass);
    // The patterns stay.
    EXPECT_EQ(Stripe()->Stripe().Qry_Patterns().Size(), 2u);
    EXPECT_EQ(UndoLabel(), L"#5535");
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(FrStrpEditTest, AnUnknownProfileChangesNothing) {
  for (const wchar_t* argument : {L"CIRCLE", L"line", L""}) {
    AddStripe(Segment(SPoint(0, 0), SPoint(2000, 0)));
    const auto before = Bytes();
    EXPECT_FALSE(Drop(L"SETPROFILE", argument));
    EXPECT_EQ(Bytes(), before);
  }
}

// The three chords lie below, above and on the limit. 1000 / 4 = 250 is taken as it is, 4000 / 4 =
// 1000 is cut to 500, and 2000 / 4 = 500 just reaches half of the 1000 wide lane.
TEST_F(FrStrpEditTest, TheOffsetProfileTakesAQuarterOfTheChordUpToHalfTheLaneWidth) {
  // The lane width is 10 ft.
  struct Case {
    std::int32_t chord;
    double offset;
  } cases[] = {{10 * kFoot, 2.5 * kFoot}, {40 * kFoot, 5.0 * kFoot}, {20 * kFoot, 5.0 * kFoot}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chord);
    AddStripe(Segment(SPoint(0, 0), SPoint(c.chord, 0)));
    ASSERT_TRUE(Drop(L"SETPROFILE", L"OFFSET"));
    const auto* shift = dynamic_cast<const olOffsetArc*>(&Stripe()->Base());
    ASSERT_NE(shift, nullptr);
    // The arc settles the offset it is given to what its chord allows.
    const olArc flat(SPoint(0, 0), SPoint(c.chord, 0), olArc::kStraight, SPoint(0, 0));
    // The expected value is read from an arc built with the same arguments, not from the table
    // directly. The test thus fixes which offset the profile asks for and leaves the settling to
    // olOffsetArc.
    EXPECT_DOUBLE_EQ(shift->Qry_Offset(), olOffsetArc(flat, c.offset, 1.33, 0.5).Qry_Offset());
    EXPECT_DOUBLE_EQ(shift->Qry_Ratio(), 1.33);
    EXPECT_EQ(shift->Qry_BaseArc().Qry_StartPoint(), SPoint(0, 0));
    EXPECT_EQ(shift->Qry_BaseArc().Qry_EndPoint(), SPoint(c.chord, 0));
  }
}

// The three commands run one after the other on the same stripe, so each starts from the base the
// one before left. The end point (3000, 0) at the end shows that the ends survive the whole row.
TEST_F(FrStrpEditTest, MultipleArcIsTwoFlatSegmentsThroughTheMiddle) {
  AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
  ASSERT_TRUE(Command(kToMultipleArc));
  const auto* chain = dynamic_cast<const olPolyArc*>(&Stripe()->Base());
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->Qry_SegmentCount(), 2);
  EXPECT_EQ(chain->Qry_Vertex(1), SPoint(1500, 0));
  EXPECT_TRUE(chain->Qry_Segment(1).Qry_IsStraight());
  // The arc profile is flat too: its middle lies on the chord.
  ASSERT_TRUE(Command(kToArc));
  EXPECT_EQ(Stripe()->Base().Qry_MidPoint(), SPoint(1500, 0));
  ASSERT_TRUE(Command(kToLine));
  EXPECT_EQ(Stripe()->Base().Qry_EndPoint(), SPoint(3000, 0));
}

// ---- Split and merge ----

TEST_F(FrStrpEditTest, SplitAndMergeEditArcsAndChainsAndRecordNothingElsewhere) {
  // The base is a function and not a figure, because AddStripe takes ownership and the cases are
  // const. A split needs the middle of a segment: (1000, 0) halves the one from 0 to 2000, (700,
  // 0) does not. Splitting an arc makes it a chain and so bears the profile label "#5535";
  // splitting inside a chain has a label of its own.
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> (*base)();
    int command;
    SPoint point;
    int segments;  // -1: nothing recorded
    const wchar_t* label;
  } cases[] = {
      {"split a flat arc", [] { return FlatArc(SPoint(0, 0), SPoint(2000, 0)); }, kSplit,
       SPoint(1000, 0), 2, L"#5535"},
      {"split a chain's segment",
       [] {
         return Chain({SPoint(0, 0), SPoint(2000, 0), SPoint(2000, 2000)});
       },
       kSplit, SPoint(1000, 0), 3, L"#40080"},
      {"merge at a chain's vertex",
       [] {
         return Chain({SPoint(0, 0), SPoint(2000, 0), SPoint(2000, 2000)});
       },
       kMerge, SPoint(2000, 0), 1, L"#40081"},
      {"split a chain off its middles",
       [] {
         return Chain({SPoint(0, 0), SPoint(2000, 0), SPoint(2000, 2000)});
       },
       kSplit, SPoint(700, 0), -1, L""},
      {"split a segment", [] { return Segment(SPoint(0, 0), SPoint(2000, 0)); }, kSplit,
       SPoint(1000, 0), -1, L""},
      {"merge on a segment", [] { return Segment(SPoint(0, 0), SPoint(2000, 0)); }, kMerge,
       SPoint(1000, 0), -1, L""},
      {"merge on an arc", [] { return FlatArc(SPoint(0, 0), SPoint(2000, 0)); }, kMerge,
       SPoint(1000, 0), -1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStripe(c.base());
    const auto before = Bytes();
    // Unchanged bytes alone would not be enough here: an action without effect would still give
    // the user an empty undo step, so the history has to stay empty too.
    if (c.segments < 0) {
      EXPECT_FALSE(Command(c.command, c.point));
      EXPECT_EQ(drawing_->History().Qry_Count(), 0u);
      EXPECT_EQ(Bytes(), before);
      continue;
    }
    ASSERT_TRUE(Command(c.command, c.point));
    const auto* chain = dynamic_cast<const olPolyArc*>(&Stripe()->Base());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Qry_SegmentCount(), c.segments);
    EXPECT_EQ(UndoLabel(), c.label);
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

// ---- Pattern words ----

TEST_F(FrStrpEditTest, DashAndGapLengthsAreAtLeastAFootAndAtMostNineTenthsOfTheStripe) {
  // Lengths are in logical units. A value of 1 is raised to 100, a foot; 10000 on a stripe of 5000
  // is cut to 0.9 * 5000 = 4500; 300 on 3000 lies between the limits and stays.
  struct Case {
    const char* name;
    const wchar_t* key;
    std::int32_t value;
    std::int32_t length;
    double expected;
  } cases[] = {
      {"a dash of 1", L"_dash_", 1, 30 * kFoot, kFoot},
      {"a dash of 100 ft on 50 ft", L"_dash_", 100 * kFoot, 50 * kFoot, 0.9 * 50 * kFoot},
      {"a dash of 3 ft", L"_dash_", 3 * kFoot, 30 * kFoot, 3 * kFoot},
      {"a gap of 1", L"_gap_", 1, 30 * kFoot, kFoot},
      {"a gap of 60 ft on 50 ft", L"_gap_", 60 * kFoot, 50 * kFoot, 0.9 * 50 * kFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStripe(Segment(SPoint(0, 0), SPoint(c.length, 0)));
    Stripe()->Stripe().SetSectionCount(2);
    Dashed();
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"SETDIMENSION", c.value, c.key, L"Set Dash"));
    const bool dash = std::wstring(c.key) == L"_dash_";
    // The word carries no index and applies to both parts. The key decides which length changes;
    // in the gap cases the first dash keeps the 800 that Dashed gave it.
    for (std::size_t i = 0; i < 2; ++i) {
      const kStrpPtrn& pattern = Stripe()->Stripe().Qry_Patterns().At(i);
      EXPECT_EQ(dash ? pattern.dashLength : pattern.gapLength, c.expected);
      // The first dash follows the dash; the first gap, 0, stays.
      EXPECT_EQ(pattern.initDash, dash ? c.expected : 8.0 * kFoot);
      EXPECT_EQ(pattern.initGap, 0.0);
    }
    EXPECT_EQ(UndoLabel(), L"Set Dash");
    // The same length again records nothing.
    EXPECT_FALSE(Attrib(L"SETDIMENSION", c.value, c.key));
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

// The label follows the count that was sent, not the result: 1 and 0 both leave one part, but 1 is
// named "#5201" and 0 gets the general "#5565". The stripe starts with two parts, so each count is
// a real change.
TEST_F(FrStrpEditTest, SetNPatternsCountsZeroAsOneAndNamesTheJoinOnlyForOne) {
  struct Case {
    std::int32_t count;
    std::size_t patterns;
    const wchar_t* label;
  } cases[] = {{1, 1, L"#5201"}, {0, 1, L"#5565"}, {3, 3, L"#5565"}, {4, 4, L"#5565"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
    Stripe()->Stripe().SetSectionCount(2);
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"setnpatterns", c.count));
    const kSPArray& patterns = Stripe()->Stripe().Qry_Patterns();
    ASSERT_EQ(patterns.Size(), c.patterns);
    // The new parts are spread evenly: a count of 4 gives starts at 0, 0.25, 0.5 and 0.75.
    if (c.patterns > 2) {
      for (std::size_t j = 0; j < c.patterns; ++j) {
        EXPECT_DOUBLE_EQ(patterns.At(j).startPct, static_cast<double>(j) / c.patterns);
      }
    }
    EXPECT_EQ(UndoLabel(), c.label);
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(FrStrpEditTest, NextPatternStepsThePatternAndAnIndexOutsideRecordsNothing) {
  AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
  Stripe()->Stripe().SetSectionCount(2);
  const auto before = Bytes();
  // The number is the index of the part, counted from 0. The second part steps from single to
  // double solid, while the first part and the border at 0.5 stay.
  ASSERT_TRUE(Attrib(L"NEXTPATTERN", 1));
  EXPECT_EQ(Stripe()->Stripe().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
  EXPECT_EQ(Stripe()->Stripe().Qry_Patterns().At(1).pattern, kStrpPtrn::kDoubleSolid);
  EXPECT_EQ(Stripe()->Stripe().Qry_Patterns().At(1).startPct, 0.5);
  EXPECT_EQ(UndoLabel(), L"#5401");
  Undo();
  EXPECT_EQ(Bytes(), before);
  // With two parts the valid indices are 0 and 1, so 2 is the first one past the end.
  for (const std::int32_t index : {2, -1, 100}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(Attrib(L"NEXTPATTERN", index));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(FrStrpEditTest, EightNextPatternsFromSingleSolidComeBackToIt) {
  AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
  // The stored kinds in the order in which the word steps through them; it does not follow the
  // numbers, and 7 is not among them. The list ends with 1, the kind the stripe started with. Each
  // step is an action of its own, hence the count of 8.
  const std::uint16_t kinds[] = {3, 2, 4, 5, 8, 6, 0, 1};
  for (const std::uint16_t kind : kinds) {
    ASSERT_TRUE(Attrib(L"NEXTPATTERN", 0));
    EXPECT_EQ(Stripe()->Stripe().Qry_Patterns().At(0).pattern, kind);
  }
  EXPECT_EQ(drawing_->History().Qry_Count(), 8u);
}

TEST_F(FrStrpEditTest, APatternDroppedAtAPointTakesThePartUnderIt) {
  AddStripe(Segment(SPoint(0, 0), SPoint(4000, 0)));
  Stripe()->Stripe().SetSectionCount(2);
  const auto before = Bytes();
  // The point lies 3000 along a length of 4000, in the second part, which starts at 2000. It need
  // not be on the line: 40 above it still finds the part. The dash length comes from the settings.
  ASSERT_TRUE(Drop(L"SETPATTERN", L"DOUBLEDASH", SPoint(3000, 40)));
  const kSPArray& patterns = Stripe()->Stripe().Qry_Patterns();
  EXPECT_EQ(patterns.At(0).pattern, kStrpPtrn::kSingleSolid);
  EXPECT_EQ(patterns.At(1).pattern, kStrpPtrn::kDoubleDash);
  EXPECT_EQ(patterns.At(1).dashLength, 8.0 * kFoot);
  EXPECT_EQ(UndoLabel(), L"#5536");
  Undo();
  EXPECT_EQ(Bytes(), before);
  // A word that names no pattern records nothing.
  EXPECT_FALSE(Drop(L"SETPATTERN", L"ZIGZAG", SPoint(3000, 40)));
  EXPECT_EQ(Bytes(), before);
}

// ---- Dimensions ----

TEST_F(FrStrpEditTest, TheRotationOfALineStripeAndTheArcKeysOffAnArcDoNothing) {
  // A line stripe queues nothing for any of these keys, although an arc stripe takes the rotation
  // and the length, as the next two tests show.
  for (const wchar_t* key : {L"_rotation_", L"_length_", L"_chord_", L"_radius_", L"_width_"}) {
    // The keys are plain ASCII, so copying them character by character into a narrow string is
    // enough for the trace.
    SCOPED_TRACE(testing::Message() << std::string(key, key + std::wcslen(key)));
    AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
    const auto before = Bytes();
    EXPECT_FALSE(Attrib(L"SETDIMENSION", 45, key));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(FrStrpEditTest, TheRotationTurnsAnArcStripeAboutItsCentre) {
  AddStripe(FlatArc(SPoint(0, 0), SPoint(2000, 0)));
  const auto before = Bytes();
  // The value is in degrees and may pass a full turn: 450 - 360 = 90.
  ASSERT_TRUE(Attrib(L"SETDIMENSION", 450, L"_rotation_"));
  // 450 degrees are a quarter turn: the stripe stands upright about its centre (1000, 0).
  const SPoint start = Stripe()->Base().Qry_StartPoint();
  const SPoint end = Stripe()->Base().Qry_EndPoint();
  EXPECT_NEAR(start.x, 1000, 1);
  EXPECT_NEAR(end.x, 1000, 1);
  // The absolute value leaves open which end comes out on top; the tolerances allow for rounding
  // of the turned points.
  EXPECT_NEAR(std::abs(end.y - start.y), 2000, 2);
  EXPECT_EQ(UndoLabel(), L"#7102");
  Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(FrStrpEditTest, AnArcKeyReshapesAnArcStripeAsOnePositionCommand) {
  AddStripe(FlatArc(SPoint(0, 0), SPoint(2000, 0)));
  const auto before = Bytes();
  // The chord is 2000, so a length of 3000 forces the flat arc to bend.
  ASSERT_TRUE(Attrib(L"SETDIMENSION", 3000, L"_length_", L"Set Length"));
  EXPECT_NEAR(Stripe()->Base().Qry_Length(), 3000.0, 2.0);
  // The stripe's own length is checked next to the base's, because patterns are placed as
  // fractions of it and it has to follow the new shape.
  EXPECT_NEAR(Stripe()->Stripe().Qry_Length(), 3000.0, 2.0);
  EXPECT_EQ(UndoLabel(), L"Set Length");
  Undo();
  EXPECT_EQ(Bytes(), before);
}

// The dash and gap part is there for all three bases, since the patterns survive the change of
// profile. The arc puts its own text in front, joined by ";", while the line and the offset arc
// add none. 800 and 400 are the 8 ft and 4 ft at 100 units to the foot.
TEST_F(FrStrpEditTest, DimensionTextAndTypeTagFollowTheBase) {
  AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
  Dashed();
  EXPECT_EQ(Stripe()->Qry_DimensionText(), L"_dash_=800; _gap_=400");
  EXPECT_EQ(Stripe()->Qry_TypeTag(), L"");
  ASSERT_TRUE(Command(kToArc));
  const std::wstring arcText =
      Stripe()->Base().Qry_DimensionText(kScale(), Stripe()->Qry_EffectiveLineWeight());
  ASSERT_FALSE(arcText.empty());
  EXPECT_EQ(Stripe()->Qry_DimensionText(), arcText + L";_dash_=800; _gap_=400");
  EXPECT_EQ(Stripe()->Qry_TypeTag(), Stripe()->Base().Qry_SegmentTag());
  ASSERT_TRUE(Command(kToOffsetArc));
  EXPECT_EQ(Stripe()->Qry_TypeTag(), L"arc_oa");
  EXPECT_EQ(Stripe()->Qry_DimensionText(), L"_dash_=800; _gap_=400");
}

// ---- The right button ----

TEST_F(FrStrpEditTest, TheRightButtonOffersSplitOrMergeForTheHandleUnderIt) {
  // Each point lies exactly on a handle. An inner vertex offers merge and an arc's middle offers
  // split; the ends of an arc, a chain or a segment offer nothing.
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> (*base)();
    SPoint at;
    std::uint32_t item;  // 0: none
  } cases[] = {
      {"flat arc's middle", [] { return FlatArc(SPoint(0, 0), SPoint(200, 0)); }, SPoint(100, 0),
       40080},
      {"flat arc's start", [] { return FlatArc(SPoint(0, 0), SPoint(200, 0)); }, SPoint(0, 0), 0},
      {"chain's vertex",
       [] {
         return Chain({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)});
       },
       SPoint(100, 0), 40081},
      {"chain's end",
       [] {
         return Chain({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)});
       },
       SPoint(100, 100), 0},
      {"segment's end", [] { return Segment(SPoint(0, 0), SPoint(200, 0)); }, SPoint(200, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStripe(c.base());
    const ksHandleCache* cache = Stripe()->GetStyle().EnsureHandleCache(*Stripe(), *sdc_);
    ASSERT_NE(cache, nullptr);
    SPoint anchor;
    // Makes sure the click really hits a handle and fetches its position, because the menu has to
    // open at the handle and not at the mouse.
    ASSERT_TRUE(cache->Qry_HandleAt(c.at, anchor));
    event_mouse click(&context_, event_mouse::kRightUp, 0, c.at, c.at);
    auto machine = StripeMachine();
    EXPECT_EQ(Stripe()->Ntfy_mouseClick(click, *machine), 1);
    EXPECT_EQ(context_.popupMenu, 2529u);
    EXPECT_EQ(context_.popupPoint, anchor);
    if (c.item == 0) {
      // The context is shared by all cases, so an empty list after a case with an item also shows
      // that a click does not leave old items behind.
      EXPECT_TRUE(context_.popupItems.empty());
    } else {
      ASSERT_EQ(context_.popupItems.size(), 1u);
      EXPECT_EQ(context_.popupItems[0].commandId, c.item);
      EXPECT_TRUE(context_.popupItems[0].separatorBefore);
    }
  }
  // Away from the handles: the menu at the click, without an item.
  AddStripe(Segment(SPoint(0, 0), SPoint(200, 0)));
  event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(60, 0), SPoint(60, 0));
  auto machine = StripeMachine();
  EXPECT_EQ(Stripe()->Ntfy_mouseClick(click, *machine), 1);
  EXPECT_EQ(context_.popupPoint, SPoint(60, 0));
  EXPECT_TRUE(context_.popupItems.empty());
}

// ---- Hover previews ----

TEST_F(FrStrpEditTest, TheStripeIsAHoverTargetOfItsTwoWordsWithinTheDistance) {
  AddStripe(Segment(SPoint(0, 0), SPoint(2000, 0)));
  // The 6 taken off in the notes is half the weight plus one; the 6 passed to Qry_AttribTarget is
  // the reach. The reach includes its limit: 12 leaves 6 and is a target, 13 leaves 7 and is not.
  // The last case lies on the line itself and fails by its word alone.
  struct Case {
    const wchar_t* word;
    SPoint at;
    bool target;
  } cases[] = {{L"setpattern", SPoint(500, 10), true},   // 10 - 6 = 4
               {L"SETPROFILE", SPoint(500, 12), true},   // 6
               {L"SETPROFILE", SPoint(500, 13), false},  // 7
               {L"SETPROPERTY", SPoint(500, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.y);
    event_shapeAttrib event(&context_, c.word, L"DASH", L"", L"", 0, 0, nullptr);
    event.SetLogicalPoint(c.at);
    EXPECT_EQ(Stripe()->Qry_AttribTarget(event, 6), c.target);
  }
}

TEST_F(FrStrpEditTest, HoverPreviewsAreCopiesShowingTheProfileOrThePartUnderThePoint) {
  AddStripe(Segment(SPoint(0, 0), SPoint(3000, 0)));
  // Three parts of 1000 each: the hover point at 1500 lies in the middle one, so the pattern
  // previews blank the first and third.
  Stripe()->Stripe().SetSectionCount(3);
  Dashed();
  const auto before = Bytes();
  // One device pixel is one logical unit: the reach a is 3, the width of the preview 4 (4.5 with
  // halves toward zero) and the highlight 9.
  struct Case {
    // INVISIBLE is previewed as a single solid part, since an invisible one would leave nothing to
    // see. A profile preview has one part, whatever the stripe has.
    const wchar_t* word;
    const wchar_t* key;
    std::vector<std::uint16_t> kinds;
  } cases[] = {
      {L"SETPROFILE", L"", {kStrpPtrn::kSingleSolid}},
      {L"SETPATTERN",
       L"INVISIBLE",
       {kStrpPtrn::kInvisible, kStrpPtrn::kSingleSolid, kStrpPtrn::kInvisible}},
      {L"SETPATTERN",
       L"DOUBLESOLID",
       {kStrpPtrn::kInvisible, kStrpPtrn::kDoubleSolid, kStrpPtrn::kInvisible}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds.size());
    event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, SPoint(1500, 5));
    event_shapeAttrib event(&context_, c.word, c.key, L"", L"", 1, 0, &drag);
    event.SetLogicalPoint(SPoint(1500, 5));
    auto machine = StripeMachine();
    // The handler reports the hover as handled with 1 but queues nothing: the preview goes into
    // the drag's feedback and the machine stays empty, so hovering cannot end up in the history.
    EXPECT_EQ(Stripe()->Exec_AttribAt(event, *machine), 1);
    EXPECT_TRUE(machine->Commands().empty());
    auto* preview = dynamic_cast<kFrStrp*>(drag.feedback.get());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetStyle().LineWeightLu, 4);
    const kSPArray& patterns = preview->Stripe().Qry_Patterns();
    ASSERT_EQ(patterns.Size(), c.kinds.size());
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(patterns.At(i).pattern, c.kinds[i]);
    if (c.kinds.size() == 1) {
      // The stripe was dashed before, so a dash length of 0 shows that the preview does not take
      // over its pattern.
      EXPECT_EQ(patterns.At(0).dashLength, 0.0);
    } else {
      EXPECT_EQ(patterns.At(1).InnerStripeGap, 9);
    }
    EXPECT_EQ(preview->Base().Qry_EndPoint(), SPoint(3000, 0));
    // The stripe itself stays.
    EXPECT_EQ(Bytes(), before);
  }
  // Another word gives no preview.
  event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, SPoint(1500, 5));
  event_shapeAttrib event(&context_, L"SETPROPERTY", L"", L"", L"", 1, 0, &drag);
  auto machine = StripeMachine();
  EXPECT_EQ(Stripe()->Exec_AttribAt(event, *machine), 0);
  EXPECT_EQ(drag.feedback, nullptr);
}

// ---- Bounds and hits ----

TEST_F(FrStrpEditTest, BoundsAndHitsWidenByHalfTheWeightPlusOne) {
  AddStripe(Segment(SPoint(0, 0), SPoint(2000, 0)));
  // Weight 10: 6 on every side.
  const LRect box = Stripe()->Qry_BoundRect();
  EXPECT_EQ(box.left, -6);
  EXPECT_EQ(box.right, 2006);
  EXPECT_EQ(box.top, 6);
  EXPECT_EQ(box.bottom, -6);
  EXPECT_DOUBLE_EQ(Stripe()->Qry_Distance(SPoint(500, 20)), 14.0);
  EXPECT_DOUBLE_EQ(Stripe()->Qry_Distance(SPoint(500, 3)), 0.0);
  EXPECT_TRUE(Stripe()->Qry_HitOutline(SPoint(500, 6), 1.0));
  EXPECT_FALSE(Stripe()->Qry_HitOutline(SPoint(500, 8), 1.0));
  EXPECT_TRUE(Stripe()->Qry_HitOutline(SPoint(500, 8), 8.0));
  // Without a line the stripe widens by 1.
  Stripe()->GetStyle().FlagBits |= kStyle::kFlagNoLine;
  EXPECT_EQ(Stripe()->Qry_EffectiveLineWeight(), 0);
  EXPECT_EQ(Stripe()->Qry_BoundRect().top, 1);
}

// ---- The menu ----

void CollectItemIds(fw::XmlDocument& menu, std::vector<std::wstring>& ids) {
  while (menu.FindElem()) {
    const std::wstring tag = menu.GetTagName();
    if (tag == L"item") ids.push_back(menu.GetAttrib(L"id"));
    if (tag == L"separator") ids.push_back(L"-");
    if (tag == L"popup") {
      menu.IntoElem();
      CollectItemIds(menu, ids);
      menu.OutOfElem();
    }
  }
}

// Reads the menu from the source tree and needs no drawing, hence a plain TEST. The comparison
// covers the order and the separators as well as the ids, so moving an item fails it too. The
// file's number is the one the right button reports as its popup menu.
TEST(FrStrpMenu, TheMenuHoldsPropertiesTurnsFlipsOrderProfilesAndTheClipboard) {
  const std::filesystem::path file =
      std::filesystem::path(PYR_SOURCE_TREE) / "resources" / "en-US" / "menus" / "2529.xml";
  fw::XmlDocument menu;
  ASSERT_TRUE(menu.Load(file.wstring()));
  ASSERT_TRUE(menu.FindElem(L"menu"));
  ASSERT_TRUE(menu.IntoElem());
  std::vector<std::wstring> ids;
  CollectItemIds(menu, ids);
  const std::vector<std::wstring> expected{
      L"33350", L"-",     L"33150", L"33151", L"33152", L"33156", L"33153", L"33154",
      L"33155", L"33156", L"33110", L"33112", L"-",     L"33280", L"33281", L"-",
      L"33243", L"33240", L"33245", L"33244", L"-",     L"57635", L"57634", L"57637"};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(kFrStrp::kContextMenu, 2529u);
}

}  // namespace
}  // namespace shapes_linear_fr_strp_edit_test
