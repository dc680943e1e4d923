// Photo and video passes not written yet: each throws kErrNotAvailable.
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/ReturnLinks.h"
#include "vexslide/builder/VideoPlacement.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

bool AddReturnLinks(FormItemInfoCls&, RunLog&, Presentation&, std::int32_t) {
  NotYet(L"AddReturnLinks");
}
bool AddVideoToSlide(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, std::int16_t) {
  NotYet(L"AddVideoToSlide");
}

}  // namespace vex
