// The circuit's network over its member collection: junction marks and their dot radius, drawn
// segments turned by the angle, elements kept on their wires, the element's flips and nudge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeColl.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/linear/LnSymb.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_network_test {
namespace {

// Default line weight of the wires. A wire reaches half its weight to either side of its centre
// line, here 20 units, and that is the distance within which another wire's end counts as lying on
// it.
constexpr int kWidth = 40;

// Each test starts with an empty collection and fills it through the helpers. Ownership passes to
// coll_ on AddTail, after which a wire is addressed by the id that AddTail returned and an element
// by the reference from AddElement. MarkJunctions is the pass that brings drawn segments, junction
// marks and the elements' segment copies in line with the model segments, so tests of these call
// it after building or changing wires.
class CircuitNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  std::int32_t AddWire(const SPoint& start, const SPoint& end, int width = kWidth) {
    auto wire = std::make_unique<ceWire>(start, end);
    wire->GetStyle().SetLineWeight(width);
    return coll_.AddTail(std::move(wire));
  }
  // The lookup result is dereferenced without a check, so the id must be that of a wire still in
  // the collection.
  ceWire& Wire(std::int32_t id) { return *coll_.FindWire(id); }
  // The position is a fraction of the wire's length and marks the middle of the element; the
  // length is in drawing units. On a wire of 4000, position 0.5 and length 400 cover 1800 to 2200.
  // The wire must already be in the collection, since its drawn segment is read here.
  ceInline& AddElement(std::int32_t wireId, double position, double length) {
    auto element = std::make_unique<ceInline>();
    element->Place(wireId, Wire(wireId).Qry_Drawn(), position, length);
    // Taken before the move, because the unique_ptr no longer gives the address afterwards.
    auto* raw = element.get();
    coll_.AddTail(std::move(element));
    return *raw;
  }

  ceColl coll_;
};

// The bus is 60 wide, so an end up to 30 from its centre line is on it: 25 counts, 35 does not.
// Near the ends of the bus a stretch of the full width is left out: 9970 is 30 from the end and
// stays unmarked, while 9940 is exactly 60 away and is marked, so the limit itself belongs to the
// marked part.
TEST_F(CircuitNetworkTest, JunctionMarksWhereAWireEndsOnAnotherBody) {
  struct Case {
    const char* name;
    SPoint start;
    bool marked;
  };
  const Case cases[] = {
      {"on the middle", {5000, 0}, true},
      {"inside the half width", {5000, 25}, true},
      {"just beyond the half width", {5000, 35}, false},
      {"within the full width of the end", {9970, 0}, false},
      {"within the full width of the start", {30, 0}, false},
      {"a full width from the end", {9940, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coll_.DeleteAll();
    const std::int32_t bus = AddWire({0, 0}, {10000, 0}, 60);
    // The far end lies at y 5000, well off the bus, so a mark can come from the start point alone.
    const std::int32_t drop = AddWire(c.start, {c.start.x, 5000});
    coll_.MarkJunctions(0.0);
    const ceWire& wire = Wire(drop);
    EXPECT_EQ(wire.Qry_WireFlags() & ceWire::kFlagStartOnWire,
              c.marked ? ceWire::kFlagStartOnWire : 0u);
    EXPECT_EQ(wire.Qry_WireFlags() & ceWire::kFlagEndOnWire, 0u);
    // The property holds the id of the wire that was met as decimal text, and reads as empty text
    // when there is no junction.
    EXPECT_EQ(std::wstring(wire.Qry_StoredProperty(ceWire::kPropStartWire)),
              c.marked ? std::to_wstring(bus) : L"");
    // The mark goes to the wire that ends, not to the one it ends on.
    EXPECT_EQ(Wire(bus).Qry_WireFlags(), 0u);
  }
}

// A second pass must take away what the first one set, both the flag and the stored id; otherwise
// a wire that was pulled off would keep naming its old bus.
TEST_F(CircuitNetworkTest, JunctionPassClearsOldMarks) {
  const std::int32_t bus = AddWire({0, 0}, {10000, 0});
  const std::int32_t drop = AddWire({5000, 5000}, {5000, 0});
  coll_.MarkJunctions(0.0);
  EXPECT_EQ(Wire(drop).Qry_WireFlags(), ceWire::kFlagEndOnWire);
  EXPECT_EQ(std::wstring(Wire(drop).Qry_StoredProperty(ceWire::kPropEndWire)),
            std::to_wstring(bus));
  // The end now stops 1000 short of the bus, far beyond its half width of 20.
  Wire(drop).SetModel(olLn(SPoint(5000, 5000), SPoint(5000, 1000)));
  coll_.MarkJunctions(0.0);
  EXPECT_EQ(Wire(drop).Qry_WireFlags(), 0u);
  EXPECT_EQ(std::wstring(Wire(drop).Qry_StoredProperty(ceWire::kPropEndWire)), L"");
}

// Two points are 2/72 inch, converted to drawing units and rounded to a whole number. At 1000
// units an inch that is 27.8, giving 28; at 1000 a centimetre 70.6, giving 71; at 1000 a metre
// 0.7, giving 1, so the dot does not vanish there.
TEST_F(CircuitNetworkTest, JunctionRadiusIsTwoPointsAtTheScale) {
  struct Case {
    const char* name;
    std::int32_t realUnit;
    std::int16_t luPerReal;
    std::int32_t radius;
  };
  const Case cases[] = {
      {"points, 10 units each", kScale::kRealPoint, 10, 20},
      {"inches, 1000 units each", kScale::kRealInch, 1000, 28},
      {"metres, 1000 units each", kScale::kRealMetre, 1000, 1},
      {"centimetres, 1000 units each", kScale::kRealCentimetre, 1000, 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kScale scale(kScale::kRealInch, c.realUnit, 1.0, c.luPerReal);
    EXPECT_EQ(ceWire::JunctionRadius(scale), c.radius);
  }
}

TEST_F(CircuitNetworkTest, AngleZeroKeepsDrawnSegmentsEqual) {
  const std::int32_t a = AddWire({0, 0}, {3000, 0});
  const std::int32_t b = AddWire({3000, 0}, {3000, 2000});
  // A drawn segment unlike the model makes sure that the pass really rewrites it, rather than
  // finding it equal already.
  Wire(a).SetDrawn(olLn(SPoint(1, 1), SPoint(2, 2)));
  coll_.MarkJunctions(0.0);
  for (const std::int32_t id : {a, b}) {
    EXPECT_EQ(Wire(id).Qry_Drawn().Qry_StartPoint(), Wire(id).Qry_Model().Qry_StartPoint());
    EXPECT_EQ(Wire(id).Qry_Drawn().Qry_EndPoint(), Wire(id).Qry_Model().Qry_EndPoint());
  }
}

// A positive quarter turn takes the direction (1, 0) to (0, 1), so the horizontal wire comes out
// vertical with its end at the greater y. Length is compared with a tolerance of 1 because drawn
// points are whole units.
TEST_F(CircuitNetworkTest, TurnedCircuitTurnsDrawnSegmentsAboutTheCentre) {
  const std::int32_t a = AddWire({0, 0}, {4000, 0});
  const std::int32_t b = AddWire({2000, 0}, {2000, 2000});
  ceInline& element = AddElement(a, 0.5, 400.0);
  coll_.MarkJunctions(std::numbers::pi / 2);
  // The model stays horizontal; the drawn segment is vertical through the same centre line.
  EXPECT_EQ(Wire(a).Qry_Model().Qry_EndPoint(), SPoint(4000, 0));
  const olLn& drawn = Wire(a).Qry_Drawn();
  EXPECT_EQ(drawn.Qry_StartPoint().x, drawn.Qry_EndPoint().x);
  EXPECT_NEAR(drawn.Qry_Length(), 4000.0, 1.0);
  EXPECT_GT(drawn.Qry_EndPoint().y, drawn.Qry_StartPoint().y);
  // The junction is found on the model segments and the element took the drawn segment.
  EXPECT_EQ(Wire(b).Qry_WireFlags(), ceWire::kFlagStartOnWire);
  EXPECT_EQ(element.Qry_SegmentCopy().Qry_StartPoint(), drawn.Qry_StartPoint());
  EXPECT_EQ(element.Qry_SegmentCopy().Qry_EndPoint(), drawn.Qry_EndPoint());
}

// The elements cover 2800 to 3200 and 800 to 1200 of the wire. They are added in the opposite
// order to their places, so the pieces come out right only if the elements are taken by position
// along the wire and not by order in the collection.
TEST_F(CircuitNetworkTest, VisiblePiecesLeaveOutTheElements) {
  const std::int32_t a = AddWire({0, 0}, {4000, 0});
  AddElement(a, 0.75, 400.0);
  AddElement(a, 0.25, 400.0);
  coll_.MarkJunctions(0.0);
  std::vector<olLn> pieces;
  Wire(a).Qry_VisiblePieces(coll_, pieces);
  // Two elements clear of each other and of the wire's ends leave three pieces; the checks below
  // index up to 2, hence the ASSERT.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].Qry_EndPoint(), SPoint(800, 0));
  EXPECT_EQ(pieces[1].Qry_StartPoint(), SPoint(1200, 0));
  EXPECT_EQ(pieces[1].Qry_EndPoint(), SPoint(2800, 0));
  EXPECT_EQ(pieces[2].Qry_StartPoint(), SPoint(3200, 0));
  EXPECT_EQ(pieces[2].Qry_EndPoint(), SPoint(4000, 0));
}

TEST_F(CircuitNetworkTest, FollowMovedWireDragsTheEndsOnIt) {
  const std::int32_t bus = AddWire({0, 0}, {10000, 0});
  const std::int32_t drop = AddWire({5000, 5000}, {5000, 0});
  coll_.MarkJunctions(0.0);
  // A copy, taken before SetModel, since FollowMovedWire needs both the old and the new course of
  // the bus.
  const olLn old = Wire(bus).Qry_Model();
  Wire(bus).SetModel(olLn(SPoint(0, -1000), SPoint(10000, -1000)));
  coll_.FollowMovedWire(Wire(bus), old);
  EXPECT_EQ(Wire(drop).Qry_Model().Qry_EndPoint(), SPoint(5000, -1000));
  // The drawn segment has to follow in the same call, as no further MarkJunctions runs here.
  EXPECT_EQ(Wire(drop).Qry_Drawn().Qry_EndPoint(), SPoint(5000, -1000));
}

// The middle of an element stays at least a third of its length from either wire end: for 300 on a
// wire of 3000 that is 100, or 1/30. The two limits meet when the length is 1.5 wires, 4500 here,
// so 4600 leaves no valid range and the element is centred.
TEST_F(CircuitNetworkTest, ElementPositionAndLengthRules) {
  const std::int32_t a = AddWire({0, 0}, {3000, 0});
  ceInline& element = AddElement(a, 0.5, 300.0);
  struct Case {
    const char* name;
    double length;
    double asked;
    double want;
  };
  const Case cases[] = {
      {"inside", 300.0, 0.3, 0.3},
      {"kept a third of the length from the start", 300.0, 0.0, 1.0 / 30},
      {"kept a third of the length from the end", 300.0, 1.0, 1 - 1.0 / 30},
      {"longer than one and a half wires: centred", 4600.0, 0.1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets length and position anew, so a case does not depend on what the one before it left
    // behind.
    element.Place(a, Wire(a).Qry_Drawn(), 0.5, c.length);
    element.SetPosition(c.asked);
    EXPECT_NEAR(element.Qry_Position(), c.want, 1e-12);
  }
  element.Place(a, Wire(a).Qry_Drawn(), 0.1, 300.0);
  element.SetLength(1000.0);
  // The middle is 300 from the nearer wire end, and the length is cut to twice that distance, so
  // the element does not run past the end.
  EXPECT_NEAR(element.Qry_Length(), 600.0, 1e-9);
}

// The element covers 1800 to 2200. The command toggles one flag bit, and the symbol's outline is
// laid again in the direction the bit gives, which is why both are checked after each command.
TEST_F(CircuitNetworkTest, FrontToBackTwiceRestoresTheBit) {
  const std::int32_t a = AddWire({0, 0}, {4000, 0});
  ceInline& element = AddElement(a, 0.5, 400.0);
  element.SetSymbol(std::make_unique<kLnSymb>());
  kCmdMachine machine(nullptr);
  event_cmd flip(nullptr, static_cast<int>(ceInline::kCmdFrontToBack));
  ASSERT_EQ(element.Ntfy_event(flip, machine), 1);
  EXPECT_EQ(element.Qry_ElementFlags(), ceElement::kFlagFrontToBack);
  // Front to back: the symbol runs from the stretch's end to its start.
  EXPECT_EQ(element.Qry_Symbol()->Outline().Qry_StartPoint(), SPoint(2200, 0));
  EXPECT_EQ(element.Qry_Symbol()->Outline().Qry_EndPoint(), SPoint(1800, 0));
  ASSERT_EQ(element.Ntfy_event(flip, machine), 1);
  EXPECT_EQ(element.Qry_ElementFlags(), 0u);
  EXPECT_EQ(element.Qry_Symbol()->Outline().Qry_StartPoint(), SPoint(1800, 0));
  // The vertical flip keeps the bit.
  event_cmd flipVertical(nullptr, static_cast<int>(ceInline::kCmdFlip));
  ASSERT_EQ(element.Ntfy_event(flipVertical, machine), 1);
  EXPECT_EQ(element.Qry_ElementFlags(), 0u);
  EXPECT_EQ(element.Qry_Symbol()->Outline().Qry_EndPoint(), SPoint(2200, 0));
  event_cmd other(nullptr, 1);
  // A command the element does not know returns 0, which tells it apart from the handled ones that
  // return 1.
  EXPECT_EQ(element.Ntfy_event(other, machine), 0);
}

// Shift alone decides between a step of 1 and one of 10 units. The position is a fraction, so it
// is multiplied by the wire's 4000 to compare units: a plain step goes from 2000 to 2001.
TEST_F(CircuitNetworkTest, ElementNudgeStepsTenWithShiftWhateverCtrl) {
  struct Case {
    const char* name;
    int flags;
    double moved;
  };
  const Case cases[] = {
      {"plain", 0, 1.0},
      {"Shift", event_keyboard::kShiftDown, 10.0},
      {"Shift and Ctrl", event_keyboard::kShiftDown | event_keyboard::kControlDown, 10.0},
      {"Ctrl", event_keyboard::kControlDown, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wire and element for each case, so that the steps do not add up.
    coll_.DeleteAll();
    const std::int32_t a = AddWire({0, 0}, {4000, 0});
    ceInline& element = AddElement(a, 0.5, 400.0);
    kCmdMachine machine(nullptr);
    event_keyboard key(nullptr, event_keyboard::kKeyDown, layer_cmd::kKeyRight, 1, c.flags);
    ASSERT_EQ(element.Ntfy_keyboard(key, machine), 1);
    EXPECT_NEAR(element.Qry_Position() * 4000.0, 2000.0 + c.moved, 1e-9);
    // The nudge goes through the machine as one command; the machine is new for each case, so the
    // count is this key's alone.
    EXPECT_EQ(machine.Commands().size(), 1u);
  }
}

}  // namespace
}  // namespace shapes_circuit_network_test
