// Shape collections: ids and z-order operations, copies, walks, the members record and the
// compressed collection record with its held block.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/drawing/Drawing.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/geom/Matrix.h"
#include "model/shape/Shape.h"
#include "model/coll/ShapeColl.h"
#include "model/coll/ShapeManager.h"
#include "resources/StringIds.h"
#include "support/OutsideTool.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"
#include "model/style/StyleRecordBytes.h"

namespace model_coll_shape_coll_test {
namespace {

using styletest::Bytes;

// A shape whose record is its id and a tag, with settable answers to the queries the collection
// asks of its members.
class kTestShape : public kShape {
  FW_DECLARE_SERIAL(kTestShape)

 public:
  // The archive creates the object by its class first and fills it through Serialize afterwards,
  // which takes a constructor without arguments.
  kTestShape() = default;
  explicit kTestShape(std::int32_t tagValue) : tag(tagValue) {}

  // One body serves loading and storing. The record is two 32-bit integers with nothing from the
  // base class, and RawMembers lays out the same eight bytes by hand, so both have to change
  // together.
  void Serialize(fw::Archive& archive) override {
    ArchiveSerializeInt(Id, archive);
    ArchiveSerializeInt(tag, archive);
  }
  bool Qry_IsStreetPart() const override { return streetPart; }
  LRect Qry_BoundRect() const override { return bound; }
  // Grows the bound by the flag on each side, with top above bottom. A flag of 2 turns {10, 50,
  // 20, 40} into {8, 52, 22, 38}, which shows that the collection passes the flag on.
  LRect Qry_ExtentRect(SDC*, int flag) const override {
    return LRect{bound.left - flag, bound.top + flag, bound.right + flag, bound.bottom - flag};
  }
  double Qry_Distance(const SPoint&) const override { return distance; }
  // Agrees only to argument 7, so a test can tell whether the caller's argument reached the
  // member.
  bool Qry_AttribTarget(const event_shapeAttrib&, int argument) const override {
    return target && argument == 7;
  }
  // Counts the calls and moves nothing, so tests can check that a member was transformed exactly
  // once.
  void Transform(const kMatrix&) override { ++transforms; }
  // The id is left out on purpose of the copied fields, so the copying collection has to assign
  // it. A null result stands for a shape that cannot be copied.
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    if (uncopyable) return nullptr;
    auto copy = std::make_unique<kTestShape>(tag);
    copy->streetPart = streetPart;
    copy->bound = bound;
    copy->distance = distance;
    copy->transforms = transforms;
    return copy;
  }

  std::int32_t tag = 0;
  bool streetPart = false;
  bool target = true;
  bool uncopyable = false;
  LRect bound;
  double distance = 0.0;
  int transforms = 0;
};

FW_IMPLEMENT_SERIAL(kTestShape, kShape, 1)

class ShapeCollTest : public ::testing::Test {
 protected:
  // Lets the archive create test shapes from the class name in a record. Without this the
  // hand-made lists could not be loaded.
  void SetUp() override { fw::RegisterRuntimeClass(kTestShape::classkTestShape); }
};

// An unchecked cast, valid only for members known to be test shapes; the tests that add a plain
// shape do not use it on that one.
kTestShape* AsTest(const std::unique_ptr<kShape>& shape) {
  return static_cast<kTestShape*>(shape.get());
}

std::vector<std::int32_t> Ids(const kShapeColl& coll) {
  std::vector<std::int32_t> ids;
  for (const auto& member : coll.Members()) ids.push_back(member->Qry_Id());
  return ids;
}

std::vector<std::int32_t> Tags(const kShapeColl& coll) {
  std::vector<std::int32_t> tags;
  for (const auto& member : coll.Members()) tags.push_back(AsTest(member)->tag);
  return tags;
}

// A collection whose members have the ids given, in order, each tagged with ten times its id.
void Fill(kShapeColl& coll, const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) {
    auto shape = std::make_unique<kTestShape>(id * 10);
    shape->SetId(id);
    // Position 0 appends, so the members stand in the order of the ids given. A null answer means
    // the collection took the shape; a refusal would hand it back.
    EXPECT_EQ(coll.InsertKeepingId(std::move(shape), 0), nullptr);
  }
}

kTestShape* Member(const kShapeColl& coll, std::int32_t id) {
  kShape* shape = nullptr;
  EXPECT_TRUE(coll.Lookup(id, shape)) << id;
  return static_cast<kTestShape*>(shape);
}

using styletest::Load;
using styletest::RecordBytes;
using styletest::Store;

// A class reference on the class's first appearance (index 1), a back-reference to it later.
RecordBytes& ClassTag(RecordBytes& out, bool first, std::string_view name) {
  // The value 0x8001 is right only where this class is the first thing the archive numbered, as in
  // a list serialized on its own.
  return first ? out.NewClass(name) : out.U16(0x8001);
}

// The object list and last id of test shapes (id i, tag 10 * i for i = 1..count), as the archive
// rules lay them out.
Bytes RawMembers(std::uint16_t count, std::uint32_t lastId) {
  // For a count of 2 this gives the count, the class name with 1 and 10, a back-reference with 2
  // and 20, and the last id. The last id is passed separately so that it can lie above the highest
  // member id.
  RecordBytes raw;
  raw.U16(count);
  for (std::uint32_t i = 1; i <= count; ++i) ClassTag(raw, i == 1, "kTestShape").U32(i).U32(i * 10);
  return raw.U32(lastId).bytes;
}

// The head is taken by value and extended, so the caller's block is untouched when it passes a
// named one.
Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The buffer starts at zlib's worst-case size and is cut to what was written. The default level is
// used, and the fixtures match a saved collection byte for byte only while the collection
// compresses in the same way.
Bytes Deflate(const Bytes& raw) {
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  EXPECT_EQ(compress(out.data(), &size, raw.data(), raw.size()), Z_OK);
  out.resize(size);
  return out;
}

// A zlib stream that needs a preset dictionary to inflate.
Bytes DeflateWithDictionary(const Bytes& raw, const Bytes& dictionary) {
  // The dictionary has to be set after the initialisation and before the first call of deflate.
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
  EXPECT_EQ(deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size())),
            Z_OK);
  // A stream with a preset dictionary carries the dictionary's checksum in its header, and the
  // spare bytes leave room for it.
  Bytes out(compressBound(raw.size()) + 16);
  // The cast only satisfies zlib's non-const input pointer; deflate reads the data and does not
  // change it.
  stream.next_in = const_cast<Bytef*>(raw.data());
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // With the whole input and enough output available, one call finishes the stream, so no loop is
  // needed.
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Schema 2 record: raw size, stored size, data.
Bytes CollectionRecord(std::uint32_t raw, std::uint32_t stored, const Bytes& data) {
  // The header is nine bytes, one for the schema and four for each size. The sizes are arguments
  // and not taken from the data, so that the damage cases can state wrong ones.
  return Concat(RecordBytes{}.U8(2).U32(raw).U32(stored).bytes, data);
}

// ---- ids and list operations ----

TEST_F(ShapeCollTest, AddingGivesNextIdAndKeepsOrder) {
  kShapeColl coll;
  // The last id is the highest one handed out, so the next shape gets 42 although the collection
  // is empty.
  coll.SetLastId(41);
  EXPECT_EQ(coll.AddTail(std::make_unique<kTestShape>(1)), 42);
  EXPECT_EQ(coll.Qry_LastId(), 42u);
  EXPECT_EQ(coll.AddHead(std::make_unique<kTestShape>(2)), 43);
  // The neighbours are given by id, not by position. The order goes from 43, 42 to 43, 44, 42 here
  // and to 43, 45, 44, 42 with the next call.
  EXPECT_EQ(coll.AddBefore(std::make_unique<kTestShape>(3), 42), 44);
  EXPECT_EQ(coll.AddAfter(std::make_unique<kTestShape>(4), 43), 45);
  // No member has the id 999. The shape is not refused; it gets the next id and goes to the end,
  // for both AddAfter and AddBefore.
  EXPECT_EQ(coll.AddAfter(std::make_unique<kTestShape>(5), 999), 46);
  EXPECT_EQ(coll.AddBefore(std::make_unique<kTestShape>(6), 999), 47);
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{43, 45, 44, 42, 46, 47}));
  EXPECT_EQ(Tags(coll), (std::vector<std::int32_t>{2, 4, 3, 1, 5, 6}));
  EXPECT_EQ(coll.Qry_LastId(), 47u);
}

TEST_F(ShapeCollTest, InsertKeepingIdRaisesLastIdAndRefusesDuplicatesAtAPosition) {
  kShapeColl coll;
  Fill(coll, {1, 2});
  auto shape = std::make_unique<kTestShape>(7);
  shape->SetId(100);
  // Positions count from 1, so position 2 puts the shape in front of the old second member. Its id
  // of 100 is above the last id and raises it, so later ids cannot collide with it.
  EXPECT_EQ(coll.InsertKeepingId(std::move(shape), 2), nullptr);
  EXPECT_EQ(coll.Qry_LastId(), 100u);
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{1, 100, 2}));

  // Position 0 appends even a duplicate id.
  auto duplicate = std::make_unique<kTestShape>(8);
  duplicate->SetId(1);
  EXPECT_EQ(coll.InsertKeepingId(std::move(duplicate), 0), nullptr);
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{1, 100, 2, 1}));

  // A non-zero position refuses it and hands it back.
  auto refused = std::make_unique<kTestShape>(9);
  refused->SetId(2);
  // The id 2 is already held. The same object comes back with its tag 9, so the caller owns it
  // again and the collection is unchanged.
  auto back = coll.InsertKeepingId(std::move(refused), 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<kTestShape*>(back.get())->tag, 9);
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{1, 100, 2, 1}));
}

TEST_F(ShapeCollTest, MoveToTailAndHeadReportTheNextNonStreetMember) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> streetParts;
    std::int32_t moved;
    bool toTail;
    std::int32_t reported;
    std::vector<std::int32_t> order;
  };
  // The reported id is that of the first member behind the moved one in the old order that is no
  // street part, or 0. Moving 1 out of 1, 2, 3, 4 with 2 and 3 as street parts reports 4.
  const Case cases[] = {
      {"last member", {1, 2, 3}, {}, 3, true, 0, {1, 2, 3}},
      {"followed only by street parts", {1, 2, 3, 4}, {3, 4}, 2, true, 0, {1, 3, 4, 2}},
      {"street parts skipped", {1, 2, 3, 4}, {2, 3}, 1, true, 4, {2, 3, 4, 1}},
      {"next member", {1, 2, 3}, {}, 2, false, 3, {2, 1, 3}},
      {"absent id", {1, 2}, {}, 9, true, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeColl coll;
    Fill(coll, c.ids);
    for (std::int32_t id : c.streetParts) Member(coll, id)->streetPart = true;
    // Starts at a value that no row expects, so a call that leaves it unset is noticed, also where
    // 0 is the answer.
    std::int32_t next = -1;
    const std::int32_t answer =
        c.toTail ? coll.MoveToTail(c.moved, next) : coll.MoveToHead(c.moved, next);
    EXPECT_EQ(answer, c.reported);
    EXPECT_EQ(next, c.reported);
    EXPECT_EQ(Ids(coll), c.order);
  }
}

TEST_F(ShapeCollTest, RemovingAndMovingMembers) {
  kShapeColl coll;
  Fill(coll, {1, 2, 3, 4});
  EXPECT_TRUE(coll.MoveBefore(4, 2));
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{1, 4, 2, 3}));
  // The neighbour 0 stands for the end of the list, so member 1 goes from the front to the tail.
  EXPECT_TRUE(coll.MoveBefore(1, 0));
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{4, 2, 3, 1}));
  // The member to be moved has to exist; 9 does not, so the answer is false.
  EXPECT_FALSE(coll.MoveBefore(9, 1));

  std::int32_t next = -1;
  auto removed = coll.RemoveReportingNext(2, next);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->Qry_Id(), 2);
  EXPECT_EQ(next, 3);
  // A failed removal also resets the reported id, which still held 3 from the call before.
  EXPECT_EQ(coll.RemoveReportingNext(2, next), nullptr);
  EXPECT_EQ(next, 0);

  auto three = coll.Remove(3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(AsTest(three)->tag, 30);
  EXPECT_EQ(coll.Remove(3), nullptr);
  EXPECT_FALSE(coll.Contains(3));
  EXPECT_TRUE(coll.Contains(4));

  // DetachAll appends to the vector and keeps what is there, so the shape removed earlier stays at
  // index 0 and members 4 and 1 follow in list order.
  std::vector<std::unique_ptr<kShape>> detached;
  detached.push_back(std::move(removed));
  coll.DetachAll(detached);
  ASSERT_EQ(detached.size(), 3u);
  EXPECT_EQ(detached[1]->Qry_Id(), 4);
  EXPECT_EQ(detached[2]->Qry_Id(), 1);
  EXPECT_TRUE(coll.IsEmpty());
  // Emptying the collection keeps the last id, so ids already handed out are not used again.
  EXPECT_EQ(coll.Qry_LastId(), 4u);

  // Inserting 5 raises the last id from 4 to 5, and DeleteAll then keeps it in the same way as
  // DetachAll.
  Fill(coll, {5});
  coll.DeleteAll();
  EXPECT_TRUE(coll.IsEmpty());
  EXPECT_EQ(coll.Qry_LastId(), 5u);
}

// ---- copies ----

TEST_F(ShapeCollTest, AssignCopiesMembersWithTheirIds) {
  kShapeColl source;
  Fill(source, {3, 9, 5});
  // Member 5 answers null when cloned and is left out of the copy; the remaining members keep
  // their order.
  Member(source, 5)->uncopyable = true;
  // Lowers the last id below the member ids on purpose. The copy must then take 9 from its
  // members, not the 4 of the source.
  source.SetLastId(4);

  kShapeColl copy;
  Fill(copy, {1});
  copy.Assign(source);
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(Tags(copy), (std::vector<std::int32_t>{30, 90}));
  // The copies are separate objects, so the two collections never own the same shape.
  EXPECT_NE(copy.Members()[0].get(), source.Members()[0].get());
  EXPECT_EQ(copy.Qry_LastId(), 9u);  // the largest copied id beats the source's last id

  // Here the source's 50 is above the highest copied id of 9 and wins. The copy's last id is the
  // larger of the two.
  source.SetLastId(50);
  copy.DeepAssign(source);
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(copy.Qry_LastId(), 50u);

  // Assigning a collection to itself must not clear the members before they are copied.
  copy.Assign(copy);
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(copy.Qry_LastId(), 50u);
}

TEST_F(ShapeCollTest, AssignTransformedFillsTheSecondCollectionWithNewIds) {
  kShapeColl source;
  Fill(source, {4, 6});
  kShapeColl second;
  // The second collection numbers its shapes from its own last id, giving 11 and 12, while the
  // first copy keeps 4 and 6 from the source.
  second.SetLastId(10);
  kShapeColl copy;
  const kMatrix matrix;
  copy.AssignTransformed(source, nullptr, matrix, &second);
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{4, 6}));
  EXPECT_EQ(Ids(second), (std::vector<std::int32_t>{11, 12}));
  // The counts show one transformation per copy. The shapes in the second collection do not
  // receive the matrix twice, and the source shapes do not receive it at all.
  for (const auto& member : copy.Members()) EXPECT_EQ(AsTest(member)->transforms, 1);
  for (const auto& member : second.Members()) EXPECT_EQ(AsTest(member)->transforms, 1);
  for (const auto& member : source.Members()) EXPECT_EQ(AsTest(member)->transforms, 0);

  copy.TransformAll(matrix);
  for (const auto& member : copy.Members()) EXPECT_EQ(AsTest(member)->transforms, 2);
}

// ---- walks and queries ----

TEST_F(ShapeCollTest, RectsUniteNonEmptyMembers) {
  kShapeColl coll;
  // Starts with other values to show that the call sets the rectangle itself: an empty collection
  // resets it.
  LRect rect{1, 1, 1, 1};
  coll.Qry_BoundRect(rect);
  EXPECT_EQ(rect, LRect{});

  // Member 2 keeps its empty default bound. The union of the other two takes the smaller left of
  // 10 and -5, the larger top of 50 and 30, the larger right of 20 and 15 and the lower bottom of
  // 40 and -8.
  Fill(coll, {1, 2, 3});
  Member(coll, 1)->bound = LRect{10, 50, 20, 40};
  Member(coll, 3)->bound = LRect{-5, 30, 15, -8};
  coll.Qry_BoundRect(rect);
  EXPECT_EQ(rect, (LRect{-5, 50, 20, -8}));
  coll.Qry_ExtentRect(rect, nullptr, 2);
  // The union of the two grown rectangles is the earlier result widened by 2 on each side.
  EXPECT_EQ(rect, (LRect{-7, 52, 22, -10}));
}

TEST_F(ShapeCollTest, DistancesAndHits) {
  kShapeColl coll;
  const SPoint point(3, 4);
  // Without members the answer is the largest double, so a comparison with a tolerance fails
  // without a special case.
  EXPECT_EQ(coll.MinDistance(point), 1.7976931348623157e308);
  EXPECT_FALSE(coll.AnyHitOutline(point, 100.0));

  Fill(coll, {1, 2, 3});
  Member(coll, 1)->distance = 8.0;
  Member(coll, 2)->distance = 2.5;
  Member(coll, 3)->distance = 6.0;
  EXPECT_EQ(coll.MinDistance(point), 2.5);
  EXPECT_TRUE(coll.AnyHitOutline(point, 2.6));
  EXPECT_FALSE(coll.AnyHitOutline(point, 2.5));  // strictly within the tolerance
}

TEST_F(ShapeCollTest, CollectMembers) {
  kShapeColl coll;
  Fill(coll, {1, 2});
  // A plain shape joins two test shapes and gets id 3, so a search by class has something to tell
  // apart.
  coll.AddTail(std::make_unique<kShape>());
  // The null entry shows that CollectAll appends: one old entry and three members make four, with
  // the last member at index 3.
  std::vector<kShape*> all{nullptr};
  coll.CollectAll(all);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3]->Qry_Id(), 3);
  std::vector<kShape*> ofClass;
  // Members of derived classes count as well, so asking for the base class gives all three while
  // asking for the test class gives two.
  coll.CollectOfClass(kShape::StaticClass(), ofClass);
  EXPECT_EQ(ofClass.size(), 3u);
  ofClass.clear();
  coll.CollectOfClass(kTestShape::StaticClass(), ofClass);
  ASSERT_EQ(ofClass.size(), 2u);
  EXPECT_EQ(ofClass[1]->Qry_Id(), 2);
}

TEST_F(ShapeCollTest, FindNearestTakesTheTopmostOfTheClosestTargets) {
  struct Case {
    const char* name;
    std::vector<double> distances;  // bottom to top
    std::vector<bool> targets;
    int argument;
    std::int32_t expected;  // 0: none
  };
  const double kMax = std::numeric_limits<double>::max();
  // Ids follow the order of adding, so the expected id is the index plus 1. In the tie of 1.0 and
  // 1.0 the upper shape, id 2, wins. The row with argument 6 finds nothing because the test shape
  // agrees only to 7.
  const Case cases[] = {
      {"closest wins", {5.0, 1.0, 3.0}, {true, true, true}, 7, 2},
      {"tie keeps the topmost", {1.0, 1.0, 3.0}, {true, true, true}, 7, 2},
      {"non-targets skipped", {1.0, 4.0, 3.0}, {false, true, true}, 7, 3},
      {"argument passed through", {1.0}, {true}, 6, 0},
      {"largest double never chosen", {kMax, kMax}, {true, true}, 7, 0},
      {"empty", {}, {}, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    for (std::size_t i = 0; i < c.distances.size(); ++i) {
      auto shape = std::make_unique<kTestShape>();
      shape->distance = c.distances[i];
      shape->target = c.targets[i];
      manager.AddTail(std::move(shape));
    }
    // The contents of the event do not matter here, because the test shape ignores it when asked
    // whether it is a target.
    event_shapeAttrib event(std::unique_ptr<kParentResources>(), L"cmd", L"key", L"", L"", 0, 0,
                            nullptr);
    kShape* nearest = manager.FindNearest(event, c.argument);
    EXPECT_EQ(nearest ? nearest->Qry_Id() : 0, c.expected);
  }
}

// ---- the members record and memory blocks ----

TEST_F(ShapeCollTest, MemoryBlockHoldsTheMembersRecord) {
  kShapeColl coll;
  Fill(coll, {1, 2});
  coll.SetLastId(2);
  auto block = coll.StoreToMemory();
  ASSERT_NE(block, nullptr);
  // The block is a schema byte of 1 followed by the plain object list and the last id, with no
  // sizes and no compression.
  EXPECT_EQ(*block, Concat({1}, RawMembers(2, 2)));

  kShapeColl copy;
  Fill(copy, {7});
  // A null block is ignored, so the member with id 7 is still there afterwards.
  copy.LoadFromMemory(nullptr);
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{7}));
  // Loading replaces the members and takes the last id from the block, even though 2 is lower than
  // the 7 held before.
  copy.LoadFromMemory(block.get());
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Tags(copy), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(copy.Qry_LastId(), 2u);
}

TEST_F(ShapeCollTest, MembersRecordRefusesNewerSchemaAndNullMembers) {
  kShapeColl coll;
  // The list behind the schema byte is well formed, so only the schema 2 can cause the refusal.
  const Bytes newer = Concat({2}, RawMembers(1, 1));
  EXPECT_THROW(coll.LoadFromMemory(&newer), fw::ArchiveException);

  // One member is announced and its object tag is 0, which the archive reads as null. The
  // collection refuses it, so code that walks the members need not expect null.
  const Bytes nullMember = RecordBytes{}.U8(1).U16(1).U16(0).U32(0).bytes;
  EXPECT_THROW(coll.LoadFromMemory(&nullMember), fw::ArchiveException);
}

// ---- the compressed collection record ----

TEST_F(ShapeCollTest, InlineLayerFixtureLoadsAndSavesBackIdentically) {
  // Two members do not shrink under compression: equal sizes, the list inline.
  const Bytes raw = RawMembers(2, 2);
  // A precondition of the fixture: the inline form is chosen only when compression gains nothing.
  // If a changed record broke this, the test would fail here and not with a confusing difference
  // in bytes.
  ASSERT_GE(Deflate(raw).size(), raw.size());
  Bytes fixture = CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                   static_cast<std::uint32_t>(raw.size()), raw);
  kShapeColl coll;
  Load(coll, fixture);
  EXPECT_FALSE(coll.HoldsBlock());
  EXPECT_EQ(Ids(coll), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Tags(coll), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(coll.Qry_LastId(), 2u);
  EXPECT_EQ(Store(coll), fixture);
}

TEST_F(ShapeCollTest, CompressedLayerFixtureStaysCompressedUntilInflated) {
  const Bytes raw = RawMembers(40, 40);
  const Bytes packed = Deflate(raw);
  // The opposite precondition: 40 similar members shrink, so the record holds a compressed block.
  ASSERT_LT(packed.size(), raw.size());
  const Bytes fixture = CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                         static_cast<std::uint32_t>(packed.size()), packed);
  kShapeColl coll;
  Load(coll, fixture);
  EXPECT_TRUE(coll.HoldsBlock());
  // A held block does not count as members, so IsEmpty alone does not tell whether there is
  // content. HoldsBlock has to be asked as well.
  EXPECT_TRUE(coll.IsEmpty());
  EXPECT_EQ(coll.Qry_RawSize(), raw.size());
  EXPECT_EQ(coll.Qry_StoredSize(), packed.size());
  // Never visited: the block is written back as it was.
  EXPECT_EQ(Store(coll), fixture);

  // The block is exchanged for the members: from here on the collection holds no block, and saving
  // has to compress the list again.
  coll.EnsureInflated();
  EXPECT_FALSE(coll.HoldsBlock());
  ASSERT_EQ(coll.GetCount(), 40u);
  EXPECT_EQ(coll.Members()[39]->Qry_Id(), 40);
  EXPECT_EQ(AsTest(coll.Members()[39])->tag, 400);
  EXPECT_EQ(coll.Qry_LastId(), 40u);
  coll.EnsureInflated();  // once only
  EXPECT_EQ(coll.GetCount(), 40u);
  // Compressed again by us with the same library and level.
  EXPECT_EQ(Store(coll), fixture);
}

// Plain shapes as the shape record lays them out (schema 5, no flags, no properties, a style
// head of line weight 20 without nodes), in an object list with the last id.
Bytes RawPlainShapes(std::uint16_t count) {
  // The last id equals the count because the ids run from 1 to the count without gaps.
  RecordBytes raw;
  raw.U16(count);
  for (std::uint32_t i = 1; i <= count; ++i) {
    ClassTag(raw, i == 1, "kShape").U8(5).U32(i).U8(0).U16(0);  // no flag word, no properties
    raw.U8(2).U16(20).Base(0, 0);                               // style head without nodes
  }
  return raw.U32(count).bytes;
}

TEST_F(ShapeCollTest, LayerFixturesOfPlainShapesSaveBackIdentically) {
  struct Case {
    const char* name;
    std::uint16_t count;
    bool compressed;
  };
  const Case cases[] = {{"inline", 1, false},
                        {"compressed", 50, true},
                        // Raw bytes many times the archive's buffer and the inflate window.
                        {"compressed, large", 5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes raw = RawPlainShapes(c.count);
    const auto rawSize = static_cast<std::uint32_t>(raw.size());
    const Bytes packed = Deflate(raw);
    // Checks that zlib agrees with the row, since the row decides which form of fixture is built
    // below.
    ASSERT_EQ(packed.size() < raw.size(), c.compressed);
    const Bytes fixture =
        c.compressed ? CollectionRecord(rawSize, static_cast<std::uint32_t>(packed.size()), packed)
                     : CollectionRecord(rawSize, rawSize, raw);
    kShapeColl coll;
    Load(coll, fixture);
    EXPECT_EQ(coll.HoldsBlock(), c.compressed);
    // Called for the inline row as well, where no block is held and the call changes nothing.
    coll.EnsureInflated();
    ASSERT_EQ(coll.GetCount(), c.count);
    EXPECT_EQ(coll.Members().back()->Qry_Id(), c.count);
    EXPECT_EQ(coll.Members().back()->GetStyle().LineWeightLu, 20);
    EXPECT_EQ(Store(coll), fixture);
  }
}

TEST_F(ShapeCollTest, InlineListSharesTheEnclosingArchivesClassReferences) {
  // The raw size counts the list serialised on its own (with the class name); inline in an
  // archive that already named the class, the list is shorter than that.
  kTestShape first(5);
  // The shape written before the collection makes kTestShape class number 1 of the shared archive,
  // so the list behind it needs no class name.
  kShapeColl coll;
  Fill(coll, {1, 2});
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&first);
    coll.Serialize(archive);
    // The archive is closed and leaves its scope before the stream is read, so that no bytes are
    // still waiting in its buffer.
    archive.Close();
  }
  const Bytes& bytes = stream.Data();
  const Bytes raw = RawMembers(2, 2);
  RecordBytes inlineList;
  // Both members use the back-reference 0x8001, also the first one, where a list on its own would
  // spell out the class name.
  inlineList.U16(2).U16(0x8001).U32(1).U32(10).U16(0x8001).U32(2).U32(20).U32(2);
  const Bytes tail = Concat(CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                             static_cast<std::uint32_t>(raw.size()), {}),
                            inlineList.bytes);
  // Has to hold before the subtraction from the end iterator, which would otherwise leave the
  // block.
  ASSERT_GE(bytes.size(), tail.size());
  // Only the end is compared, because the bytes before it belong to the single shape.
  EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);

  fw::SpanArchiveStream in(bytes);
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  // The objects have to be read in the order in which they were written. Reading this shape first
  // gives the class its number again, and the list refers to that number.
  auto object = archive.ReadObjectAs<kShape>();
  ASSERT_NE(object, nullptr);
  kShapeColl loaded;
  loaded.Serialize(archive);
  EXPECT_EQ(Tags(loaded), (std::vector<std::int32_t>{10, 20}));
}

TEST_F(ShapeCollTest, OldAndEmptyRecords) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<std::int32_t> ids;
    std::uint32_t lastId;
  };
  // Schema 1 has no size fields; the list follows the schema byte directly. Its last id of 5 is
  // above its members and replaces the 9 held before.
  const Bytes schema1 = Concat({1}, RawMembers(2, 5));
  const Bytes empty = CollectionRecord(0, 0, {});
  // A stored size of 0 ends the record even though the raw size says 30.
  const Bytes storedZero = CollectionRecord(30, 0, {});
  const Case cases[] = {
      {"schema 1 inline list", schema1, {1, 2}, 5},
      // Nothing follows: the members go, the last id stays.
      {"both sizes 0", empty, {}, 9},
      {"stored size 0", storedZero, {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeColl coll;
    // Gives the collection a member and the last id 9, so the rows can show what a load removes
    // and what it keeps.
    Fill(coll, {9});
    Load(coll, c.bytes);
    EXPECT_FALSE(coll.HoldsBlock());
    EXPECT_EQ(Ids(coll), c.ids);
    EXPECT_EQ(coll.Qry_LastId(), c.lastId);
  }
}

TEST_F(ShapeCollTest, EmptyCollectionIsStoredInline) {
  kShapeColl coll;
  // The six bytes are the two-byte count and the four-byte last id, both 0. A new empty collection
  // is therefore saved as a list and not with two sizes of 0.
  Bytes expected = CollectionRecord(6, 6, RawMembers(0, 0));
  EXPECT_EQ(Store(coll), expected);
}

TEST_F(ShapeCollTest, DamagedOrImplausibleBlocksFailTheLoad) {
  const Bytes raw = RawMembers(40, 40);
  const Bytes packed = Deflate(raw);
  const auto rawSize = static_cast<std::uint32_t>(raw.size());
  const auto storedSize = static_cast<std::uint32_t>(packed.size());
  Bytes flipped = packed;
  // Changes bits in the middle of the compressed data and leaves both sizes and the trailing
  // checksum alone.
  flipped[flipped.size() / 2] ^= 0x5A;
  Bytes badChecksum = packed;
  // The last byte belongs to the Adler-32 checksum that ends a zlib stream, so the data itself
  // still inflates completely.
  badChecksum.back() ^= 1;
  Bytes garbage(packed.size(), 0xAB);
  const Bytes withDictionary = DeflateWithDictionary(raw, RawMembers(2, 2));
  // A list that cannot be read (an unknown class) in a block whose checksum is wrong: the
  // damage is found all the same.
  RecordBytes unknownList;
  ClassTag(unknownList.U16(1), true, "kNoSuch");
  Bytes unknownRaw = unknownList.bytes;
  // The run of zeros makes the short list compressible, so that the block ends up smaller than its
  // raw size.
  unknownRaw.insert(unknownRaw.end(), 40, 0);
  Bytes unknownBadChecksum = Deflate(unknownRaw);
  unknownBadChecksum.back() ^= 1;

  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The sizes have to match exactly: one byte more or less than the real raw size is refused, as
  // is a stored size that reaches past the data.
  const Case cases[] = {
      {"flipped data byte", CollectionRecord(rawSize, storedSize, flipped)},
      {"wrong checksum", CollectionRecord(rawSize, storedSize, badChecksum)},
      {"not a zlib stream", CollectionRecord(rawSize, storedSize, garbage)},
      {"raw size too large", CollectionRecord(rawSize + 1, storedSize, packed)},
      {"raw size too small", CollectionRecord(rawSize - 1, storedSize, packed)},
      {"raw size 0", CollectionRecord(0, storedSize, packed)},
      {"stored size past the end", CollectionRecord(rawSize, storedSize + 1, packed)},
      {"stored size over the maximum", CollectionRecord(rawSize, 0x40000001u, packed)},
      {"raw size over the maximum", CollectionRecord(0xFFFFFFF0u, storedSize, packed)},
      {"truncated sizes", Bytes{2, 1, 0, 0}},
      {"unreadable members, wrong checksum",
       CollectionRecord(static_cast<std::uint32_t>(unknownRaw.size()),
                        static_cast<std::uint32_t>(unknownBadChecksum.size()), unknownBadChecksum)},
      {"needs a preset dictionary",
       CollectionRecord(rawSize, static_cast<std::uint32_t>(withDictionary.size()),
                        withDictionary)},
      {"newer schema", CollectionRecord(rawSize, storedSize, packed)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Bytes bytes = c.bytes;
    // The last row is a valid record until its schema byte is replaced by 3 here. That row has to
    // stay the last one in the table.
    if (i + 1 == std::size(cases)) bytes[0] = 3;
    kShapeColl coll;
    Fill(coll, {9});
    EXPECT_THROW(Load(coll, bytes), fw::ArchiveException);
    EXPECT_FALSE(coll.HoldsBlock());
    // A failed load does not bring back the old contents: member 9 is gone, and no part of the
    // damaged block is kept.
    EXPECT_TRUE(coll.IsEmpty());
  }
}

TEST_F(ShapeCollTest, HeldBlockIsDeletedAndCopiedLikeMembers) {
  // 40 members, last id 45 (ids were handed out and deleted before the save).
  const Bytes raw = RawMembers(40, 45);
  const Bytes packed = Deflate(raw);
  const Bytes fixture = CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                         static_cast<std::uint32_t>(packed.size()), packed);
  {
    SCOPED_TRACE("deleting every member");
    kShapeColl coll;
    Load(coll, fixture);
    // Called while the block is still held. The block has to go as well, or the next save would
    // write the deleted members back.
    coll.DeleteAll();
    EXPECT_FALSE(coll.HoldsBlock());
    EXPECT_TRUE(coll.IsEmpty());
    EXPECT_EQ(coll.Qry_LastId(), 45u);  // the block's last id stays
    // A save writes the empty collection, never the deleted members.
    kShapeColl back;
    Load(back, Store(coll));
    // Needed whichever form the save chose; on an inline record it changes nothing.
    back.EnsureInflated();
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(back.Qry_LastId(), 45u);
  }
  {
    SCOPED_TRACE("copying from a collection that holds its block");
    kShapeColl source;
    Load(source, fixture);
    kShapeColl copy;
    // The copy gets real members with the ids and the last id of the block, while the source goes
    // on holding its block and can still save it unchanged.
    copy.Assign(source);
    ASSERT_EQ(copy.GetCount(), 40u);
    EXPECT_EQ(copy.Members()[39]->Qry_Id(), 40);
    EXPECT_EQ(AsTest(copy.Members()[39])->tag, 400);
    EXPECT_EQ(copy.Qry_LastId(), 45u);
    // The source is left as it was.
    EXPECT_TRUE(source.HoldsBlock());
    EXPECT_EQ(Store(source), fixture);
  }
}

TEST_F(ShapeCollTest, BlockWhoseMembersCannotBeReadIsKept) {
  // The block inflates, but its list names a class nobody registered.
  RecordBytes list;
  ClassTag(list.U16(1), true, "kNoSuch");
  Bytes raw = list.bytes;
  raw.insert(raw.end(), 40, 0);
  const Bytes packed = Deflate(raw);
  ASSERT_LT(packed.size(), raw.size());
  const Bytes fixture = CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                         static_cast<std::uint32_t>(packed.size()), packed);
  kShapeColl coll;
  // The load succeeds, because the block is a sound zlib stream of the stated size. The unknown
  // class shows only when the members are read.
  Load(coll, fixture);
  EXPECT_THROW(coll.EnsureInflated(), fw::ArchiveException);
  // After the failure the collection still holds the block and no members, so a later save writes
  // the unreadable data back and does not lose it.
  EXPECT_TRUE(coll.HoldsBlock());
  EXPECT_TRUE(coll.IsEmpty());
  EXPECT_EQ(Store(coll), fixture);
}

TEST_F(ShapeCollTest, StoringMembersOfAHeldBlockInflatesItFirst) {
  const Bytes raw = RawMembers(40, 40);
  const Bytes packed = Deflate(raw);
  kShapeColl coll;
  Load(coll, CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                              static_cast<std::uint32_t>(packed.size()), packed));
  ASSERT_TRUE(coll.HoldsBlock());
  auto block = coll.StoreToMemory();
  // The schema byte is followed by exactly the raw list that was compressed, so an unvisited block
  // must not be stored as an empty list.
  EXPECT_EQ(*block, Concat({1}, raw));
}

TEST_F(ShapeCollTest, AddingToAHeldBlockInflatesItFirst) {
  const Bytes raw = RawMembers(40, 40);
  const Bytes packed = Deflate(raw);
  const Bytes record = CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                        static_cast<std::uint32_t>(packed.size()), packed);
  kShapeColl tail;
  Load(tail, record);
  // The new shape follows the 40 members of the block; none is lost by a save.
  EXPECT_EQ(tail.AddTail(std::make_unique<kShape>()), 41);
  EXPECT_FALSE(tail.HoldsBlock());
  EXPECT_EQ(tail.GetCount(), 41u);
  kShapeColl kept;
  Load(kept, record);
  auto shape = std::make_unique<kShape>();
  shape->SetId(7);
  // Position 3 asks for the duplicate check, which can see id 7 only once the block has been
  // inflated.
  EXPECT_NE(kept.InsertKeepingId(std::move(shape), 3), nullptr);  // id 7 is in the block
  EXPECT_EQ(kept.GetCount(), 40u);
}

TEST_F(ShapeCollTest, CompressedBlockInflatesWithPythonZlib) {
  kShapeColl coll;
  // The repeating tags from 0 to 6 make the list compress well, so the record takes the compressed
  // form.
  for (int i = 0; i < 200; ++i) coll.AddTail(std::make_unique<kTestShape>(i % 7));
  const Bytes record = Store(coll);
  const auto members = coll.StoreToMemory();
  const Bytes raw(members->begin() + 1, members->end());  // without the members schema byte
  ASSERT_GT(record.size(), 9u);
  // Nine bytes are the schema byte and the two sizes; what follows is the bare zlib stream handed
  // to Python.
  Bytes header(record.begin(), record.begin() + 9);
  const Bytes block(record.begin() + 9, record.end());
  EXPECT_EQ(header, CollectionRecord(static_cast<std::uint32_t>(raw.size()),
                                     static_cast<std::uint32_t>(block.size()), {}));
  ASSERT_LT(block.size(), raw.size());

  PYR_REQUIRE_TOOL(python, "/usr/bin/python3");
  test::TempTree tree;
  const std::string blockPath = (tree.Root() / "block.z").string();
  const std::string outPath = (tree.Root() / "raw.bin").string();
  {
    // The scope closes the file before the program is started, so the program reads the complete
    // block.
    std::ofstream out(blockPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size()));
  }
  // An independent zlib reader inflates the block and checks its checksum. It writes raw bytes
  // through the buffer of its standard output, which is captured in the file read below.
  const int rc = test::RunProgram(
      {python, "-c",
       "import sys, zlib; sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1], 'rb').read()))",
       blockPath},
      outPath);
  ASSERT_EQ(rc, 0);
  std::ifstream in(outPath, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const Bytes inflated((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inflated, raw);
}

// ---- the event and the command ----

TEST_F(ShapeCollTest, AttributeEventUpperCasesWordAndKey) {
  auto resources = std::make_unique<kParentResources>();
  // Taken before the move so that the pointer in the event can be compared with it; the event owns
  // the object afterwards.
  kParentResources* held = resources.get();
  int payload = 0;
  event_shapeAttrib event(std::move(resources), L"setProp", L"Name", L"Pump 1", L"x", 3, -4,
                          &payload);
  // Only the command and the key change case. The value Pump 1 and the second text keep theirs.
  EXPECT_EQ(event.command, L"SETPROP");
  EXPECT_EQ(event.key, L"NAME");
  EXPECT_EQ(event.value, L"Pump 1");
  EXPECT_EQ(event.text2, L"x");
  EXPECT_EQ(event.number1, 3);
  EXPECT_EQ(event.number2, -4);
  EXPECT_EQ(event.data, &payload);
  EXPECT_EQ(event.reserved, 0u);
  EXPECT_EQ(event.Qry_Resources(), held);
}

TEST_F(ShapeCollTest, BringToFrontLabel) {
  // The provider answers for this one string id, so the first label can come only from that entry.
  // It is shared by the whole process and therefore removed at the end of the test.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == ids::strings::kBringToFront) return std::wstring(L"Bring to Front.");
    return std::nullopt;
  });
  kDrawing drawing;
  kCmdBringToFront byId(&drawing, ShapeIdPath{1, 12});
  EXPECT_EQ(byId.Qry_Label(), L"Bring to Front.");
  EXPECT_EQ(byId.Qry_Path(), (ShapeIdPath{1, 12}));
  EXPECT_EQ(byId.Qry_Drawing(), &drawing);
  // The command has only been constructed and not executed, so the old position is still 0.
  EXPECT_EQ(byId.Qry_OldPosition(), 0);
  // A label passed as text is used as it is, and the constructor accepts a null drawing.
  kCmdBringToFront byText(nullptr, ShapeIdPath{3}, L"Raise");
  EXPECT_EQ(byText.Qry_Label(), L"Raise");
  fw::StringTable::SetProvider(nullptr);
}

}  // namespace
}  // namespace model_coll_shape_coll_test
