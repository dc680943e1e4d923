// The root of a converted drawing: the "svg" element with its view box and margin, the root
// metadata with the converter version and the template description, the viewport group's
// presentation attributes and default font size, one group per layer with its layer current,
// the drawing's render extent, the text-height fix and the box fitting it uses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocHdr.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/LogFont.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "PlotvaneFixtures.h"

namespace plotvane_root_writer_test {
namespace {

using plotvane::kSvgWriterTable;

// A broadcast as a probe heard it.
struct Heard {
  // The pointers are borrowed from the payload and are meant for identity checks while the test's
  // own objects are alive; document and metrics only say whether the payload carried a document
  // and an output XML.
  std::wstring name;
  std::wstring text;
  const kDrawing* drawing = nullptr;
  bool document = false;
  const kWrkBk* workbook = nullptr;
  bool metrics = false;
};

// A member with a fixed extent that notes what it hears and sees, optionally showing a text to
// the metrics query.
class kPvProbe : public kShape {
  FW_DECLARE_DYNAMIC(kPvProbe)

 public:
  // The default rectangle is empty, which gives a member without extent that still hears
  // broadcasts.
  explicit kPvProbe(const LRect& rect = {}, bool text = false) : extent(rect), showsText(text) {}
  LRect extent;
  bool showsText;
  // What writing the probe adds to the extents it is handed (its extent unless set).
  std::optional<LRect> drawn;
  // The extents as they stood on entry to the write, before this probe added its own, so a test
  // can see what earlier layers passed on.
  LRect extentsSeen;
  std::vector<Heard> heard;
  const kLayer* layerWhileWritten = nullptr;
  // Mutable because the extent query receives the shape as const and still has to note the layer.
  // It stays null when the probe is never asked.
  mutable const kLayer* layerWhileAsked = nullptr;
};
FW_IMPLEMENT_DYNAMIC(kPvProbe, kShape)

class ProbeWriter : public plotvane::kShapeWriter {
 public:
  // Notes the current layer and the incoming extents, adds a bare "probe" element that tests can
  // find in the markup, and then grows the shared extents by the drawn rectangle or, if that is
  // unset, by the probe's extent.
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    auto& probe = static_cast<kPvProbe&>(shape);
    probe.layerWhileWritten = parents.layer;
    // The copy has to be taken before GrowExtents changes the same object, otherwise the probe
    // would see its own contribution.
    probe.extentsSeen = extents;
    context.Markup().AddElem(L"probe");
    plotvane::GrowExtents(extents, probe.drawn.value_or(probe.extent));
  }
  LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override {
    const auto& probe = static_cast<const kPvProbe&>(shape);
    probe.layerWhileAsked = parents.layer;
    return probe.extent;
  }
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override {
    // Adding a key is how the probe claims to show text; without one, the root is expected to
    // leave out the default font size.
    if (static_cast<const kPvProbe&>(shape).showsText) keys.emplace_back(L"/*/text/content");
  }
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override {
    // The entry is recorded before the base class handles the broadcast, so it shows the payload
    // as it arrived.
    static_cast<kPvProbe&>(shape).heard.push_back({name, text, payload.drawing,
                                                   !payload.document.IsEmpty(), payload.workbook,
                                                   payload.outputXml != nullptr});
    // Passing the call on keeps the normal handling in place, so a probe listens without
    // swallowing the broadcast.
    kShapeWriter::Ntfy_broadcast(shape, name, text, payload);
  }
};

void RegisterOnce() {
  // The initializer of a function-local static runs once, on the first call, so later fixtures
  // reuse the one registration in the shared writer table. The library is prepared first, and the
  // probe's writer is added after that.
  static const bool registered = [] {
    plotvane::PrepareLibraryOnce();
    kSvgWriterTable::Library().Register(kPvProbe::StaticClass(), std::make_unique<ProbeWriter>());
    return true;
  }();
  (void)registered;
}

std::unique_ptr<kCfWrap> RectShape(std::int32_t left, std::int32_t top, std::int32_t right,
                                   std::int32_t bottom) {
  // Heights are top minus bottom because y grows upward here. For (0, 1000, 2000, 0) the centre is
  // (1000, 500) and the size 2000 by 1000; an odd sum of edges would lose its half in the integer
  // division.
  const SPoint centre((left + right) / 2, (top + bottom) / 2);
  return std::make_unique<kCfWrap>(
      std::make_unique<cfRect>(centre, right - left, top - bottom, 0.0));
}

// The drawing's own text node with a font of that height.
void DrawingFont(kDrawing& drawing, std::int32_t height, bool set = true) {
  fw::LogFont font;
  font.height = height;
  ksText* text = drawing.GetStyle().GetOrAddText(font, 0, 0);
  // The height is also written to the node itself, so it holds whether the node was just made from
  // the font or was already there.
  text->Font.height = height;
  if (set) {
    text->IncludeBits |= ksText::kIncludeFont;
  } else {
    // Clearing the bit leaves the height in place but marks the font as not set, which is the
    // state the "font not set" case needs. The cast is there because the complement is computed as
    // an int.
    text->IncludeBits &= static_cast<std::uint8_t>(~ksText::kIncludeFont);
  }
}

// A drawing on the standard scale written into an empty document.
struct Root {
  // The body runs after all members are built, so the address of the drawing is already valid
  // here. That pointer refers into this same object, so a Root must not be copied or moved.
  Root() {
    RegisterOnce();
    parents.drawing = &drawing;
  }

  kLayer& Layer(const std::wstring& name) { return *drawing.AddLayer(name); }

  // Writes the drawing once into the markup held by the fixture. The tag check also requires the
  // writer to finish positioned on the root element, since GetTagName reports the current one.
  // Attrib and ViewportTag read the stored markup, so they are useful only after this call.
  std::wstring Write() {
    plotvane::SvgWriteContext context(markup, options);
    plotvane::RenderSvgRoot(drawing, context, parents);
    EXPECT_EQ(markup.GetTagName(), L"svg");
    return markup.GetDoc();
  }

  // An attribute of the element at the path in the written document; "-" when absent.
  std::wstring Attrib(const std::wstring& path, const std::wstring& name) {
    // Parsing the written text into a fresh document tests what was really output and leaves the
    // position in the fixture's own markup alone. A missing element gives "no element", which
    // keeps it apart from a missing attribute.
    fw::XmlDocument read;
    if (!read.SetDoc(markup.GetDoc()) || !read.FindElem(path)) return L"no element";
    return read.FindAttrib(name).value_or(L"-");
  }
  // The viewport is the inner of two nested groups: the root holds a plain group, and that one
  // holds the viewport.
  std::wstring Viewport(const std::wstring& name) { return Attrib(L"/svg/g/g", name); }

  // The viewport group's start tag.
  std::wstring ViewportTag() {
    fw::XmlDocument read;
    if (!read.SetDoc(markup.GetDoc()) || !read.FindElem(L"/svg/g/g")) return L"no element";
    const std::wstring element = read.GetSubDoc();
    // Cuts after the first closing bracket, which ends the start tag as long as no attribute value
    // contains that character.
    return element.substr(0, element.find(L'>') + 1);
  }

  // Being declared first, the scope opens before the drawing is constructed and closes after the
  // drawing has been destroyed.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  plotvane::SvgOptions options;
  fw::XmlDocument markup;
  kParentResources parents;
};

// ---- The view box ----

TEST(RootWriter, ViewBoxGrowsByTheMarginExceptForSymbols) {
  const struct {
    const char* name;
    LRect extent;
    // Kept apart from 0 so that a style whose weight was never set is tested next to one set to
    // zero; both give the same box.
    int weight;  // < 0: not set
    int sceneKind;
    const wchar_t* viewBox;
  } cases[] = {
      // 7500 / 75 = 100, less half the weight 10.
      {"margin 90", {0, 3000, 7500, 0}, 20, 3, L"-90 -3090 7680 3180"},
      // Half the weight 150 is not below 100: the margin stays.
      {"margin 100", {0, 3000, 7500, 0}, 300, 3, L"-100 -3100 7700 3200"},
      {"taller than wide", {0, 7500, 3000, 0}, 20, 3, L"-90 -7590 3180 7680"},
      {"weight 0", {0, 1000, 2000, 0}, 0, 3, L"-26 -1026 2052 1052"},
      {"weight not set", {0, 1000, 2000, 0}, -1, 3, L"-26 -1026 2052 1052"},
      {"symbol drawing", {0, 1000, 2000, 0}, 0, 9, L"0 -1000 2000 1000"},
      {"symbol drawing with a weight", {0, 1000, 2000, 0}, 20, 9, L"0 -1000 2000 1000"},
      {"below the origin", {-3000, -100, -1500, -900}, 0, 3, L"-3020 80 1540 840"},
  };
  for (const auto& c : cases) {
    // A new fixture per case keeps markup, style and layers of one case out of the next.
    Root root;
    // The margin is the longer side divided by 75, less half the line weight if that half is below
    // 100. For 2000 by 1000 with no weight it is 26, so x is 0 - 26, y is -(1000 + 26), and the
    // size grows by 52 each way. The y value is negated because the viewport flips the axis.
    if (c.weight >= 0) root.drawing.GetStyle().SetLineWeight(c.weight);
    // Scene kind 9 marks a symbol drawing, whose view box is the bare extent, with the weight
    // ignored.
    root.drawing.SetPropertyInt(kDrawing::kPropSceneKind, c.sceneKind);
    root.Layer(L"Symbols").AddShape(std::make_unique<kPvProbe>(c.extent), 0);
    root.Write();
    EXPECT_EQ(root.Attrib(L"/svg", L"viewBox"), c.viewBox) << c.name;
  }
}

TEST(RootWriter, SymbolDrawingTakesItsViewBoxFromTheThumbnail) {
  Root root;
  root.drawing.SetPropertyInt(kDrawing::kPropSceneKind, 9);
  root.Layer(L"Symbol").AddShape(std::make_unique<kPvProbe>(LRect{0, 5000, 9000, 0}), 0);
  // With a layer named exactly "Symbol" present, this layer alone decides the extent: 500 by 500,
  // starting at x 100 and at the negated top, -700. The far larger symbol has no influence.
  root.Layer(L"Thumbnail").AddShape(std::make_unique<kPvProbe>(LRect{100, 700, 600, 200}), 0);
  root.Write();
  EXPECT_EQ(root.Attrib(L"/svg", L"viewBox"), L"100 -700 500 500");
}

TEST(RootWriter, DrawingWithoutExtentHasNoViewBox) {
  // No layer at all and a layer without members must both give a root without a viewBox; the
  // difference is that the empty layer still gets its group and metadata.
  for (const bool emptyLayer : {false, true}) {
    Root root;
    if (emptyLayer) root.Layer(L"Symbols");
    // The layer name appears in lower case in the metadata although it was added as "Symbols".
    const std::wstring layers =
        emptyLayer ? L"<g trv-agent=\"layer\">\r\n"
                     L"<metadata nversion=\"2\" slayer=\"symbols\" sstrokePattern=\"solid\"/>\r\n"
                     L"</g>\r\n"
                   : L"";
    EXPECT_EQ(root.Write(),
              L"<svg diagramVersion=\"11\" xmlns=\"http://www.w3.org/2000/svg\" "
              L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" overflow=\"hidden\">\r\n"
              L"<metadata splotvaneVerConverted=\"8.0.0.0\"/>\r\n"
              L"<g>\r\n"
              L"<g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\" "
              L"stroke=\"#000000\" fill=\"transparent\" stroke-width=\"0\" stroke-opacity=\"1.0\" "
              L"stroke-linecap=\"round\" stroke-linejoin=\"round\" fill-opacity=\"1.0\" "
              L"fill-rule=\"evenodd\" font-family=\"Arial\">\r\n"
              L"<metadata nversion=\"1\"/>\r\n" +
                  layers +
                  L"</g>\r\n"
                  L"</g>\r\n"
                  L"</svg>\r\n")
        << emptyLayer;
  }
}

// ---- The render extent ----

TEST(RootWriter, RenderExtentUnitesTheCountedLayers) {
  struct Layer {
    const wchar_t* name;
    std::vector<LRect> members;
  };
  // Extents are united layer by layer, with two exceptions by exact name. "Field Measurements" is
  // left out once an earlier layer has given an extent, but counts when it comes first or follows
  // empty layers. A "Thumbnail" that has members replaces the whole union if a "Symbol" layer
  // exists, in either order, even when its member has no extent.
  const struct {
    const char* name;
    std::vector<Layer> layers;
    LRect extent;
  } cases[] = {
      {"no layers", {}, {}},
      {"only empty layers", {{L"A", {}}, {L"B", {{}}}}, {}},
      {"union", {{L"A", {{0, 10, 10, 0}}}, {L"B", {{20, 40, 30, 5}}}}, {0, 40, 30, 0}},
      {"empty layer between",
       {{L"A", {{0, 10, 10, 0}}}, {L"B", {}}, {L"C", {{-5, 5, 0, -5}}}},
       {-5, 10, 10, -5}},
      {"measurements after another layer",
       {{L"A", {{0, 10, 10, 0}}}, {L"Field Measurements", {{-100, 100, 100, -100}}}},
       {0, 10, 10, 0}},
      {"measurements first",
       {{L"Field Measurements", {{-100, 100, 100, -100}}}, {L"A", {{0, 10, 10, 0}}}},
       {-100, 100, 100, -100}},
      {"measurements after an empty layer",
       {{L"A", {}}, {L"Field Measurements", {{-100, 100, 100, -100}}}, {L"B", {{0, 10, 10, 0}}}},
       {-100, 100, 100, -100}},
      {"measurements in another case",
       {{L"A", {{0, 10, 10, 0}}}, {L"field measurements", {{-100, 100, 100, -100}}}},
       {-100, 100, 100, -100}},
      {"thumbnail of a symbol",
       {{L"Symbol", {{0, 500, 900, 0}}}, {L"Thumbnail", {{10, 70, 60, 20}}}},
       {10, 70, 60, 20}},
      {"thumbnail before the symbol",
       {{L"Thumbnail", {{10, 70, 60, 20}}}, {L"Symbol", {{0, 500, 900, 0}}}},
       {10, 70, 60, 20}},
      {"empty thumbnail", {{L"Symbol", {{0, 500, 900, 0}}}, {L"Thumbnail", {}}}, {0, 500, 900, 0}},
      {"thumbnail of a member without extent",
       {{L"Symbol", {{0, 500, 900, 0}}}, {L"Thumbnail", {{}}}},
       {}},
      {"thumbnail without a symbol",
       {{L"Symbols", {{0, 500, 900, 0}}}, {L"Thumbnail", {{10, 70, 60, 20}}}},
       {0, 500, 900, 0}},
      {"names compare exactly",
       {{L"symbol", {{0, 500, 900, 0}}}, {L"Thumbnail", {{10, 70, 60, 20}}}},
       {0, 500, 900, 0}},
  };
  for (const auto& c : cases) {
    Root root;
    // These pointers do not own the probes; the drawing's layers do, so they stay usable while
    // root lives.
    std::vector<std::pair<kPvProbe*, kLayer*>> probes;
    for (const Layer& layer : c.layers) {
      kLayer& added = root.Layer(layer.name);
      for (const LRect& rect : layer.members) {
        auto probe = std::make_unique<kPvProbe>(rect);
        // The raw pointer has to be taken before the probe is moved into the layer, because the
        // unique_ptr is null afterwards.
        probes.emplace_back(probe.get(), &added);
        added.AddShape(std::move(probe), 0);
      }
    }
    EXPECT_EQ(plotvane::Qry_RenderExtent(root.drawing, root.parents), c.extent) << c.name;
    // The query sets the current layer while it walks, so it has to put back the null layer and
    // leave the parent stack empty for whoever uses the same resources next.
    EXPECT_EQ(root.parents.layer, nullptr) << c.name;
    EXPECT_TRUE(root.parents.parents.empty()) << c.name;
    // Each member was asked with its own layer current.
    for (const auto& [probe, layer] : probes) {
      // A probe in a layer that was left out, such as a symbol replaced by its thumbnail, may
      // never have been asked, so a null here is not an error.
      if (probe->layerWhileAsked != nullptr) {
        EXPECT_EQ(probe->layerWhileAsked, layer) << c.name;
      }
    }
  }
}

// ---- Layers ----

TEST(RootWriter, LayersAreWrittenInOrderInsideTheViewportWithTheirLayerCurrent) {
  Root root;
  kLayer& first = root.Layer(L"Map");
  kLayer& second = root.Layer(L"Symbols");
  // The probes are kept as raw pointers because they are read after the write, while the
  // unique_ptrs built below hand ownership to the layers.
  auto* a = new kPvProbe(LRect{0, 10, 10, 0});
  auto* b = new kPvProbe(LRect{0, 20, 20, 0});
  first.AddShape(std::unique_ptr<kShape>(a), 0);
  second.AddShape(std::unique_ptr<kShape>(b), 0);
  root.Write();

  fw::XmlDocument read;
  ASSERT_TRUE(read.SetDoc(root.markup.GetDoc()));
  ASSERT_TRUE(read.FindElem(L"/svg/g/g"));
  // Steps inside the viewport group, so that the following FindElem calls walk through its
  // children one after the other.
  read.IntoElem();
  std::vector<std::wstring> children;
  while (read.FindElem()) {
    // Each child is summed up as tag, agent and probe marker. The layer "Map" becomes "g mapLayer
    // probe", while "Symbols" gets the ordinary "layer" agent; the order of the list proves the
    // order of writing.
    std::wstring child = read.GetTagName();
    if (auto agent = read.FindAttrib(L"trv-agent")) child += L" " + *agent;
    if (read.FindChildElem(L"probe")) child += L" probe";
    children.push_back(child);
  }
  EXPECT_EQ(children,
            (std::vector<std::wstring>{L"metadata", L"g mapLayer probe", L"g layer probe"}));
  EXPECT_EQ(a->layerWhileWritten, &first);
  EXPECT_EQ(b->layerWhileWritten, &second);
  EXPECT_EQ(root.parents.layer, nullptr);
}

TEST(RootWriter, LayersShareOneCopyOfTheExtentAndTheViewBoxKeepsTheOriginal) {
  Root root;
  auto* first = new kPvProbe(LRect{0, 1000, 2000, 0});
  // The first probe draws far outside the extent it reports, which makes the measured extent and
  // the drawn one easy to tell apart.
  first->drawn = LRect{-5000, 5000, 5000, -5000};
  auto* second = new kPvProbe(LRect{0, 500, 500, 0});
  root.Layer(L"Map").AddShape(std::unique_ptr<kShape>(first), 0);
  root.Layer(L"Symbols").AddShape(std::unique_ptr<kShape>(second), 0);
  root.Write();
  EXPECT_EQ(first->extentsSeen, (LRect{0, 1000, 2000, 0}));
  // The second layer sees the extents as grown by the first, so both work on the same object
  // rather than on a fresh copy each.
  EXPECT_EQ(second->extentsSeen, (LRect{-5000, 5000, 5000, -5000}));
  // The view box still follows from the measured 2000 by 1000 with margin 26; had the growth
  // reached it, the box would span more than 10000 units.
  EXPECT_EQ(root.Attrib(L"/svg", L"viewBox"), L"-26 -1026 2052 1052");
}

// ---- The viewport's presentation ----

TEST(RootWriter, ViewportForcesTheFixedAttributesAndKeepsTheStylesStroke) {
  // Whole start tags are compared, so the order of attributes counts too. What the style writes
  // comes ahead of the values filled in afterwards: a set weight puts stroke-width right behind
  // the transform, while an unset one is added later, between fill and stroke-opacity.
  const struct {
    const char* name;
    std::function<void(kStyle&)> style;
    const wchar_t* tag;
  } cases[] = {
      {"no style", [](kStyle&) {},
       L"<g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\" "
       L"stroke=\"#000000\" fill=\"transparent\" stroke-width=\"0\" stroke-opacity=\"1.0\" "
       L"stroke-linecap=\"round\" "
       L"stroke-linejoin=\"round\" fill-opacity=\"1.0\" fill-rule=\"evenodd\" "
       L"font-family=\"Arial\">"},
      {"weight not marked as set", [](kStyle& style) { style.LineWeightLu = 25; },
       L"<g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\" "
       L"stroke=\"#000000\" fill=\"transparent\" stroke-width=\"25\" stroke-opacity=\"1.0\" "
       L"stroke-linecap=\"round\" "
       L"stroke-linejoin=\"round\" fill-opacity=\"1.0\" fill-rule=\"evenodd\" "
       L"font-family=\"Arial\">"},
      {"weight and colour of the style",
       [](kStyle& style) {
         style.SetLineWeight(30);
         // The colour value holds red in its lowest byte, so 0x0000FF is written as #FF0000.
         style.SetLineColorRgb(0x0000FF, 0);
       },
       L"<g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\" "
       L"stroke-width=\"30\" stroke=\"#FF0000\" fill=\"transparent\" stroke-opacity=\"1.0\" "
       L"stroke-linecap=\"round\" "
       L"stroke-linejoin=\"round\" fill-opacity=\"1.0\" fill-rule=\"evenodd\" "
       L"font-family=\"Arial\">"},
      {"no line colour",
       [](kStyle& style) {
         style.SetLineWeight(30);
         // Without a line colour the weight 30 is dropped and the stroke width becomes 0, yet the
         // stroke attribute is still filled in as black.
         style.SetLineColor(viColor(viColor::kNone, 0));
       },
       L"<g data-dojo-attach-point=\"viewport\" transform=\"matrix(1 0 0 -1 0 0)\" "
       L"stroke-width=\"0\" stroke-opacity=\"1.0\" fill=\"transparent\" stroke=\"#000000\" "
       L"stroke-linecap=\"round\" "
       L"stroke-linejoin=\"round\" fill-opacity=\"1.0\" fill-rule=\"evenodd\" "
       L"font-family=\"Arial\">"},
  };
  for (const auto& c : cases) {
    Root root;
    c.style(root.drawing.GetStyle());
    root.Write();
    EXPECT_EQ(root.ViewportTag(), c.tag) << c.name;
  }
}

// ---- The default font size ----

TEST(RootWriter, FontSizeComesFromTheDrawingsFontWhenAShapeShowsText) {
  // The size is written when a text node exists, its font is marked as set, its height is positive
  // by then and some shape reports a text key. Each "-" case breaks one of these conditions.
  const struct {
    const char* name;
    int height;  // 0: no text node
    bool fontSet;
    bool textShown;
    LRect extent;
    const wchar_t* fontSize;
  } cases[] = {
      {"positive font, text shown", 200, true, true, {0, 1000, 2000, 0}, L"200"},
      {"no text shown", 200, true, false, {0, 1000, 2000, 0}, L"-"},
      {"font not set", 200, false, true, {0, 1000, 2000, 0}, L"-"},
      {"no text node", 0, true, true, {0, 1000, 2000, 0}, L"-"},
      // The text-height fix makes it positive first: 1000 / 4680 twips of the page box.
      {"negative font", -200, true, true, {0, 1000, 2000, 0}, L"43"},
      {"negative font without extent", -200, true, true, {}, L"-"},
  };
  for (const auto& c : cases) {
    Root root;
    if (c.height != 0) {
      DrawingFont(root.drawing, c.height, c.fontSet);
    } else {
      // The node is removed explicitly, so the case does not depend on whether a new drawing's
      // style already has one.
      root.drawing.GetStyle().RemoveText();
    }
    root.Layer(L"Symbols").AddShape(std::make_unique<kPvProbe>(c.extent, c.textShown), 0);
    root.Write();
    EXPECT_EQ(root.Viewport(L"font-size"), c.fontSize) << c.name;
    // The family is expected in each case, including those where the size is left out.
    EXPECT_EQ(root.Viewport(L"font-family"), L"Arial") << c.name;
  }
}

TEST(RootWriter, MetricsQueryGoesDownTheDrawingWithItsDocument) {
  Root root;
  DrawingFont(root.drawing, 200);
  kWrkBk workbook;
  root.parents.workbook = &workbook;
  // The probe has an empty extent but shows text. The metrics query is then the single broadcast
  // it hears, with no text-height fix before it, which is why the count below is exactly one.
  auto* probe = new kPvProbe(LRect{}, true);
  root.Layer(L"Symbols").AddShape(std::unique_ptr<kShape>(probe), 0);
  root.Write();
  ASSERT_EQ(probe->heard.size(), 1u);
  EXPECT_EQ(probe->heard[0].name, L"GET_SHAPE_METRICS");
  EXPECT_EQ(probe->heard[0].text, L"");
  EXPECT_EQ(probe->heard[0].workbook, &workbook);
  // The payload of this query carries an output XML, unlike that of the text-height fix.
  EXPECT_TRUE(probe->heard[0].metrics);
}

// ---- The text-height fix ----

TEST(RootWriter, TextHeightFixSendsUnitsPerTwipOfTheFittedPage) {
  // The factor is the extent's height divided by its height once fitted into the page box. For
  // 2000 by 1000 the fitted size is 9360 by 4680, and 1000 / 4680 gives 0.2137. A height of 0
  // makes the fit return the whole box, so the result is 0 / 9360. The text always carries four
  // decimals.
  const struct {
    LRect extent;
    const wchar_t* factor;
  } cases[] = {
      // The page box is 9360 by 9360 twips.
      {{0, 1000, 2000, 0}, L"0.2137"},   {{0, 9360, 9360, 0}, L"1.0000"},
      {{0, 1000, 93600, 0}, L"10.0000"}, {{-500, 18720, 500, 0}, L"2.0000"},
      {{0, 0, 4000, 0}, L"0.0000"},
  };
  for (const auto& c : cases) {
    Root root;
    kWrkBk workbook;
    root.parents.workbook = &workbook;
    // The probe's own extent stays empty because the extent is passed to the fix directly.
    auto* probe = new kPvProbe;
    root.Layer(L"Symbols").AddShape(std::unique_ptr<kShape>(probe), 0);
    plotvane::FixTextHeights(root.drawing, root.parents, c.extent);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].name, L"DGM_FIX_TEXT_HEIGHT");
    EXPECT_EQ(probe->heard[0].text, c.factor);
    EXPECT_EQ(probe->heard[0].drawing, &root.drawing);
    EXPECT_EQ(probe->heard[0].workbook, &workbook);
    EXPECT_FALSE(probe->heard[0].metrics);
  }
}

TEST(RootWriter, TextHeightFixTurnsNegativeFontHeightsOfDrawingAndShapes) {
  Root root;
  DrawingFont(root.drawing, -200);
  auto shape = RectShape(0, 1000, 2000, 0);
  fw::LogFont font;
  // The node belongs to the shape's style, so the pointer remains usable after the shape has been
  // moved into the layer: only the ownership changes hands, not the object.
  ksText* own = shape->GetStyle().GetOrAddText(font, 0, 0);
  own->Font.height = -100;
  own->IncludeBits |= ksText::kIncludeFont;
  root.Layer(L"Symbols").AddShape(std::move(shape), 0);
  plotvane::FixTextHeights(root.drawing, root.parents, {0, 1000, 2000, 0});
  // The magnitude is multiplied by the factor 0.2137 and rounded: 200 gives 42.7 and so 43, while
  // the shape's 100 gives 21.4 and so 21.
  EXPECT_EQ(root.drawing.GetStyle().Qry_Text()->Font.height, 43);
  EXPECT_EQ(own->Font.height, 21);
}

TEST(RootWriter, FitSizeToBoxKeepsProportions) {
  using plotvane::IntSize;
  // The tighter side sets the scale and the other follows: 10 by 10 in a box of 40 by 20 becomes
  // 20 by 20. For 1000 by 1 in 10 by 10 the height would shrink to 0, so the whole box is returned
  // instead.
  const struct {
    IntSize size;
    IntSize box;
    IntSize fitted;
  } cases[] = {
      {{2000, 1000}, {9360, 9360}, {9360, 4680}},
      {{1000, 2000}, {9360, 9360}, {4680, 9360}},
      {{1000, 1000}, {9360, 9360}, {9360, 9360}},
      {{10, 10}, {40, 20}, {20, 20}},
      // Halves go toward zero: 1.5 gives 1, 2.5 gives 2.
      {{4, 3}, {2, 10}, {2, 1}},
      {{4, 5}, {2, 10}, {2, 2}},
      {{3, 2}, {5, 5}, {5, 3}},
      // A size or a result that is not positive gives the box.
      {{0, 5}, {7, 9}, {7, 9}},
      {{5, -1}, {7, 9}, {7, 9}},
      {{1000, 1}, {10, 10}, {10, 10}},
  };
  for (const auto& c : cases) {
    const IntSize fitted = plotvane::FitSizeToBox(c.size, c.box);
    EXPECT_EQ(fitted.width, c.fitted.width) << c.size.width << "x" << c.size.height;
    EXPECT_EQ(fitted.height, c.fitted.height) << c.size.width << "x" << c.size.height;
  }
}

// ---- The root metadata ----

// A server document whose header carries the text, of the given document type.
std::shared_ptr<plotvane::CStradelDoc> ServerDocument(int type, const std::wstring& headerText) {
  // Builds the document by storing its parts into memory and loading them again, so the header
  // text and type arrive through Serialize as they would from stored data. The parts have to be
  // stored in the order in which loading expects them.
  CDravelinDocHdr header(CDravelinDocHdr::kVersionWritten, L"Pyrelta", L"8.0", 3);
  header.SetText(headerText);
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    header.Write(archive);
    const auto workbook = test::Workbook();
    archive.WriteObject(workbook.get());
    test::WriteNoAttachments(archive);
    test::WritePropertySection(archive, 0, plotvane::CStradelDoc::kPropDocType,
                               std::to_wstring(type));
    // The archive is closed before the bytes are taken from the stream below, so that nothing is
    // still waiting to be written.
    archive.Close();
  }
  auto document = std::make_shared<plotvane::CStradelDoc>();
  fw::MemoryArchiveStream in(out.TakeData());
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  document->Serialize(archive);
  return document;
}

TEST(RootWriter, MetadataHoldsTheVersionAndTheTemplateDescription) {
  const std::wstring description =
      L"<Template><Group>Roads</Group><Description>Four ways</Description>"
      L"<Label>Crossing</Label></Template>";
  // The option value is matched regardless of case. With it on, the group comes from the options
  // and the name from the icon label, or from the drawing's name if the label is empty. A type 6
  // document with header text takes precedence, as "Crossing" over the label "Other" shows. Text
  // that does not parse drops the template element altogether, with no return to the label.
  const struct {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> options;
    const wchar_t* iconLabel;
    int documentType;  // 0: no server document
    std::wstring header;
    const wchar_t* metadata;
  } cases[] = {
      {"no template option",
       {},
       L"Crossing",
       6,
       description,
       L"<metadata splotvaneVerConverted=\"8.0.0.0\"/>"},
      {"option false",
       {{L"insertVovTmlMatadata", L"false"}},
       L"Crossing",
       0,
       L"",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\"/>"},
      {"title and group",
       {{L"insertVovTmlMatadata", L"TRUE"}, {L"templateGroup", L"Roads"}},
       L"Crossing",
       0,
       L"",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"Roads\" sname=\"Crossing\"/>\r\n</metadata>"},
      {"drawing name without icon label",
       {{L"insertVovTmlMatadata", L"true"}},
       L"",
       0,
       L"",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"\" sname=\"Scene\"/>\r\n</metadata>"},
      {"group present but empty",
       {{L"insertVovTmlMatadata", L"true"}, {L"templateGroup", L""}},
       L"Crossing",
       0,
       L"",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"\" sname=\"Crossing\"/>\r\n</metadata>"},
      {"template document's header",
       {{L"insertVovTmlMatadata", L"true"}},
       L"Other",
       6,
       description,
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"Roads\" sdescription=\"Four ways\" sname=\"Crossing\"/>\r\n"
       L"</metadata>"},
      {"template document without header text",
       {{L"insertVovTmlMatadata", L"true"}},
       L"Title",
       6,
       L"",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"\" sname=\"Title\"/>\r\n</metadata>"},
      {"header of another document type",
       {{L"insertVovTmlMatadata", L"true"}},
       L"Title",
       2,
       description,
       L"<metadata splotvaneVerConverted=\"8.0.0.0\">\r\n"
       L"<template sgroup=\"\" sname=\"Title\"/>\r\n</metadata>"},
      {"header text that does not parse",
       {{L"insertVovTmlMatadata", L"true"}},
       L"Title",
       6,
       L"<Template>",
       L"<metadata splotvaneVerConverted=\"8.0.0.0\"/>"},
  };
  for (const auto& c : cases) {
    Root root;
    for (const auto& [key, value] : c.options) root.options[key] = value;
    root.drawing.SetProperty(kDrawing::kPropIconLabel, c.iconLabel);
    // Declared outside the if so that the document outlives the write; the reference below is made
    // from a plain pointer.
    std::shared_ptr<plotvane::CStradelDoc> document;
    if (c.documentType != 0) {
      document = ServerDocument(c.documentType, c.header);
      root.parents.document = DocumentRef::Other(document.get());
    }
    root.Write();
    fw::XmlDocument read;
    ASSERT_TRUE(read.SetDoc(root.markup.GetDoc()));
    // This path selects the metadata directly under the root, not the separate one inside the
    // viewport group.
    ASSERT_TRUE(read.FindElem(L"/svg/metadata")) << c.name;
    EXPECT_EQ(read.GetSubDoc(), c.metadata) << c.name;
  }
}

}  // namespace
}  // namespace plotvane_root_writer_test
