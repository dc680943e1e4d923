// Archive streams over files.
#include "fw/core/FileArchiveStream.h"

#include <unistd.h>

namespace fw {

// Lets an archive use an open file as its byte stream, at the file's own position, with a failed
// read returned as zero bytes.
std::size_t FileArchiveStream::Read(void* buffer, std::size_t size) {
  const std::ptrdiff_t got = file_.Read(buffer, size);
  return got < 0 ? 0 : static_cast<std::size_t>(got);
}

bool FileArchiveStream::Write(const void* data, std::size_t size) {
  return file_.Write(data, size);
}

std::optional<std::uint64_t> FileArchiveStream::Remaining() const {
  const std::int64_t size = file_.Size();
  const off_t position = ::lseek(file_.Descriptor(), 0, SEEK_CUR);
  // A position past the end gives no answer; the unsigned difference would come out huge.
  if (size < 0 || position < 0 || position > size) return std::nullopt;
  return static_cast<std::uint64_t>(size - position);
}

}  // namespace fw
