// The mask of a command line's secrets: the values of password options and the password of a
// server option's user part, found in the text as written (percent codes read as their bytes).
#include "cloud/OptionMask.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <utility>
#include <vector>

namespace cloud {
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

// The server option and the prefixes the parser accepts for it: its value may carry a user part
// with a password ("user:secret@host").
bool IsServerName(std::wstring_view name) {
  return std::wstring_view(L"serverid").starts_with(name) ||
         name.find(L"server") != std::wstring_view::npos;
}

// A quote not escaped by an odd number of backslashes (the Windows quoting of Join).
bool IsUnescapedQuote(const std::vector<ViewChar>& view, std::size_t i) {
  if (view[i].c != L'"') return false;
  std::size_t backslashes = 0;
  while (backslashes < i && view[i - 1 - backslashes].c == L'\\') ++backslashes;
  return backslashes % 2 == 0;
}

// A quote that ends a quoted value: unescaped and at the end of its argument. A quote inside a
// word ("ab"cd) only switches the quoting of the argument, which goes on.
bool IsClosingQuote(const std::vector<ViewChar>& view, std::size_t i) {
  return IsUnescapedQuote(view, i) && (i + 1 == view.size() || IsBlank(view[i + 1].c));
}

// A blank followed by the next option ("--") ends an unquoted value.
bool IsOptionBreak(const std::vector<ViewChar>& view, std::size_t i) {
  if (!IsBlank(view[i].c)) return false;
  while (i < view.size() && IsBlank(view[i].c)) ++i;
  return i + 1 < view.size() && view[i].c == L'-' && view[i + 1].c == L'-';
}

enum class OptionKind { kPassword, kServer };

struct OptionValue {
  OptionKind kind;
  std::size_t begin;
  std::size_t end;
};

// The value range of a password or server option starting with the dash at view[at], if there
// is one. The option has one or two dashes; its value follows after "=" or blanks. A value in
// quotes (or an option quoted with its value, "--password=a b") runs to its closing quote; one
// the parser's message quotes ('--passwordx=a b') to the end of the text; any other to the next
// "--" option, so a value with blanks or quotes inside is taken whole.
std::optional<OptionValue> OptionValueAt(const std::vector<ViewChar>& view, std::size_t at) {
  if (view[at].c != L'-') return std::nullopt;
  if (at > 0 && (view[at - 1].c == L'-' || std::iswalnum(view[at - 1].c))) return std::nullopt;
  const wchar_t opener = at > 0 ? view[at - 1].c : L' ';
  std::size_t i = at + 1;
  if (i < view.size() && view[i].c == L'-') ++i;
  if (i >= view.size() || !std::iswalpha(view[i].c)) return std::nullopt;
  std::wstring name;
  for (; i < view.size() && IsNameChar(view[i].c); ++i) {
    name += static_cast<wchar_t>(std::towlower(view[i].c));
  }
  OptionKind kind = OptionKind::kPassword;
  if (IsServerName(name)) {
    kind = OptionKind::kServer;
  } else if (!IsPasswordName(name)) {
    return std::nullopt;
  }
  const bool valueFollows =
      i < view.size() && (view[i].c == L'=' || view[i].c == L'"' || IsBlank(view[i].c));
  if (!valueFollows) return std::nullopt;
  bool equals = false;
  for (; i < view.size() && (IsBlank(view[i].c) || view[i].c == L'='); ++i) {
    if (view[i].c == L'=') equals = true;
  }
  // After blanks alone, a "--" starts the next option, as the parser reads it: no value here.
  if (!equals && i + 1 < view.size() && view[i].c == L'-' && view[i + 1].c == L'-')
    return std::nullopt;
  bool quoted = opener == L'"';
  while (i < view.size() && view[i].c == L'"') {
    quoted = true;
    ++i;
  }
  std::size_t end = i;
  if (opener == L'\'') {
    end = view.size();
  } else {
    while (end < view.size() && !(quoted ? IsClosingQuote(view, end) : IsOptionBreak(view, end)))
      ++end;
  }
  if (end == i) return std::nullopt;
  return OptionValue{kind, i, end};
}

// The password of a server value's user part ("user:secret@host", a scheme before it allowed):
// from the first ":" to the last "@" before the path; without a ":" (a name cleaned of it) the
// whole user part.
std::optional<std::pair<std::size_t, std::size_t>> ServerPasswordIn(
    const std::vector<ViewChar>& view, std::size_t begin, std::size_t end) {
  // A scheme counts only at the start of the value ("https://"), not in text the value swallowed.
  std::size_t start = begin;
  std::size_t letters = begin;
  while (letters < end && (std::iswalnum(view[letters].c) || view[letters].c == L'+' ||
                           view[letters].c == L'-' || view[letters].c == L'.'))
    ++letters;
  if (letters > begin && std::iswalpha(view[begin].c) && letters + 2 < end &&
      view[letters].c == L':' && view[letters + 1].c == L'/' && view[letters + 2].c == L'/')
    start = letters + 3;
  std::size_t stop = start;
  while (stop < end && view[stop].c != L'/' && view[stop].c != L'?' && view[stop].c != L'#') ++stop;
  std::optional<std::size_t> sign;
  for (std::size_t i = start; i < stop; ++i) {
    if (view[i].c == L'@') sign = i;
  }
  if (!sign) return std::nullopt;
  for (std::size_t i = start; i < *sign; ++i) {
    if (view[i].c == L':') {
      if (i + 1 == *sign) return std::nullopt;
      return std::make_pair(i + 1, *sign);
    }
  }
  if (*sign == start) return std::nullopt;
  return std::make_pair(start, *sign);
}

}  // namespace

std::wstring MaskOptionSecrets(std::wstring_view text) {
  const std::vector<ViewChar> view = DecodedView(text);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t at = 0; at < view.size(); ++at) {
    const std::optional<OptionValue> value = OptionValueAt(view, at);
    if (!value) continue;
    if (value->kind == OptionKind::kPassword) {
      ranges.emplace_back(view[value->begin].begin, view[value->end - 1].end);
      at = value->end;
      continue;
    }
    // A server value is looked into as well: options it swallowed have their own secrets.
    if (const auto secret = ServerPasswordIn(view, value->begin, value->end))
      ranges.emplace_back(view[secret->first].begin, view[secret->second - 1].end);
  }
  // Ranges that overlap or touch are masked as one.
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<std::size_t, std::size_t>> merged;
  for (const auto& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  std::wstring masked(text);
  for (auto range = merged.rbegin(); range != merged.rend(); ++range) {
    masked.replace(range->first, range->second - range->first, L"********");
  }
  return masked;
}

}  // namespace cloud
