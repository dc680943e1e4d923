// The named colour, fill, line and form label tables, built on first use and kept until exit.
#include "settings/NamedTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <utility>

#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// Holds the colour, fill and line tables behind one mutex, since their display names can be
// replaced while the program runs. Lookups and list functions take the lock and hand out copies,
// so a caller's row does not change under it. RefreshNamedTableNames is the one writer: it loads
// new texts by string number and changes names only, never codes, order or row count. The form
// label captions are constant and need no lock.
struct Tables {
  std::mutex mutex;
  std::vector<kNamedColor> colors;
  std::vector<kNamedFill> fills;
  std::vector<kNamedLineStyle> lines;
};

// The low byte is red, the next green and the third blue, so Flame, 0x000033FF, has red FF, green
// 33 and blue 00. Order matters: NamedPaletteColors stops at the Transparent row, so a new real
// colour belongs above it.
std::vector<kNamedColor> BuildColors() {
  return {
      {0x00FFFFFF, ids::strings::kColorWhite, L"White"},
      {0x00F0FBFF, ids::strings::kColorOffWhite, L"Off White"},
      {0x00F0F0F0, ids::strings::kColorVeryLightGray, L"Very Light Gray"},
      {0x00C0C0C0, ids::strings::kColorLightGray, L"Light Gray"},
      {0x00A4A0A0, ids::strings::kColorMedGray, L"Med Gray"},
      {0x00808080, ids::strings::kColorDarkGray, L"Dark Gray"},
      {0x00333333, ids::strings::kColorVeryDarkGray, L"Very Dark Gray"},
      {0x00000000, ids::strings::kColorBlack, L"Black"},
      {0x00FF0000, ids::strings::kColorBlue, L"Blue"},
      {0x00800000, ids::strings::kColorDarkBlue, L"Dark Blue"},
      {0x00660033, ids::strings::kColorNavyBlue, L"Navy Blue"},
      {0x00F0CAA6, ids::strings::kColorLightBlue, L"Light Blue"},
      {0x00FF9966, ids::strings::kColorBlueGray, L"Blue Gray"},
      {0x00FFFF00, ids::strings::kColorCyan, L"Cyan"},
      {0x00808000, ids::strings::kColorDarkCyan, L"Dark Cyan"},
      {0x0000FF00, ids::strings::kColorGreen, L"Green"},
      {0x00008000, ids::strings::kColorDarkGreen, L"Dark Green"},
      {0x00336600, ids::strings::kColorForestGreen, L"Forest Green"},
      {0x00C0DCC0, ids::strings::kColorPaleGreen, L"Pale Green"},
      {0x000000FF, ids::strings::kColorRed, L"Red"},
      {0x000033FF, ids::strings::kColorFlame, L"Flame"},
      {0x00000080, ids::strings::kColorDarkRed, L"Dark Red"},
      {0x00800080, ids::strings::kColorPurple, L"Purple"},
      {0x00990066, ids::strings::kColorViolet, L"Violet"},
      {0x00FF00FF, ids::strings::kColorMagenta, L"Magenta"},
      {0x00CC99FF, ids::strings::kColorLightPink, L"Light Pink"},
      {0x00330099, ids::strings::kColorDarkMagenta, L"Dark Magenta"},
      {0x00003366, ids::strings::kColorDarkBrown, L"Dark Brown"},
      {0x00336699, ids::strings::kColorLightBrown, L"Light Brown"},
      {0x003399CC, ids::strings::kColorDarkTan, L"Dark Tan"},
      {0x0066CCFF, ids::strings::kColorTan, L"Tan"},
      {0x00D1EFFF, ids::strings::kColorLightTan, L"Light Tan"},
      {0x0099FFFF, ids::strings::kColorCream, L"Cream"},
      {0x0000FFFF, ids::strings::kColorYellow, L"Yellow"},
      {0x0000CCFF, ids::strings::kColorGold, L"Gold"},
      {0x00009FFF, ids::strings::kColorOrange, L"Orange"},
      {0x00008080, ids::strings::kColorOlive, L"Olive"},
      {kNamedColorTransparent, ids::strings::kColorTransparent, L"Transparent"},
      {kNamedColorNone, ids::strings::kColorNone, L"None"},
  };
}

// Rows are in list order, not by code. Each code occurs once, so a lookup by code has at most one
// answer.
std::vector<kNamedFill> BuildFills() {
  return {
      {1, ids::strings::kFillSolid, L"Solid"},
      {5, ids::strings::kFillBlendBorderToBorder, L"Blend Border to Border"},
      {6, ids::strings::kFillBlendBordersToFocusLine, L"Blend Borders to Focus Line"},
      {7, ids::strings::kFillBlendCustom, L"Blend Custom"},
      {21, ids::strings::kFillBlendBordersToFocusPoint, L"Blend Borders to Focus Point"},
      {112, ids::strings::kFill5Percent, L"5 %"},
      {103, ids::strings::kFill10Percent, L"10 %"},
      {104, ids::strings::kFill25Percent, L"25 %"},
      {106, ids::strings::kFill50Percent, L"50 %"},
      {114, ids::strings::kFill80Percent, L"80 %"},
      {111, ids::strings::kFillLightVertical, L"Light Vertical"},
      {118, ids::strings::kFillLightHorizontal, L"Light Horizontal"},
      {107, ids::strings::kFillLightUpDiagonal, L"Light Up Diagonal"},
      {119, ids::strings::kFillLightDwnDiagonal, L"Light Dwn Diagonal"},
      {115, ids::strings::kFillDarkVertical, L"Dark Vertical"},
      {117, ids::strings::kFillDarkHorizontal, L"Dark Horizontal"},
  };
}

// The English names here and in the other tables serve until a refresh puts loaded texts in their
// place.
std::vector<kNamedLineStyle> BuildLines() {
  return {
      {0, ids::strings::kDashSolid, L"Solid"},
      {1, ids::strings::kDashDash, L"Dash"},
      {2, ids::strings::kDashDot, L"Dot"},
      {3, ids::strings::kDashDashDot, L"Dash-Dot"},
      {4, ids::strings::kDashDashDotDot, L"Dash-Dot-Dot"},
  };
}

Tables& GetTables() {
  // The language runs this initialization once even when several threads arrive together. The
  // mutex is built in place, as it can be neither copied nor moved.
  static Tables tables{{}, BuildColors(), BuildFills(), BuildLines()};
  return tables;
}

// The array size is spelled out and has to grow with the rows. Keys and captions are views of
// literals, so they stay valid for the whole run.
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
  // The mutex is not recursive, so the match function must not call back into the lookups of these
  // tables.
  std::lock_guard lock(GetTables().mutex);
  const auto it = std::find_if(rows.begin(), rows.end(), match);
  if (it == rows.end()) return std::nullopt;
  // Returned by value, because a reference would be read after the lock is gone, when a refresh
  // may be changing the name.
  return *it;
}

template <typename Row>
std::vector<Row> CopyRows(const std::vector<Row>& rows) {
  std::lock_guard lock(GetTables().mutex);
  // The copy is complete before the guard is destroyed, so it is made wholly under the lock.
  return rows;
}

// Loads the texts of the rows' string numbers, then sets the names that differ.
template <typename Row>
void RefreshNames(std::vector<Row>& rows, const std::function<std::wstring(unsigned)>& load) {
  // String numbers never change, so they are read without the lock.
  std::vector<std::wstring> texts;
  // The row count is fixed once the tables are built, so it can be read before locking.
  texts.reserve(rows.size());
  // The loader is a caller's function and runs outside the lock; if it looked something up in
  // these tables while the lock was held, it would wait forever.
  for (const auto& row : rows) texts.push_back(load(row.stringId));
  std::lock_guard lock(GetTables().mutex);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An empty text means there is no translation, so the present name stays. An equal text is
    // skipped as there is nothing to change.
    if (!texts[i].empty() && texts[i] != rows[i].name) rows[i].name = std::move(texts[i]);
  }
}

}  // namespace

// The three list functions return snapshots: a later refresh does not reach a list already handed
// out.
std::vector<kNamedColor> NamedColors() { return CopyRows(GetTables().colors); }
std::vector<kNamedFill> NamedFills() { return CopyRows(GetTables().fills); }
std::vector<kNamedLineStyle> NamedLineStyles() { return CopyRows(GetTables().lines); }
std::span<const kFormLabelDefault> SystemFormLabelDefaults() { return kFormLabels; }

// Gives the real colours in table order, 37 with the present rows, without the Transparent and
// None entries at the end.
std::vector<std::uint32_t> NamedPaletteColors() {
  std::vector<std::uint32_t> palette;
  for (const auto& row : NamedColors()) {
    if (row.color == kNamedColorTransparent) break;
    palette.push_back(row.color);
  }
  return palette;
}

// Compares all 32 bits, so a colour with anything in its top byte does not match the plain
// colours.
std::optional<kNamedColor> FindNamedColor(std::uint32_t color) {
  return FindRow(GetTables().colors, [&](const kNamedColor& row) { return row.color == color; });
}

// The match is exact, including letter case, and runs against the current name. After a refresh
// has turned "Red" into another text, "Red" is no longer found.
std::optional<kNamedColor> FindNamedColor(std::wstring_view name) {
  return FindRow(GetTables().colors, [&](const kNamedColor& row) { return row.name == name; });
}

std::optional<kNamedFill> FindNamedFill(std::uint16_t code) {
  return FindRow(GetTables().fills, [&](const kNamedFill& row) { return row.code == code; });
}

// Uses the current display name, so a name kept across a refresh may stop matching; the code does
// not change.
std::optional<kNamedFill> FindNamedFill(std::wstring_view name) {
  return FindRow(GetTables().fills, [&](const kNamedFill& row) { return row.name == name; });
}

std::optional<kNamedLineStyle> FindNamedLineStyle(std::uint16_t penStyle) {
  return FindRow(GetTables().lines,
                 [&](const kNamedLineStyle& row) { return row.penStyle == penStyle; });
}

// The same holds for line names, while the pen style stays a stable key.
std::optional<kNamedLineStyle> FindNamedLineStyle(std::wstring_view name) {
  return FindRow(GetTables().lines, [&](const kNamedLineStyle& row) { return row.name == name; });
}

// Letter case of the key does not matter: "date_full" gives "Date:". An unknown key gives an empty
// text, which GetFormLabel passes on as its last answer.
std::wstring SystemFormLabelDefault(std::wstring_view key) {
  for (const auto& label : kFormLabels) {
    if (fw::EqualsNoCase(label.key, key)) return std::wstring(label.caption);
  }
  return {};
}

void RefreshNamedTableNames(const std::function<std::wstring(unsigned id)>& loadString) {
  // An empty function object would throw when called, so nothing is refreshed without a loader.
  if (!loadString) return;
  auto& tables = GetTables();
  // Each table is locked on its own, so another thread may for a moment see new colour names
  // beside old fill names.
  RefreshNames(tables.colors, loadString);
  RefreshNames(tables.fills, loadString);
  RefreshNames(tables.lines, loadString);
}
