// The check box's case XML element and schema type.
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "forms/items/fiCBox.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace {

// Writes a check box's answer to the case XML as a "value" child and sets ticks from it on
// reading. When a group has select values, its first check box writes one element for all, and
// loading that element sets the flags of the other members. Both directions find the group on the
// page's "Form Entry" layer; without it nothing is written and a grouped box keeps its ticks.
constexpr std::string_view kReadScope = "fiCBox::DravelinLoadFromImplicitXml";
constexpr wchar_t kAutoChecked[] = L"AutoChecked";

kLayer* FormEntryLayer(kParentResources* resources) {
  return resources != nullptr && resources->drawing != nullptr
             ? resources->drawing->FindLayerByName(L"Form Entry")
             : nullptr;
}

}  // namespace

// Shapes of other kinds that share the Group are passed over. With a text field first and a check
// box second, this gives the check box, where FindGroupLeader gives null.
fiCBox* fiCBox::Qry_FirstGroupMember(const std::wstring& group, kLayer& layer) {
  if (group.empty()) return nullptr;
  for (kShape* member : Qry_GroupMembers(group, layer)) {
    if (member->IsKindOf(StaticClass())) return static_cast<fiCBox*>(member);
  }
  return nullptr;
}

void fiCBox::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  kLayer* layer = FormEntryLayer(resources);
  const std::wstring name = Qry_ImplicitXmlName();
  if (layer == nullptr || name.empty()) return;
  const std::wstring group = Qry_Property(kPropGroup);
  const std::wstring select = Qry_Property(kPropCboxSelValue);
  // A box without a select value cannot be told apart by the group's value, so it writes its own
  // element even when it is not the first.
  if (!group.empty() && !select.empty() && Qry_FirstGroupMember(group, *layer) != this) return;
  std::wstring value = !group.empty() && select.empty() && Qry_Checked() ? kAutoChecked : L"";
  caseXml::AddItemElement(writer, *this, name);
  // Qry_ImplicitValue is empty once two shapes share the Group, and then the ticked box's value is
  // used: boxes "Y" and "N" with N ticked write "N".
  if (value.empty()) value = Qry_ImplicitValue(*layer);
  if (value.empty()) value = Qry_GroupValue(*this, *layer);
  writer.Doc().IntoElem();
  writer.Doc().AddElem(L"value", value);
  writer.Doc().OutOfElem();
}

void fiCBox::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  if (Qry_ImplicitXmlName().empty()) return;
  std::wstring value = caseXml::ReadLastChild(reader.Doc(), L"value", kReadScope, L"<value>");
  const std::wstring select = Qry_Property(kPropCboxSelValue);
  // In a document from mobile, "1" means ticked, so it is turned into the select value that the
  // comparisons below expect.
  if (resources != nullptr && resources->document != nullptr &&
      CDravelinDoc::From(resources->document)->m_bFromMobile && value == L"1") {
    value = select;
  }
  const std::wstring group = Qry_Property(kPropGroup);
  if (group.empty()) {
    SetFlag(kItemFlagWord, kCBoxChecked, value == select);
  } else if (kLayer* layer = FormEntryLayer(resources)) {
    const std::vector<kShape*> members = Qry_GroupMembers(group, *layer);
    // A lone member without a select value was stored as "AutoChecked" or "False", so
    // "AutoChecked" is its reference.
    if (members.size() == 1) {
      kShape& only = *members.front();
      std::wstring reference = only.Qry_Property(kPropCboxSelValue);
      if (reference.empty()) reference = kAutoChecked;
      only.SetFlag(kItemFlagWord, kCBoxChecked, fw::EqualsNoCase(value, reference));
    } else if (fw::EqualsNoCase(value, kAutoChecked) && select.empty()) {
      SetFlag(kItemFlagWord, kCBoxChecked, true);
    } else if (value.empty() && select.empty()) {
      SetFlag(kItemFlagWord, kCBoxChecked, false);
    } else {
      for (kShape* member : members) {
        // Members already ticked are left alone; this loop only adds ticks.
        if (!member->IsKindOf(StaticClass()) || member->Qry_Flag(kItemFlagWord, kCBoxChecked)) {
          continue;
        }
        member->SetFlag(kItemFlagWord, kCBoxChecked,
                        fw::EqualsNoCase(member->Qry_Property(kPropCboxSelValue), value));
      }
    }
  }
  RefreshDependents(resources);
}

void fiCBox::StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) {
  const std::wstring group = Qry_Property(kPropGroup);
  if (!group.empty() && Qry_FirstGroupMember(group, layer) != this) return;
  caseXml::AddXsdItemElement(xsd, *this, L"fiCBox");
}

void fiCBox::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiCBox", {L"value"}, L"fixed");
}
