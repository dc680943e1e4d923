// The drawing report: every bookmark of an open drawing report document filled from the form
// items of one template number (texts with the classification marking, tables, evidence
// pictures, diagram views with hotspots on further page copies). The writer saves nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vex {

class FormItemInfoCls;
class RunLog;

namespace word {
class Bookmark;
class Document;
class Range;
}  // namespace word

// Fills the bookmarks from the form items whose SlideID is nTemplateNum. Every failing step is
// logged and the next runs, also after a bookmark without a form item.
void PopulateWD(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc,
                std::int16_t nTemplateNum);
// Plain-mode table filling from the records of that table name and SlideID nTemplateNum.
// A failure passes to the caller.
void FillWDTable(const FormItemInfoCls& store, word::Range& rng, std::wstring_view strBookmarkName,
                 std::int16_t nTemplateNum);
// Fills one bookmark from the store's CurrentFormItem by its type.
void UpdateBookmark(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Bookmark& bookmark, std::int16_t nTemplateNum, bool addU);

}  // namespace vex
