// The symbol line a "Symbol" staging layer stands for: its first linear member marked as the path
// carries the others (shadow lines, figure repeaters at the member's spacing, shape repeaters)
// at their distances from it; the layer's text and "*DIMENSIONS" reach the line; a layer without
// a marked path gives no symbol line.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_ln_symb_placement_test {
namespace {

class LnSymbPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("symbols.ini", "[Settings]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }
  // A line on the layer with flag word 4 set to the bits.
  static kLnWrap& AddLine(kLayer& layer, const SPoint& from, const SPoint& to, std::uint32_t bits) {
    auto line = std::make_unique<kLnWrap>(from, to, SPoint(0, 0));
    line->SetFlag(kLnWrap::kFlagWord, bits, true);
    kLnWrap& raw = *line;
    layer.AddShape(std::move(line), 0);
    return raw;
  }

  // 120 units a foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(LnSymbPlacementTest, TheMarkedPathCarriesTheOtherMembers) {
  kDrawing drawing(L"Fence", scale_);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
  // A rail 30 above the path, a post 20 below it every 2 ft, a mark 50 above its start.
  AddLine(*layer, SPoint(0, 30), SPoint(1200, 30), 0x4);
  AddLine(*layer, SPoint(0, 0), SPoint(1200, 0), 0x1);
  auto post = std::make_unique<kCfWrap>(std::make_unique<cfRect>(SPoint(100, -20), 10, 40, 0.0));
  post->SetProperty(28, L"2 ft");
  layer->AddShape(std::move(post), 0);
  auto mark = std::make_unique<kLnWrap>(SPoint(0, 40), SPoint(0, 60), SPoint(0, 0));
  layer->AddShape(std::move(mark), 0);
  layer->SetProperty(10, L"*DIMENSIONS");

  const std::unique_ptr<kShape> symbol = drawing.AddSymbol(scale_);
  auto* line = dynamic_cast<kLnSymb*>(symbol.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(1200, 0));
  EXPECT_TRUE(line->Qry_ShowsDimension());
  EXPECT_TRUE(line->Qry_Property(10).empty());
  const auto& members = line->Members().Members();
  ASSERT_EQ(members.size(), 3u);
  const auto* rail = dynamic_cast<const kLnShadow*>(members[0].get());
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->Qry_SideDistance(), 30);
  EXPECT_EQ(rail->Outline().Qry_EndPoint(), SPoint(1200, 30));
  const auto* posts = dynamic_cast<const kMultiFigWrap*>(members[1].get());
  ASSERT_NE(posts, nullptr);
  EXPECT_EQ(posts->GetSpacing(), 240);
  EXPECT_EQ(posts->GetPlacement().offset, 100);
  EXPECT_EQ(posts->GetPlacement().lateral, -20);
  // At 100, 340, 580, 820 and 1060.
  ASSERT_EQ(posts->Copies().size(), 5u);
  EXPECT_EQ(posts->Copies().back()->Qry_Center(), SPoint(1060, -20));
  const auto* marks = dynamic_cast<const kMultiShapeWrap*>(members[2].get());
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->GetSpacing(), kMultiShapeWrap::kSpacingOnce);
  EXPECT_EQ(marks->GetPlacement().lateral, 50);
  ASSERT_EQ(marks->Copies().GetCount(), 1u);
}

TEST_F(LnSymbPlacementTest, TheLayersTextBecomesTheLabel) {
  kDrawing drawing(L"Rail", scale_);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
  AddLine(*layer, SPoint(0, 0), SPoint(1200, 0), 0x1);
  AddLine(*layer, SPoint(0, -30), SPoint(1200, -30), 0x4);
  layer->SetProperty(10, L"Guard Rail");
  const std::unique_ptr<kShape> symbol = drawing.AddSymbol(scale_);
  auto* line = dynamic_cast<kLnSymb*>(symbol.get());
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(line->GetStyle().Qry_Text()->TheText, L"Guard Rail");
  EXPECT_FALSE(line->Qry_ShowsDimension());
}

TEST_F(LnSymbPlacementTest, WithoutAMarkedPathTheLayerGivesNoSymbolLine) {
  kDrawing drawing(L"Lines", scale_);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
  AddLine(*layer, SPoint(0, 0), SPoint(1200, 0), 0x4);
  // One plain member is cloned as before.
  const std::unique_ptr<kShape> one = drawing.AddSymbol(scale_);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(dynamic_cast<kLnSymb*>(one.get()), nullptr);
  EXPECT_NE(dynamic_cast<kLnWrap*>(one.get()), nullptr);
  // Several make a placed symbol.
  AddLine(*layer, SPoint(0, 50), SPoint(1200, 50), 0);
  const std::unique_ptr<kShape> several = drawing.AddSymbol(scale_);
  ASSERT_NE(several, nullptr);
  EXPECT_TRUE(several->IsKindOf("kRSymb"));
}

}  // namespace
}  // namespace shapes_linear_ln_symb_placement_test
