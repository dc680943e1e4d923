// The cross-section edits of the component collection: where a lane, bike lane, shoulder or
// divider goes and which patterns its stripes take, which stripe leaves with a removed region,
// and the direction a vehicle placed on a lane or divider faces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/StrpPtrn.h"
#include "support/TempTree.h"

#include "StreetCompKit.h"

namespace shapes_streets_st_comp_edit_test {
namespace {

using namespace street_comp_test;

// Expected angle of a vehicle that faces against a profile running along +x.
constexpr double kPi = std::numbers::pi;
// Surface codes handed to AddLane. Between two travel lanes the paved one gives the dashed stripe
// S2, the other two give S0.
constexpr int kPaved = 10;
constexpr int kGravel = 20;
constexpr int kDirt = 30;

// Gives each test an empty collection together with the settings and strings that the edits read.
// In the descriptions the tests compare, S is a stripe with its pattern number, L a lane, B a bike
// lane, H a shoulder and D a divider with its kind.
class StCompEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The profile path is set before the settings object is built. The file holds no street
    // values, so the tests see the default widths and dash lengths until they write their own.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Strings answer with their ids.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  // The provider is static and outlives the fixture, so it is cleared here to keep the id strings
  // out of later tests.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // Ten logical units to the foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 10};
  test::TempTree tree_;
  // Members are destroyed in reverse order, so the collection goes before the settings, and the
  // settings before the tree that holds their file.
  std::unique_ptr<CKVSettings> settings_;
  kStCompColl coll_;
};

// ---- Lanes ----

TEST_F(StCompEditTest, ALaneWithoutAPointGoesBesideTheMiddleStripe) {
  // Stripes at y = 120, 0 and -120: the middle of the first and last is on the middle stripe,
  // which borders a lane before it, so the lane goes before it.
  Lay(coll_, {Stripe(), Lane(), Stripe(), Lane(), Stripe()});
  coll_.AddLane(110, scale_, kPaved, nullptr);
  EXPECT_EQ(Describe(coll_), "S1 L S2 L S1 L S1");
  // The new stripe and lane are members 2 and 3; the old middle stripe has moved from 2 to 4.
  auto* lane = MemberAt<kSCLane>(coll_, 3);
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(lane->Qry_Width(), 110);
  EXPECT_FALSE(lane->Qry_IsBikeLane());
  // The new stripe starts on the end points of the middle stripe.
  auto* stripe = MemberAt<kSCStrp>(coll_, 2);
  EXPECT_EQ(stripe->MainLine().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(stripe->MainLine().Qry_EndPoint(), SPoint(kStreetLength, 0));
  // The dashes are the settings' lengths: 8 ft and 4 ft.
  EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(0).dashLength, 80.0);
  // At ten units to the foot, 8 ft becomes 80 and 4 ft becomes 40.
  EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(0).gapLength, 40.0);
}

TEST_F(StCompEditTest, TheSurfaceDecidesTheNewStripe) {
  const struct Case {
    const char* name;
    int surface;
    const char* result;
  } cases[] = {
      {"paved", kPaved, "S1 L S2 L S1"},
      {"gravel", kGravel, "S1 L S0 L S1"},
      {"dirt", kDirt, "S1 L S0 L S1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddLane changes the collection, so each surface starts from a fresh one.
    kStCompColl coll;
    Lay(coll, {Stripe(), Lane(), Stripe()});
    coll.AddLane(120, scale_, c.surface, nullptr);
    EXPECT_EQ(Describe(coll), c.result);
  }
}

TEST_F(StCompEditTest, ALanePointPicksTheNearestLaneStripeAndTheSide) {
  // Stripes at y = 110 (the edge by the shoulder), 70, -50 and -110 (the edge by the divider).
  const struct Case {
    const char* name;
    SPoint point;
    const char* result;
  } cases[] = {
      {"on the stripe between shoulder and lane: beside the lane",
       {500, 70},
       "S1 H S1 L S2 L S1 D1 S1"},
      {"on the stripe between lane and divider: on the lane side",
       {500, -50},
       "S1 H S1 L S2 L S1 D1 S1"},
      {"on the edge beyond the divider: after it", {500, -110}, "S1 H S1 L S1 D1 S1 L S1"},
      {"nearest the shoulder's edge stripe, which borders no lane",
       {500, 110},
       "S1 H S1 L S2 L S1 D1 S1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStCompColl coll;
    Lay(coll, {Stripe(), Shoulder(40), Stripe(), Lane(120), Stripe(), Divider(1, 60), Stripe()});
    // The place of S2 shows where the lane went. A stripe with a shoulder as its sole neighbour is
    // passed over, so a point at y = 110 gives the same result as one at y = 70. The edge beyond
    // the divider does count, and the lane added there gets a solid stripe because no other lane
    // lies next to it.
    coll.AddLane(120, scale_, kPaved, &c.point);
    EXPECT_EQ(Describe(coll), c.result);
  }
}

TEST_F(StCompEditTest, NoLaneStripeMeansNoLane) {
  Lay(coll_, {Stripe(), Shoulder(), Stripe()});
  bool before = true;
  EXPECT_EQ(coll_.Qry_LaneStripeAt(SPoint(0, 0), before), nullptr);
  // With no stripe to build on, both edits leave the cross-section as it was; a shoulder's stripes
  // do not stand in for a lane's.
  coll_.AddLane(120, scale_, kPaved, nullptr);
  coll_.AddBikeLane(50, SPoint(0, 0));
  EXPECT_EQ(Describe(coll_), "S1 H S1");
}

TEST_F(StCompEditTest, ALaneBesideABikeLaneGetsASolidStripe) {
  Lay(coll_, {Stripe(), Bike(50), Stripe(), Lane(120), Stripe()});
  const SPoint middle = MemberAt<kSCStrp>(coll_, 2)->MainLine().Qry_StartPoint();
  // On a paved surface two travel lanes would get S2 between them. The bike lane at the chosen
  // stripe makes the new stripe S1 instead.
  coll_.AddLane(120, scale_, kPaved, &middle);
  EXPECT_EQ(Describe(coll_), "S1 B S1 L S1 L S1");
  EXPECT_FALSE(MemberAt<kSCLane>(coll_, 3)->Qry_IsBikeLane());
}

TEST_F(StCompEditTest, ALaneNextToATwoWayLeftTurnDividerKeepsTheDividersStripes) {
  // The divider's stripes: soliddash before it, dashsolid after it.
  Lay(coll_, {Stripe(), Lane(), Stripe(), Lane(), Stripe()});
  coll_.SetDivider(kSCDiv::kTwoWayLeftTurn, scale_);
  ASSERT_EQ(Describe(coll_), "S1 L S5 D2 S4 L S1");
  // The start point read next decides where the lane goes, so the members are laid out again after
  // each edit; otherwise the point would come from the old cross-section.
  Relayout(coll_);
  // At the stripe after the divider: the lane goes on the lane side, next to the divider.
  const SPoint after = MemberAt<kSCStrp>(coll_, 4)->MainLine().Qry_StartPoint();
  coll_.AddLane(120, scale_, kPaved, &after);
  // S4 stays against the divider and the new S2 separates the two lanes. Were the new stripe put
  // next to the divider instead, the left turn markings would end up between lanes.
  EXPECT_EQ(Describe(coll_), "S1 L S5 D2 S4 L S2 L S1");
  Relayout(coll_);
  // At the stripe before it: the same on the other side.
  const SPoint before = MemberAt<kSCStrp>(coll_, 2)->MainLine().Qry_StartPoint();
  coll_.AddLane(120, scale_, kPaved, &before);
  EXPECT_EQ(Describe(coll_), "S1 L S2 L S5 D2 S4 L S2 L S1");
}

TEST_F(StCompEditTest, WithoutAPointALaneGoesToTheDividersSideWithFewerLanes) {
  const struct Case {
    const char* name;
    // Case has to stay an aggregate: brace initialization then keeps the array behind each list
    // alive as long as the cases. Filling the list from a constructor argument would leave it
    // pointing at a dead array.
    std::initializer_list<Part> parts;
    const char* result;
  } cases[] = {
      {"equal: the side before",
       {Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe()},
       "S1 L S2 L S1 D1 S1 L S1"},
      {"more before: the side after",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe()},
       "S1 L S1 L S1 D1 S1 L S2 L S1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStCompColl coll;
    Lay(coll, c.parts);
    // With one lane on each side the new one goes before the divider; with two before and one
    // after it goes after. S2 marks the side that grew.
    coll.AddLane(120, scale_, kPaved, nullptr);
    EXPECT_EQ(Describe(coll), c.result);
  }
}

TEST_F(StCompEditTest, ABikeLaneMakesBothItsStripesSolid) {
  Lay(coll_, {Stripe(), Lane(), Stripe(), Lane(), Stripe()});
  // The edge stripe is made dashed first, since it would otherwise be solid already and the
  // repainting could not be seen.
  kStrpPtrn dash;
  dash.pattern = kStrpPtrn::kSingleDash;
  MemberAt<kSCStrp>(coll_, 4)->MainLine().SetPattern(dash);
  // The edge stripe borders a lane before it: the bike lane goes before it.
  coll_.AddBikeLane(50, SPoint(500, -120));
  EXPECT_EQ(Describe(coll_), "S1 L S1 L S1 B S1");
  EXPECT_TRUE(MemberAt<kSCLane>(coll_, 5)->Qry_IsBikeLane());
  EXPECT_EQ(MemberAt<kSCLane>(coll_, 5)->Qry_Width(), 50);
}

// ---- Shoulders ----

TEST_F(StCompEditTest, AShoulderGoesJustInsideTheNearestEdgeOnce) {
  Lay(coll_, {Stripe(), Lane(), Stripe(), Lane(), Stripe()});
  coll_.AddShoulder(40, SPoint(500, 200));
  EXPECT_EQ(Describe(coll_), "S1 H S1 L S1 L S1");
  // The stripe nearest the point already has a shoulder beside it, so the second call adds
  // nothing. The far edge is judged on its own and can still take one.
  coll_.AddShoulder(40, SPoint(500, 200));
  EXPECT_EQ(Describe(coll_), "S1 H S1 L S1 L S1");
  coll_.AddShoulder(30, SPoint(500, -200));
  EXPECT_EQ(Describe(coll_), "S1 H S1 L S1 L S1 H S1");
  EXPECT_EQ(MemberAt<kSCShldr>(coll_, 7)->Qry_Width(), 30);
  coll_.AddShoulder(30, SPoint(500, -200));
  EXPECT_EQ(coll_.GetCount(), 9u);
}

TEST_F(StCompEditTest, AShoulderNeedsTwoStripesAndARegion) {
  kStCompColl one;
  Lay(one, {Stripe()});
  // A lone stripe does not count as an edge, so there is nothing to put a shoulder inside of.
  EXPECT_EQ(one.Qry_NearestEdgeStripe(SPoint(0, 0)), nullptr);
  one.AddShoulder(40, SPoint(0, 0));
  EXPECT_EQ(Describe(one), "S1");

  kStCompColl bare;
  Lay(bare, {Stripe(), Stripe()});
  // Two stripes do make edges, but with no region between them the shoulder is still refused.
  bare.AddShoulder(40, SPoint(0, 0));
  EXPECT_EQ(Describe(bare), "S1 S1");
}

TEST_F(StCompEditTest, TheNearestEdgeStripeIsTheFirstOnATie) {
  Lay(coll_, {Stripe(), Lane(), Stripe()});
  EXPECT_EQ(coll_.Qry_NearestEdgeStripe(SPoint(500, 0)), MemberAt(coll_, 0));
  // The stripes are at y = 60 and -60. At y = 0 both are 60 away and the first wins; at y = -1 the
  // distances are 61 and 59, so the last one does.
  EXPECT_EQ(coll_.Qry_NearestEdgeStripe(SPoint(500, -1)), MemberAt(coll_, 2));
}

// ---- Dividers ----

TEST_F(StCompEditTest, ADividerGoesAfterTheMiddleTravelLane) {
  const struct Case {
    const char* name;
    std::initializer_list<Part> parts;
    // Passed as a plain int, and the divider keeps the number it was given: 7 is described as D7
    // although it takes the width and stripes of a raised or depressed divider.
    int kind;
    const char* result;
    std::int32_t width;  // 0: no divider
  } cases[] = {
      {"a travel lane and a bike lane",
       {Stripe(), Lane(), Stripe(), Bike(), Stripe()},
       kSCDiv::kPainted,
       "S1 L S3 D3 S3 B S1",
       40},
      {"three lanes: after the second",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe(), Lane(), Stripe()},
       kSCDiv::kRaisedOrDepressed,
       "S1 L S1 L S1 D1 S1 L S1",
       200},
      {"two lanes: after the first",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe()},
       kSCDiv::kTwoWayLeftTurn,
       "S1 L S5 D2 S4 L S1",
       100},
      {"an unknown kind is raised or depressed",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe()},
       7,
       "S1 L S1 D7 S1 L S1",
       200},
      {"only a bike lane", {Stripe(), Bike(), Stripe()}, kSCDiv::kPainted, "S1 B S1", 0},
      {"a lane without stripes", {Lane()}, kSCDiv::kPainted, "L", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStCompColl coll;
    Lay(coll, c.parts);
    // The chosen lane matches index (n - 1) / 2 among the travel lanes: the second of three, the
    // first of two. Bike lanes are not counted, so a cross-section with nothing but a bike lane
    // gets no divider.
    coll.SetDivider(c.kind, scale_);
    EXPECT_EQ(Describe(coll), c.result);
    if (c.width == 0) continue;
    kSCDiv* divider = nullptr;
    for (const auto& member : coll.Members()) {
      if (auto* found = dynamic_cast<kSCDiv*>(member.get())) divider = found;
    }
    ASSERT_NE(divider, nullptr);
    // The default widths are 4, 10 and 20 ft, which the scale turns into 40, 100 and 200.
    EXPECT_EQ(divider->Qry_Width(), c.width);
  }
}

TEST_F(StCompEditTest, ANewDividerReplacesTheOldOneAndRepaintsItsStripes) {
  Lay(coll_, {Stripe(), Lane(), Stripe(), Divider(1, 200), Stripe(), Lane(), Stripe()});
  // The ids are noted before the edit. Finding them again at the same places shows that the two
  // stripes were repainted in place, not replaced, so whoever holds their ids can go on using
  // them.
  const std::int32_t stripeBefore = MemberAt(coll_, 2)->GetId();
  const std::int32_t stripeAfter = MemberAt(coll_, 4)->GetId();
  coll_.SetDivider(kSCDiv::kTwoWayLeftTurn, scale_);
  EXPECT_EQ(Describe(coll_), "S1 L S5 D2 S4 L S1");
  EXPECT_EQ(MemberAt(coll_, 2)->GetId(), stripeBefore);
  EXPECT_EQ(MemberAt(coll_, 4)->GetId(), stripeAfter);
  EXPECT_EQ(MemberAt<kSCDiv>(coll_, 3)->Qry_Width(), 100);
  // The settings give the width.
  settings_->WriteString(L"StreetDefaults", L"PaintedDividerWidth", L"6 ft");
  coll_.SetDivider(kSCDiv::kPainted, scale_);
  EXPECT_EQ(Describe(coll_), "S1 L S3 D3 S3 L S1");
  // SetDivider picks up the value written just above: 6 ft at ten units to the foot is 60, where
  // the default would give 40.
  EXPECT_EQ(MemberAt<kSCDiv>(coll_, 3)->Qry_Width(), 60);
}

// ---- Removal ----

TEST_F(StCompEditTest, ARemovedRegionTakesTheStripeThatBordersNoDividerShoulderOrEdge) {
  const struct Case {
    const char* name;
    std::initializer_list<Part> parts;
    std::size_t region;
    // String id of the label the removal returns: 5480 for a lane, 5479 for a divider, 5482 for a
    // shoulder.
    unsigned label;
    const char* result;
    std::size_t keptStripe;  // index of the stripe that stays, in the parts
  } cases[] = {
      {"between two lanes: the stripe after it",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe(), Lane(), Stripe()},
       3,
       5480,
       "S1 L S1 L S1",
       2},
      {"between a divider and a lane: the divider's stripe stays",
       {Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe(), Lane(), Stripe()},
       5,
       5480,
       "S1 L S1 D1 S1 L S1",
       4},
      {"between a lane and a divider: the divider's stripe stays",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe()},
       3,
       5480,
       "S1 L S1 D1 S1 L S1",
       4},
      {"a shoulder at the edge: the edge stripe stays",
       {Stripe(), Shoulder(), Stripe(), Lane(), Stripe()},
       1,
       5482,
       "S1 L S1",
       0},
      {"a divider between lanes: the stripe after it",
       {Stripe(), Lane(), Stripe(), Divider(3), Stripe(), Lane(), Stripe()},
       3,
       5479,
       "S1 L S1 L S1",
       2},
      {"a divider beside a shoulder",
       {Stripe(), Lane(), Stripe(), Divider(3), Stripe(), Shoulder(), Stripe()},
       3,
       5479,
       "S1 L S1 H S1",
       4},
      {"a shoulder beside a divider: the divider's stripe stays",
       {Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Shoulder(), Stripe()},
       5,
       5482,
       "S1 L S1 D1 S1",
       4},
      {"a shoulder alone: the stripe before it goes",
       {Stripe(), Shoulder(), Stripe()},
       1,
       5482,
       "S1",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStCompColl coll;
    Lay(coll, c.parts);
    // The index holds for the parts as laid, so it is turned into an id before the removal shifts
    // the members.
    const std::int32_t kept = MemberAt(coll, c.keptStripe)->GetId();
    const SPoint point = MemberAt<kSCRgn>(coll, c.region)->Qry_Outline().Qry_StartPoint();
    const std::wstring label = coll.RemoveRegionAt(point);
    EXPECT_EQ(label, L"#" + std::to_wstring(c.label));
    EXPECT_EQ(Describe(coll), c.result);
    // Both neighbouring stripes may be S1, so the description cannot tell which one left; the id
    // can. For the lane at 3 between lanes, stripe 4 goes and stripe 2 stays. For the shoulder at
    // 1, stripe 0 is the edge and stays, so stripe 2 goes.
    EXPECT_NE(coll.FindComponent(kept), nullptr);
  }
}

TEST_F(StCompEditTest, TheLastLaneIsNeverRemoved) {
  Lay(coll_, {Stripe(), Shoulder(), Stripe(), Lane(), Stripe()});
  // The point is on the lane. An empty label tells the caller that nothing was removed; the
  // shoulder does not count as a remaining lane.
  EXPECT_EQ(coll_.RemoveRegionAt(SPoint(500, -40)), L"");
  EXPECT_EQ(Describe(coll_), "S1 H S1 L S1");
  coll_.RemoveLane();
  EXPECT_EQ(Describe(coll_), "S1 H S1 L S1");
  kStCompColl empty;
  // With no region to hit, the answer is the empty label as well.
  EXPECT_EQ(empty.RemoveRegionAt(SPoint(0, 0)), L"");
}

TEST_F(StCompEditTest, ARegionWithoutAStripeOnEachSideIsNamedButStays) {
  Lay(coll_, {Lane(), Stripe(), Lane(), Stripe()});
  // The first lane has a stripe after it but none before it, so there is no pair to merge. The
  // label is returned all the same, which means that a label alone does not prove that something
  // was removed.
  const std::wstring label = coll_.RemoveRegionAt(SPoint(500, 120));
  EXPECT_EQ(label, L"#5480");
  EXPECT_EQ(Describe(coll_), "L S1 L S1");
}

TEST_F(StCompEditTest, RemoveLaneTakesFromTheDividersSideWithMoreLanes) {
  const struct Case {
    const char* name;
    std::initializer_list<Part> parts;
    const char* result;
  } cases[] = {
      {"more before",
       {Stripe(), Lane(), Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe()},
       "S1 L S1 D1 S1 L S1"},
      {"a tie: from the side after",
       {Stripe(), Lane(), Stripe(), Divider(1), Stripe(), Lane(), Stripe()},
       "S1 L S1 D1 S1"},
      {"no divider: the lane nearest the middle",
       {Stripe(), Lane(100), Stripe(), Lane(100), Stripe(), Lane(100), Stripe()},
       "S1 L S1 L S1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStCompColl coll;
    Lay(coll, c.parts);
    // A tie is settled on the side after the divider, whereas AddLane settles it on the side
    // before. From one lane on each side, AddLane gives two before and one after, and RemoveLane
    // then takes from the fuller side, which brings the counts back to one and one.
    coll.RemoveLane();
    EXPECT_EQ(Describe(coll), c.result);
  }
}

TEST_F(StCompEditTest, RemoveDividerRemovesTheFirstDivider) {
  Lay(coll_, {Stripe(), Lane(), Stripe(), Divider(2), Stripe(), Lane(), Stripe()});
  coll_.RemoveDivider();
  EXPECT_EQ(Describe(coll_), "S1 L S1 L S1");
  // With no divider left the call changes nothing.
  coll_.RemoveDivider();
  EXPECT_EQ(Describe(coll_), "S1 L S1 L S1");
}

// ---- Vehicle rotation ----

TEST_F(StCompEditTest, VehiclesFaceByTheirSideOfTheDivider) {
  // Lanes at y = 150 and -150 around a divider of width 60; the profile runs along +x (angle 0).
  Lay(coll_, {Stripe(), Lane(240), Stripe(), Divider(1, 60), Stripe(), Lane(240), Stripe()});
  const struct Case {
    const char* name;
    int setting;  // -1: not set
    // The edges are at y = 270 and -270 and the divider covers 30 to -30. Its left half, y = 10,
    // answers like the lane before it, and y = 900 lies outside the street.
    SPoint point;
    bool answers;
    double angle;
  } cases[] = {
      {"default, lane before the divider", -1, {500, 150}, true, kPi},
      {"2, lane before the divider", 2, {500, 150}, true, kPi},
      {"2, lane after the divider", 2, {500, -150}, true, 0.0},
      {"1, lane before the divider", 1, {500, 150}, true, 0.0},
      {"1, lane after the divider", 1, {500, -150}, true, kPi},
      {"2, divider's left half", 2, {500, 10}, true, kPi},
      {"2, divider's right half", 2, {500, -10}, true, 0.0},
      {"1, divider's left half", 1, {500, 10}, true, 0.0},
      {"1, divider's right half", 1, {500, -10}, true, kPi},
      {"0", 0, {500, 150}, false, 0.0},
      {"off the street", 2, {500, 900}, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings keep their value from case to case, so the default case has to come first,
    // while nothing has been written yet. Unset behaves like 2: the side before the divider faces
    // against the profile. Setting 1 swaps the sides and 0 gives no answer.
    if (c.setting >= 0) settings_->WriteInt(L"StreetDefaults", L"AutoVehicleRotation", c.setting);
    double angle = -1.0;
    EXPECT_EQ(coll_.Qry_AutoRotationAt(c.point, angle), c.answers);
    // The angle is compared when the query answers; without an answer the test makes no demand on
    // it.
    if (c.answers) {
      EXPECT_NEAR(angle, c.angle, 1e-9);
    }
  }
}

TEST_F(StCompEditTest, WithoutADividerTheMiddleLaneDecides) {
  // Lanes at y = 240, 0 and -240; the middle index of three is the second.
  Lay(coll_, {Stripe(), Lane(240), Stripe(), Lane(240), Stripe(), Lane(240), Stripe()});
  const struct Case {
    SPoint point;
    double angle;
  } cases[] = {{{500, 240}, kPi}, {{500, 0}, kPi}, {{500, -240}, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.y);
    double angle = -1.0;
    ASSERT_TRUE(coll_.Qry_AutoRotationAt(c.point, angle));
    // The middle lane belongs with the lanes before it, so y = 240 and y = 0 both give pi and just
    // the last lane faces along the profile. No rotation setting is written here, so the default
    // applies.
    EXPECT_NEAR(angle, c.angle, 1e-9);
  }
}

}  // namespace
}  // namespace shapes_streets_st_comp_edit_test
