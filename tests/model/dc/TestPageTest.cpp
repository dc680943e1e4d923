// A test page through the whole drawing path (style chains applied by scopes, dashed and
// custom-dashed wide lines, arcs, dashed polygons over fills, frames, an XOR blit drawn twice,
// linear and radial meshes, text in the three wrap kinds level and turned, text shrunk to fit),
// rendered into an image compared with a reviewed golden image, and into a PDF page read back by
// pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/PdfDocument.h"
#include "model/figure/Arc.h"
#include "model/style/GradientTransition.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "support/GoldenImage.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace model_dc_test_page_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "testpage.png";
}

std::unique_ptr<kStyle> LineStyle(std::int32_t color, std::int32_t weight, std::uint16_t pattern,
                                  std::uint16_t dash = 0, std::uint16_t gap = 0) {
  auto style = std::make_unique<kStyle>();
  style->SetLineWeight(weight);
  style->SetLineColorRgb(color, 0);
  if (dash != 0) {
    style->SetLineDash(dash, gap);
  } else {
    style->SetLinePattern(pattern);
  }
  return style;
}

fw::LogFont Arial(int height, int escapement = 0) {
  fw::LogFont font{};
  font.height = height;
  font.escapement = escapement;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// Draws the page on an SDC whose logical units are pixels with y up from the bottom edge.
void DrawPage(SDC& sdc, fw::DeviceContext& device) {
  device.SetBkMode(fw::kTransparent);
  // Lines: solid, dashed (pattern 1) and custom-dashed, each four units wide.
  const std::unique_ptr<kStyle> lines[] = {LineStyle(0x000000, 4, 0), LineStyle(0xC00000, 4, 1),
                                           LineStyle(0x0080C0, 4, 5, 18, 6)};
  for (int i = 0; i < 3; ++i) {
    SDCStyleScope scope(sdc, *lines[i]);
    sdc.MoveTo(20, 580 - 20 * i);
    sdc.LineTo(380, 580 - 20 * i);
  }
  // Arcs: one tessellated with a custom dash, one through the device.
  {
    SDCStyleScope scope(sdc, *lines[2]);
    sdc.RiraArc(
        olArc(SPoint(120, 440), SPoint(20, 440), olArc::kCounterClockwise, SPoint(70, 440)));
  }
  {
    SDCStyleScope scope(sdc, *lines[0]);
    sdc.RiraArc(
        olArc(SPoint(250, 440), SPoint(150, 440), olArc::kCounterClockwise, SPoint(200, 440)));
  }
  // A filled polygon with a dashed outline that leaves gaps.
  {
    auto style = LineStyle(0x000000, 3, 5, 14, 10);
    style->SetFillRgb(0x60C060, 1, 0);
    SDCStyleScope scope(sdc, *style);
    const SPoint points[] = {SPoint(280, 380), SPoint(380, 380), SPoint(380, 480), SPoint(330, 510),
                             SPoint(280, 480)};
    sdc.RiraPolygon(points, 5);
  }
  // Frames.
  sdc.RiraRaisedFrame(LRect{30, 360, 130, 300});
  sdc.RiraEtchedFrame(LRect{160, 360, 260, 300});
  // An XOR blit drawn twice leaves the page as it was.
  {
    fw::ImageBuffer sprite(60, 40, 0xFF3366FFu);
    auto spriteDc = fw::DeviceContext::ForImage(sprite, 96);
    fw::Rect remembered;
    sdc.XorBlit(*spriteDc, LRect{40, 340, 100, 300}, &remembered);
    sdc.XorBlit(*spriteDc, LRect{40, 340, 100, 300}, &remembered);
  }
  // Linear and radial meshes.
  {
    kRect frame;
    frame.SetFromRect(LRect{20, 260, 380, 200});
    const std::vector<GradientTransition> stops = {
        GradientTransition(101, 0.0, viColor(0x0000FF, 0)),
        GradientTransition(102, 0.5, viColor(0xFFFFFF, 0)),
        GradientTransition(103, 1.0, viColor(0xFF0000, 0))};
    if (sdc.BuildLinearGradient(frame, stops) != 0) {
      device.GradientFill(sdc.gradientVertices, sdc.gradientTriangles);
    }
    sdc.ClearGradient();
    kRect round;
    round.SetFromRect(LRect{20, 180, 200, 40});
    if (sdc.BuildRadialGradient(round, 0.5, 0.0, 0xFFFFFF, 0x008000, 0.1)) {
      device.GradientFill(sdc.gradientVertices, sdc.gradientTriangles);
    }
    sdc.ClearGradient();
  }
  // Text: the three wrap kinds level in framed boxes, and turned by 20 degrees; a block shrunk to
  // fit its box. The long hyphenated word is broken by one wrap kind and kept by the other.
  sdc.SetTextColor(0x000000);
  sdc.SelectFont(Arial(16));
  struct Row {
    int kind;
    const wchar_t* level;
    const wchar_t* turned;
  };
  const Row rows[] = {
      {SDC::kWrapNone, L"Engine 7 at the hydrant\r\nkept on its lines",
       L"Ladder 3 south-east\r\nno wrapping"},
      {SDC::kWrapBreakWords, L"Engine 7 parked north; hose-line-across-the-lane",
       L"Ladder 3 set up; outrigger-pads-on-the-kerb"},
      {SDC::kWrapKeepWords, L"Engine 7 parked north; hose-line-across-the-lane",
       L"Ladder 3 set up; outrigger-pads-on-the-kerb"},
  };
  for (int i = 0; i < 3; ++i) {
    const LRect level{420, 575 - 100 * i, 590, 495 - 100 * i};
    sdc.RiraRect(level);
    std::vector<std::wstring> lines;
    sdc.LayoutTextLines(rows[i].level, lines, level, rows[i].kind);
    Quad quad;
    sdc.RiraTextLines(quad, lines, level, 0.0);
    const LRect turned{610, 575 - 100 * i, 780, 495 - 100 * i};
    sdc.LayoutTextLines(rows[i].turned, lines, turned, rows[i].kind);
    sdc.RiraTextLines(quad, lines, turned, 0.3490658503988659);
  }
  {
    ksText text(Arial(-400), 1, 1);
    text.SetText(L"Shrunk to fit the box");
    const LRect box{420, 270, 560, 230};
    sdc.RiraRect(box);
    text.RiraText(sdc, box, 0.0, false, -1);
  }
}

class TestPage : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }
  // Maps pixels with y up from the bottom edge.
  static void MapPixels(SDC& sdc, fw::DeviceContext& device, int height) {
    device.SetMapMode(fw::kMmAnisotropic);
    device.SetWindowExt(1, 1);
    device.SetViewportExt(1, -1);
    device.SetViewportOrg(0, height);
    sdc.SaveMapping();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(TestPage, ImageMatchesTheReviewedGolden) {
  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    MapPixels(sdc, *device, kHeight);
    DrawPage(sdc, *device);
    device->Flush();
  }
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "testpage.png",
                                       kWidth * kHeight / 500));
}

TEST_F(TestPage, PdfPageCarriesTheTexts) {
  const fs::path pdf = tree_.Root() / "testpage.pdf";
  {
    auto document = fw::PdfDocument::Create(pdf, kWidth * 0.75, kHeight * 0.75, 96);
    ASSERT_TRUE(document);
    {
      // The context ends before the document closes its device.
      fw::DeviceContext& device = document->Context();
      SDC sdc(device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
      MapPixels(sdc, device, kHeight);
      DrawPage(sdc, device);
    }
    ASSERT_TRUE(document->Close());
  }
  const std::string text = (tree_.Root() / "testpage.txt").string();
  ASSERT_EQ(test::RunProgram({"/usr/bin/pdftotext", "-raw", pdf.string(), "-"}, text), 0);
  std::ifstream in(text);
  std::stringstream content;
  content << in.rdbuf();
  // In drawing order (-raw keeps turned lines whole): each wrap kind, level and turned.
  for (const char* expected :
       {"Engine 7 at the hydrant\nkept on its lines\nLadder 3 south-east\nno wrapping",
        "hose-line-across-the-\nlane\nLadder 3 set up;\noutrigger-pads-on-the-\nkerb",
        "hose-line-across-the-lane", "outrigger-pads-on-the-kerb", "Shrunk to fit"}) {
    EXPECT_NE(content.str().find(expected), std::string::npos) << expected << "\n" << content.str();
  }
}

}  // namespace
}  // namespace model_dc_test_page_test
