// A new drawing's set-up: its kind from the layers, a form left as it is, a diagram's field
// measurements layer, raised scale, default text height, centring and turn; the fixed text
// height applied once; the form helper and the form test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysFonts.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_setup_test {
namespace {

// 120 units to the foot, coarse enough to be raised to 762 by the set-up; the expected sizes below
// are worked out from this number.
const kScale kFeet(kScale::kPaperInch, kScale::kRealFoot, 10.0, 120);

// A layer that notes the broadcasts it hears.
class kHearingLayer : public kLayer {
 public:
  explicit kHearingLayer(std::wstring name) : kLayer(std::move(name)) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    // Noted first and then passed on, so the layer still reacts to the broadcast as a plain kLayer
    // does.
    heard.push_back(name);
    return kLayer::Ntfy_broadcast(name, text, payload);
  }
  std::vector<std::wstring> heard;
};

bool Heard(const kHearingLayer& layer, const wchar_t* name) {
  return std::find(layer.heard.begin(), layer.heard.end(), name) != layer.heard.end();
}

// Each test gets its own profile file and settings store, with the settings these tests depend on
// set to known values.
class DrawingSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The path is set before the store is made, so that the store starts on the temporary file.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    // The program's settings store, which also knows the unit words.
    settings_ = std::make_unique<CKVSettings>();
    ASSERT_TRUE(setting::kUseFieldMeasurements.Set(1));
    ASSERT_TRUE(setting::kTextHeight.Set(L"10 pts"));
    ASSERT_TRUE(setting::kImageTextHeight.Set(L"10 pts"));
  }

  // The profile path is static and would otherwise still point into the temporary tree after the
  // fixture is gone.
  void TearDown() override { fw::Profile::SetPath(L""); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;

  // Puts a square box on the named layer and adds the layer only if the drawing has none of that
  // name, so repeated calls do not make duplicates.
  static void AddBox(kDrawing& drawing, const wchar_t* layerName, SPoint centre, int size) {
    kLayer* layer = drawing.FindLayerByName(layerName);
    if (layer == nullptr) layer = drawing.AddLayer(std::wstring(layerName));
    layer->AddShape(std::make_unique<kCfWrap>(centre, size, size), 0);
  }

  // Gives 0 for a style without text, which no height expected in these tests equals, so a missing
  // text shows up as a failed comparison.
  static std::int32_t FontHeight(kStyle& style) {
    const ksText* text = style.Qry_Text();
    return text != nullptr ? text->Font.height : 0;
  }
};

TEST_F(DrawingSetupTest, KindComesFromTheFirstLayerRuleThatApplies) {
  struct Case {
    std::vector<const wchar_t*> layers;
    int kind;
  };
  // The order of the rules decides, not the order of the layers: "Person" comes second in the
  // first row and still gives 2. "Vehicle" matches no rule, so "Circuit" decides the second row.
  const Case cases[] = {{{L"Circuit", L"Person"}, 2},
                        {{L"Vehicle", L"Circuit"}, 4},
                        {{L"Milveh"}, 5},
                        {{L"Streets"}, 3},
                        {{L"person"}, 3},  // layer names compare exactly
                        {{}, 3}};
  for (const Case& c : cases) {
    kDrawing drawing(L"", kFeet);
    for (const wchar_t* name : c.layers) drawing.AddLayer(std::wstring(name));
    drawing.InitAfterCreate(L"Scene", 0);
    // The first name is only read when there is one, as the last row has no layers.
    EXPECT_EQ(drawing.Qry_SceneKind(), c.kind) << (c.layers.empty() ? L"" : c.layers[0]);
    EXPECT_EQ(drawing.GetName(), L"Scene");
  }
  kDrawing preset(L"", kFeet);
  preset.SetPropertyInt(kDrawing::kPropSceneKind, 5);
  // This layer would give kind 2, so the 5 below can only be the preset value.
  preset.AddLayer(std::wstring(L"Person"));
  preset.InitAfterCreate(L"Kept", 0);
  EXPECT_EQ(preset.Qry_SceneKind(), 5) << "a kind already set stays";
}

TEST_F(DrawingSetupTest, FormGetsNoDiagramSteps) {
  kDrawing form(L"", kFeet);
  auto* hearing =
      static_cast<kHearingLayer*>(form.AddLayer(std::make_unique<kHearingLayer>(L"Form Entry")));
  // The box lies well off the origin, so centring would move it. It goes onto the hearing layer,
  // which already has this name.
  AddBox(form, L"Form Entry", SPoint(5000, 7000), 1000);
  form.SetProperty(kDrawing::kPropIconLabel, L"Icon");
  const LRect before = form.Qry_BoundRect();
  // A turn of 90 degrees is asked for on purpose: a form has to ignore it.
  form.InitAfterCreate(L"Page", 90);
  EXPECT_EQ(form.Qry_SceneKind(), 1);
  EXPECT_EQ(form.Qry_BoundRect(), before) << "no centring, no turn";
  EXPECT_EQ(form.Qry_Scale().divisor, 120) << "no scale upgrade";
  EXPECT_EQ(form.Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u);
  // Clearing the icon label is not one of the diagram steps, so it happens for a form as well.
  EXPECT_TRUE(form.Qry_Property(kDrawing::kPropIconLabel).empty());
  EXPECT_FALSE(Heard(*hearing, L"CONFORM_STRIPES"));
}

TEST_F(DrawingSetupTest, DiagramIsRaisedCentredTurnedAndMarkedForItsTextHeight) {
  kDrawing drawing(L"", kFeet);
  auto* streets =
      static_cast<kHearingLayer*>(drawing.AddLayer(std::make_unique<kHearingLayer>(L"Streets")));
  // Off the origin and four times as wide as high, so that both the centring and the quarter turn
  // can be seen in the bounds.
  streets->AddShape(std::make_unique<kCfWrap>(SPoint(10000, 2000), 4000, 1000), 0);
  drawing.InitAfterCreate(L"Site", 90);
  EXPECT_EQ(drawing.Qry_Scale().divisor, 762);
  // 120 to 762 units per foot makes the box 25400 by 6350; a quarter turn stands it up.
  const LRect r = drawing.Qry_BoundRect();
  EXPECT_NEAR(r.right - r.left, 6350, 4);
  EXPECT_NEAR(r.top - r.bottom, 25400, 4);
  EXPECT_NEAR((r.left + r.right) / 2.0, 0, 2);
  EXPECT_NEAR((r.top + r.bottom) / 2.0, 0, 2);
  EXPECT_NE(drawing.Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u);
  EXPECT_TRUE(Heard(*streets, L"CONFORM_STRIPES"));
}

TEST_F(DrawingSetupTest, CoarseScalesAreRaisedWithinTheCoordinateLimit) {
  struct Case {
    kScale scale;
    // The box is centred on the origin, so this is also the largest coordinate the drawing reaches
    // before the scale is raised.
    std::int32_t extent;  // half the width of the drawing's one box
    kScale expected;
  };
  // Feet go up to 762 units and the ratio from 10 to 20; metres go up to 2500 and keep their
  // ratio. A divisor already above 762 and the mix of inches with metres stay as they are.
  const Case cases[] = {
      {kFeet, 1000, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)},
      {kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 50.0, 100), 1000,
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 50.0, 2500)},
      // 762 / 120 = 6.35: 1,400,000 would reach 8,890,000, beyond half of 16,777,216.
      {kFeet, 1400000, kFeet},
      {kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 1000), 1000,
       kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 1000)},
      {kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 10), 1000,
       kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 10)},
  };
  for (const Case& c : cases) {
    kDrawing drawing(L"", c.scale);
    AddBox(drawing, L"Streets", SPoint(0, 0), 2 * c.extent);
    // Called on its own, without the centring and turning that InitAfterCreate adds.
    drawing.UpgradeLayersAndScale();
    const kScale& s = drawing.Qry_Scale();
    EXPECT_EQ(s.divisor, c.expected.divisor) << c.extent;
    EXPECT_EQ(s.ratio, c.expected.ratio) << c.extent;
    EXPECT_EQ(s.paperUnit, c.expected.paperUnit);
  }
}

// With the setting on, a drawing with streets gets the layer and its "Sat Image" layer becomes
// "Map"; without streets neither happens.
TEST_F(DrawingSetupTest, FieldMeasurementsLayerFollowsTheSetting) {
  {
    kDrawing drawing(L"", kFeet);
    drawing.AddLayer(std::wstring(L"Sat Image"));
    drawing.UpgradeLayersAndScale();
    EXPECT_FALSE(drawing.HasLayer(L"Field Measurements")) << "only drawings with streets";
    EXPECT_TRUE(drawing.HasLayer(L"Sat Image"));
  }
  {
    kDrawing drawing(L"", kFeet);
    drawing.AddLayer(std::wstring(L"Streets"));
    drawing.AddLayer(std::wstring(L"Sat Image"));
    drawing.UpgradeLayersAndScale();
    kLayer* made = drawing.FindLayerByName(L"Field Measurements");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(drawing.HasLayer(L"Sat Image"));
    EXPECT_TRUE(drawing.HasLayer(L"Map"));
    viColor line;
    ASSERT_TRUE(made->GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, 0xFF0000);
    // Starts with a value other than the expected 1, so the check shows that the call filled it
    // in.
    std::uint16_t pattern = 9;
    ASSERT_TRUE(made->GetStyle().Qry_FillPattern(pattern));
    EXPECT_EQ(pattern, 1);
    const ksText* text = made->GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextColor.Color, 0xFF0000) << "text colour is the line colour";
    EXPECT_EQ(text->IncludeBits & (ksText::kIncludeFont | ksText::kIncludeAlignHorz |
                                   ksText::kIncludeAlignVert | ksText::kIncludeTextColor),
              ksText::kIncludeFont | ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert |
                  ksText::kIncludeTextColor);
    EXPECT_EQ(text->Font.height, FontHeight(drawing.GetStyle())) << "the drawing's font";
    EXPECT_EQ(text->AlignHorz, 1);
    EXPECT_EQ(text->AlignVert, 1);

    // The made layer takes a fixed text height with the drawing.
    drawing.SetProperty(kDrawing::kPropTextHeight, L"300");
    // The height is only applied while this flag is set and the font height is still negative, as
    // FixedTextHeightIsAppliedOnce shows.
    drawing.SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending, true);
    drawing.ApplyFixedTextHeight();
    EXPECT_EQ(FontHeight(drawing.GetStyle()), 300);
    EXPECT_EQ(FontHeight(made->GetStyle()), 300);
  }
  ASSERT_TRUE(setting::kUseFieldMeasurements.Set(0));
  // With the setting off, an empty measurements layer is removed, but one that holds a shape stays
  // so that no content is lost.
  for (const bool empty : {true, false}) {
    kDrawing drawing(L"", kFeet);
    drawing.AddLayer(std::wstring(L"Streets"));
    drawing.AddLayer(std::wstring(L"Field Measurements"));
    if (!empty) AddBox(drawing, L"Field Measurements", SPoint(0, 0), 500);
    drawing.UpgradeLayersAndScale();
    EXPECT_EQ(drawing.HasLayer(L"Field Measurements"), !empty);
  }
}

TEST_F(DrawingSetupTest, DefaultTextHeightSetting) {
  struct Case {
    const wchar_t* text;
    // Points give a negative height of 20 units each, with or without the word: 12 gives -240. A
    // length gives a positive height in drawing units: 1 ft is 120, and 0.001 ft would be 0.12 and
    // is raised to 1.
    std::int32_t height;  // 0: unchanged
  };
  // A foot is 120 units here; a length gives at least one unit.
  const Case cases[] = {{L"12", -240},     {L"0", 0},        {L"73", 0},     {L"10 pts", -200},
                        {L"14 pts", -280}, {L"nonsense", 0}, {L"1 ft", 120}, {L"0.001 ft", 1}};
  for (const Case& c : cases) {
    kDrawing drawing(L"", kFeet);
    // Read before the call, since rows such as "0", "73" and "nonsense" have to leave the height
    // as it was.
    const std::int32_t before = FontHeight(drawing.GetStyle());
    ASSERT_TRUE(setting::kTextHeight.Set(c.text));
    drawing.ApplyDefaultTextHeight();
    EXPECT_EQ(FontHeight(drawing.GetStyle()), c.height != 0 ? c.height : before) << c.text;
  }
  // An image drawing reads its own setting.
  ASSERT_TRUE(setting::kTextHeight.Set(L"12"));
  ASSERT_TRUE(setting::kImageTextHeight.Set(L"20"));
  kDrawing image(L"", kFeet);
  // Kind 10 makes the drawing read the image setting: 20 points give -400, while the other setting
  // would give -240.
  image.SetPropertyInt(kDrawing::kPropSceneKind, 10);
  image.ApplyDefaultTextHeight();
  EXPECT_EQ(FontHeight(image.GetStyle()), -400);
}

TEST_F(DrawingSetupTest, DefaultsWithoutSettings) {
  // The old store is destroyed before the path changes. Assigning the new one directly would build
  // it while the old one still exists.
  settings_.reset();
  fw::Profile::SetPath(tree_.WriteFile("empty.ini", ""));
  settings_ = std::make_unique<CKVSettings>();
  kDrawing drawing(L"", kFeet);
  // Checked before any set-up step: a new drawing already starts at -200, and InitAfterCreate has
  // to leave it there.
  EXPECT_EQ(FontHeight(drawing.GetStyle()), -200) << "ten points";
  drawing.AddLayer(std::wstring(L"Streets"));
  drawing.InitAfterCreate(L"Site", 0);
  EXPECT_EQ(FontHeight(drawing.GetStyle()), -200);
  EXPECT_TRUE(drawing.HasLayer(L"Field Measurements"));
}

TEST_F(DrawingSetupTest, FixedTextHeightIsAppliedOnce) {
  struct Case {
    // Negative means not fixed yet. A positive height such as 250 is kept, but the request still
    // counts as dealt with.
    std::int32_t fontHeight;
    const wchar_t* property;
    bool pending;
    std::int32_t expectHeight;
    // Not consumed when the flag is missing or the property gives no usable height, as with "",
    // "0" and "x"; the flag then stays as it was.
    bool consumed;  // property and flag cleared
  };
  const Case cases[] = {
      {-200, L"300", true, 300, true},    {250, L"300", true, 250, true},
      {-200, L"300", false, -200, false}, {-200, L"", true, -200, false},
      {-200, L"0", true, -200, false},    {-200, L"x", true, -200, false},
  };
  for (const Case& c : cases) {
    kDrawing drawing(L"", kFeet);
    fw::LogFont font = drawing.GetStyle().Qry_Text()->Font;
    font.height = c.fontHeight;
    drawing.GetStyle().Qry_Text()->SetFont(font);
    kLayer* measurements = drawing.AddLayer(std::wstring(L"Field Measurements"));
    fw::LogFont layerFont;
    InitDefaultLogFont(layerFont);
    layerFont.height = -160;
    measurements->GetStyle().GetOrAddText(layerFont, 1, 1)->SetFont(layerFont);
    drawing.SetProperty(kDrawing::kPropTextHeight, c.property);
    drawing.SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending, c.pending);

    drawing.ApplyFixedTextHeight();
    EXPECT_EQ(FontHeight(drawing.GetStyle()), c.expectHeight) << c.property;
    // The second row is consumed without being applied, so the measurements layer keeps its -160
    // there too.
    const bool applied = c.consumed && c.fontHeight < 0;
    EXPECT_EQ(FontHeight(measurements->GetStyle()), applied ? 300 : -160) << c.property;
    // The row with an empty property reads as empty either way, so it is allowed for separately.
    EXPECT_EQ(drawing.Qry_Property(kDrawing::kPropTextHeight).empty(),
              c.consumed || c.property[0] == 0);
    EXPECT_EQ(drawing.Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending) != 0,
              c.pending && !c.consumed)
        << c.property;
  }
}

TEST_F(DrawingSetupTest, FormHelperAndFormTest) {
  kDrawing drawing(L"", kFeet);
  kFormHelper& helper = drawing.GetFormHelper();
  // The same address twice shows that the helper is made once and kept by the drawing.
  EXPECT_EQ(&drawing.GetFormHelper(), &helper);
  EXPECT_EQ(&helper.Owner(), &drawing);
  EXPECT_TRUE(helper.RowHelpers().empty());

  struct Case {
    const wchar_t* kind;
    bool form;
  };
  // Only "1" counts as a form here; an empty text, a text that is no number and "10", which merely
  // starts with a 1, do not.
  const Case cases[] = {{L"", false}, {L"abc", false}, {L"1", true}, {L"2", false}, {L"10", false}};
  for (const Case& c : cases) {
    drawing.SetProperty(kDrawing::kPropSceneKind, c.kind);
    EXPECT_EQ(drawing.Qry_IsForm(), c.form) << c.kind;
  }
}

}  // namespace
}  // namespace model_drawing_drawing_setup_test
