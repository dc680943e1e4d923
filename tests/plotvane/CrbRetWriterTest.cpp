// Curb returns as SVG: the curve (arc or Bezier by the tangent distances and the effective line
// weight, a loaded record before its layer's rebuild), the SVG type, the surface kind, the group
// with its metadata and border description, the stroke width, the setback ranges along a
// border, and the surface piece at the saved surface position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/Number.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriters.h"
#include "settings/KVSettings.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"
#include "support/TempTree.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_curb_return_writer_test {
namespace {

using plotvane::kCrbRetWriter;
using Tree = test::SvgTree;

// A corner of two straight borders meeting at (0, 0): border A along y = 0 from (-1000, 0),
// border B along x = 0 from (0, -1000); the tangent points at the given distances from the
// apex, (a, 0) and (0, b), with both setbacks given.
std::unique_ptr<kCrbRet> Corner(std::int32_t a, std::int32_t b, double setbackA = 60.0,
                                double setbackB = 60.0) {
  const olLn borderA(SPoint(-1000, 0), SPoint(1000, 0));
  const olLn borderB(SPoint(0, -1000), SPoint(0, 1000));
  kCrbRet::End one;
  // Lengths run from the border's start at -1000, so the apex lies at 1000 and a positive distance
  // puts the tangent point beyond it: a = 100 gives 1100, the point (100, 0).
  one.cornerLength = 1000.0;
  one.tangentLength = 1000.0 + a;
  one.setback = setbackA;
  kCrbRet::End two;
  two.cornerLength = 1000.0;
  two.tangentLength = 1000.0 + b;
  two.setback = setbackB;
  // Neither end names a street or border, so the sides of this corner do not resolve. Tests that
  // need resolved sides use Crossing instead.
  auto curb = std::make_unique<kCrbRet>(SPoint(0, 0), one, borderA, two, borderB);
  // This id comes back as nkey in the metadata and as trv-link on the surface piece.
  curb->SetId(9);
  return curb;
}

// The curb return's own line weight, or none.
void SetWeight(kCrbRet& curb, std::int32_t weight) {
  // A weight of 0 leaves the style untouched, so 0 in the case tables means that the curb return
  // has no weight of its own.
  if (weight > 0) curb.GetStyle().SetLineWeight(weight);
}

class CrbRetWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plotvane::PrepareLibraryOnce();
    // The profile path is set before the settings object is built, so whatever that object reads
    // through the profile comes from this file, which holds a section without keys.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Resources on the drawing and the layer with the curb return pushed on the chain.
  kParentResources Parents(kShape* member, kLayer* layer = nullptr) {
    // The resources point at fixture members and at the caller's shape, so they must not outlive
    // either. A null member leaves the parent chain empty.
    kParentResources parents;
    parents.drawing = &drawing_;
    parents.layer = layer != nullptr ? layer : &streets_;
    if (member != nullptr) parents.parents.push_back(member);
    return parents;
  }

  std::wstring Write(kCrbRet& curb, plotvane::SvgOptions options = {}, bool onChain = true) {
    test::LayerWriter out;
    out.options = std::move(options);
    kParentResources parents = Parents(onChain ? &curb : nullptr);
    LRect extents;
    plotvane::RenderSvg(curb, out.context, parents, extents);
    return out.Finish();
  }

  // Two one-lane streets of width 240 crossing at the origin: A along x, B along y; and a third
  // one along y at x = 600 when asked. The paved group pass makes their curb returns.
  std::vector<kCrbRet*> Crossing(bool third = false) {
    std::vector<kStrt*> group;
    // The raw pointer is taken before the layer takes ownership; the street itself does not move,
    // so the pointer stays good for the group pass. The order of adding matters too: the tests
    // recognise street A by the id 1.
    const auto add = [&](const SPoint& start, const SPoint& end) {
      auto street = std::make_unique<kStrt>(start, end, scale_, 1, 240, false, 0);
      group.push_back(street.get());
      streets_.AddShape(std::move(street), 0);
    };
    add(SPoint(-1000, 0), SPoint(1000, 0));
    add(SPoint(0, -1000), SPoint(0, 1000));
    if (third) add(SPoint(600, -1000), SPoint(600, 1000));
    // Each crossing gives four curb returns. B and C are parallel, so the third street brings the
    // total to eight. The 60 is the setback that later appears as nsetbackPref.
    return BuildCurbReturnsForGroup(streets_, group, 60);
  }

  // Declared first, so the conversion scope opens before the other members are built and closes
  // after they are destroyed.
  kConversionContext::Scope scope_{plotvane::CAppGlobals::Get().conversion};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  // 100 units per foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  // Must stay below scale_, which its initialiser uses, since members are built in the order of
  // their declaration.
  kDrawing drawing_{L"Streets", scale_};
  kLayer streets_{L"Streets"};
};

// ---- Curve and type ----

TEST_F(CrbRetWriterTest, CurveIsAnArcOnlyWhenTheTangentDistancesAgreeWithinAQuarterWeight) {
  // Tangent distances 100 and 120 from the apex: they differ by 20.
  struct Case {
    const char* name;
    std::int32_t weight;
    const wchar_t* type;
    const wchar_t* path;
  };
  // A quarter of the weight must exceed the difference of 20: 80 / 4 = 20 does not, 84 / 4 = 21
  // does. The arc takes 120 as its radius here, the greater of the two distances. Its text has no
  // space before the A and one at the end, and the comparison is exact.
  const Case cases[] = {
      {"no weight never gives an arc", 0, L"bezierQuadratic", L"M100,0 Q0,0 0,120"},
      {"exactly a quarter gives the Bezier", 80, L"bezierQuadratic", L"M100,0 Q0,0 0,120"},
      {"more than four times the difference", 84, L"polyArc", L"M100,0A120,120 0 0 0 0,120 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto curb = Corner(100, 120);
    SetWeight(*curb, c.weight);
    // A centre equal to the apex gives the Bezier whatever the weight is. Without this check the
    // first two cases could pass for that reason rather than for the weight.
    ASSERT_NE(curb->Qry_Centre(), curb->Qry_Apex());
    const kParentResources parents = Parents(curb.get());
    std::wstring path;
    std::wstring type;
    kCrbRetWriter::BuildCurvePath(*curb, path, type, parents);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(CrbRetWriterTest, AppendedCurvesContinueThePathWithALine) {
  struct Case {
    const char* name;
    std::int32_t weight;
    const wchar_t* start;
    const wchar_t* path;
  };
  // An empty path gets an M to the first tangent point; a path with content gets an L to the same
  // point, so the outline goes on without a break. The curve after that point is the same either
  // way.
  const Case cases[] = {
      {"Bezier starting the path", 0, L"", L"M100,0 Q0,0 0,120"},
      {"Bezier after a stretch", 0, L"M-500,0", L"M-500,0 L100,0 Q0,0 0,120"},
      {"arc after a stretch", 84, L"M-500,0", L"M-500,0 L100,0A120,120 0 0 0 0,120 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto curb = Corner(100, 120);
    SetWeight(*curb, c.weight);
    // The path is both input and output: the curve is added to what it already holds.
    std::wstring path = c.start;
    kCrbRetWriter::AppendCurvePath(*curb, path, Parents(curb.get()));
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(CrbRetWriterTest, ARecordLoadedWithoutItsLayersRebuildWritesTheBezier) {
  // Equal tangent distances and a weight of 84 meet the arc condition, so the Bezier expected of
  // the loaded copy can come only from its centre.
  auto curb = Corner(100, 100);
  SetWeight(*curb, 84);
  ASSERT_NE(curb->Qry_Centre(), curb->Qry_Apex());
  const auto block = kShape::ObjectToMemory(*curb);
  const std::unique_ptr<kShape> loaded = kShape::ObjectFromMemory(block.get());
  auto* read = dynamic_cast<kCrbRet*>(loaded.get());
  ASSERT_NE(read, nullptr);
  // The fitted centre does not survive the round trip through memory; the loaded record has its
  // centre at the apex, which is the state that rules out an arc.
  EXPECT_EQ(read->Qry_Centre(), read->Qry_Apex());
  Tree tree(Write(*read));
  EXPECT_EQ(tree.At(L"/g/g/path", L"trv-agent"), L"bezierQuadratic");
  EXPECT_EQ(tree.At(L"/g/g/path", L"d"), L"M100,0 Q0,0 0,100");
  // The same corner fitted draws the arc.
  Tree fitted(Write(*curb));
  EXPECT_EQ(fitted.At(L"/g/g/path", L"trv-agent"), L"polyArc");
}

TEST_F(CrbRetWriterTest, SvgTypeComparesTheSetbacksWithTheOwnLineWeight) {
  struct Case {
    const char* name;
    double setbackA;
    double setbackB;
    std::int32_t weight;
    const wchar_t* type;
  };
  // The comparison is strict: with a weight of 20 the limit is 5, so 4.9 gives an arc and 5.0 a
  // Bezier. Without a weight the limit is 0, and even equal setbacks do not fall below it.
  const Case cases[] = {
      {"equal setbacks without an own weight", 60.0, 60.0, 0, L"curbreturn/profile/bezier"},
      {"equal setbacks", 60.0, 60.0, 20, L"curbreturn/profile/arc"},
      {"a difference under a quarter weight", 60.0, 64.9, 20, L"curbreturn/profile/arc"},
      {"a difference of exactly a quarter weight", 60.0, 65.0, 20, L"curbreturn/profile/bezier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tangent distances differ by 20 here, far over the limit of 5, and still the arc type is
    // expected. The type depends on the setbacks and the drawn curve on the distances, so the two
    // can disagree.
    auto curb = Corner(100, 120, c.setbackA, c.setbackB);
    SetWeight(*curb, c.weight);
    EXPECT_EQ(plotvane::Qry_SvgType(*curb), c.type);
  }
  auto curb = Corner(100, 100);
  // The same number is written as nversion in the group's metadata.
  EXPECT_EQ(plotvane::Qry_SvgVersion(*curb), 3);
  EXPECT_FALSE(plotvane::Qry_RaiseOverStreets(*curb));
}

TEST_F(CrbRetWriterTest, SurfaceKindReadsTheFixedTable) {
  struct Case {
    const wchar_t* property;
    const wchar_t* name;
  };
  // A number outside the table, an empty value and text that is no number all fall back to paved.
  const Case cases[] = {{L"10", L"paved"}, {L"20", L"gravel"}, {L"30", L"dirt"},
                        {L"15", L"paved"}, {L"", L"paved"},    {L"x", L"paved"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "property " << ::testing::PrintToString(std::wstring(c.property)));
    auto curb = Corner(100, 100);
    curb->SetProperty(kCrbRet::kPropSurfaceKind, c.property);
    // The name is checked at its source and again in the written metadata, so the two cannot drift
    // apart.
    EXPECT_EQ(kCrbRetWriter::SurfaceName(*curb), c.name);
    Tree tree(Write(*curb));
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"ssurfaceType"), c.name);
  }
}

// ---- The group ----

TEST_F(CrbRetWriterTest, AGroupWithoutResolvedSidesKeepsItsCurveAndMetadata) {
  auto curb = Corner(100, 120);
  // A quarter of 20 is 5, less than the difference of 20 between the distances, so the curve below
  // is the Bezier.
  SetWeight(*curb, 20);
  Tree tree(Write(*curb));
  EXPECT_EQ(tree.Children(L"/g"), (std::vector<std::wstring>{L"g:curbReturn"}));
  // The curve is written twice: an invisible core that serves as the selection line, and the
  // visible path, which carries no class.
  EXPECT_EQ(tree.Children(L"/g/g"),
            (std::vector<std::wstring>{L"metadata", L"path:core", L"path:visibleCore"}));
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"3");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nkey"), L"9");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"sptApex"), L"0,0");
  // With unresolved sides the metadata element keeps its own attributes but gets no border
  // description as a child.
  EXPECT_EQ(tree.Children(L"/g/g/metadata"), std::vector<std::wstring>{});
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"class"), L"trv-selection-line");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"stroke-opacity"), L"0");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='core']", L"fill"), L"none");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"d"), L"M100,0 Q0,0 0,120");
  // The text (none) is what the tree gives for an absent attribute, unlike the fill value none
  // above, which is really written.
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"class"), L"(none)");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='visibleCore']", L"trv-agent"), L"bezierQuadratic");
}

TEST_F(CrbRetWriterTest, ExtentsGrowByTheApexAndTangentPoints) {
  auto curb = Corner(100, 120);
  test::LayerWriter out;
  kParentResources parents = Parents(curb.get());
  LRect empty;
  plotvane::RenderSvg(*curb, out.context, parents, empty);
  // The points are the apex (0, 0) and the tangent points (100, 0) and (0, 120). The y axis points
  // up, so top holds the greater value.
  EXPECT_EQ(empty.left, 0);
  EXPECT_EQ(empty.right, 100);
  EXPECT_EQ(empty.top, 120);
  EXPECT_EQ(empty.bottom, 0);
  // The values are left, top, right and bottom. Only the right edge lies inside the curb return's
  // reach and moves, from 50 to 100; extents grow and never shrink to the shape.
  LRect wider{-50, 500, 50, -50};
  plotvane::RenderSvg(*curb, out.context, parents, wider);
  EXPECT_EQ(wider.left, -50);
  EXPECT_EQ(wider.right, 100);
  EXPECT_EQ(wider.top, 500);
  EXPECT_EQ(wider.bottom, -50);
}

TEST_F(CrbRetWriterTest, StrokeWidthIsAtLeastTheOwnLineWeight) {
  streets_.GetStyle().SetLineWeight(12);
  struct Case {
    const char* name;
    std::int32_t weight;
    bool onChain;
    const wchar_t* width;
  };
  // The layer's weight arrives through the parent chain, so an empty chain without an own weight
  // gives 0 rather than 12. The own weight is read from the curb return itself and counts even
  // when the chain is empty.
  const Case cases[] = {
      {"the layer's 12 under an own 20", 20, false, L"20"},
      {"the layer's 12 without an own weight", 0, true, L"12"},
      {"nothing written and no own weight", 0, false, L"0"},
      {"the own weight in force", 20, true, L"20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto curb = Corner(100, 120);
    SetWeight(*curb, c.weight);
    Tree tree(Write(*curb, {}, c.onChain));
    EXPECT_EQ(tree.At(L"/g/g", L"stroke-width"), c.width);
  }
}

TEST_F(CrbRetWriterTest, ResolvedSidesDescribeTheirBorders) {
  const std::vector<kCrbRet*> curbs = Crossing();
  ASSERT_EQ(curbs.size(), 4u);
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "intersectionDebug" : "plain");
    kCrbRet& curb = *curbs.front();
    plotvane::SvgOptions options;
    // Written in upper case here and in lower case in the surface test; both switch debugging on.
    if (debug) options[L"intersectionDebug"] = L"TRUE";
    Tree tree(Write(curb, options));
    EXPECT_EQ(tree.Children(L"/g/g/metadata"), (std::vector<std::wstring>{L"streetstripes"}));
    EXPECT_EQ(tree.At(L"/g/g/metadata/streetstripes", L"type"), L"array");
    EXPECT_EQ(tree.Children(L"/g/g/metadata/streetstripes"),
              (std::vector<std::wstring>{L"stripe", L"stripe"}));
    for (int side = 0; side < 2; ++side) {
      const kCrbRet::End& end = curb.Qry_End(side);
      // Path indexes start at 1 while sides start at 0. The stripes therefore have to be written
      // in side order.
      const std::wstring at =
          L"/g/g/metadata/streetstripes/stripe[" + std::to_wstring(side + 1) + L"]";
      EXPECT_EQ(tree.At(at, L"nkeyStreet"), std::to_wstring(end.street));
      EXPECT_EQ(tree.At(at, L"nkeyStripe"), std::to_wstring(end.border));
      EXPECT_EQ(tree.At(at, L"sptSetback"),
                std::to_wstring(end.tangent.x) + L"," + std::to_wstring(end.tangent.y));
      EXPECT_EQ(tree.At(at, L"napexOffset"), plotvane::FormatNumber(end.cornerLength, 4));
      EXPECT_EQ(tree.At(at, L"nsetbackOffset"), plotvane::FormatNumber(end.tangentLength, 4));
      EXPECT_EQ(tree.At(at, L"nsetbackPref"), L"60");
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the constraint path begins with a move.
      EXPECT_NE(tree.At(at, L"spathConstraint").rfind(L"M", 0), std::wstring::npos);
      // The axis point nearest the apex, only for debugging: on A's axis y = 0, on B's x = 0.
      const std::wstring axis = tree.At(at, L"sptStreetAxis");
      if (!debug) {
        EXPECT_EQ(axis, L"(none)");
      } else if (end.street == 1) {
        EXPECT_EQ(axis, std::to_wstring(curb.Qry_Apex().x) + L",0");
      } else {
        EXPECT_EQ(axis, L"0," + std::to_wstring(curb.Qry_Apex().y));
      }
    }
  }
}

TEST_F(CrbRetWriterTest, ASideThatNoLongerResolvesDropsTheDescription) {
  const std::vector<kCrbRet*> curbs = Crossing();
  ASSERT_EQ(curbs.size(), 4u);
  kCrbRet& curb = *curbs.front();
  const std::int32_t street = curb.Qry_End(kCrbRet::kSideB).street;
  // The layer hands the street over, and holding it here keeps it alive until the test ends. Its
  // id no longer resolves in the layer, though the curb return still names it.
  const std::unique_ptr<kShape> gone = streets_.RemoveShape(street);
  ASSERT_NE(gone, nullptr);
  Tree tree(Write(curb));
  // One lost side is enough to drop the whole description, including the stripe of side A, which
  // still resolves. The curb return's own metadata stays.
  EXPECT_EQ(tree.Children(L"/g/g/metadata"), std::vector<std::wstring>{});
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nkey"), std::to_wstring(curb.Qry_Id()));
}

// ---- Setback ranges ----

TEST_F(CrbRetWriterTest, SetbackRangesKeepAFootOffTheApexAndTheNeighbours) {
  // Every border of A carries the corners at x = -120, 120 (street B), 480 and 720 (street C);
  // lengths along it run from its start at x = -1000 either way.
  const std::vector<kCrbRet*> curbs = Crossing(true);
  ASSERT_EQ(curbs.size(), 8u);
  const kParentResources parents = Parents(nullptr);
  int checked = 0;
  for (const kCrbRet* curb : curbs) {
    for (int side = 0; side < 2; ++side) {
      const kCrbRet::End& end = curb->Qry_End(side);
      // Each curb return has one side on A and the other on B or C, so this leaves one side for
      // each of the eight.
      if (end.street != 1) continue;
      SCOPED_TRACE(testing::Message() << "apex " << curb->Qry_Apex().x << "," << curb->Qry_Apex().y
                                      << " corner " << end.cornerLength);
      double low = 0.0;
      double high = 0.0;
      kCrbRetWriter::ComputePathConstraint(*curb, parents, side, low, high);
      // A length is x + 1000, so the corners at -120, 120, 480 and 720 lie at 880, 1120, 1480 and
      // 1720. The range stays 100, one foot, away from the curb return's own apex: 880 - 100 =
      // 780.
      const double apex = end.cornerLength;
      if (apex == 880.0) {  // before the apex, nothing before it
        EXPECT_DOUBLE_EQ(low, 0.0);
        EXPECT_DOUBLE_EQ(high, 780.0);
      } else if (apex == 1120.0) {  // after it, up to the corner at 1480
        // The corners at 1120 and 1480 face each other across one stretch, and each keeps a foot
        // off both: 1120 + 100 = 1220 and 1480 - 100 = 1380. Both therefore get the same range.
        EXPECT_DOUBLE_EQ(low, 1220.0);
        EXPECT_DOUBLE_EQ(high, 1380.0);
      } else if (apex == 1480.0) {  // before it, back to the corner at 1120
        EXPECT_DOUBLE_EQ(low, 1220.0);
        EXPECT_DOUBLE_EQ(high, 1380.0);
      } else {  // after the last corner, to the border's end
        // The branches compare exactly, so a length that is slightly off ends up here and fails
        // this check instead of passing unnoticed.
        EXPECT_DOUBLE_EQ(apex, 1720.0);
        EXPECT_DOUBLE_EQ(low, 1820.0);
        // The foot is kept from corners, not from the border's ends: the range reaches the full
        // 2000, just as the first one starts at 0.
        EXPECT_DOUBLE_EQ(high, 2000.0);
      }
      ++checked;
    }
  }
  // Guards against a loop that skips every side and so passes without testing anything.
  EXPECT_EQ(checked, 8);
}

TEST_F(CrbRetWriterTest, ASetbackRangeNearTheBorderStartMayReachBeforeIt) {
  // A crosses B at 150 from its start: corner at 30 on one border of A, setback before it.
  std::vector<kStrt*> group;
  for (const auto& [start, end] : {std::pair{SPoint(-150, 0), SPoint(1000, 0)},
                                   std::pair{SPoint(0, -1000), SPoint(0, 1000)}}) {
    auto street = std::make_unique<kStrt>(start, end, scale_, 1, 240, false, 0);
    group.push_back(street.get());
    streets_.AddShape(std::move(street), 0);
  }
  const std::vector<kCrbRet*> curbs = BuildCurbReturnsForGroup(streets_, group, 20);
  const kParentResources parents = Parents(nullptr);
  bool found = false;
  for (const kCrbRet* curb : curbs) {
    for (int side = 0; side < 2; ++side) {
      const kCrbRet::End& end = curb->Qry_End(side);
      // Keeps the sides on A whose tangent point lies before the apex, toward the near start of
      // the street.
      if (end.street != 1 || end.tangentLength >= end.cornerLength) continue;
      double low = 0.0;
      double high = 0.0;
      kCrbRetWriter::ComputePathConstraint(*curb, parents, side, low, high);
      // For the corner at 30 the range ends at 30 - 100 = -70, already before the border's start.
      // A lower limit of 0 would then lie above the upper one, so the limit drops to 30 - 200 =
      // -170 and leaves a range one foot long. For a corner at 200 or more it stays 0.
      EXPECT_DOUBLE_EQ(high, end.cornerLength - 100.0);
      EXPECT_DOUBLE_EQ(low, std::min(0.0, end.cornerLength - 200.0));
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

// ---- The surface piece ----

TEST_F(CrbRetWriterTest, SurfacePiecesGoWhereTheirSurfaceGroupIsSaved) {
  auto curb = Corner(100, 120);
  // Two feet: 200. P1 (-200, 0), P2 (0, -200), their middle (-100, -100); halfway points (50, 0)
  // and (0, 60); the sides do not resolve, so nothing moves toward an axis.
  const std::wstring piece = L"M100,0 Q0,0 0,120 C0,120 0,60 -100,-100 C50,0 100,0 100,0 Z";
  struct Case {
    const char* name;
    bool saved;
    bool debug;
  };
  const Case cases[] = {
      {"saved", true, false}, {"saved, debugging", true, true}, {"not saved", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LayerWriter out;
    if (c.debug) out.options[L"intersectionDebug"] = L"true";
    out.markup.AddElem(L"g");
    out.markup.SetAttrib(L"trv-agent", L"streetSurface");
    out.markup.IntoElem();
    out.markup.AddElem(L"path");
    out.markup.SetAttrib(L"trv-role", L"streetFill");
    // The name contains the surface kind, paved, which a curb return without the property falls
    // back to. It has to match the name the surface writer looks up, or the case turns into the
    // unsaved one.
    if (c.saved) out.markup.SavePos(L"streetsurfacepavedStreets");
    // Leaves the surface group, so the street group becomes its sibling and the writer stands away
    // from the saved position.
    out.markup.OutOfElem();
    out.markup.AddElem(L"g");
    out.markup.SetAttrib(L"trv-agent", L"street");
    kParentResources parents = Parents(curb.get());
    kCrbRetWriter::RenderSurfaceSvg(*curb, out.context, parents);
    // The writer stands where it stood.
    EXPECT_EQ(out.markup.GetAttrib(L"trv-agent"), L"street");
    // A second piece follows the first.
    auto second = Corner(100, 120);
    // A different id tells the two pieces apart by their trv-link.
    second->SetId(10);
    kCrbRetWriter::RenderSurfaceSvg(*second, out.context, parents);
    Tree tree(out.Finish());
    // The first call finds no saved position, records the street group as that position and writes
    // nothing. The second call then finds it, so the only piece is the one with id 10, behind the
    // street group.
    if (!c.saved) {
      // The first piece is not written; the second goes where the first found the writer.
      EXPECT_EQ(tree.Children(L"/g"),
                (std::vector<std::wstring>{L"g:streetSurface", L"g:street", L"path:crFill"}));
      EXPECT_EQ(tree.Children(L"/g/g"), (std::vector<std::wstring>{L"path:streetFill"}));
      EXPECT_EQ(tree.At(L"/g/path", L"trv-link"), L"10");
      continue;
    }
    EXPECT_EQ(tree.Children(L"/g/g"),
              (std::vector<std::wstring>{L"path:streetFill", L"path:crFill", L"path:crFill"}));
    // The outline runs along the curve to the second tangent point, then back over the middle
    // point in two cubic curves that close at the first tangent point.
    EXPECT_EQ(tree.At(L"/g/g/path[2]", L"d"), piece);
    EXPECT_EQ(tree.At(L"/g/g/path[2]", L"trv-link"), L"9");
    // The second piece stands behind the first, so the position moves on with each piece and the
    // drawing order follows the order of the calls.
    EXPECT_EQ(tree.At(L"/g/g/path[3]", L"trv-link"), L"10");
    EXPECT_EQ(tree.At(L"/g/g/path[2]", L"fill"), c.debug ? L"#6699FF" : L"(none)");
  }
}

TEST_F(CrbRetWriterTest, AnUnknownSurfacePositionIsTakenWhereTheWriterStands) {
  auto curb = Corner(100, 120);
  // The position belongs to one surface kind, and none has been saved for gravel here.
  curb->SetPropertyInt(kCrbRet::kPropSurfaceKind, kStrt::kGravel);
  test::LayerWriter out;
  out.markup.AddElem(L"g");
  out.markup.SetAttrib(L"trv-agent", L"first");
  kParentResources parents = Parents(curb.get());
  // Writes nothing and only remembers the element named first.
  kCrbRetWriter::RenderSurfaceSvg(*curb, out.context, parents);
  out.markup.AddElem(L"g");
  out.markup.SetAttrib(L"trv-agent", L"second");
  // The second gravel piece goes after the element the first one found.
  auto second = Corner(100, 120);
  second->SetPropertyInt(kCrbRet::kPropSurfaceKind, kStrt::kGravel);
  // The writer now stands at the element named second, yet the piece lands between the two: the
  // remembered position wins over the current one.
  kCrbRetWriter::RenderSurfaceSvg(*second, out.context, parents);
  Tree tree(out.Finish());
  EXPECT_EQ(tree.Children(L"/g"),
            (std::vector<std::wstring>{L"g:first", L"path:crFill", L"g:second"}));
}

TEST_F(CrbRetWriterTest, ResolvedSurfacePiecesMoveTowardTheStreetAxes) {
  const std::vector<kCrbRet*> curbs = Crossing();
  ASSERT_EQ(curbs.size(), 4u);
  const kCrbRet& curb = *curbs.front();
  test::LayerWriter out;
  out.markup.AddElem(L"g");
  // The position is saved at a group directly in the layer, so the piece becomes that group's
  // sibling and is found at /g/path.
  out.markup.SavePos(L"streetsurfacepavedStreets");
  kParentResources parents = Parents(const_cast<kCrbRet*>(&curb));
  kCrbRetWriter::RenderSurfaceSvg(curb, out.context, parents);
  Tree tree(out.Finish());
  const std::wstring path = tree.At(L"/g/path", L"d");
  // The tangent points move two feet toward their axes (here past them, onto the other side of
  // the borders at 120 from the axes): |coordinate| 120 - 200.
  const SPoint a = curb.Qry_End(kCrbRet::kSideA).tangent;
  SPoint moved = a;
  // Street 1 runs along x, so moving toward its axis changes y; the other street runs along y and
  // changes x. A coordinate of 120 becomes -80, and -120 becomes 80.
  if (curb.Qry_End(kCrbRet::kSideA).street == 1) {
    moved.y = a.y > 0 ? a.y - 200 : a.y + 200;
  } else {
    moved.x = a.x > 0 ? a.x - 200 : a.x + 200;
  }
  // The last cubic curve ends with the moved point as its second control point, then the tangent
  // point itself. With unresolved sides the two are equal, which is why the piece in the test
  // above ends in 100,0 100,0 Z.
  const std::wstring tail = L" " + std::to_wstring(moved.x) + L"," + std::to_wstring(moved.y) +
                            L" " + std::to_wstring(a.x) + L"," + std::to_wstring(a.y) + L" Z";
  // The sizes are unsigned: with a path shorter than the tail the subtraction below would wrap
  // round and substr would throw, so the test has to stop here.
  ASSERT_GE(path.size(), tail.size());
  EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
}

}  // namespace
}  // namespace plotvane_curb_return_writer_test
