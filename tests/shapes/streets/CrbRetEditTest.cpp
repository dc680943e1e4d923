// The curb return's commands through the drawing: "INCSETBACK" and "DECSETBACK" step both
// setbacks by a foot (10 cm metric) down to the minimum as one undoable action, an end handle
// dragged beyond its border's end keeps the tangent on the border, and undo and redo of both give
// back the stored bytes; the context menu, the keys it ignores and its handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "support/LayerMouseFixture.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

#include "CurbReturnKit.h"

namespace shapes_streets_crb_ret_edit_test {
namespace {

using curb_return_test::Crossing;

class CrbRetEditTest : public test::LayerMouseFixture {
 protected:
  // Ten logical units to the foot.
  CrbRetEditTest()
      : LayerMouseFixture(400, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 10)) {}

  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    UseMeasurementSystem(0);
    crossing_ = std::make_unique<Crossing>(*layer_, scale_);
  }

  // 0 imperial, 1 metric.
  void UseMeasurementSystem(int system) {
    settings_.reset();
    fw::Profile::SetPath(tree_.WriteFile(
        "app.ini",
        "[Visual]\nTextZoom=1\n[User]\nMeasurementSystem=" + std::to_string(system) + "\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  kCrbRet* AddCorner(std::unique_ptr<kCrbRet> corner) {
    kCrbRet* raw = corner.get();
    cornerId_ = layer_->AddShape(std::move(corner), 0);
    return raw;
  }
  kCrbRet& Corner() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(cornerId_, shape);
    return *dynamic_cast<kCrbRet*>(shape);
  }
  void Attrib(const wchar_t* word) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", 0, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), cornerId_});
  }

  std::unique_ptr<Crossing> crossing_;
  std::int32_t cornerId_ = 0;
};

TEST_F(CrbRetEditTest, SetbackWordsStepBothSetbacksDownToTheMinimum) {
  const struct Case {
    const char* name;
    int system;
    kScale scale;
    const wchar_t* word;
    double setback;
    double expected;
    const wchar_t* label;
  } cases[] = {
      // A foot is 10 units; the minimum is a foot.
      {"grow", 0, scale_, L"INCSETBACK", 50.0, 60.0, L"#5199"},
      {"shrink", 0, scale_, L"DECSETBACK", 50.0, 40.0, L"#5039"},
      {"shrink to the minimum", 0, scale_, L"decsetback", 15.0, 10.0, L"#5039"},
      {"shrink at the minimum", 0, scale_, L"DECSETBACK", 10.0, 10.0, L"#5039"},
      // A metre of 100 units: the step is 10 cm, the minimum still a foot (30 units).
      {"grow metric", 1, kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 100),
       L"IncSetback", 50.0, 60.0, L"#5199"},
      {"shrink metric", 1, kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 100),
       L"DECSETBACK", 35.0, 30.0, L"#5039"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseMeasurementSystem(c.system);
    drawing_->SetScale(c.scale);
    AddCorner(crossing_->NorthEast(c.setback));
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Attrib(c.word);
    EXPECT_EQ(Corner().Qry_End(kCrbRet::kSideA).setback, c.expected);
    EXPECT_EQ(Corner().Qry_End(kCrbRet::kSideB).setback, c.expected);
    EXPECT_EQ(test::UndoLabel(drawing_->History()), c.label);
    // One action, even when the setbacks stay at the minimum.
    EXPECT_EQ(Actions(), actions + 1);
    if (c.expected != c.setback) ExpectOneUndoableAction(before, actions);
    (void)layer_->Manager().Remove(cornerId_);
  }
}

TEST_F(CrbRetEditTest, OtherWordsGoToTheShape) {
  AddCorner(crossing_->NorthEast(50.0));
  const std::size_t actions = Actions();
  Attrib(L"SETBACK");
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Corner().Qry_End(kCrbRet::kSideA).setback, 50.0);
}

TEST_F(CrbRetEditTest, AnEndDraggedBeyondItsBorderStaysOnItAndUndoes) {
  kCrbRet* corner = AddCorner(crossing_->NorthEast(50.0));
  layer_->Manager().Select(*corner);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  // Tangent B lies at (100, 150) on street B's east border, which ends at y = 2000.
  Drag(SPoint(100, 150), SPoint(130, 2600));
  const kCrbRet::End& b = Corner().Qry_End(kCrbRet::kSideB);
  EXPECT_EQ(b.tangent, SPoint(100, 2000));
  EXPECT_EQ(b.tangentLength, 4000.0);
  EXPECT_EQ(b.setback, 1900.0);
  // Side A did not move.
  EXPECT_EQ(Corner().Qry_End(kCrbRet::kSideA).tangent, SPoint(150, 100));
  ExpectOneUndoableAction(before, actions);
}

TEST_F(CrbRetEditTest, TangentAFollowsItsOwnBorder) {
  kCrbRet* corner = AddCorner(crossing_->NorthEast(50.0));
  layer_->Manager().Select(*corner);
  Drag(SPoint(150, 100), SPoint(300, 80));
  const kCrbRet::End& a = Corner().Qry_End(kCrbRet::kSideA);
  EXPECT_EQ(a.tangent, SPoint(300, 100));
  EXPECT_EQ(a.tangentLength, 2300.0);
  EXPECT_EQ(a.setback, 200.0);
}

TEST_F(CrbRetEditTest, TheTwoHandlesSitOnTheTangentPoints) {
  kCrbRet* corner = AddCorner(crossing_->NorthEast(50.0));
  const ksHandleCache* cache = corner->GetStyle().EnsureHandleCache(*corner, *dc_);
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->Handles.size(), 2u);
  EXPECT_EQ(cache->Handles[0]->anchor, SPoint(150, 100));
  EXPECT_EQ(cache->Handles[1]->anchor, SPoint(100, 150));
  EXPECT_EQ(cache->Handles[0]->cursorId, CHandlePoint::kCrossCursor);
  EXPECT_EQ(corner->Qry_HandleGrab(SPoint(125, 125), dc_.get()), 0);
}

TEST_F(CrbRetEditTest, ARightClickOpensTheMenuAndKeysOtherThanTabAreIgnored) {
  kCrbRet* corner = AddCorner(crossing_->NorthEast(50.0));
  kCmdMachine machine(drawing_.get());
  event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(120, 120), SPoint(120, 120));
  EXPECT_EQ(corner->Ntfy_mouseClick(click, machine), 1);
  EXPECT_EQ(context_.popupMenu, kCrbRet::kContextMenu);
  EXPECT_EQ(context_.popupPoint, SPoint(120, 120));

  const std::vector<std::uint8_t> before = test::StoreRecord(*corner);
  for (const int code : {0x61, 0x08, 0x2E}) {
    event_keyboard key(&context_, event_keyboard::kCharacter, code, 1, 0);
    EXPECT_EQ(corner->Ntfy_keyboard(key, machine), 0);
  }
  EXPECT_EQ(test::StoreRecord(*corner), before);
  EXPECT_TRUE(machine.Commands().empty());
}

}  // namespace
}  // namespace shapes_streets_crb_ret_edit_test
