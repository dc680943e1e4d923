// The structure tool through the layer's input, as the editor window sends it: corners clicked
// clockwise, the snaps (15 degrees, closing, symmetry, alignment), Ctrl and Shift, Esc, Enter and
// the right button; a finished structure is one undoable action. A move of the plan and a turn by
// its rotation handle are one kCmdOffset and one kCmdRotate; clicks select its walls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/Line.h"
#include "model/shape/StructureHooks.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/EditorRecorders.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_structures_structure_tool_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;
constexpr int kCtrl = key_flags::kControl;
constexpr int kShift = key_flags::kShift;
constexpr int kImageSize = 400;
// One logical unit per pixel: the snap distance is the wall width, half of it the half snap.
constexpr std::int32_t kWallWidth = 10;

struct Base {
  SPoint start;
  SPoint end;
};

class StructureToolTest : public test::LayerMouseFixture {
 protected:
  StructureToolTest() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  using LayerMouseFixture::Mouse;
  void Mouse(int kind, int flags, const SPoint& point) { Mouse(kind, flags, point, point); }
  void Click(const SPoint& at, int flags = 0) {
    Mouse(event_mouse::kMove, flags, at);
    Mouse(event_mouse::kLeftDown, flags | kLeft, at);
    Mouse(event_mouse::kLeftUp, flags, at);
  }
  // The structure tool started, its walls kWallWidth wide.
  scStructure* StartTool() {
    event_cmd event(&context_, layer_cmd::kToolStructure);
    drawing_->Exec_EditorCommand(event);
    auto* tool = dynamic_cast<scStructure*>(layer_->Qry_ToolShape());
    if (tool != nullptr) tool->GetStyle().SetLineWeight(kWallWidth);
    return tool;
  }
  scStructure* Tool() { return dynamic_cast<scStructure*>(layer_->Qry_ToolShape()); }
  scStructure* Placed() { return LastShape<scStructure>(); }
  static std::vector<Base> Walls(const scStructure& structure) {
    std::vector<Base> walls;
    for (const auto& member : structure.Qry_Walls().Members()) {
      if (const auto* wall = dynamic_cast<const seWall*>(member.get())) {
        walls.push_back(
            {wall->Qry_BaseLine().Qry_StartPoint(), wall->Qry_BaseLine().Qry_EndPoint()});
      }
    }
    return walls;
  }
  // A 200 by 100 rectangle of walls on the layer, selected.
  scStructure* AddSelectedPlan() {
    std::unique_ptr<kShape> shape = StructureHooks::NewFromVertices(
        {SPoint(100, 250), SPoint(300, 250), SPoint(300, 150), SPoint(100, 150)}, 4);
    auto* plan = dynamic_cast<scStructure*>(shape.get());
    if (plan == nullptr) return nullptr;
    layer_->AddShape(std::move(shape), 0);
    layer_->Manager().Select(*plan);
    return plan;
  }
  // The commands of the last action (the history holds the newest first).
  const std::vector<std::unique_ptr<kCmd>>& LastCommands() {
    return drawing_->History().Qry_Machine(0)->Commands();
  }
};

// The corners of a clockwise rectangle (y up), the first wall horizontal.
const SPoint kA(100, 300);
const SPoint kB(300, 300);
const SPoint kC(300, 100);
const SPoint kD(100, 100);

// A length typed into property 42 while drawing resizes the wall just finished so that its own
// dimension line measures it; the rubber band moves along. The tool's own text resizes nothing.
TEST_F(StructureToolTest, ALengthTypedIntoPropertyFortyTwoResizesTheWallJustFinished) {
  ASSERT_NE(StartTool(), nullptr);
  for (const SPoint& corner : {kA, kB, kC}) Click(corner);
  const SPoint band(200, 100);
  Mouse(event_mouse::kMove, 0, band);
  scStructure* tool = Tool();
  ASSERT_NE(tool, nullptr);
  std::vector<seWall*> walls;
  for (const auto& member : tool->Qry_Walls().Members()) {
    if (auto* wall = dynamic_cast<seWall*>(member.get())) walls.push_back(wall);
  }
  ASSERT_EQ(walls.size(), 3u);
  seWall& previous = *walls[1];
  const olLn before = previous.Qry_BaseLine();
  // The tool's own text resizes nothing.
  Mouse(event_mouse::kMove, 0, band);
  EXPECT_EQ(previous.Qry_BaseLine().Qry_EndPoint(), before.Qry_EndPoint());

  // The lines are rebuilt by every change: the measure is read before the next event.
  const kStructDimLine* line = tool->OwnLengthDim(previous, *dc_);
  ASSERT_NE(line, nullptr);
  const double measured = line->Outline().Qry_Length();
  const auto wanted = static_cast<std::int32_t>(std::lround(measured)) + 40;
  const std::wstring typed = dc_->scale.FormatLuForUser(wanted);
  // What the text reads back as in the drawing's units.
  std::int32_t length = 0;
  ASSERT_TRUE(dc_->scale.ParseLengthText(typed, length));
  tool->SetProperty(scStructure::kPropLastWallLen, typed);
  Mouse(event_mouse::kMove, 0, band);
  EXPECT_EQ(previous.Qry_BaseLine().Qry_StartPoint(), before.Qry_StartPoint());
  EXPECT_NEAR(previous.Qry_BaseLine().Qry_Length(), before.Qry_Length() + (length - measured), 1.0);
  EXPECT_EQ(walls[2]->Qry_BaseLine().Qry_StartPoint(), previous.Qry_BaseLine().Qry_EndPoint());
  // Applied once: the next event leaves the wall as it is.
  const olLn resized = previous.Qry_BaseLine();
  Mouse(event_mouse::kMove, 0, band);
  EXPECT_EQ(previous.Qry_BaseLine().Qry_EndPoint(), resized.Qry_EndPoint());
}

TEST_F(StructureToolTest, ARectangleDrawnClockwiseClosesOnTheClosingSnapInOneAction) {
  ASSERT_NE(StartTool(), nullptr);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  for (const SPoint& corner : {kA, kB, kC, kD}) Click(corner);
  // Within the snap distance of the start: the rubber band ends level with the first wall.
  Mouse(event_mouse::kMove, 0, SPoint(101, 297));
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Walls(*Tool()).back().end, kA);
  Mouse(event_mouse::kLeftDown, kLeft, SPoint(101, 297));
  Mouse(event_mouse::kLeftUp, 0, SPoint(101, 297));

  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Actions(), actions + 1);
  scStructure* placed = Placed();
  ASSERT_NE(placed, nullptr);
  const std::vector<Base> walls = Walls(*placed);
  const SPoint corners[] = {kA, kB, kC, kD};
  ASSERT_EQ(walls.size(), 4u);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(walls[i].start, corners[i]);
    EXPECT_EQ(walls[i].end, corners[(i + 1) % 4]);
  }
  EXPECT_TRUE(placed->Qry_Property(scStructure::kPropLastWallLen).empty());

  const std::vector<std::uint8_t> after = Bytes();
  drawing_->History().Undo(context_);
  EXPECT_EQ(Bytes(), before);
  drawing_->History().Redo(context_);
  EXPECT_EQ(Bytes(), after);
}

TEST_F(StructureToolTest, TheGesturesWhileDrawing) {
  enum Step { kClick, kMove, kCancel, kRight, kEnter, kShiftClick };
  struct Act {
    Step step;
    SPoint at;
    int flags = 0;
  };
  struct Case {
    const char* name;
    std::vector<Act> acts;
    bool placed;             // finished and added; else still drawing unless cancelled
    bool cancelled;          // no tool and nothing added
    std::vector<Base> want;  // the walls of the tool or the placed structure
  };
  const Case cases[] = {
      {"Esc after the first click removes nothing",
       {{kClick, kA}, {kMove, SPoint(200, 300)}, {kCancel, SPoint(200, 300)}},
       false,
       false,
       {{kA, SPoint(200, 300)}}},
      {"Esc with three walls: the second wall follows the mouse again",
       {{kClick, kA},
        {kClick, kB},
        {kClick, kC},
        {kMove, SPoint(250, 100)},
        {kCancel, SPoint(300, 150)}},
       false,
       false,
       {{kA, kB}, {kB, SPoint(300, 150)}}},
      {"the 15-degree snap levels the rubber band",
       {{kClick, kA}, {kMove, SPoint(200, 302)}},
       false,
       false,
       {{kA, SPoint(200, 300)}}},
      {"Ctrl turns the 15-degree snap off",
       {{kClick, kA}, {kMove, SPoint(200, 302), kCtrl}},
       false,
       false,
       {{kA, SPoint(200, 302)}}},
      {"Shift turns the closing snap off, the 15-degree snap stays",
       {{kClick, kA},
        {kClick, kB},
        {kClick, kC},
        {kClick, kD},
        {kShiftClick, SPoint(101, 297), kShift}},
       false,
       false,
       // The button-down starts a new rubber band that the button-up stretches.
       {{kA, kB},
        {kB, kC},
        {kC, kD},
        {kD, SPoint(100, 297)},
        {SPoint(100, 297), SPoint(101, 297)}}},
      {"the alignment snap lines the rubber band up with the first wall's start",
       {{kClick, kA}, {kClick, kB}, {kClick, kC}, {kMove, SPoint(103, 100)}},
       false,
       false,
       {{kA, kB}, {kB, kC}, {kC, kD}}},
      {"the symmetry snap mirrors the wall three back about the wall one back",
       {{kClick, kA},
        {kClick, SPoint(200, 300)},
        {kClick, SPoint(200, 250)},
        {kClick, SPoint(300, 250)},
        {kClick, SPoint(300, 150)},
        {kMove, SPoint(202, 150)}},
       false,
       false,
       {{kA, SPoint(200, 300)},
        {SPoint(200, 300), SPoint(200, 250)},
        {SPoint(200, 250), SPoint(300, 250)},
        {SPoint(300, 250), SPoint(300, 150)},
        {SPoint(300, 150), SPoint(200, 150)}}},
      {"a right click after one real wall cancels",
       {{kClick, kA}, {kClick, kB}, {kMove, SPoint(300, 200)}, {kRight, SPoint(300, 200)}},
       false,
       true,
       {}},
      {"a right click after two real walls finishes an open structure",
       {{kClick, kA},
        {kClick, kB},
        {kClick, kC},
        {kMove, SPoint(200, 100)},
        {kRight, SPoint(200, 100)}},
       true,
       false,
       {{kA, kB}, {kB, kC}}},
      {"Enter after two real walls finishes as well",
       {{kClick, kA}, {kClick, kB}, {kClick, kC}, {kEnter, SPoint(200, 100)}},
       true,
       false,
       {{kA, kB}, {kB, kC}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    ASSERT_NE(StartTool(), nullptr);
    const std::size_t actions = Actions();
    for (const Act& act : c.acts) {
      switch (act.step) {
        case kClick:
        case kShiftClick:
          Click(act.at, act.flags);
          break;
        case kMove:
          Mouse(event_mouse::kMove, act.flags, act.at);
          break;
        case kCancel:
          Mouse(event_mouse::kCancel, 0, act.at);
          break;
        case kRight:
          Mouse(event_mouse::kRightUp, 0, act.at);
          break;
        case kEnter:
          Mouse(event_mouse::kEnter, 0, act.at);
          break;
      }
    }
    const scStructure* shown = c.placed ? Placed() : Tool();
    if (c.cancelled) {
      EXPECT_EQ(Tool(), nullptr);
      EXPECT_EQ(layer_->Manager().GetCount(), 0u);
      EXPECT_EQ(Actions(), actions);
      continue;
    }
    EXPECT_EQ(Actions(), actions + (c.placed ? 1u : 0u));
    ASSERT_NE(shown, nullptr);
    const std::vector<Base> walls = Walls(*shown);
    ASSERT_EQ(walls.size(), c.want.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(walls[i].start, c.want[i].start);
      EXPECT_EQ(walls[i].end, c.want[i].end);
    }
    if (Tool() != nullptr) layer_->EndTool();
  }
}

TEST_F(StructureToolTest, TheToolsStructureTakesTheWallWidthSetting) {
  const struct {
    const char* name;
    const char* ini;
    const wchar_t* width;
  } cases[] = {
      {"default", "", L"6 in"},
      {"set", "[StructDefaults]\nWallWidth=9 in\n", L"9 in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fw::Profile::SetPath(tree_.WriteFile(std::string(c.name) + ".ini", c.ini));
    settings_ = std::make_unique<CKVSettings>();
    event_cmd event(&context_, layer_cmd::kToolStructure);
    drawing_->Exec_EditorCommand(event);
    auto* tool = dynamic_cast<scStructure*>(layer_->Qry_ToolShape());
    ASSERT_NE(tool, nullptr);
    std::int32_t want = 0;
    ASSERT_TRUE(scale_.ParseLengthSettingText(c.width, want));
    EXPECT_EQ(tool->GetStyle().Qry_LineWeight(), want);
    EXPECT_EQ(tool->Qry_ToolMessage(), ids::strings::kStructureToolMessage);
    layer_->EndTool();
  }
}

TEST_F(StructureToolTest, TheSizeTextGivesTheAngleBetweenTheLastTwoWalls) {
  ASSERT_NE(StartTool(), nullptr);
  Click(kA);
  Click(kB);
  Mouse(event_mouse::kMove, 0, kC);
  std::wostringstream out;
  Tool()->WriteSizeText(out, &scale_, 0);
  // The test's strings are their ids.
  EXPECT_EQ(out.str(),
            L"#5701"
            L"90"
            L"#5722");
}

TEST_F(StructureToolTest, AMoveAndATurnByTheHandleAreOneCommandEach) {
  scStructure* plan = AddSelectedPlan();
  ASSERT_NE(plan, nullptr);
  const SPoint centre(200, 200);

  // A move of the plan's inside: only the frame follows, the command moves the walls.
  std::vector<std::uint8_t> before = Bytes();
  std::size_t actions = Actions();
  Drag(centre, SPoint(240, 170));
  ASSERT_EQ(Actions(), actions + 1);
  ASSERT_EQ(LastCommands().size(), 1u);
  const auto* offset = dynamic_cast<const kCmdOffset*>(LastCommands().front().get());
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->Qry_Dx(), 40);
  EXPECT_EQ(offset->Qry_Dy(), -30);
  EXPECT_EQ(Walls(*plan).front().start, SPoint(140, 220));
  EXPECT_FALSE(plan->Qry_IsTracking());
  std::vector<std::uint8_t> after = Bytes();
  drawing_->History().Undo(context_);
  EXPECT_EQ(Bytes(), before);
  drawing_->History().Redo(context_);
  EXPECT_EQ(Bytes(), after);

  // A turn by the rotation handle to just off straight down: a quarter turn.
  before = Bytes();
  actions = Actions();
  const LRect bound = plan->Qry_BoundRect();
  const SPoint pivot((bound.left + bound.right) / 2, (bound.top + bound.bottom) / 2);
  plan->GetStyle().EnsureHandleCache(*plan, *dc_);
  ASSERT_NE(plan->Qry_MarkerPoint(), nullptr);
  const SPoint handle = *plan->Qry_MarkerPoint();
  Drag(handle, SPoint(pivot.x + 1, pivot.y - 120));
  ASSERT_EQ(Actions(), actions + 1);
  ASSERT_EQ(LastCommands().size(), 1u);
  EXPECT_NE(dynamic_cast<const kCmdRotate*>(LastCommands().front().get()), nullptr);
  const double quarters = plan->Qry_Angle() / (std::numbers::pi / 2);
  // The angle constants carry eight decimals.
  EXPECT_NEAR(quarters, std::round(quarters), 1e-6);
  EXPECT_NE(std::lround(quarters) % 4, 0);
  // Upright again: the frame's width and height have changed places.
  const LRect turned = plan->Qry_BoundRect();
  EXPECT_NEAR(turned.right - turned.left, bound.top - bound.bottom, 1);
  EXPECT_NEAR(turned.top - turned.bottom, bound.right - bound.left, 1);
  after = Bytes();
  drawing_->History().Undo(context_);
  EXPECT_EQ(Bytes(), before);
  drawing_->History().Redo(context_);
  EXPECT_EQ(Bytes(), after);
}

TEST_F(StructureToolTest, AClickSelectsTheWallUnderItAndAgainChangesNothing) {
  scStructure* plan = AddSelectedPlan();
  ASSERT_NE(plan, nullptr);
  const std::size_t actions = Actions();
  const struct {
    const char* name;
    SPoint at;
    int wantWall;  // index into the walls, -1 for none
  } cases[] = {
      {"the top wall", SPoint(200, 250), 0},
      {"the same wall again", SPoint(210, 250), 0},
      {"the right wall", SPoint(300, 200), 1},
      {"the inside: no wall", SPoint(200, 200), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.at);
    const kShape* focused = plan->Qry_FocusedElement();
    if (c.wantWall < 0) {
      EXPECT_EQ(focused, nullptr);
      continue;
    }
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, plan->Qry_Walls().Members()[static_cast<std::size_t>(c.wantWall)].get());
    EXPECT_EQ(plan->Qry_Walls().Selection().size(), 1u);
  }
  EXPECT_EQ(Actions(), actions);
}

TEST_F(StructureToolTest, ACtrlDragHandsTheWallUnderItOverAsATool) {
  scStructure* plan = AddSelectedPlan();
  ASSERT_NE(plan, nullptr);
  const std::size_t actions = Actions();
  const struct {
    const char* name;
    SPoint from;
    const wchar_t* wantCommand;  // null: nothing handed over
    const wchar_t* wantValue;
  } cases[] = {
      {"the top wall", SPoint(200, 250), L"ADDWALL", L"0"},
      {"the right wall", SPoint(300, 200), L"ADDWALL", L"90"},
      {"the inside", SPoint(200, 200), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context_.dragData.reset();
    Mouse(event_mouse::kLeftDown, kLeft | kCtrl, c.from);
    event_mouse move(&context_, event_mouse::kMove, kLeft | kCtrl,
                     SPoint(c.from.x + 30, c.from.y + 30), c.from);
    drawing_->DispatchEvent(move);
    if (c.wantCommand == nullptr) {
      EXPECT_EQ(context_.dragData, nullptr);
      continue;
    }
    ASSERT_NE(context_.dragData, nullptr);
    const auto record =
        SymbolDragRecord::Read(context_.dragData->data(), context_.dragData->size());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->cmd, c.wantCommand);
    EXPECT_EQ(record->subCmd, c.wantValue);
    EXPECT_FALSE(plan->Qry_IsTracking());
  }
  // Handing over changes nothing in the drawing.
  EXPECT_EQ(Actions(), actions);
}

// A focused wall dragged by its body: the drag begins with the first move, from which the wall
// follows the pointer, its neighbours' ends going along; the drag is one kCmdMorphShape holding
// the plan from before it, whose undo and redo restore the bytes.
TEST_F(StructureToolTest, AWallDraggedByItsBodyIsOneMorphOfThePlan) {
  scStructure* plan = AddSelectedPlan();
  ASSERT_NE(plan, nullptr);
  Click(SPoint(200, 250));
  ASSERT_NE(plan->Qry_FocusedElement(), nullptr);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  const SPoint press(200, 250);
  Mouse(event_mouse::kLeftDown, kLeft, press);
  for (std::int32_t y : {251, 265, 280}) {
    event_mouse event(&context_, event_mouse::kMove, kLeft, SPoint(200, y), press);
    drawing_->DispatchEvent(event);
  }
  event_mouse up(&context_, event_mouse::kLeftUp, 0, SPoint(200, 280), press);
  drawing_->DispatchEvent(up);
  ASSERT_EQ(Actions(), actions + 1);
  ASSERT_EQ(LastCommands().size(), 1u);
  EXPECT_NE(dynamic_cast<const kCmdMorphShape*>(LastCommands().front().get()), nullptr);
  EXPECT_FALSE(plan->Qry_IsTracking());
  // 29 up, from the first move at 251 to 280; the walls are ordered again from the right one.
  const std::vector<Base> walls = Walls(*plan);
  ASSERT_EQ(walls.size(), 4u);
  const std::vector<Base> want = {{SPoint(300, 279), SPoint(300, 150)},
                                  {SPoint(300, 150), SPoint(100, 150)},
                                  {SPoint(100, 150), SPoint(100, 279)},
                                  {SPoint(100, 279), SPoint(300, 279)}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(walls[i].start, want[i].start);
    EXPECT_EQ(walls[i].end, want[i].end);
  }
  const std::vector<std::uint8_t> after = Bytes();
  drawing_->History().Undo(context_);
  EXPECT_EQ(Bytes(), before);
  drawing_->History().Redo(context_);
  EXPECT_EQ(Bytes(), after);
}

// The tool's message follows the touch-screen mode: "touch" for "click" while it is on.
TEST_F(StructureToolTest, TheToolMessageSaysTouchInTouchMode) {
  const struct {
    const wchar_t* setting;
    std::uint32_t want;
  } cases[] = {
      {L"0", ids::strings::kStructureToolMessage},
      {L"1", ids::strings::kStructureToolMessageTouch},
      {L"-1", ids::strings::kStructureToolMessageTouch},
  };
  scStructure* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "OverrideTouchScreen " << fw::WideToUtf8(c.setting));
    ResetTouchScreenMode();
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.setting));
    EXPECT_EQ(tool->Qry_ToolMessage(), c.want);
  }
  ResetTouchScreenMode();
}

}  // namespace
}  // namespace shapes_structures_structure_tool_test
