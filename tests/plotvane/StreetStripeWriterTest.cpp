// Street stripes as SVG: the stripe group (its metadata, the main line laid out for three times
// half the line weight, the axis line of a turn bay only), the stripe's entry with the pattern
// items of both lines and a turn bay's offset attributes, the preparation of a turn bay's lone
// axis pattern, and the stripe's metric keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StreetStripeBytes.h"
#include "support/ObjectRecord.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_street_stripe_writer_test {
namespace {

using plotvane::kSCStrpWriter;
using Tree = test::SvgTree;

// Stands in for a street export around one stripe: the drawing, layer and street that the stripe's
// writer reaches through its parent chain, without the street itself being written. The members
// are built before the constructor body runs, so the conversion scope is already open when the
// library is prepared.
struct Scene {
  Scene() { plotvane::PrepareLibraryOnce(); }

  // The chain of a stripe written by its street.
  kParentResources Parents(kShape& stripe) {
    // The chain runs from the outside in, the street before the stripe. It holds plain pointers
    // into this scene and to the stripe, so both must outlive the returned value.
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&street);
    parents.parents.push_back(&stripe);
    return parents;
  }
  // The stripe's group as written.
  std::wstring Group(kSCStrp& stripe) {
    // Each call gets a new writer, so several stripes of one scene come out as separate markup.
    test::SvgWriter writer;
    kParentResources parents = Parents(stripe);
    // Calls the stripe writer directly instead of going through the street, which is why the group
    // carries no trv-agent.
    kSCStrpWriter::RenderStripeSvg(stripe, writer.context, parents, L"");
    return writer.Current();
  }

  // Declared first, so the conversion scope is open before the drawing, layer and street are built
  // and closes after they are gone.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Streets", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)};
  kLayer layer{L"Streets"};
  kStrt street;
};

// The start is a fraction of the line's length, not a percentage: 0.25 begins a quarter of the way
// along. The dash and gap values are stored for solid kinds too, although the entry leaves them
// out there.
kStrpPtrn Pattern(std::uint16_t kind, double start, double dash = 100.0, double gap = 50.0,
                  double firstDash = 100.0, double firstGap = 0.0) {
  kStrpPtrn pattern;
  pattern.startPct = start;
  pattern.pattern = kind;
  pattern.dashLength = dash;
  pattern.gapLength = gap;
  pattern.initDash = firstDash;
  pattern.initGap = firstGap;
  return pattern;
}

void SetPatterns(olStrp& line, const std::vector<kStrpPtrn>& patterns) {
  kSPArray list;
  for (const kStrpPtrn& pattern : patterns) list.Add(pattern);
  line.ReplacePatterns(list);
}

// A stripe along (0, 0) -> (1000, 0) with the patterns on its main line.
std::unique_ptr<kSCStrp> Straight(const std::vector<kStrpPtrn>& patterns = {}) {
  auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(1000, 0));
  // The expectations on nkey read this id.
  stripe->SetId(5);
  if (!patterns.empty()) SetPatterns(stripe->MainLine(), patterns);
  return stripe;
}

// A turn bay: a chain (0, 0) -> (3000, 0) -> (3000, 2000) shifted by 30 over the second half of
// its last segment, its axis line the chain painted solid (one pattern).
std::unique_ptr<kSCStrp> TurnBay() {
  std::unique_ptr<kShape> shape =
      test::ReadObjectRecord<kShape>(streets_test::EndShiftedStripeRecord());
  auto* stripe = dynamic_cast<kSCStrp*>(shape.get());
  if (stripe == nullptr) return nullptr;
  // Ownership is given up only after the cast has succeeded; on the early return above, the
  // unique_ptr still deletes the shape.
  shape.release();
  return std::unique_ptr<kSCStrp>(stripe);
}

// The entry of a stripe on a "stripe" element.
struct Entry {
  explicit Entry(const kSCStrp& stripe) {
    // The component writer fills the element the document stands on, so the element has to exist
    // first, under the tag the library gives for this stripe.
    doc.AddElem(plotvane::Qry_ComponentTag(stripe));
    plotvane::WriteComponentXml(stripe, doc);
  }
  // The attribute names of the stripe element, in order.
  std::vector<std::wstring> StripeAttributes() {
    // The readers share one document cursor, so each goes back to the start first and they can be
    // called in any order.
    doc.ResetPos();
    doc.FindElem();
    std::vector<std::wstring> names;
    // The attribute count is not asked for; the first empty name marks the end.
    for (int i = 0;; ++i) {
      const std::wstring name = doc.GetAttribName(i);
      if (name.empty()) break;
      names.push_back(name);
    }
    return names;
  }
  // The stripe element's children by tag.
  std::vector<std::wstring> Children() {
    doc.ResetPos();
    doc.FindElem();
    std::vector<std::wstring> tags;
    while (doc.FindChildElem()) tags.push_back(doc.GetChildTagName());
    return tags;
  }
  // The items of a line's patterns: each attribute as name=value.
  std::vector<std::vector<std::wstring>> Items(std::wstring_view line) {
    std::vector<std::vector<std::wstring>> items;
    doc.ResetPos();
    // A line that was not written gives an empty list, which is how the tests recognise a missing
    // axis.
    if (!doc.FindElem(L"/stripe/" + std::wstring(line) + L"/patterns")) return items;
    EXPECT_EQ(doc.GetAttrib(L"type"), L"array");
    doc.IntoElem();
    while (doc.FindElem(L"item")) {
      std::vector<std::wstring> item;
      for (int i = 0;; ++i) {
        const std::wstring name = doc.GetAttribName(i);
        if (name.empty()) break;
        item.push_back(name + L"=" + doc.GetAttrib(name));
      }
      items.push_back(item);
    }
    return items;
  }
  std::wstring Attribute(std::wstring_view path, std::wstring_view name) {
    doc.ResetPos();
    // Tells a missing element apart from an attribute that is missing or empty.
    if (!doc.FindElem(path)) return L"(no element)";
    return doc.GetAttrib(name);
  }

  fw::XmlDocument doc;
};

using Items = std::vector<std::vector<std::wstring>>;

// ---- The stripe group ----

TEST(StripeGroup, MetadataThenTheMainLineAndATurnBaysAxisLine) {
  Scene scene;
  const auto plain = Straight();
  Tree tree(scene.Group(*plain));
  // A child is listed as its tag, with its role after a colon when it has one. The axis path of
  // the turn bay below has no role and so shows as a bare "path".
  EXPECT_EQ(tree.Children(), (std::vector<std::wstring>{L"metadata", L"path:visibleCore"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"(none)") << "the street sets the agent";
  EXPECT_EQ(tree.Meta(L"nkey"), L"5");
  EXPECT_EQ(tree.Meta(L"nversion"), L"1");
  EXPECT_EQ(tree.Path(L"visibleCore", L"d"), L"M0,0 L1000,0");

  const auto turnBay = TurnBay();
  ASSERT_NE(turnBay, nullptr);
  Tree bay(scene.Group(*turnBay));
  EXPECT_EQ(bay.Children(), (std::vector<std::wstring>{L"metadata", L"path:visibleCore", L"path"}));
  // The axis line follows the chain itself, without the shift of 30 that the record puts on the
  // end of the main line.
  EXPECT_EQ(bay.At(L"/g/path[2]", L"d"), L"M0,0 L3000,0 L3000,2000");
}

TEST(StripeGroup, MainLineWidthIsThreeTimesHalfTheLineWeight) {
  // The half is taken in whole numbers before it is multiplied: 15 / 2 = 7 and 7 * 3 = 21, not 22.
  // Weight 1 therefore gives 0, the same value as a style without a line.
  const struct {
    const char* name;
    std::int32_t weight;
    bool noLine;
    std::int16_t width;
  } cases[] = {
      {"15: half 7, width 21", 15, false, 21},
      {"40", 40, false, 60},
      {"7: half 3", 7, false, 9},
      {"1: half 0", 1, false, 0},
      {"0", 0, false, 0},
      {"no line: 0, the line's own width", 40, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kSCStrp stripe;
    stripe.GetStyle().SetLineWeight(c.weight);
    if (c.noLine) stripe.GetStyle().FlagBits |= kStyle::kFlagNoLine;
    EXPECT_EQ(kSCStrpWriter::StripeWidth(stripe), c.width);
  }
}

TEST(StripeGroup, ADoubleLineStandsAtHalfTheWidth) {
  // Each line of the pair lies half the width from the axis: 60 / 2 = 30, and 21 / 2 = 10 in whole
  // numbers. The case without a line also ends at 10, but from the 20 units kept between the lines
  // when there is no width.
  const struct {
    const char* name;
    std::int32_t weight;
    bool noLine;
    const wchar_t* path;
  } cases[] = {
      {"weight 40: width 60", 40, false, L"M0,30 L1000,30 M0,-30 L1000,-30"},
      {"weight 15: width 21", 15, false, L"M0,10 L1000,10 M0,-10 L1000,-10"},
      {"no line: the line's own width, here none (20 between the lines)", 40, true,
       L"M0,10 L1000,10 M0,-10 L1000,-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const auto stripe = Straight({Pattern(kStrpPtrn::kDoubleSolid, 0.0)});
    stripe->GetStyle().SetLineWeight(c.weight);
    if (c.noLine) stripe->GetStyle().FlagBits |= kStyle::kFlagNoLine;
    // Read before the export, because the writer lays the main line out for another width and has
    // to leave the model as it found it.
    const std::int16_t ownWidth = stripe->MainLine().Qry_PixelWidth();
    Tree tree(scene.Group(*stripe));
    EXPECT_EQ(tree.Path(L"visibleCore", L"d"), c.path);
    EXPECT_EQ(stripe->MainLine().Qry_PixelWidth(), ownWidth) << "the model keeps its width";
  }
}

// ---- The stripe's entry ----

TEST(StripeEntry, PrimaryWithItsPatternItems) {
  Scene scene;
  // The input covers the special cases: values with too many decimals, the unknown code 42, a
  // start exactly on the 0.999 limit and one beyond it.
  const auto stripe = Straight({
      Pattern(kStrpPtrn::kSingleSolid, 0.0),
      Pattern(kStrpPtrn::kDoubleSolid, 0.25),
      Pattern(kStrpPtrn::kSingleDash, 0.33333, 100.5, 33.333, 7.256, 0.0),
      Pattern(42, 0.75, 10.0, 20.0, 30.0, 40.0),
      Pattern(kStrpPtrn::kInvisible, 0.999),
      Pattern(kStrpPtrn::kDashSolid, 0.9995),
  });
  Entry entry(*stripe);
  // The offset attributes belong to a turn bay, so a plain stripe has its key alone.
  EXPECT_EQ(entry.StripeAttributes(), std::vector<std::wstring>{L"nkey"});
  EXPECT_EQ(entry.Attribute(L"/stripe", L"nkey"), L"5");
  EXPECT_EQ(entry.Children(), std::vector<std::wstring>{L"primary"})
      << "no axis without a turn bay";
  EXPECT_EQ(entry.Attribute(L"/stripe/primary", L"sprofile"), L"M0,0 L1000,0");
  // Starts are rounded to four decimals (0.33333 to 0.3333) and lengths to two (7.256 to 7.26).
  // The unknown code 42 falls back to singlesolid but keeps its dash attributes, which a real
  // solid pattern does not write.
  const Items expected{
      {L"spattern=singlesolid", L"nstartPct=0", L"bpaintable=true"},
      {L"spattern=doublesolid", L"nstartPct=0.25", L"bpaintable=true"},
      {L"spattern=singledash", L"nstartPct=0.3333", L"bpaintable=true", L"ndashLength=100.5",
       L"ngapLength=33.33", L"ninitDash=7.26", L"ninitGap=0"},
      {L"spattern=singlesolid", L"nstartPct=0.75", L"bpaintable=true", L"ndashLength=10",
       L"ngapLength=20", L"ninitDash=30", L"ninitGap=40"},
  };
  EXPECT_EQ(entry.Items(L"primary"), expected) << "nothing from 0.999 on";
}

TEST(StripeEntry, ATurnBayWritesItsAxisLineAndTheOffsetAttributes) {
  Scene scene;
  const auto stripe = TurnBay();
  ASSERT_NE(stripe, nullptr);
  stripe->SetId(8);
  Entry entry(*stripe);
  EXPECT_EQ(entry.Children(), (std::vector<std::wstring>{L"primary", L"axis"}));
  EXPECT_EQ(entry.StripeAttributes(),
            (std::vector<std::wstring>{L"nkey", L"narcOffsetStop", L"nstopOffsetStop",
                                       L"ntrLenStop", L"ntrPctStop", L"ntrCurveStopOffset"}));
  // The record's shift of 30 is written with a negative sign.
  EXPECT_EQ(entry.Attribute(L"/stripe", L"narcOffsetStop"), L"-30");
  EXPECT_EQ(entry.Attribute(L"/stripe/axis", L"sprofile"), L"M0,0 L3000,0 L3000,2000");
  // The lone axis pattern is still paintable here because no preparation broadcast has been sent;
  // the next test covers the change.
  EXPECT_EQ(entry.Items(L"axis"),
            (Items{{L"spattern=singlesolid", L"nstartPct=0", L"bpaintable=true"}}));
}

// ---- Preparation ----

TEST(StripePreparation, ATurnBaysLoneAxisPatternIsNotPainted) {
  const struct {
    const char* name;
    bool turnBay;
    std::vector<kStrpPtrn> axisPatterns;  // none: as loaded
    std::wstring broadcast;
    std::vector<std::wstring> paintable;
  } cases[] = {
      {"a turn bay's lone pattern", true, {}, L"SVG_PRECONVERT_PREPARE", {L"false"}},
      {"another broadcast", true, {}, L"GET_SHAPE_METRICS", {L"true"}},
      {"a turn bay with two patterns",
       true,
       {Pattern(kStrpPtrn::kSingleSolid, 0.0), Pattern(kStrpPtrn::kSingleDash, 0.5)},
       L"SVG_PRECONVERT_PREPARE",
       {L"true", L"true"}},
      {"no turn bay: the axis line is not written", false, {}, L"SVG_PRECONVERT_PREPARE", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const auto stripe = TurnBay();
    ASSERT_NE(stripe, nullptr);
    // The same record serves each case; this flag alone decides whether the stripe counts as a
    // turn bay.
    stripe->SetHasShift(c.turnBay);
    if (!c.axisPatterns.empty()) SetPatterns(stripe->BaseLine(), c.axisPatterns);
    kBroadcastResources payload(nullptr, nullptr);
    // The payload is prepared before it is sent, as the broadcast hands it to the stripe's writer.
    plotvane::PrepareBroadcastPayload(payload);
    plotvane::SvgBroadcasts().Ntfy_broadcast(*stripe, c.broadcast, L"", payload);
    // Without a turn bay the entry has no axis, so an empty list would not reveal a changed
    // pattern. The model is therefore read directly.
    if (!c.turnBay) {
      EXPECT_EQ(stripe->BaseLine().Qry_Patterns().At(0).paintable, 1);
    }
    Entry entry(*stripe);
    std::vector<std::wstring> paintable;
    // The third attribute of an item is bpaintable; skipping the 11 characters of "bpaintable="
    // leaves its value.
    for (const auto& item : entry.Items(L"axis")) paintable.push_back(item[2].substr(11));
    EXPECT_EQ(paintable, c.paintable);
  }
}

// ---- Metric keys ----

TEST(StripeMetricKeys, TurnBayPatternCountAndNamedPatterns) {
  Scene scene;
  const std::wstring type = L"/*/street";
  const auto keysOf = [&](const kSCStrp& stripe) {
    std::vector<std::wstring> keys;
    // The writer appends to the list it is given, so each call starts with an empty one.
    plotvane::FindComponentWriter(stripe).AddMetricKeys(stripe, scene.street, L"street", keys);
    return keys;
  };
  const auto plain =
      Straight({Pattern(kStrpPtrn::kSingleSolid, 0.0), Pattern(42, 0.3),
                Pattern(kStrpPtrn::kDoubleDash, 0.6), Pattern(kStrpPtrn::kSingleSolid, 0.9995)});
  // The count of 4 includes the unknown code and the pattern at 0.9995. The latter also gets a
  // key, although the entry would leave it out, and a repeated kind repeats its key.
  EXPECT_EQ(keysOf(*plain), (std::vector<std::wstring>{
                                type + L"/stripe/basepatterns/n4", type + L"/pattern/singlesolid",
                                type + L"/pattern/doubledash", type + L"/pattern/singlesolid"}))
      << "an unknown code is counted but has no key";
  const auto turnBay = TurnBay();
  ASSERT_NE(turnBay, nullptr);
  // The turn bay key comes before the count and the pattern keys.
  EXPECT_EQ(keysOf(*turnBay),
            (std::vector<std::wstring>{type + L"/turnbay", type + L"/stripe/basepatterns/n1",
                                       type + L"/pattern/singlesolid"}));
}

}  // namespace
}  // namespace plotvane_street_stripe_writer_test
