// The bytes of one stream of an open compound file: read in place from the file it came from,
// or held in memory or in sectors of their own once written. Contents are shared between copies
// of a tree (the committed and the working tree of a transacted file) and copied before a write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fw/core/StorageError.h"

namespace fw {

class StreamContent {
 public:
  virtual ~StreamContent() = default;
  virtual std::uint64_t Size() const = 0;
  // Fills size bytes from offset (inside Size()); false on a read failure.
  [[nodiscard]] virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const = 0;
  // Contents that can be written: the bytes at offset, growing the stream as needed (a gap
  // reads as zeros), and a new size.
  [[nodiscard]] virtual HResult WriteAt(std::uint64_t /*offset*/, const void* /*data*/,
                                        std::size_t /*size*/) {
    return kStgAccessDenied;
  }
  [[nodiscard]] virtual HResult Resize(std::uint64_t /*size*/) { return kStgAccessDenied; }
};

}  // namespace fw
