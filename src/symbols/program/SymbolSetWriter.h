// Writes the program's own symbol set under a library root: the runtime metadata of en-US, the
// sort weights of its groups, the canonical collections, the default regions and the compound
// data file with one stream per symbol (its drawing as a case-document archive: the layer
// "Symbol" with the symbol's figure and a 56 x 32 picture of it as the drawing's icon).
#pragma once

#include <string>

namespace shipped {

// The root in the stored form; false with the reason when a file cannot be written.
[[nodiscard]] bool WriteSymbolSet(const std::wstring& root, std::wstring& error);

}  // namespace shipped
