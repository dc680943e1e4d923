// Edit-table services for form tests: named tables set by the test, rules from one XML text.
// Every other query fails.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "fw/core/XmlDocument.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"

namespace test {

class EditTableStub : public kEditTableServices {
 public:
  // A table of rows (code, text, modifier); it replaces one of the same name.
  void AddTable(const std::wstring& name, const std::vector<std::vector<std::wstring>>& rows) {
    auto table = std::make_shared<kEditTable>(name);
    for (const std::vector<std::wstring>& row : rows) {
      table->codes.push_back(row.size() > 0 ? row[0] : L"");
      table->items.push_back(row.size() > 1 ? row[1] : L"");
      table->groups.push_back(row.size() > 2 ? row[2] : L"");
    }
    tables_[name] = table;
  }
  void SetRules(const std::wstring& text) { ASSERT_TRUE(rules_.SetDoc(text)); }
  // The names looked up so far, in order.
  const std::vector<std::wstring>& Lookups() const { return lookups_; }

  kResult Qry_SystemTableByName(const std::wstring& /*name*/,
                                std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "EditTableStub");
  }
  kResult Qry_SystemTableByProperty(std::uint16_t /*id*/,
                                    std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "EditTableStub");
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument& /*doc*/) override {}
  kResult Qry_EditTableByName(const kParentResources& /*resources*/, const std::wstring& name,
                              std::shared_ptr<kEditTable>& table) override {
    lookups_.push_back(name);
    const auto found = tables_.find(name);
    if (found == tables_.end()) return KRESULT(0, "EditTableStub");
    table = found->second;
    return KRESULT(1, "EditTableStub");
  }
  kResult Qry_XrefTableName(const kParentResources& /*resources*/,
                            const std::wstring& /*reference*/, std::wstring& /*name*/) override {
    return KRESULT(0, "EditTableStub");
  }
  kResult Qry_DynamicTableByName(const kParentResources& /*resources*/,
                                 const std::wstring& /*name*/,
                                 std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "EditTableStub");
  }
  kResult Qry_EditingRule(kCaseDocument& /*doc*/, const std::wstring& ruleSet,
                          fw::XmlDocument*& rules) override {
    rules = nullptr;
    if (!EnterRuleSet(rules_, ruleSet)) return KRESULT(0, "EditTableStub");
    rules = &rules_;
    return KRESULT(1, "EditTableStub");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  fw::XmlDocument rules_;
  kEditTableMap tables_;
  std::vector<std::wstring> lookups_;
};

}  // namespace test
