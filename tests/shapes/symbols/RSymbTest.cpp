// The placed symbol's model: construction and copies, the frame of a turned symbol, the label
// spread over members by "TxtMult", the type tags and the small queries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/cmd/BroadcastResources.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/HearingShape.h"

namespace shapes_symbols_rsymb_test {
namespace {

// Builds kRSymb objects in memory, without a drawing or a layer, and checks what the model answers
// about them. Rect makes the rectangle members and WithBoxes groups them into a labelled symbol,
// whose property, matrix or style a test sets before reading the frame, texts or tags back. Frame
// and spread texts are derived data: they follow from construction, Transform or RecalcFrame, so
// changes to members or label come before those calls. The broadcast test swaps in a recording
// member to see who hears a message and with which context.
std::unique_ptr<kCfWrap> Rect(SPoint centre, std::int32_t w, std::int32_t h,
                              const wchar_t* textBox = nullptr) {
  auto shape = std::make_unique<kCfWrap>(centre, w, h);
  if (textBox != nullptr) {
    shape->SetProperty(kRSymb::kPropTextBox, textBox);
    // The text "old" is a marker: a member that the spread passes over still reads "old", while
    // one given an empty piece reads as empty.
    shape->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"old");
  }
  return shape;
}

// Members with the "TBox" numbers given (empty: none, no text node).
std::unique_ptr<kRSymb> WithBoxes(const std::vector<const wchar_t*>& boxes, const wchar_t* mult,
                                  const wchar_t* label) {
  std::vector<std::unique_ptr<kShape>> shapes;
  std::int32_t x = 0;
  for (const wchar_t* box : boxes) {
    shapes.push_back(Rect(SPoint(x, 0), 100, 100, box));
    // Members are 100 wide and their centres 200 apart, so three boxes sit at 0, 200 and 400
    // without touching.
    x += 200;
  }
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->SetProperty(kRSymb::kPropTextMult, mult);
  symbol->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(label);
  // Comes last because the recalculation works from the "TxtMult" value and the label; the member
  // texts are read after it.
  symbol->RecalcFrame();
  return symbol;
}

// Keeps two cases apart: a member without a text node gives "(none)", one with an empty text gives
// an empty string. The index must be below the member count.
std::wstring MemberText(const kRSymb& symbol, std::size_t index) {
  const ksText* text = symbol.Members().Members()[index]->GetStyle().Qry_Text();
  return text != nullptr ? text->TheText : L"(none)";
}

class RSymb : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registration is repeated within one process and
  // has to tolerate that.
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(RSymb, BuiltFromShapesTheMembersTakeNewIdsAndTheArrayIsEmptied) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(0, 0), 400, 200));
  shapes.push_back(Rect(SPoint(1000, 0), 200, 200));
  const kRSymb symbol(shapes);
  // The constructor takes the vector by reference and moves the shapes out, so the caller is left
  // with an empty one.
  EXPECT_TRUE(shapes.empty());
  ASSERT_EQ(symbol.Members().GetCount(), 2u);
  EXPECT_EQ(symbol.Members().Members()[0]->GetId(), 1);
  EXPECT_EQ(symbol.Members().Members()[1]->GetId(), 2);
  EXPECT_EQ(symbol.GetMatrix().Rows(), 3u);
  // The members span -200..200 and 900..1100, together -200..1100, whose middle is 450.
  EXPECT_EQ(symbol.Frame().Rect().centre, SPoint(450, 0));
}

TEST_F(RSymb, ACopyKeepsIdsAndLastIdButNotTheCustomTexts) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(0, 0), 400, 200));
  shapes.push_back(Rect(SPoint(1000, 0), 200, 200));
  kRSymb symbol(shapes);
  (void)symbol.Members().Remove(1);
  // The member with id 1 is gone and id 2 remains, so a last id of 9 can reach the copy only by
  // being carried over, not by counting members or taking their highest id.
  symbol.Members().SetLastId(9);
  symbol.SetCustomText(2, L"custom");
  symbol.SetTextPosition(3);
  symbol.RecalcFrame();
  const std::unique_ptr<kShape> clone = symbol.Clone(nullptr);
  const auto* copy = dynamic_cast<const kRSymb*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(symbol.Qry_IdentString(2), L"custom");
  EXPECT_EQ(copy->Qry_IdentString(2), L"");
  ASSERT_EQ(copy->Members().GetCount(), 1u);
  EXPECT_EQ(copy->Members().Members()[0]->GetId(), 2);
  EXPECT_EQ(copy->Members().Qry_LastId(), 9u);
  EXPECT_EQ(copy->TextPosition(), 3);
  // With the first rectangle removed the frame covers the second alone, hence 1000 instead of 450.
  EXPECT_EQ(copy->Frame().Rect().centre, SPoint(1000, 0));
}

TEST_F(RSymb, CustomTextsOutsideZeroToThreeAreEmptyAndNotSet) {
  kRSymb symbol;
  symbol.SetCustomText(4, L"x");
  symbol.SetCustomText(-1, L"x");
  // Indexes -1 and 4 were written above and must have been refused; 0 and 3 are the ends of the
  // valid range and were left unset.
  for (const int index : {-1, 0, 3, 4}) EXPECT_EQ(symbol.Qry_IdentString(index), L"");
}

TEST_F(RSymb, ATurnedSymbolsFrameIsTheUprightFrameTurned) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rect(SPoint(0, 0), 400, 200));
  kRSymb symbol(shapes);
  kMatrix turn;
  turn.SetRotationAbout(std::numbers::pi / 6, SPoint(0, 0));
  symbol.Transform(turn);
  const kRect& frame = symbol.Frame().Rect();
  EXPECT_NEAR(frame.rotation, std::numbers::pi / 6, 1e-3);
  // The tolerance still tells a turned frame from an upright box around the turned shape, which
  // would be about 400 cos 30° + 200 sin 30° = 446 wide and 373 high.
  EXPECT_NEAR(frame.width, 402, 2);
  EXPECT_NEAR(frame.height, 202, 2);
  EXPECT_NEAR(frame.centre.x, 0, 1);
  EXPECT_NEAR(frame.centre.y, 0, 1);
}

TEST_F(RSymb, AnEmptySymbolHasAZeroFrameAndAnswersItsQueries) {
  // An empty vector is accepted by the constructor; frame and bounds must then come out as zero,
  // with no member to measure.
  std::vector<std::unique_ptr<kShape>> none;
  const kRSymb symbol(none);
  EXPECT_EQ(symbol.Frame().Rect().width, 0);
  EXPECT_EQ(symbol.Frame().Rect().height, 0);
  EXPECT_EQ(symbol.Qry_BoundRect(), (LRect{0, 0, 0, 0}));
  EXPECT_EQ(symbol.Qry_TypeTag(), L"rsymb");
  EXPECT_EQ(symbol.Qry_ContextMenuId(), 2543u);
  EXPECT_EQ(symbol.Qry_NameId(), 5605u);
  EXPECT_EQ(symbol.Qry_PropDlgId(), 1163u);
}

// The class is compared without regard to case and "Unit" wins over "TxtMult": "uNIT" with "LR"
// gives "unit". "LR" is matched exactly and counts here with an empty class: "lr" gives "rsymb",
// and so does "ERS" with "LR".
TEST_F(RSymb, TheTypeTagFollowsClassAndTextMult) {
  struct Case {
    const wchar_t* cls;
    const wchar_t* mult;
    const wchar_t* tag;
  } cases[] = {
      {L"Unit", L"", L"unit"},    {L"uNIT", L"LR", L"unit"}, {L"ERS", L"LR", L"rsymb"},
      {L"ers", L"", L"rsymb"},    {L"", L"LR", L"tlr"},      {L"", L"lr", L"rsymb"},
      {L"Other", L"4", L"rsymb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.cls) + L"/" + c.mult);
    kRSymb symbol;
    symbol.SetProperty(kShape::kPropClass, c.cls);
    symbol.SetProperty(kRSymb::kPropTextMult, c.mult);
    EXPECT_EQ(symbol.Qry_TypeTag(), c.tag);
    EXPECT_EQ(symbol.IsVehicle(), std::wstring(c.tag) == L"unit");
  }
}

// "LR" gives box 1 the text before the tab and box 2 the text after it; without a tab box 1 takes
// it all and box 2 is blanked. "4" gives boxes 1 to 4 one character each, so "WXYZ" puts "Z" in
// box 4. "TextList" hands out tabbed pieces, and a member left without a piece keeps its old text.
TEST_F(RSymb, TheLabelIsSpreadOverMembersByTextMult) {
  struct Case {
    const char* name;
    const wchar_t* mult;
    const wchar_t* label;
    std::vector<const wchar_t*> boxes;
    std::vector<std::wstring> texts;
    std::wstring labelAfter;
  } cases[] = {
      {"LR with an escaped tab",
       L"LR",
       L"A\\tB",
       {L"1", L"2", L"3"},
       {L"A", L"B", L"old"},
       L"A\tB"},
      {"LR without a tab", L"LR", L"AB", {L"2", L"1"}, {L"", L"AB"}, L"AB"},
      {"4 with a short label",
       L"4",
       L"AB",
       {L"1", L"2", L"3", L"4"},
       {L"A", L"B", L"", L""},
       L"AB"},
      {"4 ignores other boxes", L"4", L"WXYZ", {L"4", L"5", L"0"}, {L"Z", L"old", L"old"}, L"WXYZ"},
      {"TextList, fewer pieces than members",
       L"TextList",
       L"tea\\t\\ttoast",
       {L"1", L"0", L"2", L"3"},
       {L"tea", L"old", L"toast", L"old"},
       L"tea\\t\\ttoast"},
      {"another value changes nothing", L"", L"A\\tB", {L"1", L"2"}, {L"old", L"old"}, L"A\\tB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = WithBoxes(c.boxes, c.mult, c.label);
    // Runs over the expected texts, so a row has to list one for each box or the remaining members
    // go unchecked.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(MemberText(*symbol, i), c.texts[i]);
    }
    // "LR" also rewrites the label itself, turning the backslash and t into a real tab; the
    // "TextList" row keeps the escaped form.
    EXPECT_EQ(symbol->LabelText(), c.labelAfter);
  }
}

TEST_F(RSymb, InheritStylePassesTheSymbolsOwnWeightAndNoFillToTheMembers) {
  struct Case {
    const char* name;
    std::int32_t ownWeight;  // 0: none set on the symbol
    bool ownNoFill;
    std::uint16_t memberWeight;
    bool memberNoFill;
    std::uint16_t symbolWeight;
  } cases[] = {
      {"nothing set: the parent's", 0, false, 5, false, 5},
      {"own weight", 30, false, 30, false, 30},
      {"own no fill", 0, true, 5, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Rect(SPoint(0, 0), 100, 100));
    kRSymb symbol(shapes);
    // The setters run only when the row asks for a value, so the first row leaves the symbol's own
    // style untouched.
    if (c.ownWeight != 0) symbol.GetStyle().SetLineWeight(c.ownWeight);
    if (c.ownNoFill) symbol.GetStyle().SetNoFill();
    kStyle parent;
    parent.SetLineWeight(5);
    // The parent's weight of 5 reaches symbol and member unless the symbol has its own: with 30
    // set, both end at 30.
    symbol.InheritStyle(&parent);
    const kStyle& member = symbol.Members().Members()[0]->GetStyle();
    EXPECT_EQ(member.LineWeightLu, c.memberWeight);
    EXPECT_EQ((member.FlagBits & kStyle::kFlagNoFill) != 0, c.memberNoFill);
    EXPECT_EQ(symbol.GetStyle().LineWeightLu, c.symbolWeight);
  }
}

// The context pointer is cleared while members and display copies hear the broadcast.
class ContextShape : public test::HearingShape {
 public:
  ContextShape(std::vector<std::wstring>* heard, std::vector<void*>* contexts)
      : HearingShape(heard), contexts_(contexts), heard_(heard) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    // Noted before the base class records the name, so both lists grow in the same order. A null
    // payload is noted as a null context too.
    contexts_->push_back(payload != nullptr ? payload->context : nullptr);
    return HearingShape::Ntfy_broadcast(name, text, payload);
  }
  // Returns the same type with the same two lists; otherwise the symbol's display copies would go
  // unheard in the contexts list.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<ContextShape>(heard_, contexts_);
  }

 private:
  std::vector<void*>* contexts_;
  std::vector<std::wstring>* heard_;
};

TEST_F(RSymb, ABroadcastReachesMembersThenDisplayCopiesWithoutTheContext) {
  std::vector<std::wstring> heard;
  std::vector<void*> contexts;
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<ContextShape>(&heard, &contexts));
  kRSymb symbol(shapes);
  int context = 0;
  kBroadcastResources payload(&context, nullptr);
  (void)symbol.Ntfy_broadcast(L"NAME", L"text", &payload);
  // One member is heard twice, first as the member and then as its display copy.
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"NAME", L"NAME"}));
  EXPECT_EQ(contexts, (std::vector<void*>{nullptr, nullptr}));
  // The context is hidden only while the broadcast runs; the caller finds the pointer back in its
  // payload.
  EXPECT_EQ(payload.context, &context);
}

TEST_F(RSymb, ThePropertyBarAddsTheSymbolIdsAndOption) {
  kRSymb symbol;
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  symbol.Qry_PropBarIds(L"Symbol", ids, options);
  // Compares the last nine ids and their order, leaving whatever precedes them open; the query
  // must have given at least nine.
  const std::vector<std::uint16_t> tail(ids.end() - 9, ids.end());
  EXPECT_EQ(tail, (std::vector<std::uint16_t>{43, 44, 5, 6, 14, 505, 511, 512, 60}));
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.back(), kShape::PropBarOption(1, 0x8));
}

}  // namespace
}  // namespace shapes_symbols_rsymb_test
