// The component collection's queries: bounds without crossing areas, the name label, the total
// width, the stripes in order and the nearest one, the regions beside a member.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "shapes/ShapeClasses.h"
#include "shapes/streets/StCompColl.h"

#include "StreetCompKit.h"

namespace shapes_streets_st_comp_coll_test {
namespace {

using namespace street_comp_test;

// The collection starts empty in each test, because gtest builds a new fixture object per test.
// SetUp registers the shape classes before a test body creates components.
class StCompCollTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  kStCompColl coll_;
};

TEST_F(StCompCollTest, TheBoundsLeaveOutCrossingAreasAndEmptyRects) {
  // The rect starts non-zero so that a query that leaves its argument alone, or joins onto it,
  // fails here: an empty collection has to write the zero rect.
  LRect empty{1, 1, 1, 1};
  coll_.Qry_BoundRect(empty);
  EXPECT_EQ(empty, LRect{});

  Lay(coll_, {Stripe(), Lane(100), Stripe(), Lane(100), Stripe()});
  LRect before;
  coll_.Qry_BoundRect(before);
  // Stripes grow their rects by their line weight.
  EXPECT_LE(before.left, 0);
  // Two lanes of 100 put the outer stripes at y = 100 and y = -100, with top the larger y. The
  // line weight pushes the bounds outwards, so these are limits and not equalities.
  EXPECT_GE(before.right, kStreetLength);
  EXPECT_GE(before.top, 100);
  EXPECT_LE(before.bottom, -100);

  // At 5000, 5000 the area would stretch the bounds if it counted; the exact match with the
  // earlier rect shows that it does not.
  auto area = std::make_unique<kSCInt>();
  area->Offset(5000, 5000);
  coll_.Append(std::move(area));
  // A member whose rect is all zero adds nothing either.
  coll_.Append(std::make_unique<kStComp>());
  LRect after;
  coll_.Qry_BoundRect(after);
  EXPECT_EQ(after, before);
  LRect extent;
  coll_.Qry_ExtentRect(extent, nullptr, 0);
  EXPECT_LT(extent.right, 5000);
}

TEST_F(StCompCollTest, SetNameReplacesRemovesOrAppendsTheLabel) {
  Lay(coll_, {Stripe(), Lane(), Stripe()});
  EXPECT_EQ(coll_.Qry_Name(), nullptr);
  coll_.SetName(nullptr);
  EXPECT_EQ(Describe(coll_), "S1 L S1");

  auto first = std::make_unique<kSCName>();
  // SetName takes ownership, so a raw pointer is kept to compare identity afterwards.
  kSCName* firstName = first.get();
  coll_.SetName(std::move(first));
  EXPECT_EQ(coll_.Qry_Name(), firstName);
  EXPECT_EQ(Describe(coll_), "S1 L S1 N");
  // Each new member takes the next id.
  EXPECT_EQ(firstName->GetId(), 4);

  // A label in the middle is removed and the new one goes to the end.
  ASSERT_NE(coll_.Remove(firstName->GetId()), nullptr);
  auto middle = std::make_unique<kSCName>();
  // Id 2 is the lane, so the order is S1 N L S1 before the next SetName.
  coll_.InsertBeforeId(std::move(middle), 2);
  auto second = std::make_unique<kSCName>();
  kSCName* secondName = second.get();
  coll_.SetName(std::move(second));
  EXPECT_EQ(Describe(coll_), "S1 L S1 N");
  EXPECT_EQ(coll_.Qry_Name(), secondName);

  coll_.SetName(nullptr);
  EXPECT_EQ(coll_.Qry_Name(), nullptr);
  EXPECT_EQ(Describe(coll_), "S1 L S1");
}

TEST_F(StCompCollTest, TheTotalWidthIsTheRegionsWidths) {
  EXPECT_EQ(coll_.Qry_TotalWidth(), 0);
  Lay(coll_, {Stripe(), Shoulder(40), Stripe(), Lane(120), Stripe(), Divider(3, 61), Stripe()});
  coll_.Append(std::make_unique<kSCName>());
  // 40 + 120 + 61 = 221; the stripes and the label add nothing.
  EXPECT_EQ(coll_.Qry_TotalWidth(), 221);

  // Loaded widths that add up past the 32-bit range are held to it.
  kStCompColl wide;
  wide.Append(std::make_unique<kSCLane>(2000000000, false));
  wide.Append(std::make_unique<kSCLane>(2000000000, false));
  EXPECT_EQ(wide.Qry_TotalWidth(), std::numeric_limits<std::int32_t>::max());
  // The sum is now 4,000,000,000 - 6,000,000,000 = -2,000,000,000, which fits again. Holding the
  // running sum to the range at each step would end at -2,147,483,648, so the limit has to apply
  // to the finished total.
  wide.Append(std::make_unique<kSCShldr>(-2000000000));
  wide.Append(std::make_unique<kSCShldr>(-2000000000));
  wide.Append(std::make_unique<kSCShldr>(-2000000000));
  EXPECT_EQ(wide.Qry_TotalWidth(), -2000000000);
}

TEST_F(StCompCollTest, FindComponentAnswersComponentsOnly) {
  Lay(coll_, {Stripe(), Lane(), Stripe()});
  EXPECT_EQ(coll_.FindComponent(2), MemberAt(coll_, 1));
  EXPECT_EQ(coll_.FindComponent(9), nullptr);
}

TEST_F(StCompCollTest, StripesAreCollectedInOrderAndTheNearestIsTheFirstOfEquals) {
  // The null entry shows that CollectStripes empties the vector before it fills it.
  std::vector<kSCStrp*> stripes{nullptr};
  coll_.CollectStripes(stripes);
  EXPECT_TRUE(stripes.empty());
  double distance = 0.0;
  EXPECT_EQ(coll_.Qry_NearestStripe(SPoint(0, 0), distance), nullptr);
  // The distance is written even when there is no stripe, so a caller does not read a stale value.
  EXPECT_EQ(distance, std::numeric_limits<double>::max());

  // Stripes at y = 120, 0 and -120.
  Lay(coll_, {Stripe(), Lane(120), Stripe(), Lane(120), Stripe()});
  coll_.CollectStripes(stripes);
  ASSERT_EQ(stripes.size(), 3u);
  EXPECT_EQ(stripes[0], MemberAt(coll_, 0));
  EXPECT_EQ(stripes[1], MemberAt(coll_, 2));
  EXPECT_EQ(stripes[2], MemberAt(coll_, 4));

  const struct Case {
    const char* name;
    SPoint point;
    // Index into the collected stripes, not into the collection: 1 here is member 2.
    std::size_t stripe;
  } cases[] = {
      {"on the middle stripe", {500, 0}, 1},
      {"nearer the last", {500, -100}, 2},
      {"half way between the first two", {500, 60}, 0},
      {"half way between the last two", {500, -60}, 1},
  };
  // At y = 60 the first two stripes are both 60 away and the first wins, so a later stripe has to
  // be strictly nearer to take over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coll_.Qry_NearestStripe(c.point, distance), stripes[c.stripe]);
    EXPECT_DOUBLE_EQ(distance, stripes[c.stripe]->Qry_Distance(c.point));
  }
}

TEST_F(StCompCollTest, AdjacentRegionsAreTheRegionsJustBeforeAndAfter) {
  Lay(coll_, {Stripe(), Lane(), Stripe(), Divider(1), Stripe()});
  coll_.Append(std::make_unique<kSCName>());
  const struct Case {
    // Members 0 to 5 are stripe, lane, stripe, divider, stripe, label. Lane 1 has stripes on both
    // sides, and stripe 4 is followed by the label, which is no region, so those sides stay null.
    std::size_t member;
    int before;  // index, -1 for none
    int after;
  } cases[] = {{0, -1, 1}, {2, 1, 3}, {4, 3, -1}, {1, -1, -1}, {5, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    kSCRgn* before = nullptr;
    kSCRgn* after = nullptr;
    const bool any = coll_.Qry_AdjacentRegions(*MemberAt(coll_, c.member), before, after);
    EXPECT_EQ(before, c.before < 0 ? nullptr : MemberAt<kSCRgn>(coll_, c.before));
    EXPECT_EQ(after, c.after < 0 ? nullptr : MemberAt<kSCRgn>(coll_, c.after));
    EXPECT_EQ(any, c.before >= 0 || c.after >= 0);
  }
  kSCLane stranger(10, false);
  kSCRgn* before = nullptr;
  kSCRgn* after = nullptr;
  EXPECT_FALSE(coll_.Qry_AdjacentRegions(stranger, before, after));
}

}  // namespace
}  // namespace shapes_streets_st_comp_coll_test
