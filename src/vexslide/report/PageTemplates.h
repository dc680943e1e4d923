// The report page templates in the template folder: "photo.doc" and "drawing.doc", looked for
// as named, then with ".docx"; and the placeholder of a page copy just appended.
#pragma once

#include <string>
#include <string_view>

namespace vex {

class FormItemInfoCls;

namespace word {
class Document;
class Shape;
}  // namespace word

// TemplatePath + "\" + name when that file exists, else the same with "x" appended when that
// one exists; the name as given (which then fails to open) otherwise.
[[nodiscard]] std::wstring PageTemplatePath(const FormItemInfoCls& store, std::wstring_view name);

// The last shape of that name (the highest drawing id: on a page copy just appended, the copy's
// placeholder). kErrNoSuchItem when no shape has the name.
[[nodiscard]] word::Shape& LastNamed(word::Document& doc, std::wstring_view name);

}  // namespace vex
