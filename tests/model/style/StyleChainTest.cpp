// The style chain: the colour value, pass-to-next and append-on-setter dispatch, the head's
// flags, the chain operations, copying and merging, and the head and base records.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/RuntimeClass.h"
#include "model/ConversionContext.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleChainBytes.h"
#include "model/style/StyleText.h"

namespace model_style_style_chain_test {
namespace {

using namespace styletest;

using Names = std::vector<std::string>;

// A serialisable class that is not a style node.
class NotAStyle : public fw::Serializable {
  FW_DECLARE_SERIAL(NotAStyle)

 public:
  // Reads nothing, so an exception raised while loading a record that names this class cannot come
  // from the class's own fields.
  void Serialize(fw::Archive&) override {}
};
FW_IMPLEMENT_SERIAL(NotAStyle, fw::Serializable, 1)

// ---- viColor ----

TEST(ViColor, DefaultIsUnsetAndConstructionClearsFlags) {
  // The unset value 0x1000000 lies one above the largest 24-bit colour, 0xFFFFFF, so it cannot
  // collide with a real colour. It is also distinct from -1, which means none: unset says that
  // nobody chose, none says that somebody chose to have no colour.
  viColor unset;
  EXPECT_EQ(unset.Color, 0x1000000);
  EXPECT_EQ(unset.Brightness, 0);
  EXPECT_EQ(unset.Flags, 0);
  viColor c(0x123456, -20);
  EXPECT_EQ(c.Color, 0x123456);
  EXPECT_EQ(c.Brightness, -20);
  EXPECT_EQ(c.Flags, 0);
}

TEST(ViColor, RecordBytesRoundTrip) {
  viColor c(0x00C08040, -15);
  c.Flags = 1;
  const Bytes expected = RecordBytes{}.Color(0x00C08040, -15, 1).bytes;
  EXPECT_EQ(Store(c), expected);
  viColor back;
  Load(back, expected);
  EXPECT_EQ(back, c);
  // The schema byte is not checked.
  Bytes other = expected;
  // Byte 0 of a colour record is its schema. A changed value there must leave the colour,
  // brightness and flags that follow it unaffected.
  other[0] = 9;
  viColor again;
  Load(again, other);
  EXPECT_EQ(again, c);
}

// Red is the low byte of a colour. Positive brightness moves the lightness that share of the way
// to 1, negative brightness that share of the way to 0. For green at 20, L goes from 0.5 to 0.5 +
// 0.5 * 0.2 = 0.6, so the other two channels become 0.2 * 255 = 51 = 0x33. Pure black and pure
// white are exceptions: by this rule black at 80 would turn grey, but both stay as they are.
TEST(ViColor, EffectiveRgbMovesLightness) {
  struct Case {
    std::int32_t color;
    std::int16_t brightness;
    std::int32_t expected;
  };
  const Case cases[] = {
      {-1, 50, -1},                // none stays none
      {0x123456, 0, 0x123456},     // no brightness
      {0, 80, 0},                  // black
      {0xFFFFFF, -80, 0xFFFFFF},   // white
      {0x0000FF, 50, 0x8080FF},    // red, L 0.5 -> 0.75
      {0x0000FF, -50, 0x000080},   // red, L 0.5 -> 0.25
      {0x808080, 100, 0xFFFFFF},   // grey all the way to white
      {0x808080, -100, 0x000000},  // and to black
      {0x00FF00, 20, 0x33FF33},    // green, L 0.5 -> 0.6
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viColor(c.color, c.brightness).GetEffectiveRGB(), c.expected)
        << std::hex << c.color << " " << std::dec << c.brightness;
  }
}

// ---- dispatch ----

TEST(StyleChain, EmptyHeadAnswersNeutrally) {
  kStyle head;
  viColor color;
  std::uint16_t a = 7;
  std::uint16_t b = 7;
  EXPECT_FALSE(head.Qry_LineColor(color));
  EXPECT_FALSE(head.Qry_LinePattern(a));
  EXPECT_FALSE(head.Qry_LineDash(a, b));
  EXPECT_FALSE(head.Qry_FillColor(color));
  EXPECT_FALSE(head.Qry_FillPattern(a));
  EXPECT_FALSE(head.Qry_PatternColor(color));
  EXPECT_EQ(head.Qry_FillRotation(), 0.0);
  EXPECT_EQ(head.Qry_RiraTracker(), nullptr);
  EXPECT_EQ(head.Qry_DragTracker(), nullptr);
  EXPECT_EQ(head.Qry_HandleCache(), nullptr);
  EXPECT_EQ(head.Qry_Text(), nullptr);
  EXPECT_EQ(head.Qry_Line(), nullptr);
  EXPECT_EQ(head.Qry_Fill(), nullptr);
  EXPECT_EQ(head.Qry_RiraMode(), nullptr);
  EXPECT_EQ(head.Qry_Annot(), nullptr);
  EXPECT_EQ(head.Qry_Cmd(), nullptr);
  // The head reports the class of its base and has no runtime class of its own. A class test on
  // the head therefore looks like a match for kBaseStyle, which matters to RemoveNodeOfClass.
  EXPECT_EQ(head.GetRuntimeClass(), &kBaseStyle::StaticClass());
  // Scaling a head without nodes must not create any, so the chain is still empty afterwards.
  head.Scale(2.0);
  EXPECT_EQ(head.Next, nullptr);
}

TEST(StyleChain, SetLineColorAppendsLineNodeAndRecordsNoLine) {
  for (const std::int32_t color : {-1, 0x0000FF}) {
    kStyle head;
    EXPECT_EQ(head.SetLineColor(viColor(color, 0)), &head);
    EXPECT_EQ(ChainClasses(head), Names{"ksLn"});
    // Choosing no line still adds a line node, which keeps the -1. The head flag mirrors it so
    // that the choice can be read without walking the chain.
    EXPECT_EQ((head.FlagBits & kStyle::kFlagNoLine) != 0, color == -1);
    // Nobody has set a weight, so the answer is 0 for both colours: for -1 there is no line, and
    // for red the head's weight still has its starting value.
    EXPECT_EQ(head.Qry_LineWeight(), 0);
    viColor got;
    ASSERT_TRUE(head.Qry_LineColor(got));
    EXPECT_EQ(got.Color, color);
  }
}

// Three setters append a node each, in call order: line, fill, drawing mode. The later
// SetLinePattern, SetBkMode and SetPatternColor find those nodes and add none. EnsureRiraTracker
// puts its node in front of them all, so SetLineDash has to be passed on by a node that does not
// handle it before it reaches ksLn.
TEST(StyleChain, SettersReachFirstNodeOfTheirKindOrAppendAtEnd) {
  kStyle head;
  head.SetLineColorRgb(0x0000FF, 0);
  head.SetFillRgb(0x00FF00, 1, 0);
  head.SetRop2(9);
  head.SetLinePattern(2);
  head.SetBkMode(1);
  head.SetPatternColor(0xFF0000, 0);
  head.EnsureRiraTracker();
  head.SetLineDash(100, 50);
  EXPECT_EQ(ChainClasses(head), (Names{"ksRiraTracker", "ksLn", "ksFill", "ksDrwMod"}));
  std::uint16_t dash = 0;
  std::uint16_t gap = 0;
  ASSERT_TRUE(head.Qry_LineDash(dash, gap));
  EXPECT_EQ(dash, 100);
  EXPECT_EQ(gap, 50);
  // A node of the kind answers even when its attribute is not set.
  kStyle other;
  other.SetLinePattern(1);
  other.SetFillRgb(0xFF0000, 1, 0);
  // This second line node at the end has a colour, but the query stops at the first ksLn, which
  // only got a pattern. The result is false, not green.
  other.Next->Next->InsertNext(std::make_unique<ksLn>())->SetLineColorRgb(0x00FF00, 0);
  viColor color;
  EXPECT_FALSE(other.Qry_LineColor(color));
}

TEST(StyleChain, SetFillWithNoColourOrPatternZeroIsNoFill) {
  struct Case {
    std::int32_t color;
    std::uint16_t pattern;
    bool noFill;
  };
  const Case cases[] = {{0x00FF00, 0, true}, {-1, 1, true}, {0x00FF00, 1, false}};
  for (const Case& c : cases) {
    for (const bool rgb : {false, true}) {
      kStyle head;
      // The head starts as no fill, so the one case with a colour and a pattern shows that the
      // setters also clear the flag, not just set it.
      head.FlagBits = kStyle::kFlagNoFill;
      if (rgb) {
        head.SetFillRgb(c.color, c.pattern, 0);
      } else {
        head.SetFillColor(viColor(c.color, 0), c.pattern);
      }
      EXPECT_EQ((head.FlagBits & kStyle::kFlagNoFill) != 0, c.noFill) << c.color << c.pattern;
      // No fill counts as a local choice too. The include bit is set in all three cases, which
      // keeps Inherit from replacing the choice with the parent's.
      EXPECT_NE(head.IncludeBits & kStyle::kIncludeFill, 0);
      std::uint16_t pattern = 99;
      ASSERT_TRUE(head.Qry_FillPattern(pattern));
      EXPECT_EQ(pattern, c.noFill ? 0 : c.pattern);
    }
  }
}

TEST(StyleChain, FillColourOfAHollowHeadAndOfACustomBlendWithoutItsKeys) {
  // Hollowed through the head: a fill node of kind 0 with empty lists answers no colour.
  kStyle hollow;
  hollow.SetNoFill();
  const ksFill* fill = hollow.Qry_Fill();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->Pattern, ksFill::kNoFill);
  EXPECT_TRUE(fill->ColorList.empty());
  EXPECT_TRUE(fill->PlacementList.empty());
  viColor color;
  // The query succeeds and hands back none. That differs from the false of the custom blend below,
  // which means that the node has no colour to offer.
  ASSERT_TRUE(hollow.Qry_FillColor(color));
  EXPECT_EQ(color.Color, viColor::kNone);

  // A custom blend holding only key 5 answers nothing.
  kStyle blend;
  blend.SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  ksFill* custom = blend.Qry_Fill();
  ASSERT_NE(custom, nullptr);
  // SetFillRgb left a colour in the list. It has to go first, or that entry would answer the query
  // in place of key 5.
  custom->ColorList.clear();
  custom->Pattern = ksFill::kBlendCustom;
  custom->ColorAt(5) = viColor(0x0000FF, 0);
  EXPECT_FALSE(blend.Qry_FillColor(color));
}

// 15 * 1.5 = 22.5 gives 22 and 17 * 1.5 = 25.5 gives 25, so halves drop. 60000 * 2 = 120000 does
// not fit 16 bits and is held at 0xFFFF instead of wrapping. A weight that is not marked as set
// keeps its value, since it belongs to whoever it was inherited from.
TEST(StyleChain, ScaleRoundsSetWeightHalvesTowardZero) {
  struct Case {
    bool set;
    std::uint16_t weight;
    double factor;
    std::uint16_t expected;
  };
  const Case cases[] = {{true, 15, 1.5, 22},
                        {false, 15, 1.5, 15},
                        {true, 17, 1.5, 25},
                        {true, 0, 3.0, 0},
                        {true, 60000, 2.0, 0xFFFF}};
  for (const Case& c : cases) {
    kStyle head;
    if (c.set) head.SetLineWeight(c.weight);
    // Assigning the field directly stores the weight without marking it. Both kinds of case thus
    // start from the same number and differ only in the include bit.
    head.LineWeightLu = c.weight;
    head.SetLineDash(10, 4);
    head.Scale(c.factor);
    EXPECT_EQ(head.LineWeightLu, c.expected) << c.weight << " x " << c.factor;
    std::uint16_t dash = 0;
    std::uint16_t gap = 0;
    ASSERT_TRUE(head.Qry_LineDash(dash, gap));
    // The dash scales in each case, also where the weight is not marked: the mark on the head
    // governs the weight alone.
    EXPECT_EQ(dash, static_cast<std::uint16_t>(RoundToInt(10 * c.factor)));
  }
}

TEST(StyleChain, LineWeightQueryHonoursNoLine) {
  kStyle head;
  head.SetLineWeight(40);
  EXPECT_EQ(head.IncludeBits & kStyle::kIncludeLineWeight, kStyle::kIncludeLineWeight);
  EXPECT_EQ(head.Qry_LineWeight(), 40);
  // No line hides the weight from the query but does not erase it. The next colour, 0, is black
  // and not none, so it clears the flag and the stored 40 shows again.
  head.SetLineColorRgb(-1, 0);
  EXPECT_EQ(head.Qry_LineWeight(), 0);
  head.SetLineColorRgb(0, 0);
  EXPECT_EQ(head.Qry_LineWeight(), 40);
}

// ---- chain operations ----

TEST(StyleChain, TransientNodesGoDirectlyBehindHeadOnce) {
  kStyle head;
  head.SetLineColorRgb(0, 0);
  ksRiraTracker* rira = head.EnsureRiraTracker();
  EXPECT_EQ(head.EnsureRiraTracker(), rira);
  ASSERT_NE(rira, nullptr);
  EXPECT_EQ(rira->State, 0u);
  EXPECT_EQ(rira->StartPoint, SPoint(0, 0));
  kShape shape;
  // The drag node is inserted after the tracker node and so ends up in front of it: whichever
  // transient node comes last stands next to the head.
  ksDragTracker* drag = head.EnsureDragTracker(shape, LRect{0, 10, 10, 0}, 1, SPoint(3, 4));
  // A second call returns the existing node and ignores its arguments. The kind, the points and
  // the extent checked below are still those of the first call.
  EXPECT_EQ(head.EnsureDragTracker(shape, LRect{}, 14, SPoint(9, 9)), drag);
  EXPECT_EQ(drag->DragKind, 1);
  EXPECT_EQ(drag->StartPoint, SPoint(3, 4));
  EXPECT_EQ(drag->CurrentPoint, SPoint(3, 4));
  // LastPoint begins at the largest 32-bit coordinates and not at the start point, so it differs
  // from the start and current points of this new drag.
  EXPECT_EQ(drag->LastPoint, SPoint(2147483647, 2147483647));
  EXPECT_NE(drag->StartSnapshot, nullptr);
  EXPECT_EQ(drag->StartExtent, (LRect{0, 10, 10, 0}));
  EXPECT_EQ(ChainClasses(head), (Names{"ksDragTracker", "ksRiraTracker", "ksLn"}));
  EXPECT_EQ(head.Qry_DragTracker(), drag);
  EXPECT_EQ(std::as_const(head).Qry_RiraTracker(), rira);

  head.RemoveRiraTracker();
  EXPECT_EQ(ChainClasses(head), (Names{"ksDragTracker", "ksLn"}));
  head.RemoveDragTracker();
  // Removing a node that is no longer there does nothing, so callers need not ask first.
  head.RemoveDragTracker();
  EXPECT_EQ(ChainClasses(head), Names{"ksLn"});
}

TEST(StyleChain, NotifyChangedDropsHandleCache) {
  kStyle head;
  head.SetFillRgb(0x00FF00, 1, 0);
  head.InsertNext(std::make_unique<ksHandleCache>());
  head.Ntfy_changed();
  EXPECT_EQ(ChainClasses(head), Names{"ksFill"});
}

TEST(StyleChain, RemoveNodeOfClassUnlinksFirstMatchOnly) {
  kStyle head;
  head.SetLineColorRgb(0, 0);
  head.SetFillRgb(0x00FF00, 1, 0);
  // The chain is now ksLn, ksFill, ksLn. Removing by class takes out the front ksLn and must join
  // the head to ksFill without losing what follows.
  head.Next->Next->InsertNext(std::make_unique<ksLn>());
  head.RemoveNodeOfClass(ksLn::StaticClass());
  EXPECT_EQ(ChainClasses(head), (Names{"ksFill", "ksLn"}));
  // The base class matches every node; the head itself stays.
  head.RemoveNodeOfClass(kBaseStyle::StaticClass());
  EXPECT_EQ(ChainClasses(head), Names{"ksLn"});
  head.DeleteNext();
  EXPECT_EQ(head.Next, nullptr);
}

// Each node owns the next one through Next. Left to the default destructors, freeing the first
// node would nest one call per node, and 200000 levels can exhaust the stack. The chain has to be
// taken apart in a loop. Inserting behind the head keeps building it cheap, as no walk to the end
// is needed.
TEST(StyleChain, LongChainIsDestroyedWithoutDeepRecursion) {
  auto head = std::make_unique<kStyle>();
  for (int i = 0; i < 200000; ++i) head->InsertNext(std::make_unique<ksLn>());
  head.reset();
  SUCCEED();
}

TEST(StyleChain, EnsureTextBuildsOrChangesTheOneTextNode) {
  kStyle head;
  head.SetLineColorRgb(0, 0);
  fw::LogFont font;
  font.height = -300;
  ksText* text = head.EnsureText(font, 1, 2, viColor(0xFF, 0), viColor(-1, 0), -15);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(ChainClasses(head), (Names{"ksText", "ksLn"}));
  EXPECT_EQ(text->Constraints, 2);
  EXPECT_EQ(text->IncludeBits, ksText::kIncludeAll);
  EXPECT_EQ(text->MarginPts, -15);
  EXPECT_EQ(text->Font.height, -300);
  EXPECT_EQ(text->AlignVert, 2);

  // These two values are not among the arguments of EnsureText. They are changed here to show that
  // the second call updates the font, alignment, colours and margin of the node but leaves its
  // constraints and its text alone.
  text->Constraints = 5;
  text->SetText(L"keep");
  font.height = -400;
  EXPECT_EQ(head.EnsureText(font, 2, 0, viColor(0xFF00, 0), viColor(0xFFFFFF, 0), 3), text);
  EXPECT_EQ(ChainClasses(head), (Names{"ksText", "ksLn"}));
  EXPECT_EQ(text->Font.height, -400);
  EXPECT_EQ(text->AlignHorz, 2);
  EXPECT_EQ(text->TextColor.Color, 0xFF00);
  EXPECT_EQ(text->BkColor.Color, 0xFFFFFF);
  EXPECT_EQ(text->MarginPts, 3);
  EXPECT_EQ(text->Constraints, 5);
  EXPECT_EQ(text->TheText, L"keep");

  EXPECT_EQ(head.GetOrAddText(font, 0, 0), text);
  ksText other;
  head.AddTextCopy(other);
  // The head already has a text node, so AddTextCopy adds no second one. Only after RemoveText
  // does the copy go in, and with it the copied string.
  EXPECT_EQ(ChainClasses(head), (Names{"ksText", "ksLn"}));
  head.RemoveText();
  EXPECT_EQ(ChainClasses(head), Names{"ksLn"});
  other.SetText(L"copied");
  head.AddTextCopy(other);
  EXPECT_EQ(ChainClasses(head), (Names{"ksText", "ksLn"}));
  EXPECT_EQ(head.Qry_Text()->TheText, L"copied");
}

TEST(StyleChain, EnsureTextCentresUnderTheConversionSwitch) {
  const struct {
    const char* name;
    bool centres;
    std::uint8_t horz;
    std::uint8_t vert;
  } cases[] = {{"program", false, 0, 2}, {"conversion", true, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kConversionContext conversion;
    conversion.ensureTextCentres = c.centres;
    // The scope object lives until the end of the iteration, so both EnsureText calls below run
    // under this context, and the next case starts with a new one.
    const kConversionContext::Scope scope(conversion);
    fw::LogFont font;
    font.height = -300;
    // A new node and an existing left-aligned one (reused) answer alike.
    kStyle fresh;
    const ksText* made = fresh.EnsureText(font, 0, 2, viColor(0, 0), viColor(-1, 0), 3);
    EXPECT_EQ(made->AlignHorz, c.horz);
    EXPECT_EQ(made->AlignVert, c.vert);
    kStyle head;
    ksText* left = head.GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
    EXPECT_EQ(head.EnsureText(font, 0, 2, viColor(0, 0), viColor(-1, 0), 3), left);
    EXPECT_EQ(left->AlignHorz, c.horz);
    EXPECT_EQ(left->AlignVert, c.vert);
    // Reusing the node marks all its attributes as set, just as creating it does, although
    // GetOrAddText had supplied the alignment.
    EXPECT_EQ(left->IncludeBits, ksText::kIncludeAll);
  }
}

// ---- copying and merging ----

TEST(StyleChain, AssignCopiesPersistentKindsIndependently) {
  kStyle source;
  source.SetLineWeight(30);
  source.SetLineColorRgb(0x0000FF, 10);
  source.SetFillRgb(0x00FF00, 1, 0);
  fw::LogFont font;
  font.height = -200;
  source.EnsureText(font, 1, 1, viColor(0, 0), viColor(-1, 0), 3)->SetText(L"Hello");
  source.EnsureRiraTracker();
  source.FlagBits |= kStyle::kFlagFillFollowsParent;

  kStyle copy;
  // This gives the copy a drawing mode node that the source lacks. It must be gone after Assign,
  // which replaces the chain and does not merge into it.
  copy.SetBkMode(1);
  copy.Assign(source);
  // Text nodes are inserted behind the head, the others appended.
  EXPECT_EQ(ChainClasses(copy), (Names{"ksText", "ksLn", "ksFill"}));
  EXPECT_EQ(copy.LineWeightLu, 30);
  EXPECT_EQ(copy.IncludeBits, source.IncludeBits);
  // The flag that makes the fill follow a parent stays behind with the source, as does the tracker
  // node, which holds passing state.
  EXPECT_EQ(copy.FlagBits & kStyle::kFlagFillFollowsParent, 0);
  viColor line;
  ASSERT_TRUE(copy.Qry_LineColor(line));
  EXPECT_EQ(line, viColor(0x0000FF, 10));
  ASSERT_NE(copy.Qry_Text(), nullptr);
  EXPECT_EQ(copy.Qry_Text()->TheText, L"Hello");

  // Changing the source afterwards must not reach the copy: the nodes are duplicated, not shared.
  source.SetLineColorRgb(0xFF0000, 0);
  source.Qry_Text()->SetText(L"Changed");
  ASSERT_TRUE(copy.Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0x0000FF);
  EXPECT_EQ(copy.Qry_Text()->TheText, L"Hello");

  // The no-line flag comes back through the line colour of none.
  kStyle noLine;
  noLine.SetLineColorRgb(-1, 0);
  copy.Assign(noLine);
  // The whole flag word is compared, so no flag from the earlier Assign may be left over either.
  EXPECT_EQ(copy.FlagBits, kStyle::kFlagNoLine);

  // An unset weight is copied without being marked.
  kStyle plain;
  plain.LineWeightLu = 12;
  copy.Assign(plain);
  EXPECT_EQ(copy.LineWeightLu, 12);
  EXPECT_EQ(copy.IncludeBits, 0);
  EXPECT_EQ(copy.Next, nullptr);
}

TEST(StyleChain, AssignFromANodeOfItsOwnChainIsSafe) {
  kStyle head;
  head.SetLineColorRgb(0x0000FF, 0);
  head.SetFillRgb(0x00FF00, 1, 0);
  // The argument is a node that Assign is about to replace. Its content has to be copied before
  // the old chain is freed, or the source would be read after its release. Copying starts at the
  // given node and takes what hangs behind it, hence both ksLn and ksFill.
  head.Assign(*head.Next);
  EXPECT_EQ(ChainClasses(head), (Names{"ksLn", "ksFill"}));
  head.Assign(head);
  EXPECT_EQ(ChainClasses(head), (Names{"ksLn", "ksFill"}));
}

TEST(StyleChain, InheritNoLineFlag) {
  struct Case {
    std::int32_t ownLine;  // 0x1000000: no line node
    bool parentNoLine;
    bool expected;
  };
  const Case cases[] = {{0x1000000, true, true},
                        {0x1000000, false, false},
                        {0x0000FF, true, false},
                        {-1, false, true}};
  for (const Case& c : cases) {
    kStyle parent;
    if (c.parentNoLine) parent.FlagBits = kStyle::kFlagNoLine;
    parent.LineWeightLu = 45;
    kStyle own;
    if (c.ownLine != 0x1000000) own.SetLineColorRgb(c.ownLine, 0);
    // Without a line node the starting flag is the opposite of the expected one, so the result
    // must come from the parent. With a line node it already equals the expected one and has to
    // survive the parent's differing flag.
    own.FlagBits = c.parentNoLine ? 0 : kStyle::kFlagNoLine;
    own.Inherit(parent);
    EXPECT_EQ((own.FlagBits & kStyle::kFlagNoLine) != 0, c.expected) << c.ownLine;
    EXPECT_EQ(own.LineWeightLu, 45);
    // Inherit copies the flag and the weight into the head but creates no line node.
    EXPECT_EQ(own.Qry_Line() != nullptr, c.ownLine != 0x1000000);
  }
}

TEST(StyleChain, InheritWeightFillFlagAndText) {
  kStyle parent;
  parent.LineWeightLu = 50;
  parent.FlagBits = kStyle::kFlagNoFill;
  fw::LogFont parentFont;
  parentFont.height = -500;
  parent.EnsureText(parentFont, 2, 2, viColor(0xFF, 0), viColor(0xFF00, 0), 3);

  kStyle own;
  own.SetLineWeight(20);
  fw::LogFont ownFont;
  ownFont.height = -100;
  ksText* text = own.GetOrAddText(ownFont, 0, 0);
  text->SetTextColor(viColor(0x00FF00, 0));
  text->MarginPts = 7;
  // Only attributes that are not marked as set are taken from the parent. The text colour was set
  // and stays; font, alignment and background were not and change. Taking a value does not mark
  // it, so a later Inherit can replace it again. The margin of 7 stays as well, although the
  // parent has 3.
  own.Inherit(parent);
  EXPECT_EQ(own.LineWeightLu, 20);
  EXPECT_NE(own.FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_EQ(text->Font.height, -500);
  EXPECT_EQ(text->TextColor.Color, 0x00FF00);
  EXPECT_EQ(text->BkColor.Color, 0xFF00);
  EXPECT_EQ(text->AlignHorz, 2);
  EXPECT_EQ(text->IncludeBits, ksText::kIncludeTextColor);
  EXPECT_EQ(text->MarginPts, 7);

  // A fill set locally keeps its own state.
  kStyle filled;
  filled.SetFillRgb(0x00FF00, 1, 0);
  filled.Inherit(parent);
  EXPECT_EQ(filled.FlagBits & kStyle::kFlagNoFill, 0);
}

TEST(StyleChain, InheritFillColourThatFollowsParent) {
  kStyle parent;
  parent.SetFillRgb(0x0000FF, 1, 0);
  kStyle own;
  own.SetFillRgb(0x00FF00, 1, 20);
  own.FlagBits |= kStyle::kFlagFillFollowsParent;
  own.Inherit(parent);
  viColor fill;
  ASSERT_TRUE(own.Qry_FillColor(fill));
  // Following the parent replaces the whole colour: the own brightness of 20 gives way to the
  // parent's 0. The marked entry below behaves differently and keeps its own brightness of 5.
  EXPECT_EQ(fill, viColor(0x0000FF, 0));

  // Entries marked as following the symbol colour take the parent's colour.
  kStyle symbol;
  symbol.SetFillRgb(0x00FF00, 1, 5);
  viColor marked(0x00FF00, 5);
  marked.Flags = viColor::kFlagFollowsSymbol;
  symbol.Qry_Fill()->SetFillColor(marked, 1);
  symbol.Inherit(parent);
  ASSERT_TRUE(symbol.Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0x0000FF);
  EXPECT_EQ(fill.Brightness, 5);
}

TEST(StyleChain, ClearLineAndFillReturnToInheritedState) {
  kStyle parent;
  parent.LineWeightLu = 33;
  parent.FlagBits = kStyle::kFlagNoFill;
  kStyle own;
  own.SetLineWeight(10);
  own.SetLineColorRgb(0xFF, 0);
  own.SetFillRgb(0xFF00, 1, 0);
  // ClearLine drops the line node, takes the parent's 33 and removes the mark, so the weight
  // counts as inherited. The fill must not notice.
  own.ClearLine(parent);
  EXPECT_EQ(ChainClasses(own), Names{"ksFill"});
  EXPECT_EQ(own.LineWeightLu, 33);
  EXPECT_EQ(own.IncludeBits & kStyle::kIncludeLineWeight, 0);
  own.ClearFill(parent);
  EXPECT_EQ(own.Next, nullptr);
  EXPECT_NE(own.FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_EQ(own.IncludeBits & kStyle::kIncludeFill, 0);
}

// ---- records ----

// Head weight 15 (set), fill set; line node red; fill node solid green.
Bytes HeadLineFillBytes() {
  // Each record writes its own fields first and its base part last, and the base part ends with
  // the next node. The records therefore nest: the head's base part leads into ksLn, whose base
  // part leads into ksFill, and Base closes the chain there. Include value 3 on the head marks
  // weight and fill.
  RecordBytes r;
  Linked(r.U8(2).U16(15), 3, 0);
  r.NewClass("ksLn").U8(2).Color(0x0000FF).U16(0).U16(0).U16(0);
  Linked(r, 1, 0);
  r.NewClass("ksFill").U8(3).U16(1).U16(1).U16(0).Color(0x00FF00).U16(0).Base(0, 0);
  return r.bytes;
}

TEST(StyleRecord, HeadWithLineAndFillMatchesFixture) {
  kStyle head;
  head.SetLineWeight(15);
  head.SetLineColorRgb(0x0000FF, 0);
  head.SetFillRgb(0x00FF00, 1, 0);
  EXPECT_EQ(Store(head), HeadLineFillBytes());

  kStyle loaded;
  // The old profile and the extra node show that loading replaces the state of the object and does
  // not add to it.
  loaded.Profile = L"old";
  loaded.SetBkMode(1);
  Load(loaded, HeadLineFillBytes());
  EXPECT_EQ(ChainClasses(loaded), (Names{"ksLn", "ksFill"}));
  EXPECT_EQ(loaded.LineWeightLu, 15);
  EXPECT_EQ(loaded.IncludeBits, 3);
  EXPECT_TRUE(loaded.Profile.empty());
  viColor color;
  ASSERT_TRUE(loaded.Qry_LineColor(color));
  EXPECT_EQ(color, viColor(0x0000FF, 0));
  ASSERT_TRUE(loaded.Qry_FillColor(color));
  EXPECT_EQ(color, viColor(0x00FF00, 0));
  EXPECT_EQ(Store(loaded), HeadLineFillBytes());
}

TEST(StyleRecord, TransientNodesAreNeverStored) {
  kStyle head;
  head.SetLineWeight(15);
  head.SetLineColorRgb(0x0000FF, 0);
  head.SetFillRgb(0x00FF00, 1, 0);
  kShape shape;
  head.EnsureDragTracker(shape, LRect{}, 1, SPoint{});
  head.EnsureRiraTracker();
  // Three steps from the head lead to ksLn, so the cache lands between ksLn and ksFill. Storing
  // has to skip transient nodes in the middle of the chain too and link ksLn straight to ksFill.
  head.Next->Next->Next->InsertNext(std::make_unique<ksHandleCache>());
  EXPECT_EQ(ChainClasses(head),
            (Names{"ksRiraTracker", "ksDragTracker", "ksLn", "ksHandleCache", "ksFill"}));
  EXPECT_EQ(Store(head), HeadLineFillBytes());
  kStyle loaded;
  Load(loaded, Store(head));
  EXPECT_EQ(ChainClasses(loaded), (Names{"ksLn", "ksFill"}));
}

TEST(StyleRecord, ProfileIsStoredAndSchemaOneHasNone) {
  kStyle head;
  head.Profile = L"Road";
  const Bytes stored = RecordBytes{}.U8(2).U16(0).U8(2).U8(0).U8(0).Text16("Road").U16(0).bytes;
  EXPECT_EQ(Store(head), stored);
  kStyle back;
  Load(back, stored);
  EXPECT_EQ(back.Profile, L"Road");

  // In schema 1 the base part has no profile text: the next-node reference follows the flags
  // directly. The object still holds "Road" from the load before, so the reader has to empty the
  // profile itself.
  const Bytes schemaOne = RecordBytes{}.U8(2).U16(7).U8(1).U8(1).U8(2).U16(0).bytes;
  Load(back, schemaOne);
  EXPECT_TRUE(back.Profile.empty());
  EXPECT_EQ(back.LineWeightLu, 7);
  EXPECT_EQ(back.IncludeBits, 1);
  EXPECT_EQ(back.FlagBits, 2);
}

// The flag byte in all three records is 0. With head schema 1 the reader sets the flag from the
// line colour; with schema 2 the stored byte counts, even where the colour is none.
TEST(StyleRecord, HeadSchemaOneDerivesNoLineFromLineColour) {
  struct Case {
    std::uint8_t headSchema;
    std::int32_t lineColor;
    bool noLine;
  };
  const Case cases[] = {{1, -1, true}, {1, 0xFF, false}, {2, -1, false}};
  for (const Case& c : cases) {
    RecordBytes r;
    Linked(r.U8(c.headSchema).U16(0), 0, 0);
    r.NewClass("ksLn").U8(2).Color(c.lineColor).U16(0).U16(0).U16(0).Base(1, 0);
    kStyle head;
    Load(head, r.bytes);
    EXPECT_EQ((head.FlagBits & kStyle::kFlagNoLine) != 0, c.noLine)
        << int{c.headSchema} << " " << c.lineColor;
  }
}

// (ksAnnot and ksCmd read any schema byte: their one layout never changed.)
TEST(StyleRecord, NewerRecordSchemasAreRefused) {
  // A node of the given record schema behind a head without attributes.
  const auto behindHead = [](std::string_view node, std::uint8_t schema) {
    RecordBytes r;
    Linked(r.U8(2).U16(0), 0, 0);
    // The zero bytes behind the schema give the reader something to go on with, so that the
    // refusal comes from the schema and not from the end of the data.
    r.NewClass(node).U8(schema).U32(0).U32(0).U32(0);
    return r.bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"head", RecordBytes{}.U8(3).U16(0).U8(2).U8(0).U8(0).Text16("").U16(0).bytes},
      {"base", RecordBytes{}.U8(2).U16(0).U8(3).U8(0).U8(0).Text16("").U16(0).bytes},
      {"ksDrwMod", behindHead("ksDrwMod", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStyle head;
    // The cause has to be checked as well as the type, since a short record raises the same
    // exception type with another cause.
    try {
      Load(head, c.bytes);
      ADD_FAILURE() << "a newer schema was read";
    } catch (const fw::ArchiveException& error) {
      EXPECT_EQ(error.GetCause(), fw::ArchiveException::kBadSchema);
    }
  }
}

TEST(StyleRecord, WrongOrUnknownClassInNextIsArchiveError) {
  // Registration lets the archive find the class by name. This case is then about a known class
  // that is no style node, unlike NoSuchStyle, which is not known at all.
  fw::RegisterRuntimeClass(NotAStyle::StaticClass());
  for (const char* name : {"NotAStyle", "ksRiraTracker", "ksHandleCache", "NoSuchStyle"}) {
    RecordBytes r;
    Linked(r.U8(2).U16(0), 0, 0).NewClass(name);
    kStyle head;
    EXPECT_THROW(Load(head, r.bytes), fw::ArchiveException) << name;
  }
}

TEST(StyleRecord, EveryTruncationIsArchiveError) {
  const Bytes full = HeadLineFillBytes();
  // The loop covers each length from empty to one byte short, so cuts fall inside numbers, class
  // names and nested nodes. The full length is left out because it loads.
  for (std::size_t size = 0; size < full.size(); ++size) {
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    kStyle head;
    EXPECT_THROW(Load(head, part), fw::ArchiveException) << size;
  }
}

}  // namespace
}  // namespace model_style_style_chain_test
