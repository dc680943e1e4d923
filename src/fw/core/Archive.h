// The binary archive of the legacy model: a buffered reader or writer over a byte stream.
// Bytes go through a 4096-byte buffer that is refilled from, or flushed to, the stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

// The byte source or sink under an archive.
class ArchiveStream {
 public:
  virtual ~ArchiveStream() = default;
  // Reads up to size bytes; returns the number read, 0 at the end of the data.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  // Writes all bytes; false on failure.
  [[nodiscard]] virtual bool Write(const void* data, std::size_t size) = 0;
};

// A stream over bytes in memory: reads from the start, writes append.
class MemoryArchiveStream : public ArchiveStream {
 public:
  MemoryArchiveStream() = default;
  explicit MemoryArchiveStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  [[nodiscard]] bool Write(const void* data, std::size_t size) override;
  const std::vector<std::uint8_t>& Data() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t readPos_ = 0;
};

class Archive {
 public:
  enum class Mode { kLoad, kStore };
  static constexpr std::size_t kBufferSize = 4096;

  // The stream must outlive the archive.
  Archive(ArchiveStream& stream, Mode mode);
  // Closes the archive when Close was not called; a failing final flush is dropped here.
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool IsLoading() const { return mode_ == Mode::kLoad; }
  bool IsStoring() const { return mode_ == Mode::kStore; }

  // Throws ArchiveException: kEndOfFile at the end of the data, kWriteOnly when storing.
  [[nodiscard]] std::uint8_t ReadByte();
  // Throws ArchiveException: kReadOnly when loading, kGeneric when the stream refuses a flush.
  void WriteByte(std::uint8_t value);
  // Writes the buffered bytes to the stream (storing only).
  void Flush();
  // Flushes when storing and detaches the stream; later reads and writes throw kGeneric.
  void Close();

 private:
  void RequireOpen() const;
  // Makes at least count unread bytes available in the buffer, reading from the stream.
  void FillBuffer(std::size_t count);
  // Makes room for at least count more bytes, flushing when the buffer is too full.
  void ReserveBuffer(std::size_t count);

  ArchiveStream* stream_;
  Mode mode_;
  std::array<std::uint8_t, kBufferSize> buffer_{};
  std::size_t pos_ = 0;  // next byte to read or write
  std::size_t end_ = 0;  // end of the loaded bytes (loading only)
};

}  // namespace fw
