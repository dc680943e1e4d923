// Build stages declared but not written yet: each writes "not available" to the run log or
// fails with kErrNotAvailable.
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/builder/ShapeFill.h"
#include "vexslide/builder/SlidePass.h"
#include "vexslide/builder/TableFill.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

// ---- tables
bool FillTable(FormItemInfoCls&, RunLog&, Shape&, std::int16_t, std::wstring_view) {
  Pending(L"FillTable");
}
bool FillPivotTable(FormItemInfoCls&, Shape&, std::int16_t, std::wstring_view, std::int16_t) {
  Pending(L"FillPivotTable");
}
std::int32_t GetRowOverFlowIndex(Shape&, std::int32_t) { Pending(L"GetRowOverFlowIndex"); }

// ---- shapes
bool UpdateShape(FormItemInfoCls&, RunLog&, Presentation&, Slide*&, Shape*&) {
  Pending(L"UpdateShape");
}
bool FillText(FormItemInfoCls&, RunLog&, Presentation&, Shape*&, std::wstring_view) {
  Pending(L"FillText");
}

// ---- passes
bool UpdateSlideInfo(FormItemInfoCls&, RunLog& log, Presentation&, Slide*&, ProgressCaption&,
                     std::int16_t) {
  LogNotAvailable(log, L"FormItemInfoCls::UpdateSlideInfo - ");
  return false;
}
void FinishDuplicates(FormItemInfoCls&, RunLog& log, Presentation&, ProgressCaption&) {
  LogNotAvailable(log, L"FormItemInfoCls::FinishDuplicates - ");
}
void FinishPresentation(FormItemInfoCls&, RunLog& log, Presentation*, ProgressCaption&) {
  LogNotAvailable(log, L"FormItemInfoCls::FinishPresentation - ");
}

}  // namespace vex
