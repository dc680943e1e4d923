// Text handling of the report writers.
#include "vexslide/report/ReportText.h"

#include "fw/core/Text.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RunLog.h"

namespace vex {

namespace {

// Turns stored report text into the pieces the writers work with: parts between separators,
// trimmed name and value pairs and CR LF line breaks, plus the wording of log lines and failures.
// The functions share no state and can be called in any order. The helper here strips only spaces
// and tabs, and gives an empty string for a text that holds nothing else.
std::wstring Trimmed(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(L" \t");
  return std::wstring(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::wstring> SplitAll(std::wstring_view text, std::wstring_view separator) {
  std::vector<std::wstring> parts;
  if (text.empty()) return parts;
  // An empty separator would be found at start again and again without moving on, so the loop
  // below would not end.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::wstring_view::npos;
       at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::vector<TagPair> NameValueLines(std::wstring_view text) {
  std::vector<TagPair> pairs;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view line = text.substr(start, end - start);
    const std::size_t equals = line.find(L'=');
    if (equals != std::wstring_view::npos) {
      pairs.emplace_back(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
    // Must come before the next line, which reads text[end].
    if (end == text.size()) break;
    // CR LF counts as one line end: in "A=1\r\nB=2" the first line ends at 3 and the next starts
    // at 5.
    start = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
  }
  return pairs;
}

std::wstring WithLineEnds(std::wstring_view text) { return ReplaceText(text, L"<br />", L"\r\n"); }

void LogBookmarkWithoutInfo(RunLog& log, const std::wstring& name) {
  log.LogProcessError(L"Bookmark (" + name + L") was found in template.");
  log.LogProcessError(L"No info was found in ini for the above Bookmark....");
}

std::wstring FailureDescription(const std::exception& error) {
  if (const auto* vex = dynamic_cast<const VexError*>(&error)) return vex->Description();
  return fw::Utf8ToWide(error.what());
}

}  // namespace vex
