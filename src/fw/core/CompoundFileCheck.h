// A bounded check of a compound file's structure before any reader trusts it: header fields,
// DIFAT, FAT, mini FAT and directory chains, the directory tree and every stream's sector chain
// are checked against the file's size, with loops, shared sectors and cycles refused. Nothing is
// allocated beyond what the file's size allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "fw/core/CompoundFileMap.h"
#include "fw/core/StorageError.h"

namespace fw {

class CompoundFileCheck {
 public:
  // Fills size bytes from offset; false when they cannot be read.
  using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;

  // kStgOk for a sound file; kStgFileAlreadyExists when the bytes are not a compound file at all
  // (as the Windows storage reports it), kStgInvalidHeader for an unusable header and
  // kStgDocfileCorrupt for a broken structure. map, when given, receives the structure found.
  [[nodiscard]] static HResult Check(std::uint64_t fileSize, const ReadAt& read,
                                     CompoundFileMap* map = nullptr);
  // True when the bytes start with the compound-file signature.
  static bool HasSignature(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace fw
