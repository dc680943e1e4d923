// A file replaced through a flushed temporary beside it.
#include "fw/core/ReplacingFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "fw/core/Diagnostics.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/PosixPath.h"

namespace fw {
namespace {

// Replaces a file by writing a uniquely named sibling and renaming it into place. A save is Open,
// any number of Write calls and one Commit, with fd_, temp_ and target_ carrying the state between
// them. A non-negative fd_ is a descriptor still to close and a non-empty temp_ a name still to
// unlink; Abandon handles each on its own, so it fits every stage and may run twice. Prefix is
// shared by the code that makes temporary names and the code that recognises them, so the two must
// change together.
std::atomic<ReplacingFile::TestHook> gTestHook{nullptr};

// Room for the prefix and three numbers within the 255 bytes a name may have.
constexpr std::size_t kMaxNameBytes = 200;

std::string Prefix(const std::filesystem::path& target) {
  std::string name = target.filename().native();
  if (name.size() > kMaxNameBytes) {
    // Steps back while the first byte dropped is a continuation byte. If a three-byte character
    // starts at byte 199, name[200] is a continuation, so the cut moves to 199 and the whole
    // character goes.
    std::size_t cut = kMaxNameBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + ".tmp-";
}

// The process id separates processes, the counter separates saves within one, and the random
// number makes a clash with a leftover from a reused process id unlikely.
std::filesystem::path TemporaryFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  return target.parent_path() / (Prefix(target) + std::to_string(::getpid()) + "-" +
                                 std::to_string(++counter) + "-" + std::to_string(random()));
}

int CreateExclusive(const std::filesystem::path& temp) {
  return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Reads "<digits>" from text; false when there are none or too many.
bool TakeNumber(std::string_view& text, unsigned long long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error is tested first, so empty text is never dereferenced. The text advances only on
  // success.
  if (ec != std::errc() || end == text.data() || !(*text.data() >= '0' && *text.data() <= '9')) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// Flushing the folder makes the rename itself durable; the file's own fsync does not cover its
// directory entry.
void SyncFolder(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Abandon(); }

namespace {

// rename(2) that fails with EEXIST when the target exists; through a hard link where the file
// system lacks RENAME_NOREPLACE.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean the flag is unsupported; others, EEXIST among them, go to the
  // caller. link also fails with EEXIST on an existing name, so the fallback keeps the no-replace
  // rule.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  static_cast<void>(::unlink(from.c_str()));
  return 0;
}

}  // namespace

// The caller's errno is passed by value before Abandon runs, since its close and unlink may
// overwrite errno.
int ReplacingFile::Fail(int err) {
  Abandon();
  return err == 0 ? EIO : err;
}

int ReplacingFile::Open(const std::filesystem::path& target) { return Open(target, Options()); }

int ReplacingFile::Open(const std::filesystem::path& target, Options options) {
  Abandon();
  std::error_code ec;
  std::filesystem::path resolved = FollowLinks(target, ec);
  if (ec) return ec.value();
  // An empty path or one ending in a slash has no file name to build a temporary from.
  if (resolved.filename().empty()) return EINVAL;
  struct stat old {};
  const bool exists = ::stat(resolved.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) {
    Diagnostics::Write(Diagnostics::kError, "fw::ReplacingFile", __FILE__, __LINE__,
                       L"\"" + ShownPath(FromPosixPath(resolved)) +
                           L"\" is not a regular file; it is not replaced");
    return kNotRegularFile;
  }

  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TemporaryFor(resolved);
    fd = options.create ? options.create(temp) : CreateExclusive(temp);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  fd_ = fd;
  temp_ = std::move(temp);
  target_ = std::move(resolved);
  // Stored only now because Abandon, called at the start, resets options_. From here on a failure
  // must go through Fail, as there is a temporary to remove.
  options_ = std::move(options);
  // open applies the umask, so the old bits are set explicitly: a 0600 target under umask 022
  // would otherwise come out as 0644. This happens before Write can add any contents.
  if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) return Fail(errno);
  return 0;
}

int ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A write may be interrupted or take only part of the bytes; the loop goes on with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int ReplacingFile::Commit(struct stat* written) {
  if (fd_ < 0) return EBADF;
  struct stat st {};
  if (options_.mode && ::fchmod(fd_, *options_.mode) != 0) return Fail(errno);
  // The mode is set before the flush, and the status is read while the descriptor is open. The
  // rename keeps the inode, so it describes the file that ends up at the target.
  if (::fsync(fd_) != 0 || ::fstat(fd_, &st) != 0) return Fail(errno);
  // fd_ is cleared before close, so that Abandon cannot close the same number again if close
  // reports an error.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return Fail(errno);
  if (options_.beforeRename && !options_.beforeRename(temp_)) return Fail(ECANCELED);
  if (const TestHook hook = gTestHook.load(); hook && !hook(temp_)) return Fail(ECANCELED);
  const int renamed = options_.noReplace ? RenameNoReplace(temp_, target_)
                                         : ::rename(temp_.c_str(), target_.c_str());
  if (renamed != 0) return Fail(errno);
  // The name now belongs to no file of ours; clearing it keeps a later Abandon from unlinking it.
  temp_.clear();
  SyncFolder(target_);
  if (written) *written = st;
  return 0;
}

void ReplacingFile::Abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  options_ = {};
}

// For target "a.ini", ".a.ini.tmp-12-3-99" loses its prefix, gives pid 12, then "-3" and "-99" in
// the loop; nothing may remain. The pid limit keeps the cast to pid_t in range, and writer is set
// only on a full match.
bool ReplacingFile::IsTemporaryName(const std::filesystem::path& target, std::string_view name,
                                    pid_t* writer) {
  const std::string prefix = Prefix(target);
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  unsigned long long pid = 0;
  unsigned long long number = 0;
  if (!TakeNumber(name, pid) || pid == 0 || pid > 0x7FFFFFFF) return false;
  for (int i = 0; i < 2; ++i) {
    if (!name.starts_with('-')) return false;
    name.remove_prefix(1);
    if (!TakeNumber(name, number)) return false;
  }
  if (!name.empty()) return false;
  if (writer) *writer = static_cast<pid_t>(pid);
  return true;
}

void ReplacingFile::RemoveAbandoned(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().native();
    pid_t writer = 0;
    // Signal 0, sent below, only probes for the process. A pid of 0 would address our own process
    // group, which IsTemporaryName rules out.
    if (!IsTemporaryName(target, name, &writer) || writer == ::getpid()) continue;
    // A process that runs (or that we may not signal) may still be writing it.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    const std::filesystem::path leftover = folder / name;
    // lstat looks at the entry itself, so a symbolic link with a matching name is not a regular
    // file here and stays.
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_nlink == 1) {
      ::unlink(leftover.c_str());
    }
  }
}

void ReplacingFile::SetTestHookBeforeRename(TestHook hook) { gTestHook = hook; }

}  // namespace fw
