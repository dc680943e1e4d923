// The text of an INI profile edited in memory.
#include "settings/ProfileText.h"

#include "fw/core/IniFile.h"

bool ProfileText::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  return fw::IniFile::EditText(bytes_, section, key, value);
}
