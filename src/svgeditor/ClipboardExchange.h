// The clipboard of the editor pages, over the editor services' clipboard: shapes travel as the
// page's own JSON under the private format "KVD_TNM_Web_Shapes" (UTF-8 JSON text), and an image
// that another program put there is offered to the page as a PNG data URL. Every function works
// on the services installed at the call and runs on the caller's thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "foundation/JsonUtil.h"

namespace svg {

// The clipboard format of the editor's shapes.
inline constexpr const wchar_t* kShapesClipboardFormat = L"KVD_TNM_Web_Shapes";

// The reply to "clipboard-get-content": the shapes text when the clipboard holds shapes, else
// the image record {"type":"image","width":w,"height":h,"value":"data:image/png;base64,..."}
// of the first image it offers that can be read (an "image/..." format), else empty. Shapes
// text that is not UTF-8 counts as no shapes.
[[nodiscard]] std::wstring getClipboardContent();
// "clipboard-set-content": an object whose "type" is "shapes" replaces the clipboard's contents
// (compact JSON); anything else leaves the clipboard alone and answers false.
bool setClipboardContent(const JsonValue& value);
// Whether the clipboard offers something the editor can paste: shapes text, or an "image/..."
// format holding a packed bitmap ("image/x-dib") or bytes whose header names an image file the
// image object reads. The image itself is not decoded here.
[[nodiscard]] bool hasClipboardContent();
// Replaces the clipboard's contents with the text (as UTF-8) under the format; false when the
// clipboard cannot be written. An empty text, or one that has no UTF-8 form, writes nothing and
// answers false.
bool writeClipboardText(const std::wstring& format, const std::wstring& text);
// The image record of encoded image bytes the clipboard offered (any file format the image
// object reads, or a packed bitmap as "image/x-dib" holds); empty when they cannot be decoded or
// encoded as PNG. An image with an alpha channel keeps it.
[[nodiscard]] std::wstring clipboardImageToJson(const void* data, std::size_t size);
// Calls the notice each time the clipboard's contents change, until the token is destroyed;
// null (and never called) when the installed services cannot tell (EditorServices::
// OnClipboardChanged). The bridge asks hasClipboardContent again on each notice.
[[nodiscard]] std::shared_ptr<void> watchClipboard(std::function<void()> notice);

}  // namespace svg
