// The picture and video stages not built yet: each says so in the run log.
#include "vexslide/builder/MediaStages.h"

#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FailureText.h"
#include "vexslide/store/RunLog.h"

namespace vex {

void LogNotAvailable(RunLog& log, std::wstring_view procedure, std::wstring_view description) {
  log.LogProcessError(
      FailureText(procedure, VexError(kErrNotAvailable, std::wstring(description))));
}

void AddPhotosToDKV(FormItemInfoCls&, RunLog& log, Presentation*&, ProgressCaption&, Application&,
                    std::int16_t) {
  LogNotAvailable(log, L"FormItemInfoCls::AddPhotosToDKV - ");
}

void AddVideosToDKV(FormItemInfoCls&, RunLog& log, Presentation*&, ProgressCaption&, Application&,
                    std::int16_t) {
  LogNotAvailable(log, L"FormItemInfoCls::AddVideosToDKV - ");
}

}  // namespace vex
