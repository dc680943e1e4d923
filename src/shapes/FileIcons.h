// A file's type icon drawn into a picture or made as a bitmap. File-type icons need the
// desktop's shell, which is not available: both answer false and say so once.
#pragma once

#include <memory>

class kResourcePath;
class kOffscreen;
class kISImageExtended;
namespace fw {
class Bitmap;
}

namespace shapes {

// The icon of the path's file type, size pixels square, drawn into the image.
[[nodiscard]] bool RiraFileIcon(const kResourcePath& resource, kOffscreen& offscreen, int size,
                                const std::shared_ptr<kISImageExtended>& image);
// The small icon of the path's file type as a bitmap.
[[nodiscard]] bool MakeFileIconBitmap(const kResourcePath& resource, kOffscreen& offscreen,
                                      fw::Bitmap& bitmap);

}  // namespace shapes
