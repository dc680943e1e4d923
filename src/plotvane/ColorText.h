// Colours as SVG text (`viColor::ToSvgColor`, `viColor::Qry_ColorName`) over the named-colour
// table, and the mix of two colours the pattern and gradient writers use.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class viColor;

namespace plotvane {

struct NamedColor {
  std::int32_t color;  // 0x00BBGGRR, or -1 / 0x1000000
  std::uint32_t stringId;
  const wchar_t* name;  // English, equal to the string table's text
};

class viColorWriter {
 public:
  // The 39 entries in table order.
  [[nodiscard]] static std::span<const NamedColor> NamedColors();
  // "transparent" for -1 and 0x1000000, else "#RRGGBB" of the effective colour.
  [[nodiscard]] static std::wstring ToSvgColor(const viColor& color);
  // The table name of the effective colour (from the string table, "other" when the string is
  // missing), else its SVG text.
  [[nodiscard]] static std::wstring Qry_ColorName(const viColor& color);
};

// Per-channel weighted mean of two RGB values (0x00BBGGRR): (a x wa + b x wb) / (wa + wb) per
// channel, rounded to nearest; -1 when the weights sum to 0.
[[nodiscard]] std::int32_t MixColors(std::int32_t a, std::int32_t b, int weightA, int weightB);

}  // namespace plotvane
