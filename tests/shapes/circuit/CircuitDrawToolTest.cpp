// The circuit's drawing tool driven with the layer's tool events: clicks fixing wires, a right
// click placing or discarding, closing a rectangle drawn clockwise onto the first wire's start,
// the 15-degree steps without Ctrl, Shift holding the rubber band, and Escape.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_draw_tool_test {
namespace {

class CircuitDrawToolTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  int Send(int kind, const SPoint& point, int flags = 0) {
    event_mouse event(&context_, kind, flags, point, point);
    return circuit_.Ntfy_toolMouse(event);
  }
  // A click: the button down and up; the answer of the release.
  int Click(const SPoint& point, int flags = 0) {
    EXPECT_EQ(Send(event_mouse::kLeftDown, point, flags), 0);
    return Send(event_mouse::kLeftUp, point, flags);
  }
  std::vector<ceWire*> Wires() {
    std::vector<ceWire*> wires;
    circuit_.Members().CollectWires(wires);
    return wires;
  }

  kEventContext context_;
  kCircuit circuit_;
};

// The first click takes the mouse capture; finishing or cancelling releases it and removes the
// structure tool's last wall length (property 42).
TEST_F(CircuitDrawToolTest, DrawingHoldsTheCaptureUntilItEnds) {
  struct Case {
    const char* name;
    int clicks;
    int endKind;
    int answer;
  };
  const Case cases[] = {
      {"right click placing", 3, event_mouse::kRightUp, 2},
      {"right click discarding", 2, event_mouse::kRightUp, 1},
      {"Enter placing", 3, event_mouse::kEnter, 2},
  };
  const SPoint corners[] = {{0, 0}, {1000, 0}, {1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingEditorWindow window;
    kEventContext context;
    context.window = &window;
    kCircuit circuit;
    circuit.SetProperty(kCircuit::kPropLastWallLen, L"3 ft");
    const auto send = [&](int kind, const SPoint& point) {
      event_mouse event(&context, kind, 0, point, point);
      return circuit.Ntfy_toolMouse(event);
    };
    for (int i = 0; i < c.clicks; ++i) {
      send(event_mouse::kLeftDown, corners[i]);
      send(event_mouse::kLeftUp, corners[i]);
      EXPECT_TRUE(window.captured);
    }
    EXPECT_EQ(window.captures, 1);
    EXPECT_EQ(circuit.Qry_StoredProperty(kCircuit::kPropLastWallLen), L"3 ft");
    EXPECT_EQ(send(c.endKind, corners[c.clicks - 1]), c.answer);
    EXPECT_FALSE(window.captured);
    EXPECT_TRUE(circuit.Qry_StoredProperty(kCircuit::kPropLastWallLen).empty());
  }
}

TEST_F(CircuitDrawToolTest, ThreeClicksAndARightClickPlaceTwoWires) {
  Click({0, 0});
  Click({1000, 0});
  Click({1000, 1000});
  ASSERT_EQ(Wires().size(), 3u);
  EXPECT_EQ(Send(event_mouse::kRightUp, {1000, 1000}), 2);
  ASSERT_EQ(Wires().size(), 2u);
  EXPECT_EQ(Wires()[1]->Qry_Model().Qry_EndPoint(), SPoint(1000, 1000));
}

TEST_F(CircuitDrawToolTest, TwoClicksAndARightClickDiscard) {
  Click({0, 0});
  Click({1000, 0});
  EXPECT_EQ(Wires().size(), 2u);
  EXPECT_EQ(Send(event_mouse::kRightUp, {1000, 0}), 1);
}

TEST_F(CircuitDrawToolTest, ARectangleDrawnClockwiseClosesOntoTheFirstStart) {
  Click({0, 0});
  Click({0, 1000});
  Click({2000, 1000});
  Click({2000, 0});
  // Within T (4 units at one unit a pixel) of the first wire's start.
  Send(event_mouse::kMove, {3, 2});
  EXPECT_EQ(Send(event_mouse::kLeftDown, {3, 2}), 0);
  EXPECT_EQ(Send(event_mouse::kLeftUp, {3, 2}), 2);
  const std::vector<ceWire*> wires = Wires();
  ASSERT_EQ(wires.size(), 4u);
  EXPECT_EQ(wires.back()->Qry_Model().Qry_EndPoint(), SPoint(0, 0));
  EXPECT_EQ(wires.front()->Qry_Model().Qry_StartPoint(), SPoint(0, 0));
}

TEST_F(CircuitDrawToolTest, CtrlShiftAndEscapeWhileDrawing) {
  Click({0, 0});
  // Without Ctrl the rubber band keeps to 15-degree steps; with Ctrl it follows exactly.
  Send(event_mouse::kMove, {1000, 30});
  EXPECT_EQ(Wires().back()->Qry_Model().Qry_EndPoint().y, 0);
  Send(event_mouse::kMove, {1000, 30}, key_flags::kControl);
  EXPECT_EQ(Wires().back()->Qry_Model().Qry_EndPoint(), SPoint(1000, 30));
  // With Shift it stays.
  Send(event_mouse::kMove, {500, 900}, key_flags::kShift);
  EXPECT_EQ(Wires().back()->Qry_Model().Qry_EndPoint(), SPoint(1000, 30));
  // Escape after three clicks leaves two wires, the second following the pointer again.
  Click({1000, 0});
  Click({1000, 1000});
  ASSERT_EQ(Wires().size(), 3u);
  Send(event_mouse::kCancel, {1000, 1000});
  ASSERT_EQ(Wires().size(), 2u);
  Send(event_mouse::kMove, {1000, 700});
  EXPECT_EQ(Wires().back()->Qry_Model().Qry_EndPoint(), SPoint(1000, 700));
}

TEST_F(CircuitDrawToolTest, SizeTextShowsTheAngleBetweenTheLastTwoWires) {
  const auto text = [&] {
    std::wostringstream out;
    circuit_.WriteSizeText(out, nullptr, 0);
    return out.str();
  };
  Click({0, 0});
  EXPECT_EQ(text(), L"");
  Click({1000, 0});
  Send(event_mouse::kMove, {1000, 1000});
  EXPECT_NE(text().find(L"90"), std::wstring::npos);
}

}  // namespace
}  // namespace shapes_circuit_draw_tool_test
