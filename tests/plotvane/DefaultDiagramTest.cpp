// A new default diagram under the library's own conversion record: its names, scale, layers,
// font and the set-up lengths read with the library's unit table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"

namespace plotvane_default_diagram_test {
namespace {

std::int32_t FontHeight(kDrawing& drawing) {
  const ksText* text = drawing.GetStyle().Qry_Text();
  return text != nullptr ? text->Font.height : 0;
}

TEST(DefaultDiagram, TakesTheLibrarysFixedValues) {
  RegisterModelClasses();
  kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const kScale standard(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);

  // "18 in" through the library's units: one and a half feet of 762 units.
  kDrawing fresh(L"New", standard);
  EXPECT_EQ(FontHeight(fresh), 1143);

  const std::unique_ptr<kDrawing> drawing = kDrawing::CreateDefaultDiagram();
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetName(), L"Drawing 1");
  EXPECT_EQ(drawing->Qry_Scale(), standard);
  EXPECT_EQ(drawing->Qry_Property(kDrawing::kPropSceneKind), L"3");
  EXPECT_EQ(drawing->Qry_LayerNames(),
            (std::vector<std::wstring>{L"Streets", L"Symbols", L"Field Measurements"}));
  const ksText* text = drawing->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text->Font.faceName), L"Arial");
  EXPECT_EQ(text->Font.charSet, 1);
  // "10 pts" after creation, read with the library's point words.
  EXPECT_EQ(text->Font.height, -200);
  EXPECT_NE(drawing->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u);
}

}  // namespace
}  // namespace plotvane_default_diagram_test
