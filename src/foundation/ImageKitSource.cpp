// Image sources: a file read whole into memory, or a view of a caller's block.
#include "foundation/ImageKitSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fw/core/PosixPath.h"

ImageKitSource::ImageKitSource(const void* data, std::size_t size)
    : bytes_(static_cast<const std::uint8_t*>(data), data ? size : 0), open_(true) {}

namespace {

// Reads exactly size bytes unless the file ends early; returns the count read or -1.
long long ReadAll(int fd, std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, out + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

}  // namespace

unsigned ImageKitSource::OpenFile(const std::wstring& path) {
  *this = ImageKitSource();
  const std::string posix = fw::ToPosixPath(path).string();
  int fd = ::open(posix.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 2;
  struct stat info {};
  unsigned code = 0;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    code = 2;
  } else if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
    code = 1;
  } else {
    const auto size = static_cast<std::size_t>(info.st_size);
    owned_.resize(size);
    if (ReadAll(fd, owned_.data(), size) != static_cast<long long>(size)) code = 3;
  }
  ::close(fd);
  if (code != 0) {
    owned_.clear();
    return code;
  }
  bytes_ = owned_;
  open_ = true;
  return 0;
}
