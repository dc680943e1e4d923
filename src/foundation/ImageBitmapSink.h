// A bitmap object of the drawing layer that takes a bitmap made from an image: releases the
// one it held and keeps the new pixels (blue, green, red, unused; rows of four bytes a pixel).
#pragma once

#include <cstdint>
#include <vector>

class ImageBitmapSink {
 public:
  virtual ~ImageBitmapSink() = default;
  virtual void TakeBitmap(std::uint32_t width, std::uint32_t height,
                          std::vector<std::uint8_t> bgrxPixels) = 0;
};
