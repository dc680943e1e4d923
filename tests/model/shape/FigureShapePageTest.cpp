// A test page of figure shapes drawn through their wrappers: every figure kind with solid,
// patterned, linear and radial fills, fitted and turned texts, selected handles, a circle's
// radius label, crosswalk styles, a bitmap shape and buttons (one active), rendered into an image
// compared with a reviewed golden.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/FigureTestTools.h"
#include "foundation/GlobalBlock.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CmdBtn.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/Bytes.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace model_shape_figure_shape_page_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900;
constexpr int kHeight = 600;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "figureshapes.png";
}

fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// Outline in the colour and weight, filled solid with the fill colour (kNone: hollow).
std::unique_ptr<kCfWrap> Shape(std::unique_ptr<closedFigure> figure, std::int32_t line,
                               std::int32_t weight, std::int32_t fill) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  kStyle& style = shape->GetStyle();
  style.SetLineColorRgb(line, 0);
  style.SetLineWeight(weight);
  if (fill == viColor::kNone) {
    style.SetNoFill();
  } else {
    style.SetFillRgb(fill, ksFill::kSolid, 0);
  }
  return shape;
}

void AddText(kCfWrap& shape, const wchar_t* text, int height) {
  shape.GetStyle().GetOrAddText(Arial(height), 1, 1)->SetText(text);
}

std::vector<std::unique_ptr<kCfWrap>> PageShapes() {
  std::vector<std::unique_ptr<kCfWrap>> shapes;
  // Top row: a solid rectangle with a fitted text, a patterned square, a circle with a linear
  // gradient showing its radius, an ellipse with a radial gradient, a rounded rectangle.
  auto rect = Shape(std::make_unique<cfRect>(SPoint(90, 500), 140, 90, 0.0), 0x000000, 3, 0xF0C080);
  AddText(*rect, L"Engine 7", 24);
  rect->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  shapes.push_back(std::move(rect));

  auto square = Shape(std::make_unique<cfSq>(SPoint(250, 500), 100, 0.0), 0x800000, 2, 0x00C000);
  square->GetStyle().SetFillRgb(0x00C000, 109, 0);
  shapes.push_back(std::move(square));

  auto circle = Shape(std::make_unique<cfCirc>(SPoint(400, 500), 55), 0x000000, 1, 0x0000FF);
  circle->GetStyle().Qry_Fill()->SetColors(viColor(0x0000FF, 0), viColor(0xFF0000, 0), 0.0,
                                           ksFill::kBlendLinear);
  circle->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagShowRadius, true);
  shapes.push_back(std::move(circle));

  auto ellipse = Shape(std::make_unique<cfEllip>(kRect(SPoint(560, 500), 160, 90, 0.0)), 0x000000,
                       2, 0xFF0000);
  ellipse->GetStyle().Qry_Fill()->SetGradient(viColor(0xFF0000, 0), viColor(0xFFFFFF, 0), 0.3, 0.2,
                                              0.0);
  shapes.push_back(std::move(ellipse));

  auto rounded =
      Shape(std::make_unique<cfRndRect>(SPoint(750, 500), 150, 90, 25, 0.0), 0x404040, 4, 0xC0C0FF);
  AddText(*rounded, L"Ladder 3\rsouth side", 18);
  shapes.push_back(std::move(rounded));

  // Bottom row: a turned rectangle with laid-out text and its handles, a polygon with a custom
  // gradient, crosswalks filled with bars and hatched.
  auto turned = Shape(std::make_unique<cfRect>(SPoint(110, 250), 160, 80, 0.5235987755982988),
                      0x000080, 2, 0xFFFFC0);
  AddText(*turned, L"Hydrant", 20);
  shapes.push_back(std::move(turned));

  auto polygon =
      Shape(cfPolyg::FromPoints(figure_test::ArrayOf(
                {SPoint(260, 180), SPoint(400, 180), SPoint(380, 320), SPoint(300, 260)})),
            0x000000, 2, 0x00FF00);
  ksFill& polygonFill = *polygon->GetStyle().Qry_Fill();
  polygonFill.BeginBlend(viColor(0x00FF00, 0), ksFill::kBlendCustom);
  polygonFill.AddColorStop(viColor(0xFFFF00, 0), 0.5);
  polygonFill.AddColorStop(viColor(0x0000FF, 0), 1.0);
  shapes.push_back(std::move(polygon));

  for (int style = 1; style <= 3; style += 2) {
    auto walk = std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(1, 0)), 80);
    const std::int32_t x = style == 1 ? 480 : 680;
    walk->SetFromDrag(SPoint(x, 180), SPoint(x + 160, 320));
    while (walk->Style() != style) walk->StepStyle();
    shapes.push_back(Shape(std::move(walk), 0x000000, 2, 0x808080));
  }
  return shapes;
}

// A packed 4 x 4 bitmap of 24 bits, bottom row first: blue and green below, red and yellow
// above, two pixels of each.
GlobalBlock Quadrants() {
  test::ByteBuilder b;
  b.U32(40).U32(4).U32(4).U16(1).U16(24).U32(0).U32(48).U32(0).U32(0).U32(0).U32(0);
  const auto row = [&b](std::uint32_t left, std::uint32_t right) {
    for (const std::uint32_t rgb : {left, left, right, right}) {
      b.U8(rgb & 0xFF).U8(rgb >> 8 & 0xFF).U8(rgb >> 16 & 0xFF);  // blue, green, red
    }
  };
  row(0x0000FF, 0x00C000);
  row(0x0000FF, 0x00C000);
  row(0xFF0000, 0xFFFF00);
  row(0xFF0000, 0xFFFF00);
  return GlobalBlock(b.bytes.begin(), b.bytes.end());
}

class FigureShapePage : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(FigureShapePage, ImageMatchesTheReviewedGolden) {
  // The patterned fill's bitmap comes from the resource library.
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals.LoadResourceLibrary());
  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    device->SetBkMode(fw::kTransparent);
    std::vector<std::unique_ptr<kCfWrap>> shapes = PageShapes();
    for (auto& shape : shapes) shape->Rira(sdc);
    // The turned rectangle is selected.
    kCfWrap& selected = *shapes[5];
    selected.EnsureHandles(sdc);
    sdc.ResetMapping();
    selected.RiraHandles(sdc);
    sdc.RestoreMapping();
    // Last row: a bitmap stretched over its rectangle with the etched frame, an active button.
    const GlobalBlock packed = Quadrants();
    kBM bitmap(kRect(SPoint(100, 70), 120, 80, 0.0), &packed);
    // The bitmap takes its own size in pixels; grown twenty times about its place.
    bitmap.Scale(20.0);
    bitmap.MoveCenterTo(SPoint(100, 70));
    bitmap.SetFlag(kShape::kFlagWordMain, kBM::kFlagFrame, true);
    bitmap.Rira(sdc);
    kCmdBtn button(kRect(SPoint(300, 70), 160, 50, 0.0));
    ksText* label = button.GetStyle().GetOrAddText(Arial(20), 1, 1);
    label->SetFont(Arial(20));
    label->SetText(L"Pump 2");
    button.RiraActive(sdc);
    kCmdBtn idle(kRect(SPoint(500, 70), 160, 50, 0.0));
    idle.GetStyle().GetOrAddText(Arial(20), 1, 1)->SetText(L"Tanker");
    idle.Rira(sdc);
    device->Flush();
  }
  kGlobalLocale::UnloadResourceLibrary();
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "figureshapes.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace model_shape_figure_shape_page_test
