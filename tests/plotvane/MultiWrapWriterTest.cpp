// The repeaters and the shadow line as SVG: the figure repeater's one path (blanks collapsed,
// nothing for blank data, no fill over an outline), the shape repeater's group, both source
// definitions with their repeat rules and placement, a wrapper without a source, the shadow's
// one element and its wrapper group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SvgTree.h"
#include "SvgWriterFixture.h"
#include "fw/core/RuntimeClass.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "plotvane/SymbolLineWriters.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnWrap.h"

namespace plotvane_multi_wrap_writer_test {
namespace {

using plotvane::kLnShadowWriter;
using plotvane::kMultiFigWrapWriter;
using plotvane::kMultiShapeWrapWriter;
using plotvane::kSvgWriterTable;
using Tree = test::SvgTree;

// A rectangle whose path data is a fixed text (blanks included), copied with its clones.
class cfPvPiece : public cfRect {
  // Gives the piece a runtime class of its own, the key under which Scene registers PieceWriter;
  // without it the test writer could not be told apart from the one for cfRect.
  FW_DECLARE_DYNAMIC(cfPvPiece)

 public:
  explicit cfPvPiece(std::wstring text = {})
      : cfRect(SPoint(0, 0), 100, 100, 0.0), data(std::move(text)) {}
  // Copies through the copy constructor, so the text goes along with the rectangle. The repeater
  // places clones of its source, and a clone without the text would leave PieceWriter nothing to
  // append.
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override {
    return std::make_unique<cfPvPiece>(*this);
  }
  std::wstring data;
};
FW_IMPLEMENT_DYNAMIC(cfPvPiece, cfRect)

class PieceWriter : public plotvane::kFigureWriter {
 public:
  // Appends and does not assign, because one string gathers the data of the placed figures: two
  // copies of "M1,1" must leave both texts in it.
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override {
    // The unchecked cast relies on this writer being registered for cfPvPiece's class alone.
    path += static_cast<const cfPvPiece&>(figure).data;
  }
};

// A shape that writes one "rect" and records the chain it was written under.
class kPvProbe : public kShape {
  FW_DECLARE_DYNAMIC(kPvProbe)

 public:
  kPvProbe() = default;
  // Returns a fresh probe with an empty chain; nothing recorded by the prototype reaches a copy,
  // so whatever a copy holds in seen comes from its own rendering.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<kPvProbe>();
  }
  // A copy of the chain, since the original is a local of Scene::Write or WriteSource and is gone
  // when the test looks. The entries are compared by address.
  mutable kParentResources::ParentChain seen;
};
FW_IMPLEMENT_DYNAMIC(kPvProbe, kShape)

class ProbeWriter : public plotvane::kShapeWriter {
 public:
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    // Taken before anything is written, so it shows the chain exactly as the caller handed it
    // over.
    static_cast<kPvProbe&>(shape).seen = parents.parents;
    plotvane::SvgAddElementWithRole(context, L"rect", L"probe");
    // The same box at each call: one probe or three leave identical extents, and anything the
    // wrapper itself added would show as a difference.
    plotvane::GrowExtents(extents, LRect{10, 20, 30, 0});
  }
};

// A drawing in inches (minimum stroke 7) and a layer under the library's record; the shape
// written is the layer's member.
struct Scene {
  // The members below are already built when this body runs, so the conversion scope is in place
  // before the library is prepared.
  Scene() {
    // The writer table is shared by the whole process while a Scene is made for each test or table
    // row, so a local static limits the registration to the first one.
    static const bool registered = [] {
      plotvane::PrepareLibraryOnce();
      // The table takes ownership of the writer, which therefore outlives the Scene that
      // registered it.
      kSvgWriterTable::Library().Register(cfPvPiece::StaticClass(),
                                          std::make_unique<PieceWriter>());
      kSvgWriterTable::Library().Register(kPvProbe::StaticClass(), std::make_unique<ProbeWriter>());
      return true;
    }();
    (void)registered;
  }

  // The result borrows the drawing, the layer and the shape, so it must not outlive this Scene or
  // the shape.
  kParentResources Parents(kShape& shape) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    // The shape being written is the last entry of the chain. For a source definition that entry
    // is the wrapper, and the writer has to add the source above it.
    parents.parents.push_back(&shape);
    return parents;
  }
  // The shape's own writer inside a layer group.
  std::wstring Write(kShape& shape, LRect* grown = nullptr) {
    test::LayerWriter writer;
    kParentResources parents = Parents(shape);
    // Starts from an empty rectangle, so the caller gets back just what the writer added.
    LRect extents;
    plotvane::RenderSvg(shape, writer.context, parents, extents);
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }
  // A source definition inside a layer group, the wrapper on top of the chain.
  template <typename Writer>
  std::wstring WriteSource(Writer write, kShape& wrapper) {
    test::LayerWriter writer;
    kParentResources parents = Parents(wrapper);
    write(writer.context, parents);
    // The writer puts the source on the chain while rendering it and must take it off again. A
    // probe sees two entries during the call, and one is left here afterwards.
    EXPECT_EQ(parents.parents.size(), 1u);
    return writer.Finish();
  }

  // Declared first so that it is built before the drawing, the layer and the path, and destroyed
  // after them.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer{L"Layer"};
  // Long enough for several copies: from 500 with a spacing of 1000 there is room at 500, 1500 and
  // 2500, while 3500 would lie past the end.
  olLn path{SPoint(0, 0), SPoint(3000, 0)};
};

// Compared as a whole text, so a stray style, metadata element or empty group would fail the test.
constexpr wchar_t kEmptyLayer[] = L"<g trv-agent=\"layer\"/>\r\n";

// ---- The figure repeater ----

TEST(MultiFigWrapWriter, OnePathOfThePlacedFigures) {
  Scene scene;
  kMultiFigWrap wrapper(cfRect(SPoint(0, 0), 200, 100, 0.0), scene.path, 500, 0, 1000);
  ASSERT_EQ(wrapper.Copies().size(), 3u);
  LRect extents;
  Tree tree(scene.Write(wrapper, &extents));
  EXPECT_EQ(extents, wrapper.Qry_BoundRect());
  // Children lists each element as name:role, or the bare name when it has no role. A single entry
  // here means the copies share one path.
  EXPECT_EQ(tree.Children(L"/g"), std::vector<std::wstring>{L"path:repeat"});
  const std::wstring d = tree.At(L"/g/path", L"d");
  EXPECT_EQ(d.substr(0, 1), L"M");
  EXPECT_EQ(d.find(L"  "), std::wstring::npos);
  EXPECT_NE(d.back(), L' ');
  // One sub-path a copy.
  EXPECT_EQ(std::count(d.begin(), d.end(), L'M'), 3);
  // With nonzero, copies drawn in the same direction stay filled where they overlap; evenodd would
  // open holes there.
  EXPECT_EQ(tree.At(L"/g/path", L"fill-rule"), L"nonzero");
  EXPECT_EQ(tree.At(L"/g/path/metadata", L"nversion"), L"1");
  EXPECT_EQ(plotvane::Qry_SvgType(wrapper), L"multifigure");
}

TEST(MultiFigWrapWriter, PathDataBlanks) {
  const struct {
    const char* name;
    const wchar_t* piece;
    const wchar_t* d;  // null: nothing is written
  } cases[] = {
      {"only blanks: nothing, not even the style", L"   ", nullptr},
      {"empty data: nothing", L"", nullptr},
      {"runs of two and three blanks, one at the end", L"M0,0  L5,5   L9,0 ",
       L"M0,0 L5,5 L9,0 M0,0 L5,5 L9,0"},
      {"blanks at both ends", L"  M1,1 L2,2  ", L"M1,1 L2,2 M1,1 L2,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    // This spacing places two copies, so the piece's text enters the path twice. "  M1,1 L2,2  "
    // becomes four blanks between the copies, which collapse to one, and the blanks at the outer
    // ends are dropped.
    kMultiFigWrap wrapper(cfPvPiece(c.piece), scene.path, 0, 0, kMultiFigWrap::kSpacingBothEnds);
    // A style worth writing, so that the blank cases would reveal one left behind without a path.
    wrapper.GetStyle().SetLineWeight(30);
    ASSERT_EQ(wrapper.Copies().size(), 2u);
    LRect extents;
    const std::wstring text = scene.Write(wrapper, &extents);
    // Checked before the early exit on purpose: the extents grow by the wrapper's bounds even when
    // no path is written.
    EXPECT_EQ(extents, wrapper.Qry_BoundRect());
    if (c.d == nullptr) {
      EXPECT_EQ(text, kEmptyLayer);
      continue;
    }
    Tree tree(text);
    EXPECT_EQ(tree.At(L"/g/path[@trv-role='repeat']", L"d"), c.d);
  }
}

TEST(MultiFigWrapWriter, WithoutPlacedFiguresNothing) {
  Scene scene;
  // Neither a source nor a line is given, so there are no copies. Unlike the shape repeater, which
  // still writes its group, this one leaves the layer empty.
  kMultiFigWrap wrapper;
  EXPECT_EQ(scene.Write(wrapper), kEmptyLayer);
}

TEST(MultiFigWrapWriter, FillOverOutlineAndClosedSources) {
  const struct {
    const char* name;
    bool outline;
    const wchar_t* fill;
  } cases[] = {
      {"an outline's copies are never filled", true, L"none"},
      {"a closed figure keeps the style's fill", false, L"#FF0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const olLn tick(SPoint(0, -50), SPoint(0, 50));
    const cfRect box(SPoint(0, 0), 100, 100, 0.0);
    // The cast gives both branches the common base type, so the reference binds to the chosen
    // object itself and no sliced copy is made.
    const kFigure& source = c.outline ? static_cast<const kFigure&>(tick) : box;
    kMultiFigWrap wrapper(source, scene.path, 0, 0, 1000);
    // The low byte is red: 0x0000FF is written as #FF0000. Both cases set this fill, so "none" for
    // the tick comes from its being an open line and not from a missing style.
    wrapper.GetStyle().SetFillRgb(0x0000FF, 1, 0);
    Tree tree(scene.Write(wrapper));
    EXPECT_EQ(tree.At(L"/g/path", L"fill"), c.fill);
    EXPECT_EQ(tree.At(L"/g/path", L"fill-rule"), L"nonzero");
  }
}

// ---- The shape repeater ----

TEST(MultiShapeWrapWriter, GroupOfThePlacedShapes) {
  Scene scene;
  kMultiShapeWrap wrapper;
  wrapper.SetPrototype(std::make_unique<kPvProbe>());
  wrapper.GetStyle().SetLineWeight(30);
  wrapper.AddOutline(scene.path);
  ASSERT_EQ(wrapper.Copies().GetCount(), 3u);
  LRect extents;
  Tree tree(scene.Write(wrapper, &extents));
  // The outer g is the layer and the inner one the wrapper's group. The metadata comes before the
  // copies.
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"metadata", L"rect:probe", L"rect:probe", L"rect:probe"}));
  EXPECT_EQ(tree.At(L"/g/g", L"trv-role"), L"msw");
  // The weight sits on the group, from which the copies inherit it as SVG presentation attributes
  // do.
  EXPECT_EQ(tree.At(L"/g/g", L"stroke-width"), L"30");
  // Only the copies grow the extents; each copy is written on top of the wrapper.
  EXPECT_EQ(extents, (LRect{10, 20, 30, 0}));
  for (const auto& copy : wrapper.Copies().Members()) {
    const auto& probe = static_cast<const kPvProbe&>(*copy);
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0], &wrapper);
    // The address shows that the placed copy was rendered, not the prototype it was cloned from.
    EXPECT_EQ(probe.seen[1], copy.get());
  }
  EXPECT_EQ(plotvane::Qry_SvgType(wrapper), L"multishape");
}

TEST(MultiShapeWrapWriter, WithoutPlacedShapesTheStyledGroup) {
  Scene scene;
  kMultiShapeWrap wrapper;
  wrapper.GetStyle().SetLineWeight(30);
  LRect extents;
  Tree tree(scene.Write(wrapper, &extents));
  // Having no copies does not suppress the group here: role, style and metadata are still written,
  // and only the extents stay empty.
  EXPECT_EQ(tree.Children(L"/g/g"), std::vector<std::wstring>{L"metadata"});
  EXPECT_EQ(tree.At(L"/g/g", L"trv-role"), L"msw");
  EXPECT_EQ(tree.At(L"/g/g", L"stroke-width"), L"30");
  EXPECT_EQ(extents, LRect{});
}

// ---- Source definitions ----

TEST(SourceDefinition, RepeatRuleOfBothWrappers) {
  const struct {
    const char* name;
    // One number carries both meanings: a positive value is the distance between copies, while
    // zero and two negative values select a rule. At most one of the two attributes is written,
    // and "(none)" is what At returns for a missing one.
    std::int32_t repeat;
    const wchar_t* offset;
    const wchar_t* rule;
  } cases[] = {
      {"a spacing", 1000, L"1000", L"(none)"},
      {"once", 0, L"(none)", L"once"},
      {"both ends", -1, L"(none)", L"terminatorBoth"},
      {"one end", -2, L"(none)", L"terminatorOne"},
      {"any other value: neither", -3, L"(none)", L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    kMultiFigWrap figures(cfRect(SPoint(0, 0), 100, 100, 0.0), scene.path, 0, 0, 1000);
    // Replaces the 1000 given to the constructor, so the metadata must follow the current value.
    figures.SetSpacing(c.repeat);
    Tree figureTree(scene.WriteSource(
        [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
          kMultiFigWrapWriter::RenderSvgAsLineMember(figures, context, parents);
        },
        figures));
    // No outline is added: a definition describes the source and its rule and needs no placed
    // copies.
    kMultiShapeWrap shapes;
    shapes.SetPrototype(std::make_unique<kPvProbe>());
    shapes.SetSpacing(c.repeat);
    Tree shapeTree(scene.WriteSource(
        [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
          LRect extents;
          kMultiShapeWrapWriter::RenderSvgAsLineMember(shapes, context, parents, extents);
        },
        shapes));
    for (Tree* tree : {&figureTree, &shapeTree}) {
      EXPECT_EQ(tree->At(L"/g/g/metadata", L"nrepeatOffset"), c.offset);
      EXPECT_EQ(tree->At(L"/g/g/metadata", L"srepeatRule"), c.rule);
    }
  }
}

TEST(SourceDefinition, FigureRepeater) {
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "filling its boundary" : "not filling");
    Scene scene;
    kMultiFigWrap wrapper(cfRect(SPoint(0, 0), 100, 100, 0.0), scene.path, 250, -40, 1000);
    wrapper.GetStyle().SetLineWeight(30);
    // The flag is written in both states, so a cleared flag reads "false" and is not left out.
    wrapper.SetFlag(1, plotvane::kFlagFillBoundary, fill);
    Tree tree(scene.WriteSource(
        [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
          kMultiFigWrapWriter::RenderSvgAsLineMember(wrapper, context, parents);
        },
        wrapper));
    EXPECT_EQ(tree.At(L"/g/g", L"trv-role"), L"multiFigWrapper");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"bfillBoundary"), fill ? L"true" : L"false");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ndistFromStart"), L"250");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nnormalOffset"), L"-40");
    // The source figure's element, without a role, with the wrapper's style.
    const std::vector<std::wstring> children = tree.Children(L"/g/g");
    ASSERT_EQ(children.size(), 2u);
    // No colon means no role. The element name is then taken from the list, so the test does not
    // depend on which element the rectangle's writer chooses.
    EXPECT_EQ(children[1].find(L':'), std::wstring::npos) << children[1].size();
    EXPECT_EQ(tree.At(L"/g/g/" + children[1], L"stroke-width"), L"30");
  }
}

TEST(SourceDefinition, ShapeRepeaterHasNoFillFlag) {
  Scene scene;
  kMultiShapeWrap wrapper;
  wrapper.SetPrototype(std::make_unique<kPvProbe>());
  wrapper.GetPlacement() = kLnConn(120, 60);
  // Set although it must not appear: the shape repeater leaves the attribute out even when the
  // flag is on.
  wrapper.SetFlag(1, plotvane::kFlagFillBoundary, true);
  LRect extents;
  Tree tree(scene.WriteSource(
      [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
        kMultiShapeWrapWriter::RenderSvgAsLineMember(wrapper, context, parents, extents);
      },
      wrapper));
  EXPECT_EQ(tree.At(L"/g/g", L"trv-role"), L"multiShapeWrapper");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"bfillBoundary"), L"(none)");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"ndistFromStart"), L"120");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nnormalOffset"), L"60");
  EXPECT_EQ(tree.Children(L"/g/g"), (std::vector<std::wstring>{L"metadata", L"rect:probe"}));
  // The source is written on top of the wrapper and grows the extents; no style of the wrapper.
  const auto& source = static_cast<const kPvProbe&>(*wrapper.GetPrototype());
  ASSERT_EQ(source.seen.size(), 2u);
  EXPECT_EQ(source.seen[0], &wrapper);
  EXPECT_EQ(source.seen[1], &source);
  EXPECT_EQ(extents, (LRect{10, 20, 30, 0}));
  // The figure repeater puts its style on the source element; here the group has none, and the
  // source shape keeps its own look.
  EXPECT_EQ(tree.At(L"/g/g", L"stroke-width"), L"(none)");
}

TEST(SourceDefinition, WrapperWithoutSourceWritesNothing) {
  Scene scene;
  kMultiFigWrap figures;
  kMultiShapeWrap shapes;
  // WriteSource also checks the chain, so returning early must leave the wrapper as its single
  // entry.
  EXPECT_EQ(scene.WriteSource(
                [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
                  kMultiFigWrapWriter::RenderSvgAsLineMember(figures, context, parents);
                },
                figures),
            kEmptyLayer);
  LRect extents;
  EXPECT_EQ(scene.WriteSource(
                [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
                  kMultiShapeWrapWriter::RenderSvgAsLineMember(shapes, context, parents, extents);
                },
                shapes),
            kEmptyLayer);
  EXPECT_EQ(extents, LRect{});
}

// ---- The shadow line ----

TEST(LnShadowWriter, OneElementNeverAGroup) {
  Scene scene;
  kLnWrap source(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  kLnShadow shadow(source, 80);
  shadow.GetStyle().SetLineWeight(20);
  LRect extents;
  Tree tree(scene.Write(shadow, &extents));
  EXPECT_EQ(extents, shadow.Qry_BoundRect());
  const std::vector<std::wstring> children = tree.Children(L"/g");
  ASSERT_EQ(children.size(), 1u);
  EXPECT_NE(children[0].substr(0, 2), L"g:");
  // Keeps the element name open and checks the role alone. Without a colon, substr would throw and
  // fail the test.
  EXPECT_EQ(children[0].substr(children[0].find(L':')), L":shadow");
  const std::wstring element = L"/g/*[@trv-role='shadow']";
  EXPECT_EQ(tree.At(element, L"stroke-width"), L"20");
  EXPECT_EQ(tree.At(element + L"/metadata", L"nversion"), L"1");
  EXPECT_EQ(plotvane::Qry_SvgType(shadow), L"linearshadow");
}

TEST(LnShadowWriter, WrapperOfASymbolSource) {
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "filling its boundary" : "not filling");
    Scene scene;
    kLnWrap source(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
    kLnShadow shadow(source, -75);
    // The distance comes from the connection and the normal offset from the constructor's -75;
    // different values show that the two are not swapped.
    shadow.Connection().offset = 15;
    shadow.SetFlag(1, plotvane::kFlagFillBoundary, fill);
    Tree tree(scene.WriteSource(
        [&](plotvane::SvgWriteContext& context, kParentResources& parents) {
          kLnShadowWriter::RenderShadowWrapperSvg(shadow, context, parents);
        },
        shadow));
    EXPECT_EQ(tree.At(L"/g/g", L"trv-role"), L"shadowWrapper");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"bfillBoundary"), fill ? L"true" : L"false");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ndistFromStart"), L"15");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nnormalOffset"), L"-75");
    const std::vector<std::wstring> children = tree.Children(L"/g/g");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].substr(children[1].find(L':')), L":shadow");
    // The shadow carries metadata of its own, separate from that of the wrapper group, which holds
    // the placement.
    EXPECT_EQ(tree.At(L"/g/g/*[@trv-role='shadow']/metadata", L"nversion"), L"1");
  }
}

}  // namespace
}  // namespace plotvane_multi_wrap_writer_test
