// The program's version information, as the build carries it.
#include "app/VersionInfo.h"

namespace app {

namespace {
constexpr unsigned kVersion[4] = {8, 0, 2, 11512};
}

VersionInfo VersionInfo::ForProgram(const std::wstring& programPath) {
  VersionInfo info;
  info.programPath = programPath;
  info.fileVersion = std::to_wstring(kVersion[0]) + L"." + std::to_wstring(kVersion[1]) + L"." +
                     std::to_wstring(kVersion[2]) + L"." + std::to_wstring(kVersion[3]);
  info.productVersion = info.fileVersion;
  VersionStringTable table{L"040904b0", {}, {}};
  const std::pair<const wchar_t*, std::wstring> entries[] = {
      {L"CompanyName", L"Pyrelta"},         {L"FileDescription", L"Embrix"},
      {L"FileVersion", info.fileVersion},   {L"InternalName", L"Embrix"},
      {L"OriginalFilename", L"embrix"},     {L"ProductName", L"Pyrelta"},
      {L"ProductVersion", info.fileVersion}};
  for (const auto& [key, value] : entries) {
    table.keys.emplace_back(key);
    table.values.push_back(value);
  }
  info.tables.push_back(std::move(table));
  return info;
}

}  // namespace app
