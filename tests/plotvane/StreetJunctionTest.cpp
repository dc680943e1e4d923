// Street junctions as the library prepares and writes them: border cuts and hidden stretches,
// the stripe range collections under the library's switches, the fitted size, the curb returns
// and break lines of a street layer and the crossing surfaces its writer adds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/Number.h"
#include "plotvane/StreetLayerWriters.h"
#include "settings/KVSettings.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetIntersectColls.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/TempTree.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_street_junction_test {
namespace {

using plotvane::kStrtLayerWriter;
using Tree = test::SvgTree;

// A stretch along a line, given as distances from the line's start. Being a plain aggregate, it
// lets the case tables write ranges as {{200, 500}}.
struct Range {
  double start;
  double end;
};

std::vector<Range> RangesOf(const kZoneArray& zones) {
  std::vector<Range> out;
  for (const auto& zone : zones) out.push_back({zone->start, zone->end});
  return out;
}

void ExpectRanges(const kZoneArray& zones, const std::vector<Range>& expected) {
  const std::vector<Range> got = RangesOf(zones);
  // The sizes must agree before the loop, which indexes both lists by the length of one. A failed
  // ASSERT leaves this helper only, so the calling test goes on with its next case.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].start, expected[i].start) << i;
    EXPECT_DOUBLE_EQ(got[i].end, expected[i].end) << i;
  }
}

class StreetJunctionTest : public ::testing::Test {
 protected:
  // The order matters: the profile path is set before the settings object is made, so whatever
  // that object reads through fw::Profile comes from this test's own file, whose section has no
  // entries.
  void SetUp() override {
    plotvane::PrepareLibraryOnce();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Adds a street with one lane 240 wide, so its borders lie 120 to either side of the line from
  // start to end. Surface 0 leaves the surface property unset instead of storing a 0.
  kStrt& Add(const SPoint& start, const SPoint& end, std::int32_t surface = 0) {
    auto street = std::make_unique<kStrt>(start, end, scale_, 1, 240, false, 0);
    if (surface != 0) street->SetPropertyInt(kStrt::kPropSurfaceKind, surface);
    // The reference is taken before the move because the pointer is empty afterwards. The street
    // belongs to layer_ from then on, and the reference is good as long as the layer keeps it.
    kStrt& added = *street;
    layer_.AddShape(std::move(street), 0);
    return added;
  }
  // Two one-lane streets of width 240 crossing at the origin.
  void Cross(std::int32_t surface = 0) {
    // The street along x goes in first. A test below picks the two streets out of the layer by
    // index 0 and 1.
    Add(SPoint(-1000, 0), SPoint(1000, 0), surface);
    Add(SPoint(0, -1000), SPoint(0, 1000), surface);
  }
  // The first stripe in member order is the street's outer border and runs its full length. The
  // search looks at the class alone and throws if the street has no stripe.
  static kSCStrp& FirstBorder(kStrt& street) {
    for (const auto& member : street.Components().Members()) {
      if (auto* stripe = dynamic_cast<kSCStrp*>(member.get())) return *stripe;
    }
    throw std::logic_error("no stripe");
  }
  // The pointers still belong to the layer. They come in the layer's member order, which is why a
  // test may take the front one as a sample.
  std::vector<kCrbRet*> CurbReturns() const {
    std::vector<kCrbRet*> out;
    for (const auto& member : layer_.Manager().Members()) {
      if (auto* curb = dynamic_cast<kCrbRet*>(member.get())) out.push_back(curb);
    }
    return out;
  }
  kParentResources Parents() {
    kParentResources parents;
    parents.layer = &layer_;
    return parents;
  }
  // A paved surface group with one street path, its position saved, and the writer after it;
  // then the layer's surfaces.
  std::wstring WriteSurfaces(plotvane::SvgOptions options = {}) {
    test::LayerWriter out;
    out.options = std::move(options);
    out.markup.AddElem(L"g");
    out.markup.SetAttrib(L"trv-agent", L"streetSurface");
    out.markup.IntoElem();
    out.markup.AddElem(L"path");
    out.markup.SetAttrib(L"trv-role", L"streetFill");
    // The place is saved while the path is the current element, under the name by which the writer
    // finds its paved group. Crossing surfaces are then expected right after this path, although
    // the markup has moved on to another group by the time they are written.
    out.markup.SavePos(L"streetsurfacepavedStreets");
    out.markup.OutOfElem();
    // A sibling after the surface group, left as the current element. If the writer added its
    // paths at the current place and not at the saved one, they would end up here and the tree
    // checks would fail.
    out.markup.AddElem(L"g");
    out.markup.SetAttrib(L"trv-agent", L"street");
    kParentResources parents = Parents();
    kStrtLayerWriter::RenderStreetSurfaces(layer_, out.context, parents);
    return out.Finish();
  }

  kConversionContext::Scope scope_{plotvane::CAppGlobals::Get().conversion};
  test::TempTree tree_;
  // Made in SetUp because it must come after the profile path. It is declared after tree_, so it
  // is destroyed before the temporary files are removed.
  std::unique_ptr<CKVSettings> settings_;
  // 100 units per foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  // Declared last and so destroyed first: the streets and curb returns go while the settings and
  // the conversion context are still there.
  kLayer layer_{L"Streets"};
};

// ---- Border manager ----

TEST_F(StreetJunctionTest, CutsAreInsertedInOrderWithoutRepeats) {
  // Each case starts from the cuts 10 and 30 and adds a third value. The two equal values must
  // leave the list as it was; the others must land in sorted place.
  const struct Case {
    const char* name;
    double added;
    std::vector<double> cuts;
  } cases[] = {
      {"equal to the last", 30.0, {10.0, 30.0}}, {"equal to the first", 10.0, {10.0, 30.0}},
      {"between", 20.0, {10.0, 20.0, 30.0}},     {"before all", 5.0, {5.0, 10.0, 30.0}},
      {"after all", 40.0, {10.0, 30.0, 40.0}},
  };
  kStrt& street = Add(SPoint(0, 0), SPoint(1000, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager for each case, since cuts pile up in it. The street can be shared because
    // adding cuts is all that happens here.
    kBorderManager manager(street, FirstBorder(street));
    manager.AddCut(10.0);
    manager.AddCut(30.0);
    manager.AddCut(c.added);
    EXPECT_EQ(manager.Qry_Cuts(), c.cuts);
  }
}

TEST_F(StreetJunctionTest, HiddenStretchesBecomeGapsJoinedWhereTheyMeet) {
  // Street one along x from -1000 (its border is 2000 long); street two covers x -120 to 120.
  kStrt& one = Add(SPoint(-1000, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(0, -1000), SPoint(0, 1000));
  std::vector<kStrt*> group{&one, &two};
  // Positions are distances along the border from x = -1000, so the other street's x = -120 and
  // 120 become 880 and 1120. The cut at 1000 splits the covered part into two stretches that meet,
  // and they must come out as one gap.
  const struct Case {
    const char* name;
    std::vector<double> cuts;
    bool withOther;
    std::vector<Range> gaps;
  } cases[] = {
      {"two hidden stretches side by side give one gap", {880, 1000, 1120}, true, {{880, 1120}}},
      {"one hidden stretch", {880, 1120}, true, {{880, 1120}}},
      {"no other street: no gaps", {880, 1000, 1120}, false, {}},
      {"no cuts, no other street: no gaps", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same border serves all cases and still carries the gap of the case before. The last two
    // rows expect none, so building the zones has to replace old breaks and not add to them.
    kSCStrp& border = FirstBorder(one);
    kBorderManager manager(one, border);
    for (const double cut : c.cuts) manager.AddCut(cut);
    // Without the second street nothing covers the border, so cuts alone must not make a gap.
    const std::vector<kStrt*> streets = c.withOther ? group : std::vector<kStrt*>{&one};
    manager.BuildHiddenZones(streets, {});
    ExpectRanges(border.MainLine().Qry_Breaks(), c.gaps);
    // Each gap also records the length of the line it belongs to: the whole border from -1000 to
    // 1000, not the length of the gap.
    for (const auto& zone : border.MainLine().Qry_Breaks())
      EXPECT_DOUBLE_EQ(zone->lineLength, 2000.0);
  }
}

// ---- Stripe range collections ----

olLn Across(std::int32_t x, std::int32_t low = -60, std::int32_t high = 60) {
  // A line straight across a stripe that runs along y = 0. The default ends at -60 and 60 cross
  // it; a positive low end, such as 100, keeps the line above the stripe, so there is no hit.
  return olLn(SPoint(x, low), SPoint(x, high));
}

// The first boundary is the line where the stripe enters the area and the second is where it
// leaves. Which of them counts depends on the end kind.
std::unique_ptr<kSCInt> Area(std::uint8_t endKind, const olLn& first, const olLn& second) {
  auto area = std::make_unique<kSCInt>();
  area->endKind = endKind;
  area->firstBoundary = first;
  area->secondBoundary = second;
  return area;
}

TEST_F(StreetJunctionTest, InnerRangesByEndKind) {
  // The stripe starts at x = 0, so a boundary's x is also its distance along the stripe. For the
  // start kind the range goes from 0 to the exit line: an exit at 300 gives 0 to 300 and the entry
  // line at 900 plays no part. An exit at 0 would give an empty range, so none is added.
  const struct Case {
    const char* name;
    std::uint8_t endKind;
    olLn first;
    olLn second;
    std::vector<Range> ranges;
  } cases[] = {
      {"start kind, exit line at the stripe's start: none",
       kSCInt::kTouchesStart,
       Across(900),
       Across(0),
       {}},
      {"start kind, exit line inside", kSCInt::kTouchesStart, Across(900), Across(300), {{0, 300}}},
      {"end kind, entry line at the stripe's start: none",
       kSCInt::kTouchesEnd,
       Across(0),
       Across(900),
       {}},
      {"between, no hit on either line: the whole stripe",
       kSCInt::kInside,
       Across(200, 100, 300),
       Across(500, 100, 300),
       {{0, 1000}}},
      {"between, both lines hit", kSCInt::kInside, Across(200), Across(500), {{200, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    const auto area = Area(c.endKind, c.first, c.second);
    kInnerStripeIntersectColl inner(stripe);
    inner.AddCrossingZone(*area, 40.0, nullptr, 100.0);
    ExpectRanges(inner.Qry_Zones(), c.ranges);
  }
}

TEST_F(StreetJunctionTest, AutomaticMedianCapsKeepRangesWithStripeEndsApart) {
  // The areas cover 200 to 300 and 320 to 500, leaving 20 between them. They normally join into
  // 200 to 500. They stay apart only when the library's context, the automatic caps flag and
  // divider kind 1 come together, and each later row takes one of these away.
  const struct Case {
    const char* name;
    bool library;
    bool automaticCaps;
    std::int32_t dividerKind;
    std::vector<Range> ranges;
  } cases[] = {
      {"library, automatic caps, ends recorded", true, true, 1, {{200, 300}, {320, 500}}},
      {"library, automatic caps, no ends recorded", true, true, 0, {{200, 500}}},
      {"library, caps not automatic", true, false, 1, {{200, 500}}},
      {"program, automatic caps", false, true, 1, {{200, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A default context stands for the program. It is declared before the scope that may refer to
    // it, so it outlives that scope.
    const kConversionContext program;
    kConversionContext::Scope scope(c.library ? plotvane::CAppGlobals::Get().conversion : program);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    stripe.SetAdjacentDividerKind(c.dividerKind);
    const auto first = Area(kSCInt::kInside, Across(200), Across(300));
    const auto second = Area(kSCInt::kInside, Across(320), Across(500));
    // The flag is set on the first area alone, the one that is added together with the area
    // following it.
    first->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagMade, c.automaticCaps);
    kInnerStripeIntersectColl inner(stripe);
    // The areas are added in their order along the stripe. The first call is also given the second
    // area as its neighbour; the last one has no neighbour and passes null.
    inner.AddCrossingZone(*first, 40.0, second.get(), 50.0);
    inner.AddCrossingZone(*second, 40.0, nullptr, 50.0);
    ASSERT_TRUE(inner.JoinAndApplyZones());
    // Read from the stripe itself and not from the collection, which shows that the joined ranges
    // were really applied to its main line.
    ExpectRanges(stripe.MainLine().Qry_Breaks(), c.ranges);
  }
}

TEST_F(StreetJunctionTest, AxisLinesGrowByOneFootOfTheWorldUnit) {
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  // 100 units per metre: a foot is 30.48, so 30.
  const kScale metres(kScale::kPaperInch, kScale::kRealMetre, 20.0, 100);
  // The exit line starts above the stripe and reaches it only if it is lengthened by enough. At
  // 100 units per foot a start at 95 is reached and gives 0 to 500, while one at 105 stays 5 short
  // and gives nothing.
  const struct Case {
    const char* name;
    bool library;
    const kScale* scale;
    std::int32_t low;  // where the exit line starts above the stripe
    std::vector<Range> ranges;
  } cases[] = {
      {"feet: 100 reaches 95 below", true, &feet, 95, {{0, 500}}},
      {"feet: not 105", true, &feet, 105, {}},
      {"metres: 30 reaches 29", true, &metres, 29, {{0, 500}}},
      {"metres: not 31", true, &metres, 31, {}},
      {"no scale: as stored", true, nullptr, 29, {}},
      {"program: as stored", false, &metres, 29, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kConversionContext program;
    kConversionContext::Scope scope(c.library ? plotvane::CAppGlobals::Get().conversion : program);
    kSCStrp stripe(SPoint(0, 0), SPoint(1000, 0));
    // Gives the axis line the same run as the stripe's main line, so x is again the distance along
    // it.
    stripe.BaseLine().SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
    // The entry line at 900 does cross the stripe but does not count for the start kind. The
    // result depends on the exit line at 500 alone.
    const auto area = Area(kSCInt::kTouchesStart, Across(900), Across(500, c.low, 300));
    kAxisExtensionIntersectColl axis(stripe);
    axis.AddCrossingZone(*area, c.scale);
    ExpectRanges(axis.Qry_Zones(), c.ranges);
    // The area keeps its own lines.
    EXPECT_EQ(area->secondBoundary.Qry_StartPoint(), SPoint(500, c.low));
  }
}

// ---- Size fitting ----

TEST_F(StreetJunctionTest, SizesFitTheBoxKeepingTheirProportions) {
  // The size w by h is scaled to fill the box a by b on one side. 300 by 100 in a box of 1000
  // gives 333.3, so 333; 4 by 1 in a box of 10 gives 2.5, which becomes 2. For 100000 by 1 in a
  // width of 10 the height would come to 0, and the whole box is returned instead.
  const struct Case {
    const char* name;
    std::int32_t w, h, a, b;
    std::int32_t width, height;
  } cases[] = {
      {"wide size in a square box", 200, 100, 1000, 1000, 1000, 500},
      {"tall size in a square box", 100, 200, 1000, 1000, 500, 1000},
      {"a third rounds", 300, 100, 1000, 1000, 1000, 333},
      {"a half rounds toward zero", 4, 1, 10, 10, 10, 2},
      {"zero width: the box", 0, 100, 1000, 800, 1000, 800},
      {"negative height: the box", 100, -5, 1000, 800, 1000, 800},
      {"a result side of 0: the box", 100000, 1, 10, 1000, 10, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plotvane::FittedSize fitted = plotvane::FitSizeInBox(c.w, c.h, c.a, c.b);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
  }
}

// ---- Preparation ----

TEST_F(StreetJunctionTest, FixedLengthsReadWithTheLibrarysUnits) {
  // At 100 units per foot a tenth of an inch is 0.83 units and rounds to 1; 1000, 500 and 250
  // units are 10, 5 and 2.5 feet. Text that cannot be read gives the fallback passed in, and 77 is
  // used because no real length here comes to it.
  const struct Case {
    std::wstring_view text;
    std::int32_t lu;
  } cases[] = {
      {plotvane::kStreetLayerLineWidth, 1},  // a tenth of an inch at 100 units a foot
      {plotvane::kTravelLaneWidth, 1000},     {plotvane::kPavedReturnSetback, 500},
      {plotvane::kUnpavedReturnSetback, 250}, {L"five", 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.text));
    EXPECT_EQ(plotvane::FixedLength(scale_, c.text, 77), c.lu);
  }
}

TEST_F(StreetJunctionTest, TheDefaultLaneWidthIsAppliedOnceWhilePending) {
  // A street layer of its own, because the pending flag belongs to kStrtLayer and the fixture's
  // layer is a plain kLayer.
  kStrtLayer layer(L"Streets", scale_);
  auto owned = std::make_unique<kStrt>(SPoint(0, 0), SPoint(1000, 0), scale_, 1, 240, false, 0);
  kStrt& street = *owned;
  layer.AddShape(std::move(owned), 0);
  // Without the flag the call must leave the street at 240. This comes first, as the second call
  // changes the width for good.
  plotvane::ApplyTravelLaneWidth(layer, scale_);
  EXPECT_EQ(street.Qry_LaneWidth(), 240);
  layer.SetLayerFlags(kStrtLayer::kFlagPendingLaneWidth);
  plotvane::ApplyTravelLaneWidth(layer, scale_);
  EXPECT_EQ(street.Qry_LaneWidth(), 1000);
  // Clearing the flag is what makes the change happen once: a later call finds nothing pending, so
  // widths set in the meantime survive.
  EXPECT_EQ(layer.GetLayerFlags() & kStrtLayer::kFlagPendingLaneWidth, 0u);
}

TEST_F(StreetJunctionTest, TheLibrarysStreetLayerTakesTheFixedLineWeight) {
  const std::unique_ptr<kLayer> layer = plotvane::NewStreetLayer(L"Streets", scale_);
  EXPECT_TRUE(layer->IsKindOf("kStrtLayer"));
  EXPECT_EQ(layer->GetName(), L"Streets");
  EXPECT_EQ(layer->Manager().GetCount(), 0);
  EXPECT_EQ(layer->GetStyle().Qry_LineWeight(), 1);
  // A second scale shows that the weight follows the units: a tenth of an inch at 762 units per
  // foot is 6.35, cut to 6, against 0.83 rounded to 1 above.
  const kScale standard(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  EXPECT_EQ(plotvane::NewStreetLayer(L"Streets", standard)->GetStyle().Qry_LineWeight(), 6);
}

TEST_F(StreetJunctionTest, ACrossingGetsFourCurbReturnsAndFourBreakLines) {
  Cross();
  plotvane::BuildCurbReturns(layer_, scale_, {});
  const std::vector<kCrbRet*> curbs = CurbReturns();
  // One curb return for each corner of the crossing. The test stops here on another count, because
  // a loop over no curb returns would pass without checking anything.
  ASSERT_EQ(curbs.size(), 4u);
  // The paved setback "5 ft".
  for (const kCrbRet* curb : curbs) EXPECT_DOUBLE_EQ(curb->Qry_End(kCrbRet::kSideA).setback, 500.0);
  const std::vector<kBrkLn> lines = plotvane::Qry_LayerBreakLines(layer_);
  ASSERT_EQ(lines.size(), 4u);
  // Each break line names the shapes at both of its ends. The outline is later chained through
  // these ids, so a line with an id of 0 could not be followed further.
  for (const kBrkLn& line : lines) {
    EXPECT_NE(line.idA, 0);
    EXPECT_NE(line.idB, 0);
  }
}

TEST_F(StreetJunctionTest, GravelStreetsWhitenPavedStreetsWithoutFill) {
  // Lies at y = 3000, well away from the other two streets, which stay between -1000 and 1000 plus
  // their width. It forms no crossing, so the four curb returns counted below come from the gravel
  // pair.
  kStrt& paved = Add(SPoint(-1000, 3000), SPoint(1000, 3000));
  kStrt& gravel = Add(SPoint(-1000, 0), SPoint(1000, 0), kStrt::kGravel);
  Add(SPoint(0, -1000), SPoint(0, 1000), kStrt::kGravel);
  viColor fill;
  // The street must start without a fill; otherwise the white found afterwards could have been
  // there from the beginning.
  ASSERT_FALSE(paved.GetStyle().Qry_FillColor(fill));
  plotvane::BuildCurbReturns(layer_, scale_, {});
  ASSERT_TRUE(paved.GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0xFFFFFF);
  // Gravel streets in the same layer are left without a fill: the white goes to the paved street
  // alone.
  EXPECT_FALSE(gravel.GetStyle().Qry_FillColor(fill));
  // The unpaved setback "2.5 ft".
  ASSERT_EQ(CurbReturns().size(), 4u);
  EXPECT_DOUBLE_EQ(CurbReturns().front()->Qry_End(kCrbRet::kSideA).setback, 250.0);
}

TEST_F(StreetJunctionTest, MatchedCurbReturnsKeepTheirSetbacksInTheLibraryOnly) {
  // Street two's west border (x = 10) meets street one's borders 10 after their start: with the
  // setback 60 kept and a group setback of 30, the tangent stops at -30 on street one.
  const struct Case {
    const char* name;
    bool library;
    double setback;  // on street one, after the second pass
  } cases[] = {{"library", true, 60.0}, {"program", false, 40.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kConversionContext program;
    kConversionContext::Scope scope(c.library ? plotvane::CAppGlobals::Get().conversion : program);
    // A new layer for each case. Curb returns left from the case before would be matched again and
    // would carry their setbacks over.
    kLayer layer(L"Streets");
    std::vector<kStrt*> group;
    for (const auto& [start, end] : {std::pair{SPoint(0, 0), SPoint(2000, 0)},
                                     std::pair{SPoint(130, -1000), SPoint(130, 1000)}}) {
      auto street = std::make_unique<kStrt>(start, end, scale_, 1, 240, false, 0);
      group.push_back(street.get());
      layer.AddShape(std::move(street), 0);
    }
    // The first pass makes the curb returns with a setback of 60. The second asks for 30 on the
    // same corners and must come back with four again, so that their stored setbacks can be
    // compared.
    ASSERT_EQ(BuildCurbReturnsForGroup(layer, group, 60).size(), 4u);
    const std::vector<kCrbRet*> again = BuildCurbReturnsForGroup(layer, group, 30);
    ASSERT_EQ(again.size(), 4u);
    int nearStart = 0;
    for (const kCrbRet* curb : again) {
      for (const int side : {kCrbRet::kSideA, kCrbRet::kSideB}) {
        const kCrbRet::End& end = curb->Qry_End(side);
        // Keeps the ends on street one that lie near its start. The west border's corners are 10
        // from the start and pass; those of the east border, at x = 250, are over the limit of
        // 100.
        if (end.street != group[0]->Qry_Id() || end.cornerLength > 100.0) continue;
        ++nearStart;
        EXPECT_DOUBLE_EQ(end.tangentLength, -30.0);
        // The program's 40 is the distance from the corner at 10 back to the tangent at -30. The
        // library keeps the 60 of the first pass instead.
        EXPECT_DOUBLE_EQ(end.setback, c.setback);
      }
    }
    // One such end on each of street one's two borders. Without this count the checks in the loop
    // could be skipped altogether and the test would still pass.
    EXPECT_EQ(nearStart, 2);
  }
}

// ---- Crossing surfaces ----

TEST_F(StreetJunctionTest, FourCurbReturnsAndFourBreakLinesGiveOneSurface) {
  Cross();
  plotvane::BuildCurbReturns(layer_, scale_, {});
  // The option's value is written in capitals to show that its case does not matter. Debugging
  // changes the fill; the outline checks are the same for both rows.
  const struct Case {
    const char* name;
    plotvane::SvgOptions options;
    const wchar_t* fill;
  } cases[] = {
      {"plain", {}, L"(none)"},
      {"debugging in upper case", {{L"intersectionDebug", L"TRUE"}}, L"#6699FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases write the same layer. One surface again in the second round shows that writing
    // does not use up the curb returns or the break lines.
    Tree tree(WriteSurfaces(c.options));
    EXPECT_EQ(tree.Children(L"/g"), (std::vector<std::wstring>{L"g:streetSurface", L"g:street"}));
    ASSERT_EQ(tree.Children(L"/g/g"),
              (std::vector<std::wstring>{L"path:streetFill", L"path:isectFill"}));
    const std::wstring d = tree.At(L"/g/g/path[2]", L"d");
    EXPECT_EQ(d.rfind(L"M", 0), 0u) << d;
    // Guards the line below: with fewer than two characters, size() - 2 would wrap round and
    // substr would throw.
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d.substr(d.size() - 2), L" Z") << d;
    // A second "M" would mean that the outline had broken into separate pieces instead of running
    // round the crossing in one go.
    EXPECT_EQ(d.find(L"M", 1), std::wstring::npos) << d;
    // Each curb return's curve once: four curves, three joined by lines, closed.
    std::size_t lines = 0;
    for (std::size_t at = d.find(L" L"); at != std::wstring::npos; at = d.find(L" L", at + 1))
      ++lines;
    // Four curves in a ring have four joins. Three are written as lines, and the closing "Z" draws
    // the fourth.
    EXPECT_EQ(lines, 3u) << d;
    EXPECT_EQ(tree.At(L"/g/g/path[2]", L"fill"), c.fill);
  }
}

TEST_F(StreetJunctionTest, OutlinesNeedThreeBreakLines) {
  Cross();
  plotvane::BuildCurbReturns(layer_, scale_, {});
  std::vector<kBrkLn> lines = plotvane::Qry_LayerBreakLines(layer_);
  ASSERT_EQ(lines.size(), 4u);
  kParentResources parents = Parents();
  std::vector<std::size_t> used;
  std::wstring path;
  // Fills used with the break lines the outline went through and path with its data. Both are
  // passed again below, still full from this call.
  ASSERT_TRUE(kStrtLayerWriter::ChainIntersectionOutline(layer_, lines, parents, used, path));
  EXPECT_EQ(used.size(), 4u);
  // Leaves two lines, one below the least number that can enclose a surface.
  lines.erase(lines.begin() + 2, lines.end());
  EXPECT_FALSE(kStrtLayerWriter::ChainIntersectionOutline(layer_, lines, parents, used, path));
  // A failed attempt must empty both results. A caller that reuses them would otherwise take the
  // lines and the path of the outline before for its own.
  EXPECT_TRUE(used.empty());
  EXPECT_TRUE(path.empty());
}

TEST_F(StreetJunctionTest, WithoutBreakLinesTheCurbReturnsWriteTheirOwnPieces) {
  // Curb returns of a crossing whose streets are apart afterwards keep no break lines.
  Cross();
  const std::vector<kStrt*> streets{dynamic_cast<kStrt*>(layer_.Manager().Members()[0].get()),
                                    dynamic_cast<kStrt*>(layer_.Manager().Members()[1].get())};
  // Calls the step for one group directly instead of preparing the whole layer. The four curb
  // returns exist, but the writer has no lines from which to chain an outline.
  ASSERT_EQ(BuildCurbReturnsForGroup(layer_, streets, 60).size(), 4u);
  Tree tree(WriteSurfaces());
  // No isectFill appears; each of the four curb returns adds its own crFill after the street's
  // path.
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"path:streetFill", L"path:crFill", L"path:crFill",
                                       L"path:crFill", L"path:crFill"}));
}

TEST_F(StreetJunctionTest, LinesToTheOtherEdgeCloseNoOutline) {
  // A street ending at another: two curb returns, the line between them across the side street
  // and a line from each across the through street to its far edge.
  Add(SPoint(-1000, 0), SPoint(1000, 0));
  // Starts on the middle line of the first street and runs to one side only, so two corners get a
  // curb return instead of four.
  Add(SPoint(0, 0), SPoint(0, 1000));
  plotvane::BuildCurbReturns(layer_, scale_, {});
  ASSERT_EQ(CurbReturns().size(), 2u);
  int across = 0;
  for (const kBrkLn& line : plotvane::Qry_LayerBreakLines(layer_))
    across += line.kind == kBrkLn::kAtCrossing ? 1 : 0;
  // Makes sure the layer really holds lines of this kind. Without them the check below would pass
  // simply because there was nothing to chain.
  ASSERT_GE(across, 2);
  Tree tree(WriteSurfaces());
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"path:streetFill", L"path:crFill", L"path:crFill"}));
}

TEST_F(StreetJunctionTest, AnOutlineWithoutItsSurfaceGroupLeavesTheCurbReturnsTheirPieces) {
  Cross();
  plotvane::BuildCurbReturns(layer_, scale_, {});
  const std::vector<kBrkLn> lines = plotvane::Qry_LayerBreakLines(layer_);
  ASSERT_FALSE(lines.empty());
  // The first curb return says gravel; the layer has only a paved group.
  kShape* first = nullptr;
  // The break line's first id leads to a curb return of the crossing. The lookup has to succeed
  // before the property is set, since first is null until then.
  ASSERT_TRUE(layer_.Manager().Lookup(lines.front().idA, first));
  // WriteSurfaces saves a place for paved streets and none for gravel, so a surface that takes its
  // kind from this curb return has no group to go into.
  first->SetPropertyInt(kCrbRet::kPropSurfaceKind, kStrt::kGravel);
  Tree tree(WriteSurfaces());
  // No crossing surface; the three paved curb returns write their pieces in the paved group.
  EXPECT_EQ(tree.Children(L"/g/g"), (std::vector<std::wstring>{L"path:streetFill", L"path:crFill",
                                                               L"path:crFill", L"path:crFill"}));
}

}  // namespace
}  // namespace plotvane_street_junction_test
