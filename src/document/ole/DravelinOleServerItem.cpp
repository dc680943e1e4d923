/*
 * Turns the case's first diagram into a picture and hands it out as an extent or as clipboard
 * entries. The size comes from the print rectangle settings, the picture from rasterizing the
 * diagram's SVG text into a PNG on a new drawing. The extent and the data object make that drawing
 * anew on each call, so both can wait for the rasterizer. When no drawing results, the extent
 * falls back to the rectangle, and the data object can still offer the file link and the program's
 * own format.
 */
#include "document/ole/DravelinOleServerItem.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/FreeSub.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/dc/PackedDib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ScreenMetrics.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysPrint.h"
#include "settings/SystemRoutines.h"
#include "shapes/picture/Image.h"

namespace {

constexpr const char* kCreateScope = "CDravelinOleServerItem::CreateFromSvgDrawing";
constexpr int kRasterizeTimeoutMs = 30000;
// The rasterizer request: 2000 x 1500 pixels, margin 1, 150 pixels per inch.
constexpr int kRequestWidth = 2000;
constexpr int kRequestHeight = 1500;
constexpr int kRequestMargin = 1;
constexpr int kRequestResolution = 150;
// The picture is 6.5 inches of paper wide.
constexpr double kPictureInches = 6.5;
constexpr double kCentimetresPerInch = 2.54;
// The PNG of the data object.
constexpr int kPngBitsPerPixel = 24;
constexpr int kPngPixelsPerInch = 150;

// A length text in hundredths of a millimetre; false when it is no length.
bool HundredthsOfMm(const std::wstring& text, std::int32_t& out) {
  int unit = 0;
  double value = 0;
  if (!ParseLengthText(text, unit, value)) return false;
  // The factor to centimetres: an inch is 0.0254 m, and 0.0254 / 0.01 gives 2.54. A centimetre is
  // 1000 hundredths of a millimetre, hence the 1000 below.
  const double centimetresPerUnit =
      unit == kLengthUnitCentimetre ? 1.0 : kScale::MetresPerPaperUnit(unit) / 0.01;
  // A hair over, so that 5 in (2.54 x 5 x 1000) does not fall to 12699 by rounding.
  const double hundredths = centimetresPerUnit * value * 1000.0;
  // Not-a-number, infinities and sizes past 2e9 are refused, because the cast to a 32-bit integer
  // (largest value 2147483647) is undefined beyond its range. On false, out keeps its old value,
  // so callers must supply their own fallback.
  if (!std::isfinite(hundredths) || std::fabs(hundredths) > 2e9) return false;
  out = static_cast<std::int32_t>(hundredths + (hundredths >= 0 ? 1e-6 : -1e-6));
  return true;
}

// 6.5 inches of paper in the scale's units, rounded with halves toward zero.
std::int32_t PictureWidth(const kScale& scale) {
  // A paper unit outside the three cases leaves 0 here and so a width of 0. In centimetres the
  // paper width is 6.5 x 2.54 = 16.51; in pixels at 96 per inch it is 624.
  double inches = 0;
  switch (scale.paperUnit) {
    case kScale::kPaperInch:
      inches = kPictureInches;
      break;
    case kScale::kPaperCentimetre:
      inches = kPictureInches * kCentimetresPerInch;
      break;
    case kScale::kPaperPixel:
      inches = kPictureInches * GetScreenDpiY();
      break;
    default:
      break;
  }
  return RoundToInt(inches * scale.ratio * scale.divisor);
}

// "file://" and the path, every byte but the unreserved ones and "/" as %XX.
std::wstring FileUri(const std::wstring& storedPath) {
  // Made absolute because a file URI carries no working directory; the path's own leading slash
  // then follows the two of the prefix.
  const std::string path = std::filesystem::absolute(fw::ToPosixPath(storedPath)).string();
  std::string uri = "file://";
  // Unsigned, because isalnum is undefined for negative values and %02X would print a
  // sign-extended byte. A space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
  for (const unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return fw::Utf8ToWide(uri);
}

GlobalBlock Bytes(const std::string& text) { return GlobalBlock(text.begin(), text.end()); }

}  // namespace

CDravelinOleServerItem::CDravelinOleServerItem(CDravelinDoc& doc, bool embedded)
    : doc_(doc), embedded_(embedded) {}

void CDravelinOleServerItem::GetOlePrintRectangle(std::int32_t& width, std::int32_t& height,
                                                  std::int32_t& margin) {
  // Width and height go through locals, so a good width beside a bad height does not leave a mixed
  // rectangle.
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (HundredthsOfMm(setting::kServerPrintRectangleWidth.Get(), w) &&
      HundredthsOfMm(setting::kServerPrintRectangleHeight.Get(), h)) {
    width = w;
    height = h;
  } else {
    width = kDefaultSide;
    height = kDefaultSide;
  }
  if (!HundredthsOfMm(setting::kServerPrintRectangleMargin.Get(), margin)) margin = kDefaultMargin;
}

std::unique_ptr<kDrawing> CDravelinOleServerItem::CreateFromSvgDrawing() const {
  kWrkBk* workbook = doc_.Workbook();
  kDrawing* diagram = workbook != nullptr ? workbook->Qry_DiagramSceneAt(0) : nullptr;
  if (diagram == nullptr) return nullptr;
  std::vector<std::shared_ptr<svgDiagramView>> views;
  diagram->CollectDiagramEntries(views);
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateDefaultDiagram();
  if (!drawing) return nullptr;
  const std::wstring& svg = diagram->Qry_SvgText();
  if (svg.empty()) return drawing;

  JsonDocument options;
  std::wstring uom;
  if (CKVSettings* settings = CKVSettings::Instance()) uom = settings->GetLinearUnitName();
  const int viewKey = !views.empty() && views.front() ? views.front()->key : -1;
  makeImageRequestOptions(options, L"OLE Rendering", true, setting::kInclFmMarkers.Get() != 0,
                          kRequestWidth, kRequestHeight, kRequestMargin, uom, kRequestResolution,
                          viewKey);
  JsonUtil::AddEntry(options, {L"trim", true});
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  // A non-zero result ends in null, not in the empty drawing, so callers can tell a failed
  // rasterizer from an empty diagram.
  if (RasterizeDiagramImage(svg, bytes, JsonUtil::ToString(options), extra, error, nullptr,
                            kRasterizeTimeoutMs) != 0) {
    KLOG(Log::kErr, kCreateScope, L"Could not export diagram to image " << error);
    return nullptr;
  }
  CISImageEx image;
  // The decoded image serves for its size alone. A zero height has to be caught here, before the
  // division for the aspect.
  if (image.LoadFromBytes(bytes, CISImageEx::kKindPng) != CISImageEx::kOk ||
      image.GetWidth() == 0 || image.GetHeight() == 0) {
    return drawing;
  }
  const std::int32_t width = PictureWidth(drawing->Qry_Scale());
  const double aspect = static_cast<double>(image.GetWidth()) / image.GetHeight();
  // A 2000 x 1000 image at width 9360 has aspect 2, so height is -4680. The rectangle's centre is
  // then (4680, -2340), and the sign is turned again to pass a positive height.
  const auto height = -static_cast<std::int32_t>(width / aspect);
  // The first corner at the origin, y growing upward.
  const kRect rect(SPoint(width / 2, height / 2), width, -height, 0.0);
  auto picture = std::make_unique<kImage>(std::move(bytes), rect);
  // Taken before the move, which leaves picture null.
  kImage* raw = picture.get();
  if (drawing->AddShapeToLayer(std::move(picture), L"Streets") != 0) raw->ReleaseImageData();
  return drawing;
}

void CDravelinOleServerItem::OnGetExtent(std::int32_t& width, std::int32_t& height) const {
  std::int32_t margin = 0;
  GetOlePrintRectangle(width, height, margin);
  const std::unique_ptr<kDrawing> drawing = CreateFromSvgDrawing();
  kDrawing::MetafilePict picture;
  if (drawing && drawing->RenderMetafilePict(picture, width, height, margin)) {
    width = picture.xExt;
    height = picture.yExt;
  }
}

void CDravelinOleServerItem::Serialize(fw::Archive& archive) {
  if (embedded_) doc_.Serialize(archive, L"");
}

int CDravelinOleServerItem::OnDoVerb(int verb) const {
  const int mapped = MapVerb(verb);
  // A case that was not saved has no path, so nothing opens, yet the open verb is still returned:
  // the result does not report success.
  if (!doc_.GetPathName().empty()) {
    OpenFileWithDesktop(doc_.GetPathName(), "CDravelinOleServerItem::OnDoVerb");
  }
  return mapped;
}

std::vector<ClipboardItem> CDravelinOleServerItem::DataObject() {
  std::vector<ClipboardItem> items;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t margin = 0;
  GetOlePrintRectangle(width, height, margin);
  if (const std::unique_ptr<kDrawing> drawing = CreateFromSvgDrawing()) {
    std::string svg;
    // Copies go to the SVG rendering so that the PNG below still gets the print rectangle's own
    // size.
    int w = width;
    int h = height;
    if (drawing->RenderEnhMetafile(svg, w, h, margin, false) != 0 && !svg.empty()) {
      items.push_back({kSvgType, Bytes(svg)});
    }
    if (setting::kServerRenderFormat.Get() != 1) {
      const GlobalBlock dib = drawing->RenderPackedDib(kPngBitsPerPixel, kPngPixelsPerInch, width,
                                                       height, margin, false);
      CISImageEx image;
      std::vector<std::uint8_t> png;
      if (!dib.empty() && image.LoadFromDIB(dib) == CISImageEx::kOk &&
          image.EncodeToMemory(CISImageEx::kKindPng, png) == CISImageEx::kOk) {
        items.push_back({kPngType, GlobalBlock(png.begin(), png.end())});
      }
    }
  }
  if (!doc_.GetPathName().empty()) {
    items.push_back({kUriListType, Bytes(fw::WideToUtf8(FileUri(doc_.GetPathName())) + "\r\n")});
  }
  const kGlobals* globals = kGlobals::Current();
  if (globals != nullptr && !globals->clipboardFormats[0].empty()) {
    fw::MemoryArchiveStream stream;
    {
      // The case goes in whether or not the item is embedded, unlike in Serialize. The block
      // closes and destroys the archive before the stream's bytes are read, so nothing is left in
      // its buffer.
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      doc_.Serialize(archive, L"");
      archive.Close();
    }
    items.push_back(
        {globals->clipboardFormats[0], GlobalBlock(stream.Data().begin(), stream.Data().end())});
  }
  return items;
}
