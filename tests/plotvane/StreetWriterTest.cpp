// Streets as SVG: the street group (children, metadata, components document, axis, fill by
// drawing kind), the street-surface groups shared per kind and layer, the surface path, the
// preparation; the name label (axis position, text box, the one-foot snap to the stored
// position, its font size); the crossing areas (entry, automatic settings with and without
// "legacyIsect", metric key, median end caps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriters.h"
#include "settings/KVSettings.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"
#include "support/TempTree.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_street_writer_test {
namespace {

using plotvane::kSCIntWriter;
using plotvane::kSCNameWriter;
using plotvane::kStrtWriter;
using Tree = test::SvgTree;

// A drawing of the kind at 100 units per foot with the layers "Streets" and "Other"; streets
// along (0, 0) -> (1000, 0).
class StreetWriterTest : public ::testing::Test {
 protected:
  // The profile is pointed at a temporary file holding an empty section before the settings object
  // is made, so the settings are created under that path and not under one left by another test.
  void SetUp() override {
    plotvane::PrepareLibraryOnce();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // The drawing is shared by the whole test, so a kind stays in force until the next call. The
  // tests use 3 for a drawing with street surfaces and 9 for one with interiors.
  void SetKind(int kind) { drawing_.SetPropertyInt(kDrawing::kPropSceneKind, kind); }

  // Lanes are 100 wide. A street of one lane without shoulders has its edges at 50 and -50 and a
  // stripe on each, and many expected paths and child lists below rest on that.
  std::unique_ptr<kStrt> Street(std::int32_t id, int lanes = 2, bool shoulders = false) {
    auto street =
        std::make_unique<kStrt>(SPoint(0, 0), SPoint(1000, 0), scale_, lanes, 100, shoulders, 50);
    street->SetId(id);
    return street;
  }

  // The street written on the layer: the layer group's markup.
  std::wstring Write(kStrt& street, kLayer* layer = nullptr, plotvane::SvgOptions options = {}) {
    test::LayerWriter out;
    // The options go into the writer before the street is rendered, since rendering works from the
    // writer's context.
    out.options = std::move(options);
    Render(street, out.context, layer);
    return out.Finish();
  }

  // Kept apart from Write so that a test can send several streets through one context, as the test
  // of the shared surface groups does.
  void Render(kStrt& street, plotvane::SvgWriteContext& context, kLayer* layer = nullptr) {
    kParentResources parents;
    parents.drawing = &drawing_;
    parents.layer = layer != nullptr ? layer : &streets_;
    kParentResources::ChainEntry entry(parents);
    // The street has to be on the chain before the writer runs, because the writer gets its
    // parents from there.
    entry.Set(&street);
    // RenderSvg wants a rectangle for the extents; the tests do not look at it.
    LRect extents;
    plotvane::RenderSvg(street, context, parents, extents);
  }

  static kSCName& AddName(kStrt& street, const std::wstring& text, bool ownFont = true) {
    auto label = std::make_unique<kSCName>(text, nullptr, ShapeIdPath{});
    // The point is the centre of the box, so the label starts 300 along the axis and 200 to its
    // side.
    label->Box().CopyGeometry(cfRect(SPoint(300, 200), 400, 100, 0.0));
    // Clearing this bit leaves the label without a font of its own, which decides whether its size
    // is written.
    if (!ownFont) label->GetStyle().Qry_Text()->IncludeBits &= ~ksText::kIncludeFont;
    // The reference is taken before the label moves into the street. The object itself stays where
    // it is, so the reference holds for as long as the street keeps this label.
    kSCName& added = *label;
    street.Components().SetName(std::move(label));
    street.LayoutComponents();
    return added;
  }

  kConversionContext::Scope scope_{plotvane::CAppGlobals::Get().conversion};
  test::TempTree tree_;
  // Declared after the temporary tree, so the settings are destroyed while the profile file still
  // exists.
  std::unique_ptr<CKVSettings> settings_;
  // Has to stand before the drawing, whose initializer uses it.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  kDrawing drawing_{L"Streets", scale_};
  kLayer streets_{L"Streets"};
  kLayer other_{L"Other"};
};

// ---- The street group ----

TEST_F(StreetWriterTest, TheGroupHoldsMetadataAxisStripesAndTheName) {
  auto street = Street(7, 1);
  AddName(*street, L"Main St");
  Tree tree(Write(*street));
  // The order is also the painting order in SVG: the name comes last and lies over the stripes.
  EXPECT_EQ(
      tree.Children(L"/g/g[@trv-agent='street']"),
      (std::vector<std::wstring>{L"metadata", L"path:axis", L"g:stripe", L"g:stripe", L"g:text"}));
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"5");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nlaneWidth"), L"100");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"ssurfaceType"), L"paved");
  // The key is left out because the drawing is not of kind 3; the test of the kinds below shows
  // both sides.
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nkey"), L"(none)");
  EXPECT_EQ(tree.At(L"/g/g", L"stroke-linecap"), L"butt");
  EXPECT_EQ(tree.At(L"/g/g/metadata/components", L"type"), L"array");
  EXPECT_EQ(tree.At(L"/g/g/path", L"class"), L"trv-selection-line");
  EXPECT_EQ(tree.At(L"/g/g/path", L"d"), L"M0,0 L1000,0");
  EXPECT_EQ(tree.At(L"/g/g/path", L"stroke-width"), L"0");
  EXPECT_EQ(tree.At(L"/g/g/path", L"fill"), L"none");
}

TEST_F(StreetWriterTest, StripeGroupsAndSurfacesNeedTwoStripes) {
  // Surfaces are written for this kind, so a missing surface group below can come only from the
  // number of stripes.
  SetKind(3);
  auto one = Street(7, 1);
  // The lane and its second stripe go: one stripe is left.
  while (one->Components().Members().size() > 1) {
    // Members are removed from the back by id. The result does not matter here, because the loop
    // watches the number of members.
    static_cast<void>(one->Components().Remove(one->Components().Members().back()->GetId()));
  }
  one->LayoutComponents();
  Tree single(Write(*one));
  EXPECT_EQ(single.Children(L"/g"), (std::vector<std::wstring>{L"g:street"}));
  // The remaining stripe is still a component of the street but gets no group of its own.
  EXPECT_EQ(single.Children(L"/g/g"), (std::vector<std::wstring>{L"metadata", L"path:axis"}));

  auto two = Street(8, 1);
  Tree both(Write(*two));
  // The surface group stands before the street, so the street's axis and stripes are painted over
  // it.
  EXPECT_EQ(both.Children(L"/g"), (std::vector<std::wstring>{L"g:streetSurface", L"g:street"}));
  EXPECT_EQ(both.Children(L"/g/g[@trv-agent='street']"),
            (std::vector<std::wstring>{L"metadata", L"path:axis", L"g:stripe", L"g:stripe"}));
}

TEST_F(StreetWriterTest, KindDecidesTheKeyTheFillAndTheInterior) {
  // With kind 3 the shared surface group carries the colour, so the street's own group gets a key
  // and no fill. Other kinds fill the street's group, and kind 9 adds an interior path as well.
  const struct Case {
    const char* name;
    int kind;
    const wchar_t* key;
    bool fill;
    bool interior;
  } cases[] = {
      {"surfaces", 3, L"5", false, false},
      {"interior", 9, L"(none)", true, true},
      {"another kind", 2, L"(none)", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetKind(c.kind);
    auto street = Street(5, 1);
    street->GetStyle().SetFillColor(viColor(0x808080, 0), ksFill::kSolid);
    Tree tree(Write(*street));
    EXPECT_EQ(tree.At(L"/g/g[@trv-agent='street']/metadata", L"nkey"), c.key);
    EXPECT_EQ(tree.At(L"/g/g[@trv-agent='street']", L"fill") != L"(none)", c.fill);
    // A missing path is reported as "(no element)", so one lookup serves both the check for
    // presence and the check of the outline.
    const std::wstring interior = tree.At(L"//path[@trv-role='interior']", L"d");
    EXPECT_EQ(interior != L"(no element)", c.interior);
    if (c.interior) {
      // The outline runs forward along the edge at 50 and back along the edge at -50, half a lane
      // on either side of the axis.
      EXPECT_EQ(interior, L"M0,50 L1000,50 L1000,-50 L0,-50");
      EXPECT_EQ(tree.At(L"//path[@trv-role='interior']", L"fill"), L"#808080");
    }
  }
}

TEST_F(StreetWriterTest, SurfaceGroupsAreSharedPerKindAndLayer) {
  SetKind(3);
  auto paved1 = Street(1, 1);
  auto paved2 = Street(2, 1);
  auto gravel = Street(3, 1);
  // "20" stands for gravel, as the table of surface types below shows.
  gravel->SetProperty(kStrt::kPropSurfaceKind, L"20");
  auto elsewhere = Street(4, 1);
  // One writer serves the four streets, since sharing a surface group depends on a common document
  // and context.
  test::SvgWriter out;
  // This group and the one opened further down play the part of the two layer groups.
  out.Element(L"g").markup.IntoElem();
  Render(*paved1, out.context);
  Render(*paved2, out.context);
  Render(*gravel, out.context);
  out.markup.OutOfElem();
  out.Element(L"g").markup.IntoElem();
  // The same paved kind as the first two streets, but on another layer, so it must not join their
  // group.
  Render(*elsewhere, out.context, &other_);
  out.markup.OutOfElem();
  out.markup.OutOfElem();
  Tree tree(out.Current());

  // The first paved street creates its surface group and the second adds just a path to it. Gravel
  // then opens a new group directly before its own street.
  EXPECT_EQ(tree.Children(L"/svg/g"),
            (std::vector<std::wstring>{L"g:streetSurface", L"g:street", L"g:street",
                                       L"g:streetSurface", L"g:street"}));
  // Collects the street ids that the surface paths of a group point to, checking the role of each
  // path on the way. A group that is not found gives an empty list.
  const auto links = [&tree](const std::wstring& group) {
    std::vector<std::wstring> found;
    tree.doc.ResetPos();
    if (!tree.doc.FindElem(group)) return found;
    while (tree.doc.FindChildElem(L"path")) {
      EXPECT_EQ(tree.doc.GetChildAttrib(L"trv-role"), L"streetFill");
      found.push_back(tree.doc.GetChildAttrib(L"trv-link"));
    }
    return found;
  };
  EXPECT_EQ(links(L"/svg/g[1]/g[1]"), (std::vector<std::wstring>{L"1", L"2"}));
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[1]", L"fill"), L"#FFFFFF");
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[1]/metadata", L"ssurfaceType"), L"paved");
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[1]/metadata", L"nversion"), L"1");
  // The gravel surface is the fourth child: paved surface, street 1, street 2, gravel surface,
  // street 3.
  EXPECT_EQ(links(L"/svg/g[1]/g[4]"), (std::vector<std::wstring>{L"3"}));
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[4]", L"fill"), L"#F0F0F0");
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[4]/metadata", L"ssurfaceType"), L"gravel");
  EXPECT_EQ(tree.Children(L"/svg/g[2]"),
            (std::vector<std::wstring>{L"g:streetSurface", L"g:street"}));
  EXPECT_EQ(links(L"/svg/g[2]/g[1]"), (std::vector<std::wstring>{L"4"}));
  EXPECT_EQ(tree.At(L"/svg/g[1]/g[1]/path", L"d"), L"M0,50 L1000,50 L1000,-50 L0,-50");
}

TEST_F(StreetWriterTest, SurfaceTypeFromThePropertyOrTheEdgeStripes) {
  // A property value wins over the stripes. When it is empty, irregular edge stripes decide, and
  // the street's line colour then separates gravel (0xC0C0C0) from dirt (another colour).
  const struct Case {
    const char* name;
    const wchar_t* property;
    bool irregularEdges;
    std::int32_t lineColor;
    const wchar_t* surface;
  } cases[] = {
      {"gravel by the property", L"20", false, 0, L"gravel"},
      {"dirt by the property", L"30", false, 0, L"dirt"},
      {"paved by the property whatever the stripes", L"10", true, 0xC0C0C0, L"paved"},
      {"irregular edges in grey", L"", true, 0xC0C0C0, L"gravel"},
      {"irregular edges in another colour", L"", true, 0x808080, L"dirt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto street = Street(6, 1);
    if (c.irregularEdges) {
      kStrpPtrn irregular;
      irregular.pattern = kStrpPtrn::kIrregular;
      kSPArray list;
      list.Add(irregular);
      for (const auto& member : street->Components().Members()) {
        // The components also include lanes; the cast picks out the stripes.
        if (auto* stripe = dynamic_cast<kSCStrp*>(member.get())) {
          stripe->MainLine().ReplacePatterns(list);
        }
      }
      street->GetStyle().SetLineColor(viColor(c.lineColor, 0));
    }
    // Set in each case, even to an empty text, which leaves the decision to the stripes.
    street->SetProperty(kStrt::kPropSurfaceKind, c.property);
    Tree tree(Write(*street));
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ssurfaceType"), c.surface);
  }
}

TEST_F(StreetWriterTest, PatternBeforeTheDivider) {
  // An unknown code such as 42 falls back to singlesolid, while an empty property writes no
  // attribute at all.
  const struct Case {
    const wchar_t* property;
    const wchar_t* written;
  } cases[] = {{L"3", L"doublesolid"}, {L"42", L"singlesolid"}, {L"", L"(none)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.property)));
    auto street = Street(6, 1);
    street->SetProperty(5902, c.property);
    Tree tree(Write(*street));
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"spatternPreDivider"), c.written);
  }
}

TEST_F(StreetWriterTest, AnOffsetArcAxisIsItsGroupAsASelectionLine) {
  auto street = Street(6, 1);
  street->Profile().SetFigure(std::make_unique<olOffsetArc>(
      olArc(SPoint(0, 0), SPoint(2000, 0), olArc::kStraight, SPoint()), 200.0, 0.5, 0.5));
  // The components were laid out along the old straight axis and have to follow the new figure
  // before the export.
  street->LayoutComponents();
  Tree tree(Write(*street));
  EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='offsetArc']", L"trv-role"), L"axis");
  EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='offsetArc']", L"class"), L"trv-selection-line");
  EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='offsetArc']", L"stroke-opacity"), L"0");
  // The offset arc's group takes the place of the axis path; the two are not written together.
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='axis']", L"d"), L"(no element)");
}

TEST_F(StreetWriterTest, SurfacePathRunsAlongOneLineAndBackAlongTheOther) {
  const olStrp a(SPoint(0, 100), SPoint(1000, 100), SPoint());
  const olStrp b(SPoint(0, -100), SPoint(1000, -100), SPoint());
  // The second line is walked from its end to its start, which keeps the outline from crossing
  // itself. The path is not closed with a Z.
  EXPECT_EQ(kStrtWriter::BuildSurfacePath(a, b), L"M0,100 L1000,100 L1000,-100 L0,-100");
  // The last point is the arc's centre: it lies 500 across and 500 down from the start, so the
  // radius is the root of 500000, about 707.1, and the written arc begins with "A70".
  olStrp curved(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), olArc::kCounterClockwise,
                                        SPoint(500, -500)));
  const std::wstring path = kStrtWriter::BuildSurfacePath(curved, b);
  EXPECT_EQ(path.substr(0, 8), L"M0,0 A70");
  // The arc and the line are joined by a single space, with no doubled one at the seam.
  EXPECT_EQ(path.find(L"  "), std::wstring::npos);
  EXPECT_NE(path.find(L" L1000,-100 L0,-100"), std::wstring::npos);
}

TEST_F(StreetWriterTest, PreparationReanchorsTheNameAndReachesTheComponents) {
  auto street = Street(6, 1);
  kSCName& label = AddName(*street, L"Main St");
  // Moves the box behind the label's back: its stored fraction and side offset still describe the
  // old place until the broadcast works them out again.
  label.Box().CopyGeometry(cfRect(SPoint(700, -150), 400, 100, 0.0));
  // A turn bay whose axis line has one pattern: the stripe's writer hears the broadcast too.
  kSCStrp* bay = nullptr;
  for (const auto& member : street->Components().Members()) {
    // Keeps the first stripe found; the loop runs on without changing it.
    if (bay == nullptr) bay = dynamic_cast<kSCStrp*>(member.get());
  }
  ASSERT_NE(bay, nullptr);
  bay->SetHasShift(true);
  // A precondition of the last check: preparation switches off painting for a lone axis pattern,
  // not for one of several.
  ASSERT_EQ(bay->BaseLine().Qry_Patterns().Size(), 1U);
  kBroadcastResources payload(nullptr, nullptr);
  plotvane::PrepareBroadcastPayload(payload);
  // Sent to the street alone, so a change in the stripe proves that the street passes the
  // broadcast on to its components.
  street->Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
  // The axis runs from 0 to 1000 at y = 0, so the centre (700, -150) lies at 700 / 1000 = 0.7
  // along it and 150 to the negative side.
  EXPECT_DOUBLE_EQ(label.Qry_AlongFraction(), 0.7);
  EXPECT_DOUBLE_EQ(label.Qry_SideOffset(), -150.0);
  // The box stays where it was put; the anchor follows the box and not the other way round.
  EXPECT_EQ(label.Qry_Box().Qry_Center(), SPoint(700, -150));
  EXPECT_EQ(bay->BaseLine().Qry_Patterns().At(0).paintable, 0);
}

TEST_F(StreetWriterTest, MetricKeysOfTheStreetAndItsComponents) {
  auto street = Street(6, 1);
  auto area = std::make_unique<kSCInt>();
  // An area that shows its stripes is the one with a metric key, so this value is what produces
  // the last key below.
  area->suppressStripes = 0;
  street->Components().AddTail(std::move(area));
  std::vector<std::wstring> keys;
  plotvane::Qry_MetricKeys(*street, keys);
  ASSERT_GE(keys.size(), 2U);
  EXPECT_EQ(keys[0], L"/*/street");
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"/*/street/profile/line"), keys.end());
  // The area was added at the tail, and component keys follow the street's own, so its key comes
  // last.
  EXPECT_EQ(keys.back(), L"/*/street/showStripesInIntersection");
}

// ---- The name label ----

TEST_F(StreetWriterTest, TheLabelWritesItsAxisPositionEvenWithoutText) {
  const struct Case {
    const char* name;
    const wchar_t* text;
    bool written;
  } cases[] = {{"text", L"Main St", true}, {"empty", L"", false}, {"blank", L"   ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto street = Street(6, 1);
    kSCName& label = AddName(*street, c.text);
    // Set after AddName, whose layout has already run, so these are the values the export finds.
    label.SetAlongFraction(0.3);
    label.SetSideOffset(0.0);
    Tree tree(Write(*street));
    // The position goes into the street's metadata rather than the label's group, so it is kept
    // even when there is no text to draw.
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ntxtPosnAxisPct"), L"0.3");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ntxtPosnAxisNorm"), L"0");
    // A text of blanks counts as empty. The missing group then reads as "(no element)", which
    // differs from the role.
    EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='text']", L"trv-role") == L"text", c.written);
  }
}

TEST_F(StreetWriterTest, TheLabelKeepsItsFontSizeOnlyWithItsOwnFont) {
  for (const bool ownFont : {true, false}) {
    SCOPED_TRACE(ownFont);
    auto street = Street(6, 1);
    AddName(*street, L"Main St", ownFont);
    Tree tree(Write(*street));
    EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='text']", L"font-size") != L"(none)", ownFont);
    // The text length is left out in both cases, with or without the label's own font.
    EXPECT_EQ(tree.At(L"/g/g/g[@trv-agent='text']/text", L"textLength"), L"(none)");
  }
}

TEST(StreetName, StoredTextPositionReadsXThenY) {
  // Both numbers are needed, and blanks around them are allowed. If either side of the comma is
  // missing, the result is (0, 0) and not a half-read point: "500" does not become (500, 0).
  const struct Case {
    const wchar_t* text;
    SPoint point;
  } cases[] = {
      {L"500,200", SPoint(500, 200)}, {L" -12 , 7", SPoint(-12, 7)}, {L"500", SPoint(0, 0)},
      {L",200", SPoint(0, 0)},        {L"500,", SPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    EXPECT_EQ(kSCNameWriter::StoredTextPosition(c.text), c.point);
  }
}

TEST(StreetName, SnapsToTheStoredPositionWithinOneFoot) {
  // The stored point is (500, 200) and a foot is 100 units. The limit itself is excluded: 599 is
  // 99 away and snaps, 600 is exactly 100 away and stays.
  const struct Case {
    const char* name;
    const wchar_t* x;
    const wchar_t* y;
    bool moved;
    const wchar_t* writtenX;
    const wchar_t* writtenY;
  } cases[] = {
      {"near", L"510px", L"205px", true, L"500px", L"200px"},
      {"far", L"700px", L"200px", false, L"700px", L"200px"},
      {"just under a foot", L"599px", L"200px", true, L"500px", L"200px"},
      {"a foot away", L"600px", L"200px", false, L"600px", L"200px"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::XmlDocument markup;
    markup.AddElem(L"g");
    // The text is a child of the element the document stands on, which is where the snap looks for
    // it.
    markup.AddChildElem(L"text", L"Main St");
    markup.SetChildAttrib(L"x", c.x);
    markup.SetChildAttrib(L"y", c.y);
    EXPECT_EQ(kSCNameWriter::SnapToStoredPosition(markup, SPoint(500, 200), 100), c.moved);
    // The cursor must still be on the group afterwards, so that a caller can go on writing there.
    EXPECT_EQ(markup.GetTagName(), L"g");
    Tree tree(markup.GetDoc());
    EXPECT_EQ(tree.At(L"/g/text", L"x"), c.writtenX);
    EXPECT_EQ(tree.At(L"/g/text", L"y"), c.writtenY);
  }
}

TEST(StreetName, OneFootAtTheDrawingsScale) {
  // For a metric drawing the foot is converted and cut to a whole number of units: 0.3048 * 100 =
  // 30.48 gives 30.
  const struct Case {
    const char* name;
    std::int16_t realUnit;
    std::int16_t divisor;
    std::int32_t foot;
  } cases[] = {
      {"feet", kScale::kRealFoot, 100, 100},
      {"metres: 0.3048 of 100", kScale::kRealMetre, 100, 30},
      {"metres, a half rounds toward zero: 0.3048 of 2500 is 762", kScale::kRealMetre, 2500, 762},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, c.realUnit, 20.0, c.divisor));
    kParentResources parents;
    parents.drawing = &drawing;
    EXPECT_EQ(kSCNameWriter::OneFoot(parents), c.foot);
  }
  // Without a drawing on the chain there is no scale to work from, and the result is 0.
  EXPECT_EQ(kSCNameWriter::OneFoot(kParentResources{}), 0);
}

// ---- Crossing areas ----

std::unique_ptr<kSCInt> Area(std::int32_t id, std::uint8_t endKind, std::uint8_t suppress = 1,
                             std::int32_t firstKey = 11) {
  auto area = std::make_unique<kSCInt>();
  area->SetId(id);
  // The four ids are the stripes bounding the area: the first pair is written as nstartB1key and
  // nstartB2key, the second as nstopB1key and nstopB2key. The first of them is a parameter so that
  // a test can make two areas match or differ.
  area->firstIds[0] = firstKey;
  area->firstIds[1] = 12;
  area->secondIds[0] = 13;
  area->secondIds[1] = 14;
  area->endKind = endKind;
  area->suppressStripes = suppress;
  // The two boundaries cross the street at x = 100 and x = 300 and become sborder1 and sborder2.
  area->firstBoundary = olLn(SPoint(100, 50), SPoint(100, -50));
  area->secondBoundary = olLn(SPoint(300, 50), SPoint(300, -50));
  return area;
}

// The area's entry in a components document.
Tree Entry(const kSCInt& area) {
  fw::XmlDocument components;
  // The writer adds its attributes to the current element, so the test supplies the element.
  components.AddElem(L"isectarea");
  plotvane::WriteComponentXml(area, components);
  return Tree(components.GetDoc());
}

TEST_F(StreetWriterTest, AreaEntryAndItsAutomaticSettings) {
  // Shared by the cases: id 90, first key 11, stripes showing. An area with the same keys takes
  // over its id, while one with first key 1 finds no match and keeps its own id 5.
  const auto previous = Area(90, kSCInt::kInside, 0);
  const struct Case {
    const char* name;
    std::uint8_t endKind;
    std::int32_t firstKey;  // 11 matches the previous area
    bool previousAuto;
    const wchar_t* legacy;
    const wchar_t* id;
    const wchar_t* visibilityAuto;
    const wchar_t* endCapAuto;
    const wchar_t* suppress;
  } cases[] = {
      {"between two break lines, new", kSCInt::kInside, 1, false, nullptr, L"5", L"true", L"true",
       L"true"},
      {"at the stripe's start, new", kSCInt::kTouchesStart, 1, false, nullptr, L"5", L"false",
       L"true", L"true"},
      {"legacy TRUE", kSCInt::kInside, 11, false, L"TRUE", L"90", L"false", L"false", L"false"},
      {"legacy false", kSCInt::kInside, 1, false, L"false", L"5", L"true", L"true", L"true"},
      {"predecessor decided by hand passes its flag", kSCInt::kInside, 11, false, nullptr, L"90",
       L"false", L"true", L"false"},
      {"predecessor decided automatically does not", kSCInt::kInside, 11, true, nullptr, L"90",
       L"true", L"true", L"true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags are set again for each case because the previous area is reused.
    previous->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress, c.previousAuto);
    previous->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagMade, true);
    auto area = Area(5, c.endKind, 1, c.firstKey);
    // The "legacyIsect" entry exists only in the cases that name a value; the expected results
    // show that "false" acts like a missing entry.
    kSCInt::OptionsMap options;
    if (c.legacy != nullptr) options[L"legacyIsect"] = c.legacy;
    kSCInt* const before[] = {previous.get()};
    // A match hands on the id. The suppress flag comes along when it had been set by hand or with
    // legacy TRUE, which is why an area built with 1 is written as false. After an automatic
    // predecessor, the new area decides for itself again.
    area->TakeOver(before, options);
    Tree tree = Entry(*area);
    EXPECT_EQ(tree.At(L"/isectarea", L"nkey"), c.id);
    EXPECT_EQ(tree.At(L"/isectarea", L"bstripeVisibilityAuto"), c.visibilityAuto);
    EXPECT_EQ(tree.At(L"/isectarea", L"bmedianEndCapAuto"), c.endCapAuto);
    EXPECT_EQ(tree.At(L"/isectarea", L"bsuppressStripes"), c.suppress);
  }
}

TEST_F(StreetWriterTest, AreaEntryAttributesInOrder) {
  // TakeOver is not called on this area, so both automatic flags are still off in the text below.
  const auto area = Area(5, kSCInt::kTouchesEnd);
  Tree tree = Entry(*area);
  // Compares the whole text, so the attribute order, the blank at the end of each border path and
  // the line end are all fixed by this test.
  EXPECT_EQ(tree.text,
            L"<isectarea nkey=\"5\" nstartB1key=\"11\" nstartB2key=\"12\" nstopB1key=\"13\" "
            L"nstopB2key=\"14\" nintLocation=\"2\" bsuppressStripes=\"true\" "
            L"bstripeVisibilityAuto=\"false\" bmedianEndCapAuto=\"false\" "
            L"sborder1=\"M100,50 L100,-50 \" sborder2=\"M300,50 L300,-50 \"/>\r\n");
}

TEST_F(StreetWriterTest, AreaMetricKeyOnlyWhenTheStripesShow) {
  auto street = Street(6, 1);
  for (const std::uint8_t suppress : {0, 1}) {
    // The trace names the flag value: 0 shows the stripes and gives the key, 1 hides them and
    // gives none.
    SCOPED_TRACE(suppress);
    const auto area = Area(5, kSCInt::kInside, suppress);
    std::vector<std::wstring> keys;
    plotvane::AddComponentMetricKeys(*area, *street, keys);
    EXPECT_EQ(keys, suppress == 0
                        ? std::vector<std::wstring>{L"/*/street/showStripesInIntersection"}
                        : std::vector<std::wstring>{});
  }
}

TEST_F(StreetWriterTest, MedianEndCaps) {
  // Four points make one cubic curve: start, two control points, end. The cases with three and
  // five points expect no cap at all.
  const std::vector<SPoint> four{SPoint(0, 0), SPoint(10, 20), SPoint(30, 20), SPoint(40, 0)};
  // A double cap is a wide core with a white separator over its middle: 17 - 3 = 14 leaves 7 on
  // each side, the line weight. With weight 0 or a single stripe the separator is dropped and the
  // core has no width of its own.
  const struct Case {
    const char* name;
    std::vector<SPoint> points;
    std::uint16_t kind;
    std::int32_t weight;
    bool automatic;
    std::vector<std::wstring> children;  // of the group; empty: no group
    const wchar_t* coreWidth;
    const wchar_t* separatorWidth;
  } cases[] = {
      {"double stripe, weight 7",
       four,
       3,
       7,
       true,
       {L"path:visibleCore", L"path:separator", L"metadata"},
       L"17",
       L"3"},
      {"double stripe, weight 0",
       four,
       3,
       0,
       true,
       {L"path:visibleCore", L"metadata"},
       L"(none)",
       L"(no element)"},
      {"single stripe, weight 7",
       four,
       1,
       7,
       true,
       {L"path:visibleCore", L"metadata"},
       L"(none)",
       L"(no element)"},
      {"kind 0", four, 0, 7, true, {}, L"", L""},
      {"three points", {four[0], four[1], four[2]}, 3, 7, true, {}, L"", L""},
      {"five points", {four[0], four[1], four[2], four[3], four[0]}, 3, 7, true, {}, L"", L""},
      {"end caps not automatic", four, 3, 7, false, {}, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto area = Area(5, kSCInt::kInside);
    // This flag is what makes the end caps automatic; without it no group is written, even when
    // the points and the kind are right.
    area->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagMade, c.automatic);
    // Only the first side gets points, so at most one cap group can appear.
    area->firstSideEnds = c.points;
    area->firstEndStyle = c.kind;
    area->GetStyle().SetLineWeight(c.weight);
    test::LayerWriter out;
    kParentResources parents;
    parents.drawing = &drawing_;
    kParentResources::ChainEntry entry(parents);
    entry.Set(area.get());
    // Called directly on the area, so no stripes or street group get into the markup.
    kSCIntWriter::RenderEndCapsSvg(*area, out.context, parents, L"");
    Tree tree(out.Finish());
    if (c.children.empty()) {
      EXPECT_EQ(tree.Children(L"/g"), std::vector<std::wstring>{});
      continue;
    }
    EXPECT_EQ(tree.Children(L"/g"), std::vector<std::wstring>{L"g:medianEndcap"});
    // The metadata comes first once it exists; the paths follow in order.
    std::vector<std::wstring> expected = c.children;
    // The table lists the metadata last; copying the last entry to the front and then dropping it
    // gives {metadata, core, separator}.
    expected.insert(expected.begin(), expected.back());
    expected.pop_back();
    EXPECT_EQ(tree.Children(L"/g/g"), expected);
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nkey"), L"5");
    EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"d"), L"M0,0 C10,20 30,20 40,0");
    EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"stroke-width"), c.coreWidth);
    EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='separator']", L"stroke-width"), c.separatorWidth);
    // Turning one side into a string makes this compare the text instead of two pointers.
    if (c.separatorWidth != std::wstring(L"(no element)")) {
      EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='separator']", L"stroke"), L"#FFFFFF");
      EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"stroke-linecap"), L"butt");
    }
  }
}

TEST_F(StreetWriterTest, TheStreetWritesItsAreasEndCapsAfterItsStripes) {
  auto street = Street(6, 1);
  auto area = Area(40, kSCInt::kInside);
  area->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagMade, true);
  // Uses the second side, where the test above uses the first, so both ends of an area are
  // covered.
  area->secondSideEnds = {SPoint(0, 0), SPoint(10, 20), SPoint(30, 20), SPoint(40, 0)};
  area->secondEndStyle = 3;
  // The id is taken from AddTail rather than assumed to be the 40 given above, since the street's
  // component list hands back the one that counts.
  const std::int32_t id = street->Components().AddTail(std::move(area));
  Tree tree(Write(*street));
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"metadata", L"path:axis", L"g:stripe", L"g:stripe",
                                       L"g:medianEndcap"}));
  // The same id has to appear in the components document and on the cap's own group, which ties
  // the drawn cap to its area.
  EXPECT_EQ(tree.Int(L"/g/g/metadata/components/isectarea", L"nkey"), id);
  EXPECT_EQ(tree.Int(L"/g/g/g[@trv-agent='medianEndcap']/metadata", L"nkey"), id);
}

}  // namespace
}  // namespace plotvane_street_writer_test
