// The form pages of attachment workbooks: the metadata page made from the formset's form, the
// picture of an image attachment, and the case's thumbnails page.
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/WrkBkColl.h"
#include "model/cmd/BroadcastResources.h"
#include "model/DocumentHooks.h"
#include "foundation/XmlReader.h"
#include "model/shape/PictureHooks.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// Makes and fills the form pages that accompany attachments. BuildAttachmentMetadata copies a form
// of the formset, fills the copy's "Form Entry" layer from the workbook's properties and its first
// picture, and appends it as a scene. FillThumbnailsForm works on a page that is already there: it
// locates the page through Qry_AttachmentMetadataFormName, has the attachment list write its
// images as XML and loads that XML into the page. Which form applies comes from the formset
// settings, and a missing setting, form or hook ends the work with a null or empty result.
constexpr int kKindImage = 10;
constexpr const wchar_t* kImageMetadataPage = L"Image Metadata";
constexpr const wchar_t* kAttachmentMetadataPage = L"Attachment Metadata";
constexpr const wchar_t* kFormEntry = L"Form Entry";
constexpr const wchar_t* kMimeTable = L"MimeType";
constexpr const wchar_t* kImageBody = L"ImageBody";

// The first picture on the drawing's layers, layers and members in order; null without one.
kShape* FirstPicture(kDrawing& drawing) {
  for (const auto& member : drawing.Layers().Members()) {
    auto* layer = dynamic_cast<kLayer*>(member.get());
    if (layer == nullptr) continue;
    layer->Manager().EnsureInflated();
    for (const auto& shape : layer->Manager().Members()) {
      // The pointer is borrowed; the layer's manager goes on owning the shape.
      if (shape->IsKindOf("kImage")) return shape.get();
    }
  }
  return nullptr;
}

// The MIME type of the lower-case extension by the system table; empty when not listed.
std::wstring MimeTypeOf(kGlobals& globals, const std::wstring& extension) {
  std::shared_ptr<kEditTable> table;
  // A code of 0 counts as failure here, and the table is tested as well because it is dereferenced
  // below.
  if (globals.EditTables().Qry_SystemTableByName(kMimeTable, table).Code() == 0 || !table)
    return {};
  const int row = table->FindCode(extension);
  // The row comes from the codes but indexes the items, so it is checked against their count: row
  // 3 with three items gives an empty type.
  if (row < 0 || static_cast<std::size_t>(row) >= table->items.size()) return {};
  return table->items[static_cast<std::size_t>(row)];
}

// Sets the named item's text when the text is not empty (or always, when asked).
void SetItem(kDrawing& page, kLayer& entry, const wchar_t* item, const std::wstring& text,
             bool evenEmpty = false) {
  // Skipping an empty text leaves whatever the copied form already holds in that item; evenEmpty
  // overwrites it.
  if (text.empty() && !evenEmpty) return;
  static_cast<void>(entry.Exec_TextSet(page, item, text));
}

}  // namespace

// Returns the new page, which the workbook owns, or null when the globals, the document, the
// form's setting or the form is missing. Each successful call appends one more page.
kDrawing* kWrkBk::BuildAttachmentMetadata(kCaseDocument* document) {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || document == nullptr) return nullptr;
  const bool image = Qry_PropertyInt(kPropSceneType) == kKindImage;
  const std::wstring formName = globals->Formsets().Qry_FormsetString(
      *document, image ? kPropFsImageMetadata : kPropFsAttachMetadata);
  if (formName.empty()) return nullptr;
  const std::shared_ptr<kDrawing> form =
      kFormsetForms::Of(*globals).Qry_FormsetForm(*document, formName);
  if (form == nullptr) return nullptr;
  auto page = std::make_unique<kDrawing>();
  // The values go into a copy, so the form obtained from the formset is not filled. The name is
  // set after Assign so that it replaces any name the copy brought along.
  page->Assign(*form);
  page->SetName(image ? kImageMetadataPage : kAttachmentMetadataPage);
  kLayer* entry = page->FindLayerByName(kFormEntry);

  if (entry != nullptr && image) {
    // Scene 0 has to be read before the new page is appended: in a workbook without scenes the
    // page itself would become scene 0.
    if (kDrawing* first = Qry_SceneAt(0)) {
      SetItem(*page, *entry, L"Description", Qry_Property(kPropDescription));
      const kShape* picture = FirstPicture(*first);
      const auto read = PictureHooks::Get().readExifPosition;
      std::wstring latitude;
      std::wstring longitude;
      std::wstring altitude;
      std::wstring direction;
      // The hook may be unset, so it is tested before the call. The four texts are used only when
      // it reports success, and SetItem then drops the ones left empty.
      if (picture != nullptr && read != nullptr &&
          read(*picture, latitude, longitude, altitude, direction)) {
        SetItem(*page, *entry, L"Image_Latitude", latitude);
        SetItem(*page, *entry, L"Image_Longitude", longitude);
        SetItem(*page, *entry, L"Image_Altitude", altitude);
        SetItem(*page, *entry, L"Image_CameraDir", direction);
      }
    }
  }
  if (entry != nullptr) {
    std::wstring extension = fw::Trim(FileUtil::GetExtension(Qry_Property(kPropFile), true));
    if (!extension.empty()) {
      extension = fw::ToLower(extension);
      // An extension the table doesn't list clears the MIME item instead of leaving the form's own
      // text there. The extension is lower-cased beforehand because the table is searched in lower
      // case.
      SetItem(*page, *entry, L"Attachment_MimeType", MimeTypeOf(*globals, extension), true);
      SetItem(*page, *entry, L"Attachment_FileExt", extension);
    }
  }
  // Taken before the move, after which the unique_ptr is null.
  kDrawing* result = page.get();
  AppendScene(std::move(page));
  return result;
}

// Both outputs are nulled first and set together at the end, so after a false return neither
// points to anything.
bool kWrkBk::Qry_AttachmentImage(kDrawing*& drawing, kShape*& image) const {
  drawing = nullptr;
  image = nullptr;
  kDrawing* first = Qry_SceneAt(0);
  if (first == nullptr || first->Qry_SceneKind() != kKindImage) return false;
  kShape* picture = FirstPicture(*first);
  if (picture == nullptr) return false;
  drawing = first;
  image = picture;
  return true;
}

// Looks for the page made from the formset's thumbnails form and returns that page's own name; the
// name stays empty when there is no such page.
void kWrkBk::Qry_AttachmentMetadataFormName(std::wstring& name, kCaseDocument* document) const {
  name.clear();
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || document == nullptr) return;
  const std::wstring formName =
      globals->Formsets().Qry_FormsetString(*document, kPropFsImageThumbnails);
  if (formName.empty()) return;
  for (kDrawing* page : Qry_FormScenes()) {
    // Compares the name in the formset, as a page's own name can differ from it. The first match
    // decides: without an "ImageBody" form row the name stays empty and later pages are not tried.
    if (!fw::EqualsNoCase(page->Qry_Property(kPropNameInFormset), formName)) continue;
    kLayer* entry = page->FindLayerByName(kFormEntry);
    const kShape* body = entry != nullptr ? entry->FindFormItemByName(kImageBody, false) : nullptr;
    if (body != nullptr && body->IsKindOf("fiFormRow")) name = page->GetName();
    return;
  }
}

std::wstring kWrkBk::FillThumbnailsForm(kCaseDocument* document) {
  std::wstring name;
  Qry_AttachmentMetadataFormName(name, document);
  // This also covers a null document, for which the look-up leaves the name empty, so the document
  // can be dereferenced below.
  if (name.empty()) return {};
  kGlobals* globals = kGlobalOptions::Current();
  const DocumentHooks& hooks = DocumentHooks::Get();
  if (globals == nullptr || hooks.attachments == nullptr || hooks.workbook == nullptr) return {};
  kDrawing* page = FindSceneByName(name);
  const std::wstring formName =
      globals->Formsets().Qry_FormsetString(*document, kPropFsImageThumbnails);
  const std::shared_ptr<kCaseDocument> master =
      globals->Formsets().Qry_FormsetMaster(*document, false);
  kWrkBk* formset = master ? hooks.workbook(master.get()) : nullptr;
  kDrawing* form = nullptr;
  if (formset != nullptr) {
    // In the formset's own workbook the form is found by its page name, not by the name-in-formset
    // property used for the case's page.
    for (kDrawing* candidate : formset->Qry_FormScenes()) {
      if (fw::EqualsNoCase(candidate->GetName(), formName)) {
        form = candidate;
        break;
      }
    }
  }
  kAttachColl* attachments = hooks.attachments(document);
  if (page == nullptr || form == nullptr || attachments == nullptr) return {};
  const std::wstring body = attachments->WriteImageBody();
  CXmlReader reader;
  // FindElem leaves the reader on "AllForm", where the load below starts; an empty or unreadable
  // body leaves the page untouched.
  if (body.empty() || !reader.OpenString(body) || !reader.Doc().FindElem(L"AllForm")) return {};
  kBroadcastResources context(nullptr, nullptr);
  context.document = document;
  context.workbook = this;
  page->Form_LoadEntryValuesFromXml(reader, formset, form, context);
  page->Recalc();
  return page->GetName();
}
