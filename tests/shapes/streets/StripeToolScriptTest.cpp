// The stripe pattern painter through the street layer's input, as the editor window sends it:
// the pattern commands, strokes over a street stripe and a free stripe as one undoable action
// each, and Escape while armed, highlighting and dragging.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/Line.h"
#include "resources/CommandIds.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StripeTool.h"
#include "shapes/streets/StrpPtrn.h"
#include "StrtLayerKit.h"

namespace shapes_streets_stripe_tool_script_test {
namespace {

namespace cmd = ids::commands;

// One street from (100, 300) to (500, 300) (its middle stripe on y 300) and a free stripe on
// y 500 in the street layer.
class StripeToolScriptTest : public test::StreetLayerFixture {
 protected:
  void SetUp() override {
    StreetLayerFixture::SetUp();
    streetId_ = AddStreet(SPoint(100, 300), SPoint(500, 300));
    freeId_ = streets_->AddShape(
        std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(100, 500), SPoint(500, 500))), 0);
    drawing_->History().Clear();
  }

  StripeTool& Painter() { return streets_->Painter(); }
  // The street's middle stripe's line (y 300) or the free stripe's.
  olStrp& Line(int y) {
    kShape* shape = nullptr;
    if (y != 300) {
      streets_->Manager().Lookup(freeId_, shape);
      return dynamic_cast<kFrStrp&>(*shape).Stripe();
    }
    streets_->Manager().Lookup(streetId_, shape);
    for (const auto& member : dynamic_cast<kStrt&>(*shape).Components().Members()) {
      auto* stripe = dynamic_cast<kSCStrp*>(member.get());
      if (stripe != nullptr && stripe->Qry_Distance(SPoint(300, 300)) < 1.0) {
        return stripe->MainLine();
      }
    }
    throw std::logic_error("no middle stripe");
  }
  void Key(int code) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  // Over the stripe at from, pressed, dragged to to and released, through the drawing.
  void Stroke(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kMove, 0, from, from);
    Drag(from, to);
  }

  std::int32_t streetId_ = 0;
  std::int32_t freeId_ = 0;
};

TEST_F(StripeToolScriptTest, AStrokeOfEachPatternIsOneUndoableAction) {
  const std::uint32_t commands[] = {
      cmd::kLineHidden,     cmd::kToolStripeEraser, cmd::kLineSingleSolid,
      cmd::kLineDash,       cmd::kLineDouble,       cmd::kLineDashSolid,
      cmd::kLineDashSolid2, cmd::kLineDotted,       cmd::kLineDoubleDash};
  for (const std::uint32_t command : commands) {
    for (const int y : {300, 500}) {
      SCOPED_TRACE(std::to_string(command) + " on y " + std::to_string(y));
      // The stripe starts single solid, a dash for the single solid stroke.
      kStrpPtrn start = olStrp::DefaultPattern();
      if (command == cmd::kLineSingleSolid) start.LoadDefaults(kStrpPtrn::kSingleDash, scale_);
      Line(y).SetPattern(start);
      const auto before = Bytes();
      const std::size_t actions = Actions();
      Command(static_cast<int>(command));
      ASSERT_TRUE(Painter().Qry_IsActive());
      Stroke(SPoint(200, y + 2), SPoint(300, y + 2));
      EXPECT_FALSE(Painter().Qry_IsActive());
      ExpectOneUndoableAction(before, actions);
    }
  }
}

TEST_F(StripeToolScriptTest, ThePatternCommandsArmAndDisarmThePainter) {
  Command(static_cast<int>(cmd::kLineDash));
  EXPECT_TRUE(Painter().Qry_IsActive());
  EXPECT_EQ(streets_->Qry_ToolMessage(), StripeTool::kToolHint);
  EXPECT_FALSE(drawing_->Qry_StripeEraserActive());
  Command(static_cast<int>(cmd::kToolStripeEraser));
  EXPECT_TRUE(Painter().Qry_IsErasing());
  EXPECT_TRUE(drawing_->Qry_StripeEraserActive());
  EXPECT_FALSE(streets_->Qry_CmdEnabled(cmd::kToolStripeEraser, nullptr));
  Command(static_cast<int>(cmd::kToolStripeEraser));
  EXPECT_FALSE(Painter().Qry_IsActive());
  EXPECT_FALSE(drawing_->Qry_StripeEraserActive());
  EXPECT_TRUE(streets_->Qry_CmdEnabled(cmd::kToolStripeEraser, nullptr));
  EXPECT_NE(streets_->Qry_ToolMessage(), StripeTool::kToolHint);

  // The selection pointer and a drawing tool's command cancel it.
  for (const int other : {layer_cmd::kSelectionPointer, layer_cmd::kToolStraightStreet}) {
    SCOPED_TRACE(other);
    Command(static_cast<int>(cmd::kLineDash));
    Command(other);
    EXPECT_FALSE(Painter().Qry_IsActive());
    streets_->EndTool();
  }
  // So does the layer's deactivation.
  Command(static_cast<int>(cmd::kLineDash));
  streets_->Deactivate(context_);
  EXPECT_FALSE(Painter().Qry_IsActive());
}

TEST_F(StripeToolScriptTest, EscapeEndsTheArmedAndHighlightingPainterButNotADrag) {
  window_.cursorKnown = true;
  window_.cursorPos = fw::Point{300, 300};
  Command(static_cast<int>(cmd::kLineDash));
  Key(layer_cmd::kKeyEscape);
  EXPECT_FALSE(Painter().Qry_IsActive());

  const auto pixels = Pixels();
  Command(static_cast<int>(cmd::kLineDash));
  Mouse(event_mouse::kMove, 0, SPoint(300, 502), SPoint(300, 502));
  ASSERT_EQ(Painter().state, StripeTool::kHighlighting);
  EXPECT_NE(Pixels(), pixels);
  Key(layer_cmd::kKeyEscape);
  EXPECT_FALSE(Painter().Qry_IsActive());
  EXPECT_EQ(Pixels(), pixels);

  // With the left button held the key goes to the layer's own handling and the drag goes on.
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(static_cast<int>(cmd::kLineDash));
  Mouse(event_mouse::kMove, 0, SPoint(200, 500), SPoint(200, 500));
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(200, 500), SPoint(200, 500));
  services_->keysDown = {EditorServices::kKeyLeftButton};
  Key(layer_cmd::kKeyEscape);
  EXPECT_EQ(Painter().state, StripeTool::kDragging);
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(300, 500), SPoint(200, 500));
  services_->keysDown.clear();
  Mouse(event_mouse::kLeftUp, 0, SPoint(300, 500), SPoint(200, 500));
  EXPECT_FALSE(Painter().Qry_IsActive());
  ExpectOneUndoableAction(before, actions);
}

}  // namespace
}  // namespace shapes_streets_stripe_tool_script_test
