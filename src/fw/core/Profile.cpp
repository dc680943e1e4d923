// The application's current profile path, shared by every thread.
#include "fw/core/Profile.h"

#include "fw/core/Guarded.h"

namespace fw {
namespace {

Guarded<std::wstring>& CurrentPath() {
  static Guarded<std::wstring> path;
  return path;
}

}  // namespace

std::wstring Profile::Path() { return CurrentPath().Get(); }

void Profile::SetPath(const std::wstring& path) { CurrentPath().Set(path); }

}  // namespace fw
