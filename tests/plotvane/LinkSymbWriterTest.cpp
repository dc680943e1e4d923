// Link symbols as attachment markers (kind by source and member count, the placement transform
// on both groups, the outer stroke width and its minimum, the label place taken out of the
// written members, the attachment id) and the lasso, which writes nothing.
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
#include "model/coll/ShapeColl.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Lasso.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LinkSymbWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/symbols/LinkSymb.h"
#include "support/LogFonts.h"
#include "support/ObjectRecord.h"

namespace plotvane_link_symb_writer_test {
namespace {

using plotvane::kLinkSymbWriter;
using Tree = test::SvgTree;

// The first g in each path is the layer's group, which test::LayerWriter opens around whatever is
// rendered; the second is the symbol's own group. The paths hold only while the symbol is the one
// thing written into the layer.
const std::wstring kOuter = L"/g/g";
const std::wstring kCoreGroup = kOuter + L"/g[@trv-role='core']";
const std::wstring kNode = kOuter + L"/g[@trv-role='content']/g[@trv-agent='articulatingNode']";

// With (0, 0) this is the identity, for which MatrixText gives an empty string and the groups
// carry no transform. The offsets land in row 2 of the matrix, the fifth and sixth numbers of the
// written text.
kMatrix Translation(std::int32_t dx, std::int32_t dy) {
  kMatrix m;
  m.SetTranslation(dx, dy);
  return m;
}

// A link symbol in a drawing in inches (minimum stroke 7, or 35 with the larger minimum),
// written as a layer's member under the library's record.
struct Scene {
  Scene() { plotvane::PrepareLibraryOnce(); }

  // The reference is taken before the move, because member is null afterwards. Moving the
  // unique_ptr leaves the object at the same address, so callers can go on changing the member
  // once it is in the symbol.
  kCfWrap& AddMember(SPoint centre, std::int32_t width, std::int32_t height) {
    auto member = std::make_unique<kCfWrap>(centre, width, height);
    kCfWrap& added = *member;
    symbol.Members().AddTail(std::move(member));
    return added;
  }
  // What makes a member a label place is only the kPropTextPosn property holding
  // kVehiclePlaceMark; otherwise it is a member like the others. The mark is set after the member
  // joined the symbol, through the reference to that same object.
  kCfWrap& AddLabelPlace(SPoint centre, std::int32_t width, std::int32_t height) {
    kCfWrap& place = AddMember(centre, width, height);
    place.SetPropertyInt(kRSymb::kPropTextPosn, kRSymb::kVehiclePlaceMark);
    return place;
  }

  // Each call uses a fresh layer writer and parent chain, so the texts of two calls can be
  // compared directly. The extents start from a non-empty rectangle, so a writer that widens them
  // and one that clears them both show up in grown.
  std::wstring Write(const plotvane::SvgOptions& options = {}, LRect* grown = nullptr) {
    test::LayerWriter writer;
    writer.options = options;
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&symbol);
    LRect extents{1, 2, 3, 0};
    plotvane::RenderSvg(symbol, writer.context, parents, extents);
    // The chain goes in holding just the symbol, so anything pushed on it during rendering has to
    // be popped again before the call returns.
    EXPECT_EQ(parents.parents.size(), 1u);
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }

  // Members are built in this order and destroyed in reverse. The conversion scope has to stay
  // first so that it is open before the drawing, layer and symbol exist and closes only after they
  // are gone.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer{L"Layer"};
  kLinkSymb symbol;
};

// ---- The attachment kind ----

TEST(LinkSymbWriter, SourceAndMemberCountChooseTheAttachmentKind) {
  // The cases pin an order of precedence: camera in the source, in upper, lower or mixed case,
  // gives an image; failing that, arrow gives a document even with five members; failing both, the
  // count decides, with three members an image and two a document.
  struct Case {
    const char* name;
    const wchar_t* source;
    int members;
    const wchar_t* agent;
  } cases[] = {
      {"camera, one member", L"C:\\Links\\CAMERA.sym", 1, L"imageAttachment"},
      {"camera in mixed case, no member", L"Camera_P", 0, L"imageAttachment"},
      {"camera beats arrow", L"arrow then camera", 2, L"imageAttachment"},
      {"arrow, many members", L"ARROW_C", 5, L"documentAttachment"},
      {"neither, three members", L"box", 3, L"imageAttachment"},
      {"neither, two members", L"box", 2, L"documentAttachment"},
      {"no source, one member", L"", 1, L"documentAttachment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.symbol.SetMatrix(Translation(0, 0));
    scene.symbol.SetProperty(32, c.source);
    for (int i = 0; i < c.members; ++i) scene.AddMember(SPoint(i * 100, 0), 50, 50);
    // The kind is checked twice, straight from the chooser and again as the written attribute, so
    // a writer that passes on a different source or count is caught too.
    EXPECT_EQ(kLinkSymbWriter::AttachmentAgent(scene.symbol, scene.symbol.Members().GetCount()),
              c.agent);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kOuter, L"trv-agent"), c.agent);
    EXPECT_EQ(tree.At(kOuter, L"trv-role"), L"(none)");
  }
}

// ---- Placement ----

TEST(LinkSymbWriter, PlacementTransformOnBothGroups) {
  // The written offset is the centre of the members plus the symbol's own translation. For the
  // moved case that is 300 + 1000 = 1300 and -200 + 50 = -150. When both are zero the attribute is
  // left out rather than written as an identity matrix.
  struct Case {
    const char* name;
    SPoint centre;
    kMatrix matrix;
    const wchar_t* transform;
  } cases[] = {
      {"centred, upright", SPoint(0, 0), Translation(0, 0), L"(none)"},
      {"members off the origin", SPoint(300, -200), Translation(0, 0), L"matrix(1,0,0,1,300,-200)"},
      {"moved", SPoint(300, -200), Translation(1000, 50), L"matrix(1,0,0,1,1300,-150)"},
      {"moved, centred", SPoint(0, 0), Translation(-40, 2500000), L"matrix(1,0,0,1,-40,2.5e+06)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.AddMember(c.centre, 400, 200);
    scene.symbol.SetMatrix(c.matrix);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(kCoreGroup, L"transform"), c.transform);
    EXPECT_EQ(tree.At(kNode, L"transform"), c.transform);
    EXPECT_EQ(tree.At(kNode, L"trv-key"), L"1");
    EXPECT_EQ(tree.At(kNode + L"/metadata", L"nversion"), L"2");
    EXPECT_EQ(tree.At(kNode + L"/metadata", L"bexcludeFromControlRect"), L"false");
  }
}

TEST(LinkSymbWriter, TurnedPlacementInSixSignificantDigits) {
  Scene scene;
  scene.AddMember(SPoint(0, 0), 400, 200);
  kMatrix turn;
  // The sine of pi in double precision is about 1.22465e-16 rather than 0, and that residue is
  // expected in the text as it is, not rounded away. The single member is centred on the origin,
  // so no offset is added and the transform equals the text of the bare matrix.
  turn.SetRotationAbout(std::numbers::pi, SPoint(0, 0));
  scene.symbol.SetMatrix(turn);
  Tree tree(scene.Write());
  const std::wstring transform = tree.At(kCoreGroup, L"transform");
  EXPECT_NE(transform.find(L"1.22465e-16"), std::wstring::npos) << transform;
  EXPECT_EQ(transform.find(L' '), std::wstring::npos) << transform;
  EXPECT_EQ(transform, kLinkSymbWriter::MatrixText(turn));
  EXPECT_EQ(tree.At(kNode, L"transform"), transform);
}

TEST(LinkSymbWriter, MatrixText) {
  kMatrix scaled = Translation(0, 0);
  // The first two columns are written row by row, so At(0, 0) comes first, At(1, 1) fourth and
  // At(2, 0) fifth. Six significant digits turn 1234567 into 1.23457e+06 and 0.00001 into 1e-05.
  scaled.At(0, 0) = 1234567.0;
  scaled.At(1, 1) = 0.5;
  scaled.At(2, 0) = 0.00001;
  EXPECT_EQ(kLinkSymbWriter::MatrixText(scaled), L"matrix(1.23457e+06,0,0,0.5,1e-05,0)");
  EXPECT_EQ(kLinkSymbWriter::MatrixText(Translation(0, 0)), L"");
  // A third column other than the identity's is no identity, though it is not written.
  kMatrix projective = Translation(0, 0);
  projective.At(0, 2) = 0.5;
  EXPECT_EQ(kLinkSymbWriter::MatrixText(projective), L"matrix(1,0,0,1,0,0)");
}

// ---- The outer group ----

TEST(LinkSymbWriter, OuterStrokeWidthNeverBelowTheMinimum) {
  // The expected width is the larger of line weight and minimum: 3 becomes 7, 20 stays 20, and
  // under the larger minimum 20 becomes 35 while 40 stays. A line without colour counts as having
  // no weight, so its 20 falls back to 7.
  struct Case {
    const char* name;
    std::int32_t weight;
    bool noLine;
    bool largerMinimum;
    const wchar_t* width;
  } cases[] = {
      {"thin line", 3, false, false, L"7"},
      {"at the minimum", 7, false, false, L"7"},
      {"thick line", 20, false, false, L"20"},
      {"thick line without colour", 20, true, false, L"7"},
      {"larger minimum", 20, false, true, L"35"},
      {"thicker than the larger minimum", 40, false, true, L"40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.symbol.SetMatrix(Translation(0, 0));
    scene.AddMember(SPoint(0, 0), 400, 200);
    scene.symbol.GetStyle().SetLineWeight(c.weight);
    if (c.noLine) scene.symbol.GetStyle().SetLineColorRgb(viColor::kNone, 0);
    plotvane::SvgOptions options;
    if (c.largerMinimum) options[L"ensureMinStrokeWidth"] = L"TRUE";
    Tree tree(scene.Write(options));
    EXPECT_EQ(tree.At(kOuter, L"stroke-width"), c.width);
  }
}

TEST(LinkSymbWriter, OuterGroupInOrderWithItsMetadata) {
  Scene scene;
  scene.symbol.SetMatrix(Translation(0, 0));
  scene.symbol.SetLinkTarget(L"{A1B2}");
  scene.AddMember(SPoint(0, 0), 400, 200);
  LRect extents;
  Tree tree(scene.Write({}, &extents));
  // Children lists the child elements in document order, with the role after the colon where there
  // is one, so this fixes the order of the groups as well as their presence.
  EXPECT_EQ(tree.Children(kOuter),
            (std::vector<std::wstring>{L"metadata", L"g:core", L"g:content"}));
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"stxtRotRule"), L"noInvert");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"stxtAutoSize"), L"full");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"sresizeHandleType"), L"proportional");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"sstretchLimits"), L"fixed");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"bshowResizeHandles"), L"false");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"bcanSelectComponents"), L"false");
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"sattachmentId"), L"{A1B2}");
  EXPECT_EQ(tree.At(kCoreGroup, L"trv-agent"), L"articulatingCore");
  EXPECT_EQ(tree.At(kCoreGroup, L"stroke-width"), L"0");
  EXPECT_EQ(tree.At(kCoreGroup, L"stroke-opacity"), L"0");
  EXPECT_EQ(tree.At(kCoreGroup, L"fill"), L"transparent");
  EXPECT_EQ(tree.At(kCoreGroup, L"pointer-events"), L"none");
  EXPECT_EQ(tree.At(kCoreGroup + L"/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(kOuter + L"/g[@trv-role='content']/metadata", L"nversion"), L"1");
  // Members never widen the caller's extents, nor does the symbol's own.
  EXPECT_EQ(extents, (LRect{1, 2, 3, 0}));
  kParentResources parents;
  parents.parents.push_back(&scene.symbol);
  EXPECT_EQ(plotvane::Qry_ExtentRect(scene.symbol, parents), LRect{});
  EXPECT_EQ(plotvane::Qry_SvgType(scene.symbol), L"rectangularsymbol");
}

TEST(LinkSymbWriter, EmptyAttachmentIdStillWritten) {
  Scene scene;
  scene.symbol.SetMatrix(Translation(0, 0));
  scene.AddMember(SPoint(0, 0), 400, 200);
  Tree tree(scene.Write());
  // An empty value differs from a missing one, which At reports as (none): the id entry has to be
  // there although no link target was set.
  EXPECT_EQ(tree.At(kOuter + L"/metadata", L"sattachmentId"), L"");
}

// ---- The label place ----

TEST(LinkSymbWriter, LabelPlaceLeavesTheWrittenMembers) {
  // The body (1000 x 400 about (0, 0)) and label places above it, right of it.
  for (int places = 0; places <= 2; ++places) {
    SCOPED_TRACE(places);
    Scene scene;
    scene.symbol.SetMatrix(Translation(0, 0));
    scene.AddMember(SPoint(0, 0), 1000, 400);
    std::vector<LRect> placeBounds;
    for (int i = 0; i < places; ++i) {
      placeBounds.push_back(
          scene.AddLabelPlace(SPoint(0, 500 + i * 300), 600, 101).Figure()->Qry_BoundRect());
    }
    // Written as recentred: the union of every member's bounds before the place is removed.
    const LRect all = kLinkSymbWriter::MembersUnion(scene.symbol.Members());
    // The centre is that of the body and the label places together, so it is not the body's. With
    // one place the union runs from about -200 to 550 in y, its centre is near 175, and the place
    // at 500 is expected near 325. Y grows upwards, so top is the larger value.
    const SPoint centre(all.left + (all.right - all.left) / 2,
                        all.bottom + (all.top - all.bottom) / 2);
    Tree tree(scene.Write());
    // With no label place there is no rectangle to compare, and placeBounds is empty, so the loop
    // has to move on before front() is called.
    if (places == 0) {
      EXPECT_EQ(tree.At(kOuter + L"/metadata", L"ntxtPosition"), L"0");
      EXPECT_EQ(tree.At(kOuter + L"/metadata", L"stxtRectangle"), L"(none)");
      continue;
    }
    EXPECT_EQ(tree.At(kOuter + L"/metadata", L"ntxtPosition"), L"4");
    // The first place's box, recentred: sides (size + 1) / 2 about its figure's centre.
    const LRect& b = placeBounds.front();
    const std::int32_t x = b.left + (b.right - b.left) / 2 - centre.x;
    const std::int32_t y = b.bottom + (b.top - b.bottom) / 2 - centre.y;
    // Adding 1 before halving rounds an odd size up: a span of 101 gives 51 on each side of the
    // centre, where plain halving would give 50.
    const std::int32_t w = (b.right - b.left + 1) / 2;
    const std::int32_t h = (b.top - b.bottom + 1) / 2;
    // The four numbers are left, top, right and bottom, with top the larger y.
    EXPECT_EQ(tree.At(kOuter + L"/metadata", L"stxtRectangle"),
              std::to_wstring(x - w) + L"," + std::to_wstring(y + h) + L"," +
                  std::to_wstring(x + w) + L"," + std::to_wstring(y - h));
    // The core rectangle covers the body and every place but the first.
    kShapeColl written;
    written.Assign(scene.symbol.Members());
    // Index 1 is the first label place because the body was added before it. The removal is made
    // on a separate collection, and a second place, if there is one, stays and counts towards the
    // height.
    written.Remove(written.Members()[1]->Qry_Id());
    const LRect kept = kLinkSymbWriter::MembersUnion(written);
    const std::wstring expected = std::to_wstring(kept.top - kept.bottom);
    EXPECT_EQ(tree.At(kCoreGroup + L"/*[@trv-role='core']", L"height"), expected + L"px")
        << tree.text;
  }
}

TEST(LinkSymbWriter, LabelTextWrittenInThePlace) {
  Scene scene;
  scene.symbol.SetMatrix(Translation(0, 0));
  scene.AddMember(SPoint(0, 0), 1000, 400);
  scene.AddLabelPlace(SPoint(0, 0), 600, 200);
  // The text belongs to the style of the symbol, not to the member marked as the label place; that
  // member only says where it goes. The text adds a fourth group after the content.
  ksText* node = scene.symbol.GetStyle().GetOrAddText(test::ArialFont(60), 1, 1);
  node->SetText(L"Photo 3");
  node->SetFont(test::ArialFont(60));
  Tree tree(scene.Write());
  EXPECT_EQ(tree.Children(kOuter),
            (std::vector<std::wstring>{L"metadata", L"g:core", L"g:content", L"g:text"}));
  EXPECT_EQ(tree.At(kOuter + L"/g[@trv-role='text']/metadata", L"stxtAutoSize"), L"full");
}

// The label stands at the symbol: a symbol whose members lie 3000 to the right writes its label
// that far to the right, not where a symbol at the origin writes it.
TEST(LinkSymbWriter, TheLabelMovesWithTheSymbol) {
  // Body and label place shift by the same x, so their positions relative to each other do not
  // change, and a difference between two results can come only from where the symbol stands. If no
  // x is written, stod throws on the text it gets and the test fails.
  const auto labelX = [](std::int32_t x) {
    Scene scene;
    scene.symbol.SetMatrix(Translation(0, 0));
    scene.AddMember(SPoint(x, 0), 1000, 400);
    scene.AddLabelPlace(SPoint(x, -400), 600, 200);
    ksText* node = scene.symbol.GetStyle().GetOrAddText(test::ArialFont(60), 1, 1);
    node->SetText(L"Photo 3");
    node->SetFont(test::ArialFont(60));
    Tree tree(scene.Write());
    return std::stod(fw::WideToUtf8(tree.At(kOuter + L"/g[@trv-role='text']/text", L"x")));
  };
  const double atOrigin = labelX(0);
  const double moved = labelX(3000);
  // The bound only has to tell a moved label from one written at the same spot, which would give a
  // difference of 0, so it does not depend on the exact scale of the output.
  EXPECT_GT(moved - atOrigin, 1.0);
}

TEST(LinkSymbWriter, WritingTwiceKeepsTheRecord) {
  Scene scene;
  scene.symbol.SetMatrix(Translation(250, 40));
  scene.AddMember(SPoint(300, 300), 1000, 400);
  scene.AddLabelPlace(SPoint(300, 600), 600, 200);
  ksText* node = scene.symbol.GetStyle().GetOrAddText(test::ArialFont(60), 1, 1);
  node->SetText(L"Photo 3");
  // The record is taken before the first write. Writing recentres the members and leaves out the
  // label place, and neither may remain in the symbol; the offsets in matrix and members are
  // non-zero so that such a change would alter the record or the second text.
  const std::vector<std::uint8_t> before = test::WriteObjectRecord(scene.symbol);
  const std::wstring first = scene.Write();
  EXPECT_EQ(scene.Write(), first);
  EXPECT_EQ(test::WriteObjectRecord(scene.symbol), before);
}

// ---- The lasso ----

TEST(LassoWriter, WritesNothingAndLeavesTheExtents) {
  Scene scene;
  // The figure is large and far from the origin, and the lasso has text and a thick line as well,
  // so any part of it that reached the output or the extents would be seen.
  kLasso lasso(std::make_unique<cfRect>(SPoint(5000, 5000), 8000, 6000, 0.0));
  ksText* node = lasso.GetStyle().GetOrAddText(test::ArialFont(60), 1, 1);
  node->SetText(L"area");
  lasso.GetStyle().SetLineWeight(30);
  // As a drawing holds it: read from its record by its class name.
  const std::unique_ptr<kShape> loaded =
      test::ReadObjectRecord<kShape>(test::WriteObjectRecord(lasso));
  ASSERT_NE(dynamic_cast<kLasso*>(loaded.get()), nullptr);
  test::LayerWriter writer;
  kParentResources parents;
  parents.drawing = &scene.drawing;
  parents.layer = &scene.layer;
  parents.parents.push_back(loaded.get());
  // Two starting values are needed: from an empty rectangle alone, a writer that resets the
  // extents would go unnoticed.
  for (const LRect start : {LRect{}, LRect{1, 2, 3, 0}}) {
    LRect extents = start;
    plotvane::RenderSvg(*loaded, writer.context, parents, extents);
    EXPECT_EQ(extents, start);
  }
  // Both renders went into this one writer, so the bare layer element shows that neither of them
  // wrote anything.
  EXPECT_EQ(writer.Finish(), L"<g trv-agent=\"layer\"/>\r\n");
  // The lasso does have bounds of its own, so the empty extent that follows is a property of the
  // kind of shape and not of an empty figure.
  EXPECT_NE(loaded->Qry_BoundRect(), LRect{});
  EXPECT_EQ(plotvane::Qry_ExtentRect(*loaded, parents), LRect{});
  // Beside another shape it adds nothing to the layer's extent.
  kShapeColl members;
  members.AddTail(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 100));
  const LRect alone = plotvane::Qry_UnionExtentRect(members, parents);
  // The collection takes ownership of what it is given, so it gets a clone; the loaded lasso stays
  // with its own pointer and is still referred to by the parent chain.
  members.AddTail(loaded->Clone(nullptr));
  EXPECT_EQ(plotvane::Qry_UnionExtentRect(members, parents), alone);
  parents.parents.pop_back();
}

}  // namespace
}  // namespace plotvane_link_symb_writer_test
