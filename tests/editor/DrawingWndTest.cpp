// The drawing preview window's painting: the background it erases (or keeps) and the brush it
// takes, and where the margin fit, the zoom-mode fit and the fixed centre put the drawing, painted
// into an image of the window's size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/DrawingWnd.h"
#include "fw/draw/Brush.h"
#include "fw/draw/Color.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/LogBrush.h"
#include "fw/draw/Rect.h"
#include "fw/ui/UiTestApp.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "model/scale/Scale.h"

namespace editor_drawing_wnd_test {
namespace {

// A rectangle filled red over its bounding rectangle.
class Box : public kShape {
 public:
  explicit Box(LRect bounds = {0, 1000, 1000, 0}) : bounds_(bounds) {}
  LRect Qry_BoundRect() const override { return bounds_; }
  void Rira(SDC& dc) override {
    const fw::LogBrush red{0, fw::MakeColor(255, 0, 0), 0};  // solid
    dc.SelectBrush(red, red.color);
    dc.RiraRect(Qry_BoundRect());
  }

 private:
  LRect bounds_;
};

constexpr fw::ColorRef kRed = fw::MakeColor(255, 0, 0);
constexpr fw::ColorRef kWhite = 0xFFFFFF;

class DrawingWndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = test::MakeTestApp(true).release();
    RegisterModelClasses();
  }
  static inline fw::ui::Application* app_ = nullptr;
};

TEST_F(DrawingWndTest, BackgroundAroundAnEmptyDrawing) {
  struct Case {
    const char* name;
    bool withDrawing;
    fw::ColorRef background;
    std::int32_t erase;
    fw::ColorRef expected;  // the image starts black
  };
  const Case cases[] = {
      {"white background", true, 0xFFFFFF, 1, 0xFFFFFF},
      {"coloured background", true, fw::MakeColor(10, 200, 30), 1, fw::MakeColor(10, 200, 30)},
      {"no erasing keeps what was there", true, fw::MakeColor(10, 200, 30), 0, 0x000000},
      {"no drawing still erases", false, fw::MakeColor(0, 0, 255), 1, fw::MakeColor(0, 0, 255)},
  };
  kDrawing drawing(L"Empty", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ImageBuffer image(40, 30, 0xFF000000u);
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    kDrawingWnd window;
    window.drawing = c.withDrawing ? &drawing : nullptr;
    window.backgroundColor = c.background;
    window.eraseBackground = c.erase;
    window.Paint(*dc, fw::Rect{0, 0, 40, 30});
    dc->Flush();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{20, 15}, std::pair{39, 29}})
      EXPECT_EQ(fw::PixelToColor(image.Pixel(x, y)), c.expected) << x << "," << y;
  }
}

TEST_F(DrawingWndTest, DrawingFittedInsideTheMargin) {
  kDrawing drawing(L"Box", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  drawing.AddLayer(L"Main");
  drawing.AddShapeToLayer(std::make_unique<Box>(), L"Main");
  fw::ImageBuffer image(60, 60, 0xFF000000u);
  std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
  ASSERT_NE(dc, nullptr);
  kDrawingWnd window;
  window.drawing = &drawing;
  window.margin = 10;
  window.Paint(*dc, fw::Rect{0, 0, 60, 60});
  dc->Flush();
  EXPECT_EQ(fw::PixelToColor(image.Pixel(30, 30)), fw::MakeColor(255, 0, 0));
  for (const auto& [x, y] : {std::pair{4, 30}, std::pair{30, 4}, std::pair{55, 30}})
    EXPECT_EQ(fw::PixelToColor(image.Pixel(x, y)), 0xFFFFFFu) << x << "," << y;
}

TEST_F(DrawingWndTest, WhiteTakesTheStockBrushOtherColoursASolidOne) {
  const struct {
    const char* name;
    fw::ColorRef background;
    bool stock;
  } cases[] = {
      {"white", 0xFFFFFF, true},
      {"red", kRed, false},
      {"near white", 0xFEFFFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawingWnd window;
    window.backgroundColor = c.background;
    const std::shared_ptr<const fw::Brush> brush = window.BackgroundBrush();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush == fw::Brush::StockWhite(), c.stock);
    EXPECT_EQ(brush->Style(), fw::kBsSolid);
    EXPECT_EQ(brush->Color(), c.background);
  }
}

// A wide, flat drawing in a square window: the margin fit centres it, the zoom-mode fit puts its
// top at the window's top, the fixed centre keeps the centre point in the middle at zoom 1.
TEST_F(DrawingWndTest, MappingByFitModeAndFixedCentre) {
  struct Probe {
    int x;
    int y;
    fw::ColorRef color;
  };
  struct Case {
    const char* name;
    std::int32_t fitMode;
    std::int32_t fixedCentre;
    SPoint centre;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"margin fit", 0, 0, {}, {{40, 40, kRed}, {40, 5, kWhite}, {40, 70, kWhite}}},
      {"zoom-mode fit", 1, 0, {}, {{40, 40, kWhite}, {40, 5, kRed}, {40, 70, kWhite}}},
      {"fixed centre on the drawing", 0, 1, {500, 50}, {{40, 40, kRed}, {40, 5, kWhite}}},
      {"fixed centre beside it", 0, 1, {5000000, 5000000}, {{40, 40, kWhite}, {40, 5, kWhite}}},
      {"fixed centre wins over the fit mode", 1, 1, {500, 50}, {{40, 40, kRed}, {40, 5, kWhite}}},
  };
  kDrawing drawing(L"Strip", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  drawing.AddLayer(L"Main");
  drawing.AddShapeToLayer(std::make_unique<Box>(LRect{0, 100, 1000, 0}), L"Main");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ImageBuffer image(80, 80, 0xFF000000u);
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    kDrawingWnd window;
    window.drawing = &drawing;
    window.fitMode = c.fitMode;
    window.fixedCentre = c.fixedCentre;
    window.centrePoint = c.centre;
    window.Paint(*dc, fw::Rect{0, 0, 80, 80});
    dc->Flush();
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(fw::PixelToColor(image.Pixel(probe.x, probe.y)), probe.color)
          << probe.x << "," << probe.y;
    }
  }
}

// A flat shape with a label above it: its bounding rectangle leaves the label out, its drawn
// extent holds it. The label is painted red.
class LabelledStrip : public kShape {
 public:
  LRect Qry_BoundRect() const override { return {0, 100, 1000, 0}; }
  LRect Qry_ExtentRect(SDC*, int) const override { return {0, 1000, 1000, 0}; }
  void Rira(SDC& dc) override {
    const fw::LogBrush red{0, kRed, 0};  // solid
    dc.SelectBrush(red, red.color);
    dc.RiraRect(LRect{0, 1000, 1000, 900});
  }
};

// Measured by painting, the window fits what the drawing paints, label included; without, only
// the bounding rectangle, and the label falls above the window.
TEST_F(DrawingWndTest, MeasuringByPaintingFitsWhatTheDrawingPaints) {
  kDrawing drawing(L"Strip", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  drawing.AddLayer(L"Main");
  drawing.AddShapeToLayer(std::make_unique<LabelledStrip>(), L"Main");
  for (const std::int32_t measure : {1, 0}) {
    SCOPED_TRACE(measure);
    fw::ImageBuffer image(80, 80, 0xFF000000u);
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    kDrawingWnd window;
    window.drawing = &drawing;
    window.measureByPainting = measure;
    window.Paint(*dc, fw::Rect{0, 0, 80, 80});
    dc->Flush();
    int red = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) red += fw::PixelToColor(image.Pixel(x, y)) == kRed ? 1 : 0;
    if (measure != 0) {
      EXPECT_GT(red, 0);
      EXPECT_EQ(fw::PixelToColor(image.Pixel(40, 14)), kRed);
      EXPECT_EQ(fw::PixelToColor(image.Pixel(40, 60)), kWhite);
    } else {
      EXPECT_EQ(red, 0);
    }
  }
}

// Remembers what the paint context carried.
class ContextProbe : public kShape {
 public:
  LRect Qry_BoundRect() const override { return {0, 100, 100, 0}; }
  void Rira(SDC& dc) override {
    option = dc.option;
    fontScale = dc.fontScale;
    secondScale = dc.secondScale;
  }
  std::int32_t option = -1;
  double fontScale = 0;
  double secondScale = 0;
};

// The paint context takes the window's option word and its text scale in both factors.
TEST_F(DrawingWndTest, PaintContextTakesTheOptionWordAndTextScale) {
  kDrawing drawing(L"Probe", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  drawing.AddLayer(L"Main");
  auto probe = std::make_unique<ContextProbe>();
  ContextProbe& seen = *probe;
  drawing.AddShapeToLayer(std::move(probe), L"Main");
  for (const std::int32_t option : {0, 1, -7}) {
    SCOPED_TRACE(option);
    fw::ImageBuffer image(40, 40, 0xFF000000u);
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image);
    ASSERT_NE(dc, nullptr);
    kDrawingWnd window;
    window.drawing = &drawing;
    window.measureByPainting = 0;
    window.sdcOption = option;
    window.textScale = 1.5;
    window.Paint(*dc, fw::Rect{0, 0, 40, 40});
    EXPECT_EQ(seen.option, option);
    EXPECT_EQ(seen.fontScale, 1.5);
    EXPECT_EQ(seen.secondScale, 1.5);
  }
}

}  // namespace
}  // namespace editor_drawing_wnd_test
