// An archive's byte source over an open file, from its position; it writes nothing. The file
// must stay open while the stream is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "foundation/ContentFile.h"
#include "fw/core/Archive.h"

class ContentFileStream : public fw::ArchiveStream {
 public:
  explicit ContentFileStream(ContentFile& file) : file_(file) {}
  std::size_t Read(void* buffer, std::size_t size) override { return file_.Read(buffer, size); }
  [[nodiscard]] bool Write(const void*, std::size_t) override { return false; }
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override {
    const std::uint64_t length = file_.GetLength();
    const std::uint64_t position = file_.GetPosition();
    return position < length ? length - position : 0;
  }

 private:
  ContentFile& file_;
};
