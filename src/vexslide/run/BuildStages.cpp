// The build stages not built yet: each says so in the run log.
#include "vexslide/run/BuildStages.h"

#include <string_view>

#include "vexslide/ooxml/VexError.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/store/FailureText.h"

namespace vex {

namespace {

// Gives each stage a body that writes one kErrNotAvailable failure line, headed by the stage's
// procedure name, and returns normally, so the caller sees no exception from the stage itself.
// Store, deck and progress arguments are not read, which is why a null deck is accepted.
void NotAvailable(ErrorClass& log, std::wstring_view procedure) {
  log.LogProcessError(FailureText(procedure, VexError(kErrNotAvailable, L"not available")));
}

}  // namespace

// The index passed by reference keeps the caller's value.
void UpdateSlideInfo(FormItemInfoCls&, ErrorClass& log, Presentation&, Slide&, frmProgressBar&,
                     std::int16_t&) {
  NotAvailable(log, L"FormItemInfoCls::UpdateSlideInfo - ");
}

void FinishDuplicates(FormItemInfoCls&, ErrorClass& log, Presentation*, frmProgressBar&) {
  NotAvailable(log, L"FormItemInfoCls::FinishDuplicates - ");
}

void FinishPresentation(FormItemInfoCls&, ErrorClass& log, Presentation*, frmProgressBar&) {
  NotAvailable(log, L"FormItemInfoCls::FinishPresentation - ");
}

// deck refers to the caller's own pointer and stays as it was, null included, so no deck is opened
// here.
void AddPhotosToDKV(FormItemInfoCls&, ErrorClass& log, Presentation*&, frmProgressBar&,
                    Application&, std::int16_t) {
  NotAvailable(log, L"FormItemInfoCls::AddPhotosToDKV - ");
}

void AddVideosToDKV(FormItemInfoCls&, ErrorClass& log, Presentation*&, frmProgressBar&,
                    Application&, std::int16_t) {
  NotAvailable(log, L"FormItemInfoCls::AddVideosToDKV - ");
}

}  // namespace vex
