// The contents of one named section of an ELF file (64-bit, little-endian), read from the file
// itself, so a section the loader does not map can be read too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class ElfSection {
 public:
  // The largest section this reads.
  static constexpr std::uint64_t kMaxSize = 1 << 20;

  // The section's bytes; nullopt when the file cannot be read, is not such an ELF file, has no
  // section of that name, or a header or the section lies outside the file or passes kMaxSize.
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Read(
      const std::filesystem::path& file, std::string_view name);
};
