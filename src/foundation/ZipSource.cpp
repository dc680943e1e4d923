// File and memory byte sources of the zip archive reader.
#include "foundation/ZipSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fw/core/File.h"

namespace {

// Size and seekability are taken once at construction, so a file that grows later keeps its first
// reported size.
class FileSource final : public ZipSource {
 public:
  explicit FileSource(fw::File file) : file_(std::move(file)) {
    const std::int64_t size = file_.Size();
    // A zero or negative size is stored as 0, so an error value cannot turn into a huge unsigned
    // one.
    size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    // Moving by 0 from the current position changes nothing; it fails on pipes and the like, for
    // which ReadAt then answers -1.
    canSeek_ = ::lseek(file_.Descriptor(), 0, SEEK_CUR) >= 0;
  }

  std::uint64_t Size() const override { return size_; }
  bool CanSeek() const override { return canSeek_; }

  std::ptrdiff_t ReadAt(std::uint64_t position, void* buffer, std::size_t size) const override {
    if (!canSeek_) return -1;
    std::size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < size) {
      // The call takes its own position and leaves the file offset alone. It may deliver less than
      // asked: of 100 bytes 60 may come, and the next pass asks for 40 at position + 60.
      const ssize_t n =
          ::pread(file_.Descriptor(), out + done, size - done, static_cast<off_t>(position + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      // End of file gives a short count, not an error; ReadFully turns it into false.
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(done);
  }

 private:
  fw::File file_;
  std::uint64_t size_ = 0;
  bool canSeek_ = false;
};

class MemorySource final : public ZipSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t Size() const override { return bytes_.size(); }
  bool CanSeek() const override { return true; }

  std::ptrdiff_t ReadAt(std::uint64_t position, void* buffer, std::size_t size) const override {
    // This test also keeps the subtraction below from wrapping when the position lies past the
    // end.
    if (position >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - position);
    if (n > 0) std::memcpy(buffer, bytes_.data() + position, n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ZipSource> ZipSource::OpenFile(std::wstring_view path) {
  fw::File file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) return nullptr;
  return std::make_unique<FileSource>(std::move(file));
}

std::unique_ptr<ZipSource> ZipSource::FromMemory(std::span<const std::uint8_t> bytes) {
  return std::make_unique<MemorySource>(bytes);
}
