// What the globals answer about edit tables and editing rules. The system tables come from one
// text file of the program; the formset tables and the rules come from the formset of a case,
// which lives above this library: the document library installs the one implementation at
// start-up (kGlobals::SetEditTableServices). Without it every query fails and logs once that it
// is not available.
//
// Tables handed out are shared: a holder keeps its table when the globals clear or replace
// theirs (a later run-time table of the same name, a reload for another formset).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Result.h"

class kCaseDocument;
class kEditTable;
struct kParentResources;
namespace fw {
class XmlDocument;
}

// Tables by name (letter case counting), in name order.
using kEditTableMap = std::map<std::wstring, std::shared_ptr<kEditTable>>;

class kEditTableServices {
 public:
  virtual ~kEditTableServices() = default;

  // ---- System tables ----
  // The system table of that name; 7025 when the tables file does not open, 7026 when the
  // name is not loaded.
  virtual kResult Qry_SystemTableByName(const std::wstring& name,
                                        std::shared_ptr<kEditTable>& table) = 0;
  // The system table of the allowed values of a shape property; 7026 without one.
  virtual kResult Qry_SystemTableByProperty(std::uint16_t id,
                                            std::shared_ptr<kEditTable>& table) = 0;

  // Drops the cached system tables and the formset tables with the name of the formset they
  // were read from, so that the next lookups read them again (a formset was saved). Services
  // that keep no tables have nothing to drop.
  virtual void ClearSystemTables() {}

  // ---- Formset tables ----
  // Drops every formset table and forgets whose they were.
  virtual void ClearFormsetTables() = 0;
  // Loads the tables of the case's formset in place of the ones held.
  virtual void LoadFormsetTables(kCaseDocument& doc) = 0;
  // The table a name gives: "+" and "*" tables made at run time, "#" cross-references, "^"
  // system tables, else the formset table (a folder part dropped; "base##key" a sub-table).
  virtual kResult Qry_EditTableByName(const kParentResources& resources, const std::wstring& name,
                                      std::shared_ptr<kEditTable>& table) = 0;
  // The table name a reference "#table#[scene!]item" resolves to; code 0 without one.
  virtual kResult Qry_XrefTableName(const kParentResources& resources,
                                    const std::wstring& reference, std::wstring& name) = 0;
  // A table made at run time from a form's rows ("*scene!item") or the case's script ("+name").
  virtual kResult Qry_DynamicTableByName(const kParentResources& resources,
                                         const std::wstring& name,
                                         std::shared_ptr<kEditTable>& table) = 0;

  // ---- Editing rules ----
  // The rules document of the case's formset entered at the "Ruleset" element whose "Name" is
  // the rule-set name (letter case counting); null and 7026 without one. The document stays
  // the services'; it is valid until the next rules query.
  virtual kResult Qry_EditingRule(kCaseDocument& doc, const std::wstring& ruleSet,
                                  fw::XmlDocument*& rules) = 0;

  // ---- Maintenance ----
  // The formset tables as XML-schema simple types on the clipboard; nothing without tables.
  virtual void CopyFormsetTablesXsd() = 0;
};

// Adds lines of table text to the tables: "[name]" opens a table (an empty name opens none; a
// known name goes on with that table), other lines are trimmed rows of the open table:
// "code<TAB>item<TAB>group", or the whole line as the item when it has no tab. Empty lines are
// skipped; with comments, lines that begin with ";" after trimming too.
void ReadEditTableText(const std::vector<std::wstring>& lines, bool comments,
                       kEditTableMap& tables);

// The system tables, read from "&SysFldr\tvptables.txt" (Windows-1252) by the first lookup
// that finds none loaded, then kept.
class kSystemEditTables {
 public:
  // Largest tables file read, in bytes.
  static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;

  kResult Qry_TableByName(const std::wstring& name, std::shared_ptr<kEditTable>& table);
  kResult Qry_TableByProperty(std::uint16_t id, std::shared_ptr<kEditTable>& table);
  // Drops the tables: the next lookup reads the file again.
  void Clear() { tables_.clear(); }
  // The tables file with its folder alias expanded.
  [[nodiscard]] static std::wstring FilePath();

 private:
  kEditTableMap tables_;
};

// The tables as XML-schema simple types, one per table in map order: a restriction of
// xs:string with one enumeration per row that has a code, annotated with the row's item when it
// has one. Names lose their blanks and take "Type"; codes and items are escaped. Lines end with
// CR LF; no tables give an empty text.
[[nodiscard]] std::wstring FormsetTablesXsd(const kEditTableMap& tables);

// Makes the first "Ruleset" child of the root whose "Name" equals the name (letter case
// counting) the current element; false when there is none.
bool EnterRuleSet(fw::XmlDocument& rules, std::wstring_view name);

// Failure of a table lookup: code 0 and message 7026 with the name.
[[nodiscard]] kResult EditTableNotFound(const char* scope, const std::wstring& name);
