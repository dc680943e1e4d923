// The structure's dimension lines drawn: showing a wall's lines twice leaves the window as it
// was, the reviewed pictures of a wall's and an opening's lines, of the label pass for each print
// flag and of a turn by the handle, the extent with the context's dimension flag, and the label
// pass printed to PDF with each dimension text once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/PdfDocument.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/DimLineTestKit.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/GoldenImage.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

#include "TestTreePaths.h"

namespace shapes_structures_structure_dims_draw_test {
namespace {

namespace fs = std::filesystem;
using dimline_test::Screen;

// The window size in device pixels. The PDF test scales the same two numbers to its page size, so
// plans are laid out alike in both.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

fs::path Golden(const std::string& name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "shapes" / "structures" / "golden" / name;
}

// A closed rectangle 3000 by 1800 with 60-thick walls, corner at (500, 600).
std::unique_ptr<scStructure> Rectangle() {
  // Each wall starts where the one before it ends and the last returns to (500, 600). The
  // horizontal wall at y 600 comes first in the list.
  const std::vector<std::pair<SPoint, SPoint>> ends = {{{500, 600}, {3500, 600}},
                                                       {{3500, 600}, {3500, 2400}},
                                                       {{3500, 2400}, {500, 2400}},
                                                       {{500, 2400}, {500, 600}}};
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const auto& [a, b] : ends) {
    auto wall = std::make_unique<seWall>(a, b);
    wall->GetStyle().SetLineWeight(60);
    shapes.push_back(std::move(wall));
  }
  auto structure = std::make_unique<scStructure>(shapes);
  structure->Recalculate();
  return structure;
}

// The pointer is borrowed from the structure, which must outlive it. The structure needs at least
// one wall, since front() on an empty vector is undefined.
seWall* FirstWall(scStructure& structure) {
  std::vector<seWall*> walls;
  CollectLines(structure.Qry_Walls(), walls);
  return walls.front();
}

// With an XOR pen, drawing the same line over the same pixels a second time restores them.
void Highlight(kStyle& style) {
  style.SetLineColorRgb(0xFFFF, 0);
  style.SetLinePattern(0);
  style.SetNoFill();
  style.SetRop2(fw::kR2XorPen);
}

// The drawing context's font, which the labels take: 12 pixels high.
void SelectLabelFont(SDC& dc) {
  // The font size is in logical units, so the pixel height is multiplied by the units per pixel.
  // The PDF test maps its page with the same factor, which keeps the labels the same size there.
  dc.SelectFont(dimline_test::Arial(12 * dimline_test::kUnitsPerPixel));
}

class StructureDimsDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  // GoogleTest builds a new fixture object for each test, so files written by one test are not
  // seen by another.
  test::TempTree tree_;
};

TEST_F(StructureDimsDrawTest, ShowingTwiceErases) {
  auto structure = Rectangle();
  Screen screen(kWidth, kHeight);
  SelectLabelFont(screen.Sdc());
  structure->Rira(screen.Sdc());
  // A copy of the pixels with the walls already drawn, so the later comparisons see the effect of
  // the dimension lines alone.
  const std::vector<std::uint32_t> plain = screen.Pixels();
  seWall* wall = FirstWall(*structure);
  structure->ShowWallDims(*wall, screen.Sdc());
  // Without this check a call that drew nothing would also pass the equality test below.
  EXPECT_NE(screen.Pixels(), plain);
  structure->ShowWallDims(*wall, screen.Sdc());
  EXPECT_EQ(screen.Pixels(), plain);
  // Erasing removes what was shown and forgets it: a second erase draws nothing.
  structure->ShowWallDims(*wall, screen.Sdc());
  structure->EraseWallDims(*wall, screen.Sdc());
  EXPECT_EQ(screen.Pixels(), plain);
  // If the structure still held the lines here, drawing them again would bring them back to the
  // screen and the comparison would fail.
  structure->EraseWallDims(*wall, screen.Sdc());
  EXPECT_EQ(screen.Pixels(), plain);
}

TEST_F(StructureDimsDrawTest, SelectedWallAndOpeningGoldens) {
  auto structure = Rectangle();
  seWall* wall = FirstWall(*structure);
  auto opening =
      std::make_unique<seWallElement>(wall->GetId(), wall->Qry_WorkingLine(), 0.4, 800.0);
  // The plain pointer is taken before the unique_ptr is moved into the wall list, because opening
  // is null afterwards.
  const seWallElement* added = opening.get();
  structure->Qry_Walls().AddTail(std::move(opening));
  structure->Recalculate();
  // The wall is looked up again after the list has grown and been recalculated, so the calls below
  // use a wall the structure holds now.
  wall = FirstWall(*structure);
  {
    Screen screen(kWidth, kHeight);
    SelectLabelFont(screen.Sdc());
    structure->Rira(screen.Sdc());
    kStyle highlight;
    Highlight(highlight);
    // The scope is declared after the screen and the style it is given, so it ends before either
    // of them is destroyed.
    SDCStyleScope scope(screen.Sdc(), highlight);
    structure->ShowWallDims(*wall, screen.Sdc());
    EXPECT_TRUE(test::ImageMatchesGolden(screen.Image(), Golden("structure-wall-dims.png"),
                                         tree_.Root() / "structure-wall-dims.png", 60));
  }
  {
    // A new screen keeps the wall's lines out of this picture, and no highlight style is set for
    // it.
    Screen screen(kWidth, kHeight);
    SelectLabelFont(screen.Sdc());
    structure->Rira(screen.Sdc());
    structure->ShowOpeningDims(*added, screen.Sdc());
    EXPECT_TRUE(test::ImageMatchesGolden(screen.Image(), Golden("structure-opening-dims.png"),
                                         tree_.Root() / "structure-opening-dims.png", 60));
    // The opening's lines are the caller's: none stays with the structure.
    std::vector<std::unique_ptr<kStructDimLine>> lines;
    structure->Qry_OpeningDims(*added, lines, screen.Sdc());
    EXPECT_EQ(lines.size(), 3U);
  }
}

TEST_F(StructureDimsDrawTest, LabelPassForEachPrintFlag) {
  struct Case {
    std::uint8_t flags;
    const char* golden;
  };
  std::vector<std::uint32_t> plain;
  std::vector<std::vector<std::uint32_t>> drawn;
  // Flag 0 must come first because it fills plain. The cases run in the order of their values, so
  // drawn[n] is the picture for flags n.
  for (const Case& c :
       {Case{0x00, nullptr}, Case{0x01, "structure-labels-1.png"},
        Case{0x02, "structure-labels-2.png"}, Case{0x03, "structure-labels-3.png"}}) {
    SCOPED_TRACE(c.flags);
    auto structure = Rectangle();
    structure->SetPrintFlags(c.flags);
    Screen screen(kWidth, kHeight);
    SelectLabelFont(screen.Sdc());
    structure->Rira(screen.Sdc());
    // Taken after the structure is drawn but before the label pass, so any difference from it
    // comes from that pass.
    if (c.flags == 0) plain = screen.Pixels();
    structure->RiraLabels(screen.Sdc());
    // The pass leaves no lines behind.
    EXPECT_TRUE(structure->Qry_DimLines().empty());
    drawn.push_back(screen.Pixels());
    if (c.golden != nullptr) {
      EXPECT_TRUE(
          test::ImageMatchesGolden(screen.Image(), Golden(c.golden), tree_.Root() / c.golden, 80));
    }
  }
  // With no flag the pass must change no pixel. The flags 1 and 2 must each draw something
  // different, and 3 must match neither of them, so each bit has to add something of its own.
  EXPECT_EQ(drawn[0], plain);
  EXPECT_NE(drawn[1], plain);
  EXPECT_NE(drawn[2], plain);
  EXPECT_NE(drawn[1], drawn[2]);
  EXPECT_NE(drawn[3], drawn[1]);
  EXPECT_NE(drawn[3], drawn[2]);
}

TEST_F(StructureDimsDrawTest, RotateDragFrameGolden) {
  auto structure = Rectangle();
  Screen screen(kWidth, kHeight);
  const SPoint centre = structure->Qry_Frame().Qry_Center();
  // The drag starts 1800 to the right of the centre, at angle 0. The last point is offset by
  // (1200, 900), which is 1500 away at about 36.9 degrees, so both direction and distance differ
  // from the start.
  ksDragTracker* tracker = structure->GetStyle().EnsureDragTracker(
      *structure, LRect{}, scStructure::kDragRotate, SPoint(centre.x + 1800, centre.y));
  // No mouse events run in this test, so the pivot and the last point are set by hand before the
  // selected structure is drawn.
  tracker->Pivot = centre;
  tracker->LastPoint = SPoint(centre.x + 1200, centre.y + 900);
  structure->RiraSelected(screen.Sdc(), 0);
  EXPECT_TRUE(test::ImageMatchesGolden(screen.Image(), Golden("structure-rotate.png"),
                                       tree_.Root() / "structure-rotate.png", 30));
}

TEST_F(StructureDimsDrawTest, ExtentTakesOutsideLinesWithTheDimensionFlag) {
  auto structure = Rectangle();
  Screen screen(kWidth, kHeight);
  const LRect plain = structure->Qry_ExtentRect(&screen.Sdc(), 1);
  EXPECT_TRUE(structure->Qry_DimLines().empty());
  screen.Sdc().dimensionFlag = 1;
  const LRect withDims = structure->Qry_ExtentRect(&screen.Sdc(), 1);
  // The flag is cleared so that the last extent, taken with the same context, shows the effect of
  // the print flag alone.
  screen.Sdc().dimensionFlag = 0;
  EXPECT_FALSE(structure->Qry_DimLines().empty());
  EXPECT_LT(withDims.left, plain.left);
  EXPECT_GT(withDims.right, plain.right);
  // The exterior print flag takes the print lines in and drops them again.
  structure->DropDimensionLines();
  structure->SetPrintFlags(scStructure::kPrintExterior);
  const LRect printed = structure->Qry_ExtentRect(&screen.Sdc(), 1);
  EXPECT_TRUE(structure->Qry_DimLines().empty());
  EXPECT_LT(printed.left, plain.left);
}

// The name label rests on the frame's top edge and never reads upside down.
TEST_F(StructureDimsDrawTest, NameLabelBox) {
  Screen screen(kWidth, kHeight);
  SelectLabelFont(screen.Sdc());
  auto bare = Rectangle();
  LRect box;
  double angle = 1.0;
  EXPECT_FALSE(bare->Qry_LabelBox(screen.Sdc(), box, angle));
  // The extent of the same rectangle without a name, kept to show how far the label raises the top
  // in the unturned case.
  const LRect frameOnly = bare->Qry_ExtentRect(&screen.Sdc(), 1);

  struct Case {
    double turn;
    double expected;
  };
  // A label angle that would read upside down is turned by half a circle: 135 degrees becomes 135
  // - 180 = -45, and 180 becomes 0. Exactly 90 degrees is kept.
  for (const Case& c :
       {Case{0.0, 0.0}, Case{std::numbers::pi / 2, std::numbers::pi / 2},
        Case{std::numbers::pi, 0.0}, Case{3 * std::numbers::pi / 4, -std::numbers::pi / 4}}) {
    SCOPED_TRACE(c.turn);
    auto structure = Rectangle();
    structure->GetStyle()
        .GetOrAddText(dimline_test::Arial(120), ksText::kAlignCentre, ksText::kAlignMiddle)
        ->TheText = L"Ground floor";
    structure->SetAngle(c.turn);
    structure->Recalculate();
    // The box and angle variables are shared by all cases, so a failure must stop here before
    // values left from an earlier case are compared.
    ASSERT_TRUE(structure->Qry_LabelBox(screen.Sdc(), box, angle));
    EXPECT_NEAR(angle, c.expected, 1e-9);
    EXPECT_GT(box.top - box.bottom, 0);
    if (c.turn == 0.0) {
      const cfRect& frame = structure->Qry_Frame();
      // Half the height is rounded up: a height of 1861 gives 931, and 1860 gives 930.
      const std::int32_t frameTop = frame.Qry_Center().y + (frame.Qry_Height() + 1) / 2;
      EXPECT_NEAR(box.bottom, frameTop, 1);
      EXPECT_LT(box.right - box.left, frame.Qry_Width());
      // The extent takes the box in.
      const LRect extent = structure->Qry_ExtentRect(&screen.Sdc(), 1);
      EXPECT_EQ(extent.top, std::max(frameOnly.top, box.top));
      // Shows that the label really reaches above the bare structure; otherwise the maximum above
      // could hold without the box being taken in.
      EXPECT_GT(extent.top, frameOnly.top);
    }
  }
}

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa". A match inside a longer number also counts.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Two free parallel walls of different lengths: both sides of each carry one key, so each
// length is printed once (the gap between them, measured from both, is upright and so left to
// the picture).
TEST_F(StructureDimsDrawTest, PdfPrintsEachDimensionTextOnce) {
  std::vector<std::unique_ptr<kShape>> shapes;
  // The walls are 2000 and 2400 long and overlap from x 1500 to 2300, so one end of each faces the
  // other wall.
  shapes.push_back(std::make_unique<seWall>(SPoint(300, 600), SPoint(2300, 600)));
  shapes.push_back(std::make_unique<seWall>(SPoint(1500, 2400), SPoint(3900, 2400)));
  for (auto& shape : shapes) shape->GetStyle().SetLineWeight(40);
  auto structure = std::make_unique<scStructure>(shapes);
  structure->Recalculate();
  structure->SetPrintFlags(scStructure::kPrintExterior | scStructure::kPrintInterior);

  const fs::path pdf = tree_.Root() / "plan.pdf";
  std::wstring shortText;
  std::wstring longText;
  {
    // At 96 pixels to the inch and 72 points to the inch a pixel is 0.75 points, which makes the
    // page 300 by 225 points.
    auto document = fw::PdfDocument::Create(pdf, kWidth * 0.75, kHeight * 0.75, 96);
    ASSERT_TRUE(document);
    {
      fw::DeviceContext& device = document->Context();
      SDC sdc(device, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120), 1);
      device.SetMapMode(fw::kMmAnisotropic);
      device.SetWindowExt(dimline_test::kUnitsPerPixel, dimline_test::kUnitsPerPixel);
      // One pixel covers kUnitsPerPixel logical units. The negative y extent makes y grow upward,
      // and the origin at kHeight puts logical zero at the bottom of the page.
      device.SetViewportExt(1, -1);
      device.SetViewportOrg(0, kHeight);
      sdc.SaveMapping();
      SelectLabelFont(sdc);
      // The expected texts are formatted with the context's own scale and the user's unit
      // settings, so the test does not depend on one fixed spelling of a length.
      const auto text = [&sdc](int lu) {
        return sdc.scale.FormatLength(sdc.scale.LuToReal(lu), kScale::UserIsMetric(), true,
                                      kScale::UserUsLinearStyle());
      };
      shortText = text(2000);
      longText = text(2400);
      structure->Rira(sdc);
      structure->RiraLabels(sdc);
    }
    // The inner block has ended, so the drawing context is gone before the document is closed. The
    // file must be closed before pdftotext reads it.
    ASSERT_TRUE(document->Close());
  }
  const std::string out = (tree_.Root() / "plan.txt").string();
  ASSERT_EQ(test::RunProgram({"/usr/bin/pdftotext", "-raw", pdf.string(), "-"}, out), 0);
  std::ifstream in(out);
  std::stringstream content;
  content << in.rdbuf();
  // Each wide character is narrowed on its own, which keeps the text intact only while it is plain
  // ASCII.
  const std::string narrowShort(shortText.begin(), shortText.end());
  const std::string narrowLong(longText.begin(), longText.end());
  // If both lengths were rounded to the same text, the two counts below could not tell the walls
  // apart.
  ASSERT_NE(narrowShort, narrowLong);
  EXPECT_EQ(Count(content.str(), narrowShort), 1U) << content.str();
  EXPECT_EQ(Count(content.str(), narrowLong), 1U) << content.str();
}

}  // namespace
}  // namespace shapes_structures_structure_dims_draw_test
