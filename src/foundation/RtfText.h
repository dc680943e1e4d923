// A plain-text reader of rich text (RTF): the characters of the document without its control
// words, groups of fonts, colours, styles and other skipped destinations. Paragraph and line
// marks become line feeds, tabs stay tabs. Escaped bytes ("\'hh") and raw bytes of byte input
// are read in the document's code page ("\ansicpgN", Windows-1252 by default); "\uN" gives the
// character and skips the "\ucN" following characters (1 by default).
//
// Rich text comes from documents and files: every read is bounded and any input is accepted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace RtfText {

// Longest input read, in characters (bytes for byte input); the rest is left out.
inline constexpr std::size_t kMaxInput = 16u * 1024u * 1024u;
// Deepest group nesting kept apart; deeper groups share the state of the deepest.
inline constexpr std::size_t kMaxDepth = 512;

// Whether the text begins with "{\rtf", ignoring case.
[[nodiscard]] bool HasRtfHeader(std::wstring_view text);
[[nodiscard]] bool HasRtfHeader(std::string_view bytes);

// The plain text of a text that begins with the rich-text header; any other text as it is.
// Characters outside ASCII in the rich text are taken as they stand.
[[nodiscard]] std::wstring ToPlainText(std::wstring_view text);
// The plain text of a file's bytes: rich text when they begin with the header, else text in
// Windows-1252.
[[nodiscard]] std::wstring BytesToPlainText(std::string_view bytes);

// The text split at CR LF, CR and LF; a break at the very end opens no further line.
[[nodiscard]] std::vector<std::wstring> SplitLines(std::wstring_view text);

// Bytes in a Windows code page (1252 when the system does not know the page); bytes that do not
// decode become U+FFFD.
[[nodiscard]] std::wstring DecodeCodePage(std::string_view bytes, int codePage);

}  // namespace RtfText
