// Stripes as SVG: the visible pieces of every pattern kind (dash walks with their first dash or
// gap and the minimum rest, side outlines, paired dashes, circles, the seeded irregular edge),
// the invisible core, the axis, the "patterns" list, the boundary handles and their tangents;
// the free stripe's group, its stripe width from the line weight and its metric keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Zone.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_stripe_writer_test {
namespace {

using plotvane::olStrpWriter;
using Tree = test::SvgTree;

// A diagram in feet at 762 units per foot, with a free stripe of line weight 40 on the chain
// (the effective line width of the irregular edge).
struct Scene {
  // The members are already built when this body runs, so the scope, drawing, layer and owner
  // exist before the library is prepared.
  Scene() {
    plotvane::PrepareLibraryOnce();
    // The irregular-edge tests depend on this weight: they expect a jitter of up to half of 40, so
    // 20 units either side of the line.
    owner.GetStyle().SetLineWeight(40);
  }

  // The returned chain holds plain pointers to this scene's drawing and layer and to the given
  // shape, so both the scene and the shape must outlive it. The shape is the single entry at
  // first; the axis test then alters the chain to change what the writer sees.
  kParentResources Parents(kShape& shape) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&shape);
    return parents;
  }

  // Declared first, so it is constructed before the drawing, layer and owner and destroyed after
  // them. Moving it down would leave part of the scene built outside the conversion scope.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Markings", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  kLayer layer{L"Markings"};
  kFrStrp owner;
};

// With the defaults a dash kind opens with a dash of 100 and repeats every 150 units. Kinds that
// take no dash data get the same values, which lets the pattern tests show that those values are
// left out of the markup.
kStrpPtrn Pattern(std::uint16_t kind, double start = 0.0, double dash = 100.0, double gap = 50.0,
                  double firstDash = 100.0, double firstGap = 0.0, std::uint16_t inner = 0) {
  kStrpPtrn pattern;
  pattern.startPct = start;
  pattern.pattern = kind;
  pattern.dashLength = dash;
  pattern.gapLength = gap;
  pattern.initDash = firstDash;
  pattern.initGap = firstGap;
  pattern.InnerStripeGap = inner;
  return pattern;
}

// Takes ownership of the base figure. The patterns are gathered in a list and installed in one
// call, in the order given, which the section and handle tests rely on.
std::unique_ptr<olStrp> Stripe(std::unique_ptr<outlineFigure> base,
                               const std::vector<kStrpPtrn>& patterns) {
  auto stripe = std::make_unique<olStrp>(std::move(base));
  kSPArray list;
  for (const kStrpPtrn& pattern : patterns) list.Add(pattern);
  // An empty vector leaves the stripe as its constructor made it, rather than installing an empty
  // list.
  if (!patterns.empty()) stripe->ReplacePatterns(list);
  return stripe;
}

// The base runs along the x axis from the origin, so a position along the stripe reads directly as
// an x coordinate in the expected paths. The length is cut to a whole number.
std::unique_ptr<olStrp> Straight(double length, const std::vector<kStrpPtrn>& patterns) {
  return Stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(static_cast<int>(length), 0)),
                patterns);
}

// The stripe's path data for the width, trimmed, with the sections derived first.
std::wstring PathOf(olStrp& stripe, std::int16_t width, const kParentResources& parents) {
  // Sections are derived only when there are none, so a stripe that already has them keeps them
  // when it is measured a second time.
  if (stripe.Qry_Sections().Empty()) stripe.DeriveSections();
  const plotvane::StripeLayout layout(stripe, width);
  std::wstring path;
  olStrpWriter::AppendStripePathData(layout, path, parents);
  // Trimming drops any blank at either end, so the expected texts only have to state the blanks
  // between the pieces.
  return fw::Trim(path);
}

// ---- Visible pieces ----

TEST(StripePieces, EachKindOnAStraightStripe) {
  const struct {
    const char* name;
    double length;
    // The width decides where a dash walk ends: a dash starts only while more than twice the width
    // is left. At width 10 and a step of 150 the seventh dash would start at 900; a length of 920
    // leaves exactly 20, so it is dropped, while 921 leaves 21 and it is written, cut at 921. For
    // double kinds the width also competes with the inner gap: gap 30 alone puts the sides at 15
    // and -15, but width 40 wins and puts them at 20 and -20.
    std::int16_t width;
    // The position of a pattern is a fraction of the length, and each section starts its own walk.
    // In the last case the dashes cover 500 to 800: 500 to 600, then 650 to 750, and the next
    // would start at 800, where the section ends, so the solid section takes over there.
    std::vector<kStrpPtrn> patterns;
    // A circle is written as two half arcs starting at its leftmost point. Inner gap 13 halves to
    // a radius of 6, so the circle centred on 100 starts at 94. The centres start at 0 and advance
    // by the gap, or by 100 when the gap is 0 or negative.
    const wchar_t* path;
  } cases[] = {
      {"solid", 1000, 0, {Pattern(kStrpPtrn::kSingleSolid)}, L"M0,0 L1000,0"},
      {"dashes of 100 and gaps of 50 to the end",
       400,
       0,
       {Pattern(kStrpPtrn::kSingleDash)},
       L"M0,0 L100,0 M150,0 L250,0 M300,0 L400,0"},
      {"width 10: no dash starts with 20 left",
       920,
       10,
       {Pattern(kStrpPtrn::kSingleDash)},
       L"M0,0 L100,0 M150,0 L250,0 M300,0 L400,0 M450,0 L550,0 M600,0 L700,0 M750,0 L850,0"},
      {"width 10: with 21 left the last dash is cut at the end",
       921,
       10,
       {Pattern(kStrpPtrn::kSingleDash)},
       L"M0,0 L100,0 M150,0 L250,0 M300,0 L400,0 M450,0 L550,0 M600,0 L700,0 M750,0 L850,0 "
       L"M900,0 L921,0"},
      {"first dash 30, then dashes of 100 and gaps of 50",
       420,
       0,
       {Pattern(kStrpPtrn::kSingleDash, 0, 100, 50, 30)},
       L"M0,0 L30,0 M80,0 L180,0 M230,0 L330,0 M380,0 L420,0"},
      {"no first dash and a first gap of 40: the run opens with the gap",
       400,
       0,
       {Pattern(kStrpPtrn::kSingleDash, 0, 100, 50, 0, 40)},
       L"M40,0 L140,0 M190,0 L290,0 M340,0 L400,0"},
      {"dash and gap of 0: the whole range as one dash",
       300,
       0,
       {Pattern(kStrpPtrn::kSingleDash, 0, 0, 0, 0, 0)},
       L"M0,0 L300,0"},
      {"double solid without a gap or width: the sides 20 apart",
       1000,
       0,
       {Pattern(kStrpPtrn::kDoubleSolid)},
       L"M0,10 L1000,10 M0,-10 L1000,-10"},
      {"double solid: the inner gap sets the distance",
       1000,
       0,
       {Pattern(kStrpPtrn::kDoubleSolid, 0, 0, 0, 0, 0, 30)},
       L"M0,15 L1000,15 M0,-15 L1000,-15"},
      {"double solid: a larger stripe width wins",
       1000,
       40,
       {Pattern(kStrpPtrn::kDoubleSolid, 0, 0, 0, 0, 0, 30)},
       L"M0,20 L1000,20 M0,-20 L1000,-20"},
      {"dashes on the left side, the right side solid",
       400,
       0,
       {Pattern(kStrpPtrn::kDashSolid)},
       L"M0,10 L100,10 M150,10 L250,10 M300,10 L400,10 M0,-10 L400,-10"},
      {"the left side solid, dashes on the right side",
       400,
       0,
       {Pattern(kStrpPtrn::kSolidDash)},
       L"M0,10 L400,10 M0,-10 L100,-10 M150,-10 L250,-10 M300,-10 L400,-10"},
      {"paired dashes on both sides",
       400,
       0,
       {Pattern(kStrpPtrn::kDoubleDash)},
       L"M0,10 L100,10 M0,-10 L100,-10 M150,10 L250,10 M150,-10 L250,-10 M300,10 L400,10 "
       L"M300,-10 L400,-10"},
      {"circles of inner gap 13: radius 6, a gap of 0 stands them 100 apart",
       250,
       0,
       {Pattern(kStrpPtrn::kCircles, 0, 0, 0, 0, 0, 13)},
       L"M-6,0 a6,6 0 1 1 12,0 a6,6 0 1 1 -12,0 M94,0 a6,6 0 1 1 12,0 a6,6 0 1 1 -12,0 "
       L"M194,0 a6,6 0 1 1 12,0 a6,6 0 1 1 -12,0"},
      {"circles 80 apart",
       200,
       0,
       {Pattern(kStrpPtrn::kCircles, 0, 0, 80, 0, 0, 10)},
       L"M-5,0 a5,5 0 1 1 10,0 a5,5 0 1 1 -10,0 M75,0 a5,5 0 1 1 10,0 a5,5 0 1 1 -10,0 "
       L"M155,0 a5,5 0 1 1 10,0 a5,5 0 1 1 -10,0"},
      {"circles of a negative gap stand 100 apart",
       150,
       0,
       {Pattern(kStrpPtrn::kCircles, 0, 0, -5, 0, 0, 10)},
       L"M-5,0 a5,5 0 1 1 10,0 a5,5 0 1 1 -10,0 M95,0 a5,5 0 1 1 10,0 a5,5 0 1 1 -10,0"},
      {"invisible: nothing", 1000, 0, {Pattern(kStrpPtrn::kInvisible)}, L""},
      {"an unknown kind: nothing", 1000, 0, {Pattern(9)}, L""},
      {"sections in turn, each over its own range",
       1000,
       0,
       {Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kInvisible, 0.25),
        Pattern(kStrpPtrn::kSingleDash, 0.5), Pattern(kStrpPtrn::kSingleSolid, 0.8)},
       L"M0,0 L250,0 M500,0 L600,0 M650,0 L750,0 M800,0 L1000,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene per case keeps one case's stripe and parents from influencing the next.
    Scene scene;
    auto stripe = Straight(c.length, c.patterns);
    kParentResources parents = scene.Parents(scene.owner);
    EXPECT_EQ(PathOf(*stripe, c.width, parents), c.path);
  }
}

// Without the break the dashes after 700 would run from 750 to 850 and from 900 to 1000. With it
// the walk starts over at 800 with a full first dash, giving 800 to 900 and then 950 to the end.
TEST(StripePieces, ADashedSectionBrokenAt700EndsItsLastDashAtTheBreak) {
  Scene scene;
  auto stripe = Straight(1000, {Pattern(kStrpPtrn::kSingleDash, 0, 100, 50, 100, 0)});
  kZoneArray breaks;
  // The first two values bound the stretch left empty, 700 to 800, in units along the stripe.
  breaks.push_back(std::make_unique<kZone>(700.0, 800.0, 1000.0));
  stripe->SetBreaks(breaks);
  kParentResources parents = scene.Parents(scene.owner);
  EXPECT_EQ(PathOf(*stripe, 0, parents),
            L"M0,0 L100,0 M150,0 L250,0 M300,0 L400,0 M450,0 L550,0 M600,0 L700,0 M800,0 "
            L"L900,0 M950,0 L1000,0");
}

TEST(StripePieces, DoubleKindsFollowTheSidesOfAnArc) {
  Scene scene;
  // A half circle of radius 500 about (500, 0), counter-clockwise from (0, 0) to (1000, 0).
  auto stripe = Stripe(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0),
                                               olArc::kCounterClockwise, SPoint(500, 0)),
                       {Pattern(kStrpPtrn::kDoubleSolid, 0, 0, 0, 0, 0, 40)});
  // The inner gap of 40 is larger than the width of 0, so each side lies 20 from the axis. On a
  // curve that changes the radius and not just the position, which is why the check looks for the
  // two radii.
  kParentResources parents = scene.Parents(scene.owner);
  const std::wstring path = PathOf(*stripe, 0, parents);
  // Two arcs, radii 500 + 20 and 500 - 20, each over the whole side.
  EXPECT_NE(path.find(L"A520,520"), std::wstring::npos) << fw::WideToUtf8(path);
  EXPECT_NE(path.find(L"A480,480"), std::wstring::npos) << fw::WideToUtf8(path);
}

// The chain's single segment is a straight one held in an arc object, so the expected text is the
// same as for a plain line.
TEST(StripePieces, APolyOffsetChainOfOneSegmentWritesThatSegment) {
  Scene scene;
  auto chain = std::make_unique<olPolyOffsetArc>();
  chain->Chain().AppendSegment(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint()));
  // Rebuild follows the appended segment and comes before the chain is moved into the stripe, as
  // the local pointer is empty afterwards.
  chain->Rebuild();
  auto stripe = Stripe(std::move(chain), {Pattern(kStrpPtrn::kSingleSolid)});
  kParentResources parents = scene.Parents(scene.owner);
  EXPECT_EQ(PathOf(*stripe, 0, parents), L"M0,0 L1000,0");
}

// ---- The irregular edge ----

TEST(StripeIrregular, AStraightStripeWriteTheSeededJitterEveryTime) {
  Scene scene;
  // The length of 5000 leaves room for four steps of 1143, the last at 4572; a fifth would fall at
  // 5715, past the end.
  auto stripe = Straight(5000, {Pattern(kStrpPtrn::kIrregular)});
  kParentResources parents = scene.Parents(scene.owner);
  const std::wstring first = PathOf(*stripe, 0, parents);
  // One and a half feet at 762 units per foot: 1143; the jitter is within half the effective
  // line width (40) of the line.
  RoughenRandom random(1);
  std::wstring expected = L"M0,0";
  // One number is drawn per step, in order along the line. An extra or missing draw would shift
  // every later offset, so the writer has to follow the same sequence.
  for (int k = 1; k <= 4; ++k) {
    // Maps a draw of 0 to 32767 onto -20 to 20: 0 gives 20 * -32767 / 32767 = -20, and 32767 gives
    // 20. The jitter is across the line only, so it shows up in y while x stays at the multiple of
    // 1143.
    const double d = 40 * 0.5 * (2.0 * random.Next() - 32767) / 32767;
    expected += L"L" + std::to_wstring(1143 * k) + L"," + std::to_wstring(RoundToInt(d));
  }
  // The end point carries no jitter, like the start, so the edge still meets the ends of the base.
  expected += L"L5000,0";
  EXPECT_EQ(first, expected);
  // Other code drawing from the process's generator changes nothing.
  std::srand(12345);
  static_cast<void>(std::rand());
  // An equal pattern is set again, so the second path comes from a stripe that was changed in
  // between and must still match the first to the character.
  stripe->SetPattern(Pattern(kStrpPtrn::kIrregular));
  EXPECT_EQ(PathOf(*stripe, 0, parents), first);
}

TEST(StripeIrregular, ACurvedStripeIsSolid) {
  Scene scene;
  // Both stripes get a copy of the same arc, so a difference between the paths could come only
  // from the pattern kind.
  const olArc arc(SPoint(0, 0), SPoint(1000, 0), olArc::kCounterClockwise, SPoint(500, 0));
  auto irregular = Stripe(std::make_unique<olArc>(arc), {Pattern(kStrpPtrn::kIrregular)});
  auto solid = Stripe(std::make_unique<olArc>(arc), {Pattern(kStrpPtrn::kSingleSolid)});
  kParentResources parents = scene.Parents(scene.owner);
  const std::wstring path = PathOf(*irregular, 0, parents);
  EXPECT_EQ(path, PathOf(*solid, 0, parents));
  // Equality alone would also hold if both kinds were jittered; the absence of any straight
  // segment shows that neither was.
  EXPECT_EQ(path.find(L"L"), std::wstring::npos) << fw::WideToUtf8(path);
}

TEST(StripeIrregular, WithoutADrawingTheEdgeIsStraight) {
  Scene scene;
  auto stripe = Straight(5000, {Pattern(kStrpPtrn::kIrregular)});
  kParentResources parents = scene.Parents(scene.owner);
  // The step length comes from the drawing's scale, one and a half feet in drawing units. With no
  // drawing there is no step to take and the edge goes straight from start to end.
  parents.drawing = nullptr;
  EXPECT_EQ(PathOf(*stripe, 0, parents), L"M0,0L5000,0");
}

// ---- The visible stripe element ----

std::wstring Render(Scene& scene, olStrp& stripe, const wchar_t* role) {
  test::SvgWriter writer;
  kParentResources parents = scene.Parents(scene.owner);
  plotvane::RenderSvg(stripe, writer.context, parents, role);
  return writer.Current();
}

TEST(StripeElement, WithoutPatternsASolidLineAndTheDefaultPattern) {
  Scene scene;
  olStrp stripe;  // the loading factory's: no patterns
  stripe.SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  // Guards the premise: if the stripe already had a pattern, the checks below would prove nothing
  // about the default being added.
  ASSERT_TRUE(stripe.Qry_Patterns().Empty());
  EXPECT_EQ(Render(scene, stripe, L"visibleCore"),
            L"<path trv-role=\"visibleCore\" fill=\"none\" d=\"M0,0 L1000,0\"/>");
  // Rendering stored the default in the stripe itself, so the model has one single solid pattern
  // from then on.
  ASSERT_EQ(stripe.Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
}

TEST(StripeElement, NothingVisible) {
  const struct {
    const char* name;
    const wchar_t* role;
    const wchar_t* written;
  } cases[] = {
      {"the visible core: an invisible path over the base", L"visibleCore",
       L"<path trv-role=\"visibleCore\" fill=\"none\" stroke-width=\"0\" "
       L"stroke-opacity=\"0\" d=\"M0,0 L1000,0\"/>"},
      {"the role compares without case", L"VISIBLECORE",
       L"<path trv-role=\"VISIBLECORE\" fill=\"none\" stroke-width=\"0\" "
       L"stroke-opacity=\"0\" d=\"M0,0 L1000,0\"/>"},
      {"another role: nothing", L"core", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    // The only pattern is invisible, so there are no pieces to draw. The visible core still gets
    // an element that follows the base, with zero stroke width and opacity, while other roles
    // produce no text at all.
    auto stripe = Straight(1000, {Pattern(kStrpPtrn::kInvisible)});
    EXPECT_EQ(Render(scene, *stripe, c.role), c.written);
  }
}

// ---- Axis, patterns and handles ----

TEST(StripeAxis, APathOfTheBaseOrTheOffsetArcGroupInAFreeStripe) {
  Scene scene;
  auto line = Straight(1000, {});
  {
    test::SvgWriter writer;
    kParentResources parents = scene.Parents(scene.owner);
    olStrpWriter::WriteAxisSvg(*line, writer.context, parents, L"core");
    EXPECT_EQ(writer.Current(),
              L"<path trv-role=\"core\" trv-agent=\"polyArc\" d=\"M0,0 L1000,0\" fill=\"none\"/>");
  }
  const olArc base(SPoint(0, 0), SPoint(6000, 0), olArc::kStraight, SPoint());
  auto shifted =
      Stripe(std::make_unique<olOffsetArc>(base, 400.0, olOffsetArc::kDefaultRatio, 0.5), {});
  // Both calls end the chain with the free stripe and differ only at its front, so the difference
  // in the result shows that the front entry decides: a free stripe there gives the offset arc
  // group, a plain shape gives a path.
  const auto agentOf = [&](bool inFreeStripe) {
    test::SvgWriter writer;
    kParentResources parents = scene.Parents(scene.owner);
    kShape other;
    // The plain shape lives in the lambda, which is long enough because the chain pointing to it
    // is used and dropped within the same call.
    if (!inFreeStripe) parents.parents.front() = &other;
    parents.parents.push_back(&scene.owner);
    olStrpWriter::WriteAxisSvg(*shifted, writer.context, parents, L"core");
    return writer.markup.GetTagName() + L":" + writer.markup.GetAttrib(L"trv-agent");
  };
  EXPECT_EQ(agentOf(true), L"g:offsetArc");
  EXPECT_EQ(agentOf(false), L"path:polyArc");
}

TEST(StripePatterns, OneItemPerPatternWithItsDashDataForDashKinds) {
  // The solid kinds carry the default dash values of 100 and 50, yet their items have no dash
  // attributes. Circles do write them. The unknown kind 11 is named as a single solid but still
  // writes its four dash values, so the name and the dash data are decided separately.
  auto stripe = Straight(
      1000,
      {Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kSingleDash, 0.25, 120, 60, 30, 0),
       Pattern(kStrpPtrn::kDoubleSolid, 0.5), Pattern(kStrpPtrn::kCircles, 0.75, 0, 80, 0, 0, 13),
       Pattern(11, 0.9, 1, 2, 3, 4)});
  fw::XmlDocument markup;
  olStrpWriter::WritePatternsSvg(*stripe, markup);
  EXPECT_EQ(markup.GetDoc(),
            L"<patterns type=\"array\">\r\n"
            L"<item spattern=\"singlesolid\" nstartPct=\"0\" bpaintable=\"true\"/>\r\n"
            L"<item spattern=\"singledash\" nstartPct=\"0.25\" bpaintable=\"true\" "
            L"ndashLength=\"120\" ngapLength=\"60\" ninitDash=\"30\" ninitGap=\"0\"/>\r\n"
            L"<item spattern=\"doublesolid\" nstartPct=\"0.5\" bpaintable=\"true\"/>\r\n"
            L"<item spattern=\"circles\" nstartPct=\"0.75\" bpaintable=\"true\" "
            L"ndashLength=\"0\" ngapLength=\"80\" ninitDash=\"0\" ninitGap=\"0\"/>\r\n"
            L"<item spattern=\"singlesolid\" nstartPct=\"0.9\" bpaintable=\"true\" "
            L"ndashLength=\"1\" ngapLength=\"2\" ninitDash=\"3\" ninitGap=\"4\"/>\r\n"
            L"</patterns>\r\n");
}

TEST(StripePatterns, ItemsByStartAndPaintable) {
  const struct {
    const char* name;
    // The start is written with at most four decimals, so 0.123456 becomes 0.1235, without
    // trailing zeros. The cut-off at 0.999 applies to the value itself: 0.9989 is still written
    // and 0.999 is not.
    double start;
    std::uint8_t paintable;
    const wchar_t* item;
  } cases[] = {
      {"four decimals", 0.123456, 1,
       L"<item spattern=\"invisible\" nstartPct=\"0.1235\" bpaintable=\"true\"/>"},
      {"not paintable", 0.5, 0,
       L"<item spattern=\"invisible\" nstartPct=\"0.5\" bpaintable=\"false\"/>"},
      {"just below 0.999", 0.9989, 1,
       L"<item spattern=\"invisible\" nstartPct=\"0.9989\" bpaintable=\"true\"/>"},
      {"from 0.999 on: no item", 0.999, 1, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kStrpPtrn pattern = Pattern(kStrpPtrn::kInvisible, c.start);
    pattern.paintable = c.paintable;
    fw::XmlDocument markup;
    olStrpWriter::WritePatternItem(pattern, markup);
    // Only the line end after the item is removed, which also makes the skipped item compare equal
    // to an empty text.
    EXPECT_EQ(fw::TrimRight(markup.GetDoc()), c.item);
  }
}

TEST(StripeHandles, OneItemPerBoundaryBetweenPaintablePatterns) {
  auto stripe = Straight(
      1000, {Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kSingleDash, 0.25),
             Pattern(kStrpPtrn::kDoubleSolid, 0.5), Pattern(kStrpPtrn::kSingleSolid, 0.75)});
  // The pattern at 0.5 is not paintable: no handle on either of its boundaries.
  kSPArray patterns = stripe->Qry_Patterns();
  // Boundaries lie at 0.25, 0.5 and 0.75. The last two touch this pattern, so only the one at 0.25
  // remains, which is point 250,0 on the base of 1000 and has index 1, the pattern that starts
  // there.
  patterns.At(2).paintable = 0;
  stripe->ReplacePatterns(patterns);
  fw::XmlDocument markup;
  markup.AddElem(L"handles");
  // The handle writer adds items to the current element and no wrapper of its own, so the caller
  // opens the list first and steps out again afterwards.
  markup.IntoElem();
  olStrpWriter::WriteHandlesSvg(*stripe, markup, 7, L"primary");
  markup.OutOfElem();
  EXPECT_EQ(markup.GetDoc(),
            L"<handles>\r\n"
            L"<item nidStripe=\"7\" sstripePart=\"primary\" nidHandle=\"12\" nindex=\"1\" "
            L"sptRef=\"250,0\" sptHandle=\"250,0\" ntangent=\"0\" "
            L"spathConstraint=\"M0,0 L1000,0\"/>\r\n"
            L"</handles>\r\n");
}

TEST(StripeHandles, TangentInWholeDegrees) {
  const struct {
    const char* name;
    // The angle is folded into one turn before rounding, so minus a quarter turn reads 270. The
    // rounded value is folded too: 2 pi - 0.001 is about 359.94 degrees, rounds to 360 and is
    // written as 0. Exact halves go down, 10.5 to 10.
    double radians;
    // One radian is about 57.3 degrees, hence 57 after up to three whole turns are taken off or
    // added. An angle that needs a fourth turn yields 0 in either direction, so callers should
    // pass angles within that range.
    std::int32_t degrees;
  } cases[] = {
      {"0", 0.0, 0},
      {"a quarter turn", std::numbers::pi / 2, 90},
      {"minus a quarter turn", -std::numbers::pi / 2, 270},
      {"just below a full turn", 2 * std::numbers::pi - 0.001, 0},
      {"just above 0", 0.008, 0},
      {"one degree", 0.017453293, 1},
      {"half a degree over 10 rounds toward zero", 10.5 * 0.017453293, 10},
      {"359.6 degrees rounds to 360, written 0", 359.6 * 0.017453293, 0},
      {"three turns back", -3 * 6.28318531 + 1.0, 57},
      {"four turns back: 0", -4 * 6.28318531 + 1.0, 0},
      {"three turns on", 3 * 6.28318531 + 1.0, 57},
      {"four turns on: 0", 4 * 6.28318531 + 1.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(olStrpWriter::WholeDegrees(c.radians), c.degrees);
  }
}

TEST(StripeHandles, ATurnedStripeWritesItsDirection) {
  // The line runs from y 1000 down to 0, so its direction is minus a quarter turn, written as 270.
  // The boundary at 0.5 falls halfway, at 0,500.
  auto stripe = Stripe(std::make_unique<olLn>(SPoint(0, 1000), SPoint(0, 0)),
                       {Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kSingleDash, 0.5)});
  fw::XmlDocument markup;
  markup.AddElem(L"handles");
  markup.IntoElem();
  olStrpWriter::WriteHandlesSvg(*stripe, markup, 0, L"primary");
  markup.OutOfElem();
  Tree tree(markup.GetDoc());
  EXPECT_EQ(tree.At(L"/handles/item", L"ntangent"), L"270");
  EXPECT_EQ(tree.At(L"/handles/item", L"sptRef"), L"0,500");
}

// ---- The free stripe ----

struct FreeStripeScene : Scene {
  // Unlike the helper for plain stripes, this installs the list even when it is empty. The weight
  // belongs to this stripe and not to the base scene's owner, since it is the stripe's own weight
  // that sets its width.
  explicit FreeStripeScene(std::vector<kStrpPtrn> patterns, std::uint16_t weight = 10)
      : stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0))) {
    kSPArray list;
    for (const kStrpPtrn& pattern : patterns) list.Add(pattern);
    stripe.Stripe().ReplacePatterns(list);
    stripe.GetStyle().SetLineWeight(weight);
  }
  // The stripe itself is the chain's only parent here. Rendering may extend the chain for the
  // parts it writes, but has to restore it, because a leftover entry would be seen by whatever is
  // rendered next with the same parents.
  std::wstring Write(LRect& extents) {
    test::LayerWriter writer;
    kParentResources parents = Parents(stripe);
    plotvane::RenderSvg(stripe, writer.context, parents, extents);
    EXPECT_EQ(parents.parents.size(), 1u) << "the chain is as it was";
    return writer.Finish();
  }
  kFrStrp stripe;
};

TEST(FreeStripeWriter, NothingWithoutAVisiblePattern) {
  const struct {
    const char* name;
    std::vector<kStrpPtrn> patterns;
  } cases[] = {
      {"all invisible", {Pattern(kStrpPtrn::kInvisible), Pattern(kStrpPtrn::kInvisible, 0.5)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeStripeScene scene(c.patterns);
    // Distinct values make any write to the extents visible; a stripe that draws nothing must
    // leave the caller's rectangle alone.
    LRect extents{1, 2, 3, 4};
    EXPECT_EQ(scene.Write(extents), L"<g trv-agent=\"layer\"/>\r\n");
    EXPECT_EQ(extents, (LRect{1, 2, 3, 4}));
  }
  // A stripe without any pattern.
  Scene scene;
  // A plain stripe rendered as an element receives a default solid pattern, but a free stripe
  // without patterns writes nothing, leaving just the empty layer group.
  kFrStrp bare{olStrp()};
  ASSERT_TRUE(bare.Stripe().Qry_Patterns().Empty());
  test::LayerWriter writer;
  kParentResources parents = scene.Parents(bare);
  LRect extents;
  plotvane::RenderSvg(bare, writer.context, parents, extents);
  EXPECT_EQ(writer.Finish(), L"<g trv-agent=\"layer\"/>\r\n");
  EXPECT_EQ(extents, LRect{});
}

TEST(FreeStripeWriter, GroupMetadataAxisAndStripe) {
  FreeStripeScene scene({Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kSingleDash, 0.5)});
  LRect extents;
  const std::wstring written = scene.Write(extents);
  // The extents reported to the caller are the shape's own bounding rectangle.
  EXPECT_EQ(extents, scene.stripe.Qry_BoundRect());
  Tree tree(written);
  EXPECT_EQ(tree.At(L"/g/g", L"trv-agent"), L"freeStripe");
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"metadata", L"path:core", L"path:visibleCore"}));
  EXPECT_EQ(tree.Children(L"/g/g/metadata"), (std::vector<std::wstring>{L"patterns", L"handles"}));
  EXPECT_EQ(tree.At(L"/g/g/metadata/patterns", L"type"), L"array");
  EXPECT_EQ(tree.At(L"/g/g/metadata/patterns/item", L"spattern"), L"singlesolid");
  EXPECT_EQ(tree.At(L"/g/g/metadata/handles", L"type"), L"array");
  EXPECT_EQ(tree.At(L"/g/g/metadata/handles/item", L"nidStripe"), L"0");
  EXPECT_EQ(tree.At(L"/g/g/metadata/handles/item", L"sstripePart"), L"primary");
  // The second pattern starts at 0.5 of a length of 1000, so the single boundary handle sits at
  // 500.
  EXPECT_EQ(tree.At(L"/g/g/metadata/handles/item", L"sptRef"), L"500,0");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"trv-agent"), L"polyArc");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"class"), L"trv-selection-line");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"fill"), L"none");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"stroke-linecap"), L"butt");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"d"), L"M0,0 L1000,0");
  // Width 15 (weight 10): dashes stop 30 before the end.
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"d"),
            L"M0,0 L500,0 M500,0 L600,0 M650,0 L750,0 M800,0 L900,0 M950,0 L1000,0");
  // Writing again gives the same text.
  LRect again;
  // Guards against rendering leaving something behind in the stripe that would change a later
  // write, such as an added pattern or width.
  EXPECT_EQ(scene.Write(again), written);
}

TEST(FreeStripeWriter, StripeWidthIsThreeTimesHalfTheLineWeight) {
  const struct {
    const char* name;
    // The halving is in whole numbers, so 10 and 11 both give 5 and a width of 15. Each side then
    // lies at 7, the fraction of 7.5 being dropped on both sides. Weight 40 gives 20, then 60, and
    // sides at 30. The spacing of 20 is used only when no width or gap is given: a width of 15 is
    // not raised to it.
    std::uint16_t weight;
    const wchar_t* path;
  } cases[] = {
      {"weight 10: 15", 10, L"M0,7 L1000,7 M0,-7 L1000,-7"},
      {"weight 11: 15", 11, L"M0,7 L1000,7 M0,-7 L1000,-7"},
      {"weight 40: 60", 40, L"M0,30 L1000,30 M0,-30 L1000,-30"},
      {"weight 0: the stripe's own width (none: 20 apart)", 0, L"M0,10 L1000,10 M0,-10 L1000,-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeStripeScene scene({Pattern(kStrpPtrn::kDoubleSolid)}, c.weight);
    LRect extents;
    Tree tree(scene.Write(extents));
    EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"d"), c.path);
    // The width from the line weight applies to the written output only; storing it in the stripe
    // would change the model merely by exporting it.
    EXPECT_EQ(scene.stripe.Stripe().Qry_PixelWidth(), 0) << "the model keeps its own width";
  }
}

TEST(FreeStripeWriter, MetricKeys) {
  FreeStripeScene scene(
      {Pattern(kStrpPtrn::kSingleSolid), Pattern(kStrpPtrn::kDoubleDash, 0.3), Pattern(12, 0.6)});
  std::vector<std::wstring> keys;
  plotvane::Qry_MetricKeys(scene.stripe, keys);
  std::vector<std::wstring> expected;
  // The free stripe's keys build on the general shape keys, with the first one replaced by its
  // own. Taking that base from the shape writer keeps this test valid when the general keys
  // change, as long as there is at least one.
  plotvane::kShapeWriter().Qry_MetricKeys(scene.stripe, expected);
  expected.front() = L"/*/freestripe";
  // The appended order matters, since the lists are compared whole: the line profile, the number
  // of patterns (three here), then one key per pattern in stripe order. Repeats are kept, and the
  // unknown kind 12 counts as a single solid, so that key appears twice.
  expected.insert(expected.end(),
                  {L"/*/freestripe/profile/line", L"/*/freestripe/basepatterns/n3",
                   L"/*/freestripe/pattern/singlesolid", L"/*/freestripe/pattern/doubledash",
                   L"/*/freestripe/pattern/singlesolid"});
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(plotvane::Qry_SvgType(scene.stripe), L"freestripe");
}

}  // namespace
}  // namespace plotvane_stripe_writer_test
