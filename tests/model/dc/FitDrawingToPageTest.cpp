// Tests of fitting a drawing on the print box page: the page from the drawing's properties or
// from the settings, the factor against the drawing's size, and the device left as it was.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <tuple>

#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/FitDrawingToPage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_dc_fit_drawing_to_page_test {
namespace {

// One model unit is one twip of paper.
const kScale kTwipScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);

class Drawing : public kShape {
 public:
  explicit Drawing(LRect bounds) : bounds_(bounds) {}
  LRect Qry_BoundRect() const override { return bounds_; }

 private:
  LRect bounds_;
};

// A drawing of the given size in inches, y up.
Drawing DrawingOfInches(double width, double height) {
  return Drawing(LRect{0, static_cast<std::int32_t>(height * 1440),
                       static_cast<std::int32_t>(width * 1440), 0});
}

class FitDrawingToPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(
        tree_.WriteFile("app.ini", "[TextOptimize]\nPrtBoxWidth=8 in\nPrtBoxHeight=8 in\n"));
  }
  void TearDown() override { fw::Profile::SetPath(L""); }
  double Fit(const kShape& drawing) { return FitDrawingToPage(drawing, kTwipScale, *device_); }

  test::TempTree tree_;
  CKVSettings settings_;
  fw::ImageBuffer image_{64, 64};
  std::unique_ptr<fw::DeviceContext> device_ = fw::DeviceContext::ForImage(image_, 96);
};

TEST_F(FitDrawingToPageTest, FactorIsTheDrawingsSizeAgainstThePage) {
  struct Case {
    const char* name;
    double drawingInches;
    double pageInches;
  };
  const Case cases[] = {{"twice the page", 16, 8},
                        {"the page", 8, 8},
                        {"half the page", 4, 8},
                        {"on a small page", 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing drawing = DrawingOfInches(c.drawingInches, c.drawingInches);
    drawing.SetProperty(1008, std::to_wstring(c.pageInches));
    drawing.SetProperty(1009, std::to_wstring(c.pageInches));
    // The fitted area keeps a few pixels of the page free.
    EXPECT_NEAR(Fit(drawing), c.drawingInches / c.pageInches,
                0.06 * c.drawingInches / c.pageInches);
  }
}

TEST_F(FitDrawingToPageTest, PagePropertiesThatAreNotUsableGiveThePrintBox) {
  const Drawing plain = DrawingOfInches(16, 16);
  const double box = Fit(plain);
  EXPECT_NEAR(box, 2.0, 0.12);  // the 8-inch box of the settings
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
  };
  const Case cases[] = {{L"abc", L"4"},  {L"4", L""},     {L"1.4", L"4"},
                        {L"4", L"1.49"}, {L"4 in", L"4"}, {L"nan", L"4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << std::string(c.width, c.width + std::wcslen(c.width)));
    Drawing drawing = DrawingOfInches(16, 16);
    drawing.SetProperty(1008, c.width);
    drawing.SetProperty(1009, c.height);
    EXPECT_DOUBLE_EQ(Fit(drawing), box);
  }
  // Usable properties win over the box, white space around the numbers allowed.
  Drawing usable = DrawingOfInches(16, 16);
  usable.SetProperty(1008, L" 4 ");
  usable.SetProperty(1009, L"4");
  EXPECT_NEAR(Fit(usable), 4.0, 0.24);
}

TEST_F(FitDrawingToPageTest, DrawingWithoutExtentGivesOne) {
  EXPECT_EQ(Fit(Drawing(LRect{})), 1.0);
  EXPECT_EQ(Fit(Drawing(LRect{10, 5, 5, 10})), 1.0);  // right of left and top under bottom
}

TEST_F(FitDrawingToPageTest, DeviceIsLeftAsItWas) {
  const auto state = [this] {
    return std::tuple(device_->GetMapMode(), device_->GetWindowExt().cx, device_->GetWindowExt().cy,
                      device_->GetViewportExt().cx, device_->GetViewportExt().cy,
                      device_->GetWindowOrg().x, device_->GetWindowOrg().y,
                      device_->GetViewportOrg().x, device_->GetViewportOrg().y);
  };
  const auto before = state();
  EXPECT_GT(Fit(DrawingOfInches(16, 16)), 1.0);
  EXPECT_EQ(state(), before);
}

TEST_F(FitDrawingToPageTest, ADrawingFitsOnItsOwnScale) {
  kDrawing drawing(L"Site", kTwipScale);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbols"));
  layer->AddShape(std::make_unique<kCfWrap>(SPoint(8 * 1440, 8 * 1440), 16 * 1440, 16 * 1440), 0);
  const LRect bounds = drawing.Qry_BoundRect();
  EXPECT_NEAR(FitDrawingToPage(drawing, *device_), Fit(Drawing(bounds)), 1e-9);
  EXPECT_NEAR(FitDrawingToPage(drawing, *device_), 2.0, 0.12);
}

}  // namespace
}  // namespace model_dc_fit_drawing_to_page_test
