// Central directory walk of the zip archive reader.
#include "foundation/ZipDirectoryReader.h"

#include <algorithm>
#include <vector>

#include "foundation/ZipArchiveItem.h"
#include "foundation/ZipResult.h"
#include "foundation/ZipSource.h"

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
// The end record and its comment lie within this many bytes from the end of the file.
constexpr std::uint64_t kEndSearchSpan = 65535;

// Position of the end record signature nearest the end of the file, or -1.
std::int64_t FindEndRecord(const ZipSource& source) {
  const std::uint64_t size = source.Size();
  if (size < 4) return -1;
  // A file shorter than the span is read whole, so size - span cannot go below zero.
  const std::uint64_t span = std::min(size, kEndSearchSpan);
  std::vector<std::uint8_t> tail(span);
  if (!source.ReadFully(size - span, tail.data(), span)) return -1;
  // Starts at the last place where four bytes still fit and goes backwards, so the signature
  // nearest the end wins. With a span of 22, the first i tested is 18 and the last is 0.
  for (std::size_t i = span - 4 + 1; i-- > 0;) {
    if (ZipLe32(&tail[i]) == kEndSignature) return static_cast<std::int64_t>(size - span + i);
  }
  return -1;
}

}  // namespace

// The source is only pointed to, so it must outlive the reader's walks. An archive without entries
// opens successfully, but then there is no current entry and First, Next and GoTo all return
// false.
std::uint32_t ZipDirectoryReader::Open(const ZipSource& source) {
  source_ = &source;
  if (!source.CanSeek()) return kZipBadArchive;
  const std::int64_t position = FindEndRecord(source);
  if (position < 0) return kZipBadArchive;
  if (const std::uint32_t code = ReadEndRecord(static_cast<std::uint64_t>(position))) return code;
  if (total_ > 0 && !First()) return kZipBadArchive;
  return kZipOk;
}

std::uint32_t ZipDirectoryReader::ReadEndRecord(std::uint64_t position) {
  std::uint8_t record[kEndRecordSize];
  if (!source_->ReadFully(position, record, sizeof record)) return kZipBadArchive;
  const std::uint16_t disk = ZipLe16(record + 4);
  const std::uint16_t directoryDisk = ZipLe16(record + 6);
  const std::uint16_t entriesHere = ZipLe16(record + 8);
  const std::uint16_t entries = ZipLe16(record + 10);
  const std::uint32_t size = ZipLe32(record + 12);
  const std::uint32_t offset = ZipLe32(record + 16);

  // Zip64: a locator right in front of the record, or fields saturated to say "see Zip64".
  std::uint8_t locator[4];
  // The first comparison keeps the unsigned subtraction from wrapping when the record lies near
  // the start of the file. Only the locator's signature is read, as its presence alone decides the
  // result.
  if (position >= kZip64LocatorSize &&
      source_->ReadFully(position - kZip64LocatorSize, locator, sizeof locator) &&
      ZipLe32(locator) == kZip64LocatorSignature) {
    return kZipTooLarge;
  }
  // Tested before the consistency checks below, which saturated fields could fail, so that such an
  // archive is reported as too large and not as bad.
  if (entries == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) return kZipTooLarge;

  if (disk != 0 || directoryDisk != 0 || entriesHere != entries) return kZipBadArchive;
  // Summed in 64 bits so that two large fields cannot wrap. This check also keeps the prefix
  // computed below from going negative.
  if (position < std::uint64_t{offset} + size) return kZipBadArchive;
  // Every entry takes at least its fixed part: the count cannot outgrow the directory.
  if (std::uint64_t{entries} * ZipDirectoryEntry::kFixedSize > size) return kZipBadArchive;

  total_ = entries;
  // The directory is taken to end right at the end record, and any surplus is data in front of the
  // archive. With the record at 1500, a stored offset of 1000 and a size of 300, the prefix is 200
  // and the directory runs from 1200 to 1500.
  prefix_ = position - offset - size;
  start_ = std::uint64_t{offset} + prefix_;
  end_ = start_ + size;
  return kZipOk;
}

// Fills at_.entry in place, so a failure can leave it partly overwritten. The callers store the
// result in at_.valid for that reason.
bool ZipDirectoryReader::ReadEntry() {
  const std::uint64_t offset = at_.offset;
  std::uint8_t h[ZipDirectoryEntry::kFixedSize];
  if (offset + sizeof h > end_ || !source_->ReadFully(offset, h, sizeof h)) return false;
  if (ZipLe32(h) != ZipDirectoryEntry::kSignature) return false;
  ZipDirectoryEntry& e = at_.entry;
  e.versionMadeBy = ZipLe16(h + 4);
  e.versionNeeded = ZipLe16(h + 6);
  e.flags = ZipLe16(h + 8);
  e.method = ZipLe16(h + 10);
  e.dosDateTime = ZipLe32(h + 12);
  e.crc = ZipLe32(h + 16);
  e.compressedSize = ZipLe32(h + 20);
  e.uncompressedSize = ZipLe32(h + 24);
  e.nameLength = ZipLe16(h + 28);
  e.extraLength = ZipLe16(h + 30);
  e.commentLength = ZipLe16(h + 32);
  e.diskStart = ZipLe16(h + 34);
  e.internalAttributes = ZipLe16(h + 36);
  e.externalAttributes = ZipLe32(h + 38);
  e.localHeaderOffset = ZipLe32(h + 42);
  // The variable parts must end inside the directory too. This comes before the name is read, and
  // it keeps the step to the next entry within end_.
  if (offset + e.TotalSize() > end_) return false;
  // Only the stored copy is cut. nameLength keeps the full length, which TotalSize needs to find
  // the next entry.
  e.name.resize(std::min<std::size_t>(e.nameLength, ZipArchiveItem::kMaxName));
  return source_->ReadFully(offset + sizeof h, e.name.data(), e.name.size());
}

bool ZipDirectoryReader::First() {
  at_.offset = start_;
  at_.index = 0;
  at_.valid = total_ > 0 && ReadEntry();
  return at_.valid;
}

bool ZipDirectoryReader::Next() {
  // Running past the last entry leaves the position and its valid flag as they were, while a
  // failed read below clears the flag.
  if (!at_.valid || at_.index + 1 >= total_) return false;
  // The step uses the current entry's lengths, so it has to come before ReadEntry overwrites them.
  at_.offset += at_.entry.TotalSize();
  ++at_.index;
  at_.valid = ReadEntry();
  return at_.valid;
}

bool ZipDirectoryReader::GoTo(std::int32_t index) {
  if (index < 0 || index >= total_) return false;
  // Entries vary in length, so the walk only goes forward. Going from index 5 to 3 restarts at the
  // first entry and takes three steps, while going to the current index reads nothing.
  if ((!at_.valid || index < at_.index) && !First()) return false;
  while (at_.index < index) {
    if (!Next()) return false;
  }
  return true;
}
