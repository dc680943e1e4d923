// Commits an element tree into the free sectors of the compound file it was read from: stream
// data not yet in the file, the mini stream's changed sectors, then the directory, mini FAT, FAT
// and DIFAT sectors that changed, each to a sector the committed file does not use; a flush; the
// header; a flush. Until the header is written the file on disk is the committed one, whole.
// A file that is not yet in its place (a new file's temporary, renamed only after a flush of its
// own) is written without the two flushes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fw/core/CompoundFileMap.h"
#include "fw/core/CompoundFileWriter.h"
#include "fw/core/SectorFile.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageNode.h"

namespace fw {

class InPlaceCommit {
 public:
  // Memory one commit leaves to the next of the same file, so that a later save touches no
  // fresh pages: the directory entries, the sector flags and the structure before the last
  // commit. Its contents mean nothing between commits.
  struct Scratch {
    std::vector<CompoundFileWriter::DirectoryEntry> entries;
    std::vector<std::uint8_t> claimed;
    std::vector<std::uint8_t> miniClaimed;
    CompoundFileMap spare;
  };

  enum class Durability { kFlushed, kWrittenOnly };

  // beforeHeader runs after the first flush (or where it would be); false stops the commit with
  // kStgWriteFault. Streams whose bytes are copied into the file get contents that read them
  // there. kWrittenOnly hands every byte to the system without flushing it.
  [[nodiscard]] static HResult Run(const std::shared_ptr<SectorFile>& file, StorageNode& root,
                                   const std::function<bool()>& beforeHeader, Scratch& scratch,
                                   Durability durability = Durability::kFlushed);
};

}  // namespace fw
