// Station lines and triangulation networks drawn on screen at two zooms and on paper, compared
// with reviewed goldens: in an editor window the marks keep one device size whatever the zoom;
// print flags 0 print nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "fw/core/Profile.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_fm_draw_test {
namespace {

namespace fs = std::filesystem;
// The side of the square image in pixels. It also sets the last argument of the golden
// comparisons, 320 * 320 / 1000 = 102 in integer division, so a new size changes that as well as
// the picture.
constexpr int kSize = 320;

// Built from the source tree's path, so that finding the goldens doesn't depend on the directory
// the test is started in.
fs::path Golden(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / name;
}

// SetUp builds one station line and one network, and the tests pass Render a callback that draws
// them. Positions, colours and angle are part of the goldens: changing one means new golden
// images.
class FmDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The empty profile is put in place before CKVSettings is created, so the drawing doesn't pick
    // up settings from the machine's own profile.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
    line_ = kStationLn::NewForTool(nullptr);
    line_->GetStyle().SetLineColorRgb(0xFF0000, 0);
    line_->SetOrigin(SPoint(-600, 300));
    line_->SetLengths(1400, 300);
    line_->SetAngle(0.3);
    line_->AddStation(std::make_unique<kStationPt>(500, 200, L"1", L""));
    line_->AddStation(std::make_unique<kStationPt>(1000, -150, L"2", L""));
    net_ = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(-800, -700)), kScale());
    net_->AddRefPt(std::make_unique<kRefPt>(SPoint(600, -700)));
    net_->SetUnitsPerMetre(100);
    // The circles have radii of 900 and 800 units at 100 units per metre. Together that is more
    // than the 1400 between the reference points, so they meet and the marker has a place.
    net_->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 9.0, 8.0, L"1"));
    net_->GetStyle().SetLineColorRgb(0x008000, 0);
  }
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }

  // A screen context at the units per pixel, (0, 0) at the image's centre, y up.
  void Render(fw::ImageBuffer& image, int unitsPerPixel, bool editor,
              const std::function<void(SDC&)>& draw) {
    // The white background is also what the paper test compares against when nothing may print.
    image.Fill(0xFFFFFFFFu);
    auto device = fw::DeviceContext::ForImage(image, 96);
    // Paper: an inch to 20 feet at 100 units a foot.
    const kScale scale = editor ? kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1)
                                : kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
    SDC sdc(*device, scale, 1);
    sdc.editorDisplay = editor ? 1 : 0;
    device->SetMapMode(fw::kMmAnisotropic);
    // A window extent of n against a viewport extent of 1 makes n units one pixel, and the -1
    // turns y upward. At 6 units per pixel the point (600, 300) lands on pixel (160 + 100, 160 -
    // 50) = (260, 110).
    device->SetWindowExt(unitsPerPixel, unitsPerPixel);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(kSize / 2, kSize / 2);
    // Comes after the mapping calls, so that what is saved is the finished mapping.
    sdc.SaveMapping();
    // The zoom is pixels per unit, the inverse of the argument, and has to agree with the extents
    // above for the marks to come out at their device size.
    sdc.zoom = 1.0 / unitsPerPixel;
    draw(sdc);
    device->Flush();
  }
  test::TempTree tree_;
  kGlobals globals_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<kStationLn> line_;
  std::unique_ptr<kTriangNet> net_;
};

TEST_F(FmDrawTest, OnScreenTheMarksKeepTheirSizeAtEveryZoom) {
  // Twice the units per pixel halves the picture, so the marks must double in drawing units, from
  // 24 to 48, to stay 4 pixels large.
  for (const int units : {6, 12}) {
    SCOPED_TRACE(units);
    fw::ImageBuffer image(kSize, kSize);
    // The tick size is checked inside the callback and after Rira, because drawing the line is
    // what sets it.
    Render(image, units, true, [&](SDC& sdc) {
      line_->Rira(sdc);
      net_->Rira(sdc);
      // 4 pixels at 96 dpi, in the zoom's units.
      EXPECT_EQ(line_->TickSize(), 4 * units);
      EXPECT_EQ(FmMarkSize(sdc), 4 * units);
    });
    const std::string name = "fm-screen-" + std::to_string(units) + ".png";
    EXPECT_TRUE(test::ImageMatchesGolden(image, Golden(name.c_str()), tree_.Root() / name,
                                         kSize * kSize / 1000));
  }
}

TEST_F(FmDrawTest, OnPaperTheFlagsDecideWhatPrints) {
  fw::ImageBuffer image(kSize, kSize);
  line_->SetPrintFlags(0);
  net_->SetNetFlags(0);
  Render(image, 8, false, [&](SDC& sdc) {
    line_->RiraForPrint(sdc);
    net_->RiraForPrint(sdc);
  });
  // ASSERT stops at the first pixel that isn't white, so a failure reports one position and not up
  // to 102400 of them.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(image.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  }
  // The same shapes are drawn again with their flags on, which shows that the blank page above
  // came from the flags and not from shapes that lie outside the image.
  line_->SetPrintFlags(kStationLn::kPrintBaseline | kStationLn::kPrintStations);
  net_->SetNetFlags(kTriangNet::kPrintRefPts | kTriangNet::kPrintMarkers);
  Render(image, 8, false, [&](SDC& sdc) {
    line_->RiraForPrint(sdc);
    net_->RiraForPrint(sdc);
  });
  EXPECT_TRUE(test::ImageMatchesGolden(image, Golden("fm-print.png"), tree_.Root() / "fm-print.png",
                                       kSize * kSize / 1000));
}

}  // namespace
}  // namespace shapes_fm_draw_test
