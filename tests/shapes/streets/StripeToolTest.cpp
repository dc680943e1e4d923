// The stripe pattern painter: its commands and cursors, the states of a stroke, what a stroke
// paints on street stripes and free stripes, the XOR marker on the window's image, and strokes
// through the layer's input as one undoable action.
#include "shapes/streets/StripeTool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/Line.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "support/EnvVar.h"
#include "support/SPointPrint.h"
#include "StreetLayerKit.h"

namespace shapes_streets_stripe_tool_test {
namespace {

namespace cmd = ids::commands;

TEST(StripeToolCommandTest, EachPatternCommandChoosesItsKindAndCursor) {
  struct Case {
    std::uint32_t command;
    std::optional<std::uint16_t> kind;
    const wchar_t* cursor;
  } cases[] = {
      {cmd::kLineHidden, kStrpPtrn::kInvisible, L"PTRNINVISIBLE"},
      {cmd::kToolStripeEraser, kStrpPtrn::kInvisible, L"PTRNINVISIBLE"},
      {cmd::kLineSingleSolid, kStrpPtrn::kSingleSolid, L"PTRNSINGLESOLID"},
      {cmd::kLineDash, kStrpPtrn::kSingleDash, L"PTRNDASH"},
      {cmd::kLineDouble, kStrpPtrn::kDoubleSolid, L"PTRNDOUBLESOLID"},
      {cmd::kLineDashSolid, kStrpPtrn::kDashSolid, L"PTRNDASHSOLID"},
      {cmd::kLineDashSolid2, kStrpPtrn::kSolidDash, L"PTRNSOLIDDASH"},
      {cmd::kLineDotted, kStrpPtrn::kCircles, L"PTRNCIRCLE"},
      {cmd::kLineDoubleDash, kStrpPtrn::kDoubleDash, L"PTRNDOUBLEDASH"},
      // Inside the range but no pattern's, and an ordinary command.
      {33362, std::nullopt, nullptr},
      {33364, std::nullopt, nullptr},
      {cmd::kSelectionPointer, std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(StripeTool::KindOfCommand(c.command), c.kind);
    if (c.kind) {
      EXPECT_EQ(StripeTool::Qry_CursorName(*c.kind), c.cursor);
    }
  }
  // The irregular kind and unknown kinds show the single solid cursor.
  for (const int kind : {7, 9, 1000}) {
    EXPECT_EQ(StripeTool::Qry_CursorName(kind), L"PTRNSINGLESOLID") << kind;
    EXPECT_EQ(StripeTool::Qry_CursorId(kind), ids::cursors::kPtrnSingleSolid) << kind;
  }
}

// The cursors of the built English library: each found by its name and by its id, the same
// bytes, a cursor file.
TEST(StripeToolCursorTest, EveryPatternCursorIsInTheLocaleLibraryByNameAndById) {
  test::EnvVar program("PYRELTA_PROGRAM_DIR", nullptr);
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals.LoadResourceLibrary());
  for (int kind = 0; kind <= 8; ++kind) {
    SCOPED_TRACE(kind);
    const auto byName = StripeTool::Qry_Cursor(StripeTool::Qry_CursorName(kind));
    const auto byId =
        kGlobalLocale::FindResource(L"cursors", std::to_wstring(StripeTool::Qry_CursorId(kind)));
    ASSERT_TRUE(byName.has_value());
    ASSERT_TRUE(byId.has_value());
    EXPECT_EQ(*byName, *byId);
    // Reserved 0, type 2 (cursor), one image of 32 x 32.
    ASSERT_GE(byName->size(), 8u);
    EXPECT_EQ((*byName)[2], 2);
    EXPECT_EQ((*byName)[4], 1);
    EXPECT_EQ((*byName)[6], 32);
    EXPECT_EQ((*byName)[7], 32);
  }
  EXPECT_FALSE(StripeTool::Qry_Cursor(L"").has_value());
  EXPECT_FALSE(StripeTool::Qry_Cursor(L"PTRNNONE").has_value());
  kGlobalLocale::UnloadResourceLibrary();
}

// The street of the kit (stripes at y 300, 200 and 100 from x 100 to 500) and a free stripe at
// y 450, in the active layer; the painter driven with a machine whose path starts at the layer.
// One logical unit a pixel: the search reaches 6 units, the marker is 6 units to each side.
class StripeToolTest : public test::StreetLayerTest {
 protected:
  void SetUp() override {
    StreetLayerTest::SetUp();
    AddStreet();
    freeId_ = layer_->AddShape(
        std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(100, kFreeY), SPoint(500, kFreeY))),
        0);
  }

  static constexpr int kFreeY = 450;

  kSCStrp* StripeAt(int y) {
    for (kStComp* component : Components()) {
      auto* stripe = dynamic_cast<kSCStrp*>(component);
      if (stripe != nullptr && stripe->Qry_Distance(SPoint(300, y)) < 1.0) return stripe;
    }
    return nullptr;
  }
  kFrStrp* FreeStripe() {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(freeId_, shape) ? dynamic_cast<kFrStrp*>(shape) : nullptr;
  }

  // The command, as the layer hands it on; answers what the painter answered.
  int Pattern(std::uint32_t command) {
    event_cmd event(&context_, static_cast<int>(command));
    context_.cursor = kEventContext::kArrowCursor;
    context_.cursorPriority = 0;
    return tool_.Ntfy_command(command, *layer_, event);
  }
  // A mouse event as the layer hands it on; the machine keeps what it queued.
  void Event(int kind, const SPoint& point, int flags = 0) {
    machine_ = std::make_unique<kCmdMachine>(drawing_.get());
    machine_->PushPath(layer_->Qry_Id());
    event_mouse event(&context_, kind, flags, point, point);
    context_.cursor = kEventContext::kArrowCursor;
    context_.cursorPriority = 0;
    tool_.Ntfy_mouse(event, *machine_, *layer_);
  }
  // Armed with the command: over the stripe at from, pressed, moved to to and released.
  void Stroke(std::uint32_t command, const SPoint& from, const SPoint& to) {
    Pattern(command);
    Event(event_mouse::kMove, from);
    Event(event_mouse::kLeftDown, from, key_flags::kLeftButton);
    Event(event_mouse::kMove, to, key_flags::kLeftButton);
    Event(event_mouse::kLeftUp, to);
  }

  StripeTool tool_;
  std::unique_ptr<kCmdMachine> machine_;
  std::int32_t freeId_ = 0;
};

TEST_F(StripeToolTest, TheSamePatternTwiceTurnsThePainterOffAnotherSwitchesIt) {
  EXPECT_EQ(Pattern(cmd::kLineDash), 1);
  EXPECT_EQ(tool_.state, StripeTool::kArmed);
  EXPECT_EQ(tool_.patternKind, kStrpPtrn::kSingleDash);
  EXPECT_EQ(context_.cursor, ids::cursors::kPtrnDash);
  EXPECT_EQ(context_.cursorPriority, StripeTool::kCursorPriority);

  EXPECT_EQ(Pattern(cmd::kLineDouble), 1);
  EXPECT_EQ(tool_.state, StripeTool::kArmed);
  EXPECT_EQ(tool_.patternKind, kStrpPtrn::kDoubleSolid);
  EXPECT_EQ(context_.cursor, ids::cursors::kPtrnDoubleSolid);

  EXPECT_EQ(Pattern(cmd::kLineDouble), 1);
  EXPECT_EQ(tool_.state, StripeTool::kOff);
  EXPECT_EQ(tool_.side, 1);

  // The eraser and "Hidden" choose the same kind: the one turns the other off.
  Pattern(cmd::kToolStripeEraser);
  EXPECT_TRUE(tool_.Qry_IsErasing());
  Pattern(cmd::kLineHidden);
  EXPECT_FALSE(tool_.Qry_IsActive());

  // Other commands are not the painter's.
  EXPECT_EQ(Pattern(cmd::kSelectionPointer), 0);
  EXPECT_FALSE(tool_.Qry_IsActive());
}

TEST_F(StripeToolTest, ArmingEndsTheLayersToolAndClearsTheSelection) {
  SelectStreet();
  ASSERT_FALSE(layer_->Manager().Selection().empty());
  Command(layer_cmd::kToolStraightStreet);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  Pattern(cmd::kLineDash);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_TRUE(layer_->Manager().Selection().empty());
}

TEST_F(StripeToolTest, TheCursorTakesOnlyALowerPriority) {
  context_.cursor = kEventContext::kArrowCursor;
  context_.cursorPriority = StripeTool::kCursorPriority;
  event_cmd event(&context_, static_cast<int>(cmd::kLineDash));
  ASSERT_EQ(tool_.Ntfy_command(cmd::kLineDash, *layer_, event), 1);
  EXPECT_EQ(context_.cursor, kEventContext::kArrowCursor);
  context_.cursorPriority = StripeTool::kCursorPriority - 1;
  event_cmd again(&context_, static_cast<int>(cmd::kLineDouble));
  tool_.Ntfy_command(cmd::kLineDouble, *layer_, again);
  EXPECT_EQ(context_.cursor, ids::cursors::kPtrnDoubleSolid);
}

// Each row: the painter armed, then the events; the state and what it holds after them.
TEST_F(StripeToolTest, TheStatesOfLookingForAStripe) {
  const SPoint onStreet(300, 202);
  const SPoint onFree(300, kFreeY - 3);
  const SPoint nowhere(300, 380);
  struct Step {
    int kind;
    SPoint point;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int state;
    bool marker;
    bool preview;
    std::size_t pathLength;
  } cases[] = {
      {"move over nothing", {{event_mouse::kMove, nowhere}}, StripeTool::kArmed, false, false, 0},
      {"move over a street stripe",
       {{event_mouse::kMove, onStreet}},
       StripeTool::kHighlighting,
       true,
       false,
       0},
      {"move over a free stripe",
       {{event_mouse::kMove, onFree}},
       StripeTool::kHighlighting,
       true,
       false,
       0},
      {"move off the stripe",
       {{event_mouse::kMove, onStreet}, {event_mouse::kMove, nowhere}},
       StripeTool::kArmed,
       false,
       false,
       0},
      {"press over nothing",
       {{event_mouse::kLeftDown, nowhere}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"press over nothing while highlighting",
       {{event_mouse::kMove, onStreet}, {event_mouse::kLeftDown, nowhere}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"kind 4 while armed",
       {{StripeTool::kEndLooking, nowhere}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"kind 4 while highlighting",
       {{event_mouse::kMove, onStreet}, {StripeTool::kEndLooking, onStreet}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"right click while armed",
       {{event_mouse::kRightUp, nowhere}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"right click while highlighting",
       {{event_mouse::kMove, onStreet}, {event_mouse::kRightUp, onStreet}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"Escape while highlighting",
       {{event_mouse::kMove, onStreet}, {event_mouse::kCancel, onStreet}},
       StripeTool::kOff,
       false,
       false,
       0},
      {"press over a street stripe while armed",
       {{event_mouse::kLeftDown, onStreet}},
       StripeTool::kDragging,
       true,
       true,
       3},
      {"press over a free stripe while highlighting",
       {{event_mouse::kMove, onFree}, {event_mouse::kLeftDown, onFree}},
       StripeTool::kDragging,
       true,
       true,
       2},
      {"right click while dragging",
       {{event_mouse::kLeftDown, onStreet}, {event_mouse::kRightUp, onStreet}},
       StripeTool::kDragging,
       true,
       true,
       3},
      {"Escape while dragging",
       {{event_mouse::kLeftDown, onStreet}, {event_mouse::kCancel, onStreet}},
       StripeTool::kDragging,
       true,
       true,
       3},
      {"a press while dragging",
       {{event_mouse::kLeftDown, onStreet}, {event_mouse::kLeftDown, nowhere}},
       StripeTool::kDragging,
       true,
       true,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool_.Reset();
    Pattern(cmd::kLineDash);
    for (const Step& step : c.steps) Event(step.kind, step.point);
    EXPECT_EQ(tool_.state, c.state);
    EXPECT_EQ(tool_.marker != nullptr, c.marker);
    EXPECT_EQ(tool_.preview != nullptr, c.preview);
    EXPECT_EQ(tool_.targetPath.size(), c.pathLength);
    // While active every event offers the cursor.
    EXPECT_EQ(context_.cursor == ids::cursors::kPtrnDash, c.state != StripeTool::kOff);
  }
  // The path leads to the street's stripe, and to the free stripe.
  tool_.Reset();
  Pattern(cmd::kLineDash);
  Event(event_mouse::kLeftDown, onStreet);
  EXPECT_EQ(tool_.targetPath,
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                        static_cast<std::uint32_t>(streetId_),
                                        static_cast<std::uint32_t>(StripeAt(200)->Qry_Id())}));
  tool_.Reset();
  Pattern(cmd::kLineDash);
  Event(event_mouse::kLeftDown, onFree);
  EXPECT_EQ(tool_.targetPath,
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                        static_cast<std::uint32_t>(freeId_)}));
}

TEST_F(StripeToolTest, TheMarkerCrossesTheStripeAtTheNearestPoint) {
  Pattern(cmd::kLineDash);
  Event(event_mouse::kMove, SPoint(250, 203));
  ASSERT_NE(tool_.marker, nullptr);
  const outlineFigure& line = tool_.marker->Outline();
  EXPECT_EQ(line.Qry_MidPoint(), SPoint(250, 200));
  EXPECT_EQ(std::abs(line.Qry_StartPoint().y - line.Qry_EndPoint().y), 12);
  EXPECT_EQ(line.Qry_StartPoint().x, 250);
  EXPECT_EQ(line.Qry_EndPoint().x, 250);
  // Magenta, XOR pen, three device pixels times one and a half wide.
  EXPECT_EQ(tool_.marker->Qry_EffectiveLineWeight(), 5);
  // A move along the stripe moves the marker.
  Event(event_mouse::kMove, SPoint(320, 198));
  EXPECT_EQ(tool_.marker->Outline().Qry_MidPoint(), SPoint(320, 200));
}

// What one stroke paints: the kind on the stretch between press and release, the rest as it was.
TEST_F(StripeToolTest, AStrokePaintsTheStretchWithTheKindAndTurnsThePainterOff) {
  struct Case {
    const char* name;
    std::uint32_t command;
    int painted;
  } cases[] = {
      {"hidden", cmd::kLineHidden, kStrpPtrn::kInvisible},
      {"eraser", cmd::kToolStripeEraser, kStrpPtrn::kInvisible},
      {"dash", cmd::kLineDash, kStrpPtrn::kSingleDash},
      {"double", cmd::kLineDouble, kStrpPtrn::kDoubleSolid},
      {"dotted", cmd::kLineDotted, kStrpPtrn::kCircles},
      {"double dash", cmd::kLineDoubleDash, kStrpPtrn::kDoubleDash},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool free : {false, true}) {
      SCOPED_TRACE(free ? "free stripe" : "street stripe");
      const int y = free ? kFreeY : 200;
      olStrp& line = free ? FreeStripe()->Stripe() : StripeAt(200)->MainLine();
      line.SetPattern(olStrp::DefaultPattern());
      Stroke(c.command, SPoint(200, y + 2), SPoint(300, y - 2));
      EXPECT_EQ(line.Qry_TypeAt(SPoint(150, y)), kStrpPtrn::kSingleSolid);
      EXPECT_EQ(line.Qry_TypeAt(SPoint(250, y)), c.painted);
      EXPECT_EQ(line.Qry_TypeAt(SPoint(350, y)), kStrpPtrn::kSingleSolid);
      // A morph command of the stripe, labelled, then its selection.
      ASSERT_EQ(machine_->Commands().size(), 2u);
      EXPECT_EQ(machine_->Qry_Label(), L"#5597");
      EXPECT_EQ(tool_.state, StripeTool::kOff);
      EXPECT_EQ(tool_.marker, nullptr);
      EXPECT_EQ(tool_.preview, nullptr);
      EXPECT_TRUE(tool_.targetPath.empty());
      // The next stroke needs the command again.
      Event(event_mouse::kMove, SPoint(200, y));
      EXPECT_EQ(tool_.state, StripeTool::kOff);
    }
  }
}

// The eraser's stretch shows as single solid on the preview while it paints invisible.
TEST_F(StripeToolTest, TheEraserPreviewsASingleSolidStretch) {
  Pattern(cmd::kToolStripeEraser);
  Event(event_mouse::kMove, SPoint(200, 200));
  Event(event_mouse::kLeftDown, SPoint(200, 200), key_flags::kLeftButton);
  Event(event_mouse::kMove, SPoint(300, 200), key_flags::kLeftButton);
  ASSERT_NE(tool_.preview, nullptr);
  const olStrp& preview = tool_.preview->Stripe();
  EXPECT_EQ(preview.Qry_TypeAt(SPoint(150, 200)), kStrpPtrn::kInvisible);
  EXPECT_EQ(preview.Qry_TypeAt(SPoint(250, 200)), kStrpPtrn::kSingleSolid);
  EXPECT_EQ(preview.Qry_TypeAt(SPoint(350, 200)), kStrpPtrn::kInvisible);
  EXPECT_EQ(tool_.patternKind, kStrpPtrn::kInvisible);
  Event(event_mouse::kLeftUp, SPoint(300, 200));
  EXPECT_EQ(StripeAt(200)->MainLine().Qry_TypeAt(SPoint(250, 200)), kStrpPtrn::kInvisible);
}

// "Dash and Solid" follows the side of the stripe the pointer is on at the release (left of the
// line's course: kind 4), and the kind followed stays the chosen one.
TEST_F(StripeToolTest, DashAndSolidFollowsTheSideOfThePointer) {
  for (const std::uint32_t command : {cmd::kLineDashSolid, cmd::kLineDashSolid2}) {
    for (const bool left : {true, false}) {
      SCOPED_TRACE(std::to_string(command) + (left ? " left" : " right"));
      olStrp& line = StripeAt(200)->MainLine();
      line.SetPattern(olStrp::DefaultPattern());
      const double along = line.Qry_DistanceFromStart(SPoint(300, 200));
      const SPoint release = line.Qry_PointTangentAt(along, left ? 4.0 : -4.0, nullptr);
      Stroke(command, SPoint(200, 200), release);
      const int expected = left ? kStrpPtrn::kDashSolid : kStrpPtrn::kSolidDash;
      EXPECT_EQ(line.Qry_TypeAt(SPoint(250, 200)), expected);
      EXPECT_EQ(tool_.patternKind, expected);
    }
  }
}

// A shifted stripe has a second line 6 units above the first: the line nearer to the pointer
// when the drag starts is painted, the first on a tie.
TEST_F(StripeToolTest, ADoubleStripeIsPaintedOnTheNearerLine) {
  kSCStrp* stripe = StripeAt(200);
  ASSERT_NE(stripe, nullptr);
  stripe->BaseLine().SetFigure(std::make_unique<olLn>(SPoint(100, 206), SPoint(500, 206)));
  stripe->BaseLine().SetPattern(olStrp::DefaultPattern());
  stripe->SetHasShift(true);
  struct Case {
    const char* name;
    int y;
    bool second;
  } cases[] = {
      {"nearer the first line", 201, false},
      {"a tie", 203, false},
      {"nearer the second line", 205, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stripe->MainLine().SetPattern(olStrp::DefaultPattern());
    stripe->BaseLine().SetPattern(olStrp::DefaultPattern());
    Pattern(cmd::kLineDash);
    Event(event_mouse::kMove, SPoint(200, c.y));
    Event(event_mouse::kLeftDown, SPoint(200, c.y), key_flags::kLeftButton);
    EXPECT_EQ(tool_.side, c.second ? 0 : 1);
    Event(event_mouse::kMove, SPoint(300, c.y), key_flags::kLeftButton);
    Event(event_mouse::kLeftUp, SPoint(300, c.y));
    const olStrp& painted = c.second ? stripe->BaseLine() : stripe->MainLine();
    const olStrp& other = c.second ? stripe->MainLine() : stripe->BaseLine();
    EXPECT_EQ(painted.Qry_TypeAt(SPoint(250, c.y)), kStrpPtrn::kSingleDash);
    EXPECT_EQ(other.Qry_TypeAt(SPoint(250, c.y)), kStrpPtrn::kSingleSolid);
    EXPECT_EQ(tool_.side, 1);
  }
}

TEST_F(StripeToolTest, AStripeDeletedDuringTheDragIsNotPainted) {
  Pattern(cmd::kLineDash);
  Event(event_mouse::kMove, SPoint(200, kFreeY));
  Event(event_mouse::kLeftDown, SPoint(200, kFreeY), key_flags::kLeftButton);
  Event(event_mouse::kMove, SPoint(300, kFreeY), key_flags::kLeftButton);
  ASSERT_NE(layer_->RemoveShape(freeId_), nullptr);
  Event(event_mouse::kLeftUp, SPoint(300, kFreeY));
  EXPECT_TRUE(machine_->Commands().empty());
  EXPECT_EQ(tool_.state, StripeTool::kOff);
}

// The marker and the preview are XOR-drawn on the image: the cancel, the drag's every step and
// the release leave no trace of them.
TEST_F(StripeToolTest, TheMarkerAndThePreviewLeaveTheImageAsItWas) {
  const auto before = Pixels();
  Pattern(cmd::kLineDash);
  Event(event_mouse::kMove, SPoint(300, kFreeY + 2));
  const auto marked = Pixels();
  EXPECT_NE(marked, before);
  Event(event_mouse::kMove, SPoint(330, kFreeY + 2));
  EXPECT_NE(Pixels(), marked);
  Event(event_mouse::kRightUp, SPoint(330, kFreeY + 2));
  EXPECT_EQ(Pixels(), before);

  // A drag: the preview shows while it runs, and goes with the release.
  Pattern(cmd::kLineDash);
  Event(event_mouse::kMove, SPoint(200, kFreeY));
  Event(event_mouse::kLeftDown, SPoint(200, kFreeY), key_flags::kLeftButton);
  EXPECT_EQ(Pixels(), before);
  Event(event_mouse::kMove, SPoint(300, kFreeY), key_flags::kLeftButton);
  EXPECT_NE(Pixels(), before);
  Event(event_mouse::kLeftUp, SPoint(300, kFreeY));
  EXPECT_EQ(Pixels(), before);
}

}  // namespace
}  // namespace shapes_streets_stripe_tool_test
