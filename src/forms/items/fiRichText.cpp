// The rich-text box's record and its case XML element and schema type.
#include "forms/items/fiRichText.h"

#include "forms/CaseXmlItems.h"
#include "forms/editors/EntryEditorFactory.h"
#include "foundation/XmlReader.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/XmlDocument.h"
#include "model/style/Style.h"

FW_IMPLEMENT_SERIAL(fiRichText, formItem, 1)

void fiRichText::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiRichText");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiRichText::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiRichText::Qry_NameId() const { return kNameId; }

std::uint32_t fiRichText::Qry_ContextMenuId() const { return kContextMenu; }

// ---- Case XML ----

void fiRichText::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  caseXml::WriteTextItem(writer, *this, resources, false);
}

void fiRichText::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  caseXml::ReadTextItem(reader.Doc(), *this, Style.Qry_Text(), resources,
                        "fiRichText::DravelinLoadFromImplicitXml", true);
}

void fiRichText::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiRichText");
}

void fiRichText::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiRichText", {L"value"}, L"fixed");
}

std::unique_ptr<feItem> fiRichText::CreateEntryControl(kShape& page,
                                                       kParentResources* /*resources*/) {
  if ((ItemFlags() & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty()) return nullptr;
  return MakeEntryEditor(kEntryEditorFactory::Kind::kViewport, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}
