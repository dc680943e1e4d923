// Photo placements not written yet: each throws kErrNotAvailable.
#include "vexslide/builder/PhotoPlacement.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

// The bool never reaches the caller, since the throw comes first; the placeholder is neither
// deleted nor set to null.
bool AddPhotoToSlide(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, std::int16_t,
                     bool) {
  NotYet(L"AddPhotoToSlide");
}
bool FillEvidenceLink(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&,
                      const TemplateBox&) {
  // The message names fiEvidLink, not this function, so look for that word when tracing the
  // failure.
  NotYet(L"fiEvidLink");
}
bool FillVideo(FormItemInfoCls&, RunLog&, Presentation&, Slide&, Shape*&, const TemplateBox&) {
  NotYet(L"fiVideo");
}

}  // namespace vex
