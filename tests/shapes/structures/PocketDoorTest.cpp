// The pocket door: the panel halves and the pocket, the slide into the pocket, the STYLENEXT
// cycle over both hands, bounds with both panel positions, the handle and its drag.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/PocketDoor.h"
#include "support/SPointPrint.h"

#include "DoorKindsTestKit.h"

namespace shapes_structures_pocket_door_test {
namespace {

using door_kinds_test::ImageContext;
using door_kinds_test::MakeDoor;

// The opening (1500, 0) - (2500, 0), not shortened: halves of 500.
std::unique_ptr<sePocketDoor> Pocket(std::int32_t side, std::int32_t pos1 = 0,
                                     std::int32_t pos2 = 0) {
  // Positions are signed percentages of the slide: panel 1 opens with positive values toward the
  // end of the opening, panel 2 with negative values toward its start.
  auto door = MakeDoor<sePocketDoor>(seDoor::kPocket);
  door->SetActiveLeaf(side);
  door->SetLeafPos1(pos1);
  door->SetLeafPos2(pos2);
  return door;
}

// Each hand has eleven states: side 1 runs pos1 from 0 to 100 by tens, side 2 runs pos2 from 0 to
// -100.
TEST(PocketDoor, StyleNextRunsTwentyTwoStatesOverBothHands) {
  const struct {
    std::int32_t side, pos1, pos2, nextSide, next1, next2;
  } cases[] = {
      {1, 0, 0, 1, 10, 0},  {1, 90, 0, 1, 100, 0}, {1, 100, 0, 2, 0, 0},
      {2, 0, 0, 2, 0, -10}, {2, 0, -100, 1, 0, 0}, {1, 35, 0, 1, 0, 0},
      {2, 0, -35, 2, 0, 0}, {0, 40, 0, 0, 40, 0},  {1, 20, -30, 1, 30, -30},
  };
  // A step changes the word of the active side, so {1, 20, -30} keeps its -30. A value off the
  // tens, such as 35, goes back to 0 without a change of hand, and side 0 leaves all three values
  // as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << ": " << c.pos1 << ", " << c.pos2);
    std::int32_t side = c.side;
    std::int32_t pos1 = c.pos1;
    std::int32_t pos2 = c.pos2;
    sePocketDoor::Step(side, pos1, pos2);
    EXPECT_EQ(side, c.nextSide);
    EXPECT_EQ(pos1, c.next1);
    EXPECT_EQ(pos2, c.next2);
  }
  std::int32_t side = 1;
  std::int32_t pos1 = 0;
  std::int32_t pos2 = 0;
  // Ten steps take pos1 to 100, the eleventh changes to side 2 at 0 and ten more reach -100: 21 in
  // all. The 22nd step closes the cycle.
  for (int i = 0; i < 21; ++i) sePocketDoor::Step(side, pos1, pos2);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(pos2, -100);
  sePocketDoor::Step(side, pos1, pos2);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(pos1, 0);
  EXPECT_EQ(pos2, 0);
}

TEST(PocketDoor, APanelSlidOpenCoversThePocketHalfExactly) {
  const struct {
    const char* name;
    std::int32_t side, pos1, pos2;
    SPoint panel, pocket;
  } cases[] = {
      {"left closed", 1, 0, 0, {1750, 0}, {2250, 0}},
      {"left open", 1, 100, 0, {2250, 0}, {2250, 0}},
      {"left half open", 1, 50, 0, {2000, 0}, {2250, 0}},
      {"right closed", 2, 0, 0, {2250, 0}, {1750, 0}},
      {"right open", 2, 0, -100, {1750, 0}, {1750, 0}},
  };
  // A fully open panel moves by its own width of 500. The left one goes from centre 1750 to 2250,
  // and at 50 percent by 250 to 2000; the right one goes the other way, from 2250 to 1750.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto door = Pocket(c.side, c.pos1, c.pos2);
    cfRect panel;
    ASSERT_TRUE(door->Qry_PanelRect(panel, c.side));
    EXPECT_EQ(panel.Qry_CenterPoint(), c.panel);
    EXPECT_EQ(panel.Rect().width, 500);
    cfRect pocket;
    // The pocket stays over the half opposite the active side wherever the panel stands. With 1.0
    // passed here it comes out one unit wider than the panel, 501 against 500.
    ASSERT_TRUE(door->Qry_PocketRect(pocket, true, 1.0));
    EXPECT_EQ(pocket.Qry_CenterPoint(), c.pocket);
    EXPECT_EQ(pocket.Rect().width, 501);
    EXPECT_EQ(pocket.Rect().height, 40);
  }
  // Without the thickness flag the pocket is as high as the element, else 2 T.
  auto door = Pocket(1);
  // The line weight gives the element's height here, so the pocket follows it to 30.
  door->GetStyle().SetLineWeight(30);
  cfRect pocket;
  ASSERT_TRUE(door->Qry_PocketRect(pocket, false, 0.0));
  EXPECT_EQ(pocket.Rect().height, 30);
  // A door of width 0 takes the other branch: with T at 40 the height is 2 * 40 = 80, and the line
  // weight of 30 no longer counts.
  door->SetWidth(0.0);
  ASSERT_TRUE(door->Qry_PocketRect(pocket, false, 0.0));
  EXPECT_EQ(pocket.Rect().height, 80);
  // In another leaf mode there is no pocket, and the query says so by returning false.
  door->SetLeafMode(seDoor::kSliding);
  EXPECT_FALSE(door->Qry_PocketRect(pocket, true, 0.0));
}

TEST(PocketDoor, TheBoundsHoldBothPanelPositions) {
  // A left door open 100 and panel 2's word at -100: both panels lie over the other half.
  const auto door = Pocket(1, 100, -100);
  // Panel 1 has gone from 1500..2000 to 2000..2500 and panel 2 from 2000..2500 to 1500..2000, so
  // together they span the whole opening. The height is the thickness of 40 about y 0, with y
  // growing upward.
  const LRect bound = door->Qry_BoundRect();
  EXPECT_EQ(bound.left, 1500);
  EXPECT_EQ(bound.right, 2500);
  EXPECT_EQ(bound.top, 20);
  EXPECT_EQ(bound.bottom, -20);
  EXPECT_EQ(door->Qry_ExtentRect(nullptr, 0), bound);
}

TEST(PocketDoor, TheHandleOfTheActiveSideSlidesThePanel) {
  RegisterShapeClasses();
  ImageContext context(4000, 1000);
  const struct {
    const char* name;
    std::int32_t side;
    SPoint handle, anchor, drag;
    int role;
    std::int32_t want1, want2;
  } cases[] = {
      // To the middle of the start half: 50.
      {"left", 1, {1500, 0}, {1500, 0}, {1750, 10}, 2, 50, 0},
      {"left past the pocket changes nothing", 1, {1500, 0}, {1500, 0}, {2100, 0}, 2, 0, 0},
      {"right", 2, {2500, 0}, {2500, 0}, {2100, -10}, 3, 0, -80},
  };
  // The drag point counts by its distance along the opening, as a share of the half of 500: (1750
  // - 1500) / 500 gives 50 and (2500 - 2100) / 500 gives 80, stored as -80. The y of 10 or -10 has
  // no effect. The point 2100 is 600 from the left handle, more than the half, so the position
  // keeps its 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto door = Pocket(c.side);
    ksHandleCache* cache = door->GetStyle().EnsureHandleCache(*door, *context.sdc);
    ASSERT_NE(cache, nullptr);
    // The one handle belongs to the active side; the other panel has none.
    ASSERT_EQ(cache->Handles.size(), 1u);
    EXPECT_EQ(cache->Handles[0]->position, c.handle);
    EXPECT_EQ(cache->Handles[0]->anchor, c.anchor);
    // The grab leaves a drag tracker in the door's style, and its DragKind tells the panels apart:
    // 2 for side 1, 3 for side 2.
    ASSERT_TRUE(door->Qry_HandleGrab(c.handle, context.sdc.get()));
    ASSERT_NE(door->GetStyle().Qry_DragTracker(), nullptr);
    EXPECT_EQ(door->GetStyle().Qry_DragTracker()->DragKind, c.role);
    EXPECT_EQ(door->Qry_ActiveLeaf(), c.side);
    door->DragOffset(c.drag);
    EXPECT_EQ(door->Qry_LeafPos1(), c.want1);
    EXPECT_EQ(door->Qry_LeafPos2(), c.want2);
    door->GetStyle().RemoveDragTracker();
  }
}

}  // namespace
}  // namespace shapes_structures_pocket_door_test
