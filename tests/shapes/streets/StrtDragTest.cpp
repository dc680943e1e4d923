// The street dragged through its layer as the editor drives it: the whole street, an end of its
// profile and its name are one action each whose undo and redo give back the stored bytes. The
// start of a drag on the name, the flattening of an offset arc shifted below half a foot, and
// the handles and tracking that go to the selected component.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/cmd/Cmd.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

#include "StreetLayerKit.h"

namespace shapes_streets_strt_drag_test {
namespace {

using test::kStreetEnd;
using test::kStreetStart;

class StrtDragTest : public test::StreetLayerTest {
 protected:
  // The first of the four steps of a drag, where the layer starts it.
  static SPoint FirstStep(const SPoint& from, const SPoint& to) {
    return SPoint(from.x + (to.x - from.x) / 4, from.y + (to.y - from.y) / 4);
  }
};

TEST_F(StrtDragTest, DraggingTheStreetMovesItAsOneAction) {
  AddStreet();
  SelectStreet();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const SPoint from(300, 250);
  const SPoint to(340, 290);
  Drag(from, to);
  const SPoint start = FirstStep(from, to);
  EXPECT_EQ(Street()->Profile().Qry_StartPoint(),
            SPoint(kStreetStart.x + to.x - start.x, kStreetStart.y + to.y - start.y));
  EXPECT_FALSE(Street()->Qry_IsTracking());
  EXPECT_EQ(Street()->GetStyle().Qry_HandleCache(), nullptr);
  // The stripes moved with it.
  std::vector<kSCStrp*> stripes;
  Street()->Components().CollectStripes(stripes);
  ASSERT_EQ(stripes.size(), 3u);
  EXPECT_EQ(stripes[1]->MainLine().Qry_StartPoint(), Street()->Profile().Qry_StartPoint());
  ExpectOneUndoableAction(before, actions);
}

TEST_F(StrtDragTest, DraggingAProfileHandleMovesThatEndAndLaysTheStreetOutAgain) {
  AddStreet();
  SelectStreet();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  const SPoint to(520, 260);
  Drag(kStreetEnd, to);
  EXPECT_EQ(Street()->Profile().Qry_StartPoint(), kStreetStart);
  EXPECT_EQ(Street()->Profile().Qry_EndPoint(), to);
  std::vector<kSCStrp*> stripes;
  Street()->Components().CollectStripes(stripes);
  ASSERT_EQ(stripes.size(), 3u);
  EXPECT_EQ(stripes[1]->MainLine().Qry_EndPoint(), to);
  EXPECT_EQ(Street()->Qry_EndCap().Qry_StartPoint(), stripes.front()->MainLine().Qry_EndPoint());
  ExpectOneUndoableAction(before, actions);
}

TEST_F(StrtDragTest, DraggingTheNameMovesTheNameAloneAsOneAction) {
  AddStreet();
  kSCName* name = AddName();
  SelectStreet();
  const SPoint from = CentreOf(*name);
  const kSCName& held = *name;
  const double fraction = held.Qry_AlongFraction();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Drag(from, SPoint(from.x + 80, from.y));
  EXPECT_EQ(Street()->Qry_SelectedComponent(), name);
  EXPECT_GT(held.Qry_AlongFraction(), fraction);
  EXPECT_EQ(Street()->Profile().Qry_StartPoint(), kStreetStart);
  EXPECT_EQ(Street()->Profile().Qry_EndPoint(), kStreetEnd);
  EXPECT_FALSE(Street()->Qry_IsTracking());
  ExpectOneUndoableAction(before, actions);
}

TEST_F(StrtDragTest, ADragOnTheNameWithoutCtrlIsTheNamesElseTheStreets) {
  AddStreet();
  kSCName* name = AddName();
  const SPoint onName = CentreOf(*name);
  struct Case {
    const char* what;
    SPoint at;
    int flags;
    bool nameDrags;
  };
  const Case cases[] = {
      {"on the name", onName, key_flags::kLeftButton, true},
      {"on the name with Ctrl", onName, key_flags::kLeftButton | key_flags::kControl, false},
      {"on a lane", SPoint(300, 250), key_flags::kLeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A lane selected before: it is let go either way.
    Street()->Ntfy_toolLeave();
    Street()->Components().Select(*Components()[1]);
    event_mouse event(&context_, event_mouse::kMove, c.flags, c.at, c.at);
    const ksDragTracker* tracker = Street()->Ntfy_dragBegin(event);
    ASSERT_NE(tracker, nullptr);
    const kShape& owner = c.nameDrags ? static_cast<const kShape&>(*name) : *Street();
    EXPECT_EQ(owner.GetStyle().Qry_DragTracker(), tracker);
    EXPECT_EQ(Street()->Qry_SelectedComponent(), c.nameDrags ? name : nullptr);
    EXPECT_TRUE(Street()->Qry_IsTracking());
    Street()->GetStyle().RemoveDragTracker();
    name->GetStyle().RemoveDragTracker();
  }
}

TEST_F(StrtDragTest, AShiftHandleDroppedBelowHalfAFootFlattensTheOffsetArc) {
  // A hundred units to the foot: half a foot is 50.
  drawing_->SetScale(kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 100));
  struct Case {
    int role;
    double offset;
    double after;
  };
  const Case cases[] = {
      {olOffsetArc::kFirstShiftHandle, 30.0, 0.0},
      {olOffsetArc::kSecondShiftHandle, 30.0, 0.0},
      {olOffsetArc::kFirstShiftHandle, 60.0, 60.0},
      // Other handles leave a small offset as it is.
      {2, 30.0, 30.0},
      {olOffsetArc::kCrossingHandle, 30.0, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.role << " " << c.offset);
    layer_->Manager().DeleteAll();
    AddStreet();
    SetProfile(std::make_unique<olOffsetArc>(
        olArc(kStreetStart, kStreetEnd, olArc::kStraight, SPoint(0, 0)), c.offset,
        olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition));
    Street()->GetStyle().EnsureDragTracker(*Street(), Street()->Qry_BoundRect(), c.role,
                                           kStreetStart);
    event_mouse up(&context_, event_mouse::kLeftUp, 0, kStreetStart, kStreetStart);
    auto machine = StreetMachine();
    Street()->Ntfy_dragEnd(up, *machine);
    const auto* offsetArc = dynamic_cast<const olOffsetArc*>(&Street()->Profile().Qry_Figure());
    ASSERT_NE(offsetArc, nullptr);
    EXPECT_DOUBLE_EQ(offsetArc->Qry_Offset(), c.after);
    EXPECT_FALSE(Street()->Qry_IsTracking());
    EXPECT_EQ(machine->Commands().size(), 1u);
  }
}

TEST_F(StrtDragTest, HandlesAndTrackingAreTheSelectedComponentsElseTheProfiles) {
  AddStreet();
  Street()->EnsureHandles(*dc_);
  const ksHandleCache* own = Street()->GetStyle().Qry_HandleCache();
  ASSERT_NE(own, nullptr);
  // The straight arc's start, end and middle.
  EXPECT_EQ(own->Handles.size(), 3u);
  Street()->FreeHandles();
  EXPECT_EQ(Street()->GetStyle().Qry_HandleCache(), nullptr);

  kStComp* stripe = Components()[0];
  Street()->Components().Select(*stripe);
  Street()->EnsureHandles(*dc_);
  EXPECT_NE(std::as_const(*stripe).GetStyle().Qry_HandleCache(), nullptr);
  EXPECT_EQ(Street()->GetStyle().Qry_HandleCache(), nullptr);
  Street()->FreeHandles();
  EXPECT_EQ(std::as_const(*stripe).GetStyle().Qry_HandleCache(), nullptr);

  EXPECT_FALSE(Street()->Qry_IsTracking());
  stripe->GetStyle().EnsureDragTracker(*stripe, LRect(), 1, kStreetStart);
  EXPECT_TRUE(Street()->Qry_IsTracking());
  // A component's drag ends with the component: its own command, on its own path.
  event_mouse up(&context_, event_mouse::kLeftUp, 0, kStreetStart, kStreetStart);
  auto machine = StreetMachine();
  Street()->Ntfy_dragEnd(up, *machine);
  EXPECT_FALSE(Street()->Qry_IsTracking());
  ASSERT_EQ(machine->Commands().size(), 1u);
  const ShapeIdPath expected{layer_->Qry_Id(), streetId_, stripe->Qry_Id()};
  EXPECT_EQ(machine->Commands().front()->Qry_Path(), expected);
}

TEST_F(StrtDragTest, AGrabOfTheSelectedComponentsHandleAttachesBothTrackers) {
  AddStreet();
  // The edge stripe a lane away from the profile's handles.
  kStComp* stripe = Components()[0];
  Street()->Components().Select(*stripe);
  Street()->EnsureHandles(*dc_);
  const ksHandleCache* cache = std::as_const(*stripe).GetStyle().Qry_HandleCache();
  ASSERT_NE(cache, nullptr);
  ASSERT_FALSE(cache->Handles.empty());
  const SPoint handle = cache->Handles.front()->anchor;
  // Off the component's handles nothing is grabbed, not even the profile's end.
  EXPECT_EQ(Street()->Qry_HandleGrab(kStreetEnd, dc_.get()), 0);
  EXPECT_FALSE(Street()->Qry_IsTracking());
  EXPECT_EQ(Street()->Qry_HandleGrab(handle, dc_.get()), 1);
  EXPECT_NE(Street()->GetStyle().Qry_DragTracker(), nullptr);
  EXPECT_NE(std::as_const(*stripe).GetStyle().Qry_DragTracker(), nullptr);
  // The street's own handle grab without a selection: the profile's end, role 3.
  Street()->GetStyle().RemoveDragTracker();
  stripe->GetStyle().RemoveDragTracker();
  Street()->Ntfy_toolLeave();
  ASSERT_EQ(Street()->Qry_HandleGrab(kStreetEnd, dc_.get()), 1);
  ASSERT_NE(Street()->GetStyle().Qry_DragTracker(), nullptr);
  EXPECT_EQ(Street()->GetStyle().Qry_DragTracker()->DragKind, 3);
}

}  // namespace
}  // namespace shapes_streets_strt_drag_test
