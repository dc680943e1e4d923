// The drawing's text zoom: its content fitted onto the page of properties 1008 and 1009, the
// 7.5 inch square without them, on the given device or the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_text_zoom_test {
namespace {

constexpr std::uint16_t kPropPageWidth = 1008;
constexpr std::uint16_t kPropPageHeight = 1009;

class DrawingTextZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // No print box keys: the settings answer 7.5 by 7.5 inches.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // 15 inches square of content at one twip per unit.
    kLayer* layer = drawing_.AddLayer(std::make_unique<kLayer>(L"Main"));
    layer->AddShape(std::make_unique<kCfWrap>(SPoint(10800, 10800), 21600, 21600), 0);
  }
  void TearDown() override { fw::Profile::SetPath(L""); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kDrawing drawing_{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440)};
  fw::ImageBuffer image_{8, 8};
  std::unique_ptr<fw::DeviceContext> device_ = fw::DeviceContext::ForImage(image_, 100);
};

TEST_F(DrawingTextZoomTest, ContentFitsThePageOfTheDrawingsSizeProperties) {
  struct Case {
    const char* name;
    std::wstring width;
    std::wstring height;
    double zoom;
  };
  // The content is fifteen inches square (and a little for its line).
  const std::vector<Case> cases = {
      {"unset: 7.5 inches", L"", L"", 2.0},
      {"7.5 by 7.5", L"7.50", L"7.50", 2.0},
      {"15 by 30", L"15.00", L"30.00", 1.0},
      {"30 by 7.5", L"30.00", L"7.50", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.SetProperty(kPropPageWidth, c.width);
    drawing_.SetProperty(kPropPageHeight, c.height);
    EXPECT_NEAR(drawing_.Qry_TextZoomFactor(device_.get()), c.zoom, 0.01);
  }
  // Without a device the screen's resolution serves; the factor does not depend on it.
  drawing_.SetProperty(kPropPageWidth, L"");
  drawing_.SetProperty(kPropPageHeight, L"");
  EXPECT_NEAR(drawing_.Qry_TextZoomFactor(nullptr), 2.0, 0.01);
}

}  // namespace
}  // namespace model_drawing_drawing_text_zoom_test
