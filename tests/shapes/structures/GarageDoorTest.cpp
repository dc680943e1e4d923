// The garage door: the overhead outline on the side of the reference point, its bounds, the
// closed drawing and the missing handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/geom/RectOps.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/GarageDoor.h"
#include "support/SPointPrint.h"

#include "DoorKindsTestKit.h"

namespace shapes_structures_garage_door_test {
namespace {

using door_kinds_test::ImageContext;
using door_kinds_test::MakeDoor;

// T 127: A' (1531, 0), B' (2469, 0), M (2000, 0); the outline is 938 long.
std::unique_ptr<seGarageDoor> Garage(std::int32_t depth, const SPoint& reference) {
  auto door = MakeDoor<seGarageDoor>(seDoor::kGarage, 127);
  door->SetElemDepth(depth);
  door->SetReferencePoint(reference);
  return door;
}

TEST(GarageDoor, TheOutlineLiesOnTheSideOfTheReferencePoint) {
  const struct {
    const char* name;
    std::int32_t depth;
    SPoint reference;
    SPoint centre;
  } cases[] = {
      {"inside above", 5320, {2000, 3000}, {2000, 2660 + 127}},
      {"inside below", 5320, {2000, -3000}, {2000, -2660 - 127}},
      {"odd depth halves toward zero", 301, {0, 10}, {2000, 150 + 127}},
      // On the line: neither side is nearer, the outline goes to the right.
      {"on the wall line", 400, {2000, 0}, {2000, -200 - 127}},
      {"depth 0", 0, {2000, 3000}, {2000, 127}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto door = Garage(c.depth, c.reference);
    cfRect outline;
    ASSERT_TRUE(door->Qry_OverheadRect(outline));
    EXPECT_EQ(outline.Qry_CenterPoint(), c.centre);
    EXPECT_EQ(outline.Rect().width, 938);
    EXPECT_EQ(outline.Rect().height, c.depth);
    // The bounds join the outline whether or not it is shown.
    door->SetShowOverhead(0);
    const LRect bound = door->Qry_BoundRect();
    EXPECT_GE(bound.top, c.centre.y + c.depth / 2);
    EXPECT_LE(bound.bottom, c.centre.y - c.depth / 2);
  }
}

TEST(GarageDoor, OnlyLeafModeFourHasAnOutlineAndAPanel) {
  auto door = Garage(300, {2000, 1000});
  cfRect rect;
  EXPECT_TRUE(door->Qry_LeafRect(rect));
  EXPECT_EQ(rect.Qry_CenterPoint(), SPoint(2000, 0));
  EXPECT_EQ(rect.Rect().height, 127);
  door->SetLeafMode(seDoor::kFrench);
  EXPECT_FALSE(door->Qry_LeafRect(rect));
  EXPECT_FALSE(door->Qry_OverheadRect(rect));
}

TEST(GarageDoor, DrawingClosesADoorReadOpen) {
  RegisterShapeClasses();
  ImageContext context(40, 40);
  auto door = Garage(300, {2000, 1000});
  door->SetLeafPos1(30);
  door->SetLeafPos2(-20);
  door->Rira(*context.sdc);
  EXPECT_EQ(door->Qry_LeafPos1(), 0);
  EXPECT_EQ(door->Qry_LeafPos2(), 0);
  // Without a line colour the panel's grey is written into the style.
  viColor color;
  ASSERT_TRUE(door->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.GetEffectiveRGB(), 0xA4A0A0);
}

TEST(GarageDoor, ItOffersNoHandle) {
  RegisterShapeClasses();
  ImageContext context(4000, 1000);
  auto door = Garage(300, {2000, 1000});
  ksHandleCache* cache = door->GetStyle().EnsureHandleCache(*door, *context.sdc);
  EXPECT_TRUE(cache == nullptr || cache->Handles.empty());
  for (const SPoint& point : {SPoint(1531, 0), SPoint(2469, 0), SPoint(2000, 0)}) {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
    EXPECT_FALSE(door->Qry_HandleGrab(point, context.sdc.get()));
    EXPECT_EQ(door->GetStyle().Qry_DragTracker(), nullptr);
  }
}

}  // namespace
}  // namespace shapes_structures_garage_door_test
