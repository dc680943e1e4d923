// The figure-wrapping shapes' writers: the choice between the crosswalk group, the cluster
// group and the bare figure, the text box of the wrapped figure, and the text box shape.
#include "plotvane/ClosedShapeWriters.h"

#include <cstdint>
#include <memory>
#include <string>

#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/shape/CfTxt.h"
#include "model/shape/RSect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// "TxtPosn" of a shape that places a text.
constexpr std::int32_t kTxtPosnPlacesText = 5;

// The class name of the articulated symbol, asked by name so that the check answers "not one"
// while no library has registered the class.
constexpr char kArticulatedSymbol[] = "kArtic";

const kCfWrap* AsWrapper(const kShape& shape) { return dynamic_cast<const kCfWrap*>(&shape); }

std::uint32_t WrapFlags(const kShape& shape) {
  const kCfWrap* wrapper = AsWrapper(shape);
  return wrapper != nullptr ? wrapper->WrapFlags() : 0;
}

// The styles the shape inherits along the parent chain.
struct EffectiveStyles {
  explicit EffectiveStyles(const kParentResources& parents) {
    GetEffectiveStyle(parents, line, fill, text);
  }
  ksLn line;
  ksFill fill;
  ksText text;
};

// Writes the wrapped figure's text box after the current element, with the fitting options of
// flag word 5.
void WriteWrappedText(const kCfWrapWriter& writer, const kShape& shape, SvgWriteContext& context,
                      const ksText& text, bool noWrap, LRect& extents) {
  LRect box;
  double rotation = 0.0;
  if (!writer.Qry_TextBox(shape, text, box, rotation)) return;
  const std::uint32_t flags = WrapFlags(shape);
  context.WriteTextBox(shape, text, L"text", box, rotation,
                       static_cast<int>(flags & kCfWrap::kFlagFitText),
                       (flags & kCfWrap::kFlagFontFollows) != 0,
                       (flags & kCfWrap::kFlagFitOption) != 0, noWrap, extents, L"");
}

// The "cluster" group: its text alignment, the figure as "core" (with the agent when given),
// the text box, then "bautoNumber" and the shape style on the group.
void WriteCluster(const kCfWrapWriter& writer, kShape& shape, const closedFigure& figure,
                  SvgWriteContext& context, kParentResources& parents, const ksText& text,
                  std::wstring_view figureAgent, bool autoNumber, LRect& extents) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"", L"cluster");
  context.WriteTextAlignment(text);
  markup.IntoElem();
  plotvane::RenderSvg(figure, context, parents, L"core");
  if (!figureAgent.empty()) SvgSetAgent(context, figureAgent);
  WriteWrappedText(writer, shape, context, text, false, extents);
  markup.OutOfElem();
  context.SetMetadataBool(L"autoNumber", autoNumber);
  context.WriteShapeStyle(shape, parents);
}

// The text of the shape's own text node is not empty (whatever a form item answers as its
// text).
bool HasOwnText(const kShape& shape) {
  const ksText* own = shape.GetStyle().Qry_Text();
  return own != nullptr && !own->TheText.empty();
}

// A top-level shape, or a member of an articulated symbol.
bool StandsAlone(const kParentResources& parents) {
  const std::size_t count = parents.parents.size();
  if (count == 1) return true;
  if (count < 2) return false;
  const kShape* container = parents.parents[count - 2];
  return container != nullptr && container->IsKindOf(kArticulatedSymbol);
}

bool IsAreaTag(const kShape& shape) {
  return fw::EqualsNoCase(shape.Qry_Property(kShape::kPropClass), L"TAG") &&
         fw::EqualsNoCase(shape.Qry_Property(kShape::kPropSubclass), L"AREA");
}

// The crosswalk group: the crosswalk's own writer fills it, the text box (unwrapped) follows
// its children; a top-level crosswalk on the layer "Symbol" is aligned to the street.
void WriteCrossWalk(const kCfWrapWriter& writer, kShape& shape, const cfCrossWalk& walk,
                    SvgWriteContext& context, kParentResources& parents, const ksText& text,
                    LRect& extents) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"", L"crosswalk");
  const bool snap = (WrapFlags(shape) & kCfWrap::kFlagSnapToStreet) != 0;
  cfCrossWalkWriter::RenderSvg(walk, context, kCfWrapWriter::LineWeight(shape), snap, parents);
  // The text follows the crosswalk's last child.
  markup.SkipChildElems(-1);
  markup.IntoElem();
  WriteWrappedText(writer, shape, context, text, true, extents);
  markup.OutOfElem();
  if (parents.parents.size() == 1 && fw::EqualsNoCase(GetLayerName(parents), L"Symbol")) {
    context.SetMetadataAttribute(L"ssymbolAlign", L"street");
    context.SetMetadataInt(L"rotateExtra", -90);
  }
  context.WriteShapeStyle(shape, parents);
}

// Runs the figure's writer after the current element; false when it added no element, so that
// nothing meant for the figure lands on the element before it.
bool AddFigureElement(const closedFigure& figure, SvgWriteContext& context,
                      kParentResources& parents) {
  const std::size_t before = context.Markup().MainElemKey();
  plotvane::RenderSvg(figure, context, parents, L"");
  const std::size_t after = context.Markup().MainElemKey();
  return after != 0 && after != before;
}

// The bare figure element; a text-placement shape marks it with its text rules and size.
void WriteBare(kShape& shape, const closedFigure& figure, SvgWriteContext& context,
               kParentResources& parents, const LRect& bound) {
  if (!AddFigureElement(figure, context, parents)) return;
  if (shape.Qry_PropertyInt(kDrawing::kPropTxtPosn) == kTxtPosnPlacesText) {
    SvgSetRole(context, L"textPlacement");
    context.SetMetadataString(L"txtRotRule", kShapeWriter::TextRotationMode(shape));
    context.SetMetadataBool(L"txtAutoSize", (WrapFlags(shape) & kCfWrap::kFlagFitText) != 0);
    const ksText* own = shape.GetStyle().Qry_Text();
    const bool ownHeight =
        own != nullptr && (own->IncludeBits & ksText::kIncludeFont) != 0 && own->Font.height > 0;
    if (ownHeight) {
      SvgSetNumberAttrib(context, L"font-size", own->Font.height);
    } else if (parents.parents.size() <= 1) {
      const std::int64_t height = std::int64_t{bound.top} - bound.bottom;
      SvgSetNumberAttrib(context, L"font-size", WrapToInt32(height / 2));
    }
  }
  context.WriteShapeStyle(shape, parents);
}

}  // namespace

// ---- kCfWrapWriter ----

void kCfWrapWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  const kCfWrap* wrapper = AsWrapper(shape);
  if (wrapper == nullptr) return;
  const LRect bound = wrapper->Qry_BoundRect();
  GrowExtents(extents, bound);
  const closedFigure* figure = wrapper->Figure();
  if (figure == nullptr) return;
  const EffectiveStyles styles(parents);
  if (const auto* walk = dynamic_cast<const cfCrossWalk*>(figure)) {
    WriteCrossWalk(*this, shape, *walk, context, parents, styles.text, extents);
  } else if (HasOwnText(shape) || StandsAlone(parents)) {
    WriteCluster(*this, shape, *figure, context, parents, styles.text, L"", IsAreaTag(shape),
                 extents);
  } else {
    WriteBare(shape, *figure, context, parents, bound);
  }
}

std::wstring kCfWrapWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"closedshape"; }

bool kCfWrapWriter::Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                                double& rotation) const {
  const kCfWrap* wrapper = AsWrapper(shape);
  if (wrapper == nullptr || wrapper->Figure() == nullptr) return false;
  const closedFigure& figure = *wrapper->Figure();
  // A rectangle is its own frame; any other figure answers through its oriented rectangle.
  std::unique_ptr<cfRect> oriented;
  const closedFigure* frame = &figure;
  if (dynamic_cast<const cfRect*>(&figure) == nullptr) {
    oriented = figure.Qry_OrientedRect();
    if (!oriented) return false;
    frame = oriented.get();
  }
  // 64-bit sides; coordinates wrap as the figures' do.
  const std::int64_t halfHeight = (std::int64_t{frame->Qry_Height()} + 1) / 2;
  const std::int64_t halfWidth = (std::int64_t{frame->Qry_Width()} + 1) / 2;
  const SPoint centre = frame->Qry_CenterPoint();
  std::int64_t left = centre.x - halfWidth;
  std::int64_t right = centre.x + halfWidth;
  std::int64_t top = centre.y + halfHeight;
  std::int64_t bottom = centre.y - halfHeight;
  rotation = frame->Qry_Rotation();

  const std::int64_t inset = LineWeight(shape) >> 1;
  if (right - left > 2 * inset && top - bottom > 2 * inset) {
    left += inset;
    right -= inset;
    top -= inset;
    bottom += inset;
  }

  std::int64_t minimum = (top - bottom) / 10;
  if ((WrapFlags(shape) & kCfWrap::kFlagFontFollows) != 0) {
    minimum = (top - bottom) / 2;
  } else if ((style.IncludeBits & ksText::kIncludeFont) != 0 && style.Font.height > 0) {
    minimum = style.Font.height / 2;
  }
  if (right - left < minimum) {
    const bool aligned = (style.IncludeBits & ksText::kIncludeAlignHorz) != 0;
    if (aligned && style.AlignHorz == ksText::kAlignLeft) {
      right = left + minimum;
    } else if (aligned && style.AlignHorz == ksText::kAlignRight) {
      left = right - minimum;
    } else {
      const std::int64_t grow = (minimum - (right - left)) / 2;
      left -= grow;
      right += grow;
    }
  }
  box = LRect{WrapToInt32(left), WrapToInt32(top), WrapToInt32(right), WrapToInt32(bottom)};
  return true;
}

void kCfWrapWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  const kCfWrap* wrapper = AsWrapper(shape);
  if (wrapper == nullptr || wrapper->Figure() == nullptr) return;
  keys.push_back(L"/*/" + Qry_SvgType(shape) + L"/" + plotvane::Qry_TypeTag(*wrapper->Figure()));
}

bool kCfWrapWriter::Qry_RaiseOverStreets(const kShape& shape) const {
  const kCfWrap* wrapper = AsWrapper(shape);
  return wrapper != nullptr && dynamic_cast<const cfCrossWalk*>(wrapper->Figure()) != nullptr;
}

std::uint16_t kCfWrapWriter::LineWeight(const kShape& shape) {
  return static_cast<std::uint16_t>(shape.GetStyle().Qry_LineWeight());
}

// ---- kCfTxtWriter ----

void kCfTxtWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                             LRect& extents) const {
  const kCfWrap* wrapper = AsWrapper(shape);
  if (wrapper == nullptr) return;
  GrowExtents(extents, wrapper->Qry_BoundRect());
  const closedFigure* figure = wrapper->Figure();
  if (figure == nullptr) return;
  const EffectiveStyles styles(parents);
  WriteCluster(*this, shape, *figure, context, parents, styles.text, L"textBox", false, extents);
}

std::wstring kCfTxtWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"textbox"; }

bool kCfTxtWriter::Qry_RaiseOverStreets(const kShape& /*shape*/) const { return true; }

void RegisterClosedShapeWriters(kSvgWriterTable& table) {
  table.Register(kCfWrap::StaticClass(), std::make_unique<kCfWrapWriter>());
  table.Register(kCfTxt::StaticClass(), std::make_unique<kCfTxtWriter>());
  // An area shape draws as its figure; its pitch and area text stay in the editor.
  table.Register(kRSect::StaticClass(), std::make_unique<kCfWrapWriter>());
}

}  // namespace plotvane
