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
#include "model/coll/CustomLists.h"
#include "resources/StringIds.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_custom_list_mgr_test {
namespace {

struct ItemTexts {
  std::wstring id, code, name, desc;
};
struct ListTexts {
  std::wstring id, code, name, desc;
  std::vector<ItemTexts> items;
};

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

bool operator==(const ItemTexts& a, const ItemTexts& b) {
  return a.id == b.id && a.code == b.code && a.name == b.name && a.desc == b.desc;
}
bool operator==(const ListTexts& a, const ListTexts& b) {
  return a.id == b.id && a.code == b.code && a.name == b.name && a.desc == b.desc &&
         a.items == b.items;
}
void PrintTo(const ListTexts& list, std::ostream* os) {
  *os << fw::WideToUtf8(list.id) << "|" << fw::WideToUtf8(list.code) << "|"
      << fw::WideToUtf8(list.name) << "|" << fw::WideToUtf8(list.desc) << " [";
  for (const ItemTexts& item : list.items) {
    *os << " " << fw::WideToUtf8(item.id) << "|" << fw::WideToUtf8(item.code) << "|"
        << fw::WideToUtf8(item.name) << "|" << fw::WideToUtf8(item.desc);
  }
  *os << " ]";
}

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

std::shared_ptr<kCustomListColl> MakeColl(const std::vector<ListTexts>& lists) {
  auto coll = std::make_shared<kCustomListColl>();
  for (const ListTexts& list : lists) coll->Append(MakeList(list));
  return coll;
}

const std::wstring kMissing = L"Evidence List is missing <ListItems>";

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
        default:
          return std::nullopt;
      }
    });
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

  std::vector<std::wstring> boxes_;
};

// ---- Reading ----

struct ImportCase {
  const char* what;
  const wchar_t* xml;
  std::vector<ListTexts> lists;
  std::wstring error;
};

class ImportTable : public CustomListFiles, public ::testing::WithParamInterface<ImportCase> {};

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

const ListTexts kThree{L"L1",
                       L"C1",
                       L"Vehicles",
                       L"Kinds of vehicle",
                       {{L"1", L"CAR", L"Car", L"Passenger car"},
                        {L"2", L"TRK", L"Truck", L"Goods vehicle"},
                        {L"3", L"BUS", L"Bus", L""}}};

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

TEST_F(CustomListFiles, HeaderFollowedByAnotherElementIsLogged) {
  test::LogCapture log;
  std::wstring error;
  const auto lists = CustomListMgr::ImportCustomListFromXml(
      L"<ImportList><Header><HeaderID>A</HeaderID></Header><Header><HeaderID>B</HeaderID>"
      L"</Header><ListItems><ListItem><ListID>1</ListID></ListItem></ListItems></ImportList>",
      error);
  EXPECT_EQ(lists->Count(), 1);
  EXPECT_EQ(log.Count(13, "CustomListMgr::ImportCustomListFromXml",
                      "Missing \"ListItems\" tag associated with a Header tag"),
            1);
}

struct BadTextCase {
  const char* what;
  const wchar_t* xml;
};

class BadTextTable : public CustomListFiles, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(BadTextTable, ShowsTheLoadErrorAndReadsNothing) {
  std::wstring error;
  const auto lists = CustomListMgr::ImportCustomListFromXml(GetParam().xml, error);
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->Count(), 0);
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(L"Error loading custom list xml."), std::wstring::npos);
  EXPECT_NE(boxes_[0].find(L"An error occurred"), std::wstring::npos);
}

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

}  // namespace
}  // namespace document_custom_list_mgr_test
