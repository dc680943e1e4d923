// Escaping, character cleaning and name checks shared by the XML writers.
#include "fw/core/XmlEscape.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "fw/core/Text.h"

namespace fw::xml {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos]; advances pos. Malformed sequences give U+FFFD and
// consume one byte.
char32_t Decode(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  const bool overlong =
      (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return cp;
}

bool IsXmlChar(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Calls visit(cp) for every character XML can carry.
template <typename Visit>
void ForEachXmlChar(std::string_view text, Visit visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = Decode(text, pos);
    if (IsXmlChar(cp)) visit(cp);
  }
}

bool IsNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// For ASCII: letters, '_' and ':' start a name (2); digits, '-' and '.' may follow (1).
constexpr auto kAsciiName = [] {
  std::array<unsigned char, 0x80> kinds{};
  for (int c = 0; c < 0x80; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':') {
      kinds[c] = 2;
    } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      kinds[c] = 1;
    }
  }
  return kinds;
}();

// c < 0x80.
bool IsAsciiNameChar(char32_t c, bool first) { return kAsciiName[c] > (first ? 1 : 0); }

// Bytes that stand for themselves in element text and in attribute values: ASCII characters
// XML carries, except the ones written as references; in attribute values quotes and white
// space other than blanks are escaped too. A table: the runs are most of a document.
enum class PlainSet : unsigned char { kText = 1, kAttrib = 2 };

constexpr auto kPlainKinds = [] {
  std::array<unsigned char, 0x100> kinds{};
  for (int b = 0x20; b < 0x80; ++b) {
    if (b != '&' && b != '<' && b != '>') kinds[b] = b == '"' ? 1 : 3;
  }
  kinds['\t'] = 1;
  kinds['\n'] = 1;
  return kinds;
}();

bool IsPlain(char c, PlainSet set) {
  return (kPlainKinds[static_cast<unsigned char>(c)] & static_cast<unsigned char>(set)) != 0;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = kOnes * 0x80;

// Some byte of the word is the byte given.
constexpr bool HasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// Eight plain bytes: ASCII from the blank on, none of & < > (nor " in attribute values). Tabs
// and line feeds of element text are left to the byte test.
bool IsPlainWord(std::uint64_t word, PlainSet set) {
  if ((word & kHighs) != 0 || ((word - kOnes * 0x20) & ~word & kHighs) != 0) return false;
  return !HasByte(word, '&') && !HasByte(word, '<') && !HasByte(word, '>') &&
         (set != PlainSet::kAttrib || !HasByte(word, '"'));
}

// Appends the run of plain bytes at text[pos] in one go, eight bytes a step while they last;
// advances pos past it.
void AppendPlainRun(std::string& out, std::string_view text, std::size_t& pos, PlainSet set) {
  std::size_t end = pos;
  for (std::uint64_t word = 0; end + sizeof word <= text.size(); end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if (!IsPlainWord(word, set)) break;
  }
  while (end < text.size() && IsPlain(text[end], set)) ++end;
  out.append(text.data() + pos, end - pos);
  pos = end;
}

// Runs of plain bytes are copied as they are; every other character XML can carry goes to
// visit(cp).
template <typename Visit>
void ForEachEscapedChar(std::string& out, std::string_view text, PlainSet set, Visit visit) {
  std::size_t pos = 0;
  while (true) {
    AppendPlainRun(out, text, pos, set);
    if (pos >= text.size()) return;
    const char32_t cp = Decode(text, pos);
    if (IsXmlChar(cp)) visit(cp);
  }
}

}  // namespace

void AppendText(std::string& out, std::string_view text) {
  ForEachEscapedChar(out, text, PlainSet::kText, [&out](char32_t cp) {
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        AppendUtf8(out, cp);
    }
  });
}

void AppendAttribValue(std::string& out, std::string_view value) {
  ForEachEscapedChar(out, value, PlainSet::kAttrib, [&out](char32_t cp) {
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        AppendUtf8(out, cp);
    }
  });
}

void AppendCData(std::string& out, std::string_view text) {
  std::string clean;
  ForEachXmlChar(text, [&clean](char32_t cp) { AppendUtf8(clean, cp); });
  out += "<![CDATA[";
  std::size_t start = 0;
  for (std::size_t end = clean.find("]]>"); end != std::string::npos;
       end = clean.find("]]>", start)) {
    out.append(clean, start, end + 2 - start);
    out += "]]><![CDATA[";
    start = end + 2;
  }
  out.append(clean, start);
  out += "]]>";
}

void AppendComment(std::string& out, std::string_view text) {
  out += "<!--";
  char previous = 0;
  ForEachXmlChar(text, [&](char32_t cp) {
    if (cp == '-' && previous == '-') out += ' ';
    AppendUtf8(out, cp);
    previous = cp == '-' ? '-' : 'x';
  });
  if (previous == '-') out += ' ';
  out += "-->";
}

void AppendAttrib(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendAttribValue(out, value);
  out += '"';
}

bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t pos = 0;
  // A run of ASCII at the start (the whole of the usual name) is checked a byte a step.
  if (static_cast<unsigned char>(name.front()) < 0x80) {
    if (!IsAsciiNameChar(static_cast<unsigned char>(name.front()), true)) return false;
    for (pos = 1; pos < name.size(); ++pos) {
      const auto c = static_cast<unsigned char>(name[pos]);
      if (c >= 0x80) break;
      if (kAsciiName[c] == 0) return false;
    }
  }
  bool first = pos == 0;
  while (pos < name.size()) {
    const std::size_t at = pos;
    const auto lead = static_cast<unsigned char>(name[pos]);
    if (lead < 0x80) {
      if (!IsAsciiNameChar(lead, first)) return false;
      ++pos;
      first = false;
      continue;
    }
    const char32_t cp = Decode(name, pos);
    if (cp == kReplacement && !(name.substr(at, 3) == "\xEF\xBF\xBD")) return false;
    if (first ? !IsNameStart(cp) : !IsNameChar(cp)) return false;
    first = false;
  }
  return true;
}

std::size_t NameLength(const char* name) {
  // ASCII names, the usual ones, are checked as they are measured; the first other byte hands
  // the whole name to the UTF-8 check. The terminator is no name character, so it ends the
  // scan.
  const auto* start = reinterpret_cast<const unsigned char*>(name);
  const auto* at = start;
  if (*at < 0x80) {
    if (!IsAsciiNameChar(*at, true)) return 0;
    ++at;
    while (*at < 0x80 && IsAsciiNameChar(*at, false)) ++at;
    if (*at == '\0') return static_cast<std::size_t>(at - start);
    if (*at < 0x80) return 0;
  }
  const std::string_view whole(name);
  return IsValidName(whole) ? whole.size() : 0;
}

bool IsValidName(std::wstring_view name) {
  if (name.empty()) return false;
  // The first character is checked on its own, so the loop over the rest tests one kind.
  const wchar_t lead = name.front();
  if (lead < 0 || lead >= 0x80) return IsValidName(WideToUtf8(name));
  if (!IsAsciiNameChar(static_cast<char32_t>(lead), true)) return false;
  for (std::size_t at = 1; at < name.size(); ++at) {
    const wchar_t c = name[at];
    if (c < 0 || c >= 0x80) return IsValidName(WideToUtf8(name));
    if (kAsciiName[static_cast<std::size_t>(c)] == 0) return false;
  }
  return true;
}

std::string ResultElement(std::string_view tag, std::string_view name, std::string_view msg) {
  std::string out = "<";
  out += tag;
  AppendAttrib(out, "name", name);
  AppendAttrib(out, "msg", msg);
  out += "/>";
  return out;
}

}  // namespace fw::xml
