// Circuits drawn: a turned circuit of wires joined with junction dots and broken around their
// symbol elements, its label above it, and a selected wire with its end handles while its end is
// dragged onto another wire with the snap marker showing. Both pictures match reviewed goldens
// (PYR_WRITE_GOLDEN=1 writes them).
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "model/SymbolHooks.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/support/CompositeShapeFixture.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

namespace shapes_circuit_draw_test {
namespace {

namespace fs = std::filesystem;

fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  font.charSet = 1;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

fs::path GoldenPath(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "shapes" / "circuit" / "golden" / name;
}

// The library's switch: a path of 40 with a shadow line 8 above it.
std::unique_ptr<kDrawing> SwitchSymbol(const std::wstring& path) {
  if (path != L"Alarm\\Switch") return nullptr;
  auto drawing = std::make_unique<kDrawing>(
      L"Switch", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  kLayer* layer = drawing->AddLayer(std::wstring(L"Symbol"));
  const auto add = [&](std::int32_t y, std::uint32_t bits) {
    auto line = std::make_unique<kLnWrap>(SPoint(0, y), SPoint(40, y), SPoint(0, 0));
    line->SetFlag(kLnWrap::kFlagWord, bits, true);
    line->GetStyle().SetLineWeight(2);
    layer->AddShape(std::move(line), 0);
  };
  add(0, 0x1);
  add(8, 0x4);
  return drawing;
}

class CircuitDrawTest : public shape_test::CompositeShapeFixture<kCircuit> {
 protected:
  CircuitDrawTest() : CompositeShapeFixture(L"Circuit") {}

  void SetUp() override {
    RegisterShapeClasses();
    CompositeShapeFixture::SetUp();
    SymbolHooks::Get().symbolDrawing = &SwitchSymbol;
    dc_->Dc()->SetBkMode(fw::kTransparent);
  }
  void TearDown() override {
    SymbolHooks::Get().symbolDrawing = nullptr;
    CompositeShapeFixture::TearDown();
  }
  // A loop 240 by 160 from (80, 120) with a drop and a cross wire ending on its sides, 3 wide.
  void AddLoop() {
    const std::vector<std::pair<SPoint, SPoint>> wires = {
        {{80, 120}, {320, 120}}, {{320, 120}, {320, 280}}, {{320, 280}, {80, 280}},
        {{80, 280}, {80, 120}},  {{200, 120}, {200, 280}}, {{80, 200}, {200, 200}},
    };
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const auto& [a, b] : wires) shapes.push_back(std::make_unique<ceWire>(a, b));
    auto circuit = std::make_unique<kCircuit>(shapes);
    circuit->GetStyle().SetLineWeight(3);
    circuit->GetStyle().SetLineColorRgb(0x000000, 0);
    AddComposite(std::move(circuit));
    Shape().Recalc();
  }
  // The circuit's style text, centred.
  void SetLabel(const wchar_t* text) {
    Shape()
        .GetStyle()
        .GetOrAddText(Arial(16), ksText::kAlignCentre, ksText::kAlignMiddle)
        ->TheText = text;
  }
  void Clear() {
    for (int y = 0; y < imageSize_; ++y)
      for (int x = 0; x < imageSize_; ++x) image_->SetPixel(x, y, 0xFFFFFFFFu);
  }
  test::TempTree out_;
};

TEST_F(CircuitDrawTest, ATurnedCircuitWithJunctionDotsAndElements) {
  AddLoop();
  SetLabel(L"Alarm loop");
  Drop(L"ADDINLINE", L"", SPoint(260, 120), L"Alarm\\Switch");
  Drop(L"ADDINLINE", L"", SPoint(320, 200), L"Alarm\\Switch");
  Shape().RotateAbout(std::numbers::pi / 9, Shape().Qry_Rect().Qry_CenterPoint());
  Clear();
  Shape().Rira(*dc_);
  device_->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath("circuit-turned.png"),
                                       out_.Root() / "circuit-turned.png",
                                       imageSize_ * imageSize_ / 500));
}

// The label is laid out above the rectangle when drawn (for print too); its frame counts in the
// extent and the hit test and moves with the circuit.
TEST_F(CircuitDrawTest, TheLabelLiesAboveTheCircuitAndMovesWithIt) {
  AddLoop();
  const LRect bare = Shape().Qry_ExtentRect(dc_.get(), 0);
  SetLabel(L"Alarm loop");
  const LRect laidOutBefore = Shape().Qry_ExtentRect(dc_.get(), 0);
  EXPECT_EQ(laidOutBefore.top, bare.top);
  // The extent for a context has the label box before it is drawn.
  EXPECT_GT(Shape().Qry_ExtentRect(dc_.get(), 1).top, bare.top);
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print);
    Clear();
    if (print) {
      Shape().RiraForPrint(*dc_);
    } else {
      Shape().Rira(*dc_);
    }
    const ksText* text = Shape().GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->LayoutCache, nullptr);
    const auto frame = text->LayoutCache->corners;
    const LRect extent = Shape().Qry_ExtentRect(dc_.get(), 0);
    EXPECT_GT(extent.top, bare.top);
    const SPoint inLabel((frame[0].x + frame[2].x) / 2, (frame[0].y + frame[2].y) / 2);
    EXPECT_GT(inLabel.y, 280);
    EXPECT_TRUE(Shape().Qry_HitOutline(inLabel, 0));
    EXPECT_FALSE(Shape().Qry_HitOutline(SPoint(inLabel.x, extent.top + 20), 0));
    Shape().Offset(10, 20);
    EXPECT_EQ(text->LayoutCache->corners[0], SPoint(frame[0].x + 10, frame[0].y + 20));
    EXPECT_TRUE(Shape().Qry_HitOutline(SPoint(inLabel.x + 10, inLabel.y + 20), 0));
    Shape().Offset(-10, -20);
  }
}

TEST_F(CircuitDrawTest, ASelectedWireShowsItsHandlesAndTheSnapMarker) {
  AddLoop();
  SelectComposite();
  Shape().SelectChild(Shape().Members().FindWire(6));
  // The cross wire's right end dragged to within a few pixels of the drop.
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(200, 200), SPoint(200, 200));
  context_.feedback.reset();
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(205, 240), SPoint(200, 200));
  ASSERT_NE(context_.feedback, nullptr);
  Clear();
  Shape().Rira(*dc_);
  context_.feedback->Rira(*dc_);
  Shape().FreeHandles();
  Shape().EnsureHandles(*dc_);
  dc_->ResetMapping();
  Shape().RiraHandles(*dc_);
  dc_->RestoreMapping();
  device_->Flush();
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath("circuit-selected-wire.png"),
                                       out_.Root() / "circuit-selected-wire.png",
                                       imageSize_ * imageSize_ / 500));
  Mouse(event_mouse::kLeftUp, 0, SPoint(205, 240), SPoint(200, 200));
}

}  // namespace
}  // namespace shapes_circuit_draw_test
