// A layer of figure-wrapping shapes of every figure kind and every form (cluster, bare inside a
// symbol, text placement, crosswalk group, text box) with fills, gradients, patterns and texts,
// written through the collection writer, and the path data of every figure kind: the fragments
// match the reviewed goldens (PYR_WRITE_GOLDEN=1 replaces them) and xmllint parses them. The
// goldens' path data, their ends and their rendering are checked by check_figure_golden.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/LogFont.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/ShapeColl.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/shape/BM.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "support/ObjectRecord.h"
#include "GoldenFile.h"
#include "SvgWriterFixture.h"
#include "support/OutsideTool.h"
#include "TestTreePaths.h"

namespace plotvane_figure_layer_golden_test {
namespace {

namespace fs = std::filesystem;

// "TxtPosn": 5 places a text.
constexpr std::uint16_t kPropTxtPosn = 12;

// A container that writes its members inside its own group, as symbols do.
class kGoldenSymbol : public kShape {
  // The runtime class is what the writer table is keyed by: Write registers GoldenSymbolWriter
  // under StaticClass(), and rendering finds it from there.
  FW_DECLARE_DYNAMIC(kGoldenSymbol)

 public:
  // The symbol's own shapes. They are not in the outer list, so they reach the output only when
  // GoldenSymbolWriter renders this collection.
  kShapeColl members;
};
FW_IMPLEMENT_DYNAMIC(kGoldenSymbol, kShape)

class GoldenSymbolWriter : public plotvane::kShapeWriter {
 public:
  // Opens a group, steps into it so the members become its children, and steps out again so the
  // next shape lands beside the group and not inside it. The static_cast is valid only while this
  // writer is registered for kGoldenSymbol alone.
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    plotvane::SvgAddElement(context, L"g", {}, L"symbol");
    context.Markup().IntoElem();
    plotvane::RenderMembersSvg(static_cast<kGoldenSymbol&>(shape).members, context, parents,
                               extents);
    context.Markup().OutOfElem();
  }
};

// The source tree path is a string literal joined at compile time, so the goldens are found
// whatever the working directory is.
fs::path GoldenDir() { return fs::path(PYR_SOURCE_TREE "/tests/plotvane") / "golden"; }

using test::ArialFont;

// A positive cell height, as the drawing's text-height pass leaves every own font.
void AddText(kShape& shape, const std::wstring& text, std::int32_t height = 200) {
  // The text goes in as a further node of the shape's style, with its font already set, because
  // the node is moved away in the last step and can no longer be reached through this pointer.
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  node->SetFont(ArialFont(height));
  shape.GetStyle().InsertNext(std::move(node));
}

// Wraps the figure in a shape, hands ownership to the collection and returns a reference for
// further styling. The reference is taken before the move, which empties the local pointer; it
// stays usable because the shape itself does not move.
template <typename Shape = kCfWrap>
Shape& Add(kShapeColl& layer, std::unique_ptr<closedFigure> figure) {
  auto shape = std::make_unique<Shape>(std::move(figure));
  Shape& added = *shape;
  layer.AddTail(std::move(shape));
  return added;
}

// A straight edge, used for polygon sides and chain segments. The last argument is a default
// point; the curved arcs in this file pass a real one, at equal distance from both ends.
std::unique_ptr<olArc> Edge(const SPoint& a, const SPoint& b) {
  return std::make_unique<olArc>(a, b, olArc::kStraight, SPoint());
}

// Every figure kind and form, in rows of the page.
struct GoldenLayer {
  kScale scale{kScale::kPaperInch, kScale::kRealFoot, 20.0, 240};
  kDrawing drawing{L"Scene", scale};
  kLayer layer{L"Diagram"};
  // The shapes to render. They are kept apart from the layer member, which Write passes along only
  // as the parent the writers may ask about.
  kShapeColl shapes;

  GoldenLayer() {
    // Row 1: the rectangle family, a circle and a turned ellipse.
    {
      kCfWrap& rect = Add(shapes, std::make_unique<cfRect>(SPoint(600, 3300), 1200, 600, 0.0));
      // The byte order is the reverse of SVG's: 0x996633 has red 33, green 66 and blue 99, which
      // is #336699 in markup.
      rect.GetStyle().SetLineColorRgb(0x996633, 0);  // colours are 0x00BBGGRR
      rect.GetStyle().SetLineWeight(30);
      rect.GetStyle().SetFillRgb(0xFFEECC, 1, 0);
      AddText(rect, L"Vehicle 1");
    }
    {
      kCfWrap& square = Add(shapes, std::make_unique<cfSq>(SPoint(2400, 3300), 800, M_PI / 6));
      // The gradient is built as a whole style node instead of through SetFillRgb. Both colour
      // entries use the same red, 0x0000FF, and differ only in their second value, -15 against 10.
      auto fill = std::make_unique<ksFill>();
      fill->Pattern = 5;
      fill->ClearLists();
      fill->ColorAt(2) = viColor(0x0000FF, -15);
      fill->ColorAt(3) = viColor(0x0000FF, 10);
      square.GetStyle().InsertNext(std::move(fill));
    }
    {
      kCfWrap& rounded =
          Add(shapes, std::make_unique<cfRndRect>(SPoint(4200, 3300), 1200, 600, 150, M_PI / 12));
      rounded.GetStyle().SetFillRgb(0xFF0000, 106, 0);
      AddText(rounded, L"Lane 2");
    }
    {
      kCfWrap& circle = Add(shapes, std::make_unique<cfCirc>(SPoint(6000, 3300), 400));
      circle.GetStyle().SetFillRgb(0x00FFFF, 1, 0);
      AddText(circle, L"2", 300);
    }
    {
      kCfWrap& ellipse =
          Add(shapes, std::make_unique<cfEllip>(kRect(SPoint(7800, 3300), 1200, 600, M_PI / 4)));
      ellipse.GetStyle().SetLineColorRgb(0x008000, 0);
      ellipse.GetStyle().SetLineWeight(20);
      ellipse.GetStyle().SetFillRgb(0xD0F0D0, 1, 0);
    }
    // Row 2: a polygon with an arc edge, the two crosswalk styles, a bitmap and a text box.
    {
      cfPolyg::Segments edges;
      // Each edge starts where the one before it ended, and the last returns to (0,1500), so the
      // outline is closed. The arc's third point (1200,1800) lies 300 from both of its ends,
      // halfway between them.
      edges.push_back(Edge({0, 1500}, {1200, 1500}));
      edges.push_back(std::make_unique<olArc>(SPoint(1200, 1500), SPoint(1200, 2100),
                                              std::uint8_t{2}, SPoint(1200, 1800)));
      edges.push_back(Edge({1200, 2100}, {0, 1500}));
      kCfWrap& polygon = Add(shapes, std::make_unique<cfPolyg>(std::move(edges)));
      polygon.GetStyle().SetFillRgb(0x00A5FF, 1, 0);
    }
    {
      auto walk = std::make_unique<cfCrossWalk>(olLn({1800, 1800}, {3600, 1800}), 900);
      walk->SetFromDrag({1800, 1800}, {3600, 1800});  // edges along the whole axis
      // One step away from the style a new crosswalk starts with. The second crosswalk is not
      // stepped, and so the layer shows both styles.
      walk->StepStyle();                              // bars
      // The drag and style calls have to come before this move: Add takes a closedFigure, and the
      // local pointer is empty afterwards.
      kCfWrap& bars = Add(shapes, std::move(walk));
      bars.GetStyle().SetLineColorRgb(0x000000, 0);
      bars.GetStyle().SetLineWeight(20);
      bars.GetStyle().SetFillRgb(0xDDDDDD, 1, 0);
    }
    {
      // This axis is slanted, 1400 across and 600 up, so the bands are also written for a
      // direction that is not parallel to the page.
      auto walk = std::make_unique<cfCrossWalk>(olLn({4000, 1500}, {5400, 2100}), 800);
      walk->SetFromDrag({4000, 1500}, {5400, 2100});
      kCfWrap& bands = Add(shapes, std::move(walk));
      bands.GetStyle().SetLineColorRgb(0x0000C0, 0);
      bands.GetStyle().SetLineWeight(60);
      bands.GetStyle().SetFillRgb(0xF0F0F0, 1, 0);
    }
    {
      // A bitmap is a shape in its own right, so it is appended directly instead of being wrapped
      // by Add. The second argument is null; line and fill are set on the shape as for the wrapped
      // figures.
      auto bitmap = std::make_unique<kBM>(kRect(SPoint(6400, 1800), 800, 600, 0.0), nullptr);
      bitmap->GetStyle().SetLineColorRgb(0x404040, 0);
      bitmap->GetStyle().SetFillRgb(0xA0C0E0, 1, 0);
      shapes.AddTail(std::move(bitmap));
    }
    {
      ksText text;
      text.SetText(L"Point of impact");
      text.SetFont(ArialFont(180));
      shapes.AddTail(
          std::make_unique<kCfTxt>(text, kRect(SPoint(8000, 1800), 1400, 500, 0.0), 0.0));
    }
    // Row 3: a symbol holding a bare rectangle, a text placement and a text box; an area tag.
    {
      // Everything for the symbol goes into its members and not into the outer list. Appending
      // these shapes to both would draw them twice, once outside the group.
      auto symbol = std::make_unique<kGoldenSymbol>();
      auto bare =
          std::make_unique<kCfWrap>(std::make_unique<cfRect>(SPoint(600, 300), 1000, 600, 0.0));
      bare->GetStyle().SetFillRgb(0xE0E0E0, 1, 0);
      symbol->members.AddTail(std::move(bare));
      auto placement = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(SPoint(2000, 300), 300));
      // This property alone marks the circle as a text placement. Otherwise it is built like the
      // bare rectangle before it, so the two show what the property changes.
      placement->SetPropertyInt(kPropTxtPosn, 5);
      placement->GetStyle().SetFillRgb(0x8080FF, 1, 0);
      symbol->members.AddTail(std::move(placement));
      ksText text;
      text.SetText(L"Exit");
      text.SetFont(ArialFont(160));
      symbol->members.AddTail(
          std::make_unique<kCfTxt>(text, kRect(SPoint(3400, 300), 1000, 400, 0.0), 0.0));
      shapes.AddTail(std::move(symbol));
    }
    {
      kCfWrap& tag = Add(shapes, std::make_unique<cfRect>(SPoint(5600, 300), 1600, 800, 0.0));
      // Class and subclass turn an ordinary filled rectangle into an area tag; the figure and the
      // way it is added are the same as for the first shape in row 1.
      tag.SetProperty(kShape::kPropClass, L"TAG");
      tag.SetProperty(kShape::kPropSubclass, L"AREA");
      tag.GetStyle().SetFillRgb(0xCCFFCC, 1, 0);
      AddText(tag, L"Area A");
    }
  }

  // Prepares the library first, then registers the symbol's writer, then renders; the symbol could
  // not be written without that registration. The golden test calls this twice on one object, so
  // repeated registration has to be harmless and rendering must not use up the shapes.
  std::wstring Write() {
    plotvane::PrepareLibraryOnce();
    plotvane::kSvgWriterTable::Library().Register(kGoldenSymbol::StaticClass(),
                                                  std::make_unique<GoldenSymbolWriter>());
    // Ties the conversion context to this function: the scope object lives until the return, so it
    // covers both the rendering and Finish.
    const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
    test::LayerWriter writer;
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    LRect extents;
    plotvane::RenderMembersSvg(shapes, writer.context, parents, extents);
    return writer.Finish();
  }

  // Stores each shape as bytes, so a writer that changes a shape while drawing it shows up as a
  // difference. The symbol is passed over, and the comparison therefore covers the other shapes
  // and not the symbol's three members.
  std::vector<std::vector<std::uint8_t>> Records() const {
    std::vector<std::vector<std::uint8_t>> records;
    for (const std::unique_ptr<kShape>& shape : shapes.Members()) {
      if (dynamic_cast<const kGoldenSymbol*>(shape.get()) != nullptr) continue;
      records.push_back(test::WriteObjectRecord(*shape));
    }
    return records;
  }
};

// The path data of every figure kind, one "path" each, and where the model says each ends.
struct GoldenPaths {
  // Runs parallel to ends: entry i of both lists belongs to the same figure. Figures must be added
  // through the two helpers below, which push to both, or the two goldens no longer line up.
  std::vector<std::unique_ptr<kFigure>> figures;
  std::vector<std::wstring> ends;

  GoldenPaths() {
    // A closed outline ends where it began, so the caller states the start point. It is read from
    // the figure beforehand, since the figure has been moved in by the time this runs.
    auto closed = [&](std::unique_ptr<closedFigure> figure, const SPoint& start) {
      figures.push_back(std::move(figure));
      ends.push_back(std::to_wstring(start.x) + L"\t" + std::to_wstring(start.y));
    };
    auto outline = [&](std::unique_ptr<outlineFigure> figure) {
      // Asked before the figure is moved away; afterwards the pointer is null.
      const SPoint end = figure->Qry_EndPoint();
      figures.push_back(std::move(figure));
      ends.push_back(std::to_wstring(end.x) + L"\t" + std::to_wstring(end.y));
    };
    auto rect = std::make_unique<cfRect>(SPoint(600, 3300), 1200, 600, 0.4);
    // The rectangle is turned by 0.4 radians, so its first corner is not simply centre plus or
    // minus half the size. It is taken from the model instead of being worked out here.
    const SPoint rectStart = rect->Rect().corners[0];
    closed(std::move(rect), rectStart);
    auto square = std::make_unique<cfSq>(SPoint(2400, 3300), 800, M_PI / 6);
    const SPoint squareStart = square->Rect().corners[0];
    closed(std::move(square), squareStart);
    auto rounded = std::make_unique<cfRndRect>(SPoint(4200, 3300), 1200, 600, 150, 0.0);
    const SPoint roundedStart = rounded->Rect().corners[0];
    closed(std::move(rounded), roundedStart);
    cfPolyg::Segments edges;
    edges.push_back(Edge({0, 1500}, {1200, 1500}));
    edges.push_back(std::make_unique<olArc>(SPoint(1200, 1500), SPoint(1200, 2100), std::uint8_t{2},
                                            SPoint(1200, 1800)));
    edges.push_back(Edge({1200, 2100}, {0, 1500}));
    // The polygon has no corner list to ask, so the start of its first edge is given by hand. It
    // must change together with the edges above.
    closed(std::make_unique<cfPolyg>(std::move(edges)), SPoint(0, 1500));
    outline(std::make_unique<olLn>(SPoint(1800, 300), SPoint(3000, 900)));
    outline(std::make_unique<olArc>(SPoint(4200, 300), SPoint(3600, 900), std::uint8_t{2},
                                    SPoint(3600, 300)));
    // Together with the chain's first arc this tests the middle argument: that arc has the same
    // three points moved 1200 to the right, but passes 2 where this one passes 1.
    outline(std::make_unique<olArc>(SPoint(4800, 300), SPoint(5400, 900), std::uint8_t{1},
                                    SPoint(5400, 300)));
    auto chain = std::make_unique<olPolyArc>();
    chain->AppendSegment(std::make_unique<olArc>(SPoint(6000, 300), SPoint(6600, 900),
                                                 std::uint8_t{2}, SPoint(6600, 300)));
    // Continues from the arc's end at (6600,900), so the chain's recorded end is (7800,900), the
    // end of its last segment.
    chain->AppendSegment(Edge({6600, 900}, {7800, 900}));
    outline(std::move(chain));
  }

  // Writes one path element per figure, in list order. The path string is new for each figure
  // because AppendSvgPathData adds to what it is given; a shared string would carry earlier
  // figures into later paths.
  std::wstring Write() const {
    test::LayerWriter writer(L"paths");
    for (const std::unique_ptr<kFigure>& figure : figures) {
      std::wstring path;
      plotvane::AppendSvgPathData(*figure, path);
      plotvane::SvgAddElement(writer.context, L"path", {}, plotvane::Qry_TypeTag(*figure));
      writer.context.SetPathData(path);
      // SVG fills paths black by default, open ones too, so this keeps the lines, arcs and the
      // chain visible as outlines.
      writer.markup.SetAttrib(L"fill", L"none");
    }
    return writer.Finish();
  }
};

TEST(FigureLayerGolden, LayerMatchesTheReviewedGoldenAndWritesTwiceAlike) {
  GoldenLayer layer;
  // Taken before the first write, so a change made by either of the two writes is caught by the
  // comparison below.
  const auto before = layer.Records();
  const std::string written = fw::WideToUtf8(layer.Write());
  // Writing the same shapes again gives the same fragment and leaves their records as stored.
  EXPECT_EQ(fw::WideToUtf8(layer.Write()), written);
  EXPECT_EQ(layer.Records(), before);
  test::MatchGolden(written, GoldenDir() / "figure_layer.svg");
}

TEST(FigureLayerGolden, PathsMatchTheReviewedGolden) {
  const GoldenPaths paths;
  test::MatchGolden(fw::WideToUtf8(paths.Write()), GoldenDir() / "figure_paths.svg");
  std::string ends;
  // One row per figure, x and y separated by a tab, in the same order as the path elements; the
  // polygon's row is "0", tab, "1500".
  for (const std::wstring& end : paths.ends) ends += fw::WideToUtf8(end) + "\n";
  test::MatchGolden(ends, GoldenDir() / "figure_path_ends.tsv");
}

TEST(FigureLayerGolden, GoldensParse) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  for (const char* name : {"figure_layer.svg", "figure_paths.svg"}) {
    SCOPED_TRACE(name);
    // Parses the stored goldens, not the text just written. With --noout xmllint prints no
    // document, and status 0 means it is well formed.
    EXPECT_EQ(test::RunTool({xmllint, "--noout", (GoldenDir() / name).string()}).status, 0);
  }
}

}  // namespace
}  // namespace plotvane_figure_layer_golden_test
