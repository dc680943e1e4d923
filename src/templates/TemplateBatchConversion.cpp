// The symbols and the legacy templates written as SVG files, one file at a time.
#include "templates/TemplateBatchConversion.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/DiskFile.h"
#include "foundation/FileUtil.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "model/xml/SvgWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kReadExclusive = fw::kStgmRead | fw::kStgmShareExclusive;
// The enumeration stops below this count.
constexpr std::size_t kElementLimit = 5000;
// The name identifier of a station line (kStationLn).
constexpr std::uint32_t kStationLineNameId = 5591;
// Bit of the first flag word that keeps a shape out of the drawing's extent.
constexpr std::uint32_t kFlagOutsideExtent = 0x2000;
constexpr wchar_t kSymbolLayer[] = L"Symbol";
constexpr wchar_t kPlaceholder[] = L"_placeholder.svg";

// The drawing as an SVG document saved at the path; false when it was not saved.
bool SaveDrawingSvg(kParentResources& resources, const std::wstring& path) {
  fw::XmlDocument svg;
  SvgWriter writer(svg, &resources, true);
  if (resources.drawing != nullptr) {
    // The picture export prepares the drawing (layouts and extents); its text is not used.
    std::wstring letters;
    std::wstring message;
    LRect area;
    if (resources.drawing->Dgm_ExportToString(letters, L"png", L"", message, area) == 0)
      KLOG(Log::kWrn, "SaveDrawingSvg", L"picture export: " << message);
    resources.drawing->SvgWrite(writer);
  }
  return svg.Save(path);
}

// "<svg folder>/_placeholder.svg" copied to "<svg folder>/<name>.svg" unless that exists.
void CopyPlaceholder(const std::wstring& svgFolder, const std::wstring& name) {
  std::error_code ec;
  fs::copy_file(fw::ToPosixPath(FileUtil::Combine(svgFolder, kPlaceholder)),
                fw::ToPosixPath(FileUtil::Combine(svgFolder, name + L".svg")),
                fs::copy_options::none, ec);
}

// "<name>.png" of the drawing's thumbnail bitmap through a passing "<name>.bmp".
void WriteThumbnail(const kDrawing& drawing, const std::wstring& folder, const std::wstring& name) {
  const std::wstring bitmapPath = FileUtil::Combine(folder, name + L".bmp");
  {
    DiskFile bitmap;
    if (!bitmap.Open(bitmapPath, fw::File::Access::ReadWrite, fw::File::Share::DenyAll,
                     fw::File::Disposition::CreateAlways)) {
      return;
    }
    try {
      static_cast<void>(drawing.WriteAttachedPicture(bitmap));
    } catch (const fw::Exception& e) {
      KLOG(Log::kErr, "ConvertSymbolsToSvg", e.ErrorMessage());
    }
  }
  CISImageEx image;
  if (image.LoadFromFile(bitmapPath, CISImageEx::kKindNone) == CISImageEx::kOk &&
      image.HasBuffer()) {
    CISImageEx reduced;
    if (image.ConvertTo8Bit(reduced) == CISImageEx::kOk) {
      static_cast<void>(
          reduced.SaveToFile(FileUtil::Combine(folder, name + L".png"), CISImageEx::kKindPng8));
    }
  }
  static_cast<void>(FileUtil::Remove(bitmapPath, true));
}

// One element of the symbol data file.
void ConvertSymbol(fw::Storage& root, const std::wstring& name, const std::wstring& thumbnailFolder,
                   const std::wstring& svgFolder) {
  std::unique_ptr<CDravelinDoc> doc;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  std::unique_ptr<kShape> symbol;
  {
    std::unique_ptr<fw::Stream> stream;
    if (root.OpenStream(name, kReadExclusive, stream) == fw::kStgOk) {
      doc = std::make_unique<CDravelinDoc>();
      StorageStreamFile file(*stream);
      std::wstring error;
      // A document that did not read whole is no document.
      if (doc->LoadFromFile(file, error)) workbook = doc->GetWorkbook();
      if (workbook != nullptr) drawing = workbook->Qry_SceneAt(0);
      if (drawing != nullptr) symbol = drawing->AddSymbol(drawing->Qry_Scale());
      if (symbol && symbol->Qry_NameId() == kStationLineNameId) symbol.reset();
    }
  }
  if (drawing != nullptr) WriteThumbnail(*drawing, thumbnailFolder, name);
  if (!symbol) {
    CopyPlaceholder(svgFolder, name);
    return;
  }
  kParentResources resources;
  resources.document = doc.get();
  resources.workbook = workbook;
  resources.drawing = drawing;
  drawing->ClearLayers();
  drawing->SetSvgText(resources, L"");
  kLayer* layer = drawing->AddLayer(std::wstring(kSymbolLayer));
  kShape* placed = symbol.get();
  layer->AddShape(std::move(symbol), 0);
  // The symbol counts for the drawing's extent.
  placed->SetFlag(kShape::kFlagWordMain, kFlagOutsideExtent, false);
  static_cast<void>(SaveDrawingSvg(resources, FileUtil::Combine(svgFolder, name + L".svg")));
}

bool IsLegacyTemplate(const fs::path& path) {
  const std::wstring extension = FileUtil::GetExtension(fw::FromPosixPath(path));
  return fw::EqualsNoCase(extension, L".kvd") || fw::EqualsNoCase(extension, L".vqe");
}

void ConvertTemplate(const std::wstring& path, const std::wstring& outputFolder) {
  CDravelinDoc doc;
  std::wstring error;
  if (!doc.LoadFromFile(path, error)) return;
  kWrkBk* workbook = doc.GetWorkbook();
  kDrawing* drawing = workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
  if (drawing == nullptr) return;
  kParentResources resources;
  resources.document = &doc;
  resources.workbook = workbook;
  resources.drawing = drawing;
  static_cast<void>(SaveDrawingSvg(
      resources, FileUtil::Combine(outputFolder, FileUtil::GetStem(path) + L".svg")));
}

}  // namespace

void ConvertSymbolsToSvg(const std::wstring& symbolDataFile, const std::wstring& thumbnailFolder,
                         const std::wstring& svgFolder) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(symbolDataFile, kReadExclusive, root) != fw::kStgOk) return;
  std::vector<fw::StorageStat> elements;
  static_cast<void>(root->EnumElements(elements));
  if (elements.size() >= kElementLimit) elements.resize(kElementLimit - 1);
  for (const fw::StorageStat& element : elements) {
    // A name that is no plain file name would lead outside the output folders.
    if (element.name.empty() || !FileUtil::IsPlainFileName(element.name)) continue;
    try {
      ConvertSymbol(*root, element.name, thumbnailFolder, svgFolder);
    } catch (const std::exception& e) {
      KLOG(Log::kErr, "ConvertSymbolsToSvg", fw::WideToUtf8(element.name) << ": " << e.what());
    }
  }
}

void ConvertTemplatesToSvg(const std::wstring& sourceFolder, const std::wstring& outputFolder) {
  std::vector<std::wstring> files;
  std::error_code ec;
  fs::directory_iterator it(fw::ToPosixPath(sourceFolder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsLegacyTemplate(it->path())) {
      files.push_back(fw::FromPosixPath(it->path()));
    }
  }
  for (const std::wstring& file : files) {
    try {
      ConvertTemplate(file, outputFolder);
    } catch (const std::exception& e) {
      KLOG(Log::kErr, "ConvertTemplatesToSvg", fw::WideToUtf8(file) << ": " << e.what());
    }
  }
}
