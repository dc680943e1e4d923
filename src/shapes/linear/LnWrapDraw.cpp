// The linear shape's presentation: drawing with heads and the label, the label's place along the
// line, the extent with the label, the formatted length and the dimension line.
#include <cstdint>
#include <numbers>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/draw/Size.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/LabelText.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/linear/LnWrap.h"

namespace {

// Half a degree: angles this close to a whole turn count as 0.
constexpr double kAngleTolerance = 0.0087266465;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kThreeQuarterTurn = 3.0 * std::numbers::pi / 2.0;
constexpr std::int32_t kWhite = 0xFFFFFF;

}  // namespace

// ---- Formatted length ----

std::wstring kLnWrap::Qry_FormattedLength(const kScale& scale) const {
  const double real = scale.LuToReal(RoundToInt(outline_.Qry_Length()));
  return scale.FormatLength(real, kScale::UserIsMetric(), true, kScale::UserUsLinearStyle());
}

// Writes into the node passed in although the method is const. While the dimension text is on, a
// text typed by hand lasts only until the next drawing or measuring, since both call this first.
void kLnWrap::RefreshDimensionText(ksText& text, const kScale& scale) const {
  if (dimensionText_ != 0) text.SetText(Qry_FormattedLength(scale));
}

// ---- Drawing ----

std::int32_t kLnWrap::Qry_StartTrim() const {
  return (Flags & kFlagHeadAtStart) != 0 ? term_.Qry_Trim() : 0;
}

std::int32_t kLnWrap::Qry_EndTrim() const {
  return (Flags & kFlagHeadAtEnd) != 0 ? term_.Qry_Trim() : 0;
}

void kLnWrap::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  if (!Qry_HasEndFlag()) {
    outline_.Rira(dc);
  } else {
    term_.Rira(dc);
    // The outline is cut back only at a flagged end, so it stops short under its head and runs to
    // the end point elsewhere.
    outline_.RiraTrimmed(dc, Qry_StartTrim(), Qry_EndTrim());
  }
  ksText* text = Style.Qry_Text();
  if (text == nullptr) return;
  // The refresh comes before the test for an empty text: a new node of a dimension line has no
  // text yet and gets its length here.
  RefreshDimensionText(*text, dc.scale);
  if (text->TheText.empty()) return;
  // The heads may leave their own pen and brush selected; the label gets the chain again.
  SDCStyleScope textScope(dc, Style);
  LRect rect;
  double angle = 0.0;
  if (Qry_LabelRect(dc, rect, angle)) text->LayoutText(dc, rect, angle);
}

void kLnWrap::RiraActive(SDC& dc) {
  outline_.RiraActive(dc);
  if (const ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    RiraQuad(text->LayoutCache->corners, dc);
  }
}

void kLnWrap::RiraSelected(SDC& dc, int /*mode*/) { outline_.RiraPlain(dc); }

// ---- Label ----

bool kLnWrap::Qry_LabelRect(SDC& dc, LRect& rect, double& angle) const {
  const ksText* text = Style.Qry_Text();
  if (text == nullptr || text->TheText.empty()) return false;
  fw::Size extent = dc.TextExtent(text->TheText);
  // A text that measures as nothing still gets a rect of at least one unit, so the label keeps a
  // place on the line.
  if (extent.cx <= 0 || extent.cy <= 0) extent = fw::Size{1, 1};
  Qry_LabelRectForExtent(extent.cx, extent.cy, text->MarginPts, rect, angle);
  return true;
}

void kLnWrap::Qry_LabelRectForExtent(std::int32_t width, std::int32_t height, std::int16_t margin,
                                     LRect& rect, double& angle) const {
  std::int64_t w = width;
  std::int64_t h = height;
  // The margin only switches the growth on; its amount comes from the text height. A text 100 by
  // 20 grows by 2 * 4 + 2 and 2 * 2 + 2 to 110 by 26.
  if (margin > 0) {
    const std::int64_t measured = h;
    w += 2 * (measured * 20 / 100) + 2;
    h += 2 * (measured * 10 / 100) + 2;
  }
  const double length = outline_.Qry_Length();
  double allowance = 0.0;
  if (Qry_HasEndFlag() && term_.kind != lnTerm::kNone) {
    allowance = term_.size;
    // The head's share is capped at a quarter of the line, so a short line does not push its label
    // far away: length 100 with size 40 gives 25, of which half, 12.5, goes into the offset.
    if (length / 4.0 <= allowance) allowance = length / 4.0;
  }
  const std::int64_t d = (h + 1) / 2;
  // Half the label height, rounded up, plus half the line weight puts the label's edge on the edge
  // of the stroke: height 26 and weight 4 give 13 + 2 = 15.
  const double o = static_cast<double>(d + Qry_EffectiveLineWeight() / 2);
  double along = 0.0;
  double offset = o + allowance / 2.0;
  switch (textPosition_) {
    case kTextStartLeft:
    case kTextStartRight:
      along = static_cast<double>(w / 2);
      break;
    case kTextEndLeft:
    case kTextEndRight:
      along = length - static_cast<double>(w / 2);
      break;
    default:
      along = length / 2.0;
      // A middle label that fits between the heads needs no clearance from them. With a trim
      // length of 100 and a label 110 wide, the line must be longer than 310 for the smaller
      // offset.
      if (!Qry_HasEndFlag() || length > 2.0 * term_.Qry_TrimLength() + static_cast<double>(w)) {
        offset = o;
      }
      break;
  }
  if (textPosition_ == kTextEndRight || textPosition_ == kTextMiddleRight ||
      textPosition_ == kTextStartRight) {
    offset = -offset;
  }
  angle = 0.0;
  const SPoint at = outline_.Qry_PointTangentAt(along, offset, &angle);
  // Halves are rounded up, so an odd width of 111 gives 56 on each side and the text is not cut.
  // The rect is upright around the point; the angle is returned beside it and not applied here.
  const std::int64_t r = (w + 1) / 2;
  rect.left = static_cast<std::int32_t>(at.x - r);
  rect.top = static_cast<std::int32_t>(at.y + d);
  rect.right = static_cast<std::int32_t>(at.x + r);
  rect.bottom = static_cast<std::int32_t>(at.y - d);
  if (angle != 0.0) {
    angle = NormalizeAngle(angle, kAngleTolerance);
    // Text that would stand upside down is turned by half a turn: 150 degrees becomes -30. Exactly
    // 90 and 270 degrees stay as they are, so the result may be negative or above a half turn.
    if (angle > kQuarterTurn && angle < kThreeQuarterTurn) angle -= std::numbers::pi;
  }
}

// ---- Extent ----

LRect kLnWrap::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = outline_.Qry_BoundRect2();
  InflateClamped(rect, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  if (ksText* text = const_cast<kStyle&>(Style).Qry_Text()) {
    // Flag 0 takes the corners as last laid out, without refreshing the text. With no layout kept
    // the label is measured, and with no context either it is left out of the extent.
    if (flag == 0 && text->LayoutCache) {
      CRectUnionQuad(rect, text->LayoutCache->corners);
    } else if (dc != nullptr) {
      RefreshDimensionText(*text, dc->scale);
      // Measured in the label's own font, as when it is drawn.
      SDCStyleScope scope(*dc, Style);
      LRect label;
      double angle = 0.0;
      if (Qry_LabelRect(*dc, label, angle)) {
        if (angle != 0.0) {
          Quad corners;
          InitCornerPointsFromRect(corners, label);
          // The label is turned about its own centre, and its four corners are united so that a
          // slanted text lies wholly inside the extent.
          RotateQuad(corners, angle, RectCenter(label));
          CRectUnionQuad(rect, corners);
        } else {
          UniteRects(rect, label);
        }
      }
    }
  }
  term_.Qry_UnionBounds(rect);
  return rect;
}

// ---- Dimension line ----

void kLnWrap::MakeDimensionLine(kDrawing* drawing, std::int32_t layerId) {
  if (drawing != nullptr) {
    Style.Inherit(drawing->GetStyle());
    if (kLayer* layer = drawing->FindLayerById(layerId)) InheritStyle(&layer->GetStyle());
  }
  // The whole default face name, as every new text style takes it.
  const TextDefaults defaults = EffectiveTextDefaults(drawing, ShapeIdPath{layerId});
  ksText* text = Style.GetOrAddText(defaults.font, defaults.alignHorz, defaults.alignVert);
  text->FlagBits |= kDimensionTextFlag;
  text->SetTextBkColor(viColor(kWhite, 0));
  Flags |= kFlagHeadAtStart | kFlagHeadAtEnd;
  dimensionText_ = 1;
  term_.kind = lnTerm::kArrow;
  term_.SetLength(drawing != nullptr ? drawing->Qry_SizeUnit() : 0);
  // Comes last because the figures are built from the flags, the kind and the size set above.
  Rebuild();
}
