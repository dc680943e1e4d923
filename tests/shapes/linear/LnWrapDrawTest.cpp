// The linear shape's presentation: the label rect at the six positions with both halving rules,
// the margin and head allowances, the upright turn, the trimmed outline under heads, the extent,
// the formatted length and the dimension line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/dc/SDCImageFixture.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/SPointPrint.h"

namespace shapes_linear_ln_wrap_draw_test {
namespace {

constexpr double kPi = std::numbers::pi;
// The mask covers both end flags, so a test can clear or compare the two ends in one step without
// touching the line's other flags.
constexpr std::uint32_t kBothHeads = kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;

// The wrap takes ownership of the segment, and the caller owns the wrap. The weight matters even
// where nothing is drawn, because half of it enters the label's distance from the line.
std::unique_ptr<kLnWrap> Line(SPoint start, SPoint end, std::int32_t weight) {
  auto line = std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
  line->GetStyle().SetLineWeight(weight);
  return line;
}

fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// Both end flags are cleared before the wanted ones are set, so passing 0 for the ends removes
// heads left from before. Rebuild comes last so that it works from the new flags, kind and size
// together.
void SetHeads(kLnWrap& line, std::uint8_t kind, std::int32_t size, std::uint32_t ends) {
  line.SetFlags((line.GetFlags() & ~kBothHeads) | ends);
  line.Terminator().kind = kind;
  line.Terminator().SetLength(size);
  line.Rebuild();
}

// ---- Label placement ----

TEST(LnWrapLabel, TheSixPositionsWithBothHalvingRules) {
  const struct {
    const char* name;
    std::uint8_t position;
    std::int32_t w, h, weight;
    // The order is left, top, right, bottom with y growing upward, so top is the larger number. In
    // the first row the label's centre is (500, 25), the offset 25 being d 20 plus half the weight
    // 5; 500 -/+ 50 and 25 +/- 20 give {450, 45, 550, 5}.
    LRect rect;
  } cases[] = {
      // A 100 x 40 label on (0, 0)-(1000, 0) of weight 10: d = 20, o = 25, r = 50.
      {"middle left", 1, 100, 40, 10, {450, 45, 550, 5}},
      {"middle right", 4, 100, 40, 10, {450, -5, 550, -45}},
      {"start left", 0, 100, 40, 10, {0, 45, 100, 5}},
      {"start right", 5, 100, 40, 10, {0, -5, 100, -45}},
      {"end left", 2, 100, 40, 10, {900, 45, 1000, 5}},
      {"end right", 3, 100, 40, 10, {900, -5, 1000, -45}},
      // Odd sizes: d = (41 + 1) / 2 = 21, r = (101 + 1) / 2 = 51, along 101 / 2 = 50, weight
      // 11 / 2 = 5.
      {"odd start left", 0, 101, 41, 11, {-1, 47, 101, 5}},
      {"odd end right", 3, 101, 41, 11, {899, -5, 1001, -47}},
      // d = (40 + 1) / 2 = 20 and r = (100 + 1) / 2 = 50 for even sizes (the half drops).
      {"weight 0", 1, 100, 40, 0, {450, 40, 550, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(SPoint(0, 0), SPoint(1000, 0), c.weight);
    line->SetTextPosition(c.position);
    LRect rect{};
    // The angle starts at a value the call must overwrite; with 0.0 here the check below would
    // pass even if the angle were never set.
    double angle = 1.0;
    line->Qry_LabelRectForExtent(c.w, c.h, 0, rect, angle);
    EXPECT_EQ(rect, c.rect);
    EXPECT_EQ(angle, 0.0);
  }
}

TEST(LnWrapLabel, APositiveMarginGrowsTheBoxFromTheMeasuredHeight) {
  auto line = Line(SPoint(0, 0), SPoint(1000, 0), 10);
  LRect rect{};
  double angle = 0.0;
  // w 100 + 2 * 8 + 2 = 118, h 40 + 2 * 4 + 2 = 50: d 25, o 30, r 59.
  line->Qry_LabelRectForExtent(100, 40, 3, rect, angle);
  // The offset of 30 is d 25 plus half the weight 5, so the box runs from 30 - 25 = 5 to 30 + 25 =
  // 55. The near edge stays 5 from the line's axis, and the growth goes outward and to the sides.
  EXPECT_EQ(rect, (LRect{441, 55, 559, 5}));
  // A negative margin setting is not positive: no growth.
  line->Qry_LabelRectForExtent(100, 40, -20, rect, angle);
  // This is the same box as the "middle left" row above, which was measured with a margin of 0.
  EXPECT_EQ(rect, (LRect{450, 45, 550, 5}));
}

TEST(LnWrapLabel, HeadsPushTheLabelAwayFromTheLine) {
  const struct {
    const char* name;
    std::int32_t length;
    std::uint8_t position;
    std::uint32_t ends;
    // Without heads the centre stands 25 from the line. Half of t = 60 adds 30, which gives 55 at
    // the ends; on the short line half of t = 50 adds 25, which gives 50. On the right side the
    // same distance is negative.
    SPoint centre;
  } cases[] = {
      // t = 60: half of it is added at the ends.
      {"start, long line", 1000, 0, kBothHeads, {50, 55}},
      {"end, right, long line", 1000, 3, kLnWrap::kFlagHeadAtEnd, {950, -55}},
      // In the middle of a long line (1000 > 2 x 90 + 100) the heads do not matter.
      {"middle, long line", 1000, 1, kBothHeads, {500, 25}},
      {"middle, no end flag", 1000, 1, 0, {500, 25}},
      // A short line: t is a quarter of the length (50), and the middle is pushed too.
      {"middle, short line", 200, 1, kLnWrap::kFlagHeadAtStart, {100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(SPoint(0, 0), SPoint(c.length, 0), 10);
    line->SetTextPosition(c.position);
    // The flags are replaced as a whole here and Rebuild is not called, so the label query has to
    // work from the flags, kind and length just as they are set.
    line->SetFlags(c.ends);
    line->Terminator().kind = lnTerm::kArrow;
    line->Terminator().SetLength(60);
    LRect rect{};
    double angle = 0.0;
    line->Qry_LabelRectForExtent(100, 40, 0, rect, angle);
    EXPECT_EQ(RectCenter(rect), c.centre);
  }
}

TEST(LnWrapLabel, TheTextNeverReadsUpsideDown) {
  const struct {
    const char* name;
    SPoint end;
    double angle;
    // The centre is the line's middle moved 25 to the left of the direction of travel. For "up and
    // left" that direction is (-1, 1), its left is (-1, -1), and 25 along it is about 17.7 on both
    // axes: (-500, 500) becomes (-518, 482). The tangent 3/4 pi is turned by pi to -pi/4, while
    // straight up and straight down keep their own tangents.
    SPoint centre;
  } cases[] = {
      // Right to left: the tangent pi becomes 0; the left side of travel is below.
      {"right to left", {-1000, 0}, 0.0, {-500, -25}},
      {"upward", {0, 1000}, kPi / 2.0, {-25, 500}},
      {"downward", {0, -1000}, 3.0 * kPi / 2.0, {25, -500}},
      {"up and left", {-1000, 1000}, -kPi / 4.0, {-518, 482}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(SPoint(0, 0), c.end, 10);
    LRect rect{};
    double angle = 9.0;
    line->Qry_LabelRectForExtent(100, 40, 0, rect, angle);
    EXPECT_NEAR(angle, c.angle, 1e-8);
    // One unit of slack covers the rounding of a slanted offset to whole coordinates.
    EXPECT_NEAR(RectCenter(rect).x, c.centre.x, 1);
    EXPECT_NEAR(RectCenter(rect).y, c.centre.y, 1);
  }
}

// ---- With a drawing context ----

class LnWrapDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
  }
};

// A segment that records the trims it is drawn with.
class RecordingLine : public olLn {
 public:
  // The vector is kept by reference and filled during drawing, so it has to outlive the line that
  // owns this segment.
  RecordingLine(const SPoint& start, const SPoint& end, std::vector<double>& trims)
      : olLn(start, end), trims_(trims) {}
  // The trims are noted first and the base then draws as usual, so the recorder changes nothing in
  // the drawing itself.
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override {
    trims_.push_back(trimStart);
    trims_.push_back(trimEnd);
    olLn::RiraTrimmed(dc, trimStart, trimEnd);
  }
  // An untrimmed draw leaves a single -1.0. Zero would not do as the mark, since a trimmed draw
  // can carry zeros for both ends.
  void Rira(SDC& dc) override {
    trims_.push_back(-1.0);
    olLn::Rira(dc);
  }

 private:
  std::vector<double>& trims_;
};

TEST_F(LnWrapDrawTest, TheOutlineIsTrimmedOnlyAtFlaggedEnds) {
  SDC& dc = MakeSdc(1200, 200);
  const struct {
    const char* name;
    std::uint8_t kind;
    std::uint32_t ends;
    // With a head size of 60 the bar kind trims half of it, 30, and the other two kinds trim the
    // full 60. Kind 0 with both flags set still takes the trimmed path, with zeros; without an end
    // flag the plain draw is used.
    std::vector<double> trims;
  } cases[] = {
      {"kind 2 at the start", lnTerm::kArrowBar, kLnWrap::kFlagHeadAtStart, {30.0, 0.0}},
      {"kind 1 at the end", lnTerm::kArrow, kLnWrap::kFlagHeadAtEnd, {0.0, 60.0}},
      {"kind 3 at both", lnTerm::kArrowBarbed, kBothHeads, {60.0, 60.0}},
      {"kind 0 at both", lnTerm::kNone, kBothHeads, {0.0, 0.0}},
      {"no end flag", lnTerm::kArrow, 0, {-1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector is declared before the line so that it is destroyed after it, as the recorder's
    // reference requires.
    std::vector<double> trims;
    kLnWrap line(std::make_unique<RecordingLine>(SPoint(100, 100), SPoint(1100, 100), trims));
    SetHeads(line, c.kind, 60, c.ends);
    line.Rira(dc);
    EXPECT_EQ(trims, c.trims);
  }
}

TEST_F(LnWrapDrawTest, LabelRectNeedsATextAndMeasuresInTheContextFont) {
  SDC& dc = MakeSdc(1200, 300);
  auto line = Line(SPoint(100, 100), SPoint(1100, 100), 10);
  LRect rect{};
  double angle = 0.0;
  // There are two separate refusals: here the style has no text node at all, and below the node
  // exists but its text is still empty.
  EXPECT_FALSE(line->Qry_LabelRect(dc, rect, angle));
  ksText* text = line->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1);
  EXPECT_FALSE(line->Qry_LabelRect(dc, rect, angle));
  text->SetText(L"Skid 14");
  text->MarginPts = 0;
  // The node was made with a blank font, so the measured size has to come from the font selected
  // into the context here.
  UseFont(40);
  ASSERT_TRUE(line->Qry_LabelRect(dc, rect, angle));
  const fw::Size extent = dc.TextExtent(L"Skid 14");
  // The half sizes are rounded up and then doubled, so an odd extent gives a box one unit larger:
  // 41 becomes 2 * 21 = 42.
  EXPECT_EQ(rect.top - rect.bottom, 2 * ((extent.cy + 1) / 2));
  EXPECT_EQ(rect.right - rect.left, 2 * ((extent.cx + 1) / 2));
  EXPECT_EQ(RectCenter(rect).x, 600);
  EXPECT_GT(extent.cx, 40);
}

TEST_F(LnWrapDrawTest, DrawingKeepsTheLabelQuadForTheExtentAndTheHits) {
  SDC& dc = MakeSdc(1200, 300);
  auto line = Line(SPoint(100, 100), SPoint(1100, 100), 4);
  ksText* text = line->GetStyle().GetOrAddText(Arial(40), 1, 1);
  text->SetFont(Arial(40));
  text->SetText(L"North curb");
  const LRect bare = line->Qry_ExtentRect(&dc, 0);
  // The weight 4 reaches 2 below the axis and the extent adds 1, so the bottom is 100 - 2 - 1 =
  // 97. The label lies above the line and does not move this edge.
  EXPECT_EQ(bare.bottom, 97);
  line->Rira(dc);
  // Drawing is what fills the layout cache; the checks on the quad, the extent without a context
  // and the hit all depend on it.
  ASSERT_NE(text->LayoutCache, nullptr);
  const LRect quad = QuadBoundRect(text->LayoutCache->corners);
  EXPECT_GT(quad.bottom, 100);
  // With no context nothing can be measured, so the label's part of this extent can only come from
  // the kept quad. The line alone would reach 100 + 2 + 1 = 103.
  const LRect cached = line->Qry_ExtentRect(nullptr, 0);
  EXPECT_EQ(cached.top, std::max(quad.top, 103));
  // The quad's bottom is above the line's axis, so its centre is clear of the stroke and the hit
  // comes from the label.
  EXPECT_TRUE(line->Qry_HitOutline(RectCenter(quad), 0.0));
  LRect ink{};
  ASSERT_TRUE(InkBox(ink));
  // The stroke ends at 102, so ink above 110 shows that the text itself was painted.
  EXPECT_GT(ink.top, 110);
  // A fresh extent measures the label again: about the same box.
  const LRect fresh = line->Qry_ExtentRect(&dc, 1);
  EXPECT_NEAR(fresh.top, cached.top, 12);
}

TEST_F(LnWrapDrawTest, ATurnedLabelTurnsItsExtentCorners) {
  SDC& dc = MakeSdc(1200, 1200);
  auto line = Line(SPoint(100, 100), SPoint(1100, 1100), 0);
  ksText* text = line->GetStyle().GetOrAddText(Arial(60), 1, 1);
  text->SetFont(Arial(60));
  text->SetText(L"Gouge mark along the lane");
  text->MarginPts = 0;
  LRect label{};
  double angle = 0.0;
  {
    // Measured in the chain's font, as the extent does.
    SDCStyleScope scope(dc, line->GetStyle());
    ASSERT_TRUE(line->Qry_LabelRect(dc, label, angle));
  }
  EXPECT_NEAR(angle, kPi / 4.0, 1e-9);
  // The expected extent is put together by hand: the label's corners are turned about the label's
  // own centre and joined to the outline's bounds grown by 1. The weight is 0, so the stroke adds
  // nothing. Joining the unturned rect instead would give a different box for this 45 degree line.
  Quad corners;
  InitCornerPointsFromRect(corners, label);
  RotateQuad(corners, angle, RectCenter(label));
  LRect expected = line->Outline().Qry_BoundRect2();
  InflateClamped(expected, 1);
  CRectUnionQuad(expected, corners);
  EXPECT_EQ(line->Qry_ExtentRect(&dc, 1), expected);
  // Without a context and a layout there is nothing to add.
  LRect bare = line->Outline().Qry_BoundRect2();
  InflateClamped(bare, 1);
  EXPECT_EQ(line->Qry_ExtentRect(nullptr, 0), bare);
}

TEST_F(LnWrapDrawTest, TheFormattedLengthIsOfTheRoundedLength) {
  // The profile path is set before the settings object is made, so that the object is built with
  // this file in place.
  fw::Profile::SetPath(tree_.WriteFile("units.ini", "[User]\nMeasurementSystem=0\n"));
  settings_ = std::make_unique<CKVSettings>();
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  const struct {
    std::int32_t dx;
    // At this scale 100 units make a foot: 1250 units are 12.5 feet, shown as 12' 6".
    const wchar_t* text;
  } cases[] = {{1000, L"10'"}, {1250, L"12' 6\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    auto line = Line(SPoint(0, 0), SPoint(c.dx, 0), 0);
    EXPECT_EQ(line->Qry_FormattedLength(scale), c.text);
  }
  // 999.65 units are taken to 1000 before they are converted.
  kLnWrap near(std::make_unique<olLn>(SPoint(0, 0), SPoint(999, 36)));
  EXPECT_EQ(near.Qry_FormattedLength(scale), L"10'");
}

TEST_F(LnWrapDrawTest, ADimensionLineShowsItsLengthAtEveryDraw) {
  SDC& dc = MakeSdc(1300, 300);
  auto line = Line(SPoint(100, 100), SPoint(1100, 100), 2);
  // Without a drawing there is no size unit to take, and the head size stays 0, as checked below;
  // the heads' kind and flags are set all the same.
  line->MakeDimensionLine(nullptr, 0);
  EXPECT_EQ(line->GetFlags() & kBothHeads, kBothHeads);
  EXPECT_TRUE(line->Qry_ShowsDimension());
  EXPECT_EQ(line->Terminator().kind, lnTerm::kArrow);
  EXPECT_EQ(line->Terminator().size, 0);
  const ksText* text = line->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->FlagBits & kLnWrap::kDimensionTextFlag, kLnWrap::kDimensionTextFlag);
  EXPECT_EQ(text->BkColor.Color, 0xFFFFFF);
  EXPECT_EQ(text->Font.height, -240);
  EXPECT_EQ(text->Font.charSet, 1);

  line->Rira(dc);
  EXPECT_EQ(text->TheText, line->Qry_FormattedLength(dc.scale));
  // The string is copied because the next draw writes the new length into the same text node.
  const std::wstring before = text->TheText;
  // A drag of the end, without any command.
  line->Outline().SetEnd(SPoint(1200, 100));
  // The outline was moved directly, so this draw is the only step that can bring the text up to
  // date.
  line->Rira(dc);
  EXPECT_EQ(text->TheText, line->Qry_FormattedLength(dc.scale));
  EXPECT_NE(text->TheText, before);
}

TEST_F(LnWrapDrawTest, ADimensionLineTakesTheDrawingsStylesSizeUnitAndTheWholeFaceName) {
  // The face name holds a space, so a reader that stopped at the first word would fail the check
  // on the whole name.
  fw::Profile::SetPath(tree_.WriteFile("faces.ini", "[Fonts]\nTypeFaceShapes=Liberation Serif\n"));
  settings_ = std::make_unique<CKVSettings>();
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  kDrawing drawing(L"Scene", scale);
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
  layer->GetStyle().SetLineWeight(14);
  // The drawing's size unit follows what it holds.
  layer->AddShape(Line(SPoint(0, 0), SPoint(6000, 3000), 0), 0);
  ASSERT_EQ(drawing.Qry_SizeUnit(), 60);
  auto line = Line(SPoint(0, 0), SPoint(5000, 0), 0);
  // Clearing the bits leaves the line without attributes marked as its own, so the weight 14
  // expected below has to come from the layer's style and not from the 0 given to Line.
  line->GetStyle().IncludeBits = 0;
  line->MakeDimensionLine(&drawing, layer->GetId());
  // The size follows the drawing's unit of 60, where the line made without a drawing above kept 0.
  EXPECT_EQ(line->Terminator().size, 60);
  EXPECT_EQ(line->GetStyle().LineWeightLu, 14);
  const ksText* text = line->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text->Font.faceName), L"Liberation Serif");
  // The node sits right after the head.
  EXPECT_EQ(line->GetStyle().Next.get(), text);
}

}  // namespace
}  // namespace shapes_linear_ln_wrap_draw_test
