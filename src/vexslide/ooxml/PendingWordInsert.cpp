// Inserting another document not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordRange.h"

namespace vex::word {

void Range::InsertFile(std::wstring_view) { throw VexError(kErrNotAvailable, L"not available"); }

}  // namespace vex::word
