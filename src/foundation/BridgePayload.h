// Conversions of what crosses the browser boundary as text: base64 over bytes and over UTF-16
// text, UTF-8 to and from wide text, the MIME type of an image file kind, image data URLs back
// to bytes, and the clock difference of the waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard base64 with "=" padding on one line; false when there is nothing to encode.
[[nodiscard]] bool Base64Encode(std::span<const std::uint8_t> bytes, std::string& out);
// Base64 of the text's UTF-16LE bytes (characters beyond the basic plane as surrogate pairs).
[[nodiscard]] bool Base64EncodeUtf16(std::wstring_view text, std::wstring& out);
// The bytes of a base64 text (line breaks and blanks skipped); false, and no bytes, when the
// text is not base64.
[[nodiscard]] bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out);
// Base64Decode of a wide text (a character beyond the alphabet is refused like any stray one).
[[nodiscard]] bool DecodeBase64Text(std::wstring_view text, std::vector<std::uint8_t>& out);

// UTF-8 of whole characters; a surrogate or a value past U+10FFFF raises std::range_error.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);
// Wide text of UTF-8 (one element per character); invalid UTF-8 raises std::range_error.
[[nodiscard]] std::wstring WideFromUtf8(std::string_view text);

// The MIME text of an image file kind: 0, or 5 (text untouched) for a kind without one.
[[nodiscard]] unsigned ImageMimeType(unsigned fileKind, std::wstring& mime);

// The bytes of an image data URL ("data:...base64," then the payload) or of bare base64 text.
// 10 with the error text "export image decode error" or "export image missing error"; an empty
// text gives 10 and leaves the bytes and the error text as they were.
[[nodiscard]] unsigned DecodeDataUrl(std::wstring_view text, std::vector<std::uint8_t>& bytes,
                                     std::wstring& error);

// An error record of the page: 10 for an empty text (outputs untouched); otherwise 0, the raw
// text is the text and, when it parses as JSON, the error text is its "message" member or, when
// that is empty, its "summary" member (text that does not parse leaves the error text).
[[nodiscard]] unsigned ParseErrorText(std::wstring_view text, std::wstring& error,
                                      std::wstring& raw);

// End minus start in the clock's ticks.
template <class Clock, class Duration>
[[nodiscard]] double ElapsedTicks(std::chrono::time_point<Clock, Duration> start,
                                  std::chrono::time_point<Clock, Duration> end) {
  return static_cast<double>((end - start).count());
}
