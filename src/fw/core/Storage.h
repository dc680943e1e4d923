// A storage of a compound file: the root of a file (on disk or in memory) or a storage inside
// it. Element names are compared without regard to letter case, as the format orders them;
// every operation returns a storage status (StorageError.h). Handles of elements stay usable
// while the handle they came from is gone; a destroyed element or a revert of the transacted
// root makes them report kStgReverted. Elements are opened by one handle at a time.
//
// Opening modes are the STGM flags (StorageMode.h). Sub-storages are never transacted of their
// own: their changes go straight into the root's transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Guid.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageMode.h"
#include "fw/core/StorageStat.h"
#include "fw/core/Stream.h"

namespace fw {

class CompoundFile;
class StorageNode;

class Storage {
 public:
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // The root storage of an existing file. The sharing flags hold between running copies of the
  // program (kStgShareViolation); a file that is not a compound file gives kStgFileAlreadyExists.
  [[nodiscard]] static HResult Open(std::wstring_view path, std::uint32_t mode,
                                    std::unique_ptr<Storage>& out);
  // A new, empty compound file. With kStgmCreate it replaces a file of that name (written beside it
  // and renamed over it); without, an existing file gives kStgFileAlreadyExists. One opened for
  // this process alone (kStgmShareExclusive) takes its path at its first commit, or empty when its
  // last handle goes; until then the path holds what it held. Without kStgmCreate that commit
  // gives kStgFileAlreadyExists if a file was put at the path meanwhile, and replaces nothing.
  [[nodiscard]] static HResult Create(std::wstring_view path, std::uint32_t mode,
                                      std::unique_ptr<Storage>& out);
  // Compound files held in memory.
  [[nodiscard]] static HResult OpenMemory(std::vector<std::uint8_t> bytes, std::uint32_t mode,
                                          std::unique_ptr<Storage>& out);
  [[nodiscard]] static HResult CreateMemory(std::uint32_t mode, std::unique_ptr<Storage>& out);
  // kStgOk when the file starts as a compound file, kStgFalse when it does not, an error status
  // when it cannot be read.
  [[nodiscard]] static HResult IsStorageFile(std::wstring_view path);

  [[nodiscard]] HResult CreateStream(std::wstring_view name, std::uint32_t mode,
                                     std::unique_ptr<Stream>& out);
  [[nodiscard]] HResult OpenStream(std::wstring_view name, std::uint32_t mode,
                                   std::unique_ptr<Stream>& out);
  [[nodiscard]] HResult CreateStorage(std::wstring_view name, std::uint32_t mode,
                                      std::unique_ptr<Storage>& out);
  [[nodiscard]] HResult OpenStorage(std::wstring_view name, std::uint32_t mode,
                                    std::unique_ptr<Storage>& out);
  [[nodiscard]] HResult DestroyElement(std::wstring_view name);
  [[nodiscard]] HResult RenameElement(std::wstring_view oldName, std::wstring_view newName);
  // The elements, in the file's name order.
  [[nodiscard]] HResult EnumElements(std::vector<StorageStat>& out) const;
  [[nodiscard]] HResult Stat(StorageStat& out) const;
  [[nodiscard]] HResult SetClass(const Guid& clsid);
  // Copies every element into the destination: streams replace elements of their name, storages
  // merge into storages of their name; the destination takes this storage's class id.
  [[nodiscard]] HResult CopyTo(Storage& destination) const;

  // Root storages: writes the file (see CompoundFile.h). On elements: nothing to do.
  [[nodiscard]] HResult Commit(std::uint32_t flags = 0);
  // Transacted root storages: drops every change since the last commit.
  [[nodiscard]] HResult Revert();
  // Root of an in-memory file: its bytes as last committed (a direct-mode file commits first).
  [[nodiscard]] HResult GetBytes(std::vector<std::uint8_t>& out);

  bool IsRoot() const { return !node_; }
  // The file's path for a root storage, the element's name otherwise.
  std::wstring Name() const;
  // The path of the file the storage is in; empty for a file in memory.
  std::wstring FilePath() const;

  // Test hook: the next commit of any file fails after its new file was written and flushed.
  static void FailNextCommitForTesting();
  // Test hook: the next CreateStorage of any file fails with kStgMediumFull, creating nothing.
  static void FailNextCreateStorageForTesting();

 private:
  Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node,
          const StorageMode& mode);
  StorageNode* Node() const;
  HResult Usable(bool write) const;
  HResult FindElement(std::wstring_view name, bool isStorage,
                      std::shared_ptr<StorageNode>& out) const;
  HResult NewElement(std::wstring_view name, std::uint32_t mode, bool isStorage,
                     StorageMode& decoded, std::shared_ptr<StorageNode>& out);
  HResult OpenElement(std::wstring_view name, std::uint32_t mode, bool isStorage,
                      StorageMode& decoded, std::shared_ptr<StorageNode>& out);

  std::shared_ptr<CompoundFile> file_;
  std::shared_ptr<StorageNode> node_;  // none for the root, which follows the file's tree
  StorageMode mode_;
};

}  // namespace fw
