// Application name.
#include "fw/core/AppInfo.h"

#include <mutex>

#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"

namespace fw {
namespace {

std::mutex& NameMutex() {
  static std::mutex m;
  return m;
}

std::wstring& StoredName() {
  static std::wstring name;
  return name;
}

}  // namespace

std::wstring AppInfo::Name() {
  {
    std::lock_guard lock(NameMutex());
    if (!StoredName().empty()) return StoredName();
  }
  return FromPosixPath(Folders::ExecutablePath().stem());
}

void AppInfo::SetName(const std::wstring& name) {
  std::lock_guard lock(NameMutex());
  StoredName() = name;
}

}  // namespace fw
