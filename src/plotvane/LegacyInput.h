// Legacy input: a legacy drawing, template or case named by path or handed over as text, read
// into a server document. The form is recognised here: a compound file (by its signature, before
// any look at the extension), an SVG file, a text file of encoded data, a single-file archive;
// as text, base64 of a compound file, a "data:...;base64," URI of an archive, or letter pairs.
// Every failure is reported in the result with a message of the library's string table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plotvane/Result.h"

namespace plotvane {

class CStradelDoc;

// Largest decoded input taken from a text (base64 or letter pairs), in bytes.
inline constexpr std::size_t kMaxDecodedInput = std::size_t{1} << 30;

void OpenLegacyFile(kResult& result, CStradelDoc& document, const std::wstring& path);
// text: ASCII or UTF-8, consumed.
void OpenLegacyString(kResult& result, CStradelDoc& document, std::string text);

// The system text of a storage result code (its low 16 bits); empty when there is none.
[[nodiscard]] std::wstring FormatOleErrorText(std::uint32_t code);
// The text of the thread's last error (errno). With a context: message 7913 with the context
// and the code, ". " and the text. Empty when the system has no text.
[[nodiscard]] std::wstring FormatLastSystemError(std::wstring_view context);

}  // namespace plotvane
