// The drawing's painting and pictures: dimming of inactive layers, the alignment lines, the
// print pass, the listed-shapes picture, extents and transforms, the paper size of forms, the
// bitmap sizes and packed bitmaps, and the SVG pictures read back by rsvg-convert.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/dc/PackedDib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/GoldenImage.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace model_drawing_drawing_paint_test {
namespace {

namespace fs = std::filesystem;

// Notes every pass it is asked for with the context's dim level: "name:pass:level".
class ProbeLayer : public kLayer {
 public:
  // The layer keeps the address of the list and not a copy, so the list must still exist whenever
  // one of the layer's passes runs.
  ProbeLayer(std::wstring name, std::vector<std::wstring>& log)
      : kLayer(std::move(name)), log_(&log) {}
  void Rira(SDC& dc) override { Note(L"rira", dc); }
  // The clip rectangle is ignored on purpose of the probe: the entry tells which pass was asked
  // for, not which area.
  void RiraClipped(SDC& dc, const LRect& /*clip*/) override { Note(L"clipped", dc); }
  void RiraActive(SDC& dc) override { Note(L"active", dc); }
  void RiraActiveClipped(SDC& dc, const LRect& /*clip*/) override { Note(L"activeClipped", dc); }
  void RiraForPrint(SDC& dc) override { Note(L"print", dc); }
  void RiraLabels(SDC& dc) override { Note(L"labels", dc); }

 private:
  void Note(const wchar_t* pass, const SDC& dc) {
    // The dim level is read while the pass runs, so an entry shows what the drawing had set for
    // this layer at that moment. A Base layer painted in the plain pass at level 1 gives
    // "Base:rira:1".
    log_->push_back(GetName() + L":" + pass + L":" + std::to_wstring(dc.Qry_DimLevel()));
  }
  std::vector<std::wstring>* log_;
};

// Counts its paints.
class CountingShape : public kCfWrap {
 public:
  CountingShape() : kCfWrap(SPoint(0, 0), 100, 100) {}
  // The base class's paint is not called, so the shape leaves no mark on the image and the count
  // is its only effect.
  void Rira(SDC& /*dc*/) override { ++painted; }
  int painted = 0;
};

// Where a box was painted and the scale divisor it was painted with.
struct Painted {
  LRect bound;
  int divisor = 0;
};

// A filled box that notes its paints; its copies note into the same list.
class PaintNotingBox : public kCfWrap {
 public:
  // The list is taken by reference but held as a pointer, which the implicit copy constructor
  // copies. Clone relies on that to make copies that report into the same list.
  PaintNotingBox(SPoint centre, std::int32_t width, std::int32_t height,
                 std::vector<Painted>& painted)
      : kCfWrap(centre, width, height), painted_(&painted) {}
  // Returns the same type, so when the drawing paints a copy of itself the copy's paint is still
  // noted. The clone context has no part in it.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<PaintNotingBox>(*this);
  }
  // Paints as a normal box first and then records the bound and divisor, so the entry describes
  // the box that was really painted, whether original or rescaled copy.
  void Rira(SDC& dc) override {
    kCfWrap::Rira(dc);
    painted_->push_back({Qry_BoundRect(), dc.scale.divisor});
  }

 private:
  std::vector<Painted>* painted_;
};

// A box with a thin black outline and a solid fill. The style colours carry red in the lowest
// byte, so 0x40A0F0 is red F0, green A0, blue 40, and the pixel checks look for it as 0xF0A040.
// The outline has a weight of 20, which is why the extents tested below allow some room around the
// nominal size.
std::unique_ptr<kCfWrap> Box(SPoint centre, std::int32_t width, std::int32_t height) {
  auto shape = std::make_unique<kCfWrap>(centre, width, height);
  shape->GetStyle().SetLineColorRgb(0x000000, 0);
  shape->GetStyle().SetLineWeight(20);
  shape->GetStyle().SetFillRgb(0x40A0F0, ksFill::kSolid, 0);
  return shape;
}

// An image context of size x size pixels, one logical unit a pixel, y up, logical (0, 0) at the
// device point (0, originY).
struct Canvas {
  // The members depend on each other in declaration order: the device draws into the image and the
  // SDC works on the device. Keep image, device, sdc in that order, since it also makes them go
  // away in reverse.
  explicit Canvas(const kScale& scale, int size = 100, int originY = 100)
      : image(size, size), device(fw::DeviceContext::ForImage(image, 96)) {
    sdc = std::make_unique<SDC>(*device, scale, 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    // The negative y extent turns the axis upwards: the row is originY - y. With originY 50,
    // logical y = 30 lands on row 20 and y = -40 on row 90.
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, originY);
    // Comes last so that the mapping it saves is the finished one, with extents and origin already
    // set.
    sdc->SaveMapping();
  }
  // Flushes first, because drawing may still be pending in the device and not yet be in the
  // image's pixels. The top byte is masked off and whatever is not pure white counts as painted,
  // so the check works only over a white background.
  [[nodiscard]] bool Painted(int x, int y) {
    device->Flush();
    return (image.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

// Puts four bytes together with the lowest first, so 28 00 00 00 reads as 40. The last byte is
// cast before its shift because a value of 0x80 or more would otherwise move into the sign bit of
// an int.
std::uint32_t U32(const GlobalBlock& block, std::size_t at) {
  return block[at] | block[at + 1] << 8 | block[at + 2] << 16 |
         static_cast<std::uint32_t>(block[at + 3]) << 24;
}
std::uint16_t U16(const GlobalBlock& block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

class DrawingPaintTest : public ::testing::Test {
 protected:
  // The profile is pointed at an empty file in the test's own tree before the settings object is
  // created, so whatever that object reads from the profile cannot come from a user's real
  // settings.
  void SetUp() override {
    RegisterModelClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Base, Field Measurements and Work layers that note their passes.
  void AddProbeLayers() {
    // The order of the names is the order in which the tests expect the passes to be logged.
    for (const wchar_t* name : {L"Base", L"Field Measurements", L"Work"}) {
      drawing_.AddLayer(std::make_unique<ProbeLayer>(name, log_));
    }
  }
  // Finds the layer or creates it on first use, so repeated calls within a test add shapes to one
  // layer. Called by itself it leaves the drawing with a single empty layer.
  kLayer& Main() {
    kLayer* layer = drawing_.FindLayerByName(L"Main");
    return layer != nullptr ? *layer : *drawing_.AddLayer(std::wstring(L"Main"));
  }

  // Declared first so that it is destroyed last, after the settings and the drawing.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  // One foot is 100 logical units.
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  // Built from scale_, which therefore has to be declared before it.
  kDrawing drawing_{L"Scene", scale_};
  std::vector<std::wstring> log_;
};

TEST_F(DrawingPaintTest, InactiveLayersAreDimmedOnlyWhereTheirPassAsks) {
  AddProbeLayers();
  // The plain pass dims only in an editing context, while the clipped pass ignores that flag. Both
  // need an active layer before they dim, and Field Measurements keeps full colour in each case.
  const struct {
    const char* name;
    bool clipped;
    bool editing;
    const wchar_t* active;
    std::vector<std::wstring> passes;
  } cases[] = {
      {"editing paint dims all but the active and field measurements",
       false,
       true,
       L"Work",
       {L"Base:rira:1", L"Field Measurements:rira:0", L"Work:rira:0"}},
      {"a paint outside an editor dims nothing",
       false,
       false,
       L"Work",
       {L"Base:rira:0", L"Field Measurements:rira:0", L"Work:rira:0"}},
      {"the clipped paint dims in any context",
       true,
       false,
       L"Work",
       {L"Base:clipped:1", L"Field Measurements:clipped:0", L"Work:clipped:0"}},
      {"without an active layer nothing is dimmed",
       true,
       true,
       nullptr,
       {L"Base:clipped:0", L"Field Measurements:clipped:0", L"Work:clipped:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The drawing is shared by the cases, so the layer activated by the previous one must be
    // cleared. The last case depends on having none.
    drawing_.SetActiveLayerId(0);
    if (c.active != nullptr) {
      ASSERT_TRUE(drawing_.ActivateLayer(c.active, nullptr));
    }
    Canvas canvas(scale_);
    canvas.sdc->editorDisplay = c.editing ? 1 : 0;
    log_.clear();
    if (c.clipped) {
      // The rectangle is given as left, top, right, bottom with y pointing up, so top 100 is
      // greater than bottom 0.
      drawing_.RiraClipped(*canvas.sdc, LRect{0, 100, 100, 0});
    } else {
      drawing_.Rira(*canvas.sdc);
    }
    EXPECT_EQ(log_, c.passes);
    // A paint must leave the context undimmed, even after it has dimmed a layer, or what is drawn
    // next through the same context would come out dimmed too.
    EXPECT_EQ(canvas.sdc->Qry_DimLevel(), SDC::kDimNone);
  }
}

TEST_F(DrawingPaintTest, ActivePassReachesTheActiveLayerOnlyAtFullColour) {
  AddProbeLayers();
  Canvas canvas(scale_);
  // No layer is active yet, so both active passes must reach none of the probes.
  drawing_.RiraActive(*canvas.sdc);
  drawing_.RiraActiveClipped(*canvas.sdc, LRect{0, 100, 100, 0});
  EXPECT_TRUE(log_.empty());
  ASSERT_TRUE(drawing_.ActivateLayer(L"Work", nullptr));
  // The level is set to dimmed before each of the two calls. The 0 in the log then proves that the
  // pass itself switches to full colour and does not just inherit a level that happened to be
  // right.
  canvas.sdc->SetDimLevel(SDC::kDimInactive);
  drawing_.RiraActive(*canvas.sdc);
  canvas.sdc->SetDimLevel(SDC::kDimInactive);
  drawing_.RiraActiveClipped(*canvas.sdc, LRect{0, 100, 100, 0});
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"Work:active:0", L"Work:activeClipped:0"}));
}

TEST_F(DrawingPaintTest, PrintPassPaintsPrintableLayersThenTheirLabels) {
  AddProbeLayers();
  // Two different reasons keep a layer off paper: the suppress-print flag on Base and the
  // collapsed property on Field Measurements. Neither may appear in the log, not even with its
  // labels.
  drawing_.FindLayerByName(L"Base")->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagSuppressPrint,
                                             true);
  drawing_.FindLayerByName(L"Field Measurements")->SetProperty(kShape::kPropCollapsedBy, L"r1");
  Canvas canvas(scale_);
  drawing_.AddLayer(std::make_unique<ProbeLayer>(L"Top", log_));
  drawing_.RiraForPrint(*canvas.sdc);
  // The label passes follow after the last layer's print pass and are not mixed in with them, so a
  // label cannot be covered by a layer painted later.
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"Work:print:2", L"Top:print:2", L"Work:labels:2",
                                             L"Top:labels:2"}));
  log_.clear();
  // PaintLayers carries the level it is given: kDimAlways shows up as 3 where RiraForPrint gave 2.
  drawing_.PaintLayers(*canvas.sdc, SDC::kDimAlways);
  EXPECT_EQ(log_.front(), L"Work:print:3");
}

TEST_F(DrawingPaintTest, AlignmentLinesShowOnlyInEditorsThatDoNotPrint) {
  drawing_.SetProperty(kDrawing::kPropVerticalLines, L"0.5");     // x = 50
  drawing_.SetProperty(kDrawing::kPropHorizontalLines, L"-0.3");  // y = 30
  const struct {
    const char* name;
    bool editing;
    bool shown;
    bool printing;
    bool form;
    bool drawn;
    bool otherLanguage;
  } cases[] = {
      {"editing, shown", true, true, false, false, true, false},
      {"printing", true, true, true, false, false, false},
      {"lines switched off", true, false, false, false, false, false},
      {"not an editing context", false, true, false, false, false, false},
      {"a form's lines stay on its page", true, true, false, true, true, false},
      // The page's size is written in English whatever the interface language's unit words.
      {"a form's page under other unit words", true, true, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one case only, so the replaced unit words are gone again when the next case
    // starts.
    std::optional<kGlobals> globals;
    if (c.otherLanguage) {
      globals.emplace();
      globals->worldUnits = {std::make_shared<kWorldUnit>(L"ZOLL", kScale::kRealInch),
                             std::make_shared<kWorldUnit>(L"FUSS", kScale::kRealFoot)};
    }
    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, c.form ? kDrawing::kKindForm : 3);
    drawing_.SetDrawingFlags(c.shown ? kDrawing::kFlagShowAlignLines : 0);
    // Logical y from 50 (top row) down to -50.
    Canvas canvas(scale_, 100, 50);
    canvas.sdc->editorDisplay = c.editing ? 1 : 0;
    canvas.device->SetPrinting(c.printing);
    drawing_.Rira(*canvas.sdc);
    // The vertical line below the origin, the horizontal line at y = 30 (row 20).
    EXPECT_EQ(canvas.Painted(50, 90), c.drawn);
    // Column 30 lies within a form's page, so the horizontal line is expected there for forms and
    // for other drawings alike.
    EXPECT_EQ(canvas.Painted(30, 20), c.drawn);
    // A form's page ends at the origin's top and 8.5 inches (x = 70) to the right.
    EXPECT_EQ(canvas.Painted(50, 5), c.drawn && !c.form);
    // The page is 8.5 / 12 x 100 = 70 units wide, so column 90 is past its right edge. Row 5 in
    // the check before is y = 45, above the origin, where a form's vertical line has already
    // ended.
    EXPECT_EQ(canvas.Painted(90, 20), c.drawn && !c.form);
  }
}

TEST_F(DrawingPaintTest, AlignmentListsSkipWhatDoesNotParseAndTurnHorizontalsAround) {
  // The entry "abc" is dropped without ending the list, and the blank before 2 does no harm: 1 and
  // 2 feet become 100 and 200.
  drawing_.SetProperty(kDrawing::kPropVerticalLines, L"1;abc; 2");
  drawing_.SetProperty(kDrawing::kPropHorizontalLines, L"3;-0.5");
  // Both lists start with a stray 7 to show that the call replaces their contents and does not
  // append to them.
  std::vector<std::int32_t> xs{7};
  std::vector<std::int32_t> ys{7};
  drawing_.Qry_AlignmentLines(xs, ys);
  EXPECT_EQ(xs, (std::vector<std::int32_t>{100, 200}));
  // Horizontal positions change sign when read: 3 feet becomes -300 and -0.5 becomes 50.
  EXPECT_EQ(ys, (std::vector<std::int32_t>{-300, 50}));
}

TEST_F(DrawingPaintTest, PaperSizeReadsLeadingNumbersWithinFourToThirtySixInches) {
  // A text without a number at its start falls back to 8.5 wide or 11 high, so "in 14" gives 11
  // and not 14. A number is then held between 4 and 36: 50 becomes 36 and -9 becomes 4. "1e9"
  // gives 36 because the exponent is read; a bare 1 would have given 4.
  const struct {
    const wchar_t* width;
    const wchar_t* height;
    double wantWidth;
    double wantHeight;
  } cases[] = {
      {L"", L"", 8.5, 11.0},         {L"50", L"3", 36.0, 4.0},   {L"12.5in", L" 20", 12.5, 20.0},
      {L"abc", L"in 14", 8.5, 11.0}, {L"-9", L"1e9", 4.0, 36.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.width) + " / " + fw::WideToUtf8(c.height));
    drawing_.SetProperty(kDrawing::kPropPaperWidth, c.width);
    drawing_.SetProperty(kDrawing::kPropPaperHeight, c.height);
    double width = 0;
    double height = 0;
    drawing_.Qry_PaperSize(width, height);
    EXPECT_DOUBLE_EQ(width, c.wantWidth);
    EXPECT_DOUBLE_EQ(height, c.wantHeight);
  }
}

TEST_F(DrawingPaintTest, ListedShapesAreDrawnAndAMissingIdIsReported) {
  kLayer& main = Main();
  auto first = std::make_unique<CountingShape>();
  auto second = std::make_unique<CountingShape>();
  // Ownership moves into the layer below. The raw pointers are kept to read the counts and stay
  // valid as long as the layer holds the shapes.
  CountingShape* a = first.get();
  CountingShape* b = second.get();
  const std::int32_t idA = main.AddShape(std::move(first), 0);
  const std::int32_t idB = main.AddShape(std::move(second), 0);
  Canvas canvas(scale_);
  EXPECT_EQ(drawing_.RiraLayerShapes(*canvas.sdc, L"Main", {idB, idA}), 1);
  // The missing id makes the answer 0, but the shape that was found is still painted. That is the
  // second of the first shape's two paints.
  EXPECT_EQ(drawing_.RiraLayerShapes(*canvas.sdc, L"Main", {idA, 999}), 0);
  // Layer names are matched with their case, so "main" finds no layer and paints nothing; the
  // count below stays at 2.
  EXPECT_EQ(drawing_.RiraLayerShapes(*canvas.sdc, L"main", {idA}), 0);
  EXPECT_EQ(a->painted, 2);
  EXPECT_EQ(b->painted, 1);
}

TEST_F(DrawingPaintTest, DrawnExtentLeavesEmptyLayersOut) {
  Main().AddShape(Box(SPoint(5000, 5000), 200, 100), 0);
  drawing_.AddLayer(std::wstring(L"Empty"));
  Canvas canvas(scale_);
  const LRect drawn = drawing_.Qry_DrawnExtent(*canvas.sdc);
  // The box spans 4900 to 5100 across and 4950 to 5050 up, plus its outline. If the empty layer
  // added a rectangle at the origin, left and bottom would fall to 0.
  EXPECT_GE(drawn.left, 4800);
  EXPECT_GE(drawn.bottom, 4800);
  EXPECT_LE(drawn.right, 5200);
}

TEST_F(DrawingPaintTest, ScaleGrowsTheStyleAndTheLayersAndRotationTurnsThem) {
  Main().AddShape(Box(SPoint(1000, 0), 200, 100), 0);
  drawing_.GetStyle().SetLineWeight(10);
  const LRect before = drawing_.Qry_BoundRect();
  drawing_.Scale(2.0);
  EXPECT_EQ(drawing_.GetStyle().LineWeightLu, 20);
  const LRect scaled = drawing_.Qry_BoundRect();
  EXPECT_EQ(RectCenter(scaled), SPoint(2000, 0));
  // Four units are allowed for rounding at the edges.
  EXPECT_GE(scaled.right - scaled.left, 2 * (before.right - before.left) - 4);
  drawing_.RotateAbout(3.141592653589793, SPoint(0, 0));
  // A half turn about the origin negates both axes, so opposite edges trade places: the old right
  // edge, negated, becomes the new left, and the old bottom the new top.
  EXPECT_EQ(drawing_.Qry_BoundRect(),
            (LRect{-scaled.right, -scaled.bottom, -scaled.left, -scaled.top}));
  // The turn left the centre at (-2000, 0), so this offset brings it exactly to the origin.
  drawing_.Offset(2000, 0);
  EXPECT_EQ(RectCenter(drawing_.Qry_BoundRect()), SPoint(0, 0));
}

TEST_F(DrawingPaintTest, BitmapSizesFollowTheIconAndMinimumRules) {
  Main().AddShape(Box(SPoint(0, 0), 1000, 500), 0);
  // 254 dots per inch: a pixel is ten hundredths of a millimetre.
  const struct {
    int width;
    int height;
    int margin;
    int wantWidth;
    int wantHeight;
    std::uint32_t background;
  } cases[] = {
      {560, 320, 100, 56, 32, 0xC0C0C0},     {560, 320, 0, 60, 36, 0xC0C0C0},
      {500, 800, 100, 100, 100, 0xFFFFFF},   {500, 800, 0, 104, 104, 0xFFFFFF},
      {2000, 1500, 100, 200, 150, 0xFFFFFF}, {570, 320, 100, 100, 100, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " margin " +
                 std::to_string(c.margin));
    const auto bitmap = drawing_.RenderBitmap(24, 254, c.width, c.height, c.margin, false);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->image.Width(), c.wantWidth);
    EXPECT_EQ(bitmap->image.Height(), c.wantHeight);
    EXPECT_EQ(bitmap->image.Pixel(0, 0) & 0xFFFFFF, c.background);
  }
}

TEST_F(DrawingPaintTest, BitmapShowsTheDrawingCentredAndFitShrinksIt) {
  Main().AddShape(Box(SPoint(3000, 3000), 1000, 500), 0);
  LRect area;
  const auto bitmap = drawing_.RenderBitmap(24, 254, 4000, 4000, 100, false, &area);
  ASSERT_NE(bitmap, nullptr);
  const fw::ImageBuffer& image = bitmap->image;
  // The fill in the middle, white at the sides.
  EXPECT_EQ(image.Pixel(200, 200) & 0xFFFFFF, 0xF0A040u);
  // The box is twice as wide as high, so in a picture of 400 x 400 with 10 pixels of margin it
  // takes about 380 x 190. Its top is near row 105, well below row 20.
  EXPECT_EQ(image.Pixel(200, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LE(area.left, 2500);
  EXPECT_GE(area.right, 3500);
  // With fitting on, the width stays at 400 and the height shrinks to that of the drawing plus its
  // margins, about 210.
  const auto fitted = drawing_.RenderBitmap(24, 254, 4000, 4000, 100, true);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->image.Width(), 400);
  EXPECT_LT(fitted->image.Height(), 300);
  // A clip shows that part of the drawing alone.
  LRect clipped;
  const LRect clip{2500, 3250, 3000, 2750};
  ASSERT_NE(drawing_.RenderBitmap(24, 254, 4000, 4000, 100, false, &clipped, &clip), nullptr);
  EXPECT_EQ(clipped, clip);
  // A clip reaching past the drawing shows only where they overlap.
  const LRect beyond{3300, 3500, 4000, 3000};
  ASSERT_NE(drawing_.RenderBitmap(24, 254, 4000, 4000, 100, false, &clipped, &beyond), nullptr);
  // Left and bottom come from the clip. Right and top come from the drawing, whose box ends at
  // 3500 and 3250 with only the outline beyond.
  EXPECT_EQ(clipped.left, 3300);
  EXPECT_EQ(clipped.bottom, 3000);
  EXPECT_LT(clipped.right, 3600);
  EXPECT_LT(clipped.top, 3300);
}

TEST_F(DrawingPaintTest, ClippedBitmapIsMappedOntoThePartShown) {
  Main().AddShape(Box(SPoint(3000, 3000), 1000, 500), 0);
  // The box's upper left quarter: 500 x 250 logical units.
  const LRect clip{2500, 3250, 3000, 3000};
  LRect area;
  const auto bitmap = drawing_.RenderBitmap(24, 254, 4000, 4000, 100, true, &area, &clip);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(area, clip);
  // The part fills 400 x 400 pixels less 10 on each side: 380 x 190, then the margins again.
  const fw::ImageBuffer& image = bitmap->image;
  EXPECT_NEAR(image.Width(), 400, 2);
  EXPECT_NEAR(image.Height(), 210, 4);
  const int midY = image.Height() / 2;
  EXPECT_EQ(image.Pixel(image.Width() / 2, midY) & 0xFFFFFF, 0xF0A040u);
  // The fill reaches the clip's right edge; the box beyond it is clipped away.
  EXPECT_EQ(image.Pixel(image.Width() - 15, midY) & 0xFFFFFF, 0xF0A040u);
  // The right margin starts near column 390. Column 385 is still fill, while column 397 must be
  // white although the box itself goes on to 3500.
  EXPECT_EQ(image.Pixel(image.Width() - 3, midY) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrawingPaintTest, OversizedOrUnresolvedBitmapRequestsRenderNothing) {
  Main().AddShape(Box(SPoint(0, 0), 1000, 500), 0);
  const struct {
    const char* name;
    int dpi;
    int width;
    int height;
    int margin;
    // The size logged as refused; none when nothing is measured.
    const char* refused;
  } cases[] = {
      {"no resolution", 0, 2000, 2000, 0, nullptr},
      // The width saturates the pixel range; growing it for the zero margin must not wrap.
      {"huge resolution", 2147483647, 10000, 0, 0, "bitmap of 2147483651 x 104 refused"},
      {"a side over the largest", 254, 330000, 1000, 100, "bitmap of 33000 x 100 refused"},
      {"too many pixels", 254, 300000, 300000, 100, "bitmap of 30000 x 30000 refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count below covers this case alone.
    const test::LogCapture log;
    EXPECT_EQ(drawing_.RenderBitmap(24, c.dpi, c.width, c.height, c.margin, false), nullptr);
    EXPECT_TRUE(drawing_.RenderPackedDib(24, c.dpi, c.width, c.height, c.margin, false).empty());
    if (c.refused != nullptr) {
      // Two warnings under the same function name: one from the direct call and one from
      // RenderPackedDib, which gets its picture through RenderBitmap.
      EXPECT_EQ(log.Count(Log::kWrn, "kDrawing::RenderBitmap", c.refused), 2);
    }
  }
}

TEST_F(DrawingPaintTest, EmptyDrawingRendersNoPicture) {
  // Creates the layer without a shape, so the drawing has a layer but nothing to measure.
  Main();
  std::string svg;
  int width = 10000;
  int height = 10000;
  kDrawing::MetafilePict picture;
  EXPECT_EQ(drawing_.RenderBitmap(24, 96, 10000, 10000, 0, false), nullptr);
  EXPECT_TRUE(drawing_.RenderPackedDib(24, 96, 10000, 10000, 0, false).empty());
  EXPECT_FALSE(drawing_.RenderMetafilePict(picture, 10000, 10000, 0));
  EXPECT_EQ(drawing_.RenderEnhMetafile(svg, width, height, 0, true), 0);
  EXPECT_TRUE(svg.empty());
}

TEST_F(DrawingPaintTest, PackedBitmapHasTheHeaderTableAndRows) {
  Main().AddShape(Box(SPoint(0, 0), 1000, 500), 0);
  const struct {
    int bitsPerPixel;
    std::uint16_t bitCount;
    std::size_t tableBytes;
  } cases[] = {{24, 24, 0}, {1, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitsPerPixel);
    const GlobalBlock dib = drawing_.RenderPackedDib(c.bitsPerPixel, 254, 1500, 1000, 0, false);
    ASSERT_GE(dib.size(), 40u);
    // Width, height, planes, bit count, compression and image size sit at offsets 4, 8, 12, 14, 16
    // and 20 of the 40-byte header. The request of 1500 x 1000 gives 150 x 100 pixels, and the
    // zero margin adds 4 to each.
    const std::uint32_t width = U32(dib, 4);
    const std::uint32_t height = U32(dib, 8);
    EXPECT_EQ(U32(dib, 0), 40u);
    EXPECT_EQ(width, 154u);
    EXPECT_EQ(height, 104u);
    EXPECT_EQ(U16(dib, 12), 1);
    EXPECT_EQ(U16(dib, 14), c.bitCount);
    EXPECT_EQ(U32(dib, 16), 0u);
    // Rows are padded to whole 4-byte units. At 24 bits, 154 pixels take 3696 bits, rounded up to
    // 116 units or 464 bytes; at 1 bit they take 5 units or 20 bytes.
    const std::uint32_t imageSize = ((c.bitCount * width + 31) / 32) * 4 * height;
    EXPECT_EQ(U32(dib, 20), imageSize);
    EXPECT_EQ(dib.size(), 40 + c.tableBytes + imageSize);
    // The bottom left pixel is white background: all bits set.
    EXPECT_EQ(dib[40 + c.tableBytes], 0xFF);
    if (c.bitCount == 1) {
      // The two-colour table puts black at index 0 and white at index 1, so a set bit means white.
      EXPECT_EQ(U32(dib, 40), 0u);
      EXPECT_EQ(U32(dib, 44), 0x00FFFFFFu);
    }
  }
}

TEST_F(DrawingPaintTest, PackedDibTableAndRowsFollowTheBitCount) {
  // Three pixels a row, two rows; the bottom row is stored first.
  fw::ImageBuffer image(3, 2, 0xFF000000u);
  image.SetPixel(0, 1, 0xFFFFFFFFu);
  image.SetPixel(2, 1, 0xFFFF0000u);
  image.SetPixel(0, 0, 0xFF0000FFu);
  // The pixels start after the header and a table of 4 bytes a colour: 40 + 2 x 4 = 48, 40 + 16 x
  // 4 = 104, 40 + 256 x 4 = 1064, and no table at 24 bits. There, three pixels take 9 bytes,
  // padded to 12, with blue stored first, so red is 00 00 FF. At 1 bit red turns black and only
  // the first bit is set.
  const struct {
    int bitCount;
    std::size_t pixelsAt;
    std::uint32_t stride;
    // The bottom row: white, black, red.
    std::vector<std::uint8_t> bottomRow;
  } cases[] = {
      {1, 48, 4, {0x80, 0x00, 0x00, 0x00}},
      {4, 104, 4, {0xF0, 0x90, 0x00, 0x00}},
      {8, 1064, 4, {0xFF, 0x00, 0xE0, 0x00}},
      {24, 40, 12, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitCount);
    const GlobalBlock dib = PackDib(image, c.bitCount);
    ASSERT_EQ(dib.size(), c.pixelsAt + 2 * c.stride);
    EXPECT_EQ(U32(dib, 0), 40u);
    EXPECT_EQ(U16(dib, 14), c.bitCount);
    EXPECT_EQ(U32(dib, 20), 2 * c.stride);
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + static_cast<std::ptrdiff_t>(c.pixelsAt),
                                        dib.begin() + static_cast<std::ptrdiff_t>(c.pixelsAt) +
                                            static_cast<std::ptrdiff_t>(c.stride)),
              c.bottomRow);
    if (c.bitCount != 24) {
      // The table's last entry is white.
      EXPECT_EQ(U32(dib, c.pixelsAt - 4), 0x00FFFFFFu);
    }
  }
}

TEST_F(DrawingPaintTest, BlackAndWhiteBitmapHoldsOnlyBlackAndWhite) {
  Main().AddShape(Box(SPoint(0, 0), 1000, 500), 0);
  const auto bitmap = drawing_.RenderBitmap(1, 254, 1500, 1000, 100, false);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->bitsPerPixel, 1);
  // Keeps an entirely white picture from passing, since that too would hold only allowed colours.
  bool black = false;
  for (int y = 0; y < bitmap->image.Height(); ++y) {
    for (int x = 0; x < bitmap->image.Width(); ++x) {
      const std::uint32_t p = bitmap->image.Pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
      black = black || p == 0;
    }
  }
  EXPECT_TRUE(black);
}

TEST_F(DrawingPaintTest, PicturesKeepTheAspectAndLeaveAFarDrawingUnchanged) {
  // 40000 x 20000 about (60000, 30000): drawn from a copy centred on the origin and rescaled.
  std::vector<Painted> painted;
  Main().AddShape(std::make_unique<PaintNotingBox>(SPoint(60000, 30000), 40000, 20000, painted), 0);
  const LRect before = drawing_.Qry_BoundRect();
  kDrawing::MetafilePict picture;
  ASSERT_TRUE(drawing_.RenderMetafilePict(picture, 10000, 10000, 0));
  EXPECT_EQ(picture.mapMode, fw::kMmAnisotropic);
  EXPECT_EQ(picture.xExt, 10000);
  EXPECT_NEAR(picture.yExt, 5000, 2);
  EXPECT_NE(picture.svg.find("<svg"), std::string::npos);
  // One paint in total: the copy was painted and the original was not. The copy's paint is seen
  // here because clones share the list.
  ASSERT_EQ(painted.size(), 1u);
  // Divisor 100 x 18000 / 40000: the copy is 18000 x 9000 about the origin.
  EXPECT_EQ(painted[0].divisor, 45);
  EXPECT_NEAR(RectCenter(painted[0].bound).x, 0, 2);
  EXPECT_NEAR(RectCenter(painted[0].bound).y, 0, 2);
  EXPECT_NEAR(painted[0].bound.right - painted[0].bound.left, 18000, 20);
  EXPECT_NEAR(painted[0].bound.top - painted[0].bound.bottom, 9000, 20);
  // The shrinking must happen on the copy only; the drawing keeps its bound and its divisor of
  // 100.
  EXPECT_EQ(drawing_.Qry_BoundRect(), before);
  EXPECT_EQ(drawing_.Qry_Scale().divisor, 100);

  // Fitted into 6.5 by 9 inches: the width is taken, the height follows the drawing.
  std::string svg;
  // Hundredths of a millimetre: 6.5 x 2540 = 16510 and 9 x 2540 = 22860. Both variables are limits
  // on the way in and hold the picture's real size afterwards.
  int width = 16510;
  int height = 22860;
  ASSERT_EQ(drawing_.RenderEnhMetafile(svg, width, height, 0, true), 1);
  EXPECT_EQ(width, 16510);
  // Taking 160 from the width leaves 16350. Half of that is 8175 for the 2:1 box, and adding 160
  // again gives 8335.
  EXPECT_NEAR(height, 160 + 16350 / 2, 40);
}

// Renders the SVG with rsvg-convert; answers whether the PNG shows the boxes' fill.
bool RendersTheFill(const std::string& rsvg, const test::TempTree& tree, const std::string& svg,
                    const std::string& name) {
  const fs::path in = tree.Root() / (name + ".svg");
  const fs::path out = tree.Root() / (name + ".png");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the tool opens the file.
  std::ofstream(in, std::ios::binary) << svg;
  const test::ToolResult result = test::RunTool({rsvg, "-o", out.string(), in.string()});
  if (result.status != 0) return false;
  // Cairo returns a surface object even when loading fails, so the status decides whether there
  // are pixels to read, and the surface is destroyed on both paths.
  cairo_surface_t* png = cairo_image_surface_create_from_png(out.string().c_str());
  bool filled = false;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < cairo_image_surface_get_height(png) && !filled; ++y) {
      // Rows are stepped by the stride in bytes, which can be larger than the width times four.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < cairo_image_surface_get_width(png) && !filled; ++x) {
        // The match is exact and includes full opacity, so blended edge pixels do not count. The
        // first hit ends both loops.
        filled = (row[x] & 0xFFFFFFFFu) == 0xFFF0A040u;
      }
    }
  }
  cairo_surface_destroy(png);
  return filled;
}

TEST_F(DrawingPaintTest, SvgPicturesRenderInRsvgConvert) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  const struct {
    const char* name;
    std::int32_t side;
  } cases[] = {{"near", 2000}, {"far", 120000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's box; Main() then creates a new, empty layer.
    drawing_.ClearLayers();
    Main().AddShape(Box(SPoint(0, 0), c.side, c.side / 2), 0);
    kDrawing::MetafilePict picture;
    ASSERT_TRUE(drawing_.RenderMetafilePict(picture, 10000, 10000, 200));
    // The suffixes keep the files of the two picture kinds apart in the shared tree.
    EXPECT_TRUE(RendersTheFill(rsvg, tree_, picture.svg, std::string(c.name) + "-pict"));
    std::string svg;
    int width = 16510;
    int height = 22860;
    ASSERT_EQ(drawing_.RenderEnhMetafile(svg, width, height, 0, false), 1);
    EXPECT_TRUE(RendersTheFill(rsvg, tree_, svg, std::string(c.name) + "-enh"));
  }
}

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "drawingpaint.png";
}

// Wraps a figure, whose ownership it takes, in a shape with a solid fill. As in Box, the colours
// have red in the lowest byte.
std::unique_ptr<kCfWrap> Figure(std::unique_ptr<closedFigure> figure, std::int32_t line,
                                std::int32_t weight, std::int32_t fill) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->GetStyle().SetLineColorRgb(line, 0);
  shape->GetStyle().SetLineWeight(weight);
  shape->GetStyle().SetFillRgb(fill, ksFill::kSolid, 0);
  return shape;
}

TEST_F(DrawingPaintTest, EditingPaintMatchesTheReviewedGolden) {
  constexpr int kWidth = 480;
  constexpr int kHeight = 320;
  // One logical unit a pixel.
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16));
  kLayer* background = drawing.AddLayer(std::wstring(L"Background"));
  background->AddShape(Figure(std::make_unique<cfRndRect>(SPoint(150, 170), 240, 200, 30, 0.0),
                              0x004000, 4, 0x80E080),
                       0);
  background->AddShape(Figure(std::make_unique<cfEllip>(kRect(SPoint(360, 230), 150, 80, 0.0)),
                              0x800000, 3, 0x2040F0),
                       0);
  kLayer* measurements = drawing.AddLayer(std::wstring(L"Field Measurements"));
  measurements->AddShape(
      Figure(std::make_unique<cfCirc>(SPoint(420, 60), 30), 0x0000C0, 3, 0x00C0FF), 0);
  kLayer* work = drawing.AddLayer(std::wstring(L"Work"));
  work->AddShape(
      Figure(std::make_unique<cfRect>(SPoint(110, 110), 120, 70, 0.0), 0x000000, 3, 0xF0A040), 0);
  const std::int32_t selected = work->AddShape(
      Figure(std::make_unique<cfRect>(SPoint(290, 110), 130, 80, 0.4), 0x800080, 3, 0xC0C0FF), 0);
  kShape* member = nullptr;
  // The lookup fills the pointer, so it has to succeed before the shape is dereferenced for the
  // selection.
  ASSERT_TRUE(work->Manager().Lookup(selected, member));
  work->Manager().Select(*member);
  ASSERT_TRUE(drawing.ActivateLayer(L"Work", nullptr));
  // A vertical alignment line at 25 feet (x = 400).
  drawing.SetProperty(kDrawing::kPropVerticalLines, L"25");
  drawing.SetDrawingFlags(kDrawing::kFlagShowAlignLines);

  fw::ImageBuffer image(kWidth, kHeight);
  {
    // The device and the SDC live only in this block, so both are finished with the image before
    // it is compared.
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, drawing.Qry_Scale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    // Needed for two things in the picture: dimming the Background layer and showing the alignment
    // line.
    sdc.editorDisplay = 1;
    drawing.Rira(sdc);
    // Runs after the full paint, so whatever the active pass draws for the Work layer lies on top
    // of the other layers.
    drawing.RiraActive(sdc);
    device->Flush();
  }
  // The last argument comes to 480 x 320 / 500 = 307 in integer arithmetic.
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "drawingpaint.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace model_drawing_drawing_paint_test
