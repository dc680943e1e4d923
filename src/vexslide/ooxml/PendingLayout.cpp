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

TextFrame::LineFit TextFrame::FitLines(double) const { Pending(L"TextFrame::FitLines"); }
namespace ooxml {
LaidText LayOut(const TextHost&) { Pending(L"LayOut"); }
LaidText LayOutUntil(const TextHost&, double) { Pending(L"LayOutUntil"); }
RunFont ResolveRunFont(const TextHost&, pugi::xml_node, pugi::xml_node) {
  Pending(L"ResolveRunFont");
}
}  // namespace ooxml

}  // namespace vex
