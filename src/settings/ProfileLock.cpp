// An exclusive lock between processes on a lock file (an open-file-description lock, so it is
// also exclusive between threads and goes with the process when it ends).
#include "settings/ProfileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "fw/core/PosixPath.h"

ProfileLock::ProfileLock(const std::wstring& lockFile, std::chrono::milliseconds wait) {
  const std::string path = fw::ToPosixPath(lockFile).native();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    failure_ = std::strerror(errno);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
      failure_ = std::strerror(errno);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      failure_ = "another start still holds it";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(fd);
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);
}
