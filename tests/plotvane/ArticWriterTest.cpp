// Articulated symbols as SVG: the group tree, no transform while centred and the placement on
// the core and node groups, six significant digits, symbol mode, the class and limits keys,
// segments' articulation keys and rotations, the leader's projection node, the label, and a
// joint loop read from a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SvgTree.h"
#include "SvgWriterFixture.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ArticWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"

namespace plotvane_artic_writer_test {
namespace {

using plotvane::kArticWriter;
using Tree = test::SvgTree;

constexpr double kPi = std::numbers::pi;
// The symbol's own group is the second g, because the layer writer encloses it in an outer one.
// All the paths below start from here.
const std::wstring kOuter = L"/g/g";
const std::wstring kCore = kOuter + L"/g[@trv-role='core']";
const std::wstring kContent = kOuter + L"/g[@trv-role='content']";
const std::wstring kProjection = kOuter + L"/g[@trv-role='projection']";

// The key is the part's place in the list the symbol was made from, counted from 1. In Figure the
// torso is 1 and the arm 2.
std::wstring Node(int key) { return kContent + L"/g[@trv-key='" + std::to_wstring(key) + L"']"; }

std::unique_ptr<kShape> Line(SPoint a, SPoint b, const wchar_t* name) {
  auto line = std::make_unique<kLnWrap>(olLn(a, b));
  line->SetProperty(kShape::kPropName, name);
  return line;
}

// A marker describes a joint: its position is the pivot and its two properties name the parent and
// child parts. An empty child name stands for a free end.
std::unique_ptr<kShape> Marker(SPoint at, const wchar_t* parent, const wchar_t* child) {
  auto marker = std::make_unique<kCfWrap>(at, 20, 20);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

// A torso (-100, -100)-(-100, 100) as the primary part and an arm (-100, 100)-(100, 100) with a
// free end: the parts are centred on the origin.
std::unique_ptr<kArtic> Figure() {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Line(SPoint(-100, -100), SPoint(-100, 100), L"ArticPrimary"));
  shapes.push_back(Line(SPoint(-100, 100), SPoint(100, 100), L"Arm"));
  // Joints find their parts by name, so these strings must match the names given to the lines
  // above. A renamed part would need its markers changed too.
  shapes.push_back(Marker(SPoint(-100, 100), L"ArticPrimary", L"Arm"));
  shapes.push_back(Marker(SPoint(100, 100), L"Arm", L""));
  return std::make_unique<kArtic>(shapes);
}

struct Scene {
  explicit Scene(std::unique_ptr<kArtic> made, const wchar_t* layerName = L"Layer")
      : layer(layerName), symbol(std::move(made)) {
    plotvane::PrepareLibraryOnce();
  }
  // With nested set, the parent chain gets an extra entry ahead of the symbol, so the symbol is no
  // longer at the top of its layer. The null entry only lengthens the chain.
  std::wstring Write(bool nested = false) {
    test::LayerWriter writer;
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    if (nested) parents.parents.push_back(nullptr);
    parents.parents.push_back(symbol.get());
    // These uneven values are there to be recognised afterwards: rendering an articulated symbol
    // must leave the caller's extents exactly as they were.
    LRect extents{1, 2, 3, 0};
    plotvane::RenderSvg(*symbol, writer.context, parents, extents);
    EXPECT_EQ(extents, (LRect{1, 2, 3, 0}));
    return writer.Finish();
  }

  // Declared first, so the library's conversion record is current before the drawing and layer are
  // constructed and stays so until they are destroyed. Moving it below them would build them under
  // other settings.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer;
  std::unique_ptr<kArtic> symbol;
};

TEST(ArticWriter, TheGroupTreeAndItsTypeAndVersion) {
  Scene scene(Figure());
  Tree tree(scene.Write());
  EXPECT_EQ(tree.At(kOuter, L"trv-agent"), L"articulating");
  // Figure has neither a leader nor a label, so no projection or text group appears between or
  // after these children.
  EXPECT_EQ(tree.Children(kOuter),
            (std::vector<std::wstring>{L"metadata", L"g:core", L"g:content"}));
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"nversion"), L"2");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"ntxtPosition"), L"0");
  EXPECT_EQ(tree.At(kCore, L"trv-agent"), L"articulatingCore");
  EXPECT_EQ(tree.At(kCore + L"/rect", L"trv-role"), L"core");
  EXPECT_EQ(tree.At(Node(1), L"trv-agent"), L"articulatingNode");
  EXPECT_EQ(plotvane::Qry_SvgType(*scene.symbol), L"articulatingsymbol");
  EXPECT_EQ(plotvane::Qry_SvgVersion(*scene.symbol), 2);
  std::vector<std::wstring> keys;
  plotvane::Qry_MetricKeys(*scene.symbol, keys);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), L"/*/articulatingsymbol");
}

TEST(ArticWriter, CentredWritesNoTransformAndAMoveWritesItsMatrix) {
  Scene centred(Figure());
  Tree plain(centred.Write());
  // The tree helper answers "(none)" for an attribute that is absent and "(no element)" for a path
  // that matches nothing, so this line also proves that the core group exists.
  EXPECT_EQ(plain.At(kCore, L"transform"), L"(none)");
  EXPECT_EQ(plain.At(Node(1), L"transform"), L"(none)");
  EXPECT_EQ(plain.At(Node(2), L"transform"), L"(none)");

  Scene moved(Figure());
  // The parts are centred on the origin when built, so the whole offset ends up in the last two
  // matrix numbers, and the core and every node get the same matrix.
  moved.symbol->Offset(100, 50);
  Tree tree(moved.Write());
  EXPECT_EQ(tree.At(kCore, L"transform"), L"matrix(1,0,0,1,100,50)");
  EXPECT_EQ(tree.At(Node(1), L"transform"), L"matrix(1,0,0,1,100,50)");
  EXPECT_EQ(tree.At(Node(2), L"transform"), L"matrix(1,0,0,1,100,50)");

  Scene far(Figure());
  far.symbol->Offset(1234567, 0);
  // Six significant digits turn 1234567 into 1.23457e+06, which is 3 units off. Expected strings
  // for large moves must use the rounded form.
  EXPECT_EQ(Tree(far.Write()).At(kCore, L"transform"), L"matrix(1,0,0,1,1.23457e+06,0)");
}

TEST(ArticWriter, ASegmentCarriesItsPinHandleParentAndTurn) {
  auto figure = Figure();
  // The event names the part by its key and gives the turn in radians. It is pushed straight into
  // the list, so Rebuild has to follow before the figure is written.
  figure->Events().push_back(std::make_unique<kArticEvCR>(2, kPi / 2));
  figure->Rebuild();
  Scene scene(std::move(figure));
  Tree tree(scene.Write());
  const std::wstring meta = Node(2) + L"/metadata";
  // Pin and handle are the points before the turn. The handle stays at (100, 100) here although
  // the turned arm ends elsewhere, and only the node's transform carries the rotation.
  EXPECT_EQ(tree.At(meta, L"sptPin"), L"-100,100");
  EXPECT_EQ(tree.At(meta, L"sptHandle"), L"100,100");
  EXPECT_EQ(tree.At(meta, L"nparentKey"), L"1");
  EXPECT_EQ(tree.At(meta, L"nrotation"), L"90");
  EXPECT_EQ(tree.At(meta, L"nscale"), L"1");
  // A line's bounds reach one unit past its ends.
  EXPECT_EQ(tree.At(meta, L"nedgeToPin"), L"1");
  EXPECT_EQ(tree.At(meta, L"nedgeToHandle"), L"1");
  // A quarter turn about the pin (-100, 100).
  EXPECT_EQ(tree.At(Node(2), L"transform"),
            L"matrix(6.12323e-17,1,-1,6.12323e-17,1.42109e-14,200)");
  // The primary part is no segment.
  EXPECT_EQ(tree.At(Node(1) + L"/metadata", L"sptPin"), L"(none)");
  EXPECT_EQ(tree.At(Node(1) + L"/metadata", L"bexcludeFromControlRect"), L"false");
}

// The turns are added and the sum is brought back within a full circle: 180 + 180 = 360 is written
// as 0, while 90 + 90 stays 180.
TEST(ArticWriter, TurnsOfAPartAreSummed) {
  struct Case {
    double first;
    double second;
    const wchar_t* degrees;
  } cases[] = {{kPi, kPi, L"0"}, {kPi / 2, kPi / 2, L"180"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees);
    auto figure = Figure();
    figure->Events().push_back(std::make_unique<kArticEvCR>(2, c.first));
    figure->Events().push_back(std::make_unique<kArticEvCR>(2, c.second));
    figure->Rebuild();
    Scene scene(std::move(figure));
    EXPECT_EQ(Tree(scene.Write()).At(Node(2) + L"/metadata", L"nrotation"), c.degrees);
  }
}

TEST(ArticWriter, SymbolModeWritesNoTransform) {
  // Symbol mode needs both a layer called "Symbol", matched without regard to case, and the symbol
  // at the top of the parent chain. The nested run keeps the layer name and breaks only the second
  // condition.
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "one level deeper" : "in the Symbol layer");
    auto figure = Figure();
    // The rotation gives the core a matrix that would normally be written, so a missing transform
    // can only come from symbol mode.
    figure->RotateAbout(0.5, SPoint(0, 0));
    // The flag is the source of the "street" alignment and property 26 of the extra rotation. Both
    // keys are expected only in symbol mode.
    figure->SetFlag(1, 0x4, true);
    figure->SetProperty(26, L"15");
    Scene scene(std::move(figure), L"sYmBoL");
    Tree tree(scene.Write(nested));
    const std::wstring outer = kOuter;
    EXPECT_EQ(tree.At(kCore, L"transform") == L"(none)", !nested);
    EXPECT_EQ(tree.At(outer + L"/metadata", L"ssymbolAlign") == L"street", !nested);
    EXPECT_EQ(tree.At(outer + L"/metadata", L"nrotateExtra") == L"15", !nested);
  }
}

// Known codes map to names, and an empty or unknown code falls back to "all" and "locked". The
// last row uses 7 and 3 to show that an unlisted number is treated like an empty one.
TEST(ArticWriter, ClassAndLimitKeys) {
  struct Case {
    const wchar_t* resize;
    const wchar_t* stretch;
    const wchar_t* resizeText;
    const wchar_t* stretchText;
  } cases[] = {{L"5", L"5", L"none", L"fixed"},
               {L"10", L"15", L"proportional", L"unlocked"},
               {L"", L"", L"all", L"locked"},
               {L"7", L"3", L"all", L"locked"}};
  for (const auto& c : cases) {
    auto figure = Figure();
    figure->SetProperty(116, c.resize);
    figure->SetProperty(117, c.stretch);
    figure->SetProperty(kShape::kPropClass, L"Unit");
    figure->SetProperty(kShape::kPropSubclass, L"Over");
    // Only the number before the bar makes the colour. The low byte is red, so 255 becomes
    // #FF0000, and the rest of the string does not disturb it.
    figure->SetProperty(44, L"255|0,x");
    Scene scene(std::move(figure));
    Tree tree(scene.Write());
    const std::wstring meta = kOuter + L"/metadata";
    EXPECT_EQ(tree.At(meta, L"sresizeHandleType"), c.resizeText);
    EXPECT_EQ(tree.At(meta, L"sstretchLimits"), c.stretchText);
    // The class is written in lower case and also forms the drop target, "label" followed by
    // "unit". The subclass is translated instead of copied: "Over" becomes "bottom".
    EXPECT_EQ(tree.At(meta, L"ssymbolClass"), L"unit");
    EXPECT_EQ(tree.At(meta, L"sdropTarget"), L"labelunit");
    EXPECT_EQ(tree.At(meta, L"ssymbolSubClass"), L"bottom");
    EXPECT_EQ(tree.At(meta, L"sfillPainted"), L"#FF0000");
  }
}

TEST(ArticWriter, TheLeaderIsWrittenAsTheProjectionNode) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 200, 100));
  shapes.back()->SetProperty(kShape::kPropName, L"ArticPrimary");
  shapes.push_back(Line(SPoint(100, 0), SPoint(300, -200), L"Leader"));
  // This flag, not the part's name, is what makes the line the projecting part.
  shapes.back()->SetFlag(1, kArtic::kFlagProjComp, true);
  shapes.push_back(Marker(SPoint(100, 0), L"ArticPrimary", L"Leader"));
  shapes.push_back(Marker(SPoint(300, -200), L"Leader", L""));
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 160, 60));
  // The property marks the part as the label's place. Its value is written one lower, so 5 becomes
  // an ntxtPosition of 4, whereas a symbol without such a part writes 0.
  shapes.back()->SetProperty(kArtic::kPropTxtPosn, L"5");
  auto callout = std::make_unique<kArtic>(shapes);
  callout->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"Note");
  Scene scene(std::move(callout));
  Tree tree(scene.Write());
  EXPECT_EQ(tree.Children(kOuter),
            (std::vector<std::wstring>{L"metadata", L"g:core", L"g:projection", L"g:content",
                                       L"g:text"}));
  EXPECT_EQ(tree.At(kProjection, L"trv-key"), L"2");
  EXPECT_EQ(tree.At(kProjection, L"trv-agent"), L"projectingNode");
  // The leader and the label part are no nodes.
  EXPECT_EQ(tree.At(Node(2), L"trv-key"), L"(no element)");
  // The markers take keys as well: the body is 1, the leader 2, the two markers 3 and 4, so the
  // label part is 5.
  EXPECT_EQ(tree.At(Node(5), L"trv-key"), L"(no element)");
  EXPECT_EQ(tree.At(Node(1), L"trv-key"), L"1");
  const std::wstring meta = kOuter + L"/metadata";
  EXPECT_EQ(tree.At(meta, L"ntxtPosition"), L"4");
  EXPECT_EQ(tree.At(meta, L"stxtRotRule"), L"noInvert");
  EXPECT_EQ(tree.At(meta, L"stxtAutoSize"), L"shrink");
}

TEST(ArticWriter, NodeMatricesEndOnAJointLoop) {
  // Part 1 is the parent of 2 and part 2 the parent of 1. A walk from a part up to its root would
  // never finish on this pair unless it stops by itself.
  std::vector<kArticConn> joints(2);
  joints[0].parentId = 1;
  joints[0].childId = 2;
  joints[1].parentId = 2;
  joints[1].childId = 1;
  const kArticEvCR turn(2, kPi);
  // The list holds plain pointers, so the event must outlive the call.
  std::vector<const kArticEvent*> events{&turn};
  kMatrix m;
  m.SetTranslation(0, 0);
  double rotation = 0.0;
  // Starting from 0 shows that the call sets the scale itself: without any scaling event the
  // result has to be 1.
  double scale = 0.0;
  kMatrix out;
  kArticWriter::NodeMatrix(joints, events, m, 2, rotation, scale, out);
  // The turn counts once. Going round the loop again would add another half turn for part 2.
  EXPECT_DOUBLE_EQ(rotation, kPi);
  EXPECT_EQ(scale, 1.0);
  // A loop record still writes.
  auto figure = Figure();
  // The extra joint makes the torso a child of the arm, closing the loop that the first marker
  // began. Reaching the check below already shows that rebuilding and writing both finish.
  figure->Joints().push_back(std::make_unique<kArticConn>(2, 1, SPoint(100, 100)));
  figure->Rebuild();
  Scene scene(std::move(figure));
  EXPECT_NE(scene.Write().find(L"articulatingNode"), std::wstring::npos);
}

TEST(ArticWriter, FindLnWrapById) {
  auto figure = Figure();
  EXPECT_NE(kArticWriter::FindLnWrapById(figure->Parts(), 2), nullptr);
  // Keys begin at 1 and the figure is made from four shapes, so 0 and 9 lie on either side of the
  // valid range and give null.
  EXPECT_EQ(kArticWriter::FindLnWrapById(figure->Parts(), 0), nullptr);
  EXPECT_EQ(kArticWriter::FindLnWrapById(figure->Parts(), 9), nullptr);
}

}  // namespace
}  // namespace plotvane_artic_writer_test
