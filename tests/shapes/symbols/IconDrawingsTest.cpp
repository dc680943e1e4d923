// The workbook's icon drawings: "*Icons*" with one bound icon layer, of the scenes' icons for a
// symbol set, of a folder's images for the "Pictures" book.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace shapes_symbols_icon_drawings_test {
namespace {

// Checks the drawing that BuildIconsDrawing makes, in one test from a workbook's scenes and in the
// other from image files in a folder. Each test prepares the source, asks for the drawing and
// passes it to IconLayer, which checks the drawing's name and its single layer and hands that
// layer back for a closer look at the icons.
class IconDrawingsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  static kIconLayerEx& IconLayer(kDrawing& drawing) {
    // EXPECT is used here because the ASSERT macros return without a value and so do not compile
    // in a function that returns one.
    EXPECT_EQ(drawing.GetName(), L"*Icons*");
    EXPECT_EQ(drawing.Layers().GetCount(), 1u);
    auto* layer = dynamic_cast<kIconLayerEx*>(drawing.Layers().Members().front().get());
    EXPECT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), L"IconLayer1");
    return *layer;
  }
};

TEST_F(IconDrawingsTest, ASymbolSetGetsOneIconOfEachSceneInOrder) {
  kWrkBk workbook;
  for (const wchar_t* name : {L"Tree", L"Hedge", L"Pond"}) {
    auto scene = std::make_unique<kDrawing>(name, kScale(1, 1, 1.0, 1));
    scene->SetAttachedShape(
        std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 20, 30, 0})));
    // Each scene gets its own value in property 7. The icons are read back by the same property,
    // which tells both which scene an icon stands for and where it comes in the order.
    scene->SetProperty(7, std::wstring(L"c:\\sets\\") + name);
    workbook.AppendScene(std::move(scene));
  }
  workbook.FindSceneByName(L"Hedge")->SetProperty(kWrkBk::kPropDescription, L"Low~hedge");
  ksText style;
  std::unique_ptr<kDrawing> icons = workbook.BuildIconsDrawing(60, 20, style);
  ASSERT_NE(icons, nullptr);
  EXPECT_NE(icons->GetStyle().Qry_Text(), nullptr);
  kIconLayerEx& layer = IconLayer(*icons);
  EXPECT_EQ(layer.Workbook(), &workbook);
  ASSERT_EQ(layer.Manager().GetCount(), 3u);
  std::vector<std::wstring> paths;
  for (const auto& icon : layer.Manager().Members()) paths.push_back(icon->Qry_Property(7));
  EXPECT_EQ(paths,
            (std::vector<std::wstring>{L"c:\\sets\\Tree", L"c:\\sets\\Hedge", L"c:\\sets\\Pond"}));
}

TEST_F(IconDrawingsTest, ThePicturesBookTakesTheImagesOfThePicturesFolder) {
  test::TempTree tree;
  tree.MakeDir("Pictures");
  // Written b before a, so the order of the icons cannot pass by simply following the order of
  // writing.
  for (const char* name : {"b.bmp", "a.bmp"}) {
    CISImageEx image;
    ASSERT_EQ(image.Allocate(6, 3, 24), CISImageEx::kOk);
    ASSERT_EQ(image.FillWhite(), CISImageEx::kOk);
    ASSERT_EQ(image.SaveToFile(tree.Path(std::string("Pictures/") + name), CISImageEx::kKindBmp),
              CISImageEx::kOk);
  }
  // Has to be in place before BuildIconsDrawing runs, because the folder is found through this
  // variable.
  test::EnvVar pictures{"XDG_PICTURES_DIR", tree.Root().string() + "/Pictures"};
  kWrkBk workbook;
  // The name alone sends the workbook to the folder. It has no scenes, so the two icons can only
  // come from the two files.
  workbook.SetName(L"Pictures");
  ksText style;
  std::unique_ptr<kDrawing> icons = workbook.BuildIconsDrawing(30, 20, style);
  ASSERT_NE(icons, nullptr);
  kIconLayerEx& layer = IconLayer(*icons);
  EXPECT_EQ(layer.Workbook(), &workbook);
  EXPECT_EQ(layer.GetLayerFlags() & kIconLayer::kFlagLinkEvidence, kIconLayer::kFlagLinkEvidence);
  ASSERT_EQ(layer.Manager().GetCount(), 2u);
  // The first image of the listing is index 0, the last member.
  EXPECT_EQ(layer.Manager().Members().back()->Qry_Property(kIconLayer::kPropLabel), L"a");
}

}  // namespace
}  // namespace shapes_symbols_icon_drawings_test
