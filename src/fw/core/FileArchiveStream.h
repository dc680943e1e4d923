// An archive's byte source or sink over an open file, from its current position.
#pragma once

#include "fw/core/Archive.h"
#include "fw/core/File.h"

namespace fw {

class FileArchiveStream : public ArchiveStream {
 public:
  // The file must stay open while the stream is used.
  explicit FileArchiveStream(File& file) : file_(file) {}

  // A read error ends the data (the archive then reports the end of file).
  std::size_t Read(void* buffer, std::size_t size) override;
  [[nodiscard]] bool Write(const void* data, std::size_t size) override;
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override;

 private:
  File& file_;
};

}  // namespace fw
