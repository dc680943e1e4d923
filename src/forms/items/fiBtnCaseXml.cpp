// The command button's case XML element and schema type: date buttons keep the date-time last
// chosen.
#include <string>

#include "forms/CaseXmlItems.h"
#include "forms/items/fiBtn.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/XmlDocument.h"

namespace {

// Carries BtnLastSelected of date buttons through the case XML. Storing, loading and the schema
// element share this one test, so a button with another action is left out of all three alike.
// Storing and loading also pass over a button whose implicit XML name is empty. The child name
// valueLastSelected is repeated in the writer, the reader and the schema type and must stay the
// same in them.
bool IsDateAction(std::int32_t action) { return action == 1 || action == 10 || action == 11; }

}  // namespace

void fiBtn::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* /*resources*/) {
  const std::wstring name = Qry_ImplicitXmlName();
  if (name.empty() || !IsDateAction(Qry_PropertyInt(kPropBtnAction))) return;
  caseXml::AddItemElement(writer, *this, name);
  // The value becomes a child of the item element just added, and stepping out again lets the next
  // item follow as a sibling.
  writer.Doc().IntoElem();
  writer.Doc().AddElem(L"valueLastSelected", Qry_Property(kPropBtnLastSelected));
  writer.Doc().OutOfElem();
}

void fiBtn::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  if (Qry_ImplicitXmlName().empty() || !IsDateAction(Qry_PropertyInt(kPropBtnAction))) return;
  // The text is taken over as read; parsing and normalising it is left to Exec_SetDateTimeFormats.
  SetProperty(kPropBtnLastSelected,
              caseXml::ReadLastChild(reader.Doc(), L"valueLastSelected",
                                     "fiBtn::DravelinLoadFromImplicitXml", L"<valueLastSelected>"));
  RefreshDependents(resources);
}

void fiBtn::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  if (IsDateAction(Qry_PropertyInt(kPropBtnAction))) {
    caseXml::AddXsdItemElement(xsd, *this, L"fiBtn");
  }
}

void fiBtn::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiBtn", {L"valueLastSelected"}, L"fixed");
}
