// Colour texts: the SVG colour, the colour name from the named-colour table, and colour mixes.
#include "plotvane/ColorText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>

#include "model/style/ViColor.h"
#include "plotvane/StringTable.h"

namespace plotvane {

namespace {

// 0x00BBGGRR from the #RRGGBB digits.
constexpr std::int32_t Rgb(std::uint32_t rrggbb) {
  // Red and blue trade places while green stays: 0xFF9F00 becomes 0x009FFF. Being constexpr, it
  // lets the table below be built at compile time.
  return static_cast<std::int32_t>(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) |
                                   ((rrggbb & 0xFF) << 16));
}

// The size must follow the list: an extra entry does not compile, and a missing one leaves a
// zeroed entry with a null name. Lookup takes the first match, so order would matter if a colour
// appeared twice. The last two entries hold special values instead of RGB colours.
constexpr std::array<NamedColor, 39> kNamedColors = {{
    {Rgb(0xFFFFFF), 5750, L"White"},
    {Rgb(0xFFFBF0), 5751, L"Off White"},
    {Rgb(0xF0F0F0), 5786, L"Very Light Gray"},
    {Rgb(0xC0C0C0), 5752, L"Light Gray"},
    {Rgb(0xA0A0A4), 5753, L"Med Gray"},
    {Rgb(0x808080), 5754, L"Dark Gray"},
    {Rgb(0x333333), 5755, L"Very Dark Gray"},
    {Rgb(0x000000), 5756, L"Black"},
    {Rgb(0x0000FF), 5757, L"Blue"},
    {Rgb(0x000080), 5758, L"Dark Blue"},
    {Rgb(0x330066), 5759, L"Navy Blue"},
    {Rgb(0xA6CAF0), 5760, L"Light Blue"},
    {Rgb(0x6699FF), 5761, L"Blue Gray"},
    {Rgb(0x00FFFF), 5762, L"Cyan"},
    {Rgb(0x008080), 5763, L"Dark Cyan"},
    {Rgb(0x00FF00), 5764, L"Green"},
    {Rgb(0x008000), 5765, L"Dark Green"},
    {Rgb(0x006633), 5766, L"Forest Green"},
    {Rgb(0xC0DCC0), 5767, L"Pale Green"},
    {Rgb(0xFF0000), 5768, L"Red"},
    {Rgb(0xFF3300), 5769, L"Flame"},
    {Rgb(0x800000), 5770, L"Dark Red"},
    {Rgb(0x800080), 5771, L"Purple"},
    {Rgb(0x660099), 5772, L"Violet"},
    {Rgb(0xFF00FF), 5773, L"Magenta"},
    {Rgb(0xFF99CC), 5774, L"Light Pink"},
    {Rgb(0x990033), 5775, L"Dark Magenta"},
    {Rgb(0x663300), 5776, L"Dark Brown"},
    {Rgb(0x996633), 5777, L"Light Brown"},
    {Rgb(0xCC9933), 5778, L"Dark Tan"},
    {Rgb(0xFFCC66), 5779, L"Tan"},
    {Rgb(0xFFEFD1), 5787, L"Light Tan"},
    {Rgb(0xFFFF99), 5780, L"Cream"},
    {Rgb(0xFFFF00), 5781, L"Yellow"},
    {Rgb(0xFFCC00), 5782, L"Gold"},
    {Rgb(0xFF9F00), 5783, L"Orange"},
    {Rgb(0x808000), 5784, L"Olive"},
    {viColor::kNone, 5785, L"Transparent"},
    {viColor::kUnset, 5788, L"None"},
}};

}  // namespace

// The span refers to static storage, so it stays valid for the whole run.
std::span<const NamedColor> viColorWriter::NamedColors() { return kNamedColors; }

std::wstring viColorWriter::ToSvgColor(const viColor& color) {
  if (!color.IsColor()) return L"transparent";
  const auto rgb = static_cast<std::uint32_t>(color.GetEffectiveRGB());
  // "#RRGGBB", upper-case hexadecimal digits.
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring text(7, L'#');
  // Red is the lowest byte, so going upward from it yields the digits in red, green, blue order:
  // 0x009FFF becomes #FF9F00. The leading # from the fill is never overwritten.
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t part = (rgb >> (8 * i)) & 0xFF;
    text[1 + 2 * i] = kDigits[part >> 4];
    text[2 + 2 * i] = kDigits[part & 0xF];
  }
  return text;
}

std::wstring viColorWriter::Qry_ColorName(const viColor& color) {
  const std::int32_t effective = color.GetEffectiveRGB();
  for (const NamedColor& entry : kNamedColors) {
    if (entry.color != effective) continue;
    // The text comes from the string table by id; the entry's own name is not consulted here.
    std::wstring name = LoadString(static_cast<int>(entry.stringId));
    return name.empty() ? std::wstring(L"other") : name;
  }
  // A colour must match an entry exactly to be named; 0x123456 matches none and gives #563412.
  return ToSvgColor(color);
}

std::int32_t MixColors(std::int32_t a, std::int32_t b, int weightA, int weightB) {
  const int total = weightA + weightB;
  // This guards the division below. Weights of opposite sign, such as 1 and -1, end here as well
  // as two zeros.
  if (total == 0) return viColor::kNone;
  std::int32_t mixed = 0;
  // Only the low 24 bits take part, so an input of -1 mixes like white and 0x1000000 like black.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channelA = (a >> shift) & 0xFF;
    const int channelB = (b >> shift) & 0xFF;
    const double mean =
        (static_cast<double>(channelA) * weightA + static_cast<double>(channelB) * weightB) / total;
    const long channel = std::lround(mean);
    // A negative weight can push the mean out of range: 255 and 0 weighted 3 and -1 give 382.5.
    // Without the clamp the excess bits would spill into the neighbouring channel.
    mixed |= static_cast<std::int32_t>(std::clamp(channel, 0L, 255L)) << shift;
  }
  return mixed;
}

}  // namespace plotvane
