// Effective styles: defaults, the innermost setting winning per attribute, hollow fills, the
// text of the shape itself, the layer as last element, line widths and layer names, and a chain
// archived by the model's writers resolving as before.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"

namespace plotvane_effective_style_test {
namespace {

// What a writer reads of the three results.
struct Resolved {
  bool hasLineColor = false;
  viColor lineColor;
  // 0xFFFF is a value that none of the tests expects. Resolve drops the return values of the
  // pattern queries, so a query that fails without writing its argument shows up as a mismatch
  // here.
  std::uint16_t linePattern = 0xFFFF;
  std::uint16_t lineWidth = 0;
  viColor fillColor;
  std::uint16_t fillPattern = 0xFFFF;
  std::uint8_t textBits = 0;
  viColor textColor;
  viColor bkColor;
  std::uint8_t alignHorz = 0;
  std::uint8_t alignVert = 0;
  fw::LogFont font;
  std::wstring text;
  std::int16_t margin = 0;
  std::uint8_t layout = 0;

  // Compares member by member, font and text included, so a field added above joins the
  // whole-result comparisons without further work.
  bool operator==(const Resolved&) const = default;
};

// Hex mode sticks to a stream, so std::dec has to follow the colour; otherwise the numbers printed
// after it would come out in hex too.
std::ostream& operator<<(std::ostream& os, const viColor& c) {
  return os << std::hex << c.Color << std::dec << "/" << c.Brightness << "/" << int(c.Flags);
}

// Lets gtest print both sides when two results differ. The 8-bit fields are cast to int because a
// stream would write them as characters, and the wide strings are narrowed character by character,
// which suits the ASCII texts used here.
std::ostream& operator<<(std::ostream& os, const Resolved& r) {
  return os << "line " << r.lineColor << " pattern " << r.linePattern << " width " << r.lineWidth
            << " fill " << r.fillColor << " pattern " << r.fillPattern << " text bits "
            << int(r.textBits) << " colour " << r.textColor << " on " << r.bkColor << " align "
            << int(r.alignHorz) << "/" << int(r.alignVert) << " height " << r.font.height
            << " weight " << r.font.weight << " face "
            << std::string(r.font.faceName, r.font.faceName + std::wcslen(r.font.faceName))
            << " has line " << r.hasLineColor << " text '"
            << std::string(r.text.begin(), r.text.end()) << "' margin " << r.margin << " layout "
            << int(r.layout);
}

// Starts from fresh line, fill and text objects on each call, so nothing carries over when a test
// changes a style and resolves the same chain again.
Resolved Resolve(const kParentResources& parents) {
  kStyle line;  // a head, so that the width shows
  ksFill fill;
  ksText text;
  plotvane::GetEffectiveStyle(parents, line, fill, text);
  Resolved r;
  r.hasLineColor = line.Qry_LineColor(r.lineColor);
  (void)line.Qry_LinePattern(r.linePattern);
  r.lineWidth = line.LineWeightLu;
  (void)fill.Qry_FillColor(r.fillColor);
  (void)fill.Qry_FillPattern(r.fillPattern);
  r.textBits = text.IncludeBits;
  r.textColor = text.TextColor;
  r.bkColor = text.BkColor;
  r.alignHorz = text.AlignHorz;
  r.alignVert = text.AlignVert;
  r.font = text.Font;
  r.text = text.TheText;
  r.margin = text.MarginPts;
  r.layout = text.Constraints;
  return r;
}

// Returns a reference into the shape's own style, so the shape must outlive it. The -100 height
// does not count as a font setting: a test below expects -400 from the container although the
// inner node was made here.
ksText& TextOf(kShape& shape) {
  fw::LogFont font;
  font.height = -100;
  return *shape.GetStyle().GetOrAddText(font, 0, 0);
}

fw::LogFont Font(std::int32_t height, const wchar_t* face) {
  fw::LogFont font;
  font.height = height;
  font.weight = 700;
  font.charSet = 1;  // loading turns the ANSI set (0) into the default one
  // Copies at most kFaceNameSize - 1 characters, leaving the last slot for a terminator. wcsncpy
  // pads shorter names with zeros, which the wcslen in the printer above depends on.
  std::wcsncpy(font.faceName, face, fw::LogFont::kFaceNameSize - 1);
  return font;
}

TEST(EffectiveStyle, DefaultsWhenNothingIsSet) {
  kShape shape;
  kParentResources parents;
  parents.parents.push_back(&shape);
  const Resolved r = Resolve(parents);
  EXPECT_TRUE(r.hasLineColor);
  EXPECT_EQ(r.lineColor.Color, 0);
  EXPECT_EQ(r.linePattern, 0);
  // This default belongs to GetEffectiveStyle. GetEffectiveLineWidth reports 0 when there is
  // nothing to visit, so the two are not interchangeable.
  EXPECT_EQ(r.lineWidth, 63);
  EXPECT_EQ(r.fillColor.Color, 0xFFFFFF);
  EXPECT_EQ(r.fillPattern, 1);
  // The result has its include bits set even though no element supplied a text attribute, because
  // the defaults count as set.
  EXPECT_EQ(r.textBits, ksText::kIncludeAll);
  EXPECT_EQ(r.textColor.Color, 0);
  EXPECT_EQ(r.bkColor.Color, 0xFFFFFF);
  EXPECT_EQ(r.alignHorz, 1);
  EXPECT_EQ(r.alignVert, 1);
  EXPECT_EQ(r.font.height, -240);
  EXPECT_EQ(r.font.charSet, 1);
  EXPECT_EQ(r.font.weight, 0);
  EXPECT_EQ(std::wstring(r.font.faceName), L"Arial");
  EXPECT_EQ(r.margin, 0);
  EXPECT_TRUE(r.text.empty());
  // Nothing at all to visit gives the same.
  EXPECT_EQ(Resolve(kParentResources()), r);
}

TEST(EffectiveStyle, EachLineAttributeComesFromTheInnermostElementSettingIt) {
  kShape container;
  container.GetStyle().SetLinePattern(2);
  container.GetStyle().SetLineColor(viColor(0x00FF00, 0));
  container.GetStyle().SetLineWeight(40);
  kShape shape;
  shape.GetStyle().SetLineColor(viColor(0x0000FF, 10));
  kParentResources parents;
  // The list runs from the outermost element to the innermost. The shape sets only its colour, so
  // colour 0x0000FF comes from it while pattern 2 and width 40 come from the container.
  parents.parents = {&container, &shape};

  Resolved r = Resolve(parents);
  EXPECT_EQ(r.lineColor, viColor(0x0000FF, 10));
  EXPECT_EQ(r.linePattern, 2);
  EXPECT_EQ(r.lineWidth, 40);

  // The chain holds pointers, so these changes take effect at the next Resolve without rebuilding
  // it.
  shape.GetStyle().SetLinePattern(3);
  shape.GetStyle().SetLineWeight(7);
  r = Resolve(parents);
  EXPECT_EQ(r.linePattern, 3);
  EXPECT_EQ(r.lineWidth, 7);
}

TEST(EffectiveStyle, FillsAreInheritedAsPlainColoursOrHollow) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  kDrawing drawing(L"Scene", scale);
  drawing.GetStyle().SetFillColor(viColor(0x00FFFF, 0), 1);
  kLayer layer(L"Layer");
  kShape container;
  kShape shape;
  kParentResources parents;
  parents.drawing = &drawing;
  parents.layer = &layer;
  parents.parents = {&container, &shape};

  // Layer, container and shape set no fill, so the search reaches the drawing.
  EXPECT_EQ(Resolve(parents).fillColor.Color, 0x00FFFF);
  layer.GetStyle().SetNoFill();
  EXPECT_EQ(Resolve(parents).fillColor.Color, viColor::kNone);  // hollow nearer than filled
  // The container is nearer to the shape than the hollow layer, so its colour wins over the
  // missing fill. Pattern 5 is chosen to differ from the expected 1.
  container.GetStyle().SetFillColor(viColor(0x0000FF, 0), 5);
  const Resolved r = Resolve(parents);
  EXPECT_EQ(r.fillColor.Color, 0x0000FF);
  EXPECT_EQ(r.fillPattern, 1);  // the pattern is not inherited
}

TEST(EffectiveStyle, TextAttributesInheritButTheTextIsTheShapesOwn) {
  kShape container;
  ksText& outer = TextOf(container);
  outer.SetText(L"outer");
  outer.SetTextColor(viColor(0x0000FF, 0));
  outer.SetFont(Font(-400, L"Courier New"));
  outer.SetAlignHorz(ksText::kAlignRight);
  // Not the default, so a margin wrongly taken from the container would show as 9 where 0 is
  // expected below.
  outer.MarginPts = 9;
  kShape shape;
  kParentResources parents;
  parents.parents = {&container, &shape};

  // The shape has no text node: container attributes, but none of its text.
  Resolved r = Resolve(parents);
  EXPECT_EQ(r.textColor.Color, 0x0000FF);
  EXPECT_EQ(r.font.height, -400);
  EXPECT_EQ(std::wstring(r.font.faceName), L"Courier New");
  EXPECT_EQ(r.alignHorz, ksText::kAlignRight);
  // The container never sets the vertical alignment, so this stays at the default while the
  // horizontal one is inherited.
  EXPECT_EQ(r.alignVert, 1);
  EXPECT_TRUE(r.text.empty());
  EXPECT_EQ(r.margin, 0);

  ksText& own = TextOf(shape);
  own.SetText(L"inner");
  own.SetTextColor(viColor(0x00FF00, 0));
  // Margin and layout go with the text: they come from the last element, not from the nearest one
  // that sets them.
  own.MarginPts = -20;
  own.Constraints = 4;
  r = Resolve(parents);
  EXPECT_EQ(r.textColor.Color, 0x00FF00);
  EXPECT_EQ(r.font.height, -400);  // the shape's node does not set its font
  EXPECT_EQ(r.text, L"inner");
  EXPECT_EQ(r.margin, -20);
  EXPECT_EQ(r.layout, 4);
}

TEST(EffectiveStyle, LayerIsTheLastElementWhenTheChainIsEmpty) {
  kLayer layer(L"Notes");
  ksText& text = TextOf(layer);
  text.SetText(L"layer text");
  text.MarginPts = 12;
  text.Constraints = 0;
  kParentResources parents;
  parents.layer = &layer;
  const Resolved r = Resolve(parents);
  EXPECT_EQ(r.text, L"layer text");
  EXPECT_EQ(r.margin, 12);
  EXPECT_EQ(r.layout, 0);
  // With a shape on the chain the layer's text is no longer taken.
  kShape shape;
  // This shape has no text node, yet the layer's text does not step in for it: being last on the
  // chain decides, not having a text.
  parents.parents.push_back(&shape);
  EXPECT_TRUE(Resolve(parents).text.empty());
}

TEST(EffectiveStyle, LineWidthAndLayerName) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  kDrawing drawing(L"Scene", scale);
  drawing.GetStyle().SetLineWeight(30);
  kLayer layer(L"Symbol");
  kShape container;
  kShape shape;
  kParentResources parents;
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 0);
  EXPECT_EQ(plotvane::GetLayerName(parents), L"");

  parents.drawing = &drawing;
  // The null entry checks that a gap in the chain is passed over; the width 30 still comes from
  // the drawing.
  parents.parents = {&container, nullptr, &shape};
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 30);
  // A line without colour has no width, even though the drawing's weight of 30 is still set.
  drawing.GetStyle().SetLineColor(viColor(viColor::kNone, 0));
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 0);

  parents.layer = &layer;
  EXPECT_EQ(plotvane::GetLayerName(parents), L"Symbol");
  // The drawing still has no line colour, but the nearer weight counts. The widths shrink from 30
  // through 20 and 10 to 5 towards the shape, so taking the largest instead of the innermost would
  // fail.
  layer.GetStyle().SetLineWeight(20);
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 20);
  container.GetStyle().SetLineWeight(10);
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 10);
  shape.GetStyle().SetLineWeight(5);
  EXPECT_EQ(plotvane::GetEffectiveLineWidth(parents), 5);
}

TEST(EffectiveStyle, ChainWrittenByTheModelResolvesTheSameAfterLoading) {
  kLayer layer(L"Diagram");
  layer.GetStyle().SetLineColor(viColor(0x202020, 0));
  layer.GetStyle().SetNoFill();
  ksText& layerText = TextOf(layer);
  layerText.SetFont(Font(-300, L"Times New Roman"));
  layerText.SetTextBkColor(viColor(0xEEEEEE, -10));

  auto container = std::make_unique<kShape>();
  container->GetStyle().SetLinePattern(5);
  // Dash, background mode and raster operation are archived with the rest, but Resolved has no
  // fields for them, so they are not compared.
  container->GetStyle().SetLineDash(30, 10);
  container->GetStyle().SetLineWeight(25);
  container->GetStyle().SetBkMode(1);
  container->GetStyle().SetRop2(7);
  ksText& containerText = TextOf(*container);
  containerText.SetAlignVert(ksText::kAlignBottom);
  containerText.SetText(L"not inherited");

  auto shape = std::make_unique<kShape>();
  shape->GetStyle().SetFillColor(viColor(0x3366FF, 20), 1);
  ksText& own = TextOf(*shape);
  own.SetText(L"Two\r\nlines");
  own.SetTextColor(viColor(0x0000FF, 0));
  own.MarginPts = 6;
  // The layer takes ownership, and the ids are kept because the loaded copy holds different
  // objects. Both shapes go directly into the layer; only the parents list below makes one the
  // container of the other.
  const std::int32_t containerId = layer.AddShape(std::move(container), 0);
  const std::int32_t shapeId = layer.AddShape(std::move(shape), 0);

  // Finds the shapes by id in whichever layer it is given, so the same chain can be built before
  // and after loading. It returns a value, which rules out the ASSERT macros, hence EXPECT_TRUE.
  const auto resolveIn = [&](kLayer& in) {
    kShape* c = nullptr;
    kShape* s = nullptr;
    EXPECT_TRUE(in.Manager().Lookup(containerId, c));
    EXPECT_TRUE(in.Manager().Lookup(shapeId, s));
    kParentResources parents;
    parents.layer = &in;
    parents.parents = {c, s};
    return Resolve(parents);
  };
  const Resolved before = resolveIn(layer);
  // Shows that the chain really picks up the container's pattern and the shape's text; otherwise
  // two results full of defaults could compare equal at the end.
  EXPECT_EQ(before.linePattern, 5);
  EXPECT_EQ(before.text, L"Two\r\nlines");

  const std::unique_ptr<GlobalBlock> block = kShape::ObjectToMemory(layer);
  ASSERT_NE(block, nullptr);
  std::unique_ptr<kShape> loaded = kShape::ObjectFromMemory(block.get());
  ASSERT_NE(loaded, nullptr);
  // Loading yields a kShape pointer, so the layer has to be asked for. It is borrowed from loaded,
  // which must stay alive until the last comparison.
  kLayer* loadedLayer = loaded->Qry_AsLayer();
  ASSERT_NE(loadedLayer, nullptr);
  EXPECT_EQ(resolveIn(*loadedLayer), before);
}

}  // namespace
}  // namespace plotvane_effective_style_test
