// The text and path routines of the job: profile reads, plain replacement, record splitting, the
// folder and base name of a stored-form path, and the check that a template entry names a file of
// the template folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex {

// The value of [section] key in the profile file (fw::IniFile with a 32768-character buffer):
// the default when the key or the file is missing, the empty string for a key present with an
// empty value.
[[nodiscard]] std::wstring ReadIniString(std::wstring_view section, std::wstring_view key,
                                         std::wstring_view defaultValue, std::wstring_view file);
// True when the profile file holds the section; true for [section] key when it holds the key,
// with any value.
[[nodiscard]] bool HasIniSection(std::wstring_view section, std::wstring_view file);
[[nodiscard]] bool HasIniKey(std::wstring_view section, std::wstring_view key,
                             std::wstring_view file);
// Every occurrence of find replaced, scanning on behind each replacement (case-sensitive).
[[nodiscard]] std::wstring ReplaceText(std::wstring_view text, std::wstring_view find,
                                       std::wstring_view replacement);
// The fields of a record text, each ended by the delimiter; a last field without one counts too,
// so a text whose fields each end with the delimiter gives no extra empty field. An empty text
// has no fields; an empty delimiter leaves the text one field.
[[nodiscard]] std::vector<std::wstring> SplitFields(std::wstring_view text,
                                                    std::wstring_view delimiter);
// Up to and including the last separator ("\" or "/"); empty without one.
[[nodiscard]] std::wstring GetFolderFromPath(std::wstring_view path);
// The name after the folder (the whole path without a separator).
[[nodiscard]] std::wstring GetFileName(std::wstring_view path);
// The name after the folder, without its last extension.
[[nodiscard]] std::wstring GetBaseFileName(std::wstring_view path);
// True for a template entry that names a file in the template folder itself: no separator,
// no ".." and no root or drive.
[[nodiscard]] bool IsPlainTemplateName(std::wstring_view entry);

}  // namespace vex
