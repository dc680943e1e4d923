// Reading and checking a zip item's local header.
#include "foundation/ZipLocalHeader.h"

#include "foundation/ZipDirectoryEntry.h"
#include "foundation/ZipResult.h"
#include "foundation/ZipSource.h"

// Locates an item's data by reading its local header and comparing it with the directory entry.
// Both output fields are set only after every check has passed, so a failure leaves them
// unchanged.
std::uint32_t ZipLocalHeader::Read(const ZipSource& source, const ZipDirectoryEntry& entry,
                                   std::uint64_t prefix) {
  const std::uint64_t position = std::uint64_t{entry.localHeaderOffset} + prefix;
  std::uint8_t h[kFixedSize];
  if (!source.ReadFully(position, h, sizeof h)) return kZipBadLocalHeader;
  if (ZipLe32(h) != kSignature) return kZipBadLocalHeader;
  const std::uint16_t flags = ZipLe16(h + 6);
  const std::uint16_t method = ZipLe16(h + 8);
  if (method != entry.method ||
      (method != ZipDirectoryEntry::kStored && method != ZipDirectoryEntry::kDeflated)) {
    return kZipBadLocalHeader;
  }
  // With a data descriptor the real CRC and sizes follow the data, so the local fields are not
  // compared and the directory's values stand.
  if (!(flags & ZipDirectoryEntry::kDataDescriptor)) {
    const std::uint32_t compressed = ZipLe32(h + 18);
    const std::uint32_t uncompressed = ZipLe32(h + 22);
    if (compressed == 0xFFFFFFFF || uncompressed == 0xFFFFFFFF) return kZipTooLarge;
    if (ZipLe32(h + 14) != entry.crc || compressed != entry.compressedSize ||
        uncompressed != entry.uncompressedSize) {
      return kZipBadLocalHeader;
    }
  }
  if (ZipLe16(h + 26) != entry.nameLength) return kZipBadLocalHeader;
  extraLength = ZipLe16(h + 28);
  // Uses the local extra length, which may differ from the directory's. A header at 100 with a
  // name of 8 and an extra field of 28 bytes puts the data at 166.
  dataStart = position + kFixedSize + entry.nameLength + extraLength;
  return kZipOk;
}
