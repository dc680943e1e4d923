// Text splitting of the report writers: a split at every separator, and the "Name=Value" lines
// a report page's shape keeps in its alternative text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexslide/store/SlideHelpers.h"

namespace vex {

// The parts between the separators, empty ones included ("a~" gives "a" and ""); an empty
// text has no parts.
[[nodiscard]] std::vector<std::wstring> SplitAll(std::wstring_view text,
                                                 std::wstring_view separator);
// One pair per line that holds "=": the name before the first "=" and the value after it,
// both without surrounding blanks. Lines end at CR, LF or CR LF; other lines are skipped.
[[nodiscard]] std::vector<TagPair> NameValueLines(std::wstring_view text);

}  // namespace vex
