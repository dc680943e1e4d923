// The fixed shape property table and shape flag table, and the lookups over them. Rows live in
// static storage: pointers and views handed out stay valid for the whole run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One row of the shape property table.
struct ShapePropertyRow {
  std::uint16_t id;
  std::wstring_view name;        // at most 19 characters; empty when the row has none
  std::wstring_view valueTable;  // system table of the allowed values; mostly empty
  unsigned stringId;             // string id of the display text; 0 when none
};

// One row of the shape flag table.
struct ShapeFlagRow {
  std::wstring_view name;  // at most 19 characters
  int word;                // 1 is the shape's own flag word, others belong to the shape families
  std::uint32_t mask;
  unsigned stringId;  // string id of the display text
};

// Property ids above this stand for the formset-level value of (id - this).
inline constexpr std::uint16_t kFormsetPropertyBase = 34464;

// All rows in search order: 169 property rows, 64 flag rows.
std::span<const ShapePropertyRow> ShapePropertyRows();
std::span<const ShapeFlagRow> ShapeFlagRows();

// First row with the id; null when none.
const ShapePropertyRow* FindPropertyRow(std::uint16_t id);
// First row whose name equals the name ignoring case (an empty name matches the first row
// without a name); null when none.
const ShapePropertyRow* FindPropertyRowByName(std::wstring_view name);
// Id of FindPropertyRowByName; 0 when none.
[[nodiscard]] std::uint16_t PropertyIdFromName(std::wstring_view name);
// Value-table name of the first row with the id; empty when none.
[[nodiscard]] std::wstring_view PropertyValueTableName(std::uint16_t id);
// Display text in the current language; empty when the row has none or it does not load.
[[nodiscard]] std::wstring PropertyDisplayText(const ShapePropertyRow& row);
// Id of the first row whose display text equals the text ignoring case (a row whose text does
// not load has an empty one); 0 when none.
[[nodiscard]] std::uint16_t PropertyIdFromDisplayText(std::wstring_view text);

// First row with the flag word and mask; null when none.
const ShapeFlagRow* FindFlagRow(int word, std::uint32_t mask);
// First row whose name equals the name ignoring case; null when none.
const ShapeFlagRow* FindFlagRowByName(std::wstring_view name);
[[nodiscard]] std::wstring FlagDisplayText(const ShapeFlagRow& row);
// Display text of FindFlagRow(word, mask); empty when none.
[[nodiscard]] std::wstring LookupFlagText(int word, std::uint32_t mask);
