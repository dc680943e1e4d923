// The picture's display: brightness, contrast, midtones and fading through lookup tables, the
// display image made for the output's size (or a cropped part of it on the screen), and the
// drawing for full-image, printed, off-screen and screen output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/DibReader.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "model/DocumentHooks.h"
#include "model/dc/SDC.h"
#include "shapes/picture/Image.h"

namespace {

using Lut = std::array<std::uint8_t, 256>;

std::uint8_t ToLevel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

Lut IdentityLut() {
  Lut lut{};
  for (int v = 0; v < 256; ++v) lut[v] = static_cast<std::uint8_t>(v);
  return lut;
}

// v' = ((v/255 - 0.5)(1 + c) + 0.5 + b) * 255.
Lut BrightnessContrastLut(double brightness, double contrast) {
  Lut lut{};
  for (int v = 0; v < 256; ++v) {
    lut[v] = ToLevel(((v / 255.0 - 0.5) * (1.0 + contrast) + 0.5 + brightness) * 255.0);
  }
  return lut;
}

// v' = 255 (v/255)^(1/g).
Lut GammaLut(double gamma) {
  Lut lut{};
  for (int v = 0; v < 256; ++v) lut[v] = ToLevel(255.0 * std::pow(v / 255.0, 1.0 / gamma));
  return lut;
}

// v' = v (1 - w) + 255 w.
Lut FadeLut(double weight) {
  Lut lut{};
  for (int v = 0; v < 256; ++v) lut[v] = ToLevel(v * (1.0 - weight) + 255.0 * weight);
  return lut;
}

// The second table applied to the results of the first.
Lut Chain(const Lut& first, const Lut& second) {
  Lut lut{};
  for (int v = 0; v < 256; ++v) lut[v] = second[first[v]];
  return lut;
}

bool IsAdjustable(const CISImageEx& image) {
  return image.GetBitsPerPixel() == 24 && image.HasBuffer() && image.GetWidth() > 0;
}

// Runs every channel byte of the rows through the table.
void ApplyLut(CISImageEx& image, const Lut& lut) {
  const std::size_t rowBytes = std::size_t{image.GetWidth()} * 3;
  const std::size_t stride = image.GetRowStride();
  std::uint8_t* bits = image.GetBits();
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* row = bits + y * stride;
    for (std::size_t i = 0; i < rowBytes; ++i) row[i] = lut[row[i]];
  }
}

// The crop names its last column and row, so only the all-zero rectangle means none.
bool IsEmptyCrop(const CISImageEx::Rect& crop) {
  return crop.left == 0 && crop.top == 0 && crop.right == 0 && crop.bottom == 0;
}

fw::Rect ToFw(const LRect& rect) { return fw::Rect{rect.left, rect.top, rect.right, rect.bottom}; }

// Device pixels the logical rectangle covers, width and height.
SPoint DeviceSize(const fw::DeviceContext& device, const LRect& rect) {
  const fw::Rect d = device.LPtoDP(ToFw(rect));
  return SPoint(std::abs(d.right - d.left), std::abs(d.bottom - d.top));
}

// The logical rectangle (y up) the device rectangle shows.
LRect LogicalOf(const fw::DeviceContext& device, const fw::Rect& rect) {
  const fw::Rect l = device.DPtoLP(rect);
  return LRect{std::min(l.left, l.right), std::max(l.top, l.bottom), std::max(l.left, l.right),
               std::min(l.top, l.bottom)};
}

// The extent of what the screen shows in device pixels: the viewport extent of an isotropic
// mapping (the view's), else the device's own size.
fw::Size VisibleExtent(const fw::DeviceContext& device) {
  if (device.GetMapMode() == fw::kMmIsotropic) {
    const fw::Size ext = device.GetViewportExt();
    return fw::Size{std::abs(ext.cx), std::abs(ext.cy)};
  }
  return fw::Size{device.DeviceWidth(), device.DeviceHeight()};
}

bool Contains(const LRect& outer, const LRect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
         inner.bottom >= outer.bottom;
}

LRect Intersect(const LRect& a, const LRect& b) {
  return LRect{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

bool IsEmptyLogical(const LRect& rect) {
  return rect.right <= rect.left || rect.top <= rect.bottom;
}

}  // namespace

// ---- Adjustments ----

void kImage::ApplyEnhancement(CISImageEx& image) const {
  if (!IsAdjustable(image)) return;
  const bool contrastOrBrightness = brightness_ != 0 || contrast_ != 0;
  if (!contrastOrBrightness && midtones_ == 0) return;
  Lut lut = IdentityLut();
  if (contrastOrBrightness) lut = BrightnessContrastLut(brightness_ / 100.0, contrast_ / 100.0);
  if (midtones_ != 0) lut = Chain(lut, GammaLut(std::max(0.01, 1.0 + midtones_ / 100.0)));
  ApplyLut(image, lut);
}

void kImage::ApplyVisibility(CISImageEx& image) const {
  if (!IsAdjustable(image) || visibility_ == 100) return;
  ApplyLut(image, FadeLut((100 - visibility_) / 100.0));
}

// ---- Display image ----

bool kImage::BuildDisplayCache(const CISImageEx::Rect& crop, const SPoint& pixelSize,
                               const SPoint& offset, const LRect& frame, double scale) {
  DropDisplayCache();
  ++displayBuilds_;
  const bool cropped = !IsEmptyCrop(crop);
  const bool resized = pixelSize.x > 0;
  const bool adjusted = brightness_ != 0 || contrast_ != 0 || midtones_ != 0 || visibility_ != 100;
  // The adjustments work pixel by pixel, so cropping first gives the same pixels for less work;
  // an unadjusted whole picture is resampled straight from the decoded image.
  unsigned code = CISImageEx::kOk;
  if (resized && !cropped && !adjusted) {
    code = display_.ResizeTo(decoded_, static_cast<std::uint32_t>(pixelSize.x),
                             static_cast<std::uint32_t>(std::max(0, pixelSize.y)));
  } else {
    code = display_.Copy(decoded_);
    if (code == CISImageEx::kOk && cropped) {
      CISImageEx::Rect rect = crop;
      code = display_.Crop(rect);
    }
    if (code == CISImageEx::kOk) {
      ApplyEnhancement(display_);
      ApplyVisibility(display_);
      if (resized) {
        code = display_.Resize(static_cast<std::uint32_t>(pixelSize.x),
                               static_cast<std::uint32_t>(std::max(0, pixelSize.y)));
      }
    }
  }
  if (code != CISImageEx::kOk || !display_.HasBuffer()) {
    KLOG(Log::kWrn, "kImage::BuildDisplayCache",
         "display image not made: " << CISImageEx::GetErrorText(code));
    DropDisplayCache();
    return false;
  }
  displayState_ = cropped ? kDisplayCropped : kDisplayWhole;
  if (cropped) {
    displayCrop_ = crop;
    displayOffset_ = offset;
  }
  displayScale_ = scale;
  displaySize_ = SPoint(frame.right - frame.left, frame.top - frame.bottom);
  return true;
}

// ---- Drawing ----

namespace {

// Keeps a crop's edges inside n pixels.
void ClampCrop(std::int32_t& low, std::int32_t& high, std::int32_t n) {
  low = std::clamp(low, 0, std::max(0, n - 1));
  high = std::clamp(high, low, std::max(0, n - 1));
}

// The bytes read from the document when none are held, then the decoded image; false when there
// is nothing to draw.
bool PrepareForDrawing(kImage& image, SDC& dc) {
  std::wstring error;
  if (!image.HasBytes()) {
    if (dc.document != nullptr && dc.workbook != nullptr && dc.Qry_Drawing() != nullptr) {
      auto* document = static_cast<CDravelinDoc*>(dc.document);
      const DocumentHooks& hooks = DocumentHooks::Get();
      if (hooks.isReadOnly != nullptr && hooks.isReadOnly(document)) dc.grayInactiveLayers = 0;
      if (!image.LoadFromDocStream(document, error)) {
        KLOG(Log::kWrn, "kImage::Rira", "picture not drawn: " << error);
        return false;
      }
    }
    return image.IsDecoded();
  }
  if (!image.EnsureDecoded(error)) {
    KLOG(Log::kWrn, "kImage::Rira", "picture not drawn: " << error);
    return false;
  }
  return true;
}

// A PDF page takes an unadjusted JPEG picture's own bytes.
bool PaintsOriginalJpeg(const kImage& image, const fw::DeviceContext& device) {
  return device.GetKind() == fw::DeviceContext::Kind::kPdf && image.Decoded().GetOriginalJpeg() &&
         image.Brightness() == 0 && image.Contrast() == 0 && image.Midtones() == 0 &&
         image.Visibility() == 100 && image.DecodedRotation() == 0;
}

void Stretch(const kISImageExtended& pixels, fw::DeviceContext& device, const LRect& rect) {
  if (const unsigned code = pixels.StretchRira(device, ToFw(rect))) {
    KLOG(Log::kWrn, "kImage::Rira", "picture not drawn: " << CISImageEx::GetErrorText(code));
  }
}

// The whole picture at its pixel size, as a packed bitmap stretched into the frame.
void RiraFullImage(kImage& image, fw::DeviceContext& device, const LRect& frame) {
  if (!image.BuildDisplayCache({}, SPoint(), SPoint(), frame, 0.0)) return;
  const kISImageExtended& pixels = image.DisplayImage();
  std::vector<std::uint8_t> dib;
  if (pixels.CreateDIB(dib) != CISImageEx::kOk) return;
  const fw::Rect source{0, 0, static_cast<std::int32_t>(pixels.GetWidth()),
                        static_cast<std::int32_t>(pixels.GetHeight())};
  static_cast<void>(DibReader::PaintDIB(&device, ToFw(frame), &dib, source));
}

// The whole picture made at the frame's device size and stretched into it.
void RiraAtDeviceSize(kImage& image, fw::DeviceContext& device, const LRect& frame, double scale) {
  if (image.BuildDisplayCache({}, DeviceSize(device, frame), SPoint(), frame, scale)) {
    Stretch(image.DisplayImage(), device, frame);
  }
}

// The part of the frame a window of the screen shows: its pixel crop of the decoded image and
// its logical rectangle.
struct VisiblePart {
  CISImageEx::Rect crop;
  LRect rect;
};

VisiblePart PartInWindow(const LRect& frame, const LRect& window, std::int32_t w, std::int32_t h) {
  const double width = static_cast<double>(frame.right) - frame.left;
  const double height = static_cast<double>(frame.top) - frame.bottom;
  VisiblePart part{{0, 0, w - 1, h - 1}, frame};
  if (window.left > frame.left) {
    const double f = std::min(1.0, (window.left - frame.left) / width);
    part.crop.left = RoundToInt(w * f);
    part.rect.left = frame.left + RoundToInt(width * f);
  }
  if (window.right < frame.right) {
    const double f = std::min(1.0, (window.right - frame.left) / width);
    part.crop.right = RoundToInt(w * f);
    part.rect.right = frame.left + RoundToInt(width * f);
  }
  if (window.top < frame.top) {
    const double f = std::min(1.0, (frame.top - window.top) / height);
    part.crop.top = RoundToInt(h * f);
    part.rect.top = frame.top - RoundToInt(height * f);
  }
  if (window.bottom > frame.bottom) {
    const double f = std::min(1.0, (frame.top - window.bottom) / height);
    part.crop.bottom = RoundToInt(h * f);
    part.rect.bottom = frame.top - RoundToInt(height * f);
  }
  ClampCrop(part.crop.left, part.crop.right, w);
  ClampCrop(part.crop.top, part.crop.bottom, h);
  return part;
}

// The cached part's logical rectangle.
LRect CachedPart(const kImage& image, const LRect& frame) {
  const std::int32_t left = frame.left + image.DisplayOffset().x;
  const std::int32_t top = frame.top + image.DisplayOffset().y;
  return LRect{left, top, left + image.DisplaySize().x, top - image.DisplaySize().y};
}

// The screen: the whole picture when it is not much larger than the view, else the visible part
// with a margin, kept for the next paint.
void RiraOnScreen(kImage& image, SDC& dc, const LRect& frame) {
  fw::DeviceContext& device = *dc.Dc();
  const SPoint frameSize(frame.right - frame.left, frame.top - frame.bottom);
  if (dc.cacheReuse != 0 && image.DisplayState() == kImage::kDisplayWhole &&
      image.DisplaySize() == frameSize && image.DisplayScale() == dc.cacheScale) {
    Stretch(image.DisplayImage(), device, frame);
    return;
  }
  const fw::Size view = VisibleExtent(device);
  const std::int32_t m = std::max(view.cx, view.cy);
  const std::int32_t margin = m / 4;
  const SPoint deviceSize = DeviceSize(device, frame);
  if (deviceSize.x <= view.cx + 2 * margin && deviceSize.y <= view.cy + 2 * margin) {
    RiraAtDeviceSize(image, device, frame, dc.cacheScale);
    return;
  }
  if (dc.cacheScale != image.DisplayScale()) image.DropDisplayCache();
  if (image.DisplayState() == kImage::kDisplayCropped) {
    const LRect visible = Intersect(LogicalOf(device, fw::Rect{0, 0, view.cx, view.cy}), frame);
    const LRect cached = CachedPart(image, frame);
    if (!IsEmptyLogical(visible) && Contains(cached, visible)) {
      Stretch(image.DisplayImage(), device, cached);
      return;
    }
  }
  const LRect window = LogicalOf(device, fw::Rect{-margin, -margin, m + margin, m + margin});
  const VisiblePart part =
      PartInWindow(frame, window, static_cast<std::int32_t>(image.Decoded().GetWidth()),
                   static_cast<std::int32_t>(image.Decoded().GetHeight()));
  if (IsEmptyLogical(part.rect)) return;
  const SPoint offset(part.rect.left - frame.left, part.rect.top - frame.top);
  if (image.BuildDisplayCache(part.crop, DeviceSize(device, part.rect), offset, part.rect,
                              dc.cacheScale)) {
    Stretch(image.DisplayImage(), device, part.rect);
  }
}

}  // namespace

void kImage::Rira(SDC& dc) {
  if (Figure() == nullptr || dc.Dc() == nullptr) return;
  const LRect frame = Figure()->Qry_BoundRect();
  if (frame.right - frame.left <= 0 && frame.top - frame.bottom <= 0) return;
  if (!PrepareForDrawing(*this, dc)) return;
  fw::DeviceContext& device = *dc.Dc();
  if (PaintsOriginalJpeg(*this, device)) {
    Stretch(decoded_, device, frame);
  } else if (dc.fullImage != 0) {
    RiraFullImage(*this, device, frame);
  } else if (device.IsPrinting() || dc.offscreen != 0) {
    RiraAtDeviceSize(*this, device, frame, dc.cacheScale);
  } else {
    RiraOnScreen(*this, dc, frame);
    return;
  }
  DropDisplayCache();
}

void kImage::RiraActive(SDC& dc) { kCfWrap::Rira(dc); }
