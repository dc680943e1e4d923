// The figure wrapper's commands: dimension, style and snap commands, property and fill-profile
// edits, the context menu, the menu commands, the drawing cursor and placing by drag, each
// checked through what it queues and what its undo gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Text.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapePropertyNames.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/xml/StyleFillDocument.h"
#include "settings/Globals.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

#include "../figure/FigureTestTools.h"
#include "ShapeEditorFixture.h"

namespace model_shape_cf_wrap_edit_test {
namespace {

constexpr double kPi = 3.141592653589793;
// Dimension values count the line weight, so the tables ask for the wanted figure size plus this:
// 400 + 10 = 410 must leave a box 400 wide.
constexpr std::int32_t kLineWeight = 10;

// The angle is given in degrees for readable tables and turned into radians here, so 30 becomes
// about 0.5236.
std::unique_ptr<closedFigure> Rect(std::int32_t w, std::int32_t h, double degrees = 0.0) {
  return std::make_unique<cfRect>(SPoint(0, 0), w, h, degrees * kPi / 180.0);
}

// The centre line runs 1000 units along the x axis, and the argument is the band across it, read
// back through BandWidth().
std::unique_ptr<closedFigure> Crosswalk(std::int32_t width) {
  return std::make_unique<cfCrossWalk>(olLn(SPoint(-500, 0), SPoint(500, 0)), width);
}

// The square of corners (0, 0), (1000, 0), (1000, 1000), (0, 1000).
std::unique_ptr<cfPolyg> Square() {
  // The corner order fixes the edge numbers: segment 0 runs from (0, 0) to (1000, 0), so its
  // mid-point handle is (500, 0) and the vertex at its end is (1000, 0). The menu, split and merge
  // tests click on these points.
  return std::make_unique<cfPolyg>(
      Quad{SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)});
}

// Shared fixture. A test adds a shape with AddWrap, takes its state, sends one event through
// Attrib, Command or Edit, and then checks the changed shape and the commands left in the machine.
// The state has to be taken before the event, because dispatching already changes the shape and
// does not wait for the machine to run.
class CfWrapEditTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  CfWrapEditTest() : ShapeEditorTest(10, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterModelClasses();
    // Install hands back the services that were active before; they are kept so that TearDown can
    // put them back and the recorder does not stay installed for later tests.
    previous_ = EditorServices::Install(services_);
  }
  // Undoes SetUp in reverse: the former services return first, then the base fixture is taken
  // down.
  void TearDown() override {
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }

  // The layer takes ownership in AddShape, so the returned pointer is a plain view that must not
  // be deleted. It is read from the unique_ptr before the move, which leaves that pointer empty.
  kCfWrap* AddWrap(std::unique_ptr<closedFigure> figure, std::int32_t lineWeight = kLineWeight) {
    auto shape = std::make_unique<kCfWrap>(std::move(figure));
    kCfWrap* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    // A visible line of the weight (after the layer gave its attributes): dimension texts
    // count it.
    raw->GetStyle().LineWeightLu = static_cast<std::uint16_t>(lineWeight);
    // The complement is computed as an int, so it is cast back to the width of the flag byte; the
    // other flag bits stay as they are.
    raw->GetStyle().FlagBits &= static_cast<std::uint8_t>(~kStyle::kFlagNoLine);
    return raw;
  }

  // Sends an attribute event whose id list holds just this shape. The fixed text "label" is what
  // SetDimension is later expected to give its command as undo label.
  int Attrib(kCfWrap& shape, kCmdMachine& machine, const wchar_t* word, const wchar_t* key,
             std::int32_t number) {
    event_shapeAttrib event(&context_, word, L"", key, L"label", number, 0, nullptr);
    return kShape::DispatchAttrib(shape, {shape.Qry_Id()}, event, machine);
  }

  // The point matters for polygon commands: split and merge look for a handle at this position and
  // do nothing when there is none.
  int Command(kCfWrap& shape, kCmdMachine& machine, int id, const SPoint& point) {
    event_cmd event(&context_, id);
    event.point = point;
    return kShape::DispatchEvent(shape, event, machine);
  }

  // Packs the edit as three texts in fixed slots: the command word, the property name and the
  // value. The defaults form a valid edit, so a test overrides the word or the event kind just to
  // show that the edit is then ignored.
  int Edit(kCfWrap& shape, kCmdMachine& machine, const wchar_t* name, const std::wstring& value,
           const wchar_t* word = L"SETPROPERTY", int kind = event_OLEDrag::kDrop) {
    event_OLEDrag event(&context_, kind, SPoint());
    event.texts[0] = word;
    event.texts[1] = name;
    event.texts[2] = value;
    return kShape::DispatchEdit(shape, event, machine);
  }

  // Runs the machine's one command and undoes it; the state taken by capture must come back.
  template <typename Capture>
  void ExpectUndoRestores(kCfWrap& shape, kCmdMachine& machine, const GlobalBlock& before,
                          Capture capture) {
    // An ASSERT in a helper leaves the helper alone, so the calling test carries on after a
    // failure here.
    ASSERT_EQ(machine.Commands().size(), 1u);
    // The change is already in the shape when the command is run, so Run must succeed on the
    // changed shape and Undo must still lead back to the state from before the dispatch.
    ASSERT_EQ(machine.Run(context_), 1);
    machine.Undo(context_);
    const auto after = capture(shape);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(*after, before);
  }

  // State takes what CaptureState records and serves the figure changes. Whole serializes the
  // shape and serves the tests on wrap flags, properties and fills, and those that must prove
  // nothing changed at all.
  static std::unique_ptr<GlobalBlock> State(kShape& shape) { return kShape::CaptureState(shape); }
  static std::unique_ptr<GlobalBlock> Whole(kShape& shape) {
    return kShape::SerializeToMemory(shape);
  }

  // Shared between the fixture and the installed services, so a test can read what the code under
  // test put on the clipboard.
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

// ---- "SETDIMENSION" ----

struct SizeCase {
  const char* name;
  // A plain function pointer, so each case builds a fresh figure that AddWrap can take over.
  // Captureless lambdas convert to it only if their return type matches exactly, which is why the
  // cfSq and cfCirc cases name the base class unique_ptr.
  std::unique_ptr<closedFigure> (*figure)();
  const wchar_t* key;
  std::int32_t value;  // with the line weight
  std::int32_t width;  // oriented box afterwards
  std::int32_t height;
  double degrees;
};

// Width and height change one side of a rectangle, while a square or circle scales both. For the
// circle the whole line weight comes off the radius: 160 - 10 = 150, which gives a box of 300 by
// 300. The mixed-case word here and the capitals in other tests show that attribute words match
// without regard to case.
TEST_F(CfWrapEditTest, SetDimensionResizesAlongTheFiguresOwnAxes) {
  const SizeCase cases[] = {
      {"rect width", [] { return Rect(200, 100); }, L"_width_", 400 + kLineWeight, 400, 100, 0},
      {"rect height", [] { return Rect(200, 100); }, L"_height_", 300 + kLineWeight, 200, 300, 0},
      {"square scales both",
       [] { return std::unique_ptr<closedFigure>(new cfSq(SPoint(0, 0), 100, 0)); }, L"_width_",
       200 + kLineWeight, 200, 200, 0},
      {"circle scales both",
       [] { return std::unique_ptr<closedFigure>(new cfCirc(SPoint(0, 0), 50)); }, L"_radius_",
       150 + kLineWeight, 300, 300, 0},
      {"rect turned 30 degrees", [] { return Rect(200, 100, 30); }, L"_width_", 400 + kLineWeight,
       400, 100, 30},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(c.figure());
    // Resizing must keep the centre, so it is noted before the event and compared with one unit of
    // tolerance for rounding.
    const SPoint centre = shape->Qry_Center();
    const auto before = State(*shape);
    auto machine = Machine();
    EXPECT_EQ(Attrib(*shape, *machine, L"SetDimension", c.key, c.value), 1);
    // The oriented box is measured along the figure's own axes. An upright box around the
    // rectangle turned by 30 degrees would be larger than 400 by 100.
    const auto box = shape->Figure()->Qry_OrientedRect();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Qry_Width(), c.width, 2);
    EXPECT_NEAR(box->Qry_Height(), c.height, 2);
    // remainder() brings the difference into the range from -pi to pi, so two angles a full turn
    // apart count as equal.
    EXPECT_NEAR(std::remainder(box->Qry_Rotation() - c.degrees * kPi / 180.0, 2 * kPi), 0.0, 1e-5);
    EXPECT_NEAR(shape->Qry_Center().x, centre.x, 1);
    EXPECT_NEAR(shape->Qry_Center().y, centre.y, 1);
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_NE(dynamic_cast<kCmdMorphPosition*>(machine->Commands()[0].get()), nullptr);
    // The label comes from the event that Attrib built, not from a text of the command's own.
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"label");
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// After the line weight is taken off, the width is held between a floor and 11430000. The floor is
// the larger of divisor / 24 and 4: 1000 / 24 gives 41, while 50 / 24 gives 2 and is raised to 4.
// A request of 2 is below the line weight, so it lands on the floor. Asking for the present width
// queues nothing, though the event still counts as handled.
TEST_F(CfWrapEditTest, SetDimensionClampsToTheScaleMinimumAndSkipsTheSameSize) {
  struct Case {
    const char* name;
    std::int16_t divisor;
    std::int32_t value;
    std::int32_t width;  // 0: nothing queued
  } cases[] = {
      {"same width as now", 100, 200 + kLineWeight, 0},
      {"raised to divisor / 24", 1000, 2, 41},
      {"never below 4", 50, 2, 4},
      {"capped at the largest size", 100, 20000000 + kLineWeight, 11430000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lower limit depends on the divisor of the current scale, so the scale is set before the
    // dimension is sent.
    sdc_->scale = kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, c.divisor);
    kCfWrap* shape = AddWrap(Rect(200, 100));
    auto machine = Machine();
    EXPECT_EQ(Attrib(*shape, *machine, L"SETDIMENSION", L"_width_", c.value), 1);
    if (c.width == 0) {
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_EQ(shape->Figure()->Qry_Width(), 200);
    } else {
      EXPECT_EQ(machine->Commands().size(), 1u);
      EXPECT_NEAR(shape->Figure()->Qry_Width(), c.width, 1);
    }
  }
}

// A crosswalk has its own floor of 100 for the band: 60 - 10 = 50 is raised to 100, while 310 - 10
// = 300 passes unchanged.
TEST_F(CfWrapEditTest, SetDimensionOnACrosswalkKeepsAtLeastOneFoot) {
  struct Case {
    const char* name;
    const wchar_t* key;
    std::int32_t value;
    std::int32_t width;
  } cases[] = {
      {"narrower than a foot", L"_width_", 50 + kLineWeight, 100},
      {"wider than a foot", L"_width_", 300 + kLineWeight, 300},
      // A crosswalk's dimension text has no height: its present value reads as 0.
      {"height changes nothing", L"_height_", 900, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(Crosswalk(200));
    const auto before = State(*shape);
    auto machine = Machine();
    Attrib(*shape, *machine, L"SETDIMENSION", c.key, c.value);
    const auto* crosswalk = dynamic_cast<const cfCrossWalk*>(shape->Figure());
    ASSERT_NE(crosswalk, nullptr);
    EXPECT_EQ(crosswalk->BandWidth(), c.width);
    // Comparing through a string view compares the characters; two wchar_t pointers compared
    // directly would compare addresses.
    if (c.key == std::wstring_view(L"_height_")) {
      EXPECT_TRUE(machine->Commands().empty());
      // Nothing was queued for a height, so the undo check, which insists on exactly one command,
      // has to be skipped.
      continue;
    }
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// The corner radius is used as given, without taking off the line weight: 30 stays 30. Its upper
// limit is half the short side, so 10000 on a 200 by 100 rectangle becomes 50, and 0 turns a
// rounded rectangle into a plain one. An ellipse keeps its class, yet a command is still queued
// for it.
TEST_F(CfWrapEditTest, CornerRadiusSwitchesBetweenPlainAndRoundedRectangles) {
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> (*figure)();
    std::int32_t value;
    const char* className;
    std::int32_t radius;  // -1: not a rounded rectangle
  } cases[] = {
      {"0 makes a rounded one plain",
       [] { return std::unique_ptr<closedFigure>(new cfRndRect(SPoint(0, 0), 200, 100, 20, 0)); },
       0, "cfRect", -1},
      {"10000 clamps to half the short side", [] { return Rect(200, 100); }, 10000, "cfRndRect",
       50},
      {"a rounded one takes the radius",
       [] { return std::unique_ptr<closedFigure>(new cfRndRect(SPoint(0, 0), 200, 100, 20, 0)); },
       30, "cfRndRect", 30},
      {"an ellipse stays",
       [] {
         return std::unique_ptr<closedFigure>(new cfEllip(kRect(SPoint(0, 0), 200, 100, 0.0)));
       },
       30, "cfEllip", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(c.figure());
    const auto before = State(*shape);
    auto machine = Machine();
    EXPECT_EQ(Attrib(*shape, *machine, L"SETDIMENSION", L"_rcorner_", c.value), 1);
    // The exact class name is compared because a dynamic_cast would also accept a derived class.
    EXPECT_STREQ(shape->Figure()->GetRuntimeClass()->name, c.className);
    if (c.radius >= 0) {
      const auto* rounded = dynamic_cast<const cfRndRect*>(shape->Figure());
      ASSERT_NE(rounded, nullptr);
      EXPECT_EQ(rounded->Qry_CornerRadius(), c.radius);
    }
    EXPECT_EQ(shape->Figure()->Qry_Width(), 200);
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// Whole turns drop out: 370 leaves 10, 720 leaves 0, and -30 keeps its sign. Unlike a width equal
// to the present one, 720 on an unturned rectangle still queues a command, which the undo check
// requires.
TEST_F(CfWrapEditTest, RotationTakesTheValueModulo360) {
  const struct {
    std::int32_t value;
    double degrees;
  } cases[] = {{370, 10}, {-30, -30}, {720, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    kCfWrap* shape = AddWrap(Rect(200, 100));
    const auto before = State(*shape);
    auto machine = Machine();
    EXPECT_EQ(Attrib(*shape, *machine, L"SETDIMENSION", L"_rotation_", c.value), 1);
    EXPECT_NEAR(std::remainder(shape->Figure()->Qry_Rotation() - c.degrees * kPi / 180.0, 2 * kPi),
                0.0, 1e-7);
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// The word is recognised, so the answer is 1 even though the key is not known and the shape stays
// as it was.
TEST_F(CfWrapEditTest, UnknownDimensionKeyQueuesNothing) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  auto machine = Machine();
  EXPECT_EQ(Attrib(*shape, *machine, L"SETDIMENSION", L"_area_", 5), 1);
  EXPECT_TRUE(machine->Commands().empty());
  EXPECT_EQ(shape->Figure()->Qry_Width(), 200);
}

// ---- "STYLENEXT" and "SNAP2ST" ----

TEST_F(CfWrapEditTest, StyleNextStepsACrosswalksStyleOnly) {
  kCfWrap* crosswalk = AddWrap(Crosswalk(200));
  // One crosswalk is stepped through its four styles and wraps from 3 to 0. Each step gets a new
  // machine, so exactly one command is expected every time, and the step shows in the figure
  // without the machine being run.
  for (int expected : {1, 2, 3, 0}) {
    auto machine = Machine();
    EXPECT_EQ(Attrib(*crosswalk, *machine, L"stylenext", L"", 0), 1);
    EXPECT_EQ(dynamic_cast<const cfCrossWalk*>(crosswalk->Figure())->Style(), expected);
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#6150");
  }
  // The loop ended on style 0, so this fifth step leads to style 1 and the undo has to bring back
  // 0.
  const auto before = State(*crosswalk);
  auto machine = Machine();
  Attrib(*crosswalk, *machine, L"STYLENEXT", L"", 0);
  ExpectUndoRestores(*crosswalk, *machine, *before, State);

  kCfWrap* rect = AddWrap(Rect(200, 100));
  auto other = Machine();
  // For a figure that is no crosswalk the word itself is not handled, hence 0 here, in contrast to
  // the 1 given for an unknown dimension key.
  EXPECT_EQ(Attrib(*rect, *other, L"STYLENEXT", L"", 0), 0);
  EXPECT_TRUE(other->Commands().empty());
}

TEST_F(CfWrapEditTest, SnapToStreetSetsAndClearsTheFlag) {
  kCfWrap* crosswalk = AddWrap(Crosswalk(200));
  // The second round needs the flag set by the first, so the two values cannot be swapped without
  // losing the check that the flag is really cleared.
  for (const auto& [value, flag] : {std::pair{1, kCfWrap::kFlagSnapToStreet}, std::pair{0, 0u}}) {
    SCOPED_TRACE(value);
    const auto before = Whole(*crosswalk);
    auto machine = Machine();
    EXPECT_EQ(Attrib(*crosswalk, *machine, L"SNAP2ST", L"", value), 1);
    EXPECT_EQ(crosswalk->WrapFlags() & kCfWrap::kFlagSnapToStreet, flag);
    ASSERT_EQ(machine->Commands().size(), 1u);
    // The flag belongs to the wrapper and not to the figure's position, so the command is a
    // kCmdMorphShape where dimensions use kCmdMorphPosition.
    EXPECT_NE(dynamic_cast<kCmdMorphShape*>(machine->Commands()[0].get()), nullptr);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5562");
    ExpectUndoRestores(*crosswalk, *machine, *before, Whole);
    // The undo check has just taken the change back, so the command is sent once more to keep it.
    // Without this the round with value 0 would start from a flag that is already clear. The
    // temporary machine lives until the end of the statement.
    Attrib(*crosswalk, *Machine(), L"SNAP2ST", L"", value);
  }
  kCfWrap* rect = AddWrap(Rect(200, 100));
  auto machine = Machine();
  EXPECT_EQ(Attrib(*rect, *machine, L"SNAP2ST", L"", 1), 0);
  EXPECT_EQ(rect->WrapFlags(), 0u);
  EXPECT_TRUE(machine->Commands().empty());
}

TEST_F(CfWrapEditTest, OtherAttributeCommandsReachTheShapeBase) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  auto machine = Machine();
  // The wrapper passes words it does not handle on to the base class, which sets the weight to 25
  // in place of the 10 from AddWrap.
  EXPECT_EQ(Attrib(*shape, *machine, L"LINEWIDTH", L"", 25), 1);
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(shape->GetStyle().LineWeightLu, 25);
}

// ---- Conversions ----

TEST_F(CfWrapEditTest, ConversionsReplaceTheFigure) {
  struct Case {
    const char* name;
    int command;
    std::unique_ptr<closedFigure> (*figure)();
    const char* className;  // null: nothing queued
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      {"circle", 33241, [] { return Rect(200, 100); }, "cfEllip", 150, 150},
      {"ellipse", 33242, [] { return Rect(200, 100); }, "cfEllip", 200, 100},
      {"rectangle", 33246,
       [] {
         return std::unique_ptr<closedFigure>(new cfEllip(kRect(SPoint(0, 0), 200, 100, 0.0)));
       },
       "cfRect", 200, 100},
      {"square", 33247, [] { return Rect(200, 100); }, "cfSq", 150, 150},
      {"closed shape", 40097, [] { return Rect(200, 100); }, "cfPolyg", 200, 100},
      {"closed shape of an ellipse", 40097,
       [] {
         return std::unique_ptr<closedFigure>(new cfEllip(kRect(SPoint(0, 0), 200, 100, 0.0)));
       },
       nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(c.figure());
    const std::string oldClass = shape->Figure()->GetRuntimeClass()->name;
    const auto before = State(*shape);
    auto machine = Machine();
    const int answer = Command(*shape, *machine, c.command, SPoint(0, 0));
    if (c.className == nullptr) {
      EXPECT_EQ(answer, 0);
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_EQ(shape->Figure()->GetRuntimeClass()->name, oldClass);
      continue;
    }
    EXPECT_EQ(answer, 1);
    EXPECT_STREQ(shape->Figure()->GetRuntimeClass()->name, c.className);
    const auto box = shape->Figure()->Qry_OrientedRect();
    EXPECT_NEAR(box->Qry_Width(), c.width, 1);
    EXPECT_NEAR(box->Qry_Height(), c.height, 1);
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5535");
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// The double click queues just the text dialog command. The machine is not run, so no dialog
// opens, and the shape must be unchanged up to this point.
TEST_F(CfWrapEditTest, ADoubleClickQueuesTheTextDialog) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  const auto before = Whole(*shape);
  auto machine = Machine();
  event_mouse click(&context_, 3, 0, SPoint(0, 0), SPoint(0, 0));
  EXPECT_EQ(kShape::DispatchMouseClick(*shape, click, *machine), 1);
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_NE(dynamic_cast<const kCmdEditText*>(machine->Commands()[0].get()), nullptr);
  EXPECT_TRUE(machine->Commands()[0]->Qry_HasLabel(7114, L""));
  EXPECT_EQ(*Whole(*shape), *before);
}

TEST_F(CfWrapEditTest, CommandsThatWaitForOtherShapesQueueNothing) {
  struct Case {
    const char* name;
    int command;
    bool polygon;
  } cases[] = {
      {"open", 33142, true},
      {"structure", 33249, true},
      {"ungroup", 33356, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = c.polygon ? AddWrap(Square()) : AddWrap(Rect(200, 100));
    const auto before = Whole(*shape);
    auto machine = Machine();
    // The point is the mid-point of the first edge of Square(), the place where the context menu
    // offers command 33142, so the lack of an effect there is not due to a missed handle.
    EXPECT_EQ(Command(*shape, *machine, c.command, SPoint(500, 0)), 0);
    EXPECT_TRUE(machine->Commands().empty());
    // Deferred work is checked too, since an empty command list alone would not show that nothing
    // was put off until later.
    EXPECT_TRUE(machine->Deferred().empty());
    EXPECT_EQ(*Whole(*shape), *before);
  }
}

TEST_F(CfWrapEditTest, PropertiesQueueTheShapeSheetWithTheLinePageFirst) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  const auto before = Whole(*shape);
  auto machine = Machine();
  // The command answers 1 and leaves the sheet waiting in the machine; as it is never run, the
  // title, pages and label can be read without opening anything.
  EXPECT_EQ(Command(*shape, *machine, 33350, SPoint(500, 0)), 1);
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* sheet = dynamic_cast<const kCmdEditShape*>(machine->Commands()[0].get());
  ASSERT_NE(sheet, nullptr);
  // No string table here: texts show as their ids, "Shape Properties" and the command's own
  // "Edit Shape.".
  EXPECT_EQ(sheet->Qry_Title(), L"#5813");
  // The comparison covers the order of the pages as well as their ids, and 1021 has to come first.
  EXPECT_EQ(sheet->Qry_PageIds(), (std::vector<unsigned>{1021, 1020, 1022}));
  EXPECT_EQ(sheet->Qry_Label(), L"#7111");
  EXPECT_EQ(*Whole(*shape), *before);
}

// ---- Polygons: menu items and segment commands ----

TEST_F(CfWrapEditTest, PolygonMenuItemsFollowTheHandleUnderTheClick) {
  using Item = kCfWrap::MenuAddition;
  struct Case {
    const char* name;
    bool twoEdges;
    SPoint click;
    std::vector<Item> items;
  } cases[] = {
      {"vertex", false, SPoint(1000, 0), {{33140, 5427, true}, {33141, 5426, true}}},
      {"mid-point", false, SPoint(500, 0), {{33143, 5425, true}, {33142, 5424, false}}},
      {"vertex of two edges", true, SPoint(0, 0), {{33140, 5427, true}}},
      {"no handle there", false, SPoint(500, 500), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<closedFigure> figure;
    // Two straight edges, out to (1000, 0) and back to (0, 0), make the smallest closed polygon
    // used here.
    if (c.twoEdges) {
      cfPolyg::Segments edges;
      edges.push_back(
          std::make_unique<olArc>(figure_test::Straight(SPoint(0, 0), SPoint(1000, 0))));
      edges.push_back(
          std::make_unique<olArc>(figure_test::Straight(SPoint(1000, 0), SPoint(0, 0))));
      figure = std::make_unique<cfPolyg>(std::move(edges));
    } else {
      figure = Square();
    }
    kCfWrap* shape = AddWrap(std::move(figure));
    SPoint openAt;
    const auto items = shape->Qry_ContextMenuAdditions(c.click, sdc_.get(), openAt);
    // The counts must agree before the loop, because it indexes both lists by the size of one of
    // them.
    ASSERT_EQ(items.size(), c.items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].commandId, c.items[i].commandId);
      EXPECT_EQ(items[i].stringId, c.items[i].stringId);
      EXPECT_EQ(items[i].separatorBefore, c.items[i].separatorBefore);
    }
    // The opening point is filled in for every case, even when no item is added.
    EXPECT_EQ(openAt, c.click);
  }
}

// The same additions are checked twice: first by asking the shape directly, then through a real
// right-button release, which must pass them to the context with the menu id and the click point.
TEST_F(CfWrapEditTest, RightClickOpensTheMenuWithUngroupForRectangles) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  SPoint openAt;
  const auto items = shape->Qry_ContextMenuAdditions(SPoint(5, 5), sdc_.get(), openAt);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].commandId, 33356u);
  EXPECT_EQ(items[0].stringId, 5554u);

  auto machine = Machine();
  event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(5, 5), SPoint(5, 5));
  EXPECT_EQ(kShape::DispatchMouseClick(*shape, click, *machine), 1);
  EXPECT_EQ(context_.popupMenu, shape->Qry_ContextMenuId());
  EXPECT_EQ(context_.popupPoint, SPoint(5, 5));
  ASSERT_EQ(context_.popupItems.size(), 1u);
  EXPECT_EQ(context_.popupItems[0].commandId, 33356u);
  EXPECT_TRUE(context_.popupItems[0].separatorBefore);
  // Opening the menu changes nothing by itself, so the machine stays empty until an item is
  // chosen.
  EXPECT_TRUE(machine->Commands().empty());
}

// A split adds one edge (4 becomes 5) and a merge removes one (4 becomes 3). Both need the point
// to lie on the right kind of handle: (400, 0) is on the first edge but is not its mid-point, so
// the square keeps its four edges.
TEST_F(CfWrapEditTest, SplitAndMergeChangeTheEdgesAndUndoBack) {
  struct Case {
    const char* name;
    int command;
    SPoint point;
    int edges;  // afterwards; 4: nothing queued
    const wchar_t* label;
  } cases[] = {
      {"split at a mid-point", 33143, SPoint(500, 0), 5, L"#6200"},
      {"split away from a mid-point", 33143, SPoint(400, 0), 4, nullptr},
      {"merge at a vertex", 33141, SPoint(1000, 0), 3, L"#6201"},
      {"merge away from a vertex", 33141, SPoint(900, 0), 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(Square());
    const auto before = State(*shape);
    auto machine = Machine();
    Command(*shape, *machine, c.command, c.point);
    const auto* polygon = dynamic_cast<const cfPolyg*>(shape->Figure());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Qry_SegmentCount(), c.edges);
    if (c.label == nullptr) {
      EXPECT_TRUE(machine->Commands().empty());
      continue;
    }
    // The split edge 0 must become two joined edges, (0, 0) to (500, 0) and (500, 0) to (1000, 0),
    // with no gap between them.
    if (c.command == 33143) {
      EXPECT_EQ(polygon->Qry_Segment(0).Qry_EndPoint(), c.point);
      EXPECT_EQ(polygon->Qry_Segment(1).Qry_StartPoint(), c.point);
      EXPECT_EQ(polygon->Qry_Segment(1).Qry_EndPoint(), SPoint(1000, 0));
    }
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), c.label);
    ExpectUndoRestores(*shape, *machine, *before, State);
  }
}

// ---- "SETPROPERTY" edits ----

TEST_F(CfWrapEditTest, SetPropertyFindsTheNameWithoutCase) {
  // An edit addresses a property by name while the shape is read by id, so the id is looked up
  // first.
  const ShapePropertyName* entry = ShapePropertyNames::FindByName(L"Name");
  ASSERT_NE(entry, nullptr);
  kCfWrap* shape = AddWrap(Rect(200, 100));
  const auto before = Whole(*shape);
  auto machine = Machine();
  EXPECT_EQ(Edit(*shape, *machine, L"nAmE", L"Door"), 1);
  EXPECT_EQ(shape->Qry_Property(entry->id), L"Door");
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5539");
  ExpectUndoRestores(*shape, *machine, *before, Whole);

  auto other = Machine();
  // An unknown name answers 0, unlike an unknown dimension key, which answers 1.
  EXPECT_EQ(Edit(*shape, *other, L"NoSuchProperty", L"x"), 0);
  // The word is compared with regard to case, and only a drop counts.
  EXPECT_EQ(Edit(*shape, *other, L"Name", L"x", L"setproperty"), 0);
  EXPECT_EQ(Edit(*shape, *other, L"Name", L"x", L"SETPROPERTY", event_OLEDrag::kDragOver), 0);
  EXPECT_TRUE(other->Commands().empty());
}

// Adds a temporary data folder with profile files. A profile is named without folder or extension:
// "Blue" stands for System/SymbDev/Blue.xml under the data folder.
class FillProfileTest : public CfWrapEditTest {
 protected:
  void SetUp() override {
    CfWrapEditTest::SetUp();
    globals_ = std::make_unique<kGlobals>();
    globals_->dataFolder = tree_.Path("data");
    kStyle style;
    style.SetFillRgb(0x123456, 1, 0);
    // The same text serves as the content of the file and as the expected result, so a loaded fill
    // is right when writing it out again gives this text.
    profileText_ = WriteStyleFillText(*style.Qry_Fill());
    tree_.WriteFile("data/System/SymbDev/Blue.xml", fw::WideToUtf8(profileText_));
    // Files a name that leaves the profile folder would reach.
    tree_.WriteFile("data/system/x.xml", fw::WideToUtf8(profileText_));
    tree_.WriteFile("data/System/SymbDev/sub/x.xml", fw::WideToUtf8(profileText_));
    // Profiles that parse but hold no fill.
    tree_.WriteFile("data/System/SymbDev/Other.xml", "<StyleLine><Version>1</Version></StyleLine>");
    tree_.WriteFile("data/System/SymbDev/Broken.xml", "<StyleFill><Pattern>");
  }
  void TearDown() override {
    // The globals point at the temporary folder, so they go before the base fixture is taken down.
    globals_.reset();
    CfWrapEditTest::TearDown();
  }

  test::TempTree tree_;
  std::unique_ptr<kGlobals> globals_;
  std::wstring profileText_;
};

TEST_F(FillProfileTest, AProfileFileBecomesTheFill) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  const auto before = Whole(*shape);
  auto machine = Machine();
  EXPECT_EQ(Edit(*shape, *machine, L"fillprofile", L"Blue"), 1);
  ksFill* fill = shape->GetStyle().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  // The fills are compared by their written text, which covers the whole profile and not just its
  // colour.
  EXPECT_EQ(WriteStyleFillText(*fill), profileText_);
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5539");
  ExpectUndoRestores(*shape, *machine, *before, Whole);
}

// The names fail for different reasons: some hold a separator, a drive prefix or just dots, one is
// empty, and the last three are plain names whose file is absent, holds another kind of style or
// is cut short. In each case the answer is 0 and the shape, its old fill included, stays
// untouched.
TEST_F(FillProfileTest, NamesThatAreNotBareFileNamesAndFilesWithoutAFillLoadNothing) {
  for (const wchar_t* name : {L"..\\x", L"../x", L"sub/x", L"sub\\x", L"C:x", L"/x", L"..", L"",
                              L"Missing", L"Other", L"Broken"}) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    kCfWrap* shape = AddWrap(Rect(200, 100));
    const auto before = Whole(*shape);
    auto machine = Machine();
    EXPECT_EQ(Edit(*shape, *machine, L"FillProfile", name), 0);
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(*Whole(*shape), *before);
  }
}

TEST_F(CfWrapEditTest, ShapeFillGetPutsTheFillOnTheClipboard) {
  kCfWrap* shape = AddWrap(Rect(200, 100));
  auto machine = Machine();
  // Any fill the shape already has is removed first, to show that without one the edit answers 0
  // and leaves the clipboard alone.
  shape->GetStyle().RemoveNodeOfClass(ksFill::StaticClass());
  EXPECT_EQ(Edit(*shape, *machine, L"ShapeFillGet", L""), 0);
  EXPECT_TRUE(services_->clipboard.empty());

  shape->GetStyle().SetFillRgb(0x00FF00, 1, 0);
  EXPECT_EQ(Edit(*shape, *machine, L"shapefillget", L""), 1);
  ASSERT_EQ(services_->clipboard.size(), 1u);
  const GlobalBlock& data = services_->clipboard[0].data;
  // The clipboard holds the profile text as UTF-8 bytes, so it is widened before being compared
  // with the text written from the fill.
  EXPECT_EQ(fw::Utf8ToWide(std::string(data.begin(), data.end())),
            WriteStyleFillText(*shape->GetStyle().Qry_Fill()));
  // Copying only reads the shape, so there is nothing to undo and no command is queued.
  EXPECT_TRUE(machine->Commands().empty());
}

// ---- Cursor and placing ----

TEST_F(CfWrapEditTest, CursorFollowsTheShapeFlags) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int32_t priority;  // the context's before the query
    std::uint64_t cursor;   // 0: the shape's own cursor
  } cases[] = {
      {"flag 0x1", 0x1, 0, 4196},
      {"flag 0x200", 0x200, 0, 4477},
      {"no flag", 0, 0, 0},
      {"a higher priority keeps its cursor", 0x1, 5, kEventContext::kArrowCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap* shape = AddWrap(Rect(200, 100));
    shape->SetFlags(c.flags);
    context_.ResetOutputs();
    // Set after ResetOutputs, so that the reset cannot overwrite the priority the case asks for.
    context_.cursorPriority = c.priority;
    event_mouse move(&context_, event_mouse::kMove, 0, SPoint(0, 0), SPoint(0, 0));
    // The answer is 0 although the cursor was set, so the move is not reported as used up.
    EXPECT_EQ(shape->Ntfy_toolMouse(move), 0);
    EXPECT_EQ(context_.cursor, c.cursor != 0 ? c.cursor : shape->Qry_ShapeCursor());
    EXPECT_EQ(context_.cursorPriority, 5);
    EXPECT_NE(shape->GetStyle().Qry_RiraTracker(), nullptr);
  }
}

// Placing a circle gives an ellipse, and a crosswalk gets the snap flag without a SNAP2ST command,
// while a rectangle keeps both its class and its clear flags.
TEST_F(CfWrapEditTest, PlacingTurnsCirclesIntoEllipsesAndSnapsCrosswalks) {
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> (*figure)();
    const char* className;
    std::uint32_t flags;
  } cases[] = {
      {"circle", [] { return std::unique_ptr<closedFigure>(new cfCirc(SPoint(0, 0), 500)); },
       "cfEllip", 0},
      {"crosswalk", [] { return Crosswalk(200); }, "cfCrossWalk", kCfWrap::kFlagSnapToStreet},
      {"rectangle", [] { return Rect(2000, 1000); }, "cfRect", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<kCfWrap>(c.figure());
    kCfWrap* shape = owned.get();
    auto machine = Machine();
    kEvent event(&context_);
    // The unique_ptr gives up the shape in this call, so the test no longer owns it and reads it
    // afterwards through the pointer taken earlier. The machine has to stay alive for those
    // checks, as it holds the command that adds the shape.
    ASSERT_EQ(owned.release()->Exec_placeDrag(event, *machine, 1), 1);
    EXPECT_STREQ(shape->Figure()->GetRuntimeClass()->name, c.className);
    EXPECT_EQ(shape->WrapFlags(), c.flags);
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_NE(dynamic_cast<kCmdAddShape*>(machine->Commands()[0].get()), nullptr);
  }
}

}  // namespace
}  // namespace model_shape_cf_wrap_edit_test
