// Packed device-independent bitmaps (the clipboard's bitmap format) made from image buffers.
#pragma once

#include "foundation/GlobalBlock.h"

namespace fw {
class ImageBuffer;
}

// Bits per pixel of a picture for a source of that many: 1, 4, 8 or 24.
[[nodiscard]] int PictureBitCount(int sourceBits);

// The 40-byte header, the colour table for 1, 4 and 8 bits (black and white; the sixteen
// standard colours; 3-3-2 levels of red, green and blue), then the rows bottom-up, each padded
// to 32 bits, with every pixel at its nearest table colour.
[[nodiscard]] GlobalBlock PackDib(const fw::ImageBuffer& image, int bitCount);
