// The XML rules every file of the symbol library follows: library and user files are outside
// input (a size bound, no document type, so no entity is ever declared or expanded), written
// files are UTF-8 with the declaration and CR LF, and single-value children are found among
// all children of the current element, the first of a name counting.
#pragma once

#include <string>
#include <string_view>

#include "fw/core/XmlDocument.h"

namespace symbolxml {

// Bounds of the library's files: the runtime metadata of a large library fits many times over.
[[nodiscard]] fw::XmlLimits Limits();
// An empty document under those bounds.
[[nodiscard]] fw::XmlDocument NewDocument();

// The text of the first child of that name of the current element (the parent of the cursor),
// searched from the first child whatever the cursor's place; the cursor is kept. Empty when
// there is none.
[[nodiscard]] std::wstring ChildText(fw::XmlDocument& doc, std::wstring_view name);
// As ChildText, the leading decimal integer of the text; the default for a missing or empty
// element, 0 for text that does not begin with a number.
[[nodiscard]] int ChildInt(fw::XmlDocument& doc, std::wstring_view name, int defaultValue);
// As ChildText: "true" or "1" (any case) give true, "false" or "0" false, anything else the
// default.
[[nodiscard]] bool ChildBool(fw::XmlDocument& doc, std::wstring_view name, bool defaultValue);

}  // namespace symbolxml
