// The property bar built for real shapes: which controls a selection's panel gets (its class
// element, "multiple", the "generic" fallback), their ids and prompts, the caption of the shape
// names, and the icons of the flip buttons.
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "PropBarFixture.h"
#include "attribedit/PropBarMessages.h"

namespace attribedit_engine_build_test {
namespace {

using test::PropBarTest;

// Asks the engine's own list of built ids, so a control that was filtered out or hidden by the
// mask counts as absent.
bool Has(const kSAEngine& engine, unsigned id) {
  const auto& ids = engine.ControlIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Searches the whole widget tree below the panel. The texts are copies, so they stay valid after
// the panel is rebuilt; callers count matches and do not rely on the order.
std::vector<std::wstring> Labels(const kSAEngine& engine) {
  std::vector<std::wstring> texts;
  for (const QLabel* label : engine.Widget()->findChildren<QLabel*>())
    texts.push_back(label->text().toStdWString());
  return texts;
}

TEST_F(PropBarTest, OneRectangleGetsItsClassPanel) {
  kSAEngine& engine = Build({first_});
  // The key keeps its mixed case here, while the descriptions label the class "kcfwrap" and item
  // selection compares exactly, so the key has to be lowercased before the lookup.
  EXPECT_EQ(engine.ClassKeys(), std::vector<std::wstring>{L"kCfWrap"});
  for (const unsigned id : {4228u, 4225u, 4232u, 4572u, 4223u, 4094u, 4150u, 4076u, 4077u, 4064u,
                            4065u, 4072u, 4073u, 4682u, 4683u, 4687u, 4686u, 4674u})
    EXPECT_TRUE(Has(engine, id)) << id;
  // A rectangle's dimensions have no radius: neither its field nor its prompt.
  EXPECT_FALSE(Has(engine, 4070));
  // A prompt is a separate label, so a missing field alone would not show that its prompt is gone
  // too.
  const std::vector<std::wstring> labels = Labels(engine);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"Radius:"), 0);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"Width:"), 1);
  EXPECT_TRUE(engine.UnknownKeys().empty());
}

TEST_F(PropBarTest, TwoShapesOfOneClassGetTheMultiplePanel) {
  kSAEngine& engine = Build({first_, second_});
  EXPECT_TRUE(Has(engine, 4228));
  EXPECT_TRUE(Has(engine, 4682));
  EXPECT_FALSE(Has(engine, 4076));
  EXPECT_FALSE(Has(engine, 4072));
  // Several shapes share no type tag, even when both are rectangles, so items that require a
  // particular tag are left out.
  EXPECT_TRUE(engine.TypeTag().empty());
}

// The class element exists, but its single item asks for a circle and the shape is a rectangle.
// The empty result leads to "generic", whose text_height is control 4683.
TEST_F(PropBarTest, AClassWhoseItemsAllFilterOutFallsBackToGeneric) {
  globals_->propBarXml =
      L"<bar><class><label>kcfwrap</label><item fs=\"circle\"><id>line_width</id></item></class>"
      L"<class><label>generic</label><item width=\"30\"><id>text_height</id></item></class></bar>";
  kSAEngine& engine = Build({first_});
  EXPECT_FALSE(Has(engine, 4228));
  EXPECT_TRUE(Has(engine, 4683));
}

// The bad key comes first on purpose of the check: line_width after it must still become control
// 4228.
TEST_F(PropBarTest, AnUnknownKeyBuildsNothingAndIsReported) {
  globals_->propBarXml =
      L"<bar><class><label>kcfwrap</label><item width=\"30\"><id>line_wide</id><textp>W</textp>"
      L"</item><item width=\"30\"><id>line_width</id></item></class></bar>";
  kSAEngine& engine = Build({first_});
  EXPECT_EQ(engine.UnknownKeys(), std::vector<std::wstring>{L"line_wide"});
  EXPECT_TRUE(Has(engine, 4228));
}

TEST_F(PropBarTest, WithoutADescriptionThePanelStaysEmpty) {
  globals_->propBarXml.clear();
  kSAEngine& engine = Build({first_});
  // The generic fallback comes from the same description, so without one there is nothing to fall
  // back to; the engine itself is still created.
  EXPECT_FALSE(engine.DescriptionLoaded());
  EXPECT_TRUE(engine.ControlIds().empty());
}

TEST_F(PropBarTest, TheHideMaskSuppressesItsControls) {
  // Property 4 holds the mask as decimal text: 3 sets the two lowest bits, one for control 4228
  // and one for 4223.
  Shape(first_).SetProperty(4, L"3");  // line width and line pattern
  kSAEngine& engine = Build({first_});
  EXPECT_EQ(engine.HideMask(), 3u);
  EXPECT_FALSE(Has(engine, 4228));
  EXPECT_FALSE(Has(engine, 4223));
  EXPECT_TRUE(Has(engine, 4094));
  // 8388608 is the single bit 1 << 23. It replaces the earlier mask, so the line width comes back.
  Shape(first_).SetProperty(4, L"8388608");  // every dimension field
  // Build destroys the previous engine, so the earlier reference must not be used from here on.
  kSAEngine& dims = Build({first_});
  EXPECT_FALSE(Has(dims, 4076));
  EXPECT_TRUE(Has(dims, 4228));
}

// The caption depends on the formDesignerEnabled callback; when it is null, no caption control is
// built.
TEST_F(PropBarTest, TheCaptionNamesTheShapes) {
  globals_->formDesignerEnabled = [] { return true; };
  // The names are the shapes' kind names.
  const std::wstring name = Shape(first_).Qry_Name();
  ASSERT_FALSE(name.empty());
  kSAEngine& two = Build({first_, second_});
  ASSERT_NE(two.Control(kSAEngine::kCaptionId), nullptr);
  std::vector<std::wstring> labels = Labels(two);
  // With several shapes each name is followed by a space and equal names are repeated, as in
  // "Shapes: A ,A "; a single shape's name has no trailing space.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"Shapes: " + name + L" ," + name + L" "), 1);
  kSAEngine& one = Build({first_});
  labels = Labels(one);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"Shape: " + name), 1);
  globals_->formDesignerEnabled = nullptr;
  EXPECT_EQ(Build({first_}).Control(kSAEngine::kCaptionId), nullptr);
}

// The angle is taken modulo 180 degrees and rounded to the nearest of twelve steps, icons 3010 to
// 3021. 200 becomes 20, step 1, icon 3011; -90 becomes 90, step 6, icon 3016; 359.8 becomes 179.8,
// which rounds to step 12 and wraps to 3010. 7 and 8 lie on either side of the 7.5 degree
// boundary.
TEST(PropBarIcons, FlipButtonsShowTheDirectionInFifteenDegreeSteps) {
  constexpr double kDegree = 3.141592653589793 / 180.0;
  struct Case {
    double degrees;
    int icon;
  };
  for (const Case& c :
       {Case{100, 3017}, Case{200, 3011}, Case{359.8, 3010}, Case{0, 3010}, Case{7, 3010},
        Case{8, 3011}, Case{180, 3010}, Case{172, 3021}, Case{-90, 3016}, Case{720 + 45, 3013}}) {
    EXPECT_EQ(kSAEngine::DirectionIconId(c.degrees * kDegree), c.icon) << c.degrees;
  }
}

}  // namespace
}  // namespace attribedit_engine_build_test
