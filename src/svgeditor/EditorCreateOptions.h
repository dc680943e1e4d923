// The options the editor page is opened with, and its address: the caller's options object with
// the defaults it lacks added after its own members, then the feature words unless it names its
// own, compact JSON whose UTF-16LE bytes go base64-encoded into the address's "c" parameter.
#pragma once

#include <string>
#include <vector>

namespace svg {

inline constexpr const wchar_t* kEditorAddress = L"embrix-web://localhost/cef_editor.html";

// The options text with the defaults and features added. An empty text counts as "{}"; a text
// that is not a JSON object raises std::runtime_error "unable to parse editor create options".
// userId and computerId are the defaults of those two members ("no-user" for an empty user).
[[nodiscard]] std::wstring MakeEditorCreateOptions(const std::wstring& options,
                                                   const std::vector<std::wstring>& features,
                                                   const std::wstring& userId,
                                                   const std::wstring& computerId);
// kEditorAddress + "?c=" + the base64 of the options' UTF-16LE bytes (empty when that fails).
[[nodiscard]] std::wstring MakeEditorAddress(const std::wstring& completeOptions);

}  // namespace svg
