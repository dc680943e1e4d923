// File kinds of the image object: from the extension, from the content, and the resolution
// each format reads and writes.
#include <cmath>

#include "foundation/ISImageEx.h"
#include "foundation/ISImageKinds.h"
#include "foundation/ImageKit.h"
#include "foundation/ImageKitSource.h"
#include "fw/core/Text.h"

// Compares the lower-cased text from the last dot on, dot included, so "Scan.TIFF" becomes ".tiff"
// and gives kKindTiff. When the only dot sits in a folder name, the tail matches no entry and the
// result is kKindNone.
unsigned CISImageEx::GetFileTypeFromExtension(const std::wstring& path) {
  const auto dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return kKindNone;
  const std::wstring ext = fw::ToLower(std::wstring_view(path).substr(dot));
  static const struct {
    const wchar_t* ext;
    unsigned kind;
  } kTable[] = {
      {L".bmp", kKindBmp},   {L".wbmp", kKindWbmp}, {L".wbm", kKindWbmp}, {L".tga", kKindTga},
      {L".jpeg", kKindJpeg}, {L".jpg", kKindJpeg},  {L".tif", kKindTiff}, {L".tiff", kKindTiff},
      {L".pcx", kKindPcx},   {L".gif", kKindGif},   {L".png", kKindPng},  {L".wmf", kKindWmf},
      {L".emf", kKindEmf},   {L".psd", kKindPsd},
  };
  for (const auto& entry : kTable) {
    if (ext == entry.ext) return entry.kind;
  }
  return kKindNone;
}

// Content outranks the name: PNG data in a file called photo.jpg is typed as PNG. The extension
// counts only when GuessFamily recognises nothing and a path was given; without a path the answer
// is then kKindNone.
unsigned CISImageEx::DetectFileType(const ImageKitSource& source, const std::wstring* path) {
  const auto data = source.Bytes();
  const ImageFileProbe::Family family = ImageFileProbe::GuessFamily(data);
  if (family != ImageFileProbe::kUnknown) return ISImageKinds::KindOfFamily(family, data);
  if (!path) return kKindNone;
  const unsigned kind = GetFileTypeFromExtension(*path);
  const ImageFileProbe::Family refining = ISImageKinds::RefiningFamily(kind);
  // Extensions without a refining family, such as .wmf and .emf, decide the kind alone. For the
  // others the header can still narrow it, for example from kKindTiff to kKindTiff1.
  if (refining == ImageFileProbe::kUnknown) return kind;
  return ISImageKinds::KindOfFamily(refining, data);
}

// A file that cannot be opened gives kKindNone, the same answer as an unrecognised one, so callers
// cannot tell the two apart here.
unsigned CISImageEx::GetFileTypeFromFile(const std::wstring& path) {
  ImageKitSource source;
  if (source.OpenFile(path) != 0) return kKindNone;
  return DetectFileType(source, &path);
}

namespace {

enum class ResolutionRule { kJpegOrTiff, kPngOrBmp, kFixed };

ResolutionRule RuleOf(unsigned kind) {
  switch (kind) {
    case CISImageEx::kKindJpeg:
    case CISImageEx::kKindJpegGrey:
    case CISImageEx::kKindTiff:
    case CISImageEx::kKindTiff8:
    case CISImageEx::kKindTiff1:
      return ResolutionRule::kJpegOrTiff;
    case CISImageEx::kKindPng:
    case CISImageEx::kKindPng8:
    case CISImageEx::kKindPng1:
    case CISImageEx::kKindPng32:
    case CISImageEx::kKindBmp:
    case CISImageEx::kKindBmp8:
    case CISImageEx::kKindBmp1:
      return ResolutionRule::kPngOrBmp;
    default:
      return ResolutionRule::kFixed;
  }
}

}  // namespace

void CISImageEx::ReadResolution(ImageKitSource& source, unsigned kind) {
  // The defaults go in first, so the early return below leaves a complete resolution for fixed
  // kinds and for files whose probe fails.
  m_dXResolution = 300.0;
  m_dYResolution = 300.0;
  m_nResolutionUnit = 1;
  const ResolutionRule rule = RuleOf(kind);
  ImageKit::Format format{};
  ImageKitSource::Resolution found;
  if (rule == ResolutionRule::kFixed || !ISImageKinds::FormatOf(kind, format) ||
      ImageKit::ProbeResolution(source, format, found) != 0) {
    return;
  }
  m_dXResolution = found.x;
  m_dYResolution = found.y;
  // The decoder reports per inch (1) or per centimetre (2); PNG and BMP store per metre.
  if (rule == ResolutionRule::kJpegOrTiff) {
    // The stored unit is 2 for inch, 3 for centimetre and 1 for none, the codes
    // GetOutputResolution reads back.
    m_nResolutionUnit = found.unit == 1 ? 2 : found.unit == 2 ? 3 : 1;
  } else {
    m_nResolutionUnit = found.unit == 2 ? 3 : 1;
  }
}

void CISImageEx::GetOutputResolution(unsigned kind, ResolutionRecord& record) const {
  const double x = m_dOutXResolution;
  const double y = m_dOutYResolution;
  const std::uint32_t unit = m_nOutResolutionUnit;
  // Kinds without a case below keep this record of zeros with unit 1.
  record = {0.0, 0.0, 1};
  switch (kind) {
    case kKindJpeg:
    case kKindJpegGrey:
      // JPEG counts its units one lower than the stored code: inch 2 becomes 1, centimetre 3
      // becomes 2, and the rest 0.
      record = {x, y, unit == 2 ? 1u : unit == 3 ? 2u : 0u};
      break;
    case kKindPng:
    case kKindPng8:
    case kKindPng1:
    case kKindPng32:
      if (unit == 2) {
        // PNG takes pixels per metre: 300 per inch becomes 300 * 100 / 2.54, about 11811. The
        // value is not rounded here.
        record = {x * 100.0 / 2.54, y * 100.0 / 2.54, 1};
      } else if (unit == 3) {
        record = {x * 100.0, y * 100.0, 1};
      } else {
        record = {x, y, 0};
      }
      break;
    case kKindBmp:
    case kKindBmp8:
    case kKindBmp1:
      if (unit == 2) {
        record = {x * 100.0 / 2.54, y * 100.0 / 2.54, 0};
      } else if (unit == 3) {
        record = {x * 100.0, y * 100.0, 0};
      } else {
        record = {0.0, 0.0, 0};
      }
      break;
    case kKindTiff:
    case kKindTiff8:
    case kKindTiff1:
      record = {x, y, unit};
      break;
    default:
      break;
  }
}
