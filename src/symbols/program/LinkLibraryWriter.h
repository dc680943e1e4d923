// Writes the link-symbol library: a case file whose workbook holds the drawings "CAMERA",
// "ARROW", "CAMERA_P", "ARROW_P", "CAMERA_C" and "ARROW_C", each with a "Symbol" layer of
// several figures, so that each gives a placed symbol.
#pragma once

#include <string>

namespace shipped {

// The library at the path (stored form); false with the reason when it cannot be written.
[[nodiscard]] bool WriteLinkLibrary(const std::wstring& path, std::wstring& error);

}  // namespace shipped
