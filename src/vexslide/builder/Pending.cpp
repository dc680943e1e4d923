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
// Throws instead of returning, and [[noreturn]] says so, which lets the value-returning stubs
// below end without a return statement. Pending(L"MatchTag") fails with the text "MatchTag is not
// available yet."
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

// ---- store helpers
std::wstring MatchTag(std::span<const TagPair>, std::wstring_view, std::wstring_view) {
  Pending(L"MatchTag");
}
// Throws rather than giving back an empty string, because callers take an empty tag value as a
// choice, as ChooseFrame does when it finds no colour.
std::wstring GetShapeTag(Shape&, std::wstring_view, std::wstring_view) { Pending(L"GetShapeTag"); }
std::wstring GetSlideTag(Slide&, std::wstring_view, std::wstring_view) { Pending(L"GetSlideTag"); }
// The four box values are references; the throw leaves them as the caller passed them.
void FitToAspect(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&, double) {
  Pending(L"FitToAspect");
}
std::wstring HEXCOL2RGB(std::wstring_view) { Pending(L"HEXCOL2RGB"); }
std::int32_t ColorFromComponents(std::wstring_view) { Pending(L"ColorFromComponents"); }
void PlaceLogo(const FormItemInfoCls&, RunLog&, Slide&, Shape*&) { Pending(L"PlaceLogo"); }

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

// ---- overflow
void FixOverFlow(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, ProgressCaption&,
                 std::int16_t, std::int16_t, bool, std::int16_t) {
  // Fails before shape is touched, so the caller's pointer is neither cleared nor moved.
  Pending(L"FixOverFlow");
}
std::int16_t FixTableOverFlow(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape&,
                              std::int32_t) {
  Pending(L"FixTableOverFlow");
}

// ---- passes
bool UpdateSlideInfo(FormItemInfoCls&, RunLog& log, Presentation&, Slide*&, ProgressCaption&,
                     std::int16_t) {
  // Unlike the stubs above, the passes from here on do not throw: the line goes to the run log and
  // control returns to the caller, here with false and the slide pointer unchanged.
  LogNotAvailable(log, L"FormItemInfoCls::UpdateSlideInfo - ");
  return false;
}
void FinishDuplicates(FormItemInfoCls&, RunLog& log, Presentation&, ProgressCaption&) {
  LogNotAvailable(log, L"FormItemInfoCls::FinishDuplicates - ");
}
// The deck comes as a pointer and is not dereferenced, so null also ends in just the log line.
void FinishPresentation(FormItemInfoCls&, RunLog& log, Presentation*, ProgressCaption&) {
  LogNotAvailable(log, L"FormItemInfoCls::FinishPresentation - ");
}

}  // namespace vex
