// A file written beside its target and renamed over it when complete.
#include "fw/core/XmlFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fw/core/FileReplace.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/PosixPath.h"

namespace fw {

XmlFileSink::~XmlFileSink() { Abandon(); }

bool XmlFileSink::Fail(const char* what, int err) {
  error_ = std::string(what) + ": " + std::strerror(err);
  return false;
}

bool XmlFileSink::Open(std::wstring_view path) {
  Abandon();
  error_.clear();
  // A symbolic link is kept: the file it leads to is replaced.
  std::error_code ec;
  target_ = FollowLinks(ToPosixPath(path), ec);
  if (ec) return Fail("Cannot write", ec.value());
  if (target_.filename().empty()) return Fail("Invalid file name", EINVAL);
  if (std::filesystem::is_directory(target_, ec)) return Fail("Cannot write", EISDIR);
  // The permissions of the file being replaced, else those of any new file (the umask's).
  std::filesystem::path temp;
  fd_ = OpenFileBeside(target_, temp);
  if (fd_ < 0) return Fail("Cannot create file", errno);
  temp_ = temp;
  return true;
}

bool XmlFileSink::Write(std::string_view bytes) {
  if (fd_ < 0) return Fail("File not open", EBADF);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail("Write failed", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool XmlFileSink::Commit() {
  if (fd_ < 0) return Fail("File not open", EBADF);
  const bool synced = ::fsync(fd_) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) {
    const int err = synced ? errno : syncError;
    ::unlink(temp_.c_str());
    return Fail("Flush failed", err);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp_.c_str());
    return Fail("Rename failed", err);
  }
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  temp_.clear();
  return true;
}

void XmlFileSink::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace fw
