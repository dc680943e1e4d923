// A file's type icon drawn into a picture or made as a bitmap: no desktop shell to take it from.
#include "shapes/FileIcons.h"

#include <atomic>

#include "foundation/Log.h"

namespace shapes {
namespace {

void LogShellIconsMissing(const char* scope) {
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) {
    KLOG(Log::kWrn, scope, "File-type icons are not available: no desktop shell");
  }
}

}  // namespace

bool RiraFileIcon(const kResourcePath& /*resource*/, kOffscreen& /*offscreen*/, int /*size*/,
                  const std::shared_ptr<kISImageExtended>& /*image*/) {
  LogShellIconsMissing("kResourcePath::RiraFileIcon");
  return false;
}

bool MakeFileIconBitmap(const kResourcePath& /*resource*/, kOffscreen& /*offscreen*/,
                        fw::Bitmap& /*bitmap*/) {
  LogShellIconsMissing("kResourcePath::MakeFileIconBitmap");
  return false;
}

}  // namespace shapes
