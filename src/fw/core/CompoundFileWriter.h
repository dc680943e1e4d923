// Writes a whole compound file of major version 4: 4096-byte sectors, 64-byte mini sectors and a
// mini-stream cut-off of 4096 bytes. The layout: header sector, FAT, DIFAT, directory (each
// storage's elements as a balanced red-black tree), mini FAT, mini stream, then every large stream
// in one run of sectors. Stream bytes are pulled from the caller while the file is written, so a
// file larger than memory can be written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fw/core/Guid.h"
#include "fw/core/StorageError.h"

namespace fw {

class StorageNode;

class CompoundFileWriter {
 public:
  static constexpr std::uint32_t kSectorSize = 4096;
  static constexpr std::uint32_t kMiniSectorSize = 64;
  static constexpr std::uint64_t kMiniStreamCutoff = 4096;

  enum class Kind { kStorage, kStream };
  // Fills size bytes of a stream from offset; false on a read failure.
  using ReadFunction = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;
  // Takes the next bytes of the file; a failure status stops the writing.
  using Sink = std::function<HResult(const void* data, std::size_t size)>;

  struct Element {
    std::wstring name;  // not stored for the root
    Kind kind = Kind::kStorage;
    Guid clsid;
    std::uint32_t stateBits = 0;
    std::uint64_t size = 0;         // streams
    ReadFunction read;              // streams
    std::vector<Element> children;  // storages
  };

  // One directory entry as written: the tree flattened root first, each storage's elements
  // linked as a balanced red-black tree.
  struct DirectoryEntry {
    const Element* element = nullptr;  // null when built from storage nodes
    std::uintptr_t tag = 0;            // built from storage nodes: the node
    Guid clsid;
    std::uint32_t stateBits = 0;
    std::u16string name;
    std::u16string key;
    std::uint8_t type = 0;   // 5 root, 1 storage, 2 stream
    std::uint8_t color = 1;  // 0 red, 1 black
    std::uint32_t left = 0xFFFFFFFF;
    std::uint32_t right = 0xFFFFFFFF;
    std::uint32_t child = 0xFFFFFFFF;
    std::uint32_t start = 0;
    std::uint64_t size = 0;  // streams: the element's size
    bool mini = false;
  };
  static constexpr std::uint32_t kDirectoryEntrySize = 128;

  // The header's fields other than the constant ones.
  struct Header {
    std::uint32_t directorySectors = 0;
    std::uint32_t directoryStart = 0;
    std::uint32_t miniFatStart = 0xFFFFFFFE;
    std::uint32_t miniFatSectors = 0;
    std::uint32_t difatStart = 0xFFFFFFFE;
    std::uint32_t difatSectors = 0;
    std::vector<std::uint32_t> fatSectors;  // every FAT sector; the first 109 go in the header
  };
  static constexpr std::size_t kHeaderSize = 512;

  // Writes the tree under root (a storage). kStgInvalidName for a bad element name,
  // kStgFileAlreadyExists for two elements of one storage whose names compare equal,
  // kStgReadFault when a stream cannot be read, kStgDocfileTooLarge past the sector limit,
  // and the sink's status when it fails.
  [[nodiscard]] static HResult Write(const Element& root, const Sink& sink);

  // The directory of a storage tree (name checks as Write), built in out's memory: entries carry
  // their node as tag and no element. Stream starts are left 0.
  [[nodiscard]] static HResult BuildDirectory(const StorageNode& root,
                                              std::vector<DirectoryEntry>& out);
  // kDirectoryEntrySize bytes; entry null gives an unused entry.
  static void EncodeEntry(const DirectoryEntry* entry, std::uint8_t* out);
  // kHeaderSize bytes.
  static void EncodeHeader(const Header& header, std::uint8_t* out);
};

}  // namespace fw
