// RtfText: a bounded plain-text reader of rich text.
#include "foundation/RtfText.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fw/core/Text.h"

namespace {

constexpr int kDefaultCodePage = 1252;
constexpr std::size_t kMaxWordLetters = 32;
constexpr std::size_t kMaxParamDigits = 10;

// Destinations whose text is not part of the document's plain text.
constexpr std::wstring_view kSkippedDestinations[] = {
    // clang-format off
    L"fonttbl", L"colortbl", L"stylesheet", L"info", L"pict", L"object", L"objdata", L"header",
    L"headerl", L"headerr", L"headerf", L"footer", L"footerl", L"footerr", L"footerf", L"footnote",
    L"fldinst", L"listtable", L"listoverridetable", L"rsidtbl", L"revtbl", L"filetbl",
    L"generator", L"themedata", L"colorschememapping", L"latentstyles", L"datastore", L"xmlnstbl",
    L"pntext", L"listtext", L"shp", L"nonshppict", L"userprops", L"docvar", L"bkmkstart",
    L"bkmkend", L"template", L"private", L"pgdsctbl",
    // clang-format on
};

// Control words that stand for one character.
struct WordChar {
  std::wstring_view word;
  wchar_t character;
};
constexpr std::array<WordChar, 14> kWordChars = {{{L"par", L'\n'},
                                                  {L"line", L'\n'},
                                                  {L"sect", L'\n'},
                                                  {L"page", L'\n'},
                                                  {L"tab", L'\t'},
                                                  {L"emdash", L'\u2014'},
                                                  {L"endash", L'\u2013'},
                                                  {L"emspace", L'\u2003'},
                                                  {L"enspace", L'\u2002'},
                                                  {L"bullet", L'\u2022'},
                                                  {L"lquote", L'\u2018'},
                                                  {L"rquote", L'\u2019'},
                                                  {L"ldblquote", L'\u201C'},
                                                  {L"rdblquote", L'\u201D'}}};

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsSkippedDestination(std::wstring_view word) {
  return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
         std::end(kSkippedDestinations);
}

template <typename Text>
bool StartsWithHeader(const Text& text) {
  static constexpr std::string_view kHeader = "{\\rtf";
  if (text.size() < kHeader.size()) return false;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(
        static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]));
    const auto lower = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (lower != static_cast<std::uint32_t>(kHeader[i])) return false;
  }
  return true;
}

// The reader over one rich text. In byte mode each unit is a byte and units above 0x7F are
// bytes of the code page; otherwise they are characters.
class Reader {
 public:
  Reader(std::wstring_view text, bool bytes) : text_(text), bytes_(bytes) {}

  std::wstring Run() {
    while (pos_ < text_.size()) {
      const wchar_t c = text_[pos_++];
      if (c == L'{') {
        OpenGroup();
      } else if (c == L'}') {
        if (!CloseGroup()) break;
      } else if (c == L'\\') {
        ControlWord();
      } else if (c == L'\r' || c == L'\n' || (c < 0x20 && c != L'\t')) {
        // Line breaks of the source and control characters carry nothing.
      } else if (bytes_ && c > 0x7F) {
        Byte(static_cast<char>(c));
      } else {
        Char(c);
      }
    }
    FlushBytes();
    FlushSurrogate();
    return out_;
  }

 private:
  struct Group {
    bool skip = false;
    int unicodeSkip = 1;
  };

  Group& Top() { return groups_.empty() ? outside_ : groups_.back(); }
  bool Skipping() { return Top().skip; }

  void OpenGroup() {
    FlushBytes();
    pendingSkip_ = 0;
    ignorable_ = false;
    if (groups_.size() >= RtfText::kMaxDepth) {
      ++overflow_;
      return;
    }
    const Group inner = Top();
    groups_.push_back(inner);
  }

  // False when the outermost group closed: the document ends there.
  bool CloseGroup() {
    FlushBytes();
    pendingSkip_ = 0;
    ignorable_ = false;
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    if (!groups_.empty()) groups_.pop_back();
    return !groups_.empty();
  }

  // One unit of the text after a "\u" counts against its skip count.
  bool ConsumedBySkip() {
    if (pendingSkip_ <= 0) return false;
    --pendingSkip_;
    return true;
  }

  void ControlWord() {
    if (pos_ >= text_.size()) return;
    const wchar_t first = text_[pos_];
    if (!IsLetter(first)) {
      ++pos_;
      ControlSymbol(first);
      return;
    }
    std::wstring word;
    while (pos_ < text_.size() && IsLetter(text_[pos_])) {
      if (word.size() < kMaxWordLetters) word += text_[pos_];
      ++pos_;
    }
    bool hasParam = false;
    bool negative = false;
    std::int64_t param = 0;
    if (pos_ < text_.size() && text_[pos_] == L'-' && pos_ + 1 < text_.size() &&
        IsDigit(text_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      if (digits++ < kMaxParamDigits) param = param * 10 + (text_[pos_] - L'0');
      hasParam = true;
      ++pos_;
    }
    if (negative) param = -param;
    param = std::clamp<std::int64_t>(param, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    if (pos_ < text_.size() && text_[pos_] == L' ') ++pos_;
    Word(word, hasParam, static_cast<int>(param));
  }

  void Word(const std::wstring& word, bool hasParam, int param) {
    const bool ignorable = ignorable_;
    ignorable_ = false;
    if (word == L"bin") {
      // Binary data: the parameter's count of units follows and is never text.
      FlushBytes();
      const std::size_t count = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
      pos_ += std::min(count, text_.size() - pos_);
      return;
    }
    if (groups_.size() >= 2 && (ignorable || IsSkippedDestination(word))) {
      Top().skip = true;
      return;
    }
    if (word == L"ansicpg") {
      FlushBytes();
      codePage_ = hasParam && param > 0 ? param : kDefaultCodePage;
      return;
    }
    if (word == L"uc") {
      Top().unicodeSkip = hasParam ? std::max(param, 0) : 1;
      return;
    }
    if (ConsumedBySkip() || Skipping()) return;
    if (word == L"u") {
      if (!hasParam) return;
      FlushBytes();
      // A signed 16-bit unit; anything else is no character.
      Unicode(param < -32768 || param > 65535 ? 0xFFFD : (param < 0 ? param + 65536 : param));
      pendingSkip_ = Top().unicodeSkip;
      return;
    }
    for (const WordChar& entry : kWordChars) {
      if (entry.word == word) {
        Char(entry.character);
        return;
      }
    }
  }

  void ControlSymbol(wchar_t symbol) {
    if (symbol == L'*') {
      ignorable_ = true;
      return;
    }
    if (symbol == L'\'') {
      const int high = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
      const int low = pos_ + 1 < text_.size() ? HexValue(text_[pos_ + 1]) : -1;
      if (high < 0 || low < 0) return;
      pos_ += 2;
      if (ConsumedBySkip() || Skipping()) return;
      Byte(static_cast<char>(high * 16 + low));
      return;
    }
    if (symbol == L'\r' || symbol == L'\n') {
      if (ConsumedBySkip() || Skipping()) return;
      Char(L'\n');
      return;
    }
    if (ConsumedBySkip() || Skipping()) return;
    switch (symbol) {
      case L'\\':
      case L'{':
      case L'}':
        Char(symbol);
        break;
      case L'~':
        Char(L'\u00A0');
        break;
      case L'_':
        Char(L'\u2011');
        break;
      default:
        break;  // optional hyphen, index marks and unknown symbols show nothing
    }
  }

  void Byte(char byte) {
    if (ConsumedBySkip() || Skipping()) return;
    FlushSurrogate();
    pendingBytes_ += byte;
  }

  void Char(wchar_t c) {
    if (ConsumedBySkip() || Skipping()) return;
    FlushBytes();
    FlushSurrogate();
    out_ += c;
  }

  // A UTF-16 unit of "\u": surrogate halves are joined, lone ones become U+FFFD.
  void Unicode(int unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ != 0) {
        out_ += static_cast<wchar_t>(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate_ = 0;
      } else {
        out_ += L'\uFFFD';
      }
      return;
    }
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
      return;
    }
    out_ += unit == 0 ? L'\uFFFD' : static_cast<wchar_t>(unit);
  }

  void FlushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    out_ += L'\uFFFD';
  }

  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    FlushSurrogate();
    out_ += RtfText::DecodeCodePage(pendingBytes_, codePage_);
    pendingBytes_.clear();
  }

  std::wstring_view text_;
  bool bytes_;
  std::size_t pos_ = 0;
  std::vector<Group> groups_;
  Group outside_;
  std::size_t overflow_ = 0;
  bool ignorable_ = false;
  int pendingSkip_ = 0;
  int codePage_ = kDefaultCodePage;
  int highSurrogate_ = 0;
  std::string pendingBytes_;
  std::wstring out_;
};

// Bytes of any other code page through the C library's converter; no value when it does not
// know the page.
std::optional<std::wstring> DecodeWithIconv(std::string_view bytes, int codePage) {
  const std::string name = codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
  iconv_t converter = iconv_open("UTF-32LE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::wstring out;
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::array<char, 4096> buffer{};
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = buffer.size() - outLeft;
    for (std::size_t i = 0; i + 3 < produced; i += 4) {
      const std::uint32_t value =
          static_cast<std::uint8_t>(buffer[i]) | static_cast<std::uint8_t>(buffer[i + 1]) << 8 |
          static_cast<std::uint8_t>(buffer[i + 2]) << 16 |
          static_cast<std::uint32_t>(static_cast<std::uint8_t>(buffer[i + 3])) << 24;
      out += static_cast<wchar_t>(value);
    }
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // A byte that does not decode, or a sequence cut off at the end.
      out += L'\uFFFD';
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace

namespace RtfText {

bool HasRtfHeader(std::wstring_view text) { return StartsWithHeader(text); }
bool HasRtfHeader(std::string_view bytes) { return StartsWithHeader(bytes); }

std::wstring ToPlainText(std::wstring_view text) {
  text = text.substr(0, std::min(text.size(), kMaxInput));
  if (!HasRtfHeader(text)) return std::wstring(text);
  return Reader(text, false).Run();
}

std::wstring BytesToPlainText(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxInput));
  if (!HasRtfHeader(bytes)) return fw::Cp1252ToWide(bytes);
  std::wstring units(bytes.size(), L'\0');
  std::transform(bytes.begin(), bytes.end(), units.begin(),
                 [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
  return Reader(units, true).Run();
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == L'\r' && start < text.size() && text[start] == L'\n') ++start;
  }
  return lines;
}

std::wstring DecodeCodePage(std::string_view bytes, int codePage) {
  if (codePage != kDefaultCodePage) {
    if (auto decoded = DecodeWithIconv(bytes, codePage)) return *decoded;
  }
  return fw::Cp1252ToWide(bytes);
}

}  // namespace RtfText
