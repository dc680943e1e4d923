// The text box's case XML element and schema type.
#include "forms/CaseXmlItems.h"
#include "forms/items/fiText.h"
#include "foundation/XmlReader.h"
#include "fw/core/XmlDocument.h"
#include "model/style/Style.h"

// Hands the text box's value and schema type to the shared caseXml routines. Its own part is the
// modified label: the flag is passed along on writing, and on reading it is restored before the
// value itself is read.
void fiText::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  caseXml::WriteTextItem(writer, *this, resources, (ItemFlags() & kModifiedNavLabel) != 0);
}

void fiText::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  fw::XmlDocument& doc = reader.Doc();
  // The attribute's presence alone counts, whatever its value. Emptying the link keeps Recalc and
  // ResolvePrintField from treating the box as a linked copy.
  if (doc.FindAttrib(L"modifiednavlabel").has_value()) {
    SetProperty(kPropLinkItem, L"");
    SetFlag(kItemFlagWord, kReadOnly | kModifiedNavLabel, true);
  }
  caseXml::ReadTextItem(doc, *this, Style.Qry_Text(), resources,
                        "fiText::DravelinLoadFromImplicitXml", false);
}

void fiText::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiText");
}

void fiText::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiText", {L"value"}, L"fixed", {L"modifiednavlabel"});
}
