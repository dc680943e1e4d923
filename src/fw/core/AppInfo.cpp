// Application name.
#include "fw/core/AppInfo.h"

#include "fw/core/Folders.h"
#include "fw/core/Guarded.h"
#include "fw/core/PosixPath.h"

namespace fw {
namespace {

// The function-local static is built on the first call, so code running during another file's
// static initialization can already set or read the name.
Guarded<std::wstring>& StoredName() {
  static Guarded<std::wstring> name;
  return name;
}

}  // namespace

std::wstring AppInfo::Name() {
  std::wstring name = StoredName().Get();
  return name.empty() ? FromPosixPath(Folders::ExecutablePath().stem()) : name;
}

void AppInfo::SetName(const std::wstring& name) { StoredName().Set(name); }

}  // namespace fw
