// The icon strip on icon drawings of filled boxes: the mapping and active layer an attached
// drawing gets, the background (gradient, brush, solid) under the icons, detaching, the columns
// a resize counts, the wheel and bar scrolling with their stops, and the mouse events the icon
// layer hears.
#include "editor/WndIcons.h"

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EditorFixture.h"
#include "app/ProgramFormTools.h"
#include "document/DocLoaders.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/ui/ScrollBar.h"
#include "model/style/StyleFill.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SystemRoutines.h"
#include "support/EnvVar.h"

namespace editor_wnd_icons_test {
namespace {

namespace msg = fw::ui::msg;
using test::RecordingLayer;

constexpr int kStripWidth = 120;
constexpr int kStripHeight = 200;
constexpr fw::ColorRef kIconColour = 0x2050C0;
// The icon: a filled box from (20, -20) to (60, -60), in pixels from the top-left corner.
constexpr LRect kIconRect{20, -20, 60, -60};

// The colour of a grabbed pixel as 0x00BBGGRR.
fw::ColorRef ColourAt(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return fw::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool Near(fw::ColorRef a, fw::ColorRef b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFFu);
    const int cb = static_cast<int>((b >> shift) & 0xFFu);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

class WndIconsTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    icons_ = std::make_unique<kDrawing>(L"*Icons*",
                                        kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
    icons_->AddLayer(std::wstring(L"Other"));
    auto layer = std::make_unique<RecordingLayer>(L"IconLayer1");
    recorder_ = layer.get();
    icons_->AddLayer(std::move(layer));
    icons_->ActivateLayer(L"Other", nullptr);
    auto icon = std::make_unique<kCfWrap>(std::make_unique<cfRect>(kIconRect));
    icon->GetStyle().SetFillRgb(static_cast<std::int32_t>(kIconColour), ksFill::kSolid, 0);
    icon->GetStyle().SetLineColorRgb(static_cast<std::int32_t>(kIconColour), 0);
    recorder_->AddShape(std::move(icon), 0);
  }
  void TearDown() override {
    strip_.reset();
    EditorTest::TearDown();
  }

  kWndIcons& MakeStrip(bool verticalBar, int width = kStripWidth, int height = kStripHeight) {
    strip_ = std::make_unique<kWndIcons>(parent_.get());
    EXPECT_TRUE(strip_->Create(fw::Rect{0, 0, width, height}, 1999, verticalBar));
    strip_->Show();
    return *strip_;
  }
  QImage Grab() { return strip_->Widget()->grab().toImage(); }
  void Mouse(unsigned message, unsigned flags, int x, int y) {
    strip_->SendMessage(message, flags, msg::MakeLParam(x, y));
  }
  void Wheel(int notches) {
    strip_->SendMessage(msg::kMouseWheel,
                        msg::MakeWParam(0, static_cast<unsigned>(notches * msg::kWheelDelta)), 0);
  }
  [[nodiscard]] std::int32_t TopY() const { return strip_->ToLogical(fw::Point{0, 0}).y; }

  std::unique_ptr<kDrawing> icons_;
  RecordingLayer* recorder_ = nullptr;
  std::unique_ptr<kWndIcons> strip_;
};

TEST_F(WndIconsTest, AttachingMapsOnePixelPerUnitFromTheTopLeftAndActivatesTheIconLayer) {
  kWndIcons& strip = MakeStrip(true);
  CDravelinDoc other;
  strip.Context().document = &other;
  strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), true);
  EXPECT_EQ(strip.Drawing(), icons_.get());
  EXPECT_EQ(strip.Context().drawing, icons_.get());
  EXPECT_EQ(strip.Context().document, nullptr);
  EXPECT_EQ(strip.Context().workbook, nullptr);
  EXPECT_EQ(icons_->Qry_ActiveLayerName(), L"IconLayer1");
  const struct {
    fw::Point device;
    SPoint logical;
  } points[] = {
      {{0, 0}, SPoint(0, 0)}, {{10, 20}, SPoint(10, -20)}, {{100, 150}, SPoint(100, -150)}};
  for (const auto& p : points) {
    EXPECT_EQ(strip.ToLogical(p.device), p.logical) << p.device.x << "," << p.device.y;
    EXPECT_EQ(strip.ToDevice(p.logical).x, p.device.x);
    EXPECT_EQ(strip.ToDevice(p.logical).y, p.device.y);
  }
  const fw::ui::ScrollInfo info = strip.VerticalBar()->GetScrollInfo();
  EXPECT_EQ(info.min, 0);
  EXPECT_EQ(info.max, kWndIcons::kScrollRange);
  EXPECT_EQ(info.pos, 0);
}

TEST_F(WndIconsTest, BackgroundUnderTheIcons) {
  const std::shared_ptr<const fw::Brush> green = fw::Brush::Solid(fw::MakeColor(0, 160, 0));
  struct Case {
    const char* name;
    const fw::Brush* brush;
    int start;  // [Colors] IconBgGradientStart and Stop; -1 leaves the defaults
    int stop;
    fw::ColorRef left;
    fw::ColorRef middle;
    fw::ColorRef right;
    int tolerance;
  };
  const Case cases[] = {
      {"default gradient", nullptr, -1, -1, 0xF8D9C2, 0xECB594, 0xE09066, 8},
      {"configured gradient", nullptr, 0x000000, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF, 8},
      {"equal colours fill solid", nullptr, 0x336699, 0x336699, 0x336699, 0x336699, 0x336699, 0},
      {"a brush replaces the gradient", green.get(), -1, -1, fw::MakeColor(0, 160, 0),
       fw::MakeColor(0, 160, 0), fw::MakeColor(0, 160, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.start >= 0) {
      ASSERT_TRUE(setting::kIconBgGradientStart.Set(c.start));
      ASSERT_TRUE(setting::kIconBgGradientStop.Set(c.stop));
    }
    kWndIcons& strip = MakeStrip(false);
    strip.SetDrawing(icons_.get(), c.brush, 40, parent_.get(), true);
    const QImage image = Grab();
    const int y = 150;  // below the icon
    EXPECT_TRUE(Near(ColourAt(image, 0, y), c.left, c.tolerance))
        << std::hex << ColourAt(image, 0, y);
    EXPECT_TRUE(Near(ColourAt(image, kStripWidth / 2, y), c.middle, c.tolerance))
        << std::hex << ColourAt(image, kStripWidth / 2, y);
    EXPECT_TRUE(Near(ColourAt(image, kStripWidth - 1, y), c.right, c.tolerance))
        << std::hex << ColourAt(image, kStripWidth - 1, y);
    // The icon over it, at its place from the top-left corner.
    EXPECT_EQ(ColourAt(image, 40, 40), kIconColour);
    EXPECT_NE(ColourAt(image, 40, 70), kIconColour);
    EXPECT_NE(ColourAt(image, 70, 40), kIconColour);
  }
}

TEST_F(WndIconsTest, DetachingForgetsTheDrawingAndLeavesTheBackground) {
  const std::shared_ptr<const fw::Brush> white = fw::Brush::StockWhite();
  kWndIcons& strip = MakeStrip(false);
  strip.SetDrawing(icons_.get(), white.get(), 40, parent_.get(), true);
  ASSERT_EQ(ColourAt(Grab(), 40, 40), kIconColour);
  EXPECT_EQ(strip.DetachDrawing(), icons_.get());
  EXPECT_EQ(strip.Drawing(), nullptr);
  EXPECT_EQ(strip.Context().drawing, nullptr);
  EXPECT_EQ(strip.DetachDrawing(), nullptr);
  EXPECT_EQ(ColourAt(Grab(), 40, 40), 0xFFFFFFu);
  // Input without a drawing reaches nothing.
  Mouse(msg::kLButtonDown, msg::kMkLButton, 40, 40);
  EXPECT_TRUE(recorder_->mice.empty());
}

TEST_F(WndIconsTest, ColumnsFollowTheWidth) {
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  const struct {
    const char* name;
    bool verticalBar;
    int width;
    int cellWidth;
    int columns;
  } cases[] = {
      {"three cells", false, 95, 30, 3},
      {"narrower than a cell", false, 20, 30, 1},
      {"the bar takes its width", true, 90 + bar, 30, 3},
      {"the bar takes its width, one pixel short", true, 89 + bar, 30, 2},
      {"no cell width", false, 95, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kWndIcons& strip = MakeStrip(c.verticalBar, 200);
    strip.SetDrawing(icons_.get(), nullptr, c.cellWidth, parent_.get(), true);
    strip.Move(0, 0, c.width, kStripHeight);
    strip.SendMessage(msg::kSize, 0, msg::MakeLParam(c.width, kStripHeight));
    EXPECT_EQ(strip.IconArea().Width(), c.verticalBar ? c.width - bar : c.width);
    EXPECT_EQ(strip.Columns(), c.columns);
    // The mapping keeps one unit a pixel from the top-left corner.
    EXPECT_EQ(strip.ToLogical(fw::Point{10, 20}), SPoint(10, -20));
  }
}

TEST_F(WndIconsTest, WheelAndBarScrollUntilTheirStops) {
  // A column of icons 600 pixels high.
  recorder_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 0, 50, -600})),
                      0);
  kWndIcons& strip = MakeStrip(true);
  strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), true);
  const LRect extent = icons_->Qry_BoundRect();
  const int half = kStripHeight / 2;
  // The lowest top: the client's middle on the extent's bottom.
  const std::int32_t lowestTop = extent.bottom + half;
  ASSERT_LT(lowestTop, -100);

  // One line down: the picture moves up with the mapping.
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbLineDown, 0), 0);
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep);
  const QImage image = Grab();
  EXPECT_EQ(ColourAt(image, 40, 12), kIconColour);
  EXPECT_NE(ColourAt(image, 40, 8), kIconColour);
  EXPECT_NE(ColourAt(image, 40, 52), kIconColour);

  Wheel(-1);
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep - 60);
  // A message scrolls six lines whatever its distance.
  Wheel(3);
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep);
  Wheel(1);
  EXPECT_EQ(TopY(), 0) << "scrolling up stops at the top";
  EXPECT_EQ(strip.VerticalBar()->GetScrollInfo().pos, 0);
  for (int notch = 0; notch < 20; ++notch) Wheel(-1);
  EXPECT_EQ(TopY(), lowestTop) << "scrolling down stops with the middle on the last row";
  // The position: the client's top over the extent less half the client.
  const std::int64_t range = std::abs(extent.top - extent.bottom) - half;
  EXPECT_EQ(strip.VerticalBar()->GetScrollInfo().pos, -lowestTop * kWndIcons::kScrollRange / range);
  EXPECT_GE(strip.VerticalBar()->GetScrollInfo().pos, kWndIcons::kScrollRange - 5);

  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbPageUp, 0), 0);
  EXPECT_EQ(TopY(), lowestTop + half);
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbLineUp, 0), 0);
  EXPECT_EQ(TopY(), lowestTop + half + kWndIcons::kLineStep);
  // The thumb dragged to the middle of the range and back to its start.
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbThumbTrack, 500), 0);
  EXPECT_NEAR(TopY(), -range / 2, 2);
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbThumbTrack, 0), 0);
  EXPECT_NEAR(TopY(), 0, 1);
  EXPECT_LE(TopY(), 0);
}

TEST_F(WndIconsTest, WithoutABarTheWheelDoesNotScroll) {
  recorder_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 0, 50, -600})),
                      0);
  kWndIcons& strip = MakeStrip(false);
  strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), true);
  Wheel(-1);
  EXPECT_EQ(TopY(), 0);
}

TEST_F(WndIconsTest, MouseEventsTheIconLayerHears) {
  struct Step {
    unsigned message;
    unsigned flags;
  };
  const Step move{msg::kMouseMove, 0};
  const Step leftMove{msg::kMouseMove, msg::kMkLButton};
  struct Case {
    const char* name;
    bool dragWithButtonDown;
    std::vector<Step> steps;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"press and release",
       true,
       {{msg::kLButtonDown, msg::kMkLButton}, {msg::kLButtonUp, 0}},
       {1, 2}},
      {"release without press", true, {{msg::kLButtonUp, 0}}, {}},
      {"right press", true, {{msg::kRButtonDown, msg::kMkRButton}}, {4}},
      {"double click reaches only the owner", true, {{msg::kLButtonDblClk, msg::kMkLButton}}, {}},
      {"every fourth move", true, {move, move, move, move, move, move, move, move}, {0, 0}},
      {"a press restarts the count",
       true,
       {move, move, {msg::kLButtonDown, msg::kMkLButton}, leftMove, leftMove, leftMove, leftMove},
       {1, 0}},
      {"moves with the button down are not for the drawing",
       false,
       {{msg::kLButtonDown, msg::kMkLButton}, leftMove, leftMove, leftMove, leftMove},
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->mice.clear();
    kWndIcons& strip = MakeStrip(false);
    strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), c.dragWithButtonDown);
    for (const Step& step : c.steps) Mouse(step.message, step.flags, 40, 40);
    EXPECT_EQ(recorder_->Kinds(), c.kinds);
    for (const RecordingLayer::Mouse& m : recorder_->mice) EXPECT_EQ(m.point, SPoint(40, -40));
  }
}

TEST_F(WndIconsTest, ShippedSignalsShowInTheStrip) {
  // The form entry view's road: the build tree's light-sequence workbook, its "*Icons*" drawing.
  test::EnvVar program{"PYRELTA_PROGRAM_DIR", nullptr};
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  std::wstring error;
  std::unique_ptr<kWrkBk> workbook =
      LoadIconWorkbook(ExpandFolderAliases(L"&sysfldr\\FormTools\\ltseq") + L".tvps", error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  kDrawing* icons = workbook->FindSceneByName(L"*Icons*");
  ASSERT_NE(icons, nullptr);
  kWndIcons& strip = MakeStrip(true, 100, 240);
  strip.SetDrawing(icons, nullptr, 62, parent_.get(), true);
  EXPECT_EQ(icons->Qry_ActiveLayerName(), L"IconLayer1");
  const QImage image = Grab();
  for (const unsigned colour : app::kLightSequenceLampColours) {
    bool shown = false;
    for (int y = 0; y < image.height() && !shown; ++y) {
      for (int x = 0; x < image.width() && !shown; ++x) shown = ColourAt(image, x, y) == colour;
    }
    EXPECT_TRUE(shown) << std::hex << colour;
  }
}

}  // namespace
}  // namespace editor_wnd_icons_test
