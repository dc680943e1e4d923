// The street stripe's record: hand-written stripes with and without shift load and store back
// byte for byte; without shift the base line is an invisible copy of the main line; the state
// snapshot is the stripe data alone; a copy keeps the lines and the divider kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "model/figure/PolyOffsetArc.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "StreetStripeBytes.h"

namespace shapes_streets_sc_strp_record_test {
namespace {

using test::Bytes;

// Reads through the base class, then narrows. A record of another class gives null, and the shape
// is freed by its unique_ptr on that early return.
std::unique_ptr<kSCStrp> Load(const Bytes& bytes) {
  std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* stripe = dynamic_cast<kSCStrp*>(shape.get());
  if (stripe == nullptr) return nullptr;
  // Ownership passes to the pointer returned below; without the release both owners would delete
  // the same stripe.
  shape.release();
  return std::unique_ptr<kSCStrp>(stripe);
}

// Registration comes before any Load, which depends on the record's class being known by its name.
class SCStrpRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Loading has to make the base line itself here: it takes the main line's figure but not its
// patterns, so two patterns on the main line stand against a single invisible one on the base
// line.
TEST_F(SCStrpRecord, WithoutShiftTheBaseLineIsAnInvisibleCopy) {
  const Bytes bytes = streets_test::UnshiftedStripeRecord();
  const auto stripe = Load(bytes);
  ASSERT_NE(stripe, nullptr);
  EXPECT_EQ(stripe->GetId(), 9);
  EXPECT_FALSE(stripe->Qry_HasShift());
  ASSERT_EQ(stripe->MainLine().Qry_Patterns().Size(), 2u);
  EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(1).pattern, kStrpPtrn::kSingleDash);
  EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(1).gapLength, 400.0);
  const olStrp& base = stripe->BaseLine();
  EXPECT_STREQ(base.Qry_Figure().GetRuntimeClass()->name, "olArc");
  EXPECT_EQ(base.Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(base.Qry_EndPoint(), SPoint(3000, 0));
  ASSERT_EQ(base.Qry_Patterns().Size(), 1u);
  EXPECT_EQ(base.Qry_Patterns().At(0).pattern, kStrpPtrn::kInvisible);
  // The copy is the base line's own.
  EXPECT_NE(&base.Qry_Figure(), &stripe->MainLine().Qry_Figure());
  // The base line made on loading must not alter what is stored.
  EXPECT_EQ(test::WriteObjectRecord(*stripe), bytes);
}

TEST_F(SCStrpRecord, WithShiftTheBaseLineIsReadAndItsHiddenEndFixed) {
  const Bytes bytes = streets_test::ShiftedStripeRecord();
  const auto stripe = Load(bytes);
  ASSERT_NE(stripe, nullptr);
  EXPECT_TRUE(stripe->Qry_HasShift());
  // A shifted main line has an offset course as its figure; with any other figure the cast gives
  // null and the test stops here.
  const auto* shifted = dynamic_cast<const olPolyOffsetArc*>(&stripe->MainLine().Qry_Figure());
  ASSERT_NE(shifted, nullptr);
  double c1 = 0.0, s1 = 0.0, c2 = 0.0, s2 = 0.0;
  // c1 and s1 are the size of the first offset change and where it starts along the line, c2 and
  // s2 those of the second. A c2 of 0 means that the course never shifts back.
  ASSERT_TRUE(shifted->Qry_OffsetTransitions(c1, s1, c2, s2));
  EXPECT_DOUBLE_EQ(c1, 30.0);
  EXPECT_DOUBLE_EQ(s1, 150.0);
  EXPECT_EQ(c2, 0.0);
  const kSPArray& patterns = stripe->BaseLine().Qry_Patterns();
  ASSERT_EQ(patterns.Size(), 2u);
  // The hidden stretch starts 2.5 times the shift before it: (150 - 2.5 * 30) / 3000 = 0.025.
  EXPECT_EQ(patterns.At(1).startPct, 0.025);
  // The shift runs to the end, so the last pattern is never painted.
  EXPECT_EQ(patterns.At(0).paintable, 1);
  EXPECT_EQ(patterns.At(1).paintable, 0);
  EXPECT_EQ(test::WriteObjectRecord(*stripe), bytes);
}

// The round trip goes through SerializeState alone, for no shift, a shift that runs to the end and
// a shift near the end, and is judged by the full record of the stripe that received it.
TEST_F(SCStrpRecord, TheStateSnapshotIsTheStripeDataAlone) {
  for (const Bytes& bytes :
       {streets_test::UnshiftedStripeRecord(), streets_test::ShiftedStripeRecord(),
        streets_test::EndShiftedStripeRecord()}) {
    const auto stripe = Load(bytes);
    ASSERT_NE(stripe, nullptr);
    fw::MemoryArchiveStream out;
    {
      // The storing archive is closed and destroyed before its stream's data is read below.
      fw::Archive archive(out, fw::Archive::Mode::kStore);
      stripe->SerializeState(archive);
      archive.Close();
    }
    // Loading the snapshot into a new stripe gives the same record, the shape part aside.
    kSCStrp other;
    // The id is not part of the state, so it is set by hand to the one in the records; otherwise
    // the bytes at the end would differ.
    other.SetId(9);
    // A span doesn't own its bytes, so out has to outlive the reading.
    fw::SpanArchiveStream in{std::span<const std::uint8_t>(out.Data())};
    fw::Archive archive(in, fw::Archive::Mode::kLoad);
    other.SerializeState(archive);
    // Loading must use up exactly what was stored. If the archive can't tell what remains,
    // value_or gives 1 and the check fails.
    EXPECT_EQ(archive.Remaining().value_or(1), 0u);
    EXPECT_EQ(test::WriteObjectRecord(other), bytes);
  }
}

TEST_F(SCStrpRecord, ANewStripeIsSolidOverAnInvisibleBase) {
  const kSCStrp stripe(SPoint(0, 0), SPoint(500, 0));
  EXPECT_EQ(stripe.Qry_KindName(), L"stripe");
  EXPECT_EQ(stripe.Qry_Width(), 0);
  EXPECT_EQ(stripe.Qry_ContextMenuId(), 2555u);
  EXPECT_EQ(stripe.Qry_PropDlgId(), 1163u);
  EXPECT_TRUE(stripe.Qry_IsStreetPart());
  ASSERT_EQ(stripe.MainLine().Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.MainLine().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
  EXPECT_EQ(stripe.MainLine().Qry_EndPoint(), SPoint(500, 0));
  ASSERT_EQ(stripe.BaseLine().Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.BaseLine().Qry_Patterns().At(0).pattern, kStrpPtrn::kInvisible);
  EXPECT_EQ(stripe.BaseLine().Qry_EndPoint(), SPoint(500, 0));
  // Without points both lines run to (100, 100), so a default stripe is not empty.
  const kSCStrp factory;
  EXPECT_EQ(factory.MainLine().Qry_EndPoint(), SPoint(100, 100));
  EXPECT_EQ(factory.BaseLine().Qry_EndPoint(), SPoint(100, 100));
}

TEST_F(SCStrpRecord, ACloneKeepsTheLinesAndTheDividerKind) {
  const auto stripe = Load(streets_test::ShiftedStripeRecord());
  ASSERT_NE(stripe, nullptr);
  // The divider kind is set to a value of its own and checked by its getter, apart from the byte
  // comparison further down.
  stripe->SetAdjacentDividerKind(3);
  stripe->GetStyle().SetLineWeight(20);
  const std::unique_ptr<kShape> clone = stripe->Clone(nullptr);
  auto* copy = dynamic_cast<kSCStrp*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_AdjacentDividerKind(), 3);
  EXPECT_TRUE(copy->Qry_HasShift());
  EXPECT_EQ(copy->Qry_Reserved(), 0);
  // The id is the collection's to give.
  copy->SetId(stripe->GetId());
  EXPECT_EQ(test::WriteObjectRecord(*copy), test::WriteObjectRecord(*stripe));
  // Splitting the copy's main line must leave the original with its one pattern, which shows that
  // the two don't share a pattern list.
  copy->MainLine().SetSectionCount(3);
  EXPECT_EQ(stripe->MainLine().Qry_Patterns().Size(), 1u);
}

}  // namespace
}  // namespace shapes_streets_sc_strp_record_test
