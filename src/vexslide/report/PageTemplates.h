// The report page templates in the template folder: "photo.doc" and "drawing.doc", looked for
// as named, then with ".docx".
#pragma once

#include <string>
#include <string_view>

namespace vex {

class FormItemInfoCls;

// TemplatePath + "\" + name when that file exists, else the same with "x" appended when that
// one exists; the name as given (which then fails to open) otherwise.
[[nodiscard]] std::wstring PageTemplatePath(const FormItemInfoCls& store, std::wstring_view name);

}  // namespace vex
