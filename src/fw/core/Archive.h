// The binary archive of the legacy model: a buffered reader or writer over a byte stream in the
// stored format of the framework the files were written with. Numbers are little-endian;
// doubles are raw IEEE-754 binary64. Texts, counts and object records (class references and
// back-references) follow the framework's forms. Every read is bounded by what remains.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/RuntimeClass.h"

namespace fw {

class Object;
class Serializable;

// The byte source or sink under an archive.
class ArchiveStream {
 public:
  virtual ~ArchiveStream() = default;
  // Reads up to size bytes; returns the number read, 0 at the end of the data.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  // Writes all bytes; false on failure.
  [[nodiscard]] virtual bool Write(const void* data, std::size_t size) = 0;
  // Bytes left to read, when the stream knows.
  [[nodiscard]] virtual std::optional<std::uint64_t> Remaining() const { return std::nullopt; }
};

// A stream over bytes in memory: reads from the start, writes append.
class MemoryArchiveStream : public ArchiveStream {
 public:
  MemoryArchiveStream() = default;
  explicit MemoryArchiveStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  [[nodiscard]] bool Write(const void* data, std::size_t size) override;
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override;
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t> TakeData() { return std::move(data_); }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t readPos_ = 0;
};

// A read-only stream over bytes that stay the caller's (they must outlive the stream).
class SpanArchiveStream : public ArchiveStream {
 public:
  explicit SpanArchiveStream(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  [[nodiscard]] bool Write(const void* data, std::size_t size) override;
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override;

 private:
  std::span<const std::uint8_t> data_;
  std::size_t readPos_ = 0;
};

class Archive {
 public:
  enum class Mode { kLoad, kStore };
  static constexpr std::size_t kBufferSize = 4096;
  // Limits of what a reader accepts whatever the stream says is left.
  static constexpr std::uint64_t kMaxStringChars = 64u * 1024 * 1024;
  static constexpr std::size_t kMaxClassNameLength = 64;
  static constexpr int kMaxObjectDepth = 1000;

  // The stream must outlive the archive.
  Archive(ArchiveStream& stream, Mode mode);
  // Closes the archive when Close was not called; a failing final flush is dropped here.
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool IsLoading() const { return mode_ == Mode::kLoad; }
  bool IsStoring() const { return mode_ == Mode::kStore; }

  // The document the archive serves (not owned); inner archives take the outer one's.
  void SetDocument(Object* document) { document_ = document; }
  Object* GetDocument() const { return document_; }
  // The path of the file the archive reads or writes; empty for streams inside a compound file
  // and for memory.
  void SetFilePath(std::wstring path) { filePath_ = std::move(path); }
  const std::wstring& FilePath() const { return filePath_; }
  // An archive over a shared memory block (undo snapshots, the clipboard) rather than a file:
  // what it holds was written by this program's own classes.
  void SetSharedMemory(bool on) { sharedMemory_ = on; }
  [[nodiscard]] bool IsSharedMemory() const { return sharedMemory_; }
  // Loading: the schema of the object of class cls (or derived from it) being read, as its
  // class record gave it. Answers cls's own schema over shared memory and for a record read
  // without a class record (a member stored in place).
  [[nodiscard]] int ObjectSchema(const RuntimeClass& cls) const;

  // Throws ArchiveException: kEndOfFile at the end of the data, kWriteOnly when storing.
  [[nodiscard]] std::uint8_t ReadByte() {
    std::uint8_t value = 0;
    ReadBytes(&value, 1);
    return value;
  }
  // Throws ArchiveException: kReadOnly when loading, kGeneric when the stream refuses a flush.
  void WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }
  // Exactly size bytes or kEndOfFile (nothing is allocated by the archive for them).
  void ReadBytes(void* buffer, std::size_t size) {
    if (mode_ == Mode::kLoad && end_ - pos_ >= size) {
      if (size == 0) return;
      std::memcpy(buffer, buffer_.data() + pos_, size);
      pos_ += size;
      return;
    }
    ReadBytesSlow(buffer, size);
  }
  void WriteBytes(const void* data, std::size_t size) {
    if (mode_ == Mode::kStore && stream_ != nullptr && kBufferSize - pos_ >= size) {
      if (size == 0) return;
      std::memcpy(buffer_.data() + pos_, data, size);
      pos_ += size;
      return;
    }
    WriteBytesSlow(data, size);
  }

  // Bytes left to read when the stream knows (buffered bytes included); loading only.
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const {
    if (mode_ != Mode::kLoad || stream_ == nullptr || !streamLeft_) return std::nullopt;
    return *streamLeft_ + (end_ - pos_);
  }
  // Throws kEndOfFile unless at least count bytes can still be read (when that is known).
  void RequireAvailable(std::uint64_t count) const;

  // Fixed-width numbers.
  Archive& operator<<(std::int8_t value) { return PutLe(static_cast<std::uint8_t>(value)); }
  Archive& operator<<(std::uint8_t value) { return PutLe(value); }
  Archive& operator<<(std::int16_t value) { return PutLe(static_cast<std::uint16_t>(value)); }
  Archive& operator<<(std::uint16_t value) { return PutLe(value); }
  Archive& operator<<(std::int32_t value) { return PutLe(static_cast<std::uint32_t>(value)); }
  Archive& operator<<(std::uint32_t value) { return PutLe(value); }
  Archive& operator<<(std::int64_t value) { return PutLe(static_cast<std::uint64_t>(value)); }
  Archive& operator<<(std::uint64_t value) { return PutLe(value); }
  Archive& operator<<(float value);
  Archive& operator<<(double value);
  Archive& operator>>(std::int8_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::uint8_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::int16_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::uint16_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::int32_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::uint32_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::int64_t& value) { return GetLeAs(value); }
  Archive& operator>>(std::uint64_t& value) { return GetLeAs(value); }
  Archive& operator>>(float& value);
  Archive& operator>>(double& value);

  // Reads one value of the type: `auto id = archive.Read<std::int32_t>();`.
  template <typename T>
  [[nodiscard]] T Read() {
    T value{};
    *this >> value;
    return value;
  }

  // Texts: written in the UTF-16 form (0xFF, 0xFFFE, count, UTF-16LE units); read in that form or
  // the 8-bit form (count, Windows-1252 bytes).
  void WriteString(std::wstring_view text);
  [[nodiscard]] std::wstring ReadString();
  Archive& operator<<(const std::wstring& text) {
    WriteString(text);
    return *this;
  }
  Archive& operator>>(std::wstring& text) {
    text = ReadString();
    return *this;
  }

  // Counts of lists and maps: 16 bits below 0xFFFF, else escapes to 32 and 64 bits.
  void WriteCount(std::uint64_t count);
  // minBytesEach: the smallest stored size of one item; a count that cannot fit in what remains
  // is refused with kEndOfFile before the caller allocates anything.
  [[nodiscard]] std::uint64_t ReadCount(std::uint64_t minBytesEach = 1);

  // Object records: null tag, back-reference, or class reference followed by the object's record.
  void WriteObject(const Serializable* object);
  // Reads one object record whose class must be expected or derive from it; null for the null
  // tag. The caller owns the object. A back-reference to an object already read is refused
  // (every object of the model has one owner).
  [[nodiscard]] std::unique_ptr<Serializable> ReadObject(const RuntimeClass& expected);
  template <typename T>
  [[nodiscard]] std::unique_ptr<T> ReadObjectAs() {
    return std::unique_ptr<T>(static_cast<T*>(ReadObject(T::StaticClass()).release()));
  }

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

  template <typename U>
  Archive& PutLe(U value) {
    std::uint8_t bytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
      bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    WriteBytes(bytes, sizeof(U));
    return *this;
  }
  template <typename T>
  Archive& GetLeAs(T& value) {
    static_assert(std::endian::native == std::endian::little, "the stored format is little-endian");
    ReadBytes(&value, sizeof(T));
    return *this;
  }
  void ReadBytesSlow(void* buffer, std::size_t size);
  void WriteBytesSlow(const void* data, std::size_t size);

  void WriteClass(const RuntimeClass& cls);
  // Reads a class or object tag. Answers the class of a new object, or null with objectIndex set
  // for the null tag (0) or a back-reference.
  const RuntimeClass* ReadClassOrObjectTag(std::uint32_t& objectIndex, std::uint16_t& schema);
  const RuntimeClass* ReadNewClass();
  std::uint32_t NextIndex();

  ArchiveStream* stream_;
  Mode mode_;
  Object* document_ = nullptr;
  std::wstring filePath_;
  std::array<std::uint8_t, kBufferSize> buffer_{};
  std::size_t pos_ = 0;  // next byte to read or write
  std::size_t end_ = 0;  // end of the loaded bytes (loading only)
  // Bytes the stream still holds behind the buffer, when it says (loading only).
  std::optional<std::uint64_t> streamLeft_;
  // Reused for the bytes of each text read.
  std::string textBytes_;

  // Classes and objects share one index sequence starting at 1.
  std::uint32_t nextIndex_ = 1;
  // Storing: the index of each class and object written so far, by address (open addressing,
  // so a record of many objects allocates only when the table grows).
  class StoredIndex {
   public:
    // 0 when the address was not stored.
    [[nodiscard]] std::uint32_t Find(const void* address) const;
    void Add(const void* address, std::uint32_t index);

   private:
    struct Slot {
      const void* address = nullptr;
      std::uint32_t index = 0;
    };
    [[nodiscard]] std::size_t SlotOf(const void* address) const;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };
  StoredIndex storedIndex_;
  // Loading: what each index stands for (a class, or an object that was read).
  struct LoadedEntry {
    const RuntimeClass* cls = nullptr;
    bool isObject = false;
    // The schema the class record gave (classes only).
    std::uint16_t schema = 0;
  };
  std::vector<LoadedEntry> loaded_{LoadedEntry{}};
  int depth_ = 0;
  // The object ReadObject is reading and the schema of its class record.
  const RuntimeClass* objectClass_ = nullptr;
  std::uint16_t objectSchema_ = 0;
  bool sharedMemory_ = false;
};

}  // namespace fw
