// The group pass of a street layer: curb returns at the crossings of two streets' borders, their
// reuse on a rebuild, corners covered by a third street, overlapping returns on one border,
// tangent points clamped beyond a border's end, the hidden ranges of the borders, the cuts of
// the border managers; crossings and cut lengths checked against Boost.Geometry on random
// street pairs.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetIntersectColls.h"
#include "shapes/streets/Strt.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_group_pass_test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;

constexpr std::int32_t kSetback = 60;

struct Corner {
  SPoint apex;
  // Corner and tangent lengths on the first street's border, then on the second's.
  double cornerOne;
  double tangentOne;
  double cornerTwo;
  double tangentTwo;
};

class StreetGroupPass : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // A street of one lane, the borders width / 2 to each side of the profile; added last.
  kStrt& Add(const SPoint& start, const SPoint& end, std::int32_t width = 240) {
    auto street = std::make_unique<kStrt>(start, end, scale_, 1, width, false, 0);
    kStrt& added = *street;
    layer_.AddShape(std::move(street), 0);
    return added;
  }
  std::vector<kCrbRet*> Pass(std::initializer_list<kStrt*> group, std::int32_t setback = kSetback) {
    const std::vector<kStrt*> streets(group);
    return BuildCurbReturnsForGroup(layer_, streets, setback);
  }
  std::vector<kCrbRet*> CurbReturns() const {
    std::vector<kCrbRet*> out;
    for (const auto& member : layer_.Manager().Members()) {
      if (auto* curbReturn = dynamic_cast<kCrbRet*>(member.get())) out.push_back(curbReturn);
    }
    return out;
  }
  std::vector<std::int32_t> Order() const {
    std::vector<std::int32_t> out;
    for (const auto& member : layer_.Manager().Members()) out.push_back(member->Qry_Id());
    return out;
  }
  static std::vector<kSCStrp*> Stripes(const kStrt& street) {
    std::vector<kSCStrp*> out;
    for (const auto& member : street.Components().Members()) {
      if (auto* stripe = dynamic_cast<kSCStrp*>(member.get())) out.push_back(stripe);
    }
    return out;
  }
  static kSCStrp& FirstBorder(const kStrt& street) { return *Stripes(street).front(); }
  static kSCStrp& LastBorder(const kStrt& street) { return *Stripes(street).back(); }
  // The side of the curb return on the street.
  static const kCrbRet::End& EndOn(const kCrbRet& curbReturn, const kStrt& street) {
    const kCrbRet::End& a = curbReturn.Qry_End(kCrbRet::kSideA);
    return a.street == street.Qry_Id() ? a : curbReturn.Qry_End(kCrbRet::kSideB);
  }
  static int SideOn(const kCrbRet& curbReturn, const kStrt& street) {
    return curbReturn.Qry_End(kCrbRet::kSideA).street == street.Qry_Id() ? kCrbRet::kSideA
                                                                         : kCrbRet::kSideB;
  }
  static void ExpectCorner(const kCrbRet& curbReturn, const kStrt& one, const kStrt& two,
                           const Corner& corner) {
    SCOPED_TRACE(::testing::Message() << "apex " << ::testing::PrintToString(corner.apex));
    EXPECT_EQ(curbReturn.Qry_Apex(), corner.apex);
    const kCrbRet::End& endOne = EndOn(curbReturn, one);
    const kCrbRet::End& endTwo = EndOn(curbReturn, two);
    EXPECT_EQ(endOne.street, one.Qry_Id());
    EXPECT_EQ(endTwo.street, two.Qry_Id());
    EXPECT_NEAR(endOne.cornerLength, corner.cornerOne, 1e-6);
    EXPECT_NEAR(endOne.tangentLength, corner.tangentOne, 1e-6);
    EXPECT_NEAR(endTwo.cornerLength, corner.cornerTwo, 1e-6);
    EXPECT_NEAR(endTwo.tangentLength, corner.tangentTwo, 1e-6);
  }
  static std::vector<std::pair<double, double>> Hidden(const kSCStrp& border) {
    std::vector<std::pair<double, double>> out;
    for (const auto& zone : border.MainLine().Qry_Breaks())
      out.emplace_back(zone->start, zone->end);
    return out;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kLayer layer_{L"Streets"};
};

// Street one along x, street two along y through x = 500: borders y = +-120, x = 380 and 620.
TEST_F(StreetGroupPass, TwoCrossingStreetsGetFourCurbReturnsWithTheGroupSetback) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(500, -500), SPoint(500, 500));
  const std::vector<kCrbRet*> made = Pass({&one, &two});
  ASSERT_EQ(made.size(), 4u);
  // Borders in manager order: one's first (y 120), one's last (y -120), two's first (x 380),
  // two's last (x 620); each tangent point lies away from the other street.
  const Corner corners[] = {
      {SPoint(380, 120), 380, 320, 620, 680},
      {SPoint(620, 120), 620, 680, 620, 680},
      {SPoint(380, -120), 380, 320, 380, 320},
      {SPoint(620, -120), 620, 680, 380, 320},
  };
  for (int i = 0; i < 4; ++i) {
    ExpectCorner(*made[i], one, two, corners[i]);
    EXPECT_DOUBLE_EQ(made[i]->Qry_End(kCrbRet::kSideA).setback, kSetback);
    EXPECT_DOUBLE_EQ(made[i]->Qry_End(kCrbRet::kSideB).setback, kSetback);
    EXPECT_NE(made[i]->Qry_Id(), 0);
  }
  // Directly after the group's last street, in the order they were made.
  EXPECT_EQ(Order(),
            (std::vector<std::int32_t>{one.Qry_Id(), two.Qry_Id(), made[0]->Qry_Id(),
                                       made[1]->Qry_Id(), made[2]->Qry_Id(), made[3]->Qry_Id()}));
  EXPECT_EQ(CurbReturns(), made);
}

TEST_F(StreetGroupPass, BordersAreHiddenInsideTheOtherStreetAndAlongTheCurbReturns) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(500, -500), SPoint(500, 500));
  Pass({&one, &two});
  using Ranges = std::vector<std::pair<double, double>>;
  // From tangent point to tangent point: along one curb return, across the street, along the
  // other.
  EXPECT_EQ(Hidden(FirstBorder(one)), (Ranges{{320, 680}}));
  EXPECT_EQ(Hidden(LastBorder(one)), (Ranges{{320, 680}}));
  EXPECT_EQ(Hidden(FirstBorder(two)), (Ranges{{320, 680}}));
  EXPECT_EQ(Hidden(LastBorder(two)), (Ranges{{320, 680}}));
  for (const auto& zone : FirstBorder(one).MainLine().Qry_Breaks()) {
    EXPECT_DOUBLE_EQ(zone->lineLength, 1000.0);
    EXPECT_FALSE(zone->marked);
  }
}

TEST_F(StreetGroupPass, ARebuildKeepsEveryCurbReturnItsIdAndAChangedSetback) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(500, -500), SPoint(500, 500));
  const std::vector<kCrbRet*> first = Pass({&one, &two});
  ASSERT_EQ(first.size(), 4u);
  std::vector<std::int32_t> ids;
  for (const kCrbRet* curbReturn : first) ids.push_back(curbReturn->Qry_Id());
  const std::vector<std::int32_t> order = Order();
  // The first corner's end on street one dragged 20 farther from the apex.
  kCrbRet& dragged = *first[0];
  dragged.MoveTangentTo(SideOn(dragged, one), SPoint(300, 120), FirstBorder(one).MainLine());
  ASSERT_DOUBLE_EQ(EndOn(dragged, one).setback, 80.0);

  const std::vector<kCrbRet*> second = Pass({&one, &two});
  EXPECT_EQ(second, first);
  EXPECT_EQ(Order(), order);
  for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i]->Qry_Id(), ids[i]);
  EXPECT_DOUBLE_EQ(EndOn(dragged, one).setback, 80.0);
  EXPECT_DOUBLE_EQ(EndOn(dragged, one).tangentLength, 300.0);
  EXPECT_DOUBLE_EQ(EndOn(dragged, two).setback, kSetback);
  // The third rebuild changes nothing either.
  Pass({&one, &two});
  EXPECT_EQ(Order(), order);
  EXPECT_DOUBLE_EQ(EndOn(dragged, one).setback, 80.0);
}

TEST_F(StreetGroupPass, CurbReturnsThatNoLongerMeetAreDeletedAndOthersOfTheLayerKept) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(500, -500), SPoint(500, 500));
  kStrt& gravel = Add(SPoint(200, -500), SPoint(200, 500));
  kStrt& gravelCross = Add(SPoint(0, 300), SPoint(1000, 300));
  ASSERT_EQ(Pass({&one, &two}).size(), 4u);
  // A group of its own: its crossings with the paved streets give nothing, and the paved
  // group's curb returns stay.
  const std::vector<kCrbRet*> gravelReturns = Pass({&gravel, &gravelCross});
  EXPECT_EQ(gravelReturns.size(), 4u);
  EXPECT_EQ(CurbReturns().size(), 8u);
  for (const kCrbRet* curbReturn : gravelReturns) {
    for (const int side : {kCrbRet::kSideA, kCrbRet::kSideB}) {
      const std::int32_t street = curbReturn->Qry_End(side).street;
      EXPECT_TRUE(street == gravel.Qry_Id() || street == gravelCross.Qry_Id());
    }
  }
  // The gravel street hides nothing of the paved street it crosses.
  EXPECT_EQ(Hidden(FirstBorder(one)), (std::vector<std::pair<double, double>>{{320, 680}}));

  // Street two moved away from street one: its four curb returns go, the gravel ones stay.
  two.Offset(0, 2000);
  EXPECT_TRUE(Pass({&one, &two}).empty());
  EXPECT_EQ(CurbReturns(), gravelReturns);
  EXPECT_TRUE(Hidden(FirstBorder(one)).empty());
}

TEST_F(StreetGroupPass, AThirdStreetOverACrossingSuppressesThatCorner) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(500, -500), SPoint(500, 500));
  // Over the corner (380, 120): x 300 .. 460, y 0 .. 240.
  kStrt& three = Add(SPoint(300, 120), SPoint(460, 120));
  const std::vector<kCrbRet*> made = Pass({&one, &two, &three});
  std::vector<SPoint> apexes;
  for (const kCrbRet* curbReturn : made) apexes.push_back(curbReturn->Qry_Apex());
  // Street three's lower border meets street two's inside street one: no corner there either.
  EXPECT_EQ(apexes, (std::vector<SPoint>{SPoint(620, 120), SPoint(380, -120), SPoint(620, -120),
                                         SPoint(380, 240)}));
  // Street one's upper border is cut where street three's end lines cross it and stays hidden
  // inside street three, then inside street two and along the curb return at (620, 120).
  EXPECT_EQ(Hidden(FirstBorder(one)), (std::vector<std::pair<double, double>>{{300, 680}}));
}

TEST_F(StreetGroupPass, OverlappingCurbReturnsOnOneBorderShareTheMidpoint) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  // Borders x 180 .. 420 and x 480 .. 720: the corners at 420 and 480 on one's borders lie 60
  // apart, and each tangent reaches 60 toward the other.
  kStrt& two = Add(SPoint(300, -500), SPoint(300, 500));
  kStrt& three = Add(SPoint(600, -500), SPoint(600, 500));
  Pass({&one, &two, &three});
  for (kSCStrp* border : {&FirstBorder(one), &LastBorder(one)}) {
    std::vector<const kCrbRet*> onBorder;
    for (const kCrbRet* curbReturn : CurbReturns()) {
      const kCrbRet::End& end = EndOn(*curbReturn, one);
      if (end.street == one.Qry_Id() && end.border == border->Qry_Id() &&
          (end.cornerLength == 420.0 || end.cornerLength == 480.0)) {
        onBorder.push_back(curbReturn);
      }
    }
    ASSERT_EQ(onBorder.size(), 2u);
    for (const kCrbRet* curbReturn : onBorder) {
      EXPECT_DOUBLE_EQ(EndOn(*curbReturn, one).tangentLength, 450.0);
      EXPECT_EQ(EndOn(*curbReturn, one).tangent.x, 450);
      // Setbacks stay as they were.
      EXPECT_DOUBLE_EQ(EndOn(*curbReturn, one).setback, kSetback);
    }
  }
}

TEST_F(StreetGroupPass, ATangentPastTheBorderEndStopsOneSetbackBeyondIt) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  // Borders x 100 and 340: the corner on one's upper border at 100 looks back past the start.
  kStrt& two = Add(SPoint(220, -500), SPoint(220, 500));
  ASSERT_EQ(Pass({&one, &two}).size(), 4u);
  const struct Case {
    const char* name;
    double setback;
    double tangent;  // on one's upper border, corner 100
  } cases[] = {
      {"reaching 20 past the start", 120, -20},
      {"reaching exactly one setback past", 160, -60},
      {"reaching far past: clamped", 500, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An old curb return at that corner with the setback on street one's side.
    kCrbRet* corner = nullptr;
    for (kCrbRet* curbReturn : CurbReturns()) {
      if (curbReturn->Qry_Apex() == SPoint(100, 120)) corner = curbReturn;
    }
    ASSERT_NE(corner, nullptr);
    const std::int32_t id = corner->Qry_Id();
    kCrbRet::End endOne = EndOn(*corner, one);
    kCrbRet::End endTwo = EndOn(*corner, two);
    endOne.setback = c.setback;
    auto replaced =
        std::make_unique<kCrbRet>(corner->Qry_Apex(), endOne, FirstBorder(one).MainLine(), endTwo,
                                  FirstBorder(two).MainLine());
    replaced->SetId(id);
    std::int32_t next = 0;
    layer_.Manager().RemoveReportingNext(id, next);
    ASSERT_EQ(layer_.Manager().InsertKeepId(std::move(replaced), next), nullptr);

    Pass({&one, &two});
    kShape* found = nullptr;
    ASSERT_TRUE(layer_.Manager().Lookup(id, found));
    auto* rebuilt = dynamic_cast<kCrbRet*>(found);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_DOUBLE_EQ(EndOn(*rebuilt, one).tangentLength, c.tangent);
    EXPECT_DOUBLE_EQ(EndOn(*rebuilt, one).setback, 100.0 - c.tangent);
    // The cut list takes only tangent lengths inside the border: hidden from the start.
    EXPECT_EQ(Hidden(FirstBorder(one)).front().first, 0.0);
  }
}

TEST_F(StreetGroupPass, BordersThatCrossNothingHaveNoHiddenRange) {
  kStrt& one = Add(SPoint(0, 0), SPoint(1000, 0));
  kStrt& two = Add(SPoint(0, 1000), SPoint(1000, 1000));
  kStrt& unstriped = Add(SPoint(500, -500), SPoint(500, 500));
  // Without two stripes a street takes part only as a third street.
  unstriped.Components().DeleteAll();
  EXPECT_TRUE(Pass({&one, &two, &unstriped}).empty());
  for (kSCStrp* border :
       {&FirstBorder(one), &LastBorder(one), &FirstBorder(two), &LastBorder(two)}) {
    EXPECT_TRUE(border->MainLine().Qry_Breaks().empty());
  }
  EXPECT_TRUE(Pass({}).empty());
}

TEST_F(StreetGroupPass, CutsAreAscendingWithoutRepeats) {
  kStrt& street = Add(SPoint(0, 0), SPoint(1000, 0));
  kBorderManager manager(street, FirstBorder(street));
  for (const double cut : {30.0, 10.0, 30.0, 20.0, 10.0, 40.0}) manager.AddCut(cut);
  EXPECT_EQ(manager.Qry_Cuts(), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
}

// ---- Against Boost.Geometry ----

BLine Polyline(const outlineFigure& line) {
  return BLine{
      {static_cast<double>(line.Qry_StartPoint().x), static_cast<double>(line.Qry_StartPoint().y)},
      {static_cast<double>(line.Qry_EndPoint().x), static_cast<double>(line.Qry_EndPoint().y)}};
}

std::vector<BPoint> Crossings(const outlineFigure& a, const outlineFigure& b) {
  std::vector<BPoint> out;
  bg::intersection(Polyline(a), Polyline(b), out);
  return out;
}

double Along(const outlineFigure& line, const BPoint& point) {
  return std::hypot(point.x() - line.Qry_StartPoint().x, point.y() - line.Qry_StartPoint().y);
}

TEST_F(StreetGroupPass, CrossingsAndCutsAgreeWithBoostGeometryOnRandomStreetPairs) {
  std::mt19937 random(12107);
  std::uniform_int_distribution<std::int32_t> coordinate(-2000, 2000);
  std::uniform_int_distribution<std::int32_t> width(80, 600);
  int corners = 0;
  int cuts = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    layer_.Manager().DeleteAll();
    kStrt* streets[2];
    for (kStrt*& street : streets) {
      SPoint start(coordinate(random), coordinate(random));
      SPoint end(coordinate(random), coordinate(random));
      if (start.Distance(end) < 400.0) end.x = start.x + 400;
      street = &Add(start, end, width(random));
    }
    kStrt& one = *streets[0];
    kStrt& two = *streets[1];
    const std::vector<kCrbRet*> made = Pass({&one, &two});

    // Every crossing of a border of one with a border of two is a curb return at that point
    // with the lengths along both borders.
    std::size_t expected = 0;
    for (kSCStrp* a : {&FirstBorder(one), &LastBorder(one)}) {
      for (kSCStrp* b : {&FirstBorder(two), &LastBorder(two)}) {
        for (const BPoint& p : Crossings(a->MainLine(), b->MainLine())) {
          ++expected;
          const auto at = std::find_if(made.begin(), made.end(), [&](const kCrbRet* r) {
            return std::abs(r->Qry_Apex().x - p.x()) <= 1.0 &&
                   std::abs(r->Qry_Apex().y - p.y()) <= 1.0;
          });
          ASSERT_NE(at, made.end()) << p.x() << ", " << p.y();
          const kCrbRet::End& endA = EndOn(**at, one);
          const kCrbRet::End& endB = EndOn(**at, two);
          EXPECT_EQ(endA.border, a->Qry_Id());
          EXPECT_EQ(endB.border, b->Qry_Id());
          EXPECT_NEAR(endA.cornerLength, Along(a->MainLine(), p), 1.5);
          EXPECT_NEAR(endB.cornerLength, Along(b->MainLine(), p), 1.5);
        }
      }
    }
    EXPECT_EQ(made.size(), expected);
    corners += static_cast<int>(expected);

    // The cuts of each border at the other street's end lines.
    for (kStrt* own : {&one, &two}) {
      kStrt& other = own == &one ? two : one;
      for (kSCStrp* border : {&FirstBorder(*own), &LastBorder(*own)}) {
        kBorderManager manager(*own, *border);
        const std::vector<kStrt*> group = {&one, &two};
        kBorderIntersectColl coll(group, {}, kSetback);
        std::vector<double> reference;
        for (const olLn* cap : {&other.Qry_StartCap(), &other.Qry_EndCap()}) {
          coll.SetCutMode(manager, *cap, other);
          border->MainLine().IntersectWithLine(*cap, coll, false);
          for (const BPoint& p : Crossings(border->MainLine(), *cap)) {
            reference.push_back(Along(border->MainLine(), p));
          }
        }
        std::sort(reference.begin(), reference.end());
        ASSERT_EQ(manager.Qry_Cuts().size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i) {
          EXPECT_NEAR(manager.Qry_Cuts()[i], reference[i], 1.5);
        }
        cuts += static_cast<int>(reference.size());
      }
    }
  }
  // The random pairs reach both kinds of crossing.
  EXPECT_GT(corners, 100);
  EXPECT_GT(cuts, 20);
}

}  // namespace
}  // namespace shapes_streets_group_pass_test
