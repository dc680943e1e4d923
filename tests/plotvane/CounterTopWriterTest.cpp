// Counter tops as SVG: the group with its section widths and treated corners as metadata, the
// centre-line core path, the outline with the counter top's agent and the selection line; an
// empty counter top; the wall alignment of a counter top placed directly in a "Symbol" layer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/CounterTopWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "shapes/structures/CtrTop.h"
#include "SvgWriterFixture.h"

namespace plotvane_counter_top_writer_test {
namespace {

constexpr double kPi = std::numbers::pi;

// The lines of the layer group around the counter top's group, as the document writes them.
std::wstring Layer(std::initializer_list<const wchar_t*> lines) {
  // Each expected line ends in its own CRLF and has no indentation. The tests compare the whole
  // text, so a changed attribute order or line break fails them just as a wrong coordinate does.
  std::wstring text = L"<g trv-agent=\"layer\">\r\n";
  for (const wchar_t* line : lines) text += std::wstring(line) + L"\r\n";
  return text + L"</g>\r\n";
}

// The part of the selection path that follows its d attribute. Adjacent raw literals join into one
// string; the tests put the path data, which differs by shape, in front.
constexpr const wchar_t* kSelection =
    LR"(stroke-opacity="0" stroke-dasharray="none" class="trv-selection-line" )"
    LR"(stroke-linecap="butt" fill="none"/>)";

class CounterTopWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { plotvane::PrepareLibraryOnce(); }

  // Each call builds a new writer and new resources, so one counter top can be written repeatedly
  // within a test. The depth is how often the counter top is pushed on the parent chain: 1 stands
  // for a shape directly in its layer, 2 for one nested in a composite.
  std::wstring Write(kCtrTop& top, kLayer& layer, int depth = 1) {
    test::LayerWriter out;
    kParentResources parents;
    parents.drawing = &drawing_;
    parents.layer = &layer;
    for (int i = 0; i < depth; ++i) parents.parents.push_back(&top);
    LRect extents;
    plotvane::RenderSvg(top, out.context, parents, extents);
    return out.Finish();
  }

  kDrawing drawing_{L"Scene", kScale()};
  kLayer main_{L"Main"};
  // The lower-case name makes the alignment test cover the case-insensitive match as well.
  kLayer symbol_{L"symbol"};
};

TEST_F(CounterTopWriterTest, AnEmptyCounterTop) {
  kCtrTop top;
  top.Rebuild();
  const std::wstring selection =
      std::wstring(LR"(<path trv-role="selectable" trv-agent="polyArc" d="" )") + kSelection;
  // Without sections the core and selection paths stay in the group with empty data, while the
  // outline path and the corners list are left out.
  EXPECT_EQ(Write(top, main_),
            Layer({LR"(<g trv-agent="counterTop" stroke-width="0">)",
                   LR"(<metadata nversion="1" sstrokePattern="solid">)",
                   LR"(<counterSegments type="array"/>)", L"</metadata>",
                   LR"(<path trv-role="core" trv-agent="polyArc" fill="none" stroke-width="0" )"
                   LR"(stroke-opacity="0" d=""/>)",
                   selection.c_str(), L"</g>"}));
}

TEST_F(CounterTopWriterTest, AnLWithRoundAndAngledCorners) {
  kCtrTop top;
  top.AddSection(1440.0, 600.0, 0.0);
  top.AddSection(1000.0, 500.0, kPi / 2);
  // Corner numbers count the vertices of one side from the start, and kRightSide shifts them to
  // the other side. Number 2 is the left side's end at (1190, 1000), written as p2; kRightSide + 0
  // is the right side's start at (0, -300), written as n0.
  top.SetCorner(2, kCtrTop::kStyleRound, 240);
  top.SetCorner(kCtrTop::kRightSide + 0, kCtrTop::kStyleAngle, 120);
  // Beyond the side's last vertex: not listed.
  top.SetCorner(7, kCtrTop::kStyleRound, 10);
  top.Rebuild();
  const std::wstring selection =
      std::wstring(
          LR"(<path trv-role="selectable" trv-agent="polyArc" d="M0,0 L1440,0 L1440,1000" )") +
      kSelection;
  // The outline lies half a width off the core: 300 for the first section, 250 for the second,
  // hence the inner corner at x = 1440 - 250 = 1190. The round corner starts 240 before the end,
  // at y = 760, and ends at x = 1190 + 240 = 1430. The angled one cuts from (120, -300) to (0,
  // -180).
  EXPECT_EQ(
      Write(top, main_),
      Layer({LR"(<g trv-agent="counterTop" stroke-width="0">)",
             LR"(<metadata nversion="1" sstrokePattern="solid">)",
             LR"(<counterSegments type="array">)", LR"(<item nwidth="600.00"/>)",
             LR"(<item nwidth="500.00"/>)", L"</counterSegments>", LR"(<corners type="array">)",
             LR"(<item scornerId="p2" nsetback="240.00" brounded="true"/>)",
             LR"(<item scornerId="n0" nsetback="120.00" brounded="false"/>)", L"</corners>",
             L"</metadata>",
             LR"(<path trv-role="core" trv-agent="polyArc" fill="none" stroke-width="0" )"
             LR"(stroke-opacity="0" d="M0,0 L1440,0 L1440,1000"/>)",
             LR"(<path trv-role="riraPath" trv-agent="polyArc" d="M0,300 L1190,300 L1190,760 )"
             LR"(A240,240 0 0 0 1430,1000 L1690,1000 L1690,-300 L120,-300 L0,-180 L0,300 z"/>)",
             selection.c_str(), L"</g>"}));
}

TEST_F(CounterTopWriterTest, WallAlignmentOnlyDirectlyInASymbolLayer) {
  kCtrTop top;
  top.AddSection(1000.0, 600.0, 0.0);
  top.SetProperty(13, L"left");
  top.Rebuild();
  // The four documents compared here differ in the metadata line alone, so the alignment must
  // leave the geometry as it is.
  const auto expected = [](const wchar_t* metadata) {
    const std::wstring selection =
        std::wstring(LR"(<path trv-role="selectable" trv-agent="polyArc" d="M0,0 L1000,0" )") +
        kSelection;
    return Layer({LR"(<g trv-agent="counterTop" stroke-width="0">)", metadata,
                  LR"(<counterSegments type="array">)", LR"(<item nwidth="600.00"/>)",
                  L"</counterSegments>", L"</metadata>",
                  LR"(<path trv-role="core" trv-agent="polyArc" fill="none" stroke-width="0" )"
                  LR"(stroke-opacity="0" d="M0,0 L1000,0"/>)",
                  LR"(<path trv-role="riraPath" trv-agent="polyArc" )"
                  LR"(d="M0,300 L1000,300 L1000,-300 L0,-300 L0,300 z"/>)",
                  selection.c_str(), L"</g>"});
  };
  const wchar_t* aligned =
      LR"(<metadata nversion="1" ssymbolAlign="wall" ssymbolAlignInfo="left" )"
      LR"(sstrokePattern="solid">)";
  const wchar_t* plain = LR"(<metadata nversion="1" sstrokePattern="solid">)";
  // Directly in a layer named "Symbol" in any case.
  EXPECT_EQ(Write(top, symbol_), expected(aligned));
  // Nested in a composite shape, in another layer, or without the property: none.
  EXPECT_EQ(Write(top, symbol_, 2), expected(plain));
  EXPECT_EQ(Write(top, main_), expected(plain));
  // No Rebuild follows, so the change must show up on the next write by itself; an empty value
  // drops both alignment attributes.
  top.SetProperty(13, L"");
  EXPECT_EQ(Write(top, symbol_), expected(plain));
}

}  // namespace
}  // namespace plotvane_counter_top_writer_test
