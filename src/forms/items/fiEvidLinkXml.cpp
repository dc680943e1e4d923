// The image viewport's photo in the XML of an export: the linked attachment's picture with its
// annotations, fitted and converted by the "ImageConversion_Xml" settings of the formset, saved
// to a temporary file and written inline in base64 or by the file's path, followed by the
// elements of the attachment's metadata items.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "forms/items/fiEvidLink.h"
#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Exception.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/Globals.h"
#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"

namespace {

constexpr const char* kScope = "fiEvidLink::StoreDataToXml";
// The conversion defaults of the XML export.
constexpr const wchar_t* kDefaultFormat = L"jpg";
constexpr std::int32_t kDefaultPixels = 800;
constexpr std::int32_t kDefaultColorBits = 8;
// The attachment pages whose form items describe the photo, the first one found.
constexpr const wchar_t* kMetadataPages[] = {L"Image Metadata", L"Attachment Metadata"};
constexpr const wchar_t* kItemPos = L"fiEvidLink-metadata";

// True when the export definition asks for the photo as a file: the attribute "Delivery" of
// its "/XmlContent/AttachedImages" is "file" in any case.
bool DeliversFile(const std::wstring& definition) {
  if (definition.empty()) return false;
  fw::XmlDocument doc;
  if (!caseXml::ParseOutsideMarkup(doc, definition)) return false;
  return doc.FindElem(L"/XmlContent/AttachedImages") &&
         fw::EqualsNoCase(doc.GetAttrib(L"Delivery"), L"file");
}

// The attachment's page of metadata items, or null.
kDrawing* MetadataPage(const kWrkBk& attachment) {
  for (const wchar_t* name : kMetadataPages) {
    if (kDrawing* page = attachment.FindSceneByName(name)) return page;
  }
  return nullptr;
}

// The segments of a path trimmed of "/" at both ends; none when a segment is no XML name.
std::vector<std::wstring> PathSegments(std::wstring_view path) {
  const std::size_t first = path.find_first_not_of(L'/');
  if (first == std::wstring_view::npos) return {};
  path = path.substr(first, path.find_last_not_of(L'/') - first + 1);
  std::vector<std::wstring> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L'/', start);
    if (end == std::wstring_view::npos) end = path.size();
    const std::wstring_view segment = path.substr(start, end - start);
    if (!fw::xml::IsValidName(segment)) return {};
    segments.emplace_back(segment);
    start = end + 1;
  }
  return segments;
}

// Each metadata item writes its data at its XmlPath below the element xml stands on: the
// middle segments are children found or made, the last one a new element after the others
// at its level. The position is left as it was.
void StoreMetadata(fw::XmlDocument& xml, CDravelinDoc& document, kDrawing& page,
                   std::map<std::wstring, std::wstring>* errors) {
  kLayer* entry = page.FindLayerByName(L"Form Entry");
  if (entry == nullptr) return;
  entry->Manager().EnsureInflated();
  for (const auto& member : entry->Manager().Members()) {
    formItem* item = AsFormItem(member.get());
    if (item == nullptr) continue;
    const std::vector<std::wstring> segments =
        PathSegments(item->Qry_Property(formItem::kPropXmlPath));
    if (segments.empty()) continue;
    xml.SavePos(kItemPos);
    bool placed = xml.IntoElem();
    for (std::size_t i = 0; placed && i + 1 < segments.size(); ++i) {
      xml.ResetMainPos();
      if (!xml.FindElem(segments[i])) {
        xml.ResetMainPos();
        placed = xml.AddElem(segments[i]);
      }
      placed = placed && xml.IntoElem();
    }
    if (placed) {
      xml.ResetMainPos();
      if (xml.AddElem(segments.back()))
        item->StoreDataToXml(xml, &document, &page, nullptr, errors);
    }
    xml.RestorePos(kItemPos);
  }
}

// The file's whole content in base64; false (logged) when it cannot be read.
bool ReadBase64(const std::wstring& path, std::wstring& text) {
  DiskFile file;
  std::optional<fw::FileException> failure;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) {
    failure.emplace(file.LastCause(), file.LastErrno(), path, L"");
  } else {
    try {
      if (FileContent::ReadFileAsBase64(file, text)) return true;
      failure.emplace(fw::File::kGeneric, 0, path, L"the file is empty");
    } catch (const fw::FileException& error) {
      failure.emplace(error);
    }
  }
  kResult result = KRESULT(0, kScope);
  result.AddMessage(fiEvidLink::kStrFileOpenError, true).ReplaceArg(path, 1);
  result.AddException(*failure);
  result.Log(Log::kExc);
  text.clear();
  return false;
}

}  // namespace

void fiEvidLink::StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* /*page*/,
                                kParentResources* /*values*/,
                                std::map<std::wstring, std::wstring>* errors) {
  if (document != nullptr) StorePhotoToXml(xml, *document, std::wstring(), errors);
}

void fiEvidLink::StorePhotoToXml(fw::XmlDocument& xml, CDravelinDoc& document,
                                 const std::wstring& definition,
                                 std::map<std::wstring, std::wstring>* errors) {
  const bool asFile = DeliversFile(definition);
  const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
  kWrkBk* attachment = nullptr;
  kDrawing* scene = nullptr;
  kShape* shape = nullptr;
  if (guid.empty() || !document.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment) ||
      !attachment->Qry_AttachmentImage(scene, shape)) {
    return;
  }
  auto* picture = dynamic_cast<kImage*>(shape);
  if (picture == nullptr) return;

  kImageConversionSettings settings;
  settings.Load(kImageConversionSettings::kGroupXml,
                fw::ToLower(document.GetProperty(docprop::kFsMasterFile)), kDefaultFormat,
                kDefaultPixels, kDefaultColorBits);
  std::optional<SPoint> target;
  if (const std::int32_t pixels = settings.resolutionPixels; pixels >= 1) {
    std::wstring error;
    const bool loaded = picture->LoadFromDocStream(&document, error);
    const kISImageExtended& decoded = picture->Decoded();
    if (!loaded || decoded.GetWidth() > static_cast<std::uint32_t>(pixels) ||
        decoded.GetHeight() > static_cast<std::uint32_t>(pixels)) {
      target = SPoint(pixels, pixels);
    }
  }

  std::wstring text;
  std::wstring path;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  {
    kISImageExtended rendered;
    std::wstring error;
    bool ready = picture->Exec_CreateAnnotatedImage(&document, *scene, rendered, target, error);
    if (!ready && !error.empty()) {
      KLOG(Log::kWrn, kScope, L"The photo " << guid << L" is not rendered: " << error);
    }
    if (ready) {
      width = rendered.GetWidth();
      height = rendered.GetHeight();
      if (settings.formatType == 0) settings.SetFormat(picture->ImageType());
      kGlobals* globals = kGlobalOptions::Current();
      ready = globals != nullptr &&
              globals->MakeTempFilePath(path, settings.format, globals->tempLifetimeMedium, error);
      rendered.m_nJpegQuality = static_cast<std::uint32_t>(std::clamp(settings.quality, 0, 100));
      if (ready && rendered.SaveToFile(path, static_cast<unsigned>(settings.formatType)) != 0) {
        KLOG(Log::kWrn, kScope, L"The photo " << guid << L" is not saved to " << path);
        ready = false;
      }
    }
    // The temporary file stays for the export's reader.
    if (ready && !asFile) ready = ReadBase64(path, text);
    picture->ReleaseImageData();
    if (!ready) return;
  }

  xml.AddChildElem(L"PhotoId", attachment->Qry_Property(kWrkBk::kPropGuid));
  xml.AddChildElem(L"Format", fw::ToLower(settings.format));
  xml.AddChildElem(L"FileName", picture->Qry_Property(kPropFile));
  if (kDrawing* metadata = MetadataPage(*attachment)) {
    StoreMetadata(xml, document, *metadata, errors);
  }
  // The size and the image come directly after the file name, before the metadata.
  xml.IntoElem();
  xml.ResetMainPos();
  if (xml.FindElem(L"FileName")) {
    xml.AddElem(L"SizeX", std::to_wstring(width));
    xml.AddElem(L"SizeY", std::to_wstring(height));
    if (asFile) {
      xml.AddElem(L"ImageFile", path);
    } else {
      xml.AddElem(L"ImageBits", text);
      xml.SetAttrib(L"encoding", L"base64");
    }
  }
  xml.OutOfElem();
}
