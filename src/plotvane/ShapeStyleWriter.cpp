// SvgWriteContext::WriteShapeStyle and WriteTextAlignment.
#include <cstdint>
#include <string_view>

#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {
namespace {

constexpr std::uint16_t kPropResizeDelta = 511;

// Looks at the shape's own include bit, not at a weight inherited from its parents.
bool SetsLineWeight(const kShape& shape) {
  return (shape.GetStyle().IncludeBits & kStyle::kIncludeLineWeight) != 0;
}

// Codes other than left and right, unknown ones included, read as "center".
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
  // The weight is resolved through the parents and raised to the drawing's minimum: weight 3 with
  // minimum 5 gives 5.
  const std::int32_t weight = GetEffectiveLineWidth(parents);
  const std::int32_t minimum = MinStrokeWidthLu(parents.drawing);
  const std::int32_t strokeWidth = weight > minimum ? weight : minimum;
  // A nested shape without a weight of its own gets no attribute and inherits its group's stroke
  // width by the SVG rules. The line writer below still receives the computed width.
  if (outermost || SetsLineWeight(shape)) markup_->SetAttrib(L"stroke-width", strokeWidth);

  const kStyle& style = shape.GetStyle();
  if (const ksLn* line = style.Qry_Line()) {
    // Only inside a layer's pass. The root writer clears the layer after each pass, so the
    // drawing's own style gets no pattern word from here.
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

  // The early return in the fill branch cannot skip this step, since it is taken only for shapes
  // that are not outermost. An empty property writes nothing; 1 gives "minor" and every other
  // stored value "major".
  if (outermost && !shape.Qry_Property(kPropResizeDelta).empty()) {
    SetMetadataString(L"resizeDelta",
                      shape.Qry_PropertyInt(kPropResizeDelta) == 1 ? L"minor" : L"major");
  }
}

// A stored alignment counts only when its include bit is set: AlignHorz left with the bit clear
// still writes "center".
void SvgWriteContext::WriteTextAlignment(const ksText& style) {
  const std::uint8_t horizontal =
      (style.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? style.AlignHorz : ksText::kAlignCentre;
  const std::uint8_t vertical =
      (style.IncludeBits & ksText::kIncludeAlignVert) != 0 ? style.AlignVert : ksText::kAlignMiddle;
  SetMetadataString(L"textHorizontalAlign", HorizontalWord(horizontal));
  SetMetadataString(L"textVerticalAlign", VerticalWord(vertical));
}

}  // namespace plotvane
