// Parking stalls through the layer's input, as the editor window sends it: the parking tool draws
// its row as one undoable action, the round rotation handle drags as one, the stall words reach
// the row through the editor's command path as one action each, and the right button opens the
// row's menu; every undo and redo gives the drawing's bytes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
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
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_ln_parking_script_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;
constexpr int kImageSize = 400;
constexpr double kPi = std::numbers::pi;

class LnParkingScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    previous_ = EditorServices::Install(services_);
    image_ = std::make_unique<fw::ImageBuffer>(kImageSize, kImageSize);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, scale_, 1);
    // One logical unit per pixel, y up, logical (0, 0) at the image's bottom left.
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(1, 1);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetViewportOrg(0, kImageSize);
    dc_->SaveMapping();
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Main"));
    drawing_->ActivateLayer(L"Main", nullptr);
    context_.window = &window_;
    context_.dc = dc_.get();
    context_.drawing = drawing_.get();
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  void Mouse(int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    drawing_->DispatchEvent(event);
  }
  void Command(int id) {
    event_cmd event(&context_, id);
    drawing_->Exec_EditorCommand(event);
  }
  // Press, moves in steps and release.
  void Drag(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    for (int step = 1; step <= 4; ++step) {
      const SPoint at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      Mouse(event_mouse::kMove, kLeft, at, from);
    }
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }
  // The word on the row through the editor's command path.
  void Attrib(const wchar_t* word, std::int32_t number = 0) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), LastRow()->Qry_Id()});
  }
  void Undo() { drawing_->History().Undo(context_); }
  void Redo() { drawing_->History().Redo(context_); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }

  // The drawing's layers, active layer and scale.
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  std::vector<std::uint32_t> Pixels() {
    device_->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kImageSize; ++y) {
      for (int x = 0; x < kImageSize; ++x) pixels.push_back(image_->Pixel(x, y));
    }
    return pixels;
  }
  kLnParking* LastRow() {
    const auto& members = layer_->Manager().Members();
    return members.empty() ? nullptr : dynamic_cast<kLnParking*>(members.back().get());
  }
  // A selected row of 85 by 180 stalls from (40, 60) to (300, 60).
  kLnParking* AddSelectedRow() {
    auto row = kLnParking::NewForTool(scale_, SPoint(40, 60), SPoint(300, 60));
    row->GetStyle().SetLineColorRgb(0, 0);
    kLnParking* raw = row.get();
    layer_->AddShape(std::move(row), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // A step of the script: one more action whose undo and redo give the bytes back.
  void ExpectOneUndoableAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    EXPECT_EQ(Actions(), actions + 1);
    const auto after = Bytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  // Ten logical units to the foot: stalls of 8.5 by 18 ft are 85 by 180, a 4 in stripe 3.
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 10};
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  std::unique_ptr<kDrawing> drawing_;
  kLayer* layer_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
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
