// The paper of a case and the device rectangle a page goes to on the printer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DravelinDoc.h"
#include "fw/draw/Recording.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "print/PrintPageMapping.h"
#include "print/ReferencePrinter.h"

namespace print_print_page_mapping_test {
namespace {

struct PaperCase {
  const wchar_t* setup;  // document property 27
  double width;
  double height;
};

class CasePaper : public ::testing::TestWithParam<PaperCase> {};

// The second field of a set-up is the orientation and the third the paper code. Orientation 2
// swaps the sides, so code 9 goes from 210 x 297 mm to 297 x 210 mm. An empty set-up and the
// unknown code 999 both fall back to 8.5 x 11.
const PaperCase kPapers[] = {
    {L"", 8.5, 11.0},
    {L"Office|1|1|7||||", 8.5, 11.0},
    {L"Office|2|1|7||||", 11.0, 8.5},
    {L"Office|1|5|7||||", 8.5, 14.0},
    {L"Office|1|9|7||||", 210 / 25.4, 297 / 25.4},
    {L"Office|2|9|7||||", 297 / 25.4, 210 / 25.4},
    {L"Office|1|999|7||||", 8.5, 11.0},
};

TEST_P(CasePaper, FollowsThePrinterSetup) {
  CDravelinDoc document;
  document.SetProperty(27, GetParam().setup);
  const print::PaperSize paper = print::CasePaperSize(&document);
  // The millimetre sizes divided by 25.4 have no exact binary value, hence a tolerance instead of
  // equality.
  EXPECT_NEAR(paper.widthInches, GetParam().width, 1e-9);
  EXPECT_NEAR(paper.heightInches, GetParam().height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Setups, CasePaper, ::testing::ValuesIn(kPapers));

TEST(ReferencePrinter, IsAPrintingRecordingOfThePaperAt600Dpi) {
  const std::unique_ptr<fw::Recording> printer = print::CreateReferencePrinter({8.5, 11.0});
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->Context().IsPrinting());
  EXPECT_EQ(printer->Context().DpiX(), 600);
  // The device size is the paper times the resolution: 8.5 x 600 = 5100 and 11 x 600 = 6600.
  EXPECT_EQ(printer->Context().DeviceWidth(), 5100);
  EXPECT_EQ(printer->Context().DeviceHeight(), 6600);
}

struct TargetCase {
  const char* what;
  // With y up, the bottom is the smaller number. At 100 dpi ten units make a pixel, so a top of
  // -500 becomes pixel row 50.
  LRect bound;  // the page's extent in thousandths of an inch, y up
  fw::Rect target;
};

class PageTarget : public ::testing::TestWithParam<TargetCase> {};

// A printer of 100 dpi with a page of 850 x 1100 pixels, all printable.
const TargetCase kTargets[] = {
    {"a letter page from the origin fills the paper", {0, 0, 8500, -11000}, {0, 0, 850, 1100}},
    {"a smaller page keeps its size", {0, 0, 4000, -3000}, {0, 0, 400, 300}},
    {"a page's origin moves it in", {1000, -500, 5000, -3500}, {100, 50, 500, 350}},
    {"a page larger than the paper is cut to the printable area",
     {0, 0, 12000, -20000},
     {0, 0, 850, 1100}},
    {"an empty page has no target", {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST_P(PageTarget, IsThePagesPaperSizeFromItsOrigin) {
  const TargetCase& c = GetParam();
  kDrawing page(L"Page", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  // For the empty case the page gets neither layer nor shape and so has no extent.
  if (c.bound.right > c.bound.left) {
    // The box is built from its centre and size: {1000, -500, 5000, -3500} gives the centre (3000,
    // -2000), 4000 wide and 3000 high. Top minus bottom is positive because y goes up.
    const SPoint centre((c.bound.left + c.bound.right) / 2, (c.bound.top + c.bound.bottom) / 2);
    auto box = std::make_unique<kCfWrap>(centre, c.bound.right - c.bound.left,
                                         c.bound.top - c.bound.bottom);
    box->GetStyle().SetLineWeight(0);
    page.AddLayer(L"Form Lines")->AddShape(std::move(box), 0);
  }
  kScale::DeviceMetrics printer;
  printer.dpiX = printer.dpiY = 100;
  // Physical and printable size are equal, so no unprintable margin reduces the targets.
  printer.physicalWidth = printer.printableWidth = 850;
  printer.physicalHeight = printer.printableHeight = 1100;
  const fw::Rect target = print::PrintPageTarget(page, printer);
  // The box's bounds hold its hairline: a pixel either way.
  EXPECT_NEAR(target.left, c.target.left, 1) << c.what;
  EXPECT_NEAR(target.top, c.target.top, 1) << c.what;
  EXPECT_NEAR(target.right, c.target.right, 1) << c.what;
  EXPECT_NEAR(target.bottom, c.target.bottom, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTarget, ::testing::ValuesIn(kTargets));

}  // namespace
}  // namespace print_print_page_mapping_test
