// The root writer: the "svg" element with its view box and margin, the root metadata, the two
// outer groups with the drawing's presentation attributes and one group per layer; the
// drawing's render extent, its text-height fix and the box fitting they use.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/DocHdr.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/Conversion.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {

namespace {

constexpr int kDiagramVersion = 11;
constexpr int kSceneKindSymbol = 9;
constexpr std::int32_t kMarginDivisor = 75;
constexpr std::wstring_view kPageLength = L"6.5 in";
constexpr double kPageWidthFallback = 6.5;
constexpr double kPageHeightFallback = 9.0;
constexpr double kPageMinimum = 1.5;
constexpr double kTwipsPerInch = 1440.0;

// The current layer of the parent context for the length of one layer's pass; cleared on
// every way out.
class CurrentLayer {
 public:
  CurrentLayer(kParentResources& parents, kLayer* layer) : parents_(parents) {
    parents_.layer = layer;
  }
  ~CurrentLayer() { parents_.layer = nullptr; }
  CurrentLayer(const CurrentLayer&) = delete;
  CurrentLayer& operator=(const CurrentLayer&) = delete;

 private:
  kParentResources& parents_;
};

// Neither side has a positive length.
bool IsEmptyExtent(const LRect& rect) {
  return rect.right - rect.left <= 0 && rect.top - rect.bottom <= 0;
}

bool IsZeroRect(const LRect& rect) { return rect == LRect{}; }

std::wstring ViewBoxText(const LRect& rect) {
  return std::to_wstring(rect.left) + L' ' + std::to_wstring(-rect.top) + L' ' +
         std::to_wstring(rect.right - rect.left) + L' ' + std::to_wstring(rect.top - rect.bottom);
}

// The drawing's line weight, 0 when its line is none.
std::int32_t EffectiveLineWeight(const kDrawing& drawing) {
  return drawing.GetStyle().Qry_LineWeight();
}

// The font height of the drawing's own text node when that node sets a font.
bool DrawingFontHeight(const kDrawing& drawing, std::int32_t& height) {
  const ksText* text = drawing.GetStyle().Qry_Text();
  if (text == nullptr || (text->IncludeBits & ksText::kIncludeFont) == 0) return false;
  height = text->Font.height;
  return true;
}

// One side of the page box in inches: the length text in inches (another paper unit converted),
// the fallback when it does not parse, never below the minimum.
double PageSideInches(std::wstring_view text, double fallback) {
  int unit = 0;
  double value = 0.0;
  double inches = fallback;
  if (ParseLengthText(text, unit, value)) {
    inches =
        value * kScale::MetresPerPaperUnit(unit) / kScale::MetresPerPaperUnit(kScale::kPaperInch);
  }
  return std::max(inches, kPageMinimum);
}

// A payload for a broadcast down the drawing, with the context's document and workbook and the
// library's own commands.
void FillPayload(kBroadcastResources& payload, const kParentResources& parents) {
  payload.document = parents.document;
  payload.workbook = parents.workbook;
  PrepareBroadcastPayload(payload);
}

// The template description of the conversion's document: the header text of a diagram
// template; empty otherwise.
std::wstring TemplateDescription(const kParentResources& parents) {
  CStradelDoc* document = parents.document.As<CStradelDoc>();
  if (document == nullptr || document->GetDocType() != CStradelDoc::kTypeDiagramTemplate) {
    return {};
  }
  const CDravelinDocHdr* header = document->Header();
  return header != nullptr ? header->Text() : std::wstring();
}

void WriteTemplateMetadata(kDrawing& drawing, SvgWriteContext& context,
                           const kParentResources& parents) {
  if (!GetOptionBool(context.Options(), kOptInsertTemplateMetadata)) return;
  const std::wstring description = TemplateDescription(parents);
  if (!description.empty()) {
    context.WriteTemplateMetadataFromXml(description);
    return;
  }
  std::wstring title = drawing.Qry_Property(kDrawing::kPropIconLabel);
  if (title.empty()) title = drawing.GetName();
  context.WriteTemplateMetadata(title, GetOptionString(context.Options(), kOptTemplateGroup));
}

// "stroke" and "stroke-width" unless the drawing's style wrote them, then the fixed stroke and
// fill attributes.
void WriteViewportPresentation(kDrawing& drawing, SvgWriteContext& context,
                               const kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  context.WriteShapeStyle(drawing, parents);
  if (!markup.FindAttrib(L"stroke")) markup.SetAttrib(L"stroke", L"#000000");
  if (!markup.FindAttrib(L"stroke-width")) {
    markup.SetAttrib(L"stroke-width", EffectiveLineWeight(drawing));
  }
  markup.SetAttrib(L"stroke-opacity", L"1.0");
  markup.SetAttrib(L"stroke-linecap", L"round");
  markup.SetAttrib(L"stroke-linejoin", L"round");
  markup.SetAttrib(L"fill-opacity", L"1.0");
  markup.SetAttrib(L"fill-rule", L"evenodd");
}

// "font-size" from the drawing's positive font height when some shape of the drawing shows a
// text.
void WriteDefaultFontSize(kDrawing& drawing, SvgWriteContext& context,
                          const kParentResources& parents) {
  std::int32_t height = 0;
  if (!DrawingFontHeight(drawing, height) || height <= 0) return;
  fw::XmlDocument metrics;
  metrics.AddElem(L"metrics");
  kBroadcastResources payload(nullptr, nullptr);
  FillPayload(payload, parents);
  payload.outputXml = &metrics;
  drawing.Ntfy_broadcast(L"GET_SHAPE_METRICS", L"", &payload);
  metrics.ResetPos();
  if (metrics.FindElem(L"/*/text/content") &&
      fw::LeadingIntSaturated(metrics.GetAttrib(L"count")) > 0) {
    context.Markup().SetAttrib(L"font-size", height);
  }
}

// The view box grows by the margin: a 75th of the longer side, less half the line weight when
// that is smaller. Symbol drawings keep their extent.
void WriteMargin(const kDrawing& drawing, fw::XmlDocument& markup, const LRect& extent) {
  if (IsEmptyExtent(extent) || drawing.Qry_SceneKind() == kSceneKindSymbol) return;
  std::int32_t margin =
      std::max(extent.right - extent.left, extent.top - extent.bottom) / kMarginDivisor;
  const std::int32_t halfWeight = EffectiveLineWeight(drawing) / 2;
  if (halfWeight < margin) margin -= halfWeight;
  const LRect grown{extent.left - margin, extent.top + margin, extent.right + margin,
                    extent.bottom - margin};
  markup.SetAttrib(L"viewBox", ViewBoxText(grown));
}

}  // namespace

void RenderSvgRoot(kDrawing& drawing, SvgWriteContext& context, kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  const LRect extent = Qry_RenderExtent(drawing, parents);
  const bool empty = IsEmptyExtent(extent);
  if (!empty) FixTextHeights(drawing, parents, extent);

  markup.AddElem(L"svg");
  markup.SetAttrib(L"diagramVersion", kDiagramVersion);
  markup.SetAttrib(L"xmlns", L"http://www.w3.org/2000/svg");
  markup.SetAttrib(L"xmlns:xlink", L"http://www.w3.org/1999/xlink");
  if (!empty) markup.SetAttrib(L"viewBox", ViewBoxText(extent));
  markup.SetAttrib(L"overflow", L"hidden");

  context.SetMetadataAttribute(L"splotvaneVerConverted", CAppGlobals::BuildProductVersion());
  WriteTemplateMetadata(drawing, context, parents);
  context.RemoveMetadataAttribute(L"nversion");

  markup.IntoElem();
  markup.AddElem(L"g");
  markup.IntoElem();
  markup.AddElem(L"g");
  markup.SetAttrib(L"data-dojo-attach-point", L"viewport");
  markup.SetAttrib(L"transform", L"matrix(1 0 0 -1 0 0)");
  WriteViewportPresentation(drawing, context, parents);
  WriteDefaultFontSize(drawing, context, parents);
  markup.SetAttrib(L"font-family", L"Arial");

  markup.IntoElem();
  LRect extents = extent;
  for (const std::unique_ptr<kShape>& member : drawing.Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    const CurrentLayer current(parents, layer);
    RenderSvgGroup(*layer, context, parents, extents);
  }
  markup.OutOfElem();
  markup.OutOfElem();
  markup.OutOfElem();

  WriteMargin(drawing, markup, extent);
}

LRect Qry_RenderExtent(kDrawing& drawing, kParentResources& parents) {
  kShapeColl& layers = drawing.Layers();
  kLayer* symbol = drawing.FindLayerByName(L"Symbol");
  kLayer* thumbnail = drawing.FindLayerByName(L"Thumbnail");
  if (symbol != nullptr && thumbnail != nullptr && thumbnail->Manager().GetCount() > 0) {
    const CurrentLayer current(parents, thumbnail);
    return Qry_ExtentRect(*thumbnail, parents);
  }

  LRect united;
  for (const std::unique_ptr<kShape>& member : layers.Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    if (!IsEmptyExtent(united) && layer->GetName() == L"Field Measurements") continue;
    const CurrentLayer current(parents, layer);
    const LRect rect = Qry_ExtentRect(*layer, parents);
    if (!IsZeroRect(rect)) GrowExtents(united, rect);
  }
  return united;
}

void FixTextHeights(kDrawing& drawing, kParentResources& parents, const LRect& extent) {
  const IntSize box{RoundToInt(PageSideInches(kPageLength, kPageWidthFallback) * kTwipsPerInch),
                    RoundToInt(PageSideInches(kPageLength, kPageHeightFallback) * kTwipsPerInch)};
  const IntSize fitted =
      FitSizeToBox({extent.right - extent.left, extent.top - extent.bottom}, box);
  const double perTwip =
      static_cast<double>(extent.top - extent.bottom) / static_cast<double>(fitted.height);

  kBroadcastResources payload(nullptr, nullptr);
  FillPayload(payload, parents);
  payload.drawing = &drawing;
  drawing.Ntfy_broadcast(L"DGM_FIX_TEXT_HEIGHT", fw::FormatFixed(perTwip, 4), &payload);
}

IntSize FitSizeToBox(IntSize size, IntSize box) {
  if (size.width <= 0 || size.height <= 0) return box;
  const double byWidth = static_cast<double>(box.width) / size.width;
  const double byHeight = static_cast<double>(box.height) / size.height;
  IntSize fitted;
  if (byHeight > byWidth) {
    fitted = {box.width, RoundToInt(size.height * byWidth)};
  } else {
    fitted = {RoundToInt(size.width * byHeight), box.height};
  }
  if (fitted.width <= 0 || fitted.height <= 0) return box;
  return fitted;
}

}  // namespace plotvane
