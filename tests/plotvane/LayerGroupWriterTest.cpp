// A layer as SVG: the written name and agent by the layer's name, the hidden measurement and
// symbol layers, the group's metadata and style, its members inside it with the parent chain,
// streets skipped only on request, and what the layer and drawing writers answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "shapes/streets/Strt.h"
#include "support/ObjectRecord.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_layer_group_writer_test {
namespace {

using plotvane::kSvgWriterTable;

// A member that notes what it saw while written and adds one element.
class kPvMember : public kShape {
  // RegisterOnce files the writer under this runtime class, so the member needs one of its own
  // rather than sharing that of kShape.
  FW_DECLARE_DYNAMIC(kPvMember)

 public:
  explicit kPvMember(const LRect& rect = {}) : extent(rect) {}
  LRect extent;
  // Mutable because Qry_ExtentRect gets the shape const and still notes the chain. It holds a
  // copy, so a test can compare it after the writers have taken the member off the shared chain
  // again.
  mutable kParentResources::ParentChain chain;
  mutable const kLayer* layer = nullptr;
};
FW_IMPLEMENT_DYNAMIC(kPvMember, kShape)

class MemberWriter : public plotvane::kShapeWriter {
 public:
  // Adds a "path" whose agent is "member", which the tree lists as "path:member". The id must come
  // after the element is added, because SetAttrib works on the current element.
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    // The cast is unchecked. It holds because RegisterOnce registers this writer for kPvMember
    // alone.
    auto& member = static_cast<kPvMember&>(shape);
    member.chain = parents.parents;
    member.layer = parents.layer;
    plotvane::SvgAddElementWithAgent(context, L"path", L"member");
    context.Markup().SetAttrib(L"id", static_cast<int>(shape.Qry_Id()));
    plotvane::GrowExtents(extents, member.extent);
  }
  // Overwrites the chain noted by an earlier call and leaves the noted layer as it was.
  LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override {
    const auto& member = static_cast<const kPvMember&>(shape);
    member.chain = parents.parents;
    return member.extent;
  }
};

void RegisterOnce() {
  // A function-local static runs its lambda on the first call only, so the scenes that follow do
  // not register the writer again. The library is prepared before the test's own entry goes into
  // its table.
  static const bool registered = [] {
    plotvane::PrepareLibraryOnce();
    fw::RegisterRuntimeClass(kStrt::StaticClass());
    kSvgWriterTable::Library().Register(kPvMember::StaticClass(), std::make_unique<MemberWriter>());
    return true;
  }();
  (void)registered;
}

// A drawing, and the document standing inside a viewport group where the layer goes.
struct LayerScene {
  LayerScene() { RegisterOnce(); }

  // The layer's group as the root writer writes it: the layer is current around the call.
  std::wstring Write(kLayer& layer, LRect* grown = nullptr) {
    parents.drawing = &drawing;
    parents.layer = &layer;
    LRect extents;
    plotvane::RenderSvgGroup(layer, writer.context, parents, extents);
    parents.layer = nullptr;
    if (grown != nullptr) *grown = extents;
    return writer.markup.GetDoc();
  }

  // Members are built in declaration order and destroyed in reverse, so the conversion scope opens
  // before the drawing is built and closes after everything else in the scene is gone.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  test::SvgWriter writer;
  kParentResources parents;
};

// An "svg" without children is written in its self-closed form, so "nothing written" has to be
// compared with "<svg/>" and not with an empty pair of tags. Lines end in CR LF.
std::wstring Document(const std::wstring& inner) {
  return inner.empty() ? L"<svg/>\r\n" : L"<svg>\r\n" + inner + L"</svg>\r\n";
}

// The group of a layer with default style and no members. An empty display leaves the attribute
// out altogether: "layer", "", "base" gives <g trv-agent="layer">, the metadata line and the
// closing tag.
std::wstring EmptyGroup(const std::wstring& agent, const std::wstring& display,
                        const std::wstring& name) {
  return L"<g trv-agent=\"" + agent + L"\"" +
         (display.empty() ? L"" : L" display=\"" + display + L"\"") +
         L">\r\n<metadata nversion=\"2\" slayer=\"" + name +
         L"\" sstrokePattern=\"solid\"/>\r\n</g>\r\n";
}

// ---- Names, agents and hidden layers ----

TEST(LayerGroupWriter, NameDecidesWrittenNameAgentAndDisplay) {
  // The special names match in any case. Other names are lowered and lose blanks and signs: "My
  // Layer #2" becomes "mylayer2". In "2nd [draft] Floor" the bracketed part goes too, and the
  // leading digit gets an underscore, which gives "_2ndfloor". "Drag Image" and the empty name
  // write no group at all.
  const struct {
    const wchar_t* layer;
    std::wstring group;  // empty: nothing written
  } cases[] = {
      {L"Streets", EmptyGroup(L"layer", L"", L"base")},
      {L"STREETS", EmptyGroup(L"layer", L"", L"base")},
      {L"sTrEeTs", EmptyGroup(L"layer", L"", L"base")},
      {L"Field Measurements", EmptyGroup(L"measurementLayer", L"none", L"measurement")},
      {L"FIELD MEASUREMENTS", EmptyGroup(L"measurementLayer", L"none", L"measurement")},
      {L"Map", EmptyGroup(L"mapLayer", L"", L"map")},
      {L"map", EmptyGroup(L"mapLayer", L"", L"map")},
      {L"My Layer #2", EmptyGroup(L"layer", L"", L"mylayer2")},
      {L"Labels", EmptyGroup(L"layer", L"", L"labels")},
      {L"2nd [draft] Floor", EmptyGroup(L"layer", L"", L"_2ndfloor")},
      {L"Drag Image", L""},
      {L"DRAG IMAGE", L""},
      {L"", L""},
  };
  for (const auto& c : cases) {
    LayerScene scene;
    // A plain layer of each name: a street layer would add its own line weight.
    kLayer* layer = scene.drawing.AddLayer(std::make_unique<kLayer>(c.layer));
    EXPECT_EQ(scene.Write(*layer), Document(c.group)) << testing::PrintToString(c.layer);
  }
}

TEST(LayerGroupWriter, LoadedSatelliteImageLayersAreWrittenAsTheMap) {
  for (const wchar_t* name : {L"sat image", L"Sat Image"}) {
    LayerScene scene;
    kLayer stored(name);
    // Added without a name, so the "Map" checked below can only come from loading the record. The
    // renaming is done by the load, and the writer then sees an ordinary map layer.
    kLayer* loaded = scene.drawing.AddLayer(L"");
    test::LoadRecord(*loaded, test::StoreRecord(stored));
    EXPECT_EQ(loaded->GetName(), L"Map");
    EXPECT_EQ(scene.Write(*loaded), Document(EmptyGroup(L"mapLayer", L"", L"map")))
        << testing::PrintToString(name);
  }
}

TEST(LayerGroupWriter, SymbolLayerHidesOnlyBehindAThumbnailWithMembers) {
  // The symbol layer's name matches in any case, while "Thumbnail" must match exactly and have at
  // least one member. Failing any of these, the symbol layer stays visible.
  const struct {
    const char* name;
    const wchar_t* symbol;
    const wchar_t* thumbnail;
    bool thumbnailMember;
    bool hidden;
  } cases[] = {
      {"thumbnail with a member", L"Symbol", L"Thumbnail", true, true},
      {"symbol in any case", L"SYMBOL", L"Thumbnail", true, true},
      {"empty thumbnail", L"Symbol", L"Thumbnail", false, false},
      {"thumbnail in lower case", L"Symbol", L"thumbnail", true, false},
      {"no thumbnail", L"Symbol", L"Preview", true, false},
      {"another layer", L"Symbols", L"Thumbnail", true, false},
  };
  for (const auto& c : cases) {
    LayerScene scene;
    kLayer* symbol = scene.drawing.AddLayer(c.symbol);
    kLayer* thumbnail = scene.drawing.AddLayer(c.thumbnail);
    if (c.thumbnailMember) thumbnail->AddShape(std::make_unique<kPvMember>(), 0);
    const std::wstring xml = scene.Write(*symbol);
    // Only the symbol layer is written and it has no members, so the attribute can come from no
    // other group.
    EXPECT_EQ(xml.find(L"display=\"none\"") != std::wstring::npos, c.hidden) << c.name << xml;
  }
}

TEST(LayerGroupWriter, GroupCarriesTheLayersOwnStyle) {
  LayerScene scene;
  kLayer* layer = scene.drawing.AddLayer(L"Labels");
  layer->GetStyle().SetLineWeight(40);
  // The colour is stored with red in the low byte, so 0x0000FF is written as #FF0000.
  layer->GetStyle().SetLineColorRgb(0x0000FF, 0);
  EXPECT_EQ(scene.Write(*layer),
            Document(L"<g trv-agent=\"layer\" stroke-width=\"40\" stroke=\"#FF0000\">\r\n"
                     L"<metadata nversion=\"2\" slayer=\"labels\" sstrokePattern=\"solid\"/>\r\n"
                     L"</g>\r\n"));
}

// ---- Members ----

TEST(LayerGroupWriter, MembersGoInsideTheGroupInOrderWithThemselvesOnTheChain) {
  LayerScene scene;
  kLayer* layer = scene.drawing.AddLayer(L"Symbols");
  // Rectangles are left, top, right, bottom, with the top as the larger y. The union with {-5, 20,
  // 5, 5} is therefore {-5, 20, 10, 0}; the street and the empty member do not widen it.
  layer->AddShape(std::make_unique<kPvMember>(LRect{0, 10, 10, 0}), 0);
  // The group writer always writes streets.
  layer->AddShape(std::make_unique<kStrt>(), 0);
  layer->AddShape(std::make_unique<kPvMember>(LRect{-5, 20, 5, 5}), 0);
  layer->AddShape(std::make_unique<kPvMember>(LRect{}), 0);
  LRect grown;
  test::SvgTree tree(scene.Write(*layer, &grown));
  EXPECT_EQ(tree.Children(L"/svg/g"),
            (std::vector<std::wstring>{L"metadata", L"path:member", L"g:street", L"path:member",
                                       L"path:member"}));
  EXPECT_EQ(tree.At(L"/svg/g/metadata", L"slayer"), L"symbols");
  // Ids follow the order of adding and the street takes one as well, so the third path is the
  // fourth member.
  EXPECT_EQ(tree.At(L"/svg/g/path[3]", L"id"), L"4");
  // The members grew the extents they were handed.
  EXPECT_EQ(grown, (LRect{-5, 20, 10, 0}));
  for (const auto& member : layer->Manager().Members()) {
    // The street has its own writer and notes nothing, and casting it to kPvMember would be wrong.
    if (member->IsKindOf(kStrt::StaticClass())) continue;
    const auto& written = static_cast<const kPvMember&>(*member);
    EXPECT_EQ(written.chain, kParentResources::ParentChain{member.get()});
    EXPECT_EQ(written.layer, layer);
  }
  // Each member is put on the chain for its own writing only; one left behind would show up in the
  // next member's chain.
  EXPECT_TRUE(scene.parents.parents.empty());
}

TEST(LayerGroupWriter, ARealShapesSubtreeLandsInItsLayersGroup) {
  LayerScene scene;
  kLayer* layer = scene.drawing.AddLayer(L"Symbols");
  layer->AddShape(
      std::make_unique<kCfWrap>(std::make_unique<cfRect>(SPoint(1000, 500), 400, 200, 0.0)), 0);
  const std::wstring xml = scene.Write(*layer);
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(xml));
  ASSERT_TRUE(doc.FindElem(L"/svg/g/g")) << xml;
  EXPECT_EQ(doc.GetAttrib(L"trv-agent"), L"cluster");
  // A top-level member writes its stroke width: the drawing's minimum of 6.
  EXPECT_EQ(doc.GetAttrib(L"stroke-width"), L"6") << xml;
  ASSERT_TRUE(doc.FindElem(L"/svg/g/g/rect")) << xml;
  EXPECT_EQ(doc.GetAttrib(L"trv-role"), L"core");
  // The rectangle is given by its centre: 1000 less half the width of 400 is 800.
  EXPECT_EQ(doc.GetAttrib(L"x"), L"800px");
}

TEST(LayerGroupWriter, StreetsAreSkippedOnlyWhenAsked) {
  for (const bool withStreets : {true, false}) {
    LayerScene scene;
    kLayer* layer = scene.drawing.AddLayer(L"Streets");
    layer->AddShape(std::make_unique<kStrt>(), 0);
    layer->AddShape(std::make_unique<kPvMember>(), 0);
    // This test calls the member loop directly instead of going through Write, so it sets the
    // drawing itself. No group is opened, and the members land straight under "svg".
    scene.parents.drawing = &scene.drawing;
    LRect extents;
    plotvane::RenderChildrenSvg(*layer, scene.writer.context, scene.parents, extents, withStreets);
    test::SvgTree tree(scene.writer.markup.GetDoc());
    const std::vector<std::wstring> expected =
        withStreets ? std::vector<std::wstring>{L"g:street", L"path:member"}
                    : std::vector<std::wstring>{L"path:member"};
    EXPECT_EQ(tree.Children(L"/svg"), expected) << withStreets;
    EXPECT_TRUE(scene.parents.parents.empty());
  }
}

// ---- What the writers answer ----

TEST(LayerGroupWriter, LayerWriterAnswersForTheLayer) {
  LayerScene scene;
  kLayer* layer = scene.drawing.AddLayer(L"Symbols");
  layer->AddShape(std::make_unique<kPvMember>(LRect{0, 10, 10, 0}), 0);
  layer->AddShape(std::make_unique<kPvMember>(LRect{}), 0);
  layer->AddShape(std::make_unique<kPvMember>(LRect{-5, 30, 5, 2}), 0);
  EXPECT_EQ(plotvane::Qry_SvgType(*layer), L"layer");
  EXPECT_EQ(plotvane::Qry_SvgVersion(*layer), 2);
  // The smallest left and bottom with the largest top and right of the three members: -5 and 0, 30
  // and 10.
  EXPECT_EQ(plotvane::Qry_ExtentRect(*layer, scene.parents), (LRect{-5, 30, 10, 0}));

  LRect extents;
  // The plain entry point writes nothing for a layer and leaves the extents alone; a layer's
  // content comes out through RenderSvgGroup.
  plotvane::RenderSvg(*layer, scene.writer.context, scene.parents, extents);
  EXPECT_EQ(scene.writer.markup.GetDoc(), L"<svg/>\r\n");
  EXPECT_EQ(extents, LRect{});
}

TEST(LayerGroupWriter, DrawingWriterAnswersForTheDrawing) {
  LayerScene scene;
  scene.drawing.AddLayer(L"One")->AddShape(std::make_unique<kPvMember>(LRect{0, 10, 10, 0}), 0);
  scene.drawing.AddLayer(L"Two")->AddShape(std::make_unique<kPvMember>(LRect{20, 40, 30, 5}), 0);
  EXPECT_EQ(plotvane::Qry_SvgType(scene.drawing), L"drawing");
  // Both layers count: {0, 10, 10, 0} and {20, 40, 30, 5} join to {0, 40, 30, 0}. The query must
  // also leave no layer current in the parents it was lent.
  EXPECT_EQ(plotvane::Qry_ExtentRect(scene.drawing, scene.parents), (LRect{0, 40, 30, 0}));
  EXPECT_EQ(scene.parents.layer, nullptr);
}

}  // namespace
}  // namespace plotvane_layer_group_writer_test
