// The shape a symbol layer defines and the model's ways to placed symbols and icons: the lone
// member table, the symbol kind and label from "SymbolText", the layer's style, the drawing's
// symbol, drag image and icon, a shape's label icon, the wrappers' stand-alone copies, deep
// copies of symbol members and the star tool.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/SymbolHooks.h"
#include "model/coll/ShapeColl.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/streets/Strt.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"

namespace shapes_symbols_symbol_shape_test {
namespace {

// Turns the contents of a definition layer into a shape and checks which class, style, label and
// properties come out. SymbolLayer prepares a layer with recognisable values, a test adds members
// and calls MakeSymbolShape or one of the drawing's own ways in, and HasLayerStyle tells whether
// the layer's look arrived. The tests after that cover icons, the wrappers' stand-alone copies and
// deep copies of collections. The last group sends the group and star commands through a live
// layer, where grouping must also be a single undoable action.
constexpr std::int32_t kLayerLineColor = 0x0000FF;
// Set on the drawing and not on the layer, so finding 30 on a result shows that the drawing's
// width was used.
constexpr std::int32_t kDrawingLineWeight = 30;
constexpr std::uint16_t kPropDescription = 19;

// The scale is built on the first call and shared from then on, so the reference stays valid for
// all tests.
const kScale& Scale() {
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  return scale;
}

// The first argument is the centre's x, with y at 0. By default Box(0) spans -50..50 and Box(300)
// spans 250..350, so the two stay apart.
std::unique_ptr<kCfWrap> Box(std::int32_t x, std::int32_t w = 100, std::int32_t h = 50) {
  return std::make_unique<kCfWrap>(SPoint(x, 0), w, h);
}

// A definition layer with a blue line, a description and the staging properties.
std::unique_ptr<kLayer> SymbolLayer(const wchar_t* name = L"Symbol") {
  auto layer = std::make_unique<kLayer>(name);
  layer->GetStyle().SetLineColorRgb(kLayerLineColor, 0);
  layer->SetProperty(kPropDescription, L"from the layer");
  // Properties 3 and 11 are filled so that the later checks for empty values on the finished shape
  // have something to detect.
  layer->SetProperty(3, L"dc");
  layer->SetProperty(11, L"tool");
  return layer;
}

// The layer's look reached the shape: its line colour and its properties.
bool HasLayerStyle(const kShape& shape) {
  viColor line;
  // Both signs are required. A shape without a line colour of its own makes the query return false
  // and counts as unstyled.
  return shape.GetStyle().Qry_LineColor(line) && line.Color == kLayerLineColor &&
         shape.Qry_Property(kPropDescription) == L"from the layer";
}

class SymbolShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    drawing_.GetStyle().SetLineWeight(kDrawingLineWeight);
  }
  // The name "Sedan" matters: it becomes the last part of a library symbol's source property.
  kDrawing drawing_{L"Sedan", Scale()};
};

TEST_F(SymbolShapeTest, EmptyLayerMakesNothing) {
  // With no member there is nothing to build, and callers must expect null.
  EXPECT_EQ(SymbolLayer()->MakeSymbolShape(Scale(), &drawing_), nullptr);
}

// ---- A lone member ----

TEST_F(SymbolShapeTest, LoneMemberTable) {
  struct Case {
    const char* name;
    // A function pointer rather than a shape: each row makes its member when its turn comes, and
    // the const table holds nothing that would have to be moved out.
    std::unique_ptr<kShape> (*make)();
    const wchar_t* layerName;
    const wchar_t* layerClass;
    const char* resultClass;
    // Stands for two expectations at once: the layer's colour and description, and the drawing's
    // line weight.
    bool styled;
  };
  // A lone plain figure is wrapped in a placed symbol, whereas a line, text box, street or
  // crosswalk comes back as its own class, as does a figure on a layer of class "tag". Lines and
  // streets go without the layer's style, and so does a plain figure when the layer has no name.
  const Case cases[] = {
      {"plain figure: a one-member placed symbol", [] -> std::unique_ptr<kShape> { return Box(0); },
       L"Symbol", L"", "kRSymb", true},
      {"plain figure of an unnamed layer", [] -> std::unique_ptr<kShape> { return Box(0); }, L"",
       L"", "kRSymb", false},
      {"line: a copy without the layer's style",
       [] -> std::unique_ptr<kShape> {
         return std::make_unique<kLnWrap>(olLn(SPoint(0, 0), SPoint(500, 0)));
       },
       L"Symbol", L"", "kLnWrap", false},
      {"text box: a copy with the layer's style",
       [] -> std::unique_ptr<kShape> {
         return std::make_unique<kCfTxt>(kRect(SPoint(0, 0), 200, 100, 0.0));
       },
       L"Symbol", L"", "kCfTxt", true},
      {"a \"TAG\" layer copies a figure", [] -> std::unique_ptr<kShape> { return Box(0); },
       L"Symbol", L"tag", "kCfWrap", true},
      {"street: a copy without the layer's style",
       [] -> std::unique_ptr<kShape> {
         return std::make_unique<kStrt>(SPoint(0, 0), SPoint(2000, 0), Scale(), 2, 120, false, 0);
       },
       L"Symbol", L"", "kStrt", false},
      {"crosswalk: a copy with the layer's style",
       [] -> std::unique_ptr<kShape> {
         return std::make_unique<kCfWrap>(
             std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(400, 0)), 100));
       },
       L"Symbol", L"", "kCfWrap", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto layer = SymbolLayer(c.layerName);
    // Set before the shape is made, because the layer's class takes part in choosing the result.
    layer->SetProperty(kShape::kPropClass, c.layerClass);
    layer->AddShape(c.make(), 0);
    const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetRuntimeClass()->name, c.resultClass);
    // Compares two truth values, so an unstyled row also fails if its weight turns out to be 30.
    EXPECT_EQ(HasLayerStyle(*shape), c.styled);
    // The drawing's line width stands in for the layer's.
    EXPECT_EQ(shape->GetStyle().LineWeightLu == kDrawingLineWeight, c.styled);
    // Checked for every row: the staging properties must be gone from unstyled copies as well.
    for (const std::uint16_t id : {3, 10, 11}) EXPECT_TRUE(shape->Qry_Property(id).empty());
  }
}

TEST_F(SymbolShapeTest, LoneBlastRadiusFigureTakesTheLayersAttributesAndKeepsItsFlag) {
  auto layer = SymbolLayer();
  auto crater = Box(0);
  // This flag is what sets the figure apart from the plain box in the table above: it comes back
  // as a figure wrapper instead of being put into a placed symbol.
  crater->SetFlag(kCfWrap::kFlagWord, 0x8, true);
  // The member gets a weight of its own, different from the drawing's 30, so a replaced width can
  // be noticed.
  crater->GetStyle().SetLineWeight(7);
  layer->AddShape(std::move(crater), 0);
  const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->GetRuntimeClass()->name, "kCfWrap");
  EXPECT_TRUE(HasLayerStyle(*shape));
  EXPECT_NE(shape->Qry_Flag(kCfWrap::kFlagWord, 0x8), 0u);
  // Not the finishing style: the drawing's width does not stand in.
  EXPECT_NE(shape->GetStyle().LineWeightLu, kDrawingLineWeight);
}

TEST_F(SymbolShapeTest, LayerWidthIsKeptAndAnEmptySymbolTextDropsTheLabel) {
  auto layer = SymbolLayer();
  // A width set on the layer wins over the drawing's: the result has 12, not 30.
  layer->GetStyle().SetLineWeight(12);
  fw::LogFont font;
  // This text sits in the layer's style while "SymbolText" stays unset. The result must have no
  // text node at all, not merely an empty one.
  layer->GetStyle().GetOrAddText(font, 0, 0)->SetText(L"layer text");
  layer->AddShape(Box(0), 0);
  layer->AddShape(Box(300), 0);
  const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetStyle().LineWeightLu, 12);
  EXPECT_EQ(shape->GetStyle().Qry_Text(), nullptr);
}

// ---- Several members ----

TEST_F(SymbolShapeTest, SymbolTextGivesKindAndLabel) {
  // A valid prefix gives the kind as its digit less one and is cut from the label: "@3:Label"
  // becomes kind 2 with "Label". With a bad digit or no colon the whole text stays the label, and
  // the kind is 4 if a member's property 12 reads as 5, otherwise 0.
  struct Case {
    const char* name;
    const wchar_t* text;
    const wchar_t* txtPosn;
    std::uint8_t kind;
    const wchar_t* label;
  } cases[] = {
      {"prefix 3", L"@3:Label", L"", 2, L"Label"},
      {"prefix 1", L"@1:A", L"5", 0, L"A"},
      {"prefix 5", L"@5:", L"", 4, L""},
      {"digit out of range: vehicle place", L"@7:Label", L"5", 4, L"@7:Label"},
      {"digit out of range", L"@7:Label", L"", 0, L"@7:Label"},
      {"no colon", L"@3-Label", L"5.0", 4, L"@3-Label"},
      {"plain text", L"Cone", L"2", 0, L"Cone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto layer = SymbolLayer();
    layer->SetProperty(kShape::kPropSymbolText, c.text);
    layer->AddShape(Box(0), 0);
    auto second = Box(300);
    // Placed on the second member, so the search for this property has to go past the first. In
    // the "@1:A" row it holds 5, yet the prefix decides and the kind is 0.
    second->SetProperty(12, c.txtPosn);
    layer->AddShape(std::move(second), 0);
    const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
    auto* symbol = dynamic_cast<kRSymb*>(shape.get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Members().GetCount(), 2u);
    EXPECT_EQ(symbol->TextPosition(), c.kind);
    EXPECT_EQ(symbol->LabelText(), c.label);
    EXPECT_TRUE(HasLayerStyle(*symbol));
    // The text is used up in making the symbol: its content lives on as kind and label, not as a
    // property.
    EXPECT_TRUE(symbol->Qry_Property(kShape::kPropSymbolText).empty());
    // The real-world sizes for the scale.
    EXPECT_FALSE(symbol->Qry_Property(kRSymb::kPropLineWidthMemory).empty());
  }
}

TEST_F(SymbolShapeTest, NewLabelIsCentredOnWhiteInTheDefaultFont) {
  auto layer = SymbolLayer();
  layer->SetProperty(kShape::kPropSymbolText, L"Traffic Cone");
  layer->AddShape(Box(0), 0);
  layer->AddShape(Box(300), 0);
  const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
  ASSERT_NE(shape, nullptr);
  const ksText* text = shape->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  fw::LogFont font;
  InitDefaultLogFont(font);
  // Compared with a font filled by InitDefaultLogFont, since that is the look a new label must
  // have, not that of a bare LogFont.
  EXPECT_EQ(text->Font, font);
  EXPECT_EQ(text->Font.height, -240);
  EXPECT_EQ(text->TheText, L"Traffic Cone");
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(text->AlignVert, ksText::kAlignMiddle);
  EXPECT_EQ(text->BkColor.Color, viColor::kWhite);
  const std::uint8_t given =
      ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert | ksText::kIncludeBkColor;
  // The include bits mark a value as given rather than left at its default. Masking with the three
  // expected bits allows others to be set as well.
  EXPECT_EQ(text->IncludeBits & given, given);
}

// ---- The deciding member ----

TEST_F(SymbolShapeTest, ArticulatedSymbolWinsOverALaterAxis) {
  auto layer = SymbolLayer();
  layer->SetProperty(kShape::kPropSymbolText, L"Figure");
  auto primary = Box(0);
  // The marker added further down refers to this part by the same name, so the two strings have to
  // agree.
  primary->SetProperty(kShape::kPropName, L"articprimary");
  layer->AddShape(std::move(primary), 0);
  auto axis = std::make_unique<kLnWrap>(olLn(SPoint(0, 0), SPoint(500, 0)));
  // With this flag the line would by itself lead to a symbol line, as the next test shows; here
  // the articulated parts must take precedence.
  axis->SetFlag(kLnWrap::kFlagWord, 0x1, true);
  axis->SetProperty(kShape::kPropName, L"Arm");
  layer->AddShape(std::move(axis), 0);
  auto marker = Box(0, 10, 10);
  // The marker names the two parts it connects. It turns into the joint and is not counted as a
  // part, so three members give two parts and one joint.
  marker->SetProperty(kArtic::kPropArticConn1, L"articprimary");
  marker->SetProperty(kArtic::kPropArticConn2, L"Arm");
  layer->AddShape(std::move(marker), 0);
  const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
  const auto* symbol = dynamic_cast<const kArtic*>(shape.get());
  ASSERT_NE(symbol, nullptr);
  // Copies of the members: two parts and a joint; the layer keeps its own.
  EXPECT_EQ(symbol->Parts().Members().size(), 2u);
  EXPECT_EQ(symbol->PrimaryId(), 1);
  ASSERT_EQ(symbol->Joints().size(), 1u);
  // The primary part has id 1 and the arm id 2, so the joint's child is the arm.
  EXPECT_EQ(symbol->Joints()[0]->childId, 2);
  // The layer still owns its three members: the symbol was built from copies, and the layer can be
  // used again.
  EXPECT_EQ(layer->Manager().Members().size(), 3u);
  // The finishing steps: the layer's style and the symbol text, the staging properties cleared.
  EXPECT_TRUE(HasLayerStyle(*shape));
  ASSERT_NE(shape->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(shape->GetStyle().Qry_Text()->TheText, L"Figure");
  for (const std::uint16_t id : {3, 10, 11}) EXPECT_TRUE(shape->Qry_Property(id).empty());
}

TEST_F(SymbolShapeTest, AxisMemberMakesASymbolLine) {
  auto layer = SymbolLayer();
  layer->SetProperty(kShape::kPropSymbolText, L"Fence");
  // The plain box comes first and the axis second, so the result cannot be settled by the first
  // member alone.
  layer->AddShape(Box(0, 10, 40), 0);
  auto axis = std::make_unique<kLnWrap>(olLn(SPoint(0, 0), SPoint(500, 0)));
  // The flag makes the difference: without it this would be an ordinary line among the members.
  axis->SetFlag(kLnWrap::kFlagWord, 0x1, true);
  layer->AddShape(std::move(axis), 0);
  const std::unique_ptr<kShape> shape = layer->MakeSymbolShape(Scale(), &drawing_);
  ASSERT_NE(shape, nullptr);
  EXPECT_NE(dynamic_cast<kLnSymb*>(shape.get()), nullptr);
  for (const std::uint16_t id : {3, 10, 11}) EXPECT_TRUE(shape->Qry_Property(id).empty());
}

// ---- The drawing's symbol, drag image and icon ----

TEST_F(SymbolShapeTest, TwoMemberLibrarySymbolIsAPlacedSymbolWithWhiteFills) {
  kLayer* layer = drawing_.AddLayer(std::wstring(L"Symbol"));
  layer->GetStyle().SetFillRgb(0x00FF00, 1, 0);
  // The body has a fill of its own that differs from the layer's, so the later white shows that
  // both symbol and member were recoloured.
  auto body = Box(0);
  body->GetStyle().SetFillRgb(0xFF0000, 1, 0);
  layer->AddShape(std::move(body), 0);
  auto tyre = Box(300);
  tyre->GetStyle().SetFillRgb(viColor::kBlack, 1, 0);
  layer->AddShape(std::move(tyre), 0);
  // The file name is the first half of the source property, joined to the drawing's name by a
  // backslash: "Vehicles" and "Sedan" give "Vehicles\Sedan".
  drawing_.SetProperty(kDrawing::kPropFile, L"Vehicles");

  std::unique_ptr<kShape> shape = drawing_.AddSymbol(Scale());
  auto* symbol = dynamic_cast<kRSymb*>(shape.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  EXPECT_EQ(symbol->Qry_Property(kDrawing::kPropSource), L"Vehicles\\Sedan");

  // Works in place on the finished symbol, so the fills are read back from the same object and its
  // members.
  drawing_.ApplySymbolDefaults(*symbol, true);
  viColor fill;
  ASSERT_TRUE(symbol->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, viColor::kWhite);
  ASSERT_TRUE(symbol->Members().Members()[0]->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, viColor::kWhite);
  // Black parts stay black.
  ASSERT_TRUE(symbol->Members().Members()[1]->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, viColor::kBlack);
}

TEST_F(SymbolShapeTest, DragImageOfSeveralShapesIsAPlacedSymbolOfThoseWithoutLabelPlace) {
  kLayer* layer = drawing_.AddLayer(std::wstring(L"Drag Image"));
  layer->AddShape(Box(0), 0);
  auto label = Box(300);
  // A member with property 12 set is left out of the image: of the three shapes on the layer, two
  // become members.
  label->SetProperty(12, L"1");
  layer->AddShape(std::move(label), 0);
  layer->AddShape(Box(600), 0);
  const std::unique_ptr<kShape> image = drawing_.NewDragImage(Scale());
  auto* symbol = dynamic_cast<kRSymb*>(image.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  // The image is made of copies, so the layer still has all three shapes, the one left out
  // included.
  EXPECT_EQ(layer->Manager().GetCount(), 3u);
}

TEST_F(SymbolShapeTest, DragImageFromTheSymbolIsWhiteUnlessErs) {
  for (const wchar_t* kind : {L"", L"ERS"}) {
    SCOPED_TRACE(kind[0] == 0 ? "plain" : "ers");
    // A fresh drawing for each kind, so that the two passes do not share a "Symbol" layer.
    kDrawing drawing(L"Cone", Scale());
    kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
    layer->SetProperty(kShape::kPropClass, kind);
    auto member = Box(0);
    member->GetStyle().SetFillRgb(0xFF8000, 1, 0);
    layer->AddShape(std::move(member), 0);
    layer->AddShape(Box(300), 0);
    // This drawing is given no "Drag Image" layer, so the image is taken from the "Symbol" layer
    // instead.
    const std::unique_ptr<kShape> image = drawing.NewDragImage(Scale());
    auto* symbol = dynamic_cast<kRSymb*>(image.get());
    ASSERT_NE(symbol, nullptr);
    viColor fill;
    ASSERT_TRUE(symbol->Members().Members()[0]->GetStyle().Qry_FillColor(fill));
    // The class decides: the plain symbol is whitened, while "ERS" keeps the member's own
    // 0xFF8000.
    EXPECT_EQ(fill.Color, kind[0] == 0 ? viColor::kWhite : 0xFF8000);
  }
}

TEST_F(SymbolShapeTest, IconTakesTheDrawingsPropertiesAndName) {
  drawing_.SetProperty(kPropDescription, L"four doors");
  // The test adds no shapes to the drawing, yet the icon must still come out with one member and
  // carry the drawing's description.
  std::unique_ptr<kShape> shape = drawing_.MakeIcon(L"Sedan", 300, 100, nullptr);
  auto* icon = dynamic_cast<kIcon*>(shape.get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Members().GetCount(), 1u);
  EXPECT_EQ(icon->Qry_Property(kPropDescription), L"four doors");
  EXPECT_EQ(icon->Qry_Property(kShape::kPropName), L"Sedan");
}

TEST_F(SymbolShapeTest, LabelIconHoldsACentredCopyAndItsLabelBelow) {
  // Placed well away from the origin, so the test notices if the copy in the icon is not moved
  // there.
  kCfWrap shape(SPoint(1000, 500), 400, 200);
  // Property 18 supplies the label's words and is also carried over to the icon.
  shape.SetProperty(18, L"Tank");
  shape.GetStyle().SetLineColorRgb(kLayerLineColor, 0);
  const std::unique_ptr<kShape> made = shape.BuildLabelIcon(300, 101, nullptr);
  auto* icon = dynamic_cast<kIcon*>(made.get());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->Members().GetCount(), 2u);
  const kShape& copy = *icon->Members().Members()[0];
  const LRect box = copy.Qry_BoundRect();
  EXPECT_EQ(box.top, 0);
  // Left and right cancel out, so the copy is centred on x = 0; with its top at 0 it hangs below
  // the origin.
  EXPECT_EQ(box.left + box.right, 0);
  const kShape& label = *icon->Members().Members()[1];
  // The label shares the copy's centre line, and its own centre lies 51 units below the copy's
  // bottom edge.
  EXPECT_EQ(label.Qry_Center(), SPoint(0, box.bottom - 1 - 50));
  const ksText* text = label.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TheText, L"Tank");
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(text->AlignVert, ksText::kAlignTop);
  EXPECT_EQ(text->BkColor.Color, viColor::kNone);
  EXPECT_EQ(text->MarginPts, 0);
  EXPECT_EQ(text->Constraints, 1);
  // Together with the absent background colour this leaves the words without any filled box behind
  // them.
  EXPECT_NE(label.GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_EQ(icon->Qry_Property(18), L"Tank");
  viColor line;
  ASSERT_TRUE(icon->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, kLayerLineColor);
}

// ---- Stand-alone copies of the wrappers, deep copies ----

TEST_F(SymbolShapeTest, FigureWrapperOfSeveralCopiesStandsAloneAsAPlacedSymbol) {
  kMultiFigWrap wrap;
  wrap.SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), 10, 40, 0.0));
  wrap.SetSpacing(100);
  wrap.GetStyle().SetLineColorRgb(kLayerLineColor, 0);
  wrap.SetProperty(kPropDescription, L"posts");
  // Comes after the base figure and the spacing, as the layout is worked out from both.
  wrap.Layout(olLn(SPoint(0, 0), SPoint(350, 0)));
  const std::unique_ptr<kShape> copy = wrap.Clone2(nullptr);
  auto* symbol = dynamic_cast<kRSymb*>(copy.get());
  ASSERT_NE(symbol, nullptr);
  // A line of 350 holds three full spacings of 100, so there are four posts.
  EXPECT_EQ(symbol->Members().GetCount(), 4u);
  EXPECT_EQ(symbol->Qry_Property(kPropDescription), L"posts");
  viColor line;
  ASSERT_TRUE(symbol->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, kLayerLineColor);
}

TEST_F(SymbolShapeTest, ShapeWrapperOfSeveralCopiesStandsAloneAsAPlacedSymbol) {
  kMultiShapeWrap wrap;
  wrap.SetPrototype(Box(0, 20, 20));
  // This spacing value puts one copy at each end of the outline, which is why two members are
  // expected below whatever the outline's length.
  wrap.SetSpacing(kMultiShapeWrap::kSpacingBothEnds);
  wrap.GetStyle().SetLineColorRgb(kLayerLineColor, 0);
  wrap.AddOutline(olLn(SPoint(0, 0), SPoint(300, 0)));
  const std::unique_ptr<kShape> copy = wrap.Clone2(nullptr);
  auto* symbol = dynamic_cast<kRSymb*>(copy.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  viColor line;
  ASSERT_TRUE(symbol->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, kLayerLineColor);
}

TEST_F(SymbolShapeTest, DeepAssignRebuildsNestedSymbols) {
  std::vector<std::unique_ptr<kShape>> inner;
  inner.push_back(Box(0));
  inner.push_back(Box(200));
  auto nested = std::make_unique<kRSymb>(inner);
  kMatrix moved = nested->GetMatrix();
  // Row 2, column 0 holds the shift in x. Any value other than the identity's 0 would do, so that
  // a copy with a fresh matrix is told apart.
  moved.At(2, 0) = 40;
  nested->SetMatrix(moved);
  nested->SetTextPosition(kRSymb::kTextLeft);
  nested->SetProperty(kPropDescription, L"inner");
  kShapeColl source;
  // A plain box stands before the nested symbol, so the copy has to keep the order and handle both
  // kinds.
  source.AddTail(Box(-300));
  source.AddTail(std::move(nested));

  kShapeColl copy;
  copy.DeepAssign(source);
  ASSERT_EQ(copy.GetCount(), 2u);
  const auto* original = dynamic_cast<const kRSymb*>(source.Members()[1].get());
  const auto* rebuilt = dynamic_cast<const kRSymb*>(copy.Members()[1].get());
  ASSERT_NE(rebuilt, nullptr);
  // A new object under the old id: sharing the pointer would tie the two collections together, and
  // a new id would break references to the member.
  EXPECT_NE(rebuilt, original);
  EXPECT_EQ(rebuilt->Qry_Id(), original->Qry_Id());
  EXPECT_EQ(rebuilt->GetMatrix().At(2, 0), 40);
  EXPECT_EQ(rebuilt->TextPosition(), kRSymb::kTextLeft);
  EXPECT_EQ(rebuilt->Qry_Property(kPropDescription), L"inner");
  ASSERT_EQ(rebuilt->Members().GetCount(), 2u);
  // The same rule one level down: the nested symbol's members are copied too, and they keep their
  // ids.
  EXPECT_NE(rebuilt->Members().Members()[0].get(), original->Members().Members()[0].get());
  EXPECT_EQ(rebuilt->Members().Members()[1]->Qry_Id(), original->Members().Members()[1]->Qry_Id());
  // Not built: the enclosing symbol makes the display copies.
  EXPECT_EQ(rebuilt->DisplayShapes().GetCount(), 0u);
}

// ---- Through the layer's input ----

class SymbolScriptTest : public test::LayerMouseFixture {
 protected:
  SymbolScriptTest() : LayerMouseFixture(400) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
};

TEST_F(SymbolScriptTest, GroupOfSelectedShapesIsOnePlacedSymbolAsOneUndoableAction) {
  kShape* first = nullptr;
  const std::int32_t a = layer_->AddShape(Box(100), 0);
  const std::int32_t b = layer_->AddShape(Box(250), 0);
  // Left unselected, so it has to survive the grouping as a shape of its own.
  layer_->AddShape(Box(350, 20, 20), 0);
  // AddShape hands back an id, while the selection works on shapes, hence the two lookups.
  ASSERT_TRUE(layer_->Manager().Lookup(a, first));
  kShape* second = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(b, second));
  layer_->Manager().Select(*first);
  layer_->Manager().Select(*second);
  const auto before = Bytes();
  const std::size_t actions = Actions();

  Command(layer_cmd::kGroup);
  ExpectOneUndoableAction(before, actions);
  // Three shapes less the two grouped, plus the new symbol, makes two.
  ASSERT_EQ(layer_->Manager().GetCount(), 2u);
  auto* symbol = LastShape<kRSymb>();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  // In place: the members keep their spots.
  EXPECT_EQ(symbol->Qry_Center(), SPoint(175, 0));
}

TEST_F(SymbolScriptTest, GroupOfMarkedShapesIsAnArticulatedSymbolWithATenthInchLine) {
  const auto named = [&](std::unique_ptr<kCfWrap> shape, const wchar_t* name, const wchar_t* parent,
                         const wchar_t* child) {
    shape->SetProperty(kShape::kPropName, name);
    shape->SetProperty(kArtic::kPropArticConn1, parent);
    shape->SetProperty(kArtic::kPropArticConn2, child);
    // The pointer is taken before ownership moves to the layer, because the shape still has to be
    // selected afterwards.
    kShape* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    layer_->Manager().Select(*raw);
  };
  named(Box(100), L"ArticPrimary", L"", L"");
  named(Box(250), L"Arm", L"", L"");
  // The third shape has no name of its own but names the other two, which makes it the joint
  // between them.
  named(Box(175, 10, 10), L"", L"ArticPrimary", L"Arm");
  const auto before = Bytes();
  const std::size_t actions = Actions();

  Command(layer_cmd::kGroup);
  ExpectOneUndoableAction(before, actions);
  auto* symbol = LastShape<kArtic>();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Parts().Members().size(), 2u);
  ASSERT_EQ(symbol->Joints().size(), 1u);
  // A tenth of an inch at least.
  EXPECT_GE(drawing_->Qry_Scale().LuFromReal(symbol->GetStyle().LineWeightLu), 144 - 1);
}

TEST_F(SymbolScriptTest, StarToolStartsAPlacedSymbolOfAFivePointedStar) {
  Command(layer_cmd::kToolStar);
  // The star is still the tool's shape, held by the layer for the coming placement, so it is asked
  // for separately from the layer's members.
  auto* symbol = dynamic_cast<kRSymb*>(layer_->Qry_ToolShape());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropDragCursor), L"PREDRAWSTAR");
  ASSERT_EQ(symbol->Members().GetCount(), 1u);
  const auto* wrap = dynamic_cast<const kCfWrap*>(symbol->Members().Members()[0].get());
  ASSERT_NE(wrap, nullptr);
  const auto* star = dynamic_cast<const cfPolyg*>(wrap->Figure());
  ASSERT_NE(star, nullptr);
  // Five tips and five notches, centred on the origin.
  EXPECT_EQ(star->Qry_SegmentCount(), 10);
  const LRect box = star->Qry_BoundRect();
  // Both sizes fit a regular star with its tips 500 from the centre: the height is 500 x (1 + cos
  // 36°) = 905 and the width 2 x 500 x sin 72° = 951.
  EXPECT_NEAR(box.top - box.bottom, 905, 1);
  EXPECT_NEAR(box.right - box.left, 951, 1);
}

}  // namespace
}  // namespace shapes_symbols_symbol_shape_test
