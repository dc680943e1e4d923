// The clipboard of the editor pages, over the editor services' clipboard: shapes travel as the
// page's own JSON under the private format "KVD_TNM_Web_Shapes" (UTF-8 JSON text), and an image
// that another program put there is offered to the page as a PNG data URL.
#pragma once

#include <functional>
#include <string>

#include "foundation/JsonUtil.h"

namespace svg {

// The clipboard format of the editor's shapes.
inline constexpr const wchar_t* kShapesClipboardFormat = L"KVD_TNM_Web_Shapes";

// The reply to "clipboard-get-content": the shapes text when the clipboard holds shapes, else
// the image record {"type":"image","width":w,"height":h,"value":"data:image/png;base64,..."}
// of an image it offers, else empty.
[[nodiscard]] std::wstring getClipboardContent();
// "clipboard-set-content": an object whose "type" is "shapes" replaces the clipboard's contents
// (compact JSON); anything else leaves the clipboard alone and answers false.
bool setClipboardContent(const JsonValue& value);
// Whether the clipboard offers something the editor can paste (shapes or an image).
[[nodiscard]] bool hasClipboardContent();
// Replaces the clipboard's contents with the text under the format; false when the clipboard
// cannot be written (an empty text writes nothing and answers false).
bool writeClipboardText(const std::wstring& format, const std::wstring& text);
// The image record of encoded image bytes the clipboard offered (any format the image object
// reads); empty when they cannot be decoded or encoded as PNG.
[[nodiscard]] std::wstring clipboardImageToJson(const void* data, std::size_t size);

}  // namespace svg
