// The run log's file: header blocks and dated entry lines, appended one write at a time.
#include "vexslide/run/ErrorClass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FailureText.h"

namespace vex {

// Appends entries to the file LogFile() names, opening and closing it for each one, so no
// descriptor is held in between. CreateHeader and LogProcessError build their text and pass it to
// Append, which drops what it cannot write; DeleteLogFile reports its failure through
// LogProcessError. Time stamps come from Now, which prefers the clock_ function when set and
// otherwise gives local time to the minute.
std::wstring ErrorClass::DateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return fw::Utf8ToWide(text);
}

std::wstring ErrorClass::Now() const { return clock_ ? clock_() : DateTimeText(); }

void ErrorClass::Append(const std::wstring& lines) {
  const std::string bytes = fw::WideToUtf8(lines);
  const int fd =
      ::open(fw::ToPosixPath(LogFile()).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;  // the entry is dropped
  // One write per header or entry, so lines of one call stay together.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried; a short one goes on from done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

void ErrorClass::CreateHeader() {
  Append(L" \r\nStarting Date: " + Now() + L"\t\r\nCurrent Version: [" + appVersion_ +
         L"]\r\nCurrent Ini File: " + currentIniFile_ + L"\r\n \r\n");
}

void ErrorClass::LogProcessError(std::wstring_view text) {
  Append(Now() + L"\t[" + currentTemplate_ + L"] " + std::wstring(text) + L"\r\n");
}

void ErrorClass::DeleteLogFile() {
  if (::unlink(fw::ToPosixPath(LogFile()).c_str()) != 0) {
    // Copied at once, since later calls may change errno.
    const int err = errno;
    const VexError error(err == ENOENT ? kErrFileNotFound : kErrWriteFailed,
                         fw::Utf8ToWide(std::generic_category().message(err)), err);
    // Append creates a missing file, so after a failed delete of an absent log the file exists
    // with this line in it.
    LogProcessError(FailureTextAtStep(L"ErrorClass::DeleteLogFile - ", error, 1));
  }
}

}  // namespace vex
