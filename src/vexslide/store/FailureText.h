// The failure texts of the run log's convention: procedure text + number + " (" + source + ") "
// + description + " " + system error code, optionally followed by " Error Line: " + step.
#pragma once

#include <string>
#include <string_view>

#include "vexslide/ooxml/VexError.h"

namespace vex {

// procedure + number + " (" + source + ") " + description + " " + system error code.
[[nodiscard]] std::wstring FailureText(std::wstring_view procedure, const VexError& error);
// The same followed by " Error Line: " + step.
[[nodiscard]] std::wstring FailureTextAtStep(std::wstring_view procedure, const VexError& error,
                                             int step);

}  // namespace vex
