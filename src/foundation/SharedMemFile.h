// A file in memory whose block can be handed over whole: the carrier of clipboard data. The
// length is the block's size; writing past the end grows the block.
#pragma once

#include <cstdint>

#include "foundation/ContentFile.h"
#include "foundation/GlobalBlock.h"

class SharedMemFile : public ContentFile {
 public:
  SharedMemFile() = default;
  explicit SharedMemFile(GlobalBlock block) : block_(std::move(block)) {}

  [[nodiscard]] std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* data, std::size_t size) override;
  void Seek(std::uint64_t position) override;
  [[nodiscard]] std::uint64_t GetLength() const override { return block_.size(); }
  [[nodiscard]] std::uint64_t GetPosition() const override { return position_; }
  [[nodiscard]] std::wstring GetFilePath() const override { return {}; }
  void SetLength(std::uint64_t length);

  // Gives the block to the caller; the file is empty afterwards.
  [[nodiscard]] GlobalBlock Detach();
  // Drops the file's own block and takes this one, positioned at its start.
  void Attach(GlobalBlock block);
  const GlobalBlock& Data() const { return block_; }

 private:
  GlobalBlock block_;
  std::uint64_t position_ = 0;
};
