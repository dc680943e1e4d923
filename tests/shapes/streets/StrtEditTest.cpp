// The street under the mouse: the street tool's stroke as the layer feeds it, the placement of
// the new street, the choice of a component by clicking, the name chosen when the street is
// selected on it, and the right button's menu 2554 with its split and merge items.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/EventContext.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/CursorIds.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/MenuItemIds.h"
#include "support/SPointPrint.h"

#include "StreetLayerKit.h"

namespace shapes_streets_strt_edit_test {
namespace {

using test::kStreetEnd;
using test::kStreetStart;

constexpr std::uint32_t kSplit = 40080;
constexpr std::uint32_t kMerge = 40081;

class StrtEditTest : public test::StreetLayerTest {
 protected:
  // A new street as the street tools make it, running as the layer's tool.
  kStrt* StartTool() {
    layer_->SetActiveTool(
        std::make_unique<kStrt>(SPoint(0, 0), SPoint(5, 0), scale_, 2, test::kStreetLane, false, 0),
        0);
    return dynamic_cast<kStrt*>(layer_->Qry_ToolShape());
  }
  // A crossing area across the street between x 380 and 420.
  void AddCrossing() {
    auto area = std::make_unique<kSCInt>();
    area->firstBoundary = olLn(SPoint(380, 300), SPoint(380, 100));
    area->secondBoundary = olLn(SPoint(420, 300), SPoint(420, 100));
    Street()->Components().AddTail(std::move(area));
  }
  std::vector<std::uint32_t> PopupItems() const {
    std::vector<std::uint32_t> items;
    for (const auto& item : context_.popupItems) {
      EXPECT_EQ(item.stringId, item.commandId);
      EXPECT_TRUE(item.separatorBefore);
      items.push_back(item.commandId);
    }
    return items;
  }
};

// ---- Creation ----

TEST_F(StrtEditTest, TheToolStretchesAStreetAlongTheDragAsOneUndoableAction) {
  kStrt* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // Within two degrees of level: the free end is held on the start's axis.
  Drag(SPoint(100, 200), SPoint(500, 203));

  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  kStrt* placed = LastShape<kStrt>();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Profile().Qry_StartPoint(), SPoint(100, 200));
  EXPECT_EQ(placed->Profile().Qry_EndPoint(), SPoint(500, 200));
  EXPECT_EQ(placed->GetStyle().Qry_RiraTracker(), nullptr);
  // Laid out along the stroke: the edge stripes a lane either side of the centre stripe.
  std::vector<kSCStrp*> stripes;
  placed->Components().CollectStripes(stripes);
  ASSERT_EQ(stripes.size(), 3u);
  EXPECT_EQ(stripes.front()->MainLine().Qry_EndPoint(), SPoint(500, 300));
  EXPECT_EQ(stripes.back()->MainLine().Qry_EndPoint(), SPoint(500, 100));
  // Off a street layer: the stripe width ("4 in" at ten units to the foot) and a white fill.
  EXPECT_EQ(placed->GetStyle().LineWeightLu, 3);
  viColor fill;
  ASSERT_TRUE(placed->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, viColor::kWhite);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(StrtEditTest, TheToolShowsItsCursorsAndStopsOnCancelOrAClickWithoutDrag) {
  kStrt* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  Mouse(event_mouse::kMove, 0, SPoint(100, 200), SPoint(100, 200));
  EXPECT_EQ(context_.cursor, kStrt::kCursor);
  EXPECT_EQ(context_.cursorPriority, 5);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(100, 200), SPoint(100, 200));
  // The window starts each event with the arrow.
  context_.ResetOutputs();
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(300, 260), SPoint(100, 200));
  EXPECT_EQ(context_.cursor, tool->Qry_ShapeCursorAlt());
  // A cursor of higher priority stays.
  context_.cursor = 1;
  context_.cursorPriority = 6;
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(320, 260), SPoint(100, 200));
  EXPECT_EQ(context_.cursor, 1u);
  // The band follows the profile, laid out on the way.
  EXPECT_EQ(tool->Profile().Qry_EndPoint(), SPoint(320, 260));
  EXPECT_NE(tool->Qry_BoundRect(), LRect());

  const std::size_t actions = Actions();
  Mouse(event_mouse::kCancel, 0, SPoint(320, 260), SPoint(320, 260));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Actions(), actions);
  EXPECT_TRUE(layer_->Manager().Members().empty());

  ASSERT_NE(StartTool(), nullptr);
  LeftClick(SPoint(200, 200));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Actions(), actions);
  EXPECT_TRUE(layer_->Manager().Members().empty());
}

// ---- Clicks ----

TEST_F(StrtEditTest, AClickChoosesTheNameThenCrossingAreasThenStripesThenRegionsHitExactly) {
  AddStreet();
  const SPoint name = CentreOf(*AddName());
  AddCrossing();
  struct Case {
    const char* what;
    SPoint at;
    std::size_t chosen;  // index in the collection, npos for none
  };
  const std::size_t none = std::string::npos;
  // Members: stripe, lane, stripe, lane, stripe, name, crossing area.
  const Case cases[] = {
      {"crossing area over a stripe", SPoint(400, 201), 6},
      {"stripe over both lanes", SPoint(300, 201), 2},
      {"edge stripe over a lane", SPoint(300, 298), 0},
      {"inside a lane", SPoint(300, 250), 1},
      {"the other lane", SPoint(300, 140), 3},
      {"the name", name, 5},
      {"off the street", SPoint(300, 40), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kEventContext none_context;
    Street()->Components().DeselectAll(none_context);
    Click(event_mouse::kLeftUp, c.at);
    const kStComp* selected = Street()->Qry_SelectedComponent();
    if (c.chosen == none) {
      EXPECT_EQ(selected, nullptr);
    } else {
      EXPECT_EQ(selected, Components()[c.chosen]);
      EXPECT_EQ(Street()->Components().Selection().size(), 1u);
    }
  }
}

TEST_F(StrtEditTest, AClickWithAComponentSelectedMovesOnOrLetsGo) {
  AddStreet();
  const SPoint name = CentreOf(*AddName());
  AddCrossing();
  struct Case {
    const char* what;
    std::size_t selected;
    SPoint at;
    std::size_t after;  // npos: none selected
  };
  const std::size_t none = std::string::npos;
  const Case cases[] = {
      // A second click on a selected lane reaches the stripe on its border.
      {"lane, on its border stripe", 1, SPoint(300, 298), 0},
      {"lane, inside it", 1, SPoint(300, 250), 1},
      {"lane, on the name", 1, name, 5},
      {"lane, off it", 1, SPoint(300, 40), none},
      {"crossing area, on a stripe in it", 6, SPoint(400, 298), 0},
      {"crossing area, off its stripes", 6, SPoint(400, 250), 6},
      // Anything but a region or crossing area keeps its selection when hit.
      {"stripe, on it over a lane", 2, SPoint(300, 201), 2},
      {"stripe, off it", 2, SPoint(300, 250), none},
      {"name, on it", 5, name, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kEventContext none_context;
    Street()->Components().DeselectAll(none_context);
    Street()->Components().Select(*Components()[c.selected]);
    Click(event_mouse::kLeftUp, c.at);
    const kStComp* selected = Street()->Qry_SelectedComponent();
    EXPECT_EQ(selected, c.after == none ? nullptr : Components()[c.after]);
  }
}

TEST_F(StrtEditTest, ThroughTheLayerTheFirstClickSelectsTheStreetAndTheNextAComponent) {
  AddStreet();
  const SPoint name = CentreOf(*AddName());
  // Where a stripe and a lane overlap: the stripe.
  LeftClick(SPoint(300, 201));
  ASSERT_TRUE(layer_->Manager().Qry_IsSelected(streetId_));
  EXPECT_EQ(Street()->Qry_SelectedComponent(), nullptr);
  LeftClick(SPoint(300, 201));
  EXPECT_EQ(Street()->Qry_SelectedComponent(), Components()[2]);

  // Selected elsewhere, the street lets its components go.
  LeftClick(SPoint(20, 580));
  EXPECT_FALSE(layer_->Manager().Qry_IsSelected(streetId_));
  EXPECT_TRUE(Street()->Components().Selection().empty());

  // Selected by a click on its name, the street selects the name at once.
  LeftClick(name);
  ASSERT_TRUE(layer_->Manager().Qry_IsSelected(streetId_));
  EXPECT_EQ(Street()->Qry_SelectedComponent(), Components()[5]);
}

TEST_F(StrtEditTest, ActivationSelectsTheNameOnlyForAMoveOrLeftClickOnIt) {
  AddStreet();
  const SPoint name = CentreOf(*AddName());
  struct Case {
    int kind;
    SPoint at;
    bool named;
  };
  const Case cases[] = {
      {event_mouse::kMove, name, true},
      {event_mouse::kLeftUp, name, true},
      {event_mouse::kLeftDown, name, false},
      {event_mouse::kRightUp, name, false},
      {event_mouse::kLeftUp, SPoint(300, 250), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Street()->Ntfy_toolLeave();
    event_mouse event(&context_, c.kind, 0, c.at, c.at);
    Street()->Ntfy_toolActivate(event);
    EXPECT_EQ(Street()->Qry_SelectedComponent() != nullptr, c.named);
  }
  // Another component selected already: nothing changes.
  Street()->Ntfy_toolLeave();
  Street()->Components().Select(*Components()[1]);
  event_mouse event(&context_, event_mouse::kLeftUp, 0, name, name);
  Street()->Ntfy_toolActivate(event);
  EXPECT_EQ(Street()->Qry_SelectedComponent(), Components()[1]);
}

// ---- Right button ----

TEST_F(StrtEditTest, TheRightButtonOffersSplitOrMergeOnAProfileHandleThatAllowsIt) {
  struct Case {
    const char* what;
    bool chain;
    SPoint at;
    std::vector<std::uint32_t> items;
  };
  const Case cases[] = {
      {"arc, middle", false, SPoint(300, 200), {kSplit}},
      {"arc, start", false, kStreetStart, {}},
      {"arc, end", false, kStreetEnd, {}},
      {"arc, off the handles", false, SPoint(250, 250), {}},
      {"chain, joint", true, SPoint(300, 200), {kMerge}},
      {"chain, first point", true, kStreetStart, {}},
      {"chain, last point", true, kStreetEnd, {}},
      {"chain, a segment's middle", true, SPoint(200, 200), {kSplit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer_->Manager().DeleteAll();
    AddStreet();
    if (c.chain) SetProfile(test::ChainThrough({kStreetStart, SPoint(300, 200), kStreetEnd}));
    context_.ResetOutputs();
    Mouse(event_mouse::kRightUp, key_flags::kRightButton, c.at, c.at);
    EXPECT_EQ(context_.popupMenu, kStrt::kContextMenu);
    EXPECT_EQ(PopupItems(), c.items);
    EXPECT_EQ(context_.popupPoint, c.at);
  }
}

TEST_F(StrtEditTest, SplitSegmentFromTheArcsMiddleHandleMakesTheTwoSegmentChain) {
  AddStreet();
  const SPoint middle(300, 200);
  Mouse(event_mouse::kRightUp, key_flags::kRightButton, SPoint(301, 201), SPoint(301, 201));
  ASSERT_EQ(PopupItems(), std::vector<std::uint32_t>{kSplit});
  // The item names the handle by its own point.
  EXPECT_EQ(context_.popupPoint, middle);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(kSplit, context_.popupPoint);
  const auto* chain = dynamic_cast<const olPolyArc*>(&Street()->Profile().Qry_Figure());
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->Qry_SegmentCount(), 2);
  EXPECT_EQ(chain->Qry_Vertex(0), kStreetStart);
  EXPECT_EQ(chain->Qry_Vertex(1), middle);
  EXPECT_EQ(chain->Qry_Vertex(2), kStreetEnd);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(StrtEditTest, MenuTwentyFiveFiftyFourListsTheStreetsCommands) {
  const auto ids = test::MenuItemIds(kStrt::kContextMenu, test::MenuSeparators::kLeftOut);
  ASSERT_TRUE(ids.has_value());
  const std::vector<std::wstring> expected = {
      L"33350", L"33150", L"33151", L"33152", L"33156", L"33153", L"33154",
      L"33155", L"33156", L"33110", L"33112", L"33280", L"33281", L"33243",
      L"33240", L"33245", L"33248", L"33244", L"57635", L"57634", L"57637"};
  EXPECT_EQ(*ids, expected);
}

}  // namespace
}  // namespace shapes_streets_strt_edit_test
