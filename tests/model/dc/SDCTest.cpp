// Tests of the drawing context's mapping, conversions, zoom fitting, dimming and caches, on an
// image device.
#include "model/dc/SDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "settings/KVSettings.h"
#include "foundation/Log.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_dc_sdc_test {
namespace {

// An inch on paper is ten feet; a foot is 100 model units.
const kScale kTenFeetPerInch(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
// Used by the font tests: a paper inch stands for a real inch of 100 units, so no reduction mixes
// into the heights they compare.
const kScale kOneToOne(kScale::kPaperInch, kScale::kRealInch, 1.0, 100);

// Gives each test its own profile file, settings object and image device. A test that needs other
// settings calls UseProfile again before it builds its SDC, because the constructor already works
// with cache size and default font.
class SDCTest : public ::testing::Test {
 protected:
  void SetUp() override { UseProfile("[Visual]\nGrayInactiveLayers=1\n"); }

  // The path is set before the settings object is constructed, so that object starts with the new
  // file in place. The content is passed as it stands; the section from SetUp is not added to it.
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
    settings_ = std::make_unique<CKVSettings>();
  }

  // The SDC works on a device that the fixture owns, so it has to be destroyed before the fixture
  // ends and before another call replaces image_ and device_.
  std::unique_ptr<SDC> MakeSdc(const kScale& scale, int width = 400, int height = 300) {
    image_ = std::make_unique<fw::ImageBuffer>(width, height);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    return std::make_unique<SDC>(*device_, scale, 1);
  }

  // Sets a plain mapping on the device and saves it.
  static void Map(SDC& sdc, int mode, fw::Size windowExt, fw::Size viewportExt,
                  fw::Point windowOrg = {}, fw::Point viewportOrg = {}) {
    // The mode comes first: under GDI's rules extents can be chosen freely in the isotropic and
    // anisotropic modes, not in the text mode a device starts with.
    sdc.Dc()->SetMapMode(mode);
    sdc.Dc()->SetWindowExt(windowExt.cx, windowExt.cy);
    sdc.Dc()->SetViewportExt(viewportExt.cx, viewportExt.cy);
    sdc.Dc()->SetWindowOrg(windowOrg.x, windowOrg.y);
    sdc.Dc()->SetViewportOrg(viewportOrg.x, viewportOrg.y);
    // Has to come last, since it takes over the extents and origins just set. Conversions,
    // luPerPixel and zoom are checked against this saved state.
    sdc.SaveMapping();
  }

  // Members are destroyed in reverse order, so the device goes before the image it draws on, and
  // the settings before the folder holding their file. Keep that order when adding members.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
};

// The inputs are nonzero on purpose: a zero answer then comes from the absent mapping, which must
// not lead to a division by a zero extent.
TEST_F(SDCTest, ConversionsWithoutExtentsAnswerZero) {
  SDC sdc;
  EXPECT_EQ(sdc.LPtoDPX(500), 0);
  EXPECT_EQ(sdc.LPtoDPY(-500), 0);
  EXPECT_EQ(sdc.DPtoLPX(10), 0);
  EXPECT_EQ(sdc.DPtoLPY(10), 0);
}

TEST_F(SDCTest, ConversionsRoundHalvesTowardZero) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  // 200 units on 2 pixels make 100 units a pixel. So 250 is 2.5 pixels and goes down to 2, 251 is
  // 2.51 and goes up to 3, and negative values mirror this.
  Map(*sdc, fw::kMmAnisotropic, {200, 200}, {2, 2});
  const struct {
    std::int32_t logical;
    std::int32_t device;
  } cases[] = {{250, 2}, {-250, -2}, {251, 3}, {-251, -3}, {249, 2}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(sdc->LPtoDPX(c.logical), c.device) << c.logical;
    EXPECT_EQ(sdc->LPtoDPY(c.logical), c.device) << c.logical;
  }
  EXPECT_EQ(sdc->DPtoLPX(3), 300);
}

TEST_F(SDCTest, ConversionsBeyondTheIntegerRangeStayAtItsEnds) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  // One unit becomes 1000 pixels, so the largest 32-bit value overflows when multiplied. Even
  // 5000000 gives 5000000000, above 2147483647, and must be clamped instead of wrapping to a wrong
  // sign.
  Map(*sdc, fw::kMmAnisotropic, {1, 1}, {1000, 1000});
  EXPECT_EQ(sdc->LPtoDPX(std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(sdc->LPtoDPX(std::numeric_limits<std::int32_t>::min()),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(sdc->LPtoDPY(5000000), std::numeric_limits<std::int32_t>::max());
}

TEST_F(SDCTest, SaveMappingComputesUnitsPerPixelAndZoom) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  // 96 pixels show 1000 model units: ten feet, one inch of paper; one inch on screen.
  Map(*sdc, fw::kMmAnisotropic, {1000, 1000}, {96, -96});
  // Window extent divided by viewport extent, about 10.42 units a pixel. The negative viewport
  // height, which turns y upward, leaves the value positive.
  EXPECT_DOUBLE_EQ(sdc->luPerPixel, 1000.0 / 96);
  EXPECT_NEAR(sdc->zoom, 1.0, 1e-9);
  // The same 1000 units, one inch of paper, now take 192 pixels. At 96 pixels an inch that is two
  // inches on screen, hence zoom 2.
  Map(*sdc, fw::kMmAnisotropic, {1000, 1000}, {192, -192});
  EXPECT_NEAR(sdc->zoom, 2.0, 1e-9);
}

TEST_F(SDCTest, WithoutAScaleTheViewportIsLeftAlone) {
  auto sdc = MakeSdc(kScale{});
  Map(*sdc, fw::kMmAnisotropic, {7, 7}, {3, 3});
  sdc->Dc()->SetViewportOrg(11, 11);  // not saved
  sdc->MapRectToViewport({0, 0, 400, 300}, SPoint(0, 0));
  // Tells three outcomes apart: a mapping that was carried out would put the origin at the middle
  // of the view, (200, 150), a mere save would store (11, 11), and an early return leaves the (0,
  // 0) saved by Map.
  EXPECT_EQ(sdc->Qry_SavedMapping().viewportOrg, SPoint(0, 0));
  EXPECT_EQ(sdc->Dc()->GetWindowExt(), (fw::Size{7, 7}));
}

TEST_F(SDCTest, PixelScaleMapsOneUnitToOnePixelWithYUp) {
  auto sdc = MakeSdc(kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  sdc->zoom = 3.0;  // ignored
  sdc->MapRectToViewport({0, 0, 400, 300}, SPoint(50, 50));
  // With this scale neither the zoom nor the given point matters. A zoom of 3 would give 30 pixels
  // for 10 units, and centring on (50, 50) would put unit 10 at pixel 160.
  EXPECT_EQ(sdc->LPtoDPX(10), 10);
  EXPECT_EQ(sdc->LPtoDPY(10), -10);
  EXPECT_EQ(sdc->DPtoLPY(-25), 25);
}

TEST_F(SDCTest, MapRectToViewportCentresTheLogicalPoint) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  sdc->MapRectToViewport({0, 0, 400, 300}, SPoint(5000, 7000));
  // The point lands on the middle of the view, 400 / 2 and 300 / 2. This holds exactly whatever
  // the scale, while the distances below allow a pixel for rounded extents.
  EXPECT_EQ(sdc->LPtoDPX(5000), 200);
  EXPECT_EQ(sdc->LPtoDPY(7000), 150);
  // One inch of paper (1000 units) shows as 96 pixels; y grows upward.
  EXPECT_NEAR(sdc->LPtoDPX(6000) - 200, 96, 1);
  EXPECT_NEAR(sdc->LPtoDPY(8000) - 150, -96, 1);
  EXPECT_NEAR(sdc->zoom, 1.0, 0.02);
}

TEST_F(SDCTest, SetViewRectFitsTheLogicalRectangle) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  const fw::Rect view{0, 0, 400, 300};
  // LRect runs left, top, right, bottom with the top above the bottom, so this one is 40000 wide
  // and 20000 high. The width needs 100 units a pixel, the height about 67; the larger number wins
  // so that both sides fit.
  sdc->SetViewRect(view, LRect{0, 20000, 40000, 0}, 0);
  // The wider side fits the width of the view.
  EXPECT_NEAR(sdc->LPtoDPX(0), 0, 2);
  EXPECT_NEAR(sdc->LPtoDPX(40000), 400, 2);
  EXPECT_EQ(sdc->LPtoDPY(10000), 150);
}

TEST_F(SDCTest, SetViewRectIgnoresAnEmptyRectangle) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  sdc->MapRectToViewport({0, 0, 400, 300}, SPoint(0, 0));
  const auto before = sdc->Qry_SavedMapping();
  const double zoom = sdc->zoom;
  sdc->SetViewRect({0, 0, 400, 300}, LRect{10, 0, 10, 50}, 0);  // no width, negative height
  // Compared exactly, not nearly: an ignored call must not recompute the zoom, and even a rounding
  // difference would show that it did.
  EXPECT_EQ(sdc->zoom, zoom);
  EXPECT_EQ(sdc->Qry_SavedMapping().windowExt, before.windowExt);
}

TEST_F(SDCTest, SetViewRectTreatsATinyViewAsTenPixels) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  // A margin of 12 on both sides leaves 30 - 24 = 6 pixels, below the minimum. The fit therefore
  // uses 10 pixels, which is 100 units a pixel.
  sdc->SetViewRect({0, 0, 30, 30}, LRect{0, 1000, 1000, 0}, 12);
  // 1000 units fill 10 pixels about the centre.
  EXPECT_NEAR(sdc->LPtoDPX(1000) - sdc->LPtoDPX(0), 10, 1);
}

TEST_F(SDCTest, MagnificationIsClampedTwoPixelsInTheEditorFourElsewhere) {
  for (const int editor : {0, 1}) {
    auto sdc = MakeSdc(kTenFeetPerInch);
    // Set before the view rectangle, because the limit is chosen while fitting. Unlimited, 10
    // units in a view 300 pixels high would show at 30 pixels a unit.
    sdc->editorDisplay = editor;
    sdc->SetViewRect({0, 0, 400, 300}, LRect{0, 10, 10, 0}, 0);
    // One correction step; the window extent is whole units, so the result is near the limit.
    const double pixelsPerUnit = 1.0 / sdc->luPerPixel;
    EXPECT_NEAR(pixelsPerUnit, editor != 0 ? 2.0 : 4.0, 0.2) << editor;
  }
}

TEST_F(SDCTest, SetZoomModeFitsTheWidthAndAlignsTheTop) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  fw::Rect view{0, 0, 400, 300};
  fw::Rect unchanged = view;
  for (const int mode : {0, 4}) {
    // Modes 0 and 4 must leave the caller's rectangle untouched, whereas mode 1 below shrinks the
    // one passed in.
    sdc->SetZoomMode(mode, unchanged, LRect{0, 80000, 10000, 0});
    EXPECT_EQ(unchanged, view);
  }
  // Three pixels come off each side, leaving 394 for 10000 units, about 25.4 units a pixel. At
  // that scale the height needs some 3150 pixels, so the text of the page runs out below and its
  // top is what gets aligned.
  sdc->SetZoomMode(1, view, LRect{0, 80000, 10000, 0});
  EXPECT_EQ(view.left, 3);
  EXPECT_EQ(view.right, 397);
  EXPECT_NEAR(sdc->LPtoDPX(0), 3, 2);
  EXPECT_NEAR(sdc->LPtoDPX(10000), 397, 2);
  EXPECT_NEAR(sdc->LPtoDPY(80000), 3, 2);
}

// One row of the table: the dim level to set, the colour asked for and the colour expected, each
// colour with red in its lowest byte.
struct DimCase {
  int level;
  fw::ColorRef in;
  fw::ColorRef out;
};

// The rows sit on the edges of the rules. Inactive dimming turns black and blue into mid grey but
// leaves light grey and white. For kDimAlways one step in one channel, 127 to 128, moves the
// result from mid to light grey. The "no colour" value must pass through, as it is a marker and
// not a colour.
TEST_F(SDCTest, DimmingTable) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  const DimCase cases[] = {
      {SDC::kDimInactive, 0x000000, 0x808080},
      {SDC::kDimInactive, 0xFFFFFF, 0xFFFFFF},
      {SDC::kDimInactive, fw::kNoColor, fw::kNoColor},
      {SDC::kDimInactive, fw::MakeColor(200, 200, 200), fw::MakeColor(200, 200, 200)},
      {SDC::kDimInactive, fw::MakeColor(0, 0, 255), 0x808080},
      {SDC::kDimAlways, fw::MakeColor(127, 127, 127), 0x808080},
      {SDC::kDimAlways, fw::MakeColor(128, 127, 127), 0xC0C0C0},
      {SDC::kDimAlways, 0x000000, 0x000000},
      {SDC::kDimMonochrome, fw::MakeColor(10, 20, 30), fw::MakeColor(10, 20, 30)},  // true colour
      {SDC::kDimNone, fw::MakeColor(1, 2, 3), 0x02000000u | fw::MakeColor(1, 2, 3)},
  };
  for (const auto& c : cases) {
    sdc->SetDimLevel(c.level);
    EXPECT_EQ(sdc->DimColor(c.in), c.out) << c.level << " " << std::hex << c.in;
  }
  // On a form display the inactive level does not grey: black comes back as under kDimNone,
  // unchanged but with 2 in the high byte.
  sdc->formDisplay = 1;
  sdc->SetDimLevel(SDC::kDimInactive);
  EXPECT_EQ(sdc->DimColor(0x000000), 0x02000000u);
}

TEST_F(SDCTest, DimmedTextNeverVanishesOnItsBackground) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  sdc->SetDimLevel(SDC::kDimInactive);
  sdc->SetTextColor(0x000000);
  sdc->textBkColor = fw::MakeColor(0, 0, 200);  // dims to the same mid grey
  // Text and background would both become 0x808080, so the text moves on to the lighter grey. The
  // colour is worked out when asked for: changing textBkColor below alters the answer without
  // another SetTextColor.
  EXPECT_EQ(sdc->Qry_TextColor(), 0xC0C0C0u);
  sdc->textBkColor = 0xFFFFFF;
  EXPECT_EQ(sdc->Qry_TextColor(), 0x808080u);
}

TEST_F(SDCTest, CacheSizeOutsideItsRangeIsReplacedAndWrittenBack) {
  for (const char* stored : {"0", "51"}) {
    UseProfile(std::string("[GDI]\nCacheSize=") + stored + "\n");
    SDC sdc;
    // The fallback of -1 would appear if the key were absent, so reading 10 shows that the
    // constructor wrote its replacement to the settings.
    EXPECT_EQ(SettingsGetInt(L"GDI", L"CacheSize", -1), 10) << stored;
  }
}

TEST_F(SDCTest, PenCacheEvictsTheLeastRecentlyUsed) {
  UseProfile("[GDI]\nCacheSize=10\n");
  auto sdc = MakeSdc(kTenFeetPerInch);
  std::shared_ptr<const fw::Pen> first;
  for (int i = 0; i < 10; ++i) {
    SDCExtLogPen pen;
    pen.pen.color = fw::MakeColor(i, 0, 0);
    sdc->SelectPen(pen);
    // Holding the shared pointer keeps the pen alive even after an eviction, so a newly made pen
    // cannot reuse its address and pass for a cache hit.
    if (i == 0) first = sdc->Dc()->CurrentPen();
  }
  // Re-selecting a cached pen gives the same object.
  SDCExtLogPen again;
  again.pen.color = fw::MakeColor(0, 0, 0);
  sdc->SelectPen(again);
  EXPECT_EQ(sdc->Dc()->CurrentPen(), first);
  // Pen 1 is now the least recently used; an eleventh pen evicts it, not pen 0.
  SDCExtLogPen eleventh;
  eleventh.pen.color = fw::MakeColor(99, 0, 0);
  sdc->SelectPen(eleventh);
  // Eviction by age of insertion would have dropped pen 0 here and this call would create another
  // object. The earlier re-selection is what saved it.
  sdc->SelectPen(again);
  EXPECT_EQ(sdc->Dc()->CurrentPen(), first);
}

TEST_F(SDCTest, PenColourNoneSelectsTheNullPenButAnswersTheDescription) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  SDCExtLogPen pen;
  pen.pen.color = fw::kNoColor;
  pen.pen.width = {30, 0};
  pen.lineStyle = SDC::kLineCustom;
  pen.customDash = 40;
  sdc->SelectPen(pen);
  // The device gets a null pen, so nothing is stroked, yet the width, style and dash given by the
  // caller must survive for a later query.
  EXPECT_TRUE(sdc->Dc()->CurrentPen()->IsNull());
  SDCExtLogPen out;
  sdc->Qry_CurrentPen(out);
  EXPECT_EQ(out.pen.color, fw::kNoColor);
  EXPECT_EQ(out.pen.width.x, 30);
  EXPECT_EQ(out.lineStyle, SDC::kLineCustom);
  EXPECT_EQ(out.customDash, 40);
}

TEST_F(SDCTest, FontHeightsAndLineHeights) {
  auto sdc = MakeSdc(kOneToOne);
  fw::LogFont font{};
  std::wcscpy(font.faceName, L"Arial");
  font.height = -200;
  sdc->SelectFont(font);
  // A negative height goes through the scale's conversion and loses its sign, while a positive
  // one, such as 150 below, is taken as it is.
  EXPECT_EQ(sdc->fontHeight, std::abs(kOneToOne.LuToRealRounded(200)));
  fw::LogFont out{};
  sdc->Qry_CurrentFont(out);
  EXPECT_EQ(out.height, -200);  // what the caller gave
  font.height = 150;
  sdc->SelectFont(font);
  EXPECT_EQ(sdc->fontHeight, 150);
  font.height = 100;
  sdc->SelectFont(font);
  EXPECT_EQ(sdc->lineHeight, 110);
  font.height = 15;
  sdc->SelectFont(font);
  // The line height is a tenth more than the font height: 100 gives 110, and 15 gives 16.5, which
  // becomes 17.
  EXPECT_EQ(sdc->lineHeight, 17);
}

TEST_F(SDCTest, DefaultFontKeepsTheWholeFaceName) {
  UseProfile("[Fonts]\nTypeFaceShapes=Times New Roman\n");
  auto sdc = MakeSdc(kOneToOne);
  fw::LogFont out{};
  sdc->Qry_CurrentFont(out);
  EXPECT_EQ(out.height, 200);
  EXPECT_EQ(out.charSet, 1);
  EXPECT_EQ(std::wstring(out.faceName), L"Times New Roman");
}

TEST_F(SDCTest, RestoringPutsBackWhatTheDeviceHeld) {
  fw::ImageBuffer image(50, 50);
  auto device = fw::DeviceContext::ForImage(image, 96);
  const auto pen = device->CurrentPen();
  device->SetTextColor(0x123456);
  {
    // The inner block ends this object's life before the checks, since its destructor is what
    // restores the device. The text colour is set on the device directly to show that such changes
    // are undone as well.
    SDC sdc(*device, kTenFeetPerInch, 0);
    SDCExtLogPen red;
    red.pen.color = 0x0000FF;
    sdc.SelectPen(red);
    sdc.Dc()->SetTextColor(0x00FF00);
    sdc.MapRectToViewport({0, 0, 50, 50}, SPoint(0, 0));
  }
  EXPECT_EQ(device->CurrentPen(), pen);
  EXPECT_EQ(device->GetTextColor(), 0x123456u);
  EXPECT_EQ(device->GetMapMode(), fw::kMmText);
}

TEST_F(SDCTest, CopyStateFromTakesMappingColoursAndContext) {
  auto master = MakeSdc(kTenFeetPerInch);
  master->MapRectToViewport({0, 0, 400, 300}, SPoint(1234, 5678));
  master->SetBkColor(0x00FF00);
  master->SetTextColor(0x0000FF);
  master->editorDisplay = 1;
  master->sceneId = 7;
  master->negatedEscapement = 1;
  fw::ImageBuffer image(400, 300);
  auto device = fw::DeviceContext::ForImage(image, 96);
  SDC copy(*device, kTenFeetPerInch, 1);
  // Three different values separate the outcomes: 5 would mean the field was left alone, 1 that it
  // was copied, and the expected 0 that it was reset.
  copy.negatedEscapement = 5;
  copy.CopyStateFrom(*master);
  EXPECT_EQ(copy.LPtoDPX(1234), 200);
  EXPECT_EQ(copy.LPtoDPY(5678), 150);
  EXPECT_EQ(copy.bkColor, 0x00FF00u);
  EXPECT_EQ(copy.textColor, 0x0000FFu);
  EXPECT_EQ(copy.editorDisplay, 1);
  EXPECT_EQ(copy.sceneId, 7);
  EXPECT_EQ(copy.negatedEscapement, 0);
  EXPECT_DOUBLE_EQ(copy.zoom, master->zoom);
}

TEST_F(SDCTest, ResizeKeepsTheOriginRelativeToTheExtent) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  sdc->MapRectToViewport({0, 0, 400, 300}, SPoint(0, 0));
  sdc->Resize(800, 600);
  // The origin was in the middle of 400 by 300, at (200, 150). Doubling both sides doubles it, so
  // it stays in the middle.
  EXPECT_EQ(sdc->Qry_SavedMapping().viewportOrg, SPoint(400, 300));
}

TEST_F(SDCTest, BrushKeepsTheLogicalColourWhenTheDeviceBrushIsTheSame) {
  auto sdc = MakeSdc(kTenFeetPerInch);
  sdc->SetDimLevel(SDC::kDimInactive);
  // Both dim to the same mid grey: one device brush, two logical colours.
  sdc->SelectBrush(fw::LogBrush{0, 0x000000, 0}, 0x000000);
  const auto device = sdc->Dc()->CurrentBrush();
  sdc->SelectBrush(fw::LogBrush{0, 0x200000, 0}, 0x200000);
  EXPECT_EQ(sdc->Dc()->CurrentBrush(), device);
  fw::LogBrush out;
  sdc->Qry_CurrentBrush(out);
  // If selection stopped as soon as the device brush matched, before storing the new description,
  // this would still answer black.
  EXPECT_EQ(out.color, 0x200000u);
}

TEST_F(SDCTest, ViewTooSmallToMeasureIsLoggedOnceAndKeepsANeutralZoom) {
  test::LogCapture log;
  // A real unit so large that the view's paper width is no model unit at all.
  auto sdc = MakeSdc(kScale(kScale::kPaperInch, kScale::kRealFoot, 1e-9, 1));
  // A view of 300 pixels is about 3 inches of paper, here some 3e-9 units, which rounds to 0 and
  // would be a divisor. Three calls show that each message is logged once and not per call.
  for (int i = 0; i < 3; ++i) sdc->SetViewRect({0, 0, 300, 300}, LRect{0, 1000, 1000, 0}, 0);
  EXPECT_EQ(log.Count(Log::kErr, "SDC::SetViewRect", "Divisor is 0 at Sdc 1334"), 1);
  EXPECT_EQ(log.Count(Log::kErr, "SDC::SetViewRect", "Divisor is 0 at Sdc 1335"), 1);
  EXPECT_TRUE(std::isfinite(sdc->zoom));
  EXPECT_LE(sdc->zoom, SDC::kMaxZoom);
}

}  // namespace
}  // namespace model_dc_sdc_test
