// How the diagram viewport prints and exports: the scene rasterised at the output's resolution
// while the output waits, the printed image kept as the thumbnail while the scene's SVG text is
// unchanged, and on a PDF page the links of the attachment markers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DiagramRasterizer.h"
#include "forms/items/fiDrView.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/PdfDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/geom/Rect.h"
#include "settings/KVSettings.h"
#include "settings/ProgressSink.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/picture/Image.h"

namespace {

constexpr const wchar_t* kPdfConversionSection = L"ImageConversion_Pdf";
constexpr const char* kPdfScope = "fiDrView::PaintToPdf";
constexpr const char* kPrintScope = "fiDrView::PaintToPrinter";
constexpr double kTwipsPerInch = 1440.0;
// The scale of a PDF image that has no pixels across: no links.
constexpr double kNoScale = 2147483647.0;

// The subtraction is done in 64 bits, since the edges of an int32 rectangle can lie further apart
// than an int32 holds. From left -2000000000 to right 2000000000 the width is 4000000000.
std::int64_t WidthOf(const LRect& rect) { return std::int64_t{rect.right} - rect.left; }
// Page y grows upward, so top minus bottom is the positive height of an upright rectangle.
std::int64_t HeightOf(const LRect& rect) { return std::int64_t{rect.top} - rect.bottom; }

// Both sides must be missing. A scene that is one horizontal line, with width 500 and height 0,
// still counts as something to draw.
bool IsExtentEmpty(const LRect& extent) { return WidthOf(extent) <= 0 && HeightOf(extent) <= 0; }

// Brings 64-bit lengths back to the int32 arguments of the scale and drawing calls; a length out
// of range becomes the nearest limit instead of wrapping to the other sign.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A length of the page in inches of paper.
double PaperInches(const SDC& dc, std::int64_t logical) {
  // LuFromReal turns the page length into twips here, so a result of 2880 is 2 inches.
  return dc.scale.LuFromReal(ClampToInt32(logical)) / kTwipsPerInch;
}

// A whole number of the int32 range, or none.
std::optional<std::int32_t> ToInt32(double value) {
  // Truncation is towards zero, so 7.9 gives 7 and -2.7 gives -2.
  const double whole = std::trunc(value);
  // The negated test also catches NaN, for which both comparisons are false. It has to come before
  // the cast, because converting a double outside the int32 range is undefined behaviour.
  if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

// The image decoded from PNG bytes, transparent parts over white, at 24 bits.
bool LoadOnWhite(const std::vector<std::uint8_t>& bytes, CISImageEx& image) {
  CISImageEx decoded;
  if (decoded.LoadFromBytes(bytes, CISImageEx::kKindPng32) != CISImageEx::kOk) return false;
  // Without 32 bits per pixel there is no fourth byte to blend with, so the picture is copied at
  // the depth it has.
  if (decoded.GetBitsPerPixel() != 32) return image.Copy(decoded) == CISImageEx::kOk;
  const std::uint32_t width = decoded.GetWidth();
  const std::uint32_t height = decoded.GetHeight();
  if (image.Allocate(width, height, 24) != CISImageEx::kOk) return false;
  // The two strides differ, as a row takes 4 bytes per pixel on one side and 3 on the other, and
  // either may be padded. Each row therefore starts from its own stride, not from where the last
  // one ended.
  const std::uint32_t inStride = decoded.GetRowStride();
  const std::uint32_t outStride = image.GetRowStride();
  const std::uint8_t* in = decoded.GetBits();
  std::uint8_t* out = image.GetBits();
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* from = in + std::size_t{y} * inStride;
    std::uint8_t* to = out + std::size_t{y} * outStride;
    for (std::uint32_t x = 0; x < width; ++x, from += 4, to += 3) {
      const unsigned alpha = from[3];
      for (int c = 0; c < 3; ++c) {
        // Blends the channel over white, with 127 added so that the division rounds to the nearest
        // value. Alpha 255 keeps the channel and alpha 0 gives 255; a black channel at alpha 128
        // gives (0 + 32385 + 127) / 255 = 127.
        to[c] = static_cast<std::uint8_t>((from[c] * alpha + 255u * (255u - alpha) + 127u) / 255u);
      }
    }
  }
  return true;
}

// The PNG drawn over the item's rectangle of the PDF page; the failures logged.
void DrawPdfImage(fw::DeviceContext& page, const std::vector<std::uint8_t>& bytes,
                  const LRect& rect) {
  CISImageEx image;
  bool made = false;
  if (!LoadOnWhite(bytes, image)) {
    KLOG(Log::kErr, kPdfScope, "CISImageUtility::load() returned an error.");
  } else {
    fw::ImageBuffer pixels = image.ToArgbBuffer();
    const std::unique_ptr<fw::DeviceContext> source = fw::DeviceContext::ForImage(pixels);
    if (!source) {
      KLOG(Log::kErr, kPdfScope, "CISImageUtility::CopyToCBitmap() returned an error.");
    } else {
      // Set before the blit, so a page that refuses the image logs only its own message. The blit
      // starts at the rectangle's top left corner and takes a negative height because page y grows
      // upward: top 5000 and bottom 3000 give -2000.
      made = true;
      // The page takes the context's logical units, as everything else drawn on it.
      if (!page.StretchBlt(rect.left, rect.top, ClampToInt32(WidthOf(rect)),
                           ClampToInt32(-HeightOf(rect)), source.get(), 0, 0, pixels.Width(),
                           pixels.Height(), fw::kSrcCopy)) {
        KLOG(Log::kErr, kPdfScope, "The PDF page did not take the diagram image.");
      }
    }
  }
  if (!made) KLOG(Log::kErr, kPdfScope, "CISImageUtility::initializeLibrary() error.");
}

// Reads the edges in image pixels. A missing number becomes 0 and a missing text becomes empty;
// such markers are sorted out later by AddAttachmentLink, which refuses an empty id or an empty
// area.
fiDrView::AttachmentPosition ReadAttachmentPosition(const JsonValue& element) {
  fiDrView::AttachmentPosition marker;
  marker.left = JsonUtil::GetInt(element, L"left", 0);
  marker.top = JsonUtil::GetInt(element, L"top", 0);
  marker.right = JsonUtil::GetInt(element, L"right", 0);
  marker.bottom = JsonUtil::GetInt(element, L"bottom", 0);
  marker.id = JsonUtil::GetString(element, L"id", L"");
  marker.label = JsonUtil::GetString(element, L"label", L"");
  return marker;
}

// The links of the markers of the rasterizer's result text over an image of the rectangle's
// paper size in inches at dpi.
void AddAttachmentLinks(fw::PdfDocument& pdf, const std::wstring& result, const LRect& rect,
                        double widthInches, double heightInches, int dpi) {
  JsonDocument json;
  // Result text that does not parse costs only the links; the image is already on the page.
  if (!JsonUtil::Parse(result, json)) return;
  const double widthPixels = std::trunc(widthInches * dpi);
  const double heightPixels = std::trunc(heightInches * dpi);
  // The scale is page units per image pixel: a rectangle 2880 units wide over 720 pixels gives 4.
  // A width under one pixel starts from the largest value, so that the height can still supply the
  // scale in the next step.
  double scale = widthPixels < 1 ? kNoScale : static_cast<double>(WidthOf(rect)) / widthPixels;
  // The smaller ratio wins, so one scale serves both axes and neither exceeds its own ratio.
  if (heightPixels > 0) scale = std::min(scale, static_cast<double>(HeightOf(rect)) / heightPixels);
  if (scale == kNoScale) return;
  (void)JsonUtil::ForEachElement(
      json, L"attachmentPositions", [&](const JsonValue& element, int /*index*/) {
        if (!element.IsObject()) return;
        (void)fiDrView::AddAttachmentLink(ReadAttachmentPosition(element), rect, scale, pdf);
      });
}

// Set for the life of a wait.
class WaitMark {
 public:
  // The flag belongs to the caller and must outlive the mark. It is cleared to false, not put back
  // to an earlier value, so marks on one flag must not be nested; PaintToPrinter tests the flag
  // before it makes one.
  explicit WaitMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~WaitMark() { flag_ = false; }
  // A copy would clear the flag at its own end while the first mark is still waiting.
  WaitMark(const WaitMark&) = delete;
  WaitMark& operator=(const WaitMark&) = delete;

 private:
  bool& flag_;
};

// Accepts only 0 to 9, not the digits of other scripts. An empty text passes too, since there is
// no character to fail the test.
bool IsDigits(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

// ---- Dispatch ----

void fiDrView::Rira(SDC& dc) {
  // The editor display is handled by the base item alone, before any scene is looked up.
  if (dc.editorDisplay != 0) {
    formItem::Rira(dc);
    return;
  }
  // The local pointer keeps the resources alive until the chosen paint method has returned.
  const std::shared_ptr<kParentResources> resources = dc.MakeParentResources();
  kDrawing* scene = resources ? Qry_LinkedScene(resources.get(), false) : nullptr;
  if (scene == nullptr) return;
  // The order decides when several flags are set: the form window comes before a PDF writer, and
  // printing is what remains.
  if (dc.formDisplay != 0) {
    PaintToFormEditor(dc, *scene);
  } else if (dc.pdfWriter != nullptr) {
    PaintToPdf(dc, *scene);
  } else {
    PaintToPrinter(dc, *scene);
  }
}

// ---- Options ----

std::wstring fiDrView::BuildExportOptions(const std::wstring& context, double widthInches,
                                          double heightInches, double marginInches,
                                          int resolution) const {
  // Without settings the unit name is left empty and the request is still built.
  CKVSettings* settings = CKVSettings::Instance();
  const std::wstring unit = settings != nullptr ? settings->GetLinearUnitName() : L"";
  const int viewKey = Qry_PropertyInt(kPropViewKey);
  JsonDocument options;
  makeImageRequestOptionsInches(options, context, true, setting::kInclFmMarkers.Get() != 0,
                                widthInches, heightInches, marginInches, unit, resolution, L"in",
                                viewKey);
  return JsonUtil::ToString(options);
}

// ---- PDF ----

void fiDrView::PaintToPdf(SDC& dc, kDrawing& scene) {
  // This path neither reads nor replaces thumbnail_; each PDF output rasterises the scene anew at
  // the configured resolution.
  if (dc.pdfWriter == nullptr || dc.Dc() == nullptr) return;
  if (IsExtentEmpty(scene.Qry_SvgExtent())) return;
  const LRect rect = Qry_BoundRect();
  const int dpi = setting::kImageConversionDpi.Get(kPdfConversionSection);
  // The same inches go into the request and into AddAttachmentLinks. They have to agree, because
  // the marker positions are scaled by the pixel size worked out from them.
  const double widthInches = PaperInches(dc, WidthOf(rect));
  const double heightInches = PaperInches(dc, HeightOf(rect));
  std::vector<std::uint8_t> bytes;
  std::wstring result;
  std::wstring error;
  // Waits for the answer with an empty step callback, so no messages are pumped here. Besides the
  // PNG bytes the call fills the result text, from which the marker positions are read.
  const RasterizerResult code = RasterizeDiagramImage(
      scene.Qry_SvgText(), bytes, BuildExportOptions(L"PDF", widthInches, heightInches, 0.0, dpi),
      result, error, {}, kRasterizeTimeoutMs);
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, kPdfScope, L"Rasterizer export image call failed with error: " << error);
    return;
  }
  DrawPdfImage(*dc.Dc(), bytes, rect);
  AddAttachmentLinks(*dc.pdfWriter, result, rect, widthInches, heightInches, dpi);
}

// Turns a marker in image pixels, y downward, into a page rectangle, y upward. With scale 4 and a
// rectangle at left 1000, top 5000, a marker from (10, 20) to (60, 30) becomes left 1040, top
// 4920, right 1240, bottom 4880. Returns false when the marker is refused, otherwise what the PDF
// document answers.
bool fiDrView::AddAttachmentLink(const AttachmentPosition& marker, const LRect& rect, double scale,
                                 fw::PdfDocument& pdf) {
  // A marker needs an id as its destination; its label may be missing but otherwise must consist
  // of digits.
  if (marker.id.empty() || !(marker.label.empty() || IsDigits(marker.label))) return false;
  // The edges are subtracted as doubles, which cannot overflow, and the size is truncated once
  // rather than taken from two truncated edges.
  const std::optional<std::int32_t> width =
      ToInt32((static_cast<double>(marker.right) - marker.left) * scale);
  const std::optional<std::int32_t> height =
      ToInt32((static_cast<double>(marker.bottom) - marker.top) * scale);
  const std::optional<std::int32_t> left = ToInt32(marker.left * scale);
  const std::optional<std::int32_t> top = ToInt32(marker.top * scale);
  if (!width || !height || !left || !top || *width <= 0 || *height <= 0) return false;
  // The sums are made in 64 bits and checked by fits below, so that a marker near the limits is
  // refused instead of wrapping.
  const std::int64_t x = std::int64_t{*left} + rect.left;
  const std::int64_t y = std::int64_t{rect.top} - *top;
  const std::int64_t right = x + *width;
  const std::int64_t bottom = y - *height;
  const auto fits = [](std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
  };
  if (!fits(x) || !fits(y) || !fits(right) || !fits(bottom)) return false;
  return pdf.AddDestinationLink(
      fw::Rect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
               static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)},
      marker.id);
}

// ---- Printing ----

std::vector<std::uint8_t> fiDrView::PngOnWhite(std::vector<std::uint8_t> bytes) {
  // Flattens the picture for both the print and the form window thumbnail. If decoding or encoding
  // fails, the bytes are returned as they came in, so the caller still has a picture to try.
  CISImageEx image;
  std::vector<std::uint8_t> png;
  if (LoadOnWhite(bytes, image) &&
      image.EncodeToMemory(CISImageEx::kKindPng, png) == CISImageEx::kOk) {
    return png;
  }
  return bytes;
}

// The revision stamped on the thumbnail decides, not its size or origin; the form window and the
// printer share the one image. An empty revision never matches, as it cannot tell one drawing
// state from another.
bool fiDrView::Qry_ThumbnailCurrent(const kDrawing& scene) const {
  if (!thumbnail_) return false;
  const std::wstring revision = scene.Qry_Property(kDrawing::kPropSvgId);
  return !revision.empty() && thumbnail_->Qry_Property(kDrawing::kPropSvgId) == revision;
}

// Takes the coarser axis, so 600 by 300 gives 300 if that is below kPrintMaxDpi. A device
// reporting zero or less, or a value at or above the limit, gets the limit.
int fiDrView::PrintResolution(int dpiX, int dpiY) {
  const int dpi = std::min(dpiX, dpiY);
  return dpi < 1 || dpi > kPrintMaxDpi - 1 ? kPrintMaxDpi : dpi;
}

// The corners are mapped as they stand, so right may be less than left or bottom less than top,
// depending on the mapping. Callers take absolute sizes or normalise the result.
fw::Rect fiDrView::Qry_DeviceRect(const SDC& dc) const {
  if (dc.Dc() == nullptr) return {};
  const LRect bounds = Qry_BoundRect();
  const fw::Point from = dc.Dc()->LPtoDP(fw::Point{bounds.left, bounds.top});
  const fw::Point to = dc.Dc()->LPtoDP(fw::Point{bounds.right, bounds.bottom});
  return fw::Rect{from.x, from.y, to.x, to.y};
}

void fiDrView::PaintToPrinter(SDC& dc, kDrawing& scene) {
  if (dc.Dc() == nullptr) return;
  fw::DeviceContext& device = *dc.Dc();
  const fw::Rect target = Qry_DeviceRect(dc);
  // The rasterizing_ test stops a repaint that arrives through the message pump below from
  // starting a second wait inside the first.
  if (!rasterizing_ && !Qry_ThumbnailCurrent(scene) && !IsExtentEmpty(scene.Qry_SvgExtent())) {
    const int dpi = PrintResolution(device.DpiX(), device.DpiY());
    const LRect rect = Qry_BoundRect();
    const std::wstring options =
        BuildExportOptions(L"print|preview", PaperInches(dc, WidthOf(rect)),
                           PaperInches(dc, HeightOf(rect)), 0.0, dpi);
    std::unique_ptr<ProgressSink::MarqueeDialog> progress;
    // Only a preview gets a progress bar; when printing, or without a sink, progress stays null
    // and step does nothing.
    if (dc.printPreview != 0) {
      if (ProgressSink* sink = ProgressSink::Get()) {
        progress = sink->CreateMarqueeBar(kStrProcessingDiagram, kProgressDelayMs, false);
      }
    }
    const auto step = [&progress] {
      if (!progress) return;
      progress->ShowIfDue();
      progress->PumpMessages();
    };
    std::vector<std::uint8_t> bytes;
    std::wstring result;
    std::wstring error;
    RasterizerResult code = kRasterizerError;
    {
      // The inner block ends the mark as soon as the call returns, also if it throws, so later
      // paints may rasterise again.
      const WaitMark waiting(rasterizing_);
      code = RasterizeDiagramImage(scene.Qry_SvgText(), bytes, options, result, error, step,
                                   kRasterizeTimeoutMs);
    }
    if (code == kRasterizerOk) {
      bytes = PngOnWhite(std::move(bytes));
      // The device rectangle may run in either direction, hence the absolute sizes. The image is
      // centred at half of them, which puts its corner at the origin for even sizes.
      const std::int32_t width = std::abs(target.right - target.left);
      const std::int32_t height = std::abs(target.bottom - target.top);
      thumbnail_ = std::make_unique<kImage>(
          std::move(bytes), kRect(SPoint(width / 2, height / 2), width, height, 0.0));
      // Without this stamp the check at the end would not accept the new image and nothing would
      // be drawn.
      thumbnail_->SetProperty(kDrawing::kPropSvgId, scene.Qry_Property(kDrawing::kPropSvgId));
    } else {
      KLOG(Log::kErr, kPrintScope, L"diagramRasterize call failed with error: " << error);
    }
    if (progress) progress->DestroyWindow();
  }
  // Checked again because the call may have failed or been skipped. An older thumbnail then stays
  // in place but is not drawn for the changed scene.
  if (Qry_ThumbnailCurrent(scene)) PaintThumbnail(dc, scene, target);
}

void fiDrView::PaintThumbnail(SDC& dc, const kDrawing& scene, const fw::Rect& target) {
  if (!thumbnail_ || dc.Dc() == nullptr) return;
  // A target without width or height leaves no area to map the thumbnail into.
  if (target.right == target.left || target.bottom == target.top) return;
  fw::DeviceContext& device = *dc.Dc();
  const int saved = device.SaveDC();
  {
    // The local context lives in its own block so that it is gone before the device state is
    // restored.
    SDC local(device, scene.Qry_Scale(), 1);
    local.printPreview = dc.printPreview;
    local.document = dc.document;
    local.documentPart = dc.documentPart;
    // Maps the thumbnail's own bounds onto the target, so an image made for another size is scaled
    // to fit.
    local.SetViewRect(target, thumbnail_->Qry_BoundRect(), 0);
    thumbnail_->Rira(local);
  }
  if (saved > 0) device.RestoreDC(saved);
}
