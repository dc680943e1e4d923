// Walls drawn through their structure: four walls with corners of 90 and 120 degrees (and the two
// others of the plan), one of them patterned with its white centre line, and the same plan turned
// by 30 degrees, rendered into an image compared with a reviewed golden; the bands' outer edges
// close at every corner.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "model/style/StyleLine.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/GoldenImage.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_structures_wall_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900;
constexpr int kHeight = 500;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "walls.png";
}

// Four walls counter-clockwise from (60, 60) shifted by dx: a right angle at the second corner,
// 120 degrees at the third; the third wall is blue, thicker and dashed.
std::unique_ptr<scStructure> Plan(std::int32_t dx, double angle) {
  const SPoint corners[] = {{60 + dx, 60}, {360 + dx, 60}, {360 + dx, 300}, {187 + dx, 400}};
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < 4; ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
    wall->GetStyle().SetLineColorRgb(0x000000, 0);
    wall->GetStyle().SetLineWeight(16);
    if (i == 2) {
      wall->GetStyle().SetLineColorRgb(0xC00000, 0);  // blue (red in the low byte)
      wall->GetStyle().SetLineWeight(24);
      wall->GetStyle().SetLinePattern(ksLn::kPatternDash);
    }
    shapes.push_back(std::move(wall));
  }
  auto plan = std::make_unique<scStructure>(shapes);
  plan->SetAngle(angle);
  plan->Recalculate();
  return plan;
}

std::vector<seWall*> WallsOf(scStructure& plan) {
  std::vector<seWall*> walls;
  for (const auto& member : plan.Qry_Walls().Members())
    walls.push_back(dynamic_cast<seWall*>(member.get()));
  return walls;
}

class WallDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  test::TempTree tree_;
};

TEST_F(WallDrawTest, TheOuterEdgesCloseAtEveryCorner) {
  for (const double angle : {0.0, std::numbers::pi / 6}) {
    SCOPED_TRACE(angle);
    const std::unique_ptr<scStructure> plan = Plan(0, angle);
    const std::vector<seWall*> walls = WallsOf(*plan);
    ASSERT_EQ(walls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // Counter-clockwise walls have their outer side on the right: the end of one band's right
      // edge is the start of the next one's.
      const std::array<SPoint, 4> here = walls[i]->Qry_Outline();
      const std::array<SPoint, 4> next = walls[(i + 1) % 4]->Qry_Outline();
      EXPECT_LE(here[2].Distance(next[3]), 2.0) << "corner " << i + 1;
      EXPECT_NE(walls[i]->Qry_Property(seWall::kPropExtStopO), L"");
    }
  }
}

TEST_F(WallDrawTest, ImageMatchesTheReviewedGolden) {
  fw::ImageBuffer image(kWidth, kHeight);
  const std::unique_ptr<scStructure> plain = Plan(0, 0.0);
  const std::unique_ptr<scStructure> turned = Plan(450, std::numbers::pi / 6);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    // Dash gaps show the band under them rather than the background colour.
    device->SetBkMode(fw::kTransparent);
    plain->Rira(sdc);
    turned->Rira(sdc);
    device->Flush();
  }
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "walls.png",
                                       kWidth * kHeight / 1000));
}

// Walls without a line colour of their own take the line colour the enclosing styles put in
// effect (a drawing's default black), not the white brush of the paper.
TEST_F(WallDrawTest, WallsWithoutAColourTakeTheLineColourInEffect) {
  struct Case {
    const char* name;
    std::int32_t outerLine;  // the enclosing style's line colour
    std::uint32_t want;      // the band's pixel
  };
  const Case cases[] = {
      {"black in effect", 0x000000, 0xFF000000u},
      {"red in effect", 0x0000FF, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    auto wall = std::make_unique<seWall>(SPoint(50, 100), SPoint(350, 100));
    wall->GetStyle().SetLineWeight(20);
    shapes.push_back(std::move(wall));
    scStructure plan(shapes);
    fw::ImageBuffer image(400, 200);
    {
      auto device = fw::DeviceContext::ForImage(image, 96);
      SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
      device->SetMapMode(fw::kMmAnisotropic);
      device->SetWindowExt(1, 1);
      device->SetViewportExt(1, -1);
      device->SetViewportOrg(0, 200);
      sdc.SaveMapping();
      kStyle outer;
      outer.SetLineColorRgb(c.outerLine, 0);
      outer.SetFillColor(viColor(0xFFFFFF, 0), 1);
      const SDCStyleScope scope(sdc, outer);
      plan.Rira(sdc);
      device->Flush();
    }
    EXPECT_EQ(image.Pixel(200, 100) | 0xFF000000u, c.want);
  }
}

}  // namespace
}  // namespace shapes_structures_wall_draw_test
