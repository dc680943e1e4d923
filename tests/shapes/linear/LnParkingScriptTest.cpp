// Parking stalls through the layer's input, as the editor window sends it: the parking tool draws
// its row as one undoable action, the round rotation handle drags as one, the stall words reach
// the row through the editor's command path as one action each, and the right button opens the
// row's menu; every undo and redo gives the drawing's bytes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/draw/ImageBuffer.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_linear_ln_parking_script_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;
constexpr int kImageSize = 400;
constexpr double kPi = std::numbers::pi;

class LnParkingScriptTest : public test::LayerMouseFixture {
 protected:
  // Ten logical units to the foot: stalls of 8.5 by 18 ft are 85 by 180, a 4 in stripe 3.
  LnParkingScriptTest()
      : LayerMouseFixture(kImageSize, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 10)) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // The word on the row through the editor's command path.
  void Attrib(const wchar_t* word, std::int32_t number = 0) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), LastRow()->Qry_Id()});
  }
  kLnParking* LastRow() { return LastShape<kLnParking>(); }
  // A selected row of 85 by 180 stalls from (40, 60) to (300, 60).
  kLnParking* AddSelectedRow() {
    auto row = kLnParking::NewForTool(scale_, SPoint(40, 60), SPoint(300, 60));
    row->GetStyle().SetLineColorRgb(0, 0);
    kLnParking* raw = row.get();
    layer_->AddShape(std::move(row), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
};

TEST_F(LnParkingScriptTest, TheParkingToolDrawsItsRowAsOneUndoableAction) {
  const SPoint from(40, 60);
  const SPoint to(300, 60);
  const auto before = Bytes();
  const std::vector<std::uint32_t> blank = Pixels();
  Command(layer_cmd::kToolParkingStalls);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolShape()->Qry_ToolMessage(), 5084u);
  Mouse(event_mouse::kLeftDown, kLeft, from, from);
  Mouse(event_mouse::kMove, kLeft, SPoint(200, 60), from);
  // The rubber band shows the row with its stalls.
  const std::vector<std::uint32_t> band = Pixels();
  EXPECT_NE(band, blank);
  EXPECT_NE(image_->Pixel(40 + 85, kImageSize - 60 - 100), blank.front());
  Mouse(event_mouse::kMove, kLeft, to, from);
  Mouse(event_mouse::kLeftUp, 0, to, from);
  // The finished stroke took its rubber band away.
  EXPECT_EQ(Pixels(), blank);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Actions(), 1u);

  kLnParking* row = LastRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Outline().Qry_StartPoint(), from);
  EXPECT_EQ(row->Outline().Qry_EndPoint(), to);
  EXPECT_EQ(row->StallWidth(), 85);
  EXPECT_EQ(row->StallLength(), 180);
  EXPECT_EQ(row->StallAngle(), kPi / 2);
  EXPECT_EQ(row->StallStyle(), kLnParking::kStyleSideBySide);
  EXPECT_EQ(row->GetStyle().LineWeightLu, 3);
  // 260 div 85 + 1.
  ASSERT_EQ(row->StallLines().size(), 4u);
  EXPECT_EQ(row->StallLines().back().Qry_StartPoint(), SPoint(295, 60));
  EXPECT_EQ(row->StallLines().back().Qry_EndPoint(), SPoint(295, 240));

  const auto after = Bytes();
  Undo();
  EXPECT_EQ(Bytes(), before);
  Redo();
  EXPECT_EQ(Bytes(), after);
}

TEST_F(LnParkingScriptTest, TheRotationHandleDragsAsOneUndoableAction) {
  kLnParking* row = AddSelectedRow();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // The round handle stands at the far end of the stall at the middle, (170, 240).
  const SPoint handle = row->Qry_RotationPoint();
  ASSERT_EQ(handle, SPoint(170, 240));
  const ksHandleCache* cache = row->GetStyle().EnsureHandleCache(*row, *dc_);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->Handles.back()->position, handle);
  // Toward 45 degrees from the middle of the curb.
  Drag(handle, SPoint(170 + 127, 60 + 127));
  EXPECT_FALSE(row->Qry_IsTracking());
  row = LastRow();
  ASSERT_NE(row, nullptr);
  EXPECT_NEAR(row->StallAngle(), kPi / 4, 1e-9);
  EXPECT_EQ(row->StallLines().front().Qry_EndPoint(), SPoint(40 + 127, 60 + 127));
  ExpectOneUndoableAction(before, actions);

  // Back near square: it snaps to exactly a quarter turn.
  const auto slanted = Bytes();
  Drag(LastRow()->Qry_RotationPoint(), SPoint(175, 200));
  EXPECT_EQ(LastRow()->StallAngle(), kPi / 2);
  ExpectOneUndoableAction(slanted, actions + 1);
}

TEST_F(LnParkingScriptTest, TheStallWordsAreOneUndoableActionEach) {
  AddSelectedRow();
  struct Step {
    const wchar_t* word;
    std::int32_t value;
    std::int32_t style;
    std::int32_t width;
    std::int32_t length;
  } steps[] = {
      {L"NEXTSTALLSTYLE", 0, 1, 180, 85},      {L"NEXTSTALLSTYLE", 0, 2, 180, 85},
      {L"STALLWIDTHCHANGE", 60, 2, 60, 85},    {L"STALLWIDTHCHANGE", 4, 2, 10, 85},
      {L"STALLLENGTHCHANGE", 150, 2, 10, 150}, {L"NEXTSTALLSTYLE", 0, 0, 10, 150},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.width);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Attrib(step.word, step.value);
    kLnParking* row = LastRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->StallStyle(), step.style);
    EXPECT_EQ(row->StallWidth(), step.width);
    EXPECT_EQ(row->StallLength(), step.length);
    EXPECT_EQ(row->StallLines().size(), static_cast<std::size_t>(260 / step.width + 1));
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(LnParkingScriptTest, TheRightButtonOnTheRowOpensItsMenu) {
  AddSelectedRow();
  Mouse(event_mouse::kRightUp, 0, SPoint(125, 150), SPoint(125, 150));
  EXPECT_EQ(context_.popupMenu, kLnParking::kContextMenu);
  EXPECT_TRUE(context_.popupItems.empty());
}

}  // namespace
}  // namespace shapes_linear_ln_parking_script_test
