// The process-wide named tables: palette colours, fill styles and line dash styles (each row
// with a string number so its name can follow the user-interface locale) and the default
// captions of the system form labels.
//
// The tables live for the whole process and never change size; only the names of the colour,
// fill and line rows change, through RefreshNamedTableNames. One lock guards them, and every
// read hands out copies, so a row or table handed out never dangles and never changes under
// its holder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Colour values (0x00BBGGRR) with a special meaning.
constexpr std::uint32_t kNamedColorTransparent = 0xFFFFFFFF;
constexpr std::uint32_t kNamedColorNone = 0x01000000;

struct kNamedColor {
  std::uint32_t color = 0;
  std::uint32_t stringId = 0;
  std::wstring name;
};

struct kNamedFill {
  std::uint16_t code = 0;  // fill style code of the style chain
  std::uint32_t stringId = 0;
  std::wstring name;
};

struct kNamedLineStyle {
  std::uint16_t penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  std::uint32_t stringId = 0;
  std::wstring name;
};

struct kFormLabelDefault {
  std::wstring_view key;
  std::wstring_view caption;
};

// The whole tables, in their fixed order (39 colours, 16 fills, 5 line styles).
[[nodiscard]] std::vector<kNamedColor> NamedColors();
[[nodiscard]] std::vector<kNamedFill> NamedFills();
[[nodiscard]] std::vector<kNamedLineStyle> NamedLineStyles();
// The five system form labels with their default captions; constant.
[[nodiscard]] std::span<const kFormLabelDefault> SystemFormLabelDefaults();

// The palette colours: the values of every colour row before "Transparent".
[[nodiscard]] std::vector<std::uint32_t> NamedPaletteColors();

// The first row with that value, or that name (letter case counting); none when absent.
[[nodiscard]] std::optional<kNamedColor> FindNamedColor(std::uint32_t color);
[[nodiscard]] std::optional<kNamedColor> FindNamedColor(std::wstring_view name);
[[nodiscard]] std::optional<kNamedFill> FindNamedFill(std::uint16_t code);
[[nodiscard]] std::optional<kNamedFill> FindNamedFill(std::wstring_view name);
[[nodiscard]] std::optional<kNamedLineStyle> FindNamedLineStyle(std::uint16_t penStyle);
[[nodiscard]] std::optional<kNamedLineStyle> FindNamedLineStyle(std::wstring_view name);

// The default caption of a system form label, the key matched with letter case ignored;
// empty for an unknown key.
[[nodiscard]] std::wstring SystemFormLabelDefault(std::wstring_view key);

// For every colour, fill and line row in table order: the text loadString gives for the row's
// string number replaces the row's name when it is not empty and differs (letter case
// counting). loadString is called without the tables' lock held.
void RefreshNamedTableNames(const std::function<std::wstring(unsigned id)>& loadString);
