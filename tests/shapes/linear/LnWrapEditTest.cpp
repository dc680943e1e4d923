// The linear shape's commands: the attribute words with their edge cases, the triangulation of
// "=a,b=", the dimension keys, the profile and chain commands, Duplicate and Close, each one
// action whose undo gives back the stored bytes, the right button's menu and the menus' files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/drawing/Layer.h"
#include "model/figure/PolyArc.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/PointEditor.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FMPt.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"
#include "settings/KVSettings.h"
#include "support/EditorRecorders.h"
#include "support/MenuItemIds.h"
#include "support/TempTree.h"
#include "support/UndoLabel.h"

namespace shapes_linear_ln_wrap_edit_test {
namespace {

// These ids are sent as commands and are also compared with the popup items. The profile, close
// and mirror ids appear again as strings in the menu test at the end, so a changed id has to be
// changed in both places.
constexpr int kToLine = 33243;
constexpr int kToArc = 33240;
constexpr int kToMultipleArc = 33245;
constexpr int kToOffsetArc = 33244;
constexpr int kSplit = 40080;
constexpr int kMerge = 40081;
constexpr int kDuplicate = 33260;
constexpr int kClose = 33282;
constexpr int kMirror = 33353;
constexpr std::uint32_t kHeads = kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;
// The drawing's scale gives 100 logical units to the foot.
constexpr std::int32_t kFoot = 100;

// The result is typed as the base figure so that this and the other two builders can stand behind
// one function pointer type in the case tables.
std::unique_ptr<outlineFigure> Segment(const SPoint& a, const SPoint& b) {
  return std::make_unique<olLn>(a, b);
}

std::unique_ptr<outlineFigure> Chain(std::initializer_list<SPoint> vertices) {
  SPointArray points;
  for (const SPoint& point : vertices) points.Add(point);
  return std::make_unique<olPolyArc>(points);
}

// The arc is straight, so it covers the same ground as a segment but is a different class; the
// tests use it to show that commands go by the outline's class and not by its look.
std::unique_ptr<outlineFigure> StraightArc(const SPoint& a, const SPoint& b) {
  return std::make_unique<olArc>(a, b, olArc::kStraight, SPoint(0, 0));
}

class LnWrapEditTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  LnWrapEditTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Install hands back the services that were in place; they are kept so that TearDown can
    // restore them.
    previous_ = EditorServices::Install(services_);
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  }
  void TearDown() override {
    // The former services go back before the base fixture is taken down, so the recorder does not
    // stay installed for the tests that follow.
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }

  // A line of weight 8 on the layer.
  kLnWrap* AddLine(std::unique_ptr<outlineFigure> outline) {
    // The layer takes ownership, and the id it gives becomes the current line for Line,
    // LineMachine and Bytes. A loop that adds a line per case therefore works on the newest one
    // while the earlier lines stay on the layer.
    auto line = std::make_unique<kLnWrap>(std::move(outline));
    line->GetStyle().SetLineWeight(8);
    id_ = layer_->AddShape(std::move(line), 0);
    return Line();
  }
  kLnWrap* Line() { return LineWithId(id_); }
  // The line is looked up by id at each call, so no helper relies on a pointer from before an
  // action. The result is null when the id is unknown or the shape is no longer a kLnWrap, as
  // after Close.
  kLnWrap* LineWithId(std::int32_t id) {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id, shape) ? dynamic_cast<kLnWrap*>(shape) : nullptr;
  }
  // The path names the current line, so what it queues on this machine is addressed to it when the
  // action runs.
  std::unique_ptr<kCmdMachine> LineMachine() {
    auto machine = Machine();
    machine->PushPath(id_);
    return machine;
  }
  // The line must exist, since the result of Line is dereferenced unchecked. Tests whose command
  // adds or replaces shapes compare LayerBytes instead.
  std::vector<std::uint8_t> Bytes() { return *kShape::SerializeToMemory(*Line()); }
  std::vector<std::uint8_t> LayerBytes() { return *kShape::SerializeToMemory(*layer_); }

  // The word as one action; false when the line queued nothing.
  bool Attrib(const wchar_t* word, std::int32_t number = 0, std::wstring text2 = {},
              const wchar_t* key = L"", std::wstring text3 = {}) {
    // The argument order differs from the helper's: the key goes straight after the word, and the
    // number follows the two texts. Words such as SETDIMENSION carry their own key in text2 and
    // the undo label in text3.
    event_shapeAttrib event(&context_, word, key, std::move(text2), std::move(text3), number, 0,
                            nullptr);
    auto machine = LineMachine();
    // Exec_shapeAttrib only queues commands on the machine; the line changes when RunAction
    // carries them out as one history entry. An empty machine is not run, so a word that does not
    // apply leaves the history alone.
    Line()->Exec_shapeAttrib(event, *machine);
    if (machine->Commands().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  // The command at the point as one action; false when the line queued nothing.
  bool Command(int id, const SPoint& point = {}) {
    event_cmd event(&context_, id);
    event.point = point;
    auto machine = LineMachine();
    // Two outcomes count as nothing done: the line did not handle the event, or it handled it
    // without queuing a command. Neither reaches RunAction.
    if (Line()->Ntfy_event(event, *machine) == 0 || machine->Commands().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  void Undo() { drawing_->History().Undo(context_); }
  // The label of the action undo would take back.
  std::wstring UndoLabel() { return test::UndoLabel(drawing_->History()); }

  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::int32_t id_ = 0;
};

// ---- Attribute words ----

TEST_F(LnWrapEditTest, NextTextPositionStepsAndWrapsFromFiveToZero) {
  struct Case {
    std::uint8_t from;
    std::uint8_t to;
  } cases[] = {{5, 0}, {0, 1}, {3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    // The position is set directly on the shape, outside the history, and before the snapshot. The
    // one undo below therefore takes back the step alone and not this preparation.
    AddLine(Segment(SPoint(0, 0), SPoint(300, 0)))->SetTextPosition(c.from);
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"nexttextposition"));
    EXPECT_EQ(Line()->TextPosition(), c.to);
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnWrapEditTest, ShowArrowCyclesTheEndFlagsAndReturnsAfterFourSteps) {
  AddLine(Segment(SPoint(0, 0), SPoint(3000, 0)));
  const auto before = Bytes();
  // The two flags count like a two bit number, from none to start, end, both and back to none.
  const std::uint32_t steps[] = {kLnWrap::kFlagHeadAtStart, kLnWrap::kFlagHeadAtEnd, kHeads, 0};
  for (std::uint32_t expected : steps) {
    ASSERT_TRUE(Attrib(L"AR_SHN"));
    EXPECT_EQ(Line()->GetFlags() & kHeads, expected);
  }
  // The first step gave the heads a kind and the drawing's size unit.
  EXPECT_EQ(Line()->Terminator().kind, lnTerm::kArrow);
  EXPECT_EQ(Line()->Terminator().size, drawing_->Qry_SizeUnit());
  // Each step was its own action, so four undos are needed. The flags are already back at none
  // after the fourth step; what the undos still have to remove is the kind and size given by the
  // first.
  for (int i = 0; i < 4; ++i) Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(LnWrapEditTest, ArrowStyleStepsTheKindAndShowsBothEnds) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    // After the last kind the step goes back to the plain arrow and not to no terminator, so kNone
    // is left once and not reached again by stepping.
    std::uint8_t next;
  } cases[] = {{"no terminator", lnTerm::kNone, lnTerm::kArrow},
               {"arrow", lnTerm::kArrow, lnTerm::kArrowBar},
               {"bar", lnTerm::kArrowBar, lnTerm::kArrowBarbed},
               {"barbed", lnTerm::kArrowBarbed, lnTerm::kArrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap* line = AddLine(Segment(SPoint(0, 0), SPoint(3000, 0)));
    // Only the kind is set and the end flags stay clear, so the check that both ends show proves
    // that the word turns them on itself.
    line->Terminator().kind = c.kind;
    const auto before = Bytes();
    ASSERT_TRUE(Attrib(L"AR_STN"));
    EXPECT_EQ(Line()->Terminator().kind, c.next);
    EXPECT_EQ(Line()->GetFlags() & kHeads, kHeads);
    EXPECT_EQ(Line()->Terminator().size, drawing_->Qry_SizeUnit());
    // The action must also rebuild the head's figures; a changed kind alone would leave nothing to
    // draw.
    EXPECT_FALSE(Line()->Terminator().Qry_Figures().empty());
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnWrapEditTest, ArrowWidthIsAtLeastTwiceTheLineWeight) {
  struct Case {
    std::int32_t number;
    // AddLine gives a weight of 8, so the least size is 16: 10 is raised to 16, 16 stands exactly
    // on the limit and 20 is kept.
    std::int32_t size;
  } cases[] = {{10, 16}, {20, 20}, {16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    AddLine(Segment(SPoint(0, 0), SPoint(3000, 0)));
    ASSERT_TRUE(Attrib(L"AR_WIDTH", c.number));
    EXPECT_EQ(Line()->Terminator().size, c.size);
    EXPECT_EQ(Line()->Terminator().kind, lnTerm::kArrow);
    EXPECT_EQ(Line()->GetFlags() & kHeads, kHeads);
  }
}

TEST_F(LnWrapEditTest, LineWidthSetsTheWeightAndRefitsTheHeads) {
  kLnWrap* line = AddLine(Segment(SPoint(0, 0), SPoint(3000, 0)));
  line->Terminator().kind = lnTerm::kArrow;
  line->Terminator().SetLength(40);
  line->SetFlags(line->GetFlags() | kHeads);
  // The heads are built for weight 8 and size 40 before the snapshot, so the bytes describe a
  // finished line that the undo can return to.
  line->Rebuild();
  const auto before = Bytes();
  ASSERT_TRUE(Attrib(L"LINEWIDTH", 60));
  EXPECT_EQ(Line()->GetStyle().LineWeightLu, 60);
  // Twice the new weight is 120, so the old size of 40 no longer fits and has to grow in the same
  // action as the weight; the single undo below restores both.
  EXPECT_GE(Line()->Terminator().size, 120);
  Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(LnWrapEditTest, ToggleDimensionsShowsTheLengthThenClearsTheText) {
  AddLine(Segment(SPoint(0, 0), SPoint(15 * kFoot, 0)));
  ASSERT_TRUE(Attrib(L"TOGGLEDIMENSIONS"));
  EXPECT_TRUE(Line()->Qry_ShowsDimension());
  const ksText* text = Line()->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  // The text is written by the toggle itself and does not wait for a draw, since nothing is drawn
  // in this test.
  EXPECT_EQ(text->TheText, Line()->Qry_FormattedLength(drawing_->Qry_Scale()));
  EXPECT_FALSE(text->TheText.empty());
  // Made without SETTEXT's mark.
  EXPECT_EQ(text->FlagBits & kLnWrap::kDimensionTextFlag, 0);
  ASSERT_TRUE(Attrib(L"TOGGLEDIMENSIONS"));
  EXPECT_FALSE(Line()->Qry_ShowsDimension());
  // Switching off empties the text but keeps the node: Qry_Text is dereferenced here and must not
  // be null.
  EXPECT_EQ(Line()->GetStyle().Qry_Text()->TheText, L"");
}

TEST_F(LnWrapEditTest, SetTextMakesAMarkedNodeAndSetsTheText) {
  AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
  const auto before = Bytes();
  // The word is written in mixed case here and in capitals in the triangulation tests; both
  // spellings have to reach the same branch.
  ASSERT_TRUE(Attrib(L"SetText", 0, L"North"));
  const ksText* text = Line()->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TheText, L"North");
  EXPECT_EQ(text->FlagBits & kLnWrap::kDimensionTextFlag, kLnWrap::kDimensionTextFlag);
  EXPECT_EQ(text->BkColor.Color, viColor::kWhite);
  // Plain text is not taken for a pair of lengths, so no message about circles that miss may
  // appear.
  EXPECT_TRUE(services_->messages.empty());
  Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(LnWrapEditTest, OtherWordsGoToTheShapeBase) {
  AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
  // LnWrap has no handling of its own for this word, so a changed colour shows that unknown words
  // are passed on and not dropped.
  ASSERT_TRUE(Attrib(L"LINECOLOR", 0x0000FF));
  viColor color;
  ASSERT_TRUE(Line()->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0x0000FF);
}

// ---- Triangulation ----

TEST_F(LnWrapEditTest, TriangulationFindsBothCrossingsTheFirstOnTheLeft) {
  // Left to right and right to left: the first point lies on the left of the direction.
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    // Left of a rightward line is up, y above 0; left of a leftward one is down. Swapping the
    // line's ends must therefore swap the two results.
    int leftSign;
  } cases[] = {{"rightward", SPoint(0, 0), SPoint(15 * kFoot, 0), 1},
               {"leftward", SPoint(15 * kFoot, 0), SPoint(0, 0), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap* line = AddLine(Segment(c.start, c.end));
    SPoint first;
    SPoint second;
    // The first length is a radius about the start, the second about the end. With 1000 and 1200
    // on a base of 1500, the rightward crossings lie at x = (1000^2 - 1200^2 + 1500^2) / (2 *
    // 1500) = 603 and y = +/-797.
    ASSERT_EQ(line->Qry_Triangulation(L"=10 ft,12 ft=", drawing_->Qry_Scale(), first, second),
              kLnWrap::Triangulation::kFound);
    EXPECT_EQ(first.y > 0 ? 1 : -1, c.leftSign);
    EXPECT_EQ(second.y > 0 ? 1 : -1, -c.leftSign);
    for (const SPoint& p : {first, second}) {
      // The crossings are rounded to whole coordinates, so the distances can be off by a fraction
      // of a unit.
      EXPECT_NEAR(p.Distance(c.start), 10 * kFoot, 1.0);
      EXPECT_NEAR(p.Distance(c.end), 12 * kFoot, 1.0);
    }
  }
}

TEST_F(LnWrapEditTest, SetTextWithLengthsKeepsTheTypedTextAndTellsWhenCirclesMiss) {
  struct Case {
    const wchar_t* text;
    // Circles of 1 ft and 1 ft reach 200 units together on a line of 1500, so they cannot meet,
    // and the user is told. Text that does not give two readable lengths is an ordinary label and
    // passes in silence.
    kLnWrap::Triangulation result;
    bool message;
  } cases[] = {{L"=10 ft,12 ft=", kLnWrap::Triangulation::kFound, false},
               {L"=1 ft,1 ft=", kLnWrap::Triangulation::kNoIntersection, true},
               {L"=abc,1 ft=", kLnWrap::Triangulation::kNoLengths, false},
               {L"=10 ft=", kLnWrap::Triangulation::kNoLengths, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    // The recorder is shared by the cases of this loop, so messages from the case before must go
    // first.
    services_->messages.clear();
    kLnWrap* line = AddLine(Segment(SPoint(0, 0), SPoint(15 * kFoot, 0)));
    SPoint p;
    SPoint q;
    EXPECT_EQ(line->Qry_Triangulation(c.text, drawing_->Qry_Scale(), p, q), c.result);
    // The count is taken after AddLine, so it already holds the line, and the difference below is
    // the added groups alone.
    const auto members = layer_->Manager().Members().size();
    ASSERT_TRUE(Attrib(L"SETTEXT", 0, c.text));
    // The typed text is stored unchanged in the four cases, even when no crossing was found; the
    // triangulation is an addition to SETTEXT and not a replacement for it.
    EXPECT_EQ(Line()->GetStyle().Qry_Text()->TheText, c.text);
    using Message = std::pair<unsigned, unsigned>;
    const std::vector<Message> expected =
        c.message ? std::vector<Message>{{5485u, 16u}} : std::vector<Message>{};
    EXPECT_EQ(services_->messages, expected);
    // A group at each crossing when the circles meet.
    const std::size_t groups = c.result == kLnWrap::Triangulation::kFound ? 2u : 0u;
    EXPECT_EQ(layer_->Manager().Members().size(), members + groups);
  }
}

TEST_F(LnWrapEditTest, TriangulationAddsAGroupAtEachCrossingInTheSameAction) {
  // On the "Field Measurements" layer when the drawing has it, else on the line's layer.
  for (const bool fieldLayer : {false, true}) {
    // The pass without the field layer has to come first. Once added, the layer stays in the
    // drawing, and a later pass meant for the line's own layer would find it by name.
    SCOPED_TRACE(fieldLayer ? "field measurements layer" : "the line's layer");
    // Emptying the layer removes what the first pass left, which the check for exactly one member
    // in the second pass relies on.
    layer_->Manager().DeleteAll();
    kLayer* target = layer_;
    if (fieldLayer) {
      target = drawing_->AddLayer(std::make_unique<kLayer>(L"Field Measurements"));
    }
    const SPoint s(0, 0);
    const SPoint e(15 * kFoot, 0);
    kLnWrap* line = AddLine(Segment(s, e));
    SPoint p;
    SPoint q;
    ASSERT_EQ(line->Qry_Triangulation(L"=10 ft,12 ft=", drawing_->Qry_Scale(), p, q),
              kLnWrap::Triangulation::kFound);
    // Where the target is the line's own layer this count includes the line. The groups are then
    // found from this index on, whichever layer took them.
    const std::size_t targetMembers = target->Manager().Members().size();
    const auto lineLayerBefore = LayerBytes();
    const auto targetBefore = *kShape::SerializeToMemory(*target);
    const std::size_t actions = drawing_->History().Qry_Count();

    ASSERT_TRUE(Attrib(L"SETTEXT", 0, L"=10 ft,12 ft="));
    // The text and both groups must make a single history entry; otherwise the one Undo below
    // would take back only a part.
    EXPECT_EQ(drawing_->History().Qry_Count(), actions + 1);
    const auto& members = target->Manager().Members();
    ASSERT_EQ(members.size(), targetMembers + 2);
    if (fieldLayer) EXPECT_EQ(layer_->Manager().Members().size(), 1u);
    // S-P and P-E at P, then Q-S and E-Q at Q.
    const SPoint ends[2][4] = {{s, p, p, e}, {q, s, e, q}};
    for (std::size_t g = 0; g < 2; ++g) {
      SCOPED_TRACE(g);
      const auto* group = dynamic_cast<const kRSymb*>(members[targetMembers + g].get());
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->GetStyle().LineWeightLu, 0);
      ASSERT_EQ(group->Members().Members().size(), 3u);
      // The measured point at the crossing, an upright cross in a circle.
      const auto* point = dynamic_cast<const kFMPt*>(group->Members().Members()[2].get());
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->Position(), g == 0 ? p : q);
      EXPECT_EQ(point->MarkKind(), 2);
      EXPECT_EQ(point->OutlineKind(), 1);
      for (std::size_t i = 0; i < 2; ++i) {
        const auto* measured = dynamic_cast<const kLnWrap*>(group->Members().Members()[i].get());
        ASSERT_NE(measured, nullptr);
        EXPECT_EQ(measured->Outline().Qry_StartPoint(), ends[g][2 * i]);
        EXPECT_EQ(measured->Outline().Qry_EndPoint(), ends[g][2 * i + 1]);
        EXPECT_TRUE(measured->Qry_ShowsDimension());
        const ksText* text = measured->GetStyle().Qry_Text();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
        EXPECT_EQ(text->AlignVert, ksText::kAlignMiddle);
      }
    }
    EXPECT_EQ(Line()->GetStyle().Qry_Text()->TheText, L"=10 ft,12 ft=");
    // The state after the action is kept for both layers so that the redo can be compared byte for
    // byte and not just by counting members.
    const auto lineLayerAfter = LayerBytes();
    const auto targetAfter = *kShape::SerializeToMemory(*target);

    // One undo takes the groups and the text back; redo gives both again.
    Undo();
    EXPECT_EQ(LayerBytes(), lineLayerBefore);
    EXPECT_EQ(*kShape::SerializeToMemory(*target), targetBefore);
    drawing_->History().Redo(context_);
    EXPECT_EQ(LayerBytes(), lineLayerAfter);
    EXPECT_EQ(*kShape::SerializeToMemory(*target), targetAfter);
  }
}

// ---- Dimension keys ----

TEST_F(LnWrapEditTest, RotationKeyTurnsByTheAngleLessTheCurrentRotation) {
  struct Case {
    std::int32_t degrees;
    // The angle is first reduced by whole turns and keeps its sign: 370 becomes 10, -30 stays -30.
    // Then the current rotation is taken off, which for this rightward line is a full turn and not
    // 0. So 10 degrees gives 0.1745 - 6.2832 = -6.1087.
    double expected;
  } cases[] = {{370, 10 * std::numbers::pi / 180 - 6.283185},
               {-30, -30 * std::numbers::pi / 180 - 6.283185}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
    // The event is built by hand instead of through Attrib because the check is on the queued
    // command, which RunAction would consume.
    event_shapeAttrib event(&context_, L"SETDIMENSION", L"", L"_rotation_", L"", c.degrees, 0,
                            nullptr);
    auto machine = LineMachine();
    ASSERT_EQ(Line()->Exec_shapeAttrib(event, *machine), 1);
    ASSERT_EQ(machine->Commands().size(), 1u);
    const auto* rotate = dynamic_cast<const kCmdRotate*>(machine->Commands().front().get());
    ASSERT_NE(rotate, nullptr);
    EXPECT_NEAR(rotate->Qry_Angle(), c.expected, 1e-6);
    EXPECT_EQ(rotate->Qry_Pivot(), Line()->Qry_Center());
  }
}

TEST_F(LnWrapEditTest, DimensionKeysThatDoNotApplyQueueNothing) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers. A case holds a
    // recipe and not a figure, since the figure's ownership passes to the line that is added.
    std::unique_ptr<outlineFigure> (*outline)();
    const wchar_t* key;
  } cases[] = {
      {"rotation of a chain",
       [] {
         return Chain({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)});
       },
       L"_rotation_"},
      {"length of a chain",
       [] {
         return Chain({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)});
       },
       L"_length_"},
      {"unknown key", [] { return Segment(SPoint(0, 0), SPoint(100, 0)); }, L"_width_"},
      {"same length", [] { return Segment(SPoint(0, 0), SPoint(100, 0)); }, L"_length_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLine(c.outline());
    const auto before = Bytes();
    // The number is 100 for the four cases. For "same length" that is just the segment's present
    // length, so there is nothing to change and no empty entry may reach the history.
    EXPECT_FALSE(Attrib(L"SETDIMENSION", 100, c.key, L""));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnWrapEditTest, LengthKeyResizesTheLineAsOnePositionCommand) {
  AddLine(Segment(SPoint(0, 0), SPoint(100, 0)));
  const auto before = Bytes();
  ASSERT_TRUE(Attrib(L"SETDIMENSION", 200, L"_length_", L"", L"Set Length"));
  EXPECT_NEAR(Line()->Outline().Qry_Length(), 200.0, 1.0);
  // The undo label comes from the event's third text, so the caller decides how the action is
  // named.
  EXPECT_EQ(UndoLabel(), L"Set Length");
  Undo();
  EXPECT_EQ(Bytes(), before);
}

// ---- Menu commands ----

TEST_F(LnWrapEditTest, ProfilesReplaceTheOutlineAsOneUndoableAction) {
  struct Case {
    const char* name;
    int command;
    const char* outlineClass;
  } cases[] = {{"line", kToLine, "olLn"},
               {"arc", kToArc, "olArc"},
               {"multiple arc", kToMultipleArc, "olPolyArc"},
               {"offset arc", kToOffsetArc, "olOffsetArc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SPoint start(10, 20);
    const SPoint end(310, 20);
    AddLine(Segment(start, end));
    const auto before = Bytes();
    // Asking a segment for the line profile still counts as a change: the "line" case must also
    // give an action and an undo label.
    ASSERT_TRUE(Command(c.command));
    const outlineFigure& outline = Line()->Outline();
    EXPECT_STREQ(outline.GetRuntimeClass()->name, c.outlineClass);
    // An offset arc's path starts and ends beside its base.
    const auto* shift = dynamic_cast<const olOffsetArc*>(&outline);
    EXPECT_EQ(shift != nullptr ? shift->Qry_BaseArc().Qry_StartPoint() : outline.Qry_StartPoint(),
              start);
    EXPECT_EQ(shift != nullptr ? shift->Qry_BaseArc().Qry_EndPoint() : outline.Qry_EndPoint(), end);
    EXPECT_EQ(UndoLabel(), L"#5535");
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnWrapEditTest, MultipleArcMakesTwoStraightSegmentsThroughTheMiddle) {
  AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
  ASSERT_TRUE(Command(kToMultipleArc));
  const auto* chain = dynamic_cast<const olPolyArc*>(&Line()->Outline());
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->Qry_SegmentCount(), 2);
  // The new vertex is the middle of 0 and 300, and the pieces are straight, so the command adds
  // something to edit without moving the line.
  EXPECT_EQ(chain->Qry_Vertex(1), SPoint(150, 0));
  EXPECT_TRUE(chain->Qry_Segment(0).Qry_IsStraight());
}

TEST_F(LnWrapEditTest, OffsetArcTakesHalfTheLaneWidthOrAQuarterOfTheLength) {
  // The lane width is 10 ft. The arc then settles its offset to what its chord
  // allows, as one built with that offset does.
  struct Case {
    std::int32_t length;
    // Half of the 10 ft lane is 5 ft, and a quarter of the length takes over below 20 ft: 12 ft
    // gives 3 and 18 ft gives 4.5. The two long lines stay at 5.
    double offset;
  } cases[] = {{100 * kFoot, 5.0 * kFoot},
               {300 * kFoot, 5.0 * kFoot},
               {12 * kFoot, 3.0 * kFoot},
               {18 * kFoot, 4.5 * kFoot}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    AddLine(Segment(SPoint(0, 0), SPoint(c.length, 0)));
    ASSERT_TRUE(Command(kToOffsetArc));
    const auto* shift = dynamic_cast<const olOffsetArc*>(&Line()->Outline());
    ASSERT_NE(shift, nullptr);
    const olArc base(SPoint(0, 0), SPoint(c.length, 0), olArc::kStraight, SPoint(0, 0));
    // The expected value is read from an arc built the same way and not from the table, because
    // the constructor may settle the offset it is given.
    const olOffsetArc expected(base, c.offset, 1.33, 0.5);
    EXPECT_DOUBLE_EQ(shift->Qry_Offset(), expected.Qry_Offset());
    EXPECT_DOUBLE_EQ(shift->Qry_Ratio(), 1.33);
    EXPECT_DOUBLE_EQ(shift->Qry_Position(), expected.Qry_Position());
  }
}

TEST_F(LnWrapEditTest, SplitAndMergeEditTheChainOrAddNothing) {
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> (*outline)();
    int command;
    SPoint point;
    // -1: no command.
    int segments;
  } cases[] = {
      {"split a chain's segment",
       [] {
         return Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)});
       },
       kSplit, SPoint(100, 0), 3},
      {"merge at an inner vertex",
       [] {
         return Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)});
       },
       kMerge, SPoint(200, 0), 1},
      {"split an arc", [] { return StraightArc(SPoint(0, 0), SPoint(200, 0)); }, kSplit,
       SPoint(100, 0), 2},
      {"split a segment", [] { return Segment(SPoint(0, 0), SPoint(200, 0)); }, kSplit,
       SPoint(100, 0), -1},
      {"merge a segment", [] { return Segment(SPoint(0, 0), SPoint(200, 0)); }, kMerge,
       SPoint(100, 0), -1},
      {"merge an arc", [] { return StraightArc(SPoint(0, 0), SPoint(200, 0)); }, kMerge,
       SPoint(100, 0), -1},
      {"merge at the chain's end",
       [] {
         return Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)});
       },
       kMerge, SPoint(200, 200), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLine(c.outline());
    const auto before = Bytes();
    // The history count is checked as well as the bytes, so an action that changes nothing but
    // still adds an undo step would be caught.
    const std::size_t undoable = drawing_->History().Qry_Count();
    const bool done = Command(c.command, c.point);
    // A split adds one segment and an inner merge takes one away: the chain of 2 becomes 3 or 1. A
    // single arc turns into a chain of 2. A plain segment accepts neither command, and a chain's
    // end has no second segment to merge with.
    EXPECT_EQ(done, c.segments >= 0);
    if (!done) {
      EXPECT_EQ(Bytes(), before);
      EXPECT_EQ(drawing_->History().Qry_Count(), undoable);
      continue;
    }
    const auto* chain = dynamic_cast<const olPolyArc*>(&Line()->Outline());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Qry_SegmentCount(), c.segments);
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnWrapEditTest, MirrorExtendsAChainAndUndoTakesTheFlagBack) {
  AddLine(Chain({SPoint(0, 0), SPoint(100, 100), SPoint(200, 100)}));
  const auto before = Bytes();
  ASSERT_TRUE(Command(kMirror));
  const auto* chain = dynamic_cast<const olPolyArc*>(&Line()->Outline());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Qry_SegmentCount(), 4);
  // The chain is continued by its mirror image about the upright line through its last point, x =
  // 200. The vertex (100, 100) returns as (300, 100) and the start (0, 0) as (400, 0), so 2
  // segments become 4.
  EXPECT_EQ(chain->Qry_EndPoint(), SPoint(400, 0));
  EXPECT_NE(Line()->GetFlags() & kLnWrap::kFlagMirroredChain, 0u);
  Undo();
  EXPECT_EQ(Bytes(), before);
  // Only chains mirror.
  AddLine(Segment(SPoint(0, 0), SPoint(200, 0)));
  EXPECT_FALSE(Command(kMirror));
}

TEST_F(LnWrapEditTest, CloseReplacesAChainByAPolygonWithItsAttributes) {
  kLnWrap* line = AddLine(Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)}));
  line->GetStyle().SetLineColorRgb(0x0000FF, 0);
  // The closed shape is another object of another class, so the line's own bytes cannot be read
  // after the command; the whole layer is compared instead.
  const auto before = LayerBytes();
  ASSERT_TRUE(Command(kClose));
  ASSERT_EQ(layer_->Manager().Members().size(), 1u);
  const auto* closed = dynamic_cast<const kCfWrap*>(layer_->Manager().Members().front().get());
  // The member count of 1 and this cast together show that the polygon took the chain's place and
  // was not added beside it.
  ASSERT_NE(closed, nullptr);
  EXPECT_NE(dynamic_cast<const cfPolyg*>(closed->Figure()), nullptr);
  viColor color;
  ASSERT_TRUE(closed->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0x0000FF);
  Undo();
  EXPECT_EQ(LayerBytes(), before);
  // A segment does not close.
  AddLine(Segment(SPoint(0, 0), SPoint(200, 0)));
  EXPECT_FALSE(Command(kClose));
}

TEST_F(LnWrapEditTest, DuplicateAddsAParallelLineOnTheLeft) {
  AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
  const auto before = LayerBytes();
  ASSERT_TRUE(Command(kDuplicate));
  ASSERT_EQ(layer_->Manager().Members().size(), 2u);
  const auto* copy = dynamic_cast<const kLnWrap*>(layer_->Manager().Members().back().get());
  ASSERT_NE(copy, nullptr);
  // For a line running right, the left side is up, so the copy has the same x values and a y
  // raised by 250. It is added behind the original, where back() finds it.
  EXPECT_EQ(copy->Outline().Qry_StartPoint(), SPoint(0, 250));
  EXPECT_EQ(copy->Outline().Qry_EndPoint(), SPoint(300, 250));
  EXPECT_EQ(UndoLabel(), L"#5559");
  Undo();
  EXPECT_EQ(LayerBytes(), before);
}

// ---- Right button ----

TEST_F(LnWrapEditTest, RightButtonOpensTheMenuWithTheHandlesItem) {
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> (*outline)();
    SPoint at;
    std::uint32_t menu;
    // The item is the command the handle offers, and 0 means that the menu opens without an extra
    // item. An end point offers none, since there is nothing to split or merge there.
    std::uint32_t item;
  } cases[] = {
      {"arc's middle", [] { return StraightArc(SPoint(0, 0), SPoint(200, 0)); }, SPoint(100, 0),
       kLnWrap::kLineMenu, kSplit},
      {"arc's end", [] { return StraightArc(SPoint(0, 0), SPoint(200, 0)); }, SPoint(200, 0),
       kLnWrap::kLineMenu, 0},
      {"segment's end", [] { return Segment(SPoint(0, 0), SPoint(200, 0)); }, SPoint(0, 0),
       kLnWrap::kLineMenu, 0},
      {"chain's inner vertex",
       [] {
         return Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)});
       },
       SPoint(200, 0), kLnWrap::kChainMenu, kMerge},
      {"chain's end",
       [] {
         return Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)});
       },
       SPoint(200, 200), kLnWrap::kChainMenu, 0},
      {"away from handles", [] { return Segment(SPoint(0, 0), SPoint(200, 0)); }, SPoint(60, 0),
       kLnWrap::kLineMenu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLine(c.outline());
    // The context is shared by the cases, so items left by an earlier click would hide a case that
    // adds none.
    context_.popupItems.clear();
    event_mouse click(&context_, event_mouse::kRightUp, 0, c.at, c.at);
    auto machine = LineMachine();
    EXPECT_EQ(Line()->Ntfy_mouseClick(click, *machine), 1);
    // Opening the menu is handled, which the return value of 1 says, but it must not change the
    // line; the change comes with the chosen command.
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(context_.popupMenu, c.menu);
    if (c.item == 0) {
      EXPECT_TRUE(context_.popupItems.empty());
      EXPECT_EQ(context_.popupPoint, c.at);
      continue;
    }
    ASSERT_EQ(context_.popupItems.size(), 1u);
    EXPECT_EQ(context_.popupItems[0].commandId, c.item);
    EXPECT_EQ(context_.popupItems[0].stringId, c.item);
    EXPECT_TRUE(context_.popupItems[0].separatorBefore);
  }
}

TEST_F(LnWrapEditTest, RightButtonOnAChainsSegmentMiddleOffersSplit) {
  AddLine(Chain({SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)}));
  // The handles are computed on demand, so the cache has to be asked for before its entries can be
  // searched.
  const ksHandleCache* cache = Line()->GetStyle().EnsureHandleCache(*Line(), *sdc_);
  ASSERT_NE(cache, nullptr);
  const olPolyArc& chain = dynamic_cast<const olPolyArc&>(Line()->Outline());
  // A handle that does not stand at a vertex.
  const CHandlePoint* middle = nullptr;
  for (const auto& handle : cache->Handles) {
    // A chain has handles at its vertices and in the middle of its segments. The test keeps the
    // last one whose anchor is no vertex, so it does not depend on the order of the handles.
    if (!chain.Qry_HasVertexAt(handle->anchor)) middle = handle.get();
  }
  ASSERT_NE(middle, nullptr);
  const SPoint at = middle->position;
  event_mouse click(&context_, event_mouse::kRightUp, 0, at, at);
  auto machine = LineMachine();
  ASSERT_EQ(Line()->Ntfy_mouseClick(click, *machine), 1);
  ASSERT_EQ(context_.popupItems.size(), 1u);
  EXPECT_EQ(context_.popupItems[0].commandId, static_cast<std::uint32_t>(kSplit));
  // The click is made at the handle's position, but the menu reports its anchor. The split below
  // needs that point, since it is the one that belongs to the outline.
  EXPECT_EQ(context_.popupPoint, middle->anchor);
  // The point the menu was opened at splits the segment.
  const auto before = Bytes();
  ASSERT_TRUE(Command(kSplit, context_.popupPoint));
  EXPECT_EQ(dynamic_cast<const olPolyArc&>(Line()->Outline()).Qry_SegmentCount(), 3);
  Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(LnWrapEditTest, ShiftControlRightButtonEditsTheHandlesPointInTheDialog) {
  for (bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed);
    // The handler stands in for the dialog: it gets the handle's present point through the
    // references, writes the new one there, and its result says whether the user confirmed. The
    // values are written in both passes, so a refused dialog must discard them.
    PointEditor::SetHandler([confirmed](std::int32_t& x, std::int32_t& y) {
      EXPECT_EQ(SPoint(x, y), SPoint(300, 0));
      x = 260;
      y = 40;
      return confirmed;
    });
    AddLine(Segment(SPoint(0, 0), SPoint(300, 0)));
    const auto before = Bytes();
    const SPoint at(300, 0);
    // With both modifier keys held, the right button opens the point dialog instead of the menu.
    // When it is refused the click returns 0 and queues nothing.
    event_mouse click(&context_, event_mouse::kRightUp, key_flags::kShift | key_flags::kControl, at,
                      at);
    auto machine = LineMachine();
    EXPECT_EQ(Line()->Ntfy_mouseClick(click, *machine), confirmed ? 1 : 0);
    EXPECT_EQ(machine->Commands().size(), confirmed ? 1u : 0u);
    if (!confirmed) {
      EXPECT_EQ(Bytes(), before);
      continue;
    }
    ASSERT_NE(drawing_->RunAction(std::move(machine), context_), 0);
    EXPECT_EQ(Line()->Outline().Qry_EndPoint(), SPoint(260, 40));
    EXPECT_EQ(UndoLabel(), L"#6100");
    Undo();
    EXPECT_EQ(Bytes(), before);
  }
  // The handler is global to PointEditor, so an empty one is put back; otherwise the lambda would
  // answer in later tests too.
  PointEditor::SetHandler({});
}

// ---- Menus ----

TEST_F(LnWrapEditTest, TheChainMenuAddsCloseAndMirrorAfterTheProfiles) {
  // The last four entries are the profile commands, which is why the two chain items go in
  // directly behind this list. Separators are listed as "-", so their places are checked along
  // with the ids.
  const std::vector<std::wstring> head{L"33350", L"-",     L"33150", L"33151", L"33152",
                                       L"33156", L"33153", L"33154", L"33155", L"33156",
                                       L"33110", L"33112", L"-",     L"33280", L"33281",
                                       L"-",     L"33243", L"33240", L"33245", L"33244"};
  const std::vector<std::wstring> tail{L"-", L"57635", L"57634", L"57637"};
  struct Case {
    std::uint32_t id;
    std::vector<std::wstring> inserted;
  } cases[] = {{kLnWrap::kLineMenu, {}}, {kLnWrap::kChainMenu, {L"33282", L"33353"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto ids = test::MenuItemIds(c.id, test::MenuSeparators::kListed);
    ASSERT_TRUE(ids.has_value());
    std::vector<std::wstring> expected = head;
    expected.insert(expected.end(), c.inserted.begin(), c.inserted.end());
    // The tail follows the inserted items without regard to the menu, so the line menu must equal
    // head plus tail and the chain menu may differ only by the two items between them.
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(*ids, expected);
  }
}

}  // namespace
}  // namespace shapes_linear_ln_wrap_edit_test
