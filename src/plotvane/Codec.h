// Decoders of text-borne input: plain base64 and letter pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plotvane {

// Plain base64 (no header): white space is skipped, "=" padding only at the end; any other
// character outside the alphabet, or a length that leaves bits over, fails (nullopt).
// maxBytes bounds the result; more fails as well.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text,
                                                                    std::size_t maxBytes);
// The decoded size of such a text; nullopt when it is not base64.
[[nodiscard]] std::optional<std::size_t> DecodedBase64Size(std::string_view text);

// Two characters per byte, low half first, each as 'A' + value: (second * 16 + first - 81)
// mod 256; a last unpaired character is dropped.
[[nodiscard]] std::vector<std::uint8_t> DecodeLetterPairs(std::string_view text);

}  // namespace plotvane
