// The circuit's drops through the layer's input: "ADDWIRE" of the default length in empty space,
// between the wires it crosses and snapped onto a crossed wire's end, refused outside the
// circuit; "ADDINLINE" on a wire with a library symbol of its own length, and adding nothing (and
// no undo step) off the wires or for an unknown symbol.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SymbolHooks.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"
#include "shapes/support/CompositeShapeFixture.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_tools_test {
namespace {

// AddCircuit passes start and end to ceWire in this order. A wire's place in the list matters too,
// since its id counts up from 1 in that order and the tests look for those ids.
struct Segment {
  SPoint start, end;
};

// Two horizontals 3000 apart and a short drop from the lower one's left end (ids 1 to 3).
const std::vector<Segment> kRails = {
    {{0, 0}, {30000, 0}},
    {{0, 3000}, {30000, 3000}},
    {{0, 0}, {0, 1000}},
};

// A test here builds a circuit with AddCircuit, records ShapeBytes() and Actions(), sends a Drop
// or DragOver, finds the new member with Last and hands the recorded state to ExpectAction. The
// state has to be taken before the drop, as it is what an undo is measured against.
class CircuitToolsTest : public shape_test::CompositeShapeFixture<kCircuit> {
 protected:
  CircuitToolsTest() : CompositeShapeFixture(L"Circuit") {}

  void SetUp() override {
    RegisterShapeClasses();
    CompositeShapeFixture::SetUp();
    // The library knows one symbol: a line of 300.
    SymbolHooks::Get().symbolDrawing = [](const std::wstring& path) -> std::unique_ptr<kDrawing> {
      // A null drawing is the answer for an unknown path, which the "unknown symbol" case further
      // down depends on.
      if (path != L"Alarm\\Switch") return nullptr;
      auto drawing = std::make_unique<kDrawing>(
          L"Switch", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
      kLayer* layer = drawing->AddLayer(std::wstring(L"Symbol"));
      // The length of 300 reappears in the inline test, as the element's length and as the 150 by
      // which its start lies left of the drop.
      auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(300, 0), SPoint(0, 0));
      line->SetFlag(kLnWrap::kFlagWord, 0x1, true);
      layer->AddShape(std::move(line), 0);
      return drawing;
    };
  }
  void TearDown() override {
    // The hook is held outside the fixture, so without this reset the symbol library of this test
    // would stay in force after it.
    SymbolHooks::Get().symbolDrawing = nullptr;
    CompositeShapeFixture::TearDown();
  }

  kCircuit& AddCircuit(const std::vector<Segment>& wires) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const Segment& s : wires) shapes.push_back(std::make_unique<ceWire>(s.start, s.end));
    auto circuit = std::make_unique<kCircuit>(shapes);
    // The weight is set on the circuit and not on its wires. AddWirePlacesANewWire expects a width
    // of 10 from the wire it drops, so this number and that one change together.
    circuit->GetStyle().SetLineWeight(10);
    AddComposite(std::move(circuit));
    Shape().Recalc();
    return Shape();
  }
  // Goes by the highest id, not by the position in the member list, and gives null when no member
  // has the type. A result that isn't null doesn't prove that something was added: with three
  // rails and a failed drop, Last<ceWire>() still returns wire 3.
  template <class T>
  T* Last() {
    T* last = nullptr;
    for (const auto& member : Shape().Members().Members()) {
      if (auto* shape = dynamic_cast<T*>(member.get())) {
        if (last == nullptr || shape->GetId() > last->GetId()) last = shape;
      }
    }
    return last;
  }
  // Checks that one action was added with the label, then goes through undo and redo. The bytes
  // after the action must be read before Undo(), because Redo() has to reproduce them exactly,
  // just as Undo() has to reproduce the bytes from before.
  void ExpectAction(const std::vector<std::uint8_t>& before, std::size_t actions,
                    const wchar_t* label) {
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_EQ(drawing_->History().Qry_Machine(Actions() - 1)->Qry_Label(), label);
    const auto after = ShapeBytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(ShapeBytes(), before);
    Redo();
    EXPECT_EQ(ShapeBytes(), after);
  }
  // Taken from the setting and not written as a constant, so the expected ends follow the
  // configured default. A free wire reaches this far to both sides of the drop point.
  std::int32_t HalfDefault() {
    const auto& length = setting::kNewWireLength;
    return scale_.ReadLengthSetting(length.section, length.key, length.defaultValue, 28880) / 2;
  }
};

TEST_F(CircuitToolsTest, AddWirePlacesANewWire) {
  const std::int32_t half = HalfDefault();
  struct Case {
    const char* name;
    const wchar_t* angle;
    SPoint at;
    SPoint start, end;
  };
  // At y 1500 the horizontal wire meets nothing, since the short drop ends at y 1000, and keeps
  // its default length. The vertical ones meet the rails at y 0 and 3000 and end there. The last
  // is dropped at x 4 and moves to x 0, where both rails start.
  const Case cases[] = {
      {"horizontal in empty space",
       L"0",
       {15000, 1500},
       {15000 - half, 1500},
       {15000 + half, 1500}},
      {"vertical between the rails", L"90", {10000, 1500}, {10000, 0}, {10000, 3000}},
      // Within 6 pixels of the rails' left ends: moved so that the ends meet.
      {"snapped onto a crossed wire's end", L"90", {4, 1500}, {0, 0}, {0, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddCircuit(kRails);
    const auto before = ShapeBytes();
    const std::size_t actions = Actions();
    Drop(L"ADDWIRE", c.angle, c.at);
    ceWire* wire = Last<ceWire>();
    ASSERT_NE(wire, nullptr);
    // The rails hold ids 1 to 3, so id 4 is the proof that the drop made a wire and that Last
    // didn't return an old one.
    ASSERT_EQ(wire->GetId(), 4);
    EXPECT_EQ(wire->Qry_Model().Qry_StartPoint(), c.start);
    EXPECT_EQ(wire->Qry_Model().Qry_EndPoint(), c.end);
    EXPECT_EQ(Shape().Qry_SelectedChild(), wire);
    EXPECT_EQ(wire->Qry_Width(), 10);
    ExpectAction(before, actions, L"#5008");
    // Takes the circuit off the layer so that the next case starts with three wires of its own and
    // the new wire gets id 4 again.
    home_->RemoveShape(compositeId_);
  }
}

TEST_F(CircuitToolsTest, AddWireOutsideTheCircuitIsRefused) {
  AddCircuit(kRails);
  const std::size_t actions = Actions();
  // The y of 900000 is far beyond the rails, which end at y 3000.
  Drop(L"ADDWIRE", L"0", {15000, 900000});
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Shape().Members().GetCount(), 3u);
}

TEST_F(CircuitToolsTest, PreviewsWhileTheToolHovers) {
  AddCircuit(kRails);
  const std::int32_t half = HalfDefault();
  std::unique_ptr<kShape> wire = DragOver(L"ADDWIRE", L"0", {15000, 1500});
  auto* symbol = dynamic_cast<kRSymb*>(wire.get());
  ASSERT_NE(symbol, nullptr);
  // The preview starts at the same x as the wire that a real drop at this point creates.
  EXPECT_EQ(symbol->Qry_BoundRect().left, 15000 - half);
  // Two units off the lower rail still counts as on the wire, while y 1500, halfway between the
  // rails, gives no preview at all.
  std::unique_ptr<kShape> marks = DragOver(L"ADDINLINE", L"1 in", {15000, 2});
  EXPECT_NE(dynamic_cast<kRSymb*>(marks.get()), nullptr);
  EXPECT_EQ(DragOver(L"ADDINLINE", L"1 in", {15000, 1500}), nullptr);
  // The previews leave the circuit as it was.
  EXPECT_EQ(Shape().Members().GetCount(), 3u);
}

TEST_F(CircuitToolsTest, AddInlinePutsTheSymbolOnTheWire) {
  AddCircuit(kRails);
  const auto before = ShapeBytes();
  const std::size_t actions = Actions();
  // Dropped 2 units off wire 1, at 15000 of its 30000, hence position 0.5. The symbol is centred
  // there and pulled onto the wire: its start is 15000 - 300 / 2 = 14850 at y 0.
  Drop(L"ADDINLINE", L"1 in", {15000, 2}, L"Alarm\\Switch");
  ceInline* element = Last<ceInline>();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Qry_WireId(), 1);
  EXPECT_NEAR(element->Qry_Position(), 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(element->Qry_Length(), 300.0);
  ASSERT_NE(element->Qry_Symbol(), nullptr);
  EXPECT_EQ(element->Qry_Symbol()->Outline().Qry_StartPoint(), SPoint(14850, 0));
  EXPECT_EQ(Shape().Qry_SelectedChild(), element);
  ExpectAction(before, actions, L"#5009");
}

TEST_F(CircuitToolsTest, AddInlineThatPlacesNothingAddsNoStep) {
  struct Case {
    const char* name;
    SPoint at;
    const wchar_t* symbol;
  };
  // The cases fail for different reasons: the first has a known symbol but no wire under it, the
  // second lies exactly on wire 1 but its symbol can't be loaded.
  const Case cases[] = {
      {"off every wire", {15000, 1500}, L"Alarm\\Switch"},
      {"unknown symbol", {15000, 0}, L"Alarm\\Nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddCircuit(kRails);
    const auto before = ShapeBytes();
    const std::size_t actions = Actions();
    Drop(L"ADDINLINE", L"1 in", c.at, c.symbol);
    // The count is checked besides the bytes because an action that changes nothing would leave
    // the bytes equal and still add an undo step.
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(ShapeBytes(), before);
    home_->RemoveShape(compositeId_);
  }
}

}  // namespace
}  // namespace shapes_circuit_tools_test
