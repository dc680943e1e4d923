// The property-text import of old records under both states of the conversion's name switch:
// the twelve entries the rendering library's table lacks read as unknown names there.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ConversionContext.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePropertyNames.h"
#include "model/style/StyleAnnot.h"

namespace model_shape_legacy_property_names_test {
namespace {

constexpr std::uint16_t kLacking[] = {96,   114,  505,  511,  512,  1121,
                                      1122, 1905, 1915, 2001, 2002, 2003};

TEST(LegacyPropertyNames, LackingEntriesLeaveTheLibrarysTableAt157) {
  std::size_t lacking = 0;
  for (std::uint16_t id : kLacking) {
    if (ShapePropertyNames::FindById(id) != nullptr) ++lacking;
  }
  EXPECT_EQ(lacking, std::size(kLacking));
  EXPECT_EQ(ShapePropertyNames::ShapeEntries().size() - lacking, 157U);
}

TEST(LegacyPropertyNames, SwitchDropsTheLackingNamesOnly) {
  // Every lacking entry that has a name, and one name both tables hold.
  std::wstring text = L"Name=Pump";
  std::vector<std::uint16_t> named;
  for (std::uint16_t id : kLacking) {
    const ShapePropertyName* row = ShapePropertyNames::FindById(id);
    if (row == nullptr || row->name.empty()) continue;
    named.push_back(id);
    text += L";" + std::wstring(row->name) + L"=v" + std::to_wstring(id);
  }
  ASSERT_EQ(named.size(), 10U);

  for (const bool libraryNames : {false, true}) {
    SCOPED_TRACE(libraryNames ? "library names" : "program names");
    kConversionContext conversion;
    conversion.legacyPropertyNames = libraryNames;
    const kConversionContext::Scope scope(conversion);
    kShape shape;
    auto annot = std::make_unique<ksAnnot>();
    annot->AnnotText = text;
    shape.GetStyle().InsertNext(std::move(annot));
    shape.ConvertLegacyAttributes();
    EXPECT_EQ(shape.Qry_Property(17), L"Pump");
    for (std::uint16_t id : named) {
      EXPECT_EQ(shape.Qry_Property(id), libraryNames ? L"" : L"v" + std::to_wstring(id)) << id;
    }
    EXPECT_EQ(shape.GetStyle().Qry_Annot(), nullptr);
  }
}

}  // namespace
}  // namespace model_shape_legacy_property_names_test
