// The user-interface locale, its resource library and its localised texts.
#include "settings/GlobalLocale.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/BitmapIds.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysLocale.h"
#include "settings/SystemRoutines.h"
#include "settings/lexivar/LexivarTable.h"

using Sub = fw::ProgramSubfolders;

namespace {

// Finds the installed locales, picks the one for the user interface and supplies its strings,
// resources and INI texts, with English as the fallback. InitLocaleTexts comes first: it lists the
// locales and sets uiLocaleName, from which LoadResourceLibrary builds the library path. That
// library is checked as a file, opened, and handed to Install, which stores it in the process-wide
// Module() and points fw::StringTable at its table. LoadWorldUnits and LoadSpinnerImageList read
// from this table and so belong after the load. GetRazString works from the INI text files alone
// and does not need the library.
constexpr wchar_t kEnglish[] = L"en-US";
constexpr char kLoadScope[] = "kGlobals::LoadResourceLibrary";
constexpr char kLocalesScope[] = "kGlobals::LoadInstalledLocales";
constexpr char kSpinnerScope[] = "kGlobals::LoadSpinnerImageList";
constexpr std::size_t kRazBufferChars = 2048;
constexpr std::size_t kUITextBufferChars = 512;

// The loaded library: the program's one source of strings and resources.
struct ResourceModule {
  void* handle = nullptr;
  // Points into the mapped library, so it is valid only while handle stays open. Install and
  // UnloadResourceLibrary therefore change it before they call dlclose.
  std::atomic<const LexivarTable*> table{nullptr};
};

// The one instance is made on first use and belongs to no kGlobalLocale object, which lets the
// static members FindResource and UnloadResourceLibrary work without one.
ResourceModule& Module() {
  static ResourceModule module;
  return module;
}

// Reads exactly size bytes at the offset.
bool ReadAt(int fd, std::uint64_t offset, void* out, std::size_t size) {
  auto* bytes = static_cast<char*>(out);
  // pread may deliver less than asked, so the loop goes on behind the part already read: of 64
  // bytes with 40 delivered, the next call asks for 24 at offset + 40. An interrupted call is
  // repeated; end of file (0) counts as failure.
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// True when count entries of the size from the offset lie within the file.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
            std::uint64_t fileSize) {
  // Dividing the remaining bytes avoids the overflow that count * entrySize could have, and the
  // first test keeps the unsigned subtraction from wrapping. With a file of 1000 bytes, offset 64
  // and entries of 56 bytes, 936 / 56 gives 16, so 16 entries pass and 17 fail.
  return offset <= fileSize && (entrySize == 0 || count <= (fileSize - offset) / entrySize);
}

// Why the file is no shared library of this machine's kind that the loader can map safely;
// empty when it is one. The loader maps segments past the end of a cut file and the first touch
// of them raises SIGBUS, so every table and segment must lie within the file.
std::string LibraryDamage(const std::wstring& path) {
  const int fd = ::open(fw::ToPosixPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // Closes the descriptor on each of the returns below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // A directory can also be opened read-only, so a successful open does not yet prove a regular
  // file; st_size is used as the file length only after this test.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return "not a regular file";
  const auto size = static_cast<std::uint64_t>(info.st_size);
  ElfW(Ehdr) header{};
  if (size < sizeof header || !ReadAt(fd, 0, &header, sizeof header)) return "ELF header cut";
  // Pointer width and byte order of the running program stand for the machine's kind; a 32-bit
  // library is turned down by a 64-bit process here, before the loader sees it.
  constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  constexpr unsigned char kData =
      __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "no ELF file";
  if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kData ||
      header.e_ident[EI_VERSION] != EV_CURRENT || header.e_type != ET_DYN) {
    return "not a shared library of this machine";
  }
  // The entry size must match exactly because the headers are read straight into an array of
  // ElfW(Phdr) below.
  if (header.e_ehsize != sizeof header || header.e_phentsize != sizeof(ElfW(Phdr)) ||
      header.e_phnum == 0 || !Within(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size)) {
    return "program headers outside the file";
  }
  // An offset of 0 means the file has no section headers, which is allowed. A count of 0 with an
  // offset set is ELF's way of keeping a large count in the first section header, so at least one
  // entry must fit.
  if (header.e_shoff != 0 && (header.e_shentsize != sizeof(ElfW(Shdr)) ||
                              !Within(header.e_shoff, std::max<std::uint64_t>(header.e_shnum, 1),
                                      sizeof(ElfW(Shdr)), size))) {
    return "section headers outside the file";
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr)))) {
    return "program headers cut";
  }
  bool loadable = false;
  for (const ElfW(Phdr) & segment : segments) {
    // With an entry size of 1 the count is a number of bytes. This covers segments of each type,
    // not just the loadable ones; one without file bytes passes as long as its offset is within
    // the file.
    if (!Within(segment.p_offset, segment.p_filesz, 1, size)) return "segment outside the file";
    if (segment.p_type == PT_LOAD) {
      // The opposite case is normal: memory beyond the file's bytes is zero-filled, as for
      // uninitialised data.
      if (segment.p_filesz > segment.p_memsz) return "segment larger in the file than in memory";
      loadable = true;
    }
  }
  return loadable ? std::string() : "no loadable segment";
}

// Either handle and table are both set or both are null with failure filled in. The struct does
// not close the handle; Install takes it over.
struct OpenedLibrary {
  void* handle = nullptr;
  const LexivarTable* table = nullptr;
  std::string failure;  // why there is no handle
};

// Checks the file, loads the library and checks its table; no handle when any fails.
OpenedLibrary OpenLibrary(const std::wstring& path) {
  if (std::string damage = LibraryDamage(path); !damage.empty()) return {.failure = damage};
  // RTLD_NOW resolves the functions at once, so a missing symbol makes the load fail here and not
  // at a later call. RTLD_LOCAL keeps the library's symbols from serving libraries loaded
  // afterwards.
  void* handle = dlopen(fw::ToPosixPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    return {.failure = error ? error : "the loader refused it"};
  }
  const auto getTable =
      reinterpret_cast<LexivarGetTableFunction>(dlsym(handle, LEXIVAR_TABLE_SYMBOL));
  const LexivarTable* table = getTable ? getTable() : nullptr;
  // The version is compared before any other field is read, since the layout of the rest depends
  // on it. The handle is closed on a mismatch because the caller gets none to close.
  if (!table || table->version != LEXIVAR_TABLE_VERSION) {
    dlclose(handle);
    return {.failure = "no string table of this version"};
  }
  return {handle, table, {}};
}

// The binary search needs the table's strings in ascending order of id. With ids 10, 20 and 30, a
// search for 25 stops at 30, and the comparison after it turns that into "not found". The text is
// converted into a new string, so the result does not depend on the library staying loaded.
std::optional<std::wstring> LookUpString(const LexivarTable* table, unsigned id) {
  const LexivarString* first = table->strings;
  const LexivarString* last = first + table->stringCount;
  const auto it = std::lower_bound(
      first, last, id, [](const LexivarString& entry, unsigned value) { return entry.id < value; });
  if (it == last || it->id != id) return std::nullopt;
  return fw::Utf8ToWide(std::string_view(it->text, it->size));
}

// Makes the library the source of strings and resources; a library installed before is closed.
void Install(const OpenedLibrary& library) {
  // The order matters: the old provider holds a pointer into the old library, so the new provider
  // must be in place before the old handle is closed. Installing the same file again also works,
  // as dlopen counts its openings and dlclose gives back just one.
  ResourceModule& module = Module();
  void* previous = module.handle;
  const LexivarTable* table = library.table;
  module.handle = library.handle;
  module.table = table;
  fw::StringTable::SetProvider([table](unsigned id) { return LookUpString(table, id); });
  if (previous) dlclose(previous);
}

// Every "|"-separated field, empty ones included.
std::vector<std::wstring> SplitFields(std::wstring_view text) {
  std::vector<std::wstring> fields;
  while (true) {
    const std::size_t bar = text.find(L'|');
    fields.emplace_back(text.substr(0, bar));
    if (bar == std::wstring_view::npos) return fields;
    text.remove_prefix(bar + 1);
  }
}

// The locale's name appears twice, as folder and in the file name: "de-DE" with prefix "Lexivar_"
// and extension ".so" ends in "\de-DE\Lexivar_de-DE.so". The result is in stored form and needs
// fw::ToPosixPath before a system call.
std::wstring LocaleFilePath(std::wstring_view locale, std::wstring_view prefix,
                            std::wstring_view extension) {
  std::wstring path = Sub::Join(GetProgramFolder(), Sub::kLocale) + L"\\";
  path.append(locale).append(L"\\").append(prefix).append(locale).append(extension);
  return path;
}

// Names of the folders below the program's locale folder, in the order of the names' capitals.
std::vector<std::wstring> LocaleFolderNames() {
  std::vector<std::wstring> names;
  std::error_code ec;
  const std::wstring locales = Sub::Join(GetProgramFolder(), Sub::kLocale);
  std::filesystem::directory_iterator it(fw::ToPosixPath(locales), ec);
  // An unreadable locale folder gives an empty list, and an error on the way ends the loop with
  // the names found so far. The type test has its own error code so that one bad entry is skipped
  // without ending the loop.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) names.push_back(fw::FromPosixPath(it->path().filename()));
  }
  // Directory order is unspecified, so sorting makes the list repeatable. Names that differ only
  // in case, such as "de" and "DE", are put in order by the plain comparison.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const std::wstring upperA = fw::ToUpper(a);
    const std::wstring upperB = fw::ToUpper(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  return names;
}

// The caller makes sure that at + 3 lies within the bytes. The bytes 80 02 00 00 (hex) give 0x280,
// that is 640. Widening before the shift keeps the top byte out of a signed int's sign bit.
std::uint32_t ReadLe32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Frames of the given width in a BMP strip; 0 when the bytes are no bitmap.
int CountFrames(const std::vector<std::uint8_t>& bmp, int frameWidth) {
  // The 14-byte file header is followed by an information header of at least 40 bytes, whose first
  // field is its own size and whose second, at 18, is the width. A strip 608 pixels wide holds 608
  // / 32 = 19 frames; one narrower than a frame gives 0, which the caller treats as a failure.
  constexpr std::size_t kHeadersSize = 14 + 40;
  if (bmp.size() < kHeadersSize || bmp[0] != 'B' || bmp[1] != 'M') return 0;
  if (ReadLe32(bmp, 14) < 40) return 0;
  const auto width = static_cast<std::int32_t>(ReadLe32(bmp, 18));
  return width > 0 ? width / frameWidth : 0;
}

}  // namespace

// The cast is unchecked and correct only because the object is always a part of a kGlobals.
kGlobals& kGlobalLocale::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalLocale::Self() const { return static_cast<const kGlobals&>(*this); }

std::wstring kGlobalLocale::GetUILocaleName() const {
  std::wstring result = kEnglish;
  const std::wstring chosen = setting::kUserLocale.Get();
  // An explicit choice is returned without a look at the installed locales; LoadResourceLibrary
  // falls back to English if its library is missing.
  if (!fw::EqualsNoCase(chosen, setting::kUserLocale.defaultValue)) return chosen;
  const std::wstring language = GlobalUtil::GetUserLanguageCode();
  const std::wstring country = GlobalUtil::GetUserCountryCode();
  std::wstring candidate;
  if (!language.empty() && !country.empty()) candidate = language + L"-" + country;
  for (const std::wstring& entry : installedLocales) {
    if (!entry.empty() && fw::EqualsNoCase(entry, candidate)) {
      result = entry;
      break;
    }
    // There is no break here, because a later entry may still match language and country together.
    // For "de" and "AT", an installed "de" is kept for now, and "de-AT" replaces it if it follows.
    if (!language.empty() && fw::EqualsNoCase(language, entry)) result = entry;
  }
  return result;
}

bool kGlobalLocale::LoadResourceLibrary() {
  const std::wstring locales = Sub::Join(GetProgramFolder(), Sub::kLocale) + L"\\";
  localeFolder = locales + uiLocaleName;
  englishLocaleFolder = locales + kEnglish;
  std::wstring path = GetLocaleLibraryPath(uiLocaleName);
  // A damaged library is passed over like a missing one: loading it could crash.
  const bool found = FileUtil::FileExists(path);
  const std::string damage = found ? LibraryDamage(path) : std::string();
  if (!found || !damage.empty()) {
    if (found) {
      KLOG(Log::kErr, kLoadScope,
           "Resource DLL damaged (" << damage << "):" << fw::ShownPath(path));
    } else {
      KLOG(Log::kInf, kLoadScope, "Resource DLL not found:" << fw::ShownPath(path));
    }
    localeFolder = englishLocaleFolder;
    uiLocaleName = kEnglish;
    path = GetLocaleLibraryPath(kEnglish);
    KLOG(Log::kInf, kLoadScope, "English resource will be use:" << fw::ShownPath(path));
    static_cast<void>(setting::kUserLocale.Set(kEnglish));
  }

  // The file is checked once more inside, which for the English fallback is the first check. A
  // fallback that fails as well is not replaced by a further one.
  const OpenedLibrary library = OpenLibrary(path);
  resourceLibrary = library.handle;
  if (library.handle) {
    Install(library);
    KLOG(Log::kInf, kLoadScope, "Loaded resource DLL: " << fw::ShownPath(path));
    KLOG(Log::kInf, kLoadScope, "App Locale: " << uiLocaleName);
    return true;
  }

  // Without a library the text can only come from one loaded before, else from here.
  std::wstring pattern = fw::StringTable::Load(ids::strings::kLocaleLoadFailure);
  if (pattern.empty()) pattern = L"Resource library load failure: %1";
  fw::MessageBox::Show(fw::StringTable::Format(pattern, {fw::ShownPath(path)}),
                       fw::kMbOk | fw::kMbIconError);
  KLOG(Log::kFtl, kLoadScope, "Resource library load failure: " << fw::ShownPath(path));
  KLOG(Log::kErr, kLoadScope, "Resource library not loaded: " << library.failure);
  return false;
}

void kGlobalLocale::UnloadResourceLibrary() {
  ResourceModule& module = Module();
  if (!module.handle) return;
  // The provider and the table pointer go first, since both lead into memory that dlclose may
  // unmap. Without a loaded library the function returns early, so a second call does nothing.
  fw::StringTable::SetProvider({});
  module.table = nullptr;
  dlclose(module.handle);
  module.handle = nullptr;
}

std::optional<std::vector<std::uint8_t>> kGlobalLocale::FindResource(std::wstring_view kind,
                                                                     std::wstring_view name) {
  const LexivarTable* table = Module().table.load();
  if (!table) return std::nullopt;
  const std::string wantedKind = fw::WideToUtf8(kind);
  const std::string wantedName = fw::WideToUtf8(name);
  // The resources must be sorted by kind and then by name, compared as text: "1000" comes before
  // "248". The bytes are copied out, so the result outlives the library.
  const auto key = [](const LexivarResource& entry) {
    return std::pair(std::string_view(entry.kind), std::string_view(entry.name));
  };
  const std::pair<std::string_view, std::string_view> wanted(wantedKind, wantedName);
  const LexivarResource* first = table->resources;
  const LexivarResource* last = first + table->resourceCount;
  const auto it = std::lower_bound(
      first, last, wanted,
      [&](const LexivarResource& entry, const auto& value) { return key(entry) < value; });
  if (it == last || key(*it) != wanted) return std::nullopt;
  return std::vector<std::uint8_t>(it->data, it->data + it->size);
}

void kGlobalLocale::LoadInstalledLocales() {
  installedLocales.clear();
  for (const std::wstring& name : LocaleFolderNames()) {
    const std::wstring library = GetLocaleLibraryPath(name);
    const std::wstring texts = GetLocaleTextFilePath(name);
    // Only the presence of both files is tested; a damaged library is still listed and is noticed
    // when LoadResourceLibrary inspects it.
    if (!FileUtil::FileExists(library)) {
      KLOG(Log::kErr, kLocalesScope, "Failed to load resource dll: " << fw::ShownPath(library));
    } else if (FileUtil::FileExists(texts)) {
      installedLocales.push_back(name);
    } else {
      KLOG(Log::kErr, kLocalesScope,
           "Failed to load localized resource strings: " << fw::ShownPath(texts));
    }
  }
}

void kGlobalLocale::InitLocaleTexts() {
  // Must come before GetUILocaleName, which matches the user's locale against this list.
  LoadInstalledLocales();
  uiTextFile.clear();
  englishTextFile.clear();
  uiLocaleName = GetUILocaleName();
  uiTextFile = GetLocaleTextFilePath(uiLocaleName);
  layoutRTL = fw::IniFile::ReadInt(uiTextFile, L"Locale", L"LayoutRTL", 0);
  // An emptied path is the sign for GetRazString to use the English file directly.
  if (!FileUtil::FileExists(uiTextFile)) uiTextFile.clear();
  englishTextFile = GetLocaleTextFilePath(kEnglish);
  if (!FileUtil::FileExists(englishTextFile)) englishTextFile.clear();
}

std::wstring kGlobalLocale::GetLocaleTextFilePath(std::wstring_view locale) {
  return LocaleFilePath(locale, L"RazString_", L".ini");
}

std::wstring kGlobalLocale::GetLocaleLibraryPath(std::wstring_view locale) {
  return LocaleFilePath(locale, L"Lexivar_", L".so");
}

std::wstring kGlobalLocale::GetRazString(std::wstring_view section, std::wstring_view key,
                                         std::wstring_view defaultText) const {
  const std::wstring& file = uiTextFile.empty() ? englishTextFile : uiTextFile;
  if (file.empty() || section.empty() || key.empty()) return std::wstring(defaultText);
  std::wstring value = fw::IniFile::ReadString(file, section, key, defaultText, kRazBufferChars);
  // A value equal to the default may be stored or may stand for a missing key. A second read with
  // a changed default tells them apart: for "Save", getting "Save_" back means the key is missing
  // and the English file is asked, while "Save" means it is really stored.
  if (value == defaultText && file != englishTextFile) {
    const std::wstring probe = std::wstring(defaultText) + L"_";
    if (fw::IniFile::ReadString(file, section, key, probe, kRazBufferChars) == probe) {
      value = fw::IniFile::ReadString(englishTextFile, section, key, defaultText, kRazBufferChars);
    }
  }
  if (value.empty()) return std::wstring(defaultText);
  return fw::ReplaceAll(std::move(value), L"\\n", L"\r\n");
}

void kGlobalLocale::LoadWorldUnits() {
  struct Row {
    int kind;
    unsigned text;
  };
  static constexpr Row kRows[] = {{4, ids::strings::kUnitWordsInch},
                                  {2, ids::strings::kUnitWordsFoot},
                                  {5, ids::strings::kUnitWordsCentimetre},
                                  {3, ids::strings::kUnitWordsMetre},
                                  {6, ids::strings::kUnitWordsPoint}};
  worldUnits.clear();
  pointUnitNames.clear();
  for (const Row& row : kRows) {
    const std::wstring words = fw::StringTable::Load(row.text);
    if (words.empty()) continue;
    // Each word becomes a unit of its own with the row's kind, so "in|inch" in the first row adds
    // two units of kind 4. Rows and words keep their order in worldUnits.
    for (std::wstring& word : SplitFields(words)) {
      worldUnits.push_back(std::make_shared<kWorldUnit>(std::move(word), row.kind));
    }
  }
  const std::wstring points = fw::StringTable::Load(ids::strings::kUnitWordsPoint);
  if (!points.empty()) pointUnitNames = SplitFields(points);
}

void kGlobalLocale::LoadSpinnerImageList() {
  // Reset first, so that a failure below leaves no images and a count of 0, not those of an
  // earlier load.
  spinnerImageList = SpinnerImageList{};
  // Resources are keyed by text, so the numeric id is looked up as its decimal digits.
  auto bitmap = FindResource(L"bitmaps", std::to_wstring(ids::bitmaps::kSpinner));
  if (!bitmap) {
    KLOG(Log::kErr, kSpinnerScope, "Failed to load bitmap for spinner images");
    return;
  }
  const int frames = CountFrames(*bitmap, SpinnerImageList::kImageWidth);
  if (frames == 0) {
    KLOG(Log::kErr, kSpinnerScope, "Failed to add spinner images to the image list");
    return;
  }
  spinnerImageList.bitmap = std::move(*bitmap);
  spinnerImageList.imageCount = frames;
}

std::wstring kGlobalLocale::GetCreatedUsingText() const {
  // Trailing blanks of the stored text are cut so that exactly one space precedes the product
  // name.
  return fw::TrimRight(GetRazString(L"SystemForm_Text", L"CREATED_USING", L"Created using")) +
         L" " + Self().productName;
}

// Reads the option file directly, with no locale and no English fallback; "One~Two" comes back as
// two lines.
std::wstring GetUIText(std::wstring_view key) {
  return fw::ReplaceAll(fw::IniFile::ReadString(GetProgramFolder() + L"\\opt.ini", L"UIText", key,
                                                L"", kUITextBufferChars),
                        L"~", L"\r\n");
}
