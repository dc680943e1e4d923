// The form item's part of the case XML: the base bodies of the element operations, the element
// name and the identity attributes.
#include "forms/FormItem.h"
#include "foundation/GlobalUtil.h"
#include "foundation/XmlWriter.h"

void formItem::DravelinStoreToImplicitXml(CXmlWriter& /*writer*/, kParentResources* /*resources*/) {
}

void formItem::DravelinLoadFromImplicitXml(CXmlReader& /*reader*/,
                                           kParentResources* /*resources*/) {}

void formItem::StoreXsdElement(fw::XmlDocument& /*xsd*/, kLayer& /*layer*/) {}

std::wstring formItem::Qry_ImplicitXmlName() const {
  std::wstring name;
  if ((StateFlags & kStateHelperRow) == 0) name = Qry_Property(kPropSavedName);
  if (name.empty()) name = Qry_Property(kPropName);
  return GlobalUtil::ToXmlName(name);
}

void formItem::StoreIdentityAttributes(CXmlWriter& writer) const {
  if ((writer.options & CXmlWriter::kWriteIdentity) == 0) return;
  writer.Doc().SetAttrib(L"guid", Qry_Property(kPropFormItemGuid));
  writer.Doc().SetAttrib(L"aeIgnore", (Flags & kIgnoreItem) != 0 ? L"yes" : L"no");
}
