// The version information of the program file: file version and string tables.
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

  // The ELF section in which the build stores a program file's version block.
  static constexpr const char* kSectionName = ".pyrelta.version";

  // The record of a program file: its path, and the versions and string tables of the version
  // block the build stored in it. A file without a readable block gives only the path.
  [[nodiscard]] static VersionInfo ForProgram(const std::wstring& programPath);
};

}  // namespace app
