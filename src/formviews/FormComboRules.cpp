// The code-list combo's typing rules.
#include "formviews/FormComboRules.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"

namespace {

// An empty text starts every entry, so a prefix search for it ends at row 0 of a filled column.
bool StartsNoCase(std::wstring_view entry, std::wstring_view text) {
  return entry.size() >= text.size() && fw::EqualsNoCase(entry.substr(0, text.size()), text);
}

ComboEntryMatch FindIn(const std::vector<std::wstring>& column, const std::wstring& text,
                       bool whole) {
  for (std::size_t i = 0; i < column.size(); ++i) {
    const std::wstring& entry = column[i];
    if (whole ? fw::EqualsNoCase(entry, text) : StartsNoCase(entry, text))
      return ComboEntryMatch{static_cast<int>(i), entry};
  }
  return {};
}

std::wstring WithoutTrailingBlanks(std::wstring text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

bool RowInRange(const kEditTable& table, int row) {
  return row >= 0 && static_cast<std::size_t>(row) < table.codes.size() &&
         static_cast<std::size_t>(row) < table.items.size();
}

}  // namespace

ComboEntryMatch ComboFindEntry(const kEditTable& table, const std::wstring& text, int mode,
                               bool whole) {
  switch (mode) {
    case 1:
      return FindIn(table.codes, text, whole);
    case 2:
      return FindIn(table.items, text, whole);
    // A text is tried when no code matches at all: a matching code in row 9 wins over a matching
    // text in row 0.
    case 3: {
      ComboEntryMatch match = FindIn(table.codes, text, whole);
      return match.row >= 0 ? match : FindIn(table.items, text, whole);
    }
    default:
      return {};
  }
}

// With the codes "AB" and "ABC", the text "AB " starts neither, so "AB" is looked up as a whole
// entry and gives row 0. Without the whole match, a blank typed to end the word could still pick a
// longer entry.
ComboEntryMatch ComboLookUp(const kEditTable& table, const std::wstring& text, int mode) {
  ComboEntryMatch match = ComboFindEntry(table, text, mode, false);
  if (match.row < 0 && !text.empty() && text.back() == L' ')
    match = ComboFindEntry(table, WithoutTrailingBlanks(text), mode, true);
  return match;
}

// Last typed "a", text "ab", entry "Abdomen": the box becomes "Abdomen" with 2 to 7 selected. The
// caller then keeps "ab" as last typed, so deleting the selection gives "ab" again, which is its
// start, and nothing is completed.
ComboCompletion ComboComplete(const kEditTable& table, const std::wstring& text,
                              const std::wstring& lastTyped, int mode) {
  ComboCompletion result;
  result.boxText = text;
  if (StartsNoCase(lastTyped, text)) return result;
  const ComboEntryMatch match = ComboLookUp(table, text, mode);
  if (match.row < 0) return result;
  result.row = match.row;
  result.boxText = match.entry;
  result.selEnd = static_cast<int>(match.entry.size());
  // A match found without the trailing blanks can be shorter than the text: "ab " has 3
  // characters, "ab" has 2, so the selection is empty at 2.
  result.selStart = std::min(static_cast<int>(text.size()), result.selEnd);
  return result;
}

// This is the plain prefix test, without the second try of ComboLookUp for trailing blanks.
bool ComboTypingFits(const kEditTable& table, const std::wstring& before, wchar_t c,
                     const std::wstring& after, int mode) {
  const std::wstring text = before + std::wstring(1, c) + after;
  return ComboFindEntry(table, text, mode, false).row >= 0;
}

kEditTable ComboShortList(const kEditTable& full, const std::wstring& codes,
                          const std::wstring& lastTyped) {
  std::vector<std::wstring> favourites;
  std::size_t from = 0;
  // The bound is inclusive so that the last piece is read: "a,,b" gives "a", drops the empty
  // piece, reads "b" from 3 and stops with from at 5.
  while (from <= codes.size()) {
    std::size_t comma = codes.find(L',', from);
    if (comma == std::wstring::npos) comma = codes.size();
    std::wstring code = fw::Trim(std::wstring_view(codes).substr(from, comma - from));
    if (!code.empty()) favourites.push_back(std::move(code));
    from = comma + 1;
  }
  kEditTable list(full.name);
  for (std::size_t i = 0; i < full.codes.size() && i < full.items.size(); ++i) {
    const std::wstring& code = full.codes[i];
    bool listed = code == lastTyped;
    for (const std::wstring& favourite : favourites) listed = listed || code == favourite;
    if (!listed) continue;
    list.codes.push_back(code);
    list.items.push_back(full.items[i]);
    // A missing group becomes an empty one, which keeps the three columns parallel.
    list.groups.push_back(i < full.groups.size() ? full.groups[i] : std::wstring());
  }
  return list;
}

// All codes are tried before the first text, so a code match further down beats a text match
// higher up.
int ComboCurrentRow(const kEditTable& table, const std::wstring& lastTyped,
                    const std::wstring& valueText) {
  for (std::size_t i = 0; i < table.codes.size(); ++i)
    if (table.codes[i] == lastTyped) return static_cast<int>(i);
  for (std::size_t i = 0; i < table.items.size(); ++i)
    if (table.items[i] == valueText) return static_cast<int>(i);
  return -1;
}

int ComboRowOfCode(const kEditTable& table, const std::wstring& code) {
  return code.empty() ? -1 : table.FindCode(code);
}

std::wstring ComboShownText(const kEditTable& table, int row, int displayMode) {
  if (!RowInRange(table, row)) return {};
  const auto at = static_cast<std::size_t>(row);
  return displayMode == 1 ? table.codes[at] : table.items[at];
}

// With the same text in several rows the first one is found, so this need not lead back to the row
// ComboShownText was asked for.
int ComboRowShowing(const kEditTable& table, const std::wstring& text, int displayMode) {
  const std::vector<std::wstring>& column = displayMode == 1 ? table.codes : table.items;
  for (std::size_t i = 0; i < column.size(); ++i)
    if (column[i] == text) return static_cast<int>(i);
  return -1;
}
