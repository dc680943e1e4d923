// Character classes of the spell engine from one fixed table (the C.UTF-8 classes), whatever the
// process locale is: the word tests answer the same under every locale.
#pragma once

#include <string>
#include <string_view>

namespace spell {

[[nodiscard]] bool IsAlnum(wchar_t c);
[[nodiscard]] bool IsSpace(wchar_t c);
[[nodiscard]] bool IsPunct(wchar_t c);

// The text without the IsSpace characters at either end (carriage returns included).
[[nodiscard]] std::wstring TrimSpace(std::wstring_view text);

}  // namespace spell
