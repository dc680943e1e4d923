// A file path or URL split into its parts, with the details a file list shows.
#include "settings/ResourcePath.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/FileUtil.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"

namespace fs = std::filesystem;

namespace {

// Splits a path or URL into folder, name, title, extension and root, and formats a file's date and
// size for display. SetPath must run first: it fills the fields and sets the kind, and the other
// two methods read them and refuse anything but a file path. Both slash directions count as
// separators throughout. Disk access happens only in those two methods, after conversion to a
// POSIX path.
constexpr size_t kMaxRootSource = 259;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

size_t FindSeparator(std::wstring_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (IsSeparator(text[i])) return i;
  }
  return std::wstring_view::npos;
}

// Counts down with the test before the decrement, so an empty text ends at once instead of
// wrapping the unsigned index.
size_t FindLastSeparator(std::wstring_view text) {
  for (size_t i = text.size(); i-- > 0;) {
    if (IsSeparator(text[i])) return i;
  }
  return std::wstring_view::npos;
}

size_t FindDoubleSeparator(std::wstring_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (IsSeparator(text[i]) && IsSeparator(text[i + 1])) return i;
  }
  return std::wstring_view::npos;
}

// Digits in groups of the number format's size, joined by its thousands separator.
std::wstring FormatGrouped(std::uint64_t value, const kGlobals::NumberFormat& format) {
  const std::wstring digits = std::to_wstring(value);
  if (format.grouping <= 0) return digits;
  const size_t group = static_cast<size_t>(format.grouping);
  std::wstring out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come, so the first group may be short: with groups of 3, 1234567
    // gets separators before the 2 and the 5.
    if (i > 0 && (digits.size() - i) % group == 0) out += format.thousandSeparator;
    out += digits[i];
  }
  return out;
}

// The time format of the locale without its seconds.
std::string TimeFormatWithoutSeconds(locale_t locale) {
  std::string format = nl_langinfo_l(T_FMT, locale);
  auto replace = [&format](const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (size_t at = format.find(from); at != std::string::npos;
         at = format.find(from, at + to.size())) {
      format.replace(at, from.size(), to);
    }
  };
  // %T and %r contain seconds without showing %S, so they are expanded before anything is removed.
  replace("%T", "%H:%M:%S");
  std::string ampm = nl_langinfo_l(T_FMT_AMPM, locale);
  replace("%r", ampm.empty() ? "%I:%M:%S %p" : ampm);
  // The separator goes together with the seconds, before the bare %S is tried; "%H:%M:%S" becomes
  // "%H:%M" and not "%H:%M:".
  replace(":%S", "");
  replace(".%S", "");
  replace("%S", "");
  return format;
}

std::wstring FormatTime(const std::tm& time, const std::string& format, locale_t locale) {
  char buffer[128];
  // The length is 0 when the result does not fit, and the buffer is then not read.
  const size_t length = strftime_l(buffer, sizeof(buffer), format.c_str(), &time, locale);
  return fw::Utf8ToWide(std::string_view(buffer, length));
}

// The user's short date, a blank and the time without seconds.
std::wstring FormatModified(const std::tm& time) {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!locale) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  if (!locale) return L" ";
  std::wstring text = FormatTime(time, "%x", locale) + L" " +
                      FormatTime(time, TimeFormatWithoutSeconds(locale), locale);
  freelocale(locale);
  return text;
}

}  // namespace

std::wstring GetPathRoot(std::wstring_view path) {
  const std::wstring_view text = path.substr(0, kMaxRootSource);
  const size_t twin = FindDoubleSeparator(text);
  if (twin == std::wstring_view::npos) {
    const size_t first = FindSeparator(text, 0);
    return std::wstring(first == std::wstring_view::npos ? text : text.substr(0, first + 1));
  }
  const size_t afterHost = FindSeparator(text, twin + 2);
  if (afterHost == std::wstring_view::npos) return std::wstring(text);
  const size_t afterElement = FindSeparator(text, afterHost + 1);
  if (afterElement == std::wstring_view::npos) return std::wstring(text);
  return std::wstring(text.substr(0, afterElement + 1));
}

kResourcePath::~kResourcePath() = default;

// The path must not be a view of this object's own strings, because they are overwritten while it
// is still being read. fullPath keeps the text even when the result is false.
bool kResourcePath::SetPath(std::wstring_view path) {
  fullPath = path;
  kind = kNone;
  name.clear();
  title.clear();
  extension.clear();
  folder.clear();
  parentFolderName.clear();
  root.clear();
  const size_t last = FindLastSeparator(path);
  if (last == std::wstring_view::npos) return false;
  folder = path.substr(0, last);
  if (folder.size() > 1) {
    // The folder has lost its last separator, so "C:\a.txt" gives the root "C:" while
    // "C:\docs\a.txt" gives "C:\" with the separator.
    root = GetPathRoot(folder);
    const size_t parent = FindLastSeparator(folder);
    if (parent != std::wstring::npos) parentFolderName = folder.substr(parent + 1);
  }
  name = path.substr(last + 1);
  // Only the name is searched, so dots in folders do not matter. "a.tar.gz" has the title "a.tar"
  // and the extension "gz".
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) {
    title = name;
  } else {
    extension = name.substr(dot + 1);
    title = name.substr(0, dot);
  }
  const std::wstring lower = fw::ToLower(path);
  if (lower.starts_with(L"http:")) {
    kind = kHttp;
  } else if (lower.starts_with(L"https:")) {
    kind = kHttps;
  } else if (lower.starts_with(L"ftp:")) {
    kind = kFtp;
  } else {
    kind = kFile;
  }
  return true;
}

bool kResourcePath::GetFileDetails(const kGlobals& globals, std::wstring& fileName,
                                   std::wstring& typeName, std::wstring& modified,
                                   std::wstring& size, std::time_t& time) const {
  if (kind != kFile) return false;
  fileName = name;
  typeName = fw::ToUpper(extension) + L" File";
  modified.clear();
  size.clear();
  time = 0;
  const fs::path native = fw::ToPosixPath(fullPath);
  std::error_code ec;
  const auto written = fs::last_write_time(native, ec);
  // Still true, as the name and type are known without the file; date and size stay empty.
  if (ec) return true;
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  // localtime_r is not required to read the time zone setting itself.
  tzset();
  std::tm local{};
  if (localtime_r(&seconds, &local) != nullptr && local.tm_year >= 0) {
    time = seconds;
    modified = FormatModified(local);
  }
  const std::uintmax_t bytes = fs::file_size(native, ec);
  // Adding 1023 rounds up: 1 and 1024 bytes give 1, 1025 bytes give 2, and an empty file gives 0.
  if (!ec) size = FormatGrouped((bytes + 1023) / 1024, globals.numberFormat) + L" KB";
  return true;
}

bool kResourcePath::GetSampleFile(kGlobals& globals, std::wstring& samplePath) const {
  if (kind != kFile || extension.empty()) return false;
  const std::wstring appData = globals.GetAppDataFolder();
  if (appData.empty()) return false;
  const std::wstring samples = appData + L"\\Samples";
  (void)FileUtil::EnsureDir(samples);
  const std::wstring path = samples + L"\\sample." + extension;
  if (!FileUtil::FileExists(path)) {
    // O_EXCL leaves a file made in the meantime untouched; the check below decides success,
    // whoever made the file.
    const int fd =
        ::open(fw::ToPosixPath(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
  }
  if (!FileUtil::FileExists(path)) return false;
  samplePath = path;
  return true;
}
