// The program's version information, read from the version block its file carries.
#include "app/VersionInfo.h"

#include "foundation/ElfSection.h"
#include "foundation/VersionInfo.h"
#include "fw/core/PosixPath.h"

namespace app {

VersionInfo VersionInfo::ForProgram(const std::wstring& programPath) {
  VersionInfo info;
  info.programPath = programPath;
  const auto block = ElfSection::Read(fw::ToPosixPath(programPath), kSectionName);
  CVersionInfo read(programPath);
  if (!block || !read.Read(*block)) return info;
  info.fileVersion = read.Version();
  info.productVersion = read.SecondVersion();
  for (const CVersionStringTable& table : read.Tables())
    info.tables.push_back({table.key, table.names, table.values});
  return info;
}

}  // namespace app
