// The bytes of one stream of an open compound file: read in place from the file it came from,
// or held in memory once written. Contents are shared between copies of a tree (the committed
// and the working tree of a transacted file, copies between files) and copied before a write.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fw {

class StreamContent {
 public:
  virtual ~StreamContent() = default;
  virtual std::uint64_t Size() const = 0;
  // Fills size bytes from offset (inside Size()); false on a read failure.
  [[nodiscard]] virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const = 0;
};

}  // namespace fw
