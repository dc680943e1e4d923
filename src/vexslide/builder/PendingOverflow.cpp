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

void FixOverFlow(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, ProgressCaption&,
                 std::int16_t, std::int16_t, bool, std::int16_t) {
  Pending(L"FixOverFlow");
}
std::int16_t FixTableOverFlow(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape&,
                              std::int32_t) {
  Pending(L"FixTableOverFlow");
}

}  // namespace vex
