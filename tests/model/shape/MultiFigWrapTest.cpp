// The multi-figure wrapper: the base figure turned at construction, layouts along a path (copies,
// ends, once, bent chains), the caches, scaling, hits, copies, side extents and the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/shape/MultiFigWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "ShapeRecordBytes.h"

namespace model_shape_multi_fig_wrap_test {
namespace {

using test::Bytes;

// A path along the x axis from the origin.
olLn Path(std::int32_t length) { return olLn(SPoint(0, 0), SPoint(length, 0)); }

// Makes a wrapper that has its base figure and settings but no copies yet; a test must call Layout
// before it looks at copies or bounds. A positive spacing repeats the figure, zero places it once,
// and a negative one places it at the ends. A positive lateral lies to the left of the path's
// direction.
std::unique_ptr<kMultiFigWrap> Wrap(std::unique_ptr<kFigure> base, std::int32_t spacing,
                                    std::int32_t offset, std::int32_t lateral) {
  auto wrap = std::make_unique<kMultiFigWrap>();
  wrap->SetBaseFigure(std::move(base));
  wrap->SetSpacing(spacing);
  wrap->GetPlacement().offset = offset;
  wrap->GetPlacement().lateral = lateral;
  return wrap;
}

// The box is centred on the origin, so a copy's centre is exactly its place on the path, shifted
// sideways by the lateral.
std::unique_ptr<kFigure> Box(std::int32_t width, std::int32_t height = 200) {
  return std::make_unique<cfRect>(SPoint(0, 0), width, height, 0.0);
}

// Keeps the order of the copies, so comparing two results checks their sequence as well as their
// places.
std::vector<SPoint> Centres(const kMultiFigWrap& wrap) {
  std::vector<SPoint> centres;
  for (const auto& copy : wrap.Copies()) centres.push_back(copy->Qry_Center());
  return centres;
}

SPointArray Points(std::initializer_list<SPoint> points) {
  SPointArray array;
  for (const SPoint& point : points) array.Add(point);
  return array;
}

// Both steps throw on a mismatch, at() for a missing copy and the reference cast for one that is
// no outline, so a wrong layout fails the test instead of reading a bad object.
const outlineFigure& OutlineAt(const kMultiFigWrap& wrap, std::size_t i) {
  return dynamic_cast<const outlineFigure&>(*wrap.Copies().at(i));
}

// ---- Construction ----

TEST(MultiFigWrapConstruction, FactoryDefaults) {
  kMultiFigWrap wrap;
  // This name and schema are what a stored wrapper record begins with, so changing either affects
  // records already written.
  EXPECT_STREQ(wrap.GetRuntimeClass()->name, "kMultiFigWrap");
  EXPECT_EQ(wrap.GetRuntimeClass()->schema, 1);
  EXPECT_EQ(wrap.GetBaseFigure(), nullptr);
  EXPECT_EQ(wrap.GetSpacing(), 1000);
  EXPECT_EQ(wrap.GetPlacement().offset, 0);
  EXPECT_EQ(wrap.GetPlacement().lateral, 0);
  EXPECT_TRUE(wrap.Copies().empty());
  // An all-zero rectangle stands for empty bounds and for an empty cache throughout these tests.
  EXPECT_EQ(wrap.Qry_BoundRect(), LRect{});
  EXPECT_EQ(wrap.Qry_ExtentCache(), LRect{});
}

TEST(MultiFigWrapConstruction, AnOutlineDrawnRightToLeftIsTurnedAround) {
  // This constructor also lays the figure out along the path, so copies exist without a call to
  // Layout; with three zero settings there is exactly one.
  const olLn path = Path(3000);
  // One segment drawn right to left: one piece, running left to right.
  const kMultiFigWrap turned(olLn(SPoint(400, 0), SPoint(0, 100)), path, 0, 0, 0);
  // The check uses the general outline type, since only the direction of the turned piece matters:
  // its ends are swapped, with (0, 100) now first.
  const auto* piece = dynamic_cast<const outlineFigure*>(turned.GetBaseFigure());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Qry_StartPoint(), SPoint(0, 100));
  EXPECT_EQ(piece->Qry_EndPoint(), SPoint(400, 0));
  // Its copy runs with the path.
  ASSERT_EQ(turned.Copies().size(), 1u);
  EXPECT_LT(OutlineAt(turned, 0).Qry_StartPoint().x, OutlineAt(turned, 0).Qry_EndPoint().x);

  // A chain drawn right to left becomes a chain of its segments in reverse.
  const olPolyArc chain(Points({SPoint(900, 0), SPoint(500, 300), SPoint(0, 0)}));
  const kMultiFigWrap turnedChain(chain, path, 0, 0, 0);
  const auto* reversed = dynamic_cast<const olPolyArc*>(turnedChain.GetBaseFigure());
  ASSERT_NE(reversed, nullptr);
  ASSERT_EQ(reversed->Qry_SegmentCount(), 2);
  // The drawn order 900, 500, 0 becomes 0, 500, 900: the sequence of segments is reversed as well
  // as the ends of each, so the chain stays connected.
  EXPECT_EQ(reversed->Qry_Vertex(0), SPoint(0, 0));
  EXPECT_EQ(reversed->Qry_Vertex(1), SPoint(500, 300));
  EXPECT_EQ(reversed->Qry_Vertex(2), SPoint(900, 0));

  // Left to right, vertical and closed figures are cloned as they are.
  const kMultiFigWrap kept(olLn(SPoint(0, 0), SPoint(400, 100)), path, 0, 0, 0);
  EXPECT_NE(dynamic_cast<const olLn*>(kept.GetBaseFigure()), nullptr);
  // Both ends have x 0, so there is no right-to-left run to correct and the upper point remains
  // the start.
  const kMultiFigWrap upright(olLn(SPoint(0, 100), SPoint(0, 0)), path, 0, 0, 0);
  EXPECT_EQ(dynamic_cast<const olLn&>(*upright.GetBaseFigure()).Qry_StartPoint(), SPoint(0, 100));
  const kMultiFigWrap box(cfRect(SPoint(0, 0), 400, 200, 0.0), path, 0, 0, 0);
  EXPECT_NE(dynamic_cast<const cfRect*>(box.GetBaseFigure()), nullptr);
}

// ---- Layout ----

TEST(MultiFigWrapLayout, CopiesBySpacingAndMode) {
  // With a positive spacing, centres start at the offset and continue while they lie below the
  // path length less half the figure's width. For 1200 wide on 3500 the limit is 2900, so 3000 is
  // dropped. Spacing -1 uses the offset from both ends, 250 and 3500 - 250 = 3250; other negatives
  // use the far end alone. Zero places one copy at the offset, even past the end.
  const struct {
    const char* name;
    std::int32_t width;
    std::int32_t spacing;
    std::int32_t offset;
    std::int32_t length;
    std::vector<std::int32_t> xs;
  } cases[] = {
      {"400 wide: 3000 < 3500 - 200", 400, 1000, 0, 3500, {0, 1000, 2000, 3000}},
      {"1200 wide: the last at 2000", 1200, 1000, 0, 3500, {0, 1000, 2000}},
      {"from the offset: 3350 is not below 3300", 400, 1000, 350, 3500, {350, 1350, 2350}},
      {"offset beyond the end", 400, 1000, 4000, 3500, {}},
      {"both ends", 400, -1, 250, 3500, {250, 3250}},
      {"far end only", 400, -2, 250, 3500, {3250}},
      {"another negative: far end only", 400, -9, 0, 3500, {3500}},
      {"once", 400, 0, 250, 3500, {250}},
      {"once beyond the end", 400, 0, 5000, 3500, {5000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path runs along positive x, so a lateral of -60 puts every centre at y -60, to the right
    // of the path.
    auto wrap = Wrap(Box(c.width), c.spacing, c.offset, -60);
    wrap->Layout(Path(c.length));
    std::vector<SPoint> expected;
    for (const std::int32_t x : c.xs) expected.emplace_back(x, -60);
    EXPECT_EQ(Centres(*wrap), expected);
    // Laying out leaves the extent cache empty; it is drawing that fills it.
    EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
  }
}

// The far copy is mirrored so that both ends look alike. The segment reaches 50 and 25 from its
// centre, so its start, normally at (-50, -25) from the centre, lands at (+50, -25) from (2000,
// 0), which is (2050, -25).
TEST(MultiFigWrapLayout, BothEndsMirrorTheFarCopyAndCopiesTurnWithThePath) {
  auto wrap = Wrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 50)), -1, 0, 0);
  wrap->Layout(Path(2000));
  ASSERT_EQ(wrap->Copies().size(), 2u);
  EXPECT_LT(OutlineAt(*wrap, 0).Qry_StartPoint().x, OutlineAt(*wrap, 0).Qry_EndPoint().x);
  EXPECT_GT(OutlineAt(*wrap, 1).Qry_StartPoint().x, OutlineAt(*wrap, 1).Qry_EndPoint().x);
  EXPECT_EQ(OutlineAt(*wrap, 1).Qry_StartPoint(), SPoint(2050, -25));

  // Up the y axis the copy is turned a quarter: the segment runs up and to the left.
  auto up = Wrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)), 0, 500, 0);
  // The copy's centre sits at 500 along the path and the segment is 100 long, so after the quarter
  // turn it spans 450 to 550 in y.
  up->Layout(olLn(SPoint(0, 0), SPoint(0, 2000)));
  ASSERT_EQ(up->Copies().size(), 1u);
  EXPECT_EQ(OutlineAt(*up, 0).Qry_StartPoint(), SPoint(0, 450));
  EXPECT_EQ(OutlineAt(*up, 0).Qry_EndPoint(), SPoint(0, 550));
}

TEST(MultiFigWrapLayout, AChainIsBentAlongThePathFromItsStart) {
  // Two segments 0..400 wide, 0..100 high: centre line y = 50, half width 200.
  const SPointArray points = Points({SPoint(0, 0), SPoint(400, 0), SPoint(400, 100)});
  // The offset of 333 is deliberately odd, so that using it would show in every expected
  // coordinate. The lateral does count: a height y in the chain becomes y - 50 + 10, so 0 maps to
  // -40 and 100 to 60.
  auto wrap = Wrap(std::make_unique<olPolyArc>(points), 500, 333, 10);
  wrap->Layout(Path(1500));
  // Repeats at 0, 500 and 1000 (1000 < 1500 - 200); the offset is not used; two pieces each.
  ASSERT_EQ(wrap->Copies().size(), 6u);
  // Pieces come in chain order within each repeat, so even indexes are the flat segment and odd
  // ones the upright segment.
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto* piece = dynamic_cast<const olLn*>(wrap->Copies()[i].get());
    ASSERT_NE(piece, nullptr);
    // Integer division gives two successive pieces the same repeat: indexes 4 and 5 both give 2,
    // which is 1000 along the path.
    const std::int32_t s = static_cast<std::int32_t>(i / 2) * 500;
    if (i % 2 == 0) {
      EXPECT_EQ(piece->Qry_StartPoint(), SPoint(s, -40));
      EXPECT_EQ(piece->Qry_EndPoint(), SPoint(s + 400, -40));
    } else {
      EXPECT_EQ(piece->Qry_StartPoint(), SPoint(s + 400, -40));
      EXPECT_EQ(piece->Qry_EndPoint(), SPoint(s + 400, 60));
    }
  }
  // The last repeat starts at 1000 and is 400 wide, hence the right side at 1400. The members are
  // left, top, right, bottom, with top the larger y.
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{0, 60, 1400, -40}));

  // An arc piece stays an arc through its mapped middle point; a short path still has the
  // repeat at 0; a path of length 0 has none.
  auto arcs = std::make_unique<olPolyArc>();
  arcs->AppendSegment(std::make_unique<olArc>(SPoint(0, 0), SPoint(200, 0), SPoint(100, 100)));
  auto bent = Wrap(std::move(arcs), 1000, 0, 0);
  // The figure is 200 wide, so a path of 100 leaves a limit of 0 and the plain spacing rule would
  // give nothing; the repeat at the start is kept regardless.
  bent->Layout(Path(100));
  ASSERT_EQ(bent->Copies().size(), 1u);
  const auto* arc = dynamic_cast<const olArc*>(bent->Copies()[0].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_FALSE(arc->Qry_IsStraight());
  EXPECT_EQ(arc->Qry_StartPoint(), SPoint(0, -50));
  EXPECT_EQ(arc->Qry_EndPoint(), SPoint(200, -50));
  // The same wrapper is laid out again, so the empty result also shows that the earlier arc piece
  // was dropped.
  bent->Layout(Path(0));
  EXPECT_TRUE(bent->Copies().empty());
}

// On 3500 the small box repeats up to 3000 and the bounds reach 3010; on 500 only the copy at 0
// remains and the bounds shrink to 10, so nothing of the first layout is carried over.
TEST(MultiFigWrapLayout, EachLayoutReplacesTheCopiesAndCutsAtTheLargestCount) {
  auto wrap = Wrap(Box(20, 20), 1000, 0, 0);
  wrap->Layout(Path(3500));
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{-10, 10, 3010, -10}));
  wrap->Layout(Path(500));
  EXPECT_EQ(wrap->Copies().size(), 1u);
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{-10, 10, 10, -10}));

  // Without a base figure there is nothing to repeat, so even a long path gives no copies.
  kMultiFigWrap empty;
  empty.Layout(Path(100000));
  EXPECT_TRUE(empty.Copies().empty());

  // A figure of no width at spacing 1 would get one copy for each unit of the path, 50 more than
  // the limit allows; the layout stops at the limit.
  auto dense = Wrap(Box(0, 0), 1, 0, 0);
  dense->Layout(Path(kMultiFigWrap::kMaxCopies + 50));
  EXPECT_EQ(dense->Copies().size(), static_cast<std::size_t>(kMultiFigWrap::kMaxCopies));
}

// ---- Geometry and caches ----

TEST(MultiFigWrapGeometry, ScaleReachesBaseAndPlacementButNotTheCopies) {
  // Scaled settings drop their fraction towards zero: 1003 at one half is 501.5 and becomes 501,
  // and -37.5 becomes -37. Negative spacings are modes and must not be scaled: -1 at one half
  // would come out as 0 and turn "both ends" into "once".
  const struct {
    std::int32_t spacing;
    double factor;
    std::int32_t spacingAfter;
    std::int32_t offsetAfter;
    std::int32_t lateralAfter;
  } cases[] = {
      {1000, 0.5, 500, 125, -37},
      {1003, 0.5, 501, 125, -37},
      {-1, 0.5, -1, 125, -37},
      {0, 2.0, 0, 500, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    auto wrap = Wrap(Box(400), c.spacing, 250, -75);
    wrap->GetStyle().SetLineWeight(60);
    wrap->Layout(Path(3000));
    SDC dc;
    // Drawing first fills the extent cache, so the empty cache at the end shows that scaling
    // cleared it.
    wrap->Rira(dc);
    const std::vector<SPoint> before = Centres(*wrap);
    const LRect bounds = wrap->Qry_BoundRect();
    wrap->Scale(c.factor);
    EXPECT_EQ(wrap->GetSpacing(), c.spacingAfter);
    EXPECT_EQ(wrap->GetPlacement().offset, c.offsetAfter);
    EXPECT_EQ(wrap->GetPlacement().lateral, c.lateralAfter);
    EXPECT_EQ(wrap->GetStyle().LineWeightLu, 60 * c.factor);
    const LRect base = wrap->GetBaseFigure()->Qry_BoundRect();
    EXPECT_EQ(base.right - base.left, 400 * c.factor);
    // Copies and bounds keep their old size until the next layout, so a caller that scales the
    // wrapper has to lay it out again along the scaled path.
    EXPECT_EQ(Centres(*wrap), before);
    EXPECT_EQ(wrap->Qry_BoundRect(), bounds);
    EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
  }
}

// A matrix that only moves points, so the bounds expected after a transform are the old ones plus
// dx and dy.
kMatrix Shift(std::int32_t dx, std::int32_t dy) {
  kMatrix matrix;
  matrix.SetTranslation(dx, dy);
  return matrix;
}

// Moving by an offset keeps a filled cache and shifts it along with the bounds; the other changes
// here empty it. The half turn about the origin shows the arithmetic: x from -20 to 1000 becomes
// -1000 to 20 and y 100 becomes -100.
TEST(MultiFigWrapGeometry, DrawingCachesTheExtentThatOffsetsShiftAndChangesDrop) {
  const struct {
    const char* name;
    void (*change)(kMultiFigWrap& wrap);
    LRect bounds;
    // True means that the cache must hold the moved bounds afterwards, false that it must be
    // empty.
    bool kept;
  } cases[] = {
      {"offset", [](kMultiFigWrap& w) { w.Offset(10, 20); }, {-10, 120, 1010, 120}, true},
      {"changed", [](kMultiFigWrap& w) { w.Ntfy_changed(); }, {-20, 100, 1000, 100}, false},
      {"transform",
       [](kMultiFigWrap& w) { w.Transform(Shift(30, -40)); },
       {10, 60, 1030, 60},
       false},
      {"rotate",
       [](kMultiFigWrap& w) { w.RotateAbout(3.141592653589793, SPoint()); },
       {-1000, -100, 20, -100},
       false},
      {"flip horizontally",
       [](kMultiFigWrap& w) { w.FlipHorizontalAbout(0); },
       {-1000, 100, 20, 100},
       false},
      {"flip vertically",
       [](kMultiFigWrap& w) { w.FlipVerticalAbout(0); },
       {-20, -100, 1000, -100},
       false},
      {"layout", [](kMultiFigWrap& w) { w.Layout(Path(1500)); }, {-20, 100, 1000, 100}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two flat segments 40 long centred at x 0 and 980, 100 to the left of the path.
    auto wrap = Wrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(40, 0)), 980, 0, 100);
    wrap->Layout(Path(1500));
    ASSERT_EQ(wrap->Qry_BoundRect(), (LRect{-20, 100, 1000, 100}));
    SDC dc;
    wrap->Rira(dc);
    // The cache has to be filled before the change, or a case that expects it to be emptied would
    // prove nothing.
    ASSERT_EQ(wrap->Qry_ExtentCache(), (LRect{-20, 100, 1000, 100}));
    c.change(*wrap);
    EXPECT_EQ(wrap->Qry_BoundRect(), c.bounds);
    EXPECT_EQ(wrap->Qry_ExtentCache(), c.kept ? c.bounds : LRect{});
    // The copies answer while nothing is cached, and always with a flag.
    EXPECT_EQ(wrap->Qry_ExtentRect(nullptr, 0), c.bounds);
    EXPECT_EQ(wrap->Qry_ExtentRect(nullptr, 1), c.bounds);
  }
  // An empty cache stays empty when offset.
  auto wrap = Wrap(Box(40), 0, 0, 0);
  wrap->Layout(Path(100));
  // Shifting an empty cache by 5 would make it look like a real extent at (5, 5), so the offset
  // has to leave it alone.
  wrap->Offset(5, 5);
  EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
}

// The single copy is centred at 2147483000 and its right side is 20 further. Moving it by 1000
// would pass the largest 32-bit value, so the side is held there instead of wrapping to a negative
// number. The vertical move is within range and stays exact: -100 - 1000 = -1100.
TEST(MultiFigWrapGeometry, AnOffsetHoldsTheBoundsWithinRange) {
  auto wrap = Wrap(Box(40), 0, 2147483000, 0);
  wrap->Layout(Path(100));
  SDC dc;
  wrap->Rira(dc);
  wrap->Offset(1000, -1000);
  EXPECT_EQ(wrap->Qry_BoundRect().right, 2147483647);
  // The cached extent is moved separately from the bounds and needs the same limit.
  EXPECT_EQ(wrap->Qry_ExtentCache().right, 2147483647);
  EXPECT_EQ(wrap->Qry_BoundRect().bottom, -1100);
}

class MultiFigWrapDrawTest : public test::SDCImageFixture {};

TEST_F(MultiFigWrapDrawTest, TheCopiesAreDrawnInTheWrappersStyle) {
  SDC& dc = MakeSdc(400, 200);
  // 40 x 40 boxes every 100 from 50, 100 to the left of a path along y = 0.
  auto wrap = Wrap(Box(40, 40), 100, 50, 100);
  wrap->GetStyle().SetLineColorRgb(0x0000FF, 0);
  // With a line weight of 0 the drawn extent is that of the boxes alone, which makes the cached
  // rectangle below exact.
  wrap->GetStyle().SetLineWeight(0);
  wrap->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  wrap->Layout(Path(400));
  ASSERT_EQ(wrap->Copies().size(), 4u);
  wrap->Rira(dc);
  // For each copy the checks probe its middle for the fill, its upper edge at 100 + 20 for the
  // line colour, and the gap halfway to the next copy for the untouched background.
  for (const std::int32_t x : {50, 150, 250, 350}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(ColourAt(x, 100), 0x00FF00u);
    EXPECT_EQ(ColourAt(x, 120), 0x0000FFu);
    EXPECT_EQ(ColourAt(x + 50, 100), 0xFFFFFFu);
  }
  // The boxes end at y 80, so a point between them and the path must still be blank.
  EXPECT_EQ(ColourAt(50, 40), 0xFFFFFFu);
  // The drawn extent is cached.
  EXPECT_EQ(wrap->Qry_ExtentCache(), (LRect{30, 120, 370, 80}));
}

// ---- Hits ----

TEST(MultiFigWrapQueries, InsideACopyCountsUnlessTheFillIsOff) {
  // One 400 x 200 box centred at (0, 0); line weight 40: a reach of 21.
  const struct {
    // The distance is measured to the edge, less the reach of 21, and held at 0. The upper edge is
    // at y 100: from 121 it is 0, from 122 it is 1, and from the middle of an unfilled box it is
    // 100 - 21 = 79. A distance equal to the tolerance, as at 122, is still no hit.
    const char* name;
    bool noFill;
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  } cases[] = {
      {"inside, filled", false, SPoint(0, 0), 1.0, true, 0.0},
      {"inside, not filled, far from the edge", true, SPoint(0, 0), 1.0, false, 79.0},
      {"inside, not filled, near the edge", true, SPoint(0, 80), 1.0, true, 0.0},
      {"outside within the reach", false, SPoint(0, 121), 1.0, true, 0.0},
      {"outside beyond the reach", false, SPoint(0, 122), 1.0, false, 1.0},
      {"outside within a larger tolerance", false, SPoint(0, 130), 30.0, true, 9.0},
      {"beyond the widened bounds", false, SPoint(0, 160), 30.0, false, 39.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto wrap = Wrap(Box(400), 0, 0, 0);
    wrap->GetStyle().SetLineWeight(40);
    // With the fill off the inside stops counting as the figure and only the band around its edge
    // can be hit.
    if (c.noFill) wrap->GetStyle().FlagBits |= kStyle::kFlagNoFill;
    wrap->Layout(Path(100));
    EXPECT_EQ(wrap->Qry_HitOutline(c.point, c.tolerance), c.hit);
    EXPECT_DOUBLE_EQ(wrap->Qry_Distance(c.point), c.distance);
  }
  // A wrapper without copies has no outline to hit, whatever the tolerance.
  kMultiFigWrap none;
  EXPECT_FALSE(none.Qry_HitOutline(SPoint(0, 0), 5.0));
}

// ---- Copies and pieces ----

TEST(MultiFigWrapCopies, CloneCopiesEverythingAndStandAloneCopiesNeedCopies) {
  auto wrap = Wrap(Box(400), 1000, 250, -75);
  wrap->SetProperty(kShape::kPropName, L"fence");
  wrap->Layout(Path(3000));
  SDC dc;
  // The wrapper is drawn before it is cloned, so the comparison of the caches below is between
  // filled ones.
  wrap->Rira(dc);
  const std::unique_ptr<kShape> clone = wrap->Clone(nullptr);
  const auto* copy = dynamic_cast<const kMultiFigWrap*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The base figure is duplicated and not shared, so scaling or replacing it in one wrapper leaves
  // the other as it was.
  EXPECT_NE(copy->GetBaseFigure(), wrap->GetBaseFigure());
  EXPECT_EQ(copy->GetBaseFigure()->Qry_BoundRect(), wrap->GetBaseFigure()->Qry_BoundRect());
  EXPECT_EQ(copy->GetPlacement().offset, 250);
  EXPECT_EQ(copy->GetPlacement().lateral, -75);
  EXPECT_EQ(copy->GetSpacing(), 1000);
  EXPECT_EQ(copy->Qry_Property(kShape::kPropName), L"fence");
  // The clone was not laid out again, so its copies must have been taken over from the original.
  EXPECT_EQ(Centres(*copy), Centres(*wrap));
  EXPECT_EQ(copy->Qry_BoundRect(), wrap->Qry_BoundRect());
  EXPECT_EQ(copy->Qry_ExtentCache(), wrap->Qry_ExtentCache());

  kMultiFigWrap bare;
  // A wrapper with no base figure and no copies can still be cloned; the null base simply stays
  // null.
  EXPECT_EQ(bare.Clone(nullptr)->Qry_BoundRect(), LRect{});
  EXPECT_EQ(dynamic_cast<const kMultiFigWrap&>(*bare.Clone(nullptr)).GetBaseFigure(), nullptr);
  // Without copies there is nothing to stand alone.
  EXPECT_EQ(bare.Clone2(nullptr), nullptr);
}

TEST(MultiFigWrapCopies, PiecesOfTheOutlineCopiesInOrderOrReversed) {
  auto wrap = Wrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)), 1000, 50, 0);
  wrap->Layout(Path(2000));
  OutlineList forward;
  wrap->AppendSegments(forward, false);
  ASSERT_EQ(forward.size(), 2u);
  // The copies are centred at 50 and 1050 and are 100 long, so the forward pieces run from 0 to
  // 100 and from 1000 to 1100.
  EXPECT_EQ(forward[0]->Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(forward[1]->Qry_EndPoint(), SPoint(1100, 0));
  OutlineList backward;
  wrap->AppendSegments(backward, true);
  ASSERT_EQ(backward.size(), 2u);
  // Reversing changes both the order of the pieces and the direction of each, so the list reads as
  // one run from 1100 back to 0.
  EXPECT_EQ(backward[0]->Qry_StartPoint(), SPoint(1100, 0));
  EXPECT_EQ(backward[1]->Qry_EndPoint(), SPoint(0, 0));
  // Closed copies give no pieces.
  auto boxes = Wrap(Box(100), 1000, 0, 0);
  // The layout gives boxes at 0, 1000 and 2000, so the empty list is due to their closed shape and
  // not to a lack of copies.
  boxes->Layout(Path(2500));
  OutlineList none;
  boxes->AppendSegments(none, false);
  EXPECT_TRUE(none.empty());
}

// The box is 200 high and shifted by 300, so it spans 200 to 400 across the path; half the line
// weight is added on both sides. For weight 41 half is 20, as the fraction is dropped, giving 420
// and 180. With the line off nothing is added.
TEST(MultiFigWrapCopies, ExtentAtTheLineMiddle) {
  const struct {
    const char* name;
    std::int32_t weight;
    bool noLine;
    std::int32_t top;
    std::int32_t bottom;
  } cases[] = {
      {"weight 40", 40, false, 420, 180},
      {"odd weight halves down", 41, false, 420, 180},
      {"no line", 40, true, 400, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto wrap = Wrap(Box(400), 1000, 0, 300);
    wrap->GetStyle().SetLineWeight(c.weight);
    if (c.noLine) wrap->GetStyle().FlagBits |= kStyle::kFlagNoLine;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    // Layout was not called, so the answer comes from the base figure, the settings and the given
    // path rather than from copies.
    ASSERT_TRUE(wrap->Qry_ExtentAtLineMiddle(Path(2000), top, bottom));
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(bottom, c.bottom);
    // The base figure is not moved.
    EXPECT_EQ(wrap->GetBaseFigure()->Qry_Center(), SPoint(0, 0));
  }
  kMultiFigWrap bare;
  // The outputs start at 7 so that a write would be noticed: on failure they are left alone and
  // the caller keeps its earlier values.
  std::int32_t top = 7;
  std::int32_t bottom = 7;
  EXPECT_FALSE(bare.Qry_ExtentAtLineMiddle(Path(2000), top, bottom));
  EXPECT_EQ(top, 7);
}

// ---- The record ----

struct WrapBytes : shape_test::ShapeRecordFields<WrapBytes> {};

class MultiFigWrapRecord : public testing::Test {
 protected:
  // Nested and tagged objects are recorded under their class name, so the classes must be
  // registered before a record is read.
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(MultiFigWrapRecord, RecordsLoadAndStoreBackByteForByte) {
  WrapBytes withBase;
  // The order is version, shape part with its id, a placement block of version, offset and
  // lateral, then the base figure as a nested object, and the spacing last. Because the spacing
  // follows the figure, a wrong read of the figure would spoil it too.
  withBase.U8(1).Shape(9).U8(1).I32(250).I32(-75);
  withBase.NewClass("olLn").U8(1).Point16(0, 0).Point16(100, 50).I32(1000);
  WrapBytes withoutBase;
  // Uses values at the edges: a negative offset, the largest 32-bit lateral, a missing base figure
  // and a negative spacing. They must come back unchanged, without being limited or corrected.
  withoutBase.U8(1).Shape(4).U8(1).I32(-1).I32(2147483647).NoObject().I32(-3);

  kMultiFigWrap wrap;
  test::LoadRecord(wrap, withBase.bytes);
  EXPECT_EQ(wrap.Qry_Id(), 9);
  EXPECT_EQ(wrap.GetPlacement().offset, 250);
  EXPECT_EQ(wrap.GetPlacement().lateral, -75);
  EXPECT_EQ(wrap.GetSpacing(), 1000);
  const auto* base = dynamic_cast<const olLn*>(wrap.GetBaseFigure());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Qry_EndPoint(), SPoint(100, 50));
  // Loaded without copies: empty bounds until the owner lays them out.
  EXPECT_TRUE(wrap.Copies().empty());
  EXPECT_EQ(wrap.Qry_BoundRect(), LRect{});
  EXPECT_EQ(test::StoreRecord(wrap), withBase.bytes);
  // The settings read from the record are enough for a layout: the centres are 250, 1250 and 2250,
  // and 3250 lies past the limit of 2950.
  wrap.Layout(Path(3000));
  EXPECT_EQ(wrap.Copies().size(), 3u);
  EXPECT_NE(wrap.Qry_BoundRect(), LRect{});
  // The copies are not part of the record.
  EXPECT_EQ(test::StoreRecord(wrap), withBase.bytes);

  // Reading again replaces the base figure.
  test::LoadRecord(wrap, withoutBase.bytes);
  EXPECT_EQ(wrap.GetBaseFigure(), nullptr);
  EXPECT_EQ(wrap.GetPlacement().lateral, 2147483647);
  EXPECT_EQ(wrap.GetSpacing(), -3);
  EXPECT_EQ(test::StoreRecord(wrap), withoutBase.bytes);

  // Through the class registry as a whole object record.
  WrapBytes tagged;
  // The same fields as before, now led by the class name, so the reader has to create the wrapper
  // itself instead of filling an existing one.
  tagged.NewClass("kMultiFigWrap").U8(1).Shape(9).U8(1).I32(250).I32(-75);
  tagged.NewClass("olLn").U8(1).Point16(0, 0).Point16(100, 50).I32(1000);
  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(tagged.bytes);
  ASSERT_NE(dynamic_cast<kMultiFigWrap*>(shape.get()), nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*shape), tagged.bytes);
}

TEST_F(MultiFigWrapRecord, ReadingClearsTheExtentCache) {
  auto wrap = Wrap(Box(400), 1000, 0, 0);
  wrap->Layout(Path(3000));
  SDC dc;
  wrap->Rira(dc);
  // Confirms that the cache was filled, since otherwise the final check would pass without the
  // load doing anything.
  ASSERT_NE(wrap->Qry_ExtentCache(), LRect{});
  WrapBytes bytes;
  bytes.U8(1).Shape(4).U8(1).I32(0).I32(0).NoObject().I32(0);
  test::LoadRecord(*wrap, bytes.bytes);
  EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
}

TEST_F(MultiFigWrapRecord, BadRecordsFailTheLoad) {
  // Each record is loaded into a fresh wrapper, so one failed load cannot affect the next. The
  // stream views the caller's bytes without copying them, so they must stay alive for the call.
  const auto fails = [](const Bytes& bytes) {
    kMultiFigWrap wrap;
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(wrap.Serialize(archive), fw::ArchiveException);
  };
  WrapBytes newer;
  newer.U8(2).Shape(1).U8(1).I32(0).I32(0).NoObject().I32(0);
  fails(newer.bytes);
  // A base that is no figure.
  WrapBytes style;
  style.U8(1).Shape(1).U8(1).I32(0).I32(0);
  // A well-formed object of another kind stands where the base figure belongs, so the type check
  // has to refuse it.
  style.NewClass("kBaseStyle", 1).U8(2).U8(0).U8(0).Text16(u"").NoObject().I32(0);
  fails(style.bytes);
  WrapBytes cut;
  // The record ends after one of the four bytes of the spacing: running out of data in the last
  // field must fail as well, not leave a partly read value.
  cut.U8(1).Shape(1).U8(1).I32(0).I32(0).NoObject().U8(0);
  fails(cut.bytes);
}

}  // namespace
}  // namespace model_shape_multi_fig_wrap_test
