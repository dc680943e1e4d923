// Text conversions at the edges: UTF-8, UTF-16 and Windows-1252 to and from std::wstring.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// UTF-8 to wide text; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
// Strict form: no value when the text is not valid UTF-8.
std::optional<std::wstring> Utf8ToWideStrict(std::string_view text);
// Wide text to UTF-8; lone surrogates and values past U+10FFFF become U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// File-system names (argument vector, paths, folder entries) to wide text and back, without loss
// for every byte sequence. Valid UTF-8 is decoded as usual; each byte that does not start a valid
// sequence becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF), which no valid UTF-8 text
// yields, and turns back into that byte. Other lone surrogates and values past U+10FFFF are
// written as U+FFFD. WideToUtf8 writes the escapes as U+FFFD, so logs and documents stay UTF-8.
std::wstring FileNameToWide(std::string_view bytes);
std::string WideToFileName(std::wstring_view text);

// UTF-16 code units (surrogate pairs joined) to wide text and back.
std::wstring Utf16ToWide(std::u16string_view text);
std::u16string WideToUtf16(std::wstring_view text);
// UTF-16LE bytes (odd trailing byte ignored) to wide text and back.
std::wstring Utf16LeBytesToWide(std::string_view bytes);
std::string WideToUtf16LeBytes(std::wstring_view text);

// Windows-1252 ("ANSI" texts of old files); characters it lacks become '?'.
std::wstring Cp1252ToWide(std::string_view text);
std::string WideToCp1252(std::wstring_view text);

// Letter case for the whole Unicode range the C library knows (locale independent for ASCII).
std::wstring ToUpper(std::wstring_view text);
std::wstring ToLower(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

// White space trimming (Unicode white space as the C library classifies it, plus ASCII).
std::wstring TrimLeft(std::wstring_view text);
std::wstring TrimRight(std::wstring_view text);
std::wstring Trim(std::wstring_view text);
// The text without its leading and trailing spaces, as Trim, without a copy.
std::wstring_view TrimmedView(std::wstring_view text);

// Every occurrence of from (case counts), left to right, replaced by to; replacements are not
// searched again. An empty from changes nothing.
std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to);

}  // namespace fw
