// An open file whose bytes the file-content routines move: a disk file or a memory file. Every
// failure throws fw::FileException, as the framework's file classes do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ContentFile {
 public:
  virtual ~ContentFile() = default;

  // Reads up to size bytes from the position; fewer only at the end of the data.
  [[nodiscard]] virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  // Writes all bytes at the position.
  virtual void Write(const void* data, std::size_t size) = 0;
  virtual void Seek(std::uint64_t position) = 0;
  void SeekToBegin() { Seek(0); }
  [[nodiscard]] virtual std::uint64_t GetLength() const = 0;
  [[nodiscard]] virtual std::uint64_t GetPosition() const = 0;
  // The path the file was opened with; empty for memory files.
  [[nodiscard]] virtual std::wstring GetFilePath() const = 0;
};
