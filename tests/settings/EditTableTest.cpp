// Tests of edit tables: loading from XML (well-formed, malformed, oversized, deeply nested),
// row lookups by code and index, copies, subset tables and the lifetime of handed-out tables.
#include "settings/EditTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace settings_edit_table_test {
namespace {

// Tests an edit table as three parallel columns, codes, items and groups, in which one index is
// one row. Loading from XML replaces the rows or, on failure, empties them; lookups then go by
// code or by index, and copies and subsets produce further tables. MakeTable and RowsOf convert
// between the columns and Row values, so that expectations can be written row by row. Several
// tests make the columns unequal on purpose, to pin down how each method treats such a table.
struct Row {
  std::wstring code;
  std::wstring item;
  std::wstring group;
  bool operator==(const Row&) const = default;
};

kEditTable MakeTable(const std::wstring& name, const std::vector<Row>& rows) {
  kEditTable table(name);
  for (const auto& row : rows) {
    table.codes.push_back(row.code);
    table.items.push_back(row.item);
    table.groups.push_back(row.group);
  }
  return table;
}

// Unequal columns are reported as a failure here. The loop then runs over codes, so the helper
// suits tables whose columns match.
std::vector<Row> RowsOf(const kEditTable& table) {
  EXPECT_EQ(table.codes.size(), table.items.size());
  EXPECT_EQ(table.codes.size(), table.groups.size());
  std::vector<Row> rows;
  for (std::size_t i = 0; i < table.codes.size(); ++i) {
    rows.push_back({table.codes[i], table.items[i], table.groups[i]});
  }
  return rows;
}

// The message meant for the user, expected as the visible entry of every refused load.
const wchar_t* const kLoadError =
    L"An error occurred loading a dynamic business rules edit table from XML.";

TEST(EditTableLoadFromXml, ReadsItemChildrenOfTheRoot) {
  struct Case {
    const char* what;
    std::wstring xml;
    std::vector<Row> rows;
  };
  // Only ITEM elements directly below the root become rows, whatever the root is called. Both ITEM
  // and CODE are matched with letter case: the attribute code="x" counts as missing and leaves the
  // code empty. Since XML rows carry no group, the third column is empty throughout.
  const Case cases[] = {
      {"two items",
       L"<T><ITEM CODE=\"A\">Alpha</ITEM><ITEM CODE=\"B\">Beta</ITEM></T>",
       {{L"A", L"Alpha", L""}, {L"B", L"Beta", L""}}},
      {"nested items are not read",
       L"<T><ITEM CODE=\"A\">a</ITEM><G><ITEM CODE=\"X\">x</ITEM></G></T>",
       {{L"A", L"a", L""}}},
      {"other names and letter case skipped",
       L"<T><item CODE=\"1\">one</item><ROW CODE=\"2\">two</ROW><ITEM CODE=\"3\">three</ITEM></T>",
       {{L"3", L"three", L""}}},
      {"missing CODE gives an empty code",
       L"<T><ITEM>bare</ITEM><ITEM code=\"x\">y</ITEM></T>",
       {{L"", L"bare", L""}, {L"", L"y", L""}}},
      {"entities decoded",
       L"<T><ITEM CODE=\"&amp;1\">a &lt; b &#x41;&quot;</ITEM></T>",
       {{L"&1", L"a < b A\"", L""}}},
      {"CDATA is text", L"<T><ITEM CODE=\"c\"><![CDATA[x<y]]></ITEM></T>", {{L"c", L"x<y", L""}}},
      {"empty item", L"<T><ITEM CODE=\"e\"/></T>", {{L"e", L"", L""}}},
      {"text beyond ASCII",
       L"<T><ITEM CODE=\"\u00fc\">Stra\u00dfe \u20ac</ITEM></T>",
       {{L"\u00fc", L"Stra\u00dfe \u20ac", L""}}},
      {"declaration, comments and any root name",
       L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- c -->\n<Whatever><ITEM CODE=\"k\">v"
       L"</ITEM></Whatever>\n",
       {{L"k", L"v", L""}}},
      {"the root itself is not a row", L"<ITEM CODE=\"A\">Alpha</ITEM>", {}},
      {"no items", L"<T><X/></T>", {}},
  };
  for (const auto& c : cases) {
    kEditTable table(L"Dyn");
    // An old row is planted so that a load which appended instead of replacing would show.
    table.codes = table.items = table.groups = {L"old"};
    const kResult result = table.LoadFromXml(c.xml);
    EXPECT_EQ(result.Code(), 1) << c.what;
    // Success still returns one entry, with empty text, and not an empty list.
    ASSERT_EQ(result.Entries().size(), 1u) << c.what;
    EXPECT_EQ(result.Entries()[0].text, L"") << c.what;
    EXPECT_EQ(RowsOf(table), c.rows) << c.what;
    EXPECT_EQ(table.name, L"Dyn") << c.what;
  }
}

TEST(EditTableLoadFromXml, RefusesMalformedOrOversizedTextAndEmptiesTheTable) {
  struct Case {
    const char* what;
    std::wstring xml;
  };
  // The NUL case is joined from pieces because a literal passed as a pointer would end at the NUL.
  // The last case is well-formed, but its tags add 7 characters to kMaxXmlChars blanks, so size
  // alone is the reason to refuse it.
  const Case cases[] = {
      {"empty", L""},
      {"plain text", L"hello"},
      {"unclosed root", L"<T><ITEM CODE=\"A\">a</ITEM>"},
      {"mismatched tags", L"<T><ITEM>a</T></ITEM>"},
      {"two roots", L"<T/><U/>"},
      {"text after the root", L"<T/>tail"},
      {"unquoted attribute", L"<T><ITEM CODE=A>a</ITEM></T>"},
      {"NUL character", std::wstring(L"<T><ITEM>a") + L'\0' + L"b</ITEM></T>"},
      {"too large", L"<T>" + std::wstring(kEditTable::kMaxXmlChars, L' ') + L"</T>"},
  };
  for (const auto& c : cases) {
    kEditTable table(L"Dyn");
    table.codes = table.items = table.groups = {L"old"};
    const kResult result = table.LoadFromXml(c.xml);
    EXPECT_EQ(result.Code(), 0) << c.what;
    // A failure carries two entries: a hidden one naming the method, for diagnosis, and a visible
    // one with the text for the user.
    ASSERT_EQ(result.Entries().size(), 2u) << c.what;
    EXPECT_FALSE(result.Entries()[0].visible) << c.what;
    EXPECT_NE(result.Entries()[0].text.find(L"kEditTable::LoadFromXml"), std::wstring::npos)
        << c.what;
    EXPECT_TRUE(result.Entries()[1].visible) << c.what;
    EXPECT_EQ(result.Entries()[1].text, kLoadError) << c.what;
    EXPECT_TRUE(RowsOf(table).empty()) << c.what;
  }
}

TEST(EditTableLoadFromXml, DeepNestingNeitherCrashesNorReadsNestedItems) {
  // The tags alone come to 200000 times 7, or 1.4 million characters, which must still fit within
  // kMaxXmlChars for the first load to succeed. A parser that recursed once for each level could
  // exhaust the stack here.
  constexpr int kDepth = 200000;
  std::wstring open;
  std::wstring close;
  for (int i = 0; i < kDepth; ++i) {
    open += L"<G>";
    close += L"</G>";
  }
  const std::wstring nested = L"<T><ITEM CODE=\"A\">a</ITEM>" + open + L"<ITEM CODE=\"X\">x</ITEM>";
  kEditTable table(L"Deep");
  EXPECT_EQ(table.LoadFromXml(nested + close + L"</T>").Code(), 1);
  EXPECT_EQ(RowsOf(table), (std::vector<Row>{{L"A", L"a", L""}}));
  // Without the closing tags the error shows only at the end of the text, long after row A. The
  // table must come out empty and not keep the rows met on the way.
  EXPECT_EQ(table.LoadFromXml(nested + L"</T>").Code(), 0);
  EXPECT_TRUE(RowsOf(table).empty());
}

TEST(EditTableLookup, ByCodeFindsTheFirstRowWithLetterCaseCounting) {
  const kEditTable table = MakeTable(L"T", {{L"A", L"first", L"g1"},
                                            {L"a", L"lower", L"g2"},
                                            {L"A", L"second", L"g3"},
                                            {L"", L"blank", L"g4"}});
  struct Case {
    std::wstring code;
    int index;
    std::wstring group;
    std::wstring item;
  };
  // Index -1 means not found, and group and item are then empty. An empty result alone doesn't
  // prove that a code is missing, because a row may hold empty fields.
  const Case cases[] = {
      {L"A", 0, L"g1", L"first"},  // duplicates: the first row wins
      {L"a", 1, L"g2", L"lower"},
      {L"", 3, L"g4", L"blank"},  // an empty code is a code like any other
      {L"B", -1, L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.FindCode(c.code), c.index) << c.code;
    EXPECT_EQ(table.Qry_GroupByCode(c.code), c.group) << c.code;
    EXPECT_EQ(table.Qry_ItemByCode(c.code), c.item) << c.code;
  }
}

TEST(EditTableLookup, EmptyCodeOfAnXmlItemWithoutCodeIsFound) {
  kEditTable table(L"Dyn");
  ASSERT_EQ(table.LoadFromXml(L"<T><ITEM CODE=\"A\">a</ITEM><ITEM>none</ITEM></T>").Code(), 1);
  EXPECT_EQ(table.FindCode(L""), 1);
  EXPECT_EQ(table.Qry_ItemByCode(L""), L"none");
  EXPECT_EQ(table.Qry_GroupByCode(L""), L"");
}

TEST(EditTableLookup, ShortColumnsGiveEmptyResults) {
  kEditTable table(L"T");
  // Code B is found at index 1, but items and groups end at index 0, so its lookups must return
  // empty text and not read past the end.
  table.codes = {L"A", L"B"};
  table.items = {L"a"};
  table.groups = {L"g"};
  EXPECT_EQ(table.Qry_GroupByCode(L"A"), L"g");
  EXPECT_EQ(table.Qry_GroupByCode(L"B"), L"");
  EXPECT_EQ(table.Qry_ItemByCode(L"B"), L"");
  std::wstring code = L"keep";
  std::wstring item = L"keep";
  // Row 0 has a value in every column and is refused all the same: Qry_Row requires equal columns
  // for the whole table, whereas the lookups by code check only the column they read.
  EXPECT_FALSE(table.Qry_Row(0, code, item));
  EXPECT_EQ(code, L"keep");
  EXPECT_EQ(item, L"keep");
}

TEST(EditTableLookup, RowByIndexChecksTheIndex) {
  const kEditTable table = MakeTable(L"T", {{L"A", L"a", L""}, {L"B", L"b", L""}});
  std::wstring code;
  std::wstring item;
  EXPECT_TRUE(table.Qry_Row(1, code, item));
  EXPECT_EQ(code, L"B");
  EXPECT_EQ(item, L"b");
  // Two rows make 0 and 1 valid, so 2 is the first index past the end.
  for (int bad : {-1, 2, 1000}) {
    // Reset for each index, to show that a refused call leaves both outputs as they were.
    code = item = L"keep";
    EXPECT_FALSE(table.Qry_Row(bad, code, item)) << bad;
    EXPECT_EQ(code, L"keep") << bad;
    EXPECT_EQ(item, L"keep") << bad;
  }
}

TEST(EditTableCopyFrom, ReplacesNameAndRows) {
  std::vector<Row> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back({std::to_wstring(i), L"item" + std::to_wstring(i), L"g" + std::to_wstring(i)});
  }
  const kEditTable source = MakeTable(L"Ten", ten);
  // Fewer rows than the source, and different ones, so any left over from the old table would be
  // seen.
  kEditTable target =
      MakeTable(L"Three", {{L"x", L"x", L"x"}, {L"y", L"y", L"y"}, {L"z", L"z", L"z"}});
  EXPECT_EQ(&target.CopyFrom(source), &target);
  EXPECT_EQ(target.name, L"Ten");
  EXPECT_EQ(RowsOf(target), ten);

  EXPECT_EQ(&target.CopyFrom(target), &target);  // copying itself keeps everything
  EXPECT_EQ(RowsOf(target), ten);
}

TEST(EditTableCopyFrom, SourceWithShortColumnsLeavesTheTableEmpty) {
  kEditTable source(L"Broken");
  source.codes = {L"A", L"B"};
  source.items = {L"a", L"b"};
  source.groups = {L"g"};
  kEditTable target = MakeTable(L"Old", {{L"x", L"x", L"x"}});
  target.CopyFrom(source);
  // The name is taken over even though the rows are not, so the target ends up renamed and empty,
  // without its old row.
  EXPECT_EQ(target.name, L"Broken");
  EXPECT_TRUE(RowsOf(target).empty());
}

TEST(EditTableSubTable, KeepsRowsWhoseGroupEqualsTheKey) {
  const kEditTable table =
      MakeTable(L"Colors", {{L"1", L"one", L"x"}, {L"2", L"two", L"X"}, {L"3", L"three", L"x"}});
  // The key x doesn't match the group X, so row 2 is left out. The subset's name is the table
  // name, ## and the key.
  const auto subset = table.Qry_SubTable(L"x");
  ASSERT_NE(subset, nullptr);
  EXPECT_EQ(subset->name, L"Colors##x");
  EXPECT_EQ(RowsOf(*subset), (std::vector<Row>{{L"1", L"one", L"x"}, {L"3", L"three", L"x"}}));
}

TEST(EditTableSubTable, GivesNoneWithoutMatchingRows) {
  kEditTable shortColumns(L"Short");
  // The first row's group does match the key x. The unequal columns alone make the result null.
  shortColumns.codes = {L"1", L"2"};
  shortColumns.items = {L"one", L"two"};
  shortColumns.groups = {L"x"};
  struct Case {
    const char* what;
    kEditTable table;
    std::wstring key;
  };
  // No match gives a null pointer, not an empty table, so callers have to test the result. An
  // empty key on an empty table is no exception.
  const Case cases[] = {
      {"empty table", kEditTable(L"Empty"), L"x"},
      {"empty table, empty key", kEditTable(L"Empty"), L""},
      {"no group matches", MakeTable(L"T", {{L"1", L"one", L"x"}}), L"y"},
      {"columns of different length", shortColumns, L"x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.table.Qry_SubTable(c.key), nullptr) << c.what;
}

// A table handed out stays valid however the tables around it change afterwards.
TEST(EditTableSubTable, HandedOutTableSurvivesLaterTablesAndItsSource) {
  // Held by a unique_ptr so that the source can be destroyed before the subset is examined.
  auto source =
      std::make_unique<kEditTable>(MakeTable(L"Src", {{L"1", L"one", L"a"}, {L"2", L"two", L"b"}}));
  std::vector<std::shared_ptr<kEditTable>> store;
  const std::shared_ptr<kEditTable> handedOut = source->Qry_SubTable(L"a");
  ASSERT_NE(handedOut, nullptr);
  store.push_back(handedOut);
  // Adds 100 subsets for each key, so the vector reallocates repeatedly while handedOut is held.
  for (int i = 0; i < 200; ++i) store.push_back(source->Qry_SubTable(i % 2 ? L"a" : L"b"));
  store.clear();
  // With the store cleared and the source gone, handedOut is the last owner, so its name and rows
  // must be copies of its own.
  source.reset();
  EXPECT_EQ(handedOut->name, L"Src##a");
  EXPECT_EQ(RowsOf(*handedOut), (std::vector<Row>{{L"1", L"one", L"a"}}));
}

}  // namespace
}  // namespace settings_edit_table_test
