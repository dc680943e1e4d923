// Whole-file operations on the INI profile and its backup.
#include "settings/ProfileFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/FileReplace.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "settings/StartupProblem.h"

namespace fs = std::filesystem;

namespace {

// Larger files are not profiles (fw::IniFile reads them as absent).
constexpr off_t kMaxProfileBytes = 64ll << 20;

std::string ErrorText(int err) { return std::strerror(err); }

bool ProcessGone(long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::vector<long> BuildNumbers(std::wstring_view build) {
  std::vector<long> numbers;
  std::size_t at = 0;
  while (at <= build.size() && !build.empty()) {
    const std::size_t dot = build.find(L'.', at);
    const std::wstring_view part =
        build.substr(at, dot == std::wstring_view::npos ? std::wstring_view::npos : dot - at);
    long value = 0;
    for (const wchar_t c : part) {
      if (c < L'0' || c > L'9') break;
      value = value * 10 + (c - L'0');
      if (value > 1'000'000'000) break;
    }
    numbers.push_back(value);
    if (dot == std::wstring_view::npos) break;
    at = dot + 1;
  }
  return numbers;
}

}  // namespace

namespace ProfileFiles {

Contents Read(const std::wstring& path) {
  Contents contents;
  const fs::path native = fw::ToPosixPath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) {
    contents.state = errno == ENOENT || errno == ENOTDIR ? State::kMissing : State::kUnreadable;
    contents.error = ErrorText(errno);
    return contents;
  }
  if (!S_ISREG(st.st_mode)) {
    contents.state = State::kNotAFile;
    return contents;
  }
  contents.mode = st.st_mode & 07777;
  if (st.st_size > kMaxProfileBytes) {
    contents.state = State::kUnreadable;
    contents.error = ErrorText(EFBIG);
    return contents;
  }
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    contents.state = State::kUnreadable;
    contents.error = ErrorText(errno);
    return contents;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      contents.state = State::kUnreadable;
      contents.error = ErrorText(errno);
      contents.bytes.clear();
      ::close(fd);
      return contents;
    }
    if (n == 0) break;
    contents.bytes.append(buffer, static_cast<std::size_t>(n));
    if (contents.bytes.size() > static_cast<std::size_t>(kMaxProfileBytes)) {
      contents.state = State::kUnreadable;
      contents.error = ErrorText(EFBIG);
      contents.bytes.clear();
      ::close(fd);
      return contents;
    }
  }
  ::close(fd);
  contents.state = contents.bytes.empty() ? State::kEmpty : State::kRead;
  return contents;
}

int Write(const std::wstring& path, std::string_view bytes, std::optional<mode_t> mode) {
  std::error_code ec;
  const fs::path target = fw::FollowLinks(fw::ToPosixPath(path), ec);
  if (ec) return ec.value();
  fw::FileReplaceOptions options;
  options.mode = mode;
  return fw::ReplaceFileContents(target, bytes, options);
}

std::wstring SetAside(const std::wstring& path, std::string& error) {
  const fs::path native = fw::ToPosixPath(path);
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::localtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  const std::string base = native.filename().native() + ".unreadable-" + stamp;
  for (int n = 0; n < 100; ++n) {
    const fs::path aside = native.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
    // Never over an earlier copy.
    if (::renameat2(AT_FDCWD, native.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return fw::FromPosixPath(aside);
    if (errno != EEXIST) {
      error = ErrorText(errno);
      return {};
    }
  }
  error = ErrorText(EEXIST);
  return {};
}

bool SetAsideUnreadable(const std::wstring& path, const std::string& why, const char* scope) {
  std::string error;
  const std::wstring aside = SetAside(path, error);
  if (aside.empty()) {
    StartupProblem::Report(Log::kErr, scope,
                           "The profile " + StartupProblem::Shown(path) + " cannot be read (" +
                               why + ") and cannot be set aside (" + error + ")");
    return false;
  }
  StartupProblem::Report(Log::kWrn, scope,
                         "The profile " + StartupProblem::Shown(path) + " cannot be read (" + why +
                             "); it was kept as " + StartupProblem::Shown(aside) +
                             " and a new one is made");
  return true;
}

int RemoveLeftovers(const std::wstring& folder) {
  const fs::path native = fw::ToPosixPath(folder);
  const fs::path targets[] = {native / "app.ini", native / "app.old.ini"};
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().native();
    pid_t writer = 0;
    if (!fw::ReplacingFile::IsTemporaryName(targets[0], file, &writer) &&
        !fw::ReplacingFile::IsTemporaryName(targets[1], file, &writer)) {
      continue;
    }
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (!ProcessGone(writer)) continue;
    if (::unlink(it->path().c_str()) == 0) {
      ++removed;
      KLOG(Log::kInf, "kGlobals::PreserveSettings",
           "Removed a temporary file left by an earlier start: " << it->path().native());
    }
  }
  return removed;
}

bool OlderBuild(std::wstring_view a, std::wstring_view b) {
  if (b.empty()) return false;
  if (a.empty()) return true;
  return BuildNumbers(a) < BuildNumbers(b);
}

std::wstring LockFile(const std::wstring& dataFolder) { return dataFolder + L"\\.upgrade.lock"; }

}  // namespace ProfileFiles
