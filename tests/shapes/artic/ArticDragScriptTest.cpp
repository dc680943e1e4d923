// Articulated symbols through the layer's input, as the editor window sends it: the handles a
// selected figure offers, a joint swung (and its line stretched), two swings leaving one turn
// record, Control's 15-degree steps, a resize, a turn and a callout's body moved with and
// without its tip; each drag is one undoable action whose undo gives the drawing's bytes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "resources/CursorIds.h"
#include "shapes/ShapeClasses.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

#include "ArticParts.h"

namespace shapes_artic_drag_script_test {
namespace {

constexpr int kImageSize = 600;
constexpr double kPi = std::numbers::pi;

// The arm at a fifth of its size: shoulder (200, 350), elbow (300, 350), wrist (400, 350), the
// hand's end (420, 350); the torso down to (200, 150).
std::unique_ptr<kArtic> SmallArm() {
  auto arm = artic_test::Arm();
  kMatrix m;
  m.SetTranslation(200, 150);
  m.At(0, 0) = 0.2;
  m.At(1, 1) = 0.2;
  arm->Transform(m);
  return arm;
}

class ArticDragScript : public test::LayerMouseFixture {
 protected:
  ArticDragScript() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  kArtic* Add(std::unique_ptr<kArtic> symbol) {
    kArtic* raw = symbol.get();
    id_ = layer_->AddShape(std::move(symbol), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  kArtic& Symbol() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(id_, shape);
    return *dynamic_cast<kArtic*>(shape);
  }
  const ksHandleCache& Handles() {
    const ksHandleCache* cache = Symbol().GetStyle().EnsureHandleCache(Symbol(), *dc_);
    EXPECT_NE(cache, nullptr);
    return *cache;
  }
  // The turn records of the part.
  std::vector<double> Turns(std::int32_t part) {
    std::vector<double> turns;
    for (const auto& event : Symbol().Events()) {
      if (const auto* turn = dynamic_cast<const kArticEvCR*>(event.get());
          turn != nullptr && turn->partId == part) {
        turns.push_back(turn->angle);
      }
    }
    return turns;
  }
  void DragWith(int keys, const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton | keys, from, from);
    for (int step = 1; step <= 4; ++step) {
      const SPoint at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      Mouse(event_mouse::kMove, key_flags::kLeftButton | keys, at, from);
    }
    Mouse(event_mouse::kLeftUp, keys, to, from);
  }
  std::int32_t id_ = 0;
};

TEST_F(ArticDragScript, JointsOfThePrimaryPartGetNoHandle) {
  Add(SmallArm());
  const ksHandleCache& cache = Handles();
  // Elbow, wrist and the hand's end; the frame's eight; the rotation handle.
  ASSERT_EQ(cache.Handles.size(), 12u);
  EXPECT_EQ(cache.Handles[0]->index, 1);
  EXPECT_EQ(cache.Handles[0]->position, SPoint(300, 350));
  EXPECT_EQ(cache.Handles[2]->index, 3);
  EXPECT_EQ(cache.Handles[0]->cursorId, ids::cursors::kRotate);
  EXPECT_EQ(cache.Handles.back()->index, kArtic::kRotateHandle);
  EXPECT_EQ(cache.Handles.back()->cursorPriority, 3);
}

TEST_F(ArticDragScript, AJointDragSwingsAndStretchesTheCarryingLineAsOneAction) {
  Add(SmallArm());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // The elbow to straight above the shoulder, half again as far.
  Drag(SPoint(300, 350), SPoint(200, 500));
  kArtic& arm = Symbol();
  EXPECT_FALSE(arm.Qry_IsTracking());
  EXPECT_NEAR(arm.Joints()[1]->curPoint.x, 200, 1);
  EXPECT_NEAR(arm.Joints()[1]->curPoint.y, 500, 1);
  // The forearm hangs on, unturned itself: it points up from the elbow.
  EXPECT_NEAR(arm.Joints()[2]->curPoint.x, 200, 1);
  EXPECT_NEAR(arm.Joints()[2]->curPoint.y, 600, 1);
  ASSERT_EQ(Turns(2).size(), 1u);
  EXPECT_NEAR(Turns(2)[0], kPi / 2, 1e-3);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticDragScript, TwoSwingsLeaveOneTurnRecordOfTheirSum) {
  Add(SmallArm());
  Drag(SPoint(300, 350), SPoint(200, 450));
  Drag(SPoint(200, 450), SPoint(100, 350));
  const std::vector<double> turns = Turns(2);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], kPi, 1e-3);
  // The record is the last of the list.
  EXPECT_NE(dynamic_cast<const kArticEvCR*>(Symbol().Events().back().get()), nullptr);
  EXPECT_NEAR(Symbol().Joints()[1]->curPoint.x, 100, 1);
  EXPECT_NEAR(Symbol().Joints()[1]->curPoint.y, 350, 1);
}

TEST_F(ArticDragScript, ControlSnapsAJointTo15Degrees) {
  Add(SmallArm());
  // 40 degrees above the arm's line snaps to 45.
  const double a = 40.0 * kPi / 180.0;
  const SPoint to(200 + static_cast<std::int32_t>(std::lround(100 * std::cos(a))),
                  350 + static_cast<std::int32_t>(std::lround(100 * std::sin(a))));
  DragWith(key_flags::kControl, SPoint(300, 350), to);
  ASSERT_EQ(Turns(2).size(), 1u);
  EXPECT_NEAR(Turns(2)[0], kPi / 4, 0.01);
}

TEST_F(ArticDragScript, AResizeFromCornerZeroKeepsCornerTwo) {
  Add(SmallArm());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const auto corners = Symbol().FrameCorners();
  // Corner 0 (left, top) further out.
  const ksHandleCache& cache = Handles();
  SPoint grip;
  for (const auto& handle : cache.Handles) {
    if (handle->anchor == corners[0]) grip = handle->position;
  }
  Drag(grip, SPoint(grip.x - 50, grip.y + 50));
  const auto now = Symbol().FrameCorners();
  EXPECT_NEAR(now[2].x, corners[2].x, 1);
  EXPECT_NEAR(now[2].y, corners[2].y, 1);
  EXPECT_GT(now[3].x - now[0].x, corners[3].x - corners[0].x);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticDragScript, TheRotationHandleTurnsTheWholeSymbol) {
  Add(SmallArm());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const SPoint centre = Symbol().Qry_Center();
  const SPoint grip = Handles().Handles.back()->position;
  // A quarter turn counter-clockwise about the centre.
  Drag(grip, SPoint(centre.x, centre.y + (grip.x - centre.x)));
  EXPECT_NEAR(Symbol().Frame().rotation, kPi / 2, 1e-3);
  EXPECT_EQ(Symbol().Qry_Center(), centre);
  ExpectOneUndoableAction(before, actions);
}

// A 100 x 50 body at (300, 300) whose leader runs from its right edge to (450, 200).
std::unique_ptr<kArtic> SmallCallout() {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(artic_test::Rect(SPoint(300, 300), 98, 48, L"ArticPrimary"));
  shapes.push_back(artic_test::Line(SPoint(350, 300), SPoint(450, 200), L"Leader"));
  shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp, true);
  shapes.push_back(artic_test::Marker(SPoint(350, 300), L"ArticPrimary", L"Leader"));
  shapes.push_back(artic_test::Marker(SPoint(450, 200), L"Leader", L""));
  return std::make_unique<kArtic>(shapes);
}

TEST_F(ArticDragScript, ACalloutBodyMovesWithoutItsTip) {
  Add(SmallCallout());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // On the body's left edge; the layer starts the drag at the first move, a quarter of the way.
  Drag(SPoint(251, 312), SPoint(211, 372));
  EXPECT_EQ(Symbol().Qry_Center(), SPoint(270, 345));
  SPoint tip;
  ASSERT_TRUE(Symbol().Qry_LeaderTip(tip));
  EXPECT_NEAR(tip.x, 450, 1);
  EXPECT_NEAR(tip.y, 200, 1);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticDragScript, WithControlTheCopyMovesWithItsTip) {
  Add(SmallCallout());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // Control drags a copy of the selection.
  DragWith(key_flags::kControl, SPoint(251, 312), SPoint(211, 372));
  auto* copy = LastShape<kArtic>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &Symbol());
  EXPECT_EQ(copy->Qry_Center(), SPoint(270, 345));
  SPoint tip;
  ASSERT_TRUE(copy->Qry_LeaderTip(tip));
  EXPECT_NEAR(tip.x, 420, 1);
  EXPECT_NEAR(tip.y, 245, 1);
  EXPECT_EQ(Symbol().Qry_Center(), SPoint(300, 300));
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticDragScript, TheLeaderTipSticksToItsPivotsAxes) {
  Add(SmallCallout());
  // Two pixels off the horizontal through the pivot (350, 300).
  Drag(SPoint(450, 200), SPoint(480, 302));
  SPoint tip;
  ASSERT_TRUE(Symbol().Qry_LeaderTip(tip));
  EXPECT_NEAR(tip.y, 300, 1);
  EXPECT_NEAR(tip.x, 480, 1);
}

}  // namespace
}  // namespace shapes_artic_drag_script_test

namespace shapes_artic_drag_script_test {
namespace {

TEST_F(ArticDragScript, ATurnedSymbolsFrameHandlesResizeIt) {
  auto arm = SmallArm();
  arm->RotateAbout(kPi / 6, arm->Qry_Center());
  Add(std::move(arm));
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const auto corners = Symbol().Frame().corners;
  SPoint grip;
  bool found = false;
  for (const auto& handle : Handles().Handles) {
    if (handle->anchor == corners[0]) {
      grip = handle->position;
      found = true;
    }
  }
  ASSERT_TRUE(found);
  Drag(grip, SPoint(grip.x - 40, grip.y + 40));
  const auto now = Symbol().Frame().corners;
  EXPECT_NEAR(now[2].x, corners[2].x, 2);
  EXPECT_NEAR(now[2].y, corners[2].y, 2);
  EXPECT_GT(Symbol().Frame().width, 0);
  EXPECT_NEAR(Symbol().Frame().rotation, kPi / 6, 0.01);
  ExpectOneUndoableAction(before, actions);
}

}  // namespace
}  // namespace shapes_artic_drag_script_test
