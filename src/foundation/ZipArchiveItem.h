// The description of one zip archive item, as the reader fills it for its caller.
#pragma once

#include <cstdint>
#include <string>

struct ZipArchiveItem {
  // Windows file attribute bits.
  static constexpr std::uint32_t kReadOnly = 0x01;
  static constexpr std::uint32_t kHidden = 0x02;
  static constexpr std::uint32_t kSystem = 0x04;
  static constexpr std::uint32_t kDirectory = 0x10;
  static constexpr std::uint32_t kArchive = 0x20;
  // Longest name in characters (the terminator of the stored form not counted).
  static constexpr std::size_t kMaxName = 259;

  // Position in the central directory; -1 when not found; the item count for the count query.
  std::int32_t index = 0;
  // UTF-8 name made safe: no drive, no leading separator, no "x\..\" runs.
  std::wstring name;
  std::uint32_t attributes = 0;
  // Windows file times: 100 ns units since 1601-01-01 UTC.
  std::uint64_t accessTime = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t modificationTime = 0;
  std::int32_t compressedSize = 0;
  std::int32_t uncompressedSize = 0;
};
