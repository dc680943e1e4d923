// The save prompt of SVG diagram templates: one file type, ".svg" names only.
#pragma once

#include <string>

namespace fw::ui {

// Asks where to save the template, suggesting the file name of path; true when the user chose a
// file, path then holding its place in the file system. Cancelled (or no dialog to show): false,
// path unchanged.
[[nodiscard]] bool PromptSvgTemplateSavePath(std::wstring& path);

}  // namespace fw::ui
