// Recognition of image file formats from their first bytes, and header probes that report a
// file's size and depth without decoding it. Every read is bounded by the block.
#pragma once

#include <cstdint>
#include <span>

class ImageFileProbe {
 public:
  // Format families.
  enum Family : unsigned {
    kUnknown = 0,
    kBmp = 1,
    kGif = 2,
    kJpeg = 3,
    kPng = 4,
    kPcx = 5,
    kTiff = 6,
    kWmf = 7,
    kEmf = 8,
    kPsd = 10,
    kWbmp = 13,
    kTga = 14,
    kPcd = 16,
  };

  struct Dims {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t bitDepth = 0;     // PNG: bits per sample
    std::uint32_t colorType = 0;    // PNG colour type; PSD colour mode
    std::uint32_t frameMarker = 0;  // JPEG: start-of-frame marker (0xC0 baseline ... 0xCF)
  };

  // The family of the data, kUnknown when no signature matches.
  [[nodiscard]] static Family GuessFamily(std::span<const std::uint8_t> data);
  // The header of the family; false when it is missing, cut short or not plausible.
  [[nodiscard]] static bool ProbeDims(Family family, std::span<const std::uint8_t> data, Dims& out);
};
