// Craters drawn on screen and compared with reviewed goldens: three craters whose labels were
// pushed off their lines (the cached boxes checked clear of the bands and of the depth line's
// end), and a selected crater with its five kinds of handle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/RectOps.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/annotation/Crater.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_annotation_crater_draw_test {
namespace {

namespace fs = std::filesystem;
// Half a turn in radians; the third crater below is turned by kPi / 6, which is 30 degrees.
constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 700;
constexpr int kHeight = 260;

fs::path Golden(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / name;
}

// The tool's crater (bold 20 points, "*") on the rectangle with black label text.
std::unique_ptr<kCrater> Crater(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
  // The tool's shape serves only as the source of attributes and is dropped on return. The
  // geometry comes from the constructor, whose last argument is the depth: a top of 60 and a
  // bottom of -40 give 0.75 * 100 = 75. Top must be the larger value, since y runs up.
  std::unique_ptr<kShape> shape = kCrater::NewForTool(nullptr);
  auto crater = std::make_unique<kCrater>(left, top, right, bottom, 0.75 * (top - bottom));
  crater->CopyAttributes(*shape);
  if (ksText* text = crater->GetStyle().Qry_Text()) text->SetTextColor(viColor(0, 0));
  return crater;
}

// Edges count as inside, so a point that just touches the box fails the checks that expect it to
// be clear. The box needs bottom <= top, as y runs up.
bool Inside(const SPoint& p, const LRect& box) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

class CraterDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // An empty app.ini leaves the profile without entries, and its path is set before the settings
    // object is made.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }
  // A context of one unit per pixel with (0, 0) at the image's centre, y up.
  void Render(fw::ImageBuffer& image, const std::function<void(SDC&)>& draw) {
    // The viewport's negative y extent flips the axis and its origin moves (0, 0) to pixel (350,
    // 130), so the point (-250, 60) lands on pixel (100, 70). SaveMapping comes after these calls
    // so that a draw function which resets the mapping can restore this one. Flush comes last,
    // before the caller compares the image.
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.editorDisplay = 1;
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(kWidth / 2, kHeight / 2);
    sdc.SaveMapping();
    draw(sdc);
    device->Flush();
  }
  // Members are destroyed in reverse order, so the settings object goes before the temporary tree
  // that holds its profile file.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(CraterDrawTest, LabelsPushedOffTheirLinesMatchTheReviewedGolden) {
  // The three rectangles cover x from -250 to -110, -60 to 100 and 150 to 270, so they stand apart
  // within the image's -350 to 350.
  std::vector<std::unique_ptr<kCrater>> craters;
  // The default angles; a wide line with its own colours; turned by 30 degrees.
  craters.push_back(Crater(-250, 60, -110, -40));
  craters.push_back(Crater(-60, 70, 100, -50));
  craters.back()->GetStyle().SetLineWeight(14);
  craters.back()->SetLineColours(0xFF0000, 0x008000);
  craters.push_back(Crater(150, 50, 270, -50));
  craters.back()->Rotate(kPi / 6);
  for (auto& crater : craters) {
    crater->SetLabelText(0, L"4.2 m");
    crater->SetLabelText(1, L"3.1 m");
    crater->SetLabelText(2, L"0.8 m");
  }
  fw::ImageBuffer image(kWidth, kHeight);
  image.Fill(0xFFFFFFFFu);
  Render(image, [&](SDC& sdc) {
    for (auto& crater : craters) crater->Rira(sdc);
  });
  // The checks have to follow Render, because a label box has no value until the crater has been
  // drawn once.
  for (std::size_t i = 0; i < craters.size(); ++i) {
    SCOPED_TRACE(i);
    const kCrater& crater = *craters[i];
    // Labels 0 and 1 belong to the two dimension lines and share one check. Label 2 belongs to the
    // depth line and is checked by itself after the loop.
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(crater.LabelBox(k).has_value()) << k;
      const olLn& line = k == 0 ? *crater.DimLine1() : *crater.DimLine2();
      // The box stays off the band about its line's end.
      const double a = k == 0 ? crater.DimAngle1() : crater.DimAngle2();
      const SPoint end = crater.Ellipse().PointAtAngle(a);
      const std::int32_t half = kCrater::BandHalfWidth(crater.Qry_LineWidth());
      Quad box{};
      // The rectangle is turned into a quad to get its centre. The distance test therefore
      // measures from the centre of the box to the line, while the Inside test covers the whole
      // box.
      InitCornerPointsFromRect(box, *crater.LabelBox(k));
      EXPECT_FALSE(Inside(end, *crater.LabelBox(k))) << k;
      EXPECT_GE(line.Qry_Distance(QuadCenter(box)), half) << k;
    }
    ASSERT_TRUE(crater.LabelBox(2).has_value());
    // The depth line ends at the ellipse's centre, so its start point is the outer end that the
    // label must not cover.
    EXPECT_FALSE(Inside(crater.DepthLine()->Qry_StartPoint(), *crater.LabelBox(2)));
  }
  EXPECT_TRUE(test::ImageMatchesGolden(image, Golden("crater-labels.png"),
                                       tree_.Root() / "crater-labels.png",
                                       kWidth * kHeight / 1000));
}

TEST_F(CraterDrawTest, ASelectedCraterWithItsHandlesMatchesTheReviewedGolden) {
  auto crater = Crater(-120, 70, 120, -70);
  crater->GetStyle().SetLineWeight(3);
  crater->SetLabelText(0, L"7");
  fw::ImageBuffer image(kWidth, kHeight);
  image.Fill(0xFFFFFFFFu);
  Render(image, [&](SDC& sdc) {
    crater->Rira(sdc);
    // The handles are built while the drawing's mapping is in place and drawn with the mapping
    // reset. The cache stays with the crater's style, so it can be read below after the context is
    // gone.
    crater->EnsureHandles(sdc);
    sdc.ResetMapping();
    crater->RiraHandles(sdc);
    sdc.RestoreMapping();
  });
  // Four bars, the rotation handle, two dimension handles and the depth handle.
  const ksHandleCache* cache = crater->GetStyle().Qry_HandleCache();
  ASSERT_NE(cache, nullptr);
  std::vector<int> indexes;
  int bars = 0;
  int circles = 0;
  int squares = 0;
  for (const auto& handle : cache->Handles) {
    indexes.push_back(handle->index);
    // Each comparison adds 0 or 1, which makes the three sums counts of handles by class. Together
    // they come to 4 + 3 + 1 = 8, the number of indexes expected below.
    bars += dynamic_cast<const CBarHandlePoint*>(handle.get()) != nullptr;
    circles += dynamic_cast<const CCircleHandlePoint*>(handle.get()) != nullptr;
    squares += dynamic_cast<const CRectHandlePoint*>(handle.get()) != nullptr;
  }
  // The order matters as well as the values: the four bars share index 0, so the rotation handle
  // (index 1) sits at position 4 of the cache and the depth handle (index 4) at position 7. The
  // two cursor checks rely on these positions.
  EXPECT_EQ(indexes, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(bars, 4);
  EXPECT_EQ(circles, 3);
  EXPECT_EQ(squares, 1);
  EXPECT_EQ(cache->Handles[4]->cursorId, 4476u);
  EXPECT_EQ(cache->Handles[7]->cursorId, 32646u);
  EXPECT_TRUE(test::ImageMatchesGolden(image, Golden("crater-handles.png"),
                                       tree_.Root() / "crater-handles.png",
                                       kWidth * kHeight / 1000));
}

}  // namespace
}  // namespace shapes_annotation_crater_draw_test
