// The picture's image object: thumbnails, the grey border, stretched drawing onto contexts,
// fitting into a box and the packed bitmap for the clipboard.
#include "shapes/picture/ISImageExtended.h"

#include <cmath>
#include <limits>
#include <new>

#include "foundation/FreeSub.h"
#include "foundation/ImageColorMatcher.h"
#include "foundation/ImagePixelOps.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "shapes/picture/ExifText.h"

namespace {

// Makes thumbnails, draws and fits the picture's pixels, and packs them for the clipboard. A
// thumbnail is loaded, brought to 24 bits if needed, shrunk, centred on a white canvas whose
// pixels the object then takes over, and bordered last. Drawing on a PDF page tries the original
// JPEG first and falls back to the pixels. Methods return a code with 0 for success; a failing
// step ends the chain, so the object may then hold an intermediate state.
constexpr int kPixelWidthTag = 40962;
constexpr int kPixelHeightTag = 40963;

// A PDF page takes the original JPEG in place of the pixels: stretched onto the device
// rectangle, which runs left to right and top to bottom.
bool StretchJpeg(fw::DeviceContext& dc, const CISImageEx& image, fw::Point from, fw::Point to) {
  const int saved = dc.SaveDC();
  if (saved == 0) return false;
  // The two points are already in device units. Without resetting the mode and both origins they
  // would be mapped a second time.
  dc.SetMapMode(fw::kMmText);
  dc.SetWindowOrg(0, 0);
  dc.SetViewportOrg(0, 0);
  const bool painted =
      dc.StretchJpeg(from.x, from.y, to.x - from.x, to.y - from.y, image.GetOriginalJpeg(),
                     image.GetOriginalJpegId(), static_cast<int>(image.GetWidth()),
                     static_cast<int>(image.GetHeight()));
  // The caller's mapping is back before the result is returned, since a refused JPEG is followed
  // by ordinary drawing in logical units.
  dc.RestoreDC(saved);
  return painted;
}

// Sets one pixel to an RGB colour; images with a palette take the nearest entry.
class PixelSetter {
 public:
  // Takes the buffer address and stride once, so the setter is valid only until the image's buffer
  // is replaced. The colour has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
  PixelSetter(kISImageExtended& image, std::uint32_t rgb)
      : image_(image),
        bits_(image.GetBits()),
        stride_(image.GetRowStride()),
        r_(static_cast<std::uint8_t>(rgb >> 16)),
        g_(static_cast<std::uint8_t>(rgb >> 8)),
        b_(static_cast<std::uint8_t>(rgb)) {
    if (image.GetBitsPerPixel() <= 8) {
      // The search is limited to entries a pixel can address: 2 for a 1-bit image, 256 for an
      // 8-bit one, or fewer when the palette is shorter.
      ImageColorMatcher matcher(image.m_palette.data(),
                                std::min(image.m_nColors, 1u << image.GetBitsPerPixel()));
      index_ = matcher.Closest(r_, g_, b_);
    }
  }

  // Coordinates are not checked; the caller keeps them inside the image.
  void Set(std::uint32_t x, std::uint32_t y) const {
    std::uint8_t* row = bits_ + std::size_t{y} * stride_;
    switch (image_.GetBitsPerPixel()) {
      case 1:
        ImagePixelOps::SetBit(row, x, index_ != 0);
        break;
      case 8:
        row[x] = index_;
        break;
      default: {
        // Pixel 10 starts at byte 30 in a 24-bit row and at byte 40 in a 32-bit row, whose fourth
        // byte is set to opaque below.
        std::uint8_t* p = row + std::size_t{x} * (image_.GetBitsPerPixel() / 8);
        p[0] = r_;
        p[1] = g_;
        p[2] = b_;
        if (image_.GetBitsPerPixel() == 32) p[3] = 0xFF;
      }
    }
  }

 private:
  kISImageExtended& image_;
  std::uint8_t* bits_;
  std::uint32_t stride_;
  std::uint8_t r_, g_, b_;
  std::uint8_t index_ = 0;
};

}  // namespace

kISImageExtended::Size kISImageExtended::ThumbnailSize(std::uint32_t width, std::uint32_t height) {
  const double aspect = static_cast<double>(width) / height;
  const double side = kThumbnailSide;
  const auto fitted = [](double other) {
    return static_cast<std::uint32_t>(std::max(1, RoundToInt(other)));
  };
  // 400 x 200 has aspect 2 and gives 100 x 50; 200 x 400 gives 50 x 100. A square takes the second
  // return as 100 x 100. For 1000 x 2 the short side rounds to 0 and is raised to 1.
  if (aspect > 1) return {kThumbnailSide, fitted(side / aspect)};
  return {fitted(side * aspect), kThumbnailSide};
}

unsigned kISImageExtended::MakeThumbnail(const std::wstring& path, std::uint32_t* pixelSize) {
  if (pixelSize != nullptr) pixelSize[0] = pixelSize[1] = 0;
  bool loaded = false;
  if (const std::unique_ptr<ExifReader> exif = ExifReader::FromFile(path)) {
    // The bytes belong to the reader, so they are decoded while it is still in scope.
    const std::span<const std::uint8_t> thumbnail = exif->Thumbnail();
    // A thumbnail that does not decode leaves the whole file to be read.
    loaded = !thumbnail.empty() && LoadFromMemory(thumbnail, kKindNone, 0) == kOk;
    // The size is read whether or not the thumbnail decoded, and comes from the tags, not from the
    // loaded pixels. Values of 0 or below leave the 0 set at the start, and larger ones are capped
    // at the 32-bit maximum.
    if (pixelSize != nullptr) {
      std::int64_t value = 0;
      if (exif->Integer(kPixelWidthTag, ExifReader::kImageDirectories, value) && value > 0) {
        pixelSize[0] = static_cast<std::uint32_t>(
            std::min<std::int64_t>(value, std::numeric_limits<std::uint32_t>::max()));
      }
      if (exif->Integer(kPixelHeightTag, ExifReader::kImageDirectories, value) && value > 0) {
        pixelSize[1] = static_cast<std::uint32_t>(
            std::min<std::int64_t>(value, std::numeric_limits<std::uint32_t>::max()));
      }
    }
  }
  if (!loaded && LoadFromFile(path, kKindNone) != kOk) return kBadParam;
  if (m_nFileType == kKindPng32 || GetBitsPerPixel() == 32) {
    if (ConvertTo24Bit() != kOk) return kBadParam;
  }
  const std::uint32_t width = GetWidth();
  const std::uint32_t height = GetHeight();
  // Only larger images are resized; a smaller one keeps its size and gets a wider white margin.
  if (width > kThumbnailSide || height > kThumbnailSide) {
    const Size size = ThumbnailSize(width, height);
    if (unsigned code = Resize(size.width, size.height)) return code;
  }
  CISImageEx canvas;
  if (unsigned code = canvas.Allocate(kThumbnailSide, kThumbnailSide, 24)) return code;
  if (unsigned code = canvas.FillWhite()) return code;
  // Neither side exceeds 100 here, so the offsets are not negative. A width of 75 gives 25 / 2 =
  // 12, with the odd pixel falling on the right.
  const auto x =
      (static_cast<std::int32_t>(kThumbnailSide) - static_cast<std::int32_t>(GetWidth())) / 2;
  const auto y =
      (static_cast<std::int32_t>(kThumbnailSide) - static_cast<std::int32_t>(GetHeight())) / 2;
  if (unsigned code = canvas.Overlay(*this, x, y, 1.0)) return code;
  // Attributes go to the canvas while this object still holds them, before it takes over the
  // canvas.
  canvas.CopyAttributes(*this);
  if (unsigned code = TakeOver(canvas)) return code;
  return RiraBorder();
}

unsigned kISImageExtended::RiraBorder() {
  if (!HasBuffer() || GetWidth() == 0 || GetHeight() == 0) return kBadParam;
  const PixelSetter grey(*this, kBorderColour);
  // The check for zero sizes above keeps this subtraction from wrapping, which the inclusive loops
  // below rely on.
  const std::uint32_t right = GetWidth() - 1;
  const std::uint32_t bottom = GetHeight() - 1;
  for (std::uint32_t x = 0; x <= right; ++x) {
    grey.Set(x, 0);
    grey.Set(x, bottom);
  }
  for (std::uint32_t y = 0; y <= bottom; ++y) {
    grey.Set(0, y);
    grey.Set(right, y);
  }
  return kOk;
}

unsigned kISImageExtended::StretchRira(fw::DeviceContext& dc, const fw::Rect& rect) const {
  if (!HasBuffer()) return kBadParam;
  const fw::Point from = dc.LPtoDP(fw::Point{rect.left, rect.top});
  const fw::Point to = dc.LPtoDP(fw::Point{rect.right, rect.bottom});
  // A rectangle without extent in device units has nothing to draw and counts as success.
  if (from.x == to.x || from.y == to.y) return kOk;
  const bool pdf = dc.GetKind() == fw::DeviceContext::Kind::kPdf;
  // A mirrored rectangle goes to the pixel path, because the JPEG path needs positive width and
  // height.
  if (pdf && GetOriginalJpeg() && from.x < to.x && from.y < to.y) {
    try {
      if (StretchJpeg(dc, *this, from, to)) return kOk;
    } catch (const std::bad_alloc&) {
      // Running out of memory ends the drawing; only a plain refusal falls through to the pixels.
      return kNoMemory;
    }
    KLOG(Log::kWrn, "kISImageExtended::StretchRira", "the page refused the JPEG");
  }
  const unsigned code = Rira(dc, rect);
  if (code == kDeviceContext) {
    KLOG(Log::kWrn, "kISImageExtended::StretchRira", "the drawing context refused the image");
  }
  return code;
}

unsigned kISImageExtended::FitInto(std::uint32_t maxWidth, std::uint32_t maxHeight) {
  if (!HasBuffer() || GetWidth() == 0 || GetHeight() == 0 || maxWidth == 0 || maxHeight == 0) {
    return kBadParam;
  }
  const double w = GetWidth();
  const double h = GetHeight();
  double width = 0.0;
  double height = 0.0;
  // The tighter side decides. 400 x 200 into 100 x 100 compares 0.5 with 0.25, so the width
  // becomes 100 and the height 200 * 100 / 400 = 50. Smaller images are enlarged by the same rule.
  if (maxHeight / h > maxWidth / w) {
    width = maxWidth;
    height = RoundToInt(h * maxWidth / w);
  } else {
    width = RoundToInt(w * maxHeight / h);
    height = maxHeight;
  }
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  // A very flat image can round to 0: 1000 x 1 into 100 x 100 gives height 0 and is refused, where
  // the thumbnail size would use 1.
  if (width <= 0 || height <= 0 || width >= kLargest || height >= kLargest) return kBadParam;
  return Resize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

unsigned kISImageExtended::CopyToDataSource(std::vector<ClipboardItem>& dataSource) const {
  std::vector<std::uint8_t> dib;
  // The item is appended only after packing succeeded, so a failure leaves the caller's list as it
  // was.
  if (unsigned code = CreateDIB(dib)) return code;
  if (dib.empty()) return kBadParam;
  dataSource.push_back(ClipboardItem{EditorServices::kDibFormat, std::move(dib)});
  return kOk;
}
