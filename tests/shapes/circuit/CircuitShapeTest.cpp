// The circuit shape: its record with the angle and flag byte, the geometry refresh after a load,
// the snapshot, turning by RotateAbout and Transform, the kept rotation centre when a wire comes,
// the frame conversion, copying and the named notifications it ignores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/Archive.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/formlayout/FormLayoutRecordBytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_shape_test {
namespace {

using form_layout_test::LayoutBytes;
using test::Bytes;

// A horizontal bus, a drop from its middle (its junction marked as the refresh marks it) and an
// element on the bus, with the angle and flag byte.
Bytes CircuitRecord(double angle, std::uint8_t flags) {
  LayoutBytes b;
  // No class name heads this record, because it is loaded into a circuit that already exists; the
  // members inside do carry theirs. The collection's count stands before and after its members.
  b.U8(1).ShapeHead(9, 40).CollectionHead(3);
  // The bus has id 1 and is stored with equal segments, so a turned record holds no turned drawn
  // line, and the refresh after loading has to work it out from the angle.
  b.NewClass("ceWire").U8(1).FlagWord(0).ShapeHead(1, 40).U8(1).Line(0, 0, 4000, 0);
  // The class was already named by the first wire, so the second refers back to it.
  b.ClassOf("ceWire", 1).U8(1).FlagWord(ceWire::kFlagStartOnWire);
  // The property names the bus by its id, matching the mark that a refresh would set for a start
  // at (2000, 0). Without it an unturned record would not store back unchanged.
  b.ShapeHead(2, 40, 0, {{ceWire::kPropStartWire, u"1"}}).U8(1).Line(2000, 0, 2000, 2000);
  b.NewClass("ceInline").U8(1).U8(2).FlagWord(0).ShapeHead(3, 40);
  b.ElementPart(1, 0, 0, 4000, 0, 0.25, 400.0).NoObject();
  return b.CollectionEnd(3).F64(angle).U8(flags).bytes;
}

// Circuits come either from the bytes above, with two wires and an element, or from Make, with
// wires alone. Wires made by Make are numbered from 1 in list order, and the tests look them up by
// these ids.
class CircuitShapeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  // Two wires from the lists' segments.
  static std::unique_ptr<kCircuit> Make(const std::vector<std::pair<SPoint, SPoint>>& segments) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const auto& [a, b] : segments) {
      auto wire = std::make_unique<ceWire>(a, b);
      wire->GetStyle().SetLineWeight(40);
      shapes.push_back(std::move(wire));
    }
    return std::make_unique<kCircuit>(shapes);
  }
  static ceWire& Wire(kCircuit& circuit, std::int32_t id) {
    // Dereferenced unchecked, so the id must belong to a wire of this circuit.
    return *circuit.Members().FindWire(id);
  }
};

// Loading ends in a geometry refresh. For the unturned circuit it must change nothing, so the same
// bytes come back; for the turned one it makes drawn segments that the input lacked, so the test
// instead asks that a second load and store be stable.
TEST_F(CircuitShapeTest, LoadsRefreshesAndStoresBack) {
  struct Case {
    const char* name;
    double angle;
    std::uint8_t flags;
  };
  const Case cases[] = {{"unturned", 0.0, 0},
                        {"quarter turn, flag byte", std::numbers::pi / 2, 0xA5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = CircuitRecord(c.angle, c.flags);
    kCircuit circuit;
    test::LoadRecord(circuit, bytes);
    EXPECT_EQ(circuit.Qry_Angle(), c.angle);
    EXPECT_EQ(circuit.Qry_FlagByte(), c.flags);
    ASSERT_EQ(circuit.Members().GetCount(), 3u);
    // The junction, the rectangle and the segment copies come from the wires.
    EXPECT_EQ(Wire(circuit, 2).Qry_WireFlags(), ceWire::kFlagStartOnWire);
    EXPECT_EQ(std::wstring(Wire(circuit, 2).Qry_StoredProperty(ceWire::kPropStartWire)), L"1");
    // One copy for each of the two wires; the element adds none.
    ASSERT_EQ(circuit.Qry_SegmentCopies().size(), 2u);
    // The rectangle belongs to the unturned frame, so it is the same in both cases: 4000 by 2000
    // plus half the line weight, 20, on each side.
    EXPECT_EQ(circuit.Qry_Rect().Qry_Width(), 4040);
    EXPECT_EQ(circuit.Qry_Rect().Qry_Height(), 2040);
    if (c.angle == 0.0) {
      EXPECT_EQ(test::StoreRecord(circuit), bytes);
    } else {
      // Drawn segments differ from the model ones now; the stored record carries them.
      EXPECT_EQ(Wire(circuit, 1).Qry_Drawn().Qry_StartPoint().x,
                Wire(circuit, 1).Qry_Drawn().Qry_EndPoint().x);
      kCircuit again;
      const Bytes stored = test::StoreRecord(circuit);
      test::LoadRecord(again, stored);
      EXPECT_EQ(test::StoreRecord(again), stored);
      EXPECT_EQ(again.Qry_Angle(), c.angle);
    }
  }
}

// The angle is not zero, so model and drawn segments differ and the restore has to bring back
// both. Comparing whole records covers members, angle and flag byte together.
TEST_F(CircuitShapeTest, StateRoundTrips) {
  kCircuit circuit;
  test::LoadRecord(circuit, CircuitRecord(0.5, 3));
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(circuit);
  const Bytes before = test::StoreRecord(circuit);
  circuit.Offset(500, 500);
  circuit.SetFlagByte(0);
  circuit.RestoreState(state.get());
  EXPECT_EQ(test::StoreRecord(circuit), before);
}

// Turning changes the angle and the drawn segments; the model segments stay in the unturned frame.
// As the turn is about the rectangle's own centre, that centre must not move either.
TEST_F(CircuitShapeTest, RotateAboutKeepsTheModelAndTurnsTheDrawing) {
  auto circuit = Make({{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 2000}}});
  const SPoint centre = circuit->Qry_Rect().Qry_CenterPoint();
  circuit->RotateAbout(std::numbers::pi / 2, centre);
  EXPECT_NEAR(circuit->Qry_Angle(), std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(Wire(*circuit, 1).Qry_Model().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(Wire(*circuit, 1).Qry_Model().Qry_EndPoint(), SPoint(4000, 0));
  const olLn& drawn = Wire(*circuit, 1).Qry_Drawn();
  // Drawn points are whole units, so the two ends of a vertical line may differ by 1.
  EXPECT_NEAR(drawn.Qry_StartPoint().x, drawn.Qry_EndPoint().x, 1);
  EXPECT_EQ(circuit->Qry_Rect().Qry_CenterPoint(), centre);
}

// A rotation given as a matrix ends up in the angle instead of in the model segments. An angle
// close to a quarter turn is snapped to it: 89.6 degrees gives exactly pi / 2, while 45 degrees is
// kept to within 0.002, as points are rounded to whole units on the way.
TEST_F(CircuitShapeTest, TransformPutsTheTurnIntoTheAngle) {
  struct Case {
    const char* name;
    double degrees;
    double wantAngle;
    double tolerance;
  };
  const Case cases[] = {
      {"89.6 degrees snaps to a quarter turn", 89.6, std::numbers::pi / 2, 0.0},
      {"45 degrees", 45.0, std::numbers::pi / 4, 0.002},
      {"no turn", 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto circuit = Make({{{0, 0}, {4000, 0}}, {{2000, 0}, {2000, 2000}}});
    kMatrix matrix;
    matrix.SetRotationAbout(c.degrees * std::numbers::pi / 180.0, SPoint(2000, 1000));
    circuit->Transform(matrix);
    // A tolerance of 0 asks for the exact value, which is what shows the snapping.
    if (c.tolerance == 0.0) {
      EXPECT_EQ(circuit->Qry_Angle(), c.wantAngle);
    } else {
      EXPECT_NEAR(circuit->Qry_Angle(), c.wantAngle, c.tolerance);
    }
    // The horizontal wire stays horizontal and the vertical one vertical in the frame.
    EXPECT_EQ(Wire(*circuit, 1).Qry_Model().Qry_StartPoint().y,
              Wire(*circuit, 1).Qry_Model().Qry_EndPoint().y);
    EXPECT_EQ(Wire(*circuit, 2).Qry_Model().Qry_StartPoint().x,
              Wire(*circuit, 2).Qry_Model().Qry_EndPoint().x);
    EXPECT_NEAR(Wire(*circuit, 1).Qry_Model().Qry_Length(), 4000.0, 3.0);
    // The reference wire is gone.
    EXPECT_EQ(circuit->Members().GetCount(), 2u);
  }
}

// The new wire moves the middle of the bounds from x 2000 to about 4500. Turning by 30 degrees
// about that new middle would shift the old wires by some 335 units in x and 1250 in y, so the
// circuit has to make up for the changed centre; the 2 units allowed cover rounding alone.
TEST_F(CircuitShapeTest, AddedWireLeavesTheOthersInPlaceOnScreen) {
  auto circuit = Make({{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 2000}}});
  circuit->RotateAbout(std::numbers::pi / 6, circuit->Qry_Rect().Qry_CenterPoint());
  // A copy, since the refresh below rewrites the wire's drawn segment.
  const olLn before = Wire(*circuit, 1).Qry_Drawn();
  auto wire = std::make_unique<ceWire>(SPoint(4000, 2000), SPoint(9000, 2000));
  wire->GetStyle().SetLineWeight(40);
  circuit->Members().AddTail(std::move(wire));
  // Called here because the wire was added directly to the collection; the refresh gives the
  // circuit its new bounds and drawn segments.
  circuit->RefreshGeometry();
  const olLn& after = Wire(*circuit, 1).Qry_Drawn();
  EXPECT_NEAR(after.Qry_StartPoint().x, before.Qry_StartPoint().x, 2);
  EXPECT_NEAR(after.Qry_StartPoint().y, before.Qry_StartPoint().y, 2);
  EXPECT_NEAR(after.Qry_EndPoint().x, before.Qry_EndPoint().x, 2);
  EXPECT_NEAR(after.Qry_EndPoint().y, before.Qry_EndPoint().y, 2);
}

// The drawn end of a wire, taken back into the circuit's frame, must land on its model end. The
// angles include none, a quarter turn and 4.0, which is more than half a turn. Both directions
// round to whole units, hence the 2 allowed.
TEST_F(CircuitShapeTest, ToCircuitFrameUndoesTheTurn) {
  for (const double angle : {0.0, 0.3, std::numbers::pi / 2, 4.0}) {
    SCOPED_TRACE(angle);
    auto circuit = Make({{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 2000}}});
    circuit->RotateAbout(angle, circuit->Qry_Rect().Qry_CenterPoint());
    for (const std::int32_t id : {1, 2}) {
      const ceWire& wire = Wire(*circuit, id);
      const SPoint back = circuit->ToCircuitFrame(wire.Qry_Drawn().Qry_EndPoint());
      EXPECT_NEAR(back.x, wire.Qry_Model().Qry_EndPoint().x, 2);
      EXPECT_NEAR(back.y, wire.Qry_Model().Qry_EndPoint().y, 2);
    }
  }
}

// In the record the drop is 2 and the element 3; the clone numbers them the other way round. The
// element's wire id must be carried over to the new numbering, or it would sit on the wrong wire.
TEST_F(CircuitShapeTest, CloneRenumbersWiresWithTheirElements) {
  kCircuit circuit;
  test::LoadRecord(circuit, CircuitRecord(0.25, 7));
  const std::unique_ptr<kShape> copy = circuit.Clone(nullptr);
  auto* cloned = dynamic_cast<kCircuit*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Qry_Angle(), 0.25);
  EXPECT_EQ(cloned->Qry_FlagByte(), 7);
  // Each wire is followed by its elements: bus 1, its element 2, drop 3.
  std::vector<ceElement*> elements;
  cloned->Members().CollectElements(elements);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]->GetId(), 2);
  EXPECT_EQ(elements[0]->Qry_WireId(), 1);
  EXPECT_NE(cloned->Members().FindWire(3), nullptr);
}

// The hit test widens the rectangle by the tolerance; a rectangle as wide as the
// coordinate range is widened without wrapping round.
TEST_F(CircuitShapeTest, TheHitTestWidensARectangleAsWideAsTheRange) {
  struct Case {
    const char* name;
    std::int32_t halfWidth;
  };
  // In the second case the wire ends lie 2147483646 apart, one less than the largest 32-bit value,
  // which leaves no room to add a line width and tolerance in plain 32-bit arithmetic.
  for (const Case c : {Case{"small", 2000}, Case{"the whole range", 1073741823}}) {
    SCOPED_TRACE(c.name);
    auto circuit =
        Make({{{-c.halfWidth, 0}, {c.halfWidth, 0}}, {{-c.halfWidth, 1000}, {c.halfWidth, 1000}}});
    const std::int32_t top = circuit->Qry_Rect().Qry_BoundRect().top;
    // The point is one unit inside the top edge and away from the sides and wires. Being inside is
    // not a hit in itself: with tolerance 0 the outline is missed, with 2 it is reached.
    EXPECT_FALSE(circuit->Qry_HitOutline(SPoint(0, top + 1), 0.0));
    EXPECT_TRUE(circuit->Qry_HitOutline(SPoint(0, top + 1), 2.0));
  }
}

// With no members there are no bounds to gather, and the refresh must still leave a rectangle of
// width 0 and an extent that can be asked for.
TEST_F(CircuitShapeTest, EmptyCircuitExtentIsTheDrawnExtent) {
  kCircuit circuit;
  circuit.RefreshGeometry();
  EXPECT_EQ(circuit.Qry_Rect().Qry_Width(), 0);
  EXPECT_EQ(circuit.Qry_ExtentRect(nullptr, 0), circuit.Qry_DrawnExtent());
}

// Ignoring means both that the call returns 0 and that the stored record is the same after all
// three names.
TEST_F(CircuitShapeTest, NamedNotificationsAreIgnored) {
  kCircuit circuit;
  test::LoadRecord(circuit, CircuitRecord(0.0, 0));
  const Bytes before = test::StoreRecord(circuit);
  for (const wchar_t* name : {L"RECALC", L"OPTCHANGE", L"FORMSET_PRESAV"})
    EXPECT_EQ(circuit.Ntfy_broadcast(name, L"", nullptr), 0);
  EXPECT_EQ(test::StoreRecord(circuit), before);
}

}  // namespace
}  // namespace shapes_circuit_shape_test
