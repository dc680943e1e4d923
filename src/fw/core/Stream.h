// A stream of a compound file: bytes with a position, read and written in place. It serves as
// the byte source or sink of a framework archive. Writes go to memory until the file commits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageMode.h"
#include "fw/core/StorageStat.h"

namespace fw {

class CompoundFile;
class StorageNode;

class Stream : public ArchiveStream {
 public:
  enum class Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

  ~Stream() override;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Reads up to size bytes at the position; read receives the count (0 at the end).
  [[nodiscard]] HResult ReadBytes(void* buffer, std::size_t size, std::size_t* read);
  // Writes at the position; a position past the end fills the gap with zeros.
  [[nodiscard]] HResult WriteBytes(const void* data, std::size_t size);
  [[nodiscard]] HResult Seek(std::int64_t move, Origin origin, std::uint64_t* position = nullptr);
  [[nodiscard]] HResult SetSize(std::uint64_t size);
  [[nodiscard]] HResult Stat(StorageStat& out) const;
  // 0 for a stream that was reverted.
  std::uint64_t Size() const;
  std::uint64_t Position() const { return position_; }
  std::wstring Name() const;

  // The archive's byte source and sink.
  std::size_t Read(void* buffer, std::size_t size) override;
  [[nodiscard]] bool Write(const void* data, std::size_t size) override;
  // Bytes from the position to the end, so archive reads are bounded by the stream.
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override;

 private:
  friend class Storage;
  Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node,
         const StorageMode& mode);
  HResult Usable(bool write) const;
  HResult MakeWritable(std::uint64_t end);

  std::shared_ptr<CompoundFile> file_;
  std::shared_ptr<StorageNode> node_;
  StorageMode mode_;
  std::uint64_t position_ = 0;
};

}  // namespace fw
