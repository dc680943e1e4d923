// A stream of a compound file as a ContentFile, so the file-content routines copy into and out
// of storages. Failures throw fw::FileException with the cause nearest to the storage status.
#pragma once

#include <string>

#include "foundation/ContentFile.h"
#include "fw/core/Stream.h"

class StorageStreamFile : public ContentFile {
 public:
  // The stream must outlive this object.
  explicit StorageStreamFile(fw::Stream& stream) : stream_(stream) {}

  [[nodiscard]] std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* data, std::size_t size) override;
  void Seek(std::uint64_t position) override;
  [[nodiscard]] std::uint64_t GetLength() const override { return stream_.Size(); }
  [[nodiscard]] std::uint64_t GetPosition() const override { return stream_.Position(); }
  // The stream's name.
  [[nodiscard]] std::wstring GetFilePath() const override { return stream_.Name(); }

 private:
  [[noreturn]] void Throw(const wchar_t* activity, fw::HResult hr) const;

  fw::Stream& stream_;
};
