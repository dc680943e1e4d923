// The curb return among the streets of a layer: the borders it resolves after loading (an arc
// stored as an arc draws as one), when it is an orphan, the style, kind and surface it takes
// from its streets, and the break lines it makes across a street with another curb return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

#include "CurbReturnKit.h"

namespace shapes_streets_crb_ret_layer_test {
namespace {

using curb_return_test::Crossing;

class CrbRetLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[User]\nMeasurementSystem=0\n"));
    settings_ = std::make_unique<CKVSettings>();
    crossing_ = std::make_unique<Crossing>(layer_, scale_);
  }

  kCrbRet* Add(std::unique_ptr<kCrbRet> corner) {
    kCrbRet* raw = corner.get();
    layer_.AddShape(std::move(corner), 0);
    return raw;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 10};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kLayer layer_{L"Streets"};
  std::unique_ptr<Crossing> crossing_;
};

TEST_F(CrbRetLayerTest, TheCornersOfTwoStreetsAreArcsAboutTheSetback) {
  auto corner = crossing_->NorthEast(50.0);
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideA).tangent, SPoint(150, 100));
  EXPECT_EQ(corner->Qry_End(kCrbRet::kSideB).tangent, SPoint(100, 150));
  EXPECT_EQ(corner->Qry_Centre(), SPoint(150, 150));
  // The southeast corner's ends come swapped: the apex lies left of the chord.
  auto south = crossing_->SouthEast(50.0);
  EXPECT_EQ(south->Qry_End(kCrbRet::kSideA).street, crossing_->b.id);
  EXPECT_EQ(south->Qry_Centre(), SPoint(150, -150));
}

TEST_F(CrbRetLayerTest, AnArcStoredAsAnArcDrawsAsOneOnceItsBordersAreResolved) {
  auto corner = crossing_->NorthEast(50.0);
  corner->GetStyle().SetLineWeight(20);
  kCrbRet loaded;
  test::LoadRecord(loaded, test::StoreRecord(*corner));
  loaded.GetStyle().SetLineWeight(20);
  // Loaded alone it has no centre and draws a Bezier.
  loaded.BuildCurveAt(1.0, 20.0);
  EXPECT_FALSE(loaded.Qry_IsArc());
  loaded.ResolveBorders(layer_);
  EXPECT_EQ(loaded.Qry_Centre(), SPoint(150, 150));
  loaded.BuildCurveAt(1.0, 20.0);
  EXPECT_TRUE(loaded.Qry_IsArc());
  const kTracer& trace = loaded.Qry_Trace();
  ASSERT_GT(trace.points.GetSize(), 10);
  for (int i = 0; i < trace.points.GetSize(); ++i) {
    EXPECT_NEAR(trace.points.GetData()[i].Distance(SPoint(150, 150)), 50.0, 1.5) << i;
  }
}

// The id of a component of the street that is not a stripe.
std::int32_t LaneOf(const kStrt& street) {
  for (const auto& member : street.Components().Members()) {
    if (dynamic_cast<const kSCStrp*>(member.get()) == nullptr) return member->GetId();
  }
  return 0;
}

TEST_F(CrbRetLayerTest, OrphansLackAStreetOrABorderAndResolveNothing) {
  const std::int32_t other = layer_.AddShape(std::make_unique<kCrbRet>(), 0);
  const std::int32_t lane = LaneOf(*crossing_->a.street);
  ASSERT_NE(lane, 0);
  const struct Case {
    const char* name;
    bool orphan;
    std::int32_t streetA;  // 0: as made
    std::int32_t borderA;
    std::int32_t streetB;
    std::int32_t borderB;
  } cases[] = {
      {"both streets and borders", false, 0, 0, 0, 0}, {"street A missing", true, 999, 0, 0, 0},
      {"street B is no street", true, 0, 0, other, 0}, {"border A is a lane", true, 0, lane, 0, 0},
      {"border B missing", true, 0, 0, 0, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    using curb_return_test::EndOn;
    kCrbRet::End a = EndOn(crossing_->a, *crossing_->a.first, 2100, 2150);
    kCrbRet::End b = EndOn(crossing_->b, *crossing_->b.last, 2100, 2150);
    if (c.streetA != 0) a.street = c.streetA;
    if (c.borderA != 0) a.border = c.borderA;
    if (c.streetB != 0) b.street = c.streetB;
    if (c.borderB != 0) b.border = c.borderB;
    const kCrbRet made(SPoint(100, 100), a, crossing_->a.first->MainLine(), b,
                       crossing_->b.last->MainLine());
    kCrbRet loaded;
    test::LoadRecord(loaded, test::StoreRecord(const_cast<kCrbRet&>(made)));
    EXPECT_EQ(loaded.Qry_IsOrphan(layer_), c.orphan);
    loaded.ResolveBorders(layer_);
    EXPECT_EQ(loaded.Qry_Centre(), c.orphan ? SPoint(100, 100) : SPoint(150, 150));
    // An orphan still draws from its stored points.
    loaded.BuildCurveAt(1.0, 0.0);
    EXPECT_GE(loaded.Qry_Trace().points.GetSize(), 2);
  }
}

TEST_F(CrbRetLayerTest, RefreshingTakesStyleKindAndSurfaceFromTheStreets) {
  const struct Case {
    const char* name;
    int surfaceA;
    int surfaceB;
    std::int32_t kind;
  } cases[] = {
      {"paved", kStrt::kPaved, kStrt::kPaved, kCrbRet::kStyleKindNormal},
      {"paved and gravel", kStrt::kPaved, kStrt::kGravel, kCrbRet::kStyleKindNormal},
      {"gravel and paved", kStrt::kGravel, kStrt::kPaved, kCrbRet::kStyleKindNormal},
      {"gravel", kStrt::kGravel, kStrt::kGravel, kCrbRet::kStyleKindUnpaved},
      {"gravel and dirt", kStrt::kGravel, kStrt::kDirt, kCrbRet::kStyleKindUnpaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crossing_->a.street->SetSurfaceKind(c.surfaceA, scale_);
    crossing_->b.street->SetSurfaceKind(c.surfaceB, scale_);
    auto corner = crossing_->NorthEast(50.0);
    corner->RefreshFromStreets(layer_);
    EXPECT_EQ(corner->Qry_StyleKind(), c.kind);
    EXPECT_EQ(corner->Qry_Property(kCrbRet::kPropSurfaceKind), std::to_wstring(c.surfaceA));
  }
}

TEST_F(CrbRetLayerTest, UnpavedCornersAreRoughenedWithHalfThePenWidth) {
  auto paved = crossing_->NorthEast(50.0);
  paved->BuildCurveAt(1.0, 20.0);
  crossing_->a.street->SetSurfaceKind(kStrt::kDirt, scale_);
  crossing_->b.street->SetSurfaceKind(kStrt::kGravel, scale_);
  auto rough = crossing_->NorthEast(50.0);
  rough->RefreshFromStreets(layer_);
  ASSERT_EQ(rough->Qry_StyleKind(), kCrbRet::kStyleKindUnpaved);
  rough->GetStyle().SetLineWeight(20);
  rough->ComputeCentre(crossing_->a.first->MainLine(), crossing_->b.last->MainLine());
  rough->BuildCurveAt(1.0, 20.0);
  const kTracer& trace = rough->Qry_Trace();
  ASSERT_GT(trace.points.GetSize(), 3);
  EXPECT_LT(trace.points.GetSize(), paved->Qry_Trace().points.GetSize());
  // The ends stay; the points between stray by up to half the pen width from the arc.
  EXPECT_EQ(trace.points.GetData()[0], paved->Qry_Trace().points.GetData()[0]);
  double largest = 0.0;
  for (int i = 0; i < trace.points.GetSize(); ++i) {
    const double off = std::abs(trace.points.GetData()[i].Distance(SPoint(150, 150)) - 50.0);
    EXPECT_LE(off, 10.0 + 1.5);
    largest = std::max(largest, off);
  }
  EXPECT_GT(largest, 2.0);
  // The cached trace is not roughened twice.
  const std::vector<SPoint> once(trace.points.GetData(),
                                 trace.points.GetData() + trace.points.GetSize());
  rough->BuildCurveAt(1.0, 20.0);
  EXPECT_EQ(
      std::vector<SPoint>(trace.points.GetData(), trace.points.GetData() + trace.points.GetSize()),
      once);
}

TEST_F(CrbRetLayerTest, TheStyleComesFromTheFirstThatSetsItsOwnLineWeight) {
  kSCStrp& border = *crossing_->a.first;
  kStrt& street = *crossing_->a.street;
  layer_.GetStyle().SetLineWeight(7);
  const struct Case {
    const char* name;
    bool borderWeight;
    bool streetWeight;
    std::uint16_t weight;
  } cases[] = {
      {"the border's", true, true, 30},
      {"the street's", false, true, 40},
      {"the layer's", false, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    border.GetStyle().IncludeBits = 0;
    street.GetStyle().IncludeBits = 0;
    if (c.borderWeight) border.GetStyle().SetLineWeight(30);
    if (c.streetWeight) street.GetStyle().SetLineWeight(40);
    auto corner = crossing_->NorthEast(50.0);
    corner->RefreshFromStreets(layer_);
    EXPECT_EQ(corner->GetStyle().LineWeightLu, c.weight);
  }
}

TEST_F(CrbRetLayerTest, StreetsOfOneFillColourGiveTheirStyle) {
  crossing_->a.street->GetStyle().SetFillRgb(0x00C0C0C0, 1, 0);
  crossing_->b.street->GetStyle().SetFillRgb(0x00C0C0C0, 1, 0);
  crossing_->a.street->GetStyle().SetLineWeight(55);
  auto corner = crossing_->NorthEast(50.0);
  corner->RefreshFromStreets(layer_);
  viColor fill;
  ASSERT_TRUE(corner->GetStyle().Qry_FillColor(fill));
  viColor streetFill;
  ASSERT_TRUE(crossing_->a.street->GetStyle().Qry_FillColor(streetFill));
  EXPECT_EQ(fill, streetFill);
  EXPECT_EQ(corner->GetStyle().LineWeightLu, 55);
  // Without street B nothing is copied.
  auto lone = crossing_->NorthEast(50.0);
  kCrbRet::End a = lone->Qry_End(kCrbRet::kSideA);
  kCrbRet::End b = lone->Qry_End(kCrbRet::kSideB);
  b.street = 999;
  kCrbRet orphan(lone->Qry_Apex(), a, crossing_->a.first->MainLine(), b,
                 crossing_->b.last->MainLine());
  orphan.RefreshFromStreets(layer_);
  EXPECT_FALSE(orphan.GetStyle().Qry_FillColor(fill) && fill == streetFill);
}

// ---- Break lines ----

TEST_F(CrbRetLayerTest, CornersAcrossAStreetMakeBreakLines) {
  kCrbRet* northEast = Add(crossing_->NorthEast(50.0));
  kCrbRet* southEast = Add(crossing_->SouthEast(50.0));
  kCrbRet* northWest = Add(crossing_->NorthWest(50.0));
  const kStrt& streetA = *crossing_->a.street;

  // Kind 1: the two east corners turn the same way around street B's east border.
  const std::unique_ptr<kBrkLn> with = northEast->MakeBreakLineWith(streetA, *southEast, 40.0);
  ASSERT_NE(with, nullptr);
  EXPECT_EQ(with->kind, 1);
  EXPECT_EQ(with->pointA, SPoint(140, 100));
  EXPECT_EQ(with->idA, northEast->GetId());
  EXPECT_EQ(with->pointB, SPoint(140, -100));
  EXPECT_EQ(with->idB, southEast->GetId());
  EXPECT_EQ(with->directionFlag, 1);
  // The same from the other corner, which has street A on its side B.
  const auto back = southEast->MakeBreakLineWith(streetA, *northEast, 40.0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pointA, SPoint(140, -100));
  EXPECT_EQ(back->pointB, SPoint(140, 100));
  // Corners on opposite sides of street B do not pair.
  EXPECT_EQ(northEast->MakeBreakLineWith(streetA, *northWest, 40.0), nullptr);

  // Kind 2: same tangent direction, tangent lengths within the tolerance.
  const auto between = northEast->MakeBreakLineBetween(streetA, 10.0, *southEast, 40.0);
  ASSERT_NE(between, nullptr);
  EXPECT_EQ(between->kind, 2);
  EXPECT_EQ(between->pointA, SPoint(140, 100));
  EXPECT_EQ(between->pointB, SPoint(140, -100));
  EXPECT_EQ(northEast->MakeBreakLineBetween(streetA, 0.0, *southEast, 40.0), nullptr);
  EXPECT_EQ(northEast->MakeBreakLineBetween(streetA, 500.0, *northWest, 40.0), nullptr);

  // Kind 3: to the nearest point of the other edge stripe, in the order of the stripes.
  const kSCStrp& first = *crossing_->a.first;
  const kSCStrp& last = *crossing_->a.last;
  const auto north = northEast->MakeBreakLineAtCrossing(streetA, first, last, 40.0);
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->kind, 3);
  EXPECT_EQ(north->pointA, SPoint(140, 100));
  EXPECT_EQ(north->idA, northEast->GetId());
  EXPECT_EQ(north->pointB, SPoint(140, -100));
  EXPECT_EQ(north->idB, last.GetId());
  const auto south = southEast->MakeBreakLineAtCrossing(streetA, first, last, 40.0);
  ASSERT_NE(south, nullptr);
  EXPECT_EQ(south->pointA, SPoint(140, 100));
  EXPECT_EQ(south->idA, first.GetId());
  EXPECT_EQ(south->pointB, SPoint(140, -100));
  EXPECT_EQ(south->idB, southEast->GetId());
  // The west corner runs backward along street A's border.
  const auto west = northWest->MakeBreakLineAtCrossing(streetA, first, last, 40.0);
  ASSERT_NE(west, nullptr);
  EXPECT_EQ(west->pointA, SPoint(-140, 100));
  EXPECT_EQ(west->directionFlag, 0);
}

TEST_F(CrbRetLayerTest, AStreetOnNeitherSideMakesNoBreakLine) {
  kCrbRet* northEast = Add(crossing_->NorthEast(50.0));
  kCrbRet* southEast = Add(crossing_->SouthEast(50.0));
  auto third = curb_return_test::AddStreet(layer_, SPoint(5000, 0), SPoint(6000, 0), scale_);
  EXPECT_EQ(northEast->MakeBreakLineWith(*third.street, *southEast, 40.0), nullptr);
  EXPECT_EQ(northEast->MakeBreakLineBetween(*third.street, 99.0, *southEast, 40.0), nullptr);
  EXPECT_EQ(northEast->MakeBreakLineAtCrossing(*third.street, *third.first, *third.last, 40.0),
            nullptr);
}

TEST_F(CrbRetLayerTest, ApexPointsOfACornerWithoutSetbackAreTheApex) {
  kCrbRet* flat = Add(std::make_unique<kCrbRet>(
      SPoint(100, 100), curb_return_test::EndOn(crossing_->a, *crossing_->a.first, 2100, 2100),
      crossing_->a.first->MainLine(),
      curb_return_test::EndOn(crossing_->b, *crossing_->b.last, 2100, 2150),
      crossing_->b.last->MainLine()));
  kCrbRet* southEast = Add(crossing_->SouthEast(50.0));
  const auto line = flat->MakeBreakLineBetween(*crossing_->a.street, 100.0, *southEast, 40.0);
  // Corner and tangent length equal: no direction, so no pairing with a forward corner.
  EXPECT_EQ(line, nullptr);
  const kCrbRet::ApexPoint point = flat->Qry_PointFromApex(
      flat->Qry_End(kCrbRet::kSideA).street == crossing_->a.id ? kCrbRet::kSideA : kCrbRet::kSideB,
      40.0);
  EXPECT_EQ(point.point, SPoint(100, 100));
  EXPECT_EQ(point.length, 2100.0);
}

}  // namespace
}  // namespace shapes_streets_crb_ret_layer_test
