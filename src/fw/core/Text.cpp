// Text conversions between UTF-8, UTF-16, Windows-1252 and wide text.
#include "fw/core/Text.h"

#include <clocale>
#include <cwctype>

#include <locale.h>
#include <wctype.h>

namespace fw {
namespace {

// Converts text between byte encodings and wide strings that hold one code point per wchar_t, and
// compares, trims and replaces in wide text. The UTF-8 readers share DecodeUtf8 and differ only in
// how they treat an invalid sequence: replace it, reject the text or escape the byte. AppendUtf8
// is the matching writer. Case and white-space tests go through one locale object made on first
// use, with a cached table for lowering ASCII.
constexpr char32_t kReplacement = 0xFFFD;
// A file-name byte that is not UTF-8 is kept as this value plus the byte (a lone low surrogate).
constexpr char32_t kByteEscape = 0xDC00;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one UTF-8 sequence at text[i]; advances i. No value on an invalid sequence
// (i then points past the first bad byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& i) {
  // The caller must pass i inside the text. Every path moves i forward by at least one byte, which
  // is what ends the callers' loops.
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this sequence length; anything below it is an overlong
  // form.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  size_t j = i + 1;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= text.size()) {
      i = j;
      return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(text[j]);
    if ((b & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so it is decoded next: C3 41 gives one
      // invalid result and then "A".
      i = j;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i = j;
  // Here i is already past the whole sequence. C0 80 decodes to 0, below the minimum 0x80, and is
  // refused as overlong.
  if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) return std::nullopt;
  return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
  // U+FFFD is below 0x10000, so a replaced value takes the three-byte branch. That branch turns
  // U+20AC into E2 82 AC.
  if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Case and class tables of the UTF-8 C locale, whatever locale the process runs under.
locale_t UnicodeLocale() {
  static const locale_t loc = [] {
    // If the C.UTF-8 locale cannot be made, a copy of the global locale at the first call is used.
    // The object is kept for the life of the process and not freed.
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : duplocale(LC_GLOBAL_LOCALE);
  }();
  return loc;
}

wchar_t Upper(wchar_t c) {
  return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), UnicodeLocale()));
}
wchar_t Lower(wchar_t c) {
  return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), UnicodeLocale()));
}

// Lower() of the ASCII characters, looked up once.
struct AsciiLower {
  AsciiLower() {
    for (wchar_t c = 0; c < 0x80; ++c) table[c] = Lower(c);
  }
  wchar_t table[0x80];
};

const wchar_t* AsciiLowerTable() {
  static const AsciiLower ascii;
  return ascii.table;
}

wchar_t LowerWith(const wchar_t* ascii, wchar_t c) {
  // The test for c >= 0 matters where wchar_t is signed, since a negative value would index before
  // the table.
  return c >= 0 && c < 0x80 ? ascii[c] : Lower(c);
}

// U+00A0 and U+FEFF count as space whatever the C library says, so trimming also removes a leading
// byte-order mark.
bool IsSpace(wchar_t c) {
  return iswspace_l(static_cast<wint_t>(c), UnicodeLocale()) || c == 0xA0 || c == 0xFEFF;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) {
  // The ASCII run at the start is copied in one go.
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  std::wstring out(i, L'\0');
  for (size_t k = 0; k < i; ++k) out[k] = static_cast<wchar_t>(text[k]);
  if (i == text.size()) return out;
  // Enough for the whole result, as each character uses up at least one byte.
  out.reserve(text.size());
  while (i < text.size()) {
    auto c = DecodeUtf8(text, i);
    out.push_back(static_cast<wchar_t>(c ? *c : kReplacement));
  }
  return out;
}

std::optional<std::wstring> Utf8ToWideStrict(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto c = DecodeUtf8(text, i);
    if (!c) return std::nullopt;
    out.push_back(static_cast<wchar_t>(*c));
  }
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  // The ASCII run at the start is copied in one pass.
  std::string out(text.size(), '\0');
  std::size_t ascii = 0;
  for (; ascii < text.size() && static_cast<char32_t>(text[ascii]) < 0x80; ++ascii) {
    out[ascii] = static_cast<char>(text[ascii]);
  }
  if (ascii == text.size()) return out;
  // Cuts off the unused zero bytes, so that the encoded rest follows directly after the ASCII run.
  out.resize(ascii);
  for (wchar_t w : text.substr(ascii)) AppendUtf8(out, static_cast<char32_t>(w));
  return out;
}

// ASCII bytes always decode, so an escaped byte is 0x80 or above. The bytes ED A0 80, an encoded
// surrogate, become U+DCED U+DCA0 U+DC80, three escapes that WideToFileName turns back into the
// same bytes.
std::wstring FileNameToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t start = i;
    if (auto c = DecodeUtf8(bytes, i)) {
      out.push_back(static_cast<wchar_t>(*c));
    } else {
      // Only the first byte is escaped; decoding goes on with the byte after it.
      out.push_back(static_cast<wchar_t>(kByteEscape + static_cast<unsigned char>(bytes[start])));
      i = start + 1;
    }
  }
  return out;
}

std::string WideToFileName(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    // Only the values FileNameToWide can produce are turned back. U+DC2F, for instance, becomes
    // U+FFFD and not a "/" in the name.
    if (c >= kByteEscape + 0x80 && c <= kByteEscape + 0xFF) {
      out.push_back(static_cast<char>(c - kByteEscape));
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::wstring Utf16ToWide(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsSurrogate(c)) {
      c = kReplacement;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    auto c = static_cast<char32_t>(w);
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c >= 0x10000) {
      // With the offset gone 20 bits remain, ten for each half: 0x1F600 leaves 0xF600, which gives
      // D83D and DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::wstring Utf16LeBytesToWide(std::string_view bytes) {
  // One pass over the bytes, with the pairing rules of Utf16ToWide.
  const auto unit = [&bytes](size_t i) {
    // The casts to unsigned char prevent sign extension, which would fill the upper bits for bytes
    // from 0x80 on. The bytes AC 20 give 0x20AC.
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  };
  const size_t count = bytes.size() / 2;
  std::wstring out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (IsSurrogate(c)) {
      c = kReplacement;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

std::string WideToUtf16LeBytes(std::wstring_view text) {
  const std::u16string units = WideToUtf16(text);
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

std::wstring Cp1252ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0) {
      const char16_t m = kCp1252High[b - 0x80];
      // Unassigned bytes map to the C1 control of the same value, as Windows does.
      out.push_back(static_cast<wchar_t>(m ? m : b));
    } else {
      out.push_back(static_cast<wchar_t>(b));
    }
  }
  return out;
}

std::string WideToCp1252(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k) {
      // The second test reverses the control mapping of Cp1252ToWide: U+0081 goes back to byte
      // 0x81. U+0080 becomes "?", because its slot is assigned to another character.
      if ((kCp1252High[k] != 0 && kCp1252High[k] == c) || (kCp1252High[k] == 0 && c == 0x80u + k)) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

std::wstring ToUpper(std::wstring_view text) {
  std::wstring out(text);
  // Characters are mapped one to one, so the length never changes and a letter whose capital form
  // is two letters is not expanded.
  for (auto& c : out) c = Upper(c);
  return out;
}

std::wstring ToLower(std::wstring_view text) {
  std::wstring out(text);
  const wchar_t* ascii = AsciiLowerTable();
  for (auto& c : out) c = LowerWith(ascii, c);
  return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  // Lowering keeps the length, so texts of different lengths cannot match.
  if (a.size() != b.size()) return false;
  const wchar_t* ascii = AsciiLowerTable();
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && LowerWith(ascii, a[i]) != LowerWith(ascii, b[i])) return false;
  }
  return true;
}

std::wstring TrimLeft(std::wstring_view text) {
  size_t b = 0;
  while (b < text.size() && IsSpace(text[b])) ++b;
  return std::wstring(text.substr(b));
}

std::wstring TrimRight(std::wstring_view text) {
  size_t e = text.size();
  while (e > 0 && IsSpace(text[e - 1])) --e;
  return std::wstring(text.substr(0, e));
}

// The temporary from TrimRight lives until the full expression ends, so the view TrimLeft reads
// stays valid.
std::wstring Trim(std::wstring_view text) { return TrimLeft(TrimRight(text)); }

// The result points into the caller's characters and must not outlive them. A text of spaces only
// gives an empty view.
std::wstring_view TrimmedView(std::wstring_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
  // An empty from would be found at every position, and the loop would not end.
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Steps over the inserted text, so replacing "a" by "aa" ends and turns "aba" into "aabaa".
    at += to.size();
  }
  return text;
}

}  // namespace fw
