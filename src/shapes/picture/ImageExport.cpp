// The picture taken out of its drawing: the name and extension of its file, the annotated image
// (the enhanced photo with the drawing's other shapes painted over it), the thumbnail bitmap
// shape, and the fitting of a size into a box.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/Offscreen.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "resources/StringIds.h"
#include "settings/ResourcePath.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"

namespace {

constexpr const char* kAnnotatedPlace = "kImage::Exec_CreateAnnotatedImage";
constexpr fw::ColorRef kWhite = 0xFFFFFF;
// Pixel bytes a canvas above twice the photo's size may hold.
constexpr std::int64_t kMaxCanvasBytes = 16000000;
// The margin around the drawing's extent on an enlarged canvas.
constexpr std::int32_t kCanvasMargin = 2;
// The kit's code for a canvas that cannot be read back.
constexpr unsigned kReadBackCode = 3;
constexpr auto kThumbnailSide = static_cast<std::int32_t>(kISImageExtended::kThumbnailSide);
// White rows above and below a small thumbnail.
constexpr std::int32_t kThumbnailRows = 3;

// Sides of a rectangle, held within 32 bits.
std::int32_t Side(std::int64_t length) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      length, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
std::int32_t WidthOf(const LRect& rect) { return Side(std::int64_t{rect.right} - rect.left); }
std::int32_t HeightOf(const LRect& rect) { return Side(std::int64_t{rect.top} - rect.bottom); }

// a * b / c rounded to the nearest integer, halves away from zero; -1 for a zero divisor or a
// result beyond 32 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t product = std::int64_t{a} * b;
  std::int64_t divisor = c;
  if (divisor < 0) {
    divisor = -divisor;
    product = -product;
  }
  const std::int64_t half = divisor / 2;
  const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
  if (result > std::numeric_limits<std::int32_t>::max() ||
      result < std::numeric_limits<std::int32_t>::min()) {
    return -1;
  }
  return static_cast<std::int32_t>(result);
}

// The failure text of the annotated image: 5182 with the kit's code as its argument.
std::wstring CanvasError(unsigned code) {
  kResult result = KRESULT(0, kAnnotatedPlace);
  result.AddMessage(ids::strings::kImageExceedsMaximumSize, true).ReplaceArgInt(code, 1);
  result.Log(Log::kWrn);
  return result.GetMessageText();
}

// 5182 with the canvas size "cw x ch" as its argument.
std::wstring CanvasSizeError(std::int32_t cw, std::int32_t ch) {
  kResult result = KRESULT(0, kAnnotatedPlace);
  result.AddMessage(ids::strings::kImageExceedsMaximumSize, true)
      .ReplaceArg(std::to_wstring(cw) + L" x " + std::to_wstring(ch), 1);
  result.Log(Log::kWrn);
  return result.GetMessageText();
}

// Where the photo and the drawing lie on the canvas of the annotated image.
struct CanvasPlan {
  std::int32_t cw = 0;
  std::int32_t ch = 0;
  std::int32_t px = 0;
  std::int32_t py = 0;
  // The picture's output size.
  std::int32_t outW = 0;
  std::int32_t outH = 0;
  // The device rectangle the drawing's extent fills.
  fw::Rect target;
  // The display image is resized to the output size.
  bool resized = false;
};

// The image's size stretched to the frame's aspect at the image's resolution.
void OutputSize(CanvasPlan& plan, std::int32_t w, std::int32_t h, const LRect& frame) {
  const SPoint out = FitSizeToBox(SPoint(WidthOf(frame), HeightOf(frame)), w, h);
  plan.outW = out.x;
  plan.outH = out.y;
}

// The canvas covers the drawing's extent at the picture's scale with a margin on the sides
// where the extent passes the frame.
void CoverExtent(CanvasPlan& plan, const LRect& frame, const LRect& extent) {
  plan.cw = plan.outW;
  plan.ch = plan.outH;
  plan.target = fw::Rect{0, 0, plan.outW, plan.outH};
  if (WidthOf(extent) != WidthOf(frame)) {
    const std::int32_t m = MulDiv(plan.outW, WidthOf(extent), WidthOf(frame));
    plan.cw = Side(std::int64_t{m} + 2 * kCanvasMargin);
    plan.target.left = kCanvasMargin;
    plan.target.right = m + kCanvasMargin;
  }
  if (HeightOf(extent) != HeightOf(frame)) {
    const std::int32_t n = MulDiv(plan.outH, HeightOf(extent), HeightOf(frame));
    plan.ch = Side(std::int64_t{n} + 2 * kCanvasMargin);
    plan.target.top = kCanvasMargin;
    plan.target.bottom = n + kCanvasMargin;
  }
}

// The photo's top left on the canvas: the frame's place in the extent mapped into the target.
void PlacePhoto(CanvasPlan& plan, const LRect& frame, const LRect& extent) {
  plan.px = plan.target.left;
  plan.py = plan.target.top;
  if (WidthOf(extent) > 0) {
    plan.px += MulDiv(Side(std::int64_t{frame.left} - extent.left),
                      plan.target.right - plan.target.left, WidthOf(extent));
  }
  if (HeightOf(extent) > 0) {
    plan.py += MulDiv(Side(std::int64_t{extent.top} - frame.top),
                      plan.target.bottom - plan.target.top, HeightOf(extent));
  }
}

// Scales the plan down (or up) to the maximum size fitted to the canvas's aspect.
void FitPlan(CanvasPlan& plan, const SPoint& maxSize) {
  if (maxSize.x <= 0 || plan.cw <= 0) return;
  const SPoint fitted = FitSizeToBox(SPoint(plan.cw, plan.ch), maxSize.x, maxSize.y);
  const std::int32_t mw = fitted.x;
  const std::int32_t mh = fitted.y;
  const double s = static_cast<double>(mw) / plan.cw;
  const auto scaled = [s](std::int32_t v) { return RoundToInt(v * s); };
  plan.target.left = scaled(plan.target.left);
  plan.target.top = scaled(plan.target.top);
  plan.target.right = scaled(plan.target.right);
  plan.target.bottom = scaled(plan.target.bottom);
  plan.outW = scaled(plan.outW);
  plan.outH = scaled(plan.outH);
  plan.cw = mw;
  plan.ch = mh;
  plan.resized = true;
}

// Members of every layer; the drawing's stored layer block is inflated first.
std::size_t CountShapes(kDrawing& drawing) {
  std::size_t count = 0;
  for (const auto& member : drawing.Layers().Members()) {
    if (kLayer* layer = member->Qry_AsLayer()) count += layer->Manager().GetCount();
  }
  return count;
}

// Draws the image unscaled with its top left at the point; an image the context refuses is tried
// again at 8 bits.
bool PaintOnto(const CISImageEx& image, fw::DeviceContext& dc, std::int32_t x, std::int32_t y,
               unsigned& code) {
  code = image.Rira(dc, x, y);
  if (code == CISImageEx::kOk) return true;
  CISImageEx reduced;
  code = image.ConvertTo8Bit(reduced);
  if (code == CISImageEx::kOk) code = reduced.Rira(dc, x, y);
  return code == CISImageEx::kOk;
}

// Sets a flag bit for the scope and gives it its previous value back.
class FlagScope {
 public:
  FlagScope(kShape& shape, std::uint32_t bit)
      : shape_(shape), bit_(bit), was_(shape.Qry_Flag(kShape::kFlagWordMain, bit) != 0) {
    shape_.SetFlag(kShape::kFlagWordMain, bit_, true);
  }
  ~FlagScope() { shape_.SetFlag(kShape::kFlagWordMain, bit_, was_); }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  kShape& shape_;
  std::uint32_t bit_;
  bool was_;
};

// Fits the image into a maximum size that has both sides; others leave it as it is.
unsigned FitIntoMax(kISImageExtended& image, const std::optional<SPoint>& maxSize) {
  if (!maxSize || maxSize->x <= 0 || maxSize->y <= 0) return CISImageEx::kOk;
  return image.FitInto(static_cast<std::uint32_t>(maxSize->x),
                       static_cast<std::uint32_t>(maxSize->y));
}

// Drops the picture's display cache at the end of the scope: outputs other than the screen keep
// none.
class DisplayCacheScope {
 public:
  explicit DisplayCacheScope(kImage& image) : image_(image) {}
  ~DisplayCacheScope() { image_.DropDisplayCache(); }
  DisplayCacheScope(const DisplayCacheScope&) = delete;
  DisplayCacheScope& operator=(const DisplayCacheScope&) = delete;

 private:
  kImage& image_;
};

// Releases the picture's image data at the end of the scope when asked to.
class ReleaseScope {
 public:
  ReleaseScope(kImage& image, bool release) : image_(image), release_(release) {}
  ~ReleaseScope() {
    if (release_) image_.ReleaseImageData();
  }
  ReleaseScope(const ReleaseScope&) = delete;
  ReleaseScope& operator=(const ReleaseScope&) = delete;

 private:
  kImage& image_;
  bool release_;
};

// A copy of the decoded image with the picture's adjustments.
unsigned EnhancedCopy(const kImage& picture, kISImageExtended& copy) {
  const unsigned code = copy.Copy(picture.Decoded());
  if (code != CISImageEx::kOk) return code;
  picture.ApplyAdjustments(copy);
  return CISImageEx::kOk;
}

// The white canvas with the display image at its place and the drawing's print pass over it,
// mapped so that the extent fills the target, read back into the image.
bool PaintCanvas(kImage& picture, kDrawing& drawing, kCaseDocument* document,
                 const CanvasPlan& plan, const LRect& extent, kISImageExtended& image,
                 std::wstring& error) {
  kOffscreen canvas;
  if (!canvas.Create(plan.cw, plan.ch)) {
    error = CanvasSizeError(plan.cw, plan.ch) + L"(5)";
    return false;
  }
  fw::DeviceContext& memory = *canvas.GetMemoryDC();
  memory.FillSolidRect(fw::Rect{0, 0, plan.cw + 1, plan.ch + 1}, kWhite);
  if (unsigned code = 0; !PaintOnto(picture.DisplayImage(), memory, plan.px, plan.py, code)) {
    error = CanvasError(code);
    return false;
  }
  {
    // The picture itself stays out of the print pass: only the annotations go over the photo.
    const FlagScope suppressed(picture, kShape::kFlagSuppressPrint);
    SDC dc(memory, drawing.Qry_Scale(), 0);
    dc.document = document;
    dc.offscreen = 1;
    dc.SetViewRect(plan.target, extent, 0);
    drawing.RiraForPrint(dc);
  }
  if (!canvas.CopyToImage(image)) {
    error = CanvasError(kReadBackCode);
    return false;
  }
  return true;
}

}  // namespace

// ---- Name and extension ----

bool kImage::GetSourceNameAndExtension(std::wstring& name, std::wstring& extension) const {
  name = Qry_Property(kPropFile);
  extension.clear();
  kResourcePath path;
  if (path.SetPath(name)) {
    name = path.title;
    extension = path.extension;
  } else if (const std::size_t dot = name.find(L'.'); dot != std::wstring::npos) {
    extension = name.substr(dot + 1);
  }
  if (extension.empty()) {
    if (const ImageFormatRow* row = FindImageFormatByType(imageType_)) extension = row->text;
  }
  return !name.empty() && !extension.empty();
}

// ---- Annotated image ----

bool kImage::Exec_CreateAnnotatedImage(kCaseDocument* document, kDrawing& drawing,
                                       CISImageEx& output, const std::optional<SPoint>& maxSize,
                                       std::wstring& error) {
  error.clear();
  if (!LoadFromDocStream(document, error) || !IsDecoded()) return false;
  const auto w = static_cast<std::int32_t>(decoded_.GetWidth());
  const auto h = static_cast<std::int32_t>(decoded_.GetHeight());

  kISImageExtended image;
  unsigned code = CISImageEx::kOk;
  if (CountShapes(drawing) <= 1) {
    code = EnhancedCopy(*this, image);
  } else {
    const LRect frame = Qry_BoundRect();
    const LRect extent = drawing.Qry_BoundRect();
    CanvasPlan plan;
    OutputSize(plan, w, h, frame);
    CoverExtent(plan, frame, extent);
    if (maxSize) FitPlan(plan, *maxSize);
    PlacePhoto(plan, frame, extent);
    const bool resized = plan.resized || plan.outW != w || plan.outH != h;
    const SPoint pixelSize = resized ? SPoint(plan.outW, plan.outH) : SPoint();
    const DisplayCacheScope dropCache(*this);
    if (!BuildDisplayCache(CISImageEx::Rect{}, pixelSize, SPoint(), frame, 1.0)) {
      error = CanvasError(CISImageEx::kBadParam);
      return false;
    }
    const std::int64_t pixelBytes =
        std::int64_t{plan.cw} * plan.ch * (display_.GetBitsPerPixel() / 8);
    if ((plan.cw > 2 * w || plan.ch > 2 * h) && pixelBytes > kMaxCanvasBytes) {
      error = CanvasSizeError(plan.cw, plan.ch);
      return false;
    }
    if (!PaintCanvas(*this, drawing, document, plan, extent, image, error)) return false;
  }
  if (code == CISImageEx::kOk) code = FitIntoMax(image, maxSize);
  if (code == CISImageEx::kOk) code = output.TakeOver(image);
  if (code != CISImageEx::kOk) error = CanvasError(code);
  return code == CISImageEx::kOk;
}

// ---- Thumbnail bitmap shape ----

std::unique_ptr<kBM> kImage::RenderToBitmapShape(kCaseDocument* document) {
  // Bytes read only for the thumbnail go again, whatever the outcome.
  const ReleaseScope release(*this, !HasBytes());

  std::wstring error;
  if (!LoadFromDocStream(document, error) || !IsDecoded()) {
    KLOG(Log::kWrn, "kImage::RenderToBitmapShape", "no thumbnail: " << fw::WideToUtf8(error));
    return nullptr;
  }
  kISImageExtended copy;
  if (EnhancedCopy(*this, copy) != CISImageEx::kOk) return nullptr;
  const auto w = static_cast<std::int32_t>(copy.GetWidth());
  const auto h = static_cast<std::int32_t>(copy.GetHeight());

  kOffscreen canvas;
  if (w > kThumbnailSide || h > kThumbnailSide) {
    const kISImageExtended::Size size = kISImageExtended::ThumbnailSize(
        static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    if (copy.Resize(size.width, size.height) != CISImageEx::kOk ||
        !canvas.Create(static_cast<std::int32_t>(size.width),
                       static_cast<std::int32_t>(size.height)) ||
        copy.Rira(*canvas.GetMemoryDC(), 0, 0) != CISImageEx::kOk) {
      return nullptr;
    }
  } else {
    const std::int32_t height = h + 2 * kThumbnailRows;
    if (!canvas.Create(kThumbnailSide, height)) return nullptr;
    canvas.GetMemoryDC()->FillSolidRect(fw::Rect{0, 0, kThumbnailSide, height}, kWhite);
    if (copy.Rira(*canvas.GetMemoryDC(), (kThumbnailSide - w) / 2, kThumbnailRows) !=
        CISImageEx::kOk) {
      return nullptr;
    }
  }

  CISImageEx pixels;
  GlobalBlock dib;
  if (!canvas.CopyToImage(pixels) || pixels.CreateDIB(dib) != CISImageEx::kOk) return nullptr;
  const auto width = static_cast<std::int32_t>(pixels.GetWidth());
  const auto height = static_cast<std::int32_t>(pixels.GetHeight());
  auto shape =
      std::make_unique<kBM>(kRect(SPoint(width / 2, height / 2), width, height, 0.0), &dib);
  if (shape->IsEmpty()) return nullptr;
  return shape;
}

// ---- Box fitting ----

SPoint FitSizeToBox(const SPoint& size, std::int32_t boxWidth, std::int32_t boxHeight) {
  const SPoint box(boxWidth, boxHeight);
  if (size.x <= 0 || size.y <= 0) return box;
  SPoint fitted = box;
  if (static_cast<double>(boxHeight) / size.y > static_cast<double>(boxWidth) / size.x)
    fitted.y = RoundToInt(static_cast<double>(size.y) * boxWidth / size.x);
  else
    fitted.x = RoundToInt(static_cast<double>(size.x) * boxHeight / size.y);
  if (fitted.x <= 0 || fitted.y <= 0) return box;
  return fitted;
}

bool kImage::ExportToFile(bool, kCaseDocument*, kDrawing&) {
  // WAITS(image export): the save prompt and the writing of the picture.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kImage::ExportToFile", "Image export:");
  return false;
}
