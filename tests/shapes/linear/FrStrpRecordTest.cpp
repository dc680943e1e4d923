// The free stripe's record: hand-written bytes over each kind of base load and store back byte
// for byte, any version byte is read, the state snapshot is the stripe's record alone, and a
// copy keeps the stripe and the attributes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/FrStrp.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_fr_strp_record_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

// Archive indices of a stripe written as an object record: the stripe's class is 1 and the
// stripe 2, the base's class 3 and the base 4, the pattern class 5.
constexpr std::uint16_t kPatternClassRef = 0x8000 | 5;

// A single solid pattern record (13 bytes after the class) and a dashed one with its doubles.
void SolidPattern(LineBytes& b, double start, bool firstOfClass, std::uint16_t innerGap = 6) {
  if (firstOfClass) {
    b.NewClass("kStrpPtrn", 2);
  } else {
    b.U16(kPatternClassRef);
  }
  b.U8(2).F64(start).U16(1).U16(innerGap);
}

void DashPattern(LineBytes& b, double start, bool firstOfClass) {
  if (firstOfClass) {
    b.NewClass("kStrpPtrn", 2);
  } else {
    b.U16(kPatternClassRef);
  }
  b.U8(2).F64(start).U16(2).U16(6).F64(800.0).F64(400.0).F64(800.0).F64(0.0);
}

struct BaseCase {
  const char* name;
  const char* baseClass;
  std::function<void(LineBytes&)> base;
  SPoint end;
};

// The whole record: class, version byte, shape part with id 9, the stripe (schema 2, the base,
// two patterns, no breaks).
Bytes StripeRecord(const BaseCase& c, std::uint8_t version) {
  LineBytes b;
  b.NewClass("kFrStrp").U8(version).Shape(9).U8(2);
  c.base(b);
  b.Count(2);
  SolidPattern(b, 0.0, true);
  DashPattern(b, 0.5, false);
  b.Count(0);
  return b.bytes;
}

TEST(FrStrpRecord, EachBaseLoadsAndStoresBackByteForByte) {
  RegisterShapeClasses();
  const BaseCase cases[] = {
      {"segment", "olLn", [](LineBytes& b) { b.Segment(0, 0, 3000, 0); }, SPoint(3000, 0)},
      {"flat arc", "olArc", [](LineBytes& b) { b.NewClass("olArc").ArcPart(0, 0, 3000, 0, 0); },
       SPoint(3000, 0)},
      {"bent arc", "olArc",
       [](LineBytes& b) { b.NewClass("olArc").ArcPart(0, 0, 2000, 0, 1, 1000, 0, 1000); },
       SPoint(2000, 0)},
  };
  for (const BaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = StripeRecord(c, 1);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* stripe = dynamic_cast<kFrStrp*>(shape.get());
    ASSERT_NE(stripe, nullptr);
    EXPECT_EQ(stripe->GetId(), 9);
    EXPECT_STREQ(stripe->Base().GetRuntimeClass()->name, c.baseClass);
    EXPECT_EQ(stripe->Base().Qry_EndPoint(), c.end);
    const kSPArray& patterns = stripe->Stripe().Qry_Patterns();
    ASSERT_EQ(patterns.Size(), 2u);
    EXPECT_EQ(patterns.At(0).pattern, kStrpPtrn::kSingleSolid);
    EXPECT_EQ(patterns.At(0).dashLength, 0.0);
    EXPECT_EQ(patterns.At(1).pattern, kStrpPtrn::kSingleDash);
    EXPECT_EQ(patterns.At(1).startPct, 0.5);
    EXPECT_EQ(patterns.At(1).gapLength, 400.0);
    EXPECT_EQ(test::WriteObjectRecord(*stripe), bytes);
  }
}

TEST(FrStrpRecord, AnyVersionByteIsReadAndOneIsWritten) {
  RegisterShapeClasses();
  const BaseCase segment{"segment", "olLn", [](LineBytes& b) { b.Segment(0, 0, 3000, 0); },
                         SPoint(3000, 0)};
  for (const std::uint8_t version : {0, 7, 255}) {
    SCOPED_TRACE(version);
    const std::unique_ptr<kShape> shape =
        test::ReadObjectRecord<kShape>(StripeRecord(segment, version));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(test::WriteObjectRecord(*shape), StripeRecord(segment, 1));
  }
}

TEST(FrStrpRecord, TheStateSnapshotIsTheStripesRecordAlone) {
  RegisterShapeClasses();
  kFrStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.GetStyle().SetLineWeight(12);
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    stripe.SerializeState(archive);
    archive.Close();
  }
  LineBytes expected;
  expected.U8(2).Segment(0, 0, 1000, 0).Count(1);
  // The built-in pattern, without inner gap.
  SolidPattern(expected, 0.0, true, 0);
  expected.Count(0);
  EXPECT_EQ(out.Data(), expected.bytes);

  // Loading the snapshot changes the stripe and nothing of the shape part.
  LineBytes moved;
  moved.U8(2).Segment(0, 0, 0, 500).Count(1);
  DashPattern(moved, 0.0, true);
  moved.Count(0);
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(moved.bytes)};
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  stripe.SerializeState(archive);
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  EXPECT_EQ(stripe.Base().Qry_EndPoint(), SPoint(0, 500));
  ASSERT_EQ(stripe.Stripe().Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.Stripe().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleDash);
  EXPECT_EQ(stripe.GetStyle().LineWeightLu, 12);
}

TEST(FrStrpRecord, ANewStripeIsOneSolidPatternOverItsBase) {
  RegisterShapeClasses();
  const kFrStrp empty;
  EXPECT_STREQ(empty.Base().GetRuntimeClass()->name, "olLn");
  EXPECT_EQ(empty.Base().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(empty.Base().Qry_EndPoint(), SPoint(0, 0));
  const kFrStrp null(std::unique_ptr<outlineFigure>{});
  EXPECT_EQ(null.Base().Qry_EndPoint(), SPoint(0, 0));
  const kFrStrp drawn(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(5, 0), olArc::kStraight, SPoint(0, 0)));
  ASSERT_EQ(drawn.Stripe().Qry_Patterns().Size(), 1u);
  EXPECT_EQ(drawn.Stripe().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
}

TEST(FrStrpRecord, AClonesRecordEqualsTheOriginals) {
  RegisterShapeClasses();
  kFrStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(2000, 0)));
  stripe.GetStyle().SetLineWeight(20);
  stripe.SetProperty(kShape::kPropName, L"centre line");
  stripe.Stripe().SetSectionCount(3);
  const std::unique_ptr<kShape> clone = stripe.Clone(nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*clone), test::WriteObjectRecord(stripe));
  // The copy's stripe is its own.
  dynamic_cast<kFrStrp&>(*clone).Stripe().SetSectionCount(1);
  EXPECT_EQ(stripe.Stripe().Qry_Patterns().Size(), 3u);

  const kFrStrp fromStripe(stripe.Stripe());
  ASSERT_EQ(fromStripe.Stripe().Qry_Patterns().Size(), 3u);
  EXPECT_EQ(fromStripe.Base().Qry_EndPoint(), SPoint(2000, 0));
  EXPECT_TRUE(fromStripe.GetProperties().empty());
}

}  // namespace
}  // namespace shapes_linear_fr_strp_record_test
