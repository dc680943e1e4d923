// The shadow line: its parallel outline from a source, scaling of the side distance, its copies
// and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ln_shadow_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

// A fresh horizontal line along the x axis, returned by value so a test can change it freely. Left
// of its direction is +y, so a shadow at distance d is expected from (0, d) to (1000, d).
kLnWrap Source() { return kLnWrap(olLn(SPoint(0, 0), SPoint(1000, 0))); }

TEST(LnShadow, AShadowRunsBesideItsSourceWithItsAttributes) {
  const struct {
    const char* name;
    std::int32_t distance;
    SPoint start;
    SPoint end;
  } cases[] = {
      {"to the left", 50, SPoint(0, 50), SPoint(1000, 50)},
      {"to the right", -75, SPoint(0, -75), SPoint(1000, -75)},
      {"on the source", 0, SPoint(0, 0), SPoint(1000, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap source = Source();
    // Weight, name and flag must be set before the shadow is built, as the constructor is what
    // carries them over.
    source.GetStyle().SetLineWeight(30);
    source.SetProperty(kShape::kPropName, L"rail");
    source.SetFlag(kShape::kFlagWordMain, kLnWrap::kFlagHeadAtEnd, true);
    const kLnShadow shadow(source, c.distance);
    EXPECT_EQ(shadow.Outline().Qry_StartPoint(), c.start);
    EXPECT_EQ(shadow.Outline().Qry_EndPoint(), c.end);
    // The side distance does not leak into the connection's other number: the offset stays 0 even
    // at 50 or -75.
    EXPECT_EQ(shadow.Connection().offset, 0);
    EXPECT_EQ(shadow.Qry_SideDistance(), c.distance);
    EXPECT_EQ(shadow.GetStyle().LineWeightLu, 30);
    EXPECT_EQ(shadow.Qry_Property(kShape::kPropName), L"rail");
    EXPECT_NE(shadow.Qry_Flag(kShape::kFlagWordMain, kLnWrap::kFlagHeadAtEnd), 0u);
    // The source is left as it was.
    EXPECT_EQ(source.Outline().Qry_StartPoint(), SPoint(0, 0));
  }
}

// Every nonzero case lands on an exact half, where the rounding rule shows: 5 x 1.5 is 7.5 and
// must give 7, and -5 x 1.5 must give -7. std::lround would give 8 and -8, so it cannot stand in
// for this rule.
TEST(LnShadow, ScalingTakesTheDistancesToTheNearestUnitHalvesTowardZero) {
  const struct {
    std::int32_t value;
    double factor;
    std::int32_t scaled;
  } cases[] = {
      {5, 0.5, 2}, {5, 0.7, 3}, {5, 1.5, 7}, {-5, 1.5, -7}, {5, 1.7, 8}, {-5, 1.7, -8}, {0, 3.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " x " << c.factor);
    kLnWrap source = Source();
    source.GetStyle().SetLineWeight(20);
    kLnShadow shadow(source, c.value);
    // The constructor leaves the offset at 0, so it is set here to put both distances through the
    // same rounding.
    shadow.Connection().offset = c.value;
    shadow.Scale(c.factor);
    EXPECT_EQ(shadow.Qry_SideDistance(), c.scaled);
    EXPECT_EQ(shadow.Connection().offset, c.scaled);
    // The linear shape's scaling follows: outline and line weight.
    EXPECT_EQ(shadow.Outline().Qry_EndPoint().x, std::lround(1000 * c.factor));
    // 20 and 1000 times each factor come out whole, such as 20 x 1.7 = 34, so the direction in
    // which halves go plays no part in these two checks.
    EXPECT_EQ(shadow.GetStyle().LineWeightLu, std::lround(20 * c.factor));
  }
}

TEST(LnShadow, CloneKeepsTheConnectionAndTheStandAloneCopyIsAPlainLine) {
  kLnWrap source = Source();
  source.SetProperty(kShape::kPropName, L"rail");
  kLnShadow shadow(source, -40);
  shadow.Connection().offset = 12;

  // The clone is held as a kShape, so the cast below proves that the dynamic type survived. Clone2
  // further down gives up that type on purpose.
  const std::unique_ptr<kShape> clone = shadow.Clone(nullptr);
  const auto* copy = dynamic_cast<const kLnShadow*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Connection().offset, 12);
  EXPECT_EQ(copy->Qry_SideDistance(), -40);
  EXPECT_EQ(copy->Outline().Qry_StartPoint(), SPoint(0, -40));
  EXPECT_EQ(copy->Qry_Property(kShape::kPropName), L"rail");

  RegisterShapeClasses();
  const std::unique_ptr<kShape> plain = shadow.Clone2(nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain->GetRuntimeClass()->name, "kLnWrap");
  EXPECT_EQ(plain->Qry_Property(kShape::kPropName), L"rail");
  // Its record is the linear shape's, without a connection part.
  kLnWrap expected(olLn(SPoint(0, -40), SPoint(1000, -40)));
  // The outline above already holds the -40, so only the attributes are still to be brought over.
  // Without them the name "rail" would be absent from the expected record.
  expected.CopyAttributes(shadow);
  EXPECT_EQ(test::WriteObjectRecord(*plain), test::WriteObjectRecord(expected));
}

TEST(LnShadow, LayingAlongALineTakesItsParallelAtTheSideDistance) {
  // The constructor first lays the shadow beside the horizontal source. LayAlong then replaces
  // that outline, and only the distance 25 carries over.
  kLnShadow shadow(Source(), 25);
  shadow.LayAlong(olLn(SPoint(0, 0), SPoint(0, 500)));
  // Left of a line running up is toward negative x.
  EXPECT_EQ(shadow.Outline().Qry_StartPoint(), SPoint(-25, 0));
  EXPECT_EQ(shadow.Outline().Qry_EndPoint(), SPoint(-25, 500));
}

// ---- The record ----

// The shadow's record: schema, the linear part over the segment, the connection record.
Bytes ShadowRecord(std::uint8_t schema, std::int16_t y, std::int32_t offset,
                   std::int32_t distance) {
  LineBytes b;
  // The shadow's own schema byte comes first and the linear part's schema second, so a test can
  // raise the first alone. 31 is the id the loaded shape must report.
  b.NewClass("kLnShadow").U8(schema).U8(kLnWrap::kSchema).U8(0).ShapeWithFlags(31, 0);
  b.Segment(0, y, 1000, y).U8(kLnWrap::kTextMiddleLeft).U8(0).Term(0, 0);
  // The connection part takes nine bytes: one byte, then two 32-bit values. The casts keep the bit
  // pattern of negative distances, so -75 is passed on as 0xFFFFFFB5.
  b.U8(1).I32(static_cast<std::uint32_t>(offset)).I32(static_cast<std::uint32_t>(distance));
  return b.bytes;
}

TEST(LnShadowRecord, RecordsLoadWithTheirDistanceAndStoreBackByteForByte) {
  RegisterShapeClasses();
  const struct {
    const char* name;
    std::int16_t y;
    std::int32_t offset;
    std::int32_t distance;
  } cases[] = {
      {"to the left", 50, 0, 50},
      {"to the right with a first offset", -75, 300, -75},
      // The stored outline is kept: it is not derived again from the distance.
      {"outline apart from the distance", 900, 0, 5},
      {"extremes", 0, -2147483647 - 1, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = ShadowRecord(1, c.y, c.offset, c.distance);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* shadow = dynamic_cast<kLnShadow*>(shape.get());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetId(), 31);
    EXPECT_EQ(shadow->Connection().offset, c.offset);
    EXPECT_EQ(shadow->Qry_SideDistance(), c.distance);
    EXPECT_EQ(shadow->Outline().Qry_StartPoint(), SPoint(0, c.y));
    // Writing back compares the whole record, so it also covers fields not checked one by one
    // above, such as the text position and the terminal.
    EXPECT_EQ(test::WriteObjectRecord(*shadow), bytes);
  }
}

TEST(LnShadowRecord, TheFactoryStartsAtZeroAndWritesItsOwnRecord) {
  RegisterShapeClasses();
  kLnShadow shadow;
  EXPECT_STREQ(shadow.GetRuntimeClass()->name, "kLnShadow");
  EXPECT_EQ(shadow.GetRuntimeClass()->schema, 1);
  EXPECT_EQ(shadow.Connection().offset, 0);
  EXPECT_EQ(shadow.Qry_SideDistance(), 0);
  LineBytes b;
  // A default shadow has id 0, no flags and a segment with both ends at the origin. The U8(1) here
  // must agree with the runtime class schema checked above.
  b.NewClass("kLnShadow").U8(1).U8(kLnWrap::kSchema).U8(0).ShapeWithFlags(0, 0);
  b.Segment(0, 0, 0, 0).U8(kLnWrap::kTextMiddleLeft).U8(0).Term(0, 0).U8(1).I32(0).I32(0);
  EXPECT_EQ(test::WriteObjectRecord(shadow), b.bytes);
}

TEST(LnShadowRecord, ANewerSchemaOrAShortRecordFailsTheLoad) {
  RegisterShapeClasses();
  // One above the class's schema of 1, with everything after that byte well formed, so the version
  // alone must cause the failure.
  Bytes newer = ShadowRecord(2, 50, 0, 50);
  Bytes cut = ShadowRecord(1, 50, 0, 50);
  // Drops half of the last 32-bit value, so the data ends in the middle of the side distance.
  cut.resize(cut.size() - 2);
  Bytes noConnection = ShadowRecord(1, 50, 0, 50);
  // Nine bytes are the whole connection part, so this record ends cleanly after the linear part
  // and must still be refused.
  noConnection.resize(noConnection.size() - 9);
  for (const Bytes* bytes : {&newer, &cut, &noConnection}) {
    // Each record gets its own stream and archive, so a load that failed partway leaves no read
    // position or state to the next.
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(*bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException);
  }
}

}  // namespace
}  // namespace shapes_linear_ln_shadow_test
