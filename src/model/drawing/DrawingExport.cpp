// The drawing as an image file: raster formats through the image object, the two metafile
// forms through their writer, and the same picture as letters.

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/FileContent.h"
#include "foundation/GlobalBlock.h"
#include "foundation/ISImageEx.h"
#include "foundation/SharedMemFile.h"
#include "foundation/TextRoutines.h"
#include "foundation/FreeSub.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/dc/PackedDib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/DrawingExportBytes.h"
#include "model/drawing/ImageExportFormat.h"
#include "model/drawing/MetafileWriter.h"
#include "resources/StringIds.h"

namespace {

// Error numbers without a text of their own: they show as "(n)".
constexpr int kErrNoExtension = 6772;
constexpr int kErrMetafileWrite = 6774;
constexpr int kErrMetafileRender = 6778;
constexpr int kErrQuality = 6779;
// A save error of the image object or of the file.
constexpr int kErrSave = 1;

// Both ends of these ranges are allowed: ExportToBytes accepts 25 and 1200 pixels per inch and
// refuses 24 and 1201.
constexpr int kMinPixelsPerInch = 25;
constexpr int kMaxPixelsPerInch = 1200;
constexpr int kMinQuality = 25;
constexpr int kMaxQuality = 100;
// The resolution of the bitmap a metafile holds.
constexpr int kMetafileDpi = 150;
// Serves as mask and as comparison value, so the alpha byte of an ARGB pixel plays no part in the
// test for white.
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// The picture letters: 8 bits, 100 pixels per inch, 17500 square, the white border cropped.
constexpr int kStringBitsPerPixel = 8;
constexpr int kStringPixelsPerInch = 100;
constexpr int kStringSide = 17500;

// A number of 0 means no error, and ExportToBytes tests it before each later stage. The braces
// that fill this struct depend on the field order number, stringId, extra.
struct ExportError {
  int number = 0;
  // The error's text; 0 when it has none.
  unsigned stringId = 0;
  std::wstring extra;
};

// After the last "." of the file name, trailing blanks removed; empty without one.
std::wstring ExtensionOf(std::wstring_view path) {
  // The dot is searched for in the file name alone, so "a.b/plan" has no extension although its
  // folder contains a dot. "plan." gives an empty one as well.
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring_view::npos) return {};
  std::wstring_view extension = name.substr(dot + 1);
  while (!extension.empty() && extension.back() == L' ') extension.remove_suffix(1);
  return std::wstring(extension);
}

// Text that does not start with a number gives 0. A Compress option of "yes" therefore counts as
// off, and a Quality of "high" becomes 0 and fails the range check.
int ParseInt(const std::wstring& text) {
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// Builds the text in three parts: the string resource, or "(n)" when there is none or it loads
// empty; the extra text; then the lines with path, depth and resolution, and options. A quality
// error at 24 bits and 96 pixels per inch starts with "(6779)" and shows "24, 96" in those lines.
std::wstring Message(const ExportError& error, const std::wstring& path, int bitsPerPixel,
                     int pixelsPerInch, const std::wstring& options) {
  std::wstring text = error.stringId != 0 ? fw::StringTable::Load(error.stringId) : L"";
  if (text.empty()) text = L"(" + std::to_wstring(error.number) + L")";
  text += error.extra;
  text += fw::StringTable::LoadFormat(
      ids::strings::kExportFileLines,
      {path, std::to_wstring(bitsPerPixel) + L", " + std::to_wstring(pixelsPerInch), options});
  return text;
}

// The smallest rectangle holding every pixel that is not white, with its last column and row;
// false when the image is white throughout.
bool FindContent(const CISImageEx& image, CISImageEx::Rect& rect) {
  const auto w = static_cast<std::int32_t>(image.GetWidth());
  const auto h = static_cast<std::int32_t>(image.GetHeight());
  // The bounds start inverted, so the first pixel that is not white sets all four, and an image
  // without one keeps right at -1 and is reported as white. Content at (2,3) and (5,6) alone gives
  // {2, 3, 5, 6}. An image of zero width or height also ends in false, with rect left untouched.
  std::int32_t left = w;
  std::int32_t right = -1;
  std::int32_t top = h;
  std::int32_t bottom = -1;
  // At 24 bits the three bytes of a pixel are read directly from the row. Their channel order does
  // not matter, because white has 0xFF in each. Other depths go through ArgbAt, which yields a
  // colour whatever the storage.
  const bool rgb = image.GetBitsPerPixel() == 24;
  const std::uint8_t* bits = image.GetBits();
  const std::uint32_t stride = image.GetRowStride();
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint8_t* row =
        rgb ? bits + std::size_t{stride} * static_cast<std::size_t>(y) : nullptr;
    for (std::int32_t x = 0; x < w; ++x) {
      bool white = false;
      if (rgb) {
        const std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
        white = pixel[0] == 0xFF && pixel[1] == 0xFF && pixel[2] == 0xFF;
      } else {
        white = (image.ArgbAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) &
                 kWhite) == kWhite;
      }
      if (white) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left || bottom < top) return false;
  rect = {left, top, right, bottom};
  return true;
}

// The area shrinks by the fractions the crop took off each side (logical y grows upward).
void ShrinkArea(LRect& area, const CISImageEx::Rect& crop, double pixelWidth, double pixelHeight) {
  // Width and height are taken before a side moves, so the four fractions refer to the uncropped
  // area. For an area of left 0, right 1000, top 800, bottom 0 and an image of 100 by 80 pixels, a
  // crop of {10, 8, 90, 72} moves the sides by 100, 100, 80 and 80, leaving 100 to 900 across and
  // 720 down to 80.
  const double areaWidth = static_cast<double>(area.right) - area.left;
  const double areaHeight = static_cast<double>(area.top) - area.bottom;
  const int left = RoundToInt(crop.left / pixelWidth * areaWidth);
  const int right = RoundToInt((pixelWidth - crop.right) / pixelWidth * areaWidth);
  const int top = RoundToInt(crop.top / pixelHeight * areaHeight);
  const int bottom = RoundToInt((pixelHeight - crop.bottom) / pixelHeight * areaHeight);
  area.left += left;
  area.right -= right;
  area.top -= top;
  area.bottom += bottom;
}

}  // namespace

namespace drawing_export {

// Picks one of three routes by extension, ignoring case: wmf, emf, or a raster format. Every route
// reports failure through error, and the common end turns that into an empty bytes, a message and
// 0. On success message stays empty. The area may already have been written when a later raster
// stage fails, so callers should use it only after a result of 1.
int ExportToBytes(kDrawing& drawing, const ExportRequest& request, std::string& bytes,
                  std::wstring& message, LRect* area) {
  bytes.clear();
  message.clear();
  drawing.ApplyFixedTextHeight();
  const bool fit = ParseInt(GetKeyedValue(request.options, L"FitToDrawing", L"0")) != 0;
  ExportError error;
  const std::wstring& extension = request.extension;
  if (fw::EqualsNoCase(extension, L"wmf")) {
    kDrawing::MetafilePict picture;
    GlobalBlock dib;
    // When the render fails, dib stays empty and the writer is still called. Empty bytes from the
    // writer are what raise the error here, and the emf branch works the same way.
    if (drawing.RenderMetafilePict(picture, request.width, request.height, request.margin)) {
      dib = drawing.RenderPackedDib(24, kMetafileDpi, picture.xExt, picture.yExt, request.margin,
                                    false, area);
    }
    bytes = metafile::PlaceableMetafile(dib, picture.xExt, picture.yExt);
    if (bytes.empty()) error = {kErrMetafileRender, 0, {}};
  } else if (fw::EqualsNoCase(extension, L"emf")) {
    std::string svg;
    int width = request.width;
    int height = request.height;
    GlobalBlock dib;
    if (drawing.RenderEnhMetafile(svg, width, height, request.margin, fit) != 0) {
      dib = drawing.RenderPackedDib(24, kMetafileDpi, width, height, request.margin, fit, area);
    }
    bytes = metafile::EnhancedMetafile(dib, width, height);
    if (bytes.empty()) error = {6759, ids::strings::kExportEnhCreateFailed, {}};
  } else {
    const bool compress = ParseInt(GetKeyedValue(request.options, L"Compress", L"0")) != 0;
    const int quality = ParseInt(GetKeyedValue(request.options, L"Quality", L"75"));
    const int bpp = request.bitsPerPixel;
    const int ppi = request.pixelsPerInch;
    // The checks run one after another without an early exit, so the last one that fails decides
    // the message: an empty extension together with a quality of 10 reports 6779, not 6772. The
    // quality range is enforced for every raster format, whether or not it uses the value.
    if (extension.empty()) error = {kErrNoExtension, 0, {}};
    if (bpp != 1 && bpp != 8 && bpp != 24) error = {6756, ids::strings::kExportBitsPerPixel, {}};
    if (ppi < kMinPixelsPerInch || ppi > kMaxPixelsPerInch)
      error = {6777, ids::strings::kExportPixelsPerInch, {}};
    if (quality < kMinQuality || quality > kMaxQuality) error = {kErrQuality, 0, {}};
    CISImageEx image;
    if (error.number == 0) {
      const std::unique_ptr<kDrawing::Bitmap> bitmap =
          drawing.RenderBitmap(bpp, ppi, request.width, request.height, request.margin, fit);
      if (!bitmap) {
        error = {6754, ids::strings::kExportQryBitmapFailed, {}};
      } else {
        if (area != nullptr) *area = bitmap->bitmapArea;
        const GlobalBlock dib = PackDib(bitmap->image, PictureBitCount(bitmap->bitsPerPixel));
        if (image.LoadFromDIB(dib) != CISImageEx::kOk)
          error = {6766, ids::strings::kExportRgbLockFailed, {}};
      }
    }
    // A margin of 0 asks for the white border to be cut off; with another margin the image keeps
    // its full size. A picture that is white throughout is not cropped but is still saved.
    if (error.number == 0 && request.margin == 0) {
      CISImageEx::Rect crop;
      // The size is read before the crop because ShrinkArea needs the uncropped dimensions. They
      // are doubles so that its divisions keep their fractions.
      const double pixelWidth = image.GetWidth();
      const double pixelHeight = image.GetHeight();
      // The order of the conditions matters: the image is cropped even when the caller passes no
      // area. Content only one pixel wide or high leaves the area as it was.
      if (FindContent(image, crop) && image.Crop(crop) == CISImageEx::kOk && area != nullptr &&
          crop.right > crop.left && crop.bottom > crop.top) {
        ShrinkArea(*area, crop, pixelWidth, pixelHeight);
      }
    }
    const ImageExportFormat* format = nullptr;
    if (error.number == 0) {
      // The lookup takes the extension in upper case together with the bit depth. A null result
      // ends the export with 6781 before anything is encoded.
      format = LookupImageExportFormat(fw::ToUpper(extension), bpp);
      if (format == nullptr) error = {6781, ids::strings::kExportFormats, {}};
    }
    if (error.number == 0) {
      // The one Compress option feeds both the BMP flag and the TIFF compression. The latter falls
      // back to 1 when compression is off or the format names none.
      image.m_bBmpFlag = compress;
      image.m_nTiffCompression =
          compress && format->tiffCompression != 0 ? format->tiffCompression : 1;
      image.m_nJpegQuality = static_cast<std::uint32_t>(quality);
      image.m_dOutXResolution = ppi;
      image.m_dOutYResolution = ppi;
      image.m_nOutResolutionUnit = 2;
      std::vector<std::uint8_t> encoded;
      const unsigned code = image.EncodeToMemory(format->kind, encoded);
      if (code != CISImageEx::kOk) {
        error = {kErrSave, 0, CISImageEx::GetErrorText(code)};
      } else {
        bytes.assign(encoded.begin(), encoded.end());
      }
    }
  }
  if (error.number != 0) {
    bytes.clear();
    message =
        Message(error, request.path, request.bitsPerPixel, request.pixelsPerInch, request.options);
    return 0;
  }
  return 1;
}

}  // namespace drawing_export

int kDrawing::ExportToFile(const std::wstring& path, std::uint16_t bitsPerPixel,
                           std::uint16_t pixelsPerInch, const std::wstring& options,
                           std::int32_t width, std::int32_t height, std::int32_t margin,
                           std::wstring& message, LRect* area) {
  drawing_export::ExportRequest request{
      path, ExtensionOf(path), bitsPerPixel, pixelsPerInch, options, width, height, margin};
  std::string bytes;
  if (drawing_export::ExportToBytes(*this, request, bytes, message, area) == 0) return 0;
  // Written beside the target and renamed over it: a failed write keeps the old file.
  fw::ReplacingFile file;
  // Each step runs only after the one before it returned 0, so err keeps the first failure. Commit
  // comes last because it puts the new file in place of the old one.
  int err = file.Open(fw::ToPosixPath(path));
  if (err == 0) err = file.Write(bytes);
  if (err == 0) err = file.Commit();
  if (err == 0) return 1;
  ExportError error{kErrSave, 0, L" " + fw::Utf8ToWide(std::strerror(err))};
  // The metafile forms replace the general save error, which reads "(1)" followed by the system's
  // error text. For wmf that text is dropped, and for emf the bare error number follows in
  // brackets.
  if (fw::EqualsNoCase(request.extension, L"wmf")) {
    error = {kErrMetafileWrite, 0, {}};
  } else if (fw::EqualsNoCase(request.extension, L"emf")) {
    error = {6760, ids::strings::kExportEnhCopyFailed, L" (" + std::to_wstring(err) + L")"};
  }
  message = Message(error, path, bitsPerPixel, pixelsPerInch, options);
  return 0;
}

int kDrawing::Dgm_ExportToString(std::wstring& out, const std::wstring& extension,
                                 const std::wstring& options, std::wstring& message, LRect& area) {
  out.clear();
  // There is no file, so the path is just "." and the extension, which appears in error messages.
  // The margin of 0 is what triggers the crop in the raster formats.
  const drawing_export::ExportRequest request{L"." + extension,     extension, kStringBitsPerPixel,
                                              kStringPixelsPerInch, options,   kStringSide,
                                              kStringSide,          0};
  std::string bytes;
  if (drawing_export::ExportToBytes(*this, request, bytes, message, &area) == 0) return 0;
  // The letter encoder reads from a file object, so the bytes are wrapped in one held in memory.
  // If the encoder fails, the result is 0 and message stays empty.
  SharedMemFile file(GlobalBlock(bytes.begin(), bytes.end()));
  return FileContent::EncodeFileAsLetters(file, out) ? 1 : 0;
}
