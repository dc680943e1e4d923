// The shape base's geometry built on Offset and Transform: moves, turns and mirrors, clipped
// drawing, placing a new shape, the drag cycle, and snapping to alignment lines and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDrag.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/shape/Shape.h"

#include "ShapeEditorFixture.h"

namespace model_shape_shape_geometry_test {
namespace {

// Exercises the shape base through kGeoShape, whose open point list shows a wrong mirror or turn
// even where the bound rect stays the same. The base works out a vector or a matrix, the overrides
// apply it to the points, and the tests read the points back. The fixture supplies the drawing,
// layer, window and contexts; the placing and drag tests also pass in a command machine and
// inspect what was queued in it, some then running it. Rects are written left, top, right, bottom,
// with top not below bottom.
constexpr double kPi = 3.141592653589793;

// A shape made of points (the corners of a rect and any marker points): its bound rect is their
// bounding box; moves and transforms act on every point.
class kGeoShape : public kShape {
  FW_DECLARE_SERIAL(kGeoShape)

 public:
  // Leaves the point list empty, so points must be filled, as Clone and loading do, before the
  // bound rect is asked for.
  kGeoShape() = default;
  // Stores just two opposite corners: points[0] is left-top and points[1] right-bottom. Tests push
  // marker points after them, so the first marker is points[2].
  explicit kGeoShape(const LRect& rect)
      : points{SPoint(rect.left, rect.top), SPoint(rect.right, rect.bottom)} {}

  void Serialize(fw::Archive& archive) override {
    // The base part goes first and the points after it; loading runs the same path, so both
    // directions keep one order.
    kShape::Serialize(archive);
    SerializeState(archive);
  }
  void SerializeState(fw::Archive& archive) override {
    if (archive.IsStoring()) {
      // The count is stored as a fixed 32-bit value ahead of the coordinates, because loading
      // needs it to size the list before reading into it. The draw counters and zeroExtent are not
      // stored.
      archive << static_cast<std::uint32_t>(points.size());
      for (const SPoint& p : points) archive << p.x << p.y;
    } else {
      points.resize(archive.Read<std::uint32_t>());
      for (SPoint& p : points) archive >> p.x >> p.y;
    }
  }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    for (SPoint& p : points) p = SPoint(p.x + dx, p.y + dy);
  }
  void Transform(const kMatrix& matrix) override {
    for (SPoint& p : points) matrix.Transform(p);
  }
  LRect Qry_BoundRect() const override {
    // Starts from the first point rather than from zeros, which would pull the origin into the
    // bounds. It therefore needs at least one point.
    LRect rect{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const SPoint& p : points) UniteRects(rect, LRect{p.x, p.y, p.x, p.y});
    return rect;
  }
  // Flag 0 answers all zeros when asked to; flag 1 is the bound one unit wider.
  LRect Qry_ExtentRect(SDC*, int flag) const override {
    if (flag == 0 && zeroExtent) return {};
    const LRect b = Qry_BoundRect();
    // With y up, growing means adding to top and subtracting from bottom: for flag 1, (0, 10, 10,
    // 0) becomes (-1, 11, 11, -1).
    return {b.left - flag, b.top + flag, b.right + flag, b.bottom - flag};
  }
  void Rira(SDC&) override { ++drawn; }
  void RiraActive(SDC&) override { ++drawnActive; }
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    auto copy = std::make_unique<kGeoShape>();
    // Only the points are carried over; the copy starts with zero draw counts and zeroExtent off.
    copy->points = points;
    return copy;
  }

  std::vector<SPoint> points;
  // Set by the clipping test to make the flag-0 extent useless, so that drawing has to fall back
  // on the flag-1 extent.
  bool zeroExtent = false;
  int drawn = 0;
  int drawnActive = 0;
};

FW_IMPLEMENT_SERIAL(kGeoShape, kShape, 1)

class ShapeGeometryTest : public test::ShapeEditorTest<kGeoShape> {
 protected:
  // 15 logical units per pixel, y up.
  ShapeGeometryTest() : ShapeEditorTest(15, 1) {}

  // Lines from the measure texts; answers the first x line and the first y line.
  std::pair<std::int32_t, std::int32_t> UseAlignmentLines(const std::wstring& xs,
                                                          const std::wstring& ys) {
    drawing_->SetProperty(kDrawing::kPropVerticalLines, xs);
    drawing_->SetProperty(kDrawing::kPropHorizontalLines, ys);
    // The bit is added to the present flags so that the drawing's other flags survive.
    drawing_->SetDrawingFlags(drawing_->GetDrawingFlags() | kDrawing::kFlagShowAlignLines);
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
    // The positions are read back from the drawing instead of being computed here, so the tests
    // can place pointers relative to the lines without relying on how the measure text converts to
    // units.
    drawing_->Qry_AlignmentLines(x, y);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The test
    // goes on after a failure, hence the guarded indexing in the return.
    EXPECT_FALSE(x.empty());
    EXPECT_FALSE(y.empty());
    return {x.empty() ? 0 : x[0], y.empty() ? 0 : y[0]};
  }
};

TEST_F(ShapeGeometryTest, PositioningMovesByTheComputedVector) {
  // The width of 11 is odd on purpose: the centre x is 15.5 and counts as 15, so centring on the
  // origin moves by -15. For the last case the direction (30, 40) has length 50, so a distance of
  // 10 gives (6, 8).
  const LRect start{10, 20, 21, 10};
  const struct {
    const char* name;
    void (*move)(kShape&);
    SPoint by;
  } cases[] = {
      {"centre", [](kShape& s) { s.MoveCenterTo(SPoint(0, 0)); }, SPoint(-15, -15)},
      {"top", [](kShape& s) { s.MoveTopTo(100); }, SPoint(0, 80)},
      {"bottom", [](kShape& s) { s.MoveBottomTo(0); }, SPoint(0, -10)},
      {"left", [](kShape& s) { s.MoveLeftTo(0); }, SPoint(-10, 0)},
      {"right", [](kShape& s) { s.MoveRightTo(0); }, SPoint(-21, 0)},
      {"toward", [](kShape& s) { s.MoveToward(SPoint(0, 0), SPoint(30, 40), 10.0); }, SPoint(6, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kGeoShape shape(start);
    c.move(shape);
    EXPECT_EQ(shape.Qry_BoundRect(), (LRect{start.left + c.by.x, start.top + c.by.y,
                                            start.right + c.by.x, start.bottom + c.by.y}));
  }
}

TEST_F(ShapeGeometryTest, FlipsMirrorAboutTheCentreLines) {
  kGeoShape shape(LRect{10, 20, 30, 0});
  // A mirror about the centre leaves the bounds unchanged, so an off-centre marker is needed to
  // see it. The axes are x = 20 and y = 10, which take 12 to 28 and 5 to 15.
  shape.points.push_back(SPoint(12, 5));
  shape.FlipHorizontal();
  EXPECT_EQ(shape.points[2], SPoint(28, 5));
  shape.FlipHorizontal();
  EXPECT_EQ(shape.points[2], SPoint(12, 5));
  EXPECT_EQ(shape.Qry_BoundRect(), (LRect{10, 20, 30, 0}));
  shape.FlipVertical();
  EXPECT_EQ(shape.points[2], SPoint(12, 15));
  // The About forms take the axis from the caller, so the whole shape changes sides: x 12 becomes
  // -12 about 0.
  shape.FlipHorizontalAbout(0);
  EXPECT_EQ(shape.points[2], SPoint(-12, 15));
  shape.FlipVerticalAbout(0);
  EXPECT_EQ(shape.points[2], SPoint(-12, -15));
}

TEST_F(ShapeGeometryTest, FlipsOfAFlatShapeKeepTheirAxis) {
  kGeoShape line(LRect{0, 5, 10, 5});
  // The rect has no height, yet the mirror must still find its middle. The end points merely swap
  // places, so the inner point at 4, going to 6, is the one that proves the flip.
  line.points = {SPoint(0, 5), SPoint(4, 5), SPoint(10, 5)};
  line.FlipHorizontal();  // about x = 5
  EXPECT_EQ(line.points[1], SPoint(6, 5));
  kGeoShape post(LRect{3, 10, 3, 0});
  post.points = {SPoint(3, 0), SPoint(3, 2), SPoint(3, 10)};
  post.FlipVertical();  // about y = 5
  EXPECT_EQ(post.points[1], SPoint(3, 8));
}

TEST_F(ShapeGeometryTest, TurnsGoThroughTheMatrix) {
  kGeoShape shape(LRect{0, 10, 20, 0});
  shape.points.push_back(SPoint(10, 0));
  shape.RotateAbout(kPi / 2, SPoint(0, 0));
  // A positive angle turns counterclockwise with y up, so (10, 0) lands on (0, 10).
  EXPECT_EQ(shape.points[2], SPoint(0, 10));
  kGeoShape whole(LRect{100, 300, 400, 200});
  // Points are whole numbers, so a turn may leave a coordinate one unit off; the checks allow for
  // that.
  whole.Rotate(2 * kPi);
  const LRect after = whole.Qry_BoundRect();
  EXPECT_NEAR(after.left, 100, 1);
  EXPECT_NEAR(after.top, 300, 1);
  EXPECT_NEAR(after.right, 400, 1);
  EXPECT_NEAR(after.bottom, 200, 1);
  // Rotate turns about the centre (250, 250): the corner (100, 300) goes to (200, 100).
  whole.Rotate(kPi / 2);
  EXPECT_NEAR(whole.points[0].x, 200, 1);
  EXPECT_NEAR(whole.points[0].y, 100, 1);
}

TEST_F(ShapeGeometryTest, ClippedDrawingCountsTouchingEdges) {
  const struct {
    bool zeroExtent;
    LRect clip;
    int drawn;
  } cases[] = {
      {false, {10, 20, 20, 10}, 1},                               // corner to corner
      {false, {-5, 5, 0, -5}, 1},                                 // along the left edge
      {false, {11, 20, 20, 11}, 0}, {true, {11, 20, 20, 11}, 1},  // the flag-1 extent reaches 11
      {true, {12, 20, 20, 12}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip.left);
    kGeoShape shape(LRect{0, 10, 10, 0});
    shape.zeroExtent = c.zeroExtent;
    // Both draws use the same clip and must agree. The clip (11, 20, 20, 11) misses the plain
    // extent, which ends at 10, but touches the widened one, so it draws only when the flag-0
    // extent is all zeros.
    shape.RiraClipped(*sdc_, c.clip);
    shape.RiraActiveClipped(*sdc_, c.clip);
    EXPECT_EQ(shape.drawn, c.drawn);
    EXPECT_EQ(shape.drawnActive, c.drawn);
  }
}

TEST_F(ShapeGeometryTest, InvalidationWidensTheExtentByTwentyEightPixels) {
  kGeoShape shape(LRect{0, 150, 150, 0});
  shape.InvalidateWnd(context_);
  shape.Invalidate(nullptr, context_);
  // Both calls must have reached the window, one rect each. The shape spans 10 by 10 pixels, and
  // since window y runs down, its top edge lies at pixel -10.
  ASSERT_EQ(window_.invalidated.size(), 2u);
  for (const fw::Rect& rect : window_.invalidated) {
    EXPECT_EQ(rect.left, -28);
    EXPECT_EQ(rect.top, -10 - 28);
    EXPECT_EQ(rect.right, 10 + 28);
    EXPECT_EQ(rect.bottom, 28);
  }
  kEventContext windowless;
  // The context still has a device context and lacks only the window; the call must then return
  // without recording another rect.
  windowless.dc = sdc_.get();
  shape.InvalidateWnd(windowless);
  EXPECT_EQ(window_.invalidated.size(), 2u);
}

TEST_F(ShapeGeometryTest, PlacingNeedsTenPixelsInOneDirection) {
  const struct {
    LRect rect;
    int placed;
  } cases[] = {
      {{0, 135, 135, 0}, 0},  // 9 x 9 pixels
      {{0, 15, 150, 0}, 1},   // 10 x 1
      {{0, 150, 15, 0}, 1},   // 1 x 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect.right);
    // The shape starts out owned here, so a refused placement frees it at the end of the loop
    // pass.
    auto shape = std::make_unique<kGeoShape>(c.rect);
    auto machine = Machine();
    event_mouse event(&context_, 0, 0, SPoint(), SPoint());
    kGeoShape* raw = shape.get();
    const int result = raw->Exec_placeDrag(event, *machine, 1);
    EXPECT_EQ(result, c.placed);
    // Placing must leave the machine's path as it found it, on the layer, whether or not a command
    // was queued.
    EXPECT_EQ(machine->Qry_Path(), ShapeIdPath{layer_->Qry_Id()});
    if (result == 0) {
      EXPECT_TRUE(machine->Commands().empty());
      continue;
    }
    // Release comes before the first ASSERT below, since an early return with both owners alive
    // would delete the shape twice.
    shape.release();  // the command owns it now
    ASSERT_EQ(machine->Commands().size(), 1u);
    auto* add = dynamic_cast<kCmdAddShape*>(machine->Commands()[0].get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Qry_Held(), raw);
    // The path ends in 0 in place of a shape id, as the command has not run and the shape is not
    // yet in the layer.
    EXPECT_EQ(add->Qry_Path(), (ShapeIdPath{layer_->Qry_Id(), 0}));
    EXPECT_EQ(add->Qry_Label(), L"#5559");
  }
}

TEST_F(ShapeGeometryTest, PlacingPassesTheInsertionFlagForBothSelectionSteps) {
  for (int insert : {0, 1}) {
    SCOPED_TRACE(insert);
    kGeoShape* old = Add({0, 10, 10, 0});
    // The layer keeps the shapes of the previous pass, so the selection is cleared to leave only
    // the old shape selected.
    layer_->Manager().DeselectAll(context_);
    layer_->Manager().Select(*old);
    // A bare pointer is enough because a result of 1 hands the shape to the queued command.
    auto* placed = new kGeoShape(LRect{0, 300, 300, 0});
    auto machine = Machine();
    event_mouse event(&context_, 0, 0, SPoint(), SPoint());
    ASSERT_EQ(placed->Exec_placeDrag(event, *machine, insert), 1);
    ASSERT_EQ(machine->Run(context_), 1);
    // With the insertion flag the new shape replaces the old selection; without it the old shape
    // stays selected and the new one does not join.
    const std::vector<std::int32_t> expected = insert != 0
                                                   ? std::vector<std::int32_t>{placed->Qry_Id()}
                                                   : std::vector<std::int32_t>{old->Qry_Id()};
    EXPECT_EQ(layer_->Manager().Selection(), expected);
  }
}

TEST_F(ShapeGeometryTest, DragMovesWithThePointerAndEndsInOneCommand) {
  kGeoShape* shape = Add({0, 150, 150, 0});
  const ShapeIdPath path{layer_->Qry_Id(), shape->Qry_Id()};
  event_mouse begin(&context_, 0, 0, SPoint(10, 10), SPoint());
  ksDragTracker* tracker = shape->Ntfy_dragBegin(begin);
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->DragKind, 1);
  EXPECT_EQ(tracker->StartPoint, SPoint(10, 10));
  // Beginning again during a drag returns the existing tracker instead of starting a second one.
  EXPECT_EQ(shape->Ntfy_dragBegin(begin), tracker);

  auto machine = Machine();
  // The drag command takes its target from the machine's current path, so the shape's id must be
  // on it while the drag is handled.
  machine->PushPath(shape->Qry_Id());
  for (SPoint to : {SPoint(110, 60), SPoint(120, 60)}) {
    event_mouse move(&context_, 0, 0, to, SPoint());
    shape->Ntfy_dragMove(move, *machine);
  }
  // The two steps are (100, 50) and (10, 0), together (110, 50). StartPoint follows the pointer
  // after each move; measuring the second step from (10, 10) again would count the first one
  // twice.
  EXPECT_EQ(shape->Qry_BoundRect(), (LRect{110, 200, 260, 50}));
  EXPECT_EQ(tracker->StartPoint, SPoint(120, 60));
  EXPECT_TRUE(machine->Commands().empty());

  // Drops the repaints caused by the moves, so that entry 0 below belongs to the end of the drag.
  window_.invalidated.clear();
  kEvent end(&context_);
  shape->Ntfy_dragEnd(end, *machine);
  EXPECT_EQ(shape->GetStyle().Qry_DragTracker(), nullptr);
  ASSERT_EQ(machine->Commands().size(), 1u);
  auto* drag = dynamic_cast<kCmdDrag*>(machine->Commands()[0].get());
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->Qry_Path(), path);
  EXPECT_EQ(drag->Qry_Label(), L"#7103");
  // The start extent (0, 150, 150, 0) is 10 pixels square.
  ASSERT_FALSE(window_.invalidated.empty());
  // The shape now stands at x = 110, about 7 pixels in, so -28 and 38 can only come from the
  // starting place, which has to be repainted too.
  EXPECT_EQ(window_.invalidated[0].left, -28);
  EXPECT_EQ(window_.invalidated[0].right, 38);

  // Takes the shape's id off again so the machine runs from the layer path it began with; the
  // command carries its own full path.
  machine->PopPath();
  ASSERT_EQ(machine->Run(context_), 1);
  machine->Undo(context_);
  // The shape had already moved before the command existed, so undo must return to the rect from
  // the start of the drag, not the one at its end.
  EXPECT_EQ(shape->Qry_BoundRect(), (LRect{0, 150, 150, 0}));

  // A second end finds no tracker and queues nothing.
  auto again = Machine();
  shape->Ntfy_dragEnd(end, *again);
  EXPECT_TRUE(again->Commands().empty());
}

TEST_F(ShapeGeometryTest, DragOffsetMovesOnlyWholeShapeDrags) {
  kGeoShape shape(LRect{0, 10, 10, 0});
  // Without a tracker there is no drag to follow, so the offset is ignored.
  shape.DragOffset(SPoint(50, 50));
  EXPECT_EQ(shape.Qry_BoundRect(), (LRect{0, 10, 10, 0}));
  // Kind 5 is a drag other than the whole-shape kind 1, and the offset must be ignored for it as
  // well.
  shape.GetStyle().EnsureDragTracker(shape, shape.Qry_BoundRect(), 5, SPoint(0, 0));
  shape.DragOffset(SPoint(50, 50));
  EXPECT_EQ(shape.Qry_BoundRect(), (LRect{0, 10, 10, 0}));
}

TEST_F(ShapeGeometryTest, RotationDragsSnapToFifteenDegreesOnRequest) {
  const double d2r = kPi / 180;
  const struct {
    double degrees;
    int kind;
    int flags;
    double expected;  // < 0: the point stays
  } cases[] = {
      {20, 14, 0x8, 15},
      {25, 14, 0x8, 30},
      {20, 14, 0, -1},
      {20, 1, 0x8, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    kGeoShape shape(LRect{-100, 100, 100, -100});
    ksDragTracker* tracker =
        shape.GetStyle().EnsureDragTracker(shape, shape.Qry_BoundRect(), c.kind, SPoint(0, 0));
    tracker->Pivot = SPoint(0, 0);
    // Puts the pointer 1000 units from the pivot: 20 degrees gives (940, 342). The long radius
    // keeps the rounding to whole units well below the angle tolerance used later.
    const SPoint at(static_cast<std::int32_t>(std::lround(1000 * std::cos(c.degrees * d2r))),
                    static_cast<std::int32_t>(std::lround(1000 * std::sin(c.degrees * d2r))));
    event_mouse event(nullptr, 0, c.flags, at, SPoint());
    kCmdMachine machine(drawing_.get());
    shape.Ntfy_dragMove(event, machine);
    if (c.expected < 0) {
      EXPECT_EQ(event.xLocked, 0);
      // For kind 1 only the locks are checked, not the point.
      if (c.kind != 1) {
        EXPECT_EQ(event.point, at);
      }
      continue;
    }
    // Snapping picks the nearest multiple of 15 degrees, so 20 goes to 15 and 25 to 30. The
    // distance from the pivot is kept, and both axes are locked so later snapping leaves the point
    // alone.
    EXPECT_NEAR(std::atan2(event.point.y, event.point.x), c.expected * d2r, 0.002);
    EXPECT_NEAR(std::hypot(event.point.x, event.point.y), 1000, 2);
    EXPECT_EQ(event.xLocked, 1);
    EXPECT_EQ(event.yLocked, 1);
  }
}

TEST_F(ShapeGeometryTest, SnappingToAlignmentLines) {
  const auto [lx, ly] = UseAlignmentLines(L"10", L"20");
  // The shape is (0, 100, 200, 0) and the drag started at (0, 0): the predicted rect is the
  // shape moved by the pointer.
  const std::int32_t farX = lx + 5000;
  const std::int32_t farY = ly + 10000;
  const struct {
    const char* name;
    int kind;
    SPoint pointer;
    // For kind 1 the moved edges are compared with the lines, and the pointer shifts by the gap.
    // With the pointer at lx - 245 the right edge is at lx - 45, so 45 is added, giving lx - 200.
    // Gaps up to 45 units snap here and 75 does not. Kinds 2 and 6 compare the pointer itself.
    SPoint snapped;  // equal to pointer: no snap
  } cases[] = {
      {"left edge 2 px away", 1, SPoint(lx + 30, farY), SPoint(lx, farY)},
      {"left edge 5 px away", 1, SPoint(lx + 75, farY), SPoint(lx + 75, farY)},
      {"right edge 3 px away", 1, SPoint(lx - 245, farY), SPoint(lx - 200, farY)},
      {"top edge", 1, SPoint(farX, ly - 70), SPoint(farX, ly - 100)},
      {"bottom edge", 1, SPoint(farX, ly - 30), SPoint(farX, ly)},
      {"handle kind 2", 2, SPoint(lx + 30, ly - 45), SPoint(lx, ly)},
      {"handle kind 6", 6, SPoint(lx + 75, ly + 15), SPoint(lx + 75, ly)},
      {"handle kind 4", 4, SPoint(lx + 15, ly + 15), SPoint(lx + 15, ly + 15)},
      {"rotation", 14, SPoint(lx + 15, ly + 15), SPoint(lx + 15, ly + 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kGeoShape shape(LRect{0, 100, 200, 0});
    ksDragTracker tracker(c.kind, nullptr, shape.Qry_BoundRect(), shape.Qry_BoundRect(),
                          SPoint(0, 0));
    event_mouse event(&context_, 0, 0, c.pointer, SPoint());
    shape.SnapToDrawingGrid(event, tracker);
    EXPECT_EQ(event.point, c.snapped);
    // An axis is locked exactly when it snapped, independently of the other one.
    EXPECT_EQ(event.xLocked, c.snapped.x != c.pointer.x ? 1 : 0);
    EXPECT_EQ(event.yLocked, c.snapped.y != c.pointer.y ? 1 : 0);
  }
}

TEST_F(ShapeGeometryTest, SnappingNeedsTheDrawingsBitAndAFreeAxis) {
  const auto [lx, ly] = UseAlignmentLines(L"10", L"20");
  kGeoShape shape(LRect{0, 100, 200, 0});
  ksDragTracker tracker(1, nullptr, shape.Qry_BoundRect(), shape.Qry_BoundRect(), SPoint(0, 0));
  {
    event_mouse locked(&context_, 0, 0, SPoint(lx + 30, ly - 30), SPoint());
    // x is within reach of its line but already locked, so it must stay at lx + 30 while y still
    // snaps from ly - 30 to ly.
    locked.xLocked = 1;
    shape.SnapToDrawingGrid(locked, tracker);
    EXPECT_EQ(locked.point, SPoint(lx + 30, ly));
  }
  // The line texts stay set; clearing the flag alone must stop the snapping, for the same pointer
  // position as above.
  drawing_->SetDrawingFlags(0);
  event_mouse off(&context_, 0, 0, SPoint(lx + 30, ly - 30), SPoint());
  shape.SnapToDrawingGrid(off, tracker);
  EXPECT_EQ(off.point, SPoint(lx + 30, ly - 30));
  EXPECT_EQ(off.xLocked, 0);
}

}  // namespace
}  // namespace model_shape_shape_geometry_test
