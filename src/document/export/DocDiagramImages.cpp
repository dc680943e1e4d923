// The diagrams of a workbook as PNG or JPEG files, drawn by the rasterizer from their SVG texts:
// one image per diagram and one per further view, named after the output path's title.

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/FileUtil.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/KVSettings.h"
#include "settings/ResourcePath.h"
#include "settings/SettingKeysExport.h"

namespace {

constexpr const char* kScope = "CDravelinDoc::ExportDiagramsToImages";
constexpr int kRasterizeTimeoutMs = 30000;
constexpr const wchar_t* kDefaultExtension = L".png";

// A path with one of these extensions, or with none, names a case rather than an image.
const std::vector<std::wstring>& FamilyDocumentExtensions() {
  static const std::vector<std::wstring> list{L".kol", L".dvr", L".wjx", L".gth", L".kvd",
                                              L".qtv", L".vqe", L".hbn", L".tvp"};
  return list;
}

std::wstring TrimDots(std::wstring_view text) {
  while (!text.empty() && text.front() == L'.') text.remove_prefix(1);
  while (!text.empty() && text.back() == L'.') text.remove_suffix(1);
  return std::wstring(text);
}

// The name made safe for a file name (IsValidFileName); a name it cannot make safe (nothing
// left, a reserved name, a trailing dot such as "..", control characters) gives way to the
// fallback, so that no image lands outside the folder or under a name the folder refuses.
std::wstring SafeName(const std::wstring& name, const std::wstring& fallback) {
  std::wstring safe = name;
  return FileUtil::IsValidFileName(safe) ? safe : fallback;
}

// "image/png" for png, "image/jpeg" for jpg; empty for any other extension.
std::wstring MimeTypeOf(const std::wstring& extension) {
  if (fw::EqualsNoCase(extension, L"png")) return L"image/png";
  if (fw::EqualsNoCase(extension, L"jpg")) return L"image/jpeg";
  return {};
}

struct ImageRequest {
  std::wstring format;
  int width = 0;
  int height = 0;
  int margin = 0;
  int resolution = 0;
  std::wstring uom;
  bool fieldMeasurements = true;
  double quality = 0.75;
};

std::wstring Options(const ImageRequest& request, int viewKey) {
  JsonDocument document;
  makeImageRequestOptionsPixels(document, L"auto export", true, request.fieldMeasurements,
                                request.width, request.height, request.margin, request.uom,
                                request.resolution, request.format, viewKey);
  JsonUtil::AddEntry(document, {L"imageQuality", request.quality});
  return JsonUtil::ToString(document);
}

// Deletes any old file, then writes the image the rasterizer draws; 0 or its failure with the
// message.
int WriteImage(const std::wstring& svg, const std::wstring& file, const std::wstring& options,
               std::wstring& message) {
  std::error_code ignored;
  std::filesystem::remove(fw::ToPosixPath(file), ignored);
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  const RasterizerResult result =
      RasterizeDiagramImage(svg, bytes, options, extra, message, nullptr, kRasterizeTimeoutMs);
  if (result != 0) return result;
  fw::ReplacingFile out;
  int err = out.Open(fw::ToPosixPath(file));
  if (err == 0)
    err = out.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (err == 0) err = out.Commit();
  if (err == 0) return 0;
  message = fw::Utf8ToWide(std::strerror(err));
  return -1;
}

}  // namespace

void CDravelinDoc::ExportDiagramsToImages(const std::wstring& path, kWrkBk* workbook,
                                          std::wstring& folder) {
  if (folder.empty()) folder = setting::kExportDefaultFolder.Get();
  std::wstring defaultExtension = setting::kExportFormatExtension.Get();
  if (TrimDots(defaultExtension).empty()) defaultExtension = kDefaultExtension;
  if (defaultExtension.front() != L'.') defaultExtension.insert(0, 1, L'.');
  if (!FileUtil::IsDir(folder)) {
    KLOG(Log::kErr, kScope,
         L"Unable to export diagrams, destination folder doesn't exist. " << folder);
    return;
  }
  if (workbook == nullptr) {
    KLOG(Log::kErr, kScope, "Unable to export diagrams, workbook is empty.");
    return;
  }
  ImageRequest request;
  if (CKVSettings* settings = CKVSettings::Instance()) {
    settings->GetExportPageSize(request.width, request.height, request.margin, request.resolution);
    request.uom = settings->GetLinearUnitName();
  }
  request.fieldMeasurements = setting::kExportIncludeFieldMeasurements.Get() != 0;
  request.quality = std::wcstod(setting::kExportJpegQuality.Get().c_str(), nullptr);

  const int count = workbook->Qry_DiagramSceneCount();
  for (int i = 0; i < count; ++i) {
    kDrawing* diagram = workbook->Qry_DiagramSceneAt(i);
    if (diagram == nullptr) continue;
    const std::wstring number = std::to_wstring(i + 1);
    const std::wstring caption = SafeName(diagram->Qry_Caption(), number);
    kResourcePath parsed;
    if (!parsed.SetPath(path)) {
      KLOG(Log::kErr, kScope, L"Unable to process path: " << path);
      return;
    }
    std::wstring extension = TrimDots(parsed.extension);
    const std::wstring base = folder + L"\\" + parsed.title + (count >= 2 ? L"_" + caption : L"");
    std::wstring file;
    // The views' files take the image type's extension.
    std::wstring viewExtension;
    if (extension.empty() ||
        FileUtil::IsExtensionInList(L"." + extension, FamilyDocumentExtensions())) {
      file = base + defaultExtension;
      extension = TrimDots(defaultExtension);
      viewExtension = defaultExtension;
    } else {
      file = base + L"." + extension;
      viewExtension = L"." + extension;
    }
    request.format = MimeTypeOf(extension);
    if (request.format.empty()) {
      KLOG(Log::kErr, kScope,
           L"Unable to export diagram (" << file << L") extension is not supported.");
      return;
    }
    const std::wstring& svg = diagram->Qry_SvgText();
    std::wstring message;
    if (WriteImage(svg, file, Options(request, -1), message) != 0) {
      KLOG(Log::kErr, kScope,
           L"Error converting drawing " << number << L" to an image: " << file << L" message: "
                                        << message);
    }
    std::vector<std::shared_ptr<svgDiagramView>> views;
    diagram->CollectDiagramEntries(views);
    for (const auto& view : views) {
      if (!view || view->isPrimary) continue;
      const std::wstring key = std::to_wstring(view->key);
      const std::wstring viewFile = base + L"_" + SafeName(view->name, key) + viewExtension;
      if (WriteImage(svg, viewFile, Options(request, view->key), message) != 0) {
        KLOG(Log::kErr, kScope,
             L"Error converting view " << key << L" to an image: " << viewFile << L" message: "
                                       << message);
      }
    }
  }
}
