// The scene texts of a formset localisation XML: written by the formset author's export, read
// when a localisation is applied to a case or formset.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/ShapePropertyNames.h"

namespace {

// The document type of a formset (document property 22).
constexpr int kDocTypeFormset = 1;
constexpr std::uint16_t kPropFormNavLabel = 1015;

// Ignores case. The check is made when storing; loading does not repeat it.
bool IsLeftOutOfLocalization(const std::wstring& name) {
  return fw::EqualsNoCase(name, L"Formset Tables") || fw::EqualsNoCase(name, L"Edit Rules");
}

// Storing and loading both take the element name from here, so a scene is looked up under the same
// tag it was written with.
const wchar_t* SceneElementName(const kDrawing& scene) {
  return scene.Qry_IsForm() ? L"form" : L"drawing";
}

}  // namespace

// Appends one element for this scene to an existing sceneList; without that list nothing is
// written. LocText starts as a copy of FsetText.
void kDrawing::StoreLocalizationXml(kCaseDocument* /*document*/, kWrkBk* /*workbook*/,
                                    fw::XmlDocument& xml) {
  if (IsLeftOutOfLocalization(GetName())) return;
  xml.ResetPos();
  if (!xml.FindElem(L"/*/sceneList")) return;
  xml.IntoElem();
  // The empty loop runs past the scenes already stored, so the new element is added after them.
  while (xml.FindElem()) {
  }
  xml.AddElem(SceneElementName(*this));
  xml.SetAttrib(L"name", GetName());
  xml.IntoElem();
  xml.AddElem(L"propertyList");
  xml.IntoElem();
  std::array<std::uint16_t, 3> ids = {kWrkBk::kPropFormGroupLabel, kPropLabel, kPropFormNavLabel};
  // The navigator label stands last in the array, so a drawing that is not a form leaves it out by
  // stopping at two.
  const std::size_t count = Qry_IsForm() ? 3 : 2;
  for (std::size_t i = 0; i < count; ++i) {
    const ShapePropertyName* row = ShapePropertyNames::FindById(ids[i]);
    if (row == nullptr) continue;
    const std::wstring text = Qry_Property(ids[i]);
    xml.AddElem(row->name);
    xml.SetAttrib(L"FsetText", text);
    xml.AddChildElem(L"LocText", text);
  }
  xml.ResetPos();
}

void kDrawing::LoadLocalizationXml(kCaseDocument* document, kWrkBk* /*workbook*/,
                                   fw::XmlDocument& xml,
                                   const std::map<std::wstring, std::wstring>& translations) {
  const auto docType = DocumentHooks::Get().docType;
  // Without the hook the document counts as no formset, and the scene is then looked up by its
  // stored formset name instead of its own name.
  const bool formset = docType != nullptr && docType(document) == kDocTypeFormset;
  const std::wstring label = formset ? GetName() : Qry_Property(kWrkBk::kPropNameInFormset);
  const wchar_t* kind = SceneElementName(*this);
  xml.ResetPos();
  if (!xml.FindElem(L"/*/sceneList")) return;
  xml.IntoElem();
  // Scenes are matched by their name attribute exactly; a name with quotes needs no escaping.
  bool found = false;
  while (xml.FindElem(kind)) {
    if (xml.GetAttrib(L"name") == label) {
      found = true;
      break;
    }
  }
  if (!found || !xml.FindChildElem(L"propertyList")) {
    xml.ResetPos();
    return;
  }
  // The child position is on propertyList, and these steps descend into it. The reset rewinds the
  // main position so that the loop begins with the first property.
  xml.IntoElem();
  xml.IntoElem();
  xml.ResetMainPos();
  while (xml.FindElem()) {
    // A property without a LocText element keeps its present value.
    if (!xml.FindChildElem(L"LocText")) continue;
    const std::wstring text = xml.GetChildData();
    // A text with no translation is stored as it stands. An empty LocText skips the lookup and
    // sets the property to empty.
    std::wstring value = text;
    if (!text.empty()) {
      if (const auto it = translations.find(text); it != translations.end()) value = it->second;
    }
    const std::wstring name = xml.GetTagName();
    // The loop does not stop at a match, so if several rows share the name, each of their ids gets
    // the value.
    for (const ShapePropertyName& row : ShapePropertyNames::ShapeEntries()) {
      if (fw::EqualsNoCase(row.name, name)) SetProperty(row.id, value);
    }
  }
  xml.ResetPos();
}

// One XML document serves all the scenes in turn, which works because each load rewinds the
// position before it searches.
void kWrkBk::ApplyLocalization(kCaseDocument* document, fw::XmlDocument& xml,
                               const std::map<std::wstring, std::wstring>& translations) {
  for (const auto& member : Scenes().Members()) {
    if (auto* scene = dynamic_cast<kDrawing*>(member.get())) {
      scene->LoadLocalizationXml(document, this, xml, translations);
    }
  }
}
