// The application's current profile path, shared by every thread.
#include "fw/core/Profile.h"

#include <mutex>

namespace fw {
namespace {

std::mutex& PathMutex() {
  static std::mutex mutex;
  return mutex;
}

std::wstring& CurrentPath() {
  static std::wstring path;
  return path;
}

}  // namespace

std::wstring Profile::Path() {
  std::lock_guard lock(PathMutex());
  return CurrentPath();
}

void Profile::SetPath(const std::wstring& path) {
  std::lock_guard lock(PathMutex());
  CurrentPath() = path;
}

}  // namespace fw
