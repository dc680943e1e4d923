// The figure-wrapping shapes as SVG: the three forms of a wrapped figure (crosswalk group,
// cluster, bare figure) and what decides between them, the text-placement marks of a bare
// figure, the text box query with its deflation and minimum width, the extents, the metric
// keys, the lift above streets, bitmaps and form items on the same writer, the text box shape,
// and the model's circle transform under the library's record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "forms/FormItem.h"
#include "forms/items/fiCBox.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RSect.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ClosedShapeWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "support/ObjectRecord.h"
#include "SvgWriterFixture.h"

namespace plotvane_closed_shape_writer_test {
namespace {

using plotvane::kCfTxtWriter;
using plotvane::kCfWrapWriter;
using test::SvgWriter;

// Red sits in the low byte of the model's colour value; the markup writes it as #FF0000.
constexpr std::int32_t kRed = 0x0000FF;

// A drawing in inches whose minimum stroke width is 7, a layer, and the shape written directly
// on the layer or as a member of a symbol (a plain container shape).
struct Scene {
  Scene() : drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)) {
    plotvane::PrepareLibraryOnce();
  }

  // The chain runs from the outer parent to the shape itself, so a top-level shape has one entry
  // and a nested one two. The resources point into the Scene and at the shape, and both must
  // outlive them.
  kParentResources Parents(kShape& shape, bool nested) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    if (nested) parents.parents.push_back(&symbol);
    parents.parents.push_back(&shape);
    return parents;
  }

  // The shape's tree, with the extents it grew.
  std::wstring Write(kShape& shape, bool nested, LRect* grown = nullptr) {
    // A fresh writer per call gives a tree that holds this shape alone, so two calls can be
    // compared as text. The extents start empty, and the caller's rectangle is overwritten, not
    // grown.
    SvgWriter writer;
    kParentResources parents = Parents(shape, nested);
    LRect extents;
    plotvane::RenderSvg(shape, writer.context, parents, extents);
    if (grown != nullptr) *grown = extents;
    return writer.Current();
  }

  // Declared before the drawing, so the library's record is in force while the drawing, layer and
  // symbol are built, and is released after they are gone.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing;
  kLayer layer{L"Layer"};
  kShape symbol;
};

std::unique_ptr<kCfWrap> RectShape(const SPoint& centre, std::int32_t w, std::int32_t h,
                                   double rotation = 0.0) {
  return std::make_unique<kCfWrap>(std::make_unique<cfRect>(centre, w, h, rotation));
}

// The shape's own text node with a text (and a font height marked as its own when not 0).
ksText& OwnText(kShape& shape, const std::wstring& text, std::int32_t ownHeight = 0) {
  fw::LogFont font;
  font.height = ownHeight;
  // The node belongs to the shape's style, so the returned reference is good while the style keeps
  // it.
  ksText* node = shape.GetStyle().GetOrAddText(font, 0, 0);
  node->SetText(text);
  // The include bit decides whether the font counts as the shape's own. For a height of 0 it is
  // cleared explicitly, whatever state the node came in.
  if (ownHeight != 0) {
    node->Font.height = ownHeight;
    node->IncludeBits |= ksText::kIncludeFont;
  } else {
    node->IncludeBits &= static_cast<std::uint8_t>(~ksText::kIncludeFont);
  }
  return *node;
}

const wchar_t kCoreRect[] =
    L"<rect trv-role=\"core\" x=\"800px\" y=\"1900px\" width=\"400px\" height=\"200px\" "
    L"rx=\"1px\" ry=\"1px\"/>";

// ---- The choice of form ----

TEST(ClosedShapeWriter, FormFollowsTextAndParentChain) {
  struct Case {
    const char* name;
    bool nested;
    std::function<void(kCfWrap&)> setup;
    const wchar_t* tree;
  };
  // The expected trees are named strings because the cases keep just their c_str() pointers, so
  // the strings must outlive the loop. The top-level group has stroke-width 7, the drawing's
  // minimum; the bare nested form below has none.
  const std::wstring cluster =
      std::wstring(L"<g trv-agent=\"cluster\" stroke-width=\"7\">\r\n") +
      L"<metadata nversion=\"1\" stextHorizontalAlign=\"center\" stextVerticalAlign=\"middle\" "
      L"bautoNumber=\"false\" sstrokePattern=\"solid\"/>\r\n" +
      kCoreRect + L"\r\n</g>";
  const std::wstring areaTag =
      std::wstring(L"<g trv-agent=\"cluster\" stroke-width=\"7\">\r\n") +
      L"<metadata nversion=\"1\" stextHorizontalAlign=\"center\" stextVerticalAlign=\"middle\" "
      L"bautoNumber=\"true\" sstrokePattern=\"solid\"/>\r\n" +
      kCoreRect + L"\r\n</g>";
  const std::wstring bare =
      L"<rect x=\"800px\" y=\"1900px\" width=\"400px\" height=\"200px\" rx=\"1px\" ry=\"1px\">"
      L"\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</rect>";
  // Placement decides the form: the same rectangle is a cluster on the layer and a bare figure in
  // a symbol. Class and subclass just switch bautoNumber, and the class alone is not enough: a tag
  // with subclass POINT leaves it false.
  const Case cases[] = {
      {"top level", false, [](kCfWrap&) {}, cluster.c_str()},
      {"inside a symbol", true, [](kCfWrap&) {}, bare.c_str()},
      {"area tag", false,
       [](kCfWrap& s) {
         s.SetProperty(kShape::kPropClass, L"tag");
         s.SetProperty(kShape::kPropSubclass, L"Area");
       },
       areaTag.c_str()},
      {"a tag of another kind", false,
       [](kCfWrap& s) {
         s.SetProperty(kShape::kPropClass, L"TAG");
         s.SetProperty(kShape::kPropSubclass, L"POINT");
       },
       cluster.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto shape = RectShape(SPoint(1000, 2000), 400, 200);
    c.setup(*shape);
    EXPECT_EQ(scene.Write(*shape, c.nested), c.tree);
  }
}

TEST(ClosedShapeWriter, NestedShapeWithABlankTextIsAClusterWithoutText) {
  Scene scene;
  // Nested and without text, a figure is written bare; the blank text alone turns this one into a
  // group. The nested group has no stroke-width, unlike the top-level cluster.
  kCfWrap shape(std::make_unique<cfCirc>(SPoint(300, 400), 100));
  OwnText(shape, L"   ");
  // The blank text still makes the group, but no text group is written although the figure
  // has a text box.
  EXPECT_EQ(scene.Write(shape, true),
            L"<g trv-agent=\"cluster\">\r\n<metadata nversion=\"1\" "
            L"stextHorizontalAlign=\"center\" stextVerticalAlign=\"middle\" "
            L"bautoNumber=\"false\" sstrokePattern=\"solid\"/>\r\n"
            L"<circle trv-role=\"core\" cx=\"300px\" cy=\"400px\" r=\"100px\"/>\r\n</g>");
  LRect box;
  double rotation = 0.0;
  EXPECT_TRUE(plotvane::Qry_TextBox(shape, ksText(), box, rotation));
}

TEST(ClosedShapeWriter, ClusterTextFollowsTheFigure) {
  Scene scene;
  auto shape = RectShape(SPoint(1000, 2000), 400, 200);
  OwnText(*shape, L"Door");
  SvgWriter writer;
  kParentResources parents = scene.Parents(*shape, true);
  LRect extents;
  plotvane::RenderSvg(*shape, writer.context, parents, extents);
  fw::XmlDocument& markup = writer.markup;
  EXPECT_EQ(markup.GetAttrib(L"trv-agent"), L"cluster");
  markup.IntoElem();
  std::vector<std::wstring> children;
  markup.ResetMainPos();
  while (markup.FindElem()) children.push_back(markup.GetTagName());
  // The order matters because SVG paints later elements over earlier ones: the text must follow
  // the figure to stay visible on a filled one.
  EXPECT_EQ(children, (std::vector<std::wstring>{L"metadata", L"rect", L"g"}));
  // The failed FindElem that ended the loop leaves the position on the last child, so these two
  // checks read the text group.
  EXPECT_EQ(markup.GetAttrib(L"trv-agent"), L"text");
  EXPECT_EQ(markup.GetAttrib(L"trv-role"), L"text");
  markup.IntoElem();
  ASSERT_TRUE(markup.FindElem(L"metadata"));
  // The cluster's text wraps.
  EXPECT_EQ(markup.GetAttrib(L"bautoWrap"), L"true");
  EXPECT_EQ(markup.GetAttrib(L"stxtAutoSize"), L"no");
}

TEST(ClosedShapeWriter, WithoutAFigureOnlyTheExtentsGrow) {
  Scene scene;
  kCfWrap shape;
  kCfTxt box;
  // The casts give both list entries one type; a braced list of kCfWrap* and kCfTxt* would not
  // compile in a range for.
  for (kShape* s : {static_cast<kShape*>(&shape), static_cast<kShape*>(&box)}) {
    SvgWriter writer;
    kParentResources parents = scene.Parents(*s, false);
    // Without a figure the bound is the empty rectangle at the origin. Joined with {1, 2, 3, 0} as
    // left, top, right, bottom, it pulls left from 1 to 0 and changes nothing else.
    LRect extents{1, 2, 3, 0};
    plotvane::RenderSvg(*s, writer.context, parents, extents);
    EXPECT_EQ(writer.markup.GetDoc(), L"<svg/>\r\n");
    EXPECT_EQ(extents, (LRect{0, 2, 3, 0}));
  }
}

// An area shape writes what the figure wrapper over the same figure and style writes.
TEST(ClosedShapeWriter, AreaShapeWritesAsItsFigure) {
  Scene scene;
  kRSect area(std::make_unique<cfRect>(SPoint(1000, -2000), 400, 200, 0.0), 12);
  kCfWrap plain(std::make_unique<cfRect>(SPoint(1000, -2000), 400, 200, 0.0));
  for (kShape* s : {static_cast<kShape*>(&area), static_cast<kShape*>(&plain)}) {
    s->GetStyle().SetFillRgb(kRed, 1, 0);
  }
  // typeid of the returned reference gives the writer's dynamic type: the area shape has no writer
  // of its own but shares the wrapper's.
  EXPECT_EQ(typeid(plotvane::kSvgWriterTable::Library().Find(area)), typeid(kCfWrapWriter));
  LRect areaExtents;
  LRect plainExtents;
  const std::wstring written = scene.Write(area, false, &areaExtents);
  EXPECT_EQ(written, scene.Write(plain, false, &plainExtents));
  // Guards the comparison above, which two empty trees would pass too.
  EXPECT_NE(written.find(L"<rect"), std::wstring::npos);
  EXPECT_EQ(areaExtents, plainExtents);
}

TEST(ClosedShapeWriter, AFigureThatWritesNothingLeavesItsNeighbourAlone) {
  for (const bool textPlacement : {false, true}) {
    SCOPED_TRACE(textPlacement ? "text placement" : "plain");
    Scene scene;
    // A figure wrapper around nothing writes no element.
    kCfWrap shape(std::make_unique<cfWrap>());
    // The colour and the text placement mark are attributes meant for the figure's element. With
    // no such element, a writer that did not hold them back would put them on the current one, the
    // neighbouring path.
    shape.GetStyle().SetLineColor(viColor(kRed, 0));
    if (textPlacement) shape.SetProperty(12, L"5");
    SvgWriter writer;
    writer.Element(L"path");
    kParentResources parents = scene.Parents(shape, true);
    LRect extents;
    plotvane::RenderSvg(shape, writer.context, parents, extents);
    EXPECT_EQ(writer.markup.GetDoc(), L"<svg>\r\n<path/>\r\n</svg>\r\n");
    EXPECT_EQ(writer.Current(), L"<path/>");
  }
}

TEST(ClosedShapeWriter, ExtentsTakeTheInflatedBoundRectangle) {
  struct Case {
    const char* name;
    std::uint16_t weight;
    bool noLine;
    // The rectangles are given as left, top, right, bottom, with top the larger y.
    LRect before;
    LRect after;
  } cases[] = {
      // 400 x 200 about (1000, 2000): inflated by weight / 2 + 1.
      {"empty extents are replaced", 0, false, {}, {799, 2101, 1201, 1899}},
      {"weight 7 inflates by 4", 7, false, {}, {796, 2104, 1204, 1896}},
      {"a line of no colour weighs nothing", 7, true, {}, {799, 2101, 1201, 1899}},
      {"other extents grow", 0, false, {0, 3000, 900, 2000}, {0, 3000, 1201, 1899}},
      {"extents that cover the shape stay", 0, false, {0, 5000, 5000, 0}, {0, 5000, 5000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto shape = RectShape(SPoint(1000, 2000), 400, 200);
    shape->GetStyle().SetLineWeight(c.weight);
    // The weight set above stays in the style. The missing colour makes it count as 0, so the
    // rectangle is inflated by 1 and not by 4.
    if (c.noLine) shape->GetStyle().SetLineColorRgb(viColor::kNone, 0);
    SvgWriter writer;
    kParentResources parents = scene.Parents(*shape, true);
    // Empty extents are replaced, not joined: joined with {0, 0, 0, 0} the left edge would be 0
    // instead of 799. Other extents grow side by side: {0, 3000, 900, 2000} and {799, 2101, 1201,
    // 1899} give {0, 3000, 1201, 1899}.
    LRect extents = c.before;
    plotvane::RenderSvg(*shape, writer.context, parents, extents);
    EXPECT_EQ(extents, c.after);
  }
}

// ---- Crosswalks ----

// The metadata attribute of the current element, empty when it has none.
std::wstring MetadataOf(fw::XmlDocument& markup, std::wstring_view name) {
  // The search moves the position, so it is saved here and restored before returning; callers can
  // then ask for several attributes in a row.
  markup.SavePos(L"test-metadata");
  // The same value stands for no metadata child and for a child without the attribute, which keeps
  // both apart from an attribute that is there but empty.
  std::wstring value = L"(none)";
  markup.ResetChildPos();
  if (markup.FindChildElem(L"metadata")) {
    markup.IntoElem();
    value = markup.FindAttrib(name).value_or(L"(none)");
  }
  markup.RestorePos(L"test-metadata");
  return value;
}

std::unique_ptr<kCfWrap> CrosswalkShape() {
  return std::make_unique<kCfWrap>(
      std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(0, 1000)), 400));
}

// Alignment needs two things: a layer named symbol, in any of the three spellings tried, and a
// shape directly on it. Symbols fails, so a matching start of the name is not enough, and a nested
// shape fails even on the right layer.
TEST(ClosedShapeWriter, CrosswalkOnTheSymbolLayerAlignsToTheStreet) {
  struct Case {
    const char* name;
    const wchar_t* layer;
    bool nested;
    bool aligned;
  } cases[] = {
      {"layer symbol", L"symbol", false, true},
      {"layer SYMBOL", L"SYMBOL", false, true},
      {"layer Symbol", L"Symbol", false, true},
      {"layer Symbols", L"Symbols", false, false},
      {"another layer", L"Streets", false, false},
      {"nested on the symbol layer", L"Symbol", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    kLayer layer(c.layer);
    auto shape = CrosswalkShape();
    SvgWriter writer;
    kParentResources parents = scene.Parents(*shape, c.nested);
    // Replaces the Scene's own layer, which Parents has just entered, by the one under test.
    parents.layer = &layer;
    LRect extents;
    plotvane::RenderSvg(*shape, writer.context, parents, extents);
    fw::XmlDocument& markup = writer.markup;
    EXPECT_EQ(markup.GetTagName(), L"g");
    EXPECT_EQ(markup.GetAttrib(L"trv-agent"), L"crosswalk");
    EXPECT_FALSE(markup.FindAttrib(L"trv-role").has_value());
    // The two attributes come as a pair: the street alignment and the extra turn of -90 are either
    // both there or both missing.
    EXPECT_EQ(MetadataOf(markup, L"ssymbolAlign"), c.aligned ? L"street" : L"(none)");
    EXPECT_EQ(MetadataOf(markup, L"nrotateExtra"), c.aligned ? L"-90" : L"(none)");
    EXPECT_EQ(MetadataOf(markup, L"nversion"), L"1");
  }
}

TEST(ClosedShapeWriter, CrosswalkTextIsTheLastChildAndDoesNotWrap) {
  Scene scene;
  auto shape = CrosswalkShape();
  OwnText(*shape, L"School");
  SvgWriter writer;
  kParentResources parents = scene.Parents(*shape, false);
  LRect extents;
  plotvane::RenderSvg(*shape, writer.context, parents, extents);
  fw::XmlDocument& markup = writer.markup;
  ASSERT_EQ(markup.GetAttrib(L"trv-agent"), L"crosswalk");
  markup.ResetChildPos();
  // A count of -1 runs through to the last child, so the checks after it prove that nothing
  // follows the text.
  ASSERT_EQ(markup.SkipChildElems(-1) > 0, true);
  EXPECT_EQ(markup.GetChildAttrib(L"trv-agent"), L"text");
  EXPECT_EQ(markup.GetChildAttrib(L"trv-role"), L"text");
  markup.IntoElem();
  EXPECT_EQ(MetadataOf(markup, L"bautoWrap"), L"false");
}

// ---- Text placement of a bare figure ----

TEST(ClosedShapeWriter, TextPlacementMarksTheBareFigure) {
  struct Case {
    const char* name;
    bool inChain;  // nested in a symbol; otherwise written without a parent chain
    std::uint32_t shapeFlags;
    std::uint32_t wrapFlags;
    std::int32_t ownHeight;
    const wchar_t* marks;  // attributes after the geometry
    const wchar_t* metadata;
  };
  // An own font height is written when positive: 150 appears, -150 does not. Without a parent
  // chain the size comes from the bounds: height 200 plus 1 on either side is 202, and half of
  // that is 101. Of the two rotation flags 0x10 wins, so 0x30 gives noRotate just as 0x10 alone
  // does.
  const Case cases[] = {
      {"nested: no font size", true, 0, 0, 0, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"noInvert\" btxtAutoSize=\"false\""},
      {"nested with its own height", true, 0, 0, 150,
       L" trv-role=\"textPlacement\" font-size=\"150\"",
       L"stxtRotRule=\"noInvert\" btxtAutoSize=\"false\""},
      {"an own height that is not positive", true, 0, 0, -150, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"noInvert\" btxtAutoSize=\"false\""},
      {"no chain: half the bound height", false, 0, 0, 0,
       L" trv-role=\"textPlacement\" font-size=\"101\"",
       L"stxtRotRule=\"noInvert\" btxtAutoSize=\"false\""},
      {"text does not rotate", true, 0x10, 0, 0, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"noRotate\" btxtAutoSize=\"false\""},
      {"text not rotating wins over turning", true, 0x30, 0, 0, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"noRotate\" btxtAutoSize=\"false\""},
      {"text turns with the shape", true, 0x20, 0, 0, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"withShape\" btxtAutoSize=\"false\""},
      {"text shrinks", true, 0, kCfWrap::kFlagFitText, 0, L" trv-role=\"textPlacement\"",
       L"stxtRotRule=\"noInvert\" btxtAutoSize=\"true\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto shape = RectShape(SPoint(1000, 2000), 400, 200);
    // The value 5 in property 12 is what asks for text placement; the next test shows that other
    // values leave the figure unmarked.
    shape->SetProperty(12, L"5");
    shape->SetFlags(c.shapeFlags);
    // The fit flag lives in the wrapper's own flag word, apart from the shape flags set above. A
    // mask of 0 sets nothing.
    shape->SetFlag(kCfWrap::kFlagWord, c.wrapFlags, true);
    // The text has to be empty: the node can then carry a font height while the shape still counts
    // as without text and is written bare. A text of blanks would make it a cluster.
    if (c.ownHeight != 0) OwnText(*shape, L"", c.ownHeight);
    SvgWriter writer;
    kParentResources parents = scene.Parents(*shape, true);
    // Parents gives even a top-level shape an entry for itself, so the case without a chain has to
    // clear the list.
    if (!c.inChain) parents.parents.clear();
    LRect extents;
    plotvane::RenderSvg(*shape, writer.context, parents, extents);
    EXPECT_EQ(writer.Current(),
              std::wstring(L"<rect x=\"800px\" y=\"1900px\" width=\"400px\" height=\"200px\" "
                           L"rx=\"1px\" ry=\"1px\"") +
                  c.marks + L">\r\n<metadata nversion=\"1\" " + c.metadata +
                  L" sstrokePattern=\"solid\"/>\r\n</rect>");
  }
}

TEST(ClosedShapeWriter, OtherTextPositionsLeaveTheBareFigureUnmarked) {
  for (const wchar_t* position : {L"", L"4", L"6", L"x"}) {
    SCOPED_TRACE(testing::Message() << "TxtPosn " << position);
    Scene scene;
    auto shape = RectShape(SPoint(1000, 2000), 400, 200);
    shape->SetProperty(12, position);
    EXPECT_EQ(scene.Write(*shape, true),
              L"<rect x=\"800px\" y=\"1900px\" width=\"400px\" height=\"200px\" rx=\"1px\" "
              L"ry=\"1px\">\r\n<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</rect>");
  }
}

// ---- Text box query ----

TEST(ClosedShapeWriter, TextBoxOfTheFigure) {
  const double turn = 0.5;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<closedFigure>()> figure;
    std::uint16_t weight;
    bool noLine;
    LRect box;
    double rotation;
  };
  // Half sizes round up here: 401 gives 201, so x runs from 799 to 1201. Weight 6 takes 3 from
  // each side, 50 to 47 and 20 to 17. On a 10 x 4 box that would leave 2 - 3 = -1 for half the
  // height, so the box stays whole in both directions. A turn is reported separately, and the box
  // stays in the figure's unturned frame.
  const Case cases[] = {
      {"rectangle: halves rounded up",
       [] { return std::make_unique<cfRect>(SPoint(1000, 2000), 401, 201, 0.0); },
       0,
       false,
       {799, 2101, 1201, 1899},
       0.0},
      {"turned rectangle: its own frame and turn",
       [&] { return std::make_unique<cfRect>(SPoint(1000, 2000), 400, 200, turn); },
       0,
       false,
       {800, 2100, 1200, 1900},
       turn},
      {"deflated by half the weight",
       [] { return std::make_unique<cfRect>(SPoint(0, 0), 100, 40, 0.0); },
       6,
       false,
       {-47, 17, 47, -17},
       0.0},
      {"10 x 4 with weight 6 is not deflated",
       [] { return std::make_unique<cfRect>(SPoint(0, 0), 10, 4, 0.0); },
       6,
       false,
       {-5, 2, 5, -2},
       0.0},
      {"a line of no colour is not deflated",
       [] { return std::make_unique<cfRect>(SPoint(0, 0), 100, 40, 0.0); },
       6,
       true,
       {-50, 20, 50, -20},
       0.0},
      {"circle: its oriented box",
       [] { return std::make_unique<cfCirc>(SPoint(100, 100), 50); },
       0,
       false,
       {50, 150, 150, 50},
       0.0},
      {"turned ellipse: the oriented box and its turn",
       [&] { return std::make_unique<cfEllip>(kRect(SPoint(0, 0), 300, 100, turn)); },
       0,
       false,
       {-150, 50, 150, -50},
       turn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(c.figure());
    shape.GetStyle().SetLineWeight(c.weight);
    if (c.noLine) shape.GetStyle().SetLineColorRgb(viColor::kNone, 0);
    LRect box;
    // Starts at a value no case expects, so an output left untouched would fail.
    double rotation = -1.0;
    ASSERT_TRUE(kCfWrapWriter().Qry_TextBox(shape, ksText(), box, rotation));
    EXPECT_EQ(box, c.box);
    EXPECT_NEAR(rotation, c.rotation, 1e-9);
  }
  LRect box;
  double rotation = 0.0;
  // The false result is the sign that there is no box. The two outputs are not checked here, so a
  // caller has to look at the result first.
  EXPECT_FALSE(kCfWrapWriter().Qry_TextBox(kCfWrap(), ksText(), box, rotation));
}

TEST(ClosedShapeWriter, NarrowTextBoxWidensToTheMinimumByAlignment) {
  // The minimum width is the first of these that applies: half the box height with fixed lines,
  // 200 / 2 = 100; half a positive font height marked as set, 300 / 2 = 150; else a tenth of the
  // box height, 20. The alignment picks the edge that stays: for 20, left keeps -5 and gives 15,
  // right keeps 5 and gives -15, centred spreads to -10 and 10.
  struct Case {
    const char* name;
    // False leaves the alignment out of the style, which then counts as centred whatever align
    // says.
    bool aligned;
    std::uint8_t align;
    std::uint32_t wrapFlags;
    std::int32_t fontHeight;  // marked as set when not 0
    std::int32_t left, right;
  };
  // A 10 x 200 box about the origin: x from -5 to 5.
  const Case cases[] = {
      {"a tenth of the height, left", true, ksText::kAlignLeft, 0, 0, -5, 15},
      {"a tenth of the height, right", true, ksText::kAlignRight, 0, 0, -15, 5},
      {"a tenth of the height, centred", true, ksText::kAlignCentre, 0, 0, -10, 10},
      {"unset alignment counts as centred", false, ksText::kAlignLeft, 0, 0, -10, 10},
      {"fixed lines: half the height", true, ksText::kAlignCentre, kCfWrap::kFlagFontFollows, 0,
       -50, 50},
      {"fixed lines before the font", true, ksText::kAlignLeft, kCfWrap::kFlagFontFollows, 300, -5,
       95},
      {"half the font height", true, ksText::kAlignCentre, 0, 300, -75, 75},
      {"a negative font height falls back to the tenth", true, ksText::kAlignCentre, 0, -300, -10,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(std::make_unique<cfRect>(SPoint(0, 0), 10, 200, 0.0));
    shape.SetFlag(kCfWrap::kFlagWord, c.wrapFlags, true);
    ksText style;
    if (c.aligned) style.SetAlignHorz(c.align);
    if (c.fontHeight != 0) {
      style.Font.height = c.fontHeight;
      style.IncludeBits |= ksText::kIncludeFont;
    }
    LRect box;
    double rotation = 0.0;
    ASSERT_TRUE(kCfWrapWriter().Qry_TextBox(shape, style, box, rotation));
    EXPECT_EQ(box, (LRect{c.left, 100, c.right, -100}));
  }
}

// ---- Metric keys, streets, the classes on the writer ----

TEST(ClosedShapeWriter, MetricKeysEndWithTheFigureType) {
  plotvane::PrepareLibraryOnce();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kShape>()> shape;
    std::vector<std::wstring> keys;
  };
  const Case cases[] = {
      {"rectangle",
       [] { return RectShape(SPoint(0, 0), 10, 10); },
       {L"/*/closedshape", L"/*/closedshape/rectangle"}},
      {"circle",
       [] { return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(SPoint(0, 0), 5)); },
       {L"/*/closedshape", L"/*/closedshape/circle"}},
      {"no figure", [] { return std::make_unique<kCfWrap>(); }, {L"/*/closedshape"}},
      {"text box",
       [] {
         auto box = std::make_unique<kCfTxt>(kRect(SPoint(0, 0), 10, 10, 0.0));
         // Drops the style nodes chained after the box's own, so the expected list has just the
         // two keys of shape type and figure.
         box->GetStyle().Next.reset();
         return box;
       },
       {L"/*/textbox", L"/*/textbox/rectangle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kShape> shape = c.shape();
    std::vector<std::wstring> keys;
    // The keys go from general to specific, the shape type before the figure type. A shape without
    // a figure has just the first.
    plotvane::Qry_MetricKeys(*shape, keys);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(ClosedShapeWriter, OnlyCrosswalksAndTextBoxesRiseOverStreets) {
  plotvane::PrepareLibraryOnce();
  const kRect frame(SPoint(0, 0), 100, 50, 0.0);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kShape>()> shape;
    bool raised;
  };
  // The crosswalk rises because of its figure, inside an ordinary wrapper. The text box rises
  // because of its own type, so it does so without a figure too.
  const Case cases[] = {
      {"rectangle", [&] { return std::make_unique<kCfWrap>(frame); }, false},
      {"no figure", [] { return std::make_unique<kCfWrap>(); }, false},
      {"crosswalk", [] { return std::make_unique<kCfWrap>(std::make_unique<cfCrossWalk>()); },
       true},
      {"bitmap", [&] { return std::make_unique<kBM>(frame, nullptr); }, false},
      {"text box", [&] { return std::make_unique<kCfTxt>(frame); }, true},
      {"text box without a figure", [] { return std::make_unique<kCfTxt>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plotvane::Qry_RaiseOverStreets(*c.shape()), c.raised);
  }
}

TEST(ClosedShapeWriter, BitmapsAndFormItemsUseTheWrapperWriter) {
  plotvane::PrepareLibraryOnce();
  const plotvane::kSvgWriterTable& table = plotvane::kSvgWriterTable::Library();
  const kRect frame(SPoint(1000, 2000), 400, 200, 0.0);
  kBM bitmap(frame, nullptr);
  formItem item(frame, L"Speed");
  kCfWrap wrapper(frame);
  kCfTxt box(frame);
  EXPECT_EQ(typeid(table.Find(wrapper)), typeid(kCfWrapWriter));
  EXPECT_EQ(typeid(table.Find(bitmap)), typeid(kCfWrapWriter));
  EXPECT_EQ(typeid(table.Find(item)), typeid(kCfWrapWriter));
  EXPECT_EQ(typeid(table.Find(box)), typeid(kCfTxtWriter));
  // The type name goes with the writer: a bitmap and a form item answer closedshape and have no
  // name of their own.
  EXPECT_EQ(plotvane::Qry_SvgType(bitmap), L"closedshape");
  EXPECT_EQ(plotvane::Qry_SvgType(item), L"closedshape");
  EXPECT_EQ(plotvane::Qry_SvgType(box), L"textbox");
}

TEST(ClosedShapeWriter, BitmapIsWrittenAsItsRectangle) {
  const kRect frame(SPoint(1000, 2000), 400, 200, 0.0);
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "nested" : "top level");
    Scene scene;
    kBM bitmap(frame, nullptr);
    kCfWrap rectangle(frame);
    for (kShape* shape : {static_cast<kShape*>(&bitmap), static_cast<kShape*>(&rectangle)}) {
      shape->GetStyle().SetLineColor(viColor(kRed, 0));
      shape->GetStyle().SetLineWeight(20);
    }
    LRect bitmapExtents;
    LRect rectangleExtents;
    const std::wstring tree = scene.Write(bitmap, nested, &bitmapExtents);
    EXPECT_EQ(tree, scene.Write(rectangle, nested, &rectangleExtents));
    EXPECT_EQ(bitmapExtents, rectangleExtents);
    EXPECT_NE(tree.find(L"stroke=\"#FF0000\""), std::wstring::npos);
  }
}

TEST(ClosedShapeWriter, FormItemTextOfItsOwnDoesNotMakeAGroup) {
  Scene scene;
  // A check box answers "0" or "1" as its text, but has no text node of its own.
  fiCBox box;
  box.ReplaceFigure(std::make_unique<cfRect>(SPoint(1000, 2000), 400, 200, 0.0));
  // The test depends on this: with an empty answer, a bare figure below would not show that the
  // item's answer is ignored and the missing text node decides.
  ASSERT_FALSE(box.Qry_Text().empty());
  // Written nested, because a top-level shape is a cluster with or without text.
  const std::wstring tree = scene.Write(box, true);
  EXPECT_EQ(tree.substr(0, tree.find(L' ')), L"<rect") << tree;
}

// ---- Text boxes ----

TEST(TextBoxShapeWriter, AlwaysAClusterWithoutItsLineAndFill) {
  // The new box's line of no colour hides the stroke; its hollow fill is transparent.
  const std::wstring tree =
      L"<g trv-agent=\"cluster\" stroke-width=\"0\" stroke-opacity=\"0\" "
      L"fill=\"transparent\">\r\n"
      L"<metadata nversion=\"1\" stextHorizontalAlign=\"center\" "
      L"stextVerticalAlign=\"middle\" bautoNumber=\"false\" sstrokePattern=\"solid\"/>\r\n"
      L"<rect trv-role=\"core\" x=\"800px\" y=\"1900px\" width=\"400px\" height=\"200px\" "
      L"rx=\"1px\" ry=\"1px\" trv-agent=\"textBox\"/>\r\n</g>";
  // Nesting changes nothing for a text box, and its stroke-width is 0 even at the top level, where
  // the plain rectangle gets the drawing's minimum of 7.
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "inside a symbol" : "top level");
    Scene scene;
    kCfTxt box(kRect(SPoint(1000, 2000), 400, 200, 0.0));
    // An area tag's properties do not count for a text box.
    box.SetProperty(kShape::kPropClass, L"TAG");
    box.SetProperty(kShape::kPropSubclass, L"AREA");
    EXPECT_EQ(scene.Write(box, nested), tree);
  }
}

TEST(TextBoxShapeWriter, TextWrapsWithTheFittingOptionsOfTheFlags) {
  struct Case {
    const char* name;
    std::uint32_t wrapFlags;
    const wchar_t* autoSize;
  } cases[] = {{"plain", 0, L"no"}, {"shrinking", kCfWrap::kFlagFitText, L"shrink"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    kCfTxt box(kRect(SPoint(1000, 2000), 4000, 400, 0.0));
    box.SetFlag(kCfWrap::kFlagWord, c.wrapFlags, true);
    OwnText(box, L"North gate");
    SvgWriter writer;
    kParentResources parents = scene.Parents(box, false);
    LRect extents;
    plotvane::RenderSvg(box, writer.context, parents, extents);
    fw::XmlDocument& markup = writer.markup;
    markup.IntoElem();
    // Rewinds to before the first child. FindElem moves forward, so the g found after rect is one
    // that follows the figure.
    markup.ResetMainPos();
    ASSERT_TRUE(markup.FindElem(L"rect"));
    ASSERT_TRUE(markup.FindElem(L"g"));
    EXPECT_EQ(markup.GetAttrib(L"trv-role"), L"text");
    markup.IntoElem();
    ASSERT_TRUE(markup.FindElem(L"metadata"));
    EXPECT_EQ(markup.GetAttrib(L"bautoWrap"), L"true");
    // The text group spells its fitting as no or shrink, unlike the true or false of btxtAutoSize
    // on a bare figure.
    EXPECT_EQ(markup.GetAttrib(L"stxtAutoSize"), c.autoSize);
  }
}

// ---- Model behaviour under the library's record ----

TEST(ClosedShapeWriter, LibraryTurnsEveryTransformedCircleIntoAnEllipse) {
  const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  kMatrix move;
  // A plain move would leave a circle a circle, so the ellipse comes from the library's record and
  // not from the matrix.
  move.SetTranslation(500, 0);
  for (const wchar_t* cls : {L"", L"tag", L"TAG"}) {
    SCOPED_TRACE(testing::Message() << "Class " << cls);
    kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 100));
    shape.SetProperty(kShape::kPropClass, cls);
    // Copied before the shape is transformed in place: afterwards its figure is an ellipse, and
    // the copy would show nothing about circles.
    const std::unique_ptr<kShape> copy = shape.CloneTransformed(nullptr, move);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<const cfEllip*>(copy->Qry_AsCfWrap()->Figure()), nullptr);
    shape.Transform(move);
    EXPECT_NE(dynamic_cast<const cfEllip*>(shape.Figure()), nullptr);
  }
}

TEST(ClosedShapeWriter, WritingTwiceGivesTheSameBytesAndLeavesTheShape) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kShape>()> shape;
  };
  // Both shapes have text and a fitting flag set, so the write also goes through the text box and
  // the fitting, where a computed size could be left behind in the shape or its style.
  const Case cases[] = {
      {"rectangle with a shrinking text",
       [] {
         auto shape = RectShape(SPoint(1000, 2000), 1200, 300, 0.3);
         shape->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
         OwnText(*shape, L"Kitchen and dining room");
         return shape;
       }},
      {"text box with fixed lines",
       [] {
         auto box = std::make_unique<kCfTxt>(kRect(SPoint(0, 0), 2000, 600, 0.0));
         box->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFontFollows, true);
         OwnText(*box, L"Line one\nLine two", 200);
         return box;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const std::unique_ptr<kShape> shape = c.shape();
    // The stored bytes stand for the shape's state. They are taken before the first write and
    // compared after the second, so a change made by either write shows.
    const std::vector<std::uint8_t> before = test::WriteObjectRecord(*shape);
    LRect first;
    LRect second;
    const std::wstring once = scene.Write(*shape, false, &first);
    // Makes sure that a text group was written; without one the comparisons below would not cover
    // text at all.
    EXPECT_NE(once.find(L"trv-agent=\"text\""), std::wstring::npos);
    EXPECT_EQ(scene.Write(*shape, false, &second), once);
    EXPECT_EQ(first, second);
    EXPECT_EQ(test::WriteObjectRecord(*shape), before);
  }
}

}  // namespace
}  // namespace plotvane_closed_shape_writer_test
