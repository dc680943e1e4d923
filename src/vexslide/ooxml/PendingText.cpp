// Deck-layer operations declared for the builder that are not written yet: each fails with
// kErrNotAvailable.
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/TextStyle.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

TextRange TextRange::Lines(int, int) const { Pending(L"TextRange::Lines"); }
int TextRange::Count() const { Pending(L"TextRange::Count"); }
float TextRange::BoundHeight() const { Pending(L"TextRange::BoundHeight"); }

}  // namespace vex
