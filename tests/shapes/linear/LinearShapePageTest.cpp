// A test page of linear shapes drawn through the drawing context: the three head kinds at the
// start and at the end, labels at the six positions (one line drawn right to left), a labelled
// arc and a dimension line, rendered into an image compared with a reviewed golden.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_linear_page_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900;
constexpr int kHeight = 600;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "linearshapes.png";
}

fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

std::unique_ptr<kLnWrap> Line(std::unique_ptr<outlineFigure> outline, std::int32_t colour,
                              std::int32_t weight) {
  auto line = std::make_unique<kLnWrap>(std::move(outline));
  line->GetStyle().SetLineColorRgb(colour, 0);
  line->GetStyle().SetLineWeight(weight);
  return line;
}

void SetHeads(kLnWrap& line, std::uint8_t kind, std::int32_t size, std::uint32_t ends) {
  line.SetFlags(line.GetFlags() | ends);
  line.Terminator().kind = kind;
  line.Terminator().SetLength(size);
  line.Rebuild();
}

void AddLabel(kLnWrap& line, const wchar_t* text, std::uint8_t position) {
  ksText* node =
      line.GetStyle().GetOrAddText(Arial(16), ksText::kAlignCentre, ksText::kAlignMiddle);
  node->SetFont(Arial(16));
  node->SetText(text);
  line.SetTextPosition(position);
}

std::vector<std::unique_ptr<kLnWrap>> PageShapes() {
  std::vector<std::unique_ptr<kLnWrap>> shapes;
  // Top rows: kinds 1, 2 and 3 at the start (left) and at the end (right).
  const std::uint8_t kinds[] = {lnTerm::kArrow, lnTerm::kArrowBar, lnTerm::kArrowBarbed};
  for (int k = 0; k < 3; ++k) {
    const std::int32_t y = 560 - 45 * k;
    auto start = Line(std::make_unique<olLn>(SPoint(40, y), SPoint(400, y)), 0x000000, 2);
    SetHeads(*start, kinds[k], 24, kLnWrap::kFlagHeadAtStart);
    shapes.push_back(std::move(start));
    auto end = Line(std::make_unique<olLn>(SPoint(480, y - 20), SPoint(860, y + 10)), 0xC00000, 3);
    SetHeads(*end, kinds[k], 24, kLnWrap::kFlagHeadAtEnd);
    shapes.push_back(std::move(end));
  }
  // Middle: a label at each of the six positions; the last line runs right to left.
  const wchar_t* names[] = {L"start left", L"middle left",  L"end left",
                            L"end right",  L"middle right", L"start right"};
  for (std::uint8_t position = 0; position < 6; ++position) {
    const std::int32_t x = position < 3 ? 40 : 480;
    const std::int32_t y = 400 - 60 * (position % 3);
    std::unique_ptr<kLnWrap> line =
        position == 5 ? Line(std::make_unique<olLn>(SPoint(x + 380, y), SPoint(x, y)), 0x006000, 2)
                      : Line(std::make_unique<olLn>(SPoint(x, y), SPoint(x + 380, y)), 0x006000, 2);
    AddLabel(*line, names[position], position);
    shapes.push_back(std::move(line));
  }
  // Bottom: a labelled arc with a head at both ends, and a turned dimension line.
  auto arc =
      Line(std::make_unique<olArc>(SPoint(60, 60), SPoint(380, 60), SPoint(220, 160)), 0x0000C0, 2);
  SetHeads(*arc, lnTerm::kArrow, 18, kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd);
  AddLabel(*arc, L"skid", kLnWrap::kTextMiddleLeft);
  shapes.push_back(std::move(arc));

  auto dimension = Line(std::make_unique<olLn>(SPoint(500, 60), SPoint(840, 180)), 0x000000, 1);
  dimension->MakeDimensionLine(nullptr, 0);
  dimension->GetStyle().Qry_Text()->SetFont(Arial(16));
  dimension->Terminator().SetLength(16);
  dimension->Rebuild();
  shapes.push_back(std::move(dimension));
  return shapes;
}

class LinearShapePage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Feet and inches for the dimension text.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[User]\nMeasurementSystem=0\n"));
    settings_ = std::make_unique<CKVSettings>();
    RegisterShapeClasses();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(LinearShapePage, ImageMatchesTheReviewedGolden) {
  fw::ImageBuffer image(kWidth, kHeight);
  std::vector<std::unique_ptr<kLnWrap>> shapes = PageShapes();
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    device->SetBkMode(fw::kTransparent);
    for (auto& shape : shapes) shape->Rira(sdc);
    device->Flush();
  }
  // The dimension line's text is its length: 360 units at 16 a foot.
  EXPECT_EQ(
      shapes.back()->GetStyle().Qry_Text()->TheText,
      shapes.back()->Qry_FormattedLength(kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16)));
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree_.Root() / "linearshapes.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace shapes_linear_page_test
