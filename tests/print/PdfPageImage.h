// One page of a PDF rendered by `pdftoppm` (poppler-utils) and read back as an image, for the
// golden comparisons of the print tests.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "fw/draw/ImageBuffer.h"
#include "support/OutsideTool.h"

namespace test {

// The PNG file's pixels; an empty image when it cannot be read.
inline fw::ImageBuffer ReadPng(const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.string().c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  fw::ImageBuffer image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.Row(y), data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(width) * 4);
  }
  cairo_surface_destroy(surface);
  return image;
}

// Page (from 1) of the PDF at dpi, rendered into folder; an empty image when pdftoppm fails.
inline fw::ImageBuffer RenderPdfPage(const std::string& pdftoppm, const std::filesystem::path& pdf,
                                     int page, int dpi, const std::filesystem::path& folder) {
  const std::string n = std::to_string(page);
  const std::filesystem::path prefix = folder / ("page-" + n);
  if (RunTool({pdftoppm, "-png", "-r", std::to_string(dpi), "-f", n, "-l", n, "-singlefile",
               pdf.string(), prefix.string()})
          .status != 0) {
    return {};
  }
  return ReadPng(prefix.string() + ".png");
}

}  // namespace test
