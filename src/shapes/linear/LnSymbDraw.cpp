// The symbol line's presentation: the fill band, the members, the label clear of the members on
// its side, and the extent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "foundation/FreeSub.h"
#include "fw/draw/Size.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfPolyg.h"
#include "model/geom/RectOps.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnSymbInternal.h"

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kThreeQuarterTurn = 3.0 * std::numbers::pi / 2.0;

// Only the horizontal spans are compared, and touching edges count: spans 0 to 10 and 10 to 20
// meet.
bool SpansMeet(const LRect& a, const LRect& b) { return a.left <= b.right && b.left <= a.right; }

// The angle is in radians and turns the rect about its own centre, so a label 100 wide and 20 high
// turned a quarter adds an area 20 wide and 100 high. An all-zero total stands for "nothing yet"
// and is replaced, which keeps the origin out of the union.
void UnionRotated(LRect& total, const LRect& rect, double angle) {
  if (angle == 0.0) {
    lnsymb::UnionInto(total, rect);
    return;
  }
  Quad corners;
  InitCornerPointsFromRect(corners, rect);
  RotateQuad(corners, angle, RectCenter(rect));
  if (IsRectZero(total)) {
    total = QuadBoundRect(corners);
  } else {
    CRectUnionQuad(total, corners);
  }
}

// The highest top of the members of the turned line that stand over the label's span: figure
// and shape copies, and shadow lines on the label's side measured from the foot of the label.
std::int64_t HighestMemberTop(const kShapeColl& members, const LRect& label, const SPoint& foot,
                              bool leftSide, std::int64_t floor) {
  // The floor is the answer when nothing stands in the way; the caller passes the label's own
  // bottom, so an unchanged result means no push.
  std::int64_t highest = floor;
  for (const auto& member : members.Members()) {
    if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(member.get())) {
      // Figure copies get half their stroke weight on top of the bound rect; shape copies below
      // are taken by their bound rect alone.
      const std::int32_t half = lnsymb::EffectiveWeight(figures->GetStyle()) / 2;
      for (const auto& copy : figures->Copies()) {
        const LRect box = copy->Qry_BoundRect();
        if (SpansMeet(box, label)) highest = std::max<std::int64_t>(highest, box.top + half);
      }
    } else if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(member.get())) {
      for (const auto& copy : shapes->Copies().Members()) {
        const LRect box = copy->Qry_BoundRect();
        if (SpansMeet(box, label)) highest = std::max<std::int64_t>(highest, box.top);
      }
    } else if (const auto* shadow = dynamic_cast<const kLnShadow*>(member.get())) {
      const std::int32_t offset = shadow->Qry_SideDistance();
      // Positive distances lie on the left. The separate zero test is needed for a label on the
      // right, where a distance of 0 would otherwise pass as a match.
      if ((offset > 0) != leftSide || offset == 0) continue;
      // A shadow line runs beside the whole outline, so there is no span test; its reach is
      // counted upward from the foot. The 64-bit value keeps the absolute value from overflowing.
      const std::int64_t reach =
          std::abs(std::int64_t{offset}) + lnsymb::EffectiveWeight(shadow->GetStyle()) / 2;
      highest = std::max<std::int64_t>(highest, foot.y + reach);
    }
  }
  return highest;
}

}  // namespace

// ---- Drawing ----

void kLnSymb::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  viColor fill;
  if (fill_ && Style.Qry_FillColor(fill)) {
    // Only the band's interior is painted.
    kStyle band;
    // The line settings are changed on a copy, so the line's own style keeps its colour and flags
    // for the members and later draws.
    Style.CopyTo(band);
    band.SetLineColor(viColor(viColor::kNone, 0));
    band.FlagBits |= kStyle::kFlagNoLine;
    SDCStyleScope bandScope(dc, band);
    fill_->Rira(dc);
  }
  members_.RiraAll(dc);
  // Each draw rebuilds the extent cache from zero: the members, then the outline, then the label
  // if one is laid out. The early returns below therefore still leave a usable extent.
  extent_ = {};
  members_.Qry_ExtentRect(extent_, &dc, 0);
  LRect own = Wrapper().Qry_BoundRect2();
  // Half the weight plus one unit of slack on each side: a weight of 10 widens the rect by 6.
  InflateClamped(own, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  lnsymb::UnionInto(extent_, own);
  ksText* text = Style.Qry_Text();
  if (text == nullptr) return;
  // The length is written before the empty test, so a dimension label appears even when its text
  // node was empty.
  if (Qry_ShowsDimension()) text->SetText(Qry_FormattedLength(dc.scale));
  if (text->TheText.empty()) return;
  LRect rect;
  double angle = 0.0;
  if (!Qry_LabelRect(dc, rect, angle)) return;
  text->LayoutText(dc, rect, angle);
  UnionRotated(extent_, rect, angle);
}

// ---- Extent ----

LRect kLnSymb::ComputeExtent(SDC* dc, bool withLabel) const {
  LRect rect;
  members_.Qry_ExtentRect(rect, dc, 1);
  LRect own = Wrapper().Qry_BoundRect2();
  InflateClamped(own, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  lnsymb::UnionInto(rect, own);
  // The node is needed writable because a dimension label gets its current length here, within a
  // const query.
  ksText* text = const_cast<kStyle&>(Style).Qry_Text();
  // A label can only be measured through a DC; without one the extent covers the members and the
  // outline.
  if (!withLabel || text == nullptr || dc == nullptr) return rect;
  if (Qry_ShowsDimension()) text->SetText(Qry_FormattedLength(dc->scale));
  // Qry_LabelRect measures text on the DC, so the line's style has to be on it first, as it is in
  // Rira.
  SDCStyleScope scope(*dc, Style);
  LRect label;
  double angle = 0.0;
  if (Qry_LabelRect(*dc, label, angle)) UnionRotated(rect, label, angle);
  return rect;
}

// Flag 0 accepts the extent left by the last draw; another flag, or a zero cache, computes it
// afresh. The computed rect is not stored, so only Rira fills the cache.
LRect kLnSymb::Qry_ExtentRect(SDC* dc, int flag) const {
  if (flag == 0 && !IsRectZero(extent_)) return extent_;
  return ComputeExtent(dc, true);
}

// ---- Label ----

bool kLnSymb::Qry_LabelRect(SDC& dc, LRect& rect, double& angle) const {
  const ksText* text = Style.Qry_Text();
  if (text == nullptr || text->TheText.empty()) return false;
  // Rect and angle are cached as a pair with the rect as the marker: zeroing the rect alone voids
  // both.
  if (!IsRectZero(labelRect_)) {
    rect = labelRect_;
    angle = labelAngle_;
    return true;
  }
  fw::Size measured = dc.TextExtent(text->TheText);
  if (measured.cx <= 0 || measured.cy <= 0) measured = fw::Size{1, 1};
  std::int64_t width = measured.cx;
  std::int64_t height = measured.cy;
  // Only whether the margin is positive matters here; its size comes from the text height. A
  // height of 100 adds 42 to the width and 22 to the height.
  if (text->MarginPts > 0) {
    width += 2 * (measured.cy * 20 / 100) + 2;
    height += 2 * (measured.cy * 10 / 100) + 2;
  }
  const std::int64_t half = (height + 1) / 2;
  const double length = Outline().Qry_Length();
  double along = length / 2.0;
  switch (TextPosition()) {
    case kTextStartLeft:
    case kTextStartRight:
      // The label's centre sits half its width from the start, so its edge falls on the line's end
      // point; the end positions mirror this.
      along = static_cast<double>(width / 2);
      break;
    case kTextEndLeft:
    case kTextEndRight:
      along = length - static_cast<double>(width / 2);
      break;
    default:
      break;
  }
  // This relies on the order of the position values: those up to kTextEndLeft count as left of the
  // line.
  const bool leftSide = TextPosition() <= kTextEndLeft;
  // The distance from the outline to the label's centre: a label 22 high on a line of weight 10
  // gives 11 + 5 = 16.
  std::int64_t side = half + Qry_EffectiveLineWeight() / 2;

  // Clearance: on a copy turned so that the label's side points up at the label's foot, the
  // plain label must stand above every member under it.
  double tangent = 0.0;
  const SPoint foot = Outline().Qry_PointTangentAt(along, 0.0, &tangent);
  kLnSymb turned(*this);
  const double sideDirection = tangent + (leftSide ? kQuarterTurn : -kQuarterTurn);
  // With the label's side pointing up, clearance becomes a plain comparison of heights. A line
  // heading at 30 degrees with a label on its left has side direction 120, so the copy turns by
  // -30.
  turned.RotateAbout(kQuarterTurn - sideDirection, foot);
  LRect plain;
  double plainAngle = 0.0;
  // The base helper is used because Qry_LabelRect on the copy would make another turned copy, and
  // so on without end.
  turned.Qry_LabelRectForExtent(static_cast<std::int32_t>(measured.cx),
                                static_cast<std::int32_t>(measured.cy), text->MarginPts, plain,
                                plainAngle);
  const std::int64_t top = HighestMemberTop(turned.members_, plain, foot, leftSide, plain.bottom);
  // The label is only ever pushed outward: with its bottom at 40 and the highest member at 65 it
  // moves 25 further from the line.
  if (plain.bottom < top) side += top - plain.bottom;

  angle = 0.0;
  const SPoint at =
      Outline().Qry_PointTangentAt(along, static_cast<double>(leftSide ? side : -side), &angle);
  const std::int64_t r = (width + 1) / 2;
  // The rect stays upright, with top above bottom because y points up; the angle is to be applied
  // about its centre.
  rect.left = static_cast<std::int32_t>(at.x - r);
  rect.top = static_cast<std::int32_t>(at.y + half);
  rect.right = static_cast<std::int32_t>(at.x + r);
  rect.bottom = static_cast<std::int32_t>(at.y - half);
  if (angle != 0.0) {
    angle = NormalizeAngle(angle, kAngleTolerance);
    // Text that would read upside down is turned by half a turn: 135 degrees becomes -45. Exactly
    // 90 and 270 degrees stay as they are.
    if (angle > kQuarterTurn && angle < kThreeQuarterTurn) angle -= std::numbers::pi;
  }
  labelRect_ = rect;
  labelAngle_ = angle;
  return true;
}
