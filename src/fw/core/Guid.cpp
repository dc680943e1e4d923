// Class ids: stored bytes and text.
#include "fw/core/Guid.h"

#include <cwchar>

namespace fw {

// Converts class ids between fields, stored bytes and text. The stored form has the low byte of
// the first three fields first, while text shows the high byte first, so Parse and FromBytes
// assemble those fields in opposite orders.
std::array<std::uint8_t, 16> Guid::ToBytes() const {
  std::array<std::uint8_t, 16> out{};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) out[4 + i] = static_cast<std::uint8_t>(data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) out[6 + i] = static_cast<std::uint8_t>(data3 >> (8 * i));
  for (int i = 0; i < 8; ++i) out[8 + i] = data4[i];
  return out;
}

Guid Guid::FromBytes(const std::uint8_t* bytes) {
  Guid guid;
  // Going from the last byte down puts byte 0 lowest: 78 56 34 12 becomes 0x12345678.
  for (int i = 3; i >= 0; --i) guid.data1 = (guid.data1 << 8) | bytes[i];
  guid.data2 = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
  guid.data3 = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
  for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
  return guid;
}

std::wstring Guid::ToText(bool upperCase) const {
  wchar_t buffer[40];
  const wchar_t* format = upperCase ? L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                                    : L"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x";
  // The text takes 36 characters and a terminator, which fits in 40.
  std::swprintf(buffer, 40, format, data1, data2, data3, data4[0], data4[1], data4[2], data4[3],
                data4[4], data4[5], data4[6], data4[7]);
  return buffer;
}

std::optional<Guid> Guid::Parse(std::wstring_view text) {
  // Braces are taken off as a pair; text with just one has 37 characters and fails the length test
  // below.
  if (text.size() == 38 && text.front() == L'{' && text.back() == L'}') {
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  std::array<std::uint8_t, 16> digits{};  // the 32 hex digits as 16 bytes, in text order
  int nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != L'-') return std::nullopt;
      continue;
    }
    int value;
    if (c >= L'0' && c <= L'9')
      value = c - L'0';
    else if (c >= L'a' && c <= L'f')
      value = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      value = c - L'A' + 10;
    else
      return std::nullopt;
    // The first digit of a pair ends up in the high half: A then 1 gives 0x0A, then 0xA1. The four
    // dashes leave 32 digits, so the index stays within 16 bytes.
    digits[nibble / 2] = static_cast<std::uint8_t>((digits[nibble / 2] << 4) | value);
    ++nibble;
  }
  Guid guid;
  // The first byte is widened before the shift, since a value of 0x80 or more shifted by 24 would
  // not fit a signed int.
  guid.data1 = (std::uint32_t{digits[0]} << 24) | (digits[1] << 16) | (digits[2] << 8) | digits[3];
  guid.data2 = static_cast<std::uint16_t>((digits[4] << 8) | digits[5]);
  guid.data3 = static_cast<std::uint16_t>((digits[6] << 8) | digits[7]);
  for (int i = 0; i < 8; ++i) guid.data4[i] = digits[8 + i];
  return guid;
}

}  // namespace fw
