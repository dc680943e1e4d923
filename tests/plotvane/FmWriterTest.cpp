// Field measurements as SVG: the triangulation network with its point description, reference
// points and located markers sized from the extents; the station line's metadata, baseline,
// marks, labels and the grid alignment of the last line of a layer; the output passes xmllint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/FmWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "GoldenFile.h"
#include "TestTreePaths.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "SvgWriterFixture.h"

namespace plotvane_fm_writer_test {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

bool Has(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

class FmWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { plotvane::PrepareLibraryOnce(); }

  // Renders one shape on its own, with the drawing, the layer and the shape itself set as parents.
  // The layer matters: a station line's grid alignment depends on its place in it. The extents are
  // a copy, so each call starts from the box its caller gave.
  std::wstring Write(kShape& shape, kLayer& layer, LRect extents) {
    test::LayerWriter out;
    kParentResources parents;
    parents.drawing = &drawing_;
    parents.layer = &layer;
    parents.parents.push_back(&shape);
    plotvane::RenderSvg(shape, out.context, parents, extents);
    return out.Finish();
  }
  void ExpectWellFormed(const std::wstring& svg) {
    const std::string path = (tree_.Root() / "out.xml").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before xmllint opens it.
    std::ofstream(path) << fw::WideToUtf8(svg);
    EXPECT_TRUE(test::XmlLintAccepts(path));
  }

  // Metres, 1440 units per metre.
  kDrawing drawing_{L"Scene", kScale(kScale::kPaperInch, kScale::kRealMetre, 100.0, 1440)};
  // Shapes written with this layer are not members of it. A station line is therefore not its last
  // line, and the metadata test expects balignToGrid to be false.
  kLayer main_{L"Main"};
  test::TempTree tree_;
};

TEST_F(FmWriterTest, ANetworkIsSizedFromTheExtentsAndDescribesItsPoints) {
  // The network is created with its first reference point and the others are added after it.
  // Markers name points by number starting at 1, so 1 and 2 are A and B, which lie 3600 units or
  // 2.5 m apart.
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(100, 200)),
                                          drawing_.Qry_Scale());
  net->AddRefPt(std::make_unique<kRefPt>(SPoint(3700, 200)));
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  points[0]->SetName(L"A");
  points[1]->SetName(L"B");
  // Distances are given in metres and written in units: 1.5 becomes 2160 and 2.0 becomes 2880.
  // Without the left-side flag sdirection is 2; the next marker sets the flag and gets 1.
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 1.5, 2.0, L"1", L"shoe"));
  auto left = std::make_unique<kMarkerTrPt>(1, 2, 1.5, 2.0, L"2");
  left->SetMarkerFlags(kMarkerTrPt::kFlagLeftSide);
  net->AddMarker(std::move(left));
  // Refers to a point that is not there: no item, no group.
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 9, 2.5, 2.5, L"3"));
  // Both points exist, so this marker is listed in the metadata, yet it has no position that can
  // be drawn. The checks expect its item but no label.
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 2.5, 0.0, L"4"));
  // Text, circle and crosshair sizes follow from this box of 22000 by 11000 and not from the
  // network. The station line test uses a box a tenth of the size and gets font size 20 where this
  // one gets 200.
  const std::wstring svg = Write(*net, main_, LRect{0, 11000, 22000, 0});
  EXPECT_TRUE(Has(svg, LR"(trv-role="triangNetBaseShape" trv-agent="triangulationNetwork")"));
  EXPECT_TRUE(Has(svg, LR"(font-size="200")"));
  EXPECT_TRUE(Has(svg, LR"(nversion="2")"));
  EXPECT_TRUE(Has(svg, LR"(<item sptRef="100,200" srefPtLabel="A"/>)"));
  EXPECT_TRUE(Has(
      svg,
      LR"(<item sid="1" sdescription="shoe" spt1="A" spt2="B" ndistance1="2160" ndistance2="2880" sdirection="2"/>)"));
  EXPECT_TRUE(Has(svg, LR"(sid="2" sdescription="" spt1="A" spt2="B")"));
  EXPECT_TRUE(Has(svg, LR"(sdirection="1")"));
  EXPECT_FALSE(Has(svg, LR"(sid="3")"));
  // 2.5 m at 1440 units per metre.
  EXPECT_TRUE(Has(svg, LR"(sid="4" sdescription="" spt1="A" spt2="B" ndistance1="3600")"));
  // No line colour: both groups blue.
  EXPECT_TRUE(Has(svg, LR"(<g trv-role="triangNetRefPts" stroke="#0000FF">)"));
  EXPECT_TRUE(Has(svg, LR"(<g trv-role="triangNetMeasPts" stroke="#0000FF">)"));
  // Reference points: radius 66, crosshair 100, label 60 below the point.
  EXPECT_TRUE(Has(svg, LR"(<circle trv-role="circle" cx="100px" cy="200px" r="66px"/>)"));
  EXPECT_TRUE(Has(svg, LR"(d="M0,200 L200,200 M100,300 L100,100 ")"));
  // The page is flipped, so the label flips itself back and its y changes sign: 60 below the point
  // at 200 is 140, written as -140.
  EXPECT_TRUE(Has(
      svg,
      LR"x(<text trv-role="text" stroke="#000000" fill="#000000" stroke-width="0" stroke-opacity="0" transform="scale(1,-1)" x="100px" y="-140px">A</text>)x"));
  // Markers: crosshair 100, label 40 above its lower end; the one that cannot be placed is left
  // out (a circle of 3600 around A only touches B, whose circle has no radius).
  EXPECT_EQ(svg.find(L">3<"), std::wstring::npos);
  EXPECT_EQ(svg.find(L">4<"), std::wstring::npos);
  ExpectWellFormed(svg);
}

TEST_F(FmWriterTest, AnEmptyExtentGivesZeroSizes) {
  kTriangNet net(std::make_unique<kRefPt>(SPoint(10, 20)), drawing_.Qry_Scale());
  // With an empty box every derived size is 0, and the crosshair shrinks to its centre point, but
  // the elements are still written.
  const std::wstring svg = Write(net, main_, LRect{});
  EXPECT_TRUE(Has(svg, LR"(font-size="0")"));
  EXPECT_TRUE(Has(svg, LR"(r="0px")"));
  EXPECT_TRUE(Has(svg, LR"(d="M10,20 L10,20 M10,20 L10,20 ")"));
}

TEST_F(FmWriterTest, AStationLineWritesItsMetadataAndDrawnParts) {
  auto line = kStationLn::NewForTool(nullptr);
  // With this origin and a quarter turn the line runs straight up. Station 1000 with offset 200
  // lands 1000 above the origin and 200 to its left, at (1000,700), which is the centre of the
  // mark checked below.
  line->SetOrigin(SPoint(1200, -300));
  line->SetAngle(kPi / 2);
  line->SetLetters({'N', 'S', 'W', 'R'});
  line->AddStation(std::make_unique<kStationPt>(1000, 200, L"7", L"glass"));
  // A station with an empty id still gets its metadata item, but no label is drawn beside its
  // mark.
  line->AddStation(std::make_unique<kStationPt>(2000, -100, L"", L"kerb"));
  const std::wstring svg = Write(*line, main_, LRect{0, 1100, 2200, 0});
  EXPECT_TRUE(Has(svg, LR"(<g trv-agent="stationLine")"));
  EXPECT_TRUE(Has(
      svg,
      LR"(nlenZeroHead="5500" nlenZeroTail="500" sheadDirection="N" sptZero="1200,-300" nrotation="90" balignToGrid="false")"));
  EXPECT_TRUE(
      Has(svg, LR"(<item nstation="1000" noffset="200" smarkerId="7" sdescription="glass"/>)"));
  EXPECT_TRUE(Has(svg, LR"(smarkerId="" sdescription="kerb")"));
  // u = 20: the zero circle of radius 6, the cross line 24 to each side, marks 5 long.
  EXPECT_TRUE(Has(svg, LR"(r="6px")"));
  EXPECT_TRUE(Has(svg, LR"(trv-role="zero")"));
  // Vertical baseline: both ends on the origin's x.
  EXPECT_TRUE(Has(svg, LR"(d="M1200,5200 L1200,-800 M1176,-300 L1224,-300")"));
  EXPECT_TRUE(Has(
      svg, LR"(trv-role="markers" trv-agent="polyArc" d="M995,700 L1005,700 M1000,705 L1000,695)"));
  EXPECT_TRUE(Has(svg, LR"(font-size="20")"));
  // Letters as stored; one marker label only (the second station has no id).
  EXPECT_TRUE(Has(svg, L">R</text>"));
  EXPECT_TRUE(Has(svg, L">7</text>"));
  EXPECT_TRUE(Has(svg, LR"(sterminatorType="startOnly")"));
  ExpectWellFormed(svg);
}

TEST_F(FmWriterTest, OnlyTheLastStationLineOfALayerAlignsToTheGrid) {
  // The layer has to belong to the drawing and hold both lines, because the alignment is decided
  // by comparing a line with the others of its layer.
  kLayer* layer = drawing_.AddLayer(std::make_unique<kLayer>(L"Lines"));
  layer->AddShape(kStationLn::NewForTool(nullptr), 0);
  layer->AddShape(kStationLn::NewForTool(nullptr), 0);
  const auto& members = layer->Manager().Members();
  EXPECT_TRUE(Has(Write(*members[0], *layer, LRect{}), LR"(balignToGrid="false")"));
  EXPECT_TRUE(Has(Write(*members[1], *layer, LRect{}), LR"(balignToGrid="true")"));
  // A full turn is written as 0 degrees.
  auto* second = dynamic_cast<kStationLn*>(members[1].get());
  ASSERT_NE(second, nullptr);
  // Two pi would be 360 degrees; the written angle wraps round to 0.
  second->SetAngle(2 * kPi);
  EXPECT_TRUE(Has(Write(*second, *layer, LRect{}), LR"(nrotation="0")"));
}

// A station line and a network in one layer, as the reviewed golden holds them; it parses and
// renders.
TEST_F(FmWriterTest, ALayerOfMeasurementsMatchesTheReviewedGoldenAndRenders) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  kLayer* layer = drawing_.AddLayer(std::make_unique<kLayer>(L"Field Measurements"));
  auto line = kStationLn::NewForTool(nullptr);
  line->SetOrigin(SPoint(1000, 3000));
  line->SetAngle(0.2);
  line->AddStation(std::make_unique<kStationPt>(1500, 400, L"1", L""));
  line->AddStation(std::make_unique<kStationPt>(3500, -300, L"2", L"kerb"));
  line->GetStyle().SetLineColorRgb(0xFF0000, 0);
  line->GetStyle().SetLineWeight(20);
  layer->AddShape(std::move(line), 0);
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(1000, 600)),
                                          drawing_.Qry_Scale());
  net->AddRefPt(std::make_unique<kRefPt>(SPoint(5000, 600)));
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 2.0, 2.2, L"M1"));
  net->GetStyle().SetLineColorRgb(0x008000, 0);
  net->GetStyle().SetLineWeight(20);
  net->GetStyle().SetNoFill();
  layer->AddShape(std::move(net), 0);
  std::wstring svg;
  for (const auto& member : layer->Manager().Members()) {
    // Each member is rendered separately and the fragments are joined in layer order, which fixes
    // their order in the golden.
    svg += Write(*member, *layer, LRect{0, 4400, 8800, 0});
  }
  // The joined fragments have no common root, and XML allows only one, so a group is put around
  // them.
  const std::string written = fw::WideToUtf8(L"<g>" + svg + L"</g>");
  const fs::path golden = fs::path(PYR_SOURCE_TREE "/tests/plotvane") / "golden" / "fm_layer.svg";
  test::MatchGolden(written, golden);
  const fs::path page = tree_.Root() / "fm.svg";
  const fs::path png = tree_.Root() / "fm.png";
  // Makes the fragment a complete page. The scale turns y upwards, so model heights 0 to 4400 land
  // at -4400 to 0, which is why the viewBox starts at -4400. One pixel covers ten units. The
  // temporary stream closes here, before the tools read the file.
  std::ofstream(page, std::ios::binary)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"880\" height=\"440\" "
         "viewBox=\"0 -4400 8800 4400\"><g font-family=\"Arial\" transform=\"scale(1,-1)\">"
      << written << "</g></svg>";
  EXPECT_EQ(test::RunTool({xmllint, "--noout", page.string()}).status, 0);
  EXPECT_EQ(test::RunTool({rsvg, "-o", png.string(), page.string()}).status, 0);
  // file_size throws for a missing file, so existence is checked first and a missing picture fails
  // the comparison as size 0.
  EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0u, 0u);
}

TEST_F(FmWriterTest, TheCrosshairAndDistanceHelpersFollowTheirRules) {
  // The horizontal arm runs left to right and the vertical one from the higher y to the lower. The
  // blank at the end belongs to the result, so further path data can follow directly.
  EXPECT_EQ(plotvane::CrosshairPath(SPoint(100, 200), 10), L"M90,200 L110,200 M100,210 L100,190 ");
  EXPECT_EQ(plotvane::MetresToLu(2.5, kScale::kRealMetre, 1440), 3600);
  // A half unit does not round away from zero: 2.5 gives 2 and -2.5 gives -2, where std::lround
  // would give 3 and -3.
  EXPECT_EQ(plotvane::MetresToLu(2.5, kScale::kRealMetre, 1), 2);
  EXPECT_EQ(plotvane::MetresToLu(-2.5, kScale::kRealMetre, 1), -2);
}

}  // namespace
}  // namespace plotvane_fm_writer_test
