// Image destinations: memory, or a file written beside its target and renamed over it.
#include "foundation/ImageKitDest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "fw/core/FileReplace.h"
#include "fw/core/PosixPath.h"

ImageKitDest::~ImageKitDest() { Discard(); }

unsigned ImageKitDest::OpenFile(const std::wstring& path) {
  Discard();
  if (path.empty()) return 2;
  target_ = fw::ToPosixPath(path).string();
  // A replaced image keeps its permissions; a new one gets those of any new file (the umask's).
  std::filesystem::path temp;
  const int fd = fw::OpenFileBeside(target_, temp);
  if (fd < 0) {
    target_.clear();
    return 2;
  }
  fd_ = fd;
  temp_ = temp.native();
  return 0;
}

void ImageKitDest::Put(std::vector<std::uint8_t> bytes) {
  bytes_ = std::move(bytes);
  hasData_ = true;
}

namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

unsigned ImageKitDest::Close() {
  if (fd_ < 0) return 0;
  if (!hasData_) {
    Discard();
    return 0;
  }
  bool ok = WriteAll(fd_, bytes_.data(), bytes_.size()) && ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  target_.clear();
  return ok ? 0 : 4;
}

void ImageKitDest::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
  }
  temp_.clear();
  target_.clear();
  bytes_.clear();
  hasData_ = false;
}
