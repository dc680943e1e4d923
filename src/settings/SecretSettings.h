// Passwords and service keys: kept in a file of the user's data folder that only the user may
// read or write (mode 0600), never in the shared profile. The file has the profile's layout
// (sections of key=value lines), and a setting has the section and key of its descriptor. A
// value still found in the profile is moved to the file when it is read and blanked in the
// profile. Values never reach the log.
#pragma once

#include <string>
#include <string_view>

#include "settings/Setting.h"

namespace SecretSettings {

// The file in the globals' per-user data folder; empty without globals or that folder.
std::wstring FilePath();

// The value, or the descriptor's default when it is not set anywhere.
std::wstring Get(const setting::TextSetting& s);

// Writes the value to the file (creating the folder and the file as needed); false when it
// could not be written, with the file as it was.
bool Set(const setting::TextSetting& s, std::wstring_view value);

// Whether the file holds the key in the section (letter case ignored), whatever its value.
[[nodiscard]] bool Holds(std::wstring_view section, std::wstring_view key);

}  // namespace SecretSettings
