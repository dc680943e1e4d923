// Picture placements not written yet: each throws kErrNotAvailable.
#include "vexslide/builder/DiagramPlacement.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

bool AddDiagram(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, std::int16_t) {
  NotYet(L"AddDiagram");
}
bool FillDiagramView(FormItemInfoCls&, RunLog&, Presentation&, Slide*&, Shape*&) {
  NotYet(L"fiDrView");
}

}  // namespace vex
