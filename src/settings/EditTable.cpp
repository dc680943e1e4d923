// kEditTable: row lookups, copies, subset tables and loading from XML (pugixml).
#include "settings/EditTable.h"

#include <pugixml.hpp>

#include <string>
#include <utility>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

constexpr const wchar_t* kXmlTableErrorText =
    L"An error occurred loading a dynamic business rules edit table from XML.";

// A document of one root element and no text beside it; pugixml alone accepts several roots.
bool IsSingleRooted(const pugi::xml_document& document) {
  int elements = 0;
  for (const auto& node : document.children()) {
    if (node.type() == pugi::node_element) ++elements;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return false;
  }
  return elements == 1;
}

// The direct text and CDATA children of an element, joined.
std::wstring ElementText(const pugi::xml_node& element) {
  std::string text;
  for (const auto& node : element.children()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
  }
  return fw::Utf8ToWide(text);
}

// Code 0, the location entry and the visible message (the English text until a locale has it).
kResult LoadFailure() {
  std::wstring message = fw::StringTable::Load(ids::strings::kEditTableXmlError);
  if (message.empty()) message = kXmlTableErrorText;
  kResult result = KRESULT(0, "kEditTable::LoadFromXml");
  result.AddMessageText(message, true);
  return result;
}

}  // namespace

// The columns are public and can be filled separately, so methods that read across a row by one
// index check this first.
bool kEditTable::ColumnsMatch() const {
  return codes.size() == items.size() && codes.size() == groups.size();
}

void kEditTable::Clear() {
  codes.clear();
  items.clear();
  groups.clear();
}

kResult kEditTable::LoadFromXml(const std::wstring& xml) {
  // Cleared before any check, so a failed load leaves no rows of an earlier one; the name stays.
  Clear();
  if (xml.size() > kMaxXmlChars || xml.find(L'\0') != std::wstring::npos) return LoadFailure();
  const std::string utf8 = fw::WideToUtf8(xml);
  pugi::xml_document document;
  // parse_fragment keeps text beside the root in the tree, where IsSingleRooted can see and refuse
  // it. It also lets an empty text parse, which then fails for having no root element.
  const auto parsed = document.load_buffer(
      utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  if (!parsed || !IsSingleRooted(document)) return LoadFailure();
  // Direct children only, with the names matched by letter case. An item without a "CODE"
  // attribute still makes a row, with an empty code.
  for (const auto& item : document.document_element().children("ITEM")) {
    codes.push_back(fw::Utf8ToWide(item.attribute("CODE").value()));
    // The empty group keeps the three columns equally long; without it ColumnsMatch would fail and
    // Qry_Row would refuse every row.
    groups.emplace_back();
    items.push_back(ElementText(item));
  }
  return kResult(1, L"", L"", 0);
}

int kEditTable::FindCode(const std::wstring& code) const {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

std::wstring kEditTable::Qry_GroupByCode(const std::wstring& code) const {
  const int index = FindCode(code);
  // FindCode searches the codes alone, so its index can lie past the end of a shorter groups
  // column.
  if (index < 0 || static_cast<std::size_t>(index) >= groups.size()) return {};
  return groups[static_cast<std::size_t>(index)];
}

std::wstring kEditTable::Qry_ItemByCode(const std::wstring& code) const {
  const int index = FindCode(code);
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  return items[static_cast<std::size_t>(index)];
}

bool kEditTable::Qry_Row(int index, std::wstring& code, std::wstring& item) const {
  if (!ColumnsMatch() || index < 0 || static_cast<std::size_t>(index) >= codes.size()) {
    return false;
  }
  code = codes[static_cast<std::size_t>(index)];
  item = items[static_cast<std::size_t>(index)];
  return true;
}

kEditTable& kEditTable::CopyFrom(const kEditTable& other) {
  // Clear would otherwise empty the rows that are about to be copied.
  if (&other == this) return *this;
  Clear();
  name = other.name;
  if (!other.ColumnsMatch()) return *this;
  codes = other.codes;
  items = other.items;
  groups = other.groups;
  return *this;
}

std::shared_ptr<kEditTable> kEditTable::Qry_SubTable(const std::wstring& key) const {
  // A table "Colour" and the key "R" give "Colour##R", with the rows in their old order. An empty
  // key picks the rows without a group, which after LoadFromXml means every row. Columns of
  // unequal length end in null, like a key without rows.
  auto subset = std::make_shared<kEditTable>(name + L"##" + key);
  if (ColumnsMatch()) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i] != key) continue;
      subset->codes.push_back(codes[i]);
      subset->items.push_back(items[i]);
      subset->groups.push_back(groups[i]);
    }
  }
  if (subset->codes.empty()) return nullptr;
  return subset;
}
