// The band emblem drawn pixel by pixel, each pixel's cover taken from 4 x 4 samples.
#include "vexslide/templates/BandGraphic.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/ISImageEx.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Draws a white square whose alpha channel alone carries the emblem, then saves it as a PNG. Each
// pixel's alpha is the share of its sample points that lie on the shape, which smooths the edges.
// Shape coordinates are fractions of the picture's side, so the same figures serve each size.
constexpr int kSamples = 4;

// Whether the point (in units of the picture's size, centre at 0, 0) lies on the emblem.
bool OnEmblem(double x, double y) {
  // At 100 pixels the ring runs from 34 to 46 pixels from the centre and the diamond's corners lie
  // 20 pixels out.
  const double r = std::hypot(x, y);
  const bool ring = r >= 0.34 && r <= 0.46;
  const bool diamond = std::fabs(x) + std::fabs(y) <= 0.2;
  return ring || diamond;
}

std::uint8_t Cover(int px, int py, int size) {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // The 0.5 puts each sample in the middle of its cell, so the samples lie evenly about the
      // pixel's centre.
      const double x = (px + (sx + 0.5) / kSamples) / size - 0.5;
      const double y = (py + (sy + 0.5) / kSamples) / size - 0.5;
      if (OnEmblem(x, y)) ++inside;
    }
  }
  // Adding half the divisor rounds to nearest: 8 of 16 samples give (2040 + 8) / 16 = 128, and all
  // 16 give 255.
  return static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) /
                                   (kSamples * kSamples));
}

}  // namespace

void BandGraphic::Write(std::wstring_view path, int size) {
  // Checked before the cast to unsigned, which would turn a negative size into a huge one.
  if (size < kMinSize || size > kMaxSize) {
    throw VexError(kErrBadArgument, L"A band graphic of " + std::to_wstring(size) +
                                        L" pixels is outside " + std::to_wstring(kMinSize) +
                                        L" to " + std::to_wstring(kMaxSize) + L".");
  }
  const auto side = static_cast<std::uint32_t>(size);
  CISImageEx image;
  if (image.Allocate(side, side, 32) != CISImageEx::kOk) {
    throw VexError(kErrBadArgument, L"No memory for the band graphic.");
  }
  std::uint8_t* bits = image.GetBits();
  const std::uint32_t stride = image.GetRowStride();
  for (int y = 0; y < size; ++y) {
    // Rows are found by the image's own stride, which need not equal 4 * size.
    std::uint8_t* pixel = bits + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < size; ++x, pixel += 4) {
      pixel[0] = pixel[1] = pixel[2] = 255;  // RGBA, straight alpha
      pixel[3] = Cover(x, y, size);
    }
  }
  const std::wstring file(path);
  if (const unsigned code = image.SaveToFile(file, CISImageEx::kKindPng32)) {
    throw VexError(kErrWriteFailed, L"The band graphic " + file +
                                        L" cannot be written (image code " + std::to_wstring(code) +
                                        L").");
  }
}

}  // namespace vex
