// Decoders of text-borne input: base64 and letter pairs.
#include "plotvane/Codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace plotvane {

namespace {

constexpr std::uint8_t kSpace = 0xFE;  // skipped
constexpr std::uint8_t kPad = 0xFD;    // "="
constexpr std::uint8_t kStray = 0xFF;  // fails

constexpr std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& v : table) v = kStray;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
  for (const char c : {' ', '\t', '\n', '\r', '\f', '\v'})
    table[static_cast<unsigned char>(c)] = kSpace;
  table['='] = kPad;
  return table;
}
constexpr std::array<std::uint8_t, 256> kTable = MakeTable();

// Walks the text once; out, unless null, receives the bytes (it holds room for them). False for
// a text that is not base64 or whose bytes would pass maxBytes.
bool Walk(std::string_view text, std::size_t maxBytes, std::uint8_t* out, std::size_t& size) {
  size = 0;
  std::uint32_t bits = 0;
  int held = 0;  // sextets in bits
  std::size_t pads = 0;
  for (const char ch : text) {
    const std::uint8_t v = kTable[static_cast<unsigned char>(ch)];
    if (v < 64) {
      if (pads != 0) return false;  // data after padding
      bits = (bits << 6) | v;
      if (++held == 4) {
        if (maxBytes - size < 3) return false;
        if (out != nullptr) {
          out[size] = static_cast<std::uint8_t>(bits >> 16);
          out[size + 1] = static_cast<std::uint8_t>(bits >> 8);
          out[size + 2] = static_cast<std::uint8_t>(bits);
        }
        size += 3;
        bits = 0;
        held = 0;
      }
    } else if (v == kPad) {
      ++pads;
    } else if (v != kSpace) {
      return false;
    }
  }
  // One sextet alone holds no byte; padding, when present, completes the last group.
  if (held == 1) return false;
  if (pads != 0 && (held == 0 || held + pads != 4)) return false;
  if (held != 0) {
    const std::size_t extra = static_cast<std::size_t>(held - 1);
    if (maxBytes - size < extra) return false;
    if (out != nullptr) {
      bits <<= 6 * (4 - held);
      out[size] = static_cast<std::uint8_t>(bits >> 16);
      if (held == 3) out[size + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    size += extra;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, std::size_t maxBytes) {
  // At most three bytes for every four characters, and two for a last group of three.
  std::vector<std::uint8_t> bytes(std::min(maxBytes, text.size() / 4 * 3 + 2));
  std::size_t size = 0;
  if (!Walk(text, std::min(maxBytes, bytes.size()), bytes.data(), size)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::optional<std::size_t> DecodedBase64Size(std::string_view text) {
  std::size_t size = 0;
  if (!Walk(text, SIZE_MAX, nullptr, size)) return std::nullopt;
  return size;
}

std::vector<std::uint8_t> DecodeLetterPairs(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(text[i]);
    const unsigned second = static_cast<unsigned char>(text[i + 1]);
    bytes.push_back(static_cast<std::uint8_t>((second * 16 + first - 81) & 0xFF));
  }
  return bytes;
}

}  // namespace plotvane
