// A file type's icon from the shared MIME database and the desktop's icon theme: the answer of
// the display hook fw::Display::FileTypeIcon in a run with a user interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::ui {

class FileTypeIcons {
 public:
  // The icon of the type the file name's extension gives (the file is never opened), size
  // pixels square as 0xAARRGGBB rows from the top; false without an application, without a
  // known type or when the theme has no icon for it.
  [[nodiscard]] static bool Icon(const std::wstring& fileName, int size,
                                 std::vector<std::uint32_t>& argb);
};

}  // namespace fw::ui
