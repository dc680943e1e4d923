// Safe replacement of a file's contents.
#include "fw/core/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace fw {
namespace {

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string name = "." + target.filename().native() + ".tmp-" +
                           std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                           std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull);
  return target.parent_path() / name;
}

bool WriteFd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new file beside the target under a name no one else uses; -1 with errno set on failure.
int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempPathFor(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int OpenFileBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  const int fd = CreateBeside(target, created);
  if (fd < 0) return -1;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(created.c_str());
    errno = err;
    return -1;
  }
  return fd;
}

int ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                        const FileReplaceOptions& options, struct stat* written) {
  std::filesystem::path temp;
  const int fd = OpenFileBeside(target, temp);
  if (fd < 0) return errno;
  struct stat st {};
  bool ok = WriteFd(fd, bytes) && (!options.mode || ::fchmod(fd, *options.mode) == 0) &&
            ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && options.beforeRename && !options.beforeRename(temp)) {
    ok = false;
    err = ECANCELED;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return err == 0 ? EIO : err;
  }
  if (written) *written = st;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace fw
