// The structure dimension line laid with XOR onto a window's image outside its paint handler, as
// the editor draws its feedback (Window::DrawOnImage): drawn once it shows, drawn twice the
// window's pixels come back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/ui/Window.h"
#include "model/dc/SDC.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/StructDimLine.h"

#include "fw/ui/UiTestApp.h"
#include "../shapes/structures/DimLineTestKit.h"

namespace editor_struct_dim_line_window_test {
namespace {

using fw::ui::PaintBuffer;
using fw::ui::Window;

constexpr int kWidth = 400;
constexpr int kHeight = 200;

class StructDimLineWindow : public ::testing::Test {
 protected:
  StructDimLineWindow() {
    RegisterShapeClasses();
    window_.Move(0, 0, kWidth, kHeight);
    // The handler paints a light grey page with a black frame.
    window_.SetPaintHandler([](fw::DeviceContext& dc, const PaintBuffer& buffer) {
      dc.FillSolidRect(fw::Rect{0, 0, buffer.width, buffer.height}, fw::MakeColor(0, 0, 0));
      dc.FillSolidRect(fw::Rect{2, 2, buffer.width - 2, buffer.height - 2},
                       fw::MakeColor(240, 240, 240));
    });
  }

  // Draws on the window's image through a drawing context with the kit's mapping.
  void OnImage(kStructDimLine& line) {
    window_.DrawOnImage(
        [&](fw::DeviceContext& dc, const PaintBuffer& buffer) {
          SDC sdc(dc, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120), 1);
          dc.SetMapMode(fw::kMmAnisotropic);
          dc.SetWindowExt(dimline_test::kUnitsPerPixel, dimline_test::kUnitsPerPixel);
          dc.SetViewportExt(1, -1);
          dc.SetViewportOrg(0, buffer.height);
          sdc.SaveMapping();
          if (line.Qry_LabelRectEmpty()) line.LayoutLabelBeside(sdc, measure_.Dc());
          line.Rira(sdc);
        },
        fw::Rect{0, 0, kWidth, kHeight});
  }

  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> pixels;
    window_.DrawOnImage(
        [&](fw::DeviceContext&, const PaintBuffer& buffer) {
          for (int y = 0; y < buffer.height; ++y) {
            for (int x = 0; x < buffer.width; ++x) {
              std::uint32_t pixel = 0;
              std::memcpy(&pixel, buffer.pixels + y * buffer.stride + x * 4, 4);
              pixels.push_back(pixel);
            }
          }
        },
        fw::Rect{});
    return pixels;
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  Window window_;
  dimline_test::Measure measure_;
};

TEST_F(StructDimLineWindow, DrawnTwiceOnTheWindowsImageThePixelsComeBack) {
  const std::vector<std::uint32_t> page = Pixels();
  auto line = dimline_test::DimLine(SPoint(300, 300), SPoint(3300, 1500), L"27' 0\"");
  OnImage(*line);
  EXPECT_TRUE(line->Qry_Drawn());
  const std::vector<std::uint32_t> shown = Pixels();
  int changed = 0;
  for (std::size_t i = 0; i < page.size(); ++i) changed += shown[i] != page[i] ? 1 : 0;
  EXPECT_GT(changed, 300);
  OnImage(*line);
  EXPECT_EQ(Pixels(), page);
}

}  // namespace
}  // namespace editor_struct_dim_line_window_test
