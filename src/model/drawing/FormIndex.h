// The selector engine of one form page: the page's "Form Entry" items found by name, by a
// regular expression over names, by template name (alias), by a property value, by type or by
// id, for the item queries of form scripts.
//
// A selector is an XML document; its element paths are given from the root element, whatever
// its name: /*/itemfilter/ name, namematch, namesearch, alias, property (one child "_<id>" with
// the value as its text), type, id. One of them selects the first candidates, the others filter
// them (RunItemFilter). Regular expressions are ECMAScript, case-sensitive; in both name match
// forms every "[]" stands for any bracketed decimal index. An expression the engine rejects ends
// the query with an empty list, 0 and the error text "<kind> selector (<text>) is not a valid
// expression"; nothing is thrown.
//
// Every selector appends to the list and every filter removes from it, each answering the
// list's length and setting the error text only when the list ends empty. The name index is
// built from the page on the first query that finds it empty and is kept until the page clears
// it (Names()), so names that change in between are not seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class kDrawing;
class kShape;
struct DravelinItemData;
struct kParentResources;
namespace fw {
class XmlDocument;
}

class kFormIndex {
 public:
  explicit kFormIndex(kDrawing& owner);

  [[nodiscard]] kDrawing& Owner() const { return owner_; }
  [[nodiscard]] std::vector<std::int32_t>& Ids() { return ids_; }
  // The name index: item Name (17) to item id, for the named items of "Form Entry"; a later
  // item with the same name replaces the earlier one. Clearing it makes the next query rebuild.
  [[nodiscard]] std::unordered_map<std::wstring, std::int32_t>& Names() { return names_; }

  // Runs the item filter of the selector and appends one handle {form, item} per item found to
  // results, in the order of the filter's list; answers the number appended. current is the
  // script's current item when it lies on this page, else null.
  std::size_t Select(fw::XmlDocument& selector, const std::shared_ptr<kParentResources>& form,
                     const kShape* current, std::vector<std::shared_ptr<DravelinItemData>>& results,
                     std::wstring& error);
  // The "itemfilter" part of the selector: the first selector that applies (name, namematch,
  // namesearch, alias, property, type, id), then the filters of the other elements (not after
  // id); answers the final length of items.
  std::size_t RunItemFilter(fw::XmlDocument& selector, const kShape* current,
                            std::vector<kShape*>& items, std::wstring& error);

  // Selectors: each appends to items and answers its length.
  // The item of the name, resolved against the current item's row (may be null).
  std::size_t SelectByName(const std::wstring& name, const kShape* current,
                           std::vector<kShape*>& items, std::wstring& error);
  // The named items whose whole name matches the expression, in the name index's order.
  std::size_t SelectByNameMatch(const std::wstring& expression, std::vector<kShape*>& items,
                                std::wstring& error);
  // The named items whose name holds a match of the expression, in the name index's order.
  std::size_t SelectByNameSearch(const std::wstring& expression, std::vector<kShape*>& items,
                                 std::wstring& error);
  // The items whose saved Name (34481) is exactly the text, in layer order.
  std::size_t SelectByAlias(const std::wstring& text, std::vector<kShape*>& items,
                            std::wstring& error);
  // The items whose property id is exactly the value, in layer order; id 0 selects nothing.
  std::size_t SelectByProperty(std::uint16_t id, const std::wstring& value,
                               std::vector<kShape*>& items, std::wstring& error);
  // The items of the type word's class or a class derived from it, in layer order; an unknown
  // word selects nothing.
  std::size_t SelectByType(const std::wstring& word, std::vector<kShape*>& items,
                           std::wstring& error);

  // Filters: each removes items in place (the others keep their order) and answers the length.
  // Items without an entry in the name index stay in the name filters.
  std::size_t FilterByNameMatch(const std::wstring& expression, std::vector<kShape*>& items,
                                std::wstring& error);
  std::size_t FilterByNameSearch(const std::wstring& expression, std::vector<kShape*>& items,
                                 std::wstring& error);
  std::size_t FilterByAlias(const std::wstring& text, std::vector<kShape*>& items,
                            std::wstring& error);
  std::size_t FilterByProperty(std::uint16_t id, const std::wstring& value,
                               std::vector<kShape*>& items, std::wstring& error);
  // An unknown word removes every item.
  std::size_t FilterByType(const std::wstring& word, std::vector<kShape*>& items,
                           std::wstring& error);

 private:
  // Fills the name index from "Form Entry" when it is empty.
  void BuildNameIndex();
  // The named items whose name matches the expression (whole or anywhere) appended; false when
  // the engine rejects it.
  bool AppendByExpression(const std::wstring& expression, bool whole, std::vector<kShape*>& items);
  // The items whose name index entry does not match removed; false when the engine rejects it.
  bool RemoveByExpression(const std::wstring& expression, bool whole,
                          std::vector<kShape*>& items) const;

  kDrawing& owner_;
  std::vector<std::int32_t> ids_;
  std::unordered_map<std::wstring, std::int32_t> names_;
};
