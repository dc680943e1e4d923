// The local header in front of a zip item's data, checked against the item's directory entry.
#pragma once

#include <cstdint>

struct ZipDirectoryEntry;
class ZipSource;

struct ZipLocalHeader {
  static constexpr std::uint32_t kSignature = 0x04034b50;
  static constexpr std::uint64_t kFixedSize = 30;

  // File position of the item's (possibly encrypted, compressed) data.
  std::uint64_t dataStart = 0;
  std::uint16_t extraLength = 0;

  // Reads the local header of the entry (its offset taken plus the prefix) and checks it:
  // signature, method equal to the directory's and stored or deflated, CRC-32 and sizes equal
  // unless a data descriptor follows, name length equal. kZipOk, kZipBadLocalHeader, or
  // kZipTooLarge when the local sizes point to a Zip64 extra field.
  [[nodiscard]] std::uint32_t Read(const ZipSource& source, const ZipDirectoryEntry& entry,
                                   std::uint64_t prefix);
};
