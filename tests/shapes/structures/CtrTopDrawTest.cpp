// An L-shaped counter top with a round outer corner and an angled end corner, drawn plain and
// selected with its handles, compared with a reviewed golden.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numbers>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/CtrTop.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_structures_ctr_top_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 420;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "countertops.png";
}

// Along x for 300 (depth 100), then up for 240 (depth 80), from (40 + dx, 80): the outer corner
// rounded by 60, the first section's free end cut at an angle by 30.
std::unique_ptr<kCtrTop> LShape(std::int32_t dx) {
  auto top = std::make_unique<kCtrTop>();
  top->SetOrigin(SPoint(40 + dx, 80));
  top->AddSection(300.0, 100.0, 0.0);
  top->AddSection(240.0, 80.0, std::numbers::pi / 2);
  top->SetCorner(kCtrTop::kRightSide + 1, kCtrTop::kStyleRound, 60);
  top->SetCorner(kCtrTop::kRightSide + 0, kCtrTop::kStyleAngle, 30);
  top->SetCorner(2, kCtrTop::kStyleRound, 20);
  top->GetStyle().SetLineColorRgb(0x202020, 0);
  top->GetStyle().SetLineWeight(3);
  top->GetStyle().SetFillRgb(0xE8D8B0, 1, 0);  // light blue (red in the low byte)
  top->Rebuild();
  return top;
}

class CtrTopDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  test::TempTree tree_;
};

TEST_F(CtrTopDrawTest, PlainAndSelectedMatchTheReviewedGolden) {
  fw::ImageBuffer image(kWidth, kHeight);
  const std::unique_ptr<kCtrTop> plain = LShape(0);
  const std::unique_ptr<kCtrTop> selected = LShape(400);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 120), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    {
      kStyle paper;
      paper.SetFillRgb(0xFFFFFF, 1, 0);
      paper.SetLineColorRgb(0xFFFFFF, 0);
      const SDCStyleScope scope(sdc, paper);
      sdc.RiraRect(LRect{0, kHeight, kWidth, 0});
    }
    plain->Rira(sdc);
    selected->Rira(sdc);
    // The selection as the layer draws it: the centre lines, then the handles in device pixels.
    {
      // The layer's selection style: a green dotted pen without fill.
      kStyle selection;
      selection.SetLineColorRgb(0x00FF00, 0);
      selection.SetLinePattern(2);
      selection.SetLineWeight(0);
      selection.SetNoFill();
      selection.SetBkMode(fw::kTransparent);
      const SDCStyleScope scope(sdc, selection);
      selected->RiraActive(sdc);
    }
    selected->GetStyle().EnsureHandleCache(*selected, sdc);
    const int saved = device->SaveDC();
    device->SetMapMode(fw::kMmText);
    device->SetViewportOrg(0, 0);
    device->SetWindowOrg(0, 0);
    {
      kStyle handles;
      handles.SetLineColorRgb(0, 0);
      handles.SetLineWeight(0);
      handles.SetFillRgb(0x00FF00, 1, 0);
      handles.SetRop2(fw::kR2CopyPen);
      const SDCStyleScope scope(sdc, handles);
      selected->RiraHandles(sdc);
    }
    device->RestoreDC(saved);
    device->Flush();
  }
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "countertops.png",
                                       kWidth * kHeight / 1000));
}

}  // namespace
}  // namespace shapes_structures_ctr_top_draw_test
