// The curb return over plain border outlines: the orientation of its ends, the fitted centre and
// the arc or Bezier it makes, the profile name, the points from the apex, the lengths it covers,
// shared tangent points, moved tangent points, its texts, hits and geometry edits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_crb_ret_test {
namespace {

// Border A along y = 0 from x = -1000, border B along x = 0 from y = -1000: both meet at the
// origin, 1000 from their starts.
const olLn kBorderA(SPoint(-1000, 0), SPoint(1000, 0));
const olLn kBorderB(SPoint(0, -1000), SPoint(0, 1000));
constexpr double kCorner = 1000.0;
constexpr std::int32_t kWeight = 20;

kCrbRet::End EndOf(double corner, double tangent, double setback, std::int32_t street,
                   std::int32_t border) {
  kCrbRet::End end;
  end.cornerLength = corner;
  end.tangentLength = tangent;
  end.setback = setback;
  end.street = street;
  end.border = border;
  return end;
}

// The corner of the two borders with the setbacks toward their ends, line weight 20.
std::unique_ptr<kCrbRet> Corner(double setbackA, double setbackB) {
  auto corner = std::make_unique<kCrbRet>(
      SPoint(0, 0), EndOf(kCorner, kCorner + setbackA, setbackA, 1, 11), kBorderA,
      EndOf(kCorner, kCorner + setbackB, setbackB, 2, 21), kBorderB);
  corner->GetStyle().SetLineWeight(kWeight);
  corner->ComputeCentre(kBorderA, kBorderB);
  return corner;
}

class CrbRetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[User]\nMeasurementSystem=0\n"));
    settings_ = std::make_unique<CKVSettings>();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // Ten logical units to the foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 10};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// ---- Orientation ----

TEST_F(CrbRetTest, TheApexEndsUpLeftOfTheChordAndAnApexOnTheChordKeepsItsOrder) {
  const struct Case {
    const char* name;
    SPoint apex;
    SPoint first;  // tangent point given as side A
    SPoint second;
    bool swapped;
  } cases[] = {
      {"left of the chord", SPoint(0, 0), SPoint(100, 0), SPoint(0, 100), false},
      {"right of the chord", SPoint(0, 0), SPoint(0, 100), SPoint(100, 0), true},
      {"on the chord", SPoint(50, 50), SPoint(100, 0), SPoint(0, 100), false},
      {"on the chord reversed", SPoint(50, 50), SPoint(0, 100), SPoint(100, 0), false},
      {"at a tangent point", SPoint(100, 0), SPoint(100, 0), SPoint(0, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Outlines through the wanted tangent points at length 0.
    const olLn first(c.first, SPoint(c.first.x + 1, c.first.y - 1));
    const olLn second(c.second, SPoint(c.second.x - 1, c.second.y + 1));
    kCrbRet corner(c.apex, EndOf(5.0, 0.0, 5.0, 1, 11), first, EndOf(7.0, 0.0, 7.0, 2, 21), second);
    const kCrbRet::End& a = corner.Qry_End(kCrbRet::kSideA);
    const kCrbRet::End& b = corner.Qry_End(kCrbRet::kSideB);
    EXPECT_EQ(a.tangent, c.swapped ? c.second : c.first);
    EXPECT_EQ(b.tangent, c.swapped ? c.first : c.second);
    // The ends move as a whole.
    EXPECT_EQ(a.street, c.swapped ? 2 : 1);
    EXPECT_EQ(a.border, c.swapped ? 21 : 11);
    EXPECT_EQ(a.cornerLength, c.swapped ? 7.0 : 5.0);
    EXPECT_EQ(b.setback, c.swapped ? 5.0 : 7.0);
    // A second check changes nothing, whichever side the apex lies on.
    corner.ApplyOrientation();
    EXPECT_EQ(corner.Qry_End(kCrbRet::kSideA).street, a.street);
  }
}

// ---- Centre, arc and Bezier ----

TEST_F(CrbRetTest, ASymmetricCornerIsAnArcWhoseRadiusIsTheSetback) {
  auto corner = Corner(100.0, 100.0);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).tangent, SPoint(100, 0));
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideB).tangent, SPoint(0, 100));
  EXPECT_EQ(corner->Qry_Centre(), SPoint(100, 100));
  EXPECT_TRUE(corner->Qry_IsArc());
  EXPECT_EQ(corner->Qry_ProfileName(), L"curbreturn/profile/arc");
  EXPECT_EQ(corner->Qry_TooltipText(&scale_, 0), L"#5037 " + scale_.FormatLuForUser(100));
  // The trace lies on the circle about the centre.
  corner->BuildCurveAt(1.0, kWeight);
  const kTracer& trace = corner->Qry_Trace();
  ASSERT_GT(trace.points.GetSize(), 10);
  for (int i = 0; i < trace.points.GetSize(); ++i) {
    EXPECT_NEAR(trace.points.GetData()[i].Distance(SPoint(100, 100)), 100.0, 1.5) << i;
  }
}

TEST_F(CrbRetTest, TheCentresDistancesDecideBetweenArcAndBezier) {
  // Line weight 20: distances differing by less than 5 still make an arc.
  const struct Case {
    const char* name;
    double tangentA;  // beyond the corner
    double tangentB;
    bool arc;
  } cases[] = {
      {"equal", 100.0, 100.0, true},
      {"within a quarter weight", 100.0, 104.0, true},
      {"a quarter weight apart", 100.0, 105.0, false},
      {"far apart", 100.0, 300.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto corner = Corner(c.tangentA, c.tangentB);
    EXPECT_EQ(corner->Qry_IsArc(), c.arc);
    EXPECT_EQ(corner->Qry_Centre(),
              SPoint(static_cast<int>(c.tangentA), static_cast<int>(c.tangentB)));
    if (!c.arc) {
      EXPECT_EQ(corner->Qry_TooltipText(&scale_, 0), L"");
    }
    // Drawing decides again, with the same answer.
    corner->BuildCurveAt(1.0, kWeight);
    EXPECT_EQ(corner->Qry_IsArc(), c.arc);
  }
}

TEST_F(CrbRetTest, AMirroredCornerStillTurnsTowardItsApex) {
  // The mirror leaves the apex right of the chord; the arc turns the other way to stay short.
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    auto corner = Corner(100.0, 100.0);
    if (mirrored) corner->Transform(kMatrix::MirrorAboutAxis(SPoint(0, 0), SPoint(0, 100), true));
    corner->BuildCurveAt(1.0, kWeight);
    ASSERT_TRUE(corner->Qry_IsArc());
    const kTracer& trace = corner->Qry_Trace();
    ASSERT_GT(trace.points.GetSize(), 2);
    const SPoint middle = trace.points.GetData()[trace.points.GetSize() / 2];
    // A quarter circle: its middle lies 100 - 70.7 from the apex on each axis.
    EXPECT_NEAR(middle.Distance(corner->Qry_Apex()), 41.4, 1.5);
    EXPECT_NEAR(middle.Distance(corner->Qry_Centre()), 100.0, 1.5);
  }
}

TEST_F(CrbRetTest, ParallelBordersGiveABezierAboutTheApex) {
  const olLn upper(SPoint(0, 100), SPoint(1000, 100));
  const olLn lower(SPoint(0, 0), SPoint(1000, 0));
  kCrbRet corner(SPoint(500, 50), EndOf(400.0, 300.0, 100.0, 1, 11), upper,
                 EndOf(400.0, 300.0, 100.0, 2, 21), lower);
  corner.GetStyle().SetLineWeight(kWeight);
  corner.ComputeCentre(upper, lower);
  EXPECT_EQ(corner.Qry_Centre(), SPoint(500, 50));
  EXPECT_FALSE(corner.Qry_IsArc());
  corner.BuildCurveAt(1.0, kWeight);
  EXPECT_FALSE(corner.Qry_IsArc());
  const kTracer& trace = corner.Qry_Trace();
  ASSERT_GE(trace.points.GetSize(), 2);
  EXPECT_EQ(trace.points.GetData()[0], corner.Qry_End(kCrbRet::kSideA).tangent);
  EXPECT_EQ(trace.points.GetData()[trace.points.GetSize() - 1],
            corner.Qry_End(kCrbRet::kSideB).tangent);
}

TEST_F(CrbRetTest, TheProfileNameComparesTheSetbacksWithAQuarterOfTheWeight) {
  const struct Case {
    double setbackB;
    std::int32_t weight;
    const wchar_t* name;
  } cases[] = {
      {100.0, kWeight, L"curbreturn/profile/arc"},
      {104.9, kWeight, L"curbreturn/profile/arc"},
      {105.0, kWeight, L"curbreturn/profile/bezier"},
      {95.0, kWeight, L"curbreturn/profile/bezier"},
      // Without a line nothing is close enough.
      {100.0, 0, L"curbreturn/profile/bezier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setbackB);
    // The tangent points are those of a symmetric corner; only the setbacks differ.
    kCrbRet corner(SPoint(0, 0), EndOf(kCorner, kCorner + 100.0, 100.0, 1, 11), kBorderA,
                   EndOf(kCorner, kCorner + 100.0, c.setbackB, 2, 21), kBorderB);
    corner.GetStyle().SetLineWeight(c.weight);
    EXPECT_EQ(corner.Qry_ProfileName(), c.name);
  }
}

TEST_F(CrbRetTest, AStyleWithoutALineHasNoWeight) {
  auto corner = Corner(100.0, 100.0);
  EXPECT_EQ(corner->Qry_EffectiveLineWeight(), kWeight);
  corner->GetStyle().FlagBits |= kStyle::kFlagNoLine;
  EXPECT_EQ(corner->Qry_EffectiveLineWeight(), 0);
  corner->ComputeCentre(kBorderA, kBorderB);
  EXPECT_FALSE(corner->Qry_IsArc());
}

// ---- Points and lengths ----

TEST_F(CrbRetTest, PointsFromTheApexFollowTheTangentsDirection) {
  const struct Case {
    const char* name;
    double corner;
    double tangent;
    SPoint point;
    double length;
  } cases[] = {
      {"tangent beyond the corner", 1000.0, 1100.0, SPoint(40, 0), 1040.0},
      {"tangent before the corner", 1000.0, 900.0, SPoint(-40, 0), 960.0},
      {"no setback", 1000.0, 1000.0, SPoint(0, 0), 1000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCrbRet corner(SPoint(0, 0), EndOf(c.corner, c.tangent, 100.0, 1, 11), kBorderA,
                   EndOf(kCorner, kCorner + 100.0, 100.0, 2, 21), kBorderB);
    const int side =
        corner.Qry_End(kCrbRet::kSideA).street == 1 ? kCrbRet::kSideA : kCrbRet::kSideB;
    const kCrbRet::ApexPoint found = corner.Qry_PointFromApex(side, 40.0);
    EXPECT_EQ(found.point, c.point);
    EXPECT_EQ(found.length, c.length);
    const kCrbRet::ApexPoint named =
        side == kCrbRet::kSideA ? corner.Qry_PointFromApexA(40.0) : corner.Qry_PointFromApexB(40.0);
    EXPECT_EQ(named.point, found.point);
  }
}

TEST_F(CrbRetTest, ASideCoversTheLengthsBetweenItsCornerAndTangent) {
  auto corner = Corner(100.0, 200.0);
  const struct Case {
    std::int32_t street;
    std::int32_t border;
    double length;
    bool covered;
  } cases[] = {
      {1, 11, 1000.0, true}, {1, 11, 1100.0, true},  {1, 11, 1050.0, true},
      {1, 11, 999.9, false}, {1, 11, 1100.1, false}, {2, 21, 1200.0, true},
      {2, 21, 1150.0, true}, {1, 21, 1050.0, false}, {2, 11, 1050.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(corner->Qry_CoversBorderLength(c.street, c.border, c.length), c.covered);
  }
  // Either order of corner and tangent length.
  kCrbRet before(SPoint(0, 0), EndOf(kCorner, 900.0, 100.0, 1, 11), kBorderA,
                 EndOf(kCorner, kCorner + 100.0, 100.0, 2, 21), kBorderB);
  EXPECT_TRUE(before.Qry_CoversBorderLength(1, 11, 950.0));
}

TEST_F(CrbRetTest, OverlappingCornersShareOneTangentPoint) {
  // Two corners on border A at lengths 1000 and 1300 (h = 150), facing each other.
  const struct Case {
    const char* name;
    double setbackR;
    double setbackS;
    double shared;
  } cases[] = {
      {"the first falls short", 100.0, 200.0, 1100.0},
      {"the second falls short", 200.0, 100.0, 1200.0},
      {"both reach past the middle", 200.0, 200.0, 1150.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCrbRet r(SPoint(0, 0), EndOf(1000.0, 1000.0 + c.setbackR, c.setbackR, 1, 11), kBorderA,
              EndOf(kCorner, kCorner + 100.0, 100.0, 2, 21), kBorderB);
    const olLn crossing(SPoint(300, -1000), SPoint(300, 1000));
    kCrbRet s(SPoint(300, 0), EndOf(1300.0, 1300.0 - c.setbackS, c.setbackS, 1, 11), kBorderA,
              EndOf(kCorner, kCorner + 100.0, 100.0, 3, 31), crossing);
    const int sideR = r.Qry_End(kCrbRet::kSideA).street == 1 ? kCrbRet::kSideA : kCrbRet::kSideB;
    const int sideS = s.Qry_End(kCrbRet::kSideA).street == 1 ? kCrbRet::kSideA : kCrbRet::kSideB;
    r.ShareTangentWith(sideR, s, sideS, &kBorderA);
    EXPECT_EQ(r.Qry_End(sideR).tangentLength, c.shared);
    EXPECT_EQ(s.Qry_End(sideS).tangentLength, c.shared);
    const SPoint point(static_cast<int>(c.shared) - 1000, 0);
    EXPECT_EQ(r.Qry_End(sideR).tangent, point);
    EXPECT_EQ(s.Qry_End(sideS).tangent, point);
    // The setbacks stay as they were.
    EXPECT_EQ(r.Qry_End(sideR).setback, c.setbackR);
    // Without the outline nothing moves.
    kCrbRet t(r);
    t.ShareTangentWith(sideR, s, sideS, nullptr);
    EXPECT_EQ(t.Qry_End(sideR).tangent, point);
  }
}

TEST_F(CrbRetTest, AMovedTangentStaysOnItsBorderAndGivesTheSetbackAsTheLengthDifference) {
  const struct Case {
    const char* name;
    SPoint dragged;
    SPoint tangent;
    double length;
  } cases[] = {
      {"along the border", SPoint(20, 300), SPoint(0, 300), 1300.0},
      {"beyond the border's end", SPoint(40, 1500), SPoint(0, 1000), 2000.0},
      {"back past the corner", SPoint(-5, -200), SPoint(0, -200), 800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto corner = Corner(100.0, 100.0);
    corner->BuildCurveAt(1.0, kWeight);
    corner->MoveTangentTo(kCrbRet::kSideB, c.dragged, kBorderB);
    const kCrbRet::End& b = corner->Qry_End(kCrbRet::kSideB);
    EXPECT_EQ(b.tangent, c.tangent);
    EXPECT_EQ(b.tangentLength, c.length);
    EXPECT_EQ(b.setback, std::abs(c.length - kCorner));
    EXPECT_EQ(corner->Qry_Trace().stale, 1);
  }
}

TEST_F(CrbRetTest, AnUpdateTakesTheNewCrossingAndFitsAgain) {
  auto corner = Corner(100.0, 100.0);
  corner->UpdateCrossing(SPoint(0, 0), EndOf(kCorner, kCorner + 200.0, 0.0, 1, 11), kBorderA,
                         EndOf(kCorner, kCorner + 200.0, 0.0, 2, 21), kBorderB);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).tangent, SPoint(200, 0));
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).setback, 200.0);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideB).setback, 200.0);
  EXPECT_EQ(corner->Qry_Centre(), SPoint(200, 200));
  EXPECT_TRUE(corner->Qry_IsArc());
  EXPECT_EQ(corner->Qry_StyleKind(), kCrbRet::kStyleKindNormal);
  // Given the other way round, the ends are swapped back.
  corner->UpdateCrossing(SPoint(0, 0), EndOf(kCorner, kCorner + 200.0, 0.0, 2, 21), kBorderB,
                         EndOf(kCorner, kCorner + 200.0, 0.0, 1, 11), kBorderA);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).street, 1);
}

// ---- Texts ----

TEST_F(CrbRetTest, TheSetbackTextNamesTheSecondDistanceOnlyWhenItDiffers) {
  const std::wstring ten = scale_.FormatLuForUser(100);
  const std::wstring twenty = scale_.FormatLuForUser(200);
  EXPECT_EQ(Corner(100.0, 100.0)->Qry_SetbackText(scale_), L"#5038 " + ten);
  EXPECT_EQ(Corner(100.0, 200.0)->Qry_SetbackText(scale_), L"#5038 " + ten + L"#5046" + twenty);
  // To the nearest whole unit.
  EXPECT_EQ(Corner(100.0, 100.4)->Qry_SetbackText(scale_), L"#5038 " + ten);
}

// ---- Hits and geometry edits ----

TEST_F(CrbRetTest, HitsAndDistancesUseTheTraceAndHalfTheWeight) {
  auto corner = Corner(100.0, 100.0);
  corner->BuildCurveAt(1.0, kWeight);
  // The arc's middle lies near (29, 29); the weight adds 11.
  const struct Case {
    SPoint point;
    double tolerance;
    bool hit;
  } cases[] = {
      {SPoint(29, 29), 0.0, true},  {SPoint(22, 22), 0.0, true},     {SPoint(15, 15), 0.0, false},
      {SPoint(15, 15), 25.0, true}, {SPoint(100, 100), 50.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.point));
    EXPECT_EQ(corner->Qry_HitOutline(c.point, c.tolerance), c.hit);
  }
  EXPECT_EQ(corner->Qry_Distance(SPoint(29, 29)), 0.0);
  EXPECT_NEAR(corner->Qry_Distance(SPoint(100, 100)), 100.0 - 11.0, 1.5);
}

TEST_F(CrbRetTest, GeometryEditsMoveEveryPointAndScaleTheLengths) {
  auto corner = Corner(100.0, 100.0);
  corner->BuildCurveAt(1.0, kWeight);
  const SPoint first = corner->Qry_Trace().points.GetData()[0];
  corner->Offset(10, -5);
  EXPECT_EQ(corner->Qry_Apex(), SPoint(10, -5));
  EXPECT_EQ(corner->Qry_Centre(), SPoint(110, 95));
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideB).tangent, SPoint(10, 95));
  EXPECT_EQ(corner->Qry_Trace().points.GetData()[0], SPoint(first.x + 10, first.y - 5));
  EXPECT_EQ(corner->Qry_BoundRect(), (LRect{10, 95, 110, -5}));

  corner->Scale(2.0);
  EXPECT_EQ(corner->Qry_Apex(), SPoint(20, -10));
  EXPECT_EQ(corner->Qry_Centre(), SPoint(220, 190));
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).cornerLength, 2000.0);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).tangentLength, 2200.0);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).setback, 200.0);
  EXPECT_EQ(corner->Qry_Trace().stale, 1);

  corner->Transform(kMatrix::MirrorAboutAxis(SPoint(0, 0), SPoint(0, 100), true));
  EXPECT_EQ(corner->Qry_Apex(), SPoint(-20, -10));
  EXPECT_EQ(corner->Qry_Centre(), SPoint(-220, 190));
}

TEST_F(CrbRetTest, ACopyKeepsTheCentreAndStartsWithAnEmptyTrace) {
  auto corner = Corner(100.0, 100.0);
  corner->BuildCurveAt(1.0, kWeight);
  corner->SetProperty(kCrbRet::kPropSurfaceKind, L"20");
  const std::unique_ptr<kShape> copy = corner->Clone(nullptr);
  auto* same = dynamic_cast<kCrbRet*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Qry_Centre(), SPoint(100, 100));
  EXPECT_FALSE(same->Qry_IsArc());
  EXPECT_EQ(same->Qry_Trace().points.GetSize(), 0);
  EXPECT_EQ(same->Qry_End(kCrbRet::kSideB).street, 2);
  EXPECT_EQ(same->Qry_Property(kCrbRet::kPropSurfaceKind), L"20");
  EXPECT_EQ(same->GetStyle().LineWeightLu, kWeight);
  // Drawing makes it an arc again.
  same->BuildCurveAt(1.0, kWeight);
  EXPECT_TRUE(same->Qry_IsArc());
}

TEST_F(CrbRetTest, TheShapeAnswersItsFixedQueries) {
  kCrbRet corner;
  EXPECT_EQ(corner.Qry_ContextMenuId(), 2521u);
  EXPECT_EQ(corner.Qry_PropDlgId(), 1156u);
  EXPECT_TRUE(corner.Qry_IsStreetPart());
  EXPECT_EQ(corner.Qry_StyleKind(), kCrbRet::kStyleKindNormal);
  EXPECT_EQ(corner.Qry_Trace().stale, 1);
  EXPECT_EQ(corner.Qry_Trace().step, kTracer::kCoarseStep);
  EXPECT_STREQ(corner.GetRuntimeClass()->name, "kCrbRet");
}

}  // namespace
}  // namespace shapes_streets_crb_ret_test
