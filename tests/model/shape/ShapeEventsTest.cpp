// The shape base's answers to editor events: keys, command events, the right click and the
// attribute commands, checked through the commands they queue on the machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/DocumentHooks.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/CmdSendToBack.h"
#include "model/cmd/CmdTransform.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Matrix.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

#include "ShapeEditorFixture.h"

namespace model_shape_shape_events_test {
namespace {

// The values are the Windows virtual-key codes, which the tests pass as the code of a key-down
// event.
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kDelete = 0x2E;
constexpr int kTab = 0x09;
// Backspace is sent as a typed character, through Type, not as a key-down like the codes above.
constexpr int kBackspace = 0x08;
constexpr double kPi = 3.141592653589793;

// A rectangle shape with settable answers to the queries the event handling asks.
class kEvtShape : public kShape {
  // Declares the runtime class that the fixture registers through StaticClass before each test,
  // and that the implementing macro below the class completes.
  FW_DECLARE_SERIAL(kEvtShape)

 public:
  kEvtShape() = default;
  explicit kEvtShape(const LRect& rect) : bound(rect) {}

  // The base part comes first and the rectangle after it. Reading runs through the same calls, so
  // the order is the format.
  void Serialize(fw::Archive& archive) override {
    kShape::Serialize(archive);
    SerializeState(archive);
  }
  // Four numbers are written without any count or tag, so reading has to take them in exactly this
  // order.
  void SerializeState(fw::Archive& archive) override {
    if (archive.IsStoring()) {
      archive << bound.left << bound.top << bound.right << bound.bottom;
    } else {
      archive >> bound.left >> bound.top >> bound.right >> bound.bottom;
    }
  }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    bound = {bound.left + dx, bound.top + dy, bound.right + dx, bound.bottom + dy};
  }
  // Bounds and extent answer with the same rectangle, so centres and edges in the tests can be
  // worked out from the numbers passed to Add.
  LRect Qry_BoundRect() const override { return bound; }
  LRect Qry_ExtentRect(SDC*, int) const override { return bound; }
  // Reads the text from the shape's own style node and returns empty text when there is none, so
  // the tests can use it on a shape that never had text.
  std::wstring Qry_Text() const override {
    const ksText* text = Style.Qry_Text();
    return text != nullptr ? text->TheText : std::wstring();
  }
  std::uint32_t Qry_ContextMenuId() const override { return menu; }
  bool Qry_IsStreetPart() const override { return street; }
  // Answers for every command id alike, so switching it off disables whatever command the test
  // sends next.
  bool Qry_CmdEnabled(std::uint32_t, std::wstring*) const override { return enabled; }
  int Qry_CanRotate() const override { return canRotate; }
  int Qry_TurnsWithClass() const override { return turns; }
  // Counts the calls so the Tab test can tell which shape was shown.
  void Ntfy_toolShow(kEventContext&) override { ++shown; }
  // Copies the rectangle alone. Text, properties and the settings below are not carried over, so
  // no test should expect them on a clone.
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    return std::make_unique<kEvtShape>(bound);
  }

  LRect bound;
  std::uint32_t menu = 0;
  bool street = false;
  bool enabled = true;
  int canRotate = 1;
  int turns = 0;
  int shown = 0;
};

FW_IMPLEMENT_SERIAL(kEvtShape, kShape, 1)

class ShapeEventsTest : public test::ShapeEditorTest<kEvtShape> {
 protected:
  // 14.4 units per pixel.
  ShapeEventsTest() : ShapeEditorTest(72, 5) {}

  // The helpers send an event straight to the dispatcher, which queues commands on the machine
  // without running them. A nudge therefore leaves the shape in place, and several cases can share
  // one shape. Text, flags and style are different: the tests read those changes back without a
  // run.
  int Key(kShape& shape, kCmdMachine& machine, int code, int repeat = 1, int flags = 0,
          int kind = event_keyboard::kKeyDown) {
    event_keyboard event(&context_, kind, code, repeat, flags);
    return kShape::DispatchKeyboard(shape, event, machine);
  }
  int Type(kShape& shape, kCmdMachine& machine, int character) {
    return Key(shape, machine, character, 1, 0, event_keyboard::kCharacter);
  }
  int Command(kShape& shape, kCmdMachine& machine, int id) {
    event_cmd event(&context_, id);
    return kShape::DispatchEvent(shape, event, machine);
  }
  // The path passed here holds just the shape's id, because the machine already has the layer's id
  // on its own path. The result is the same full path that PathOf gives.
  int Attrib(kShape& shape, kCmdMachine& machine, const std::wstring& word, const std::wstring& key,
             const std::wstring& value, std::int32_t first, std::int32_t second,
             void* data = nullptr) {
    event_shapeAttrib event(&context_, word, key, value, L"", first, second, data);
    return kShape::DispatchAttrib(shape, {shape.Qry_Id()}, event, machine);
  }

  ShapeIdPath PathOf(const kShape& shape) const { return {layer_->Qry_Id(), shape.Qry_Id()}; }
};

// The single command the machine holds, as the class expected; null (and a failure) otherwise.
template <typename T>
T* OnlyCommand(kCmdMachine& machine) {
  // The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
  // The size is therefore tested again before the first command is read, and callers assert that
  // the result is not null. The command still belongs to the machine and dies with it.
  EXPECT_EQ(machine.Commands().size(), 1u);
  if (machine.Commands().size() != 1) return nullptr;
  T* command = dynamic_cast<T*>(machine.Commands()[0].get());
  EXPECT_NE(command, nullptr);
  return command;
}

// Builds the same text as the fixture's string provider, so comparing labels compares string ids.
std::wstring Label(unsigned id) { return L"#" + std::to_wstring(id); }

// One pixel is 72 / 5 = 14.4 logical units, which is rounded up to 15 so that a nudge covers at
// least a pixel. Repeat multiplies that and Shift multiplies by ten: two repeats to the right give
// 30, and Down with Shift gives -150, since y points up.
TEST_F(ShapeEventsTest, NudgesMoveByWholePixelsTimesRepeatAndShift) {
  kEvtShape* shape = Add({0, 100, 100, 0});
  const struct {
    int key;
    int repeat;
    int flags;
    std::int32_t dx;
    std::int32_t dy;
  } cases[] = {
      {kUp, 3, event_keyboard::kShiftDown, 0, 450},  // 15 x 3 x 10
      {kLeft, 1, 0, -15, 0},
      {kRight, 2, 0, 30, 0},
      {kDown, 1, event_keyboard::kShiftDown, 0, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto machine = Machine();
    EXPECT_EQ(Key(*shape, *machine, c.key, c.repeat, c.flags), 1);
    auto* offset = OnlyCommand<kCmdOffset>(*machine);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->Qry_Dx(), c.dx);
    EXPECT_EQ(offset->Qry_Dy(), c.dy);
    EXPECT_EQ(offset->Qry_Label(), Label(5553));
    EXPECT_EQ(offset->Qry_Path(), PathOf(*shape));
    // The shape's id must be off the machine's path again after the dispatch, or the next command
    // would be addressed below this shape.
    EXPECT_EQ(machine->Qry_Path(), ShapeIdPath{layer_->Qry_Id()});
  }
}

// The lock covers position: both the plain arrow and the Control arrow, which would turn the
// shape, are refused. Flags and text do not depend on it.
TEST_F(ShapeEventsTest, LockedShapeRefusesMovesButTakesFlagsAndText) {
  kEvtShape* shape = Add({0, 100, 100, 0});
  shape->SetFlags(kShape::kFlagPositionLocked);
  auto machine = Machine();
  EXPECT_EQ(Key(*shape, *machine, kRight), 0);
  EXPECT_EQ(Key(*shape, *machine, kLeft, 1, event_keyboard::kControlDown), 0);
  EXPECT_TRUE(machine->Commands().empty());

  // The flag to change sits in the upper half of the first number, here 0x10, and the second
  // number says whether to set or clear it.
  Attrib(*shape, *machine, L"SETFLAG", L"", L"", 0x0010 << 16 | 1, 1);
  Type(*shape, *machine, 'A');
  ASSERT_EQ(machine->Commands().size(), 2u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), Label(5539));
  EXPECT_EQ(machine->Commands()[1]->Qry_Label(), Label(5532));
  // The new flag is added to the lock without replacing it. It is read before any run, so the
  // change is made during the dispatch.
  EXPECT_EQ(shape->GetFlags(), kShape::kFlagPositionLocked | 0x10);
  EXPECT_EQ(shape->Qry_Text(), L"A");
}

// Two degrees are 2 x pi / 180 = 0.0349 radians, positive for Left and negative for Right. The
// rectangle (10, 40, 30, 0) has its centre at (20, 20), and that is the pivot. A shape that cannot
// rotate gets no command at all.
TEST_F(ShapeEventsTest, ControlArrowsTurnTwoDegreesAboutTheCentre) {
  kEvtShape* shape = Add({10, 40, 30, 0});
  const struct {
    int key;
    int canRotate;
    double angle;  // 0: refused
  } cases[] = {{kLeft, 1, 0.03490658503988659}, {kRight, 1, -0.03490658503988659}, {kLeft, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    shape->canRotate = c.canRotate;
    auto machine = Machine();
    Key(*shape, *machine, c.key, 1, event_keyboard::kControlDown);
    if (c.angle == 0) {
      EXPECT_TRUE(machine->Commands().empty());
      continue;
    }
    auto* rotate = OnlyCommand<kCmdRotate>(*machine);
    ASSERT_NE(rotate, nullptr);
    EXPECT_DOUBLE_EQ(rotate->Qry_Angle(), c.angle);
    EXPECT_EQ(rotate->Qry_Pivot(), SPoint(20, 20));
    EXPECT_EQ(rotate->Qry_Label(), Label(7102));
  }
}

// Typing is refused when the text equals the symbol text in property 10, as for "Pump" and "Pump".
// Two empty texts do not count as equal in this sense, so the first case can still type "A".
// Backspace on empty text sends nothing, which keeps a pointless step out of the queue.
TEST_F(ShapeEventsTest, TypedCharactersEditTheText) {
  const struct {
    const wchar_t* text;
    const wchar_t* symbolText;
    int character;
    const wchar_t* result;  // null: nothing sent
  } cases[] = {
      {L"", L"", 'A', L"A"},
      {L"", L"", kBackspace, nullptr},
      {L"AB", L"", kBackspace, L"A"},
      {L"Pump", L"Pump", 'x', nullptr},
      {L"Pump", L"Valve", 'x', L"Pumpx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.character);
    kEvtShape* shape = Add({0, 10, 10, 0});
    // The node is added only for a text that is not empty, so the empty cases also cover a shape
    // without any text node.
    if (*c.text != 0) {
      fw::LogFont font;
      shape->GetStyle().GetOrAddText(font, 0, 0)->SetText(c.text);
    }
    shape->SetProperty(10, c.symbolText);
    auto machine = Machine();
    Type(*shape, *machine, c.character);
    if (c.result == nullptr) {
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_EQ(shape->Qry_Text(), c.text);
      continue;
    }
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(5532));
    EXPECT_EQ(shape->Qry_Text(), c.result);
  }
}

// The next member is the following one in the layer's order, and the last is followed by the
// first. Moving on is a matter of selection alone, so no command is queued and there is nothing to
// undo.
TEST_F(ShapeEventsTest, TabAndF5SelectTheNextMemberAloneAndWrap) {
  constexpr int kF5 = 0x74;
  kEvtShape* first = Add({0, 10, 10, 0});
  kEvtShape* second = Add({20, 10, 30, 0});
  kEvtShape* last = Add({40, 10, 50, 0});
  kShapeManager& manager = layer_->Manager();
  const struct {
    int key;
    const wchar_t* shapeClass;
    kEvtShape* from;
    kEvtShape* to;
  } cases[] = {{kTab, L"", first, second},
               {kTab, L"", last, first},
               {kF5, L"", second, last},
               {kF5, L"Pipe", last, first}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.from->SetProperty(21, c.shapeClass);
    // Two members are selected first, so that finding just the target afterwards shows the old
    // selection was cleared and not extended.
    manager.Select(*c.from);
    manager.Select(*second);
    // The shapes live through all cases, so the count is compared with its value before the key
    // and not with 1.
    const int shownBefore = c.to->shown;
    auto machine = Machine();
    EXPECT_EQ(Key(*c.from, *machine, c.key), 1);
    EXPECT_EQ(manager.Selection(), std::vector<std::int32_t>{c.to->Qry_Id()});
    EXPECT_EQ(c.to->shown, shownBefore + 1);
    EXPECT_TRUE(machine->Commands().empty());
  }
}

// F5 on a shape of a class sets its text to the case's next text for the class, then selects
// the next member as Tab does.
TEST_F(ShapeEventsTest, F5CyclesTheTextThroughTheCasesTextsOfItsClass) {
  constexpr int kF5 = 0x74;
  // The hooks are shared by the whole process, so the old one is kept and put back at the end. A
  // failed ASSERT would return before that point and leave this hook to later tests, so the checks
  // here are EXPECTs.
  DocumentHooks& hooks = DocumentHooks::Get();
  const auto previous = hooks.nextClassText;
  // Static storage lets the lambda reach the list without capturing it, and the list is emptied
  // before each case because it outlives them.
  static std::vector<std::wstring> asked;
  hooks.nextClassText = [](kCaseDocument*, const std::wstring& className,
                           const std::wstring& current) {
    asked.push_back(className + L":" + current);
    return std::wstring(className == L"Vehicle" ? L"Truck" : L"");
  };
  int document = 0;
  // The hook ignores its document argument, so the address of a local number will do. It has to be
  // cleared before the test ends, because the number goes out of scope.
  sdc_->document = &document;
  const struct {
    const wchar_t* shapeClass;
    const wchar_t* text;   // the text after F5
    const wchar_t* asked;  // what the case was asked; null: nothing
  } cases[] = {{L"Vehicle", L"Truck", L"Vehicle:Car"},
               {L"Pipe", L"Car", L"Pipe:Car"},
               {L"", L"Car", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shapeClass);
    asked.clear();
    kEvtShape* shape = Add({0, 10, 10, 0});
    Add({20, 10, 30, 0});
    fw::LogFont font;
    shape->GetStyle().GetOrAddText(font, 0, 0)->SetText(L"Car");
    shape->SetProperty(21, c.shapeClass);
    auto machine = Machine();
    EXPECT_EQ(Key(*shape, *machine, kF5), 1);
    EXPECT_EQ(shape->Qry_Text(), c.text);
    EXPECT_EQ(asked, c.asked ? std::vector<std::wstring>{c.asked} : std::vector<std::wstring>{});
  }
  sdc_->document = nullptr;
  hooks.nextClassText = previous;
}

// The shape's id is not among the layer's members, so there is no place to continue from. The
// event is left unhandled and the first member is not selected in its stead.
TEST_F(ShapeEventsTest, TabOnAShapeOutsideTheLayerDoesNothing) {
  Add({0, 10, 10, 0});
  kEvtShape stranger({0, 10, 10, 0});
  stranger.SetId(999);
  auto machine = Machine();
  EXPECT_EQ(Key(stranger, *machine, kTab), 0);
  EXPECT_TRUE(layer_->Manager().Selection().empty());
}

// The Delete key and both command ids must lead to the same command, with the same label and path,
// and all three must respect the flag. A new shape is added for each pass, so the flags of one do
// not reach the next.
TEST_F(ShapeEventsTest, DeletionIsRefusedForUndeletableShapes) {
  const struct {
    bool keyboard;
    int id;
  } cases[] = {{true, kDelete}, {false, 33009}, {false, 57635}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    for (std::uint32_t flags : {0u, kShape::kFlagUndeletable}) {
      kEvtShape* shape = Add({0, 10, 10, 0});
      shape->SetFlags(flags);
      auto machine = Machine();
      if (c.keyboard) {
        Key(*shape, *machine, c.id);
      } else {
        Command(*shape, *machine, c.id);
      }
      if (flags != 0) {
        EXPECT_TRUE(machine->Commands().empty());
        continue;
      }
      auto* deletion = OnlyCommand<kCmdDelete>(*machine);
      ASSERT_NE(deletion, nullptr);
      EXPECT_EQ(deletion->Qry_Label(), Label(7100));
      EXPECT_EQ(deletion->Qry_Path(), PathOf(*shape));
    }
  }
}

// Each command lines up one edge or centre with the selected shape. Left is 100 - 150 = -50, right
// 300 - 250 = 50, top 500 - 450 = 50 and bottom 200 - 250 = -50. Both rectangles are centred on
// (200, 350), so the two centre commands give 0, and such a move is still queued.
TEST_F(ShapeEventsTest, AlignmentMovesAgainstTheSelectedFocus) {
  kEvtShape* reference = Add({100, 500, 300, 200});
  kEvtShape* shape = Add({150, 450, 250, 250});
  const struct {
    int id;
    std::int32_t dx;
    std::int32_t dy;
    unsigned label;
  } cases[] = {
      {33261, 0, -50, 5544}, {33263, 0, 0, 5546},  {33264, 0, 0, 5547},
      {33265, -50, 0, 5548}, {33266, 50, 0, 5549}, {33267, 0, 50, 5550},
  };
  {
    auto machine = Machine();
    EXPECT_EQ(Command(*shape, *machine, 33265), 0);  // nothing selected
    EXPECT_TRUE(machine->Commands().empty());
  }
  // Only the reference is selected; the shape that receives the command is not. The moves are
  // queued and never run, so every case measures from the same positions.
  layer_->Manager().Select(*reference);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto machine = Machine();
    Command(*shape, *machine, c.id);
    auto* offset = OnlyCommand<kCmdOffset>(*machine);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->Qry_Dx(), c.dx);
    EXPECT_EQ(offset->Qry_Dy(), c.dy);
    EXPECT_EQ(offset->Qry_Label(), Label(c.label));
  }
}

// Mirroring about x = 20 takes 5 to 2 x 20 - 5 = 35, and about y = 15 takes 7 to 2 x 15 - 7 = 23,
// each leaving the other coordinate alone. The centre is that of the whole selection; the shape's
// own centre (5, 5) would give 5 and 3.
TEST_F(ShapeEventsTest, FlipsMirrorAboutTheSelectionCentre) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  kEvtShape* other = Add({20, 30, 40, 20});
  {
    // With nothing selected there is no centre to mirror about, so the command is refused.
    auto machine = Machine();
    EXPECT_EQ(Command(*shape, *machine, 33110), 0);
    EXPECT_TRUE(machine->Commands().empty());
  }
  layer_->Manager().Select(*shape);
  layer_->Manager().Select(*other);
  // Union (0, 30, 40, 0): centre x 20, centre y 15.
  const struct {
    int id;
    SPoint from;
    SPoint to;
    unsigned label;
  } cases[] = {{33110, SPoint(5, 7), SPoint(35, 7), 5543},
               {33112, SPoint(5, 7), SPoint(5, 23), 5542}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto machine = Machine();
    Command(*shape, *machine, c.id);
    auto* transform = OnlyCommand<kCmdTransform>(*machine);
    ASSERT_NE(transform, nullptr);
    SPoint point = c.from;
    // A point is sent through the matrix instead of checking its entries, so the test holds
    // however the mirror is put together.
    transform->Qry_Matrix().Transform(point);
    EXPECT_EQ(point, c.to);
    EXPECT_EQ(transform->Qry_Label(), Label(c.label));
  }
}

// With the shape alone selected the pivot is its own centre (5, 5). Once the second shape joins,
// it is the centre of their union (0, 30, 40, 0), which is (20, 15). The second shape stays
// selected after that, so cases that need the single selection must come before those.
TEST_F(ShapeEventsTest, RotateCommandsTurnAboutTheSelectionWhenItIsLarger) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  kEvtShape* other = Add({20, 30, 40, 20});
  layer_->Manager().Select(*shape);
  const struct {
    int id;
    bool withOther;
    bool enabled;
    double degrees;
    SPoint pivot;
  } cases[] = {
      {33152, false, true, 90, SPoint(5, 5)},   {33149, false, true, -5, SPoint(5, 5)},
      {33156, true, true, 180, SPoint(20, 15)}, {33155, true, true, -90, SPoint(20, 15)},
      {33151, false, false, 0, SPoint()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.withOther) layer_->Manager().Select(*other);
    shape->enabled = c.enabled;
    auto machine = Machine();
    Command(*shape, *machine, c.id);
    if (!c.enabled) {
      EXPECT_TRUE(machine->Commands().empty());
      continue;
    }
    auto* rotate = OnlyCommand<kCmdRotate>(*machine);
    ASSERT_NE(rotate, nullptr);
    // The table gives degrees while the command holds radians, so 90 becomes pi / 2.
    EXPECT_DOUBLE_EQ(rotate->Qry_Angle(), c.degrees * kPi / 180);
    EXPECT_EQ(rotate->Qry_Pivot(), c.pivot);
  }
}

// One nudge gives two commands: one for the shape and one for the partner that is not selected,
// with the same 15 units. The partner that is already selected gets none from this dispatch, which
// keeps it from being moved twice when the selection is handled. Only the nudged shape answers 1
// to the question of turning with its class.
TEST_F(ShapeEventsTest, TurningPartnersMoveWithTheShape) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  kEvtShape* partner = Add({20, 10, 30, 0});
  kEvtShape* selectedPartner = Add({40, 10, 50, 0});
  shape->turns = 1;
  layer_->Manager().Select(*shape);
  layer_->Manager().Select(*selectedPartner);
  auto machine = Machine();
  Key(*shape, *machine, kRight);
  ASSERT_EQ(machine->Commands().size(), 2u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Path(), PathOf(*shape));
  auto* second = dynamic_cast<kCmdOffset*>(machine->Commands()[1].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Qry_Path(), PathOf(*partner));
  EXPECT_EQ(second->Qry_Dx(), 15);
}

TEST_F(ShapeEventsTest, OrderAndPasteCommands) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  {
    auto machine = Machine();
    Command(*shape, *machine, 33280);
    auto* front = OnlyCommand<kCmdBringToFront>(*machine);
    ASSERT_NE(front, nullptr);
    // The cast above also accepts a class derived from the expected one, so this second check
    // makes sure the command is not the one for sending to back.
    EXPECT_EQ(dynamic_cast<kCmdSendToBack*>(front), nullptr);
  }
  {
    auto machine = Machine();
    Command(*shape, *machine, 33281);
    auto* back = OnlyCommand<kCmdSendToBack>(*machine);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Qry_Label(), Label(5556));
  }
  auto pasted = std::make_unique<kEvtShape>(LRect{0, 10, 10, 0});
  auto machine = Machine();
  kEvtShape* raw = pasted.release();  // the command takes it
  // The shape being pasted is in no layer yet. The command keeps this very object, not a copy,
  // which the pointer comparison below confirms.
  Command(*raw, *machine, 57637);
  auto* add = OnlyCommand<kCmdAddShape>(*machine);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Qry_Held(), raw);
  EXPECT_EQ(add->Qry_Label(), Label(5559));
}

// The three ids delete, reorder and rotate an ordinary shape in the other tests, so the refusal
// here comes from the shape being a street part.
TEST_F(ShapeEventsTest, StreetPartsAnswerOnlyTheProperties) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  shape->street = true;
  auto machine = Machine();
  for (int id : {33009, 33280, 33152}) EXPECT_EQ(Command(*shape, *machine, id), 0);
  EXPECT_TRUE(machine->Commands().empty());
}

// Of the two event kinds tried, 5 opens the menu and 1 does nothing, even when the shape has a
// menu. The menu id and the clicked point are left in the context for the window to use, and no
// command is queued for them.
TEST_F(ShapeEventsTest, RightClickShowsTheContextMenu) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  const struct {
    int kind;
    std::uint32_t menu;
    std::uint32_t shown;
  } cases[] = {{5, 2517, 2517}, {5, 0, 0}, {1, 2517, 0}};
  for (const auto& c : cases) {
    // The context is shared by all cases, so an id left by the first would look like a menu shown
    // by the next.
    context_.popupMenu = 0;
    shape->menu = c.menu;
    auto machine = Machine();
    event_mouse click(&context_, c.kind, key_flags::kRightButton, SPoint(7, 3), SPoint());
    kShape::DispatchMouseClick(*shape, click, *machine);
    EXPECT_EQ(context_.popupMenu, c.shown);
    if (c.shown != 0) {
      EXPECT_EQ(context_.popupPoint, SPoint(7, 3));
    }
    // A right click on a shape without a menu opens its style sheet.
    const bool sheet = c.kind == 5 && c.menu == 0;
    ASSERT_EQ(machine->Commands().size(), sheet ? 1u : 0u);
    if (sheet) {
      const auto* style = dynamic_cast<const kCmdEditStyle*>(machine->Commands()[0].get());
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->Qry_PageIds(), (std::vector<unsigned>{1021, 1020, 1022}));
    }
  }
}

// Keys 1 to 3 set the horizontal alignment to 0, 1 and 2, with L doing the same as 1, and keys 4
// to 6 set the vertical one in the same way. Each key must leave the other direction alone.
TEST_F(ShapeEventsTest, ControlDigitsAlignTheText) {
  const struct {
    int key;
    int horz;  // -1: unchanged
    int vert;
  } cases[] = {{'1', 0, -1}, {'L', 0, -1}, {'2', 1, -1}, {'3', 2, -1},
               {'4', -1, 0}, {'5', -1, 1}, {'6', -1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    kEvtShape* shape = Add({0, 10, 10, 0});
    fw::LogFont font;
    // Both alignments start at 7, a value none of these keys sets, so an untouched direction can
    // be told from one set to 0, 1 or 2.
    ksText* text = shape->GetStyle().GetOrAddText(font, 7, 7);
    auto machine = Machine();
    Key(*shape, *machine, c.key, 1, event_keyboard::kControlDown);
    EXPECT_EQ(text->AlignHorz, c.horz < 0 ? 7 : c.horz);
    EXPECT_EQ(text->AlignVert, c.vert < 0 ? 7 : c.vert);
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(5608));
  }
}

// The shapes start without text, so the toggle has to begin from the default font and create the
// node, centred both ways. The expected values of the other font fields are read from that
// default, so the test does not depend on what it is.
TEST_F(ShapeEventsTest, ControlLettersToggleTheEffectiveFont) {
  fw::LogFont plain;
  InitDefaultLogFont(plain);
  const struct {
    int key;
    std::int32_t weight;
    std::uint8_t italic;
    std::uint8_t underline;
  } cases[] = {{'B', 700, plain.italic, plain.underline},
               {'I', plain.weight, 1, plain.underline},
               {'U', plain.weight, plain.italic, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    kEvtShape* shape = Add({0, 10, 10, 0});
    auto machine = Machine();
    Key(*shape, *machine, c.key, 1, event_keyboard::kControlDown);
    const ksText* text = shape->GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font.weight, c.weight);
    EXPECT_EQ(text->Font.italic, c.italic);
    EXPECT_EQ(text->Font.underline, c.underline);
    EXPECT_EQ(text->AlignHorz, 1);
    EXPECT_EQ(text->AlignVert, 1);
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(5527));
  }
}

// Points become twips at 20 to the point, so 12 gives 240, and the result is stored negative.
// TWIPS is negated without scaling and LU is stored as given. A size of -3 points gives -60 and
// not 60, so the sign passed in does not turn a point height positive.
TEST_F(ShapeEventsTest, FontHeightFollowsTheUnitKey) {
  const struct {
    const wchar_t* key;
    std::int32_t number;
    std::int32_t height;
  } cases[] = {{L"PT", 12, -240}, {L"LU", 12, 12}, {L"TWIPS", 12, -12}, {L"PT", -3, -60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    kEvtShape* shape = Add({0, 10, 10, 0});
    auto machine = Machine();
    Attrib(*shape, *machine, L"FONTHEIGHT", c.key, L"", c.number, 0);
    const ksText* text = shape->GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font.height, c.height);
    // Without this bit the height would be stored but not count as the node's own font.
    EXPECT_NE(text->IncludeBits & ksText::kIncludeFont, 0);
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(5527));
  }
}

// The node's own font is thrown away and not edited: the odd weight 900 and the italic are gone
// even after a word that concerns neither. Bold then follows the number, 700 for 1 and 400 for 0,
// so the word sets a state and does not flip it. The lower-case word shows that case does not
// matter.
TEST_F(ShapeEventsTest, ToggleWordsReplaceTheFontWithTheEffectiveOne) {
  // The machine's path names the layer, whose text comes from the drawing.
  const fw::LogFont plain = drawing_->GetStyle().Qry_Text()->Font;
  const struct {
    const wchar_t* word;
    std::int32_t number;
    std::int32_t weight;
    std::uint8_t italic;
  } cases[] = {{L"TOGGLETEXTBOLD", 1, 700, plain.italic},
               {L"TOGGLETEXTBOLD", 0, 400, plain.italic},
               {L"toggletextitalic", 1, plain.weight, 1},
               {L"TOGGLETEXTSMALLCAPS", 1, plain.weight, plain.italic}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    kEvtShape* shape = Add({0, 10, 10, 0});
    fw::LogFont odd;
    odd.weight = 900;
    odd.italic = 1;
    shape->GetStyle().GetOrAddText(odd, 0, 0);
    auto machine = Machine();
    Attrib(*shape, *machine, c.word, L"", L"", c.number, 0);
    const ksText* text = shape->GetStyle().Qry_Text();
    EXPECT_EQ(text->Font.weight, c.weight);
    EXPECT_EQ(text->Font.italic, c.italic);
    EXPECT_EQ(text->Font.height, plain.height);
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(5527));
  }
}

// The first part checks each word alone on a new shape, for its label and path. The second sends
// them all to one shape, to show that the values land in the style and do not overwrite one
// another.
TEST_F(ShapeEventsTest, StyleAttributesChangeTheChainAndQueueTheirLabel) {
  const struct {
    const wchar_t* word;
    std::int32_t first;
    std::int32_t second;
    unsigned label;
  } cases[] = {
      {L"LINECOLOR", 0x123456, 0, 5386},    {L"LINEPATTERN", 0x10003, 0, 5387},
      {L"FILLCOLOR", 0x00FF00, 102, 5168},  {L"FILLPTRNCOLOR", -1, 0, 5169},
      {L"LINEWIDTH", 0x10030, 0, 5533},     {L"TEXTCOLOR", 0x0000FF, 0, 5386},
      {L"TEXTCONSTRAINTS", 0x101, 0, 5610}, {L"SETTEXT", 0, 0, 5532},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    kEvtShape* shape = Add({0, 10, 10, 0});
    auto machine = Machine();
    // Every word gets the same text "Note", but only SETTEXT makes use of it.
    EXPECT_EQ(Attrib(*shape, *machine, c.word, L"", L"Note", c.first, c.second), 1);
    auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), Label(c.label));
    EXPECT_EQ(morph->Qry_Path(), PathOf(*shape));
  }
  kEvtShape* shape = Add({0, 10, 10, 0});
  auto machine = Machine();
  kStyle& style = shape->GetStyle();
  Attrib(*shape, *machine, L"LINECOLOR", L"", L"", 0x123456, 0);
  // Only the lower part of the number counts: 0x10003 gives pattern 3. In the same way the width
  // 0x10030 gives 0x30 and the constraints 0x101 give 1.
  Attrib(*shape, *machine, L"LINEPATTERN", L"", L"", 0x10003, 0);
  // A bitmap pattern, which takes a pattern colour.
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", 0x00FF00, 102);
  // A pattern colour of -1 is stored as white. It comes after the fill colour because that one
  // sets the pattern it belongs to.
  Attrib(*shape, *machine, L"FILLPTRNCOLOR", L"", L"", -1, 0);
  Attrib(*shape, *machine, L"LINEWIDTH", L"", L"", 0x10030, 0);
  Attrib(*shape, *machine, L"TEXTCOLOR", L"", L"", 0x0000FF, 0);
  Attrib(*shape, *machine, L"TEXTCONSTRAINTS", L"", L"", 0x101, 0);
  Attrib(*shape, *machine, L"SETTEXT", L"", L"Note", 0, 0);
  viColor color;
  ASSERT_TRUE(style.Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0x123456);
  std::uint16_t pattern = 0;
  ASSERT_TRUE(style.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 3);
  ASSERT_TRUE(style.Qry_FillColor(color));
  EXPECT_EQ(color.Color, 0x00FF00);
  ASSERT_TRUE(style.Qry_PatternColor(color));
  EXPECT_EQ(color.Color, viColor::kWhite);
  EXPECT_EQ(style.LineWeightLu, 0x30);
  const ksText* text = style.Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextColor, viColor(0x0000FF, 0));
  EXPECT_EQ(text->Constraints, 1);
  EXPECT_EQ(text->TheText, L"Note");
  // The node added for the text takes the default font and centred alignments.
  EXPECT_EQ(text->AlignHorz, 1);
  EXPECT_EQ(text->AlignVert, 1);
}

// A colour of -1 sets the no-fill flag, and any other colour clears it. Once the fill is back,
// property 506 must be empty, or an old fill could return at the next change.
TEST_F(ShapeEventsTest, FillColourOffAndOnAgain) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  shape->SetProperty(506, L"<Fill/>");
  auto machine = Machine();
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", -1, 0);
  EXPECT_NE(shape->GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", 0x0000FF, 1);
  EXPECT_EQ(shape->GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_TRUE(shape->Qry_Property(506).empty());
  EXPECT_EQ(machine->Commands().size(), 2u);
}

// Switching a blend off writes the whole fill as XML into property 506. Switching on with that
// property filled restores the stored fill, then empties it, so it serves once.
TEST_F(ShapeEventsTest, BlendFillSwitchedOffComesBackOnAgain) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  kStyle& style = shape->GetStyle();
  // A blend from red to a white border.
  style.SetFillRgb(0x0000FF, ksFill::kBlendLinear, 0);
  style.Qry_Fill()->ColorAt(ksFill::kKeyBorder) = viColor(0xFFFFFF, 0);
  auto machine = Machine();
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", -1, 0);
  EXPECT_NE(style.FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_NE(shape->Qry_Property(506).find(L"StyleFill"), std::wstring::npos)
      << shape->Qry_Property(506);
  // The blend comes back with its colours and pattern, not the plain fill asked for.
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", 0x00FF00, 1);
  std::uint16_t pattern = 0;
  ASSERT_TRUE(style.Qry_FillPattern(pattern));
  EXPECT_EQ(pattern, ksFill::kBlendLinear);
  EXPECT_EQ(style.Qry_Fill()->ColorAt(ksFill::kKeyBorder).Color, 0xFFFFFF);
  EXPECT_TRUE(shape->Qry_Property(506).empty());
  // A plain fill switched off keeps nothing.
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", 0x00FF00, 1);
  style.SetFillRgb(0x00FF00, 1, 0);
  Attrib(*shape, *machine, L"FILLCOLOR", L"", L"", -1, 0);
  EXPECT_TRUE(shape->Qry_Property(506).empty());
}

// The cases run in order on one shape: first the flag and the text it already has, which queue
// nothing, then a real change of each. The last clears the flag, so the shape ends with none.
TEST_F(ShapeEventsTest, PropertyAndFlagCommandsActOnlyOnAChange) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  shape->SetFlags(0x10);
  shape->SetProperty(17, L"Pump");
  const struct {
    const wchar_t* word;
    std::int32_t first;
    std::int32_t second;
    const wchar_t* value;
    bool queued;
  } cases[] = {
      {L"SETFLAG", 0x0010 << 16 | 1, 1, L"", false},
      {L"SETPROPERTY", 17, 0, L"Pump", false},
      {L"SETPROPERTY", 17, 0, L"Valve", true},
      {L"SETFLAG", 0x0010 << 16 | 1, 0, L"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto machine = Machine();
    Attrib(*shape, *machine, c.word, L"", c.value, c.first, c.second);
    EXPECT_EQ(machine->Commands().size(), c.queued ? 1u : 0u);
    if (c.queued) {
      EXPECT_EQ(machine->Commands()[0]->Qry_Label(), Label(5539));
    }
  }
  EXPECT_EQ(shape->Qry_Property(17), L"Valve");
  EXPECT_EQ(shape->GetFlags(), 0u);
}

// A word that is not known must be recognised before anything is prepared. The empty style chain
// shows that no node was added on the way, and the same goes for an unknown command id and an
// unknown key.
TEST_F(ShapeEventsTest, UnknownWordsTakeNoSnapshot) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  auto machine = Machine();
  EXPECT_EQ(Attrib(*shape, *machine, L"LINECOLOUR", L"", L"", 1, 0), 0);
  EXPECT_EQ(Command(*shape, *machine, 12345), 0);
  EXPECT_EQ(Key(*shape, *machine, 'Q'), 0);
  EXPECT_TRUE(machine->Commands().empty());
  EXPECT_EQ(shape->GetStyle().Next, nullptr);
}

// Both changes are already made when they are queued, and running must leave them as they are. A
// single undo then takes back both commands of the run.
TEST_F(ShapeEventsTest, AttributeChangesUndoToTheSnapshot) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  auto machine = Machine();
  Attrib(*shape, *machine, L"SETTEXT", L"", L"Pump", 0, 0);
  Attrib(*shape, *machine, L"SETPROPERTY", L"", L"Main", 17, 0);
  ASSERT_EQ(machine->Run(context_), 1);
  EXPECT_EQ(shape->Qry_Text(), L"Pump");
  machine->Undo(context_);
  EXPECT_EQ(shape->Qry_Text(), L"");
  EXPECT_TRUE(shape->Qry_Property(17).empty());
}

// The ids 7 and 8 belong to no shape in the drawing; the dispatcher only puts them on the path
// without looking them up. Each one must come off again, so the machine ends at the layer where it
// started.
TEST_F(ShapeEventsTest, DispatchingAPathPushesAndPopsEveryId) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  auto machine = Machine();
  event_shapeAttrib event(&context_, L"SETTEXT", L"", L"x", L"", 0, 0, nullptr);
  kShape::DispatchAttrib(*shape, {7, 8, shape->Qry_Id()}, event, *machine);
  auto* morph = OnlyCommand<kCmdMorphShape>(*machine);
  ASSERT_NE(morph, nullptr);
  EXPECT_EQ(morph->Qry_Path(), (ShapeIdPath{layer_->Qry_Id(), 7, 8, shape->Qry_Id()}));
  EXPECT_EQ(machine->Qry_Path(), ShapeIdPath{layer_->Qry_Id()});
}

TEST_F(ShapeEventsTest, SelectionNoticeNeverDetachesAMember) {
  kEvtShape* shape = Add({0, 10, 10, 0});
  kEvtShape* other = Add({20, 10, 30, 0});
  drawing_->SetActiveLayerId(layer_->Qry_Id());
  layer_->Manager().Select(*other);
  // The home layer is set to an id that is not the layer's, while the layer is active and another
  // member is selected. Even then the notice must not take the shape out of its layer, so both
  // members are still counted.
  shape->SetHomeLayerId(shape->Qry_Id());
  kEvent event(&context_);
  shape->Ntfy_selected(event);
  EXPECT_EQ(layer_->Manager().GetCount(), 2u);
}

}  // namespace
}  // namespace model_shape_shape_events_test
