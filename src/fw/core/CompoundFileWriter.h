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

  // Writes the tree under root (a storage). kStgInvalidName for a bad element name,
  // kStgFileAlreadyExists for two elements of one storage whose names compare equal,
  // kStgReadFault when a stream cannot be read, kStgDocfileTooLarge past the sector limit,
  // and the sink's status when it fails.
  [[nodiscard]] static HResult Write(const Element& root, const Sink& sink);
};

}  // namespace fw
