// The Hunspell language dictionary. Words travel to the engine in the dictionary's own encoding:
// UTF-8 directly, any other through iconv.
#include <hunspell/hunspell.hxx>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

#include "foundation/Log.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "spelling/SpellDictionary.h"
#include "spelling/SpellFiles.h"

namespace {

// One direction of an iconv conversion, closed with the object.
class Converter {
 public:
  // iconv_open takes the target encoding first. A pair it does not support gives the value -1, so
  // IsOpen must be true before Convert is called.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes; nothing when the input holds a character the target cannot express
  // or is not valid in the source encoding.
  std::optional<std::string> Convert(const char* data, std::size_t size) const {
    // Returns the descriptor to its initial state, since it is reused from word to word and a
    // conversion that failed midway may have left a shift state behind.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    char buffer[256];
    // Each pass fills at most 256 bytes, and iconv moves in and inLeft past what it consumed.
    // E2BIG only means that the buffer is full: 300 letters going to an 8-bit encoding give 256
    // bytes in the first pass and 44 in the second. Any other error rejects the whole text.
    while (inLeft > 0) {
      char* next = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &in, &inLeft, &next, &outLeft);
      out.append(buffer, static_cast<std::size_t>(next - buffer));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    char* next = buffer;
    std::size_t outLeft = sizeof buffer;
    // A call without input writes the bytes that bring a stateful encoding back to its initial
    // state; for stateless encodings it adds nothing.
    iconv(cd_, nullptr, nullptr, &next, &outLeft);
    out.append(buffer, static_cast<std::size_t>(next - buffer));
    return out;
  }

 private:
  iconv_t cd_;
};

// The native path of a file that must be there and readable; throws fw::FileException with the
// cause otherwise (Hunspell itself would only print a note and load nothing).
std::string RequireReadable(const std::wstring& storedPath) {
  const std::filesystem::path path = spell::FileSystemPath(storedPath);
  std::error_code ec;
  // Opening a folder for reading can succeed on Linux, so the fopen test below would not catch
  // one.
  if (std::filesystem::is_directory(path, ec)) {
    throw fw::FileException(fw::File::kAccessDenied, EISDIR, storedPath,
                            L"Hunspell file is a folder: " + fw::ShownPath(storedPath));
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // Copied at once, because the calls that build the message may change errno.
    const int err = errno;
    throw fw::FileException(fw::File::CauseFromErrno(err), err, storedPath,
                            L"Cannot open Hunspell file: " + fw::ShownPath(storedPath));
  }
  std::fclose(file);
  return path.string();
}

}  // namespace

struct CSpellDictionaryHunspell::Engine {
  Engine(const std::string& affPath, const std::string& dicPath)
      : hunspell(affPath.c_str(), dicPath.c_str()) {
    const std::string& encoding = hunspell.get_dict_encoding();
    utf8 = encoding.empty() || encoding == "UTF-8" || encoding == "utf-8";
    if (!utf8) {
      // "WCHAR_T" is iconv's name for the native wchar_t, which lets Encode and Decode pass wide
      // strings as plain bytes. Both directions must open; otherwise the constructor throws and no
      // engine comes into being.
      toDictionary.emplace(encoding.c_str(), "WCHAR_T");
      fromDictionary.emplace("WCHAR_T", encoding.c_str());
      if (!toDictionary->IsOpen() || !fromDictionary->IsOpen()) {
        throw fw::Exception(L"Unsupported Hunspell dictionary encoding: " +
                            fw::Utf8ToWide(encoding));
      }
    }
  }

  // The word in the dictionary's encoding, in a buffer kept for the next word; nothing when
  // the encoding cannot hold it.
  [[nodiscard]] const std::string* Encode(const std::wstring& word) const {
    // The answer points into the shared buffer and holds only until the next Encode, so callers
    // use it at once. For the same reason one engine must not serve two threads at the same time.
    if (utf8) {
      AppendUtf8(word, buffer);
      return &buffer;
    }
    std::optional<std::string> converted = toDictionary->Convert(
        reinterpret_cast<const char*>(word.data()), word.size() * sizeof(wchar_t));
    if (!converted) return nullptr;
    buffer = std::move(*converted);
    return &buffer;
  }

  // UTF-8 as fw::WideToUtf8 writes it (a lone surrogate or a value past U+10FFFF becomes
  // U+FFFD), without a new string for every word.
  static void AppendUtf8(const std::wstring& word, std::string& out) {
    out.clear();
    for (const wchar_t wc : word) {
      char32_t c = static_cast<char32_t>(wc);
      if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
      // The ranges choose one to four bytes: U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC and
      // U+1F600 becomes F0 9F 98 80.
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }

  [[nodiscard]] std::wstring Decode(const std::string& text) const {
    if (utf8) return fw::Utf8ToWide(text);
    const std::optional<std::string> wide = fromDictionary->Convert(text.data(), text.size());
    // Text that is not valid in the dictionary's encoding decodes to an empty string.
    if (!wide) return {};
    // The converted bytes are wchar_t values already; with a 4-byte wchar_t, 12 bytes make 3
    // characters.
    return std::wstring(reinterpret_cast<const wchar_t*>(wide->data()),
                        wide->size() / sizeof(wchar_t));
  }

  // Mutable because Hunspell's spell and suggest are not const, while HasWord and Suggest are.
  mutable Hunspell hunspell;
  // When true, both converters below stay empty, so they may be dereferenced only when this is
  // false.
  bool utf8 = true;
  std::optional<Converter> toDictionary;
  std::optional<Converter> fromDictionary;
  mutable std::string buffer;
};

FW_IMPLEMENT_DYNAMIC(CSpellDictionaryHunspell, CSpellDictionary)

CSpellDictionaryHunspell::CSpellDictionaryHunspell() = default;
// Defined here because destroying the unique_ptr needs the complete Engine type, which the header
// only declares.
CSpellDictionaryHunspell::~CSpellDictionaryHunspell() = default;

void CSpellDictionaryHunspell::Initialize(const std::wstring& path) {
  if (path.empty()) return;
  // Stored before loading, so Path answers the requested file even when the load fails.
  path_ = path;
  const std::size_t dot = path.rfind(L'.');
  // "dic\en_US.dic" gives "dic\en_US.aff"; a path without a dot just gets ".aff" appended.
  const std::wstring affPath = (dot == std::wstring::npos ? path : path.substr(0, dot)) + L".aff";
  // The old engine goes before anything can throw, so a failed load never leaves the previous
  // language answering.
  engine_.reset();
  try {
    const std::string dicNative = RequireReadable(path);
    const std::string affNative = RequireReadable(affPath);
    engine_ = std::make_unique<Engine>(affNative, dicNative);
  } catch (const fw::Exception& e) {
    engine_.reset();
    KLOG(Log::kExc, "CSpellDictionaryHunspell::Initialize",
         "FAILURE loading Hunspell dictionary " << fw::ShownPath(path) << ": " << e.ErrorMessage());
    // A bare throw passes on the original exception with its own type, such as fw::FileException.
    throw;
  } catch (const std::exception& e) {
    engine_.reset();
    KLOG(Log::kExc, "CSpellDictionaryHunspell::Initialize",
         "FAILURE loading Hunspell dictionary " << fw::ShownPath(path) << ": " << e.what());
    throw;
  } catch (...) {
    engine_.reset();
    KLOG(Log::kExc, "CSpellDictionaryHunspell::Initialize",
         "FAILURE loading Hunspell dictionary " << fw::ShownPath(path));
    throw;
  }
}

bool CSpellDictionaryHunspell::IsLoaded() const { return engine_ != nullptr; }

bool CSpellDictionaryHunspell::HasWord(const std::wstring& word) const {
  // Without an engine every word counts as correct, so a missing dictionary marks nothing as
  // misspelled.
  if (!engine_) return true;
  const std::string* encoded = engine_->Encode(word);
  // A word the encoding cannot hold counts as misspelled, for example a Cyrillic word asked of an
  // ISO 8859-1 dictionary.
  return encoded != nullptr && engine_->hunspell.spell(*encoded);
}

void CSpellDictionaryHunspell::Suggest(const std::wstring& word,
                                       std::vector<std::wstring>& list) const {
  // Cleared before the early returns, so the list never keeps suggestions for an earlier word.
  list.clear();
  if (!engine_) return;
  const std::string* encoded = engine_->Encode(word);
  if (encoded == nullptr) return;
  for (const std::string& suggestion : engine_->hunspell.suggest(*encoded)) {
    list.push_back(engine_->Decode(suggestion));
  }
}
