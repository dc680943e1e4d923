// A 16-byte class id (GUID): the stored byte order of compound files and its text forms.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class Guid {
 public:
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  bool IsNull() const { return *this == Guid(); }
  // The stored form: the first three fields little-endian, then the eight bytes.
  std::array<std::uint8_t, 16> ToBytes() const;
  static Guid FromBytes(const std::uint8_t* bytes);
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", without braces.
  std::wstring ToText(bool upperCase) const;
  // The text form with or without braces, in either case.
  static std::optional<Guid> Parse(std::wstring_view text);

  friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace fw
