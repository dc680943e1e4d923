// A test page of form items in the drawing editor (design captions of outline-less items, an item
// with an outline) and in the form entry window (validation fills for rules 0, 32 and 48, a
// prompt, a read-only required item), rendered into an image compared with a reviewed golden.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <vector>

#include "forms/FormItem.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace forms_form_item_page_test {
namespace {

namespace fs = std::filesystem;

// The canvas size also sets the vertical flip of the mapping and the comparison figure at the end,
// so changing it needs a new golden.
constexpr int kWidth = 800;
constexpr int kHeight = 420;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "formitems.png";
}

// Value initialisation zeroes the fields that are not set here; wcscpy needs room in faceName for
// five letters and the terminator.
fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// The tables below fill this aggregate by position. Swapping the two trailing bools, or two of the
// strings, would still compile and quietly change the picture.
struct ItemLook {
  SPoint centre;
  const wchar_t* name;
  const wchar_t* label;
  const wchar_t* xmlPath;
  const wchar_t* text;
  const wchar_t* prompt;
  const wchar_t* rule;
  bool outline;
  bool readOnly;
};

// Turns one table row into an item 300 wide and 60 high around its centre. Ownership goes to the
// caller, which hands the item to the layer.
std::unique_ptr<formItem> Item(const ItemLook& look) {
  auto item = std::make_unique<formItem>(kRect(look.centre, 300, 60, 0.0), look.name);
  kStyle& style = item->GetStyle();
  style.SetNoFill();
  if (look.outline) {
    style.SetLineColorRgb(0x000000, 0);
  } else {
    // Without an outline the line colour is kNone rather than a pale colour, so only the drawing
    // mode can show where the item lies.
    style.SetLineColor(viColor(viColor::kNone, 0));
  }
  ksText* text = style.GetOrAddText(Arial(16), ksText::kAlignLeft, ksText::kAlignTop);
  text->SetFont(Arial(16));
  text->SetText(look.text);
  item->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  item->SetProperty(formItem::kPropLabel, look.label);
  item->SetProperty(formItem::kPropXmlPath, look.xmlPath);
  item->SetProperty(formItem::kPropPromptText, look.prompt);
  item->SetProperty(formItem::kPropValidationRule, look.rule);
  if (look.readOnly) item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  return item;
}

class FormItemPage : public ::testing::Test {
 protected:
  // The ini file has to be written and its path set before the settings object is built and before
  // the test refreshes its globals. Colours are plain decimal, for example 15790320 is 0xF0F0F0.
  void SetUp() override {
    fw::RegisterRuntimeClass(formItem::StaticClass());
    // Distinct fills, so that each rule shows its own colour.
    fw::Profile::SetPath(tree_.WriteFile("app.ini",
                                         "[Colors]\n"
                                         "FormItemBgRequiredNo=15790320\n"
                                         "FormItemBgRequiredYes=16769216\n"
                                         "FormItemBgIfInvalidWarning=10092543\n"
                                         "FormItemBgIfInvalidError=10066431\n"
                                         "FormItemFgPrompt=10053171\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Declared before settings_, so it is destroyed after it and the ini file outlives the settings
  // object.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(FormItemPage, ImageMatchesTheReviewedGolden) {
  kGlobals globals;
  globals.RefreshIniSettings();
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16);
  kWrkBk workbook;
  auto owned = std::make_unique<kDrawing>(L"Form", scale);
  // The raw pointer is taken first because owned is empty once the workbook has the drawing.
  kDrawing* page = owned.get();
  kLayer* layer = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  workbook.AppendScene(std::move(owned));

  // Left column: the drawing editor.
  const ItemLook design[] = {
      {SPoint(200, 360), L"A", L"A", L"/C/A", L"", L"", L"", false, false},
      {SPoint(200, 270), L"Speed", L"Vehicle speed", L"", L"", L"", L"", false, false},
      {SPoint(200, 180), L"", L"Only a label", L"", L"", L"", L"", false, false},
      {SPoint(200, 90), L"Outlined", L"Outlined", L"/C/O", L"shown text", L"", L"", true, false},
  };
  // Right column: the form entry window.
  const ItemLook entry[] = {
      {SPoint(600, 380), L"R0", L"R0", L"", L"rule 0", L"", L"0", false, false},
      {SPoint(600, 300), L"R32", L"R32", L"", L"rule 32", L"", L"32", false, false},
      {SPoint(600, 220), L"R48", L"R48", L"", L"", L"", L"48", false, false},
      {SPoint(600, 140), L"Make", L"Make", L"", L"", L"Enter the make", L"0", true, false},
      {SPoint(600, 60), L"Locked", L"Locked", L"", L"", L"never shown", L"48", false, true},
  };
  std::vector<formItem*> designItems;
  std::vector<formItem*> entryItems;
  // Keeps a raw pointer to draw with later and gives the item itself to the layer. All nine items
  // share that one layer; only the two vectors tell the modes apart.
  const auto add = [layer](const ItemLook& look, std::vector<formItem*>& items) {
    std::unique_ptr<formItem> item = Item(look);
    items.push_back(item.get());
    layer->AddShape(std::move(item), 0);
  };
  for (const ItemLook& look : design) add(look, designItems);
  for (const ItemLook& look : entry) add(look, entryItems);

  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    // The background is painted before the mapping is flipped, with the rectangle given as the
    // full image size.
    device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    SDC sdc(*device, scale, 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    // Window and viewport extents of 1 and -1 turn y upwards from the bottom edge: y = 360 lands
    // on pixel row 420 - 360 = 60, so larger y values are higher in the image.
    device->SetViewportOrg(0, kHeight);
    // Runs after the last mapping call, so that what is saved is the flipped mapping.
    sdc.SaveMapping();
    device->SetBkMode(fw::kTransparent);
    sdc.workbook = &workbook;
    sdc.sceneId = page->Qry_Id();
    sdc.editorDisplay = 1;
    // Items are drawn one by one instead of through the page, since each group needs its own
    // display flag.
    for (formItem* item : designItems) item->Rira(sdc);
    // The editor flag is cleared before the form flag is set, so the two modes are never on
    // together.
    sdc.editorDisplay = 0;
    sdc.formDisplay = 1;
    for (formItem* item : entryItems) item->Rira(sdc);
    // Drawing is flushed and the device closed at the end of this block, before the image is
    // compared.
    device->Flush();
  }
  // The last argument is 800 * 420 / 500 = 672, so it scales with the image area.
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "formitems.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace forms_form_item_page_test
