// The formsets the program folder's "Forms" ships, written with the case document's own
// writers (the build runs make_formsets).
#pragma once

#include <string>

namespace app {

// The file name of the formset of a case opened from an SVG diagram or template.
inline constexpr wchar_t kBasicDiagramFormsetName[] = L"Basic Diagram.tvfs";

// Writes "Basic Diagram.tvfs" into the folder: one diagram scene (the first, which takes the
// SVG) and its "Formset Master". False with the reason when it cannot be written.
bool WriteBasicDiagramFormset(const std::wstring& folder, std::wstring& error);

}  // namespace app
