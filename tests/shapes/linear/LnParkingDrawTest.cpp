// The parking-stall row drawn: the three stall styles, tees along an arc and a selected row,
// rendered into an image compared with a reviewed golden; the curb stops at the last stall, and
// a tee shorter than its stem stands on the curb.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_linear_ln_parking_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 720;
constexpr int kHeight = 480;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "parkingstalls.png";
}

// 24 logical units to the foot: six inches are 12.
kScale FootScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 24); }

std::unique_ptr<kLnParking> Row(std::unique_ptr<outlineFigure> curb, std::int32_t style,
                                std::int32_t width, std::int32_t length, double angle) {
  auto row = std::make_unique<kLnParking>();
  row->SetOutline(std::move(curb));
  row->SetStallStyle(style);
  row->SetStallWidth(width);
  row->SetStallLength(length);
  row->SetStallAngle(angle);
  row->GetStyle().SetLineColorRgb(0x000000, 0);
  row->GetStyle().SetLineWeight(2);
  row->LayoutStalls();
  return row;
}

std::unique_ptr<outlineFigure> Curb(const SPoint& start, const SPoint& end) {
  return std::make_unique<olArc>(start, end, olArc::kStraight, SPoint(0, 0));
}

// An image of the size, one logical unit per pixel, y up from the bottom left.
struct Canvas {
  Canvas(int width, int height) : image(width, height) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc = std::make_unique<SDC>(*device, FootScale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, height);
    sdc->SaveMapping();
  }
  // Whether the logical point was drawn on.
  bool Inked(std::int32_t x, std::int32_t y) {
    device->Flush();
    return (image.Pixel(x, image.Height() - y) & 0xFFFFFF) != 0xFFFFFF &&
           image.Pixel(x, image.Height() - y) != blank;
  }

  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
  std::uint32_t blank = 0;
};

TEST(LnParkingDraw, ImageMatchesTheReviewedGolden) {
  RegisterShapeClasses();
  test::TempTree tree;
  std::vector<std::unique_ptr<kLnParking>> rows;
  // Side by side, end to end (width and length exchanged as the style word does) and tees.
  rows.push_back(Row(Curb({20, 300}, {340, 300}), kLnParking::kStyleSideBySide, 60, 120, kPi / 2));
  rows.push_back(Row(Curb({380, 300}, {700, 300}), kLnParking::kStyleEndToEnd, 120, 60, kPi / 2));
  rows.push_back(Row(Curb({20, 60}, {340, 60}), kLnParking::kStyleTee, 120, 60, kPi / 2));
  // Tees slanted at 60 degrees along an arc, on its right.
  rows.push_back(Row(std::make_unique<olArc>(SPoint(380, 140), SPoint(700, 140), SPoint(540, 220)),
                     kLnParking::kStyleTee, 50, 70, 5 * kPi / 3));
  Canvas canvas(kWidth, kHeight);
  for (const auto& row : rows) row->Rira(*canvas.sdc);
  // Selected: the rotation stall, the stalls and the whole curb.
  auto selected = Row(Curb({20, 440}, {330, 440}), kLnParking::kStyleSideBySide, 100, 30, kPi / 3);
  selected->RiraSelected(*canvas.sdc, 0);
  canvas.device->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, GoldenPath(),
                                       tree.Root() / "parkingstalls.png", kWidth * kHeight / 1000));
}

TEST(LnParkingDraw, TheCurbStopsAtTheLastStall) {
  RegisterShapeClasses();
  Canvas canvas(400, 200);
  canvas.device->Flush();
  canvas.blank = canvas.image.Pixel(0, 0);
  // A curb of 360 with stalls 85 wide: the last stall stands 340 from its start.
  auto row = Row(Curb({10, 20}, {370, 20}), kLnParking::kStyleSideBySide, 85, 100, kPi / 2);
  row->Rira(*canvas.sdc);
  EXPECT_TRUE(canvas.Inked(200, 20));
  EXPECT_TRUE(canvas.Inked(350, 20));
  EXPECT_TRUE(canvas.Inked(350, 80));
  EXPECT_FALSE(canvas.Inked(360, 20));
  EXPECT_FALSE(canvas.Inked(368, 20));
}

TEST(LnParkingDraw, TeesDrawTheLastSixInchesAndABarAcross) {
  RegisterShapeClasses();
  struct Case {
    const char* name;
    std::int32_t length;
    bool footInked;
  } cases[] = {
      {"a long stall: only the stem's six inches", 100, false},
      {"shorter than six inches: the stem from the foot", 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(300, 200);
    canvas.device->Flush();
    canvas.blank = canvas.image.Pixel(0, 0);
    auto row = Row(Curb({50, 20}, {250, 20}), kLnParking::kStyleTee, 200, c.length, kPi / 2);
    ASSERT_EQ(row->StallLines().size(), 2u);
    row->GetStyle().SetLineWeight(0);
    row->Rira(*canvas.sdc);
    const std::int32_t top = 20 + c.length;
    // The stem's end and the bar twelve either side of it.
    EXPECT_TRUE(canvas.Inked(50, top - 2));
    EXPECT_TRUE(canvas.Inked(50 - 11, top));
    EXPECT_TRUE(canvas.Inked(50 + 11, top));
    EXPECT_FALSE(canvas.Inked(50 - 16, top));
    // Half way up a long stall nothing is drawn.
    EXPECT_EQ(canvas.Inked(50, 20 + c.length / 2), c.footInked);
  }
}

}  // namespace
}  // namespace shapes_linear_ln_parking_draw_test
