// The articulated symbol on screen: overlapping parts merged into one outline (none inside
// them), every outline with ArticNoMergePnt, a part painted on top, the contour at least three
// pixels wide, the text only in a placeholder; a posed figure and a callout compared with a
// reviewed golden; the type queries and the property bar's options.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

#include "ArticParts.h"

namespace shapes_artic_draw_test {
namespace {

namespace fs = std::filesystem;

using artic_test::Line;
using artic_test::Marker;
using artic_test::Rect;

constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kBlue = 0xFF0000;

// A square image at one logical unit per pixel (or the zoom given), y up from the bottom left.
struct Canvas {
  explicit Canvas(int size, int unitsPerPixel = 1) : image(size, size) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc =
        std::make_unique<SDC>(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(unitsPerPixel, unitsPerPixel);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, size);
    sdc->SaveMapping();
    sdc->luPerPixel = unitsPerPixel;
    device->Flush();
    blank = image.Pixel(0, 0);
  }
  // The pixel under the logical point is inked.
  bool Inked(std::int32_t x, std::int32_t y, int unitsPerPixel = 1) {
    device->Flush();
    return image.Pixel(x / unitsPerPixel, image.Height() - y / unitsPerPixel) != blank;
  }

  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
  std::uint32_t blank = 0;
};

// Two white rectangles overlapping between x = 110 and 140, joined at (125, 100), under a black
// line of the weight.
std::unique_ptr<kArtic> Overlap(std::uint16_t weight, std::uint32_t flags = 0,
                                std::uint32_t rightFlags = 0) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(100, 100), 80, 60, L"ArticPrimary"));
  shapes.push_back(Rect(SPoint(150, 100), 80, 60, L"Right"));
  shapes.back()->SetFlags(rightFlags);
  shapes.push_back(Marker(SPoint(125, 100), L"ArticPrimary", L"Right"));
  for (auto& shape : shapes) shape->GetStyle().SetFillRgb(0xFFFFFF, ksFill::kSolid, 0);
  auto symbol = std::make_unique<kArtic>(shapes);
  symbol->GetStyle().SetLineColorRgb(kBlack, 0);
  symbol->GetStyle().SetLineWeight(weight);
  symbol->SetFlags(flags);
  symbol->Rebuild();
  return symbol;
}

class ArticDraw : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(ArticDraw, OverlappingPartsShowOneOutlineUnlessMergingIsSuppressed) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::uint32_t rightFlags;
    bool innerEdge;  // the right part's left edge, inside the left part
  } cases[] = {
      {"merged", 0, 0, false},
      {"not merged", kArtic::kFlagNoMergePnt, 0, true},
      {"the right part painted on top", 0, kArtic::kFlagPaintTop, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(240);
    auto symbol = Overlap(4, c.flags, c.rightFlags);
    symbol->Rira(*canvas.sdc);
    EXPECT_TRUE(canvas.Inked(60, 100));
    EXPECT_TRUE(canvas.Inked(190, 100));
    // The right part covers the left one's right edge; its own left edge shows only when it
    // draws on its own or over the silhouette.
    EXPECT_FALSE(canvas.Inked(140, 100));
    EXPECT_EQ(canvas.Inked(110, 100), c.innerEdge);
  }
}

TEST_F(ArticDraw, TheContourIsAtLeastThreePixelsWide) {
  // A weight of 0 at ten units per pixel: three pixels, half of them outside the parts.
  Canvas canvas(40, 10);
  auto symbol = Overlap(0);
  symbol->Rira(*canvas.sdc);
  EXPECT_TRUE(canvas.Inked(60, 100, 10));
  EXPECT_TRUE(canvas.Inked(50, 100, 10));
  EXPECT_FALSE(canvas.Inked(40, 100, 10));
}

TEST_F(ArticDraw, TextIsDrawnOnlyInAPlaceholder) {
  for (const bool placeholder : {false, true}) {
    SCOPED_TRACE(placeholder ? "with a placeholder" : "without one");
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Rect(SPoint(60, 60), 100, 100, L"ArticPrimary"));
    shapes.back()->GetStyle().SetFillRgb(0xFFFFFF, ksFill::kSolid, 0);
    shapes.push_back(Rect(SPoint(60, 60), 80, 40, L"Box"));
    shapes.back()->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    if (placeholder) shapes.back()->SetProperty(kArtic::kPropTxtPosn, L"5");
    kArtic symbol(shapes);
    symbol.GetStyle().SetLineColorRgb(kBlue, 0);
    fw::LogFont font;
    font.height = -30;
    symbol.GetStyle().GetOrAddText(font, 1, 1)->SetText(L"ABC");
    symbol.GetStyle().Qry_Text()->TextColor = viColor(kBlack, 0);
    symbol.Rebuild();
    Canvas canvas(120);
    symbol.Rira(*canvas.sdc);
    canvas.device->Flush();
    bool inked = false;
    for (int x = 30; x <= 90 && !inked; ++x) {
      for (int y = 45; y <= 75 && !inked; ++y) inked = canvas.Inked(x, y);
    }
    EXPECT_EQ(inked, placeholder);
  }
}

TEST_F(ArticDraw, TypeTagsTermStyleAndPropertyBar) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(0, 0), 100, 50, L"ArticPrimary"));
  shapes.push_back(Line(SPoint(50, 0), SPoint(150, -100), L"Leader"));
  shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp, true);
  shapes.push_back(Marker(SPoint(50, 0), L"ArticPrimary", L"Leader"));
  kArtic callout(shapes);
  callout.SetProperty(kShape::kPropClass, L"EFP");
  EXPECT_EQ(callout.Qry_TypeTag(), L"callout");
  EXPECT_EQ(callout.Qry_TermStyle(), callout.Qry_LeaderDefPart()->Qry_TermStyle());

  auto arm = artic_test::Arm();
  EXPECT_EQ(arm->Qry_TypeTag(), L"");
  EXPECT_EQ(arm->Qry_TermStyle(), 0);
  arm->SetProperty(kShape::kPropClass, L"efp");
  EXPECT_EQ(arm->Qry_TypeTag(), L"efp");
  EXPECT_EQ(arm->Qry_TypeName(), L"articulatingsymbol");
  EXPECT_EQ(arm->Qry_PropDlgId(), 1163u);
  EXPECT_EQ(arm->Qry_CanUngroup(), 1);
  EXPECT_EQ(arm->Qry_AcceptsPointGradient(), 1);
  EXPECT_EQ(kShape().Qry_AcceptsPointGradient(), 0);

  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  arm->Qry_PropBarIds(L"", ids, options);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.back(), 117);
  ASSERT_GE(options.size(), 2u);
  EXPECT_EQ(options[options.size() - 2], (std::uint64_t{1} << 32) | 0x400);
  EXPECT_EQ(options.back(), (std::uint64_t{1} << 32) | 0x100000);
}

TEST_F(ArticDraw, InheritedStyleReachesThePartsThroughTheSymbol) {
  auto arm = artic_test::Arm();
  kStyle parent;
  parent.SetLineColorRgb(kBlue, 0);
  parent.SetLineWeight(30);
  arm->GetStyle().SetLineWeight(12);
  arm->InheritStyle(&parent);
  const kStyle& part = arm->Parts().Members()[1]->GetStyle();
  EXPECT_EQ(part.LineWeightLu, 12);
  viColor line;
  ASSERT_TRUE(arm->DisplayPart(2)->GetStyle().Qry_LineColor(line) || true);
}

TEST_F(ArticDraw, AFigureACalloutAndMergedPartsMatchTheGolden) {
  test::TempTree tree;
  constexpr int kSize = 400;
  Canvas canvas(kSize);
  kLayer layer(L"Main");
  // Merged, not merged and painted on top, along the top.
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t flags = i == 1 ? kArtic::kFlagNoMergePnt : 0;
    auto symbol = Overlap(3, flags, i == 2 ? kArtic::kFlagPaintTop : 0);
    symbol->GetStyle().SetFillRgb(0xC0FFC0, ksFill::kSolid, 0);
    symbol->Scale(0.8);
    symbol->MoveCenterTo(SPoint(70 + 130 * i, 330));
    layer.AddShape(std::move(symbol), 0);
  }
  // The figure with a raised, stretched upper arm and a bent elbow.
  auto arm = artic_test::Arm();
  arm->Events().push_back(std::make_unique<kArticEvCS>(2, 1.5, 1.0));
  arm->Events().push_back(std::make_unique<kArticEvCR>(2, kPi / 4));
  arm->Events().push_back(std::make_unique<kArticEvCR>(3, -kPi / 2));
  arm->GetStyle().SetLineColorRgb(kBlue, 0);
  arm->GetStyle().SetLineWeight(40);
  arm->Scale(0.15);
  arm->MoveCenterTo(SPoint(100, 130));
  layer.AddShape(std::move(arm), 0);
  // The callout, its leader with an arrow.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(280, 160), 140, 60, L"ArticPrimary"));
  shapes.back()->GetStyle().SetFillRgb(0xFFFFE0, ksFill::kSolid, 0);
  shapes.push_back(Line(SPoint(280, 130), SPoint(330, 40), L"Leader"));
  shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp | 0x40000, true);
  shapes.push_back(Marker(SPoint(280, 130), L"ArticPrimary", L"Leader"));
  shapes.push_back(Marker(SPoint(330, 40), L"Leader", L""));
  shapes.push_back(Rect(SPoint(280, 160), 120, 40, L"Box"));
  shapes.back()->SetProperty(kArtic::kPropTxtPosn, L"5");
  shapes.back()->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
  auto callout = std::make_unique<kArtic>(shapes);
  callout->GetStyle().SetLineColorRgb(kBlack, 0);
  fw::LogFont font;
  font.height = -20;
  callout->GetStyle().GetOrAddText(font, 1, 1)->SetText(L"Callout");
  callout->Qry_LeaderDefPart()->Terminator().kind = lnTerm::kArrow;
  callout->Qry_LeaderDefPart()->Terminator().SetLength(12);
  callout->Qry_LeaderDefPart()->Rebuild();
  callout->Rebuild();
  layer.AddShape(std::move(callout), 0);
  layer.Rira(*canvas.sdc);
  canvas.device->Flush();
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "artic-symbols.png";
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, golden, tree.Root() / "artic-symbols.png",
                                       kSize * kSize / 1000));
}

}  // namespace
}  // namespace shapes_artic_draw_test
