// The stored custom lists: hand-written blocks of both collection schemas and both link
// schemas, the bytes written back, refusals of damaged blocks, and the collection operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/coll/CustomLists.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_coll_custom_lists_test {
namespace {

using test::Bytes;
using test::LoadRecord;
using test::StoreRecord;

// Custom-list records on top of the archive's fields. Classes are tagged as new on first use
// and by index afterwards (the archive numbers classes and objects in one sequence from 1).
struct ListBytes : test::ByteFields<ListBytes> {
  // Sets the top bit to mark a reference to a class already named, so index 3 is written as
  // 0x8003. The index has to count the objects written before it as well as the classes.
  ListBytes& ClassRef(std::uint16_t index) { return U16(0x8000 | index); }
  // Writes only the fields of an item; the caller puts the class tag in front, either NewClass or
  // ClassRef. The schema can be set so that a case can store an unusual value.
  ListBytes& ItemBody(std::string_view id, std::string_view code, std::string_view name,
                      std::string_view desc, std::uint8_t schema = 1) {
    return U8(schema).Text16(id).Text16(code).Text16(name).Text16(desc);
  }
};

// Serves both for the header of a list and for an item, since both carry the same four texts.
struct ItemTexts {
  std::wstring id, code, name, description;
};

// The values expected after loading, whichever link schema was read. A schema 1 link has no first
// integer in its bytes, so value1 is then 0.
struct LinkFields {
  std::wstring key;
  std::int32_t value1, value2, value3;
  std::wstring text1, text2;
};

struct ListExpect {
  ItemTexts header;
  std::vector<ItemTexts> items;
};

struct CollCase {
  const char* name;
  Bytes block;
  std::vector<ListExpect> lists;
  std::vector<LinkFields> links;
  // The bytes the loaded collection writes; empty: the block itself.
  Bytes written;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the structure, so it has to stay in the namespace of CollCase.
void PrintTo(const CollCase& c, std::ostream* os) { *os << c.name; }

// Builds plain bytes and expected values only. It needs no registered model class, because it is
// called when the test suite is instantiated, before SetUp of a test has run.
std::vector<CollCase> CollCases() {
  std::vector<CollCase> cases;
  {
    // Newest form: one list of two items, a link of schema 2 and one of schema 1, which
    // written back has schema 2 and its first integer 0.
    // Indexes: 1 class kCustomList, 2 list, 3 class kCustomListItem, 4 item, 5 item,
    // 6 class kShapeListLink, 7 link, 8 link.
    const auto block = [](bool oldLink) {
      ListBytes w;
      w.U8(2).Count(1).NewClass("kCustomList").U8(1);
      // The items come before the texts of the list that owns them: schema byte, count and items
      // here, then the four header texts two statements further down.
      w.U8(1).Count(2).NewClass("kCustomListItem").ItemBody("1", "C1", "One", "First");
      // The class of the second item is index 3 because the list class took 1 and the list object
      // itself took 2.
      w.ClassRef(3).ItemBody("2", "C2", "Two", "");
      w.Text16("A").Text16("CA").Text16("Colours").Text16("The colours");
      // The links block has its own schema byte and count, followed by the schema byte of the
      // first link. The two schema bytes are independent of each other.
      w.U8(1).Count(2).NewClass("kShapeListLink").U8(2).Text16("k1").I32(-5).I32(6).I32(7);
      w.Text16("t1").Text16("t2");
      w.ClassRef(6);
      // Both branches write the same link. The old form goes straight from the key to 8 and 9,
      // which belong to the second and third integers; the new form puts the first integer, 0, in
      // front of them.
      if (oldLink) {
        w.U8(1).Text16("k2");
      } else {
        w.U8(2).Text16("k2").I32(0);
      }
      w.I32(8).I32(9).Text16("").Text16("u2");
      return w.bytes;
    };
    // The block with the old link is loaded and the block with the new link is expected back, so
    // the two differ only in the second link.
    cases.push_back({"schema 2 with links of schemas 2 and 1",
                     block(true),
                     {{{L"A", L"CA", L"Colours", L"The colours"},
                       {{L"1", L"C1", L"One", L"First"}, {L"2", L"C2", L"Two", L""}}}},
                     {{L"k1", -5, 6, 7, L"t1", L"t2"}, {L"k2", 0, 8, 9, L"", L"u2"}},
                     block(false)});
  }
  {
    // Schema 1 ends after the lists; written back it gains an empty links block.
    ListBytes w;
    // The first list has no items and still writes its item schema byte and a count of 0 ahead of
    // its four texts.
    w.U8(1).Count(2).NewClass("kCustomList").U8(1).U8(1).Count(0).Text16("A").Text16("");
    w.Text16("").Text16("");
    // The second list refers to class index 1. The item class is named only here because the first
    // list had no item to introduce it.
    w.ClassRef(1).U8(1).U8(1).Count(1).NewClass("kCustomListItem").ItemBody("x", "", "", "");
    w.Text16("B").Text16("").Text16("").Text16("");
    // The upgrade changes the leading schema byte from 1 to 2 and appends a links block of schema
    // 1 with count 0; the bytes between stay as they were.
    ListBytes out = w;
    out.bytes[0] = 2;
    out.U8(1).Count(0);
    cases.push_back(
        {"schema 1 without links",
         w.bytes,
         {{{L"A", L"", L"", L""}, {}}, {{L"B", L"", L"", L""}, {{L"x", L"", L"", L""}}}},
         {},
         out.bytes});
  }
  {
    // The items' schema bytes are not used; written back they are 1.
    ListBytes w;
    w.U8(2).Count(1).NewClass("kCustomList").U8(1);
    // The 7 stands before the item count and the 9 opens the item itself. Neither causes a
    // refusal, unlike an unknown schema on the list or on a link.
    w.U8(7).Count(1).NewClass("kCustomListItem").ItemBody("1", "", "", "", 9);
    // The 5 in front of the link count is likewise read without complaint and comes back as 1.
    w.Text16("A").Text16("").Text16("").Text16("").U8(5).Count(0);
    ListBytes out;
    out.U8(2).Count(1).NewClass("kCustomList").U8(1);
    out.U8(1).Count(1).NewClass("kCustomListItem").ItemBody("1", "", "", "");
    out.Text16("A").Text16("").Text16("").Text16("").U8(1).Count(0);
    cases.push_back({"item schema bytes ignored",
                     w.bytes,
                     {{{L"A", L"", L"", L""}, {{L"1", L"", L"", L""}}}},
                     {},
                     out.bytes});
  }
  {
    // 8-bit texts are read as well.
    ListBytes w;
    w.U8(2).Count(1).NewClass("kCustomList").U8(1).U8(1).Count(0);
    // The same four texts are expected back in the 16-bit form, so a load followed by a save
    // changes the bytes although the contents are equal.
    w.Text8("Id8").Text8("c").Text8("n").Text8("d").U8(1).Count(0);
    ListBytes out;
    out.U8(2).Count(1).NewClass("kCustomList").U8(1).U8(1).Count(0);
    out.Text16("Id8").Text16("c").Text16("n").Text16("d").U8(1).Count(0);
    cases.push_back({"8-bit texts", w.bytes, {{{L"Id8", L"c", L"n", L"d"}, {}}}, {}, out.bytes});
  }
  {
    ListBytes w;
    w.U8(2).Count(0).U8(1).Count(0);
    // The written bytes are left empty, which makes the test expect the block itself: two counts
    // of 0 with their schema bytes.
    cases.push_back({"empty", w.bytes, {}, {}, {}});
  }
  return cases;
}

class CustomListCollRecord : public ::testing::TestWithParam<CollCase> {
 protected:
  // The archive creates objects from the class names in the block, so the classes have to be
  // registered before the load.
  void SetUp() override { RegisterModelClasses(); }
};

TEST_P(CustomListCollRecord, ReadsTheBlockAndWritesItsNewestForm) {
  const CollCase& c = GetParam();
  kCustomListColl coll;
  LoadRecord(coll, c.block);
  // A fatal check, because the loop indexes the expected lists by the loaded count and would run
  // past their end if that were larger.
  ASSERT_EQ(coll.Count(), static_cast<int>(c.lists.size()));
  for (int i = 0; i < coll.Count(); ++i) {
    const kCustomList& list = *coll.At(i);
    const ListExpect& want = c.lists[static_cast<std::size_t>(i)];
    EXPECT_EQ(list.id, want.header.id);
    EXPECT_EQ(list.code, want.header.code);
    EXPECT_EQ(list.name, want.header.name);
    EXPECT_EQ(list.description, want.header.description);
    // Fatal for the same reason: the inner loop indexes the expected items by the loaded count.
    ASSERT_EQ(list.Items().Count(), static_cast<int>(want.items.size()));
    for (int k = 0; k < list.Items().Count(); ++k) {
      const kCustomListItem& item = *list.Items().At(k);
      const ItemTexts& wantItem = want.items[static_cast<std::size_t>(k)];
      EXPECT_EQ(item.itemId, wantItem.id);
      EXPECT_EQ(item.itemCode, wantItem.code);
      EXPECT_EQ(item.itemName, wantItem.name);
      EXPECT_EQ(item.itemDescription, wantItem.description);
      // The flag is no part of the stored item, so a loaded item keeps 0 in it.
      EXPECT_EQ(item.itemFlag, 0);
    }
  }
  ASSERT_EQ(coll.Links().Count(), static_cast<int>(c.links.size()));
  for (int i = 0; i < coll.Links().Count(); ++i) {
    const kShapeListLink& link = *coll.Links().At(i);
    const LinkFields& want = c.links[static_cast<std::size_t>(i)];
    EXPECT_EQ(link.linkKey, want.key);
    EXPECT_EQ(link.linkValue1, want.value1);
    EXPECT_EQ(link.linkValue2, want.value2);
    EXPECT_EQ(link.linkValue3, want.value3);
    EXPECT_EQ(link.linkText1, want.text1);
    EXPECT_EQ(link.linkText2, want.text2);
  }
  // Saving follows the field checks on the same object, so it shows that the loaded state is
  // enough to rebuild the newest form.
  EXPECT_EQ(StoreRecord(coll), c.written.empty() ? c.block : c.written);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CustomListCollRecord, ::testing::ValuesIn(CollCases()));

struct BadCase {
  const char* name;
  Bytes block;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Blocks that have to be refused by an exception and not half accepted. Some carry an unknown
// schema or a wrong object, others end too early.
std::vector<BadCase> BadCases() {
  std::vector<BadCase> cases;
  // Apart from the leading 3 this is a complete empty collection, so the schema byte alone has to
  // cause the refusal.
  cases.push_back({"collection schema 3", ListBytes{}.U8(3).Count(0).U8(1).Count(0).bytes});
  cases.push_back({"list schema 2",
                   ListBytes{}.U8(2).Count(1).NewClass("kCustomList").U8(2).U8(1).Count(0).bytes});
  // The link is complete with key, three integers and two texts, which leaves its schema byte 3 as
  // the only reason to refuse it.
  cases.push_back({"link schema 3", ListBytes{}
                                        .U8(2)
                                        .Count(0)
                                        .U8(1)
                                        .Count(1)
                                        .NewClass("kShapeListLink")
                                        .U8(3)
                                        .Text16("k")
                                        .I32(1)
                                        .I32(2)
                                        .I32(3)
                                        .Text16("")
                                        .Text16("")
                                        .bytes});
  // The class is a registered one that the archive can create, so the refusal has to come from the
  // check of the object's type.
  cases.push_back(
      {"an item where a list belongs",
       ListBytes{}.U8(2).Count(1).NewClass("kCustomListItem").ItemBody("", "", "", "").bytes});
  // The archive can represent a null object, but the collection does not accept one as a member.
  // The links block after it is complete.
  cases.push_back({"null list", ListBytes{}.U8(2).Count(1).NoObject().U8(1).Count(0).bytes});
  // The count promises 40000 lists and the data ends right behind it.
  cases.push_back({"count beyond the data", ListBytes{}.U8(2).Count(40000).bytes});
  // Only schema 1 may end after the lists; from schema 2 on, the links block is required even when
  // there are no links.
  cases.push_back({"links block missing after schema 2", ListBytes{}.U8(2).Count(0).bytes});
  // The item ends after its id, with code, name and description still to come.
  cases.push_back({"item cut short", ListBytes{}
                                         .U8(2)
                                         .Count(1)
                                         .NewClass("kCustomList")
                                         .U8(1)
                                         .U8(1)
                                         .Count(1)
                                         .NewClass("kCustomListItem")
                                         .U8(1)
                                         .Text16("1")
                                         .bytes});
  return cases;
}

class CustomListCollRefusal : public ::testing::TestWithParam<BadCase> {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_P(CustomListCollRefusal, RaisesTheArchiveException) {
  kCustomListColl coll;
  // The span does not own its bytes. They belong to the test parameter, which GetParam returns by
  // reference, so they outlive the archive.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(GetParam().block)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_THROW(coll.Serialize(archive), fw::ArchiveException);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CustomListCollRefusal, ::testing::ValuesIn(BadCases()));

// Sets only the id and leaves the other texts empty, so tests that compare names or log texts
// start from blank values.
std::unique_ptr<kCustomList> ListWithId(const std::wstring& id) {
  auto list = std::make_unique<kCustomList>();
  list->id = id;
  return list;
}

TEST(CustomListColl, HasListWithIdComparesIdsExactly) {
  kCustomListColl coll;
  auto held = ListWithId(L"A1");
  held->name = L"Colours";
  held->code = L"C";
  held->description = L"Paint";
  // Ownership passes to the collection and the local pointer is null from here on, which is why
  // the self-lookup below goes through At(0).
  coll.Append(std::move(held));
  // A held list with an empty id is what lets the lookup of an empty id succeed; the collection at
  // the end of this test lacks one and answers false.
  coll.Append(ListWithId(L""));
  const struct {
    const char* name;
    std::wstring id;
    bool found;
  } cases[] = {
      {"the same id", L"A1", true},           {"another letter case", L"a1", false},
      {"a trailing blank", L"A1 ", false},    {"a leading blank", L" A1", false},
      {"two empty ids are equal", L"", true}, {"another id", L"B2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coll.HasListWithId(*ListWithId(c.id)), c.found);
  }
  // Name, code and description of a held list under another id are not found.
  auto namesake = ListWithId(L"Z9");
  namesake->name = L"Colours";
  namesake->code = L"C";
  namesake->description = L"Paint";
  EXPECT_FALSE(coll.HasListWithId(*namesake));
  // An empty collection has no match, not even for the empty id.
  EXPECT_FALSE(kCustomListColl{}.HasListWithId(*ListWithId(L"")));
  EXPECT_FALSE(kCustomListColl{}.HasListWithId(*ListWithId(L"A1")));
  // A member finds itself.
  EXPECT_TRUE(coll.HasListWithId(*coll.At(0)));
  // Without an empty id held, an empty one is not found.
  kCustomListColl named;
  named.Append(ListWithId(L"A1"));
  EXPECT_FALSE(named.HasListWithId(*ListWithId(L"")));
}

TEST(CustomListColl, HasListNamedComparesNamesExactly) {
  kCustomListColl coll;
  auto list = ListWithId(L"A");
  list->name = L"Vehicles";
  coll.Append(std::move(list));
  // The probe has an id that no held list has, so a match can come only from the name.
  const auto named = [](const std::wstring& name) {
    auto probe = ListWithId(L"other id");
    probe->name = name;
    return probe;
  };
  EXPECT_TRUE(coll.HasListNamed(*named(L"Vehicles")));
  EXPECT_FALSE(coll.HasListNamed(*named(L"vehicles")));
  EXPECT_FALSE(coll.HasListNamed(*named(L"Vehicles ")));
  // This probe shares the id A with the held list but has an empty name, so the id plays no part
  // in this lookup.
  EXPECT_FALSE(coll.HasListNamed(*ListWithId(L"A")));
}

TEST(CustomListColl, TakeHandsOverTheListAndClosesTheGap) {
  kCustomListColl coll;
  coll.Append(ListWithId(L"A"));
  coll.Append(ListWithId(L"B"));
  coll.Append(ListWithId(L"C"));
  // Ownership moves to the caller. Of A, B and C the middle one is taken, and C moves from index 2
  // to index 1.
  const std::unique_ptr<kCustomList> taken = coll.Take(1);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->id, L"B");
  ASSERT_EQ(coll.Count(), 2);
  EXPECT_EQ(coll.At(1)->id, L"C");
  // Index 2 was valid before the removal and is now one past the end. An index out of range gives
  // null and changes nothing.
  EXPECT_EQ(coll.Take(2), nullptr);
  EXPECT_EQ(coll.Take(-1), nullptr);
}

TEST(CustomList, LogTextHasOneLinePerTextAfterALineFeed) {
  auto list = ListWithId(L"L1");
  list->code = L"C";
  list->description = L"Some words";
  // The labels are padded to 13 characters so that the colons line up. An empty text still gets
  // its line, as the name does here.
  EXPECT_EQ(list->ToLogText(),
            L"\nId           : L1\nCode         : C\nName         : \nDescription  : Some "
            L"words\n");
  kCustomListItem item;
  item.itemId = L"7";
  item.itemName = L"Seven";
  // The overload for an item uses the same layout with the item's own four texts.
  EXPECT_EQ(kCustomList::ToLogText(item),
            L"\nId           : 7\nCode         : \nName         : Seven\nDescription  : \n");
}

TEST(CustomListColl, ReadingReplacesWhatTheCollectionHeld) {
  RegisterModelClasses();
  kCustomListColl coll;
  coll.Append(ListWithId(L"Old"));
  coll.Links().Append(std::make_unique<kShapeListLink>());
  // A schema 1 block has no links block, so the old link cannot disappear by being overwritten.
  // Loading has to clear the links itself.
  LoadRecord(coll, ListBytes{}.U8(1).Count(0).bytes);
  EXPECT_EQ(coll.Count(), 0);
  EXPECT_EQ(coll.Links().Count(), 0);
}

TEST(CustomListColl, RemoveAllEmptiesListsAndLinks) {
  kCustomListColl coll;
  coll.Append(ListWithId(L"A"));
  coll.Append(ListWithId(L"B"));
  coll.Links().Append(std::make_unique<kShapeListLink>());
  coll.RemoveAll();
  EXPECT_EQ(coll.Count(), 0);
  EXPECT_EQ(coll.Links().Count(), 0);
  // Asking an empty collection for an index gives null, so callers can test the pointer.
  EXPECT_EQ(coll.At(0), nullptr);
}

TEST(CustomListColl, IsReadAsAnObjectRecordByItsClassName) {
  RegisterModelClasses();
  // The class name precedes the collection's own block. The block is already in schema 2, so
  // writing the object again must give identical bytes.
  const Bytes record = ListBytes{}.NewClass("kCustomListColl").U8(2).Count(0).U8(1).Count(0).bytes;
  auto coll = test::ReadObjectRecord<kCustomListColl>(record);
  ASSERT_NE(coll, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*coll), record);
}

}  // namespace
}  // namespace model_coll_custom_lists_test
