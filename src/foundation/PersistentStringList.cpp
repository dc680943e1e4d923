// The persistent string list over its key file: reading the key's values in numeric name order
// and replacing them through fw::ReplacingFile.
#include "foundation/PersistentStringList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"

namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

// Larger files are not key files; they read as a key that cannot be queried.
constexpr off_t kMaxKeyFileBytes = 1 << 20;

int ReadKeyFile(const std::filesystem::path& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode) || st.st_size > kMaxKeyFileBytes) {
    err = EINVAL;
  } else {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        err = n < 0 ? errno : EIO;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return err;
}

bool IsSectionLine(std::wstring_view line, std::wstring& name) {
  if (line.size() < 2 || line.front() != L'[' || line.back() != L']') return false;
  name = fw::Trim(line.substr(1, line.size() - 2));
  return true;
}

// The values of the section in stored order; a repeated name keeps its first value.
Values ParseSection(std::string_view bytes, std::wstring_view section) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Values values;
  bool inSection = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::wstring line = fw::Utf8ToWide(raw);
    std::wstring name;
    if (IsSectionLine(fw::Trim(line), name)) {
      inSection = fw::EqualsNoCase(name, section);
      continue;
    }
    const std::size_t eq = line.find(L'=');
    if (!inSection || eq == std::wstring::npos) continue;
    name = fw::Trim(std::wstring_view(line).substr(0, eq));
    const bool seen =
        std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (!seen) values.emplace_back(name, line.substr(eq + 1));
  }
  return values;
}

bool IsNumber(std::wstring_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool NumericLess(std::wstring_view a, std::wstring_view b) {
  a.remove_prefix(std::min(a.find_first_not_of(L'0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of(L'0'), b.size()));
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Numbered values first, by number; other names keep their stored order after them.
void SortByName(Values& values) {
  std::stable_sort(values.begin(), values.end(), [](const auto& x, const auto& y) {
    const bool nx = IsNumber(x.first);
    const bool ny = IsNumber(y.first);
    if (nx != ny) return nx;
    return nx && NumericLess(x.first, y.first);
  });
}

// A text the one-line value format can hold.
bool IsStorable(std::wstring_view text) {
  return text.find_first_of(std::wstring_view(L"\r\n\0", 3)) == std::wstring_view::npos;
}

// Writes the key file anew through fw::ReplacingFile: flushed beside the old one, renamed over
// it, the folder flushed. A new key file gets the umask's permissions; a replaced one keeps its
// own, and a key file reached through a symbolic link stays linked. A file that already holds
// exactly these bytes is left as it is.
int WriteKeyFile(const std::filesystem::path& path, std::wstring_view section,
                 const Values& values) {
  std::wstring text = L"[" + std::wstring(section) + L"]\n";
  for (const auto& [name, value] : values) text += name + L"=" + value + L"\n";
  const std::string bytes = fw::WideToUtf8(text);
  if (std::string current; ReadKeyFile(path, current) == 0 && current == bytes) return 0;
  fw::ReplacingFile file;
  if (const int err = file.Open(path); err != 0) return err;
  // What earlier writers killed before their rename left beside it goes first.
  fw::ReplacingFile::RemoveAbandoned(file.Target());
  if (const int err = file.Write(bytes); err != 0) return err;
  return file.Commit();
}

}  // namespace

PersistentStringList::~PersistentStringList() = default;

std::optional<RegistryKeyFile> PersistentStringList::CreateRegistryKey(const std::wstring& path,
                                                                       const std::wstring& section,
                                                                       int* error) {
  const std::filesystem::path file = fw::ToPosixPath(path);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string bytes;
  int err = ec ? ec.value() : ReadKeyFile(file, bytes);
  // A list is opened as the program starts: what writers killed before their rename left goes.
  if (err == 0) {
    std::error_code linkError;
    const std::filesystem::path target = fw::FollowLinks(file, linkError);
    if (!linkError) fw::ReplacingFile::RemoveAbandoned(target);
  }
  if (err == ENOENT) err = WriteKeyFile(file, section, {});
  if (error) *error = err;
  if (err != 0) return std::nullopt;
  return RegistryKeyFile{path, section};
}

void PersistentStringList::EnumRegistryValues(const ValueCallback& callback) const {
  if (!callback) throw std::bad_function_call();
  if (!key_) return;
  std::string bytes;
  if (ReadKeyFile(fw::ToPosixPath(key_->path), bytes) != 0) return;
  Values values = ParseSection(bytes, key_->section);
  SortByName(values);
  for (const auto& [name, text] : values) callback(name, text);
}

void PersistentStringList::AddValue(const std::wstring& /*name*/, const std::wstring& text) {
  if (!text.empty()) push_back(text);
}

void PersistentStringList::LoadFromRegistry() {
  clear();
  EnumRegistryValues(
      [this](const std::wstring& name, const std::wstring& text) { AddValue(name, text); });
}

bool PersistentStringList::SaveToRegistry() {
  if (!key_) return false;
  // The file is written whole, so every value it held before is gone unless set again here.
  Values values;
  bool allWritten = true;
  std::size_t position = 0;
  for (const std::wstring& item : *this) {
    const std::wstring name = std::to_wstring(position++);
    if (!IsStorable(item)) {
      KLOG(Log::kWrn, "PersistentStringList::SaveToRegistry",
           "Failed to save string with value '" << item << L"'; Error: " << EINVAL);
      allWritten = false;
      continue;
    }
    values.emplace_back(name, item);
  }
  const int err = WriteKeyFile(fw::ToPosixPath(key_->path), key_->section, values);
  if (err == 0) return allWritten;
  for (const auto& [name, item] : values) {
    KLOG(Log::kWrn, "PersistentStringList::SaveToRegistry",
         "Failed to save string with value '" << item << L"'; Error: " << err);
  }
  return false;
}
