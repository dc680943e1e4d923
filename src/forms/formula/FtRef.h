// A reference term: the value of another form item, found by the page and item ids the
// compilation resolved, possibly with a modifier ("code", "text", "astimestamp", "prop(...)").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/formula/FormulaTerm.h"

class ftRef : public formulaTerm {
 public:
  ftRef() = default;

  // Resolves the reference (the part before its first ".") through the item; the part after
  // the "." is the modifier. A reference to a row that does not exist yet fails without a
  // message.
  int Parse(const std::wstring& text, kParentResources* resources, formItem* item,
            std::wstring& error) override;
  // The referenced item's value text; fails when the item is gone or is being evaluated
  // already (a formula cycle).
  int Evaluate(kParentResources* resources, std::wstring& value) override;
  // The dependent goes on the referenced item's list and, through its formula, on the lists of
  // every item it reads; a repeated record or the dependent itself ends the walk.
  void RegisterDependent(kParentResources* resources, std::int32_t dependentId) override;
  // 0 with "unable to locate ref item" or the item's own issue text.
  int CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues) override;

  // The form item with itemId on the "Form Entry" layer of the page with pageId, or null.
  [[nodiscard]] formItem* FindItem(kWrkBk& workbook) const;

  std::int32_t pageId = 0;
  std::int32_t itemId = 0;
  std::wstring modifier;
};
