// The row selector of a reference: the content of its first bracketed part ("x[3]:y").
#pragma once

#include <string>
#include <string_view>

// The text with the content between its first "[" and the first "]" after it replaced by the
// selector. Unchanged when the text has no "[", when the first "]" of the text does not come
// after the first "[", or when the content already equals the selector.
[[nodiscard]] std::wstring ReplaceBracketSelector(std::wstring_view text,
                                                  std::wstring_view selector);
