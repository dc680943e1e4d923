// Measuring tapes through the layer's input, as the editor window sends it: the tape tool draws a
// tape as one undoable action, "PRINTFLAG" switches printing on and off as one action each, the
// line's own words leave a tape alone, and the right button opens the line menu; every undo and
// redo gives the drawing's bytes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDisplay.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnTp.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

namespace shapes_linear_ln_tp_script_test {
namespace {

// Sent while the button is held, on the press and the moves; the release is sent with 0.
constexpr int kLeft = key_flags::kLeftButton;
constexpr int kImageSize = 400;

class LnTpScriptTest : public test::LayerMouseFixture {
 protected:
  // 20 logical units to the foot.
  LnTpScriptTest()
      : LayerMouseFixture(kImageSize, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 20)) {}
  // This replaces the fixture's own SetUp, so it has to call it; the shape classes are registered
  // first.
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // The word on the tape through the editor's command path.
  void Attrib(const wchar_t* word, std::int32_t number = 0) {
    // Only the word and the number carry data; the texts are empty. The shape is addressed by
    // layer id and then shape id, and LastTape is dereferenced without a check, so a tape must
    // already be in the layer.
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), LastTape()->Qry_Id()});
  }
  // Looks the tape up anew on each call, so a test need not hold a pointer across a command, an
  // undo or a redo.
  kLnTp* LastTape() { return LastShape<kLnTp>(); }
  kLnTp* AddSelectedTape() {
    auto tape = std::make_unique<kLnTp>(SPoint(40, 100), SPoint(300, 100), SPoint(0, 0));
    // Taken before the move, which leaves the unique pointer empty. The layer owns the tape
    // afterwards, so callers must not delete the result.
    kLnTp* raw = tape.get();
    layer_->AddShape(std::move(tape), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
};

TEST_F(LnTpScriptTest, TheTapeToolDrawsATapeAsOneUndoableAction) {
  for (const int white : {0, 1}) {
    SCOPED_TRACE(white);
    ASSERT_TRUE(setting::kSymbolFillWhite.Set(white));
    // The second round needs an empty layer and an empty history, or the count of one action below
    // would include the first round. The history is cleared last so that the deletion is not
    // counted either.
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    const SPoint from(40, 60);
    const SPoint to(300, 160);
    const auto before = Bytes();
    const std::vector<std::uint32_t> blank = Pixels();
    // The command only sets up the tool shape; the tape joins the layer when the drag of press,
    // moves and release is complete.
    Command(layer_cmd::kToolMeasuringTape);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer_->Qry_ToolShape()->Qry_ToolMessage(), 5082u);
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    Mouse(event_mouse::kMove, kLeft, SPoint(200, 100), from);
    // The rubber band follows the pointer.
    EXPECT_NE(Pixels(), blank);
    Mouse(event_mouse::kMove, kLeft, to, from);
    Mouse(event_mouse::kLeftUp, 0, to, from);
    // The release ends the tool, and the whole drag counts as one action, however many moves it
    // had.
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(Actions(), 1u);

    kLnTp* tape = LastTape();
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->Outline().Qry_StartPoint(), from);
    EXPECT_EQ(tape->Outline().Qry_EndPoint(), to);
    EXPECT_TRUE(tape->Qry_NotPrinted());
    viColor colour;
    ASSERT_TRUE(tape->GetStyle().Qry_LineColor(colour));
    EXPECT_EQ(static_cast<std::uint32_t>(colour.Color),
              white != 0 ? kLnTp::kColorWhite : kLnTp::kColorYellow);

    // Taken after the tape is checked, so that undo can be compared with the state before the drag
    // and redo with the state after it. The tape pointer is not used past this point.
    const auto after = Bytes();
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }
}

TEST_F(LnTpScriptTest, PrintFlagSwitchesPrintingAsOneUndoableActionEach) {
  AddSelectedTape();
  // The steps build on one another. A new tape is not printed, and the values 1, 256, 0x1FF and 0
  // count as 1, 0, 0xFF and 0, so printing goes on, off, on, off. With a repeated state a step
  // would change nothing and could not show an action. The varied spelling shows that case does
  // not matter.
  struct Step {
    const wchar_t* word;
    std::int32_t value;
    bool notPrinted;
  } steps[] = {
      {L"PRINTFLAG", 1, false},
      // Only the low 8 bits count: 256 is 0.
      {L"PrintFlag", 256, true},
      {L"PRINTFLAG", 0x1FF, false},
      {L"printflag", 0, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.value);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Attrib(step.word, step.value);
    ASSERT_NE(LastTape(), nullptr);
    EXPECT_EQ(LastTape()->Qry_NotPrinted(), step.notPrinted);
    EXPECT_EQ(LastTape()->Qry_IsPrintable(), !step.notPrinted);
    EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#5530");
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(LnTpScriptTest, TheLineWordsDoNotApplyToATape) {
  AddSelectedTape();
  // Neither an action nor a changed byte may result, so a word that is ignored also leaves no
  // empty step in the undo history.
  for (const wchar_t* word : {L"NEXTTEXTPOSITION", L"TOGGLEDIMENSIONS", L"AR_SHN", L"AR_STN"}) {
    SCOPED_TRACE(word);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Attrib(word, 40);
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(LnTpScriptTest, ASetProfileCommandIsOneActionAndDropsTheCachedExtent) {
  kLnTp* tape = AddSelectedTape();
  // A new tape is not printed and draws only on the screen; without this the drawing call would
  // leave the cached extent empty.
  dc_->editorDisplay = 1;
  tape->Rira(*dc_);
  // Without a filled extent here, the check for an empty one after the command would prove
  // nothing.
  ASSERT_NE(tape->CachedExtent(), LRect{});
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // Set Profile, "&Multiple Arc".
  Command(33245);
  ASSERT_NE(LastTape(), nullptr);
  EXPECT_STREQ(LastTape()->Outline().GetRuntimeClass()->name, "olPolyArc");
  EXPECT_EQ(LastTape()->CachedExtent(), LRect{});
  ExpectOneUndoableAction(before, actions);
}

TEST_F(LnTpScriptTest, TheRightButtonOnTheTapeOpensTheLineMenu) {
  AddSelectedTape();
  // The middle of the tape, which runs from x 40 to x 300 at y 100.
  Mouse(event_mouse::kRightUp, 0, SPoint(170, 100), SPoint(170, 100));
  EXPECT_EQ(context_.popupMenu, kLnTp::kContextMenu);
}

}  // namespace
}  // namespace shapes_linear_ln_tp_script_test
