// Base64, UTF-8 and data-URL conversions of the editor bridge.
#include "foundation/BridgePayload.h"

#include <array>
#include <type_traits>
#include <stdexcept>

#include "foundation/JsonUtil.h"
#include "fw/core/Text.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each base64 character; -1 outside the alphabet, -2 for skipped white space.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& value : table) value = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  table[' '] = table['\t'] = table['\r'] = table['\n'] = -2;
  return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

// The value of a base64 unit of any width: -1 beyond the table.
template <class Unit>
int DecodeValue(Unit unit) {
  const auto code = static_cast<std::make_unsigned_t<Unit>>(unit);
  return code < kDecode.size() ? kDecode[code] : -1;
}

// Base64 of units of any width: whole groups of four alphabet characters go straight to three
// bytes; from the first blank, padding or stray character on, one character at a time.
template <class Unit>
bool DecodeBase64Units(std::basic_string_view<Unit> text, std::vector<std::uint8_t>& out) {
  out.resize(text.size() / 4 * 3 + 3);
  std::uint8_t* to = out.data();
  const Unit* at = text.data();
  const Unit* const end = at + text.size();
  while (end - at >= 4) {
    const int a = DecodeValue(at[0]), b = DecodeValue(at[1]), c = DecodeValue(at[2]),
              d = DecodeValue(at[3]);
    if ((a | b | c | d) < 0) break;
    const std::uint32_t group = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) |
                                (std::uint32_t(c) << 6) | std::uint32_t(d);
    to[0] = static_cast<std::uint8_t>(group >> 16);
    to[1] = static_cast<std::uint8_t>(group >> 8);
    to[2] = static_cast<std::uint8_t>(group);
    to += 3;
    at += 4;
  }
  std::uint32_t group = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (; at != end; ++at) {
    const int value = DecodeValue(*at);
    if (value == -2) continue;
    if (*at == static_cast<Unit>('=')) {
      ++padding;
      continue;
    }
    if (value < 0 || padding != 0) {
      out.clear();
      return false;
    }
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      *to++ = static_cast<std::uint8_t>((group >> bits) & 0xFF);
    }
  }
  // A lone last character, or padding that does not complete the last group.
  if (bits >= 6 || padding > 2 || (padding != 0 && padding != static_cast<std::size_t>(bits / 2))) {
    out.clear();
    return false;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return true;
}

template <class Text>
void EncodeInto(std::span<const std::uint8_t> bytes, Text& out) {
  out.clear();
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(static_cast<typename Text::value_type>(kAlphabet[group >> 18]));
    out.push_back(static_cast<typename Text::value_type>(kAlphabet[(group >> 12) & 63]));
    out.push_back(static_cast<typename Text::value_type>(kAlphabet[(group >> 6) & 63]));
    out.push_back(static_cast<typename Text::value_type>(kAlphabet[group & 63]));
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  std::uint32_t group = std::uint32_t{bytes[i]} << 16;
  if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
  out.push_back(static_cast<typename Text::value_type>(kAlphabet[group >> 18]));
  out.push_back(static_cast<typename Text::value_type>(kAlphabet[(group >> 12) & 63]));
  out.push_back(rest == 2 ? static_cast<typename Text::value_type>(kAlphabet[(group >> 6) & 63])
                          : static_cast<typename Text::value_type>('='));
  out.push_back(static_cast<typename Text::value_type>('='));
}

}  // namespace

bool Base64Encode(std::span<const std::uint8_t> bytes, std::string& out) {
  EncodeInto(bytes, out);
  return !out.empty();
}

bool Base64EncodeUtf16(std::wstring_view text, std::wstring& out) {
  const std::string units = fw::WideToUtf16LeBytes(text);
  EncodeInto(std::span(reinterpret_cast<const std::uint8_t*>(units.data()), units.size()), out);
  return !out.empty();
}

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
  return DecodeBase64Units(text, out);
}

bool DecodeBase64Text(std::wstring_view text, std::vector<std::uint8_t>& out) {
  // Every character outside the alphabet is refused, as its UTF-8 bytes would be.
  return DecodeBase64Units(text, out);
}

std::string Utf8FromWide(std::wstring_view text) {
  for (const wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      throw std::range_error("wide text holds a value that is no character");
    }
  }
  return fw::WideToUtf8(text);
}

std::wstring WideFromUtf8(std::string_view text) {
  auto wide = fw::Utf8ToWideStrict(text);
  if (!wide) throw std::range_error("text is not valid UTF-8");
  return std::move(*wide);
}

unsigned ImageMimeType(unsigned fileKind, std::wstring& mime) {
  switch (fileKind) {
    case 1:
    case 2:
    case 21:
      mime = L"image/jpeg";
      return 0;
    case 3:
    case 4:
    case 5:
    case 26:
    case 30:
      mime = L"image/png";
      return 0;
    case 15:
    case 29:
      mime = L"image/gif";
      return 0;
    default:
      return 5;
  }
}

unsigned DecodeDataUrl(std::wstring_view text, std::vector<std::uint8_t>& bytes,
                       std::wstring& error) {
  if (text.empty()) return 10;
  bytes.clear();
  std::wstring_view payload = text;
  if (text.starts_with(L"data:")) {
    constexpr std::wstring_view kMarker = L"base64,";
    const std::size_t at = text.find(kMarker);
    if (at != std::wstring_view::npos) payload = text.substr(at + kMarker.size());
  }
  if (!DecodeBase64Text(payload, bytes)) {
    error = L"export image decode error";
    return 10;
  }
  if (bytes.empty()) {
    error = L"export image missing error";
    return 10;
  }
  return 0;
}

unsigned ParseErrorText(std::wstring_view text, std::wstring& error, std::wstring& raw) {
  if (text.empty()) return 10;
  raw = text;
  // The whole text must parse: a raw NUL inside it is no end of the record.
  JsonDocument document;
  if (!JsonUtil::Parse(raw, document)) return 0;
  error = JsonUtil::GetString(document, L"message", L"");
  if (error.empty()) error = JsonUtil::GetString(document, L"summary", L"");
  return 0;
}
