// The XmlContent export's "ImageList" and "StreamList".
#include "document/xml/XmlContentAttachments.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"

namespace {

constexpr const char* kScope = "CDravelinDoc::StoreToXml";
// The metadata scene and its layer are looked up by exactly these names. When a lookup fails, the
// helpers below return null or an empty list, so a changed spelling drops the metadata from the
// export without an error.
constexpr const wchar_t* kEntryLayer = L"Form Entry";
constexpr const wchar_t* kImageMetadata = L"Image Metadata";
constexpr const wchar_t* kAttachmentMetadata = L"Attachment Metadata";
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropTempFormItems = 504;
constexpr std::uint16_t kPropImageFile = 8;
constexpr const wchar_t* kMetadataPos = L"xmlcontent-metadata";

// Base64 that always ends with a line break.
std::wstring Base64(std::span<const std::uint8_t> bytes) {
  std::wstring text = FileContent::EncodeBase64(bytes);
  if (!text.ends_with(L"\r\n")) text += L"\r\n";
  return text;
}

// No value means the file could not be opened or reading it failed. An empty file gives an empty
// vector instead, so callers must test the optional and not the size.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// "Image Metadata" wins when an attachment has both scenes. Null when it has neither, which both
// callers take as nothing to write.
kDrawing* MetadataScene(kWrkBk& attachment) {
  kDrawing* scene = attachment.FindSceneByName(kImageMetadata);
  return scene != nullptr ? scene : attachment.FindSceneByName(kAttachmentMetadata);
}

// The pointers still belong to the scene's layer, so they must not outlive the scene or a change
// to its members. Members of other kinds are passed over.
std::vector<kShape*> EntryItems(kDrawing& scene) {
  std::vector<kShape*> items;
  kLayer* entry = scene.FindLayerByName(kEntryLayer);
  if (entry == nullptr) return items;
  for (const auto& member : entry->Manager().Members()) {
    if (member != nullptr && member->IsKindOf("formItem")) items.push_back(member.get());
  }
  return items;
}

// The path's components between "/"; empty when one is not an XML name.
std::vector<std::wstring> PathComponents(std::wstring_view path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  // The bound is inclusive so that the text after a last "/" is checked too. "a/b" gives "a" at 0
  // and "b" at 2, then start is 4 and the loop ends. "a/" gives "a" and then an empty part, which
  // is no XML name, so the whole path is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(L'/', start), path.size());
    parts.emplace_back(path.substr(start, end - start));
    if (!fw::xml::IsValidName(parts.back())) return {};
    start = end + 1;
  }
  return parts;
}

// "//a/b/" becomes "a/b" with trailing set and "a/b/" without it. A path of slashes alone becomes
// empty, which callers treat as an item without a path. Past that return a character other than
// "/" exists, so the second search cannot fail.
std::wstring TrimSlashes(std::wstring path, bool trailing) {
  const std::size_t first = path.find_first_not_of(L'/');
  if (first == std::wstring::npos) return {};
  path.erase(0, first);
  if (trailing) path.erase(path.find_last_not_of(L'/') + 1);
  return path;
}

// Key of an item's entry in errors_. Two items with the same caption and name share one entry, and
// the later message replaces the earlier one.
std::wstring ItemKey(kDrawing& scene, kShape& item) {
  return scene.Qry_Caption() + L":" + item.Qry_Property(kShape::kPropName);
}

// Moves to the last element of the level, so that the next AddElem appends.
void ToLevelEnd(fw::XmlDocument& xml) {
  while (xml.FindElem()) {
  }
}

}  // namespace

// Both lists go under one "Attachments" element: it is reused if found and otherwise appended. The
// position is left inside it, after its last child, so the caller's AddElem appends its list
// there.
void XmlContentAttachments::EnterAttachments() {
  if (!xml_.FindElem(L"Attachments")) {
    ToLevelEnd(xml_);
    static_cast<void>(xml_.AddElem(L"Attachments"));
  }
  static_cast<void>(xml_.IntoElem());
  ToLevelEnd(xml_);
}

// Without images no element is written at all. A delivery of "file", in any case, writes paths;
// any other value, the empty one included, embeds the bytes. The position is still inside
// "ImageList" on return, since neither level entered here is left.
void XmlContentAttachments::WriteImages(const std::wstring& delivery) {
  std::vector<std::wstring> guids;
  doc_.Attachments().Qry_PropertyValues(kAttachColl::kKindImage, guids);
  if (guids.empty()) return;
  EnterAttachments();
  static_cast<void>(xml_.AddElem(L"ImageList"));
  static_cast<void>(xml_.IntoElem());
  const bool asFile = fw::EqualsNoCase(delivery, L"file");
  for (const std::wstring& guid : guids) {
    kWrkBk* attachment = nullptr;
    if (doc_.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment)) {
      WriteImage(*attachment, guid, asFile);
    }
  }
}

// Renders the picture with its annotations into a temporary file, then writes that file's path or
// its bytes. The steps that return early come before the first AddElem, so a skipped image leaves
// no half-written "Image" element.
void XmlContentAttachments::WriteImage(kWrkBk& attachment, const std::wstring& guid, bool asFile) {
  kDrawing* page = nullptr;
  kShape* shape = nullptr;
  if (!attachment.Qry_AttachmentImage(page, shape)) return;
  auto* image = dynamic_cast<kImage*>(shape);
  kGlobals* globals = kGlobals::Current();
  if (image == nullptr || globals == nullptr) return;
  kImageConversionSettings settings;
  settings.Load(kImageConversionSettings::kGroupXml,
                fw::ToLower(globals->Formsets().Qry_FsMasterFile(doc_)), L"jpg", 800, 8);
  // Stays unset, meaning no limit, when the resolution is below 1 or the picture already fits.
  // With a resolution of 800, a picture of 640 by 480 gets no bound, while one of 1000 by 600 gets
  // 800 by 800. A picture that fails to load counts as not fitting.
  std::optional<SPoint> bound;
  if (settings.resolutionPixels >= 1) {
    const auto side = static_cast<std::uint32_t>(settings.resolutionPixels);
    std::wstring error;
    const bool fits = image->LoadFromDocStream(&doc_, error) && image->IsDecoded() &&
                      image->Decoded().GetWidth() <= side && image->Decoded().GetHeight() <= side;
    if (!fits) bound = SPoint(settings.resolutionPixels, settings.resolutionPixels);
  }
  // The decoded picture is only needed while this image is written.
  struct Release {
    kImage& image;
    // Runs on each way out from here on, the failed ones included.
    ~Release() { image.ReleaseImageData(); }
  } release{*image};
  kISImageExtended rendered;
  std::wstring error;
  if (!image->Exec_CreateAnnotatedImage(&doc_, *page, rendered, bound, error)) {
    KLOG(Log::kWrn, kScope, L"Image " << guid << L" not rendered: " << error);
    return;
  }
  // With no format configured the image keeps its own type. This must precede the next steps,
  // because the temporary path and the "Format" element use the format.
  if (settings.format.empty()) settings.SetFormat(image->ImageType());
  std::wstring path;
  // The file is not removed here: with file delivery the XML refers to it by path, so it has to
  // outlive this call.
  if (!globals->MakeTempFilePath(path, settings.format, globals->tempLifetimeLong, error)) return;
  if (rendered.SaveToFile(path, static_cast<unsigned>(settings.formatType)) != 0) return;
  std::wstring content;
  if (asFile) {
    content = path;
  } else {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
      KLOG(Log::kExc, kScope,
           fw::StringTable::LoadFormat(ids::strings::kFileOpenError, {fw::ShownPath(path)})
               << L": " << fw::Utf8ToWide(std::strerror(errno)));
      return;
    }
    content = Base64(*bytes);
  }
  static_cast<void>(xml_.AddElem(L"Image"));
  static_cast<void>(xml_.IntoElem());
  static_cast<void>(xml_.AddElem(L"PhotoId", guid));
  static_cast<void>(xml_.AddElem(L"Format", settings.format));
  static_cast<void>(xml_.AddElem(L"FileName", image->Qry_Property(kPropImageFile)));
  WriteImageMetadata(attachment);
  // Writing metadata puts the position back to where it was before the items, at "FileName".
  // Without this step the size elements would not follow the metadata.
  ToLevelEnd(xml_);
  // The size is that of the rendered picture, not of the stored one.
  static_cast<void>(xml_.AddElem(L"SizeX", std::to_wstring(rendered.GetWidth())));
  static_cast<void>(xml_.AddElem(L"SizeY", std::to_wstring(rendered.GetHeight())));
  if (asFile) {
    static_cast<void>(xml_.AddElem(L"ImageFile", content));
  } else {
    static_cast<void>(xml_.AddElem(L"ImageBits", content));
    static_cast<void>(xml_.SetAttrib(L"encoding", L"base64"));
  }
  static_cast<void>(xml_.OutOfElem());
}

// A scene without temporary form items is written directly, as is any scene when there is no case
// workbook to hold a copy.
void XmlContentAttachments::WriteImageMetadata(kWrkBk& attachment) {
  kDrawing* scene = MetadataScene(attachment);
  if (scene == nullptr) return;
  kWrkBk* caseBook = doc_.GetWorkbook();
  if (scene->Qry_Property(kPropTempFormItems).empty() || caseBook == nullptr) {
    WriteMetadataItems(*scene);
    return;
  }
  // A copy in the case workbook carries the temporary items while it is written.
  std::unique_ptr<kShape> clone = scene->Clone(nullptr);
  auto* copy = dynamic_cast<kDrawing*>(clone.get());
  if (copy == nullptr) return;
  // Ownership passes from the shape pointer to the drawing pointer handed to the workbook below.
  // The release waits for the cast, so that a clone of another type is still destroyed on the
  // early return.
  static_cast<void>(clone.release());
  const std::wstring name = caseBook->MakeUniqueSceneName(scene->GetName());
  copy->SetName(name);
  caseBook->AppendScene(std::unique_ptr<kDrawing>(copy));
  kParentResources resources;
  resources.document = &doc_;
  resources.workbook = caseBook;
  resources.drawing = copy;
  std::vector<std::int32_t> temporary;
  form_items::CreateTempFormItems(*copy, resources, temporary);
  WriteMetadataItems(*copy);
  // The reverse of the set-up: the temporary items go while the copy is still in the workbook,
  // then the copy is detached by the unique name it was given.
  form_items::DeleteTempFormItems(temporary, *copy);
  static_cast<void>(caseBook->DetachSceneByName(name));
}

// Each item's path is followed from the same saved position, so "Info/Place" and "Info/Date" end
// up in one "Info" element. A bad path is recorded in errors_ and skips only its own item.
void XmlContentAttachments::WriteMetadataItems(kDrawing& scene) {
  xml_.SavePos(kMetadataPos);
  for (kShape* item : EntryItems(scene)) {
    const std::wstring path = TrimSlashes(item->Qry_Property(kPropXmlPath), true);
    if (path.empty()) continue;
    const std::vector<std::wstring> parts = PathComponents(path);
    if (parts.empty()) {
      errors_[ItemKey(scene, *item)] = L"XML path " + path + L" holds a name that is no XML name";
      continue;
    }
    // Walks the parent names only, creating those not found. A path of one name skips the loop.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      if (!xml_.FindElem(parts[i])) {
        ToLevelEnd(xml_);
        static_cast<void>(xml_.AddElem(parts[i]));
      }
      static_cast<void>(xml_.IntoElem());
    }
    // The last name is always added anew, so two items with the same path give two sibling
    // elements.
    ToLevelEnd(xml_);
    if (xml_.AddElem(parts.back())) {
      form_items::StoreDataToXml(*item, xml_, &doc_, &scene, &errors_);
    }
    // Needed after each item, as the loop above may have gone several levels down. The skipped
    // items have not moved the position yet.
    static_cast<void>(xml_.RestorePos(kMetadataPos));
  }
}

void XmlContentAttachments::WriteStreams() {
  std::vector<std::wstring> guids;
  doc_.Attachments().Qry_PropertyValues(kAttachColl::kKindFile, guids);
  if (guids.empty()) return;
  EnterAttachments();
  static_cast<void>(xml_.AddElem(L"StreamList"));
  static_cast<void>(xml_.IntoElem());
  for (const std::wstring& guid : guids) {
    kWrkBk* attachment = nullptr;
    if (doc_.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment)) {
      WriteStream(*attachment, guid);
    }
  }
}

// Only an attachment whose first scene wraps a stream is written; others are passed over silently.
void XmlContentAttachments::WriteStream(kWrkBk& attachment, const std::wstring& guid) {
  const std::vector<std::int32_t> scenes = attachment.Qry_SceneIds();
  if (scenes.empty()) return;
  auto* wrap = dynamic_cast<kStrmWrapDrawing*>(attachment.FindSceneById(scenes.front()));
  if (wrap == nullptr) return;
  GlobalBlock bytes;
  if (!wrap->Qry_LinkedStreamName().empty()) {
    SharedMemFile file;
    std::wstring error;
    if (doc_.Attachments_LoadStreamObject(wrap->Qry_LinkedStreamName(), L"Contents", file, error)) {
      bytes = file.Detach();
    } else {
      KLOG(Log::kWrn, kScope, L"Stream of " << guid << L" not read: " << error);
    }
  }
  // The embedded bytes stand in when there is no linked stream, or when it could not be read or
  // was empty. If they are empty too, no "Stream" element appears.
  if (bytes.empty()) bytes = wrap->Qry_EmbeddedBytes();
  if (bytes.empty()) return;

  static_cast<void>(xml_.AddElem(L"Stream"));
  static_cast<void>(xml_.IntoElem());
  static_cast<void>(xml_.AddElem(L"StreamId", guid));
  const std::wstring source = FileUtil::GetFileName(wrap->Qry_Path());
  if (!source.empty()) static_cast<void>(xml_.AddElem(L"SourceName", source));
  // Unlike image metadata, the items here become flat children of "Stream", holding the value as
  // text. The path must therefore be a single name: "a/b" is reported in errors_ and left out, and
  // so is "a/", because trailing slashes are kept.
  if (kDrawing* scene = MetadataScene(attachment)) {
    kParentResources values;
    values.document = &doc_;
    values.workbook = &attachment;
    values.drawing = scene;
    for (kShape* item : EntryItems(*scene)) {
      const std::wstring name = TrimSlashes(item->Qry_Property(kPropXmlPath), false);
      if (name.empty()) continue;
      if (!fw::xml::IsValidName(name)) {
        errors_[ItemKey(*scene, *item)] = L"XML path " + name + L" is no XML name";
        continue;
      }
      static_cast<void>(xml_.AddElem(name, form_items::GetValue(*item, &values)));
    }
  }
  static_cast<void>(xml_.AddElem(L"StreamBits", Base64(bytes)));
  static_cast<void>(xml_.SetAttrib(L"encoding", L"base64"));
  static_cast<void>(xml_.OutOfElem());
}
