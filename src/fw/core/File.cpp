// Files with emulated sharing modes.
#include "fw/core/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "fw/core/PosixPath.h"

namespace fw {
namespace {

// Marker bytes: a holder of a shared lock on one of them says what it does or denies.
constexpr off_t kMarkerBase = 0x7FFFFFFFFFFFFF00LL;
// Offsets from kMarkerBase, one byte each. A lock may lie far past the end of a file, so the
// markers take no space in it.
enum Marker : off_t { kReading = 0, kWriting = 1, kDenyingRead = 2, kDenyingWrite = 3 };

// Asks whether a write lock on the byte would be refused, which another holder's shared lock
// causes. These locks belong to the open file description, so the caller's own markers don't
// count, while another File in the same process does.
bool SomeoneHolds(int fd, off_t marker) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkerBase + marker;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// Shared locks coexist, so many opens can hold the same marker. A read lock needs a readable
// descriptor, and the call returns at once instead of waiting.
bool Hold(int fd, off_t marker) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkerBase + marker;
  fl.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// An empty parent means a bare file name in the current folder and counts as present.
bool ParentIsFolder(const std::string& native) {
  const std::string parent = std::filesystem::path(native).parent_path().native();
  struct stat st {};
  return parent.empty() || (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_), cause_(other.cause_), errno_(other.errno_) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    cause_ = other.cause_;
    errno_ = other.errno_;
    other.fd_ = -1;
  }
  return *this;
}

File::Cause File::CauseFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kBadPath;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return kAccessDenied;
    case EBADF:
    case EINVAL:
      return kInvalidFile;
    case EBUSY:
    case ETXTBSY:
      return kSharingViolation;
    case EAGAIN:
      return kLockViolation;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EIO:
      return kHardIO;
    case ESPIPE:
      return kBadSeek;
    default:
      return kGeneric;
  }
}

// The unlink must come before Fail, which resets fd_: with O_EXCL, an open descriptor proves that
// this call created the file.
bool File::FailOpen(const std::string& native, Disposition disposition, Cause cause, int err) {
  // A file this open created must not stay behind when the open is refused.
  if (disposition == Disposition::CreateNew && fd_ >= 0) ::unlink(native.c_str());
  return Fail(cause, err);
}

// Returns false so that callers can return its result directly. err comes by value, so the close
// can't overwrite it.
bool File::Fail(Cause cause, int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  cause_ = cause;
  errno_ = err;
  return false;
}

bool File::Open(std::wstring_view path, Access access, Share share, Disposition disposition) {
  Close();
  cause_ = kNone;
  errno_ = 0;
  if (path.empty()) return Fail(kBadPath, ENOENT);
  const std::string native = ToPosixPath(path).native();

  int flags = O_CLOEXEC;
  switch (disposition) {
    case Disposition::OpenExisting:
      break;
    // No O_TRUNC here: the content is cut only after the sharing tests, so an open refused by them
    // leaves the file's content as it was.
    case Disposition::CreateAlways:
      flags |= O_CREAT;
      break;
    case Disposition::OpenAlways:
      flags |= O_CREAT;
      break;
    case Disposition::CreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
  }
  const bool wantsRead = access != Access::Write;
  const bool wantsWrite = access != Access::Read;
  // Write access opens read-write where allowed, so that the sharing markers can be held.
  bool canHold = true;
  fd_ = ::open(native.c_str(), flags | (wantsWrite ? O_RDWR : O_RDONLY), 0666);
  // A file that grants write but not read permission fails O_RDWR with EACCES. A write-only
  // descriptor can't take read locks, so the holds are skipped and only the tests run.
  if (fd_ < 0 && wantsWrite && !wantsRead && errno == EACCES) {
    fd_ = ::open(native.c_str(), flags | O_WRONLY, 0666);
    canHold = false;
  }
  if (fd_ < 0) {
    const int err = errno;
    // As on Windows: a missing folder on the way is a bad path, not a missing file.
    if (err == ENOENT && !ParentIsFolder(native)) return Fail(kBadPath, err);
    return Fail(CauseFromErrno(err), err);
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    return Fail(CauseFromErrno(err), err);
  }
  // A folder can be opened read-only without an error, so it has to be turned away here.
  if (S_ISDIR(st.st_mode)) return Fail(kAccessDenied, EISDIR);

  const bool deniesRead = share == Share::DenyRead || share == Share::DenyAll;
  const bool deniesWrite = share == Share::DenyWrite || share == Share::DenyAll;
  // Marks first, test afterwards: of two opens racing each other, neither slips through.
  if (canHold) {
    if ((wantsRead && !Hold(fd_, kReading)) || (wantsWrite && !Hold(fd_, kWriting)) ||
        (deniesRead && !Hold(fd_, kDenyingRead)) || (deniesWrite && !Hold(fd_, kDenyingWrite))) {
      const int err = errno;
      return FailOpen(native, disposition,
                      err == EAGAIN || err == EACCES ? kSharingViolation : CauseFromErrno(err),
                      err);
    }
  }
  // Each side tests the opposite marker. Reading with DenyWrite holds bytes 0 and 3 and tests 2
  // and 1; a later open for writing finds byte 3 held and gets kSharingViolation.
  if ((wantsRead && SomeoneHolds(fd_, kDenyingRead)) ||
      (wantsWrite && SomeoneHolds(fd_, kDenyingWrite)) ||
      (deniesRead && SomeoneHolds(fd_, kReading)) || (deniesWrite && SomeoneHolds(fd_, kWriting))) {
    return FailOpen(native, disposition, kSharingViolation, EBUSY);
  }
  if (disposition == Disposition::CreateAlways && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) {
    const int err = errno;
    return Fail(CauseFromErrno(err), err);
  }
  return true;
}

// Closing also drops the marker locks, as they live with the open file description. Calling it
// again does nothing.
void File::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Repeats short reads until size bytes or the end of the file. An error gives -1 even if earlier
// rounds read some bytes, and the file then stays open with its position moved.
std::ptrdiff_t File::Read(void* buffer, std::size_t size) {
  if (fd_ < 0) {
    Fail(kInvalidFile, EBADF);
    return -1;
  }
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < size) {
    const ssize_t n = ::read(fd_, out + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      cause_ = CauseFromErrno(errno);
      errno_ = errno;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::ptrdiff_t>(done);
}

// A failure partway, such as a full disk, leaves the bytes already written in the file.
bool File::Write(const void* data, std::size_t size) {
  if (fd_ < 0) return Fail(kInvalidFile, EBADF);
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(data);
  while (done < size) {
    const ssize_t n = ::write(fd_, in + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      cause_ = CauseFromErrno(errno);
      errno_ = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Gives -1 for a closed file or a failed fstat, without changing the recorded cause.
std::int64_t File::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool File::Seek(std::int64_t offset) {
  if (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    cause_ = kBadSeek;
    errno_ = errno;
    return false;
  }
  return true;
}

bool File::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

}  // namespace fw
