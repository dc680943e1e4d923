// The highlight region: colour from a formula, style from a linked item, painting by context and
// its context menu.
#include <memory>
#include <string>

#include "forms/FormItemFixture.h"
#include "forms/items/fiHighlightRgn.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/figure/CfPolyg.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"

namespace forms_items_highlight_region_test {
namespace {

// The image is filled with this before each painting, so a centre pixel that still has it shows
// that the region painted nothing there.
constexpr std::uint32_t kBlank = 0xFFFFFF;

// Region makes a region whose formula has already been evaluated, and CentrePixel tells what a
// given way of painting leaves at its centre. Regions stay on the layer until a test removes them.
class HighlightRegion : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiHighlightRgn::StaticClass());
  }

  fiHighlightRgn* Region(const std::wstring& formula) {
    fiHighlightRgn* region = Add<fiHighlightRgn>(L"Alarm");
    // Without a line, what shows in the image comes from the fill that the formula controls.
    region->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    region->SetProperty(formItem::kPropFormula, formula);
    kParentResources resources = Resources();
    std::wstring error;
    EXPECT_TRUE(region->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
    // Recalc works on the prepared formula, so this order matters. It turns the value into the
    // region's fill, or takes the fill away.
    region->Recalc(&resources);
    return region;
  }

  // The pixel at the region's centre after the painting.
  template <typename Paint>
  std::uint32_t CentrePixel(fiHighlightRgn& region, Paint paint) {
    fw::DeviceContext& device = *sdc_->Dc();
    device.FillSolidRect(fw::Rect{-1000, -1000, 1000, 1000}, kBlank);
    paint(region);
    device.Flush();
    // The bounds are in logical units, so their centre is converted to device pixels before it is
    // looked up. The mask keeps the 24 colour bits.
    const LRect bounds = region.Qry_BoundRect();
    return image_->Pixel(sdc_->LPtoDPX((bounds.left + bounds.right) / 2),
                         sdc_->LPtoDPY((bounds.top + bounds.bottom) / 2)) &
           0xFFFFFF;
  }
};

TEST_F(HighlightRegion, FormulaValuesColourTheRegionOrTurnItOff) {
  struct Case {
    const wchar_t* formula;
    bool lit;
    const wchar_t* shown;
  };
  // The lowest byte is red, while the shown text begins with red. So 65280, which is 0x00FF00, is
  // green, and 0x123456 reads backwards as #563412. An empty result turns the region off, unlike
  // text that is no number, which gives black.
  const Case cases[] = {
      {L"=255", true, L"#FF0000"},      {L"=65280", true, L"#00FF00"},
      {L"=1193046", true, L"#563412"},   // 0x123456: red in the low byte
      {L"=\"warm\"", true, L"#000000"},  // not a number reads as 0
      {L"=concat(\"\")", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.formula));
    fiHighlightRgn* region = Region(c.formula);
    EXPECT_EQ(region->Qry_IsLit(), c.lit);
    EXPECT_EQ(region->GetDisplayText(nullptr), c.shown);
    layer_->RemoveShape(region->Qry_Id());
  }
  // A lit region turned off again.
  kParentResources resources = Resources();
  std::wstring error;
  auto fresh = std::make_unique<fiHighlightRgn>(kRect(SPoint{0, 0}, 100, 40, 0.0), L"Off");
  // The region starts with a red fill that no formula set, so Recalc has to take away a fill that
  // is already there.
  fresh->GetStyle().SetFillRgb(255, ksFill::kSolid, 0);
  fresh->SetProperty(formItem::kPropFormula, L"=concat(\"\")");
  ASSERT_TRUE(fresh->PrepareFormula(&resources, error));
  fresh->Recalc(&resources);
  EXPECT_FALSE(fresh->Qry_IsLit());
  EXPECT_EQ(fresh->GetDisplayText(nullptr), L"");
}

TEST_F(HighlightRegion, PaintingByContext) {
  struct Case {
    bool lit;
    int context;  // 0 entry window, 1 print, 2 designer
    bool underlay;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      // Lit regions paint under the items in entry and print, never in the main pass there.
      {true, 0, true, 0x0000FF},
      {true, 1, true, 0x0000FF},
      {true, 0, false, kBlank},
      {false, 0, true, kBlank},
      {false, 1, true, kBlank},
      {true, 2, true, kBlank},
      // The designer draws the region as a form item in the main pass, lit or not.
      {true, 2, false, 0x0000FF},
  };
  sdc_->workbook = &workbook_;
  sdc_->sceneId = page_->Qry_Id();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.context) + (c.lit ? " lit" : " off") +
                 (c.underlay ? " underlay" : " main"));
    // 16711680 is 0xFF0000, blue in the high byte. Image pixels have blue in the low byte, hence
    // the expected 0x0000FF.
    fiHighlightRgn* region = Region(c.lit ? L"=16711680" : L"=concat(\"\")");  // blue
    // The context is made of three separate flags. They are set anew in each case, so that none
    // stays on from the case before.
    sdc_->formDisplay = c.context == 0 ? 1 : 0;
    sdc_->editorDisplay = c.context == 2 ? 1 : 0;
    sdc_->Dc()->SetPrinting(c.context == 1);
    const std::uint32_t pixel = CentrePixel(*region, [&](fiHighlightRgn& item) {
      if (c.underlay) {
        item.RiraUnderlay(*sdc_);
      } else {
        item.Rira(*sdc_);
      }
    });
    EXPECT_EQ(pixel, c.pixel);
    // Without this the regions of earlier cases would pile up on the layer under the same name.
    layer_->RemoveShape(region->Qry_Id());
  }
  sdc_->Dc()->SetPrinting(false);
}

TEST_F(HighlightRegion, ALinkedItemLendsItsStyleUntilItsPageChanges) {
  auto owned = std::make_unique<kDrawing>(L"Source", scale_);
  kLayer* entry = owned->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  // The plain pointers to the page and the item are taken before ownership moves to the workbook
  // and the layer, because the test changes both later.
  kDrawing* source = owned.get();
  workbook_.AppendScene(std::move(owned));
  auto lender = std::make_unique<formItem>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Status");
  lender->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  formItem* status = lender.get();
  entry->AddShape(std::move(lender), 0);

  fiHighlightRgn* region = Add<fiHighlightRgn>(L"Mirror");
  region->SetProperty(formItem::kPropLinkItem, L"Status");
  region->SetProperty(formItem::kPropLinkScene, L"Source");
  kParentResources resources = Resources();
  // The lender is found by page name and item name, and its fill is copied. Its id is kept in
  // linkCacheId.
  region->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(region->GetDisplayText(nullptr), L"#00FF00");
  EXPECT_EQ(region->linkCacheId, status->Qry_Id());
  // Until the source page changes, the remembered style stays.
  status->GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
  region->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(region->GetDisplayText(nullptr), L"#00FF00");
  source->History().SetChangeCounter(source->History().Qry_ChangeCounter() + 1);
  region->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(region->GetDisplayText(nullptr), L"#FF0000");
  // A missing page or item leaves the style.
  region->SetProperty(formItem::kPropLinkScene, L"Nowhere");
  region->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(region->GetDisplayText(nullptr), L"#FF0000");
}

TEST_F(HighlightRegion, TheContextMenuAddsPolygonCommandsOnlyToPolygons) {
  fiHighlightRgn* box = Add<fiHighlightRgn>(L"Box");
  fiHighlightRgn* shape = Add<fiHighlightRgn>(L"Shape");
  // The first vertex lies at (0, 0), exactly where the click lands, so the vertex command comes
  // first in the menu.
  shape->ReplaceFigure(std::make_unique<cfPolyg>(
      Quad{SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)}));
  for (fiHighlightRgn* region : {box, shape}) {
    // The two regions share the context, so commands left from one would be counted for the other.
    context_.popupItems.clear();
    auto machine = Machine(*region);
    event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(0, 0), SPoint(0, 0));
    EXPECT_EQ(region->Ntfy_mouseClick(click, *machine), 1);
    EXPECT_EQ(context_.popupMenu, fiHighlightRgn::kContextMenu);
    if (region == box) {
      EXPECT_TRUE(context_.popupItems.empty());
    } else {
      ASSERT_FALSE(context_.popupItems.empty());
      EXPECT_EQ(context_.popupItems[0].commandId, 33140u);  // on a vertex: "Edit Vertex"
    }
  }
}

TEST_F(HighlightRegion, AFormPagePaintsItsRegionsUnderTheItems) {
  sdc_->formDisplay = 1;
  sdc_->workbook = &workbook_;
  sdc_->sceneId = page_->Qry_Id();
  fiHighlightRgn* region = Region(L"=16711680");
  // The region passed in is ignored: the whole page is painted, to show that the page itself runs
  // the underlay pass.
  const auto paintPage = [this](fiHighlightRgn& /*item*/) { page_->Rira(*sdc_); };
  EXPECT_EQ(CentrePixel(*region, paintPage), kBlank);  // a diagram has no underlay
  // The kind of the page decides about the underlay. The same region shows once the page is a
  // form.
  page_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  EXPECT_EQ(CentrePixel(*region, paintPage), 0x0000FFu);
  // Printing takes its own route, RiraForPrint with the entry display off, and has to paint the
  // region as well.
  sdc_->Dc()->SetPrinting(true);
  sdc_->formDisplay = 0;
  EXPECT_EQ(CentrePixel(*region, [this](fiHighlightRgn&) { page_->RiraForPrint(*sdc_); }),
            0x0000FFu);
  sdc_->Dc()->SetPrinting(false);
}

}  // namespace
}  // namespace forms_items_highlight_region_test
