// One string table of a program file's version block: its key, language, code page and the
// names with their values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CVersionStringTable {
  std::wstring key;                  // trimmed; 8 hexadecimal digits, "040904b0"
  std::uint16_t language{};          // the key's upper four digits
  std::uint16_t codePage{};          // the key's lower four digits
  std::vector<std::wstring> names;   // trimmed
  std::vector<std::wstring> values;  // parallel to names
};
