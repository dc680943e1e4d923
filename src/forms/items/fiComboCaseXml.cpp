// The combo box's case XML element and schema type.
#include <string>

#include "forms/CaseXmlItems.h"
#include "forms/items/fiCombo.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/EditTable.h"

namespace {

// Compared without regard to case in the load below. Only when both attributes carry this mark
// does the element count as holding no value.
constexpr std::wstring_view kNull = L"(null)";
constexpr std::wstring_view kEditTableFormula = L"prop(EditTable)";
constexpr std::int32_t kShowsText = 2;

// The text of the first row with exactly the code; failing that (or with an empty text) the
// text of the first row whose code holds it.
std::wstring ListText(const kEditTable& table, const std::wstring& code) {
  // An example: with the codes "A12" and "B12" and no "12", the code "12" gets the text of "A12",
  // the earlier row.
  std::wstring text;
  const int exact = table.FindCode(code);
  if (exact >= 0 && static_cast<std::size_t>(exact) < table.items.size()) {
    text = table.items[static_cast<std::size_t>(exact)];
  }
  // An empty code must stop here, because find with an empty string succeeds at position 0 and
  // would pick the first row.
  if (!text.empty() || code.empty()) return text;
  for (std::size_t i = 0; i < table.codes.size() && i < table.items.size(); ++i) {
    if (table.codes[i].find(code) != std::wstring::npos) return table.items[i];
  }
  return {};
}

}  // namespace

void fiCombo::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  const std::wstring name = Qry_ImplicitXmlName();
  // An item without an XML name is left out of the case XML altogether.
  if (name.empty()) return;
  const std::wstring code = Code();
  std::wstring text = Text();
  if (const std::shared_ptr<kEditTable> table = FindList(resources)) {
    // Only the local text is replaced, so storing leaves the combo itself unchanged. A code the
    // list does not know, or a row with an empty text, keeps the stored text.
    const std::wstring listed = ListText(*table, code);
    if (!listed.empty()) text = listed;
  }
  caseXml::AddItemElement(writer, *this, name);
  writer.Doc().SetAttrib(L"code", code);
  writer.Doc().SetAttrib(L"text", text);
}

void fiCombo::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  fw::XmlDocument& doc = reader.Doc();
  std::wstring code = doc.GetAttrib(L"code");
  std::wstring text = doc.GetAttrib(L"text");
  if (fw::EqualsNoCase(code, kNull) && fw::EqualsNoCase(text, kNull)) return;
  if (!code.empty()) {
    const std::wstring formula = fw::TrimLeft(Qry_Property(kPropFormula));
    std::wstring error;
    // The comparison covers just the start of the formula, so " Prop(edittable)" matches after the
    // trim. The computed name has to be set before FindList runs, since the row is looked up in
    // the list EditTable names. An empty result keeps the present list.
    if (formula.size() >= kEditTableFormula.size() &&
        fw::EqualsNoCase(std::wstring_view(formula).substr(0, kEditTableFormula.size()),
                         kEditTableFormula) &&
        PrepareFormula(resources, error)) {
      const std::wstring table = Qry_ValueText(resources, L"");
      if (!table.empty()) SetProperty(kPropEditTable, table);
    }
    if (const std::shared_ptr<kEditTable> table = FindList(resources)) {
      std::wstring rowCode;
      std::wstring rowText;
      // A found row replaces both strings, so the list's text wins over the one in the document.
      // Without a row, the document's own code and text are stored as read.
      if (table->Qry_Row(table->FindCode(code), rowCode, rowText)) {
        code = rowCode;
        text = rowText;
      }
    }
    StoreValue(code, text);
    ShowDisplayText();
    RefreshDependents(resources);
  } else if (!text.empty() && (ItemFlags() & kLimitToList) == 0 &&
             Qry_PropertyInt(kPropComboOutVisual) == kShowsText) {
    SetProperty(kPropComboValueText, text);
    // The text node is updated only when it differs, and its layout is freed because it was made
    // for the old text.
    if (ksText* node = Style.Qry_Text(); node != nullptr && node->TheText != text) {
      node->SetText(text);
      node->FreeLayout();
    }
    RefreshDependents(resources);
  }
  // This step also runs when neither branch above took a value, for instance when a text alone met
  // a combo limited to its list.
  const std::wstring target = Qry_Property(kPropClassTargetRow);
  if (!target.empty()) ApplyClassification(target, resources);
}

void fiCombo::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiCombo");
}

void fiCombo::StoreXsdType(fw::XmlDocument& xsd) {
  xsd.AddElem(L"xs:complexType");
  xsd.SetAttrib(L"name", L"fiCombo");
  // The attributes below belong inside the complex type, so the cursor enters it first and leaves
  // it at the end for whatever the caller adds next.
  xsd.IntoElem();
  caseXml::AddXsdAttribute(xsd, L"code", L"use", L"optional");
  caseXml::AddXsdAttribute(xsd, L"text", L"use", L"optional");
  caseXml::AddXsdAttribute(xsd, L"datatype", L"fixed", L"fiCombo");
  caseXml::AddXsdIdentityAttributes(xsd);
  xsd.OutOfElem();
}
