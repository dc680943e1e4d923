// The version information of the program file: file version, fixed block and string tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct VersionStringTable {
  std::wstring name;  // language and code page, "040904b0"
  std::vector<std::wstring> keys;
  std::vector<std::wstring> values;
};

struct VersionInfo {
  std::wstring programPath;
  std::wstring fileVersion;
  std::wstring productVersion;
  std::vector<VersionStringTable> tables;

  // The record of this program: its path and the version the build carries.
  static VersionInfo ForProgram(const std::wstring& programPath);
};

}  // namespace app
