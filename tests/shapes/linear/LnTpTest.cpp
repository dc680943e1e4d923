// The measuring tape's model and layout: what a new, a tool's and a cloned tape hold, the
// geometric changes that drop the cached extent, and the tick and label layout (ticks before
// the end, labelled ticks, coarser ticks zoomed out, twelfths or tenths, the side of the band,
// labels that would overlap, the zero paper factor), and a tape not printed on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/geom/Matrix.h"
#include "model/shape/LinearHooks.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDisplay.h"
#include "fw/core/Profile.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysLocale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnTp.h"
#include "support/LogFile.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_ln_tp_test {
namespace {

// 20 logical units to the real unit: a 7 pt font is 140 twips, a band of 19.
constexpr std::int16_t kDivisor = 20;
// With 10 real units to the paper inch and 20 logical units to the real unit, an inch holds 200
// logical units. 140 twips are 140 / 1440 of an inch, so 19.4 units, rounded to 19. The metre
// scale gives the same band, as its inch also holds 200.
constexpr std::int32_t kBand = 19;

// The divisor is the number of logical units in a foot; a larger one spreads the ticks without
// changing the length of the tape in logical units.
kScale FootScale(std::int16_t divisor = kDivisor) {
  return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, divisor);
}
kScale MetreScale(std::int16_t divisor = kDivisor) {
  return kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, divisor);
}

// An image at one logical unit per pixel, y up from the bottom left, drawn for the screen unless
// asked otherwise.
struct Canvas {
  // The mapping turns y over: a logical y lands on pixel row height - y, so with a height of 200,
  // y 150 is row 50. The tests can therefore treat a larger y as higher up.
  explicit Canvas(const kScale& scale, bool screen = true, int width = 400, int height = 200)
      : image(width, height) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc = std::make_unique<SDC>(*device, scale, 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, height);
    sdc->SaveMapping();
    sdc->editorDisplay = screen ? 1 : 0;
  }
  std::vector<std::uint32_t> Pixels() {
    // Drawing may still be pending in the device, so it is flushed before the image is read.
    device->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.Pixel(x, y));
    }
    return pixels;
  }

  // The device draws into the image and the SDC works on the device. Members are destroyed in
  // reverse order, so the SDC goes first and the image last; keep this order.
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

class LnTpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The path is set before the settings object is made. The file leaves the tape's font height
    // unset, which the default cases depend on.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    ASSERT_TRUE(setting::kMeasurementSystem.Set(0));
    // With 0 units are divided into twelfths, with 1 into tenths. Tests that need tenths set it
    // themselves.
    ASSERT_TRUE(setting::kUomUsLinear.Set(0));
    // Supplies the two unit names that the label at 0 shows, so that the expected texts do not
    // depend on a resource file. Other ids give no string.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 6650) return L"m";
      if (id == 6652) return L"ft";
      return std::nullopt;
    });
  }
  // The provider is shared by the whole process, so it is removed before the next test.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  static std::unique_ptr<kLnTp> Tape(const SPoint& start, const SPoint& end) {
    auto tape = std::make_unique<kLnTp>(start, end, SPoint(0, 0));
    return tape;
  }
  // Collects the unit numbers of the main ticks alone. A sub-tick also has a unit number, that of
  // the unit it lies in, and would otherwise repeat it.
  static std::vector<std::int32_t> UnitTicks(const kLnTp::Layout& layout) {
    std::vector<std::int32_t> units;
    for (const kLnTp::Tick& tick : layout.ticks) {
      if (!tick.sub) units.push_back(tick.units);
    }
    return units;
  }
  static std::size_t SubTicks(const kLnTp::Layout& layout) {
    return static_cast<std::size_t>(std::count_if(layout.ticks.begin(), layout.ticks.end(),
                                                  [](const kLnTp::Tick& t) { return t.sub; }));
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// ---- Construction ----

TEST_F(LnTpTest, NewTapesAreNotPrintedAndTakeTheSettings) {
  // The order matters: a font height stored by one case stays for those after it, so the cases
  // that leave it unset come first. 300 is 0x12C, and its low 8 bits are 0x2C, which is 44. The
  // last case also shows that a white setting of 2 does not count as white.
  struct Case {
    const char* name;
    int metric;
    int fontHeight;  // -1: the setting is left unset
    int white;
    std::uint32_t units;
    std::uint8_t font;
    std::uint32_t colour;
  } cases[] = {
      {"defaults, feet", 0, -1, 0, kLnTp::kUnitsFeet, 7, kLnTp::kColorYellow},
      {"metric, white", 1, -1, 1, kLnTp::kUnitsMetric, 7, kLnTp::kColorWhite},
      {"a font of 12", 0, 12, 0, kLnTp::kUnitsFeet, 12, kLnTp::kColorYellow},
      {"a font of 300 kept in 8 bits", 0, 300, 2, kLnTp::kUnitsFeet, 44, kLnTp::kColorYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kMeasurementSystem.Set(c.metric));
    ASSERT_TRUE(setting::kSymbolFillWhite.Set(c.white));
    if (c.fontHeight >= 0) {
      ASSERT_TRUE(setting::kMeasuringTapeFontHeight.Set(c.fontHeight));
    }
    // The default constructor and the one with points must agree on flags, units and font; the
    // colour and the end point are checked on the second tape alone.
    const kLnTp factory;
    const auto tool = Tape(SPoint(0, 0), SPoint(5, 0));
    for (const kLnTp* tape : {&factory, static_cast<const kLnTp*>(tool.get())}) {
      EXPECT_TRUE(tape->Qry_NotPrinted());
      EXPECT_FALSE(tape->Qry_IsPrintable());
      EXPECT_EQ(tape->UnitFlags(), c.units);
      EXPECT_EQ(tape->FontHeight(), c.font);
      EXPECT_EQ(tape->CachedExtent(), LRect{});
    }
    viColor colour;
    ASSERT_TRUE(tool->GetStyle().Qry_LineColor(colour));
    EXPECT_EQ(static_cast<std::uint32_t>(colour.Color), c.colour);
    EXPECT_EQ(tool->Outline().Qry_EndPoint(), SPoint(5, 0));
  }
}

TEST_F(LnTpTest, TheToolHookBuildsATapeAndOnlyTapesAreWhitened) {
  std::unique_ptr<kShape> shape = LinearHooks::NewMeasuringTape(SPoint(0, 0), SPoint(5, 0));
  // The cast only looks at the object; shape keeps ownership and must live as long as tape is
  // used.
  auto* tape = dynamic_cast<kLnTp*>(shape.get());
  ASSERT_NE(tape, nullptr);
  EXPECT_TRUE(LinearHooks::WhitenTape(*tape));
  viColor colour;
  ASSERT_TRUE(tape->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(static_cast<std::uint32_t>(colour.Color), kLnTp::kColorWhite);
  kLnWrap line;
  // A colour that is neither of the tape's own, so that a change by the hook to a plain line would
  // show.
  line.GetStyle().SetLineColorRgb(0x123456, 0);
  EXPECT_FALSE(LinearHooks::WhitenTape(line));
  ASSERT_TRUE(line.GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0x123456);
}

TEST_F(LnTpTest, APlacedSymbolTapeTurnsWhiteOnlyWithSymbolFillWhite) {
  for (const bool white : {false, true}) {
    SCOPED_TRACE(white);
    kDrawing drawing(L"Tape", FootScale());
    auto tape = Tape(SPoint(0, 0), SPoint(100, 0));
    drawing.ApplySymbolDefaults(*tape, white);
    viColor colour;
    ASSERT_TRUE(tape->GetStyle().Qry_LineColor(colour));
    EXPECT_EQ(static_cast<std::uint32_t>(colour.Color),
              white ? kLnTp::kColorWhite : kLnTp::kColorYellow);
  }
}

TEST_F(LnTpTest, ACloneCopiesTheTapeAndTakesTheUnitsAnew) {
  auto tape = Tape(SPoint(0, 0), SPoint(190, 0));
  tape->SetFontHeight(11);
  tape->SetNotPrinted(false);
  Canvas canvas(FootScale());
  // Drawing fills the cached extent, so that the clone has something to copy.
  tape->Rira(*canvas.sdc);
  ASSERT_NE(tape->CachedExtent(), LRect{});
  // Changed between drawing and cloning: the clone takes metric from the setting while the source
  // keeps feet. The font height, the print flag and the extent are copied from the source.
  ASSERT_TRUE(setting::kMeasurementSystem.Set(1));
  const std::unique_ptr<kShape> copy = tape->Clone(nullptr);
  auto* clone = dynamic_cast<kLnTp*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->FontHeight(), 11);
  EXPECT_FALSE(clone->Qry_NotPrinted());
  EXPECT_EQ(clone->CachedExtent(), tape->CachedExtent());
  EXPECT_EQ(clone->UnitFlags(), kLnTp::kUnitsMetric);
  EXPECT_EQ(tape->UnitFlags(), kLnTp::kUnitsFeet);
  EXPECT_EQ(clone->Outline().Qry_EndPoint(), SPoint(190, 0));
  EXPECT_EQ(clone->Qry_NameId(), 5398u);
  EXPECT_EQ(clone->Qry_ToolMessage(), 5082u);
  EXPECT_EQ(clone->Qry_ContextMenuId(), 2539u);
}

TEST_F(LnTpTest, EveryGeometricChangeDropsTheCachedExtent) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(kLnTp&);
    SPoint end;  // where the end of (0, 0)-(190, 0) goes
  } cases[] = {
      {"offset", [](kLnTp& t) { t.Offset(10, 5); }, {200, 5}},
      {"rotate", [](kLnTp& t) { t.RotateAbout(3.14159265358979, SPoint(0, 0)); }, {-190, 0}},
      {"flip horizontally", [](kLnTp& t) { t.FlipHorizontalAbout(0); }, {-190, 0}},
      {"flip vertically", [](kLnTp& t) { t.FlipVerticalAbout(10); }, {190, 20}},
      {"mirror",
       [](kLnTp& t) { t.Transform(kMatrix::MirrorAboutAxis(SPoint(0, 0), SPoint(0, 50), true)); },
       {-190, 0}},
      {"scale", [](kLnTp& t) { t.Scale(2.0); }, {380, 0}},
      {"changed", [](kLnTp& t) { t.Ntfy_changed(); }, {190, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tape = Tape(SPoint(0, 0), SPoint(190, 0));
    Canvas canvas(FootScale());
    // The extent has to be filled first, or finding it empty after the change would prove nothing.
    tape->Rira(*canvas.sdc);
    ASSERT_NE(tape->CachedExtent(), LRect{});
    // With an extent cached, pass 0 returns it as it stands, so a change that failed to drop it
    // would leave old bounds in use.
    EXPECT_EQ(tape->Qry_ExtentRect(canvas.sdc.get(), 0), tape->CachedExtent());
    // The end points follow from (190, 0): half a turn about the origin gives (-190, 0), and a
    // vertical flip about y 10 takes y 0 to 20. The last case moves nothing, yet the extent must
    // still go.
    c.change(*tape);
    EXPECT_EQ(tape->CachedExtent(), LRect{});
    EXPECT_EQ(tape->Outline().Qry_EndPoint(), c.end);
  }
}

TEST_F(LnTpTest, ScalingTakesTheUnitFlagsFromTheSettingAgain) {
  auto tape = Tape(SPoint(0, 0), SPoint(190, 0));
  ASSERT_EQ(tape->UnitFlags(), kLnTp::kUnitsFeet);
  ASSERT_TRUE(setting::kMeasurementSystem.Set(1));
  // Moving the tape drops its extent but leaves the units alone, although the setting has already
  // changed to metric.
  tape->Offset(1, 1);
  EXPECT_EQ(tape->UnitFlags(), kLnTp::kUnitsFeet);
  // A factor of 1 keeps the length, so it is the call itself that reads the setting again and not
  // a change of size.
  tape->Scale(1.0);
  EXPECT_EQ(tape->UnitFlags(), kLnTp::kUnitsMetric);
}

// ---- Layout ----

TEST_F(LnTpTest, UnitTicksRunFromZeroToTheLastBeforeTheEnd) {
  // A tick is set only where it lies before the end: 190 / 20 is 9.5, so ticks 0 to 9; 60 / 20 is
  // exactly 3, so 0 to 2. Labels come every 10 feet or every 5 metres, and only the one at 0 names
  // the unit. Empty ticks mean that the list is not compared.
  struct Case {
    const char* name;
    int metric;
    kScale scale;
    std::int32_t length;
    std::vector<std::int32_t> ticks;
    std::vector<std::wstring> labels;
  } cases[] = {
      {"9.5 ft", 0, FootScale(), 190, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {L"0 ft"}},
      {"9.5 m: the tick at 5 labelled",
       1,
       MetreScale(),
       190,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {L"0 m", L"5"}},
      {"exactly 3 ft: the tick at the end left out", 0, FootScale(), 60, {0, 1, 2}, {L"0 ft"}},
      {"half a foot", 0, FootScale(), 10, {0}, {L"0 ft"}},
      {"length 0: no ticks", 0, FootScale(), 0, {}, {}},
      // Feet on a metre scale: a foot is 6 units (20 x 0.3048).
      {"feet on a metre scale", 0, MetreScale(), 30, {0, 1, 2, 3, 4}, {L"0 ft"}},
      {"25 ft: labels at 0, 10 and 20", 0, FootScale(), 500, {}, {L"0 ft", L"10", L"20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kMeasurementSystem.Set(c.metric));
    auto tape = Tape(SPoint(0, 100), SPoint(c.length, 100));
    // Wide enough for the longest tape here, 500 units at one unit to the pixel.
    Canvas canvas(c.scale, true, 600);
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    EXPECT_EQ(layout.band, kBand);
    // Drawn with the band's weight; the stored weight stays.
    EXPECT_EQ(tape->GetStyle().LineWeightLu, 0);
    EXPECT_EQ(layout.step, 1);
    if (!c.ticks.empty()) {
      EXPECT_EQ(UnitTicks(layout), c.ticks);
    }
    // An empty list in the table skips the comparison above, so the tape without length is checked
    // here.
    if (c.length == 0) {
      EXPECT_TRUE(layout.ticks.empty());
    }
    std::vector<std::wstring> labels;
    for (const kLnTp::Label& label : layout.labels) labels.push_back(label.text);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(LnTpTest, TickLengthsMarkFivesAndLabelledUnits) {
  auto tape = Tape(SPoint(0, 100), SPoint(250, 100));
  Canvas canvas(FootScale());
  const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
  // Left to right: the ticks rise from the lower edge (offset -9.5) across the band.
  const double e = -kBand / 2.0;
  // The lengths are worked out for main ticks. The loop can take in the whole list because at 20
  // units to the foot a twelfth is under 2 pixels, too small for sub-ticks.
  for (const kLnTp::Tick& tick : layout.ticks) {
    SCOPED_TRACE(tick.units);
    EXPECT_NEAR(tick.from.y, 100 + e, 1);
    // With e at -9.5, a tick at a multiple of 10 ends 28.5 above the line, one at another multiple
    // of 5 ends 19 above, and the others end 9.5 above. Multiples of 10 are also multiples of 5,
    // so they must be tested first. The tolerance of 1 allows for rounding to whole coordinates.
    const double t = tick.units % 10 == 0 ? -3 * e : (tick.units % 5 == 0 ? -2 * e : -e);
    EXPECT_NEAR(tick.to.y, 100 + t, 1);
    EXPECT_EQ(tick.from.x, tick.units * kDivisor);
  }
}

TEST_F(LnTpTest, ZoomedOutTicksComeEveryFiveOrTenUnitsWithoutSubTicks) {
  ASSERT_TRUE(setting::kUomUsLinear.Set(1));
  // The step depends on how many pixels a foot of 240 units takes: 240 at 1 unit to the pixel, 3
  // at 80, and 1.6 at 150. These give steps of 1, 5 and 10.
  struct Case {
    const char* name;
    double luPerPixel;
    std::int32_t step;
    std::vector<std::int32_t> ticks;
    bool subTicks;
  } cases[] = {
      // 240 units to the foot: tenths of 24 units.
      {"close up", 1.0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true},
      {"a unit of 3 pixels", 80.0, 5, {0, 5, 10}, false},
      {"a unit under 2 pixels", 150.0, 10, {0, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 2980 units are about 12.4 feet, so the last ticks are 12, 10 and 10 for the steps 1, 5 and
    // 10.
    auto tape = Tape(SPoint(0, 0), SPoint(240 * 12 + 100, 0));
    Canvas canvas(FootScale(240));
    // Only the layout is asked for and nothing is drawn, so the tape may be far longer than the
    // image.
    canvas.sdc->luPerPixel = c.luPerPixel;
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    EXPECT_EQ(layout.step, c.step);
    // The length covers a whole step and not one unit: 1200 for a step of 5 feet.
    EXPECT_EQ(layout.unitLength, 240 * c.step);
    EXPECT_EQ(UnitTicks(layout), c.ticks);
    EXPECT_EQ(SubTicks(layout) > 0, c.subTicks);
  }
}

TEST_F(LnTpTest, SubTicksAreTwelfthsUnlessLengthsAreInTenths) {
  struct Case {
    const char* name;
    int metric;
    int decimal;
    bool screen;
    std::size_t perUnit;  // sub-ticks in the one whole unit of a 1.5 unit tape
  } cases[] = {
      {"feet and inches: twelfths", 0, 0, true, 12},
      {"decimal feet: tenths", 0, 1, true, 10},
      {"metric follows the same flag: twelfths", 1, 0, true, 12},
      {"metric, tenths", 1, 1, true, 10},
      // 240 / 12 = 20 units: more than 5 pixels on screen, more than 10 on paper.
      {"on paper too", 0, 0, false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kMeasurementSystem.Set(c.metric));
    ASSERT_TRUE(setting::kUomUsLinear.Set(c.decimal));
    // 360 units at 240 to the unit are one whole unit and a half, which lets the loop below count
    // the two parts apart.
    auto tape = Tape(SPoint(0, 100), SPoint(360, 100));
    tape->SetNotPrinted(false);
    const kScale scale = c.metric != 0 ? MetreScale(240) : FootScale(240);
    Canvas canvas(scale, c.screen, 600);
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    // Twelfths are 20 units and tenths 24. The choice follows the decimal setting alone, for
    // metres as well as for feet.
    EXPECT_NEAR(layout.subLength, 240.0 / (c.decimal != 0 ? 10 : 12), 1e-9);
    std::size_t first = 0;
    for (const kLnTp::Tick& tick : layout.ticks) first += tick.sub && tick.units == 0 ? 1 : 0;
    EXPECT_EQ(first, c.perUnit);
    // The half unit at the end: sub-ticks up to the end only.
    EXPECT_EQ(SubTicks(layout) - first, c.perUnit / 2);
  }
}

TEST_F(LnTpTest, SubTicksNeedMorePixelsOnPaperThanOnScreen) {
  // 96 units to the foot: an inch is 8 pixels, over 5 but not over 10.
  for (const bool screen : {true, false}) {
    SCOPED_TRACE(screen);
    auto tape = Tape(SPoint(0, 100), SPoint(200, 100));
    Canvas canvas(FootScale(96), screen);
    // The tape is the same in both rounds; only the limit differs, so 8 pixels are enough on the
    // screen and too few on paper.
    EXPECT_EQ(SubTicks(tape->Qry_Layout(*canvas.sdc)) > 0, screen);
  }
}

TEST_F(LnTpTest, TicksRiseFromTheLowerEdgeAndLabelsStandAboveInEitherDirection) {
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
  } cases[] = {
      {"left to right", {10, 100}, {200, 100}},
      {"right to left", {200, 100}, {10, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tape = Tape(c.start, c.end);
    Canvas canvas(FootScale());
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    ASSERT_FALSE(layout.ticks.empty());
    for (const kLnTp::Tick& tick : layout.ticks) {
      // y grows upwards, so ticks start below the line and rise whichever way the tape was drawn.
      // If the side followed the drawing direction, the second case would turn them over.
      EXPECT_LT(tick.from.y, 100);
      EXPECT_GT(tick.to.y, tick.from.y);
    }
    // 190 units are 9.5 feet, short of the next label at 10, so the one at 0 is alone.
    ASSERT_EQ(layout.labels.size(), 1u);
    // The bottom is the lower edge of the label, so the whole text stands above the line, and its
    // centre lies above the band's upper edge.
    EXPECT_GT(layout.labels[0].rect.bottom, 100);
    EXPECT_GT(layout.labels[0].centre.y, 100 + kBand / 2);
  }
}

TEST_F(LnTpTest, LabelsThatWouldOverlapThePreviousOneAreLeftOut) {
  ASSERT_TRUE(setting::kMeasurementSystem.Set(1));
  // 2000 units are 100 metres. With a label every 5 metres and none at the end, 20 labels from 0
  // to 95 would be due, 100 units apart.
  auto tape = Tape(SPoint(0, 100), SPoint(2000, 100));
  // A 72 pt font over labels every 5 m of 20 units.
  tape->SetFontHeight(72);
  Canvas canvas(MetreScale(), true, 2100);
  const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
  // The overlap check compares neighbours, so it needs at least two labels; fewer than 20 shows
  // that some were left out. The first label has none before it and stays.
  ASSERT_GE(layout.labels.size(), 2u);
  EXPECT_LT(layout.labels.size(), 20u);
  EXPECT_EQ(layout.labels.front().text, L"0 m");
  for (std::size_t i = 1; i < layout.labels.size(); ++i) {
    const LRect& a = layout.labels[i - 1].rect;
    const LRect& b = layout.labels[i].rect;
    // Two labels are clear of each other if either ends before the other begins; touching edges
    // are allowed.
    EXPECT_TRUE(b.left >= a.right || b.right <= a.left) << i;
  }
}

TEST_F(LnTpTest, TheFontKeepsItsScreenSizeAtEveryZoom) {
  struct Case {
    const char* name;
    bool screen;
    double zoom;
    double paper;
    std::int32_t twips;
    std::int32_t band;
  } cases[] = {
      {"screen, zoom 1", true, 1.0, 1.0, 140, 19},
      {"screen, zoom 2", true, 2.0, 1.0, 70, 10},
      {"screen, zoom 0.3", true, 0.3, 1.0, 467, 65},
      {"screen, paper factor 2", true, 1.0, 2.0, 70, 19},
      {"paper ignores the zoom", false, 2.0, 1.0, 140, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tape = Tape(SPoint(0, 100), SPoint(190, 100));
    Canvas canvas(FootScale(), c.screen);
    canvas.sdc->zoom = c.zoom;
    canvas.sdc->fontScale = c.paper;
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    EXPECT_EQ(layout.fontTwips, c.twips);
    EXPECT_EQ(layout.band, c.band);
  }
}

TEST_F(LnTpTest, AZeroPaperFactorIsLoggedOnceAndLeavesTheFontHeight) {
  // Made before the first layout so that the capture sees its message.
  const test::LogCapture log;
  auto tape = Tape(SPoint(0, 100), SPoint(190, 100));
  Canvas canvas(FootScale());
  // A factor of 0 cannot be divided by. The layout then goes on with the undivided 140 twips, and
  // band and ticks come out as usual.
  canvas.sdc->fontScale = 0.0;
  for (int i = 0; i < 2; ++i) {
    const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
    EXPECT_EQ(layout.fontTwips, 140);
    EXPECT_EQ(layout.band, kBand);
    EXPECT_EQ(UnitTicks(layout).size(), 10u);
  }
  // The third use of the same zero factor; together with the two layouts above it may leave only
  // one message in the log.
  tape->Rira(*canvas.sdc);
  EXPECT_EQ(log.Count(Log::kErr, "kLnTp::Qry_Layout", "Divisor is 0 at Linear 3395"), 1);
}

TEST_F(LnTpTest, AFarTooLongTapeStopsAtTheTickLimit) {
  auto tape = Tape(SPoint(-30000, 0), SPoint(30000, 0));
  // At one unit to the foot, the 60000 units of the tape ask for 60000 ticks.
  Canvas canvas(kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 1));
  // A foot takes 10 pixels at this setting, so the ticks stay one foot apart; at a coarser zoom a
  // larger step would thin them out and the limit would not be reached.
  canvas.sdc->luPerPixel = 0.1;
  const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
  EXPECT_EQ(UnitTicks(layout).size(), 60000u);
  // A hundred times the length would need about 6,000,000 ticks, so the layout has to stop at the
  // limit.
  tape->Scale(100.0);
  EXPECT_EQ(UnitTicks(tape->Qry_Layout(*canvas.sdc)).size(), kLnTp::kMaxTicks);
}

// ---- Drawing and printing ----

TEST_F(LnTpTest, ANotPrintedTapeDrawsOnScreenButNotOnPaper) {
  struct Case {
    const char* name;
    bool screen;
    bool printed;
    bool drawn;
  } cases[] = {
      {"screen, not printed", true, false, true},
      {"paper, not printed", false, false, false},
      {"paper, printed", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tape = Tape(SPoint(10, 100), SPoint(200, 100));
    tape->SetNotPrinted(!c.printed);
    Canvas canvas(FootScale(), c.screen);
    // Taken before drawing, as the test asks only whether any pixel differs and not what the tape
    // looks like.
    const auto blank = canvas.Pixels();
    tape->Rira(*canvas.sdc);
    EXPECT_EQ(canvas.Pixels() != blank, c.drawn);
    // A tape that is skipped on paper must not leave an extent behind, as nothing was drawn there.
    EXPECT_EQ(tape->CachedExtent() != LRect{}, c.drawn);
  }
}

TEST_F(LnTpTest, TheExtentCoversBandTicksAndLabels) {
  auto tape = Tape(SPoint(10, 100), SPoint(200, 100));
  Canvas canvas(FootScale());
  const kLnTp::Layout layout = tape->Qry_Layout(*canvas.sdc);
  // Pass 1 lays the tape out afresh, so it has to agree with the layout taken just before.
  const LRect extent = tape->Qry_ExtentRect(canvas.sdc.get(), 1);
  EXPECT_EQ(extent, layout.extent);
  EXPECT_EQ(tape->Qry_RiraRect(canvas.sdc.get(), 0), extent);
  // The band reaches half its width past the start point: 10 - 9 is 1.
  EXPECT_LE(extent.left, 10 - kBand / 2);
  EXPECT_GE(extent.right, 200);
  for (const kLnTp::Label& label : layout.labels) {
    // y grows upwards, so the top of the extent has to be at or above the top of a label.
    EXPECT_GE(extent.top, label.rect.top);
    EXPECT_LE(extent.left, label.rect.left);
  }
  // Nothing cached yet: pass 0 lays the tape out as well; without a context the bound rect.
  EXPECT_EQ(tape->Qry_ExtentRect(canvas.sdc.get(), 0), extent);
  EXPECT_EQ(tape->Qry_ExtentRect(nullptr, 0), tape->Qry_BoundRect());
  // The bound rect leaves out ticks and labels. It is the line widened by half its weight plus 1:
  // a weight of 0 gives a margin of 1, and the weight of 6 set below gives 4. The order is left,
  // top, right, bottom, with top the larger y.
  EXPECT_EQ(tape->Qry_BoundRect(), (LRect{10 - 1, 100 + 1, 200 + 1, 100 - 1}));
  tape->GetStyle().SetLineWeight(6);
  EXPECT_EQ(tape->Qry_BoundRect(), (LRect{10 - 4, 100 + 4, 200 + 4, 100 - 4}));
}

}  // namespace
}  // namespace shapes_linear_ln_tp_test
