// Fill profiles: XML documents holding one "StyleFill" element, each a file of a profile folder
// named by a bare file name (the name arrives from drag data, so it is checked first).
#pragma once

#include <string_view>

namespace fw {
class XmlDocument;
}

// The name names one file of a folder: not empty, no "..", no separator, drive or NUL.
[[nodiscard]] bool IsBareFileName(std::wstring_view name);
// Loads folder\name.xml into the document when the name is a bare file name, the path stays in
// the folder and the document holds a readable fill. Otherwise false, logged under the scope.
bool LoadFillProfile(std::wstring_view folder, std::wstring_view name, fw::XmlDocument& document,
                     const char* scope);
