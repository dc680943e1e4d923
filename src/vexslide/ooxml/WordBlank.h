// A blank word-processor package written out in full: content types, relationships, a main
// document part with one empty paragraph and one A4 portrait section, styles (Normal, the
// default table style, Heading 1 and 2) and settings. The start of every document made from
// nothing.
#pragma once

#include <string>

namespace vex::word {

[[nodiscard]] std::string BlankDocumentBytes();

}  // namespace vex::word
