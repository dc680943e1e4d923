// Resampling of an image file by the conversion settings into a new temporary file.
#include "shapes/picture/ResampleImage.h"

#include <algorithm>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/ImageConversionSettings.h"
#include "shapes/picture/ImageKinds.h"

namespace {

// The location entry names the image utilities' source.
constexpr const char* kSourceStem = "ISImageExtended";
constexpr const char* kScope = "ResampleImage";
using ImageKinds::IsMetafile;
using ImageKinds::kUnsupportedFormat;

// The image object's code for reading the source, with 9999 for a format it cannot decode.
unsigned ReadSource(kISImageExtended& image, const std::wstring& path) {
  const unsigned code = image.LoadFromFile(path, CISImageEx::kKindNone);
  if (code == CISImageEx::kOk) {
    // A metafile is turned away even when the image object could read it, and its pixels are
    // freed.
    if (!IsMetafile(image.m_nFileType)) return code;
    image.Free();
    return kUnsupportedFormat;
  }
  if (code == CISImageEx::kNotAvailable) return kUnsupportedFormat;
  // Memory and file errors say nothing about the format, so they are passed on unchanged.
  if (code == CISImageEx::kNoMemory || code == CISImageEx::kFileOpen ||
      code == CISImageEx::kFileRead) {
    return code;
  }
  // For the remaining errors the file's type decides: an unknown type or a metafile becomes 9999,
  // while a damaged file of a known format keeps its own code.
  const unsigned kind = CISImageEx::GetFileTypeFromFile(path);
  return kind == CISImageEx::kKindNone || IsMetafile(kind) ? kUnsupportedFormat : code;
}

// The line comes from the caller, since __LINE__ in here would name this helper for every result.
// Code 0 marks a failure and 1 the success at the end of ResampleImage.
kResult Located(int code, int line) { return kResult(code, kSourceStem, kScope, line); }

kResult Failure(unsigned stringId, const std::wstring& detail, int line) {
  kResult result = Located(0, line);
  result.AddMessage(stringId, true).AppendToLastMessage(detail);
  return result;
}

kResult ReadFailure(unsigned code, const std::wstring& sourcePath) {
  const std::wstring where = L" (" + fw::ShownPath(sourcePath) + L")";
  if (code == kUnsupportedFormat)
    return Failure(ids::strings::kImageFormatNotSupported, where, __LINE__);
  return Failure(ids::strings::kImageFileOpenError, L" - " + CISImageEx::GetErrorText(code) + where,
                 __LINE__);
}

// The source's extension, or the settings' format when they name one.
std::wstring OutputExtension(const std::wstring& sourcePath,
                             const kImageConversionSettings& settings) {
  // Has to follow the same test as the kind passed to SaveToFile, or the file's name and its
  // content would disagree.
  if (settings.formatType != 0) return settings.format;
  kResourcePath source;
  source.SetPath(sourcePath);
  return source.extension;
}

}  // namespace

// The output path is emptied first and set only after the file is saved, so it is empty after any
// failure. The two paths must be different strings, since clearing comes before reading.
kResult ResampleImage(const std::wstring& sourcePath, std::wstring& outputPath,
                      const kImageConversionSettings& settings) {
  outputPath.clear();
  kISImageExtended image;
  if (const unsigned code = ReadSource(image, sourcePath)) {
    return ReadFailure(code, sourcePath).Log(Log::kErr);
  }

  const auto longer = std::max(image.GetWidth(), image.GetHeight());
  // Images are only ever made smaller. With a limit of 1000, 4000 x 3000 is fitted and 800 x 600
  // is left alone; a limit of 0 or less means none. Testing for a positive value first also keeps
  // the cast from wrapping.
  if (settings.resolutionPixels > 0 &&
      static_cast<std::uint32_t>(settings.resolutionPixels) < longer) {
    const auto side = static_cast<std::uint32_t>(settings.resolutionPixels);
    // A refused fit (a side rounding to nothing) keeps the source's size.
    if (const unsigned code = image.FitInto(side, side)) {
      KLOG(Log::kWrn, kScope,
           "Fit into " << side << " refused (" << CISImageEx::GetErrorText(code) << L"), "
                       << image.GetWidth() << " x " << image.GetHeight() << " kept");
    }
  }

  kGlobals* globals = kGlobalOptions::Current();
  std::wstring path;
  std::wstring error;
  // Missing globals leave error empty, in which case the result carries only the general message.
  if (globals == nullptr || !globals->MakeTempFilePath(path, OutputExtension(sourcePath, settings),
                                                       globals->tempLifetimeMedium, error)) {
    kResult result = Failure(ids::strings::kNoAppDataFolder, L"", __LINE__);
    if (!error.empty()) result.AddMessageText(error, false);
    return result.Log(Log::kErr);
  }

  // Settings outside the range are pulled to its ends, so 150 becomes 100 and -5 becomes 0.
  image.m_nJpegQuality = static_cast<std::uint32_t>(std::clamp(settings.quality, 0, 100));
  const unsigned kind =
      settings.formatType != 0 ? static_cast<unsigned>(settings.formatType) : image.m_nFileType;
  if (const unsigned code = image.SaveToFile(path, kind)) {
    return Failure(ids::strings::kImageSaveFailedDot, L" - " + CISImageEx::GetErrorText(code),
                   __LINE__)
        .Log(Log::kErr);
  }
  outputPath = path;
  return Located(1, __LINE__);
}
