// Doors drawn through their structure: a standard door open 90 degrees, the same door closed, and
// a selected door open 45 degrees with its two handles, rendered into an image compared with a
// reviewed golden; a door without a line colour is drawn grey and keeps that colour; the swing is
// red only for the "ColorRed" scheme.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_structures_door_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900;
constexpr int kHeight = 360;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "doors.png";
}

// A black wall 30 thick from (dx + 20, 80) to (dx + 280, 80) with a 160 wide door in its middle,
// 12 thick.
struct Plan {
  Plan(std::int32_t dx, std::int32_t mode, std::int32_t angle) {
    std::vector<std::unique_ptr<kShape>> shapes;
    auto wall = std::make_unique<seWall>(SPoint(dx + 20, 80), SPoint(dx + 280, 80));
    wall->GetStyle().SetLineColorRgb(0x000000, 0);
    wall->GetStyle().SetLineWeight(30);
    shapes.push_back(std::move(wall));
    structure = std::make_unique<scStructure>(shapes);
    auto made = std::make_unique<seDoor>();
    made->SetLineId(structure->Qry_Walls().Members().front()->GetId());
    made->SetLineCopy(olLn(SPoint(dx + 20, 80), SPoint(dx + 280, 80)));
    made->SetWidth(160.0);
    made->SetPosition(0.5);
    made->SetLeafThickness(12);
    made->SetLeafMode(mode);
    made->SetLeafPos1(angle);
    made->GetStyle().SetLineWeight(30);
    door = made.get();
    structure->Qry_Walls().AddTail(std::move(made));
    structure->Recalculate();
  }
  std::unique_ptr<scStructure> structure;
  seDoor* door = nullptr;
};

class DoorDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  // Draws into the image with one logical unit per pixel, y up, at 240 units per foot (a swing
  // of 2 units).
  template <typename Paint>
  static void Render(fw::ImageBuffer& image, Paint paint) {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, image.Height());
    sdc.SaveMapping();
    paint(sdc);
    device->Flush();
  }
  static int Count(const fw::ImageBuffer& image, std::uint32_t rgb) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) count += (image.Pixel(x, y) & 0xFFFFFF) == rgb;
    }
    return count;
  }

  test::TempTree tree_;
};

TEST_F(DoorDrawTest, ImageMatchesTheReviewedGolden) {
  fw::ImageBuffer image(kWidth, kHeight);
  image.Fill(0xFFFFFFFFu);
  Plan open(0, seDoor::kHingeStart, 90);
  Plan closed(300, seDoor::kHingeStart, 0);
  Plan selected(600, seDoor::kHingeStart, 45);
  Render(image, [&](SDC& sdc) {
    open.structure->Rira(sdc);
    closed.structure->Rira(sdc);
    selected.structure->Rira(sdc);
    // The handles are drawn in device units.
    selected.door->EnsureHandles(sdc);
    sdc.ResetMapping();
    selected.door->RiraHandles(sdc);
    sdc.RestoreMapping();
  });
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "doors.png",
                                       kWidth * kHeight / 1000));
}

TEST_F(DoorDrawTest, ADoorWithoutALineColourIsDrawnGreyAndKeepsIt) {
  Plan plan(0, seDoor::kHingeStart, 90);
  viColor color{viColor::kUnset, 0};
  ASSERT_FALSE(plan.door->GetStyle().Qry_LineColor(color) && color.IsColor());
  fw::ImageBuffer image(300, 300);
  image.Fill(0xFFFFFFFFu);
  Render(image, [&](SDC& sdc) { plan.structure->Rira(sdc); });
  ASSERT_TRUE(plan.door->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0xA4A0A0);  // red 160, green 160, blue 164
  // The leaf stands along x 79 from y 86 to 240.
  EXPECT_EQ(image.Pixel(79, 300 - 160) & 0xFFFFFF, 0xA0A0A4u);
  // The wall under the opening is blanked white.
  EXPECT_EQ(image.Pixel(150, 300 - 80) & 0xFFFFFF, 0xFFFFFFu);

  // A colour of its own is used as it is.
  Plan blue(0, seDoor::kHingeStart, 90);
  blue.door->GetStyle().SetLineColorRgb(0xFF0000, 0);
  fw::ImageBuffer other(300, 300);
  Render(other, [&](SDC& sdc) { blue.structure->Rira(sdc); });
  EXPECT_EQ(other.Pixel(79, 300 - 160) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DoorDrawTest, TheSwingIsRedForTheColorRedSchemeInAnyCase) {
  struct Case {
    const char* name;
    std::wstring scheme;
    bool red;
  };
  const Case cases[] = {
      {"ColorRed", L"ColorRed", true},
      {"lower case", L"colorred", true},
      {"mixed case", L"COLORred", true},
      {"another word", L"ColorBlue", false},
      {"none", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan(0, seDoor::kHingeStart, 90);
    plan.door->SetProperty(seDoor::kPropScheme, c.scheme);
    fw::ImageBuffer image(300, 300);
    image.Fill(0xFFFFFFFFu);
    Render(image, [&](SDC& sdc) { plan.structure->Rira(sdc); });
    EXPECT_EQ(Count(image, 0xFF0000) > 20, c.red);
    EXPECT_EQ(Count(image, 0x000000) > 20, true);  // the wall, and a black swing otherwise
  }
}

TEST_F(DoorDrawTest, TheBoxesHoldTheLeafAndTheSwing) {
  Plan plan(0, seDoor::kHingeStart, 90);
  const LRect box = plan.door->Qry_BoundRect();
  // The opening runs from 70 to 230; the open leaf reaches up 154 from the hinge at (73, 86).
  EXPECT_EQ(box.left, 70);
  EXPECT_EQ(box.right, 230);
  EXPECT_GE(box.top, 86 + 150);
  EXPECT_LE(box.bottom, 80 - 15);
  const LRect extent = plan.door->Qry_ExtentRect(nullptr, 0);
  EXPECT_GE(extent.top, 86 + 150);
  EXPECT_EQ(extent.left, 70);
}

}  // namespace
}  // namespace shapes_structures_door_draw_test
