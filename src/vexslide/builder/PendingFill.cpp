// Build passes declared but not written yet: each writes "not available" to the run log.
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/builder/SlidePass.h"

namespace vex {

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
