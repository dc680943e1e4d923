// Reads a compound file of any version (3 or 4) through libgsf, after a bounded structure check,
// and builds its element tree. Stream bytes stay in the file, which the reader maps read-only,
// and are read when asked for; the reader lives as long as a stream content needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/StorageError.h"
#include "fw/core/StorageNode.h"

namespace fw {

class CompoundFileReader : public std::enable_shared_from_this<CompoundFileReader> {
 public:
  ~CompoundFileReader();
  CompoundFileReader(const CompoundFileReader&) = delete;
  CompoundFileReader& operator=(const CompoundFileReader&) = delete;

  // Reads the file open on fd. The reader maps the file through an open file description of its
  // own, so the caller's descriptor and the locks held on it stay the caller's alone.
  [[nodiscard]] static HResult OpenDescriptor(int fd, std::shared_ptr<CompoundFileReader>& out);
  // Reads a compound file held in memory.
  [[nodiscard]] static HResult OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                          std::shared_ptr<CompoundFileReader>& out);

  // The element tree under the root; stream contents read from this file.
  [[nodiscard]] HResult BuildTree(std::shared_ptr<StorageNode>& root);

 private:
  struct Impl;
  CompoundFileReader();
  HResult Start(const std::uint8_t* data, std::uint64_t size);
  HResult AddChildren(void* infile, StorageNode& node);

  std::unique_ptr<Impl> impl_;
};

}  // namespace fw
