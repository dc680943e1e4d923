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
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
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

// Street one along x, street two along y through x = 2000: borders y = +-120, x = 1880 and 2120;
// the paved setback of 5 ft.
TEST_F(StreetGroupPass, TwoCrossingStreetsGetFourCurbReturnsWithTheGroupSetback) {
  std::int32_t setback = 0;
  ASSERT_TRUE(scale_.ParseLengthSettingText(L"5 ft", setback));
  ASSERT_GT(setback, 0);
  ASSERT_LT(setback, 1000);
  const double s = setback;
  kStrt& one = Add(SPoint(0, 0), SPoint(4000, 0));
  kStrt& two = Add(SPoint(2000, -2000), SPoint(2000, 2000));
  // A street of another group, after them in the layer.
  kStrt& later = Add(SPoint(0, 5000), SPoint(4000, 5000));
  const std::vector<kCrbRet*> made = Pass({&one, &two}, setback);
  ASSERT_EQ(made.size(), 4u);
  // Borders in manager order: one's first (y 120), one's last (y -120), two's first (x 1880),
  // two's last (x 2120); each tangent point lies away from the other street.
  const Corner corners[] = {
      {SPoint(1880, 120), 1880, 1880 - s, 2120, 2120 + s},
      {SPoint(2120, 120), 2120, 2120 + s, 2120, 2120 + s},
      {SPoint(1880, -120), 1880, 1880 - s, 1880, 1880 - s},
      {SPoint(2120, -120), 2120, 2120 + s, 1880, 1880 - s},
  };
  for (int i = 0; i < 4; ++i) {
    ExpectCorner(*made[i], one, two, corners[i]);
    EXPECT_DOUBLE_EQ(made[i]->Qry_End(kCrbRet::kSideA).setback, s);
    EXPECT_DOUBLE_EQ(made[i]->Qry_End(kCrbRet::kSideB).setback, s);
    EXPECT_NE(made[i]->Qry_Id(), 0);
  }
  // Directly after the group's last street, in the order they were made, before the rest.
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{one.Qry_Id(), two.Qry_Id(), made[0]->Qry_Id(),
                                                made[1]->Qry_Id(), made[2]->Qry_Id(),
                                                made[3]->Qry_Id(), later.Qry_Id()}));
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

// One piece of a border or end line in doubles: a segment, or an arc about its centre with its
// radius from its start's angle, turning as the arc does.
struct Piece {
  bool curved = false;
  BPoint start;
  BPoint end;
  BPoint centre;
  double radius = 0.0;
  double sense = 1.0;  // counter-clockwise 1, clockwise -1
  double length = 0.0;
  BLine line;

  [[nodiscard]] double Along(const BPoint& point) const {
    if (!curved) return std::hypot(point.x() - start.x(), point.y() - start.y());
    const double a0 = std::atan2(start.y() - centre.y(), start.x() - centre.x());
    const double a = std::atan2(point.y() - centre.y(), point.x() - centre.x());
    double turn = sense * (a - a0);
    while (turn < -1e-9) turn += 2.0 * std::numbers::pi;
    return radius * turn;
  }
  [[nodiscard]] BPoint Direction(const BPoint& point) const {
    const double dx = curved ? -(point.y() - centre.y()) : end.x() - start.x();
    const double dy = curved ? point.x() - centre.x() : end.y() - start.y();
    const double norm = std::hypot(dx, dy);
    return BPoint(dx / norm, dy / norm);
  }
};

Piece PieceOf(const SPoint& start, const SPoint& end) {
  Piece piece;
  piece.start = BPoint(start.x, start.y);
  piece.end = BPoint(end.x, end.y);
  piece.length = start.Distance(end);
  piece.line = BLine{piece.start, piece.end};
  return piece;
}

Piece PieceOf(const olArc& arc) {
  if (arc.Qry_IsFlat()) return PieceOf(arc.Qry_StartPoint(), arc.Qry_EndPoint());
  Piece piece;
  piece.curved = true;
  piece.start = BPoint(arc.Qry_StartPoint().x, arc.Qry_StartPoint().y);
  piece.centre = BPoint(arc.Qry_Centre().x, arc.Qry_Centre().y);
  piece.radius = arc.Qry_Radius();
  piece.sense = arc.Qry_Direction() == olArc::kCounterClockwise ? 1.0 : -1.0;
  piece.length = arc.Qry_Length();
  const double a0 =
      std::atan2(piece.start.y() - piece.centre.y(), piece.start.x() - piece.centre.x());
  const double sweep = piece.length / piece.radius;
  // Points one unit apart along the circle.
  const int steps = static_cast<int>(piece.length) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double a = a0 + piece.sense * sweep * k / steps;
    piece.line.emplace_back(piece.centre.x() + piece.radius * std::cos(a),
                            piece.centre.y() + piece.radius * std::sin(a));
  }
  return piece;
}

// A border (its chain of pieces, the same course as the main line's) or an end line.
struct Course {
  std::vector<Piece> pieces;
};

Course Straight(const olLn& line) {
  return Course{{PieceOf(line.Qry_StartPoint(), line.Qry_EndPoint())}};
}

Course BorderCourse(const kSCStrp& border) {
  Course course;
  const auto& chain = dynamic_cast<const olPolyArc&>(border.BaseLine().Qry_Figure());
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i)
    course.pieces.push_back(PieceOf(chain.Qry_Segment(i)));
  return course;
}

// A crossing: the point, the lengths along both courses, and the directions there.
struct Crossing {
  BPoint point;
  double alongA;
  double alongB;
  BPoint directionA;
  BPoint directionB;
};

std::vector<Crossing> Crossings(const Course& a, const Course& b) {
  std::vector<Crossing> out;
  double baseA = 0.0;
  for (const Piece& pa : a.pieces) {
    double baseB = 0.0;
    for (const Piece& pb : b.pieces) {
      std::vector<BPoint> points;
      bg::intersection(pa.line, pb.line, points);
      for (const BPoint& p : points) {
        out.push_back(
            {p, baseA + pa.Along(p), baseB + pb.Along(p), pa.Direction(p), pb.Direction(p)});
      }
      baseB += pb.length;
    }
    baseA += pa.length;
  }
  return out;
}

// Integer geometry against doubles: a unit and a half, more where the two meet at a shallow
// angle.
double Tolerance(const Crossing& crossing) {
  const BPoint& u = crossing.directionA;
  const BPoint& v = crossing.directionB;
  const double sine = std::abs(u.x() * v.y() - u.y() * v.x());
  return 1.5 / std::max(sine, 0.05);
}

// The pass's corners and the two streets, for a failure message.
std::string Describe(const std::vector<kCrbRet*>& made, const kStrt& one, const kStrt& two) {
  std::ostringstream text;
  for (const kCrbRet* r : made) text << " corner " << ::testing::PrintToString(r->Qry_Apex());
  for (const kStrt* street : {&one, &two}) {
    text << "\nstreet " << ::testing::PrintToString(street->Profile().Qry_StartPoint()) << " -> "
         << ::testing::PrintToString(street->Profile().Qry_EndPoint());
    if (const auto* arc = dynamic_cast<const olArc*>(&street->Profile().Qry_Figure())) {
      text << " centre " << ::testing::PrintToString(arc->Qry_Centre()) << " radius "
           << arc->Qry_Radius() << " direction " << int{arc->Qry_Direction()};
    }
  }
  return text.str();
}

// Random straight and curved streets, two at a time: every border crossing is a curb return at
// the crossing with the lengths along both borders, and every crossing of a border with the
// other street's end lines is a cut at its length along the border.
TEST_F(StreetGroupPass, CrossingsAndCutsAgreeWithBoostGeometryOnRandomStreetPairs) {
  std::mt19937 random(12107);
  std::uniform_int_distribution<std::int32_t> coordinate(-2000, 2000);
  std::uniform_int_distribution<std::int32_t> width(80, 300);
  std::uniform_real_distribution<double> bulge(-0.4, 0.4);
  int corners = 0;
  int cuts = 0;
  int curved = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    layer_.Manager().DeleteAll();
    kStrt* streets[2];
    for (int k = 0; k < 2; ++k) {
      SPoint start(coordinate(random), coordinate(random));
      SPoint end(coordinate(random), coordinate(random));
      if (start.Distance(end) < 800.0) end = SPoint(start.x + 800, start.y);
      const double lean = bulge(random);
      streets[k] = &Add(start, end, width(random));
      // Every other round the second street, every third the first, is curved.
      if ((k == 1 && round % 2 == 1) || (k == 0 && round % 3 == 2)) {
        SPoint through(start.x + (end.x - start.x) / 2, start.y + (end.y - start.y) / 2);
        through.OffsetRounded(-(end.y - start.y) * lean, (end.x - start.x) * lean);
        streets[k]->Profile().SetFigure(std::make_unique<olArc>(start, end, through));
        streets[k]->LayoutComponents();
        ++curved;
      }
    }
    kStrt& one = *streets[0];
    kStrt& two = *streets[1];
    const std::vector<kCrbRet*> made = Pass({&one, &two});

    std::size_t expected = 0;
    for (kSCStrp* a : {&FirstBorder(one), &LastBorder(one)}) {
      for (kSCStrp* b : {&FirstBorder(two), &LastBorder(two)}) {
        for (const Crossing& crossing : Crossings(BorderCourse(*a), BorderCourse(*b))) {
          ++expected;
          const BPoint& p = crossing.point;
          const double near = Tolerance(crossing);
          const auto at = std::find_if(made.begin(), made.end(), [&, near](const kCrbRet* r) {
            return std::hypot(r->Qry_Apex().x - p.x(), r->Qry_Apex().y - p.y()) <= near;
          });
          ASSERT_NE(at, made.end()) << p.x() << ", " << p.y() << Describe(made, one, two);
          const kCrbRet::End& endA = EndOn(**at, one);
          const kCrbRet::End& endB = EndOn(**at, two);
          EXPECT_EQ(endA.border, a->Qry_Id());
          EXPECT_EQ(endB.border, b->Qry_Id());
          EXPECT_NEAR(endA.cornerLength, crossing.alongA, near);
          EXPECT_NEAR(endB.cornerLength, crossing.alongB, near);
        }
      }
    }
    EXPECT_EQ(made.size(), expected);
    corners += static_cast<int>(expected);
    // A rebuild matches every curb return to its own corner again.
    std::vector<SPoint> apexes;
    for (const kCrbRet* r : made) apexes.push_back(r->Qry_Apex());
    const std::vector<kCrbRet*> again = Pass({&one, &two});
    EXPECT_EQ(again, made);
    for (std::size_t i = 0; i < again.size() && i < apexes.size(); ++i) {
      EXPECT_EQ(again[i]->Qry_Apex(), apexes[i]);
    }

    for (kStrt* own : {&one, &two}) {
      kStrt& other = own == &one ? two : one;
      for (kSCStrp* border : {&FirstBorder(*own), &LastBorder(*own)}) {
        kBorderManager manager(*own, *border);
        const std::vector<kStrt*> group = {&one, &two};
        kBorderIntersectColl coll(group, {}, kSetback);
        const Course course = BorderCourse(*border);
        std::vector<std::pair<double, double>> reference;  // length, tolerance
        for (const olLn* cap : {&other.Qry_StartCap(), &other.Qry_EndCap()}) {
          coll.SetCutMode(manager, *cap, other);
          border->MainLine().IntersectWithLine(*cap, coll, false);
          for (const Crossing& crossing : Crossings(course, Straight(*cap))) {
            reference.emplace_back(crossing.alongA, Tolerance(crossing));
          }
        }
        std::sort(reference.begin(), reference.end());
        ASSERT_EQ(manager.Qry_Cuts().size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i) {
          EXPECT_NEAR(manager.Qry_Cuts()[i], reference[i].first, reference[i].second);
        }
        cuts += static_cast<int>(reference.size());
      }
    }
  }
  // The random pairs reach both kinds of crossing, on curved borders too.
  EXPECT_GT(corners, 150);
  EXPECT_GT(cuts, 30);
  EXPECT_GT(curved, 100);
}

}  // namespace
}  // namespace shapes_streets_group_pass_test
