// The light-sequence box's geometry, its housing, lamp and letter shapes, and its drawing.
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "forms/items/fiLtSeq.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/PolyArc.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace {

// The arrow figure: 10000 wide and 15000 high, its tip at the origin pointing up.
constexpr double kArrowHeight = 15000.0;
constexpr std::int32_t kLetterWeight = 700;
constexpr std::uint16_t kSolidFill = 1;

std::int32_t ToInt(std::int64_t value) { return static_cast<std::int32_t>(value); }

// The left half of the outline closed by its mirror image.
cfPolyg ArrowFigure() {
  // The half outline starts and ends on x = 0, the mirror axis, so the reflected half meets it at
  // the tip and at the foot of the shaft.
  SPointArray points;
  for (const SPoint& point : {SPoint(0, 0), SPoint(-5000, -5000), SPoint(-2500, -5000),
                              SPoint(-2500, -15000), SPoint(0, -15000)}) {
    points.Add(point);
  }
  olPolyArc outline(points);
  outline.MirrorExtend();
  return cfPolyg(outline);
}

// The turn of an up-pointing arrow that points it the shape's way (counter-clockwise).
double ArrowTurn(std::uint8_t shape) {
  // Positive angles turn counter-clockwise, so left is a positive quarter turn and right a
  // negative one. Up and unknown shapes share the default and stay unturned.
  switch (shape) {
    case fiLtSeq::kArrowLeft:
      return std::numbers::pi / 2;
    case fiLtSeq::kArrowUpLeft:
      return std::numbers::pi / 4;
    case fiLtSeq::kArrowUpRight:
      return -std::numbers::pi / 4;
    case fiLtSeq::kArrowRight:
      return -std::numbers::pi / 2;
    default:
      return 0.0;
  }
}

// Bold, in the shapes' face cut to five characters, of the height in logical units.
fw::LogFont LetterFont(std::int32_t height) {
  fw::LogFont font = FormItemFont(height);
  font.weight = kLetterWeight;
  return font;
}

// A text box without fill or line, its text centred both ways.
std::unique_ptr<kCfWrap> LetterTemplate(std::int32_t height) {
  auto letter = std::make_unique<kCfWrap>(SPoint(0, 0), 0, 0);
  kStyle& style = letter->GetStyle();
  style.SetNoFill();
  style.SetLineColorRgb(viColor::kNone, 0);
  style.GetOrAddText(LetterFont(height), ksText::kAlignCentre, ksText::kAlignMiddle);
  return letter;
}

// The template's copy over the lamp's square, showing the letter.
std::unique_ptr<kCfWrap> LetterOn(const kCfWrap& letterTemplate, const SPoint& centre,
                                  std::int32_t diameter, wchar_t letter) {
  auto shape = std::make_unique<kCfWrap>(letterTemplate);
  // The text is centred in the figure, so a square of the lamp's diameter around its centre puts
  // the letter in the middle of the lamp.
  shape->ReplaceFigure(std::make_unique<cfRect>(centre, diameter, diameter, 0.0));
  if (ksText* text = shape->GetStyle().Qry_Text()) text->SetText(std::wstring(1, letter));
  return shape;
}

}  // namespace

// Sizes the lamps so that they and their gaps fill the long side of the rectangle, then derives
// the housing and the centres from that. Drawing and hit testing both use this result, so a change
// here moves the lamps and their click areas together.
fiLtSeq::Geometry fiLtSeq::Qry_Layout() const {
  Geometry geometry;
  const std::int64_t n = static_cast<std::int64_t>(lamps.size());
  // Besides having nothing to place, an empty lamp list would divide by zero below.
  if (n == 0) return geometry;
  const LRect bounds = Qry_BoundRect();
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  // The y axis points up, so top is the larger value.
  const std::int64_t height = std::int64_t{bounds.top} - bounds.bottom;
  std::int64_t gap = 0;
  std::int64_t d = 0;
  std::int64_t groupWidth = width;
  std::int64_t groupHeight = height;
  switch (layout) {
    case kLayoutColumn:
      gap = n > 3 ? height / 40 : height / 20;
      // There is a gap before, between and after the lamps, hence n + 1. With height 1000 and
      // three lamps the gap is 50, the diameter (1000 - 200) / 3 = 266 and the housing 366 wide. A
      // fourth lamp halves the gap to 25 and gives a diameter of 218.
      d = (height - gap * (n + 1)) / n;
      groupWidth = d + 2 * gap;
      break;
    case kLayoutRow:
      gap = n > 3 ? width / 40 : width / 20;
      d = (width - gap * (n + 1)) / n;
      groupHeight = d + 2 * gap;
      break;
    case kLayoutCluster:
      gap = height / 30;
      // Three levels with four gaps, whatever the lamp count. At height 900 the gap is 30, the
      // diameter 260 and the housing 3 * 30 + 2 * 260 = 610 wide.
      d = (height - 4 * gap) / 3;
      groupWidth = 3 * gap + 2 * d;
      break;
    default:
      break;
  }
  geometry.count = static_cast<int>(n);
  geometry.gap = ToInt(gap);
  geometry.diameter = ToInt(d);
  geometry.groupWidth = ToInt(groupWidth);
  geometry.groupHeight = ToInt(groupHeight);

  // Centred, then moved by the alignment.
  const std::int64_t marginX = (width - groupWidth) / 2;
  // The side the lamps fill has no margin, so a column or cluster can shift only sideways and a
  // row only up or down.
  const std::int64_t marginY = (height - groupHeight) / 2;
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  if (layout == kLayoutColumn || layout == kLayoutCluster) {
    if (alignment == kAlignStart) dx = -marginX;
    if (alignment == kAlignEnd) dx = marginX;
  } else if (layout == kLayoutRow) {
    // Start is the top of a row, and with y up that means adding the margin.
    if (alignment == kAlignStart) dy = marginY;
    if (alignment == kAlignEnd) dy = -marginY;
  }
  const std::int64_t left = bounds.left + marginX + dx;
  const std::int64_t top = bounds.top - marginY + dy;
  geometry.group =
      LRect{ToInt(left), ToInt(top), ToInt(left + groupWidth), ToInt(top - groupHeight)};

  const std::int64_t centreX = left + groupWidth / 2;
  // Centre of level i counted from the top: with diameter 266 and gap 50 the levels lie 183, 499
  // and 815 below the housing's top.
  const auto columnY = [&](std::int64_t i) { return top - d / 2 - i * d - (i + 1) * gap; };
  std::vector<SPoint>& centres = geometry.centres;
  switch (layout) {
    case kLayoutColumn:
      for (std::int64_t i = 0; i < n; ++i) centres.emplace_back(ToInt(centreX), ToInt(columnY(i)));
      break;
    case kLayoutRow: {
      const std::int64_t middle = top - groupHeight / 2;
      for (std::int64_t i = 0; i < n; ++i) {
        centres.emplace_back(ToInt(left + (i + 1) * gap + i * d + d / 2), ToInt(middle));
      }
      break;
    }
    case kLayoutCluster: {
      // The two lower columns stand half a gap and half a diameter either side of the middle: with
      // gap 30 and diameter 260, 145 to the left and 145 to the right.
      const std::int64_t leftX = centreX - (gap / 2 + d / 2);
      const std::int64_t rightX = leftX + d + gap;
      // The order decides which lamp word goes where: top, upper left, lower left, upper right,
      // lower right.
      const SPoint positions[kClusterPositions] = {
          SPoint(ToInt(centreX), ToInt(columnY(0))), SPoint(ToInt(leftX), ToInt(columnY(1))),
          SPoint(ToInt(leftX), ToInt(columnY(2))), SPoint(ToInt(rightX), ToInt(columnY(1))),
          SPoint(ToInt(rightX), ToInt(columnY(2)))};
      // Lamps beyond the fifth stay in the record but get no centre, and so no shape and no hit
      // area.
      for (std::int64_t i = 0; i < n && i < kClusterPositions; ++i) centres.push_back(positions[i]);
      break;
    }
    default:
      break;
  }
  return geometry;
}

void fiLtSeq::ClearVisuals() {
  housing_.reset();
  lampShapes_.clear();
  letterShapes_.clear();
}

void fiLtSeq::Rebuild() {
  ClearVisuals();
  // Noted even when nothing gets built, so that the bounds describe the latest attempt.
  builtBounds_ = Qry_BoundRect();
  if (lamps.empty() || !figure_) return;
  const Geometry geometry = Qry_Layout();
  housing_ = std::make_unique<kCfWrap>(std::make_unique<cfRect>(geometry.group));

  const std::int32_t d = geometry.diameter;
  const cfPolyg arrow = ArrowFigure();
  // In 64 bits: a huge item's diameter times 3 leaves 32 bits.
  const std::unique_ptr<kCfWrap> ballLetter =
      LetterTemplate(static_cast<std::int32_t>(std::int64_t{d} * 3 / 5));
  // Letters on arrows are smaller, a third of the diameter against three fifths on a ball: 88 and
  // 159 for a diameter of 266. Both templates are made once and copied for each coloured lamp.
  const std::unique_ptr<kCfWrap> arrowLetter = LetterTemplate(d / 3);
  // Runs over the centres and not the lamps, since a cluster can have more lamps than positions.
  // There are never more centres than lamps, so lamps[i] stays in range.
  for (std::size_t i = 0; i < geometry.centres.size(); ++i) {
    const std::uint16_t lamp = lamps[i];
    const SPoint& centre = geometry.centres[i];
    const std::uint8_t shape = ShapeOf(lamp);
    std::unique_ptr<closedFigure> figure;
    if (shape == kBall) {
      figure = std::make_unique<cfCirc>(centre, d / 2);
    } else {
      auto pointer = std::make_unique<cfPolyg>(arrow);
      // Makes the arrow as tall as the lamp's diameter: 300 gives a factor of 0.02, an arrow 300
      // high and 200 wide. The outline hangs below its tip at the origin, so it has to be centred
      // afterwards.
      pointer->Scale(d / kArrowHeight);
      pointer->MoveCenterTo(centre);
      if (const double turn = ArrowTurn(shape); turn != 0.0) pointer->Rotate(turn);
      figure = std::move(pointer);
    }
    auto lampShape = std::make_unique<kCfWrap>(std::move(figure));
    lampShape->GetStyle().SetFillRgb(Qry_LampColour(ColourOf(lamp)), kSolidFill, 0);
    lampShapes_.push_back(std::move(lampShape));
    // White lamps add no letter, so letterShapes_ can't be indexed by lamp number, while
    // lampShapes_ can.
    if (const wchar_t letter = Qry_DrawnLetter(ColourOf(lamp)); letter != L'\0') {
      letterShapes_.push_back(
          LetterOn(shape == kBall ? *ballLetter : *arrowLetter, centre, d, letter));
    }
  }
}

void fiLtSeq::EnsureVisuals() {
  // Only a missing housing or a changed rectangle is noticed. Code that changes lamps, layout or
  // alignment has to call Rebuild itself, or the old shapes keep being drawn.
  if (!housing_ || Qry_BoundRect() != builtBounds_) Rebuild();
}

void fiLtSeq::Rira(SDC& dc) {
  if (dc.editorDisplay != 0) {
    formItem::Rira(dc);
    return;
  }
  if (lamps.empty()) {
    if (dc.formDisplay != 0) formItem::Rira(dc);
    return;
  }
  EnsureVisuals();
  if (!housing_) return;
  const SDCStyleScope scope(dc, Style);
  // Later shapes paint over earlier ones: the housing would hide the lamps, and the lamps their
  // letters, in another order.
  housing_->Rira(dc);
  for (const auto& lamp : lampShapes_) lamp->Rira(dc);
  for (const auto& letter : letterShapes_) letter->Rira(dc);
}

void fiLtSeq::CollectHandles(SDC& dc) {
  if (dc.formDisplay != 0) return;
  formItem::CollectHandles(dc);
}
