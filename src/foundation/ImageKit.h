// The imaging kit behind the image object: decoding and encoding of image files, resampling
// and colour reduction. ImageKit.cpp is the only place that talks to GraphicsMagick.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ImageKitDest.h"
#include "foundation/ImageKitSource.h"
#include "foundation/ImagePaletteEntry.h"

namespace ImageKit {

enum class Format { kBmp, kGif, kJpeg, kPng, kPcx, kTiff, kTga, kWbmp, kPcd, kPsd, kWmf, kEmf };

// Largest image in pixels (four bytes a pixel stay within 2 GiB).
constexpr std::uint64_t kMaxPixels = 512ull * 1024 * 1024;

// Memory one decode may take: the kit's pixels and the rows handed back together. An image that
// needs more is refused from its header, before any pixel is decoded (code 1, logged with its
// size and this budget); the kit's own resource limits hold the same bound.
constexpr std::uint64_t kDecodeBudgetBytes = 1ull << 30;

// True when this build can read, or write, the format.
[[nodiscard]] bool CanRead(Format format);
[[nodiscard]] bool CanWrite(Format format);

struct DecodeRequest {
  Format format = Format::kBmp;
  unsigned depth = 24;  // 1, 8 (palette or grey), 24 or 32 bits per pixel
  bool grey = false;    // with depth 8: grey values with a grey ramp
  unsigned page = 0;    // page of a multi-page file; resolution index of a Photo CD
  // JPEG: the decoder may scale down while decoding, never below this size.
  unsigned minWidth = 0;
  unsigned minHeight = 0;
  unsigned metafileDpi = 96;  // rendering resolution of metafiles
  // Depths 24 and 32: when set, the decoded image is resampled to exactly this size before
  // its rows are handed back (the filter of Resample).
  std::uint32_t resizeWidth = 0;
  std::uint32_t resizeHeight = 0;
};

struct Decoded {
  std::unique_ptr<std::uint8_t[]> pixels;  // packed rows
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<ImagePaletteEntry> palette;  // depths 1 and 8
};

// Decodes the source at the requested depth. 0, or an image error code; 1 for an image over
// the decode budget.
[[nodiscard]] unsigned Decode(ImageKitSource& source, const DecodeRequest& request, Decoded& out);

// The file's resolution as its decoder reports it (remembered from the last decode).
[[nodiscard]] unsigned ProbeResolution(ImageKitSource& source, Format format,
                                       ImageKitSource::Resolution& out);

struct EncodeRequest {
  Format format = Format::kBmp;
  unsigned depth = 24;  // 1, 8, 24 or 32
  bool grey = false;    // with depth 8: the pixels are grey values (palette ignored)
  const std::uint8_t* pixels = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t stride = 0;
  const ImagePaletteEntry* palette = nullptr;
  unsigned colors = 0;
  unsigned quality = 75;
  // The resolution in the coding of the format: JPEG unit 0 none, 1 inch, 2 cm; PNG 0 none,
  // 1 metre; BMP dots per metre; TIFF 1 none, 2 inch, 3 cm. Ignored by the other formats.
  bool withResolution = false;
  double xResolution = 0.0;
  double yResolution = 0.0;
  unsigned resolutionUnit = 0;
  unsigned tiffCompression = 1;  // TIFF compression tag value
  bool bmpRle = false;           // 8-bit BMP: run-length encoded
};

// Encodes and puts the bytes into the destination. 0, or an image error code.
[[nodiscard]] unsigned Encode(const EncodeRequest& request, ImageKitDest& dest);

// Resamples packed 8-bit samples (1, 3 or 4 a pixel) to the new size.
[[nodiscard]] unsigned Resample(const std::uint8_t* source, std::uint32_t width,
                                std::uint32_t height, unsigned channels, std::uint8_t* target,
                                std::uint32_t newWidth, std::uint32_t newHeight);

// Reduces packed RGB pixels to at most 256 colours: one index a pixel and the palette.
[[nodiscard]] unsigned Quantize(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height,
                                std::uint8_t* indexes, std::array<ImagePaletteEntry, 256>& palette,
                                unsigned& colors);

}  // namespace ImageKit
