// INI profile files: one pass over the bytes builds indexes of byte offsets, kept in a
// process-wide cache; a write splices the bytes and shifts the offsets, under a lock shared
// with other processes, and replaces the file through a flushed temporary file.
#include "fw/core/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fw/core/CNumber.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/FileReplace.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

// Larger files are not profiles; they read as absent and are never rewritten.
constexpr std::int64_t kMaxFileBytes = 64ll << 20;

// The logger's severities (the logger sits above this library).
constexpr int kSeverityWarning = 11;
constexpr int kSeverityError = 13;

// Files without a mark that are not valid UTF-8 were written in the Windows "ANSI" code page.
enum class Encoding { kUtf8, kUtf8Bom, kUtf16LeBom, kCp1252 };

// A key line: the byte offsets of its '=' and of the end of its text (before the line end).
struct KeyPos {
  std::size_t equals = 0;
  std::size_t textEnd = 0;
};

// Values by name within a scope (a number), in flat arrays: the names one after another in one
// text, the items in order of addition, and an open-addressing table of item numbers.
template <class Value>
class NameIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct Item {
    std::uint64_t hash;
    std::size_t nameAt;
    std::uint32_t nameSize;
    std::uint32_t scope;
    Value value;
  };

  void Reserve(std::size_t count) {
    items_.reserve(count);
    if (slots_.size() < 2 * count) Rehash(2 * count);
  }

  // The item number of (scope, name), added with the value when missing; whether it was added.
  std::pair<std::uint32_t, bool> Emplace(std::uint32_t scope, std::string_view name,
                                         const Value& value) {
    if (2 * (items_.size() + 1) > slots_.size()) Rehash(2 * (items_.size() + 1));
    const std::uint64_t hash = HashOf(scope, name);
    std::size_t slot = Probe(hash, scope, name);
    if (slots_[slot] != 0) return {Id(slots_[slot]), false};
    const auto id = static_cast<std::uint32_t>(items_.size());
    items_.push_back(
        Item{hash, names_.size(), static_cast<std::uint32_t>(name.size()), scope, value});
    names_.append(name);
    slots_[slot] = SlotOf(hash, id);
    return {id, true};
  }

  std::uint32_t Find(std::uint32_t scope, std::string_view name) const {
    if (slots_.empty()) return kNone;
    const std::size_t slot = Probe(HashOf(scope, name), scope, name);
    return slots_[slot] != 0 ? Id(slots_[slot]) : kNone;
  }

  Value& operator[](std::uint32_t id) { return items_[id].value; }
  const Value& operator[](std::uint32_t id) const { return items_[id].value; }
  std::vector<Item>& Items() { return items_; }

 private:
  static std::uint64_t HashOf(std::uint32_t scope, std::string_view name) {
    return std::hash<std::string_view>()(name) ^ (scope * 0x9E3779B97F4A7C15ull);
  }

  // A slot holds the upper half of the item's hash and its number + 1; 0 is free.
  static std::uint64_t SlotOf(std::uint64_t hash, std::uint32_t id) {
    return (hash & 0xFFFFFFFF00000000ull) | (std::uint64_t{id} + 1);
  }
  static std::uint32_t Id(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

  // The slot of (scope, name), or the free slot where it would go.
  std::size_t Probe(std::uint64_t hash, std::uint32_t scope, std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t held = slots_[slot];
      if (held == 0) return slot;
      if ((held >> 32) != (hash >> 32)) continue;
      const Item& item = items_[Id(held)];
      if (item.hash == hash && item.scope == scope &&
          std::string_view(names_).substr(item.nameAt, item.nameSize) == name) {
        return slot;
      }
    }
  }

  void Rehash(std::size_t atLeast) {
    std::size_t size = 16;
    while (size < atLeast) size *= 2;
    slots_.assign(size, 0);
    for (std::uint32_t id = 0; id < items_.size(); ++id) {
      std::size_t slot = items_[id].hash & (size - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
      slots_[slot] = SlotOf(items_[id].hash, id);
    }
  }

  std::string names_;
  std::vector<Item> items_;
  std::vector<std::uint64_t> slots_;
};

// One parsed file: its bytes and where the keys and sections are in them. Names are kept in
// lower case and UTF-8.
struct Parsed {
  Encoding encoding = Encoding::kUtf8;
  bool crlf = false;
  std::string bytes;  // the whole file, mark included
  // Sections (scope 0): the end (line end included) of the last non-blank line of the
  // section's first block, where new keys go.
  NameIndex<std::size_t> sections;
  // Keys, scoped by their section's item number; the first line of a key wins.
  NameIndex<KeyPos> keys;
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

// A file too large to be a profile is remembered with no parse, so it is reported once.
struct CachedFile {
  Identity identity;
  std::shared_ptr<Parsed> parsed;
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

std::atomic<std::uint64_t> parseCount{0};

thread_local int lastError = 0;

bool Fail(int err) {
  lastError = err;
  return false;
}

// Control characters shown as escapes, so a logged name stays on its line.
std::wstring Printable(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if (c == L'\r') {
      out += L"\\r";
    } else if (c == L'\n') {
      out += L"\\n";
    } else if (c < L' ') {
      wchar_t escape[8];
      std::swprintf(escape, 8, L"\\x%02x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

void Report(int severity, std::wstring_view path, std::wstring_view text) {
  Diagnostics::Write(severity, "fw::IniFile", __FILE__, __LINE__,
                     L"Profile \"" + Printable(ShownPath(path)) + L"\": " + std::wstring(text));
}

// Blank and letter-case rules of the text routines, for ASCII bytes.
struct AsciiRules {
  std::array<bool, 128> space{};
  std::array<char, 128> lower{};
  AsciiRules() {
    for (int c = 0; c < 128; ++c) {
      const std::wstring one(1, static_cast<wchar_t>(c));
      space[c] = Trim(one).empty();
      lower[c] = static_cast<char>(ToLower(one)[0]);
    }
  }
};

const AsciiRules& Ascii() {
  static const AsciiRules rules;
  return rules;
}

// Trimming and name keys on lines of plain ASCII bytes, without decoding them.
struct AsciiText {
  using View = std::string_view;
  static View Trimmed(View text, std::wstring&) {
    const auto& space = Ascii().space;
    std::size_t b = 0, e = text.size();
    while (b < e && space[static_cast<unsigned char>(text[b])]) ++b;
    while (e > b && space[static_cast<unsigned char>(text[e - 1])]) --e;
    return text.substr(b, e - b);
  }
  static void Key(View name, std::string& key) {
    key.assign(name);
    for (char& c : key) c = Ascii().lower[static_cast<unsigned char>(c)];
  }
};

// The same rules on decoded lines.
struct WideText {
  using View = std::wstring_view;
  static View Trimmed(View text, std::wstring& storage) {
    storage = Trim(text);
    return storage;
  }
  static void Key(View name, std::string& key) { key = WideToUtf8(ToLower(name)); }
};

std::string NameKey(std::wstring_view name) { return WideToUtf8(ToLower(Trim(name))); }

// The item number of a key, or kNone.
std::uint32_t FindKey(const Parsed& file, std::wstring_view section, std::wstring_view key) {
  const std::uint32_t id = file.sections.Find(0, NameKey(section));
  return id == NameIndex<std::size_t>::kNone ? id : file.keys.Find(id, NameKey(key));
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
    case Encoding::kUtf16LeBom:
      return Utf16LeBytesToWide(bytes);
    case Encoding::kCp1252:
      return Cp1252ToWide(bytes);
    default:
      return Utf8ToWide(bytes);
  }
}

std::string Encode(Encoding encoding, std::wstring_view text) {
  switch (encoding) {
    case Encoding::kUtf16LeBom:
      return WideToUtf16LeBytes(text);
    case Encoding::kCp1252:
      return WideToCp1252(text);
    default:
      return WideToUtf8(text);
  }
}

std::string_view BomOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8Bom:
      return "\xEF\xBB\xBF";
    case Encoding::kUtf16LeBom:
      return "\xFF\xFE";
    default:
      return {};
  }
}

std::size_t UnitOf(Encoding encoding) { return encoding == Encoding::kUtf16LeBom ? 2 : 1; }

// Valid UTF-8, checked a stretch of lines at a time: no sequence spans a line feed.
bool IsUtf8(std::string_view bytes) {
  constexpr std::size_t kStretch = 1 << 16;
  while (!bytes.empty()) {
    std::size_t cut = bytes.size();
    if (cut > kStretch) {
      const auto nl = bytes.find('\n', kStretch);
      cut = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    const std::string_view stretch = bytes.substr(0, cut);
    bool ascii = true;
    for (const char c : stretch) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii && !Utf8ToWideStrict(stretch)) return false;
    bytes.remove_prefix(cut);
  }
  return true;
}

Encoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return Encoding::kUtf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return Encoding::kUtf16LeBom;
  return IsUtf8(bytes) ? Encoding::kUtf8 : Encoding::kCp1252;
}

// True when the code unit at pos is the ASCII character c.
bool UnitIs(const Parsed& file, std::size_t pos, char c) {
  if (file.bytes[pos] != c) return false;
  return UnitOf(file.encoding) == 1 || file.bytes[pos + 1] == 0;
}

// The first unit c in [from, to), or to.
std::size_t FindUnit(const Parsed& file, std::size_t from, std::size_t to, char c) {
  const std::size_t unit = UnitOf(file.encoding);
  for (std::size_t pos = from; pos + unit <= to; pos += unit) {
    if (UnitIs(file, pos, c)) return pos;
  }
  return to;
}

bool EndsWithLineEnd(const Parsed& file) {
  const std::size_t unit = UnitOf(file.encoding);
  const std::size_t body = BomOf(file.encoding).size();
  return file.bytes.size() >= body + unit && UnitIs(file, file.bytes.size() - unit, '\n');
}

// Fills the indexes, one line at a time: "[name]" opens a section, "key=value" sets a key in
// it, lines starting with ';' and anything else are kept but not read.
class Indexer {
 public:
  explicit Indexer(Parsed& file) : file_(file) {}

  void Run() {
    const std::string& bytes = file_.bytes;
    const std::size_t unit = UnitOf(file_.encoding);
    // Room for a key or a section on every line, so the indexes never grow while filling.
    const std::size_t lines =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    file_.keys.Reserve(lines);
    file_.sections.Reserve(lines / 2 + 1);
    bool endSeen = false;
    std::size_t start = BomOf(file_.encoding).size();
    while (start < bytes.size()) {
      std::size_t nl;
      if (unit == 1) {
        const void* hit = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
        nl = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data())
                 : bytes.size();
      } else {
        nl = FindUnit(file_, start, bytes.size(), '\n');
        if (nl + unit > bytes.size()) nl = bytes.size();
      }
      const bool hasEnd = nl < bytes.size();
      std::size_t textEnd = nl;
      const bool cr = hasEnd && nl >= start + unit && UnitIs(file_, nl - unit, '\r');
      if (cr) textEnd -= unit;
      if (hasEnd && !endSeen) {
        file_.crlf = cr;
        endSeen = true;
      }
      const std::size_t next = hasEnd ? nl + unit : bytes.size();
      Take(start, textEnd, next);
      start = next;
    }
  }

 private:
  void Take(std::size_t start, std::size_t textEnd, std::size_t next) {
    const std::string_view raw(file_.bytes.data() + start, textEnd - start);
    bool ascii = UnitOf(file_.encoding) == 1;
    for (std::size_t i = 0; ascii && i < raw.size(); ++i)
      ascii = static_cast<unsigned char>(raw[i]) < 0x80;
    if (ascii) {
      TakeText<AsciiText>(raw, start, textEnd, next);
    } else {
      const std::wstring text = Decode(file_.encoding, raw);
      TakeText<WideText>(text, start, textEnd, next);
    }
  }

  template <class Rules>
  void TakeText(typename Rules::View line, std::size_t start, std::size_t textEnd,
                std::size_t next) {
    using View = typename Rules::View;
    std::wstring storage;
    const View text = Rules::Trimmed(line, storage);
    if (text.empty()) return;
    if (text.front() == ';') {
      if (first_) file_.sections[section_] = next;
      return;
    }
    if (text.front() == '[') {
      const auto close = text.rfind(']');
      if (close != View::npos) {
        std::wstring nameStorage;
        Rules::Key(Rules::Trimmed(text.substr(1, close - 1), nameStorage), name_);
        std::tie(section_, first_) = file_.sections.Emplace(0, name_, next);
        return;
      }
    }
    if (first_) file_.sections[section_] = next;
    const auto eq = text.find('=');
    if (section_ == kNoSection || eq == View::npos) return;
    std::wstring keyStorage;
    Rules::Key(Rules::Trimmed(text.substr(0, eq), keyStorage), name_);
    if (name_.empty()) return;
    file_.keys.Emplace(section_, name_, KeyPos{FindUnit(file_, start, textEnd, '='), textEnd});
  }

  static constexpr std::uint32_t kNoSection = NameIndex<std::size_t>::kNone;

  Parsed& file_;
  std::uint32_t section_ = kNoSection;  // the section of the lines read
  bool first_ = false;                  // they are in its first block
  std::string name_;
};

std::shared_ptr<Parsed> Parse(std::string bytes) {
  ++parseCount;
  auto file = std::make_shared<Parsed>();
  file->encoding = DetectEncoding(bytes);
  // An odd byte at the end of UTF-16 text is no character.
  if (UnitOf(file->encoding) == 2 && bytes.size() % 2 != 0) bytes.pop_back();
  file->bytes = std::move(bytes);
  Indexer(*file).Run();
  return file;
}

// Reads the whole file; the error number on failure.
int ReadAll(const std::filesystem::path& path, std::string& bytes, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (st.st_size > kMaxFileBytes) {
    err = EFBIG;
  } else {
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

std::wstring TooLargeText() {
  return L"larger than " + std::to_wstring(kMaxFileBytes >> 20) + L" MB, not a profile";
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
    if (it != Cache().end() && it->second.identity == IdentityOf(st)) {
      if (!it->second.parsed) err = EFBIG;
      return it->second.parsed;
    }
  }
  std::string bytes;
  err = ReadAll(path, bytes, st);
  if (err == EFBIG) {
    Report(kSeverityWarning, FromPosixPath(path), TooLargeText() + L"; its settings are not read");
    std::lock_guard lock(CacheMutex());
    Cache()[key] = CachedFile{IdentityOf(st), nullptr};
  }
  if (err != 0) return nullptr;
  std::shared_ptr<Parsed> parsed = Parse(std::move(bytes));
  std::lock_guard lock(CacheMutex());
  Cache()[key] = CachedFile{IdentityOf(st), parsed};
  return parsed;
}

// The cached parse of exactly these bytes, for a write to edit: taken out of the cache, and
// copied only while a reader still holds it. Null when the cache holds other bytes.
std::shared_ptr<Parsed> TakeCached(const std::filesystem::path& path, const std::string& bytes) {
  std::shared_ptr<Parsed> parsed;
  {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(path.native());
    if (it == Cache().end()) return nullptr;
    parsed = std::move(it->second.parsed);
    Cache().erase(it);
  }
  if (!parsed || parsed->bytes != bytes) return nullptr;
  if (parsed.use_count() > 1) return std::make_shared<Parsed>(*parsed);
  return parsed;
}

void Remember(const std::filesystem::path& path, const struct stat& st,
              std::shared_ptr<Parsed> parsed) {
  std::lock_guard lock(CacheMutex());
  Cache()[path.native()] = CachedFile{IdentityOf(st), std::move(parsed)};
}

std::string LineEnd(const Parsed& file) {
  return Encode(file.encoding, file.crlf ? L"\r\n" : L"\n");
}

// Replaces erase bytes at `at` with the inserted ones; offsets of the indexes at or past
// shiftFrom move with the bytes after the change.
void Splice(Parsed& file, std::size_t at, std::size_t erase, std::string_view insert,
            std::size_t shiftFrom) {
  std::string bytes;
  bytes.reserve(file.bytes.size() - erase + insert.size());
  bytes.append(file.bytes, 0, at).append(insert).append(file.bytes, at + erase);
  file.bytes = std::move(bytes);
  const auto move = [&](std::size_t& offset) {
    if (offset >= shiftFrom) offset = offset - erase + insert.size();
  };
  for (auto& item : file.keys.Items()) {
    move(item.value.equals);
    move(item.value.textEnd);
  }
  for (auto& item : file.sections.Items()) move(item.value);
}

// True when the file's last line holds more than blanks.
bool LastLineHasText(const Parsed& file) {
  const std::size_t unit = UnitOf(file.encoding);
  const std::size_t body = BomOf(file.encoding).size();
  std::size_t end = file.bytes.size();
  if (EndsWithLineEnd(file)) end -= unit;
  std::size_t start = end;
  while (start >= body + unit && !UnitIs(file, start - unit, '\n')) start -= unit;
  const std::string_view raw(file.bytes.data() + start, end - start);
  return !Trim(Decode(file.encoding, raw)).empty();
}

// A name as a fresh read of the written file sees it (characters the encoding lacks are lost).
std::wstring AsWritten(const Parsed& file, std::wstring_view name) {
  return Decode(file.encoding, Encode(file.encoding, name));
}

// Applies one write to the bytes and keeps the indexes in step with them.
// Text without a mark reads as Windows-1252 only while it is not valid UTF-8. An edit that
// takes out its last sequence that is no UTF-8 would have every other value read differently,
// so such text becomes UTF-8 as a whole, and every value reads as it did.
void KeepValuesReadable(std::shared_ptr<Parsed>& file) {
  if (file->encoding != Encoding::kCp1252 || !IsUtf8(file->bytes)) return;
  file = Parse(WideToUtf8(Cp1252ToWide(file->bytes)));
}

void ApplyWrite(Parsed& file, std::wstring_view section, std::wstring_view key,
                std::wstring_view value) {
  constexpr std::uint32_t kNone = NameIndex<std::size_t>::kNone;
  const std::size_t unit = UnitOf(file.encoding);
  const std::string valueBytes = Encode(file.encoding, value);
  if (const std::uint32_t id = FindKey(file, section, key); id != kNone) {
    // The key keeps its spelling and the blanks around '='; the rest of the line is replaced.
    const KeyPos pos = file.keys[id];
    std::size_t cut = pos.equals + unit;
    while (cut < pos.textEnd && (UnitIs(file, cut, ' ') || UnitIs(file, cut, '\t'))) cut += unit;
    Splice(file, cut, pos.textEnd - cut, valueBytes, pos.textEnd);
    return;
  }
  const std::string lineEnd = LineEnd(file);
  const std::string keyBytes = Encode(file.encoding, std::wstring(key) + L"=");
  const std::size_t end = file.bytes.size();
  const bool unended = end > BomOf(file.encoding).size() && !EndsWithLineEnd(file);
  const auto keyLine = [&](std::size_t start) {
    return KeyPos{start + keyBytes.size() - unit, start + keyBytes.size() + valueBytes.size()};
  };
  std::string insert;
  if (const std::uint32_t sec = file.sections.Find(0, NameKey(section)); sec != kNone) {
    const std::size_t at = file.sections[sec];
    if (at == end && unended) insert = lineEnd;
    const std::size_t keyStart = at + insert.size();
    insert += keyBytes + valueBytes + lineEnd;
    Splice(file, at, 0, insert, at + 1);
    file.sections[sec] = at + insert.size();
    file.keys.Emplace(sec, NameKey(AsWritten(file, key)), keyLine(keyStart));
    return;
  }
  if (unended) insert = lineEnd;
  if (end > BomOf(file.encoding).size() && LastLineHasText(file)) insert += lineEnd;
  insert += Encode(file.encoding, L"[" + std::wstring(section) + L"]") + lineEnd;
  const std::size_t keyStart = end + insert.size();
  insert += keyBytes + valueBytes + lineEnd;
  Splice(file, end, 0, insert, end + 1);
  // The section that ended on the unended last line now ends after the line end it was given.
  if (unended) {
    for (auto& item : file.sections.Items()) {
      if (item.value == end) item.value += lineEnd.size();
    }
  }
  const std::uint32_t sec =
      file.sections.Emplace(0, NameKey(AsWritten(file, section)), end + insert.size()).first;
  file.keys.Emplace(sec, NameKey(AsWritten(file, key)), keyLine(keyStart));
}

// Why a section or key name cannot be written, or null when it can. A line break would start
// a new line of the file; a key holding '=' or opening with '[' or ';' would read back as
// another key, a section header or a comment.
const wchar_t* RefusedName(std::wstring_view section, std::wstring_view key) {
  if (section.find_first_of(L"\r\n") != std::wstring_view::npos)
    return L"the section name holds a line break";
  if (key.find_first_of(L"\r\n") != std::wstring_view::npos)
    return L"the key name holds a line break";
  if (key.find(L'=') != std::wstring_view::npos) return L"the key name holds '='";
  const std::wstring trimmed = Trim(key);
  if (trimmed.front() == L'[') return L"the key name starts with '['";
  if (trimmed.front() == L';') return L"the key name starts with ';'";
  return nullptr;
}

// An exclusive lock between processes, on a file beside the profile, for one write. The lock
// file is removed when the lock is let go; a locker that finds its file removed takes the new one.
class ProfileLock {
 public:
  ProfileLock() = default;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
  }

  // 0, or the error number.
  int Acquire(const std::filesystem::path& profile) {
    path_ = profile.parent_path() / ("." + profile.filename().native() + ".lock");
    for (;;) {
      int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0 && errno == EACCES) {
        // Another user's lock file still locks; where there is none, the folder refused it.
        fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) return EACCES;
      }
      if (fd < 0) return errno;
      while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        return err;
      }
      struct stat held {
      }, named{};
      if (::fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        fd_ = fd;
        return 0;
      }
      ::close(fd);
    }
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// The parsed file at a stored-form path; null when it cannot be read.
std::shared_ptr<const Parsed> LoadPath(std::wstring_view path) {
  if (path.empty()) return nullptr;
  // Settings reads repeat one path; its conversion is kept per thread.
  thread_local std::wstring lastPath;
  thread_local std::filesystem::path lastPosix;
  if (path != lastPath) {
    lastPosix = ToPosixPath(path);
    lastPath = path;
  }
  int err = 0;
  return Load(lastPosix, err);
}

// A value found in a parsed file.
std::optional<std::wstring> LookUp(std::wstring_view path, std::wstring_view section,
                                   std::wstring_view key) {
  const auto file = LoadPath(path);
  if (!file) return std::nullopt;
  const std::uint32_t id = FindKey(*file, section, key);
  if (id == NameIndex<KeyPos>::kNone) return std::nullopt;
  const KeyPos& pos = file->keys[id];
  const std::size_t from = pos.equals + UnitOf(file->encoding);
  const std::string_view raw(file->bytes.data() + from, pos.textEnd - from);
  return Unquote(Trim(Decode(file->encoding, raw)));
}

}  // namespace

std::optional<std::wstring> IniFile::Find(std::wstring_view path, std::wstring_view section,
                                          std::wstring_view key) {
  return LookUp(path, section, key);
}

bool IniFile::HasSection(std::wstring_view path, std::wstring_view section) {
  const auto file = LoadPath(path);
  return file && file->sections.Find(0, NameKey(section)) != NameIndex<std::size_t>::kNone;
}

std::wstring IniFile::ReadString(std::wstring_view path, std::wstring_view section,
                                 std::wstring_view key, std::wstring_view defaultValue,
                                 std::size_t bufferChars) {
  if (bufferChars == 0) return {};
  const auto found = LookUp(path, section, key);
  const std::wstring_view value = found ? std::wstring_view(*found) : defaultValue;
  return std::wstring(value.substr(0, bufferChars - 1));
}

int IniFile::ReadInt(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                     int defaultValue) {
  const auto found = LookUp(path, section, key);
  if (!found || found->empty()) return defaultValue;
  return LeadingIntWrapping(*found);
}

bool IniFile::WriteString(std::wstring_view path, std::wstring_view section, std::wstring_view key,
                          std::wstring_view value) {
  if (path.empty() || Trim(section).empty() || Trim(key).empty()) return Fail(EINVAL);
  if (const wchar_t* why = RefusedName(section, key)) {
    Report(kSeverityError, path,
           L"not written: [" + Printable(section) + L"] " + Printable(key) + L": " + why);
    return Fail(EINVAL);
  }
  // A line break would start a new line of the file; the value ends there.
  value = value.substr(0, value.find_first_of(L"\r\n"));
  std::lock_guard writeLock(WriteMutex());
  std::error_code linkError;
  const std::filesystem::path target = FollowLinks(ToPosixPath(path), linkError);
  if (linkError) return Fail(linkError.value());
  struct stat st {};
  // Reading a FIFO would wait for a writer; a device or socket is never replaced.
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return Fail(S_ISDIR(st.st_mode) ? EISDIR : ReplacingFile::kNotRegularFile);
  }

  // Read, edit and replace under the lock, from the bytes on disk now: another process may
  // have replaced the file since it was cached.
  ProfileLock lock;
  if (const int err = lock.Acquire(target); err != 0) return Fail(err);
  std::string bytes;
  const int err = ReadAll(target, bytes, st);
  if (err == EFBIG) {
    Report(kSeverityError, path,
           TooLargeText() + L"; [" + Printable(section) + L"] " + Printable(key) + L" not written");
  }
  if (err != 0 && err != ENOENT) return Fail(err);
  const bool exists = err == 0;
  std::shared_ptr<Parsed> edited = exists ? TakeCached(target, bytes) : nullptr;
  if (!edited) edited = exists ? Parse(bytes) : std::make_shared<Parsed>();
  ApplyWrite(*edited, section, key, value);
  KeepValuesReadable(edited);
  // A write that leaves every byte as it was leaves the file alone (no flush, same inode).
  if (exists && edited->bytes == bytes) {
    Remember(target, st, std::move(edited));
    return true;
  }

  // What earlier writers killed before their rename left beside it goes first.
  ReplacingFile::RemoveAbandoned(target);
  FileReplaceOptions options;
  if (Hook()) {
    options.beforeRename = [](const std::filesystem::path& temp) {
      return Hook()(FromPosixPath(temp));
    };
  }
  struct stat written {};
  if (const int replaceError = ReplaceFileContents(target, edited->bytes, options, &written);
      replaceError != 0) {
    return Fail(replaceError);
  }
  Remember(target, written, std::move(edited));
  return true;
}

bool IniFile::EditText(std::string& bytes, std::wstring_view section, std::wstring_view key,
                       std::wstring_view value) {
  if (Trim(section).empty() || Trim(key).empty() || RefusedName(section, key)) return false;
  std::shared_ptr<Parsed> edited = Parse(std::move(bytes));
  ApplyWrite(*edited, section, key, value.substr(0, value.find_first_of(L"\r\n")));
  KeepValuesReadable(edited);
  bytes = std::move(edited->bytes);
  return true;
}

int IniFile::LastError() { return lastError; }

std::uint64_t IniFile::ParseCountForTesting() { return parseCount; }

void IniFile::SetTestHookBeforeRename(TestHookBeforeRename hook) {
  std::lock_guard writeLock(WriteMutex());
  Hook() = std::move(hook);
}

}  // namespace fw
