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
#include "shapes/picture/Pending.h"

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

// The drawing lands with the next change.
void kImage::Rira(SDC&) { PendingPicture("kImage::Rira"); }
void kImage::RiraActive(SDC& dc) { kCfWrap::Rira(dc); }
