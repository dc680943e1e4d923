// The generator's failure.
#include "vexslide/ooxml/VexError.h"

#include "fw/core/Text.h"

namespace vex {

// Converts the description from the already filled member, so what() can return stored text
// without converting or allocating.
VexError::VexError(std::int32_t number, std::wstring description, int sysError)
    : number_(number),
      description_(std::move(description)),
      source_(L"vexslide"),
      sysError_(sysError),
      what_(fw::WideToUtf8(description_)) {}

}  // namespace vex
