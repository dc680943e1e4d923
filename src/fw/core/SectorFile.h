// The sectors of one compound file, read and written with positioned I/O: a file on disk (through
// an open file description of its own), a spill file that holds stream data until a whole-file
// commit, or bytes in memory (read only). It keeps the file's structure as last committed and
// hands out sectors that structure does not use, so writes between commits never touch what a
// reader of the committed file would see. Reads and writes of a file on disk fail once another
// program has replaced, truncated or rewritten it since this process last wrote or opened it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "fw/core/CompoundFileMap.h"
#include "fw/core/StorageError.h"

namespace fw {

class SectorContent;

class SectorFile {
 public:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  static constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
  static constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
  static constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
  static constexpr std::uint32_t kMaxSector = 0xFFFFFFFA;
  static constexpr std::size_t kCombine = 1 << 20;
  // Free sectors a commit leaves at the end of the file rather than cutting them off.
  static constexpr std::uint64_t kTrailingSlack = 64;

  ~SectorFile();
  SectorFile(const SectorFile&) = delete;
  SectorFile& operator=(const SectorFile&) = delete;

  // Checks and maps the compound file open on fd, through a description of its own.
  [[nodiscard]] static HResult OpenDescriptor(int fd, bool writable,
                                              std::shared_ptr<SectorFile>& out);
  [[nodiscard]] static HResult OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                          std::shared_ptr<SectorFile>& out);
  // An unnamed file in folder (or the temporary folder) with 4096-byte sectors and no structure.
  [[nodiscard]] static HResult CreateSpill(const std::filesystem::path& folder,
                                           std::shared_ptr<SectorFile>& out);

  // The structure as last committed (empty for a spill file).
  const CompoundFileMap& Map() const { return map_; }
  // The elements as read, handed over once to whoever builds the tree.
  std::vector<CompoundFileMap::Element> TakeElements() { return std::move(map_.elements); }
  std::uint32_t SectorSize() const { return sectorSize_; }
  std::uint64_t Offset(std::uint32_t sector) const {
    return (std::uint64_t{sector} + 1) * sectorSize_;
  }
  bool Writable() const { return writable_; }
  bool OnDisk() const { return fd_ >= 0; }
  // Counts commits; sectors handed out before the last one are all committed.
  std::uint64_t Generation() const { return generation_; }

  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
  // Writes that follow each other are gathered and made at once, in pieces aligned to
  // kCombine bytes of the file; reads, Sync and ExtendTo make them first. A failure may show on
  // a later write or on Sync.
  [[nodiscard]] HResult WriteAt(std::uint64_t offset, const void* data, std::size_t size);
  // A sector neither the committed structure nor anything since uses; false when none is left.
  [[nodiscard]] bool Allocate(std::uint32_t& sector);
  // True when the committed structure uses the sector.
  bool Committed(std::uint32_t sector) const;
  // One past the highest sector in use or handed out.
  std::uint64_t SectorLimit() const { return limit_; }

  // The mini stream: read and written like a large stream.
  const std::shared_ptr<SectorContent>& MiniStream() const { return miniStream_; }
  [[nodiscard]] bool ReadMini(const std::vector<std::uint32_t>& chain, std::uint64_t offset,
                              void* buffer, std::size_t size) const;
  // A mini sector the committed structure does not use and that no placement since has taken.
  [[nodiscard]] bool AllocateMini(std::uint32_t& miniSector);
  bool MiniCommitted(std::uint32_t miniSector) const;

  // True when the file on disk is the one this process opened or last wrote: same device and
  // inode as the path's, same size and modification time.
  [[nodiscard]] bool Unchanged() const;
  [[nodiscard]] bool SameFileAs(const std::filesystem::path& path) const;
  [[nodiscard]] HResult Sync();
  // Makes the waiting writes, without flushing them to the disk.
  [[nodiscard]] HResult WriteOut() { return Flush(); }
  [[nodiscard]] HResult ExtendTo(std::uint64_t sectors);
  // The new structure is on disk: it becomes the committed one and many free sectors after its
  // last used one are cut off. Answers the structure it replaces.
  CompoundFileMap Committed(CompoundFileMap map);

 private:
  SectorFile() = default;
  HResult Load();
  void Remember() const;
  HResult Flush() const;
  HResult Put(std::uint64_t offset, const std::uint8_t* data, std::size_t size) const;

  int fd_ = -1;
  bool writable_ = false;
  bool spill_ = false;
  std::shared_ptr<const std::vector<std::uint8_t>> memory_;
  std::uint32_t sectorSize_ = 4096;
  CompoundFileMap map_;
  std::vector<std::uint8_t> miniUsed_;
  std::uint64_t limit_ = 0;
  std::uint64_t cursor_ = 0;
  std::uint64_t miniCursor_ = 0;
  std::uint64_t generation_ = 0;
  std::shared_ptr<SectorContent> miniStream_;
  // Writes not yet made: pending_ from file offset pendingAt_ (reads make them).
  mutable std::vector<std::uint8_t> pending_;
  mutable std::uint64_t pendingAt_ = 0;
  // The file as last opened or written here (a read that makes waiting writes updates it).
  mutable dev_t device_ = 0;
  mutable ino_t inode_ = 0;
  mutable off_t size_ = 0;
  mutable std::int64_t modifiedNs_ = 0;
};

}  // namespace fw
