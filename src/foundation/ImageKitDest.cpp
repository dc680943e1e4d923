// Image destinations: memory, or a file written beside its target and renamed over it.
#include "foundation/ImageKitDest.h"

#include <string_view>

#include "fw/core/PosixPath.h"

ImageKitDest::~ImageKitDest() { Discard(); }

unsigned ImageKitDest::OpenFile(const std::wstring& path) {
  Discard();
  if (path.empty()) return 2;
  // A replaced image keeps its permissions; a new one gets those of any new file (the umask's).
  return file_.Open(fw::ToPosixPath(path)) == 0 ? 0 : 2;
}

void ImageKitDest::Put(std::vector<std::uint8_t> bytes) {
  bytes_ = std::move(bytes);
  hasData_ = true;
}

unsigned ImageKitDest::Close() {
  if (!file_.IsOpen()) return 0;
  if (!hasData_) {
    Discard();
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  const bool ok = file_.Write(bytes) == 0 && file_.Commit() == 0;
  file_.Abandon();
  return ok ? 0 : 4;
}

void ImageKitDest::Discard() {
  file_.Abandon();
  bytes_.clear();
  hasData_ = false;
}
