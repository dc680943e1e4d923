// Slide helpers declared but not written yet: each fails with kErrNotAvailable.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {
// Gives each slide helper here a body that only throws, passing its own name for the message, as
// in "MatchTag is not available yet." Because the shared thrower is [[noreturn]], helpers that
// promise a string or an integer need no return statement, and reference parameters keep the
// values they came with.
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

std::wstring MatchTag(std::span<const TagPair>, std::wstring_view, std::wstring_view) {
  Pending(L"MatchTag");
}
std::wstring GetShapeTag(Shape&, std::wstring_view, std::wstring_view) { Pending(L"GetShapeTag"); }
std::wstring GetSlideTag(Slide&, std::wstring_view, std::wstring_view) { Pending(L"GetSlideTag"); }
void FitToAspect(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&, double) {
  Pending(L"FitToAspect");
}
std::wstring HEXCOL2RGB(std::wstring_view) { Pending(L"HEXCOL2RGB"); }
std::int32_t ColorFromComponents(std::wstring_view) { Pending(L"ColorFromComponents"); }
void PlaceLogo(const FormItemInfoCls&, RunLog&, Slide&, Shape*&) { Pending(L"PlaceLogo"); }

}  // namespace vex
