// The drawing's size properties before editing: the diagram view that shows it, measured on its
// page's scale in inches, or the photo page's size for an image drawing, else unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_size_properties_test {
namespace {

constexpr std::uint16_t kPropWidth = 1008;
constexpr std::uint16_t kPropHeight = 1009;

class DrawingSizePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
  }

  // A form page of the scale whose "Form Entry" layer holds a diagram view named as given
  // that shows the scene; answers the view.
  static kShape* FormWithView(kWrkBk& workbook, const kScale& scale, const std::wstring& view,
                              const std::wstring& scene) {
    auto page = std::make_unique<kDrawing>(L"Page", scale);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    kLayer* entry = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    kShape* shown = Add(*entry, Named<fiDrView>(view, {{kWrkBk::kPropLinkScene, scene}}));
    workbook.AppendScene(std::move(page));
    return shown;
  }
};

TEST_F(DrawingSizePropertiesTest, TheLinkedViewGivesTheSizeInInches) {
  struct Case {
    const char* name;
    kScale scale;
    double inchesPerUnit;
  };
  const std::vector<Case> cases = {
      {"inches", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 10), 1.0},
      {"feet", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 10), 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    const kShape* view = FormWithView(workbook, c.scale, L"Diagram", L"Scene");
    kDrawing scene(L"Scene", c.scale);
    scene.UpdateSizeProperties(nullptr, &workbook);
    const LRect bound = view->Qry_BoundRect();
    const double width = (bound.right - bound.left) / 10.0 * c.inchesPerUnit;
    const double height = (bound.top - bound.bottom) / 10.0 * c.inchesPerUnit;
    EXPECT_NEAR(std::stod(scene.Qry_Property(kPropWidth)), width, 0.006);
    EXPECT_NEAR(std::stod(scene.Qry_Property(kPropHeight)), height, 0.006);
    // Two decimals.
    const std::wstring text = scene.Qry_Property(kPropWidth);
    EXPECT_EQ(text.size() - text.find(L'.'), 3u) << std::string(text.begin(), text.end());
  }
}

TEST_F(DrawingSizePropertiesTest, WithoutALinkedViewOnlyAnImageDrawingTakesThePhotoSize) {
  kWrkBk workbook;
  FormWithView(workbook, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 10), L"Diagram",
               L"Other");
  struct Case {
    const char* name;
    int kind;
    std::wstring width;
    std::wstring height;
  };
  // No document: no photo page, 5 by 4 inches.
  const std::vector<Case> cases = {
      {"image drawing", kDrawing::kKindImagePage, L"5.00", L"4.00"},
      {"diagram", 3, L"7", L"8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing scene(L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 10));
    scene.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    scene.SetProperty(kPropWidth, L"7");
    scene.SetProperty(kPropHeight, L"8");
    scene.UpdateSizeProperties(nullptr, &workbook);
    EXPECT_EQ(scene.Qry_Property(kPropWidth), c.width);
    EXPECT_EQ(scene.Qry_Property(kPropHeight), c.height);
  }
}

}  // namespace
}  // namespace model_drawing_drawing_size_properties_test
