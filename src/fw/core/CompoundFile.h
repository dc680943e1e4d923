// One open compound file, shared by the handles of its storages and streams: where it lives (a
// file held with sharing locks, or bytes in memory), its element tree, and commit and revert.
// A commit writes the whole file anew beside the old one, flushes it and renames it over the
// old one, so a failed commit leaves the old file as it was; through a symbolic link, the file
// the link leads to is replaced. Files that commits of a process that died left beside the case
// are removed when it is next opened and no other process holds it. A transacted file keeps the
// tree as last committed for a revert; a direct one commits when its last handle goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/CompoundFileReader.h"
#include "fw/core/File.h"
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
  // Writes an empty compound file in place of any file of that name (never truncating it first).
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

  // Test hook: the next commit fails after its new file has been written and flushed.
  static void FailNextCommitAfterWriting();

 private:
  CompoundFile(std::wstring path, const StorageMode& mode, bool inMemory);
  HResult Load(std::shared_ptr<CompoundFileReader> reader);
  HResult CommitToFile();
  HResult CommitToMemory();
  void Rebind(std::shared_ptr<CompoundFileReader> reader);

  std::wstring path_;
  StorageMode mode_;
  bool inMemory_;
  bool changed_ = false;
  File file_;
  std::shared_ptr<const std::vector<std::uint8_t>> memory_;
  std::shared_ptr<CompoundFileReader> reader_;
  std::shared_ptr<StorageNode> working_;
  std::shared_ptr<StorageNode> committed_;
};

}  // namespace fw
