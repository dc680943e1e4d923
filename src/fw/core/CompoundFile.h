// One open compound file, shared by the handles of its storages and streams: where it lives (a
// file held with sharing locks, or bytes in memory), its element tree, and commit and revert.
// Stream data written goes straight into free sectors of the file (or, where the file cannot be
// committed in place, of an unnamed spill file); nothing the committed file uses is overwritten.
// A commit of a file opened exclusively writes the changed sectors, the new tables and directory
// into free sectors, flushes, then writes the header and flushes again: a process killed at any
// point leaves the old or the new file whole. Other files (shared opens, version 3 files, files
// with more free than used sectors) are written whole beside the old one, flushed and renamed
// over it; through a symbolic link, the file the link leads to is replaced. Files that commits
// of a process that died left beside the case are removed when it is next opened and no other
// process holds it. A commit is refused with kStgNotCurrent when another program replaced or
// rewrote the file since it was opened or last committed. A transacted file keeps the tree as
// last committed for a revert; a direct one commits when its last handle goes.
//
// A new file opened exclusively is written into a temporary beside its target, which its first
// commit fills as in place, flushes once and renames over the target: until then (a process
// killed before the rename too) the target is what it was, or absent. A new file that is never
// committed is put in its place, empty, when its last handle goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/File.h"
#include "fw/core/InPlaceCommit.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/SectorFile.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageMode.h"
#include "fw/core/StorageNode.h"

namespace fw {

class CompoundFile {
 public:
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  [[nodiscard]] static HResult Open(std::wstring_view path, const StorageMode& mode,
                                    std::shared_ptr<CompoundFile>& out);
  // Writes an empty compound file in place of any file of that name (never truncating it first);
  // an exclusive one in its temporary, renamed at the first commit.
  [[nodiscard]] static HResult Create(std::wstring_view path, const StorageMode& mode,
                                      std::shared_ptr<CompoundFile>& out);
  [[nodiscard]] static HResult OpenMemory(std::vector<std::uint8_t> bytes, const StorageMode& mode,
                                          std::shared_ptr<CompoundFile>& out);
  [[nodiscard]] static HResult CreateMemory(const StorageMode& mode,
                                            std::shared_ptr<CompoundFile>& out);

  const std::shared_ptr<StorageNode>& Root() const { return working_; }
  const std::wstring& Path() const { return path_; }
  bool InMemory() const { return inMemory_; }
  bool Writable() const { return mode_.CanWrite(); }
  bool Transacted() const { return mode_.Transacted(); }
  void MarkChanged() { changed_ = true; }

  [[nodiscard]] HResult Commit();
  // Transacted files: back to the tree as last committed; handles of elements become reverted.
  void Revert();
  // In-memory files: the bytes as last committed.
  const std::vector<std::uint8_t>& Bytes() const;

  // The node's content made ready for writing up to end: its own, copied first when shared or
  // read in place.
  [[nodiscard]] HResult WritableContent(StorageNode& node, std::uint64_t end);
  // Streams of the subtree whose bytes live in another file are copied into this one.
  [[nodiscard]] HResult Adopt(StorageNode& node);

  // Test hook: the next commit fails after its new file has been written and flushed.
  static void FailNextCommitAfterWriting();

 private:
  CompoundFile(std::wstring path, const StorageMode& mode, bool inMemory);
  HResult Load(std::shared_ptr<SectorFile> sectors);
  bool OwnsFileAlone() const;
  bool CanCommitInPlace() const;
  HResult CommitInPlace();
  HResult CreateUnplaced();
  HResult CommitUnplaced();
  HResult CommitToFile();
  HResult CommitToMemory();
  std::shared_ptr<SectorFile> WriteSectors(HResult& hr);
  HResult CheckCurrent(const std::filesystem::path& target) const;
  void Rebind(std::shared_ptr<SectorFile> sectors);

  std::wstring path_;
  StorageMode mode_;
  bool inMemory_;
  bool changed_ = false;
  File file_;
  // A new file not yet in its place: its temporary (gone after a failed rename, when the next
  // commit writes the file whole) and the descriptor that holds its sharing locks.
  struct Unplaced {
    ReplacingFile replacing;
    File file;
  };
  std::unique_ptr<Unplaced> unplaced_;
  std::shared_ptr<const std::vector<std::uint8_t>> memory_;
  // The file as last committed, and where stream data waits when it cannot go there.
  std::shared_ptr<SectorFile> sectors_;
  std::shared_ptr<SectorFile> spill_;
  InPlaceCommit::Scratch commitScratch_;
  std::shared_ptr<StorageNode> working_;
  std::shared_ptr<StorageNode> committed_;
};

}  // namespace fw
