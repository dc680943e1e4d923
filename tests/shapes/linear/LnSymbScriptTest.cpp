// Symbol lines through the layer's input, as the editor window sends it: F3, the width word,
// Ungroup and, with a ring installed, F4 and F5 are one undoable action each, whose undo and redo
// give the drawing's bytes back; repeated widths start from the pattern before the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/SymbolHooks.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfTxt.h"
#include "model/style/StyleText.h"
#include "model/figure/Line.h"
#include "model/shape/MultiFigWrap.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_linear_ln_symb_script_test {
namespace {

constexpr int kImageSize = 400;
constexpr int kKeyF3 = 0x72;
constexpr int kKeyF4 = 0x73;
constexpr int kKeyF5 = 0x74;

// A fence from (40, 200) to (360, 200): posts 10 by 40 every 40 and rails 15 to either side
// bounding the band.
std::unique_ptr<kLnSymb> Fence(std::int32_t rail = 15) {
  auto fence = std::make_unique<kLnSymb>();
  fence->SetOutline(olLn(SPoint(40, 200), SPoint(360, 200)));
  auto posts = std::make_unique<kMultiFigWrap>();
  posts->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), 10, 40, 0.0));
  posts->SetSpacing(40);
  fence->AddMember(std::move(posts));
  for (const std::int32_t side : {rail, -rail}) {
    auto shadow = std::make_unique<kLnShadow>();
    shadow->SetSideDistance(side);
    shadow->SetFlags(kLnSymb::kFlagFillEdge);
    fence->AddMember(std::move(shadow));
  }
  fence->Rebuild();
  return fence;
}

class LnSymbScriptTest : public test::LayerMouseFixture {
 protected:
  LnSymbScriptTest() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  void TearDown() override {
    SymbolHooks::Get().ringMembers = nullptr;
    LayerMouseFixture::TearDown();
  }

  kLnSymb* AddSelected(std::unique_ptr<kLnSymb> line) {
    kLnSymb* raw = line.get();
    layer_->AddShape(std::move(line), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  kLnSymb* Line() { return dynamic_cast<kLnSymb*>(layer_->Manager().Members().front().get()); }
  void Key(int code) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  void Width(std::int32_t width) {
    event_shapeAttrib event(&context_, L"SETDIMENSION", L"", L"_width_", L"Set Width", width, 0,
                            nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), Line()->Qry_Id()});
  }
  std::int32_t Distance(std::size_t member) {
    return dynamic_cast<const kLnShadow&>(*Line()->Members().Members()[member]).Qry_SideDistance();
  }
};

TEST_F(LnSymbScriptTest, F3FlipsThePatternAsOneUndoableAction) {
  AddSelected(Fence());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(kKeyF3);
  EXPECT_EQ(Distance(1), -15);
  EXPECT_EQ(Distance(2), 15);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(LnSymbScriptTest, TheWidthWordIsOneUndoableActionAndRepeatsFromTheFirstPattern) {
  AddSelected(Fence());
  // Posts 40 high and rails at 15: the pattern is 40 wide.
  EXPECT_EQ(Line()->Qry_DimensionText(), L"_length_=320;_rotation_=6.283185;_width_=40");
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Width(80);
  EXPECT_EQ(Distance(1), 30);
  EXPECT_TRUE(Line()->HasWidthSnapshot());
  ExpectOneUndoableAction(before, actions);

  // 200 once, against 200, 100, 200.
  const auto fresh = Bytes();
  Width(200);
  const auto once = Bytes();
  Undo();
  EXPECT_EQ(Bytes(), fresh);
  Width(200);
  Width(100);
  // 30 by 100 / 80, halves toward zero.
  EXPECT_EQ(Distance(1), 37);
  Width(200);
  EXPECT_EQ(Bytes(), once);
  EXPECT_EQ(Distance(1), 75);
}

TEST_F(LnSymbScriptTest, UngroupReplacesTheLineByItsMembersBelowTheShapesInFront) {
  kLnSymb* line = AddSelected(Fence());
  line->SetProperty(17, L"Fence");
  std::vector<std::int32_t> front;
  for (int i = 0; i < 3; ++i) {
    auto mark =
        std::make_unique<kLnWrap>(SPoint(10, 10 + i * 10), SPoint(30, 10 + i * 10), SPoint(0, 0));
    kShape* raw = mark.get();
    layer_->AddShape(std::move(mark), 0);
    front.push_back(raw->Qry_Id());
  }
  layer_->Manager().DeselectAll(context_);
  layer_->Manager().Select(*line);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(ids::commands::kUngroup);
  const auto& members = layer_->Manager().Members();
  // The posts as a placed symbol, the rails as plain lines, then the three marks in their old
  // order on top.
  ASSERT_EQ(members.size(), 6u);
  EXPECT_TRUE(members.front()->IsKindOf("kRSymb"));
  std::vector<std::int32_t> top;
  for (std::size_t i = members.size() - 3; i < members.size(); ++i) {
    top.push_back(members[i]->Qry_Id());
  }
  EXPECT_EQ(top, front);
  for (const auto& member : members) EXPECT_EQ(dynamic_cast<kLnSymb*>(member.get()), nullptr);
  const auto* rail = dynamic_cast<const kLnWrap*>(members[members.size() - 5].get());
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->Outline().Qry_StartPoint(), SPoint(40, 215));
  ExpectOneUndoableAction(before, actions);
}

TEST_F(LnSymbScriptTest, UngroupAddsTheDrawnLabelAsATextBox) {
  kLnSymb* line = AddSelected(Fence());
  ksText* text = line->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1);
  text->SetText(L"North fence");
  line->Rira(*dc_);
  ASSERT_NE(line->Qry_LabelCache(), LRect{});
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(ids::commands::kUngroup);
  const auto& members = layer_->Manager().Members();
  // Posts, two rails and the label.
  ASSERT_EQ(members.size(), 4u);
  const auto* box = dynamic_cast<const kCfTxt*>(members.back().get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Qry_Text(), L"North fence");
  // The posts and the rails lose the line's text node.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(members[i]->GetStyle().Qry_Text(), nullptr);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(LnSymbScriptTest, AnAlternateSymbolWithoutTextKeepsTheLinesText) {
  kLnSymb* line = AddSelected(Fence());
  line->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"North fence");
  SymbolHooks::Get().ringMembers = [](const kShape&, const kScale&, int) {
    std::unique_ptr<kShape> next = Fence(25);
    return next;
  };
  Key(kKeyF5);
  ASSERT_NE(Line()->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(Line()->GetStyle().Qry_Text()->TheText, L"North fence");
  EXPECT_EQ(Distance(1), 25);
}

TEST_F(LnSymbScriptTest, F4AndF5StepThroughTheRingAsOneUndoableActionEach) {
  AddSelected(Fence());
  std::vector<int> steps;
  SymbolHooks::Get().ringMembers = [&steps](const kShape&, const kScale&, int step) {
    steps.push_back(step);
    // The next symbol has wider rails, the previous one is no symbol line.
    if (step < 0) return std::unique_ptr<kShape>(std::make_unique<kLnWrap>());
    std::unique_ptr<kShape> next = Fence(25);
    return next;
  };
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(kKeyF5);
  EXPECT_EQ(Distance(1), 25);
  // The outline stays.
  EXPECT_EQ(Line()->Outline().Qry_StartPoint(), SPoint(40, 200));
  ExpectOneUndoableAction(before, actions);

  const auto stepped = Bytes();
  Key(kKeyF4);
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));
  // No symbol line came back: nothing changed and nothing was recorded.
  EXPECT_EQ(Bytes(), stepped);
  EXPECT_EQ(Actions(), actions + 1);
}

TEST_F(LnSymbScriptTest, WithoutARingTheAlternateSymbolsChangeNothing) {
  AddSelected(Fence());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(kKeyF4);
  Key(kKeyF5);
  Command(kLnSymb::kCmdNextSymbol);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Actions(), actions);
}

}  // namespace
}  // namespace shapes_linear_ln_symb_script_test
