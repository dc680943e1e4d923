// One form page of check boxes, light sequences and highlight regions painted through the page's
// own passes: the form entry window on the left, print on the right.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "forms/FormsInstall.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "support/UprightMapping.h"
#include "TestTreePaths.h"

namespace forms_items_items_page_test {
namespace {

namespace fs = std::filesystem;

// Each pass gets one half of an 840 by 520 pixel image: the entry window starts at x = 0 and print
// at x = 420.
constexpr int kHalf = 420;
constexpr int kWidth = 2 * kHalf;
constexpr int kHeight = 520;

std::uint16_t Lamp(std::uint8_t shape, std::uint8_t colour) {
  return fiLtSeq::MakeLamp(shape, colour);
}

TEST(ItemsPage, EntryAndPrintMatchTheReviewedGolden) {
  InstallFormItems();
  // Every string id resolves to an empty string, so wording from a string table cannot change the
  // image. The provider stays set until it is cleared after painting.
  fw::StringTable::SetProvider([](unsigned) -> std::optional<std::wstring> { return L""; });
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16);
  kWrkBk workbook;
  auto owned = std::make_unique<kDrawing>(L"Form", scale);
  owned->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kLayer* layer = owned->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  // The page is still needed for painting after owned has been moved from, so its address is kept
  // here; the workbook must outlive it.
  kDrawing* page = owned.get();
  workbook.AppendScene(std::move(owned));

  // Highlight regions under the boxes: the left one lit, the right one off.
  for (int column = 0; column < 2; ++column) {
    // A rectangle is given by its centre: the regions span x 5 to 205 and 215 to 415, inside the
    // 420 pixels of one half, and y 365 to 515, which takes in both rows of boxes.
    auto region = std::make_unique<fiHighlightRgn>(
        kRect(SPoint{105 + column * 210, 440}, 200, 150, 0.0), L"Region");
    // Without an outline only the fill tells the lit region from the other.
    region->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    if (column == 0) {
      region->GetStyle().SetFillRgb(0xA0FFFF, ksFill::kSolid, 0);
    } else {
      region->GetStyle().SetNoFill();
    }
    layer->AddShape(std::move(region), 0);
  }
  // Check boxes: cross, circle and ellipse, unticked and ticked; the lower row read-only.
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 6; ++column) {
      auto box = std::make_unique<fiCBox>(
          kRect(SPoint{40 + column * 66, 470 - row * 56}, 40, 40, 0.0), L"Box");
      // Columns pair up by behaviour and odd ones are ticked: column 3 gives 3 / 2 = 1, the
      // circle, with its tick set.
      box->SetProperty(fiCBox::kPropCboxBehavior, std::to_wstring(column / 2));
      box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, column % 2 == 1);
      box->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, row == 1);
      layer->AddShape(std::move(box), 0);
    }
  }
  // Light sequences in the three layouts, every lamp shape and colour.
  struct Sequence {
    kRect rect;
    std::uint8_t layout;
    std::vector<std::uint16_t> lamps;
  };
  // The lowest region ends at y = 365 and these rectangles reach at most y = 320, so the sequences
  // stay clear of the regions and boxes.
  const Sequence sequences[] = {
      {kRect(SPoint(50, 170), 80, 300, 0.0),
       fiLtSeq::kLayoutColumn,
       {Lamp(0, 3), Lamp(1, 2), Lamp(2, 1), Lamp(3, 0), Lamp(4, 3), Lamp(5, 2)}},
      {kRect(SPoint(260, 260), 300, 100, 0.0),
       fiLtSeq::kLayoutRow,
       {Lamp(0, 1), Lamp(1, 3), Lamp(3, 2), Lamp(5, 1), Lamp(0, 0)}},
      {kRect(SPoint(260, 100), 260, 160, 0.0),
       fiLtSeq::kLayoutCluster,
       {Lamp(0, 3), Lamp(0, 2), Lamp(2, 1), Lamp(0, 0), Lamp(4, 1)}},
  };
  for (const Sequence& s : sequences) {
    auto lights = std::make_unique<fiLtSeq>(s.rect, L"Signal");
    lights->layout = s.layout;
    lights->lamps = s.lamps;
    lights->GetStyle().SetFillRgb(0x303030, ksFill::kSolid, 0);
    // Layout and lamps are plain fields set after construction, so the visuals are rebuilt once
    // both hold their final values.
    lights->Rebuild();
    layer->AddShape(std::move(lights), 0);
  }

  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    SDC sdc(*device, scale, 1);
    sdc.workbook = &workbook;
    sdc.sceneId = page->Qry_Id();
    for (const bool print : {false, true}) {
      test::MapUpright(*device, sdc, kHeight, print ? kHalf : 0);
      // The display kind and the print state change together with the origin, so the second pass
      // inherits nothing from the entry window.
      sdc.formDisplay = print ? 0 : 1;
      device->SetPrinting(print);
      if (print) {
        page->RiraForPrint(sdc);
      } else {
        page->Rira(sdc);
      }
    }
    device->SetPrinting(false);
    device->Flush();
  }
  // The provider would otherwise stay in place for tests that run later in the same process.
  fw::StringTable::SetProvider(nullptr);
  test::TempTree tree;
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "formitems-page.png";
  // The last argument scales with the image: 840 * 520 / 500 is 873 in integer arithmetic.
  EXPECT_TRUE(test::ImageMatchesGolden(image, golden, tree.Root() / "formitems-page.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace forms_items_items_page_test
