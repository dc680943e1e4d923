// The photo report: every bookmark of an open report document filled from the job's form
// items (texts, the classification header and footer coloured by level, tables), and one
// photo page per photo whose classification passes the display pattern. The writers fill the
// document and save nothing.
#pragma once

#include <regex>
#include <string_view>

namespace vex {

class FormItemInfoCls;
class ProgressCaption;
class RunLog;

namespace word {
class Document;
class Range;
}  // namespace word

// Fills every bookmark from the form items. A failing step ends the call and passes to the
// caller.
void PopulateWordDoc(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc,
                     ProgressCaption& pProgress);
// Appends one page from the page template "photo.doc" per displayed photo and places the
// photo on it. A failing step ends the call and passes to the caller.
void LoadPhotosToWordDoc(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc);
// Fills the first table of rng from the table cell records named strBookmarkName; plain mode
// puts a record at row Row + 1, combine mode opens a new row at each column-1 record. The
// table is deleted when no cell was filled.
void FillWordTable(const FormItemInfoCls& store, word::Range& rng,
                   std::wstring_view strBookmarkName, bool bCombine);
// True when the regular expression (ECMAScript, any letter case) is found in a non-empty
// text. kErrBadArgument for a pattern that is no regular expression.
[[nodiscard]] bool FirstMatch(std::wstring_view myPattern, std::wstring_view myString);
// The pattern compiled as FirstMatch compiles it, with the same error.
[[nodiscard]] std::wregex CompilePattern(std::wstring_view myPattern);
// FirstMatch with a compiled pattern.
[[nodiscard]] bool FirstMatch(const std::wregex& pattern, std::wstring_view myString);

}  // namespace vex
