// Value lists kept as XML in a property map, and the cycling of a text through one.
#include "shapes/picture/DocPropList.h"

#include <algorithm>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"

namespace {

// Reads a named value list from the XML text held in one property and steps a text through it.
// Each call parses the XML anew, moves to the list's element and collects its non-blank child
// texts in document order. A missing property, XML that does not parse and a missing list all end
// the same way, as an empty result.
bool IsBlank(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; });
}

// Moves to the list element /DOCPROP/<NAME>LIST; names compare exactly.
bool FindList(fw::XmlDocument& xml, const std::wstring& name) {
  if (!xml.FindElem() || !xml.IsTagName(L"DOCPROP") || !xml.IntoElem()) return false;
  // The list's tag is upper-cased whole, while its children are matched by the name as given:
  // "Color" looks for COLORLIST with children named Color.
  const std::wstring listName = fw::ToUpper(name + L"LIST");
  while (xml.FindElem()) {
    if (xml.IsTagName(listName)) return true;
  }
  return false;
}

}  // namespace

std::wstring GetDocPropListXml(const PropertyTexts& properties) {
  const auto found = properties.find(kPropValueLists);
  return found == properties.end() ? std::wstring() : found->second;
}

void ListDocPropValues(const PropertyTexts& properties, const std::wstring& name,
                       std::vector<std::wstring>& values) {
  values.clear();
  const std::wstring text = GetDocPropListXml(properties);
  if (text.empty()) return;
  fw::XmlDocument xml;
  if (!xml.SetDoc(text) || !FindList(xml, name)) return;
  while (xml.FindChildElem()) {
    if (!xml.IsChildTagName(name)) continue;
    std::wstring value = xml.GetChildData();
    if (!IsBlank(value)) values.push_back(std::move(value));
  }
}

std::wstring NextDocPropListValue(const PropertyTexts& properties, const std::wstring& name,
                                  const std::wstring& current) {
  std::vector<std::wstring> values;
  ListDocPropValues(properties, name, values);
  if (values.empty()) return {};
  const auto found = std::find(values.begin(), values.end(), current);
  // With A, B, C listed, B gives C, while C and an unlisted text both give A.
  if (found == values.end() || found + 1 == values.end()) return values.front();
  return *(found + 1);
}
