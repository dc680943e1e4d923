// One central directory entry of a zip archive, as read, with helpers for little-endian fields.
#pragma once

#include <cstdint>
#include <string>

struct ZipDirectoryEntry {
  static constexpr std::uint32_t kSignature = 0x02014b50;
  static constexpr std::size_t kFixedSize = 46;
  // General-purpose flag bits.
  static constexpr std::uint16_t kEncrypted = 0x0001;
  static constexpr std::uint16_t kDataDescriptor = 0x0008;
  // Compression methods.
  static constexpr std::uint16_t kStored = 0;
  static constexpr std::uint16_t kDeflated = 8;

  std::uint16_t versionMadeBy = 0;
  std::uint16_t versionNeeded = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t dosDateTime = 0;  // time in the low 16 bits, date in the high 16 bits
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  std::uint16_t nameLength = 0;
  std::uint16_t extraLength = 0;
  std::uint16_t commentLength = 0;
  std::uint16_t diskStart = 0;
  std::uint16_t internalAttributes = 0;
  std::uint32_t externalAttributes = 0;
  std::uint32_t localHeaderOffset = 0;
  // The first (up to 259) bytes of the name; nameLength is the full length.
  std::string name;

  // Bytes from this entry's start to the next one's.
  std::uint64_t TotalSize() const { return kFixedSize + nameLength + extraLength + commentLength; }
};

// Little-endian fields of a byte buffer.
inline std::uint16_t ZipLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ZipLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
