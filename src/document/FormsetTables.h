// The globals' edit tables and editing rules: the system tables, the tables of the formset in
// use (from its "Formset Tables" form, else the ".txt" file beside the formset) and the rules
// of its "Edit Rules" form. Installed into the globals at start-up. Tables are shared: a holder
// keeps its table after the tables are cleared, reloaded or replaced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/XmlDocument.h"
#include "settings/EditTableServices.h"

class CDravelinDoc;
class kGlobals;

class kFormsetTables : public kEditTableServices {
 public:
  // Largest tables text file read, in bytes.
  static constexpr std::int64_t kMaxTextFileBytes = 16 * 1024 * 1024;

  explicit kFormsetTables(kGlobals& globals) : globals_(globals) {}

  kResult Qry_SystemTableByName(const std::wstring& name,
                                std::shared_ptr<kEditTable>& table) override;
  kResult Qry_SystemTableByProperty(std::uint16_t id, std::shared_ptr<kEditTable>& table) override;
  void ClearSystemTables() override;
  void ClearFormsetTables() override;
  void LoadFormsetTables(kCaseDocument& doc) override;
  kResult Qry_EditTableByName(const kParentResources& resources, const std::wstring& name,
                              std::shared_ptr<kEditTable>& table) override;
  kResult Qry_XrefTableName(const kParentResources& resources, const std::wstring& reference,
                            std::wstring& name) override;
  kResult Qry_DynamicTableByName(const kParentResources& resources, const std::wstring& name,
                                 std::shared_ptr<kEditTable>& table) override;
  kResult Qry_EditingRule(kCaseDocument& doc, const std::wstring& ruleSet,
                          fw::XmlDocument*& rules) override;
  void CopyFormsetTablesXsd() override;

  // The text CopyFormsetTablesXsd puts on the clipboard.
  [[nodiscard]] std::wstring Qry_FormsetTablesXsd() const { return FormsetTablesXsd(tables_); }

 private:
  // The plain text of the first rich-text item of a copy of the formset's form; empty when
  // there is none.
  std::wstring FormRichText(CDravelinDoc& doc, const std::wstring& form);
  // The plain text of the ".txt" beside the formset in the formset folder; empty when the
  // file is missing or the name is not a plain file name.
  std::wstring TablesTextFile(const std::wstring& formset);

  kGlobals& globals_;
  kSystemEditTables systemTables_;
  kEditTableMap tables_;
  std::wstring tablesFormset_;
  fw::XmlDocument rules_;
  std::wstring rulesFormset_;
};
