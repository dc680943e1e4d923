// The bytes a zip archive is read from: a file opened with read sharing, or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class ZipSource {
 public:
  virtual ~ZipSource() = default;

  // Size in bytes.
  virtual std::uint64_t Size() const = 0;
  // Whether reads at arbitrary positions work.
  virtual bool CanSeek() const = 0;
  // Reads up to size bytes at the position; the count read, or -1 on error.
  virtual std::ptrdiff_t ReadAt(std::uint64_t position, void* buffer, std::size_t size) const = 0;

  // True when exactly size bytes were read.
  [[nodiscard]] bool ReadFully(std::uint64_t position, void* buffer, std::size_t size) const {
    return ReadAt(position, buffer, size) == static_cast<std::ptrdiff_t>(size);
  }

  // An existing file (stored-form path) opened for reading, others may read too; none on failure.
  static std::unique_ptr<ZipSource> OpenFile(std::wstring_view path);
  // Bytes that must outlive the source.
  static std::unique_ptr<ZipSource> FromMemory(std::span<const std::uint8_t> bytes);
};
