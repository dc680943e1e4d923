// URL protocols: scheme search, cleansing, percent-decoding, password masking, name cleaning.
#include "app/UrlProtocol.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "foundation/FileUtil.h"
#include "fw/core/Text.h"

namespace {

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsPercentCode(std::wstring_view text, std::size_t i) {
  return i + 2 < text.size() && text[i] == L'%' && HexValue(text[i + 1]) >= 0 &&
         HexValue(text[i + 2]) >= 0;
}

std::wstring DecodeBytes(const std::string& bytes) {
  if (auto strict = fw::Utf8ToWideStrict(bytes)) return *strict;
  return fw::Cp1252ToWide(bytes);
}

void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// One character of the decoded view with the raw range it came from.
struct ViewChar {
  wchar_t c;
  std::size_t begin;
  std::size_t end;
};

std::vector<ViewChar> DecodedView(std::wstring_view text) {
  std::vector<ViewChar> view;
  for (std::size_t i = 0; i < text.size();) {
    if (IsPercentCode(text, i)) {
      const int byte = HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]);
      view.push_back({byte < 0x80 ? static_cast<wchar_t>(byte) : L'\x1A', i, i + 3});
      i += 3;
    } else {
      view.push_back({text[i], i, i + 1});
      ++i;
    }
  }
  return view;
}

bool IsNameChar(wchar_t c) { return std::iswalnum(c) || c == L'_' || c == L'-'; }

// The password option, the prefixes of it the parser accepts, and misspellings such as
// "passwd", "pasword" or "passwordx": all are masked, so a typo never shows the secret.
bool IsPasswordName(std::wstring_view name) {
  return name.rfind(L"pa", 0) == 0 || name.find(L"pass") != std::wstring_view::npos ||
         name.find(L"pw") != std::wstring_view::npos;
}

// A quote that ends a value: not escaped by a backslash (the Windows quoting of Join).
bool IsClosingQuote(const std::vector<ViewChar>& view, std::size_t i) {
  return view[i].c == L'"' && (i == 0 || view[i - 1].c != L'\\');
}

// A blank followed by the next option ("--") ends an unquoted value.
bool IsOptionBreak(const std::vector<ViewChar>& view, std::size_t i) {
  if (!IsBlank(view[i].c)) return false;
  while (i < view.size() && IsBlank(view[i].c)) ++i;
  return i + 1 < view.size() && view[i].c == L'-' && view[i + 1].c == L'-';
}

// The value range of a password option starting with the dash at view[at], if there is one. The
// option has one or two dashes; its value follows after "=" or blanks and runs, when quoted, to
// the closing quote, else to the end of its argument or the next "--" option, so a value with
// blanks is taken whole.
std::optional<std::pair<std::size_t, std::size_t>> PasswordValueAt(
    const std::vector<ViewChar>& view, std::size_t at) {
  if (view[at].c != L'-') return std::nullopt;
  if (at > 0 && (view[at - 1].c == L'-' || std::iswalnum(view[at - 1].c))) return std::nullopt;
  std::size_t i = at + 1;
  if (i < view.size() && view[i].c == L'-') ++i;
  if (i >= view.size() || !std::iswalpha(view[i].c)) return std::nullopt;
  std::wstring name;
  for (; i < view.size() && IsNameChar(view[i].c); ++i) {
    name += static_cast<wchar_t>(std::towlower(view[i].c));
  }
  if (!IsPasswordName(name)) return std::nullopt;
  const bool valueFollows =
      i < view.size() && (view[i].c == L'=' || view[i].c == L'"' || IsBlank(view[i].c));
  if (!valueFollows) return std::nullopt;
  while (i < view.size() && (IsBlank(view[i].c) || view[i].c == L'=')) ++i;
  bool quoted = false;
  while (i < view.size() && view[i].c == L'"') {
    quoted = true;
    ++i;
  }
  std::size_t end = i;
  while (end < view.size() && !IsClosingQuote(view, end) && (quoted || !IsOptionBreak(view, end)))
    ++end;
  if (end == i) return std::nullopt;
  return std::make_pair(i, end);
}

}  // namespace

const std::vector<std::wstring>& UrlProtocol::Schemes() {
  static const std::vector<std::wstring> schemes = {
      L"dravelindesktop://", L"kolve://",   L"gth://",   L"kvdraw://",
      L"embrix://",          L"visquel://", L"ostrel://"};
  return schemes;
}

std::optional<UrlProtocol::Found> UrlProtocol::FindScheme(std::wstring_view commandLine) {
  for (const std::wstring& scheme : Schemes()) {
    const std::size_t at = commandLine.find(scheme);
    if (at != std::wstring_view::npos) return Found{scheme, at};
  }
  return std::nullopt;
}

bool UrlProtocol::StartsWithScheme(std::wstring_view argument) {
  return std::any_of(Schemes().begin(), Schemes().end(), [argument](const std::wstring& scheme) {
    return argument.rfind(scheme, 0) == 0;
  });
}

std::wstring UrlProtocol::Cleanse(std::wstring_view commandLine, const Found& found,
                                  std::wstring& firstArg, Codes codes) {
  const std::size_t start = found.position + found.scheme.size() + 1;
  std::wstring text(start < commandLine.size() ? commandLine.substr(start) : std::wstring_view());
  const std::size_t dashes = text.find(L"--");
  if (dashes != std::wstring::npos && dashes > 0) text.erase(0, dashes);
  const std::size_t blank = text.find(L' ');
  if (blank != std::wstring::npos) firstArg = text.substr(0, blank + 1);
  if (codes == Codes::kEncoded) text = PercentDecode(text);
  ReplaceAll(text, L"\"\"", L"");
  text = fw::Trim(text);
  text.erase(0, std::min(text.find_first_not_of(L'"'), text.size()));
  while (!text.empty() && text.back() == L'"') text.pop_back();
  text = fw::Trim(text);
  if (!text.empty() && text.back() != L'"') text += L'"';
  return text;
}

std::wstring UrlProtocol::PercentDecode(std::wstring_view text) {
  std::wstring out;
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    if (IsPercentCode(text, i)) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
      continue;
    }
    if (!bytes.empty()) out += DecodeBytes(std::exchange(bytes, {}));
    out += text[i++];
  }
  if (!bytes.empty()) out += DecodeBytes(bytes);
  return out;
}

std::wstring UrlProtocol::MaskPassword(std::wstring_view text) {
  const std::vector<ViewChar> view = DecodedView(text);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t at = 0; at < view.size(); ++at) {
    if (auto value = PasswordValueAt(view, at)) {
      ranges.emplace_back(view[value->first].begin, view[value->second - 1].end);
      at = value->second;
    }
  }
  std::wstring masked(text);
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    masked.replace(range->first, range->second - range->first, L"********");
  }
  return masked;
}

bool UrlProtocol::CleanLocalFileName(std::wstring& name) {
  std::wstring cleaned = name;
  if (!FileUtil::IsValidFileName(cleaned)) return false;
  if (cleaned == L"." || cleaned == L"..") return false;
  name = std::move(cleaned);
  return true;
}

bool UrlProtocol::IsDirectlyInFolder(std::wstring_view folder, std::wstring_view path) {
  const std::wstring parent = FileUtil::GetParentPath(path);
  const std::wstring name = FileUtil::GetFileName(path);
  std::wstring base(folder);
  std::replace(base.begin(), base.end(), L'/', L'\\');
  while (base.size() > 1 && base.back() == L'\\') base.pop_back();
  return !name.empty() && name != L"." && name != L".." && parent == base;
}
