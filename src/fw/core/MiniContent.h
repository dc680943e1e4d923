// A small stream as committed: mini sectors of its file's mini stream, read in place.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/SectorFile.h"
#include "fw/core/StreamContent.h"

namespace fw {

// Describes a stream by its chain and size and passes reads on to the SectorFile, which it shares
// ownership of, so the file object lives at least as long as this one.
class MiniContent : public StreamContent {
 public:
  MiniContent(std::shared_ptr<SectorFile> file, std::vector<std::uint32_t> chain,
              std::uint64_t size)
      : file_(std::move(file)), chain_(std::move(chain)), size_(size) {}

  std::uint64_t Size() const override { return size_; }
  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // The limit is size_, not the chain's length, so a read cannot go past the stream's end into
    // the rest of its last mini sector.
    if (offset > size_ || size > size_ - offset) return false;
    return size == 0 || file_->ReadMini(chain_, offset, buffer, size);
  }
  const std::shared_ptr<SectorFile>& File() const { return file_; }
  const std::vector<std::uint32_t>& Chain() const { return chain_; }

 private:
  std::shared_ptr<SectorFile> file_;
  std::vector<std::uint32_t> chain_;
  std::uint64_t size_;
};

}  // namespace fw
