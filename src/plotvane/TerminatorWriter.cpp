// The line terminator as SVG: its metadata on the linear shape's element and one group per end,
// built on a copy so that the shape's own terminator keeps its figures and size.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Figure.h"
#include "model/figure/LnTerm.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// The drawing kind of a diagram (property 82).
constexpr int kDiagramKind = 3;

std::wstring_view TypeText(bool start, bool stop) {
  if (start && stop) return L"both";
  if (start) return L"startOnly";
  if (stop) return L"stopOnly";
  return L"none";
}

std::wstring_view StyleText(std::uint8_t kind) {
  switch (kind) {
    case lnTerm::kArrow:
      return L"arrowSimple";
    case lnTerm::kArrowBar:
      return L"arrowTriangleLine";
    case lnTerm::kArrowBarbed:
      return L"arrowFancy";
    default:
      return L"none";
  }
}

// A fifth of the effective line width; in a diagram at least the logical length of one real
// inch of its scale.
std::int32_t GroupStrokeWidth(const kParentResources& parents, std::uint16_t lineWidth) {
  std::int32_t width = lineWidth / 5;
  const kDrawing* drawing = parents.drawing;
  if (drawing == nullptr || drawing->Qry_SceneKind() != kDiagramKind) return width;
  const kScale& scale = drawing->Qry_Scale();
  const double perInch =
      scale.realUnit == kScale::kRealInch
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealInch) / kScale::MetresPerUnit(scale.realUnit);
  const std::int32_t inch = RoundToInt(scale.divisor * perInch);
  if (width <= inch) width = inch;
  return width;
}

// The line's colour and pattern as the terminator groups take them.
struct GroupStyle {
  viColor color{viColor::kBlack, 0};
  std::uint16_t pattern = 0;
  std::int32_t strokeWidth = 0;
};

GroupStyle ResolveGroupStyle(const kParentResources& parents, std::uint16_t lineWidth) {
  ksLn line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  GroupStyle style;
  viColor color;
  if (line.Qry_LineColor(color)) style.color = color;
  std::uint16_t pattern = 0;
  if (line.Qry_LinePattern(pattern)) style.pattern = pattern;
  style.strokeWidth = GroupStrokeWidth(parents, lineWidth);
  return style;
}

// One end, its group inside the shape's element: the copy's figures rebuilt for that end.
void WriteEnd(lnTerm& copy, SvgWriteContext& context, kParentResources& parents,
              const outlineFigure& outline, bool atStart, const GroupStyle& style) {
  fw::XmlDocument& markup = context.Markup();
  copy.ClearFigures();
  copy.Build(outline, atStart);
  markup.IntoElem();
  if (WriteTerminatorGroup(copy, context, copy.Qry_Figures(), parents,
                           atStart ? L"startTerminator" : L"stopTerminator")) {
    if (style.color.IsColor()) {
      const std::wstring text = viColorWriter::ToSvgColor(style.color);
      markup.SetAttrib(L"stroke", text);
      markup.SetAttrib(L"fill", text);
    }
    markup.SetAttrib(L"stroke-width", style.strokeWidth);
    // The heads of a dashed line are drawn solid.
    if (style.pattern != 0) markup.SetAttrib(L"stroke-dasharray", L"none");
  }
  markup.OutOfElem();
}

}  // namespace

void RenderSvg(const lnTerm& terminator, SvgWriteContext& context, kParentResources& parents,
               const kShape& /*shape*/, bool start, bool stop, const outlineFigure& outline) {
  const std::wstring_view type = TypeText(start, stop);
  context.SetMetadataString(L"terminatorType", type);
  const std::uint16_t lineWidth = GetEffectiveLineWidth(parents);
  if (type != L"none") {
    context.SetMetadataString(L"terminatorStyle", StyleText(terminator.kind));
    context.SetMetadataInt(L"terminatorWidth",
                           terminator.size >= 1 ? terminator.size : 5 * std::int32_t{lineWidth});
  }
  const GroupStyle style = ResolveGroupStyle(parents, lineWidth);
  // The figures of the ends are built on a copy with the same settings: the shape's own
  // terminator keeps its figures and its fitted size.
  lnTerm copy(terminator);
  if (start) WriteEnd(copy, context, parents, outline, true, style);
  if (stop) WriteEnd(copy, context, parents, outline, false, style);
}

void RenderSvgForShape(const lnTerm& terminator, SvgWriteContext& context,
                       kParentResources& parents, const kShape& shape,
                       const outlineFigure& outline) {
  RenderSvg(terminator, context, parents, shape, shape.Qry_Flag(1, kFlagStartTerminator) != 0,
            shape.Qry_Flag(1, kFlagStopTerminator) != 0, outline);
}

bool WriteTerminatorGroup(const lnTerm& terminator, SvgWriteContext& context,
                          const std::vector<std::unique_ptr<kFigure>>& figures,
                          kParentResources& parents, std::wstring_view role) {
  if (figures.empty()) return false;
  fw::XmlDocument& markup = context.Markup();
  if (!markup.AddElem(L"g")) return false;
  markup.SetAttrib(L"trv-agent", L"terminator");
  markup.SetAttrib(L"trv-role", role);
  markup.IntoElem();
  for (const std::unique_ptr<kFigure>& figure : figures) {
    const std::size_t before = markup.MainElemKey();
    plotvane::RenderSvg(*figure, context, parents, L"");
    const std::size_t after = markup.MainElemKey();
    // Only from the element this figure wrote (a polygon's "closedPolyArc").
    if (after != 0 && after != before) markup.RemoveAttrib(L"trv-agent");
  }
  markup.OutOfElem();
  markup.ResetChildPos();
  if (markup.FindChildElem(L"path")) {
    markup.IntoElem();
    markup.SetAttrib(L"stroke-width", 0);
    markup.OutOfElem();
  }
  if (terminator.kind == lnTerm::kArrowBar && markup.FindChildElem(L"line")) {
    markup.IntoElem();
    markup.SetAttrib(L"stroke-width", GetEffectiveLineWidth(parents) / 3);
    markup.OutOfElem();
  }
  return true;
}

}  // namespace plotvane
