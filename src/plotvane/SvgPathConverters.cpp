// The grammars of the unit post-pass: number lists (and the root view box), path data and
// transform lists. A blank is the space character; every length or coordinate goes through
// ConvertLengthValue, angles, arc flags and matrix coefficients are copied as written.
#include <string>
#include <string_view>
#include <vector>

#include "plotvane/SvgUnitConverter.h"

namespace plotvane {
namespace {

constexpr wchar_t kBlank = L' ';

std::wstring_view TrimLeft(std::wstring_view text, std::wstring_view set = L" ") {
  const std::size_t first = text.find_first_not_of(set);
  return first == std::wstring_view::npos ? std::wstring_view() : text.substr(first);
}

std::wstring_view TrimRight(std::wstring_view text, std::wstring_view set = L" ") {
  const std::size_t last = text.find_last_not_of(set);
  return last == std::wstring_view::npos ? std::wstring_view() : text.substr(0, last + 1);
}

std::wstring_view Trim(std::wstring_view text, std::wstring_view set = L" ") {
  return TrimRight(TrimLeft(text, set), set);
}

// Commas to blanks (optionally) and every run of blanks to one; the ends stay.
std::wstring Collapsed(std::wstring_view text, bool commasToBlanks) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (commasToBlanks && c == L',') c = kBlank;
    if (c == kBlank && !out.empty() && out.back() == kBlank) continue;
    out += c;
  }
  return out;
}

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

bool IsPathCommand(wchar_t c) {
  return c != L'\0' &&
         std::wstring_view(L"MLHVCSQTAZ").find(AsciiUpper(c)) != std::wstring_view::npos;
}

// The tokens of a list without commas and without runs of blanks, as views into it; a blank at
// either end makes an empty token. No tokens when the list holds nothing but blanks.
void SplitAtBlanks(std::wstring_view list, std::vector<std::wstring_view>& tokens) {
  tokens.clear();
  if (list.find_first_not_of(kBlank) == std::wstring_view::npos) return;
  while (true) {
    const std::size_t blank = list.find(kBlank);
    tokens.push_back(list.substr(0, blank));
    if (blank == std::wstring_view::npos) return;
    list.remove_prefix(blank + 1);
  }
}

// A number list split in place: work receives the list with commas as blanks and runs of
// blanks collapsed, tokens view into it. Answers the output separator.
wchar_t SplitList(std::wstring_view text, std::wstring& work,
                  std::vector<std::wstring_view>& tokens) {
  const bool commas = text.find(L',') != std::wstring_view::npos;
  work = Collapsed(text, commas);
  SplitAtBlanks(work, tokens);
  return commas ? L',' : kBlank;
}

// The segments of path data (SplitPathSegments), as views into it.
template <typename Visit>
void ForEachPathSegment(std::wstring_view text, Visit visit) {
  while (!text.empty()) {
    std::size_t next = 1;
    while (next < text.size() && !IsPathCommand(text[next])) ++next;
    if (next == text.size()) {
      visit(text);
      return;
    }
    visit(next == 1 ? text.substr(0, 1) : TrimRight(text.substr(0, next)));
    text = TrimLeft(text.substr(next));
  }
}

// The text begins with the ASCII name, ignoring case.
bool StartsWithName(std::wstring_view text, std::wstring_view name) {
  if (text.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = text[i];
    if (AsciiUpper(c) != AsciiUpper(name[i])) return false;
  }
  return true;
}

struct PathContext {
  const SvgUnitConverter& converter;
  std::wstring& out;
  std::vector<std::wstring_view>* tokens = nullptr;  // reused by the path segments
};

void AppendPoint(const PathContext& ctx, std::wstring_view x, std::wstring_view y) {
  ctx.out += ConvertLengthValue(ctx.converter, x);
  ctx.out += L',';
  ctx.out += ConvertLengthValue(ctx.converter, y);
  ctx.out += kBlank;
}

// One segment of prepared path data (no commas, no runs of blanks): its command letter and its
// numbers in the fixed form, or nothing when the count of numbers does not fit the command (or
// the segment starts with no command).
void ConvertPathSegment(const PathContext& ctx, std::wstring_view segment) {
  segment = Trim(segment);
  if (segment.empty()) return;
  const wchar_t command = segment.front();
  std::vector<std::wstring_view>& tokens = *ctx.tokens;
  SplitAtBlanks(TrimLeft(segment.substr(1)), tokens);
  const std::size_t count = tokens.size();
  const wchar_t kind = AsciiUpper(command);
  if (kind == L'Z') {
    ctx.out += command;
    ctx.out += kBlank;
  } else if (kind == L'H' || kind == L'V') {
    ctx.out += command;
    for (const std::wstring_view token : tokens) {
      ctx.out += ConvertLengthValue(ctx.converter, token);
      ctx.out += kBlank;
    }
  } else if (kind == L'A') {
    if (count % 7 != 0) return;
    ctx.out += command;
    for (std::size_t i = 0; i < count; i += 7) {
      AppendPoint(ctx, tokens[i], tokens[i + 1]);
      for (std::size_t k = i + 2; k < i + 5; ++k) {  // rotation and the two flags
        ctx.out += tokens[k];
        ctx.out += kBlank;
      }
      AppendPoint(ctx, tokens[i + 5], tokens[i + 6]);
    }
  } else if (IsPathCommand(kind)) {
    // Pairs: M, L, Q, S, T; C in groups of three pairs.
    if (count % (kind == L'C' ? 6 : 2) != 0) return;
    ctx.out += command;
    for (std::size_t i = 0; i < count; i += 2) AppendPoint(ctx, tokens[i], tokens[i + 1]);
  }
}

// The numbers between the item's first "(" and first ")", the empty tokens that blanks next to
// a parenthesis make left out; false unless "(" stands after the name and before ")".
bool ItemArguments(std::wstring_view item, SvgNumberList& arguments) {
  const std::size_t open = item.find(L'(');
  const std::size_t close = item.find(L')');
  if (open == std::wstring_view::npos || close == std::wstring_view::npos || open == 0 ||
      open > close) {
    return false;
  }
  arguments = SplitNumberList(item.substr(open + 1, close - open - 1));
  std::erase_if(arguments.tokens, [](const std::wstring& token) { return token.empty(); });
  return true;
}

std::wstring ConvertMatrixItem(const SvgUnitConverter& converter, std::wstring_view item) {
  SvgNumberList args;
  if (!ItemArguments(item, args) || args.tokens.size() != 6) return std::wstring(item);
  std::wstring out = L"matrix(";
  for (std::size_t i = 0; i < 4; ++i) {
    out += args.tokens[i];
    out += args.separator;
  }
  out += ConvertLengthValue(converter, args.tokens[4]);
  out += args.separator;
  out += ConvertLengthValue(converter, args.tokens[5]);
  out += L')';
  return out;
}

std::wstring ConvertRotateItem(const SvgUnitConverter& converter, std::wstring_view item) {
  SvgNumberList args;
  if (!ItemArguments(item, args) || args.tokens.size() != 3) return std::wstring(item);
  return L"rotate(" + args.tokens[0] + L" " + ConvertLengthValue(converter, args.tokens[1]) + L"," +
         ConvertLengthValue(converter, args.tokens[2]) + L")";
}

std::wstring ConvertTranslateItem(const SvgUnitConverter& converter, std::wstring_view item) {
  SvgNumberList args;
  if (!ItemArguments(item, args) || args.tokens.size() != 2) return std::wstring(item);
  return L"translate(" + ConvertLengthValue(converter, args.tokens[0]) + L"," +
         ConvertLengthValue(converter, args.tokens[1]) + L")";
}

// Appends the rewritten item, after ", " when the output already holds one.
void ConvertTransformItem(const PathContext& ctx, std::wstring_view item) {
  std::wstring result;
  if (StartsWithName(item, L"matrix")) {
    result = ConvertMatrixItem(ctx.converter, item);
  } else if (StartsWithName(item, L"rotate")) {
    result = ConvertRotateItem(ctx.converter, item);
  } else if (StartsWithName(item, L"translate")) {
    result = ConvertTranslateItem(ctx.converter, item);
  } else {
    result = item;
  }
  if (result.empty()) return;
  if (!ctx.out.empty()) ctx.out += L", ";
  ctx.out += result;
}

}  // namespace

SvgNumberList SplitNumberList(std::wstring_view text) {
  std::wstring work;
  std::vector<std::wstring_view> tokens;
  SvgNumberList list;
  list.separator = SplitList(text, work, tokens);
  list.tokens.assign(tokens.begin(), tokens.end());
  return list;
}

std::wstring ConvertNumberListValue(const SvgUnitConverter& converter, std::wstring_view value) {
  std::wstring work;
  std::vector<std::wstring_view> tokens;
  const wchar_t separator = SplitList(value, work, tokens);
  std::wstring out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) out += separator;
    out += ConvertLengthValue(converter, tokens[i]);
  }
  return out;
}

std::wstring ConvertViewBoxValue(const SvgUnitConverter& converter, std::wstring_view value) {
  return ConvertNumberListValue(converter, value);
}

std::vector<std::wstring> SplitPathSegments(std::wstring_view text) {
  std::vector<std::wstring> segments;
  ForEachPathSegment(text,
                     [&segments](std::wstring_view segment) { segments.emplace_back(segment); });
  return segments;
}

std::wstring ConvertPathDataValue(const SvgUnitConverter& converter, std::wstring_view value) {
  const std::wstring work = Collapsed(value, true);
  std::wstring out;
  out.reserve(value.size());
  std::vector<std::wstring_view> tokens;
  const PathContext ctx{converter, out, &tokens};
  ForEachPathSegment(Trim(work),
                     [&ctx](std::wstring_view segment) { ConvertPathSegment(ctx, segment); });
  out.erase(TrimRight(out).size());
  if (!value.empty() && value.back() == kBlank) out += kBlank;
  return out;
}

std::vector<std::wstring> SplitTransformList(std::wstring_view text) {
  std::vector<std::wstring> items;
  // Text after the last ")" is no item.
  for (std::size_t close = text.find(L')'); close != std::wstring_view::npos;
       close = text.find(L')')) {
    items.emplace_back(TrimLeft(text.substr(0, close + 1)));
    text = Trim(text.substr(close + 1), L", ");
  }
  return items;
}

std::wstring ConvertTransformValue(const SvgUnitConverter& converter, std::wstring_view value) {
  std::wstring out;
  const PathContext ctx{converter, out};
  for (const std::wstring& item : SplitTransformList(value)) ConvertTransformItem(ctx, item);
  return out;
}

}  // namespace plotvane
