// Tests of the globals' edit table services without the document library (the stand-in), the
// table text reader, the system tables file, the XSD text of tables and the rule-set lookup.
#include "settings/EditTableServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/EditTable.h"
#include "settings/Globals.h"
#include "settings/PropertyTables.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace settings_edit_table_services_test {
namespace {

// Exercises the edit table services from the globals down to the file and XML layers beneath them.
// Queries return a result code, 1 for success and 0 for failure, and hand the table back through a
// shared pointer that a failure resets. Text lines become a map from table name to table; the
// system tables keep such a map once the file has been read, and the XSD writer turns one into
// simple types. Row and Contents flatten the column-wise tables into rows that compare directly
// with literals. The last test covers finding a rule set by name in an XML document.
struct Row {
  std::wstring code;
  std::wstring item;
  std::wstring group;
  bool operator==(const Row&) const = default;
};
using Tables = std::map<std::wstring, std::vector<Row>>;

// Walks codes and indexes items and groups with the same position, so the three columns must have
// equal length. Touching out[name] before the loop keeps a table without rows in the result as an
// empty vector.
Tables Contents(const kEditTableMap& tables) {
  Tables out;
  for (const auto& [name, table] : tables) {
    EXPECT_EQ(table->name, name);
    auto& rows = out[name];
    for (std::size_t i = 0; i < table->codes.size(); ++i) {
      rows.push_back({table->codes[i], table->items[i], table->groups[i]});
    }
  }
  return out;
}

// The English texts of the table messages.
class TableMessages {
 public:
  // The provider is process-wide. Ids other than these three give no text, and the destructor
  // takes the provider away again so that later tests don't inherit it.
  TableMessages() {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 7025:
          return L"An error occurred opening the edit table file (%1)";
        case 7026:
          return L"Edit table %1 not found in edit table file";
        case 7028:
          return L"An error occurred creating an edit table using the business rules external "
                 L"module.";
        default:
          return std::nullopt;
      }
    });
  }
  ~TableMessages() { fw::StringTable::SetProvider(nullptr); }
};

TEST(EditTableServicesStandIn, FailsEveryQueryAndLogsOnce) {
  kGlobals globals;
  test::LogCapture log;
  kEditTableServices& services = globals.EditTables();
  kParentResources resources;
  // Each query starts with a non-null table, because a null one could not show that the failing
  // call resets it.
  auto table = std::make_shared<kEditTable>(L"stale");
  EXPECT_EQ(services.Qry_SystemTableByName(L"Colors", table).Code(), 0);
  EXPECT_EQ(table, nullptr);
  table = std::make_shared<kEditTable>(L"stale");
  EXPECT_EQ(services.Qry_SystemTableByProperty(64, table).Code(), 0);
  EXPECT_EQ(table, nullptr);
  table = std::make_shared<kEditTable>(L"stale");
  EXPECT_EQ(services.Qry_EditTableByName(resources, L"Colors", table).Code(), 0);
  EXPECT_EQ(table, nullptr);
  table = std::make_shared<kEditTable>(L"stale");
  EXPECT_EQ(services.Qry_DynamicTableByName(resources, L"+T", table).Code(), 0);
  EXPECT_EQ(table, nullptr);
  std::wstring name = L"stale";
  EXPECT_EQ(services.Qry_XrefTableName(resources, L"#X#i", name).Code(), 0);
  EXPECT_TRUE(name.empty());
  services.ClearFormsetTables();
  services.CopyFormsetTablesXsd();
  // The warning carries the scope of whichever method logs it, so the counts of six scopes are
  // added up. A sum of 1 means that one call warned and the others stayed quiet.
  int logged = 0;
  for (const char* scope :
       {"kGlobals::Qry_SystemTableByName", "kGlobals::Qry_SystemTableByProperty",
        "kGlobals::Qry_EditTableByName", "kGlobals::Qry_DynamicTableByName",
        "kGlobals::Qry_XrefTableName", "kGlobals::CopyFormsetTablesXsd"}) {
    logged += log.Count(Log::kWrn, scope, "edit table services not available");
  }
  EXPECT_EQ(logged, 1);
}

TEST(EditTableServicesStandIn, InstalledServicesAnswerInstead) {
  class Installed : public kEditTableServices {
   public:
    kResult Qry_SystemTableByName(const std::wstring& name,
                                  std::shared_ptr<kEditTable>& table) override {
      table = std::make_shared<kEditTable>(name);
      return kResult(1, L"", L"", 0);
    }
    kResult Qry_SystemTableByProperty(std::uint16_t, std::shared_ptr<kEditTable>&) override {
      return KRESULT(0, "test");
    }
    void ClearFormsetTables() override {}
    void LoadFormsetTables(kCaseDocument&) override {}
    kResult Qry_EditTableByName(const kParentResources&, const std::wstring&,
                                std::shared_ptr<kEditTable>&) override {
      return KRESULT(0, "test");
    }
    kResult Qry_XrefTableName(const kParentResources&, const std::wstring&,
                              std::wstring&) override {
      return KRESULT(0, "test");
    }
    kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                   std::shared_ptr<kEditTable>&) override {
      return KRESULT(0, "test");
    }
    kResult Qry_EditingRule(kCaseDocument&, const std::wstring&, fw::XmlDocument*&) override {
      return KRESULT(0, "test");
    }
    void CopyFormsetTablesXsd() override {}
  };
  kGlobals globals;
  auto installed = std::make_shared<Installed>();
  globals.SetEditTableServices(installed);
  EXPECT_EQ(&globals.EditTables(), installed.get());
  std::shared_ptr<kEditTable> table;
  EXPECT_EQ(globals.EditTables().Qry_SystemTableByName(L"X", table).Code(), 1);
  globals.SetEditTableServices(nullptr);
  EXPECT_NE(&globals.EditTables(), installed.get());
  EXPECT_EQ(globals.EditTables().Qry_SystemTableByName(L"X", table).Code(), 0);
}

TEST(EditTableText, ReadsHeadersAndRows) {
  struct Case {
    const char* what;
    std::vector<std::wstring> lines;
    bool comments;
    Tables tables;
  };
  // A header needs its bracket in the first column, while a row is trimmed at both ends before it
  // is split at tabs. So "  c \t i \t" becomes "c \t i" and gives code "c " and item " i", whereas
  // "c\t" shrinks to "c", a single field, which is the item and not the code. An empty header name
  // leaves no current table, and rows are dropped until the next named header.
  const Case cases[] = {
      {"blanks around the header name; a repeated header extends the table",
       {L"[  Colors ]", L"R\tRed", L"[Sizes]", L"S", L"[Colors]", L"G\tGreen"},
       false,
       {{L"Colors", {{L"R", L"Red", L""}, {L"G", L"Green", L""}}}, {L"Sizes", {{L"", L"S", L""}}}}},
      {"trailing blanks and brackets in any mix; inner blanks stay",
       {L"[My Table] ]] ", L"x", L"[\tTabbed", L"y"},
       false,
       {{L"My Table", {{L"", L"x", L""}}}, {L"Tabbed", {{L"", L"y", L""}}}}},
      {"semicolon rows are ordinary without comments",
       {L"[T]", L";not a comment", L"  ;\tx"},
       false,
       {{L"T", {{L"", L";not a comment", L""}, {L";", L"x", L""}}}}},
      {"semicolon rows are comments with comments",
       {L"[T]", L";comment", L"  ; indented comment", L"a;b"},
       true,
       {{L"T", {{L"", L"a;b", L""}}}}},
      {"fields by tabs: code, item, group, the rest ignored; fields keep inner blanks",
       {L"[T]", L"c\ti", L"c\ti\tg\textra", L"c\t\tg", L"  c \t i \t", L"c\t"},
       false,
       {{L"T",
         {{L"c", L"i", L""},
          {L"c", L"i", L"g"},
          {L"c", L"", L"g"},
          {L"c ", L" i", L""},
          {L"", L"c", L""}}}}},
      {"rows before a header, after an empty name and empty lines are ignored",
       {L"orphan", L"[]", L"lost", L"[ ] ", L"lost too", L"", L"   ", L"[T]", L"", L"kept"},
       false,
       {{L"T", {{L"", L"kept", L""}}}}},
      {"a bracket after leading blanks is a row; a header with no rows is a table",
       {L"[T]", L"  [X]", L"[Empty]"},
       true,
       {{L"T", {{L"", L"[X]", L""}}}, {L"Empty", {}}}},
      {"names count letter case",
       {L"[a]", L"1", L"[A]", L"2"},
       false,
       {{L"a", {{L"", L"1", L""}}}, {L"A", {{L"", L"2", L""}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh map for each case, since reading adds to the tables already present.
    kEditTableMap tables;
    ReadEditTableText(c.lines, c.comments, tables);
    EXPECT_EQ(Contents(tables), c.tables);
  }
}

// A program folder whose system folder may hold the tables file.
class SystemTablesTest : public ::testing::Test {
 protected:
  // The bytes go out unchanged, so a test chooses its own line ends and encoding.
  void WriteTablesFile(std::string_view bytes) {
    tree_.WriteFile("pgm/System/tvptables.txt", bytes);
  }

  test::TempTree tree_;
  // Built from tree_ and therefore declared after it. The variable points the program folder at
  // pgm, where WriteTablesFile puts the file.
  test::EnvVar programDir_{"PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.MakeDir("pgm"))};
  TableMessages messages_;
  // Keeps what it has read, so each test needs its own object to start without tables.
  kSystemEditTables tables_;
};

TEST_F(SystemTablesTest, FileIsTheSystemFolderOfTheProgram) {
  // The expected path uses backslashes, although the file itself is written with forward slashes.
  EXPECT_EQ(kSystemEditTables::FilePath(), tree_.Path("pgm") + L"\\System\\tvptables.txt");
}

TEST_F(SystemTablesTest, MissingFileFailsUntilItExists) {
  std::shared_ptr<kEditTable> table;
  kResult missing = tables_.Qry_TableByName(L"Colors", table);
  EXPECT_EQ(missing.Code(), 0);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(missing.GetMessageText(), L"An error occurred opening the edit table file (" +
                                          kSystemEditTables::FilePath() + L")");
  // The same object is asked again: a failed open must not be remembered as an empty set of
  // tables, or the file would go unnoticed once it appears.
  WriteTablesFile("[Colors]\r\nR\tRed\r\n");
  EXPECT_EQ(tables_.Qry_TableByName(L"Colors", table).Code(), 1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->items, std::vector<std::wstring>{L"Red"});
}

TEST_F(SystemTablesTest, LooksTablesUpByExactName) {
  // The sample mixes both line ends and repeats the Colors header, whose rows are joined. The
  // single byte E4 must arrive as U+00E4, which a UTF-8 reading would not give.
  WriteTablesFile(
      "[  Colors ]\r\n"
      "R\tRed\tw\xe4rm\r\n"
      ";Black\r\n"
      "[Sizes]\n"
      "Large\n"
      "[Colors]\r\n"
      "B\tBlue\r\n");
  std::shared_ptr<kEditTable> colors;
  ASSERT_EQ(tables_.Qry_TableByName(L"Colors", colors).Code(), 1);
  EXPECT_EQ(colors->codes, (std::vector<std::wstring>{L"R", L"", L"B"}));
  // The row starting with a semicolon is kept as an item, so this file is read without comment
  // handling.
  EXPECT_EQ(colors->items, (std::vector<std::wstring>{L"Red", L";Black", L"Blue"}));
  EXPECT_EQ(colors->groups, (std::vector<std::wstring>{L"w\u00E4rm", L"", L""}));
  std::shared_ptr<kEditTable> again;
  ASSERT_EQ(tables_.Qry_TableByName(L"Colors", again).Code(), 1);
  EXPECT_EQ(again, colors);  // read once, then kept

  // The name asked for is neither trimmed nor case-folded, though blanks around a header name in
  // the file are.
  for (const std::wstring name : {L"colors", L"Colors ", L"Missing", L""}) {
    // Starts out pointing at a real table to show that a failed lookup clears it.
    std::shared_ptr<kEditTable> table = colors;
    const kResult result = tables_.Qry_TableByName(name, table);
    EXPECT_EQ(result.Code(), 0);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(result.GetMessageText(), L"Edit table " + name + L" not found in edit table file");
  }
}

TEST_F(SystemTablesTest, PropertyGivesItsValueTable) {
  const ShapePropertyRow* withTable = nullptr;
  const ShapePropertyRow* withoutTable = nullptr;
  for (const ShapePropertyRow& row : ShapePropertyRows()) {
    const ShapePropertyRow* first = FindPropertyRow(row.id);
    // Lookup by id returns the first row with that id. A later duplicate could never be the row
    // the query uses, so it is skipped.
    if (first != &row) continue;
    if (!row.valueTable.empty() && withTable == nullptr) withTable = &row;
    if (row.valueTable.empty() && withoutTable == nullptr) withoutTable = &row;
  }
  ASSERT_NE(withTable, nullptr);
  ASSERT_NE(withoutTable, nullptr);
  // Searches upward from 1 for an id that no row has, so the test doesn't depend on which ids the
  // property rows use.
  std::uint16_t unused = 1;
  while (FindPropertyRow(unused) != nullptr) ++unused;

  // The header is the value table's name taken from the row, which ties the property to this file
  // without fixing either in the test.
  WriteTablesFile("[" + fw::WideToUtf8(withTable->valueTable) + "]\nOn\tYes\n");
  std::shared_ptr<kEditTable> table;
  ASSERT_EQ(tables_.Qry_TableByProperty(withTable->id, table).Code(), 1);
  EXPECT_EQ(table->name, withTable->valueTable);
  EXPECT_EQ(table->codes, std::vector<std::wstring>{L"On"});

  const kResult noTable = tables_.Qry_TableByProperty(withoutTable->id, table);
  EXPECT_EQ(noTable.Code(), 0);
  EXPECT_EQ(table, nullptr);
  // The two blanks are intended: the property has no value table, so an empty name is put into the
  // message.
  EXPECT_EQ(noTable.GetMessageText(), L"Edit table  not found in edit table file");
  const kResult noRow = tables_.Qry_TableByProperty(unused, table);
  EXPECT_EQ(noRow.Code(), 0);
  // Without a property row there is no table name to show, and the id takes its place in the
  // message.
  EXPECT_EQ(noRow.GetMessageText(),
            L"Edit table " + std::to_wstring(unused) + L" not found in edit table file");
}

// Fills the three columns in step, so they have equal length.
std::shared_ptr<kEditTable> MakeTable(const std::wstring& name, const std::vector<Row>& rows) {
  auto table = std::make_shared<kEditTable>(name);
  for (const Row& row : rows) {
    table->codes.push_back(row.code);
    table->items.push_back(row.item);
    table->groups.push_back(row.group);
  }
  return table;
}

TEST(FormsetTablesXsd, WritesOneSimpleTypePerTable) {
  EXPECT_EQ(FormsetTablesXsd({}), L"");
  kEditTableMap tables;
  // Added before Codes but written after it, because the output follows the order of the map.
  tables[L"Empty Table"] = MakeTable(L"Empty Table", {});
  // One row for each branch of the writer. The first has code and item and gets an annotation, the
  // second has no code and is left out, and the third has no item and becomes an enumeration
  // without annotation. The codes and the item also carry characters that must be escaped.
  tables[L"Codes"] =
      MakeTable(L"Codes", {{L"A&B", L"x<y", L"g"}, {L"", L"no code", L""}, {L"C\"<", L"", L""}});
  EXPECT_EQ(FormsetTablesXsd(tables),
            L"<xs:simpleType name=\"CodesType\">\r\n"
            L"  <xs:restriction base=\"xs:string\">\r\n"
            L"    <xs:enumeration value=\"A&amp;B\">\r\n"
            L"      <xs:annotation>\r\n"
            L"        <xs:documentation>x&lt;y</xs:documentation>\r\n"
            L"      </xs:annotation>\r\n"
            L"    </xs:enumeration>\r\n"
            L"    <xs:enumeration value=\"C&quot;&lt;\">\r\n"
            L"    </xs:enumeration>\r\n"
            L"  </xs:restriction>\r\n"
            L"</xs:simpleType>\r\n"
            L"<xs:simpleType name=\"EmptyTableType\">\r\n"
            L"  <xs:restriction base=\"xs:string\">\r\n"
            L"  </xs:restriction>\r\n"
            L"</xs:simpleType>\r\n");
}

TEST(FormsetTablesXsd, CompilesAsASchema) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  kEditTableMap tables;
  // The blank in the table name is dropped, so the type is called SceneCodesType, the name the
  // element below refers to.
  tables[L"Scene Codes"] = MakeTable(
      L"Scene Codes",
      {{L"A&B", L"Tom & Jerry", L""}, {L"<1>", L"less <than>", L""}, {L"\u00E9t\u00E9", L"", L""}});
  test::TempTree tree;
  // The writer yields bare simple types. The schema root, the xs prefix and an element of the
  // generated type are added here so that a validator can use them.
  const std::string schema =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n" +
      fw::WideToUtf8(FormsetTablesXsd(tables)) +
      "<xs:element name=\"code\" type=\"SceneCodesType\"/>\n</xs:schema>\n";
  const std::string schemaPath = fw::WideToUtf8(tree.WriteFile("codes.xsd", schema));
  struct Case {
    const char* value;
    bool valid;
  };
  // The values are already XML text: &lt;1&gt; stands for the code <1>, which is listed, while the
  // CDATA case reads as <1, without the closing bracket, and must be refused. Plain A fails
  // because only A&B is listed.
  const Case cases[] = {{"A&amp;B", true},
                        {"&lt;1&gt;", true},
                        {"\xc3\xa9t\xc3\xa9", true},
                        {"A", false},
                        {"<![CDATA[<1]]>", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string instance = fw::WideToUtf8(tree.WriteFile(
        "code.xml",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<code>") + c.value + "</code>\n"));
    const test::ToolResult run =
        test::RunTool({xmllint, "--noout", "--schema", schemaPath, instance});
    // The tool ends with status 0 only when the schema compiles and the instance is valid, so the
    // valid cases also prove the schema itself.
    EXPECT_EQ(run.status == 0, c.valid) << "status " << run.status;
  }
}

TEST(EditingRules, EntersTheRuleSetOfTheExactName) {
  fw::XmlDocument rules;
  // Main occurs twice to show that the first one wins. Side has the right name on the wrong
  // element, and Inner sits a level too deep, so neither may be found.
  ASSERT_TRUE(
      rules.SetDoc(L"<Rules><Ruleset Name=\"Main\" n=\"1\"/><Other Name=\"Side\"/>"
                   L"<Group><Ruleset Name=\"Inner\"/></Group><Ruleset Name=\"Main\" n=\"2\"/>"
                   L"<Ruleset Name=\"Last\" n=\"3\"><Rule/></Ruleset></Rules>"));
  struct Case {
    const wchar_t* name;
    const wchar_t* n;  // null: not found
  };
  const Case cases[] = {{L"Main", L"1"},    {L"Last", L"3"},     {L"main", nullptr},
                        {L"Side", nullptr}, {L"Inner", nullptr}, {L"", nullptr}};
  // One document serves all the cases, so a lookup also has to cope with the position an earlier
  // one left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    const bool found = EnterRuleSet(rules, c.name);
    EXPECT_EQ(found, c.n != nullptr);
    if (found) {
      // Success leaves the document positioned on the rule set, so its attributes can be read
      // directly.
      EXPECT_EQ(rules.GetTagName(), L"Ruleset");
      EXPECT_EQ(rules.GetAttrib(L"n"), c.n);
    }
  }
  // A document that was never loaded counts as not found.
  fw::XmlDocument empty;
  EXPECT_FALSE(EnterRuleSet(empty, L"Main"));
}

}  // namespace
}  // namespace settings_edit_table_services_test
