// The curb return drawn on an image: an arc stored as an arc draws as an arc once its borders are
// resolved (a Bezier before), the fill between the apex and the curve, and the apex mark that
// "ShowApexMarks" adds on editor screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

namespace shapes_streets_crb_ret_draw_test {
namespace {

constexpr int kSize = 200;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;

// Borders through (1000, 1000) at pixel (50, 150), twenty units to the pixel: the corner's
// setback of 2000 puts the arc's middle at pixel (79, 121) and the Bezier's at (75, 125).
const olLn kBorderA(SPoint(-1000, 1000), SPoint(4000, 1000));
const olLn kBorderB(SPoint(1000, -1000), SPoint(1000, 4000));

class CrbRetDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    image_ = std::make_unique<fw::ImageBuffer>(kSize, kSize);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    Clear();
    dc_ = std::make_unique<SDC>(*device_, scale_, 1);
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(20, 20);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetViewportOrg(0, kSize);
    dc_->SaveMapping();
    UseApexMarks(0);
  }

  void UseApexMarks(int on) {
    settings_.reset();
    fw::Profile::SetPath(
        tree_.WriteFile("app.ini", "[Visual]\nShowApexMarks=" + std::to_string(on) + "\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  static std::unique_ptr<kCrbRet> Corner() {
    kCrbRet::End a;
    a.cornerLength = 2000.0;
    a.tangentLength = 4000.0;
    a.setback = 2000.0;
    kCrbRet::End b = a;
    auto corner = std::make_unique<kCrbRet>(SPoint(1000, 1000), a, kBorderA, b, kBorderB);
    corner->GetStyle().SetLineWeight(20);
    corner->GetStyle().SetLineColor(viColor(viColor::kBlack, 0));
    corner->ComputeCentre(kBorderA, kBorderB);
    return corner;
  }

  void Clear() {
    device_->Flush();
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) image_->SetPixel(x, y, kWhitePixel);
    }
  }
  bool Painted(int x, int y) {
    device_->Flush();
    return image_->Pixel(x, y) != kWhitePixel;
  }
  // Any pixel painted within one pixel of (x, y).
  bool PaintedNear(int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (Painted(x + dx, y + dy)) return true;
      }
    }
    return false;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
};

TEST_F(CrbRetDrawTest, AStoredArcDrawsAsABezierUntilItsCentreIsFittedAgain) {
  const std::unique_ptr<kCrbRet> corner = Corner();
  ASSERT_TRUE(corner->Qry_IsArc());
  kCrbRet loaded;
  test::LoadRecord(loaded, test::StoreRecord(*corner));
  loaded.GetStyle().SetLineWeight(20);
  loaded.GetStyle().SetLineColor(viColor(viColor::kBlack, 0));

  loaded.Rira(*dc_);
  EXPECT_FALSE(loaded.Qry_IsArc());
  EXPECT_TRUE(PaintedNear(75, 125));
  EXPECT_FALSE(PaintedNear(79, 121));

  Clear();
  loaded.ComputeCentre(kBorderA, kBorderB);
  loaded.Rira(*dc_);
  EXPECT_TRUE(loaded.Qry_IsArc());
  EXPECT_TRUE(PaintedNear(79, 121));
  EXPECT_FALSE(PaintedNear(75, 125));
  // The curve runs from tangent point to tangent point.
  EXPECT_TRUE(PaintedNear(149, 150));
  EXPECT_TRUE(PaintedNear(50, 51));
}

TEST_F(CrbRetDrawTest, TheFillCoversTheCornerBetweenTheApexAndTheCurve) {
  const std::unique_ptr<kCrbRet> corner = Corner();
  corner->GetStyle().SetFillColor(viColor(0x00FF00, 0), ksFill::kSolid);
  corner->Rira(*dc_);
  // Near the apex, inside the corner.
  EXPECT_TRUE(Painted(55, 145));
  // Beyond the arc, toward its centre.
  EXPECT_FALSE(Painted(130, 70));
  // Outside the corner, beyond the apex.
  EXPECT_FALSE(Painted(45, 155));
}

TEST_F(CrbRetDrawTest, ApexMarksShowOnEditorScreensWhenAskedFor) {
  const struct Case {
    const char* name;
    int setting;
    int editor;
    bool mark;
  } cases[] = {
      {"asked for on an editor screen", 1, 1, true},
      {"not asked for", 0, 1, false},
      {"not an editor screen", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseApexMarks(c.setting);
    Clear();
    dc_->editorDisplay = c.editor;
    const std::unique_ptr<kCrbRet> corner = Corner();
    corner->Rira(*dc_);
    // The apex lies at pixel (50, 150); the square's edges three pixels from it.
    EXPECT_EQ(Painted(47, 150), c.mark);
    EXPECT_EQ(Painted(53, 150), c.mark);
    EXPECT_EQ(Painted(50, 153), c.mark);
    // Inside the square it is white.
    EXPECT_FALSE(Painted(52, 148));
    if (c.mark) {
      // The apex pixel and, for an arc, the diagonal pixels in their own colours.
      device_->Flush();
      EXPECT_TRUE(Painted(50, 150));
      EXPECT_TRUE(Painted(51, 151));
      EXPECT_NE(image_->Pixel(50, 150), image_->Pixel(51, 151));
      EXPECT_EQ(image_->Pixel(49, 149), image_->Pixel(51, 151));
      EXPECT_EQ(image_->Pixel(49, 151), image_->Pixel(51, 149));
    }
  }
}

}  // namespace
}  // namespace shapes_streets_crb_ret_draw_test
