// Photo report operations not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/report/PhotoReport.h"
#include "vexslide/report/PhotoToWord.h"

namespace vex {

namespace {
// Answers each photo report operation with a VexError carrying kErrNotAvailable, so a caller gets
// an exception and no result. The parameters are unnamed and unread, and noreturn on Pending
// covers the two bool functions that have no return statement.
[[noreturn]] void Pending() { throw VexError(kErrNotAvailable, L"not available"); }
}  // namespace

void PopulateWordDoc(FormItemInfoCls&, RunLog&, word::Document&, ProgressCaption&) { Pending(); }
void LoadPhotosToWordDoc(FormItemInfoCls&, RunLog&, word::Document&, ProgressCaption&) {
  Pending();
}
void FillWordTable(const FormItemInfoCls&, RunLog&, word::Document&, word::Range&,
                   std::wstring_view, bool) {
  Pending();
}
bool FirstMatch(std::wstring_view, std::wstring_view) { Pending(); }
bool AddPhotoToWord(FormItemInfoCls&, RunLog&, word::Document&, word::Shape&, std::int16_t) {
  Pending();
}

}  // namespace vex
