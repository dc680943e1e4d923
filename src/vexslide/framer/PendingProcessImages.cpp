// Framer operations not written yet: each throws kErrNotAvailable.
#include "vexslide/framer/ProcessImages.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

std::int32_t PictraneInt_ProcessImages(std::string&, const std::filesystem::path&) {
  NotYet(L"PictraneInt_ProcessImages");
}

}  // namespace vex
