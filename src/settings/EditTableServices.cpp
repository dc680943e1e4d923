// The globals' edit table services and their stand-in, the table text reader, the system
// tables, the XSD text of the formset tables and the rule-set lookup.
#include "settings/EditTableServices.h"

#include <atomic>
#include <string>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"
#include "resources/StringIds.h"
#include "settings/EditTable.h"
#include "settings/Globals.h"
#include "settings/PropertyTables.h"
#include "settings/SystemRoutines.h"

namespace {

constexpr const wchar_t* kSystemTablesFile = L"&SysFldr\\tvptables.txt";

// Until the document library installs the real services.
class NoEditTableServices : public kEditTableServices {
 public:
  kResult Qry_SystemTableByName(const std::wstring&, std::shared_ptr<kEditTable>& table) override {
    return Fail("kGlobals::Qry_SystemTableByName", table);
  }
  kResult Qry_SystemTableByProperty(std::uint16_t, std::shared_ptr<kEditTable>& table) override {
    return Fail("kGlobals::Qry_SystemTableByProperty", table);
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument&) override { NotAvailable("kGlobals::LoadFormsetTables"); }
  kResult Qry_EditTableByName(const kParentResources&, const std::wstring&,
                              std::shared_ptr<kEditTable>& table) override {
    return Fail("kGlobals::Qry_EditTableByName", table);
  }
  kResult Qry_XrefTableName(const kParentResources&, const std::wstring&,
                            std::wstring& name) override {
    name.clear();
    NotAvailable("kGlobals::Qry_XrefTableName");
    return KRESULT(0, "kGlobals::Qry_XrefTableName");
  }
  kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                 std::shared_ptr<kEditTable>& table) override {
    return Fail("kGlobals::Qry_DynamicTableByName", table);
  }
  kResult Qry_EditingRule(kCaseDocument&, const std::wstring&, fw::XmlDocument*& rules) override {
    rules = nullptr;
    NotAvailable("kGlobals::Qry_EditingRule");
    return KRESULT(0, "kGlobals::Qry_EditingRule");
  }
  void CopyFormsetTablesXsd() override { NotAvailable("kGlobals::CopyFormsetTablesXsd"); }

 private:
  static kResult Fail(const char* scope, std::shared_ptr<kEditTable>& table) {
    // The caller's old pointer is dropped, so that a table from an earlier lookup is not taken for
    // this one's result.
    table.reset();
    NotAvailable(scope);
    return KRESULT(0, scope);
  }
  static void NotAvailable(std::string_view scope) {
    // One flag serves all the methods: the log names the query that came first, and later ones of
    // another kind add nothing.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, scope, "edit table services");
  }
};

// The name of a "[name]" line: leading white space, trailing blanks and "]" removed.
std::wstring HeaderName(std::wstring_view line) {
  // The line must begin with "[", which is skipped unseen. "[ Road Kind ] " gives "Road Kind" and
  // "[]" an empty name; text after the bracket stays, so "[A] x" gives "A] x".
  std::wstring name = fw::TrimLeft(line.substr(1));
  const std::size_t end = name.find_last_not_of(L" ]");
  name.erase(end == std::wstring::npos ? 0 : end + 1);
  return name;
}

// With tabs, missing trailing fields stay empty and anything after a third tab is dropped: the two
// fields "A" and "Alpha" make code "A", item "Alpha" and an empty group. Each column gets an entry
// in either case, which keeps the columns equally long.
void AddRow(kEditTable& table, const std::wstring& line) {
  std::wstring fields[3];
  if (line.find(L'\t') == std::wstring::npos) {
    fields[1] = line;
  } else {
    std::size_t start = 0;
    for (int i = 0; i < 3 && start != std::wstring::npos; ++i) {
      const std::size_t tab = line.find(L'\t', start);
      fields[i] = line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
      start = tab == std::wstring::npos ? tab : tab + 1;
    }
  }
  table.codes.push_back(std::move(fields[0]));
  table.items.push_back(std::move(fields[1]));
  table.groups.push_back(std::move(fields[2]));
}

// The file's bytes; false when it does not open, cannot be read or is too large.
bool ReadTablesFile(const std::wstring& path, std::string& bytes) {
  fw::File file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyAll)) return false;
  const std::int64_t size = file.Size();
  if (size < 0 || size > kSystemEditTables::kMaxFileBytes) {
    KLOG(Log::kErr, "kGlobals::Qry_SystemTableByName",
         "Edit table file too large or unreadable: " << fw::ShownPath(path));
    return false;
  }
  bytes.assign(static_cast<std::size_t>(size), '\0');
  // Read takes all it can up to the end of the file.
  const std::ptrdiff_t got = file.Read(bytes.data(), bytes.size());
  if (got < 0) return false;
  // Fewer bytes than the reported size may have come; the zero bytes left over would otherwise be
  // read as text.
  bytes.resize(static_cast<std::size_t>(got));
  return true;
}

// Lines as a text-mode read gives them: split at LF, a CR before it dropped.
std::vector<std::wstring> TextModeLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // A final LF ends the last line and adds no empty one after it; empty lines in between are kept.
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::size_t stop = end;
    // The comparison with start keeps an empty line from testing the character before it, which
    // belongs to the previous line or, at the start of the text, does not exist.
    if (stop > start && text[stop - 1] == L'\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

void AppendLine(std::string& out, int indent, std::string_view text) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out += text;
  out += "\r\n";
}

}  // namespace

kEditTableServices& kGlobals::EditTables() {
  if (editTables_) return *editTables_;
  static NoEditTableServices none;
  return none;
}

void kGlobals::SetEditTableServices(std::shared_ptr<kEditTableServices> services) {
  editTables_ = std::move(services);
}

void ReadEditTableText(const std::vector<std::wstring>& lines, bool comments,
                       kEditTableMap& tables) {
  // Points to a table that the map holds; entries are only added during the loop, so the pointer
  // stays valid.
  kEditTable* open = nullptr;
  for (const std::wstring& line : lines) {
    // Tested on the untrimmed line: with a blank before it, "[" begins a row and not a table.
    if (!line.empty() && line.front() == L'[') {
      const std::wstring name = HeaderName(line);
      // Rows under an empty name must not land in the table before it, so they are skipped up to
      // the next header.
      open = nullptr;
      if (name.empty()) continue;
      auto& slot = tables[name];
      if (!slot) slot = std::make_shared<kEditTable>(name);
      open = slot.get();
      continue;
    }
    if (open == nullptr) continue;
    const std::wstring row = fw::Trim(line);
    if (row.empty() || (comments && row.front() == L';')) continue;
    AddRow(*open, row);
  }
}

std::wstring kSystemEditTables::FilePath() { return ExpandFolderAliases(kSystemTablesFile); }

kResult kSystemEditTables::Qry_TableByName(const std::wstring& name,
                                           std::shared_ptr<kEditTable>& table) {
  static constexpr const char* kScope = "kGlobals::Qry_SystemTableByName";
  table.reset();
  // An empty map stands for "not read yet", so after a failed open, or a file that holds no table,
  // the next lookup tries the file again.
  if (tables_.empty()) {
    const std::wstring path = FilePath();
    std::string bytes;
    if (!ReadTablesFile(path, bytes)) {
      kResult result = KRESULT(0, kScope);
      result.AddMessage(ids::strings::kEditTableFileOpenError, true).ReplaceArg(path, 1);
      return result;
    }
    // Comments are off for this file: under an open table, a line that begins with ";" becomes a
    // row.
    ReadEditTableText(TextModeLines(fw::Cp1252ToWide(bytes)), false, tables_);
  }
  const auto found = tables_.find(name);
  if (found == tables_.end()) return EditTableNotFound(kScope, name);
  table = found->second;
  return kResult(1, L"", L"", 0);
}

kResult kSystemEditTables::Qry_TableByProperty(std::uint16_t id,
                                               std::shared_ptr<kEditTable>& table) {
  table.reset();
  const ShapePropertyRow* row = FindPropertyRow(id);
  // Without a row the message names the property id.
  if (row == nullptr)
    return EditTableNotFound("kGlobals::Qry_SystemTableByProperty", FormatInt(id));
  // The lookup by name does the loading, so a first query by property reads the file too, and a
  // failure there carries the scope of the name query.
  return Qry_TableByName(std::wstring(row->valueTable), table);
}

// The text is built as UTF-8 and converted once at the end. A table "Road Kind" gives the type
// "RoadKindType"; a table without coded rows still gives its type, with an empty restriction.
std::wstring FormsetTablesXsd(const kEditTableMap& tables) {
  std::string out;
  for (const auto& [name, table] : tables) {
    if (!table) continue;
    std::string typeName;
    fw::xml::AppendAttribValue(typeName, fw::WideToUtf8(fw::ReplaceAll(name, L" ", L"") + L"Type"));
    AppendLine(out, 0, "<xs:simpleType name=\"" + typeName + "\">");
    AppendLine(out, 2, "<xs:restriction base=\"xs:string\">");
    for (std::size_t i = 0; i < table->codes.size(); ++i) {
      // Rows read from a line without a tab have no code and so give no enumeration value.
      if (table->codes[i].empty()) continue;
      std::string code;
      fw::xml::AppendAttribValue(code, fw::WideToUtf8(table->codes[i]));
      AppendLine(out, 4, "<xs:enumeration value=\"" + code + "\">");
      const std::wstring item = i < table->items.size() ? table->items[i] : std::wstring();
      if (!item.empty()) {
        std::string text;
        fw::xml::AppendText(text, fw::WideToUtf8(item));
        AppendLine(out, 6, "<xs:annotation>");
        AppendLine(out, 8, "<xs:documentation>" + text + "</xs:documentation>");
        AppendLine(out, 6, "</xs:annotation>");
      }
      AppendLine(out, 4, "</xs:enumeration>");
    }
    AppendLine(out, 2, "</xs:restriction>");
    AppendLine(out, 0, "</xs:simpleType>");
  }
  return fw::Utf8ToWide(out);
}

bool EnterRuleSet(fw::XmlDocument& rules, std::wstring_view name) {
  // The document may still stand where an earlier query entered a rule set, so the search starts
  // from the top again. When nothing matches, the earlier position is not restored.
  rules.ResetPos();
  if (!rules.FindElem() || !rules.IntoElem()) return false;
  while (rules.FindElem(L"Ruleset")) {
    // A "Ruleset" without a "Name" is passed over, even when the name sought is empty.
    if (const auto attribute = rules.FindAttrib(L"Name"); attribute && *attribute == name) {
      return true;
    }
  }
  return false;
}

kResult EditTableNotFound(const char* scope, const std::wstring& name) {
  kResult result = KRESULT(0, scope);
  result.AddMessage(ids::strings::kEditTableNotFound, true).ReplaceArg(name, 1);
  return result;
}
