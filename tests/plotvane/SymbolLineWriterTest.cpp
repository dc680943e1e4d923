// Symbol lines as SVG: the group's order and metadata (source, alignment, axis, label position,
// width and extents), the hidden source in member order, the core's stroke with and without the
// drawn axis, the selection paths of symmetric and lopsided lines, the interior, the centred
// label, the label pushed past the members under it, the member span, the metric keys, and the
// measuring tape that writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriters.h"
#include "plotvane/SymbolLineWriters.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnTp.h"
#include "shapes/linear/LnWrap.h"
#include "support/LogFonts.h"
#include "support/ObjectRecord.h"

namespace plotvane_symbol_line_writer_test {
namespace {

using plotvane::kLnSymbWriter;
using plotvane::kLnWrapWriter;
using Tree = test::SvgTree;

constexpr std::uint32_t kFillEdge = plotvane::kFlagFillBoundary;
const std::wstring kGroup = L"/g/g[@trv-agent='symbolLinear']";
const std::wstring kCore = kGroup + L"/*[@trv-role='core']";

// A symbol line along (0, 0) ... (1000, 0) in a drawing in inches (minimum stroke 7), written
// as a layer's member under the library's record.
struct Scene {
  Scene() {
    plotvane::PrepareLibraryOnce();
    line.SetOutline(olLn(SPoint(0, 0), SPoint(1000, 0)));
    line.GetStyle().SetLineWeight(10);
  }

  // A shadow covers its offset plus and minus half its weight: 140 with weight 20 reaches from 130
  // to 150. The given flags are added to the default ones. The reference is taken before the move,
  // which empties the local pointer, and Rebuild follows the add so that extents queried next
  // count the new member.
  kLnShadow& AddShadow(std::int32_t offset, std::int32_t weight, std::uint32_t flags = 0) {
    auto shadow = std::make_unique<kLnShadow>();
    shadow->SetSideDistance(offset);
    shadow->GetStyle().SetLineWeight(weight);
    shadow->SetFlags(shadow->GetFlags() | flags);
    kLnShadow& added = *shadow;
    line.AddMember(std::move(shadow));
    line.Rebuild();
    return added;
  }
  // A shape repeater of a rectangle width x height at the side offset, spaced along the line.
  kMultiShapeWrap& AddShapes(std::int32_t lateral, std::int32_t width, std::int32_t height,
                             std::int32_t spacing = 1000, std::int32_t along = 0) {
    // The rectangle is made at the origin, and the placement puts it on the line. Note the order
    // in kLnConn: the distance along the line comes before the side offset.
    auto shapes = std::make_unique<kMultiShapeWrap>();
    shapes->SetPrototype(std::make_unique<kCfWrap>(SPoint(0, 0), width, height));
    shapes->GetPlacement() = kLnConn(along, lateral);
    shapes->SetSpacing(spacing);
    kMultiShapeWrap& added = *shapes;
    line.AddMember(std::move(shapes));
    line.Rebuild();
    return added;
  }
  kMultiFigWrap& AddFigures(std::int32_t lateral) {
    auto figures = std::make_unique<kMultiFigWrap>();
    figures->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), 40, 40, 0.0));
    figures->GetPlacement() = kLnConn(0, lateral);
    kMultiFigWrap& added = *figures;
    line.AddMember(std::move(figures));
    line.Rebuild();
    return added;
  }
  void SetLabel(const std::wstring& text, std::uint8_t position = kLnWrap::kTextMiddleLeft) {
    ksText* node = line.GetStyle().GetOrAddText(test::ArialFont(40), 1, 1);
    node->SetText(text);
    node->SetFont(test::ArialFont(40));
    // Set to the left: the writer centres it all the same.
    node->SetAlignHorz(ksText::kAlignLeft);
    line.SetTextPosition(position);
  }

  std::wstring Write(LRect* grown = nullptr) { return WriteLine(line, grown); }
  // Builds the surroundings in which a layer's member is written: a layer group in the markup, the
  // drawing that supplies the scale, the layer, and the line itself as the last parent.
  std::wstring WriteLine(kLnSymb& written, LRect* grown = nullptr) {
    test::LayerWriter writer;
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&written);
    LRect extents;
    plotvane::RenderSvg(written, writer.context, parents, extents);
    // Whatever the writer pushes on the parent stack while it works must be gone again, or what is
    // written next would see wrong parents.
    EXPECT_EQ(parents.parents.size(), 1u);
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }

  // Members are built from top to bottom and destroyed in reverse, so the conversion scope opens
  // before the drawing, layer and line exist and closes after them. Keep it first.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  // 70 units an inch times the default minimum of 0.1 inch give the minimum stroke of 7.
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer{L"Layer"};
  kLnSymb line;
};

// Keeps what follows the first colon of each child's text, or the whole text when there is no
// colon. Document order is kept, so the tests can check it.
std::vector<std::wstring> Roles(Tree& tree, const std::wstring& path) {
  std::vector<std::wstring> roles;
  for (const std::wstring& child : tree.Children(path)) {
    const std::size_t colon = child.find(L':');
    roles.push_back(colon == std::wstring::npos ? child : child.substr(colon + 1));
  }
  return roles;
}

// ---- The group ----

TEST(SymbolLineWriter, GroupInOrderWithItsMetadata) {
  // The shadows reach from 130 to 150 and from -30 to -50. The two sides differ, so two selection
  // paths follow the core.
  Scene scene;
  scene.line.SetProperty(9, L"C:\\Symbols\\Fence.sym");
  scene.AddShadow(140, 20);
  scene.AddShadow(-40, 20);
  scene.SetLabel(L"Fence");
  LRect extents;
  Tree tree(scene.Write(&extents));
  // SVG paints in document order, so the label ends up over the shadows, and those over the core
  // and the selection paths.
  EXPECT_EQ(Roles(tree, kGroup),
            (std::vector<std::wstring>{L"metadata", L"symbolSource", L"core", L"selectable",
                                       L"selectable", L"shadow", L"shadow", L"text"}));
  const std::wstring meta = kGroup + L"/metadata";
  EXPECT_EQ(tree.At(meta, L"nversion"), L"3");
  // Here (none) stands for an attribute that is not there, and (no element) in later tests for a
  // path that matches nothing.
  EXPECT_NE(tree.At(meta, L"ssource"), L"(none)");
  EXPECT_EQ(tree.At(meta, L"bdrawAxis"), L"false");
  EXPECT_EQ(tree.At(meta, L"ssymbolAlign"), L"(none)");
  EXPECT_EQ(tree.At(meta, L"ntxtPosition"), L"1");
  // Extents 150 and -50: both written as positive numbers.
  EXPECT_EQ(tree.At(meta, L"nwidth"), L"200");
  EXPECT_EQ(tree.At(meta, L"nextentPos"), L"150");
  EXPECT_EQ(tree.At(meta, L"nextentNeg"), L"50");
  EXPECT_EQ(tree.At(kGroup, L"stroke-width"), L"10");
  // The members' union grows the extents past the outline's.
  EXPECT_GE(extents.top, 150);
  EXPECT_LE(extents.bottom, -50);
  EXPECT_EQ(plotvane::Qry_SvgType(scene.line), L"linearsymbol");
  EXPECT_EQ(plotvane::Qry_SvgVersion(scene.line), 3);
}

TEST(SymbolLineWriter, Alignment) {
  // The street wins when both are set, and then the wall's name is not written either. The axis
  // flag varies along with them to show that it goes out independently of the alignment.
  const struct {
    const char* name;
    bool street;
    const wchar_t* wall;
    bool axis;
    const wchar_t* align;
    const wchar_t* info;
  } cases[] = {
      {"free", false, L"", false, L"(none)", L"(none)"},
      {"on a street", true, L"", true, L"street", L"(none)"},
      {"a street wins over a wall", true, L"North", false, L"street", L"(none)"},
      {"on a wall", false, L"North wall", true, L"wall", L"North wall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.line.SetFlag(1, plotvane::kFlagFollowsStreet, c.street);
    scene.line.SetFlag(4, plotvane::kFlagDrawAxis, c.axis);
    if (*c.wall != 0) scene.line.SetProperty(plotvane::kPropAlignToWall, c.wall);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kGroup + L"/metadata", L"ssymbolAlign"), c.align);
    EXPECT_EQ(tree.At(kGroup + L"/metadata", L"ssymbolAlignInfo"), c.info);
    EXPECT_EQ(tree.At(kGroup + L"/metadata", L"bdrawAxis"), c.axis ? L"true" : L"false");
  }
}

TEST(SymbolLineWriter, SourceInMemberOrder) {
  // The source holds a wrapper for each shadow, figure repeater and shape repeater in the order
  // they were added. Side offsets do not sort it, as 100, -60, 200 shows.
  Scene scene;
  scene.AddShadow(100, 20, kFillEdge);
  scene.AddFigures(-60);
  scene.AddShapes(200, 50, 50);
  // Another kind of member: left out of the source, written among the members.
  scene.line.AddMember(
      std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(10, 10))));
  scene.line.Rebuild();
  Tree tree(scene.Write());
  const std::wstring source = kGroup + L"/g[@trv-role='symbolSource']";
  EXPECT_EQ(tree.At(source, L"display"), L"none");
  EXPECT_EQ(Roles(tree, source), (std::vector<std::wstring>{L"shadowWrapper", L"multiFigWrapper",
                                                            L"multiShapeWrapper"}));
  // The wrappers carry their members' settings: kFillEdge comes out as bfillBoundary, and side
  // offsets keep their sign, unlike the extents in the group's metadata.
  EXPECT_EQ(tree.At(source + L"/g[@trv-role='shadowWrapper']/metadata", L"bfillBoundary"), L"true");
  EXPECT_EQ(tree.At(source + L"/g[@trv-role='multiFigWrapper']/metadata", L"nnormalOffset"),
            L"-60");
  EXPECT_EQ(tree.At(source + L"/g[@trv-role='multiShapeWrapper']/metadata", L"nnormalOffset"),
            L"200");
}

// ---- The core, the axis and the selection paths ----

TEST(SymbolLineWriter, CoreStroke) {
  // kSourceless is a member with nothing to repeat: it is in the line's list but writes no markup.
  enum Members { kNone, kShadow, kSourceless };
  // The core goes transparent only when the axis is off and a member has really written something;
  // otherwise nothing of the line would be visible. Counting members is not enough to decide this,
  // as the sourceless row shows. The single shadow lies on one side, so the transparent core is
  // not widened either.
  const struct {
    const char* name;
    Members members;
    bool axis;
    const wchar_t* stroke;
    const wchar_t* width;
  } cases[] = {
      {"axis off, members written: the core stays transparent", kShadow, false, L"transparent",
       L"(none)"},
      // Without side extents the core was widened to 0: that goes too, or it would not show.
      {"axis off, no members: the core shows its own stroke", kNone, false, L"(none)", L"(none)"},
      {"axis off, a member that writes nothing: the core shows", kSourceless, false, L"(none)",
       L"(none)"},
      {"axis drawn, members written", kShadow, true, L"(none)", L"(none)"},
      {"axis drawn, no members", kNone, true, L"(none)", L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.line.SetFlag(4, plotvane::kFlagDrawAxis, c.axis);
    if (c.members == kShadow) scene.AddShadow(100, 20);
    if (c.members == kSourceless) {
      scene.line.AddMember(std::make_unique<kMultiFigWrap>());
      scene.line.Rebuild();
    }
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kCore, L"stroke"), c.stroke);
    EXPECT_EQ(tree.At(kCore, L"stroke-width"), c.width);
  }
}

TEST(SymbolLineWriter, SelectionPaths) {
  // The wide stroke must cover the members on both sides: 200 is the distance between the extents,
  // and the shift is their middle, (150 - 50) / 2 = 50 and (40 - 160) / 2 = -60. A symmetric line
  // with its axis off can use the transparent core for that. With the axis drawn the core must
  // keep its own width, and a lopsided line needs a path off the outline, so both get a separate
  // wide path before the selection line.
  const struct {
    const char* name;
    std::int32_t above;  // shadows of weight 20 at above - 10 and below + 10
    std::int32_t below;
    bool axis;
    const wchar_t* coreWidth;
    std::vector<std::wstring> roles;   // after the core
    std::vector<std::wstring> widths;  // of the "selectable" paths
    std::int32_t shift;                // of the selection line off the outline
  } cases[] = {
      {"symmetric, axis off: the core widened, one selection path",
       100,
       -100,
       false,
       L"200",
       {L"selectable"},
       {L"(none)"},
       0},
      {"symmetric, axis drawn: two copies of the outline",
       100,
       -100,
       true,
       L"(none)",
       {L"selectable", L"selectable"},
       {L"200", L"(none)"},
       0},
      {"extents 150 and -50: shifted by 50",
       150,
       -50,
       false,
       L"(none)",
       {L"selectable", L"selectable"},
       {L"200", L"(none)"},
       50},
      {"extents 40 and -160: shifted by -60",
       40,
       -160,
       true,
       L"(none)",
       {L"selectable", L"selectable"},
       {L"200", L"(none)"},
       -60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.line.SetFlag(4, plotvane::kFlagDrawAxis, c.axis);
    // Half the weight of 20 lies outside the shadow's centre line, so a shadow at above - 10 ends
    // at above: 90 + 10 = 100. The second one mirrors this with -90 - 10 = -100.
    scene.AddShadow(c.above - 10, 20);
    scene.AddShadow(c.below + 10, 20);
    std::int32_t above = 0;
    std::int32_t below = 0;
    scene.line.Qry_SideExtents(above, below);
    ASSERT_EQ(above, c.above);
    ASSERT_EQ(below, c.below);
    Tree tree(scene.Write());
    std::vector<std::wstring> roles = Roles(tree, kGroup);
    ASSERT_GE(roles.size(), 3u + c.roles.size());
    EXPECT_EQ(roles[2], L"core");
    // Metadata, source and core take the first three places, so the selection paths begin at index
    // 3.
    EXPECT_EQ(std::vector<std::wstring>(roles.begin() + 3, roles.begin() + 3 + c.roles.size()),
              c.roles);
    EXPECT_EQ(roles[3 + c.roles.size()], L"shadow");
    EXPECT_EQ(tree.At(kCore, L"stroke-width"), c.coreWidth);
    // Only in this case is the core itself widened. A square or round cap on a stroke 200 wide
    // would stick out 100 past each end of the line.
    if (!c.axis && c.shift == 0) {
      EXPECT_EQ(tree.At(kCore, L"stroke-linecap"), L"butt");
    }
    const std::wstring first = kGroup + L"/*[@trv-role='selectable']";
    const std::wstring last =
        kGroup + L"/*[@trv-role='selectable'][" + std::to_wstring(c.roles.size()) + L"]";
    EXPECT_EQ(tree.At(first, L"stroke-width"), c.widths.front());
    // The selection line has no width of its own and so inherits the stroke width of the group.
    EXPECT_EQ(tree.At(last, L"stroke-width"), c.widths.back());
    for (const std::wstring& path : {first, last}) {
      EXPECT_EQ(tree.At(path, L"stroke"), L"transparent");
      EXPECT_EQ(tree.At(path, L"stroke-linecap"), L"butt");
    }
    EXPECT_EQ(tree.At(last, L"class"), L"trv-selection-line");
    if (c.roles.size() == 2) {
      EXPECT_EQ(tree.At(first, L"class"), L"(none)");
    }
    // The selection line lies at the shift off the outline (y1 of a line element).
    EXPECT_EQ(tree.Int(first, L"y1"), c.shift) << tree.At(first, L"y1");
  }
}

// The interior needs both a filled style and fill edges on the members. It then takes the place of
// the selection paths, after the core and before the shadows.
TEST(SymbolLineWriter, FilledInteriorInsteadOfSelectionPaths) {
  Scene scene;
  scene.line.GetStyle().SetFillRgb(0x00FF00, 1, 0);
  scene.AddShadow(100, 20, kFillEdge);
  scene.AddShadow(-100, 20, kFillEdge);
  ASSERT_NE(scene.line.FillPolygon(), nullptr);
  Tree tree(scene.Write());
  EXPECT_EQ(Roles(tree, kGroup), (std::vector<std::wstring>{L"metadata", L"symbolSource", L"core",
                                                            L"interior", L"shadow", L"shadow"}));
  EXPECT_EQ(tree.At(kGroup + L"/*[@trv-role='interior']", L"stroke"), L"transparent");
}

// Each pass leaves out one of the two conditions for an interior. The shadows are symmetric and
// the axis is off, so there is a single selection path, and it carries the class itself.
TEST(SymbolLineWriter, UnfilledOrWithoutPolygonSelectionPaths) {
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled ? "filled, no fill edges" : "fill edges, not filled");
    Scene scene;
    if (filled) scene.line.GetStyle().SetFillRgb(0x00FF00, 1, 0);
    const std::uint32_t edge = filled ? 0 : kFillEdge;
    scene.AddShadow(100, 20, edge);
    scene.AddShadow(-100, 20, edge);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kGroup + L"/*[@trv-role='interior']", L"stroke"), L"(no element)");
    EXPECT_EQ(tree.At(kGroup + L"/*[@trv-role='selectable']", L"class"), L"trv-selection-line");
  }
}

// ---- The label ----

TEST(SymbolLineWriter, LabelCentredWhateverItsPosition) {
  // The label is set to the left and the position runs from 0 to 5, yet the anchor is middle on
  // both the label group and its text. The position is still recorded in the metadata.
  for (std::uint8_t position = 0; position <= 5; ++position) {
    SCOPED_TRACE(position);
    Scene scene;
    scene.AddShadow(50, 20);
    scene.SetLabel(L"Rail", position);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kGroup + L"/metadata", L"ntxtPosition"), std::to_wstring(position));
    EXPECT_EQ(tree.At(kGroup + L"/g[@trv-agent='text']", L"text-anchor"), L"middle");
    EXPECT_EQ(tree.At(kGroup + L"/g[@trv-agent='text']/text", L"text-anchor"), L"middle");
  }
}

TEST(SymbolLineWriter, NoLabelWithoutText) {
  Scene scene;
  scene.AddShadow(50, 20);
  // A style without text makes the placement return false and leave the box alone; the distinct
  // start values would reveal a write.
  ksText style;
  LRect box{1, 2, 3, 4};
  double angle = 0.5;
  EXPECT_FALSE(kLnSymbWriter::Qry_TextPlacement(scene.line, style, box, angle));
  EXPECT_EQ(box, (LRect{1, 2, 3, 4}));
  Tree tree(scene.Write());
  EXPECT_EQ(tree.At(kGroup + L"/g[@trv-agent='text']", L"trv-agent"), L"(no element)");
}

// Text "ABCDE" at height 40 and line weight 10: w = 5 x 40 / 2 + 2 x 8 = 116, k = (40 + 3 +
// 2 x 6) / 2 = 27, d = 27 + 5 = 32; at the middle (s = 500) the box is 119 wide about the
// point at the side offset.
TEST(SymbolLineWriter, LabelPushedPastTheMembersUnderIt) {
  // The box spans 500 plus and minus 59, so 441 to 559. Shapes 100 wide at 0 and 700 leave that
  // stretch free and do not push. The shadow at 40 ends at 50, and the label keeps its k of 27
  // from that edge: 50 + 27 = 77. This is 32 + 50 - 5, because the base offset already holds half
  // the line's weight. On the second side the same sums run with the sign turned, and members on
  // the first side do not count.
  const struct {
    const char* name;
    std::uint8_t position;
    std::function<void(Scene&)> members;
    std::int32_t offset;  // of the box's centre across the line
  } cases[] = {
      {"no members: the base offset", 1, [](Scene&) {}, 32},
      {"shapes beyond the box's span: the base offset", 1,
       [](Scene& s) { s.AddShapes(0, 100, 400, 700); }, 32},
      {"a shadow on the label's side pushes it past its edge", 1,
       [](Scene& s) { s.AddShadow(40, 20); }, 32 + 50 - 5},
      {"on the second side a shadow on the first side gives nothing", 4,
       [](Scene& s) { s.AddShadow(40, 20); }, -32},
      {"on the second side a shadow there pushes it", 4, [](Scene& s) { s.AddShadow(-40, 20); },
       -(32 + 50 - 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    c.members(scene);
    scene.line.SetTextPosition(c.position);
    ksText style;
    style.SetText(L"ABCDE");
    style.SetFont(test::ArialFont(40));
    LRect box;
    // The start value differs from the 0.0 expected along this horizontal line, so the check shows
    // that the angle was written.
    double angle = 1.0;
    ASSERT_TRUE(kLnSymbWriter::Qry_TextPlacement(scene.line, style, box, angle));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(box.right - box.left, 118);
    EXPECT_EQ((box.left + box.right) / 2, 500);
    EXPECT_EQ(box.top - box.bottom, 54);
    EXPECT_EQ((box.top + box.bottom) / 2, c.offset);
  }
}

TEST(SymbolLineWriter, ShapeReaching50OverTheBoxPushesItBy50) {
  Scene scene;
  ksText style;
  style.SetText(L"ABCDE");
  style.SetFont(test::ArialFont(40));
  // plain is the placement by the general line writer and serves to position the shape; base is
  // the symbol line's own placement without members, from which the push is measured.
  LRect plain;
  double angle = 0.0;
  ASSERT_TRUE(kLnWrapWriter::Qry_TextPlacement(scene.line, style, plain, angle));
  LRect base;
  ASSERT_TRUE(kLnSymbWriter::Qry_TextPlacement(scene.line, style, base, angle));
  // One shape at the middle, under the box's span, its top 50 over the plain box's bottom
  // (a 40 by 20 rectangle grows by 1 on every side).
  kMultiShapeWrap& shapes =
      scene.AddShapes(plain.bottom + 50 - 11, 40, 20, kMultiShapeWrap::kSpacingOnce, 500);
  // Spacing once at 500 along the line gives a single copy in the middle. Half its height plus the
  // growth is 10 + 1 = 11, which is why 11 was taken off the side offset to bring its top to the
  // wanted height.
  ASSERT_EQ(shapes.Copies().GetCount(), 1u);
  ASSERT_EQ(shapes.Copies().Members().front()->Qry_BoundRect().top, plain.bottom + 50);
  LRect pushed;
  ASSERT_TRUE(kLnSymbWriter::Qry_TextPlacement(scene.line, style, pushed, angle));
  EXPECT_EQ(pushed.bottom - base.bottom, 50);
  // The box moves as a whole: its height and its place along the line stay the same.
  EXPECT_EQ(pushed.top - base.top, 50);
  EXPECT_EQ(pushed.left, base.left);
}

// ---- The member span ----

TEST(SymbolLineWriter, MemberSpan) {
  // The span is highest minus lowest over the members alone. The line itself does not count, so
  // one shadow gives 110 - 90 = 20. Figures add half the weight: -60 plus and minus (20 + 5) is
  // -35 and -85. Shapes add 1 more: 200 plus and minus (15 + 5 + 1) is 221 and 179, a span of 42.
  // With its own weight of 2 the shape reaches 15 + 1 + 1 = 17 to each side, so 34.
  const struct {
    const char* name;
    std::function<void(Scene&)> members;
    std::int32_t span;
    std::int32_t highest;
    std::int32_t lowest;
  } cases[] = {
      {"no members: 0, the outputs kept", [](Scene&) {}, 0, 7, -7},
      {"one shadow of offset 100 and weight 20", [](Scene& s) { s.AddShadow(100, 20); }, 20, 110,
       90},
      {"shadows on both sides",
       [](Scene& s) {
         s.AddShadow(100, 20);
         s.AddShadow(-60, 10);
       },
       175, 110, -65},
      {"a figure repeater of 40 at -60, weight 10",
       [](Scene& s) { s.AddFigures(-60).GetStyle().SetLineWeight(10); }, 50, -35, -85},
      // The shape's box grows by half its weight plus 1.
      {"a shape repeater of 50 by 30 at 200 wears the member's weight 10",
       [](Scene& s) { s.AddShapes(200, 50, 30).GetStyle().SetLineWeight(10); }, 42, 221, 179},
      {"a source shape with its own weight 2 keeps it",
       [](Scene& s) {
         kMultiShapeWrap& shapes = s.AddShapes(200, 50, 30);
         shapes.GetStyle().SetLineWeight(10);
         const_cast<kShape*>(shapes.GetPrototype())->GetStyle().SetLineWeight(2);
       },
       34, 217, 183},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    c.members(scene);
    // These start values come back unchanged when there are no members, so callers must not expect
    // the outputs to be set when the span is 0.
    std::int32_t highest = 7;
    std::int32_t lowest = -7;
    const std::int32_t span = kLnSymbWriter::Qry_MemberSpan(scene.line, highest, lowest);
    EXPECT_EQ(span, c.span);
    EXPECT_EQ(highest, c.highest);
    EXPECT_EQ(lowest, c.lowest);
  }
}

// ---- Writing leaves the shape as it was ----

TEST(SymbolLineWriter, WritingTwiceGivesTheSameAndKeepsTheRecord) {
  Scene scene;
  scene.AddShadow(60, 20, kFillEdge);
  scene.AddShadow(-60, 20, kFillEdge);
  scene.AddFigures(0);
  scene.AddShapes(-150, 50, 80);
  scene.SetLabel(L"Rail", kLnWrap::kTextMiddleRight);
  // Record and bounds are taken before the first write. Whatever the writer changes on the line
  // while it works must be put back, or the second text, the record or the bounds would differ.
  const std::vector<std::uint8_t> record = test::WriteObjectRecord(scene.line);
  const LRect bound = scene.line.Qry_BoundRect();
  const std::wstring first = scene.Write();
  EXPECT_EQ(scene.Write(), first);
  EXPECT_EQ(test::WriteObjectRecord(scene.line), record);
  EXPECT_EQ(scene.line.Qry_BoundRect(), bound);
  // A line read back from its record writes the same.
  std::unique_ptr<kLnSymb> loaded = test::ReadObjectRecord<kLnSymb>(record);
  ASSERT_NE(loaded, nullptr);
  // Equal output means that what the writer reads from the line is stored in the record or rebuilt
  // from it.
  EXPECT_EQ(scene.WriteLine(*loaded), first);
}

// ---- Metric keys ----

TEST(SymbolLineWriter, MetricKeys) {
  Scene scene;
  // Even with the dimension line flag set, no dimensions key may appear for a symbol line.
  scene.line.SetFlag(4, kLnWrap::kFlagDimensionLine, true);
  scene.line.SetProperty(9, L"Fence.sym");
  std::vector<std::wstring> keys;
  plotvane::Qry_MetricKeys(scene.line, keys);
  ASSERT_FALSE(keys.empty());
  // The type's own key comes first, while the order of the others is left open. The source file
  // goes in without its extension, so Fence.sym gives Fence.
  EXPECT_EQ(keys.front(), L"/*/linearsymbol");
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"/*/linearsymbol/profile/line"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"/*/linearsymbol/sourcefile/Fence"), keys.end());
  EXPECT_EQ(std::find(keys.begin(), keys.end(), L"/*/linearsymbol/dimensions"), keys.end());
}

// ---- The measuring tape ----

TEST(MeasuringTapeWriter, WritesNothing) {
  Scene scene;
  for (const bool printed : {false, true}) {
    SCOPED_TRACE(printed ? "printed" : "not printed");
    kLnTp tape(SPoint(0, 0), SPoint(9500, 0), SPoint(0, 0));
    tape.SetNotPrinted(!printed);
    tape.GetStyle().SetLineWeight(20);
    test::LayerWriter writer;
    kParentResources parents;
    parents.drawing = &scene.drawing;
    parents.layer = &scene.layer;
    parents.parents.push_back(&tape);
    LRect extents;
    plotvane::RenderSvg(tape, writer.context, parents, extents);
    EXPECT_EQ(writer.Finish(), L"<g trv-agent=\"layer\"/>\r\n");
    EXPECT_EQ(extents, LRect{});
    // A writer that reset the extents to zero would pass the check above, so the second call
    // starts from other values and must leave them as they are.
    LRect grown{1, 2, 3, 0};
    plotvane::RenderSvg(tape, writer.context, parents, grown);
    EXPECT_EQ(grown, (LRect{1, 2, 3, 0}));
    // Nor does it count toward its layer's extent.
    EXPECT_NE(tape.Qry_BoundRect(), LRect{});
    // The tape has bounds of its own, but its extent rectangle is empty, so the layer does not
    // grow around something that is not in the output.
    EXPECT_EQ(plotvane::Qry_ExtentRect(tape, parents), LRect{});
  }
  EXPECT_EQ(plotvane::Qry_SvgType(kLnTp()), L"measuringtape");
}

// In the library a new tape and a version 1 record have labels of 7 points.
TEST(MeasuringTapeWriter, LibraryTapeAtSevenPoints) {
  // The scene is used here for its constructor, which prepares the library.
  Scene scene;
  kLnTp fresh;
  EXPECT_EQ(fresh.FontHeight(), 7);
  EXPECT_TRUE(fresh.Qry_NotPrinted());
  // A version 1 record: the version byte after the class name, the printable byte last (0:
  // not printed) in place of the font height.
  kLnTp stored(SPoint(0, 0), SPoint(950, 0), SPoint(0, 0));
  // 12 differs from the library's 7, so a height of 7 after loading cannot come from this setting.
  stored.SetFontHeight(12);
  std::vector<std::uint8_t> record = test::WriteObjectRecord(stored);
  const std::string name = "kLnTp";
  // The version byte is found through the class name written in front of it. Checking that it
  // equals kVersion before changing it makes sure that the right byte is patched.
  const auto at = std::search(record.begin(), record.end(), name.begin(), name.end());
  ASSERT_NE(at, record.end());
  const auto version = at + static_cast<std::ptrdiff_t>(name.size());
  ASSERT_EQ(*version, kLnTp::kVersion);
  *version = 1;
  record.back() = 0;
  std::unique_ptr<kLnTp> loaded = test::ReadObjectRecord<kLnTp>(record);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->FontHeight(), 7);
  EXPECT_TRUE(loaded->Qry_NotPrinted());
}

}  // namespace
}  // namespace plotvane_symbol_line_writer_test
