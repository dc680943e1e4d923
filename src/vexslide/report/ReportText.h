// Text handling of the report writers: a split at every separator, the "Name=Value" lines a
// report page's shape keeps in its alternative text, the line breaks of stored texts, the log
// lines of a bookmark without a value and the text of a failure.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/store/SlideHelpers.h"

namespace vex {

class RunLog;

// The parts between the separators, empty ones included ("a~" gives "a" and ""); an empty
// text has no parts.
[[nodiscard]] std::vector<std::wstring> SplitAll(std::wstring_view text,
                                                 std::wstring_view separator);
// One pair per line that holds "=": the name before the first "=" and the value after it,
// both without surrounding blanks. Lines end at CR, LF or CR LF; other lines are skipped.
[[nodiscard]] std::vector<TagPair> NameValueLines(std::wstring_view text);
// The stored text with each "<br />" as CR LF.
[[nodiscard]] std::wstring WithLineEnds(std::wstring_view text);
// The two log lines of a template bookmark the form items give no value for.
void LogBookmarkWithoutInfo(RunLog& log, const std::wstring& name);
// A failure's text: a VexError's description, else the exception's message.
[[nodiscard]] std::wstring FailureDescription(const std::exception& error);

}  // namespace vex
