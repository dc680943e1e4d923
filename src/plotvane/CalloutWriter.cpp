// The callout's writer: the leader (visible and selection cores), the note rectangle sized from
// the text as written, the underline, the text and the arrow, in one "callout" group. The
// custom-list marker derives from the callout and is written the same way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/ClosedShapeWriters.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/TextWriter.h"
#include "shapes/linear/Callout.h"

namespace plotvane {

namespace {

// Colour-map keys of a fill: its colour, then the first gradient colour.
constexpr std::int16_t kFillColorKey = 0;
constexpr std::int16_t kFirstGradientKey = 2;

const kCallout* AsCallout(const kShape& shape) { return dynamic_cast<const kCallout*>(&shape); }

// Half the shape's line weight (16-bit), as the note box is inflated.
std::int32_t HalfWeight(const kShape& shape) { return kCfWrapWriter::LineWeight(shape) >> 1; }

void Inflate(LRect& rect, std::int32_t by) {
  rect.left -= by;
  rect.right += by;
  rect.top += by;
  rect.bottom -= by;
}

// The fill colour of the note: the fill's colour, else its first gradient colour, else none.
viColor NoteFill(const ksFill& fill) {
  viColor color;
  if (fill.LookupColor(kFillColorKey, color)) return color;
  if (fill.LookupColor(kFirstGradientKey, color)) return color;
  return viColor();
}

// The label rectangle of the text around the point; an empty text is measured as the stand-in
// the model shows for it.
LRect NoteLabelRect(ksText& text, const SPoint& point, std::int32_t& spacing) {
  spacing = 0;
  if (!text.TheText.empty()) return ksTextWriter::Qry_LabelRect(text, point, &spacing);
  text.TheText = kCallout::kNewNoteText;
  const LRect rect = ksTextWriter::Qry_LabelRect(text, point, &spacing);
  text.TheText.clear();
  return rect;
}

// The leader's visible core (trimmed by the arrow) and its selection core.
void WriteLeader(const kCallout& callout, SvgWriteContext& context, kParentResources& parents) {
  const olLn& leader = callout.Leader();
  const lnTerm& arrow = callout.Arrow();
  bool written = false;
  if (arrow.kind != lnTerm::kNone) {
    const std::int32_t trim = arrow.kind == lnTerm::kArrowBar ? arrow.size / 2 : arrow.size;
    if (const std::unique_ptr<outlineFigure> trimmed = leader.NewTrimmed(trim, 0)) {
      plotvane::RenderSvg(*trimmed, context, parents, L"visibleCore");
      written = true;
    }
  }
  if (!written) plotvane::RenderSvg(leader, context, parents, L"visibleCore");
  plotvane::RenderSvg(leader, context, parents, L"core");
  context.SetSelectionLineStyle();
}

// After the text group written after the remembered position: the note box's sides follow the
// written text's length, and the text starts at its left end.
void FitNoteToText(fw::XmlDocument& markup, LRect& note, std::int32_t spacing, std::int32_t half) {
  if (!markup.FindElem(L"g")) return;
  markup.IntoElem();
  if (markup.FindElem(L"text")) {
    const int length = fw::LeadingIntSaturated(markup.GetAttrib(L"textLength"));
    if (length > 0) {
      const std::int32_t centre = note.left + (note.right - note.left) / 2;
      note.left = centre - length / 2 - 2 * spacing - half;
      note.right = centre + length / 2 + 2 * spacing + half;
      if (const auto x = markup.FindAttrib(L"x")) {
        const int start = fw::LeadingIntSaturated(*x) - length / 2;
        markup.SetAttrib(L"x", FormatGeometryAttribute(L"text", L"x", start));
        markup.SetAttrib(L"text-anchor", L"start");
      }
    }
  }
  markup.OutOfElem();
}

std::wstring StyleName(std::uint16_t style) {
  switch (style) {
    case kCallout::kStyleBoxed:
      return L"box";
    case kCallout::kStyleUnderlined:
      return L"underline";
    case kCallout::kStyleNoOutline:
      return L"bare";
    default:
      return {};
  }
}

}  // namespace

void kCalloutWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                               LRect& extents) const {
  const kCallout* callout = AsCallout(shape);
  if (callout == nullptr) return;
  GrowExtents(extents, callout->Qry_BoundRect());
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  const viColor noteFill = NoteFill(fill);
  text.MarginPts = 0;

  const SPoint point = callout->Leader().Qry_EndPoint();
  const std::int32_t half = HalfWeight(shape);
  std::int32_t spacing = 0;
  LRect note = NoteLabelRect(text, point, spacing);
  Inflate(note, half);

  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"callout");
  const std::uint16_t style = callout->NoteStyle();
  context.SetMetadataString(L"calloutType", StyleName(style));
  markup.IntoElem();
  WriteLeader(*callout, context, parents);

  // The text after the core line, then the rectangle and the underline between them.
  const double angle = callout->NoteAngle();
  markup.SavePos(L"calloutCore");
  if (context.WriteTextBox(shape, text, L"text", note, angle, 0, false, false, true, extents,
                           L"")) {
    markup.RestorePos(L"calloutCore");
    FitNoteToText(markup, note, spacing, half);
  }
  markup.RestorePos(L"calloutCore");

  cfRect rect(
      SPoint(note.left + (note.right - note.left) / 2, note.bottom + (note.top - note.bottom) / 2),
      note.right - note.left, note.top - note.bottom, 0.0);
  if (angle != 0.0) rect.RotateAbout(angle, point);
  plotvane::RenderSvg(rect, context, parents, L"calloutRect");
  const std::int32_t corner = (note.top - note.bottom) / 4;
  markup.SetAttrib(L"rx", FormatGeometryAttribute(L"rect", L"rx", corner));
  markup.SetAttrib(L"ry", FormatGeometryAttribute(L"rect", L"ry", corner));
  markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(noteFill));
  if (style != kCallout::kStyleBoxed) SvgHideStroke(context);

  const Quad& corners = rect.Rect().corners;
  const olLn underline(corners[1], corners[2]);
  plotvane::RenderSvg(underline, context, parents, L"calloutUnderline");
  if (style != kCallout::kStyleUnderlined) SvgHideStroke(context);

  // The group's last child, then the group.
  while (markup.FindElem()) continue;
  markup.OutOfElem();

  const lnTerm& arrow = callout->Arrow();
  plotvane::RenderSvg(arrow, context, parents, shape, arrow.kind != lnTerm::kNone, false,
                      callout->Leader());
  context.WriteShapeStyle(shape, parents);
}

std::wstring kCalloutWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"callout"; }

LRect kCalloutWriter::Qry_ExtentRect(const kShape& shape, kParentResources& parents) const {
  const kCallout* callout = AsCallout(shape);
  if (callout == nullptr) return kShapeWriter::Qry_ExtentRect(shape, parents);
  LRect extent = callout->Qry_BoundRect();
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  const SPoint point = callout->Leader().Qry_EndPoint();
  LRect label = ksTextWriter::Qry_LabelRect(text, point, nullptr);
  Inflate(label, HalfWeight(shape));
  const double angle = callout->NoteAngle();
  if (angle != 0.0) {
    Quad corners{SPoint(label.left, label.top), SPoint(label.left, label.bottom),
                 SPoint(label.right, label.bottom), SPoint(label.right, label.top)};
    for (SPoint& corner : corners) corner.RotateAbout(angle, point);
    label = RectAtPoint(corners[0]);
    CRectUnionQuad(label, corners);
  }
  UniteRects(extent, label);
  return extent;
}

void kCalloutWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  const kCallout* callout = AsCallout(shape);
  if (callout == nullptr) return;
  const std::wstring style = StyleName(callout->NoteStyle());
  if (!style.empty()) keys.push_back(L"/*/callout/style/" + style);
}

}  // namespace plotvane
