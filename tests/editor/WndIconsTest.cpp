// The icon strip on icon drawings of filled boxes: the mapping and active layer an attached
// drawing gets, the background (gradient, brush, solid) under the icons, detaching, the columns
// a resize counts and the rows it lays out, the wheel and bar scrolling with their stops, the
// mouse events the icon layer hears and the notices the owner gets, the drop-down button, the
// background gestures, the drags into the editors and the files dropped on the strip.
#include "editor/WndIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "EditorFixture.h"
#include "app/ProgramFormTools.h"
#include "document/DocLoaders.h"
#include "editor/ButtonST.h"
#include "editor/EditWndDropTarget.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/ui/Application.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/Menu.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScrollBar.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/IconLayer.h"
#include "model/style/StyleText.h"
#include "model/style/StyleFill.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SystemRoutines.h"
#include "shapes/symbols/NavItem.h"
#include "support/EnvVar.h"

namespace editor_wnd_icons_test {
namespace {

namespace msg = fw::ui::msg;
using test::RecordingLayer;

// The test positions are worked out from this strip size: the bare strip's last pixel column is
// 119, its middle column 60, and half its height, which bounds scrolling, is 100. Change a size
// and the fixed probe points below, such as (100, 150), have to be checked again.
constexpr int kStripWidth = 120;
constexpr int kStripHeight = 200;
// Held in the byte order ColourAt returns, so the red part is 0xC0, the green 0x50 and the blue
// 0x20. The tests compare it exactly, without a tolerance, so it has to differ from the background
// colours used behind the icon.
constexpr fw::ColorRef kIconColour = 0x2050C0;
// The icon: a filled box from (20, -20) to (60, -60), in pixels from the top-left corner.
constexpr LRect kIconRect{20, -20, 60, -60};

// The colour of a grabbed pixel as 0x00BBGGRR.
fw::ColorRef ColourAt(const QImage& image, int x, int y) {
  // QImage gives the pixel with red in the high colour byte and an alpha byte on top. Taking the
  // channels apart and putting them together again drops the alpha and swaps red and blue, so the
  // result compares directly with a ColorRef. The coordinates are image pixels and match client
  // pixels at a device pixel ratio of 1.
  const QRgb pixel = image.pixel(x, y);
  return fw::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Compares channel by channel, since a difference of the whole numbers would weigh blue far above
// red. The limit is inclusive: a tolerance of 8 around 0x80 accepts 0x78 to 0x88, and 0 asks for
// equality. The byte above the three colours is ignored.
bool Near(fw::ColorRef a, fw::ColorRef b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFFu);
    const int cb = static_cast<int>((b >> shift) & 0xFFu);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

// Fixture with a two-layer icon drawing and one strip at a time. The drawing belongs to the
// fixture, not to the strip, and stays alive through TearDown, so a strip may still have it
// attached when it is destroyed. The helpers act on the strip held in strip_, which is the one
// made last.
class WndIconsTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Paper and real unit are both the pixel at a scale of 1, so shape coordinates can be read as
    // pixels. The tests rely on it when they turn a box at y -20 into a probe at y 20.
    icons_ = std::make_unique<kDrawing>(L"*Icons*",
                                        kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
    icons_->AddLayer(std::wstring(L"Other"));
    auto layer = std::make_unique<RecordingLayer>(L"IconLayer1");
    // The plain pointer is taken before the layer moves into the drawing, which owns it from then
    // on. It stays valid as long as icons_ does.
    recorder_ = layer.get();
    icons_->AddLayer(std::move(layer));
    // Another layer is made active on purpose, so that finding "IconLayer1" active after an attach
    // shows that the attach switched to it.
    icons_->ActivateLayer(L"Other", nullptr);
    auto icon = std::make_unique<kCfWrap>(std::make_unique<cfRect>(kIconRect));
    // Fill and outline get the same colour, so the box is uniform up to its edges and a probe near
    // an edge doesn't hit a differently coloured line.
    icon->GetStyle().SetFillRgb(static_cast<std::int32_t>(kIconColour), ksFill::kSolid, 0);
    icon->GetStyle().SetLineColorRgb(static_cast<std::int32_t>(kIconColour), 0);
    recorder_->AddShape(std::move(icon), 0);
  }
  void TearDown() override {
    // The strip is a child of parent_, which the base fixture provides, so it goes before the base
    // takes its own windows down.
    strip_.reset();
    EditorTest::TearDown();
  }

  // Makes a new strip and drops the one before it, which lets a test call this once per table
  // case. A reference from an earlier call is dead afterwards. Creation is checked with EXPECT
  // because a fatal assertion can't be used in a function that returns a value.
  kWndIcons& MakeStrip(bool verticalBar, int width = kStripWidth, int height = kStripHeight) {
    strip_ = std::make_unique<kWndIcons>(parent_.get());
    EXPECT_TRUE(strip_->Create(fw::Rect{0, 0, width, height}, 1999, verticalBar));
    strip_->Show();
    return *strip_;
  }
  // Renders the widget with its children into an image, so a strip made with a vertical bar has
  // the bar in the picture too. The pixel tests on the background use a strip without one.
  QImage Grab() { return strip_->Widget()->grab().toImage(); }
  void Mouse(unsigned message, unsigned flags, int x, int y) {
    strip_->SendMessage(message, flags, msg::MakeLParam(x, y));
  }
  // Positive notches scroll up and negative ones down. The distance goes into the high half of the
  // parameter, so a negative value is cast to unsigned first and has to be read back there as a
  // signed number.
  void Wheel(int notches) {
    strip_->SendMessage(msg::kMouseWheel,
                        msg::MakeWParam(0, static_cast<unsigned>(notches * msg::kWheelDelta)), 0);
  }
  // Logical y grows upwards from the drawing's top-left corner, so this is 0 at the top and gets
  // more negative as the strip scrolls down: scrolled by 70 pixels it gives -70.
  [[nodiscard]] std::int32_t TopY() const { return strip_->ToLogical(fw::Point{0, 0}).y; }

  std::unique_ptr<kDrawing> icons_;
  RecordingLayer* recorder_ = nullptr;
  std::unique_ptr<kWndIcons> strip_;
};

// The context is given a document beforehand, so the null checks after the attach show that the
// attach clears what was there and doesn't just leave an empty context as it was.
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
  // Both directions are checked for the same pairs, so the two conversions have to be exact
  // inverses. Device (10, 20) must give logical (10, -20) and come back unchanged, with no
  // rounding at a scale of 1.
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

// Each navigator item of the icon layer gives one tool: its first member with flag 0x100 and a
// text; the tool under the pointer is the widget's tooltip.
TEST_F(WndIconsTest, TooltipsComeFromTheNavigatorItems) {
  // This drawing is local to the test while the strip lives until TearDown. That is why the test
  // ends with a detach: without it the strip would keep a pointer to a drawing already destroyed.
  kDrawing scene(L"*Icons*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  kLayer* layer = scene.AddLayer(std::make_unique<kIconLayerEx>(L"IconLayer1"));
  // Builds a navigator item of two members on the same box. The first has a text but not the flag,
  // so a search that took the first text would show "not the tip". The second has the flag or not
  // as the caller says.
  const auto item = [&](const LRect& box, const wchar_t* text, bool flagged) {
    std::vector<std::unique_ptr<kShape>> members;
    auto plain = std::make_unique<kCfWrap>(std::make_unique<cfRect>(box));
    plain->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"not the tip");
    members.push_back(std::move(plain));
    auto tip = std::make_unique<kCfWrap>(std::make_unique<cfRect>(box));
    tip->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(text);
    tip->SetFlag(kShape::kFlagWordMain, kWndIcons::kToolTipFlag, flagged);
    members.push_back(std::move(tip));
    layer->AddShape(std::make_unique<kNavItem>(members), 0);
  };
  // Of the three items one can become a tool: the second has a text without the flag, the third
  // has the flag with an empty text. The count of one tool further down checks both exclusions.
  item(LRect{0, -10, 80, -30}, L"Front door", true);
  item(LRect{0, -40, 80, -60}, L"Back door", false);
  item(LRect{0, -70, 80, -90}, L"", true);
  kWndIcons& strip = MakeStrip(true);
  strip.SetToolTipsWanted(true);
  strip.SetDrawing(&scene, nullptr, 40, parent_.get(), true);
  // Four moves are sent because the strip handles every fourth one. Device (20, 20) is logical
  // (20, -20), inside the first box, which spans y -10 to -30.
  for (int move = 0; move < 4; ++move) Mouse(msg::kMouseMove, 0, 20, 20);
  EXPECT_EQ(strip.ToolIds().size(), 1u);
  EXPECT_EQ(strip.Widget()->toolTip(), QString("Front door"));
  // Now at logical y -50, over the item without the flag. The tooltip must become empty, so the
  // text of the item left behind is not kept.
  for (int move = 0; move < 4; ++move) Mouse(msg::kMouseMove, 0, 20, 50);
  EXPECT_EQ(strip.Widget()->toolTip(), QString());
  (void)strip.DetachDrawing();
}

// Paints the strip with each kind of background and probes one row at the left edge, the middle
// and the right edge. The strip has no bar, so the gradient runs over the full 120 pixels.
TEST_F(WndIconsTest, BackgroundUnderTheIcons) {
  const std::shared_ptr<const fw::Brush> green = fw::Brush::Solid(fw::MakeColor(0, 160, 0));
  struct Case {
    const char* name;
    const fw::Brush* brush;
    // Stored colours are not taken back between cases, so the case on the defaults has to come
    // first. The brush case comes last, with 0x336699 still stored for both ends, and so also
    // shows that a brush wins over configured colours.
    int start;  // [Colors] IconBgGradientStart and Stop; -1 leaves the defaults
    int stop;
    fw::ColorRef left;
    // The middle is the mean of the ends for each channel. For the defaults, 0xF8 and 0xE0 give
    // 0xEC, 0xD9 and 0x90 give about 0xB5, and 0xC2 and 0x66 give 0x94, hence 0xECB594. The
    // gradient cases allow 8 a channel for the steps a gradient is drawn in.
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
    // The colours are stored before the strip is made and attached, so they are in place whenever
    // the strip reads them.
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
    // Both probes lie ten pixels outside the box, one below it and one to its right. With the hit
    // at (40, 40) they fix the icon's place, which a picture shifted or stretched by the
    // background painting would miss.
    EXPECT_NE(ColourAt(image, 40, 70), kIconColour);
    EXPECT_NE(ColourAt(image, 70, 40), kIconColour);
  }
}

// The icon is first seen on the strip, so its absence after the detach means something. Detaching
// hands the drawing back to the caller, and a second detach returns null. The brush given with the
// attach still fills the strip afterwards.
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

// The columns are the width of the icon area divided by the cell width, rounded down and at least
// 1: 95 / 30 gives 3 and 20 / 30 gives 0, raised to 1. A cell width of 0 also gives 1, with no
// division. A vertical bar takes its width off first, so 89 pixels beside it hold 2 cells.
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
    // The strip is created 200 wide and then brought to the case's width, so the count has to
    // follow the resize. The size message is sent directly as well, which runs the resize handling
    // before the checks whether or not the toolkit has delivered its own event yet.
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
  // Taken from the drawing instead of the constant 600, since the bounds of a shape may include
  // more than its rectangle. The expected positions below are all derived from it.
  const LRect extent = icons_->Qry_BoundRect();
  const int half = kStripHeight / 2;
  // The lowest top: the client's middle on the extent's bottom.
  const std::int32_t lowestTop = extent.bottom + half;
  // Makes sure there is room for a line step and a wheel step before the stop. With a bottom of
  // -600 and half a client of 100 the lowest top is -500.
  ASSERT_LT(lowestTop, -100);

  // One line down: the picture moves up with the mapping.
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbLineDown, 0), 0);
  // The mapping moves, not the shapes: the icon box keeps its coordinates and is drawn higher up.
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep);
  const QImage image = Grab();
  // The box stood at rows 20 to 60. Inside at 12, outside at 8 and 52 means that it has moved up
  // by about ten pixels and that its old lower part was painted over.
  EXPECT_EQ(ColourAt(image, 40, 12), kIconColour);
  EXPECT_NE(ColourAt(image, 40, 8), kIconColour);
  EXPECT_NE(ColourAt(image, 40, 52), kIconColour);

  // One wheel message moves by 60, six line steps of 10, on top of the line already scrolled.
  Wheel(-1);
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep - 60);
  // A message scrolls six lines whatever its distance.
  Wheel(3);
  EXPECT_EQ(TopY(), -kWndIcons::kLineStep);
  // From one line below the top a full wheel step would go 50 pixels past it. The step is cut
  // short so that the top lands exactly on 0, and the bar's position goes back to 0 with it.
  Wheel(1);
  EXPECT_EQ(TopY(), 0) << "scrolling up stops at the top";
  EXPECT_EQ(strip.VerticalBar()->GetScrollInfo().pos, 0);
  // Twenty steps of 60 ask for 1200 pixels where about 500 are left, so the stop is reached and
  // then pushed against several more times.
  for (int notch = 0; notch < 20; ++notch) Wheel(-1);
  EXPECT_EQ(TopY(), lowestTop) << "scrolling down stops with the middle on the last row";
  // The position: the client's top over the extent less half the client.
  const std::int64_t range = std::abs(extent.top - extent.bottom) - half;
  EXPECT_EQ(strip.VerticalBar()->GetScrollInfo().pos, -lowestTop * kWndIcons::kScrollRange / range);
  EXPECT_GE(strip.VerticalBar()->GetScrollInfo().pos, kWndIcons::kScrollRange - 5);

  // A page is half the client height, so 100 pixels here, and the line up adds one line step to
  // it.
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbPageUp, 0), 0);
  EXPECT_EQ(TopY(), lowestTop + half);
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbLineUp, 0), 0);
  EXPECT_EQ(TopY(), lowestTop + half + kWndIcons::kLineStep);
  // The thumb dragged to the middle of the range and back to its start.
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbThumbTrack, 500), 0);
  // Position 500 is half the scroll range, so the top goes to half the scrollable height, about
  // -250. The tolerances take up the rounding from bar position to pixels. At position 0 the top
  // may be a pixel short but must not rise above 0.
  EXPECT_NEAR(TopY(), -range / 2, 2);
  strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbThumbTrack, 0), 0);
  EXPECT_NEAR(TopY(), 0, 1);
  EXPECT_LE(TopY(), 0);
}

// The same tall content as in the scrolling test, so it is the missing bar that keeps the strip
// still and not a lack of anything to scroll.
TEST_F(WndIconsTest, WithoutABarTheWheelDoesNotScroll) {
  recorder_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 0, 50, -600})),
                      0);
  kWndIcons& strip = MakeStrip(false);
  strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), true);
  Wheel(-1);
  EXPECT_EQ(TopY(), 0);
}

// Feeds message sequences at one point to a fresh strip and compares the event kinds the layer
// records: 0 is a move, 1 a left press, 2 a left release, 4 a right press. A left release counts
// only after a press the strip has seen.
TEST_F(WndIconsTest, MouseEventsTheIconLayerHears) {
  struct Step {
    unsigned message;
    unsigned flags;
  };
  const Step move{msg::kMouseMove, 0};
  const Step leftMove{msg::kMouseMove, msg::kMkLButton};
  struct Case {
    const char* name;
    // Passed as the last argument of SetDrawing. When false, moves with the left button held are
    // kept from the layer, while the press itself still gets through.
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
    // The layer belongs to the drawing and outlives the strips of the single cases, so its record
    // has to be emptied by hand.
    recorder_->mice.clear();
    kWndIcons& strip = MakeStrip(false);
    strip.SetDrawing(icons_.get(), nullptr, 40, parent_.get(), c.dragWithButtonDown);
    for (const Step& step : c.steps) Mouse(step.message, step.flags, 40, 40);
    EXPECT_EQ(recorder_->Kinds(), c.kinds);
    // Also checks the mapping of the point for every event heard: device (40, 40) arrives as
    // logical (40, -40).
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
  // The loader returns null on failure and puts the reason in error, which the assertion prints.
  // The workbook owns the drawing found in it, so it has to be held for as long as the strip
  // paints.
  std::unique_ptr<kWrkBk> workbook =
      LoadIconWorkbook(ExpandFolderAliases(L"&sysfldr\\FormTools\\ltseq") + L".tvps", error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  kDrawing* icons = workbook->FindSceneByName(L"*Icons*");
  ASSERT_NE(icons, nullptr);
  kWndIcons& strip = MakeStrip(true, 100, 240);
  strip.SetDrawing(icons, nullptr, 62, parent_.get(), true);
  EXPECT_EQ(icons->Qry_ActiveLayerName(), L"IconLayer1");
  const QImage image = Grab();
  // Looks for at least one pixel of exactly each lamp colour anywhere in the picture, without
  // depending on where the lamps lie. Both loops stop at the first hit.
  for (const unsigned colour : app::kLightSequenceLampColours) {
    bool shown = false;
    for (int y = 0; y < image.height() && !shown; ++y) {
      for (int x = 0; x < image.width() && !shown; ++x) shown = ColourAt(image, x, y) == colour;
    }
    EXPECT_TRUE(shown) << std::hex << colour;
  }
}

// A strip that shows into the editor kind the test says and records the documents it opens.
class TestStrip : public kWndIcons {
 public:
  using kWndIcons::kWndIcons;
  // Read through the override below whenever the strip asks which editor is active, so a test can
  // set it after the strip is made. It starts as no editor.
  int editorKind = kEditorNone;
  std::vector<std::wstring> opened;

 protected:
  [[nodiscard]] int ActiveEditorKind() const override { return editorKind; }
  // Records the path instead of opening a document, so a test can check what would have been
  // opened.
  void OpenDocument(const std::wstring& path) override { opened.push_back(path); }
};

// An owner that keeps the strip notices and the dropped files it gets.
struct NoticeOwner {
  NoticeOwner() {
    // The first parameter is the notice code and the second the address of the strip that sent it.
    // The handlers capture this, so an owner has to stay at its address once constructed.
    window.SetMessageHandler(kWndIcons::kMsgOwnerNotice, [this](std::uintptr_t w, std::intptr_t l) {
      notices.push_back(static_cast<int>(w));
      senders.push_back(l);
      return std::intptr_t{0};
    });
    window.SetMessageHandler(kWndIcons::kMsgFilesDropped, [this](std::uintptr_t, std::intptr_t l) {
      // The message carries a list on the heap and the receiver takes ownership of it, so it is
      // freed here. A message without a list adds nothing.
      auto files = fw::ui::TakeOwned<std::vector<std::wstring>>(l);
      if (files) dropped.push_back(*files);
      return std::intptr_t{0};
    });
  }
  fw::ui::Window window;
  std::vector<int> notices;
  std::vector<std::intptr_t> senders;
  std::vector<std::vector<std::wstring>> dropped;
};

// An icon layer that leaves a drag in the context on every move it hears.
class DraggingLayer : public RecordingLayer {
 public:
  using RecordingLayer::RecordingLayer;
  // Both are set by the test before the moves are sent. An empty format switches the dragging off
  // and leaves a plain recording layer.
  std::wstring format;
  std::vector<std::uint8_t> payload;
  // Records the event first, so the base class's record stays complete, then fills the context for
  // moves only. A new block is made for each move because the strip takes the block out of the
  // context.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override {
    const int answer = RecordingLayer::Ntfy_mouseClick(event, machine);
    kEventContext* context = event.Qry_Context();
    if (event.kind == 0 && context != nullptr && !format.empty()) {
      context->dragData = std::make_unique<GlobalBlock>(payload.begin(), payload.end());
      context->dragFormat = format;
    }
    return answer;
  }
};

// Adds what the tests on notices, drags, drops and menus need: a strip with a chosen editor kind,
// an owner that keeps its messages, and on request the resource library.
class WndIconsOwnerTest : public WndIconsTest {
 protected:
  // Unlike MakeStrip, this completes the new strip before storing it, and the one before it is
  // destroyed by the store. The plain pointer is taken ahead of the move and stays valid, since
  // the object itself doesn't move.
  TestStrip& MakeTestStrip(bool verticalBar) {
    auto strip = std::make_unique<TestStrip>(parent_.get());
    TestStrip* made = strip.get();
    EXPECT_TRUE(strip->Create(fw::Rect{0, 0, kStripWidth, kStripHeight}, 1999, verticalBar));
    strip->Show();
    strip_ = std::move(strip);
    return *made;
  }
  // The built English resource library as the windows' resources (menus, icons, bitmaps).
  void UseEnglishLibrary() {
    // The locale is set before the library is loaded, as it names the language wanted. A failed
    // load leaves this helper only, and the test that called it goes on without the provider.
    globals_ = std::make_unique<kGlobals>();
    globals_->uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_->LoadResourceLibrary());
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind,
           std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          return kGlobalLocale::FindResource(kind, name);
        });
  }
  void TearDown() override {
    // The strip goes first, while its menu, cursors and bitmaps can still be looked up. Then the
    // provider is taken out before the library is unloaded, so no lookup can reach a library that
    // is gone. Tests that never loaded it skip that part.
    strip_.reset();
    if (globals_) {
      fw::ui::Resources::SetProvider(nullptr);
      kGlobalLocale::UnloadResourceLibrary();
      globals_.reset();
    }
    WndIconsTest::TearDown();
  }
  // Posted messages arrive only when the loops run. Several rounds are made so that a message
  // posted while another is handled gets delivered as well.
  static void Pump() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      app_->PumpMessages();
    }
  }
  NoticeOwner owner_;
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};  // the build tree is the program folder
  std::unique_ptr<kGlobals> globals_;
};

TEST_F(WndIconsOwnerTest, EveryClickIsReportedToTheOwner) {
  struct Step {
    unsigned message;
    unsigned flags;
  };
  struct Case {
    const char* name;
    bool attached;
    std::vector<Step> steps;
    // The owner's codes differ from the layer's kinds: 0 and 1 are the left press and release, 2
    // and 3 the right press and release, 4 the double click. A plain click therefore gives notices
    // 0, 1 but kinds 1, 2.
    std::vector<int> notices;
    std::vector<int> kinds;  // what the icon layer hears
  };
  const Case cases[] = {
      {"press and release",
       true,
       {{msg::kLButtonDown, msg::kMkLButton}, {msg::kLButtonUp, 0}},
       {0, 1},
       {1, 2}},
      {"a release without a press is no release", true, {{msg::kLButtonUp, 0}}, {}, {}},
      {"right press and release",
       true,
       {{msg::kRButtonDown, msg::kMkRButton}, {msg::kRButtonUp, 0}},
       {2, 3},
       {4}},
      {"double click only to the owner", true, {{msg::kLButtonDblClk, msg::kMkLButton}}, {4}, {}},
      {"moves tell the owner nothing",
       true,
       {{msg::kMouseMove, 0}, {msg::kMouseMove, 0}, {msg::kMouseMove, 0}, {msg::kMouseMove, 0}},
       {},
       {0}},
      {"without a drawing presses are not reported",
       false,
       {{msg::kLButtonDown, msg::kMkLButton}, {msg::kLButtonUp, 0}, {msg::kRButtonDown, 0}},
       {},
       {}},
      {"without a drawing the double click and the right release still are",
       false,
       {{msg::kLButtonDblClk, msg::kMkLButton}, {msg::kRButtonUp, 0}},
       {4, 3},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->mice.clear();
    owner_.notices.clear();
    owner_.senders.clear();
    TestStrip& strip = MakeTestStrip(false);
    strip.SetDrawing(icons_.get(), nullptr, 40, &owner_.window, true);
    // Attaching first and then detaching leaves the owner known to the strip, which is how the
    // double click and the right release can still be reported without a drawing.
    if (!c.attached) (void)strip.DetachDrawing();
    for (const Step& step : c.steps) Mouse(step.message, step.flags, 40, 40);
    EXPECT_EQ(owner_.notices, c.notices);
    EXPECT_EQ(recorder_->Kinds(), c.kinds);
    for (const std::intptr_t sender : owner_.senders)
      EXPECT_EQ(sender, reinterpret_cast<std::intptr_t>(&strip));
  }
}

TEST_F(WndIconsOwnerTest, LeavingTellsTheDrawingAndTheParent) {
  std::vector<std::uintptr_t> refreshes;
  parent_->SetMessageHandler(kDrawingIntWnd::kMsgRefresh, [&](std::uintptr_t w, std::intptr_t) {
    refreshes.push_back(w);
    return std::intptr_t{0};
  });
  TestStrip& strip = MakeTestStrip(false);
  strip.SetDrawing(icons_.get(), nullptr, 40, &owner_.window, true);
  // The leave message carries no position, so the strip uses the last one it has. The press at
  // (30, 50) provides it, off the centre so that it can't be mistaken for another point.
  Mouse(msg::kLButtonDown, msg::kMkLButton, 30, 50);
  strip.SendMessage(msg::kMouseLeave, 0, 0);
  Pump();
  // Kind 1 is the press and 7 the leaving. The parent gets exactly one refresh, with 0 as its
  // first parameter, counted after pumping so that a posted one is included.
  EXPECT_EQ(recorder_->Kinds(), (std::vector<int>{1, 7}));
  EXPECT_EQ(recorder_->mice.back().point, SPoint(30, -50)) << "at the last press";
  EXPECT_EQ(refreshes, (std::vector<std::uintptr_t>{0}));
}

// A symbol-drag record with the drag cursor and S1.
std::vector<std::uint8_t> SymbolRecord(const std::wstring& cursor, const std::wstring& s1) {
  SymbolDragRecord record;
  record.cmd = L"ATTACH";
  record.dragCursor = cursor;
  record.s1 = s1;
  return record.Write();
}

// Lets the layer leave a drag, catches what the strip would start, and compares it with the active
// editor kind. The SVG editor gets a file drop whose one name is a command, the form entry view
// the symbol record as it is, and the legacy editor the command format. Other pairs in the table
// start no drag.
TEST_F(WndIconsOwnerTest, IconsDragIntoTheActiveEditor) {
  // The icon layer of this test leaves a drag on every move.
  auto drawing = std::make_unique<kDrawing>(
      L"*Icons*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  auto layer = std::make_unique<DraggingLayer>(L"IconLayer1");
  DraggingLayer* dragging = layer.get();
  drawing->AddLayer(std::move(layer));

  const std::vector<std::uint8_t> command = {'C', 'M', 'D', 0, 7};
  struct Case {
    const char* name;
    int editor;
    std::wstring format;  // empty: the symbol-drag format
    std::vector<std::uint8_t> payload;
    // What the drag offers: the format and, for a file drop, the one name; no format: no drag.
    std::wstring offered;
    std::wstring fileName;
    bool cursor;  // a source with its own cursor (the resources hold no "CAMERA" or "VIDEO")
  };
  const std::wstring symbol = drag_formats::SymbolDrag();
  const std::wstring files = kWndIcons::kFileDropFormat;
  const Case cases[] = {
      {"a photo into the SVG editor", kWndIcons::kEditorSvg, L"",
       SymbolRecord(L"CAMERA", L"{1F2E}"), files,
       LR"(*{"id":"{1F2E}","command":"addImageAttachmentSymbol"})", false},
      {"a video into the SVG editor", kWndIcons::kEditorSvg, L"", SymbolRecord(L"VIDEO", L"v7"),
       files, LR"(*{"id":"v7","command":"addVideoAttachmentSymbol"})", false},
      {"a document into the SVG editor", kWndIcons::kEditorSvg, L"",
       SymbolRecord(L"PDF SYSTEM:32512", L"d\"1\\"), files,
       LR"(*{"id":"d\"1\\","command":"addDocumentAttachmentSymbol"})", true},
      {"a document into the legacy editor starts no drag", kWndIcons::kEditorLegacy, L"",
       SymbolRecord(L"PDF", L"d1"), L"", L"", false},
      {"a photo into the form entry view", kWndIcons::kEditorFormEntry, L"",
       SymbolRecord(L"CAMERA", L"p1"), symbol, L"", false},
      {"a video into the form entry view starts no drag", kWndIcons::kEditorFormEntry, L"",
       SymbolRecord(L"VIDEO", L"v1"), L"", L"", false},
      {"a photo without an editor starts no drag", kWndIcons::kEditorNone, L"",
       SymbolRecord(L"CAMERA", L"p1"), L"", L"", false},
      {"a record that does not read starts no drag",
       kWndIcons::kEditorSvg,
       L"",
       {1, 2, 3},
       L"",
       L"",
       false},
      {"a command into the legacy editor", kWndIcons::kEditorLegacy, drag_formats::Command(),
       command, drag_formats::Command(), L"", false},
      {"a command into the SVG editor starts no drag", kWndIcons::kEditorSvg,
       drag_formats::Command(), command, L"", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dragging->format = c.format.empty() ? symbol : c.format;
    dragging->payload = c.payload;
    // Optional, so that a hook never called can be told from a drag with no data.
    std::optional<fw::ui::DataObject> dragged;
    fw::ui::DropEffect allowed = fw::ui::DropEffect::kNone;
    bool ownCursor = false;
    // Runs in place of the real drag loop and would otherwise block the test. The data is copied
    // and the source asked for its feedback inside the call, as neither has to outlive it.
    fw::ui::SetDragDropHook(
        [&](const fw::ui::DataObject& data, fw::ui::DropEffect effect, fw::ui::DropSource* source) {
          dragged = data;
          allowed = effect;
          ownCursor = source != nullptr && source->GiveFeedback(effect);
          return fw::ui::DropEffect::kCopy;
        });
    TestStrip& strip = MakeTestStrip(false);
    strip.editorKind = c.editor;
    strip.SetDrawing(drawing.get(), nullptr, 40, &owner_.window, true);
    // The layer hears the fourth of these moves, so one drag at most is offered.
    for (int move = 0; move < 4; ++move) Mouse(msg::kMouseMove, 0, 10, 10);
    // Removed before any assertion that can end the test, since the hook refers to variables of
    // this loop pass.
    fw::ui::SetDragDropHook({});
    EXPECT_EQ(strip.Context().dragData, nullptr) << "the drag is taken from the context";
    if (c.offered.empty()) {
      EXPECT_FALSE(dragged.has_value());
      continue;
    }
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(allowed, fw::ui::DropEffect::kCopy);
    EXPECT_EQ(ownCursor, c.cursor) << "the drag cursor, or the default feedback";
    EXPECT_EQ(dragged->Formats(), std::vector<std::wstring>{c.offered});
    const std::vector<std::uint8_t>& bytes = *dragged->Data(c.offered);
    // Without a file name the payload must come through byte for byte. With one, the block is read
    // back and must hold just that name.
    if (c.fileName.empty()) {
      EXPECT_EQ(bytes, c.payload);
    } else {
      EXPECT_EQ(kWndIcons::ReadFileDropBlock(bytes), std::vector<std::wstring>{c.fileName});
    }
  }
}

TEST_F(WndIconsOwnerTest, TheFileDropBlockHoldsOneWideNameAfterItsHeader) {
  const std::wstring name = L"*{\"id\":\"\u00e9\"}";
  const std::vector<std::uint8_t> block = kWndIcons::FileDropBlock(name);
  // Twenty bytes of header, then two bytes a character whatever the size of wchar_t, plus two
  // terminators. The name has 11 characters, so the block has 20 + 13 * 2 = 46 bytes.
  ASSERT_EQ(block.size(), 20 + (name.size() + 2) * 2);
  // Offset 20, point (0, 0), not in the non-client area, wide names.
  const std::vector<std::uint8_t> header = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0,  0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 20), header);
  // The low byte of a character comes first, so the asterisk is followed by a zero.
  EXPECT_EQ(block[20], '*');
  EXPECT_EQ(block[21], 0);
  // The name ends with 0 and the list with an empty name.
  EXPECT_EQ(std::vector<std::uint8_t>(block.end() - 4, block.end()),
            (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // Reading refuses a block that is cut short instead of returning the names found so far. The
  // narrow case clears byte 16, the flag for wide names, and leaves the rest intact, so the flag
  // alone makes the result empty.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::wstring> names;
  } cases[] = {
      {"the block", block, {name}},
      {"without the empty name ending the list", {block.begin(), block.end() - 2}, {}},
      {"a header alone", {block.begin(), block.begin() + 20}, {}},
      {"narrow names",
       [&] {
         std::vector<std::uint8_t> narrow = block;
         narrow[16] = 0;
         return narrow;
       }(),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kWndIcons::ReadFileDropBlock(c.bytes), c.names);
  }
}

TEST_F(WndIconsOwnerTest, FilesDroppedOnTheStripGoToTheOwnerWhenAllowed) {
  fw::ui::DataObject files;
  // Four lines of which two count: the comment and the web address are left out, and %20 in the
  // first path becomes a space. The order of the files is kept.
  const std::string list =
      "file:///tmp/a%20photo.jpg\r\n# a comment\r\nhttps://h/b.png\r\nfile:///tmp/c.pdf\r\n";
  files.Set(L"text/uri-list", std::vector<std::uint8_t>(list.begin(), list.end()));
  fw::ui::DataObject remote;
  const std::string web = "https://h/b.png\r\n";
  remote.Set(L"text/uri-list", std::vector<std::uint8_t>(web.begin(), web.end()));
  const struct {
    const char* name;
    bool allowed;
    const fw::ui::DataObject* data;
    fw::ui::DropEffect effect;
    std::vector<std::vector<std::wstring>> dropped;
  } cases[] = {
      {"local files when allowed",
       true,
       &files,
       fw::ui::DropEffect::kCopy,
       {{L"/tmp/a photo.jpg", L"/tmp/c.pdf"}}},
      {"nothing when not allowed", false, &files, fw::ui::DropEffect::kNone, {}},
      {"no local file", true, &remote, fw::ui::DropEffect::kNone, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner_.dropped.clear();
    TestStrip& strip = MakeTestStrip(false);
    EXPECT_EQ(strip.DropTarget(), nullptr) << "no target before a drawing is attached";
    strip.SetDrawing(icons_.get(), nullptr, 40, &owner_.window, true);
    // Set after the attach, so the target has to ask for the permission during the drag and can't
    // settle it when it is registered.
    strip.SetDropsAllowed(c.allowed);
    ASSERT_NE(strip.DropTarget(), nullptr);
    EXPECT_EQ(strip.RegisteredDropTarget(), strip.DropTarget());
    fw::ui::DropTarget& target = *strip.DropTarget();
    // Enter and over have to give the same effect, since the source shows the user the latest
    // answer. The drop is accepted exactly when there are files to pass on.
    EXPECT_EQ(target.OnDragEnter(*c.data, 0, fw::Point{10, 10}), c.effect);
    EXPECT_EQ(target.OnDragOver(*c.data, 0, fw::Point{12, 10}), c.effect);
    EXPECT_EQ(target.OnDrop(*c.data, c.effect, fw::Point{12, 10}), !c.dropped.empty());
    EXPECT_TRUE(owner_.dropped.empty()) << "posted, not sent";
    Pump();
    EXPECT_EQ(owner_.dropped, c.dropped);
    (void)strip.DetachDrawing();
    // A detached strip has to stop being a drop target, or a later drag would still be offered to
    // it.
    EXPECT_EQ(strip.RegisteredDropTarget(), nullptr);
  }
}

TEST_F(WndIconsOwnerTest, TheMenuButtonSitsBesideItsIconWithTheOwnersEnableStates) {
  UseEnglishLibrary();
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  // The icons are on the drawing's first layer: one at y 20 to 60, one at y 100 to 140.
  auto drawing =
      std::make_unique<kDrawing>(L"*Nav*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  auto layer = std::make_unique<RecordingLayer>(L"IconLayer1");
  RecordingLayer* first = layer.get();
  drawing->AddLayer(std::move(layer));
  const std::int32_t upper = first->AddShape(
      std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{20, -20, 60, -60})), 0);
  const std::int32_t below = first->AddShape(
      std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{20, -100, 60, -140})), 0);

  // The target takes the row commands but Move Up; its states are the default ones.
  fw::ui::Window target;
  std::vector<unsigned> commands;
  // Command 40110 is left without a handler, so the menu should show it disabled. The others have
  // one and would come up enabled by themselves.
  for (const unsigned id : {40116u, 40112u, 40113u, 40111u, 40114u, 40115u})
    target.Commands().On(id, [&commands](unsigned chosen) { commands.push_back(chosen); });
  TestStrip& strip = MakeTestStrip(true);
  strip.SetDrawing(drawing.get(), nullptr, 40, &owner_.window, true);
  EXPECT_EQ(strip.MenuButton(), nullptr) << "made on first use";
  // The state for 40112 contradicts the target, which does handle it, so the menu shows whose
  // answer wins. Entries have to be set before ShowMenuButton, which uses them up.
  strip.MenuEnableStates()[40112] = 0;
  strip.MenuEnableStates()[40116] = 1;
  strip.ShowMenuButton(below, 0x10000u | 2613u, &target);
  ASSERT_NE(strip.MenuButton(), nullptr);
  EXPECT_TRUE(strip.MenuEnableStates().empty()) << "emptied when applied";
  EXPECT_TRUE(strip.MenuButtonShown());
  EXPECT_EQ(strip.MenuIconId(), below);
  // The menu id is the argument without its 0x10000 bit.
  EXPECT_EQ(strip.MenuId(), 2613u);
  CXPStyleButtonST& button = *strip.MenuButton();
  EXPECT_TRUE(button.IsVisible());
  const QWidget* widget = button.Widget();
  EXPECT_EQ(widget->width(), bar);
  EXPECT_EQ(widget->height(), bar);
  // The button is a square as wide as a system scroll bar and stops a fifth of that short of the
  // strip's right edge. With a bar of 15 that is 3 pixels, so it ends at 117 of 120.
  EXPECT_EQ(widget->geometry().right() + 1, kStripWidth - bar / 5);
  EXPECT_NEAR(widget->geometry().center().y(), 120, 1) << "centred on the icon";

  // The menu opens with the owner's states; the choice goes to the target.
  std::vector<std::pair<unsigned, bool>> states;
  // Stands in for the open menu: it notes each entry with its enabled state, skips the separators,
  // and returns 40116 as the user's choice.
  fw::ui::Menu::SetPopupHook([&](QMenu& menu, fw::Point) {
    for (QAction* action : menu.actions()) {
      if (!action->isSeparator()) states.emplace_back(action->data().toUInt(), action->isEnabled());
    }
    return 40116u;
  });
  qobject_cast<QAbstractButton*>(button.Widget())->click();
  Pump();
  fw::ui::Menu::SetPopupHook({});
  // One click gives one command at the target, looked at after pumping so that it may be sent or
  // posted.
  EXPECT_EQ(commands, (std::vector<unsigned>{40116}));
  // Insert and Delete as the owner said, whatever the target answers; the others as it answers.
  const std::vector<std::pair<unsigned, bool>> expected = {
      {40116, true}, {40112, false}, {40113, true}, {40110, false},
      {40111, true}, {40114, true},  {40115, true}};
  EXPECT_EQ(states, expected);

  // Shown again on another icon without a target: the menu stays, the button moves.
  strip.ShowMenuButton(upper, 0, nullptr);
  EXPECT_EQ(strip.MenuId(), 2613u);
  EXPECT_NEAR(button.Widget()->geometry().center().y(), 40, 1);
  // A resize places it again.
  strip.Move(0, 0, kStripWidth + 30, kStripHeight);
  strip.SendMessage(msg::kSize, 0, msg::MakeLParam(kStripWidth + 30, kStripHeight));
  EXPECT_EQ(button.Widget()->geometry().right() + 1, kStripWidth + 30 - bar / 5);
  strip.HideMenuButton();
  EXPECT_FALSE(button.IsVisible());
  // Hiding keeps the button object. The detach is what deletes it, so the reference held above
  // must not be used after that.
  EXPECT_FALSE(strip.MenuButtonShown());
  (void)strip.DetachDrawing();
  EXPECT_EQ(strip.MenuButton(), nullptr) << "deleted with the detach";
}

TEST_F(WndIconsOwnerTest, BackgroundGesturesOfTheRightRelease) {
  struct Case {
    const char* name;
    unsigned keys;
    // Written before every case, as the case before may have changed the setting.
    int stored;             // [Colors] IconBackground before; -1 none
    bool chooserAnswers;    // OK in the colour dialog
    std::uint32_t initial;  // the colour the dialog should start at; 0xFFFFFFFF not opened
    int storedAfter;        // [Colors] IconBackground after (read as a number; -1 none)
    bool solidBackground;   // the strip shows the chosen colour
    std::vector<std::wstring> opened;
  };
  constexpr std::uint32_t kChosen = 0x3366AA;
  // Lies outside the 24-bit colours, so it can't be confused with a start colour handed to the
  // dialog.
  constexpr std::uint32_t kNotOpened = 0xFFFFFFFF;
  const Case cases[] = {
      {"ctrl picks a colour from white",
       msg::kMkControl,
       -1,
       true,
       0xFFFFFF,
       static_cast<int>(kChosen),
       true,
       {}},
      {"ctrl starts at the stored colour",
       msg::kMkControl,
       0x112233,
       true,
       0x112233,
       static_cast<int>(kChosen),
       true,
       {}},
      {"a cancelled dialog changes nothing",
       msg::kMkControl,
       0x112233,
       false,
       0x112233,
       0x112233,
       false,
       {}},
      {"shift takes the pattern and empties the colour",
       msg::kMkShift,
       0x112233,
       true,
       kNotOpened,
       -1,
       false,
       {}},
      {"ctrl and shift open the symbol set",
       msg::kMkControl | msg::kMkShift,
       0x112233,
       true,
       kNotOpened,
       0x112233,
       false,
       {L"/cases/symbols.tvps"}},
      {"no key does nothing", 0, 0x112233, true, kNotOpened, 0x112233, false, {}},
  };
  UseEnglishLibrary();
  // The strip takes the path of the symbol set from property 7 of the attached drawing, and the
  // case with both keys expects exactly this text.
  icons_->SetProperty(7, L"/cases/symbols.tvps");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kIconBackgroundColour.Set(c.stored));
    std::uint32_t initial = kNotOpened;
    // The chooser writes its colour even when it answers false, so the cancelled case shows that
    // the strip ignores the colour unless the dialog was confirmed. It is set on the class, not on
    // one strip, and is taken out again after the release.
    kWndIcons::SetColourChooser([&](fw::ui::Window*, std::uint32_t start, std::uint32_t& chosen) {
      initial = start;
      chosen = kChosen;
      return c.chooserAnswers;
    });
    const std::shared_ptr<const fw::Brush> white = fw::Brush::StockWhite();
    TestStrip& strip = MakeTestStrip(false);
    strip.SetDrawing(icons_.get(), white.get(), 40, &owner_.window, true);
    Mouse(msg::kRButtonUp, c.keys, 100, 150);
    kWndIcons::SetColourChooser({});
    EXPECT_EQ(owner_.notices.back(), 3) << "the owner is told first";
    EXPECT_EQ(initial, c.initial);
    EXPECT_EQ(setting::kIconBackgroundColour.Get(), c.storedAfter);
    EXPECT_EQ(strip.opened, c.opened);
    // The point (100, 150) is clear of the icon box, which ends at 60, so the pixel shows the
    // background alone.
    const fw::ColorRef pixel = ColourAt(Grab(), 100, 150);
    if (c.solidBackground) {
      EXPECT_EQ(pixel, kChosen);
    } else if (c.keys == msg::kMkShift) {
      ASSERT_NE(strip.BackgroundBrush(), nullptr);
      EXPECT_NE(strip.BackgroundBrush()->Pattern(), nullptr) << "the pattern of bitmap 109";
    } else {
      EXPECT_EQ(pixel, 0xFFFFFFu);
      // The very same pointer must still be in use: a gesture that changes nothing doesn't replace
      // the brush either.
      EXPECT_EQ(strip.BackgroundBrush(), white.get());
    }
  }
}

TEST_F(WndIconsOwnerTest, WithoutADrawingTheRightReleaseHasNoGestures) {
  bool opened = false;
  kWndIcons::SetColourChooser([&](fw::ui::Window*, std::uint32_t, std::uint32_t&) {
    opened = true;
    return true;
  });
  TestStrip& strip = MakeTestStrip(false);
  // The owner is given even though there is no drawing, so the notice for the right release can
  // still arrive while the colour dialog stays closed.
  strip.SetDrawing(nullptr, nullptr, 40, &owner_.window, true);
  Mouse(msg::kRButtonUp, msg::kMkControl, 10, 10);
  kWndIcons::SetColourChooser({});
  EXPECT_FALSE(opened);
  EXPECT_EQ(owner_.notices, std::vector<int>{3});
}

TEST_F(WndIconsOwnerTest, AResizeLaysTheIconsOutInRowsWhenAsked) {
  // Four icons 20 pixels square; cells of 50 pixels.
  auto drawing =
      std::make_unique<kDrawing>(L"*Nav*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  auto layer = std::make_unique<RecordingLayer>(L"IconLayer1");
  RecordingLayer* icons = layer.get();
  drawing->AddLayer(std::move(layer));
  std::vector<std::int32_t> ids;
  // The four icons start on top of each other, with their centres at 310, so any order seen
  // afterwards comes from the layout.
  for (int i = 0; i < 4; ++i) {
    ids.push_back(icons->AddShape(
        std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{300, -300, 320, -320})), 0));
  }
  const struct {
    const char* name;
    bool layout;
    int width;
    int columns;
  } cases[] = {
      {"two columns", true, 100, 2},
      {"three columns", true, 170, 3},
      {"kept where they are", false, 100, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::int32_t id : ids) {
      // Put back before each case, because the layout moves the shapes themselves and the drawing
      // is shared by the cases.
      kShape* icon = icons->Qry_ShapeByIdPath(ShapeIdPath{id}, 0, 1);
      icon->MoveCenterTo(SPoint(310, -310));
    }
    TestStrip& strip = MakeTestStrip(false);
    strip.SetLayoutOnResize(c.layout);
    strip.SetDrawing(drawing.get(), nullptr, 50, &owner_.window, true);
    strip.Move(0, 0, c.width, kStripHeight);
    strip.SendMessage(msg::kSize, 0, msg::MakeLParam(c.width, kStripHeight));
    EXPECT_EQ(strip.Columns(), c.columns);
    // The centres, top down: column by column, then the next row.
    std::vector<std::int32_t> xs;
    for (const std::int32_t id : ids) {
      const LRect r = icons->Qry_ShapeByIdPath(ShapeIdPath{id}, 0, 1)->Qry_BoundRect();
      xs.push_back((r.left + r.right) / 2);
    }
    if (!c.layout) {
      // The columns are counted all the same, but the icons stay at their old centre.
      EXPECT_EQ(xs, (std::vector<std::int32_t>(4, 310)));
      continue;
    }
    std::vector<std::int32_t> expected;
    // The walk starts at the top member (the last added).
    for (int i = 0; i < 4; ++i) expected.push_back(25 + 50 * (i % c.columns));
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(xs, expected);
  }
}

TEST_F(WndIconsOwnerTest, TooltipsTurnStaleAfterAttachResizeAndScroll) {
  // A shape taller than the client, so that the line down further on really scrolls.
  recorder_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 0, 50, -600})),
                      0);
  const struct {
    const char* name;
    bool wanted;
  } cases[] = {{"wanted", true}, {"not wanted", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestStrip& strip = MakeTestStrip(true);
    strip.SetToolTipsWanted(c.wanted);
    strip.SetDrawing(icons_.get(), nullptr, 40, &owner_.window, true);
    EXPECT_EQ(strip.ToolTipsStale(), c.wanted) << "after attaching";
    // The rebuild happens lazily, on the next move the strip handles, and that is the fourth. A
    // single move would leave the tooltips stale.
    for (int move = 0; move < 4; ++move) Mouse(msg::kMouseMove, 0, 10, 10);
    EXPECT_FALSE(strip.ToolTipsStale()) << "the processed move rebuilt them";
    strip.SendMessage(msg::kVScroll, msg::MakeWParam(msg::kSbLineDown, 0), 0);
    EXPECT_EQ(strip.ToolTipsStale(), c.wanted) << "after scrolling";
    // Clears the mark left by the scrolling, so that the last check can only be met by the resize.
    // The size sent is the one the strip already has, and the tooltips still turn stale.
    for (int move = 0; move < 4; ++move) Mouse(msg::kMouseMove, 0, 10, 10);
    strip.SendMessage(msg::kSize, 0, msg::MakeLParam(kStripWidth, kStripHeight));
    EXPECT_EQ(strip.ToolTipsStale(), c.wanted) << "after a resize";
  }
}

}  // namespace
}  // namespace editor_wnd_icons_test
