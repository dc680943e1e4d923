// The structure tool on a layer named "Circuit", through the layer's input as the editor window
// sends it: the tool's shape is an empty circuit, a rectangle drawn clockwise closes onto the
// first wire's start and is placed as one undoable action with the capture released.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/structures/Structure.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_tool_layer_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;

class CircuitToolLayerTest : public test::LayerMouseFixture {
 protected:
  CircuitToolLayerTest() : LayerMouseFixture(400) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  // A layer of the name, made the active one.
  void UseLayer(const std::wstring& name) {
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(name));
    drawing_->ActivateLayer(name, nullptr);
  }
  void StartStructureTool() {
    event_cmd event(&context_, layer_cmd::kToolStructure);
    drawing_->Exec_EditorCommand(event);
  }
  void Click(const SPoint& at) {
    Mouse(event_mouse::kMove, 0, at, at);
    Mouse(event_mouse::kLeftDown, kLeft, at, at);
    Mouse(event_mouse::kLeftUp, 0, at, at);
  }
};

TEST_F(CircuitToolLayerTest, TheStructureToolDrawsACircuitOnlyOnALayerNamedCircuit) {
  struct Case {
    const wchar_t* layer;
    bool circuit;
  };
  for (const Case c : {Case{L"Circuit", true}, Case{L"circuit", false}, Case{L"Plan", false}}) {
    SCOPED_TRACE(testing::Message() << std::string(c.layer, c.layer + std::wcslen(c.layer)));
    UseLayer(c.layer);
    StartStructureTool();
    kShape* tool = layer_->Qry_ToolShape();
    ASSERT_NE(tool, nullptr);
    auto* circuit = dynamic_cast<kCircuit*>(tool);
    EXPECT_EQ(circuit != nullptr, c.circuit);
    EXPECT_EQ(dynamic_cast<scStructure*>(tool) != nullptr, !c.circuit);
    if (circuit != nullptr) EXPECT_TRUE(circuit->Members().IsEmpty());
  }
}

TEST_F(CircuitToolLayerTest, ARectangleDrawnClockwiseIsPlacedAsOneAction) {
  UseLayer(L"Circuit");
  StartStructureTool();
  ASSERT_NE(dynamic_cast<kCircuit*>(layer_->Qry_ToolShape()), nullptr);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  const SPoint corners[] = {{100, 300}, {300, 300}, {300, 100}, {100, 100}};
  for (const SPoint& corner : corners) Click(corner);
  EXPECT_TRUE(window_.captured);
  // Near the first wire's start: the rubber band closes onto its line.
  const SPoint near(101, 297);
  Mouse(event_mouse::kMove, 0, near, near);
  Mouse(event_mouse::kLeftDown, kLeft, near, near);
  Mouse(event_mouse::kLeftUp, 0, near, near);

  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_FALSE(window_.captured);
  auto* placed = LastShape<kCircuit>();
  ASSERT_NE(placed, nullptr);
  std::vector<ceWire*> wires;
  placed->Members().CollectWires(wires);
  ASSERT_EQ(wires.size(), 4u);
  for (std::size_t i = 0; i < wires.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wires[i]->Qry_Model().Qry_StartPoint(), corners[i]);
    EXPECT_EQ(wires[i]->Qry_Model().Qry_EndPoint(), corners[(i + 1) % 4]);
  }
  ExpectOneUndoableAction(before, actions);
}

}  // namespace
}  // namespace shapes_circuit_tool_layer_test
