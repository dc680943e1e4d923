// Callouts as SVG: the group's children and metadata by note style, the leader trimmed by the
// arrow, the note rectangle fitted to the written text and turned about the leader's end, its
// fill, the note of an empty text, the extents, the metric keys, and that writing twice gives
// the same text and leaves the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriters.h"
#include "plotvane/TextWriter.h"
#include "shapes/linear/Callout.h"
#include "support/LogFonts.h"
#include "support/ObjectRecord.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_callout_writer_test {
namespace {

using Tree = test::SvgTree;

constexpr std::int32_t kWeight = 8;  // half of it inflates the note
constexpr std::int32_t kHalf = kWeight / 2;

struct Scene {
  Scene() { plotvane::PrepareLibraryOnce(); }

  // The chain stores addresses of the scene's drawing and layer and of the shape, so all of them
  // must outlive the returned value.
  kParentResources Parents(kShape& shape) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&shape);
    return parents;
  }

  // The callout's group as written under the layer, and the extents it grew.
  std::wstring Write(kCallout& callout, LRect* grown = nullptr) {
    test::SvgWriter writer;
    kParentResources parents = Parents(callout);
    LRect extents;
    plotvane::RenderSvg(callout, writer.context, parents, extents);
    if (grown != nullptr) *grown = extents;
    // The text is read without an enclosing layer group, which is why the paths in these tests
    // start at the callout's own "/g".
    return writer.Current();
  }

  // As the first member, the scope is in force while the drawing and layer are constructed and is
  // released after them.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer{L"Layer"};
};

// A callout from the anchor (0, 0) to the note at (1000, 500).
std::unique_ptr<kCallout> Callout(std::uint16_t style = kCallout::kStyleBoxed,
                                  const std::wstring& text = L"Exit B") {
  auto callout = std::make_unique<kCallout>(olLn(SPoint(0, 0), SPoint(1000, 500)));
  callout->GetStyle().SetLineWeight(kWeight);
  callout->GetStyle().SetFillColor(viColor(viColor::kWhite, 0), ksFill::kSolid);
  callout->SetNoteStyle(style);
  // An empty text leaves the style without the text node and font set here. The test of the empty
  // note adds its own node.
  if (!text.empty()) {
    ksText* node = callout->GetStyle().GetOrAddText(test::ArialFont(200), 1, 1);
    node->SetText(text);
    node->SetFont(test::ArialFont(200));
  }
  return callout;
}

const std::wstring kRect = L"/g/rect[@trv-role='calloutRect']";
const std::wstring kUnderline = L"/g/line[@trv-role='calloutUnderline']";

// The frame and the underline are written for each style, and a style hides one by giving it
// stroke width and opacity 0. The list of children is therefore the same throughout, and anything
// that looks elements up by role can count on finding them.
TEST(CalloutWriter, StylesShowTheFrameOrTheUnderline) {
  const struct {
    const char* name;
    std::uint16_t style;
    const wchar_t* type;
    bool frame;
    bool underline;
  } cases[] = {
      {"box", kCallout::kStyleBoxed, L"box", true, false},
      {"underline", kCallout::kStyleUnderlined, L"underline", false, true},
      {"bare: a filled box without a frame", kCallout::kStyleNoOutline, L"bare", false, false},
      {"type 2: no name, nothing stroked", 2, L"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto callout = Callout(c.style);
    // The arrow sits at the anchor end, which gives the startTerminator group at the end of the
    // list and the "startOnly" type.
    callout->SetArrow(lnTerm::kArrow, 200);
    Tree tree(scene.Write(*callout));
    EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"callout");
    EXPECT_EQ(tree.At(L"/g/metadata", L"scalloutType"), c.type);
    EXPECT_EQ(tree.Children(),
              (std::vector<std::wstring>{L"metadata", L"line:visibleCore", L"line:core",
                                         L"rect:calloutRect", L"line:calloutUnderline", L"g:text",
                                         L"g:startTerminator"}));
    // "(none)" means the attribute is absent, so a visible frame takes its stroke from elsewhere
    // and only a hidden one overrides it.
    EXPECT_EQ(tree.At(kRect, L"stroke-width"), c.frame ? L"(none)" : L"0");
    EXPECT_EQ(tree.At(kRect, L"stroke-opacity"), c.frame ? L"(none)" : L"0");
    EXPECT_EQ(tree.At(kUnderline, L"stroke-width"), c.underline ? L"(none)" : L"0");
    EXPECT_EQ(tree.At(kUnderline, L"stroke-opacity"), c.underline ? L"(none)" : L"0");
    EXPECT_EQ(tree.At(kRect, L"fill"), L"#FFFFFF");
    EXPECT_EQ(tree.At(L"/g/line[@trv-role='core']", L"class"), L"trv-selection-line");
    EXPECT_EQ(tree.At(L"/g/metadata", L"sterminatorType"), L"startOnly");
    EXPECT_EQ(tree.At(L"/g/metadata", L"nversion"), L"1");
  }
}

// Only the visible line is shortened, and it starts where the arrow ends. With a length of 200 a
// barred arrow moves x1 to 100 and the other two kinds to 200. A leader of 150 is shorter than its
// arrow, so it is left at 0 and does not turn back on itself.
TEST(CalloutWriter, ArrowTrimsTheVisibleLeader) {
  const struct {
    const char* name;
    std::uint8_t kind;
    SPoint note;
    const wchar_t* x1;  // of the visible core
  } cases[] = {
      {"no arrow", lnTerm::kNone, SPoint(1000, 0), L"0px"},
      {"barred arrow: half its length", lnTerm::kArrowBar, SPoint(1000, 0), L"100px"},
      {"simple arrow: its length", lnTerm::kArrow, SPoint(1000, 0), L"200px"},
      {"barbed arrow: its length", lnTerm::kArrowBarbed, SPoint(1000, 0), L"200px"},
      {"a leader the arrow swallows stays whole", lnTerm::kArrow, SPoint(150, 0), L"0px"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto callout = Callout();
    // The leaders are horizontal, so the whole trim shows in x1 and needs no rounding along a
    // slope.
    callout->SetLeader(SPoint(0, 0), c.note);
    callout->SetArrow(c.kind, 200);
    Tree tree(scene.Write(*callout));
    const std::wstring visible = L"/g/line[@trv-role='visibleCore']";
    EXPECT_EQ(tree.At(visible, L"x1"), c.x1);
    EXPECT_EQ(tree.At(visible, L"x2"), std::to_wstring(c.note.x) + L"px");
    // The second line keeps the full leader whatever the arrow takes away, so selecting the
    // callout still works right up to the anchor.
    EXPECT_EQ(tree.At(L"/g/line[@trv-role='core']", L"x1"), L"0px");
    EXPECT_EQ(tree.At(L"/g/g[@trv-role='startTerminator']", L"trv-agent"),
              c.kind == lnTerm::kNone ? L"(no element)" : L"terminator");
  }
}

TEST(CalloutWriter, NoteFollowsTheWrittenText) {
  Scene scene;
  auto callout = Callout();
  Tree tree(scene.Write(*callout));
  const std::wstring text = L"/g/g[@trv-agent='text']/text";
  const int length = tree.Int(text, L"textLength");
  // Without any measured length the sums below would describe an empty box, so the test stops
  // here.
  ASSERT_GT(length, 0);
  // The label box's spacing, as the writer measures it (with the margin it sets to 0).
  ksText style = *callout->GetStyle().Qry_Text();
  style.MarginPts = 0;
  std::int32_t spacing = 0;
  const LRect label = plotvane::ksTextWriter::Qry_LabelRect(style, SPoint(1000, 500), &spacing);
  ASSERT_GT(spacing, 0);
  // The width comes from the length actually written, plus two spacings and half the line weight
  // on each side. For a length of 400 and a spacing of 10, left is 1000 - 200 - 20 - 4 = 776 and
  // right is 1224, so the width is 448. The halving drops a remainder, so a length of 401 gives
  // the same box.
  const int left = 1000 - length / 2 - 2 * spacing - kHalf;
  const int right = 1000 + length / 2 + 2 * spacing + kHalf;
  EXPECT_EQ(tree.Int(kRect, L"width"), right - left);
  // The height, unlike the width, is taken from the label box, grown by half the line weight at
  // the top and bottom.
  EXPECT_EQ(tree.Int(kRect, L"height"), label.top - label.bottom + 2 * kHalf);
  // The corner radius is a quarter of the final height, rounded down: a box 210 high gets 52.
  EXPECT_EQ(tree.At(kRect, L"rx"),
            std::to_wstring((label.top - label.bottom + 2 * kHalf) / 4) + L"px");
  EXPECT_EQ(tree.At(kRect, L"ry"), tree.At(kRect, L"rx"));
  EXPECT_EQ(tree.At(text, L"text-anchor"), L"start");
  // The text is anchored at its start, so x is the left end of a run centred on the leader's end.
  EXPECT_EQ(tree.At(text, L"x"), std::to_wstring(1000 - length / 2) + L"px");
  // The underline runs along the bottom edge.
  EXPECT_EQ(tree.At(kUnderline, L"x1"), std::to_wstring(left) + L"px");
  EXPECT_EQ(tree.At(kUnderline, L"x2"), std::to_wstring(right) + L"px");
  EXPECT_EQ(tree.At(kUnderline, L"y1"), tree.At(kUnderline, L"y2"));
}

TEST(CalloutWriter, EmptyTextGetsTheNewNoteBoxAndNoTextGroup) {
  Scene scene;
  auto callout = Callout(kCallout::kStyleBoxed, L"");
  ksText* node = callout->GetStyle().GetOrAddText(test::ArialFont(200), 1, 1);
  // The node has a font but no text. The font has to match the one measured below, or the widths
  // would differ.
  node->SetFont(test::ArialFont(200));
  Tree tree(scene.Write(*callout));
  EXPECT_EQ(tree.Children(),
            (std::vector<std::wstring>{L"metadata", L"line:visibleCore", L"line:core",
                                       L"rect:calloutRect", L"line:calloutUnderline"}));
  ksText style = *node;
  style.MarginPts = 0;
  // The placeholder only gives the box its size and is not written, as the missing text group
  // shows. With no written length to go by, the width is that of the whole label box.
  style.TheText = L"(new note)";
  const LRect label = plotvane::ksTextWriter::Qry_LabelRect(style, SPoint(1000, 500), nullptr);
  EXPECT_EQ(tree.Int(kRect, L"width"), label.right - label.left + 2 * kHalf);
  // A box measured from the empty string would also pass a loose comparison, so this bound makes
  // sure the placeholder has really been measured.
  EXPECT_GT(label.right - label.left, 1000);
}

TEST(CalloutWriter, NoteTurnsAboutTheLeadersEnd) {
  for (const double angle : {0.0, std::numbers::pi / 2}) {
    SCOPED_TRACE(angle);
    Scene scene;
    auto unturned = Callout(kCallout::kStyleUnderlined);
    // The same callout is written without a turn first, which gives the corner to rotate without
    // repeating the note's measurements here.
    Tree flat(scene.Write(*unturned));
    auto callout = Callout(kCallout::kStyleUnderlined);
    callout->SetNoteAngle(angle);
    Tree tree(scene.Write(*callout));
    // The unturned bottom-left corner (l, b), turned about (1000, 500).
    const int l = flat.Int(kUnderline, L"x1");
    const int b = flat.Int(kUnderline, L"y1");
    // A quarter turn takes an offset (dx, dy) from the leader's end to (-dy, dx). A corner at
    // (600, 400) has the offset (-400, -100) and lands on (1100, 100).
    const int x = angle == 0.0 ? l : 1000 - (b - 500);
    const int y = angle == 0.0 ? b : 500 + (l - 1000);
    // The turned coordinates are rounded to whole units, hence the tolerance of 1.
    EXPECT_NEAR(tree.Int(kUnderline, L"x1"), x, 1);
    EXPECT_NEAR(tree.Int(kUnderline, L"y1"), y, 1);
    // The underline is written with its end points already turned, while the rectangle keeps its
    // upright coordinates and carries a transform.
    EXPECT_EQ(tree.At(kRect, L"transform") == L"(none)", angle == 0.0);
  }
}

// The colour under key 0 comes first, then the one under key 2, then transparent. The first row
// sets both and expects the red of key 0, which proves the order.
TEST(CalloutWriter, NoteFillByColourKeys) {
  const struct {
    const char* name;
    bool fillKey;
    bool gradientKey;
    const wchar_t* fill;
  } cases[] = {
      {"fill colour", true, true, L"#FF0000"},
      {"first gradient colour", false, true, L"#0000FF"},
      {"neither: transparent", false, false, L"transparent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto callout = Callout();
    ksFill* fill = callout->GetStyle().Qry_Fill();
    ASSERT_NE(fill, nullptr);
    // Callout() has already set a white fill, so both keys are cleared first. Otherwise the later
    // rows would find that white under key 0.
    fill->RemoveColor(0);
    fill->RemoveColor(2);
    // Colour values hold red in the low byte, so 0x0000FF is written as #FF0000 and 0xFF0000 as
    // #0000FF.
    if (c.fillKey) fill->ColorAt(0) = viColor(0x0000FF, 0);
    if (c.gradientKey) fill->ColorAt(2) = viColor(0xFF0000, 0);
    Tree tree(scene.Write(*callout));
    EXPECT_EQ(tree.At(kRect, L"fill"), c.fill);
  }
}

TEST(CalloutWriter, ExtentsAndMetricKeys) {
  Scene scene;
  auto callout = Callout();
  LRect grown;
  scene.Write(*callout, &grown);
  LRect bound = callout->Qry_BoundRect();
  // Unlike an articulated symbol, a callout does grow the caller's extents, at least to its
  // bounding rectangle on the sides checked here.
  EXPECT_LE(grown.left, bound.left);
  EXPECT_GE(grown.top, bound.top);
  // The extent rectangle holds the note's label box; turned a quarter, it stands upright.
  kParentResources parents = scene.Parents(*callout);
  const LRect flat = plotvane::Qry_ExtentRect(*callout, parents);
  // The leader ends at x = 1000, so passing 1200 shows that the note's box is counted and not just
  // the line.
  EXPECT_GT(flat.right, 1000 + 200);
  callout->SetNoteAngle(std::numbers::pi / 2);
  const LRect turned = plotvane::Qry_ExtentRect(*callout, parents);
  EXPECT_GT(turned.top - 500, flat.top - 500);
  const struct {
    std::uint16_t style;
    const wchar_t* key;
  } styles[] = {{0, L"/*/callout/style/box"},
                {1, L"/*/callout/style/underline"},
                {3, L"/*/callout/style/bare"},
                {2, nullptr}};
  for (const auto& s : styles) {
    SCOPED_TRACE(s.style);
    callout->SetNoteStyle(s.style);
    std::vector<std::wstring> keys;
    plotvane::Qry_MetricKeys(*callout, keys);
    std::vector<std::wstring> expected;
    // The expected list starts from the general shape writer's keys, so it follows any change made
    // there. The callout differs only in its first key and in one style key at the end, which
    // style 2 does not have.
    plotvane::kShapeWriter().Qry_MetricKeys(*callout, expected);
    expected.front() = L"/*/callout";
    if (s.key != nullptr) expected.push_back(s.key);
    EXPECT_EQ(keys, expected);
  }
  EXPECT_EQ(plotvane::Qry_SvgType(*callout), L"callout");
}

TEST(CalloutWriter, WritingTwiceGivesTheSameTextAndLeavesTheRecord) {
  Scene scene;
  auto callout = Callout(kCallout::kStyleUnderlined);
  // The arrow, the angle and the underline are set so that trimming and turning both run, as
  // either could leave altered values behind in the callout.
  callout->SetArrow(lnTerm::kArrowBar, 120);
  callout->SetNoteAngle(0.5);
  // The record is taken before the first write, so a change made by either write shows up in the
  // last comparison, even one that leaves the text the same.
  const std::vector<std::uint8_t> record = test::WriteObjectRecord(*callout);
  const std::wstring first = scene.Write(*callout);
  EXPECT_EQ(scene.Write(*callout), first);
  EXPECT_EQ(test::WriteObjectRecord(*callout), record);
}

}  // namespace
}  // namespace plotvane_callout_writer_test
