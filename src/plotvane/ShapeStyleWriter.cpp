// SvgWriteContext::WriteShapeStyle and WriteTextAlignment.
#include <cstdint>
#include <string_view>

#include "foundation/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {
namespace {

constexpr std::uint16_t kPropResizeDelta = 511;

bool SetsLineWeight(const kShape& shape) {
  return (shape.GetStyle().IncludeBits & kStyle::kIncludeLineWeight) != 0;
}

// The innermost chain entry whose style sets a line weight, else the layer's when it sets one,
// else the drawing's (0 when the drawing's line is none).
std::int32_t LineWeightOf(const kParentResources& parents) {
  for (auto it = parents.parents.rbegin(); it != parents.parents.rend(); ++it) {
    if (*it != nullptr && SetsLineWeight(**it)) return (*it)->GetStyle().LineWeightLu;
  }
  if (parents.layer != nullptr && SetsLineWeight(*parents.layer)) {
    return parents.layer->GetStyle().LineWeightLu;
  }
  if (parents.drawing == nullptr) return 0;
  const kStyle& style = parents.drawing->GetStyle();
  return (style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : style.LineWeightLu;
}

std::wstring_view HorizontalWord(std::uint8_t code) {
  switch (code) {
    case ksText::kAlignLeft:
      return L"left";
    case ksText::kAlignRight:
      return L"right";
    default:
      return L"center";
  }
}

std::wstring_view VerticalWord(std::uint8_t code) {
  switch (code) {
    case ksText::kAlignTop:
      return L"top";
    case ksText::kAlignBottom:
      return L"bottom";
    default:
      return L"middle";
  }
}

}  // namespace

void SvgWriteContext::WriteShapeStyle(const kShape& shape, const kParentResources& parents) {
  SetMetadataInt(L"version", Qry_SvgVersion(shape));

  // A layer's members are outermost; shapes nested in composite shapes are not.
  const bool outermost =
      !shape.Qry_IsLayer() && !parents.parents.empty() && parents.parents.front() == &shape;
  const std::int32_t weight = LineWeightOf(parents);
  const std::int32_t minimum = MinStrokeWidthLu(parents.drawing);
  const std::int32_t strokeWidth = weight > minimum ? weight : minimum;
  if (outermost || SetsLineWeight(shape)) markup_->SetAttrib(L"stroke-width", strokeWidth);

  const kStyle& style = shape.GetStyle();
  if (const ksLn* line = style.Qry_Line()) {
    ksLnWriter::WriteSvgStroke(*line, *this, strokeWidth, outermost, parents);
  } else if (parents.layer != nullptr) {
    SetMetadataString(L"strokePattern", L"solid");
  }

  if (const ksFill* fill = style.Qry_Fill()) {
    viColor color;
    if (fill->Qry_FillColor(color)) {
      // A nested shape showing the inherited symbol colour takes its group's fill.
      if (!outermost && (color.Flags & viColor::kFlagFollowsSymbol) != 0) return;
      ksFillWriter::WriteSvgFill(*fill, *this);
    }
  }

  if (outermost && !shape.Qry_Property(kPropResizeDelta).empty()) {
    SetMetadataString(L"resizeDelta",
                      shape.Qry_PropertyInt(kPropResizeDelta) == 1 ? L"minor" : L"major");
  }
}

void SvgWriteContext::WriteTextAlignment(const ksText& style) {
  const std::uint8_t horizontal =
      (style.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? style.AlignHorz : ksText::kAlignCentre;
  const std::uint8_t vertical =
      (style.IncludeBits & ksText::kIncludeAlignVert) != 0 ? style.AlignVert : ksText::kAlignMiddle;
  SetMetadataString(L"textHorizontalAlign", HorizontalWord(horizontal));
  SetMetadataString(L"textVerticalAlign", VerticalWord(vertical));
}

}  // namespace plotvane
