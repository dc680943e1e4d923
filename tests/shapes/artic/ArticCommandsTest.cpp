// The articulated symbol's commands: the part a point command picks, removing a limb with the
// parts below it, restacking and colouring parts by drops with their hover feedback, the
// leader's arrow and width, the context menu and Ungroup; each change one undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfTxt.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "shapes/ShapeClasses.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

#include "ArticParts.h"

namespace shapes_artic_commands_test {
namespace {

using artic_test::Line;
using artic_test::Marker;
using artic_test::Rect;

// Colours are held with red in the low byte and blue in the third, the reverse of the order in a
// #RRGGBB text.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

// Puts one articulated symbol on a layer as the only selected shape and sends it commands through
// the drawing: drops and hovers by DispatchOleDrag, attributes by ExecShapeCommand. The fixture
// keeps the symbol's id and looks the object up again after a change, so the tests read what the
// layer holds then.
class ArticCommands : public test::LayerMouseFixture {
 protected:
  ArticCommands() : LayerMouseFixture(600) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  // Takes the raw pointer before the move and selects through it afterwards, so the layer must
  // keep this very object. The old selection is cleared first, which leaves the symbol alone in
  // it.
  kArtic* Add(std::unique_ptr<kArtic> symbol) {
    kArtic* raw = symbol.get();
    id_ = layer_->AddShape(std::move(symbol), 0);
    layer_->Manager().DeselectAll(context_);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // Gives null both when the id is gone and when it names a shape of another class. Ungroup relies
  // on this to see that the symbol has left the layer.
  kArtic* Symbol() {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id_, shape) ? dynamic_cast<kArtic*>(shape) : nullptr;
  }
  void Drop(const wchar_t* word, const SPoint& point, const wchar_t* colour = L"") {
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = word;
    event.texts[1] = colour;
    drawing_->DispatchOleDrag(event);
  }
  std::unique_ptr<kShape> Hover(const wchar_t* word, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, point);
    event.texts[0] = word;
    drawing_->DispatchOleDrag(event);
    return std::move(event.feedback);
  }
  int Attrib(const wchar_t* word, std::int32_t number) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    return drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), id_});
  }
  std::vector<std::int32_t> PartIds() {
    std::vector<std::int32_t> ids;
    for (const auto& part : Symbol()->Parts().Members()) ids.push_back(part->Qry_Id());
    return ids;
  }
  std::int32_t id_ = 0;
};

// The small arm of the drag tests: shoulder (200, 350), elbow (300, 350), wrist (400, 350).
std::unique_ptr<kArtic> SmallArm() {
  auto arm = artic_test::Arm();
  kMatrix m;
  // Maps x to 0.2x + 200 and y to 0.2y + 150: the shoulder (0, 1000) lands on (200, 350) and the
  // elbow (500, 1000) on (300, 350).
  m.SetTranslation(200, 150);
  m.At(0, 0) = 0.2;
  m.At(1, 1) = 0.2;
  arm->Transform(m);
  return arm;
}

TEST(ArticColor, HexTextsGiveRedInTheLowByte) {
  struct Case {
    const wchar_t* text;
    // Red goes from the first hex pair to the low byte, so #FF0000 gives 255. The word "red" and
    // the empty text give 16777216, one above 0xFFFFFF and so never equal to a 24-bit colour,
    // while # followed by no hex digit gives 0, which is black.
    std::int32_t colour;
  } cases[] = {{L"#FF0000", 255},  {L"#0000ff", 0xFF0000}, {L"#00FF00", 0x00FF00},
               {L"red", 16777216}, {L"", 16777216},        {L"#zz", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    EXPECT_EQ(ColorFromHexText(c.text), c.colour);
  }
}

TEST_F(ArticCommands, ThePickedPartIsTheNearestButNeverThePrimary) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
  shapes.push_back(Line(SPoint(-50, 50), SPoint(-50, 150), L"A"));  // id 2
  shapes.push_back(Line(SPoint(50, 50), SPoint(50, 150), L"B"));    // id 3
  kArtic symbol(shapes);
  // Part 2 is 10 away, the primary 40 and part 3 90. At the next point the primary is at distance
  // 0 but left out, and parts 2 and 3 tie at 50.
  EXPECT_EQ(symbol.Qry_PartNearest(SPoint(-40, 100)), 2);
  // On the primary part: still one of the others; equally near ones give the later.
  EXPECT_EQ(symbol.Qry_PartNearest(SPoint(0, 100)), 3);
  std::vector<std::unique_ptr<kShape>> lone;
  lone.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
  kArtic primaryOnly(lone);
  EXPECT_EQ(primaryOnly.Qry_PartNearest(SPoint(0, 0)), 0);
}

TEST_F(ArticCommands, RemovePartTakesTheArmWithItsForearmAndHand) {
  auto arm = artic_test::Arm();
  arm->Events().push_back(std::make_unique<kArticEvCR>(3, 1.0));
  arm->Events().push_back(std::make_unique<kArticEvCR>(1, 1.0));
  // Follows the joints down through 2, 3 and 4 and takes all three. The joint {1, 2} is kept as a
  // free end {1, 0} at its old point, the joints below go, and so does the event of part 3.
  arm->RemovePart(2);
  ASSERT_EQ(arm->Parts().Members().size(), 1u);
  ASSERT_EQ(arm->Joints().size(), 1u);
  EXPECT_EQ(arm->Joints()[0]->parentId, 1);
  EXPECT_EQ(arm->Joints()[0]->childId, 0);
  EXPECT_EQ(arm->Joints()[0]->defPoint, SPoint(0, 1000));
  ASSERT_EQ(arm->Events().size(), 1u);
  EXPECT_EQ(arm->Events()[0]->partId, 1);
  // The primary part stays.
  arm->RemovePart(1);
  EXPECT_EQ(arm->Parts().Members().size(), 1u);
}

TEST_F(ArticCommands, RemovePartEndsOnAJointLoop) {
  auto arm = artic_test::Arm();
  // Added after assembly, because the constructor drops joints that close a loop. The walk goes 3,
  // 4, 2 and then meets 3 again; it has to notice that a part was already taken or it would never
  // end.
  arm->Joints().push_back(std::make_unique<kArticConn>(4, 2, SPoint(1100, 1000)));
  arm->RemovePart(3);
  EXPECT_EQ(arm->Parts().Members().size(), 1u);
}

TEST_F(ArticCommands, RemovePartDroppedOnTheArmIsOneUndoableAction) {
  Add(SmallArm());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // The point is 2 units off the upper arm's line between shoulder and elbow, so part 2 is picked
  // and parts 3 and 4 go with it.
  Drop(L"REMOVEPART", SPoint(250, 352));
  EXPECT_EQ(PartIds(), (std::vector<std::int32_t>{1}));
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticCommands, RestackingMovesThePartAndItsPaintOnTopFlag) {
  Add(SmallArm());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Drop(L"BRINGPARTTOFRONT", SPoint(350, 352));
  // The member list is the stacking order, back to front. Part 3 goes to its end and the others
  // keep their order; sent to the back, it passes even the primary.
  EXPECT_EQ(PartIds(), (std::vector<std::int32_t>{1, 2, 4, 3}));
  kShape* fore = Symbol()->DefinitionPart(3);
  EXPECT_NE(fore->Qry_Flag(kShape::kFlagWordMain, kArtic::kFlagPaintTop), 0u);
  ExpectOneUndoableAction(before, actions);
  Drop(L"SENDPARTTOBACK", SPoint(350, 352));
  EXPECT_EQ(PartIds(), (std::vector<std::int32_t>{3, 1, 2, 4}));
  EXPECT_EQ(Symbol()->DefinitionPart(3)->Qry_Flag(kShape::kFlagWordMain, kArtic::kFlagPaintTop),
            0u);
}

TEST_F(ArticCommands, ADroppedColourGoesOnlyToAPartThatTakesIt) {
  auto arm = SmallArm();
  arm->Parts().Members()[2]->SetProperty(kArtic::kPropColorDrop, L"2");
  arm->Rebuild();
  Add(std::move(arm));
  const std::size_t actions = Actions();
  // The upper arm does not take colours: nothing is recorded.
  Drop(L"DRAGDROPSETCOLOR", SPoint(250, 352), L"#FF0000");
  EXPECT_EQ(Actions(), actions);
  const auto before = Bytes();
  Drop(L"DRAGDROPSETCOLOR", SPoint(350, 352), L"#FF0000");
  viColor line;
  ASSERT_TRUE(Symbol()->DefinitionPart(3)->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, 255);
  // The action count dates from before the refused drop, so the two drops together may add just
  // one action.
  ExpectOneUndoableAction(before, actions);
}

TEST_F(ArticCommands, HoverFeedbackRingsThePartOrOutlinesItInGrey) {
  auto arm = SmallArm();
  arm->Parts().Members()[2]->SetProperty(kArtic::kPropColorDrop, L"2");
  arm->Rebuild();
  Add(std::move(arm));
  std::unique_ptr<kShape> ring = Hover(L"REMOVEPART", SPoint(350, 352));
  ASSERT_NE(ring, nullptr);
  viColor line;
  ASSERT_TRUE(ring->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0xFFFF00);
  EXPECT_NEAR(ring->Qry_Center().x, 350, 1);
  std::unique_ptr<kShape> outline = Hover(L"DRAGDROPSETCOLOR", SPoint(350, 352));
  ASSERT_NE(outline, nullptr);
  ASSERT_TRUE(outline->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0x808080);
  // No outline over a part that would refuse the colour, so the hover agrees with what a drop
  // would do.
  EXPECT_EQ(Hover(L"DRAGDROPSETCOLOR", SPoint(250, 352)), nullptr);
  EXPECT_EQ(Hover(L"SOMETHINGELSE", SPoint(350, 352)), nullptr);
}

// A 100 x 50 body at (300, 300) with a leader to (450, 200), line weight 20.
std::unique_ptr<kArtic> Callout() {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(300, 300), 98, 48, L"ArticPrimary"));
  shapes.push_back(Line(SPoint(350, 300), SPoint(450, 200), L"Leader"));
  // back() is the leader only until the first marker is pushed, so the flag has to be set here.
  shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp, true);
  shapes.push_back(Marker(SPoint(350, 300), L"ArticPrimary", L"Leader"));
  shapes.push_back(Marker(SPoint(450, 200), L"Leader", L""));
  auto callout = std::make_unique<kArtic>(shapes);
  callout->GetStyle().SetLineWeight(20);
  return callout;
}

TEST_F(ArticCommands, TheLeadersArrowCyclesAndTakesAtLeastTwiceTheWeight) {
  Add(Callout());
  std::vector<int> kinds;
  for (int i = 0; i < 3; ++i) {
    const auto before = Bytes();
    const std::size_t actions = Actions();
    EXPECT_EQ(Attrib(L"AR_STN", 0), 1);
    kinds.push_back(Symbol()->Qry_LeaderDefPart()->Terminator().kind);
    // The next pass reads kind 3 only if the first change still stands after this check, so the
    // helper must leave the action applied.
    if (i == 0) ExpectOneUndoableAction(before, actions);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 3, 0}));
  // The cycle ended on kind 0. Setting a width brings kind 1 back, and the 10 asked for is raised
  // to 2 x 20 = 40; 90 is above that floor and is taken as it is.
  EXPECT_EQ(Attrib(L"AR_WIDTH", 10), 1);
  EXPECT_EQ(Symbol()->Qry_LeaderDefPart()->Terminator().size, 40);
  EXPECT_EQ(Symbol()->Qry_LeaderDefPart()->Terminator().kind, 1);
  EXPECT_EQ(Attrib(L"AR_WIDTH", 90), 1);
  EXPECT_EQ(Symbol()->Qry_LeaderDefPart()->Terminator().size, 90);
  // The display leader is posed from the definition.
  EXPECT_EQ(Symbol()->Qry_LeaderPart()->Terminator().size, 90);
  EXPECT_EQ(Attrib(L"LINEWIDTH", 30), 1);
  EXPECT_EQ(Symbol()->GetStyle().LineWeightLu, 30);
}

TEST_F(ArticCommands, TheContextMenuIsTheSymbolsOwn) {
  kArtic* arm = Add(SmallArm());
  context_.popupMenu = 0;
  event_mouse event(&context_, event_mouse::kRightUp, 0, SPoint(250, 350), SPoint(250, 350));
  kCmdMachine machine(drawing_.get());
  EXPECT_EQ(arm->Ntfy_mouseClick(event, machine), 1);
  EXPECT_EQ(context_.popupMenu, 2512u);
  EXPECT_EQ(context_.popupPoint, SPoint(250, 350));
}

// ---- Ungroup ----

class ArticUngroup : public ArticCommands {
 protected:
  // A red body with a hidden placeholder and a blue-lined arm part; a shape in front of it.
  void SetUp() override {
    ArticCommands::SetUp();
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Rect(SPoint(300, 300), 200, 100, L"ArticPrimary"));
    shapes.push_back(Rect(SPoint(300, 300), 100, 40, L"Box"));
    shapes.back()->SetProperty(kArtic::kPropTxtPosn, L"5");
    shapes.back()->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    shapes.push_back(Line(SPoint(400, 300), SPoint(500, 300), L"Arm"));
    shapes.back()->GetStyle().SetLineColorRgb(kBlue, 0);
    shapes.push_back(Marker(SPoint(400, 300), L"ArticPrimary", L"Arm"));
    auto symbol = std::make_unique<kArtic>(shapes);
    symbol->GetStyle().SetLineColorRgb(kRed, 0);
    symbol->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"A B");
    symbol->Rebuild();
    Add(std::move(symbol));
    front_ = layer_->AddShape(Rect(SPoint(50, 50), 20, 20), 0);
    layer_->Manager().DeselectAll(context_);
    // Ungroup works on the selection, so it must hold the symbol and not the shape just added.
    layer_->Manager().Select(*Symbol());
  }
  // Runs the command and returns the shapes that took the symbol's place, back to front. The shape
  // in front must still be last, which shows that the parts went in at the symbol's depth and not
  // on top.
  std::vector<const kShape*> Ungroup() {
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Command(ids::commands::kUngroup);
    EXPECT_EQ(Symbol(), nullptr);
    const auto& members = layer_->Manager().Members();
    EXPECT_EQ(members.back()->GetId(), front_);
    std::vector<const kShape*> added;
    for (std::size_t i = 0; i + 1 < members.size(); ++i) added.push_back(members[i].get());
    ExpectOneUndoableAction(before, actions);
    return added;
  }
  std::int32_t front_ = 0;
};

TEST_F(ArticUngroup, ThePartsTakeTheSymbolsColoursAndTheTextGetsItsBox) {
  const std::vector<const kShape*> added = Ungroup();
  // Body, arm and the text box; the hidden placeholder is left out.
  ASSERT_EQ(added.size(), 3u);
  viColor line;
  ASSERT_TRUE(added[0]->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, kRed);
  ASSERT_TRUE(added[1]->GetStyle().Qry_LineColor(line));
  // The arm's own line colour lies over the symbol's.
  EXPECT_EQ(line.Color, kBlue);
  const auto* box = dynamic_cast<const kCfTxt*>(added[2]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Qry_Text(), L"A B");
  EXPECT_EQ(box->Qry_Center(), SPoint(300, 300));
}

TEST_F(ArticUngroup, WithShiftEveryPartKeepsItsOwnStyle) {
  // The key must be down before the command is sent. The count of shapes stays three, as without
  // it.
  services_->keysDown.push_back(EditorServices::kKeyShift);
  const std::vector<const kShape*> added = Ungroup();
  ASSERT_EQ(added.size(), 3u);
  viColor line;
  // The body had no line colour of its own.
  EXPECT_FALSE(added[0]->GetStyle().Qry_LineColor(line) && line.Color == kRed);
}

}  // namespace
}  // namespace shapes_artic_commands_test
