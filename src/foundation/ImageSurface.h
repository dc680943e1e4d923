// Pixel memory that a drawing context lends to the image object for painting into or copying
// from. A context without memory of its own (screen, printer, recording) lends none.
#pragma once

#include <cstddef>
#include <cstdint>

struct ImageSurface {
  enum class Format {
    kRgb24,     // three bytes per pixel: red, green, blue
    kBgrx32,    // four bytes per pixel: blue, green, red, unused (opaque surfaces)
    kBgra32,    // four bytes per pixel: blue, green, red, alpha (premultiplied)
  };

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t stride = 0;  // bytes from one row to the next
  Format format = Format::kRgb24;
  std::uint8_t* data = nullptr;

  bool HasPixels() const { return data != nullptr && width > 0 && height > 0; }
  std::size_t BytesPerPixel() const { return format == Format::kRgb24 ? 3 : 4; }
};
