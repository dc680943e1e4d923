// Tests of the shape commands run through the machine and the history: deletion, moves and
// their merging, turns, insertion with area tags, text edits, order and selection.
#include <functional>

#include "model/DocumentHooks.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdDrag.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/CmdSelectShape.h"
#include "model/cmd/CmdSendToBack.h"
#include "model/cmd/CmdTransform.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/WrkBk.h"
#include "EditorFixture.h"

namespace model_cmd_shape_commands_test {
namespace {

using ShapeCommandsTest = EditorTest;

TEST_F(ShapeCommandsTest, DeletingAndUndoingRestoresOrderAndId) {
  ASSERT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(b_))), 1);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"C"}));
  Undo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  ASSERT_NE(Shape(b_), nullptr);
  EXPECT_EQ(Shape(b_)->text, L"B");
}

TEST_F(ShapeCommandsTest, UndoingADeletionAfterTheFollowerWentPutsTheShapeLast) {
  ASSERT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(b_))), 1);
  // C, which followed B, goes in a second action that is not undone.
  ASSERT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(c_))), 1);
  kCmdDelete* first = nullptr;
  {
    // Undo B's deletion alone through its machine.
    kCmdMachine* older = drawing_.History().Qry_Machine(1);
    ASSERT_NE(older, nullptr);
    first = dynamic_cast<kCmdDelete*>(older->Commands().front().get());
    ASSERT_NE(first, nullptr);
    first->Undo(context_);
  }
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(Shape(b_)->text, L"B");
}

TEST_F(ShapeCommandsTest, DeletingAMissingShapeFailsAndIsNotKept) {
  EXPECT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(99))), 0);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
  EXPECT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, ShapeIdPath{77, a_})), 0);
}

// An arrow key on a selection (a locked shape, many shapes or few, a shape on another layer
// left alone) moves it in one command that does, undoes and redoes exactly what a move command
// per shape did: the shapes, the repaints, the notices and the modified marks.
TEST_F(ShapeCommandsTest, ASelectionNudgeIsOneCommandActingAsAMovePerShape) {
  constexpr int kRight = 0x27;
  kLayer* other = drawing_.AddLayer(std::make_unique<kLayer>(L"Other"));
  other->AddShape(std::make_unique<kRectShape>(LRect{0, 50, 50, 0}, L"O"), 0);
  const std::int32_t locked = Add(LRect{800, 100, 900, 0}, L"L");
  Shape(locked)->SetFlags(Shape(locked)->GetFlags() | kShape::kFlagPositionLocked);

  // Every shape's text and rect, layer by layer.
  const auto shapes = [&] {
    std::vector<std::pair<std::wstring, LRect>> all;
    for (kLayer* layer : {layer_, other}) {
      for (const auto& member : layer->Manager().Members()) {
        all.emplace_back(member->Qry_Text(), member->Qry_BoundRect());
      }
    }
    return all;
  };
  struct Outcome {
    std::vector<std::pair<std::wstring, LRect>> moved, undone, redone;
    std::vector<fw::Rect> repaints;
    std::size_t notices = 0;
    std::size_t marks = 0;
    std::size_t commands = 0;
  };
  // The action, undone, redone and undone again.
  const auto run = [&](const std::function<int()>& act) {
    Outcome out;
    window_.invalidated.clear();
    const std::size_t notices = recorder_->notices.size();
    const std::size_t marks = recorder_->modified.size();
    EXPECT_EQ(act(), 1);
    out.moved = shapes();
    out.commands = drawing_.History().Qry_Machine(0)->Commands().size();
    Undo();
    out.undone = shapes();
    Redo();
    out.redone = shapes();
    Undo();
    drawing_.History().Clear();
    out.repaints = window_.invalidated;
    out.notices = recorder_->notices.size() - notices;
    out.marks = recorder_->modified.size() - marks;
    return out;
  };

  // Above 100 shapes the repaints are gathered into one rect.
  for (int extra : {0, 150}) {
    SCOPED_TRACE(extra);
    for (int i = 0; i < extra; ++i) Add(LRect{i * 10, -100, i * 10 + 5, -200}, L"X");
    kShapeManager& manager = layer_->Manager();
    manager.DeselectAll(context_);
    for (const auto& member : manager.Members()) {
      if (member->Qry_Id() != c_) manager.Select(*member);
    }
    const auto start = shapes();

    const Outcome perShape = run([&] {
      auto machine = std::make_unique<kCmdMachine>(&drawing_);
      for (std::int32_t id : manager.Selection()) {
        if (id != locked) {
          machine->AddCmd(std::make_unique<kCmdOffset>(&drawing_, PathOf(id), 1, 0));
        }
      }
      return drawing_.RunAction(std::move(machine), context_);
    });
    const Outcome byKey = run([&] {
      event_keyboard key(&context_, event_keyboard::kKeyDown, kRight, 1, 0);
      return drawing_.DispatchKeyboard(key);
    });
    EXPECT_EQ(shapes(), start);

    EXPECT_EQ(byKey.commands, 1u);
    EXPECT_NE(byKey.moved, start);
    EXPECT_EQ(byKey.moved, perShape.moved);
    EXPECT_EQ(byKey.undone, start);
    EXPECT_EQ(byKey.redone, perShape.moved);
    EXPECT_EQ(byKey.repaints, perShape.repaints);
    EXPECT_EQ(byKey.notices, perShape.notices);
    EXPECT_EQ(byKey.marks, perShape.marks);
    EXPECT_GT(byKey.notices, 0u);
    EXPECT_GT(byKey.marks, 0u);
  }
  EXPECT_EQ(Shape(locked)->rect, (LRect{800, 100, 900, 0}));
}

// Two nudges of the same selection merge into one step as those of one shape do; a nudge of
// another selection does not.
TEST_F(ShapeCommandsTest, SelectionNudgesMergeLikeThoseOfOneShape) {
  constexpr int kRight = 0x27;
  constexpr int kUp = 0x26;
  kShapeManager& manager = layer_->Manager();
  const auto key = [&](int code) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    return drawing_.DispatchKeyboard(event);
  };
  manager.Select(*Shape(a_));
  manager.Select(*Shape(b_));
  ASSERT_EQ(key(kRight), 1);
  ASSERT_EQ(key(kRight), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  ASSERT_EQ(key(kUp), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 2u);
  manager.Select(*Shape(c_));
  ASSERT_EQ(key(kUp), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 3u);
  EXPECT_EQ(Shape(a_)->rect, (LRect{2, 102, 102, 2}));
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 101, 500, 1}));
  for (int i = 0; i < 3; ++i) Undo();
  EXPECT_EQ(Shape(a_)->rect, (LRect{0, 100, 100, 0}));
  EXPECT_EQ(Shape(b_)->rect, (LRect{200, 100, 300, 0}));
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 100, 500, 0}));
}

// Nudges of one shape merge along one axis in one direction only.
TEST_F(ShapeCommandsTest, NudgesMergeByAxisAndDirection) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> moves;
    std::size_t actions;
  } cases[] = {
      {"three right", {{10, 0}, {10, 0}, {10, 0}}, 1}, {"right then up", {{10, 0}, {0, 10}}, 2},
      {"right then left", {{10, 0}, {-10, 0}}, 2},     {"diagonal", {{10, 10}, {10, 10}}, 2},
      {"three down", {{0, -5}, {0, -5}, {0, -5}}, 1},
  };
  for (const Case& c : cases) {
    drawing_.History().Clear();
    const std::int32_t id = Add(LRect{0, 10, 10, 0}, L"N");
    const LRect before = Shape(id)->rect;
    for (auto [dx, dy] : c.moves) {
      ASSERT_EQ(Act(std::make_unique<kCmdOffset>(&drawing_, PathOf(id), dx, dy)), 1) << c.name;
    }
    EXPECT_EQ(drawing_.History().Qry_Count(), c.actions) << c.name;
    for (std::size_t i = 0; i < c.actions; ++i) Undo();
    EXPECT_EQ(Shape(id)->rect, before) << c.name;
  }
}

// Keys travel from the drawing through the active layer to its selected shapes, which queue the
// moves; the drawing runs the action and keeps it.
TEST_F(ShapeCommandsTest, ArrowKeysOnTheDrawingMoveTheSelectionAndMerge) {
  constexpr int kRight = 0x27;
  constexpr int kUp = 0x26;
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().Select(*Shape(c_));
  for (int i = 0; i < 3; ++i) {
    event_keyboard right(&context_, event_keyboard::kKeyDown, kRight, 1, 0);
    EXPECT_EQ(drawing_.DispatchKeyboard(right), 1);
  }
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  EXPECT_EQ(Shape(a_)->rect, (LRect{3, 100, 103, 0}));
  EXPECT_EQ(Shape(c_)->rect, (LRect{403, 100, 503, 0}));
  EXPECT_EQ(Shape(b_)->rect, (LRect{200, 100, 300, 0}));
  event_keyboard up(&context_, event_keyboard::kKeyDown, kUp, 1, 0);
  EXPECT_EQ(drawing_.DispatchKeyboard(up), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 2u);
  Undo();
  Undo();
  EXPECT_EQ(Shape(a_)->rect, (LRect{0, 100, 100, 0}));
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 100, 500, 0}));
}

TEST_F(ShapeCommandsTest, DeleteKeyOnTheDrawingAndUndo) {
  constexpr int kDelete = 0x2E;
  layer_->Manager().Select(*Shape(b_));
  event_keyboard del(&context_, event_keyboard::kKeyDown, kDelete, 1, 0);
  EXPECT_EQ(drawing_.DispatchKeyboard(del), 1);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"C"}));
  event_cmd undo(&context_, kDrawing::kCmdUndo);
  drawing_.Exec_EditorCommand(undo);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_NE(Shape(b_), nullptr);
}

// A paste never reaches the layer's members: each would be inserted a second time.
TEST_F(ShapeCommandsTest, PasteOnTheDrawingDoesNotReinsertSelectedMembers) {
  layer_->Manager().Select(*Shape(b_));
  event_cmd paste(&context_, 57637);
  EXPECT_EQ(drawing_.Exec_EditorCommand(paste), 0);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(ShapeCommandsTest, AnAttributeCommandOnTheDrawingIsOneUndoableAction) {
  event_shapeAttrib set(&context_, L"SetProperty", L"", L"Pump", L"", 18, 0, nullptr);
  EXPECT_EQ(drawing_.ExecShapeCommand(set, PathOf(b_)), 1);
  EXPECT_EQ(Shape(b_)->Qry_Property(18), L"Pump");
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  Undo();
  EXPECT_EQ(Shape(b_)->Qry_Property(18), L"");
  event_shapeAttrib missing(&context_, L"SetProperty", L"", L"Pump", L"", 18, 0, nullptr);
  EXPECT_EQ(drawing_.ExecShapeCommand(missing, PathOf(99)), 0);
}

TEST_F(ShapeCommandsTest, MovesOfDifferentShapesDoNotMerge) {
  Act(std::make_unique<kCmdOffset>(&drawing_, PathOf(a_), 10, 0));
  Act(std::make_unique<kCmdOffset>(&drawing_, PathOf(b_), 10, 0));
  EXPECT_EQ(drawing_.History().Qry_Count(), 2u);
}

TEST_F(ShapeCommandsTest, PlacingAndDraggingAShapeLeavesOneAddAction) {
  auto placed = std::make_unique<kRectShape>(LRect{0, 50, 50, 0}, L"P");
  placed->SetStateFlags(placed->GetStateFlags() | kCmdAddShape::kStateJustPlaced);
  ShapeIdPath newPath{layer_->GetId(), 0};
  ASSERT_EQ(Act(std::make_unique<kCmdAddShape>(&drawing_, newPath, std::move(placed), 1, 1)), 1);
  const std::int32_t id = layer_->Manager().Members().back()->GetId();
  kRectShape* shape = Shape(id);
  auto before = kShape::CaptureState(*shape);
  shape->Offset(100, 0);
  ASSERT_EQ(Act(std::make_unique<kCmdDrag>(&drawing_, PathOf(id), std::move(before))), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  std::wstring text;
  drawing_.History().Qry_UndoText(text);
  EXPECT_EQ(text, L"&Undo Add Shape.");
  EXPECT_EQ(shape->GetStateFlags() & kCmdAddShape::kStateJustPlaced, 0u);
  Undo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  Redo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C", L"P"}));
  EXPECT_EQ(Shape(id)->text, L"P");
}

TEST_F(ShapeCommandsTest, ADragOfAShapeNotJustPlacedStaysItsOwnAction) {
  ShapeIdPath newPath{layer_->GetId(), 0};
  Act(std::make_unique<kCmdAddShape>(&drawing_, newPath,
                                     std::make_unique<kRectShape>(LRect{0, 5, 5, 0}, L"P"), 0, 0));
  const std::int32_t id = layer_->Manager().Members().back()->GetId();
  auto before = kShape::CaptureState(*Shape(id));
  Act(std::make_unique<kCmdDrag>(&drawing_, PathOf(id), std::move(before)));
  EXPECT_EQ(drawing_.History().Qry_Count(), 2u);
}

TEST_F(ShapeCommandsTest, AreaTagsAreNumberedAndUndoRedoKeepTheCounter) {
  const auto tag = [] {
    auto shape = std::make_unique<kRectShape>(LRect{0, 10, 10, 0}, L"");
    shape->SetProperty(21, L"tag");
    shape->SetProperty(22, L"Area");
    return shape;
  };
  ShapeIdPath newPath{layer_->GetId(), 0};
  Act(std::make_unique<kCmdAddShape>(&drawing_, newPath, tag(), 0, 0));
  Act(std::make_unique<kCmdAddShape>(&drawing_, newPath, tag(), 0, 0));
  EXPECT_EQ(drawing_.Qry_Property(kCmdAddShape::kPropAreaCounter), L"3");
  auto* second =
      dynamic_cast<kCmdAddShape*>(drawing_.History().Qry_Machine(0)->Commands().front().get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Qry_AreaNumber(), 2);
  Undo();
  EXPECT_EQ(drawing_.Qry_Property(kCmdAddShape::kPropAreaCounter), L"2");
  Redo();
  EXPECT_EQ(drawing_.Qry_Property(kCmdAddShape::kPropAreaCounter), L"3");
}

TEST_F(ShapeCommandsTest, TextEditsOfOneShapeUndoInOneStep) {
  const auto edit = [&](const wchar_t* text, const wchar_t* label) {
    auto before = kShape::SerializeToMemory(*Shape(a_));
    Shape(a_)->text = text;
    return Act(std::make_unique<kCmdMorphShape>(&drawing_, PathOf(a_), std::move(before), label));
  };
  edit(L"A1", L"Set Text.");
  edit(L"A12", L"Set Text.");
  edit(L"A123", L"Set Text.");
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  Undo();
  EXPECT_EQ(Shape(a_)->text, L"A");
  Redo();
  EXPECT_EQ(Shape(a_)->text, L"A123");
  // Other labels, or a name after a text, stay apart.
  edit(L"x", L"Set Name.");
  edit(L"y", L"Set Text.");
  edit(L"z", L"Set Color.");
  edit(L"w", L"Set Color.");
  EXPECT_EQ(drawing_.History().Qry_Count(), 5u);
}

TEST_F(ShapeCommandsTest, APositionChangeMadeOnTheShapeUndoesAndRedoes) {
  auto before = kShape::CaptureState(*Shape(c_));
  Shape(c_)->Offset(0, 50);
  ASSERT_EQ(
      Act(std::make_unique<kCmdMorphPosition>(&drawing_, PathOf(c_), std::move(before), L"Move")),
      1);
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 150, 500, 50}));
  Undo();
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 100, 500, 0}));
  Redo();
  EXPECT_EQ(Shape(c_)->rect, (LRect{400, 150, 500, 50}));
}

TEST_F(ShapeCommandsTest, TurningAShapeAndUndoing) {
  const LRect before = Shape(a_)->rect;
  ASSERT_EQ(
      Act(std::make_unique<kCmdRotate>(&drawing_, PathOf(a_), 3.141592653589793 / 2, SPoint(0, 0))),
      1);
  EXPECT_EQ(Shape(a_)->rect, (LRect{-100, 100, 0, 0}));
  Undo();
  EXPECT_EQ(Shape(a_)->rect, before);
  Redo();
  EXPECT_EQ(Shape(a_)->rect, (LRect{-100, 100, 0, 0}));
}

TEST_F(ShapeCommandsTest, TurningADeletedShapeSucceedsAndChangesNothing) {
  Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(a_)));
  const auto settings = Settings(drawing_);
  EXPECT_EQ(Act(std::make_unique<kCmdRotate>(&drawing_, PathOf(a_), 1.0, SPoint(0, 0))), 1);
  EXPECT_EQ(Settings(drawing_), settings);
}

TEST_F(ShapeCommandsTest, FlippingThroughATransform) {
  kMatrix mirror;
  mirror.SetMirrorAboutLine(SPoint(0, 0), SPoint(0, 10));
  ASSERT_EQ(Act(std::make_unique<kCmdTransform>(&drawing_, PathOf(b_), mirror, L"Flip")), 1);
  EXPECT_EQ(Shape(b_)->rect, (LRect{-300, 100, -200, 0}));
  Undo();
  EXPECT_EQ(Shape(b_)->rect, (LRect{200, 100, 300, 0}));
}

TEST_F(ShapeCommandsTest, OrderCommandsAndTheirUndo) {
  Act(std::make_unique<kCmdBringToFront>(&drawing_, PathOf(a_)));
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"B", L"C", L"A"}));
  Undo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  Act(std::make_unique<kCmdSendToBack>(&drawing_, PathOf(c_)));
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"C", L"A", L"B"}));
  Undo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  // The front member goes back to the end.
  Act(std::make_unique<kCmdBringToFront>(&drawing_, PathOf(c_)));
  Undo();
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(ShapeCommandsTest, SelectingThroughACommand) {
  layer_->Manager().Select(*Shape(a_));
  Act(std::make_unique<kCmdSelectShape>(&drawing_, PathOf(c_)));
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{c_}));
  Undo();
  EXPECT_TRUE(layer_->Manager().Selection().empty());
}

TEST_F(ShapeCommandsTest, CommandsRepaintTheShapeWithAMargin) {
  window_.invalidated.clear();
  Act(std::make_unique<kCmdOffset>(&drawing_, PathOf(a_), 10, 0));
  ASSERT_FALSE(window_.invalidated.empty());
  // A is (0, 100, 100, 0) before the move; y grows downward on the device.
  const fw::Rect first = window_.invalidated.front();
  EXPECT_EQ(first.left, -28);
  EXPECT_EQ(first.right, 128);
  EXPECT_EQ(first.top, -100 - 28);
  EXPECT_EQ(first.bottom, 28);
}

// An action over more shapes than the progress threshold repaints once per run and per undo,
// and its undo and redo put every shape exactly where it was.
TEST_F(ShapeCommandsTest, ALargeMoveRepaintsOnceAndUndoesExactly) {
  std::vector<std::int32_t> ids;
  std::vector<LRect> before;
  for (int i = 0; i < 150; ++i) {
    const std::int32_t x = (i % 15) * 200;
    const std::int32_t y = (i / 15) * 200 + 300;
    ids.push_back(Add(LRect{x, y + 100, x + 100, y}, L"S"));
  }
  for (const auto& member : layer_->Manager().Members()) before.push_back(member->Qry_BoundRect());
  auto machine = std::make_unique<kCmdMachine>(&drawing_);
  for (std::int32_t id : ids)
    machine->AddCmd(std::make_unique<kCmdOffset>(&drawing_, PathOf(id), 7, -3));
  window_.invalidated.clear();
  ASSERT_EQ(drawing_.RunAction(std::move(machine), context_), 1);
  ASSERT_EQ(window_.invalidated.size(), 1u);
  const fw::Rect area = window_.invalidated.front();
  // Shape 0 of the run before the move, the last one after it.
  EXPECT_EQ(area.left, -28);
  EXPECT_EQ(area.right, 14 * 200 + 100 + 7 + 28);
  EXPECT_EQ(area.top, -(9 * 200 + 300 + 100) - 28);
  EXPECT_EQ(area.bottom, -(300 - 3) + 28);
  const auto bounds = [this] {
    std::vector<LRect> out;
    for (const auto& member : layer_->Manager().Members()) out.push_back(member->Qry_BoundRect());
    return out;
  };
  std::vector<LRect> moved = before;
  for (std::size_t i = 3; i < moved.size(); ++i) {
    moved[i] =
        LRect{before[i].left + 7, before[i].top - 3, before[i].right + 7, before[i].bottom - 3};
  }
  EXPECT_EQ(bounds(), moved);
  window_.invalidated.clear();
  Undo();
  EXPECT_EQ(window_.invalidated.size(), 1u);
  EXPECT_EQ(bounds(), before);
  Redo();
  EXPECT_EQ(bounds(), moved);
  Undo();
  EXPECT_EQ(bounds(), before);
}

// A command that notifies a shape of a read-only case turns the context's dimming of inactive
// layers off first; a writable case keeps it.
TEST_F(ShapeCommandsTest, NoticesInAReadOnlyCaseTurnTheDimmingOff) {
  struct Case {
    const char* what;
    bool readOnly;
    std::int32_t dimming;
  };
  const Case cases[] = {{"read-only", true, 0}, {"writable", false, 1}};
  static bool readOnly = false;
  DocumentHooks& hooks = DocumentHooks::Get();
  const auto previous = hooks.isReadOnly;
  hooks.isReadOnly = [](kCaseDocument*) { return readOnly; };
  kWrkBk workbook;
  int document = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    readOnly = c.readOnly;
    dc_->document = &document;
    dc_->workbook = &workbook;
    dc_->sceneId = 1;
    dc_->grayInactiveLayers = 1;
    ASSERT_EQ(Act(std::make_unique<kCmdDelete>(&drawing_, PathOf(a_))), 1);
    EXPECT_EQ(dc_->grayInactiveLayers, c.dimming);
    Undo();
  }
  hooks.isReadOnly = previous;
  dc_->document = nullptr;
  dc_->workbook = nullptr;
  dc_->sceneId = 0;
}

TEST_F(ShapeCommandsTest, LabelsComeFromTheTextOrTheStringTable) {
  kCmdOffset byId(&drawing_, PathOf(a_), 1, 0);
  EXPECT_EQ(byId.Qry_Label(), L"Move Shape.");
  kCmdOffset byText(&drawing_, PathOf(a_), 1, 0, L"Align Left.");
  EXPECT_EQ(byText.Qry_Label(), L"Align Left.");
  kCmdSelectShape none(&drawing_, PathOf(a_));
  EXPECT_EQ(none.Qry_Label(), L"");
}

}  // namespace
}  // namespace model_cmd_shape_commands_test
