// The selector engine of a form page: the name index, the selectors and filters of the item
// queries and the run of a selector's item filter.
#include "model/drawing/FormIndex.h"

#include <algorithm>
#include <array>
#include <regex>
#include <string_view>
#include <utility>

#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/DravelinItemData.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePropertyNames.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr std::uint16_t kPropRowIndex = 1108;
// The buckets the name index starts with.
constexpr std::size_t kNameIndexBuckets = 17;

constexpr const wchar_t* kNoMatches = L") found no matches";
constexpr const wchar_t* kNotValid = L") is not a valid expression";

// The type words of a selector (compared without case) and the class each selects.
constexpr std::array<std::pair<std::wstring_view, std::string_view>, 10> kTypeWords{{
    {L"formitem", "formItem"},
    {L"text", "fiText"},
    {L"richtext", "fiRichText"},
    {L"checkbox", "fiCBox"},
    {L"combo", "fiCombo"},
    {L"button", "fiBtn"},
    {L"imageviewport", "fiEvidLink"},
    {L"drawingviewport", "fiDrView"},
    {L"formrow", "fiFormRow"},
    {L"highlightrgn", "fiHighlightRgn"},
}};

// The class name of the type word; empty for a word that is not in the table.
std::string_view TypeClassName(std::wstring_view word) {
  for (const auto& [typeWord, className] : kTypeWords) {
    if (fw::EqualsNoCase(word, typeWord)) return className;
  }
  return {};
}

// The form items of the page's "Form Entry" layer in layer order.
std::vector<kShape*> FormEntryItems(kDrawing& page) {
  std::vector<kShape*> items;
  kLayer* layer = page.FindLayerByName(kFormEntryLayer);
  if (layer == nullptr) return items;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf("formItem")) items.push_back(member.get());
  }
  return items;
}

// Every "[]" of a name match text becomes a bracketed decimal index.
std::wstring NameMatchExpression(const std::wstring& text) {
  std::wstring expression;
  std::size_t start = 0;
  for (std::size_t at = text.find(L"[]"); at != std::wstring::npos; at = text.find(L"[]", start)) {
    expression.append(text, start, at - start);
    expression += LR"(\[(\d)+\])";
    start = at + 2;
  }
  expression.append(text, start);
  return expression;
}

// The property's name from the shape property table; empty when the id is not in it.
std::wstring PropertyName(std::uint16_t id) {
  const ShapePropertyName* row = ShapePropertyNames::FindById(id);
  return row != nullptr ? std::wstring(row->name) : std::wstring();
}

// The text of the element under /*/itemfilter/; empty when missing.
std::wstring FilterText(fw::XmlDocument& selector, std::wstring_view element) {
  selector.ResetPos();
  std::wstring path = L"/*/itemfilter/";
  path += element;
  return selector.FindElem(path) ? selector.GetData() : std::wstring();
}

// The "property" element of the item filter: its first child's tag without leading "_" read
// as the id (the C rule: leading digits, 0 without; 0 outside the property ids) and its text.
struct PropertyElement {
  bool exists = false;
  bool hasChild = false;
  std::uint16_t id = 0;
  std::wstring value;
};

PropertyElement ReadPropertyElement(fw::XmlDocument& selector) {
  PropertyElement property;
  selector.ResetPos();
  property.exists = selector.FindElem(L"/*/itemfilter/property");
  if (!property.exists || !selector.FindChildElem()) return property;
  property.hasChild = true;
  const std::wstring tag = selector.GetChildTagName();
  const int id = fw::LeadingIntSaturated(
      std::wstring_view(tag).substr(std::min(tag.find_first_not_of(L'_'), tag.size())));
  if (id > 0 && id <= 0xFFFF) property.id = static_cast<std::uint16_t>(id);
  property.value = selector.GetChildData();
  return property;
}

// Sets the error text when the list is empty; answers its length.
std::size_t Finish(const std::vector<kShape*>& items, std::wstring& error, std::wstring text) {
  if (items.empty()) error = std::move(text);
  return items.size();
}

// A rejected expression ends the query: the list emptied and the error text set.
std::size_t Reject(std::vector<kShape*>& items, std::wstring& error, std::wstring_view prefix,
                   const std::wstring& expression) {
  items.clear();
  error = std::wstring(prefix) + expression + kNotValid;
  return 0;
}

}  // namespace

kFormIndex::kFormIndex(kDrawing& owner) : owner_(owner), names_(kNameIndexBuckets) {}

void kFormIndex::BuildNameIndex() {
  if (!names_.empty()) return;
  for (kShape* item : FormEntryItems(owner_)) {
    std::wstring name = item->Qry_Property(kShape::kPropName);
    if (!name.empty()) names_[std::move(name)] = item->Qry_Id();
  }
}

std::size_t kFormIndex::Select(fw::XmlDocument& selector,
                               const std::shared_ptr<kParentResources>& form, const kShape* current,
                               std::vector<std::shared_ptr<DravelinItemData>>& results,
                               std::wstring& error) {
  std::vector<kShape*> items;
  RunItemFilter(selector, current, items, error);
  for (kShape* item : items) {
    auto handle = std::make_shared<DravelinItemData>();
    handle->form = form;
    handle->item = item;
    results.push_back(std::move(handle));
  }
  return items.size();
}

std::size_t kFormIndex::RunItemFilter(fw::XmlDocument& selector, const kShape* current,
                                      std::vector<kShape*>& items, std::wstring& error) {
  BuildNameIndex();
  const std::wstring name = FilterText(selector, L"name");
  std::wstring match = FilterText(selector, L"namematch");
  std::wstring search = FilterText(selector, L"namesearch");
  std::wstring alias = FilterText(selector, L"alias");
  std::wstring type = FilterText(selector, L"type");
  const std::wstring id = FilterText(selector, L"id");
  const PropertyElement property = ReadPropertyElement(selector);
  bool propertyFilters = property.exists;

  if (!name.empty()) {
    SelectByName(name, current, items, error);
  } else if (!match.empty()) {
    SelectByNameMatch(match, items, error);
    match.clear();
  } else if (!search.empty()) {
    SelectByNameSearch(search, items, error);
    search.clear();
  } else if (!alias.empty()) {
    SelectByAlias(alias, items, error);
    alias.clear();
  } else if (property.exists) {
    if (property.hasChild) SelectByProperty(property.id, property.value, items, error);
    propertyFilters = false;
  } else if (!type.empty()) {
    SelectByType(type, items, error);
    type.clear();
  } else if (!id.empty()) {
    if (kShape* item = owner_.FindFormEntryItemById(fw::LeadingIntSaturated(id))) {
      items.push_back(item);
    } else {
      error = L"ID selector (" + id + kNoMatches;
    }
    return items.size();
  } else {
    return items.size();
  }

  if (!items.empty() && !match.empty()) FilterByNameMatch(match, items, error);
  if (!items.empty() && !search.empty()) FilterByNameSearch(search, items, error);
  if (!items.empty() && !alias.empty()) FilterByAlias(alias, items, error);
  if (!items.empty() && propertyFilters && property.hasChild) {
    FilterByProperty(property.id, property.value, items, error);
  }
  if (!items.empty() && !type.empty()) FilterByType(type, items, error);
  return items.size();
}

std::size_t kFormIndex::SelectByName(const std::wstring& name, const kShape* current,
                                     std::vector<kShape*>& items, std::wstring& error) {
  BuildNameIndex();
  std::wstring key = name;
  if (current != nullptr) {
    if (current->Qry_Property(kShape::kPropRowKey).empty()) {
      if (current->Qry_Flag(kShape::kFlagWordMain, kFormRowHelper::kFlagRowMember) != 0) {
        key = form_items::SubstituteRowIndex(name, current->Qry_Property(kPropRowIndex));
      }
    } else if (name.find(L':') == std::wstring::npos) {
      key = form_items::ResolveRelativeName(*current, L":" + name);
    } else if (name.front() == L':' || name.front() == L'-') {
      key = form_items::ResolveRelativeName(*current, name);
    }
  }
  const auto entry = names_.find(key);
  if (entry != names_.end()) {
    if (kShape* item = owner_.FindFormEntryItemById(entry->second)) items.push_back(item);
  }
  return Finish(items, error, L"name selector (" + name + kNoMatches);
}

bool kFormIndex::AppendByExpression(const std::wstring& expression, bool whole,
                                    std::vector<kShape*>& items) {
  BuildNameIndex();
  try {
    const std::wregex pattern(expression, std::regex::ECMAScript);
    for (const auto& [name, id] : names_) {
      const bool hit = whole ? std::regex_match(name, pattern) : std::regex_search(name, pattern);
      if (!hit) continue;
      if (kShape* item = owner_.FindFormEntryItemById(id)) items.push_back(item);
    }
  } catch (const std::regex_error&) {
    return false;
  }
  return true;
}

bool kFormIndex::RemoveByExpression(const std::wstring& expression, bool whole,
                                    std::vector<kShape*>& items) const {
  std::unordered_map<std::int32_t, const std::wstring*> namesById;
  for (const auto& [name, id] : names_) namesById[id] = &name;
  try {
    const std::wregex pattern(expression, std::regex::ECMAScript);
    std::erase_if(items, [&](const kShape* item) {
      const auto entry = namesById.find(item->Qry_Id());
      if (entry == namesById.end()) return false;
      const std::wstring& name = *entry->second;
      return whole ? !std::regex_match(name, pattern) : !std::regex_search(name, pattern);
    });
  } catch (const std::regex_error&) {
    return false;
  }
  return true;
}

std::size_t kFormIndex::SelectByNameMatch(const std::wstring& expression,
                                          std::vector<kShape*>& items, std::wstring& error) {
  const std::wstring pattern = NameMatchExpression(expression);
  constexpr std::wstring_view kPrefix = L"name match selector (";
  if (!AppendByExpression(pattern, true, items)) return Reject(items, error, kPrefix, pattern);
  return Finish(items, error, std::wstring(kPrefix) + pattern + kNoMatches);
}

std::size_t kFormIndex::SelectByNameSearch(const std::wstring& expression,
                                           std::vector<kShape*>& items, std::wstring& error) {
  constexpr std::wstring_view kPrefix = L"name search selector (";
  if (!AppendByExpression(expression, false, items)) {
    return Reject(items, error, kPrefix, expression);
  }
  return Finish(items, error, std::wstring(kPrefix) + expression + kNoMatches);
}

std::size_t kFormIndex::SelectByAlias(const std::wstring& text, std::vector<kShape*>& items,
                                      std::wstring& error) {
  for (kShape* item : FormEntryItems(owner_)) {
    if (item->Qry_Property(form_items::kPropSavedName) == text) items.push_back(item);
  }
  return Finish(items, error, L"alias selector (" + text + kNoMatches);
}

std::size_t kFormIndex::SelectByProperty(std::uint16_t id, const std::wstring& value,
                                         std::vector<kShape*>& items, std::wstring& error) {
  if (id != 0) {
    for (kShape* item : FormEntryItems(owner_)) {
      if (item->Qry_Property(id) == value) items.push_back(item);
    }
  }
  return Finish(items, error,
                L"property selector (" + PropertyName(id) + L" == " + value + kNoMatches);
}

std::size_t kFormIndex::SelectByType(const std::wstring& word, std::vector<kShape*>& items,
                                     std::wstring& error) {
  const std::string_view className = TypeClassName(word);
  const fw::RuntimeClass* cls = className.empty() ? nullptr : fw::FindRuntimeClass(className);
  if (cls != nullptr) owner_.Qry_FormEntryItemsOfKind({cls}, items);
  return Finish(items, error, L"type selector (" + word + kNoMatches);
}

std::size_t kFormIndex::FilterByNameMatch(const std::wstring& expression,
                                          std::vector<kShape*>& items, std::wstring& error) {
  BuildNameIndex();
  const std::wstring pattern = NameMatchExpression(expression);
  constexpr std::wstring_view kPrefix = L"name match selector to filter (";
  if (!RemoveByExpression(pattern, true, items)) return Reject(items, error, kPrefix, pattern);
  return Finish(items, error, std::wstring(kPrefix) + pattern + kNoMatches);
}

std::size_t kFormIndex::FilterByNameSearch(const std::wstring& expression,
                                           std::vector<kShape*>& items, std::wstring& error) {
  BuildNameIndex();
  constexpr std::wstring_view kPrefix = L"name search selector to filter (";
  if (!RemoveByExpression(expression, false, items)) {
    return Reject(items, error, kPrefix, expression);
  }
  return Finish(items, error, std::wstring(kPrefix) + expression + kNoMatches);
}

std::size_t kFormIndex::FilterByAlias(const std::wstring& text, std::vector<kShape*>& items,
                                      std::wstring& error) {
  std::erase_if(items, [&](const kShape* item) {
    return item->Qry_Property(form_items::kPropSavedName) != text;
  });
  return Finish(items, error, L"alias selector to filter (" + text + kNoMatches);
}

std::size_t kFormIndex::FilterByProperty(std::uint16_t id, const std::wstring& value,
                                         std::vector<kShape*>& items, std::wstring& error) {
  std::erase_if(items, [&](const kShape* item) { return item->Qry_Property(id) != value; });
  return Finish(items, error,
                L"property selector to filter (" + PropertyName(id) + L" == " + value + kNoMatches);
}

std::size_t kFormIndex::FilterByType(const std::wstring& word, std::vector<kShape*>& items,
                                     std::wstring& error) {
  const std::string_view className = TypeClassName(word);
  std::erase_if(
      items, [&](const kShape* item) { return className.empty() || !item->IsKindOf(className); });
  return Finish(items, error, L"type selector to filter (" + word + kNoMatches);
}
