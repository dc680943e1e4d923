// The font a window shows its text in, as a drawing font.
#pragma once

#include <memory>

#include "fw/core/MessageQueue.h"
#include "fw/draw/Font.h"

namespace fw::ui {

// The drawing font of the font the window (or control) reports; null when the handle names no
// live window.
[[nodiscard]] std::shared_ptr<const fw::Font> GetWindowFontObject(fw::WindowHandle window);

}  // namespace fw::ui
