// What the image viewport hears through a case's life: attachments deleted, renamed or given a
// new classification, custom images attached, the default image imported on first use, the
// custom image remembered between cases, and the classification of the linked attachment
// handed to the item's row.
#include <memory>
#include <string>
#include <string_view>

#include "document/DravelinDoc.h"
#include "document/attach/FileBrowseItem.h"
#include "forms/items/fiEvidLink.h"
#include "foundation/FileUtil.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ResourcePath.h"

namespace {

constexpr std::int32_t kScriptChange = 7;

kParentResources* ParentOf(kBroadcastResources* payload) {
  return payload != nullptr ? const_cast<kParentResources*>(payload->ParentResources()) : nullptr;
}

CDravelinDoc* DocumentOf(const kBroadcastResources* payload) {
  return payload != nullptr ? CDravelinDoc::From(payload->document.CaseDocument()) : nullptr;
}

CDravelinDoc* DocumentOf(const kParentResources* resources) {
  return resources != nullptr ? CDravelinDoc::From(resources->document.CaseDocument()) : nullptr;
}

kWrkBk* FindAttachment(CDravelinDoc& document, std::uint16_t id, const std::wstring& value) {
  kWrkBk* found = nullptr;
  return document.Attachments().FindByProperty(id, value, found) ? found : nullptr;
}

// A path below its folder: no "..", no drive and no other root.
bool StaysInside(std::wstring_view relative) {
  if (relative.find(L':') != std::wstring_view::npos) return false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of(L"\\/", start);
    if (end == std::wstring_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == L"..") return false;
    start = end + 1;
  }
  return true;
}

// The program folder's file of the relative path (leading separators dropped); empty when the
// path would lead outside the folder or the folder is unknown.
std::wstring ProgramFile(std::wstring relative) {
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || globals->programFolder.empty()) return {};
  const std::size_t first = relative.find_first_not_of(L"\\/");
  relative = first == std::wstring::npos ? std::wstring() : relative.substr(first);
  if (relative.empty() || !StaysInside(relative)) return {};
  return globals->programFolder + L"\\" + relative;
}

bool IsRasterFile(const std::wstring& path) {
  const unsigned type = CISImageEx::GetFileTypeFromExtension(path);
  return type != CISImageEx::kKindNone && type != CISImageEx::kKindWmf &&
         type != CISImageEx::kKindEmf;
}

}  // namespace

int fiEvidLink::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                               kBroadcastResources* payload) {
  kParentResources* parent = ParentOf(payload);
  const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
  if (name == L"UNCACHE_IMAGE") {
    DropPreview();
    return 0;
  }
  if (name == L"ATTACH_DELETE") {
    if (guid.empty() || !fw::EqualsNoCase(text, guid)) {
      return formItem::Ntfy_broadcast(name, text, payload);
    }
    // The attachment is gone: no step to undo, and the item shows that nothing is linked.
    SetProperty(kPropLinkEvidGuid, L"");
    DropPreview();
    Ntfy_changed();
    if (parent != nullptr) {
      parent->InvalidateShape(*this);
      RefreshDependents(parent);
    }
    return 0;
  }
  if (name == L"RECALC") {
    if (parent != nullptr) RefreshDependents(parent);
    return 0;
  }
  if (name == L"GUIDS_ATTACH_REPLACED") {
    if (payload != nullptr && payload->map1 != nullptr && !guid.empty()) {
      const auto found = payload->map1->find(guid);
      if (found != payload->map1->end() && !found->second.empty()) {
        SetProperty(kPropLinkEvidGuid, found->second);
      }
    }
    return 0;
  }
  if (name == L"CUSTOM_IMAGE_ATTACHED") {
    const std::wstring tag = Qry_Property(kPropCustomImageTag);
    if (payload == nullptr || tag.empty() || !fw::EqualsNoCase(payload->text1, tag)) return 0;
    DropPreview();
    SetProperty(kPropLinkEvidGuid, text);
    SetProperty(kPropFile, payload->text2);
    Ntfy_changed();
    if (kEventContext* context = payload->editorContext;
        context != nullptr && context->drawing == payload->drawing) {
      context->InvalidateLogicalRect(Qry_BoundRect());
    }
    if (parent != nullptr) Ntfy_scriptEvent(kScriptChange, parent);
    return 0;
  }
  if (name == L"ATTACH_CLASS_CHANGE") {
    const std::wstring targetName = Qry_Property(kPropClassTargetRow);
    if (guid.empty() || !fw::EqualsNoCase(text, guid) || Qry_Property(kPropRowKey).empty() ||
        targetName.empty() || payload == nullptr) {
      return 0;
    }
    if (kLayer* layer = payload->currentLayer) {
      formItem* target = Qry_AncestorRowByOrigName(*layer, targetName);
      if (target == nullptr) target = AsFormItem(layer->FindFormItemByName(targetName, true));
      if (target != nullptr) {
        HandOffClassification(*target, parent, payload->text1, payload->text2, payload->text3);
      }
    }
    if (parent != nullptr) RefreshDependents(parent);
    return 0;
  }
  if (name == L"PREPARE_FIRSTUSE" && payload != nullptr && guid.empty() &&
      !Qry_Property(kPropDefaultImage).empty()) {
    ImportDefaultImage(*payload);
  }
  return formItem::Ntfy_broadcast(name, text, payload);
}

void fiEvidLink::ImportDefaultImage(kBroadcastResources& payload) {
  CDravelinDoc* document = DocumentOf(&payload);
  const std::wstring path = ProgramFile(Qry_Property(kPropDefaultImage));
  kResourcePath checked;
  if (document == nullptr || path.empty() || !checked.SetPath(path) || !IsRasterFile(path)) return;
  const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(path);
  if (!item || !document->Attachments_AddItems({item}, false, false, true, -1, false)) return;
  if (!item->guid.empty()) SetProperty(kPropLinkEvidGuid, item->guid);
}

// ---- Classification ----

void fiEvidLink::HandOffClassification(formItem& target, kParentResources* resources,
                                       const std::wstring& list, const std::wstring& code,
                                       const std::wstring& text) {
  target.ApplyRowClassification(resources, list, code, text);
}

void fiEvidLink::RefreshDependents(kParentResources* resources) {
  formItem::RefreshDependents(resources);
  if (Qry_Property(kPropRowKey).empty() || Qry_Property(kPropClassTargetRow).empty()) return;
  std::wstring list;
  std::wstring code;
  std::wstring text;
  const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
  CDravelinDoc* document = DocumentOf(resources);
  if (!guid.empty() && document != nullptr &&
      !document->Attachments().Qry_ImageClassification(guid, list, code, text)) {
    list.clear();
    code.clear();
    text.clear();
  }
  HandOffClassification(*this, resources, list, code, text);
}

// ---- Remembering the custom image ----

void fiEvidLink::RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                               kBroadcastResources* resources) {
  const std::wstring tag = fw::ToLower(Qry_Property(kPropCustomImageTag));
  CKVSettings* settings = CKVSettings::Instance();
  if (tag.empty() || settings == nullptr) return;
  const std::wstring name = L"*" + tag;
  CDravelinDoc* document = DocumentOf(resources);
  switch (mode) {
    case 0:
      static_cast<void>(settings->WriteString(section, key, Qry_Property(kPropFile)));
      break;
    case 1: {
      if (document == nullptr) break;
      kWrkBk* used = FindAttachment(*document, kWrkBk::kPropName, name);
      const std::wstring path = settings->GetString(section, key, L"");
      kResourcePath checked;
      if (used == nullptr && !path.empty() && checked.SetPath(path) && FileUtil::FileExists(path)) {
        std::wstring added;
        if (document->Attachments_AddCustomImage(path, false, added)) {
          used = FindAttachment(*document, kWrkBk::kPropGuid, added);
          if (used != nullptr) used->SetProperty(kWrkBk::kPropName, name);
        }
      }
      if (used != nullptr) {
        // The item links the custom image it shows, so that exports find its photo.
        SetProperty(kPropLinkEvidGuid, used->Qry_Property(kWrkBk::kPropGuid));
        SetProperty(kPropFile, used->Qry_Property(kWrkBk::kPropFile));
        DropPreview();
      }
      break;
    }
    case 2: {
      const std::wstring remembered = settings->GetString(section, key, L"*");
      if (Qry_Property(kPropFile) == remembered) {
        if (document != nullptr) {
          kWrkBk* custom = FindAttachment(*document, kWrkBk::kPropName, name);
          if (custom != nullptr &&
              custom->Qry_PropertyInt(kWrkBk::kPropSceneType) == kKindCustomImage) {
            std::wstring neighbour;
            const std::wstring guid = custom->Qry_Property(kWrkBk::kPropGuid);
            static_cast<void>(document->Attachments_DeleteItem(guid, neighbour));
          }
          if (resources != nullptr && resources->workbook != nullptr) {
            kBroadcastResources notice(nullptr, nullptr);
            notice.document = document;
            notice.text1 = tag;
            resources->workbook->Ntfy_broadcast(L"CUSTOM_IMAGE_ATTACHED", L"", notice);
          }
        }
        SetProperty(kPropFile, L"");
        SetProperty(kPropLinkEvidGuid, L"");
        DropPreview();
      }
      static_cast<void>(settings->WriteString(section, key, L""));
      break;
    }
    default:
      break;
  }
}
