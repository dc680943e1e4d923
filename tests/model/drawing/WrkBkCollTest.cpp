// The workbook lists: their stored blocks of each schema (the legacy array, the kind taken from
// the first drawing, newer schemas refused), insertion positions, look-ups and removal with the
// neighbour to select, and the attachment order of a kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_drawing_wrk_bk_coll_test {
namespace {

using test::ByteBuilder;
using test::Bytes;

// Holds no list of its own: each test builds the lists it needs, after the model classes have been
// registered.
class WrkBkCollTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

// Zero for kind or order leaves that property unset. The byte comparison in the writing test
// depends on this, as PlainWorkbook announces exactly one property.
std::unique_ptr<kWrkBk> Workbook(const std::wstring& guid, int kind = 0, int order = 0) {
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropGuid, guid);
  if (kind != 0) workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  if (order != 0) workbook->SetPropertyInt(kWrkBk::kPropOrder, order);
  return workbook;
}

// Gives the Guids in list order, which is independent of the order numbers.
std::vector<std::wstring> Guids(const kWrkBkColl& list) {
  std::vector<std::wstring> guids;
  for (int i = 0; i < list.Count(); ++i)
    guids.push_back(list.At(i)->Qry_Property(kWrkBk::kPropGuid));
  return guids;
}

// A workbook record after its class tag: schema 5, no scenes, one property (the Guid).
ByteBuilder& PlainWorkbook(ByteBuilder& b, std::string_view guid) {
  // The builder is handed back so that a caller can chain the class reference of the next record.
  b.U8(5).U8(1).Count(0).U32(0);  // schema, members schema, no members, last id
  return b.Count(1).U16(kWrkBk::kPropGuid).Text16(guid);
}

// A list block of the schema: the first workbook carries a drawing of scene type 10 (written
// by the workbook itself), the second is plain and refers back to the class; schema 2 adds the
// legacy array of two values.
Bytes ListBlock(int schema) {
  // Only the drawing gets scene type 10; the workbook has none itself. Any kind found on it after
  // loading must have come from the drawing.
  kWrkBk first;
  first.SetProperty(kWrkBk::kPropGuid, L"g-first");
  auto drawing = std::make_unique<kDrawing>(L"Image", kScale{});
  drawing->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  first.AppendScene(std::move(drawing));
  const Bytes firstRecord = test::WriteObjectRecord(first);

  ByteBuilder b;
  b.U8(schema).Count(2);
  b.bytes.insert(b.bytes.end(), firstRecord.begin(), firstRecord.end());
  b.U16(0x8001);  // the class of the first record
  PlainWorkbook(b, "g-second");
  // The array follows the workbooks as a count and 64-bit values, here 2 and then 16 bytes.
  if (schema == 2) b.Count(2).U64(0x1122334455667788u).U64(7);
  return b.bytes;
}

TEST_F(WrkBkCollTest, AttachmentListBlocksOfEachSchema) {
  struct Case {
    int schema;
    int firstKind;  // scene type of the first attachment after reading
  };
  // Schemas 2 and 3 take the kind of the first drawing; schema 4 is taken as read.
  const Case cases[] = {{2, 10}, {3, 10}, {4, 0}};
  for (const Case& c : cases) {
    kAttachColl list;
    // An entry that must vanish: loading replaces the contents and does not append to them. Its
    // insertion also raises the change count, which has to be back at 0 afterwards.
    list.InsertAt(Workbook(L"stale"), 0);
    test::LoadRecord(list, ListBlock(c.schema));
    EXPECT_EQ(Guids(list), (std::vector<std::wstring>{L"g-first", L"g-second"})) << c.schema;
    EXPECT_EQ(list.At(0)->Qry_PropertyInt(kWrkBk::kPropSceneType), c.firstKind) << c.schema;
    // The second workbook has no drawing to take a kind from, so it stays without one under each
    // schema. Reading the property as text shows it as empty.
    EXPECT_EQ(list.At(1)->Qry_Property(kWrkBk::kPropSceneType), L"") << c.schema;
    EXPECT_EQ(list.ChangeCount(), 0u) << "reading starts from an emptied list";
  }
}

TEST_F(WrkBkCollTest, ListsAreWrittenWithTheirSchemaAndReadBack) {
  kAttachColl attachments;
  attachments.InsertAt(Workbook(L"a"), 0);
  attachments.InsertAt(Workbook(L"b"), 1);
  const Bytes stored = test::StoreRecord(attachments);
  ByteBuilder expected;
  // The first record introduces the class by name and the second only refers back to it, so the
  // name is stored once.
  expected.U8(4).Count(2).NewClass("kWrkBk");
  PlainWorkbook(expected, "a").U16(0x8001);
  PlainWorkbook(expected, "b");
  EXPECT_EQ(stored, expected.bytes);

  kWrkBkColl plain;
  plain.InsertAt(Workbook(L"a"), 0);
  const Bytes plainStored = test::StoreRecord(plain);
  // The plain list writes schema 3 where the attachment list writes 4. Only this leading byte is
  // compared; the rest is covered by reading it back.
  EXPECT_EQ(plainStored.front(), 3);
  kWrkBkColl back;
  test::LoadRecord(back, plainStored);
  EXPECT_EQ(Guids(back), std::vector<std::wstring>{L"a"});
}

TEST_F(WrkBkCollTest, NewerSchemasAndNullWorkbooksAreRefused) {
  struct Case {
    const char* what;
    // A factory, because the rows need two different list types and each case a fresh list,
    // handled through the base type.
    std::function<std::unique_ptr<kWrkBkColl>()> make;
    Bytes bytes;
  };
  // The two schema rows are each one above what that list writes, with a count of 0, so no
  // workbook record can be the cause of the exception. The last row announces three legacy values
  // but holds the bytes of one.
  const Case cases[] = {
      {"workbook list of schema 4", [] { return std::make_unique<kWrkBkColl>(); },
       ByteBuilder().U8(4).Count(0).bytes},
      {"attachment list of schema 5", [] { return std::make_unique<kAttachColl>(); },
       ByteBuilder().U8(5).Count(0).bytes},
      {"a null workbook", [] { return std::make_unique<kAttachColl>(); },
       ByteBuilder().U8(4).Count(1).NoObject().bytes},
      {"a legacy array longer than the data", [] { return std::make_unique<kWrkBkColl>(); },
       ByteBuilder().U8(2).Count(0).Count(3).U64(1).bytes},
  };
  for (const Case& c : cases) {
    auto list = c.make();
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(c.bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(list->Serialize(archive), fw::ArchiveException) << c.what;
  }
}

TEST_F(WrkBkCollTest, InsertAtPositions) {
  struct Case {
    int position;
    std::vector<std::wstring> expected;
  };
  // Positions outside the list are clamped: -5 acts as 0, and 99 acts as 3, the end of a list of
  // three.
  const Case cases[] = {
      {-5, {L"new", L"a", L"b", L"c"}}, {0, {L"new", L"a", L"b", L"c"}},
      {1, {L"a", L"new", L"b", L"c"}},  {2, {L"a", L"b", L"new", L"c"}},
      {3, {L"a", L"b", L"c", L"new"}},  {99, {L"a", L"b", L"c", L"new"}},
  };
  for (const Case& c : cases) {
    kWrkBkColl list;
    for (const wchar_t* g : {L"a", L"b", L"c"}) list.InsertAt(Workbook(g), list.Count());
    EXPECT_TRUE(list.InsertAt(Workbook(L"new"), c.position));
    EXPECT_EQ(Guids(list), c.expected) << c.position;
    // Three insertions for the starting list plus the one under test, each raising the count by
    // one.
    EXPECT_EQ(list.ChangeCount(), 4u);
  }
}

TEST_F(WrkBkCollTest, FindByPropertyComparesExactly) {
  kWrkBkColl list;
  list.InsertAt(Workbook(L"Abc"), 0);
  list.InsertAt(Workbook(L"abc"), 1);
  list.InsertAt(Workbook(L"abc"), 2);
  kWrkBk* found = nullptr;
  ASSERT_TRUE(list.FindByProperty(kWrkBk::kPropGuid, L"abc", found));
  EXPECT_EQ(found, list.At(1)) << "the first of equal ones, case counts";
  // found still points at the second workbook from the search before, so the null expected next
  // shows that a failed search clears it.
  EXPECT_FALSE(list.FindByProperty(kWrkBk::kPropGuid, L"ABC", found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(WrkBkCollTest, RemoveByPropertyNamesTheNeighbourToSelect) {
  struct Case {
    std::vector<std::wstring> list;
    std::wstring removed;
    std::wstring neighbour;
    std::vector<std::wstring> left;
  };
  // The neighbour is the workbook that followed the removed one, or the one before it when the
  // last was removed. It is empty when nothing remains or the Guid was not found.
  const Case cases[] = {
      {{L"a", L"b", L"c"}, L"a", L"b", {L"b", L"c"}},
      {{L"a", L"b", L"c"}, L"b", L"c", {L"a", L"c"}},
      {{L"a", L"b", L"c"}, L"c", L"b", {L"a", L"b"}},
      {{L"a"}, L"a", L"", {}},
      {{L"a", L"b"}, L"x", L"", {L"a", L"b"}},
  };
  for (const Case& c : cases) {
    kWrkBkColl list;
    for (const std::wstring& g : c.list) list.InsertAt(Workbook(g), list.Count());
    // Taken after filling, since the insertions raise the count too.
    const std::uint32_t before = list.ChangeCount();
    // Preset to a text no row expects, so the empty results must be written by the call.
    std::wstring neighbour = L"previous";
    // The removed workbook is handed over to the caller, so its Guid can still be read after it
    // has left the list.
    std::unique_ptr<kWrkBk> removed =
        list.RemoveByProperty(kWrkBk::kPropGuid, c.removed, neighbour);
    // Derived from the row: a shorter remaining list means the Guid was there. For "x" both lists
    // have two entries, so a null result is expected.
    const bool present = c.left.size() < c.list.size();
    ASSERT_EQ(removed != nullptr, present) << c.removed;
    if (removed) {
      EXPECT_EQ(removed->Qry_Property(kWrkBk::kPropGuid), c.removed);
    }
    EXPECT_EQ(neighbour, c.neighbour) << c.removed;
    EXPECT_EQ(Guids(list), c.left) << c.removed;
    EXPECT_EQ(list.ChangeCount(), before + 1) << "raised found or not";
  }
}

TEST_F(WrkBkCollTest, AttachmentOrderOfAKind) {
  // An order of 0 stands for an attachment without a number, as in Workbook.
  struct Entry {
    std::wstring guid;
    int kind;
    int order;
  };
  struct Case {
    const char* what;
    std::vector<Entry> list;
    std::vector<std::wstring> expected;
  };
  // Guids compare by character code, so "B" comes before "a" and "b". In the run from 900000,
  // second-free gets 900001 and ties with high; the Guid decides, h before s. The seven-digit row
  // shows that numbers compare by value, as "1234567" would precede "3" as text.
  const Case cases[] = {
      {"numbered ones by number, then the unnumbered in list order",
       {{L"u1", 10, 0}, {L"two", 10, 2}, {L"u2", 10, 0}, {L"one", 10, 1}},
       {L"one", L"two", L"u1", L"u2"}},
      {"other kinds and empty Guids are left out",
       {{L"img", 10, 1}, {L"file", 11, 1}, {L"", 10, 2}, {L"none", 0, 3}},
       {L"img"}},
      {"equal numbers by Guid, case counts",
       {{L"b", 10, 5}, {L"B", 10, 5}, {L"a", 10, 5}},
       {L"B", L"a", L"b"}},
      {"equal keys keep list order", {{L"same", 10, 4}, {L"same", 10, 4}}, {L"same", L"same"}},
      // Unnumbered ones count from 900000, so a number above that sorts among them.
      {"numbers meet the unnumbered run",
       {{L"first-free", 10, 0}, {L"second-free", 10, 0}, {L"high", 10, 900001}},
       {L"first-free", L"high", L"second-free"}},
      {"a number of seven digits keeps its Guid whole",
       {{L"big", 10, 1234567}, {L"small", 10, 3}},
       {L"small", L"big"}},
  };
  for (const Case& c : cases) {
    kWrkBkColl list;
    for (const Entry& e : c.list) list.InsertAt(Workbook(e.guid, e.kind, e.order), list.Count());
    // The leftover entry must be gone afterwards: the query replaces the contents of the vector.
    std::vector<std::wstring> out{L"stale"};
    list.Qry_PropertyValues(10, out);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST_F(WrkBkCollTest, DeleteContentsEmptiesTheListAndTheEmbeddedWorkbook) {
  kAttachColl list;
  list.InsertAt(Workbook(L"a"), 0);
  // The embedded workbook is held apart from the list entries, so emptying it needs a check of its
  // own.
  list.Embedded().AppendScene(std::make_unique<kDrawing>(L"Embedded", kScale{}));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  // The insertion had raised the count, so emptying the list sets it back to 0 and does not count
  // as a further change.
  EXPECT_EQ(list.ChangeCount(), 0u);
  EXPECT_EQ(list.Embedded().Scenes().GetCount(), 0u);
}

}  // namespace
}  // namespace model_drawing_wrk_bk_coll_test
