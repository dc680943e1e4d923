// The row selector of a reference or an item name: the content of its first bracketed part
// ("x[3]:y").
#pragma once

#include <string>
#include <string_view>

// The text with the content between its first "[" and the first "]" after it replaced by the
// selector. Unchanged when the text has no "[", when the first "]" of the text does not come
// after the first "[", or when the content already equals the selector.
[[nodiscard]] std::wstring ReplaceBracketSelector(std::wstring_view text,
                                                  std::wstring_view selector);

// The name with the text of its first "[" ... "]" pair replaced by the row index when it
// differs: the same rule as ReplaceBracketSelector, for the names of the selector queries.
[[nodiscard]] std::wstring SubstituteRowIndex(std::wstring_view name, std::wstring_view index);
