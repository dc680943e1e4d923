// Properties (33350) and the text-editing click of the shape kinds: the command each one queues,
// with its sheet title and pages in order, on the shape's own path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "shapes/ShapeClasses.h"
#include "shapes/artic/Artic.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/symbols/RSymb.h"

namespace shapes_dialog_commands_test {
namespace {

// Sends a single event to each kind of shape and checks the one command it queues. Each table row
// gives a factory, a layer name, the event and the expected command; the loop puts the shape into
// a fresh drawing, pushes its path on a kCmdMachine and calls the shape's handler directly. Style
// commands are then compared by title and page ids, text commands only by type. The fixture's
// string provider turns string ids into readable titles, so no resource library is needed.
constexpr int kProperties = 33350;
constexpr int kDoubleClick = 3;
constexpr unsigned kInterior = 1020;
constexpr unsigned kLine = 1021;
constexpr unsigned kText = 1022;

// Shared by the drawing and by the shapes that take a scale, so that both sides work with the same
// one.
kScale FootScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 120); }

// Sets the style explicitly in both branches, so the expected pages don't depend on the fill a new
// street starts with.
std::unique_ptr<kShape> FilledStreet(bool filled) {
  auto street =
      std::make_unique<kStrt>(SPoint(0, 0), SPoint(2000, 0), FootScale(), 2, 120, false, 0);
  if (filled) {
    street->GetStyle().SetFillRgb(0x00ff00, 1, 0);
  } else {
    street->GetStyle().SetNoFill();
  }
  return street;
}

class DialogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // Answers every id with its own number, so a title of "#5813" proves that string 5813 was
    // asked for. Expected titles without the mark, such as "Tag Properties", don't come from this
    // table.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  // The provider is static state that outlasts the fixture, so it is cleared to keep these made-up
  // strings out of other tests.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }
};

TEST_F(DialogCommandsTest, EachShapeKindQueuesItsDialogCommand) {
  enum class Queued { kStyle, kText };
  struct Case {
    const char* what;
    // A factory and not a finished shape: the cases are const and a unique_ptr can't be copied or
    // moved out of them, while each run must hand ownership of its shape to a layer.
    std::function<std::unique_ptr<kShape>()> make;
    // The layer can change the result: the same kRSymb is expected to give title 5813 on "Symbol"
    // but 5818 on "Main".
    const wchar_t* layerName;
    int event;  // kProperties, or kDoubleClick for a mouse click of that kind
    Queued queued;
    // Title and pages are compared only for style commands; rows that expect a text command leave
    // both empty.
    std::wstring title;
    // Compared as a vector, so the order of the pages counts as well as their presence.
    std::vector<unsigned> pages;
  };
  const Case cases[] = {
      {"symbol on the symbol layer",
       [] { return std::make_unique<kRSymb>(); },
       L"Symbol",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine, kInterior, kText}},
      {"symbol elsewhere",
       [] { return std::make_unique<kRSymb>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5818",
       {kLine, kInterior, kText}},
      {"articulated symbol without a text frame",
       [] { return std::make_unique<kArtic>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine, kInterior}},
      {"triangulation network",
       [] {
         return std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), FootScale());
       },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5823",
       {kLine}},
      {"station line",
       [] { return std::make_unique<kStationLn>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5814",
       {kLine}},
      {"form layout",
       [] { return std::make_unique<kFormLayout>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"Form Layout Properties",
       {kLine, kText}},
      {"circuit",
       [] { return std::make_unique<kCircuit>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5822",
       {kLine, kText}},
      {"form layout tag",
       [] { return std::make_unique<flInline>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"Tag Properties",
       {kLine, kInterior, kText}},
      {"callout properties",
       [] { return std::make_unique<kCallout>(olLn(SPoint(100, 200), SPoint(300, 400))); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5820",
       {kLine, kInterior}},
      {"callout double click",
       [] { return std::make_unique<kCallout>(olLn(SPoint(100, 200), SPoint(300, 400))); },
       L"Main",
       kDoubleClick,
       Queued::kText,
       L"",
       {}},
      {"parking row",
       [] { return std::make_unique<kLnParking>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5815",
       {kLine}},
      {"stripe",
       [] { return std::make_unique<kFrStrp>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine}},
      {"curb return",
       [] { return std::make_unique<kCrbRet>(); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine}},
      {"street with a fill",
       [] { return FilledStreet(true); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine, kInterior}},
      {"street without a fill",
       [] { return FilledStreet(false); },
       L"Main",
       kProperties,
       Queued::kStyle,
       L"#5813",
       {kLine}},
      {"text box double click",
       [] { return std::make_unique<kCfTxt>(kRect(SPoint(0, 0), 200, 100, 0.0)); },
       L"Main",
       kDoubleClick,
       Queued::kText,
       L"",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drawing, context and machine are made anew for each case, so the command counted below can't
    // be left over from an earlier shape.
    kDrawing drawing(L"Scene", FootScale());
    kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(c.layerName));
    ASSERT_NE(layer, nullptr);
    kShape* shape = nullptr;
    {
      auto made = c.make();
      // The raw pointer is taken before the move, because made is empty afterwards. From then on
      // the layer owns the shape, and the pointer holds as long as the drawing does.
      shape = made.get();
      const std::int32_t id = layer->AddShape(std::move(made), 0);
      ASSERT_NE(id, 0);
    }
    kEventContext context;
    context.drawing = &drawing;
    kCmdMachine machine(&drawing);
    // The path runs from the outside in, layer id first and then shape id. It must be complete
    // before the event is sent, since the queued command is expected to carry the same path.
    machine.PushPath(layer->Qry_Id());
    machine.PushPath(shape->Qry_Id());
    // Starts at 0, so the 1 expected below has to come from the handler.
    int answer = 0;
    if (c.event == kProperties) {
      event_cmd command(&context, kProperties);
      answer = shape->Ntfy_event(command, machine);
    } else {
      // Position (150, 250) lies on the straight between the callout's two points, (100, 200) and
      // (300, 400).
      event_mouse click(&context, c.event, 0, SPoint(150, 250), SPoint(150, 250));
      answer = shape->Ntfy_mouseClick(click, machine);
    }
    EXPECT_EQ(answer, 1);
    // A handler may put its command in either list, so the sizes are added: exactly one command in
    // total. This also guarantees that the front() taken next exists, whichever list holds it.
    ASSERT_EQ(machine.Commands().size() + machine.Deferred().size(), 1u);
    kCmd* queued = !machine.Commands().empty() ? machine.Commands().front().get()
                                               : machine.Deferred().front().get();
    EXPECT_EQ(queued->Qry_Path(), machine.Qry_Path());
    if (c.queued == Queued::kText) {
      EXPECT_NE(dynamic_cast<kCmdEditText*>(queued), nullptr);
      continue;
    }
    // The cast gives null for any other kind of command, and the assertion then ends the whole
    // test before style is used, leaving later cases unrun.
    const auto* style = dynamic_cast<kCmdEditStyle*>(queued);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Qry_Title(), c.title);
    EXPECT_EQ(style->Qry_PageIds(), c.pages);
  }
}

}  // namespace
}  // namespace shapes_dialog_commands_test
