// The symbol line drawn: a fence of posts between two rails with its fill band, along a straight
// run and an arc, rendered into an image compared with a reviewed golden; only the band's
// interior is painted, and the outline itself is not drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <memory>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/shape/MultiFigWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_linear_ln_symb_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 400;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "symbolline-fence.png";
}

std::unique_ptr<kLnShadow> Rail(std::int32_t side) {
  auto rail = std::make_unique<kLnShadow>();
  rail->SetSideDistance(side);
  rail->SetFlags(kLnSymb::kFlagFillEdge);
  return rail;
}

// Posts 8 by 44 every 40 between rails 16 to either side, the band filled light green.
std::unique_ptr<kLnSymb> Fence(std::unique_ptr<outlineFigure> path) {
  auto fence = std::make_unique<kLnSymb>();
  fence->SetOutline(std::move(path));
  fence->GetStyle().SetLineColorRgb(0x202020, 0);
  fence->GetStyle().SetLineWeight(3);
  fence->GetStyle().SetFillRgb(0x90EE90, ksFill::kSolid, 0);
  auto posts = std::make_unique<kMultiFigWrap>();
  posts->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), 8, 44, 0.0));
  posts->SetSpacing(40);
  posts->GetStyle().SetFillRgb(0x13458B, ksFill::kSolid, 0);
  fence->AddMember(std::move(posts));
  fence->AddMember(Rail(16));
  fence->AddMember(Rail(-16));
  fence->Recalc();
  return fence;
}

// An image of the size, one logical unit per pixel, y up from the bottom left.
struct Canvas {
  Canvas(int width, int height) : image(width, height) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc = std::make_unique<SDC>(*device, kScale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, height);
    sdc->SaveMapping();
  }
  std::uint32_t At(std::int32_t x, std::int32_t y) {
    device->Flush();
    return image.Pixel(x, image.Height() - y) & 0xFFFFFF;
  }

  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

class LnSymbDraw : public testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(LnSymbDraw, ImageMatchesTheReviewedGolden) {
  test::TempTree tree;
  Canvas canvas(kWidth, kHeight);
  auto straight = Fence(std::make_unique<olLn>(SPoint(40, 320), SPoint(600, 320)));
  straight->Rira(*canvas.sdc);
  auto curved = Fence(std::make_unique<olArc>(SPoint(40, 60), SPoint(600, 60), SPoint(320, 200)));
  curved->Rira(*canvas.sdc);
  canvas.device->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(
      canvas.image, GoldenPath(), tree.Root() / "symbolline-fence.png", kWidth * kHeight / 1000));
}

TEST_F(LnSymbDraw, TheBandIsFilledBetweenTheRailsAndTheOutlineIsNotDrawn) {
  Canvas canvas(300, 120);
  auto fence = Fence(std::make_unique<olLn>(SPoint(20, 60), SPoint(280, 60)));
  fence->Rira(*canvas.sdc);
  // Between two posts: the band's fill on the outline (not the line colour) and inside.
  EXPECT_EQ(canvas.At(40, 60), 0x90EE90u);
  EXPECT_EQ(canvas.At(40, 70), 0x90EE90u);
  // The rails in the line colour; outside the band nothing.
  EXPECT_EQ(canvas.At(40, 76), 0x202020u);
  EXPECT_EQ(canvas.At(40, 90), 0xFFFFFFu);
  // A post (its colour given blue-green-red).
  EXPECT_EQ(canvas.At(60, 60), 0x8B4513u);
  // The drawn extent holds the posts and the rails.
  const LRect extent = fence->Qry_ExtentCache();
  EXPECT_LE(extent.bottom, 38);
  EXPECT_GE(extent.top, 82);
}

TEST_F(LnSymbDraw, WithoutAFillColourTheBandIsNotPainted) {
  Canvas canvas(300, 120);
  auto fence = Fence(std::make_unique<olLn>(SPoint(20, 60), SPoint(280, 60)));
  fence->GetStyle().SetNoFill();
  fence->Recalc();
  fence->Rira(*canvas.sdc);
  EXPECT_EQ(canvas.At(40, 66), 0xFFFFFFu);
}

fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

std::unique_ptr<kLnSymb> Labelled(const SPoint& from, const SPoint& to, std::int32_t shadow) {
  auto line = std::make_unique<kLnSymb>();
  line->SetOutline(olLn(from, to));
  line->GetStyle().SetLineWeight(4);
  if (shadow != 0) {
    auto rail = std::make_unique<kLnShadow>();
    rail->SetSideDistance(shadow);
    line->AddMember(std::move(rail));
  }
  line->Recalc();
  ksText* text = line->GetStyle().GetOrAddText(Arial(20), 1, 1);
  text->SetFont(Arial(20));
  text->SetText(L"Fence");
  text->MarginPts = 0;
  return line;
}

TEST_F(LnSymbDraw, TheLabelStandsClearOfTheMembersOnItsSide) {
  Canvas canvas(600, 300);
  struct Case {
    const char* name;
    std::int32_t shadow;
    std::int32_t lowest;  // the label rect's bottom is at least this
    std::int32_t highest;
  } cases[] = {
      // Half its height and half the weight above the line.
      {"no members", 0, 102, 112},
      // Above the rail 40 to the left (up).
      {"a rail on its side", 40, 140, 150},
      // A rail on the other side leaves it where it was.
      {"a rail on the other side", -40, 102, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Labelled(SPoint(100, 100), SPoint(500, 100), c.shadow);
    SDCStyleScope scope(*canvas.sdc, line->GetStyle());
    LRect rect;
    double angle = 1.0;
    ASSERT_TRUE(line->Qry_LabelRect(*canvas.sdc, rect, angle));
    EXPECT_EQ(angle, 0.0);
    EXPECT_GE(rect.bottom, c.lowest);
    EXPECT_LE(rect.bottom, c.highest);
    EXPECT_EQ(RectCenter(rect).x, 300);
    // Cached until the next change.
    EXPECT_EQ(line->Qry_LabelCache(), rect);
    line->Ntfy_changed();
    EXPECT_EQ(line->Qry_LabelCache(), LRect{});
  }
}

TEST_F(LnSymbDraw, TheLabelOfALineRunningRightToLeftStaysReadable) {
  Canvas canvas(600, 300);
  auto line = Labelled(SPoint(500, 200), SPoint(100, 200), 40);
  SDCStyleScope scope(*canvas.sdc, line->GetStyle());
  LRect rect;
  double angle = 1.0;
  ASSERT_TRUE(line->Qry_LabelRect(*canvas.sdc, rect, angle));
  // Turned by pi: upright, on the left of the direction (below), clear of the rail there.
  EXPECT_NEAR(angle, 0.0, 1e-6);
  EXPECT_LE(rect.top, 160);
  EXPECT_GE(rect.top, 150);
}

}  // namespace
}  // namespace shapes_linear_ln_symb_draw_test
