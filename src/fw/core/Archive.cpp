// The binary archive's buffer handling.
#include "fw/core/Archive.h"

#include <algorithm>
#include <cstring>

#include "fw/core/ArchiveException.h"

namespace fw {

std::size_t MemoryArchiveStream::Read(void* buffer, std::size_t size) {
  const std::size_t count = std::min(size, data_.size() - readPos_);
  if (count > 0) std::memcpy(buffer, data_.data() + readPos_, count);
  readPos_ += count;
  return count;
}

bool MemoryArchiveStream::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  data_.insert(data_.end(), bytes, bytes + size);
  return true;
}

Archive::Archive(ArchiveStream& stream, Mode mode) : stream_(&stream), mode_(mode) {}

Archive::~Archive() {
  try {
    Close();
  } catch (const ArchiveException&) {
    // Destructors must not throw; callers that care call Close themselves.
  }
}

void Archive::RequireOpen() const {
  if (stream_ == nullptr) throw ArchiveException(ArchiveException::kGeneric, L"Archive is closed");
}

std::uint8_t Archive::ReadByte() {
  if (!IsLoading()) {
    throw ArchiveException(ArchiveException::kWriteOnly,
                           L"Tried to read from an archive opened for storing");
  }
  FillBuffer(1);
  return buffer_[pos_++];
}

void Archive::WriteByte(std::uint8_t value) {
  if (!IsStoring()) {
    throw ArchiveException(ArchiveException::kReadOnly,
                           L"Tried to write into an archive opened for loading");
  }
  ReserveBuffer(1);
  buffer_[pos_++] = value;
}

void Archive::FillBuffer(std::size_t count) {
  RequireOpen();
  if (end_ - pos_ >= count) return;
  // Keep the unread bytes and read behind them.
  const std::size_t unread = end_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, unread);
  pos_ = 0;
  end_ = unread;
  while (end_ < count) {
    const std::size_t got = stream_->Read(buffer_.data() + end_, kBufferSize - end_);
    if (got == 0) {
      throw ArchiveException(ArchiveException::kEndOfFile, L"Unexpected end of archive data");
    }
    end_ += got;
  }
}

void Archive::ReserveBuffer(std::size_t count) {
  RequireOpen();
  if (kBufferSize - pos_ < count) Flush();
}

void Archive::Flush() {
  RequireOpen();
  if (!IsStoring() || pos_ == 0) return;
  const std::size_t count = pos_;
  pos_ = 0;
  if (!stream_->Write(buffer_.data(), count)) {
    throw ArchiveException(ArchiveException::kGeneric, L"Could not write archive data");
  }
}

void Archive::Close() {
  if (stream_ == nullptr) return;
  try {
    if (IsStoring()) Flush();
  } catch (...) {
    stream_ = nullptr;
    throw;
  }
  stream_ = nullptr;
}

}  // namespace fw
