// The image viewport's record and its case XML element and schema type.
#include "forms/items/fiEvidLink.h"

#include <string>
#include <vector>

#include "forms/CaseXmlItems.h"
#include "forms/editors/EntryEditorFactory.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "settings/SettingKeysFormsets.h"

FW_IMPLEMENT_SERIAL(fiEvidLink, formItem, 1)

fiEvidLink::fiEvidLink() { SetFlag(kItemFlagWord, kMouseResponsive, true); }

fiEvidLink::fiEvidLink(const kRect& rect, std::wstring_view name) : formItem(rect, name) {
  SetFlag(kItemFlagWord, kMouseResponsive, true);
}

fiEvidLink::fiEvidLink(const fiEvidLink& other) : formItem(other) {}

fiEvidLink::~fiEvidLink() = default;

void fiEvidLink::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiEvidLink");
  formItem::Serialize(archive);
  if (archive.IsLoading()) DropPreview();
}

std::unique_ptr<kShape> fiEvidLink::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiEvidLink::Qry_NameId() const { return kNameId; }

std::uint32_t fiEvidLink::Qry_ContextMenuId() const { return kContextMenu; }

void fiEvidLink::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  ids.insert(ids.end(), {kPropLabel, kPropPromptText});
}

void fiEvidLink::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                                std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(), {kPropFormItemGuid, kPropName, kPropLabel, kPropClass, kPropFsAttachItem,
                         kPropCustomImageTag, kPropDefaultImage, kPropBriefingOutput,
                         kPropPromptText, kPropXmlPath, kPropClassTargetRow});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kItemFlagWord, kRememberMe), PropBarOption(kItemFlagWord, kShowSrcName),
       PropBarOption(kItemFlagWord, kMouseResponsive),
       PropBarOption(kFlagWordMain, kHideInFrmEditor), PropBarOption(kFlagWordMain, kSuppressPrint),
       PropBarOption(kFlagWordMain, kExcludeRowEmpty), PropBarOption(kFlagWordMain, kIgnoreItem)});
}

void fiEvidLink::Exec_SaveOriginalProps() {
  formItem::Exec_SaveOriginalProps();
  SetProperty(kPropSavedCustomImageTag, Qry_Property(kPropCustomImageTag));
}

bool fiEvidLink::Qry_ValueIsEmpty() {
  if (setting::kUseCustomLogo.Get() != 0 &&
      fw::EqualsNoCase(Qry_Property(kPropFsAttachItem), L"logo")) {
    return false;
  }
  return Qry_Property(kPropLinkEvidGuid).empty();
}

// ---- Case XML ----

void fiEvidLink::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* /*resources*/) {
  const std::wstring name = Qry_ImplicitXmlName();
  if (name.empty()) return;
  caseXml::AddItemElement(writer, *this, name);
  fw::XmlStreamWriter& doc = writer.Doc();
  doc.IntoElem();
  doc.AddElem(L"imageGuid", Qry_Property(kPropLinkEvidGuid));
  doc.AddElem(L"customImageTag", Qry_Property(kPropCustomImageTag));
  doc.OutOfElem();
}

void fiEvidLink::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* /*resources*/) {
  fw::XmlDocument& doc = reader.Doc();
  std::wstring guid;
  doc.IntoElem();
  while (doc.FindElem()) {
    const std::wstring tag = doc.GetTagName();
    if (tag == L"imageGuid") {
      guid = doc.GetData();
    } else if (tag == L"customImageTag") {
      SetProperty(kPropCustomImageTag, doc.GetData());
    } else {
      caseXml::LogUnexpected("fiEvidLink::DravelinLoadFromImplicitXml", tag, L"<imageGuid>");
    }
  }
  SetProperty(kPropLinkEvidGuid, guid);
  DropPreview();
  doc.OutOfElem();
  Ntfy_changed();
}

void fiEvidLink::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiEvidLink");
}

void fiEvidLink::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiEvidLink", {L"imageGuid", L"customImageTag"}, L"fixed");
}

std::unique_ptr<feItem> fiEvidLink::CreateEntryControl(kShape& page,
                                                       kParentResources* /*resources*/) {
  if ((ItemFlags() & kMouseResponsive) == 0) return nullptr;
  return MakeEntryEditor(kEntryEditorFactory::Kind::kImagePort, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}
