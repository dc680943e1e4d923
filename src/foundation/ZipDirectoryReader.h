// Reads a zip archive's central directory: finds the end record and walks the entries one by
// one, every entry bounded by the directory's extent inside the file.
#pragma once

#include <cstdint>

#include "foundation/ZipDirectoryEntry.h"

class ZipSource;

class ZipDirectoryReader {
 public:
  // Where the walk stands; saved and restored around a search.
  struct Position {
    std::uint64_t offset = 0;
    std::int32_t index = 0;
    ZipDirectoryEntry entry;
    bool valid = false;  // entry was read whole
  };

  // Finds the end record, checks it and reads the first entry. kZipOk, kZipBadArchive, or
  // kZipTooLarge for a Zip64 archive.
  [[nodiscard]] std::uint32_t Open(const ZipSource& source);

  std::int32_t Total() const { return total_; }
  // Bytes in front of the archive; added to every stored offset.
  std::uint64_t Prefix() const { return prefix_; }

  // Reads the entry at the index (0 <= index < Total()); false when an entry on the way cannot
  // be read, and the walk then starts again from the first entry next time.
  [[nodiscard]] bool GoTo(std::int32_t index);
  // Back to the first entry / on to the next one; false past the end or on a damaged entry.
  [[nodiscard]] bool First();
  [[nodiscard]] bool Next();

  const ZipDirectoryEntry& Current() const { return at_.entry; }
  std::int32_t CurrentIndex() const { return at_.index; }
  const Position& Save() const { return at_; }
  void Restore(const Position& position) { at_ = position; }

 private:
  [[nodiscard]] std::uint32_t ReadEndRecord(std::uint64_t position);
  [[nodiscard]] bool ReadEntry();

  const ZipSource* source_ = nullptr;
  std::int32_t total_ = 0;
  std::uint64_t start_ = 0;  // first entry, prefix included
  std::uint64_t end_ = 0;    // just past the last entry
  std::uint64_t prefix_ = 0;
  Position at_;
};
