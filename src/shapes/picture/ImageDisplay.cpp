// The picture's display: brightness, contrast, midtones and fading through lookup tables, the
// display image made for the output's size (or a cropped part of it on the screen), and the
// drawing for full-image, printed, off-screen and screen output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DibReader.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "model/DocumentHooks.h"
#include "model/dc/SDC.h"
#include "model/drawing/WrkBk.h"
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

// The table of brightness and contrast, then midtones; none when all three are 0.
std::optional<Lut> EnhancementLut(std::int16_t brightness, std::int16_t contrast,
                                  std::int16_t midtones) {
  const bool contrastOrBrightness = brightness != 0 || contrast != 0;
  if (!contrastOrBrightness && midtones == 0) return std::nullopt;
  Lut lut = IdentityLut();
  if (contrastOrBrightness) lut = BrightnessContrastLut(brightness / 100.0, contrast / 100.0);
  if (midtones != 0) lut = Chain(lut, GammaLut(std::max(0.01, 1.0 + midtones / 100.0)));
  return lut;
}

// The fading table; none for full visibility.
std::optional<Lut> VisibilityLut(std::int16_t visibility) {
  if (visibility == 100) return std::nullopt;
  return FadeLut((100 - visibility) / 100.0);
}

// Enhancement, then fading, as one table; none without either.
std::optional<Lut> DisplayLut(const kImage& image) {
  const std::optional<Lut> enhancement =
      EnhancementLut(image.Brightness(), image.Contrast(), image.Midtones());
  const std::optional<Lut> fading = VisibilityLut(image.Visibility());
  if (enhancement && fading) return Chain(*enhancement, *fading);
  return enhancement ? enhancement : fading;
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
  if (const std::optional<Lut> lut = EnhancementLut(brightness_, contrast_, midtones_)) {
    ApplyLut(image, *lut);
  }
}

void kImage::ApplyVisibility(CISImageEx& image) const {
  if (!IsAdjustable(image)) return;
  if (const std::optional<Lut> lut = VisibilityLut(visibility_)) ApplyLut(image, *lut);
}

void kImage::ApplyAdjustments(CISImageEx& image) const {
  if (!IsAdjustable(image)) return;
  if (const std::optional<Lut> lut = DisplayLut(*this)) ApplyLut(image, *lut);
}

// ---- Display image ----

namespace {

// A copy of the pixels of the crop (last column and row included).
unsigned CropInto(const CISImageEx& source, const CISImageEx::Rect& crop, CISImageEx& target) {
  if (source.GetBitsPerPixel() != 24 || !source.HasBuffer()) {
    CISImageEx::Rect rect = crop;
    if (const unsigned code = target.Copy(source)) return code;
    return target.Crop(rect);
  }
  const std::int64_t left = std::min(crop.left, crop.right);
  const std::int64_t right = std::max(crop.left, crop.right) + std::int64_t{1};
  const std::int64_t top = std::min(crop.top, crop.bottom);
  const std::int64_t bottom = std::max(crop.top, crop.bottom) + std::int64_t{1};
  if (left < 0 || top < 0 || right > source.GetWidth() || bottom > source.GetHeight()) {
    return CISImageEx::kBadParam;
  }
  const auto width = static_cast<std::uint32_t>(right - left);
  const auto height = static_cast<std::uint32_t>(bottom - top);
  if (const unsigned code = target.Allocate(width, height, 24)) return code;
  target.CopyAttributes(source);
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint8_t* in = source.GetBits() + (top + r) * std::size_t{source.GetRowStride()};
    std::memcpy(target.GetBits() + r * std::size_t{target.GetRowStride()}, in + left * 3,
                std::size_t{width} * 3);
  }
  return CISImageEx::kOk;
}

// Averages blocks of factor x factor pixels (fewer at the right and bottom edges) of a 24-bit
// image, each channel first through the table when one is given.
unsigned ReduceByBlocks(const CISImageEx& source, const std::optional<Lut>& lut,
                        std::uint32_t factor, CISImageEx& target) {
  const std::uint32_t sw = source.GetWidth();
  const std::uint32_t sh = source.GetHeight();
  const std::uint32_t tw = (sw + factor - 1) / factor;
  const std::uint32_t th = (sh + factor - 1) / factor;
  if (const unsigned code = target.Allocate(tw, th, 24)) return code;
  target.CopyAttributes(source);
  const Lut table = lut ? *lut : IdentityLut();
  std::vector<std::uint64_t> sums(std::size_t{tw} * 3);
  for (std::uint32_t ty = 0; ty < th; ++ty) {
    std::fill(sums.begin(), sums.end(), std::uint64_t{0});
    const std::uint32_t y0 = ty * factor;
    const std::uint32_t y1 = std::min(sh, y0 + factor);
    for (std::uint32_t y = y0; y < y1; ++y) {
      const std::uint8_t* in = source.GetBits() + y * std::size_t{source.GetRowStride()};
      for (std::uint32_t tx = 0, x = 0; tx < tw; ++tx) {
        std::uint64_t* sum = &sums[std::size_t{tx} * 3];
        for (const std::uint32_t end = std::min(sw, x + factor); x < end; ++x, in += 3) {
          sum[0] += table[in[0]];
          sum[1] += table[in[1]];
          sum[2] += table[in[2]];
        }
      }
    }
    std::uint8_t* out = target.GetBits() + ty * std::size_t{target.GetRowStride()};
    for (std::uint32_t tx = 0; tx < tw; ++tx) {
      const std::uint32_t x0 = tx * factor;
      const std::uint64_t count = std::uint64_t{std::min(sw, x0 + factor) - x0} * (y1 - y0);
      for (int c = 0; c < 3; ++c) {
        out[tx * 3 + c] = static_cast<std::uint8_t>((sums[tx * 3 + c] + count / 2) / count);
      }
    }
  }
  return CISImageEx::kOk;
}

// The display pixels: the crop of the decoded image when given, enhanced and faded, resized
// when the size's width is positive. The adjustments work pixel by pixel, so they run on the
// crop only; a large reduction first averages whole blocks of pixels (with the adjustments
// applied to each pixel), so that the resampling works on a picture less than twice the size.
unsigned MakeDisplayPixels(const kImage& image, const CISImageEx& decoded,
                           const CISImageEx::Rect* crop, const SPoint& pixelSize,
                           CISImageEx& display) {
  CISImageEx cropped;
  if (crop != nullptr) {
    if (const unsigned code = CropInto(decoded, *crop, cropped)) return code;
  }
  const CISImageEx& source = crop != nullptr ? cropped : decoded;
  if (!source.HasBuffer()) return CISImageEx::kBadParam;
  const std::optional<Lut> lut = DisplayLut(image);
  const bool adjusted = lut.has_value() && IsAdjustable(source);
  if (pixelSize.x <= 0) {
    if (const unsigned code = crop != nullptr ? display.TakeOver(cropped) : display.Copy(source)) {
      return code;
    }
    if (adjusted) ApplyLut(display, *lut);
    return CISImageEx::kOk;
  }
  const auto width = static_cast<std::uint32_t>(pixelSize.x);
  const auto height = static_cast<std::uint32_t>(std::max(0, pixelSize.y));
  const std::uint32_t factor =
      height == 0 ? 1 : std::min(source.GetWidth() / width, source.GetHeight() / height);
  if (factor >= 2 && source.GetBitsPerPixel() == 24) {
    CISImageEx reduced;
    if (const unsigned code =
            ReduceByBlocks(source, adjusted ? lut : std::nullopt, factor, reduced)) {
      return code;
    }
    return display.ResizeTo(reduced, width, height);
  }
  if (!adjusted) return display.ResizeTo(source, width, height);
  if (const unsigned code = crop != nullptr ? display.TakeOver(cropped) : display.Copy(source)) {
    return code;
  }
  ApplyLut(display, *lut);
  return display.Resize(width, height);
}

}  // namespace

bool kImage::BuildDisplayCache(const CISImageEx::Rect& crop, const SPoint& pixelSize,
                               const SPoint& offset, const LRect& frame, double scale) {
  DropDisplayCache();
  ++displayBuilds_;
  const bool cropped = !IsEmptyCrop(crop);
  const unsigned code =
      MakeDisplayPixels(*this, decoded_, cropped ? &crop : nullptr, pixelSize, display_);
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

// The bytes read from the document when none are held, then, with decode, the decoded image;
// false when there is nothing to draw.
bool PrepareForDrawing(kImage& image, SDC& dc, bool decode) {
  std::wstring error;
  if (!image.HasBytes()) {
    if (dc.document == nullptr || dc.workbook == nullptr ||
        dc.workbook->FindSceneById(dc.sceneId) == nullptr) {
      return image.IsDecoded();
    }
    auto* document = static_cast<kCaseDocument*>(dc.document);
    const DocumentHooks& hooks = DocumentHooks::Get();
    if (hooks.isReadOnly != nullptr && hooks.isReadOnly(document)) dc.grayInactiveLayers = 0;
    if (!image.LoadBytesFromDocStream(document, error)) {
      KLOG(Log::kWrn, "kImage::Rira", "picture not drawn: " << error);
      return false;
    }
  }
  if (decode && !image.EnsureDecoded(error)) {
    KLOG(Log::kWrn, "kImage::Rira", "picture not drawn: " << error);
    return false;
  }
  return true;
}

// A PDF page takes the bytes of an unadjusted, unturned JPEG picture without decoding them.
bool TakesJpegBytes(const kImage& image, const fw::DeviceContext& device) {
  return device.GetKind() == fw::DeviceContext::Kind::kPdf &&
         image.ImageType() == static_cast<std::int32_t>(CISImageEx::kKindJpeg) &&
         image.Brightness() == 0 && image.Contrast() == 0 && image.Midtones() == 0 &&
         image.Visibility() == 100 && image.FrameRotation() == 0;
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

// The whole picture made at the frame's device size (size) and stretched into it.
void RiraAtDeviceSize(kImage& image, fw::DeviceContext& device, const LRect& frame,
                      const SPoint& size, double scale) {
  // Nothing would land on the device.
  if (size.x == 0 || size.y == 0) return;
  if (image.BuildDisplayCache({}, size, SPoint(), frame, scale)) {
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
  // The all-zero crop means none: a part at the first pixel takes one more.
  if (part.crop.right == 0 && part.crop.bottom == 0 && (w > 1 || h > 1)) {
    part.crop.right = std::min(1, w - 1);
    part.crop.bottom = std::min(1, h - 1);
  }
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
  const SPoint deviceSize = DeviceSize(device, frame);
  // Another output may have left a display image of another pixel size.
  const kISImageExtended& cached = image.DisplayImage();
  if (dc.cacheReuse != 0 && image.DisplayState() == kImage::kDisplayWhole &&
      image.DisplaySize() == frameSize && image.DisplayScale() == dc.cacheScale &&
      static_cast<std::int64_t>(cached.GetWidth()) == deviceSize.x &&
      static_cast<std::int64_t>(cached.GetHeight()) == deviceSize.y) {
    Stretch(cached, device, frame);
    return;
  }
  const fw::Size view = VisibleExtent(device);
  const std::int32_t m = std::max(view.cx, view.cy);
  const std::int32_t margin = m / 4;
  if (deviceSize.x <= view.cx + 2 * margin && deviceSize.y <= view.cy + 2 * margin) {
    RiraAtDeviceSize(image, device, frame, deviceSize, dc.cacheScale);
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
  const SPoint size = DeviceSize(device, part.rect);
  if (IsEmptyLogical(part.rect) || size.x == 0 || size.y == 0) return;
  const SPoint offset(part.rect.left - frame.left, part.rect.top - frame.top);
  if (image.BuildDisplayCache(part.crop, size, offset, part.rect, dc.cacheScale)) {
    Stretch(image.DisplayImage(), device, part.rect);
  }
}

}  // namespace

const kImage::PdfJpeg* kImage::PdfJpegOfBytes() {
  if (pdfJpeg_) return &*pdfJpeg_;
  const GlobalBlock& bytes = memFile_.Data();
  PdfJpeg jpeg;
  // The pixels' limit applies as it does to a decode, which refuses larger pictures.
  if (!CISImageEx::IsPdfJpeg(bytes, jpeg.width, jpeg.height) ||
      CISImageEx::GetBufferSize(jpeg.width, jpeg.height, 24) == 0 ||
      jpeg.width > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      jpeg.height > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    return nullptr;
  }
  jpeg.bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  jpeg.id = CISImageEx::NewOriginalJpegId();
  pdfJpeg_ = std::move(jpeg);
  return &*pdfJpeg_;
}

bool kImage::RiraPdfJpeg(fw::DeviceContext& device, const LRect& frame) {
  const fw::Point from = device.LPtoDP(fw::Point{frame.left, frame.top});
  const fw::Point to = device.LPtoDP(fw::Point{frame.right, frame.bottom});
  // Nothing lands on the device, as with the decoded pixels.
  if (from.x == to.x || from.y == to.y) return true;
  if (from.x > to.x || from.y > to.y) return false;
  const PdfJpeg* jpeg = PdfJpegOfBytes();
  if (jpeg == nullptr) return false;
  const int saved = device.SaveDC();
  if (saved == 0) return false;
  device.SetMapMode(fw::kMmText);
  device.SetWindowOrg(0, 0);
  device.SetViewportOrg(0, 0);
  const bool painted =
      device.StretchJpeg(from.x, from.y, to.x - from.x, to.y - from.y, jpeg->bytes, jpeg->id,
                         static_cast<int>(jpeg->width), static_cast<int>(jpeg->height));
  device.RestoreDC(saved);
  return painted;
}

void kImage::Rira(SDC& dc) {
  if (Figure() == nullptr || dc.Dc() == nullptr) return;
  const LRect frame = Figure()->Qry_BoundRect();
  if (frame.right - frame.left <= 0 && frame.top - frame.bottom <= 0) return;
  fw::DeviceContext& device = *dc.Dc();
  const bool jpegBytes = TakesJpegBytes(*this, device);
  if (!PrepareForDrawing(*this, dc, !jpegBytes)) return;
  if (jpegBytes) {
    if (HasBytes() && RiraPdfJpeg(device, frame)) {
      DropDisplayCache();
      return;
    }
    if (!PrepareForDrawing(*this, dc, true)) return;
  }
  if (PaintsOriginalJpeg(*this, device)) {
    Stretch(decoded_, device, frame);
  } else if (dc.fullImage != 0) {
    RiraFullImage(*this, device, frame);
  } else if (device.IsPrinting() || dc.offscreen != 0) {
    RiraAtDeviceSize(*this, device, frame, DeviceSize(device, frame), dc.cacheScale);
  } else {
    // A display image made for another frame size is never reused.
    const SPoint frameSize(frame.right - frame.left, frame.top - frame.bottom);
    if (displayState_ != kDisplayNone && displayFrameSize_ != frameSize) DropDisplayCache();
    RiraOnScreen(*this, dc, frame);
    if (displayState_ != kDisplayNone) displayFrameSize_ = frameSize;
    return;
  }
  DropDisplayCache();
}

void kImage::RiraActive(SDC& dc) { kCfWrap::Rira(dc); }
