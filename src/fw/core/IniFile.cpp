// INI profile files: parsing with a process-wide cache of parsed files, lookups, and writes
// that replace the file through a flushed temporary file.
#include "fw/core/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "fw/core/FileReplace.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

// Larger files are not profiles; they read as absent and are never rewritten.
constexpr std::int64_t kMaxFileBytes = 64ll << 20;

// Files without a mark that are not valid UTF-8 were written in the Windows "ANSI" code page.
enum class Encoding { kUtf8, kUtf8Bom, kUtf16LeBom, kCp1252 };

struct Line {
  std::string raw;    // bytes as stored, line end included
  std::wstring text;  // decoded, line end removed
  bool hasEnd = false;
  std::size_t endBytes = 0;  // bytes of the line end at the end of raw
};

struct Entry {
  std::size_t line = 0;
  std::wstring value;
};

// One parsed file. Lookups go through the indexes; writes edit a copy of the lines.
struct Parsed {
  Encoding encoding = Encoding::kUtf8;
  bool crlf = false;
  std::vector<Line> lines;
  std::unordered_map<std::wstring, Entry> keys;           // NameKey(section, key); first wins
  std::unordered_map<std::wstring, std::size_t> sections;  // lower name -> last non-blank line
};

struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeSec = 0;
  long mtimeNsec = 0;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

struct CachedFile {
  Identity identity;
  std::shared_ptr<const Parsed> parsed;
};

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, CachedFile>& Cache() {
  static std::unordered_map<std::string, CachedFile> cache;
  return cache;
}

// Serialises writes of this process; also guards the test hook.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

IniFile::TestHookBeforeRename& Hook() {
  static IniFile::TestHookBeforeRename hook;
  return hook;
}

thread_local int lastError = 0;

bool Fail(int err) {
  lastError = err;
  return false;
}

// Names without outer blanks skip the trimming copy.
std::wstring_view Trimmed(std::wstring_view text, std::wstring& storage) {
  const auto plain = [](wchar_t c) { return c > L' ' && c < 0x80; };
  if (text.empty() || (plain(text.front()) && plain(text.back()))) return text;
  storage = Trim(text);
  return storage;
}

std::wstring NameKey(std::wstring_view section, std::wstring_view key) {
  std::wstring sectionStorage, keyStorage;
  const auto s = Trimmed(section, sectionStorage);
  const auto k = Trimmed(key, keyStorage);
  std::wstring joined;
  joined.reserve(s.size() + 1 + k.size());
  joined.append(s).append(1, L'\x0001').append(k);
  return ToLower(joined);
}

std::wstring Unquote(std::wstring value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::wstring Decode(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::kUtf16LeBom: return Utf16LeBytesToWide(bytes);
    case Encoding::kCp1252: return Cp1252ToWide(bytes);
    default: return Utf8ToWide(bytes);
  }
}

std::string Encode(Encoding encoding, std::wstring_view text) {
  switch (encoding) {
    case Encoding::kUtf16LeBom: return WideToUtf16LeBytes(text);
    case Encoding::kCp1252: return WideToCp1252(text);
    default: return WideToUtf8(text);
  }
}

std::string_view BomOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8Bom: return "\xEF\xBB\xBF";
    case Encoding::kUtf16LeBom: return "\xFF\xFE";
    default: return {};
  }
}

Encoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return Encoding::kUtf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return Encoding::kUtf16LeBom;
  return Utf8ToWideStrict(bytes) ? Encoding::kUtf8 : Encoding::kCp1252;
}

// Splits the bytes after the mark into lines, each with its own line end.
void SplitLines(Parsed& file, std::string_view body) {
  const std::size_t unit = file.encoding == Encoding::kUtf16LeBom ? 2 : 1;
  bool endSeen = false;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t pos = start;
    while (pos + unit <= body.size() && !(body[pos] == '\n' && (unit == 1 || body[pos + 1] == 0)))
      pos += unit;
    Line line;
    line.hasEnd = pos + unit <= body.size();
    const std::size_t end = line.hasEnd ? pos + unit : body.size();
    line.raw.assign(body.substr(start, end - start));
    line.text = Decode(file.encoding, body.substr(start, pos - start));
    const bool cr = !line.text.empty() && line.text.back() == L'\r';
    if (cr && line.hasEnd) line.text.pop_back();
    line.endBytes = line.hasEnd ? unit * (cr ? 2 : 1) : 0;
    if (line.hasEnd && !endSeen) {
      file.crlf = cr;
      endSeen = true;
    }
    file.lines.push_back(std::move(line));
    start = end;
  }
}

// Fills the indexes from the lines: "[name]" opens a section, "key=value" sets a key in it,
// lines starting with ';' and anything else are kept but not read.
void Index(Parsed& file) {
  std::wstring section;
  bool inSection = false;
  bool firstOfName = false;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::wstring text = Trim(file.lines[i].text);
    if (text.empty() || text.front() == L';') {
      if (!text.empty() && firstOfName) file.sections[section] = i;
      continue;
    }
    if (text.front() == L'[') {
      const auto close = text.rfind(L']');
      if (close != std::wstring::npos) {
        section = ToLower(Trim(std::wstring_view(text).substr(1, close - 1)));
        inSection = true;
        firstOfName = file.sections.emplace(section, i).second;
        continue;
      }
    }
    if (firstOfName) file.sections[section] = i;
    const auto eq = text.find(L'=');
    if (!inSection || eq == std::wstring::npos) continue;
    const std::wstring key = ToLower(Trim(std::wstring_view(text).substr(0, eq)));
    if (key.empty()) continue;
    file.keys.emplace(section + L'\x0001' + key,
                      Entry{i, Unquote(Trim(std::wstring_view(text).substr(eq + 1)))});
  }
}

std::shared_ptr<Parsed> Parse(std::string_view bytes) {
  auto file = std::make_shared<Parsed>();
  file->encoding = DetectEncoding(bytes);
  SplitLines(*file, bytes.substr(BomOf(file->encoding).size()));
  Index(*file);
  return file;
}

std::string Serialize(const Parsed& file) {
  std::string out(BomOf(file.encoding));
  for (const auto& line : file.lines) out += line.raw;
  return out;
}

// Reads the whole file; the error number on failure.
int ReadAll(const std::filesystem::path& path, std::string& bytes, Identity& identity) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (st.st_size > kMaxFileBytes) {
    err = EFBIG;
  } else {
    identity = IdentityOf(st);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        err = errno;
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return err;
}

// The parsed file, from the cache while the file is unchanged on disk. Null with the error
// number when the file cannot be read (ENOENT when it does not exist).
std::shared_ptr<const Parsed> Load(const std::filesystem::path& path, int& err) {
  err = 0;
  const std::string& key = path.native();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    err = errno;
    std::lock_guard lock(CacheMutex());
    Cache().erase(key);
    return nullptr;
  }
  {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(key);
    if (it != Cache().end() && it->second.identity == IdentityOf(st)) return it->second.parsed;
  }
  std::string bytes;
  Identity identity;
  err = ReadAll(path, bytes, identity);
  if (err != 0) return nullptr;
  std::shared_ptr<const Parsed> parsed = Parse(bytes);
  std::lock_guard lock(CacheMutex());
  Cache()[key] = CachedFile{identity, parsed};
  return parsed;
}

void Remember(const std::filesystem::path& path, const Identity& identity,
              std::shared_ptr<const Parsed> parsed) {
  std::lock_guard lock(CacheMutex());
  Cache()[path.native()] = CachedFile{identity, std::move(parsed)};
}

std::string LineEnd(const Parsed& file) {
  return Encode(file.encoding, file.crlf ? L"\r\n" : L"\n");
}

Line MakeLine(const Parsed& file, std::wstring text) {
  Line line;
  const std::string end = LineEnd(file);
  line.raw = Encode(file.encoding, text) + end;
  line.text = std::move(text);
  line.hasEnd = true;
  line.endBytes = end.size();
  return line;
}

void EndLastLine(Parsed& file) {
  if (file.lines.empty() || file.lines.back().hasEnd) return;
  const std::string end = LineEnd(file);
  Line& last = file.lines.back();
  last.raw += end;
  last.hasEnd = true;
  last.endBytes = end.size();
}

// Replaces the value of an existing key line, keeping its name and the blanks around '='.
void ReplaceValue(Parsed& file, std::size_t index, std::wstring_view value) {
  Line& line = file.lines[index];
  std::size_t cut = line.text.find(L'=') + 1;
  while (cut < line.text.size() && (line.text[cut] == L' ' || line.text[cut] == L'\t')) ++cut;
  std::wstring text = line.text.substr(0, cut) + std::wstring(value);
  const std::string end = line.raw.substr(line.raw.size() - line.endBytes);
  line.raw = Encode(file.encoding, text) + end;
  line.text = std::move(text);
}

// Applies one write to the lines (the indexes are rebuilt from the result).
void ApplyWrite(Parsed& file, std::wstring_view section, std::wstring_view key,
                std::wstring_view value) {
  const std::wstring keyLine = std::wstring(key) + L"=" + std::wstring(value);
  if (auto it = file.keys.find(NameKey(section, key)); it != file.keys.end()) {
    ReplaceValue(file, it->second.line, value);
  } else if (auto sec = file.sections.find(ToLower(Trim(section))); sec != file.sections.end()) {
    const std::size_t after = sec->second;
    if (!file.lines[after].hasEnd) EndLastLine(file);
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                      MakeLine(file, keyLine));
  } else {
    EndLastLine(file);
    if (!file.lines.empty() && !Trim(file.lines.back().text).empty())
      file.lines.push_back(MakeLine(file, L""));
    file.lines.push_back(MakeLine(file, L"[" + std::wstring(section) + L"]"));
    file.lines.push_back(MakeLine(file, keyLine));
  }
}

// Writes the bytes to a new file beside the target, flushes it and renames it over the target.
// On failure the target is untouched and the temporary file is gone.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, mode_t mode,
                 bool keepMode, Identity& identity) {
  FileReplaceOptions options;
  if (keepMode) options.mode = mode;
  if (Hook()) {
    options.beforeRename = [](const std::filesystem::path& temp) {
      return Hook()(FromPosixPath(temp));
    };
  }
  struct stat st {};
  if (const int err = ReplaceFileContents(target, bytes, options, &st); err != 0) return Fail(err);
  identity = IdentityOf(st);
  return true;
}

// A symbolic link is kept: the file it points to is replaced.
std::filesystem::path WriteTarget(std::wstring_view path) {
  std::filesystem::path target = ToPosixPath(path);
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

// A value found in a parsed file; the file is held while the value is used.
struct Found {
  std::shared_ptr<const Parsed> file;
  const std::wstring* value = nullptr;
};

Found LookUp(std::wstring_view path, std::wstring_view section, std::wstring_view key) {
  if (path.empty()) return {};
  // Settings reads repeat one path; its conversion is kept per thread.
  thread_local std::wstring lastPath;
  thread_local std::filesystem::path lastPosix;
  if (path != lastPath) {
    lastPosix = ToPosixPath(path);
    lastPath = path;
  }
  int err = 0;
  Found found{Load(lastPosix, err)};
  if (!found.file) return found;
  const auto it = found.file->keys.find(NameKey(section, key));
  if (it != found.file->keys.end()) found.value = &it->second.value;
  return found;
}

}  // namespace

std::optional<std::wstring> IniFile::Find(std::wstring_view path, std::wstring_view section,
                                          std::wstring_view key) {
  const auto found = LookUp(path, section, key);
  if (!found.value) return std::nullopt;
  return *found.value;
}

std::wstring IniFile::ReadString(std::wstring_view path, std::wstring_view section,
                                 std::wstring_view key, std::wstring_view defaultValue,
                                 std::size_t bufferChars) {
  if (bufferChars == 0) return {};
  const auto found = LookUp(path, section, key);
  const std::wstring_view value = found.value ? std::wstring_view(*found.value) : defaultValue;
  return std::wstring(value.substr(0, bufferChars - 1));
}

int IniFile::ReadInt(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                     int defaultValue) {
  const auto found = LookUp(path, section, key);
  if (!found.value || found.value->empty()) return defaultValue;
  return LeadingInt(*found.value);
}

int IniFile::LeadingInt(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' ||
                             text[i] == L'\r' || text[i] == L'\v' || text[i] == L'\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::uint32_t value = 0;  // wraps on overflow, as the platform's conversion does
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - L'0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

bool IniFile::WriteString(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                          std::wstring_view value) {
  if (path.empty() || Trim(section).empty() || Trim(key).empty()) return Fail(EINVAL);
  // A line break would start a new line of the file; the value ends there.
  value = value.substr(0, value.find_first_of(L"\r\n"));
  std::lock_guard writeLock(WriteMutex());
  const std::filesystem::path target = WriteTarget(path);
  int err = 0;
  const auto current = Load(target, err);
  if (!current && err != ENOENT) return Fail(err);
  Parsed edited = current ? *current : Parsed{};
  ApplyWrite(edited, section, key, value);
  const std::string bytes = Serialize(edited);
  struct stat old {};
  const bool keepMode = current && ::stat(target.c_str(), &old) == 0;
  Identity identity;
  if (!ReplaceFile(target, bytes, old.st_mode & 07777, keepMode, identity)) return false;
  Remember(target, identity, Parse(bytes));
  return true;
}

int IniFile::LastError() { return lastError; }

void IniFile::SetTestHookBeforeRename(TestHookBeforeRename hook) {
  std::lock_guard writeLock(WriteMutex());
  Hook() = std::move(hook);
}

}  // namespace fw
