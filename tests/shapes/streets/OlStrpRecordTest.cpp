// The stripe outline's record and the break record: both stripe schemas read from hand-written
// bytes with unsorted, repeated and close starts, tidied, and stored back byte for byte as
// schema 2; breaks kept through a round trip; bases that are no outline refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/RuntimeClass.h"
#include "model/figure/Arc.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/Zone.h"
#include "support/ObjectRecord.h"

#include "StripeRecordBytes.h"

namespace shapes_streets_ol_strp_record_test {
namespace {

using streets_test::StripeBytes;
using test::Bytes;
using Pairs = std::vector<std::pair<double, int>>;

// Class entries of a stripe record: the stripe 1 and 2, the arc 3 and 4, the pattern class 5.
constexpr std::uint16_t kPatternClassRef = 0x8005;

Pairs StartsAndKinds(const kSPArray& list) {
  Pairs out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    out.emplace_back(list.At(i).startPct, list.At(i).pattern);
  }
  return out;
}

// A stripe's record head: the class, the schema byte and a straight base (0, 0) -> (1000, 0).
StripeBytes Head(int schema) {
  StripeBytes b;
  b.NewClass("olStrp").U8(static_cast<std::uint32_t>(schema));
  b.NewClass("olArc").StraightArc(0, 0, 1000, 0);
  return b;
}

// The tidied stripe as schema 2 stores it: single solid from 0, double dash from 0.5.
Bytes TidiedRecord(std::uint16_t innerGap) {
  StripeBytes b = Head(2);
  b.Count(2).NewClass("kStrpPtrn", 2).Pattern(2, 0.0, 1, innerGap);
  b.U16(kPatternClassRef).Pattern(2, 0.5, 8, innerGap).Dashes(96, 48, 96, 0);
  b.Count(0);
  return b.bytes;
}

class OlStrpRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(OlStrpRecord, BothSchemasAreTidiedAndStoreBackAsSchemaTwo) {
  // The same patterns in both: a dash at 0.5, single solid at 0, doublesolid at 0.5 (the later of
  // the equal starts wins), double dash 0.004 after it (merged into 0.5) and a last section past
  // 0.99 (dropped).
  const auto patterns = [](StripeBytes& b, int schema) {
    b.Count(5).NewClass("kStrpPtrn", 2).Pattern(schema, 0.5, 2, 6).Dashes(1, 2, 3, 4);
    b.U16(kPatternClassRef).Pattern(schema, 0.0, 1, 6);
    b.U16(kPatternClassRef).Pattern(schema, 0.5, 3, 6);
    b.U16(kPatternClassRef).Pattern(schema, 0.504, 8, 6).Dashes(96, 48, 96, 0);
    b.U16(kPatternClassRef).Pattern(schema, 0.995, 0, 6);
  };
  StripeBytes schema1 = Head(1);
  patterns(schema1, 1);
  // The old derived sections, read and dropped.
  schema1.Count(1).U16(kPatternClassRef).Pattern(1, 0.0, 1);
  StripeBytes schema2 = Head(2);
  patterns(schema2, 2);
  schema2.Count(0);

  const struct Case {
    const char* name;
    Bytes record;
    Bytes storedBack;
  } cases[] = {
      {"schema 1, sections", schema1.bytes, TidiedRecord(20)},
      {"schema 2, empty breaks", schema2.bytes, TidiedRecord(6)},
      {"schema 2, already tidy", TidiedRecord(6), TidiedRecord(6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<olStrp> stripe = test::ReadObjectRecord<olStrp>(c.record);
    ASSERT_NE(stripe, nullptr);
    EXPECT_EQ(StartsAndKinds(stripe->Qry_Patterns()), (Pairs{{0.0, 1}, {0.5, 8}}));
    EXPECT_TRUE(stripe->Qry_Breaks().empty());
    EXPECT_TRUE(stripe->Qry_Sections().Empty());
    EXPECT_EQ(stripe->Qry_EndPoint(), SPoint(1000, 0));
    // The double dash needs both sides.
    EXPECT_NE(stripe->Qry_LeftSide(), nullptr);
    EXPECT_NE(stripe->Qry_RightSide(), nullptr);
    EXPECT_EQ(test::WriteObjectRecord(*stripe), c.storedBack);
  }
}

TEST_F(OlStrpRecord, BreaksRoundTrip) {
  StripeBytes b = Head(2);
  b.Count(1).NewClass("kStrpPtrn", 2).Pattern(2, 0.0, 2, 6).Dashes(100, 50, 100, 0);
  // The break class is entry 7 after the pattern's object 6.
  b.Count(2).NewClass("kZone").Zone(300, 400, 1000).U16(0x8007).Zone(700, 1000, 1000);
  const std::unique_ptr<olStrp> stripe = test::ReadObjectRecord<olStrp>(b.bytes);
  ASSERT_NE(stripe, nullptr);
  ASSERT_EQ(stripe->Qry_Breaks().size(), 2u);
  EXPECT_EQ(stripe->Qry_Breaks()[1]->start, 700.0);
  EXPECT_EQ(test::WriteObjectRecord(*stripe), b.bytes);
}

TEST_F(OlStrpRecord, ABaseThatIsNoOutlineOrAMissingPatternThrows) {
  const auto tail = [](StripeBytes& b) {
    b.Count(1).NewClass("kStrpPtrn", 2).Pattern(2, 0.0, 1, 6).Count(0);
  };
  StripeBytes nullBase;
  nullBase.NewClass("olStrp").U8(2).NoObject();
  tail(nullBase);
  StripeBytes zoneBase;
  zoneBase.NewClass("olStrp").U8(2).NewClass("kZone").Zone(1, 2, 3);
  tail(zoneBase);
  StripeBytes nullPattern = Head(2);
  nullPattern.Count(1).NoObject().Count(0);
  StripeBytes nullBreak = Head(2);
  nullBreak.Count(0).Count(1).NoObject();
  StripeBytes truncated = Head(2);
  truncated.Count(3).NewClass("kStrpPtrn", 2).Pattern(2, 0.0, 1, 6);
  const struct Case {
    const char* name;
    Bytes record;
  } cases[] = {
      {"null base", nullBase.bytes},
      {"a break record as the base", zoneBase.bytes},
      {"a null pattern", nullPattern.bytes},
      {"a null break", nullBreak.bytes},
      {"fewer patterns than counted", truncated.bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(c.record)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW((void)archive.ReadObjectAs<olStrp>(), fw::ArchiveException);
  }
}

TEST_F(OlStrpRecord, AZoneIsTwentyFourBytesAndKeepsItsMark) {
  kZone zone(12.5, 40.25, 1000.0);
  const Bytes bytes = test::StoreRecord(zone);
  EXPECT_EQ(bytes, StripeBytes().Zone(12.5, 40.25, 1000.0).bytes);
  EXPECT_EQ(bytes.size(), 24u);
  kZone loaded;
  loaded.marked = true;
  test::LoadRecord(loaded, bytes);
  EXPECT_EQ(loaded.start, 12.5);
  EXPECT_EQ(loaded.end, 40.25);
  EXPECT_EQ(loaded.lineLength, 1000.0);
  EXPECT_TRUE(loaded.marked);
  EXPECT_FALSE(kZone().marked);
}

TEST_F(OlStrpRecord, TheClassesAreCreatableByName) {
  for (const char* name : {"kZone", "kStrpPtrn", "olStrp"}) {
    SCOPED_TRACE(name);
    const fw::RuntimeClass* cls = fw::FindRuntimeClass(name);
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->create, nullptr);
    const std::unique_ptr<fw::Serializable> object(cls->create());
    EXPECT_EQ(object->GetRuntimeClass(), cls);
  }
  EXPECT_EQ(kZone::classkZone.schema, 1);
  EXPECT_EQ(kStrpPtrn::classkStrpPtrn.schema, 2);
}

TEST_F(OlStrpRecord, TheTypeTagIsOutlineStripe) {
  EXPECT_EQ(olStrp().Qry_ClassTag(), L"outlinestripe");
}

}  // namespace
}  // namespace shapes_streets_ol_strp_record_test
