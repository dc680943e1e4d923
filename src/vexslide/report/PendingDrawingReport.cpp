// Drawing report operations not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/report/DrawingReport.h"
#include "vexslide/report/WordDiagram.h"

namespace vex {

namespace {
// Throws kErrNotAvailable from each drawing report operation through Pending, before an argument
// is read, so store, log and document stay as they were. Pending is noreturn, which lets the bool
// function end without a return statement.
[[noreturn]] void Pending() { throw VexError(kErrNotAvailable, L"not available"); }
}  // namespace

void PopulateWD(FormItemInfoCls&, RunLog&, word::Document&, ProgressCaption&, std::int16_t) {
  Pending();
}
void FillWDTable(const FormItemInfoCls&, RunLog&, word::Document&, word::Range&, std::wstring_view,
                 std::int16_t) {
  Pending();
}
void UpdateBookmark(FormItemInfoCls&, RunLog&, word::Document&, word::Bookmark&, std::int16_t,
                    bool) {
  Pending();
}
bool AddWordDiagram(FormItemInfoCls&, RunLog&, word::Document&, word::Shape*&, std::int16_t) {
  Pending();
}

}  // namespace vex
