// Paints pixels onto a drawing context in device pixels: a source rectangle onto a device
// rectangle, each device pixel taking the nearest source pixel (lines are dropped or repeated,
// never blended), mirrored along an axis whose device and source sides run in opposite orders.
// Only the part that lies on the device and inside the source is built; the context's
// clipping applies as it does to a copying blit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/draw/DeviceContext.h"

class DeviceImagePaint {
 public:
  // source: the rectangle of the source pixels that is shown (sides in order; it may reach
  // past the source, whose width x height pixels alone are painted). device: the device
  // rectangle that shows it, sides in drawing order.
  DeviceImagePaint(const fw::DeviceContext& dc, const fw::Rect& source, std::int32_t sourceWidth,
                   std::int32_t sourceHeight, std::int64_t deviceLeft, std::int64_t deviceTop,
                   std::int64_t deviceRight, std::int64_t deviceBottom);

  // The bytes of a JPEG file decoding to the whole source, and the id naming them.
  struct Jpeg {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::uint64_t id;  // Jpeg{} leaves it 0
  };

  // True when no pixel lands on the device.
  [[nodiscard]] bool IsEmpty() const { return columns_.empty() || rows_.empty(); }
  // True when the whole source lands on the device, one pixel to one device pixel, unmirrored.
  [[nodiscard]] bool ShowsWhole() const;

  // Paints; pixelAt(x, y) answers the source pixel as opaque 0xAARRGGBB. A JPEG of the source
  // goes with the pixels when the whole source is shown (PDF pages store it in their place).
  // False when the context refused the pixels; throws std::bad_alloc when they cannot be held.
  template <class PixelAt>
  [[nodiscard]] bool Paint(fw::DeviceContext& dc, PixelAt pixelAt, const Jpeg& jpeg = {}) const {
    if (IsEmpty()) return true;
    fw::ImageBuffer pixels(static_cast<int>(columns_.size()), static_cast<int>(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      std::uint32_t* out = pixels.Row(static_cast<int>(r));
      for (std::size_t c = 0; c < columns_.size(); ++c) out[c] = pixelAt(columns_[c], rows_[r]);
    }
    const bool whole = jpeg.bytes && ShowsWhole();
    return PaintAt(dc, at_, pixels, whole ? jpeg : Jpeg{});
  }

  // Blits pixels with their top-left at a device point, one pixel to one device pixel,
  // whatever mapping the context has; its clipping applies. jpeg, when given, must decode to
  // exactly these pixels.
  [[nodiscard]] static bool PaintAt(fw::DeviceContext& dc, fw::Point device,
                                    fw::ImageBuffer& pixels, const Jpeg& jpeg = {});

 private:
  // The source coordinate of each visible device column and row, from at_ on.
  std::vector<std::int32_t> columns_;
  std::vector<std::int32_t> rows_;
  fw::Point at_;
  std::int32_t sourceWidth_ = 0;
  std::int32_t sourceHeight_ = 0;
};
