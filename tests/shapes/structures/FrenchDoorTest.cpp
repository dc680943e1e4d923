// The French door: the STYLENEXT cycle of the pair, the two leaves with their hinges, arcs and
// rectangles, the tooltip of the active leaf, the handles and the drag of either leaf.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/core/StringTable.h"
#include "model/figure/Arc.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/FrenchDoor.h"
#include "support/SPointPrint.h"

#include "DoorKindsTestKit.h"

namespace shapes_structures_french_door_test {
namespace {

using door_kinds_test::ImageContext;
using door_kinds_test::MakeDoor;

// The angles of leaf 1 and leaf 2. The leaves hang at opposite ends of the opening, so angles of
// opposite sign open them to the same side.
struct Pair {
  std::int32_t first, second;
};

TEST(FrenchDoor, StyleNextStepsThePairThroughItsCycle) {
  // The first angle leads: the second is set to its negative before the step, so {45, 30} counts
  // as {45, -45} and goes on to {90, -90}. A first angle that is no stop of the cycle, such as 30,
  // closes the door.
  const struct {
    const char* name;
    Pair now, next;
  } cases[] = {
      {"closed opens both to 45 on one side", {0, 0}, {45, -45}},
      {"45", {45, -45}, {90, -90}},
      {"90", {90, -90}, {135, -135}},
      {"135 crosses to the other side", {135, -135}, {-135, 135}},
      {"-135", {-135, 135}, {-90, 90}},
      {"-90", {-90, 90}, {-45, 45}},
      {"-45 closes", {-45, 45}, {0, 0}},
      // A pair left uneven by a drag is evened first.
      {"uneven pair", {45, 30}, {90, -90}},
      {"uneven closed pair", {0, 20}, {45, -45}},
      {"off the cycle", {30, -30}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // StepPair changes both angles in place, so it works on a copy and the table stays as it is.
    Pair pair = c.now;
    seFrenchDoor::StepPair(pair.first, pair.second);
    EXPECT_EQ(pair.first, c.next.first);
    EXPECT_EQ(pair.second, c.next.second);
  }
  Pair pair{0, 0};
  // The stops are 0, 45, 90, 135, -135, -90 and -45, so the seventh step returns to closed.
  for (int i = 0; i < 7; ++i) seFrenchDoor::StepPair(pair.first, pair.second);
  EXPECT_EQ(pair.first, 0);
  EXPECT_EQ(pair.second, 0);
}

TEST(FrenchDoor, TheLeavesMeetInTheMiddleWithHingesOffToTheOpenSide) {
  // T 40: A' (1510, 0), B' (2490, 0), M (2000, 0); hinges 20 off the line.
  const struct {
    const char* name;
    Pair pair;
    SPoint hinge1, hinge2;
  } cases[] = {
      {"closed", {0, 0}, {1510, 0}, {2490, 0}},
      {"open to the left", {45, -45}, {1510, 20}, {2490, 20}},
      {"open to the right", {-45, 45}, {1510, -20}, {2490, -20}},
  };
  // One door serves all cases; each case sets both angles, so nothing carries over from the one
  // before.
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door->SetLeafPos1(c.pair.first);
    door->SetLeafPos2(c.pair.second);
    olLn line;
    SPoint hinge;
    door->Qry_HingeLine(line, hinge, 1);
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(1510, 0));
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2000, 0));
    EXPECT_EQ(hinge, c.hinge1);
    // The line of leaf 2 runs from the middle to its hinge, in the direction of the wall, so the
    // hinge sits at its end point and not at its start as for leaf 1.
    door->Qry_HingeLine(line, hinge, 2);
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(2000, 0));
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2490, 0));
    EXPECT_EQ(hinge, c.hinge2);
    // Any other leaf: the whole shortened opening and A'.
    door->Qry_HingeLine(line, hinge, 3);
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2490, 0));
    EXPECT_EQ(hinge, SPoint(1510, 0));
    // The plain leaf never shows.
    cfRect plain;
    EXPECT_FALSE(door->Qry_LeafRect(plain));
  }
}

// Leaf 1 turns +90 about (1510, 20): the closed end (2000, 0) lies (490, -20) from it, which
// becomes (20, 490), hence (1530, 510). Leaf 2 turns -90 about (2490, 20): (-490, -20) becomes
// (-20, 490), hence (2470, 510).
TEST(FrenchDoor, BothLeavesOpenToTheSameSide) {
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  door->SetLeafPos1(90);
  door->SetLeafPos2(-90);
  olLn leaf1;
  olLn leaf2;
  door->Qry_LeafLine(leaf1, 1);
  door->Qry_LeafLine(leaf2, 2);
  // Leaf 1 stands up beside its hinge (1510, 20), leaf 2 beside (2490, 20).
  EXPECT_EQ(leaf1.Qry_StartPoint(), SPoint(1530, 20));
  EXPECT_EQ(leaf1.Qry_EndPoint(), SPoint(1530, 510));
  EXPECT_EQ(leaf2.Qry_StartPoint(), SPoint(2470, 510));
  EXPECT_EQ(leaf2.Qry_EndPoint(), SPoint(2470, 20));
  cfRect rect;
  ASSERT_TRUE(door->Qry_LeafRectOf(rect, 1));
  EXPECT_EQ(rect.Rect().width, 490);
  EXPECT_EQ(rect.Rect().height, 40);
  // 0 names no leaf, so there is no rectangle.
  EXPECT_FALSE(door->Qry_LeafRectOf(rect, 0));
}

TEST(FrenchDoor, ASwingShowsFromFifteenDegrees) {
  const struct {
    const char* name;
    Pair pair;
    bool arc1, arc2;
  } cases[] = {
      {"closed", {0, 0}, false, false},        {"10 degrees", {10, -10}, false, false},
      {"15 and 14", {15, -14}, true, false},   {"-14 and 15", {-14, 15}, false, true},
      {"-15 and -15", {-15, -15}, true, true},
  };
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door->SetLeafPos1(c.pair.first);
    door->SetLeafPos2(c.pair.second);
    olArc arc;
    EXPECT_EQ(door->Qry_SwingArc(arc, 80, 1), c.arc1);
    EXPECT_EQ(door->Qry_SwingArc(arc, 80, 2), c.arc2);
  }
  // Leaf 1 at 90: from its free end to M lifted by h / 2, about its hinge.
  door->SetLeafPos1(90);
  door->SetLeafPos2(0);
  olArc arc;
  ASSERT_TRUE(door->Qry_SwingArc(arc, 80, 1));
  EXPECT_EQ(arc.Qry_StartPoint(), SPoint(1530, 510));
  // Half of 80 lifts the middle to (2000, 40). From the hinge (1510, 20) the arc's ends lie at
  // (20, 490) and (490, 20), so they are equally far away.
  EXPECT_EQ(arc.Qry_EndPoint(), SPoint(2000, 40));
  EXPECT_EQ(arc.Qry_Direction(), 1);
}

TEST(FrenchDoor, TheTooltipShowsTheActiveLeafsAngle) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 5465) return L"Open: %1\u00B0";
    return std::nullopt;
  });
  // The active leaf picks the angle, shown without its sign. A closed active leaf gives no text
  // even when the other one is open, and neither does 0, which selects no leaf.
  const struct {
    std::int32_t active, pos1, pos2;
    std::wstring want;
  } cases[] = {
      {1, 45, -30, L"Open: 45\u00B0"},
      {2, 45, -30, L"Open: 30\u00B0"},
      {2, 45, 0, L""},
      {1, 0, -30, L""},
      {0, 45, -30, L""},
  };
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active * 1000 + c.pos1 + c.pos2);
    door->SetActiveLeaf(c.active);
    door->SetLeafPos1(c.pos1);
    door->SetLeafPos2(c.pos2);
    EXPECT_EQ(door->Qry_TooltipText(nullptr, 0), c.want);
  }
  // The provider is shared by the whole process and has to be taken out again for the tests that
  // follow.
  fw::StringTable::SetProvider(nullptr);
}

TEST(FrenchDoor, GrabbingALeafHandleMakesItActiveAndItsDragTurnsOnlyIt) {
  RegisterShapeClasses();
  ImageContext context(4000, 1000);
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  door->SetLeafPos1(90);
  door->SetLeafPos2(-90);
  // Leaf 1 is active beforehand, so the grab below has something to change.
  door->SetActiveLeaf(1);
  // Leaf 2's free end (2470, 510): a drag role 3, activeLeaf 2.
  ASSERT_TRUE(door->Qry_HandleGrab(SPoint(2470, 510), context.sdc.get()));
  EXPECT_EQ(door->Qry_ActiveLeaf(), 2);
  const ksDragTracker* tracker = door->GetStyle().Qry_DragTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->DragKind, 3);
  // The grab alone leaves the angle as it was; the leaf turns with the drag.
  EXPECT_EQ(door->Qry_LeafPos2(), -90);
  // 45 degrees from M on the left of B' -> M: positive, the leaf crosses to the other side.
  door->DragOffset(SPoint(2490 - 500, -520));
  EXPECT_EQ(door->Qry_LeafPos1(), 90);
  EXPECT_GT(door->Qry_LeafPos2(), 0);
  // Ends the drag and frees the handles, which were placed before leaf 2 turned, so the second
  // grab starts without either.
  door->GetStyle().RemoveDragTracker();
  door->FreeHandles();

  // Leaf 1's free end (1530, 510): role 2.
  ASSERT_TRUE(door->Qry_HandleGrab(SPoint(1530, 510), context.sdc.get()));
  EXPECT_EQ(door->Qry_ActiveLeaf(), 1);
  // The tracker is asked for again, since the one held in the pointer above has been removed.
  ASSERT_NE(door->GetStyle().Qry_DragTracker(), nullptr);
  EXPECT_EQ(door->GetStyle().Qry_DragTracker()->DragKind, 2);
  // 45 degrees from the hinge's direction to M.
  door->DragOffset(SPoint(1510 + 361, 20 + 332));
  EXPECT_EQ(door->Qry_LeafPos1(), 45);
  door->GetStyle().RemoveDragTracker();
}

TEST(FrenchDoor, ANewDoorHasBothHandlesAtTheMiddle) {
  RegisterShapeClasses();
  ImageContext context(4000, 1000);
  auto door = MakeDoor<seFrenchDoor>(seDoor::kFrench);
  door->CollectHandles(*context.sdc);  // without a cache nothing is built
  ksHandleCache* cache = door->GetStyle().EnsureHandleCache(*door, *context.sdc);
  ASSERT_NE(cache, nullptr);
  // The loop below would pass on an empty list without checking anything.
  ASSERT_FALSE(cache->Handles.empty());
  // Both leaves are closed and meet at M, so their free ends coincide there.
  for (const auto& handle : cache->Handles) EXPECT_EQ(handle->position, SPoint(2000, 0));
  ASSERT_TRUE(door->Qry_HandleGrab(SPoint(2000, 0), context.sdc.get()));
  door->GetStyle().RemoveDragTracker();
}

}  // namespace
}  // namespace shapes_structures_french_door_test
