// Lengths typed with the library's unit words, read by the model's scale: a scale of feet with
// 100 model units each.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"

namespace plotvane_parse_length_test {
namespace {

TEST(ParseLengthTest, LibraryUnitWords) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  const auto& words = plotvane::CAppGlobals::Get().settings.worldUnits;
  const struct {
    const wchar_t* text;
    std::int32_t defaultUnit;
    bool ok;
    std::int32_t lu;
  } cases[] = {
      {L"10 FT 6 IN", 0, true, 1050},
      {L"10' 6\"", 0, true, 1050},
      {L"10 6", kScale::kRealFoot, true, 1050},
      {L"12 in", 0, true, 100},
      {L"0.0 FT", 0, true, 0},
      {L"0", kScale::kRealFoot, true, 0},
      {L"FT", 0, false, 0},
      {L"ABC 5 FT", 0, false, 0},
      {L"-5 FT", 0, true, 0},
      {L"2 CM", 0, true, 7},       // 2 cm of a foot's 100 units: 6.56
      {L"3 METER", 0, true, 984},  // 3 m: 984.25
      {L"7", 0, false, 0},
      {L"7", kScale::kRealInch, true, 58},
      {L"5 MM", 0, false, 0},  // "M" is a whole word only
  };
  for (const auto& c : cases) {
    std::wstring withUnit;
    std::wstring withoutUnit;
    std::int32_t lu = -1;
    const bool ok = scale.ParseLength(0, c.text, c.defaultUnit, withUnit, withoutUnit, lu, true,
                                      nullptr, words, false, 0);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(lu, c.lu) << c.text;
  }
}

}  // namespace
}  // namespace plotvane_parse_length_test
