// The shared pieces of the form items' case XML and schema.
#include "forms/CaseXmlItems.h"

#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/style/StyleText.h"

namespace caseXml {

// Writes a form item's element to the case XML, reads it back and builds the schema pieces that
// describe it. The writer and the schema take the element name from the same query,
// Qry_ImplicitXmlName, so the two agree. The functions keep no state of their own: what they share
// is the position in the document passed in, so every IntoElem is paired with an OutOfElem.
// Attributes apply to the element just added, which is why they are set before its children are
// entered.
void AddItemElement(CXmlWriter& writer, const formItem& item, const std::wstring& name,
                    bool withIdentity) {
  fw::XmlStreamWriter& doc = writer.Doc();
  doc.AddElem(name);
  doc.SetAttrib(L"datatype", fw::Utf8ToWide(item.GetRuntimeClass()->name));
  if (withIdentity) item.StoreIdentityAttributes(writer);
}

void LogUnexpected(std::string_view scope, const std::wstring& tag, std::wstring_view expected) {
  KLOG(Log::kErr, scope, "Unexpected node found: " << tag << L" expected " << expected);
}

// Each match overwrites the one before, so children "a" then "b" under the wanted name give "b",
// and an empty last one gives an empty text. An unexpected child is logged and skipped; it does
// not stop the reading.
std::wstring ReadLastChild(fw::XmlDocument& doc, std::wstring_view child, std::string_view scope,
                           std::wstring_view expected) {
  std::wstring value;
  doc.IntoElem();
  while (doc.FindElem()) {
    const std::wstring tag = doc.GetTagName();
    if (tag == child) {
      value = doc.GetData();
    } else {
      LogUnexpected(scope, tag, expected);
    }
  }
  doc.OutOfElem();
  return value;
}

void WriteTextItem(CXmlWriter& writer, formItem& item, kParentResources* resources,
                   bool modifiedNavLabel) {
  const std::wstring name = item.Qry_ImplicitXmlName();
  // AddXsdItemElement skips an unnamed item by the same test, so neither the data nor the schema
  // mentions it.
  if (name.empty()) return;
  fw::XmlStreamWriter& doc = writer.Doc();
  // Identity is held back here so that "modifiednavlabel" lands between "datatype" and the
  // identity attributes.
  AddItemElement(writer, item, name, false);
  if (modifiedNavLabel) doc.SetAttrib(L"modifiednavlabel", L"true");
  item.StoreIdentityAttributes(writer);
  doc.IntoElem();
  doc.AddElem(L"value", item.GetValue(resources));
  doc.OutOfElem();
}

void ReadTextItem(fw::XmlDocument& doc, formItem& item, ksText* node, kParentResources* resources,
                  std::string_view scope, bool refreshAlways) {
  if (node == nullptr) return;
  std::wstring value = ReadLastChild(doc, L"value", scope, L"<value>");
  // Converts only text without a CR LF: "a\nb" becomes "a\r\nb", while "a\r\nb" would turn into
  // "a\r\r\nb" if it were replaced too. This runs before the comparison below, so a node that
  // already holds the CR LF form does not count as changed.
  if (value.find(L'\n') != std::wstring::npos && value.find(L"\r\n") == std::wstring::npos) {
    value = fw::ReplaceAll(value, L"\n", L"\r\n");
  }
  const bool changed = value != node->TheText;
  if (changed) {
    node->SetText(value);
    node->FreeLayout();
  }
  if (changed || refreshAlways) item.RefreshDependents(resources);
}

void AddXsdItemElement(fw::XmlDocument& xsd, const formItem& item, std::wstring_view type) {
  const std::wstring name = item.Qry_ImplicitXmlName();
  if (name.empty()) return;
  xsd.AddElem(L"xs:element");
  xsd.SetAttrib(L"name", name);
  xsd.SetAttrib(L"type", type);
}

void AddXsdAttribute(fw::XmlDocument& xsd, std::wstring_view name, std::wstring_view facet,
                     std::wstring_view value) {
  xsd.AddElem(L"xs:attribute");
  xsd.SetAttrib(L"name", name);
  xsd.SetAttrib(L"type", L"xs:string");
  xsd.SetAttrib(facet, value);
}

void AddXsdStringElement(fw::XmlDocument& xsd, std::wstring_view name, std::wstring_view minOccurs,
                         std::wstring_view maxOccurs) {
  xsd.AddElem(L"xs:element");
  xsd.SetAttrib(L"name", name);
  xsd.SetAttrib(L"type", L"xs:string");
  // In XML Schema a missing minOccurs or maxOccurs means 1, so an element added without them must
  // occur exactly once.
  if (!minOccurs.empty()) xsd.SetAttrib(L"minOccurs", minOccurs);
  if (!maxOccurs.empty()) xsd.SetAttrib(L"maxOccurs", maxOccurs);
}

void AddXsdIdentityAttributes(fw::XmlDocument& xsd) {
  AddXsdAttribute(xsd, L"guid", L"use", L"optional");
  AddXsdAttribute(xsd, L"aeIgnore", L"use", L"optional");
}

void StoreXsdValueType(fw::XmlDocument& xsd, std::wstring_view type,
                       const std::vector<std::wstring_view>& children,
                       std::wstring_view datatypeFacet,
                       const std::vector<std::wstring_view>& optionalAttributes) {
  xsd.AddElem(L"xs:complexType");
  xsd.SetAttrib(L"name", type);
  xsd.IntoElem();
  // A type without children gets no "xs:sequence" at all, only attributes.
  if (!children.empty()) {
    xsd.AddElem(L"xs:sequence");
    xsd.IntoElem();
    for (std::wstring_view child : children) AddXsdStringElement(xsd, child);
    xsd.OutOfElem();
  }
  // XML Schema wants the attributes of a complex type after its content model, so these follow the
  // closed sequence.
  AddXsdAttribute(xsd, L"datatype", datatypeFacet, type);
  for (std::wstring_view name : optionalAttributes) AddXsdAttribute(xsd, name, L"use", L"optional");
  AddXsdIdentityAttributes(xsd);
  xsd.OutOfElem();
}

void StoreXsdItemTypes(fw::XmlDocument& xsd) {
  fiText::StoreXsdType(xsd);
  fiRichText::StoreXsdType(xsd);
  fiCombo::StoreXsdType(xsd);
  fiCBox::StoreXsdType(xsd);
  fiBtn::StoreXsdType(xsd);
  fiEvidLink::StoreXsdType(xsd);
  fiDrView::StoreXsdType(xsd);
  fiHighlightRgn::StoreXsdType(xsd);
}

bool ParseOutsideMarkup(fw::XmlDocument& doc, std::wstring_view text) {
  fw::XmlLimits limits;
  limits.refuseDocumentType = true;
  // The limits have to be in place before SetDoc parses. The assignment also discards whatever the
  // caller's document held, even when the parse then fails.
  doc = fw::XmlDocument(limits);
  return doc.SetDoc(text);
}

}  // namespace caseXml
