// The sliding door: the side table of the panels, the panels and their slides, the STYLENEXT
// cycle, the bounds of the element only, the tooltip and the drag of a panel's handle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/core/StringTable.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/SlidingDoor.h"
#include "support/SPointPrint.h"

#include "DoorKindsTestKit.h"

namespace shapes_structures_sliding_door_test {
namespace {

using door_kinds_test::ImageContext;
using door_kinds_test::MakeDoor;

TEST(SlidingDoor, TheSideOffsetFollowsTheRotationTable) {
  // T 127: H 63, H / 2 31.
  const struct {
    int h;
    SPoint offset;
  } cases[] = {
      {0, {0, 63}},     {10, {0, 63}},     {11, {-31, 31}},   {45, {-31, 31}}, {46, {-63, 0}},
      {100, {-63, 0}},  {101, {-31, -31}}, {135, {-31, -31}}, {136, {0, -63}}, {190, {0, -63}},
      {191, {31, -31}}, {260, {31, -31}},  {261, {63, 0}},    {280, {63, 0}},  {281, {31, 31}},
      {315, {31, 31}},  {316, {63, 63}},   {349, {63, 63}},   {350, {0, 63}},  {360, {0, 63}},
  };
  // The rows test both ends of the angle bands, which include their upper limit: 10 degrees still
  // belongs to the first band and 11 to the next. The second argument is H, from an integer
  // division: 127 / 2 = 63, and a slanted row such as 11 to 45 halves it again to 31.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(seSlidingDoor::SideOffset(c.h, 127 / 2), c.offset);
  }
}

TEST(SlidingDoor, PanelsHalveTheOpeningOnBothFaces) {
  RegisterShapeClasses();
  // T 40: A' (1510, 0), B' (2490, 0); H 20.
  auto door = MakeDoor<seSlidingDoor>(seDoor::kSliding);
  // The panel lines use the side offset, which depends on the rotation. They have to come out the
  // same before a drawing has happened and after one.
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "after a drawing" : "before the first drawing");
    if (drawn) {
      ImageContext context(40, 40);
      door->Rira(*context.sdc);
      // A horizontal opening: a full turn or 0, either way the first row.
      const int h = static_cast<int>(door->Qry_CachedRotation() * 57.29577951308232);
      EXPECT_TRUE(h == 0 || h == 360) << h;
    }
    olLn line;
    // Panel 1 is shifted by the side offset (0, 20) and panel 2 by its opposite; side 3 gives the
    // unshifted line of the whole opening. The shortened opening is 2490 - 1510 = 980 long, so the
    // two halves of 490 meet at 2000.
    door->Qry_PanelLine(line, 1);
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(1510, 20));
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2000, 20));
    door->Qry_PanelLine(line, 2);
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(2000, -20));
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2490, -20));
    door->Qry_PanelLine(line, 3);
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(1510, 0));
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(2490, 0));
  }
}

TEST(SlidingDoor, APanelSlidesByItsPercentageOfItsWidth) {
  const struct {
    const char* name;
    std::int32_t pos1, pos2;
    SPoint centre1, centre2;
  } cases[] = {
      {"closed", 0, 0, {1755, 20}, {2245, -20}},
      {"panel 1 half open", 50, 0, {1755 + 245, 20}, {2245, -20}},
      {"panel 2 fully open", 0, -100, {1755, 20}, {2245 - 490, -20}},
  };
  auto door = MakeDoor<seSlidingDoor>(seDoor::kSliding);
  // One door serves all the rows, so both positions are set in each of them and no slide carries
  // over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door->SetLeafPos1(c.pos1);
    door->SetLeafPos2(c.pos2);
    cfRect rect;
    // A slide is the percentage of the panel's width of 490: 50 moves panel 1 by 245 toward the
    // end, -100 moves panel 2 by 490 toward the start. The y stays at the panel's own face, 20 or
    // -20.
    ASSERT_TRUE(door->Qry_PanelRect(rect, 1));
    EXPECT_EQ(rect.Qry_CenterPoint(), c.centre1);
    EXPECT_EQ(rect.Rect().width, 490);
    EXPECT_EQ(rect.Rect().height, 40);
    ASSERT_TRUE(door->Qry_PanelRect(rect, 2));
    EXPECT_EQ(rect.Qry_CenterPoint(), c.centre2);
    // Side 0 names no panel, so there is no rect to return.
    EXPECT_FALSE(door->Qry_PanelRect(rect, 0));
    // The bounds are the element's only, whatever the panels do.
    EXPECT_EQ(door->Qry_BoundRect(), QuadBoundRect(door->Qry_ElementRect().Rect().corners));
  }
}

TEST(SlidingDoor, StyleNextRunsTwentyOneStatesOnePanelOpenAtATime) {
  const struct {
    std::int32_t pos1, pos2, next1, next2;
  } cases[] = {
      {0, 0, 10, 0},   {90, 0, 100, 0}, {100, 0, 0, -10}, {0, -10, 0, -20},
      {0, -100, 0, 0}, {35, 0, 0, 0},   {-10, 0, 0, 0},   {20, -30, 0, -40},
  };
  // When panel 2 is open it takes the step and panel 1 is closed, so {20, -30} becomes {0, -40}. A
  // pos1 off the cycle, such as 35 or -10, goes back to closed.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos1 << ", " << c.pos2);
    std::int32_t pos1 = c.pos1;
    std::int32_t pos2 = c.pos2;
    seSlidingDoor::StepPair(pos1, pos2);
    EXPECT_EQ(pos1, c.next1);
    EXPECT_EQ(pos2, c.next2);
  }
  std::int32_t pos1 = 0;
  std::int32_t pos2 = 0;
  // Ten steps open panel 1 to 100, the eleventh closes it and puts panel 2 at -10, the twentieth
  // reaches -100 and the last one closes both. The closed state must not turn up before that last
  // step.
  for (int i = 0; i < 21; ++i) {
    seSlidingDoor::StepPair(pos1, pos2);
    EXPECT_TRUE(pos1 == 0 || pos2 == 0);
    if (i < 20) {
      EXPECT_FALSE(pos1 == 0 && pos2 == 0) << i;
    }
  }
  EXPECT_EQ(pos1, 0);
  EXPECT_EQ(pos2, 0);
}

TEST(SlidingDoor, DraggingAPanelHandleSlidesItBesideItsLineOnly) {
  RegisterShapeClasses();
  ImageContext context(4000, 1000);
  auto door = MakeDoor<seSlidingDoor>(seDoor::kSliding);
  // Starting from leaf 2 shows that grabbing panel 1's handle changes the active leaf.
  door->SetActiveLeaf(2);
  // Panel 1's handle at its line's start (1510, 20): role 2.
  ASSERT_TRUE(door->Qry_HandleGrab(SPoint(1510, 20), context.sdc.get()));
  EXPECT_EQ(door->Qry_ActiveLeaf(), 1);
  ASSERT_NE(door->GetStyle().Qry_DragTracker(), nullptr);
  EXPECT_EQ(door->GetStyle().Qry_DragTracker()->DragKind, 2);
  const struct {
    const char* name;
    SPoint point;
    std::int32_t want;
  } cases[] = {
      {"the middle", {1755, 60}, 50},
      {"beyond the end changes nothing", {2100, 20}, 50},
      {"before the start changes nothing", {1400, 20}, 50},
      {"near the end", {1990, 0}, 97},
  };
  // The rows share one drag and build on each other: the points outside the line keep the 50 of
  // the first row. The share of the width is cut to a whole number, so (1990 - 1510) / 490 = 97.96
  // gives 97, and the y plays no part.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door->DragOffset(c.point);
    EXPECT_EQ(door->Qry_LeafPos1(), c.want);
  }
  // The tooltip of the last grabbed panel slid 40 percent.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 5465) return L"Open: %1\u00B0";
    return std::nullopt;
  });
  door->SetLeafPos1(40);
  EXPECT_EQ(door->Qry_TooltipText(nullptr, 0), L"Open: 40\u00B0");
  // The provider is set through a static function and would outlast this test, so it is taken out
  // again as soon as the text has been checked.
  fw::StringTable::SetProvider(nullptr);
  door->GetStyle().RemoveDragTracker();
  // The cached handles hold positions worked out for the earlier slides. Freeing them lets
  // EnsureHandleCache below build them for the new ones.
  door->FreeHandles();

  // The handles follow the slides: panel 2 slid 50 shows its handle 245 toward the start.
  door->SetLeafPos1(0);
  door->SetLeafPos2(-50);
  ksHandleCache* cache = door->GetStyle().EnsureHandleCache(*door, *context.sdc);
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->Handles.size(), 2u);
  EXPECT_EQ(cache->Handles[1]->position, SPoint(2490 - 245, -20));
  // The anchor stays at the end of the closed panel's line while the position moves with the
  // slide.
  EXPECT_EQ(cache->Handles[1]->anchor, SPoint(2490, -20));
  ASSERT_TRUE(door->Qry_HandleGrab(SPoint(2490 - 245, -20), context.sdc.get()));
  EXPECT_EQ(door->Qry_ActiveLeaf(), 2);
  EXPECT_EQ(door->GetStyle().Qry_DragTracker()->DragKind, 3);
  // The distance is taken from the closed end, not from where the handle was grabbed: (2490 -
  // 2049) / 490 is 90 percent, stored as -90.
  door->DragOffset(SPoint(2000 + 49, -20));
  EXPECT_EQ(door->Qry_LeafPos2(), -90);
  door->GetStyle().RemoveDragTracker();
}

}  // namespace
}  // namespace shapes_structures_sliding_door_test
