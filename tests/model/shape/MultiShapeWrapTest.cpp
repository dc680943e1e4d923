// The multi-shape wrapper: layouts along a line, the caches, scaling, hit tests, copies, styles
// and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/RuntimeClass.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Matrix.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleText.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_shape_multi_shape_wrap_test {
namespace {

using test::Bytes;

// A rectangle that records the turns and mirrors it is given. Its record is the shape record
// and its four edges.
class kWrapTestRect : public kShape {
  // Pairs with the implementing macro below the class and with the registration in the record
  // fixture's SetUp. The hand-written records name this class when they store a prototype.
  FW_DECLARE_SERIAL(kWrapTestRect)

 public:
  kWrapTestRect() = default;
  explicit kWrapTestRect(const LRect& rect) : bound(rect) {}

  void Serialize(fw::Archive& archive) override {
    kShape::Serialize(archive);
    // One list of edges serves both storing and loading, so the order left, top, right, bottom
    // cannot drift between them. The record tests write their bytes in this same order.
    for (std::int32_t* edge : {&bound.left, &bound.top, &bound.right, &bound.bottom}) {
      if (archive.IsStoring()) {
        archive << *edge;
      } else {
        archive >> *edge;
      }
    }
  }
  LRect Qry_BoundRect() const override { return bound; }
  // Grows the bounds by 5 on each side. Top gets +5 and bottom -5 because y runs upward here, with
  // top above bottom. The difference lets a test tell an extent from a bound: a copy at 250 has
  // bounds 240..260 but extent 235..265.
  LRect Qry_ExtentRect(SDC*, int) const override {
    return {bound.left - 5, bound.top + 5, bound.right + 5, bound.bottom - 5};
  }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    bound = {bound.left + dx, bound.top + dy, bound.right + dx, bound.bottom + dy};
  }
  // Ignores the matrix and always moves 1000 along x. A test can pass a default matrix and still
  // see whether the call arrived.
  void Transform(const kMatrix&) override { Offset(1000, 0); }
  void Rotate(double radians) override { angle += radians; }
  void FlipHorizontal() override { mirrored = !mirrored; }
  // Only records the factor and leaves the bound alone, so a scaled prototype still has its 20 by
  // 20 rectangle.
  void Scale(double factor) override { scaled *= factor; }
  // Distance to the rectangle's outline.
  bool Qry_HitOutline(const SPoint& point, double tolerance) const override {
    // With hitAnywhere set the base test is never asked. A false answer from the wrapper must then
    // come from the wrapper's own check and not from the copy.
    return hitAnywhere || kShape::Qry_HitOutline(point, tolerance);
  }
  // Each axis gives the gap to the nearer edge, or 0 between the edges, so a point within the
  // rectangle has distance 0. For bounds 240..260 by -10..10, the point (300, 0) gives dx 40, dy 0
  // and distance 40.
  double Qry_Distance(const SPoint& p) const override {
    const double dx = std::max({bound.left - p.x, 0, p.x - bound.right});
    const double dy = std::max({bound.bottom - p.y, 0, p.y - bound.top});
    return std::hypot(dx, dy);
  }
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    heard.push_back(name + L":" + text);
    // A null payload counts as not empty: the flag is true only if a payload was given and both
    // its drawing and map1 are null. A later broadcast overwrites the flag, while heard keeps
    // growing.
    payloadWasEmpty = payload != nullptr && payload->drawing == nullptr && payload->map1 == nullptr;
    return kShape::Ntfy_broadcast(name, text, payload);
  }
  // Returns null when uncopyable is set, which stands for a shape that cannot be cloned. The heard
  // list, payloadWasEmpty and uncopyable are not carried over, so a clone starts with an empty
  // list and a broadcast made before the cloning does not show in it.
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    if (uncopyable) return nullptr;
    auto copy = std::make_unique<kWrapTestRect>(bound);
    copy->CopyAttributes(*this);
    copy->angle = angle;
    copy->mirrored = mirrored;
    copy->scaled = scaled;
    copy->hitAnywhere = hitAnywhere;
    return copy;
  }

  // Centred on the origin, so after a copy is moved into place its centre equals the point the
  // axis returned. The stored-record test also expects these four default values.
  LRect bound{-10, 10, 10, -10};
  double angle = 0.0;
  bool mirrored = false;
  double scaled = 1.0;
  bool uncopyable = false;
  bool hitAnywhere = false;
  // One "name:text" entry per broadcast, in order of arrival, so a test can also notice a
  // broadcast delivered twice.
  std::vector<std::wstring> heard;
  bool payloadWasEmpty = false;
};

FW_IMPLEMENT_SERIAL(kWrapTestRect, kShape, 1)

// A straight line along x from the origin: the point at distance d with side offset s is (d, s),
// also beyond the ends, and the direction is a fixed angle.
class TestAxis : public outlineFigure {
 public:
  // The default direction 0.25 is the angle the layout test expects each copy to have been turned
  // by.
  explicit TestAxis(double length, double direction = 0.25) : length_(length), angle_(direction) {}
  double Qry_Length() const override { return length_; }
  // Nothing is clamped to the length, so a wrapper asking for 4000 on a line of 3000 gets x =
  // 4000. Fractions are cut toward zero, and the angle pointer may be null.
  SPoint Qry_PointTangentAt(double distance, double side, double* angle) const override {
    if (angle != nullptr) *angle = angle_;
    return SPoint(static_cast<std::int32_t>(distance), static_cast<std::int32_t>(side));
  }

 private:
  double length_;
  double angle_;
};

// Builds a wrapper with a default rectangle as prototype but no copies yet; those appear only when
// a test calls AddOutline. Tests that need a special prototype replace it before that call.
std::unique_ptr<kMultiShapeWrap> MakeWrap(std::int32_t spacing, std::int32_t start,
                                          std::int32_t side) {
  auto wrap = std::make_unique<kMultiShapeWrap>();
  wrap->SetPrototype(std::make_unique<kWrapTestRect>());
  wrap->SetSpacing(spacing);
  wrap->GetPlacement().offset = start;
  wrap->GetPlacement().lateral = side;
  return wrap;
}

const kWrapTestRect& CopyAt(const kMultiShapeWrap& wrap, std::size_t i) {
  // Neither the index nor the type is checked here. Callers must know that copy i exists and that
  // the prototype was a kWrapTestRect.
  return static_cast<const kWrapTestRect&>(*wrap.Copies().Members()[i]);
}

std::vector<std::int32_t> CopyCentresX(const kMultiShapeWrap& wrap) {
  std::vector<std::int32_t> xs;
  for (const auto& copy : wrap.Copies().Members()) xs.push_back(copy->Qry_Center().x);
  return xs;
}

// A positive spacing places copies from the start while the position is strictly below the
// truncated length: 250, 1250 and 2250 fit on 3000, but on 2250.9 the limit is 2250 and the third
// is left out. Zero places one copy at the start, even past the end. Of the negative values, -1
// means both ends with the second mirrored, -3 means none, and -2 or -7 means the end.
TEST(MultiShapeWrapLayout, CopiesByTheSpacing) {
  const struct {
    const char* name;
    std::int32_t spacing;
    std::int32_t start;
    double length;
    std::vector<std::int32_t> xs;
    std::vector<bool> mirrored;
  } cases[] = {
      {"every 1000 from 250", 1000, 250, 3000.0, {250, 1250, 2250}, {false, false, false}},
      {"2250 is not below 2250", 1000, 250, 2250.0, {250, 1250}, {false, false}},
      {"length truncated", 1000, 250, 2250.9, {250, 1250}, {false, false}},
      {"start beyond the end", 1000, 4000, 3000.0, {}, {}},
      {"both ends", -1, 250, 3000.0, {0, 3000}, {false, true}},
      {"both ends of a zero-length line", -1, 250, 0.0, {0, 0}, {false, true}},
      {"once beyond the end", 0, 4000, 3000.0, {4000}, {false}},
      {"once at the start", 0, 250, 3000.0, {250}, {false}},
      {"at the end", -2, 250, 3000.0, {3000}, {false}},
      {"other negative: at the end", -7, 250, 3000.0, {3000}, {false}},
      {"none", -3, 250, 3000.0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto wrap = MakeWrap(c.spacing, c.start, -40);
    wrap->AddOutline(TestAxis(c.length));
    EXPECT_EQ(CopyCentresX(*wrap), c.xs);
    // Must stop the test on a mismatch, because the loop below indexes the copies by the expected
    // count.
    ASSERT_EQ(wrap->Copies().GetCount(), c.mirrored.size());
    for (std::size_t i = 0; i < c.mirrored.size(); ++i) {
      const kWrapTestRect& copy = CopyAt(*wrap, i);
      EXPECT_EQ(copy.mirrored, c.mirrored[i]) << i;
      EXPECT_EQ(copy.Qry_Center().y, -40) << i;
      EXPECT_DOUBLE_EQ(copy.angle, 0.25) << i;
    }
  }
}

TEST(MultiShapeWrapLayout, EachLayoutReplacesTheCopiesAndRefreshesTheBounds) {
  auto wrap = MakeWrap(1000, 250, 0);
  wrap->AddOutline(TestAxis(3000.0));
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{240, 10, 2260, -10}));
  wrap->AddOutline(TestAxis(1000.0));
  EXPECT_EQ(wrap->Copies().GetCount(), 1u);
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{240, 10, 260, -10}));
  wrap->SetSpacing(kMultiShapeWrap::kSpacingNone);
  wrap->AddOutline(TestAxis(1000.0));
  EXPECT_TRUE(wrap->Copies().IsEmpty());
  EXPECT_EQ(wrap->Qry_BoundRect(), LRect{});
}

TEST(MultiShapeWrapLayout, WithoutPrototypeOrCopyableShapeNothingIsPlaced) {
  kMultiShapeWrap empty;
  // The default spacing of 1000 would ask for a very large number of positions on this line, yet
  // without a prototype the result must be empty.
  empty.AddOutline(TestAxis(1e9));
  EXPECT_TRUE(empty.Copies().IsEmpty());
  EXPECT_EQ(empty.Qry_BoundRect(), LRect{});

  auto wrap = MakeWrap(1000, 0, 0);
  auto prototype = std::make_unique<kWrapTestRect>();
  // Each Clone now returns null, and the layout must leave such copies out instead of storing null
  // members that later calls would dereference.
  prototype->uncopyable = true;
  wrap->SetPrototype(std::move(prototype));
  wrap->AddOutline(TestAxis(5000.0));
  EXPECT_TRUE(wrap->Copies().IsEmpty());
}

// With spacing 1 from 0 there are 50 more positions than allowed. The last copy sits at kMaxCopies
// - 1, which shows that the tail is dropped and the spacing is not stretched to fit.
TEST(MultiShapeWrapLayout, ALayoutIsCutAtTheLargestNumberOfCopies) {
  auto wrap = MakeWrap(1, 0, 0);
  wrap->AddOutline(TestAxis(kMultiShapeWrap::kMaxCopies + 50.0));
  EXPECT_EQ(wrap->Copies().GetCount(), static_cast<std::size_t>(kMultiShapeWrap::kMaxCopies));
  EXPECT_EQ(CopyAt(*wrap, kMultiShapeWrap::kMaxCopies - 1).Qry_Center().x,
            kMultiShapeWrap::kMaxCopies - 1);
}

TEST(MultiShapeWrapGeometry, ScaleChangesPlacementAndSpacingButNotTheCopies) {
  const struct {
    std::int32_t spacing;
    double factor;
    std::int32_t spacingAfter;
    std::int32_t start;
    std::int32_t side;
  } cases[] = {
      {1000, 0.5, 500, 125, -37}, {1001, 0.5, 500, 125, -37}, {1003, 0.5, 501, 125, -37},
      {-1, 0.5, -1, 125, -37},    {0, 2.0, 0, 500, -150},
  };
  for (const auto& c : cases) {
    auto wrap = MakeWrap(c.spacing, 250, -75);
    wrap->GetStyle().SetLineWeight(60);
    wrap->AddOutline(TestAxis(3000.0));
    const LRect bounds = wrap->Qry_BoundRect();
    const std::vector<std::int32_t> before = CopyCentresX(*wrap);
    wrap->Scale(c.factor);
    EXPECT_EQ(wrap->GetSpacing(), c.spacingAfter) << c.spacing;
    EXPECT_EQ(wrap->GetPlacement().offset, c.start) << c.spacing;
    EXPECT_EQ(wrap->GetPlacement().lateral, c.side) << c.spacing;
    EXPECT_EQ(wrap->GetStyle().LineWeightLu, std::lround(60 * c.factor)) << c.spacing;
    EXPECT_DOUBLE_EQ(static_cast<const kWrapTestRect*>(wrap->GetPrototype())->scaled, c.factor);
    EXPECT_EQ(CopyCentresX(*wrap), before);
    EXPECT_DOUBLE_EQ(CopyAt(*wrap, 0).scaled, 1.0);
    EXPECT_EQ(wrap->Qry_BoundRect(), bounds);
  }
}

// The empty extent rectangle means "not known". Offset must leave it empty; shifting it would
// produce {100, -50, 100, -50}, which would pass for a real extent.
TEST(MultiShapeWrapGeometry, OffsetMovesCopiesAndBoundsAndKeepsAnUnknownExtent) {
  auto wrap = MakeWrap(1000, 250, 0);
  wrap->AddOutline(TestAxis(3000.0));
  wrap->Offset(100, -50);
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{340, -40, 2360, -60}));
  EXPECT_EQ(CopyCentresX(*wrap), (std::vector<std::int32_t>{350, 1350, 2350}));
  EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
  // Without a cached extent the copies answer.
  EXPECT_EQ(wrap->Qry_ExtentRect(nullptr, 0), (LRect{335, -35, 2365, -65}));
}

// Drawing with Rira fills the cache. A plain offset can shift it exactly, so it is kept; the other
// changes listed drop it, even when they alter nothing, such as a scale by 1.0 or a null parent
// style.
TEST(MultiShapeWrapGeometry, DrawingCachesTheExtentThatOffsetsShiftAndChangesDrop) {
  const struct {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*change)(kMultiShapeWrap& wrap);
    bool kept;
  } cases[] = {
      {"offset", [](kMultiShapeWrap& w) { w.Offset(10, 20); }, true},
      {"changed", [](kMultiShapeWrap& w) { w.Ntfy_changed(); }, false},
      {"scale", [](kMultiShapeWrap& w) { w.Scale(1.0); }, false},
      {"transform", [](kMultiShapeWrap& w) { w.Transform(kMatrix()); }, false},
      {"recalc", [](kMultiShapeWrap& w) { w.Recalc(); }, false},
      {"inherit", [](kMultiShapeWrap& w) { w.InheritStyle(nullptr); }, false},
      {"broadcast", [](kMultiShapeWrap& w) { w.Ntfy_broadcast(L"X", L"", nullptr); }, false},
      {"layout", [](kMultiShapeWrap& w) { w.AddOutline(TestAxis(3000.0)); }, false},
      {"rotate", [](kMultiShapeWrap& w) { w.RotateAbout(1.0, SPoint()); }, false},
      {"flip", [](kMultiShapeWrap& w) { w.FlipVerticalAbout(0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto wrap = MakeWrap(1000, 250, 0);
    wrap->AddOutline(TestAxis(3000.0));
    SDC dc;
    wrap->Rira(dc);
    const LRect drawn{235, 15, 2265, -15};
    // Checks that drawing really filled the cache. Otherwise the rows that expect an empty cache
    // would pass without testing anything.
    ASSERT_EQ(wrap->Qry_ExtentCache(), drawn);
    c.change(*wrap);
    if (c.kept) {
      EXPECT_EQ(wrap->Qry_ExtentCache(), (LRect{245, 35, 2275, 5}));
      EXPECT_EQ(wrap->Qry_ExtentRect(nullptr, 0), (LRect{245, 35, 2275, 5}));
    } else {
      EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
    }
  }
}

// The rectangle's Transform moves each copy by 1000, so bounds of 240..2260 must become
// 1240..3260. Stale bounds would show the old values.
TEST(MultiShapeWrapGeometry, TransformReachesTheCopiesAndRefreshesTheBounds) {
  auto wrap = MakeWrap(1000, 250, 0);
  wrap->AddOutline(TestAxis(3000.0));
  wrap->Transform(kMatrix());
  EXPECT_EQ(wrap->Qry_BoundRect(), (LRect{1240, 10, 3260, -10}));
}

// The rows agree with a reach of the larger of the tolerance and half the line weight plus one.
// Weight 60 gives 31, which beats tolerance 10, so 31 hits and 32 misses; tolerance 40 beats 31.
// With the no-line flag the weight does not count and 10 is the limit. A tolerance of 10.5 reaches
// 11.
TEST(MultiShapeWrapQueries, HitTestStopsAtTheWidenedBounds) {
  // One copy at 240..260 x -10..10 that answers every hit test with true.
  const struct {
    std::int32_t weight;
    bool noLine;
    double tolerance;
    std::int32_t outside;
    bool hit;
  } cases[] = {
      {60, false, 10.0, 40, false}, {60, false, 10.0, 20, true},  {60, false, 10.0, 31, true},
      {60, false, 10.0, 32, false}, {61, false, 10.0, 31, true},  {61, false, 10.0, 32, false},
      {60, true, 10.0, 10, true},   {60, true, 10.0, 11, false},  {0, false, 10.5, 11, true},
      {0, false, 10.5, 12, false},  {0, false, 0.0, 1, true},     {0, false, 0.0, 2, false},
      {60, false, 40.0, 40, true},  {60, false, 40.0, 41, false},
  };
  for (const auto& c : cases) {
    auto wrap = MakeWrap(0, 250, 0);
    auto prototype = std::make_unique<kWrapTestRect>();
    prototype->hitAnywhere = true;
    // The prototype has to be in place before AddOutline, because hitAnywhere reaches the copy
    // only through Clone.
    wrap->SetPrototype(std::move(prototype));
    wrap->GetStyle().SetLineWeight(c.weight);
    if (c.noLine) wrap->GetStyle().FlagBits |= kStyle::kFlagNoLine;
    wrap->AddOutline(TestAxis(3000.0));
    // One point beyond each of the four edges, each exactly c.outside units away, so a bound
    // widened on the wrong side or with the wrong sign fails.
    for (const SPoint& point : {SPoint(260 + c.outside, 0), SPoint(240 - c.outside, 5),
                                SPoint(250, 10 + c.outside), SPoint(245, -10 - c.outside)}) {
      EXPECT_EQ(wrap->Qry_HitOutline(point, c.tolerance), c.hit)
          << c.weight << (c.noLine ? " no line" : "") << " tolerance " << c.tolerance << " at ("
          << point.x << ", " << point.y << ")";
    }
  }
  // Inside the reach the copies decide.
  auto wrap = MakeWrap(0, 250, 0);
  wrap->GetStyle().SetLineWeight(60);
  wrap->AddOutline(TestAxis(3000.0));
  // The point lies 20 beyond the edge at 260: within the wrapper's reach of 31, but farther than
  // the tolerance of 10, so the copy refuses it. The next point is only 5 away and hits.
  EXPECT_FALSE(wrap->Qry_HitOutline(SPoint(280, 0), 10.0));
  EXPECT_TRUE(wrap->Qry_HitOutline(SPoint(265, 0), 10.0));
}

// Before a layout there is no copy to measure and the answer is kNoDistance. Afterwards (1300, 0)
// is 40 from the copy ending at 1260, and (2250, 30) is 20 above the copy whose top is 10.
TEST(MultiShapeWrapQueries, DistanceIsTheNearestCopy) {
  auto wrap = MakeWrap(1000, 250, 0);
  EXPECT_EQ(wrap->Qry_Distance(SPoint(0, 0)), kShapeColl::kNoDistance);
  wrap->AddOutline(TestAxis(3000.0));
  EXPECT_DOUBLE_EQ(wrap->Qry_Distance(SPoint(1300, 0)), 40.0);
  EXPECT_DOUBLE_EQ(wrap->Qry_Distance(SPoint(2250, 30)), 20.0);
}

TEST(MultiShapeWrapStyle, BroadcastReachesPrototypeAndCopiesWithAnEmptyPayload) {
  auto wrap = MakeWrap(1000, 250, 0);
  wrap->AddOutline(TestAxis(2000.0));
  kBroadcastResources payload(nullptr, nullptr);
  kBroadcastResources::TextMap map;
  // Makes the caller's payload non-empty. If the wrapper handed it on unchanged, payloadWasEmpty
  // would be false in the prototype and the copies.
  payload.map1 = &map;
  wrap->Ntfy_broadcast(L"TxtSize", L"2", &payload);
  const auto& prototype = static_cast<const kWrapTestRect&>(*wrap->GetPrototype());
  EXPECT_EQ(prototype.heard, (std::vector<std::wstring>{L"TxtSize:2"}));
  EXPECT_TRUE(prototype.payloadWasEmpty);
  // A length of 2000 leaves room for exactly two copies, at 250 and 1250.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(CopyAt(*wrap, i).heard, (std::vector<std::wstring>{L"TxtSize:2"}));
    EXPECT_TRUE(CopyAt(*wrap, i).payloadWasEmpty);
  }
}

// What the wrapper sets itself wins over the parent: 60 replaces the parent's 15, and no-fill
// replaces its green fill. The prototype must receive the same result as the copies, so that
// copies made by a later layout look alike.
TEST(MultiShapeWrapStyle, CopiesInheritTheParentOverlaidWithTheWrappersSettings) {
  kStyle parent;
  parent.SetLineWeight(15);
  parent.SetFillRgb(0x00FF00, 1, 0);
  parent.SetLineColor(viColor(0x0000FF, 0));

  auto wrap = MakeWrap(1000, 250, 0);
  wrap->GetStyle().SetLineWeight(60);
  wrap->GetStyle().SetNoFill();
  wrap->AddOutline(TestAxis(2000.0));
  wrap->InheritStyle(&parent);

  for (const kStyle* chain : {&CopyAt(*wrap, 0).GetStyle(), &wrap->GetPrototype()->GetStyle()}) {
    EXPECT_EQ(chain->LineWeightLu, 60);
    EXPECT_NE(chain->FlagBits & kStyle::kFlagNoFill, 0);
  }
  // The wrapper itself inherits as any shape: its own weight stays.
  EXPECT_EQ(wrap->GetStyle().LineWeightLu, 60);

  // Without settings of its own the wrapper passes the parent's on.
  auto plain = MakeWrap(1000, 250, 0);
  plain->AddOutline(TestAxis(2000.0));
  plain->InheritStyle(&parent);
  EXPECT_EQ(CopyAt(*plain, 0).GetStyle().LineWeightLu, 15);
  EXPECT_EQ(CopyAt(*plain, 0).GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
}

TEST(MultiShapeWrapCopies, CloneCopiesEverythingAndKeepsAMissingPrototypeMissing) {
  auto wrap = MakeWrap(700, 120, -30);
  wrap->SetProperty(17, L"Posts");
  wrap->GetStyle().SetLineWeight(45);
  wrap->AddOutline(TestAxis(2000.0));
  // Moves the placed copies off the positions a fresh layout would give, to 123, 823 and 1523. The
  // clone must therefore carry the copies over as they are, with the same ids but as separate
  // objects.
  wrap->Offset(3, 4);

  std::unique_ptr<kShape> cloned = wrap->Clone(nullptr);
  auto* copy = dynamic_cast<kMultiShapeWrap*>(cloned.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetPrototype(), nullptr);
  EXPECT_NE(copy->GetPrototype(), wrap->GetPrototype());
  EXPECT_EQ(copy->GetSpacing(), 700);
  EXPECT_EQ(copy->GetPlacement().offset, 120);
  EXPECT_EQ(copy->GetPlacement().lateral, -30);
  EXPECT_EQ(copy->Qry_Property(17), L"Posts");
  EXPECT_EQ(copy->GetStyle().LineWeightLu, 45);
  EXPECT_EQ(copy->Qry_BoundRect(), wrap->Qry_BoundRect());
  EXPECT_EQ(CopyCentresX(*copy), CopyCentresX(*wrap));
  ASSERT_EQ(copy->Copies().GetCount(), wrap->Copies().GetCount());
  for (std::size_t i = 0; i < copy->Copies().GetCount(); ++i) {
    EXPECT_EQ(copy->Copies().Members()[i]->Qry_Id(), wrap->Copies().Members()[i]->Qry_Id());
    EXPECT_NE(copy->Copies().Members()[i].get(), wrap->Copies().Members()[i].get());
  }

  kMultiShapeWrap empty;
  // A value other than the default 1000, so the check below proves that the spacing is copied even
  // when there is no prototype.
  empty.SetSpacing(-2);
  std::unique_ptr<kShape> emptyClone = empty.Clone(nullptr);
  auto* emptyCopy = dynamic_cast<kMultiShapeWrap*>(emptyClone.get());
  ASSERT_NE(emptyCopy, nullptr);
  EXPECT_EQ(emptyCopy->GetPrototype(), nullptr);
  EXPECT_EQ(emptyCopy->GetSpacing(), -2);
}

// Clone2 returns the one placed copy as a shape of its own class, not a wrapper. Line and fill
// come from the wrapper's style, but its text and annotation must stay behind: the shape keeps
// "own text" and has no annotation.
TEST(MultiShapeWrapCopies, StandAloneCopyOfOneCopyTakesTheWrappersLineAndFill) {
  auto wrap = MakeWrap(0, 500, 0);
  kStyle& wrapStyle = wrap->GetStyle();
  wrapStyle.SetLineWeight(60);
  wrapStyle.SetLineColor(viColor(0x0000FF, 0));
  wrapStyle.SetFillRgb(0x00FF00, 1, 0);
  fw::LogFont font;
  wrapStyle.GetOrAddText(font, 0, 0)->SetText(L"wrapper text");
  auto annot = std::make_unique<ksAnnot>();
  annot->AnnotText = L"Name=Posts";
  wrapStyle.InsertNext(std::move(annot));

  auto prototype = std::make_unique<kWrapTestRect>();
  // Has to be set before the layout, since the copy gets its text when the prototype is cloned.
  prototype->GetStyle().GetOrAddText(font, 0, 0)->SetText(L"own text");
  wrap->SetPrototype(std::move(prototype));
  wrap->AddOutline(TestAxis(1000.0));
  ASSERT_EQ(wrap->Copies().GetCount(), 1u);

  std::unique_ptr<kShape> single = wrap->Clone2(nullptr);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(dynamic_cast<kWrapTestRect*>(single.get()), nullptr);
  EXPECT_EQ(single->Qry_Center(), (SPoint{500, 0}));
  const kStyle& chain = single->GetStyle();
  EXPECT_EQ(chain.LineWeightLu, 60);
  viColor line;
  ASSERT_TRUE(chain.Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0x0000FF);
  viColor fill;
  ASSERT_TRUE(chain.Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0x00FF00);
  ASSERT_NE(chain.Qry_Text(), nullptr);
  EXPECT_EQ(chain.Qry_Text()->TheText, L"own text");
  EXPECT_EQ(chain.Qry_Annot(), nullptr);
  // The wrapper's own copy is left as it was.
  EXPECT_EQ(CopyAt(*wrap, 0).GetStyle().Qry_Text()->TheText, L"own text");
  // Weight 0 shows that the wrapper's 60 was applied to the returned shape only. Writing it into
  // the placed copy would change the wrapper as a side effect.
  EXPECT_EQ(CopyAt(*wrap, 0).GetStyle().LineWeightLu, 0);
}

TEST(MultiShapeWrapCopies, StandAloneCopyNeedsExactlyOneCopy) {
  kMultiShapeWrap empty;
  EXPECT_EQ(empty.Clone2(nullptr), nullptr);
  auto several = MakeWrap(1000, 0, 0);
  several->AddOutline(TestAxis(3000.0));
  ASSERT_EQ(several->Copies().GetCount(), 3u);
  // Several copies make a symbol group, which is not available.
  EXPECT_EQ(several->Clone2(nullptr), nullptr);
}

// ---- The record ----

struct WrapBytes : test::ByteFields<WrapBytes> {
  // A shape record of schema 5: id, no flags, no properties, an empty style head.
  WrapBytes& ShapeRecord(std::uint32_t id) {
    return U8(5).U32(id).U8(0).U16(0).U8(2).U16(0).U8(2).U8(0).U8(0).Text16(u"").NoObject();
  }
};

using test::LoadRecord;
using test::StoreRecord;

class MultiShapeWrapRecord : public testing::Test {
 protected:
  // Loading a prototype starts from the class name in the record, so both the model classes and
  // this file's rectangle have to be registered before a test reads one.
  void SetUp() override {
    RegisterModelClasses();
    fw::RegisterRuntimeClass(kWrapTestRect::classkWrapTestRect);
  }
};

TEST_F(MultiShapeWrapRecord, RunTimeClass) {
  kMultiShapeWrap wrap;
  EXPECT_STREQ(wrap.GetRuntimeClass()->name, "kMultiShapeWrap");
  EXPECT_EQ(wrap.GetRuntimeClass()->schema, 1);
  EXPECT_EQ(wrap.GetSpacing(), 1000);
  EXPECT_EQ(wrap.GetPrototype(), nullptr);
  EXPECT_EQ(wrap.GetPlacement().offset, 0);
  EXPECT_EQ(wrap.GetPlacement().lateral, 0);
}

// The order after the shape record is start offset, side offset, prototype, then spacing, with the
// spacing behind the prototype object. Comparing the stored bytes with the input catches a field
// that is dropped or reordered in one direction even if both values load correctly.
TEST_F(MultiShapeWrapRecord, HandWrittenRecordsLoadAndStoreBackIdentical) {
  WrapBytes withPrototype;
  withPrototype.U8(1).ShapeRecord(9).U8(1).I32(250).I32(-75);
  withPrototype.NewClass("kWrapTestRect").ShapeRecord(3).I32(-5).I32(6).I32(7).I32(-8);
  withPrototype.I32(1000);
  WrapBytes withoutPrototype;
  // Covers the edges of the format: a negative offset, the largest 32-bit value, an absent
  // prototype, and a negative spacing that must come back unchanged.
  withoutPrototype.U8(1).ShapeRecord(4).U8(1).I32(-1).I32(2147483647).NoObject().I32(-3);

  kMultiShapeWrap wrap;
  LoadRecord(wrap, withPrototype.bytes);
  EXPECT_EQ(wrap.Qry_Id(), 9);
  EXPECT_EQ(wrap.GetPlacement().offset, 250);
  EXPECT_EQ(wrap.GetPlacement().lateral, -75);
  EXPECT_EQ(wrap.GetSpacing(), 1000);
  const auto* prototype = dynamic_cast<const kWrapTestRect*>(wrap.GetPrototype());
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->Qry_Id(), 3);
  EXPECT_EQ(prototype->bound, (LRect{-5, 6, 7, -8}));
  EXPECT_TRUE(wrap.Copies().IsEmpty());
  EXPECT_EQ(StoreRecord(wrap), withPrototype.bytes);

  // Reading again replaces the prototype.
  LoadRecord(wrap, withoutPrototype.bytes);
  EXPECT_EQ(wrap.GetPrototype(), nullptr);
  EXPECT_EQ(wrap.GetPlacement().lateral, 2147483647);
  EXPECT_EQ(wrap.GetSpacing(), -3);
  EXPECT_EQ(StoreRecord(wrap), withoutPrototype.bytes);
}

// Three copies are placed, yet the expected bytes hold only the prototype. The extent cache is not
// part of the record either, so loading into the same wrapper must clear it, or the extent of the
// earlier drawing would survive.
TEST_F(MultiShapeWrapRecord, ReadingZeroesTheExtentCacheAndKeepsNoCopiesInTheRecord) {
  auto wrap = MakeWrap(1000, 250, -75);
  wrap->AddOutline(TestAxis(3000.0));
  SDC dc;
  wrap->Rira(dc);
  // Without a filled cache the final check for an empty one would prove nothing.
  ASSERT_NE(wrap->Qry_ExtentCache(), LRect{});
  const Bytes stored = StoreRecord(*wrap);
  WrapBytes expected;
  expected.U8(1).ShapeRecord(0).U8(1).I32(250).I32(-75);
  expected.NewClass("kWrapTestRect").ShapeRecord(0).I32(-10).I32(10).I32(10).I32(-10);
  expected.I32(1000);
  EXPECT_EQ(stored, expected.bytes);
  LoadRecord(*wrap, stored);
  EXPECT_EQ(wrap->Qry_ExtentCache(), LRect{});
}

// The first record claims schema 2 where the class has 1. The second has a valid schema but puts a
// style object where a shape is expected. Both must throw and not leave an object of the wrong
// type in use as the prototype.
TEST_F(MultiShapeWrapRecord, NewerSchemaOrAnotherClassAsPrototypeIsRefused) {
  WrapBytes newer;
  newer.U8(2).ShapeRecord(1).U8(1).I32(0).I32(0).NoObject().I32(0);
  kMultiShapeWrap wrap;
  // The span only refers to the bytes, so the byte buffer has to outlive the stream and the
  // archive reading from it.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(newer.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_THROW(wrap.Serialize(archive), fw::ArchiveException);

  WrapBytes style;
  style.U8(1).ShapeRecord(1).U8(1).I32(0).I32(0);
  style.NewClass("kBaseStyle", 1).U8(2).U8(0).U8(0).Text16(u"").NoObject().I32(0);
  fw::SpanArchiveStream styleStream{std::span<const std::uint8_t>(style.bytes)};
  fw::Archive styleArchive(styleStream, fw::Archive::Mode::kLoad);
  EXPECT_THROW(wrap.Serialize(styleArchive), fw::ArchiveException);
}

}  // namespace
}  // namespace model_shape_multi_shape_wrap_test
