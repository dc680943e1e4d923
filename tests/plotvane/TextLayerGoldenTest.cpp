// A layer of hand-built shapes with styles and text blocks (normal, shrink and fixed-lines
// layouts, turned, with a background) written through the collection writer: the fragment
// matches the reviewed golden (PYR_WRITE_GOLDEN=1 replaces it), xmllint parses it and
// rsvg-convert renders it inside a plain "svg" element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "model/cmd/ParentResources.h"
#include "fw/core/LogFont.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/ShapeColl.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "GoldenFile.h"
#include "SvgWriterFixture.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace plotvane_text_layer_golden_test {
namespace {

namespace fs = std::filesystem;

// A shape whose writer draws nothing but its style and its text block.
class kTextBlockShape : public kShape {
  // The writer table is keyed by runtime class, so this shape needs a class of its own to be
  // paired with TextBlockWriter.
  FW_DECLARE_DYNAMIC(kTextBlockShape)

 public:
  LRect box;
  double rotation = 0;
  int fitMode = 0;
  bool fillBox = false;
  bool noWrap = false;
};
FW_IMPLEMENT_DYNAMIC(kTextBlockShape, kShape)

class TextBlockWriter : public plotvane::kShapeWriter {
 public:
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    // The cast is unchecked and holds because this writer is registered for kTextBlockShape alone.
    const auto& block = static_cast<const kTextBlockShape&>(shape);
    plotvane::SvgAddElement(context, L"g", {}, L"shape");
    // The style goes on the "g" just added, while that is still the current element; after
    // IntoElem it would no longer be.
    context.WriteShapeStyle(shape, parents);
    ksLn line;
    ksFill fill;
    ksText text;
    // Only the parents are passed, not the shape, so the shape's own text has to be in them by
    // this point to reach WriteTextBox.
    plotvane::GetEffectiveStyle(parents, line, fill, text);
    fw::XmlDocument& markup = context.Markup();
    markup.IntoElem();
    markup.ResetMainPos();
    context.WriteTextBox(shape, text, L"label", block.box, block.rotation, block.fitMode,
                         block.fillBox, false, block.noWrap, extents, {});
    // Steps back to the shape's "g", so that the next shape is added beside it and not inside it.
    markup.OutOfElem();
  }
};

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests/plotvane") / "golden" / "text_layer.svg";
}

using test::ArialFont;

kTextBlockShape& AddBlock(kShapeColl& layer, const std::wstring& text, const LRect& box) {
  auto shape = std::make_unique<kTextBlockShape>();
  shape->box = box;
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  shape->GetStyle().InsertNext(std::move(node));
  // The reference is taken before the move, which empties the pointer. The object stays where it
  // is and belongs to the layer, so the result is valid as long as the layer keeps the shape.
  kTextBlockShape& added = *shape;
  layer.AddTail(std::move(shape));
  return added;
}

// Dereferenced without a check: the shape must already have a text node, as AddBlock gives it.
// Edits through the result change the shape's own style.
ksText& TextOf(kShape& shape) { return *shape.GetStyle().Qry_Text(); }

// The layer: every layout, a turned block, a background, styled lines and fills.
std::wstring WriteLayer() {
  // Has to happen before RenderMembersSvg, which reaches TextBlockWriter through this table. The
  // table is shared and outlasts the call, so a second WriteLayer registers the class again.
  plotvane::kSvgWriterTable::Library().Register(kTextBlockShape::StaticClass(),
                                                std::make_unique<TextBlockWriter>());
  kShapeColl layer;
  {
    kTextBlockShape& wrapped = AddBlock(
        layer, L"Vehicle 1 came to rest against the north curb of Main Street", {0, 1200, 3000, 0});
    TextOf(wrapped).SetAlignHorz(ksText::kAlignLeft);
    TextOf(wrapped).SetTextColor(viColor{0x0000C0, 0});
    auto lineNode = std::make_unique<ksLn>();
    lineNode->SetLineColorRgb(0x336699, 0);
    wrapped.GetStyle().InsertNext(std::move(lineNode));
  }
  {
    kTextBlockShape& shrunk = AddBlock(
        layer, L"Skid marks measured from the reference point to the rear axle of vehicle 2",
        {4000, 600, 6000, 0});
    // The long text at this font size does not fit a box 2000 wide and 600 high, so the shrink
    // layout has real work to do.
    shrunk.fitMode = 1;
    TextOf(shrunk).SetFont(ArialFont(-240, 700));
  }
  {
    kTextBlockShape& fixed =
        AddBlock(layer, L"North\r\nLane 2\r\nto 5th Avenue", {0, -500, 2400, -1400});
    // The lines come from the line breaks in the text. The background colour belongs to the text,
    // while the fill added below belongs to the shape's style, so the golden shows both apart.
    fixed.fillBox = true;
    TextOf(fixed).SetTextBkColor(viColor{0xE0FFFF, 0});
    auto fillNode = std::make_unique<ksFill>();
    fillNode->SetFillRgb(0xCCEEFF, 1, 0);
    fixed.GetStyle().InsertNext(std::move(fillNode));
  }
  {
    kTextBlockShape& turned = AddBlock(layer, L"Main Street", {3000, -600, 6000, -1000});
    // acos(0) is a quarter turn in radians, and a third of it is 30 degrees, which the text group
    // writes as rotate(-30.00).
    turned.rotation = std::acos(0.0) / 3;  // 30 degrees
    TextOf(turned).SetFont(ArialFont(-300, 400));
    TextOf(turned).SetTextBkColor(viColor{0xFFFFFF, 0});
    TextOf(turned).SetAlignVert(ksText::kAlignBottom);
  }
  {
    kTextBlockShape& plain = AddBlock(layer, L"W", {7000, 400, 7600, 0});
    plain.noWrap = true;
    TextOf(plain).SetFont(ArialFont(-400, 400));
    TextOf(plain).Font.italic = 1;
  }

  test::LayerWriter writer;
  kParentResources parents;
  LRect extents;
  plotvane::RenderMembersSvg(layer, writer.context, parents, extents);
  return writer.Finish();
}

TEST(TextLayerGolden, FragmentMatchesTheReviewedGolden) {
  // Written twice from scratch, so state carried over from one run to the next, such as in the
  // shared writer table, shows as a difference before the golden is compared.
  const std::string written = fw::WideToUtf8(WriteLayer());
  // Writing the same layer again gives the same fragment.
  EXPECT_EQ(fw::WideToUtf8(WriteLayer()), written);
  test::MatchGolden(written, GoldenPath());
}

TEST(TextLayerGolden, GoldenParsesAndRenders) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  // Reads the stored golden, not fresh output; the test above is what ties the two together.
  const std::string fragment = test::ReadGolden(GoldenPath());
  ASSERT_FALSE(fragment.empty());
  EXPECT_EQ(test::RunTool({xmllint, "--noout", GoldenPath().string()}).status, 0);
  test::TempTree tree;
  // The page's viewBox spans x from -200 to 7800 and, after the flip, model y from -1600 to 1400.
  // The unturned boxes lie between 0 and 7600 and between -1400 and 1200, so they are inside it. A
  // block added beyond that needs a larger viewBox.
  const fs::path page = tree.Root() / "layer.svg";
  const fs::path png = tree.Root() / "layer.png";
  // Model units, y up: the page flips the layer as the drawing's root group does.
  std::ofstream(page, std::ios::binary)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"300\" "
         "viewBox=\"-200 -1400 8000 3000\"><g font-family=\"Arial\" transform=\"scale(1,-1)\">"
      << fragment << "</g></svg>";
  // The stream above is a temporary that closes at the end of its statement, so the page is
  // complete on disk before the tools read it.
  EXPECT_EQ(test::RunTool({xmllint, "--noout", page.string()}).status, 0);
  EXPECT_EQ(test::RunTool({rsvg, "-o", png.string(), page.string()}).status, 0);
  // file_size throws for a missing file; the exists check turns that into a size of 0 and an
  // ordinary failure.
  EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0u, 0u);
}

}  // namespace
}  // namespace plotvane_text_layer_golden_test
