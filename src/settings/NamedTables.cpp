// The named colour, fill, line and form label tables, built on first use and kept until exit.
#include "settings/NamedTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <utility>

#include "fw/core/Text.h"

namespace {

struct Tables {
  std::mutex mutex;
  std::vector<kNamedColor> colors;
  std::vector<kNamedFill> fills;
  std::vector<kNamedLineStyle> lines;
};

std::vector<kNamedColor> BuildColors() {
  return {
      {0x00FFFFFF, 5750, L"White"},        {0x00F0FBFF, 5751, L"Off White"},
      {0x00F0F0F0, 5786, L"Very Light Gray"}, {0x00C0C0C0, 5752, L"Light Gray"},
      {0x00A4A0A0, 5753, L"Med Gray"},     {0x00808080, 5754, L"Dark Gray"},
      {0x00333333, 5755, L"Very Dark Gray"}, {0x00000000, 5756, L"Black"},
      {0x00FF0000, 5757, L"Blue"},         {0x00800000, 5758, L"Dark Blue"},
      {0x00660033, 5759, L"Navy Blue"},    {0x00F0CAA6, 5760, L"Light Blue"},
      {0x00FF9966, 5761, L"Blue Gray"},    {0x00FFFF00, 5762, L"Cyan"},
      {0x00808000, 5763, L"Dark Cyan"},    {0x0000FF00, 5764, L"Green"},
      {0x00008000, 5765, L"Dark Green"},   {0x00336600, 5766, L"Forest Green"},
      {0x00C0DCC0, 5767, L"Pale Green"},   {0x000000FF, 5768, L"Red"},
      {0x000033FF, 5769, L"Flame"},        {0x00000080, 5770, L"Dark Red"},
      {0x00800080, 5771, L"Purple"},       {0x00990066, 5772, L"Violet"},
      {0x00FF00FF, 5773, L"Magenta"},      {0x00CC99FF, 5774, L"Light Pink"},
      {0x00330099, 5775, L"Dark Magenta"}, {0x00003366, 5776, L"Dark Brown"},
      {0x00336699, 5777, L"Light Brown"},  {0x003399CC, 5778, L"Dark Tan"},
      {0x0066CCFF, 5779, L"Tan"},          {0x00D1EFFF, 5787, L"Light Tan"},
      {0x0099FFFF, 5780, L"Cream"},        {0x0000FFFF, 5781, L"Yellow"},
      {0x0000CCFF, 5782, L"Gold"},         {0x00009FFF, 5783, L"Orange"},
      {0x00008080, 5784, L"Olive"},        {kNamedColorTransparent, 5785, L"Transparent"},
      {kNamedColorNone, 5788, L"None"},
  };
}

std::vector<kNamedFill> BuildFills() {
  return {
      {1, 6000, L"Solid"},
      {5, 6020, L"Blend Border to Border"},
      {6, 6021, L"Blend Borders to Focus Line"},
      {7, 6022, L"Blend Custom"},
      {21, 6012, L"Blend Borders to Focus Point"},
      {112, 6001, L"5 %"},
      {103, 6002, L"10 %"},
      {104, 6003, L"25 %"},
      {106, 6004, L"50 %"},
      {114, 6005, L"80 %"},
      {111, 6006, L"Light Vertical"},
      {118, 6007, L"Light Horizontal"},
      {107, 6008, L"Light Up Diagonal"},
      {119, 6009, L"Light Dwn Diagonal"},
      {115, 6010, L"Dark Vertical"},
      {117, 6011, L"Dark Horizontal"},
  };
}

std::vector<kNamedLineStyle> BuildLines() {
  return {
      {0, 6050, L"Solid"},    {1, 6051, L"Dash"},         {2, 6052, L"Dot"},
      {3, 6053, L"Dash-Dot"}, {4, 6054, L"Dash-Dot-Dot"},
  };
}

Tables& GetTables() {
  static Tables tables{{}, BuildColors(), BuildFills(), BuildLines()};
  return tables;
}

constexpr std::array<kFormLabelDefault, 5> kFormLabels{{
    {L"CASE_NUMBER", L"Case Number:"},
    {L"DATE_FULL", L"Date:"},
    {L"LOCATION", L"Location:"},
    {L"NARRATIVE_HEADING", L"Narrative:"},
    {L"DIAGRAM_DESCRIPTION", L"Description:"},
}};

// A copy of the first row of the table that matches, taken under the lock.
template <typename Row, typename Match>
std::optional<Row> FindRow(const std::vector<Row>& rows, Match match) {
  std::lock_guard lock(GetTables().mutex);
  const auto it = std::find_if(rows.begin(), rows.end(), match);
  if (it == rows.end()) return std::nullopt;
  return *it;
}

template <typename Row>
std::vector<Row> CopyRows(const std::vector<Row>& rows) {
  std::lock_guard lock(GetTables().mutex);
  return rows;
}

// Loads the texts of the rows' string numbers, then sets the names that differ.
template <typename Row>
void RefreshNames(std::vector<Row>& rows, const std::function<std::wstring(unsigned)>& load) {
  // String numbers never change, so they are read without the lock.
  std::vector<std::wstring> texts;
  texts.reserve(rows.size());
  for (const auto& row : rows) texts.push_back(load(row.stringId));
  std::lock_guard lock(GetTables().mutex);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!texts[i].empty() && texts[i] != rows[i].name) rows[i].name = std::move(texts[i]);
  }
}

}  // namespace

std::vector<kNamedColor> NamedColors() { return CopyRows(GetTables().colors); }
std::vector<kNamedFill> NamedFills() { return CopyRows(GetTables().fills); }
std::vector<kNamedLineStyle> NamedLineStyles() { return CopyRows(GetTables().lines); }
std::span<const kFormLabelDefault> SystemFormLabelDefaults() { return kFormLabels; }

std::vector<std::uint32_t> NamedPaletteColors() {
  std::vector<std::uint32_t> palette;
  for (const auto& row : NamedColors()) {
    if (row.color == kNamedColorTransparent) break;
    palette.push_back(row.color);
  }
  return palette;
}

std::optional<kNamedColor> FindNamedColor(std::uint32_t color) {
  return FindRow(GetTables().colors, [&](const kNamedColor& row) { return row.color == color; });
}

std::optional<kNamedColor> FindNamedColor(std::wstring_view name) {
  return FindRow(GetTables().colors, [&](const kNamedColor& row) { return row.name == name; });
}

std::optional<kNamedFill> FindNamedFill(std::uint16_t code) {
  return FindRow(GetTables().fills, [&](const kNamedFill& row) { return row.code == code; });
}

std::optional<kNamedFill> FindNamedFill(std::wstring_view name) {
  return FindRow(GetTables().fills, [&](const kNamedFill& row) { return row.name == name; });
}

std::optional<kNamedLineStyle> FindNamedLineStyle(std::uint16_t penStyle) {
  return FindRow(GetTables().lines,
                 [&](const kNamedLineStyle& row) { return row.penStyle == penStyle; });
}

std::optional<kNamedLineStyle> FindNamedLineStyle(std::wstring_view name) {
  return FindRow(GetTables().lines, [&](const kNamedLineStyle& row) { return row.name == name; });
}

std::wstring SystemFormLabelDefault(std::wstring_view key) {
  for (const auto& label : kFormLabels) {
    if (fw::EqualsNoCase(label.key, key)) return std::wstring(label.caption);
  }
  return {};
}

void RefreshNamedTableNames(const std::function<std::wstring(unsigned id)>& loadString) {
  if (!loadString) return;
  auto& tables = GetTables();
  RefreshNames(tables.colors, loadString);
  RefreshNames(tables.fills, loadString);
  RefreshNames(tables.lines, loadString);
}
