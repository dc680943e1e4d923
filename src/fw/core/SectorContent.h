// A stream's bytes in a chain of sectors of a sector file: a large stream as committed, one being
// written, or the mini stream. Sectors the committed file uses are never written: a write to one
// goes to a fresh sector (copied first), which the content then owns until the next commit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/StreamContent.h"

namespace fw {

class SectorFile;

class SectorContent : public StreamContent {
 public:
  SectorContent(std::shared_ptr<SectorFile> file, std::vector<std::uint32_t> chain,
                std::uint64_t size);

  std::uint64_t Size() const override { return size_; }
  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override;
  [[nodiscard]] HResult WriteAt(std::uint64_t offset, const void* data, std::size_t size) override;
  // Shrinking drops the sectors past the end; growing reads as zeros.
  [[nodiscard]] HResult Resize(std::uint64_t size) override;

  // A content of the same bytes that owns none of the sectors, for writing apart from this one.
  std::shared_ptr<SectorContent> Copy() const;
  // Copies size bytes of source into a new content of file.
  [[nodiscard]] static HResult CopyOf(const StreamContent& source,
                                      const std::shared_ptr<SectorFile>& file,
                                      std::shared_ptr<SectorContent>& out);

  const std::shared_ptr<SectorFile>& File() const { return file_; }
  const std::vector<std::uint32_t>& Chain() const { return chain_; }

 private:
  bool Owned(std::size_t index) const;
  HResult Zero(std::uint64_t from, std::uint64_t to);
  HResult Put(std::uint64_t offset, const std::uint8_t* data, std::size_t size);

  std::shared_ptr<SectorFile> file_;
  std::vector<std::uint32_t> chain_;
  std::uint64_t size_;
  // Sectors this content took since the file's last commit (generation ownedIn_).
  std::vector<bool> owned_;
  std::uint64_t ownedIn_ = 0;
};

}  // namespace fw
