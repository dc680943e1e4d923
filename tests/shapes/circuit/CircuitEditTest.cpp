// A circuit edited through the layer's input: the wire nudge (its two commands, the second
// deferred, and the wires attached to it following), Delete of a wire with its elements and the
// refusal to delete one of the last two, "LINEWIDTH" on the circuit and on one wire, the
// element's flip, and dragging a wire and a wire's end. Each change is one action whose undo gives
// back the stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CircuitDragOut.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/circuit/CmdRecalcCircuit.h"
#include "shapes/support/CompositeShapeFixture.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_edit_test {
namespace {

// One wire as a test gives it. The direction counts, because an element's position is measured
// from the start.
struct Segment {
  SPoint start, end;
};

// A loop: bottom, right, top, left (ids 1 to 4), and a drop from the bottom's middle (id 5).
const std::vector<Segment> kLoop = {
    {{0, 0}, {3000, 0}}, {{3000, 0}, {3000, 2000}}, {{3000, 2000}, {0, 2000}},
    {{0, 2000}, {0, 0}}, {{1500, 0}, {1500, 1000}},
};

// Puts a circuit into the fixture's layer and drives it with keys, mouse events and command words.
// A test typically builds the circuit, adds elements, selects a child, notes ShapeBytes() and
// Actions(), makes its gesture and hands both notes to ExpectAction. Child ids follow the order of
// adding, so the wires take 1, 2 and so on and elements get the ids after them.
class CircuitEditTest : public shape_test::CompositeShapeFixture<kCircuit> {
 protected:
  static constexpr int kWireWidth = 10;

  CircuitEditTest() : CompositeShapeFixture(L"Circuit") {}

  // This override replaces the base fixture's SetUp, so that has to be called by hand.
  void SetUp() override {
    RegisterShapeClasses();
    CompositeShapeFixture::SetUp();
  }

  // The circuit's own width: kWireWidth, or none (0).
  kCircuit& AddCircuit(const std::vector<Segment>& wires, int width = kWireWidth) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const Segment& s : wires) shapes.push_back(std::make_unique<ceWire>(s.start, s.end));
    auto circuit = std::make_unique<kCircuit>(shapes);
    // With 0 the circuit gets no width of its own, which lets the layer's width come through to
    // the wires.
    if (width != 0) circuit->GetStyle().SetLineWeight(width);
    AddComposite(std::move(circuit));
    // Recalculated only once the circuit lies in its layer with the width set, since the drawn
    // wires depend on both.
    Shape().Recalc();
    return Shape();
  }
  // Null when the id is unknown and also when the child has another type; the delete tests use
  // this to see that an element is gone. Callers that follow the pointer directly must know that
  // the child exists.
  template <class T>
  T* Child(std::int32_t id) {
    kShape* shape = nullptr;
    if (!Shape().Members().Lookup(id, shape)) return nullptr;
    return dynamic_cast<T*>(shape);
  }
  // The position is a fraction of the wire counted from its start: 0.25 on the 3000 long bottom
  // wire lies 750 from its start. The wire must exist, as its drawn segment is used unchecked.
  // Returns the new child's id.
  std::int32_t AddElement(std::int32_t wireId, double position, double length) {
    auto element = std::make_unique<ceInline>();
    element->Place(wireId, Child<ceWire>(wireId)->Qry_Drawn(), position, length);
    const std::int32_t id = Shape().Members().AddTail(std::move(element));
    Shape().Recalc();
    return id;
  }
  // The circuit is selected first and the child within it second, because the child's selection is
  // kept by the circuit.
  void Select(std::int32_t childId) {
    SelectComposite();
    Shape().SelectChild(Child<kShape>(childId));
  }
  // Both arguments must be taken before the gesture. Checks that it made exactly one action, that
  // undo gives back the old bytes and that redo gives the new ones. The circuit is left in the
  // redone state, so a test can go on from the change.
  void ExpectAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    EXPECT_EQ(Actions(), actions + 1);
    const auto after = ShapeBytes();
    // Without this check a gesture that changed nothing would pass the undo and redo comparisons.
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(ShapeBytes(), before);
    Redo();
    EXPECT_EQ(ShapeBytes(), after);
  }
  // The label of the latest action. The history must hold at least one, or the index Actions() - 1
  // points at nothing.
  std::wstring LastLabel() { return drawing_->History().Qry_Machine(Actions() - 1)->Qry_Label(); }
  // Elements are members as well, so the wires are collected by type instead of counting the
  // members.
  std::size_t WireCount() {
    std::vector<ceWire*> wires;
    Shape().Members().CollectWires(wires);
    return wires.size();
  }
};

// The right release shows menu 2588 without a selected child and no menu with one.
TEST_F(CircuitEditTest, ContextMenus) {
  AddCircuit(kLoop);
  const std::int32_t element = AddElement(1, 0.25, 200);
  struct Case {
    const char* name;
    std::int32_t selected;
    std::uint32_t menu;
  };
  const Case cases[] = {
      {"nothing selected", 0, 2588}, {"an element", element, 0}, {"a wire", 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.selected != 0) {
      Select(c.selected);
    } else {
      // Clears the child explicitly, so that no earlier selection decides which menu is shown.
      SelectComposite();
      Shape().SelectChild(nullptr);
    }
    // Set back for each case, or the 2588 of the first case would still be there when no menu is
    // expected.
    context_.popupMenu = 0;
    event_mouse up(&context_, event_mouse::kRightUp, 0, SPoint(1500, 1500), SPoint(1500, 1500));
    kCmdMachine machine(drawing_.get());
    Shape().Ntfy_mouseClick(up, machine);
    EXPECT_EQ(context_.popupMenu, c.menu);
  }
}

// Sends the key straight to the wire with a machine of its own, so the commands can be looked at
// before they run. The recalculation is deferred because it has to see the wire where the nudge
// has put it.
TEST_F(CircuitEditTest, ShiftUpWithRepeatAddsANudgeAndADeferredRecalc) {
  AddCircuit(kLoop);
  kCmdMachine machine(drawing_.get());
  // The path goes from the outside in: layer, circuit, wire.
  machine.PushPath(home_->Qry_Id());
  machine.PushPath(compositeId_);
  machine.PushPath(1);
  event_keyboard key(&context_, event_keyboard::kKeyDown, layer_cmd::kKeyUp, 3,
                     event_keyboard::kShiftDown);
  ASSERT_EQ(Child<ceWire>(1)->Ntfy_keyboard(key, machine), 1);
  ASSERT_EQ(machine.Commands().size(), 1u);
  ASSERT_EQ(machine.Deferred().size(), 1u);
  EXPECT_NE(dynamic_cast<kCmdRecalcCircuit*>(machine.Deferred()[0].get()), nullptr);
  ASSERT_EQ(machine.Run(context_), 1);
  // 3 × 10 × one unit per pixel upwards.
  EXPECT_EQ(Child<ceWire>(1)->Qry_Model().Qry_StartPoint(), SPoint(0, 30));
}

TEST_F(CircuitEditTest, ArrowUpNudgesAWireAndTheAttachedWiresFollow) {
  AddCircuit(kLoop);
  Select(1);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyUp, event_keyboard::kShiftDown);
  // One press with Shift moves by 10 pixels, which is 10 units here.
  EXPECT_EQ(Child<ceWire>(1)->Qry_Model().Qry_StartPoint(), SPoint(0, 10));
  // The drop from the bottom's middle follows it.
  EXPECT_EQ(Child<ceWire>(5)->Qry_Model().Qry_StartPoint(), SPoint(1500, 10));
  ExpectAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5553");
}

// Wire 1 carries two elements and wire 3 one. Deleting wire 1 must take its own elements in the
// same action, so that a single undo brings all of them back, and must leave the one on wire 3.
TEST_F(CircuitEditTest, DeleteOfAWireTakesItsElementsAndKeepsTwoWires) {
  AddCircuit(kLoop);
  const std::int32_t element = AddElement(1, 0.25, 300);
  AddElement(1, 0.75, 300);
  const std::int32_t other = AddElement(3, 0.5, 300);
  Select(1);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(WireCount(), 4u);
  EXPECT_EQ(Child<ceInline>(element), nullptr);
  EXPECT_NE(Child<ceInline>(other), nullptr);
  ExpectAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5048");

  // A fresh circuit of only two wires, since the refusal depends on how many are left.
  home_->RemoveShape(compositeId_);
  AddCircuit({kLoop[0], kLoop[1]});
  Select(1);
  // Counted anew, because the first half has already added to the history; a refused delete must
  // leave no action behind.
  const std::size_t kept = Actions();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(WireCount(), 2u);
  EXPECT_EQ(Actions(), kept);
}

TEST_F(CircuitEditTest, DeleteOfAnElementTakesOnlyIt) {
  AddCircuit(kLoop);
  const std::int32_t element = AddElement(1, 0.25, 300);
  Select(element);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  Key(layer_cmd::kKeyDelete);
  EXPECT_EQ(WireCount(), 5u);
  EXPECT_EQ(Child<ceInline>(element), nullptr);
  ExpectAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5043");
}

TEST_F(CircuitEditTest, CircuitWidthWordClampsAndSkipsAnUnchangedWidth) {
  AddCircuit(kLoop);
  const std::size_t actions = Actions();
  // The width is already 10, so nothing is recorded, and the count taken above still serves for
  // the next word.
  Attrib(L"LINEWIDTH", kWireWidth);
  EXPECT_EQ(Actions(), actions);
  const auto before = ShapeBytes();
  Attrib(L"LINEWIDTH", 4);
  // The lower limit depends on the scale, so it is worked out here. A width of 4 is raised to that
  // limit if the limit is greater.
  const std::int32_t least = scale_.LuToRealRounded(20);
  EXPECT_EQ(Shape().GetStyle().LineWeightLu, std::max(4, least));
  // A wire without a width of its own takes the circuit's, so the clamped value has to reach it.
  EXPECT_EQ(Child<ceWire>(2)->Qry_Width(), Shape().GetStyle().LineWeightLu);
  ExpectAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5533");
  Attrib(L"LINEWIDTH", 100000);
  EXPECT_EQ(Shape().GetStyle().LineWeightLu, scale_.LuToRealRounded(200));
}

TEST_F(CircuitEditTest, WidthWordOnOneWireGivesTheOtherWiresTheLayerWidth) {
  // Neither the circuit nor its wires have a width, so the layer's 12 is the only other source; it
  // differs from both 5 and kWireWidth.
  AddCircuit(kLoop, 0);
  home_->GetStyle().SetLineWeight(12);
  Attrib(L"LINEWIDTH", 5, {3});
  // The wire keeps the width it was given, clamped; the others take the layer's.
  EXPECT_EQ(Child<ceWire>(3)->Qry_Width(), std::max(5, scale_.LuToRealRounded(20)));
  for (const std::int32_t id : {1, 2, 4, 5}) EXPECT_EQ(Child<ceWire>(id)->Qry_Width(), 12) << id;
}

// The flag is set on the element at once, and the action count stays as it was, so undo does not
// take the flip back.
TEST_F(CircuitEditTest, FlipReachesTheSelectedElementOutsideTheHistory) {
  AddCircuit(kLoop);
  const std::int32_t element = AddElement(1, 0.5, 300);
  Select(element);
  const std::size_t actions = Actions();
  Command(static_cast<int>(ceInline::kCmdFrontToBack));
  EXPECT_EQ(Child<ceInline>(element)->Qry_ElementFlags(), ceElement::kFlagFrontToBack);
  EXPECT_EQ(Actions(), actions);
}

TEST_F(CircuitEditTest, DraggingAHorizontalWireSidewaysMovesItOnlyUpOrDown) {
  // Leaves out the top wire and puts a bar across at y = 1000, with its ends on the left and right
  // wires.
  AddCircuit({kLoop[0], kLoop[1], kLoop[3], {{0, 1000}, {3000, 1000}}});
  Select(4);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  // The pointer goes 400 right and 200 up. Only the part across the wire counts, so the bar rises
  // to y = 1200 and still runs from x = 0 to 3000.
  Drag(SPoint(1500, 1000), SPoint(1900, 1200));
  EXPECT_EQ(Child<ceWire>(4)->Qry_Model().Qry_StartPoint(), SPoint(0, 1200));
  EXPECT_EQ(Child<ceWire>(4)->Qry_Model().Qry_EndPoint(), SPoint(3000, 1200));
  ExpectAction(before, actions);
  EXPECT_EQ(LastLabel(), L"#5553");
}

TEST_F(CircuitEditTest, DraggingAnEndSnapsOntoAWireAndShowsTheMarker) {
  AddCircuit(kLoop);
  Select(5);
  // Pressed exactly on the drop's free end, so the drag takes hold of that end and not of the
  // whole wire.
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(1500, 1000), SPoint(1500, 1000));
  // Cleared after the press, so the feedback found below can only come from the move.
  context_.feedback.reset();
  // Within 9 pixels of the top wire the end lands on it.
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(1500, 1993), SPoint(1500, 1000));
  EXPECT_NE(context_.feedback, nullptr);
  Mouse(event_mouse::kLeftUp, 0, SPoint(1500, 1993), SPoint(1500, 1000));
  EXPECT_EQ(Child<ceWire>(5)->Qry_Model().Qry_EndPoint(), SPoint(1500, 2000));
  // The start still lies on the bottom wire and the end now lies on the top one, hence both flags.
  EXPECT_EQ(Child<ceWire>(5)->Qry_WireFlags(), ceWire::kFlagStartOnWire | ceWire::kFlagEndOnWire);
}

TEST_F(CircuitEditTest, AnElementDraggedNearAnotherWireJumpsOntoIt) {
  AddCircuit(kLoop);
  const std::int32_t element = AddElement(1, 0.5, 300);
  Child<ceInline>(element)->SetSymbol(std::make_unique<kLnSymb>());
  Select(element);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  // Away from every wire but still nearest the bottom one: it stays there.
  Drag(SPoint(1500, 0), SPoint(2000, 400));
  EXPECT_EQ(Child<ceInline>(element)->Qry_WireId(), 1);
  // The distance of the pointer from the start, over the length.
  EXPECT_NEAR(Child<ceInline>(element)->Qry_Position(), std::hypot(2000.0, 400.0) / 3000, 1e-6);
  ExpectAction(before, actions);
  // Near the top wire it jumps onto it.
  Select(element);
  // The element is now centred near x = 2040 and is 300 long, so a press at x = 2000 still hits
  // it.
  Drag(SPoint(2000, 0), SPoint(2500, 1950));
  EXPECT_EQ(Child<ceInline>(element)->Qry_WireId(), 3);
  // The top wire is drawn from right to left, so its start is the right corner, and the copy keeps
  // that direction.
  EXPECT_EQ(Child<ceInline>(element)->Qry_SegmentCopy().Qry_StartPoint(), SPoint(3000, 2000));
}

// A shape lying on the circuit moves with a whole-circuit drag, one action with it; a fresh
// copy (the copy mark set) carries nothing along its first drag and loses the mark.
TEST_F(CircuitEditTest, AWholeCircuitDragCarriesAShapeLyingOnIt) {
  kCircuit& circuit = AddCircuit(kLoop);
  kLayer* other = drawing_->AddLayer(std::make_unique<kLayer>(L"Other"));
  // The box's centre lies inside the loop, on a layer other than the circuit's, so the drag has to
  // reach across layers to carry it.
  const std::int32_t box =
      other->AddShape(std::make_unique<kCfWrap>(SPoint(700, 1500), 100, 100), 0);
  drawing_->ActivateLayer(L"Circuit", nullptr);
  kShape* moved = nullptr;
  ASSERT_TRUE(other->Manager().Lookup(box, moved));
  struct Case {
    const char* name;
    bool copyMark;
    SPoint boxAfter;
  };
  // Both cases use the same circuit and box. The undo at the end of each puts them back, so the
  // second starts from the same place.
  for (const Case& c :
       {Case{"circuit", false, SPoint(800, 1550)}, Case{"fresh copy", true, SPoint(700, 1500)}}) {
    SCOPED_TRACE(c.name);
    // Added to the flags already set, so the rest of the circuit's state is kept.
    if (c.copyMark) circuit.SetStateFlags(circuit.GetStateFlags() | kShape::kStateCopyMark);
    SelectComposite();
    const std::size_t actions = Actions();
    const SPoint was = Child<ceWire>(1)->Qry_Model().Qry_StartPoint();
    // A point inside the loop and away from its wires, so the whole circuit moves by (100, 50) and
    // carries the box from (700, 1500) to (800, 1550).
    Drag(SPoint(700, 700), SPoint(800, 750));
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_EQ(Child<ceWire>(1)->Qry_Model().Qry_StartPoint(), SPoint(was.x + 100, was.y + 50));
    // Holds in both cases: the mark was never set in the first, and the drag uses it up in the
    // second.
    EXPECT_EQ(circuit.GetStateFlags() & kShape::kStateCopyMark, 0u);
    EXPECT_EQ(RectCenter(moved->Qry_BoundRect()), c.boxAfter);
    Undo();
    EXPECT_EQ(Child<ceWire>(1)->Qry_Model().Qry_StartPoint(), was);
    // One undo must bring back the box as well, though it belongs to another layer.
    EXPECT_EQ(RectCenter(moved->Qry_BoundRect()), SPoint(700, 1500));
    // The undone action gives way to the next one.
    drawing_->History().Clear();
  }
}

TEST_F(CircuitEditTest, CtrlDragOfAWireHandsOverItsAddWireRecord) {
  struct Case {
    double degrees;
    const wchar_t* angle;
  };
  // An angle close to horizontal or vertical is given as exactly that, and others are kept. A wire
  // looks the same from either end, so 179 counts as nearly 180 and becomes 0.
  const Case cases[] = {{179.0, L"0"}, {90.6, L"90"}, {1.4, L"0"}, {135.0, L"135"}, {30.0, L"30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double a = c.degrees * std::numbers::pi / 180;
    const ceWire wire(SPoint(0, 0),
                      SPoint(static_cast<std::int32_t>(std::lround(10000 * std::cos(a))),
                             static_cast<std::int32_t>(std::lround(10000 * std::sin(a)))));
    EXPECT_EQ(circuit_drag::RecordOf(wire).subCmd, c.angle);
  }
  AddCircuit(kLoop);
  context_.dragData.reset();
  // Ctrl is held on the top wire, which runs from right to left at 180 degrees; that is why the
  // record below says 0.
  Mouse(event_mouse::kMove, key_flags::kLeftButton | key_flags::kControl, SPoint(1500, 2002),
        SPoint(1500, 2000));
  ASSERT_NE(context_.dragData, nullptr);
  const auto record = SymbolDragRecord::Read(context_.dragData->data(), context_.dragData->size());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->cmd, L"ADDWIRE");
  EXPECT_EQ(record->subCmd, L"0");
  EXPECT_EQ(record->dragCursor, L"ADDWIRE");
  EXPECT_EQ(context_.dragData->size(), SymbolDragRecord::kBytes);
  // An element prepares nothing.
  const std::int32_t element = AddElement(2, 0.5, 300);
  Child<ceInline>(element)->SetSymbol(std::make_unique<kLnSymb>());
  // Cleared, or the wire's record from above would still be found.
  context_.dragData.reset();
  // The middle of the 2000 long right wire, where the element has just been placed, so the pointer
  // meets the element and not the bare wire.
  Mouse(event_mouse::kMove, key_flags::kLeftButton | key_flags::kControl, SPoint(3000, 1000),
        SPoint(3000, 1000));
  EXPECT_EQ(context_.dragData, nullptr);
}

}  // namespace
}  // namespace shapes_circuit_edit_test
