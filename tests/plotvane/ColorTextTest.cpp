// Colour texts: SVG colours and names of set, none, unset and brightened colours, the
// named-colour table against the string table, and weighted colour mixes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/StringTable.h"

namespace plotvane_color_text_test {
namespace {

using plotvane::viColorWriter;

TEST(ColorText, SvgTextAndName) {
  const struct {
    std::int32_t color;  // 0x00BBGGRR
    std::int16_t brightness;
    const wchar_t* svg;
    const wchar_t* name;
  } cases[] = {
      {viColor::kNone, 0, L"transparent", L"Transparent"},
      {viColor::kNone, 50, L"transparent", L"Transparent"},
      {viColor::kUnset, 0, L"transparent", L"None"},
      {0x000000, 50, L"#000000", L"Black"},
      {0xFFFFFF, 50, L"#FFFFFF", L"White"},
      {0x0000FF, 0, L"#FF0000", L"Red"},
      {0x0000FF, 20, L"#FF3333", L"#FF3333"},   // lighter red, not in the table
      {0x808080, 100, L"#FFFFFF", L"White"},    // brightened onto a named colour
      {0xF0FBFF, 0, L"#FFFBF0", L"Off White"},  // bytes reversed against the text
      {0x00A0FF, 0, L"#FFA000", L"#FFA000"},    // close to Orange (#FF9F00) is not Orange
      {0x009FFF, 0, L"#FF9F00", L"Orange"},
      {0x563412, 0, L"#123456", L"#123456"},
  };
  for (const auto& c : cases) {
    const viColor color(c.color, c.brightness);
    EXPECT_EQ(viColorWriter::ToSvgColor(color), c.svg) << std::hex << c.color;
    EXPECT_EQ(viColorWriter::Qry_ColorName(color), c.name) << std::hex << c.color;
  }
}

TEST(ColorText, EveryTableNameIsInTheStringTable) {
  const auto table = viColorWriter::NamedColors();
  ASSERT_EQ(table.size(), 39U);
  std::set<std::int32_t> colors;
  std::set<std::uint32_t> ids;
  for (const plotvane::NamedColor& entry : table) {
    EXPECT_EQ(plotvane::LoadString(static_cast<int>(entry.stringId)), entry.name) << entry.name;
    EXPECT_TRUE(ids.insert(entry.stringId).second) << entry.name;
    EXPECT_TRUE(colors.insert(entry.color).second) << entry.name;
  }
  EXPECT_EQ(table[37].color, viColor::kNone);
  EXPECT_EQ(table[38].color, viColor::kUnset);
}

TEST(ColorText, MixIsAPerChannelWeightedMean) {
  const struct {
    std::int32_t a;
    std::int32_t b;
    int weightA;
    int weightB;
    std::int32_t expected;
  } cases[] = {
      {0x000000, 0xFFFFFF, 1, 1, 0x808080},  // 127.5 rounds up
      {0x0000FF, 0xFF0000, 3, 1, 0x4000BF},  // red 191.25, blue 63.75
      {0x123456, 0xABCDEF, 1, 0, 0x123456}, {0x123456, 0xABCDEF, 0, 2, 0xABCDEF},
      {0x102030, 0x102030, 5, 7, 0x102030}, {0x123456, 0xABCDEF, 0, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plotvane::MixColors(c.a, c.b, c.weightA, c.weightB), c.expected)
        << std::hex << c.a << " " << c.b << std::dec << " " << c.weightA << ":" << c.weightB;
  }
}

}  // namespace
}  // namespace plotvane_color_text_test
