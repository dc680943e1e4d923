// The off-screen image a window paints into before the widget shows it: 32-bit premultiplied
// ARGB pixels in native byte order, rows of stride bytes, and the part that needs painting.
#pragma once

#include <cstdint>

namespace fw::ui {

struct PaintBuffer {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  // The rectangle to paint (right and bottom exclusive), in pixels of the buffer.
  int dirtyLeft = 0;
  int dirtyTop = 0;
  int dirtyRight = 0;
  int dirtyBottom = 0;
};

}  // namespace fw::ui
