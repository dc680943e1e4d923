// The placed symbol's ring flip over a test ring given through the symbol hooks: F5 and F4 take
// the next and previous member over in place as one undoable action, keeping the centre, the
// turn corrected by "RotateExtra", the label and the ring; vehicles keep their length, width
// and fill, "ers" and "milu" symbols their area. Without a ring, or with an answer that is no
// symbol, nothing changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "fw/core/Profile.h"
#include "model/SymbolHooks.h"
#include "model/cmd/Event.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "settings/KVSettings.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/TempTree.h"
#include "support/UndoLabel.h"

namespace shapes_symbols_rsymb_ring_test {
namespace {

constexpr int kImageSize = 400;
// The Windows virtual key codes of F4 and F5.
constexpr int kKeyF4 = 0x73;
constexpr int kKeyF5 = 0x74;
constexpr double kDegree = std::numbers::pi / 180.0;
// Colours hold red in their lowest byte, so this is the 255 of the fill texts further down, and
// green, 0x00FF00, is their 65280.
constexpr std::int32_t kRed = 0x0000FF;

// A width x height rectangle centred at the point (its frame is a unit larger each way).
// A stored label font reads back with the default character set (1), not the ANSI one (0).
fw::LogFont LabelFont() {
  fw::LogFont font;
  font.charSet = 1;
  return font;
}

// The symbol has the one wrapped rectangle as its member. Box(200, 100) therefore gets a frame of
// 202 x 102, which is why the expected sizes below are two larger than the sizes passed in.
std::unique_ptr<kRSymb> Box(std::int32_t width, std::int32_t height,
                            const SPoint& centre = SPoint(200, 200)) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(centre, width, height));
  return std::make_unique<kRSymb>(shapes);
}

// Reads one number out of the "key=value;" text. A key the text lacks gives "0" and so 0, where
// std::stoi would throw on a text without digits. Vehicles have "_length_" and "_width_", other
// symbols "_height_" and "_width_".
std::int32_t Dim(const kRSymb& symbol, const wchar_t* key) {
  return std::stoi(GetKeyedValue(symbol.Qry_DimensionText(), key, L"0"));
}

// The cast comes before the product, so the multiplication is done in double and large sides
// cannot overflow an integer. A 402 x 202 frame gives 81204.
double FrameArea(const kRSymb& symbol) {
  return static_cast<double>(symbol.Frame().Rect().width) * symbol.Frame().Rect().height;
}

void SetLabel(kRSymb& symbol, const std::wstring& text) {
  symbol.GetStyle().GetOrAddText(LabelFont(), 1, 1)->SetText(text);
}

// ---- Through the layer's input ----

class RSymbRingScript : public test::LayerMouseFixture {
 protected:
  RSymbRingScript() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  void TearDown() override {
    // The hook sits in an object shared by the tests, and one of the lambdas below captures a
    // local vector by reference. Left in place it would reach into a finished test, so it is
    // cleared before the fixture goes down.
    SymbolHooks::Get().ringMembers = nullptr;
    LayerMouseFixture::TearDown();
  }
  kRSymb* AddSelected(std::unique_ptr<kRSymb> symbol) {
    // Taken before the move, since the layer owns the symbol afterwards and the unique_ptr is
    // empty.
    kRSymb* raw = symbol.get();
    layer_->AddShape(std::move(symbol), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // Looks the symbol up in the layer again, so that a check after a key press does not rest on the
  // pointer from AddSelected. The layer must hold a shape, as front() on an empty list is
  // undefined; a first shape of another class gives null.
  kRSymb* Symbol() { return dynamic_cast<kRSymb*>(layer_->Manager().Members().front().get()); }
  // Sends a key press through the drawing's own dispatch, so the tests also cover the way from the
  // keyboard to the selected symbol.
  void Key(int code) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
};

// Three ways to have no neighbour are tried in turn: no hook, a hook that returns another kind of
// shape, and a hook that returns null. The bytes and the action count are compared with the state
// before the first key, so an undo entry that changes nothing would fail too.
TEST_F(RSymbRingScript, WithoutARingOrWithAnAnswerThatIsNoSymbolNothingChanges) {
  AddSelected(Box(100, 60));
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(kKeyF5);
  Key(kKeyF4);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Actions(), actions);
  SymbolHooks::Get().ringMembers = [](const kShape&, const kScale&, int) {
    return std::unique_ptr<kShape>(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10));
  };
  Key(kKeyF5);
  SymbolHooks::Get().ringMembers = [](const kShape&, const kScale&, int) {
    return std::unique_ptr<kShape>();
  };
  Key(kKeyF4);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Actions(), actions);
}

// The new member differs from the placed symbol in place, size, turn, label, ring and class. Each
// check can therefore tell whether a value was kept or taken over.
TEST_F(RSymbRingScript, F5AndF4TakeTheNeighboursOverAsOneUndoableActionEach) {
  kRSymb* symbol = AddSelected(Box(200, 100));
  SetLabel(*symbol, L"Cone 1");
  symbol->SetProperty(kRSymb::kPropRing, L"cones");
  symbol->SetProperty(kRSymb::kPropRotateExtra, L"10");
  symbol->RotateAbout(30 * kDegree, SPoint(200, 200));
  std::vector<int> steps;
  // The hook receives the direction as a step, 1 for F5 and -1 for F4. The step picks a height of
  // 120 or 80, so the frame height, 122 or 82, shows which member arrived.
  SymbolHooks::Get().ringMembers = [&steps](const kShape&, const kScale&, int step) {
    steps.push_back(step);
    // Elsewhere, upright, taller than wide, with a text of its own class and a ring of its own.
    std::unique_ptr<kRSymb> next = Box(40, step > 0 ? 120 : 80, SPoint(-500, 900));
    next->SetProperty(kRSymb::kPropRotateExtra, L"20");
    next->SetProperty(kRSymb::kPropRing, L"other");
    next->SetProperty(kShape::kPropClass, L"cone");
    SetLabel(*next, L"Cone");
    return std::unique_ptr<kShape>(std::move(next));
  };
  // Recorded once the label, the properties and the turn are set, so that the one action counted
  // is the flip.
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Key(kKeyF5);
  const kRSymb* flipped = Symbol();
  EXPECT_EQ(flipped->Qry_Center(), SPoint(200, 200));
  // 30 degrees less the old extra 10 plus the new extra 20.
  // The frame's turn comes from whole-unit corners.
  EXPECT_NEAR(flipped->Frame().Rect().rotation, 40 * kDegree, 3e-3);
  EXPECT_NEAR(flipped->Frame().Rect().width, 42, 1);
  EXPECT_NEAR(flipped->Frame().Rect().height, 122, 1);
  // The new member carries no symbol text, so the user's label outlives its "Cone". The ring name
  // stays as well, which keeps the next key in the same ring, while the class comes from the new
  // member.
  EXPECT_EQ(flipped->LabelText(), L"Cone 1");
  EXPECT_EQ(flipped->Qry_Property(kRSymb::kPropRing), L"cones");
  EXPECT_EQ(flipped->Qry_Property(kShape::kPropClass), L"cone");
  EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#33002");
  ExpectOneUndoableAction(before, actions);

  // Counted again after the undo check, so that the second flip is measured by itself.
  const std::size_t after = Actions();
  Key(kKeyF4);
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));
  EXPECT_NEAR(Symbol()->Frame().Rect().height, 82, 1);
  EXPECT_EQ(Actions(), after + 1);
}

// Both the placed symbol and its neighbour are of class "Unit", and the undo entry then has
// another label than the "#33002" of the cone flip above.
TEST_F(RSymbRingScript, AVehicleFlipIsLabelledFlipOver) {
  kRSymb* symbol = AddSelected(Box(200, 100));
  symbol->SetProperty(kShape::kPropClass, L"Unit");
  SymbolHooks::Get().ringMembers = [](const kShape&, const kScale&, int) {
    std::unique_ptr<kRSymb> next = Box(100, 50);
    next->SetProperty(kShape::kPropClass, L"Unit");
    return std::unique_ptr<kShape>(std::move(next));
  };
  Key(kKeyF5);
  EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#33381");
}

// ---- The takeover ----

class RSymbRing : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The unit words of length texts come with the settings.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // With metres and a divisor of 100, a hundred units are one metre: a width of 202 units is
    // written as "2.0200 m", and a stored "3 m" is applied as 300 units.
    scale_.realUnit = kScale::kRealMetre;
    scale_.divisor = 100;
  }
  void TearDown() override { SymbolHooks::Get().ringMembers = nullptr; }
  // A vehicle of the view, width x height.
  static std::unique_ptr<kRSymb> Vehicle(const wchar_t* view, std::int32_t width,
                                         std::int32_t height) {
    auto vehicle = Box(width, height);
    vehicle->SetProperty(kShape::kPropClass, L"Unit");
    vehicle->SetProperty(kShape::kPropSubclass, view);
    return vehicle;
  }

  // Members are destroyed in reverse order, so the settings go before the tree that holds their
  // app.ini.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kScale scale_;
};

// TakeRingMember is called directly here, without layer, key or undo. A symbol text on the new
// member makes its label replace "Mine", and the text position comes along with it.
TEST_F(RSymbRing, ASymbolTextOfTheNewMemberBringsItsTextPosition) {
  const auto symbol = Box(200, 100);
  SetLabel(*symbol, L"Mine");
  symbol->SetTextPosition(kRSymb::kTextLeft);
  const auto next = Box(50, 50);
  next->SetProperty(kShape::kPropSymbolText, L"Cone");
  SetLabel(*next, L"Cone");
  next->SetTextPosition(kRSymb::kTextBottom);
  symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
  EXPECT_EQ(symbol->TextPosition(), kRSymb::kTextBottom);
  EXPECT_EQ(symbol->LabelText(), L"Cone");
}

// The counterpart: the new member has no symbol text, but the old label equals the old symbol's
// own, so it is no text of the user's and "Cone" replaces it.
TEST_F(RSymbRing, ALabelThatIsTheOldSymbolTextGoesWithIt) {
  const auto symbol = Box(200, 100);
  symbol->SetProperty(kShape::kPropSymbolText, L"Barrel");
  SetLabel(*symbol, L"Barrel");
  const auto next = Box(50, 50);
  SetLabel(*next, L"Cone");
  symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
  EXPECT_EQ(symbol->LabelText(), L"Cone");
}

TEST_F(RSymbRing, TheMembersComeUnderTheNewMembersMatrix) {
  const auto symbol = Box(200, 100);
  const auto next = Box(40, 20, SPoint(0, 0));
  // The new member is turned before the takeover, so its matrix is no longer the identity.
  next->RotateAbout(90 * kDegree, SPoint(0, 0));
  symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
  // The quarter turn ends up in the members and not in the symbol's matrix, which shows no turn. A
  // turn left in both places would be applied twice.
  EXPECT_EQ(symbol->GetMatrix().Rows(), 3u);
  EXPECT_DOUBLE_EQ(symbol->GetMatrix().At(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(symbol->GetMatrix().At(0, 1), 0.0);
  // The turned member: 20 wide, 40 high, at the old centre.
  EXPECT_EQ(symbol->Qry_Center(), SPoint(200, 200));
  const LRect bound = symbol->Members().Members()[0]->Qry_BoundRect();
  // The bounds reach a unit beyond the shape on each side, hence the tolerance of 2. The y axis
  // points up, so the height is top less bottom.
  EXPECT_NEAR(bound.right - bound.left, 20, 2);
  EXPECT_NEAR(bound.top - bound.bottom, 40, 2);
}

// The class is compared without regard to case. For "ers" the old frame of 402 x 202 has an area
// of 81204 and the new one of 102 x 402 a ratio of about 0.254, so the result is about 144 x 566.
// The cone takes the new member's 102 x 402 as it is.
TEST_F(RSymbRing, ErsAndMiluSymbolsKeepTheirAreaInTheNewProportions) {
  struct Case {
    const wchar_t* className;
    bool keeps;
  } cases[] = {{L"ers", true}, {L"MILU", true}, {L"cone", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const auto symbol = Box(400, 200);
    symbol->SetProperty(kShape::kPropClass, c.className);
    const double area = FrameArea(*symbol);
    const auto next = Box(100, 400);
    next->SetProperty(kShape::kPropClass, c.className);
    // The factor 1.0 makes this a floating-point division; with whole numbers 102 / 402 would be
    // 0.
    const double ratio = 1.0 * next->Frame().Rect().width / next->Frame().Rect().height;
    symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
    if (c.keeps) {
      EXPECT_NEAR(FrameArea(*symbol) / area, 1.0, 0.02);
      EXPECT_NEAR(1.0 * symbol->Frame().Rect().width / symbol->Frame().Rect().height, ratio, 0.02);
    } else {
      EXPECT_NEAR(symbol->Frame().Rect().width, 102, 1);
      EXPECT_NEAR(symbol->Frame().Rect().height, 402, 1);
    }
    EXPECT_EQ(symbol->Qry_Center(), SPoint(200, 200));
  }
}

TEST_F(RSymbRing, AFlipOntoAMemberWithoutAreaKeepsItsSize) {
  // Every member's bounds reach a unit beyond it, so only a member without shapes has a frame
  // without area: no proportion can be kept and nothing is divided by it.
  const kRSymb empty;
  ASSERT_EQ(empty.Frame().Rect().width, 0);
  const auto symbol = Box(400, 200);
  symbol->SetProperty(kShape::kPropClass, L"ers");
  // The symbol ends with the member's empty frame and no shapes, and nothing is left of its 402 x
  // 202.
  symbol->TakeRingMember(empty, scale_, nullptr, nullptr);
  EXPECT_EQ(symbol->Frame().Rect().width, 0);
  EXPECT_EQ(symbol->Frame().Rect().height, 0);
  EXPECT_TRUE(symbol->Members().IsEmpty());
}

// The new member's frame is 202 x 102, so a length of 402 shows that the old length was applied.
// The new class is spelled "unit" and the old one "Unit": both count as vehicles. In the front
// view the old width is not applied but is still recorded in the property, so a later flip can use
// it.
TEST_F(RSymbRing, AVehicleKeepsItsLengthWidthAndFillInMetres) {
  struct Case {
    const wchar_t* oldView;
    const wchar_t* newView;
    const wchar_t* oldUnitWidth;
    std::int32_t length;
    std::int32_t width;
    const wchar_t* unitWidth;
  } cases[] = {
      // Seen from above: the width is measured and applied.
      {L"top", L"top", L"", 402, 202, L"2.0200 m"},
      {L"over", L"bottom", L"", 402, 202, L"2.0200 m"},
      // From the side the width is the stored one.
      {L"side", L"top", L"3 m", 402, 300, L"3 m"},
      // A front view keeps the new member's own width.
      {L"top", L"front", L"", 402, 102, L"2.0200 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oldView << " " << c.newView);
    const auto symbol = Box(400, 200);
    symbol->SetProperty(kShape::kPropClass, L"Unit");
    symbol->SetProperty(kShape::kPropSubclass, c.oldView);
    symbol->SetProperty(kRSymb::kPropUnitWidth, c.oldUnitWidth);
    const auto next = Box(200, 100);
    next->SetProperty(kShape::kPropClass, L"unit");
    next->SetProperty(kShape::kPropSubclass, c.newView);
    symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
    EXPECT_NEAR(Dim(*symbol, L"_length_"), c.length, 1);
    EXPECT_NEAR(Dim(*symbol, L"_width_"), c.width, 1);
    EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropUnitWidth), c.unitWidth);
    EXPECT_EQ(symbol->Qry_Center(), SPoint(200, 200));
  }
}

// The property text holds the colour as a decimal number, a bar and its second value, then a comma
// and the pattern, so the pattern 130 comes out as "255|0,130". The new member is white, so red or
// green in the result can only come from the old symbol.
TEST_F(RSymbRing, AVehicleFillTravelsThroughUnitFill) {
  struct Case {
    const wchar_t* oldView;
    const wchar_t* newView;
    std::uint16_t pattern;
    const wchar_t* ownUnitFill;
    const wchar_t* unitFill;
    std::int32_t fill;
  } cases[] = {
      {L"top", L"side", ksFill::kSolid, L"", L"255|0,1", kRed},
      {L"side", L"top", 130, L"", L"255|0,130", kRed},
      // Another view hands its own stored fill on; the front view does not apply it.
      {L"front", L"top", ksFill::kSolid, L"65280|0,1", L"65280|0,1", 0x00FF00},
      {L"front", L"front", ksFill::kSolid, L"65280|0,1", L"65280|0,1", viColor::kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oldView << " " << c.newView);
    const auto symbol = Box(400, 200);
    symbol->SetProperty(kShape::kPropClass, L"Unit");
    symbol->SetProperty(kShape::kPropSubclass, c.oldView);
    symbol->SetProperty(kRSymb::kPropUnitFill, c.ownUnitFill);
    symbol->GetStyle().SetFillRgb(kRed, c.pattern, 0);
    const auto next = Box(200, 100);
    next->SetProperty(kShape::kPropClass, L"Unit");
    next->SetProperty(kShape::kPropSubclass, c.newView);
    next->GetStyle().SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
    symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
    EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropUnitFill), c.unitFill);
    viColor colour;
    ASSERT_TRUE(symbol->GetStyle().Qry_FillColor(colour));
    EXPECT_EQ(colour.Color, c.fill);
  }
}

// A gradient adds its second colour after the pattern: 255|0, then the pattern, then 65280|5.
TEST_F(RSymbRing, AGradientFillTravelsWithBothColours) {
  const auto symbol = Box(400, 200);
  symbol->SetProperty(kShape::kPropClass, L"Unit");
  symbol->SetProperty(kShape::kPropSubclass, L"top");
  symbol->GetStyle().SetFillRgb(kRed, ksFill::kSolid, 0);
  ksFill* fill = symbol->GetStyle().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  fill->SetColors(viColor(kRed, 0), viColor(0x00FF00, 5), 100.0, ksFill::kBlendLinear);
  const auto next = Box(200, 100);
  next->SetProperty(kShape::kPropClass, L"Unit");
  next->SetProperty(kShape::kPropSubclass, L"top");
  symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
  EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropUnitFill), L"255|0,5,65280|5");
}

// A side view does not show the width, so the ring is asked for a neighbour with step 1. Its top
// view has a frame of 302 x 152, and both sides come from there: the length becomes 302 and not
// the 402 of the placed side view.
TEST_F(RSymbRing, ASideViewWithoutAStoredWidthIsMeasuredOnTheRingsTopView) {
  std::vector<int> steps;
  SymbolHooks::Get().ringMembers = [&steps](const kShape&, const kScale&, int step) {
    steps.push_back(step);
    return std::unique_ptr<kShape>(Vehicle(L"top", 300, 150));
  };
  const auto symbol = Vehicle(L"side", 400, 200);
  // The new member is a temporary that dies at the end of this statement, so the checks below hold
  // only if the symbol keeps no reference into it.
  symbol->TakeRingMember(*Vehicle(L"top", 200, 100), scale_, nullptr, nullptr);
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_NEAR(Dim(*symbol, L"_length_"), 302, 1);
  EXPECT_NEAR(Dim(*symbol, L"_width_"), 152, 1);
  EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropUnitWidth), L"1.5200 m");
}

// The way back from the stored text: the new member brings a linear gradient of its own, which
// stays linear while both of its colours give way to the old ones.
TEST_F(RSymbRing, AGradientFillGoesBackIntoTheNewGradient) {
  const auto symbol = Vehicle(L"top", 400, 200);
  symbol->GetStyle().SetFillRgb(kRed, ksFill::kSolid, 0);
  symbol->GetStyle().Qry_Fill()->SetColors(viColor(kRed, 0), viColor(0x00FF00, 5), 100.0,
                                           ksFill::kBlendLinear);
  const auto next = Vehicle(L"side", 200, 100);
  next->GetStyle().SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
  next->GetStyle().Qry_Fill()->SetColors(viColor(viColor::kWhite, 0), viColor(0, 0), 100.0,
                                         ksFill::kBlendLinear);
  symbol->TakeRingMember(*next, scale_, nullptr, nullptr);
  const ksFill* fill = symbol->GetStyle().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  viColor first;
  viColor last;
  double position = 0.0;
  std::uint16_t pattern = 0;
  ASSERT_TRUE(fill->Qry_BlendColors(first, last, position, pattern));
  EXPECT_EQ(pattern, ksFill::kBlendLinear);
  EXPECT_EQ(first, viColor(kRed, 0));
  EXPECT_EQ(last, viColor(0x00FF00, 5));
}

}  // namespace
}  // namespace shapes_symbols_rsymb_ring_test
