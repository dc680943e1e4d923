// The conversion options, the export scope and the conversion road over documents built here:
// a drawing with stored SVG text comes back unchanged, one without it is converted, an empty
// workbook offers nothing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/RuntimeClass.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/Conversion.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StradelDoc.h"

namespace plotvane_conversion_test {
namespace {

using plotvane::ConversionOptions;
using plotvane::DrawingConversion;

TEST(ConversionOptionsTest, BooleanIsTrueOnlyForTrueInAnyCase) {
  const struct {
    const wchar_t* value;  // null: key absent
    bool expected;
  } cases[] = {
      {L"true", true}, {L"TRUE", true}, {L"True", true},   {L"1", false},
      {L"yes", false}, {L"", false},    {L"true ", false}, {nullptr, false},
  };
  for (const auto& c : cases) {
    ConversionOptions options;
    if (c.value != nullptr) options[L"legacyIsect"] = c.value;
    EXPECT_EQ(plotvane::GetOptionBool(options, L"legacyIsect"), c.expected)
        << (c.value ? c.value : L"(absent)");
  }
}

TEST(ConversionOptionsTest, KeysCompareWithCase) {
  ConversionOptions options;
  plotvane::SetOptionBool(options, L"legacyIsect", true);
  EXPECT_FALSE(plotvane::GetOptionBool(options, L"legacyisect"));
  EXPECT_EQ(plotvane::GetOptionString(options, L"LEGACYISECT", L"none"), L"none");
  EXPECT_EQ(plotvane::GetOptionString(options, L"legacyIsect", L"none"), L"true");
}

TEST(ConversionOptionsTest, SettersIgnoreEmptyKeysAndEmptyTextRemoves) {
  ConversionOptions options;
  plotvane::SetOptionBool(options, L"", true);
  plotvane::SetOptionString(options, L"", L"x");
  EXPECT_TRUE(options.empty());
  plotvane::SetOptionBool(options, L"ensureMinStrokeWidth", false);
  EXPECT_EQ(options.at(L"ensureMinStrokeWidth"), L"false");
  plotvane::SetOptionString(options, L"templateGroup", L"Roads");
  EXPECT_EQ(plotvane::GetOptionString(options, L"templateGroup"), L"Roads");
  plotvane::SetOptionString(options, L"templateGroup", L"");
  EXPECT_EQ(options.count(L"templateGroup"), 0u);
  plotvane::SetOptionString(options, L"absent", L"");
  EXPECT_EQ(options.size(), 1u);
}

TEST(ConversionOptionsTest, ExportsSetTheirEntries) {
  const ConversionOptions plain = plotvane::ExportOptions(false);
  const ConversionOptions templ = plotvane::ExportOptions(true);
  EXPECT_EQ(plain,
            (ConversionOptions{{L"ensureMinStrokeWidth", L"true"}, {L"legacyIsect", L"true"}}));
  EXPECT_EQ(templ, (ConversionOptions{{L"ensureMinStrokeWidth", L"true"},
                                      {L"insertVovTmlMatadata", L"true"},
                                      {L"legacyIsect", L"true"}}));
}

TEST(ExportScopeTest, MakesTheLibraryRecordCurrentAndRestoresIt) {
  const kConversionContext* before = &kConversionContext::Current();
  EXPECT_TRUE(before->workbookUpgradeOnLoad);
  {
    plotvane::ExportScope scope;
    EXPECT_EQ(&kConversionContext::Current(), &plotvane::CAppGlobals::Get().conversion);
    EXPECT_FALSE(kConversionContext::Current().workbookUpgradeOnLoad);
    EXPECT_NE(fw::FindRuntimeClass("CStradelDoc"), nullptr);
    EXPECT_NE(fw::FindRuntimeClass("kWrkBk"), nullptr);
    EXPECT_NE(fw::FindRuntimeClass("fiDrView"), nullptr);
  }
  EXPECT_EQ(&kConversionContext::Current(), before);
  try {
    plotvane::ExportScope scope;
    throw std::runtime_error("leaves the export");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(&kConversionContext::Current(), before);
}

// A document whose workbook holds the drawings, each with its stored SVG text (may be empty).
std::unique_ptr<plotvane::CStradelDoc> Document(const std::vector<std::wstring>& svgTexts) {
  auto document = std::make_unique<plotvane::CStradelDoc>();
  for (std::size_t i = 0; i < svgTexts.size(); ++i) {
    auto drawing = std::make_unique<kDrawing>(L"Diagram " + std::to_wstring(i + 1), kScale());
    drawing->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    kParentResources resources;
    drawing->SetSvgText(resources, svgTexts[i]);
    static_cast<void>(document->GetWorkbook()->AppendScene(std::move(drawing)));
  }
  return document;
}

class ConversionRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Diagnostics::SetSink([this](int, std::string_view, const char*, int,
                                    std::wstring_view text) { records.emplace_back(text); });
  }
  void TearDown() override { fw::Diagnostics::SetSink(nullptr); }

  plotvane::ExportScope scope;
  std::vector<std::wstring> records;
};

TEST_F(ConversionRoadTest, ChosenDrawingGivesItsStoredTextUnchanged) {
  const std::wstring svg = L"<svg viewBox=\"0 0 10 10\">Stra\u00dfe \U0001F697</svg>";
  auto document = Document({svg, L"<svg/>"});
  for (const bool isTemplate : {false, true}) {
    ConversionOptions options = plotvane::ExportOptions(isTemplate);
    const DrawingConversion conversion = plotvane::ConvertChosenDrawing(*document, options);
    EXPECT_EQ(conversion.outcome, DrawingConversion::kSvg);
    EXPECT_EQ(conversion.text, svg);
    std::wstring result;
    EXPECT_EQ(plotvane::ConvertFirstDrawing(*document, result, isTemplate), 0);
    EXPECT_EQ(result, svg);
  }
  EXPECT_TRUE(records.empty());
}

TEST_F(ConversionRoadTest, DrawingWithoutStoredTextIsConverted) {
  auto document = Document({L""});
  ConversionOptions options = plotvane::ExportOptions(false);
  const DrawingConversion first = plotvane::ConvertChosenDrawing(*document, options);
  EXPECT_EQ(first.outcome, DrawingConversion::kSvg);
  // An empty diagram: no view box, the street and map layers the prepare pass made.
  EXPECT_TRUE(
      first.text.starts_with(L"<svg diagramVersion=\"11\" "
                             L"xmlns=\"http://www.w3.org/2000/svg\" "
                             L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                             L"overflow=\"hidden\">"))
      << first.text;
  EXPECT_NE(first.text.find(L"slayer=\"map\""), std::wstring::npos);
  EXPECT_NE(first.text.find(L"slayer=\"base\""), std::wstring::npos);
  // The pass changed the drawing; converting it again gives the same text.
  std::wstring again;
  EXPECT_EQ(plotvane::ConvertFirstDrawing(*document, again, false), 0);
  EXPECT_EQ(again, first.text);
  EXPECT_TRUE(records.empty());
}

TEST_F(ConversionRoadTest, EmptyWorkbookOffersNoDrawing) {
  auto document = Document({});
  ConversionOptions options = plotvane::ExportOptions(false);
  const DrawingConversion conversion = plotvane::ConvertChosenDrawing(*document, options);
  EXPECT_EQ(conversion.outcome, DrawingConversion::kNoDrawing);
  EXPECT_TRUE(conversion.text.empty());
  std::wstring result = L"left over";
  EXPECT_EQ(plotvane::ConvertFirstDrawing(*document, result, false), 1);
  EXPECT_TRUE(result.empty());
}

}  // namespace
}  // namespace plotvane_conversion_test
