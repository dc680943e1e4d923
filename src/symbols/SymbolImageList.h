// The symbol icons shared by every symbol list: images of 56 x 32 opaque pixels (24-bit colour),
// image 0 the grey default that stands for an icon not loaded yet.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/draw/ImageBuffer.h"

class CSymbolImageList {
 public:
  static constexpr int kWidth = 56;
  static constexpr int kHeight = 32;
  static constexpr std::size_t kInitialCapacity = 500;
  static constexpr std::size_t kGrowth = 100;
  // The default image's colour: a mid grey.
  static constexpr std::uint32_t kDefaultColor = 0xFFC0C0C0u;

  // Holds the default image at index 0.
  CSymbolImageList();

  // Appends a copy of the image with every pixel made opaque; its index, or -1 for an image
  // that is not 56 x 32.
  int Add(const fw::ImageBuffer& image);
  [[nodiscard]] int Count() const { return static_cast<int>(images_.size()); }
  // The image at the index; null past the end.
  [[nodiscard]] const fw::ImageBuffer* Image(int index) const;
  [[nodiscard]] std::size_t Capacity() const { return images_.capacity(); }

 private:
  std::vector<fw::ImageBuffer> images_;
};
