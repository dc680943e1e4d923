// Stream bytes held in memory: streams of in-memory files, and small streams written since the
// last commit.
#pragma once

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "fw/core/StreamContent.h"

namespace fw {

// Keeps a whole stream in one vector whose length is the stream's size. WriteAt grows it through
// Resize before copying, so a failure code from there is returned with no byte copied. ReadAt
// never grows it and fails for a range that runs past the end.
class MemoryContent : public StreamContent {
 public:
  MemoryContent() = default;
  explicit MemoryContent(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::uint64_t Size() const override { return bytes_.size(); }
  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // Offset is checked first, so the subtraction cannot wrap. With 10 bytes, 3 at offset 8 fail,
    // while 0 at offset 10 succeed.
    if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
    if (size > 0) std::memcpy(buffer, bytes_.data() + offset, size);
    return true;
  }
  [[nodiscard]] HResult WriteAt(std::uint64_t offset, const void* data, std::size_t size) override {
    // Refused before the sum can wrap. Growth fills gaps with zeros: 2 bytes written at offset 6
    // of a 4-byte stream make it 8 long, bytes 4 and 5 zero.
    if (offset > std::numeric_limits<std::size_t>::max() - size) return kStgMediumFull;
    const std::size_t end = static_cast<std::size_t>(offset) + size;
    if (bytes_.size() < end) {
      const HResult hr = Resize(end);
      if (hr != kStgOk) return hr;
    }
    if (size > 0) std::memcpy(bytes_.data() + offset, data, size);
    return kStgOk;
  }
  [[nodiscard]] HResult Resize(std::uint64_t size) override {
    if (size > std::numeric_limits<std::size_t>::max()) return kStgMediumFull;
    try {
      bytes_.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      return kStgInsufficientMemory;
    }
    return kStgOk;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace fw
