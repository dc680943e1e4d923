// Placed symbols through the layer's input, as the editor window sends it: F2, F3, Show Outline
// Only and Ungroup are one undoable action each whose undo and redo give the drawing's bytes
// back; Tab in an "LR" label, the context menus, the click over a radial gradient and the
// commands' enabling.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/geom/RectOps.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/ShapeDialogs.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/CommandIds.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/MenuItemIds.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

namespace shapes_symbols_rsymb_commands_test {
namespace {

// Sends keys, commands and clicks to kRSymb shapes and checks both the shapes that result and the
// undo history. AddSelected makes a symbol the layer's only selected shape, which the following
// key or command then acts on, and Symbol finds it again among the layer's members. The flip,
// outline and ungroup tests take the drawing's bytes and the action count before the input and
// hand both to ExpectOneUndoableAction afterwards. RSymbUngroup prepares a symbol with two shapes
// in front of it, and its Ungroup method holds the checks common to the tests that call it.
constexpr int kImageSize = 400;
constexpr int kKeyTab = 0x09;
constexpr int kKeyF2 = 0x71;
constexpr int kKeyF3 = 0x72;
// Colours keep red in the lowest byte and blue in the third.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

// A stored label font reads back with the default character set (1), not the ANSI one (0).
fw::LogFont LabelFont() {
  fw::LogFont font;
  font.charSet = 1;
  return font;
}

std::unique_ptr<kShape> Rect(const SPoint& centre, std::int32_t width, std::int32_t height) {
  return std::make_unique<kCfWrap>(centre, width, height);
}

// A 200 x 100 body centred at (200, 200) with a 20 x 20 mark inside its upper right.
std::unique_ptr<kRSymb> Marked() {
  // The body looks the same after a flip, so the off-centre mark is what shows its direction. The
  // body covers x 100 to 300 and y 150 to 250, and the mark, at x 280 to 300 and y 220 to 240,
  // lies within that and does not widen the frame.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(200, 200), 200, 100));
  shapes.push_back(Rect(SPoint(290, 230), 20, 20));
  return std::make_unique<kRSymb>(shapes);
}

// Takes the centre from the display shapes, in which flips and turns show. For a symbol from
// Marked, index 0 is the body and 1 the mark.
SPoint MemberCentre(const kRSymb& symbol, std::size_t index) {
  return symbol.DisplayShapes().Members()[index]->Qry_Center();
}

class RSymbCommands : public test::LayerMouseFixture {
 protected:
  RSymbCommands() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // Everything else is deselected first, so the input that follows reaches this symbol alone. The
  // layer owns it, and the returned pointer holds only while the layer keeps it.
  kRSymb* AddSelected(std::unique_ptr<kRSymb> symbol) {
    kRSymb* raw = symbol.get();
    layer_->AddShape(std::move(symbol), 0);
    layer_->Manager().DeselectAll(context_);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // Gives the first kRSymb on the layer, or null when there is none, which the ungroup tests take
  // as the sign that the symbol is gone.
  kRSymb* Symbol() {
    for (const auto& shape : layer_->Manager().Members()) {
      if (auto* symbol = dynamic_cast<kRSymb*>(shape.get())) return symbol;
    }
    return nullptr;
  }
  void Key(int code, int flags = 0) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, flags);
    drawing_->DispatchKeyboard(event);
  }
  std::wstring Label() { return test::UndoLabel(drawing_->History()); }
  // The ids come in member order, in which a later shape lies in front of an earlier one.
  std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    for (const auto& shape : layer_->Manager().Members()) ids.push_back(shape->GetId());
    return ids;
  }
};

// ---- Flips ----

TEST_F(RSymbCommands, F2AndF3MirrorTheSymbolInItsOwnFrameAsOneActionEach) {
  constexpr double kQuarter = std::numbers::pi / 2.0;
  // F2 mirrors x about 200, so the mark goes from 290 to 2 * 200 - 290 = 110; F3 mirrors y, from
  // 230 to 170. A quarter turn takes the mark's offset from the centre, (90, 30), to (-30, 90),
  // which is (170, 290). There F2 changes y to 110 and F3 changes x to 230, because the axes
  // turned too.
  struct Case {
    double turn;
    int key;
    SPoint mark;
    const wchar_t* label;
  } cases[] = {
      // Left to right, then top to bottom, about the frame's middle lines.
      {0.0, kKeyF2, SPoint(110, 230), L"#5540"},
      {0.0, kKeyF3, SPoint(290, 170), L"#5541"},
      // Turned a quarter: the frame's own axes are turned with it. The mark sits at (170, 290).
      {kQuarter, kKeyF2, SPoint(170, 110), L"#5540"},
      {kQuarter, kKeyF3, SPoint(230, 290), L"#5541"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn << " " << c.key);
    // Without this, Symbol would find the symbol of an earlier case, as it takes the first one on
    // the layer.
    layer_->Manager().DeleteAll();
    kRSymb* symbol = AddSelected(Marked());
    // Turned before the bytes and the action count are taken, so the turn is no part of the action
    // being checked.
    if (c.turn != 0.0) symbol->RotateAbout(c.turn, SPoint(200, 200));
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Key(c.key);
    const SPoint mark = MemberCentre(*Symbol(), 1);
    EXPECT_NEAR(mark.x, c.mark.x, 1);
    EXPECT_NEAR(mark.y, c.mark.y, 1);
    // The body stays where it was.
    const SPoint body = MemberCentre(*Symbol(), 0);
    EXPECT_NEAR(body.x, 200, 1);
    EXPECT_NEAR(body.y, 200, 1);
    EXPECT_EQ(Label(), c.label);
    ExpectOneUndoableAction(before, actions);
  }
}

// ---- Show Outline Only ----

TEST_F(RSymbCommands, ShowOutlineOnlyWhitensTheFilledPartsAsOneAction) {
  // One part for each situation: a filled square that must turn white, a square without fill that
  // must not, and a nested symbol whose own member has to be reached as well. The outer symbol has
  // a red fill, which turns white too.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(100, 100), 40, 40));
  shapes.back()->GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0);
  shapes.push_back(Rect(SPoint(200, 100), 40, 40));
  shapes.back()->GetStyle().SetFillColor(viColor(viColor::kNone, 0), ksFill::kSolid);
  std::vector<std::unique_ptr<kShape>> inner;
  inner.push_back(Rect(SPoint(300, 100), 40, 40));
  inner.back()->GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0);
  shapes.push_back(std::make_unique<kRSymb>(inner));
  auto made = std::make_unique<kRSymb>(shapes);
  made->GetStyle().SetFillRgb(kRed, ksFill::kSolid, 0);
  AddSelected(std::move(made));
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(ids::commands::kShowOutlineOnly);
  const kRSymb* symbol = Symbol();
  // A shape without a fill colour gives kUnset, so it cannot be taken for white by chance.
  const auto fill = [](const kShape& shape) {
    viColor colour;
    return shape.GetStyle().Qry_FillColor(colour) ? colour.Color : viColor::kUnset;
  };
  EXPECT_EQ(fill(*symbol), viColor::kWhite);
  const auto& members = symbol->Members().Members();
  EXPECT_EQ(fill(*members[0]), viColor::kWhite);
  EXPECT_NE(fill(*members[1]), viColor::kWhite);
  const auto& nested = dynamic_cast<const kRSymb&>(*members[2]);
  EXPECT_EQ(fill(*nested.Members().Members()[0]), viColor::kWhite);
  EXPECT_EQ(Label(), L"#33352");
  ExpectOneUndoableAction(before, actions);
}

TEST_F(RSymbCommands, ASymbolWithoutFillKeepsNoFill) {
  auto made = Marked();
  made->GetStyle().SetFillColor(viColor(viColor::kNone, 0), ksFill::kSolid);
  kRSymb* symbol = AddSelected(std::move(made));
  // Called directly and not as a command, so only the effect on the style is checked here, not the
  // undo.
  symbol->ShowOutlineOnly();
  viColor colour;
  EXPECT_FALSE(symbol->GetStyle().Qry_FillColor(colour) && colour.Color == viColor::kWhite);
}

// ---- Ungroup ----

class RSymbUngroup : public RSymbCommands {
 protected:
  // Two squares and a text box without a line, under a red line; two shapes in front of it.
  void SetUp() override {
    RSymbCommands::SetUp();
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Rect(SPoint(150, 200), 80, 80));
    // This width and the flag on the next line are set so that the first ungroup test can show
    // that they do not carry over to the released shape.
    shapes.back()->SetProperty(kRSymb::kPropLineWidth, L"30");
    shapes.back()->SetFlag(kShape::kFlagWordMain, 0x2, true);
    shapes.push_back(Rect(SPoint(250, 200), 80, 80));
    shapes.push_back(Rect(SPoint(200, 300), 80, 20));
    // The text position is what makes this member a text box. Having no line as well, it is the
    // one that Ungroup leaves out unless Shift is down or the layer is a symbol layer.
    shapes.back()->SetProperty(kRSymb::kPropTextPosn, L"5");
    shapes.back()->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    auto symbol = std::make_unique<kRSymb>(shapes);
    symbol->GetStyle().SetLineColorRgb(kRed, 0);
    symbol_ = symbol.get();
    layer_->AddShape(std::move(symbol), 0);
    for (int i = 0; i < 2; ++i) {
      // The ids are kept in the order of adding, so that Ungroup can check that these two are
      // still last and in the same order.
      front_.push_back(layer_->AddShape(Rect(SPoint(50, 50 + 30 * i), 20, 20), 0));
    }
    layer_->Manager().DeselectAll(context_);
    layer_->Manager().Select(*symbol_);
  }
  // Runs Ungroup; checks the front shapes stay on top and answers the shapes added.
  std::vector<const kShape*> Ungroup() {
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Command(ids::commands::kUngroup);
    EXPECT_EQ(Symbol(), nullptr);
    const std::vector<std::int32_t> ids = Ids();
    EXPECT_GE(ids.size(), 2u);
    EXPECT_EQ(std::vector<std::int32_t>(ids.end() - 2, ids.end()), front_);
    std::vector<const kShape*> added;
    const auto& members = layer_->Manager().Members();
    // Collects all but the two front shapes. Written as i + 2 < size because size - 2 would wrap
    // round to a huge unsigned number if there were fewer than two members.
    for (std::size_t i = 0; i + 2 < members.size(); ++i) added.push_back(members[i].get());
    ExpectOneUndoableAction(before, actions);
    return added;
  }

  kRSymb* symbol_ = nullptr;
  std::vector<std::int32_t> front_;
};

TEST_F(RSymbUngroup, TheMembersReplaceTheSymbolInItsColoursBelowTheShapesInFront) {
  const std::vector<const kShape*> added = Ungroup();
  // The text box without a line is left out.
  ASSERT_EQ(added.size(), 2u);
  for (const kShape* shape : added) {
    viColor line;
    ASSERT_TRUE(shape->GetStyle().Qry_LineColor(line));
    // The members were given no line colour of their own; the red is the symbol's, written into
    // each shape when it is released.
    EXPECT_EQ(line.Color, kRed);
    EXPECT_EQ(shape->GetStyle().Qry_Text(), nullptr);
  }
  EXPECT_EQ(added[0]->Qry_Center(), SPoint(150, 200));
  EXPECT_EQ(added[0]->Qry_Property(kRSymb::kPropLineWidth), L"");
  EXPECT_EQ(added[0]->Qry_Flag(kShape::kFlagWordMain, 0x2), 0u);
}

TEST_F(RSymbUngroup, AGradientOfTheSymbolBecomesASolidFillOfItsColour) {
  symbol_->GetStyle().SetFillRgb(kRed, ksFill::kSolid, 0);
  // The gradient starts at blue while the solid fill before it was red, so blue in the released
  // shapes shows that the colour is the gradient's first one.
  symbol_->GetStyle().Qry_Fill()->SetGradient(viColor(kBlue, 0), viColor(kRed, 0), 0.5, 0.5, 0.0);
  // The fill was changed directly on the style, so the symbol is recalculated before Ungroup
  // records the state to compare with.
  symbol_->RecalcFrame();
  for (const kShape* shape : Ungroup()) {
    viColor colour;
    std::uint16_t pattern = 0;
    ASSERT_TRUE(shape->GetStyle().Qry_FillColor(colour));
    ASSERT_TRUE(shape->GetStyle().Qry_FillPattern(pattern));
    EXPECT_EQ(colour.Color, kBlue);
    EXPECT_EQ(pattern, ksFill::kSolid);
  }
}

TEST_F(RSymbUngroup, ColoursThatFollowedTheSymbolStandOnTheirOwn) {
  kShape& member = *symbol_->Members().Members()[1];
  member.GetStyle().SetFillRgb(kBlue, ksFill::kSolid, 0);
  ksFill* own = member.GetStyle().Qry_Fill();
  ASSERT_NE(own, nullptr);
  // Two colours that follow the symbol: one without a colour but with brightness 40, the other
  // blue with brightness 30. After the ungroup neither may carry the flag, and one that still has
  // no colour must have its brightness back at 0.
  viColor& fill = own->ColorAt(ksFill::kKeyFill);
  fill = viColor(viColor::kNone, 40);
  fill.Flags = viColor::kFlagFollowsSymbol;
  viColor& pattern = own->ColorAt(ksFill::kKeyPattern);
  pattern = viColor(kBlue, 30);
  pattern.Flags = viColor::kFlagFollowsSymbol;
  symbol_->RecalcFrame();
  const std::vector<const kShape*> added = Ungroup();
  // The member changed above is the second square, so it comes out as added[1].
  ASSERT_EQ(added.size(), 2u);
  const ksFill* copied = added[1]->GetStyle().Qry_Fill();
  ASSERT_NE(copied, nullptr);
  for (const auto& [key, colour] : copied->ColorList) {
    SCOPED_TRACE(key);
    EXPECT_EQ(colour.Flags & viColor::kFlagFollowsSymbol, 0);
    if (colour.Color == viColor::kNone) EXPECT_EQ(colour.Brightness, 0);
  }
}

TEST_F(RSymbUngroup, WithShiftTheHiddenTextBoxesComeToo) {
  services_->keysDown.push_back(EditorServices::kKeyShift);
  // The two squares and the text box without a line, which a plain Ungroup would leave out.
  EXPECT_EQ(Ungroup().size(), 3u);
}

TEST_F(RSymbUngroup, OnASymbolLayerInAnyCaseTheHiddenTextBoxesComeToo) {
  // Letter case does not matter, but the whole name does: the next test shows that "Symbols" is
  // not enough.
  layer_->SetName(L"sYmBoL");
  EXPECT_EQ(Ungroup().size(), 3u);
}

TEST_F(RSymbUngroup, OnALayerNamedSymbolsTheHiddenTextBoxesStayOut) {
  layer_->SetName(L"Symbols");
  EXPECT_EQ(Ungroup().size(), 2u);
}

TEST_F(RSymbUngroup, ALabelBecomesATextBoxInItsLabelPlace) {
  ksText* label = symbol_->GetStyle().GetOrAddText(LabelFont(), 1, 1);
  label->SetText(L"North");
  LRect place;
  double angle = 0.0;
  // Has to be asked before the ungroup, which takes the symbol off the layer.
  ASSERT_TRUE(symbol_->Qry_LabelBox(*dc_, place, angle));
  const std::vector<const kShape*> added = Ungroup();
  // Two squares and the label's text box. The box comes last of the three, in front of the
  // squares.
  ASSERT_EQ(added.size(), 3u);
  const auto* box = dynamic_cast<const kCfTxt*>(added.back());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Qry_Text(), L"North");
  EXPECT_EQ(box->Qry_Center(), RectCenter(place));
}

TEST_F(RSymbUngroup, ALabelSpreadOverTheMembersAddsNoTextBox) {
  ksText* label = symbol_->GetStyle().GetOrAddText(LabelFont(), 1, 1);
  label->SetText(L"North");
  label->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  // With this setting the label belongs to the members and not to one label place, so no text box
  // may appear among the shapes released.
  symbol_->SetProperty(kRSymb::kPropTextMult, L"4");
  for (const kShape* shape : Ungroup()) EXPECT_EQ(dynamic_cast<const kCfTxt*>(shape), nullptr);
}

// ---- Keys, clicks, menus ----

TEST_F(RSymbCommands, TabTypesOneTabIntoAnLRLabel) {
  auto made = Marked();
  // This value is what lets Tab type into the label; in the next test the same label without it
  // stays "A".
  made->SetProperty(kRSymb::kPropTextMult, L"LR");
  made->GetStyle().GetOrAddText(LabelFont(), 1, 1)->SetText(L"A");
  AddSelected(std::move(made));
  const std::size_t actions = Actions();
  Key(kKeyTab);
  EXPECT_EQ(Symbol()->Qry_Text(), L"A\t");
  EXPECT_EQ(Actions(), actions + 1);
  // A second Tab goes to the shape's own handling: the label keeps its one tab.
  Key(kKeyTab);
  EXPECT_EQ(Symbol()->Qry_Text(), L"A\t");
  EXPECT_EQ(Actions(), actions + 1);
}

TEST_F(RSymbCommands, TabLeavesOtherLabelsAlone) {
  auto made = Marked();
  made->GetStyle().GetOrAddText(LabelFont(), 1, 1)->SetText(L"A");
  AddSelected(std::move(made));
  Key(kKeyTab);
  EXPECT_EQ(Symbol()->Qry_Text(), L"A");
}

TEST_F(RSymbCommands, TheRightButtonOpensTheSymbolsMenu) {
  kRSymb* symbol = AddSelected(Marked());
  struct Case {
    std::uint32_t flags;
    std::uint32_t menu;
  } cases[] = {{0, 2543}, {kRSymb::kFlagFrontToBack, 2567}};
  for (const Case& c : cases) {
    symbol->SetFlags(c.flags);
    // Cleared for each case, so a menu left by the first click cannot satisfy the second check.
    context_.popupMenu = 0;
    event_mouse event(&context_, event_mouse::kRightUp, 0, SPoint(200, 200), SPoint(200, 200));
    kCmdMachine machine(drawing_.get());
    EXPECT_EQ(symbol->Ntfy_mouseClick(event, machine), 1);
    EXPECT_EQ(context_.popupMenu, c.menu);
    EXPECT_EQ(context_.popupPoint, SPoint(200, 200));
  }
}

TEST_F(RSymbCommands, CtrlRightClickOverARadialGradientPlacesItInsteadOfAMenu) {
  kRSymb* symbol = AddSelected(Marked());
  ksFill* fill = symbol->GetStyle().Qry_Fill();
  // A symbol may have no fill yet. Setting a colour creates one, and the pointer then has to be
  // fetched again.
  if (fill == nullptr) {
    symbol->GetStyle().SetFillRgb(kRed, ksFill::kSolid, 0);
    fill = symbol->GetStyle().Qry_Fill();
  }
  ASSERT_NE(fill, nullptr);
  fill->SetGradient(viColor(kRed, 0), viColor(kBlue, 0), 0.5, 0.5, 0.0);
  kCmdMachine machine(drawing_.get());
  context_.popupMenu = 0;
  // The plain click comes first and still opens the menu, so the gradient alone does not change
  // what the right button does; it takes Ctrl as well.
  event_mouse plain(&context_, event_mouse::kRightUp, 0, SPoint(150, 180), SPoint(150, 180));
  EXPECT_EQ(symbol->Ntfy_mouseClick(plain, machine), 1);
  EXPECT_EQ(context_.popupMenu, 2543u);
  context_.popupMenu = 0;
  std::int16_t x = 0;
  ASSERT_TRUE(fill->LookupPlacement(ksFill::kPlaceFocusX, x));
  // The click at (150, 180) lies off the middle of the frame, (200, 200), so a focus that follows
  // it has to change its x.
  event_mouse ctrl(&context_, event_mouse::kRightUp, key_flags::kControl, SPoint(150, 180),
                   SPoint(150, 180));
  EXPECT_EQ(symbol->Ntfy_mouseClick(ctrl, machine), 1);
  EXPECT_EQ(context_.popupMenu, 0u);
  std::int16_t moved = 0;
  ASSERT_TRUE(fill->LookupPlacement(ksFill::kPlaceFocusX, moved));
  EXPECT_NE(moved, x);
}

TEST_F(RSymbCommands, OutlineOnlyAndFrontToBackAreEnabled) {
  const auto symbol = Marked();
  std::wstring text;
  EXPECT_TRUE(symbol->Qry_CmdEnabled(ids::commands::kShowOutlineOnly, &text));
  EXPECT_EQ(text, L"#33352");
  EXPECT_TRUE(symbol->Qry_CmdEnabled(ids::commands::kFlip, nullptr));
  // The qualified call goes straight to the base class, so this checks that the symbol adds no
  // rule of its own for Ungroup.
  EXPECT_EQ(symbol->Qry_CmdEnabled(ids::commands::kUngroup, nullptr),
            symbol->kShape::Qry_CmdEnabled(ids::commands::kUngroup, nullptr));
}

// Cancels every sheet, keeping what it was asked.
class CancellingSheets : public ShapeDialogRunner {
 public:
  int RunPropertySheet(const PropertySheetRequest& request) override {
    // Kept as a copy, so the test can look at the request after the command has returned.
    sheets.push_back(request);
    return 0;
  }
  int RunTextDialog(const TextDialogRequest& /*request*/) override { return 0; }
  std::vector<PropertySheetRequest> sheets;
};

TEST_F(RSymbCommands, PropertiesOpensTheStyleSheetAndCancelStoresNothing) {
  auto sheets = std::make_shared<CancellingSheets>();
  const auto previous = EditorServices::InstallShapeDialogs(sheets);
  AddSelected(Marked());
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(ids::commands::kProperties);
  // Put back right after the command and before the ASSERT below, which could leave the test early
  // with the cancelling runner still installed.
  EditorServices::InstallShapeDialogs(previous);
  ASSERT_EQ(sheets->sheets.size(), 1u);
  // The grid page goes first.
  EXPECT_EQ(sheets->sheets[0].pageIds, (std::vector<unsigned>{1025, 1021, 1020, 1022}));
  EXPECT_FALSE(sheets->sheets[0].themed);
  // A cancelled sheet must leave no empty action in the history, and the drawing's bytes must be
  // the same as before.
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Bytes(), before);
}

// The same two menus that the right-click test tells apart by the front-to-back flag. They share
// their head and tail, and the second has one more command, 33354, between the two. Separators are
// left out of the comparison.
TEST(RSymbMenus, TheTwoMenusDifferOnlyByFrontToBack) {
  const std::vector<std::wstring> common_head = {L"33350", L"33150", L"33151", L"33152",
                                                 L"33156", L"33153", L"33154", L"33155",
                                                 L"33156", L"33110", L"33112"};
  const std::vector<std::wstring> common_tail = {L"33280", L"33281", L"33356", L"33352",
                                                 L"57635", L"57634", L"57637", L"33022"};
  std::vector<std::wstring> plain = common_head;
  plain.insert(plain.end(), common_tail.begin(), common_tail.end());
  std::vector<std::wstring> front = common_head;
  front.push_back(L"33354");
  front.insert(front.end(), common_tail.begin(), common_tail.end());
  EXPECT_EQ(test::MenuItemIds(2543, test::MenuSeparators::kLeftOut), plain);
  EXPECT_EQ(test::MenuItemIds(2567, test::MenuSeparators::kLeftOut), front);
}

}  // namespace
}  // namespace shapes_symbols_rsymb_commands_test
