// The linear shape's model: construction and copies, the terminator through scaling, offsets and
// clones, the context menu, flags and tool messages, bounds, hits, distances and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/RiraTracker.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_ln_wrap_test {
namespace {

// Serves both as the value for two heads and as the mask SetHeads clears before it sets the wanted
// ends.
constexpr std::uint32_t kBothHeads = kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;

std::unique_ptr<kLnWrap> Segment(SPoint start, SPoint end) {
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
}

// Two legs meeting at a right angle, which gives the menu test an outline that is not a single
// segment.
std::unique_ptr<olPolyArc> Chain() {
  SPointArray points;
  points.Add(SPoint(0, 0));
  points.Add(SPoint(1000, 0));
  points.Add(SPoint(1000, 1000));
  return std::make_unique<olPolyArc>(points);
}

// Replaces the two end flags and keeps the shape's other flags, so passing 0 for ends takes both
// heads away. Rebuild comes last because the head figures are made from the flags, kind and length
// set before it.
void SetHeads(kLnWrap& line, std::uint8_t kind, std::int32_t size, std::uint32_t ends) {
  line.SetFlags((line.GetFlags() & ~kBothHeads) | ends);
  line.Terminator().kind = kind;
  line.Terminator().SetLength(size);
  line.Rebuild();
}

// Boxes have y pointing up, so top is the larger value: a head of length 200 ending at (1000, 0)
// gives {700, 100, 1000, -100}.
LRect HeadBounds(const kLnWrap& line) {
  LRect box{};
  line.Terminator().Qry_UnionBounds(box);
  return box;
}

class LnWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // The profile path is set before the settings object is created, so that the object finds the
    // empty file of this test and not another profile.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Declared before settings_ and therefore destroyed after it, so the directory outlives the
  // settings object.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// ---- Construction ----

TEST_F(LnWrapTest, ConstructorsGiveTheirOutlinesAndTheDefaults) {
  const kLnWrap empty;
  EXPECT_EQ(empty.Outline().GetRuntimeClass(), &olLn::classolLn);
  EXPECT_EQ(empty.Outline().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(empty.Outline().Qry_EndPoint(), SPoint(0, 0));
  EXPECT_EQ(empty.TextPosition(), kLnWrap::kTextMiddleLeft);
  EXPECT_FALSE(empty.Qry_ShowsDimension());
  EXPECT_EQ(empty.ExtraFlags(), 0u);
  EXPECT_EQ(empty.Terminator().kind, lnTerm::kNone);

  // The third point lies off the line between the ends, yet the arc starts out straight. Its
  // length is then the distance between the ends, the root of 300² + 400², which is 500.
  const kLnWrap arc(SPoint(0, 0), SPoint(300, 400), SPoint(150, 0));
  const auto* outline = dynamic_cast<const olArc*>(&arc.Outline());
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->Qry_IsStraight());
  EXPECT_DOUBLE_EQ(arc.Outline().Qry_Length(), 500.0);

  const olLn line(SPoint(5, 5), SPoint(25, 5));
  const kLnWrap copied(line);
  // The constructor taking a figure by reference clones it. The caller's object stays its own and
  // may go away first.
  EXPECT_NE(&copied.Outline(), static_cast<const outlineFigure*>(&line));
  EXPECT_EQ(copied.Outline().Qry_EndPoint(), SPoint(25, 5));
  EXPECT_EQ(empty.Qry_PropDlgId(), 1163u);
}

// Position, dimension, flag word and terminator kind are all set away from their defaults, so a
// setting the clone fails to take over shows up as a default value.
TEST_F(LnWrapTest, CloneCopiesTheSettingsAndRebuildsTheHeads) {
  auto line = Segment(SPoint(0, 0), SPoint(2000, 0));
  line->GetStyle().SetLineWeight(8);
  line->SetTextPosition(kLnWrap::kTextEndRight);
  line->SetShowsDimension(true);
  line->SetFlag(kLnWrap::kFlagWord, kLnWrap::kFlagHighlighter, true);
  SetHeads(*line, lnTerm::kArrowBarbed, 120, kBothHeads);
  ASSERT_FALSE(line->Terminator().Qry_Figures().empty());

  const std::unique_ptr<kShape> clone = line->Clone(nullptr);
  ASSERT_NE(clone, nullptr);
  kLnWrap* copy = clone->Qry_AsLnWrap();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(&copy->Outline(), &line->Outline());
  EXPECT_EQ(copy->Outline().GetRuntimeClass(), &olLn::classolLn);
  EXPECT_EQ(copy->TextPosition(), kLnWrap::kTextEndRight);
  EXPECT_TRUE(copy->Qry_ShowsDimension());
  EXPECT_EQ(copy->ExtraFlags(), kLnWrap::kFlagHighlighter);
  EXPECT_EQ(copy->GetStyle().LineWeightLu, 8);
  EXPECT_EQ(copy->Terminator().kind, lnTerm::kArrowBarbed);
  EXPECT_EQ(copy->Terminator().size, line->Terminator().size);
  const auto& mine = line->Terminator().Qry_Figures();
  const auto& theirs = copy->Terminator().Qry_Figures();
  ASSERT_EQ(theirs.size(), mine.size());
  // The clone must own figures of its own. Equal bounds with different addresses show that they
  // were built anew and are not shared between the two shapes.
  for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_NE(theirs[i].get(), mine[i].get());
  EXPECT_EQ(HeadBounds(*copy), HeadBounds(*line));

  kLnWrap other;
  // Unlike Clone, CopyFrom fills a shape that already has an outline and settings, and these have
  // to be replaced.
  other.CopyFrom(*line);
  EXPECT_EQ(other.Outline().Qry_EndPoint(), SPoint(2000, 0));
  EXPECT_EQ(other.Terminator().Qry_Figures().size(), mine.size());
  EXPECT_EQ(other.ExtraFlags(), kLnWrap::kFlagHighlighter);
}

// ---- Terminator through geometry ----

TEST_F(LnWrapTest, ScalingRoundsTheHeadSizeHalvesTowardZero) {
  // The size goes to the nearest whole number, and an exact half goes toward zero: 5 x 0.5 = 2.5
  // gives 2 and 7 x 0.5 = 3.5 gives 3, while 3 x 1.9 = 5.7 gives 6. Plain truncation would fail
  // the third case, and rounding halves up the first two.
  const struct {
    std::int32_t size;
    double factor;
    std::int32_t expected;
  } cases[] = {{5, 0.5, 2}, {7, 0.5, 3}, {3, 1.9, 6}, {0, 3.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    auto line = Segment(SPoint(0, 0), SPoint(100000, 0));
    line->SetFlags(kLnWrap::kFlagHeadAtEnd);
    line->Terminator().kind = lnTerm::kArrow;
    // The fields are written directly, so that ratio and baseSize hold values that scaling can be
    // seen to clear.
    line->Terminator().size = c.size;
    line->Terminator().ratio = 0.25;
    line->Terminator().baseSize = 11;
    line->Scale(c.factor);
    EXPECT_EQ(line->Terminator().size, c.expected);
    // With size 0 the test makes no demand on ratio and baseSize.
    if (c.size != 0) {
      EXPECT_EQ(line->Terminator().ratio, 0.0);
      EXPECT_EQ(line->Terminator().baseSize, 0);
    }
    EXPECT_EQ(line->Outline().Qry_EndPoint().x, static_cast<std::int32_t>(100000 * c.factor));
  }
}

TEST_F(LnWrapTest, OffsetMovesTheLabelQuadAndTheHeadsWithoutRelayingThem) {
  auto line = Segment(SPoint(0, 0), SPoint(1000, 0));
  SetHeads(*line, lnTerm::kArrow, 60, kLnWrap::kFlagHeadAtStart);
  ksText* text = line->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1);
  text->SetText(L"12 ft");
  // The layout is filled in by hand, so the quad's corners are known numbers that don't depend on
  // measuring a font.
  text->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  text->LayoutCache->corners = {SPoint(450, 45), SPoint(450, 5), SPoint(550, 5), SPoint(550, 45)};
  const LRect heads = HeadBounds(*line);
  // The address is kept to tell a moved head from a rebuilt one: Offset must shift the existing
  // figures and leave them in place.
  const kFigure* firstHead = line->Terminator().Qry_Figures().front().get();

  line->Offset(30, -20);
  ASSERT_NE(text->LayoutCache, nullptr);
  // The offset is added to each corner: (450, 45) becomes (480, 25), and the opposite corner (550,
  // 5) becomes (580, -15).
  EXPECT_EQ(text->LayoutCache->corners[0], SPoint(480, 25));
  EXPECT_EQ(text->LayoutCache->corners[2], SPoint(580, -15));
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(30, -20));
  EXPECT_EQ(line->Terminator().Qry_Figures().front().get(), firstHead);
  EXPECT_EQ(HeadBounds(*line),
            (LRect{heads.left + 30, heads.top - 20, heads.right + 30, heads.bottom - 20}));
  // The moved quad still takes the hits.
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(530, 10), 1.0));
}

TEST_F(LnWrapTest, ATransformMovesTheOutlineAndRebuildsTheHeadsThere) {
  auto line = Segment(SPoint(0, 0), SPoint(1000, 0));
  SetHeads(*line, lnTerm::kArrow, 60, kLnWrap::kFlagHeadAtEnd);
  kMatrix turn;
  // A quarter turn counterclockwise takes the end from (1000, 0) to (0, 1000).
  turn.SetRotationAbout(std::numbers::pi / 2.0, SPoint(0, 0));
  line->Transform(turn);
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(0, 1000));
  ASSERT_FALSE(line->Terminator().Qry_Figures().empty());
  const LRect heads = HeadBounds(*line);
  // The tip sits exactly on the end point, so the top of the head's box equals the outline's end.
  EXPECT_EQ(heads.top, 1000);
  EXPECT_LT(heads.right - heads.left, 100);
  // An arrow is longer than it is wide, so the long side of the box must now run along y. A head
  // that had merely been moved to the new end would be about 60 high and fail here.
  EXPECT_GT(heads.top - heads.bottom, 60);
}

TEST_F(LnWrapTest, TurnsAndFlipsRebuildTheHeads) {
  auto line = Segment(SPoint(0, 0), SPoint(1000, 0));
  SetHeads(*line, lnTerm::kArrow, 60, kLnWrap::kFlagHeadAtEnd);
  // Mirroring about x = 0 negates x, so the head must now lie at the far left, with its tip at
  // -1000.
  line->FlipHorizontalAbout(0);
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(-1000, 0));
  EXPECT_LT(HeadBounds(*line).right, -800);
  // The rectangle supplies just the top and bottom. The line stands up at the middle of its former
  // x range, -1000 to 0, which puts both ends at x = -500. The start goes to the top and the end,
  // with its head, to the bottom.
  line->FitVerticalSpan(LRect{0, 500, 0, -500});
  EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(-500, 500));
  EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(-500, -500));
  EXPECT_LT(HeadBounds(*line).top, -300);
}

// ---- Menus, flags, texts ----

TEST_F(LnWrapTest, TheContextMenuNamesTheChainWithoutShownHeads) {
  // A chain gets the line menu once a head is really shown, which takes both a kind and an end
  // flag. Either one alone leaves the chain menu, and a plain segment has the line menu even
  // without heads.
  const struct {
    const char* name;
    bool chain;
    std::uint8_t kind;
    std::uint32_t ends;
    std::uint32_t menu;
  } cases[] = {
      {"chain without heads", true, lnTerm::kNone, 0, kLnWrap::kChainMenu},
      {"chain with a kind but no end", true, lnTerm::kArrow, 0, kLnWrap::kChainMenu},
      {"chain with ends but kind 0", true, lnTerm::kNone, kBothHeads, kLnWrap::kChainMenu},
      {"chain with a head", true, lnTerm::kArrow, kLnWrap::kFlagHeadAtEnd, kLnWrap::kLineMenu},
      {"segment without heads", false, lnTerm::kNone, 0, kLnWrap::kLineMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The chain is handed over by pointer, while the segment is a temporary that the shape clones.
    // Both branches give a kLnWrap, so the checks are shared.
    kLnWrap line = c.chain ? kLnWrap(Chain()) : kLnWrap(olLn(SPoint(0, 0), SPoint(10, 0)));
    SetHeads(line, c.kind, 20, c.ends);
    EXPECT_EQ(line.Qry_ContextMenuId(), c.menu);
  }
  // The cases above compare against the same constants the class uses, so the numbers are pinned
  // here to catch a changed constant.
  EXPECT_EQ(kLnWrap::kChainMenu, 2611u);
  EXPECT_EQ(kLnWrap::kLineMenu, 2539u);
}

TEST_F(LnWrapTest, TheExtraFlagWordIsWordFourAndPicksTheToolMessage) {
  const struct {
    std::uint32_t flags;
    std::uint32_t message;
  } cases[] = {{0, ids::strings::kLineToolMessage},
               {kLnWrap::kFlagDimensionLine, 5074},
               {kLnWrap::kFlagHighlighter, 5077},
               {kLnWrap::kFlagDimensionLine | kLnWrap::kFlagHighlighter, 5074}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    auto line = Segment(SPoint(0, 0), SPoint(10, 0));
    line->SetFlag(kLnWrap::kFlagWord, c.flags, true);
    EXPECT_EQ(line->ExtraFlags(), c.flags);
    EXPECT_EQ(line->Qry_ToolMessage(), c.message);
  }
  auto line = Segment(SPoint(0, 0), SPoint(10, 0));
  const kShape::ExtFlagWord word = line->Qry_ExtFlags();
  EXPECT_EQ(word.number, 4);
  kLnWrap source;
  // SetFlag takes a mask, so one call sets both bits of 0x18. CopyAttributes has to carry the
  // whole word over.
  source.SetFlag(kLnWrap::kFlagWord, 0x18, true);
  line->CopyAttributes(source);
  EXPECT_EQ(line->ExtraFlags(), 0x18u);
}

TEST_F(LnWrapTest, TextsComeFromTheOutline) {
  auto line = Segment(SPoint(0, 0), SPoint(300, 400));
  EXPECT_EQ(line->Qry_TypeTag(), L"line");
  // Searching backwards from position 0 can match at the very start alone, so this tests the
  // prefix and leaves the rotation's value open.
  EXPECT_EQ(line->Qry_DimensionText().rfind(L"_length_=500;_rotation_=", 0), 0u);
  EXPECT_EQ(line->Qry_NameId(), static_cast<std::uint32_t>(olLn().Qry_NameId()));
  EXPECT_EQ(line->Qry_ShapeCursor(), static_cast<std::uint32_t>(olLn::kCursorId));
  SetHeads(*line, lnTerm::kArrow, 45, kLnWrap::kFlagHeadAtEnd);
  EXPECT_EQ(line->Qry_TermStyle(), line->Terminator().size);

  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  std::wostringstream size;
  line->WriteSizeText(size, &scale, 0);
  EXPECT_FALSE(size.str().empty());
  // While drawn with the tracker still idle, the handle text; once tracking, the size text.
  std::wostringstream drawing;
  line->GetStyle().EnsureRiraTracker()->State = ksRiraTracker::kActive;
  line->WriteSizeText(drawing, &scale, 0);
  EXPECT_EQ(drawing.str(), size.str());
  // The tracker is removed first, so that the empty text below is due to the highlighter flag and
  // not to a drawing state.
  line->GetStyle().RemoveRiraTracker();
  line->SetFlag(kLnWrap::kFlagWord, kLnWrap::kFlagHighlighter, true);
  std::wostringstream none;
  line->WriteSizeText(none, &scale, 0);
  EXPECT_TRUE(none.str().empty());
}

TEST_F(LnWrapTest, ThePropertyBarAddsTheMirrorFlagAndTheSymbolFlags) {
  const kLnWrap line;
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> plain;
  // The bar name decides the codes: 0x100000002 is present for both names, while 0x400000001 must
  // be missing for Default and present for Symbol.
  line.Qry_PropBarIds(L"Default", ids, plain);
  std::vector<std::uint64_t> symbol;
  line.Qry_PropBarIds(L"Symbol", ids, symbol);
  const auto has = [](const std::vector<std::uint64_t>& codes, std::uint64_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  EXPECT_TRUE(has(plain, 0x100000002));
  EXPECT_FALSE(has(plain, 0x400000001));
  for (const std::uint64_t code :
       {0x400000001ull, 0x400000004ull, 0x400000002ull, 0x100000002ull}) {
    EXPECT_TRUE(has(symbol, code)) << std::hex << code;
  }
}

// ---- Bounds, hits and distances ----

TEST_F(LnWrapTest, BoundsGrowByHalfTheWeightPlusOneAndTheHeads) {
  auto line = Segment(SPoint(0, 0), SPoint(1000, 0));
  line->GetStyle().SetLineWeight(10);
  // With weight 10 the margin is 10 / 2 + 1 = 6 on every side. Without a line the effective weight
  // is 0, and a margin of 1 remains.
  EXPECT_EQ(line->Qry_BoundRect(), (LRect{-6, 6, 1006, -6}));
  line->GetStyle().FlagBits |= kStyle::kFlagNoLine;
  EXPECT_EQ(line->Qry_EffectiveLineWeight(), 0);
  EXPECT_EQ(line->Qry_BoundRect(), (LRect{-1, 1, 1001, -1}));
  // The line is switched back on before the heads are added, so the box is again checked against a
  // margin of 6.
  line->GetStyle().FlagBits &= static_cast<std::uint8_t>(~kStyle::kFlagNoLine);
  SetHeads(*line, lnTerm::kArrow, 100, kLnWrap::kFlagHeadAtEnd);
  const LRect box = line->Qry_BoundRect();
  const LRect heads = HeadBounds(*line);
  EXPECT_GE(box.top, std::max(6, heads.top));
  EXPECT_LE(box.bottom, std::min(-6, heads.bottom));
  // Shows that the head reaches past the line's own margin. Otherwise the two checks above would
  // pass without the heads being counted.
  EXPECT_GT(heads.top, 6);
}

TEST_F(LnWrapTest, HitsAndDistancesUseTheWeightAndTheHeads) {
  auto line = Segment(SPoint(0, 0), SPoint(1000, 0));
  line->GetStyle().SetLineWeight(10);
  // The distance is measured from the edge of the margin, 10 / 2 + 1 = 6, and is 0 inside it: y =
  // 7 gives 1, y = -40 gives 34 and x = -30 gives 24. The tolerance affects the hit but not the
  // distance.
  const struct {
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  } cases[] = {
      {{500, 6}, 0.0, true, 0.0},      // within half the weight + 1
      {{500, 7}, 0.0, false, 1.0},     // just past it
      {{500, 7}, 7.0, true, 1.0},      // a larger tolerance reaches it
      {{500, -40}, 2.0, false, 34.0},  // the other side
      {{-30, 0}, 0.0, false, 24.0},    // beyond the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.y);
    EXPECT_EQ(line->Qry_HitOutline(c.point, c.tolerance), c.hit);
    EXPECT_DOUBLE_EQ(line->Qry_Distance(c.point), c.distance);
  }
  // A head at the end is hit inside its polygon, where the line alone would not reach.
  SetHeads(*line, lnTerm::kArrow, 200, kLnWrap::kFlagHeadAtEnd);
  // The head runs from the tip back 1.5 x 200 to x = 700, 100 on either side there.
  const SPoint inHead(800, 30);
  // Asserted first because the chosen point depends on it. At x = 800 the head is 200 behind the
  // tip, so it reaches about 200 / 300 x 100 = 67 to either side. A y of 30 is inside that, but
  // well outside the line's margin of 6.
  ASSERT_EQ(HeadBounds(*line), (LRect{700, 100, 1000, -100}));
  EXPECT_TRUE(line->Qry_HitOutline(inHead, 0.0));
  EXPECT_DOUBLE_EQ(line->Qry_Distance(inHead), 0.0);
}

}  // namespace
}  // namespace shapes_linear_ln_wrap_test
