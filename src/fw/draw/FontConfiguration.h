// Reading the font configuration once per process, before Pango's first font map (fw/draw
// internal).
#pragma once

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace fw::draw_internal {

// Pango reads the font configuration on a thread of its own when its first font map is made,
// and that reading asks the environment while the program may be changing it (setenv frees
// what another thread's getenv reads). Reading it here first, on the caller's thread, leaves
// Pango's thread nothing to read.
inline void LoadFontConfigurationOnce() {
  static std::once_flag once;
  std::call_once(once, [] { FcInit(); });
}

}  // namespace fw::draw_internal
