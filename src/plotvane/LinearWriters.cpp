// The outline wrapper's figure writer and the linear shape's writer: the bare and the axial form,
// the trimmed visible core, the terminators, the label with its placement and the "Symbol"
// layer's font size, and the metric keys.
#include "plotvane/LinearWriters.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/FigureMath.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"

namespace plotvane {

namespace {

// Flag word 4 of a linear shape: a dimension line.
constexpr std::uint32_t kFlagDimensionLine = 0x8;
// The articulated symbol, asked by name: "not one" while no library has registered the class.
constexpr char kArticulatedSymbol[] = "kArtic";
// The layer whose top-level lines hand their label's font size to the layer group.
constexpr std::wstring_view kSymbolLayer = L"Symbol";

constexpr double kHalfDegree = 0.0087266465;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kThreeQuarterTurn = 4.71238898038469;
constexpr std::int32_t kDefaultFontHeight = 240;

const kLnWrap* AsLine(const kShape& shape) { return dynamic_cast<const kLnWrap*>(&shape); }

bool StartShown(const kShape& shape) { return shape.Qry_Flag(1, kFlagStartTerminator) != 0; }
bool StopShown(const kShape& shape) { return shape.Qry_Flag(1, kFlagStopTerminator) != 0; }

// 0 when the shape's style draws no line.
std::int32_t LineWeight(const kShape& shape) { return shape.GetStyle().Qry_LineWeight(); }

// Text, a top-level shape, a terminator, or a member of an articulated symbol.
bool UsesAxialForm(const kShape& shape, const kParentResources& parents, const lnTerm& terminator) {
  const std::size_t count = parents.parents.size();
  if (!shape.Qry_Text().empty() || count == 1 || terminator.kind != lnTerm::kNone) return true;
  if (count < 2) return false;
  const kShape* container = parents.parents[count - 2];
  return container != nullptr && container->IsKindOf(kArticulatedSymbol);
}

// Runs the figure's writer after the current element; false when it added no element.
bool AddOutlineElement(const outlineFigure& outline, SvgWriteContext& context,
                       kParentResources& parents, std::wstring_view role) {
  const std::size_t before = context.Markup().MainElemKey();
  plotvane::RenderSvg(outline, context, parents, role);
  const std::size_t after = context.Markup().MainElemKey();
  return after != 0 && after != before;
}

// Where the drawn line stops short of a shown terminator: its size, half of it for kind 2.
std::int32_t TrimAt(const lnTerm& terminator, bool shown) {
  if (!shown || terminator.kind == lnTerm::kNone) return 0;
  return terminator.kind == lnTerm::kArrowBar ? terminator.size / 2 : terminator.size;
}

// The core (the invisible selection line) and the visible core without the terminators'
// trims, inside the current group.
void WriteCores(const kShape& shape, const olWrap& outline, const lnTerm& terminator,
                SvgWriteContext& context, kParentResources& parents) {
  if (AddOutlineElement(outline, context, parents, L"core")) {
    context.SetSelectionLineStyle();
    context.Markup().SetAttrib(L"fill", L"none");
  }
  const std::int32_t startTrim = TrimAt(terminator, StartShown(shape));
  const std::int32_t stopTrim = TrimAt(terminator, StopShown(shape));
  if (startTrim == 0 && stopTrim == 0) {
    AddOutlineElement(outline, context, parents, L"visibleCore");
    return;
  }
  // None when the trims swallow the line.
  if (const std::unique_ptr<outlineFigure> trimmed = outline.NewTrimmed(startTrim, stopTrim)) {
    plotvane::RenderSvg(*trimmed, context, parents, L"visibleCore");
  }
}

// The text block after the saved position: the next "g" with a "text" child. Its text loses
// "textLength" and the block its "font-size", which is answered; empty when not found.
std::wstring TakeLabelFontSize(fw::XmlDocument& markup) {
  while (markup.FindElem(L"g")) {
    markup.ResetChildPos();
    if (!markup.FindChildElem(L"text")) continue;
    markup.IntoElem();
    markup.RemoveAttrib(L"textLength");
    markup.OutOfElem();
    std::wstring size = markup.GetAttrib(L"font-size");
    markup.RemoveAttrib(L"font-size");
    return size;
  }
  return {};
}

std::uint8_t AlignmentOf(std::uint8_t position) {
  switch (position) {
    case 0:
    case 5:
      return ksText::kAlignLeft;
    case 1:
    case 4:
      return ksText::kAlignCentre;
    default:
      return ksText::kAlignRight;
  }
}

bool OnSymbolLayer(const kParentResources& parents) {
  return parents.parents.size() == 1 && GetLayerName(parents) == kSymbolLayer;
}

// The label inside the current group; in a top-level line of the "Symbol" layer the font size
// of its block is answered (and taken off the block), else empty.
std::wstring WriteLabel(const kLnWrap& line, SvgWriteContext& context, kParentResources& parents,
                        ksText& text, LRect& extents) {
  LRect box;
  double angle = 0.0;
  if (!plotvane::Qry_TextBox(line, text, box, angle)) return {};
  text.SetAlignHorz(AlignmentOf(line.TextPosition()));
  fw::XmlDocument& markup = context.Markup();
  markup.SavePos(L"shapeText");
  context.WriteTextBox(line, text, L"text", box, angle, 0, false, false, true, extents, L"");
  if (!OnSymbolLayer(parents)) return {};
  markup.RestorePos(L"shapeText");
  return TakeLabelFontSize(markup);
}

void WriteAxial(const kLnWrap& line, SvgWriteContext& context, kParentResources& parents,
                LRect& extents) {
  fw::XmlDocument& markup = context.Markup();
  const olWrap& outline = line.Wrapper();
  const lnTerm& terminator = line.Terminator();
  SvgAddElement(context, L"g", {}, L"axial");
  markup.SetAttrib(L"stroke-linecap", L"butt");
  ksLn lineStyle;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, lineStyle, fill, text);

  markup.IntoElem();
  WriteCores(line, outline, terminator, context, parents);
  markup.OutOfElem();
  RenderSvg(terminator, context, parents, line, StartShown(line), StopShown(line), outline);
  markup.IntoElem();
  const std::wstring fontSize = WriteLabel(line, context, parents, text, extents);
  markup.OutOfElem();

  context.SetMetadataInt(L"txtPosition", line.TextPosition());
  context.SetMetadataBool(L"showLength", line.Qry_ShowsDimension());
  if (!fontSize.empty()) context.SetMetadataString(L"fontSizeRule", L"inherit");
  context.WriteShapeStyle(line, parents);
  context.SetMetadataInt(L"version", 2);
  context.SetMetadataBool(L"showInterval", false);

  if (!OnSymbolLayer(parents)) return;
  context.WriteSourceMetadata(line);
  if (fontSize.empty()) return;
  // The layer's group carries the size; the last line written wins.
  markup.SavePos(L"inShapeLnWrap");
  if (markup.OutOfElem()) markup.SetAttrib(L"font-size", fontSize);
  markup.RestorePos(L"inShapeLnWrap");
}

}  // namespace

// ---- olWrap ----

void olWrapWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                             kParentResources& parents, std::wstring_view role) const {
  const auto* wrapper = dynamic_cast<const olWrap*>(&figure);
  if (wrapper == nullptr) return;
  plotvane::RenderSvg(wrapper->Qry_Figure(), context, parents, role);
}

void olWrapWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  const auto* wrapper = dynamic_cast<const olWrap*>(&figure);
  if (wrapper == nullptr) return;
  plotvane::AppendSvgPathData(wrapper->Qry_Figure(), path);
}

void olWrapWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                      double to) const {
  const auto* wrapper = dynamic_cast<const olWrap*>(&figure);
  if (wrapper == nullptr) return;
  plotvane::AppendSvgPathRange(wrapper->Qry_Figure(), path, from, to);
}

std::wstring olWrapWriter::Qry_TypeTag(const kFigure& figure) const {
  const auto* wrapper = dynamic_cast<const olWrap*>(&figure);
  if (wrapper == nullptr) return kFigureWriter::Qry_TypeTag(figure);
  return plotvane::Qry_TypeTag(wrapper->Qry_Figure());
}

// ---- kLnWrap ----

void kLnWrapWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  const kLnWrap* line = AsLine(shape);
  if (line == nullptr) return;
  GrowExtents(extents, line->Qry_BoundRect());
  const olWrap& outline = line->Wrapper();
  if (UsesAxialForm(shape, parents, line->Terminator())) {
    WriteAxial(*line, context, parents, extents);
    return;
  }
  if (AddOutlineElement(outline, context, parents, L"")) context.WriteShapeStyle(shape, parents);
}

std::wstring kLnWrapWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"linearshape"; }

bool kLnWrapWriter::Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                                double& rotation) const {
  return Qry_TextPlacement(shape, style, box, rotation);
}

bool kLnWrapWriter::Qry_TextPlacement(const kShape& shape, const ksText& style, LRect& box,
                                      double& angle) {
  const kLnWrap* line = AsLine(shape);
  if (line == nullptr || style.TheText.empty()) return false;
  const outlineFigure& outline = line->Wrapper();
  const lnTerm& terminator = line->Terminator();
  // 64-bit sizes: a long text in a large font stays exact.
  const std::int64_t h = (style.IncludeBits & ksText::kIncludeFont) != 0
                             ? std::llabs(std::int64_t{style.Font.height})
                             : kDefaultFontHeight;
  const auto n = static_cast<std::int64_t>(style.TheText.size());
  std::int64_t w = n * h / 2;
  std::int64_t t = h;
  if (style.MarginPts > 0) {
    w += 2 * (h * 20 / 100) + 2;
    t += 2 * (h * 15 / 100) + 2;
  }
  angle = 0.0;
  const double length = outline.Qry_Length();
  const bool start = StartShown(shape);
  const bool stop = StopShown(shape);
  const bool heads = (start || stop) && terminator.kind != lnTerm::kNone;
  double allowance = 0.0;
  if (heads) {
    allowance = 0.25 * length <= terminator.size ? 0.25 * length : terminator.size;
  }
  const std::int64_t k = (t + 1) / 2;
  const double d = static_cast<double>(k + LineWeight(shape) / 2);
  const std::uint8_t position = line->TextPosition();
  double along = 0.0;
  double offset = d + allowance / 2;
  switch (position) {
    case 0:
    case 5:
      along = static_cast<double>(w / 2);
      break;
    case 1:
    case 4: {
      along = length / 2;
      double depth = 0.0;
      if (terminator.kind == lnTerm::kArrowBar) {
        depth = terminator.size * 0.5;
      } else if (terminator.kind != lnTerm::kNone) {
        depth = terminator.size * 1.5;
      }
      if (!(start || stop) || length > 2 * depth + static_cast<double>(w)) offset = d;
      break;
    }
    default:
      along = length - static_cast<double>(w / 2);
      break;
  }
  if (position > 2) offset = -offset;
  double tangent = 0.0;
  const SPoint point = outline.Qry_PointTangentAt(along, offset, &tangent);
  const std::int64_t half = (w + 1) / 2;
  box = LRect{WrapToInt32(point.x - half), WrapToInt32(point.y + k), WrapToInt32(point.x + half),
              WrapToInt32(point.y - k)};
  angle = LabelAngle(tangent);
  return true;
}

double kLnWrapWriter::LabelAngle(double angle) {
  if (angle == 0.0 || !std::isfinite(angle)) return 0.0;
  for (int turn = 0; turn < 4 && (angle < 0.0 || angle > kFullTurn); ++turn) {
    angle += angle < 0.0 ? kFullTurn : -kFullTurn;
  }
  if (angle < 0.0 || angle > kFullTurn) return 0.0;
  if (angle < kHalfDegree || kFullTurn - angle < kHalfDegree) return 0.0;
  if (angle > kQuarterTurn && angle < kThreeQuarterTurn) angle -= std::numbers::pi;
  return angle;
}

void kLnWrapWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  const kLnWrap* line = AsLine(shape);
  if (line == nullptr) return;
  const std::wstring type = L"/*/" + Qry_SvgType(shape);
  keys.push_back(type + L"/profile/" + plotvane::Qry_TypeTag(line->Wrapper()));
  if (shape.Qry_Flag(4, kFlagDimensionLine) != 0) keys.push_back(type + L"/dimensions");
}

void RegisterLinearWriters(kSvgWriterTable& table) {
  table.Register(olWrap::StaticClass(), std::make_unique<olWrapWriter>());
  table.Register(kLnWrap::StaticClass(), std::make_unique<kLnWrapWriter>());
  table.Register(kCallout::StaticClass(), std::make_unique<kCalloutWriter>());
}

}  // namespace plotvane
