// Framing job operations not written yet: each throws kErrNotAvailable.
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
// Lets code that uses Pictrane build and construct the object, while every operation defined here
// ends in this throw. Pictrane.cpp defines the same members, so a program can link only one of the
// two.
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

// Does not throw, so a job object can be made and passed around before an operation is called.
// process_ stays an empty function, which nothing here calls.
Pictrane::Pictrane(RunLog& log, std::filesystem::path outputFolder)
    : log_(log), outputFolder_(std::move(outputFolder)) {}
void Pictrane::SetXMLText(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetScaleStrategy(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImageFilePathIn(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImageFilePathOut(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImageTargetWidth(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImageTargetHeight(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImgeBkgndColor(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetImageScaleStrategy(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetFrameBkgndColor(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetTopFrame_SizePct(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetBottomFrame_SizePct(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetFrame_LineMax(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetLeftFrame_SizePct(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetRightFrame_SizePct(std::wstring_view) { NotYet(L"Pictrane"); }
// Throws here as well, although in Pictrane.cpp the same setter quietly does nothing.
void Pictrane::SetFrameTextColor(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetFrameText(std::wstring_view) { NotYet(L"Pictrane"); }
void Pictrane::SetGraphicFilepathIn(std::wstring_view) { NotYet(L"Pictrane"); }
// Needs no return statement despite its result type, because NotYet is marked noreturn; the same
// holds for GetScaleStrategy.
std::int32_t Pictrane::AddClassificationFrame() { NotYet(L"Pictrane"); }
std::wstring Pictrane::GetScaleStrategy() const { NotYet(L"Pictrane"); }
void Pictrane::BuildXMLText() { NotYet(L"Pictrane"); }
void Pictrane::ReplaceToken(std::wstring_view, std::wstring_view) { NotYet(L"Pictrane"); }

}  // namespace vex
