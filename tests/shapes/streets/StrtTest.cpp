// The street: its construction, the layout of its components across the profile, the caps and
// bounds, containment, lane width and scaling, the surface kinds and its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/cmd/EventContext.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_strt_test {
namespace {

// Builds small streets in memory and checks them through their public queries, with settings read
// from a temporary ini file. The straight test street runs along the x axis, so the y of a
// component is its signed offset from the profile and expected places can be worked out by hand.
// The fixture's helpers turn a street into a plain list of component pointers and read an offset
// or a stripe pattern from one of them. Those pointers are borrowed from the street and must not
// outlive it. Changes such as a new lane width, surface kind, scale or offset are checked on the
// same queries, or on the bytes of the stored record.
class StrtTest : public ::testing::Test {
 protected:
  // The shape classes are registered and the ini path is set before the settings object is built.
  // A test that needs other settings repeats the last two steps in the same order.
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // A street along (0, 0) -> (1000, 0).
  std::unique_ptr<kStrt> Street(int lanes, std::int32_t laneWidth, bool shoulders,
                                std::int32_t shoulderWidth = 12) {
    // With the default shoulder width, a street of two lanes of 100 is 2 * 100 + 2 * 12 = 224
    // wide, the total behind many of the numbers below.
    return std::make_unique<kStrt>(SPoint(0, 0), SPoint(1000, 0), scale_, lanes, laneWidth,
                                   shoulders, shoulderWidth);
  }
  // A member that is not a kStComp would stay in the list as a null pointer, so the indices match
  // the street's own order of components.
  static std::vector<kStComp*> Members(const kStrt& street) {
    std::vector<kStComp*> out;
    for (const auto& member : street.Components().Members()) {
      out.push_back(dynamic_cast<kStComp*>(member.get()));
    }
    return out;
  }
  // The sideways place of a component along the horizontal profile: a stripe's main line or a
  // region's centre line at the start.
  static std::int32_t OffsetOf(const kStComp& component) {
    // Stripes are tried first because they have a main line and no outline. The reference cast
    // below throws for a component that is neither a stripe nor a region, which fails the test.
    if (const auto* stripe = dynamic_cast<const kSCStrp*>(&component)) {
      return stripe->MainLine().Qry_StartPoint().y;
    }
    return dynamic_cast<const kSCRgn&>(component).Qry_Outline().Qry_StartPoint().y;
  }
  // Gives -1 both for a component that is not a stripe and for a stripe without patterns; the
  // expected kind names are what tell these two apart.
  static int FirstPatternKind(const kStComp* component) {
    const auto* stripe = dynamic_cast<const kSCStrp*>(component);
    if (stripe == nullptr || stripe->MainLine().Qry_Patterns().Empty()) return -1;
    return stripe->MainLine().Qry_Patterns().At(0).pattern;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  // Members are destroyed in reverse order, so the settings object goes before the temporary tree
  // that holds its ini file.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// Without shoulders, n lanes need n + 1 stripes; shoulders add two regions and two more stripes,
// so two lanes with shoulders make 9 components. Pattern 2 appears just on stripes between two
// lanes, pattern 1 on the others. Asking for 0 lanes still gives one lane.
TEST_F(StrtTest, ANewStreetLaysItsComponentsOutInOrder) {
  struct Case {
    int lanes;
    bool shoulders;
    std::vector<std::wstring> kinds;
    std::vector<int> patternKinds;  // first pattern of each stripe, -1 for other components
  };
  const Case cases[] = {
      {2,
       true,
       {L"stripe", L"shoulder", L"stripe", L"lane", L"stripe", L"lane", L"stripe", L"shoulder",
        L"stripe"},
       {1, -1, 1, -1, 2, -1, 1, -1, 1}},
      {0, false, {L"stripe", L"lane", L"stripe"}, {1, -1, 1}},
      {3,
       false,
       {L"stripe", L"lane", L"stripe", L"lane", L"stripe", L"lane", L"stripe"},
       {1, -1, 2, -1, 2, -1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lanes);
    const auto street = Street(c.lanes, 100, c.shoulders);
    const std::vector<kStComp*> members = Members(*street);
    // The sizes must agree before the loop, which indexes the expected lists by the member's
    // position.
    ASSERT_EQ(members.size(), c.kinds.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(members[i]->Qry_KindName(), c.kinds[i]) << i;
      EXPECT_EQ(FirstPatternKind(members[i]), c.patternKinds[i]) << i;
    }
    EXPECT_EQ(street->Qry_LaneCount(), std::max(c.lanes, 1));
    EXPECT_EQ(street->Qry_LaneWidth(), 100);
    EXPECT_EQ(street->Qry_KindName(), L"street");
  }
}

// The layout starts at half the total width and walks down: a stripe takes no width, a region
// takes its own and has its centre halfway. For 224 the first stripe is at 112, the shoulder of 12
// is centred at 106, the next stripe is at 100 and the lane of 100 is centred at 50. For 101 the
// edges are 50 and 50 - 101 = -51, and the centre between them comes out as 0.
TEST_F(StrtTest, ComponentsArePlacedFromTheLeftEdgeByTheirWidths) {
  struct Case {
    const char* name;
    int lanes;
    std::int32_t laneWidth;
    bool shoulders;
    std::vector<std::int32_t> offsets;
  };
  const Case cases[] = {
      // Total 224: stripes at 112, 100, 0, -100, -112; shoulders at 106 and -106.
      {"shoulders", 2, 100, true, {112, 106, 100, 50, 0, -50, -100, -106, -112}},
      // An odd total of 101 starts at 50.
      {"odd", 1, 101, false, {50, 0, -51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto street = Street(c.lanes, c.laneWidth, c.shoulders);
    const std::vector<kStComp*> members = Members(*street);
    ASSERT_EQ(members.size(), c.offsets.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(OffsetOf(*members[i]), c.offsets[i]) << i;
    }
    const std::int32_t top = c.offsets.front();
    const std::int32_t bottom = c.offsets.back();
    // Each cap crosses the street at one end of the profile, running from the first stripe to the
    // last.
    EXPECT_EQ(street->Qry_StartCap().Qry_StartPoint(), SPoint(0, top));
    EXPECT_EQ(street->Qry_StartCap().Qry_EndPoint(), SPoint(0, bottom));
    EXPECT_EQ(street->Qry_EndCap().Qry_StartPoint(), SPoint(1000, top));
    EXPECT_EQ(street->Qry_EndCap().Qry_EndPoint(), SPoint(1000, bottom));
    // The bounds cover the edge stripes' rects (a unit beyond their lines).
    const LRect bounds = street->Qry_BoundRect();
    EXPECT_EQ(bounds.left, -1);
    EXPECT_EQ(bounds.right, 1001);
    // Larger y is the top in these bounds, so the extra unit is added at the top and taken off at
    // the bottom.
    EXPECT_EQ(bounds.top, top + 1);
    EXPECT_EQ(bounds.bottom, bottom - 1);
    // The width is the full distance between the edge stripes, so halving an odd total loses
    // nothing: 50 - (-51) = 101.
    EXPECT_EQ(street->Qry_TotalRegionWidth(), top - bottom);
  }
}

TEST_F(StrtTest, ContainmentIsTheGroundBetweenTheEdgeStripes) {
  const auto straight = Street(2, 100, true);
  // This street is put together by hand: a figure for the profile, then stripe, lane, stripe. The
  // stripes are created with placeholder points, and LayoutComponents has to run before the
  // containment queries so that they follow the arc.
  auto curved = std::make_unique<kStrt>();
  curved->Profile().SetFigure(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 600)));
  curved->Components().AddTail(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(1, 0)));
  curved->Components().AddTail(std::make_unique<kSCLane>(200, false));
  curved->Components().AddTail(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(1, 0)));
  curved->LayoutComponents();
  const auto bare = std::make_unique<kStrt>();
  struct Case {
    const kStrt* street;
    SPoint point;
    bool inside;
  };
  // The straight street's edges are at 112 and -112, so 111 is inside and 113 outside. At x = 1000
  // the arc is at y = 600 and the lane of 200 reaches 100 to each side, so 690 is inside and 710
  // outside. The point at 300 lies under the arc but outside the band, so the area between arc and
  // chord does not count. The bare street contains nothing.
  const Case cases[] = {
      {straight.get(), SPoint(500, 0), true},    {straight.get(), SPoint(500, 111), true},
      {straight.get(), SPoint(500, 113), false}, {straight.get(), SPoint(500, -113), false},
      {straight.get(), SPoint(-1, 0), false},    {straight.get(), SPoint(1001, 0), false},
      {curved.get(), SPoint(1000, 600), true},   {curved.get(), SPoint(1000, 690), true},
      {curved.get(), SPoint(1000, 710), false},  {curved.get(), SPoint(1000, 300), false},
      {curved.get(), SPoint(0, 0), true},        {bare.get(), SPoint(50, 50), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.street->Qry_ContainsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // Without stripes the hit falls back to the components (none here).
  EXPECT_FALSE(bare->Qry_HitOutline(SPoint(50, 50), 2.0));
  EXPECT_TRUE(straight->Qry_HitOutline(SPoint(500, 50), 2.0));
}

TEST_F(StrtTest, LaneWidthGoesToTravelLanesAndScalingRoundsHalvesTowardZero) {
  auto street = Street(2, 100, false);
  auto bike = std::make_unique<kSCLane>(40, true);
  // The raw pointer is taken before ownership moves to the street's component list; it stays valid
  // because moving the unique_ptr does not move the lane itself.
  kSCLane* bikeLane = bike.get();
  street->Components().AddTail(std::move(bike));
  // Setting the width also lays the street out again. The two travel lanes become 120 and the bike
  // lane keeps 40, so the total is 2 * 120 + 40 = 280 and the first stripe moves to 140.
  street->SetLaneWidth(120);
  EXPECT_EQ(street->Qry_LaneWidth(), 120);
  EXPECT_EQ(bikeLane->Qry_Width(), 40);
  EXPECT_EQ(street->Qry_TotalRegionWidth(), 280);
  EXPECT_EQ(OffsetOf(*Members(*street).front()), 140);

  struct Case {
    double factor;
    std::int32_t laneWidth;
  };
  // Each factor gets a new street, so the factors do not build up. A width of 100 scaled by 1.006
  // is 100.6 and becomes 101, so the fraction is not simply cut off.
  for (const Case& c : {Case{1.005, 100}, Case{1.006, 101}, Case{0.5, 50}}) {
    auto scaled = Street(1, 100, false);
    scaled->Scale(c.factor);
    EXPECT_EQ(scaled->Qry_LaneWidth(), c.laneWidth) << c.factor;
  }
}

// A stored kind that is known wins over the stripes; with none, or with an unknown one such as 15,
// the kind is worked out from the street itself.
TEST_F(StrtTest, SurfaceKindFromThePropertyOrTheStripes) {
  struct Case {
    const char* name;
    const wchar_t* property;  // null: not set
    int setKind;              // 0: not set
    int expected;
  };
  const Case cases[] = {
      {"new street", nullptr, 0, kStrt::kPaved},
      {"property 20 whatever the stripes", L"20", 0, kStrt::kGravel},
      {"property 15 ignored", L"15", 0, kStrt::kPaved},
      {"gravel deduced", nullptr, kStrt::kGravel, kStrt::kGravel},
      {"dirt deduced", nullptr, kStrt::kDirt, kStrt::kDirt},
      {"paved again", nullptr, kStrt::kPaved, kStrt::kPaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto street = Street(2, 100, true);
    if (c.setKind != 0) {
      // A new street already reads as paved, so it is made dirt first; otherwise the paved case
      // would pass without SetSurfaceKind restoring anything.
      if (c.setKind == kStrt::kPaved) street->SetSurfaceKind(kStrt::kDirt, scale_);
      street->SetSurfaceKind(c.setKind, scale_);
      EXPECT_EQ(street->Qry_PropertyInt(kStrt::kPropSurfaceKind), c.setKind);
      // Emptying the property leaves just the street's look to go by, which forces the query to
      // deduce the kind.
      street->SetProperty(kStrt::kPropSurfaceKind, L"");
    }
    if (c.property != nullptr) street->SetProperty(kStrt::kPropSurfaceKind, c.property);
    EXPECT_EQ(street->Qry_SurfaceKind(), c.expected);
  }
}

// Gravel and dirt give the same first patterns, 7 at the edges and 0 inside, and differ here in
// their colours. Paved brings back the patterns of a new street, 1 and 2.
TEST_F(StrtTest, SurfaceKindsSetFillLineAndStripePatterns) {
  struct Case {
    int kind;
    std::int32_t fill;
    std::int32_t line;
    int edgeKind;
    int innerKind;
  };
  const Case cases[] = {
      {kStrt::kGravel, 0xF0F0F0, 0xC0C0C0, 7, 0},
      {kStrt::kDirt, 0x66CCFF, 0x66CCFF, 7, 0},
      {kStrt::kPaved, 0xFFFFFF, 0x000000, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto street = Street(2, 100, false);
    street->SetSurfaceKind(c.kind, scale_);
    viColor fill;
    viColor line;
    ASSERT_TRUE(street->GetStyle().Qry_FillColor(fill));
    ASSERT_TRUE(street->GetStyle().Qry_LineColor(line));
    EXPECT_EQ(fill.Color, c.fill);
    EXPECT_EQ(line.Color, c.line);
    const std::vector<kStComp*> members = Members(*street);
    EXPECT_EQ(FirstPatternKind(members.front()), c.edgeKind);
    EXPECT_EQ(FirstPatternKind(members.back()), c.edgeKind);
    // With two lanes and no shoulders the order is stripe, lane, stripe, lane, stripe, so index 2
    // is the stripe between the lanes.
    EXPECT_EQ(FirstPatternKind(members[2]), c.innerKind);
    EXPECT_EQ(street->Qry_StoredProperty(kStrt::kPropSurfaceKind), std::to_wstring(c.kind));
  }
}

TEST_F(StrtTest, AnUnknownSurfaceKindChangesNothing) {
  auto street = Street(2, 100, false);
  // Starting from gravel makes a fall back to the default paved look visible. Comparing whole
  // records also catches a change to any other stored value, including the property.
  street->SetSurfaceKind(kStrt::kGravel, scale_);
  const std::vector<std::uint8_t> before = test::StoreRecord(*street);
  street->SetSurfaceKind(15, scale_);
  EXPECT_EQ(test::StoreRecord(*street), before);
  EXPECT_EQ(street->Qry_SurfaceKind(), kStrt::kGravel);
}

TEST_F(StrtTest, ASurfaceKindOnOneStripeOnlySetsTheProperty) {
  kStrt street;
  street.Components().AddTail(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(100, 0)));
  street.LayoutComponents();
  street.SetSurfaceKind(kStrt::kGravel, scale_);
  EXPECT_EQ(street.Qry_StoredProperty(kStrt::kPropSurfaceKind), L"20");
  viColor line;
  // Holds both when the street has no line colour and when it has one other than the gravel
  // colour.
  EXPECT_FALSE(street.GetStyle().Qry_LineColor(line) && line.Color == 0xC0C0C0);
  EXPECT_EQ(FirstPatternKind(Members(street).front()), kStrpPtrn::kSingleSolid);
}

// A record without a surface kind gets the deduced one, 10 for paved, when it is loaded. A value
// that is present is kept as it is, even 15, which Qry_SurfaceKind ignores.
TEST_F(StrtTest, LoadingFillsTheSurfaceKindAndNamesTheClass) {
  struct Case {
    const wchar_t* stored;  // null: not set
    const wchar_t* loaded;
  };
  for (const Case& c : {Case{nullptr, L"10"}, Case{L"15", L"15"}, Case{L"30", L"30"}}) {
    auto street = Street(2, 100, true);
    if (c.stored != nullptr) street->SetProperty(kStrt::kPropSurfaceKind, c.stored);
    const std::vector<std::uint8_t> bytes = test::WriteObjectRecord(*street);
    const auto loaded = test::ReadObjectRecord<kStrt>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Qry_StoredProperty(kStrt::kPropSurfaceKind), c.loaded);
    EXPECT_EQ(loaded->Qry_StoredProperty(kShape::kPropClass), L"Street");
    EXPECT_EQ(loaded->Qry_BoundRect(), street->Qry_BoundRect());
    EXPECT_EQ(loaded->Qry_LaneCount(), 2);
    // Stored again, it is the record as loaded.
    EXPECT_EQ(test::ReadObjectRecord<kStrt>(test::WriteObjectRecord(*loaded))
                  ->Qry_StoredProperty(kStrt::kPropSurfaceKind),
              c.loaded);
  }
}

TEST_F(StrtTest, CopiesAndMovesKeepTheStreet) {
  const auto street = Street(2, 100, true);
  const auto copy = street->Clone(nullptr);
  EXPECT_EQ(test::StoreRecord(*copy), test::StoreRecord(*street));

  // The copy is compared before this move, while the two are still equal. Caps, bounds and centre
  // all shift with the street: the top edge goes from 112 to 92, the bottom from -112 to -132, and
  // the bounds' left from -1 to 9.
  street->Offset(10, -20);
  EXPECT_EQ(street->Qry_StartCap().Qry_StartPoint(), SPoint(10, 92));
  EXPECT_EQ(street->Qry_EndCap().Qry_EndPoint(), SPoint(1010, -132));
  EXPECT_EQ(street->Qry_BoundRect().left, 9);
  EXPECT_EQ(street->Qry_BoundRect().top, 93);
  EXPECT_EQ(street->Qry_Center(), SPoint(510, -20));
  // Just the first 22 characters are compared, which covers the lane count, the lane width and the
  // start of the next key.
  EXPECT_EQ(street->Qry_DimensionText().substr(0, 22), L"_rows_=2;_width_=100;_");
  EXPECT_EQ(street->Qry_TypeTag(), L"arc_s");
}

TEST_F(StrtTest, ComponentsInheritTheParentWithTheStreetsOwnWeightAndFillOverIt) {
  struct Case {
    const char* name;
    std::int32_t ownWeight;  // 0: not set
    bool ownNoFill;
    std::int32_t componentWeight;
    bool componentNoFill;
  };
  const Case cases[] = {
      {"own weight and no fill", 7, true, 7, true},
      {"the parent's weight", 0, false, 30, false},
  };
  // In the first case the street's own weight 7 and no-fill flag win over the parent's 30 and its
  // fill, and are passed on to the components. In the second, the parent's values reach both the
  // street and its components.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStrt street;
    street.Components().AddTail(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(100, 0)));
    street.Components().AddTail(std::make_unique<kSCLane>(100, false));
    if (c.ownWeight != 0) street.GetStyle().SetLineWeight(c.ownWeight);
    if (c.ownNoFill) street.GetStyle().SetNoFill();
    kStyle parent;
    parent.SetLineWeight(30);
    parent.SetFillRgb(0x00FF00, 1, 0);
    street.InheritStyle(&parent);
    for (const kStComp* component : Members(street)) {
      EXPECT_EQ(component->GetStyle().LineWeightLu, c.componentWeight);
      EXPECT_EQ((component->GetStyle().FlagBits & kStyle::kFlagNoFill) != 0, c.componentNoFill);
    }
    EXPECT_EQ(street.GetStyle().LineWeightLu, c.componentWeight);
  }
}

TEST_F(StrtTest, ASymbolTurnsAlongTheLaneItIsPlacedOn) {
  struct Case {
    const char* settings;
    SPoint point;
    bool turns;
  };
  // The two lanes together cover y from -100 to 100, so points at 50 and -50 each lie on a lane
  // and 400 is off the street. With the setting at 0, even a point on a lane gives no rotation.
  const Case cases[] = {
      {"[StreetDefaults]\nAutoVehicleRotation=1\n", SPoint(500, 50), true},
      {"[StreetDefaults]\nAutoVehicleRotation=1\n", SPoint(500, -50), true},
      {"[StreetDefaults]\nAutoVehicleRotation=1\n", SPoint(500, 400), false},
      {"[StreetDefaults]\nAutoVehicleRotation=0\n", SPoint(500, 50), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.y);
    fw::Profile::SetPath(tree_.WriteFile("street.ini", c.settings));
    settings_ = std::make_unique<CKVSettings>();
    const auto street = Street(2, 100, false);
    double angle = -1.0;
    EXPECT_EQ(street->Qry_AutoRotationAt(c.point, angle), c.turns);
  }
  // The two lanes of a two-lane street face opposite ways.
  fw::Profile::SetPath(tree_.WriteFile("street.ini", cases[0].settings));
  // The last case of the loop turned rotation off, so the settings object is built again on the
  // ini file that turns it on.
  settings_ = std::make_unique<CKVSettings>();
  const auto street = Street(2, 100, false);
  double left = 0.0;
  double right = 0.0;
  ASSERT_TRUE(street->Qry_AutoRotationAt(SPoint(500, 50), left));
  ASSERT_TRUE(street->Qry_AutoRotationAt(SPoint(500, -50), right));
  // The absolute difference is used because either lane may have the larger angle; half a turn
  // apart means pi.
  EXPECT_NEAR(std::fabs(left - right), 3.141592653589793, 1e-9);
}

TEST_F(StrtTest, QueriesOfRegionsNamesAndPaths) {
  const auto street = Street(2, 100, true);
  // In order: stripe 0, shoulder 1, stripe 2, lane 3, stripe 4, lane 5, stripe 6, shoulder 7,
  // stripe 8. The region queries below give lanes and shoulders, not the stripes between them.
  const std::vector<kStComp*> members = Members(*street);
  double distance = 0.0;
  // Inside the first lane's band; on the middle stripe the two lanes tie and the first wins.
  EXPECT_EQ(street->Qry_NearestRegion(SPoint(500, 60), distance), members[3]);
  EXPECT_EQ(distance, 0.0);
  EXPECT_EQ(street->Qry_NearestRegion(SPoint(500, 0), distance), members[3]);
  EXPECT_EQ(street->Qry_NearestRegion(SPoint(500, -300), distance), members[7]);
  // The last shoulder is centred at -106 and is 6 wide to each side, so its outer edge is at -112
  // and the point at -300 is 188 away from it.
  EXPECT_EQ(distance, 300.0 - 106.0 - 6.0);
  kStrt empty;
  EXPECT_EQ(empty.Qry_NearestRegion(SPoint(0, 0), distance), nullptr);
  // Without regions the result is null and the distance is set to the largest double, replacing
  // the value left by the query before.
  EXPECT_EQ(distance, std::numeric_limits<double>::max());

  // 100 * 2.5 + 224 * 0.5.
  EXPECT_EQ(street->Qry_NameOffset(), 362.0);

  const std::int32_t laneId = members[3]->GetId();
  const ShapeIdPath path{street->GetId(), laneId};
  // For these lookups a last argument of 1 ends the path at the street and 2 goes on to its
  // component. Ntfy_idPath below counts from 0, so there the component is reached with 1.
  EXPECT_EQ(street->Qry_ShapeByIdPath(path, 1, 1), street.get());
  EXPECT_EQ(street->Qry_ShapeByIdPath(path, 1, 2), members[3]);
  EXPECT_EQ(street->Qry_ChildByIdPath(path, 1, 2), members[3]);
  EXPECT_EQ(street->Qry_ShapeByIdPath(ShapeIdPath{street->GetId(), 999}, 1, 2), nullptr);

  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr);
  kEventContext context;
  // The street at index 0 of the path: its next id names the component; a path that ends at the
  // street or names no component selects nothing.
  street->Ntfy_idPath(ShapeIdPath{street->GetId()}, 0, 0, context);
  street->Ntfy_idPath(ShapeIdPath{street->GetId(), 999}, 0, 1, context);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr);
  street->Ntfy_idPath(path, 0, 1, context);
  EXPECT_EQ(street->Qry_SelectedComponent(), members[3]);
  std::vector<std::uint32_t> ids;
  // The ids follow the selection made just before, so the selected lane's id comes second.
  street->Qry_CollectIds(ids);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], static_cast<std::uint32_t>(laneId));

  std::vector<std::uint16_t> propIds;
  std::vector<std::uint64_t> options;
  street->Qry_PropBarIds(L"", propIds, options);
  // An empty list must stop the test here, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(propIds.empty());
  EXPECT_EQ(propIds.back(), kStrt::kPropSurfaceKind);
}

}  // namespace
}  // namespace shapes_streets_strt_test
