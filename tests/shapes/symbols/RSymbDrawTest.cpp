// The placed symbol's drawing and hit tests: the display copies draw the members where the
// matrix puts them, the last draw's extent, the extent before any draw, hits inside the frame,
// on the drawn parts and on the label's laid-out text, and the gradient frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"

namespace shapes_symbols_rsymb_draw_test {
namespace {

kScale FootScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 24); }

// An image of the size, one logical unit per pixel, y up from the bottom left.
struct Canvas {
  Canvas(int width, int height) : image(width, height) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc = std::make_unique<SDC>(*device, FootScale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, height);
    sdc->SaveMapping();
    device->Flush();
    blank = image.Pixel(0, 0);
  }
  bool Inked(std::int32_t x, std::int32_t y) {
    device->Flush();
    return image.Pixel(x, image.Height() - y) != blank;
  }

  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
  std::uint32_t blank = 0;
};

// A 40 x 20 outlined rectangle at (0, 0), placed at (100, 60).
std::unique_ptr<kRSymb> Placed() {
  auto member = std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20);
  member->GetStyle().SetLineColorRgb(0x000000, 0);
  member->GetStyle().SetLineWeight(2);
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::move(member));
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->Offset(100, 60);
  symbol->RecalcFrame();
  return symbol;
}

class RSymbDraw : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(RSymbDraw, TheMembersAreDrawnWhereTheMatrixPutsThem) {
  Canvas canvas(240, 160);
  const std::unique_ptr<kRSymb> symbol = Placed();
  symbol->Rira(*canvas.sdc);
  // The rectangle's left edge at x = 80, its centre left empty.
  EXPECT_TRUE(canvas.Inked(80, 60));
  EXPECT_FALSE(canvas.Inked(100, 60));
  EXPECT_FALSE(canvas.Inked(20, 60));
}

TEST_F(RSymbDraw, DuringATurnTheSelectedLookDrawsALineToThePointer) {
  for (const std::int32_t kind : {0, kRSymb::kDragTurn}) {
    SCOPED_TRACE(kind);
    Canvas canvas(240, 160);
    const std::unique_ptr<kRSymb> symbol = Placed();
    ksDragTracker* tracker = symbol->GetStyle().EnsureDragTracker(*symbol, symbol->Qry_BoundRect(),
                                                                  kind, SPoint(100, 60));
    ASSERT_NE(tracker, nullptr);
    tracker->DragKind = kind;
    tracker->Pivot = SPoint(100, 60);
    tracker->CurrentPoint = SPoint(200, 60);
    symbol->RiraSelected(*canvas.sdc, 0);
    EXPECT_EQ(canvas.Inked(170, 60), kind == kRSymb::kDragTurn);
  }
}

TEST_F(RSymbDraw, ADrawRecordsTheDrawnExtent) {
  Canvas canvas(240, 160);
  const std::unique_ptr<kRSymb> symbol = Placed();
  EXPECT_EQ(symbol->DrawnExtent(), LRect{});
  symbol->Rira(*canvas.sdc);
  const LRect drawn = symbol->DrawnExtent();
  EXPECT_LE(drawn.left, 80);
  EXPECT_GE(drawn.right, 120);
  EXPECT_GE(drawn.top, 70);
  EXPECT_LE(drawn.bottom, 50);
}

TEST_F(RSymbDraw, BeforeAnyDrawTheExtentIsTheFrameAndAPointOutsideIsNotHit) {
  const std::unique_ptr<kRSymb> symbol = Placed();
  EXPECT_EQ(symbol->Qry_ExtentRect(nullptr, 0), symbol->Frame().Qry_BoundRect());
  EXPECT_FALSE(symbol->Qry_HitOutline(SPoint(300, 300), 2.0));
  EXPECT_TRUE(symbol->Qry_HitOutline(SPoint(80, 60), 2.0));
}

TEST_F(RSymbDraw, ALaidOutLabelIsHitAndJoinsTheExtent) {
  const std::unique_ptr<kRSymb> symbol = Placed();
  ksText* label = symbol->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0);
  label->SetText(L"Car");
  label->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  label->LayoutCache->corners = {SPoint(90, 100), SPoint(90, 80), SPoint(110, 80),
                                 SPoint(110, 100)};
  EXPECT_TRUE(symbol->Qry_HitOutline(SPoint(100, 90), 0.0));
  EXPECT_FALSE(symbol->Qry_HitOutline(SPoint(130, 90), 0.0));
  const LRect extent = symbol->Qry_ExtentRect(nullptr, 0);
  EXPECT_EQ(extent.top, 100);
  EXPECT_EQ(extent.bottom, symbol->Frame().Qry_BoundRect().bottom);
  // A move carries the layout along without a new layout.
  symbol->Offset(10, 0);
  ASSERT_NE(label->LayoutCache, nullptr);
  EXPECT_EQ(label->LayoutCache->corners[0], SPoint(100, 100));
}

TEST_F(RSymbDraw, TheDistanceIsTheNearestDisplayCopys) {
  const std::unique_ptr<kRSymb> symbol = Placed();
  // 20 units left of the placed rectangle's edge (less its line), not the member's own place.
  const SPoint p(60, 60);
  EXPECT_EQ(symbol->Qry_Distance(p), symbol->DisplayShapes().Members()[0]->Qry_Distance(p));
  EXPECT_NEAR(symbol->Qry_Distance(p), 20.0, 2.0);
  const kRSymb empty;
  EXPECT_EQ(empty.Qry_Distance(SPoint(0, 0)), kShapeColl::kNoDistance);
}

TEST_F(RSymbDraw, TheGradientFrameFollowsTheFillKind) {
  const std::unique_ptr<kRSymb> symbol = Placed();
  kRect frame;
  EXPECT_FALSE(symbol->Qry_GradientFrame(frame));
  symbol->GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
  EXPECT_FALSE(symbol->Qry_GradientFrame(frame));
  symbol->GetStyle().Qry_Fill()->Pattern = ksFill::kBlendRadial;
  ASSERT_TRUE(symbol->Qry_GradientFrame(frame));
  EXPECT_EQ(frame.centre, symbol->Frame().Rect().centre);
  EXPECT_EQ(frame.width, symbol->Frame().Rect().width);
  symbol->GetStyle().Qry_Fill()->Pattern = ksFill::kBlendLinear;
  symbol->GetStyle().Qry_Fill()->SetFillRotation(std::numbers::pi / 2);
  ASSERT_TRUE(symbol->Qry_GradientFrame(frame));
  // A quarter turn: the sides exchange.
  EXPECT_NEAR(frame.width, symbol->Frame().Rect().height, 1);
  EXPECT_NEAR(frame.height, symbol->Frame().Rect().width, 1);
  EXPECT_NEAR(frame.rotation, std::numbers::pi / 2, 1e-3);
}

}  // namespace
}  // namespace shapes_symbols_rsymb_draw_test
