// The custom list files: the list reader over odd layouts, the writer read back (and accepted
// by xmllint), the check before a file is attached, the merge of incoming lists into the case's,
// the JSON of the diagram editor (checked with jq) and the stored collection block.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CustomListMgr.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/coll/CustomLists.h"
#include "resources/StringIds.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/ObjectRecord.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_custom_list_mgr_test {
namespace {

// Runs CustomListMgr through reading, checking, writing, merging and JSON output, and compares the
// results as plain text structures instead of model objects. Texts flattens a collection into
// these structures and MakeList and MakeColl build one from them, so a table row can state its
// input and its expected result in the same form. The fixture supplies the string table and
// records message boxes, which lets a test tell an error shown to the user from one merely
// returned. Written XML and JSON also go to outside tools, so a mistake shared by writer and
// reader does not pass unnoticed.
struct ItemTexts {
  std::wstring id, code, name, desc;
};
// The member order matters: the tables fill this structure by position, as id, code, name,
// description and then the items.
struct ListTexts {
  std::wstring id, code, name, desc;
  std::vector<ItemTexts> items;
};

// Keeps the order of lists and items, so a comparison of two results also checks their order.
std::vector<ListTexts> Texts(const kCustomListColl& lists) {
  std::vector<ListTexts> out;
  for (int l = 0; l < lists.Count(); ++l) {
    const kCustomList& list = *lists.At(l);
    ListTexts texts{list.id, list.code, list.name, list.description, {}};
    for (int i = 0; i < list.Items().Count(); ++i) {
      const kCustomListItem& item = *list.Items().At(i);
      texts.items.push_back({item.itemId, item.itemCode, item.itemName, item.itemDescription});
    }
    out.push_back(std::move(texts));
  }
  return out;
}

// Stands in the namespace of the structures so that the comparison inside std::vector and the
// gtest macros find it by argument-dependent lookup.
bool operator==(const ItemTexts& a, const ItemTexts& b) {
  return a.id == b.id && a.code == b.code && a.name == b.name && a.desc == b.desc;
}
// Comparing the item vectors takes their order into account: the same items in another order make
// the lists unequal.
bool operator==(const ListTexts& a, const ListTexts& b) {
  return a.id == b.id && a.code == b.code && a.name == b.name && a.desc == b.desc &&
         a.items == b.items;
}
// gtest finds this by its name and argument type and uses it in failure messages. Without it a
// mismatch would print as raw bytes.
void PrintTo(const ListTexts& list, std::ostream* os) {
  *os << fw::WideToUtf8(list.id) << "|" << fw::WideToUtf8(list.code) << "|"
      << fw::WideToUtf8(list.name) << "|" << fw::WideToUtf8(list.desc) << " [";
  for (const ItemTexts& item : list.items) {
    *os << " " << fw::WideToUtf8(item.id) << "|" << fw::WideToUtf8(item.code) << "|"
        << fw::WideToUtf8(item.name) << "|" << fw::WideToUtf8(item.desc);
  }
  *os << " ]";
}

// The reverse of Texts: flattening the list made here gives the same structure back. The list owns
// its items.
std::unique_ptr<kCustomList> MakeList(const ListTexts& texts) {
  auto list = std::make_unique<kCustomList>();
  list->id = texts.id;
  list->code = texts.code;
  list->name = texts.name;
  list->description = texts.desc;
  for (const ItemTexts& item : texts.items) {
    auto made = std::make_unique<kCustomListItem>();
    made->itemId = item.id;
    made->itemCode = item.code;
    made->itemName = item.name;
    made->itemDescription = item.desc;
    list->Items().Append(std::move(made));
  }
  return list;
}

// Returns a shared pointer because the merge takes the case's collection in that form and may have
// to create it.
std::shared_ptr<kCustomListColl> MakeColl(const std::vector<ListTexts>& lists) {
  auto coll = std::make_shared<kCustomListColl>();
  for (const ListTexts& list : lists) coll->Append(MakeList(list));
  return coll;
}

// Serves both as the string table's answer and as the expected error, so the tests check that the
// text passes through unchanged, not its wording.
const std::wstring kMissing = L"Evidence List is missing <ListItems>";

// Base of the parameterized tables below as well. Both handlers are process-wide, and the message
// box handler captures the fixture, so TearDown has to remove them before the fixture is
// destroyed.
class CustomListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's own strings, as the locale table gives them.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case ids::strings::kCustomListExportError:
          return L"Error exporting custom list xml.";
        case ids::strings::kCustomListErrorInstruction:
          return L"An error occurred";
        case ids::strings::kCustomListLoadError:
          return L"Error loading custom list xml.";
        case ids::strings::kCustomListMissingItems:
          return kMissing;
        // An id outside this list has no text, so a test that comes to need another string must
        // add it here.
        default:
          return std::nullopt;
      }
    });
    // Records the text and answers OK at once, so no test waits for a user.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back(text);
      static_cast<void>(flags);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::StringTable::SetProvider(nullptr);
  }

  // Texts of the message boxes in the order shown. Empty means that the code under test reported
  // nothing on screen.
  std::vector<std::wstring> boxes_;
};

// ---- Reading ----

struct ImportCase {
  // Becomes part of the gtest name, so it may hold letters, digits and underscores alone and must
  // be unique within its table.
  const char* what;
  const wchar_t* xml;
  std::vector<ListTexts> lists;
  // Compared exactly. Empty means the reader must report no error, even if it skipped part of the
  // text.
  std::wstring error;
};

class ImportTable : public CustomListFiles, public ::testing::WithParamInterface<ImportCase> {};

// The collection must exist even when no list could be read. Missing items are returned through
// the error text and never open a message box, unlike a text that does not parse.
TEST_P(ImportTable, ReadsTheListsOfTheText) {
  const ImportCase& c = GetParam();
  std::wstring error;
  const std::shared_ptr<kCustomListColl> lists =
      CustomListMgr::ImportCustomListFromXml(c.xml, error);
  ASSERT_TRUE(lists);
  EXPECT_EQ(Texts(*lists), c.lists);
  EXPECT_EQ(error, c.error);
  EXPECT_TRUE(boxes_.empty());
}

// The Bus item has no description element in the XML below and must read as an empty text. The
// writing test uses this list again as its ordinary sample.
const ListTexts kThree{L"L1",
                       L"C1",
                       L"Vehicles",
                       L"Kinds of vehicle",
                       {{L"1", L"CAR", L"Car", L"Passenger car"},
                        {L"2", L"TRK", L"Truck", L"Goods vehicle"},
                        {L"3", L"BUS", L"Bus", L""}}};

// A list needs a Header directly followed by a filled ListItems: of two headers in a row, A is
// dropped and B gets the items. The missing-items error appears when no list at all was read, so
// an empty ListItems beside a full one stays silent. The reader moves forward through ID, code,
// name and description, which is why a name placed before the ID is lost while the code and
// description after it are kept. Outer white space goes, but the two spaces within "a  b" stay.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ImportTable,
    ::testing::Values(
        ImportCase{"three_items",
                   L"<ImportList><Header><HeaderID>L1</HeaderID><HeaderCode>C1</HeaderCode>"
                   L"<HeaderName>Vehicles</HeaderName><HeaderDesc>Kinds of vehicle</HeaderDesc>"
                   L"</Header><ListItems>"
                   L"<ListItem><ListID>1</ListID><ListCode>CAR</ListCode><ListName>Car</ListName>"
                   L"<ListDesc>Passenger car</ListDesc></ListItem>"
                   L"<ListItem><ListID>2</ListID><ListCode>TRK</ListCode><ListName>Truck</ListName>"
                   L"<ListDesc>Goods vehicle</ListDesc></ListItem>"
                   L"<ListItem><ListID>3</ListID><ListCode>BUS</ListCode><ListName>Bus</ListName>"
                   L"</ListItem></ListItems></ImportList>",
                   {kThree},
                   L""},
        ImportCase{"any_root_name",
                   L"<Other><Header><HeaderID>A</HeaderID></Header><ListItems><ListItem>"
                   L"<ListID>1</ListID></ListItem></ListItems></Other>",
                   {{L"A", L"", L"", L"", {{L"1", L"", L"", L""}}}},
                   L""},
        ImportCase{"header_after_header",
                   L"<ImportList><Header><HeaderID>A</HeaderID></Header>"
                   L"<Header><HeaderID>B</HeaderID></Header><ListItems><ListItem><ListID>1</ListID>"
                   L"</ListItem></ListItems></ImportList>",
                   {{L"B", L"", L"", L"", {{L"1", L"", L"", L""}}}},
                   L""},
        ImportCase{"empty_list_items_only",
                   L"<ImportList><Header><HeaderID>A</HeaderID></Header><ListItems/></ImportList>",
                   {},
                   kMissing},
        ImportCase{"empty_list_items_beside_a_full_one",
                   L"<ImportList><Header><HeaderID>A</HeaderID></Header><ListItems/>"
                   L"<Header><HeaderID>B</HeaderID></Header><ListItems><ListItem><ListID>7</ListID>"
                   L"</ListItem></ListItems></ImportList>",
                   {{L"B", L"", L"", L"", {{L"7", L"", L"", L""}}}},
                   L""},
        ImportCase{"header_last",
                   L"<ImportList><Header><HeaderID>A</HeaderID></Header></ImportList>",
                   {},
                   kMissing},
        ImportCase{"name_before_id",
                   L"<ImportList><Header><HeaderName>N</HeaderName><HeaderID>A</HeaderID>"
                   L"<HeaderCode>C</HeaderCode><HeaderDesc>D</HeaderDesc></Header><ListItems>"
                   L"<ListItem><ListName>n</ListName><ListID>1</ListID><ListCode>c</ListCode>"
                   L"</ListItem></ListItems></ImportList>",
                   {{L"A", L"C", L"", L"D", {{L"1", L"c", L"", L""}}}},
                   L""},
        ImportCase{
            "trimmed_values",
            L"<ImportList>\n  <Header>\n    <HeaderID>  A </HeaderID>\n"
            L"    <HeaderCode>\n\tC\r\n</HeaderCode>\n    <HeaderName> Two words </HeaderName>\n"
            L"  </Header>\n  <ListItems>\n    <ListItem>\n      <ListID>\n 1 \n</ListID>\n"
            L"      <ListDesc>  a  b  </ListDesc>\n    </ListItem>\n  </ListItems>\n"
            L"</ImportList>\n",
            {{L"A", L"C", L"Two words", L"", {{L"1", L"", L"", L"a  b"}}}},
            L""},
        ImportCase{"line_break_inside_a_value_stays_one",
                   L"<ImportList><Header><HeaderID>A</HeaderID><HeaderDesc>one\r\ntwo\nthree"
                   L"</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID></ListItem>"
                   L"</ListItems></ImportList>",
                   {{L"A", L"", L"", L"one\ntwo\nthree", {{L"1", L"", L"", L""}}}},
                   L""},
        ImportCase{"no_header",
                   L"<ImportList><ListItems><ListItem><ListID>1</ListID></ListItem></ListItems>"
                   L"</ImportList>",
                   {},
                   kMissing}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.what); });

// The skipped first header leaves no trace in the returned error, since list B was read. The log
// is the one place where the loss can be noticed.
TEST_F(CustomListFiles, HeaderFollowedByAnotherElementIsLogged) {
  test::LogCapture log;
  std::wstring error;
  const auto lists = CustomListMgr::ImportCustomListFromXml(
      L"<ImportList><Header><HeaderID>A</HeaderID></Header><Header><HeaderID>B</HeaderID>"
      L"</Header><ListItems><ListItem><ListID>1</ListID></ListItem></ListItems></ImportList>",
      error);
  EXPECT_EQ(lists->Count(), 1);
  // Exactly one entry is expected: header A lacks its items, while header B is followed by them.
  EXPECT_EQ(log.Count(13, "CustomListMgr::ImportCustomListFromXml",
                      "Missing \"ListItems\" tag associated with a Header tag"),
            1);
}

struct BadTextCase {
  const char* what;
  const wchar_t* xml;
};

class BadTextTable : public CustomListFiles, public ::testing::WithParamInterface<BadTextCase> {};

// A text the parser rejects differs from one without items: the user sees a message box, and the
// returned error is the parser's own description, so the test checks just that there is one.
// Callers still get a collection, an empty one.
TEST_P(BadTextTable, ShowsTheLoadErrorAndReadsNothing) {
  std::wstring error;
  const auto lists = CustomListMgr::ImportCustomListFromXml(GetParam().xml, error);
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->Count(), 0);
  EXPECT_FALSE(error.empty());
  // The instruction and the load error must arrive together in one box, not in two.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(L"Error loading custom list xml."), std::wstring::npos);
  EXPECT_NE(boxes_[0].find(L"An error occurred"), std::wstring::npos);
}

// The last text would hold a complete list if its entities were expanded. It must be refused as a
// whole, with nothing read from it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadTextTable,
    ::testing::Values(BadTextCase{"unclosed", L"<ImportList><Header>"}, BadTextCase{"empty", L""},
                      BadTextCase{
                          "billion_laughs",
                          L"<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                          L"<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                          L"<ImportList><Header><HeaderID>&lol2;</HeaderID></Header><ListItems>"
                          L"<ListItem><ListID>1</ListID></ListItem></ListItems></ImportList>"}),
    [](const ::testing::TestParamInfo<BadTextCase>& info) { return std::string(info.param.what); });

// ---- Writing ----

TEST_F(CustomListFiles, WrittenListReadsBackToTheSameTextsAndPassesXmllint) {
  // Holds what the writer has to escape: angle brackets, an ampersand, quotes, the sequence that
  // ends a CDATA section, a tab and letters beyond ASCII. The second item has nothing but its id,
  // so empty fields must survive too. Values with spaces at their ends or CRLF inside would not
  // come back the same, because the reader trims and normalizes them.
  const ListTexts tricky{L"L<1>",
                         L"a&b",
                         L"\"Quoted\" 'name'",
                         L"Zwölf Straßen",
                         {{L"1", L"x]]>y", L"<tag/>", L"tab\there"}, {L"2", L"", L"", L""}}};
  for (const ListTexts& texts : {kThree, tricky}) {
    const std::wstring xml = CustomListMgr::ExportCustomListToXml(*MakeList(texts));
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(xml.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n", 0),
              0u);
    std::wstring error;
    const auto lists = CustomListMgr::ImportCustomListFromXml(xml, error);
    EXPECT_EQ(Texts(*lists), std::vector<ListTexts>{texts});
    EXPECT_TRUE(error.empty());

    test::TempTree tree;
    // The declaration promises UTF-8, so the wide text must be converted before it goes to disk.
    const std::wstring path = tree.WriteFile("list.xml", fw::WideToUtf8(xml));
    EXPECT_TRUE(CustomListMgr::ValidateCustomListFile(path, error)) << fw::WideToUtf8(error);
    PYR_REQUIRE_TOOL(xmllint, "xmllint");
    // With --noout the tool prints no document, and exit status 0 means that a parser other than
    // the program's own found the file well-formed.
    EXPECT_EQ(test::RunTool({xmllint, "--noout", fw::WideToUtf8(path)}).status, 0);
    const test::ToolResult root =
        test::RunTool({xmllint, "--xpath", "name(/*)", fw::WideToUtf8(path)});
    // ImportList has ten characters. The cut drops a line break that the tool may print after the
    // name.
    EXPECT_EQ(root.out.substr(0, 10), "ImportList");
  }
  EXPECT_TRUE(boxes_.empty());
}

// ---- The check before a file is attached ----

struct CheckCase {
  // Used as the gtest name, under the same limits as in the import table.
  const char* what;
  // Narrow text, written to the file byte for byte, because this check works on a path and not on
  // a wide string.
  const char* content;
  bool accepted;
  bool missingItems;  // the refusal is the missing-items text (else the reader's description)
};

class CheckTable : public CustomListFiles, public ::testing::WithParamInterface<CheckCase> {};

// The check looks at structure and not at values: an empty Header followed by a ListItems with one
// empty ListItem is enough to be accepted.
TEST_P(CheckTable, AcceptsOnlyAFileWhoseLastHeaderHasItems) {
  const CheckCase& c = GetParam();
  test::TempTree tree;
  const std::wstring path = tree.WriteFile("list.xml", c.content);
  // Starts with a leftover text to show that acceptance clears it and that the missing-items
  // refusal overwrites it.
  std::wstring error = L"stale";
  EXPECT_EQ(CustomListMgr::ValidateCustomListFile(path, error), c.accepted);
  if (c.accepted) {
    EXPECT_TRUE(error.empty());
  } else if (c.missingItems) {
    EXPECT_EQ(error, kMissing);
  } else {
    EXPECT_FALSE(error.empty());
    // A damaged file must not be reported as one that merely lacks items. The parser's wording is
    // left open.
    EXPECT_NE(error, kMissing);
  }
}

// What decides is the first ListItems after the last Header. An empty one further on does no harm,
// but an empty first one is refused even if a full one follows it. A trailing Header with nothing
// behind it refuses the file although an earlier list in it is complete.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckTable,
    ::testing::Values(
        CheckCase{"one_list",
                  "<ImportList><Header/><ListItems><ListItem/></ListItems></ImportList>", true,
                  false},
        CheckCase{"later_list_items_not_checked",
                  "<ImportList><Header/><ListItems><ListItem/></ListItems><ListItems/>"
                  "</ImportList>",
                  true, false},
        CheckCase{"no_header", "<ImportList><ListItems><ListItem/></ListItems></ImportList>", false,
                  true},
        CheckCase{"nothing_after_the_last_header",
                  "<ImportList><Header/><ListItems><ListItem/></ListItems><Header/></ImportList>",
                  false, true},
        CheckCase{"first_list_items_after_the_last_header_empty",
                  "<ImportList><Header/><ListItems/><ListItems><ListItem/></ListItems>"
                  "</ImportList>",
                  false, true},
        CheckCase{"damaged", "<ImportList><Header>", false, false},
        CheckCase{"empty_file", "", false, false},
        CheckCase{"billion_laughs",
                  "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                  "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                  "<ImportList><Header><HeaderID>&lol2;</HeaderID></Header><ListItems>"
                  "<ListItem/></ListItems></ImportList>",
                  false, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.what); });

// The path lies in a fresh temporary folder where nothing was written, so opening the file fails
// before any XML is read.
TEST_F(CustomListFiles, MissingFileIsRefusedWithTheReadersDescription) {
  test::TempTree tree;
  std::wstring error;
  EXPECT_FALSE(CustomListMgr::ValidateCustomListFile(tree.Path("absent.xml"), error));
  EXPECT_FALSE(error.empty());
}

// ---- Merging ----

struct MergeCase {
  const char* what;
  std::vector<ListTexts> caseLists;
  // False hands over a null pointer instead of an empty collection, and caseLists is then ignored.
  // The two states are kept apart because the merge has to create the collection in the first one.
  bool caseHasCollection;
  std::vector<ListTexts> incoming;
  // The case's complete content afterwards, in order, and not just what changed.
  std::vector<ListTexts> merged;
};

class MergeTable : public CustomListFiles, public ::testing::WithParamInterface<MergeCase> {};

// The result is 1 in every row, even with nothing incoming, so the return value does not tell
// whether anything changed. A null collection must have been replaced through the reference by the
// time the call returns.
TEST_P(MergeTable, MergesTheIncomingListsIntoTheCase) {
  const MergeCase& c = GetParam();
  std::shared_ptr<kCustomListColl> caseLists =
      c.caseHasCollection ? MakeColl(c.caseLists) : nullptr;
  EXPECT_EQ(CustomListMgr::MergeCustomLists(caseLists, MakeColl(c.incoming)), 1);
  ASSERT_TRUE(caseLists);
  EXPECT_EQ(Texts(*caseLists), c.merged);
}

const ListTexts kColours{
    L"C",
    L"col",
    L"Colours",
    L"Paint",
    {{L"1", L"R", L"Red", L""}, {L"2", L"G", L"Green", L""}, {L"3", L"B", L"Blue", L""}}};
// Meets kColours under the same list id: items 1 and 3 have new texts, 4 is new and 2 is gone. Its
// order, 4, 3, 1, differs from the case's on purpose.
const ListTexts kColoursNew{
    L"C",
    L"col2",
    L"Colours new",
    L"Paint new",
    {{L"4", L"Y", L"Yellow", L""}, {L"3", L"B", L"Navy", L"dark"}, {L"1", L"R", L"Crimson", L""}}};
// Kept items hold their place in the case and new ones go to the end, so the order is 1, 3, 4 and
// not the incoming 4, 3, 1. Item 2 is removed because the incoming list lacks it. The list's own
// code, name and description come from the incoming list.
const ListTexts kColoursMerged{
    L"C",
    L"col2",
    L"Colours new",
    L"Paint new",
    {{L"1", L"R", L"Crimson", L""}, {L"3", L"B", L"Navy", L"dark"}, {L"4", L"Y", L"Yellow", L""}}};
const ListTexts kShapes{L"S", L"", L"Shapes", L"", {{L"1", L"", L"Round", L""}}};
const ListTexts kTools{L"T", L"", L"Tools", L"", {{L"1", L"", L"Saw", L""}}};

// A case without lists, be it null or empty, takes over all incoming lists. A case that already
// has some takes just the first: Colours merged with Shapes and Tools gives Colours and Shapes,
// and Tools is dropped. List ids are case-sensitive, so "c" is added beside "C" instead of
// updating it.
INSTANTIATE_TEST_SUITE_P(
    Collections, MergeTable,
    ::testing::Values(
        MergeCase{"known_id_updated_in_place",
                  {kShapes, kColours},
                  true,
                  {kColoursNew},
                  {kShapes, kColoursMerged}},
        MergeCase{"new_id_appended", {kColours}, true, {kShapes}, {kColours, kShapes}},
        MergeCase{"ids_compared_exactly",
                  {kColours},
                  true,
                  {{L"c", L"", L"", L"", {{L"1", L"", L"", L""}}}},
                  {kColours, {L"c", L"", L"", L"", {{L"1", L"", L"", L""}}}}},
        MergeCase{"case_without_collection_adopts_all",
                  {},
                  false,
                  {kColours, kShapes, kTools},
                  {kColours, kShapes, kTools}},
        MergeCase{"empty_case_adopts_all", {}, true, {kShapes, kTools}, {kShapes, kTools}},
        MergeCase{"case_with_lists_takes_only_the_first",
                  {kColours},
                  true,
                  {kShapes, kTools},
                  {kColours, kShapes}},
        MergeCase{"nothing_incoming", {kColours}, true, {}, {kColours}},
        // The updated item stays and its stale namesake goes (not the first of that id).
        MergeCase{"stale_duplicate_id_removed_not_the_updated_item",
                  {{L"C", L"", L"", L"", {{L"1", L"", L"old a", L""}, {L"1", L"", L"old b", L""}}}},
                  true,
                  {{L"C", L"", L"", L"", {{L"1", L"", L"new", L""}}}},
                  {{L"C", L"", L"", L"", {{L"1", L"", L"new", L""}}}}},
        // An id twice in the incoming list: the second updates the item the first appended.
        MergeCase{"incoming_duplicate_id_appended_once",
                  {{L"C", L"", L"", L"", {{L"1", L"", L"one", L""}}}},
                  true,
                  {{L"C", L"", L"", L"", {{L"5", L"", L"five", L""}, {L"5", L"", L"FIVE", L""}}}},
                  {{L"C", L"", L"", L"", {{L"5", L"", L"FIVE", L""}}}}},
        MergeCase{"update_into_an_empty_list",
                  {{L"C", L"", L"", L"", {}}},
                  true,
                  {kColours},
                  {kColours}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.what); });

// Without incoming lists no empty collection may be created: a null case pointer stays null, and
// an existing collection keeps its lists.
TEST_F(CustomListFiles, MergeWithoutIncomingCollectionChangesNothing) {
  std::shared_ptr<kCustomListColl> none;
  EXPECT_EQ(CustomListMgr::MergeCustomLists(none, nullptr), 1);
  EXPECT_FALSE(none);
  std::shared_ptr<kCustomListColl> some = MakeColl({kColours});
  EXPECT_EQ(CustomListMgr::MergeCustomLists(some, nullptr), 1);
  EXPECT_EQ(Texts(*some), std::vector<ListTexts>{kColours});
}

// Two lists of the case share the id here. Both must be updated, not just the first match, and the
// list with another id between them must stay as it is.
TEST_F(CustomListFiles, UpdateReachesEveryCaseListWithTheId) {
  const std::shared_ptr<kCustomListColl> caseLists = MakeColl({kColours, kShapes, kColours});
  // The incoming list is a temporary that is destroyed at the end of this statement, so the
  // updated lists must not refer to its items afterwards.
  CustomListMgr::UpdateList(*caseLists, *MakeList(kColoursNew));
  EXPECT_EQ(Texts(*caseLists), (std::vector<ListTexts>{kColoursMerged, kShapes, kColoursMerged}));
}

// ---- JSON ----

TEST_F(CustomListFiles, JsonHasAListObjectThenItsItemObjects) {
  // The second list has a quote in its id, a backslash in its name and a line break in its
  // description, to test the escaping. It has no items, which shows what is written for a list
  // without any.
  const auto lists = MakeColl({{L"A", L"ac", L"Alpha", L"first", {{L"1", L"ic", L"One", L"d"}}},
                               {L"B\"", L"", L"Quote\\", L"line\nbreak", {}}});
  const std::wstring json = CustomListMgr::CustomListsToJson(lists.get());
  // Object ids join the list id and a number: 0 for the list itself, 1 for its first item, giving
  // A-0 and A-1. An item points back through parent (A-0) and parentListId (A). The comparison is
  // exact, so key order, the lower-case "list" and the capital in "Item" are fixed as well.
  EXPECT_EQ(json,
            L"[{\"id\":\"A-0\",\"listId\":\"A\",\"itemId\":\"\",\"code\":\"ac\",\"type\":\"list\","
            L"\"selected\":false,\"name\":\"Alpha\",\"desc\":\"first\",\"hasChildren\":true},"
            L"{\"id\":\"A-1\",\"listId\":\"\",\"itemId\":\"1\",\"code\":\"ic\",\"type\":\"Item\","
            L"\"selected\":false,\"name\":\"One\",\"desc\":\"d\",\"parent\":\"A-0\","
            L"\"parentListId\":\"A\",\"hasChildren\":false},"
            L"{\"id\":\"B\\\"-0\",\"listId\":\"B\\\"\",\"itemId\":\"\",\"code\":\"\","
            L"\"type\":\"list\",\"selected\":false,\"name\":\"Quote\\\\\",\"desc\":"
            L"\"line\\nbreak\",\"hasChildren\":true}]");

  PYR_REQUIRE_TOOL(jq, "jq");
  test::TempTree tree;
  const std::string path = fw::WideToUtf8(tree.WriteFile("lists.json", fw::WideToUtf8(json)));
  // jq reads the same objects back: the escapes hold, the list without items has children
  // announced and no item objects.
  const test::ToolResult ids =
      test::RunTool({jq, "-c", "[.[] | [.id, .type, .hasChildren, .selected]]", path});
  EXPECT_EQ(ids.status, 0);
  // The -c option prints the array on one line, and the closing line break belongs to the tool's
  // output.
  EXPECT_EQ(ids.out,
            "[[\"A-0\",\"list\",true,false],[\"A-1\",\"Item\",false,false],"
            "[\"B\\\"-0\",\"list\",true,false]]\n");
  // With -e, jq exits with 0 only if the last result is neither false nor null, so the status
  // alone carries the answer.
  EXPECT_EQ(
      test::RunTool({jq, "-e", ".[2].desc == \"line\\nbreak\" and .[1].parent == .[0].id", path})
          .status,
      0);
}

// Null gives an empty text, which is not valid JSON, while an empty collection gives an empty
// array. A caller that passes the result on has to tell the two apart.
TEST_F(CustomListFiles, JsonOfNoCollectionIsEmptyAndOfAnEmptyOneAnEmptyArray) {
  EXPECT_EQ(CustomListMgr::CustomListsToJson(nullptr), L"");
  const kCustomListColl empty;
  EXPECT_EQ(CustomListMgr::CustomListsToJson(&empty), L"[]");
}

// A missing document leaves the caller's text as it was instead of clearing it, so an old value
// can remain. The failure shows in the log alone.
TEST_F(CustomListFiles, JsonWithoutDocumentLeavesTheOutputAndLogs) {
  test::LogCapture log;
  std::wstring out = L"kept";
  CustomListMgr::ExportCustomListsToJson(out, nullptr);
  EXPECT_EQ(out, L"kept");
  EXPECT_EQ(
      log.Count(13, "CustomListMgr::ExportCustomListsToJson", "Unable to get Dravelin document"),
      1);
}

// ---- Lists of the stored collection block ----

struct BlockBytes : test::ByteFields<BlockBytes> {
  // The high bit marks a reference to a class already named in the block. Classes and objects
  // share one numbering: kCustomList is 1, the first list 2, kCustomListItem 3 and the first item
  // 4. That is why later items refer to class 3, written as 0x8003, and the second list to class
  // 1.
  BlockBytes& ClassRef(std::uint16_t index) { return U16(0x8000 | index); }
  // Both lists and items store their texts in this order: id, code, name, description.
  BlockBytes& Texts4(std::string_view a, std::string_view b, std::string_view c,
                     std::string_view d) {
    return Text16(a).Text16(b).Text16(c).Text16(d);
  }
};

TEST_F(CustomListFiles, ListsOfASchemaOneBlockBecomeListFilesThatReadBack) {
  RegisterModelClasses();
  // Schema 1: two lists and no links block after them.
  BlockBytes block;
  // A list's items are stored before its own four texts, so the texts of list C come after both of
  // its items. Inserting a new class or object before a class shifts its number, and the ClassRef
  // calls must follow.
  block.U8(1).Count(2).NewClass("kCustomList").U8(1).U8(1).Count(2);
  block.NewClass("kCustomListItem").U8(1).Texts4("1", "R", "Red", "");
  block.ClassRef(3).U8(1).Texts4("2", "G", "Green", "grass");
  block.Texts4("C", "col", "Colours", "Paint");
  block.ClassRef(1).U8(1).U8(1).Count(1).ClassRef(3).U8(1).Texts4("9", "", "Round", "");
  block.Texts4("S", "", "Shapes", "");
  kCustomListColl stored;
  test::LoadRecord(stored, block.bytes);
  ASSERT_EQ(stored.Count(), 2);
  // The collection still has a links object after such a block. It is empty, not missing.
  EXPECT_EQ(stored.Links().Count(), 0);

  // Starts as null, so the first merge adopts the first list and the next one appends the second.
  // Each exported text holds a single list, so the rule that a case with lists takes just the
  // first incoming one loses nothing here.
  std::shared_ptr<kCustomListColl> rebuilt;
  for (int i = 0; i < stored.Count(); ++i) {
    std::wstring error;
    const std::wstring xml = CustomListMgr::ExportCustomListToXml(*stored.At(i));
    static_cast<void>(CustomListMgr::MergeCustomLists(
        rebuilt, CustomListMgr::ImportCustomListFromXml(xml, error)));
    EXPECT_TRUE(error.empty());
  }
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(Texts(*rebuilt), Texts(stored));
  // The comparison with literal values is needed as well: the one before would also pass if the
  // block had been loaded wrongly and the wrong texts then made the round trip.
  EXPECT_EQ(Texts(stored),
            (std::vector<ListTexts>{{L"C",
                                     L"col",
                                     L"Colours",
                                     L"Paint",
                                     {{L"1", L"R", L"Red", L""}, {L"2", L"G", L"Green", L"grass"}}},
                                    {L"S", L"", L"Shapes", L"", {{L"9", L"", L"Round", L""}}}}));
}

}  // namespace
}  // namespace document_custom_list_mgr_test
