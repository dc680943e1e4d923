// Tests of the command machine and the history: running, failing, deferred commands, progress,
// re-centring, text zoom, merging, the depth limit and the menu texts.
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/Event.h"
#include "EditorFixture.h"

namespace model_cmd_cmd_machine_test {
namespace {

// Records what ran; fails its Do when asked to.
class kProbeCmd : public kCmd {
 public:
  kProbeCmd(kDrawing* drawing, std::vector<std::string>& log, std::string name, bool fails = false,
            bool deferred = false)
      : kCmd(drawing, {}, 0, L""),
        log_(log),
        name_(std::move(name)),
        fails_(fails),
        deferred_(deferred) {}

  int Do(kEventContext&) override {
    log_.push_back("do " + name_);
    return fails_ ? 0 : 1;
  }
  void Undo(kEventContext&) override { log_.push_back("undo " + name_); }
  int IsDeferred() const override { return deferred_ ? 1 : 0; }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool fails_;
  bool deferred_;
};

class CmdMachineTest : public EditorTest {
 protected:
  std::unique_ptr<kCmd> Probe(std::string name, bool fails = false, bool deferred = false) {
    return std::make_unique<kProbeCmd>(&drawing_, log_, std::move(name), fails, deferred);
  }
  std::unique_ptr<kCmd> Nudge(std::int32_t id, int dx, int dy) {
    return std::make_unique<kCmdOffset>(&drawing_, PathOf(id), dx, dy);
  }

  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(CmdMachineTest, AFailingCommandUndoesWhatRanAndLeavesTheDrawingAsItWas) {
  const auto before = Record(drawing_);
  auto machine = std::make_unique<kCmdMachine>(&drawing_);
  machine->AddCmd(Nudge(a_, 10, 0));
  machine->AddCmd(Nudge(b_, 0, 20));
  machine->AddCmd(std::make_unique<kCmdOffset>(&drawing_, PathOf(99), 5, 5));  // no such shape
  machine->AddCmd(Nudge(c_, 7, 7));
  EXPECT_EQ(drawing_.RunAction(std::move(machine), context_), 0);
  EXPECT_EQ(Record(drawing_), before);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
  EXPECT_TRUE(recorder_->notices.empty());
}

TEST_F(CmdMachineTest, AFailedRunWithAnInsertionGivesBackTheIdAndTheAreaCounter) {
  for (const wchar_t* counter : {L"", L"7"}) {
    drawing_.SetProperty(kCmdAddShape::kPropAreaCounter, counter);
    const auto before = Record(drawing_);
    auto tag = std::make_unique<kRectShape>(LRect{0, 10, 10, 0}, L"T");
    tag->SetProperty(21, L"TAG");
    tag->SetProperty(22, L"AREA");
    auto machine = std::make_unique<kCmdMachine>(&drawing_);
    machine->AddCmd(std::make_unique<kCmdAddShape>(&drawing_, ShapeIdPath{layer_->GetId(), 0},
                                                   std::move(tag), 1, 1));
    machine->AddCmd(std::make_unique<kCmdOffset>(&drawing_, PathOf(99), 5, 5));  // fails
    EXPECT_EQ(drawing_.RunAction(std::move(machine), context_), 0);
    EXPECT_EQ(Record(drawing_), before) << counter;
    // The next shape still gets the id the failed insertion had.
    EXPECT_EQ(Add(LRect{}, L"N"), c_ + 1);
    std::int32_t next = 0;
    layer_->RemoveShapeAt(c_ + 1, next);
    layer_->Manager().SetLastId(static_cast<std::uint32_t>(c_));
  }
}

TEST_F(CmdMachineTest, ADeletionInARecentredActionSurvivesUndoRedoUndo) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  auto machine = std::make_unique<kCmdMachine>(&drawing_);
  machine->AddCmd(std::make_unique<kCmdDelete>(&drawing_, PathOf(a_)));
  machine->AddCmd(Nudge(c_, 8388609 - 500, 0));
  ASSERT_EQ(drawing_.RunAction(std::move(machine), context_), 1);
  ASSERT_TRUE(drawing_.History().Qry_Machine(0)->Qry_Recentred());
  const auto before = Settings(drawing_);
  Undo();
  ASSERT_NE(Shape(a_), nullptr);
  Redo();
  EXPECT_EQ(Shape(a_), nullptr);
  EXPECT_EQ(Settings(drawing_), before);
  Undo();
  ASSERT_NE(Shape(a_), nullptr);
  EXPECT_EQ(Shape(a_)->text, L"A");
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(CmdMachineTest, RunOrderAndTheFirstDeferredCommandOnly) {
  kCmdMachine machine(&drawing_);
  machine.AddCmd(Probe("d1", false, true));
  machine.AddCmd(Probe("a"));
  machine.AddCmd(Probe("d2", false, true));
  machine.AddCmd(Probe("b"));
  EXPECT_EQ(machine.Run(context_), 1);
  EXPECT_EQ(log_, (Log{"do a", "do b", "do d1"}));
  log_.clear();
  machine.Undo(context_);
  EXPECT_EQ(log_, (Log{"undo b", "undo a", "do d1"}));
}

TEST_F(CmdMachineTest, AFailureStopsTheRunUndoesAndStillRunsTheDeferredCommand) {
  kCmdMachine machine(&drawing_);
  machine.AddCmd(Probe("a"));
  machine.AddCmd(Probe("b"));
  machine.AddCmd(Probe("x", true));
  machine.AddCmd(Probe("c"));
  machine.AddCmd(Probe("d", false, true));
  EXPECT_EQ(machine.Run(context_), 0);
  EXPECT_EQ(log_, (Log{"do a", "do b", "do x", "undo b", "undo a", "do d"}));
}

TEST_F(CmdMachineTest, DeferredCommandsAloneMakeAnActionOnFormsOnly) {
  struct Case {
    int kind;
    int result;
    Log log;
  } cases[] = {{3, 0, {}}, {2, 0, {}}, {1, 1, {"do d"}}};
  for (const Case& c : cases) {
    log_.clear();
    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    kCmdMachine machine(&drawing_);
    machine.AddCmd(Probe("d", false, true));
    EXPECT_EQ(machine.Run(context_), c.result) << c.kind;
    EXPECT_EQ(log_, c.log) << c.kind;
  }
  kCmdMachine empty(&drawing_);
  EXPECT_EQ(empty.Run(context_), 0);
}

TEST_F(CmdMachineTest, MoreThanAHundredCommandsShowProgressAndLockTheWindow) {
  struct Case {
    int count;
    std::vector<int> ranges;
    std::vector<bool> locks;
  } cases[] = {{100, {}, {}}, {101, {101}, {true, false}}};
  for (const Case& c : cases) {
    recorder_->progressRanges.clear();
    recorder_->progressSteps = 0;
    window_.locks.clear();
    kCmdMachine machine(&drawing_);
    for (int i = 0; i < c.count; ++i) machine.AddCmd(Probe("p"));
    EXPECT_EQ(machine.Run(context_), 1);
    EXPECT_EQ(recorder_->progressRanges, c.ranges) << c.count;
    EXPECT_EQ(recorder_->progressSteps, c.ranges.empty() ? 0 : c.count) << c.count;
    EXPECT_EQ(recorder_->progressOpen, 0);
    EXPECT_EQ(window_.locks, c.locks) << c.count;
  }
}

TEST_F(CmdMachineTest, ARunNotifiesTheFrameWithTheExtentsAndMarksTheDocument) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  ASSERT_EQ(Act(Nudge(a_, 10, 0)), 1);
  ASSERT_EQ(recorder_->notices.size(), 1u);
  EXPECT_TRUE(recorder_->notices[0].hasExtents);
  EXPECT_EQ(recorder_->notices[0].extents, (LRect{10, 100, 500, 0}));
  EXPECT_FALSE(recorder_->modified.empty());
  Undo();
  ASSERT_EQ(recorder_->notices.size(), 2u);
  EXPECT_EQ(recorder_->notices[1].extents, (LRect{0, 100, 500, 0}));
}

TEST_F(CmdMachineTest, KindThreeGetsNoLayoutButStillNotifies) {
  // Kind 3 is the fixture's kind: no refresh command, nothing marked modified by the run.
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 3);
  ASSERT_EQ(Act(Nudge(a_, 10, 0)), 1);
  EXPECT_TRUE(recorder_->modified.empty());
  EXPECT_EQ(recorder_->notices.size(), 1u);
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  ASSERT_EQ(Act(Nudge(b_, 10, 0)), 1);
  EXPECT_FALSE(recorder_->modified.empty());
}

TEST_F(CmdMachineTest, FormsNotifyWithoutExtents) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 1);
  ASSERT_EQ(Act(Nudge(a_, 10, 0)), 1);
  ASSERT_EQ(recorder_->notices.size(), 1u);
  EXPECT_FALSE(recorder_->notices[0].hasExtents);
}

TEST_F(CmdMachineTest, AnOversizedDiagramIsRecentredAndUndoRedoRestoreIt) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  const auto before = Settings(drawing_);
  // C's right edge goes to 8388609, one past half the largest coordinate.
  ASSERT_EQ(Act(Nudge(c_, 8388609 - 500, 0)), 1);
  kCmdMachine* machine = drawing_.History().Qry_Machine(0);
  ASSERT_TRUE(machine->Qry_Recentred());
  // The extents (0 .. 8388609, 0 .. 100) now have their centre at the origin.
  const LRect extents = drawing_.Qry_ExtentRect(dc_.get(), 0);
  EXPECT_EQ(extents.left + (extents.right - extents.left) / 2, 0);
  EXPECT_EQ(extents.bottom + (extents.top - extents.bottom) / 2, 0);
  EXPECT_EQ(drawing_.FindLayerByName(kCmdMachine::kTempLayerName), nullptr);
  EXPECT_EQ(drawing_.Qry_ActiveLayerName(), L"Symbols");
  const auto after = Settings(drawing_);
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
  Redo();
  EXPECT_EQ(Settings(drawing_), after);
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
}

TEST_F(CmdMachineTest, ADiagramWiderThanTheCoordinateSpanIsRescaled) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  ASSERT_EQ(Act(Nudge(c_, 20000000, 0)), 1);
  // Width 20000500: the value 100 becomes round(100 * 0.9 * 16777216 / 20000500) = 75.
  EXPECT_EQ(drawing_.Qry_Scale().divisor, 75);
  EXPECT_EQ(dc_->scale.divisor, 75);
  const LRect extents = drawing_.Qry_ExtentRect(dc_.get(), 0);
  EXPECT_LE(extents.right - extents.left, 16777216);
  Undo();
  EXPECT_EQ(drawing_.Qry_Scale().divisor, 100);
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 100, 500, 0}));
}

TEST_F(CmdMachineTest, TheRescaledValueIsNeverBelowOne) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 2);
  drawing_.SetScale(kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 1));
  ASSERT_EQ(Act(Nudge(c_, 2000000000, 0)), 1);
  EXPECT_EQ(drawing_.Qry_Scale().divisor, 1);
}

TEST_F(CmdMachineTest, TextZoomOffLeavesTheZoomPairAlone) {
  fw::Profile::SetPath(tree_.WriteFile("off.ini", "[Visual]\nTextZoom=0\n"));
  settings_ = std::make_unique<CKVSettings>();
  dc_->fontScale = 2.5;
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 1);
  kCmdMachine::ApplyTextZoom(context_);
  EXPECT_EQ(dc_->fontScale, 2.5);
}

TEST_F(CmdMachineTest, FormsZoomTextByOne) {
  drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 1);
  dc_->fontScale = 2.5;
  dc_->secondScale = 2.5;
  const int repaints = window_.fullRepaints;
  kCmdMachine::ApplyTextZoom(context_);
  EXPECT_EQ(dc_->fontScale, 1.0);
  EXPECT_EQ(dc_->secondScale, 1.0);
  EXPECT_EQ(window_.fullRepaints, repaints);
}

TEST_F(CmdMachineTest, ThePathFollowsPushesAndPops) {
  kCmdMachine machine(&drawing_);
  EXPECT_EQ(machine.Qry_PathIndex(), -1);
  EXPECT_EQ(machine.Qry_Layer(), nullptr);
  machine.PushPath(layer_->GetId());
  machine.PushPath(7);
  EXPECT_EQ(machine.Qry_Path(), (ShapeIdPath{layer_->GetId(), 7}));
  machine.PopPath();
  machine.PushPath(8);
  EXPECT_EQ(machine.Qry_Path(), (ShapeIdPath{layer_->GetId(), 8}));
  EXPECT_EQ(machine.Qry_Layer(), layer_);
  EXPECT_EQ(machine.Qry_Label(), L"");
}

// ---- History ----

TEST_F(CmdMachineTest, MenuTextsOfAFreshHistoryAndAfterSteps) {
  std::wstring undo;
  std::wstring redo;
  EXPECT_EQ(drawing_.History().Qry_UndoText(undo), 0);
  EXPECT_EQ(drawing_.History().Qry_RedoText(redo), 0);
  EXPECT_EQ(undo, L"&Undo the last action.");
  EXPECT_EQ(redo, L"&Redo the previously undone action.");
  Act(Nudge(a_, 1, 0));
  EXPECT_EQ(drawing_.History().Qry_UndoPosition(), 0);
  EXPECT_EQ(drawing_.History().Qry_UndoText(undo), 1);
  EXPECT_EQ(undo, L"&Undo Move Shape.");
  Undo();
  EXPECT_EQ(drawing_.History().Qry_UndoPosition(), 1);
  EXPECT_EQ(drawing_.History().Qry_RedoText(redo), 1);
  EXPECT_EQ(redo, L"&Redo Move Shape.");
  // A machine without a label falls back to the strings.
  Act(Probe("unlabelled"));
  EXPECT_EQ(drawing_.History().Qry_UndoText(undo), 1);
  EXPECT_EQ(undo, L"&Undo the last action.");
  EXPECT_TRUE(drawing_.Qry_IsCommandEnabled(kDrawing::kCmdUndo, &undo));
  EXPECT_FALSE(drawing_.Qry_IsCommandEnabled(kDrawing::kCmdRedo, &redo));
}

TEST_F(CmdMachineTest, ANewActionAfterAnUndoDropsTheUndoneOneWithoutMerging) {
  Act(Nudge(a_, 10, 0));
  Undo();
  Act(Nudge(a_, 10, 0));
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  EXPECT_EQ(drawing_.History().Qry_UndoPosition(), 0);
  // The next right nudge merges again.
  Act(Nudge(a_, 10, 0));
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  Undo();
  EXPECT_EQ(Shape(a_)->rect, (LRect{0, 100, 100, 0}));
}

TEST_F(CmdMachineTest, TheHundredAndFirstActionDropsTheOldest) {
  for (int i = 0; i < 101; ++i) Act(Nudge(i % 2 == 0 ? a_ : b_, 1, 0));
  EXPECT_EQ(drawing_.History().Qry_Count(), 100u);
  for (int i = 0; i < 100; ++i) Undo();
  // A's first nudge is gone; the other fifty are undone.
  EXPECT_EQ(Shape(a_)->rect, (LRect{1, 100, 101, 0}));
  EXPECT_EQ(Shape(b_)->rect, (LRect{200, 100, 300, 0}));
  std::wstring text;
  EXPECT_EQ(drawing_.History().Qry_UndoText(text), 0);
}

TEST_F(CmdMachineTest, AMergeTakesOverTheFirstDeferredCommandWhenTheOlderHasNone) {
  auto first = std::make_unique<kCmdMachine>(&drawing_);
  first->AddCmd(Nudge(a_, 10, 0));
  ASSERT_EQ(drawing_.RunAction(std::move(first), context_), 1);
  auto second = std::make_unique<kCmdMachine>(&drawing_);
  second->AddCmd(Nudge(a_, 10, 0));
  second->AddCmd(Probe("d1", false, true));
  second->AddCmd(Probe("d2", false, true));
  ASSERT_EQ(drawing_.RunAction(std::move(second), context_), 1);
  ASSERT_EQ(drawing_.History().Qry_Count(), 1u);
  kCmdMachine* merged = drawing_.History().Qry_Machine(0);
  ASSERT_EQ(merged->Deferred().size(), 1u);
  log_.clear();
  Undo();
  EXPECT_EQ(log_, (Log{"do d1"}));
  EXPECT_EQ(Shape(a_)->rect, (LRect{0, 100, 100, 0}));
}

TEST_F(CmdMachineTest, UndoAndRedoCommandsOfTheDrawingAndTheChangeStamps) {
  Act(Nudge(a_, 10, 0));
  const std::uint32_t counter = drawing_.History().Qry_ChangeCounter();
  event_cmd undo(&context_, kDrawing::kCmdUndo);
  EXPECT_EQ(drawing_.Exec_EditorCommand(undo), 1);
  EXPECT_EQ(Shape(a_)->rect, (LRect{0, 100, 100, 0}));
  event_cmd redo(&context_, kDrawing::kCmdRedo);
  EXPECT_EQ(drawing_.Exec_EditorCommand(redo), 1);
  EXPECT_EQ(Shape(a_)->rect, (LRect{10, 100, 110, 0}));
  EXPECT_EQ(drawing_.History().Qry_ChangeCounter(), counter + 2);
  // Stepping past either end changes nothing but the stamps.
  EXPECT_EQ(drawing_.Exec_EditorCommand(redo), 1);
  EXPECT_EQ(Shape(a_)->rect, (LRect{10, 100, 110, 0}));
  EXPECT_EQ(drawing_.History().Qry_ChangeCounter(), counter + 3);
}

TEST_F(CmdMachineTest, ARedoThatCannotRunKeepsItsPlace) {
  Act(Nudge(a_, 10, 0));
  Undo();
  // A's container goes away behind the history's back.
  std::int32_t next = 0;
  auto removed = layer_->RemoveShapeAt(a_, next);
  Redo();
  EXPECT_EQ(drawing_.History().Qry_UndoPosition(), 1);
  std::wstring text;
  EXPECT_EQ(drawing_.History().Qry_RedoText(text), 1);
}

}  // namespace
}  // namespace model_cmd_cmd_machine_test
