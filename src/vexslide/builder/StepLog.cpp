// The builders' handling of failing steps.
#include "vexslide/builder/StepLog.h"

#include "fw/core/Text.h"

namespace vex {

std::wstring StepLog::Describe(const std::exception& error) { return fw::Utf8ToWide(error.what()); }

}  // namespace vex
