// A new drawing set up with the conversion context's fixed defaults, against a settings store
// that would give other values: the default diagram, the steps after creation for every kind,
// the scale normalisation with its coordinate bound, the context's unit words, and scale changes
// by a factor of 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_fixed_setup_test {
namespace {

// 762 units to the foot are 2.5 to the millimetre, so a metre scale with 2500 units has units of
// the same length.
const kScale kStandardFeet(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);

// The settings file and the fixed context disagree on purpose, so a value taken from the wrong one
// shows in the result. The fixed values apply only while a Scope on the context is alive; a test
// without one takes the program's road.
class DrawingFixedSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The one known text gives the program's road its name "Diagram 1". The fixed road must arrive
    // at "Drawing 1" without it.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 41023) return L"Diagram";
      return std::nullopt;
    });
    // Every value the program's road reads differs from the fixed one.
    fw::Profile::SetPath(tree_.WriteFile("app.ini",
                                         "[User]\nMeasurementSystem=1\n"
                                         "[GDI]\nLuPerFoot=300\nLuPerMeter=1000\n"
                                         "CoordinateMaxNT=1000\n"
                                         "[Fonts]\nTextTypeFace=Courier New\nTextHeight=30 pts\n"
                                         "[DrawingLayers]\nUseFieldMeasurements=0\n"));
    settings_ = std::make_unique<CKVSettings>();
    fixed_.drawingSetupFixedDefaults = true;
  }
  // The store goes first, while the profile path it was made with is still set. The provider and
  // the path are static state and would otherwise carry over into later tests.
  void TearDown() override {
    settings_.reset();
    fw::StringTable::SetProvider(nullptr);
    fw::Profile::SetPath(L"");
  }

  // Returns a reference into the drawing's style, so the drawing must outlive it. The fallback is
  // static because a reference to a local font would dangle once the function returns.
  static const fw::LogFont& Font(kDrawing& drawing) {
    const ksText* text = drawing.GetStyle().Qry_Text();
    EXPECT_NE(text, nullptr);
    static const fw::LogFont none;
    return text != nullptr ? text->Font : none;
  }
  // The size is used for both width and height, so the edges lie size / 2 from the centre. A layer
  // that already has this name is used again rather than doubled.
  static void AddBox(kDrawing& drawing, const wchar_t* layerName, SPoint centre, int size) {
    kLayer* layer = drawing.FindLayerByName(layerName);
    if (layer == nullptr) layer = drawing.AddLayer(std::wstring(layerName));
    layer->AddShape(std::make_unique<kCfWrap>(centre, size, size), 0);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kConversionContext fixed_;
};

TEST_F(DrawingFixedSetupTest, DefaultDiagramTakesTheFixedValuesAndReadsNoSetting) {
  struct Case {
    bool fixed;
    std::wstring name;
    kScale scale;
    std::vector<std::wstring> layers;
    std::wstring face;
    // A negative height is a size in points, at 20 to the point: "30 pts" gives -600 and 10 points
    // give -200. A positive one is a length in drawing units.
    std::int32_t height;
  };
  const Case cases[] = {
      // The program's road with the same settings, to show that they differ.
      {false,
       L"Diagram 1",
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 1000),
       {L"Streets", L"Symbols"},
       L"Courier New",
       -600},
      {true,
       L"Drawing 1",
       kStandardFeet,
       {L"Streets", L"Symbols", L"Field Measurements"},
       L"Arial",
       -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixed);
    // Held by pointer because the first case must run without a scope. It is declared before the
    // drawing, so the drawing is destroyed while the context still applies, and the scope ends
    // with each pass.
    std::unique_ptr<kConversionContext::Scope> scope;
    if (c.fixed) scope = std::make_unique<kConversionContext::Scope>(fixed_);
    const std::unique_ptr<kDrawing> drawing = kDrawing::CreateDefaultDiagram();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetName(), c.name);
    EXPECT_EQ(drawing->Qry_Scale(), c.scale);
    EXPECT_EQ(drawing->Qry_Property(kDrawing::kPropSceneKind), L"3");
    EXPECT_EQ(drawing->Qry_LayerNames(), c.layers);
    const fw::LogFont& font = Font(*drawing);
    EXPECT_EQ(std::wstring(font.faceName), c.face);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_NE(drawing->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u);
  }
}

// The face and the character set come from the context's default font. Its height of -180 doesn't
// survive, because the diagram text height is applied over it.
TEST_F(DrawingFixedSetupTest, NewDrawingTakesTheFixedFontAndDiagramTextHeight) {
  fixed_.defaultFontFace = L"Liberation Serif";
  fixed_.defaultFontHeight = -180;
  fixed_.defaultFontCharSet = 0;
  kConversionContext::Scope scope(fixed_);
  kDrawing drawing(L"New", kStandardFeet);
  const fw::LogFont& font = Font(drawing);
  EXPECT_EQ(std::wstring(font.faceName), L"Liberation Serif");
  EXPECT_EQ(font.charSet, 0);
  // "18 in" through the scale: one and a half feet of 762 units.
  EXPECT_EQ(font.height, 1143);
}

// An empty word list falls back on the settings store's words, while a list with entries replaces
// them altogether, so "in" is lost once only ZOLL is given. Words match without regard to case. A
// text whose unit isn't known is read as points: 18 x 20 = 360, stored as -360.
TEST_F(DrawingFixedSetupTest, SetUpLengthsUseTheContextsUnitWords) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<kWorldUnit>> words;
    const wchar_t* diagramHeight;
    std::int32_t height;
  };
  const Case cases[] = {
      {"the settings store's words", {}, L"18 in", 1143},
      {"a word only the context knows",
       {std::make_shared<kWorldUnit>(L"ZOLL", kScale::kRealInch)},
       L"18 zoll",
       1143},
      // Without the word the text is a bare number of points.
      {"a word no table knows", {}, L"18 zoll", -360},
      {"the context's words replace the store's",
       {std::make_shared<kWorldUnit>(L"ZOLL", kScale::kRealInch)},
       L"18 in",
       -360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fields are set anew in every pass and before the scope is made, so no case inherits the
    // words of the one before.
    fixed_.unitWords = c.words;
    fixed_.diagramTextHeight = c.diagramHeight;
    kConversionContext::Scope scope(fixed_);
    kDrawing drawing(L"New", kStandardFeet);
    EXPECT_EQ(Font(drawing).height, c.height);
  }
}

// Each case starts from a nameless drawing with an off-centre box and an icon label, then runs
// InitAfterCreate once. The kind follows from the layers. The last name is a GUID with its final
// character missing, 35 instead of 36, and must not set the flag.
TEST_F(DrawingFixedSetupTest, EveryKindTakesTheSameStepsAfterCreation) {
  const std::wstring guid = L"0F8FAD5B-D9CB-469F-A165-70867728950E";
  struct Case {
    std::vector<const wchar_t*> layers;
    std::wstring name;
    int kind;
    bool guidFlag;
  };
  const Case cases[] = {
      {{L"Form Entry"}, L"Page", 1, false},
      {{L"Symbol"}, L"Sym", 3, false},  // "Symbol" decides no kind here
      {{L"Symbol", L"Person"}, guid, 2, true},
      {{L"Milveh"}, L"0F8FAD5B-D9CB-469F-A165-70867728950", 5, false},
  };
  kConversionContext::Scope scope(fixed_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"", kStandardFeet);
    for (const wchar_t* layer : c.layers) drawing.AddLayer(std::wstring(layer));
    // The box starts at 4500 to 5500 across, well away from the origin, so the centring checks
    // below can't pass unless it was moved.
    AddBox(drawing, c.layers.front(), SPoint(5000, 7000), 1000);
    // Set only so that its removal by InitAfterCreate can be seen.
    drawing.SetProperty(kDrawing::kPropIconLabel, L"Icon");
    drawing.InitAfterCreate(c.name, 0);
    EXPECT_EQ(drawing.GetName(), c.name);
    EXPECT_EQ(drawing.Qry_SceneKind(), c.kind);
    EXPECT_EQ(drawing.Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) != 0,
              c.guidFlag);
    EXPECT_TRUE(drawing.Qry_Property(kDrawing::kPropIconLabel).empty());
    EXPECT_EQ(Font(drawing).height, -200) << "\"10 pts\" for every kind";
    EXPECT_NE(drawing.Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u);
    const LRect r = drawing.Qry_BoundRect();
    // Opposite edges that add up to 0 lie equally far from the origin, here -500 and 500.
    EXPECT_EQ(r.left + r.right, 0) << "centred";
    EXPECT_EQ(r.top + r.bottom, 0) << "centred";
  }
}

// Normalising brings feet to the standard scale and raises coarse metres to 2500 units, but is
// given up when the geometry would pass 8,388,608. Finer metres and mixed units stay as they are.
// The settings file's limit of 1000 is far below these reaches, so using it by mistake would fail
// the cases.
TEST_F(DrawingFixedSetupTest, NormalizeScaleStaysInsideHalfTheCoordinateRange) {
  struct Case {
    const char* name;
    kScale scale;
    std::int32_t reach;  // every edge of the drawing's box lies this far from the origin
    kScale expected;
  };
  const kScale coarseFeet(kScale::kPaperInch, kScale::kRealFoot, 20.0, 500);
  const kScale coarseMetres(kScale::kPaperCentimetre, kScale::kRealMetre, 50.0, 1000);
  const Case cases[] = {
      // 5,000,000 x 762 / 500 = 7,620,000 lies inside 8,388,608.
      {"feet reaching 5,000,000", coarseFeet, 5000000, kStandardFeet},
      // 6,000,000 x 762 / 500 = 9,144,000 does not.
      {"feet reaching 6,000,000", coarseFeet, 6000000, coarseFeet},
      {"feet of another ratio", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100), 1000,
       kStandardFeet},
      {"metres keep their ratio", coarseMetres, 1000,
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 50.0, 2500)},
      // 3,000,000 x 2.5 = 7,500,000 inside; 3,400,000 x 2.5 = 8,500,000 not.
      {"metres reaching 3,000,000", coarseMetres, 3000000,
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 50.0, 2500)},
      {"metres reaching 3,400,000", coarseMetres, 3400000, coarseMetres},
      {"standard feet", kStandardFeet, 1000, kStandardFeet},
      {"finer metres", kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 3000), 1000,
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 3000)},
      {"mixed units", kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 10), 1000,
       kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 10)},
  };
  kConversionContext::Scope scope(fixed_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"", c.scale);
    // Twice the reach as the size puts the edges at plus and minus the reach.
    AddBox(drawing, L"Streets", SPoint(0, 0), 2 * c.reach);
    drawing.NormalizeScale();
    EXPECT_EQ(drawing.Qry_Scale(), c.expected);
    // The factor is 1 where the scale is expected to stay, so the same check also proves that a
    // refused change leaves the geometry alone. From 500 to 762 units it is 1.524.
    const double factor = c.scale.RatioTo(c.expected);
    EXPECT_NEAR(drawing.Qry_BoundRect().right, c.reach * factor, 2.0) << "geometry follows";
  }
}

// A scale without units to the foot gives no usable factor. The new scale must still be stored,
// but the geometry must not collapse to a point.
TEST_F(DrawingFixedSetupTest, ScaleChangesByAFactorOfZeroKeepTheGeometry) {
  kConversionContext library;
  library.zeroDivisorRatio = 0.0;
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  const kScale noDivisor(kScale::kPaperInch, kScale::kRealFoot, 20.0, 0);
  struct Case {
    const char* name;
    const kConversionContext* context;
    kScale from;
    kScale to;
    // The expected growth of the box. From 100 to 200 units it is 2. In the last case it is 1,
    // because 762 units in 0.3048 m are 2500 in a metre.
    double factor;
  };
  // Keeps the default for zeroDivisorRatio, unlike the library context above.
  const kConversionContext program;
  const Case cases[] = {
      {"the library to a zero divisor", &library, feet, noDivisor, 1.0},
      {"the library from a zero divisor", &library, noDivisor, feet, 1.0},
      {"the program to a zero divisor", &program, feet, noDivisor, 1.0},
      {"the library doubling the divisor", &library, feet,
       kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 200), 2.0},
      {"feet to metres of the same unit length", &program, kStandardFeet,
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 2500), 1.0},
  };
  // Starts before the loop, so the count at the end covers all the cases together and not the last
  // one alone.
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kConversionContext::Scope scope(*c.context);
    kDrawing drawing(L"", c.from);
    AddBox(drawing, L"Symbols", SPoint(0, 0), 2000);
    drawing.SetScale(c.to);
    EXPECT_EQ(drawing.Qry_Scale(), c.to) << "the scale is stored";
    // The right edge starts at half the size, 1000, and is 2000 after doubling. A factor of 0
    // applied by mistake would leave it at 0.
    EXPECT_NEAR(drawing.Qry_BoundRect().right, 1000 * c.factor, 2.0);
  }
  EXPECT_EQ(log.Count(Log::kErr, "kDrawing::SetScale", "left unapplied"), 1) << "once";
}

}  // namespace
}  // namespace model_drawing_drawing_fixed_setup_test
