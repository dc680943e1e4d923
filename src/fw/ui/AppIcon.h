// The application's window icon: every top-level window (main window, splash, dialogs) shows it.
#pragma once

#include <cstdint>
#include <vector>

namespace fw::ui {

class AppIcon {
 public:
  // iconFile: an image file's bytes; an ICO file gives every size it holds. False (and the icon
  // unchanged) when no image can be read from it or there is no window system.
  [[nodiscard]] static bool Set(const std::vector<std::uint8_t>& iconFile);
  // The sizes of the current window icon, smallest first; empty when none is set.
  [[nodiscard]] static std::vector<int> Sizes();
};

}  // namespace fw::ui
