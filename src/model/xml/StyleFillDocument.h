// A fill node as a document of its own whose root is its "StyleFill" element: the form that
// undo states, fill profiles and the clipboard carry.
#pragma once

#include <string>
#include <string_view>

namespace fw {
class XmlDocument;
}

class ksFill;

// The text of a document holding the fill's "StyleFill" element.
[[nodiscard]] std::wstring WriteStyleFillText(ksFill& fill);
// Parses the text and reads its "StyleFill" into the fill; false (fill unchanged) when the text
// does not parse or holds no "StyleFill" root.
bool ReadStyleFillText(ksFill& fill, std::wstring_view text);
// Reads the loaded document's "StyleFill" root into the fill; false (fill unchanged) without one.
bool ReadStyleFillDocument(ksFill& fill, fw::XmlDocument& document);
