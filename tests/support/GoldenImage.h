// Compares a rendered image with a reviewed golden PNG: the render is written beside the test's
// files for inspection, PYR_WRITE_GOLDEN=1 replaces the golden with it, and the comparison
// allows a few pixels to differ by more than a shade (font rasterising varies slightly).
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fw/draw/ImageBuffer.h"

namespace test {

// Largest channel difference that still counts as the same pixel.
inline constexpr int kGoldenShade = 48;

inline ::testing::AssertionResult ImageMatchesGolden(const fw::ImageBuffer& image,
                                                     const std::filesystem::path& golden,
                                                     const std::filesystem::path& renderOut,
                                                     int allowedPixels) {
  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  const int width = image.Width();
  const int height = image.Height();
  // The surface borrows the image's pixels without copying them, so the image must outlive it; the
  // const_cast only satisfies cairo's signature, as the surface is just read here.
  const Surface rendered(
      cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(image.Data()),
                                          CAIRO_FORMAT_ARGB32, width, height, image.Stride()),
      &cairo_surface_destroy);
  // Written before the golden is read, so a missing golden or one of another size still leaves a
  // render to look at.
  if (cairo_surface_write_to_png(rendered.get(), renderOut.string().c_str()) !=
      CAIRO_STATUS_SUCCESS) {
    return ::testing::AssertionFailure() << "cannot write " << renderOut;
  }
  // Any non-empty value switches this on, even "0". The comparison below still runs and reads the
  // golden back from disk.
  if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
    cairo_surface_write_to_png(rendered.get(), golden.string().c_str());
  }
  const Surface want(cairo_image_surface_create_from_png(golden.string().c_str()),
                     &cairo_surface_destroy);
  // On failure cairo returns a surface in an error state, not null, so the status has to be
  // checked before its size or pixels are used.
  if (cairo_surface_status(want.get()) != CAIRO_STATUS_SUCCESS) {
    return ::testing::AssertionFailure() << "cannot read " << golden;
  }
  // The loops below index both images with this width and height, so a smaller golden would be
  // read out of bounds.
  if (cairo_image_surface_get_width(want.get()) != width ||
      cairo_image_surface_get_height(want.get()) != height) {
    return ::testing::AssertionFailure() << golden << " has another size";
  }
  cairo_surface_flush(want.get());
  const unsigned char* data = cairo_image_surface_get_data(want.get());
  const int stride = cairo_image_surface_get_stride(want.get());
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    // Each image steps by its own stride in bytes, as row padding may differ; the cast to 32-bit
    // pixels comes after that step.
    const auto* a = reinterpret_cast<const std::uint32_t*>(image.Data() + y * image.Stride());
    const auto* b = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // A pixel is judged by its worst channel and counted once: 100 against 148 differs by 48 and
      // still matches, 100 against 149 does not.
      int largest = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a[x] >> shift) & 0xFF) -
                                             static_cast<int>((b[x] >> shift) & 0xFF)));
      }
      if (largest > kGoldenShade) ++differing;
    }
  }
  if (differing >= allowedPixels) {
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << golden << "; rendered: " << renderOut;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace test
