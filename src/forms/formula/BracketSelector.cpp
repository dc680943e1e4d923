// The bracketed row selector of references and item names.
#include "forms/formula/BracketSelector.h"

std::wstring ReplaceBracketSelector(std::wstring_view text, std::wstring_view selector) {
  const std::size_t open = text.find(L'[');
  // Searched from the start of the text, not from the "[": in "a]b[1]" it lies at 1, before the
  // "[" at 3, so the text stays unchanged.
  const std::size_t close = text.find(L']');
  if (text.empty() || open == std::wstring_view::npos || close == std::wstring_view::npos ||
      close <= open) {
    return std::wstring(text);
  }
  if (text.substr(open + 1, close - open - 1) == selector) return std::wstring(text);
  // Both brackets are kept: "x[3]:y" with selector "5" is joined from "x[", "5" and "]:y".
  std::wstring result(text.substr(0, open + 1));
  result += selector;
  result += text.substr(close);
  return result;
}

std::wstring SubstituteRowIndex(std::wstring_view name, std::wstring_view index) {
  return ReplaceBracketSelector(name, index);
}
