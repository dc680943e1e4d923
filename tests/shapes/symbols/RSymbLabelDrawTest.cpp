// The placed symbol's label on screen: drawn beside its edge and joining the extent with label, a
// turned label's extent following the turned box, no separate label while "TxtMult" spreads it,
// the vehicle place, and a turned symbol labelled on each side and selected, compared with a
// reviewed golden.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_symbols_rsymb_label_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = std::numbers::pi;

// A square image at one logical unit per pixel, y up from the bottom left.
struct Canvas {
  explicit Canvas(int size) : image(size, size) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc =
        std::make_unique<SDC>(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, size);
    sdc->SaveMapping();
    device->Flush();
    blank = image.Pixel(0, 0);
  }
  // Any pixel of the logical rect inked.
  bool InkedIn(const LRect& r) {
    device->Flush();
    for (std::int32_t y = r.bottom; y <= r.top; ++y) {
      for (std::int32_t x = r.left; x <= r.right; ++x) {
        if (x < 0 || y < 1 || x >= image.Width() || y > image.Height()) continue;
        if (image.Pixel(x, image.Height() - y) != blank) return true;
      }
    }
    return false;
  }

  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
  std::uint32_t blank = 0;
};

// A 60 x 30 outlined body with a 20 x 10 inner rectangle, placed at the point, turned, and
// labelled at the position.
std::unique_ptr<kRSymb> Symbol(const SPoint& at, double turn, std::uint8_t position,
                               const wchar_t* text) {
  std::vector<std::unique_ptr<kShape>> shapes;
  auto body = std::make_unique<kCfWrap>(SPoint(0, 0), 60, 30);
  body->GetStyle().SetLineColorRgb(0x000000, 0);
  body->GetStyle().SetLineWeight(2);
  shapes.push_back(std::move(body));
  auto inner = std::make_unique<kCfWrap>(SPoint(10, 0), 20, 10);
  inner->GetStyle().SetLineColorRgb(0x0000C0, 0);
  inner->GetStyle().SetLineWeight(1);
  shapes.push_back(std::move(inner));
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->Offset(at.x, at.y);
  if (turn != 0.0) symbol->RotateAbout(turn, at);
  symbol->SetLabelText(nullptr, {}, text);
  symbol->SetTextPosition(position);
  symbol->RecalcFrame();
  return symbol;
}

class RSymbLabelDraw : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(RSymbLabelDraw, TheLabelIsDrawnAboveTheTopEdgeAndJoinsTheExtent) {
  Canvas canvas(240);
  auto symbol = Symbol(SPoint(120, 100), 0.0, kRSymb::kTextTop, L"Car");
  const LRect frame = symbol->Frame().Qry_BoundRect();
  const LRect without = symbol->Qry_ExtentRect(canvas.sdc.get(), 0);
  symbol->Rira(*canvas.sdc);
  LRect box;
  double angle = 0.0;
  ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
  EXPECT_TRUE(canvas.InkedIn(LRect{box.left, box.top, box.right, frame.top + 2}));
  const LRect with = symbol->Qry_ExtentRect(canvas.sdc.get(), 1);
  EXPECT_EQ(with.top, box.top);
  EXPECT_GT(with.top, without.top);
  // The drawn label is laid out: it is hit above the frame.
  const ksText* label = symbol->GetStyle().Qry_Text();
  ASSERT_NE(label->LayoutCache, nullptr);
  EXPECT_TRUE(symbol->Qry_HitOutline(SPoint(120, (box.top + box.bottom) / 2), 0.0));
}

TEST_F(RSymbLabelDraw, ATurnedLabelEnlargesTheExtentByTheTurnedBox) {
  Canvas canvas(240);
  auto symbol = Symbol(SPoint(120, 100), 0.0, kRSymb::kTextRight, L"A long label");
  LRect box;
  double angle = 0.0;
  ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
  ASSERT_NEAR(angle, 3 * kPi / 2, 1e-9);
  const std::int32_t wide = box.right - box.left;
  const std::int32_t high = box.top - box.bottom;
  ASSERT_GT(wide, high);
  const LRect with = symbol->Qry_ExtentRect(canvas.sdc.get(), 1);
  const LRect frame = symbol->Frame().Qry_BoundRect();
  // Across the right edge only the box's height, along it the box's width.
  EXPECT_NEAR(with.right - frame.right, high, 2);
  EXPECT_NEAR(with.top - with.bottom, wide, 2);
}

TEST_F(RSymbLabelDraw, ASpreadLabelIsNotDrawnOrAddedAsABox) {
  Canvas canvas(240);
  auto symbol = Symbol(SPoint(120, 100), 0.0, kRSymb::kTextTop, L"Car");
  symbol->SetProperty(kRSymb::kPropTextMult, L"4");
  symbol->RecalcFrame();
  const LRect frame = symbol->Frame().Qry_BoundRect();
  symbol->Rira(*canvas.sdc);
  EXPECT_FALSE(canvas.InkedIn(LRect{frame.left, frame.top + 40, frame.right, frame.top + 3}));
  EXPECT_LE(symbol->Qry_ExtentRect(canvas.sdc.get(), 1).top, frame.top + 2);
}

TEST_F(RSymbLabelDraw, PositionFourDrawsTheLabelInsideTheSymbol) {
  Canvas canvas(240);
  auto symbol = Symbol(SPoint(120, 100), 0.0, kRSymb::kTextVehicle, L"V1");
  const LRect frame = symbol->Frame().Qry_BoundRect();
  symbol->Rira(*canvas.sdc);
  EXPECT_TRUE(
      canvas.InkedIn(LRect{frame.left + 5, frame.top - 5, frame.right - 5, frame.bottom + 5}));
  EXPECT_FALSE(canvas.InkedIn(LRect{frame.left, frame.top + 40, frame.right, frame.top + 3}));
}

TEST_F(RSymbLabelDraw, ATurnedSymbolLabelledOnEachSideAndSelectedMatchesTheGolden) {
  test::TempTree tree;
  constexpr int kSize = 320;
  Canvas canvas(kSize);
  struct Place {
    SPoint at;
    std::uint8_t position;
    const wchar_t* text;
  } places[] = {
      {SPoint(90, 230), kRSymb::kTextTop, L"Top"},
      {SPoint(230, 230), kRSymb::kTextRight, L"Right"},
      {SPoint(90, 90), kRSymb::kTextBottom, L"Bottom"},
      {SPoint(230, 90), kRSymb::kTextLeft, L"Left"},
  };
  // On a layer, selected: drawn, then the layer's selection pass.
  kLayer layer(L"Main");
  for (const Place& p : places) {
    auto symbol = Symbol(p.at, kPi / 6, p.position, p.text);
    kRSymb* raw = symbol.get();
    layer.AddShape(std::move(symbol), 0);
    layer.Manager().Select(*raw);
  }
  layer.Rira(*canvas.sdc);
  layer.RiraActive(*canvas.sdc);
  canvas.device->Flush();
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "symbol-labels.png";
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, golden, tree.Root() / "symbol-labels.png",
                                       kSize * kSize / 1000));
}

}  // namespace
}  // namespace shapes_symbols_rsymb_label_draw_test
