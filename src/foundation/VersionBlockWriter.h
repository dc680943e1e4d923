// Writes a version block for a program file: the fixed part with the file and product version,
// one string table (language 0x0409, code page 0x04b0) and the translation entry. Needs only the
// standard library: the build's block generator compiles it on its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VersionBlockWriter {
 public:
  using Version = std::array<std::uint16_t, 4>;
  using Entry = std::pair<std::u16string, std::u16string>;  // name, value

  // The block bytes; names and values in the given order.
  [[nodiscard]] static std::vector<std::uint8_t> Write(const Version& version,
                                                       const std::vector<Entry>& entries);
};
