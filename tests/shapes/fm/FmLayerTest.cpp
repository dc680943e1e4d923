// Field measurements through a layer's input as the editor sends it: reference-point drops join
// the layer's network as one action or make a network, station-line handle drags and network
// point drags are one undoable action each, and the pointer snaps to a station with the marker.
#include <gtest/gtest.h>

#include <memory>

#include "model/cmd/Event.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FMPt.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_fm_layer_test {
namespace {

// Handed to the fixture as its image size; the coordinates the tests click, drag or drop at stay
// inside it, the largest being 700.
constexpr int kImage = 800;

class FmLayerTest : public test::LayerMouseFixture {
 protected:
  FmLayerTest() : LayerMouseFixture(kImage) {}
  // The shape classes are registered before the base fixture sets itself up. The string provider
  // answers 5841 with the bar-separated letters that name reference points, so a network's first
  // point expects A and its third C; other ids come back as their number, such as #12.
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    dc_->editorDisplay = 1;
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 5841) return L"A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z";
      return L"#" + std::to_wstring(id);
    });
  }
  // The dragged point is built at (0, 0) and only the event carries the drop position, so a point
  // found at that position must have been moved there by the drop handling.
  void DropRefPt(const SPoint& at) {
    event_OLEDrag drop(&context_, event_OLEDrag::kDrop, at);
    drop.texts[0] = L"ADDSHAPE";
    drop.dragged = std::make_unique<kRefPt>(SPoint(0, 0));
    drawing_->DispatchOleDrag(drop);
  }
  // The points lie 400 units apart and the marker 2.5 m, or 250 units, from each. Since 250 + 250
  // exceeds 400 the two circles meet, 150 units to either side of the midpoint (300, 100).
  kTriangNet* AddNetwork() {
    auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(100, 100)), scale_);
    net->AddRefPt(std::make_unique<kRefPt>(SPoint(500, 100)));
    net->SetUnitsPerMetre(100);
    net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 2.5, 2.5, L"1"));
    // Taken before the move empties the unique_ptr. The layer owns the network from then on, so
    // the pointer must not be deleted by the caller.
    kTriangNet* raw = net.get();
    layer_->AddShape(std::move(net), 0);
    return raw;
  }
};

TEST_F(FmLayerTest, AReferencePointDroppedOnANetworkJoinsItAsOneAction) {
  kTriangNet* net = AddNetwork();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  DropRefPt(SPoint(300, 400));
  // Still one member: the dropped point went into the network instead of becoming a second shape
  // of the layer.
  ASSERT_EQ(layer_->Manager().Members().size(), 1u);
  ASSERT_EQ(net->RefPts().GetCount(), 3u);
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  // Index 2 is the newcomer, behind the two points from AddNetwork; the count asserted above keeps
  // the access in range.
  EXPECT_EQ(points[2]->Position(), SPoint(300, 400));
  EXPECT_EQ(points[2]->Name(), L"C");
  ExpectOneUndoableAction(before, actions);
}

TEST_F(FmLayerTest, AReferencePointDroppedWithoutANetworkMakesOne) {
  const std::size_t actions = Actions();
  DropRefPt(SPoint(300, 400));
  EXPECT_EQ(Actions(), actions + 1);
  auto* net = LastShape<kTriangNet>();
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(net->RefPts().GetCount(), 1u);
  viColor colour;
  ASSERT_TRUE(net->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0xFF0000);
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  EXPECT_EQ(points[0]->Position(), SPoint(300, 400));
  EXPECT_EQ(points[0]->Name(), L"A");
}

TEST_F(FmLayerTest, HandleDragsAndMovesAreOneUndoableActionEach) {
  auto line = kStationLn::NewForTool(nullptr);
  line->SetOrigin(SPoint(200, 400));
  // The line runs from its origin (200, 400) to (500, 400) one way and to (100, 400) the other,
  // which is where the first drags below take hold.
  line->SetLengths(300, 100);
  layer_->AddShape(std::move(line), 0);
  kTriangNet* net = AddNetwork();
  // Moves the reference points to (100, 300) and (500, 300); the last step grabs the first of
  // them.
  net->Offset(0, 200);
  // The network's points hit where they were drawn.
  net->Rira(*dc_);
  // The station line was added before the network, so it is the front member.
  auto* station = dynamic_cast<kStationLn*>(layer_->Manager().Members().front().get());
  ASSERT_NE(station, nullptr);
  struct Step {
    const char* name;
    SPoint select;
    SPoint from;
    SPoint to;
  };
  // The steps work on the same two shapes without a reset, so their order matters. The rotation
  // leaves the line standing along x = 200, and only then does (200, 450) lie on it for the move.
  const Step steps[] = {
      {"positive end", SPoint(350, 400), SPoint(500, 400), SPoint(600, 400)},
      {"negative end", SPoint(350, 400), SPoint(100, 400), SPoint(40, 400)},
      {"rotation", SPoint(350, 400), SPoint(500, 400), SPoint(203, 700)},
      {"move", SPoint(200, 450), SPoint(200, 450), SPoint(220, 470)},
      {"reference point", SPoint(100, 300), SPoint(100, 300), SPoint(150, 320)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    net->Rira(*dc_);
    // A click selects the shape; the drag starts on its handle.
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, s.select, s.select);
    Mouse(event_mouse::kLeftUp, 0, s.select, s.select);
    // Taken after the selecting click, so that only the drag is measured.
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Drag(s.from, s.to);
    ExpectOneUndoableAction(before, actions);
  }
  // The rotation snapped to the vertical axis through the origin; the move took the origin.
  EXPECT_NEAR(station->Angle(), 3.14159265 / 2, 1e-6);
  EXPECT_GT(station->Origin().x, 200);
  EXPECT_GT(station->Origin().y, 400);
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  // (100, 300) is the place after the offset, not the (100, 100) the point was built with.
  EXPECT_NE(points[0]->Position(), SPoint(100, 300));
}

TEST_F(FmLayerTest, APointerNearAStationSnapsToItAndShowsTheMarker) {
  kLayer* measurements = drawing_->AddLayer(std::make_unique<kLayer>(L"Field Measurements"));
  auto line = kStationLn::NewForTool(nullptr);
  line->SetOrigin(SPoint(100, 100));
  // 200 along the line and 50 across it from the origin (100, 100) puts the station at (300, 150).
  line->AddStation(std::make_unique<kStationPt>(200, 50, L"1", L""));
  measurements->AddShape(std::move(line), 0);
  // A selected measured point on the active layer may show the marker.
  layer_->AddShape(std::make_unique<kFMPt>(SPoint(600, 600)), 0);
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(600, 600), SPoint(600, 600));
  Mouse(event_mouse::kLeftUp, 0, SPoint(600, 600), SPoint(600, 600));
  SPoint found;
  // The query finds the station from over 300 units away, so the short snapping range tested below
  // is not a limit of the query itself.
  ASSERT_TRUE(measurements->Qry_NearestMeasurementPoint(SPoint(0, 0), found));
  EXPECT_EQ(found, SPoint(300, 150));
  // Cleared so that a marker seen afterwards can only come from the moves below.
  context_.feedback.reset();
  // Five units to the right is already too far: the event keeps its own point and no marker
  // appears.
  event_mouse far(&context_, event_mouse::kMove, 0, SPoint(305, 150), SPoint(305, 150));
  drawing_->DispatchEvent(far);
  EXPECT_EQ(far.point, SPoint(305, 150));
  EXPECT_EQ(context_.feedback, nullptr);
  // Three units off on both axes is near enough. Dispatching rewrites the event's point in place,
  // so the test reads the snapped position from the event itself.
  event_mouse near(&context_, event_mouse::kMove, 0, SPoint(303, 147), SPoint(303, 147));
  drawing_->DispatchEvent(near);
  EXPECT_EQ(near.point, SPoint(300, 150));
  EXPECT_NE(context_.feedback, nullptr);
}

}  // namespace
}  // namespace shapes_fm_layer_test
